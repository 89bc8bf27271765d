/*
 * Turns a dealt book line into what its grid cell paints. The common Draw gets the colours from
 * LineColours, then the text from ShownText, which calls the column's CellText, and hands both to
 * Paint. The maker and image cells draw a picture of their own for some lines and take the common
 * path for the rest. The price, size and time cells keep their last text with the values it was
 * made from and format again only when one of these differs.
 */
#include "windows/leveltwo/L2Cells.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "controls/GridCtrl.h"
#include "controls/OrderMarker.h"
#include "controls/SwRowPaint.h"
#include "core/global/NumberFormat.h"
#include "core/trading/BidAskRow.h"
#include "core/trading/L2Row.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/leveltwo/L2Book.h"

namespace {
constexpr int kL2OrderPendingCancel = 1;
constexpr int kL2ServerStop = 4;
constexpr int kL2ServerStopSent = 8;

// A line that arrived without a price and still holds its side's marker.
bool L2ShowsNoPrice(const CBidAskRow& line)
{
    // The flag alone is not enough: a flagged line that has since got a real price shows it, and a
    // price of 0 without the flag is formatted as a price.
    return line.m_bNoPrice && (line.m_nPrice == BookPrices::NoPrice || line.m_nPrice == 0);
}
} // namespace

QString L2FormatShareSize(int size, bool lots, bool roundDown)
{
    // With lots, 1200 gives "12" either way, while 1250 gives "12" when rounded down and "1250*"
    // when not. Rounding down also turns a size below 100 into "0".
    if (lots && (size % 100 == 0 || roundDown)) return QString::number(size / 100);
    return lots ? QString::number(size) + QLatin1Char('*') : QString::number(size);
}

QString L2FormatTime(const QString& time, bool seconds)
{
    // A time that lost its leading zero gets it back: "93005" becomes "093005" and shows as
    // "09:30:05", or "09:30" without seconds. Characters after the sixth are dropped.
    const QString digits = time.size() < 6 ? time.rightJustified(6, QLatin1Char('0')) : time.left(6);
    const QString text = digits.left(2) + QLatin1Char(':') + digits.mid(2, 2) + QLatin1Char(':') + digits.mid(4, 2);
    return seconds ? text : text.left(5);
}

const CGridCellClass* CL2Cell::ClassOfKind(int kind)
{
    switch (kind) {
    case L2ColMaker: return GRID_RUNTIME_CLASS(CL2MakerCell);
    case L2ColImage: return GRID_RUNTIME_CLASS(CL2ImageCell);
    case L2ColPrice: return GRID_RUNTIME_CLASS(CL2PriceCell);
    case L2ColSize: return GRID_RUNTIME_CLASS(CL2QtyCell);
    case L2ColTime: return GRID_RUNTIME_CLASS(CL2TimeCell);
    case L2ColBrokerName: return GRID_RUNTIME_CLASS(CL2BrokerNameCell);
    default: return nullptr;
    }
}

CBidAskRow* CL2Cell::Line() const
{
    return m_pRow ? m_pRow->Shown() : nullptr;
}

QString CL2Cell::ShownText() const
{
    CBidAskRow* shown = Line();
    if (!shown) return {};
    const QString text = CellText(*shown);
    // CellText writes its text into the dealt copy, so this copying to the live line has to follow
    // it. Price, size and time are copied together, whichever column is being drawn.
    if (CBidAskRow* live = m_pRow->m_pBidAskRow) {
        live->m_szPrice = shown->m_szPrice;
        live->m_szSize = shown->m_szSize;
        live->m_szTime = shown->m_szTime;
    }
    return text;
}

