/*
 * Runs a QProgressBar as a control with a range, a position and a step. Position changes are
 * clamped to the range, and until the widget exists the calls on the bar do nothing or report 0,
 * while the step is kept in the object.
 */
#include "platformgui/ProgressCtrl.h"

#include <QProgressBar>

#include "platformgui/WndHost.h"

QWidget* CProgressCtrl::CreateWidget(QWidget* parent)
{
    auto* bar = new CWndHost<QProgressBar>(this, parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

void CProgressCtrl::ApplyStyle()
{
    CWnd::ApplyStyle();
    if (QProgressBar* bar = GetProgressBar()) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setOrientation((m_style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    }
}

QProgressBar* CProgressCtrl::GetProgressBar() const
{
    return qobject_cast<QProgressBar*>(m_pWidget);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (QProgressBar* bar = GetProgressBar()) {
        // Qt resets a bar whose value falls outside the new range, so the position is read first
        // and put back clamped: 80 becomes 50 in 0..50.
        const int pos = bar->value();
        bar->setRange(nLower, qMax(nLower, nUpper));
        bar->setValue(qBound(bar->minimum(), pos, bar->maximum()));
    }
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    QProgressBar* bar = GetProgressBar();
    nLower = bar ? bar->minimum() : 0;
    nUpper = bar ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
    QProgressBar* bar = GetProgressBar();
    if (!bar) return 0;
    // A reset QProgressBar holds a value below its minimum, which is reported as the minimum.
    const int old = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
    bar->setValue(qBound(bar->minimum(), nPos, bar->maximum()));
    return old;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* bar = GetProgressBar();
    if (!bar) return 0;
    return bar->value() < bar->minimum() ? bar->minimum() : bar->value();
}

int CProgressCtrl::OffsetPos(int nPos)
{
    return SetPos(GetPos() + nPos);
}

int CProgressCtrl::SetStep(int nStep)
{
    const int old = m_step;
    m_step = nStep;
    return old;
}

int CProgressCtrl::StepIt()
{
    QProgressBar* bar = GetProgressBar();
    if (!bar) return 0;
    const int old = GetPos();
    int next = old + m_step;
    // Wraps round: in 0..100, 95 plus 10 gives 5, and 5 minus 10 gives 95. The final clamp catches
    // steps larger than the range.
    if (next > bar->maximum()) next = bar->minimum() + (next - bar->maximum());
    if (next < bar->minimum()) next = bar->maximum() - (bar->minimum() - next);
    bar->setValue(qBound(bar->minimum(), next, bar->maximum()));
    return old;
}
