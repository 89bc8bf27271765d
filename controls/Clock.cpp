/*
 * Turns a count of seconds into local time and shows it as three moving hands or as a line of
 * text. A timer tick reads the time and stores the result; painting uses only what the last tick
 * stored. The analog clock starts by itself once its widget exists and repaints only the area of
 * hands that moved, while the digital one waits for Start and repaints whole on each tick. Marks,
 * hands and repaint areas are all placed by PointAt, so they share one centre and one pair of
 * radii.
 */
#include "controls/Clock.h"
#include "platform/WallClock.h"
#include "platformgui/QtColour.h"

#include <QDateTime>
#include <QPainter>
#include <QTimeZone>
#include <cmath>

namespace {

constexpr double ClockPi = 3.14159;

qint64 ClockNow(const ClockTimeSource& source, bool useOffset, qint64 offset)
{
    // An empty source means the computer's clock; the offset counts only while its switch is on.
    const qint64 now = source ? source() : WallClock::NowSecs();
    return useOffset ? now + offset : now;
}

// A frame light on the top and left, dark on the bottom and right.
void ClockFrame3d(QPainter& p, const QRect& r)
{
    p.setPen(QColorFromRef(0x3C3C3C));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColorFromRef(0x1E1E1E));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

CClockTime BreakClockTime(qint64 seconds)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::systemTimeZone());
    // The empty braces give -1 in all three parts, which the analog face takes as a sign to leave
    // the hands out.
    if (!t.isValid()) return {};
    return {t.time().hour(), t.time().minute(), t.time().second()};
}

// ---- analog ---------------------------------------------------------------------------------

void CClockCtrl::OnWidgetCreated(const QString& text)
{
    CStatic::OnWidgetCreated(text);
    if (m_running) Run(true);
}

QPoint CClockCtrl::PointAt(int position, double fraction) const
{
    // Position 15 gives angle 0, three o'clock; position 0 gives minus a quarter turn, which
    // points up because y grows downwards.
    const double angle = (position - 15) * ClockPi / 30;
    return QPoint(m_cx + int(std::trunc(std::cos(angle) * m_rx * fraction + 0.5)),
                  m_cy + int(std::trunc(std::sin(angle) * m_ry * fraction + 0.5)));
}

QPolygon CClockCtrl::HandPolygon(int p, double length) const
{
    // Four corners: a short tail opposite the tip, two narrow sides and the tip. Positions below 0
    // or above 59 are fine, as the angle simply wraps round.
    return QPolygon({PointAt(p + 30, 0.1), PointAt(p + 15, 0.05), PointAt(p, length), PointAt(p - 15, 0.05)});
}

void CClockCtrl::ComputeGeometry()
{
    if (!m_pWidget) return;
    const QSize size = m_pWidget->size();
    m_cx = m_rx = size.width() / 2;
    m_cy = m_ry = size.height() / 2;
    // A face of 400 by 300 has a smaller radius of 150 and so marks of 7; small faces keep at
    // least 2.
    m_markSize = qMax(2, qMin(m_rx, m_ry) / 20);
    m_pWidget->update();
}

void CClockCtrl::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    ComputeGeometry();
}

void CClockCtrl::Run(bool on)
{
    if (!on) {
        if (m_timerId) KillTimer(m_timerId);
        m_timerId = 0;
        return;
    }
    if (m_pWidget) m_pWidget->update();
    if (m_timerId) return;
    // Ticking before the timer starts puts the hands right at once. If SetTimer fails the id stays
    // 0, so IsRunning is false and Run may be tried again.
    Tick();
    m_timerId = SetTimer(TimerId, 200) ? TimerId : 0;
}

// The lengths 0.5, 0.7 and 0.8 must match those in OnPaintEvent, or parts of an old hand would
// stay on the face.
QRect CClockCtrl::HandsRect(int hour, int minute, int second) const
{
    QRect r = HandPolygon(HourPosition(hour, minute), 0.5).boundingRect();
    r |= HandPolygon(minute, 0.7).boundingRect();
    r |= QRect(QPoint(m_cx, m_cy), PointAt(second, 0.8)).normalized();
    return r.adjusted(-2, -2, 2, 2);
}

void CClockCtrl::Tick()
{
    const CClockTime t = BreakClockTime(ClockNow(m_source, m_useOffset, m_offset));
    const int hour = t.hour < 0 ? -1 : t.hour % 12;
    // Several ticks fall within one second, and the others end here without a repaint.
    if (hour == m_hour && t.minute == m_minute && t.second == m_second) return;
    if (m_pWidget && m_rx >= 0) {
        // Only where the hands were and will be.
        m_pWidget->update(HandsRect(m_hour, m_minute, m_second) | HandsRect(hour, t.minute, t.second));
    }
    m_hour = hour;
    m_minute = t.minute;
    m_second = t.second;
}

