/*
 * Shows positions or spread groups as rows of an owner-data list, where the control holds no texts
 * and asks for them while painting. m_rows owns the rows, while m_list holds plain pointers to the
 * listed ones in display order, and m_byKey and m_bySymbol lead from a key or a quote symbol back
 * to them. Position messages create or re-test a row, quotes mark list indexes for a later
 * repaint, and the totals are counted over all owned rows and passed on to the frame's panes.
 * Whatever changes m_list has to end in ListChanged, which renumbers the rows and tells the
 * control the new count. Painting starts with a prepaint step that caches font, metrics and
 * options for the cells that follow.
 */
#include "windows/positions/PositionSummaryView.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "controls/ColumnFit.h"
#include "controls/GridSkinList.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PosRow.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platform/IniValues.h"
#include "platformgui/DrawTextFlags.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionsIds.h"

using namespace PositionsIds;
namespace PC = PosColumns;

namespace {

// Besides the header format this decides two other things: these columns are compared as text when
// sorting, and their overlong texts are left to the list instead of being shortened by
// OnCustomDraw.
bool PsLeftAligned(int column)
{
    switch (column) {
    case PC::Sym:
    case PC::Acct:
    case PC::Group:
    case PC::ExtraText:
    case PC::Expiration:
    case PC::Underlying:
    case PC::Inst:
    case PC::Description:
    case PC::Currency:
    case PC::AcctDesc:
    case PC::LocateBroker:
    case PC::BoGroup: return true;
    default: return false;
    }
}

bool PsCentred(int column)
{
    return column == PC::Size || column == PC::CallPut;
}

int PsHeaderFormat(int column)
{
    return PsLeftAligned(column) ? LVCFMT_LEFT : PsCentred(column) ? LVCFMT_CENTER : LVCFMT_RIGHT;
}

// The text columns: the left-aligned ones and the centred call/put.
bool PsTextColumn(int column)
{
    return PsLeftAligned(column) || column == PC::CallPut;
}

// Columns coloured by the sign of their value (positive and negative colours).
bool PsSignedMoney(int column)
{
    switch (column) {
    case PC::Unreal:
    case PC::Real:
    case PC::TotalPnl:
    case PC::OppChg:
    case PC::NetPnl:
    case PC::PnlPerShare:
    case PC::Exposure:
    case PC::DayExposure:
    case PC::Chg:
    case PC::OpenChg:
    case PC::PctChg:
    case PC::DailyPnl:
    case PC::DeltaExp:
    case PC::RealNc:
    case PC::UnrealNc:
    case PC::TotalNc:
    case PC::NetNc: return true;
    default: return false;
    }
}

// A spread group is not blank even without a position. Any other row is blank when it has no
// position record or the record's symbol is empty, so a row whose record DetachPositions took away
// also passes this test. Blank rows skip the filter, ignore the hidden flag and keep their place
// when sorting.
bool PsBlank(const CPositionRow& row)
{
    return !row.m_spreadGroup && (!row.m_position || row.m_position->m_Sym.isEmpty());
}

// A field of an exported line: quoted when it holds a separator, a quote or a line break.
QString PsCsvField(const QString& text)
{
    // A plain text goes out unchanged. 1,200 becomes "1,200" in quotes, so its comma does not
    // start a new field, and a quote inside a text is doubled: 5" pipe becomes "5"" pipe".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

// The header control belongs to the view through m_header; the list gets a plain pointer to it and
// needs it before Create, which asks it for the header view.
CPositionSummaryView::CPositionSummaryView() : m_header(std::make_unique<CJuxHeaderCtrl>()), m_filter(*this)
{
    SetHeaderCtrl(m_header.get());
}

CPositionSummaryView::~CPositionSummaryView() = default;

bool CPositionSummaryView::Create(CWnd* parent, UINT id)
{
    // m_frame stays null when the parent is some other window class, so the calls through it are
    // guarded by a test.
    m_frame = dynamic_cast<CPositionSummaryFrame*>(parent);
    RefreshCellOptions();
    if (!CListCtrl::Create(QString(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, QRect(),
                           parent, id))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    if (CHeaderView* header = m_header->GetHeaderView()) {
        header->setSectionsClickable(true);
        // Section 0 is the expand column and the last one the filler, and a click on either sorts
        // nothing. The column id is one less than the section, so a click on section 5 sorts by id
        // 4. Passing the header as context object ends the connection when the header is
        // destroyed.
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int logical) {
            if (logical >= 1 && logical <= CPosSettings::ColumnCount) SortByColumn(logical - 1);
        });
    }
    InstallRowDragFilter();
    return true;
}

// ------------------------------------------------------------------------------ settings

void CPositionSummaryView::ReadSettings(const QString& section, const QString& file)
{
    // The order matters here: the filter options take ExpAbs from the settings just read, and
    // RefreshCellOptions then copies both ExpAbs and backOffice into the cell options. The startup
    // filter is loaded last, when those options already hold.
    m_settings.Read(section, file);
    m_filter.m_options.expAbs = m_settings.ExpAbs;
    m_filter.m_options.backOffice = (StationRights().m_stationCfg.m_features[0] & (1u << 24)) != 0;
    RefreshCellOptions();
    if (m_settings.RestoreFilter) {
        // The stored path is cut to 512 characters before it is resolved. With an empty result no
        // file is loaded and the filter stays as it is.
        const QString startup =
            DataFile::ProgramFile(Ini::ReadString(section, QStringLiteral("StartupFilter"), {}, file).left(512));
        if (!startup.isEmpty()) m_filter.LoadFile(startup);
    }
}

void CPositionSummaryView::SaveSettings(const QString& section, const QString& file)
{
    // Widths and order changed by dragging live in the header until they are read back, so this
    // has to come before the write or the file would get the old layout.
    ReadColumnLayout();
    m_settings.Write(section, file);
    // An empty text, never a removed key.
    const QString startup = m_settings.RestoreFilter ? m_filter.CurrentFile() : QString();
    Ini::WriteString(section, QStringLiteral("StartupFilter"), startup.isNull() ? QStringLiteral("") : startup, file);
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) store->SaveAllocationSwitches();
}

void CPositionSummaryView::WriteLastFilter(const QString& section, const QString& file) const
{
    // Without a section there is no place to store the name, so nothing is written.
    if (section.isEmpty()) return;
    Ini::WriteString(section, QStringLiteral("LastFilter"), m_filter.LastFile(), file);
}

