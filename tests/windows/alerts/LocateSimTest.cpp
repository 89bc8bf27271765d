// The Locate Monitor against orvix-sim: a locate sent from the form is one row under its record
// id; an offer shows its dialog (1,000 requested, 300 offered at 0.015) and Accept sends 300 with
// LocateAccept; Decline sends LocateDecline; "Locating" has one OK that sends nothing; the list
// prints to a PDF; the form's values come back when the window is opened again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/ScopedLocale.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "OwnSectionKeys.h"
#include "controls/EditCombos.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/LocateOfferDlg.h"
#include "controls/SharedDialogsSetup.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/UpDown.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/LocateFrame.h"
#include "windows/alerts/LocateIds.h"
#include "windows/alerts/LocateView.h"

using namespace LocateIds;
using namespace LocateOfferIds;

namespace {

class LocateSim : public SimAppTest {
protected:
    void Start()
    {
        RegisterAlertsFamily(app);
        InstallSharedDialogs();
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2 locates", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor(
            [] {
                CBaseCache& c = Global().GetCache();
                return c.Lists().m_orderListComplete[CBaseCache::OrderIndex('B')] && c.IsAccountListComplete() &&
                       !LocateDestinations(c).empty();
            },
            15000));
    }
    static CLocateFrame* Open()
    {
        Global().OpenLocateMonitor();
        return FirstOpenFrame<CLocateFrame>();
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CLocateFrame* StartAndOpenLocates() { return StartAndOpen([&] { Start(); }, [] { return Open(); }); }
    static void Fill(CLocateView& view, int qty, const char* sym)
    {
        view.SetFormValues({qty, QString::fromLatin1(sym), QStringLiteral("DEMO1"), QStringLiteral("LOCATE")});
    }
    // Sends one locate and waits for its row; its record id.
    qint32 SendLocate(CLocateView& view, int qty, const char* sym)
    {
        const int before = view.Rows().Count();
        Fill(view, qty, sym);
        EXPECT_TRUE(view.Send());
        EXPECT_TRUE(WaitFor([&] { return view.Rows().Count() == before + 1; }, 10000));
        const CLocateRow* row = view.Rows().At(0);
        return row && row->m_order ? row->m_order->m_RecordId : 0;
    }
    static CLocateOfferDlg* WaitDialog(qint32 record, CLocateOfferDlg::Kind kind)
    {
        CLocateOfferDlg* dlg = nullptr;
        WaitFor(
            [&] {
                dlg = CLocateOfferDlg::OpenDialog(QString::number(record));
                return dlg && dlg->GetKind() == kind;
            },
            10000);
        return dlg;
    }
    static void PressKey(CWnd& wnd, int key)
    {
        QWidget* w = wnd.GetWidget();
        ASSERT_NE(w, nullptr);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, Qt::NoModifier);
            QApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w, &e);
        }
        PumpEvents(20);
    }
};

