/*
 * Shows the destination lists of one family as rows and works on those rows until OK. The list
 * control is the working copy: opening fills it from the page's maps, the commands change its
 * texts, and OnOK clears the maps and builds them again from the rows, so Cancel leaves the maps
 * alone. The two default names are members beside the rows, and MarkDefaults turns them into stars
 * in the first column. After rows are added, sorting, marking and button updates follow in that
 * order.
 */
#include "windows/hotkeys/SwipeListDlg.h"

#include <algorithm>

#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/MiscOesPage.h"
#include "windows/hotkeys/SwipeDestDlg.h"

namespace {
// Equity and options swipe lists share one map on the page. This suffix on the key tells them
// apart: ABC is an equity list, ABC followed by the marker is the options list of the same name.
const QString kOptionsMarker = QStringLiteral("_^");

// The instrument column holds these display texts, and the code compares them to learn a row's
// instrument. Rows, comparisons and the editor's combo box must therefore load the same resource
// strings.
QString EquityText()
{
    return LoadResString(IDS_INSTR_EQUITY);
}
QString OptionsText()
{
    return LoadResString(IDS_INSTR_OPTIONS);
}
QString Unbracketed(QString name)
{
    return name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}
} // namespace

CSwipeListDlg::CSwipeListDlg(CMiscOesPage* page, Mode mode) : CDialog(TemplateId, page), m_mode(mode), m_pPage(page)
{
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdEdit, [this] { OnEdit(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdSetEquityDefault, [this] { OnSetDefault(false); });
    MapCommand(IdSetOptionsDefault, [this] { OnSetDefault(true); });
    MapNotifyMsg(IdList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEdit(); });
    MapNotifyMsg(IdList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateControls(); });
    MapNotifyMsg(IdList, NM_CLICK, [this](NMHDR*, LRESULT*) { UpdateControls(); });
    // Both dialogs of the lists bring their buttons up to date when idle.
    MapUpdateCommandUI(IdEdit, [this](CCmdUI*) { UpdateControls(); });
}

CListCtrl* CSwipeListDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdList);
}

bool CSwipeListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_mode == Mode::Multi) SetWindowText(LoadResString(TextMultiTitle));
    LayOutColumns();
    // In multi mode the two instruments have separate maps, so the keys need no marker and go into
    // the rows unchanged, brackets included.
    if (m_mode == Mode::Multi) {
        for (auto it = m_pPage->m_MultiLists.cbegin(); it != m_pPage->m_MultiLists.cend(); ++it)
            AddRow(it.key(), false, it.value());
        for (auto it = m_pPage->m_OptMultiLists.cbegin(); it != m_pPage->m_OptMultiLists.cend(); ++it)
            AddRow(it.key(), true, it.value());
    } else {
        for (auto it = m_pPage->m_SwipeLists.cbegin(); it != m_pPage->m_SwipeLists.cend(); ++it) {
            // The marker is cut off for display: for ABC_^ indexOf gives 3, left(3) gives ABC, and
            // the row becomes an options row. OnOK puts the marker back.
            const qsizetype marker = it.key().indexOf(kOptionsMarker);
            if (marker >= 0)
                AddRow(it.key().left(marker), true, it.value());
            else
                AddRow(it.key(), false, it.value());
        }
    }
    SortRows();
    MarkDefaults();
    UpdateControls();
    return true;
}

void CSwipeListDlg::LayOutColumns()
{
    CListCtrl* list = List();
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Multi lists have no default, so the mark column shrinks to nothing there. It stays in place
    // to keep the Columns values valid as column indexes in both modes. The other three share the
    // eighths as 2 + 1 + 5.
    const int def = m_mode == Mode::Swipe ? 30 : 0;
    // The default mark's fixed width, then eighths of the rest.
    const CColumnDef columns[] = {{ColDef, TextDef, 0, def, LVCFMT_CENTER},
                                  {ColName, TextName, 2},
                                  {ColInst, TextInst, 1, 4},
                                  {ColDests, TextDestinations, 5, -4, LVCFMT_LEFT, true}};
    ColumnSetup::SetUp(*list, columns, {.divisions = 8});
    if (def == 0) list->SetColumnWidth(ColDef, 0);
}

