// The Order Maintenance window against orvix-sim: it loads an order's stored record, is edited and
// sent by the keyboard, refuses what its checks refuse, closes an order, takes another order when
// opened again, tells a refused record request, is reopened by the desktop with its order, and is
// pictured in English and Chinese.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QDir>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "tests/windows/TestWindows.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platformgui/DateTimeCtrl.h"
#include "platform/IniFile.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "windows/orderentry/OrderMaintFrame.h"
#include "windows/orderentry/OrderMaintIds.h"
#include "windows/orderentry/OrderMaintView.h"

namespace {

using namespace FormWindowTest;
using namespace OrderMaintIds;

// The tests share one path: Start logs in and waits for the caches, Rest puts an order in the
// simulator and learns its record id, Open asks for the window, and Loaded waits until the view
// holds that record. StartOnResting chains the four and keeps the id in record. Results are read
// from two sides, the view's fields and the order cache, since a sent change shows in the cache
// only after the server has answered.
class OrderMaintSim : public ClosingTestWindows<SimAppTest> {
protected:
    // A failed ASSERT or a skip ends only this method, not the test that called it. Callers
    // therefore check for failure and for the skip themselves, or go through StartOnResting and
    // test its window for null.
    void Start()
    {
        RegisterOrderEntryFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        // DEMO2 is the second of the two accounts granted above. Tests rest orders for it or move
        // an order to it, so it must be in the cache before any window fills its account list.
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO2") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
    }
    // A buy limit far below the market: it rests. Its record id once the cache holds it.
    static qint32 Rest(const QString& acct, const QString& sym, int qty, const QString& tempId)
    {
        // The order enters the cache before it goes out, so the cache already knows it when the
        // first reply is handled.
        COrderMsg order;
        FillDayOrder(order, acct, sym, 'B', qty, 1.25, tempId);
        Global().GetCache().AddSentOrder(order);
        Global().SendToServer(order);
        // The result of the wait is not used: on a timeout id is still 0, and the callers take
        // anything not above 0 as a failure. The lookup runs anew on each try because the record
        // id comes only with the server's update.
        qint32 id = 0;
        WaitFor(
            [&] {
                id = FindOrder(sym) ? FindOrder(sym)->m_RecordId : 0;
                return id > 0;
            },
            10000);
        return id;
    }
    // Gives the first order with the symbol, whatever its account or state, so a test that rests
    // two orders must give them different symbols. The item belongs to the cache; null means that
    // there is no order map yet or no match.
    static const COrderUpdateItem* FindOrder(const QString& sym)
    {
        const auto* map = Global().GetCache().GetOrderMap('E');
        if (!map) return nullptr;
        for (const auto& [key, item] : *map)
            if (item && item->m_Sym == sym) return item;
        return nullptr;
    }
    // The frame comes from a search of the open windows, not from the call that opens it. It may
    // therefore be one that was open before, and it is null when opening was refused and none was
    // there.
    static COrderMaintFrame* Open(qint32 record, const QString& acct)
    {
        Global().OpenOrderMaintWindow(record, acct, 'E');
        return FirstOpenFrame<COrderMaintFrame>();
    }
    // A buy resting for the account (its record id in id), and the window opened on it for the
    // account as typed (the account itself when empty) with its record loaded; null (the test
    // failed) otherwise.
    COrderMaintFrame* OpenOnResting(qint32& id, const QString& acct, const QString& sym, int qty, const QString& tempId,
                                    const QString& typed = {})
    {
        id = Rest(acct, sym, qty, tempId);
        // ADD_FAILURE records the failure without returning, which suits a method with a return
        // value, where ASSERT macros do not compile. The comma then makes null the value returned.
        if (id <= 0) return ADD_FAILURE() << "not resting: " << broker.sim.StdErr().constData(), nullptr;
        COrderMaintFrame* w = Open(id, typed.isEmpty() ? acct : typed);
        if (!w) return ADD_FAILURE() << "no window", nullptr;
        if (!Loaded(w, id)) return ADD_FAILURE() << "not loaded: " << broker.sim.StdErr().constData(), nullptr;
        return w;
    }
    // Start(), then the window on a buy resting for the account (OpenOnResting; its record id in
    // record): null when the start was skipped or a step failed, the failure recorded. A test goes
    // on only with a window.
    COrderMaintFrame* StartOnResting(const QString& acct, const QString& sym, int qty, const QString& tempId,
                                     const QString& typed = {})
    {
        return StartAndOpen([&] { Start(); }, [&] { return OpenOnResting(record, acct, sym, qty, tempId, typed); });
    }
    static int OpenCount() { return OpenFrameCount<COrderMaintFrame>(); }
    static bool Loaded(COrderMaintFrame* w, qint32 record)
    {
        // The id is compared, not just the presence of a record: a window taken over for another
        // order can still hold the earlier record until the new one arrives.
        return WaitFor([&] { return w->View()->Record() && w->View()->Record()->m_RecordId == record; }, 10000);
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // The tests reload the view from its own record. The copy keeps the source apart from the
    // record that the load may replace, and as a temporary it lives until the LoadRecord statement
    // ends. The shared fields are assigned through the base type, and the instrument is then set
    // by itself.
    static std::unique_ptr<COrderRecordRplyMsg> CopyOf(const COrderRecordRplyMsg& r)
    {
        auto copy = std::make_unique<COrderRecordRplyMsg>();
        static_cast<COrderRecordFields&>(*copy) = r;
        copy->m_Instrument = r.m_Instrument;
        return copy;
    }
    qint32 record = 0; // the order StartOnResting opened the window on
};

TEST_F(OrderMaintSim, LoadsTheRecordIsEditedByKeyboardAndSent)
{
    // The account is handed over with a blank on each side, while the account box is expected to
    // show plain DEMO1 further down, so the blanks must be dropped on the way.
    COrderMaintFrame* w = StartOnResting(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 300, QStringLiteral("OM-1"),
                                         QStringLiteral(" DEMO1 "));
    if (!w) return;
    // Titled with the station, after the name of the server entry when the instance has one.
    EXPECT_EQ(w->GetWindowText(), "DEMO");
    // The label is static and so shared by all frames. It is cleared again below, and the check
    // between is an EXPECT, which lets the clearing run even when the title is wrong.
    CBaseFrame::s_strInstanceLabel = QStringLiteral("Desk A");
    CWindowManager::Get()->RefreshAllTitles();
    EXPECT_EQ(w->GetWindowText(), "Desk A - DEMO");
    CBaseFrame::s_strInstanceLabel.clear();
    CWindowManager::Get()->RefreshAllTitles();
    COrderMaintView* view = w->View();
    EXPECT_EQ(view->QtyField().GetWindowText(), "300");
    EXPECT_EQ(view->LeavesField().GetWindowText(), "300");
    EXPECT_EQ(view->GetDlgItemText(IdcOmSymbol), "IBM");
    EXPECT_EQ(view->PriceText(), "1.25");
    EXPECT_EQ(view->TifBox().GetWindowText(), "DAY");
    EXPECT_EQ(view->AccountBox().GetWindowText(), "DEMO1");
    EXPECT_EQ(view->TraderBox().GetWindowText(), "DEMO");
    EXPECT_EQ(view->CommBox().GetWindowText(), "(Default)");
    EXPECT_EQ(COrderMaintView::SideColour(view->GetDlgItemText(IdcOmSide)), RGB(0, 0, 255));

    // The Quantity field has the focus with its text selected: typed over, Tab to the leaves.
    ASSERT_EQ(Focus(), view->QtyField().GetWidget());
    Type(Focus(), QStringLiteral("500"));
    Key(Focus(), Qt::Key_Tab);
    ASSERT_EQ(Focus(), view->LeavesField().GetWidget());
    // Ctrl+A selects the old text, so the typed digits replace it and are not added to it: 300
    // becomes 400 whether or not Tab left the field selected.
    Key(Focus(), Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    Type(Focus(), QStringLiteral("400"));
    Key(Focus(), Qt::Key_Tab);
    ASSERT_EQ(Focus(), view->PriceBox()->GetEdit().GetWidget());
    Key(Focus(), Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    Type(Focus(), QStringLiteral("2.5"));
    Key(Focus(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);

    // The order started with 300 and 300. Waiting for both 500 and 400 makes sure that the price
    // and status read next come from the changed order, not from the one that was resting.
    ASSERT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* o = FindOrder(QStringLiteral("IBM"));
            return o && o->m_Qty == 500 && o->m_LvsQty == 400;
        },
        10000))
        << broker.sim.StdErr().constData();
    const COrderUpdateItem* order = FindOrder(QStringLiteral("IBM"));
    EXPECT_DOUBLE_EQ(order->m_LmtPrice, 2.5);
    EXPECT_EQ(order->m_Status, OrderStatus::Adjusted);
    EXPECT_TRUE(WaitFor([&] { return w->StatusText() == QLatin1String("Order changed successfully"); }, 5000));

    // Another of the station's accounts: its traders come, and the order moves to it.
    view->AccountBox().SetCurSel(view->AccountBox().FindStringExact(-1, QStringLiteral("DEMO2")));
    // Selecting an entry by code sends no CBN_SELCHANGE, as only a user's choice does, so the
    // notification is sent by hand. The low word carries the control's id and the high word the
    // code.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IdcOmAccount, CBN_SELCHANGE), LPARAM(view->AccountBox().GetSafeHwnd()));
    // A form without a trader is refused before anything goes out, so the send waits until the box
    // shows one.
    ASSERT_TRUE(WaitFor([&] { return view->TraderBox().GetWindowText() == QLatin1String("DEMO"); }, 10000));
    view->SendChange();
    ASSERT_TRUE(WaitFor([&] { return FindOrder(QStringLiteral("IBM"))->m_Acct == QLatin1String("DEMO2"); }, 10000))
        << broker.sim.StdErr().constData();

    // Close: leaves 0, the order ends.
    view->ActionBox().SetCurSel(1);
    view->SendChange();
    ASSERT_TRUE(WaitFor([&] { return FindOrder(QStringLiteral("IBM"))->m_LvsQty == 0; }, 10000));

    // Opened for another order the open window takes it.
    const qint32 second = Rest(QStringLiteral("DEMO2"), QStringLiteral("MSFT"), 200, QStringLiteral("OM-2"));
    ASSERT_GT(second, 0);
    EXPECT_EQ(Open(second, QStringLiteral("DEMO2")), w);
    EXPECT_EQ(OpenCount(), 1);
    ASSERT_TRUE(Loaded(w, second));
    EXPECT_EQ(view->GetDlgItemText(IdcOmSymbol), "MSFT");
    EXPECT_EQ(view->AccountBox().GetWindowText(), "DEMO2");
}

TEST_F(OrderMaintSim, TheTraderListWaitsForItsTradersAndTheDateCalendarMovesOn)
{
    COrderMaintFrame* w = StartOnResting(QStringLiteral("DEMO1"), QStringLiteral("CSCO"), 100, QStringLiteral("OM-6"));
    if (!w) return;
    COrderMaintView* view = w->View();

    // Another account chosen without its notification, its traders not in the cache: opening the
    // list asks for them and opens with them, the window's events flowing meanwhile.
    Global().GetCache().m_stationLists.erase(QStringLiteral("DEMO2"));
    view->AccountBox().SetCurSel(view->AccountBox().FindStringExact(-1, QStringLiteral("DEMO2")));
    // Both the entries and the shown text are emptied, so a DEMO found afterwards can only have
    // been filled in by opening the list.
    view->TraderBox().ResetContent();
    view->TraderBox().SetWindowText(QString());
    QElapsedTimer waited;
    waited.start();
    view->TraderBox().ShowDropDown(true);
    // Opening the list blocks while the traders are fetched, for at most TraderWaitMs. A shorter
    // time shows that the answer ended the wait, not the limit.
    EXPECT_LT(waited.elapsed(), COrderMaintView::TraderWaitMs);
    EXPECT_GE(view->TraderBox().FindStringExact(-1, QStringLiteral("DEMO")), 0);
    EXPECT_FALSE(view->m_stationListArrived);
    view->TraderBox().ShowDropDown(false);

    // The order date's calendar: a day chosen by the keyboard closes it and the focus moves on.
    auto* date = dynamic_cast<CDateTimeCtrl*>(view->GetDlgItem(IdcOmOrderDate));
    ASSERT_NE(date, nullptr);
    const QDate before = date->GetTime().date();
    date->SetFocus();
    ASSERT_TRUE(date->ShowDropDownCalendar(true));
    QCalendarWidget* calendar = date->GetDateTimeEdit()->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    // The day grid inside the calendar is an item view of its own and handles the arrow keys, so
    // the keys go there and not to the calendar widget. Left goes one day back, so the 15th
    // becomes the 14th, and from the 1st it goes to the last day of the month before, which
    // addDays(-1) gives too.
    auto* days = calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);
    Key(days, Qt::Key_Left);
    Key(days, Qt::Key_Return, QStringLiteral("\r"));
    PumpEvents(20);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(date->GetTime().date(), before.addDays(-1));
    QWidget* next = view->GetDlgItem(IdcOmOrderTime)->GetWidget();
    // The window's own focus widget is asked, not the application's, because it is known even
    // while the window is not the active one.
    QWidget* focus = view->GetWidget()->window()->focusWidget();
    ASSERT_NE(focus, nullptr);
    // The time control may hand its focus to an inner editor, so a descendant counts as well.
    EXPECT_TRUE(focus == next || next->isAncestorOf(focus)) << focus->metaObject()->className();
}

TEST_F(OrderMaintSim, ChecksRefuseWithTheirTextsAndRequestsAreBuiltAsTheFormSays)
{
    COrderMaintFrame* w = StartOnResting(QStringLiteral("DEMO1"), QStringLiteral("GE"), 300, QStringLiteral("OM-3"));
    if (!w) return;
    COrderMaintView* view = w->View();
    // Each case spoils one thing in a form that is otherwise valid, so the text of the box names
    // the check that refused. Leaves of 301 against a quantity of 300 is the smallest excess that
    // must be caught.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* text;
    } cases[] = {
        {"no quantity", [&] { view->QtyField().SetWindowText(QStringLiteral("0")); },
         "Quantity must be greater than zero."},
        {"leaves above quantity", [&] { view->LeavesField().SetWindowText(QStringLiteral("301")); },
         "Leaves quantity must not be greater than quantity."},
        {"price 0", [&] { view->SetPriceText(QStringLiteral("0")); }, "Invalid price."},
        {"no time in force", [&] { view->TifBox().SetCurSel(-1); }, "Please select a Tif."},
        {"stop limit without its price",
         [&] {
             view->PriceTypeBox().SetCurSel(view->PriceTypeBox().FindStringExact(-1, QStringLiteral("STP LMT")));
             view->StopPriceField().SetWindowText(QString());
         },
         "Invalid stop limit price."},
        {"no trader", [&] { view->TraderBox().SetCurSel(0); }, "Please select a trader."},
    };
    for (const auto& c : cases) {
        // The reload puts every field back to the order's values. Without it the quantity of 0
        // from the first case would still stand in the second and its warning would hide the one
        // expected there.
        view->LoadRecord(*CopyOf(*view->Record()));
        c.change();
        EXPECT_EQ(BoxOf([&] { view->SendChange(); }), QString::fromUtf8(c.text)) << c.what;
    }

