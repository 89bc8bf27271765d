// The chart control's model: studies and price styles against hand-worked series, the date axis,
// line crossings and chart files read back.
#include <gtest/gtest.h>

#include "controls/StockChartModel.h"

using namespace StockChart;

namespace {

// Checks the chart's calculations and its model against results worked out by hand, mostly as
// tables of named cases run in one loop. The studies, price styles and line studies are plain
// functions from closes, bars or volumes to series, columns, boxes or lines; the model tests go
// through the date axis, alerts and the chart file. E marks a place with no value, both in inputs
// and in expected results. SampleChart() feeds both file tests, and one of them damages its
// written text by search and replace, so its numbers are tied to the strings there.
const double E = Empty();

// The sizes are asserted first, so the loop can index both series. An empty place is matched with
// IsEmpty() and not by difference; other values may differ by 1e-9. A failed assertion ends this
// helper only, and the calling test goes on to its next case.
void ExpectSeries(const std::vector<double>& got, const std::vector<double>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        if (IsEmpty(want[i]))
            EXPECT_TRUE(IsEmpty(got[i])) << what << " at " << i;
        else
            EXPECT_NEAR(got[i], want[i], 1e-9) << what << " at " << i;
    }
}

TEST(StockChartStudies, HandWorkedSeries)
{
    struct Case {
        const char* name;
        std::vector<double> (*study)(const std::vector<double>&, int);
        std::vector<double> in;
        int period;
        // As long as the input, with E until the period is filled. An average over 3 has its first
        // value at index 2; relative strength and momentum work on changes, so period 2 and period
        // 1 first give a value at index 2 and index 1.
        std::vector<double> out;
    };
    // The exponential average starts from the simple one, (2+4+6)/3 = 4, then moves by 2/(3+1) =
    // 0.5 of the distance: 8 gives 6, 4 gives 5. Relative strength starts from average gain and
    // loss 0.5 and 0.5, so 50; the next rise of 1 makes them 0.75 and 0.25, so 75. With no loss at
    // all it is 100. Momentum is a percentage, 11/10 giving 110, and the deviation divides by the
    // count: 1 and 3 lie 1 from their mean 2.
    const Case cases[] = {
        {"simple average", &Studies::SimpleAverage, {1, 2, 3, 4, 5}, 3, {E, E, 2, 3, 4}},
        {"simple average restarts after a gap", &Studies::SimpleAverage, {1, 3, E, 5, 7}, 2, {E, 2, E, E, 6}},
        {"exponential average", &Studies::ExponentialAverage, {2, 4, 6, 8, 4}, 3, {E, E, 4, 6, 5}},
        {"relative strength", &Studies::Rsi, {1, 2, 1, 2}, 2, {E, E, 50, 75}},
        {"relative strength of a rise", &Studies::Rsi, {1, 2, 3}, 2, {E, E, 100}},
        {"momentum", &Studies::Momentum, {10, 11, 12.1}, 1, {E, 110, 110}},
        {"deviation", &Studies::StdDev, {1, 3, 3}, 2, {E, 1, 0}},
    };
    for (const Case& c : cases)
        ExpectSeries(c.study(c.in, c.period), c.out, c.name);
}

TEST(StockChartStudies, ComputedOnTheModel)
{
    Model m;
    m.Define(QStringLiteral("IBM.close"), StyleCandle, 0);
    for (int i = 0; i < 4; ++i)
        m.AddRecord(QStringLiteral("IBM.close"), 100 + i, double(1 + 2 * i)); // 1 3 5 7
    // The series must be defined before a study names it as its source. This one study also adds
    // band series under its own name, such as "Bollinger Bands Top", yet counts as one in
    // StudyCount().
    ASSERT_TRUE(m.AddStudy(2, QStringLiteral("Bollinger Bands"), 0, QStringLiteral("IBM.close")));
    ASSERT_TRUE(m.AddStudy(0, QStringLiteral("SMA"), 0, QStringLiteral("IBM.close")));
    EXPECT_FALSE(m.AddStudy(0, QStringLiteral("SMA"), 0, QStringLiteral("IBM.close"))); // name taken
    // An unknown study number is refused, just as a taken name is.
    EXPECT_FALSE(m.AddStudy(999, QStringLiteral("X"), 0, QStringLiteral("IBM.close")));
    m.Find(QStringLiteral("SMA"));
    // Fills the study series from the records; the values are read only after it.
    m.Recalculate();
    // Period 20 has no value over four records.
    ExpectSeries(m.Find(QStringLiteral("SMA"))->values, {E, E, E, E}, "sma");
    EXPECT_EQ(m.StudyCount(2), 1);
    EXPECT_NE(m.Find(QStringLiteral("Bollinger Bands Top")), nullptr);
}

