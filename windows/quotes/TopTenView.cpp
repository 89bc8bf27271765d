/*
 * Keeps the rows of a ranking list up to date from quote and alert messages and paints them cell
 * by cell. Message handlers find a row by symbol in m_rows, change its flags, counters or texts
 * and mark it dirty; RepaintDirtyRows later turns the marks into repaints. m_settings supplies the
 * colours, widths, order and highlight rules, and m_format the number format shared by text
 * building and drawing. RefreshAllRowTexts brings m_format up to date, and BuildColumns relies on
 * it when it fits widths. ReadColumnLayout is the way back, from the header into the settings.
 */
#include "windows/quotes/TopTenView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/DragWatch.h"
#include "controls/ColumnFit.h"
#include "controls/GridSkinList.h"
#include "controls/SwRowPaint.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SwRow.h"
#include "platformgui/DrawTextFlags.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "windows/quotes/TopTenCells.h"

namespace {

// Takes the alignment that DrawCell also uses for the cells, so a title lines up with its column.
// Any value other than right or centre becomes left.
int TtHeaderFormat(int align)
{
    return align == DT_RIGHT ? LVCFMT_RIGHT : align == DT_CENTER ? LVCFMT_CENTER : LVCFMT_LEFT;
}

} // namespace

// The list's header. While the columns are being built it does not stretch the column last at
// that moment: each stretch could bring a scroll bar in or out, which resizes the header again.
class CTopTenHeader : public CJuxHeaderCtrl {
public:
    // BuildColumns sets this for the time of a rebuild and, after clearing it, has to stretch the
    // last column itself once.
    bool m_holdStretch = false;

protected:
    void OnSize(UINT nType, int cx, int cy) override
    {
        // Naming CHeaderCtrl skips the stretching override but keeps the plain header's own
        // handling of the new size.
        if (m_holdStretch)
            CHeaderCtrl::OnSize(nType, cx, cy);
        else
            CJuxHeaderCtrl::OnSize(nType, cx, cy);
    }
};

// A left press on a row and a move beyond the drag distance drag the selected symbols out.
class CTopTenView::CDragWatch : public CLeftDragWatch {
public:
    // The callback keeps a reference to the view, so the watch must not outlive it.
    // StartSymbolDrag's result tells the watch whether a drag took place.
    explicit CDragWatch(CTopTenView& view) : CLeftDragWatch([&view] { return view.StartSymbolDrag(); }) {}
};

// The header's right button drags the window and, released where it was pressed, opens the
// caption menu: the frame hears of it in screen points.
CTopTenView::CTopTenView() : m_header(std::make_unique<CTopTenHeader>())
{
    // The list gets a plain pointer; m_header remains the owner.
    SetHeaderCtrl(m_header.get());
}

// Defined here because the class header only forward-declares CJuxHeaderCtrl, and deleting through
// the unique_ptr needs the complete type.
CTopTenView::~CTopTenView() = default;

bool CTopTenView::Create(CWnd* parent, UINT id)
{
    // With LVS_OWNERDATA the list stores no texts: it asks GetDispInfo for them and must be told
    // its item count, as is done below.
    if (!CListCtrl::Create(QString(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, QRect(),
                           parent, id))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_settings.SkinGridLines ? LVS_EX_GRIDLINES : 0));
    SetItemCount(CTopTenRows::RowCount);
    if (QAbstractScrollArea* area = GetScrollArea()) {
        // In a Qt scroll area the mouse events arrive at the viewport, so the filter is installed
        // there. The viewport, as parent, also deletes the watch.
        m_dragWatch = new CDragWatch(*this);
        m_dragWatch->setParent(area->viewport());
        area->viewport()->installEventFilter(m_dragWatch);
    }
    // Taken before ApplyFont can replace the list's font, so there is a font to return to when the
    // settings hold none.
    m_programFont = GetFont();
    return true;
}

