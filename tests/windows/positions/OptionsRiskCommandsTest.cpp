// The Options Risk window's commands against orvix-sim: an order hot key pressed on the selected row
// sends its order for the row's underlying and account through the order road; a key that cannot
// make an order from this window is refused with its text and sends nothing. A double click on a
// header divider fits the column.
#include <QFontMetrics>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <set>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "tests/windows/positions/OptionsRiskTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/StationRights.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/HeaderCtrl.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/positions/OptionsRiskCommands.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskIds.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/PositionsFamily.h"

namespace {

// A Level I window of the test's own: the orders handed to it.
class OrLevelOneProbe : public CBaseFrame {
public:
    // The fixture registers this class under 101, and the hand-over test finds the frames it has
    // to close by the same number.
    OrLevelOneProbe() { m_nWindowType = 101; }
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override
    {
        // Values given after the first update are ignored, so one opening leaves one entry and a
        // test can compare the whole list.
        if (afterFirstUpdate) return;
        // An entry reads symbol/account, such as "IBM/DEMO1". An opening without an order still
        // leaves a mark, so a test that expects an order fails on the text instead of reading a
        // null pointer.
        s_opened << (args.order ? args.order->m_Sym + u'/' + args.order->m_Acct : QStringLiteral("(no order)"));
    }
    static inline QStringList s_opened;
};

// A test calls Start, picks a row with Select, and then either presses installed keys or hands a
// row from OrderKey straight to the window's Run. What went out is read from the order cache, what
// was turned down from refusals. Settings, rights and quote records are reached through Global, so
// a test that changes them puts them back.
class OptionsRiskCommands : public OptionsRiskSimTest {
protected:
    OptionsRiskCommands()
    {
        app.RegisterWindowKind(101, [] { return new OrLevelOneProbe; });
        OrLevelOneProbe::s_opened.clear();
    }
    void Start()
    {
        // A fatal assertion or a skip inside a helper returns from that helper alone. So the
        // failure is passed on here, the skip is checked next, and every test repeats both after
        // Start.
        ASSERT_NO_FATAL_FAILURE(StartWithTwoAccounts());
        if (IsSkipped()) return;
        CBaseCache& cache = Global().GetCache();
        // The two rows have different roles: IBM-DEMO1 has a net quantity of 250 and takes the
        // orders, while MSFT-DEMO2 is flat, so a closing key finds nothing to close there.
        for (const auto& [underlying, account, net] :
             {std::tuple{"IBM", "DEMO1", 250}, std::tuple{"MSFT", "DEMO2", 0}}) {
            NewAggregate(underlying, account)->m_netQty = net;
            if (!cache.FindQuoteInfoByKey(QString::fromLatin1(underlying))) {
                auto q = std::make_unique<CQuoteInfo>();
                q->m_Symbol = QString::fromLatin1(underlying);
                q->m_LastPrice = 100;
                q->m_BidPrice = 99.99;
                q->m_AskPrice = 100.01;
                // The symbol is copied out first because the order in which call arguments are
                // evaluated is not fixed: reading it through q in the same call as std::move(q)
                // could meet a pointer already emptied.
                const QString symbol = q->m_Symbol;
                cache.AddQuoteInfo(symbol, std::move(q));
            }
        }
        // With this on, the order keys would stop at a confirmation box. The test of the
        // confirmation switches it on for its own run.
        Global().GetSettingsStore()->m_OrderConfirm = false;
        frameOr = Open();
        ASSERT_NE(frameOr, nullptr);
        PumpEvents(300); // the window's registrations and first refresh rebuild its rows
        // Refusal texts go into the list instead of a box that would wait for an answer. The hook
        // belongs to the opened frame, so it can be set only after Open.
        frameOr->HotKeyOrders().m_showError = [this](const QString& text) { refusals << text; };
    }
    void TearDown() override
    {
        // The hot key table is global, so installed keys would otherwise stay behind. They are
        // cleared before the base fixture tears anything down.
        ClearHotKeyTable();
        OptionsRiskSimTest::TearDown();
    }
    // The key joins underlying and account with a hyphen, as in "IBM-DEMO1". The list index is
    // read from the row at each call, so a row that has moved since the last selection is still
    // hit.
    void Select(const char* key)
    {
        COptionsRiskView* view = frameOr->View();
        COptionsRiskRow* row = view->FindRow(QLatin1String(key));
        ASSERT_NE(row, nullptr);
        OptionsRiskSimTest::Select(view, row->m_listIndex);
    }
    // Makes a market day order for ARCA that takes symbol and account from the selected row; the
    // tests then change the field they are about. As used here, side 1 buys, 2 sells and 7 closes
    // the position.
    static CHotKeyRow OrderKey(int id, int vk, int side, int quantity)
    {
        CHotKeyRow row = SpecialHotKey(id, vk, 0, side);
        row.Type = CHotKeyRow::TypeOrder;
        row.Symbol = QStringLiteral("Current");
        row.Account = QStringLiteral("Current");
        row.Destination = QStringLiteral("ARCA");
        row.Tif = QStringLiteral("DAY");
        row.Price = QStringLiteral("MKT");
        row.Quantity = quantity;
        row.RepeatCount = 1;
        row.DisplayQty = CHotKeyRow::DisplayDefault;
        row.Mode = CHotKeyRow::ModeLoadAndGo;
        return row;
    }
    // The rows pass through the hot key file, so the write has to come before Load, and the
    // accelerators are built last, from the loaded table. The function returns void because the
    // fatal assertions need that.
    static void Install(const QList<CHotKeyRow>& rows)
    {
        ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, rows));
        CHotKeyTable& table = Global().GetHotKeyTable();
        table.Load();
        table.m_hotKeyMode = 0;
        table.BuildAcceleratorTable(false);
        ASSERT_TRUE(table.BuildAcceleratorTable(true));
    }
    // An order is found only once it has reached the cache, so null means none so far; some tests
    // pump events before they rely on it. With several orders for the same symbol and account, the
    // first in the map's order is returned.
    static const COrderUpdateItem* SentOrder(const char* sym, const char* acct)
    {
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('E'))
            if (order->m_Sym == QLatin1String(sym) && order->m_Acct == QLatin1String(acct)) return order;
        return nullptr;
    }
    COptionsRiskFrame* frameOr = nullptr;
    QStringList refusals;
};

