// CDomeView's book layout (the bid and ask panels in place of the ladder) and the symbol box's
// contract tree.
#include <QAbstractScrollArea>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "controls/ComboTree.h"
#include "controls/GridCtrl.h"
#include "controls/NumpadDlg.h"
#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/Appearance.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "windows/futures/DomeBookIds.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomeContractTree.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeIds.h"
#include "windows/futures/DomePrices.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"

namespace {

// Shows a futures book as two grid panels, bids and asks, whose cells point at row objects and
// whose row objects point at the lines held by m_book. Replies and updates change m_book first; a
// bind then points the rows at its lines, and the other layout gets the same book summed into
// ladder levels. Headings are set up before rows, because each new row reads its column kinds from
// them, and rows are dropped before lines are freed. Clicks on panels and quote fields put a price
// into the order's price box. The rest steps the stop price, opens the number pads and keeps the
// contract tree in step with the cached symbols.
constexpr UINT kBookPanelTitles[CDomeSettings::PanelKindCount] = {DomeIds::IdsDomeColPrice, DomeIds::IdsDomeColSize,
                                                                  DomeIds::IdsDomeColTotal, DomeIds::IdsDomeColCode,
                                                                  DomeIds::IdsDomeColBrokerName};
// Widths of the columns a section leaves unsaved, in digits.
constexpr int kBookPanelChars[CDomeSettings::PanelKindCount] = {7, 5, 6, 5, 12};
// DT_NOPREFIX draws an "&" as it is instead of underlining the next character.
constexpr UINT kBookPanelFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// The Code and Broker Name cells.
constexpr UINT kBookPanelTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// Code and Broker Name have no class of their own and share the default one. AddPanelRow relies on
// every class here being a CDomeCell, or its cells would stay unbound.
const CGridCellClass* BookPanelCellClass(int kind)
{
    switch (kind) {
    case CDomeSettings::PanelPrice: return GRID_RUNTIME_CLASS(CDomePriceCell);
    case CDomeSettings::PanelSize: return GRID_RUNTIME_CLASS(CDomeQtyCell);
    case CDomeSettings::PanelTotal: return GRID_RUNTIME_CLASS(CDomeTotalCell);
    default: return GRID_RUNTIME_CLASS(CDomeCell);
    }
}

// The quote fields from left to right.
constexpr UINT kDomeQuoteFields[5] = {DomeBookIds::IdcDomeBidSizeField, DomeBookIds::IdcDomeBidField,
                                      DomeBookIds::IdcDomeLastField, DomeBookIds::IdcDomeAskField,
                                      DomeBookIds::IdcDomeAskSizeField};
// A rise and a fall of a quote field, text on back: dark green and dark red in the standard build,
// pure green and red in the unskinned build.
COLORREF DomeUpText()
{
    return BuildColor(RGB(255, 255, 255), RGB(0, 0, 0));
}
COLORREF DomeUpBack()
{
    return BuildColor(RGB(0, 128, 0), RGB(0, 255, 0));
}
constexpr COLORREF kDomeDownText = RGB(255, 255, 255);
COLORREF DomeDownBack()
{
    return BuildColor(RGB(128, 0, 0), RGB(255, 0, 0));
}
// The last price before the market's open (no opening price yet): black on yellow.
constexpr COLORREF kDomePreOpenText = RGB(0, 0, 0);
COLORREF DomePreOpenBack()
{
    return BuildColor(RGB(192, 192, 0), RGB(255, 255, 0));
}

// Sizes in round lots: hundreds, or the size itself marked "*" when it is no whole number of them.
QString DomeRoundLots(qint32 size)
{
    // 300 gives "3", 250 gives "250*" and 0 gives "0".
    return size % 100 == 0 ? QString::number(size / 100) : QString::number(size) + QLatin1Char('*');
}

// +1 up, -1 down, 0 unknown from a quote's tick character.
int DomeTickDirection(char tick)
{
    return tick == '+' || tick == 'U' ? 1 : tick == '-' || tick == 'D' ? -1 : 0;
}

} // namespace

// Runs once the panels exist. The columns come before the rows, since AddPanelRow takes each
// cell's kind from the heading's item data.
void CDomeView::SetUpBookLayout()
{
    for (UINT field : kDomeQuoteFields)
        if (CWnd* control = GetDlgItem(int(field))) {
            control->ShowWindow(SW_SHOW);
            MapCommand(field, [this, field] { PriceFromQuoteField(field); });
        }
    SetUpPanelColumns(true);
    SetUpPanelColumns(false);
    ResetBookPanels(true);
    ApplyPanelScroll();
    // The filter ignores events until it knows its view, so the view is set before the filter goes
    // onto the viewports.
    m_panelPresses.m_view = this;
    for (CGridCtrl* panel : m_panels)
        if (QWidget* viewport = panel ? panel->GetViewport() : nullptr) viewport->installEventFilter(&m_panelPresses);
    PlaceBookPanels(m_gridArea);
    ClearQuoteFields();
}

// Makes the empty grids only; columns and rows come from SetUpBookLayout. The bid panel is
// m_panels[0] and the ask panel m_panels[1], the same side index that m_panelRows and
// m_panelRowStore use.
bool CDomeView::CreateBookPanels()
{
    for (bool bid : {true, false}) {
        auto* panel = new CGridCtrl;
        panel->SetAutoDelete(true); // goes with the view
        if (!panel->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(), this, bid ? BidPanelId : AskPanelId))
            return false;
        panel->SetEditable(false);
        panel->SetDefaultRowHeight(QFontMetrics(panel->GetFont()).height() + 3);
        m_panels[bid ? 0 : 1] = panel;
        // The side is captured by value because the handler outlives the loop. iRow counts the
        // heading as row 0, which PriceFromPanelClick turns away.
        MapNotifyMsg(bid ? BidPanelId : AskPanelId, NM_CLICK, [this, bid](NMHDR* hdr, LRESULT*) {
            PriceFromPanelClick(bid, reinterpret_cast<const NM_GRIDVIEW*>(hdr)->iRow);
        });
    }
    return true;
}