void CTopTenView::ApplyFont()
{
    const QFont font = m_settings.hasFont ? m_settings.ListFont() : m_programFont;
    SetFont(font);
    m_header->SetFont(font);
    // The cached half width belongs to the old font; -1 makes DrawSizeCell measure again.
    m_halfX = -1;
    RedrawItems(0, CTopTenRows::RowCount - 1);
}

void CTopTenView::SetActiveFrame(bool active)
{
    if (m_activeFrame == active) return;
    m_activeFrame = active;
    // The selection itself does not change, only the colour it is drawn in, so the other rows need
    // no repaint.
    for (int place : SelectedPlaces())
        Update(place);
}

int CTopTenView::ColumnAt(int x, int* cellX) const
{
    const CHeaderView* header = m_header->GetHeaderView();
    if (!header) return -1;
    // Gives the logical index, which stays with a column when the trader drags it elsewhere. For a
    // column whose left edge is at 120, x = 135 sets cellX to 15; with no column there, cellX is
    // left untouched.
    const int column = header->logicalIndexAt(x);
    if (column >= 0 && cellX) *cellX = x - header->sectionViewportPosition(column);
    return column;
}

// Rebuilds the columns purely from m_settings. Widths and order the trader changed in the header
// are lost unless ReadColumnLayout has stored them first.
void CTopTenView::BuildColumns()
{
    auto& own = static_cast<CTopTenHeader&>(*m_header);
    own.m_holdStretch = true;
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    // A copy, so that fitting does not alter the format the rows were written with. Its other
    // fields are those of the last RefreshAllRowTexts.
    CTopTenFormat widest = m_format;
    widest.decimals = m_settings.Decimals(NumberFormat().m_numberSettings.precision);
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c) {
        // A reference: the fitted width goes back into the settings. A width of 0 marks a hidden
        // column and is not fitted.
        int& width = m_settings.widths[size_t(c)];
        if (!m_settings.widthsStored && width > 0)
            width = ColumnFit::Width(GetWidget()->font(), CTopTenCells::ColumnTitle(c),
                                     CTopTenCells::WidestText(c, widest), width);
        // Hidden columns are inserted too, so that a column's index always equals its number;
        // HideItem below takes them out of sight.
        InsertColumn(c, CTopTenCells::ColumnTitle(c), TtHeaderFormat(CTopTenCells::ColumnAlignment(c)), width);
    }
    m_settings.widthsStored = true; // fitted once; from now on the window's own
    InsertColumn(CTopTenCells::ColFiller, QString(), LVCFMT_LEFT, 70);
    std::vector<int> order(m_settings.order.begin(), m_settings.order.end());
    // The settings' order does not know the filler, so it is added here to stay at the right end.
    order.push_back(CTopTenCells::ColFiller);
    if (CHeaderCtrl* header = GetHeaderCtrl()) {
        header->SetOrderArray(order);
        for (int c = 0; c < CTopTenSettings::ColumnCount; ++c)
            header->HideItem(c, m_settings.widths[size_t(c)] <= 0);
    }
    own.m_holdStretch = false;
    // One stretch over the finished columns replaces those held back during the rebuild.
    m_header->StretchLastColumn();
}

void CTopTenView::ApplyColours()
{
    ApplyGridSkin(*this, m_settings);
    RedrawItems(0, CTopTenRows::RowCount - 1);
}

void CTopTenView::ReadColumnLayout()
{
    CHeaderCtrl* header = GetHeaderCtrl();
    // There are more than ColumnCount columns only once BuildColumns has added the filler. Reading
    // earlier would overwrite the stored layout with an incomplete one.
    if (!header || GetColumnCount() <= CTopTenSettings::ColumnCount) return;
    // Hidden is stored as width 0, the value BuildColumns reads as hidden.
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c)
        m_settings.widths[size_t(c)] = header->IsItemHidden(c) ? 0 : GetColumnWidth(c);
    std::vector<int> listed;
    // The range check leaves out the filler, which has no place in the stored order.
    for (int c : header->GetOrderArray())
        if (c >= 0 && c < CTopTenSettings::ColumnCount) listed.push_back(c);
    m_settings.order = CTopTenSettings::CompleteOrder(listed.data(), int(listed.size()));
}