TEST_F(LocateSim, SendOfferAcceptDeclineAndPending)
{
    CLocateFrame* f = StartAndOpenLocates();
    if (!f) return;
    EXPECT_EQ(Open(), f); // one at most
    CLocateView& view = *f->View();
    ASSERT_TRUE(f->IsLoaded());
    EXPECT_EQ(view.Rows().Count(), 0);
    // Only the locate route is offered.
    CComboBox* dests = view.Combo(IdcLmDest);
    ASSERT_NE(dests, nullptr);
    ASSERT_EQ(dests->GetCount(), 1);
    EXPECT_EQ(dests->GetLBText(0), QStringLiteral("LOCATE"));

    // A locate of 1,000 with blanks around its symbol: one row, the symbol trimmed.
    const qint32 first = SendLocate(view, 1000, "  IBM ");
    ASSERT_GT(first, 0);
    EXPECT_EQ(view.Rows().Text(0, CLocateRows::ColSym), QStringLiteral("IBM"));
    EXPECT_EQ(view.Rows().Text(0, CLocateRows::ColRqstQty), QStringLiteral("1000"));
    ASSERT_TRUE(broker.sim.Logged(QStringLiteral("locate %1 of 1000 IBM for DEMO1").arg(first).toUtf8()));

    // The offer: its row and its dialog; Enter accepts 300.
    ASSERT_TRUE(broker.sim.Command("locate-offer IBM 300 0.015"));
    CLocateOfferDlg* offer = WaitDialog(first, CLocateOfferDlg::Offer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(view.Rows().Count(), 1);
    EXPECT_EQ(view.Rows().Text(0, CLocateRows::ColLocateQty), QStringLiteral("300"));
    EXPECT_EQ(view.Rows().Text(0, CLocateRows::ColPrice), QStringLiteral("0.015"));
    EXPECT_EQ(offer->Text(IdcLoReqQty), QStringLiteral("1,000"));
    EXPECT_EQ(offer->Text(IdcLoOfferQty), QStringLiteral("300"));
    EXPECT_EQ(offer->Text(IdcLoOfferCharge), QStringLiteral("0.015"));
    EXPECT_EQ(offer->Text(IdcLoReqSym), QStringLiteral("IBM"));
    EXPECT_EQ(offer->GetWindowText(), QStringLiteral("Locate Offer"));
    ASSERT_NO_FATAL_FAILURE(PressKey(*offer, Qt::Key_Return));
    ASSERT_TRUE(broker.sim.Logged(QStringLiteral("locate %1 accepted 300").arg(first).toUtf8()));
    ASSERT_TRUE(WaitFor([&] { return view.Rows().AcceptedQty() == 300; }, 10000));
    EXPECT_EQ(CLocateOfferDlg::OpenDialog(QString::number(first)), nullptr);
    f->OnTick2s();
    EXPECT_EQ(f->StatusBar()->GetPaneText(2), QStringLiteral("300 Accepted"));

    // A second locate, sent by Enter in the form: Esc declines.
    Fill(view, 500, "MSFT");
    CWnd* qty = view.GetDlgItem(int(IdcLmQty));
    ASSERT_NE(qty, nullptr);
    qty->SetFocus();
    PumpEvents(20);
    ASSERT_NO_FATAL_FAILURE(PressKey(view, Qt::Key_Return));
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2; }, 10000));
    const qint32 second = view.Rows().At(0) && view.Rows().At(0)->m_order ? view.Rows().At(0)->m_order->m_RecordId : 0;
    ASSERT_GT(second, first);
    ASSERT_TRUE(broker.sim.Command("locate-offer MSFT 500 0.5"));
    CLocateOfferDlg* again = WaitDialog(second, CLocateOfferDlg::Offer);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Text(IdcLoOfferCharge), QStringLiteral("0.50"));
    ASSERT_NO_FATAL_FAILURE(PressKey(*again, Qt::Key_Escape));
    ASSERT_TRUE(broker.sim.Logged(QStringLiteral("locate %1 declined").arg(second).toUtf8()));

    // Pending: "Locating", one OK that sends nothing; a later reject of the same locate renews it.
    const qint32 third = SendLocate(view, 200, "AAPL");
    ASSERT_TRUE(broker.sim.Command("locate-pending AAPL"));
    CLocateOfferDlg* pending = WaitDialog(third, CLocateOfferDlg::Pending);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->GetWindowText(), QStringLiteral("Locating"));
    EXPECT_EQ(pending->GetDlgItemText(IDOK), QStringLiteral("OK"));
    ASSERT_NE(pending->GetDlgItem(IDCANCEL), nullptr);
    EXPECT_FALSE(pending->GetDlgItem(IDCANCEL)->IsWindowVisible());
    EXPECT_FALSE(pending->GetDlgItem(int(IdcLoOfferQty))->IsWindowEnabled());
    ASSERT_TRUE(broker.sim.Command("locate-reject AAPL"));
    CLocateOfferDlg* rejected = WaitDialog(third, CLocateOfferDlg::Reject);
    ASSERT_EQ(rejected, pending); // one dialog per locate, renewed in place
    EXPECT_EQ(rejected->GetWindowText(), QStringLiteral("Locate Rejection"));
    rejected->OnOK();
    PumpEvents(50);
    EXPECT_EQ(CLocateOfferDlg::OpenDialog(QString::number(third)), nullptr);
    EXPECT_FALSE(broker.sim.StdErr().contains(QStringLiteral("locate %1 accepted").arg(third).toUtf8()));
    EXPECT_FALSE(broker.sim.StdErr().contains(QStringLiteral("locate %1 declined").arg(third).toUtf8()));
    EXPECT_EQ(view.Rows().Count(), 3);

    // Copy: each row ten texts, the filler last and empty.
    view.SelectAll();
    const QStringList lines = view.SelectionText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].split(u'\t').size(), 10);
    EXPECT_TRUE(lines[0].endsWith(u'\t'));

    // The list prints to a PDF.
    const QString pdf = folder->Path(QStringLiteral("locates.pdf"));
    ASSERT_TRUE(ReportPrint::Print(view.MakeReport(false), pdf));
    EXPECT_GT(QFile(pdf).size(), 0);

    // Saved and opened again: the form's last values and the rows come back.
    Fill(view, 700, "IBM");
    f->SaveState(0);
    f->CloseWithoutSaving();
    PumpEvents(100);
    CLocateFrame* back = Open();
    ASSERT_NE(back, nullptr);
    const CLocateRequest values = back->View()->FormValues();
    EXPECT_EQ(values.m_qty, 700);
    EXPECT_EQ(values.m_symbol, QStringLiteral("IBM"));
    EXPECT_EQ(values.m_account, QStringLiteral("DEMO1"));
    EXPECT_EQ(values.m_destination, QStringLiteral("LOCATE"));
    EXPECT_EQ(back->View()->Rows().Count(), 3);

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        back->CloseWithoutSaving();
        PumpEvents(100);
        InEachLanguage([&](bool chinese, const QString& lang) {
            CLocateFrame* w = Open();
            ASSERT_NE(w, nullptr);
            w->RefreshCounts();
            w->View()->SetDlgItemText(int(IdcLmQty), QStringLiteral("1000000")); // the widest the form holds
            PumpEvents(200);
            w->GetMainWindow()->grab().save(
                QDir(QString::fromLocal8Bit(dir))
                    .filePath(QStringLiteral("locate-%1.png").arg(chinese ? "chi" : "eng")));
            const qint32 record = SendLocate(*w->View(), 400, chinese ? "GE" : "F");
            ASSERT_TRUE(broker.sim.Command(chinese ? "locate-offer GE 300 0.015" : "locate-offer F 300 0.015"));
            CLocateOfferDlg* dlg = WaitDialog(record, CLocateOfferDlg::Offer);
            ASSERT_NE(dlg, nullptr);
            PumpEvents(200);
            dlg->GetWidget()->window()->grab().save(
                QDir(QString::fromLocal8Bit(dir))
                    .filePath(QStringLiteral("locate-offer-%1.png").arg(chinese ? "chi" : "eng")));
            dlg->OnClose();
            w->CloseWithoutSaving();
            PumpEvents(100);
        });
    }
