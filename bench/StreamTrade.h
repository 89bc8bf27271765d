#pragma once
// The quote bars' stream, the same for every bar's benchmark so that their figures compare.
#include "protocol/marketdata/QuoteMsgs.h"

// Message i of the stream: a trade with bid and ask, as the stream sends them, near 182.
inline void SetStreamTrade(CQuoteMsg& msg, int i)
{
    msg.m_ValidFlags[0] = 0x07;
    msg.m_LastPrice = 182.0 + (i % 50) * 0.01;
    msg.m_LastSize = 100 + (i % 9) * 100;
    msg.m_BidPrice = msg.m_LastPrice - 0.01;
    msg.m_BidSize = 300;
    msg.m_AskPrice = msg.m_LastPrice + 0.01;
    msg.m_AskSize = 200 + (i % 4) * 100;
}