void CTopTenView::RefreshAllRowTexts(int globalPrecision)
{
    m_format.decimals = m_settings.Decimals(globalPrecision);
    m_format.minPrecision = NumberFormat().m_numberSettings.minPrecision;
    m_format.parentheses = NumberFormat().m_numberSettings.parentheses;
    // Without a settings store the size, tick and extended-hours choices keep their previous
    // values.
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        m_format.sizeHundreds = store->m_SizeHundreds;
        m_format.showLastTick = store->m_ShowLastTick;
        m_prePostTrades = store->m_PrePostTrades;
    }
    for (int i = 0; i < CTopTenRows::RowCount; ++i) {
        CTopTenCells::FillRowTexts(m_rows.Row(i), m_format);
        m_rows.MarkDirty(i);
    }
}

// ------------------------------------------------------------------------------------ data

void CTopTenView::OnQuoteReply(CBaseMsg& reply)
{
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    if (!quotes) return;
    for (CQuoteItem* item = quotes->GetFirstItem(); item; item = quotes->GetNextItem()) {
        // Keeps what stands before the first '@': "ABC@Q" gives "ABC", and a symbol without '@'
        // stays whole.
        const QString symbol = item->m_Symbol.section(QLatin1Char('@'), 0, 0);
        CSwRow* row = m_rows.Find(symbol);
        if (!row) continue;
        // The place is carried over Clear, since the row must keep its position in the ranking
        // while its contents are replaced.
        const int place = row->m_nIndex;
        row->Clear();
        row->m_nIndex = place;
        // The station's entitlement to the item's quote service gives the trade and quote fields.
        const bool entitled = OrderEntryWindowOps().IsMarketEnabled(item->m_QuoteService);
        row->m_bFlags =
            quint8(entitled ? row->m_bFlags | CSwRow::TradeEntitled : row->m_bFlags & ~CSwRow::TradeEntitled);
        row->m_bEntitled =
            quint8(entitled ? row->m_bEntitled | CSwRow::BidAskEntitled : row->m_bEntitled & ~CSwRow::BidAskEntitled);
        row->m_strSymbol = symbol;
        row->m_pQuote = GlobalCache().FindQuoteInfo(symbol, u'\0');
        // Marked before the test for a quote, so a row that was just cleared is repainted even
        // when the cache has no record for it.
        m_rows.MarkDirty(place);
        if (!row->m_pQuote) continue;
        // OnQuoteUpdate only reads this flag, so whether trades, bids and asks start a highlight
        // is settled here, when the reply arrives.
        if (m_settings.HiliteType != CTopTenSettings::HiliteNone && m_settings.FiniteHilite)
            row->m_bFlags |= CSwRow::ValueHighlight;
        CTopTenCells::FillRowTexts(*row, m_format);
        LookUpStatusRecord(*row);
    }
}

void CTopTenView::LookUpStatusRecord(CSwRow& row)
{
    // Cleared before the tests, so that a row with no quote, no enabled market or no status record
    // does not keep old marks.
    row.ClearStatusFlags();
    row.m_pImbalance = nullptr;
    const CQuoteInfo* q = row.m_pQuote;
    if (!q || !OrderEntryWindowOps().IsMarketEnabled(q->m_QuoteService)) return;
    const QString exchange = q->m_Exch ? QString(QLatin1Char(q->m_Exch)) : QString();
    if (CMdxInfo* info = GlobalCache().FindMdxInfo(row.m_strSymbol, exchange)) {
        row.ApplyStatusSnapshot(*info);
        row.m_pImbalance = info;
    }
}

