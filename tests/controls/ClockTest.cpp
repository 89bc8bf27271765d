// The clocks: the digital texts, the analog face's geometry and hands, offsets, and pictures.
#include <QDateTime>
#include <QWidget>
#include <QDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "controls/Clock.h"

namespace {

// Takes the time in the machine's own time zone, so a clock showing local time displays the same
// digits wherever the test runs. The day is fixed and only the time of day varies.
qint64 LocalSeconds(int h, int m, int s)
{
    return QDateTime(QDate(2026, 3, 2), QTime(h, m, s), QTimeZone::systemTimeZone()).toSecsSinceEpoch();
}

// One window is shared by all the clock tests and created on first use. The clocks on it therefore
// each take an id of their own, from 100 to 106.
CWnd& Parent()
{
    static CWnd parent;
    if (!parent.IsCreated()) parent.CreateEx(0, QStringLiteral("clocks"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 400, 300), nullptr, 0);
    return parent;
}

} // namespace

TEST(Clock, DigitalTexts)
{
    // The rules that are easy to miss: in the 12-hour form midnight is hour 0 while noon is 12,
    // and the hour 1 gets a leading blank without seconds, whereas 0:05 does not, nor does 9:07:03
    // with seconds. The 24-hour form always has two digits.
    const struct {
        int h, m, s;
        bool seconds, hour24;
        const char* text;
    } cases[] = {
        {12, 5, 0, false, false, "12:05 pm"},  {0, 5, 0, false, false, "0:05 am"},
        {13, 5, 0, false, false, " 1:05 pm"},  {0, 0, 0, true, false, "0:00:00 am"},
        {23, 59, 58, true, false, "11:59:58 pm"}, {9, 7, 3, true, false, "9:07:03 am"},
        {12, 30, 15, true, false, "12:30:15 pm"}, {9, 7, 3, true, true, "09:07:03"},
        {21, 7, 3, false, true, "21:07"},      {0, 0, 0, false, true, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CJuxDigitalClock::FormatTime(c.h, c.m, c.s, c.seconds, c.hour24), QString::fromLatin1(c.text))
            << c.h << ':' << c.m;
}

TEST(Clock, OffsetsMoveBothClocksAtTheirNextTick)
{
    qint64 now = LocalSeconds(9, 30, 0);
    CJuxDigitalClock digital;
    // The source refers to the variable, so changing it moves the clock's time without any
    // waiting.
    digital.SetTimeSource([&] { return now; });
    ASSERT_TRUE(digital.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 120, 30), &Parent(), 100));
    ASSERT_TRUE(digital.Start());
    EXPECT_EQ(digital.GetText(), QStringLiteral("9:30:00 am"));
    digital.SetTimeOffset(3600);
    digital.Tick();
    EXPECT_EQ(digital.GetText(), QStringLiteral("9:30:00 am")); // the offset is off
    // The setters only store their values, so the text stays as it was until the next Tick brings
    // in the offset and the 24-hour form together: 9:30 plus 3600 seconds gives 10:30.
    digital.SetUseTimeOffset(true);
    digital.Set24Hour(true);
    EXPECT_EQ(digital.GetText(), QStringLiteral("9:30:00 am")); // only stored
    digital.Tick();
    EXPECT_EQ(digital.GetText(), QStringLiteral("10:30:00"));
    // Ten hours back from 9:30 passes midnight and must show 23:30 of the day before.
    digital.SetTimeOffset(-10 * 3600);
    digital.SetShowSeconds(false);
    digital.Tick();
    EXPECT_EQ(digital.GetText(), QStringLiteral("23:30"));
    // The timer ticks by itself.
    now += 1;
    digital.SetShowSeconds(true);
    // No Tick is called here, so only the clock's own timer can bring the new second; the wait
    // leaves it up to three seconds.
    EXPECT_TRUE(WaitFor([&] { return digital.GetText() == QStringLiteral("23:30:01"); }, 3000));

    CClockCtrl analog;
    analog.SetTimeSource([&] { return now; });
    // Set before Create because the analog clock runs from its creation, without a Start, and
    // takes the time at once. 15:59 is shown as hour 3 on the twelve-hour face.
    now = LocalSeconds(15, 59, 10);
    ASSERT_TRUE(analog.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 40, 100, 100), &Parent(), 101));
    EXPECT_TRUE(analog.IsRunning());
    EXPECT_EQ(analog.ShownHour(), 3);
    EXPECT_EQ(analog.ShownMinute(), 59);
    EXPECT_EQ(analog.ShownSecond(), 10);
    analog.SetTimeOffset(3600);
    analog.Tick();
    EXPECT_EQ(analog.ShownHour(), 3);
    analog.SetUseTimeOffset(true);
    analog.Tick();
    EXPECT_EQ(analog.ShownHour(), 4);
    // With the offset of one hour still on, 15:00 must appear as 4:00, this time brought by the
    // timer.
    now = LocalSeconds(15, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return analog.ShownHour() == 4 && analog.ShownMinute() == 0; }, 3000));
    analog.Run(false);
    EXPECT_FALSE(analog.IsRunning());
    analog.DestroyWindow();
    EXPECT_FALSE(analog.IsRunning());
}

