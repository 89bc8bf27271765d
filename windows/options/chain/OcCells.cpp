/*
 * Turns quotes and positions into the text and colours of the option chain's cells. Each cell's
 * Look works out text, foreground, background and an optional frame from its row, the view's
 * settings and the underlying's quote, and Draw paints the result. Call, put and underlying cells
 * share OcDrawLook, which lets the focus colours win; description cells paint themselves because
 * they add an expander and an indent. Looks are worked out afresh at each draw, so nothing here
 * needs invalidating when a quote or setting changes, but the cell must be repainted.
 */
#include "windows/options/chain/OcCells.h"

#include <QLocale>
#include <algorithm>
#include <QPainter>

#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/OptionTexts.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SwRow.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "protocol/texts/Formatting.h"
#include "windows/options/chain/OptionsChainIds.h"
#include "windows/options/chain/OptionsChainView.h"
#include "windows/options/OcLook.h"

using namespace OcColumns;

namespace {

constexpr COLORREF kOcOrange = RGB(255, 128, 0);
constexpr int kOcColorHighlight = 13;

// An 11-pixel white box framed in grey at (x + 1, top) with a black minus, and a plus's upright
// while collapsed (the lines leave out their end points).
void OcDrawBoxedExpander(QPainter& dc, int x, int top, bool expanded)
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.fillRect(QRect(x + 1, top, 11, 11), Qt::white);
    dc.setPen(QPen(QColor(64, 64, 64), 0));
    dc.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than its size, so 10 by 10 frames the
    // 11-pixel box.
    dc.drawRect(QRect(x + 1, top, 10, 10));
    dc.setPen(QPen(Qt::black, 0));
    dc.drawLine(x + 3, top + 5, x + 9, top + 5);
    if (!expanded) dc.drawLine(x + 6, top + 2, x + 6, top + 8);
    dc.restore();
}
constexpr int kOcColorHighlightText = 14;

// These defaults hold while there is no settings store.
struct OcNumberSwitches {
    bool showLastTick = true;
    bool sizeHundreds = true;
};

OcNumberSwitches OcSwitches()
{
    OcNumberSwitches s;
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        s.showLastTick = store->m_ShowLastTick;
        s.sizeHundreds = store->m_SizeHundreds;
    }
    return s;
}

// A price of 0 (no bid yet) shows as the number it is.
QString OcPrice(double value)
{
    return NumberFormat().FormatPriceDefault(value);
}

QString OcLast(const CQuoteInfo& q, const OcNumberSwitches& s)
{
    const QString text = OcPrice(q.m_LastPrice);
    if (!s.showLastTick) return text;
    if (q.m_LastTick == 'U') return QStringLiteral("+ ") + text;
    if (q.m_LastTick == 'D') return QStringLiteral("- ") + text;
    return text;
}

QString OcSize(qint32 size, const OcNumberSwitches& s)
{
    // A negative size is left blank, while 0 is still a size and is formatted.
    return size >= 0 ? FormatShareSize(size, s.sizeHundreds, false) : QString();
}

QString OcAmount(double value, int decimals)
{
    return NumberFormat().FormatAmount(value, decimals);
}

QString OcExch(char exch)
{
    // Codes up to the space, the zero character included, count as no exchange.
    return exch > ' ' ? QString(QChar(exch)) : QString();
}

// Signed: a fall shows its minus sign whatever the brackets setting of negative prices.
QString OcChange(const CQuoteInfo& q)
{
    const CNumberFormat::CNumberSettings& n = NumberFormat().m_numberSettings;
    return FormatPriceDecimals(q.m_change, n.precision, false, n.minPrecision);
}

// The tick colours of a highlighted price for the style.
void OcTickColours(char tick, const COcSettings& s, COcCellLook& look)
{
    // Any other tick leaves the look as it came, including an in-the-money background set earlier.
    if (tick != 'U' && tick != 'D') return;
    const bool up = tick == 'U';
    // Style 1 is white text on a dark fill with a bright frame; style 3 changes only the text, so
    // the background beneath survives; any other value gives a solid bright fill.
    if (s.hilite == 1) {
        look.fore = RGB(255, 255, 255);
        look.back = up ? RGB(0, 64, 0) : RGB(64, 0, 0);
        look.frame = up ? RGB(0, 255, 0) : RGB(255, 0, 0);
    } else if (s.hilite == 3) {
        look.fore = up ? s.posColor : s.negColor;
    } else {
        look.fore = up ? RGB(0, 0, 0) : RGB(255, 255, 255);
        look.back = up ? RGB(0, 255, 0) : RGB(255, 0, 0);
    }
}

