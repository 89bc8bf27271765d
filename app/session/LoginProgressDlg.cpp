/*
 * Shows the login steps in a one-column list that callers fill through AddLine. The window ends by
 * being destroyed: OnCancel notes the cancellation first, and OnDestroy then reports it through
 * m_onDestroyed. Each row's item data holds its highlight flag, which IsHighlighted reads back.
 */
#include "app/session/LoginProgressDlg.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "platform/ResourceIds.h"
#include "platformgui/ListCtrl.h"

namespace {
const QColor Highlighted(0xE6, 0xE6, 0xE6);
const QColor Plain(0x80, 0x80, 0x80);
} // namespace

CLoginProgressDlg::CLoginProgressDlg(const QString& firstText, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_strFirst(firstText)
{
    MapCommand(IdViewLog, [this] {
        // The path is resolved when the button is pressed, so it follows the working directory of
        // that moment.
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("$JuxLog.txt"));
        if (m_openLog)
            m_openLog(path);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
}

CLoginProgressDlg::~CLoginProgressDlg() = default;

CListCtrl* CLoginProgressDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdList);
}

bool CLoginProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdText, m_strFirst);
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        // The client area is inside the list's border: a wider column would bring a horizontal scroll bar.
        const int client = list->GetWidget() ? list->GetWidget()->contentsRect().width() : list->GetClientRect().width();
        // Room for the vertical scroll bar is left from the start: a client width of 400 with a
        // bar of 17 gives a column of 383, which still fits once the lines overflow.
        list->InsertColumn(0, QString(), LVCFMT_LEFT, client - list->GetScrollBarWidth());
    }
    // Centred on the screen of the window in front, else of the mouse pointer.
    QScreen* screen = nullptr;
    if (QWidget* active = QApplication::activeWindow()) screen = active->screen();
    // No screen is found here when the pointer lies outside them all, hence the primary screen as
    // the last resort.
    if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect r = GetWindowRect();
        r.moveCenter(screen->availableGeometry().center());
        MoveWindow(r);
    }
    // Qt hides a widget whose window flags change, so doing this on a visible window would require
    // showing it again.
    if (m_pWidget) m_pWidget->setWindowFlag(Qt::WindowCloseButtonHint, false);
    return true;
}

void CLoginProgressDlg::OnCancel()
{
    // Must be set before DestroyWindow, because OnDestroy passes the flag on.
    m_bCancelled = true;
    DestroyWindow();
}

void CLoginProgressDlg::AddLine(const QString& line, bool highlighted)
{
    CListCtrl* list = List();
    // Without the list control the line is dropped.
    if (!list) return;
    const int row = list->InsertItem(list->GetItemCount(), line);
    if (row < 0) return;
    list->SetItemData(row, highlighted ? 1 : 0);
    list->SetItemTextColor(row, highlighted ? Highlighted : Plain);
    list->EnsureVisible(row);
    // The lines are for reading: none of them is picked.
    list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // Paints the new line at once instead of waiting for the next paint message, so it appears
    // even if the caller goes on working.
    UpdateWindow();
}

int CLoginProgressDlg::LineCount() const
{
    CListCtrl* list = List();
    return list ? list->GetItemCount() : 0;
}

QString CLoginProgressDlg::Line(int index) const
{
    CListCtrl* list = List();
    return list ? list->GetItemText(index, 0) : QString();
}

bool CLoginProgressDlg::IsHighlighted(int index) const
{
    CListCtrl* list = List();
    return list && list->GetItemData(index) == 1;
}

void CLoginProgressDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_onDestroyed) {
        // The callback runs from a local, so it stays alive while running even if it assigns a new
        // m_onDestroyed.
        auto notify = std::move(m_onDestroyed);
        notify(m_bCancelled);
    }
}
