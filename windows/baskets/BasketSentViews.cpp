/*
 * Shows sent baskets and their orders as two grid panes built on one shared base pane. The base
 * pane keeps a list of record ids, one per data row. Refresh asks the derived pane for the ids
 * through BuildRows, has each row filled through FillRow, then sorts again and restores the
 * selection. Columns are addressed by a fixed id, and m_indexOfType translates that id to the
 * current grid position. Both panes read the lists and maps owned by the frame, and selecting a
 * basket in the upper pane refreshes the order pane, which can filter on it. Cancels go out
 * through the frame for a basket and through the window manager for a single order.
 */
#include "windows/baskets/BasketSentViews.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "protocol/accounts/AcctMsgs.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/global/TradeListTexts.h"
#include "core/trading/BasketFile.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platform/UserNumber.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketTexts.h"
#include "windows/baskets/BasketTopView.h"

using namespace BasketIds;

namespace {

// These two colours also act as markers: Refresh leaves a cell alone while stripping the rows if
// its background equals one of them. A stripe colour with the same value would therefore be
// mistaken for a cancel cell.
constexpr COLORREF kCxlBack = 0x0000FF;        // (255, 0, 0)
constexpr COLORREF kPendingCxlBack = 0x00C0C0; // (192, 192, 0)

// The index is the column id, so this table, kMidRight and DefaultWidths must keep the same order.
// Id 0 has to stay the cancel column, because PaintCxl, SortBy and the click handling test for 0
// directly.
constexpr UINT kMidHeadings[CBasketMidView::ColumnCount] = {
    IdsBmCxl,     IdsBmName,    IdsBmTime,      IdsBmRecordId, IdsBmOrders, IdsBmOpenOrders,
    IdsBmQty,     IdsBmOpenQty, IdsBmFilledQty, IdsBmBot,      IdsBmSld,    IdsBmPctFilled,
    IdsBmCalcIdx, IdsBmIdx,     IdsBmDate,      IdsBmDelta,    IdsBmMult,   IdsBmSide};
constexpr bool kMidRight[CBasketMidView::ColumnCount] = {false, false, false, true, true, true,  true, true, true,
                                                         true,  true,  true,  true, true, false, true, true, false};
// Indexed by column id like the basket table, in step with kBotRight and the pane's DefaultWidths,
// and again with the cancel column at 0.
constexpr UINT kBotHeadings[CBasketBotView::ColumnCount] = {
    IdsBbCxl,       IdsBbTime,      IdsBbStatus,   IdsBbSym,         IdsBbSide,       IdsBbQty,     IdsBbLvsQty,
    IdsBbLmtPrice,  IdsBbExeQty,    IdsBbDest,     IdsBbAcct,        IdsBbTrader,     IdsBbGroup,   IdsBbDate,
    IdsBbExeBkr,    IdsBbSeqNo,     IdsBbClOrdId,  IdsBbExchClOrdId, IdsBbExchOrdId,  IdsBbSource,  IdsBbTif,
    IdsBbAvgExePrc, IdsBbUpdated,   IdsBbRecId,    IdsBbDisplay,     IdsBbCommSched,  IdsBbCreator, IdsBbBatchId,
    IdsBbTStop,     IdsBbLocateBkr, IdsBbRcvdTime, IdsBbGiveup,      IdsBbBasketRecId};
constexpr bool kBotRight[CBasketBotView::ColumnCount] = {
    false, false, false, false, false, true,  true, true, true,  false, false, false, false, false, false, true, false,
    false, false, false, false, true,  false, true, true, false, false, false, true,  false, false, false, true};

// Two decimals without grouping: 1234.5 gives "1234.50", where Dollars groups the thousands.
QString Price(double v)
{
    return QString::asprintf("%.2f", v);
}

// A dollar amount as the trader reads it: two decimals, the thousands grouped.
QString Dollars(double v)
{
    return NumberFormat().FormatNumber(v, 2, 2, true);
}

// The result can be null, so the cancel methods test it before they read a confirmation setting.
const CSettingsStore* SentStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}

} // namespace

// Delta, Mult and Side, the last three entries, have a default width of 0.
const int CBasketMidView::DefaultWidths[ColumnCount] = {30, 70, 70, 70, 70, 80, 70, 70, 70,
                                                        70, 70, 70, 70, 70, 70, 0,  0,  0};
const int CBasketBotView::DefaultWidths[ColumnCount] = {30, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70,
                                                        70, 70, 70, 70, 70, 70, 85, 75, 70, 70, 75,
                                                        70, 70, 70, 85, 70, 70, 70, 70, 70, 70, 70};

// ============================================================================ shared pane

CBasketListPane::CBasketListPane(CBasketFrame& frame, UINT templateId, int showId, int gridId,
                                 std::span<const UINT> headings, std::span<const int> widths,
                                 std::span<const bool> right)
    : CPaneForm(templateId, gridId), m_frame(frame), m_showId(showId), m_headings(headings), m_widths(widths),
      m_right(right)
{
    // The spans passed in are views and own nothing, so the tables behind them must outlive the
    // pane; the derived panes pass constants with static lifetime. Each id starts at grid position
    // -1, meaning no column yet, until SetupColumns fills the map.
    m_grid.SubclassDlgItem(gridId, this);
    m_show.SubclassDlgItem(showId, this);
    m_indexOfType.assign(headings.size(), -1);
}

void CBasketListPane::OnInitialUpdate()
{
    // The flag makes sure the event handler is hooked up once, even if this method runs again; the
    // placement below is repeated each time.
    if (!m_gridReady && m_grid.IsCreated()) {
        m_gridReady = true;
        PrepareGrid(m_grid, GetWidget()->font(), m_events,
                    [this](QObject* target, QEvent* e) { return OnGridEvent(target, e); });
    }
    const QRect r = GetClientRect();
    PlaceGrid(m_grid, r.width(), r.height());
}

