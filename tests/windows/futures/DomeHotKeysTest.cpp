// The futures ladder's hot keys: the buttons' saved form (the example entry), the order checks in
// their order, and at orvix-sim a send hot key pressed in the window trading through the checks, a
// prefill hot key filling the order bar, a flatten key on a flat position refused, and a button.
#include <QApplication>
#include <algorithm>
#include <vector>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomePriceWords.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"
#include "windows/futures/FuturesFamily.h"
#include "DomeSimStart.h"

namespace {

// Both functions are called as statics of CDomeView, so this test needs no window, simulator or
// fixture.
TEST(DomeHotKeyButtons, TheSavedFormReadsAndWritesTwelveEntries)
{
    // An entry is a tilde, the hot key's id, the back colour and the text colour, the colours as
    // decimal COLORREF values. 2960685 is 45 * 65793, that is 45 in all three channels, and
    // 15132390 is 230 * 65793, which gives the two RGB values expected below.
    const CHkButtonBarDlg::Slots one = CDomeView::ParseHotKeyButtons(QStringLiteral("~12,2960685,15132390,"));
    EXPECT_EQ(one[0].id, 12);
    EXPECT_EQ(one[0].back, RGB(45, 45, 45));
    EXPECT_EQ(one[0].text, RGB(230, 230, 230));
    // Id 0 marks a slot without a hot key; a text with one entry leaves the remaining slots that
    // way.
    for (int i = 1; i < CHkButtonBarDlg::MaxButtons; ++i)
        EXPECT_EQ(one[size_t(i)].id, 0) << i;
    // The bar's slot array is shared with CHkButtonBarDlg and may be larger than the ladder's row
    // of buttons. Filling it to MaxButtons shows where the ladder's form stops. The ids from 100
    // up and the two separate colour ranges make a shifted slot or swapped colours visible.
    CHkButtonBarDlg::Slots all{};
    for (int i = 0; i < CHkButtonBarDlg::MaxButtons; ++i)
        all[size_t(i)] = {quint16(100 + i), COLORREF(i), COLORREF(1000 + i)};
    const CHkButtonBarDlg::Slots back = CDomeView::ParseHotKeyButtons(CDomeView::FormatHotKeyButtons(all));
    // Slots below HotKeyButtonCount come back unchanged; a slot from that index on was not saved
    // and reads as a default Slot.
    for (int i = 0; i < CHkButtonBarDlg::MaxButtons; ++i)
        EXPECT_EQ(back[size_t(i)], i < CDomeView::HotKeyButtonCount ? all[size_t(i)] : CHkButtonBarDlg::Slot{}) << i;
    // Broken texts give what they hold, never more than twelve entries.
    EXPECT_EQ(CDomeView::ParseHotKeyButtons(QStringLiteral("garbage,~5")).at(0).id, 5);
    // A null string still gives a full array, so the slot can be indexed without checking first
    // whether something was saved.
    EXPECT_EQ(CDomeView::ParseHotKeyButtons(QString()).at(0).id, 0);
}

// Fixture with one ladder on an ES contract against the simulator. A test calls Start, then checks
// IsSkipped itself, since a failed assertion or a skip inside a helper returns only from that
// helper. Tests then install rows, press keys and compare the order cache and the recorded box
// texts.
class DomeHotKeySim : public FuturesSimTest {
protected:
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartFutures(" ladder", 0));
        // A skip is not a fatal failure, so the assertion above lets it through; without this
        // return the code below would run with no started application.
        if (IsSkipped()) return;
        CBaseCache& cache = Global().GetCache();
        Global().m_pSettingsStore->m_FoeAfterAction = 2;
        // Off by default so a send key goes straight out. The currency test turns it on again to
        // have m_confirm see the order.
        Global().m_pSettingsStore->m_FoeDomeConfirm = false;
        // Message boxes are answered without a user and their texts kept. The tests use the list
        // both as the expected result and as the explanation when an order never appears. The
        // handler captures this, so TearDown has to remove it.
        SetUnattendedMessageBoxes([this](const QString&, const QString& text) { boxes.append(text); });
        // The length check leaves out longer symbols that also begin with ES. When several match,
        // the last one visited stays; the tests only need one contract, not a particular one.
        for (const auto& [symbol, item] : cache.m_futuresSymbols)
            if (symbol.startsWith(u"ES") && symbol.size() == 4) es = symbol;
        Global().OpenDomeWindow(es);
        // The frame is looked up in the global list after opening, and the assertion below stops
        // the test before a null pointer is used.
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* d = dynamic_cast<CDomeFrame*>(f)) dome = d;
        ASSERT_NE(dome, nullptr);
        view = dome->View();
        // The price helpers start from the best bid and ask rows, so no test may go on before the
        // ladder has a bid. If none comes within ten seconds, the simulator's error output is
        // printed.
        ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000)) << broker.sim.StdErr().constData();
    }
    // Puts back global state that would reach the next test: the box handler, the feature bit set
    // by the repeat test, and the hot key table. It runs after a failed assertion too, so tests
    // need not undo these themselves.
    void TearDown() override
    {
        SetUnattendedMessageBoxes({});
        Global().m_stationCfg.m_features[0] &= ~(1u << 25);
        ClearHotKeyTable();
        SimAppTest::TearDown();
    }
    // The assertion ends only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would press keys that were not installed.
    static void Install(const QList<CHotKeyRow>& rows) { ASSERT_TRUE(InstallHotKeyRows(rows)); }
    // An order hot key for the window's contract to GLBX for DEMO1.
    static CHotKeyRow OrderKey(int id, int key, int mode, int action, int qty, const QString& price)
    {
        // Begins with a special key's row for the id, key and action, then turns it into an order
        // row. In these tests action 1 buys, 2 sells and 7 flattens.
        CHotKeyRow row = SpecialHotKey(id, key, 0, action);
        row.Type = CHotKeyRow::TypeOrder;
        row.Mode = mode;
        // Stands for the contract the window shows, so the row does not name one itself.
        row.Symbol = QStringLiteral("Current");
        row.Quantity = qty;
        // Kept as text because it may be a number such as "1234.50", the word "Current" for the
        // price box's content, or a price code such as "MKT".
        row.Price = price;
        row.Destination = QStringLiteral("GLBX");
        row.Account = QStringLiteral("DEMO1");
        row.Tif = QStringLiteral("DAY");
        row.RepeatCount = 1;
        // The name becomes the caption of a button bound to this key, for example "Key 11004".
        row.Name = QStringLiteral("Key %1").arg(id);
        return row;
    }
    // Rows are installed with Windows key codes (VK_F5) but pressed with Qt ones (Qt::Key_F5). The
    // focus is put in the symbol field first, so each press starts from the same place and a later
    // focus change is the hot key's doing.
    void Press(int key)
    {
        view->SymbolField().SetFocus();
        KeyTo(dome->GetWidget()->window(), key);
    }
    int WorkingOrders() const { return WorkingFuturesOrders(es); }
    // The limit prices of the contract's working orders of one side, lowest first.
    std::vector<double> WorkingPrices(char side) const
    {
        std::vector<double> prices;
        // With no futures order map the result is an empty list, the same as with no working
        // orders.
        if (const auto* map = Global().GetCache().GetOrderMap('F'))
            for (const auto& [id, order] : *map)
                if (order->m_Sym == es && order->m_Side == side && order->m_LvsQty > 0 &&
                    order->m_Status != OrderStatus::Canceled)
                    prices.push_back(order->m_LmtPrice);
        // Sorted so the result can be compared directly with an expected list, whatever order the
        // map is walked in.
        std::sort(prices.begin(), prices.end());
        return prices;
    }
    // A positive record id shows that the server has taken the order. With no orders this is true
    // as well, so callers also check the number of working orders.
    bool AllAcknowledged() const
    {
        if (const auto* map = Global().GetCache().GetOrderMap('F'))
            for (const auto& [id, order] : *map)
                if (order->m_RecordId <= 0) return false;
        return true;
    }
    QString PriceAboveMarket(int ticks) const
    {
        const CDomeLadder& ladder = view->Ladder();
        // Ticks are added to the scaled row price and the sum is converted back once. With a best
        // ask of 5000.25 and a tick of 0.25, 6 ticks give "5001.75". A sell limit above the market
        // rests instead of trading, so it stays there to be counted or cancelled.
        return QString::number(ladder.Unscaled(ladder.RowPrice(ladder.BestAskRow()) + ticks * ladder.ScaledTick()), 'f',
                               2);
    }
    QString PriceBelowMarket(int ticks) const
    {
        const CDomeLadder& ladder = view->Ladder();
        // The mirror case for buys: with a best bid of 5000.00 and a tick of 0.25, 8 ticks give
        // "4998.00". The market is read at the call, so a test that compares the price later keeps
        // the string rather than asking again.
        return QString::number(ladder.Unscaled(ladder.RowPrice(ladder.BestBidRow()) - ticks * ladder.ScaledTick()), 'f',
                               2);
    }

    // Texts of the message boxes shown since the list was last cleared, oldest first.
    QStringList boxes;
    QString es;
    // Found by Start in the global frame list and not deleted here; view is taken from it.
    CDomeFrame* dome = nullptr;
    CDomeView* view = nullptr;
};