TEST(StockChartPriceStyles, HeikinAshiRenkoAndLineBreak)
{
    // Each close is the mean of the bar's four prices: 42/4 = 10.5, then 46/4 = 11.5. The first
    // open is the mean of that bar's open and close, (10+11)/2; the second is the middle of the
    // bar before it, (10.5+10.5)/2 = 10.5.
    const std::vector<Ohlc> ha = HeikinAshi({{10, 12, 9, 11}, {11, 13, 10, 12}});
    ASSERT_EQ(ha.size(), 2u);
    EXPECT_DOUBLE_EQ(ha[0].close, 10.5);
    EXPECT_DOUBLE_EQ(ha[0].open, 10.5);
    EXPECT_DOUBLE_EQ(ha[0].high, 12);
    EXPECT_DOUBLE_EQ(ha[0].low, 9);
    EXPECT_DOUBLE_EQ(ha[1].close, 11.5);
    EXPECT_DOUBLE_EQ(ha[1].open, 10.5);
    EXPECT_DOUBLE_EQ(ha[1].high, 13);
    EXPECT_DOUBLE_EQ(ha[1].low, 10);

    // 11.5 completes the brick 10-11 and 12 the brick 11-12. The fall to 9.9 turns from the foot
    // of the last brick, so the third runs from 11 to 10 and not from 12.
    const std::vector<Ohlc> renko = Renko({10, 11.5, 12, 9.9}, 1.0);
    ASSERT_EQ(renko.size(), 3u);
    EXPECT_EQ(renko[0].open, 10);
    EXPECT_EQ(renko[0].close, 11);
    EXPECT_EQ(renko[1].close, 12);
    EXPECT_EQ(renko[2].open, 11);
    EXPECT_EQ(renko[2].close, 10);
    // A box of no size gives no bricks, whatever the closes do.
    EXPECT_TRUE(Renko({10, 11}, 0).empty());

    // 10-11 and 11-12 are drawn, and 11.5 adds nothing because it breaks no low. 9 falls under 10,
    // the lowest of the lines so far (fewer than three exist), and the new line starts at the last
    // line's open, 11.
    const std::vector<Ohlc> tlb = ThreeLineBreak({10, 11, 12, 11.5, 9}, 3);
    ASSERT_EQ(tlb.size(), 3u);
    EXPECT_EQ(tlb[1].open, 11);
    EXPECT_EQ(tlb[1].close, 12);
    EXPECT_EQ(tlb[2].open, 11);
    EXPECT_EQ(tlb[2].close, 9);
}

TEST(StockChartPriceStyles, PointAndFigureColumns)
{
    struct Case {
        const char* what;
        std::vector<double> closes;
        // The reversal is counted in boxes and not in price: with a box of 1 and a reversal of 3,
        // a column topped at 12 turns at 9 or lower.
        double box, reversal;
        std::vector<std::pair<double, double>> columns; // open, close
    };
    // Columns end on box edges, not on the closes: a fall to 8.9 fills boxes down to 9. After a
    // turn the new column starts one box inside the old one, so O follows a top of 12 from 11.
    const Case cases[] = {
        // 11.2 opens an X column 10-11 and 12.8 takes it to 12; 11 to 9.2 stay short of the three
        // boxes back; 8.6 opens O from 11 down to 9; 12.1 is three boxes over 9: X from 10 to 12.
        {"rises, a reversal of three boxes each way",
         {10, 10.5, 11.2, 12.8, 11, 9.7, 9.2, 12.5, 8.6, 12.1},
         1,
         3,
         {{10, 12}, {11, 9}, {10, 12}}},
        {"a first fall opens O", {10, 8.9}, 1, 3, {{10, 9}}},
        {"a close on a box's edge reaches it", {20, 20.5, 21}, 0.5, 3, {{20, 21}}},
        {"no move of a box", {10, 10.4, 9.7}, 1, 3, {}},
        {"no box size", {10, 20}, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Ohlc> got = PointAndFigure(c.closes, c.box, c.reversal);
        ASSERT_EQ(got.size(), c.columns.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].open, c.columns[i].first);
            EXPECT_DOUBLE_EQ(got[i].close, c.columns[i].second);
            // An O column opens above its close, so the high is the larger of the two ends and not
            // always the close.
            EXPECT_DOUBLE_EQ(got[i].high, std::max(c.columns[i].first, c.columns[i].second));
            EXPECT_DOUBLE_EQ(got[i].low, std::min(c.columns[i].first, c.columns[i].second));
        }
    }
}

