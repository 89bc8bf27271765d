// The activity and notification logs against orvix-sim: the day's log loaded in pages of 250 in
// either order, live rows, a refused short sale and a server notice in the notification log, Enter
// opening the order history, copy, the section across a close; pictures in both languages.
#include <QApplication>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "ChartsSimTest.h"
#include "common/DayOrder.h"

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "tests/windows/TestWindows.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/ListCtrl.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "controls/ReportPrint.h"
#include "windows/charts/ActLogFrame.h"
#include "windows/charts/ChartsFamily.h"
#include "windows/charts/OrderHistoryFrame.h"

namespace {

// Exercises one window class, CActLogFrame, in its two forms against a simulated broker: the
// activity form asks the server for the day's stored records and then takes live rows, while the
// notification form asks for nothing and shows refusals and notices. A test starts the broker,
// writes the settings it depends on to the desktop file, opens the window through Global() and
// finds it again with Window(). The settings must be in the file before the window opens, since it
// takes its starting state from them. Server rows arrive asynchronously, so tests wait for them
// before checking counts or texts.
class ActivityLogSim : public ClosingTestWindows<ChartsSimTest> {
protected:
    // HTB is started as a restricted symbol, which is what gets the 'T' orders in it refused. A
    // fatal failure or a skip in here does not end the calling test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE and then return on IsSkipped().
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(ChartsSimTest::Start({QStringLiteral("--restricted"), QStringLiteral("HTB")}));
    }
    // Sends 100 shares for DEMO1. The order enters the cache before it goes out, so no reply can
    // arrive ahead of the cached copy.
    static void SendOrder(const QString& sym, char side, double price, const QString& tempId)
    {
        COrderMsg order;
        FillDayOrder(order, QStringLiteral("DEMO1"), sym, side, 100, price, tempId);
        Global().GetCache().AddSentOrder(order);
        Global().SendToServer(order);
    }
    // Both logs are the same class, so the cast alone can't tell them apart and IsNotification()
    // decides. Returns the first match, or null when no such window is open.
    static CActLogFrame* Window(bool notification)
    {
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* w = dynamic_cast<CActLogFrame*>(f); w && w->IsNotification() == notification) return w;
        return nullptr;
    }
    // Counts open frames by their type number, so a test can prove that a second open made no
    // second window.
    static int Count(int type)
    {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            if (f->WindowType() == type) ++n;
        return n;
    }
    static QString File() { return SettingsFiles().m_desktopFile; }
};

TEST_F(ActivityLogSim, LoadsTheDayInPagesInEitherOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(broker.sim.Command("log-records DEMO1 600"));
    struct Case {
        const char* allSort;
        char firstType;
        bool newestFirst;
    };
    // "AllSort" 1 must load from the newest record backwards (request type '<'), 0 from the oldest
    // forwards ('>').
    for (const Case& c : {Case{"1", '<', true}, Case{"0", '>', false}}) {
        Ini::WriteString(QStringLiteral("ActivityLog-0"), QStringLiteral("AllSort"), QLatin1String(c.allSort), File());
        Global().OpenActivityLog(false);
        CActLogFrame* w = Window(false);
        ASSERT_NE(w, nullptr);
        // Checked before any wait, so this is the type of the request that opening the window
        // sent.
        EXPECT_EQ(w->LastRequestType(), c.firstType);
        // 600 records: two full pages of 250, then one of 100 that ends the load.
        ASSERT_TRUE(WaitFor([&] { return !w->Loading() && w->List()->GetItemCount() == 600; }, 20000))
            << w->List()->GetItemCount() << " " << broker.sim.StdErr().constData();
        EXPECT_EQ(w->Rows().NewestFirst(), c.newestFirst);
        // A request starts from the last record already held, not from the next one. Newest first,
        // the pages are 600 to 351 and 350 to 101, so the third asks from 101 and gets 100 to 1;
        // oldest first, 1 to 250 and 251 to 500 are held and the third asks from 500.
        EXPECT_EQ(w->LastRequestStart(), c.newestFirst ? 101 : 500);
        EXPECT_EQ(Texts(*w).first(), c.newestFirst ? QStringLiteral("Log record 600") : QStringLiteral("Log record 1"));
        EXPECT_EQ(Texts(*w).last(), c.newestFirst ? QStringLiteral("Log record 1") : QStringLiteral("Log record 600"));
        // A header click flips the order.
        w->ToggleSortOrder();
        EXPECT_EQ(Texts(*w).first(), c.newestFirst ? QStringLiteral("Log record 1") : QStringLiteral("Log record 600"));
        // Flipped back, so the window ends the pass in the order its case set.
        w->ToggleSortOrder();
        // A second open brings this one to the front.
        Global().OpenActivityLog(false);
        EXPECT_EQ(Count(CActLogFrame::ActivityLogType), 1);
        w->CloseWithoutSaving();
        // Lets the close finish: Window(false) takes the first match, and the next pass must find
        // its own window.
        PumpEvents(20);
    }
}