TEST_F(DomeHotKeySim, ASendHotKeyTradesThroughTheChecks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString price = PriceBelowMarket(8);
    ASSERT_NO_FATAL_FAILURE(Install({OrderKey(11001, VK_F5, CHotKeyRow::ModeLoadAndGo, 1, 2, price)}));
    Press(Qt::Key_F5);
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders() == 1; }, 10000)) << boxes.join(u'|').toStdString();
    // The wait above has shown that the map holds an order, so its first entry can be read.
    const COrderUpdateItem* order = Global().GetCache().GetOrderMap('F')->begin()->second;
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Qty, 2);
    EXPECT_DOUBLE_EQ(order->m_LmtPrice, price.toDouble());
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, "GLBX");
    // An order that passes the checks raises no box at all.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
}

TEST_F(DomeHotKeySim, ASendHotKeyTradesInBothLanguagesWithTheShownCurrentWord)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Orders from the first language stay working, so the expected count grows: 1 after the first
    // round, 2 after the second.
    int sent = 0;
    InEachLanguage([&](bool chinese, const QString& lang) {
        // The editor stores "Current" and the price words as it shows them.
        CHotKeyRow row =
            OrderKey(11010 + int(chinese), VK_F5, CHotKeyRow::ModeLoadAndGo, 1, 1, PriceBelowMarket(6 + int(chinese)));
        // Replaces the English word with the one in the current language, which the key must also
        // understand as the window's contract.
        row.Symbol = LoadResString(IDS_HK_CURRENT);
        ASSERT_NO_FATAL_FAILURE(Install({row}));
        Press(Qt::Key_F5);
        // A failed assertion here leaves only the lambda, not the whole test.
        ASSERT_TRUE(WaitFor([&] { return WorkingOrders() == sent + 1; }, 10000))
            << chinese << boxes.join(u'|').toStdString();
        ++sent;
        // The key must not have changed the window's contract by taking the word for a symbol.
        EXPECT_EQ(dome->Symbol(), es);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    });
}