bool CL2Cell::LineColours(COLORREF& back, COLORREF& text)
{
    const CBidAskRow* line = Line();
    if (!line || !m_pBook) return false;
    const CL2BookSettings& s = m_pBook->Settings();
    back = line->m_clrBack;
    text = line->m_clrText;
    // The first matching rule decides, so a best line that is also an own order gets the best-line
    // colours. A line that matches no rule keeps the colours it was dealt with.
    if (line->m_bBest) {
        back = s.bestBack;
        text = s.bestText;
    } else if (s.hiliteSpecEcn && line->m_bSpecificEcn) {
        const auto it = s.makerColours.find(line->m_strMaker);
        back = it != s.makerColours.end() ? it->second.back : s.specEcnBack;
        text = it != s.makerColours.end() ? it->second.text : s.specEcnText;
    } else if (line->m_bRoutable && s.ecnHilite == 1) {
        back = s.themeBack;
        text = s.themeText;
    } else if (line->m_bIndication) {
        back = s.mdxBack;
        text = s.mdxText;
    } else if (line->m_bOwnOrder && s.hiliteOrders) {
        const CL2OwnOrder* order = m_pBook->FindOwnOrder(line->m_nOrderId);
        if (!order) {
            // The order left the open orders: the colours it was last drawn with.
            if (m_drawn) {
                back = m_lastBack;
                text = m_lastText;
            }
        } else if ((order->orderFlags & kL2ServerStop) && !(order->orderFlags & kL2ServerStopSent)) {
            // Reached with the stop bit set and the sent bit clear: flags of 4 come here, flags of
            // 12 go on to the stop price test.
            back = s.svrStpBack;
            text = s.svrStpText;
        } else if (order->stopPrice > 0) {
            back = s.stpBack;
            text = s.stpText;
        } else {
            back = s.orderBack;
            text = s.orderText;
        }
    }
    // Remembered before the stale colours are put in, so an own order that has left the open
    // orders falls back to its highlight and not to the grey.
    m_lastBack = back;
    m_lastText = text;
    m_drawn = true;
    // A stale line loses its level's colour: grey on the window's plain background, as a watch row.
    if (SwRowPaint::IsStale(m_pBook->Symbol())) {
        back = GetDarkThemeColor(5);
        text = SwRowPaint::StaleText();
    }
    return true;
}

QString CL2Cell::CellText(CBidAskRow&) const
{
    return {};
}

QRect CL2Cell::FillRect(const QRect& rect) const
{
    const bool lines = m_pBook && m_pBook->Settings().gridLines;
    // Only the right and bottom edges move: a 50 by 14 cell is filled 51 by 15 from the same
    // corner.
    return lines ? rect : rect.adjusted(0, 0, 1, 1);
}

void CL2Cell::Paint(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, const QString& text,
                    COLORREF back, COLORREF fore)
{
    grid.DrawCellLook(dc, rect, text, grid.GetItemFormat(row, col), QColorFromRef(fore), QColorFromRef(back));
}

bool CL2Cell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    COLORREF back = 0, fore = 0;
    if (!LineColours(back, fore)) {
        dc.fillRect(rect, QColorFromRef(grid.GetDefaultBkColour()));
        return true;
    }
    Paint(grid, dc, row, col, rect, ShownText(), back, fore);
    return true;
}

// ---------------------------------------------------------------- the six columns

QString CL2MakerCell::CellText(CBidAskRow& line) const
{
    // The prefix and suffix come from the book's settings, so without a book even a decorated line
    // shows the bare maker.
    if (!line.m_bDecorated || !m_pBook) return line.m_strMaker;
    const CL2BookSettings& s = m_pBook->Settings();
    return s.bookPrefix + line.m_strMaker + s.bookSuffix;
}

bool CL2MakerCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk)
{
    const CBidAskRow* line = Line();
    if (!line || !line->m_bOwnOrder || !m_pBook) return CL2Cell::Draw(grid, dc, row, col, rect, eraseBk);
    COLORREF back = 0, fore = 0;
    LineColours(back, fore);
    const CL2OwnOrder* order = m_pBook->FindOwnOrder(line->m_nOrderId);
    if (!order || rect.width() <= 0) return true;
    const QRect box = FillRect(rect);
    OrderMarker::Draw(dc, box, box, order->status == kL2OrderPendingCancel, order->dest);
    return true;
}

