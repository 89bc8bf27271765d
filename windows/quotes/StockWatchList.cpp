/*
 * Paints the watch list's rows through custom draw and works out which part of a changed row must
 * be painted again. Invalidation marks a row's texts stale; AddChangedCells then compares fresh
 * texts, colours and places with what the row's cache says is on screen; PaintRow draws the cells
 * the paint region reaches and records those it covered whole. Both go through LookOfRow, CellLook
 * and Spills and must keep doing so, or the comparison would miss changes. Columns are known by
 * fixed numbers, which the switches repeat.
 */
#include "windows/quotes/StockWatchList.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/settings/SettingsStore.h"
#include "controls/SwRowPaint.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/trading/SwRow.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"

namespace {
constexpr COLORREF kSwWhite = RGB(255, 255, 255);
constexpr COLORREF kSwBlack = RGB(0, 0, 0);
constexpr COLORREF kSwSelBack = RGB(0x00, 0x72, 0xC6);
constexpr COLORREF kSwGreen = RGB(0, 255, 0);
constexpr COLORREF kSwRed = RGB(255, 0, 0);

// The text colour with its blue byte inverted (titles and quotes before the open).
COLORREF SwFlipped(COLORREF c)
{
    // A COLORREF keeps blue in its third byte, so black becomes pure blue and white becomes
    // yellow. Flipping twice gives the first colour back.
    return c ^ 0xFF0000;
}

int SwSign(double v)
{
    // Zero and NaN both give 0, as neither comparison holds for them.
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The signed value a sign-coloured column shows (0: no colour).
int SwColumnSign(const CSwRow& row, int column)
{
    const CItemInfo* pos = row.m_pPosition;
    const CQuoteInfo* q = row.m_pQuote;
    // A row without the position, quote or imbalance that a column needs gives 0, which leaves the
    // cell in its plain text colour.
    switch (column) {
    case 17: return row.m_pImbalance ? SwSign(row.m_pImbalance->Imbalance) : 0;
    case 26: return pos ? SwSign(double(pos->m_netQty)) : 0;
    case 27: return pos ? SwSign(pos->m_realized) : 0;
    case 28: return pos ? SwSign(pos->m_unrealized) : 0;
    // The sign is that of the sum: realized 50 with unrealized -80 gives -30, so the cell counts
    // as negative.
    case 29: return pos ? SwSign(pos->m_realized + pos->m_unrealized) : 0;
    case 30: return pos ? SwSign(pos->m_AvgGainPerShare) : 0;
    case 48: return pos ? SwSign(pos->m_Delta) : 0;
    case 49: return pos ? SwSign(pos->m_Gamma) : 0;
    case 56: return pos ? SwSign(pos->m_Theta) : 0;
    case 54:
    case 55: return q ? SwSign(q->m_openChange) : 0;
    default: return 0;
    }
}

// PaintRow applies this only to a text that fits its cell; a wider one starts at the left margin
// whatever the column.
Qt::Alignment SwAlignment(int column)
{
    switch (column) {
    case 0:
    case 12:
    case 14:
    case 15:
    case 35:
    case 57:
    case 59: return Qt::AlignLeft;
    case 6: return Qt::AlignHCenter;
    default: return Qt::AlignRight;
    }
}
} // namespace

CStockWatchList::CStockWatchList(const CStockWatchRows& rows, const CStockWatchSettings& settings)
    : m_rows(rows), m_settings(settings)
{
    // Room for one vertical line per column, one for the filler column and the line under the row,
    // so that painting a row need not grow the vector.
    m_gridLines.reserve(CStockWatchRows::ColumnCount + 2);
    // Until the first CDDS_PREPAINT brings a real clip, nothing is cut off.
    m_clip = QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Marks the texts stale but keeps the record of what is on screen, since AddChangedCells needs it
// to find the cells that differ. A row that has no cache entry yet is ignored: TextsOf builds its
// texts on first use.
void CStockWatchList::InvalidateRow(int row)
{
    if (row >= 0 && size_t(row) < m_texts.size()) m_texts[size_t(row)].valid = false;
}

// Forgets what is on screen as well, so AddChangedCells next asks for whole rows.
void CStockWatchList::InvalidateAll()
{
    for (RowTexts& t : m_texts) {
        t.valid = false;
        t.shown.reset();
        t.rowShown = false;
    }
    // -1 means not measured yet. Metrics notices a changed font by itself, but m_halfX is kept
    // without its font, so a font change has to come through here.
    m_halfX = -1;
    m_metrics.reset();
    m_bidSizeWidths.clear();
}

void CStockWatchList::GetDispInfo(NMLVDISPINFO& info)
{
    if ((info.item.mask & LVIF_TEXT) && info.item.pszText)
        *info.item.pszText = m_rows.CellText(info.item.iItem, info.item.iSubItem, m_settings);
}

// The control asks in two steps: once per paint, where the answer requests a call for each item,
// and then once per row.
LRESULT CStockWatchList::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
        // The trader's choice of how selected rows look, as it stands at this paint.
        const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
        // With no settings store the value is 0, which LookOfRow takes as the filled selection.
        m_rowHilite = store ? store->m_RowHilite : 0;
        m_clip = cd.nmcd.rc;
        return CDRF_NOTIFYITEMDRAW;
    }
    if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || !cd.nmcd.hdc) return CDRF_DODEFAULT;
    // RGB() leaves the top byte zero, so this value equals no real colour and the first Pen call
    // of the row sets the painter's pen.
    m_pen = 0xFFFFFFFF;
    PaintRow(*cd.nmcd.hdc, cd.nmcd.rc, int(cd.nmcd.dwItemSpec), (cd.nmcd.uItemState & CDIS_SELECTED) != 0);
    // The row is finished; default drawing would paint over it.
    return CDRF_SKIPDEFAULT;
}