TEST(StockChartPriceStyles, KagiLines)
{
    struct Case {
        const char* what;
        std::vector<double> closes;
        // An amount in price, unlike the reversal of point and figure, which counts boxes.
        double reversal;
        // A line carries one thickness, the one it has at its end: the last line of the first case
        // starts thick at 12.6, falls under the waist and is expected thin as a whole. Its ends
        // are the closes themselves, such as 10.8, with no rounding to a grid.
        std::vector<KagiLine> lines;
    };
    const Case cases[] = {
        // Up to 12; 11.2 is short of the reversal, 10.8 turns it; 12.6 passes the shoulder 12 (thick),
        // 11.4 turns, 10.2 falls under the waist 10.8 (thin).
        {"turns, a shoulder and a waist passed",
         {10, 10.5, 11.5, 12, 11.2, 10.8, 11.5, 12.6, 11.4, 10.2},
         1,
         {{10, 12, true}, {12, 10.8, true}, {10.8, 12.6, true}, {12.6, 10.2, false}}},
        {"a first fall is thin", {10, 8.5, 8}, 1, {{10, 8, false}}},
        {"no move of the reversal", {10, 10.5, 9.5}, 1, {}},
        {"no reversal amount", {10, 20}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<KagiLine> got = Kagi(c.closes, c.reversal);
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].from, c.lines[i].from);
            EXPECT_DOUBLE_EQ(got[i].to, c.lines[i].to);
            EXPECT_EQ(got[i].yang, c.lines[i].yang) << i;
        }
    }
}

