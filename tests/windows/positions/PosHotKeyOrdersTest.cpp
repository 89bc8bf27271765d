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
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/positions/PosColumns.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "tests/windows/positions/PosWindowTestUtil.h"

namespace {

// Runs order hot keys and close commands of a real Position Summary and looks at the orders
// captured on the way out. The settings it changes are saved and put back around each test; what a
// single test changes beyond those it must restore itself.
class PosHotKeyOrdersTest : public PosMenuTest {
protected:
    void SetUp() override
    {
        PosMenuTest::SetUp();
        store = OrderEntryWindowOps().GetSettingsStore();
        ASSERT_NE(store, nullptr);
        // The order here, in the type of saved and in the std::tie of TearDown must agree. Two
        // settings of the same type swapped in one place would still compile and come back
        // exchanged.
        saved = {store->m_OrderConfirm, store->m_QtyPerSym, store->m_RoundUp, store->m_QtyToOpen,
                 store->m_QtyToClose, store->m_QtyToInc, store->m_FoeDefQty, store->m_OoeDefQty};
    }
    void TearDown() override
    {
        std::tie(store->m_OrderConfirm, store->m_QtyPerSym, store->m_RoundUp, store->m_QtyToOpen, store->m_QtyToClose,
                 store->m_QtyToInc, store->m_FoeDefQty, store->m_OoeDefQty) = saved;
        // Drops what LastQty stored, so a later test's "Default" quantity does not find this
        // test's last quantity.
        Global().GetCache().m_symInfo.clear();
        // The orders sent are cached; none may outlive the test (the cache goes only at exit).
        Global().GetCache().ClearOrders('E');
        PosMenuTest::TearDown();
    }
    // A position carried in from the day before, with no trades of today: opening is signed,
    // positive for long, and the close is fixed at 20.
    static void Position(const char* acct, const char* sym, int opening)
    {
        CPositionItem p;
        p.m_Acct = QLatin1String(acct);
        p.m_Sym = QLatin1String(sym);
        p.m_OpeningPosition = opening;
        p.m_ClosePrice = 20;
        ReceivePosition(p);
    }
    // The first row whose symbol cell equals sym exactly, or -1 when there is none. Tests ask
    // again at each use rather than rely on a fixed row order.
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
        // A second call for the same symbol replaces the first quantity.
        Global().GetCache().m_symInfo.insert_or_assign(QLatin1String(sym), std::move(info));
    }

    CPositionSummaryFrame* Open() { return OpenFromMenu(); }

    // Borrowed from OrderEntryWindowOps, not owned; its values outlive a test, hence the save and
    // restore.
    CSettingsStore* store = nullptr;
    std::tuple<bool, bool, bool, int, int, int, int, int> saved;
};

// Three sends run: without the box, with the box cancelled, and with the box accepted. The first
// and the third must each send one order, the second none.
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
    // The cache takes over the record; quote is a borrowed pointer to it, and it is set on the row
    // by hand below so that the prices do not depend on a server.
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
            // capture lives through all the passes, so it is emptied for the size check below to
            // count this pass alone.
            capture.sent.clear();
            QString shown;
            QStringList unexpected;
            ModalScript script;
            // Answers are used in the order they are scripted, so the confirmation must come
            // before the spare ones.
            if (confirm)
                script.Then([&](const Modal& m) {
                    // Gathers the text of the box's child widgets whatever their class; one
                    // without a "text" property adds an empty string. The space keeps two
                    // neighbouring texts from joining into a false match.
                    for (QWidget* child : m.widget->findChildren<QWidget*>())
                        shown += child->property("text").toString() + QLatin1Char(' ');
                    // The command carries the button's id in its low word and 0, a click, in its
                    // high word. A box without a wnd is cancelled, which makes the IDOK pass fail
                    // as nothing is sent.
                    if (m.wnd) m.wnd->SendMessage(WM_COMMAND, answer, 0); // Send or Do Not Send
                    else m.End(IDCANCEL);
                });
            // Spare answers for boxes that should not come: each is cancelled and noted in
            // unexpected, so the failure can name it.
            for (int i = 0; i < 3; ++i)
                script.ThenAnswer(unexpected, IDCANCEL);
            const bool sent = v->SendHotKeyOrder(&key, QString());
            // With confirm off the answer is ignored and an order is due; with confirm on, IDOK
            // alone gives one.
            const bool expectSent = !confirm || answer == IDOK;
            EXPECT_EQ(sent, expectSent) << confirm << " " << answer;
            EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'|').toStdString();
            // ASSERT rather than EXPECT, since sent[0] is read below and must exist.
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
    // The row gives up the borrowed quote before its window closes.
    row->m_quote = nullptr;
    w->CloseWithoutSaving();
}