void CPositionSummaryView::BuildColumns()
{
    // The columns are rebuilt from nothing, so this can run again on an existing list. The expand
    // column goes in first, then the columns in id order, then the filler; ListColumn relies on
    // that order.
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    InsertColumn(ExpandColumn, QString(), LVCFMT_LEFT, m_mode == ModeSpreads ? GetRowHeight() : 0);
    for (int id = 0; id < CPosSettings::ColumnCount; ++id) {
        // This is a reference, so the cleaned or fitted width is written back to the settings. A
        // negative width becomes 0, and 0 means a hidden column, which is also left out of the
        // fitting below.
        int& width = m_settings.widths[size_t(id)];
        width = std::max(width, 0);
        if (!m_settings.widthsStored && width > 0)
            width = ColumnFit::Width(GetWidget()->font(), LoadResString(IdsPsColumnFirst + UINT(id)),
                                     PosCellText::WidestText(id, m_cellOptions), width);
        // The title is found by adding the id to IdsPsColumnFirst, so the string resources have to
        // be consecutive and in the same order as the column ids.
        InsertColumn(ListColumn(id), LoadResString(IdsPsColumnFirst + UINT(id)), PsHeaderFormat(id), width);
    }
    m_settings.widthsStored = true; // fitted once; from now on the window's own
    InsertColumn(FillerColumn, QString(), LVCFMT_LEFT, m_settings.widths[CPosSettings::FillerId]);
    // The settings' order knows nothing of the expand column, so it is put in front here.
    // ReadColumnLayout drops it again on the way back.
    std::vector<int> order{ExpandColumn};
    for (int id : m_settings.order)
        order.push_back(ListColumn(id));
    if (CHeaderCtrl* header = GetHeaderCtrl()) {
        header->SetOrderArray(order);
        for (int id = 0; id < CPosSettings::ColumnCount; ++id)
            header->HideItem(ListColumn(id), m_settings.widths[size_t(id)] <= 0);
        header->HideItem(ExpandColumn, m_mode != ModeSpreads);
    }
    // The columns were just inserted with their plain titles, so the filter has to mark its
    // columns again after that.
    m_filter.MarkHeaders();
    m_header->StretchLastColumn();
    ShowTotalTexts();
}

void CPositionSummaryView::ReadColumnLayout()
{
    CHeaderCtrl* header = GetHeaderCtrl();
    // Before the columns exist the header has nothing to report, and reading it would replace the
    // stored widths and order with useless values.
    if (!header || GetColumnCount() <= FillerColumn) return;
    // A hidden column is stored with width 0, the same value BuildColumns and SetColumnWidthById
    // take as "hidden". Its former width is not kept.
    for (int id = 0; id < CPosSettings::ColumnCount; ++id)
        m_settings.widths[size_t(id)] = header->IsItemHidden(ListColumn(id)) ? 0 : GetColumnWidth(ListColumn(id));
    std::vector<int> listed;
    // List columns are turned back into ids by subtracting one. Column 0, the expand column, is
    // skipped, while the filler is kept because its place is part of the stored order.
    for (int c : header->GetOrderArray())
        if (c >= 1 && c <= FillerColumn) listed.push_back(c - 1);
    m_settings.order = CPosSettings::CompleteOrder(listed.data(), int(listed.size()));
}

// Sets one column by id, where a width of 0 or less hides it. The setting is stored even before
// the columns are built, and BuildColumns then picks it up. An id outside the column range changes
// nothing; the filler is outside it too.
void CPositionSummaryView::SetColumnWidthById(int column, int width)
{
    if (column < 0 || column >= CPosSettings::ColumnCount) return;
    m_settings.widths[size_t(column)] = std::max(width, 0);
    if (GetColumnCount() <= FillerColumn) return;
    if (width > 0) SetColumnWidth(ListColumn(column), width);
    if (CHeaderCtrl* header = GetHeaderCtrl()) header->HideItem(ListColumn(column), width <= 0);
    m_header->StretchLastColumn();
}

void CPositionSummaryView::ApplySettings()
{
    // SetColumnWidthById writes to m_settings.widths as it goes, so the loop reads from a copy
    // that stays fixed.
    const std::array<int, CPosSettings::LayoutCount> widths = m_settings.widths;
    for (int id = 0; id < CPosSettings::ColumnCount; ++id)
        SetColumnWidthById(id, widths[size_t(id)]);
    m_filter.m_options.expAbs = m_settings.ExpAbs;
    RefreshCellOptions();
    // The sorted mark on the header depends on the re-sort interval: with a negative SortInterval
    // the column stays unmarked, by the same rule as in SortByColumn.
    if (m_sortColumn >= 0) m_header->SetColumnSorted(ListColumn(m_sortColumn), m_settings.SortInterval >= 0);
    ApplyColours();
}

void CPositionSummaryView::ApplyColours()
{
    const CPosSettings& s = m_settings;
    ApplyGridSkin(*this, s);
    if (QWidget* totals = GetTotalsWidget()) {
        QPalette palette = totals->palette();
        palette.setColor(QPalette::Window, QColorFromRef(s.SkinTotalColor));
        palette.setColor(QPalette::WindowText, QColorFromRef(s.SkinTextColor));
        totals->setPalette(palette);
    }
    // With an empty list the range would run from 0 to -1, so nothing is redrawn then.
    if (GetItemCount() > 0) RedrawItems(0, GetItemCount() - 1);
}

void CPositionSummaryView::ApplyFont()
{
    if (!m_settings.hasFont) return;
    const QFont font = m_settings.RowFont();
    SetFont(font);
    m_header->SetFont(font);
}

// ShowTotalTexts does not fill the total cells while the total row is switched off, so they may be
// out of date when it comes back. That is why the texts are set again after the row is shown or
// moved.
void CPositionSummaryView::ApplyTotalRowPos()
{
    ShowTotals(m_settings.TotalRowShown(), m_settings.TotalRowPos == 0);
    ShowTotalTexts();
}

// ---------------------------------------------------------------------------------- rows

QString CPositionSummaryView::RowKey(const QString& sym, const QString& acct, char instrument)
{
    // Symbol ABC, account 12 and instrument E give the key ABC-12-E. The three parts together
    // identify a position, so the same symbol in two accounts makes two rows.
    return sym + u'-' + acct + u'-' + QChar(QLatin1Char(instrument));
}

// An index outside the list gives null, so callers can pass on an index from the control or from
// an old event without a check of their own.
CPositionRow* CPositionSummaryView::RowAt(int index) const
{
    return index >= 0 && index < int(m_list.size()) ? m_list[size_t(index)] : nullptr;
}

CPositionRow* CPositionSummaryView::FindRow(const QString& key) const
{
    return m_byKey.value(key, nullptr);
}

// Takes ownership of the row and returns a reference that stays valid while m_rows grows, since
// the vector moves the pointers and not the rows. An empty key leaves the row out of m_byKey, and
// a key already present is pointed at the new row. The row is not listed yet; that is up to
// OfferRow or the caller.
CPositionRow& CPositionSummaryView::AddRow(const QString& key, std::unique_ptr<CPositionRow> row)
{
    CPositionRow& added = *row;
    m_rows.push_back(std::move(row));
    if (!key.isEmpty()) m_byKey.insert(key, &added);
    return added;
}

