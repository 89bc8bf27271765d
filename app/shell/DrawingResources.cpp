#include "app/shell/DrawingResources.h"

#include <QPainter>
#include <algorithm>
#include <QRect>

#include "platform/KeyThemeUtils.h"
#include "platform/ResourceBundle.h"
#include "platformgui/QtColour.h"
#include "platformgui/ResImages.h"
#include "platformgui/SystemColors.h"

namespace {
CDrawingResources* g_drawing = nullptr;

// A system colour by its index; fallback when there is no palette to ask.
COLORREF SystemColour(int index, COLORREF fallback)
{
    COLORREF colour = 0;
    return OrvixPaletteSystemColor(index, colour) ? colour : fallback;
}

void AddRange(QList<quint32>& ids, quint32 first, quint32 last)
{
    for (quint32 id = first; id <= last; ++id)
        if (!ids.contains(id)) ids.append(id);
}
} // namespace

CDrawingResources* DrawingResources()
{
    return g_drawing;
}

QList<quint32> CDrawingResources::IconIds()
{
    QList<quint32> ids{702, 701, 703, 704, 350};
    AddRange(ids, 580, 582);
    ids << 305 << 306;
    AddRange(ids, 609, 613);
    return ids;
}

QList<quint32> CDrawingResources::BitmapIds(bool themed)
{
    QList<quint32> ids{420, 421, 705, 706, 264, 265};
    AddRange(ids, 275, 279);
    AddRange(ids, 263, 274);
    ids << 280;
    AddRange(ids, 291, 293);
    AddRange(ids, 591, 593);
    ids << (themed ? 425 : 427);
    return ids;
}

LOGFONTW CDrawingResources::LabelLogFont()
{
    LOGFONTW font;
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    const char16_t face[] = u"Microsoft Sans Serif";
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    return font;
}

CDrawingResources::CDrawingResources(COLORREF accent)
{
    const COLORREF colours[BrushCount] = {
        accent,
        SystemColour(5, RGB(255, 255, 255)),
        SystemColour(13, RGB(0, 120, 215)),
        RGB(0, 255, 0),
        RGB(255, 0, 0),
        RGB(255, 255, 0),
        RGB(0, 0, 0),
        RGB(0, 0, 255),
        RGB(0, 0, 128),
        RGB(192, 0, 192),
        RGB(255, 255, 255),
    };
    for (int i = 0; i < BrushCount; ++i)
        m_brushes[i] = QBrush(QColorFromRef(colours[i]), Qt::SolidPattern);
    const COLORREF pens[PenCount] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0)};
    for (int i = 0; i < PenCount; ++i)
        m_pens[i] = QPen(QColorFromRef(pens[i]), 1, Qt::SolidLine);
    m_labelFont = FontFromLogFont(LabelLogFont());

    for (quint32 id : IconIds()) {
        QPixmap picture = LoadResPixmap(ResTypes::Icon, id);
        if (picture.isNull()) picture = LoadResPixmap(ResTypes::Bitmap, id);
        // The chart alert arrows are taken at 32 x 32.
        if ((id == 703 || id == 704) && !picture.isNull() && picture.size() != QSize(32, 32))
            picture = picture.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!picture.isNull()) m_icons.insert(id, picture);
    }
    for (quint32 id : BitmapIds(IsThemedAppearance())) {
        const QPixmap picture = LoadResPixmap(ResTypes::Bitmap, id);
        if (!picture.isNull()) m_bitmaps.insert(id, picture);
    }
    if (!g_drawing) g_drawing = this;
}

CDrawingResources::~CDrawingResources()
{
    if (g_drawing == this) g_drawing = nullptr;
}

QFont FontFromLogFont(const LOGFONTW& font)
{
    QFont result(QString::fromUtf16(font.lfFaceName));
    result.setStyleHint(QFont::SansSerif);
    if (font.lfHeight != 0) result.setPixelSize(qMax(1, qAbs(font.lfHeight)));
    if (font.lfWeight > 0) result.setWeight(QFont::Weight(qBound(1, font.lfWeight, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

LOGFONTW LogFontFromFont(const QFont& font)
{
    LOGFONTW result{};
    const QString face = font.family().left(LF_FACESIZE - 1);
    std::copy(face.utf16(), face.utf16() + face.size(), result.lfFaceName);
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : MulDiv(qMax(1, font.pointSize()), LOGPIXELSY_DEFAULT, 72);
    result.lfHeight = -pixels;
    result.lfWeight = font.weight() >= QFont::Bold ? FW_BOLD : FW_NORMAL;
    result.lfItalic = font.italic() ? 1 : 0;
    result.lfUnderline = font.underline() ? 1 : 0;
    result.lfStrikeOut = font.strikeOut() ? 1 : 0;
    return result;
}

void DrawColourFrame(QPainter& painter, const QRect& rect, COLORREF colour, int red, int green, int blue)
{
    painter.fillRect(rect, QColorFromRef(colour));
    COLORREF topLeft = RGB(255, 255, 0), bottomRight = RGB(red, green, blue);
    switch (colour) {
    case 0xC67200: topLeft = bottomRight = 0xF79000; break;
    case 0x0000FF: topLeft = bottomRight = 0x4848FF; break;
    case 0x00C0C0: topLeft = bottomRight = 0x00FFFF; break;
    default: break;
    }
    // The edges as the desktop platform's 3-D rectangle draws them: top and left one pixel short,
    // right and bottom whole, so the top-right and bottom-left corners take the second colour.
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (w <= 0 || h <= 0) return;
    const QColor first = QColorFromRef(topLeft), second = QColorFromRef(bottomRight);
    painter.fillRect(QRect(x, y, w - 1, 1), first);
    painter.fillRect(QRect(x, y, 1, h - 1), first);
    painter.fillRect(QRect(x + w - 1, y, 1, h), second);
    painter.fillRect(QRect(x, y + h - 1, w, 1), second);
}
