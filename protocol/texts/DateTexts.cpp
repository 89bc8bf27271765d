/*
 * Converts between moments in seconds and digit texts such as 20240305143007, in the machine's
 * local time zone. Formatting goes through localtime_r, parsing through MakeLocal, which checks
 * the ranges before it calls mktime. Failure is reported in the value: 0 for a moment, an empty
 * string for a text. Parsing a time of day needs the current day, which is kept per thread for a
 * short while to avoid repeated time zone lookups. The functions at the end only rearrange
 * characters, apart from the one that puts today's date in front.
 */
#include "protocol/texts/DateTexts.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/WallClock.h"
#include "platform/WireFormat.h"

namespace {

// Uses the reentrant call, which fills the caller's struct, so threads do not share a buffer.
bool LocalTm(TimeValue t, std::tm& tm)
{
    const std::time_t tt = std::time_t(t);
    return localtime_r(&tt, &tm) != nullptr;
}

QString Format(TimeValue t, bool date, bool time)
{
    std::tm tm{};
    if (!LocalTm(t, tm)) return {};
    QString s;
    if (date) s += QString::asprintf("%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    if (time) s += QString::asprintf("%02d%02d%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return s;
}

int Part(const QString& text, qsizetype pos, qsizetype len)
{
    return Wire::ToInt(text.mid(pos, len));
}

bool IsLeapYear(int y)
{
    // 2000 is a leap year through the last test, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the array; MakeLocal tests the month before it calls this.
int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Local time of the parts; 0 when one of them is out of range.
TimeValue MakeLocal(int y, int mo, int d, int h, int mi, int s)
{
    // mktime would not refuse such parts but carry them over: 31 February 2023 would come back as
    // 3 March. Hence the checks up front.
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return 0;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return 0;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = mktime(&tm);
    return t == std::time_t(-1) ? 0 : TimeValue(t);
}

// The local day of a moment, with its first second when the clock's offset holds the whole day.
struct LocalDay {
    int y = 0, mo = 0, d = 0;
    TimeValue start = 0; // 0: the offset changes during the day (or the day is out of range)
};

// mktime looks the time zone up again at each call (a stat of the zone file when TZ is unset), so
// the day is kept for a minute at most, within the day and while TZ reads the same.
bool LocalDayOf(TimeValue now, LocalDay& day)
{
    struct Kept {
        TimeValue from = 0, until = 0; // [from, until)
        bool tzSet = false;
        std::string tz;
        LocalDay day;
    };
    // One copy per thread, so no lock is needed. It starts with from equal to until, an empty
    // range, so the first call always computes.
    thread_local Kept kept;
    const char* tz = std::getenv("TZ");
    // An unset TZ and an empty one are different settings, so whether it was set is compared
    // besides its text. A clock set back to before from also misses.
    if (now >= kept.from && now < kept.until && kept.tzSet == (tz != nullptr) && (!tz || kept.tz == tz)) {
        day = kept.day;
        return true;
    }
    std::tm tm{};
    if (!LocalTm(now, tm)) return false;
    day = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0};
    std::tm next{};
    next.tm_year = tm.tm_year;
    next.tm_mon = tm.tm_mon;
    // The day may run past the month's end; mktime turns 32 January into 1 February.
    next.tm_mday = tm.tm_mday + 1;
    next.tm_isdst = -1;
    const std::time_t end = mktime(&next);
    const TimeValue start = MakeLocal(day.y, day.mo, day.d, 0, 0, 0);
    std::tm first{}, last{};
    // start is set only if adding seconds to it gives the right clock time all day. A day that
    // loses an hour has 82800 seconds and fails; the other tests require that the day really
    // begins at 00:00:00 and has the same offset in its first and last second.
    if (start && end != std::time_t(-1) && TimeValue(end) - start == 86400 && LocalTm(start, first) &&
        LocalTm(TimeValue(end) - 1, last) && first.tm_hour == 0 && first.tm_min == 0 && first.tm_sec == 0 &&
        first.tm_mday == day.d && first.tm_gmtoff == last.tm_gmtoff)
        day.start = start;
    kept.from = now;
    // Never kept past midnight: at 23:59:30 the entry lasts 30 seconds, not 60. If the day's end
    // is unknown, it holds for this one second.
    kept.until = end != std::time_t(-1) && TimeValue(end) > now ? std::min(now + 60, TimeValue(end)) : now + 1;
    kept.tzSet = tz != nullptr;
    kept.tz = tz ? tz : "";
    kept.day = day;
    return true;
}

} // namespace

QString GetTodayYmd()
{
    return Format(WallClock::NowSecs(), true, false);
}
QString GetNowHms()
{
    return Format(WallClock::NowSecs(), false, true);
}
QString GetNowYmdHms()
{
    return Format(WallClock::NowSecs(), true, true);
}

QString FormatDateYmd(TimeValue t)
{
    // 0 means no time, so it gives an empty text and not the date of the epoch.
    return t ? Format(t, true, false) : QString();
}
QString FormatTimeHms(TimeValue t)
{
    return t ? Format(t, false, true) : QString();
}
QString FormatDateTimeYmdHms(TimeValue t)
{
    return t ? Format(t, true, true) : QString();
}

TimeValue ParseDateYmd(const QString& text)
{
    // Longer texts are accepted and the rest is ignored, so a 14-digit stamp gives the midnight
    // that starts its day.
    if (text.size() < 8) return 0;
    return MakeLocal(Part(text, 0, 4), Part(text, 4, 2), Part(text, 6, 2), 0, 0, 0);
}

TimeValue ParseTimeHms(const QString& text)
{
    return ParseTimeHmsAt(text, TimeValue(WallClock::NowSecs()));
}

TimeValue ParseTimeHmsAt(const QString& text, TimeValue now)
{
    if (text.size() < 6) return 0;
    LocalDay day;
    if (!LocalDayOf(now, day)) return 0;
    // The seconds come from the last two characters; in a text longer than six, whatever lies
    // between them and the minutes is not read.
    const int h = Part(text, 0, 2), mi = Part(text, 2, 2), s = Part(text, text.size() - 2, 2);
    // On a day whose offset changes, plain addition could be an hour off, so mktime does the work.
    if (!day.start) return MakeLocal(day.y, day.mo, day.d, h, mi, s);
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return 0;
    // "143007" adds 50400 + 1800 + 7 = 52207 seconds to the day's start.
    return day.start + h * 3600 + mi * 60 + s;
}

TimeValue ParseDateTimeYmdHms(const QString& text)
{
    if (text.size() < 14) return 0;
    return MakeLocal(Part(text, 0, 4), Part(text, 4, 2), Part(text, 6, 2), Part(text, 8, 2), Part(text, 10, 2),
                     Part(text, text.size() - 2, 2));
}

QString TodayStampFromTimeText(const QString& text)
{
    // Expects the form "14:30:07"; the separators at positions 2 and 5 are skipped without being
    // checked.
    if (text.size() != 8) return {};
    return GetTodayYmd() + text.mid(0, 2) + text.mid(3, 2) + text.mid(6, 2);
}

QString FormatDateSlashMdy(const QString& text)
{
    if (text.size() != 8 && text.size() != 14) return {};
    // "20240305" becomes "03/05/24"; a time part after the date is dropped.
    return text.mid(4, 2) + u'/' + text.mid(6, 2) + u'/' + text.mid(2, 2);
}

QString ParseSlashDateMdy(const QString& text)
{
    if (text.size() != 8) return {};
    // The century is fixed, so "03/05/24" becomes "20240305000000", midnight of that day.
    return QStringLiteral("20") + text.mid(6, 2) + text.mid(0, 2) + text.mid(3, 2) + QStringLiteral("000000");
}

QString FormatTimeWithColons(const QString& text)
{
    // Of a full stamp just the last six digits count: "20240305143007" gives "14:30:07".
    QString t;
    if (text.size() == 6)
        t = text;
    else if (text.size() == 14)
        t = text.right(6);
    else
        return {};
    return t.mid(0, 2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2);
}
