#include "sim/SymbolRules.h"

#include <algorithm>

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
    if (!IsFuturesContract(symbol)) return 1;
    return symbol.startsWith(QLatin1String("ES")) ? 50 : 1000;
}

qint64 OnTick(const QString& symbol, qint64 cents)
{
    const int tick = UnitsOf(symbol).tickCents;
    return std::max<qint64>(tick, cents - cents % tick);
}

} // namespace SimSymbols