// Works on the grid and event object it is given rather than on the members, so the caller decides
// which grid is set up. The handler is stored before the watch starts, so no event can arrive
// ahead of it.
void CBasketListPane::PrepareGrid(CGridCtrl& grid, const QFont& font, GridPane::CGridEvents& events,
                                  std::function<bool(QObject*, QEvent*)> handler)
{
    grid.SetEditable(false);
    grid.UseDarkLook(font);
    grid.SetDefaultColours(GridPane::TextColour, GridPane::EvenBack);
    grid.SetColumnsMovable(true);
    events.m_handler = std::move(handler);
    events.Watch(grid);
}

void CBasketListPane::OnSize(UINT nType, int cx, int cy)
{
    CPaneForm::OnSize(nType, cx, cy);
    PlaceGrid(m_grid, cx, cy);
}

// Modes 1 to 3 map to combo entries 0 to 2. Another value clears the combo selection and, since
// neither BuildRows has a case for it, leaves the list empty.
void CBasketListPane::SetShowMode(int mode)
{
    m_showMode = mode;
    m_show.SetCurSel(mode >= 1 && mode <= 3 ? mode - 1 : -1);
    Refresh();
}

// Rows count from 1 because row 0 is the heading, so the id at index 4 is in row 5. Record id 0
// stands for "no record" and is never found, which lets Refresh pass an empty selection without a
// test.
int CBasketListPane::RowOfRecord(qint32 recordId) const
{
    for (size_t i = 0; i < m_rowRecords.size(); ++i)
        if (m_rowRecords[i] == recordId && recordId != 0) return int(i) + 1;
    return -1;
}

// Gives 0 when nothing is focused or the focus is on the heading, so callers can use the result
// directly as a condition.
qint32 CBasketListPane::FocusedRecord() const
{
    const CCellID focus = m_grid.GetFocusCell();
    return focus.IsValid() && focus.row >= 1 ? RecordOfRow(focus.row) : 0;
}

// Several changes marked through m_dirty cost one rebuild here, however many came in since the
// last call.
void CBasketListPane::RefreshIfDirty()
{
    if (!m_dirty) return;
    m_dirty = false;
    Refresh();
}

// Rebuilds the row set from scratch. The order of steps matters: BuildRows decides how many rows
// there are, the filling stores each record id in its row, and sorting and reselecting both rely
// on those ids.
void CBasketListPane::Refresh()
{
    m_dirty = false;
    ++m_refreshes;
    // Before the columns are set up there is nothing to fill. SetupColumns calls Refresh itself,
    // so the rows appear then.
    if (!m_grid.IsCreated() || m_grid.GetColumnCount() == 0) return;
    // Remembered now so that the focus can return to the same column after the rows have been
    // rebuilt.
    const int focusCol = std::max(0, m_grid.GetFocusCell().col);
    m_rowRecords.clear();
    BuildRows();
    // One row more than there are records, for the heading.
    m_grid.SetRowCount(int(m_rowRecords.size()) + 1);
    m_grid.HoldCellRedraw(true); // the grid is repainted once below, not cell by cell
    BeginFill();
    for (int row = 1; row < m_grid.GetRowCount(); ++row) {
        FillRow(row);
        // Row 1 gets EvenBack and row 2 OddBack; PaintCxl, SortBy and this loop must agree on
        // this, or a cell would stand out from its stripe.
        const COLORREF back = row % 2 ? GridPane::EvenBack : GridPane::OddBack;
        for (int col = 0, cols = m_grid.GetColumnCount(); col < cols; ++col) {
            // FillRow has already coloured an active cancel cell, and striping it here would wipe
            // out the red or yellow.
            const COLORREF now = m_grid.GetItemBkColour(row, col);
            if (now == kCxlBack || now == kPendingCxlBack) continue;
            m_grid.SetItemBkColour(row, col, back);
        }
    }
    EndFill();
    m_grid.HoldCellRedraw(false);
    // A negative argument sorts again by the current column and direction without switching
    // between ascending and descending.
    if (m_sortCol >= 0) SortBy(-2);
    // The selection goes with the selected record, or goes.
    m_grid.SetSelectedRange(-1, -1, -1, -1);
    // The selection is kept as a record id, not a row number, so it follows the record to its new
    // row. If the record is no longer listed, no cells stay selected, but the id is kept and the
    // row is selected again should a later refresh list it. The remembered column is limited to
    // the last one, in case there are fewer columns now.
    if (const int row = RowOfRecord(m_selectedRecordId); row > 0) {
        m_grid.SetFocusCell(row, std::min(focusCol, m_grid.GetColumnCount() - 1));
        m_grid.SetSelectedRange(row, 0, row, m_grid.GetColumnCount() - 1);
    }
    m_grid.Repaint();
}

// Rewrites the cells of the rows already listed. Rows are neither added, removed nor sorted again,
// so the selection and focus stay where they are; a change to which records belong in the list
// needs Refresh.
void CBasketListPane::FillAllRows()
{
    m_grid.HoldCellRedraw(true);
    BeginFill();
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        FillRow(row);
    EndFill();
    m_grid.HoldCellRedraw(false);
    m_grid.Repaint();
}

// Takes a column id, not a grid position, and does nothing if that column is not in the grid. The
// text colour is reset on each call, so a special colour has to be set after this call, as both
// FillRow methods do for the side.
void CBasketListPane::SetCell(int row, int id, const QString& text)
{
    const int col = GridColumnOf(id);
    if (col < 0) return;
    m_grid.SetItemText(row, col, text);
    m_grid.SetItemRightAligned(row, col, m_right[size_t(id)]);
    m_grid.SetItemFgColour(row, col, GridPane::TextColour);
}

