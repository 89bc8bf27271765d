// The List order entry window opened as the program opens it: by a local program's message, with
// rows for its symbols; its entry fields on the selected rows; driven by the keyboard; its
// section keys written and read back (the rows, the columns, the stale keys of a longer list);
// a layout that reopens it only with Keep; its settings dialog; its picture in both languages.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/cache/CacheContainers.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/QtColour.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/FileDialog.h"
#include "platformgui/IdleUpdate.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/orderentry/ListOeIds.h"
#include "windows/orderentry/LoeFrame.h"
#include "windows/orderentry/LoeSettingsDlg.h"
#include "windows/orderentry/LoeView.h"
#include "windows/orderentry/OrderEntryFamily.h"

using namespace ListOeIds;

namespace {

// Fixture that turns the List window on and pins the defaults the tests' literals come from:
// quantity 1000, step 100, price step 0.01, "(Ask)" for a buy list and "(Bid)" for a sell list.
// The helpers are static and go through Global(), which outlives a single test, so a test that
// changes more of that state than TearDown resets has to put it back itself.
class ListOeWindowTest : public OrderEntryWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        // With this flag off the opening action adds no window, so OpenFor would return null
        // throughout. TearDown clears it again.
        Global().m_cmdInfo.m_bListOe = true;
        CSettingsStore& s = *Global().m_pSettingsStore;
        s.m_PriceDef = true;
        s.m_BuyPrice = s.m_BuyPricePre = QStringLiteral("(Ask)");
        s.m_SellPrice = s.m_SellPricePre = QStringLiteral("(Bid)");
        s.m_QtyToOpen = 1000;
        // One press of Right adds this step: 1000 becomes 1100 in the keyboard test.
        s.m_QtyInc = 100;
        s.m_PriceInc = 0.01;
        s.m_PriceAsNum = true;
        // The single account of the station here. Tests that need an unknown account use another
        // name, such as "GONE".
        AddAccount(QStringLiteral("ACC1"));
    }
    void TearDown() override
    {
        // The keyboard test sends keys with Shift and Ctrl; releasing them all keeps a held
        // modifier from reaching the next test.
        Keys::ReleaseAllKeys();
        Global().m_cmdInfo.m_bListOe = false;
        OrderEntryWindowTest::TearDown();
    }
    // Sends the message value ("SIDE,number,number,symbol,...") through the window manager and
    // finds the result by comparing the frame count. A refused message leaves the count as it was
    // and gives null. Otherwise the new window is taken to be the last in m_allFrames, and the
    // cast gives null if that frame is of another type.
    static CLoeFrame* OpenFor(const QString& value)
    {
        const qsizetype before = Global().m_allFrames.size();
        CWindowManager::Get()->RunGeneralAction(69, value, nullptr);
        PumpEvents(10);
        if (Global().m_allFrames.size() == before) return nullptr;
        return dynamic_cast<CLoeFrame*>(Global().m_allFrames.last());
    }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }
    static QStringList Symbols(CLoeView* view)
    {
        QStringList out;
        // Data rows count from 1 up to and including RowCount(); row 0 of the grid is the header.
        for (int r = 1; r <= view->RowCount(); ++r)
            out << view->RowSymbol(r);
        return out;
    }
    static QStringList Quantities(CLoeView* view)
    {
        QStringList out;
        for (int r = 1; r <= view->RowCount(); ++r)
            out << view->CellText(r, CLoeView::ColQty);
        return out;
    }
};