// Skips the painter call when the colour is already set. That holds only while m_pen matches the
// painter, so code that hands the painter to others resets m_pen.
void CStockWatchList::Pen(QPainter& p, COLORREF colour)
{
    if (colour == m_pen) return;
    m_pen = colour;
    p.setPen(QColorFromRef(colour));
}

// Gives the row's cache entry, ready for TextOf to fill cell by cell. The row must exist. The
// reference lasts until the vector grows, so don't hold it across a call for a row added later.
CStockWatchList::RowTexts& CStockWatchList::TextsOf(int row)
{
    if (m_texts.size() < size_t(m_rows.Count())) m_texts.resize(size_t(m_rows.Count()));
    RowTexts& t = m_texts[size_t(row)];
    const CSwRow* owner = m_rows.Row(row);
    if (t.valid && t.owner == owner) return t;
    // Rows can change places, so an entry belongs to a row object and not to an index. When the
    // owner differs, even an entry still marked valid is made anew.
    if (t.owner != owner) {
        // Another row in this place: nothing painted is known of it.
        t.shown.reset();
        t.rowShown = false;
    }
    t.owner = owner;
    // Only the made bits are cleared. The old texts stay, so TextOf can tell which ones really
    // changed.
    t.made.reset();
    t.valid = true;
    ++m_textsMade;
    return t;
}

// Makes a cell's text on first request after an invalidation and returns the kept one after that.
// Columns 12, 14 and 15 are drawn as icons or bars and get an empty text.
const QStaticText& CStockWatchList::TextOf(const QFont& font, RowTexts& t, int row, int column)
{
    QStaticText& laid = t.texts[size_t(column)];
    if (t.made[size_t(column)]) return laid;
    t.made.set(size_t(column));
    const QString text =
        column == 12 || column == 14 || column == 15 ? QString() : m_rows.CellText(row, column, m_settings);
    if (column == 6) {
        const qsizetype x = text.indexOf(QLatin1Char('x'));
        // For "12x5" this is the width of "12", which later puts the "x" at the cell's middle. A
        // text without an "x", or starting with one, gives 0.
        t.bidSizeWidth = x > 0 ? BidSizeWidth(font, text.left(x)) : 0;
    }
    // A text that comes out the same keeps its layout and isn't marked, so a tick that leaves it
    // alone costs no repaint. The changed bit stays set until PaintRow has covered the whole cell.
    if (laid.text() != text) {
        laid = m_laidOut.Get(text, font);
        t.changed.set(size_t(column));
    }
    return laid;
}

