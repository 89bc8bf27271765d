/*
 * Turns a price into the 32-bit integer that DecodeScaledPrice reads back, the code choosing
 * binary fractions, whole units or decimals. Callers lower the code with FitPriceScaleCode first,
 * so that a large price gives up decimals instead of overflowing.
 */
#include "protocol/framework/ScaledPrice.h"

#include <cmath>

namespace {

constexpr double kScaledPow10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 1e8, 1e9};

qint32 ToInt32(double v)
{
    // truncation toward zero; outside the 32-bit range the value is carried as INT_MIN
    if (!(v > -2147483649.0 && v < 2147483648.0)) return qint32(-2147483647 - 1);
    return qint32(v);
}

// The fraction counts up from the floor, as the decoder expects: -1.25 in 256ths is -512 + 192 =
// -320.
qint32 Fraction(double p, int denom)
{
    const double whole = std::floor(p);
    const double frac = std::floor((p - whole) * denom + 1e-10);
    return ToInt32(whole * denom + frac);
}

} // namespace

qint32 EncodeScaledPrice(int code, double p)
{
    switch (code) {
    case 0: case 5: case 6: case 7: case 8: return Fraction(p, 256);
    case 1: return Fraction(p, 64);
    case 9: case 10: return ToInt32(p > 0 ? p + 0.0001 : p);
    default:
        if (code >= 11 && code <= 19) {
            const double v = p * kScaledPow10[code - 10];
            return ToInt32(p > 0 ? v + 0.0001 : v);
        }
        return 0;
    }
}

void FitPriceScaleCode(int& code, double price)
{
    if (code <= 10) return;
    if (code > 19) code = 19;
    const double mag = std::fabs(price);
    while (code > 10 && kScaledPow10[code - 10] * mag > 2147483647.0) --code;
}
