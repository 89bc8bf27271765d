/*
 * Turns the state handed in by the caller into the main window's decisions, with plain tests that
 * touch no window, timer or global, so the same input gives the same answer. The two indicator
 * functions pick one of three shared looks; the others return a yes or no and a bit mask.
 */
#include "app/shell/MainFrameRules.h"

namespace MainFrameRules {

namespace {
constexpr Indicator Red{ImageRed, RGB(128, 0, 0), RGB(255, 255, 255)};
constexpr Indicator Yellow{ImageYellow, RGB(192, 192, 0), RGB(0, 0, 0)};
constexpr Indicator Green{ImageGreen, RGB(0, 128, 0), RGB(255, 255, 255)};
} // namespace

Indicator LoginIndicator(int loginState)
{
    switch (loginState) {
    case 1: return Green;
    case 2: return Yellow;
    default: return Red;
    }
}

Indicator QuoteIndicator(const QuoteState& s)
{
    if (s.esignalMode) return s.bridgeConnected ? Green : Red;
    if (!s.anyQuoteConnection) return Red;
    return s.allQuoteServersInUse ? Green : Yellow;
}

bool ExitNeedsConfirmation(bool exitConfirm, int exitCfrmCond, int openOrders, int openPositions)
{
    if (!exitConfirm) return false;
    switch (exitCfrmCond) {
    case 0: return true;
    case 1: return openOrders > 0;
    case 2: return openPositions > 0;
    case 3: return openOrders > 0 || openPositions > 0;
    default: return false;
    }
}

int SlowTicksDue(int n)
{
    // The bits add up by divisibility: tick 30 gives 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x80 = 0xBE.
    int due = 0x2;
    if (n % 2 == 0) due |= 0x4;
    if (n % 5 == 0) due |= 0x8;
    if (n % 10 == 0) due |= 0x10;
    if (n % 15 == 0) due |= 0x20;
    if (n % 20 == 0) due |= 0x40;
    if (n % 30 == 0) due |= 0x80;
    if (n % 60 == 0) due |= 0x100;
    if (n % 300 == 0) due |= 0x200;
    return due;
}

} // namespace MainFrameRules