// Tells whether the text runs past the cell's right edge. The 12 is the margin of 6 on both sides:
// in a cell 60 wide, a text over 48 spills.
bool CStockWatchList::Spills(const QFont& font, RowTexts& t, int row, int column, int width)
{
    // This call comes first because it also refreshes t.bidSizeWidth, which the "Size" case reads
    // below.
    const qreal wide = TextOf(font, t, row, column).size().width();
    if (column != 6) return wide > width - 12;
    // The "Size" cell's text sits on its "x" at the cell's middle.
    if (m_halfX < 0) m_halfX = Metrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
    // The same placing as in PaintRow, counted from the cell's left edge. With width 80, bid width
    // 20 and half "x" 3, left is 39 - 20 - 3 = 16, so a text 70 wide ends at 86 and spills.
    const qreal left = std::max<qreal>(6, (width - 1) / 2 - t.bidSizeWidth - m_halfX);
    return left + wide > width;
}

CStockWatchList::RowLook CStockWatchList::LookOfRow(int index, bool selected) const
{
    const CStockWatchSettings& s = m_settings;
    RowLook look;
    // An inactive list shows no selection at all: both the filled look and the outline need
    // m_active.
    look.marked = selected && m_active && m_rowHilite == 0;
    look.back = look.marked ? kSwSelBack : (index & 1) ? s.colours[CStockWatchSettings::Second]
                                                       : s.colours[CStockWatchSettings::First];
    // Bits for what lies over the cells: 1 filled selection, 2 outlined selection, 4 drop line on
    // top, 8 drop line at the bottom. An outlined row with the drop line on top has 6.
    // AddChangedCells compares the sum, so a new decoration needs its own bit.
    look.decoration = (look.marked ? 1 : 0) | (selected && m_active && m_rowHilite == 1 ? 2 : 0);
    if (index == m_dropRow) look.decoration |= m_dropAtBottom && index == m_rows.Count() - 1 ? 8 : 4;
    return look;
}

CStockWatchList::CellColours CStockWatchList::CellLook(const CSwRow& row, int column, const RowLook& look,
                                                       bool stale) const
{
    // The filled selection overrides alerts, imbalances and ticks alike.
    if (look.marked) return {kSwWhite, look.back};
    return CellColoursOf(row, column, m_settings, look.back, stale);
}

// Sorts the paint region into horizontal runs for one row: m_touched where it reaches the row,
// m_covered where one rectangle spans the row's full height. PaintRow must call this before it
// asks Touched or Covered.
void CStockWatchList::CoveredRuns(const QRect& rect)
{
    m_covered.clear();
    m_touched.clear();
    const auto take = [&](const QRect& r) {
        if (r.bottom() < rect.top() || r.top() > rect.bottom()) return;
        m_touched.emplace_back(r.left(), r.right());
        // A rectangle over part of the height gets its cells drawn but not recorded as shown,
        // since the rest of them still holds the old picture.
        if (r.top() <= rect.top() && r.bottom() >= rect.bottom()) m_covered.emplace_back(r.left(), r.right());
    };
    if (const QRegion* region = PaintRegion()) {
        for (const QRect& r : *region)
            take(r);
    } else {
        take(m_clip);
    }
    for (auto* runs : {&m_covered, &m_touched}) {
        std::sort(runs->begin(), runs->end());
        size_t n = 0;
        for (const auto& run : *runs) {
            // The ends are inclusive, so 0 to 10 and 11 to 20 join into 0 to 20. Covered looks for
            // one run that holds the whole cell and would miss a cell lying across two unjoined
            // ones.
            if (n > 0 && run.first <= (*runs)[n - 1].second + 1)
                (*runs)[n - 1].second = std::max((*runs)[n - 1].second, run.second);
            else
                (*runs)[n++] = run;
        }
        runs->resize(n);
    }
}

bool CStockWatchList::Covered(int left, int right) const
{
    for (const auto& run : m_covered)
        if (run.first <= left && run.second >= right) return true;
    return false;
}

// One shared pixel is enough, unlike Covered, which wants the full span.
bool CStockWatchList::Touched(int left, int right) const
{
    for (const auto& run : m_touched)
        if (run.first <= right && run.second >= left) return true;
    return false;
}

