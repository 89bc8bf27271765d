// The Level I window's hot keys driven by key presses: an order hot key loads the form, the action
// hot keys cancel with their questions, step the destination, and a hot-key order is checked
// before it goes.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WindowAccounts.h"
#include "controls/EditCombos.h"
#include "controls/JuxButton.h"
#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "common/CoreTestUtil.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "platform/Resources.h"
#include "windows/orderentry/OrderEntryIds.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/SwRow.h"
#include "platform/VirtualKeys.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneHotKeyOrders.h"
#include "windows/orderentry/LevelOneView.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "windows/orderentry/OrderEntryIds.h"

namespace {

class LevelOneHotKeyTest : public MenuWindowsTest {
protected:
    // The constructor body runs once app is built, so the order entry windows are registered in it
    // before Open sends the menu command.
    LevelOneHotKeyTest() { RegisterOrderEntryFamily(app); }
    void TearDown() override
    {
        // The table and the account list are not members of the fixture, so a row or ACC1 left
        // behind could reach the next test.
        ClearHotKeyTable();
        Global().GetCache().m_accounts.clear();
        MenuWindowsTest::TearDown();
    }
    CLevelOneFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
        // The newest frame is taken from the end of the list, so a second call gives the second
        // window. The result is null when the list is empty or its last frame is of another type,
        // which is why callers assert on it before use.
        auto* l1 = Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
        AddCacheAccount(QStringLiteral("ACC1"));
        return l1;
    }
    // A fatal assertion returns from this helper but not from its caller, so the calls are wrapped
    // in ASSERT_NO_FATAL_FAILURE to stop the test when the rows are not accepted.
    static void Install(const QList<CHotKeyRow>& rows) { ASSERT_TRUE(InstallHotKeyRows(rows)); }
    // Starts from a special row with action 1 and turns it into an order row. Action 1 is buy, so
    // a test that leaves Action alone gets a BUY order.
    static CHotKeyRow OrderKey(int id, int key, int mode)
    {
        CHotKeyRow row = SpecialHotKey(id, key, 0, 1);
        row.Type = CHotKeyRow::TypeOrder;
        row.Mode = mode;
        return row;
    }
    // A key pressed in the window's symbol field.
    static void PressIn(CLevelOneFrame* l1, int key)
    {
        // The key goes to the top-level window, so the focus is placed first. It also gives each
        // press the same starting field, which matters when the hot key itself moves the focus.
        l1->GetSymbolCombo()->SetFocus();
        KeyTo(l1->GetWidget()->window(), key);
    }

    CBaseApp app;
};

TEST_F(LevelOneHotKeyTest, AnOrderHotKeyOnTheCurrentSymbolLoadsTheForm)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    // The row holds the platform's key code and the press below uses Qt's; the two must name the
    // same key or the row is not found.
    CHotKeyRow row = OrderKey(11001, VK_F5, CHotKeyRow::ModeLoad);
    // "Current" keeps whatever symbol the form holds. IBM is already there when the key is
    // pressed, so there is no new quote to wait for and the row loads at once.
    row.Symbol = QStringLiteral("Current");
    row.Action = 2; // sell
    row.Quantity = 300;
    row.Price = QStringLiteral("(Bid)");
    // A negative offset is joined to the price word as a subtraction without a leading zero:
    // "(Bid)" with -0.02 becomes "(Bid) - .02".
    row.PriceOffset = -0.02;
    row.Account = QStringLiteral("ACC1");
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));

    PressIn(l1, Qt::Key_F5);
    // The row's id stays in m_pendingHotKey after the load, while the waiting flag is off.
    EXPECT_EQ(l1->m_pendingHotKey, 11001);
    EXPECT_FALSE(l1->m_hotKeyWaiting);
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "SELL");
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "300");
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "(Bid) - .02");
    EXPECT_EQ(l1->GetAccountCombo()->GetWindowText(), "ACC1");
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "IBM");
}

TEST_F(LevelOneHotKeyTest, AHotKeyOnAnotherSymbolWaitsForItsQuote)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CHotKeyRow row = OrderKey(11002, VK_F6, CHotKeyRow::ModeLoad);
    // Given in lower case to show that the form and the quote row both receive it in upper case.
    row.Symbol = QStringLiteral("msft");
    row.Quantity = 500;
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    PressIn(l1, Qt::Key_F6);
    EXPECT_TRUE(l1->m_hotKeyWaiting);
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), "MSFT");
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "MSFT");
    // The symbol changes at the press, but the other fields hold back until the quote is there, so
    // the quantity is still 0 and not 500.
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "0");
    // The reply of the symbol loads the row.
    EXPECT_TRUE(l1->RunWaitingHotKey());
    EXPECT_FALSE(l1->m_hotKeyWaiting);
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "500");
    // The side comes from action 1, which OrderKey put in the row.
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "BUY");
}

