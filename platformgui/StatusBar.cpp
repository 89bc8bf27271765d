/*
 * Keeps a record of each pane (id, style, width, text) and one QLabel in a QStatusBar that shows
 * it. SetIndicators builds the list; SetPaneInfo, SetPaneStyle, SetPaneText and SetPaneMail change
 * a record and then call ShowPane, which derives the label's look from it. In the idle pass
 * OnUpdateCmdUI offers the panes to the command handlers through CStatusCmdUI, whose answers come
 * back through the same setters.
 */
#include "platformgui/StatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "platform/Resources.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/MailPicture.h"
#include "platformgui/WndHost.h"

namespace {
// A pane's state from its update handler.
class CStatusCmdUI : public CCmdUI {
public:
    // Must be set before DoUpdate, since the answers below use it unchecked.
    CStatusBar* bar = nullptr;
    void Enable(bool on) override
    {
        const UINT style = bar->GetPaneStyle(int(m_nIndex));
        // Only this one bit changes, and SetPaneStyle returns early on an equal style, so a
        // repeated answer in the idle pass redraws nothing.
        bar->SetPaneStyle(int(m_nIndex), on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
        m_bEnableChanged = true;
    }
    void SetCheck(int check) override
    {
        const UINT style = bar->GetPaneStyle(int(m_nIndex));
        // ShowPane draws a checked pane raised and an unchecked one sunken.
        bar->SetPaneStyle(int(m_nIndex), check ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetText(const QString& text) override { bar->SetPaneText(int(m_nIndex), text); }
};
} // namespace

QWidget* CStatusBar::CreateWidget(QWidget* parent)
{
    auto* bar = new CWndHost<QStatusBar>(this, parent);
    bar->setSizeGripEnabled(false);
    return bar;
}

QStatusBar* CStatusBar::GetStatusBar() const
{
    return qobject_cast<QStatusBar*>(m_pWidget);
}

bool CStatusBar::Create(CWnd* pParentWnd, quint32 dwStyle, int nID)
{
    return CreateBar(pParentWnd, dwStyle, nID, [this](QMainWindow& window) { window.setStatusBar(GetStatusBar()); });
}

bool CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    QStatusBar* bar = GetStatusBar();
    if (!bar || nIDCount < 0) return false;
    // Clearing the list drops only the pointers, so the old labels are deleted first, which also
    // takes them out of the status bar.
    for (Pane& p : m_panes)
        delete p.label;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane p;
        p.id = lpIDArray ? lpIDArray[i] : 0;
        p.label = new QLabel(bar);
        p.label->setFrameShape(QFrame::Panel);
        p.label->setFrameShadow(QFrame::Sunken);
        p.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (p.id != 0) {
            p.text = LoadResString(p.id);
            // Measured in the label's own font; a pane with id 0 keeps width 0 until SetPaneInfo
            // gives it one.
            p.width = p.label->fontMetrics().horizontalAdvance(p.text);
        }
        // Only a leading id 0 becomes the stretching message pane; a later 0 is a permanent pane
        // like the others.
        if (i == 0 && p.id == 0) {
            p.style = SBPS_NOBORDERS | SBPS_STRETCH;
            bar->addWidget(p.label, 1);
        } else {
            bar->addPermanentWidget(p.label);
        }
        // ShowPane works on m_panes, so the pane must be in the list before it is shown.
        m_panes.append(p);
        ShowPane(i);
    }
    return true;
}

void CStatusBar::ShowPane(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_panes.size()) return;
    Pane& p = m_panes[nIndex];
    if (!p.label) return;
    // A mail pane shows a picture in place of its text, at least 16 pixels wide: a width of 10 is
    // raised to 16.
    if (p.mail >= 0 && !m_bOwnerPaint) {
        // The picture with the indicator's colours; its letter lives in the pane's text.
        const QSize size(qMax(16, p.width), 16);
        p.label->setMinimumHeight(size.height() + 2 * p.label->frameWidth()); // the picture at its size
        p.label->setAlignment(Qt::AlignCenter);
        p.label->setPixmap(MailPicture::Render(size, p.mail != 0, p.label->font(), QColor()));
    } else {
        // A disabled pane goes blank but its text stays in the record, so enabling it brings the
        // text back. setText also removes a picture the label held before.
        p.label->setText((p.style & SBPS_DISABLED) || m_bOwnerPaint ? QString() : p.text);
    }
    p.label->setAttribute(Qt::WA_TransparentForMouseEvents, m_bOwnerPaint);
    p.label->setFrameShape((p.style & SBPS_NOBORDERS) || m_bOwnerPaint ? QFrame::NoFrame : QFrame::Panel);
    p.label->setFrameShadow((p.style & SBPS_POPOUT) ? QFrame::Raised : QFrame::Sunken);
    if (!(p.style & SBPS_STRETCH)) {
        // Read after the shape is set, because the frame width depends on it. A text 30 pixels
        // wide with a frame of 1 gets 30 + 2 + 4 = 36.
        const int frame = 2 * p.label->frameWidth() + 4;
        p.label->setFixedWidth(qMax(0, p.width) + frame);
    } else {
        // Lifts the limits that setFixedWidth left behind if the pane did not stretch before.
        p.label->setMinimumWidth(0);
        p.label->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == nIDFind) return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_panes.size() ? m_panes[nIndex].id : 0;
}