    // NOW goes as 'I' with the now flag and a '1'; a display above the leaves is lowered; a stop
    // order goes back as a stop at the price shown.
    view->LoadRecord(*CopyOf(*view->Record()));
    view->TifBox().SetCurSel(view->TifBox().FindStringExact(-1, QStringLiteral("NOW")));
    view->DisplayField().SetWindowText(QStringLiteral("500"));
    view->PriceTypeBox().SetCurSel(view->PriceTypeBox().FindStringExact(-1, QStringLiteral("STP")));
    view->SetPriceText(QStringLiteral("3.5"));
    view->CheckDlgButton(IdcOmDnr, 1);
    // The check and the building are called directly, so the request can be looked at field by
    // field and nothing is sent.
    ASSERT_TRUE(view->CheckForm());
    COrderMaintRqstMsg rqst;
    ASSERT_TRUE(view->BuildRequest(rqst));
    EXPECT_EQ(rqst.m_Tif, 'I');
    EXPECT_EQ(rqst.m_Flags & 1, 1);
    EXPECT_EQ(rqst.m_ExecInst, "F 1");
    EXPECT_EQ(rqst.m_Display, 300);
    EXPECT_EQ(rqst.m_PriceType, PriceTypes::LmtStp);
    // The form has one main price field, and for STP its 3.5 goes out as the stop price while the
    // limit price stays 0.
    EXPECT_DOUBLE_EQ(rqst.m_StpPrice, 3.5);
    EXPECT_DOUBLE_EQ(rqst.m_LmtPrice, 0);
    EXPECT_EQ(rqst.m_Status, OrderStatus::Adjusted);
    EXPECT_TRUE(rqst.m_CommName.isEmpty());
    EXPECT_EQ(rqst.m_RecordId, record);
}

