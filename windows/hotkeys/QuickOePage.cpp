/*
 * Edits the quick order entry options and an ordered list of key and destination rows. LoadFrom
 * builds the rows from the store, OnInitDialog puts them in the list control, and from then on the
 * buttons change only that control. OnKillActive reads the control back into m_destKeys, from
 * which SaveTo builds the "DestMap" text. Adding and editing go through one editor callback shared
 * by all instances of the page.
 */
#include "windows/hotkeys/QuickOePage.h"

#include <QFont>

#include "app/settings/SettingsStore.h"
#include "app/settings/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "core/session/IniTranslate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"
#include "windows/hotkeys/OePageUtil.h"

namespace {
const QString kQuickOe = QStringLiteral("OES-QuickOE");

// A function-local static is constructed on first use, so an editor can be registered however
// early the caller runs. It stays empty until then, and callers test it before calling.
CQuickOePage::DestKeyEditor& Editor()
{
    static CQuickOePage::DestKeyEditor editor;
    return editor;
}
} // namespace

void CQuickOePage::SetDestKeyEditor(DestKeyEditor editor)
{
    Editor() = std::move(editor);
}

CQuickOePage::CQuickOePage() : CPropertyPage(TemplateId)
{
    // The labels name quantities that depend on the chosen unit, so a new choice must refresh
    // them.
    MapNotify(IdQtyUnits, CBN_SELCHANGE, [this] { UpdateControls(); });
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    m_binding.Bind(IdAutoEnable, C::Check, m_bAutoEnable, &S::m_AutoEnable);
    m_binding.Bind(IdExactQty, C::Check, m_bExactQty, &S::m_ExactQty);
    m_binding.Bind(IdShiftThousands, C::Check, m_bShiftThousands, &S::m_ShiftThousands);
    m_binding.Bind(IdAltDisplayQty, C::Check, m_bAltDisplayQty, &S::m_AltDisplayQty);
    m_binding.Bind(IdQtyUnits, C::ComboIndex, m_nQtyUnits, &S::m_QtyUnits);
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdEdit, [this] { OnEdit(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdUp, [this] { OnMove(-1); });
    MapCommand(IdDown, [this] { OnMove(1); });
    MapNotifyMsg(IdDestList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEdit(); });
    MapNotifyMsg(IdDestList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateControls(); });
    MapNotifyMsg(IdDestList, NM_CLICK, [this](NMHDR*, LRESULT*) { UpdateControls(); });
}

CListCtrl* CQuickOePage::List() const
{
    return GetDlgItemAs<CListCtrl>(IdDestList);
}

void CQuickOePage::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    // One row per destination of the ordered list, with the key that maps to it.
    m_destKeys.clear();
    // The store's map goes from key to destination, so each destination is looked up by value.
    // Among its keys not yet used by an earlier row, the smallest is taken: with A and B both
    // mapped to X and X listed twice, the first row gets A and the second B. A further X would get
    // an empty key.
    for (const QString& dest : s.m_QuickOeDestList) {
        QString key;
        for (auto it = s.m_QuickOeDestMap.cbegin(); it != s.m_QuickOeDestMap.cend(); ++it) {
            if (it.value() != dest) continue;
            bool used = false;
            for (const auto& row : m_destKeys) used = used || row.first == it.key();
            if (!used && (key.isEmpty() || it.key() < key)) key = it.key();
        }
        m_destKeys.append({key, dest});
    }
    // Set again by OnInitDialog; while it is false, SaveTo leaves "DestMap" as stored.
    m_bOpened = false;
}