#endif
}

// The form's quantity spin steps by the order-entry step; a sent symbol goes to the top of the symbol
// box's list (once); a window-action hot key runs for the window; the blink shows waiting mail; the
// list's rows are framed and their columns parted in the grid colour; a drag carries the copy text.
TEST_F(LocateSim, SpinRecentSymbolsHotKeysBlinkAndGridLines)
{
    CLocateFrame* f = StartAndOpenLocates();
    if (!f) return;
    CLocateView& view = *f->View();

    // The account list is as wide as its longest account (and a scroll bar).
    auto* accounts = view.GetDlgItemAs<CComboBox>(int(IdcLmAccount));
    ASSERT_NE(accounts, nullptr);
    ASSERT_GT(accounts->GetCount(), 0);
    accounts->GetWidget()->resize(8, accounts->GetWidget()->height());
    accounts->SetDroppedWidth(0);
    view.FillAccounts();
    for (int i = 0; i < accounts->GetCount(); ++i)
        EXPECT_GT(accounts->GetDroppedWidth(),
                  accounts->GetWidget()->fontMetrics().horizontalAdvance(accounts->GetLBText(i)));

    // The spin: up and down by the step (100 without one set), never below 0.
    auto* spin = view.GetDlgItemAs<CSpinButtonCtrl>(int(IdcLmQtySpin));
    ASSERT_NE(spin, nullptr);
    view.SetDlgItemText(int(IdcLmQty), QStringLiteral("250"));
    const struct {
        int delta;
        int qty;
    } steps[] = {{1, 350}, {-1, 250}, {-1, 150}, {-1, 50}, {-1, 0}};
    for (const auto& st : steps) {
        EXPECT_TRUE(spin->Step(st.delta));
        EXPECT_EQ(view.FormValues().m_qty, st.qty) << st.delta;
    }

    // The recent list: each sent symbol on top, once.
    for (const char* sym : {"IBM", "MSFT", "IBM"})
        ASSERT_GT(SendLocate(view, 100, sym), 0);
    CSymbolCombo& box = view.SymbolBox();
    ASSERT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetLBText(0), QStringLiteral("IBM"));
    EXPECT_EQ(box.GetLBText(1), QStringLiteral("MSFT"));

    // A drag of the selected rows carries their copy text.
    view.SelectAll();
    ASSERT_TRUE(view.List().m_dragText);
    EXPECT_EQ(view.List().m_dragText(), view.SelectionText());

    // Grid lines: a column's left edge in the grid colour on every row.
    PumpEvents(50);
    CHeaderView* header = view.List().GetHeaderCtrl()->GetHeaderView();
    QWidget* port = view.List().GetScrollArea()->viewport();
    const QImage shot = port->grab().toImage();
    const int x = header->sectionViewportPosition(CLocateRows::ColSym);
    for (int row = 0; row < 3; ++row) {
        const QRect rect = view.List().GetItemRect(row);
        EXPECT_EQ(shot.pixelColor(x, rect.center().y()), QColor(0x2D, 0x2D, 0x2D)) << row;
        EXPECT_EQ(shot.pixelColor(x + 20, rect.bottom()), QColor(0x2D, 0x2D, 0x2D)) << row;
    }

    // The header's sort arrow: on Time at first, then on the column sorted by.
    EXPECT_EQ(view.List().Header()->GetSortColumn(), int(CLocateRows::ColTime));
    view.SortBy(CLocateRows::ColRqstQty);
    EXPECT_EQ(view.List().Header()->GetSortColumn(), int(CLocateRows::ColRqstQty));
    view.SortBy(CLocateRows::ColTime);

    // A window-action hot key runs for this window (37: Minimize All, which the window is told).
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(11003, VK_F8, 0, 37)}));
    EXPECT_FALSE(f->IsIconic());
    view.List().SetFocus();
    KeyTo(f->GetMainWindow(), Qt::Key_F8);
    EXPECT_TRUE(WaitFor([&] { return f->IsIconic(); }, 5000));
    f->ShowWindow(SW_RESTORE);

    // The blink: the mail pane shows waiting mail, and no more once it is read.
    for (bool mail : {true, false}) {
        CBaseFrame::s_bNewMail = mail;
        f->OnBlink();
        EXPECT_EQ(f->StatusBar()->GetPaneText(3), mail ? QStringLiteral("M") : QString());
    }

    // The mail pane: a double click opens the messenger.
    const auto open = [](int kind) {
        int n = 0;
        for (CBaseFrame* w : Global().m_allFrames)
            n += w->m_nWindowType == kind ? 1 : 0;
        return n;
    };
    const QPoint centre = f->StatusBar()->GetItemRect(3).center();
    f->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(unsigned(centre.x()), unsigned(centre.y())));
    PumpEvents(20);
    EXPECT_EQ(open(108), 1) << "the messenger opens";

    // A right click on a row selects it and offers History, which opens its order history;
    // a double click on the form does the same.
    QStringList entries;
    OnNextPopupMenu([&](QMenu* menu) {
        QAction* history = nullptr;
        for (QAction* a : menu->actions()) {
            entries << a->text();
            if (CMenu::ItemID(a) == IdcLmHistory) history = a;
        }
        menu->close();
        if (history && history->isEnabled()) history->trigger();
    });
    const int histories = open(109);
    for (int i = 0; i < view.Rows().Count(); ++i)
        view.List().SetItemState(i, 0, LVIS_SELECTED);
    const QPoint at = view.List().GetItemRect(1).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::RightButton,
                      type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    PumpEvents(50);
    EXPECT_EQ(entries, QStringList{QStringLiteral("History")});
    EXPECT_EQ(view.SelectedRow(), 1);
    EXPECT_EQ(open(109), histories + 1) << "the order history opens";