// Cuts the panel down to its heading and leaves m_panelRows alone, so the caller has to rebuild
// the rows afterwards, as SetUpBookLayout does with ResetBookPanels.
void CDomeView::SetUpPanelColumns(bool bid)
{
    CGridCtrl* panel = Panel(bid);
    if (!panel) return;
    const CDomeSettings::PanelColumns& columns = bid ? m_settings.m_bidColumns : m_settings.m_askColumns;
    const int digitWidth = QFontMetrics(panel->GetFont()).horizontalAdvance(QLatin1Char('0'));
    panel->SetDefaultColours(m_settings.m_crText, m_settings.BookBack());
    panel->SetRowCount(1);
    panel->SetFixedRowCount(1);
    panel->SetColumnCount(CDomeSettings::PanelKindCount + 1);
    panel->SetFixedColumnCount(1);
    // Column 0 is a fixed column of no width, so the saved columns start at grid column 1 and
    // columns[0] belongs to column 1.
    panel->SetColumnWidth(0, 0);
    // The panels always head their columns; ShowHeader is the ladder's header row.
    panel->SetHeaderRowHeight(DomeLadderGrid::HeaderHeight(*panel, true));
    for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col) {
        const CJuxColumn& column = columns[size_t(col - 1)];
        // A saved id outside the known kinds becomes the nearest one; unclamped it would index
        // past the title and width tables.
        const int kind = std::clamp(column.m_nId, 0, CDomeSettings::PanelKindCount - 1);
        const bool text = kind == CDomeSettings::PanelCode || kind == CDomeSettings::PanelBrokerName;
        const bool shown = (kind != CDomeSettings::PanelCode || m_settings.m_bBrokerCode) &&
                           (kind != CDomeSettings::PanelBrokerName || m_settings.m_bBrokerName);
        panel->SetItemText(0, col, LoadResString(kBookPanelTitles[kind]));
        panel->SetItemFormat(0, col, text ? kBookPanelTextFormat : kBookPanelFormat);
        // The heading carries the column's kind. AddPanelRow and AutosizePanels read it back, so
        // the order of the columns is decided here alone.
        panel->SetItemData(0, col, quintptr(kind));
        // With digits 8 pixels wide, an unsaved column of 7 digits gets 7 * 8 + 8 = 64 pixels.
        const int width = column.m_nWidth > 0 ? column.m_nWidth : kBookPanelChars[kind] * digitWidth + 8;
        // A column switched off keeps its place at width 0, so column numbers do not shift.
        panel->SetColumnWidth(col, shown ? width : 0);
    }
}

// Appends one blank row to a side: rows[n - 1] is what grid row n shows. The row is added to the
// list even when the side has no grid.
void CDomeView::AddPanelRow(bool bid)
{
    CGridCtrl* panel = Panel(bid);
    const size_t side = bid ? 0 : 1;
    auto& store = m_panelRowStore[side];
    auto& rows = m_panelRows[side];
    // A row object outlives a shrink of the panel: it is reused by the next row added.
    if (store.size() <= rows.size()) store.push_back(std::make_unique<CDomePanelRow>());
    // The store holds pointers to row objects, so their addresses stay the same when the vector
    // grows and the cells bound to them stay valid.
    CDomePanelRow* panelRow = store[rows.size()].get();
    // A reused row may still point at a line of an earlier book, perhaps one already freed, so it
    // is blanked before a cell can draw it.
    panelRow->m_pBidAskRow = nullptr;
    panelRow->m_nCumulative = 0;
    panelRow->m_nLevel = -1;
    rows.push_back(panelRow);
    if (!panel) return;
    // The size after the push is already the grid row, as the heading is row 0: the first row
    // added is row 1 and the grid then has 2 rows.
    const int row = int(rows.size());
    panel->SetRowCount(row + 1);
    for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col) {
        const int kind = int(panel->GetItemData(0, col));
        // The cell class is set before the cast below, which finds a CDomeCell only when the cell
        // is one.
        panel->SetCellType(row, col, BookPanelCellClass(kind));
        const bool text = kind == CDomeSettings::PanelCode || kind == CDomeSettings::PanelBrokerName;
        panel->SetItemFormat(row, col, text ? kBookPanelTextFormat : kBookPanelFormat);
        if (CDomeCell* cell = panel->GetCellAs<CDomeCell>(row, col)) {
            // The cell keeps the address of its row object. A later bind changes only what that
            // object holds, so cells need no new binding when the book changes.
            cell->Bind(&m_ladder, &m_settings, panelRow);
            cell->m_nPanelKind = kind;
            // Only the total column's cells pass this cast; they alone have to know their side.
            if (auto* total = dynamic_cast<CDomeTotalCell*>(cell)) total->m_bBidSide = bid;
        }
    }
}

// Takes both panels back to PanelRowCount blank rows. With deleteAll the lines are freed as well;
// without it the book keeps them, but no row shows one until the next bind.
void CDomeView::ResetBookPanels(bool deleteAll)
{
    for (bool bid : {true, false}) {
        // Empties only the list of rows in use. The row objects stay in m_panelRowStore, and
        // AddPanelRow hands them out again.
        m_panelRows[bid ? 0 : 1].clear();
        if (CGridCtrl* panel = Panel(bid)) panel->SetRowCount(1);
    }
    // The rows show nothing before the book lines are freed.
    if (deleteAll) m_book.Clear(true);
    for (int i = 0; i < PanelRowCount; ++i) {
        AddPanelRow(true);
        AddPanelRow(false);
    }
    for (CGridCtrl* panel : m_panels)
        if (panel) panel->Repaint();
}

