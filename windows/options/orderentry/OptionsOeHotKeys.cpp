/*
 * Resolves an options order-entry hot key into a side, a quantity and a price, working only from
 * its arguments and keeping nothing between calls. Side and Quantity look at the action first, so
 * a close action follows the position whatever the highlighted side or quantity code says.
 * PriceText yields one text for the form's price field, while RowPrice keeps base text, offset and
 * type apart for an order built directly. A null result means the form's field or buttons stay as
 * they are, which differs from an empty text.
 */
#include "windows/options/orderentry/OptionsOeHotKeys.h"

#include <cstdlib>

#include "core/global/HotKeyRow.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"

namespace OptionsOeHotKeys {

namespace {
constexpr int kBuy = 1, kSell = 2, kClosePos = 7, kCloseHalf = 8, kCloseQuarter = 64, kCurrent = 65;
} // namespace

std::optional<QString> Side(int action, qint32 position, const QString& highlighted, bool singleHighlight)
{
    switch (action) {
    case kBuy: return QStringLiteral("BUY");
    case kSell: return QStringLiteral("SELL");
    case kClosePos:
    case kCloseHalf:
    case kCloseQuarter: return position > 0 ? QStringLiteral("SELL") : position < 0 ? QStringLiteral("BUY") : QString();
    case 0:
    case 3:
    case 4:
    case 5:
    case 6:
    case 57: return QString();
    case kCurrent:
        if (singleHighlight && !highlighted.isEmpty()) return highlighted;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The three close actions are tested before the code, so a key with action 7 and code 100 on a
// position of -300 gives 300, not 100. Short positions are negative, hence std::abs around each
// figure taken from the position.
std::optional<qint32> Quantity(int action, int code, qint32 position, qint32 defaultQty, bool roundUp,
                               std::optional<qint32> field)
{
    if (action == kClosePos) return std::abs(position);
    if (action == kCloseHalf) return std::abs(COrderEntryWindowOps::HalfQuantity(position, roundUp));
    if (action == kCloseQuarter) return std::abs(COrderEntryWindowOps::QuarterQuantity(position, roundUp));
    if (code == CHotKeyRow::QtyCurrent) return field;
    if (code > 0) return code;
    if (code == CHotKeyRow::QtyOpenPos) return std::abs(position);
    if (code == CHotKeyRow::QtyHalfPos) return std::abs(COrderEntryWindowOps::HalfQuantity(position, roundUp));
    if (code == CHotKeyRow::QtyQuarterPos) return std::abs(COrderEntryWindowOps::QuarterQuantity(position, roundUp));
    return defaultQty;
}

std::optional<QString> PriceText(const CHotKeyRow& row, const QString& field, const QString& defaultPrice)
{
    const QString text = row.Price.trimmed();
    if (CHotKeyRow::IsCurrentWord(text)) return std::nullopt;
    if (CHotKeyRow::IsDefaultWord(text)) return defaultPrice;
    // A field text that already holds a bracket, or is no plain number, is returned trimmed but
    // otherwise untouched. With "10.50" in the field and a row offset of 0.05 the sum 10.55 is
    // formatted.
    if (text.contains(QLatin1String("(Current)"))) {
        const QString present = field.trimmed();
        if (present.contains(u'(')) return present;
        if (present.isEmpty() || !IsNumericPriceText(present)) return present;
        return FormatDoubleGrouped(ParsePriceText(present) + row.PriceOffset, false);
    }
    return FormatPriceOffset(text, row.PriceOffset);
}

OrderPrice RowPrice(const CHotKeyRow& row, const QString& field, const std::optional<DefaultPrice>& defaultPrice)
{
    OrderPrice price{row.Price.trimmed(), row.PriceOffset, row.PriceType};
    const QString present = field.trimmed();
    if (CHotKeyRow::IsCurrentWord(price.text)) {
        // The row's own offset is dropped here, because "Current" means the field's text with
        // whatever offset that text carries.
        price.offset = 0;
        ParsePriceOffset(present, price.text, price.offset);
    } else if (price.text.contains(QLatin1String("(Current)"))) {
        if (!present.isEmpty() && present.contains(u'(')) {
            double offset = 0;
            ParsePriceOffset(present, price.text, offset);
            // Both offsets count: the one written in the field and the row's. A field offset of
            // 0.02 and a row offset of 0.05 give 0.07.
            price.offset = row.PriceOffset + offset;
        } else if (IsNumericPriceText(present)) {
            price.text = FormatDoubleGrouped(ParsePriceText(present) + row.PriceOffset, false);
            // The offset is already inside the text by now; leaving it set would apply it twice.
            price.offset = 0;
        } else {
            price.text = present;
            price.offset = 0;
        }
    } else if (CHotKeyRow::IsDefaultWord(price.text)) {
        if (defaultPrice) {
            price.text = defaultPrice->text;
            price.offset = defaultPrice->offset;
            price.type = defaultPrice->type;
        } else {
            price.text.clear();
        }
    }
    return price;
}

} // namespace OptionsOeHotKeys
