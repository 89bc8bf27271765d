// orvix-sim's answers to the order checks: easy-to-borrow questions, locates, short
// sales of restricted symbols, and the ticks and board lots of its quotes.
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "sim/FrameClient.h"
#include "sim/SimSession.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// XYZ and HTB are hard to borrow in every test here.
class BorrowSim : public SimWithAnn {
protected:
    // Every test starts its own simulator through this set-up, so positions, locates and orders of
    // one test are not seen by another. Account B1 belongs to bob and serves as the account ann
    // may not use.
    void SetUp() override
    {
        StartWithAnn("ann secret accounts=A1,A2\nbob pw2 accounts=B1\n",
                     {"--restricted", "XYZ,HTB", "--quote-rate", "300"});
    }

    // Sends the easy-to-borrow question for "account,symbol" and returns the answer, or null when
    // sending fails, nothing comes or the next message is of another type. The request and the
    // answer share one class, so only the type tells them apart.
    std::unique_ptr<CGeneralMsg> AskEtb(const QString& value)
    {
        CGeneralMsg rqst;
        rqst.m_type = MsgTypes::EtbInfoRqstMsg;
        // The account also goes into the object: for "A1,IBM" that is "A1", which the test expects
        // back in the answer.
        rqst.m_Object = value.section(u',', 0, 0);
        rqst.m_Value = value;
        if (!ann.Send(rqst)) return nullptr;
        auto reply = ann.Next<CGeneralMsg>();
        if (!reply || reply->GetType() != MsgTypes::EtbInfoRplyMsg) return nullptr;
        return reply;
    }

    // Returns whatever message comes next, undecided about its type: a refused order comes back as
    // a COrderMsg, an accepted one as a COrderUpdateMsg, and the caller tells them apart by
    // dynamic_cast.
    std::unique_ptr<CBaseMsg> SendShort(const QString& acct, const QString& sym, char side,
                                        const QString& locateBroker = {})
    {
        COrderMsg o;
        FillDayOrder(o, acct, sym, side, 100, 100000); // rests: far above the bid
        o.m_LocateBroker = locateBroker;
        if (!ann.Send(o)) return nullptr;
        // Moves the count of taken messages on by one, so that the next read starts after this
        // answer.
        return ann.link.Decoded(ann.taken++);
    }

    // Only sends the request. The caller must take the messages that follow: a position and then
    // the reply when it is accepted, the reply alone when it is refused.
    bool Locate(const QString& acct, const QString& sym, int qty, const QString& broker)
    {
        CBulletMaintRqstMsg rqst;
        rqst.m_Acct = acct;
        rqst.m_Sym = sym;
        rqst.m_Locate = qty;
        rqst.m_LocateBroker = broker;
        return ann.Send(rqst);
    }
};

// True when the price is a whole number of ticks. With a tick of 0.05, 10.15 is 203 steps and
// passes, while 10.13 is 202.6 steps and fails.
bool OnGrid(double price, double tick)
{
    const double steps = price / tick;
    // The division seldom gives an exact whole number, as 0.05 and 0.01 have no exact binary form,
    // so a millionth of a tick is let through.
    return std::fabs(steps - std::round(steps)) < 1e-6;
}

TEST_F(BorrowSim, EasyToBorrowAnswersTheAccountsSymbol)
{
    // The third field alone does not say why a symbol is not easy to borrow: it is N for a
    // restricted symbol, for a foreign account and for an empty symbol. Only the foreign account
    // also carries a reject reason.
    const struct {
        const char* asked;
        const char* value;
        bool refused;
    } cases[] = {
        {"A1,IBM", "A1,IBM,Y,N", false},
        {"A2,XYZ", "A2,XYZ,N,N", false},         // restricted
        {"A1,GE", "A1,GE,Y,Y", false},           // trades in nickels
        {"A1,NVDA extra", "A1,NVDA,Y,Y", false}, // the symbol ends at white space
        {"B1,IBM", "B1,IBM,N,N", true},          // bob's account, not ann's
        {"A1,", "A1,,N,N", false},
    };
    for (const auto& c : cases) {
        auto reply = AskEtb(QString::fromLatin1(c.asked));
        ASSERT_TRUE(reply) << c.asked;
        EXPECT_EQ(reply->m_Value, QString::fromLatin1(c.value)) << c.asked;
        EXPECT_EQ(reply->m_DestThreadId, kRequester) << c.asked;
        EXPECT_EQ(reply->m_Object, QString::fromLatin1(c.asked).section(u',', 0, 0)) << c.asked;
        // Compared in both directions, so a reject reason on an answer that should have none fails
        // as well.
        EXPECT_EQ(reply->HasRejectReason(MsgRejectReasons::InvalidAcct), c.refused) << c.asked;
    }
    // Without a comma there is nothing to answer.
    CGeneralMsg bare;
    bare.m_type = MsgTypes::EtbInfoRqstMsg;
    bare.m_Value = QStringLiteral("A1");
    ASSERT_TRUE(ann.Send(bare));
    // Silence is the expected result here: the request is neither answered nor returned as
    // refused.
    EXPECT_TRUE(ann.Quiet());
}