// A hot key's currency counts only where the station offers a choice of currency; "Current" is the
// currency box's.
TEST_F(DomeHotKeySim, AHotKeysCurrencyNeedsTheStationsChoice)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Restores the settings from its destructor, so an assertion that returns early is covered
    // too. The confirmation handler captures a local list by reference and must not stay set after
    // the test.
    struct Restore {
        quint32 features = Global().m_stationCfg.m_features[1];
        ~Restore()
        {
            Global().m_stationCfg.m_features[1] = features;
            Global().m_pSettingsStore->m_FoeDomeConfirm = false;
            if (CDomeView* v = view) v->m_confirm = nullptr;
        }
        CDomeView* view = nullptr;
    } restore;
    // A local struct cannot reach the fixture's members, so it is given the view; while the
    // pointer is null the destructor leaves the handler alone.
    restore.view = view;
    QStringList currencies;
    Global().m_pSettingsStore->m_FoeDomeConfirm = true;
    // Sees the order just before it would be sent, notes its currency and answers Cancel. The
    // currency can thus be checked without an order going out.
    view->m_confirm = [&](COrderMsg& order) {
        currencies << order.m_Currency;
        return IDCANCEL;
    };
    // The currency the program chooses by itself for this quote and destination, expected when the
    // key's own is not used.
    const QString byDefault =
        Global().GetOrderCurrency(view->QuoteItem(), QStringLiteral("GLBX"), 'F');
    CHotKeyRow row = OrderKey(11020, VK_F5, CHotKeyRow::ModeLoadAndGo, 1, 1, PriceBelowMarket(6));
    row.Currency = QStringLiteral("XYZ");
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    // Bit 0x8000 of the second feature word is the station's choice of currency. The same key is
    // pressed with it off, then on: first the default currency is expected, then the key's XYZ.
    Global().m_stationCfg.m_features[1] &= ~0x8000u;
    Press(Qt::Key_F5);
    Global().m_stationCfg.m_features[1] |= 0x8000u;
    Press(Qt::Key_F5);
    row.Currency = QStringLiteral("Current");
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    view->CurrencyBox().SetWindowText(QStringLiteral("ABC"));
    // Read back rather than assumed to be ABC, so the test compares with what the box really
    // shows.
    const QString shown = view->CurrencyBox().GetWindowText().trimmed();
    Press(Qt::Key_F5);
    // One entry per press, in order: choice off, choice on, then "Current" with the choice on. A
    // press that never reached the confirmation would make the list too short.
    EXPECT_EQ(currencies, (QStringList{byDefault, QStringLiteral("XYZ"), shown}));
    // Gives an order sent by mistake time to appear before the count is taken.
    PumpEvents(300);
    EXPECT_EQ(WorkingOrders(), 0);
}

