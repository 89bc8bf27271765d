// The whole desk comes back as it was: every window family registered as the program registers them,
// a desktop of one window of most kinds restored after the login to orvix-sim, the windows moved,
// then saved and closed; restored again, they come back in their places and sizes, and a second save
// writes the same desktop file, byte for byte; in English, then in Chinese.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QWidget>
#include <iterator>
#include <string>
#include <utility>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "workstation/DeskRestore.h"
#include "workstation/DeskSimTest.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platformgui/DialogBar.h"
#include "platformgui/View.h"
#if ORVIX_PICTURES
#include "common/WindowPictures.h"
#endif

namespace {

// Two Level I windows and one of each other kind that a restore reopens without a satellite or a
// question (a chart without a symbol asks for one; Order History and Order Maintenance show one order).
const QString kDesk = QStringLiteral("101 101 102 104 105 106 107 108 111 116 120 122 123 124 125 126 129 132 134 135 "
                                     "137 138 139 141 145 150 152 153 156 158 159 161 163 164");

// One round: the desk restored, each window moved to a place of its own (on a grid the default
// placement never uses), saved and closed, restored again in the same places and sizes, and saved
// again to the same file.
template <class Restore> void RestoreTwice(CGlobal& g, const Restore& restore, int kinds)
{
    CWindowManager* manager = g.m_pWindowManager;
    ASSERT_NE(manager, nullptr);
    const auto open = [&] {
        QStringList types;
        for (CBaseFrame* frame : std::as_const(g.m_allFrames))
            types << QString::number(frame->m_nWindowType);
        return types.join(u' ').toStdString();
    };
    ASSERT_TRUE(restore()) << g.m_allFrames.size() << " of " << kinds << " windows: " << open();
    const auto placesNow = [&] {
        QList<std::pair<int, QRect>> out;
        for (CBaseFrame* frame : std::as_const(g.m_allFrames))
            out.append({frame->m_nWindowType, frame->GetWindowRect()});
        return out;
    };
    int i = 0;
    for (CBaseFrame* frame : QList<CBaseFrame*>(g.m_allFrames)) {
        const QRect was = frame->GetWindowRect();
        frame->MoveWindow(13 + 37 * (i % 6), 11 + 41 * (i / 6), was.width(), was.height(), false);
        ++i;
    }
    PumpEvents(20);
    const QList<std::pair<int, QRect>> places = placesNow();
    manager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    ASSERT_TRUE(g.m_allFrames.isEmpty());
    const QByteArray first = ReadFileBytes(g.m_desktopFile);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), {}, g.m_desktopFile).count(u' ') + 1,
              kinds);

    ASSERT_TRUE(restore()) << g.m_allFrames.size() << " of " << kinds << " windows";
    PumpEvents(20);
    const QList<std::pair<int, QRect>> back = placesNow();
    ASSERT_EQ(back.size(), places.size());
    for (qsizetype w = 0; w < back.size(); ++w) {
        EXPECT_EQ(back[w].first, places[w].first) << "window " << w;
        EXPECT_EQ(back[w].second, places[w].second) << "kind " << places[w].first;
    }
    manager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    const QByteArray second = ReadFileBytes(g.m_desktopFile);
    EXPECT_FALSE(first.isEmpty());
    if (first != second) {
        const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
        for (qsizetype line = 0; line < std::max(a.size(), b.size()); ++line)
            if (a.value(line) != b.value(line)) {
                ADD_FAILURE() << "line " << line + 1 << ": " << a.value(line).toStdString() << " became "
                              << b.value(line).toStdString();
                break;
            }
    }
}

// The top-level windows the program resizes once they are shown, while it lives: under a window
// manager, a window resized between its show and its frame is put by its client area.
class ResizedOnceShown : public QObject {
public:
    ResizedOnceShown() { QCoreApplication::instance()->installEventFilter(this); }
    bool Resized(const QWidget* window) const { return m_resized.contains(window); }

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (!object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow()) return false;
        const auto* w = static_cast<QWidget*>(object);
        if (e->type() == QEvent::Show) {
            m_shownAt[w] = w->size();
        } else if (e->type() == QEvent::Hide) {
            m_shownAt.remove(w);
        } else if (e->type() == QEvent::Resize) {
            const auto shown = m_shownAt.constFind(w);
            if (shown != m_shownAt.constEnd() && *shown != w->size()) m_resized.insert(w);
        }
        return false;
    }

