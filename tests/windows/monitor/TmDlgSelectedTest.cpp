// The monitor's smaller dialogs by keyboard: Change Selected Orders, Maintain Selected with its
// contra list, Set Prior Date, the IOI dialog and its trigger, the legends and the quick action bar.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "platform/IniFile.h"
#include "platform/WallClock.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "windows/monitor/TmChangeSelectedDlg.h"
#include "windows/monitor/TmDlgActionBar.h"
#include "windows/monitor/TmDlgPriorDate.h"
#include "windows/monitor/TmIoiDlg.h"
#include "windows/monitor/TmLegendDlg.h"

using namespace MonitorDlgsIds;

namespace {

// Runs the monitor's smaller dialogs, mostly by key presses, and checks what they leave behind.
// For a modal dialog a test queues a callback on the script, DoModal blocks while the callback
// works inside, and the dialog's members are read afterwards: accepted input is written to them, a
// cancel leaves them as they were. Message boxes are recorded in the fixture's list. The legend
// and the action bar are modeless, so their tests open them, work on them directly and destroy
// them at the end.
void SelType(const Modal& m, const QString& text)
{
    KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(m.widget->focusWidget(), &press);
    }
}

class TmDlgSelectedTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        // Boxes are recorded and answered without a user, whatever their caption. The checks
        // compare the whole list, so the order of the messages counts too.
        SetUnattendedMessageBoxes([this](const QString&, const QString& text) { boxes << text; });
    }
    ModalScript script;
    QStringList boxes;
};