void CClockCtrl::OnTimer(UINT_PTR nIDEvent)
{
    CStatic::OnTimer(nIDEvent);
    if (nIDEvent == m_timerId && m_timerId) Tick();
}

void CClockCtrl::OnDestroy()
{
    m_running = false;
    Run(false);
    CStatic::OnDestroy();
}

bool CClockCtrl::OnPaintEvent(QPaintEvent*)
{
    if (m_rx == -1) ComputeGeometry();
    QPainter p(m_pWidget);
    p.fillRect(m_pWidget->rect(), QColorFromRef(m_backColour));
    if (m_marks) {
        const int reach = m_markSize / 2 + 1;
        for (int pos = 0; pos < 60; ++pos) {
            const QPoint pt = PointAt(pos, 0.9);
            if (pos % 5 == 0) {
                const QRect r(pt - QPoint(reach, reach), pt + QPoint(reach, reach));
                p.setPen(Qt::black);
                p.setBrush(QColorFromRef(m_faceColour));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                if (m_raisedMarks) ClockFrame3d(p, r.adjusted(0, 0, -1, -1));
            } else if (m_minuteMarks) {
                ClockFrame3d(p, QRect(pt - QPoint(1, 1), QSize(3, 3)));
            }
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColorFromRef(m_handColour));
    if (m_hourHand && m_hour >= 0) p.drawPolygon(HandPolygon(HourPosition(m_hour, qMax(0, m_minute)), 0.5));
    if (m_minuteHand && m_minute >= 0) p.drawPolygon(HandPolygon(m_minute, 0.7));
    if (m_secondHand && m_second >= 0) {
        // Inverted pixels, as the hand is drawn over whatever lies under it.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // The pen must be black: its inverse is all ones, and XOR with ones flips each pixel.
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPoint(m_cx, m_cy), PointAt(m_second, 0.8));
    }
    return true;
}

// ---- digital --------------------------------------------------------------------------------

QString CJuxDigitalClock::FormatTime(int h, int m, int s, bool showSeconds, bool hour24)
{
    if (hour24)
        return showSeconds ? QString::asprintf("%02d:%02d:%02d", h, m, s) : QString::asprintf("%02d:%02d", h, m);
    // Hours after noon lose 12 and are padded with a space: 13, 5, 9 gives " 1:05:09 pm".
    if (h > 12)
        return showSeconds ? QString::asprintf("%2d:%02d:%02d pm", h - 12, m, s) : QString::asprintf("%2d:%02d pm", h - 12, m);
    if (h == 12) return showSeconds ? QString::asprintf("%2d:%02d:%02d pm", 12, m, s) : QString::asprintf("%2d:%02d pm", 12, m);
    return showSeconds ? QString::asprintf("%d:%02d:%02d am", h, m, s) : QString::asprintf("%d:%02d am", h, m);
}

bool CJuxDigitalClock::Start()
{
    Tick();
    return SetTimer(TimerId, 1000) != 0;
}

void CJuxDigitalClock::Tick()
{
    m_time = ClockNow(m_source, m_useOffset, m_offset);
    const CClockTime t = BreakClockTime(m_time);
    m_text = FormatTime(t.hour, t.minute, t.second, m_showSeconds, m_24Hour);
    // The display switches only store their value, so a change of format shows at the next tick.
    if (m_pWidget) m_pWidget->repaint();
}

void CJuxDigitalClock::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerId) Tick();
    CStatic::OnTimer(nIDEvent);
}

void CJuxDigitalClock::SetFont(const QFont& font)
{
    // Kept here as well, so that a font set before the widget exists is still used in painting.
    m_font = font;
    m_hasFont = true;
    if (m_pWidget) {
        m_pWidget->setFont(font);
        m_pWidget->repaint();
    }
}

bool CJuxDigitalClock::OnPaintEvent(QPaintEvent*)
{
    // Qt paints through a back buffer: no flicker.
    QPainter p(m_pWidget);
    p.fillRect(m_pWidget->rect(), QColorFromRef(m_backColour));
    p.setFont(m_hasFont ? m_font : m_pWidget->font());
    p.setPen(QColorFromRef(m_textColour));
    p.drawText(m_pWidget->rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    return true;
}
