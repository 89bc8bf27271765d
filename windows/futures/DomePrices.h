#pragma once
// Prices of the futures ladder: every price is kept as a 32-bit integer, the price times the
// contract's scale factor (100 for two decimals, else 10 to the decimals), with a bias of 1e-10 on
// its magnitude so that a price written with its decimals scales exactly (1.15 gives 115, where the
// plain product lies just below). The fraction beyond the decimals is dropped toward zero, and a
// negative price scales as the mirror of its magnitude (-1.15 gives -115).
#include <QtGlobal>

namespace DomePrices {
double ScaleFactor(int decimals);
// Results beyond 32 bits are held at the nearest bound.
qint32 PriceToScaledInt(double price, int decimals);
double ScaledToPrice(qint32 scaled, int decimals);
// The multiple of tick at or below / at or above scaled (tick > 0).
qint32 AlignDown(qint32 scaled, qint32 tick);
qint32 AlignUp(qint32 scaled, qint32 tick);
} // namespace DomePrices

using DomePrices::PriceToScaledInt;