// Hands the current settings to the book, grows the panels where needed and then binds both sides.
// Colours and decimals are set first so that the binding works with the present ones.
void CDomeView::BindBookPanels()
{
    CDomeBook::LevelColours colours;
    colours.back = m_settings.m_levelBack;
    colours.text = m_settings.m_levelText;
    m_book.SetLevelColours(colours);
    m_book.SetDecimals(m_ladder.Decimals());
    // Summing by price applies to Brazilian contracts only; for others the setting has no effect
    // here.
    const bool aggregated = m_bAggregateBook && IsBrazilContract();
    // A full Brazilian book shows every line: the panels grow to the book.
    if (OrderSettings().m_L2FullBrazil && IsBrazilContract()) {
        for (bool bid : {true, false}) {
            // The sums are rebuilt before their count is read; otherwise the panel would be grown
            // to the size of an older book.
            if (aggregated) m_book.Aggregate(bid);
            const size_t lines = (aggregated ? m_book.Aggregated(bid) : m_book.Lines(bid)).size();
            while (size_t(PanelRows(bid)) < lines)
                AddPanelRow(bid);
        }
    }
    m_book.Bind(false, m_panelRows[1], aggregated);
    m_book.Bind(true, m_panelRows[0], aggregated);
    // One scroll bar moves both panels, and a Qt scroll bar stops at its own range. With 80 bid
    // rows and 60 ask rows the asks get 20 blank rows, so that both sides can reach the same
    // position.
    if (m_settings.m_bShowScroll) {
        while (PanelRows(true) < PanelRows(false))
            AddPanelRow(true);
        while (PanelRows(false) < PanelRows(true))
            AddPanelRow(false);
    }
    for (CGridCtrl* panel : m_panels)
        if (panel) panel->Repaint();
}

// Replaces the book with a streamed depth reply. The place of an item in the reply is its level
// number for both sides.
void CDomeView::TakeBookLevels(CQuoteRplyMsg& reply)
{
    ResetBookForReply();
    m_book.SetDecimals(m_ladder.Decimals());
    int level = 0;
    // With depth switched off no item is read, and the book stays empty after the reset above.
    for (CQuoteItem* item = m_ladder.m_bDepthShown ? reply.GetFirstItem() : nullptr; item;
         item = reply.GetNextItem(), ++level) {
        // Each side is taken only when its flag is set, while the level number moves on
        // regardless: if the fourth item has just an ask, level 3 gets no bid and the next item is
        // still level 4 on both sides.
        if (item->m_ValidFlags[0] & QuoteValid::Bid)
            m_book.TakeLevel(true, level, true, item->m_BidPrice, item->m_BidSize, item->m_BidTime);
        if (item->m_ValidFlags[0] & QuoteValid::Ask)
            m_book.TakeLevel(false, level, true, item->m_AskPrice, item->m_AskSize, item->m_AskTime);
    }
    // The rows point at the new lines at once (a paint before the tick shows this book); the
    // tick repaints.
    const bool aggregated = m_bAggregateBook && IsBrazilContract();
    m_book.Bind(false, m_panelRows[1], aggregated);
    m_book.Bind(true, m_panelRows[0], aggregated);
    // The quote fields over the panels show the same market as their top rows.
    RefreshQuoteFields();
}

// Empties the book before a reply fills it. On the pooling path nothing unbinds the rows, so they
// go on pointing at lines now in the pool until the next bind; a caller in the book layout has to
// bind after filling.
void CDomeView::ResetBookForReply()
{
    // A panel grown past its rows (or a full Brazilian book) starts afresh.
    if (PanelRows(true) > PanelRowCount || PanelRows(false) > PanelRowCount ||
        (IsBookLayout() && OrderSettings().m_L2FullBrazil && IsBrazilContract()))
        ResetBookPanels(true);
    else
        m_book.Clear(false);
}

namespace {
CDomeBookEntry DomeEntryOf(const QString& maker, const QString& time, const QString& origin, int displayType,
                           int position, double price, qint32 size)
{
    CDomeBookEntry entry;
    // An entry without a maker goes under its origin, so the broker name is looked up by that text
    // as well.
    entry.maker = maker.isEmpty() ? origin : maker;
    entry.time = time;
    entry.origin = origin;
    entry.displayType = displayType;
    entry.position = position;
    entry.price = price;
    entry.size = size;
    return entry;
}
} // namespace

void CDomeView::TakeBookReply(CBookRplyMsg& reply)
{
    // A book the station is not entitled to is not shown (the reply reaches its requester anyway).
    if (reply.m_Sym != m_ladder.Symbol() || !OrderEntryWindowOps().IsMarketEnabled(reply.m_QuoteEntitlement0)) return;
    // The reset follows the symbol and entitlement check, so a reply that is turned away leaves
    // the shown book as it was.
    ResetBookForReply();
    m_book.SetDecimals(m_ladder.Decimals());
    for (CBookItem* item = m_ladder.m_bDepthShown ? reply.GetFirstItem() : nullptr; item; item = reply.GetNextItem()) {
        CDomeBookEntry entry = DomeEntryOf(item->m_MarketMakerId, item->m_Time, reply.m_Origin, reply.m_DisplayType,
                                           item->m_OrderId, item->m_Price, item->m_Qty);
        entry.brokerName = BrokerNameOf(entry.maker);
        entry.noSecondCode = item->m_EntryText.isEmpty();
        // Any side other than 'S' counts as a bid, here and in TakeBookUpdate.
        m_book.TakeEntry(item->m_Side != 'S', entry);
    }
    if (IsBookLayout()) {
        BindBookPanels();
        // No column is measured here; this only raises the flag.
        m_bPanelAutosize = true;
        return;
    }
    LevelsFromBook();
    PlaceWorkingOrders();
    Recenter();
}