QRect CStatusBar::GetItemRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_panes.size() || !m_panes[nIndex].label) return {};
    // Relative to the status bar, as the repaints of an owner-painted bar need it.
    return m_panes[nIndex].label->geometry();
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= m_panes.size()) return;
    Pane& p = m_panes[nIndex];
    p.id = nID;
    p.style = nStyle;
    p.width = cxWidth;
    ShowPane(nIndex);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    nID = nStyle = 0;
    cxWidth = 0;
    if (nIndex < 0 || nIndex >= m_panes.size()) return;
    nID = m_panes[nIndex].id;
    nStyle = m_panes[nIndex].style;
    cxWidth = m_panes[nIndex].width;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_panes.size() ? m_panes[nIndex].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_panes.size() || m_panes[nIndex].style == nStyle) return;
    m_panes[nIndex].style = nStyle;
    ShowPane(nIndex);
}

bool CStatusBar::SetPaneText(int nIndex, const QString& text, bool bUpdate)
{
    if (nIndex < 0 || nIndex >= m_panes.size()) return false;
    // An unchanged text counts as success and costs no redraw.
    if (m_panes[nIndex].text == text) return true;
    m_panes[nIndex].text = text;
    ShowPane(nIndex);
    if (bUpdate && m_panes[nIndex].label) m_panes[nIndex].label->update();
    // With owner painting the label holds no text, so the bar itself must repaint the pane's
    // place.
    if (bUpdate && m_bOwnerPaint && m_pWidget) m_pWidget->update(GetItemRect(nIndex));
    return true;
}

QString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_panes.size() ? m_panes[nIndex].text : QString();
}

void CStatusBar::SetPaneIcon(int nIndex, const QPixmap& icon)
{
    if (nIndex < 0 || nIndex >= m_panes.size() || !m_panes[nIndex].label) return;
    if (icon.isNull()) {
        // A null icon returns the pane to the look its record gives.
        ShowPane(nIndex);
        return;
    }
    // The icon is not part of the record, so the next ShowPane of this pane puts the text or the
    // mail picture back.
    m_panes[nIndex].label->setPixmap(icon);
}

void CStatusBar::SetPaneMail(int nIndex, bool mailWaiting)
{
    if (nIndex < 0 || nIndex >= m_panes.size()) return;
    Pane& p = m_panes[nIndex];
    // From here on the pane stays a mail indicator; only SetIndicators, which makes new panes,
    // starts again at -1.
    p.mail = mailWaiting ? 1 : 0;
    p.text = MailPicture::Of(mailWaiting).text;
    ShowPane(nIndex);
    if (p.label) p.label->update();
    if (m_bOwnerPaint && m_pWidget) m_pWidget->update(GetItemRect(nIndex));
}

int CStatusBar::GetPaneMail(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_panes.size() ? m_panes[nIndex].mail : -1;
}

QLabel* CStatusBar::GetPaneLabel(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_panes.size() ? m_panes[nIndex].label : nullptr;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool)
{
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(m_panes.size());
    for (int i = 0; i < m_panes.size(); ++i) {
        // One state object serves the whole pass, so id and index are set anew before each
        // DoUpdate.
        state.m_nID = m_panes[i].id;
        state.m_nIndex = UINT(i);
        // Panes keep their state when no handler answers (the frame's own panes stay).
        state.DoUpdate(pTarget, false);
    }
}
