#pragma once
// CAlgoQuoteBar: the quote bar above the Algo Order Entry form (bar 501), the shared quote bar on
// the frame's quote row, its highlight settings and the form's price and side, with the window's
// own colouring rules and column widths.
#include "controls/FrameQuoteDlgBar.h"

class CAlgoFrame;

class CAlgoQuoteBar : public CFrameQuoteDlgBar<CAlgoFrame> {
protected:
    bool RowInactive(const CSwRow& row) const override;
    bool RowMarked(const CSwRow& row) const override;
    bool TextAloneRules() const override { return true; }
    // Sym, Last, Chg, Bid, Ask and Vol share the list; the window keeps its one width.
    int DefaultWidth(int column) const override;
    int ValuesWidth() const override { return 0; }
};