TEST_F(ListOeWindowTest, ALocalProgramsMessageOpensItWithARowPerSymbol)
{
    // The lower-case "msft" checks that symbols are put in upper case: the row must read MSFT.
    CLoeFrame* loe = OpenFor(QStringLiteral("SELL,40,50,IBM,msft,AAPL"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    // The first window takes the section numbered 0.
    EXPECT_EQ(loe->m_strSection, "Loe-0");
    EXPECT_EQ(Symbols(view), QStringList({"IBM", "MSFT", "AAPL"}));
    EXPECT_EQ(view->SideField().GetWindowText(), "SELL");
    EXPECT_EQ(view->GetDlgItem(IdcLoeSend)->GetWindowText(), "SELL");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_TRUE(view->IsRowChecked(r));
        ASSERT_NE(view->PriceCell(r), nullptr);
        // A SELL list starts from the sell default, so the text "(Bid)" must have been parsed into
        // the Bid kind in each row's price cell.
        EXPECT_EQ(view->PriceCell(r)->m_kind, CLoePriceCell::Bid) << r;
        EXPECT_EQ(view->CellText(r, CLoeView::ColQty), "1000");
    }
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(view->IsKeep());
    EXPECT_EQ(view->PriceField().GetWindowText(), "(Bid)");
    // The S column is hidden by default.
    EXPECT_EQ(view->GetColumns()[3].width, 0);

    // What the message may not carry opens nothing.
    EXPECT_EQ(OpenFor(QStringLiteral("HOLD,1,1,IBM")), nullptr);
    // The second field has to be a number; "x" makes the whole message fail, although the side and
    // the symbol are good.
    EXPECT_EQ(OpenFor(QStringLiteral("SELL,x,1,IBM")), nullptr);
    Global().m_cmdInfo.m_bListOe = false;
    // This value is well formed, so the cleared option is the sole reason for the null.
    EXPECT_EQ(OpenFor(QStringLiteral("BUY,1,1,IBM")), nullptr);
}

// The rows' quotes are asked for by root and share class; leaving, the window names the keys its
// replies registered it under.
TEST_F(ListOeWindowTest, ItsQuoteRequestNamesEachRowsRootAndShareClass)
{
    QList<QStringList> asked;
    CWindowManager* manager = CWindowManager::Get();
    // The hook sees each window request; the cast and m_Registering keep just the quote requests
    // that register, so cancelling ones do not end up in the list.
    manager->m_onWindowRequest = [&](const CBaseMsg& request, const CRegBase*) {
        if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&request); quotes && quotes->m_Registering)
            asked << quotes->m_Sym;
    };
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,BRK.B"));
    // The hook holds a reference to the local list, so it is removed before the first ASSERT,
    // which could otherwise return from the test and leave the manager calling into a dead frame.
    manager->m_onWindowRequest = nullptr;
    ASSERT_NE(loe, nullptr);
    ASSERT_FALSE(asked.isEmpty());
    // A symbol without a share class gets "*" after the at sign, and the dot of BRK.B becomes the
    // split: root BRK, class B. The last request is compared, as it is the one that covers both
    // rows.
    EXPECT_EQ(asked.last(), QStringList({"IBM@*", "BRK@B"}));
}

// A row whose quote the cache already holds whole is answered from it, and the window is registered
// under the key the composite updates carry.
TEST_F(ListOeWindowTest, ARowAnsweredFromTheCacheHearsTheCompositeUpdates)
{
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_Instrument = 'E';
    quote->m_LastPrice = 181.27;
    quote->m_ValidFlags[0] |= 0x01;
    quote->m_ValidFlags[1] |= 0x02;
    // The quote has to be cached before the window opens, since the row is to find it there while
    // it is being built.
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::move(quote));
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM"));
    ASSERT_NE(loe, nullptr);
    // The cache entry was added with a null share class, yet the registration must be under
    // "IBM@*", the same form the quote request uses for a plain symbol.
    EXPECT_TRUE(Global().GetRegTable().Holds(u"IBM@*", MsgTypes::QuoteMsg, loe));
    loe->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(ListOeWindowTest, EntryFieldsChangeTheSelectedRowsElseAll)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,A,B,C,D,E"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    ASSERT_EQ(view->RowCount(), 5);
    // With rows 2 and 3 selected the edit below reaches those two alone; the other three keep
    // 1000.
    view->SelectRows({2, 3});
    view->QtyField().SetWindowText(QStringLiteral("700"));
    EXPECT_EQ(Quantities(view), QStringList({"1000", "700", "700", "1000", "1000"}));
    // Without a selection the same field writes to all five rows, which is why 900 also replaces
    // the 700 of rows 2 and 3.
    view->OnClearSelections();
    view->QtyField().SetWindowText(QStringLiteral("900"));
    EXPECT_EQ(Quantities(view), QStringList({"900", "900", "900", "900", "900"}));

    // A price expression typed while quotes run: the rows follow (Ask) with the offset.
    view->PriceField().SetWindowText(QStringLiteral("(Ask) + .02"));
    PumpEvents(10);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(view->PriceCell(r)->m_kind, CLoePriceCell::Ask);
        EXPECT_DOUBLE_EQ(view->PriceCell(r)->m_offset, 0.02);
    }
    // "NONE" empties the rows' type; "<Default>" gives each row its own account.
    view->TypeField().SetCurSel(view->TypeField().FindStringExact(-1, QStringLiteral("STP")));
    view->ApplyPriceType();
    EXPECT_EQ(view->PriceCell(1)->m_typeText, "STP");
    // STP was set just before, so the empty text checked next shows that NONE cleared a type and
    // did not merely find none there.
    view->TypeField().SetCurSel(view->TypeField().FindStringExact(-1, QStringLiteral("NONE")));
    view->ApplyPriceType();
    EXPECT_EQ(view->PriceCell(1)->m_typeText, "");
    view->AccountField().SetWindowText(QStringLiteral("ACC1"));
    view->ApplyAccount();
    EXPECT_EQ(view->PriceCell(4)->m_account, "ACC1");
}

