/*
 * Edits the broker code table on a working copy and looks codes up in it. The list dialog reads
 * the file into m_rows when it opens; Add, Edit, Delete and Load change that vector and keep the
 * list control in step, so an item's index is also its row's index. OK writes the file, rebuilds
 * the shared cache map and then broadcasts, in that order, so that listeners find the new names.
 * The entry dialog checks one row and hands it back in m_row, while the lookup dialog reads the
 * file itself and leaves the chosen code in m_code.
 */
#include "controls/BrokerCodeDlgs.h"

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/BrokerCodeIds.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"

using namespace BrokerCodeIds;

namespace {

// Columns from the client width w less a scroll bar, in eighths (list) or quarters (lookup).
void SetUpColumns(CListCtrl& list, bool lookup)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    // Leaving out the scroll bar's width keeps the columns fitting once a vertical bar appears;
    // the floor of 80 keeps every column visible in a very narrow list.
    const int w = std::max(80, list.GetClientRect().width() - list.GetScrollBarWidth());
    if (lookup) {
        list.InsertColumn(0, LoadResString(IdsBcColCode), LVCFMT_RIGHT, w / 4);
        list.InsertColumn(1, LoadResString(IdsBcColName), LVCFMT_LEFT, 3 * (w / 4) + w % 4);
        return;
    }
    list.InsertColumn(0, LoadResString(IdsBcColExch), LVCFMT_LEFT, w / 8);
    list.InsertColumn(1, LoadResString(IdsBcColCode), LVCFMT_RIGHT, 2 * (w / 8));
    // The last column takes the division's remainder so the widths add up to w: 803 gives 100, 200
    // and 503.
    list.InsertColumn(2, LoadResString(IdsBcColName), LVCFMT_LEFT, 5 * (w / 8) + w % 8);
}

int OneSelected(const CListCtrl* list)
{
    // Several selected rows count as none, so the callers act on exactly one row or do nothing.
    if (!list || list->GetSelectedCount() != 1) return -1;
    return list->GetNextItem(-1, LVNI_SELECTED);
}

} // namespace

// ---------------------------------------------------------------- the list

CBrokerCodeListDlg::CBrokerCodeListDlg(CWnd* parent) : CDialog(IddBrokerCodeList, parent)
{
    m_path = CBaseCache::BrokerCodesFile;
    MapCommand(IdcBcAdd, [this] { OnAdd(); });
    MapCommand(IdcBcEdit, [this] { OnEdit(); });
    MapCommand(IdcBcDelete, [this] { OnDelete(); });
    MapCommand(IdcBcDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdcBcLoad, [this] { OnLoad(); });
    MapCommand(IdcBcSave, [this] { OnSave(); });
    MapNotifyMsg(IdcBcList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEdit(); });
    MapNotifyMsg(IdcBcList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateControls(); });
    // The idle message refreshes the buttons as well, for changes of state that came without a
    // list notification.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        UpdateControls();
        return 0;
    });
}

void CBrokerCodeListDlg::Run(CWnd* parent)
{
    CBrokerCodeListDlg dlg(parent);
    DoModalDialog(dlg);
}

CListCtrl* CBrokerCodeListDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(int(IdcBcList));
}

bool CBrokerCodeListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CListCtrl* list = List()) SetUpColumns(*list, false);
    BrokerCodes::ReadFile(m_path, m_rows);
    BrokerCodes::SortByName(m_rows);
    Fill();
    if (CListCtrl* list = List()) list->SetFocus();
    // False tells the dialog that the focus has already been set, here to the list.
    return false;
}

void CBrokerCodeListDlg::Fill()
{
    CListCtrl* list = List();
    if (!list) return;
    // A refill drops the selection, which is why the buttons are updated at the end.
    list->DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int item = list->InsertItem(int(i), m_rows[i].m_exch);
        list->SetItemText(item, 1, m_rows[i].m_code);
        list->SetItemText(item, 2, m_rows[i].m_name);
    }
    UpdateControls();
}

void CBrokerCodeListDlg::UpdateControls()
{
    const bool one = SelectedRow() >= 0;
    for (const auto& [id, on] :
         {std::pair{IdcBcEdit, one}, std::pair{IdcBcDelete, one}, std::pair{IdcBcDeleteAll, !m_rows.empty()}})
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(on);
}

int CBrokerCodeListDlg::SelectedRow() const
{
    const int row = OneSelected(List());
    // The upper bound matters while rows and items differ for a moment, as in OnDelete, where the
    // row goes before its item and a notification may arrive in between.
    return row >= 0 && row < int(m_rows.size()) ? row : -1;
}