TEST_F(DomeHotKeySim, APrefillHotKeyFillsTheBarAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(Install({OrderKey(11002, VK_F6, CHotKeyRow::ModeLoad, 2, 3, QStringLiteral("1234.50"))}));
    // Differs from the key's quantity of 3, so the check below proves that the key wrote the
    // field.
    view->QtyField().SetWindowText(QStringLiteral("1"));
    Press(Qt::Key_F6);
    EXPECT_EQ(view->QtyField().GetWindowText(), "3");
    EXPECT_EQ(view->PriceField().GetWindowText(), "1234.50");
    // Action 2 is a sell, so the focus moves from the symbol field, where Press put it, to the
    // Sell button.
    EXPECT_TRUE(view->GetDlgItem(DomeWindowIds::IdcDomeSell)->GetWidget()->hasFocus());
    PumpEvents(300);
    EXPECT_EQ(WorkingOrders(), 0);
}

// A prefill key's price word (the file keeps its code) shows in the price box in the language, as the
// box's own list does; a send key taking the box's price then sends that word's price type.
TEST_F(DomeHotKeySim, AKeysPriceWordShowsInTheLanguageAndGoesOutAsItsType)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    view->m_confirm = [](COrderMsg&) { return IDOK; };
    // The acknowledged order with the highest record id, or null when there is none. Orders
    // without a positive id are passed over.
    const auto newest = [&] {
        const COrderUpdateItem* last = nullptr;
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('F'))
            if (order->m_RecordId > 0 && (!last || order->m_RecordId > last->m_RecordId)) last = order;
        return last;
    };
    InEachLanguage([&](bool chinese, const QString&) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        // For each price word: the resource shown in the box, the code the row stores and the
        // price type the order must carry.
        const struct {
            unsigned id;
            const char* code;
            int priceType;
        } words[] = {{IDS_PRICE_MKT, "MKT", PriceTypes::Mkt}, {IDS_PRICE_MTL, "MTL", PriceTypes::Mtl}};
        for (const auto& w : words) {
            SCOPED_TRACE(w.code);
            // Its price is "Current", so it takes whatever the F6 key has just put in the price
            // box; F6 must be pressed first.
            CHotKeyRow send = OrderKey(11041, VK_F7, CHotKeyRow::ModeLoadAndGo, 1, 1, QStringLiteral("Current"));
            ASSERT_NO_FATAL_FAILURE(Install(
                {OrderKey(11040, VK_F6, CHotKeyRow::ModeLoad, 1, 1, QLatin1String(w.code)), send}));
            Press(Qt::Key_F6);
            EXPECT_EQ(view->PriceField().GetWindowText(), LoadResString(w.id));
            EXPECT_TRUE(DomePriceWords::Offered().contains(view->PriceField().GetWindowText())) << "a word of the box's list";
            const COrderUpdateItem* before = newest();
            // A market order may fill at once and leave the working orders, so the test waits for
            // a higher record id instead of counting. Zero serves when no order exists yet.
            const qint32 beforeId = before ? before->m_RecordId : 0;
            Press(Qt::Key_F7);
            ASSERT_TRUE(WaitFor([&] { return newest() && newest()->m_RecordId > beforeId; }, 10000))
                << boxes.join(u'|').toStdString();
            EXPECT_EQ(newest()->m_PriceType, w.priceType);
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
            // Emptied so that a box from this round is not blamed on the next one.
            boxes.clear();
        }
    });
}