// Each refusal is tried with all rows off, where a press that wrongly worked would raise the count
// to 2. So the symbol cell comes before the first switch, and the manager and station cases come
// after the rows are off again.
TEST_F(OptionsRiskCommands, TheTotalsBarsHedgeCellSwitchesEveryRow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsRiskView* view = frameOr->View();
    TotalsBelow(frameOr);
    view->SetColumnWidth(OrColumns::AutoHedge, 40);
    QWidget* totals = view->GetTotalsWidget();
    ASSERT_NE(totals, nullptr);
    const CHeaderView* header = view->Header().GetHeaderView();
    ASSERT_NE(header, nullptr);
    const QPointF hedgeCell(header->sectionViewportPosition(OrColumns::AutoHedge) + 20, 5);
    const QPointF symCell(header->sectionViewportPosition(OrColumns::Sym) + 5, 5);
    const auto press = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, totals->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(totals, &event);
    };
    // Counts the listed rows whose aggregate has hedging on and passes over rows without an
    // aggregate. With the two rows from Start, a full switch gives 2.
    const auto hedged = [&] {
        int on = 0;
        for (int i = 0; i < view->ListedCount(); ++i)
            if (const COptionsRiskRow* row = view->ListedRow(i); row && row->m_aggregate && row->m_aggregate->m_autoHedge)
                ++on;
        return on;
    };
    CStationRights& rights = Global();
    // to_array copies the whole array, and the last lines of the test write it back, because the
    // rights are shared and not the test's own.
    const auto features = std::to_array(rights.m_stationCfg.m_features);
    const bool manager = rights.m_cmdInfo.m_bMgr;
    // Switching needs both conditions at once: this bit set and manager mode off. The end of the
    // test breaks them one at a time.
    rights.m_stationCfg.m_features[0] |= 0x800000u;
    rights.m_cmdInfo.m_bMgr = false;
    ASSERT_EQ(hedged(), 0);
    // The AH cell of the totals row is a check box, as the rows' are: its frame, and its mark when on.
    const QRect boxCell(header->sectionViewportPosition(OrColumns::AutoHedge), 0, 40, view->GetRowHeight());
    const QRect box = COptionsRiskView::AutoHedgeBox(boxCell);
    EXPECT_EQ(box.width(), box.height());
    EXPECT_EQ(box.left(), boxCell.left());
    // The box is measured in a cell that starts at y 0, but the totals row is read from the bottom
    // of the grabbed picture. So each y moves down by the picture's height less one row: with a
    // height of 50 and rows of 18, y 3 is read at 35.
    const auto boxPixels = [&] {
        const QImage image = totals->grab().toImage();
        QList<QRgb> pixels;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                pixels << image.pixel(x, y + (image.height() - view->GetRowHeight()));
        return pixels;
    };
    const QList<QRgb> off = boxPixels();
    // The set keeps each colour once, so a size above 1 shows that something is drawn; a blank
    // cell would give a single colour.
    EXPECT_GT(std::set<QRgb>(off.begin(), off.end()).size(), 1u) << "a frame on the background";
    press(symCell);
    EXPECT_EQ(hedged(), 0) << "only the AH cell switches";
    press(hedgeCell);
    EXPECT_EQ(hedged(), 2);
    EXPECT_TRUE(view->TotalsAutoHedge());
    EXPECT_NE(boxPixels(), off) << "checked";
    press(hedgeCell);
    EXPECT_EQ(hedged(), 0);
    EXPECT_EQ(boxPixels(), off);
    rights.m_cmdInfo.m_bMgr = true;
    press(hedgeCell);
    EXPECT_EQ(hedged(), 0) << "not in manager mode";
    // Manager mode goes off again first, so the missing station bit is the one reason left for the
    // press to do nothing.
    rights.m_cmdInfo.m_bMgr = false;
    rights.m_stationCfg.m_features[0] &= ~0x800000u;
    press(hedgeCell);
    EXPECT_EQ(hedged(), 0) << "not without the station's hedge flag";
    std::copy(features.begin(), features.end(), rights.m_stationCfg.m_features);
    rights.m_cmdInfo.m_bMgr = manager;
}

