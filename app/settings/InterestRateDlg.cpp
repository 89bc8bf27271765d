/*
 * Edits the quotes page's copy of the interest rates in a two-column list of month and percentage.
 * The list itself is the working state: adding, editing, deleting and taking the server's values
 * change only its rows, so leaving without OK drops them. OnOK rebuilds the page's table from the
 * cell texts and, while connected, sends the same rows to the server. Tables and messages hold
 * fractions under "YYYYMM" keys, whereas the list shows percentages and month names, so the
 * conversions have to be applied in matching pairs.
 */
#include "app/settings/InterestRateDlg.h"

#include <QDate>

#include <algorithm>
#include <vector>

#include "app/frames/ModalDialog.h"
#include "app/settings/AddEditIntRateDlg.h"
#include "app/settings/GsQuotesPg.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WireFormat.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platform/UserNumber.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
// Rates are read back from the cell text, so this is also the precision with which they leave the
// dialog.
constexpr int kInterestRateDecimals = 2;
constexpr qint32 MaintVersion = 502;

// A rate cell as the list shows it (the user's separator) or a plain '.'.
double ReadNumber(const QString& text)
{
    return UserNumber::Leading(text.trimmed());
}
} // namespace

CInterestRateDlg::CInterestRateDlg(CGsQuotesPg* page) : CDialog(TemplateId, page), m_pPage(page)
{
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdEdit, [this] { OnEditRate(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdServer, [this] { OnServerValues(); });
    MapNotifyMsg(IdList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEditRate(); });
    // Every change of the selection, also one that keeps the current row.
    MapNotifyMsg(IdList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateButtons(); });
    MapNotifyMsg(IdList, NM_CLICK, [this](NMHDR*, LRESULT*) { UpdateButtons(); });
}

CListCtrl* CInterestRateDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdList);
}

// "%s-%s": the month's abbreviation and the two-digit year.
QString CInterestRateDlg::MonthText(const QString& key)
{
    // "202503" gives month 3 and year "25", shown as "Mar-25" with English abbreviations.
    return CGlobal::GetMonthAbbrev(key.mid(4, 2).toInt()) + QLatin1Char('-') + key.mid(2, 2);
}

// "20", the year's two digits and the month's number. The month name is the text before
// the last '-' (abbreviations of other languages need not be three letters long).
QString CInterestRateDlg::MonthKey(const QString& monthText)
{
    // "Mar-25" has its dash at 3, so month 3 and year "25" make "202503". A text without a dash or
    // with an unknown month gives an empty key, which callers skip. The round trip with MonthText
    // holds for the years 2000 to 2099 only.
    const int dash = monthText.lastIndexOf(QLatin1Char('-'));
    if (dash < 0) return {};
    const int month = CGlobal::ParseMonthAbbrev(monthText.left(dash));
    if (month == 0) return {};
    return QStringLiteral("20%1%2").arg(monthText.right(2)).arg(month, 2, 10, QLatin1Char('0'));
}

bool CInterestRateDlg::HasMonth(const QString& monthText) const
{
    // The comparison is with the text shown in the first column, so the argument must have the
    // form MonthText produces, not the "YYYYMM" key.
    const CListCtrl* list = List();
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == monthText) return true;
    return false;
}

bool CInterestRateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    static constexpr CColumnDef columns[] = {{0, TextMonth, 1}, {1, TextRate, 1}};
    ColumnSetup::SetUp(*list, columns, {.divisions = 2});
    Fill(m_pPage->m_interestRates);
    return true;
}

void CInterestRateDlg::Fill(const QMap<QString, double>& table)
{
    List()->DeleteAllItems();
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        AddRow(it.key(), it.value());
    // The map already yields its keys in order; the call also brings the buttons up to date for
    // the new rows.
    SortRows();
}

void CInterestRateDlg::AddRow(const QString& key, double rate)
{
    CListCtrl* list = List();
    const int row = list->InsertItem(list->GetItemCount(), MonthText(key));
    // The fraction becomes a percentage here: 0.0525 is shown as 5.25.
    list->SetItemText(row, 1, Global().FormatAmount(rate * 100, kInterestRateDecimals));
    // The key is kept as a number, 202503 for March 2025, so numeric order is order in time. The
    // row goes to the end, and the caller sorts afterwards.
    list->SetItemData(row, quintptr(key.toUInt()));
}

