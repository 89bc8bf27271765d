/*
 * Shows a progress window with a text and a bar, and the percentage in its title. The caller
 * drives it: it creates the window or calls BeginModal, sets the range, then moves the position as
 * the work goes on and calls PumpMessages in between so that input is handled. A cancel sets
 * m_cancelled, hides the window and stops further pumping until Reset. BeginModal disables the
 * main window, and DestroyWindow enables it again.
 */
#include "controls/ProgressWnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>
#include <cstdarg>
#include <functional>

#include "controls/ColourProgressIds.h"
#include "platform/ColorRef.h"
#include "platform/Resources.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/QtColour.h"

namespace {

constexpr int ProgressMargin = 10;
constexpr int ProgressEdge = 2; // the platform's edge height
constexpr COLORREF ProgressBack = 0x2D2D2D;

QString ProgressText(UINT id, const char* builtIn)
{
    // The built-in text stands in when no resource library is loaded, so the window can be made
    // without one.
    const QString text = IsResourceLibraryLoaded() ? LoadResString(id) : QString();
    return text.isEmpty() ? QString::fromLatin1(builtIn) : text;
}

// Escape typed while the window pumps: taken away and reported.
// Escape typed anywhere in the program cancels the window at once, before the messages
// waiting behind it are handled; the key itself is then delivered as usual.
class CProgressEscapeFilter : public QObject {
public:
    explicit CProgressEscapeFilter(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // An application-wide filter can see one key press several times as it passes from a
        // widget to its parents; m_done makes it count once.
        if (!m_done && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            m_done = true;
            m_cancel();
        }
        return false;
    }

private:
    std::function<void()> m_cancel;
    bool m_done = false;
};

} // namespace

CProgressWnd::CProgressWnd()
    : m_title(ProgressText(ColourProgressIds::IDS_PROGRESS_TITLE, "Progress")),
      m_cancelLabel(ProgressText(ColourProgressIds::IDS_PROGRESS_CANCEL_LABEL, " Cancel "))
{
}

CProgressWnd::CProgressWnd(CWnd* parent, const QString& title, bool smooth) : CProgressWnd()
{
    // A null title keeps the default, while an empty one that is not null replaces it.
    if (!title.isNull()) m_title = title;
    CreateProgressWindow(parent, m_title, smooth);
}

CProgressWnd::~CProgressWnd()
{
    // Goes through this class's DestroyWindow, so a modal window that is simply deleted still
    // gives the main window back.
    if (m_pWidget) DestroyWindow();
}

bool CProgressWnd::CreateProgressWindow(CWnd* parent, const QString& title, bool smooth)
{
    if (m_pWidget) return false;
    if (!title.isNull()) m_title = title;
    CWnd* owner = parent ? parent : GetMainWnd();
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, m_title, WS_POPUP | WS_CAPTION, QRect(0, 0, 390, 130), owner, 0))
        return false;
    QPalette pal = m_pWidget->palette();
    pal.setColor(QPalette::Window, QColorFromRef(ProgressBack));
    m_pWidget->setPalette(pal);
    m_pWidget->setAutoFillBackground(true);
    m_pWidget->setCursor(Qt::BusyCursor);
    // Both children start with empty rectangles; SetTextLines places them below.
    const bool made = m_text.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                                      QRect(), this, IdText) &&
                      m_bar.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE | (smooth ? PBS_SMOOTH : 0), QRect(), this, IdBar);
    if (!made) {
        DestroyWindow();
        return false;
    }
    // SetStep also works without a window, and a step stored that way reaches the bar here.
    m_bar.SetRange32(m_lower, m_upper);
    m_bar.SetStep(m_step);
    // Sizes the window, so it comes before the centring.
    SetTextLines(m_textLines, 390);
    CenterWindow();
    Show();
    return true;
}

bool CProgressWnd::BeginModal(const QString& title, bool smooth)
{
    if (!m_pWidget && !CreateProgressWindow(GetMainWnd(), title.isNull() ? m_title : title, smooth)) return false;
    if (CWnd* main = GetMainWnd(); main && main != this) main->EnableWindow(false);
    EnableWindow(true);
    // Tells DestroyWindow to enable the main window again, and OnCancel to close this one.
    m_modal = true;
    return true;
}

void CProgressWnd::SetTextLines(int lines, int width)
{
    if (!m_pWidget) return;
    const QFontMetrics fm(m_pWidget->font());
    // The text's height is measured on a sample of one M per line; a count below 1 measures as one
    // line.
    QString sample = QStringLiteral("M");
    for (int i = 1; i < lines; ++i)
        sample += QStringLiteral("\nM");
    const int textHeight = fm.boundingRect(QRect(0, 0, width, 120), Qt::TextDontClip, sample).height();
    const QRect text(ProgressMargin, ProgressMargin, width, textHeight);
    // The row is as tall as a button captioned with the cancel label.
    const int rowHeight = fm.boundingRect(m_cancelLabel + QStringLiteral("  ")).height() + 3 * ProgressEdge;
    const int rowTop = text.bottom() + 1 + ProgressMargin;
    const QRect bar(text.left(), rowTop + ProgressEdge, width - ProgressMargin, rowHeight - 2 * ProgressEdge);
    m_pWidget->resize(ProgressMargin + width + ProgressMargin, rowTop + rowHeight + ProgressMargin);
    m_bar.MoveWindow(bar);
    m_text.MoveWindow(text);
}