TEST_F(OptionsRiskCommands, LastAndChgTakeTheTradersPriceDecimalsAndTickMarks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsRiskView* view = frameOr->View();
    COptionsRiskRow* row = view->FindRow(QStringLiteral("IBM-DEMO1"));
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->m_listIndex, 0);
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_ValidFlags[0] = 0x01;
    quote.m_LastPrice = 12.3456;
    quote.m_change = 0.1257;
    quote.m_LastTick = 'U';
    // The row holds a plain pointer, and the quote above lives on the stack, so the old pointer
    // has to be back before the test ends. No fatal assertion stands between the swap and the last
    // line, so that line is reached.
    const CQuoteInfo* kept = row->m_quote;
    row->m_quote = &quote;
    CGlobal::CNumberSettings& numbers = Global().m_numberSettings;
    CSettingsStore* store = Global().GetSettingsStore();
    const int precision = numbers.precision;
    const bool showTick = store->m_ShowLastTick;
    // The decimals rule both columns, the tick mark Last alone. With 4 decimals an up tick gives
    // "+ 12.3456" and a down tick "- 12.3456". With 2 decimals and no marks, 12.3456 rounds to
    // 12.35 and 0.1257 to 0.13.
    const struct {
        int precision;
        bool showTick;
        char tick;
        const char* last;
        const char* chg;
    } cases[] = {
        {4, true, 'U', "+ 12.3456", "0.1257"},
        {4, true, 'D', "- 12.3456", "0.1257"},
        {2, false, 'U', "12.35", "0.13"},
    };
    for (const auto& c : cases) {
        numbers.precision = c.precision;
        store->m_ShowLastTick = c.showTick;
        quote.m_LastTick = c.tick;
        EXPECT_EQ(view->CellText(row->m_listIndex, OrColumns::Last), QLatin1String(c.last)) << c.precision;
        EXPECT_EQ(view->CellText(row->m_listIndex, OrColumns::Chg), QLatin1String(c.chg)) << c.precision;
    }
    numbers.precision = precision;
    store->m_ShowLastTick = showTick;
    // The volatility times 100 with two decimals, a negative one as the trader's setting writes it.
    const bool parentheses = numbers.parentheses;
    for (const auto& [volatility, withParentheses, shown] :
         {std::tuple{0.3125, true, "31.25"}, std::tuple{-0.05, true, "(5.00)"}, std::tuple{-0.05, false, "-5.00"}}) {
        numbers.parentheses = withParentheses;
        quote.m_AuxValue4 = volatility;
        EXPECT_EQ(view->CellText(row->m_listIndex, OrColumns::Volatility), QLatin1String(shown)) << volatility;
    }
    numbers.parentheses = parentheses;
    row->m_quote = kept;
}

