// The Position Summary's order hot keys as they leave the order road: "OrderConfirm" shows the order
// first (Cancel sends nothing), and a "Default" quantity takes the symbol's last quantity and the
// futures default before the position rules.
#include <gtest/gtest.h>
#include <tuple>

#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "core/trading/PositionItemEx.h"
#include "core/global/HotKeyRow.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/accounts/PositionMsgs.h"
#include "windows/positions/PosColumns.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "tests/windows/positions/PosWindowTestUtil.h"

namespace {

class PosHotKeyOrdersTest : public PosMenuTest {
protected:
    void SetUp() override
    {
        PosMenuTest::SetUp();
        store = OrderEntryWindowOps().GetSettingsStore();
        ASSERT_NE(store, nullptr);
        saved = {store->m_OrderConfirm, store->m_QtyPerSym, store->m_RoundUp, store->m_QtyToOpen,
                 store->m_QtyToClose, store->m_QtyToInc, store->m_FoeDefQty, store->m_OoeDefQty};
    }
    void TearDown() override
    {
        std::tie(store->m_OrderConfirm, store->m_QtyPerSym, store->m_RoundUp, store->m_QtyToOpen, store->m_QtyToClose,
                 store->m_QtyToInc, store->m_FoeDefQty, store->m_OoeDefQty) = saved;
        Global().GetCache().m_symInfo.clear();
        // The orders sent are cached; none may outlive the test (the cache goes only at exit).
        Global().GetCache().ClearOrders('E');
        PosMenuTest::TearDown();
    }
    static void Position(const char* acct, const char* sym, int opening)
    {
        CPositionItem p;
        p.m_Acct = QLatin1String(acct);
        p.m_Sym = QLatin1String(sym);
        p.m_OpeningPosition = opening;
        p.m_ClosePrice = 20;
        ReceivePosition(p);
    }
    static int Index(CPositionSummaryView* v, const char* sym)
    {
        for (int i = 0; i < v->RowCount(); ++i)
            if (v->CellText(i, PosColumns::Sym) == QLatin1String(sym)) return i;
        return -1;
    }
    static void LastQty(const char* sym, qint32 qty)
    {
        auto info = MakeOwned<CSymInfoItem>();
        info->m_Sym = QLatin1String(sym);
        info->m_LastQty = qty;
        Global().GetCache().m_symInfo.insert_or_assign(QLatin1String(sym), std::move(info));
    }

    CPositionSummaryFrame* Open() { return OpenFromMenu(); }

    CSettingsStore* store = nullptr;
    std::tuple<bool, bool, bool, int, int, int, int, int> saved;
};

TEST_F(PosHotKeyOrdersTest, OrderConfirmShowsTheOrderAndOnlyOkSendsIt)
{
    Position("ACC1", "PSHKQ", 300);
    // The cache's quote record: the order looks it up again after the box.
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("PSHKQ");
    record->m_BidPrice = 19.9;
    record->m_AskPrice = 20.1;
    record->m_LastPrice = 20;
    record->m_OpenPrice = 19.5;
    CQuoteInfo* quote =
        Global().GetCache().AddQuoteInfo(CBaseCache::QualifySymbol(QStringLiteral("PSHKQ"), 'E'), std::move(record));
    ASSERT_NE(quote, nullptr);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    v->SelectOnlyIndex(Index(v, "PSHKQ"));
    CPositionRow* row = v->RowAt(Index(v, "PSHKQ"));
    ASSERT_NE(row, nullptr);
    row->m_quote = quote;
    // A buy: each send adds to the position, no sale rule asks.
    CHotKeyRow key = OrderHotKey(1, 100, QStringLiteral("19.75"), QStringLiteral("ARCA"), QStringLiteral("Current"));
    COrderCapture capture(Global());
    for (const bool confirm : {false, true}) {
        for (const int answer : {IDCANCEL, IDOK}) {
            store->m_OrderConfirm = confirm;
            capture.sent.clear();
            QString shown;
            QStringList unexpected;
            ModalScript script;
            if (confirm)
                script.Then([&](const Modal& m) {
                    for (QWidget* child : m.widget->findChildren<QWidget*>())
                        shown += child->property("text").toString() + QLatin1Char(' ');
                    if (m.wnd) m.wnd->SendMessage(WM_COMMAND, answer, 0); // Send or Do Not Send
                    else m.End(IDCANCEL);
                });
            for (int i = 0; i < 3; ++i)
                script.ThenAnswer(unexpected, IDCANCEL);
            const bool sent = v->SendHotKeyOrder(&key, QString());
            const bool expectSent = !confirm || answer == IDOK;
            EXPECT_EQ(sent, expectSent) << confirm << " " << answer;
            EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'|').toStdString();
            ASSERT_EQ(capture.sent.size(), expectSent ? 1u : 0u) << confirm << " " << answer;
            if (confirm) {
                EXPECT_TRUE(shown.contains(QLatin1String("PSHKQ"))) << shown.toStdString();
            }
            if (expectSent) {
                EXPECT_EQ(capture.sent[0].side, 'B');
                EXPECT_EQ(capture.sent[0].qty, 100);
                EXPECT_EQ(capture.sent[0].acct, "ACC1");
            }
            if (!confirm) break; // without the box the answer plays no part
        }
    }
    row->m_quote = nullptr;
    w->CloseWithoutSaving();
}

