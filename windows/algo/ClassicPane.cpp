/*
 * Runs the grid of a classic algo pane: builds its columns from a definition table, makes and
 * fills rows, sorts, stripes and totals them, and hands focused or checked rows to a caller's
 * function. A column has a fixed id, its place in the table, and a grid index that changes when
 * columns move; m_indexOfType maps id to index and has to match the grid before a cell is reached
 * by name. Row 0 is the heading and data rows start at 1. A row's heap tag hangs on its Side cell
 * as item data. Rebuilding the columns drops the rows, so they have to be filled again afterwards.
 */
#include "windows/algo/ClassicPane.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "controls/GridCellDateTime.h"
#include "controls/GridCellNumeric.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "core/global/AlgoBrokers.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platform/UserNumber.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/algo/ClassicFrame.h"
#include "windows/algo/ClassicIds.h"
#include "windows/algo/ClassicRules.h"

using namespace ClassicIds;
using ClassicColumns::Cell;
using ClassicColumns::Def;

namespace {

// Keeps the order of words, not that of the settings list. A null or empty allowed list means no
// restriction: DAY, GTC, IOC against an empty list stays whole, against {IOC, DAY} it becomes DAY,
// IOC.
QStringList Offered(const QStringList& words, const QStringList* allowed)
{
    QStringList out;
    for (const QString& word : words)
        if (!allowed || allowed->isEmpty() || allowed->contains(word)) out << word;
    return out;
}

// Builds the drop-down list of a column from its table name, reading settings and caches at the
// time of the call. A name without a case here gets an empty list, so a new combo column needs its
// own case.
QStringList ChoicesOf(QLatin1StringView name)
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    if (name == QLatin1String("Destination")) return CAoePane::DestinationChoices();
    if (name == QLatin1String("Aggression")) return ClassicColumns::AggressionTexts();
    if (name == QLatin1String("Price")) {
        // The price list keeps the words as shown (older files the codes).
        const QStringList* allowed = store ? &store->m_PriceChoices : nullptr;
        // A price word is offered when the settings hold either its shown form or its code, hence
        // the two lookups; what goes into the list is the shown form in both cases.
        QStringList words;
        for (const QString& code : {QStringLiteral("MKT"), QStringLiteral("MKT CLO")}) {
            const QString shown = ShownPriceWords(code);
            if (!Offered({shown}, allowed).isEmpty() || !Offered({code}, allowed).isEmpty()) words << shown;
        }
        return words;
    }
    if (name == QLatin1String("PEG") || name == QLatin1String("Peg")) {
        QStringList pegs;
        for (const QString& code : ClassicRules::ChoiceCodes(ClassicRules::Choices::Peg))
            pegs << ClassicColumns::PegText(ClassicColumns::PegCode(code));
        return pegs;
    }
    if (name == QLatin1String("Account")) {
        // Null cache entries and blank account names are skipped, and the rest is sorted by text.
        QStringList accounts;
        for (const auto& entry : std::as_const(GlobalCache().m_accounts))
            if (entry.second && !entry.second->m_Acct.isEmpty()) accounts << entry.second->m_Acct;
        accounts.sort();
        return accounts;
    }
    if (name == QLatin1String("PType")) return {QStringLiteral("abs"), QStringLiteral("bps"), QStringLiteral("tick")};
    if (name == QLatin1String("Sor Pref")) return {QStringLiteral("POST"), QStringLiteral("NOPOST")};
    if (name == QLatin1String("MOO") || name == QLatin1String("MOC") || name == QLatin1String("Opp Trade") ||
        name == QLatin1String("Take Liq"))
        return {QStringLiteral("Y"), QStringLiteral("N")};
    if (name == QLatin1String("Mkt Struct") || name == QLatin1String("Auction"))
        return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    if (name == QLatin1String("Order Comp")) return {QStringLiteral("0"), QStringLiteral("1")};
    if (name == QLatin1String("Locate Brkr"))
        return store && !store->m_DefLocateBroker.isEmpty() ? QStringList{store->m_DefLocateBroker} : QStringList{};
    if (name == QLatin1String("Price Type")) {
        // As the trader reads them; the send takes their codes back.
        QStringList types;
        // Words for no price type are appended after the filter, so the list has at least that one
        // entry even when the settings leave CLO out.
        for (const QString& code : Offered({QStringLiteral("CLO")}, store ? &store->m_StopTypes : nullptr))
            types << ShownPriceWords(code);
        const QString none = LoadResString(IDS_WORD_NONE);
        return types << (none.isEmpty() ? QStringLiteral("NONE") : none);
    }
    // An account kind of 'L' gets DAY alone, whatever the settings offer.
    if (name == QLatin1String("Tif")) {
        // The codes the settings offer, as the trader reads them.
        QStringList tifs = StationRights().GetLimitedAccountKind() == 'L'
                               ? QStringList{QStringLiteral("DAY")}
                               : Offered({QStringLiteral("DAY"), QStringLiteral("GTC"), QStringLiteral("GTX"),
                                          QStringLiteral("IOC"), QStringLiteral("OPG"), QStringLiteral("EXT"),
                                          QStringLiteral("NOW"), QStringLiteral("FOK")},
                                         store ? &store->m_Tifs : nullptr);
        // The translation comes last because the filter above compares codes; translated earlier,
        // the words would no longer match the settings.
        for (QString& tif : tifs)
            tif = ShownTif(tif);
        return tifs;
    }
    return {};
}

