/*
 * Turns the ladder model into what the futures grids paint. Draw asks the virtual Look for a text
 * and colours, fills the cell and writes the text; an empty result falls back to the plain grid
 * cell or, in a book panel, draws nothing. Look reads the bound model afresh at every paint, so a
 * cell must be bound before it can show market data. SetUpColumns lays out the ladder grid's
 * columns and ends in Sync, which matches the row count to the model and binds the rows it adds.
 * Prices are matched to rows as scaled integers.
 */
#include "windows/futures/DomeCells.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "controls/ColumnFit.h"
#include "controls/GridCtrl.h"
#include "core/global/NumberFormat.h"
#include "core/trading/BidAskRow.h"
#include "core/trading/L2Row.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/futures/DomeIds.h"
#include "windows/futures/DomeLadder.h"
#include "windows/futures/DomePrices.h"
#include "windows/futures/DomeSettings.h"

namespace {

constexpr int kDomeWindowTextIndex = 8;
COLORREF DomeBuyText()
{
    return BuildColor(0xFEB858, RGB(0, 0, 255));
}
COLORREF DomeSellText()
{
    return BuildColor(0x4848FF, RGB(255, 0, 0));
}

constexpr UINT kDomeRightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kDomeCentreFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// Indexed by column kind, not by screen position, so the entries must stay in the numeric order of
// the kinds; SetUpColumns looks a title up by the column's m_nId.
constexpr UINT kDomeLadderTitles[CDomeSettings::LadderKindCount] = {
    DomeIds::IdsDomeColBidTot, DomeIds::IdsDomeColBid,    DomeIds::IdsDomeColPrice, DomeIds::IdsDomeColAsk,
    DomeIds::IdsDomeColAskTot, DomeIds::IdsDomeColOpen, DomeIds::IdsDomeColLast};

// The quote's last trade when the level-1 data may be shown.
const CQuoteItem* DomeShownQuote(const CDomeLadder& ladder)
{
    // Gives null while m_bLevelOneShown is off, so callers that test the pointer hide the last
    // trade without checking the flag themselves.
    return ladder.m_bLevelOneShown ? ladder.Quote() : nullptr;
}

QString DomeFormatAmount(const CDomeLadder& ladder, double value)
{
    return NumberFormat().FormatAmount(value, ladder.Decimals());
}

} // namespace

// ---------------------------------------------------------------- the base cell

const CBidAskRow* CDomeCell::BookLine() const
{
    return m_pPanelRow ? m_pPanelRow->m_pBidAskRow : nullptr;
}

std::optional<CDomeCellLook> CDomeCell::Look(const CGridCtrl&, int, int) const
{
    if (!m_pLadder || m_pLadder->m_bLadderLayout || !IsBookPanelCell()) return std::nullopt;
    const CBidAskRow* line = BookLine();
    if (!line) return std::nullopt;
    // Any kind other than PanelBrokerName, including the unset -1, shows m_strMaker.
    CDomeCellLook look{m_nPanelKind == CDomeSettings::PanelBrokerName ? line->m_strBrokerName : line->m_strMaker,
                       line->m_clrBack, line->m_clrText};
    return look;
}

bool CDomeCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk)
{
    const std::optional<CDomeCellLook> look = Look(grid, row, col);
    if (!look) {
        // An empty look has two meanings, and this test tells them apart: a book-panel cell
        // without a book line reports false and leaves the rectangle untouched, while an unbound
        // cell or a plain ladder cell is drawn by the base class.
        if (m_pLadder && !m_pLadder->m_bLadderLayout && IsBookPanelCell()) return false;
        return CGridCell::Draw(grid, dc, row, col, rect, eraseBk);
    }
    dc.fillRect(rect, QColorFromRef(look->back));
    // The grid's own text colour for this cell applies only when the look sets none, so a look can
    // leave fore empty and still be readable against the grid's defaults.
    grid.DrawCellText(dc, rect, look->text, grid.GetItemFormat(row, col),
                      QColorFromRef(look->fore.value_or(grid.GetItemFgColour(row, col))));
    return true;
}

// ---------------------------------------------------------------- book panel total