TEST_F(ListOeWindowTest, APriceWordTakesTheTypeAwayAndOnlyStopLimitsTakeAStopPrice)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    view->TypeField().SetCurSel(view->TypeField().FindStringExact(-1, QStringLiteral("STP LMT")));
    view->ApplyPriceType();
    // The enabled state of the fields is brought up to date in the idle pass, so one has to run
    // before IsWindowEnabled is asked.
    RunIdlePass();
    EXPECT_TRUE(view->StopField().IsWindowEnabled());
    view->StopField().SetWindowText(QStringLiteral("9.5"));
    EXPECT_DOUBLE_EQ(view->PriceCell(2)->m_stopPrice, 9.5);
    // The last eight characters are the type and the stop price as the cell shows them: a space,
    // STP, a space and 9.5.
    EXPECT_EQ(view->PriceCell(2)->DisplayText().right(8), " STP 9.5");

    // MKT is a word and not a price, so a type no longer applies: both rows lose STP LMT, the type
    // and stop fields are disabled, and the stop field falls back from 9.5 to "0".
    view->PriceField().SetWindowText(QStringLiteral("MKT"));
    PumpEvents(10);
    RunIdlePass();
    EXPECT_FALSE(view->TypeField().IsWindowEnabled());
    EXPECT_FALSE(view->StopField().IsWindowEnabled());
    EXPECT_EQ(view->StopField().GetWindowText(), "0");
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(view->PriceCell(r)->m_kind, CLoePriceCell::Word);
        EXPECT_EQ(view->PriceCell(r)->m_typeText, "");
    }
    // Back to a price with a number: the type may be chosen again.
    view->PriceField().SetWindowText(QStringLiteral("10.5"));
    PumpEvents(10);
    RunIdlePass();
    EXPECT_TRUE(view->TypeField().IsWindowEnabled());
    EXPECT_EQ(view->PriceCell(1)->m_kind, CLoePriceCell::Number);
}

TEST_F(ListOeWindowTest, ServerStopsAreOfferedOnlyWhenTheServerKeepsThem)
{
    CGlobal& g = Global();
    const quint32 features = g.m_stationCfg.m_features[0];
    const qint32 loginFlags = g.m_loginReplyFlags;
    // Both values are shared by the whole program. The guard restores them even when an ASSERT in
    // the loop returns early.
    const auto restore = qScopeGuard([&] {
        g.m_stationCfg.m_features[0] = features;
        g.m_loginReplyFlags = loginFlags;
    });
    const struct {
        const char* what;
        bool right, serverKeeps, offered;
    } cases[] = {
        {"the right and the server's flag", true, true, true},
        {"the right without the server's flag", true, false, false},
        {"the server's flag without the right", false, true, false},
    };
    for (const auto& c : cases) {
        // Only the bit under test is set or cleared; the other feature bits stay as the station
        // has them. In the second case, for example, 0x100 is set here while 0x1 is cleared from
        // the login flags, and S-STP must be missing.
        g.m_stationCfg.m_features[0] = c.right ? (features | 0x100) : (features & ~0x100u);
        g.m_loginReplyFlags = c.serverKeeps ? (loginFlags | 0x1) : (loginFlags & ~0x1);
        // A new window is opened for each case, after the flags are set, so its type list is built
        // under them.
        CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM"));
        ASSERT_NE(loe, nullptr) << c.what;
        CLoeView* view = loe->View();
        // FindStringExact gives a negative index when the text is absent, so "at least 0" means
        // the type is offered.
        EXPECT_EQ(view->TypeField().FindStringExact(-1, QStringLiteral("S-STP")) >= 0, c.offered) << c.what;
        loe->CloseWithoutSaving();
        PumpEvents(20);
    }
}

TEST_F(ListOeWindowTest, TheKeyboardStepsRowsAndSends)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    QWidget* window = loe->GetMainWindow();
    view->SetKeep(true);
    view->Grid().SetFocus();
    PumpEvents(10);
    // Right adds the quantity step, Left with Alt the Alt step (none set: nothing).
    KeyTo(window, Qt::Key_Right);
    // No row is selected, so the step of 100 goes to both: 1000 + 100 = 1100.
    EXPECT_EQ(Quantities(view), QStringList({"1100", "1100"}));
    KeyTo(window, Qt::Key_Left, Qt::ShiftModifier); // no Shift step: nothing
    EXPECT_EQ(Quantities(view), QStringList({"1100", "1100"}));
    // A Ctrl step set: Ctrl+Right steps the rows (the window cycling takes Ctrl+Right only without one).
    Global().m_pSettingsStore->m_QtyIncs = {100, 0, 500, 0};
    KeyTo(window, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Quantities(view), QStringList({"1600", "1600"}));
    Global().m_pSettingsStore->m_QtyIncs = {};
    // Up raises the offset of both rows, which share one expression: it goes back to the field.
    KeyTo(window, Qt::Key_Up);
    // The offset started at 0 and went up by the price step of 0.01; it is compared with a
    // tolerance because it results from floating-point arithmetic.
    EXPECT_NEAR(view->PriceCell(1)->m_offset, 0.01, 1e-9);
    EXPECT_EQ(view->PriceField().GetWindowText(), "(Ask) + .01");

    // No checked row: Ctrl+Return tells so and leaves the window open.
    view->SetRowChecked(1, false);
    view->SetRowChecked(2, false);
    // The answer has to be queued before the key is sent: the message box is modal, and nothing
    // after KeyTo would run until it is closed.
    ModalScript script;
    QString told;
    script.ThenAnswer(told, IDOK);
    KeyTo(window, Qt::Key_Return, Qt::ControlModifier);
    PumpEvents(20);
    EXPECT_EQ(told, "No orders are currently selected.");
    EXPECT_TRUE(Global().m_allFrames.contains(loe));

    // A plain Return does not send while EnterXmit is off.
    Global().m_pSettingsStore->m_EnterXmit = false;
    // A script without steps, used as a counter of message boxes. Both rows are still unchecked,
    // so an attempt to send would bring up the "No orders" box again; a count of 0 shows that
    // Return did not try.
    ModalScript none;
    KeyTo(window, Qt::Key_Return);
    PumpEvents(20);
    EXPECT_EQ(none.Ran(), 0);
}

