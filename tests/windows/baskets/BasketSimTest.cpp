// The basket window against orvix-sim: a basket made of the Stock Watch's symbols, one sent as a
// basket and its orders that fill, the sent basket's figures following them, a resting basket
// cancelled from its "Cxl" cell and an order cancelled from the orders' list; the window's section
// across a restart; the basket editor driven by keyboard; pictures in both languages.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "common/WindowFrames.h"
#include "tests/windows/TestWindows.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "app/frames/ModalDialog.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "core/cache/WindowHost.h"
#include "core/trading/BasketFile.h"
#include "windows/baskets/BasketTexts.h"
#include "platform/IniFile.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ListCtrl.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/BasketListMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "platform/Resources.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/baskets/BasketDialogs.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketSentViews.h"
#include "windows/baskets/BasketSettingsDlg.h"
#include "windows/baskets/BasketsFamily.h"
#include "windows/baskets/BasketTopView.h"

namespace {

using namespace BasketIds;

// The order history window's kind, recording the record numbers it is opened with.
class HistoryProbe : public CBaseFrame {
public:
    HistoryProbe() { m_nWindowType = 109; }
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override
    {
        if (!afterFirstUpdate) opened.push_back(args.values);
    }
    static inline std::vector<QList<int>> opened;
};

class BasketSim : public ClosingTestWindows<SimAppTest> {
protected:
    std::unique_ptr<ScopedCalendar> calendar; // goes after the application's shutdown
    // On the machine's date, or on the day given (the market's and the workstation's).
    void Start(const QDate& day = QDate())
    {
        QStringList simOptions{"--quote-rate", "0"};
        if (day.isValid()) {
            calendar = std::make_unique<ScopedCalendar>(day);
            simOptions << calendar->SimOptions();
        }
        RegisterBasketsFamily(app);
        app.RegisterWindowKind(109, [] { return new HistoryProbe; });
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", simOptions));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
        CSettingsStore* s = Global().GetSettingsStore();
        s->m_OrderConfirm = false;
        s->m_CxlConfirm = false;
        s->m_MultiCxlConfirm = false;
        s->m_BasketRound = QStringLiteral("1");
        // A fresh working folder: no baskets folder until the window saves its first basket.
        QDir(QStringLiteral("Baskets")).removeRecursively();
    }
    static CBasketFrame* Find() { return FirstOpenFrame<CBasketFrame>(); }
    static CBasketFrame* Open()
    {
        Global().OpenBasketWindow();
        return Find();
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CBasketFrame* StartAndOpenBaskets() { return StartAndOpen([&] { Start(); }, [] { return Open(); }); }
    // A basket of the window, saved to its file, shown in the top pane.
    static CTemplate* AddBasket(CBasketFrame& w, const QString& name, const std::vector<std::pair<QString, int>>& rows)
    {
        auto basket = std::make_unique<CTemplate>();
        basket->Name = name;
        for (const auto& [sym, qty] : rows) {
            auto item = std::make_unique<CTemplateItem>();
            item->Symbol = sym;
            item->Quantity = QString::number(qty);
            basket->Items.push_back(std::move(item));
        }
        CTemplate* kept = basket.get();
        if (!w.Store().Add(std::move(basket))) return nullptr;
        w.SaveBasket(*kept);
        QStringList symbols;
        for (const auto& [sym, qty] : rows)
            symbols << sym;
        w.SubscribeQuotes(QString(), symbols, true);
        w.TopView()->AddSymbolRefs(kept);
        w.TopView()->RecalcAll();
        w.TopView()->Refresh();
        return kept;
    }
    static void SetPane(CBasketFrame& w, const QString& price)
    {
        CBasketTopView& top = *w.TopView();
        top.SetPaneText(IdcBasketAcct, QStringLiteral("DEMO1"));
        top.SetPaneText(IdcBasketDest, QStringLiteral("NSDQ"));
        top.SetPaneText(IdcBasketSide, QStringLiteral("BUY"));
        top.SetPaneText(IdcBasketTif, QStringLiteral("DAY"));
        top.SetPaneText(IdcBasketPrice, price);
    }
    // Waits until each symbol's quote in the cache has an ask.
    static bool AsksCame(const QStringList& symbols)
    {
        return WaitFor(
            [&] {
                for (const QString& symbol : symbols) {
                    const CQuoteInfo* q = Global().GetCache().FindQuoteInfoByKey(symbol);
                    if (!q || q->m_AskPrice <= 0) return false;
                }
                return true;
            },
            10000);
    }
    static CBasketMidData* SentBasket(CBasketFrame& w, const QString& name)
    {
        for (const auto& d : w.m_midList)
            if (d->basket.m_BasketName == name) return d.get();
        return nullptr;
    }
    // The sent basket of the name once it has its orders (how many, with how many left open when that is
    // given); null (the test failed) when it does not within 15 seconds.
    const CBasketMidData* WaitForSentOrders(CBasketFrame& w, const QString& name, size_t orders, qint32 leaves = -1)
    {
        const CBasketMidData* sent = nullptr;
        const bool came = WaitFor(
            [&] {
                sent = SentBasket(w, name);
                return sent && OrdersOf(w, sent->basket.m_RecordId).size() == orders &&
                       (leaves < 0 || sent->basket.m_LvsQty == leaves);
            },
            15000);
        if (!came)
            return ADD_FAILURE() << name.toStdString() << " not sent: " << broker.sim.StdErr().constData(), nullptr;
        return sent;
    }
    static std::vector<const COrderUpdateItem*> OrdersOf(CBasketFrame& w, qint32 basket)
    {
        std::vector<const COrderUpdateItem*> orders;
        for (const auto& d : w.m_botList)
            if (const COrderUpdateItem* o = d->Order(); o && o->m_BasketRecordId == basket) orders.push_back(o);
        return orders;
    }
};

// "Buy Basket" on three symbols: the editor proposes them as BUY rows of Basket1; OK adds the basket
// to the window unsaved; a second list goes to the open window, and Cancel there leaves nothing.
TEST_F(BasketSim, SymbolsFromTheStockWatchBecomeABasketOfTheOpenWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    QStringList rows, title, quoteRequests;
    QString name;
    const ScopedWindowRequests requests([&](const CBaseMsg& m, const CRegBase*) {
        if (auto* q = dynamic_cast<const CQuoteRqstMsg*>(&m))
            quoteRequests << QStringLiteral("%1 L%2 R%3 S%4 F%5")
                                 .arg(q->m_Sym.join(u','))
                                 .arg(q->m_Level)
                                 .arg(int(q->m_Registering))
                                 .arg(q->m_SnapQuote ? 1 : 0)
                                 .arg(q->m_FundamentalData);
    });
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* dlg = dynamic_cast<CBasketTemplatesDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            name = dlg->GetDlgItemText(IdcBeName);
            for (int row = 0; row < dlg->RowCount(); ++row)
                rows << dlg->List().GetItemText(row, 0) + u' ' + dlg->List().GetItemText(row, 1);
            title << dlg->GetWindowText();
            // Enter on the dialog is its OK.
            KeyTo(dlg->GetDlgItem(IdcBeName)->GetWidget(), Qt::Key_Return);
        });
        Global().OpenBasketForSymbols(QStringLiteral("BUY"), {"IBM", "MSFT", "GE"});
        EXPECT_TRUE(WaitFor([&] { return script.Done(); }, 5000));
    }
    CBasketFrame* w = Find();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(name, "Basket1");
    EXPECT_EQ(rows, (QStringList{"IBM BUY", "MSFT BUY", "GE BUY"}));
    EXPECT_EQ(title, QStringList{"New Basket"});
    CTemplate* b = w->Store().Find(QStringLiteral("Basket1"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsTemporary);
    EXPECT_FALSE(QFile::exists(QStringLiteral("Baskets/Basket1.txt"))) << "a proposed basket stays unsaved";
    EXPECT_EQ(w->TopView()->SymbolRefs(QStringLiteral("IBM")), 1);
    EXPECT_EQ(w->TopView()->Grid().GetRowCount(), 2);
    // The basket's quotes, with the symbols' fundamental data.
    EXPECT_TRUE(quoteRequests.contains(QStringLiteral("IBM@*,MSFT@*,GE@* L1 R1 S1 F1")))
        << quoteRequests.join(u'|').toStdString();

    // The open window takes the next list; its editor proposes Basket2, and Cancel drops it.
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* dlg = dynamic_cast<CBasketTemplatesDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            name = dlg->GetDlgItemText(IdcBeName);
            KeyTo(dlg->GetDlgItem(IdcBeName)->GetWidget(), Qt::Key_Escape);
        });
        Global().OpenBasketForSymbols(QStringLiteral("SELL"), {"AAPL"});
        EXPECT_TRUE(WaitFor([&] { return script.Done(); }, 5000));
    }
    EXPECT_EQ(name, "Basket2");
    EXPECT_EQ(Find(), w) << "no second window";
    EXPECT_EQ(w->Store().Templates().size(), 1u);
}