#if ORVIX_PICTURES
    InEachLanguage([&](bool chinese, const QString&) {
        OnNextPopupMenu([chinese](QMenu* menu) {
            menu->adjustSize();
            menu->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("locate-row-menu-%1.png").arg(chinese ? "chi" : "eng")));
            menu->close();
        });
        view.ShowRowMenu(port->mapToGlobal(at));
        PumpEvents(20);
    });
#endif
    view.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(4u, 4u));
    PumpEvents(20);
    EXPECT_EQ(open(109), histories + 2);

    // The list's font is kept with the window's settings.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setBold(true);
    view.List().GetWidget()->setFont(font);
    f->SaveState(0);
    const QString saved = Ini::ReadString(QStringLiteral("LocateMonitor-0"), QStringLiteral("SkinFont"), {},
                                          SettingsFiles().m_desktopFile);
    EXPECT_TRUE(saved.startsWith(QStringLiteral("Arial,"))) << saved.toStdString();
    f->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([&] { return open(CLocateFrame::WindowType) == 0; }, 5000));
    // The window's shared keys come back too (its one section is "LocateMonitor-0").
    OwnSectionKeys::Write(QStringLiteral("LocateMonitor-0"));
    CLocateFrame* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View()->List().GetWidget()->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(again->View()->List().GetWidget()->font().bold());
    OwnSectionKeys::ExpectSaved(*again, QStringLiteral("LocateMonitor-0"));
}