// As the focus window, its "Focus To OE" action (30) brings back the window that switched to it;
// not the focus window, the action does nothing.
TEST_F(ListOeWindowTest, TheFocusActionGoesBackToTheWindowThatSwitchedHere)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM"));
    ASSERT_NE(loe, nullptr);
    CWindowManager* manager = CWindowManager::Get();
    CBaseFrame* main = manager->MainWindow();
    ASSERT_NE(main, nullptr);
    // First without the focus role: the switch must pass this window by and leave its source id at
    // 0.
    loe->m_bFocusWindow = false;
    manager->SwitchToFocusWindow(nullptr, main, QString());
    EXPECT_EQ(loe->m_focusSourceId, 0);
    loe->m_bFocusWindow = true;
    manager->SwitchToFocusWindow(nullptr, main, QString());
    // The source is remembered by receiver id, and that id is what action 30 uses to find its way
    // back.
    EXPECT_EQ(loe->m_focusSourceId, main->ReceiverId());
    loe->ActivateFrame();
    // Activation is up to the window system and comes later than the call, so it is waited for. It
    // is asserted because main becoming active proves nothing unless this window was active before
    // the action.
    ASSERT_TRUE(WaitFor([&] { return loe->GetMainWindow()->isActiveWindow(); }, 5000));
    loe->RunWindowAction(30);
    EXPECT_TRUE(WaitFor([&] { return main->GetMainWindow()->isActiveWindow(); }, 5000));
    loe->m_bFocusWindow = false;
}

// A row's default account: the destination's (here every destination's, the "*" record), else none,
// even on a station of one account: such a row is refused until an account is picked.
TEST_F(ListOeWindowTest, ARowsDefaultAccountIsTheDestinationsNeverJustTheOnlyAccount)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    auto& dests = Global().GetCache().m_destProperties;
    const size_t before = dests.size();
    // Removes just the records added after this point. The iterator is worked out inside the
    // guard, because push_back may move the storage and make an earlier one invalid.
    const auto restore = qScopeGuard([&] { dests.erase(dests.begin() + std::ptrdiff_t(before), dests.end()); });
    // Without a destination record the answer is empty, although ACC1 is the one account that
    // could be meant.
    EXPECT_EQ(view->GetDefaultAccount(QStringLiteral("IBM"), QStringLiteral("NSDQ")), QString());
    auto every = MakeOwned<CPropDestItemEx>();
    every->m_Dest = QStringLiteral("*");
    every->m_Instrument = 'E';
    every->m_DefAcct = QStringLiteral("ACC1");
    // The "*" record now covers NSDQ as well, so the same call gives ACC1.
    dests.push_back(std::move(every));
    EXPECT_EQ(view->GetDefaultAccount(QStringLiteral("IBM"), QStringLiteral("NSDQ")), QStringLiteral("ACC1"));
}

