// The chart's bars: interval codes and keys, the current bar under live trades, reply times, chart dates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "windows/charts/ChartBars.h"

namespace {

// Checks the bar arithmetic behind the chart without a window or a server: how intervals map to
// seconds, file codes and request fields, how a moment is rounded down to the start of its bar,
// how trades build a bar's prices and volume, and how reply times and chart dates are converted.
// Most tests run a table of cases through a CBarItem or a ChartBars function and name the failing
// case in the message. Moments are built on this one fixed day by At(), so results don't depend on
// when the tests run, except where a reply time without a date takes today's.
const QString kChartDay = QStringLiteral("20261218");

// Takes four digits and adds the day and zero seconds: "0937" becomes 20261218093700, read as
// local time.
TimeValue At(const char* hhmm)
{
    return ParseDateTimeYmdHms(kChartDay + QString::fromLatin1(hhmm) + QStringLiteral("00"));
}

// A quote message with just its last price and sizes filled in. An extended size of -1, the
// default, stands for none.
std::unique_ptr<CQuoteMsg> Trade(double price, int size, int extSize = -1)
{
    auto q = std::make_unique<CQuoteMsg>();
    q->m_LastPrice = price;
    q->m_LastSize = size;
    q->m_ExtLastSize = extSize;
    return q;
}

TEST(ChartInterval, CodesKeysAndFileCodes)
{
    EXPECT_EQ(ChartInterval::Codes().size(), 15u);
    struct Case {
        int interval;
        qint64 seconds;
        int fileCode;
        int granularity;
        int rqstInterval;
    };
    // Minute intervals are requested as themselves with granularity 3; the codes 500, 501 and 502
    // stand for day, week and month, each requested as one unit of its own granularity. File codes
    // are positions, not minutes: 6 minutes is 6, but 10 is 7 and 60 is 12. A month is counted as
    // 31 days.
    for (const Case& c :
         {Case{1, 60, 1, 3, 1}, Case{6, 360, 6, 3, 6}, Case{10, 600, 7, 3, 10}, Case{12, 720, 8, 3, 12},
          Case{15, 900, 9, 3, 15}, Case{20, 1200, 10, 3, 20}, Case{30, 1800, 11, 3, 30}, Case{60, 3600, 12, 3, 60},
          Case{500, 86400, 13, 5, 1}, Case{501, 7 * 86400, 14, 6, 1}, Case{502, 31 * 86400, 15, 7, 1}}) {
        EXPECT_EQ(ChartInterval::Seconds(c.interval), c.seconds) << c.interval;
        EXPECT_EQ(ChartInterval::ToFileCode(c.interval), c.fileCode) << c.interval;
        EXPECT_EQ(ChartInterval::FromFileCode(c.fileCode), c.interval) << c.interval;
        EXPECT_EQ(ChartInterval::Granularity(c.interval), c.granularity) << c.interval;
        EXPECT_EQ(ChartInterval::RequestInterval(c.interval), c.rqstInterval) << c.interval;
    }
    // Other codes read as 1 minute; other intervals write code 1.
    for (int code : {0, 16, -3, 100})
        EXPECT_EQ(ChartInterval::FromFileCode(code), 1) << code;
    // 7 minutes is not among the intervals, so it has no code of its own.
    EXPECT_EQ(ChartInterval::ToFileCode(7), 1);
    // Indexed by the digit: 1 to 6 are minutes as typed, while 7, 8, 9 and 0 give 10, 15, 30 and
    // 60.
    const int byDigit[] = {60, 1, 2, 3, 4, 5, 6, 10, 15, 30};
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(ChartInterval::FromDigitKey(d), byDigit[d]) << d;
    // Not a digit key: 0 means no interval, unlike a bad file code, which falls back to 1 minute.
    EXPECT_EQ(ChartInterval::FromDigitKey(10), 0);
}

TEST(ChartBars, AlignmentAndStartingBars)
{
    struct Case {
        const char* moment;
        int interval;
        const char* start;
    };
    // The minutes past the last multiple of the interval are dropped: 09:42 at 5 minutes loses 2
    // and starts at 09:40, and 10:11 at 12 minutes loses 11 and starts at 10:00.
    for (const Case& c : {Case{"0937", 5, "0935"}, Case{"1059", 60, "1000"}, Case{"0937", 1, "0937"},
                          Case{"0942", 5, "0940"}, Case{"0959", 30, "0930"}, Case{"1011", 12, "1000"}}) {
        CBarItem bar;
        // StartBar sets both ends of the bar and returns the end; its last argument says whether
        // the interval is day-based, in which case nothing is rounded.
        const TimeValue end = bar.StartBar(At(c.moment), c.interval, false);
        EXPECT_EQ(bar.m_start, At(c.start)) << c.moment << " " << c.interval;
        EXPECT_EQ(end, bar.m_start + c.interval * 60) << c.moment;
    }
    // Seconds of the moment stay; a day-based bar starts at the moment itself.
    CBarItem bar;
    bar.StartBar(At("0937") + 17, 5, false);
    // 09:37:17 loses its two minutes but keeps the 17 seconds, so a bar need not start on a full
    // minute.
    EXPECT_EQ(bar.m_start, At("0935") + 17);
    for (int interval : {500, 501, 502}) {
        bar.StartBar(At("1013"), interval, true);
        EXPECT_EQ(bar.m_start, At("1013"));
        EXPECT_EQ(bar.m_end, At("1013") + ChartInterval::Seconds(interval));
    }
    // A moment without a local time (the zero time) is not moved.
    EXPECT_EQ(ChartBars::AlignToInterval(0, 5), 0);
}

// The view's step for a live trade: inside the bar extends it, else a new bar at the aligned moment.
struct LiveStep {
    const char* moment;
    double price;
    int size;
    // Whether the trade falls in the 09:30 to 09:35 bar the test sets up.
    bool joins;
    // The bounds expected after the step: those of the old bar if the trade joined it, else those
    // of the new one.
    const char* start;
    const char* end;
};

TEST(ChartBars, LiveTradesExtendOrStartBars)
{
    for (const LiveStep& s :
         {LiveStep{"0934", 10.5, 100, true, "0930", "0935"}, LiveStep{"0935", 10.5, 100, false, "0935", "0940"},
          LiveStep{"0942", 10.5, 100, false, "0940", "0945"},
          // a late report, before the bar's start, starts a bar at its own aligned moment
          LiveStep{"0926", 10.5, 100, false, "0925", "0930"}}) {
        CBarItem bar;
        bar.StartBar(At("0930"), 5, false);
        bar.m_open = bar.m_high = bar.m_low = bar.m_close = 10;
        bar.m_volume = 300;
        const TimeValue moment = At(s.moment);
        // The start belongs to the bar and the end does not: 09:34 joins, while 09:35 already
        // opens the next bar, so no trade can belong to two neighbouring bars.
        EXPECT_EQ(bar.Contains(moment), s.joins) << s.moment;
        if (bar.Contains(moment)) {
            // The first flag is false for a bar that already has trades: the open stays 10 and the
            // size is added, 300 + 100 = 400.
            bar.AddTrade(*Trade(s.price, s.size), false, false, nullptr, false);
            EXPECT_EQ(bar.m_volume, 300 + s.size);
            EXPECT_EQ(bar.m_open, 10);
        } else {
            // Reset clears the old volume, without which the new bar would show 400 instead of
            // 100. The flag is then true, so the trade sets the open, high and low rather than
            // being compared with the old ones.
            bar.Reset();
            bar.AddTrade(*Trade(s.price, s.size), true, false, nullptr, false);
            bar.StartBar(moment, 5, false);
            EXPECT_EQ(bar.m_volume, s.size) << s.moment;
            EXPECT_EQ(bar.m_open, s.price);
            EXPECT_EQ(bar.m_low, s.price);
        }
        EXPECT_EQ(bar.m_start, At(s.start)) << s.moment;
        EXPECT_EQ(bar.m_end, At(s.end)) << s.moment;
    }
}

TEST(ChartBars, TradePricesAndSizes)
{
    CBarItem bar;
    // The first trade sets all four prices to 20. The next, at 19, moves the low and the close,
    // and the volume becomes 100 + 50.
    bar.AddTrade(*Trade(20, 100), true, false, nullptr, false);
    bar.AddTrade(*Trade(19, 50), false, false, nullptr, false);
    EXPECT_EQ(bar.m_open, 20);
    EXPECT_EQ(bar.m_high, 20);
    EXPECT_EQ(bar.m_low, 19);
    EXPECT_EQ(bar.m_close, 19);
    EXPECT_EQ(bar.m_volume, 150);
    bar.AddTrade(*Trade(21, 10), false, false, nullptr, false);
    EXPECT_EQ(bar.m_high, 21);
    EXPECT_EQ(bar.m_low, 19);
    EXPECT_EQ(bar.m_open, 20);
    struct Case {
        int size, extSize;
        bool prePost;
        int added;
    };
    // -1 means the message carries no size. The extended size counts only when the ordinary one is
    // missing and the last argument allows pre- and post-market trades; with both missing, 0 is
    // added, not -1. When both are there, the ordinary 5 wins over 70.
    for (const Case& c :
         {Case{-1, 70, false, 0}, Case{-1, 70, true, 70}, Case{-1, -1, true, 0}, Case{5, 70, true, 5}}) {
        CBarItem b;
        b.AddTrade(*Trade(20, c.size, c.extSize), true, false, nullptr, c.prePost);
        EXPECT_EQ(b.m_volume, c.added) << c.size << " " << c.extSize << " " << c.prePost;
    }
}

TEST(ChartBars, PercentMode)
{
    CQuoteItem quote;
    quote.m_ClosePrice = 20.0;
    CBarItem bar;
    // The change from the previous close in percent: (21 - 20) / 20 * 100 = 5, for all four prices
    // of a first trade.
    bar.AddTrade(*Trade(21, 100), true, true, &quote, false);
    for (double v : {bar.m_open, bar.m_high, bar.m_low, bar.m_close})
        EXPECT_DOUBLE_EQ(v, 5.0);
    // Without a quote there is no close to compare with, so the price becomes 0. A close of 0
    // below gives the same instead of a division by zero.
    bar.AddTrade(*Trade(21, 100), true, true, nullptr, false);
    EXPECT_EQ(bar.m_close, 0);
    quote.m_ClosePrice = 0;
    bar.AddTrade(*Trade(21, 100), true, true, &quote, false);
    EXPECT_EQ(bar.m_close, 0);
    // Without percent mode the price itself.
    bar.AddTrade(*Trade(21, 100), true, false, &quote, false);
    EXPECT_EQ(bar.m_close, 21);
}

TEST(ChartBars, ReplyBarTimes)
{
    struct Case {
        const char* time;
        int interval;
        QString start;
        qint64 length;
    };
    const QString today = GetTodayYmd();
    // The length tells the format: 4 digits are a time today, 8 a date at midnight, 12 a date and
    // time without seconds, 14 the full stamp. Unlike a live trade's moment, a reply's time is not
    // rounded to the interval: 09:30:15 stays a 5-minute bar's start.
    for (const Case& c : {Case{"0930", 1, today + QStringLiteral("093000"), 60},
                          Case{"202612180930", 5, QStringLiteral("20261218093000"), 300},
                          Case{"20261218093015", 5, QStringLiteral("20261218093015"), 300},
                          Case{"20261218", 500, QStringLiteral("20261218000000"), 86400},
                          Case{"20261214", 501, QStringLiteral("20261214000000"), 7 * 86400},
                          Case{"20261201", 502, QStringLiteral("20261201000000"), 31 * 86400}}) {
        CChartItem item;
        item.m_BarTime = QString::fromLatin1(c.time);
        item.m_OpenPrice = 10;
        item.m_ClosePrice = 11;
        item.m_HighPrice = 12;
        item.m_LowPrice = 9;
        item.m_Volume = 700;
        CBarItem bar;
        bar.SetFromChartItem(item, c.interval, c.interval >= 500, false, nullptr);
        EXPECT_EQ(FormatDateTimeYmdHms(bar.m_start), c.start) << c.time;
        EXPECT_EQ(bar.m_end - bar.m_start, c.length) << c.time;
        EXPECT_EQ(bar.m_volume, 700);
        EXPECT_EQ(bar.m_high, 12);
    }
    // A daily bar of today covers today's updates; the next day's first update is outside it.
    CChartItem daily;
    daily.m_BarTime = QStringLiteral("20261218");
    CBarItem bar;
    bar.SetFromChartItem(daily, 500, true, false, nullptr);
    // The bar runs from midnight for 86400 seconds, so 23:59 is inside and 00:01 the next day is
    // not.
    EXPECT_TRUE(bar.Contains(At("0931")));
    EXPECT_TRUE(bar.Contains(At("2359")));
    EXPECT_FALSE(bar.Contains(ParseDateTimeYmdHms(QStringLiteral("20261219000100"))));
    // Percent mode without a quote: all four are 0.
    daily.m_ClosePrice = 15;
    bar.SetFromChartItem(daily, 500, true, true, nullptr);
    EXPECT_EQ(bar.m_close, 0);
}

TEST(ChartBars, ReplyTimesNormalised)
{
    struct Case {
        const char* name;
        std::vector<QString> in;
        std::vector<QString> out;
        // The entries the function must report, as they came in.
        QStringList bad;
    };
    // The result has 14 characters, zeros added at the right. A date is carried forward only: in
    // the second case the date comes after "1001", so that entry is just padded. In the third, the
    // bad entries between don't disturb the date, and "0959" still takes 20261218.
    const Case cases[] = {
        {"four-digit times take the date before them",
         {QStringLiteral("202612181001"), QStringLiteral("1000"), QStringLiteral("0959")},
         {QStringLiteral("20261218100100"), QStringLiteral("20261218100000"), QStringLiteral("20261218095900")},
         {}},
        {"four-digit times before any date stay HHMM",
         {QStringLiteral("1001"), QStringLiteral("20261217155900")},
         {QStringLiteral("10010000000000"), QStringLiteral("20261217155900")},
         {}},
        {"bad lengths are reported, then padded as every time is",
         {QStringLiteral("202612181001"), QStringLiteral("10:00:0"), QStringLiteral("1"), QStringLiteral("0959")},
         {QStringLiteral("20261218100100"), QStringLiteral("10:00:00000000"), QStringLiteral("10000000000000"),
          QStringLiteral("20261218095900")},
         {QStringLiteral("10:00:0"), QStringLiteral("1")}},
    };
    for (const Case& c : cases) {
        // A copy, because the function rewrites the list in place and returns the bad entries.
        std::vector<QString> times = c.in;
        EXPECT_EQ(ChartBars::NormaliseBarTimes(times), c.bad) << c.name;
        EXPECT_EQ(times, c.out) << c.name;
    }
}

TEST(ChartBars, TimeRange)
{
    // Compared with the time part of the stamp. Both limits are inside: 09:30:00 and 16:00:00 are
    // in, 16:01:00 is out.
    const QString from = QStringLiteral("093000"), to = QStringLiteral("160000");
    struct Case {
        const char* stamp;
        bool in;
    };
    for (const Case& c : {Case{"20261218092900", false}, Case{"20261218093000", true}, Case{"20261218160000", true},
                          Case{"20261218160100", false}, Case{"20261218120000", true}})
        EXPECT_EQ(ChartBars::InTimeRange(QString::fromLatin1(c.stamp), from, to), c.in) << c.stamp;
}

TEST(ChartBars, ChartDates)
{
    // 1 January 1583 is day 1 of the control's count.
    EXPECT_DOUBLE_EQ(ChartBars::DateValue(1583, 1, 1, 0, 0, 0), 2299238.5);
    struct Case {
        const char* stamp;
    };
    // Edges of the calendar: the last second of a leap day, the first day accepted, and the first
    // second after the 29 February of a century year.
    for (const Case& c : {Case{"20261218093000"}, Case{"20240229235959"}, Case{"19000101000000"},
                          Case{"20261231120000"}, Case{"20000301000001"}}) {
        const QString stamp = QString::fromLatin1(c.stamp);
        const TimeValue t = ParseDateTimeYmdHms(stamp);
        if (t == 0) continue; // before the local epoch
        // There and back must agree to the second; a fraction of a day that is cut off rather than
        // rounded would turn 23:59:59 into 23:59:58.
        const auto back = ChartBars::DecodeDateValue(ChartBars::DateValueOf(t));
        ASSERT_TRUE(back.has_value()) << c.stamp;
        EXPECT_EQ(FormatDateTimeYmdHms(*back), stamp) << c.stamp;
    }
    // Before 1900, or not a number: rejected.
    EXPECT_FALSE(ChartBars::DecodeDateValue(ChartBars::DateValue(1899, 12, 31, 12, 0, 0)).has_value());
    EXPECT_FALSE(ChartBars::DecodeDateValue(0).has_value());
    // NaN compares false with everything, so a check for values below the limit alone would let it
    // through.
    EXPECT_FALSE(ChartBars::DecodeDateValue(std::nan("")).has_value());
}

} // namespace
