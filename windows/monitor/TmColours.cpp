/*
 * Picks the text colour of one cell from its row, tab, column id, settings and today's date.
 * OrderCell and TradeCell test the rules that cover a whole row first and return at the first
 * match, then go by column id. Small helpers map side letters, theme numbers and dates to colours,
 * and nothing is kept between calls. A row without its record gets RowText, the same answer as
 * when no rule applies.
 */
#include "windows/monitor/TmColours.h"

#include "core/global/OrderRecordOps.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmRows.h"
#include "windows/monitor/TmSettings.h"

namespace {

bool TmColoursLight(int theme) { return theme == 7 || theme == 11; }

// The green of a date that is not today's.
COLORREF TmColoursOtherDay(int theme)
{
    // COLORREF is laid out as 0x00bbggrr, so 0x8000 is a half-strength green for the light themes
    // and 0xff00 the full green.
    return theme == 100 ? 0x40ff40 : TmColoursLight(theme) ? 0x8000 : 0xff00;
}

// Not yet acknowledged or not yet cleared.
COLORREF TmColoursUnconfirmed(int theme) { return TmColoursLight(theme) ? 0x72e4 : 0x53a9ff; }

bool TmColoursBuy(char side) { return side == 'B' || side == 'M'; }

// The whole row's colour by side: buys and sells.
COLORREF TmColoursRowSide(char side, const CTmScheme& s)
{
    if (TmColoursBuy(side)) return s.buy;
    if (side == 'E' || side == 'P' || side == 'S' || side == 'T') return s.sell;
    return TmColours::RowText;
}

// The side column: buys, short sales and sells.
COLORREF TmColoursSideCell(char side, const CTmScheme& s)
{
    if (TmColoursBuy(side)) return s.buy;
    // E and T are set apart from P and S here, while the whole-row rule gives all four the sell
    // colour.
    if (side == 'E' || side == 'T') return s.shortSale;
    if (side == 'P' || side == 'S') return s.sell;
    return TmColours::RowText;
}

// Only the leading yyyyMMdd is compared. An empty time does not count as another day, so an
// unfilled field keeps the row's colour.
bool TmColoursOtherDayText(const QString& time, const QString& today) { return !time.isEmpty() && time.left(8) != today; }

} // namespace

namespace TmColours {

COLORREF OrderCell(const CTmOrderRow& row, int tab, int id, const CTmSettings& settings, const QString& today)
{
    if (!row.Order) return RowText;
    const COrderUpdateItem& o = *row.Order;
    const CTmScheme s = settings.Scheme();
    const int theme = settings.SkinTheme;
    // Tested before the side rule, so with both settings on a partly filled buy on this tab shows
    // the partial colour.
    if (settings.ColorPartial && tab == 1 && o.m_Status == 10) return settings.PartialColor;
    // Returns for every column, so on this tab the status and date rules below are not reached
    // while the setting is on.
    if (settings.ColorBySide && tab == 1) return TmColoursRowSide(o.m_Side, s);
    switch (id) {
    case 5: return TmColoursSideCell(o.m_Side, s);
    case 17:
        if (o.m_RecordId <= 0) return TmColoursUnconfirmed(theme);
        if (row.Statused) return theme == 100 ? 0xff50ff : TmColoursLight(theme) ? 0x800080 : 0xff00ff;
        return OrderRecordOps::OrderColour(o, theme);
    case 1:
    case 27: return TmColoursOtherDayText(o.m_OrderTime, today) ? TmColoursOtherDay(theme) : RowText;
    case 20: return TmColoursOtherDayText(o.m_UpdateTime, today) ? TmColoursOtherDay(theme) : RowText;
    default: return RowText;
    }
}

COLORREF TradeCell(const CTmTradeRow& row, int tab, int id, const CTmSettings& settings, const QString& today)
{
    if (!row.Trade) return RowText;
    const CTradeUpdateItem& t = *row.Trade;
    const CTmScheme s = settings.Scheme();
    const int theme = settings.SkinTheme;
    // Comes before the side rule, so an uncleared buy shows this colour in every column, even when
    // rows are coloured by side.
    if (!t.m_Clear) return TmColoursUnconfirmed(theme);
    if (settings.ColorBySide && tab == 2) return TmColoursRowSide(t.m_Side, s);
    switch (id) {
    case 52: return TmColoursSideCell(t.m_Side, s);
    case 50:
    case 74: return TmColoursOtherDayText(t.m_TradeTime, today) ? TmColoursOtherDay(theme) : RowText;
    case 81:
    case 82: return TmColoursOtherDayText(t.m_OrderTime, today) ? TmColoursOtherDay(theme) : RowText;
    case 71: return TmColoursOtherDayText(t.m_UpdateTime, today) ? TmColoursOtherDay(theme) : RowText;
    default: return RowText;
    }
}

} // namespace TmColours
