#pragma once
// The decisions of the main window that depend only on the state they are given:
// the look of the connection indicators, whether the close asks, which slow ticks
// a window gets.
#include "platform/ColorRef.h"

namespace MainFrameRules {

// Images of the indicator panes (resource ids).
enum : quint32 { ImageGreen = 609, ImageRed = 610, ImageYellow = 611 };

struct Indicator {
    quint32 image;
    COLORREF background;
    COLORREF text;
    bool operator==(const Indicator&) const = default;
};

// The "D" pane: login state 0 logged out, 1 logged in, 2 logged in but the data server quiet.
Indicator LoginIndicator(int loginState);

struct QuoteState {
    bool esignalMode = false;      // quotes come through the eSignal bridge
    bool bridgeConnected = false;  // that bridge is connected
    bool anyQuoteConnection = false;
    bool allQuoteServersInUse = false;
};
// The "Q" pane.
Indicator QuoteIndicator(const QuoteState& state);

// Whether the close asks, by ExitConfirm and the mode ExitCfrmCond: 0 always, 1 with
// open orders, 2 with open positions, 3 with either; any other mode never.
bool ExitNeedsConfirmation(bool exitConfirm, int exitCfrmCond, int openOrders, int openPositions);

// The window timer-flag bits (0x2 1 s ... 0x200 300 s) due on the 1 s tick number n (1..300).
int SlowTicksDue(int n);

} // namespace MainFrameRules