// Appends the row at the end without a default mark; the caller sorts and marks afterwards. The
// destinations become one comma separated text that OnEdit and OnOK split again, so a destination
// name must not contain a comma.
int CSwipeListDlg::AddRow(const QString& name, bool options, const QStringList& dests)
{
    CListCtrl* list = List();
    const int row = list->InsertItem(list->GetItemCount(), QString());
    list->SetItemText(row, ColName, name);
    list->SetItemText(row, ColInst, options ? OptionsText() : EquityText());
    list->SetItemText(row, ColDests, dests.join(QLatin1Char(',')));
    return row;
}

// Copies all rows out, sorts the copies and fills the control again. Row numbers taken before the
// call are no longer valid after it; the mark and the selection travel with their row.
void CSwipeListDlg::SortRows()
{
    CListCtrl* list = List();
    struct Row {
        QString def, name, inst, dests;
        bool selected;
    };
    std::vector<Row> rows;
    // Searching from i - 1 finds the first selected row at or after i, so the result equals i
    // exactly when row i itself is selected.
    for (int i = 0; i < list->GetItemCount(); ++i)
        rows.push_back({list->GetItemText(i, ColDef), list->GetItemText(i, ColName), list->GetItemText(i, ColInst),
                        list->GetItemText(i, ColDests), list->GetNextItem(i - 1, LVNI_SELECTED) == i});
    // By name without brackets, character by character.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return QString::compare(Unbracketed(a.name), Unbracketed(b.name), Qt::CaseSensitive) < 0;
    });
    list->DeleteAllItems();
    for (const Row& r : rows) {
        const int row = list->InsertItem(list->GetItemCount(), r.def);
        list->SetItemText(row, ColName, r.name);
        list->SetItemText(row, ColInst, r.inst);
        list->SetItemText(row, ColDests, r.dests);
        if (r.selected) list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Writes a star or a blank into every row, so the mark of a former default disappears as the new
// one is set. A default counts for its own instrument: with ABC as the equity default, an options
// row named ABC stays blank unless it is the options default too.
void CSwipeListDlg::MarkDefaults()
{
    if (m_mode != Mode::Swipe) return;
    CListCtrl* list = List();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const bool options = list->GetItemText(i, ColInst) == OptionsText();
        const QString& def = options ? m_strDefSwipeOpt : m_strDefSwipe;
        list->SetItemText(i, ColDef, !def.isEmpty() && list->GetItemText(i, ColName) == def ? QStringLiteral("*")
                                                                                            : QString());
    }
}

bool CSwipeListDlg::RowExists(const QString& name, const QString& instrument) const
{
    const CListCtrl* list = List();
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, ColName) == name && list->GetItemText(i, ColInst) == instrument) return true;
    return false;
}

// Returns a row when exactly one is selected, otherwise -1. With rows 1 and 3 selected, the second
// search starts after 1, finds 3, and the result is -1, so the commands for a single row do
// nothing.
int CSwipeListDlg::SelectedRow() const
{
    const CListCtrl* list = List();
    if (!list) return -1;
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 && list->GetNextItem(row, LVNI_SELECTED) < 0 ? row : -1;
}

void CSwipeListDlg::UpdateControls()
{
    const bool one = SelectedRow() >= 0;
    GetDlgItem(IdEdit)->EnableWindow(one);
    GetDlgItem(IdDelete)->EnableWindow(one);
    GetDlgItem(IdDeleteAll)->EnableWindow(List()->GetItemCount() > 0);
}