void CTopTenView::OnQuoteUpdate(const CQuoteMsg& msg, CQuoteInfo* item)
{
    if (!OrderEntryWindowOps().IsMarketEnabled(msg.m_QuoteService)) return;
    CSwRow* row = m_rows.Find(msg.m_Symbol);
    if (!row) return;
    // A null item leaves the row with the quote record it already has.
    if (item) row->m_pQuote = item;
    m_rows.MarkDirty(*row);
    if (!row->m_pQuote) return;
    const CTopTenSettings& s = m_settings;
    const bool flash = row->m_bFlags & CSwRow::ValueHighlight;
    // A part of the quote counts as changed when its bit is set or its size is not negative. With
    // mask 0x02, an ask size of 300 and negative trade sizes, the bid and ask branches run and the
    // trade branch does not.
    const quint8 mask = msg.m_ValidFlags[0];
    // With m_prePostTrades off, neither bit 0x40 nor the extended size counts as a trade.
    const bool extended = m_prePostTrades && (mask & 0x40);
    const bool trade = (mask & 0x01) || extended || msg.m_LastSize >= 0 || (m_prePostTrades && msg.m_ExtLastSize >= 0);
    if (trade) {
        row->m_chPrevTick = char16_t(quint8(msg.m_LastTick));
        row->PushLastTickColor(row->m_chPrevTick);
        // Starts the countdown anew with each trade; CountDownHighlights runs it down.
        if (flash) row->m_nFlashLast = s.HiliteDuration;
    }
    if ((mask & 0x02) || msg.m_BidSize >= 0) {
        row->PushBidTickColor(char16_t(quint8(msg.m_BidTick)));
        if (flash) row->m_nFlashBid = s.HiliteDuration;
    }
    if ((mask & 0x04) || msg.m_AskSize >= 0) {
        row->PushAskTickColor(char16_t(quint8(msg.m_AskTick)));
        if (flash) row->m_nFlashAsk = s.HiliteDuration;
    }
    // High and low highlights do not depend on the row's ValueHighlight flag, so they work without
    // finite highlighting. They last at least 5 counts: a duration of 3 becomes 5, one of 8 stays
    // 8.
    const bool hiLow = s.HiliteHiLow && s.HiliteType != CTopTenSettings::HiliteNone;
    if ((mask & 0x10) && hiLow) row->m_nFlashHigh = std::max(s.HiliteDuration, 5);
    if ((mask & 0x20) && hiLow) row->m_nFlashLow = std::max(s.HiliteDuration, 5);
    // Comes last, after the record, tick colours and counters have been set. Painting then reads
    // the finished texts.
    CTopTenCells::FillRowTexts(*row, m_format);
}

void CTopTenView::OnMarketAlert(const CAlert2Msg& alert)
{
    if (!OrderEntryWindowOps().IsMarketEnabled(alert.m_QuoteService)) return;
    CSwRow* row = m_rows.Find(alert.m_Symbol);
    if (!row || !row->m_pQuote) return;
    // An alert of another market's quote is not this row's.
    const char exch = row->m_pQuote->m_Exch;
    // Both no exchange and '*' become an empty string, so such a row accepts only alerts that name
    // no exchange, while a row with 'Q' accepts only "Q".
    const QString exchange = exch && exch != '*' ? QString(QLatin1Char(exch)) : QString();
    if (alert.m_Exch != exchange) return;
    // Looked up only while the row has no record; later alerts reuse the pointer.
    if (!row->m_pImbalance) row->m_pImbalance = GlobalCache().FindMdxInfo(row->m_strSymbol, exchange);
    row->ApplyStatusUpdate(alert);
    m_rows.MarkDirty(*row);
}

void CTopTenView::OnPriceAlert(const QString& symbol)
{
    if (CSwRow* row = m_rows.Find(symbol)) {
        row->m_bFlags |= CSwRow::CustomAlert;
        m_rows.MarkDirty(*row);
    }
}