// These are the columns whose choices are Y and N in ChoicesOf; InsertRow centres them. A column
// added to one list belongs in the other too.
bool IsYesNoColumn(QLatin1StringView name)
{
    return name == QLatin1String("MOO") || name == QLatin1String("MOC") || name == QLatin1String("Opp Trade") ||
           name == QLatin1String("Take Liq");
}

} // namespace

// The parameter and colour column names are turned into ids once here. Ids do not change when the
// trader moves columns, so these lists stay valid through each rebuild.
CAoePane::CAoePane(CAoeFrame& frame, UINT form, int gridId, UINT menu, UINT buyId, UINT sellId,
                   std::span<const Def> table)
    : CPaneForm(form, gridId), m_frame(frame), m_menu(menu), m_buyId(buyId), m_sellId(sellId), m_table(table)
{
    m_grid.SubclassDlgItem(gridId, this);
    // -1 marks a column that is not in the grid. Until BuildColumns has run that is the state of
    // all of them, and lookups by name find nothing.
    m_indexOfType.assign(table.size(), -1);
    for (const QString& name : ClassicRules::ParameterColumns())
        m_parameterIds.push_back(ClassicColumns::IdOf(table, name));
    for (const QString& name : ClassicRules::ColourColumns())
        m_colourIds.push_back(ClassicColumns::IdOf(table, name));
}

// The grid holds the tags as plain numbers in item data, so they have to be deleted here while the
// rows can still be read.
CAoePane::~CAoePane()
{
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        delete Tag(row);
}

// Tells the stage from the order list by the size of the column table alone, so the two tables
// must keep different column counts.
bool CAoePane::IsStage() const
{
    return int(m_table.size()) == ClassicColumns::StageCount;
}

// May run more than once: m_gridReady keeps the set-up and the event hooks to a single time, while
// the placing is repeated with the current client size.
void CAoePane::OnInitialUpdate()
{
    if (!m_gridReady && m_grid.IsCreated()) {
        m_gridReady = true;
        m_grid.SetEditable(true);
        m_grid.UseDarkLook(GetWidget()->font());
        m_grid.SetDefaultColours(GridPane::TextColour, GridPane::EvenBack);
        m_grid.SetColumnsMovable(true);
        m_events.m_handler = [this](QObject* target, QEvent* e) { return OnGridEvent(target, e); };
        m_events.Watch(m_grid);
        // The low word carries the column's old index and the high word the index it was dropped
        // at.
        MapMessage(WM_GRID_COLUMN_DRAGGED, [this](WPARAM, LPARAM where) {
            OnMoveColumn(LOWORD(where), HIWORD(where));
            return LRESULT(0);
        });
    }
    const QRect r = GetClientRect();
    PlaceGrid(m_grid, r.width(), r.height());
}

void CAoePane::OnSize(UINT nType, int cx, int cy)
{
    CPaneForm::OnSize(nType, cx, cy);
    PlaceGrid(m_grid, cx, cy);
}

// ---------------------------------------------------------------------------- columns

std::vector<int> CAoePane::DefaultWidths(std::span<const Def> table)
{
    // Ids not named below keep width 0; for example Qty gets 60 and Account 70.
    std::vector<int> widths(table.size(), 0);
    for (size_t id = 0; id < table.size(); ++id) {
        const QLatin1String n(table[id].name);
        if (n == QLatin1String("S"))
            widths[id] = 24;
        else if (n == QLatin1String("Side") || n == QLatin1String("Sym") || n == QLatin1String("Qty") ||
                 n == QLatin1String("Status") || n == QLatin1String("Lvs Qty") || n == QLatin1String("Exe Qty"))
            widths[id] = 60;
        else if (n == QLatin1String("Destination") || n == QLatin1String("Strategy") || n == QLatin1String("Price") ||
                 n == QLatin1String("Account"))
            widths[id] = 70;
    }
    return widths;
}

// Rows cannot outlive a change of columns, since their cells are laid out by grid index. The open
// edit ends first, then BeforeColumns runs while the old rows still exist, then they go.
// AfterColumns comes last, when the new indexes are in place, so an override can reload the rows
// there.
void CAoePane::BuildColumns(const GridPane::Columns& columns)
{
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    BeforeColumns();
    // Has to come before SetupGrid rewrites m_indexOfType: the tags are found through the Side
    // column's old index and would be missed with the new one.
    DeleteAllRows();
    GridPane::Columns set = columns;
    GridPane::Normalize(set, ColumnCount());
    std::vector<UINT> headings;
    // The array has OrderCount places and is indexed by column id, so a table may not have more
    // columns than that.
    bool rights[ClassicColumns::OrderCount] = {};
    for (size_t id = 0; id < m_table.size(); ++id) {
        headings.push_back(m_table[id].heading);
        rights[id] = m_table[id].right;
    }
    GridPane::SetupGrid(m_grid, set, headings, std::span<const bool>(rights, m_table.size()), m_indexOfType);
    // The right-align bit is cleared before the centre bit is set, as the two would otherwise
    // stand together in the format. Row 0 is the heading cell.
    if (const int check = Col(QStringLiteral("S")); check >= 0)
        m_grid.SetItemFormat(0, check, (m_grid.GetItemFormat(0, check) & ~DT_RIGHT) | DT_CENTER);
    AfterColumns();
}