// The form's quantity is read in the user's thousands separator: "1.000" under a decimal comma is
// a thousand, where a comma ends the number.
TEST_F(LocateSim, TheQuantityIsReadInTheUsersGrouping)
{
    CLocateFrame* f = StartAndOpenLocates();
    if (!f) return;
    CLocateView& view = *f->View();
    view.SetDlgItemText(int(IdcLmQty), QStringLiteral("1,000"));
    EXPECT_EQ(view.FormValues().m_qty, 1000) << "English grouping";
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    view.SetDlgItemText(int(IdcLmQty), QStringLiteral("1.000"));
    EXPECT_EQ(view.FormValues().m_qty, 1000);
    view.SetDlgItemText(int(IdcLmQty), QStringLiteral("1,000"));
    EXPECT_EQ(view.FormValues().m_qty, 1) << "a decimal comma ends the whole number";
    f->CloseWithoutSaving();
    PumpEvents(50);
}

// The selected locate stays selected through a new locate added at the top and through a sort;
// History then opens the history of the locate the trader picked, not of the row now at its index.
TEST_F(LocateSim, TheSelectedLocateStaysSelectedWhenRowsComeAndMove)
{
    CLocateFrame* f = StartAndOpenLocates();
    if (!f) return;
    CLocateView& view = *f->View();
    const qint32 first = SendLocate(view, 300, "IBM");
    const qint32 second = SendLocate(view, 100, "MSFT");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const auto selectedRecord = [&] {
        const CLocateRow* row = view.Rows().At(view.SelectedRow());
        return row && row->m_order ? row->m_order->m_RecordId : 0;
    };
    const auto recordAt = [&](int i) {
        const CLocateRow* row = view.Rows().At(i);
        return row && row->m_order ? row->m_order->m_RecordId : 0;
    };
    ASSERT_EQ(recordAt(1), first);
    view.List().SetItemState(-1, 0, LVIS_SELECTED);
    view.List().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(selectedRecord(), first);

    const qint32 third = SendLocate(view, 200, "AAPL");
    ASSERT_GT(third, 0);
    EXPECT_EQ(recordAt(0), third);
    EXPECT_EQ(view.List().GetSelectedCount(), 1);
    EXPECT_EQ(selectedRecord(), first) << "the same locate, now one row lower";
    EXPECT_EQ(recordAt(view.List().GetNextItem(-1, LVNI_FOCUSED)), first);

    for (int pass = 0; pass < 2; ++pass) { // Rqst Qty ascending, then descending
        view.SortBy(CLocateRows::ColRqstQty);
        EXPECT_EQ(view.List().GetSelectedCount(), 1) << pass;
        EXPECT_EQ(selectedRecord(), first) << pass;
    }
    EXPECT_EQ(recordAt(0), first) << "the largest request first";
    f->CloseWithoutSaving();
    PumpEvents(50);
}

} // namespace
