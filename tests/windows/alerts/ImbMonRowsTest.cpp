// Imbalance Monitor rows: which records show (symbol patterns, the minimum imbalance, the column
// filters, entitlement), the stripes over shown rows, the sort, the gauges' totals, and the
// filter files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/cache/MdxInfo.h"
#include "core/cache/RecordForm.h"
#include "tests/common/AppTestUtil.h"
#include "windows/alerts/ImbMonRows.h"

namespace {

// Checks the rows' logic on records built by hand, with no window or server. Add() makes the
// records, and the tests hand pointers to them to CImbMonRows, either all at once through
// RebuildRows() or one by one through OnAlert() and a lookup. Rows and visibility are separate: a
// row that fails the criteria stays in the list as hidden, and a changed criterion is put into
// effect by ApplyVisibility(). The last test works on the filter alone, through its files.
class ImbMonRowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage()); }
    // Each record lives on the heap, so the pointers in records and the returned reference stay
    // valid while both vectors grow. A test may therefore change a record after adding others.
    CMdxInfo& Add(const char* symbol, qint32 imbalance, const char* market = "N", int service = 127)
    {
        auto r = std::make_unique<CMdxInfo>();
        r->Symbol = QString::fromLatin1(symbol);
        r->Market = QString::fromLatin1(market);
        r->MarketIndex = service;
        r->Imbalance = imbalance;
        r->Time = QStringLiteral("155000");
        records.push_back(r.get());
        owned.push_back(std::move(r));
        return *owned.back();
    }
    // Owns the records; the vector below only points to them, and an index names the same record
    // in both.
    std::vector<std::unique_ptr<CMdxInfo>> owned;
    std::vector<const CMdxInfo*> records;
    // Refuses every service it is asked about. Records of service 127 are still expected to get
    // rows with it, while those of service 11 are not.
    const CImbMonRows::Entitled none = [](int) { return false; };
};