// Two baskets sent through the order checks: the market one fills (Filled Qty and %Filled follow),
// the one priced far below the market rests and is cancelled from its "Cxl" cell; a single resting
// order goes from the orders' list.
TEST_F(BasketSim, SendsABasketFollowsItsFillsAndCancels)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    // Held quotes: the market orders fill at the asks, so the basket's dollars are known by hand:
    // 100 x 120.02 + 200 x 300.04 = 12,002.00 + 60,008.00 = 72,010.00 bought, nothing sold (grouped
    // with the trader's separator, here a comma).
    Global().m_numberSettings.thousandsSep = QStringLiteral(",");
    ASSERT_TRUE(broker.sim.Command("quote IBM 120.00 120.02 120.01")) << broker.sim.StdErr().constData();
    ASSERT_TRUE(broker.sim.Command("quote MSFT 300.00 300.04 300.02"));
    CTemplate* tech = AddBasket(*w, QStringLiteral("Tech"), {{"IBM", 100}, {"MSFT", 200}});
    ASSERT_NE(tech, nullptr);
    EXPECT_TRUE(QFile::exists(QStringLiteral("Baskets/Tech.txt")));
    ASSERT_TRUE(AsksCame({"IBM", "MSFT"}));
    w->TopView()->SelectBasket(tech);
    w->TopView()->RecalcAll();
    EXPECT_EQ(tech->TotalQty, 300);
    EXPECT_GT(tech->ValueLast, 0);
    SetPane(*w, QStringLiteral("MKT"));
    w->TopView()->SendBasket(tech);
    EXPECT_TRUE(w->TopView()->m_lastFailures.isEmpty()) << w->TopView()->m_lastFailures.toStdString();
    ASSERT_TRUE(WaitFor(
        [&] {
            const CBasketMidData* d = SentBasket(*w, QStringLiteral("Tech"));
            return d && d->basket.m_CumExecQty == 300;
        },
        15000))
        << broker.sim.StdErr().constData();
    const CBasketMidData* sent = SentBasket(*w, QStringLiteral("Tech"));
    EXPECT_EQ(sent->basket.m_Issues, 2);
    EXPECT_EQ(sent->basket.m_Qty, 300);
    ASSERT_TRUE(WaitFor([&] { return OrdersOf(*w, sent->basket.m_RecordId).size() == 2; }, 10000));
    for (const COrderUpdateItem* o : OrdersOf(*w, sent->basket.m_RecordId)) {
        EXPECT_EQ(o->m_Acct, "DEMO1");
        EXPECT_EQ(o->m_Side, 'B');
        EXPECT_EQ(o->m_LvsQty, 0);
    }
    // The panes follow on their ticks.
    CBasketMidView& mid = *w->MidView();
    ASSERT_TRUE(WaitFor(
        [&] {
            const int row = mid.RowOfRecord(sent->basket.m_RecordId);
            return row > 0 && mid.Grid().GetItemText(row, mid.GridColumnOf(CBasketMidView::ColPctFilled)) == "100.00";
        },
        5000));
    const int techRow = mid.RowOfRecord(sent->basket.m_RecordId);
    EXPECT_EQ(mid.Grid().GetItemText(techRow, mid.GridColumnOf(CBasketMidView::ColFilledQty)), "300");
    EXPECT_EQ(mid.Grid().GetItemText(techRow, mid.GridColumnOf(CBasketMidView::ColBot)), "72,010.00");
    EXPECT_EQ(mid.Grid().GetItemText(techRow, mid.GridColumnOf(CBasketMidView::ColSld)), "0.00");
    EXPECT_EQ(mid.Grid().GetItemText(techRow, mid.GridColumnOf(CBasketMidView::ColSide)), "BUY");
    EXPECT_TRUE(mid.Grid().GetItemText(techRow, mid.GridColumnOf(CBasketMidView::ColCxl)).isEmpty());
    CBasketBotView& bot = *w->BotView();
    ASSERT_TRUE(WaitFor([&] { return bot.DataRowCount() >= 2; }, 5000));
    // A market order has no limit price: its price words stand there.
    for (const COrderUpdateItem* o : OrdersOf(*w, sent->basket.m_RecordId)) {
        ASSERT_TRUE(WaitFor([&] { return bot.RowOfRecord(o->m_RecordId) > 0; }, 5000));
        EXPECT_EQ(bot.Grid().GetItemText(bot.RowOfRecord(o->m_RecordId), bot.GridColumnOf(CBasketBotView::ColLmtPrice)),
                  "MKT");
    }

    // Enter on a row opens the order history window: of the basket from the middle pane, of one
    // order from the bottom pane.
    const qint32 firstOrder = OrdersOf(*w, sent->basket.m_RecordId).front()->m_RecordId;
    ASSERT_TRUE(WaitFor([&] { return bot.RowOfRecord(firstOrder) > 0; }, 5000));
    const struct {
        CBasketListPane* pane;
        int row;
        QList<int> values;
    } histories[] = {{&mid, techRow, {0, sent->basket.m_RecordId, 0}},
                     {&bot, bot.RowOfRecord(firstOrder), {firstOrder, 0, 'E'}}};
    for (const auto& h : histories) {
        const size_t before = HistoryProbe::opened.size();
        h.pane->Grid().SetFocusCell(h.row, 1);
        h.pane->Grid().GetWidget()->setFocus();
        KeyTo(h.pane->Grid().GetWidget(), Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return HistoryProbe::opened.size() == before + 1; }, 5000));
        EXPECT_EQ(HistoryProbe::opened.back(), h.values);
    }

    // A basket far below the market rests; its "Cxl" cell cancels it at the sim.
    CTemplate* low = AddBasket(*w, QStringLiteral("Low"), {{"IBM", 10}, {"GE", 20}, {"MSFT", 30}});
    ASSERT_NE(low, nullptr);
    ASSERT_TRUE(AsksCame({"GE"}));
    w->TopView()->SelectBasket(low);
    w->TopView()->RecalcAll();
    SetPane(*w, QStringLiteral("1"));
    w->TopView()->SendBasket(low);
    const CBasketMidData* lowSent = WaitForSentOrders(*w, QStringLiteral("Low"), 3, 60);
    ASSERT_NE(lowSent, nullptr);
    const qint32 lowId = lowSent->basket.m_RecordId;
    // One order goes from the orders' list first.
    ASSERT_TRUE(WaitFor([&] { return bot.RowOfRecord(OrdersOf(*w, lowId).front()->m_RecordId) > 0; }, 5000));
    const COrderUpdateItem* single = OrdersOf(*w, lowId).front();
    EXPECT_TRUE(bot.CancelOrder(single->m_RecordId));
    ASSERT_TRUE(WaitFor([&] { return single->m_LvsQty == 0; }, 10000)) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return SentBasket(*w, QStringLiteral("Low"))->basket.m_OpenIssues == 2; }, 10000));
    // Then the rest with the basket's "Cxl" cell, as the keyboard's Delete on its row.
    ASSERT_TRUE(WaitFor([&] { return mid.RowOfRecord(lowId) > 0; }, 5000));
    const int lowRow = mid.RowOfRecord(lowId);
    EXPECT_EQ(mid.Grid().GetItemText(lowRow, mid.GridColumnOf(CBasketMidView::ColCxl)), "x");
    mid.Grid().SetFocusCell(lowRow, 1);
    mid.Grid().GetWidget()->setFocus();
    KeyTo(mid.Grid().GetWidget(), Qt::Key_Delete);
    ASSERT_TRUE(WaitFor([&] { return SentBasket(*w, QStringLiteral("Low"))->basket.m_LvsQty == 0; }, 10000))
        << broker.sim.StdErr().constData();
    for (const COrderUpdateItem* o : OrdersOf(*w, lowId))
        EXPECT_EQ(o->m_LvsQty, 0);
    // "Selected Basket" in the orders' list: the orders of the basket chosen above.
    mid.m_selectedRecordId = lowId;
    bot.SetShowMode(3);
    EXPECT_EQ(bot.DataRowCount(), 3);
}

