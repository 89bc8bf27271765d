// The fee dialog's table: its checks and its fee files.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/ScopedLocale.h"
#include "core/cache/RecordForm.h"
#include "windows/positions/PosFees.h"

namespace {

// Builds a destination from a Latin-1 name and its five rates; those left out are 0. The position
// of an argument is its index in m_Amount, and so the number CheckRate reports as the bad field:
// in PosFee("NSDQ", 0.1, 0, 0, 0, -1) the -1 is field 4.
CPsFee PosFee(const char* name, double a, double b = 0, double c = 0, double d = 0, double e = 0)
{
    CPsFee fee;
    fee.m_Name = QString::fromLatin1(name);
    const double amounts[5] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i)
        fee.m_Amount[i] = amounts[i];
    return fee;
}

} // namespace

TEST(PosFees, RateTextReadsBack)
{
    const QString text = CPosFeeTable::RateText(0.0025, QStringLiteral(" /shr"));
    EXPECT_EQ(text, QStringLiteral("0.0025 /shr"));
    // The unit after the number must not stop the reading, as the list's text is handed back with
    // it.
    EXPECT_DOUBLE_EQ(CPosFeeTable::RateFromText(text), 0.0025);
    // In force until the end of the test. Writing and reading must use the same locale: 4.25 is
    // shown as "4,25 /shr", and a reader expecting a point would not get 4.25 back.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QString shown = CPosFeeTable::RateText(4.25, QStringLiteral(" /shr"));
    EXPECT_EQ(shown, QStringLiteral("4,25 /shr"));
    EXPECT_DOUBLE_EQ(CPosFeeTable::RateFromText(shown), 4.25);
}

// CheckRate against a table that already holds ARCA. Adding ARCA again is a duplicate, while
// editing it is not. Names are compared with their case, so "arca" counts as new. One rate other
// than zero is enough: " EDGX " passes with its third alone.
TEST(PosFees, ChecksOfOneDestination)
{
    CPosFeeTable table;
    table.m_rows.push_back(PosFee("ARCA", 0.001));
    const struct {
        CPsFee fee;
        bool addMode;
        CPosFeeTable::RateCheck result;
        int badField;
        const char* stored;
    } cases[] = {
        {PosFee("  ", 0.1), true, CPosFeeTable::RateCheck::NoDestination, -1, ""},
        {PosFee("NSDQ", 0.1, -0.1), true, CPosFeeTable::RateCheck::InvalidRate, 1, "NSDQ"},
        {PosFee("NSDQ", 0.1, 0, 0, 0, -1), true, CPosFeeTable::RateCheck::InvalidRate, 4, "NSDQ"},
        {PosFee("NSDQ", 0), true, CPosFeeTable::RateCheck::NoRate, -1, "NSDQ"},
        {PosFee("ARCA", 0.2), true, CPosFeeTable::RateCheck::Duplicate, -1, "ARCA"},
        {PosFee("ARCA", 0.2), false, CPosFeeTable::RateCheck::Ok, -1, "ARCA"},
        {PosFee("arca", 0.2), true, CPosFeeTable::RateCheck::Ok, -1, "arca"},
        {PosFee(" EDGX ", 0, 0, 0.3), true, CPosFeeTable::RateCheck::Ok, -1, "EDGX"},
    };
    // Taken by value because CheckRate trims the name inside the fee it is given, and the table of
    // cases is const.
    for (auto c : cases) {
        // Neither -1 nor a field index, so a check that forgets to set the field shows up.
        int bad = -2;
        EXPECT_EQ(table.CheckRate(c.fee, c.addMode, bad), c.result) << c.stored;
        EXPECT_EQ(bad, c.badField) << c.stored;
        EXPECT_EQ(c.fee.m_Name, QString::fromLatin1(c.stored));
    }
}

// CheckGlobals reports one problem at a time, and rows with several bad values pin which comes
// first. With everything wrong it is the equity commission; a missing unit comes before futures of
// -1, and futures before options.
TEST(PosFees, ChecksOfTheGlobalValues)
{
    const struct {
        double equity;
        int unit;
        double futures;
        double options;
        bool sec;
        double secRate;
        CPosFeeTable::GlobalCheck result;
    } cases[] = {
        {0, 0, 0, 0, false, 0, CPosFeeTable::GlobalCheck::Ok},
        {-1, -1, -1, -1, true, -1, CPosFeeTable::GlobalCheck::EquityComm},
        {0, CPosFeeTable::NoUnit, -1, 0, false, 0, CPosFeeTable::GlobalCheck::EquityUnit},
        {0, 1, -1, -1, false, 0, CPosFeeTable::GlobalCheck::FutureComm},
        {0, 1, 0, -1, false, 0, CPosFeeTable::GlobalCheck::OptionsComm},
        {0, 1, 0, 0, true, -1, CPosFeeTable::GlobalCheck::SecRate},
        {0, 1, 0, 0, false, -1, CPosFeeTable::GlobalCheck::Ok}, // the switch off: the rate is not checked
    };
    for (const auto& c : cases) {
        CPosFeeTable table;
        table.m_globals.m_EquityComm = c.equity;
        table.m_globals.m_EquityCommKind = c.unit;
        table.m_globals.m_FutureComm = c.futures;
        table.m_globals.m_OptionsComm = c.options;
        table.m_globals.m_SecFee = c.sec;
        table.m_globals.m_SecRate = c.secRate;
        EXPECT_EQ(table.CheckGlobals(), c.result);
    }
}

