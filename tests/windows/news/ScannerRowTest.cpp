// The scanner's rows: one per condition in their top-to-bottom order, streamed or replied, the
// filters and the symbol set, the 150 slots and the bound on the hit list, and the row texts.
#include <gtest/gtest.h>

#include "tests/common/AppTestUtil.h"
#include "windows/news/ScannerRow.h"

namespace {
// The prices are fixed, so the expected texts depend only on the flags and the size. The times are
// digits without separators.
ScannerHit Hit(const char* symbol, quint8 flags, int lastSize, const char* time = "093015")
{
    ScannerHit h;
    h.m_Symbol = QString::fromLatin1(symbol);
    h.m_HitFlags = flags;
    h.m_LastSize = lastSize;
    h.m_HighPrice = 101.5;
    h.m_LowPrice = 99.25;
    h.m_52WeekHigh = 150;
    h.m_52WeekLow = 80;
    h.m_Time = QString::fromLatin1(time);
    return h;
}

// Joins each shown row as condition=value, in display order. Call Refresh() first, as the tests do
// after adding hits or changing filters.
QStringList Conditions(const CScannerHits& hits)
{
    QStringList out;
    for (const CScannerRow* r : hits.Shown())
        out << r->m_conditionText + u'=' + r->m_valueText;
    return out;
}

// Turns on every filter, since Last Size is off by default, and prints prices with two decimals,
// so 101.5 reads 101.50.
CScannerHits AllOn()
{
    CScannerHits h;
    h.m_filters.fill(true);
    h.m_formatPrice = [](double v) { return QString::number(v, 'f', 2); };
    return h;
}
} // namespace

TEST(ScannerRows, RowsOfAHitTopToBottom)
{
    ASSERT_TRUE(LoadTestLanguage());
    // A size above zero adds a Last Size row on top, and each flag adds one row, the low pair
    // before the high pair. 0x0F with size 7 gives five rows; no flags and size 0 give none.
    const struct {
        quint8 flags;
        int size;
        const char* expected;
    } cases[] = {
        {ScannerHit::NewHigh | ScannerHit::New52WeekHigh, 1500, "Last Size=1,500|High=101.50|52 Wk High=150.00"},
        {0x0F, 7, "Last Size=7|Low=99.25|52 Wk Low=80.00|High=101.50|52 Wk High=150.00"},
        {ScannerHit::NewLow, 0, "Low=99.25"},
        {0, 0, ""},
    };
    // Both ways in must give the same rows for the same hit.
    for (const bool streamed : {true, false})
        for (const auto& c : cases) {
            CScannerHits hits = AllOn();
            if (streamed)
                hits.AddStreamed(Hit("IBM", c.flags, c.size), true);
            else
                hits.AddReplied(Hit("IBM", c.flags, c.size), true);
            hits.Refresh();
            EXPECT_EQ(Conditions(hits).join(u'|'), QString::fromLatin1(c.expected)) << streamed << " " << int(c.flags);
        }
}

TEST(ScannerRows, FiltersSymbolsAndEntitlement)
{
    ASSERT_TRUE(LoadTestLanguage());
    CScannerHits hits = AllOn();
    hits.m_filters[CScannerRow::LastSize] = false; // the default
    hits.AddStreamed(Hit("IBM", ScannerHit::NewHigh | ScannerHit::New52WeekHigh, 1500), true);
    hits.Refresh();
    EXPECT_EQ(Conditions(hits).join(u'|'), QStringLiteral("High=101.50|52 Wk High=150.00"));
    hits.m_filters[CScannerRow::LastSize] = true;
    // No hit is added here: the hidden Last Size row was kept, so the refresh alone brings it
    // back.
    hits.Refresh();
    EXPECT_EQ(hits.Shown().size(), 3u);
    // Newest first; the symbol set in multiple-symbol mode.
    hits.AddStreamed(Hit("MSFT", ScannerHit::NewLow, 0), true);
    hits.Refresh();
    EXPECT_EQ(hits.Shown().front()->m_hit.m_Symbol, QStringLiteral("MSFT"));
    hits.m_multiSym = true;
    hits.m_symbols = {QStringLiteral("IBM")};
    hits.Refresh();
    // IBM's three rows remain and MSFT's low is filtered out.
    EXPECT_EQ(hits.Shown().size(), 3u);
    // A streamed hit without the entitlement is dropped; a replied one shows without prices.
    hits.m_multiSym = false;
    hits.AddStreamed(Hit("AAPL", ScannerHit::NewHigh, 0), false);
    hits.AddReplied(Hit("ORCL", ScannerHit::NewHigh, 200), false);
    hits.Refresh();
    // MSFT's one row, IBM's three and ORCL's two make six; AAPL adds none. The replied hit goes to
    // the tail, so ORCL is at indexes 4 and 5.
    EXPECT_EQ(hits.Shown().size(), 6u);
    // The size passed in was 200: without the entitlement the row stays but its value is zeroed.
    EXPECT_EQ(hits.Shown()[4]->m_valueText, QStringLiteral("0"));    // its last size
    EXPECT_EQ(hits.Shown()[5]->m_valueText, QStringLiteral("0.00")); // its high
}

