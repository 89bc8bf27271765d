/*
 * Paints the book cells and turns a row's values into text. At a paint, Draw takes the colours
 * from RowColours and the text from the virtual CellText, both working on the row that Attach made
 * reachable through the line's item. The price, size and time cells also write into that row while
 * painting, so CellText takes it by a reference that is not const. An own order's maker cell
 * leaves this path and draws an order marker instead.
 */
#include "windows/options/orderentry/OptionsOeCells.h"

#include <QPainter>
#include <cmath>

#include "controls/GridCtrl.h"
#include "controls/OrderMarker.h"
#include "core/global/NumberFormat.h"
#include "platform/ResourceIds.h"
#include "protocol/texts/DateTexts.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/options/orderentry/OptionsOeBook.h"

namespace {
constexpr int kOoeOrderPendingCancel = 1;
} // namespace

QString OptionsOeCellTexts::Time(const QString& time, bool seconds)
{
    // Six digits, or fourteen of date and time: hours, minutes and seconds with colons.
    QString text = time;
    // Text that already holds a colon is left alone, so a time can pass through here twice
    // unharmed.
    if ((time.size() == 6 || time.size() == 14) && !time.contains(QLatin1Char(':')))
        text = FormatTimeWithColons(time);
    // Five characters are hours, colon and minutes: "09:30:15" becomes "09:30".
    if (!seconds && text.size() > 5) text.truncate(5);
    return text;
}

QString OptionsOeCellTexts::Price(const COptionsOeBidAskRow& row, qint32 price, int decimals)
{
    if (row.m_bMarket) return LoadResString(IDS_PRICE_MKT);
    // Every price as it stands, the place-holders too (0 for a bid without a price, 99999 for an ask).
    const double scale = std::pow(10.0, row.m_nDecimals);
    // The integer is scaled by the row's decimals but shown with the window's: 12345 with a row
    // value of 2 is 123.45, whatever number of decimals is asked for.
    return NumberFormat().FormatPrice(price / scale, decimals);
}

COptionsOeBidAskRow* COptionsOeCell::Row() const
{
    // Two steps, from cell to line item to book row; a null at either one means an empty line.
    return m_pRow ? m_pRow->m_pRow : nullptr;
}

bool COptionsOeCell::RowColours(COLORREF& back, COLORREF& text) const
{
    const COptionsOeBidAskRow* row = Row();
    // On false both colours stay as the caller set them.
    if (!row || !m_pLook) return false;
    const COptionsOeCellLook& look = *m_pLook;
    back = row->m_clrBack;
    text = row->m_clrText;
    // The first match wins: the special highlight, then an exchange quote, then an own order. With
    // hiliteSpecial off, a highlighted row falls through to the other two tests.
    if (look.hiliteSpecial && row->m_bHighlighted) {
        back = look.specialBack;
        text = look.specialText;
    } else if (row->m_bExchangeQuote) {
        back = look.mdxBack;
        text = look.mdxText;
    } else if (row->m_bOwnOrder && look.hiliteOrders && look.findOrder &&
               look.findOrder(look.owner, row->m_nOrderKey)) {
        // Reached only while findOrder still returns an order for the row's key; after that the
        // row shows its own colours again.
        back = look.orderBack;
        text = look.orderText;
    }
    return true;
}

QString COptionsOeCell::CellText(COptionsOeBidAskRow&) const
{
    return {};
}

void COptionsOeCell::DrawBorder(QPainter& dc, int col, const QRect& rect) const
{
    if (!m_pLook || !m_pLook->hiliteBorder) return;
    dc.setPen(QColorFromRef(m_pLook->borderColour));
    // The top and bottom lines are drawn in every bordered cell, the side lines only in the outer
    // visible columns, so the cells of a row join into one frame. An edge of -1 matches no column.
    const int* edge = m_pLook->edges[m_nGrid];
    dc.drawLine(rect.left(), rect.top(), rect.right() + 1, rect.top());
    dc.drawLine(rect.left(), rect.bottom(), rect.right() + 1, rect.bottom());
    if (col == edge[0]) dc.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() + 1);
    if (col == edge[1]) dc.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom() + 1);
}

