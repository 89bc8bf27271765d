/*
 * Holds the rules of the strategy panels as tables and plain functions over CAlgoOeValues, a set
 * of texts keyed by control id plus the set of enabled ids. Broker and strategy choose a template,
 * the template gives the enabled controls, and RefreshAlgoOeEnabled then removes those that other
 * choices rule out. Values come in from defaults or from an order being changed, are stepped and
 * validated as text, and go out into an order or a defaults record. Disabled controls are skipped
 * on nearly all of these paths, so the enabled set has to be refreshed after a value that governs
 * others changes. Each broker panel has its own mapping, since the same id or order field can
 * carry different things from one to the next.
 */
#include "windows/algo/AlgoOePanel.h"

#include <algorithm>

#include "core/cache/AlgoStrat.h"
#include "core/cache/OrderFix.h"
#include "core/global/DisplayNames.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "platform/UserNumber.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "windows/algo/AlgoOeIds.h"

using namespace AlgoOeIds;

namespace {

using K = AlgoOeKind;

// ---------------------------------------------------------------- controls of each panel

constexpr AlgoOeControl kBamlControls[] = {{1166, K::Time, 21, "Start Time"},
                                           {1167, K::Time, 22, "End Time"},
                                           {1174, K::Int, 6, "Min % Volume"},
                                           {1176, K::Int, 7, "Max % Volume"},
                                           {1209, K::Real, 44, "Target % Volume"},
                                           {1210, K::Real, 72, "Speed Price"},
                                           {1211, K::Real, 73, "Speed Target %"},
                                           {1213, K::Real, 74, "GetDone Price"},
                                           {1208, K::Int, 8, "Display Quantity"},
                                           {1178, K::Int, 71, "Min Cross Qty"},
                                           {1366, K::Real, 68, "Peg Offset"},
                                           {1355, K::Real, 69, "Discretion Offset"},
                                           {1168, K::List, 63, "Urgency"},
                                           {1025, K::List, 75, "Scaling"},
                                           {1459, K::List, 76, "Cross Limit Price"},
                                           {1418, K::List, 24, "Mode"},
                                           {1460, K::List, 77, "Auction Part"},
                                           {1030, K::List, 81, "Directed Venue"},
                                           {1461, K::List, 82, "Settlement Type"},
                                           {1023, K::Text, 29, "Custom"},
                                           {1026, K::Check, 78, "Pre-Open Included"},
                                           {1027, K::Check, 79, "Instinct X Only"},
                                           {1029, K::Check, 80, "Allow Post"}};
// Control ids are shared between the panels but their use is not: 1214 is Upper Price here, Max
// Buy Imb % for ITG and Reference Price for LIME. Look an id up together with its panel. The third
// column is the tag under which the defaults record keeps the value.
constexpr AlgoOeControl kClearpoolControls[] = {{1166, K::Time, 21, "Start Time"},
                                                {1167, K::Time, 22, "End Time"},
                                                {1168, K::List, 63, "Urgency"},
                                                {1703, K::List, 53, "OPG"},
                                                {1165, K::List, 54, "CLO"},
                                                {1213, K::Real, 74, "I Would Price"},
                                                {1033, K::Check, 83, "Buy Back"},
                                                {1174, K::Int, 6, "Min % Volume"},
                                                {1176, K::Int, 7, "Max % Volume"},
                                                {1002, K::Int, 67, "Min Quantity"},
                                                {1530, K::Combo, 8, "Max Floor"},
                                                {1209, K::Real, 44, "Target % Volume"},
                                                {1183, K::Real, 89, "Lower Target % Vol"},
                                                {1181, K::Real, 90, "Upper Target % Vol"},
                                                {1215, K::Real, 86, "Lower Price"},
                                                {1214, K::Real, 87, "Upper Price"},
                                                {1185, K::Real, 88, "Target% for Auction"},
                                                {1023, K::Text, 29, "Strategy Config"}};
// The kind column decides how a default is read and written, so changing a kind here also changes
// which accessor of the record is used for that tag.
constexpr AlgoOeControl kCitadelControls[] = {{1166, K::Time, 21, "Start Time"},
                                              {1167, K::Time, 22, "End Time"},
                                              {1176, K::Int, 7, "Max % Volume"},
                                              {1209, K::Real, 44, "Target % Volume"},
                                              {1213, K::Real, 74, "Would-If Price"},
                                              {1168, K::List, 63, "Urgency"},
                                              {1460, K::List, 77, "Auction Part"},
                                              {1023, K::Text, 29, "Custom"},
                                              {1034, K::Check, 84, "Single fill when done"},
                                              {1035, K::Check, 85, "Exclude block trades"},
                                              {1033, K::Check, 83, "Buy Back"}};
// 1703 and 1729 share tag 53, one as a plain list and one as a list with an edit. No template
// holds both, so just one of them reads or writes that tag for a given strategy.
constexpr AlgoOeControl kItgControls[] = {{1166, K::Time, 21, "Start Time"},
                                          {1167, K::Time, 22, "End Time"},
                                          {1209, K::Real, 44, "Volume Cap %"},
                                          {1213, K::Real, 74, "I Would Value"},
                                          {1704, K::List, 94, "I Would unit"},
                                          {1210, K::Real, 95, "I Would %"},
                                          {1462, K::List, 91, "Posit Mktplace"},
                                          {1703, K::List, 53, "MOO Part"},
                                          {1729, K::Combo, 53, "MOO Part"},
                                          {1746, K::Combo, 54, "MOC Part"},
                                          {1730, K::Combo, 88, "Auction Vol %"},
                                          {1168, K::List, 63, "Urgency"},
                                          {1459, K::List, 76, "Peg To"},
                                          {1002, K::Int, 67, "Min Quantity"},
                                          {1004, K::Int, 100, "Min Qty First"},
                                          {1003, K::Int, 38, "Finish-Up Qty"},
                                          {1041, K::Check, 92, "Auction Only"},
                                          {1042, K::Check, 93, "Must Finish"},
                                          {1705, K::List, 96, "IAL Index"},
                                          {1706, K::List, 97, "IAL Start"},
                                          {1211, K::Real, 99, "IAL Offset"},
                                          {1707, K::List, 98, "IAL Offset unit"},
                                          {1169, K::List, 101, "Must Finish"},
                                          {1170, K::List, 102, "Residuals Risk"},
                                          {1171, K::List, 103, "Cash Constraints"},
                                          {1214, K::Real, 104, "Max Buy Imb %"},
                                          {1212, K::Real, 105, "Max Sell Imb %"}};
// The quantities, the reference price, the cleanup type and the tracking model have no order field
// in this mapping; ApplyLime sends them through a COrderFix.
constexpr AlgoOeControl kLimeControls[] = {
    {1166, K::Time, 21, "Start Time"}, {1167, K::Time, 22, "End Time"},      {1174, K::Int, 6, "Min % Volume"},
    {1176, K::Int, 7, "Max % Volume"}, {1213, K::Real, 74, "I Would Price"}, {1214, K::Real, 110, "Reference Price"},
    {1703, K::List, 53, "Open Part"},  {1049, K::Int, 106, "Open Qty"},      {1165, K::List, 54, "Close Part"},
    {1050, K::Int, 107, "Close Qty"},  {1055, K::List, 108, "Cleanup Type"}, {1056, K::Int, 111, "Cleanup Qty"},
    {1058, K::Int, 112, "Post Qty"},   {1062, K::Int, 113, "Refill Qty"},    {1060, K::Int, 114, "Block Limit"},
    {1168, K::List, 63, "Aggression"}, {1169, K::List, 109, "Tracking"}};

// ---------------------------------------------------------------- templates

struct Template {
    // The number AlgoTemplateOf returns for a broker and strategy; a strategy whose number is
    // missing here gets no enabled controls.
    int id;
    // Refers to a backing array that lives as long as the static table. A Template built as a
    // temporary and copied from would leave this pointing at a dead array.
    std::initializer_list<int> controls;
};

// The order within a row has no effect, since AlgoOeTemplateControls turns it into a set. A
// control listed here also needs an entry in its panel's table, or the defaults loops will pass it
// by.
const Template kTemplates[] = {
    // BAML
    {647, {1166, 1167, 1176, 1213, 1460, 1461, 1023}},
    {649, {1166, 1167, 1209, 1210, 1211, 1213, 1460, 1461, 1023}},
    {653, {1166, 1168, 1460, 1461, 1023}},
    {654, {1166, 1167, 1213, 1178, 1459, 1418, 1461, 1023, 1027}},
    {655, {1166, 1167, 1174, 1176, 1213, 1168, 1025, 1460, 1461, 1023}},
    {656, {1166, 1167, 1176, 1213, 1168, 1461, 1023}},
    {658, {1208, 1366, 1355, 1459, 1030, 1461, 1023, 1026, 1029}},
    {664, {1166, 1167, 1176, 1213, 1168, 1460, 1461, 1023}},
    {665, {1166, 1167, 1168, 1460, 1461, 1023}},
    // CLEARPOOL
    {597, {1166, 1167, 1168, 1703, 1165, 1213, 1033, 1174, 1176, 1023}},
    {598, {1166, 1167, 1168, 1002, 1530, 1023}},
    {599, {1166, 1167, 1168, 1176, 1002, 1530, 1023}},
    {600, {1166, 1167, 1168, 1703, 1165, 1213, 1033, 1209, 1183, 1181, 1215, 1214, 1023}},
    {601, {1166, 1167, 1168, 1213, 1174, 1176, 1023}},
    {602, {1166, 1167, 1168, 1703, 1165, 1185, 1023}},
    // CITADEL
    {707, {1166, 1167, 1176, 1213, 1460, 1023, 1034}},
    {708, {1166, 1167, 1209, 1213, 1460, 1023, 1034, 1035}},
    {710, {1166, 1167, 1176, 1213, 1168, 1460, 1023}},
    {711, {1166, 1167, 1168, 1460, 1023}},
    // ITG
    {603, {1166, 1167, 1209, 1462, 1729, 1746, 1213, 1704, 1210, 1705, 1706, 1211, 1707}},
    {604, {1166, 1167, 1209, 1462, 1703, 1213, 1704, 1210, 1705, 1706, 1211, 1707}},
    {605, {1166, 1167, 1168, 1213, 1209, 1462, 1705, 1706, 1211, 1707}},
    {606, {1166, 1167}},
    {607, {1166, 1167, 1168, 1209, 1703, 1705, 1706, 1211, 1707}},
    {608, {1166, 1167, 1459, 1002, 1004, 1003, 1705, 1706, 1211, 1707}},
    {619, {1166, 1167, 1168, 1209, 1703, 1213, 1704, 1210, 1705, 1706, 1211, 1707, 1042}},
    {620, {1166, 1209, 1730, 1705, 1706, 1211, 1707, 1041}},
    {622, {1166, 1167, 1002}},
    {623, {1167, 1730, 1705, 1706, 1211, 1707, 1041}},
    {626, {1166, 1167, 1168, 1209, 1169, 1170, 1171, 1212, 1214}},
    // LIME, WEDBUSH
    {627, {1166, 1167, 1176, 1213, 1703, 1049, 1165, 1050, 1055, 1056}},
    {628, {1166, 1167, 1176, 1213, 1168, 1165, 1050, 1055, 1056}},
    {629, {1166, 1167, 1168}},
    {714, {1166, 1167, 1176, 1058, 1055, 1056}},
    {715, {1166, 1167, 1176, 1213, 1168, 1703, 1049, 1169, 1214, 1055, 1056}},
    {716, {1166, 1167, 1168, 1055, 1056}},
    {717, {1166, 1167, 1176, 1213, 1168, 1060, 1055, 1056}},
    {718, {1166, 1167, 1176, 1174, 1213, 1060, 1169, 1214, 1055, 1056}},
    {719, {1166, 1167, 1062, 1058}},
};

// ---------------------------------------------------------------- list items

QStringList Numbers(int from, int to)
{
    // Both ends are included: 0 to 10 gives eleven items, and a start above the end gives an empty
    // list.
    QStringList out;
    for (int n = from; n <= to; ++n)
        out.append(QString::number(n));
    return out;
}

QStringList BamlList(const QString& strategy, int id)
{
    switch (id) {
    case 1168:
        // RefreshAlgoOeEnabled compares these very texts: "1" and "5" switch Max % Volume off.
        if (strategy == u"INSTINCT") return Numbers(1, 5);
        if (strategy == u"QMOC") return {"Start Earlier", "Standard", "Start Later"};
        return {"Low", "Medium", "High"};
    // ApplyBaml sends just the first letter and ItemOfLetter finds the item again by it, so the
    // items of this list and of 1459 must keep distinct first letters.
    case 1025: return {"Neutral", "Reversion", "Momentum"};
    case 1459: return {"MID", "BID", "OFFER", "NEAR", "FAR"};
    case 1418: return {"Standard", "Block", "Targeted"};
    case 1461: return {"Regular", "Cash", "T+1", "T+2", "T+3", "T+4", "T+5"};
    case 1030:
        return {"SMART", "AMEX", "ARCA",      "BATS", "BYXX", "BIDS", "CHX", "EDGA", "EDGX",
                "IEX",   "INCA", "INSTINCTX", "EBXL", "INET", "NQBX", "NSX", "NYSE", "PHLX"};
    case 1460:
        // AuctionPart compares these words literally; a changed item needs the same change there
        // and in LoadBaml.
        if (strategy == u"QMOC") return {"On Open", "Close Included", "MOC Only", "None"};
        if (strategy == u"POV" || strategy == u"IS" || strategy == u"INSTINCT" || strategy == u"GETDONE")
            return {"On Open", "None"};
        return {"On Open", "On Close", "Both", "None"};
    default: return {};
    }
}

QStringList ItgList(const QString& strategy, int id)
{
    switch (id) {
    // ApplyItg tells the two variants apart by the word alone: "In Line", "All Residuals" and "On"
    // have a bit each, while "Off" sets none.
    case 1462: return strategy == u"SLIMIT" ? QStringList{"Off", "On"} : QStringList{"Off", "In Line", "All Residuals"};
    case 1703:
    case 1729:
    // These words map to 0 and -1 in PartCode; the combos 1729 and 1746 take a typed number as
    // well.
    case 1746: return {"No", "Optimal"};
    case 1730: return {"Optimal"};
    case 1168: return {"Zero", "Low", "Medium", "High", "Extreme"};
    case 1459: return {"Peg Market", "Peg Mid"};
    case 1704: return {"$", "BPS", "SD"};
    case 1705: return {"Disabled", "Country", "Sector"};
    case 1706: return {"Arrival", "Open", "Previous Close"};
    case 1707: return {"%", "SD"};
    case 1169: {
        // Gives twelve items: the two words, then "T + 1" to "T + 10" with blanks around the plus.
        // AlgoCodes::FinishDay receives exactly these texts.
        QStringList days = {"Disabled", "Today"};
        for (int n = 1; n <= 10; ++n)
            days.append(QStringLiteral("T + %1").arg(n));
        return days;
    }
    case 1170: return {"Disabled", "Min total risk", "Min cash risk", "Min beta risk"};
    case 1171: return {"Disabled", "Ratio Neutral", "Cash Neutral"};
    default: return {};
    }
}

// ---------------------------------------------------------------- value helpers

QString Number(double v)
{
    // Twelve significant digits without trailing zeros: 12.50 becomes "12.5". Any 32-bit integer
    // stays in plain notation, as the exponent form starts at 1e12.
    return UserNumber::FromPlain(QString::number(v, 'g', 12)); // shown in the user's separator
}

// The order's time text: the time of day alone (short) or today's 14-digit stamp, none at midnight.
QString ShortTime(const QString& hms)
{
    // Text shorter than six characters comes back whole, and a longer stamp keeps just its last
    // six.
    return hms.right(6);
}
QString FullTime(const QString& hms)
{
    // "093000" gets today's day in front; "000000" or any other length gives an empty text, which
    // the order then carries in place of a time.
    if (hms.size() != 6 || hms == u"000000") return {};
    return GetTodayYmd() + hms;
}

// "Optimal" -1, "No" 0, else the leading number.
qint32 PartCode(const QString& text)
{
    // -1 stands apart from the percentages, which start at 0. "25" gives 25, and PartText turns
    // these codes back into the shown words.
    if (text == u"Optimal") return -1;
    if (text == u"No") return 0;
    return Wire::ToInt(text);
}

QString Msg(UINT id)
{
    return LoadResString(id);
}

AlgoOeCheck Fail(UINT id, int focus)
{
    return AlgoOeFailure(id, focus);
}

bool Outside(double v, double low, double high)
{
    // Both bounds belong to the range: for 0 to 100, 0 and 100 pass while 100.5 is outside.
    return v < low || v > high;
}

// Start not before end, while both are enabled (a template without one of them checks nothing).
bool TimesWrong(const CAlgoOeValues& p)
{
    // Six-digit times compare correctly as numbers: "093000" reads as 93000, below 160000. Equal
    // times are refused, and so is a range that runs past midnight.
    return p.On(1166) && p.On(1167) && p.Text(1166).toInt() >= p.Text(1167).toInt();
}

// The Min/Max % Volume checks shared by BAML, CLEARPOOL and LIME.
AlgoOeCheck PctVolumeChecks(const CAlgoOeValues& p)
{
    if (p.On(1174) && Outside(p.Int(1174), 0, 100)) return Fail(IdsAoeMinPctRange, 1174);
    if (p.On(1176) && Outside(p.Int(1176), 0, 100)) return Fail(IdsAoeMaxPctRange, 1176);
    // A zero on either side means no limit, so the pair is compared only when both are above zero:
    // minimum 20 with maximum 10 is refused, minimum 20 with maximum 0 passes.
    if (p.On(1174) && p.Int(1174) > 0 && p.Int(1176) > 0 && p.Int(1176) < p.Int(1174))
        return Fail(IdsAoeMinAboveMax, 1174);
    return {};
}

// order may be null; the cross quantity is then checked for its sign alone. Each check first asks
// whether the control is enabled, so a strategy is held only to the controls its template offers.
AlgoOeCheck ValidateBaml(const CAlgoOeValues& p, const COrderMsg* order)
{
    if (TimesWrong(p)) return Fail(IdsAoeStartBeforeEnd, 1166);
    if (p.On(1209) && Outside(p.Real(1209), 1, 100)) return Fail(IdsAoeTargetPct1To100, 1209);
    // The shared checks run in the middle to keep the order in which failures are reported; the
    // first one decides the text and the focus.
    if (AlgoOeCheck c = PctVolumeChecks(p); !c.Passed()) return c;
    // The speed price and its target go together: both zero means unused, but once one is set the
    // other is required. Price 0 with target 20 is refused at the price.
    if (p.On(1210) && p.On(1211) && (p.Real(1210) > 0 || p.Real(1211) > 0)) {
        if (!(p.Real(1210) > 0)) return Fail(IdsAoeSpeedPricePositive, 1210);
        if (Outside(p.Real(1211), 1, 100)) return Fail(IdsAoeSpeedTargetRange, 1211);
    }
    if (p.On(1355) && p.On(1366)) {
        const double disc = p.Real(1355), peg = p.Real(1366);
        // The two offsets are compared only when both are set, and the discretion must be strictly
        // larger: 0.05 against 0.05 is refused, and -0.01 against -0.02 passes.
        if (disc != 0 && peg != 0 && !(disc > peg)) return Fail(IdsAoeDiscretionAbovePeg, 1355);
        // Any offset needs something to be measured from, so one of the two being set makes the
        // peg choice mandatory.
        if ((disc != 0 || peg != 0) && p.On(1459) && p.Text(1459).isEmpty()) return Fail(IdsAoeSelectPegTo, 1459);
    }
    if (p.On(1208) && p.Int(1208) < 0) return Fail(IdsAlgoOeDisplayNegative, 1208);
    // Zero passes, and a quantity equal to the whole order passes too; only more than the order is
    // refused.
    if (p.On(1178) && (p.Int(1178) < 0 || (order && order->m_Qty < p.Int(1178))))
        return Fail(IdsAoeInvalidMinCross, 1178);
    if (p.On(1418) && p.Text(1418).isEmpty()) return Fail(IdsAoeSelectMode, 1418);
    if (p.On(1030) && p.Text(1030).isEmpty()) return Fail(IdsAoeSelectVenue, 1030);
    return {};
}

AlgoOeCheck ValidateClearpool(const CAlgoOeValues& p, const COrderMsg* order)
{
    if (TimesWrong(p)) return Fail(IdsAoeStartBeforeEnd, 1166);
    if (p.On(1209)) {
        // For POV the target is what drives the strategy, so it starts at 1; elsewhere 0 is
        // accepted. The refusal text is chosen with the same flag so that it names the right
        // bound.
        const bool pov = p.strategy == u"POV";
        if (Outside(p.Real(1209), pov ? 1 : 0, 100))
            return Fail(pov ? IdsAoeTargetPct1To100 : IdsAoeTargetPct0To100, 1209);
    }
    // This one reaches up to 1000, unlike the other percentages, and the spin table has the same
    // upper bound.
    if (p.On(1185) && Outside(p.Real(1185), 0, 1000)) return Fail(IdsAoeTargetAuctionRange, 1185);
    if (p.On(1183) && Outside(p.Real(1183), 0, 100)) return Fail(IdsAoeLowerTargetRange, 1183);
    if (p.On(1181) && Outside(p.Real(1181), 0, 100)) return Fail(IdsAoeUpperTargetRange, 1181);
    if (p.On(1002) && (p.Int(1002) < 0 || (order && order->m_Qty < p.Int(1002))))
        return Fail(IdsAoeInvalidMinQty, 1002);
    if (AlgoOeCheck c = PctVolumeChecks(p); !c.Passed()) return c;
    // "Order Qty" is a word and not a number, so it is let through before the text is read as one.
    if (p.On(1530) && p.Text(1530) != u"Order Qty" && Wire::ToInt(p.Text(1530)) < 0)
        return Fail(IdsAoeInvalidMaxFloor, 1530);
    return {};
}

AlgoOeCheck ValidateCitadel(const CAlgoOeValues& p)
{
    if (TimesWrong(p)) return Fail(IdsAoeStartBeforeEnd, 1166);
    // The lower bound is exclusive here: 0.5 passes, although BAML's check would refuse it, and 0
    // is refused.
    if (p.On(1209) && (!(p.Real(1209) > 0) || p.Real(1209) > 100)) return Fail(IdsAoeValidTargetPct, 1209);
    if (p.On(1176) && Outside(p.Int(1176), 0, 100)) return Fail(IdsAoeMaxPctRange, 1176);
    return {};
}

bool PartOutside(const CAlgoOeValues& p, int id)
{
    // The two words pass without being read as numbers. A disabled control is never outside, so
    // callers need no test of their own.
    const QString t = p.Text(id);
    return p.On(id) && t != u"No" && t != u"Optimal" && Outside(Wire::ToInt(t), 0, 100);
}

// order may be null; the comparisons with its quantity and its limit price are then left out,
// while the checks on the values alone still run.
AlgoOeCheck ValidateItg(const CAlgoOeValues& p, const COrderMsg* order)
{
    if (TimesWrong(p)) return Fail(IdsAoeStartBeforeEnd, 1166);
    if (PartOutside(p, 1729)) return Fail(IdsAoeMooRange, 1729);
    if (PartOutside(p, 1746)) return Fail(IdsAoeMocRange, 1746);
    if (p.On(1730) && p.Text(1730) != u"Optimal" && Outside(Wire::ToInt(p.Text(1730)), 0, 100))
        return Fail(IdsAoeAuctionVolRange, 1730);
    // The second price must lie on the passive side of the limit. With a limit of 10, a buy passes
    // at 9.99 and fails at 10, and a sell passes at 10.01 and fails at 10.
    if (p.On(1213) && p.strategy == u"SLIMIT" && order) {
        const double v = p.Real(1213), limit = order->m_LmtPrice;
        const char side = order->m_Side;
        // The margin of 1e-10 keeps two prices that differ by floating-point rounding alone from
        // counting as different. A side listed in neither condition is not compared.
        if ((side == 'B' || side == 'C' || side == 'M') && !(v < limit - 1e-10)) return Fail(IdsAoeSecondaryBuy, 1213);
        if ((side == 'S' || side == 'P') && !(v > limit + 1e-10)) return Fail(IdsAoeSecondarySell, 1213);
    }
    if (p.On(1209)) {
        // The lower bound goes into the message as well, which is why the result is built here and
        // not by Fail.
        const int low = p.strategy == u"VOL PARTICIPATION" ? 1 : 0;
        if (Outside(p.Real(1209), low, 100))
            return {Msg(IdsAoeVolumeCapRange)
                        .replace(QStringLiteral("%d"), QString::number(low))
                        .replace(QStringLiteral("%%"), QStringLiteral("%")),
                    1209};
    }
    if (p.On(1002) && (p.Int(1002) < 0 || (order && p.Int(1002) > order->m_Qty)))
        return Fail(IdsAoeInvalidMinQtyAll, 1002);
    if (p.On(1004) && (p.Int(1004) < 0 || (order && p.Int(1004) > order->m_Qty)))
        return Fail(IdsAoeInvalidMinQtyFirst, 1004);
    // The sign is allowed, and both -30 and 30 are within the range.
    if (p.On(1211) && Outside(p.Real(1211), -30, 30)) return Fail(IdsAoeIalOffsetRange, 1211);
    // The upper end is excluded for both imbalances: 0.99 passes and 1 is refused.
    if (p.On(1214) && (p.Real(1214) < 0 || p.Real(1214) >= 1)) return Fail(IdsAoeBuyImbRange, 1214);
    if (p.On(1212) && (p.Real(1212) < 0 || p.Real(1212) >= 1)) return Fail(IdsAoeSellImbRange, 1212);
    if (p.On(1210) && Outside(p.Real(1210), 0, 100)) return Fail(IdsAoeIWouldPctRange, 1210);
    return {};
}

AlgoOeCheck ValidateLime(const CAlgoOeValues& p)
{
    // No order is needed here, because none of LIME's checks compares a value with the order's
    // quantity or price.
    if (TimesWrong(p)) return Fail(IdsAoeStartBeforeEnd, 1166);
    return PctVolumeChecks(p);
}

// ---------------------------------------------------------------- send mapping

// "On Open", "On Close" (or "Close Included"), "Both"; MOC Only for BAML.
void AuctionPart(const QString& text, COrderMsg& order, bool mocOnly)
{
    // Flags are only switched on, and "None" does nothing, so the order must arrive with both
    // auction flags clear. "Both" meets the first two conditions and sets the two flags.
    if (text == u"On Open" || text == u"Both") order.m_Moo = true;
    if (text == u"On Close" || text == u"Both" || (mocOnly && text == u"Close Included")) order.m_Moc = true;
    // "MOC Only" is carried by a flag bit instead of m_Moc, which lets LoadBaml tell it from
    // "Close Included".
    if (mocOnly && text == u"MOC Only") order.m_OrderFlags2 |= 0x400;
}

// A field whose control is disabled keeps what the order already holds. In a change this preserves
// the values copied from the cached order, such as m_User while Custom is locked.
void ApplyBaml(const CAlgoOeValues& p, COrderMsg& o)
{
    const QString& dest = p.broker;
    const QString& strategy = p.strategy;
    // BAML gets the bare time of day; the other panels send a day with it through FullTime.
    if (p.On(1166)) o.m_StartTime = ShortTime(p.Text(1166));
    if (p.On(1167)) o.m_EndTime = ShortTime(p.Text(1167));
    if (p.On(1026) && p.Checked(1026)) o.m_OrderFlags2 |= 0x80;
    if (p.On(1027) && p.Checked(1027)) o.m_OrderFlags2 |= 0x100;
    if (p.On(1029) && p.Checked(1029)) o.m_OrderFlags2 |= 0x200;
    if (p.On(1174)) o.m_MinPctVolume = p.Int(1174);
    if (p.On(1176)) o.m_MaxPctVolume = p.Int(1176);
    if (p.On(1208)) o.m_Display = p.Int(1208);
    if (p.On(1178)) o.m_MinCrossQty = p.Int(1178);
    if (p.On(1209)) o.m_TargetPctVolume = p.Real(1209);
    if (p.On(1355)) o.m_Discretion = p.Real(1355);
    if (p.On(1366)) o.m_PegDiff = p.Real(1366);
    if (p.On(1210)) o.m_SpeedPrice = p.Real(1210);
    if (p.On(1211)) o.m_SpeedTarget = p.Real(1211);
    if (p.On(1213)) o.m_GetDonePrice = p.Real(1213);
    // One letter goes out: "Reversion" becomes 'R'. The empty test guards the index into the text.
    if (p.On(1025) && !p.Text(1025).isEmpty()) o.m_Scaling = char(p.Text(1025)[0].unicode());
    if (p.On(1418) && !p.Text(1418).isEmpty()) o.m_Mode = CDisplayNames::ParseRouteKind(p.Text(1418));
    if (p.On(1460)) AuctionPart(p.Text(1460), o, true);
    // The code depends on strategy and broker too, because the same control offers different
    // words: 1 to 5 for INSTINCT, "Start Earlier" and others for QMOC.
    if (p.On(1168) && !p.Text(1168).isEmpty()) o.m_RiskFactor = AlgoCodes::UrgencyCode(p.Text(1168), strategy, dest);
    if (p.On(1023)) o.m_User = p.Text(1023);
    if (p.On(1459) && !p.Text(1459).isEmpty()) o.m_CrossLmtPrice = char(p.Text(1459)[0].unicode());
    if (p.On(1030)) o.m_ExecBroker = p.Text(1030);
    // The settlement choice travels in the date field as a code; LoadBaml reads it back from the
    // first character.
    if (p.On(1461) && !p.Text(1461).isEmpty()) o.m_SettlementDate = QString(AlgoCodes::SettlementCode(p.Text(1461)));
}

void ApplyCitadel(const CAlgoOeValues& p, COrderMsg& o)
{
    if (p.On(1166)) o.m_StartTime = FullTime(p.Text(1166));
    if (p.On(1167)) o.m_EndTime = FullTime(p.Text(1167));
    // Checks only add their bit, so an unticked box relies on the bit having been cleared
    // beforehand.
    if (p.On(1033) && p.Checked(1033)) o.m_OrderFlags2 |= 0x1000;
    if (p.On(1034) && p.Checked(1034)) o.m_OrderFlags2 |= 0x800;
    if (p.On(1035) && p.Checked(1035)) o.m_OrderFlags2 |= 0x2000;
    if (p.On(1176)) o.m_MaxPctVolume = p.Int(1176);
    if (p.On(1209)) o.m_TargetPctVolume = p.Real(1209);
    if (p.On(1213)) o.m_GetDonePrice = p.Real(1213);
    // False leaves out BAML's "Close Included" and "MOC Only", which this panel's list does not
    // offer.
    if (p.On(1460)) AuctionPart(p.Text(1460), o, false);
    if (p.On(1168) && !p.Text(1168).isEmpty())
        o.m_RiskFactor = AlgoCodes::UrgencyCode(p.Text(1168), p.strategy, p.broker);
    // Outside SMART the text is cut to eight characters, the same limit SaveAlgoOeDefaults
    // applies.
    if (p.On(1023)) o.m_User = p.strategy == u"SMART" ? p.Text(1023) : p.Text(1023).left(8);
}

void ApplyClearpool(const CAlgoOeValues& p, COrderMsg& o)
{
    if (p.On(1166)) o.m_StartTime = FullTime(p.Text(1166));
    if (p.On(1167)) o.m_EndTime = FullTime(p.Text(1167));
    if (p.On(1033) && p.Checked(1033)) o.m_OrderFlags2 |= 0x1000;
    // Three states travel in two places: "Y" sets the flag, "N" sets nothing, and a blank choice
    // sets a bit of its own. LoadClearpool tests that bit first to bring the blank back.
    if (p.On(1703)) {
        const QString t = p.Text(1703);
        if (t == u"Y")
            o.m_Moo = true;
        else if (t != u"N")
            o.m_OrderFlags2 |= 0x4000;
    }
    if (p.On(1165)) {
        const QString t = p.Text(1165);
        if (t == u"Y")
            o.m_Moc = true;
        else if (t != u"N")
            o.m_OrderFlags2 |= 0x8000;
    }
    if (p.On(1174)) o.m_MinPctVolume = p.Int(1174);
    if (p.On(1176)) o.m_MaxPctVolume = p.Int(1176);
    if (p.On(1002)) o.m_MinQty = p.Int(1002);
    // "Order Qty" is resolved to the number here, so the order's quantity must be final before the
    // mapping runs.
    if (p.On(1530)) o.m_Display = p.Text(1530) == u"Order Qty" ? o.m_Qty : Wire::ToInt(p.Text(1530));
    if (p.On(1213)) o.m_GetDonePrice = p.Real(1213);
    if (p.On(1215)) o.m_MaxLowPctDeviation = p.Real(1215);
    if (p.On(1214)) o.m_MaxHighPctDeviation = p.Real(1214);
    if (p.On(1209)) o.m_TargetPctVolume = p.Real(1209);
    if (p.On(1185)) o.m_PctPerSlice = p.Real(1185);
    // The percentages share integer fields with ITG's auction parts, and the cast drops decimals:
    // 12.7 goes out as 12. The edits for these two controls take digits only.
    if (p.On(1183)) o.m_SizeLow = qint32(p.Real(1183));
    if (p.On(1181)) o.m_SizeMax = qint32(p.Real(1181));
    if (p.On(1168) && !p.Text(1168).isEmpty())
        o.m_RiskFactor = AlgoCodes::UrgencyCode(p.Text(1168), p.strategy, p.broker);
    if (p.On(1023)) o.m_User = p.Text(1023);
}

void ApplyItg(const CAlgoOeValues& p, COrderMsg& o)
{
    if (p.On(1166)) o.m_StartTime = FullTime(p.Text(1166));
    if (p.On(1167)) o.m_EndTime = FullTime(p.Text(1167));
    if (p.On(1041) && p.Checked(1041)) o.m_OrderFlags2 |= 0x200000;
    // Written for both states, since PrepareAlgoOeChange does not reset this field: an unticked
    // box has to replace a copied 1 with 0.
    if (p.On(1042)) o.m_Duration = p.Checked(1042) ? 1 : 0;
    // The plain list knows two choices, so anything but "Optimal" is 0; the combo 1729 writes the
    // same field but may carry a number as well.
    if (p.On(1703)) o.m_SizeLow = p.Text(1703) == u"Optimal" ? -1 : 0;
    if (p.On(1729)) o.m_SizeLow = PartCode(p.Text(1729));
    if (p.On(1746)) o.m_SizeMax = PartCode(p.Text(1746));
    // Here 0 is the code for "Optimal", unlike the -1 of the two parts above. LoadItg and the
    // defaults use the same convention for this control.
    if (p.On(1730)) o.m_PctPerSlice = p.Text(1730) == u"Optimal" ? 0 : UserNumber::Leading(p.Text(1730));
    if (p.On(1462)) {
        const QString t = p.Text(1462);
        if (t == u"In Line")
            o.m_OrderFlags2 |= 0x40000;
        else if (t == u"All Residuals")
            o.m_OrderFlags2 |= 0x80000;
        else if (t == u"On")
            o.m_OrderFlags2 |= 0x100000;
    }
    if (p.On(1002)) o.m_MinQty = p.Int(1002);
    if (p.On(1003)) o.m_OrderCompletion = p.Int(1003);
    if (p.On(1209)) o.m_TargetPctVolume = p.Real(1209);
    if (p.On(1213)) o.m_GetDonePrice = p.Real(1213);
    if (p.On(1168) && !p.Text(1168).isEmpty())
        o.m_RiskFactor = AlgoCodes::UrgencyCode(p.Text(1168), p.strategy, p.broker);
    // Both items begin with the same letter, so the first-letter rule of BAML's peg list would not
    // separate them and the codes are given outright.
    if (p.On(1459)) {
        if (p.Text(1459) == u"Peg Market")
            o.m_CrossLmtPrice = 'P';
        else if (p.Text(1459) == u"Peg Mid")
            o.m_CrossLmtPrice = 'M';
    }
    // The remaining parameters are gathered in a fresh record, so those with a disabled control
    // keep the record's own initial values.
    COrderFix fix;
    if (p.On(1210)) fix.m_iWouldPct = p.Real(1210);
    if (p.On(1211)) {
        fix.m_ialOffset = p.Real(1211);
        // Set whenever the offset control is enabled, whatever its value, so that an offset of 0
        // is marked as a deliberate one.
        fix.m_sendZeroOffset = true;
    }
    if (p.On(1214)) fix.m_itgValueA = p.Real(1214);
    if (p.On(1212)) fix.m_itgValueB = p.Real(1212);
    if (p.On(1004)) fix.m_minQtyFirst = p.Int(1004);
    if (p.On(1704)) fix.m_iWouldUnit = AlgoCodes::WouldUnit(p.Text(1704));
    if (p.On(1705)) fix.m_ialIndex = AlgoCodes::IalIndex(p.Text(1705));
    if (p.On(1706)) fix.m_ialStart = AlgoCodes::IalStart(p.Text(1706));
    if (p.On(1707)) fix.m_ialOffsetUnit = AlgoCodes::IalOffsetUnit(p.Text(1707));
    if (p.On(1169)) fix.m_dayChoice = AlgoCodes::FinishDay(p.Text(1169));
    // The default must come before the control is read. At urgency "Zero" the residuals control is
    // disabled, so "0" stays; at other urgencies the next line replaces it with the chosen code.
    if (p.strategy == u"DYNAMIC IS") fix.m_riskChoice = QStringLiteral("0");
    if (p.On(1170)) fix.m_riskChoice = AlgoCodes::ResidualRisk(p.Text(1170));
    if (p.On(1171)) fix.m_neutrality = AlgoCodes::CashConstraint(p.Text(1171));
    // Has to stay last: the tag texts are formed from what the record holds at this moment, and
    // later changes to it would not reach the order.
    fix.FormatTags(o.m_Fix1, o.m_Fix2);
}

void ApplyLime(const CAlgoOeValues& p, COrderMsg& o)
{
    if (p.On(1166)) o.m_StartTime = FullTime(p.Text(1166));
    if (p.On(1167)) o.m_EndTime = FullTime(p.Text(1167));
    if (p.On(1176)) o.m_MaxPctVolume = p.Int(1176);
    if (p.On(1174)) o.m_MinPctVolume = p.Int(1174);
    if (p.On(1213)) o.m_GetDonePrice = p.Real(1213);
    // Only "Y" counts here; LIME's list has no blank third state as CLEARPOOL's does.
    if (p.On(1703) && p.Text(1703) == u"Y") o.m_Moo = true;
    if (p.On(1165) && p.Text(1165) == u"Y") o.m_Moc = true;
    if (p.On(1168) && !p.Text(1168).isEmpty())
        o.m_RiskFactor = AlgoCodes::UrgencyCode(p.Text(1168), p.strategy, p.broker);
    COrderFix fix;
    // The open and close quantities are enabled only while their part is "Y", so a quantity left
    // over from an earlier choice is not sent.
    if (p.On(1049)) fix.m_openQty = p.Int(1049);
    if (p.On(1050)) fix.m_closeQty = p.Int(1050);
    if (p.On(1056)) fix.m_cleanupQty = p.Int(1056);
    if (p.On(1058)) fix.m_postQty = p.Int(1058);
    if (p.On(1062)) fix.m_refillQty = p.Int(1062);
    if (p.On(1060)) fix.m_blockLimit = p.Int(1060);
    if (p.On(1214)) fix.m_refPrice = p.Real(1214);
    if (p.On(1055)) fix.m_cleanupType = AlgoCodes::CleanupType(p.Text(1055));
    if (p.On(1169)) fix.m_tracking = AlgoCodes::Tracking(p.Text(1169));
    // Both text fields are handed over after the whole record is filled, as in ApplyItg.
    fix.FormatTags(o.m_Fix1, o.m_Fix2);
}

// ---------------------------------------------------------------- the order being changed

// The list item whose code is code; empty when none has it.
QString ItemOfCode(const QStringList& items, QString (*codeOf)(const QString&), const QString& code)
{
    // Searches by running the sending function over the items, so no reverse table has to be kept
    // in step. Where two items share a code, the first one wins.
    for (const QString& item : items)
        if (codeOf(item) == code) return item;
    return {};
}

// The first list item that begins with the one character (the prefix selection of a list).
QString ItemOfLetter(const QStringList& items, char letter)
{
    // A zero letter means that no choice was sent, and it gives an empty text.
    if (!letter) return {};
    for (const QString& item : items)
        if (item.startsWith(QLatin1Char(letter))) return item;
    // A letter that fits no item is shown as it is, so the order's value is kept and not silently
    // replaced: 'F' finds "FAR", while 'X' stays "X".
    return QString(QLatin1Char(letter));
}

// ITG's coded lists: the code each item goes out as.
using ItgCode = QString (*)(const QString&);
// These are the same functions ApplyItg sends with, which keeps loading and sending each other's
// inverse. A list added to one belongs in the other too.
ItgCode ItgCodeOf(int id)
{
    switch (id) {
    case 1704: return &AlgoCodes::WouldUnit;
    case 1705: return &AlgoCodes::IalIndex;
    case 1706: return &AlgoCodes::IalStart;
    case 1707: return &AlgoCodes::IalOffsetUnit;
    case 1169: return &AlgoCodes::FinishDay;
    case 1170: return &AlgoCodes::ResidualRisk;
    case 1171: return &AlgoCodes::CashConstraint;
    default: return nullptr;
    }
}

// A coded list with no item named shows the item its order carries then ("$", "Disabled",
// "Arrival", "%"): the one whose code a list without a choice goes out as.
QString ItgListDefault(const QStringList& items, int id)
{
    const ItgCode codeOf = ItgCodeOf(id);
    // Lists without a code function, such as urgency or the peg choice, have no default and give
    // an empty text.
    return codeOf ? ItemOfCode(items, codeOf, codeOf(QString())) : QString();
}

QString PartText(qint32 value)
{
    // The inverse of PartCode: -1 and 0 return to their words, and 25 to "25".
    return value == -1 ? QStringLiteral("Optimal") : value == 0 ? QStringLiteral("No") : QString::number(value);
}

// Binds the values being filled to the order they come from. It holds references only, so both
// must outlive it; LoadAlgoOeOrder makes a new one for each pass.
struct OrderLoad {
    CAlgoOeValues& p;
    const COrderUpdateItem& o;
    void Set(int id, const QString& value)
    {
        // A disabled control is passed over and keeps its text. The loaders can therefore name any
        // control of the panel without asking which template is in use.
        if (p.On(id)) p.Set(id, value);
    }
    void Num(int id, double value) { Set(id, Number(value)); }
    void Check(int id, qint32 bit) { Set(id, (o.m_OrderFlags2 & bit) ? QStringLiteral("1") : QStringLiteral("0")); }
    void List(int id, const QString& code, QString (*codeOf)(const QString&))
    {
        // A code that matches no item leaves the present choice in place instead of blanking it.
        const QString item = ItemOfCode(AlgoOeListItems(p.broker, p.strategy, id), codeOf, code);
        if (!item.isEmpty()) Set(id, item);
    }
    void Times()
    {
        // Takes the time of day from a bare time and from a 14-digit stamp alike. With fewer than
        // six characters the control keeps its earlier value, such as the 09:30 start set by
        // MakeAlgoOeValues.
        if (o.m_StartTime.size() >= 6) Set(1166, o.m_StartTime.right(6));
        if (o.m_EndTime.size() >= 6) Set(1167, o.m_EndTime.right(6));
    }
    // The text is looked up with strategy and broker, mirroring the way UrgencyCode produced the
    // number.
    void Urgency() { Set(1168, AlgoCodes::UrgencyText(o.m_RiskFactor, p.strategy, p.broker)); }
};

// Reads back what ApplyBaml wrote, field by field; a field added to one of the two needs its
// counterpart in the other.
void LoadBaml(OrderLoad& l)
{
    const COrderUpdateItem& o = l.o;
    l.Times();
    l.Num(1174, o.m_MinPctVolume);
    l.Num(1176, o.m_MaxPctVolume);
    l.Urgency();
    l.Set(1023, o.m_User);
    l.Num(1209, o.m_TargetPctVolume);
    l.Num(1210, o.m_SpeedPrice);
    l.Num(1211, o.m_SpeedTarget);
    l.Num(1213, o.m_GetDonePrice);
    l.Num(1208, o.m_Display);
    l.Num(1178, o.m_MinCrossQty);
    l.Num(1366, o.m_PegDiff);
    l.Num(1355, o.m_Discretion);
    l.Set(1025, ItemOfLetter(AlgoOeListItems(l.p.broker, l.p.strategy, 1025), o.m_Scaling));
    l.Set(1459, ItemOfLetter(AlgoOeListItems(l.p.broker, l.p.strategy, 1459), o.m_CrossLmtPrice));
    // A zero mode means none was sent, and the control then keeps what it has.
    if (o.m_Mode) l.Set(1418, CDisplayNames::RouteKindName(o.m_Mode));
    l.Set(1030, o.m_ExecBroker);
    // The first character holds the settlement code; the empty test comes first because indexing
    // an empty text is not allowed.
    l.Set(1461, o.m_SettlementDate.isEmpty() ? QString() : AlgoCodes::SettlementText(o.m_SettlementDate[0]));
    l.Check(1026, 0x80);
    l.Check(1027, 0x100);
    l.Check(1029, 0x200);
    // "Both" must be tested first, because either flag alone would also match it.
    if (o.m_Moo && o.m_Moc)
        l.Set(1460, QStringLiteral("Both"));
    else if (o.m_Moo)
        l.Set(1460, QStringLiteral("On Open"));
    else if (o.m_Moc)
        l.Set(1460, l.p.strategy == u"QMOC" ? QStringLiteral("Close Included") : QStringLiteral("On Close"));
    else if (o.m_OrderFlags2 & 0x400)
        l.Set(1460, QStringLiteral("MOC Only"));
}

void LoadClearpool(OrderLoad& l)
{
    const COrderUpdateItem& o = l.o;
    l.Times();
    l.Num(1174, o.m_MinPctVolume);
    l.Num(1176, o.m_MaxPctVolume);
    l.Num(1002, o.m_MinQty);
    // A negative display and one equal to the whole quantity both read as the word: 500 of 500
    // shows "Order Qty", 200 of 500 shows "200".
    l.Set(1530, o.m_Display < 0 || o.m_Display == o.m_Qty ? QStringLiteral("Order Qty") : QString::number(o.m_Display));
    l.Urgency();
    l.Set(1023, o.m_User);
    l.Num(1209, o.m_TargetPctVolume);
    l.Num(1185, o.m_PctPerSlice);
    l.Num(1183, o.m_SizeLow);
    l.Num(1181, o.m_SizeMax);
    l.Num(1213, o.m_GetDonePrice);
    l.Num(1215, o.m_MaxLowPctDeviation);
    l.Num(1214, o.m_MaxHighPctDeviation);
    l.Check(1033, 0x1000);
    // The bit for the blank state outranks the flag; without that order a blank choice would come
    // back as "N".
    auto part = [&](qint32 bit, bool on) {
        return (o.m_OrderFlags2 & bit) ? QString() : on ? QStringLiteral("Y") : QStringLiteral("N");
    };
    l.Set(1703, part(0x4000, o.m_Moo));
    l.Set(1165, part(0x8000, o.m_Moc));
}

void LoadCitadel(OrderLoad& l)
{
    const COrderUpdateItem& o = l.o;
    l.Times();
    l.Num(1176, o.m_MaxPctVolume);
    l.Urgency();
    l.Set(1023, o.m_User);
    l.Num(1209, o.m_TargetPctVolume);
    l.Num(1213, o.m_GetDonePrice);
    l.Check(1034, 0x800);
    l.Check(1033, 0x1000);
    l.Check(1035, 0x2000);
    // Unlike LoadBaml, the case with no flag is written out too, as "None".
    l.Set(1460, o.m_Moo && o.m_Moc ? QStringLiteral("Both")
                : o.m_Moo          ? QStringLiteral("On Open")
                : o.m_Moc          ? QStringLiteral("On Close")
                                   : QStringLiteral("None"));
}

void LoadItg(OrderLoad& l, const COrderFix* fix)
{
    const COrderUpdateItem& o = l.o;
    l.Times();
    l.Num(1002, o.m_MinQty);
    l.Num(1003, o.m_OrderCompletion);
    l.Num(1209, o.m_TargetPctVolume);
    l.Num(1213, o.m_GetDonePrice);
    l.Urgency();
    l.Check(1041, 0x200000);
    l.Set(1042, o.m_Duration ? QStringLiteral("1") : QStringLiteral("0"));
    if (o.m_CrossLmtPrice == 'P') l.Set(1459, QStringLiteral("Peg Market"));
    if (o.m_CrossLmtPrice == 'M') l.Set(1459, QStringLiteral("Peg Mid"));
    // Tested in a fixed order, one bit per word; no bit at all shows as "Off".
    l.Set(1462, (o.m_OrderFlags2 & 0x40000)    ? QStringLiteral("In Line")
                : (o.m_OrderFlags2 & 0x80000)  ? QStringLiteral("All Residuals")
                : (o.m_OrderFlags2 & 0x100000) ? QStringLiteral("On")
                                               : QStringLiteral("Off"));
    // m_SizeLow feeds two controls, and Set lets through whichever of them the template enables.
    l.Set(1703, o.m_SizeLow == -1 ? QStringLiteral("Optimal") : QStringLiteral("No"));
    l.Set(1729, PartText(o.m_SizeLow));
    l.Set(1746, PartText(o.m_SizeMax));
    // The value went out in PctPerSlice ("Optimal" as 0): it comes back from there.
    l.Set(1730, o.m_PctPerSlice == 0 ? QStringLiteral("Optimal") : Number(o.m_PctPerSlice));
    // The coded lists take their first item ("$", "Disabled", "Arrival", "%"), then the code the
    // parameter record holds, when there is one and it names an item.
    const COrderFix none;
    // An empty record stands in for a missing one, so the coded lists below can be filled without
    // a separate branch for null.
    const COrderFix& f = fix ? *fix : none;
    const auto list = [&l](int id, const QString& held) {
        const QStringList items = AlgoOeListItems(l.p.broker, l.p.strategy, id);
        const QString item = ItemOfCode(items, ItgCodeOf(id), held);
        // A held code that names no item falls back to the list's default, so the control does not
        // end up blank.
        l.Set(id, item.isEmpty() ? ItgListDefault(items, id) : item);
    };
    list(1704, f.m_iWouldUnit);
    list(1705, f.m_ialIndex);
    list(1706, f.m_ialStart);
    list(1707, f.m_ialOffsetUnit);
    list(1169, f.m_dayChoice);
    list(1170, f.m_riskChoice);
    list(1171, f.m_neutrality);
    // The lists are set by now, but the numbers need a real record; without one they keep their
    // present values instead of being overwritten with zeros.
    if (!fix) return;
    l.Num(1210, fix->m_iWouldPct);
    l.Num(1211, fix->m_ialOffset);
    l.Num(1214, fix->m_itgValueA);
    l.Num(1212, fix->m_itgValueB);
    l.Num(1004, fix->m_minQtyFirst);
}

void LoadLime(OrderLoad& l, const COrderFix* fix)
{
    const COrderUpdateItem& o = l.o;
    l.Times();
    l.Num(1174, o.m_MinPctVolume);
    l.Num(1176, o.m_MaxPctVolume);
    l.Num(1213, o.m_GetDonePrice);
    l.Urgency();
    // Setting "Y" here is what allows the matching quantity: the refresh after the first pass
    // enables it, and the second pass fills it in.
    l.Set(1703, o.m_Moo ? QStringLiteral("Y") : QStringLiteral("N"));
    l.Set(1165, o.m_Moc ? QStringLiteral("Y") : QStringLiteral("N"));
    // Without a record the remaining controls keep what they have, as their values are not stored
    // in the order's own fields.
    if (!fix) return;
    l.Num(1049, fix->m_openQty);
    l.Num(1050, fix->m_closeQty);
    l.Num(1056, fix->m_cleanupQty);
    l.Num(1058, fix->m_postQty);
    l.Num(1062, fix->m_refillQty);
    l.Num(1060, fix->m_blockLimit);
    l.Num(1214, fix->m_refPrice);
    l.List(1055, fix->m_cleanupType, &AlgoCodes::CleanupType);
    l.List(1169, fix->m_tracking, &AlgoCodes::Tracking);
}

// ---------------------------------------------------------------- spins

// Keys: a list with a quantity edit, stepped by the Up and Down keys alone (no spin beside it).
enum class SpinKind { Whole, Decimal, Price, Quantity, Keys };

// One stepping rule for one control of one panel. What low and high mean depends on the kind, and
// Price and Quantity use neither.
struct Spin {
    AlgoPanel panel;
    int id;
    SpinKind kind;
    double low = 0;    // Whole: the bounds
    double high = 0;   // Decimal: high is the step
    // Read only for Decimal and Price; when false, a step below zero stops at 0.
    bool negatives = false;
    int by = 1; // Keys: the quantity edit's step
};

using P = AlgoPanel;
using SK = SpinKind;
// A control that is not listed cannot be stepped. Trailing fields left out take the defaults
// above, so a Price row without the last flag stays at or above zero.
constexpr Spin kSpins[] = {
    // BAML
    {P::Baml, 1174, SK::Whole, 0, 100},
    {P::Baml, 1176, SK::Whole, 0, 100},
    {P::Baml, 1209, SK::Whole, 1, 100},
    {P::Baml, 1211, SK::Whole, 0, 100},
    {P::Baml, 1210, SK::Price},
    {P::Baml, 1213, SK::Price},
    {P::Baml, 1366, SK::Price, 0, 0, true},
    {P::Baml, 1355, SK::Price, 0, 0, true},
    {P::Baml, 1208, SK::Quantity},
    {P::Baml, 1178, SK::Quantity},
    // CLEARPOOL
    {P::Clearpool, 1174, SK::Whole, 0, 100},
    {P::Clearpool, 1176, SK::Whole, 0, 100},
    {P::Clearpool, 1002, SK::Whole, 0, 100},
    {P::Clearpool, 1209, SK::Whole, 1, 100},
    {P::Clearpool, 1183, SK::Whole, 1, 100},
    {P::Clearpool, 1181, SK::Whole, 1, 100},
    {P::Clearpool, 1185, SK::Whole, 1, 1000},
    {P::Clearpool, 1213, SK::Price},
    {P::Clearpool, 1215, SK::Price},
    {P::Clearpool, 1214, SK::Price},
    {P::Clearpool, 1530, SK::Keys, 0, 2147483647, false, 100}, // Max Floor
    // CITADEL
    {P::Citadel, 1176, SK::Whole, 0, 100},
    {P::Citadel, 1209, SK::Whole, 1, 100},
    {P::Citadel, 1213, SK::Price},
    // ITG
    {P::Itg, 1209, SK::Decimal, 0, 0.1},
    {P::Itg, 1213, SK::Price},
    {P::Itg, 1210, SK::Decimal, 0, 1},
    {P::Itg, 1211, SK::Decimal, 0, 0.01, true},
    {P::Itg, 1214, SK::Decimal, 0, 0.01},
    {P::Itg, 1212, SK::Decimal, 0, 0.01},
    {P::Itg, 1002, SK::Whole, 0, 100},
    {P::Itg, 1004, SK::Whole, 0, 100},
    {P::Itg, 1003, SK::Whole, 0, 100},
    {P::Itg, 1729, SK::Keys, 1, 100, false, 1}, // MOO Part, MOC Part, Auction Vol %
    {P::Itg, 1746, SK::Keys, 1, 100, false, 1},
    {P::Itg, 1730, SK::Keys, 1, 100, false, 1},
    // LIME, WEDBUSH
    {P::Lime, 1174, SK::Whole, 0, 100},
    {P::Lime, 1176, SK::Whole, 0, 100},
    {P::Lime, 1049, SK::Whole, 0, 100},
    {P::Lime, 1050, SK::Whole, 0, 100},
    {P::Lime, 1056, SK::Whole, 0, 100},
    {P::Lime, 1058, SK::Whole, 0, 100},
    {P::Lime, 1062, SK::Whole, 0, 100},
    {P::Lime, 1060, SK::Whole, 0, 100},
    {P::Lime, 1213, SK::Price},
    {P::Lime, 1214, SK::Price},
};

// Returns a pointer into the static table, valid for the whole run, or null when the panel has no
// rule for the control. The first matching row wins, so a pair should appear once.
const Spin* FindSpin(AlgoPanel panel, int id)
{
    for (const Spin& spin : kSpins)
        if (spin.panel == panel && spin.id == id) return &spin;
    return nullptr;
}

} // namespace