private:
    QHash<const QWidget*, QSize> m_shownAt;
    QSet<const QWidget*> m_resized;
};

class WholeDeskTest : public DeskSimTest {
protected:
    // A desk of these kinds (an "OpenApps" text) restored: true once every window is open.
    static bool RestoreKinds(const QString& kinds)
    {
        CGlobal& g = Global();
        Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), kinds, g.m_desktopFile);
        g.m_desktopRestored = false;
        g.RestoreDesktop();
        const int count = int(kinds.count(u' ')) + 1;
        return WaitFor([&] { return g.m_desktopRestored && int(g.m_allFrames.size()) == count; }, 20000);
    }
};

TEST_F(WholeDeskTest, EveryWindowComesBackWhereItWasAndTheSecondSaveWritesTheSameFile)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("200", "accounts=DEMO1 carded locates"));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(PrepareDeskOf(kDesk));
    CGlobal& g = Global();
    const int kinds = int(kDesk.count(u' ')) + 1;
    const auto restore = [&] {
        g.m_desktopRestored = false;
        g.RestoreDesktop();
        return WaitFor([&] { return g.m_desktopRestored && int(g.m_allFrames.size()) == kinds; }, 20000);
    };
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), kDesk, g.m_desktopFile);
        ASSERT_NO_FATAL_FAILURE(RestoreTwice(g, restore, kinds));
        if (g.m_pWindowManager) g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);
    }
    ASSERT_TRUE(LoadTestLanguage(false));
}

// Every window of the desk is shown at the size it keeps, in both languages, opened with nothing saved
// and restored from its saved place.
TEST_F(WholeDeskTest, EveryWindowIsShownAtTheSizeItKeeps)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0", "accounts=DEMO1 carded locates"));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(PrepareDeskOf(kDesk));
    CGlobal& g = Global();
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        for (const char* section : {"OrderEntry", "AccountValues", "CardedTe", "AlgoOE"})
            for (const char* n : {"-0", "-1"})
                Ini::DeleteSection(QString::fromLatin1(section) + QString::fromLatin1(n), g.m_desktopFile);
        for (const char* round : {"opened with nothing saved", "restored"}) {
            SCOPED_TRACE(round);
            QStringList resized;
            {
                const ResizedOnceShown watch;
                ASSERT_TRUE(RestoreKinds(kDesk));
                PumpEvents(20);
                for (CBaseFrame* frame : std::as_const(g.m_allFrames))
                    if (frame->GetWidget() && watch.Resized(frame->GetWidget()->window()))
                        resized << QString::number(frame->m_nWindowType);
            }
            EXPECT_EQ(resized.join(u' ').toStdString(), "");
            g.m_pWindowManager->SaveDesktopAndCloseAll(g);
            PumpEvents(20);
        }
    }
    ASSERT_TRUE(LoadTestLanguage(false));
}

// Forms first opened in Chinese in a fresh folder, with no place saved yet (Level I, Account Values, Carded, Algo), come
// back at the size they opened with, restart after restart.
TEST_F(WholeDeskTest, FormsFirstOpenedInChineseComeBackAtTheirSize)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0", "accounts=DEMO1 carded"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_TRUE(LoadTestLanguage(true));
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    CompleteTraderProfile();
    const auto restore = [] { return RestoreKinds(QStringLiteral("101 164 138 163")); };
    ASSERT_NO_FATAL_FAILURE(RestoreTwice(g, restore, 4));
    ASSERT_TRUE(LoadTestLanguage(false));
}

