/*
 * Checks the conversions between date and time texts and time values, with mktime as the
 * independent reference. Local builds a reference value from calendar parts, and Today does so for
 * a time on the current day. A value of 0 stands for the empty time: refused texts parse to it,
 * and it formats to an empty text. The zone test changes the TZ variable of the whole process and
 * has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "protocol/texts/DateTexts.h"

namespace {
// Local time of the calendar parts. tm counts years from 1900 and months from 0, so 2024-01-31
// becomes 124, 0, 31. With tm_isdst at -1 mktime itself works out whether summer time applies; a
// fixed 0 or 1 could shift the result by an hour.
TimeValue Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return mktime(&tm);
}
TimeValue Today(int h, int mi, int s)
{
    const QString today = GetTodayYmd();
    return Local(today.left(4).toInt(), today.mid(4, 2).toInt(), today.mid(6, 2).toInt(), h, mi, s);
}
} // namespace

TEST(DateTexts, ParseValidTexts)
{
    EXPECT_EQ(ParseDateYmd("20240131"), Local(2024, 1, 31));
    EXPECT_EQ(ParseDateYmd("20240229"), Local(2024, 2, 29));
    // Only the first eight characters count for a date; what follows is ignored.
    EXPECT_EQ(ParseDateYmd("20240131XYZ"), Local(2024, 1, 31));
    EXPECT_EQ(ParseDateYmd("20400615"), Local(2040, 6, 15)); // beyond 2038
    EXPECT_EQ(ParseDateTimeYmdHms("20240131093015"), Local(2024, 1, 31, 9, 30, 15));
    EXPECT_EQ(ParseTimeHms("093015"), Today(9, 30, 15));
    // The seconds come from the last two characters of a longer text.
    EXPECT_EQ(ParseTimeHms("0930xx015"), Today(9, 30, 15));
    EXPECT_EQ(ParseDateTimeYmdHms("2024013109301xx42"), Local(2024, 1, 31, 9, 30, 42));
}

TEST(DateTexts, ImpossibleOrShortTextsGiveTheEmptyTime)
{
    // In turn: month 13, a year before 1970, two days their February lacks, day 0, seven
    // characters, no text and no digits. mktime alone would not refuse 30 February but roll it
    // over into March, so the parser has to check the day itself.
    const char* dates[] = {"20241301", "19690615", "20240230", "20230229", "20240100", "2024011", "", "ABCDEFGH"};
    for (const char* d : dates)
        EXPECT_EQ(ParseDateYmd(QString::fromLatin1(d)), 0) << d;
    // Hour 24, minute 60, second 60, and a text without seconds.
    const char* times[] = {"246060", "236000", "230060", "0930"};
    for (const char* t : times)
        EXPECT_EQ(ParseTimeHms(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(ParseDateTimeYmdHms("2024013124000"), 0);  // 13 characters
    EXPECT_EQ(ParseDateTimeYmdHms("20240131240000"), 0); // hour 24
}

TEST(DateTexts, FormatTimeValues)
{
    // Single-digit parts, so that a missing leading zero would show.
    const TimeValue t = Local(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(FormatDateYmd(t), "20240305");
    EXPECT_EQ(FormatTimeHms(t), "070809");
    EXPECT_EQ(FormatDateTimeYmdHms(t), "20240305070809");
    EXPECT_EQ(FormatDateYmd(0), "");
    EXPECT_EQ(FormatTimeHms(0), "");
    EXPECT_EQ(FormatDateTimeYmdHms(0), "");
    EXPECT_EQ(ParseDateTimeYmdHms(FormatDateTimeYmdHms(t)), t);
    // The clock moves on between calls, so only the lengths can be checked.
    EXPECT_EQ(GetTodayYmd().size(), 8);
    EXPECT_EQ(GetNowHms().size(), 6);
    EXPECT_EQ(GetNowYmdHms().size(), 14);
}

TEST(DateTexts, Conversions)
{
    EXPECT_EQ(TodayStampFromTimeText("09:30:00"), GetTodayYmd() + "093000");
    // The hour needs both digits; a one-digit hour is refused, not padded.
    EXPECT_EQ(TodayStampFromTimeText("9:30:00"), "");
    EXPECT_EQ(FormatDateSlashMdy("20240305"), "03/05/24");
    EXPECT_EQ(FormatDateSlashMdy("20240305101112"), "03/05/24");
    EXPECT_EQ(FormatDateSlashMdy("2024030"), "");
    // The two-digit year is put into the 2000s and the time is filled with midnight.
    EXPECT_EQ(ParseSlashDateMdy("03/05/24"), "20240305000000");
    EXPECT_EQ(ParseSlashDateMdy("3/5/24"), "");
    EXPECT_EQ(FormatTimeWithColons("093015"), "09:30:15");
    // Of a full 14-character stamp the time part is shown. Seven characters are neither form and
    // give an empty text.
    EXPECT_EQ(FormatTimeWithColons("20240305093015"), "09:30:15");
    EXPECT_EQ(FormatTimeWithColons("0930150"), "");
    EXPECT_EQ(FormatTimeWithColons(""), "");
}

// "today at HH:MM:SS" agrees with mktime in zones with and without summer time, on the days the
// clock changes (a missing and a repeated hour) and right after TZ changes.
TEST(DateTexts, TimeOfDayAcrossZonesAndClockChanges)
{
    // Copied into a string because setenv below may invalidate the pointer. Afterwards old serves
    // only to tell whether TZ was set at all.
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    struct Case {
        const char* tz;
        int y, mo, d;
    };
    const Case cases[] = {{"UTC", 2026, 3, 8},
                          {"America/New_York", 2026, 3, 8},  // 02:00 -> 03:00
                          {"America/New_York", 2026, 11, 1}, // 02:00 -> 01:00
                          {"America/New_York", 2026, 6, 15},
                          {"Australia/Lord_Howe", 2026, 4, 5}, // half an hour back
                          {"Asia/Kolkata", 2026, 12, 31}};
    const char* times[] = {"000000", "013000", "023000", "093015", "235959", "246000"};
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        // Makes the C library read the new TZ before the reference values are computed.
        tzset();
        for (const int hour : {0, 12, 23}) {
            // The three hours put now before or after the clock change. In New York on 8 March,
            // 09:30:15 seen from 00:30 has another UTC offset than now, so adding the difference
            // in hours to now would be an hour off.
            const TimeValue now = Local(c.y, c.mo, c.d, hour, 30, 0);
            for (const char* t : times) {
                const QString text = QString::fromLatin1(t);
                const int h = text.left(2).toInt(), mi = text.mid(2, 2).toInt(), s = text.right(2).toInt();
                // 246000 must give 0. For the hour that is missing or repeated, whatever mktime
                // picks is taken as right.
                const TimeValue want = h > 23 || mi > 59 ? 0 : Local(c.y, c.mo, c.d, h, mi, s);
                EXPECT_EQ(ParseTimeHmsAt(text, now), want) << c.tz << ' ' << c.mo << '/' << c.d << ' ' << t;
            }
        }
    }
    // A TZ that was not set is removed again, since an empty TZ is not the same as none.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Back in the first zone, nothing remembered from the last one may show.
    EXPECT_EQ(ParseTimeHms("093015"), Today(9, 30, 15));
}