TEST(StockChartPriceStyles, VolumeWidths)
{
    struct Case {
        const char* what;
        std::vector<double> volumes;
        // One more than the volumes: bar i lies between edge i and edge i + 1, and even an empty
        // list has the starting edge 0.
        std::vector<double> edges;
    };
    // The volumes add up to 1000 over a width of 100, so 100 takes 10 and 300 takes 30, ending at
    // 40. The empty one has no width, which repeats 40, and 600 fills the rest. A total of 0
    // leaves every edge at 0.
    const Case cases[] = {
        {"shares of the width", {100, 300, Empty(), 600}, {0, 10, 40, 40, 100}},
        {"no volume at all", {0, Empty()}, {0, 0, 0}},
        {"none", {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> got = VolumeEdges(c.volumes, 100);
        ASSERT_EQ(got.size(), c.edges.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], c.edges[i]) << i;
    }
}

TEST(StockChartLineStudies, LinesOfEachStudy)
{
    const std::vector<double> closes{10, 12, 11, 13, 14}; // records 0-4
    // Studies that work from the closes between two records are given 0 for both values; their
    // expected lines come from the closes alone.
    const auto object = [](int type, double r1, double v1, double r2, double v2) {
        Object o;
        o.type = type;
        o.record1 = r1, o.value1 = v1, o.record2 = r2, o.value2 = v2;
        return o;
    };
    // The squares 0.04, 0.81, 1, 0.01 and 0.04 add up to 1.9, divided by the five closes less the
    // two fitted terms.
    const double se = std::sqrt(1.9 / 3); // the regression's residuals -0.2, 0.9, -1, 0.1, 0.2
    struct Case {
        const char* what;
        Object o;
        // Compared by index, so the order in which a study gives its lines is part of what is
        // tested.
        std::vector<ObjectLine> lines;
    };
    // Some points are given right to left (the rectangle, the error channel) and must give lines
    // running left to right. The speed lines rise 6 over 2 records; a third, two thirds and all of
    // that slope are 1, 2 and 3 a record, reaching 14, 18 and 22 at record 4. The fan takes 0.618,
    // 0.5 and 0.382 of its rise of 10 at record 2, so its first line stands at 16.18 there and at
    // 22.36 at record 4. Tirone and quadrant lines cut the range 11-13 into thirds and quarters.
    const Case cases[] = {
        {"trend line", object(ObjTrendLine, 1, 10, 3, 14), {{1, 10, 3, 14}}},
        {"rectangle",
         object(ObjRectangle, 3, 14, 1, 10),
         {{1, 14, 3, 14}, {1, 10, 3, 10}, {1, 14, 1, 10}, {3, 14, 3, 10}}},
        {"speed lines to the last record",
         object(ObjSpeedLines, 0, 10, 2, 16),
         {{0, 10, 4, 14}, {0, 10, 4, 18}, {0, 10, 4, 22}}},
        {"Fibonacci retracements from the second point back",
         object(ObjFibRetracements, 1, 10, 3, 20),
         {{1, 20, 4, 20},
          {1, 17.64, 4, 17.64},
          {1, 16.18, 4, 16.18},
          {1, 15, 4, 15},
          {1, 13.82, 4, 13.82},
          {1, 10, 4, 10}}},
        {"Fibonacci fan", object(ObjFibFan, 0, 10, 2, 20), {{0, 10, 4, 22.36}, {0, 10, 4, 20}, {0, 10, 4, 17.64}}},
        {"time zones at 0, 1, 2, 3 (5 is past the last record)",
         object(ObjFibTimeZones, 0, 20, 1, 10),
         {{0, 10, 0, 20}, {1, 10, 1, 20}, {2, 10, 2, 20}, {3, 10, 3, 20}}},
        {"Tirone levels of the closes 12, 11, 13",
         object(ObjTironeLevels, 1, 0, 3, 0),
         {{1, 13 - 2.0 / 3, 3, 13 - 2.0 / 3}, {1, 12, 3, 12}, {1, 11 + 2.0 / 3, 3, 11 + 2.0 / 3}}},
        {"quadrant lines",
         object(ObjQuadrantLines, 1, 0, 3, 0),
         {{1, 13, 3, 13}, {1, 12.5, 3, 12.5}, {1, 12, 3, 12}, {1, 11.5, 3, 11.5}, {1, 11, 3, 11}}},
        {"Raff regression: the fit 10.2 + 0.9 r and the largest residual",
         object(ObjRaffRegression, 0, 0, 4, 0),
         {{0, 10.2, 4, 13.8}, {0, 11.2, 4, 14.8}, {0, 9.2, 4, 12.8}}},
        {"error channel: the fit and its standard error",
         object(ObjErrorChannel, 4, 0, 0, 0),
         {{0, 10.2, 4, 13.8}, {0, 10.2 + se, 4, 13.8 + se}, {0, 10.2 - se, 4, 13.8 - se}}},
        {"Tirone levels where no close is", object(ObjTironeLevels, 7, 0, 9, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ObjectLine> got = ObjectLines(c.o, closes);
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].record1, c.lines[i].record1, 1e-9);
            EXPECT_NEAR(got[i].value1, c.lines[i].value1, 1e-9);
            EXPECT_NEAR(got[i].record2, c.lines[i].record2, 1e-9);
            EXPECT_NEAR(got[i].value2, c.lines[i].value2, 1e-9);
        }
    }
    // The Gann fan: nine lines from the first point, the 1x1 through the second.
    const std::vector<ObjectLine> gann = ObjectLines(object(ObjGannFan, 0, 10, 1, 11), closes);
    // The middle line, index 4, rises 1 a record as the two points do: 10 + 4 = 14 at the last
    // record. The last is eight times as steep: 10 + 4 * 8 = 42.
    ASSERT_EQ(gann.size(), 9u);
    EXPECT_DOUBLE_EQ(gann[4].value2, 14);
    EXPECT_DOUBLE_EQ(gann[8].value2, 42);
}

// Bars from highs and lows (open and close between them).
std::vector<Ohlc> HighLow(const std::vector<std::pair<double, double>>& hl)
{
    // The bars open at the low and close at the high, so {10, 9} becomes open 9, high 10, low 9,
    // close 10.
    std::vector<Ohlc> bars;
    for (const auto& [h, l] : hl)
        bars.push_back({l, h, l, h});
    return bars;
}