TEST_F(ListOeWindowTest, TheLastRoundKeepsItsOrdersByRecordIdAndForgetsTheClosedOnes)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    // Clears the round to its fixed 100 places; the unused ones have no positive record id, and
    // the lambda below skips them.
    view->ResetLastRound();
    // Out of order and with 9 twice: the round must keep one entry per id, sorted from the
    // highest, giving 9, 7, 5.
    for (qint32 id : {5, 9, 7, 9})
        view->RecordLastRoundOrder(id, QStringLiteral("ACC1"), QStringLiteral("IBM"));
    const auto ids = [&] {
        QList<qint32> out;
        for (const auto& e : view->LastRound())
            if (e.RecordId > 0) out << e.RecordId;
        return out;
    };
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(ids(), (QList<qint32>{9, 7, 5})); // cancelled from the last: ascending record ids
    EXPECT_EQ(view->LastRound().size(), 100u);
    // An order stays while its status is a live one, whatever its leaves say.
    const struct {
        const char* what;
        qint32 recordId, leaves, status;
        const char* account;
        QList<qint32> after;
    } updates[] = {
        {"a working order of the station", 7, 100, OrderStatus::New, "ACC1", {9, 7, 5}},
        {"a partly filled one", 7, 50, OrderStatus::PartiallyFilled, "ACC1", {9, 7, 5}},
        {"a filled one", 7, 0, OrderStatus::Filled, "ACC1", {9, 5}},
        {"a cancelled one whose update still carries its leaves", 5, 100, OrderStatus::Canceled, "ACC1", {9}},
        {"an order of an account the station no longer has", 9, 100, OrderStatus::New, "GONE", {}},
    };
    for (const auto& u : updates) {
        // Each case gets a fresh message, so no field is carried over from the case before.
        COrderUpdateMsg update;
        update.m_RecordId = u.recordId;
        update.m_LvsQty = u.leaves;
        update.m_Status = u.status;
        update.m_Acct = QString::fromLatin1(u.account);
        view->ForgetClosedOrder(update);
        EXPECT_EQ(ids(), u.after) << u.what;
    }
    loe->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(ListOeWindowTest, RowsRefusedByTheWindowsCheckAreCountedAndKept)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    view->SetKeep(true);
    // Turns on the box that tells how many orders were not sent; the script below has to answer
    // it, or SendAllOrders would not return.
    view->m_notSentBox = true;
    // No quote record, no account of the table: both rows refused and counted; each row keeps the reason
    // of the first check that refuses it (no quote, so no price).
    ModalScript script;
    QString told;
    script.ThenAnswer(told, IDOK);
    view->SendAllOrders();
    PumpEvents(20);
    EXPECT_EQ(view->LastNotSent(), 2);
    EXPECT_EQ(told, "2 order(s) were not able to be sent.");
    // Reasons are kept by row number. value() gives an empty text for a row without one, so the
    // check of row 1 below also proves that it has an entry.
    EXPECT_EQ(view->RefusedRows().value(2), "Invalid price.");
    EXPECT_EQ(view->RowCount(), 2);
    EXPECT_FALSE(view->RefusedRows().value(1).isEmpty());
}

TEST_F(ListOeWindowTest, ItsSectionKeepsRowsAndFieldsAndDropsTheKeysOfALongerList)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("SELL,-1,-1,IBM,MSFT,AAPL"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    view->SetKeep(true);
    // Texts with the characters the saved form uses for itself come back as they were.
    view->PriceCell(2)->m_account = QStringLiteral("A|B=C~D");
    // The argument is the section number: this writes "Loe-1", with the row count under "Orders"
    // and one key per row, Order1 to Order3.
    loe->SaveState(1);
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Orders"), "3");
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Keep"), "1");
    EXPECT_NE(Get(QStringLiteral("Loe-1"), "Order3"), "<none>");
    // The nine characters compared are the side, a comma and the quantity, the first two values of
    // the entry fields.
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Fields").left(9), "SELL,1000");
    // The window saved as "Loe-1" refreshes the look of "Loe-0".
    EXPECT_EQ(Get(QStringLiteral("Loe-0"), "Cols"), "0 1 2 3");

    // The higher row goes first. Deleting row 1 first would move the others up and there would be
    // no row 3 left. What stays is MSFT, the row that carries the odd account text.
    view->Grid().DeleteRow(3);
    view->Grid().DeleteRow(1);
    loe->SaveState(1);
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Orders"), "1");
    // Saving a shorter list must delete the keys past its end, not just lower the count from 3 to
    // 1.
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Order2"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Order3"), "<none>");

    // Keep off: only "Keep" goes.
    view->SetKeep(false);
    loe->SaveState(1);
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Keep"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("Loe-1"), "Orders"), "1");
    loe->CloseWithoutSaving();
    PumpEvents(10);

    // Reopened for the section: the row and its texts.
    Ini::WriteString(QStringLiteral("Loe-1"), QStringLiteral("Keep"), QStringLiteral("1"), Global().m_desktopFile);
    // The count of open windows of this type selects the section for the next one: 1 leads to
    // "Loe-1". It is set back to 0 right after the call because the array is shared by the
    // program.
    Global().m_instanceCounts[size_t(CLoeFrame::WindowType - FirstWindowType)] = 1;
    CBaseFrame* reopened = Global().OpenLoeWindow(-1, -1, {}, {}, true);
    Global().m_instanceCounts[size_t(CLoeFrame::WindowType - FirstWindowType)] = 0;
    auto* again = dynamic_cast<CLoeFrame*>(reopened);
    ASSERT_NE(again, nullptr);
    // MSFT was row 2 when its account was set and is row 1 now, so both the row and its text must
    // have come from the saved key.
    EXPECT_EQ(Symbols(again->View()), QStringList({"MSFT"}));
    EXPECT_EQ(again->View()->PriceCell(1)->m_account, "A|B=C~D");
    EXPECT_TRUE(again->View()->IsKeep());
    EXPECT_EQ(again->View()->SideField().GetWindowText(), "SELL");
    again->CloseWithoutSaving();
    PumpEvents(10);

    // A numbered section without Keep opens nothing.
    Ini::DeleteKey(QStringLiteral("Loe-1"), QStringLiteral("Keep"), Global().m_desktopFile);
    Global().m_instanceCounts[size_t(CLoeFrame::WindowType - FirstWindowType)] = 1;
    // The rows are still in the section, so the missing Keep alone makes the call return null.
    EXPECT_EQ(Global().OpenLoeWindow(-1, -1, {}, {}, true), nullptr);
    Global().m_instanceCounts[size_t(CLoeFrame::WindowType - FirstWindowType)] = 0;
}