// Adds to the region what differs between the row as it stands and as last painted. It falls back
// to the whole row when there is nothing to compare with, or when something drawn across cells has
// changed.
void CStockWatchList::AddChangedCells(int index, const QRect& rect, QRegion& into)
{
    const CSwRow* row = m_rows.Row(index);
    CHeaderView* h = GetHeaderCtrl() ? GetHeaderCtrl()->GetHeaderView() : nullptr;
    const QAbstractScrollArea* area = GetScrollArea();
    if (!row || !h || !area) {
        into += rect;
        return;
    }
    // Must come before the shown fields are read, as it clears them when another row has taken
    // this place.
    RowTexts& t = TextsOf(index);
    // The selection's look as the next paint takes it.
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    m_rowHilite = store ? store->m_RowHilite : 0;
    const RowLook look = LookOfRow(index, (GetItemState(index, LVIS_SELECTED) & LVIS_SELECTED) != 0);
    const std::vector<Border> borders = m_settings.hilite == 1 ? HighlightBorders(*row, m_settings) : std::vector<Border>();
    // Outlines, drop line and selection cross cell borders, and a moved row differs everywhere, so
    // none of these can be mended cell by cell.
    if (!t.rowShown || t.shownTop != rect.top() || t.shownDecoration != look.decoration || t.shownBorders != borders) {
        into += rect;
        return;
    }
    const QFont& font = area->font();
    const bool stale = SwRowPaint::IsStale(*row);
    const int columns = h->count();
    // Goes in visual order, left to right: a spilling text ends the search by taking everything to
    // its right.
    for (int v = 0; v < columns; ++v) {
        const int col = h->logicalIndex(v);
        if (col >= CStockWatchRows::ColumnCount || h->isSectionHidden(col)) continue;
        const int w = h->sectionSize(col);
        if (w <= MinPaintedWidth) continue;
        const int x = h->sectionViewportPosition(col);
        if (x > rect.right() || x + w <= rect.left()) continue;
        const size_t c = size_t(col);
        // The icons and bars are drawn from the row's state: again whenever the row changed.
        const bool drawn = col == 12 || col == 14 || col == 15;
        // The place holds x and width, so a column that was scrolled, moved or resized counts as
        // changed even when its text is the same.
        bool dirty = drawn || !t.shown[c] || t.shownPlace[c] != QPoint(x, w);
        bool spills = false;
        if (!drawn) {
            // Spills makes the text through TextOf, which sets the changed bit; read before this
            // call, the bit could be out of date.
            spills = Spills(font, t, index, col, w);
            dirty = dirty || t.changed[c];
        }
        dirty = dirty || !(CellLook(*row, col, look, stale) == t.shownColours[c]);
        if (!dirty) continue;
        if (spills || t.shownSpill[c]) {
            // A text past the edge, now or as painted: the rest of the row.
            into += QRect(x, rect.top(), rect.right() - x + 1, rect.height()) & rect;
            return;
        }
        into += QRect(x, rect.top(), w, rect.height()) & rect;
    }
}

const QFontMetricsF& CStockWatchList::Metrics(const QFont& font)
{
    // The bid widths were measured with the old font and go with it.
    if (!m_metrics || !(m_metricsFont == font)) {
        m_metrics.emplace(font);
        m_metricsFont = font;
        m_bidSizeWidths.clear();
    }
    return *m_metrics;
}

qreal CStockWatchList::BidSizeWidth(const QFont& font, const QString& bid)
{
    // Fetched before the lookup, because a changed font empties m_bidSizeWidths here.
    const QFontMetricsF& metrics = Metrics(font);
    if (const auto known = m_bidSizeWidths.constFind(bid); known != m_bidSizeWidths.constEnd()) return *known;
    // Caps the cache by emptying it whole; sizes still in use are measured again on demand.
    if (m_bidSizeWidths.size() >= 1024) m_bidSizeWidths.clear();
    return *m_bidSizeWidths.insert(bid, metrics.horizontalAdvance(bid));
}

// Colours a cell for an up or down mark: hilite 1 gives a dark fill that goes with the borders
// from HighlightBorders, 3 changes the text alone, other values give a bright fill. A mark other
// than U or D leaves the colours as they came in.
void CStockWatchList::TickColours(char16_t mark, int hilite, const CStockWatchSettings& s, CellColours& c)
{
    if (mark == u'U') {
        if (hilite == 1)
            c = {kSwWhite, RGB(0, 64, 0)};
        else if (hilite == 3)
            c.text = s.colours[CStockWatchSettings::Positive];
        else
            c = {kSwBlack, RGB(0, 255, 0)};
    } else if (mark == u'D') {
        if (hilite == 1)
            c = {kSwWhite, RGB(64, 0, 0)};
        else if (hilite == 3)
            c.text = s.colours[CStockWatchSettings::Negative];
        else
            c = {kSwWhite, RGB(255, 0, 0)};
    }
}

