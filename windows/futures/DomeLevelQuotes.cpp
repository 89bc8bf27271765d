// The futures ladder's streamed level changes: a level-2 quote (message type 13) of the window's
// contract changes one market-by-price level of each side. The quote servers put the level number
// (0 the best) in the quote's first server value; a side without its present flag has left.
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/futures/DomeView.h"

bool CDomeView::TakeQuote(const CQuoteMsg& quote)
{
    // A market the station may not show changes neither the levels nor the quote fields.
    if (!OrderEntryWindowOps().IsMarketEnabled(quote.m_QuoteService)) return true;
    if (quote.m_Level != 2 || quote.m_Symbol != m_ladder.Symbol() || m_ladder.Symbol().isEmpty()) return false;
    if (!m_ladder.m_bDepthShown || quote.m_Aux1 < 0) return true;
    const int level = quote.m_Aux1;
    ++m_nLevelChanges;
    const bool bid = quote.m_ValidFlags[0] & QuoteValid::Bid;
    const bool ask = quote.m_ValidFlags[0] & QuoteValid::Ask;
    if (IsBookLayout()) {
        m_book.SetDecimals(m_ladder.Decimals());
        m_book.TakeLevel(true, level, bid, quote.m_BidPrice, quote.m_BidSize, quote.m_UpdateTime);
        m_book.TakeLevel(false, level, ask, quote.m_AskPrice, quote.m_AskSize, quote.m_UpdateTime);
        m_ladder.SetSizeByLevel(true, level, bid, quote.m_BidSize);
        m_ladder.SetSizeByLevel(false, level, ask, quote.m_AskSize);
        // The rows point at the book's lines at once (a removed line is pooled, never shown); the
        // tick repaints.
        const bool aggregated = m_bAggregateBook && IsBrazilContract();
        m_book.Bind(false, m_panelRows[1], aggregated);
        m_book.Bind(true, m_panelRows[0], aggregated);
        // The quote fields over the panels show the same market as their top rows.
        RefreshQuoteFields();
        return true;
    }
    m_ladder.SetLevel(true, level, bid, quote.m_BidPrice, quote.m_BidSize);
    m_ladder.SetLevel(false, level, ask, quote.m_AskPrice, quote.m_AskSize);
    // A paint before the next tick rebuilds the rows' levels first.
    m_bLevelRowsStale = true;
    return true;
}