// Applies one by-position change and takes display type 4 only. Apart from a clear, it neither
// binds nor repaints the panels, so in the book layout a change reaches the rows with the next
// bind.
void CDomeView::TakeBookUpdate(const CBookUpdateMsg& update)
{
    if (update.m_Sym != m_ladder.Symbol() || update.m_DisplayType != 4 ||
        !OrderEntryWindowOps().IsMarketEnabled(update.m_QuoteEntitlement0))
        return;
    m_book.SetDecimals(m_ladder.Decimals());
    // A clear ends here, before any entry is built. In the book layout the lines are freed and the
    // rows blanked together; in the other layout the lines just go back to the pool.
    if (update.m_Action == 'X') {
        if (IsBookLayout())
            ResetBookPanels(true);
        else
            m_book.Clear(false);
    } else {
        // The update's origin is the entry's maker; the book's source is the one its key names (a key
        // of another form keeps the last one).
        m_bookEntry.m_nDecimals = m_ladder.Decimals();
        // Takes the maker and the key's source out of the update. The decimals are set on
        // m_bookEntry just before, so they match those of the book.
        m_bookEntry.SetFromBookItem(update, false);
        const QString& source = m_bookEntry.m_szKeySource.isEmpty() ? update.m_Origin : m_bookEntry.m_szKeySource;
        CDomeBookEntry entry = DomeEntryOf(m_bookEntry.m_strMaker, update.m_Time, source, update.m_DisplayType,
                                           update.m_OrderId, update.m_Price, update.m_Qty);
        entry.brokerName = BrokerNameOf(entry.maker);
        entry.noSecondCode = update.m_EntryText.isEmpty();
        m_book.TakeByPosition(update.m_Side != 'S', update.m_Action, entry);
    }
    if (!IsBookLayout()) LevelsFromBook();
}

// Carries the book over to the ladder as one level per price, best first.
void CDomeView::LevelsFromBook()
{
    // SetLevel below is called only for levels that exist, so the old ones are cleared first; a
    // book that shrank from 10 prices to 4 would otherwise keep 6 stale levels.
    m_ladder.ClearLevels();
    for (bool bid : {true, false}) {
        m_book.Aggregate(bid);
        const auto& lines = m_book.Aggregated(bid);
        const double f = DomePrices::ScaleFactor(m_ladder.Decimals());
        // At most 20 prices a side are passed on. Line prices are scaled integers: with a factor
        // of 100, 543210 becomes 5432.1.
        for (size_t i = 0; i < lines.size() && i < 20; ++i)
            m_ladder.SetLevel(bid, int(i), true, lines[i]->m_nPrice / f, lines[i]->m_nSize);
    }
    m_bLevelRowsStale = true;
}

bool CDomeView::IsBrazilContract() const
{
    return !m_ladder.Symbol().isEmpty() && OrderEntryWindowOps().IsBrazilSymbol(m_ladder.Symbol(), true);
}

// Copies a clicked line's price into the price box and moves the focus there. Left clicks and
// PanelRightPress both come through here.
void CDomeView::PriceFromPanelClick(bool bid, int row)
{
    const auto& rows = m_panelRows[bid ? 0 : 1];
    // Grid row 1 is rows[0]. The heading (0), a point outside the cells (-1) and a row past the
    // end all stop here.
    if (row < 1 || row > int(rows.size())) return;
    const CBidAskRow* line = rows[size_t(row - 1)]->m_pBidAskRow;
    // Blank rows have no line, and a line without a maker is not taken as a price either.
    if (!line || line->m_strMaker.isEmpty()) return;
    const double price = line->m_nPrice / DomePrices::ScaleFactor(m_ladder.Decimals());
    m_price.SetWindowText(NumberFormat().FormatPrice(price, m_ladder.Decimals()));
    m_price.GetEdit().SetFocus();
}

// Lays the five quote fields in a row and splits the space below them between the panels. Without
// the first field nothing is reserved for the row, and the panels take the whole area.
void CDomeView::PlaceBookPanels(const QRect& area)
{
    // The quote fields in a row over the panels.
    QRect panels = area;
    if (CWnd* first = GetDlgItem(int(kDomeQuoteFields[0]))) {
        constexpr int gap = 2;
        const int height = first->GetWidget()->height();
        // Four gaps part the five fields. An area 510 wide gives 502 / 5 = 100 each, and the last
        // field takes the remaining 102, so its right edge meets the area's.
        const int width = (area.width() - 4 * gap) / 5;
        for (int i = 0; i < 5; ++i) {
            CWnd* field = GetDlgItem(int(kDomeQuoteFields[i]));
            if (!field) continue;
            const int left = area.left() + i * (width + gap);
            field->GetWidget()->setGeometry(left, area.top(), i == 4 ? area.right() + 1 - left : width, height);
        }
        // setTop moves the top edge and keeps the bottom one, so the panels' height shrinks by the
        // row of fields.
        panels.setTop(area.top() + height + gap);
    }
    // Half a scroll bar's width goes to the ask panel when it shows its bar.
    const int shift = m_settings.m_bShowScroll && Panel(false) ? Panel(false)->GetScrollBarWidth() / 2 : 0;
    // With 400 pixels and a bar of 16 the shift is 8 and half is 192: the bids get 191 and the
    // asks 207, which leaves 191 beside the bar. Both sides have the same room for columns.
    const int half = panels.width() / 2 - shift;
    if (CGridCtrl* bids = Panel(true))
        bids->GetWidget()->setGeometry(panels.left(), panels.top(), half - 1, panels.height());
    if (CGridCtrl* asks = Panel(false))
        asks->GetWidget()->setGeometry(panels.left() + half + 1, panels.top(), panels.width() - half - 1,
                                       panels.height());
    AutosizePanels(false);
}

