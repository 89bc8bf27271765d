/*
 * Converts between the chart's interval codes, the server's time texts, time values and Julian day
 * numbers, and builds price bars from them. A bar is filled either whole from a history record by
 * SetFromChartItem, or live by StartBar followed by AddTrade for each trade. Both ways share
 * PercentValue for the prices and ChartInterval::Seconds for the end of the bar. Times are local,
 * and 0 is treated as no valid time.
 */
#include "windows/charts/ChartBars.h"

#include <QDate>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"

namespace ChartInterval {

// Codes up to 60 are minutes; 500, 501 and 502 are day, week and month. File codes are positions
// in this list, so a new interval can only go at the end without changing the meaning of those
// already written.
const std::vector<int>& Codes()
{
    static const std::vector<int> codes{1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60, 500, 501, 502};
    return codes;
}

bool IsValid(int interval)
{
    for (int c : Codes())
        if (c == interval) return true;
    return false;
}

// A month counts as a fixed 31 days, so the end of a monthly bar can lie past the start of the
// next month.
qint64 Seconds(int interval)
{
    switch (interval) {
    case 500: return 86400;
    case 501: return 7 * 86400;
    case 502: return 31 * 86400;
    default: return qint64(interval) * 60;
    }
}

int FromDigitKey(int digit)
{
    // Indexed by the digit: 0 gives 60 minutes, 7 gives 10 and 9 gives 30. Anything but a digit
    // gives 0, which is no valid interval.
    static constexpr int kByDigit[] = {60, 1, 2, 3, 4, 5, 6, 10, 15, 30};
    return digit >= 0 && digit <= 9 ? kByDigit[digit] : 0;
}

// File codes count from 1, so 15 minutes is 9 and a day is 13. An unknown interval is written as
// 1, the one-minute chart.
int ToFileCode(int interval)
{
    const std::vector<int>& codes = Codes();
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == interval) return int(i) + 1;
    return 1;
}

int FromFileCode(int code)
{
    const std::vector<int>& codes = Codes();
    // Codes below 1 or past the end of the list read as one minute.
    return code >= 1 && code <= int(codes.size()) ? codes[size_t(code) - 1] : 1;
}

int Granularity(int interval)
{
    switch (interval) {
    case 500: return 5;
    case 501: return 6;
    case 502: return 7;
    default: return 3;
    }
}

int RequestInterval(int interval)
{
    // Day, week and month each ask for 1 and are told apart by Granularity.
    return IsDayBased(interval) ? 1 : interval;
}

} // namespace ChartInterval

