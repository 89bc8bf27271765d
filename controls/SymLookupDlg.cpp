/*
 * Runs a symbol search from request to drag. OnFind reads the controls, empties the list, sends
 * the request to the quote servers and puts the dialog into a waiting state; the answer arrives
 * later through TakeReply, which refills m_results and has ShowResults add the rows and end the
 * wait. m_nSearchType and m_strSearch mirror the two input controls and are moved by ReadControls
 * and WriteControls. An event filter on the list's viewport turns a left press and a long enough
 * move into BeginDrag.
 */
#include "controls/SymLookupDlg.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QAbstractScrollArea>
#include <algorithm>

#include "controls/SymbolDragList.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/ListCtrl.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketinfo/SymbolMsgs.h"

using namespace TradeDialogsIds;

namespace {
// Starts the dialog's drag once the left button has moved a drag distance over the list.
class CLookupDragStarter : public QObject {
public:
    // Keeps the window handle instead of the dialog pointer, so each drag looks the dialog up anew
    // and does nothing when the handle no longer leads to one.
    CLookupDragStarter(CSymLookupDlg* dlg, QObject* parent) : QObject(parent), m_hwnd(dlg->GetSafeHwnd()) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) m_pressAt = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A negative x means that no left press is pending. With a drag distance of 10, a
            // press at (10, 10) and a move to (16, 14) give 6 + 4 = 10 and start the drag.
            if ((mouse->buttons() & Qt::LeftButton) && m_pressAt.x() >= 0 &&
                (mouse->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the drag starts, because the drag runs its own event loop and
                // further moves must not start a second one.
                m_pressAt = QPoint(-1, -1);
                if (auto* dlg = dynamic_cast<CSymLookupDlg*>(CWnd::FromHandle(m_hwnd))) dlg->BeginDrag();
                // The move that started the drag is kept from the list; presses, releases and
                // shorter moves still reach it.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressAt = QPoint(-1, -1);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND m_hwnd;
    QPoint m_pressAt{-1, -1};
};
} // namespace

CSymLookupDlg::CSymLookupDlg(CWnd* pView) : CDialog(TemplateId, pView), m_pView(pView)
{
    // The dialog deletes itself, so it has to be allocated with new and not deleted by its owner
    // as well.
    SetAutoDelete(true);
    m_by.SubclassDlgItem(IdcLookupBy, this);
    m_text.SubclassDlgItem(IdcLookupText, this);
    MapCommand(IdcLookupFind, [this] { OnFind(); });
    MapCommand(IdcLookupClear, [this] { OnClear(); });
}

bool CSymLookupDlg::Create()
{
    return CDialog::Create(TemplateId, m_pView);
}

bool CSymLookupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CListCtrl>(IdcLookupList)) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        const int width = list->GetClientRect().width();
        // The scroll bar's width comes off the symbol column so that a vertical bar does not force
        // a horizontal one. For a width of 402 and a bar of 17 the columns are 100 - 17 = 83 and
        // 300 + 2 = 302, together 385; the remainder of the division goes to the company column.
        const int symbolWidth = width / 4 - list->GetScrollBarWidth();
        list->InsertColumn(0, LoadResString(IdsLookupBySymbol), LVCFMT_LEFT, symbolWidth);
        list->InsertColumn(1, LoadResString(IdsLookupColCompany), LVCFMT_LEFT, width / 4 * 3 + width % 4);
        // Mouse events of a scroll area go to its viewport, so the filter sits there; the area is
        // its parent and deletes it.
        if (QAbstractScrollArea* area = list->GetScrollArea())
            area->viewport()->installEventFilter(new CLookupDragStarter(this, area));
    }
    m_strSearch.clear();
    m_results.clear();
    m_nSearchType = BySymbol;
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcLookupBy)) {
        combo->ResetContent();
        combo->AddString(LoadResString(IdsLookupBySymbol));
        combo->AddString(LoadResString(IdsLookupByCompany));
    }
    WriteControls();
    return true;
}

void CSymLookupDlg::ReadControls()
{
    // A combo with no selection returns -1, which is taken as BySymbol.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcLookupBy)) m_nSearchType = std::max(combo->GetCurSel(), 0);
    m_strSearch = GetDlgItemText(IdcLookupText);
}