TEST(StockChartPriceStyles, DarvasBoxes)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> bars;
        // A fraction of the box's bottom, taken off below it: 10 with 0.01 gives a stop of 9.9, 16
        // with 0.1 gives 14.4, and 0 puts the stop on the bottom itself.
        double stop;
        // first is the bar that made the top, not the bar that confirmed it. last is the bar
        // before the break, or the final bar when nothing breaks the box.
        std::vector<DarvasBox> boxes;
    };
    // A top or a bottom stands only after three further bars have held it. In the first case the
    // top 12 has one bar after it; in the second the top stands, but the last bar's low of 9.5
    // moves the bottom with no bars left to hold it.
    const Case cases[] = {
        {"too few bars for a top", {{10, 9}, {12, 10}, {11, 10}}, 0.01, {}},
        {"a top but no bottom held yet", {{10, 9}, {12, 10}, {11, 10}, {11.5, 10.5}, {11, 9.5}}, 0.01, {}},
        // Top 12 (bar 1) held by bars 2-4; bottom 10 (bar 2) held by bars 3-5; bar 6 breaks out above and
        // tops the next box, held by 7-9, bottom 11.5 (bar 7) held by 8-10, which runs to the end.
        {"a box, a break-out and a box to the end",
         {{10, 9},
          {12, 10},
          {11, 10},
          {11.5, 10.5},
          {11, 10.2},
          {11.8, 10.4},
          {12.5, 11},
          {12.2, 11.5},
          {12.1, 11.6},
          {12.3, 11.7},
          {12, 11.8}},
         0.01,
         {{1, 5, 12, 10, 9.9}, {6, 10, 12.5, 11.5, 11.385}}},
        // A new low while the bottom forms moves it; a low under it after it stands ends the box.
        {"the bottom follows a lower low; a break below ends the box",
         {{20, 18}, {19, 17}, {19, 16}, {18, 16.5}, {18.5, 16.2}, {18, 17}, {17, 15}},
         0.1,
         {{0, 5, 20, 16, 14.4}}},
        // A high over the top before the bottom stands starts the top again there.
        {"a high over the top while the bottom forms",
         {{10, 9}, {9, 8}, {9, 8}, {9, 8}, {11, 9}, {10, 9.5}, {10, 9.5}, {10, 9.5}, {10.5, 9.6}, {10, 9.7}, {10, 9.8}},
         0,
         {{4, 10, 11, 9.5, 9.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DarvasBox> got = DarvasBoxes(HighLow(c.bars), c.stop);
        ASSERT_EQ(got.size(), c.boxes.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.boxes[i].first);
            EXPECT_EQ(got[i].last, c.boxes[i].last);
            EXPECT_DOUBLE_EQ(got[i].top, c.boxes[i].top);
            EXPECT_DOUBLE_EQ(got[i].bottom, c.boxes[i].bottom);
            EXPECT_NEAR(got[i].stop, c.boxes[i].stop, 1e-9);
        }
    }
}

TEST(StockChartModel, DateAxisTakesRecordsInPlace)
{
    Model m;
    m.Define(QStringLiteral("A.close"), StyleLine, 0);
    m.Define(QStringLiteral("A.volume"), StyleVolume, 1);
    m.AddRecord(QStringLiteral("A.close"), 20, 2);
    m.AddRecord(QStringLiteral("A.close"), 30, 3);
    // A date before the first goes in front and moves the records already there up by one, so
    // record numbers held from before such a call are out of date.
    m.AddRecord(QStringLiteral("A.close"), 10, 1); // older, in front
    m.AddRecord(QStringLiteral("A.volume"), 10, 100);
    // A date already on the axis replaces the value and adds no record, so the count stays at 3.
    m.AddRecord(QStringLiteral("A.close"), 20, 2.5); // same date sets
    ASSERT_EQ(m.RecordCount(), 3);
    EXPECT_EQ(m.RecordAt(10), 0);
    EXPECT_EQ(m.RecordAt(30), 2);
    // Only an exact date is found; 15 lies between two records and gives -1, not a neighbour.
    EXPECT_EQ(m.RecordAt(15), -1);
    EXPECT_EQ(m.Value(QStringLiteral("A.close"), 1), 2.5);
    EXPECT_EQ(m.Value(QStringLiteral("A.volume"), 0), 100);
    // The volume was given for date 10 alone; the records made by the other series are empty in
    // it.
    EXPECT_TRUE(IsEmpty(m.Value(QStringLiteral("A.volume"), 2)));
    EXPECT_EQ(m.PanelCount(), 2);
    m.ClearData();
    EXPECT_EQ(m.RecordCount(), 0);
    // Clearing drops the records but keeps the series defined, ready for new data.
    EXPECT_EQ(m.SeriesCount(), 2);
}

// A page of values at once ends as the same values one by one: the axis, every series (one not named
// stays empty at the new dates), the markers and drawn objects at their dates.
TEST(StockChartModel, RecordsAtOnceAsOneByOne)
{
    struct Case {
        const char* name;
        // Dates only. The values are made from the position in the list, so each one tells which
        // entry it came from.
        std::vector<double> before, page;
    };
    // In the third case 20 is already on the axis, so five page entries add four records. Where 5
    // comes twice, the second value must stand, as it does when the records are added singly.
    const Case cases[] = {
        {"older page in front", {50, 60, 70}, {49, 48, 47, 46}},
        {"empty chart", {}, {30, 20, 10}},
        {"between, after and on dates", {10, 20, 30}, {25, 5, 40, 20, 15}},
        {"a date twice in the page", {10, 20}, {5, 5, 15, 20}},
        {"nothing new", {10, 20}, {20, 10}},
    };
    const QString close = QStringLiteral("A.close"), volume = QStringLiteral("A.volume");
    // The first of these is left undefined in both models: its values must be ignored without
    // moving the columns beside it. The other is defined but absent from the page, so it must be
    // empty at the new dates.
    const QString missing = QStringLiteral("B.close"), open = QStringLiteral("A.open");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both models get the same start; then one takes the page record by record and serves as
        // the reference for the other, which takes it in a single call.
        Model one, all;
        for (Model* m : {&one, &all}) {
            m->Define(close, StyleLine, 0);
            m->Define(volume, StyleVolume, 1);
            m->Define(open, StyleLine, 0);
            for (size_t i = 0; i < c.before.size(); ++i) {
                m->AddRecord(close, c.before[i], double(i));
                m->AddRecord(open, c.before[i], 100 + double(i));
            }
            // This is -1 for an empty start, which is why it is raised to 0 wherever it is used as
            // a record.
            const int last = int(c.before.size()) - 1;
            m->Markers().push_back(Marker{0, 1.0, std::max(0, last), 1, QStringLiteral("m"), {}});
            Object o;
            o.type = ObjTrendLine;
            // Halfway between two records, so positions that are not whole numbers must move with
            // the dates as well.
            o.record1 = 0.5;
            o.record2 = std::max(0, last);
            m->Objects().push_back(o);
        }
        // One column for each name passed to AddRecords(), in the same order, each as long as the
        // page.
        std::vector<std::vector<double>> columns(3);
        for (size_t j = 0; j < c.page.size(); ++j) {
            one.AddRecord(close, c.page[j], 1000 + double(j));
            one.AddRecord(volume, c.page[j], 2000 + double(j));
            one.AddRecord(missing, c.page[j], 1);
            columns[0].push_back(1000 + double(j));
            columns[1].push_back(2000 + double(j));
            columns[2].push_back(1);
        }
        const int before = all.RecordCount();
        const int added = all.AddRecords({close, volume, missing}, c.page, columns);
        // The return value counts new dates, not the values or the page's length.
        EXPECT_EQ(added, one.RecordCount() - before);
        ASSERT_EQ(all.RecordCount(), one.RecordCount());
        for (int r = 0; r < one.RecordCount(); ++r) {
            EXPECT_EQ(all.DateAt(r), one.DateAt(r));
            for (const QString& s : {close, volume, open}) {
                const double a = all.Value(s, r), b = one.Value(s, r);
                // Two empty places count as equal through IsEmpty(), so the check does not depend
                // on how an empty value compares with itself.
                EXPECT_TRUE(a == b || (IsEmpty(a) && IsEmpty(b))) << s.toStdString() << " at " << r;
            }
        }
        // From an empty start the marker and the object stood on no record, so there is no date
        // for them to follow.
        if (!c.before.empty()) {
            EXPECT_EQ(all.Markers()[0].record, one.Markers()[0].record);
            EXPECT_EQ(all.Objects()[0].record1, one.Objects()[0].record1);
            EXPECT_EQ(all.Objects()[0].record2, one.Objects()[0].record2);
        }
    }
}