// The three references go in as starting values and come back changed. With the built-in dialog
// they are written on IDOK alone, so a cancelled edit leaves them untouched.
bool CSwipeListDlg::RunEditor(bool adding, QString& name, QString& instrument, QStringList& dests)
{
    if (m_editor) return m_editor(*this, adding, name, instrument, dests);
    CSwipeDestDlg dlg(this, adding, m_mode == Mode::Multi);
    // These must be set before DoModal, because OnInitDialog fills the controls from them.
    dlg.m_strName = name;
    dlg.m_strInstrument = instrument;
    dlg.m_dests = dests;
    if (dlg.DoModal() != IDOK) return false;
    name = dlg.m_strName;
    instrument = dlg.m_strInstrument;
    dests = dlg.m_dests;
    return true;
}

void CSwipeListDlg::OnAdd()
{
    QString name, instrument = EquityText();
    QStringList dests;
    if (!RunEditor(true, name, instrument, dests)) return;
    // The editor returns a bare name, while multi rows and map keys are bracketed. Stripping first
    // keeps the brackets from doubling.
    if (m_mode == Mode::Multi) name = QLatin1Char('[') + Unbracketed(name) + QLatin1Char(']');
    AddRow(name, instrument == OptionsText(), dests);
    SortRows();
    MarkDefaults();
    UpdateControls();
}

void CSwipeListDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0) return;
    CListCtrl* list = List();
    QString name = list->GetItemText(row, ColName);
    QString instrument = list->GetItemText(row, ColInst);
    QStringList dests = list->GetItemText(row, ColDests).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!RunEditor(false, name, instrument, dests)) return;
    // Name and instrument are locked in the editor, so the destinations are all that can change.
    // Sort order and default marks stay valid without a new pass.
    list->SetItemText(row, ColDests, dests.join(QLatin1Char(',')));
}

void CSwipeListDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0) return;
    CListCtrl* list = List();
    // Deleting the default list also clears the default's name, or the name would point to a list
    // that no longer exists. The texts must be read before DeleteItem removes the row.
    if (m_mode == Mode::Swipe && list->GetItemText(row, ColDef) == QLatin1String("*")) {
        if (list->GetItemText(row, ColInst) == OptionsText())
            m_strDefSwipeOpt.clear();
        else
            m_strDefSwipe.clear();
    }
    list->DeleteItem(row);
    UpdateControls();
}