// The order of the keys matters. SentOrder finds an IBM order of DEMO1 whichever key made it, so
// the two keys that must send nothing are pressed before F6, the one that sends.
TEST_F(OptionsRiskCommands, AKeyOnTheSelectedRowSendsItsOrderThroughTheChecks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // F5 sells 100 at market, F6 buys 100 at market; F7 buys too, but only loads (no order window here).
    CHotKeyRow load = OrderKey(12003, VK_F7, 1, 100);
    load.Mode = CHotKeyRow::ModeLoad;
    ASSERT_NO_FATAL_FAILURE(Install({OrderKey(12001, VK_F5, 2, 100), OrderKey(12002, VK_F6, 1, 100), load}));
    ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
    frameOr->View()->SetFocus();
    // The account holds no shares: the order checks stop the sale.
    QStringList boxes;
    // The script has to be in place before the key press, because the box waits until it is
    // answered. Its text lands in boxes.
    ModalScript script;
    script.ThenAnswer(boxes, IDCANCEL);
    KeyTo(frameOr->GetWidget(), Qt::Key_F5);
    ASSERT_TRUE(WaitFor([&] { return !boxes.isEmpty(); }, 5000));
    EXPECT_TRUE(boxes[0].contains("Short Sale")) << boxes[0].toStdString();
    EXPECT_EQ(SentOrder("IBM", "DEMO1"), nullptr);

    ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
    KeyTo(frameOr->GetWidget(), Qt::Key_F7);
    PumpEvents(300);
    EXPECT_EQ(SentOrder("IBM", "DEMO1"), nullptr);
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
    KeyTo(frameOr->GetWidget(), Qt::Key_F6);
    const COrderUpdateItem* sent = nullptr;
    // The condition also stores the order it found, so sent is set once the wait succeeds. On a
    // timeout the message shows the simulator's error output and any refusals, which helps to tell
    // a refused key from a silent broker.
    ASSERT_TRUE(WaitFor([&] { return (sent = SentOrder("IBM", "DEMO1")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData() << refusals.join('|').toStdString();
    EXPECT_EQ(sent->m_Side, 'B');
    EXPECT_EQ(sent->m_Qty, 100);
    EXPECT_EQ(sent->m_Dest, "ARCA");
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join('|').toStdString();
}

// With confirmation on, an order for a row whose record is an option shows the option's text in the
// confirmation; Do Not Send sends nothing.
TEST_F(OptionsRiskCommands, TheConfirmationOfAnOptionsOrderShowsTheOptionsText)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
    const CQuoteInfo* found = COrHotKeyOrders::QuoteOf(*frameOr->View()->FindRow(QStringLiteral("IBM-DEMO1")));
    ASSERT_NE(found, nullptr);
    // The const is cast away to change the cached record in place, since a changed copy would not
    // reach the order code. The old values go back right after Run, before the checks.
    auto* quote = const_cast<CQuoteInfo*>(found);
    const char instrument = quote->m_Instrument;
    const QString company = quote->m_CompanyName;
    quote->m_Instrument = 'O';
    quote->m_CompanyName = QStringLiteral("IBM JAN 200 CALL");
    CSettingsStore& store = *Global().GetSettingsStore();
    store.m_OrderConfirm = true;
    QString shown;
    ModalScript script;
    // Collects the text property of each child widget, so the check does not depend on which
    // control carries the option's name. IDCANCEL is the Do Not Send answer.
    script.Then([&](const Modal& m) {
        for (QWidget* w : m.widget->findChildren<QWidget*>())
            shown += w->property("text").toString() + QLatin1Char(' ');
        m.End(IDCANCEL);
    });
    const bool sent = frameOr->HotKeyOrders().Run(OrderKey(12002, VK_F6, 1, 1));
    store.m_OrderConfirm = false;
    quote->m_Instrument = instrument;
    quote->m_CompanyName = company;
    EXPECT_FALSE(sent);
    // The box must have come up exactly once; a key refused earlier would also return false and
    // send no order.
    EXPECT_EQ(script.Ran(), 1) << refusals.join('|').toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("(IBM JAN 200 CALL)"))) << shown.toStdString();
    EXPECT_EQ(SentOrder("IBM", "DEMO1"), nullptr);
}

TEST_F(OptionsRiskCommands, KeysThatCannotMakeAnOrderHereAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COrHotKeyOrders& orders = frameOr->HotKeyOrders();
    CHotKeyRow close = OrderKey(12002, VK_F6, 7, 0); // close the position
    CHotKeyRow other = OrderKey(12003, VK_F7, 1, 100);
    other.Symbol = QStringLiteral("MSFT");
    CHotKeyRow account = OrderKey(12004, VK_F8, 1, 100);
    account.Account = QStringLiteral("DEMO2");
    CHotKeyRow best = OrderKey(12005, VK_F9, 1, 100);
    best.Price = QStringLiteral("[Best]");
    const struct {
        const char* row;
        const CHotKeyRow* key;
        const char* text;
    } cases[] = {
        {nullptr, &close, "A single row must be selected for hotkey orders."},
        {"MSFT-DEMO2", &close, "Hotkey order contains an invalid quantity."}, // flat: nothing to close
        {"IBM-DEMO1", &other, "Hotkey symbol does not match selected row."},
        {"IBM-DEMO1", &account, "Hotkey account does not match selected row."},
        {"IBM-DEMO1", &best, "'Best' hotkey orders are not valid from this window."},
    };
    for (const auto& c : cases) {
        refusals.clear();
        // A case without a row clears the selection: in a list view, index -1 addresses all items
        // at once.
        if (c.row)
            ASSERT_NO_FATAL_FAILURE(Select(c.row));
        else
            frameOr->View()->SetItemState(-1, 0, LVIS_SELECTED);
        EXPECT_FALSE(orders.Run(*c.key));
        EXPECT_EQ(refusals, QStringList({QString::fromUtf8(c.text)}));
    }
    PumpEvents(300);
    EXPECT_EQ(SentOrder("IBM", "DEMO1"), nullptr);
    EXPECT_EQ(SentOrder("MSFT", "DEMO2"), nullptr);
    // The "Default" quantity: the quantity to open on a flat row, else the closing or adding rule.
    CSettingsStore& store = *Global().GetSettingsStore();
    // The captures copy the old values now, and the guard writes them back on leaving, also when
    // the fatal assertion on the record below ends the test early.
    const ScopeExit restore([&store, open = store.m_QtyToOpen, close = store.m_QtyToClose, inc = store.m_QtyToInc,
                             ooe = store.m_OoeDefQty] {
        store.m_QtyToOpen = open;
        store.m_QtyToClose = close;
        store.m_QtyToInc = inc;
        store.m_OoeDefQty = ooe;
    });
    store.m_OoeDefQty = 3;
    // Side and the sign of the net quantity choose the rule: selling a long or buying a short
    // position closes, the same direction adds. In the rounding case 1000 are held and 400 is the
    // quantity to open, so the next multiple is 1200 and 200 are added. With -300 the result is
    // 300 though the position is 250: a fixed quantity is not cut to the position.
    const struct {
        int toOpen, toClose, toInc;
        const char* side;
        qint64 net;
        bool option;
        qint32 quantity;
    } quantities[] = {
        {500, -500, 500, "BUY", 0, false, 500},    // flat: the quantity to open
        {500, -300, 500, "SELL", 250, false, 300}, // closing: the magnitude of a quantity to close of 0 or below
        {500, 50, 500, "SELL", 1000, false, 500},  // 50: half the position
        {500, 25, 500, "BUY", -1000, false, 250},  // a percentage of the position
        {400, 50, -1, "BUY", 1000, false, 200},    // adding: up to the next multiple of the quantity to open
        {400, 50, 300, "SELL", -1000, false, 300}, // adding: the quantity to add
        {400, 50, 300, "BUY", 0, true, 3},         // an option: the option order default
    };
    // A symbol the cache holds no record of: the settings' rules.
    for (const auto& q : quantities) {
        store.m_QtyToOpen = q.toOpen;
        store.m_QtyToClose = q.toClose;
        store.m_QtyToInc = q.toInc;
        EXPECT_EQ(orders.DefaultQuantity(QStringLiteral("ZZQX"), QLatin1String(q.side), q.net, q.option), q.quantity)
            << q.side << " " << q.net << " with " << q.toOpen << "/" << q.toClose << "/" << q.toInc;
    }
    // The symbol's record: its own quantity first, then its board lot.
    CQuoteInfo* record = Global().GetCache().FindQuoteInfo(QStringLiteral("IBM"), 0);
    ASSERT_NE(record, nullptr);
    const ScopeExit units([record, lot = record->m_lotUnit, board = record->m_roundLot] {
        record->m_lotUnit = lot;
        record->m_roundLot = board;
    });
    // Zero means not set. 300 and 100 give the record's own 300, 0 and 100 fall to the board lot
    // of 100, and 0 and 0 fall to the settings' 500.
    for (const auto& [lot, board, quantity] :
         {std::tuple{300, 100, 300}, std::tuple{0, 100, 100}, std::tuple{0, 0, 500}}) {
        record->m_lotUnit = lot;
        record->m_roundLot = board;
        // The loop above left 400 here. 500 differs from the record's values, so each result shows
        // where it came from.
        store.m_QtyToOpen = 500;
        EXPECT_EQ(orders.DefaultQuantity(QStringLiteral("IBM"), QStringLiteral("BUY"), 0, false), quantity)
            << lot << "/" << board;
    }
}

TEST_F(OptionsRiskCommands, RepeatCountsAskOnceAndSwipeListsSendOnePerDestination)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CStationRights& rights = Global();
    const auto features = std::to_array(rights.m_stationCfg.m_features);
    rights.m_stationCfg.m_features[0] |= 1u << 25; // repeat counts
    rights.m_stationCfg.m_features[1] |= 0x1;      // swipe lists
    CSettingsStore* store = Global().GetSettingsStore();
    store->m_HkRepeatBox = true;
    // The empty entry in the middle is passed over: three entries make two orders.
    store->m_SwipeLists.insert(QStringLiteral("FAST"), {QStringLiteral("ARCA"), QString(), QStringLiteral("NSDQ")});
    // The comparison adds 0 or 1 per order. The count runs over the whole test, so the swipe key
    // takes it from 3 to 5.
    const auto countOrders = [] {
        int n = 0;
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('E'))
            n += order->m_Sym == QLatin1String("IBM") && order->m_Acct == QLatin1String("DEMO1");
        return n;
    };
    ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
    CHotKeyRow thrice = OrderKey(12010, VK_F5, 1, 100);
    thrice.RepeatCount = 3;
    QStringList asked;
    ModalScript script;
    script.ThenAnswer(asked, IDYES);
    EXPECT_TRUE(frameOr->HotKeyOrders().Run(thrice));
    EXPECT_EQ(asked, QStringList({"Are you sure you want to send this order 3 times?"}));
    EXPECT_TRUE(WaitFor([&] { return countOrders() == 3; }, 10000)) << countOrders();

    CHotKeyRow swipe = OrderKey(12011, VK_F6, 1, 100);
    swipe.Destination = QStringLiteral("FAST");
    ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
    EXPECT_TRUE(frameOr->HotKeyOrders().Run(swipe));
    EXPECT_TRUE(WaitFor([&] { return countOrders() == 5; }, 10000)) << countOrders();
    QStringList dests;
    for (const auto& [id, order] : *Global().GetCache().GetOrderMap('E'))
        if (order->m_Sym == QLatin1String("IBM")) dests << order->m_Dest;
    // NSDQ comes from the swipe list alone, so its count is exact. ARCA also took the three
    // repeated orders.
    EXPECT_EQ(dests.count("NSDQ"), 1);
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join('|').toStdString();
    std::copy(features.begin(), features.end(), rights.m_stationCfg.m_features);
    store->m_SwipeLists.remove(QStringLiteral("FAST"));
    store->m_HkRepeatBox = false;
}

