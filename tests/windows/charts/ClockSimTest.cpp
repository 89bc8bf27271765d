// The clock window against orvix-sim: its defaults, the settings read from its section, the
// settings dialog's Restore Defaults, the server's time with the sim's time zone and a later
// change, the mail pane opening the messenger, the bars; pictures in both languages.
#include <cmath>

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "ChartsSimTest.h"

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "tests/windows/TestWindows.h"
#include "controls/Clock.h"
#include "controls/JuxStatusBar.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/WallClock.h"
#include "windows/charts/ChartsFamily.h"
#include "windows/charts/ClockFrame.h"
#include "windows/charts/SmallIds.h"

namespace {

// The tests clear this section, fill it and read it back. The clock takes its settings from it
// when it opens and writes them to it when it saves.
const QString kClockSection = QStringLiteral("Clock-0");

// A test calls Start, rewrites the section, opens the clock, then checks the settings in memory or
// the keys in the file. The section has to be written before the window opens, and an earlier
// clock closed first, because a second open only brings the existing window forward.
class ClockSim : public ClosingTestWindows<ChartsSimTest> {
protected:
    void Start()
    {
        // A fatal failure or a skip inside a called function returns from that function alone. The
        // macro and the IsSkipped check pass it on, here and in each test that calls Start.
        ASSERT_NO_FATAL_FAILURE(ChartsSimTest::Start({QStringLiteral("--time-zone"), QStringLiteral("2")}));
        if (IsSkipped()) return;
        // Two hours are 2 * 3600 = 7200 seconds. The wait ends when the window manager holds the
        // sim's zone, so later checks of the offset don't race with its arrival.
        ASSERT_TRUE(
            WaitFor([] { return CWindowManager::Get() && CWindowManager::Get()->TimeZoneOffset() == 7200; }, 10000));
    }
    static CClockFrame* Clock() { return FirstOpenFrame<CClockFrame>(); }
    static CClockFrame* Open()
    {
        Global().OpenClock(false);
        return Clock();
    }
    static QString File() { return SettingsFiles().m_desktopFile; }
    // The clock opened on its section holding these keys and values alone.
    static CClockFrame* OpenOnSection(std::initializer_list<std::pair<const char*, const char*>> keys)
    {
        // Without this, keys left by an earlier case or by a save would mix with the new ones. A
        // key that isn't passed in is absent, so the clock falls back to its default for it.
        Ini::DeleteSection(kClockSection, File());
        for (const auto& [key, value] : keys)
            Ini::WriteString(kClockSection, QLatin1String(key), QLatin1String(value), File());
        return Open();
    }
    // A missing key reads as an empty text, so an isEmpty check passes for a removed key and for
    // one with no value.
    static QString Key(const char* key) { return Ini::ReadString(kClockSection, QLatin1String(key), {}, File()); }
};

TEST_F(ClockSim, OpensWithItsDefaults)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CClockFrame* c = OpenOnSection({});
    ASSERT_NE(c, nullptr);
    const CClockSettings& s = c->Settings();
    EXPECT_EQ(c->GetWindowRect().size(), QSize(400, 200));
    EXPECT_TRUE(s.digital);
    EXPECT_TRUE(s.showSeconds);
    // The expected value comes from the locale of the machine that runs the test, so neither form
    // is fixed here.
    EXPECT_EQ(s.hour24, CClockSettings::LocaleHour24());
    EXPECT_FALSE(s.serverTime);
    EXPECT_EQ(s.back, RGB(24, 24, 24));
    EXPECT_EQ(s.text, RGB(88, 184, 254));
    EXPECT_EQ(s.font.family(), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(s.font.pointSize(), 24);
    EXPECT_TRUE(c->View()->Digital()->IsWindowVisible());
    EXPECT_FALSE(c->View()->Analog()->IsWindowVisible());
    // A second open brings it to the front.
    Global().OpenClock(false);
    // Counts over all frames, since Clock() returns a single frame and would not reveal a second
    // one.
    int clocks = 0;
    for (CBaseFrame* f : Global().m_allFrames)
        clocks += f->WindowType() == CClockFrame::WindowType ? 1 : 0;
    EXPECT_EQ(clocks, 1);
}

TEST_F(ClockSim, SettingsReadFromTheSection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    struct Case {
        const char* face;
        const char* size;
        const char* bold;
        bool programFont;
        bool boldShown;
    };
    // Only the first case has both a face and a size above zero, so only it uses the font of the
    // section. An empty face, a size of 0 and a size of -2 each fall back to the program's font,
    // and the bold key is then ignored too: the second case has "1" and still expects no bold.
    for (const Case& k : {Case{"DejaVu Sans", "30", "1", false, true}, Case{"", "30", "1", true, false},
                          Case{"DejaVu Sans", "0", "0", true, false}, Case{"DejaVu Sans", "-2", "1", true, false}}) {
        CClockFrame* c = OpenOnSection({{"SkinFontName", k.face},
                                        {"SkinFontSize", k.size},
                                        {"SkinFontBold", k.bold},
                                        {"Digital", "0"},
                                        {"ShowSecs", "0"},
                                        {"SkinBackColor", "1 2 3"}});
        ASSERT_NE(c, nullptr);
        const CClockSettings& s = c->Settings();
        // Compares two truth values: the size must be 30 for the section's font and must differ
        // from 30 for the program's font. This relies on the program's font not being 30 points
        // itself.
        EXPECT_EQ(s.font.pointSize() == 30, !k.programFont) << k.face << " " << k.size;
        EXPECT_EQ(s.font.weight() == QFont::Bold, k.boldShown) << k.face << " " << k.size;
        EXPECT_FALSE(s.digital);
        EXPECT_FALSE(s.showSeconds);
        EXPECT_EQ(s.back, RGB(1, 2, 3));
        EXPECT_FALSE(c->View()->Digital()->IsWindowVisible());
        EXPECT_TRUE(c->View()->Analog()->IsWindowVisible());
        // Closed so that the next case gets a new window that reads the rewritten section.
        c->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The program's font held by its pixel height is saved by its points, never as a size of -1.
TEST_F(ClockSim, AProgramFontOfPixelsIsSavedInPoints)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QFont before = QApplication::font();
    // The application font is shared by the whole process. The destructor puts it back even when
    // an ASSERT leaves the test early.
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{before};
    QFont pixels(QStringLiteral("DejaVu Sans"));
    // A QFont set by pixels reports -1 as its pointSize, so the save has to convert.
    pixels.setPixelSize(40);
    QApplication::setFont(pixels);
    CClockFrame* c = OpenOnSection({{"SkinFontName", ""}, {"SkinFontSize", "0"}});
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Settings().font.pixelSize(), 40);
    c->SaveState(0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // A point is 1/72 inch: at 96 dots per inch, 40 pixels give 40 * 72 / 96 = 30 points.
    const int points = int(std::lround(40 * 72.0 / screen->logicalDotsPerInchY()));
    EXPECT_EQ(Key("SkinFontSize"), QString::number(points));
    EXPECT_GT(points, 0);
    c->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(ClockSim, RestoreDefaultsThenOkSavesThem)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Digital, 24Hour and ServerTime start opposite to the values expected after Restore Defaults,
    // so a dialog that changed nothing would fail.
    CClockFrame* c = OpenOnSection({{"ServerTime", "1"}, {"24Hour", "1"}, {"Digital", "0"}, {"ShowTitle", "1"}});
    ASSERT_NE(c, nullptr);
    bool greyed = false;
    // Set before OpenSettings, which hands the dialog to it. The greyed state is read first,
    // because Restore Defaults turns "Digital" on.
    c->m_settingsShown = [&](CClockSettingsDlg& dlg) {
        // "24 hour format" is greyed while "Digital" is off.
        greyed = !dlg.GetDlgItem(SmallIds::IdcClk24Hour)->IsWindowEnabled();
        dlg.SendMessage(WM_COMMAND, SmallIds::IdcClkDefaults, 0);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    };
    c->OpenSettings();
    EXPECT_TRUE(greyed);
    EXPECT_EQ(Key("SkinFontSize"), QStringLiteral("36"));
    EXPECT_EQ(Key("SkinFontBold"), QStringLiteral("0"));
    EXPECT_EQ(Key("Digital"), QStringLiteral("1"));
    EXPECT_EQ(Key("ShowSecs"), QStringLiteral("1"));
    // Restore Defaults writes 0 here, while a clock opened on an empty section follows the locale.
    EXPECT_EQ(Key("24Hour"), QStringLiteral("0"));
    EXPECT_EQ(Key("ServerTime"), QStringLiteral("0"));
    EXPECT_EQ(Key("SkinBackColor"), QStringLiteral("24 24 24"));
    EXPECT_TRUE(Key("ShowTitle").isEmpty());
    EXPECT_TRUE(c->View()->Digital()->IsWindowVisible());
}

TEST_F(ClockSim, ServerTimeFollowsTheTimeZoneWithoutReopening)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CClockFrame* c = OpenOnSection({{"ServerTime", "1"}, {"24Hour", "1"}});
    ASSERT_NE(c, nullptr);
    CJuxDigitalClock* digital = c->View()->Digital();
    const qint64 at = QDateTime(WallClock::Today(), QTime(9, 30, 0)).toSecsSinceEpoch();
    // A fixed time makes the shown text depend on the offset alone.
    digital->SetTimeSource([at] { return at; });
    // Works out the offset anew at each call, so the same lambda serves before and after the zone
    // changes.
    const auto expected = [at] {
        const CClockTime t = BreakClockTime(at + CClockFrame::TimeOffset());
        return CJuxDigitalClock::FormatTime(t.hour, t.minute, t.second, true, true);
    };
    digital->Tick();
    EXPECT_EQ(digital->GetText(), expected());
    // TimeOffset holds the server's difference from the local clock plus the zone. Taking the
    // difference away leaves the zone: 7200 for +2 hours, later -3600 for -1.
    EXPECT_EQ(CClockFrame::TimeOffset() - (CWindowManager::Get()->ServerTime() - QDateTime::currentSecsSinceEpoch()),
              7200);
    // A new time zone reaches the open clock at its next tick.
    CWindowManager::Get()->SetTimeZone(-1.0);
    digital->Tick();
    EXPECT_EQ(digital->GetText(), expected());
    EXPECT_EQ(CClockFrame::TimeOffset() - (CWindowManager::Get()->ServerTime() - QDateTime::currentSecsSinceEpoch()),
              -3600);
}

TEST_F(ClockSim, BarsAndTheMailPane)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CClockFrame* c = OpenOnSection({{"ControlBars", "0,1,0,1"}, {"ShowTitle", "1"}, {"WindowPos", "30 40 330 240"}});
    ASSERT_NE(c, nullptr);
    // ShowTitle is 1 and there is still no caption, so ControlBars decides when both keys are
    // present.
    EXPECT_FALSE(c->GetStyle() & WS_CAPTION);
    EXPECT_NE(c->GetMenu(), nullptr);
    EXPECT_EQ(c->GetWindowRect().topLeft(), QPoint(30, 40));
    CJuxStatusBar* bar = c->StatusBar();
    ASSERT_NE(bar, nullptr);
    PumpEvents(20);
    EXPECT_TRUE(bar->IsVisible());
    // Pane 0 opens nothing, pane 1 the messenger.
    const auto messengers = [] {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += f->m_nWindowType == 108 ? 1 : 0;
        return n;
    };
    // The pane number doubles as the expected count: none after pane 0, one after pane 1. The
    // order matters, since a messenger opened first would still be counted.
    for (int pane : {0, 1}) {
        const QPoint centre = bar->GetItemRect(pane).center();
        c->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(unsigned(centre.x()), unsigned(centre.y())));
        PumpEvents(20);
        EXPECT_EQ(messengers(), pane) << pane;
    }
    for (CBaseFrame* f : Global().m_allFrames)
        if (f->m_nWindowType == 108) f->CloseWithoutSaving();
    // This close saves, unlike CloseWithoutSaving, and the checks below read what it wrote.
    c->SendMessage(WM_CLOSE);
    PumpEvents(20);
    EXPECT_EQ(Key("ControlBars"), QStringLiteral("0,1,0,1"));
    EXPECT_TRUE(Key("ShowTitle").isEmpty());
    EXPECT_TRUE(Key("WindowPos").startsWith(QStringLiteral("30 40 ")));
    // A "WindowPos" of three numbers is ignored.
    Ini::WriteString(kClockSection, QStringLiteral("WindowPos"), QStringLiteral("30 40 330"), File());
    c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetWindowRect().size(), QSize(400, 200));
}

#if ORVIX_PICTURES
TEST_F(ClockSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    InEachLanguage([&](bool chinese, const QString& lang) {
        // Each clock is closed before the next pass, so the next one reads its own "Digital"
        // value.
        for (const char* digital : {"1", "0"}) {
            CClockFrame* c = OpenOnSection({{"ControlBars", "1,1,0,1"}, {"Digital", digital}});
            ASSERT_NE(c, nullptr);
            PumpEvents(200);
            SavePicture(c->GetMainWindow(),
                        QStringLiteral("clock_%1_%2").arg(QLatin1String(digital[0] == '1' ? "digital" : "analog"), lang));
            c->CloseWithoutSaving();
            PumpEvents(20);
        }
        // The section still holds "Digital" = 0 from the last pass, which closed without saving,
        // so the dialog is pictured for the analog clock.
        Global().OpenClock(false);
        CClockFrame* c = Clock();
        ASSERT_NE(c, nullptr);
        c->m_settingsShown = [&](CClockSettingsDlg& dlg) {
            PumpEvents(100);
            SavePicture(dlg.GetWidget(), QStringLiteral("clock_settings_") + lang);
            // Ends the dialog so that OpenSettings returns, with nothing accepted.
            dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        };
        c->OpenSettings();
        c->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