// The controls of a window's forms and bars that the window cuts: each shown control of a form or a dialog
// bar whose rectangle is not wholly inside the window's client area (and its form's), by id, with the
// window's height.
QStringList FormControlsCut(CBaseFrame& frame)
{
    QStringList cut;
    QWidget* window = frame.GetMainWindow();
    if (!window) return {QStringLiteral("no window")};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        CWnd* control = CWnd::FromWidget(w);
        if (!control || !w->isVisibleTo(window)) continue;
        CWnd* parent = control->GetParent();
        if (!dynamic_cast<CFormView*>(parent) && !dynamic_cast<CDialogBar*>(parent)) continue;
        const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
        QRect shown = whole & window->rect();
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (shown != whole)
            cut << QStringLiteral("%1 (%2 of %3 px shown at %4)")
                       .arg(control->GetDlgCtrlID())
                       .arg(shown.height())
                       .arg(whole.height())
                       .arg(whole.top());
    }
    return cut;
}

struct FormRestoreCase {
    const char* what;
    bool savedInChinese;
    bool restoredInChinese;
};

// The five form windows (Level I, Account Values, Carded, Algo Order Entry, Trade Maintenance) opened with
// nothing saved, the desktop saved, and restored in the same language or in the other: each comes back at
// the height and in the place it was saved with, and no control of its forms or bars is cut, neither at the
// size it opened with nor at the size it came back at.
TEST_F(WholeDeskTest, AFormComesBackAtItsSavedHeightWithEveryControlInside)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0", "accounts=DEMO1 carded"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    CompleteTraderProfile();
    const QString kinds = QStringLiteral("101 164 138 163 111");
    const auto saved = [&](const CBaseFrame& frame) {
        const QStringList n =
            Ini::ReadString(frame.m_strSection, QStringLiteral("WindowPos"), {}, g.m_desktopFile).split(u' ');
        return n.size() == 4 ? QRect(QPoint(n[0].toInt(), n[1].toInt()), QPoint(n[2].toInt() - 1, n[3].toInt() - 1))
                             : QRect();
    };
    const FormRestoreCase cases[] = {{"English, restored in English", false, false},
                                     {"Chinese, restored in Chinese", true, true},
                                     {"English, restored in Chinese", false, true},
                                     {"Chinese, restored in English", true, false}};
    for (const FormRestoreCase& c : cases) {
        SCOPED_TRACE(std::string("saved in ") + c.what);
        ASSERT_TRUE(LoadTestLanguage(c.savedInChinese));
        for (const char* section : {"OrderEntry", "AccountValues", "CardedTe", "AlgoOE"})
            for (const char* n : {"-0", "-1"})
                Ini::DeleteSection(QString::fromLatin1(section) + QString::fromLatin1(n), g.m_desktopFile);
        Ini::DeleteSection(QStringLiteral("TradeMaint"), g.m_desktopFile);
        ASSERT_TRUE(RestoreKinds(kinds));
        PumpEvents(20);
        for (CBaseFrame* frame : std::as_const(g.m_allFrames))
            EXPECT_EQ(FormControlsCut(*frame).join(u' ').toStdString(), "")
                << frame->m_nWindowType << " opened at " << frame->GetWindowRect().height() << " px";
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);

        ASSERT_TRUE(LoadTestLanguage(c.restoredInChinese));
        ASSERT_TRUE(RestoreKinds(kinds));
        PumpEvents(20);
        for (CBaseFrame* frame : std::as_const(g.m_allFrames)) {
            const QRect was = saved(*frame);
            const QRect now = frame->GetWindowRect();
            ASSERT_TRUE(was.isValid()) << frame->m_nWindowType << " saved no place in "
                                       << frame->m_strSection.toStdString();
            EXPECT_EQ(now.height(), was.height()) << frame->m_nWindowType;
            EXPECT_EQ(now.topLeft(), was.topLeft()) << frame->m_nWindowType;
            EXPECT_EQ(FormControlsCut(*frame).join(u' ').toStdString(), "")
                << frame->m_nWindowType << " back at " << now.height() << " px";
#if ORVIX_PICTURES
            SaveWindowPicture(frame->GetMainWindow(),
                              QStringLiteral("form-restore-%1-%2-%3")
                                  .arg(c.savedInChinese ? "chi" : "eng", c.restoredInChinese ? "chi" : "eng")
                                  .arg(frame->m_nWindowType));
#endif
        }
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);
    }
    ASSERT_TRUE(LoadTestLanguage(false));
}