void CProgressWnd::SetRange(int lower, int upper, int step)
{
    if (!m_pWidget) return;
    m_bar.SetRange32(lower, upper);
    m_bar.SetStep(step);
    m_lower = lower;
    m_upper = upper;
    m_step = step;
}

int CProgressWnd::SetStep(int step)
{
    const int old = m_pWidget ? m_bar.SetStep(step) : m_step;
    m_step = step;
    return old;
}

int CProgressWnd::SetPos(int position)
{
    if (!m_pWidget) return m_position;
    Show();
    // Within the range, as the bar keeps it; the percentage counts from the lower bound.
    m_position = m_upper > m_lower ? qBound(m_lower, position, m_upper) : m_lower;
    ShowPercent();
    return m_bar.SetPos(m_position);
}

void CProgressWnd::ShowPercent()
{
    // The 64-bit product keeps large ranges from overflowing, as 30,000,000 * 100 would in an int.
    // Position 50 in 0 to 200 gives 25; fractions are cut off, and an empty range gives 0.
    const int percent = m_upper > m_lower ? int(qint64(m_position - m_lower) * 100 / (qint64(m_upper) - m_lower)) : 0;
    // The title is set only when the whole percentage changes, not on each small step.
    if (percent == m_percent) return;
    m_percent = percent;
    SetWindowText(QStringLiteral("%1 [%2%]").arg(m_title).arg(percent));
}

int CProgressWnd::AdvanceBy(int delta)
{
    if (!m_pWidget) return m_position;
    Show();
    // The sum goes through SetPos, which keeps it within the range and updates the title.
    return SetPos(m_position + delta);
}

int CProgressWnd::StepIt()
{
    if (!m_pWidget) return m_position;
    Show();
    // Steps from the position kept here, not by the bar's own stepping, so it stops at the upper
    // bound: 95 with a step of 10 in 0 to 100 ends at 100.
    return SetPos(m_position + m_step);
}

void CProgressWnd::SetText(const char* format, ...)
{
    if (!m_pWidget) return;
    va_list args;
    va_start(args, format);
    // A string literal picks this overload, so a percent sign meant as text is written twice; the
    // QString overload takes its text as it is.
    const QString text = QString::vasprintf(format, args);
    va_end(args);
    SetText(text);
}

void CProgressWnd::SetText(const QString& text)
{
    // Longer texts are cut to 511 characters.
    if (m_pWidget) m_text.SetWindowText(text.left(511));
}

void CProgressWnd::Reset()
{
    // Lets PumpMessages pump again after a cancel; the range and the step stay as they are.
    m_cancelled = false;
    m_position = 0;
    if (!m_pWidget) return;
    m_text.SetWindowText(QString());
    m_bar.SetPos(0);
    m_pWidget->repaint();
}

void CProgressWnd::Show()
{
    if (!m_pWidget || IsWindowVisible()) return;
    // Shown without being activated. SetPos and the stepping calls come through here, so a hidden
    // window reappears with the next progress.
    ShowWindow(SW_SHOWNA);
    EnableWindow(true);
    m_pWidget->update();
}

void CProgressWnd::Hide()
{
    if (!m_pWidget || !IsWindowVisible()) return;
    ShowWindow(SW_HIDE);
    EnableWindow(false);
}

void CProgressWnd::PumpMessages(bool cancelOnEscape)
{
    if (!m_pWidget) return;
    if (m_modal && !m_pWidget->isActiveWindow()) m_pWidget->activateWindow();
    // Checked after the activation above, so a cancelled window that still exists handles no more
    // messages here.
    if (m_cancelled) return;
    if (!cancelOnEscape) {
        ::PumpMessages();
        return;
    }
    // The filter lives on the stack for this one pump. The check keeps OnCancel from running twice
    // when a cancel command was handled in the same pump.
    CProgressEscapeFilter filter([this] {
        if (!m_cancelled) OnCancel();
    });
    qApp->installEventFilter(&filter);
    ::PumpMessages();
    qApp->removeEventFilter(&filter);
}

void CProgressWnd::OnCancel()
{
    // Set before anything else, so code reached by the hiding or the close message already sees
    // the cancel.
    m_cancelled = true;
    Hide();
    // Sent, not posted, so the close is handled before the main window is raised.
    if (m_modal) SendMessage(WM_CLOSE);
    if (CWnd* main = GetMainWnd(); main && main->GetWidget()) {
        main->GetWidget()->raise();
        main->GetWidget()->activateWindow();
    }
}

bool CProgressWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IdCancel) {
        OnCancel();
        return true;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool CProgressWnd::DestroyWindow()
{
    if (m_modal) {
        // Cleared first, so a later call, such as the destructor's, does not enable the main
        // window a second time. The main window is enabled before this one goes, so that it can
        // take the activation.
        m_modal = false;
        if (CWnd* main = GetMainWnd(); main && main != this) main->EnableWindow(true);
    }
    return CWnd::DestroyWindow();
}