TEST_F(ActivityLogSim, LiveRowsAndEnterOpensTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Ini::WriteString(QStringLiteral("ActivityLog-0"), QStringLiteral("AllSort"), QStringLiteral("1"), File());
    Global().OpenActivityLog(false);
    CActLogFrame* w = Window(false);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !w->Loading(); }, 10000));
    // No stored records were ordered from the sim here, so the rows that follow come from the
    // order below.
    EXPECT_EQ(w->List()->GetItemCount(), 0);
    // A fill: its order update and execution rows come live, the newest on top.
    SendOrder(QStringLiteral("IBM"), 'B', 9999.00, QStringLiteral("AL-1"));
    // The limit of 9999.00 is far above the market, so the buy fills at once.
    ASSERT_TRUE(WaitFor([&] { return Texts(*w).join(u'|').contains(QStringLiteral("Executed Buy 100 IBM")); }, 10000))
        << Texts(*w).join(u'|').toStdString();
    // Waits for the second row too: one arriving after the selection would shift the rows, and row
    // 1 is needed at the end of the test.
    ASSERT_TRUE(WaitFor([&] { return w->List()->GetItemCount() >= 2; }, 10000));
    // Ctrl+C copies the selected row: its time, a tab, its text and a tab.
    QWidget* window = w->GetMainWindow();
    window->activateWindow();
    w->List()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    KeyTo(window, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    // The leading tab closes the time field and the trailing one closes the message, so the text
    // must stand between two tabs.
    EXPECT_TRUE(copied.contains(u'\t' + Texts(*w).first() + u'\t')) << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(u'\t'));
    // Line breaks separate copied rows, so a single row has none.
    EXPECT_FALSE(copied.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(copied.section(u'\t', 0, 0).size(), 8); // "HH:MM:SS"
    // A drag from the selected row carries the same text.
    auto* area = qobject_cast<QAbstractScrollArea*>(w->List()->GetWidget());
    ASSERT_NE(area, nullptr);
    // A scroll area gets its mouse input through its viewport, so the events are sent there and
    // the points are in viewport coordinates.
    QWidget* viewport = area->viewport();
    // Half a text line below the top edge, which lies inside row 0, the selected one.
    const QPoint from(20, area->fontMetrics().height() / 2 + 1);
    // Follows Qt's rules for mouse events: a move has no causing button but reports the left one
    // as held, and a release names the left button but no longer counts it as held.
    const auto mouse = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    mouse(QEvent::MouseButtonPress, from);
    // Three times the start distance, so the move is clearly past the threshold at which a press
    // becomes a drag.
    mouse(QEvent::MouseMove, from + QPoint(0, 3 * QApplication::startDragDistance()));
    // A QDrag is a child of its source widget, so it can be found under the list.
    const QDrag* drag = area->findChild<QDrag*>();
    ASSERT_NE(drag, nullptr) << "the move starts a drag";
    ASSERT_NE(drag->mimeData(), nullptr);
    EXPECT_EQ(drag->mimeData()->text(), w->CopyText());
    EXPECT_TRUE(drag->mimeData()->text().contains(u'\t' + Texts(*w).first() + u'\t'));
    mouse(QEvent::MouseButtonRelease, from + QPoint(0, 3 * QApplication::startDragDistance()));
    // Enter opens the row's order history.
    ASSERT_TRUE(w->CanOpenHistory());
    KeyTo(window, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([] { return Count(COrderHistoryFrame::WindowType) == 1; }, 5000));
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* h = dynamic_cast<COrderHistoryFrame*>(f)) {
            // The history must have been opened with the row's order record id; 0 would mean that
            // none was passed on.
            EXPECT_GT(h->OrderRecordId(), 0);
            h->CloseWithoutSaving();
        }
    // Two rows selected: no history.
    w->List()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_FALSE(w->CanOpenHistory());
}

