#pragma once
// CBboDlgBar: the best bid and offer line of the Level II window (dialog bar 208, id 508).
#include <QString>

#include "controls/JuxStatic.h"
#include "platform/ColorRef.h"
#include "platformgui/DialogBar.h"

class CL2ViewSettings;
class CLevelTwoFrame;
class CQuoteInfo;

class CBboDlgBar : public CDialogBar {
public:
    CBboDlgBar() = default;
    ~CBboDlgBar() override = default;

    bool Create(CLevelTwoFrame* frame);
    // Empties the five cells and forgets the size changes.
    void Clear();
    void SetTexts(const QString& bidSize, const QString& bidPrice, const QString& last, const QString& askPrice,
                  const QString& askSize);
    void SetLastText(const QString& last);
    // Colours of the cells by the highlight settings and the quote (a size change's sign is its direction).
    void PaintBidSize(int change);
    void PaintAskSize(int change);
    void PaintBidPrice();
    void PaintAskPrice();
    void PaintLastPrice();
    void RepaintAll();
    CJuxStatic& Cell(UINT id);
    // The back colour a cell takes for a tick ('+'/'U' up, '-'/'D' down) or a size change.
    static COLORREF TickBack(int direction);

protected:
    // A press on the bid, ask or last price fills the ticket from it.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    CLevelTwoFrame* m_frame = nullptr;

private:
    void PaintCell(CJuxStatic& cell, bool highlight, int direction, bool beforeOpen);
    // The bid or ask price cell: its highlight setting and its quote's tick; the opening colours
    // while the window shows the opening bid and ask.
    void PaintQuotePrice(CJuxStatic& cell, bool CL2ViewSettings::*highlight, char CQuoteInfo::*tick);
    CJuxStatic m_bidSize, m_bidPrice, m_last, m_askPrice, m_askSize;
    int m_bidSizeChange = 0;
    int m_askSizeChange = 0;
};
