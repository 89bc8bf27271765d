#pragma once
// Prices of binary bodies: a signed 32-bit integer and a price-scale code 0..19.
//   0, 5-8: 256ths    1: 64ths    2-4: not carried    9, 10: whole units
//   11-19: 10^-(code-10) units (tenths up to billionths)
// A code outside 0..19 carries no price (encodes and decodes 0).
#include <QtGlobal>

qint32 EncodeScaledPrice(int code, double price);
double DecodeScaledPrice(qint32 value, int code);
// Lowers a decimal code (above 10) until price fits in 32 bits at it; never below 10.
void FitPriceScaleCode(int& code, double price);
