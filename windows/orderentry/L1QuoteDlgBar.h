#pragma once
// CL1QuoteDlgBar: the quote bar above the Level I form (dialog bar 198, id 501), the shared quote
// bar on the frame's quote row, highlight settings and order fields.
#include "controls/QuoteDlgBar.h"

class CLevelOneFrame;

class CL1QuoteDlgBar : public CQuoteDlgBar {
public:
    bool Create(CLevelOneFrame* frame);

protected:
    CSwRow* BarRow() const override;
    QuoteBarHilite BarHilite() const override;
    const COLORREF* BarColours() const override;
    QString BarSection() const override;
    qint32 BarPosition() const override;
    void PutPrice(const QString& text) override;
    void PutSide(UINT sideText) override;
    void MarkBarChanged() override;

private:
    CLevelOneFrame* m_frame = nullptr;
};
