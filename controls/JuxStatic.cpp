/*
 * Paints two kinds of label. CJuxStatic remembers in m_painted the look of its last whole paint,
 * and DrawBorder compares that with CurrentLook to skip repaints that would change nothing.
 * CGradStatic composes its gradient in an image buffer and copies that to the widget.
 */
#include "controls/JuxStatic.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

CJuxStatic::CJuxStatic() : m_font(QApplication::font()) {}

void CJuxStatic::SetLogFont(const QFont& font)
{
    m_font = font;
    // This repaints at once, where DrawBorder only schedules a paint.
    if (m_pWidget) m_pWidget->repaint();
}

CJuxStatic::Look CJuxStatic::CurrentLook() const
{
    return {GetWindowText(), m_font,     m_textColour, m_bkColour, m_format, m_rightSeparator,
            m_style,         m_exStyle, m_pWidget ? m_pWidget->size() : QSize()};
}

void CJuxStatic::DrawBorder()
{
    if (!m_pWidget) return;
    // The look does not include the bitmap, so a label that has one is scheduled for repaint each
    // time.
    if (m_painted && GetBitmap().isNull() && *m_painted == CurrentLook()) return;
    m_pWidget->update();
}

void CJuxStatic::DrawFrame(QPainter& p, QRect& rect) const
{
    if (m_rightSeparator) {
        p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), QColorFromRef(0x1E1E1E));
        // QRect's right() is the last column inside: in a label 100 wide the separator takes
        // column 99 and the content keeps 0 to 98. The caller's rectangle is changed, so
        // DrawContent must come after.
        rect.setRight(rect.right() - 1);
    } else {
        if ((m_exStyle & WS_EX_STATICEDGE) || (m_style & SS_SUNKEN)) {
            const QColor dark(RgbFromColorRef(0x1E1E1E)), light(RgbFromColorRef(0x3C3C3C));
            p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), dark);
            p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), dark);
            p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), light);
            p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), light);
        }
        rect.adjust(1, 1, -1, -1);
    }
    p.setPen(m_bkColour);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
}

void CJuxStatic::DrawContent(QPainter& p, QRect rect) const
{
    p.fillRect(rect, m_bkColour);
    // DT_LEFT is zero and cannot be tested as a bit, so the whole format is compared; with further
    // flags set there is no one-pixel margin.
    if (m_format == DT_LEFT) rect.setLeft(rect.left() + 1);
    if (m_format == DT_RIGHT) rect.setRight(rect.right() - 1);
    p.setFont(m_font);
    p.setPen(m_textColour);
    p.drawText(rect, int(AlignmentFromDrawText(m_format | DT_SINGLELINE | DT_VCENTER)), GetWindowText());
}

bool CJuxStatic::OnPaintEvent(QPaintEvent* e)
{
    QPainter p(m_pWidget);
    if (!GetBitmap().isNull()) {
        m_painted.reset();
        p.drawPixmap(0, 0, GetBitmap());
        return true;
    }
    // A partial paint may leave older pixels elsewhere, so only a paint of the whole label is
    // remembered.
    if (e && e->rect().contains(m_pWidget->rect()))
        m_painted = CurrentLook();
    else
        m_painted.reset();
    QRect r = m_pWidget->rect();
    // No frame outside the client area here: the frame takes the edge of the label.
    if (m_rightSeparator || (m_exStyle & WS_EX_STATICEDGE) || (m_style & SS_SUNKEN)) DrawFrame(p, r);
    DrawContent(p, r);
    return true;
}

bool CGradStatic::OnPaintEvent(QPaintEvent*)
{
    const int w = m_pWidget->width();
    const int h = m_pWidget->height();
    if (m_rebuild || m_buffer.height() != h) {
        m_buffer = QImage(2000, qMax(1, h), QImage::Format_RGB32);
        m_rebuild = false;
    }
    {
        QPainter m(&m_buffer);
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0.0, QColor(0x00, 0x80, 0x00));
        g.setColorAt(0.5, QColor(0xC4, 0xC4, 0x00));
        g.setColorAt(1.0, QColor(0x80, 0x00, 0x00));
        m.fillRect(QRect(0, 0, w, h), g);
        // The gradient spans the whole width and the rest is then covered: at width 200 and share
        // 0.25, columns 50 to 199 become background and only the green end shows.
        const int f = int(w * m_share);
        m.fillRect(QRect(f, 0, w - f, h), m_bkColour);
    }
    // The painter on the buffer has ended with the block above, before the buffer is read here.
    QPainter p(m_pWidget);
    p.drawImage(QPoint(0, 0), m_buffer, QRect(0, 0, qMin(w, 2000), h));
    return true;
}
