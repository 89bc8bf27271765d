#pragma once
// CAlgoQuoteBar: the quote bar above the Algo Order Entry form (bar 501), the shared quote bar on
// the frame's quote row, its highlight settings and the form's price and side.
#include "controls/QuoteDlgBar.h"

class CAlgoFrame;

class CAlgoQuoteBar : public CQuoteDlgBar {
public:
    bool Create(CAlgoFrame* frame);

protected:
    CSwRow* BarRow() const override;
    QuoteBarHilite BarHilite() const override;
    const COLORREF* BarColours() const override;
    QString BarSection() const override;
    qint32 BarPosition() const override;
    void PutPrice(const QString& text) override;
    void PutSide(UINT sideText) override;
    void MarkBarChanged() override;
    bool RowInactive(const CSwRow& row) const override;
    bool RowMarked(const CSwRow& row) const override;
    bool TextAloneRules() const override { return true; }
    // Sym, Last, Chg, Bid, Ask and Vol share the list; the window keeps its one width.
    int DefaultWidth(int column) const override;
    int ValuesWidth() const override { return 0; }

private:
    CAlgoFrame* m_frame = nullptr;
};