// Works out the new column order from the headings and rebuilds the grid with it. Example: a
// column dragged from 2 to 5 already stands at 5 and the one it was dropped on has slid to 4; the
// swap puts the dragged one at 4 and the other back at 5. Dragged to the left, it keeps the place
// the grid gave it.
void CAoePane::OnMoveColumn(int from, int to)
{
    // The grid moved the column to the drop place already; the ids follow its heading cells.
    const int n = m_grid.GetColumnCount();
    if (from < 0 || from >= n || to < 0 || to >= n) return;
    // The map is renewed before BuildColumns, because deleting the rows there looks up the tags
    // through the Side column, which may itself have moved.
    m_indexOfType.assign(m_table.size(), -1);
    // A heading cell's item data is its column id. Values outside the table are skipped, and a
    // column without a heading cell stays at -1.
    for (int col = 0; col < n; ++col)
        if (const auto id = qsizetype(m_grid.GetItemData(0, col)); id >= 0 && id < qsizetype(m_table.size()))
            m_indexOfType[size_t(id)] = col;
    GridPane::Columns columns = GetColumns();
    // Dropped to the right, it goes before the column it was dropped on.
    if (to > from && size_t(to) < columns.size()) std::swap(columns[size_t(to)], columns[size_t(to - 1)]);
    BuildColumns(columns);
    m_grid.Repaint();
}

GridPane::Columns CAoePane::GetColumns() const
{
    return GridPane::GridColumns(m_grid, m_indexOfType);
}

// Goes from column id to grid index. An id outside the table and a column not in the grid both
// give -1, so callers test the result once.
int CAoePane::GetColumnIndex(int id) const
{
    return id >= 0 && id < int(m_indexOfType.size()) ? m_indexOfType[size_t(id)] : -1;
}

int CAoePane::GetColumnType(int index) const
{
    // Without this test an index of -1 would match the first column that is not in the grid, since
    // those are stored as -1 too.
    if (index < 0) return -1;
    for (size_t id = 0; id < m_indexOfType.size(); ++id)
        if (m_indexOfType[id] == index) return int(id);
    return -1;
}

// The name is the one in the definition table, not the heading the trader sees. -1 is passed on
// when the column is not shown.
int CAoePane::Col(const QString& name) const
{
    return GetColumnIndex(ClassicColumns::IdOf(m_table, name));
}

// ------------------------------------------------------------------------------- rows

void CAoePane::HoldRows(bool hold)
{
    // Brackets a bulk load: call with true, insert the rows, then call with false. Both calls
    // empty the kept choice lists, so the next load reads the settings and accounts afresh.
    m_rowsHeld = hold;
    m_heldChoices.assign(hold ? m_table.size() : 0, std::nullopt);
    m_grid.HoldLayout(hold);
}

// Gives each shown column's cell its kind, choices, format and read-only state from the definition
// table, and the row an empty tag. Texts are left to the caller; FillCells can write them.
int CAoePane::InsertRow()
{
    // While rows are held, a column's choices are worked out for the first row and reused for the
    // rest: loading 500 rows collects and sorts the accounts once, not 500 times. Outside a hold
    // they are built anew for each row.
    auto choices = [this](size_t id, QLatin1StringView name) {
        if (!m_rowsHeld || id >= m_heldChoices.size()) return ChoicesOf(name);
        if (!m_heldChoices[id]) m_heldChoices[id] = ChoicesOf(name);
        return *m_heldChoices[id];
    };
    const int row = m_grid.InsertRow(-1);
    for (size_t id = 0; id < m_table.size(); ++id) {
        const int col = GetColumnIndex(int(id));
        // A column that is not in the grid has no cell to set up.
        if (col < 0) continue;
        const Def& d = m_table[id];
        const QLatin1StringView name(d.name);
        m_grid.SetItemRightAligned(row, col, d.right);
        switch (d.cell) {
        case Cell::Check: m_grid.SetCellKind(row, col, GridCellKind::Check); break;
        case Cell::Combo:
        case Cell::SortedCombo:
        case Cell::TypedCombo:
            m_grid.SetCellKind(row, col, GridCellKind::Combo);
            m_grid.SetOptions(row, col, choices(id, name));
            // The typed style lets the trader enter text that is not in the list and turns it to
            // upper case; the two list styles accept a pick from the list and differ in sorting.
            m_grid.SetComboStyle(row, col,
                                 d.cell == Cell::TypedCombo    ? GRID_CBS_DROPDOWN | GRID_CBS_UPPERCASE
                                 : d.cell == Cell::SortedCombo ? GRID_CBS_SORTED_DROPDOWNLIST
                                                               : GRID_CBS_DROPDOWNLIST);
            break;
        case Cell::Dec:
            m_grid.SetCellKind(row, col, GridCellKind::Double);
            m_grid.SetDoubleFormat(row, col, d.decimals, d.negatives);
            break;
        case Cell::Price:
            m_grid.SetCellKind(row, col, GridCellKind::ComboPrice);
            m_grid.SetOptions(row, col, choices(id, name));
            m_grid.SetComboStyle(row, col, GRID_CBS_DROPDOWN);
            break;
        case Cell::Time:
            // The type is set first and the cell fetched again afterwards, because the format
            // belongs to the new cell object; if the type cannot be set, the cell is left as it
            // is.
            if (m_grid.SetCellType(row, col, GRID_RUNTIME_CLASS(CGridCellDateTime)))
                if (auto* cell = m_grid.GetCellAs<CGridCellDateTime>(row, col)) cell->Init(GRID_DTS_TIMEFORMAT);
            break;
        case Cell::Qty: m_grid.SetCellType(row, col, GRID_RUNTIME_CLASS(CGridCellQty)); break;
        case Cell::Int:
            if (m_grid.SetCellType(row, col, GRID_RUNTIME_CLASS(CGridCellNumeric)))
                if (auto* cell = m_grid.GetCellAs<CGridCellNumeric>(row, col)) cell->SetAllowNegative(d.negatives);
            break;
        default: m_grid.SetCellKind(row, col, GridCellKind::Text); break;
        }
        if (IsYesNoColumn(name)) m_grid.SetItemFormat(row, col, (m_grid.GetItemFormat(row, col) & ~DT_RIGHT) | DT_CENTER);
        m_grid.SetItemReadOnly(row, col, d.readOnly);
        m_grid.SetItemFgColour(row, col, GridPane::TextColour);
    }
    // The row owns this tag from here on. DeleteRow, DeleteAllRows and the destructor free it, so
    // code that removes rows by another way must delete it first.
    m_grid.SetItemData(row, Col(QStringLiteral("Side")), quintptr(new CAoeRowTag));
    return row;
}