bool CQuickOePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    OeMisc::WrapCheckBoxText(GetDlgItem(IdAutoEnable));
    for (int id : {IdHeadCategory, IdHeadKey, IdHeadAction}) {
        if (CWnd* head = GetDlgItem(id)) {
            QFont font = head->GetFont();
            font.setUnderline(true);
            head->SetFont(font);
        }
    }
    OePage::SetMoveIcons(this, IdUp, IdDown);
    // The entries must exist before the binding shows the values, because the unit is selected by
    // its index.
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdQtyUnits),
                      {LoadResString(TextHundreds), LoadResString(TextThousands), LoadResString(TextTenThousands)});
    m_binding.Show(*this);

    CListCtrl* list = List();
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    static constexpr CColumnDef columns[] = {{0, TextKey, 1}, {1, TextDest, 2, 0, LVCFMT_LEFT, true}};
    ColumnSetup::SetUp(*list, columns, {.divisions = 3});
    FillRows();
    m_bOpened = true;
    UpdateControls();
    return true;
}

void CQuickOePage::FillRows()
{
    CListCtrl* list = List();
    list->DeleteAllItems();
    for (const auto& [key, dest] : m_destKeys) {
        const int row = list->InsertItem(list->GetItemCount(), key);
        list->SetItemText(row, 1, dest);
    }
}

// Replaces m_destKeys with what the control holds, in its order. Without a control the loaded rows
// stay.
void CQuickOePage::ReadRows()
{
    CListCtrl* list = List();
    if (!list) return;
    m_destKeys.clear();
    for (int i = 0; i < list->GetItemCount(); ++i) m_destKeys.append({list->GetItemText(i, 0), list->GetItemText(i, 1)});
}

// Returns -1 for no selection and also for several rows, so editing, deleting and moving work on a
// single row only.
int CQuickOePage::SelectedRow() const
{
    const CListCtrl* list = List();
    if (!list) return -1;
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    // Exactly one row.
    return row >= 0 && list->GetNextItem(row, LVNI_SELECTED) < 0 ? row : -1;
}

// Sets the state of every row, which clears any earlier selection; a negative row leaves nothing
// selected.
void CQuickOePage::SelectRow(int row)
{
    CListCtrl* list = List();
    for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (row >= 0) list->EnsureVisible(row);
}

void CQuickOePage::UpdateControls()
{
    auto* units = GetDlgItemAs<CComboBox>(IdQtyUnits);
    // No choice gives -1, which falls to the same labels as hundreds (0).
    const int unit = units ? units->GetCurSel() : 0;
    SetDlgItemText(IdExactLabel, LoadResString(TextExactQty));
    SetDlgItemText(IdShiftLabel, LoadResString(unit == 1 ? TextQtyHundreds : TextQtyThousands));
    SetDlgItemText(IdAltLabel, LoadResString(unit == 1   ? TextDisplayThousands
                                             : unit == 2 ? TextDisplayTenThousands
                                                         : TextDisplayHundreds));
    const CListCtrl* list = List();
    const int row = SelectedRow();
    const int count = list ? list->GetItemCount() : 0;
    // Add and Edit need a registered editor; the other buttons depend only on the list.
    GetDlgItem(IdAdd)->EnableWindow(bool(Editor()));
    GetDlgItem(IdEdit)->EnableWindow(row >= 0 && bool(Editor()));
    GetDlgItem(IdDelete)->EnableWindow(row >= 0);
    GetDlgItem(IdDeleteAll)->EnableWindow(count > 0);
    GetDlgItem(IdUp)->EnableWindow(row > 0);
    // With three rows, row 2 is the last and 2 < 2 fails, so Down is grey; without a selection
    // both move buttons are grey.
    GetDlgItem(IdDown)->EnableWindow(row >= 0 && row < count - 1);
}

bool CQuickOePage::KeyInList(const QString& key, bool adding) const
{
    return ColumnHolds(0, key, adding);
}

bool CQuickOePage::DestinationInList(const QString& dest, bool adding) const
{
    return ColumnHolds(1, dest, adding);
}