// Shows one of three states: a white "x" on red for a record that can be cancelled, a black "x" on
// yellow while a cancel is pending, and otherwise an empty cell in the row's stripe colour.
void CBasketListPane::PaintCxl(int row, bool shown, bool pending)
{
    const int col = GridColumnOf(0);
    if (col < 0) return;
    m_grid.SetItemText(row, col, shown ? QStringLiteral("x") : QString());
    if (!shown) {
        // The stripe is put back here because Refresh skips a cell that still has a cancel colour,
        // which would leave a finished record marked.
        m_grid.SetItemBkColour(row, col, row % 2 ? GridPane::EvenBack : GridPane::OddBack);
        return;
    }
    m_grid.SetItemBkColour(row, col, pending ? kPendingCxlBack : kCxlBack);
    m_grid.SetItemFgColour(row, col, pending ? 0x000000 : 0xFFFFFF);
    m_grid.SetItemFormat(row, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

GridPane::Columns CBasketListPane::GetColumns() const
{
    return GridPane::GridColumns(m_grid, m_indexOfType);
}

// SetupGrid lays out the headings and is handed m_indexOfType, which the id lookups use from then
// on. The rows have to be filled again because their cells belong to the former layout.
void CBasketListPane::SetupColumns(const GridPane::Columns& columns)
{
    GridPane::SetupGrid(m_grid, columns, m_headings, m_right, m_indexOfType);
    Refresh();
}

int CBasketListPane::ColumnIdOf(int col) const
{
    // The reverse of the id to position map, searched in order. An id without a column holds -1,
    // so the test on col keeps a click outside the columns from matching such an id.
    for (size_t id = 0; id < m_indexOfType.size(); ++id)
        if (m_indexOfType[id] == col && col >= 0) return int(id);
    return -1;
}

QString CBasketListPane::Heading(int id) const
{
    return id >= 0 && id < int(m_headings.size()) ? LoadResString(m_headings[size_t(id)]) : QString();
}

// Loads the show mode before the columns, because SetupColumns ends in a Refresh that already
// filters by that mode. A missing mode reads as 1, which lists everything.
void CBasketListPane::ReadSettings(const QString& section, const QString& file)
{
    const QString prefix = KeyPrefix();
    m_showMode = Ini::ReadInt(section, prefix + QStringLiteral("Show"), 1, file);
    m_show.ResetContent();
    // The key prefix also tells the panes apart here: "Mid" gets the basket wording, another
    // prefix the order wording. The entries keep the same order in both, since the mode is the
    // entry's position plus one.
    const bool mid = prefix == QLatin1String("Mid");
    const UINT midTexts[] = {IdsBasketAllBaskets, IdsBasketOpenBaskets, IdsBasketSelected};
    const UINT botTexts[] = {IdsBasketAllOrders, IdsBasketOpenOrders, IdsBasketSelected};
    for (UINT text : mid ? midTexts : botTexts)
        m_show.AddString(LoadResString(text));
    m_show.SetCurSel(m_showMode >= 1 && m_showMode <= 3 ? m_showMode - 1 : -1);
    SetupColumns(GridPane::ReadColumns(section, ColumnsKey(false), ColumnsKey(true), file, m_widths));
}

void CBasketListPane::SaveSettings(const QString& section, const QString& file) const
{
    const QString prefix = KeyPrefix();
    Ini::WriteString(section, prefix + QStringLiteral("Show"), QString::number(m_showMode), file);
    // Saves the columns as they stand in the grid now, so columns the user moved come back in that
    // order through ReadSettings.
    GridPane::WriteColumns(section, ColumnsKey(false), ColumnsKey(true), file, GetColumns());
}

bool CBasketListPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The combo box reports a choice with CBN_SELENDOK. Entry 0 becomes mode 1, matching what
    // SetShowMode and ReadSettings select.
    if (LOWORD(wParam) == UINT(m_showId) && HIWORD(wParam) == CBN_SELENDOK) {
        m_showMode = m_show.GetCurSel() + 1;
        Refresh();
        return true;
    }
    return CPaneForm::OnCommand(wParam, lParam);
}

bool CBasketListPane::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (nm && nm->hdr.idFrom == UINT(m_grid.GetDlgCtrlID())) {
        switch (nm->hdr.code) {
        // The new order is read back from the headings and the grid set up again from it, so that
        // m_indexOfType matches what the user sees; otherwise values would be written under the
        // wrong headings.
        case GVN_COLUMNMOVED: SetupColumns(GridPane::HeadingColumns(m_grid, int(m_headings.size()))); return true;
        case NM_CLICK:
            if (nm->iRow == 0 && nm->iColumn >= 0) {
                SortBy(nm->iColumn);
                return true;
            }
            // The selection is set before OnCxlCell and OnSelectionChanged run, as the order pane
            // reads m_selectedRecordId when it filters. A click that hits no record sets it to 0
            // and clears the highlight.
            m_selectedRecordId = nm->iRow >= 1 ? RecordOfRow(nm->iRow) : 0;
            if (m_selectedRecordId && nm->iColumn >= 0 && ColumnIdOf(nm->iColumn) == 0) OnCxlCell(m_selectedRecordId);
            if (!m_selectedRecordId) m_grid.SetSelectedRange(-1, -1, -1, -1);
            OnSelectionChanged();
            return true;
        case NM_DBLCLK:
            if (nm->iRow >= 1) OnDoubleClick(RecordOfRow(nm->iRow));
            return true;
        case NM_RCLICK:
            if (nm->iRow >= 1) {
                // ShowRowMenu takes its record from the focus, so the focus has to move to the
                // clicked row first. Otherwise the menu would act on the row focused before.
                m_grid.SetFocusCell(nm->iRow, std::max(0, nm->iColumn));
                m_selectedRecordId = RecordOfRow(nm->iRow);
                OnSelectionChanged();
            }
            if (nm->iRow == 0) {
                CMenu popup;
                popup.CreatePopupMenu();
                m_frame.BuildWindowPopup(popup);
                popup.TrackPopupMenu(TPM_LEFTBUTTON, QCursor::pos().x(), QCursor::pos().y(), &m_frame);
            } else {
                ShowRowMenu(QCursor::pos());
            }
            return true;
        default: break;
        }
    }
    return CPaneForm::OnNotify(wParam, lParam, pResult);
}