void OcSignColours(double value, COLORREF pos, const COcSettings& s, COcCellLook& look)
{
    // Zero keeps the colour already in the look.
    if (value > 0)
        look.fore = pos;
    else if (value < 0)
        look.fore = s.negColor;
}

// The position quantity of the row's aggregate, else of its account position.
bool OcPosition(const CSwRow& row, double& qty)
{
    // The aggregate comes first, so a row that has both shows the aggregate's quantity.
    if (row.m_pPosition) {
        qty = double(row.m_pPosition->m_netQty);
        return true;
    }
    if (row.m_pAcctPosition) {
        qty = double(row.m_pAcctPosition->m_position);
        return true;
    }
    // Callers use qty without testing the result, so it must be 0 when there is no position.
    qty = 0;
    return false;
}

bool OcDrawLook(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, const COcCellLook& look)
{
    const UINT state = grid.GetItemState(row, col);
    COLORREF back = look.back, fore = look.fore;
    // The focus replaces both colours but not the frame, and cells in the fixed rows never take
    // it.
    if ((state & GVIS_FOCUSED) && row >= grid.GetFixedRowCount()) {
        back = GetDarkThemeColor(kOcColorHighlight);
        fore = GetDarkThemeColor(kOcColorHighlightText);
    }
    grid.DrawCellLook(dc, rect, look.text, grid.GetItemFormat(row, col), QColorFromRef(fore), QColorFromRef(back));
    if (look.frame && rect.width() > 0 && rect.height() > 0) {
        dc.setPen(QColorFromRef(*look.frame));
        // Drawn one pixel smaller, because drawRect would otherwise spill past the right and
        // bottom edges.
        dc.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- call and put cells

const CSwRow* COcCpCell::QuotedRow() const
{
    // The call is preferred; the put stands in when the call is absent or has no quote. Strike and
    // expiry can be read from either side.
    if (m_pCall && m_pCall->m_pQuote) return m_pCall;
    if (m_pPut && m_pPut->m_pQuote) return m_pPut;
    return nullptr;
}

COcCellLook COcCpCell::Look(const CGridCtrl& grid, int row, int col) const
{
    COcCellLook look;
    look.fore = grid.GetDefaultTextColour();
    look.back = GRID_DEFAULT_COLOUR;
    // A cell without a view has no settings to go by and stays blank in the grid's colours.
    if (!m_pView) return look;
    const COcSettings& s = m_pView->Settings();
    const CSwRow* side = SideRow();
    const CQuoteInfo* q = side ? side->m_pQuote : nullptr;
    const CSwRow* under = m_pView->UnderlyingRow();
    const CQuoteInfo* uq = under ? under->m_pQuote : nullptr;
    // The underlying's price must be above 0: measured against a price of 0, every put with a
    // positive strike would count as in the money.
    if (s.showInTheMoney && uq && q && uq->m_LastPrice > 0) {
        // Kinds below DescKind are calls, the others puts. With the underlying at 100, a call at
        // strike 95 and a put at strike 105 are in the money; a strike of exactly 100 is neither.
        const bool call = m_nKind < DescKind;
        if ((call && q->m_StrikePrice < uq->m_LastPrice) || (!call && q->m_StrikePrice > uq->m_LastPrice))
            look.back = s.inTheMoneyColor;
    }
    // The row's colour fills in only where the in-the-money colour was not set. Tick colours and
    // the expiry warning come later and may replace either one.
    if (look.back == GRID_DEFAULT_COLOUR) look.back = m_pView->GetRowBackColor(row);
    // Without a quote the cell still returns its background, so the row is coloured evenly.
    if (!q) return look;
    const OcNumberSwitches sw = OcSwitches();
    const bool entitled = (side->m_bEntitled & CSwRow::BidAskEntitled) != 0;
    // The remainder maps a put column to its call counterpart, so one switch serves both sides.
    // The column ids must keep that fixed distance.
    const int kind = m_nKind % PutOffset;
    auto price = [&](bool on, qint32 counter, char tick) {
        // With finiteHilite on, the colour lasts only while the flash counter is above 0; with it
        // off, it stays as long as the tick is up or down.
        if (on && (!s.finiteHilite || counter > 0)) OcTickColours(tick, s, look);
    };
    double pos = 0;
    const bool hasPos = OcPosition(*side, pos);
    // Without the entitlement only the symbol, the position figures and the contract terms are
    // shown. A new column is hidden from such rows unless it is added to this list.
    if (!entitled && kind != Sym && kind != Pos && kind != PosDelta && kind != PosGamma && kind != PosTheta &&
        kind != SharesPerCon && kind != PremMulti)
        return look;
    switch (kind) {
    case Sym:
        look.text = s.symRoot ? side->m_strChainText1 : side->m_strBaseSymbol;
        // The comma keeps both assignments under the condition: black on orange marks an expiry
        // that is not valid.
        if (!q->m_expiryValid) look.back = kOcOrange, look.fore = RGB(0, 0, 0);
        break;
    case Last:
        look.text = OcLast(*q, sw);
        price(s.hiliteLast, side->m_nFlashLast, q->m_LastTick);
        break;
    case LastSz: look.text = OcSize(q->m_LastSize, sw); break;
    case BidSz: look.text = OcSize(q->m_BidSize, sw); break;
    case Bid:
        look.text = OcPrice(q->m_BidPrice);
        price(s.hiliteBidAsk, side->m_nFlashBid, q->m_BidTick);
        break;
    case Ask:
        look.text = OcPrice(q->m_AskPrice);
        price(s.hiliteBidAsk, side->m_nFlashAsk, q->m_AskTick);
        break;
    case AskSz: look.text = OcSize(q->m_AskSize, sw); break;
    case Vol:
        // A negative volume is left blank; converted to unsigned it would become a huge number.
        // Open interest below 0 is shown as 0 instead.
        look.text = q->m_CumVolume >= 0 ? NumberFormat().FormatQuantity(quint32(q->m_CumVolume)) : QString();
        break;
    case OpenInt: look.text = NumberFormat().FormatQuantity(quint32(std::max(0, q->m_OpenInterest))); break;
    case BidEx: look.text = OcExch(q->m_BidExch); break;
    case AskEx: look.text = OcExch(q->m_AskExch); break;
    case Pos:
        // Without a position the text stays empty, and pos is 0, so the sign colours change
        // nothing.
        if (hasPos) look.text = FormatIntGrouped(int(pos), true, true);
        OcSignColours(pos, s.AccentColor(), s, look);
        break;
    case Delta: look.text = OcAmount(q->m_delta, 3); break;
    case Gamma: look.text = OcAmount(q->m_gamma, 3); break;
    case Theta: look.text = OcAmount(q->m_theta, 3); break;
    case Vega: look.text = OcAmount(q->m_vega, 3); break;
    case Rho: look.text = OcAmount(q->m_rho, 3); break;
    case TheoPrice: look.text = OcAmount(q->m_theoPrice, 3); break;
    // Volatilities are held as fractions: 0.25 is shown as 25 with two decimals.
    case ImpVol: look.text = OcAmount(q->m_impliedVol * 100, 2); break;
    case Volatility:
        // The model volatility needs the underlying's quote, so the cell is blank without one.
        if (uq) look.text = OcAmount(q->GetModelVolatility(uq) * 100, 2);
        break;
    case PosDelta:
    case PosGamma:
    case PosTheta: {
        // The greek is multiplied by the signed position: a delta of 0.5 on a position of -4 gives
        // -2, in the negative colour. Without a position the product is 0.
        const double greek = kind == PosDelta ? q->m_delta : kind == PosGamma ? q->m_gamma : q->m_theta;
        look.text = FormatMoney(greek * pos, false, true);
        OcSignColours(greek * pos, s.AccentColor(), s, look);
        break;
    }
    case Close: look.text = OcPrice(q->m_ClosePrice); break;
    case Chg:
        look.text = OcChange(*q);
        OcSignColours(q->m_change, s.posColor, s, look);
        break;
    case High: look.text = OcPrice(q->m_HighPrice); break;
    case Low: look.text = OcPrice(q->m_LowPrice); break;
    case HistVol:
        // Read from the underlying's quote, so each strike shows the same figure.
        if (uq) look.text = OcAmount(uq->Volatility() * 100, 2);
        break;
    case SharesPerCon: look.text = QString::number(q->SharesPerContract()); break;
    case PremMulti: look.text = NumberFormat().FormatNumber(q->ContractMultiplier(), 0, 4, false); break;
    default: break;
    }
    return look;
}

bool COcCpCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    return OcDrawLook(grid, dc, row, col, rect, Look(grid, row, col));
}

// ---------------------------------------------------------------- Description cells

COcCellLook COcCpDescCell::Look(const CGridCtrl& grid, int row, int col) const
{
    COcCellLook look;
    const COcSettings* s = m_pView ? &m_pView->Settings() : nullptr;
    // The monthly colour needs both the setting and a monthly expiry; the fixed greys serve a cell
    // that has no view yet.
    look.back = s ? (s->showMonthly && m_nExpirationKind == OptionTexts::Monthly ? s->monthlyColor : s->descBack)
                  : RGB(64, 64, 64);
    look.fore = s ? s->descText : RGB(230, 230, 230);
    // Focus is tested before the question mark, so a focused heading shows the highlight even when
    // its expiry could not be formatted.
    if (grid.GetItemState(row, col) & GVIS_FOCUSED) {
        look.back = GetDarkThemeColor(kOcColorHighlight);
        look.fore = GetDarkThemeColor(kOcColorHighlightText);
    } else if (m_bHeader && m_strHeaderText.contains(u'?')) {
        look.back = kOcOrange;
        look.fore = RGB(0, 0, 0);
    }
    if (m_bHeader) {
        look.text = m_strHeaderText;
    } else if (const CSwRow* quoted = QuotedRow()) {
        // A strike row takes its text from whichever side is quoted and stays blank when neither
        // is.
        look.text = OptionTexts::FormatStrike(quoted->m_pQuote->m_StrikePrice);
    }
    return look;
}

bool COcCpDescCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    const COcCellLook look = Look(grid, row, col);
    // The fill reaches one pixel past the right and bottom edges of the cell.
    dc.fillRect(rect.adjusted(0, 0, 1, 1), QColorFromRef(look.back));
    if (rect.width() <= 0 || rect.height() <= 0) return true;
    const QColor fore = QColorFromRef(look.fore);
    const int x = rect.left(), m = rect.center().y();
    // The 14 pixels leave room for the expander, whose box ends at x + 11; strike rows are
    // indented 8 pixels more, so they sit under their expiry.
    const QRect textRect = rect.adjusted(m_bHeader ? 14 : 22, 0, 0, 0);
    if (IsUnskinnedBuild()) {
        // A boxed plus while collapsed, a boxed minus while expanded; the text in bold.
        if (m_bHeader) OcDrawBoxedExpander(dc, x, rect.top() + (rect.height() - 11) / 2, m_bExpanded);
        // The colour fill is already done, so only the text is drawn here, in a bold font that the
        // grid's own drawing would not use.
        OcDrawTextInFont(dc, textRect, look.text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, fore,
                         OcBold(grid.GetFont()));
        return true;
    }
    if (m_bHeader) {
        dc.setPen(fore);
        if (m_bExpanded) {
            // Six lines stacked upwards, each starting one pixel further right and all ending at x
            // + 9, make a filled triangle: the lowest runs from x + 3 at m + 3, the highest from x
            // + 8 at m - 2.
            for (int i = 0; i <= 5; ++i)
                dc.drawLine(x + 3 + i, m + 3 - i, x + 9, m + 3 - i);
        } else {
            const QPoint tri[] = {{x + 4, m - 5}, {x + 8, m - 1}, {x + 4, m + 3}};
            dc.drawPolyline(tri, 3);
            // The polyline leaves the triangle open; this line joins the last point to the first.
            dc.drawLine(tri[2], tri[0]);
        }
    }
    grid.DrawCellLook(dc, textRect, look.text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, fore,
                      QColorFromRef(look.back));
    return true;
}