TEST(Clock, FaceGeometry)
{
    CClockCtrl wide;
    wide.SetTimeSource([] { return LocalSeconds(3, 59, 0); });
    ASSERT_TRUE(wide.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 100), &Parent(), 102));
    // Stops the timer that creation started, so nothing moves while the geometry is checked.
    wide.Run(false);
    wide.GetWidget()->grab(); // the first paint computes the geometry
    EXPECT_EQ(wide.Centre(), QPoint(100, 50));
    EXPECT_EQ(wide.Radius(), QSize(100, 50));
    EXPECT_EQ(wide.MarkSize(), 2); // 50 / 20, at least 2
    // An ellipse: the marks at 0.9 of each radius (a half added, then the fraction cut off,
    // rounds negative offsets towards the centre).
    EXPECT_EQ(wide.PointAt(0, 0.9), QPoint(100, 6));
    // Positions count minutes clockwise from the top. On the right, 90 + 0.5 is cut to 90 and
    // gives 100 + 90 = 190; on the left, -90 + 0.5 is cut to -89 and gives 100 - 89 = 11.
    EXPECT_EQ(wide.PointAt(15, 0.9), QPoint(190, 50));
    EXPECT_EQ(wide.PointAt(30, 0.9), QPoint(100, 95));
    EXPECT_EQ(wide.PointAt(45, 0.9), QPoint(11, 50));
    // 3:59 -> 4:00: the hour hand moves from 19 to 20.
    EXPECT_EQ(CClockCtrl::HourPosition(3, 59), 19);
    // Each hour spans five of the sixty positions: 3:59 is 15 plus 59 / 12 = 4 whole steps, so 19,
    // and 4:00 is 20.
    EXPECT_EQ(CClockCtrl::HourPosition(4, 0), 20);
    const QPolygon hand = wide.HandPolygon(15, 0.5);
    // A hand is a kite of four points: a short tail opposite its direction, the two sides a
    // quarter turn away, and the tip at the full length. For position 15 those are 45, 30 and 0,
    // and 15.
    EXPECT_EQ(hand, QPolygon({wide.PointAt(45, 0.1), wide.PointAt(30, 0.05), wide.PointAt(15, 0.5), wide.PointAt(0, 0.05)}));
    EXPECT_EQ(hand.point(2), QPoint(150, 50));

    CClockCtrl small;
    ASSERT_TRUE(small.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 60, 70), &Parent(), 103));
    small.GetWidget()->grab();
    // The smaller radius is 30, and 30 / 20 would give 1, so the lower bound of 2 applies.
    EXPECT_EQ(small.MarkSize(), 2);
    CClockCtrl big;
    ASSERT_TRUE(big.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 300, 200), &Parent(), 104));
    big.GetWidget()->grab();
    // The smaller radius counts here too: 100 / 20 = 5, not 150 / 20.
    EXPECT_EQ(big.MarkSize(), 5);
}

#if ORVIX_PICTURES
TEST(Clock, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    CClockCtrl analog;
    // A fixed time, so that the hands stand alike in every picture.
    analog.SetTimeSource([] { return LocalSeconds(10, 9, 37); });
    ASSERT_TRUE(analog.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 160, 160), &Parent(), 105));
    EXPECT_TRUE(analog.GetWidget()->grab().save(dir + QStringLiteral("/Clock_analog.png")));
    CJuxDigitalClock digital;
    digital.SetTimeSource([] { return LocalSeconds(13, 5, 9); });
    ASSERT_TRUE(digital.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 180, 40), &Parent(), 106));
    QFont font = digital.GetWidget()->font();
    font.setPointSize(16);
    font.setBold(true);
    digital.SetFont(font);
    // The digital clock, unlike the analog one, shows a time only after it is started, so this
    // must come before the picture.
    digital.Start();
    EXPECT_TRUE(digital.GetWidget()->grab().save(dir + QStringLiteral("/Clock_digital.png")));
}
#endif
