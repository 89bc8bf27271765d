#pragma once
// The chart's bars: the interval codes and their texts, the current bar that live quotes move, the
// time texts of a chart reply and the chart control's date values.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "protocol/texts/DateTexts.h"

class CChartItem;
class CQuoteItem;
class CQuoteMsg;

namespace ChartInterval {

// 1 to 60 minutes, 500 daily, 501 weekly, 502 monthly, in the interval combo's order.
const std::vector<int>& Codes();
bool IsValid(int interval);
inline bool IsDayBased(int interval)
{
    return interval >= 500;
}
// The bar length in seconds: minutes x 60, 1, 7 or 31 days.
qint64 Seconds(int interval);
// The interval of a digit key: 0 is 60, 1-6 themselves, 7 10, 8 15, 9 30; 0 for any other key.
int FromDigitKey(int digit);
// The code a chart file keeps (1-15) and back; any other code reads as 1 minute, any other
// interval writes code 1.
int ToFileCode(int interval);
int FromFileCode(int code);
// The request's granularity: 3 minutes, 5 day, 6 week, 7 month; its Interval field.
int Granularity(int interval);
int RequestInterval(int interval);

} // namespace ChartInterval

// One price bar of a chart: the current bar that live quotes extend or start anew.
class CBarItem {
public:
    CBarItem() = default;
    void Reset();
    void SetFromChartItem(const CChartItem& item, int interval, bool dayBased, bool percent, const CQuoteItem* quote);
    TimeValue StartBar(TimeValue moment, int interval, bool dayBased);
    // prePostTrades: the workstation's setting that counts pre- and post-market sizes.
    void AddTrade(const CQuoteMsg& quote, bool firstTrade, bool percent, const CQuoteItem* quote2, bool prePostTrades);
    bool Contains(TimeValue moment) const { return m_start <= moment && moment < m_end; }

    double m_high = 0;
    double m_low = 0;
    double m_open = 0;
    double m_close = 0;
    qint32 m_volume = 0;
    TimeValue m_start = 0;
    TimeValue m_end = 0;
};

namespace ChartBars {

// (p - C) / C x 100 with C the previous close of the quote; 0 without it. The price itself
// without percent mode.
double PercentValue(double price, bool percent, const CQuoteItem* quote);
double PercentValue(double price, bool percent, double previousClose, bool haveQuote);
// A reply bar's time text as a moment: HHMM gets today's date, then "0" pads to 14 characters.
TimeValue ReplyBarStart(const QString& barTime, const QString& todayYmd);
// A quote's moment: today at the first four characters (HHMM) of its trade time, seconds 00.
TimeValue QuoteMoment(const QString& tradeTime, const QString& todayYmd);
// Moves a moment back by whole minutes until its minute of the hour is a multiple of the interval;
// a moment whose local time cannot be computed stays.
TimeValue AlignToInterval(TimeValue moment, int interval);

// The time texts of a reply (newest first) made whole: HHMM takes the date of the last 12- or
// 14-character time before it in reply order, every text is padded with "0" to 14 characters.
// Texts of any other length are left as they are and returned, in reply order.
QStringList NormaliseBarTimes(std::vector<QString>& times);

// Whether an intraday bar's HHMMSS (its last six characters) lies inside start..end.
bool InTimeRange(const QString& stamp, const QString& rangeStart, const QString& rangeEnd);

// The chart control's date values: Julian day numbers with a fraction (.0 is noon).
double DateValue(int year, int month, int day, int hour, int minute, int second);
double DateValueOf(TimeValue t);
// The local moment of a date value; none for a date before 1900 or out of range.
std::optional<TimeValue> DecodeDateValue(double value);

} // namespace ChartBars