TEST(StockChartAlerts, LineCrossings)
{
    struct Case {
        const char* name;
        bool above, below, removes;
        double from, to;
        int direction; // 0: none fires
    };
    // The line is at 10. Rising fires when the move starts under the line and reaches or passes
    // it, so 9.9 to 10.0 counts. A move that starts on the line has already crossed and stays
    // quiet, which keeps one crossing from firing twice. The direction must also be one the alert
    // asks for.
    const Case cases[] = {
        {"rising through the line fires above", true, false, false, 9.9, 10.0, 1},
        {"rising from the line does not fire", true, true, false, 10.0, 10.2, 0},
        {"falling through fires below", false, true, false, 10.2, 9.9, -1},
        {"falling does not fire an above alert", true, false, false, 10.2, 9.9, 0},
        {"a one-shot alert fires once", true, false, true, 9.0, 11.0, 1},
        {"no move, no alert", true, true, false, 9.0, 9.0, 0},
    };
    for (const Case& c : cases) {
        Model m;
        Object line;
        line.name = QStringLiteral("Horizontal");
        line.value1 = 10;
        line.alert = {QStringLiteral("IBM.close"), c.above, c.below, c.removes};
        m.Objects().push_back(line);
        const auto fired = m.CheckAlerts(QStringLiteral("IBM.close"), c.from, c.to);
        ASSERT_EQ(fired.size(), c.direction ? 1u : 0u) << c.name;
        if (c.direction) {
            EXPECT_EQ(fired[0].direction, c.direction) << c.name;
            EXPECT_EQ(fired[0].name, QStringLiteral("Horizontal"));
            EXPECT_EQ(fired[0].value, c.to);
        }
        // The same move on another series must fire nothing, as an alert belongs to the series it
        // names.
        EXPECT_TRUE(m.CheckAlerts(QStringLiteral("OTHER.close"), c.from, c.to).empty()) << c.name;
        // The line itself stays on the chart; only its alert is cleared, and only when it is a
        // one-shot that has fired.
        EXPECT_EQ(m.FindObject(QStringLiteral("Horizontal"))->alert.any(), !(c.removes && c.direction)) << c.name;
    }
}

