#pragma once
// The program's labels: CJuxStatic paints its own text in its own colours and font, may end in a
// thin separator at its right edge, and is repainted on its owner's word (DrawBorder);
// CGradStatic shows a share as a gradient from green through yellow to red.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "platformgui/DrawTextFlags.h"
#include "platformgui/QtColour.h"
#include "platformgui/Static.h"

class QPainter;

// The Qt alignment of DrawText flags.

class CJuxStatic : public CStatic {
public:
    CJuxStatic();

    void SetTextColour(const QColor& colour) { m_textColour = colour; }
    QColor GetTextColour() const { return m_textColour; }
    void SetBkColour(const QColor& colour) { m_bkColour = colour; }
    QColor GetBkColour() const { return m_bkColour; }
    void SetLogFont(const QFont& font);
    QFont GetLogFont() const { return m_font; }
    // Has the label repainted in the next paint of its window: the labels a quote changes are
    // painted together, after the tick that changed them. A label that would paint what it last
    // painted (text, colours, font, alignment, frame and size) is left as it is.
    void DrawBorder();
    void DrawFrame(QPainter& p, QRect& rect) const;
    void DrawContent(QPainter& p, QRect rect) const;

    unsigned m_format = DT_CENTER;
    bool m_rightSeparator = false;

protected:
    bool OnPaintEvent(QPaintEvent* e) override;

private:
    // What a paint of the label draws.
    struct Look {
        QString text;
        QFont font;
        QColor textColour, bkColour;
        unsigned format = 0;
        bool rightSeparator = false;
        quint32 style = 0, exStyle = 0;
        QSize size;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;

    QFont m_font;
    QColor m_textColour{RgbFromColorRef(0xE6E6E6)};
    QColor m_bkColour{RgbFromColorRef(0x2D2D2D)};
    std::optional<Look> m_painted; // the look of the last whole paint of text (none after a bitmap's or a part's)
};

class CGradStatic : public CStatic {
public:
    CGradStatic() = default;

    double m_share = 0.0; // 0.0 to 1.0 of the width shows the gradient
    bool m_rebuild = true;
    QColor m_bkColour{RgbFromColorRef(0x2D2D2D)};

protected:
    bool OnPaintEvent(QPaintEvent* e) override;

private:
    QImage m_buffer; // 2000 pixels wide, as high as the control
};
