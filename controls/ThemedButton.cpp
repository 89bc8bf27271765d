/*
 * Paints the dark buttons by reducing the live button to one DarkButtonState and drawing from
 * that. On each paint CurrentState ranks the enabled, pushed and hover conditions, a shared
 * function draws the face or the drop arrow, and the image button then puts its pixmap in the
 * content rectangle that the face function returned. The paint handlers return true when they have
 * drawn the button and false to leave the painting to the ordinary button.
 */
#include "controls/ThemedButton.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QWidget>

namespace {
const QColor ThemedFace(68, 68, 68);
const QColor ThemedFrame(104, 104, 104);
const QColor ThemedAccent(0, 114, 198);
const QColor ThemedHotBorder(0, 144, 247);
const QColor ThemedGlyph(230, 230, 230);
const QColor ThemedDisabledFace(0x2D, 0x2D, 0x2D);
const QColor ThemedDisabledGlyph(0x3C, 0x3C, 0x3C);
constexpr int ThemedContentMargin = 3;

bool ThemedIsHot(const QWidget* widget)
{
    return widget && widget->underMouse();
}
} // namespace

QRect DrawDarkButtonFace(QPainter& painter, const QRect& rect, DarkButtonState state)
{
    QColor face = ThemedFace;
    QColor frame = ThemedFrame;
    switch (state) {
    case DarkButtonState::Pressed: face = ThemedAccent; break;
    case DarkButtonState::Hot: frame = ThemedHotBorder; break;
    case DarkButtonState::Defaulted: frame = ThemedAccent; break;
    case DarkButtonState::Disabled:
        face = ThemedDisabledFace;
        frame = ThemedDisabledGlyph;
        break;
    case DarkButtonState::Normal: break;
    }
    painter.fillRect(rect, face);
    painter.setPen(frame);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the right and
    // bottom edges are pulled in to keep the frame inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    // The margin is taken from each side: a 30 x 20 button at (0, 0) leaves a 24 x 14 content area
    // at (3, 3).
    return rect.adjusted(ThemedContentMargin, ThemedContentMargin, -ThemedContentMargin, -ThemedContentMargin);
}

void DrawDarkDropButton(QPainter& painter, const QRect& rect, DarkButtonState state)
{
    // The border, then the arrow button one pixel inside it.
    painter.setPen(state == DarkButtonState::Disabled ? ThemedDisabledGlyph : ThemedFrame);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, state == DarkButtonState::Pressed    ? ThemedAccent
                            : state == DarkButtonState::Disabled ? ThemedDisabledFace
                                                                 : ThemedFace);
    const int shift = state == DarkButtonState::Pressed ? 1 : 0;
    const int cx = inner.center().x() + shift;
    const int cy = inner.center().y() + shift;
    painter.setPen(state == DarkButtonState::Disabled ? ThemedDisabledGlyph
                   : state == DarkButtonState::Hot    ? Qt::white
                                                      : ThemedGlyph);
    // Four rows, each one pixel shorter at both ends, form a triangle pointing down. With cx = cy
    // = 10 the first row runs from x = 7 to 13 at y = 9 and the last is the single point (10, 12).
    for (int i = 0; i < 4; ++i)
        painter.drawLine(cx - 3 + i, cy - 1 + i, cx + 3 - i, cy - 1 + i);
}

// ---- CThemedImageButton ----------------------------------------------------------------------------

void CThemedImageButton::SetImage(const QPixmap& image)
{
    m_image = image;
    // The image may be set before there is a widget; it is kept and used when the button is first
    // painted.
    if (m_pWidget) m_pWidget->update();
}

bool CThemedImageButton::DrawsItself() const
{
    return (m_style & (BS_BITMAP | BS_ICON)) != 0;
}

DarkButtonState CThemedImageButton::CurrentState() const
{
    // The order is the priority. Disabled beats everything, a button held down beats hover, and
    // hover beats the checked and default looks, so a checked push-like button turns Hot under the
    // mouse.
    if (!IsWindowEnabled()) return DarkButtonState::Disabled;
    const UINT state = GetState();
    if (state & BST_PUSHED) return DarkButtonState::Pressed;
    if (ThemedIsHot(m_pWidget)) return DarkButtonState::Hot;
    if ((m_style & BS_PUSHLIKE) && (state & BST_CHECKED)) return DarkButtonState::Pressed;
    if (IsDefaultButton()) return DarkButtonState::Defaulted;
    return DarkButtonState::Normal;
}

QPoint CThemedImageButton::ImagePosition(const QRect& content, QSize image, quint32 style, bool pressed)
{
    int x = content.left() + (content.width() - image.width()) / 2;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together,
    // so the masked value must equal one flag alone; neither or both means centred. A 16 x 10
    // image in a 24 x 14 content area at (3, 3) goes to (7, 5), to x = 11 with BS_RIGHT, and to
    // (8, 6) when pressed and centred.
    if ((style & BS_CENTER) == BS_LEFT)
        x = content.left();
    else if ((style & BS_CENTER) == BS_RIGHT)
        x = content.left() + content.width() - image.width();
    int y = content.top() + (content.height() - image.height()) / 2;
    if ((style & BS_VCENTER) == BS_TOP)
        y = content.top();
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        y = content.top() + content.height() - image.height();
    return pressed ? QPoint(x + 1, y + 1) : QPoint(x, y);
}

bool CThemedImageButton::OnPaintEvent(QPaintEvent*)
{
    if (!DrawsItself()) return false;
    QPainter dc(m_pWidget);
    const DarkButtonState state = CurrentState();
    const QRect content = DrawDarkButtonFace(dc, m_pWidget->rect(), state);
    if (m_image.isNull()) return true;
    // A checked push-like button's image sits pressed in too, hot or not.
    const bool pressed = state == DarkButtonState::Pressed || ((m_style & BS_PUSHLIKE) && (GetState() & BST_CHECKED));
    // Placement works in the painter's logical units: a 32 x 32 pixmap with a device pixel ratio
    // of 2 takes up 16 x 16.
    const QSize size = m_image.deviceIndependentSize().toSize();
    const QPoint at = ImagePosition(content, size, m_style, pressed);
    if (state == DarkButtonState::Disabled)
        dc.drawPixmap(at, QIcon(m_image).pixmap(size, QIcon::Disabled));
    else
        dc.drawPixmap(at, m_image);
    return true;
}

// ---- CThemedCbButton ---------------------------------------------------------------------------------

DarkButtonState CThemedCbButton::CurrentState() const
{
    // There is no checked or default look here, so those conditions do not affect the arrow.
    if (!IsWindowEnabled()) return DarkButtonState::Disabled;
    if (GetState() & BST_PUSHED) return DarkButtonState::Pressed;
    if (ThemedIsHot(m_pWidget)) return DarkButtonState::Hot;
    return DarkButtonState::Normal;
}

bool CThemedCbButton::OnPaintEvent(QPaintEvent*)
{
    QPainter dc(m_pWidget);
    DrawDarkDropButton(dc, m_pWidget->rect(), CurrentState());
    return true;
}
