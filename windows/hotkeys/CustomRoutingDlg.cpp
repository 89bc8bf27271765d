#include "windows/hotkeys/CustomRoutingDlg.h"


#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "windows/hotkeys/AddEditRouteDlg.h"
#include "windows/hotkeys/HotkeysIds.h"

using namespace HotkeysIds;

namespace {
constexpr CodedWord kRouteWords[] = {{"Other Listed", IDS_OES_OTHER_LISTED}, {"Other OTC", IDS_OES_OTHER_OTC}, {"Default", IDS_OES_DEFAULT}};
} // namespace

QString CCustomRoutingDlg::RouteWordCode(const QString& text)
{
    return CodeOfShownWord(kRouteWords, text, Qt::CaseSensitive);
}

QString CCustomRoutingDlg::ShownRouteWord(const QString& text)
{
    return ShownWordOfCode(kRouteWords, text);
}

CCustomRoutingDlg::CCustomRoutingDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdEdit, [this] { OnEdit(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdPrefill, [this] { OnPrefill(); });
    MapUpdateCommandUI(IdEdit, [this](CCmdUI* ui) { ui->Enable(HasOneSelected()); });
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(HasOneSelected()); });
    MapNotifyMsg(IdList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEdit(); });
}

CListCtrl* CCustomRoutingDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdList);
}

bool CCustomRoutingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    if (!list) return true;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const int width = list->GetWidget()->contentsRect().width() - list->GetScrollBarWidth();
    static constexpr CColumnDef columns[] = {{0, IDS_OES_COL_MAKER, 1},
                                             {1, IDS_OES_COL_ROUTE_TO, 1, 0, LVCFMT_LEFT, true}};
    ColumnSetup::SetUp(*list, columns, {.divisions = 2}, width);
    // Black on white whatever the theme.
    list->SetTextColor(Qt::black);
    list->SetTextBkColor(Qt::white);
    list->SetBkColor(Qt::white);
    for (auto it = m_routes.cbegin(); it != m_routes.cend(); ++it)
        if (!it.key().isEmpty() && !it.value().isEmpty()) AddRow(ShownRouteWord(it.key()), ShownRouteWord(it.value()));
    return true;
}

int CCustomRoutingDlg::AddRow(const QString& mmid, const QString& route)
{
    CListCtrl* list = List();
    int at = 0;
    while (at < list->GetItemCount() && QString::compare(list->GetItemText(at, 0), mmid) <= 0)
        ++at;
    const int row = list->InsertItem(at, mmid);
    list->SetItemText(row, 1, route);
    list->SetItemTextColor(row, QColor(Qt::black));
    return row;
}

bool CCustomRoutingDlg::HasMaker(const QString& mmid) const
{
    CListCtrl* list = List();
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (RouteWordCode(list->GetItemText(i, 0)) == RouteWordCode(mmid)) return true;
    return false;
}

int CCustomRoutingDlg::SelectedRow() const
{
    CListCtrl* list = List();
    return list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

bool CCustomRoutingDlg::HasOneSelected() const
{
    const int first = SelectedRow();
    return first >= 0 && List()->GetNextItem(first, LVNI_SELECTED) < 0;
}

QStringList CCustomRoutingDlg::RowTexts() const
{
    QStringList rows;
    CListCtrl* list = List();
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        rows << list->GetItemText(i, 0) + u'=' + list->GetItemText(i, 1);
    return rows;
}

bool CCustomRoutingDlg::RunRouteDialog(bool adding, QString& mmid, QString& route)
{
    CAddEditRouteDlg dlg(this, this);
    dlg.m_bAdding = adding;
    dlg.m_cInstrument = m_cInstrument;
    dlg.m_strMMID = mmid;
    dlg.m_strRoute = route;
    if (dlg.DoModal() != IDOK) return false;
    mmid = dlg.m_strMMID;
    route = dlg.m_strRoute;
    return true;
}

void CCustomRoutingDlg::OnAdd()
{
    QString mmid, route;
    if (RunRouteDialog(true, mmid, route)) AddRow(mmid, route);
}

void CCustomRoutingDlg::OnEdit()
{
    if (!HasOneSelected()) return;
    const int row = SelectedRow();
    QString mmid = List()->GetItemText(row, 0);
    QString route = List()->GetItemText(row, 1);
    if (!RunRouteDialog(false, mmid, route)) return;
    List()->DeleteItem(row);
    AddRow(mmid, route);
}

void CCustomRoutingDlg::OnDelete()
{
    if (HasOneSelected()) List()->DeleteItem(SelectedRow());
}

void CCustomRoutingDlg::OnPrefill()
{
    CListCtrl* list = List();
    if (!list) return;
    list->DeleteAllItems();
    for (const QString& dest : CAddEditRouteDlg::InstrumentDestinations(m_cInstrument))
        AddRow(dest, dest);
}

void CCustomRoutingDlg::OnOK()
{
    m_routes.clear();
    CListCtrl* list = List();
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        const QString mmid = RouteWordCode(list->GetItemText(i, 0));
        const QString route = RouteWordCode(list->GetItemText(i, 1));
        if (!mmid.isEmpty() && !route.isEmpty()) m_routes.insert(mmid, route);
    }
    EndDialog(IDOK);
}

bool CCustomRoutingDlg::PreTranslateMessage(MSG* pMsg)
{
    // The Delete key in the list acts like the button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && List() && pMsg->hwnd == List()->GetSafeHwnd()) {
        OnDelete();
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CCustomRoutingDlg::OnContextMenu(CWnd* pWnd, QPoint point)
{
    if (!List() || pWnd != List()) return CDialog::OnContextMenu(pWnd, point);
    CMenu menu;
    if (!menu.LoadMenu(IDM_OES_ROUTING)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    const bool one = HasOneSelected();
    // From the keyboard (the menu key, Shift+F10) the menu opens at the list's corner.
    if (point == QPoint(-1, -1)) point = List()->ClientToScreen(QPoint(0, 0));
    popup->EnableMenuItem(IdEdit, one ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdDelete, one ? MF_ENABLED : MF_GRAYED);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x(), point.y(), this);
}