// Gives the number of decimals and whether a minus may be typed. An empty result means the control
// has no such rule, which differs from {0, false}, a rule for whole numbers without a sign.
std::optional<AlgoOeEditForm> AlgoOeEditFormOf(AlgoPanel panel, int id)
{
    struct Form {
        AlgoPanel panel;
        int id;
        AlgoOeEditForm form;
    };
    static constexpr Form kForms[] = {
        // BAML: the percentages with four decimals, the prices and offsets with six.
        {P::Baml, 1209, {4, false}},
        {P::Baml, 1211, {4, false}},
        {P::Baml, 1213, {6, false}},
        {P::Baml, 1210, {6, false}},
        {P::Baml, 1366, {6, true}},
        {P::Baml, 1355, {6, true}},
        // CLEARPOOL: the percentages digits only, the prices with four decimals.
        {P::Clearpool, 1209, {0, false}},
        {P::Clearpool, 1185, {0, false}},
        {P::Clearpool, 1183, {0, false}},
        {P::Clearpool, 1181, {0, false}},
        {P::Clearpool, 1213, {4, false}},
        {P::Clearpool, 1215, {4, false}},
        {P::Clearpool, 1214, {4, false}},
        // ITG: Volume Cap % one decimal, the I Would value six, I Would % none, the IAL offset two with
        // a minus, the imbalances two.
        {P::Itg, 1209, {1, false}},
        {P::Itg, 1213, {6, false}},
        {P::Itg, 1210, {0, false}},
        {P::Itg, 1211, {2, true}},
        {P::Itg, 1214, {2, false}},
        {P::Itg, 1212, {2, false}},
    };
    // Both panel and id are compared, because the same id follows another rule elsewhere: 1213
    // takes six decimals for BAML and ITG but four for CLEARPOOL.
    for (const Form& f : kForms)
        if (f.panel == panel && f.id == id) return f.form;
    return std::nullopt;
}