TEST_F(ActivityLogSim, TheSelectionStaysOnItsRowAsRowsComeAndAreSorted)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Ini::WriteString(QStringLiteral("ActivityLog-0"), QStringLiteral("AllSort"), QStringLiteral("1"), File());
    Global().OpenActivityLog(false);
    CActLogFrame* w = Window(false);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !w->Loading(); }, 10000));
    // Hands a log message straight to the window's handler, without the broker, so the row is
    // there when the call returns and no wait is needed. The order number serves as record id as
    // well, which keeps the rows distinct.
    const auto live = [&](const char* time, qint32 order) {
        CLogMsg msg;
        msg.m_Time = QLatin1String(time);
        msg.m_LogMsg = QStringLiteral("Order %1").arg(order);
        msg.m_OrderRecordId = order;
        msg.m_RecordId = order;
        w->OnServerMessage(msg, nullptr);
    };
    // Reads the selected index from the list and looks it up in the window's rows, so it fails if
    // either moves without the other. Gives 0 when nothing is selected.
    const auto selected = [&] {
        const int row = w->List()->GetNextItem(-1, LVNI_SELECTED);
        return row < 0 ? 0 : w->Rows().At(row).m_OrderRecordId;
    };
    // Later counts are taken relative to the rows already loaded.
    const int base = w->List()->GetItemCount();
    live("093000", 11);
    live("093100", 12);
    // Newest first: order 12 is on top; the trader picks order 11 under it.
    ASSERT_EQ(w->Rows().At(0).m_OrderRecordId, 12);
    w->List()->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(selected(), 11);
    // A live row goes on top: the selection moves down with its row.
    live("093200", 13);
    EXPECT_EQ(w->List()->GetItemCount(), base + 3);
    EXPECT_EQ(w->List()->GetSelectedCount(), 1);
    EXPECT_EQ(selected(), 11);
    // The focus must follow as well: with 13, 12 and 11 from the top, order 11 has gone from index
    // 1 to index 2.
    EXPECT_EQ(w->List()->GetNextItem(-1, LVNI_FOCUSED), 2);
    // Flipping the order keeps it on the same row.
    w->ToggleSortOrder();
    EXPECT_EQ(w->List()->GetSelectedCount(), 1);
    EXPECT_EQ(selected(), 11);
    // Oldest first, a row appended at the end leaves it where it is.
    live("093300", 14);
    EXPECT_EQ(selected(), 11);
    // Opening the history needs exactly one selected row, so this also shows that the flip and the
    // append left no second one behind.
    ASSERT_TRUE(w->CanOpenHistory());
    w->ToggleSortOrder();
    EXPECT_EQ(selected(), 11);
    // A full page of the history goes to the end while the next is asked for: still the same row.
    CLogListRplyMsg page;
    // The reply holds as many items as were asked for, which makes it a full page, with more to
    // follow.
    page.m_RqstRecordCnt = CActLogFrame::PageSize;
    for (int i = 0; i < CActLogFrame::PageSize; ++i) {
        auto item = std::make_unique<CLogItem>();
        // Earlier than the live rows at 09:30 and after, so the page belongs below them in the
        // newest-first order.
        item->m_Time = QStringLiteral("080000");
        item->m_LogMsg = QStringLiteral("Stored %1").arg(i);
        // Ids from 1000 up can't collide with the live rows' 11 to 14.
        item->m_RecordId = 1000 + i;
        page.AddItem(std::move(item));
    }
    w->AddReplyItems(page);
    // Four live rows and 250 stored ones on top of the starting count. Newest first, order 11 is
    // under 14, 13 and 12, and rows added at the end leave it there.
    EXPECT_EQ(w->List()->GetItemCount(), base + 4 + CActLogFrame::PageSize);
    EXPECT_EQ(w->List()->GetSelectedCount(), 1);
    EXPECT_EQ(selected(), 11);
}

