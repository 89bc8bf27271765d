#pragma once
// CFrameQuoteDlgBar: the quote bar of one order-entry window, on its frame: the frame's quote row,
// highlight settings, settings section and position (QuoteRow, Hilite, Section, PositionQty), the
// mark that the line needs a repaint (MarkQuoteChanged), and where a click's price and side go
// in the window's order (PutQuotePrice, PutQuoteSide). The display colours are the watch list's.
#include "controls/QuoteDlgBar.h"

template <class Frame> class CFrameQuoteDlgBar : public CQuoteDlgBar {
public:
    // The watch list's twelve display colours, the bar's cells are drawn with.
    static constexpr COLORREF DisplayColours[12] = {0xE6E6E6, 0x40FF40, 0x4848FF, 0x00FFFF, 0xFF8000, 0x2068FF,
                                                    0xFFFFFF, 0xFF8000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FFFF};

    // The bar from the window's template holding the list control listId.
    bool Create(Frame* frame, UINT templateId, UINT listId, UINT barId)
    {
        m_frame = frame;
        return CreateBar(frame, templateId, listId, barId);
    }

protected:
    CSwRow* BarRow() const override { return m_frame ? &m_frame->QuoteRow() : nullptr; }
    QuoteBarHilite BarHilite() const override { return m_frame->Hilite(); }
    const COLORREF* BarColours() const override { return DisplayColours; }
    QString BarSection() const override { return m_frame ? m_frame->Section() : QString(); }
    qint32 BarPosition() const override { return m_frame->PositionQty(); }
    void PutPrice(const QString& text) override { m_frame->PutQuotePrice(text); }
    void PutSide(UINT sideText) override { m_frame->PutQuoteSide(sideText); }
    void MarkBarChanged() override { m_frame->MarkQuoteChanged(); }

private:
    Frame* m_frame = nullptr;
};