bool COptionsOeCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    COLORREF back = 0, fore = 0;
    COptionsOeBidAskRow* shown = Row();
    if (!RowColours(back, fore) || !shown) {
        dc.fillRect(rect, QColorFromRef(grid.GetDefaultBkColour()));
        return true;
    }
    const QRect box = rect.adjusted(0, 0, 1, 1);
    dc.fillRect(box, QColorFromRef(back));
    grid.DrawCellText(dc, rect, CellText(*shown), grid.GetItemFormat(row, col), QColorFromRef(fore));
    // The border comes last because the fill above would paint over it.
    if (shown->m_bBorder) DrawBorder(dc, col, rect);
    return true;
}

bool COptionsOeMakerCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk)
{
    const COptionsOeBidAskRow* shown = Row();
    if (!shown || !shown->m_bOwnOrder || !m_pLook) return COptionsOeCell::Draw(grid, dc, row, col, rect, eraseBk);
    const COrderUpdateItem* order =
        m_pLook->findOrder ? m_pLook->findOrder(m_pLook->owner, shown->m_nOrderKey) : nullptr;
    // Both cases fill the cell and stop, so no marker is drawn without an order or into a hidden
    // column.
    if (!order || rect.width() <= 0) {
        // An own order's row shows the marker or nothing: neither the maker nor the border.
        COLORREF back = 0, fore = 0;
        if (!RowColours(back, fore)) back = grid.GetDefaultBkColour();
        dc.fillRect(rect.adjusted(0, 0, 1, 1), QColorFromRef(back));
        return true;
    }
    OrderMarker::Draw(dc, rect.adjusted(0, 0, 1, 1), rect, order->m_Status == kOoeOrderPendingCancel, order->m_Dest);
    return true;
}

QString COptionsOeMakerCell::CellText(COptionsOeBidAskRow& row) const
{
    // A row without an exchange character falls back to the maker's name.
    if (m_pLook && m_pLook->exchCode && row.m_chExchange) return QString(QChar(row.m_chExchange));
    return row.m_strMaker;
}

QString COptionsOeButtonCell::CellText(COptionsOeBidAskRow&) const
{
    return {};
}

QString COptionsOePriceCell::CellText(COptionsOeBidAskRow& row) const
{
    const QString text = OptionsOeCellTexts::Price(row, row.m_nBidPrice, m_pLook ? m_pLook->decimals : 2);
    row.m_szBidPrice.Set(text);
    return text;
}

QString COptionsOeAskPriceCell::CellText(COptionsOeBidAskRow& row) const
{
    const QString text = OptionsOeCellTexts::Price(row, row.m_nAskPrice, m_pLook ? m_pLook->decimals : 2);
    row.m_szAskPrice.Set(text);
    return text;
}

QString COptionsOeQtyCell::CellText(COptionsOeBidAskRow& row) const
{
    const QString text = QString::number(row.m_nBidSize);
    row.m_szBidSize.Set(text);
    return text;
}

QString COptionsOeAskQtyCell::CellText(COptionsOeBidAskRow& row) const
{
    const QString text = QString::number(row.m_nAskSize);
    row.m_szAskSize.Set(text);
    return text;
}

QString COptionsOeTimeCell::CellText(COptionsOeBidAskRow& row) const
{
    // The row keeps the time with its seconds; the cut to minutes is made on the returned text
    // only, so switching the seconds on again can still show them.
    if (!row.m_strTime.contains(QLatin1Char(':'))) row.m_strTime = OptionsOeCellTexts::Time(row.m_strTime, true);
    return OptionsOeCellTexts::Time(row.m_strTime, m_pLook && m_pLook->showSeconds);
}

QString COptionsOeVolumeCell::CellText(COptionsOeBidAskRow& row) const
{
    return NumberFormat().FormatQuantity(row.m_nVolume);
}

QString COoeBrokerNameCell::CellText(COptionsOeBidAskRow& row) const
{
    return row.m_strBrokerName;
}