TEST_F(OrderMaintSim, EachFieldIsCheckedAgainstTheStationsRights)
{
    COrderMaintFrame* w = StartOnResting(QStringLiteral("DEMO1"), QStringLiteral("F"), 100, QStringLiteral("OM-7"));
    if (!w) return;
    COrderMaintView* view = w->View();
    // SetCurSel works by index, so a text that the list does not offer, such as ZZ9, is added
    // first. This brings the form into a state that its own lists would not allow, and no change
    // notification is sent.
    auto choose = [](CComboBox& box, const QString& text) {
        if (box.FindStringExact(-1, text) < 0) box.AddString(text);
        box.SetCurSel(box.FindStringExact(-1, text));
    };
    // This is a reference into the station's live configuration, so clearing a bit takes effect at
    // once for the window. The value in kept is what every change is undone with.
    quint32& rights = Global().m_stationCfg.m_features[0];
    const quint32 kept = rights;
    const struct {
        const char* what;
        std::function<void()> change;
        const char* text;
    } cases[] = {
        {"an account that is not the station's", [&] { choose(view->AccountBox(), QStringLiteral("ZZ9")); },
         "Entered account is not valid for this trader."},
        {"a trader the account does not have", [&] { choose(view->TraderBox(), QStringLiteral("NOBODY")); },
         "The trader does not trade this account."},
        {"the order's own trader moved to another account",
         [&] {
             // The planted list gives DEMO2 the trader OTHER alone. The order's trader DEMO is
             // untouched in the form but no longer fits the account chosen next to it.
             Global().GetCache().m_stationLists[QStringLiteral("DEMO2")] = QStringList{QStringLiteral("OTHER")};
             choose(view->AccountBox(), QStringLiteral("DEMO2"));
         },
         "The trader does not trade this account."},
        {"a station without the maintenance right", [&] { rights &= ~(1u << 3); },
         "This station may not maintain orders."},
    };
    for (const auto& c : cases) {
        view->LoadRecord(*CopyOf(*view->Record()));
        c.change();
        EXPECT_EQ(BoxOf([&] { view->SendChange(); }), QString::fromUtf8(c.text)) << c.what;
        // Reloading the record resets the form but not the rights, so they are put back here after
        // each round.
        rights = kept;
    }
    // The planted traders are removed, so a later look at DEMO2 does not find OTHER in the cache.
    Global().GetCache().m_stationLists.erase(QStringLiteral("DEMO2"));
    // Nothing of it reached the sim.
    PumpEvents(200);
    // That nothing happened cannot be waited for, so events run for a fixed time first, which lets
    // a change sent by mistake come back and show here.
    EXPECT_EQ(FindOrder(QStringLiteral("F"))->m_Acct, "DEMO1");
    EXPECT_EQ(FindOrder(QStringLiteral("F"))->m_LvsQty, 100);
    // The window has to be gone before the next step: Open returns any open window of this type,
    // so the old one would be taken for a newly opened one and the null check would fail.
    w->CloseWithoutSaving();
    PumpEvents(20);

    // Without the right the window does not open at all.
    rights &= ~(1u << 3);
    EXPECT_EQ(Open(record, QStringLiteral("DEMO1")), nullptr);
    rights = kept;
}