// Returning true stops the event here. Heading drags and the handled keys do so, while heading
// clicks and key releases are passed on to the grid.
bool CBasketListPane::OnGridEvent(QObject* target, QEvent* e)
{
    const bool viewport = target == m_grid.GetViewport();
    if (viewport && m_headingDrag.OnEvent(m_grid, m_frame.GetMainWindow(), e, [this](QPoint at, int) {
            CMenu popup;
            popup.CreatePopupMenu();
            m_frame.BuildWindowPopup(popup);
            popup.TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), &m_frame);
        }))
        return true;
    if (viewport) m_headingClick.OnEvent(m_grid, e, [this](int col) { SortBy(col); });
    if (e->type() == QEvent::KeyPress && target == m_grid.GetWidget()) {
        // The keyboard: Enter opens the history of the focused row, Delete cancels it.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (const qint32 record = FocusedRecord(); record && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            OnDoubleClick(record);
            return true;
        } else if (record && key == Qt::Key_Delete) {
            // Selecting the record first makes the highlighted record and the one being cancelled
            // the same after the next refresh.
            m_selectedRecordId = record;
            OnCxlCell(record);
            return true;
        }
    }
    if (e->type() == QEvent::KeyRelease && target == m_grid.GetWidget()) {
        // Arrow keys move the focus: the selection follows it.
        if (const qint32 record = FocusedRecord(); record && record != m_selectedRecordId) {
            m_selectedRecordId = record;
            OnSelectionChanged();
        }
    }
    return false;
}

// A column position from a heading click starts ascending, and a second click on the same heading
// turns the direction round. A negative argument leaves both as they are and only repeats the
// sort, which Refresh uses.
void CBasketListPane::SortBy(int col)
{
    if (col >= 0) {
        if (ColumnIdOf(col) == 0) {
            // The rows stay as they are for now; later refreshes no longer sort, so the next one
            // returns to the order given by BuildRows.
            m_sortCol = -1; // "Cxl" sorts nothing
            return;
        }
        m_sortAscending = col == m_sortCol ? !m_sortAscending : true;
        m_sortCol = col;
    }
    if (m_sortCol < 0 || m_sortCol >= m_grid.GetColumnCount()) return;
    const Compare how = CompareOf(ColumnIdOf(m_sortCol));
    const int sortCol = m_sortCol;
    const bool ascending = m_sortAscending;
    std::vector<int> rows(m_rowRecords.size());
    // The texts are read once before sorting, so that the comparison does not fetch cells again
    // and again. The extra element lets a grid row number serve as the index, with 0 unused for
    // the heading.
    std::vector<QString> texts(m_rowRecords.size() + 1);
    std::vector<QString> days(how == Compare::Date ? texts.size() : 0);
    for (int row = 1; row < m_grid.GetRowCount(); ++row) {
        texts[size_t(row)] = m_grid.GetItemText(row, sortCol);
        // Dates are compared through their parsed form because the displayed form need not sort by
        // day. Parsing here costs one call per row instead of one per comparison.
        if (how == Compare::Date) days[size_t(row)] = ParseDisplayDate(texts[size_t(row)]);
    }
    m_grid.SortRows([&](int a, int b) {
        const QString& ta = texts[size_t(a)];
        const QString& tb = texts[size_t(b)];
        bool less = false;
        switch (how) {
        case Compare::Integer:
            // A text that is not a whole number, such as the blank cell of a record without data,
            // converts to 0 and sorts among the zeros. Descending order swaps the operands instead
            // of negating the result, so equal values still compare as "not less", as a sort
            // requires.
            less = ascending ? ta.toLongLong() < tb.toLongLong() : tb.toLongLong() < ta.toLongLong();
            break;
        case Compare::Decimal: {
            // The cells show the user's separator.
            const double x = UserNumber::Leading(ta), y = UserNumber::Leading(tb);
            less = ascending ? x < y : y < x;
            break;
        }
        case Compare::Text: less = ascending ? ta < tb : tb < ta; break;
        case Compare::Time:
        case Compare::Date: {
            const QString& ka = how == Compare::Date ? days[size_t(a)] : ta;
            const QString& kb = how == Compare::Date ? days[size_t(b)] : tb;
            // Equal times or days fall back to the record id, ascending in both sort directions,
            // so that records sharing a date keep a fixed order between refreshes.
            if (ka == kb) return m_grid.GetItemData(a, 0) < m_grid.GetItemData(b, 0);
            less = ascending ? ka < kb : kb < ka;
            break;
        }
        }
        return less;
    });
    // The records follow their rows.
    std::vector<qint32> records(m_rowRecords.size());
    // The record id is stored as item data in column 0 and has travelled with its row. Reading it
    // back brings m_rowRecords in line again; without this, a click would select or cancel a
    // different record from the one shown.
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        records[size_t(row - 1)] = qint32(m_grid.GetItemData(row, 0));
    m_rowRecords = records;
    // Stripes go by position, so they are set again after the rows have moved. Filling comes after
    // shading so that PaintCxl has the last word on the colour of the cancel cell.
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        GridPane::ShadeRow(m_grid, row, row % 2 ? GridPane::EvenBack : GridPane::OddBack);
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        FillRow(row);
}

