#pragma once
// The dark status bar of every window: each pane has its own colours, text format and weight and
// may show a gauge, a gradient filling a share of the pane with the text drawn over it in two
// colours. A double click is sent on to the parent, which asks HitTestPane for the pane.
#include <QColor>
#include <QFont>
#include <array>

#include "controls/JuxStatic.h"
#include "platformgui/StatusBar.h"

class CJuxStatusBar : public CStatusBar {
public:
    static constexpr int MaxPanes = 20;
    CJuxStatusBar();

    void SetPaneTextColour(int pane, const QColor& colour) { m_panes[size_t(pane)].text = colour; }
    QColor GetPaneTextColour(int pane) const { return m_panes[size_t(pane)].text; }
    void SetPaneBkColour(int pane, const QColor& colour) { m_panes[size_t(pane)].back = colour; }
    QColor GetPaneBkColour(int pane) const { return m_panes[size_t(pane)].back; }
    int SetPaneTextFormat(int pane, unsigned format);
    unsigned GetPaneTextFormat(int pane) const { return m_panes[size_t(pane)].format; }
    void SetPaneBold(int pane, bool bold) { m_panes[size_t(pane)].bold = bold; }
    bool GetPaneBold(int pane) const { return m_panes[size_t(pane)].bold; }
    void SetPaneGauge(int pane, bool on, bool leftToRight, const QColor& start, const QColor& end);
    void SetPaneGaugeValue(int pane, int value, int maximum);
    // The pane under the point, -1 when none; with a dialog as parent the point is in the
    // parent's client coordinates and is turned into the bar's.
    int HitTestPane(QPoint* point) const;
    const QFont& GetPaneFont(bool bold) const { return bold ? m_boldFont : m_font; }

    // Draws pane i into its rectangle (the bar's paint; the tests).
    void DrawPane(QPainter& p, int i, QRect rect) const;
    void PaintBar(QPainter& p) const;

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
    void OnLButtonDblClk(UINT nFlags, QPoint point) override;

private:
    struct PaneLook {
        QColor back{RgbFromColorRef(0x2D2D2D)};
        QColor text{RgbFromColorRef(0xE6E6E6)};
        unsigned format = DT_CENTER;
        bool bold = false;
        bool gauge = false;
        bool leftToRight = false;
        QColor start{RgbFromColorRef(0xE6E6E6)};
        QColor end{RgbFromColorRef(0xE6E6E6)};
        int value = 0;
        int maximum = 0;
    };
    // Fills the gauge of pane i in r; narrows t to the filled part.
    void DrawGauge(QPainter& p, const PaneLook& look, const QRect& r, QRect& t) const;
    std::array<PaneLook, MaxPanes> m_panes{};
    QFont m_font;
    QFont m_boldFont;
};
