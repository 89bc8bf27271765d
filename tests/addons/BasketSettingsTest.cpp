// basket.ini: the first start, the new day, defaults and padding, where a reading ends, and the
// divisor and index-type lists read whole.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "addons/common/basketdb/BasketSettings.h"
#include "platform/IniFile.h"

namespace {

// Each test gets its own temporary directory with a basket.ini in it, so nothing is carried from
// one test to the next. Within a test, s and steps keep their contents from one Load to the next.
class BasketSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Writes to the file directly, past CBasketIni, so a test can plant values its save methods
    // would not write.
    void Set(const char* section, const char* key, const QString& value)
    {
        Ini::WriteString(QLatin1String(section), QLatin1String(key), value, ini.Path());
    }
    // A missing key comes back as "-", which cannot pass for an expected value.
    QString Get(const char* section, const char* key)
    {
        return Ini::ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("-"), ini.Path());
    }
    // Today is fixed at 20261219, so only the CurDate in the file decides whether a new day has
    // begun. Layout steps are appended in the order they are called, and a test clears the list
    // itself.
    CBasketIni::Reading Load()
    {
        return ini.Load(s, QStringLiteral("20261219"), [&](const QString& key) { steps.append(key); });
    }

    QTemporaryDir dir;
    // Must stay below dir: members are built in order of declaration, and this one needs the path.
    CBasketIni ini{dir.path()};
    CBasketSettings s;
    QStringList steps;
};

TEST_F(BasketSettingsTest, FirstStart)
{
    // The file gives no widths at a first start, and a width already in the structure has to
    // survive the reading.
    s.stockWidths[0] = 1440;
    const CBasketIni::Reading r = Load();
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(steps, QStringList({"4010", "4011", "4013", "4016", "5010"}));
    for (const char* key : CBasketIni::InstallKeys)
        EXPECT_EQ(Get("Install", key), QStringLiteral("1"));
    EXPECT_EQ(Get("Sequence", "CurDate"), QStringLiteral("20261219"));
    EXPECT_EQ(Get("Sequence", "BasketNum"), QStringLiteral("1"));
    EXPECT_EQ(s.basketSeqNum, 1);
    EXPECT_EQ(s.tradeSeqNum, 1);
    EXPECT_EQ(s.volThousands, 1);
    EXPECT_EQ(s.volThreshold, 1000000);
    EXPECT_EQ(s.stockWidths[0], 1440);
    EXPECT_EQ(s.buttonsFlags, QStringLiteral("111100111100111100000"));
    EXPECT_EQ(s.itemsColsFlags, QString(20, QLatin1Char('1')));
    EXPECT_EQ(s.itemsPositions.size(), 21);
    EXPECT_TRUE(s.colorOrderButtons);
    EXPECT_EQ(s.buyColor, CBasketSettings::ButtonFace);
    EXPECT_EQ(s.reserveQty, 100);
    EXPECT_EQ(s.numDecimals, 2);
    EXPECT_TRUE(s.showBasketInfo);
    EXPECT_TRUE(s.divisors.isEmpty());
    // A second reading runs no layout step.
    steps.clear();
    Load();
    EXPECT_TRUE(steps.isEmpty());
}