TEST_F(LevelOneHotKeyTest, ASecondRangeKeyWhileAnotherWaitsDoesNothing)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    // A load-and-go row waits under m_secondHotKeyWaiting, a flag apart from the m_hotKeyWaiting
    // that a plain load uses.
    CHotKeyRow first = OrderKey(11003, VK_F7, CHotKeyRow::ModeLoadAndGo);
    first.Symbol = QStringLiteral("MSFT");
    CHotKeyRow second = OrderKey(11004, VK_F8, CHotKeyRow::ModeLoadAndGo);
    second.Symbol = QStringLiteral("IBM");
    ASSERT_NO_FATAL_FAILURE(Install({first, second}));
    PressIn(l1, Qt::Key_F7);
    EXPECT_TRUE(l1->m_secondHotKeyWaiting);
    EXPECT_EQ(l1->m_pendingHotKey, 11003);
    PressIn(l1, Qt::Key_F8);
    // Had the second key been taken, the pending id would be 11004 and the quote row would show
    // IBM.
    EXPECT_EQ(l1->m_pendingHotKey, 11003);
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "MSFT");
}

TEST_F(LevelOneHotKeyTest, AnAlgoRowIsRefusedInTheWindow)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CHotKeyRow row = OrderKey(11005, VK_F9, CHotKeyRow::ModeLoad);
    row.IsAlgo = true;
    // A quantity unlike the form's 0 makes it visible if the refused row touched the fields.
    row.Quantity = 700;
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    // The box is modal and opens inside the key press, so its answer has to be queued before the
    // press.
    ModalScript script;
    QString text;
    script.ThenAnswer(text, IDOK);
    PressIn(l1, Qt::Key_F9);
    EXPECT_EQ(text, "Algo hotkeys can only be loaded in Algo Order Entry.");
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "0");
}

TEST_F(LevelOneHotKeyTest, TheCancelKeysAskAboutTheSymbolAndNoCancelsNothing)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    // The questions depend on this setting, so it is switched on here and off again at the end.
    settings.m_MultiCxlConfirm = true;
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_Instrument = 'E';
    // The row points at a local object, so the pointer has to be cleared before the test returns.
    l1->QuoteRow().m_pQuote = &quote;
    const struct {
        int action;
        const char* text;
    } cases[] = {
        {22, "Are you sure you want to cancel all of the open orders for IBM?"},
        {23, "Are you sure you want to cancel all of the open BUY orders for IBM?"},
        {24, "Are you sure you want to cancel all of the open SELL orders for IBM?"},
        {25, "Are you sure you want to cancel all of the open SHORT orders for IBM?"},
        {26, "Are you sure you want to cancel all of the open SELL and SHORT orders for IBM?"},
        {54, "Are you sure you want to cancel all of the open best orders for IBM?"},
        {55, "Are you sure you want to cancel all of the open best BUY orders for IBM?"},
        {56, "Are you sure you want to cancel all of the open best SELL and SHORT orders for IBM?"},
        {63, "Are you sure you want to cancel the open outside orders for IBM?"},
        {66, "Are you sure you want to cancel all of the open orders for IBM?"},
    };
    for (const auto& c : cases) {
        // Each action is tried on the same F11 key, so its row is installed anew every round, with
        // an id made from the action: 22 gives 12022.
        ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12000 + c.action, VK_F11, 0, c.action)}));
        ModalScript script;
        QString text;
        script.ThenAnswer(text, IDNO);
        PressIn(l1, Qt::Key_F11);
        // Actions 22 and 66 ask the same question, so the action number is printed to tell which
        // one failed.
        EXPECT_EQ(text, c.text) << c.action;
    }
    // Without a quote no question names an empty symbol, and nothing is cancelled.
    l1->QuoteRow().m_pQuote = nullptr;
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12000 + c.action, VK_F11, 0, c.action)}));
        ModalScript script;
        // A question that did appear would be ended with Yes rather than block the test, and would
        // then be counted by Ran().
        script.Then([](const Modal& m) { m.End(IDYES); });
        PressIn(l1, Qt::Key_F11);
        // Events are pumped before counting, so a box opened slightly later is not missed.
        PumpEvents(10);
        EXPECT_EQ(script.Ran(), 0) << c.action;
    }
    settings.m_MultiCxlConfirm = false;
}

