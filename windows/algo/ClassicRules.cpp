/*
 * Answers three questions from constant tables and plain values: which strategies a destination
 * offers, which parameter cells a destination and strategy open for typing, and whether an order
 * may be sent. The tables hold plain literals that are converted to Qt lists once, at the first
 * lookup; a lookup walks a table by name and returns the converted entry at the same position.
 * What it returns by reference lives in static storage, so a caller may keep it. The order check
 * works on the message alone and stops at the first failure.
 */
#include "windows/algo/ClassicRules.h"

#include <initializer_list>

#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/algo/ClassicIds.h"

using namespace ClassicIds;

namespace ClassicRules {

namespace {

// ---- the tables

struct StrategyListRow {
    // Names match as a whole and with their case, so "ML" does not cover "MLEU"; a destination
    // that shares a list has to be named in the row itself.
    std::initializer_list<const char*> dests;
    std::initializer_list<const char*> strategies;
};
// Looked at in order; the first row naming the destination decides.
const StrategyListRow kStrategyLists[] = {
    {{"FBCO"},
     {"VWAP", "TWAP", "TEX", "RESERVE", "FLOAT", "PATHFINDER", "IN-LINE", "CLOSE", "GUERRILLA", "VOLUME INLINE",
      "CUSTOM", "STRIKE", "CROSSFINDER"}},
    {{"BOFA"}, {"VWAP", "TWAP", "RAZR", "MKCL", "AP", "TVOL"}},
    {{"BEST"}, {"VWAP", "TWAP", "SLICER", "POV", "MTOUCH", "SOR", "SHORTFALL"}},
    {{"ML"}, {"OPL", "POV", "VWAP", "QMOC", "CLOCK", "OPLX"}},
    {{"MLEU", "MLASIA", "MLCAN"}, {"OPL", "POV", "VWAP", "QMOC", "CLOCK", "OPLX", "LIMIT"}},
    {{"LHMS"}, {"VWAP", "VWAPVOL", "SMART", "TWAP"}},
    {{"NITE", "DTTX"}, {"VWAP", "TWAP", "SVT"}},
    {{"BAML"},
     {"INSTINCT", "GETDONE", "DARKSEEKER", "VWAP", "TWAP", "POV", "IS", "QMOC", "BUYBACK", "SMA", "CUSTOM1", "CUSTOM2",
      "CUSTOM3", "CUSTOM4"}},
};

// A cell of a rule: the column, then '*' when editable before sending only, and '|' with the
// choice list's name ("|risk3", "|risk4", "|peg").
struct CellRuleRow {
    // A rule holds for each pairing of its two lists: the four ML destinations with VWAP and CLOCK
    // make eight pairs in one row.
    std::initializer_list<const char*> dests;
    std::initializer_list<const char*> strategies;
    std::initializer_list<const char*> cells;
    // Set in the GETDONE row alone; the empty default means that the rule leaves Risk Factor to
    // the trader.
    const char* forcedRiskFactor = "";
};
// A pair found in two rows would get the first. A strategy that is offered but has no row here
// opens no parameter cells, as with "LIMIT" for MLEU. The names must be the panes' column names to
// the letter, since they are handed out as they stand.
const CellRuleRow kCellRules[] = {
    {{"FBCO"}, {"VWAP", "TWAP"}, {"Start", "End", "Max%Vol"}},
    {{"FBCO"}, {"TEX"}, {"Start", "End", "Max%Vol", "Aggression"}},
    {{"FBCO"}, {"RESERVE", "PATHFINDER", "STRIKE"}, {"Start", "Display*"}},
    {{"FBCO"}, {"FLOAT"}, {"Start", "Aggression", "Display*"}},
    {{"FBCO"}, {"IN-LINE", "VOLUME INLINE"}, {"Start", "End", "Min%Vol", "Max%Vol", "Aggression"}},
    {{"FBCO"}, {"CLOSE"}, {"Start", "Max%Vol"}},
    {{"FBCO"}, {"GUERRILLA"}, {"Start", "Max%Vol", "Aggression"}},
    {{"FBCO"}, {"CUSTOM"}, {"Start", "End", "Min%Vol", "Max%Vol", "Aggression", "Display*"}},
    {{"FBCO"}, {"CROSSFINDER"}, {"Start", "End", "Max%Vol", "Aggression", "Min Qty", "Display*"}},
    {{"BOFA"}, {"VWAP", "TWAP", "RAZR"}, {"Start", "End", "Max%Vol", "Duration"}},
    {{"BOFA"}, {"MKCL"}, {"Start", "End", "Max%Vol", "Aggression", "Duration"}},
    {{"BOFA"}, {"AP"}, {"Start", "End", "Aggression"}},
    {{"BOFA"}, {"TVOL"}, {"Start", "Max%Vol"}},
    {{"BEST"},
     {"VWAP", "TWAP"},
     {"Start", "End", "Max%Vol", "Max % Dev", "Exec Price Lmt", "Avg Price Lmt", "MOO", "MOC"}},
    {{"BEST"}, {"SLICER"}, {"Start", "End", "Max%Vol", "Target % Vol", "Exec Price Lmt", "MOO", "MOC"}},
    {{"BEST"},
     {"POV"},
     {"Start", "End", "Min%Vol", "Max%Vol", "Target % Vol", "Exec Price Lmt", "Avg Price Lmt", "MOO", "MOC"}},
    {{"BEST"},
     {"MTOUCH"},
     {"Start", "End", "Aggression", "Exec Price Lmt", "Avg Price Lmt", "MOO", "MOC", "Opp Trade", "Take Liq",
      "Size Low", "Size Max"}},
    {{"BEST"}, {"SOR"}, {"Aggression", "Sor Pref", "MOO", "MOC"}},
    {{"BEST"},
     {"SHORTFALL"},
     {"Start", "End", "Aggression", "Exec Price Lmt", "Avg Price Lmt", "MOO", "MOC", "Opp Trade", "Take Liq"}},
    {{"ML", "MLEU", "MLASIA", "MLCAN"}, {"VWAP", "CLOCK"}, {"Start", "End", "Max%Vol", "Risk Factor|risk3"}},
    {{"ML", "MLEU", "MLASIA", "MLCAN"}, {"OPL"}, {"Start", "End", "Max%Vol", "Risk Factor|risk4"}},
    {{"ML", "MLEU", "MLASIA", "MLCAN"}, {"OPLX"}, {"Start", "Max%Vol", "Risk Factor|risk4"}},
    {{"ML", "MLEU", "MLASIA", "MLCAN"}, {"POV"}, {"Start", "Target % Vol", "Risk Factor|risk3"}},
    {{"ML", "MLEU", "MLASIA", "MLCAN"}, {"QMOC"}, {"Max%Vol", "Risk Factor|risk3"}},
    {{"LHMS"}, {"VWAP", "VWAPVOL", "TWAP"}, {"Start", "End", "Max%Vol", "Display*"}},
    {{"LHMS"}, {"SMART"}, {"Display*"}},
    {{"NITE", "DTTX"}, {"VWAP", "TWAP"}, {"Start", "End", "Max%Vol"}},
    {{"NITE", "DTTX"},
     {"SVT"},
     {"Start", "End", "Max%Vol", "Duration", "Ig Print Sz", "Target Price", "React Price", "MOO", "MOC", "Opp Trade",
      "Take Liq", "Size Low"}},
    {{"BAML"}, {"INSTINCT"}, {"Start", "End", "User*", "Risk Factor|risk3"}},
    {{"BAML"}, {"GETDONE"}, {"Start", "End", "User*", "Risk Factor|risk3"}, "High"},
    {{"BAML"}, {"DARKSEEKER"}, {"Start", "End", "User*"}},
    {{"BAML"}, {"VWAP", "TWAP", "BUYBACK"}, {"Start", "End", "Max%Vol", "User*"}},
    {{"BAML"}, {"POV"}, {"Start", "End", "User*", "Target % Vol"}},
    {{"BAML"}, {"IS"}, {"Start", "End", "Min%Vol", "Max%Vol", "User*", "Risk Factor|risk3"}},
    {{"BAML"}, {"QMOC"}, {"Start", "User*", "MOC", "Risk Factor|risk3"}},
    {{"BAML"}, {"SMA"}, {"User*", "PEG|peg", "Peg Diff", "Discretion", "Display*"}},
    {{"BAML"}, {"CUSTOM1", "CUSTOM2", "CUSTOM3", "CUSTOM4"}, {"Start", "End", "Max%Vol", "User*", "Risk Factor|risk3"}},
};

// Each column that a cell rule names also stands in this list, so a reset that walks it reaches
// whatever a rule can open. A column new to the rules has to be added here too.
const char* const kParameterColumns[] = {
    "Start",       "Display",    "End",       "Min%Vol",       "Max%Vol",        "Aggression",    "Duration",
    "Refresh Int", "Ping Int",   "%/Slice",   "Premium",       "Ratio",          "Cash Comp",     "Pair ID",
    "User",        "PEG",        "Price Tol", "Ig Print Sz",   "Ig Print %",     "Tilt",          "Qty To Sz",
    "Mkt Struct",  "Order Comp", "Auction",   "Target % Vol",  "Target Price",   "PType",         "React Price",
    "Qty Tol %",   "Sor Pref",   "Max % Dev", "Max Low % Dev", "Exec Price Lmt", "Avg Price Lmt", "Peg Diff",
    "Discretion",  "MOO",        "MOC",       "Opp Trade",     "Take Liq",       "Size Low",      "Size Max",
    "Risk Factor", "Min Qty",
};

// Compares without trimming or folding case; a name with a stray blank is not found, and neither
// is an empty one, as no table entry is empty.
bool Names(std::initializer_list<const char*> names, const QString& name)
{
    for (const char* n : names)
        if (name == QLatin1String(n)) return true;
    return false;
}

// Splits a cell text from the back: the choice list goes first, because the star stands before the
// bar and ends the text only once that part is cut. "Display*" becomes the column Display with
// newOnly set, "Risk Factor|risk3" becomes Risk Factor with the three risk choices, and "Start"
// passes through with Choices::None.
CParamCell CellOf(const char* cellText)
{
    QString text = QString::fromLatin1(cellText);
    CParamCell cell;
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) {
        const QString list = text.mid(bar + 1);
        // A list name other than risk3 and risk4 ends as Peg, so a new choice list needs its own
        // branch here.
        cell.choices = list == u"risk3"   ? Choices::RiskLowToHigh
                       : list == u"risk4" ? Choices::RiskLowToExtreme
                                          : Choices::Peg;
        text.truncate(bar);
    }
    if (text.endsWith(u'*')) {
        cell.newOnly = true;
        text.chop(1);
    }
    cell.column = text;
    return cell;
}

// The tables as Qt types: lists[i] comes from kStrategyLists[i] and cells[i] from kCellRules[i].
// The lookups rely on this, so the constructor has to append exactly one entry for each row.
struct BuiltRules {
    QList<QStringList> lists;
    QList<CStrategyCells> cells;
    QStringList parameters;
    QStringList colours;
    BuiltRules()
    {
        for (const StrategyListRow& row : kStrategyLists) {
            QStringList list;
            for (const char* s : row.strategies)
                list.append(QString::fromLatin1(s));
            lists.append(list);
        }
        for (const CellRuleRow& row : kCellRules) {
            CStrategyCells rule;
            for (const char* c : row.cells)
                rule.cells.append(CellOf(c));
            rule.forcedRiskFactor = QString::fromLatin1(row.forcedRiskFactor);
            cells.append(rule);
        }
        for (const char* c : kParameterColumns)
            parameters.append(QString::fromLatin1(c));
        // The 44 parameters are copied first and Price goes last, which makes 45 colour columns
        // and leaves the parameter list without Price.
        colours = parameters;
        colours.append(QStringLiteral("Price"));
    }
};

// Built by the first call and shared from then on; the language runs the initialisation of a local
// static once, even when threads meet here.
const BuiltRules& Rules()
{
    static const BuiltRules rules;
    return rules;
}

} // namespace