TEST(PosFees, FileRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fees.txt"));
    CPosFeeTable table;
    // Deliberately unsorted, with "*" in the middle and a negative third rate: the file must keep
    // the order, the name "*" and the sign.
    table.m_rows = {PosFee("NSDQ", 0.003, 0.001, -0.002, 0.003, 0.0035), PosFee("*", 0.0025), PosFee("ARCA", 0.001)};
    table.m_globals.m_SecFee = true;
    table.m_globals.m_SecRate = 22.1;
    table.m_globals.m_EquityComm = 4.95;
    table.m_globals.m_EquityCommKind = 1;
    table.m_globals.m_FutureComm = 2.5;
    table.m_globals.m_OptionsComm = 0.75;
    ASSERT_TRUE(table.SaveFile(path));

    CPosFeeTable back;
    // Loading replaces the rows, so OLD must be gone and the count is 3, not 4.
    back.m_rows = {PosFee("OLD", 1)};
    ASSERT_TRUE(back.LoadFile(path));
    ASSERT_EQ(back.m_rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.m_rows[i].m_Name, table.m_rows[i].m_Name);
        for (int a = 0; a < 5; ++a)
            EXPECT_DOUBLE_EQ(back.m_rows[i].m_Amount[a], table.m_rows[i].m_Amount[a]);
    }
    EXPECT_TRUE(back.m_globals.m_SecFee);
    EXPECT_DOUBLE_EQ(back.m_globals.m_SecRate, 22.1);
    EXPECT_DOUBLE_EQ(back.m_globals.m_EquityComm, 4.95);
    EXPECT_EQ(back.m_globals.m_EquityCommKind, 1);
    EXPECT_DOUBLE_EQ(back.m_globals.m_FutureComm, 2.5);
    EXPECT_DOUBLE_EQ(back.m_globals.m_OptionsComm, 0.75);
}

TEST(PosFees, AFileOfReservedLinesOnlyEmptiesTheList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fees.dat"));
    // Field 1 names the line and the later fields hold its values. These three names set the
    // global values and must not turn up as destinations.
    ASSERT_TRUE(DataFile::WriteLines(path, {QStringLiteral("1=SecFee~2=1~"), QStringLiteral("1=SecRate~2=13.5~"),
                                            QStringLiteral("1=EquityComm~2=0.005~3=0.9~")}));
    CPosFeeTable table;
    table.m_rows = {PosFee("ARCA", 1)};
    ASSERT_TRUE(table.LoadFile(path));
    EXPECT_TRUE(table.m_rows.empty());
    EXPECT_TRUE(table.m_globals.m_SecFee);
    EXPECT_DOUBLE_EQ(table.m_globals.m_SecRate, 13.5);
    // The kind was written as 0.9 and reads as 0: it is not rounded up to 1.
    EXPECT_EQ(table.m_globals.m_EquityCommKind, 0);
    // A file that cannot be opened gives false and leaves the values of the previous load in
    // place.
    EXPECT_FALSE(table.LoadFile(dir.filePath(QStringLiteral("missing.dat"))));
    EXPECT_TRUE(table.m_globals.m_SecFee);
}

TEST(PosFees, TheStoreTakesTheRowsOnOk)
{
    CPosFeeTable table;
    // ARCA twice: the later row wins, so the store gets 0.002 and two entries from three rows. The
    // rate given as "*" is the one found for NSDQ.
    table.m_rows = {PosFee("ARCA", 0.001), PosFee("ARCA", 0.002), PosFee("*", 0.003)};
    table.m_globals.m_FutureComm = 1.25;
    CFeeSettings store;
    // An entry the table does not have; the size of 2 below shows that ApplyTo drops it.
    store.m_commRates.emplace(QStringLiteral("OLD"), std::make_unique<CPsFee>(PosFee("OLD", 9)));
    table.ApplyTo(store);
    ASSERT_EQ(store.m_commRates.size(), 2u);
    EXPECT_DOUBLE_EQ(store.FindCommRate(QStringLiteral("ARCA"))->m_Amount[0], 0.002);
    EXPECT_DOUBLE_EQ(store.FindCommRate(QStringLiteral("NSDQ"))->m_Amount[0], 0.003);
    EXPECT_DOUBLE_EQ(store.m_FutureComm, 1.25);
    // The way back: the store's two entries give two rows, the duplicate being gone for good.
    CPosFeeTable again;
    again.FillFrom(store);
    EXPECT_EQ(again.m_rows.size(), 2u);
    EXPECT_DOUBLE_EQ(again.m_globals.m_FutureComm, 1.25);
}