void CTopTenView::CountDownHighlights()
{
    const CTopTenSettings& s = m_settings;
    // With neither finite nor high/low highlighting chosen there is no countdown to run.
    if (s.HiliteType == CTopTenSettings::HiliteNone || (!s.FiniteHilite && !s.HiliteHiLow)) return;
    // Only rows for which CountDown reports true are marked, so idle rows cost no repaint.
    for (const QString& symbol : m_rows.Shown())
        if (CSwRow* row = m_rows.Find(symbol); row && CTopTenCells::CountDown(*row)) m_rows.MarkDirty(*row);
}

void CTopTenView::RepaintDirtyRows()
{
    for (int place : m_rows.TakeDirty())
        Update(place);
}

QList<int> CTopTenView::SelectedPlaces() const
{
    QList<int> places;
    // The search starts after -1, before the first row, and ends on a negative result, which
    // yields the places in ascending order.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        places << i;
    return places;
}

QString CTopTenView::SingleSelectedSymbol() const
{
    const QList<int> places = SelectedPlaces();
    // No selection and a multiple selection both give an empty string, as does a single row
    // without a quote.
    if (places.size() != 1) return {};
    const CSwRow& row = m_rows.Row(places.first());
    return row.m_pQuote ? row.m_strSymbol : QString();
}

bool CTopTenView::HasSingleQuoteRow() const
{
    return !SingleSelectedSymbol().isEmpty();
}

CSymbolDragList CTopTenView::BuildDragList() const
{
    CSymbolDragList list;
    for (int place : SelectedPlaces()) {
        const CSwRow& row = m_rows.Row(place);
        if (!row.m_pQuote || row.m_strSymbol.isEmpty()) continue;
        list.m_symbols << row.m_strSymbol;
        // Both lists grow by one entry per row, so equal positions belong together; without an
        // underlying the symbol fills the gap.
        const QString& second = row.m_pQuote->m_Underlying;
        list.m_secondTexts << (second.isEmpty() ? row.m_strSymbol : second);
    }
    return list;
}

bool CTopTenView::StartSymbolDrag()
{
    const CSymbolDragList list = BuildDragList();
    // The false result goes back through the drag watch's callback, and no drag begins.
    if (list.m_symbols.isEmpty() || list.Encode().isEmpty()) return false;
    DoDragSymbols(this, list);
    return true;
}

// ------------------------------------------------------------------------------- drawing

void CTopTenView::GetDispInfo(NMLVDISPINFO& info)
{
    // The text is written through pszText, so a request without the text flag or without a target
    // is left alone.
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    const int place = info.item.iItem;
    if (place < 0 || place >= CTopTenRows::RowCount) return;
    *info.item.pszText = CTopTenCells::CellText(m_rows.Row(place), info.item.iSubItem, m_format);
}