// ============================================================================ sent baskets

CBasketMidView::CBasketMidView(CBasketFrame& frame)
    : CBasketListPane(frame, IddBasketMid, IdcBasketMidShow, IdcBasketMidGrid, kMidHeadings, DefaultWidths, kMidRight)
{
}

// Only marks the index values as out of date. The recalculation waits for RefreshIndexIfDirty, so
// a burst of quotes leads to a single pass over the orders.
void CBasketMidView::OnQuoteSymbol(const QString& symbol)
{
    if (m_frame.m_quoteSymbols.contains(symbol)) m_indexDirty = true;
}

void CBasketMidView::RefreshIndexIfDirty()
{
    if (!m_indexDirty) return;
    m_indexDirty = false;
    RecalcIndexes();
    // Quotes change values but not which baskets are listed, so filling the existing rows is
    // enough. Rows sorted by an index column keep their places until the next sort or Refresh.
    FillAllRows();
}

// Lists the baskets from the end of the frame's list to its start. Mode 1 takes all of them, mode
// 2 those with open quantity, and mode 3 those named like the basket selected in the top view,
// which is none if nothing is selected there.
void CBasketMidView::BuildRows()
{
    // Has to come before the filling, because FillRow only displays the CalcIndex stored in each
    // basket.
    RecalcIndexes();
    QString selectedName;
    if (CBasketTopView* top = m_frame.TopView())
        if (const CTemplate* t = top->GetSelectedBasket()) selectedName = t->Name;
    for (auto it = m_frame.m_midList.rbegin(); it != m_frame.m_midList.rend(); ++it) {
        const CBasketFields& b = (*it)->basket;
        const bool shown = m_showMode == 1 || (m_showMode == 2 && b.m_LvsQty != 0) ||
                           (m_showMode == 3 && !selectedName.isEmpty() && b.m_BasketName == selectedName);
        if (shown) m_rowRecords.push_back(b.m_RecordId);
    }
}

namespace {
// Remembers the latest side and notes whether it ever differed from the one before. For the sides
// x, y, x the flag is set at y and stays set, although the last side equals the first.
void AddSide(char& side, bool& multi, char orderSide)
{
    if (side && orderSide != side) multi = true;
    side = orderSide;
}
} // namespace

// Collects the sides of all baskets in one pass over the orders, so that the rows filled next need
// just a lookup instead of a pass each. The result is valid until EndFill, since the orders may
// change between fills.
void CBasketMidView::BeginFill()
{
    m_sides.clear();
    for (const auto& data : m_frame.m_botList)
        if (const COrderUpdateItem* order = data->Order()) {
            BasketSide& b = m_sides[order->m_BasketRecordId];
            AddSide(b.side, b.multi, order->m_Side);
        }
    m_sidesKept = true;
}

void CBasketMidView::EndFill()
{
    m_sides.clear();
    m_sidesKept = false;
}

// Gives the common side of a basket's orders. Between BeginFill and EndFill the collected map
// answers; at other times, for example when SortBy fills the rows, the order list is searched
// instead. Mixed sides give the "multi" text, and so does a basket without orders, because its
// side stays 0.
QString CBasketMidView::SideTextOf(qint32 basketRecordId) const
{
    char side = 0;
    bool multi = false;
    if (m_sidesKept) {
        if (const auto it = m_sides.find(basketRecordId); it != m_sides.end()) {
            side = it->second.side;
            multi = it->second.multi;
        }
    } else {
        for (const auto& data : m_frame.m_botList) {
            const COrderUpdateItem* order = data->Order();
            if (order && order->m_BasketRecordId == basketRecordId) AddSide(side, multi, order->m_Side);
        }
    }
    return side && !multi ? GetSideText(char16_t(side)) : LoadResString(IdsBasketMulti);
}

void CBasketMidView::FillRow(int row)
{
    const qint32 id = RecordOfRow(row);
    const auto it = m_frame.m_midMap.find(id);
    // Stored even when the basket is not found, because SortBy rebuilds the record list from this
    // value and the row would otherwise lose its id.
    m_grid.SetItemData(row, 0, quintptr(id));
    if (it == m_frame.m_midMap.end()) {
        for (int col = 0; col < m_grid.GetColumnCount(); ++col)
            m_grid.SetItemText(row, col, QString());
        return;
    }
    const CBasketMidData& d = *it->second;
    const CBasketFields& b = d.basket;
    // A basket row has no pending state here; its cancel cell is either red or empty.
    PaintCxl(row, b.m_LvsQty >= 1, false);
    SetCell(row, ColName, b.m_BasketName);
    SetCell(row, ColTime, FormatTimeWithColons(b.m_Time));
    SetCell(row, ColRecordId, QString::number(b.m_RecordId));
    SetCell(row, ColOrders, QString::number(b.m_Issues));
    SetCell(row, ColOpenOrders, QString::number(b.m_OpenIssues));
    SetCell(row, ColQty, QString::number(b.m_Qty));
    SetCell(row, ColOpenQty, QString::number(b.m_LvsQty));
    SetCell(row, ColFilledQty, QString::number(b.m_CumExecQty));
    SetCell(row, ColBot, Dollars(b.m_DollarsBot));
    SetCell(row, ColSld, Dollars(b.m_DollarsSld));
    // A basket with 250 of 1000 shares executed shows "25.00". The quantity test avoids a division
    // by zero, and the conversion to double keeps the division from being cut to a whole number.
    SetCell(row, ColPctFilled, b.m_Qty < 1 ? QStringLiteral("0.00") : Price(double(b.m_CumExecQty) / b.m_Qty * 100));
    SetCell(row, ColCalcIdx, Price(d.CalcIndex));
    const CQuoteInfo* q = b.m_Index.isEmpty() ? nullptr : GlobalCache().FindQuoteInfoByKey(b.m_Index);
    // The index's last only to a station entitled to its trades.
    SetCell(row, ColIdx, q && q->m_entitled && q->m_LastPrice > 0 ? Price(q->m_LastPrice) : QStringLiteral("0.00"));
    // The first eight characters of the time stamp are the part shown as the date; the time column
    // formats the whole stamp.
    SetCell(row, ColDate, FormatDateForDisplay(b.m_Time.left(8)));
    SetCell(row, ColDelta, QString::number(b.m_Delta));
    SetCell(row, ColMult, Price(b.m_Multiplier));
    const QString side = SideTextOf(b.m_RecordId);
    SetCell(row, ColSide, side);
    if (const int col = GridColumnOf(ColSide); col >= 0) {
        char16_t code = ParseSideText(side);
        // A text that parses to '?' is passed on as an empty name. The cell changes colour only if
        // SideCellColour gives a value other than 0, and otherwise keeps the one set by SetCell.
        const unsigned colour = BasketText::SideCellColour(code == u'?' ? QString() : GetSideName(code));
        if (colour) m_grid.SetItemFgColour(row, col, colour);
    }
}

