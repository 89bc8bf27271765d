#pragma once
// The streamed exchange alerts of the "-ALERT-" feed: in turn a closing (MOC) imbalance, a halt,
// a price indication, a short-sale restriction alert, an information imbalance and a Nasdaq halt.
class CAlert2Msg;

namespace SimExchangeAlerts {
constexpr int Kinds = 6;
// Fills the i-th alert's kind (symbol, market, service and time are the caller's) with prices around
// the symbol's last price (dollars); sets the message type of the market that sends it.
void Fill(CAlert2Msg& msg, int i, double last);
} // namespace SimExchangeAlerts