// Sizes each column to its widest text, hides those that do not fit and gives the space left over
// to the last one shown. Without force it works only when the autosize setting is on.
void CDomeView::AutosizePanels(bool force)
{
    if (!force && !m_settings.m_bAutosizeCols) return;
    const double f = DomePrices::ScaleFactor(m_ladder.Decimals());
    for (bool bid : {true, false}) {
        CGridCtrl* panel = Panel(bid);
        if (!panel) continue;
        const QFontMetrics metrics(panel->GetFont());
        const int pad = 2 * metrics.horizontalAdvance(QStringLiteral("  "));
        // The widest text of each kind over the rows in sight (a heading is never cut either).
        std::array<int, CDomeSettings::PanelKindCount> widest{};
        for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col) {
            const int kind = std::clamp(int(panel->GetItemData(0, col)), 0, CDomeSettings::PanelKindCount - 1);
            widest[size_t(kind)] = metrics.horizontalAdvance(panel->GetItemText(0, col));
        }
        // Keeps the division below from dividing by zero.
        const int rowHeight = std::max(1, panel->GetDefaultRowHeight());
        const QWidget* viewport = panel->GetViewport();
        // The extra one counts a row cut off at the bottom: a viewport of 420 with a heading of 20
        // and rows of 18 gives 400 / 18 = 22, plus 1. Rows further down do not affect the widths
        // until they come into sight and this runs again.
        const int inSight =
            viewport ? (viewport->height() - panel->GetHeaderRowHeight()) / rowHeight + 1 : PanelRowCount;
        const auto& rows = m_panelRows[bid ? 0 : 1];
        for (size_t i = 0; i < rows.size() && int(i) < inSight; ++i) {
            const CBidAskRow* line = rows[i]->m_pBidAskRow;
            if (!line) continue;
            // Listed in the order of the kinds, because the loop below uses the index as the kind.
            const QString texts[CDomeSettings::PanelKindCount] = {
                NumberFormat().FormatPrice(line->m_nPrice / f, m_ladder.Decimals()), QString::number(line->m_nSize),
                QString::number(rows[i]->m_nCumulative), line->m_strMaker, line->m_strBrokerName};
            for (int kind = 0; kind < CDomeSettings::PanelKindCount; ++kind)
                widest[size_t(kind)] = std::max(widest[size_t(kind)], metrics.horizontalAdvance(texts[kind]));
        }
        // The ask panel's bar is taken off the room, so its last column does not end up beneath
        // it.
        const int client =
            panel->GetClientWidth() - (!bid && m_settings.m_bShowScroll ? panel->GetScrollBarWidth() : 0);
        int sum = panel->GetColumnWidth(0);
        int lastGiven = -1;
        for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col) {
            const int kind = std::clamp(int(panel->GetItemData(0, col)), 0, CDomeSettings::PanelKindCount - 1);
            const bool wanted = (kind != CDomeSettings::PanelCode || m_settings.m_bBrokerCode) &&
                                (kind != CDomeSettings::PanelBrokerName || m_settings.m_bBrokerName);
            const int width = widest[size_t(kind)] + pad;
            // A column that does not fit is skipped, yet a narrower one after it may still go in.
            // With 200 pixels and widths of 80, 50, 90 and 40 the third is hidden, the fourth
            // brings the sum to 170, and it then grows by the 30 left to 70.
            const bool fits = wanted && sum + width <= client;
            panel->SetColumnWidth(col, fits ? width : 0);
            if (!fits) continue;
            sum += width;
            lastGiven = col;
        }
        if (lastGiven > 0)
            panel->SetColumnWidth(lastGiven, std::max(0, panel->GetColumnWidth(lastGiven) + client - sum));
    }
}

// Lets the ask panel's scroll bar move both panels. The bid panel never shows a bar, but its
// hidden one still scrolls it.
void CDomeView::ApplyPanelScroll()
{
    auto* bids = Panel(true) ? qobject_cast<QAbstractScrollArea*>(Panel(true)->GetWidget()) : nullptr;
    auto* asks = Panel(false) ? qobject_cast<QAbstractScrollArea*>(Panel(false)->GetWidget()) : nullptr;
    if (!bids || !asks) return;
    for (QAbstractScrollArea* area : {bids, asks})
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bids->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    asks->setVerticalScrollBarPolicy(m_settings.m_bShowScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // This method runs again at every toggle; the stored connection keeps the link from being made
    // twice. The link goes one way, from asks to bids.
    if (!m_panelScrollLink)
        m_panelScrollLink = QObject::connect(asks->verticalScrollBar(), &QScrollBar::valueChanged,
                                             bids->verticalScrollBar(), &QScrollBar::setValue);
    if (!m_settings.m_bShowScroll) {
        // Without a bar both panels go back to the top. The bids are set separately because
        // valueChanged is not sent when the asks are at 0 already.
        asks->verticalScrollBar()->setValue(0);
        bids->verticalScrollBar()->setValue(0);
    }
}

// In the ladder layout only the setting changes. In the book layout the bar policy comes first,
// then the bind that evens out the row counts, then the layout, as the panels' widths depend on
// the bar.
void CDomeView::ToggleScrollBar()
{
    m_settings.m_bShowScroll = !m_settings.m_bShowScroll;
    if (!IsBookLayout()) return;
    ApplyPanelScroll();
    BindBookPanels();
    LayoutControls();
}

// Looks up a broker by market and maker. The market is what follows the last dot of the server
// symbol: "ABC.XY" with maker "7" looks for "XY_7". No dot, no maker or an unknown code gives an
// empty name.
QString CDomeView::BrokerNameOf(const QString& maker) const
{
    const QString server = OrderEntryWindowOps().ToServerSymbol(m_ladder.Symbol());
    const qsizetype dot = server.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || maker.isEmpty()) return {};
    const auto& codes = GlobalCache().m_brokerCodes;
    const auto it = codes.find(server.mid(dot + 1) + QLatin1Char('_') + maker);
    return it == codes.end() ? QString() : it->second;
}