// An option row sends its contract from the quote, uncovered by default, opening without a position
// and closing a sale against the long position the first send made.
// The side column of the sent baskets as the whole pane is filled (the sides worked out in one pass
// over the orders) reads as the side of one basket worked out alone: one side, both sides, no orders.
TEST_F(BasketSim, TheSentBasketsSideColumnOverTheirOrders)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    const struct {
        qint32 basket;
        std::vector<char> sides;
        QString text;
    } cases[] = {
        {90001, {'B', 'B'}, GetSideText(u'B')},
        {90002, {'B', 'S', 'B'}, LoadResString(BasketIds::IdsBasketMulti)},
        {90003, {}, LoadResString(BasketIds::IdsBasketMulti)},
        {90004, {'S'}, GetSideText(u'S')},
    };
    CBasketOrderListRplyMsg reply;
    qint32 next = 900001;
    for (const auto& c : cases) {
        CBasketUpdateMsg basket;
        basket.m_RecordId = c.basket;
        basket.m_BasketName = QStringLiteral("B%1").arg(c.basket);
        basket.m_Issues = int(c.sides.size());
        w->OnServerMessage(basket, nullptr);
        for (char side : c.sides) {
            auto& order = reply.m_OrderUpdateList.emplace_back(std::make_unique<COrderUpdateItem>());
            order->m_RecordId = next++;
            order->m_BasketRecordId = c.basket;
            order->m_Sym = QStringLiteral("IBM");
            order->m_Side = side;
            order->m_Qty = order->m_LvsQty = 100;
        }
    }
    w->OnRequestReply(reply);
    CBasketMidView& mid = *w->MidView();
    mid.SetShowMode(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basket);
        const int row = mid.RowOfRecord(c.basket);
        ASSERT_GT(row, 0);
        EXPECT_EQ(mid.Grid().GetItemText(row, mid.GridColumnOf(CBasketMidView::ColSide)), c.text);
        EXPECT_EQ(mid.SideTextOf(c.basket), c.text);
    }
}

// A rebuild that no longer shows the selected basket or order leaves no row selected; one that still
// shows it selects its row wherever it now stands.
TEST_F(BasketSim, TheSelectionGoesWithTheSelectedRecordOnARebuild)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    // Open ones first: the newest, a closed one, stands on the first row.
    CBasketOrderListRplyMsg reply;
    const struct {
        qint32 record;
        qint32 leaves;
    } records[] = {{92002, 100}, {92001, 0}};
    for (const auto& r : records) {
        CBasketUpdateMsg basket;
        basket.m_RecordId = r.record;
        basket.m_BasketName = QStringLiteral("S%1").arg(r.record);
        basket.m_Issues = 1;
        basket.m_Qty = 100;
        basket.m_LvsQty = r.leaves;
        w->OnServerMessage(basket, nullptr);
        auto& order = reply.m_OrderUpdateList.emplace_back(std::make_unique<COrderUpdateItem>());
        order->m_RecordId = r.record + 10000;
        order->m_BasketRecordId = r.record;
        order->m_Sym = QStringLiteral("IBM");
        order->m_Side = 'B';
        order->m_Qty = 100;
        order->m_LvsQty = r.leaves;
    }
    w->OnRequestReply(reply);
    CBasketListPane* panes[] = {w->MidView(), w->BotView()};
    for (CBasketListPane* pane : panes) {
        const qint32 offset = pane == panes[0] ? 0 : 10000;
        SCOPED_TRACE(offset);
        CGridCtrl& grid = pane->Grid();
        pane->SetShowMode(1);
        pane->m_selectedRecordId = 92001 + offset;
        pane->Refresh();
        ASSERT_EQ(pane->RowOfRecord(92001 + offset), 1);
        EXPECT_TRUE(grid.IsCellSelected(1, 1));
        // The open ones only: the closed record is gone, and its row now shows the open one.
        pane->SetShowMode(2);
        ASSERT_EQ(pane->DataRowCount(), 1);
        EXPECT_EQ(pane->RowOfRecord(92002 + offset), 1);
        EXPECT_FALSE(grid.IsCellSelected(1, 1));
        // Selecting the open one and showing all: its row is selected where it now stands.
        pane->m_selectedRecordId = 92002 + offset;
        pane->SetShowMode(1);
        ASSERT_EQ(pane->RowOfRecord(92002 + offset), 2);
        EXPECT_TRUE(grid.IsCellSelected(2, 1));
        EXPECT_FALSE(grid.IsCellSelected(1, 1));
        pane->m_selectedRecordId = 0;
    }
}

// The orders' "Status" cell takes the status colours of a list's cells.
TEST_F(BasketSim, TheBasketOrdersStatusTakesTheListColours)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    const struct {
        qint32 record;
        qint32 status;
        COLORREF colour;
    } cases[] = {{94001, 5, 0x40FF40}, {94002, 6, 0xE6E6E6}, {94003, 4, 0x4848FF}};
    CBasketOrderListRplyMsg reply;
    for (const auto& c : cases) {
        auto& order = reply.m_OrderUpdateList.emplace_back(std::make_unique<COrderUpdateItem>());
        order->m_RecordId = c.record;
        order->m_BasketRecordId = 94000;
        order->m_Sym = QStringLiteral("IBM");
        order->m_Side = 'B';
        order->m_Qty = 100;
        order->m_Status = c.status;
    }
    w->OnRequestReply(reply);
    CBasketBotView& bot = *w->BotView();
    bot.SetShowMode(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const int row = bot.RowOfRecord(c.record);
        ASSERT_GT(row, 0);
        EXPECT_EQ(bot.Grid().GetItemFgColour(row, bot.GridColumnOf(CBasketBotView::ColStatus)), c.colour);
    }
}

// A sent basket's "Idx" shows its index symbol's last only when the station is entitled to the
// symbol's trades.
TEST_F(BasketSim, TheSentBasketsIndexNeedsTheTradeEntitlement)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    const struct {
        const char* index;
        bool entitled;
        const char* shown;
    } cases[] = {{"ZZIDXA", true, "412.50"}, {"ZZIDXB", false, "0.00"}};
    qint32 record = 95001;
    for (const auto& c : cases) {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = QString::fromLatin1(c.index);
        quote->m_LastPrice = 412.5;
        quote->m_entitled = c.entitled;
        quote->m_entitled2 = c.entitled;
        Global().GetCache().AddQuoteInfo(QString::fromLatin1(c.index), std::move(quote));
        CBasketUpdateMsg basket;
        basket.m_RecordId = record++;
        basket.m_BasketName = QString::fromLatin1(c.index);
        basket.m_Index = QString::fromLatin1(c.index);
        w->OnServerMessage(basket, nullptr);
    }
    CBasketMidView& mid = *w->MidView();
    mid.SetShowMode(1);
    record = 95001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const int row = mid.RowOfRecord(record++);
        ASSERT_GT(row, 0);
        EXPECT_EQ(mid.Grid().GetItemText(row, mid.GridColumnOf(CBasketMidView::ColIdx)), QString::fromLatin1(c.shown));
    }
}

