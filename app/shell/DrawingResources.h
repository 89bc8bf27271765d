#pragma once
// CDrawingResources: the brushes, pens, pictures and label font that every window draws with. They
// are made once, when the main window is built (CGlobal::CreateGdiResources, through the window
// host), and kept to the end of the program. Which window draws with which object is the drawing
// window's business.
#include <QBrush>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPixmap>

#include "platform/ColorRef.h"
#include "platform/LogFont.h"

class QPainter;
class QRect;

class CDrawingResources {
public:
    // Solid brushes: the accent colour, the system colours of the window (5) and of the highlight
    // (13), then fixed colours.
    enum Brush {
        AccentBrush,
        WindowBrush,
        HighlightBrush,
        GreenBrush,  // RGB(0, 255, 0)
        RedBrush,    // RGB(255, 0, 0)
        YellowBrush, // RGB(255, 255, 0)
        BlackBrush,
        BlueBrush,   // RGB(0, 0, 255)
        NavyBrush,   // RGB(0, 0, 128)
        PurpleBrush, // RGB(192, 0, 192)
        WhiteBrush,
        BrushCount
    };
    // Solid pens one pixel wide.
    enum Pen { BlackPen, WhitePen, RedPen, PenCount };

    // accent: CGlobal's accent colour.
    explicit CDrawingResources(COLORREF accent);
    ~CDrawingResources();
    CDrawingResources(const CDrawingResources&) = delete;
    CDrawingResources& operator=(const CDrawingResources&) = delete;

    const QBrush& GetBrush(Brush brush) const { return m_brushes[brush]; }
    const QPen& GetPen(Pen pen) const { return m_pens[pen]; }
    // "Microsoft Sans Serif", 11 pixels, normal weight (or the system's nearest sans serif).
    const QFont& GetLabelFont() const { return m_labelFont; }
    static LOGFONTW LabelLogFont();

    // The pictures of the resource library kept here; a null pixmap for an id the library lacks.
    QPixmap GetIcon(quint32 id) const { return m_icons.value(id); }
    QPixmap GetBitmap(quint32 id) const { return m_bitmaps.value(id); }
    // The ids loaded: icons (an icon id the library holds only as a bitmap takes the bitmap) and
    // bitmaps (425 with themed drawing, else 427).
    static QList<quint32> IconIds();
    static QList<quint32> BitmapIds(bool themed);

private:
    QBrush m_brushes[BrushCount];
    QPen m_pens[PenCount];
    QFont m_labelFont;
    QHash<quint32, QPixmap> m_icons;
    QHash<quint32, QPixmap> m_bitmaps;
};

// The program's drawing objects; null until the main window has made them.
CDrawingResources* DrawingResources();

// A font description as a Qt font: face, pixel height (a negative height is the character height,
// a positive one the cell height), weight, italic, underline and strike-out.
QFont FontFromLogFont(const LOGFONTW& font);
// The other way: the face (cut to the field), the character height in pixels as a negative height
// (a font given in points at the settings' 96 pixels an inch), weight, italic, underline, strike-out.
LOGFONTW LogFontFromFont(const QFont& font);

// Fills the rectangle with the colour, then draws a one-pixel 3-D frame on its edge: for 0xC67200
// both edges 0xF79000, for 0x0000FF both 0x4848FF, for 0x00C0C0 both 0x00FFFF, else the top-left
// edge 0x00FFFF and the bottom-right edge RGB(red, green, blue).
void DrawColourFrame(QPainter& painter, const QRect& rect, COLORREF colour, int red, int green, int blue);
