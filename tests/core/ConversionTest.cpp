// The settings migration: by the version stamped in the values file, and by the desktop
// file's own stamp or its older keys, so that an older layout loaded later is converted.
#include <QDir>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/global/Conversion.h"
#include "platform/IniFile.h"

namespace {

// Both paths are relative, so they land in the temporary folder that the fixture's cwd member
// makes current.
const QString kDesktop = QStringLiteral("./$JuxLast.ini");
const QString kValues = QStringLiteral("./$JuxValues.ini");

// The global object is built in the base, before cwd changes the folder, so each test writes its
// keys first and then calls Run itself.
struct Conversion : CoreFixture, ::testing::Test {
    TempCwd cwd;
    // Returns a marker text for a missing key, which keeps a removed or never written key apart
    // from one with a value.
    QString Get(const char* section, const char* key, const QString& file = kDesktop)
    {
        return Ini::ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"), file);
    }
    // A failed ASSERT here returns from this helper only: the test is marked as failed but runs
    // on.
    void Set(const char* section, const char* key, const char* value, const QString& file = kDesktop)
    {
        ASSERT_TRUE(Ini::WriteString(QString::fromLatin1(section), QString::fromLatin1(key),
                                     QString::fromLatin1(value), file));
    }
    void Stamp(int major, int minor, int mini, const QString& file)
    {
        Set("SpecialValues", "MajorVersion", QByteArray::number(major).constData(), file);
        Set("SpecialValues", "MinorVersion", QByteArray::number(minor).constData(), file);
        Set("SpecialValues", "MiniVersion", QByteArray::number(mini).constData(), file);
    }
    // The keys of every step in their older form.
    void OldDesktop()
    {
        Set("OES-General", "Qty", "500");
        Set("OES-General", "BuyPrice", "MKT");
        Set("OES-General", "SellPrice", "LMT STP");
        Set("OES-General", "SellLimit", "1.25");
        Set("OES-General", "BuyLimit", "2");
        Set("Chart-0", "DefaultChartType", "7");
        Set("Chart-0", "DefaultBarInterval", "4");
        Set("Chart-0", "DefaultBarBarType", "2");
        Set("Chart-0", "DefaultTickToday", "1");
        Set("OES-Misc", "RouteToEcn", "0");
        Set("OES-LevelTwo", "HyperRouting", "1");
    }
    // Each of these three checks looks for a key its step writes and OldDesktop does not, so
    // finding it shows that the step ran.
    bool OrderEntryConverted() { return Get("OES-General", "QtyToOpen") == "500"; }
    bool ChartConverted() { return Get("Chart-0", "ChartType") != "<none>"; }
    bool RouteConverted() { return Get("OES-LevelTwo", "RouteType") != "<none>"; }
};

TEST_F(Conversion, WithoutAStampEveryStepRuns)
{
    OldDesktop();
    g.m_conversion.Run();
    EXPECT_EQ(Get("OES-General", "QtyToOpen"), "500");
    // The old quantity of 500 becomes three keys, the closing one with its sign reversed.
    EXPECT_EQ(Get("OES-General", "QtyToClose"), "-500");
    EXPECT_EQ(Get("OES-General", "QtyToInc"), "500");
    EXPECT_EQ(Get("OES-General", "BuyPrice"), "MKT");
    EXPECT_EQ(Get("OES-General", "BuyInc"), "0");
    // The old SellPrice of LMT STP is split: the stop part becomes this flag, SellLimit's 1.25
    // moves into SellPrice in brackets, and its own key goes.
    EXPECT_EQ(Get("OES-General", "SellStp"), "1");
    EXPECT_EQ(Get("OES-General", "SellPrice"), "(1.25)");
    EXPECT_EQ(Get("OES-General", "BuyLimit"), "<none>");
    EXPECT_EQ(Get("OES-General", "SellLimit"), "<none>");
    EXPECT_EQ(Get("Chart-0", "ChartType"), "6"); // 7 is not a known type
    EXPECT_EQ(Get("Chart-0", "BS_BarType"), "2");
    EXPECT_EQ(Get("Chart-0", "BS_Interval"), "60"); // code 4 before 3.0.12
    EXPECT_EQ(Get("Chart-0", "DefaultTickToday"), "<none>");
    EXPECT_EQ(Get("Chart-0", "DefaultChartType"), "<none>");
    EXPECT_EQ(Get("OES-LevelTwo", "RouteType"), "-1");
    EXPECT_EQ(Get("OES-Misc", "RouteToEcn"), "<none>");
    EXPECT_EQ(Get("OES-LevelTwo", "HyperRouting"), "<none>");
    for (const QString& file : {kValues, kDesktop}) {
        EXPECT_EQ(Get("SpecialValues", "MajorVersion", file), "10");
        EXPECT_EQ(Get("SpecialValues", "MinorVersion", file), "10");
        EXPECT_EQ(Get("SpecialValues", "MiniVersion", file), "1");
    }
}

TEST_F(Conversion, StepsByTheStoredVersion)
{
    // Rows sit on either side of each step's limit: order entry converts at 2.0.9 but not at
    // 3.0.11, the chart at 3.0.12 but not at 3.0.13, the route at 3.0.13 but not at 3.1.1.
    // Interval code 4 gives 60 at 3.0.11 and 30 at 3.0.12; a null interval goes with the rows
    // where the chart step must not run.
    struct Case {
        int major, minor, mini;
        bool orderEntry, chart, route;
        const char* interval;
    } cases[] = {
        {2, 0, 9, true, true, true, "60"},
        {3, 0, 11, false, true, true, "60"},
        {3, 0, 12, false, true, true, "30"},
        {3, 0, 13, false, false, true, nullptr},
        {3, 1, 1, false, false, false, nullptr},
        {10, 10, 1, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        // Both files go first, or keys converted for the previous row would count for this one.
        QFile::remove(kDesktop);
        QFile::remove(kValues);
        OldDesktop();
        Stamp(c.major, c.minor, c.mini, kValues);
        Stamp(10, 10, 1, kDesktop); // a desktop of this version: the stored version decides
        g.m_conversion.Run();
        const QString what = QStringLiteral("%1.%2.%3").arg(c.major).arg(c.minor).arg(c.mini);
        EXPECT_EQ(OrderEntryConverted(), c.orderEntry) << what.toStdString();
        EXPECT_EQ(ChartConverted(), c.chart) << what.toStdString();
        EXPECT_EQ(RouteConverted(), c.route) << what.toStdString();
        if (c.interval) {
            EXPECT_EQ(Get("Chart-0", "BS_Interval"), c.interval) << what.toStdString();
        }
        EXPECT_EQ(Get("SpecialValues", "MajorVersion", kValues), "10");
    }
}

TEST_F(Conversion, PresentKeysAreLeftAlone)
{
    OldDesktop();
    // One new key already present stops the whole order entry step: QtyToClose is not added and
    // the old price and limit texts stay.
    Set("OES-General", "QtyToOpen", "300");
    Set("OES-LevelTwo", "RouteType", "2");
    g.m_conversion.Run();
    EXPECT_EQ(Get("OES-General", "QtyToOpen"), "300");
    EXPECT_EQ(Get("OES-General", "QtyToClose"), "<none>");
    EXPECT_EQ(Get("OES-General", "SellPrice"), "LMT STP");
    EXPECT_EQ(Get("OES-General", "SellLimit"), "1.25");
    EXPECT_EQ(Get("OES-LevelTwo", "RouteType"), "2");
    EXPECT_EQ(Get("OES-Misc", "RouteToEcn"), "<none>"); // removed all the same
}

TEST_F(Conversion, AnOlderLayoutLoadedLaterIsConverted)
{
    Stamp(10, 10, 1, kValues); // the program converted long ago
    OldDesktop();              // a layout of an older version, without a stamp of its own
    g.m_conversion.Run();
    EXPECT_TRUE(OrderEntryConverted());
    EXPECT_TRUE(ChartConverted());
    EXPECT_EQ(Get("OES-LevelTwo", "RouteType"), "-1");
    // This stamp, written by Run, is what makes the second Run below leave type 12 in place
    // although DefaultChartType is there again.
    EXPECT_EQ(Get("SpecialValues", "MajorVersion"), "10");

    // Once stamped, old-looking keys of a current layout are taken as they are.
    Set("Chart-0", "DefaultChartType", "1");
    Set("Chart-0", "ChartType", "12");
    g.m_conversion.Run();
    EXPECT_EQ(Get("Chart-0", "ChartType"), "12");

    // A current layout without a stamp and without older keys is left alone.
    QFile::remove(kDesktop);
    Set("Chart-0", "ChartType", "11");
    // BuyPrice exists in both the older and the newer form, so alone it does not mark a layout as
    // old.
    Set("OES-General", "BuyPrice", "LMT");
    g.m_conversion.Run();
    EXPECT_EQ(Get("Chart-0", "ChartType"), "11");
    EXPECT_EQ(Get("OES-General", "QtyToOpen"), "<none>");
    EXPECT_EQ(Get("OES-LevelTwo", "RouteType"), "<none>");
}

TEST_F(Conversion, ChartFilesByTheStoredVersion)
{
    ASSERT_TRUE(QDir().mkdir("Charts"));
    const QString chart = QStringLiteral("Charts/ibm.chr");
    Set("Chart-X", "DefaultChartType", "1", chart);
    Set("Chart-X", "DefaultBarInterval", "3", chart);
    Stamp(3, 1, 0, kValues);
    g.m_conversion.Run();
    EXPECT_EQ(Get("Chart-X", "ChartType", chart), "<none>");

    // Run raises the stored stamp, so it is set back before the second pass. At 3.0.0 type 1
    // becomes 11 and interval code 3 becomes 15.
    Stamp(3, 0, 0, kValues);
    g.m_conversion.Run();
    EXPECT_EQ(Get("Chart-X", "ChartType", chart), "11");
    EXPECT_EQ(Get("Chart-X", "BS_Interval", chart), "15");
    EXPECT_EQ(Get("Chart-X", "DefaultChartType", chart), "<none>");
}

} // namespace
