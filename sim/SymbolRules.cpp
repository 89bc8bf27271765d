#include "sim/SymbolRules.h"

#include <QRegularExpression>
#include <algorithm>

#include "sim/SimClock.h"

namespace SimSymbols {

namespace {
const struct {
    const char* symbol;
    Units units;
} kUnits[] = {
    {"BA", {1, 10}},
    {"GE", {5, DefaultBoardLot}},
    {"NVDA", {5, 10}},
    {"5.HK", {5, 400}},
};
} // namespace

bool IsFuturesContract(const QString& symbol)
{
    // "ESZ6", "CLF27": a two-letter root, a month letter and the year's digits.
    const qsizetype n = symbol.size();
    if (n < 4 || n > 6 || !QStringLiteral("FGHJKMNQUVXZ").contains(symbol.at(2))) return false;
    for (qsizetype i = 3; i < n; ++i)
        if (!symbol.at(i).isDigit()) return false;
    return true;
}

namespace {
constexpr char kMonthCodes[] = "FGHJKMNQUVXZ";

QDate WeekdaysBefore(QDate d, int count)
{
    while (d.dayOfWeek() > Qt::Friday)
        d = d.addDays(-1);
    while (count-- > 0) {
        d = d.addDays(-1);
        while (d.dayOfWeek() > Qt::Friday)
            d = d.addDays(-1);
    }
    return d;
}

// The last trading day of the root's contract of the month.
QDate LastTradingDay(const QString& root, int year, int month)
{
    if (root == QLatin1String("ES")) return SimClock::ThirdFriday(year, month);
    const QDate before = QDate(year, month, 1).addMonths(-1);
    return WeekdaysBefore(QDate(before.year(), before.month(), 25), 3);
}

void AddLive(QStringList& out, const QString& root, int step, const QDate& today, int count)
{
    QDate month(today.year(), today.month(), 1);
    while ((month.month() - 1) % step != step - 1)
        month = month.addMonths(1);
    for (int found = 0; found < count; month = month.addMonths(step)) {
        if (LastTradingDay(root, month.year(), month.month()) < today) continue;
        out.append(root + QLatin1Char(kMonthCodes[month.month() - 1]) + QString::number(month.year() % 10));
        ++found;
    }
}
} // namespace

QStringList LiveFuturesContracts(const QDate& today)
{
    QStringList out;
    AddLive(out, QStringLiteral("ES"), 3, today, 2);
    AddLive(out, QStringLiteral("CL"), 1, today, 2);
    return out;
}

int ContractYear(const QString& symbol, int thisYear)
{
    const int digits = symbol.mid(3).toInt();
    if (symbol.size() != 4) return 2000 + digits;
    const int year = thisYear - thisYear % 10 + digits;
    return year < thisYear ? year + 10 : year;
}

bool IsCalendarSpread(const QString& symbol)
{
    const QString months = QString::fromLatin1(kMonthCodes);
    return symbol.size() == 8 && months.contains(symbol.at(2)) && months.contains(symbol.at(5)) &&
           symbol.at(3).isDigit() && symbol.at(4).isDigit() && symbol.at(6).isDigit() && symbol.at(7).isDigit();
}

Units UnitsOf(const QString& symbol)
{
    // Futures contracts: the index contract in quarter points, one lot each.
    if (IsFuturesContract(symbol)) return {symbol.startsWith(QLatin1String("ES")) ? 25 : 1, 1};
    for (const auto& u : kUnits)
        if (symbol == QLatin1String(u.symbol)) return u.units;
    return {};
}

double PointValue(const QString& symbol)
{
    if (symbol.endsWith(QLatin1String(".BR"))) return 0.2;
    const bool root = symbol == QLatin1String("ES") || symbol == QLatin1String("CL");
    if (!root && !IsFuturesContract(symbol) && !IsCalendarSpread(symbol)) return 1;
    return symbol.startsWith(QLatin1String("ES")) ? 50 : 1000;
}

bool IsListed(const QString& symbol, char instrument)
{
    if (symbol.isEmpty() || symbol.size() > 40) return false;
    if (instrument != 'E') {
        for (const QChar c : symbol)
            if (c.isLower() || c.unicode() < 0x20) return false;
        return true;
    }
    static const QRegularExpression share(
        QStringLiteral("^(?:[A-Z]{1,6}(?:[pw][A-Z]{0,2})?|[0-9]{1,6}(?=[./]))(?:[./][A-Z0-9]{1,3})?$"));
    return share.match(symbol).hasMatch();
}

qint64 OnTick(const QString& symbol, qint64 cents)
{
    const int tick = UnitsOf(symbol).tickCents;
    return std::max<qint64>(tick, cents - cents % tick);
}

} // namespace SimSymbols