// A stop-limit key's order type shows in the ladder's type list in the language (the list holds no
// English code in Chinese) and the order goes out as a stop limit.
TEST_F(DomeHotKeySim, AStopLimitKeysTypeShowsInTheLanguageAndGoesOutAsAStopLimit)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    view->m_confirm = [](COrderMsg&) { return IDOK; };
    const auto newest = [&] {
        const COrderUpdateItem* last = nullptr;
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('F'))
            if (order->m_RecordId > 0 && (!last || order->m_RecordId > last->m_RecordId)) last = order;
        return last;
    };
    InEachLanguage([&](bool chinese, const QString&) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        // The language changes while the window is open, so the type list is filled again to hold
        // the current language's words.
        view->FillPriceTypes();
        CHotKeyRow load = OrderKey(11042, VK_F6, CHotKeyRow::ModeLoad, 1, 1, PriceBelowMarket(7 + int(chinese)));
        load.PriceType = 3; // STP LMT
        // Limit and stop get the same price, 7 ticks below the bid in one language and 8 in the
        // other.
        load.StopPrice = load.Price;
        CHotKeyRow send = OrderKey(11043, VK_F7, CHotKeyRow::ModeLoadAndGo, 1, 1, QStringLiteral("Current"));
        send.PriceType = 3;
        // Stop and limit price are both taken from the order bar, so this key depends on the load
        // key having filled it.
        send.StopPrice = QStringLiteral("Current");
        ASSERT_NO_FATAL_FAILURE(Install({load, send}));
        Press(Qt::Key_F6);
        EXPECT_EQ(view->PriceTypeBox().GetWindowText(), LoadResString(IDS_PRICE_STP_LMT));
        if (chinese) {
            // A negative index means not found, and starting at -1 searches the whole list. Only
            // checked in Chinese, because in English the code and the shown word may be the same.
            EXPECT_LT(view->PriceTypeBox().FindStringExact(-1, QStringLiteral("STP LMT")), 0) << "no English code";
        }
        const COrderUpdateItem* before = newest();
        const qint32 beforeId = before ? before->m_RecordId : 0;
        Press(Qt::Key_F7);
        ASSERT_TRUE(WaitFor([&] { return newest() && newest()->m_RecordId > beforeId; }, 10000))
            << boxes.join(u'|').toStdString();
        EXPECT_EQ(newest()->m_PriceType, PriceTypes::LmtStpLmt);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
        boxes.clear();
    });
}

TEST_F(DomeHotKeySim, AFlattenKeyOnAFlatPositionIsRefusedAndAButtonSends)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString price = PriceBelowMarket(9);
    // Action 7 flattens; with no position there is nothing to close and the row's own quantity is
    // 0, so the order stops at the quantity check. The second row is reached through its button
    // further down, not through F8.
    ASSERT_NO_FATAL_FAILURE(Install({OrderKey(11003, VK_F7, CHotKeyRow::ModeLoadAndGo, 7, 0, price),
                                     OrderKey(11004, VK_F8, CHotKeyRow::ModeLoadAndGo, 1, 1, price)}));
    Press(Qt::Key_F7);
    EXPECT_EQ(boxes, QStringList{"Hotkey order contains an invalid quantity."});
    // A button of the bar sends its hot key's order (its mode sends at once).
    CHkButtonBarDlg::Slots entries{};
    entries[0] = {11004, RGB(45, 45, 45), RGB(230, 230, 230)};
    // The entries are written to this window's section of the desktop file first, since
    // LoadSettings below reads them from there to set up the buttons.
    Ini::WriteString(dome->m_strSection, QStringLiteral("HkButtons"), CDomeView::FormatHotKeyButtons(entries),
                     Global().m_desktopFile);
    view->LoadSettings(true);
    // Asserted before the buttons are indexed.
    ASSERT_EQ(view->m_hotKeyButtons.size(), size_t(CDomeView::HotKeyButtonCount));
    EXPECT_TRUE(view->m_hotKeyButtons[0]->IsWindowVisible());
    EXPECT_EQ(view->m_hotKeyButtons[0]->GetWindowText(), "Key 11004");
    // A slot with id 0 has no hot key, and its button stays hidden.
    EXPECT_FALSE(view->m_hotKeyButtons[1]->IsWindowVisible());