// Builds a chart with a bit of each thing the file holds: price style, hidden series, studies, an
// alert and three kinds of object. Some values are searched for as text by the refusal test, among
// them interval 13, the three panels and the freehand points 11.25 and 13, 99.5; change them in
// both places.
Model SampleChart()
{
    Model m;
    m.m_symbol = QStringLiteral("IBM");
    m.m_intervalCode = 13;
    m.m_priceStyle = PsRenko;
    m.m_priceStyleParams[0] = 1.0;
    m.m_darvas = true;
    m.m_darvasFraction = 0.02;
    // Define() returns the series it made, so its colour and visibility can be set in the same
    // statement.
    m.Define(QStringLiteral("IBM.close"), StyleCandle, 0).colour = 0x40FF40;
    m.Define(QStringLiteral("IBM.volume"), StyleVolume, 1).shown = false;
    m.AddStudy(0, QStringLiteral("Simple Moving Average"), 0, QStringLiteral("IBM.close"));
    // Panel 2 is the highest in use, which makes three panels, 0 to 2.
    m.AddStudy(10, QStringLiteral("Relative Strength Index"), 2, QStringLiteral("IBM.close"));
    Object line;
    line.name = QStringLiteral("Horizontal 2");
    line.value1 = 101.25;
    line.alert = {QStringLiteral("IBM.close"), true, false, true};
    m.Objects().push_back(line);
    Object trend;
    trend.type = ObjTrendLine;
    trend.name = QStringLiteral("Trend Line");
    trend.record1 = 3;
    trend.value1 = 99.5;
    trend.record2 = 40;
    trend.value2 = 102;
    m.Objects().push_back(trend);
    Object freehand;
    freehand.type = ObjFreehand;
    freehand.name = QStringLiteral("Freehand");
    freehand.points = {{10.5, 100}, {11.25, 100.75}, {13, 99.5}};
    // The two ends repeat the first and last of the points.
    freehand.record1 = 10.5;
    freehand.value1 = 100;
    freehand.record2 = 13;
    freehand.value2 = 99.5;
    m.Objects().push_back(freehand);
    return m;
}

// A freehand drawing is drawn through its points; one without them as a straight line.
TEST(StockChartLineStudies, FreehandThroughItsPoints)
{
    Object o;
    o.type = ObjFreehand;
    o.record1 = 1, o.value1 = 5, o.record2 = 4, o.value2 = 8;
    // With no points given, the two ends alone make one line. The closes are empty throughout, as
    // a freehand drawing does not need them.
    ASSERT_EQ(ObjectLines(o, {}).size(), 1u);
    EXPECT_EQ(ObjectLines(o, {})[0].record2, 4);
    o.points = {{1, 5}, {2.5, 7}, {4, 8}};
    const std::vector<ObjectLine> lines = ObjectLines(o, {});
    // Three points give two lines, the second starting where the first ends, at 2.5.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].record2, 2.5);
    EXPECT_EQ(lines[0].value2, 7);
    EXPECT_EQ(lines[1].record1, 2.5);
    EXPECT_EQ(lines[1].value2, 8);
}