// With hot keys handed over to Level I, an equity order this window cannot finish (a "Current"
// destination, an account of another row) opens Level I with the order instead of a box; a refusal
// before there is an order, or without the hand-over, is a box.
TEST_F(OptionsRiskCommands, OrdersThatCannotBeFinishedHereGoToLevelOneWithTheHandOver)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().GetSettingsStore();
    CQuoteInfo* quote =
        const_cast<CQuoteInfo*>(COrHotKeyOrders::QuoteOf(*frameOr->View()->FindRow(QStringLiteral("IBM-DEMO1"))));
    ASSERT_NE(quote, nullptr);
    const ScopeExit restore([&store, quote, levelOne = store.m_HotKeysLevelOne, instrument = quote->m_Instrument] {
        store.m_HotKeysLevelOne = levelOne;
        quote->m_Instrument = instrument;
    });
    quote->m_Instrument = 'E';
    // Lists the orders handed on for sending. It has to stay empty in all four cases, those with
    // the hand-over included.
    COrderCapture capture(Global());
    CHotKeyRow currentDest = OrderKey(12001, VK_F5, 1, 100);
    currentDest.Destination = QStringLiteral("Current");
    CHotKeyRow otherAccount = OrderKey(12002, VK_F6, 1, 100);
    otherAccount.Account = QStringLiteral("DEMO2");
    const struct {
        // A null in levelOne or box means that nothing may appear there, so each case names one
        // outcome and rules out the other. The second case expects "IBM/DEMO2": the row's symbol
        // with the key's own account.
        const char* name;
        bool handOver;
        bool selected;
        const CHotKeyRow* key;
        const char* levelOne; // the order Level I opened with
        const char* box;
    } cases[] = {
        {"a Current destination", true, true, &currentDest, "IBM/DEMO1", nullptr},
        {"an account of another row", true, true, &otherAccount, "IBM/DEMO2", nullptr},
        {"no row: no order yet", true, false, &currentDest, nullptr,
         "A single row must be selected for hotkey orders."},
        {"a Current destination without the hand-over", false, true, &currentDest, nullptr,
         "'Current' destination is not valid from this window."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.m_HotKeysLevelOne = c.handOver;
        refusals.clear();
        OrLevelOneProbe::s_opened.clear();
        capture.sent.clear();
        if (c.selected)
            ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
        else
            frameOr->View()->SetItemState(-1, 0, LVIS_SELECTED);
        // False covers both a refusal and a hand-over, as neither sends an order from here. The
        // lists checked next tell them apart.
        EXPECT_FALSE(frameOr->HotKeyOrders().Run(*c.key));
        EXPECT_EQ(OrLevelOneProbe::s_opened, c.levelOne ? QStringList{QLatin1String(c.levelOne)} : QStringList{});
        EXPECT_EQ(refusals, c.box ? QStringList{QLatin1String(c.box)} : QStringList{});
        EXPECT_TRUE(capture.sent.empty());
    }
    // Closing a frame may take it out of the global list, so the loop walks a copy. Pumping
    // afterwards lets pending events run before the teardown.
    for (CBaseFrame* f : QList<CBaseFrame*>(Global().m_allFrames))
        if (f->m_nWindowType == 101) f->SendMessage(WM_CLOSE);
    PumpEvents(10);
}