TEST_F(LevelOneHotKeyTest, NextAndPreviousDestinationWrapWithoutADestinationMap)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    // With no destination list in the settings the keys step through the combo's own entries.
    settings.m_QuickOeDestList.clear();
    CDestCombo* dest = l1->GetDestCombo();
    // The list is refilled with three known entries so that the indexes are certain: next goes
    // from 2 to 0 and then 1, previous goes from 0 to 2.
    dest->ResetContent();
    for (const char* d : {"ARCA", "BATS", "NSDQ"}) dest->AddString(QLatin1String(d));
    ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12052, VK_F2, 0, 52), SpecialHotKey(12053, VK_F3, 0, 53)}));
    dest->SetCurSel(2);
    PressIn(l1, Qt::Key_F2);
    EXPECT_EQ(dest->GetCurSel(), 0);
    PressIn(l1, Qt::Key_F2);
    EXPECT_EQ(dest->GetCurSel(), 1);
    dest->SetCurSel(0);
    PressIn(l1, Qt::Key_F3);
    EXPECT_EQ(dest->GetCurSel(), 2);
}

TEST_F(LevelOneHotKeyTest, TheQuantityAndPriceKeysStepTheFields)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    // Action 48 raises the quantity by one step, 51 lowers the price by one step, and 17 moves the
    // focus to the quantity.
    ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12048, VK_F2, 0, 48), SpecialHotKey(12051, VK_F3, 0, 51),
                                     SpecialHotKey(12017, VK_F4, 0, 17)}));
    // The steps are set by hand so the results do not hang on a symbol's defaults: 200 + 100 gives
    // 300, and 10.50 - 0.01 gives 10.49.
    l1->GetQtyEdit()->SetStep(100);
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("200"));
    l1->GetPriceCombo()->GetEdit().SetStep(0.01);
    l1->GetPriceCombo()->SetWindowText(QStringLiteral("10.50"));
    PressIn(l1, Qt::Key_F2);
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "300");
    PressIn(l1, Qt::Key_F3);
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), "10.49");
    PressIn(l1, Qt::Key_F4);
    // The window is asked for its own focus child, which Qt keeps even while the window is not the
    // active one.
    EXPECT_EQ(l1->GetWidget()->window()->focusWidget(), l1->GetQtyEdit()->GetWidget());
}

// ------------------------------------------------------------------ the hot-key order check

TEST_F(LevelOneHotKeyTest, AHotKeyOrderIsCheckedFieldByField)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    settings.m_HotKeysLevelOne = false;
    // The baseline order passes every check, so a case that spoils one field shows the message of
    // that field alone. ACC1 has to be the account Open added.
    const auto good = [](COrderMsg& o) {
        o.m_Side = 'B';
        o.m_Qty = 100;
        o.m_Sym = QStringLiteral("IBM");
        o.m_PriceType = PriceTypes::Lmt;
        o.m_LmtPrice = 10;
        o.m_Acct = QStringLiteral("ACC1");
        o.m_Dest = QStringLiteral("NSDQ");
        o.m_Tif = char(ParseTifText(QStringLiteral("DAY")));
    };
    // The case without side and quantity expects the side message, which fixes that the side is
    // checked first. The stop case keeps its limit price of 10, so it gets past the limit check.
    // An unknown price type is refused for NSDQ but accepted when the destination is SWIPE.
    const struct {
        std::function<void(COrderMsg&)> change;
        const char* message; // null: passes
    } cases[] = {
        {[](COrderMsg&) {}, nullptr},
        {[](COrderMsg& o) { o.m_Side = 0, o.m_Qty = 0; }, "Hotkey order does not contain a side."},
        {[](COrderMsg& o) { o.m_Qty = 0; }, "Hotkey order contains an invalid quantity."},
        {[](COrderMsg& o) { o.m_Sym = QStringLiteral("  "); }, "Hotkey order does not contain a symbol."},
        {[](COrderMsg& o) { o.m_LmtPrice = 0; }, "Hotkey order contains an invalid limit price."},
        {[](COrderMsg& o) { o.m_PriceType = PriceTypes::LmtStp; }, "Hotkey order contains an invalid stop price."},
        {[](COrderMsg& o) { o.m_PriceType = 0; }, "Hotkey order contains an unknown price."},
        {[](COrderMsg& o) { o.m_PriceType = 0, o.m_Dest = QStringLiteral("SWIPE"); }, nullptr},
        {[](COrderMsg& o) { o.m_Acct.clear(); }, "Hotkey order does not contain an account."},
        {[](COrderMsg& o) { o.m_Acct = QStringLiteral("NOPE"); },
         "Hotkey order contains an account which is not valid for this trader."},
        {[](COrderMsg& o) { o.m_Dest.clear(); }, "Hotkey order does not contain a destination."},
        {[](COrderMsg& o) { o.m_Tif = 'Z'; }, "Hotkey order does not contain a Tif."},
    };
    for (const auto& c : cases) {
        // A fresh order for each case keeps one case's change out of the next.
        COrderMsg order;
        good(order);
        c.change(order);
        ModalScript script;
        QString text;
        script.ThenAnswer(text, IDOK);
        EXPECT_EQ(l1->ValidateHotKeyOrder(order), c.message == nullptr) << (c.message ? c.message : "passes") << " got "
                                                                        << text.toStdString();
        // A passing order must show no box, so the text stays empty.
        EXPECT_EQ(text, c.message ? QString::fromLatin1(c.message) : QString());
    }
}