TEST(ScannerRows, SlotsAndTheBoundOnTheList)
{
    ASSERT_TRUE(LoadTestLanguage());
    CScannerHits hits = AllOn();
    // One flag and size 0 make one row per hit, so 200 hits are 200 rows for 150 slots.
    for (int i = 0; i < 200; ++i)
        hits.AddStreamed(Hit("IBM", ScannerHit::NewHigh, 0), true);
    hits.Refresh();
    EXPECT_EQ(int(hits.Shown().size()), CScannerHits::Slots);
    EXPECT_EQ(int(hits.RowCount()), CScannerHits::Slots); // the 50 oldest leave
    // With every row hidden the list still keeps no more than its bound.
    hits.m_filters.fill(false);
    // Each of these hits makes five rows, so far more than MaxRows are added while none is shown.
    for (int i = 0; i < 3 * CScannerHits::MaxRows; ++i)
        hits.AddStreamed(Hit("IBM", 0x0F, 10), true);
    hits.Refresh();
    EXPECT_TRUE(hits.Shown().empty());
    EXPECT_EQ(int(hits.RowCount()), CScannerHits::MaxRows);
    hits.m_filters[CScannerRow::Low] = true; // hidden rows within the bound show again
    hits.Refresh();
    // One row in five is a Low, so filling 150 slots takes about 750 kept rows.
    EXPECT_EQ(int(hits.Shown().size()), CScannerHits::Slots);
    // The Low filter is still on, so the empty result comes from Clear() and not from the filters.
    hits.Clear();
    hits.Refresh();
    EXPECT_TRUE(hits.Shown().empty());
}

TEST(ScannerRows, TimeTextsAndColumns)
{
    // Six digits, or the last six of fourteen, become a time; a shorter text, an empty one or one
    // with a letter comes back unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"093015", "09:30:15"}, {"20231114093015", "09:30:15"}, {"0930", "0930"}, {"", ""}, {"09a015", "09a015"}};
    for (const auto& c : cases)
        EXPECT_EQ(CScannerHits::FormatTimeText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    ASSERT_TRUE(LoadTestLanguage(true));
    CScannerHits hits = AllOn();
    hits.AddStreamed(Hit("IBM", ScannerHit::New52WeekLow, 0, "20231114101112"), true);
    hits.Refresh();
    ASSERT_EQ(hits.Shown().size(), 1u);
    const CScannerRow& r = *hits.Shown()[0];
    EXPECT_EQ(CScannerHits::ColumnText(r, 0), QStringLiteral("10:11:12"));
    EXPECT_EQ(CScannerHits::ColumnText(r, 1), QStringLiteral("IBM"));
    EXPECT_EQ(CScannerHits::ColumnText(r, 2), QStringLiteral("80.00"));
    EXPECT_EQ(CScannerHits::ColumnText(r, 3), QStringLiteral("52周新低"));
    // The columns are 0 to 3; an index past them gives an empty text.
    EXPECT_TRUE(CScannerHits::ColumnText(r, 4).isEmpty());
    // The loaded language outlasts the test, so English is put back for those that follow.
    ASSERT_TRUE(LoadTestLanguage());
}