TEST_F(BorrowSim, LocateSetsThePositionAndAnswersEmpty)
{
    // The position comes first, published to the account's holders, then the answer.
    ASSERT_TRUE(Locate("A1", "XYZ", 500, "LB1"));
    auto position = ann.Next<CPositionMsg>();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->m_Acct, "A1");
    EXPECT_EQ(position->m_Sym, "XYZ");
    EXPECT_EQ(position->m_Locate, 500);
    EXPECT_EQ(position->m_LocateBroker, "LB1");
    EXPECT_EQ(position->m_DestThreadId, 0) << "an update for the cache names no requester";
    auto answer = ann.Next<CBulletMaintRplyMsg>();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->m_Text.isEmpty());
    EXPECT_EQ(answer->m_DestThreadId, kRequester);

    // An adjustment replaces the figures of the same position.
    ASSERT_TRUE(Locate("A1", "XYZ", 0, ""));
    auto cleared = ann.Next<CPositionMsg>();
    ASSERT_TRUE(cleared);
    // The same record id shows that the second locate changed the existing position and did not
    // add another one.
    EXPECT_EQ(cleared->m_RecordId, position->m_RecordId);
    // A quantity of 0 is accepted and clears the locate; refusal starts below 0, as the next test
    // shows with -5.
    EXPECT_EQ(cleared->m_Locate, 0);
    EXPECT_TRUE(cleared->m_LocateBroker.isEmpty());
    ASSERT_TRUE(ann.Next<CBulletMaintRplyMsg>());
}

TEST_F(BorrowSim, LocateRefusalsCarryTheirText)
{
    // Each row breaks one rule and keeps the rest valid. The symbol of a single blank counts as
    // missing.
    const struct {
        const char* acct;
        const char* sym;
        int qty;
        const char* text;
    } cases[] = {
        {"B1", "XYZ", 100, "Unknown account"},
        {"A1", " ", 100, "Symbol missing"},
        {"A1", "XYZ", -5, "Locate quantity below 0"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Locate(c.acct, c.sym, c.qty, "LB1"));
        // The reply must be the very next message, so a position published before it would fail
        // the test.
        auto reply = ann.Next<CBulletMaintRplyMsg>();
        ASSERT_TRUE(reply) << c.text;
        EXPECT_EQ(reply->m_Text, QString::fromLatin1(c.text));
        EXPECT_EQ(reply->m_DestThreadId, kRequester);
    }
    EXPECT_TRUE(ann.Quiet()) << "no position changed";
}

TEST_F(BorrowSim, ShortSaleOfRestrictedSymbolNeedsLocatedShares)
{
    auto refused = SendShort("A1", "XYZ", 'T');
    auto* order = dynamic_cast<COrderMsg*>(refused.get());
    // The cast of a null pointer gives null, so this also fails when no answer came at all.
    ASSERT_TRUE(order) << "the short sale comes back as the order itself";
    EXPECT_TRUE(order->HasRejectReason(MsgRejectReasons::HardToBorrow));
    EXPECT_EQ(order->m_Status, OrderStatus::Rejected);
    EXPECT_EQ(order->m_Text, "XYZ is hard to borrow: a short sale needs located shares");
    EXPECT_EQ(order->m_DestThreadId, kRequester);
    auto exempt = SendShort("A1", "HTB", 'E');
    ASSERT_TRUE(dynamic_cast<COrderMsg*>(exempt.get())) << "the exempt short sale too";

    // Passes: a long sale, a short sale of an easy symbol, one with its broker on the order.
    const struct {
        // The first row shows that the restriction does not touch side S, the second that side T
        // is free for an unrestricted symbol, the third that a broker named on the order is enough
        // without a locate.
        const char* sym;
        char side;
        const char* broker;
    } pass[] = {{"XYZ", 'S', ""}, {"IBM", 'T', ""}, {"XYZ", 'T', "LB9"}};
    for (const auto& p : pass) {
        auto taken = SendShort("A1", p.sym, p.side, p.broker);
        auto* update = dynamic_cast<COrderUpdateMsg*>(taken.get());
        ASSERT_TRUE(update) << p.sym << ' ' << p.side;
        EXPECT_EQ(update->m_Status, OrderStatus::New);
    }

    // Shares located on A2's position let its short sale go without a broker on the order.
    ASSERT_TRUE(Locate("A2", "HTB", 300, "LB2"));
    // Both messages of the locate have to be taken first, because SendShort returns the next
    // message of any type and would otherwise hand back this position.
    ASSERT_TRUE(ann.Next<CPositionMsg>());
    ASSERT_TRUE(ann.Next<CBulletMaintRplyMsg>());
    auto located = SendShort("A2", "HTB", 'T');
    auto* update = dynamic_cast<COrderUpdateMsg*>(located.get());
    ASSERT_TRUE(update);
    EXPECT_EQ(update->m_Status, OrderStatus::New);
    // The same symbol and side that just passed for A2 is refused for A1: located shares count for
    // the account that holds them, not for the symbol.
    auto other = SendShort("A1", "HTB", 'T');
    EXPECT_TRUE(dynamic_cast<COrderMsg*>(other.get())) << "A1 has none located";
}