// Writes the names into the existing lines, so rows bound to them need no new bind. The summed
// lines carry no broker name and are left out.
void CDomeView::RefreshBrokerNames()
{
    for (bool bid : {true, false})
        for (CBidAskRow* line : m_book.Lines(bid))
            line->m_strBrokerName = BrokerNameOf(line->m_strMaker);
}

// Turns a right press into a price plus a jump of the mouse pointer to the order button of the
// opposite side: Sell for a bid row, Buy for an ask row. False tells the event filter that the
// press is still free for dragging the window.
bool CDomeView::PanelRightPress(bool bid, int row)
{
    if (!OrderSettings().m_FoeRClickCursor || !m_settings.m_bOeBar) return false;
    PriceFromPanelClick(bid, row);
    if (CWnd* side = GetDlgItem(bid ? DomeWindowIds::IdcDomeSell : DomeWindowIds::IdcDomeBuy))
        QCursor::setPos(side->GetWidget()->mapToGlobal(side->GetWidget()->rect().center()));
    return true;
}

bool CDomeView::CPanelPresses::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Tips are handled ahead of the check for a frame, since they need only the view.
    if (m_view && type == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        return m_view->ShowPanelTip(watched, help->pos(), help->globalPos());
    }
    if (!m_view || !m_view->m_frame ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    CDomeFrame* frame = m_view->m_frame;
    const QPoint global = mouse->globalPosition().toPoint();
    // The frame's answer decides who gets the move: true keeps it from the grid, false lets the
    // grid have it.
    if (type == QEvent::MouseMove) return frame->DragWindowTo(global);
    if (mouse->button() != Qt::RightButton) return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseButtonRelease) return frame->EndWindowDrag(global, true);
    // The filter sits on the two panel viewports only, so whatever is not the bid viewport is the
    // ask one.
    const bool bid = m_view->Panel(true) && watched == m_view->Panel(true)->GetViewport();
    CGridCtrl* panel = m_view->Panel(bid);
    const int row = panel ? panel->GetCellFromPt(mouse->position().toPoint()).row : -1;
    // A right press does one thing or the other, never both, and in either case the grid does not
    // see it.
    if (!m_view->PanelRightPress(bid, row)) frame->BeginWindowDrag(global);
    return true;
}

// The ladder grid always has its lines, while the panels follow their own setting. The tips switch
// set here is read back by ShowPanelTip through GetTitleTips.
void CDomeView::ApplyGridOptions()
{
    const bool tips = OrderSettings().m_L2TextTips;
    if (m_grid) {
        m_grid->SetGridLines(true);
        m_grid->SetTitleTips(tips);
    }
    for (CGridCtrl* panel : m_panels) {
        if (!panel) continue;
        panel->SetGridLines(m_settings.m_bShowGrid);
        panel->SetTitleTips(tips);
    }
}

// Shows a cell's full text when its column cuts it off. False passes the event on, as for a
// heading; true means it has been dealt with, even if no tip was shown.
bool CDomeView::ShowPanelTip(QObject* viewport, QPoint at, QPoint global)
{
    CGridCtrl* panel = nullptr;
    for (CGridCtrl* p : m_panels)
        if (p && p->GetViewport() == viewport) panel = p;
    if (!panel) return false;
    const CCellID id = panel->GetCellFromPt(at);
    if (!id.IsValid() || id.row < panel->GetFixedRowCount()) return false; // headings: the grid's own tips
    const auto* cell = panel->GetCellAs<CDomeCell>(id.row, id.col);
    // With tips off or no panel cell at this point there is no look, and the code below takes down
    // any tip still showing.
    const std::optional<CDomeCellLook> look =
        cell && panel->GetTitleTips() ? cell->Look(*panel, id.row, id.col) : std::nullopt;
    // Leaves 6 pixels for the cell's margins: in a column of 60, a text of 55 gets a tip and one
    // of 54 does not.
    const int room = panel->GetColumnWidth(id.col) - 6;
    if (look && QFontMetrics(panel->GetFont()).horizontalAdvance(look->text) > room)
        QToolTip::showText(global, look->text, panel->GetViewport());
    else
        QToolTip::hideText();
    return true;
}

// ------------------------------------------------------------------------- quote fields

void CDomeView::ClearQuoteFields()
{
    for (UINT field : kDomeQuoteFields) {
        if (CWnd* control = GetDlgItem(int(field))) control->SetWindowText(QString());
        ColourQuoteField(field, 0);
    }
    // -1 stands for no size shown yet, so the first size after a clear is not coloured as a rise.
    m_nShownBidSize = m_nShownAskSize = -1;
}