std::optional<CDomeCellLook> CDomeTotalCell::Look(const CGridCtrl&, int, int) const
{
    if (!m_pLadder || m_pLadder->m_bLadderLayout || !IsBookPanelCell()) return std::nullopt;
    const CBidAskRow* line = BookLine();
    if (!line) return std::nullopt;
    // A line without its own total (a streamed level) shows the side's total up to its level.
    const auto* panelRow = dynamic_cast<const CDomePanelRow*>(m_pPanelRow);
    // The bound row may be a plain CL2Row, in which case the cast gives null: the cumulative then
    // counts as 0 and the ladder is asked for level -1. A positive m_nCumulative wins over the
    // ladder's own sum.
    const qint64 cumulative = panelRow ? panelRow->m_nCumulative : 0;
    const qint64 total = cumulative > 0 ? cumulative
                                        : m_pLadder->TotalSizeToLevel(panelRow ? panelRow->m_nLevel : -1, m_bBidSide);
    return CDomeCellLook{QString::number(total), line->m_clrBack, line->m_clrText};
}

// ---------------------------------------------------------------- price

std::optional<CDomeCellLook> CDomePriceCell::Look(const CGridCtrl& grid, int row, int col) const
{
    if (!m_pLadder || !m_pSettings) return std::nullopt;
    const CDomeLadder& ladder = *m_pLadder;
    // Model and book prices are integers scaled by this factor, and dividing by it gives the price
    // to show: with a factor of 100, 12345 becomes 123.45.
    const double f = DomePrices::ScaleFactor(ladder.Decimals());
    if (!ladder.m_bLadderLayout) {
        if (!IsBookPanelCell()) return std::nullopt;
        CBidAskRow* line = m_pPanelRow->m_pBidAskRow;
        if (!line) return std::nullopt;
        // Formatting writes into the shared book line even though Look is const; the look then
        // takes its text back from the line, so both hold the same string.
        line->m_szPrice.Set(NumberFormat().FormatPrice(line->m_nPrice / f, ladder.Decimals()));
        return CDomeCellLook{line->m_szPrice.Text(), line->m_clrBack, line->m_clrText};
    }
    const CQuoteItem* quote = DomeShownQuote(ladder);
    // Row 0 is the heading. With m_nLastSzDisplay at 2 it shows the last trade's size in place of
    // the title; without a quote to show, it keeps the title. At 1 the size goes beside the last
    // price further down instead.
    if (row == 0) {
        CDomeCellLook look{QString(), grid.GetItemBkColour(row, col), std::nullopt};
        if (m_pSettings->m_nLastSzDisplay == 2 && quote)
            look.text = QString::number(quote->m_LastSize);
        else
            look.text = LoadResString(DomeIds::IdsDomeColPrice);
        return look;
    }
    const qint32 price = ladder.RowPrice(row);
    // Both sides are scaled integers here, so the row match does not depend on comparing
    // floating-point prices exactly. This test comes before the ordinary price look, because the
    // last trade's row takes its own text and colours.
    if (quote && price == ladder.Scaled(quote->m_LastPrice)) {
        CDomeCellLook look;
        look.text = DomeFormatAmount(ladder, quote->m_LastPrice);
        if (m_pSettings->m_nLastSzDisplay == 1)
            look.text += QStringLiteral(" / ") + QString::number(quote->m_LastSize);
        // A COLORREF holds its bytes as blue, green, red from the high end, so 0x0000FF is red,
        // 0x00E000 green and 0x00FFFF yellow. A tick that is neither 'D' nor 'U' gets the yellow.
        switch (quote->m_LastTick) {
        case 'D':
            look.back = 0x0000FF;
            look.fore = 0xFFFFFF;
            break;
        case 'U':
            look.back = 0x00E000;
            look.fore = 0x000000;
            break;
        default:
            look.back = 0x00FFFF;
            look.fore = 0x000000;
        }
        return look;
    }
    return CDomeCellLook{DomeFormatAmount(ladder, price / f), m_pSettings->m_crLastBack, m_pSettings->m_crLastText};
}

// ---------------------------------------------------------------- sizes