void COcCpDescCell::SetHeaderText(const QString& expiry, int kind)
{
    // An empty expiry changes neither the heading's text nor its kind; it only takes the maturity
    // from the quoted side. The cell's rows must therefore be set before this call, or m_strExpiry
    // keeps its old value.
    if (expiry.isEmpty()) {
        if (const CSwRow* quoted = QuotedRow()) m_strExpiry = quoted->m_pQuote->m_Maturity;
        return;
    }
    m_nExpirationKind = kind;
    m_strHeaderText = OptionTexts::FormatExpiryDate(expiry, kind);
    // An expiry that formats to a lone question mark is shown as such, but m_strExpiry keeps the
    // last usable date.
    if (m_strHeaderText != QLatin1String("?")) m_strExpiry = expiry;
}

// ---------------------------------------------------------------- underlying cells

QString COcL1Cell::FormatDividend(double amount, const QString& date)
{
    // Written as a negation so that a NaN amount also gives the "not available" text.
    if (!(amount > 0)) return LoadResString(OptionsChainIds::IdsChainNa);
    return QStringLiteral("%1 : %2").arg(FormatDateForDisplay(date), NumberFormat().FormatNumber(amount, 0, 6, true));
}

std::optional<COcCellLook> COcL1Cell::Look(const CGridCtrl& grid, int, int) const
{
    // No result differs from an empty look: Draw then returns false without painting anything.
    if (!m_pRow || !m_pRow->m_pQuote || !m_pView) return std::nullopt;
    const CQuoteInfo& q = *m_pRow->m_pQuote;
    const COcSettings& s = m_pView->Settings();
    COcCellLook look;
    look.fore = grid.GetDefaultTextColour();
    look.back = s.secondColor;
    const OcNumberSwitches sw = OcSwitches();
    const bool entitled = (m_pRow->m_bEntitled & CSwRow::BidAskEntitled) != 0;
    // Relies on the order of the ids: those before L1Pos are market data and need the entitlement,
    // while L1Pos and later ones are shown without it.
    if (!entitled && m_nKind < L1Pos) return look;
    double pos = 0;
    const bool hasPos = OcPosition(*m_pRow, pos);
    auto price = [&](bool on, qint32 counter, char tick) {
        if (on && (!s.finiteHilite || counter > 0)) OcTickColours(tick, s, look);
    };
    auto pnl = [&](double realised, double unrealised, int which) {
        // Selects by offset: 0 is realised, 1 unrealised, anything else the sum. With 120 realised
        // and -150 unrealised the total is -30, in the negative colour.
        const double v = which == 0 ? realised : which == 1 ? unrealised : realised + unrealised;
        look.text = FormatMoney(v, false, true);
        OcSignColours(v, s.posColor, s, look);
    };
    switch (m_nKind) {
    case L1Last:
        look.text = OcLast(q, sw);
        price(s.hiliteLast, m_pRow->m_nFlashLast, q.m_LastTick);
        break;
    case L1LastSz: look.text = OcSize(q.m_LastSize, sw); break;
    case L1Chg:
        look.text = OcChange(q);
        OcSignColours(q.m_change, s.posColor, s, look);
        break;
    case L1Bid:
        look.text = OcPrice(q.m_BidPrice);
        price(s.hiliteBidAsk, m_pRow->m_nFlashBid, q.m_BidTick);
        break;
    case L1Ask:
        look.text = OcPrice(q.m_AskPrice);
        price(s.hiliteBidAsk, m_pRow->m_nFlashAsk, q.m_AskTick);
        break;
    case L1BidSz: look.text = OcSize(q.m_BidSize, sw); break;
    case L1AskSz: look.text = OcSize(q.m_AskSize, sw); break;
    case L1High: look.text = OcPrice(q.m_HighPrice); break;
    case L1Low: look.text = OcPrice(q.m_LowPrice); break;
    case L1Vol:
        look.text = q.m_CumVolume >= 0 ? NumberFormat().FormatQuantity(quint32(q.m_CumVolume)) : QString();
        break;
    case L1Pos:
        if (hasPos) look.text = FormatIntGrouped(int(pos), true, true);
        OcSignColours(pos, s.AccentColor(), s, look);
        break;
    case L1Real:
    case L1Unreal:
    case L1Total:
        // The aggregate again comes before the account position, and with neither the cell stays
        // blank. L1Real, L1Unreal and L1Total must stay consecutive, because the difference of the
        // ids chooses the figure.
        if (m_pRow->m_pPosition)
            pnl(m_pRow->m_pPosition->m_realized, m_pRow->m_pPosition->m_unrealized, m_nKind - L1Real);
        else if (m_pRow->m_pAcctPosition)
            pnl(m_pRow->m_pAcctPosition->m_Real, m_pRow->m_pAcctPosition->m_Unreal, m_nKind - L1Real);
        break;
    case L1Div1:
    case L1Div2:
    case L1Div3:
    case L1Div4:
        // The id's distance from L1Div1 is the index into both dividend arrays, so the four ids
        // must stay consecutive: L1Div3 reads entry 2.
        look.text = FormatDividend(q.m_DividendAmount[m_nKind - L1Div1], q.m_DividendDate[m_nKind - L1Div1]);
        break;
    case L1SharesPerCon: look.text = QString::number(q.SharesPerContract()); break;
    case L1PosDelta:
    case L1PosGamma:
    case L1PosTheta: {
        CBaseCache& cache = GlobalCache();
        // The sums are asked of the cache by symbol and the view's account instead of being worked
        // out from this row's position, and they are fetched again at each draw.
        const QString& acct = m_pView->Account();
        const double v = m_nKind == L1PosDelta   ? cache.SumPositionDelta(q.m_Symbol, acct)
                         : m_nKind == L1PosGamma ? cache.SumPositionGamma(q.m_Symbol, acct)
                                                 : cache.SumPositionTheta(q.m_Symbol, acct);
        look.text = FormatMoney(v, false, true);
        OcSignColours(v, s.AccentColor(), s, look);
        break;
    }
    default: break;
    }
    return look;
}

bool COcL1Cell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool)
{
    const std::optional<COcCellLook> look = Look(grid, row, col);
    if (!look) return false;
    return OcDrawLook(grid, dc, row, col, rect, *look);
}