TEST_F(ActivityLogSim, NotificationLogShowsRejectsAndNotices)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Five stored records are on offer, so an empty window shows that it did not ask for them.
    ASSERT_TRUE(broker.sim.Command("log-records DEMO1 5"));
    Global().OpenNotificationLog(false);
    CActLogFrame* w = Window(true);
    ASSERT_NE(w, nullptr);
    // -1 is the value while no request has been made.
    EXPECT_EQ(w->LastRequestStart(), -1); // it loads nothing
    EXPECT_FALSE(w->Loading());
    // An ordinary fill is not for it; a refused short sale of a hard-to-borrow symbol is.
    SendOrder(QStringLiteral("IBM"), 'B', 9999.00, QStringLiteral("NL-1"));
    SendOrder(QStringLiteral("HTB"), 'T', 10.00, QStringLiteral("NL-2"));
    ASSERT_TRUE(WaitFor([&] { return w->List()->GetItemCount() >= 1; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_TRUE(Texts(*w).first().startsWith(QStringLiteral("Reject - HTB is hard to borrow")))
        << Texts(*w).join(u'|').toStdString();
    ASSERT_TRUE(broker.sim.Command("notice Trading halted in XYZ"));
    ASSERT_TRUE(WaitFor([&] { return Texts(*w).contains(QStringLiteral("Trading halted in XYZ")); }, 10000))
        << Texts(*w).join(u'|').toStdString();
    // Two rows, the refusal and the notice: neither the fill nor the five stored records got in.
    EXPECT_EQ(w->List()->GetItemCount(), 2);
    EXPECT_EQ(w->List()->GetItemText(0, 0).size(), 8);
}

TEST_F(ActivityLogSim, SectionAcrossClose)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString section = QStringLiteral("NotifLog-0");
    Ini::WriteString(section, QStringLiteral("ControlBars"), QStringLiteral("0,1,0,1"), File());
    Ini::WriteString(section, QStringLiteral("ShowTitle"), QStringLiteral("1"), File());
    Ini::WriteString(section, QStringLiteral("SkinTheme"), QStringLiteral("1"), File());
    Ini::WriteString(section, QStringLiteral("MsgWidth"), QStringLiteral("0"), File());
    Global().OpenNotificationLog(false);
    CActLogFrame* w = Window(true);
    ASSERT_NE(w, nullptr);
    // The section has "ShowTitle" 1, yet the window opens without a caption: that key has no say
    // beside "ControlBars". After the close it reads back empty.
    EXPECT_FALSE(w->GetStyle() & WS_CAPTION);
    EXPECT_NE(w->GetMenu(), nullptr);
    EXPECT_EQ(w->ColourScheme(), 1);
    EXPECT_EQ(w->List()->GetColumnWidth(1), 400); // 0 or less: the default
    EXPECT_EQ(w->List()->GetColumnCount(), 3);    // time, message, the empty last one
    // Changed from the 1 that was read, so the 0 found after the close must come from the window
    // and not from the old section.
    w->SetColourScheme(0);
    // The ordinary close, which saves the section; CloseWithoutSaving() would leave the file as it
    // was.
    w->SendMessage(WM_CLOSE);
    PumpEvents(20);
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ControlBars"), {}, File()), QStringLiteral("0,1,0,1"));
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("SkinTheme"), {}, File()), QStringLiteral("0"));
    EXPECT_TRUE(Ini::ReadString(section, QStringLiteral("ShowTitle"), {}, File()).isEmpty());
    // The station has no origin right: "OrigCols" is neither read nor written.
    EXPECT_TRUE(Ini::ReadString(section, QStringLiteral("OrigCols"), {}, File()).isEmpty());
}

