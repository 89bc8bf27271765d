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

Units UnitsOf(const QString& symbol)
{
    for (const auto& u : kUnits)
        if (symbol == QLatin1String(u.symbol)) return u.units;
    return {};
}

qint64 OnTick(const QString& symbol, qint64 cents)
{
    const int tick = UnitsOf(symbol).tickCents;
    return std::max<qint64>(tick, cents - cents % tick);
}

} // namespace SimSymbols