// Copies changed account texts into the rows of that account and returns whether a row really
// changed. Rows that already hold the same three texts are passed over, so a repeated message
// causes no redraw. The filter is not run again here.
bool CPositionSummaryView::OnAccountUpdate(const QString& acct, const QString& groupId, const QString& boGroupId,
                                           const QString& description)
{
    if (m_mode != ModePositions || acct.isEmpty()) return false;
    bool changed = false;
    for (const auto& row : m_rows) {
        if (!row->m_position || row->m_position->m_Acct != acct) continue;
        if (row->m_groupId == groupId && row->m_boGroupId == boGroupId && row->m_acctDescription == description)
            continue;
        row->m_groupId = groupId;
        row->m_boGroupId = boGroupId;
        row->m_acctDescription = description;
        changed = true;
    }
    if (changed && RowCount() > 0) RedrawItems(0, RowCount() - 1);
    return changed;
}

// Links a row to its account, aggregate and quote record in the cache. An unknown currency or
// account leaves the row's earlier texts in place, while the aggregate and the quote are
// overwritten in any case. Needs m_position to be set first, since all lookups start from it.
void CPositionSummaryView::FillAccountTexts(CPositionRow& row) const
{
    if (!row.m_position) return;
    CBaseCache& cache = GlobalCache();
    const auto currency = cache.m_symbolCurrencies.find(row.m_position->m_Sym);
    if (currency != cache.m_symbolCurrencies.end()) row.m_currency = currency->second;
    if (const CAcctItem* acct = cache.FindAccount(row.m_position->m_Acct)) {
        row.m_groupId = acct->m_GroupId;
        row.m_boGroupId = acct->m_BoGroupId;
        row.m_acctDescription = acct->m_Description;
    }
    row.m_aggregate = cache.FindAccountItemInfo(row.m_position->m_Acct);
    row.m_qualifiedSymbol = CBaseCache::QualifySymbol(row.m_position->m_Sym, row.m_position->m_Instrument);
    row.m_quote = cache.FindQuoteInfo(row.m_qualifiedSymbol, u'\0');
}

void CPositionSummaryView::BuildPositionRows()
{
    CBaseCache& cache = GlobalCache();
    const auto& accounts = std::as_const(cache.m_accountTotals);
    for (const auto& [acct, aggregate] : accounts) {
        for (const auto& position : aggregate->m_positions) {
            if (!position) continue;
            const QString key = RowKey(position->m_Sym, position->m_Acct, position->m_Instrument);
            // Positions that share a key end up in one row, which then points to the last of them.
            // The row gets a plain pointer, and the record stays owned by the cache.
            CPositionRow* row = FindRow(key);
            if (!row) row = &AddRow(key, std::make_unique<CPositionRow>());
            row->m_position = position.get();
            FillAccountTexts(*row);
        }
    }
    // The rows are offered to the list in a second pass, once all of them are linked to their
    // account and quote, which the filter may need.
    for (const auto& row : m_rows)
        OfferRow(*row);
}

void CPositionSummaryView::BuildSpreadRows()
{
    for (const auto& [spread, legs] : GlobalCache().m_spreadRows)
        AddSpreadGroup(spread);
}

// Throws all rows away and builds them again for the given mode; a value other than ModeSpreads
// means positions. Subscriptions are ended before the rows go, because RowSymbols reads the
// symbols from them, and are started again from the new rows at the end.
void CPositionSummaryView::RebuildRows(int mode)
{
    if (m_frame) m_frame->SubscribeQuotes(RowSymbols(), false);
    // The control must forget its items before the rows are destroyed, so that it does not ask for
    // a row that is gone. The lists of plain pointers are emptied before m_rows, which frees the
    // rows.
    SetItemCount(0);
    m_list.clear();
    m_hiddenRows.clear();
    m_totals.Clear();
    m_byKey.clear();
    m_rows.clear();
    m_blankCount = 0;
    m_mode = mode == ModeSpreads ? ModeSpreads : ModePositions;
    if (CHeaderCtrl* header = GetHeaderCtrl()) {
        if (GetColumnCount() > ExpandColumn) SetColumnWidth(ExpandColumn, m_mode == ModeSpreads ? GetRowHeight() : 0);
        header->HideItem(ExpandColumn, m_mode != ModeSpreads);
    }
    if (m_mode == ModePositions)
        BuildPositionRows();
    else
        BuildSpreadRows();
    TotalAndShow();
    if (m_frame) m_frame->SubscribeQuotes(RowSymbols(), true);
}

// Applies the hidden flag and the PosOnly setting but not the filter. With PosOnly on, a row with
// position 0 or without a record is left out, while spread legs are exempt. The result is also
// noted in m_shown.
bool CPositionSummaryView::IsRowVisible(CPositionRow& row) const
{
    bool visible = !row.m_hidden;
    if (PsBlank(row))
        visible = true; // a row the trader inserted stays until deleted
    else if (m_settings.PosOnly && !row.m_leg && (!row.m_position || row.m_position->m_position == 0))
        visible = false;
    row.m_shown = visible;
    return visible;
}

// Tests a row that is not yet listed and appends it to the end of m_list if it passes. It does not
// look whether the row is already there, so callers empty the list first, as RefillList does, or
// check m_listIndex, as RestoreHiddenRows does. The control learns of the new row through
// ListChanged.
bool CPositionSummaryView::OfferRow(CPositionRow& row)
{
    if (!PsBlank(row) && !m_filter.Accepts(row)) {
        row.m_listIndex = -1;
        return false;
    }
    if (!IsRowVisible(row)) {
        row.m_listIndex = -1;
        return false;
    }
    row.m_listIndex = int(m_list.size());
    m_list.push_back(&row);
    return true;
}

// Tests a row again after its data changed and returns 0 when its listing stays the same, 1 when
// it was appended and 2 when it was taken out. After 1 or 2 the caller has to call ListChanged.
// Legs give 0, because they come and go with their group.
int CPositionSummaryView::RefreshRow(CPositionRow& row)
{
    if (row.m_leg) return 0;
    const bool listed = row.m_listIndex >= 0;
    const bool show = (PsBlank(row) || m_filter.Test(row)) && IsRowVisible(row);
    row.m_shown = show;
    if (listed && !show) {
        m_list.erase(m_list.begin() + row.m_listIndex);
        row.m_listIndex = -1;
        return 2;
    }
    if (!listed && show) {
        row.m_listIndex = int(m_list.size());
        m_list.push_back(&row);
        return 1;
    }
    return 0;
}

void CPositionSummaryView::ReindexRows()
{
    // All owned rows are reset first, so a row that has left m_list ends with -1, which the rest
    // of the code reads as "not listed".
    for (const auto& row : m_rows)
        row->m_listIndex = -1;
    // Both containers hold list indexes, which mean other rows once the order changes. Pending
    // repaints can be dropped, because ListChanged redraws the whole list.
    m_bySymbol.clear();
    m_dirty.clear();
    for (int i = 0; i < int(m_list.size()); ++i) {
        CPositionRow& row = *m_list[size_t(i)];
        row.m_listIndex = i;
        // Several rows can show the same symbol, for example one per account, so the symbol leads
        // to a list of indexes.
        if (!row.m_qualifiedSymbol.isEmpty()) m_bySymbol[row.m_qualifiedSymbol].append(i);
    }
}