// Direction 0 takes the colours off again by setting an empty style sheet.
void CDomeView::ColourQuoteField(UINT field, int direction)
{
    CWnd* control = GetDlgItem(int(field));
    if (!control) return;
    QString sheet;
    if (direction != 0) {
        // PreOpenColours is tested before the sign, because it travels in the same int and would
        // otherwise be drawn as a rise or a fall.
        const COLORREF text = direction == PreOpenColours ? kDomePreOpenText
                              : direction > 0             ? DomeUpText()
                                                          : kDomeDownText;
        const COLORREF back = direction == PreOpenColours ? DomePreOpenBack()
                              : direction > 0             ? DomeUpBack()
                                                          : DomeDownBack();
        sheet = QStringLiteral("color: rgb(%1, %2, %3); background: rgb(%4, %5, %6);")
                    .arg(GetRValue(text))
                    .arg(GetGValue(text))
                    .arg(GetBValue(text))
                    .arg(GetRValue(back))
                    .arg(GetGValue(back))
                    .arg(GetBValue(back));
    }
    QWidget* w = control->GetWidget();
    // Setting a style sheet makes Qt restyle the widget even when the text is the same, so quotes
    // that change no colour skip it.
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

// Fills the fields from the cached quote. A group whose data is switched off is not cleared; it
// keeps its last texts.
void CDomeView::RefreshQuoteFields()
{
    if (!IsBookLayout()) return;
    const CQuoteInfo* quote = QuoteItem();
    if (!quote) return;
    const int decimals = m_ladder.Decimals();
    const auto price = [decimals](double value) {
        // Zero and negative prices leave the field blank.
        return value > 0 ? NumberFormat().FormatPrice(value, decimals) : QString();
    };
    const auto& hilite = m_settings.m_bboHilite; // ask size, ask price, last, bid price, bid size
    const auto show = [this](UINT field, const QString& text, bool colour, int direction) {
        if (CWnd* control = GetDlgItem(int(field))) control->SetWindowText(text);
        ColourQuoteField(field, colour ? direction : 0);
    };
    if (m_ladder.m_bLevelOneShown) {
        QString last = price(quote->m_LastPrice);
        const int tick = DomeTickDirection(quote->m_LastTick);
        if (!last.isEmpty() && OrderSettings().m_ShowLastTick && tick != 0)
            last.prepend(tick > 0 ? QStringLiteral("+ ") : QStringLiteral("- "));
        // A highlighted tick wins over the pre-open colours. With no opening price yet, an up tick
        // is shown as a rise when the highlight is on; without a tick, or with the highlight off,
        // the field gets the pre-open colours.
        const bool coloured = hilite[2] && tick != 0;
        show(DomeBookIds::IdcDomeLastField, last, coloured || quote->m_OpenPrice == 0,
             coloured ? tick : PreOpenColours);
    }
    if (m_ladder.m_bDepthShown) {
        show(DomeBookIds::IdcDomeBidField, price(quote->m_BidPrice), hilite[3], DomeTickDirection(quote->m_BidTick));
        show(DomeBookIds::IdcDomeAskField, price(quote->m_AskPrice), hilite[1], DomeTickDirection(quote->m_AskTick));
        const auto sizeChange = [](qint32 now, qint32 before) {
            // The two comparisons give the sign of the change: 5 after 3 is 1, 3 after 5 is -1,
            // and the same size again is 0, which takes the colour off at the next refresh.
            return before < 0 ? 0 : (now > before) - (now < before);
        };
        // A negative size counts as 0 for the comparison, while the field itself stays blank.
        const qint32 bidSize = std::max(0, quote->m_BidSize), askSize = std::max(0, quote->m_AskSize);
        show(DomeBookIds::IdcDomeBidSizeField, quote->m_BidSize >= 0 ? DomeRoundLots(bidSize) : QString(), hilite[4],
             sizeChange(bidSize, m_nShownBidSize));
        show(DomeBookIds::IdcDomeAskSizeField, quote->m_AskSize >= 0 ? DomeRoundLots(askSize) : QString(), hilite[0],
             sizeChange(askSize, m_nShownAskSize));
        // Stored only after both fields are drawn, as the colours compare with the sizes shown
        // before.
        m_nShownBidSize = bidSize;
        m_nShownAskSize = askSize;
    }
}

void CDomeView::PriceFromQuoteField(UINT field)
{
    const CQuoteInfo* quote = QuoteItem();
    if (!quote) return;
    // The two size fields have no price to give; they get -1 and stop at the check below.
    const double value = field == DomeBookIds::IdcDomeLastField  ? quote->m_LastPrice
                         : field == DomeBookIds::IdcDomeBidField ? quote->m_BidPrice
                         : field == DomeBookIds::IdcDomeAskField ? quote->m_AskPrice
                                                                 : -1;
    if (value < 0) return;
    m_price.SetWindowText(NumberFormat().FormatPrice(value, m_ladder.Decimals()));
    UpdateOrderBarStates();
    m_price.GetEdit().SetFocus();
}

// ------------------------------------------------------------------- spins and number pads

void CDomeView::StepQuantity(int delta)
{
    m_qty.Step(delta, 1, 1);
}

// Moves the stop or limit price by whole ticks, starting from what the box shows now. A disabled
// box is left alone.
void CDomeView::StepStopLimit(int delta)
{
    if (!m_stopLimit.IsWindowEnabled()) return;
    // Without a known tick the step is the smallest unit of the shown decimals: a factor of 100
    // gives 0.01.
    const double tick = m_ladder.Tick() > 0 ? m_ladder.Tick() : 1.0 / DomePrices::ScaleFactor(m_ladder.Decimals());
    const double now = UserNumber::Leading(m_stopLimit.GetWindowText());
    // Steps down stop at 0: 0.25 less two ticks of 0.25 would be -0.25 and becomes 0.
    const double next = std::max(0.0, now + delta * tick);
    m_stopLimit.SetWindowText(NumberFormat().FormatPrice(next, m_ladder.Decimals()));
}

// Opens the pad beside its button, or beside the box when there is no button, and writes the text
// back only after OK.
void CDomeView::OpenNumberPad(UINT padButton)
{
    // Any button other than the quantity and price ones belongs to the stop or limit box.
    CWnd* box = padButton == DomeBarIds::IdcDomeQtyPad     ? static_cast<CWnd*>(&m_qty)
                : padButton == DomeBarIds::IdcDomePricePad ? static_cast<CWnd*>(&m_price.GetEdit())
                                                           : static_cast<CWnd*>(&m_stopLimit);
    if (!box->IsWindowEnabled()) return;
    CWnd* button = GetDlgItem(int(padButton));
    const QRect anchor = (button ? button : box)->GetWindowRect();
    CNumpadDlg pad(anchor.left(), anchor.top(), anchor.right(), anchor.bottom(), padButton != DomeBarIds::IdcDomeQtyPad,
                   this);
    // A set m_runPad takes the place of the modal dialog; its result is judged in the same way.
    if (m_runPad ? m_runPad(pad) != IDOK : DoModalDialog(pad) != IDOK) return;
    box->SetWindowText(pad.m_strText);
    box->SetFocus();
}

// --------------------------------------------------------------------------- contract tree

void CDomeView::CreateContractTree()
{
    // The tree's drop button takes the right end of the symbol box.
    QWidget* symbol = m_symbol.GetWidget();
    const QRect box = symbol->geometry();
    const int button = box.height();
    // The drop button is a square of the box's height: a box of 120 by 22 leaves 98 for the
    // symbol, and the tree takes the last 22.
    symbol->setGeometry(box.adjusted(0, 0, -button, 0));
    m_contractTree = new ComboTree;
    m_contractTree->SetPathSeparator(QLatin1Char('|'));
    if (!m_contractTree->Create(QRect(box.right() + 1 - button, box.top(), button, box.height()), 300, 320, this,
                                DomeBarIds::DomeContractTreeWnd)) {
        // On failure the symbol box gets its full width back and the pointer is null, which the
        // other tree methods check for.
        delete m_contractTree;
        m_contractTree = nullptr;
        symbol->setGeometry(box);
        return;
    }
    m_contractTree->SetAutoDelete(true); // goes with the view
    MapNotify(DomeBarIds::DomeContractTreeWnd, CBN_SELENDOK, [this] { OnContractPicked(); });
    // Contracts listed since the last fill come in at the next drop-down.
    MapNotify(DomeBarIds::DomeContractTreeWnd, CBN_DROPDOWN, [this] {
        // Only the number of contracts is compared, which spares a refill at every drop-down.
        if (GlobalCache().m_futuresSymbols.size() != m_nTreeContracts) FillContractTree();
    });
    FillContractTree();
}

// Rebuilds the tree from the cached contracts and records which symbol each path stands for. That
// map is what turns a picked path back into a contract.
void CDomeView::FillContractTree()
{
    if (!m_contractTree) return;
    CBaseCache& cache = GlobalCache();
    std::vector<DomeContractTree::Contract> contracts;
    for (const auto& [symbol, item] : cache.m_futuresSymbols) {
        // A symbol listed without its details has no category to file it under and is left out.
        if (!item) continue;
        const auto year = cache.m_futuresYears.find(symbol);
        contracts.push_back({symbol, item->m_Category, item->m_CompanyName,
                             year == cache.m_futuresYears.end() ? QString() : year->second});
    }
    // Counts the whole map, entries skipped above included, because the drop-down check compares
    // with the map's size. Counting only the contracts used would cause a refill each time one had
    // been skipped.
    m_nTreeContracts = cache.m_futuresSymbols.size();
    m_contractTree->DeleteAllItems();
    for (const DomeContractTree::Entry& entry : DomeContractTree::Paths(contracts)) {
        // Only a path the tree accepted is recorded. Older paths are not removed from the map.
        if (!m_contractTree->AddString(entry.path)) continue;
        cache.m_futuresTreeTexts[entry.path] = entry.symbol;
    }
    cache.Lists().m_futuresTreeBuilt = true;
}

// Loads the picked contract into the frame, then empties the tree's own text and returns the focus
// to the symbol box.
void CDomeView::OnContractPicked()
{
    if (!m_contractTree || !m_frame) return;
    const CBaseCache& cache = GlobalCache();
    const auto it = cache.m_futuresTreeTexts.find(m_contractTree->GetCurrentPath());
    if (it == cache.m_futuresTreeTexts.end()) return; // a market, category or root
    m_frame->m_strTreePath = it->first;
    m_frame->LoadSymbol(it->second, false, true);
    m_contractTree->SetText(QString());
    m_symbol.SetFocus();
}

// Goes the opposite way to the map, from symbol to path, so it has to walk all entries. Without a
// tree the first path of the symbol will do; an unknown symbol gives an empty path.
QString CDomeView::TreePathOf(const QString& symbol) const
{
    if (symbol.isEmpty()) return {};
    // The map keeps the paths of every fill (a language's month names among them): this tree's.
    for (const auto& [path, contract] : GlobalCache().m_futuresTreeTexts)
        if (contract == symbol && (!m_contractTree || m_contractTree->FindItem(path))) return path;
    return {};
}

// Marks a path in the tree without loading its contract; only a pick by the user does that.
void CDomeView::SelectTreePath(const QString& path)
{
    if (!m_contractTree || path.isEmpty()) return;
    // Contracts listed since the last fill are in the tree before it is searched.
    if (GlobalCache().m_futuresSymbols.size() != m_nTreeContracts) FillContractTree();
    // The tree is a drop button beside the symbol box, which shows the contract: the path is
    // the tree's selection, not a text of its own.
    m_contractTree->SelectPath(path);
    m_contractTree->SetText(QString());
}
