/*
 * Converts prices between doubles and scaled integers and snaps scaled ones to the tick grid. The
 * tick must be above 0, since AlignDown divides by it.
 */
#include "windows/futures/DomePrices.h"

#include <cmath>
#include <limits>

#include "core/trading/BidAskRow.h"

double DomePrices::ScaleFactor(int decimals)
{
    return decimals == 2 ? 100.0 : std::pow(10.0, decimals);
}

qint32 DomePrices::PriceToScaledInt(double price, int decimals)
{
    if (price >= 0) return BookPrices::ScalePrice(price, decimals);
    const qint32 magnitude = BookPrices::ScalePrice(-price, decimals);
    return magnitude == std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::min() : -magnitude;
}

double DomePrices::ScaledToPrice(qint32 scaled, int decimals)
{
    return double(scaled) / ScaleFactor(decimals);
}

// Integer division truncates toward zero, so a negative remainder takes one more step down: -7
// with tick 5 gives -10, not -5.
qint32 DomePrices::AlignDown(qint32 scaled, qint32 tick)
{
    const qint64 q = qint64(scaled) / tick;
    const qint64 r = qint64(scaled) % tick;
    return qint32((r < 0 ? q - 1 : q) * tick);
}

qint32 DomePrices::AlignUp(qint32 scaled, qint32 tick)
{
    const qint32 down = AlignDown(scaled, tick);
    return down == scaled ? down : qint32(qint64(down) + tick);
}