// A click on the sent baskets' "Date" heading sorts them by their day, whatever order the language
// writes a date in; baskets of one day stand in the order of their records. The baskets' list sorts
// by its headings alike.
TEST_F(BasketSim, TheSentBasketsSortByTheirDay)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    const struct {
        qint32 record;
        const char* time;
    } baskets[] = {{93003, "20270102080000"}, {93002, "20261231093000"}, {93001, "20270102093000"}};
    for (const auto& b : baskets) {
        CBasketUpdateMsg basket;
        basket.m_RecordId = b.record;
        basket.m_BasketName = QStringLiteral("D%1").arg(b.record);
        basket.m_Time = QString::fromLatin1(b.time);
        w->OnServerMessage(basket, nullptr);
    }
    CBasketMidView& mid = *w->MidView();
    mid.SetShowMode(1);
    ASSERT_EQ(mid.DataRowCount(), 3);
    CGridCtrl& grid = mid.Grid();
    const int dateCol = mid.GridColumnOf(CBasketMidView::ColDate);
    ASSERT_GE(dateCol, 0);
    grid.EnsureVisible(0, dateCol);
    LeftClickAt(grid.GetViewport(), QPointF(grid.GetCellRect(0, dateCol).center()));
    EXPECT_EQ(mid.RecordOfRow(1), 93002);
    EXPECT_EQ(mid.RecordOfRow(2), 93001);
    EXPECT_EQ(mid.RecordOfRow(3), 93003);

    // The baskets' list sorts by a heading too: a second click turns the order round.
    for (const char* name : {"Mid", "Alpha", "Zeta"})
        ASSERT_NE(AddBasket(*w, QString::fromLatin1(name), {{"IBM", 100}}), nullptr);
    CGridCtrl& top = w->TopView()->Grid();
    const QPointF nameHeading(top.GetCellRect(0, 0).center());
    const auto names = [&] {
        QStringList shown;
        for (int row = 1; row < top.GetRowCount(); ++row)
            shown << top.GetItemText(row, 0);
        return shown.join(u' ');
    };
    LeftClickAt(top.GetViewport(), nameHeading);
    EXPECT_EQ(names(), QStringLiteral("Alpha Mid Zeta"));
    LeftClickAt(top.GetViewport(), nameHeading);
    EXPECT_EQ(names(), QStringLiteral("Zeta Mid Alpha"));
}

// The sent orders' TIF shows a day order in the language, the other codes as they are; the pane's
// TIF shows the day word and sends day orders.
TEST_F(BasketSim, TheSentOrdersTifShowsTheDayWordOfTheLanguage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (const TestLanguageDay& l : kTestLanguageDays) {
        SCOPED_TRACE(l.chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(l.chinese));
        CBasketFrame* w = Open();
        ASSERT_NE(w, nullptr);
        const qint32 basketId = l.chinese ? 91002 : 91001;
        CBasketUpdateMsg basket;
        basket.m_RecordId = basketId;
        basket.m_BasketName = QStringLiteral("T%1").arg(basketId);
        basket.m_Issues = 2;
        w->OnServerMessage(basket, nullptr);
        CBasketOrderListRplyMsg reply;
        const struct {
            char tif;
            QString text;
        } orders[] = {{'D', QString::fromUtf16(l.day)}, {'G', QStringLiteral("GTC")}};
        qint32 next = basketId * 10;
        for (const auto& o : orders) {
            auto& order = reply.m_OrderUpdateList.emplace_back(std::make_unique<COrderUpdateItem>());
            order->m_RecordId = next++;
            order->m_BasketRecordId = basketId;
            order->m_Sym = QStringLiteral("IBM");
            order->m_Side = 'B';
            order->m_Tif = o.tif;
            order->m_Qty = order->m_LvsQty = 100;
        }
        w->OnRequestReply(reply);
        CBasketBotView& bot = *w->BotView();
        bot.SetShowMode(1);
        bot.Refresh();
        next = basketId * 10;
        for (const auto& o : orders) {
            const int row = bot.RowOfRecord(next++);
            ASSERT_GT(row, 0) << o.tif;
            EXPECT_EQ(bot.Grid().GetItemText(row, bot.GridColumnOf(CBasketBotView::ColTif)), o.text) << o.tif;
        }
        // The pane's TIF shows the day word too; a basket sent with it goes as day orders.
        const QString name = l.chinese ? QStringLiteral("DayChi") : QStringLiteral("DayEng");
        CTemplate* t = AddBasket(*w, name, {{"IBM", 1}});
        ASSERT_NE(t, nullptr);
        SetPane(*w, QStringLiteral("MKT"));
        EXPECT_EQ(w->TopView()->GetDlgItem(IdcBasketTif)->GetWindowText(), QString::fromUtf16(l.day));
        w->TopView()->SelectBasket(t);
        w->TopView()->SendBasket(t);
        const CBasketMidData* sent = WaitForSentOrders(*w, name, 1);
        ASSERT_NE(sent, nullptr);
        for (const COrderUpdateItem* o : OrdersOf(*w, sent->basket.m_RecordId))
            EXPECT_EQ(o->m_Tif, 'D');
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The pane's price words and order types, picked as the language shows them, send the orders they
// name (the sim's orders read back).
TEST_F(BasketSim, ThePanesPriceWordsAndTypesSendTheirOrdersInEitherLanguage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_stationCfg.m_features[2] |= 0x40000u; // closing orders
    const ScopeExit english([] { LoadTestLanguage(false); });
    int n = 0;
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CBasketFrame* w = Open();
        ASSERT_NE(w, nullptr);
        const struct {
            const char* price;
            const char* type; // null: none
            int priceType;
            double stop;
        } cases[] = {{"MKT", nullptr, PriceTypes::Mkt, 0},
                     {"MKT CLO", nullptr, PriceTypes::MktClo, 0},
                     {"100", "STP", PriceTypes::LmtStp, 100},
                     {"1.25", "CLO", PriceTypes::LmtClo, 0}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.price) + " " + (c.type ? c.type : ""));
            const QString name = QStringLiteral("Words%1").arg(++n);
            CTemplate* t = AddBasket(*w, name, {{"IBM", 1}});
            ASSERT_NE(t, nullptr);
            t->Items[0]->PriceType = BasketFile::DefaultCode.toString(); // the row takes the pane's type
            SetPane(*w, QLatin1String(c.price));
            w->TopView()->SetPaneText(IdcBasketPriceType,
                                      c.type ? QLatin1String(c.type) : BasketFile::NoneCode.toString());
            if (c.type) {
                EXPECT_EQ(w->TopView()->GetDlgItem(IdcBasketPriceType)->GetWindowText(),
                          chinese ? BasketText::Shown(QLatin1String(c.type)) : QLatin1String(c.type));
            }
            w->TopView()->SelectBasket(t);
            // The price checks need the symbol's quote: the order goes once it is in.
            ASSERT_TRUE(WaitFor(
                [] {
                    const CQuoteInfo* q = Global().GetCache().FindQuoteInfo(u"IBM", 0);
                    return q && q->m_AskPrice > 0 && q->m_BidPrice > 0;
                },
                10000));
            QStringList asked; // a question or refusal would end here instead of waiting
            ModalScript script;
            script.ThenAnswer(asked, IDCANCEL);
            w->TopView()->SendBasket(t);
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            const CBasketMidData* sent = WaitForSentOrders(*w, name, 1);
            ASSERT_NE(sent, nullptr);
            for (const COrderUpdateItem* o : OrdersOf(*w, sent->basket.m_RecordId)) {
                EXPECT_EQ(o->m_PriceType, c.priceType);
                EXPECT_DOUBLE_EQ(o->m_StpPrice, c.stop);
            }
        }
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The defaults of new basket orders ([OES-Basket]) are kept as codes; a file an older session wrote
// with the words it showed, in either language, sends the same order from a window of either language.
TEST_F(BasketSim, TheSettingsDefaultsSendTheSameOrderWhateverLanguageStoredThem)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const ScopeExit english([] { LoadTestLanguage(false); });
    const struct {
        const char* form;
        const char* side;
        const char* tif;
        const char* type;
    } stored[] = {{"codes", "BUY", "DAY", "STP"},
                  {"Chinese words", "买入", "当日", "止损"},
                  {"codes, stop limit", "BUY", "DAY", "STP LMT"},
                  {"Chinese words, stop limit", "买入", "当日", "止损限价"}};
    int n = 0;
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        for (const auto& c : stored) {
            SCOPED_TRACE(std::string(chinese ? "Chinese window, " : "English window, ") + c.form);
            CSettingsStore* s = Global().GetSettingsStore();
            s->m_BasketAcct = QStringLiteral("DEMO1");
            s->m_BasketDest = QStringLiteral("NSDQ");
            s->m_BasketSide = QString::fromUtf8(c.side);
            s->m_BasketTif = QString::fromUtf8(c.tif);
            s->m_BasketPrice = QStringLiteral("100");
            s->m_BasketPriceType = QString::fromUtf8(c.type);
            s->m_BasketStopPrice = QStringLiteral("99");
            CBasketFrame* w = Open();
            ASSERT_NE(w, nullptr);
            const QString name = QStringLiteral("Defaults%1").arg(++n);
            CTemplate* t = AddBasket(*w, name, {{"IBM", 1}});
            ASSERT_NE(t, nullptr);
            t->Items[0]->PriceType = BasketFile::DefaultCode.toString();
            t->Items[0]->StopPrice = BasketFile::DefaultCode.toString();
            w->TopView()->SelectBasket(t);
            QStringList asked;
            ModalScript script;
            script.ThenAnswer(asked, IDCANCEL);
            w->TopView()->SendBasket(t);
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            const CBasketMidData* sent = WaitForSentOrders(*w, name, 1);
            ASSERT_NE(sent, nullptr);
            const bool stopLimit = QString::fromUtf8(c.form).endsWith(QLatin1String("stop limit"));
            for (const COrderUpdateItem* o : OrdersOf(*w, sent->basket.m_RecordId)) {
                EXPECT_EQ(o->m_Side, 'B');
                EXPECT_EQ(o->m_Tif, char(ParseTifText(QStringLiteral("DAY"))));
                EXPECT_EQ(o->m_PriceType, stopLimit ? PriceTypes::LmtStpLmt : PriceTypes::LmtStp);
                EXPECT_DOUBLE_EQ(o->m_StpPrice, 100);
                if (stopLimit) {
                    EXPECT_DOUBLE_EQ(o->m_LmtPrice, 99);
                }
            }
            w->CloseWithoutSaving();
            PumpEvents(20);
        }
    }
}

