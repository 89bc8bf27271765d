// The position the Level II window shows and trades from is the cache's position of the window's
// order account in its symbol, whatever way the account came: the ticket's default, a choice, or
// a position update.
#include <gtest/gtest.h>

#include "L2TradeTestUtil.h"
#include "core/trading/PositionItemEx.h"
#include "protocol/accounts/PositionMsgs.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/LevelTwoIds.h"

namespace {

class L2PositionTest : public L2TradeWindowTest {
protected:
    static void Fill(CPositionMsg& msg, const QString& account, const QString& symbol, int opening, int bought,
                     int sold)
    {
        CPositionItem p;
        p.m_Acct = account;
        p.m_Sym = symbol;
        p.m_OpeningPosition = opening;
        p.m_SharesBot = bought;
        p.m_SharesSld = sold;
        CPositionItemEx::ToMsg(p, msg);
        msg.m_Instrument = 'E';
    }
    static void File(const QString& account, const QString& symbol, int opening, int bought, int sold)
    {
        CPositionMsg msg;
        Fill(msg, account, symbol, opening, bought, sold);
        Global().GetCache().UpdatePosition(msg);
    }
    QString Shown() const { return l2->StatusBar().Cell(LevelTwoIds::IdcL2StPosition).GetWindowText(); }
};

TEST_F(L2PositionTest, TheTicketsAccountGivesTheCachedPosition)
{
    File(QStringLiteral("ACC1"), QStringLiteral("IBM"), 100, 0, 0);
    view->Settings().m_strDefAcct = QStringLiteral("ACC1"); // the trader's default account
    view->ChangeSymbol(QStringLiteral("IBM"));
    ASSERT_EQ(Ticket().m_account.GetWindowText(), "ACC1");
    EXPECT_EQ(l2->m_strOrderAccount, "ACC1");
    EXPECT_EQ(l2->m_nPositionQty, 100);
    EXPECT_EQ(Shown(), "Long 100");

    // A fill the cache has taken shows at once; another account's or symbol's does not.
    struct {
        const char* account;
        const char* symbol;
        int bought, sold;
        int shown;
        const char* text;
    } cases[] = {
        {"ACC1", "IBM", 0, 300, -200, "Short 200"},
        {"ACC2", "IBM", 500, 0, -200, "Short 200"},
        {"ACC1", "MSFT", 500, 0, -200, "Short 200"},
        {"acc1", "IBM", 300, 400, 0, "Flat"},
    };
    for (const auto& c : cases) {
        CPositionMsg msg;
        Fill(msg, QString::fromLatin1(c.account).toUpper(), QString::fromLatin1(c.symbol), 100, c.bought, c.sold);
        Global().GetCache().UpdatePosition(msg);
        msg.m_Acct = QString::fromLatin1(c.account);
        l2->OnServerMessage(msg, nullptr);
        EXPECT_EQ(l2->m_nPositionQty, c.shown) << c.account << ' ' << c.symbol;
        EXPECT_EQ(Shown(), c.text) << c.account << ' ' << c.symbol;
    }
}

TEST_F(L2PositionTest, AnotherSymbolOrAccountLooksItsPositionUp)
{
    AddCacheAccount(QStringLiteral("ACC2"));
    File(QStringLiteral("ACC1"), QStringLiteral("IBM"), 100, 0, 0);
    File(QStringLiteral("ACC2"), QStringLiteral("IBM"), -300, 0, 0);
    File(QStringLiteral("ACC1"), QStringLiteral("MSFT"), 700, 0, 0);
    view->Settings().m_strDefAcct = QStringLiteral("ACC1");
    view->ChangeSymbol(QStringLiteral("IBM"));
    EXPECT_EQ(Shown(), "Long 100");
    view->ChangeSymbol(QStringLiteral("MSFT"));
    EXPECT_EQ(Shown(), "Long 700");
    view->ChangeSymbol(QStringLiteral("IBM"));
    l2->SetOrderAccount(QStringLiteral("IBM"), QStringLiteral("ACC2"), false);
    EXPECT_EQ(Shown(), "Short 300");
}

// Each time the ticket takes its account anew for the symbol it tells the position line: when the
// routes arrive, and when Clear keeps the symbol. A position filed after the symbol was loaded shows
// then, as the Level I window shows it.
TEST_F(L2PositionTest, AnAccountTheTicketTakesAgainShowsItsPosition)
{
    const struct {
        const char* path;
        int clearAction;
    } cases[] = {{"routes loaded", 0}, {"Clear keeping the symbol", 1}};
    const int clearAction = settings.m_L2ClearAction;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        view->Settings().m_strDefAcct = QStringLiteral("ACC1");
        view->ChangeSymbol(QStringLiteral("IBM"));
        ASSERT_EQ(Ticket().m_account.GetWindowText(), "ACC1");
        EXPECT_EQ(l2->m_strOrderAccount, "ACC1");
        File(QStringLiteral("ACC1"), QStringLiteral("IBM"), 100, 0, 0);
        if (c.clearAction == 0) {
            l2->OnRouteListLoaded();
        } else {
            settings.m_L2ClearAction = c.clearAction;
            l2->OnClear();
            settings.m_L2ClearAction = clearAction;
        }
        EXPECT_EQ(Ticket().m_account.GetWindowText(), "ACC1");
        EXPECT_EQ(l2->m_nPositionQty, 100);
        EXPECT_EQ(Shown(), "Long 100");
        File(QStringLiteral("ACC1"), QStringLiteral("IBM"), 0, 0, 0);
        view->ChangeSymbol(QStringLiteral("MSFT"));
    }
}

} // namespace