// Null for the heading row, a row out of range or a grid without the Side column. Deleting the
// result is harmless then, which the clean-up loops rely on.
CAoeRowTag* CAoePane::Tag(int row) const
{
    const int col = Col(QStringLiteral("Side"));
    if (row < 1 || row >= m_grid.GetRowCount() || col < 0) return nullptr;
    return reinterpret_cast<CAoeRowTag*>(m_grid.GetItemData(row, col));
}

// For callers that need to write to the tag. The reference is good until the row is deleted or the
// columns are rebuilt.
CAoeRowTag& CAoePane::EnsureTag(int row)
{
    if (CAoeRowTag* tag = Tag(row)) return *tag;
    auto* tag = new CAoeRowTag;
    m_grid.SetItemData(row, Col(QStringLiteral("Side")), quintptr(tag));
    return *tag;
}

// The open edit is dropped first, so that no editor stays on a cell that goes away. The tag is
// freed before the row because its pointer is stored in the row's cell. The rows below move up by
// one, so a loop that deletes has to run from the bottom.
void CAoePane::DeleteRow(int row)
{
    if (row < 1 || row >= m_grid.GetRowCount()) return;
    if (m_grid.IsEditing()) m_grid.EndEditing(false);
    delete Tag(row);
    m_grid.DeleteRow(row);
}

// Frees the tags first, while the Side cells can still be read, then removes the data rows in one
// step and leaves the heading.
void CAoePane::DeleteAllRows()
{
    if (m_grid.IsEditing()) m_grid.EndEditing(false);
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        delete Tag(row);
    if (m_grid.GetRowCount() > 1) m_grid.DeleteNonFixedRows();
}

// A hidden column, the heading and a row out of range read as an empty text. Callers that must
// tell an empty cell from a hidden one have to ask Col.
QString CAoePane::Text(int row, const QString& name) const
{
    const int col = Col(name);
    return col >= 0 && row >= 1 && row < m_grid.GetRowCount() ? m_grid.GetItemText(row, col) : QString();
}

void CAoePane::SetText(int row, const QString& name, const QString& text)
{
    if (const int col = Col(name); col >= 0 && row >= 1 && row < m_grid.GetRowCount())
        m_grid.SetItemText(row, col, text);
}

// 0 stands both for a time of 0 and for a column that is hidden or has no time cell.
qint64 CAoePane::Time(int row, const QString& name) const
{
    const int col = Col(name);
    const auto* cell = col >= 0 && row >= 1 ? m_grid.GetCellAs<CGridCellDateTime>(row, col) : nullptr;
    return cell ? cell->GetTime() : 0;
}

void CAoePane::SetTime(int row, const QString& name, qint64 time)
{
    const int col = Col(name);
    if (auto* cell = col >= 0 && row >= 1 ? m_grid.GetCellAs<CGridCellDateTime>(row, col) : nullptr) {
        // The time is written to the cell object directly, not through the grid, so the cell has
        // to be redrawn by hand.
        cell->SetTime(time);
        m_grid.RedrawCell(row, col);
    }
}

// A hidden column counts as not editable. PutParameters and PutRiskAndPeg depend on this: what the
// trader could not edit in the row is not copied to the order.
bool CAoePane::Editable(int row, const QString& name) const
{
    const int col = Col(name);
    return col >= 0 && row >= 1 && row < m_grid.GetRowCount() && m_grid.IsEditable() &&
           !m_grid.IsItemReadOnly(row, col);
}