TEST_F(OrderMaintSim, TheEnterKeysSendByTheOrderEntryKeySettings)
{
    COrderMaintFrame* w = StartOnResting(QStringLiteral("DEMO1"), QStringLiteral("T"), 100, QStringLiteral("OM-6"));
    if (!w) return;
    COrderMaintView* view = w->View();
    // A quantity of 0: a key that sends raises the quantity warning.
    view->QtyField().SetWindowText(QStringLiteral("0"));
    // The settings store is shared, so both values are kept and written back after the loop. The
    // loop uses EXPECT only, so one failing row does not skip that.
    CSettingsStore& settings = *Global().GetSettingsStore();
    const bool transmitKey = settings.m_TransmitKey, enterXmit = settings.m_EnterXmit;
    // The rows differ in as little as possible. Enter in a field and Enter on Send have the same
    // key and settings, and only the control that gets the key decides that the second one sends.
    const struct {
        const char* what;
        bool transmitKey, enterXmit;
        Qt::KeyboardModifiers modifiers;
        UINT field;
        bool sends;
    } cases[] = {
        {"keypad Enter with TransmitKey", true, false, Qt::KeypadModifier, IdcOmLeaves, true},
        {"keypad Enter without TransmitKey", false, false, Qt::KeypadModifier, IdcOmLeaves, false},
        {"Ctrl+Enter", false, false, Qt::ControlModifier, IdcOmLeaves, true},
        {"Enter in a field", false, false, {}, IdcOmLeaves, false},
        {"Enter on Send", false, false, {}, IdcOmSend, true},
        {"Enter with EnterXmit", false, true, {}, IdcOmLeaves, true},
    };
    for (const auto& c : cases) {
        settings.m_TransmitKey = c.transmitKey;
        settings.m_EnterXmit = c.enterXmit;
        QWidget* target = view->GetDlgItem(c.field)->GetWidget();
        // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so the modifier
        // picks the key. A row that must not send has to sit out its whole wait for a box, hence
        // 300 ms there and 5000 ms where a box is expected.
        const QString box = BoxOf(
            [&] {
                Key(target, c.modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, QStringLiteral("\r"),
                    c.modifiers);
            },
            IDOK, c.sends ? 5000 : 300);
        EXPECT_EQ(box, c.sends ? QStringLiteral("Quantity must be greater than zero.") : QString()) << c.what;
    }
    settings.m_TransmitKey = transmitKey;
    settings.m_EnterXmit = enterXmit;
}

