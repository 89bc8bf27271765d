// The classic window's rules, headless: strategy lists by real destination, the parameter cells
// a destination and strategy open before and after sending, the slice and duration lock, the
// price type rule and the pre-send check's reasons.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/algo/ClassicRules.h"

namespace {

using namespace ClassicRules;

// Each row pins one strategy that must be offered, one that must be absent and the exact count, so
// a strategy added to or dropped from a list fails here even when the named ones stay. Names match
// by exact case: "BAML" offers 14, while "baml" and an empty destination get an empty list.
TEST(ClassicRules, EachRealDestinationOffersItsStrategies)
{
    struct Case {
        const char* dest;
        const char* has;
        const char* lacks;
        qsizetype count;
    } cases[] = {
        {"FBCO", "CROSSFINDER", "POV", 13}, {"BOFA", "TVOL", "SVT", 6},   {"BEST", "SHORTFALL", "OPL", 7},
        {"ML", "OPLX", "TWAP", 6},          {"MLEU", "LIMIT", "TWAP", 7}, {"MLCAN", "LIMIT", "SMA", 7},
        {"LHMS", "VWAPVOL", "POV", 4},      {"DTTX", "SVT", "OPL", 3},    {"NITE", "SVT", "OPL", 3},
        {"BAML", "CUSTOM4", "SVT", 14},     {"baml", nullptr, "VWAP", 0}, {"", nullptr, "VWAP", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest);
        const QStringList& list = StrategyList(QLatin1String(c.dest));
        EXPECT_EQ(list.size(), c.count);
        // A null name marks a destination with no strategies. Without this guard the check would
        // look for an empty string in an empty list and fail.
        if (c.has) {
            EXPECT_TRUE(list.contains(QLatin1String(c.has)));
        }
        EXPECT_FALSE(list.contains(QLatin1String(c.lacks)));
    }
    // The loop above ignores order; this line holds OPL to the first place in ML's list.
    EXPECT_EQ(StrategyList(QStringLiteral("ML")).front(), "OPL");
}

// The whole list is compared, so the order of the opened columns counts as well as their names.
// Sending closes cells: BAML's SMA opens five columns before and, without User and Display, three
// after. An offered strategy may still open none, as MLEU's LIMIT does.
TEST(ClassicRules, ParameterCellsOpenByDestinationStrategyAndWhetherSent)
{
    struct Case {
        const char* dest;
        const char* strategy;
        bool sent;
        QStringList editable;
    } cases[] = {
        {"BAML", "SMA", false, {"User", "PEG", "Peg Diff", "Discretion", "Display"}},
        {"BAML", "SMA", true, {"PEG", "Peg Diff", "Discretion"}},
        {"FBCO", "VWAP", true, {"Start", "End", "Max%Vol"}},
        {"FBCO", "CROSSFINDER", true, {"Start", "End", "Max%Vol", "Aggression", "Min Qty"}},
        {"ML", "TWAP", false, {}},
        {"MLEU", "LIMIT", false, {}},
        {"NITE", "vwap", false, {}},
        {"DTTX",
         "SVT",
         false,
         {"Start", "End", "Max%Vol", "Duration", "Ig Print Sz", "Target Price", "React Price", "MOO", "MOC",
          "Opp Trade", "Take Liq", "Size Low"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dest) + " " + c.strategy);
        EXPECT_EQ(EditableParameters(QLatin1String(c.dest), QLatin1String(c.strategy), c.sent), c.editable);
    }
    // The checks from here on index into the cells by position, so a cell inserted ahead of the
    // second one in SMA, or appended after the last in OPL or QMOC, moves them onto another cell's
    // choices.
    const CStrategyCells& sma = StrategyCells(QStringLiteral("BAML"), QStringLiteral("SMA"));
    EXPECT_EQ(ChoiceCodes(sma.cells[1].choices), (QStringList{"Primary", "Market", "Mid Market"}));
    EXPECT_EQ(StrategyCells(QStringLiteral("BAML"), QStringLiteral("GETDONE")).forcedRiskFactor, "High");
    EXPECT_EQ(ChoiceCodes(StrategyCells(QStringLiteral("ML"), QStringLiteral("OPL")).cells.back().choices).size(), 4);
    EXPECT_EQ(ChoiceCodes(StrategyCells(QStringLiteral("MLASIA"), QStringLiteral("QMOC")).cells.back().choices).size(),
              3);
    // Every column a rule opens is a parameter column.
    for (const char* dest : {"FBCO", "BOFA", "BEST", "ML", "MLEU", "LHMS", "NITE", "BAML"})
        for (const QString& strategy : StrategyList(QLatin1String(dest)))
            for (const CParamCell& cell : StrategyCells(QLatin1String(dest), strategy).cells)
                EXPECT_TRUE(ParameterColumns().contains(cell.column)) << cell.column.toStdString();
    // The two totals are fixed on purpose: a new parameter column has to be counted here as well,
    // and the coloured set stays one larger than the parameter set.
    EXPECT_EQ(ParameterColumns().size(), 44);
    EXPECT_EQ(ColourColumns().size(), 45);
}

// A field locks the other when it is editable and holds a value. With "5" and "10" both editable,
// each closes the other; with neither editable, the same values close nothing and both come back
// open. "0" counts as no value, so "0" against "10" closes the slice and leaves the duration open.
TEST(ClassicRules, SliceAndDurationLockEachOther)
{
    struct Case {
        const char* slice;
        bool sliceEditable;
        const char* duration;
        bool durationEditable;
        bool sliceAfter;
        bool durationAfter;
    } cases[] = {
        {"5", true, "10", true, false, false}, {"5", false, "10", false, true, true},
        {"5", true, "", true, true, false},    {"0", true, "10", true, false, true},
        {"", true, "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slice) + "/" + c.duration);
        // The two literal true arguments stay fixed throughout the table, so its rows vary just
        // the texts and the editable flags.
        const CSliceDuration out = SliceDurationLock(QLatin1String(c.slice), true, c.sliceEditable,
                                                     QLatin1String(c.duration), true, c.durationEditable);
        EXPECT_EQ(out.sliceEditable, c.sliceAfter);
        EXPECT_EQ(out.durationEditable, c.durationAfter);
    }
    // With the second argument false the slice stays closed, although both fields are empty and
    // nothing else would lock it.
    EXPECT_FALSE(SliceDurationLock(QString(), false, true, QString(), true, true).sliceEditable);
    // Zeros followed by letters hold no value, while a leading blank and leading zeros do not hide
    // the 7 in " 007".
    EXPECT_FALSE(HoldsValue(QStringLiteral("00abc")));
    EXPECT_TRUE(HoldsValue(QStringLiteral(" 007")));
    // The characters a numeric price may consist of. Those of "10.5" are all in the set and open
    // the price type; the letters of "MKT" are not, so it stays closed.
    const QString numeric = QStringLiteral("(.0123456789)");
    EXPECT_FALSE(PriceTypeEditable(QStringLiteral("MKT"), numeric));
    EXPECT_TRUE(PriceTypeEditable(QStringLiteral("10.5"), numeric));
}

// The baseline that passes the check: the cases below each start from it and break what they test,
// so a field that becomes mandatory has to be filled here too. Fields not set keep the defaults of
// COrderMsg.
void FillGoodOrder(COrderMsg& o)
{
    o.m_Side = 'B';
    o.m_Qty = 1000;
    // The blanks around the symbol are deliberate: the end of the next test expects the check to
    // strip them.
    o.m_Sym = QStringLiteral(" XYZ ");
    o.m_Acct = QStringLiteral("ACC1");
    o.m_Dest = QStringLiteral("FBCO");
    o.m_Strategy = QStringLiteral("VWAP");
}

// The check stops at its first fault. The first case clears both side and symbol, yet just the
// side is reported, which also fixes the order of those two checks.
TEST(ClassicRules, ThePreSendCheckNamesTheFirstFault)
{
    // The expected reasons are English text, so the English strings must be loaded before an order
    // is checked.
    ASSERT_TRUE(LoadTestLanguage(false));
    struct Case {
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(COrderMsg&);
        const char* reason;
    } cases[] = {
        {[](COrderMsg& o) { o.m_Side = 0, o.m_Sym.clear(); }, "- Side required.\n"},
        {[](COrderMsg& o) { o.m_Qty = 0; }, "- Quantity must be greater than zero.\n"},
        {[](COrderMsg& o) { o.m_Sym = QStringLiteral("  "); }, "- Symbol required.\n"},
        {[](COrderMsg& o) { o.m_Strategy.clear(); }, "- Strategy required.\n"},
        {[](COrderMsg& o) { o.m_Display = 1001; }, "- Display quantity cannot be greater than order quantity.\n"},
        {[](COrderMsg& o) { o.m_Duration = 1001; }, "- Duration cannot be greater than 1000.\n"},
        {[](COrderMsg& o) { o.m_PctPerSlice = 100.5; }, "- PercentPerSlice cannot be greater than 100.\n"},
        {[](COrderMsg& o) { o.m_PriceType = PriceTypes::Lmt; }, "- Limit price must be greater than 0.\n"},
        {[](COrderMsg& o) { o.m_IgnorePrintsSize = 99; }, "- Ignore Prints Size must be 100 or greater.\n"},
        {[](COrderMsg& o) { o.m_MinPctVolume = 20, o.m_MaxPctVolume = 10; },
         "- MinPctVolume cannot be greater than MaxPctVolume.\n"},
        {[](COrderMsg& o) { o.m_Dest = QStringLiteral("BOFA"), o.m_Strategy = QStringLiteral("TVOL"); },
         "- MaxPctVolume required for BOFA(TVOL) orders.\n"},
        {[](COrderMsg& o) { o.m_PriceType = PriceTypes::Pegged; }, "- PegType required for FBCO(VWAP) orders.\n"},
        {[](COrderMsg& o) { o.m_Display = 1000, o.m_IgnorePrintsSize = 100; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh order for each case, because the check writes to the order it is given and one
        // case's change must not reach the next.
        COrderMsg order;
        FillGoodOrder(order);
        c.change(order);
        // Text already present shows that a reason is appended: it must survive both a refusal and
        // a pass.
        QString errors = QStringLiteral("earlier\n");
        // An empty reason means the order must pass, so the expected result is read from the
        // reason's first character. The last row passes at the limits: a display of 1000 equals
        // the quantity, and an ignore-prints size of 100 is the smallest accepted after 99 is
        // refused.
        EXPECT_EQ(ValidateOrder(order, errors), *c.reason == 0);
        EXPECT_EQ(errors, QStringLiteral("earlier\n") + QString::fromUtf8(c.reason));
    }
    // The order itself is changed by a successful check: " XYZ " goes in and "XYZ" is what would
    // be sent.
    COrderMsg trimmed;
    FillGoodOrder(trimmed);
    QString none;
    EXPECT_TRUE(ValidateOrder(trimmed, none));
    EXPECT_EQ(trimmed.m_Sym, "XYZ");
}

} // namespace