TEST_F(PosHotKeyOrdersTest, DefaultQuantityTakesTheLastQuantityAndTheFuturesDefaultFirst)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    store->m_QtyToOpen = 1000;
    store->m_QtyToClose = 50;
    store->m_QtyToInc = 0;
    store->m_RoundUp = false;
    store->m_FoeDefQty = 4;
    store->m_OoeDefQty = 3;
    LastQty("LASTQ", 700);
    const struct {
        const char* name;
        bool perSymbol;
        const char* sym;
        char instrument;
        qint32 net;
        qint32 expected;
    } cases[] = {
        {"option off: the position rules", false, "LASTQ", 'E', 1000, 500},
        {"the last quantity", true, "LASTQ", 'E', 1000, 700},
        {"no last quantity", true, "NOLAST", 'E', 1000, 500},
        {"the last quantity before the futures default", true, "LASTQ", 'F', 0, 700},
        {"the futures default", true, "NOLAST", 'F', 0, 4},
        {"the options default", false, "LASTQ", 'O', 0, 3},
        {"flat", true, "NOLAST", 'E', 0, 1000},
    };
    for (const auto& c : cases) {
        store->m_QtyPerSym = c.perSymbol;
        EXPECT_EQ(w->View()->DefaultQuantity(QStringLiteral("SELL"), QLatin1String(c.sym), c.net, c.instrument),
                  c.expected)
            << c.name;
    }
    w->CloseWithoutSaving();
}

// A "Default" quantity follows the key's side whatever the language shown: a buy adds to the long
// position, a sell closes half of it.
TEST_F(PosHotKeyOrdersTest, ADefaultQuantityFollowsTheSideInEitherLanguage)
{
    Position("ACC1", "PSHKL", 400);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("PSHKL");
    record->m_BidPrice = 19.9;
    record->m_AskPrice = 20.1;
    record->m_LastPrice = 20;
    CQuoteInfo* quote =
        Global().GetCache().AddQuoteInfo(CBaseCache::QualifySymbol(QStringLiteral("PSHKL"), 'E'), std::move(record));
    ASSERT_NE(quote, nullptr);
    store->m_OrderConfirm = false;
    store->m_QtyPerSym = false;
    store->m_QtyToOpen = 1000;
    store->m_QtyToClose = 50;
    store->m_QtyToInc = 300;
    store->m_RoundUp = false;
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CPositionSummaryFrame* w = Open();
        ASSERT_NE(w, nullptr);
        CPositionSummaryView* v = w->View();
        v->SelectOnlyIndex(Index(v, "PSHKL"));
        CPositionRow* row = v->RowAt(Index(v, "PSHKL"));
        ASSERT_NE(row, nullptr);
        row->m_quote = quote;
        // BUY (1) adds the increase, SELL (2) closes half.
        for (const auto& [action, qty] : {std::pair{1, 300}, std::pair{2, 200}}) {
            CHotKeyRow key = OrderHotKey(action, CHotKeyRow::QtyDefault, QStringLiteral("MKT"), QStringLiteral("ARCA"),
                                         QStringLiteral("Current"));
            COrderCapture capture(Global());
            QStringList unexpected;
            ModalScript script;
            for (int i = 0; i < 3; ++i)
                script.ThenAnswer(unexpected, IDCANCEL);
            v->SendHotKeyOrder(&key, QString());
            EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'|').toStdString();
            ASSERT_EQ(capture.sent.size(), 1u) << action;
            EXPECT_EQ(capture.sent[0].qty, qty) << action;
        }
        row->m_quote = nullptr;
        w->CloseWithoutSaving();
    }
}

} // namespace