bool CQuickOePage::ColumnHolds(int column, const QString& text, bool adding) const
{
    // When editing, the selected row is left out so that keeping its own key or destination is no
    // duplicate. When adding, -1 matches no row and all are compared.
    const int skip = adding ? -1 : SelectedRow();
    const CListCtrl* list = List();
    // Without a list control, the rows held in m_destKeys answer instead.
    if (!list) {
        for (const auto& [key, dest] : m_destKeys)
            if ((column == 0 ? key : dest) == text) return true;
        return false;
    }
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (i != skip && list->GetItemText(i, column) == text) return true;
    return false;
}

void CQuickOePage::OnAdd()
{
    if (!Editor()) return;
    QString key, dest;
    if (!Editor()(*this, true, key, dest)) return;
    CListCtrl* list = List();
    const int row = list->InsertItem(list->GetItemCount(), key);
    list->SetItemText(row, 1, dest);
    UpdateControls();
}

void CQuickOePage::OnEdit()
{
    const int row = SelectedRow();
    // A double-click also arrives here, possibly with no row selected, so the button's grey state
    // is not enough.
    if (row < 0 || !Editor()) return;
    CListCtrl* list = List();
    // The editor works on copies, so cancelling it leaves the row as it was.
    QString key = list->GetItemText(row, 0);
    QString dest = list->GetItemText(row, 1);
    if (!Editor()(*this, false, key, dest)) return;
    list->SetItemText(row, 0, key);
    list->SetItemText(row, 1, dest);
    UpdateControls();
}

void CQuickOePage::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0) return;
    List()->DeleteItem(row);
    UpdateControls();
}

void CQuickOePage::OnDeleteAll()
{
    // An empty list is left without asking for confirmation.
    if (List()->GetItemCount() == 0) return;
    if (PlatformMessageBox(this, LoadResString(TextDeleteAll), LoadResString(TextDeleteAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    List()->DeleteAllItems();
    UpdateControls();
}

// Swaps the texts of the selected row and its neighbour, -1 for up and 1 for down, then moves the
// selection along so that repeated clicks carry the same row further.
void CQuickOePage::OnMove(int delta)
{
    CListCtrl* list = List();
    const int row = SelectedRow();
    const int other = row + delta;
    // The test on row is needed besides those on other: with no selection, -1 + 1 gives 0, a valid
    // row.
    if (row < 0 || other < 0 || other >= list->GetItemCount()) return;
    for (int col = 0; col < 2; ++col) {
        const QString text = list->GetItemText(row, col);
        list->SetItemText(row, col, list->GetItemText(other, col));
        list->SetItemText(other, col, text);
    }
    SelectRow(other);
    UpdateControls();
}

bool CQuickOePage::OnKillActive()
{
    // Reading an unselected combo gives a negative index, so the earlier unit is kept to restore.
    const int units = m_nQtyUnits;
    m_binding.Read(*this);
    if (m_nQtyUnits < 0) m_nQtyUnits = units; // nothing chosen: as it was
    ReadRows();
    return true;
}

// Rows lacking a key or a destination are left out: (A, X) and (empty, Y) give "A_X,". The list
// order is kept.
QString CQuickOePage::BuildDestMap() const
{
    QString text;
    for (const auto& [key, dest] : m_destKeys)
        if (!key.isEmpty() && !dest.isEmpty()) text += key + QLatin1Char('_') + dest + QLatin1Char(',');
    return text;
}

void CQuickOePage::SaveDestMap(CSettingsStore& s)
{
    const QString text = BuildDestMap();
    // With no complete row the built text is a null string, so an empty one is passed in its
    // place.
    WriteIniString(kQuickOe, QStringLiteral("DestMap"), text.isNull() ? QStringLiteral("") : text,
                   SettingsFiles().m_desktopFile);
    // Must follow the write, since the store takes its map from what was just written.
    s.LoadQuickOeDestMap();
}

// The options are saved even if the page was never shown, with the values from LoadFrom.
// Reapplying comes last so that it covers both the options and the reloaded map.
void CQuickOePage::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
    if (m_bOpened) SaveDestMap(s);
    // The order windows' key handling reads these from the global object.
    s.ReapplyToGlobal();
}
