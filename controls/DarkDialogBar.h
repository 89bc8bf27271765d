#pragma once
// CJuxDlgBar: a dialog bar that paints one chosen control (and any control with id 1001) on a
// dark colour, and hands left clicks on its background to its frame (WM_LBUTTONDOWN posted with
// wParam 0 and the bar's own client point). The owner may change the colour, then call
// RebuildBrush to repaint the coloured controls with it.
#include <QColor>

#include "platformgui/DialogBar.h"

class CJuxDlgBar : public CDialogBar {
public:
    static constexpr int AlwaysColouredId = 1001;

    CJuxDlgBar() = default;

    bool Create(CWnd* pParentWnd, UINT nIDTemplate, quint32 nStyle, int nID, int colouredId);
    bool CreateIndirect(CWnd* pParentWnd, const CDialogTemplate& t, quint32 nStyle, int nID, int colouredId);

    QColor GetColour() const { return m_colour; }
    void SetColour(QColor colour) { m_colour = colour; }
    int GetColouredId() const { return m_nColouredId; }
    // Paints the coloured controls with the current colour.
    void RebuildBrush();
    // Whether a control of the bar is painted on the bar's colour.
    bool IsColoured(const CWnd* control) const;

protected:
    void OnLButtonDown(UINT nFlags, QPoint point) override;

private:
    int m_nColouredId = -1;
    QColor m_colour{24, 24, 24};
};