#if ORVIX_PICTURES
    // A picture is saved only when the variable names a folder that exists or can be made; the
    // events are pumped first so the buttons are painted.
    if (const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty() && QDir().mkpath(dir)) {
        PumpEvents(300);
        dome->GetWidget()->window()->grab().save(dir + QStringLiteral("/dome-hotkey-buttons.png"));
    }
#endif
    static_cast<CButton*>(view->m_hotKeyButtons[0])->Click();
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders() == 1; }, 10000)) << boxes.join(u'|').toStdString();
    // The entries are saved with the window.
    view->SaveSettings(false);
    // The first 21 characters end inside the text colour: "~11004," is 7, "2960685," is 8, and
    // "151323" is the first 6 digits of 15132390.
    EXPECT_EQ(Ini::ReadString(dome->m_strSection, QStringLiteral("HkButtons"), {}, Global().m_desktopFile).left(21),
              "~11004,2960685,151323");
}

TEST_F(DomeHotKeySim, LinkGroupKeysSendTheSymbolAndMoveTheFocusAndTheBookKeySwitches)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Action 27 sends the symbol to the link group, 33 moves the focus to the group's next order
    // window and 62 switches the book.
    ASSERT_NO_FATAL_FAILURE(Install(
        {SpecialHotKey(11027, VK_F7, 0, 27), SpecialHotKey(11033, VK_F8, 0, 33), SpecialHotKey(11062, VK_F9, 0, 62)}));
    // Outside a link group the link keys do nothing.
    Press(Qt::Key_F7);
    EXPECT_EQ(dome->Symbol(), es);
    // A second ladder in the group on another contract takes this one's contract.
    QString crude;
    for (const auto& [symbol, item] : Global().GetCache().m_futuresSymbols)
        if (symbol.startsWith(u"CL") && symbol.size() == 5) crude = symbol;
    Global().OpenDomeWindow(crude);
    CDomeFrame* other = nullptr;
    // The first ladder is still in the list, so it has to be excluded to find the new one.
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* d = dynamic_cast<CDomeFrame*>(f); d && d != dome) other = d;
    ASSERT_NE(other, nullptr);
    // The second ladder must start on another contract, or the change to es below would prove
    // nothing.
    ASSERT_EQ(other->Symbol(), crude);
    dome->SetLinkGroup(1);
    other->SetLinkGroup(1);
    // Opening the second ladder may have taken the activation, so the first is made active again
    // before its key is pressed.
    dome->ActivateFrame();
    Press(Qt::Key_F7);
    EXPECT_TRUE(WaitFor([&] { return other->Symbol() == es; }, 5000)) << other->Symbol().toStdString();
    // The next order window of the group takes the focus.
    Press(Qt::Key_F8);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == other->GetWidget()->window(); }, 2000));
    // The book key switches the panels between the plain and the one-line-per-price book.
    EXPECT_FALSE(dome->View()->m_bAggregateBook);
    // F8 has just moved the activation to the other ladder.
    dome->ActivateFrame();
    Press(Qt::Key_F9);
    EXPECT_TRUE(view->m_bAggregateBook);
    Press(Qt::Key_F9);
    EXPECT_FALSE(view->m_bAggregateBook);
}