// Works out each basket's index from the average execution prices of its orders. With prices 10
// and 20, IndexShares 3 and 2 and a divisor of 2, the weighted sum is 30 + 40 = 70 and the index
// 35. A "Price Weighted" template ignores the shares: 10 + 20 = 30 gives 15.
void CBasketMidView::RecalcIndexes()
{
    for (const auto& d : m_frame.m_midList) {
        // The sums below are added up order by order, so they must start at 0 or each call would
        // count the earlier prices again. A basket without a stored template also ends up showing
        // 0.
        d->CalcIndex = 0;
        d->WeightedSum = 0;
        d->PriceSum = 0;
    }
    for (const auto& [id, data] : m_frame.m_botMap) {
        const COrderUpdateItem* order = data->Order();
        if (!order || (order->m_OrderFlags & 0x4000000)) continue;
        const auto basket = m_frame.m_midMap.find(order->m_BasketRecordId);
        if (basket == m_frame.m_midMap.end()) continue;
        const CTemplate* t = m_frame.Store().Find(basket->second->basket.m_BasketName);
        if (!t) continue;
        CBasketMidData& d = *basket->second;
        for (const auto& item : t->Items)
            if (item->Symbol == order->m_Sym) {
                d.WeightedSum += item->IndexShares.toDouble() * order->m_AvgExecPrice;
                d.PriceSum += order->m_AvgExecPrice;
                break;
            }
        double divisor = t->IndexDivisor.toDouble();
        // An empty or unreadable divisor converts to 0; that, a negative or a tiny value is
        // replaced by 1, leaving the sum undivided.
        if (divisor < 1e-10) divisor = 1;
        // Written again for each order from the running sums, so the value left after the last
        // order of the basket covers them all.
        d.CalcIndex = (t->IndexType == QLatin1String("Price Weighted") ? d.PriceSum : d.WeightedSum) / divisor;
    }
}

// The order pane's third show mode lists the orders of the basket selected here, so it has to
// rebuild its rows.
void CBasketMidView::OnSelectionChanged()
{
    if (CBasketBotView* bot = m_frame.BotView()) bot->Refresh();
}

void CBasketMidView::OnCxlCell(qint32 recordId)
{
    const auto it = m_frame.m_midMap.find(recordId);
    if (it != m_frame.m_midMap.end() && it->second->basket.m_LvsQty > 0) CancelBasket(recordId, false);
}

void CBasketMidView::OnDoubleClick(qint32 recordId)
{
    if (recordId) History(recordId);
}

void CBasketMidView::History(qint32 recordId)
{
    // The order history window of the basket's orders.
    OrderEntryWindowOps().OpenOrderHistoryWindow(0, recordId, 0);
}

