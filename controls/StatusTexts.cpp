/*
 * Picks what a status bar shows by plain tests on a text, its flags and side, or the row's
 * records, with the theme's colour wherever no special case applies.
 */
#include "controls/StatusTexts.h"

#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/SwRow.h"
#include "platform/KeyThemeUtils.h"

namespace StatusTexts {

bool NamesSymbol(const QString& text, const QString& symbol)
{
    // Without the test for an empty symbol, two blanks in a row would match.
    return !symbol.isEmpty() && text.contains(QLatin1Char(' ') + symbol + QLatin1Char(' '));
}

COLORREF LogColour(qint32 flags)
{
    return (flags & 1) ? RGB(196, 98, 0) : GetDarkThemeColor(8);
}

COLORREF TradeColour(char subType, char side)
{
    if (subType == 'N') {
        switch (side) {
        case 'B':
        case 'M': return RGB(88, 184, 254);
        case 'E':
        case 'T': return RGB(255, 80, 255);
        case 'P':
        case 'S': return RGB(255, 72, 72);
        default: break;
        }
    }
    return GetDarkThemeColor(8);
}

bool ShortSaleRestricted(const CSwRow& row)
{
    // Either record may be absent; the quote is still asked when the first does not restrict.
    if (row.m_pImbalance && COrderChecker::IsShortSaleRestricted(row.m_pImbalance->ShortRestriction)) return true;
    return row.m_pQuote && COrderChecker::IsShortSaleRestricted(row.m_pQuote->m_ShortRestriction);
}

} // namespace StatusTexts