TEST_F(ListOeWindowTest, RepeatedColumnsInTheSectionStillGiveEveryColumnItsCells)
{
    // Written before the window opens, because the columns are read at that time. The first 1 is
    // accepted and its repeats are dropped; the columns not named follow in their own order,
    // giving 1 0 2 3.
    Ini::WriteString(QStringLiteral("Loe-0"), QStringLiteral("Cols"), QStringLiteral("1 1 1 1 "),
                     Global().m_desktopFile);
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    const CLoeColumns cols = view->GetColumns();
    EXPECT_EQ(cols[0].id, 1);
    EXPECT_EQ(cols[1].id, 0);
    ASSERT_NE(view->PriceCell(1), nullptr);
    EXPECT_EQ(view->RowSymbol(1), "IBM");
    // Dragging Price in front of Sym keeps the row and is what closing writes.
    view->OnColumnMoved(2, 0);
    EXPECT_EQ(view->RowSymbol(1), "IBM");
    ASSERT_NE(view->PriceCell(1), nullptr);
    // Closed by message and not by CloseWithoutSaving, because the check that follows needs the
    // section to be written.
    loe->SendMessage(WM_CLOSE);
    PumpEvents(10);
    EXPECT_EQ(Get(QStringLiteral("Loe-0"), "Cols"), "2 1 0 3");
}

TEST_F(ListOeWindowTest, TheSettingsDialogHidesAndShowsColumns)
{
    InEachLanguage([&](bool chinese, const QString&) {
        CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM"));
        ASSERT_NE(loe, nullptr);
        CLoeView* view = loe->View();
        ModalScript script;
        // Runs while the dialog is open inside the SendMessage below. An ASSERT in here returns
        // from this lambda and not from the test.
        script.Then([=](const Modal& m) { // the language only names the picture
            auto* dlg = dynamic_cast<CLoeSettingsDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->ColumnList().GetCheck(3), 0); // S hidden
            dlg->ColumnList().SetCheck(1, 0);            // Qty off
            dlg->ColumnList().SetCheck(3, 1);            // S on: it had no width
            const QImage shot = m.widget->grab().toImage();
            EXPECT_GT(shot.width(), 200);
#if ORVIX_PICTURES
            if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
                shot.save(QDir(QString::fromLocal8Bit(dir))
                              .filePath(chinese ? QStringLiteral("list-oe-settings-chi.png")
                                                : QStringLiteral("list-oe-settings-eng.png")));
#endif
            // Accepts the changes and ends the dialog, so that the SendMessage that opened it can
            // return.
            dlg->OnOK();
        });
        loe->SendMessage(WM_COMMAND, CmdLoeSettings, 0);
        PumpEvents(10);
        // If the dialog had not appeared, the checks inside the script would have been skipped
        // without a failure; this catches that.
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(view->GetColumns()[1].width, 0);
        // The column had width 0 and so no earlier width to return to; it gets the fixed
        // ShownWidth.
        EXPECT_EQ(view->GetColumns()[3].width, CLoeSettingsDlg::ShownWidth);
        // Nothing is saved, so the pass in the second language again starts with S hidden, as the
        // first check in the script expects.
        loe->CloseWithoutSaving();
        PumpEvents(10);
    });
}

TEST_F(ListOeWindowTest, UndoAllRebuildsTheRowsItWasOpenedWith)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT,AAPL"));
    ASSERT_NE(loe, nullptr);
    CLoeView* view = loe->View();
    // No row is selected, so all three rows go to 5. With MSFT deleted next, the undo has both
    // values and a row to bring back.
    view->QtyField().SetWindowText(QStringLiteral("5"));
    view->Grid().DeleteRow(2);
    ASSERT_EQ(view->RowCount(), 2);
    view->SetKeep(true);
    view->OnUndoAll();
    EXPECT_EQ(Symbols(view), QStringList({"IBM", "MSFT", "AAPL"}));
    EXPECT_EQ(Quantities(view), QStringList({"1000", "1000", "1000"}));
    EXPECT_EQ(view->QtyField().GetWindowText(), "1000");
    EXPECT_TRUE(view->IsKeep()); // Keep does not change
}