// Ascending by month (the item data); the selection goes with its row.
void CInterestRateDlg::SortRows()
{
    CListCtrl* list = List();
    struct CRow {
        quintptr month;
        QString text, rate;
        bool selected;
    };
    std::vector<CRow> rows;
    // The selection is read before the rows are deleted. With none or several rows selected this
    // is -1, which matches no index, so nothing is selected afterwards.
    const int selected = SelectedRow();
    for (int i = 0; i < list->GetItemCount(); ++i)
        rows.push_back({list->GetItemData(i), list->GetItemText(i, 0), list->GetItemText(i, 1), i == selected});
    // Rows of the same month keep their order among themselves.
    std::stable_sort(rows.begin(), rows.end(), [](const CRow& a, const CRow& b) { return a.month < b.month; });
    list->DeleteAllItems();
    for (const CRow& r : rows) {
        const int row = list->InsertItem(list->GetItemCount(), r.text);
        list->SetItemText(row, 1, r.rate);
        list->SetItemData(row, r.month);
        if (r.selected) list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    UpdateButtons();
}

int CInterestRateDlg::SelectedRow() const
{
    const CListCtrl* list = List();
    const int first = list->GetNextItem(-1, LVNI_SELECTED);
    // A second search starting after the first hit finds out whether more rows are selected.
    // Several selected rows count as none, which turns Edit and Delete off.
    if (first < 0 || list->GetNextItem(first, LVNI_SELECTED) >= 0) return -1; // exactly one
    return first;
}

void CInterestRateDlg::UpdateButtons()
{
    const bool one = SelectedRow() >= 0;
    GetDlgItem(IdEdit)->EnableWindow(one);
    GetDlgItem(IdDelete)->EnableWindow(one);
    GetDlgItem(IdDeleteAll)->EnableWindow(List()->GetItemCount() > 0);
}

void CInterestRateDlg::OnAdd()
{
    CAddEditIntRateDlg dlg(this);
    dlg.m_bAdd = true;
    if (DoModalDialog(dlg, false) != IDOK) return;
    // The dialog returns a percentage, while AddRow expects a fraction and multiplies by 100
    // again.
    AddRow(dlg.m_strKey, dlg.m_dRate / 100);
    SortRows();
}

void CInterestRateDlg::OnEditRate()
{
    const int row = SelectedRow();
    // A double click gets here without going through the Edit button, so the selection is checked
    // again.
    if (row < 0) return;
    CListCtrl* list = List();
    CAddEditIntRateDlg dlg(this);
    // For an edit the dialog is given the month as the list shows it, whereas OnAdd takes m_strKey
    // back as a "YYYYMM" key.
    dlg.m_strKey = list->GetItemText(row, 0);
    dlg.m_dRate = ReadNumber(list->GetItemText(row, 1));
    if (DoModalDialog(dlg, false) != IDOK) return;
    // Cell and dialog both hold percentages, so nothing is converted. The month stays the same,
    // and so the order needs no sorting.
    list->SetItemText(row, 1, Global().FormatAmount(dlg.m_dRate, kInterestRateDecimals));
}

void CInterestRateDlg::OnDelete()
{
    const int row = SelectedRow();
    // The Delete key calls this directly, whatever the state of the button, so a missing or
    // multiple selection has to be caught here.
    if (row < 0) return;
    List()->DeleteItem(row);
    UpdateButtons();
}

void CInterestRateDlg::OnDeleteAll()
{
    if (List()->GetItemCount() == 0) return;
    if (PlatformMessageBox(this, LoadResString(TextDeleteAll), LoadResString(TextDeleteAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    List()->DeleteAllItems();
    UpdateButtons();
}

void CInterestRateDlg::OnServerValues()
{
    QMap<QString, double> server;
    for (const auto& [month, rate] : Global().GetCache().m_serverInterestRates)
        server.insert(month, rate);
    // The server's rates replace the rows, unsaved edits included; the page's own table stays as
    // it was until OK.
    Fill(server);
}

void CInterestRateDlg::OnContextMenu(CWnd* pWnd, QPoint point)
{
    if (pWnd != List()) return;
    CMenu menu;
    if (!menu.LoadMenu(MenuId)) return;
    CMenu* popup = menu.GetSubMenu(MenuPopup);
    if (!popup) return;
    // The menu follows the same enabling rules as UpdateButtons.
    const bool one = SelectedRow() >= 0;
    popup->EnableMenuItem(IdEdit, one ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdDelete, one ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdDeleteAll, List()->GetItemCount() > 0 ? MF_ENABLED : MF_GRAYED);
    // With TPM_RETURNCMD the chosen command is returned instead of being sent to the window, so it
    // is dispatched here. Dismissing the menu returns 0 and ends in the default case.
    switch (popup->TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, point.x(), point.y(), this)) {
    case IdAdd: OnAdd(); break;
    case IdEdit: OnEditRate(); break;
    case IdDelete: OnDelete(); break;
    case IdDeleteAll: OnDeleteAll(); break;
    default: break;
    }
}

bool CInterestRateDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
        const CListCtrl* list = List();
        // The key counts when the focus is in the list or in a child window of it, hence the walk
        // up the parents. It ends at the dialog, and in other controls Delete keeps its usual
        // effect.
        for (CWnd* w = FromHandle(pMsg->hwnd); w; w = w->GetParent()) {
            if (w == list) {
                OnDelete();
                return true;
            }
            if (w == this) break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CInterestRateDlg::OnOK()
{
    CListCtrl* list = List();
    QMap<QString, double>& table = m_pPage->m_interestRates;
    // Starting from an empty table is what removes deleted months. If a month appears twice, the
    // later row wins, because insert replaces the value.
    table.clear();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const QString key = MonthKey(list->GetItemText(i, 0));
        if (!key.isEmpty()) table.insert(key, ReadNumber(list->GetItemText(i, 1)) / 100);
    }
    // Sending reads the list again, so it is done before the base class closes the dialog.
    SendToServer();
    CDialog::OnOK();
}

// While connected, the server gets the list's rates as well.
void CInterestRateDlg::SendToServer() const
{
    CGlobal& g = Global();
    CDataSocket* server = g.m_pDataSocket;
    // Without a live, logged-in connection nothing is sent, and the rates stay local to the page.
    if (!server || !CDataSocket::IsLive(server) || !g.IsLoggedIn()) return;
    CInterestRateMaintRqstMsg request;
    const CListCtrl* list = List();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const QString key = MonthKey(list->GetItemText(i, 0));
        if (key.isEmpty()) continue;
        CInterestRateItem* item = request.m_items.AddNew();
        item->m_Date = key;
        item->m_Rate = ReadNumber(list->GetItemText(i, 1)) / 100;
    }
    // The request goes out even when the list is empty, then with no items in it.
    request.m_MsgVersion = MaintVersion;
    g.SendToServer(request, true);
}