int CBrokerCodeListDlg::FindPair(const QString& exch, const QString& code) const
{
    // The comparison is case-sensitive, and the first of several equal pairs is returned.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].m_exch == exch && m_rows[i].m_code == code) return int(i);
    return -1;
}

void CBrokerCodeListDlg::OnAdd()
{
    CBrokerCodeRow row;
    qintptr answer = IDCANCEL;
    if (m_runEditor) {
        answer = m_runEditor(true, row);
    } else {
        // The list is passed twice: as the parent window and as the table in which the editor
        // looks for an existing pair.
        CBrokerCodeDlg dlg(true, this, this);
        answer = dlg.DoModal();
        row = dlg.m_row;
    }
    if (answer != IDOK) return;
    // The new row replaces every row with its pair. Going from the end keeps the indexes still to
    // be visited valid after an erase.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        if (m_rows[size_t(i)].m_exch == row.m_exch && m_rows[size_t(i)].m_code == row.m_code)
            m_rows.erase(m_rows.begin() + i);
    m_rows.push_back(row);
    BrokerCodes::SortByName(m_rows);
    Fill();
}

void CBrokerCodeListDlg::OnEdit()
{
    const int at = SelectedRow();
    if (at < 0) return;
    // The editor works on a copy, so cancelling leaves the stored row as it was.
    CBrokerCodeRow row = m_rows[size_t(at)];
    qintptr answer = IDCANCEL;
    if (m_runEditor) {
        answer = m_runEditor(false, row);
    } else {
        // With add false the editor does not ask about an existing pair.
        CBrokerCodeDlg dlg(false, this, this);
        dlg.m_row = row;
        answer = dlg.DoModal();
        row = dlg.m_row;
    }
    if (answer == IDOK) m_rows[size_t(at)] = row;
    // A changed name can move the row, so the list is sorted and refilled to bring item and row
    // indexes together again.
    BrokerCodes::SortByName(m_rows);
    Fill();
}

void CBrokerCodeListDlg::OnDelete()
{
    const int at = SelectedRow();
    if (at < 0) return;
    m_rows.erase(m_rows.begin() + at);
    // Removing one row keeps the others in order, so deleting the matching item is enough and no
    // refill is needed.
    if (CListCtrl* list = List()) list->DeleteItem(at);
    UpdateControls();
}

void CBrokerCodeListDlg::OnDeleteAll()
{
    if (m_rows.empty()) return;
    if (ShowMessageBox(this, LoadResString(IdsBcDeleteAllAsk), LoadResString(IdsBcDeleteAllCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_rows.clear();
    Fill();
}

void CBrokerCodeListDlg::OnLoad()
{
    CFileDialog dlg(true, QStringLiteral(".txt"), QString(),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsBcLoadFilter), this);
    if (dlg.DoModal() != IDOK) return;
    // Reading into a local vector keeps the current rows when the file can't be read. A successful
    // load replaces them instead of merging, and shows them in the order ReadFile gives.
    std::vector<CBrokerCodeRow> rows;
    if (!BrokerCodes::ReadFile(dlg.GetPathName(), rows)) return;
    m_rows = std::move(rows);
    Fill();
}

void CBrokerCodeListDlg::OnSave()
{
    CFileDialog dlg(false, QStringLiteral(".txt"), QStringLiteral(".csv"), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    LoadResString(IdsBcSaveFilter), this);
    if (dlg.DoModal() == IDOK) BrokerCodes::WriteFile(dlg.GetPathName(), m_rows);
}

void CBrokerCodeListDlg::OnOK()
{
    // A failed write only warns: the cache and the windows still take the new rows, and the dialog
    // closes.
    if (!BrokerCodes::WriteFile(m_path, m_rows))
        ShowMessageBox(this, LoadResString(IdsBcUnableToOpen).arg(CBaseCache::BrokerCodesFile),
                       LoadResString(IdsBcListCaption), MB_OK | MB_ICONWARNING);
    auto& map = GlobalCache().m_brokerCodes;
    map.clear();
    // If two rows share a key, the later one in m_rows supplies the name.
    for (const CBrokerCodeRow& row : m_rows)
        map[BrokerCodes::Key(row.m_exch, row.m_code)] = row.m_name;
    if (CWindowManager* manager = CWindowManager::Get()) manager->BroadcastBrokerCodesChanged();
    CDialog::OnOK();
}

// ---------------------------------------------------------------- one entry

CBrokerCodeDlg::CBrokerCodeDlg(bool add, const CBrokerCodeListDlg* list, CWnd* parent)
    : CDialog(IddBrokerCode, parent), m_add(add), m_list(list)
{
}

bool CBrokerCodeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_add ? IdsBcAddCaption : IdsBcEditCaption));
    // A row without a name counts as blank, so its exchange and code are cleared too.
    if (m_row.m_name.isEmpty()) m_row = CBrokerCodeRow();
    SetDlgItemText(int(IdcBcExch), m_row.m_exch);
    SetDlgItemText(int(IdcBcCode), m_row.m_code);
    SetDlgItemText(int(IdcBcName), m_row.m_name);
    return true;
}