TEST_F(ListOeWindowTest, AWindowOfManyRowsStaysOnTheScreen)
{
    QStringList symbols;
    // S0 to S499, far more rows than a screen can show at full height.
    for (int i = 0; i < 500; ++i)
        symbols << QStringLiteral("S%1").arg(i);
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,") + symbols.join(u','));
    ASSERT_NE(loe, nullptr);
    EXPECT_EQ(loe->View()->RowCount(), 500);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // availableGeometry leaves out the areas reserved by the system, such as a task bar, so this
    // is stricter than the height of the screen.
    EXPECT_LE(loe->GetWindowRect().height(), screen->availableGeometry().height());
}

TEST_F(ListOeWindowTest, TheMainMenuOpensItOnlyWithTheListOption)
{
    Global().m_cmdInfo.m_bListOe = false;
    const qsizetype before = Global().m_allFrames.size();
    frame->SendMessage(WM_COMMAND, ID_WND_LIST_OE, 0);
    EXPECT_EQ(Global().m_allFrames.size(), before);

    Global().m_cmdInfo.m_bListOe = true;
    // Both texts are set before the window opens, since its title is built from them: the label, a
    // dash and the id.
    Global().m_cmdInfo.m_strPid = QStringLiteral("TRADER7");
    Global().m_cmdInfo.m_strLabel = QStringLiteral("Desk A");
    frame->SendMessage(WM_COMMAND, ID_WND_LIST_OE, 0);
    // Asserted before last() is used, which would otherwise return some older window.
    ASSERT_EQ(Global().m_allFrames.size(), before + 1);
    auto* loe = dynamic_cast<CLoeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(loe, nullptr);
    // The title is the station's; sending adds its progress after it.
    EXPECT_TRUE(loe->GetMainWindow()->windowTitle().startsWith(QStringLiteral("Desk A - TRADER7")))
        << loe->GetMainWindow()->windowTitle().toStdString();
    // The side field in the theme's side colours.
    const QPalette side = loe->View()->SideField().GetWidget()->palette();
    EXPECT_EQ(side.color(QPalette::Base), QColorFromRef(GetDarkThemeColor(5)));
    EXPECT_EQ(side.color(QPalette::Text), QColorFromRef(GetDarkThemeColor(8)));
    loe->CloseWithoutSaving();
    PumpEvents(20);
    // These are shared by the program and would show up in the titles of windows opened by later
    // tests.
    Global().m_cmdInfo.m_strPid.clear();
    Global().m_cmdInfo.m_strLabel.clear();
}

TEST_F(ListOeWindowTest, TheLastQuantityOfASymbolIsItsDefaultWithThePerSymbolOption)
{
    CBaseCache& cache = Global().GetCache();
    auto info = MakeOwned<CSymInfoItem>();
    info->m_Sym = QStringLiteral("MSFT");
    // The last quantity is stored for MSFT alone. With the option off both rows start at 1000;
    // with it on they start at 1000 and 700, as IBM has no record and falls back to the general
    // default.
    info->m_LastQty = 700;
    cache.m_symInfo.insert_or_assign(QStringLiteral("MSFT"), std::move(info));
    CSettingsStore& s = *Global().m_pSettingsStore;
    for (const bool perSymbol : {false, true}) {
        s.m_QtyPerSym = perSymbol;
        CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT"));
        ASSERT_NE(loe, nullptr);
        EXPECT_EQ(Quantities(loe->View()), (QStringList{"1000", perSymbol ? "700" : "1000"})) << perSymbol;
        loe->CloseWithoutSaving();
        PumpEvents(20);
    }
    s.m_QtyPerSym = false;
    // Both the option and the cached record go back, so that later tests find MSFT with the
    // general default.
    cache.m_symInfo.erase(QStringLiteral("MSFT"));
}