TEST_F(OrderMaintSim, RefusedRecordsAndChangesAreTold)
{
    // The start is called by itself because the first window here must open on a record that does
    // not exist, with no order resting. A skip returns normally, so it needs its own check.
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString text = BoxOf([] { Open(99999, QStringLiteral("DEMO1")); });
    EXPECT_EQ(text, "Order record request rejected.");
    // With the id 0 and no account the window is there but its view holds no record, which is the
    // state the next send needs.
    COrderMaintFrame* w = Open(0, QString());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->View()->Record(), nullptr);
    // Nothing loaded: nothing goes.
    EXPECT_EQ(BoxOf([&] { w->View()->SendChange(); }), "No order record has been loaded yet.");

    // A change the server refuses.
    const qint32 id = Rest(QStringLiteral("DEMO1"), QStringLiteral("F"), 100, QStringLiteral("OM-4"));
    ASSERT_GT(id, 0);
    Open(id, QStringLiteral("DEMO1"));
    ASSERT_TRUE(Loaded(w, id));
    COrderMaintRqstMsg rqst;
    // The request is built from the valid form and only then spoiled, F becoming IBM. Sent through
    // the frame, it does not meet the form's checks again, so the refusal comes from the server.
    ASSERT_TRUE(w->View()->BuildRequest(rqst));
    rqst.m_Sym = QStringLiteral("IBM"); // the sim keeps an order's symbol
    // Only the first line of the box is compared, as the text after it may vary. The ASSERT inside
    // the lambda leaves just the lambda, so a failed send still ends in the outer comparison.
    EXPECT_EQ(BoxOf([&] { ASSERT_TRUE(w->SendMaintRequest(rqst)); }).section(u'\n', 0, 0), "Failed changing order.");
}