bool IsAlgoOeDigitsOnly(AlgoPanel panel, int id)
{
    // Covers integer controls that AlgoOeEditFormOf does not list. ITG and LIME have none here and
    // always answer false.
    switch (panel) {
    case P::Baml: return id == 1174 || id == 1176 || id == 1178;
    case P::Clearpool: return id == 1174 || id == 1176 || id == 1002;
    case P::Citadel: return id == 1176;
    default: return false;
    }
}

bool HasAlgoOeSpin(AlgoPanel panel, int id)
{
    const Spin* spin = FindSpin(panel, id);
    // Fields of the Keys kind can be stepped but have no spin beside them, so they answer false
    // here while StepAlgoOeField still serves them.
    return spin && spin->kind != SK::Keys;
}

std::optional<QString> StepAlgoOeField(AlgoPanel panel, int id, const QString& text, int delta, double priceInc,
                                       int qtyStep)
{
    const Spin* spin = FindSpin(panel, id);
    if (!spin) return std::nullopt;
    // Only the direction counts: a delta of 3 moves one step up, and 0 or less moves one step
    // down.
    const bool up = delta >= 1;
    switch (spin->kind) {
    case SK::Whole: {
        // The leading whole number (digits after a point dropped), one up or down, within the bounds.
        const qint64 next = qint64(Wire::ToInt(text.trimmed())) + (up ? 1 : -1);
        // The step is taken in 64 bits, so it cannot overflow before the clamp. In a 1 to 100
        // field an empty text goes to 1 either way, and "100" stays at 100 going up.
        return QString::number(std::clamp<qint64>(next, qint64(spin->low), qint64(spin->high)));
    }
    case SK::Decimal:
    case SK::Price: {
        // A price moves by the given increment, or by 0.01 when that is not positive; a Decimal
        // row keeps its step in high, which is no upper bound there.
        const double step = spin->kind == SK::Price ? (priceInc > 0 ? priceInc : 0.01) : spin->high;
        double next = UserNumber::Leading(text.trimmed()) + (up ? step : -step);
        // Going down from 0.005 by 0.01 gives 0 unless the row allows negatives. No upper bound is
        // applied here; the validators check the range.
        if (!spin->negatives && next < 0) next = 0;
        // Six significant digits hide binary rounding: 0.1 plus 0.2 shows as 0.3 and not as a long
        // tail of digits.
        return UserNumber::FromPlain(QString::number(next, 'g', 6));
    }
    case SK::Keys: {
        // The typed number ("Order Qty", "No", "Optimal": 0) by the edit's step within its bounds.
        qint64 typed = 0;
        UserNumber::ReadWhole(text, typed); // in the user's grouping; 0 when none reads
        // For Max Floor, "Order Qty" goes up to 100 and down to 0. For an ITG part, "No" goes to 1
        // in either direction, because its lower bound is 1.
        const qint64 next = typed + (up ? spin->by : -spin->by);
        return QString::number(std::clamp<qint64>(next, qint64(spin->low), qint64(spin->high)));
    }
    case SK::Quantity: {
        // The caller's step is used when positive, and 100 otherwise.
        const qint64 by = qtyStep > 0 ? qtyStep : 100;
        qint64 typed = 0;
        UserNumber::ReadWhole(text, typed);
        const qint64 next = typed + (up ? by : -by);
        // The floor is 100 whatever the step: an empty field going down gives 100. The result has
        // no grouping, even if the typed text had some.
        return QString::number(std::clamp<qint64>(next, 100, 2147483647));
    }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- values

AlgoOeCheck AlgoOeFailure(quint32 textId, int focus)
{
    // The text is loaded at once and travels with the control's id, so the caller can show it and
    // set the focus without knowing the rule.
    return {LoadResString(textId), focus};
}

qint32 CAlgoOeValues::Int(int id) const
{
    // Read through the wire helper, unlike Real below, which follows the user's decimal separator.
    return Wire::ToInt(Text(id));
}

double CAlgoOeValues::Real(int id) const
{
    return UserNumber::Leading(Text(id)); // as typed, in the user's separator or '.'
}

// ---------------------------------------------------------------- tables

std::span<const AlgoOeControl> AlgoOeControls(AlgoPanel panel)
{
    // The spans view static tables and stay valid. An unknown broker's panel gives an empty span,
    // so loops over it do nothing.
    switch (panel) {
    case AlgoPanel::Baml: return kBamlControls;
    case AlgoPanel::Citadel: return kCitadelControls;
    case AlgoPanel::Clearpool: return kClearpoolControls;
    case AlgoPanel::Itg: return kItgControls;
    case AlgoPanel::Lime: return kLimeControls;
    case AlgoPanel::None: break;
    }
    return {};
}

const AlgoOeControl* FindAlgoOeControl(AlgoPanel panel, int id)
{
    // The pointer leads into the static table and outlives the span. Null means that the panel has
    // no control with this id.
    for (const AlgoOeControl& c : AlgoOeControls(panel))
        if (c.id == id) return &c;
    return nullptr;
}

// Gives the template's controls before interlocks are applied. An unknown pair of broker and
// strategy gives an empty set, which leaves the whole panel disabled; template 606 gives just the
// two times.
QSet<int> AlgoOeTemplateControls(const QString& broker, const QString& strategy)
{
    const int templateId = AlgoTemplateOf(broker, strategy);
    for (const Template& t : kTemplates)
        if (t.id == templateId) return QSet<int>(t.controls.begin(), t.controls.end());
    return {};
}

CAlgoOeValues MakeAlgoOeValues(const QString& broker, const QString& strategy)
{
    CAlgoOeValues p;
    // Broker and strategy must be set before the refresh below, which picks the template by them.
    p.broker = broker;
    p.strategy = strategy;
    // These starting times stay when neither the defaults nor an order brings others, as both
    // loaders skip an absent time.
    p.Set(1166, QStringLiteral("093000"));
    p.Set(1167, QStringLiteral("160000"));
    RefreshAlgoOeEnabled(p);
    return p;
}

void RefreshAlgoOeEnabled(CAlgoOeValues& p)
{
    // Starts again from the whole template each time, so a control removed by an earlier choice
    // returns once that choice is undone. The rules below only remove, hence they cannot enable
    // something outside the template.
    p.enabled = AlgoOeTemplateControls(p.broker, p.strategy);
    auto only = [&](int id, bool on) {
        if (!on) p.enabled.remove(id);
    };
    const QString& s = p.strategy;
    switch (AlgoPanelOf(p.broker)) {
    case AlgoPanel::Baml:
        // SMA's display, peg and discretion controls depend on Allow Post. Their texts are kept
        // while disabled, so ticking the box again brings them back.
        if (s == u"SMA")
            for (int id : {1208, 1459, 1366, 1355})
                only(id, p.Checked(1029));
        if (s == u"QMOC") only(1168, p.Text(1460) != u"MOC Only");
        // At urgency 1 and 5 the maximum is off, so ApplyBaml does not write it and the validator
        // does not check it.
        if (s == u"INSTINCT") only(1176, p.Text(1168) != u"1" && p.Text(1168) != u"5");
        // The custom text is fixed once an order is out; disabled here, it is also left unwritten
        // when the change is mapped.
        only(1023, !p.changing);
        break;
    case AlgoPanel::Citadel:
    case AlgoPanel::Clearpool: only(1023, !p.changing); break;
    case AlgoPanel::Itg:
        if (s == u"DYNAMIC IS") only(1170, p.Text(1168) != u"Zero");
        // A market price offers no limit to compare with, so the second price is disabled and
        // ValidateItg skips the comparison too. The test looks for the market word anywhere in the
        // text, which also covers longer price words that contain it.
        if (s == u"SLIMIT") only(1213, !p.priceText.contains(LoadResString(IDS_PRICE_MKT)));
        only(1705, !p.changing);
        break;
    case AlgoPanel::Lime:
        // Each quantity follows its own part. For a strategy without the open or close part the
        // quantity is not in the template either, and removing it has no effect.
        only(1049, p.Text(1703) == u"Y");
        only(1050, p.Text(1165) == u"Y");
        break;
    case AlgoPanel::None: break;
    }
}

void AlgoOeSelectionChanged(CAlgoOeValues& p, int id)
{
    // The new text must already be in the values when this is called. The residual choice is reset
    // before the refresh disables it, so the locked control shows "Disabled" instead of an old
    // choice.
    if (AlgoPanelOf(p.broker) == AlgoPanel::Itg && p.strategy == u"DYNAMIC IS" && id == 1168 && p.Text(1168) == u"Zero")
        p.Set(1170, QStringLiteral("Disabled"));
    RefreshAlgoOeEnabled(p);
}

QStringList AlgoOeListItems(const QString& broker, const QString& strategy, int id)
{
    // Items can depend on the strategy as well as on the panel, so a list has to be filled again
    // when the strategy changes. An id without a list gives an empty one.
    switch (AlgoPanelOf(broker)) {
    case AlgoPanel::Baml: return BamlList(strategy, id);
    case AlgoPanel::Citadel:
        if (id == 1168) return {"Super Passive", "Passive", "Moderate", "Aggressive", "Super Aggressive"};
        if (id == 1460) return {"On Open", "On Close", "Both", "None"};
        return {};
    case AlgoPanel::Clearpool:
        // The blank is a real choice here: ApplyClearpool then leaves the risk factor unwritten.
        if (id == 1168) return {"", "1", "2", "3", "4", "5"};
        // The blank third item is the state that ApplyClearpool sends as a separate bit.
        if (id == 1703 || id == 1165) return {"Y", "N", ""};
        if (id == 1530) return {"Order Qty"};
        return {};
    case AlgoPanel::Itg: return ItgList(strategy, id);
    case AlgoPanel::Lime:
        if (id == 1703 || id == 1165) return {"Y", "N"};
        if (id == 1055) return {"MKT", "CONTRA", "AVGPX"};
        // JUICE has no level 0: it offers ten items where the other strategies offer eleven.
        if (id == 1168) return strategy == u"JUICE" ? Numbers(1, 10) : Numbers(0, 10);
        if (id == 1169) return AlgoCodes::TrackingModels();
        return {};
    case AlgoPanel::None: break;
    }
    return {};
}

// ---------------------------------------------------------------- defaults

void LoadAlgoOeDefaults(CAlgoOeValues& p, const CAlgoStrat& record)
{
    const AlgoPanel panel = AlgoPanelOf(p.broker);
    for (const AlgoOeControl& c : AlgoOeControls(panel)) {
        // The enabled set is not changed inside the loop, so what is loaded depends on the state
        // at entry. MakeAlgoOeValues leaves the values ready for this.
        if (!p.On(c.id)) continue;
        QString value;
        switch (c.kind) {
        case K::Time:
            // The continue belongs to the loop and not to the switch, so Set below is skipped and
            // the earlier time stays.
            if (!record.Time(c.recordTag)) continue; // no time: the picker keeps its own
            value = FormatTimeHms(record.Time(c.recordTag));
            break;
        case K::Int:
        // Checks are stored as numbers, and their texts "1" and "0" are the ones OrderLoad::Check
        // writes too.
        case K::Check: value = QString::number(record.Int(c.recordTag)); break;
        case K::Real: value = Number(record.Real(c.recordTag)); break;
        case K::List:
        case K::Text:
            value = record.Text(c.recordTag);
            // An ITG list saved without a choice shows the item its empty code stands for, not a
            // blank; lists without a code function stay empty.
            if (value.isEmpty() && c.kind == K::List && panel == AlgoPanel::Itg)
                value = ItgListDefault(AlgoOeListItems(p.broker, p.strategy, c.id), c.id);
            break;
        case K::Combo:
            // CLEARPOOL's only combo has a field of its own: a negative display stands for the
            // whole quantity and shows as the word.
            if (panel == AlgoPanel::Clearpool) // Max Floor
                value = record.m_display < 0 ? QStringLiteral("Order Qty") : QString::number(record.m_display);
            else if (c.recordTag == 88) // Auction Vol %
                value = record.m_auctionPct == 0 ? QStringLiteral("Optimal") : Number(record.m_auctionPct);
            else
                value = record.Text(c.recordTag);
            break;
        }
        p.Set(c.id, value);
    }
    // Runs after the whole set is loaded, since the interlocks compare several of the new values
    // with each other's controls.
    RefreshAlgoOeEnabled(p);
}

void SaveAlgoOeDefaults(const CAlgoOeValues& p, CAlgoStrat& record)
{
    const AlgoPanel panel = AlgoPanelOf(p.broker);
    // Cleared first, so a control that is disabled now leaves nothing behind from an earlier save.
    record.Reset();
    for (const AlgoOeControl& c : AlgoOeControls(panel)) {
        if (!p.On(c.id)) continue;
        const QString text = p.Text(c.id);
        switch (c.kind) {
        case K::Time: record.SetTime(c.recordTag, ParseTimeHms(text)); break;
        case K::Int:
        // An empty or unticked box is stored as 0, the same value the load shows as "0".
        case K::Check: record.SetInt(c.recordTag, Wire::ToInt(text)); break;
        case K::Real: record.SetReal(c.recordTag, UserNumber::Leading(text)); break;
        case K::List: record.SetText(c.recordTag, text); break;
        case K::Text:
            // SMART's text is stored in capitals at full length, while the other strategies keep
            // at most eight characters.
            if (panel == AlgoPanel::Citadel)
                record.SetText(c.recordTag, p.strategy == u"SMART" ? text.toUpper() : text.left(8));
            else
                record.SetText(c.recordTag, text);
            break;
        case K::Combo:
            if (panel == AlgoPanel::Clearpool)
                record.m_display = text == u"Order Qty" ? -1 : Wire::ToInt(text);
            else if (c.recordTag == 88)
                record.m_auctionPct = text == u"Optimal" ? 0 : Wire::ToInt(text);
            else
                record.SetText(c.recordTag, text);
            break;
        }
    }
}

void LoadAlgoOeOrder(CAlgoOeValues& p, const COrderUpdateItem& order, const COrderFix* fix)
{
    // Twice: the controls that interlocks enable (SMA's Allow Post, LIME's parts) load on the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        // fix may be null; only ITG and LIME use it, and both then leave their record-based
        // numbers as they are.
        OrderLoad load{p, order};
        switch (AlgoPanelOf(p.broker)) {
        case AlgoPanel::Baml: LoadBaml(load); break;
        case AlgoPanel::Citadel: LoadCitadel(load); break;
        case AlgoPanel::Clearpool: LoadClearpool(load); break;
        case AlgoPanel::Itg: LoadItg(load, fix); break;
        case AlgoPanel::Lime: LoadLime(load, fix); break;
        case AlgoPanel::None: break;
        }
        // Must run inside the loop: for a LIME order with the open flag, pass one sets "Y", this
        // call enables Open Qty, and pass two loads it.
        RefreshAlgoOeEnabled(p);
    }
}

// Expects an order that already has its quantity and whose panel bits and auction flags are clear.
// No check is made here, so ValidateAlgoOe has to be asked first.
void ApplyAlgoOeValues(const CAlgoOeValues& p, COrderMsg& order)
{
    switch (AlgoPanelOf(p.broker)) {
    case AlgoPanel::Baml: ApplyBaml(p, order); break;
    case AlgoPanel::Citadel: ApplyCitadel(p, order); break;
    case AlgoPanel::Clearpool: ApplyClearpool(p, order); break;
    case AlgoPanel::Itg: ApplyItg(p, order); break;
    case AlgoPanel::Lime: ApplyLime(p, order); break;
    case AlgoPanel::None: break;
    }
}

// Pass null for order when there is none yet: rules that need its quantity, side or limit price
// are then left out. A broker without a panel has nothing to check and gets the empty result.
AlgoOeCheck ValidateAlgoOe(const CAlgoOeValues& p, const COrderMsg* order)
{
    switch (AlgoPanelOf(p.broker)) {
    case AlgoPanel::Baml: return ValidateBaml(p, order);
    case AlgoPanel::Citadel: return ValidateCitadel(p);
    case AlgoPanel::Clearpool: return ValidateClearpool(p, order);
    case AlgoPanel::Itg: return ValidateItg(p, order);
    case AlgoPanel::Lime: return ValidateLime(p);
    case AlgoPanel::None: break;
    }
    return {};
}