TEST_F(ActivityLogSim, OriginColumnsForAPrivilegedStationAndPrinting)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Set before the window opens, because "OrigCols" counts only for a station with this right.
    Global().m_stationCfg.m_features[1] |= 0x1000; // sees the origin of log records
    const QString section = QStringLiteral("ActivityLog-0");
    Ini::WriteString(section, QStringLiteral("OrigCols"), QStringLiteral("1"), File());
    Ini::WriteString(section, QStringLiteral("AllSort"), QStringLiteral("1"), File());
    ASSERT_TRUE(broker.sim.Command("log-records DEMO1 100"));
    Global().OpenActivityLog(false);
    CActLogFrame* w = Window(false);
    ASSERT_NE(w, nullptr);
    // 100 records are fewer than a page of 250, so the first reply ends the load.
    ASSERT_TRUE(WaitFor([&] { return !w->Loading() && w->List()->GetItemCount() == 100; }, 10000));
    EXPECT_TRUE(w->OriginColumns());
    EXPECT_EQ(w->List()->GetColumnCount(), 6); // time, message, station, host, IP, the empty last one
    // Two rows printed to a PDF: the selection's report holds them, the whole one every row.
    w->List()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    w->List()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // True restricts the report to the selected rows, false takes them all.
    EXPECT_EQ(w->MakeReport(true).rows.size(), 2u);
    const ReportPrint::CReport all = w->MakeReport(false);
    EXPECT_EQ(all.rows.size(), 100u);
    EXPECT_EQ(all.heading, QStringLiteral("Report:  Activity Log - all messages"));
    EXPECT_EQ(all.titles.size(), 6);
    // Cells are addressed by row, then column: column 1 is the message, and newest first puts
    // record 100 in row 0.
    EXPECT_EQ(all.cell(0, 1), QStringLiteral("Log record 100"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    ASSERT_TRUE(ReportPrint::Print(all, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The copy carries the origin columns; switching them off writes "OrigCols" 0 at once.
    EXPECT_EQ(w->CopyText().split(QStringLiteral("\r\n")).first().count(u'\t'), 5);
    w->ToggleOriginColumns();
    EXPECT_EQ(w->List()->GetColumnCount(), 3);
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("OrigCols"), {}, File()), QStringLiteral("0"));
    w->CloseWithoutSaving();
    // The station settings are shared through Global(), so the right is taken back; the mask
    // leaves the other feature bits alone.
    Global().m_stationCfg.m_features[1] &= ~0x1000u;
    PumpEvents(20);
}

#if ORVIX_PICTURES
TEST_F(ActivityLogSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(broker.sim.Command("log-records DEMO1 30"));
    SendOrder(QStringLiteral("IBM"), 'B', 9999.00, QStringLiteral("AL-P"));
    SendOrder(QStringLiteral("HTB"), 'T', 10.00, QStringLiteral("AL-Q"));
    ASSERT_TRUE(broker.sim.Command("notice Trading halted in XYZ"));
    Ini::WriteString(QStringLiteral("ActivityLog-0"), QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"), File());
    Ini::WriteString(QStringLiteral("NotifLog-0"), QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"), File());
    InEachLanguage([&](bool chinese, const QString& lang) {
        Global().OpenActivityLog(false);
        CActLogFrame* w = Window(false);
        ASSERT_NE(w, nullptr);
        // The result is not asserted: if the rows don't come in time, the picture is taken of what
        // is there.
        WaitFor([&] { return !w->Loading() && w->List()->GetItemCount() >= 32; }, 10000);
        PumpEvents(200);
        SavePicture(w->GetMainWindow(), QStringLiteral("activitylog_") + lang);
        w->CloseWithoutSaving();
        Global().OpenNotificationLog(false);
        CActLogFrame* n = Window(true);
        ASSERT_NE(n, nullptr);
        // Sent again now that the window is open: the notification log loads no history, so the
        // notice sent before the loop can't appear in it.
        ASSERT_TRUE(broker.sim.Command("notice Trading halted in XYZ"));
        WaitFor([&] { return n->List()->GetItemCount() >= 1; }, 10000);
        PumpEvents(200);
        SavePicture(n->GetMainWindow(), QStringLiteral("notiflog_") + lang);
        n->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