// A window saved without its title bar opens without its caption, and one saved with it opens with it:
// Time and Sales, Top Ten, Trade Summary, the news feed, Fundamental Data, Alerts and Exchange Alerts.
TEST_F(WholeDeskTest, AWindowSavedWithoutItsTitleBarOpensWithoutIt)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    CompleteTraderProfile();
    // The Alerts window keeps one section of its own.
    const std::pair<int, const char*> kinds[] = {{105, "TimeAndSales-1"}, {126, "TopTen-1"}, {129, "TradeSummary-1"},
                                                 {120, "News-1"},         {125, "FunData-1"}, {123, "Alerts-0"},
                                                 {122, "MdxStatus-1"}};
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "saved with its title bar" : "saved without its title bar");
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);
        QStringList open;
        for (const auto& [kind, name] : kinds) {
            open << QString::number(kind);
            Ini::WriteString(QString::fromLatin1(name), QStringLiteral("ControlBars"),
                             shown ? QStringLiteral("1,1,0,1") : QStringLiteral("0,1,0,1"), g.m_desktopFile);
        }
        ASSERT_TRUE(RestoreKinds(open.join(u' ')));
        for (CBaseFrame* frame : std::as_const(g.m_allFrames))
            EXPECT_EQ((frame->GetStyle() & WS_CAPTION) != 0, shown) << frame->m_nWindowType;
    }
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
}

// The list windows are titled with the login name of the trader (not the profile's Name), in
// either language: the stock watch, Top Ten, scanner, RSS reader, account values, options risk and
// position summary; so are the Locate Monitor and Book of Brokers, with no name of their kind before it.
TEST_F(WholeDeskTest, TheListWindowsAreTitledWithTheLoginName)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0", "accounts=DEMO1 locates"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    CStationCfg& cfg = g.m_stationCfg;
    cfg.m_name = QStringLiteral("Sam Trader");
    cfg.m_email = cfg.m_city = cfg.m_state = cfg.m_country = QStringLiteral("X");
    const struct {
        int kind;
        const char* english;
        const char* chinese;
    } cases[] = {
        {104, "DEMO", "DEMO"},
        {126, "DEMO", "DEMO"},
        {161, "DEMO - [All Symbols]", "DEMO - [\xe6\x89\x80\xe6\x9c\x89\xe4\xbb\xa3\xe7\xa0\x81]"},
        {152, "DEMO", "DEMO"},
        {164, "DEMO", "DEMO"},
        {145, "DEMO", "DEMO"},
        {106, "DEMO", "DEMO"},
        {150, "DEMO", "DEMO"},
        {153, "DEMO", "DEMO"},
    };
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);
        QStringList kinds;
        for (const auto& c : cases)
            kinds << QString::number(c.kind);
        ASSERT_TRUE(RestoreKinds(kinds.join(u' ')));
        for (const auto& c : cases) {
            CBaseFrame* frame = nullptr;
            for (CBaseFrame* f : std::as_const(g.m_allFrames))
                if (f->m_nWindowType == c.kind) frame = f;
            ASSERT_NE(frame, nullptr) << c.kind;
            EXPECT_EQ(frame->GetWidget()->window()->windowTitle(),
                      QString::fromUtf8(chinese ? c.chinese : c.english))
                << c.kind;
        }
    }
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    ASSERT_TRUE(LoadTestLanguage(false));
}

// A restored desk of the position windows, the futures window and Level I opens no menu by itself: no
// popup of the main menu or of a window shows over the windows, in either language.
TEST_F(WholeDeskTest, ARestoredDeskShowsNoMenu)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("200", "accounts=DEMO1 ladder"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    CompleteTraderProfile();
    const auto shownMenus = [] {
        QStringList out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
                out << QStringLiteral("\"%1\" (%2 items) at %3,%4")
                           .arg(menu->title())
                           .arg(menu->actions().size())
                           .arg(menu->x())
                           .arg(menu->y());
        return out.join(u' ').toStdString();
    };
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);
        ASSERT_TRUE(RestoreKinds(QStringLiteral("106 129 164 145 135 101")));
        PumpEvents(500);
        EXPECT_EQ(shownMenus(), "");
    }
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    ASSERT_TRUE(LoadTestLanguage(false));
}

} // namespace
