// An order hot key's side, quantity and price in the options order form, by its action and codes.
#include <gtest/gtest.h>

#include "core/global/HotKeyRow.h"
#include "windows/options/orderentry/OptionsOeHotKeys.h"

namespace {

TEST(OptionsOeHotKeys, SideAndQuantityFollowTheActionTheCodeAndThePosition)
{
    struct Case {
        int action, code;
        qint32 position;
        std::optional<QString> side;
        std::optional<qint32> qty;
    };
    const Case cases[] = {
        {1, 5, 0, QStringLiteral("BUY"), 5},
        {2, 0, 0, QStringLiteral("SELL"), 3},            // code 0: the default quantity, never an order of 0
        {2, -2, 0, QStringLiteral("SELL"), 3},           // the default
        {1, -1, -4, QStringLiteral("BUY"), 4},           // the position
        {1, -4, 10, QStringLiteral("BUY"), 5},           // half the position
        {1, -5, 8, QStringLiteral("BUY"), 2},            // a quarter
        {1, -3, 0, QStringLiteral("BUY"), std::nullopt}, // the field stays
        {7, 9, 6, QStringLiteral("SELL"), 6},            // Close Pos: long sells
        {7, 9, -6, QStringLiteral("BUY"), 6},            // short buys
        {7, 9, 0, QString(), 0},                         // flat: no side, quantity 0
        {8, 9, -10, QStringLiteral("BUY"), 5},           // Close Half
        {0, 2, 0, QString(), 2},                         // no side
        {12, 2, 0, std::nullopt, 2},                     // other actions leave the buttons
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptionsOeHotKeys::Side(c.action, c.position, QString(), false), c.side)
            << c.action << "/" << c.code << "/" << c.position;
        EXPECT_EQ(OptionsOeHotKeys::Quantity(c.action, c.code, c.position, 3, false), c.qty)
            << c.action << "/" << c.code << "/" << c.position;
    }
    // Current takes the highlighted side in single highlight mode only.
    EXPECT_EQ(OptionsOeHotKeys::Side(65, 0, QStringLiteral("SELL"), true), QStringLiteral("SELL"));
    EXPECT_EQ(OptionsOeHotKeys::Side(65, 0, QStringLiteral("SELL"), false), std::nullopt);
    // Quantity code -3 when sending reads the form's field.
    EXPECT_EQ(OptionsOeHotKeys::Quantity(1, -3, 0, 3, false, 12), 12);
}

TEST(OptionsOeHotKeys, PriceCodes)
{
    struct Case {
        QString price;
        double offset;
        QString field;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {QStringLiteral("Current"), 0, QStringLiteral("1.50"), std::nullopt},
        {QStringLiteral("Default"), 0, QStringLiteral("1.50"), QStringLiteral("(Bid)")},
        {QStringLiteral("(Current)"), 0.05, QStringLiteral("1.50"), QStringLiteral("1.55")},
        {QStringLiteral("(Current)"), 0.05, QString(), QString()},
        {QStringLiteral("2.25"), 0, QString(), QStringLiteral("2.25")},
    };
    for (const Case& c : cases) {
        CHotKeyRow row;
        row.Price = c.price;
        row.PriceOffset = c.offset;
        EXPECT_EQ(OptionsOeHotKeys::PriceText(row, c.field, QStringLiteral("(Bid)")), c.expected)
            << c.price.toStdString();
    }
}

// The price of an order built from a key's row: "Current" splits the field, "(Current)" moves the
// field's price or its base by the row's offset, "Default" takes the side's default price and type
// (nothing without PriceDef), any other text stays with the row's offset and type.
TEST(OptionsOeHotKeys, TheRowsOrderPrice)
{
    struct Case {
        QString price;
        double offset;
        QString field;
        bool priceDef;
        QString text;
        double expectedOffset;
        int type;
    };
    const Case cases[] = {
        {QStringLiteral("Current"), 0.10, QStringLiteral("(Bid) + .05"), false, QStringLiteral("(Bid)"), 0.05, 3},
        {QStringLiteral("(Current)"), 0.05, QStringLiteral("1.50"), false, QStringLiteral("1.55"), 0, 3},
        {QStringLiteral("(Current)"), 0.05, QStringLiteral("(Ask) + .10"), false, QStringLiteral("(Ask)"), 0.15, 3},
        {QStringLiteral("Default"), 0.05, QStringLiteral("1.50"), true, QStringLiteral("(Ask)"), 0.02, 1},
        {QStringLiteral("Default"), 0.05, QStringLiteral("1.50"), false, QString(), 0.05, 3},
        {QStringLiteral("2.25"), 0.05, QString(), false, QStringLiteral("2.25"), 0.05, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price.toStdString() + " / " + c.field.toStdString());
        CHotKeyRow row;
        row.Price = c.price;
        row.PriceOffset = c.offset;
        row.PriceType = 3;
        std::optional<OptionsOeHotKeys::DefaultPrice> def;
        if (c.priceDef) def = OptionsOeHotKeys::DefaultPrice{QStringLiteral("(Ask)"), 0.02, 1};
        const OptionsOeHotKeys::OrderPrice price = OptionsOeHotKeys::RowPrice(row, c.field, def);
        EXPECT_EQ(price.text, c.text);
        EXPECT_NEAR(price.offset, c.expectedOffset, 1e-9);
        EXPECT_EQ(price.type, c.type);
    }
}

} // namespace
