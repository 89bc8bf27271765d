#pragma once
// The first field of a server message that is no sound value: a negative count or an amount that
// is not a finite number, as "Name value"; empty when every field is sound.
#include <QString>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace UnsoundFields {

inline QString NegativeCount(std::initializer_list<std::pair<const char*, qint32>> counts)
{
    for (const auto& [name, value] : counts)
        if (value < 0) return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(value);
    return {};
}

inline QString NonFiniteAmount(std::initializer_list<std::pair<const char*, double>> amounts)
{
    for (const auto& [name, value] : amounts)
        if (!std::isfinite(value))
            return QStringLiteral("%1 %2").arg(QLatin1String(name), std::isnan(value) ? QStringLiteral("nan")
                                                                    : value > 0       ? QStringLiteral("inf")
                                                                                      : QStringLiteral("-inf"));
    return {};
}

} // namespace UnsoundFields