std::optional<CDomeCellLook> CDomeQtyCell::Look(const CGridCtrl&, int row, int col) const
{
    if (!m_pLadder || !m_pSettings) return std::nullopt;
    const CDomeLadder& ladder = *m_pLadder;
    const CDomeSettings& s = *m_pSettings;
    if (!ladder.m_bLadderLayout) {
        if (!IsBookPanelCell()) return std::nullopt;
        CBidAskRow* line = m_pPanelRow->m_pBidAskRow;
        if (!line) return std::nullopt;
        line->m_szSize.Set(QString::number(line->m_nSize));
        return CDomeCellLook{line->m_szSize.Text(), line->m_clrBack, line->m_clrText};
    }
    // Starting point for the paths that set nothing more, such as the Last column on rows away
    // from the last trade: empty text on the general back colour, with the text colour left to the
    // grid.
    CDomeCellLook look{QString(), s.m_crBack, std::nullopt};
    // The kind is looked up from the settings by column, which lets one class serve all the size
    // columns wherever they are placed.
    const int kind = s.LadderKindOf(col);
    const bool bid = kind == CDomeSettings::Bid || kind == CDomeSettings::BidTot;
    const bool ask = kind == CDomeSettings::Ask || kind == CDomeSettings::AskTot;
    if (bid || ask) {
        const CDomeInfo* level = ladder.LevelAtRow(bid, row);
        // A row without a book level on this side stays empty and takes the dark shade, which sets
        // it apart from the rows that hold a level.
        if (!level) {
            look.back = bid ? s.m_crBidBackDark : s.m_crAskBackDark;
            return look;
        }
        const bool total = kind == CDomeSettings::BidTot || kind == CDomeSettings::AskTot;
        // The two total columns show the running sum up to this level, the other two the level's
        // own size. With sizes 5, 3 and 2 from the best level on, the third level shows 10 or 2.
        look.text = QString::number(total ? level->m_nCumulative : level->m_nSize);
        look.back = bid ? s.m_crBidBack : s.m_crAskBack;
        look.fore = bid ? s.m_crBidText : s.m_crAskText;
        return look;
    }
    if (kind == CDomeSettings::Last) {
        const CQuoteItem* quote = DomeShownQuote(ladder);
        if (quote && ladder.RowPrice(row) == ladder.Scaled(quote->m_LastPrice))
            look.text = QString::number(quote->m_LastSize);
    }
    return look;
}

// ---------------------------------------------------------------- working orders

std::optional<CDomeCellLook> CDomeMineCell::Look(const CGridCtrl&, int row, int) const
{
    if (!m_pLadder || !m_pSettings) return std::nullopt;
    const CDomeLadder& ladder = *m_pLadder;
    // These mutable fields describe the row of the latest look. They are set before the return for
    // a row without orders, so they are current there too; an unbound cell returns earlier and
    // leaves them as they were.
    m_bBestBidRow = row == ladder.BestBidRow();
    m_bBestAskRow = row == ladder.BestAskRow();
    m_nOrderCount = 0;
    qint64 buyTotal = 0;
    qint64 sellTotal = 0;
    const auto count = [&](const CDomeLadder::OrderMap& orders) {
        for (const COrderUpdateItem* order : orders) {
            // Orders with nothing left to fill add neither to the count nor to the totals, so a
            // row that holds only such orders looks empty.
            if (order->m_LvsQty <= 0) continue;
            ++m_nOrderCount;
            (IsBuySide(char16_t(order->m_Side)) ? buyTotal : sellTotal) += order->m_LvsQty;
        }
    };
    count(ladder.RowOrders(row));
    // A market sell would trade at the best bid and a market buy at the best ask, hence the
    // crossed sides. These orders join the row's own, and a row that is both best bid and best ask
    // takes in both groups.
    if (m_bBestBidRow) count(ladder.UnpricedSells());
    if (m_bBestAskRow) count(ladder.UnpricedBuys());

    CDomeCellLook look{QString(), m_pSettings->m_crBack, std::nullopt};
    if (m_nOrderCount == 0) return look;
    const qint64 total = buyTotal + sellTotal;
    // Two orders with 3 and 4 left show "7 (2)" when m_bDisplayOrders is on and "7" when it is
    // off. A single order never shows a count.
    look.text = m_nOrderCount > 1 && m_pSettings->m_bDisplayOrders
                    ? QStringLiteral("%1 (%2)").arg(total).arg(m_nOrderCount)
                    : QString::number(total);
    // The side colours are for rows holding one side only. A mixed row adds buys and sells into
    // one number, so it takes the neutral window text colour.
    if (buyTotal > 0 && sellTotal <= 0)
        look.fore = DomeBuyText();
    else if (sellTotal > 0 && buyTotal <= 0)
        look.fore = DomeSellText();
    else
        look.fore = GetDarkThemeColor(kDomeWindowTextIndex);
    return look;
}

// ---------------------------------------------------------------- the ladder grid

