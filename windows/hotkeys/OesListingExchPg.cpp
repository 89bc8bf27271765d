/*
 * Edits the default destinations per listing exchange and instrument in a grid, working on the
 * page's own copies of the cache's records. LoadFrom fills m_listExch and m_dests, OnInitDialog
 * turns the records into sorted rows, and OnKillActive turns the rows back into records, which
 * SaveTo copies to the cache. While the page is open the grid holds the current state: adding,
 * deleting and editing touch rows, not m_listExch. Row 0 is the header, so loops over records
 * start at row 1. m_pGrid is null until OnInitDialog has found the grid.
 */
#include "windows/hotkeys/OesListingExchPg.h"

#include <QWidget>

#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "core/global/DisplayNames.h"
#include "core/global/SharedObjects.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/HotkeysIds.h"

using namespace HotkeysIds;

namespace {
const QString kListingStar = QStringLiteral("*");

// Goes through a temporary record, so that keys compared here are formed by the same Key() as
// those of the map. The cast by way of quint8 keeps a char above 127 from being sign-extended.
QString KeyOf(const QString& code, char instrument)
{
    CListExchInfo info;
    info.m_ListExch = code;
    info.m_Inst = char16_t(quint8(instrument));
    return info.Key();
}
} // namespace

COesListingExchPg::COesListingExchPg() : CPropertyPage(TemplateId), m_grid(std::make_unique<CGridCtrl>())
{
    m_grid->SubclassDlgItem(IdGrid, this);
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapUpdateCommandUI(IdAdd, [this](CCmdUI* ui) { ui->Enable(CanAdd()); });
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(CanDelete()); });
    MapNotifyMsg(IdGrid, GVN_ENDLABELEDIT, [this](NMHDR* hdr, LRESULT*) {
        const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
        OnEndEdit(nm->iRow, nm->iColumn);
    });
}

// Defined here because the header only forward-declares CGridCtrl and CListExchInfo, and
// unique_ptr needs the complete types to delete them.
COesListingExchPg::~COesListingExchPg() = default;

// ---------------------------------------------------------------- copy in, copy out

void COesListingExchPg::LoadFrom(const CSettingsStore&, const CBaseCache& cache)
{
    m_listExch.clear();
    // Deep copies, so edits on the page leave the cache alone until SaveTo; entries without a
    // record are skipped.
    for (const auto& [key, info] : cache.m_listExchInfo)
        if (info) m_listExch[key] = std::make_unique<CListExchInfo>(*info);
    m_dests.clear();
    for (const auto& item : cache.m_destProperties)
        m_dests.push_back({item->m_Dest, item->m_Instrument, item->m_Type});
}

void COesListingExchPg::SaveTo(CSettingsStore&, CBaseCache& cache)
{
    // Emptied first, so that records deleted on the page also disappear from the cache. The file
    // is saved last, once the map is complete again.
    cache.ClearListExchInfo();
    for (const auto& [key, info] : m_listExch)
        cache.m_listExchInfo.insert_or_assign(key, MakeOwned<CListExchInfo>(*info));
    cache.SaveListExchInfo();
}

// ---------------------------------------------------------------- the grid

bool COesListingExchPg::OnInitDialog()
{
    // Stays null if the control under this id is not the page's grid; the handlers then do
    // nothing.
    m_pGrid = GetDlgItem(IdGrid) == m_grid.get() ? m_grid.get() : nullptr;
    CPropertyPage::OnInitDialog();
    if (!m_pGrid) return true;
    m_pGrid->UseDarkLook(GetWidget()->font());
    // The columns must be in place before BuildRow fills cells by column id.
    LayoutColumns();
    for (const auto& [key, info] : m_listExch)
        BuildRow(*info, false);
    SortRows();
    return true;
}