// Works in stages: the list stage asks for row calls, the row stage sets the background and asks
// for cell calls and a closing call, each cell is drawn here and the default drawing skipped, and
// the closing call adds the borders. Dropping one of the returned flags silently ends the stages
// after it.
LRESULT CTopTenView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    const int place = int(cd.nmcd.dwItemSpec);
    if (place < 0 || place >= CTopTenRows::RowCount) return CDRF_DODEFAULT;
    const CSwRow& row = m_rows.Row(place);
    // In an inactive frame a selected row is treated like any other and gets its normal stripe and
    // cell colours.
    const bool selected = (cd.nmcd.uItemState & CDIS_SELECTED) && m_activeFrame;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        if (!selected) cd.clrTextBk = QColorFromRef(place % 2 ? m_settings.SkinSecondColor : m_settings.SkinFirstColor);
        return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    }
    // Borders are drawn after the cells, whose backgrounds would otherwise paint over them.
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        if (cd.nmcd.hdc) DrawHighlightBorders(*cd.nmcd.hdc, cd.nmcd.rc, row);
        return CDRF_DODEFAULT;
    }
    const int column = cd.iSubItem;
    // DrawCell keeps 6 pixels free on each side, so a width of 12 leaves no room for text. The
    // filler is exempt and still gets its grid lines.
    if (GetColumnWidth(column) <= 12 && column != CTopTenCells::ColFiller) return CDRF_SKIPDEFAULT;
    if (column == CTopTenCells::ColAlerts && cd.nmcd.hdc) {
        if (!row.m_strSymbol.isEmpty()) SwRowPaint::DrawAlertIcons(*cd.nmcd.hdc, cd.nmcd.rc, row, true);
        // Passing the filler column and invalid colours makes DrawCell add the grid lines without
        // filling over the icons.
        if (m_settings.SkinGridLines)
            DrawCell(*cd.nmcd.hdc, cd.nmcd.rc, place, CTopTenCells::ColFiller, QColor(), QColor());
        return CDRF_SKIPDEFAULT;
    }
    if ((column == CTopTenCells::ColLastTrend || column == CTopTenCells::ColQuoteTrend) && cd.nmcd.hdc) {
        DrawTrend(*cd.nmcd.hdc, cd.nmcd.rc, row, column == CTopTenCells::ColQuoteTrend);
        if (m_settings.SkinGridLines)
            DrawCell(*cd.nmcd.hdc, cd.nmcd.rc, place, CTopTenCells::ColFiller, QColor(), QColor());
        return CDRF_SKIPDEFAULT;
    }
    QColor text = cd.clrText;
    QColor back = cd.clrTextBk;
    if (!selected) {
        // Goes in as the row's background and may come back as the cell's own, so it is read again
        // after the call.
        COLORREF ref = RGB(back.red(), back.green(), back.blue());
        text = QColorFromRef(CTopTenCells::CellColours(row, column, m_settings, ref));
        back = QColorFromRef(ref);
    }
    if (cd.nmcd.hdc) {
        // A background is passed on only when it differs from the row's; otherwise DrawCell fills
        // nothing.
        DrawCell(*cd.nmcd.hdc, cd.nmcd.rc, place, column, text, back != cd.clrTextBk ? back : QColor());
        // After DrawCell, which leaves this text out and whose fill would cover it.
        if (column == CTopTenCells::ColSize) DrawSizeCell(*cd.nmcd.hdc, cd.nmcd.rc, row);
    }
    return CDRF_SKIPDEFAULT;
}