TEST_F(DomeHotKeySim, CancelBestBuysCancelsOnlyTheHighestBuy)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Both rest below the bid: with a bid of 5000.00 and a tick of 0.25 they are 4998.50 and
    // 4997.00, so the first is the best buy.
    const QString high = PriceBelowMarket(6), low = PriceBelowMarket(12);
    ASSERT_NO_FATAL_FAILURE(
        Install({OrderKey(11005, VK_F5, CHotKeyRow::ModeLoadAndGo, 1, 1, high),
                 OrderKey(11006, VK_F6, CHotKeyRow::ModeLoadAndGo, 1, 1, low), SpecialHotKey(11007, VK_F9, 0, 55)}));
    Press(Qt::Key_F5);
    Press(Qt::Key_F6);
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders() == 2; }, 10000)) << boxes.join(u'|').toStdString();
    // Both acknowledged by the server before the cancel.
    ASSERT_TRUE(WaitFor(
        [&] {
            int acked = 0;
            for (const auto& [id, order] : *Global().GetCache().GetOrderMap('F'))
                acked += order->m_RecordId > 0 ? 1 : 0;
            return acked == 2;
        },
        10000));
    // Asked first (No the default) it cancels nothing; unasked it cancels the best buy.
    Global().m_pSettingsStore->m_MultiCxlConfirm = true;
    boxes.clear();
    Press(Qt::Key_F9);
    // One question was asked, and the unattended answer is its default.
    EXPECT_EQ(boxes.size(), 1);
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    Press(Qt::Key_F9);
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders() == 1; }, 10000));
    // Cancelled orders stay in the map, so they are passed over; the one still working must be the
    // lower buy.
    for (const auto& [id, order] : *Global().GetCache().GetOrderMap('F'))
        if (order->m_LvsQty > 0 && order->m_Status != OrderStatus::Canceled) {
            EXPECT_DOUBLE_EQ(order->m_LmtPrice, low.toDouble());
        }
}

// Each cancel key against the server: resting buys and sells of the window's contract, and every
// key cancels what it names (the best buy is the highest, the best sell the lowest); asked first
// with "MultiCxlConfirm" on, its question's default No cancels nothing.
TEST_F(DomeHotKeySim, EachCancelKeyCancelsWhatItNamesAtTheServer)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString buyHigh = PriceBelowMarket(6), buyLow = PriceBelowMarket(12);
    const QString sellLow = PriceAboveMarket(6), sellHigh = PriceAboveMarket(12);
    // F2 to F5 place two buys and two sells. F6 cancels all (action 22), F7 the buys (23), F8 the
    // sells (24), F9 the best buy (55) and F10 the best sell (56).
    ASSERT_NO_FATAL_FAILURE(Install({OrderKey(11011, VK_F2, CHotKeyRow::ModeLoadAndGo, 1, 1, buyHigh),
                                     OrderKey(11012, VK_F3, CHotKeyRow::ModeLoadAndGo, 1, 1, buyLow),
                                     OrderKey(11013, VK_F4, CHotKeyRow::ModeLoadAndGo, 2, 1, sellLow),
                                     OrderKey(11014, VK_F5, CHotKeyRow::ModeLoadAndGo, 2, 1, sellHigh),
                                     SpecialHotKey(11015, VK_F6, 0, 22), SpecialHotKey(11016, VK_F7, 0, 23),
                                     SpecialHotKey(11017, VK_F8, 0, 24), SpecialHotKey(11018, VK_F9, 0, 55),
                                     SpecialHotKey(11019, VK_F10, 0, 56)}));
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        Press(key);
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders() == 4 && AllAcknowledged(); }, 10000))
        << boxes.join(u'|').toStdString();
    // The higher buy needs no number here: the first step cancels it, so it is in no expected
    // list.
    const double bl = buyLow.toDouble(), sl = sellLow.toDouble(), sh = sellHigh.toDouble();
    // The steps build on one another and must run in this order: 4 working orders become 3, 2, 1
    // and then 0.
    const struct {
        int key;
        const char* name;
        std::vector<double> buys, sells; // what is left working
    } steps[] = {
        {Qt::Key_F9, "best BUY", {bl}, {sl, sh}},
        {Qt::Key_F10, "best SELL and SHORT", {bl}, {sh}},
        {Qt::Key_F7, "all BUY", {}, {sh}},
        {Qt::Key_F8, "all SELL", {}, {}},
    };
    for (const auto& step : steps) {
        // Asked first: the default No leaves every order working.
        Global().m_pSettingsStore->m_MultiCxlConfirm = true;
        boxes.clear();
        const int before = WorkingOrders();
        Press(step.key);
        EXPECT_EQ(boxes.size(), 1) << step.name;
        Global().m_pSettingsStore->m_MultiCxlConfirm = false;
        boxes.clear();
        Press(step.key);
        EXPECT_TRUE(boxes.isEmpty()) << step.name << boxes.join(u'|').toStdString();
        const size_t left = step.buys.size() + step.sells.size();
        // The cancels travel to the server and back, so the count is awaited first; the two price
        // lists then show that the right orders are left.
        ASSERT_TRUE(WaitFor([&] { return size_t(WorkingOrders()) == left; }, 10000))
            << step.name << " " << before << " -> " << WorkingOrders();
        EXPECT_EQ(WorkingPrices('B'), step.buys) << step.name;
        EXPECT_EQ(WorkingPrices('S'), step.sells) << step.name;
    }
    // Cancel all: a buy and a sell placed again both go.
    Press(Qt::Key_F2);
    Press(Qt::Key_F4);
    // The orders cancelled earlier keep their record ids, so this waits only for the two new ones.
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders() == 2 && AllAcknowledged(); }, 10000));
    Press(Qt::Key_F6);
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders() == 0; }, 10000)) << WorkingOrders();
}