// Calls DefaultQuantity directly, so no row, quote or order is needed. The cases fix the order of
// the sources: the symbol's last quantity when that option is on, then the futures or options
// default, then the rules for opening and closing.
TEST_F(PosHotKeyOrdersTest, DefaultQuantityTakesTheLastQuantityAndTheFuturesDefaultFirst)
{
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    store->m_QtyToOpen = 1000;
    // A percentage of the position: selling against 1000 long gives 1000 x 50 / 100 = 500.
    store->m_QtyToClose = 50;
    // Plays no part in these cases: a SELL against a long position closes and against a flat one
    // opens, so none adds.
    store->m_QtyToInc = 0;
    store->m_RoundUp = false;
    store->m_FoeDefQty = 4;
    store->m_OoeDefQty = 3;
    // Stays in the cache for all the cases, so the first one shows that 700 is ignored while the
    // option is off.
    LastQty("LASTQ", 700);
    const struct {
        const char* name;
        bool perSymbol;
        const char* sym;
        char instrument;
        // The signed position the order meets; 0 is flat, where the equity case falls to the
        // opening quantity of 1000.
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
        // Set for each case before the call, as the quantity is worked out from the store's
        // present value.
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
    // Must not show up in the results: an order for 1000 would mean that the 400 held were not
    // seen.
    store->m_QtyToOpen = 1000;
    store->m_QtyToClose = 50;
    store->m_QtyToInc = 300;
    store->m_RoundUp = false;
    // Brings English back through a destructor, because a failed ASSERT returns from the test at
    // once and would leave Chinese loaded for the tests after it.
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        // Opened anew in each pass, after the language is loaded, since a window takes the
        // language it opens in.
        CPositionSummaryFrame* w = Open();
        ASSERT_NE(w, nullptr);
        CPositionSummaryView* v = w->View();
        v->SelectOnlyIndex(Index(v, "PSHKL"));
        CPositionRow* row = v->RowAt(Index(v, "PSHKL"));
        ASSERT_NE(row, nullptr);
        row->m_quote = quote;
        // BUY (1) adds the increase, SELL (2) closes half.
        for (const auto& [action, qty] : {std::pair{1, 300}, std::pair{2, 200}}) {
            // QtyDefault takes the place of a number and makes the send work out the quantity: 300
            // for the buy from the increase, 400 x 50 / 100 = 200 for the sell.
            CHotKeyRow key = OrderHotKey(action, CHotKeyRow::QtyDefault, QStringLiteral("MKT"), QStringLiteral("ARCA"),
                                         QStringLiteral("Current"));
            // A new capture for each action. The captured buy is not filled, so the sell still
            // meets 400 long; had it been filled, half of 700 would give 350.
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

// Without the right a key's currency is set aside and the order goes out, even for "EUR". With the
// right the key's own currency counts, and "Current" is refused with a message.
TEST_F(PosHotKeyOrdersTest, WithoutTheCurrencyRightAKeysCurrencyIsTheDefault)
{
    Position("ACC1", "PSCCY", 300);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("PSCCY");
    record->m_BidPrice = 19.9;
    record->m_AskPrice = 20.1;
    record->m_LastPrice = 20;
    record->m_OpenPrice = 19.5;
    CQuoteInfo* quote =
        Global().GetCache().AddQuoteInfo(CBaseCache::QualifySymbol(QStringLiteral("PSCCY"), 'E'), std::move(record));
    ASSERT_NE(quote, nullptr);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    CPositionRow* row = v->RowAt(Index(v, "PSCCY"));
    ASSERT_NE(row, nullptr);
    row->m_quote = quote;
    store->m_OrderConfirm = false;
    // A reference, so the changes below act on the station's live feature word.
    quint32& word = Global().m_stationCfg.m_features[1];
    // A local that hides the fixture's saved; it holds the feature word alone.
    const quint32 saved = word;
    const struct {
        bool right;
        const char* currency;
        bool sent;
    } cases[] = {
        {false, "Current", true}, // taken as "Default"
        {false, "EUR", true},
        {true, "Current", false}, // "'Current' currency is not valid from this window."
    };
    COrderCapture capture(Global());
    for (const auto& c : cases) {
        // Bit 0x8000 of this word is the currency right; the other bits keep their values.
        if (c.right) word |= 0x8000u;
        else word &= ~0x8000u;
        CHotKeyRow key = OrderHotKey(1, 100, QStringLiteral("19.75"), QStringLiteral("ARCA"), QStringLiteral("Current"));
        // Set after OrderHotKey has built the row, so the case's currency is the one that counts.
        key.Currency = QLatin1String(c.currency);
        capture.sent.clear();
        v->SelectOnlyIndex(Index(v, "PSCCY"));
        QStringList boxes;
        ModalScript script;
        script.ThenAnswer(boxes, IDOK);
        EXPECT_EQ(v->SendHotKeyOrder(&key, QString()), c.sent) << c.right << " " << c.currency;
        EXPECT_EQ(capture.sent.size(), c.sent ? 1u : 0u) << boxes.join(u'|').toStdString();
        // The exact text shows that the currency stopped the order and not some other rule.
        if (!c.sent) {
            EXPECT_EQ(boxes, QStringList{QStringLiteral("'Current' currency is not valid from this window.")});
        }
    }
    // The loop uses EXPECT alone, so this line is reached even after a failed case; an ASSERT in
    // the loop would return past it.
    word = saved;
    row->m_quote = nullptr;
    w->CloseWithoutSaving();
}

// A key whose destination names an option swipe list becomes one order for each destination in the
// list. The equity lists are not searched for an option row, so a name found there goes out
// unchanged as the destination.
TEST_F(PosHotKeyOrdersTest, AnOptionRowFansOutOverTheOptionSwipeList)
{
    Position("ACC1", "PSOPT", 10);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("PSOPT");
    // Marks the row as an option; the Position helper sets no instrument, and the quote is filed
    // under the symbol qualified with 'E'.
    record->m_Instrument = 'O';
    record->m_BidPrice = 1.4;
    record->m_AskPrice = 1.6;
    record->m_LastPrice = 1.5;
    record->m_OpenPrice = 1.45;
    CQuoteInfo* quote =
        Global().GetCache().AddQuoteInfo(CBaseCache::QualifySymbol(QStringLiteral("PSOPT"), 'E'), std::move(record));
    ASSERT_NE(quote, nullptr);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    CPositionRow* row = v->RowAt(Index(v, "PSOPT"));
    ASSERT_NE(row, nullptr);
    row->m_quote = quote;
    store->m_OrderConfirm = false;
    // Full copies of both tables, put back at the end, so the lists inserted below do not stay in
    // the store.
    const auto equityLists = store->m_MultiLists;
    const auto optionLists = store->m_OptMultiLists;
    // The members read the feature words as restore is built, so it must stand before the lines
    // that set the bits.
    struct CRestore {
        quint32 word0 = Global().m_stationCfg.m_features[0];
        quint32 word1 = Global().m_stationCfg.m_features[1];
        quint32 word2 = Global().m_stationCfg.m_features[2];
        ~CRestore()
        {
            Global().m_stationCfg.m_features[0] = word0;
            Global().m_stationCfg.m_features[1] = word1;
            Global().m_stationCfg.m_features[2] = word2;
        }
    } restore;
    Global().m_stationCfg.m_features[0] |= 1u << 20;          // options
    Global().m_stationCfg.m_features[2] |= 1u << 2;
    Global().m_stationCfg.m_features[1] |= 0x1;               // swipe lists
    // The empty entry in the middle must be skipped: three entries, two orders.
    store->m_OptMultiLists.insert(QStringLiteral("[OPTL]"), {QStringLiteral("ARCA"), QString(), QStringLiteral("CBOE")});
    store->m_MultiLists.insert(QStringLiteral("[EQL]"), {QStringLiteral("NSDQ"), QStringLiteral("EDGX")});
    const struct {
        const char* dest;
        std::vector<QString> sent;
    } cases[] = {
        {"[OPTL]", {QStringLiteral("ARCA"), QStringLiteral("CBOE")}},
        {"[EQL]", {QStringLiteral("[EQL]")}}, // an equity list is no list for an option: sent as it is
    };
    COrderCapture capture(Global());
    for (const auto& c : cases) {
        CHotKeyRow key = OrderHotKey(1, 1, QStringLiteral("1.50"), QLatin1String(c.dest), QStringLiteral("Current"));
        capture.sent.clear();
        v->SelectOnlyIndex(Index(v, "PSOPT"));
        QStringList boxes;
        ModalScript script;
        for (int i = 0; i < 3; ++i)
            script.ThenAnswer(boxes, IDOK);
        // RunHotKeyOrder is the step that splits a list into orders; the other hot key tests call
        // SendHotKeyOrder for a single one.
        v->RunHotKeyOrder(key);
        std::vector<QString> dests;
        for (const auto& sent : capture.sent)
            dests.push_back(sent.dest);
        // Compares whole vectors, so the order of the destinations counts as well as their number.
        EXPECT_EQ(dests, c.sent) << c.dest << " " << boxes.join(u'|').toStdString();
    }
    store->m_MultiLists = equityLists;
    store->m_OptMultiLists = optionLists;
    row->m_quote = nullptr;
    w->CloseWithoutSaving();
    // TearDown clears the 'E' orders; these were sent for an option and need their own clearing.
    Global().GetCache().ClearOrders('O');
}

// Closes the same 300 shares twice by the sell-at-market command: first with no destination on the
// symbol, where the listing exchange's cover destination applies, then with "EDGX" on the symbol,
// which goes before it.
TEST_F(PosHotKeyOrdersTest, ClosingOrdersGoToTheSymbolsOwnOrTheCoverDestination)
{
    const struct {
        const char* symbolDest; // the symbol's own destination, none when empty
        const char* expected;
    } cases[] = {
        {"", "CVRD"},    // the exchange's cover destination, never its entry route
        {"EDGX", "EDGX"},
    };
    CBaseCache& cache = Global().GetCache();
    // The test's own listing-exchange table; the one the session loaded comes back however the test ends.
    struct CTableSwap {
        // Declared before saved, because members are initialised in that order and saved's
        // initialiser reads through this reference.
        CBaseCache& cache;
        decltype(CBaseCache::m_listExchInfo) saved = std::move(cache.m_listExchInfo);
        ~CTableSwap() { cache.m_listExchInfo = std::move(saved); }
    } swap{cache};
    // A moved-from container may hold anything valid, so it is cleared to be surely empty.
    cache.m_listExchInfo.clear();
    auto info = MakeOwned<CListExchInfo>();
    info->m_ListExch = QStringLiteral("N");
    info->m_Inst = u'E';
    // Differs from the cover destination on purpose: an order sent to "NYSE" would show that the
    // entry route was taken.
    info->m_Dest = QStringLiteral("NYSE");
    info->m_CoverDest = QStringLiteral("CVRD");
    // Taken after the fields are filled and before info gives up the entry.
    const QString key = info->Key();
    cache.m_listExchInfo.emplace(key, std::move(info));
    Position("ACC1", "PSCVR", 300);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("PSCVR");
    // Matches the entry's m_ListExch "N"; through it the symbol finds its cover destination.
    record->m_Exch = 'N';
    record->m_LastPrice = 20;
    CQuoteInfo* quote =
        cache.AddQuoteInfo(CBaseCache::QualifySymbol(QStringLiteral("PSCVR"), 'E'), std::move(record));
    ASSERT_NE(quote, nullptr);
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    CPositionRow* row = v->RowAt(Index(v, "PSCVR"));
    ASSERT_NE(row, nullptr);
    row->m_quote = quote;
    const bool confirm = store->m_MultiCoverConfirm;
    // Off, so that closing does not stop to ask first.
    store->m_MultiCoverConfirm = false;
    COrderCapture capture(Global());
    for (const auto& c : cases) {
        // Changed on the cached quote itself, which the row points to, so the next close sees it
        // without a new window.
        quote->m_defaultDest = QLatin1String(c.symbolDest);
        capture.sent.clear();
        v->SelectOnlyIndex(Index(v, "PSCVR"));
        QStringList boxes;
        ModalScript script;
        script.ThenAnswer(boxes, IDOK);
        EXPECT_EQ(v->RunCloseCommand(PosCommandsIds::IdcPsSelMkt), 1);
        ASSERT_EQ(capture.sent.size(), 1u) << c.symbolDest << " " << boxes.join(u'|').toStdString();
        EXPECT_EQ(capture.sent[0].dest, QLatin1String(c.expected));
        EXPECT_EQ(capture.sent[0].side, 'S');
        // The whole position, in both passes: the first sale is captured but not filled, so 300
        // are still held for the second.
        EXPECT_EQ(capture.sent[0].qty, 300);
    }
    store->m_MultiCoverConfirm = confirm;
    row->m_quote = nullptr;
    w->CloseWithoutSaving();
}

// Builds a spread from an opening order and two fills, finds its group row and closes it. Three
// orders must leave: one against each leg, then one for the spread as a whole.
TEST_F(PosHotKeyOrdersTest, ClosingASpreadSendsItsLegsAndThenTheSpreadOrder)
{
    CBaseCache& cache = Global().GetCache();
    for (const char* sym : {"PSLGA", "PSLGB"}) {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = QLatin1String(sym);
        quote->m_LastPrice = 10;
        // Needed for the last order: the spread order takes its listing exchange from an equity
        // leg.
        quote->m_ListingExch = 'Q';
        cache.AddQuoteInfo(CBaseCache::QualifySymbol(QLatin1String(sym), 'E'), std::move(quote));
    }
    COrderUpdateMsg opening;
    // The fills below name this id in m_OrderRecordId, which ties them to the opening order.
    opening.m_RecordId = 7791;
    opening.m_Acct = QStringLiteral("ACC1");
    opening.m_Sym = QStringLiteral("PSLGA");
    // The one place this test names a destination, and the closing spread order is expected to go
    // there.
    opening.m_Dest = QStringLiteral("ARCA");
    opening.m_Tif = 'D';
    opening.m_LegRatioQty = 1;
    ASSERT_NE(cache.UpdateOrder(opening, 'E'), nullptr);
    int id = 8890;
    for (const char* sym : {"PSLGA", "PSLGB"}) {
        CTradeUpdateMsg fill;
        fill.m_Instrument = 'E';
        // Counts up before use: 8891 and 8892, so the two fills are separate trades.
        fill.m_RecordId = ++id;
        fill.m_OrderRecordId = 7791;
        fill.m_Acct = QStringLiteral("ACC1");
        fill.m_Sym = QLatin1String(sym);
        // The fifth letter tells the legs apart: PSLGA is bought, PSLGB sold.
        fill.m_Side = sym[4] == 'A' ? 'B' : 'S';
        fill.m_Qty = 100;
        fill.m_ExecPrice = 10;
        // Both fills carry the same id, which makes them legs of one spread and is the key of the
        // group row looked for below.
        fill.m_SpreadId = QStringLiteral("PSLGA_V_ACC1_7");
        ASSERT_TRUE(cache.UpdateTrade(fill));
    }
    // Gives the spread id its symbol text, which the spread order must carry as its sym.
    cache.m_optionsSpreadSymbols.insert_or_assign(QStringLiteral("PSLGA_V_ACC1_7"), QStringLiteral("PSLGA VERTICAL"));
    Position("ACC1", "PSLGA", 100); // the bought leg is held: selling it is a long sale
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // The group rows belong to the spreads tab, so it is chosen before the rows are searched.
    w->SelectTab(CPositionSummaryView::ModeSpreads);
    // Stays null when no row is the group of this spread; the ASSERT after the loop stops the test
    // before it is dereferenced.
    CPositionRow* group = nullptr;
    for (int i = 0; i < v->RowCount(); ++i)
        if (CPositionRow* r = v->RowAt(i); r && r->m_spreadGroup && r->m_spreadKey == QLatin1String("PSLGA_V_ACC1_7")) group = r;
    ASSERT_NE(group, nullptr);
    store->m_OrderConfirm = false;
    // The station trades options and multi-leg orders, whichever mode it runs in.
    struct CRestore {
        quint32 word0 = Global().m_stationCfg.m_features[0];
        quint32 word2 = Global().m_stationCfg.m_features[2];
        ~CRestore()
        {
            Global().m_stationCfg.m_features[0] = word0;
            Global().m_stationCfg.m_features[2] = word2;
        }
    } restore;
    Global().m_stationCfg.m_features[0] |= 1u << 20;
    Global().m_stationCfg.m_features[2] |= (1u << 2) | 0x8000u;
    COrderCapture capture(Global());
    QStringList boxes;
    ModalScript script;
    for (int i = 0; i < 3; ++i)
        script.ThenAnswer(boxes, IDOK);
    EXPECT_TRUE(v->CoverSpreadRow(*group, QStringLiteral("Close"))) << boxes.join(u'|').toStdString();
    // Two legs and the spread order; ASSERT, as the entries 0 to 2 are read below.
    ASSERT_EQ(capture.sent.size(), 3u) << boxes.join(u'|').toStdString();
    // The legs first, in the cache's order: the bought leg is sold, the sold one bought.
    QStringList legs;
    // Symbol and side joined in one text: PSLGA sold reads "PSLGAS", PSLGB bought "PSLGBB".
    for (int i = 0; i < 2; ++i)
        legs << capture.sent[size_t(i)].sym + QLatin1Char(capture.sent[size_t(i)].side);
    // Sorted so that the check does not depend on which leg the cache gives first.
    legs.sort();
    EXPECT_EQ(legs, (QStringList{QStringLiteral("PSLGAS"), QStringLiteral("PSLGBB")}));
    const COrderCapture::Sent& spread = capture.sent[2];
    EXPECT_EQ(spread.spreadId, "PSLGA_V_ACC1_7");
    // The spread order goes out as an option order although both legs are shares.
    EXPECT_EQ(spread.instrument, 'O');
    EXPECT_EQ(spread.dest, "ARCA");
    EXPECT_EQ(spread.listingExch, 'Q') << "an equity leg gives the spread order its listing exchange";
    EXPECT_EQ(spread.sym, "PSLGA VERTICAL");
    w->CloseWithoutSaving();
    // The cache outlives the test and TearDown does not touch this table, so the entry is removed
    // here.
    cache.m_optionsSpreadSymbols.erase(QStringLiteral("PSLGA_V_ACC1_7"));
}

} // namespace