void CAoePane::SetEditable(int row, const QString& name, bool editable)
{
    if (const int col = Col(name); col >= 0 && row >= 1 && row < m_grid.GetRowCount())
        m_grid.SetItemReadOnly(row, col, !editable);
}

void CAoePane::SetOptions(int row, const QString& name, const QStringList& options)
{
    if (const int col = Col(name); col >= 0 && row >= 1 && row < m_grid.GetRowCount())
        m_grid.SetOptions(row, col, options);
}

bool CAoePane::Checked(int row) const
{
    const int col = Col(QStringLiteral("S"));
    return col >= 0 && row >= 1 && row < m_grid.GetRowCount() && m_grid.GetCheck(row, col);
}

void CAoePane::SetChecked(int row, bool on)
{
    if (const int col = Col(QStringLiteral("S")); col >= 0 && row >= 1 && row < m_grid.GetRowCount())
        m_grid.SetCheck(row, col, on);
}

// Looks for the side words inside the cell text, buy before sell. A text with neither of them, an
// empty one included, gets the short colour, so the Side text has to be written first.
void CAoePane::ColourSide(int row)
{
    const QString side = Text(row, QStringLiteral("Side"));
    const COLORREF colour = side.contains(LoadResString(IDS_SIDE_BUY))    ? GridPane::BuyColour
                            : side.contains(LoadResString(IDS_SIDE_SELL)) ? GridPane::SellColour
                                                                          : GridPane::ShortColour;
    if (const int col = Col(QStringLiteral("Side")); col >= 0) m_grid.SetItemFgColour(row, col, colour);
}

// Stripes go by position, not by order, so this follows each sort, insert or delete. Row 1 takes
// EvenBack, row 2 OddBack, row 3 EvenBack again. Cells in MarkedBack keep their colour so that a
// mark outlasts the striping.
void CAoePane::RestripeRows()
{
    m_grid.HoldCellRedraw(true); // repainted whole below
    for (int row = 1; row < m_grid.GetRowCount(); ++row) {
        const COLORREF back = row % 2 ? GridPane::EvenBack : GridPane::OddBack;
        for (int col = 0; col < m_grid.GetColumnCount(); ++col)
            if (m_grid.GetItemBkColour(row, col) != GridPane::MarkedBack) m_grid.SetItemBkColour(row, col, back);
    }
    m_grid.HoldCellRedraw(false);
    m_grid.Repaint();
}

// Gives -1, 0 or 1 in ascending sense; SortRows turns it round for descending. The column's sort
// kind decides how texts are read: as plain text "10" would come before "9", as whole numbers 9
// comes first. An unknown or hidden column makes all rows equal.
int CAoePane::CompareCells(int rowA, int rowB, int id) const
{
    if (id < 0 || id >= ColumnCount()) return 0;
    const int col = GetColumnIndex(id);
    if (col < 0) return 0;
    const QString a = m_grid.GetItemText(rowA, col), b = m_grid.GetItemText(rowB, col);
    auto cmp = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (m_table[size_t(id)].sort) {
    case ClassicColumns::Sort::Check: return cmp(m_grid.GetCheck(rowA, col), m_grid.GetCheck(rowB, col));
    case ClassicColumns::Sort::Integer: return cmp(ClassicColumns::WholeCell(a), ClassicColumns::WholeCell(b));
    case ClassicColumns::Sort::Decimal: return cmp(UserNumber::Leading(a), UserNumber::Leading(b));
    case ClassicColumns::Sort::Aggression:
        return cmp(ClassicColumns::AggressionLevelOf(a), ClassicColumns::AggressionLevelOf(b));
    // Times are compared by the cells' values, not by the text shown; a cell that is not a time
    // cell counts as 0.
    case ClassicColumns::Sort::Time: {
        const auto* ca = m_grid.GetCellAs<CGridCellDateTime>(rowA, col);
        const auto* cb = m_grid.GetCellAs<CGridCellDateTime>(rowB, col);
        return cmp(ca ? ca->GetTime() : 0, cb ? cb->GetTime() : 0);
    }
    case ClassicColumns::Sort::Text: return cmp(a, b);
    }
    return 0;
}

// The row count includes the heading, so sorting starts at two data rows. The striping runs even
// without a sort, as rows may have been added or removed.
void CAoePane::SortRows()
{
    if (m_sortId >= 0 && m_grid.GetRowCount() > 2)
        m_grid.SortRows([this](int a, int b) {
            // Equal rows give false in both directions, as a sort comparison must; using "not
            // less" for descending would break that.
            const int c = CompareCells(a, b, m_sortId);
            return m_sortAscending ? c < 0 : c > 0;
        });
    RestripeRows();
}