TEST_F(OrderMaintSim, TheDesktopReopensItWithItsOrderAndPicturesInBothLanguages)
{
    COrderMaintFrame* w = StartOnResting(QStringLiteral("DEMO2"), QStringLiteral("AAPL"), 700, QStringLiteral("OM-5"));
    if (!w) return;
    w->GetMainWindow()->move(120, 90);
    PumpEvents(20);
    w->SaveStateAndClose(1);
    PumpEvents(20);
    EXPECT_EQ(OpenCount(), 0);
    const QString desktop = Global().m_desktopFile;
    // The default is 0 and a resting order's id is above 0, so a key that was not written fails
    // here.
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("OrderMaint-0"), QStringLiteral("RecordId"), 0, desktop), record);
    Global().RestoreWindowOfType(COrderMaintFrame::WindowType);
    w = Open(record, QString());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Loaded(w, record));
    // For a top-level window both move() and pos() count from the outer frame, so the place can be
    // compared with the 120 and 90 given before the save.
    EXPECT_EQ(w->GetMainWindow()->pos(), QPoint(120, 90));
    w->CloseWithoutSaving();
    PumpEvents(20);

    // The lambda shares w with the test, and at this point w names a closed window, so it must be
    // set before it is used. An ASSERT in here ends only the round of one language.
    InEachLanguage([&](bool chinese, const QString& lang) {
        w = Open(record, QStringLiteral("DEMO2"));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Loaded(w, record));
        // The day order shows the language's word and goes back as the day code.
        EXPECT_EQ(w->View()->TifBox().GetWindowText(), chinese ? QString::fromUtf16(u"当日") : QStringLiteral("DAY"));
        COrderMaintRqstMsg rqst;
        EXPECT_TRUE(w->View()->BuildRequest(rqst));
        // The box shows a translated word, but the request must carry the same code in both
        // languages.
        EXPECT_EQ(rqst.m_Tif, 'D') << chinese;
        EXPECT_GT(Shoot(w->GetWidget()->window(), QStringLiteral("order-maint-%1.png").arg(lang)).width(), 300);
        // The window is closed in every round, since Open would otherwise reuse the one built in
        // the previous language.
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}

} // namespace