TEST_F(ListOeWindowTest, TheRightButtonOnTheHeaderRowMovesTheWindowAndOnARowDoesNot)
{
    CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT"));
    ASSERT_NE(loe, nullptr);
    loe->GetMainWindow()->move(100, 100);
    PumpEvents(20);
    QWidget* viewport = loe->View()->Grid().GetViewport();
    ASSERT_NE(viewport, nullptr);
    // Sends one right-button event to the grid's viewport and puts the real cursor at the same
    // point. The global position is worked out anew on each call, so a local point sent after the
    // window has moved refers to its new place.
    const auto mouse = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        const QPoint global = viewport->mapToGlobal(local);
        QCursor::setPos(global);
        // Qt reports a move with no button of its own; the held button appears in the buttons
        // argument, which is why that is passed separately.
        QMouseEvent e(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    const int headerY = loe->View()->Grid().GetRowHeight(0) / 2;
    // The corner is read back and not taken as 100,100, since the window rectangle may include a
    // border that move() counts differently.
    const QPoint start = loe->GetWindowRect().topLeft();
    mouse(QEvent::MouseButtonPress, QPoint(20, headerY), Qt::RightButton);
    mouse(QEvent::MouseMove, QPoint(50, headerY + 20), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPoint(50, headerY + 20), Qt::NoButton);
    // The pointer went from x 20 to 50 and 20 pixels down, and the window must follow by exactly
    // that much.
    EXPECT_EQ(loe->GetWindowRect().topLeft(), start + QPoint(30, 20));

    // On a row the press is the grid's: the window stays.
    const QPoint moved = loe->GetWindowRect().topLeft();
    // The middle of the first data row: the full height of the header plus half of the row's own.
    const int rowY = loe->View()->Grid().GetRowHeight(0) + loe->View()->Grid().GetRowHeight(1) / 2;
    mouse(QEvent::MouseButtonPress, QPoint(20, rowY), Qt::RightButton);
    mouse(QEvent::MouseMove, QPoint(60, rowY + 30), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPoint(60, rowY + 30), Qt::NoButton);
    EXPECT_EQ(loe->GetWindowRect().topLeft(), moved);

    // A right click on the header row (released within 3 pixels) opens the window menu, in place.
    const QStringList menu = FormWindowTest::PopupItems([&] {
        mouse(QEvent::MouseButtonPress, QPoint(20, headerY), Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, QPoint(23, headerY + 3), Qt::NoButton);
    });
    EXPECT_EQ(loe->GetWindowRect().topLeft(), moved);
    const QStringList system = {"System", "[", "~Restore", "Move", "Size", "Minimize", "Maximize", "-", "Close", "]"};
    ASSERT_GE(menu.size(), 4);
    EXPECT_EQ(menu.first(), "Actions");
    // The ten entries must stand together and in this order. "[" and "]" mark the start and end of
    // a submenu, and "-" is a separator.
    EXPECT_EQ(menu.mid(menu.indexOf("System"), system.size()), system);
    EXPECT_EQ(menu.mid(menu.size() - 3), (QStringList{"-", "Exit", "Exit All"}));
    EXPECT_EQ(menu.at(menu.indexOf("View") - 1), "-");
    loe->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(ListOeWindowTest, TheWindowInEnglishAndChinese)
{
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_BidPrice = 181.25;
    quote->m_AskPrice = 181.3;
    quote->m_LastPrice = 181.27;
    // Only IBM gets a quote, so the picture shows a row with prices beside rows that have none.
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::move(quote));
    for (const bool chinese : {false, true}) {
        ASSERT_TRUE(FormWindowTest::StartInLanguage(chinese, settings));
        CLoeFrame* loe = OpenFor(QStringLiteral("BUY,-1,-1,IBM,MSFT,AAPL,BRK.B"));
        ASSERT_NE(loe, nullptr);
        // The entitlement flags are set by hand on the first row, and the grid is refreshed
        // afterwards so that it is drawn with them.
        loe->View()->PriceCell(1)->m_entitledLast = loe->View()->PriceCell(1)->m_entitledBidAsk = true;
        loe->View()->RefreshGrid();
        // The buy list's default price word, in the start's language.
        EXPECT_EQ(loe->View()->PriceField().GetWindowText(),
                  chinese ? QString::fromUtf8("(卖价)") : QStringLiteral("(Ask)"));
        // The day order shows in the language; the rows and the saved fields keep its code.
        CLoeView& view = *loe->View();
        // The bool serves as the index: 0 for English, 1 for Chinese.
        const QString day = QString::fromUtf16(kTestLanguageDays[chinese].day);
        CTifCombo& tif = view.TifField();
        ASSERT_GE(tif.FindStringExact(-1, day), 0);
        if (chinese) {
            // The Chinese list must not also offer the plain code, or the order could be chosen
            // under two names.
            EXPECT_LT(tif.FindStringExact(-1, QStringLiteral("DAY")), 0);
        }
        tif.SetCurSel(tif.FindStringExact(-1, day));
        view.ApplyTif();
        EXPECT_EQ(view.PriceCell(1)->m_tifText, "DAY");
        CLoeEntryFields fields = view.ReadEntryFields();
        EXPECT_EQ(fields.tifText, "DAY");
        // Moves the combo away from the day order first. Otherwise the check after PutEntryFields
        // would pass even if it did nothing.
        tif.SetCurSel(tif.FindStringExact(-1, QStringLiteral("GTC")));
        view.PutEntryFields(fields);
        EXPECT_EQ(tif.GetWindowText(), day);
        const QSize shot = FormWindowTest::Shoot(loe->GetMainWindow(), chinese ? QStringLiteral("list-oe-chi.png")
                                                                               : QStringLiteral("list-oe-eng.png"));
        EXPECT_GE(shot.width(), CLoeFrame::DefaultWidth - 10);
        loe->CloseWithoutSaving();
        PumpEvents(20);
    }
    // Goes back to English, as the loop ends in Chinese and later tests compare English texts.
    ASSERT_TRUE(FormWindowTest::StartInLanguage(false, settings));
}

} // namespace