void CSwipeListDlg::OnDeleteAll()
{
    if (PlatformMessageBox(this, LoadResString(TextDeleteAll), LoadResString(TextDeleteAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    List()->DeleteAllItems();
    if (m_mode == Mode::Swipe) {
        m_strDefSwipe.clear();
        m_strDefSwipeOpt.clear();
    }
    UpdateControls();
}

void CSwipeListDlg::OnSetDefault(bool options)
{
    const int row = SelectedRow();
    if (row < 0 || m_mode != Mode::Swipe) return;
    CListCtrl* list = List();
    // Each command accepts rows of its own instrument, so an options list cannot become the equity
    // default.
    if ((list->GetItemText(row, ColInst) == OptionsText()) != options) return;
    (options ? m_strDefSwipeOpt : m_strDefSwipe) = list->GetItemText(row, ColName);
    MarkDefaults();
}

void CSwipeListDlg::OnContextMenu(CWnd* pWnd, QPoint point)
{
    CListCtrl* list = List();
    if (!list || pWnd != list) return CDialog::OnContextMenu(pWnd, point);
    // Windows passes (-1, -1) when the menu is asked for by keyboard, which is no usable screen
    // position.
    if (point == QPoint(-1, -1)) point = list->ClientToScreen(QPoint(0, 0));
    ShowContextMenu(point);
}

void CSwipeListDlg::ShowContextMenu(const QPoint& screen)
{
    CMenu menu;
    if (!menu.LoadMenu(MenuId)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    const int row = SelectedRow();
    const bool one = row >= 0;
    popup->EnableMenuItem(IdEdit, MF_BYCOMMAND | (one ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(IdDelete, MF_BYCOMMAND | (one ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(IdDeleteAll, MF_BYCOMMAND | (List()->GetItemCount() > 0 ? MF_ENABLED : MF_GRAYED));
    if (m_mode == Mode::Multi) {
        popup->DeleteMenu(IdSetOptionsDefault, MF_BYCOMMAND);
        popup->DeleteMenu(IdSetEquityDefault, MF_BYCOMMAND);
        // By position, because a separator has no command id. This relies on the menu resource
        // ending with it once both default commands are gone.
        popup->DeleteMenu(popup->GetMenuItemCount() - 1, MF_BYPOSITION); // the separator
    } else {
        const bool options = one && List()->GetItemText(row, ColInst) == OptionsText();
        popup->EnableMenuItem(IdSetEquityDefault, MF_BYCOMMAND | (one && !options ? MF_ENABLED : MF_GRAYED));
        popup->EnableMenuItem(IdSetOptionsDefault, MF_BYCOMMAND | (options ? MF_ENABLED : MF_GRAYED));
    }
    // TPM_RETURNCMD makes the call return the chosen id instead of sending the command. The id is
    // then sent as WM_COMMAND, so it takes the same route as a button; 0 means nothing was chosen.
    const UINT chosen = popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x(),
                                              screen.y(), this);
    if (chosen) SendMessage(WM_COMMAND, chosen, 0);
}

bool CSwipeListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The Delete key counts when the list itself has the focus. Returning true uses up the key
    // press.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_DELETE) && List() &&
        pMsg->hwnd == List()->GetSafeHwnd()) {
        OnDelete();
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSwipeListDlg::OnOK()
{
    CListCtrl* list = List();
    const int count = list->GetItemCount();
    if (m_mode == Mode::Swipe) {
        // A single list becomes the default for its instrument without asking. The mark is set at
        // once because the dialog may stay open after the questions below.
        if (count == 1) {
            const bool options = list->GetItemText(0, ColInst) == OptionsText();
            (options ? m_strDefSwipeOpt : m_strDefSwipe) = list->GetItemText(0, ColName);
            MarkDefaults();
        }
        // Answering Yes returns to the dialog to choose a default; No goes on without one. Both
        // questions come before the page's maps are cleared, so going back loses nothing.
        if (count > 0 && m_strDefSwipe.isEmpty() &&
            PlatformMessageBox(this, LoadResString(TextNoEquityDefault), LoadResString(TextNoEquityDefaultCaption),
                               MB_YESNO | MB_ICONQUESTION) == IDYES)
            return;
        if (count > 0 && m_strDefSwipeOpt.isEmpty() &&
            PlatformMessageBox(this, LoadResString(TextNoOptionsDefault), LoadResString(TextNoOptionsDefaultCaption),
                               MB_YESNO | MB_ICONQUESTION) == IDYES)
            return;
        m_pPage->m_SwipeLists.clear();
        for (int i = 0; i < count; ++i) {
            QString key = list->GetItemText(i, ColName);
            if (list->GetItemText(i, ColInst) == OptionsText()) key += kOptionsMarker;
            m_pPage->m_SwipeLists.insert(key, list->GetItemText(i, ColDests).split(QLatin1Char(','), Qt::SkipEmptyParts));
        }
    } else {
        m_pPage->m_MultiLists.clear();
        m_pPage->m_OptMultiLists.clear();
        for (int i = 0; i < count; ++i) {
            auto& map = list->GetItemText(i, ColInst) == OptionsText() ? m_pPage->m_OptMultiLists : m_pPage->m_MultiLists;
            map.insert(list->GetItemText(i, ColName), list->GetItemText(i, ColDests).split(QLatin1Char(','), Qt::SkipEmptyParts));
        }
    }
    CDialog::OnOK();
}