void COesListingExchPg::LayoutColumns()
{
    m_pGrid->DeleteNonFixedRows();
    // Sixths of the width.
    constexpr int combo = int(GridCellKind::Combo);
    static constexpr CColumnDef columns[ColumnCount] = {
        {.id = ColListExch, .caption = IDS_OES_COL_LISTEXCH, .parts = 1, .width = 6, .cellKind = int(GridCellKind::Upper)},
        {.id = ColInst, .caption = IDS_OES_COL_INST, .parts = 1, .width = 0, .remainder = true},
        {.id = ColDest, .caption = IDS_OES_COL_DEST, .parts = 2, .width = -3, .cellKind = combo},
        {.id = ColCoverDest, .caption = IDS_OES_COL_COVERDEST, .parts = 2, .width = -3, .cellKind = combo}};
    m_pGrid->SetUpColumns(columns, {.divisions = 6});
    m_pGrid->SetHeaderRowHeight(int(m_pGrid->GetDefaultRowHeight() * 1.44));
}

int COesListingExchPg::BuildRow(const CListExchInfo& record, bool append)
{
    CGridCtrl& g = *m_pGrid;
    const char instrument = char(record.m_Inst);
    const bool star = record.m_ListExch == kListingStar;
    // A row count of 1 means there is only the header. Otherwise a row that is not appended goes
    // in directly below the header, and SortRows sets the final order.
    const int row = g.InsertRow(append || g.GetRowCount() == 1 ? -1 : 1);
    g.SetComboStyle(row, ColDest, GRID_CBS_SORTED_DROPDOWNLIST);
    g.SetComboStyle(row, ColCoverDest, GRID_CBS_SORTED_DROPDOWNLIST);
    // Rows of instrument 'S' offer the destinations of 'O'; other rows offer those of their own
    // instrument.
    const char offered = instrument == 'S' ? 'O' : instrument;
    QStringList options;
    for (const Destination& d : m_dests)
        if (d.instrument == offered && d.dest != kListingStar && d.type != 'A') options << d.dest;
    // The blank entry lets the user choose no destination. "*" is offered as well, except in a row
    // whose own code is "*".
    options << QStringLiteral(" ");
    if (!star) options << kListingStar;
    g.SetOptions(row, ColDest, options);
    g.SetOptions(row, ColCoverDest, options);
    g.SetItemText(row, ColListExch, record.m_ListExch);
    g.SetItemData(row, ColListExch, quintptr(quint8(instrument)));
    g.SetItemText(row, ColInst, CDisplayNames::InstrumentName(instrument));
    g.SetItemText(row, ColDest, record.m_Dest);
    g.SetItemText(row, ColCoverDest, record.m_CoverDest);
    // The code of a "*" row is locked, as it marks the default record; CanDelete and OnDeleteAll
    // spare such rows too.
    g.SetItemReadOnly(row, ColListExch, star);
    g.SetItemReadOnly(row, ColInst, true);
    g.SetItemReadOnly(row, ColCoverDest, instrument == 'S');
    return row;
}

void COesListingExchPg::SortRows()
{
    // By code, then by the displayed instrument name rather than its letter. The comparison goes
    // by character code, so "*" comes before codes that start with a letter or digit.
    m_pGrid->SortRows([this](int a, int b) {
        const int c = QString::compare(m_pGrid->GetItemText(a, ColListExch), m_pGrid->GetItemText(b, ColListExch));
        if (c != 0) return c < 0;
        return QString::compare(m_pGrid->GetItemText(a, ColInst), m_pGrid->GetItemText(b, ColInst)) < 0;
    });
}

QString COesListingExchPg::RowCode(int row) const
{
    return m_pGrid->GetItemText(row, ColListExch).trimmed();
}

char COesListingExchPg::RowInstrument(int row) const
{
    // Reverses the name that BuildRow put in the cell; callers treat 0 as an incomplete row.
    return CDisplayNames::InstrumentFromName(m_pGrid->GetItemText(row, ColInst));
}