// The settings' automatic trailing stop, where the station allows it, marks the order and gives it
// the settings' trail amount and increment.
TEST_F(OptionsRiskCommands, TheAutomaticTrailingStopMarksTheOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().GetSettingsStore();
    CStationRights& rights = Global();
    const ScopeExit restore([&store, &rights, autoTstp = store.m_AutoTstp, amount = store.m_TrailAmt,
                             increment = store.m_TrailInc, features = rights.m_stationCfg.m_features[0]] {
        store.m_AutoTstp = autoTstp;
        store.m_TrailAmt = amount;
        store.m_TrailInc = increment;
        rights.m_stationCfg.m_features[0] = features;
    });
    store.m_TrailAmt = 0.5;
    store.m_TrailInc = 0.1;
    // The orders go on to orvix-sim, which takes each.
    COrderCapture capture(Global(), true);
    const auto booked = [] {
        int n = 0;
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('E'))
            n += order->m_Sym == QLatin1String("IBM") && order->m_Acct == QLatin1String("DEMO1");
        return n;
    };
    // The cache keeps the orders of earlier cases, so the wait below compares with a running total
    // rather than with 1.
    int expected = booked();
    const struct {
        const char* name;
        bool autoTstp;
        bool right;
        bool marked;
    } cases[] = {
        {"on, with the station's right", true, true, true},
        {"on, without the right", true, false, false},
        {"off", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.m_AutoTstp = c.autoTstp;
        // Sets or clears this one bit and leaves the other features in the word as they are.
        rights.m_stationCfg.m_features[0] =
            c.right ? rights.m_stationCfg.m_features[0] | 0x10000 : rights.m_stationCfg.m_features[0] & ~0x10000u;
        capture.sent.clear();
        refusals.clear();
        ASSERT_NO_FATAL_FAILURE(Select("IBM-DEMO1"));
        QStringList boxes;
        ModalScript script;
        // No box is expected. Should one come, it is cancelled instead of holding up the run, and
        // its text is printed if the order count is wrong.
        script.ThenAnswer(boxes, IDCANCEL);
        EXPECT_TRUE(frameOr->HotKeyOrders().Run(OrderKey(12001, VK_F5, 1, 100)));
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join('|').toStdString();
        ASSERT_EQ(capture.sent.size(), 1u) << boxes.join('|').toStdString();
        // The mark needs the setting and the right together; either one alone leaves the flag and
        // both amounts at 0.
        EXPECT_EQ(capture.sent[0].orderFlags & 0x40000, c.marked ? 0x40000 : 0);
        EXPECT_DOUBLE_EQ(capture.sent[0].trailAmt, c.marked ? 0.5 : 0);
        EXPECT_DOUBLE_EQ(capture.sent[0].trailInc, c.marked ? 0.1 : 0);
        ++expected;
        EXPECT_TRUE(WaitFor([&] { return booked() == expected; }, 10000))
            << booked() << " " << broker.sim.StdErr().constData();
    }
}