TEST_F(BasketSim, AnOptionRowSendsItsContractAndOpensOrCloses)
{
    // A Monday on which the contract's month, January 2027, is the first monthly listed.
    ASSERT_NO_FATAL_FAILURE(Start(QDate(2026, 12, 21)));
    if (IsSkipped()) return;
    CBasketFrame* w = Open();
    ASSERT_NE(w, nullptr);
    const QString contract = QStringLiteral("XYZ 270115C100");
    ASSERT_TRUE(broker.sim.Command("quote XYZ 100.99 101.01 101.00"));
    ASSERT_TRUE(broker.sim.Command("quote XYZ 270115C100 2.00 2.10 2.05"));
    // The contract's quote as an options window leaves it in the cache.
    {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = contract;
        quote->m_Instrument = 'O';
        quote->m_Underlying = QStringLiteral("XYZ");
        quote->m_Maturity = QStringLiteral("20270115");
        quote->m_StrikePrice = 100;
        quote->m_PutCall = 'C';
        quote->m_BidPrice = 2.00;
        quote->m_AskPrice = 2.10;
        quote->m_LastPrice = 2.05;
        Global().GetCache().AddQuoteInfo(contract, std::move(quote));
    }
    const CQuoteInfo* q = Global().GetCache().FindQuoteInfoByKey(contract);
    ASSERT_NE(q, nullptr);
    CTemplate* opt = AddBasket(*w, QStringLiteral("Opt"), {{contract, 2}});
    ASSERT_NE(opt, nullptr);
    const struct {
        const char* side;
        char openClose;
    } sends[] = {{"BUY", 'O'}, {"SELL", 'C'}};
    qint32 seen = 0;
    for (const auto& c : sends) {
        SCOPED_TRACE(c.side);
        w->TopView()->SelectBasket(opt);
        w->TopView()->RecalcAll();
        SetPane(*w, QStringLiteral("MKT"));
        w->TopView()->SetPaneText(IdcBasketSide, QLatin1String(c.side));
        w->TopView()->SendBasket(opt);
        EXPECT_TRUE(w->TopView()->m_lastFailures.isEmpty()) << w->TopView()->m_lastFailures.toStdString();
        // The order as the sim reports it back, filled.
        const auto sent = [&]() -> const COrderUpdateItem* {
            const COrderUpdateItem* last = nullptr;
            if (const auto* map = Global().GetCache().GetOrderMap('O'))
                for (const auto& [key, order] : *map)
                    if (order->m_Sym == contract && order->m_RecordId > seen) last = order;
            return last;
        };
        ASSERT_TRUE(WaitFor([&] { return sent() && sent()->m_LvsQty == 0; }, 15000)) << broker.sim.StdErr().constData();
        const COrderUpdateItem* o = sent();
        seen = o->m_RecordId;
        EXPECT_EQ(o->m_Instrument, 'O');
        EXPECT_EQ(o->m_Underlying, q->m_Underlying);
        EXPECT_EQ(o->m_PutCall, q->m_PutCall);
        EXPECT_EQ(o->m_StrikePrice, q->m_StrikePrice);
        EXPECT_EQ(o->m_CoverUncover, 'U');
        EXPECT_EQ(o->m_OpenClose, c.openClose);
        // The sale closes what the buy opened.
        if (c.openClose == 'O') {
            ASSERT_TRUE(
                WaitFor([&] { return Global().GetCache().GetPositionQty(u"DEMO1", contract, 'O', true) > 0; }, 10000));
        }
    }
}

// A basket none of whose rows can be sent (no time in force anywhere, or one the trader's rights do
// not allow: the checks would refuse each order) is refused with the reason of each row and never
// reaches the server: the next basket sent is the only one in the sent list.
TEST_F(BasketSim, ABasketWithNoSendableRowIsRefusedBeforeItIsRegistered)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    const struct {
        const char* tif;
        const char* why;
    } cases[] = {{"", "No time in force."},
                 {"OPG", "Trader not enabled for OPG orders."},
                 {"GTC", "Trader not enabled for GTC/GTX orders."}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tif);
        const QString refused = QStringLiteral("R%1").arg(n), sent = QStringLiteral("S%1").arg(n);
        ++n;
        CTemplate* t1 = AddBasket(*w, refused, {{"IBM", 1}, {"GE", 1}});
        CTemplate* t2 = AddBasket(*w, sent, {{"IBM", 1}});
        ASSERT_TRUE(t1 && t2);
        SetPane(*w, QStringLiteral("MKT"));
        w->TopView()->SetPaneText(IdcBasketTif, QLatin1String(c.tif));
        QStringList boxes;
        {
            ModalScript script;
            for (int i = 0; i < 2; ++i)
                script.ThenAnswer(boxes, IDOK);
            w->TopView()->SelectBasket(t1);
            w->TopView()->SendBasket(t1);
            EXPECT_EQ(boxes.join(u'|').toStdString(),
                      QStringLiteral("Basket '%1' was not sent: none of its orders can be sent.\n\n"
                                     "IBM\t1\t\t%2\nGE\t1\t\t%2\n")
                          .arg(refused, QLatin1String(c.why))
                          .toStdString());
            EXPECT_FALSE(w->TopView()->IsSending());
            w->TopView()->SetPaneText(IdcBasketTif, QStringLiteral("DAY"));
            w->TopView()->SelectBasket(t2);
            w->TopView()->SendBasket(t2);
        }
        ASSERT_TRUE(WaitFor([&] { return SentBasket(*w, sent) != nullptr; }, 15000)) << broker.sim.StdErr().constData();
        EXPECT_EQ(SentBasket(*w, refused), nullptr);
    }
}