bool COesListingExchPg::OnKillActive()
{
    if (!m_pGrid) return CPropertyPage::OnKillActive();
    // An in-place edit still open is ended before the rows are read, so that its text is counted.
    m_pGrid->EndEditing(true);
    // Rebuilt from nothing, which is how deleted rows drop out of the map.
    m_listExch.clear();
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        const QString code = RowCode(row);
        const char instrument = RowInstrument(row);
        if (code.isEmpty() || !instrument) continue;
        auto info = std::make_unique<CListExchInfo>();
        info->m_ListExch = code;
        info->m_Inst = char16_t(quint8(instrument));
        info->m_Dest = m_pGrid->GetItemText(row, ColDest);
        info->m_CoverDest = m_pGrid->GetItemText(row, ColCoverDest);
        const QString key = info->Key();
        // try_emplace leaves an existing entry alone: with two rows of the same code and
        // instrument, the upper one is kept and the lower one is dropped.
        m_listExch.try_emplace(key, std::move(info));
    }
    return CPropertyPage::OnKillActive();
}

bool COesListingExchPg::PreTranslateMessage(MSG* pMsg)
{
    if (m_pGrid) m_pGrid->ForwardDialogKey(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- commands

bool COesListingExchPg::CanAdd() const
{
    if (!m_pGrid) return false;
    const int last = m_pGrid->GetRowCount() - 1;
    // The last row needs a code and an instrument, so a freshly added row keeps Add disabled until
    // its code is filled in.
    return last >= 1 && !RowCode(last).isEmpty() && RowInstrument(last) != 0;
}

bool COesListingExchPg::CanDelete() const
{
    if (!m_pGrid) return false;
    const int row = m_pGrid->GetFocusCell().row;
    // Row 0 is the header and cannot be deleted; the upper bound guards against a focus cell
    // outside the rows.
    return row >= 1 && row < m_pGrid->GetRowCount() && m_pGrid->GetItemText(row, ColListExch) != kListingStar;
}

void COesListingExchPg::OnAdd()
{
    if (!CanAdd()) return;
    CListExchInfo record;
    // The Inst cell is read-only, so the new record has to bring its instrument along; without one
    // OnKillActive would skip the row.
    record.m_Inst = u'E';
    const int row = BuildRow(record, true);
    m_pGrid->SetFocusCell(row, ColListExch);
    m_pGrid->EnsureVisible(row, ColListExch);
}

void COesListingExchPg::OnDelete()
{
    if (!CanDelete()) return;
    m_pGrid->DeleteRow(m_pGrid->GetFocusCell().row);
}

void COesListingExchPg::OnDeleteAll()
{
    if (!m_pGrid) return;
    if (PlatformMessageBox(this, LoadResString(IDS_OES_DELETE_ALL_ASK), LoadResString(IDS_OES_LISTEXCH_CAPTION),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Runs from the bottom up, because deleting a row moves the later ones up: going down,
    // deleting row 2 would make the old row 3 the new row 2 and skip it.
    for (int row = m_pGrid->GetRowCount() - 1; row >= 1; --row)
        if (m_pGrid->GetItemText(row, ColListExch) != kListingStar) m_pGrid->DeleteRow(row);
}

void COesListingExchPg::OnEndEdit(int row, int col)
{
    // Only the code and the instrument form the key, so edits of the destination columns need no
    // check.
    if (!m_pGrid || (col != ColListExch && col != ColInst) || row < 1 || row >= m_pGrid->GetRowCount()) return;
    const QString code = RowCode(row);
    const char instrument = RowInstrument(row);
    if (code.isEmpty() || !instrument) return;
    const QString key = KeyOf(code, instrument);
    for (int other = 1; other < m_pGrid->GetRowCount(); ++other) {
        if (other == row) continue;
        const QString otherCode = RowCode(other);
        const char otherInstrument = RowInstrument(other);
        if (otherCode.isEmpty() || !otherInstrument || KeyOf(otherCode, otherInstrument) != key) continue;
        // This only warns; both rows stay in the grid until one is changed or OnKillActive picks
        // the upper one.
        PlatformMessageBox(this, LoadResString(IDS_OES_LISTEXCH_DUPLICATE), LoadResString(IDS_OES_LISTEXCH_CAPTION),
                           MB_OK | MB_ICONWARNING);
    }
}