// The stored date is one day old, so the basket number 25 restarts at 1, in the structure and in
// the file, while the trade sequence number 7 carries on.
TEST_F(BasketSettingsTest, ValuesAndTheNewDay)
{
    Set("Sequence", "CurDate", QStringLiteral("20261218"));
    Set("Sequence", "BasketNum", QStringLiteral("25"));
    Set("Sequence", "SeqNum", QStringLiteral("7"));
    // One flag where twenty are held: the other nineteen are filled with 0. With the key missing,
    // as in FirstStart, all twenty are 1.
    Set("ColumnDisplay", "BasketItemsCols", QStringLiteral("1"));
    // One button key turns on three flags. Against the first start's string, the characters at
    // indexes 4, 10 and 16 change from 0 to 1.
    Set("OptionalButtons", "MOO", QStringLiteral("1"));
    Set("Color", "ColorOrderButtons", QStringLiteral("0"));
    Set("Color", "BuyButtonColor", QStringLiteral("255"));
    Set("Confirmation", "BeforeSending", QStringLiteral("2"));
    Set("Confirmation", "BeforeCancel", QStringLiteral("1"));
    // Keys count from 1 and the array from 0, so column3 is stockWidths[2]. A width of 0 is a
    // value, not a missing one.
    Set("StockColumnWidths", "column3", QStringLiteral("0"));
    Set("ColumnPositions", "ItemsPositions",
        QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,"));
    EXPECT_TRUE(Load().complete);
    EXPECT_EQ(s.basketSeqNum, 1);
    EXPECT_EQ(Get("Sequence", "BasketNum"), QStringLiteral("1"));
    EXPECT_EQ(s.tradeSeqNum, 7);
    EXPECT_EQ(s.itemsColsFlags, QStringLiteral("1") + QString(19, QLatin1Char('0')));
    EXPECT_EQ(s.buttonsFlags, QStringLiteral("111110111110111110000"));
    EXPECT_FALSE(s.colorOrderButtons);
    EXPECT_EQ(s.buyColor, CBasketSettings::ButtonFace); // not read while off
    EXPECT_FALSE(s.confirmSend);                        // on only when 1
    EXPECT_TRUE(s.confirmCancel);
    EXPECT_EQ(s.stockWidths[2], 0);
    ASSERT_EQ(s.itemsPositions.size(), 21);
    // 22 numbers for 21 places: the last place takes the rest of the text uncut, commas included.
    EXPECT_EQ(s.itemsPositions[20], QStringLiteral("21,22,"));
}

TEST_F(BasketSettingsTest, WhereAReadingEnds)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        bool message;
    };
    // Some stops carry a message and some are silent. In the lists, "A2," has no underscore
    // between name and value, and "a_1,A_2," names one basket twice, since names are compared
    // without regard to case.
    const Case cases[] = {
        {"Sequence", "SeqNum", "abc", false},
        {"Sequence", "SeqNum", "", false},
        {"Rounding", "ShareRounding", "40000", true},
        {"Divisors", "List", "A_x,", false},
        {"Divisors", "List", "A2,", true},
        {"Divisors", "List", "a_1,A_2,", true},
        {"IndexTypes", "List", "A_Price Weighted,a_Cap,", true},
    };
    for (const Case& c : cases) {
        // A new directory for each case, or the bad value of an earlier case would still be in the
        // file and could stop the reading first.
        QTemporaryDir fresh;
        CBasketIni one(fresh.path());
        Ini::WriteString(QLatin1String(c.section), QLatin1String(c.key), QLatin1String(c.value), one.Path());
        CBasketSettings held;
        held.numDecimals = 9; // after every key but the lists
        // A fresh directory is a first start with layout steps to run, so a null callback has to
        // be accepted.
        const CBasketIni::Reading r = one.Load(held, QStringLiteral("20261219"), nullptr);
        EXPECT_FALSE(r.complete) << c.key << "=" << c.value;
        EXPECT_EQ(r.stoppedAt, QLatin1String(c.section) + QLatin1Char('.') + QLatin1String(c.key)) << c.value;
        EXPECT_EQ(!r.message.isEmpty(), c.message) << c.key << "=" << c.value;
        if (c.message) {
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("There was an error loading your saved settings.\r\n")));
        }
        // The 9 survives only where the reading stopped in Sequence or Rounding. In the list cases
        // it has been overwritten, so values read before the stop stay in the structure.
        EXPECT_EQ(held.numDecimals == 9, qstrcmp(c.section, "Sequence") == 0 || qstrcmp(c.section, "Rounding") == 0)
            << c.key;
    }
}

TEST_F(BasketSettingsTest, ListsReadWholeAndWrittenBack)
{
    Set("Divisors", "List", QStringLiteral("A_2,B_0.5,"));
    Load();
    ASSERT_EQ(s.divisors.size(), 2);
    EXPECT_EQ(s.divisors[1], qMakePair(QStringLiteral("B"), 0.5));
    // Without its closing comma the entry is not taken, and the two divisors from the reading
    // before are gone as well.
    Set("Divisors", "List", QStringLiteral("A_2"));
    Load();
    EXPECT_TRUE(s.divisors.isEmpty());

    // Far beyond the 254 characters a value reads as: every basket keeps its divisor.
    QStringList baskets;
    CNamedList<double> divisors;
    for (int i = 0; i < 60; ++i) {
        baskets.append(QStringLiteral("Basket number %1").arg(i));
        divisors.append({baskets.last(), 1.25 + i});
    }
    // This basket has no divisor and no index type in the lists passed in. It is still written,
    // with 1 and "Price Weighted", which makes 61 entries.
    baskets.append(QStringLiteral("None"));
    ini.SaveDivisors(baskets, divisors);
    // The name differs in case from "Basket number 3" in the basket list and still has to match
    // it.
    ini.SaveIndexTypes(baskets, {{QStringLiteral("basket number 3"), QStringLiteral("Cap Weighted")}});
    ASSERT_GT(Get("Divisors", "List").size(), 1000);
    EXPECT_TRUE(Load().complete);
    ASSERT_EQ(s.divisors.size(), 61);
    EXPECT_EQ(s.divisors[59].second, 60.25);
    EXPECT_EQ(s.divisors[60], qMakePair(QStringLiteral("None"), 1.0));
    ASSERT_EQ(s.indexTypes.size(), 61);
    EXPECT_EQ(s.indexTypes[3].second, QStringLiteral("Cap Weighted"));
    EXPECT_EQ(s.indexTypes[0].second, QStringLiteral("Price Weighted"));

    ini.SaveBasketSeqNum(42);
    EXPECT_EQ(Get("Sequence", "BasketNum"), QStringLiteral("42"));
}

} // namespace