namespace {

const CGridCellClass* DomeLadderCellClass(int kind)
{
    switch (kind) {
    case CDomeSettings::Price:
        return GRID_RUNTIME_CLASS(CDomePriceCell);
    case CDomeSettings::Open:
        return GRID_RUNTIME_CLASS(CDomeMineCell);
    default:
        return GRID_RUNTIME_CLASS(CDomeQtyCell);
    }
}

void DomeBindLadderRow(CGridCtrl& grid, int row, const CDomeLadder& ladder, const CDomeSettings& settings)
{
    for (int col = 1; col <= CDomeSettings::LadderKindCount; ++col) {
        const int kind = settings.LadderKindOf(col);
        // The class must be set before the cell is fetched: Bind is skipped when the cell is not a
        // CDomeCell, and an unbound cell has no model to read. Columns start at 1 because column 0
        // is the fixed heading column.
        grid.SetCellType(row, col, DomeLadderCellClass(kind));
        grid.SetItemFormat(row, col, CDomeSettings::IsLadderKindCentred(kind) ? kDomeCentreFormat : kDomeRightFormat);
        if (CDomeCell* cell = grid.GetCellAs<CDomeCell>(row, col)) cell->Bind(&ladder, &settings);
    }
}

} // namespace

// These samples mirror the formats the Look methods build, such as the price with " / " and a
// size, or the order total with its count in brackets. A change to one of those formats needs the
// same change here.
QString DomeLadderGrid::WidestText(int kind, int decimals)
{
    switch (kind) {
    case CDomeSettings::BidTot:
    case CDomeSettings::AskTot: return QStringLiteral("99999");
    case CDomeSettings::Price: return ColumnFit::WidestPrice(decimals, 4) + QStringLiteral(" / 9999");
    case CDomeSettings::Open: return QStringLiteral("999 (9)");
    default: return QStringLiteral("9999");
    }
}

int DomeLadderGrid::FitWidth(const CGridCtrl& grid, int col, int kind, int decimals)
{
    // The cell's text margins, its grid line and a pixel for the laid-out text's rounding.
    constexpr int padding = 8;
    const QFontMetrics metrics(grid.GetFont());
    // Reads the heading from row 0, so the titles must be in place before a width is fitted. With
    // a heading of 40 pixels and a sample of 52, the result is 60.
    return std::max(metrics.horizontalAdvance(grid.GetItemText(0, col)),
                    metrics.horizontalAdvance(WidestText(kind, decimals))) +
           padding;
}

int DomeLadderGrid::HeaderHeight(const CGridCtrl& grid, bool showHeader)
{
    // Rounds to the nearest pixel: a data row of 20 gives 28.8 and so a heading of 29.
    return showHeader ? int(std::lround(grid.GetDefaultRowHeight() * 1.44)) : 0;
}

void DomeLadderGrid::SetUpColumns(CGridCtrl& grid, const CDomeLadder& ladder, const CDomeSettings& settings)
{
    grid.SetDefaultColours(settings.m_crText, settings.m_crBack);
    // Cutting the grid to the heading first makes Sync treat every data row as new, so all of them
    // get cell classes and formats for the current column order. Rows left in place would keep
    // those of the old order.
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(CDomeSettings::LadderKindCount + 1);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(0, 0);
    grid.SetHeaderRowHeight(HeaderHeight(grid, settings.m_bShowHeader));
    for (int col = 1; col <= CDomeSettings::LadderKindCount; ++col) {
        // Grid column 1 shows the first entry of m_ladderColumns, as the zero-width column 0
        // shifts everything by one.
        const CJuxColumn& column = settings.m_ladderColumns[size_t(col - 1)];
        grid.SetItemText(0, col, LoadResString(kDomeLadderTitles[column.m_nId]));
        grid.SetItemFormat(0, col, CDomeSettings::IsLadderKindCentred(column.m_nId) ? kDomeCentreFormat
                                                                                    : kDomeRightFormat);
        grid.SetColumnWidth(col, column.m_nWidth);
    }
    const int priceCol = settings.LadderColumnOf(CDomeSettings::Price);
    // Only the price heading needs a bound cell, since it can show the last trade's size; the
    // other headings keep the fixed text set above.
    grid.SetCellType(0, priceCol, GRID_RUNTIME_CLASS(CDomePriceCell));
    if (CDomeCell* cell = grid.GetCellAs<CDomeCell>(0, priceCol)) cell->Bind(&ladder, &settings);
    Sync(grid, ladder, settings);
}

void DomeLadderGrid::Sync(CGridCtrl& grid, const CDomeLadder& ladder, const CDomeSettings& settings)
{
    const int had = grid.GetRowCount();
    // The model's row count includes the heading, so equal counts mean there is nothing to do.
    // Equal counts say nothing about column order, so a changed order has to go through
    // SetUpColumns.
    if (had == ladder.RowCount()) return;
    grid.SetRowCount(ladder.RowCount());
    // Binds only the added rows: growing from 41 to 61 binds rows 41 to 60. After a shrink the
    // loop does not run, and the remaining rows keep their bindings.
    for (int row = had; row < ladder.RowCount(); ++row)
        DomeBindLadderRow(grid, row, ladder, settings);
}