namespace {
// What the totals read of a row: the first letter of the buy side's word, the Qty and Side columns.
struct TotalsKey {
    // Null when the buy word is empty; each quantity then counts on the sell side.
    QChar buy;
    int qtyCol = -1;
    int sideCol = -1;
};

// Looked up once per recount, so that a loop over many rows does not load the word and search the
// columns for each row.
TotalsKey KeyOf(const CAoePane& pane)
{
    const QString buyText = LoadResString(IDS_SIDE_BUY);
    return {buyText.isEmpty() ? QChar() : buyText[0], pane.Col(QStringLiteral("Qty")),
            pane.Col(QStringLiteral("Side"))};
}

// Reads the text in place and character by character, without a copy, because a full recount does
// this for each row. "1200" gives 1200, "1200 " also gives 1200 as a space ends the number, while
// "1,200" gives 0.
CAoePane::TotalPart PartOf(const CGridCtrl& grid, int row, const TotalsKey& key)
{
    // The Qty cells hold plain digits (their editor takes no more); anything else counts 0.
    qint64 n = 0;
    if (key.qtyCol >= 0)
        for (const QChar c : grid.ItemTextRef(row, key.qtyCol)) {
            // The size test stops the number before the 64-bit value can overflow: once it is
            // above INT_MAX, a further digit makes the whole cell count 0.
            if (c < u'0' || c > u'9' || n > INT_MAX) {
                n = c == u' ' ? n : 0;
                break;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
    // Whatever is not a buy goes to the other total, so sells and shorts are summed together.
    return {key.sideCol >= 0 && !key.buy.isNull() && grid.ItemTextRef(row, key.sideCol).contains(key.buy), n};
}
} // namespace

// Take this before changing a row's Qty or Side and give it to UpdateTotals afterwards, which
// needs the old share to remove it.
CAoePane::TotalPart CAoePane::RowTotalPart(int row) const
{
    return PartOf(m_grid, row, KeyOf(*this));
}

// Recounts all rows, so it fits after rows were inserted or deleted or when the old values are not
// known.
void CAoePane::UpdateTotals()
{
    const TotalsKey key = KeyOf(*this);
    m_buys = m_sells = 0;
    for (int row = 1; row < m_grid.GetRowCount(); ++row) {
        const TotalPart part = PartOf(m_grid, row, key);
        (part.buy ? m_buys : m_sells) += part.qty;
    }
    ShowTotals();
}

// Adjusts the totals for one changed row without reading the others. Example: a buy of 300 turned
// into a sell of 500 takes 300 off the buys and adds 500 to the sells. A wrong before value stays
// in the sums until the next full recount.
void CAoePane::UpdateTotals(int row, TotalPart before)
{
    const TotalPart now = RowTotalPart(row);
    (before.buy ? m_buys : m_sells) -= before.qty;
    (now.buy ? m_buys : m_sells) += now.qty;
    ShowTotals();
}

// Colours the two total labels like the sides in the grid; true says the colours were set here.
// Other controls go to the base form.
bool CAoePane::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    const int id = pChild ? pChild->GetDlgCtrlID() : 0;
    if (!pColors || (id != int(m_buyId) && id != int(m_sellId))) return CPaneForm::OnCtlColor(pChild, nCtlColor, pColors);
    pColors->SetTextColor(id == int(m_buyId) ? COLORREF(GridPane::BuyColour) : COLORREF(GridPane::SellColour));
    return true;
}

void CAoePane::ShowTotals()
{
    // The sums are 64-bit but the formatter takes an int, so larger totals are shown as the int
    // limit instead of wrapping round.
    auto grouped = [](qint64 n) { return FormatIntGrouped(int(std::clamp<qint64>(n, INT_MIN, INT_MAX)), true, false); };
    // A static set to its own text would still lay the form out again.
    for (const auto& [id, total] : {std::pair{m_buyId, m_buys}, std::pair{m_sellId, m_sells}})
        if (CWnd* label = GetDlgItem(int(id))) {
            const QString text = grouped(total);
            if (label->GetWindowText() != text) label->SetWindowText(text);
        }
}

int CAoePane::CountCheckedRows() const
{
    int n = 0;
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        n += Checked(row) ? 1 : 0;
    return n;
}

// Leaves read-only check cells alone, so rows locked against selection stay out of it. ClearAll
// has no such test and clears those as well.
void CAoePane::SelectAll()
{
    const int col = Col(QStringLiteral("S"));
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (col >= 0 && !m_grid.IsItemReadOnly(row, col)) m_grid.SetCheck(row, col, true);
    m_grid.Repaint();
}

void CAoePane::ClearAll()
{
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        SetChecked(row, false);
    m_grid.Repaint();
}

// The rules write into m_errorText, the same text that EditOrder and RunOnChecked put in their
// failure messages.
bool CAoePane::ValidateOrder(COrderMsg& order)
{
    return ClassicRules::ValidateOrder(order, m_errorText);
}

// A destination can have several entries in the cache; it is listed once, at its first place.
// Null, unselected and "*" entries are left out.
QStringList CAoePane::DestinationChoices()
{
    QStringList dests;
    for (const auto& item : GlobalCache().m_destProperties) {
        if (!item || item->m_Instrument != 'A' || !item->m_Selected || item->m_Dest == QLatin1String("*")) continue;
        if (!dests.contains(item->m_Dest)) dests << item->m_Dest;
    }
    return dests;
}

QString CAoePane::TifWhenLocked(const QString& dest, bool mleuGtc)
{
    return mleuGtc && dest == QLatin1String("MLEU") ? QStringLiteral("GTC") : QStringLiteral("DAY");
}

// --------------------------------------------------------------------------- commands

bool CAoePane::CanRun(UINT id) const
{
    // OnIdleUpdateCmdUI asks this for each button, so it has to stay cheap. An id not named here
    // may run.
    if (id == IdcAoeEditOrder) return CanEditOrder();
    return id == IdcAoeSelectAll || id == IdcAoeClearAll ? RowCount() > 0 : true;
}

// RowCount counts the data rows without the heading, so it is itself the last valid row. The focus
// may also be on the heading or nowhere, which the lower bound rules out.
bool CAoePane::CanEditOrder() const
{
    const int row = m_grid.GetFocusCell().row;
    return row >= 1 && row <= RowCount() && !Text(row, QStringLiteral("Strategy")).isEmpty() &&
           !CAoeFrame::RealDest(Text(row, QStringLiteral("Destination"))).isEmpty();
}

// Lets the frame edit the focused row, then passes the row to send, which returns false and leaves
// its reason in m_errorText when it refuses.
void CAoePane::EditOrder(const std::function<bool(int row)>& send)
{
    const int row = m_grid.GetFocusCell().row;
    if (!CanEditOrder()) return;
    const CAoeRowTag* tag = Tag(row);
    // Any result but 96 ends here with nothing sent. The stage passes no tag, the order list
    // passes the row's own.
    if (m_frame.EditOrderRow(row, *this, IsStage() ? nullptr : tag) != 96) return;
    // An edit still open in the grid is closed before send reads the cells, and the old error text
    // is cleared so that a failure does not show an earlier reason.
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    m_errorText.clear();
    const bool sent = send(row);
    RestripeRows();
    UpdateTotals();
    if (!sent)
        PlatformMessageBox(this, ResFormat(LoadResString(IdsAoeUnableToSend), m_errorText),
                           LoadResString(IdsAoeTransmitCaption), MB_OK | MB_ICONWARNING);
}

// Copies the row's editable parameter cells to the order. The columns in wholeColumns are skipped
// and left to the caller, and a locked or hidden cell leaves the order's field as it was.
void CAoePane::PutParameters(int row, COrderMsg& order, std::initializer_list<const char*> wholeColumns)
{
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    for (const Def& d : m_table) {
        const QLatin1String name(d.name);
        const QString column = QString::fromLatin1(d.name);
        if (std::any_of(wholeColumns.begin(), wholeColumns.end(),
                        [&](const char* n) { return name == QLatin1String(n); }) ||
            !Editable(row, column))
            continue;
        ClassicColumns::SetOrderParameter(order, d, Text(row, column), Time(row, column));
        if (name == QLatin1String("Min Qty")) checker.m_minQtyFrozen = true;
    }
}

// The order's strategy and destination must be set before this call, since the risk code depends
// on them.
void CAoePane::PutRiskAndPeg(int row, COrderMsg& order, const QString& pegColumn)
{
    if (Editable(row, QStringLiteral("Risk Factor"))) {
        const QString code = ClassicColumns::RiskCode(Text(row, QStringLiteral("Risk Factor")));
        order.m_RiskFactor = AlgoCodes::UrgencyCode(code, order.m_Strategy, order.m_Dest);
        // With the Aggression cell locked or hidden the level is derived from the risk text;
        // otherwise the trader's own entry stands.
        if (!Editable(row, QStringLiteral("Aggression"))) order.m_ExecAggression = ClassicColumns::UrgencyLevel(code);
    }
    // The peg is added to the instructions already there, so "A" and "B" give "A B"; with none
    // there the trim removes the leading space and leaves "B".
    if (const QString peg = ClassicColumns::PegCode(Text(row, pegColumn)); Editable(row, pegColumn) && !peg.isEmpty())
        order.m_ExecInst = (order.m_ExecInst + u' ' + peg).trimmed();
}

// Shared course of the bulk commands: ask, run on each checked row, report the refusals. 0 is
// returned when all went well, but also when nothing was checked or the trader said no.
int CAoePane::RunOnChecked(UINT ask, UINT caption, UINT failed, UINT failedCaption,
                           const std::function<bool(int row)>& run)
{
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    m_errorText.clear();
    const int count = CountCheckedRows();
    if (count == 0) {
        PlatformMessageBox(this, LoadResString(IdsAoeNoneSelected), CDisplayNames::GetProductTitle(),
                           MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (PlatformMessageBox(this, ResFormat(LoadResString(ask), count), LoadResString(caption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    int refused = 0;
    // Goes from the bottom up because run may delete its row. With rows 2 and 3 checked, removing
    // 3 leaves 2 in place; from the top, removing 2 would move 3 to 2 and the loop would pass it
    // by.
    for (int row = RowCount(); row >= 1; --row)
        if (Checked(row) && !run(row)) ++refused;
    RestripeRows();
    UpdateTotals();
    if (refused > 0)
        PlatformMessageBox(this, ResFormat(LoadResString(failed), refused, m_errorText), LoadResString(failedCaption),
                           MB_OK | MB_ICONWARNING);
    return refused;
}

// Asks the callback for each shown column's text; for a time column it sets the time argument
// instead, and the returned text is not used.
void CAoePane::FillCells(int row, const std::function<QString(const Def&, qint64& time)>& text)
{
    if (row < 1 || row >= m_grid.GetRowCount()) return;
    for (size_t id = 0; id < m_table.size(); ++id) {
        const Def& d = m_table[id];
        const int col = GetColumnIndex(int(id));
        // Check cells are skipped so that a refill does not undo the trader's selection.
        if (d.cell == Cell::Check || col < 0) continue;
        qint64 time = 0;
        const QString value = text(d, time);
        if (d.cell != Cell::Time) {
            m_grid.SetItemText(row, col, value);
        } else if (auto* cell = m_grid.GetCellAs<CGridCellDateTime>(row, col)) {
            cell->SetTime(time);
            m_grid.RedrawCell(row, col);
        }
    }
    // Last, because the colour is read from the Side text just written.
    ColourSide(row);
}

// Applies what one edited cell changes in the rest of its row. The order matters: a new
// destination first renews the strategy list, then the strategy decides which cells are open, and
// the slice and duration lock works on that result.
void CAoePane::ApplyEditRules(int row, int id)
{
    if (id < 0 || id >= ColumnCount()) return;
    const QLatin1String name(m_table[size_t(id)].name);
    if (name == QLatin1String("Destination")) m_frame.FillStrategyList(row, *this);
    if (name == QLatin1String("Destination") || name == QLatin1String("Strategy"))
        m_frame.ApplyStrategyCells(row, *this);
    if (name == QLatin1String("Destination") || name == QLatin1String("Strategy") || name == QLatin1String("%/Slice") ||
        name == QLatin1String("Duration"))
        m_frame.ApplySliceDurationLock(row, *this);
    if (name == QLatin1String("Qty")) UpdateTotals();
    if (name == QLatin1String("Price") && IsStage()) m_frame.ApplyPriceTypeRule(row, *this);
}

// An entry of 0 in m_buttons is an unused place and is skipped.
void CAoePane::OnIdleUpdateCmdUI(WPARAM wParam)
{
    for (UINT id : m_buttons)
        if (CWnd* button = id ? GetDlgItem(int(id)) : nullptr) button->EnableWindow(CanRun(id));
    CPaneForm::OnIdleUpdateCmdUI(wParam);
}

bool CAoePane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdcAoeSelectAll: SelectAll(); return true;
    case IdcAoeClearAll: ClearAll(); return true;
    default: return CPaneForm::OnCommand(wParam, lParam);
    }
}

// ----------------------------------------------------------------------------- events

void CAoePane::ShowPopup(QPoint global)
{
    CMenu bar;
    if (!bar.LoadMenu(m_menu)) return;
    if (CMenu* popup = bar.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), this);
}

// The grid reports the end of an edit by column index; it is turned into the column id here, so
// the handlers do not depend on how the trader arranged the columns.
bool CAoePane::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    if (nm && nm->idFrom == UINT_PTR(m_gridId) && nm->code == GVN_ENDLABELEDIT) {
        const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
        OnEndEdit(grid->iRow, GetColumnType(grid->iColumn));
        if (pResult) *pResult = 0;
        return true;
    }
    return CPaneForm::OnNotify(wParam, lParam, pResult);
}

// True means the event is used up, false lets the grid handle it as well. The heading drag sees
// viewport events first, then the common pane handling, and clicks and keys come after both.
bool CAoePane::OnGridEvent(QObject* target, QEvent* e)
{
    const bool viewport = target == m_grid.GetViewport();
    if (viewport && m_headingDrag.OnEvent(m_grid, m_frame.GetMainWindow(), e,
                                          [this](QPoint at, int) { m_frame.ShowWindowPopup(at); }))
        return true;
    if (OnPaneEvent(target, e)) return true;
    if (e->type() == QEvent::MouseButtonPress && viewport) {
        auto* me = static_cast<QMouseEvent*>(e);
        const CCellID id = m_grid.GetCellFromPt(me->position().toPoint());
        // A right click on the heading brings no row menu. Below the last row the menu still
        // opens, but the focus stays where it was; on a row the focus moves there first, so that
        // the menu's commands act on the row clicked.
        if (me->button() == Qt::RightButton && id.row != 0) {
            if (id.row > 0) m_grid.SetFocusCell(id.row, id.col);
            ShowPopup(me->globalPosition().toPoint());
            return true;
        }
        // The press is passed on without an action, as the sort waits for the release. False is
        // returned so that the grid can still select, edit or begin a drag.
        if (me->button() == Qt::LeftButton) m_headingClick.OnEvent(m_grid, e, {});
        return false;
    }
    if (e->type() == QEvent::MouseButtonRelease && viewport) {
        // A click on a heading sorts; a heading dragged moves its column, its edge sizes it.
        m_headingClick.OnEvent(m_grid, e, [this](int col) {
            const int type = GetColumnType(col);
            // A second click on the same heading turns the direction round, another heading starts
            // ascending: Qty, Qty, Sym gives ascending, descending, ascending.
            m_sortAscending = type == m_sortId ? !m_sortAscending : true;
            m_sortId = type;
            SortRows();
        });
        return false;
    }
    // Keys are taken from the grid itself, not its viewport, and not during an edit, when they
    // belong to the cell editor.
    if (e->type() == QEvent::KeyPress && !viewport && !m_grid.IsEditing()) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (CGridCtrl::IsMenuKey(*ke)) {
            ShowPopup(m_grid.FocusMenuPoint());
            return true;
        }
    }
    return false;
}