QString CL2PriceCell::CellText(CBidAskRow& line) const
{
    QString text;
    // A market order shows its fixed text whatever its price holds, and leaves the cached price
    // text alone.
    if (line.m_bMarketOrder)
        text = LoadResString(IDS_PRICE_MKT);
    else if (!L2ShowsNoPrice(line)) {
        const CNumberFormat& numbers = NumberFormat();
        // The key holds the number settings beside the price, so a change of either shows at the
        // next paint. Anything else that comes to shape the text must join the key, or the old
        // text stays.
        const Made made{line.m_nPrice, line.m_nDecimals, m_pBook ? m_pBook->Settings().precision : 2,
                        numbers.m_numberSettings.minPrecision, numbers.m_numberSettings.parentheses};
        if (m_made != made) {
            // Prices are integers scaled by their decimals: 12345 is 123.45 with 2 decimals and
            // 1.2345 with 4. The usual 2 decimals avoid the call to pow.
            const double scale = line.m_nDecimals == 2 ? 100.0 : std::pow(10.0, line.m_nDecimals);
            m_text = numbers.FormatPrice(line.m_nPrice / scale, made.precision);
            m_made = made;
        }
        text = m_text;
    }
    line.m_szPrice.Set(text);
    return text;
}

QString CL2QtyCell::CellText(CBidAskRow& line) const
{
    const bool lots = m_pBook && m_pBook->Settings().sizeHundreds;
    const bool roundDown = m_pBook && m_pBook->Settings().roundMixedLots;
    // Both settings are part of the key, so switching lots on or off formats an unchanged size
    // again.
    const std::tuple<qint32, bool, bool> made{line.m_nSize, lots, roundDown};
    if (m_made != made) {
        m_text = L2FormatShareSize(line.m_nSize, lots, roundDown);
        m_made = made;
    }
    line.m_szSize.Set(m_text);
    return m_text;
}

QString CL2TimeCell::CellText(CBidAskRow& line) const
{
    const CL2BookSettings* s = m_pBook ? &m_pBook->Settings() : nullptr;
    QString text;
    // With this setting an own order's time field is shown as it stands, without the colons and
    // without the cut to six characters.
    if (line.m_bOwnOrder && s && s->displayOrderAcct)
        text = line.m_strTime;
    else if (!line.m_strTime.isEmpty()) {
        const bool seconds = !s || s->showSeconds;
        if (!m_made || m_made->second != seconds || m_made->first != line.m_strTime) {
            m_text = L2FormatTime(line.m_strTime, seconds);
            m_made.emplace(line.m_strTime, seconds);
        }
        text = m_text;
    }
    line.m_szTime.Set(text);
    return text;
}

bool CL2ImageCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk)
{
    const CBidAskRow* line = Line();
    // Setting 2 marks a routable line with the arrow, while setting 1 recolours it in LineColours.
    // Lines sent to the base class get their background only, as this column's text is empty.
    if (!line || !m_pBook || !line->m_bRoutable || m_pBook->Settings().ecnHilite != 2 || rect.width() <= 0)
        return CL2Cell::Draw(grid, dc, row, col, rect, eraseBk);
    COLORREF back = 0, fore = 0;
    LineColours(back, fore);
    const QRect box = FillRect(rect);
    dc.fillRect(box, QColorFromRef(back));
    // A 9 by 10 arrow pointing right, at the left edge, two pixels below the top.
    const int x = box.left(), y = box.top() + 2;
    const QPolygon arrow({QPoint(x, y + 3), QPoint(x + 4, y + 3), QPoint(x + 4, y), QPoint(x + 8, y + 5),
                          QPoint(x + 4, y + 9), QPoint(x + 4, y + 6), QPoint(x, y + 6)});
    // The painter is the caller's, so its pen, brush and antialiasing are put back after the
    // arrow.
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(Qt::NoPen);
    dc.setBrush(QColorFromRef(fore));
    dc.drawPolygon(arrow);
    dc.restore();
    return true;
}

QString CL2BrokerNameCell::CellText(CBidAskRow& line) const
{
    return line.m_strBrokerName;
}