TEST_F(LevelOneHotKeyTest, TheRowWordsAndQuantityRules)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    CLevelOneHotKeyOrders orders(*l1);
    // Rounding up affects the half: a short position of 350 halves to 175, which becomes 200.
    settings.m_RoundUp = true;
    l1->m_position = -350;
    CHotKeyRow row;
    row.Action = 8; // close half
    // The position is short, so closing part of it is a buy.
    EXPECT_EQ(orders.RowSide(row), 'B');
    EXPECT_EQ(orders.RowQuantity(row, QStringLiteral("IBM"), 'B'), 200);
    row.Action = 7;
    // Action 7 takes the whole position and is not rounded: 350 stays 350.
    EXPECT_EQ(orders.RowQuantity(row, QStringLiteral("IBM"), 'B'), 350);
    l1->m_position = 0;
    // With no position there is nothing to close, and the side is 0, the value ValidateHotKeyOrder
    // reports as a missing side.
    EXPECT_EQ(orders.RowSide(row), 0);
    row.Action = 1;
    row.Quantity = CHotKeyRow::QtyCurrent;
    // QtyCurrent reads the form's field, thousands separator included.
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("1,200"));
    EXPECT_EQ(orders.RowQuantity(row, QStringLiteral("IBM"), 'B'), 1200);
    // "(Current)" adds the row's offset to the field's own.
    row.Price = QStringLiteral("(Current)");
    // The offset works on a word and on a number alike: .03 + .02 gives "(Bid) + .05", and 10.5 +
    // 0.02 gives "10.52".
    row.PriceOffset = 0.02;
    l1->GetPriceCombo()->SetWindowText(QStringLiteral("(Bid) + .03"));
    EXPECT_EQ(orders.RowPriceText(row), "(Bid) + .05");
    l1->GetPriceCombo()->SetWindowText(QStringLiteral("10.5"));
    EXPECT_EQ(orders.RowPriceText(row), "10.52");
    EXPECT_TRUE(CLevelOneHotKeyOrders::IsCurrentWord(QStringLiteral("Current")));
    EXPECT_TRUE(CLevelOneHotKeyOrders::IsDefaultWord(QString()));
    EXPECT_TRUE(CLevelOneHotKeyOrders::IsDefaultWord(QStringLiteral("Default")));
    row.Destination = QStringLiteral("ARCA");
    EXPECT_EQ(orders.ResolveRowDestination(row), "ARCA");
    settings.m_RoundUp = false;
}

