#include "windows/options/orderentry/OptionsOeHistoryDlg.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "platform/MessageIds.h"
#include "platform/SteadyClock.h"
#include "platform/VirtualKeys.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

// Losing activation closes the list; the view notes when, so that the click on its button that
// took the activation only closes it.
class COoeHistoryDlg::CDeactivateWatch : public QObject {
public:
    explicit CDeactivateWatch(COoeHistoryDlg& dlg) : m_dlg(dlg) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate && o == m_dlg.GetWidget()) {
            if (COptionsOeView* view = m_dlg.View()) view->m_historyClosedAt = SteadyClock::NowMSecs();
            m_dlg.m_deactivated = true;
            m_dlg.PostMessage(WM_CLOSE);
        }
        return QObject::eventFilter(o, e);
    }

private:
    COoeHistoryDlg& m_dlg;
};

COoeHistoryDlg::COoeHistoryDlg(COptionsOeFrame& frame)
    : CDialog(IddOoeHistory, nullptr), m_frame(frame), m_frameHwnd(frame.GetSafeHwnd())
{
    m_list.SubclassDlgItem(IdcOoeHistoryList, this);
    MapNotifyMsg(IdcOoeHistoryList, NM_CLICK,
                 [this](NMHDR* hdr, LRESULT*) { SelectItem(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem); });
}

COoeHistoryDlg* COoeHistoryDlg::Open(COptionsOeFrame& frame)
{
    auto* dlg = new COoeHistoryDlg(frame);
    if (!dlg->Create(IddOoeHistory, &frame)) {
        delete dlg;
        return nullptr;
    }
    dlg->ShowWindow(SW_SHOW);
    if (QWidget* w = dlg->GetWidget()) {
        w->activateWindow();
        dlg->m_list.SetFocus();
        dlg->m_watch = new CDeactivateWatch(*dlg);
        w->installEventFilter(dlg->m_watch);
    }
    return dlg;
}

COoeHistoryDlg::~COoeHistoryDlg()
{
    delete m_watch;
}

bool COoeHistoryDlg::FrameAlive() const
{
    // By its id: the frame object may be gone while its widget still is.
    return CWnd::FromHandle(m_frameHwnd) == &m_frame;
}

COptionsOeView* COoeHistoryDlg::View() const
{
    return FrameAlive() ? m_frame.View() : nullptr;
}

bool COoeHistoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    COptionsOeView* view = View();
    QWidget* list = m_list.GetWidget();
    QWidget* self = GetWidget();
    if (!view || !list || !self) return true;
    // Full-row selection, and hot tracking: the row the pointer rests on for 10 ms is selected.
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
    m_list.SetHoverTime(10);
    if (CWnd* qty = view->GetDlgItem(IdcOoeQty); qty && qty->GetWidget()) list->setFont(qty->GetWidget()->font());
    // One column as wide as the list's client area and 4 more, the list itself moved 4 pixels left
    // and made 4 wider: the text starts at the dialog's edge and the column fills the list.
    const QRect placed = list->geometry();
    m_list.InsertColumn(0, QString(), LVCFMT_LEFT, list->contentsRect().width());
    const QStringList& history = view->History();
    for (int i = 0; i < history.size(); ++i) {
        m_list.InsertItem(i, history[i]);
        if (history[i] == view->ContractSymbol()) m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    // As high as the rows need, at most the template's height; narrower by a scroll bar when they need more.
    const int rowHeight = std::max(m_list.GetRowHeight(), list->fontMetrics().height() + 6);
    const int rows = std::max(1, int(history.size()));
    int h = self->height();
    const bool scrolls = rowHeight * rows + 2 >= h;
    if (!scrolls) h = rowHeight * rows + 2;
    self->setFixedSize(self->width(), h);
    list->setGeometry(placed.x() - 4, placed.y(), placed.width() + 4, h);
    // The widened list's client width is the first one's and 4.
    int column = list->contentsRect().width();
    if (scrolls) column -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_list.SetColumnWidth(0, column);
    m_list.EnsureVisible(0);
    // Under the history button; above it when it would reach below the screen; never past its right edge.
    CWnd* button = view->GetDlgItem(IdcOoeHistory);
    if (button && button->GetWidget()) {
        const QWidget* b = button->GetWidget();
        const QPoint below = b->mapToGlobal(QPoint(0, b->height()));
        const QRect screen =
            QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->virtualGeometry() : QRect();
        QPoint at = below;
        if (!screen.isNull() && at.x() + self->width() > screen.right()) at.setX(screen.right() - self->width());
        if (!screen.isNull() && at.y() + self->height() > screen.height())
            at.setY(b->mapToGlobal(QPoint(0, 0)).y() - self->height());
        self->move(at);
    }
    return true;
}

void COoeHistoryDlg::SelectItem(int row)
{
    if (row < 0) return;
    COptionsOeView* view = View();
    const QString symbol = m_list.GetItemText(row, 0);
    if (view) view->ForgetLetterField();
    if (view && !symbol.isEmpty() && symbol != view->ContractSymbol()) view->SetContract(symbol, true);
    m_chosen = true;
    PostMessage(WM_CLOSE);
}

bool COoeHistoryDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        SelectItem(m_list.GetNextItem(-1, LVNI_SELECTED));
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void COoeHistoryDlg::OnCancel()
{
    if (!m_deactivated) m_chosen = true;
    DestroyWindow();
}

void COoeHistoryDlg::PostNcDestroy()
{
    if (m_chosen && FrameAlive()) m_frame.SetFocus();
    delete this;
}