void CPositionSummaryView::ListChanged()
{
    ReindexRows();
    SetItemCount(int(m_list.size()));
    if (!m_list.empty()) RedrawItems(0, int(m_list.size()) - 1);
}

// Brings one position into the list. A known key gets its record pointer renewed and its row
// re-tested; an unknown one gets a new row, which is kept and subscribed even when the filter does
// not list it. Outside the positions tab the message is ignored.
void CPositionSummaryView::OnPositionUpdate(const CPositionMsg& msg, CPositionItemEx* position)
{
    if (m_mode != ModePositions || !position) return;
    const QString key = RowKey(position->m_Sym, position->m_Acct, position->m_Instrument);
    Q_UNUSED(msg);
    // A manager's window holds every account: the 5 s refresh re-tests the rows and counts the totals.
    const bool manager = StationRights().m_cmdInfo.m_bMgr;
    if (CPositionRow* row = FindRow(key)) {
        row->m_position = position;
        if (manager) return;
        switch (RefreshRow(*row)) {
        // Where the listing did not change, repainting the one row is enough. Other results have
        // moved indexes, so the whole list is renumbered; a row that has just appeared stands at
        // the end until the next sort.
        case 0:
            if (row->m_listIndex >= 0) Update(row->m_listIndex);
            break;
        default: ListChanged(); break;
        }
        m_totals.Update(*row, TotalRules());
        ShowTotalTexts();
        return;
    }
    CPositionRow& row = AddRow(key, std::make_unique<CPositionRow>());
    row.m_position = position;
    FillAccountTexts(row);
    if (OfferRow(row)) ListChanged();
    if (!manager) {
        m_totals.Update(row, TotalRules());
        ShowTotalTexts();
    }
    if (m_frame) m_frame->SubscribeQuotes({row.m_qualifiedSymbol}, true);
}

// Marks the rows of a symbol instead of painting them. m_dirty is a set, so ten quotes for one
// symbol before the next RepaintDirtyRows still cost one repaint per row. The symbol has to be in
// the qualified form that m_bySymbol uses as its key.
void CPositionSummaryView::OnQuoteUpdate(const QString& symbol)
{
    if (StationRights().m_cmdInfo.m_bMgr) return; // its rows are repainted by the 5 s refresh
    const auto found = m_bySymbol.constFind(symbol);
    if (found == m_bySymbol.constEnd()) return;
    for (int index : *found)
        m_dirty.insert(index);
}

void CPositionSummaryView::RepaintDirtyRows()
{
    // The set is emptied before painting, so a mark made meanwhile waits for the next call. The
    // size test drops indexes beyond the present end of the list.
    const QSet<int> dirty = std::exchange(m_dirty, {});
    for (int index : dirty)
        if (index < int(m_list.size())) Update(index);
}

// Without force, rows are re-tested when their quote or their position is flagged as changed;
// force re-tests them all. The totals are counted and the list redrawn in either case, even when
// no row came or went.
void CPositionSummaryView::RefreshAll(bool force)
{
    bool changed = false;
    for (const auto& row : m_rows) {
        if (!force && !(row->m_quote && row->m_quote->m_changed) && !(row->m_position && row->m_position->m_changed))
            continue;
        // RefreshRow stands on the left of the || on purpose: with changed on the left, the call
        // would be skipped for all rows after the first change.
        changed = RefreshRow(*row) != 0 || changed;
    }
    if (changed) {
        ReexpandSpreads(); // a group that came or went takes its legs along
        ListChanged();
    }
    ComputeTotals();
    if (!m_list.empty()) RedrawItems(0, int(m_list.size()) - 1);
}

// Looks the quote records up again for rows that have a position, so that their pointers lead to
// the cache's present records. A symbol without a record leaves m_quote null.
void CPositionSummaryView::RelinkQuotes()
{
    CBaseCache& cache = GlobalCache();
    for (const auto& row : m_rows) {
        if (!row->HasPosition()) continue;
        row->m_qualifiedSymbol = CBaseCache::QualifySymbol(row->m_position->m_Sym, row->m_position->m_Instrument);
        row->m_quote = cache.FindQuoteInfo(row->m_qualifiedSymbol, u'\0');
    }
}

// Drops the rows' plain pointers into the cache, so that painting and totals no longer reach those
// records. A row that owns its record, such as an inserted blank one, keeps it. The rows
// themselves stay.
void CPositionSummaryView::DetachPositions()
{
    for (const auto& row : m_rows) {
        row->m_aggregate = nullptr; // the account aggregates go with the positions
        if (row->OwnsPosition() || !row->HasPosition()) continue;
        row->m_position = nullptr;
        row->m_legRecord = nullptr;
    }
    // The total row's accounts are those aggregates too: it counts again without them.
    ComputeTotals();
}

// Returns the distinct quote symbols of all owned rows, including hidden and filtered ones, so a
// row keeps its quotes while it is not listed. Two rows of one symbol in different accounts give a
// single entry.
QStringList CPositionSummaryView::RowSymbols() const
{
    QStringList symbols;
    QSet<QString> seen;
    for (const auto& row : m_rows) {
        if (!row->HasPosition() || row->m_qualifiedSymbol.isEmpty() || seen.contains(row->m_qualifiedSymbol)) continue;
        seen.insert(row->m_qualifiedSymbol);
        symbols << row->m_qualifiedSymbol;
    }
    return symbols;
}

// -------------------------------------------------------------------------------- totals

CPosTotals::Rules CPositionSummaryView::TotalRules() const
{
    CPosTotals::Rules rules;
    rules.spreadsTab = m_mode == ModeSpreads;
    // Flat rows left out by PosOnly are added to the totals when IncHidden asks for it and the
    // total row is shown; if one of the three settings is off, they are not.
    rules.addHiddenFlat = m_settings.PosOnly && m_settings.IncHidden && m_settings.TotalRowShown();
    // The function holds a pointer to this view, so the rules must not be kept longer than the
    // view lives.
    rules.accepts = [this](const CPositionRow& row) { return m_filter.Test(row); };
    return rules;
}

void CPositionSummaryView::ComputeTotals()
{
    // The totals get all owned rows, not m_list, so rows missing from the list can still count.
    // The rules decide which ones do.
    std::vector<CPositionRow*> all;
    all.reserve(m_rows.size());
    for (const auto& row : m_rows)
        all.push_back(row.get());
    m_totals.Rebuild(all, TotalRules());
    ShowTotalTexts();
}

// Collects what the cell texts depend on from the settings, the filter options and the shared
// objects. It has to run after m_filter.m_options.backOffice is set, since it copies that value.
// Without a settings store the size and last-tick options keep their previous values.
void CPositionSummaryView::RefreshCellOptions()
{
    PosCellText::Options& o = m_cellOptions;
    o.values.expAbs = m_settings.ExpAbs;
    o.values.backOffice = m_filter.m_options.backOffice;
    o.numbers = &NumberFormat();
    // Option values show only for a quote service the station is entitled to.
    o.marketEnabled = [](int service) { return OrderEntryWindowOps().IsMarketEnabled(service); };
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        o.sizeHundreds = store->m_SizeHundreds;
        o.showLastTick = store->m_ShowLastTick;
    }
}