// What a row sends: its own side and account, or the pane's for "<Default>"; a row of another
// account and a row of no quantity are reported (with the row's own destination), not sent, and the
// others go.
TEST_F(BasketSim, RowsTakeThePanesDefaultsAndTheRefusedOnesAreReported)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    CTemplate* mixed = AddBasket(*w, QStringLiteral("Mixed"), {{"IBM", 10}, {"MSFT", 20}, {"GE", 30}, {"XOM", 0}});
    ASSERT_NE(mixed, nullptr);
    struct Row {
        const char* side;
        const char* account;
        const char* display;
    };
    const Row rows[] = {{"<Default>", "<Default>", "Order Qty"}, {"BUY-", "", "5"}, {"BUY", "OTHER", ""}, {"", "", ""}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        mixed->Items[i]->Side = QString::fromLatin1(rows[i].side);
        mixed->Items[i]->Account = QString::fromLatin1(rows[i].account);
        mixed->Items[i]->DisplayQty = QString::fromLatin1(rows[i].display);
    }
    w->TopView()->SelectBasket(mixed);
    w->TopView()->RecalcAll();
    ASSERT_TRUE(WaitFor(
        [] {
            const CQuoteInfo* a = Global().GetCache().FindQuoteInfoByKey(u"IBM");
            const CQuoteInfo* b = Global().GetCache().FindQuoteInfoByKey(u"MSFT");
            return a && a->m_LastPrice > 0 && b && b->m_LastPrice > 0;
        },
        10000));
    SetPane(*w, QStringLiteral("(Last)"));
    QStringList boxes;
    {
        ModalScript script;
        for (int n = 0; n < 4; ++n)
            script.ThenAnswer(boxes, IDOK);
        w->TopView()->SendBasket(mixed);
    }
    EXPECT_TRUE(boxes.contains("2 order(s) were not able to be sent:\n\nGE\t30\t\tAccount not valid.\n"
                               "XOM\t0\t\tQuantity must be greater than zero.\n"))
        << boxes.join(u'|').toStdString();
    const CBasketMidData* sent = WaitForSentOrders(*w, QStringLiteral("Mixed"), 2);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->basket.m_Issues, 4) << "the basket message counts every row";
    EXPECT_EQ(sent->basket.m_Qty, 60);
    for (const COrderUpdateItem* o : OrdersOf(*w, sent->basket.m_RecordId)) {
        EXPECT_EQ(o->m_Acct, "DEMO1");
        EXPECT_EQ(GetSideName(char16_t(o->m_Side)), o->m_Sym == QLatin1String("IBM") ? "BUY" : "BUY-")
            << o->m_Sym.toStdString();
        EXPECT_GT(o->m_LmtPrice, 0);
    }
    EXPECT_EQ(mixed->Items[2]->Account, "OTHER") << "the row itself is not changed";
}

// A row's display quantity is the leading whole number of its text; empty or "Order Qty" shows
// the whole order.
TEST_F(BasketSim, TheDisplayQuantityIsTheLeadingNumberOfTheRowsText)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    CTemplate* shown =
        AddBasket(*w, QStringLiteral("Shown"), {{"IBM", 100}, {"MSFT", 200}, {"GE", 300}, {"XOM", 400}, {"CVX", 500}});
    ASSERT_NE(shown, nullptr);
    struct Case {
        const char* display;
        int expected;
    };
    const Case cases[] = {{"Order Qty", 100}, {"", 200}, {"200", 200}, {"150 ", 150}, {"300 shares", 300}};
    for (size_t i = 0; i < std::size(cases); ++i)
        shown->Items[i]->DisplayQty = QString::fromLatin1(cases[i].display);
    w->TopView()->RecalcAll();
    SetPane(*w, QStringLiteral("MKT"));
    int failures = 0;
    QString failureText;
    const auto orders =
        w->TopView()->BuildOrders(*shown, w->TopView()->ReadSendPane(), QStringLiteral("B1"), failures, failureText);
    EXPECT_EQ(failures, 0) << failureText.toStdString();
    ASSERT_EQ(orders.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(orders[i]->m_Display, cases[i].expected) << cases[i].display;
}

// The window's section: baskets loaded, the lists' show choices and a hidden column come back
// after a restart; the sent baskets are listed again by the server.
TEST_F(BasketSim, TheSectionBringsTheWindowBack)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    // The window lists itself for its 125 ms tick while it is created: it is still one window.
    EXPECT_EQ(Global().m_allFrames.count(w), 1);
    EXPECT_EQ(Global().m_fastRefreshFrames.count(w), 1);
    ASSERT_NE(AddBasket(*w, QStringLiteral("Tech"), {{"IBM", 100}}), nullptr);
    ASSERT_NE(AddBasket(*w, QStringLiteral("Energy"), {{"XOM", 100}, {"CVX", 50}}), nullptr);
    w->MidView()->SetShowMode(2);
    GridPane::Columns columns = w->BotView()->GetColumns();
    for (CJuxColumn& c : columns)
        if (c.m_nId == CBasketBotView::ColTrader) c.m_nWidth = 0;
    w->BotView()->SetupColumns(columns);
    // The sim lists a basket of yesterday: its orders are asked for once.
    ASSERT_TRUE(WaitFor([&] { return !w->m_midList.empty(); }, 10000));
    const int instance = Global().InstanceNumber(CBasketFrame::WindowType) + 1;
    const QString section = QStringLiteral("Basket-%1").arg(instance);
    w->SaveState(instance);
    const QString desktop = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ShutdownBaskets"), {}, desktop),
              "Baskets/Tech.txt,Baskets/Energy.txt,");
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("MidShow"), {}, desktop), "2");
    w->CloseWithoutSaving();
    PumpEvents(20);

    Global().RestoreWindowOfType(CBasketFrame::WindowType);
    CBasketFrame* back = Find();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Store().Templates().size(), 2u);
    EXPECT_EQ(back->Store().Templates()[0]->Name, "Tech");
    EXPECT_EQ(back->Store().Templates()[1]->Items.size(), 2u);
    EXPECT_EQ(back->MidView()->ShowMode(), 2);
    for (const CJuxColumn& c : back->BotView()->GetColumns())
        if (c.m_nId == CBasketBotView::ColTrader) {
            EXPECT_EQ(c.m_nWidth, 0);
        }
    EXPECT_EQ(back->TopView()->Grid().GetRowCount(), 3);
    ASSERT_TRUE(WaitFor([&] { return !back->m_midList.empty(); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return back->m_requestedOrderLists.size() == 1; }, 10000));
    // The program's exit saves it once: one section, one entry in the list of open windows.
    Ini::DeleteSection(QStringLiteral("Basket-1"), desktop);
    Ini::DeleteSection(QStringLiteral("Basket-2"), desktop);
    Global().m_pWindowManager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    EXPECT_EQ(Find(), nullptr);
    EXPECT_FALSE(Ini::ReadSection(QStringLiteral("Basket-1"), desktop).isEmpty());
    EXPECT_TRUE(Ini::ReadSection(QStringLiteral("Basket-2"), desktop).isEmpty());
}

