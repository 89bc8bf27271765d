#pragma once
// Prices of binary bodies: a signed 32-bit integer and a price-scale code 0..19.
//   0, 5-8: 256ths    1: 64ths    2-4: not carried    9, 10: whole units
//   11-19: 10^-(code-10) units (tenths up to billionths)
// A code outside 0..19 carries no price (encodes and decodes 0).
#include <QtGlobal>

qint32 EncodeScaledPrice(int code, double price);
inline double DecodeScaledPrice(qint32 v, int code)
{
    // inline: binary decoders call it for every price they read
    constexpr double kPow10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 1e8, 1e9};
    switch (code) {
    case 0: case 5: case 6: case 7: case 8: return double(v >> 8) + double(v & 255) / 256.0;
    case 1: return double(v >> 6) + double(v & 63) / 64.0;
    case 9: case 10: return double(v);
    default:
        if (code >= 11 && code <= 19) return double(v) / kPow10[code - 10];
        return 0.0;
    }
}
// Lowers a decimal code (above 10) until price fits in 32 bits at it; never below 10.
void FitPriceScaleCode(int& code, double price);