CStockWatchList::CellColours CStockWatchList::CellColoursOf(const CSwRow& row, int column,
                                                            const CStockWatchSettings& s, COLORREF back)
{
    // For callers with a single cell. Code that walks a row works out staleness once and passes it
    // in.
    return CellColoursOf(row, column, s, back, SwRowPaint::IsStale(row));
}

// The first case that holds wins: no quote, stale, alert, imbalance, title, then the highlight
// type and last the sign colours. Moving a block changes which colour a cell gets when two apply.
CStockWatchList::CellColours CStockWatchList::CellColoursOf(const CSwRow& row, int column,
                                                            const CStockWatchSettings& s, COLORREF back, bool stale)
{
    using S = CStockWatchSettings;
    CellColours c{s.colours[S::Text], back};
    const CQuoteInfo* q = row.m_pQuote;
    if (!q && !row.IsTitle() && !row.IsSpread()) return c;
    if (stale) return {SwRowPaint::StaleText(), back};
    const bool bars = column == 14 || column == 15;
    if (!bars) {
        if (s.hiliteAlerts && row.m_nFlashAlert > 0) return {s.alertText, s.alertBack};
        // Needs a quote: without one this is false, and the opening indicator doesn't colour the
        // row.
        const bool noOpen = q && q->m_OpenPrice <= 0;
        const struct {
            bool on;
            bool holds;
            COLORREF colour;
        } rules[] = {
            {s.hiliteBuy, row.MocImbalance() == CSwRow::ImbalanceBuy, s.buyColour},
            {s.hiliteSell, row.MocImbalance() == CSwRow::ImbalanceSell, s.sellColour},
            {s.hiliteOpgInd, row.OpeningIndicator() != 0 && noOpen, s.opgIndColour},
            {s.hiliteBuyDay, row.IntradayImbalance() == CSwRow::ImbalanceBuy, s.dayBuyColour},
            {s.hiliteSellDay, row.IntradayImbalance() == CSwRow::ImbalanceSell, s.daySellColour},
            {s.hiliteOpenBuy, row.OpenImbalance() == CSwRow::ImbalanceBuy, s.openBuyColour},
            {s.hiliteOpenSell, row.OpenImbalance() == CSwRow::ImbalanceSell, s.openSellColour},
        };
        // Index 2 is the opening indicator, the one rule with black text. Keep the index in step
        // with the table's order.
        for (size_t i = 0; i < std::size(rules); ++i)
            if (rules[i].on && rules[i].holds) return {i == 2 ? kSwBlack : kSwWhite, rules[i].colour};
    }
    if (column == 0 && row.IsTitle()) {
        c.text = SwFlipped(c.text);
        return c;
    }
    if (row.IsTitle() || bars) return c;
    // Indexed by "which" below: 0 last, 1 bid, 2 ask.
    const int flashOf[] = {row.m_nFlashLast, row.m_nFlashBid, row.m_nFlashAsk};
    if (s.hiliteType == 2) {
        // Type 2 colours the row as a whole. The larger counter wins: high 5 against low 2 shows
        // the high colour. Equal counters, also both 0, fall through to the row's mark.
        if (s.hiliteHiLow && row.m_nFlashHigh != row.m_nFlashLow) {
            const COLORREF extreme = row.m_nFlashHigh > row.m_nFlashLow ? s.highColour : s.lowColour;
            if (s.hilite == 1)
                c = {kSwWhite, kSwBlack};
            else if (s.hilite == 3)
                c.text = extreme;
            else
                c.back = extreme;
            return c;
        }
        bool flipped = false;
        const char16_t mark = RowMark(row, s, &flipped);
        // When RowMark reports flipped, its mark is '?', so TickColours leaves the flipped text
        // colour alone.
        if (flipped) c.text = SwFlipped(c.text);
        TickColours(mark, s.hilite, s, c);
        return c;
    }
    const auto signColour = [&](int sign, COLORREF positive) {
        if (sign > 0) c.text = positive;
        if (sign < 0) c.text = s.colours[S::Negative];
    };
    // Type 3 highlights single cells. Columns not named here go on to the sign colours below, and
    // so do all columns under other types, except type 2, which has already returned.
    if (s.hiliteType == 3) {
        switch (column) {
        case 0:
            if (s.hiliteSymbol) signColour(row.m_chChangeTick == u'U' ? 1 : row.m_chChangeTick == u'D' ? -1 : 0,
                                           s.colours[S::Positive]);
            return c;
        case 1:
        case 4:
        case 5: {
            if (row.IsSpread() || !q) return c;
            const int which = column == 1 ? 0 : column == 4 ? 1 : 2;
            const bool on = column == 1 ? s.hiliteLast : s.hiliteBidAsk;
            // With finiteHilite a cell keeps its tick colour only while its flash counter is above
            // 0.
            if (!on || (s.finiteHilite && flashOf[which] <= 0)) {
                if (column == 1 && q->m_OpenPrice <= 0) c.text = SwFlipped(c.text);
                return c;
            }
            const char tick = column == 1 ? q->m_LastTick : column == 4 ? q->m_BidTick : q->m_AskTick;
            // Through quint8, so that a char above 127 doesn't widen as a negative number.
            TickColours(char16_t(quint8(tick)), s.hilite, s, c);
            return c;
        }
        case 8:
        case 9: {
            const int flash = column == 8 ? row.m_nFlashHigh : row.m_nFlashLow;
            if (!s.hiliteHiLow || flash <= 0 || row.IsSpread()) return c;
            TickColours(column == 8 ? u'U' : u'D', s.hilite, s, c);
            return c;
        }
        default: break;
        }
    }
    switch (column) {
    case 2:
    case 3:
    case 20:
    case 21: {
        const char16_t mark = column < 20 ? row.m_chChangeTick : row.m_chOpenChgTick;
        signColour(mark == u'U' ? 1 : mark == u'D' ? -1 : 0, s.colours[S::Positive]);
        break;
    }
    // These differ from the next group only in the positive colour; a negative value takes the
    // same colour in both.
    case 17:
    case 26:
    case 48:
    case 49:
    case 56: signColour(SwColumnSign(row, column), s.accentColour); break;
    case 27:
    case 28:
    case 29:
    case 30:
    case 54:
    case 55: signColour(SwColumnSign(row, column), s.colours[S::Positive]); break;
    default: break;
    }
    return c;
}