// The basket editor by keyboard: Insert adds a row in the row editor (typed symbol, OK stays for the
// next), Escape closes it; the new basket is written to its file on OK.
TEST_F(BasketSim, TheBasketEditorIsDrivenByKeyboard)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    int rowsSeen = -1;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* dlg = dynamic_cast<CBasketTemplatesDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            dlg->SetDlgItemText(IdcBeName, QStringLiteral("Keys"));
            // The "<Default>" of a new row's cells is never cut.
            const QFontMetrics metrics(dlg->List().GetWidget()->font());
            for (int col = 0; col < 12; ++col)
                EXPECT_GT(dlg->List().GetColumnWidth(col), metrics.horizontalAdvance(QStringLiteral("<Default>")))
                    << col;
            dlg->List().SetFocus();
            // Insert runs the row editor; it returns when that closes.
            KeyTo(dlg->List().GetWidget(), Qt::Key_Insert);
            rowsSeen = dlg->RowCount();
            dlg->GetDlgItem(IDOK)->SetFocus();
            KeyTo(dlg->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Return);
        });
        script.Then([](const Modal& m) {
            ASSERT_NE(dynamic_cast<CBasketAddEditDlg*>(m.wnd), nullptr);
            CWnd* edit = m.wnd->GetDlgItem(IdcBiSym);
            for (const char* sym : {"IBM", "GE"}) {
                edit->SetWindowText(QString::fromLatin1(sym));
                edit->SetFocus();
                KeyTo(edit->GetWidget(), Qt::Key_Return);
            }
            KeyTo(edit->GetWidget(), Qt::Key_Escape);
        });
        w->NewBasket();
        EXPECT_TRUE(script.Done()) << script.Ran();
    }
    EXPECT_EQ(rowsSeen, 2);
    const CTemplate* keys = w->Store().Find(QStringLiteral("Keys"));
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->Items.size(), 2u);
    EXPECT_EQ(keys->Items[0]->Side, "<Default>");
    EXPECT_EQ(keys->Items[1]->DisplayQty, "Order Qty");
    EXPECT_TRUE(QFile::exists(QStringLiteral("Baskets/Keys.txt")));
}

// A basket made in the New Basket editor as a trader makes it: its name and two rows typed in (the
// symbols in lower case), written to its file under Baskets/ on OK; the window closed and opened again
// reads it back from the file, and sent it reaches orvix-sim as two orders of the typed quantities.
TEST_F(BasketSim, ABasketTypedIntoTheEditorIsSavedReopenedAndSent)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    const auto typeInto = [](const Modal& m, int id, const QString& text) {
        CWnd* field = m.wnd->GetDlgItem(id);
        ASSERT_NE(field, nullptr) << id;
        field->SetFocus();
        QWidget* edit = m.widget->focusWidget();
        ASSERT_NE(edit, nullptr) << id;
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        TypeTo(m.widget, text);
    };
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* dlg = dynamic_cast<CBasketTemplatesDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            typeInto(m, IdcBeName, QStringLiteral("Live"));
            dlg->List().SetFocus();
            KeyTo(dlg->List().GetWidget(), Qt::Key_Insert); // returns when the row editor closes
            dlg->GetDlgItem(IDOK)->SetFocus();
            KeyTo(dlg->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Return);
        });
        script.Then([&](const Modal& m) {
            ASSERT_NE(dynamic_cast<CBasketAddEditDlg*>(m.wnd), nullptr);
            for (const auto& [sym, qty] : {std::pair{"ibm", "100"}, std::pair{"ge", "50"}}) {
                typeInto(m, IdcBiSym, QString::fromLatin1(sym));
                typeInto(m, IdcBiQty, QString::fromLatin1(qty));
                KeyTo(m.widget->focusWidget(), Qt::Key_Return); // Add: the editor stays for the next row
            }
            KeyTo(m.widget->focusWidget(), Qt::Key_Escape);
        });
        w->NewBasket();
        EXPECT_TRUE(script.Done()) << script.Ran();
    }
    QFile file(QStringLiteral("Baskets/Live.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the basket's file under Baskets/";
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("=IBM~")) && text.contains(QStringLiteral("=GE~"))) << text.toStdString();
    file.close();

    // The window closed by the trader and opened again reads the basket from its file.
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(20);
    ASSERT_EQ(Find(), nullptr);
    w = Open();
    ASSERT_NE(w, nullptr);
    CTemplate* live = w->Store().Find(QStringLiteral("Live"));
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->Items.size(), 2u);
    EXPECT_EQ(live->Items[0]->Symbol, "IBM");
    EXPECT_EQ(live->Items[0]->Quantity, "100");
    EXPECT_EQ(live->Items[1]->Symbol, "GE");
    EXPECT_EQ(live->Items[1]->Quantity, "50");

    ASSERT_TRUE(AsksCame({"IBM", "GE"}));
    w->TopView()->SelectBasket(live);
    w->TopView()->RecalcAll();
    EXPECT_EQ(live->TotalQty, 150);
    SetPane(*w, QStringLiteral("MKT"));
    w->TopView()->SendBasket(live);
    EXPECT_TRUE(w->TopView()->m_lastFailures.isEmpty()) << w->TopView()->m_lastFailures.toStdString();
    const CBasketMidData* sent = WaitForSentOrders(*w, QStringLiteral("Live"), 2);
    ASSERT_NE(sent, nullptr);
    QStringList orders;
    for (const COrderUpdateItem* o : OrdersOf(*w, sent->basket.m_RecordId))
        orders << QStringLiteral("%1 %2 %3 %4").arg(o->m_Sym, o->m_Acct).arg(QChar(o->m_Side)).arg(o->m_Qty);
    orders.sort();
    EXPECT_EQ(orders, (QStringList{"GE DEMO1 B 50", "IBM DEMO1 B 100"}));
}

// The basket editor's heading clicks sort its rows (Qty by number, Sym by character codes, the same
// heading again reverses); the list and the buttons follow the dialog's size.
TEST_F(BasketSim, TheBasketEditorSortsByHeadingAndFollowsItsSize)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    CTemplate* b = AddBasket(*w, QStringLiteral("Sorts"), {{"ibm", 9}, {"MSFT", 10}, {"GE", 100}});
    ASSERT_NE(b, nullptr);
    QStringList orders;
    QList<QRect> places;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* dlg = dynamic_cast<CBasketTemplatesDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            const auto order = [&] {
                QStringList syms;
                for (int row = 0; row < dlg->RowCount(); ++row)
                    syms << dlg->List().GetItemText(row, 0);
                return syms.join(u' ');
            };
            QHeaderView* header = dlg->List().GetHeaderCtrl()->GetHeaderView();
            for (int column : {3, 0, 0}) {
                header->sectionClicked(column);
                orders << order();
            }
            QWidget* self = m.widget;
            const auto rect = [&](UINT id) { return dlg->GetDlgItem(int(id))->GetWidget()->geometry(); };
            const QRect list = rect(IdcBeList), add = rect(IdcBeAdd), cancel = rect(IDCANCEL), save = rect(IdcBeSave);
            self->resize(self->width() + 120, self->height() + 80);
            PumpEvents(20);
            places << rect(IdcBeList).adjusted(0, 0, -120, -80) << list << rect(IdcBeAdd).translated(-120, 0) << add
                   << rect(IDCANCEL).translated(-120, -80) << cancel << rect(IdcBeSave).translated(-120, 0) << save;
            m.End(IDCANCEL);
        });
        w->EditBasket(b);
        EXPECT_TRUE(script.Done()) << script.Ran();
    }
    EXPECT_EQ(orders, (QStringList{"ibm MSFT GE", "GE MSFT ibm", "ibm MSFT GE"}));
    ASSERT_EQ(places.size(), 8);
    for (int i = 0; i < 8; i += 2)
        EXPECT_EQ(places[i], places[i + 1]) << i;
}