// On the expanded form an order key fills the form's own fields too: a "Default" time in force
// is the destination's, whatever the field held (here none).
// A hot-key order of a window opened for a staged desk order goes as the desk order's child, and only
// for its symbol and side: "Side does not match desk order." and nothing sent otherwise.
TEST_F(LevelOneHotKeyTest, AHotKeyOrderOfADeskWindowIsTheDeskOrdersChild)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("IBM");
    record->m_BidPrice = 10.4;
    record->m_AskPrice = 10.6;
    record->m_LastPrice = 10.5;
    // The cache takes ownership of the record, and the test goes on with the plain pointer it
    // returns.
    CQuoteInfo* quote =
        Global().GetCache().AddQuoteInfo(CBaseCache::QualifySymbol(QStringLiteral("IBM"), 'E'), std::move(record));
    ASSERT_NE(quote, nullptr);
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
    l1->SetSymbol(QStringLiteral("IBM"), false, false);
    l1->QuoteRow().m_pQuote = quote;
    COrderUpdateItem desk;
    desk.m_Sym = QStringLiteral("IBM");
    desk.m_RecordId = 77;
    // The frame points at the local item, so the side changed in the loop below is seen without
    // setting the pointer again. It must be cleared before the item goes out of scope.
    l1->m_deskOrderItem = &desk;
    const CHotKeyRow row = OrderHotKey(1, 100, QStringLiteral("10.50"), QStringLiteral("ARCA"), QStringLiteral("ACC1"));
    COrderCapture capture(Global());
    struct Case {
        char deskSide;
        bool sent;
    };
    // The row buys, so a desk order to sell refuses it and one to buy lets it through.
    for (const Case c : {Case{'S', false}, Case{'B', true}}) {
        SCOPED_TRACE(c.deskSide);
        desk.m_Side = c.deskSide;
        capture.sent.clear();
        QStringList shown;
        ModalScript script;
        // More answers are queued than the one box expected, so an extra box is closed and its
        // text turns up in the failure output.
        for (int i = 0; i < 3; ++i)
            script.ThenAnswer(shown, IDOK);
        CLevelOneHotKeyOrders(*l1).SendHotKeyOrder(row, QString());
        ASSERT_EQ(capture.sent.size(), c.sent ? 1u : 0u) << shown.join(u'|').toStdString();
        if (c.sent) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            EXPECT_EQ(capture.sent[0].side, 'B');
            EXPECT_TRUE(capture.sent[0].orderFlags & 0x1000000);
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0], LoadResString(OrderEntryIds::IdsL1DeskSide));
        }
    }
    l1->m_deskOrderItem = nullptr;
    l1->QuoteRow().m_pQuote = nullptr;
}

// "Focus To OE" in the Focus Window brings back the window its symbol came from; without one, or in a
// window that is not the Focus Window, nothing comes forward.
TEST_F(LevelOneHotKeyTest, FocusToOeBringsBackTheWindowTheSymbolCameFrom)
{
    CLevelOneFrame* source = Open();
    ASSERT_NE(source, nullptr);
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    ASSERT_NE(l1, source);
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    QList<CBaseFrame*> fronted;
    // The hook records which frames would be brought forward, so the test does not rely on the
    // real window order.
    manager->m_bringToFront = [&fronted](CBaseFrame* f) { fronted << f; };
    // The hook refers to a local list, so it is removed by a destructor, which also runs when an
    // assertion leaves the test early.
    struct Restore {
        CWindowManager* manager;
        ~Restore() { manager->m_bringToFront = nullptr; }
    } restore{manager};
    ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12030, VK_F11, 0, 30)}));
    l1->m_bFocusWindow = true;
    PressIn(l1, Qt::Key_F11);
    EXPECT_TRUE(fronted.isEmpty()) << "no symbol came yet";
    l1->OnFocusWindowSymbol(nullptr, source, QStringLiteral("IBM"));
    // Anything brought forward by the symbol's arrival is dropped, so the next check counts the
    // key press alone.
    fronted.clear();
    PressIn(l1, Qt::Key_F11);
    EXPECT_EQ(fronted, QList<CBaseFrame*>{source});
    // The source window was given earlier; turning the flag off shows that this alone stops the
    // key.
    l1->m_bFocusWindow = false;
    fronted.clear();
    PressIn(l1, Qt::Key_F11);
    EXPECT_TRUE(fronted.isEmpty());
}

TEST_F(LevelOneHotKeyTest, AnOrderKeyOnTheExpandedFormTakesTheDestinationsTimeInForce)
{
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    l1->SwitchView(true);
    ASSERT_TRUE(l1->IsExpandedForm());
    // The time in force field is checked after the switch to the expanded form, since the steps
    // below use it without a null check.
    ASSERT_NE(l1->GetTifCombo(), nullptr);
    l1->FillTifCombo();
    CHotKeyRow row = OrderKey(11001, VK_F5, CHotKeyRow::ModeLoad);
    row.Symbol = QStringLiteral("Current");
    row.Action = 1; // buy
    row.Quantity = 200;
    row.Tif = QStringLiteral("Default");
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
    // The list is filled but nothing is selected, so the DAY expected at the end has to come from
    // the hot key.
    l1->GetTifCombo()->SetCurSel(-1);

    PressIn(l1, Qt::Key_F5);
    EXPECT_EQ(l1->m_pendingHotKey, 11001);
    EXPECT_FALSE(l1->m_hotKeyWaiting);
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "200");
    EXPECT_EQ(l1->GetTifCombo()->GetWindowText(), "DAY");
}

} // namespace
