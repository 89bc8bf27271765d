#include "windows/algo/AlgoOeQuoteBar.h"

#include <algorithm>

#include "core/trading/SwRow.h"
#include "windows/algo/AlgoOeFrame.h"

// The row's state bits are its entitlements: bit 0 stands for no trades, bit 1 for no quotes of the
// symbol's market to this station.
bool CAlgoQuoteBar::RowInactive(const CSwRow& row) const
{
    return !(row.m_bFlags & CSwRow::TradeEntitled);
}

bool CAlgoQuoteBar::RowMarked(const CSwRow& row) const
{
    return !(row.m_bEntitled & CSwRow::BidAskEntitled);
}

int CAlgoQuoteBar::DefaultWidth(int column) const
{
    const int inner = InnerListWidth();
    const int w = inner / 6;
    const int r = inner % 6;
    switch (column) {
    case ColSym: return w;
    case ColLast: return w + 4;
    case ColChg: return std::max(0, w - 4);
    case ColBid:
    case ColAsk: return std::max(0, w - 1);
    case ColVol: return w + r;
    default: return 0;
    }
}