TEST_F(TmDlgSelectedTest, ChangeSelectedOrdersRefusesNoChangeAndTakesAnIncrement)
{
    CTmChangeSelectedDlg dlg;
    script.Then([this](const Modal& m) {
        // "Current" is chosen; the focus is on the list, Tab goes to the increment.
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(boxes, QStringList{QStringLiteral(
                             "The current selections would result in no change to the current orders.")});
        KeyTo(m.widget, Qt::Key_Tab);
        SelType(m, QStringLiteral("-0.01"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nPriceChoice, CTmChangeSelectedDlg::Current);
    EXPECT_DOUBLE_EQ(dlg.m_dIncrement, -0.01);

    CTmChangeSelectedDlg market;
    script.Then([](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CComboBox>(IdcCsPrice);
        QComboBox* box = list->GetComboBox();
        box->setCurrentIndex(CTmChangeSelectedDlg::Market);
        emit box->activated(box->currentIndex());
        // The increment's enabled state is refreshed by the dialog's control update, run here by
        // hand; a market price takes no increment.
        m.wnd->UpdateDialogControls();
        EXPECT_FALSE(m.wnd->GetDlgItem(IdcCsIncrement)->IsWindowEnabled());
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(market.DoModal(), IDOK);
    EXPECT_EQ(market.m_nPriceChoice, CTmChangeSelectedDlg::Market);

    CTmChangeSelectedDlg cancel;
    script.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
    EXPECT_EQ(cancel.DoModal(), IDCANCEL);
    EXPECT_EQ(cancel.m_nPriceChoice, -1);
}

// An increment that does not read sends nothing: the dialog stays with the focus on it.
TEST_F(TmDlgSelectedTest, ChangeSelectedOrdersKeepsAnIncrementThatDoesNotRead)
{
    CTmChangeSelectedDlg dlg;
    bool stayed = false;
    int focus = 0;
    script.Then([&](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CComboBox>(IdcCsPrice);
        QComboBox* box = list->GetComboBox();
        box->setCurrentIndex(1); // (Last)
        emit box->activated(box->currentIndex());
        // 0.0.5 has two decimal points and is no number. The dialog has to keep it for correction
        // and not go on with a part of it.
        m.wnd->SetDlgItemText(IdcCsIncrement, QStringLiteral("0.0.5"));
        KeyTo(m.widget, Qt::Key_Return);
        stayed = !m.loop->HasExited();
        if (CWnd* w = CWnd::FromWidgetOrAncestor(QApplication::focusWidget())) focus = w->GetDlgCtrlID();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(focus, int(IdcCsIncrement));
    // The list stood on entry 1, but a refused Enter writes nothing back, so -1 remains.
    EXPECT_EQ(dlg.m_nPriceChoice, -1);
}

TEST_F(TmDlgSelectedTest, MaintainSelectedRefusalsInOrder)
{
    CTmChgSelectedTradesDlg dlg;
    // The empty account is dropped when the list is filled, which is why three entries give a
    // count of 2.
    dlg.m_accounts = {QStringLiteral("ACC1"), QString(), QStringLiteral("B2")};
    dlg.m_commSchedules = {QStringLiteral("CS1")};
    script.Then([this](const Modal& m) {
        KeyTo(m.widget, Qt::Key_Return); // nothing checked
        // Checking the box enables the account list. The dialog tests first that some value is
        // enabled and then that it is filled in, so the two messages come in that order.
        KeyTo(m.widget, Qt::Key_Space);  // the focus is on the account box: check it
        KeyTo(m.widget, Qt::Key_Return); // no account
        auto* acct = m.wnd->GetDlgItemAs<CComboBox>(IdcCtAcct);
        EXPECT_EQ(acct->GetCount(), 2);
        EXPECT_TRUE(acct->IsWindowEnabled());
        acct->SetWindowText(QStringLiteral("B2"));
        auto* comm = m.wnd->GetDlgItemAs<CComboBox>(IdcCtComm);
        EXPECT_EQ(comm->GetLBText(0), QStringLiteral("(Default)"));
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("Please enable a value."), QStringLiteral("Please select an account.")}));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bUseAcct);
    EXPECT_EQ(dlg.m_strAcct, QStringLiteral("B2"));
}

TEST_F(TmDlgSelectedTest, ContraListFromTheFileOrTheGlobalKey)
{
    QFile file(QStringLiteral("contra.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("gs,Goldman\n");
    // These bytes are the UTF-16 little-endian byte order mark. utf16() gives the text in the
    // machine's own byte order, which matches the mark on little-endian machines; each code unit
    // takes two bytes, hence size * 2.
    file.write("\xFF\xFE");
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    file.close();
    // LoadContra chooses the source: 1 reads the file named by ContraFile, 0 takes the
    // comma-separated Contra key of the global ini file. ContraFile stays set in the second pass,
    // so LoadContra alone makes the switch.
    Ini::WriteString(QStringLiteral("TradeMaint"), QStringLiteral("LoadContra"), QStringLiteral("1"), QStringLiteral("./$JuxLast.ini"));
    Ini::WriteString(QStringLiteral("TradeMaint"), QStringLiteral("ContraFile"), QStringLiteral("contra.txt"), QStringLiteral("./$JuxLast.ini"));
    for (bool fromFile : {true, false}) {
        if (!fromFile) {
            Ini::WriteString(QStringLiteral("TradeMaint"), QStringLiteral("LoadContra"), QStringLiteral("0"), QStringLiteral("./$JuxLast.ini"));
            Ini::WriteString(QStringLiteral("TradeMaint"), QStringLiteral("Contra"), QStringLiteral("AA,BB"), QStringLiteral("./$JuxGlobal.ini"));
        }
        CTmChgSelectedTradesDlg dlg;
        script.Then([fromFile](const Modal& m) {
            m.wnd->CheckDlgButton(IdcCtUseContra, 1);
            auto* contra = m.wnd->GetDlgItemAs<CComboBox>(IdcCtContra);
            ASSERT_EQ(contra->GetCount(), fromFile ? 1 : 2);
            contra->SetWindowText(contra->GetLBText(0));
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        QString code;
        // ContraCode reduces the chosen entry to its bare code: the line gs,Goldman gives GS, in
        // capitals and without the name, and AA,BB gives AA for its first entry.
        EXPECT_TRUE(dlg.ContraCode(code));
        EXPECT_EQ(code, fromFile ? QStringLiteral("GS") : QStringLiteral("AA"));
    }
}

TEST_F(TmDlgSelectedTest, PriorDateBeforeTodayOnly)
{
    CTmPriorDateDlg dlg;
    // Today is passed in, so the result does not depend on the clock. With m_date equal to the
    // prior trading day the dialog opens on that button, and the date field is disabled.
    dlg.m_today = QDate(2026, 12, 18);
    dlg.m_priorTradingDay = QDate(2026, 12, 17);
    dlg.m_date = dlg.m_priorTradingDay;
    script.Then([](const Modal& m) {
        EXPECT_TRUE(m.wnd->IsDlgButtonChecked(IdcPdPriorDay));
        EXPECT_FALSE(m.wnd->GetDlgItem(IdcPdDate)->IsWindowEnabled());
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_date, QDate(2026, 12, 17));

    CTmPriorDateDlg today;
    today.m_today = QDate(2026, 12, 18);
    today.m_priorTradingDay = QDate(2026, 12, 18); // no day before today to offer
    today.m_date = QDate(2026, 12, 1);
    script.Then([this](const Modal& m) {
        // CheckDlgButton changes one button and does not clear its neighbour, so both are set. The
        // prior trading day then equals today and is refused, and the cancel leaves m_date as it
        // was.
        m.wnd->CheckDlgButton(IdcPdPicked, 0);
        m.wnd->CheckDlgButton(IdcPdPriorDay, 1);
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Prior date must be set prior to today.")});
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(today.DoModal(), IDCANCEL);
    EXPECT_EQ(today.m_date, QDate(2026, 12, 1));
}

TEST_F(TmDlgSelectedTest, IoiTriggerLineAndFirmOrder)
{
    COrderUpdateItem o = TmOrder(7);
    o.m_Dest = QStringLiteral("NSDQ");
    o.m_PriceType = 5;
    o.m_LmtPrice = 10.5;
    o.m_ClOrdId = QStringLiteral("C7");
    COrderIdMsg msg;
    // The trigger needs both the Ioi reason on the message and a fitting order status: with the
    // reason it is true at status 0 and false at 2.
    EXPECT_FALSE(CTmIoiDlg::IsIoiTrigger(msg, o));
    msg.AddMsgReason(MsgReasons::Ioi);
    EXPECT_TRUE(CTmIoiDlg::IsIoiTrigger(msg, o));
    o.m_Status = 2;
    EXPECT_FALSE(CTmIoiDlg::IsIoiTrigger(msg, o));
    o.m_Status = 0;
    EXPECT_TRUE(CTmIoiDlg::OrderLine(o).startsWith(QStringLiteral("BUY 100 IBM ")));

    for (Qt::Key key : {Qt::Key_A, Qt::Key_D}) {
        CTmIoiDlg dlg(o);
        script.Then([key](const Modal& m) { KeyTo(m.widget, key, Qt::AltModifier); });
        EXPECT_EQ(dlg.DoModal(), key == Qt::Key_A ? IDOK : IDCANCEL);
    }
    COrderMsg firm;
    // The firm order goes out as a replace: the client order id C7 is cleared and the exec broker
    // becomes F.
    CTmIoiDlg::MakeFirmOrder(o, firm);
    EXPECT_TRUE(firm.m_ClOrdId.isEmpty());
    EXPECT_EQ(firm.m_ExecBroker, QStringLiteral("F"));
    EXPECT_TRUE(firm.HasReason(MsgReasons::Replace));
}

TEST_F(TmDlgSelectedTest, OneLegendOfEachKind)
{
    CTmAttribLegendDlg* orders = nullptr;
    CTmAttribLegendDlg* trades = nullptr;
    // Open keeps the window in the variable passed by reference. A second Open with the same
    // variable returns the window already there, and destroying it sets the variable to null, so
    // the variable must outlive its window. Orders and trades use separate variables, so both
    // legends can be open together.
    CTmAttribLegendDlg* first = CTmAttribLegendDlg::Open(nullptr, false, orders);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CTmAttribLegendDlg::Open(nullptr, false, orders), first);
    ASSERT_NE(CTmAttribLegendDlg::Open(nullptr, true, trades), nullptr);
    EXPECT_EQ(first->GetWindowText(), QStringLiteral("Order Attributes Legend"));
    auto* list = first->GetDlgItemAs<CListCtrl>(IdcLegendList);
    EXPECT_EQ(list->GetItemCount(), 51);
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("Auto T-STP order attached"));
    EXPECT_EQ(trades->GetDlgItemAs<CListCtrl>(IdcLegendList)->GetItemCount(), 22);
    // The two columns fill the list inside its border, the key a seventh: nothing to scroll across.
    first->GetWidget()->resize(300, 320);
    PumpEvents(20);
    auto* area = qobject_cast<QAbstractScrollArea*>(list->GetWidget());
    ASSERT_NE(area, nullptr);
    // Room for the vertical scroll bar is taken off as well as the border. The key column is w / 7
    // rounded down and the text column takes the rest, so they add up to w exactly: a w of 268
    // gives 38 and 230.
    const int w = area->width() - 2 * area->frameWidth() - area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(list->GetColumnWidth(0), w / 7);
    EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1), w);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    first->DestroyWindow();
    EXPECT_EQ(orders, nullptr);
    trades->DestroyWindow();
    EXPECT_EQ(trades, nullptr);
}

TEST_F(TmDlgSelectedTest, ActionBarButtonsByTheOrder)
{
    CTmActionDlg bar(nullptr);
    ASSERT_TRUE(bar.Create());
    COrderUpdateItem o = TmOrder(9);
    o.m_PriceType = 5;
    CTmActionDlg::State state;
    state.features4 = 0x40000000;
    // The age of a pending cancel is measured from the order's update time, so the server time is
    // set from it: 5 s later here, 10 s after the += 5 below.
    state.serverTime = ParseDateTimeYmdHms(o.m_UpdateTime) + 5;
    EXPECT_EQ(bar.UpdateButtons(&o, state), CTmActionDlg::Base | CTmActionDlg::Price);
    o.m_PriceType = 1; // a market order: only the cancel button
    EXPECT_EQ(bar.UpdateButtons(&o, state), CTmActionDlg::Base);
    EXPECT_FALSE(bar.GetDlgItem(IdcAbPlus1)->IsWindowEnabled());
    EXPECT_TRUE(bar.GetDlgItem(IdcAbCancel)->IsWindowEnabled());
    o.m_PriceType = 5;
    o.m_Status = 1; // pending cancel for 5 s: no bar; from 10 s on, the bar
    EXPECT_EQ(bar.UpdateButtons(&o, state), 0);
    state.serverTime += 5;
    EXPECT_NE(bar.UpdateButtons(&o, state), 0);
    o.m_Status = 0;
    state.priceActionPending = true;
    EXPECT_EQ(bar.UpdateButtons(&o, state), CTmActionDlg::Base);
    state.priceActionPending = false;

    QList<std::pair<int, double>> actions;
    bar.m_host.priceAction = [&](int record, int mode, double offset) {
        EXPECT_EQ(record, 9);
        actions.append({mode, offset});
    };
    // Updated once more with nothing pending, so that the clicks below find the price buttons
    // enabled and order 9 current.
    bar.UpdateButtons(&o, state);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IdcAbMinus2, BN_CLICKED), 0);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IdcAbAsk, BN_CLICKED), 0);
    EXPECT_EQ(actions, (QList<std::pair<int, double>>{{CTmActionDlg::MoveBy, -0.02}, {CTmActionDlg::AtAsk, 0}}));
    // From a click at 1900 the bar, 200 wide, would reach 2100, so it is pushed left to 1920 - 200
    // = 1720. Its top is 30 less its height of 24 and a margin of 6, which is 0.
    EXPECT_EQ(CTmActionDlg::PlaceAbove({1900, 30}, {200, 24}, QRect(0, 0, 1920, 1080)), QPoint(1720, 0));
    // The row menu never covers the bar: under the click when it fits, else above the bar's margin.
    const QRect screen(0, 0, 1920, 1080);
    // top is the expected upper edge of a menu 300 high. From a click at 1000 it would end at
    // 1300, past the screen's 1080, so it goes above the bar: 970 - 6 - 300 = 664.
    struct MenuCase {
        QPoint click;
        QRect bar;
        int top;
    } menus[] = {
        {{500, 400}, QRect(500, 370, 200, 24), 400},   // room below
        {{500, 1000}, QRect(500, 970, 200, 24), 664},  // 300 high: above the bar, 6 px clear
        {{500, 30}, QRect(500, 0, 200, 24), 30},       // the bar held at the top: below the click
    };
    for (const MenuCase& m : menus)
        EXPECT_EQ(CTmActionDlg::MenuTop(m.click, 300, m.bar, screen), m.top) << m.click.y();
    bar.DestroyWindow();
}

#if ORVIX_PICTURES
TEST_F(TmDlgSelectedTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    COrderUpdateItem o = TmOrder(7);
    InEachLanguage([&](bool chinese, const QString&) {
        const QString lang = chinese ? QStringLiteral("_chi.png") : QStringLiteral("_eng.png");
        // DoModal blocks, so the picture is taken in the queued callback, and Escape then ends the
        // dialog for the next one.
        auto shoot = [&](CDialog& d, const QString& name) {
            script.Then([dir, name, lang](const Modal& m) {
                PumpEvents(30);
                EXPECT_TRUE(m.widget->grab().save(dir + u'/' + name + lang));
                KeyTo(m.widget, Qt::Key_Escape);
            });
            d.DoModal();
        };
        CTmChangeSelectedDlg cs;
        shoot(cs, QStringLiteral("tm_changeselected"));
        CTmChgSelectedTradesDlg ct;
        shoot(ct, QStringLiteral("tm_maintainselected"));
        CTmPriorDateDlg pd;
        pd.m_priorTradingDay = WallClock::Today().addDays(-1);
        pd.m_date = pd.m_priorTradingDay;
        shoot(pd, QStringLiteral("tm_priordate"));
        CTmIoiDlg ioi(o);
        shoot(ioi, QStringLiteral("tm_ioi"));
        // The legend is modeless and needs no script: it is grabbed directly once events are
        // pumped, then destroyed before the next language starts.
        CTmAttribLegendDlg* legend = nullptr;
        CTmAttribLegendDlg::Open(nullptr, false, legend);
        PumpEvents(30);
        EXPECT_TRUE(legend->GetWidget()->grab().save(dir + QStringLiteral("/tm_legend") + lang));
        legend->DestroyWindow();
        CTmActionDlg bar(nullptr);
        bar.Create();
        bar.ShowWindow(SW_SHOW);
        PumpEvents(30);
        EXPECT_TRUE(bar.GetWidget()->grab().save(dir + QStringLiteral("/tm_actionbar") + lang));
        bar.DestroyWindow();
    });
}
#endif

} // namespace