TEST_F(DomeHotKeySim, ARepeatedHotKeyAsksWithItsCountAndSendsEachOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Set only for this test; TearDown clears the bit again.
    Global().m_stationCfg.m_features[0] |= 1u << 25; // the station allows repeats
    Global().m_pSettingsStore->m_HkRepeatBox = true;
    CHotKeyRow row = OrderKey(11008, VK_F5, CHotKeyRow::ModeLoadAndGo, 1, 1, PriceBelowMarket(7));
    row.RepeatCount = 3;
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    Press(Qt::Key_F5); // the unattended question takes its default answer, Yes
    EXPECT_EQ(boxes, QStringList{"Are you sure you want to send this order 3 times?"});
    // The count of 3 gives three separate orders of quantity 1, not one order of 3.
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders() == 3; }, 10000)) << WorkingOrders();
}

// Calls the check directly, with no key pressed or row installed. Each case starts from an order
// that passes and spoils one thing, so the box text shows which check refused it.
TEST_F(DomeHotKeySim, ChecksOfAHotKeyOrderInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    struct Case {
        const char* field;
        const char* expected;
    };
    // An empty expected text means the order must pass without a box.
    const Case cases[] = {
        {"qty", "Hotkey order contains an invalid quantity."},
        {"sym", "Hotkey order does not contain a symbol."},
        {"dest", "Hotkey order does not contain a destination."},
        {"acct", "Hotkey order does not contain an account."},
        {"other", "Hotkey order contains an account which is not valid for this trader."},
        {"tif", "Hotkey order does not contain a Tif."},
        {"side", "Hotkey order does not contain a side."},
        {"swipe", ""},
        {"limit", "Hotkey order contains an invalid limit price."},
        {"stop", "Hotkey order contains an invalid stop price."},
        {"none", "Hotkey order contains an unknown price."},
    };
    for (const Case& c : cases) {
        COrderMsg order;
        order.m_Qty = 1;
        order.m_Sym = es;
        order.m_Dest = QStringLiteral("GLBX");
        order.m_Acct = QStringLiteral("DEMO1");
        order.m_Tif = 'D';
        order.m_Side = 'B';
        order.m_PriceType = PriceTypes::Lmt;
        order.m_LmtPrice = 10;
        const QString f = QLatin1String(c.field);
        if (f == "qty") order.m_Qty = 0;
        if (f == "sym") order.m_Sym.clear();
        if (f == "dest") order.m_Dest.clear();
        if (f == "acct") order.m_Acct.clear();
        // The account is filled in, so it passes the check for a missing one and is refused
        // because the trader does not have it.
        if (f == "other") order.m_Acct = QStringLiteral("NOPE");
        if (f == "tif") order.m_Tif = 0;
        if (f == "side") order.m_Side = 0;
        // A SWIPE order passes with price type 0, while the last case shows the same type refused
        // at GLBX.
        if (f == "swipe") {
            order.m_Dest = QStringLiteral("SWIPE");
            order.m_PriceType = 0;
        }
        if (f == "limit") order.m_LmtPrice = 0;
        // The limit price stays 10, so the stop price is the only thing wrong.
        if (f == "stop") {
            order.m_PriceType = PriceTypes::LmtStp;
            order.m_StpPrice = 0;
        }
        if (f == "none") order.m_PriceType = 0;
        boxes.clear();
        // The right side is true only for an empty expected text, so just the "swipe" case must
        // return true.
        EXPECT_EQ(view->ValidateHotKeyOrder(order), *c.expected == 0) << c.field;
        // The joined text also checks the number of boxes: a second one would add a bar and its
        // own words, and the comparison would fail.
        EXPECT_EQ(boxes.join(u'|'), QLatin1String(c.expected)) << c.field;
    }
}

} // namespace
