#include "protocol/texts/DateTexts.h"

#include <ctime>

#include "platform/WireFormat.h"

namespace {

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
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Local time of the parts; 0 when one of them is out of range.
TimeValue MakeLocal(int y, int mo, int d, int h, int mi, int s)
{
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return 0;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return 0;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    const std::time_t t = mktime(&tm);
    return t == std::time_t(-1) ? 0 : TimeValue(t);
}

} // namespace

QString GetTodayYmd()
{
    return Format(std::time(nullptr), true, false);
}
QString GetNowHms()
{
    return Format(std::time(nullptr), false, true);
}
QString GetNowYmdHms()
{
    return Format(std::time(nullptr), true, true);
}

QString FormatDateYmd(TimeValue t)
{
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
    if (text.size() < 8) return 0;
    return MakeLocal(Part(text, 0, 4), Part(text, 4, 2), Part(text, 6, 2), 0, 0, 0);
}

TimeValue ParseTimeHms(const QString& text)
{
    if (text.size() < 6) return 0;
    std::tm now{};
    if (!LocalTm(std::time(nullptr), now)) return 0;
    return MakeLocal(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, Part(text, 0, 2), Part(text, 2, 2),
                     Part(text, text.size() - 2, 2));
}

TimeValue ParseDateTimeYmdHms(const QString& text)
{
    if (text.size() < 14) return 0;
    return MakeLocal(Part(text, 0, 4), Part(text, 4, 2), Part(text, 6, 2), Part(text, 8, 2), Part(text, 10, 2),
                     Part(text, text.size() - 2, 2));
}

QString TodayStampFromTimeText(const QString& text)
{
    if (text.size() != 8) return {};
    return GetTodayYmd() + text.mid(0, 2) + text.mid(3, 2) + text.mid(6, 2);
}

QString FormatDateSlashMdy(const QString& text)
{
    if (text.size() != 8 && text.size() != 14) return {};
    return text.mid(4, 2) + u'/' + text.mid(6, 2) + u'/' + text.mid(2, 2);
}

QString ParseSlashDateMdy(const QString& text)
{
    if (text.size() != 8) return {};
    return QStringLiteral("20") + text.mid(6, 2) + text.mid(0, 2) + text.mid(3, 2) + QStringLiteral("000000");
}

QString FormatTimeWithColons(const QString& text)
{
    QString t;
    if (text.size() == 6)
        t = text;
    else if (text.size() == 14)
        t = text.right(6);
    else
        return {};
    return t.mid(0, 2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2);
}