// Link Windows "Start" from the window puts the window itself into the new group and shows the link
// cursor over it; a second "Start" stops the running mode first.
TEST_F(OptionsRiskCommands, LinkWindowsStartedHereTakesTheWindowIntoTheGroupWithTheLinkCursor)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    // The mode belongs to the manager, not to this window, so the guard ends it even when a fatal
    // assertion in the loop leaves the test early.
    const ScopeExit stop([manager] { manager->StopLinkWindows(); });
    frameOr->SetLinkGroup(0);
    // The second pass sends the command while the mode is still on, with no stop in between.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run ? "a second Start" : "the first Start");
        frameOr->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
        ASSERT_TRUE(manager->IsLinkWindowsOn());
        EXPECT_GE(manager->LinkWindowsGroup(), 1);
        EXPECT_EQ(frameOr->GetLinkGroup(), manager->LinkWindowsGroup());
        EXPECT_EQ(frameOr->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    }
    manager->StopLinkWindows();
    PumpEvents(10);
    EXPECT_NE(frameOr->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(OptionsRiskCommands, ADoubleClickOnAHeaderDividerFitsTheColumnToItsWidestText)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsRiskView* view = frameOr->View();
    const int column = 1; // the accounts
    view->SetColumnWidth(column, 4);
    // The notification is built by hand in the form a header control sends. SendMessage returns
    // after the handler has run, so the pointer to this local is valid for the whole call.
    NMHEADER nm;
    nm.hdr.hwndFrom = view->Header().GetSafeHwnd();
    nm.hdr.idFrom = UINT_PTR(view->Header().GetDlgCtrlID());
    nm.hdr.code = HDN_DIVIDERDBLCLICK;
    nm.iItem = column;
    frameOr->SendMessage(WM_NOTIFY, nm.hdr.idFrom, LPARAM(&nm));
    const QFontMetrics metrics = view->GetWidget()->fontMetrics();
    // The expected width is the widest text of the listed rows in the widget's font plus 12: a
    // widest text of 40 gives a column of 52.
    int widest = 0;
    for (int i = 0; i < view->ListedCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(view->CellText(i, column)));
    EXPECT_EQ(view->GetColumnWidth(column), widest + 12);
    // A column without texts (the hedge boxes) fits its cells, not its heading.
    view->SetColumnWidth(OrColumns::AutoHedge, 40);
    nm.iItem = OrColumns::AutoHedge;
    frameOr->SendMessage(WM_NOTIFY, nm.hdr.idFrom, LPARAM(&nm));
    // With no texts the widest is 0 and just the margin of 12 is left, down from the 40 set
    // before.
    EXPECT_EQ(view->GetColumnWidth(OrColumns::AutoHedge), 12);
}

} // namespace