const QStringList& ParameterColumns()
{
    return Rules().parameters;
}

const QStringList& ColourColumns()
{
    return Rules().colours;
}

// The counter follows the rows and picks the converted list at the same place: MLCAN stands in the
// fifth row, so lists[4] is returned. An unknown or empty destination gets the static empty list,
// which a caller can use without a special case.
const QStringList& StrategyList(const QString& realDest)
{
    static const QStringList none;
    qsizetype i = 0;
    for (const StrategyListRow& row : kStrategyLists) {
        if (Names(row.dests, realDest)) return Rules().lists[i];
        ++i;
    }
    return none;
}

// The two risk lists differ by "Extreme" alone, which the rules give to OPL and OPLX. None yields
// an empty list, the case of a cell that is typed freely.
QStringList ChoiceCodes(Choices choices)
{
    switch (choices) {
    case Choices::RiskLowToHigh: return {QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")};
    case Choices::RiskLowToExtreme:
        return {QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High"), QStringLiteral("Extreme")};
    case Choices::Peg: return {QStringLiteral("Primary"), QStringLiteral("Market"), QStringLiteral("Mid Market")};
    case Choices::None: break;
    }
    return {};
}

// Both names must match within one row. BAML with GETDONE gives Start, End, User and Risk Factor
// with "High" forced; FBCO with GETDONE finds no row and gets the shared empty rule, with no cells
// and no forced text.
const CStrategyCells& StrategyCells(const QString& realDest, const QString& strategy)
{
    static const CStrategyCells none;
    qsizetype i = 0;
    for (const CellRuleRow& row : kCellRules) {
        if (Names(row.dests, realDest) && Names(row.strategies, strategy)) return Rules().cells[i];
        ++i;
    }
    return none;
}

// For LHMS with VWAP this gives Start, End, Max%Vol and Display before sending, and the first
// three once the order is sent. LHMS with SMART has Display alone, so its list is empty after
// sending.
QStringList EditableParameters(const QString& realDest, const QString& strategy, bool sent)
{
    QStringList out;
    for (const CParamCell& cell : StrategyCells(realDest, strategy).cells)
        if (!sent || !cell.newOnly) out.append(cell.column);
    return out;
}

// Looks for a digit other than 0 in the leading number without computing it, so a long run of
// digits cannot overflow. Blanks and one sign may come first. "007" and "-5%" hold a value; "",
// "abc" and "000" do not, nor does "0.5", because the scan ends at the point.
bool HoldsValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (text[i] != u'0') return true;
    return false;
}

// A cell locks its partner only while it holds a value and is editable itself, so a number left in
// a closed cell blocks nothing. With slice "5" editable and duration "0", the slice stays open and
// the duration is locked. Both results come from the flags passed in, not from one another, and a
// cell that is not applicable stays closed whatever the other holds.
CSliceDuration SliceDurationLock(const QString& slice, bool sliceApplicable, bool sliceEditable,
                                 const QString& duration, bool durationApplicable, bool durationEditable)
{
    const bool sliceHeld = HoldsValue(slice) && sliceEditable;
    CSliceDuration out;
    out.sliceEditable = sliceApplicable && !(HoldsValue(duration) && durationEditable);
    out.durationEditable = durationApplicable && !sliceHeld;
    return out;
}

// One matching character anywhere is enough: with the ten digits as numericChars "25.10" gives
// true and "MKT" false. An empty price gives false.
bool PriceTypeEditable(const QString& price, const QString& numericChars)
{
    for (const QChar c : price)
        if (numericChars.contains(c)) return true;
    return false;
}

// Required fields are tested first, then ranges, then rules that join several fields, so later
// tests can count on a quantity above 0 and a named destination and strategy. The trimmed Sym and
// Acct stay in the order even when it is refused. errorText is not cleared here, so a caller can
// gather the reasons of several orders.
bool ValidateOrder(COrderMsg& o, QString& errorText)
{
    o.m_Sym = o.m_Sym.trimmed();
    o.m_Acct = o.m_Acct.trimmed();
    auto fail = [&](UINT id) {
        errorText += LoadResString(id);
        return false;
    };
    if (o.m_Side == 0) return fail(IdsAoeSideRequired);
    if (o.m_Qty <= 0) return fail(IdsAoeQtyPositive);
    if (o.m_Sym.isEmpty()) return fail(IdsAoeSymRequired);
    if (o.m_Acct.isEmpty()) return fail(IdsAoeAcctRequired);
    if (o.m_Dest.isEmpty()) return fail(IdsAoeDestRequired);
    if (o.m_Strategy.isEmpty()) return fail(IdsAoeStrategyRequired);
    // A display equal to the quantity passes; 500 shown of 400 does not.
    if (o.m_Qty < o.m_Display) return fail(IdsAoeDisplayOverQty);
    if (o.m_Duration >= 1001) return fail(IdsAoeDurationOver);
    if (o.m_MaxPctVolume >= 101) return fail(IdsAoeMaxPctOver);
    if (o.m_MinPctVolume >= 101) return fail(IdsAoeMinPctOver);
    if (o.m_PctPerSlice > 100) return fail(IdsAoeSliceOver);
    if (o.m_PingInterval >= 11) return fail(IdsAoePingOver);
    if (o.m_PriceType == PriceTypes::Lmt && o.m_LmtPrice <= 0) return fail(IdsAoeLimitPrice);
    if (o.m_PriceTolerance >= 10001) return fail(IdsAoePriceTolOver);
    // Zero passes, and so does 100 or more; 1 to 99 is refused.
    if (o.m_IgnorePrintsSize >= 1 && o.m_IgnorePrintsSize <= 99) return fail(IdsAoeIgnoreSizeLow);
    if (o.m_IgnorePrintsPct >= 101) return fail(IdsAoeIgnorePctOver);
    // The two are compared when both are at least 1, so a 0 on either side is no bound: minimum 20
    // with maximum 0 passes, minimum 20 with maximum 10 fails.
    if (o.m_MinPctVolume >= 1 && o.m_MaxPctVolume >= 1 && o.m_MaxPctVolume < o.m_MinPctVolume)
        return fail(IdsAoeMinOverMax);
    if (o.m_Dest == u"BOFA" && o.m_Strategy == u"TVOL" && o.m_MaxPctVolume < 1) {
        errorText += ResFormat(LoadResString(IdsAoeMaxPctRequired), o.m_Dest, o.m_Strategy);
        return false;
    }
    // Whatever fills m_ExecInst from a row has to run before this check, or a pegged order is
    // refused.
    if (o.m_PriceType == PriceTypes::Pegged && o.m_ExecInst.isEmpty()) {
        errorText += ResFormat(LoadResString(IdsAoePegRequired), o.m_Dest, o.m_Strategy);
        return false;
    }
    return true;
}

} // namespace ClassicRules