Qt::Alignment CPositionSummaryView::ColumnAlignment(int id)
{
    return PsLeftAligned(id) ? Qt::AlignLeft : PsCentred(id) ? Qt::AlignHCenter : Qt::AlignRight;
}

QString CPositionSummaryView::CellText(int index, int column) const
{
    const CPositionRow* row = RowAt(index);
    if (!row || column < 0 || column >= CPosSettings::ColumnCount) return {};
    return PosCellText::Cell(*row, column, m_cellOptions);
}

QString CPositionSummaryView::TotalText(int column) const
{
    if (column < 0 || column >= CPosSettings::ColumnCount || !m_settings.IsTotalColumn(column)) return {};
    return PosCellText::TotalCell(m_totals.Row(), column, m_cellOptions);
}

void CPositionSummaryView::ShowTotalTexts()
{
    // The total cells can be set once the filler, the last column, exists. The frame's panes are
    // updated regardless, because they do not depend on the total row.
    if (m_settings.TotalRowShown() && GetColumnCount() > FillerColumn) {
        for (int id = 0; id < CPosSettings::ColumnCount; ++id)
            SetTotalText(ListColumn(id), m_settings.IsTotalColumn(id)
                                             ? PosCellText::TotalCell(m_totals.Row(), id, m_cellOptions)
                                             : QString());
    }
    if (m_frame) m_frame->UpdateTotalPanes();
}

// ------------------------------------------------------------------------------- sorting

bool CPositionSummaryView::IsSortable(int column)
{
    return column >= 0 && column < CPosSettings::ColumnCount && column != PC::Conver && column != PC::Hedges &&
           column != PC::Size;
}

bool CPositionSummaryView::IsFilterable(int column)
{
    return column >= 0 && column < CPosSettings::ColumnCount && PC::FilterMode(column) != PC::ModeNone;
}

// Returns a negative, zero or positive value in ascending order; SortRows reverses it for
// descending. Rows count as equal when a position is missing, when the column cannot be sorted, or
// when a quote column lacks a quote on either side.
int CPositionSummaryView::CompareRows(const CPositionRow& a, const CPositionRow& b, int column,
                                      const PosColumns::Options& options)
{
    if (!a.m_position || !b.m_position || !IsSortable(column)) return 0;
    if (PC::IsQuoteColumn(column) && (!a.m_quote || !b.m_quote)) return 0;
    const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
    // The expiration by its stored date, the instrument by its letter: not by the texts shown.
    if (column == PC::Expiration) return order(a.m_quote->m_Maturity, b.m_quote->m_Maturity);
    if (column == PC::Inst) return order(a.m_position->m_Instrument, b.m_position->m_Instrument);
    const PC::CellData va = PC::CellValue(a, column, options);
    const PC::CellData vb = PC::CellValue(b, column, options);
    if (PsTextColumn(column)) return va.text < vb.text ? -1 : vb.text < va.text ? 1 : 0;
    // With expAbs on, exposures are compared by size without their sign: -500 counts as 500 and
    // comes after 300, while with expAbs off it comes before.
    if (column == PC::Exposure || column == PC::DayExposure) {
        const double x = options.expAbs ? std::abs(va.number) : va.number;
        const double y = options.expAbs ? std::abs(vb.number) : vb.number;
        return x < y ? -1 : y < x ? 1 : 0;
    }
    return va.number < vb.number ? -1 : vb.number < va.number ? 1 : 0;
}

// A second call for the same column turns the direction round, and another column starts
// ascending. The old column's mark is removed before m_sortColumn is overwritten, since afterwards
// it could no longer be found.
void CPositionSummaryView::SortByColumn(int column)
{
    if (!IsSortable(column)) return;
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        if (m_sortColumn >= 0) m_header->SetColumnSorted(ListColumn(m_sortColumn), false);
        m_sortColumn = column;
        m_sortAscending = true;
        if (m_settings.SortInterval >= 0) m_header->SetColumnSorted(ListColumn(column), true);
    }
    m_header->SetSortColumn(ListColumn(column));
    m_header->SetSortAscending(m_sortAscending);
    SortRows(column, m_sortAscending);
}

void CPositionSummaryView::SortRows(int column, bool ascending)
{
    if (!IsSortable(column)) return;
    // The selection is remembered by row, because the indexes change with the sort. Selected legs
    // are left out, as legs are put back by ReexpandSpreads.
    std::vector<CPositionRow*> selected;
    for (int i : SelectedIndexes())
        if (!m_list[size_t(i)]->m_leg) selected.push_back(m_list[size_t(i)]);
    // The groups are sorted alone; the legs of the expanded ones come back below them.
    if (m_mode == ModeSpreads) std::erase_if(m_list, [](const CPositionRow* row) { return row->m_leg; });
    // Blank rows the trader inserted keep their places; the others are ordered around them.
    std::vector<CPositionRow*> sorted;
    sorted.reserve(m_list.size());
    for (CPositionRow* row : m_list)
        if (!PsBlank(*row)) sorted.push_back(row);
    const PosColumns::Options options = m_cellOptions.values;
    // In the two position columns flat rows go to the bottom in both directions. The positions
    // 300, 0 and -200 become -200, 300, 0 ascending and 300, -200, 0 descending.
    const bool flatLast = column == PC::Pos || column == PC::DayPos;
    // The sort is stable, so rows with equal values keep their earlier order, and sorting by
    // account and then by symbol leaves the accounts in order within a symbol.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const CPositionRow* a, const CPositionRow* b) {
        if (flatLast && a->m_position && b->m_position) {
            const double x = PC::CellValue(*a, column, options).number;
            const double y = PC::CellValue(*b, column, options).number;
            if ((x == 0) != (y == 0)) return y == 0;
        }
        const int c = CompareRows(*a, *b, column, options);
        return ascending ? c < 0 : c > 0;
    });
    // The sorted rows are dealt out to the places that are not blank. A list of C, blank, A sorted
    // ascending becomes A, blank, C. The number of such places equals the number of sorted rows,
    // so next does not run past the end.
    auto next = sorted.begin();
    for (CPositionRow*& place : m_list)
        if (!PsBlank(*place)) place = *next++;
    ReexpandSpreads();
    ListChanged();
    // ListChanged has just renumbered the rows, so m_listIndex now gives the new places for the
    // selection. A row that is no longer listed has -1 and is not selected again.
    SetItemState(-1, 0, LVIS_SELECTED);
    for (CPositionRow* row : selected)
        if (row->m_listIndex >= 0) SetItemState(row->m_listIndex, LVIS_SELECTED, LVIS_SELECTED);
}

void CPositionSummaryView::Resort()
{
    if (m_sortColumn >= 0) SortRows(m_sortColumn, m_sortAscending);
}

// Both ways out lead to ListChanged, directly or at the end of SortRows, so a caller that has
// filled m_list needs no further step to show it.
void CPositionSummaryView::TotalAndShow()
{
    ComputeTotals();
    if (m_sortColumn >= 0)
        SortRows(m_sortColumn, m_sortAscending);
    else
        ListChanged();
}