void CBrokerCodeDlg::OnOK()
{
    CBrokerCodeRow row{GetDlgItemText(int(IdcBcExch)), GetDlgItemText(int(IdcBcCode)), GetDlgItemText(int(IdcBcName))};
    const QString caption = LoadResString(m_add ? IdsBcAddCaption : IdsBcEditCaption);
    BrokerCodes::Field focus = BrokerCodes::Field::None;
    using R = BrokerCodes::Refusal;
    const R refusal = BrokerCodes::Check(row, focus);
    if (refusal != R::None) {
        // The too-long text is the default for any refusal without a case of its own below.
        UINT text = IdsBcTooLong;
        switch (refusal) {
        case R::NameEmpty: text = IdsBcEnterName; break;
        case R::ExchEmpty: text = IdsBcEnterExch; break;
        case R::CodeEmpty: text = IdsBcEnterCode; break;
        case R::ExchComma: text = IdsBcExchComma; break;
        case R::CodeComma: text = IdsBcCodeComma; break;
        default: break;
        }
        ShowMessageBox(this, LoadResString(text), caption, MB_OK | MB_ICONWARNING);
        // Any field other than exchange or code puts the focus on the name.
        const UINT id = focus == BrokerCodes::Field::Exch   ? IdcBcExch
                        : focus == BrokerCodes::Field::Code ? IdcBcCode
                                                            : IdcBcName;
        if (CWnd* w = GetDlgItem(int(id))) w->SetFocus();
        return;
    }
    // This question is asked only after the row has passed the checks. Any answer but Yes keeps
    // the editor open with the typed text.
    if (m_add && m_list && m_list->FindPair(row.m_exch, row.m_code) >= 0 &&
        ShowMessageBox(this, LoadResString(IdsBcOverride).arg(row.m_exch, row.m_code), caption,
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // m_row changes only on acceptance, so the caller must look at DoModal's answer before using
    // it.
    m_row = row;
    CDialog::OnOK();
}

// ---------------------------------------------------------------- the lookup

CBrokerCodeLookupDlg::CBrokerCodeLookupDlg(CWnd* parent) : CDialog(IddBrokerLookup, parent)
{
    m_path = CBaseCache::BrokerCodesFile;
    MapNotifyMsg(IdcBcList, NM_DBLCLK, [this](NMHDR*, LRESULT*) {
        // A double click on empty space selects nothing; this test keeps it from raising OnOK's
        // warning.
        if (OneSelected(GetDlgItemAs<CListCtrl>(int(IdcBcList))) >= 0) OnOK();
    });
}

bool CBrokerCodeLookupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = GetDlgItemAs<CListCtrl>(int(IdcBcList));
    if (!list) return true;
    SetUpColumns(*list, true);
    std::vector<CBrokerCodeRow> all;
    BrokerCodes::ReadFile(m_path, all);
    // Items are inserted in the order of the filtered rows, which lets OnOK use the item index on
    // m_rows directly.
    m_rows = BrokerCodes::LookupRows(all);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int item = list->InsertItem(int(i), m_rows[i].m_code);
        list->SetItemText(item, 1, m_rows[i].m_name);
    }
    list->SetFocus();
    return false;
}

void CBrokerCodeLookupDlg::OnOK()
{
    const int at = OneSelected(GetDlgItemAs<CListCtrl>(int(IdcBcList)));
    // Without exactly one selected row the dialog stays open and m_code is left unchanged.
    if (at < 0 || at >= int(m_rows.size())) {
        ShowMessageBox(this, LoadResString(IdsBcSelectCode), LoadResString(IdsBcLookupCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    m_code = m_rows[size_t(at)].m_code;
    CDialog::OnOK();
}