// Picks the up or down mark that colours a whole row. '?' stands for no mark, and "flipped" is set
// only when a quote has no opening price yet and the last tick is the basis.
char16_t CStockWatchList::RowMark(const CSwRow& row, const CStockWatchSettings& s, bool* flipped)
{
    if (flipped) *flipped = false;
    const CQuoteInfo* q = row.m_pQuote;
    switch (s.basedOn) {
    case 2:
        if (!q) return u'?';
        if (q->m_OpenPrice <= 0) {
            if (flipped) *flipped = true;
            return u'?';
        }
        return !s.finiteHilite || row.m_nFlashLast > 0 ? char16_t(quint8(q->m_LastTick)) : u'?';
    case 3: return row.m_chChangeTick;
    case 22: return row.m_chOpenChgTick;
    default: return u'?';
    }
}

// Lists the outlines for hilite 1, with column -1 for the whole row. AddChangedCells compares the
// list with the painted one, order included, so the same state must give the same order.
std::vector<CStockWatchList::Border> CStockWatchList::HighlightBorders(const CSwRow& row,
                                                                       const CStockWatchSettings& s)
{
    std::vector<Border> borders;
    const CQuoteInfo* q = row.m_pQuote;
    if (s.hilite != 1 || !q || row.IsTitle()) return borders;
    const auto add = [&](int column, char16_t mark) {
        if (mark == u'U' || mark == u'D') borders.push_back({column, mark == u'U' ? kSwGreen : kSwRed});
    };
    if (s.hiliteType == 2) {
        if (s.hiliteHiLow && row.m_nFlashLow != row.m_nFlashHigh)
            borders.push_back({-1, row.m_nFlashLow < row.m_nFlashHigh ? s.highColour : s.lowColour});
        else
            add(-1, RowMark(row, s));
        return borders;
    }
    if (s.hiliteType != 3) return borders;
    const auto tick = [](char mark) { return char16_t(quint8(mark)); };
    if (s.hiliteLast && (!s.finiteHilite || row.m_nFlashLast > 0)) add(1, tick(q->m_LastTick));
    // A spread can have the border of column 1 but none for bid, ask, high or low.
    if (row.IsSpread()) return borders;
    if (s.hiliteBidAsk) {
        if (!s.finiteHilite || row.m_nFlashBid > 0) add(4, tick(q->m_BidTick));
        if (!s.finiteHilite || row.m_nFlashAsk > 0) add(5, tick(q->m_AskTick));
    }
    if (s.hiliteHiLow) {
        if (row.m_nFlashHigh > 0) add(8, u'U');
        if (row.m_nFlashLow > 0) add(9, u'D');
    }
    return borders;
}