// Returns false when there is nothing to cancel or the user declines. A plain cancel needs open
// quantity; the reverse variant instead requires a status other than 1, so it also accepts a
// basket with no open quantity left.
bool CBasketMidView::CancelBasket(qint32 recordId, bool reverse)
{
    const auto it = m_frame.m_midMap.find(recordId);
    if (it == m_frame.m_midMap.end()) return false;
    const CBasketFields& b = it->second->basket;
    if (reverse ? b.m_Status == 1 : b.m_LvsQty <= 0) return false;
    const CSettingsStore* s = SentStore();
    // Either setting is enough to ask the question. Without a settings store no question is asked
    // and the request goes straight out.
    if (s && (s->m_CxlConfirm || s->m_MultiCxlConfirm) &&
        ShowMessageBox(this, LoadResString(reverse ? IdsBasketCancelReverseAsk : IdsBasketCancelAsk),
                       LoadResString(IdsBasketCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return m_frame.SendBasketCancel(recordId, reverse);
}

// The items are greyed by the same conditions CancelBasket checks. The chosen action gets the
// record id and looks the basket up afresh, so nothing fetched before the menu opened is relied
// on.
void CBasketMidView::ShowRowMenu(QPoint global)
{
    const qint32 record = FocusedRecord();
    const auto it = m_frame.m_midMap.find(record);
    const bool open = it != m_frame.m_midMap.end() && it->second->basket.m_LvsQty > 0;
    const bool reversible = it != m_frame.m_midMap.end() && it->second->basket.m_Status != 1;
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(record ? MF_STRING : MF_STRING | MF_GRAYED, IdcBasketHistory, LoadResString(IdsBasketHistoryDots));
    popup.AppendMenu(open ? MF_STRING : MF_STRING | MF_GRAYED, IdcBasketCancel, LoadResString(IdsBasketCancelItem));
    popup.AppendMenu(reversible ? MF_STRING : MF_STRING | MF_GRAYED, IdcBasketCancelReverse,
                     LoadResString(IdsBasketCancelReverseItem));
    // TPM_RETURNCMD hands the chosen id back here instead of sending a command to the frame. A
    // menu closed without a choice matches none of the ids below.
    const UINT chosen = popup.TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, global.x(), global.y(), &m_frame);
    if (chosen == IdcBasketHistory) History(record);
    if (chosen == IdcBasketCancel) CancelBasket(record, false);
    if (chosen == IdcBasketCancelReverse) CancelBasket(record, true);
}

CBasketListPane::Compare CBasketMidView::CompareOf(int id) const
{
    // The ranges depend on the order of the column ids: a new id placed between two of these takes
    // on the comparison of its neighbours. Ids outside the tests are compared as text.
    if ((id >= ColRecordId && id <= ColFilledQty) || id == ColDelta) return Compare::Integer;
    if ((id >= ColBot && id <= ColIdx) || id == ColMult) return Compare::Decimal;
    if (id == ColTime) return Compare::Time;
    if (id == ColDate) return Compare::Date;
    return Compare::Text;
}

// ============================================================================ basket orders

QString CBasketBotView::ColumnsKey(bool widths) const
{
    return LoadResString(widths ? IdsBasketBotWidthsKey : IdsBasketBotColsKey);
}

CBasketBotView::CBasketBotView(CBasketFrame& frame)
    : CBasketListPane(frame, IddBasketBot, IdcBasketBotShow, IdcBasketBotGrid, kBotHeadings, DefaultWidths, kBotRight)
{
}

// Lists the newest entries of the frame's order list first, if entries are appended there, by
// walking it backwards. In modes 2 and 3 an entry without order data is kept rather than hidden,
// and FillRow shows it as a blank row. Mode 3 lists nothing while no basket is selected.
void CBasketBotView::BuildRows()
{
    const qint32 basket = m_frame.MidView() ? m_frame.MidView()->m_selectedRecordId : 0;
    for (auto it = m_frame.m_botList.rbegin(); it != m_frame.m_botList.rend(); ++it) {
        const COrderUpdateItem* order = m_showMode == 1 ? nullptr : (*it)->Order(); // every order shown
        const bool shown = m_showMode == 1 || (m_showMode == 2 && (!order || order->m_LvsQty != 0)) ||
                           (m_showMode == 3 && (!order || order->m_BasketRecordId == basket) && basket != 0);
        if (shown) m_rowRecords.push_back((*it)->recordId);
    }
}

void CBasketBotView::FillRow(int row)
{
    const qint32 id = RecordOfRow(row);
    // Set before the order is looked up, so that a blank row also keeps its record id through a
    // sort.
    m_grid.SetItemData(row, 0, quintptr(id));
    const auto it = m_frame.m_botMap.find(id);
    const COrderUpdateItem* o = it == m_frame.m_botMap.end() ? nullptr : it->second->Order();
    if (!o) {
        for (int col = 0; col < m_grid.GetColumnCount(); ++col)
            m_grid.SetItemText(row, col, QString());
        return;
    }
    // This feature bit decides whether the group, executing broker, locate broker and give-up
    // columns get values; without it they stay empty.
    const bool broker = (StationRights().m_stationCfg.m_features[0] & 0x1000000) != 0;
    // Status 1 turns the cancel cell yellow, and CancelOrder refuses an order in that status, so
    // the colour matches what a click can do.
    PaintCxl(row, o->m_LvsQty >= 1, o->m_Status == 1);
    SetCell(row, ColTime, FormatTimeWithColons(o->m_OrderTime));
    SetCell(row, ColStatus, TradeListTexts::OrderStatusText(*o));
    // Has to follow the SetCell call, which resets the text colour.
    if (const int col = GridColumnOf(ColStatus); col >= 0)
        m_grid.SetItemFgColour(row, col, OrderRecordOps::OrderColour(*o, 100));
    SetCell(row, ColSym, o->m_Sym);
    SetCell(row, ColSide, GetSideText(char16_t(o->m_Side)));
    if (const int col = GridColumnOf(ColSide); col >= 0) {
        const unsigned colour = BasketText::SideCellColour(GetSideName(char16_t(o->m_Side)));
        // Unlike the basket pane, a side without a colour of its own is drawn in ShortColour here,
        // not in the normal text colour.
        m_grid.SetItemFgColour(row, col, colour ? colour : GridPane::ShortColour);
    }
    SetCell(row, ColQty, QString::number(o->m_Qty));
    SetCell(row, ColLvsQty, QString::number(o->m_LvsQty));
    // An order without a limit (MKT, a stop) shows its price words, not a price of 0.
    SetCell(row, ColLmtPrice, o->m_LmtPrice != 0 ? Price(o->m_LmtPrice)
                                                 : ShownPriceWords(TradeListTexts::OrderPriceShown(*o)));
    SetCell(row, ColExeQty, QString::number(o->m_CumExecQty));
    SetCell(row, ColDest, o->m_Dest);
    SetCell(row, ColAcct, o->m_Acct);
    SetCell(row, ColTrader, o->m_Station);
    QString group;
    if (broker)
        if (const auto acct = GlobalCache().m_accounts.find(o->m_Acct);
            acct != GlobalCache().m_accounts.end() && acct->second)
            group = acct->second->m_GroupId;
    SetCell(row, ColGroup, group);
    SetCell(row, ColDate, FormatDateForDisplay(o->m_OrderTime.left(8)));
    SetCell(row, ColExeBkr, broker ? o->m_ExecBroker : QString());
    SetCell(row, ColSeqNo, QString::number(o->m_SeqNo));
    SetCell(row, ColClOrdId, o->m_ClOrdId);
    SetCell(row, ColExchClOrdId, o->m_ExchClOrdId);
    SetCell(row, ColExchOrdId, o->m_ExchOrderId);
    SetCell(row, ColSource, TradeListTexts::OrderOriginName(o->m_Source));
    SetCell(row, ColTif, ShownTif(GetTifText(char16_t(o->m_Tif), o->m_OrderFlags)));
    SetCell(row, ColAvgExePrc, Price(o->m_AvgExecPrice));
    SetCell(row, ColUpdated, FormatTimeWithColons(o->m_UpdateTime));
    SetCell(row, ColRecId, QString::number(o->m_RecordId));
    // The sign is dropped for display, so -100 and 100 both read "100" and also sort as equal.
    SetCell(row, ColDisplay, QString::number(std::abs(o->m_Display)));
    SetCell(row, ColCommSched, o->m_CommName);
    SetCell(row, ColCreator, o->m_OrderCreator);
    SetCell(row, ColBatchId, o->m_BatchId);
    // Reads as amount, the "inc" word from the resources, then increment. Orders without this flag
    // bit get an empty cell instead of zeros.
    SetCell(row, ColTStop,
            (o->m_OrderFlags & 0x20000)
                ? FormatPrice(o->m_TrailAmt) + u' ' + LoadResString(IdsBasketInc) + u' ' + FormatPrice(o->m_TrailInc)
                : QString());
    SetCell(row, ColLocateBkr, broker ? o->m_LocateBroker : QString());
    SetCell(row, ColRcvdTime, FormatTimeWithColons(o->m_OrderRcvdTime));
    SetCell(row, ColGiveup, broker ? o->m_Giveup : QString());
    SetCell(row, ColBasketRecId, QString::number(o->m_BasketRecordId));
}

// Returns true once the request has been handed to the window manager, which does not mean the
// order is cancelled already. An unknown order, one with no quantity left and one in status 1 are
// refused before the user is asked.
bool CBasketBotView::CancelOrder(qint32 recordId)
{
    const auto it = m_frame.m_botMap.find(recordId);
    const COrderUpdateItem* o = it == m_frame.m_botMap.end() ? nullptr : it->second->Order();
    if (!o || o->m_LvsQty <= 0 || o->m_Status == 1) return false;
    const CSettingsStore* s = SentStore();
    if (s && s->m_CxlConfirm) {
        const QString text = LoadResString(IdsBasketCancelOrderAsk) + QStringLiteral("\n\n") +
                             QStringList{GetSideText(char16_t(o->m_Side)),
                                         QString::number(o->m_Qty),
                                         o->m_Sym,
                                         OrderRecordOps::FormatOrderPrice(*o),
                                         o->m_Dest,
                                         o->m_ExecBroker}
                                 .join(u' ');
        if (ShowMessageBox(this, text, LoadResString(IdsBasketCancelOrderCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    // The message names the order by instrument, record id and account; price and quantity are not
    // filled in.
    COrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    cancel.m_Instrument = o->m_Instrument;
    cancel.m_RecordId = o->m_RecordId;
    cancel.m_Acct = o->m_Acct;
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return false;
    manager->SendOrder(cancel, &m_frame, nullptr, true);
    return true;
}

// The checks live in CancelOrder, so a click on an empty cancel cell passes through here and has
// no effect.
void CBasketBotView::OnCxlCell(qint32 recordId)
{
    CancelOrder(recordId);
}

void CBasketBotView::OnDoubleClick(qint32 recordId)
{
    if (recordId) History(recordId);
}

// Passes the order's record id first and 0 for the basket, the reverse of the basket pane's call.
// The order is looked up because its instrument is needed too, so a record without order data
// opens nothing.
void CBasketBotView::History(qint32 recordId)
{
    const auto it = m_frame.m_botMap.find(recordId);
    const COrderUpdateItem* o = it == m_frame.m_botMap.end() ? nullptr : it->second->Order();
    if (o) OrderEntryWindowOps().OpenOrderHistoryWindow(o->m_RecordId, 0, o->m_Instrument);
}

// Cancel is offered here for any order with open quantity; CancelOrder additionally refuses status
// 1, so choosing it for such an order does nothing.
void CBasketBotView::ShowRowMenu(QPoint global)
{
    const qint32 record = FocusedRecord();
    const auto it = m_frame.m_botMap.find(record);
    const COrderUpdateItem* o = it == m_frame.m_botMap.end() ? nullptr : it->second->Order();
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(o ? MF_STRING : MF_STRING | MF_GRAYED, IdcBasketHistory, LoadResString(IdsBasketHistory));
    popup.AppendMenu(o && o->m_LvsQty > 0 ? MF_STRING : MF_STRING | MF_GRAYED, IdcBasketCancel,
                     LoadResString(IdsBasketCancelItem));
    const UINT chosen = popup.TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, global.x(), global.y(), &m_frame);
    if (chosen == IdcBasketHistory) History(record);
    if (chosen == IdcBasketCancel) CancelOrder(record);
}

// The result must fit the text FillRow writes, since SortBy compares cell texts. As text "100"
// would come before "20", so a new numeric column needs a case here; the identifiers from clients
// and exchanges stay text, as they are written without conversion.
CBasketListPane::Compare CBasketBotView::CompareOf(int id) const
{
    switch (id) {
    case ColQty:
    case ColLvsQty:
    case ColExeQty:
    case ColSeqNo:
    case ColRecId:
    case ColDisplay:
    case ColBasketRecId: return Compare::Integer;
    case ColLmtPrice:
    case ColAvgExePrc: return Compare::Decimal;
    case ColTime:
    case ColUpdated:
    case ColRcvdTime: return Compare::Time;
    case ColDate: return Compare::Date;
    default: return Compare::Text;
    }
}
