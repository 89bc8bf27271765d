/*
 * Checks how the basket window's column layout is upgraded, read and written, using a store in
 * memory in place of the settings file. The upgrade tests seed the store, run one step or all of
 * them, and compare the flags, positions, widths and Install marks left behind. The other tests
 * cover the text forms on their own: column positions, visibility flags, and widths in the user's
 * number format. A width of 0 stands for a hidden column throughout, which is what ties flags and
 * widths together.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <map>

#include "addons/basket/ColumnLayout.h"

using namespace ColumnLayout;

namespace {

// Section and key are lower-cased on both reading and writing, so names match whatever their case.
// Only Write adds to the writes list, with the spelling the caller used.
class CMemoryStore : public CStore {
public:
    QString Read(const QString& section, const QString& key, const QString& def) override
    {
        const auto it = values.find({section.toLower(), key.toLower()});
        return it == values.end() ? def : it->second;
    }
    void Write(const QString& section, const QString& key, const QString& value) override
    {
        values[{section.toLower(), key.toLower()}] = value;
        writes.push_back(section + '/' + key);
    }
    // The "N/A" default tells a missing key from one stored with an empty value.
    QString Get(const QString& section, const QString& key) { return Read(section, key, "N/A"); }
    // Seeds a value without logging it, so writes holds only what the code under test wrote.
    void Set(const QString& section, const QString& key, const QString& value)
    {
        values[{section.toLower(), key.toLower()}] = value;
    }
    std::map<std::pair<QString, QString>, QString> values;
    QStringList writes;
};

// Builds the stored form of a run of positions, with a comma after the last number too: 1 to 3
// gives "1,2,3,".
QString Numbers(int from, int to)
{
    QString text;
    for (int k = from; k <= to; ++k)
        text += QString::number(k) + ',';
    return text;
}

} // namespace

TEST(ColumnLayout, FirstStartRunsEveryStep)
{
    CMemoryStore store;
    RunUpgrades(store, InitialWidths(StockColumns()));
    // The flags cover 19 columns: 17 shown and the last two hidden, matching the widths of 900 and
    // 0 checked below.
    EXPECT_EQ(store.Get("ColumnDisplay", "BasketItemsCols"), QString(17, '1') + "00");
    EXPECT_EQ(store.Get("ColumnDisplay", "BasketInfoCols"), QString(8, '1') + "0000");
    EXPECT_EQ(store.Get("ColumnPositions", "ItemsPositions"), Numbers(1, 19));
    EXPECT_EQ(store.Get("ColumnPositions", "InfoPositions"), Numbers(1, 12));
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(store.Get("StockColumnWidths", QString("column%1").arg(k)), "900");
    EXPECT_EQ(store.Get("StockColumnWidths", "column18"), "0");
    EXPECT_EQ(store.Get("StockColumnWidths", "column19"), "0");
    for (int k = 9; k <= 12; ++k)
        EXPECT_EQ(store.Get("BasketColumnWidths", QString("column%1").arg(k)), "0");
    for (int version : UpgradeKeys())
        EXPECT_EQ(store.Get("Install", QString::number(version)), "1");
    // Install keys are written in the order of their steps.
    QStringList installs = store.writes.filter("Install/");
    EXPECT_EQ(installs, QStringList({"Install/4010", "Install/4011", "Install/4013", "Install/4016", "Install/5010"}));

    // A second start changes nothing.
    store.writes.clear();
    RunUpgrades(store, InitialWidths(StockColumns()));
    // The Install marks from the first run make every step pass without a single write, so a
    // user's later changes are not overwritten.
    EXPECT_TRUE(store.writes.isEmpty());

    // The loaded layout: stock columns 18..20 and basket-order columns 9..13 hidden.
    std::vector<double> stock = InitialWidths(StockColumns()), basket = InitialWidths(BasketColumns());
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // Widths are loaded over the initial ones, and the flags are then derived from the result, so
    // this checks that stored widths and default layout agree on what is hidden.
    LoadWidths(store, "StockColumnWidths", stock, en);
    LoadWidths(store, "BasketColumnWidths", basket, en);
    EXPECT_EQ(FlagsFromWidths(stock), QString(17, '1') + "000");
    EXPECT_EQ(FlagsFromWidths(basket), QString(8, '1') + "00000");
    EXPECT_EQ(ExtendFlags(store.Get("ColumnDisplay", "BasketItemsCols"), StockCount), QString(17, '1') + "000");
}

TEST(ColumnLayout, Step4010ConvertsAnOldStockLayout)
{
    struct Case {
        QString positions, expected;
    } cases[] = {
        {"2,1,3,4,5,6,8,7,9,10,11,12,13,14,15,16,17,", "2,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"},
        {"7,1,2,3,4,5,6,8,9,10,11,12,13,14,15,16,17,", "7,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"},
    };
    // A fresh store for each case keeps the result and the Install mark of one conversion out of
    // the next.
    for (const Case& c : cases) {
        CMemoryStore store;
        store.Set("ColumnPositions", "ItemsPositions", c.positions);
        UpgradeStep(4010, store, InitialWidths(StockColumns()));
        EXPECT_EQ(store.Get("ColumnPositions", "ItemsPositions"), c.expected);
    }

    CMemoryStore store;
    store.Set("ColumnDisplay", "BasketItemsCols", "11111110011111111");
    for (int k = 1; k <= 17; ++k)
        store.Set("StockColumnWidths", QString("column%1").arg(k), QString::number(1000 + k));
    // The step drops old columns 7 and 8, moves the later ones down by two and adds two hidden
    // ones at the end. Old column 9, hidden and 1009 wide, becomes column 7, and old column 17
    // becomes column 15 with its width of 1017.
    UpgradeStep(4010, store, InitialWidths(StockColumns()));
    EXPECT_EQ(store.Get("ColumnDisplay", "BasketItemsCols"), "11111101111111100");
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(store.Get("StockColumnWidths", QString("column%1").arg(k)), QString::number(1000 + k));
    for (int k = 7; k <= 15; ++k)
        EXPECT_EQ(store.Get("StockColumnWidths", QString("column%1").arg(k)), QString::number(1002 + k));
    EXPECT_EQ(store.Get("StockColumnWidths", "column16"), "0");
    EXPECT_EQ(store.Get("StockColumnWidths", "column17"), "0");
    EXPECT_EQ(store.Get("Install", "4010"), "1");
}

TEST(ColumnLayout, ADoneStepIsSkipped)
{
    CMemoryStore store;
    store.Set("Install", "4010", "1");
    store.Set("Install", "4011", "1");
    store.Set("Install", "4013", "1");
    store.Set("Install", "4016", "1");
    RunUpgrades(store, InitialWidths(StockColumns()));
    // The four marked steps leave no trace, so the stock flags are never written. Only 5010 runs:
    // with no stored flags it takes 11 columns as shown and adds its own twelfth as hidden.
    EXPECT_EQ(store.Get("ColumnDisplay", "BasketItemsCols"), "N/A");
    EXPECT_EQ(store.Get("ColumnDisplay", "BasketInfoCols"), QString(11, '1') + "0");
}

TEST(ColumnLayout, Positions)
{
    struct Case {
        QString stored;
        int count;
        std::vector<int> positions;
    } cases[] = {
        {"3,1,2,", 5, {3, 1, 2, 4, 5}},
        {"1,2,3", 4, {1, 2, 3, 4}},
        {"2,1,3,4,", 4, {2, 1, 3, 4}},
        {"9,x,", 3, {2, 1, 3}}, // out of range pulled in; not a number keeps the column's own place
        {"", 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Entry k is the place of column k + 1. For "9,x," the result is that of moving columns
        // one by one: column 1 to place 3 gives the order 2, 3, 1; column 2 to place 2 gives 3, 2,
        // 1; column 3 to place 3 gives 2, 1, 3. Columns 1, 2 and 3 thus stand at 2, 1 and 3.
        EXPECT_EQ(ApplyPositions(c.stored, c.count), c.positions);
    }
    EXPECT_EQ(PositionsText({2, 1, 3}), "2,1,3,");
    std::vector<int> swapped(13);
    for (int k = 0; k < 13; ++k)
        swapped[size_t(k)] = k + 1;
    std::swap(swapped[0], swapped[1]);
    EXPECT_EQ(ApplyPositions(PositionsText(swapped), 13), swapped);
}

TEST(ColumnLayout, VisibilityAndFlags)
{
    std::vector<double> widths{0, 450, 450, 0, 300};
    // A hidden column that is switched on gets the default of 900, a shown one keeps its 450, and
    // one switched off drops to 0. Columns past the end of the flags, here the last two, are left
    // alone.
    ApplyVisibility("110", widths, 900);
    EXPECT_EQ(widths, (std::vector<double>{900, 450, 0, 0, 300}));
    // Flags beyond the number of widths are ignored: five zeros hide all five columns and the five
    // ones have no effect.
    ApplyVisibility("0000011111", widths, 1000);
    EXPECT_EQ(widths, (std::vector<double>{0, 0, 0, 0, 0}));

    std::vector<double> stock(20, 900);
    stock[4] = 0;
    stock[19] = 0;
    QString expected(20, '1');
    expected[4] = '0';
    expected[19] = '0';
    EXPECT_EQ(FlagsFromWidths(stock), expected);
}

TEST(ColumnLayout, WidthsRoundTripWithFractions)
{
    CMemoryStore store;
    const QLocale de(QLocale::German, QLocale::Germany);
    SaveWidths(store, "StockColumnWidths", {900, 1234.5, 0}, de);
    EXPECT_EQ(store.Get("StockColumnWidths", "column2"), "1234,5");
    // Starting from 1 shows that each width is really loaded, including the 0 of a hidden column.
    std::vector<double> widths(3, 1);
    LoadWidths(store, "StockColumnWidths", widths, de);
    EXPECT_EQ(widths, (std::vector<double>{900, 1234.5, 0}));
}