namespace ChartBars {

double PercentValue(double price, bool percent, double previousClose, bool haveQuote)
{
    if (!percent) return price;
    // Avoids a division by zero; a bar drawn before its quote arrives lies on the zero line. With
    // a previous close of 50, a price of 51 gives 2.
    if (!haveQuote || previousClose == 0) return 0;
    return (price - previousClose) / previousClose * 100.0;
}

double PercentValue(double price, bool percent, const CQuoteItem* quote)
{
    return PercentValue(price, percent, quote ? quote->m_ClosePrice : 0, quote != nullptr);
}

TimeValue ReplyBarStart(const QString& barTime, const QString& todayYmd)
{
    // A four-digit time gets today's date, so 0935 becomes today's date followed by 093500; a date
    // alone is padded to midnight.
    QString text = barTime.size() == 4 ? todayYmd + barTime : barTime;
    while (text.size() < 14)
        text += u'0';
    return ParseDateTimeYmdHms(text);
}

TimeValue QuoteMoment(const QString& tradeTime, const QString& todayYmd)
{
    // The trades of one minute share their moment: mktime reads the time zone again at every
    // call, so the last minute's is kept while the day, the minute and TZ read the same.
    struct Kept {
        QString today, minute;
        bool tzSet = false;
        std::string tz;
        TimeValue moment = 0;
        bool valid = false;
    };
    // One per thread, so no lock is needed.
    thread_local Kept kept;
    // Only hour and minute are used: trades at 093512 and 093548 both give 09:35:00.
    const QStringView minute = QStringView(tradeTime).left(4);
    const char* tz = std::getenv("TZ");
    if (kept.valid && kept.minute == minute && kept.today == todayYmd && kept.tzSet == (tz != nullptr) &&
        (!tz || kept.tz == tz))
        return kept.moment;
    kept.minute = minute.toString();
    kept.moment = ParseDateTimeYmdHms(todayYmd + kept.minute + QStringLiteral("00"));
    kept.today = todayYmd;
    // An unset TZ and an empty one are different states, which the string alone couldn't tell
    // apart.
    kept.tzSet = tz != nullptr;
    kept.tz = tz ? tz : "";
    kept.valid = true;
    return kept.moment;
}

// Steps back in local minutes until the minute divides by the interval: at 15, 09:37 takes seven
// steps to 09:30. Asking localtime_r at each step keeps this right where the zone's offset isn't a
// whole hour. Seconds aren't cleared, so the moment should be on a whole minute, as QuoteMoment
// gives it.
TimeValue AlignToInterval(TimeValue moment, int interval)
{
    if (moment == 0 || interval <= 1 || ChartInterval::IsDayBased(interval)) return moment;
    // At most one hour back: the codes all divide 60.
    for (int i = 0; i < 60; ++i) {
        std::tm tm{};
        const std::time_t tt = std::time_t(moment);
        if (!localtime_r(&tt, &tm)) return moment;
        if (tm.tm_min % interval == 0) return moment;
        moment -= 60;
    }
    return moment;
}

QStringList NormaliseBarTimes(std::vector<QString>& times)
{
    QStringList bad;
    QString date;
    for (QString& t : times) {
        if (t.size() == 4) {
            // A time without a date belongs to the last full time before it, so the list must be
            // in the order received: 202401020930 then 0931 gives 20240102093000 and
            // 20240102093100.
            t = date + t;
        } else if (t.size() == 12 || t.size() == 14) {
            date = t.left(8);
        } else {
            bad << t; // shown as a warning; padded as every time is
        }
        while (t.size() < 14)
            t += u'0';
    }
    return bad;
}

bool InTimeRange(const QString& stamp, const QString& rangeStart, const QString& rangeEnd)
{
    // Texts of six digits compare in time order. Both ends belong to the range.
    const QString hms = stamp.right(6);
    return !(hms < rangeStart) && !(hms > rangeEnd);
}

double DateValue(int year, int month, int day, int hour, int minute, int second)
{
    const qint64 jdn = QDate(year, month, day).toJulianDay();
    // Julian days begin at noon, so midnight lies half a day before the day's number: 1 January
    // 2000 is 2451544.5 at 00:00 and 2451545.25 at 18:00.
    return double(jdn) - 0.5 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

double DateValueOf(TimeValue t)
{
    std::tm tm{};
    const std::time_t tt = std::time_t(t);
    if (!localtime_r(&tt, &tm)) return 0;
    return DateValue(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::optional<TimeValue> DecodeDateValue(double value)
{
    // The upper limit also bounds the year loop below.
    if (!std::isfinite(value) || value < 2299238 || value > 1e8) return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole;
    // From .5 on, the value is past midnight and belongs to the next day number: 2451544.5 becomes
    // day 2451545 at 00:00.
    if (fraction >= 0.5) whole += 1;
    qint64 days = qint64(whole) - 2299238; // 1 is 1 January 1583
    int year = 1583;
    const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    // Days count from 1, so 365 is still 31 December of a common year; with >= it would slip into
    // the next year as day 0.
    while (days > (leap(year) ? 366 : 365)) {
        days -= leap(year) ? 366 : 365;
        ++year;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    while (month <= 12) {
        const int n = kDays[month - 1] + (month == 2 && leap(year) ? 1 : 0);
        if (days <= n) break;
        days -= n;
        ++month;
    }
    if (year < 1900 || month > 12 || days < 1) return std::nullopt;
    double dayPart = fraction + 0.5;
    if (dayPart >= 1) dayPart -= 1;
    // Rounding to milliseconds absorbs the tiny error of the fraction, which could otherwise turn
    // 09:30:00 into 09:29:59.
    qint64 ms = qint64(std::llround(dayPart * 86400000.0));
    if (ms % 1000 > 995) ms -= ms % 1000; // milliseconds above 995 read as 0
    qint64 secs = ms / 1000;
    // A value just short of midnight can round up to a full day; it is held at 23:59:59 so the
    // date needn't change.
    if (secs >= 86400) secs = 86399;
    const QString text = QString::asprintf("%04d%02d%02d%02d%02d%02d", year, month, int(days), int(secs / 3600),
                                           int(secs / 60 % 60), int(secs % 60));
    const TimeValue t = ParseDateTimeYmdHms(text);
    if (t == 0) return std::nullopt;
    return t;
}

} // namespace ChartBars

void CBarItem::Reset()
{
    *this = CBarItem();
}

void CBarItem::SetFromChartItem(const CChartItem& item, int interval, bool, bool percent, const CQuoteItem* quote)
{
    // In percent mode without a quote, all four prices become 0.
    m_high = ChartBars::PercentValue(item.m_HighPrice, percent, quote);
    m_low = ChartBars::PercentValue(item.m_LowPrice, percent, quote);
    m_open = ChartBars::PercentValue(item.m_OpenPrice, percent, quote);
    m_close = ChartBars::PercentValue(item.m_ClosePrice, percent, quote);
    m_volume = item.m_Volume;
    m_start = ChartBars::ReplyBarStart(item.m_BarTime, GetTodayYmd());
    m_end = m_start + ChartInterval::Seconds(interval);
}

TimeValue CBarItem::StartBar(TimeValue moment, int interval, bool dayBased)
{
    // A five-minute bar opened by a trade at 09:37 runs from 09:35 to 09:40, while a day-based bar
    // starts at the moment given.
    m_start = dayBased ? moment : ChartBars::AlignToInterval(moment, interval);
    m_end = m_start + ChartInterval::Seconds(interval);
    return m_end;
}

void CBarItem::AddTrade(const CQuoteMsg& quote, bool firstTrade, bool percent, const CQuoteItem* cached,
                        bool prePostTrades)
{
    const double v = ChartBars::PercentValue(quote.m_LastPrice, percent, cached);
    // The first trade overwrites all four prices but not the volume, so a reused bar needs Reset
    // first. Later ones only stretch the range: a bar from 10.1 to 10.5 with a trade at 10.7 gets
    // high and close 10.7 and keeps its low.
    if (firstTrade) {
        m_high = m_low = m_open = m_close = v;
    } else {
        m_high = std::max(m_high, v);
        m_low = std::min(m_low, v);
        m_close = v;
    }
    qint32 size = quote.m_LastSize;
    // A negative size is replaced by the extended-hours one only if such trades are wanted. If it
    // is still negative, the price counts but the volume stays.
    if (size < 0 && prePostTrades) size = quote.m_ExtLastSize;
    if (size >= 0) m_volume += size;
}