// Moves the drop line; a negative row removes it. The new state is stored before the redraws, so
// the old row is painted without the line.
void CStockWatchList::SetDropMark(int row, bool atBottom)
{
    const int old = m_dropRow;
    m_dropRow = row;
    m_dropAtBottom = row >= 0 && atBottom;
    for (int r : {old, row})
        if (r >= 0 && r < GetItemCount()) RedrawItems(r, r);
}

void CStockWatchList::PaintRow(QPainter& p, const QRect& rect, int index, bool selected)
{
    const CSwRow* row = m_rows.Row(index);
    CHeaderView* h = GetHeaderCtrl() ? GetHeaderCtrl()->GetHeaderView() : nullptr;
    if (!row || !h) return;
    const CStockWatchSettings& s = m_settings;
    const RowLook look = LookOfRow(index, selected);
    const COLORREF rowBack = look.back;
    CoveredRuns(rect);
    // Only the cells the paint's clip reaches are drawn (the painter clips to it as well).
    const QRect clip = rect.intersected(m_clip);
    // Fills the row's background once, so that a cell fills itself only when its colour differs or
    // a neighbour's text ran into it.
    p.fillRect(clip, QColorFromRef(rowBack));
    RowTexts& texts = TextsOf(index);
    const QFont& font = p.font();
    if (m_halfX < 0) m_halfX = Metrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
    const bool stale = SwRowPaint::IsStale(*row);
    const bool drawn = !row->IsTitle() && !row->m_strSymbol.isEmpty() && !row->IsSpread();
    const bool trades = (row->m_bFlags & CSwRow::TradeEntitled) != 0;
    const bool quotes = (row->m_bEntitled & CSwRow::BidAskEntitled) != 0;
    m_gridLines.clear();
    bool spill = false;
    const int columns = h->count();
    for (int v = 0; v < columns; ++v) {
        const int col = h->logicalIndex(v);
        if (h->isSectionHidden(col)) continue;
        const int w = h->sectionSize(col);
        if (w <= MinPaintedWidth) continue;
        const int x = h->sectionViewportPosition(col);
        if (x > clip.right()) continue;
        const QRect cell(x, rect.top(), w, rect.height());
        // Only the cells the paint's region reaches are drawn (a tick's region holds the changed ones).
        const bool shown = x + w > clip.left() && Touched(x, x + w - 1);
        // Collected now and drawn after the cells, whose fills would otherwise cover the lines.
        if (s.gridLines && shown) m_gridLines.emplace_back(cell.right(), cell.top(), 1, cell.height());
        if (col >= CStockWatchRows::ColumnCount) continue;
        if (!shown) {
            // A text wider than its cell runs on under the next cell, which then fills its own.
            const bool texted = col != 6 && col != 12 && col != 14 && col != 15;
            // The cell isn't drawn, but its text may already lie under the next one, so its width
            // still decides whether that cell must fill itself.
            spill = texted && TextOf(font, texts, index, col).size().width() > w - 12;
            continue;
        }
        const CellColours c = CellLook(*row, col, look, stale);
        if (c.back != rowBack || spill) p.fillRect(cell, QColorFromRef(c.back));
        spill = false;
        bool past = false; // the cell's text runs past its edge
        switch (col) {
        case 6: {
            const QStaticText& t = TextOf(font, texts, index, 6);
            past = Spills(font, texts, index, 6, w);
            if (!drawn || !quotes || t.text().isEmpty()) break;
            // A cell at 100 with width 80 has its centre at 139; bid width 20 and half "x" 3 put
            // the text at 116. A long bid size stops at the margin, 106.
            const qreal left = std::max<qreal>(cell.left() + 6, cell.center().x() - texts.bidSizeWidth - m_halfX);
            Pen(p, c.text);
            p.drawStaticText(QPointF(left, cell.top() + (cell.height() - t.size().height()) / 2), t);
            break;
        }
        case 12:
            if ((row->m_pQuote || row->IsSpread()) && w >= 14) SwRowPaint::DrawAlertIcons(p, cell, *row);
            // The icons are drawn by other code with the same painter, so the remembered pen
            // colour no longer counts.
            m_pen = 0xFFFFFFFF;
            break;
        case 14:
        case 15:
            if (drawn && (col == 14 ? trades : quotes)) SwRowPaint::DrawTrend(p, cell.adjusted(1, 1, -1, -1), *row, col == 15);
            break;
        default: {
            const QStaticText& t = TextOf(font, texts, index, col);
            if (t.text().isEmpty()) break;
            const QSizeF size = t.size();
            const QRect area = cell.adjusted(6, 0, -6, 0);
            qreal left = area.left();
            const Qt::Alignment align = SwAlignment(col);
            spill = past = size.width() > area.width();
            if (!spill) {
                // QRect::right() is the last pixel inside, hence the + 1.
                if (align == Qt::AlignRight) left = area.right() + 1 - size.width();
                else if (align == Qt::AlignHCenter) left = area.left() + (area.width() - size.width()) / 2;
            }
            Pen(p, c.text);
            // A text wider than its cell runs on under the next cell, which paints over it.
            p.drawStaticText(QPointF(left, cell.top() + (cell.height() - size.height()) / 2), t);
            break;
        }
        }
        // What the cell shows now, when the paint covered it whole.
        if (Covered(std::max(x, rect.left()), std::min(x + w - 1, rect.right()))) {
            const size_t at = size_t(col);
            texts.shown.set(at);
            texts.changed.reset(at);
            texts.shownSpill.set(at, past);
            texts.shownColours[at] = c;
            texts.shownPlace[at] = QPoint(x, w);
        }
    }
    if (s.gridLines) {
        // One-pixel lines are filled rectangles: the same pixels, without the line drawer's cost.
        m_gridLines.emplace_back(clip.left(), rect.bottom(), clip.width(), 1);
        const QColor grid = QColorFromRef(s.colours[CStockWatchSettings::Grid]);
        for (const QRect& line : m_gridLines)
            p.fillRect(line, grid);
    }
    // The row's outline runs from x 2 to the filler column.
    const int fillerLeft =
        CStockWatchRows::ColumnCount < columns ? h->sectionViewportPosition(CStockWatchRows::ColumnCount) : rect.right();
    const QRect rowBox(QPoint(rect.left() + 2, rect.top()), QPoint(std::max(rect.left() + 2, fillerLeft - 1), rect.bottom()));
    p.setBrush(Qt::NoBrush);
    std::vector<Border> borders;
    if (s.hilite == 1) borders = HighlightBorders(*row, s);
    // Recorded only when the whole width was painted; a narrow repaint can't vouch for outlines
    // that cross the row.
    if (Covered(rect.left(), rect.right())) {
        texts.rowShown = true;
        texts.shownTop = rect.top();
        texts.shownDecoration = look.decoration;
        texts.shownBorders = borders;
    }
    if (s.hilite == 1) {
        for (const Border& b : borders) {
            QRect box = rowBox;
            if (b.column >= 0) {
                if (h->isSectionHidden(b.column) || h->sectionSize(b.column) <= MinPaintedWidth) continue;
                box = QRect(h->sectionViewportPosition(b.column), rect.top(), h->sectionSize(b.column), rect.height());
            }
            Pen(p, b.colour);
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it's
            // shrunk to stay inside the cell.
            p.drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
    if (selected && m_active && m_rowHilite == 1) {
        Pen(p, kSwSelBack);
        p.drawRect(rowBox.adjusted(0, 0, -1, -1));
        // A second rectangle one pixel further in makes the outline two pixels thick.
        p.drawRect(rowBox.adjusted(1, 1, -2, -2));
    }
    if (index == m_dropRow) {
        // The line goes under the row only on the last one; elsewhere it marks the row's top, as
        // in LookOfRow.
        const int y = m_dropAtBottom && index == m_rows.Count() - 1 ? rect.bottom() : rect.top();
        Pen(p, SwFlipped(s.colours[CStockWatchSettings::Text]));
        p.drawLine(rect.left() + 2, y, rect.right(), y);
    }
}