TEST_F(ImbMonRowsTest, SymbolPatterns)
{
    // The star may stand for no characters ("AB" fits "AB*") and may sit inside the entry ("A*C"
    // fits "ABC"). Without a star the whole symbol must be equal, and case counts either way.
    const struct {
        const char* symbol;
        const char* entry;
        bool match;
    } cases[] = {
        {"ABC", "*", true},     {"XYZ", "*", true},    {"ABC", "AB*", true}, {"AB", "AB*", true},
        {"XAB", "AB*", false},  {"ABC", "ab*", false}, {"A", "AB*", false},  {"IBM", "IBM", true},
        {"IBMX", "IBM", false}, {"ibm", "IBM", false}, {"ABC", "A*C", true}, {"", "AB*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CImbMonRows::MatchesSymbolPattern(QString::fromLatin1(c.symbol), QString::fromLatin1(c.entry)),
                  c.match)
            << c.symbol << " " << c.entry;
}

TEST_F(ImbMonRowsTest, VisibilityBySymbolMinimumFiltersAndEntitlement)
{
    Add("ABC", -250);
    Add("AB", 600);
    Add("XAB", 400);
    Add("LOCK", 9000, "N", 11); // a service the station lacks
    CImbMonRows rows;
    rows.RebuildRows(records, none, true);
    ASSERT_EQ(rows.RowCount(), 3) << "the unentitled record gets no row";
    const auto shown = [&] {
        QStringList out;
        for (int i = 0; i < rows.RowCount(); ++i)
            if (rows.Visible(i)) out << rows.Record(i)->Symbol;
        return out.join(u' ');
    };
    // The minimum is inclusive and compared with the magnitude: ABC at -250 shows with 250 and
    // goes with 251. In multi mode the single entry is ignored, and an empty set or one holding
    // "*" lets each symbol through. The expected text follows row order, not the order of the set.
    const struct {
        bool multi;
        const char* single;
        QSet<QString> set;
        int minQty;
        const char* expected;
    } cases[] = {
        {false, "", {}, 1, "ABC AB XAB"},
        {false, "AB*", {}, 1, "ABC AB"},
        {false, "ab*", {}, 1, ""},
        {false, "", {}, 250, "ABC AB XAB"},
        {false, "", {}, 251, "AB XAB"},
        {true, "", {}, 1, "ABC AB XAB"},
        {true, "IGNORED", {QStringLiteral("XAB"), QStringLiteral("ABC")}, 1, "ABC XAB"},
        {true, "", {QStringLiteral("*")}, 500, "AB"},
    };
    // The same rows serve all the cases, so each case sets all four criteria and nothing carries
    // over from the one before.
    for (const auto& c : cases) {
        rows.m_multiSym = c.multi;
        rows.m_single = QString::fromLatin1(c.single);
        rows.m_symbols = c.set;
        rows.m_minQty = c.minQty;
        rows.ApplyVisibility();
        EXPECT_EQ(shown(), QString::fromLatin1(c.expected)) << c.single << " " << c.minQty;
    }
    EXPECT_EQ(CImbMonRows::CellText(*rows.Record(0), CImbMonRows::ColCurImb), QStringLiteral("250"));

    // A value-set filter on the market keeps its members only; an id outside 0-7 hides nothing.
    Add("NQ", 700, "Q");
    // Back to criteria that let each record through, so that only the column filters decide below.
    // The rebuild is needed because NQ was added after the rows were made.
    rows.m_multiSym = false;
    rows.m_single.clear();
    rows.m_minQty = 1;
    rows.RebuildRows(records, none, false);
    CFilterItem exch;
    exch.Kind = CFilterItem::KindValueSet;
    exch.AddValue(QStringLiteral("Q"));
    rows.m_filter.SetFilter(CImbMonRows::ColExch, exch);
    CFilterItem stray;
    stray.Kind = CFilterItem::KindNumber;
    stray.Operator = CFilterItem::OpGreater;
    // Far above every imbalance here: if this condition were applied to the records, no row would
    // be left.
    stray.Number = 1e12;
    rows.m_filter.SetFilter(12, stray);
    rows.ApplyVisibility();
    EXPECT_EQ(shown(), QStringLiteral("NQ"));
    // A number condition tests the imbalance's magnitude.
    rows.m_filter.RemoveFilter(CImbMonRows::ColExch);
    // Of the magnitudes 250, 600, 400 and 700, only those of AB and NQ reach 500. The condition on
    // id 12 is still set and still has no effect.
    CFilterItem big;
    big.Kind = CFilterItem::KindNumber;
    big.Operator = CFilterItem::OpGreaterOrEqual;
    big.Number = 500;
    rows.m_filter.SetFilter(CImbMonRows::ColCurImb, big);
    rows.ApplyVisibility();
    EXPECT_EQ(shown(), QStringLiteral("AB NQ"));
}

TEST_F(ImbMonRowsTest, StreamedAlertsAddShowAndHideRows)
{
    // The reference is kept so that the record can be changed in place later, as the rows' source.
    CMdxInfo& abc = Add("ABC", 300);
    Add("XYZ", 100, "Q");
    CImbMonRows rows;
    rows.m_minQty = 200;
    std::map<QString, const CMdxInfo*> cache;
    // Keys join symbol and market, as in "ABC_N"; OnAlert() gets the two apart and must build the
    // same key for the lookup to find the record.
    for (const CMdxInfo* r : records)
        cache[r->Symbol + u'_' + r->Market] = r;
    const CImbMonRows::Lookup lookup = [&](const QString& key) {
        const auto it = cache.find(key);
        return it == cache.end() ? nullptr : it->second;
    };
    // unentitled, unknown key: nothing; a new key appends a row, hidden at once below MinQty
    EXPECT_FALSE(rows.OnAlert(11, QStringLiteral("ABC"), QStringLiteral("N"), lookup, none));
    EXPECT_FALSE(rows.OnAlert(127, QStringLiteral("NONE"), QStringLiteral("N"), lookup, none));
    EXPECT_EQ(rows.RowCount(), 0);
    EXPECT_TRUE(rows.OnAlert(127, QStringLiteral("ABC"), QStringLiteral("N"), lookup, none));
    // True reports a change in the rows, not a visible row: XYZ at 100 is under the minimum of
    // 200, yet its hidden row is added.
    EXPECT_TRUE(rows.OnAlert(127, QStringLiteral("XYZ"), QStringLiteral("Q"), lookup, none));
    ASSERT_EQ(rows.RowCount(), 2);
    EXPECT_TRUE(rows.Visible(0));
    EXPECT_FALSE(rows.Visible(1));
    // the record changed by the cache: the next alert hides it; an unchanged one changes nothing
    abc.Imbalance = -150;
    // The magnitude is now 150, under 200, so the row is hidden but not removed. The same alert
    // again finds nothing to change and returns false.
    EXPECT_TRUE(rows.OnAlert(127, QStringLiteral("ABC"), QStringLiteral("N"), lookup, none));
    EXPECT_FALSE(rows.Visible(0));
    EXPECT_FALSE(rows.OnAlert(127, QStringLiteral("ABC"), QStringLiteral("N"), lookup, none));
}

TEST_F(ImbMonRowsTest, SortByMagnitudeKeepsHiddenRowsAndStripesShownOnes)
{
    Add("A", 400);
    Add("B", -500);
    Add("C", 600);
    Add("D", 50);
    CImbMonRows rows;
    rows.RebuildRows(records, none, true);
    // Ascending by magnitude gives 50, 400, 500, 600, so B at -500 lands between A and C. A signed
    // sort would put it first.
    rows.SortRows(CImbMonRows::ColCurImb, true);
    QStringList order;
    for (int i = 0; i < rows.RowCount(); ++i)
        order << rows.Record(i)->Symbol;
    EXPECT_EQ(order.join(u' '), QStringLiteral("D A B C"));
    // Sorting moves the rows but not the records: records[1] is still B, now in row 2.
    EXPECT_EQ(rows.RowOf(records[1]), 2);
    // D hidden: the first shown row (A) takes the second background, then every other one.
    rows.m_minQty = 100;
    rows.ApplyVisibility();
    EXPECT_EQ(rows.RowCount(), 4);
    EXPECT_FALSE(rows.Visible(0));
    EXPECT_FALSE(rows.Striped(0));
    EXPECT_TRUE(rows.Striped(1));
    EXPECT_FALSE(rows.Striped(2));
    EXPECT_TRUE(rows.Striped(3));
    // Descending by symbol puts D first although it is hidden, so the sort covers hidden rows too.
    rows.SortRows(CImbMonRows::ColSym, false);
    EXPECT_EQ(rows.Record(0)->Symbol, QStringLiteral("D"));
    // the paired quantity sorts signed
    EXPECT_LT(CImbMonRows::CompareRows(*records[0], *records[1], CImbMonRows::ColCurImb), 0);
    // A's 400 comes before B's -500 by magnitude. With the paired quantity, the sign is what puts
    // A's -5 below B's untouched value.
    owned[0]->PairedQty = -5;
    EXPECT_LT(CImbMonRows::CompareRows(*records[0], *records[1], CImbMonRows::ColPairQty), 0);
}

TEST_F(ImbMonRowsTest, TotalsOfTheEntitledRecordsScaleTheGauges)
{
    // With no records the scale is still 50000000, so dividing a total by it cannot divide by
    // zero.
    EXPECT_EQ(CImbMonRows::Totals(records, none).buy, 0);
    EXPECT_EQ(CImbMonRows::Totals(records, none).scale, 50000000);
    Add("A", 60000000);
    Add("B", -20000000);
    Add("C", -99000000, "N", 11); // unentitled: not counted
    // Sells add up as magnitudes, and the larger total replaces the scale once it exceeds
    // 50000000. Had C been counted, sell would be 119000000 and the scale with it.
    const CImbMonRows::CTotals t = CImbMonRows::Totals(records, none);
    EXPECT_EQ(t.buy, 60000000);
    EXPECT_EQ(t.sell, 20000000);
    EXPECT_EQ(t.scale, 60000000);
    EXPECT_DOUBLE_EQ(double(t.sell) / double(t.scale), 1.0 / 3.0);
}

TEST_F(ImbMonRowsTest, FilterFilesKeepTheFirstConditionOfAColumn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("imb.ftr"));
    // Two lines for the market: the first wins, the values after the second go nowhere; a line
    // short of its fields is dropped with its values.
    ASSERT_TRUE(
        DataFile::WriteLines(path, {QStringLiteral("~2,3,1,0,0, , , "), QStringLiteral("N"), QStringLiteral("Q"),
                                    QStringLiteral("~2,3,1,0,0, , , "), QStringLiteral("P"), QStringLiteral("~3,1,6"),
                                    QStringLiteral("X"), QStringLiteral("~3,1,6,0,500, , , ")}));
    CImbMonFilter f;
    ASSERT_EQ(f.ReadFilterFile(path), CImbMonFilter::ReadResult::Read);
    EXPECT_EQ(f.m_path, path);
    EXPECT_FALSE(f.m_modified);
    // Eight lines leave two conditions. The short "~3,1,6" does not claim column 3, so the
    // complete line for that column further down is still its first.
    ASSERT_EQ(f.Conditions().size(), 2u);
    ASSERT_NE(f.Condition(2), nullptr);
    EXPECT_EQ(f.Condition(2)->Values(), (QStringList{QStringLiteral("N"), QStringLiteral("Q")}));
    ASSERT_NE(f.Condition(3), nullptr);
    EXPECT_EQ(f.Condition(3)->Number, 500);
    EXPECT_EQ(f.Condition(3)->Operator, CFilterItem::OpGreaterOrEqual);
    CMdxInfo r;
    r.Market = QStringLiteral("Q");
    r.Imbalance = -700;
    // Both conditions must hold: Q is among the kept values, and -700 passes "at least 500" by its
    // magnitude. P then fails, since the value under the repeated market line was dropped.
    EXPECT_TRUE(f.Matches(r));
    r.Market = QStringLiteral("P");
    EXPECT_FALSE(f.Matches(r));

    // Written and read back the same; a file that does not open changes nothing.
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("copy.ftr"));
    ASSERT_TRUE(f.WriteFilterFile(copy));
    // Saving also moves the filter's path to the file just written.
    EXPECT_EQ(f.m_path, copy);
    CImbMonFilter back;
    ASSERT_EQ(back.ReadFilterFile(copy), CImbMonFilter::ReadResult::Read);
    EXPECT_EQ(back.Lines(), f.Lines());
    // The failed read must leave the two conditions and the path of the earlier one in place.
    EXPECT_EQ(back.ReadFilterFile(QDir(dir.path()).filePath(QStringLiteral("none.ftr"))),
              CImbMonFilter::ReadResult::NotOpened);
    EXPECT_EQ(back.Conditions().size(), 2u);
    EXPECT_EQ(back.m_path, copy);
    // Removing the last condition clears the path (the next save asks for a file).
    EXPECT_TRUE(back.RemoveFilter(2));
    EXPECT_TRUE(back.RemoveFilter(3));
    // Nothing is left to remove for column 3, so the call reports false.
    EXPECT_FALSE(back.RemoveFilter(3));
    EXPECT_TRUE(back.m_path.isEmpty());
    EXPECT_TRUE(back.m_modified);
}

} // namespace