void CSymLookupDlg::WriteControls()
{
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcLookupBy)) combo->SetCurSel(m_nSearchType);
    SetDlgItemText(IdcLookupText, m_strSearch);
}

// The wait cursor, the disabled buttons and m_bWaiting change together here, so that Find cannot
// be pressed again while a request is out.
void CSymLookupDlg::SetWaiting(bool waiting)
{
    m_bWaiting = waiting;
    if (QWidget* w = GetWidget()) {
        if (waiting)
            w->setCursor(Qt::WaitCursor);
        else
            w->unsetCursor();
    }
    for (UINT id : {UINT(IdcLookupFind), UINT(IdcLookupClear)})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(!waiting);
}

void CSymLookupDlg::OnFind()
{
    ReadControls();
    SetWaiting(true);
    if (auto* list = GetDlgItemAs<CListCtrl>(IdcLookupList)) list->DeleteAllItems();
    CSymLookupRqstMsg request;
    request.m_Object = ServerObjects::Quotes();
    request.m_Text = m_strSearch;
    request.m_Type = m_nSearchType == ByCompany ? 'C' : 'S';
    Global().SendToQuoteServers(request, request.m_Object, 0, true);
}

void CSymLookupDlg::OnClear()
{
    // Read first so that the search type chosen in the combo survives: WriteControls puts both
    // values back, and only the text has been emptied.
    ReadControls();
    m_strSearch.clear();
    WriteControls();
    if (auto* list = GetDlgItemAs<CListCtrl>(IdcLookupList)) list->DeleteAllItems();
    if (CWnd* edit = GetDlgItem(IdcLookupText)) GotoDlgCtrl(edit);
}

void CSymLookupDlg::OnCancel()
{
    // The view owns the dialog and destroys it.
    if (m_pView) m_pView->PostMessage(WM_COMMAND, CmdClosed);
}

// The hash keeps one entry per symbol; if a reply names a symbol twice, the later company name
// wins.
void CSymLookupDlg::TakeReply(const QList<QPair<QString, QString>>& items)
{
    m_results.clear();
    for (const auto& item : items)
        m_results.insert(item.first, item.second);
    ShowResults();
}

void CSymLookupDlg::ShowResults()
{
    if (auto* list = GetDlgItemAs<CListCtrl>(IdcLookupList)) {
        // The hash has no useful order, so each row searches for its place from the bottom up.
        // Rows already in the list stay; it is OnFind that empties it before a new search.
        for (auto it = m_results.constBegin(); it != m_results.constEnd(); ++it) {
            // Sorted ascending by symbol: after every row that does not sort after it.
            int at = list->GetItemCount();
            while (at > 0 && list->GetItemText(at - 1, 0).compare(it.key(), Qt::CaseInsensitive) > 0)
                --at;
            const int row = list->InsertItem(at, it.key());
            list->SetItemText(row, 1, it.value());
        }
    }
    // Without a pending search the focus and the text selection are left alone, so a reply does
    // not disturb the trader's typing.
    if (!m_bWaiting) return;
    SetWaiting(false);
    if (auto* edit = GetDlgItemAs<CEdit>(IdcLookupText)) {
        GotoDlgCtrl(edit);
        // Selects the whole search text, so that typing replaces it.
        edit->SetSel(0, -1);
    }
}

QString CSymLookupDlg::DragText() const
{
    auto* list = GetDlgItemAs<CListCtrl>(IdcLookupList);
    const int row = list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (row < 0) return {};
    CSymbolDragList drag;
    drag.m_symbols.append(list->GetItemText(row, 0).left(MaxDragSymbol));
    return drag.Encode();
}

QMimeData* CSymLookupDlg::MakeDragData() const
{
    const QString text = DragText();
    if (text.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void CSymLookupDlg::BeginDrag()
{
    QMimeData* data = MakeDragData();
    if (!data) return;
    // The drag object takes over the mime data, and Qt disposes of the drag itself once it has
    // ended; neither is deleted here.
    auto* drag = new QDrag(GetWidget());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}