TEST(StockChartFile, ReadsBackWhatItWrote)
{
    const Model m = SampleChart();
    const QByteArray file = m.Write();
    Model back;
    ASSERT_TRUE(back.Read(file));
    // Writing again must give the same bytes, which catches anything lost in reading. A value that
    // Write() left out would pass that, so single fields are compared as well.
    EXPECT_EQ(back.Write(), file);
    EXPECT_EQ(back.m_symbol, QStringLiteral("IBM"));
    EXPECT_EQ(back.m_intervalCode, 13);
    EXPECT_EQ(back.m_priceStyle, PsRenko);
    EXPECT_EQ(back.StudyCount(10), 1);
    EXPECT_EQ(back.Find(QStringLiteral("Relative Strength Index"))->panel, 2);
    EXPECT_FALSE(back.Find(QStringLiteral("IBM.volume"))->shown);
    EXPECT_EQ(back.PanelCount(), 3);
    ASSERT_NE(back.FindObject(QStringLiteral("Horizontal 2")), nullptr);
    EXPECT_TRUE(back.FindObject(QStringLiteral("Horizontal 2"))->alert.removeWhenTriggered);
    EXPECT_EQ(back.FindObject(QStringLiteral("Trend Line"))->record2, 40);
    ASSERT_NE(back.FindObject(QStringLiteral("Freehand")), nullptr);
    EXPECT_EQ(back.FindObject(QStringLiteral("Freehand"))->points,
              (std::vector<std::pair<double, double>>{{10.5, 100}, {11.25, 100.75}, {13, 99.5}}));
    // Carriage returns are read too.
    QByteArray crlf = file;
    // Only that such a file is accepted is checked here.
    crlf.replace("\n", "\r\n");
    Model again;
    EXPECT_TRUE(again.Read(crlf));
}

TEST(StockChartFile, RefusesWhatIsNotAWholeChart)
{
    const QByteArray good = SampleChart().Write();
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each damaged copy changes one thing in a good file. The replacements rely on the exact text
    // Write() gives: should a searched string no longer occur, the copy would stay good, be read,
    // and fail its case.
    QByteArray noEnd = good;
    noEnd.replace("end\n", "");
    QByteArray badNumber = good;
    badNumber.replace("interval\t13", "interval\t1x3");
    QByteArray unknownKey = good;
    unknownKey.replace("end\n", "macro\tsystem\nend\n");
    QByteArray twice = good;
    twice.replace("end\n", "series\tIBM.close\t501\t0\t0\t1\nend\n");
    QByteArray bigPanel = good;
    bigPanel.replace("panels\t3", "panels\t999");
    // The size case adds as many newlines as the limit allows bytes, so it is over the limit
    // however small the chart is. The last three are short files written out by hand, in which
    // each line is well formed and only the lines together conflict.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"another version", QByteArray(good).replace("OrvixChart 1", "OrvixChart 2")},
        {"not ours", QByteArray("\x89PNG\r\n")},
        {"cut short", noEnd},
        {"a bad number", badNumber},
        {"an unknown line", unknownKey},
        {"a series twice", twice},
        {"too many panels", bigPanel},
        {"too large", good + QByteArray(Model::MaxFileBytes, '\n')},
        {"points of no object", QByteArray(good).replace("end\n", "points\tNone\t1\t2\t3\t4\nend\n")},
        {"points of a trend line", QByteArray(good).replace("end\n", "points\tTrend Line\t1\t2\t3\t4\nend\n")},
        {"points given twice", QByteArray(good).replace("end\n", "points\tFreehand\t1\t2\t3\t4\nend\n")},
        {"a value missing", QByteArray(good).replace("\t13\t99.5\n", "\t13\n")},
        {"a point not a number", QByteArray(good).replace("\t11.25\t", "\tnan\t")},
        // A study whose band ("X Top") another study has taken, and fewer panels than one in use.
        {"a band's name taken", "OrvixChart 1\nstudy\tX Top\t0\t0\t2\nstudy\tX\t2\t0\tI\nend\n"},
        {"panels below one in use", "OrvixChart 1\nstudy\tX Top\t0\t8\t2\npanels\t3\nend\n"},
        {"both", "OrvixChart 1\nstudy\tX Top\t0\t8\t2\npanels\t3\nstudy\tX\t2\t0\tI\nend"},
    };
    for (const Case& c : cases) {
        Model m = SampleChart();
        // A refused file must leave the model as it was. The damaged copies carry the symbol IBM,
        // so a reader that filled the model before finding the error would overwrite KEEP.
        m.m_symbol = QStringLiteral("KEEP");
        EXPECT_FALSE(m.Read(c.bytes)) << c.name;
        EXPECT_EQ(m.m_symbol, QStringLiteral("KEEP")) << c.name;
    }
}

} // namespace