void CTopTenView::DrawSizeCell(QPainter& p, const QRect& cell, const CSwRow& row) const
{
    if (cell.width() <= 0 || row.m_strSymbol.isEmpty()) return;
    const QString text = CTopTenCells::CellText(row, CTopTenCells::ColSize, m_format);
    if (text.isEmpty()) return;
    const QFontMetricsF metrics(p.font());
    // Measured once and kept until ApplyFont resets it, as this runs for each Size cell painted.
    if (m_halfX < 0) m_halfX = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    // The bid text's width and half an "x" fix the start, so the "x" stays in line down the column
    // however long the bid sizes are.
    const int left =
        CTopTenCells::SizeTextLeft(cell, metrics.horizontalAdvance(CTopTenCells::BidSizeText(row, m_format)), m_halfX);
    p.setPen(QColorFromRef(CTopTenCells::SizeColour(row, m_settings)));
    // QRect::right() is the last pixel inside, hence the + 1: a cell from 100 with width 60 has
    // right() 159, and text starting at 110 gets 50 pixels.
    p.drawText(QRect(left, cell.top(), cell.right() + 1 - left, cell.height()),
               int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

int CTopTenView::ColumnLeft(int column) const
{
    const CHeaderView* header = m_header->GetHeaderView();
    return header ? header->sectionViewportPosition(column) : 0;
}

void CTopTenView::DrawHighlightBorders(QPainter& p, const QRect& rowRect, const CSwRow& row) const
{
    const std::vector<CTopTenCells::Border> borders = CTopTenCells::HighlightBorders(row, m_settings);
    if (borders.empty()) return;
    p.setBrush(Qt::NoBrush);
    const auto cellOf = [&](int column) {
        return QRect(ColumnLeft(column), rowRect.top(), GetColumnWidth(column), rowRect.height());
    };
    for (const CTopTenCells::Border& b : borders) {
        // The box for a border around the whole row, used when b.column is negative; it ends just
        // before the filler.
        QRect box = rowRect.adjusted(2, 0, 0, 0);
        if (b.column >= 0) {
            if (GetColumnWidth(b.column) <= 12) continue;
            box = cellOf(b.column);
        } else {
            box.setRight(ColumnLeft(CTopTenCells::ColFiller) - 1);
        }
        p.setPen(QColorFromRef(b.colour));
        // A one-pixel pen makes drawRect cover one pixel more than the rectangle each way, so an
        // 80 by 20 box is passed as 79 by 19 to stay inside it.
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void CTopTenView::DrawCell(QPainter& p, const QRect& cell, int place, int column, const QColor& text,
                           const QColor& back) const
{
    if (back.isValid()) p.fillRect(cell, back);
    // The Size cell's text is drawn on its "x" (DrawSizeCell).
    const QString value =
        column == CTopTenCells::ColSize ? QString() : CTopTenCells::CellText(m_rows.Row(place), column, m_format);
    if (!value.isEmpty()) {
        // A right-aligned text wider than its cell starts at the left and ends in an ellipsis.
        const QRect area = cell.adjusted(6, 0, -6, 0);
        const QFontMetrics metrics = p.fontMetrics();
        int align = CTopTenCells::ColumnAlignment(column);
        // A 100-pixel cell leaves 88 for text, so a value 90 pixels wide is shortened.
        const bool wide = metrics.horizontalAdvance(value) > area.width();
        if (wide && align == DT_RIGHT) align = DT_LEFT;
        const Qt::Alignment flags = Qt::AlignVCenter | (align == DT_RIGHT    ? Qt::AlignRight
                                                        : align == DT_CENTER ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft);
        p.setPen(text);
        p.drawText(area, int(flags), wide ? metrics.elidedText(value, Qt::ElideRight, area.width()) : value);
    }
    if (m_settings.SkinGridLines) {
        p.setPen(QColorFromRef(m_settings.SkinGridColor));
        // right() and bottom() are the cell's own last pixels, so the lines do not reach into
        // neighbouring cells.
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    }
}

void CTopTenView::DrawTrend(QPainter& p, const QRect& cell, const CSwRow& row, bool quotes) const
{
    if (!row.m_pQuote || cell.width() < 10) return;
    // Whole-number division: the pixels left over stay empty at the right end.
    const int box = (cell.width() - 1) / CSwRow::TickHistory;
    const int half = cell.height() / 2;
    for (int i = 0; i < CSwRow::TickHistory; ++i) {
        const int x = cell.left() + 1 + i * box;
        if (!quotes) {
            // A colour of 0 means no tick at this position, and the row's background shows
            // through.
            if (row.m_crLastTicks[size_t(i)])
                p.fillRect(QRect(x, cell.top(), box, cell.height() - 1), QColorFromRef(row.m_crLastTicks[size_t(i)]));
            continue;
        }
        if (row.m_crBidTicks[size_t(i)])
            p.fillRect(QRect(x, cell.top(), box, half), QColorFromRef(row.m_crBidTicks[size_t(i)]));
        // The ask half takes the odd pixel but leaves the bottom one for the grid line: at height
        // 19 the bid covers rows 0 to 8 and the ask rows 9 to 17.
        if (row.m_crAskTicks[size_t(i)])
            p.fillRect(QRect(x, cell.top() + half, box, cell.height() - half - 1),
                       QColorFromRef(row.m_crAskTicks[size_t(i)]));
    }
}
