#pragma once
// What an order hot key puts into the options order form, without widgets: its side and its
// quantity by the key's action and codes, and its price text. The window runs a hot key on a copy
// of the trader's row, so that what it trims or resolves never reaches the hot-key file.
#include <QString>
#include <optional>

class CHotKeyRow;

namespace OptionsOeHotKeys {

// The side the key's action chooses: "BUY", "SELL", "" (no side); null leaves the buttons as they
// are. Close actions follow the position; Current (65) takes the highlighted side in single
// highlight mode only.
std::optional<QString> Side(int action, qint32 position, const QString& highlighted, bool singleHighlight);

// The quantity of the key: close actions from the position; codes above 0 the code, -1 the
// position, -4 half, -5 a quarter; -3 the form's field (null while filling: the field stays); 0, -2
// and any other value the window's default quantity (a key of code 0 never makes an order of 0).
std::optional<qint32> Quantity(int action, int code, qint32 position, qint32 defaultQty, bool roundUp,
                               std::optional<qint32> field = std::nullopt);

// The price text of the key: null for "Current" (the field stays); "Default" the side's default
// price when the window has one; "(Current)" the field's price moved by the offset; any other text
// the key's price with its offset.
std::optional<QString> PriceText(const CHotKeyRow& row, const QString& field, const QString& defaultPrice);

// The price of a key's order built from its row: the base text, its offset and the price type code.
struct OrderPrice {
    QString text;
    double offset = 0;
    int type = 0;
};
// The side's default price of the window (used for "Default"; null when "PriceDef" is off).
using DefaultPrice = OrderPrice;
// "Current" splits the price field's text; "(Current)" moves the field's price by the row's offset;
// "Default" the side's default price (empty without one); any other text the row's with its offset.
OrderPrice RowPrice(const CHotKeyRow& row, const QString& field, const std::optional<DefaultPrice>& defaultPrice);

} // namespace OptionsOeHotKeys