// ------------------------------------------------------------------------------ selection

QList<int> CPositionSummaryView::SelectedIndexes() const
{
    QList<int> indexes;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        indexes << i;
    return indexes;
}

// Gives a row when exactly one is selected; with none or several the result is null.
CPositionRow* CPositionSummaryView::SelectedRow() const
{
    const QList<int> indexes = SelectedIndexes();
    return indexes.size() == 1 ? RowAt(indexes.first()) : nullptr;
}

// An index outside the list, such as -1 for an emptied one, just clears the selection.
void CPositionSummaryView::SelectOnlyIndex(int index)
{
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (index < 0 || index >= RowCount()) return;
    SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(index);
}

void CPositionSummaryView::SetActiveFrame(bool active)
{
    if (m_activeFrame == active) return;
    m_activeFrame = active;
    // OnCustomDraw shows the selection in the active window and not in an inactive one, so the
    // selected rows have to be repainted when this changes.
    for (int i : SelectedIndexes())
        Update(i);
}

// ---------------------------------------------------------------------------- row editing

bool CPositionSummaryView::CanInsertBlankRow() const
{
    const QList<int> indexes = SelectedIndexes();
    // The new row goes above the selected one. Index 0 is refused, so a blank row cannot be put
    // above the first row.
    return m_mode == ModePositions && indexes.size() == 1 && indexes.first() > 0;
}

void CPositionSummaryView::InsertBlankRow()
{
    if (!CanInsertBlankRow()) return;
    const int at = SelectedIndexes().first();
    auto blank = std::make_unique<CPositionRow>();
    blank->MakeTotal(); // an empty record of its own
    blank->m_position->m_Sym.clear();
    blank->m_position->m_Acct.clear();
    // The running number gives several blank rows different keys. RebuildRows, which drops all
    // rows, sets it back to 0.
    CPositionRow& row = AddRow(QStringLiteral("\x01blank-%1").arg(++m_blankCount), std::move(blank));
    m_list.insert(m_list.begin() + at, &row);
    ListChanged();
    SelectOnlyIndex(at);
}

bool CPositionSummaryView::CanDeleteRow() const
{
    const CPositionRow* row = SelectedRow();
    return m_mode == ModePositions && row && PsBlank(*row);
}

void CPositionSummaryView::DeleteBlankRow()
{
    if (!CanDeleteRow()) return;
    CPositionRow* row = SelectedRow();
    const int at = row->m_listIndex;
    m_list.erase(m_list.begin() + at);
    // The row does not know its own key, so the map is searched by value. The entries in m_list
    // and m_byKey have to go before m_rows gives up the row, because that frees it and they would
    // point to nothing.
    for (auto it = m_byKey.begin(); it != m_byKey.end(); ++it)
        if (it.value() == row) {
            m_byKey.erase(it);
            break;
        }
    std::erase_if(m_rows, [row](const std::unique_ptr<CPositionRow>& r) { return r.get() == row; });
    ListChanged();
    // The selection moves to the row that took the deleted one's place. Deleting index 4 of five
    // rows leaves four and selects index 3; deleting the sole row gives -1, which selects nothing.
    SelectOnlyIndex(std::min(at, RowCount() - 1));
}

bool CPositionSummaryView::CanMoveRow(bool up) const
{
    const QList<int> indexes = SelectedIndexes();
    if (m_mode != ModePositions || RowCount() < 2 || indexes.size() != 1) return false;
    return up ? indexes.first() > 0 : indexes.first() < RowCount() - 1;
}

// Swaps the row with its neighbour in m_list and keeps it selected. The order is not stored
// anywhere else, so it holds until the rows are next sorted or refilled.
void CPositionSummaryView::MoveRow(bool up)
{
    if (!CanMoveRow(up)) return;
    const int at = SelectedIndexes().first();
    const int to = up ? at - 1 : at + 1;
    std::swap(m_list[size_t(at)], m_list[size_t(to)]);
    ListChanged();
    SelectOnlyIndex(to);
}

void CPositionSummaryView::HideSelectedRows()
{
    if (m_mode != ModePositions) return;
    const QList<int> indexes = SelectedIndexes();
    if (indexes.isEmpty()) return;
    for (int i : indexes) {
        CPositionRow* row = m_list[size_t(i)];
        row->m_hidden = true;
        m_hiddenRows.append(row);
    }
    // The rows are erased from the highest index down, so the lower indexes still to come stay
    // right. Hiding 2 and 5 takes out 5 first; the other way round, the row wanted at 5 would
    // already have moved to 4.
    for (int k = int(indexes.size()) - 1; k >= 0; --k)
        m_list.erase(m_list.begin() + indexes[k]);
    SetItemState(-1, 0, LVIS_SELECTED);
    ListChanged();
    ComputeTotals();
}

void CPositionSummaryView::RestoreHiddenRows()
{
    if (m_mode != ModePositions || m_hiddenRows.isEmpty()) return;
    // The stored list is emptied as the loop takes it over. Clearing the flag does not guarantee a
    // place in the list: OfferRow still applies the filter and PosOnly.
    for (CPositionRow* row : std::exchange(m_hiddenRows, {})) {
        row->m_hidden = false;
        if (row->m_listIndex < 0) OfferRow(*row);
    }
    TotalAndShow(); // back at the end, then in the list's sort
}

// ------------------------------------------------------------------------------ texts out

std::vector<int> CPositionSummaryView::ShownColumnIds() const
{
    std::vector<int> shown;
    for (int id : m_settings.order)
        if (id < CPosSettings::ColumnCount && GetColumnWidth(ListColumn(id)) > 0) shown.push_back(id);
    return shown;
}