// The basket lot is the leading number of the rounding setting; without one, whole shares.
TEST_F(BasketSim, TheBasketLotIsTheRoundingSettingsLeadingNumber)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    const std::pair<const char*, int> cases[] = {
        {"100", 100}, {"100 lots", 100}, {" 50", 50}, {"25.5", 25}, {"lots", 1}, {"0", 1}, {"-5", 1}, {"", 1}};
    for (const auto& [text, lot] : cases) {
        Global().GetSettingsStore()->m_BasketRound = QString::fromLatin1(text);
        EXPECT_EQ(w->RoundLot(), lot) << text;
    }
    Global().GetSettingsStore()->m_BasketRound = QStringLiteral("100 lots");
    CTemplate* b = AddBasket(*w, QStringLiteral("Lots"), {{"IBM", 149}, {"GE", 150}, {"XOM", 30}});
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Items.size(), 3u);
    EXPECT_EQ(b->Items[0]->OrderQty, 100);
    EXPECT_EQ(b->Items[1]->OrderQty, 200);
    EXPECT_EQ(b->Items[2]->OrderQty, 30);
}

// "Setup...": one "Add" takes every file chosen, each by its full path; OK hands the list back.
TEST_F(BasketSim, TheStartupListAddsEveryChosenFile)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    QDir().mkpath(QStringLiteral("Baskets"));
    for (const char* name : {"A", "B", "C"}) {
        QFile f(QStringLiteral("Baskets/%1.txt").arg(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CFileDialog::s_answer = [](const CFileDialog& dlg) {
        return dlg.m_flags & OFN_ALLOWMULTISELECT ? QStringLiteral("Baskets/A.txt\nBaskets/B.txt\nBaskets/C.txt")
                                                  : QStringLiteral("Baskets/A.txt");
    };
    const ScopeExit noAnswer([] { CFileDialog::s_answer = nullptr; });
    QStringList list{QStringLiteral("Baskets/Old.txt")};
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            m.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IdcBlAdd, BN_CLICKED), 0);
            m.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        CBasketListDlg dlg(w, list);
        DoModalDialog(dlg);
        EXPECT_TRUE(script.Done()) << script.Ran();
    }
    EXPECT_EQ(list, (QStringList{QStringLiteral("Baskets/Old.txt"), QFileInfo(QStringLiteral("Baskets/A.txt")).absoluteFilePath(),
                                 QFileInfo(QStringLiteral("Baskets/B.txt")).absoluteFilePath(),
                                 QFileInfo(QStringLiteral("Baskets/C.txt")).absoluteFilePath()}));
}

// The editor's row buttons: "Edit..." and "Delete" with one selected row, "Delete All" with a row.
TEST_F(BasketSim, TheBasketEditorsRowButtonsFollowItsRows)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    CTemplate* b = AddBasket(*w, QStringLiteral("Buttons"), {{"IBM", 9}, {"GE", 100}});
    ASSERT_NE(b, nullptr);
    std::vector<std::vector<bool>> states;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* dlg = dynamic_cast<CBasketTemplatesDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            const auto take = [&] {
                RunIdlePass();
                std::vector<bool> on;
                for (UINT id : {UINT(IdcBeEditRow), UINT(IdcBeDelete), UINT(IdcBeDeleteAll)})
                    on.push_back(dlg->GetDlgItem(int(id))->IsWindowEnabled());
                states.push_back(on);
            };
            take();
            dlg->List().SetItemState(0, 0, LVIS_SELECTED | LVIS_FOCUSED);
            take();
            dlg->DeleteAllRows();
            take();
            m.End(IDCANCEL);
        });
        w->EditBasket(b);
        EXPECT_TRUE(script.Done()) << script.Ran();
    }
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{{true, true, true}, {false, false, true}, {false, false, false}}));
}

// "Settings...": a column unchecked is hidden, a font chosen goes to the three grids, and both are
// kept in the window's section.
TEST_F(BasketSim, TheSettingsHideColumnsAndChooseTheFont)
{
    CBasketFrame* w = StartAndOpenBaskets();
    if (!w) return;
    CBasketSettingsDlg::s_fontDialog = [](const QFont&, QFont& chosen) {
        chosen = QFont(QStringLiteral("DejaVu Sans"), 12);
        chosen.setBold(true);
        return true;
    };
    QString fontText;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            ASSERT_NE(dynamic_cast<CBasketSettingsDlg*>(m.wnd), nullptr);
            m.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IdcBsFont, BN_CLICKED), 0);
            fontText = m.wnd->GetDlgItemText(IdcBsFontText);
            auto* mid = m.wnd->GetDlgItemAs<CCheckListBox>(IdcBsMidList);
            mid->SetCheck(mid->FindStringExact(-1, QStringLiteral("Record ID")), 0);
            m.wnd->GetDlgItem(IDOK)->SetFocus();
            KeyTo(m.wnd->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Return);
        });
        w->RunSettings();
        EXPECT_TRUE(script.Done());
    }
    CBasketSettingsDlg::s_fontDialog = nullptr;
    EXPECT_EQ(fontText, "DejaVu Sans 12 pt Bold");
    EXPECT_EQ(w->BotView()->Grid().GetFont().pointSize(), 12);
    EXPECT_EQ(w->MidView()->Grid().GetColumnWidth(w->MidView()->GridColumnOf(CBasketMidView::ColRecordId)), 0);
    EXPECT_GT(w->MidView()->Grid().GetColumnWidth(w->MidView()->GridColumnOf(CBasketMidView::ColName)), 0);
    // The font is kept in the section's one font key and read back from it.
    const QString desktop = SettingsFiles().m_desktopFile;
    EXPECT_TRUE(Ini::ReadString(w->m_strSection, QStringLiteral("FontSkinFont"), {}, desktop)
                    .startsWith(QStringLiteral("DejaVu Sans,12,1,")));
    w->BotView()->Grid().UseDarkLook(QFont(QStringLiteral("DejaVu Sans"), 7));
    w->LoadSettings();
    EXPECT_EQ(w->BotView()->Grid().GetFont().pointSize(), 12);
    EXPECT_TRUE(w->BotView()->Grid().GetFont().bold());
}

#if ORVIX_PICTURES
TEST_F(BasketSim, Pictures)
{
    const QString dir = PictureDir();
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    InEachLanguage([&](bool, const QString& lang) {
        CBasketFrame* w = Open();
        ASSERT_NE(w, nullptr);
        CTemplate* tech = AddBasket(*w, QStringLiteral("Tech") + lang, {{"IBM", 100}, {"MSFT", 200}, {"GE", 300}});
        ASSERT_NE(tech, nullptr);
        WaitFor(
            [] {
                const CQuoteInfo* q = Global().GetCache().FindQuoteInfoByKey(u"GE");
                return q && q->m_AskPrice > 0;
            },
            10000);
        w->TopView()->SelectBasket(tech);
        SetPane(*w, QStringLiteral("1"));
        w->TopView()->SendBasket(tech);
        WaitFor([&] { return w->BotView()->DataRowCount() >= 3; }, 10000);
        PumpEvents(300);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/basket_%1.png").arg(lang)));
        auto shoot = [&](const QString& file) {
            return [&dir, file](const Modal& m) {
                PumpEvents(50);
                EXPECT_TRUE(m.widget->grab().save(dir + u'/' + file));
                m.End(IDCANCEL);
            };
        };
        {
            ModalScript script;
            script.Then([&](const Modal& m) {
                PumpEvents(50);
                EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/basket_edit_%1.png").arg(lang)));
                auto* dlg = dynamic_cast<CBasketTemplatesDlg*>(m.wnd);
                dlg->List().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                ModalScript inner;
                inner.Then(shoot(QStringLiteral("basket_item_%1.png").arg(lang)));
                dlg->EditRow(0);
                m.End(IDCANCEL);
            });
            w->EditBasket(tech);
        }
        {
            ModalScript script;
            script.Then(shoot(QStringLiteral("basket_settings_%1.png").arg(lang)));
            w->RunSettings();
        }
        {
            ModalScript script;
            script.Then(shoot(QStringLiteral("basket_name_%1.png").arg(lang)));
            w->TopView()->DropText(QStringLiteral("IBM,100\nMSFT,200"));
        }
        {
            ModalScript script;
            script.Then(shoot(QStringLiteral("basket_list_%1.png").arg(lang)));
            QStringList list{QStringLiteral("Baskets/Tech.txt")};
            CBasketListDlg dlg(w, list);
            DoModalDialog(dlg);
        }
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