TEST_F(BorrowSim, QuotesCarryTicksBoardLotsAndTheRestriction)
{
    FrameClient quotes;
    ASSERT_TRUE(quotes.Connect(sim.quotePort));
    CQuoteRqstMsg sub;
    sub.m_RqstId = 3;
    sub.m_Registering = true;
    sub.m_SnapQuote = true;
    for (const char* s : {"IBM", "BA", "GE", "NVDA", "5.HK", "XYZ"})
        sub.AddSymbol(QString::fromLatin1(s));
    ASSERT_TRUE(quotes.Send(sub));
    // NextOf skips messages of other types that arrive before the snapshot.
    auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    // One row per symbol in the order of the subscription above; the rows are matched by index, so
    // both lists must change together.
    const struct {
        double tick;
        int lot;
        int restriction;
    } expected[] = {{0.01, 100, 0}, {0.01, 10, 0}, {0.05, 100, 0}, {0.05, 10, 0}, {0.05, 400, 0}, {0.01, 100, 2}};
    // Has to stop the test on a mismatch, since the loop below indexes the expected rows by item.
    ASSERT_EQ(reply->ItemCount(), 6);
    int i = 0;
    for (CQuoteItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem(), ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(it->m_Aux2, e.lot) << it->m_Symbol.toStdString();
        EXPECT_EQ(it->m_ShortRestriction, e.restriction) << it->m_Symbol.toStdString();
        for (double price : {it->m_BidPrice, it->m_AskPrice, it->m_LastPrice, it->m_ClosePrice})
            EXPECT_TRUE(OnGrid(price, e.tick)) << it->m_Symbol.toStdString() << ' ' << price;
        // For a tick of 0.05 the spread is 0.10, for 0.01 it is 0.02.
        EXPECT_NEAR(it->m_AskPrice - it->m_BidPrice, 2 * e.tick, 1e-9) << "a tick either side of the last";
    }

    // The streamed updates stay on the grid; the restricted symbol's keep the restriction.
    int nickels = 0, restricted = 0;
    // Ends early once three nickel updates and one of XYZ were seen. The limit of 60 messages
    // keeps the loop finite if one of them never comes, and the two checks after it then fail.
    for (int n = 0; n < 60 && (nickels < 3 || restricted < 1); ++n) {
        auto update = quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg);
        ASSERT_TRUE(update);
        if (update->m_Symbol == "XYZ") {
            EXPECT_EQ(update->m_ShortRestriction, 2);
            ++restricted;
        }
        if (update->m_Symbol != "GE" && update->m_Symbol != "NVDA") continue;
        ++nickels;
        for (double price : {update->m_BidPrice, update->m_AskPrice, update->m_LastPrice})
            EXPECT_TRUE(OnGrid(price, 0.05)) << update->m_Symbol.toStdString() << ' ' << price;
    }
    EXPECT_GE(nickels, 3);
    EXPECT_GE(restricted, 1);

    CSymLookupRqstMsg lookup;
    lookup.m_Type = 'S';
    lookup.m_Text = QStringLiteral("G");
    ASSERT_TRUE(quotes.Send(lookup));
    auto found = quotes.NextOf<CSymLookupRplyMsg>(MsgTypes::SymLookupRplyMsg);
    ASSERT_TRUE(found);
    // Without this an empty answer would pass, as the loop below would check nothing.
    ASSERT_GT(found->m_Items.size(), 0u);
    for (CSymItem* it = found->m_Items.GetFirstItem(); it; it = found->m_Items.GetNextItem())
        EXPECT_DOUBLE_EQ(it->m_TickInc, it->m_Sym == "GE" ? 0.05 : 0.01) << it->m_Sym.toStdString();
}

TEST_F(BorrowSim, NickelSymbolFillsOnItsTick)
{
    COrderMsg o;
    FillDayOrder(o, QStringLiteral("A1"), QStringLiteral("GE"), 'B', 100);
    ASSERT_TRUE(ann.Send(o));
    // The update of the order comes before its execution and has to be taken first.
    ASSERT_TRUE(ann.Next<COrderUpdateMsg>());
    auto fill = ann.Next<CTradeUpdateMsg>();
    ASSERT_TRUE(fill);
    EXPECT_TRUE(OnGrid(fill->m_ExecPrice, 0.05)) << fill->m_ExecPrice;
}

} // namespace