// Builds tab-separated lines: the headers, then the total row if shown, then the selected rows.
// With nothing selected the text is empty, without even the headers.
QString CPositionSummaryView::CopyText() const
{
    const QList<int> selected = SelectedIndexes();
    if (selected.isEmpty()) return {};
    const std::vector<int> shown = ShownColumnIds();
    QStringList lines;
    QStringList fields;
    // The header texts as shown (a filtered column's with its condition).
    for (int id : shown)
        fields << (m_header ? m_header->GetColumnText(ListColumn(id)) : LoadResString(IdsPsColumnFirst + UINT(id)));
    lines << fields.join(u'\t');
    if (m_settings.TotalRowShown()) {
        fields.clear();
        for (int id : shown)
            fields << TotalText(id);
        lines << fields.join(u'\t');
    }
    for (int index : selected) {
        fields.clear();
        for (int id : shown)
            fields << CellText(index, id);
        lines << fields.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Unlike CopyText this takes all listed rows whatever is selected, puts the total row last and
// uses the plain column titles, without filter conditions. The text ends with a line break.
QString CPositionSummaryView::ExportText() const
{
    const std::vector<int> shown = ShownColumnIds();
    QStringList lines;
    QStringList fields;
    for (int id : shown)
        fields << PsCsvField(LoadResString(IdsPsColumnFirst + UINT(id)));
    lines << fields.join(u',');
    for (int index = 0; index < RowCount(); ++index) {
        fields.clear();
        for (int id : shown)
            fields << PsCsvField(CellText(index, id));
        lines << fields.join(u',');
    }
    if (m_settings.TotalRowShown()) {
        fields.clear();
        for (int id : shown)
            fields << PsCsvField(TotalText(id));
        lines << fields.join(u',');
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Turns a horizontal position in the header into a column id, or -1 over the expand column, over
// the filler or beside the sections.
int CPositionSummaryView::ColumnIdAt(int x) const
{
    const CHeaderView* header = m_header->GetHeaderView();
    if (!header) return -1;
    const int logical = header->logicalIndexAt(x);
    return logical >= 1 && logical <= CPosSettings::ColumnCount ? logical - 1 : -1;
}

// ------------------------------------------------------------------------- filter host

QString CPositionSummaryView::TraderName()
{
    const QString name = StationRights().m_cmdInfo.m_strPid;
    return name.isEmpty() ? PageUtil::Text(IdsPsTitle, "Position Summary") : name;
}

// Runs the filter over all rows again and fills m_list from the start. Legs are skipped here,
// because ReexpandSpreads puts them below the groups that passed. The order is that of m_rows
// until TotalAndShow applies the sort column, if there is one.
void CPositionSummaryView::RefillList()
{
    m_list.clear();
    for (const auto& row : m_rows) {
        row->m_listIndex = -1;
        if (!row->m_leg) OfferRow(*row);
    }
    ReexpandSpreads();
    TotalAndShow();
}

CBaseFrame* CPositionSummaryView::FilterDialogParent()
{
    return m_frame;
}

CJuxHeaderCtrl& CPositionSummaryView::FilterHeader()
{
    return *m_header;
}

// ----------------------------------------------------------------------------- lookups

double CPositionSummaryView::AcctFxRate(const QString&, const CQuoteInfo*, const QString&)
{
    // Spread legs are priced in the account's currency by the cache already.
    return 1.0;
}

const CPositionItemEx* CPositionSummaryView::FindPosition(const QString& acct, const QString& sym, char instrument)
{
    return GlobalCache().FindPosition(acct, sym, instrument);
}

const COrderUpdateItem* CPositionSummaryView::FindOrder(qint32 recordId)
{
    return GlobalCache().FindOrder(recordId);
}

// ------------------------------------------------------------------------------- drawing

void CPositionSummaryView::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    // OnCustomDraw has just worked out the text of this cell and left it in m_drawnText, so it is
    // handed over instead of being built twice. The index is reset because the text has been moved
    // out; a later request for the same cell builds it afresh.
    if (info.item.iItem == m_drawnIndex && info.item.iSubItem == m_drawnColumn) {
        m_drawnIndex = -1;
        *info.item.pszText = std::move(m_drawnText);
        return;
    }
    *info.item.pszText = CellText(info.item.iItem, info.item.iSubItem - 1);
}

COLORREF CPositionSummaryView::CellColour(const CPositionRow& row, int column) const
{
    const CPosSettings& s = m_settings;
    if (!row.HasPosition()) return s.SkinTextColor;
    const CPositionItemEx& p = *row.m_position;
    auto bySign = [](double v, COLORREF above, COLORREF below, COLORREF other) {
        return v > 0 ? above : v < 0 ? below : other;
    };
    // ColorRow gives the whole row one colour and overrides the rules by column below. With
    // ColorRowBy 0 the sign of the position decides; with 1 it is the last tick, provided there is
    // a quote, its service is enabled and the last price is not negative. Otherwise the plain text
    // colour is used.
    if (s.ColorRow) {
        if (s.ColorRowBy == 0) return bySign(p.m_position, s.SkinLongColor, s.SkinShortColor, s.SkinTextColor);
        const bool tradeData = row.m_quote && (!m_cellOptions.marketEnabled ||
                                                m_cellOptions.marketEnabled(row.m_quote->m_QuoteService));
        if (s.ColorRowBy == 1 && tradeData && row.m_quote->m_LastPrice >= 0) {
            if (row.m_quote->m_LastTick == 'D') return s.SkinNegColor;
            if (row.m_quote->m_LastTick == 'U') return s.SkinPosColor;
        }
        return s.SkinTextColor;
    }
    switch (column) {
    case PC::Sym:
    case PC::Acct:
    case PC::Pos: return bySign(p.m_position, s.SkinLongColor, s.SkinShortColor, s.SkinTextColor);
    case PC::OpgPos: return bySign(p.m_OpeningPosition, s.SkinLongColor, s.SkinShortColor, s.SkinTextColor);
    case PC::DayPos:
    case PC::PosDelta:
    case PC::PosGamma:
    case PC::PosTheta:
        // The colour follows the computed number and not the text shown, so a small negative value
        // that the format rounds to zero still gets the colour for negative ones. Exactly 0 takes
        // the plain text colour.
        return bySign(PC::CellValue(row, column, m_filter.m_options).number, s.SkinLongColor, s.SkinShortColor,
                      s.SkinTextColor);
    default: break;
    }
    if (!PsSignedMoney(column)) return s.SkinTextColor;
    return bySign(PC::CellValue(row, column, m_filter.m_options).number, s.SkinPosColor, s.SkinNegColor,
                  s.SkinTextColor);
}

void CPositionSummaryView::DrawSize(QPainter& p, const QRect& cell, const CPositionRow& row, const QColor& text) const
{
    const CQuoteInfo* q = row.m_quote;
    if (!q || q->m_BidSize < 0 || q->m_AskSize < 0) return;
    const QString value = PosCellText::Cell(row, PC::Size, m_cellOptions);
    const qsizetype x = value.indexOf(u'x');
    if (x < 0) return;
    const QFontMetrics metrics = p.fontMetrics();
    const int bidWidth = metrics.horizontalAdvance(value.left(x));
    // The text is placed so that its x lies on the middle of the cell, which lines the x up from
    // row to row. With the middle at 50, a bid 20 wide and an x 6 wide, the text starts at 50 - 20
    // - 3 = 27. A bid too long for its half starts at the cell's left edge and pushes the x to the
    // right.
    const int left = std::max(cell.left(), cell.center().x() - bidWidth - metrics.horizontalAdvance(u'x') / 2);
    p.setPen(text);
    p.drawText(QRect(left, cell.top(), cell.right() - left, cell.height()), int(Qt::AlignVCenter | Qt::AlignLeft),
               value);
}

void CPositionSummaryView::DrawGridLines(QPainter& p, const QRect& cell) const
{
    if (!m_settings.SkinGridLines) return;
    p.setPen(QColorFromRef(m_settings.SkinGridColor));
    // Drawing just the right and bottom edges is enough, since the neighbours to the left and
    // above supply the other two.
    p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
}

void CPositionSummaryView::FindFrameEdges()
{
    // From the row's left edge to the filler: the shown columns before it in display order.
    m_frameLeft = m_frameRight = -1;
    const CHeaderView* header = m_header->GetHeaderView();
    if (!header) return;
    for (int v = 0; v < header->count(); ++v) {
        const int column = header->logicalIndex(v);
        if (column == FillerColumn) break;
        if (header->isSectionHidden(column) || header->sectionSize(column) <= 0) continue;
        const int x = header->sectionViewportPosition(column);
        if (m_frameLeft < 0) m_frameLeft = x;
        // The right edge is the last pixel inside the section: one that starts at 100 and is 60
        // wide ends at 159. If no column is shown, both edges stay -1 and DrawRowFrame draws
        // nothing.
        m_frameRight = x + header->sectionSize(column) - 1;
    }
}

void CPositionSummaryView::DrawRowFrame(QPainter& p, const QRect& rowRect) const
{
    // Two pixels inside the row's edges, drawn over the row's cells and grid lines.
    if (m_frameLeft < 0 || m_frameRight - m_frameLeft < 4) return;
    const QColor colour = m_frameColour.isValid() ? m_frameColour : QColor(0, 114, 198);
    const QRect r(m_frameLeft, rowRect.top(), m_frameRight - m_frameLeft + 1, rowRect.height());
    p.fillRect(QRect(r.left(), r.top(), r.width(), 2), colour);
    // QRect::bottom() is the last pixel row inside the rectangle. For a row 20 high starting at 0
    // it is 19, so this bar covers 17 and 18 and leaves 19, where the horizontal grid line runs.
    // The right bar leaves out the last pixel column in the same way.
    p.fillRect(QRect(r.left(), r.bottom() - 2, r.width(), 2), colour);
    p.fillRect(QRect(r.left(), r.top(), 2, r.height() - 1), colour);
    p.fillRect(QRect(r.right() - 2, r.top(), 2, r.height() - 1), colour);
}

// Called for the stages of a paint in turn: once for the whole list, then per row, then per cell,
// and again after a framed row. The return value tells the list which further calls are wanted and
// whether it still draws the cell itself.
LRESULT CPositionSummaryView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
        RefreshCellOptions(); // the trader's number settings may have changed since the last paint
        // Font, metrics, highlight mode and frame edges are fetched once per paint and reused by
        // the cells. The row and cell stages rely on this having run.
        m_paintFont = GetFont();
        m_metrics.emplace(m_paintFont);
        const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
        m_rowHilite = store ? store->m_RowHilite : 0;
        FindFrameEdges();
        return CDRF_NOTIFYITEMDRAW;
    }
    const int index = int(cd.nmcd.dwItemSpec);
    const CPositionRow* row = RowAt(index);
    if (!row) return CDRF_DODEFAULT;
    // RowHilite 0 fills a selected row, 1 frames it, other values leave it looking like the others.
    const bool marked = (cd.nmcd.uItemState & CDIS_SELECTED) && m_activeFrame;
    const bool selected = marked && m_rowHilite == 0;
    const bool framed = marked && m_rowHilite == 1;
    // The background colour that comes in is kept for the frame before the row stripe replaces it;
    // DrawRowFrame needs it later, after the cells are painted. Even indexes get the first stripe
    // colour and odd ones the second. The call after painting is asked for when the row is framed.
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // A selected row of an inactive window looks like the others.
        if (framed) m_frameColour = cd.clrTextBk;
        if (!selected) cd.clrTextBk = QColorFromRef(index % 2 ? m_settings.SkinSecondColor : m_settings.SkinFirstColor);
        return CDRF_NOTIFYSUBITEMDRAW | (framed ? CDRF_NOTIFYPOSTPAINT : 0);
    }
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        if (framed && cd.nmcd.hdc) DrawRowFrame(*cd.nmcd.hdc, cd.nmcd.rc);
        return CDRF_DODEFAULT;
    }
    const int listColumn = cd.iSubItem;
    if (listColumn == FillerColumn) return CDRF_DODEFAULT;
    // The text has a margin of 6 pixels on either side, so a column of 12 or less has no room for
    // it and is left undrawn.
    if (GetColumnWidth(listColumn) <= 12 || !cd.nmcd.hdc) return CDRF_SKIPDEFAULT;
    QPainter& p = *cd.nmcd.hdc;
    const QRect cell = cd.nmcd.rc;
    if (row->m_insertMark) {
        // A line over the row (under the last one when dropping at the end) where a dragged row goes.
        const QColor ink = QColorFromRef(m_settings.SkinTextColor);
        // The blue part of the text colour is inverted to set the line apart from the text: black
        // gives pure blue.
        p.setPen(QColor(ink.red(), ink.green(), 255 - ink.blue()));
        const int y = row->m_markBelow ? cell.bottom() : cell.top();
        p.drawLine(cell.left(), y, cell.right(), y);
    }
    if (listColumn == ExpandColumn) {
        if (row->m_spreadGroup) {
            // The box keeps 3 pixels of space within the shorter side of the cell, so a cell of 20
            // by 20 gets a box of 14. A collapsed group shows a plus; an expanded one lacks the
            // upright stroke and shows a minus.
            const int side = std::min(cell.width(), cell.height()) - 6;
            const QRect box(cell.left() + (cell.width() - side) / 2, cell.top() + 3, side, side);
            p.fillRect(box, QColor(60, 60, 60));
            p.setPen(QColor(92, 92, 92));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            p.setPen(QColor(230, 230, 230));
            p.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
            if (!row->m_expanded) p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
        }
        return CDRF_SKIPDEFAULT;
    }
    const int column = listColumn - 1;
    // A filled selected row keeps the list's own text colour, which goes with the selection
    // background; the colours by sign are for the other rows.
    const QColor text = selected ? cd.clrText : QColorFromRef(CellColour(*row, column));
    if (column == PC::Size) {
        DrawSize(p, cell.adjusted(6, 0, -6, 0), *row, text);
        DrawGridLines(p, cell);
        return CDRF_SKIPDEFAULT;
    }
    QString value = CellText(index, column);
    // A right-aligned text wider than its cell starts at the left and ends in an ellipsis; every
    // other cell is drawn by the list itself from the text kept here.
    const int room = cell.width() - 12;
    // A cell 60 wide leaves 48 for the text. A number that does not fit would lose its leading
    // digits if it stayed right-aligned, so it is drawn here from the left with an ellipsis.
    if (!PsLeftAligned(column) && !PsCentred(column) && m_metrics && TextWidth(m_paintFont, value) > room) {
        p.setPen(text);
        p.drawText(cell.adjusted(6, 0, -6, 0), int(Qt::AlignLeft | Qt::AlignVCenter),
                   m_metrics->elidedText(value, Qt::ElideRight, room));
        DrawGridLines(p, cell);
        return CDRF_SKIPDEFAULT;
    }
    // The text is kept for GetDispInfo, which the list calls when it draws this cell by itself.
    // Index and list column are stored with it so that a request for some other cell does not get
    // this text.
    m_drawnIndex = index;
    m_drawnColumn = listColumn;
    m_drawnText = std::move(value);
    cd.clrText = text;
    return CDRF_DODEFAULT;
}
