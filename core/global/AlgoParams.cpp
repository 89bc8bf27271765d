// CGlobal: an algorithmic order's parameters from its broker's strategy definition, the
// codes of the words chosen in the algo windows, and the small price texts of the order lists.
#include "core/cache/AlgoStrat.h"
#include "core/cache/BaseCache.h"
#include "core/cache/OrderFix.h"
#include "core/global/AlgoBrokers.h"
#include "core/global/DisplayNames.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/OrderTexts.h"

namespace {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// The code of value in the table; other (or, with keep, the value itself) otherwise.
QString Pick(const QString& value, Pairs table, const QString& other)
{
    // EncodeAlgoParamValue passes the value itself as other, so a word without a code goes through
    // unchanged.
    for (const auto& [from, to] : table)
        if (value == QLatin1String(from)) return QLatin1String(to);
    return other;
}

// The OrderFlags2 bits of the record's yes/no options, in order.
constexpr std::pair<qint32 CAlgoStrat::*, qint32> kOptionBits[] = {
    {&CAlgoStrat::m_preOpen, 0x80},        {&CAlgoStrat::m_crossOnly, 0x100},  {&CAlgoStrat::m_allowPost, 0x200},
    {&CAlgoStrat::m_buyBack, 0x1000},      {&CAlgoStrat::m_singleFill, 0x800}, {&CAlgoStrat::m_excludeBlocks, 0x2000},
    {&CAlgoStrat::m_auctionOnly, 0x200000}};

// "Optimal" -1, "No" 0, a number that number.
qint32 SizeCode(const QString& text, bool numberIsZero)
{
    // The two words are tested before numberIsZero, so "Optimal" stays -1 in either mode. "500"
    // gives 500, or 0 with numberIsZero.
    if (text == u"Optimal") return -1;
    if (text == u"No") return 0;
    return numberIsZero ? 0 : Wire::ToInt(text.toLatin1());
}

// The record's time of day as the order's "YYYYMMDDhhmmss" text of today; empty when no
// time is set.
QString TimeField(TimeValue t)
{
    // 9:30 gives today's date followed by "093000". Midnight can't be told from "not set" and also
    // gives an empty text.
    const QString hms = FormatTimeHms(t);
    if (hms.size() != 6 || hms == u"000000") return {};
    return GetTodayYmd() + hms;
}

void FillOrderFix(const CAlgoStrat& def, COrderFix& fix)
{
    // Skips empty words, so that the record keeps its initial value. Without the test an empty
    // m_wouldUnit would be sent through WouldUnit and come out as its fallback "4".
    auto text = [](const QString& word, QString& field, QString (*code)(const QString&)) {
        if (!word.isEmpty()) field = code(word);
    };
    // The numbers are copied as they are, zero included.
    fix.m_minQtyFirst = def.m_minQtyFirst;
    fix.m_iWouldPct = def.m_wouldPct;
    fix.m_ialOffset = def.m_ialOffset;
    fix.m_itgValueA = def.m_maxBuyImbalance;
    fix.m_itgValueB = def.m_maxSellImbalance;
    text(def.m_wouldUnit, fix.m_iWouldUnit, &AlgoCodes::WouldUnit);
    text(def.m_ialIndex, fix.m_ialIndex, &AlgoCodes::IalIndex);
    text(def.m_ialStart, fix.m_ialStart, &AlgoCodes::IalStart);
    text(def.m_ialOffsetUnit, fix.m_ialOffsetUnit, &AlgoCodes::IalOffsetUnit);
    text(def.m_finishDay, fix.m_dayChoice, &AlgoCodes::FinishDay);
    text(def.m_residualRisk, fix.m_riskChoice, &AlgoCodes::ResidualRisk);
    text(def.m_cashLimit, fix.m_neutrality, &AlgoCodes::CashConstraint);
    // An execution price or model without a code leaves the field as it was.
    if (const QString code = AlgoCodes::CleanupType(def.m_cleanupType); !code.isEmpty()) fix.m_cleanupType = code;
    if (const QString code = AlgoCodes::Tracking(def.m_tracking); !code.isEmpty()) fix.m_tracking = code;
}

} // namespace

// The same word has different codes by destination: "Low" is "2" for ITG, "Low" for CLEARPOOL and
// "L" for the rest. Note the argument order, strategy before destination.
QString CGlobal::EncodeAlgoParamValue(const QString& value, const QString& strategy, const QString& dest)
{
    // The strategy is tested before the destination, so QMOC uses its own three words wherever it
    // is sent.
    if (strategy == u"QMOC")
        return Pick(value, {{"Start Earlier", "L"}, {"Standard", "M"}, {"Start Later", "H"}}, value);
    if (dest == u"ITG")
        return Pick(value, {{"Zero", "0"}, {"Low", "2"}, {"Medium", "5"}, {"High", "8"}, {"Extreme", "15"}}, value);
    if (dest == u"CLEARPOOL") return value;
    // Kept out of the table below because its code depends on the strategy: "G" for GETDONE, "H"
    // otherwise.
    if (value == u"High") return strategy == u"GETDONE" ? QStringLiteral("G") : QStringLiteral("H");
    return Pick(value,
                {{"Low", "L"},
                 {"Medium", "M"},
                 {"Extreme", "I"},
                 {"Super Passive", "1"},
                 {"Passive", "2"},
                 {"Moderate", "3"},
                 {"Aggressive", "4"},
                 {"Super Aggressive", "5"}},
                value);
}

// Overwrites the order's parameters with the stored defaults of its destination and strategy, so
// m_Dest and m_Strategy must be set before the call. False means that no definition was found and
// the order is unchanged. Some fields are replaced in any case, others only if the definition has
// a value.
bool CGlobal::ApplyAlgoDefaults(COrderMsg& order)
{
    CBaseCache& cache = GetCache();
    // Destination "ITG" with strategy "ACTIVE" looks up "ITG_ACTIVE".
    const QString key = order.m_Dest + u'_' + order.m_Strategy;
    const auto found = cache.m_algoStrategies.find(QStringView(key));
    if (found == cache.m_algoStrategies.end() || !found->second) return false;
    const CAlgoStrat& def = *found->second;
    // These are references into the order, not copies. They hold because nothing below writes
    // m_Dest or m_Strategy; the venue goes to m_RealDest.
    const QString& dest = order.m_Dest;
    const QString& strategy = order.m_Strategy;

    // Unset times clear the order's times, since TimeField then returns an empty text.
    order.m_StartTime = TimeField(def.m_startTime);
    order.m_EndTime = TimeField(def.m_endTime);

    // From here to the price deviations the values are copied without a test, so a zero in the
    // definition replaces what the order had.
    order.m_MinPctVolume = def.m_minPctVolume;
    order.m_MaxPctVolume = def.m_maxPctVolume;
    order.m_MinCrossQty = def.m_minCrossQty;
    order.m_MinQty = def.m_minQty;
    order.m_OrderCompletion = def.m_finishQty;
    order.m_TargetPctVolume = def.m_targetPctVolume;
    order.m_PctPerSlice = def.m_auctionPct;
    // For ITG these two sizes are provisional: the open and close parts further down may replace
    // them.
    order.m_SizeLow = qint32(def.m_lowerTargetPct);
    order.m_SizeMax = qint32(def.m_upperTargetPct);
    order.m_Discretion = def.m_discretion;
    order.m_PegDiff = def.m_pegOffset;
    order.m_SpeedPrice = def.m_speedPrice;
    order.m_SpeedTarget = def.m_speedTarget;
    order.m_GetDonePrice = def.m_wouldPrice;
    order.m_MaxLowPctDeviation = def.m_lowerPrice;
    order.m_MaxHighPctDeviation = def.m_upperPrice;

    // The strategy bits travel in the second order flags (OrderFlags 0x80 is the road's TIF-close bit).
    for (const auto& [option, bit] : kOptionBits)
        if (def.*option) order.m_OrderFlags2 |= bit;
    // At most one of the three bits is added, and another text adds none. As with the options
    // above, bits are only set: one that the order already carries stays on.
    const QString& style = def.m_positMarket;
    if (style == u"In Line")
        order.m_OrderFlags2 |= 0x40000;
    else if (style == u"All Residuals")
        order.m_OrderFlags2 |= 0x80000;
    else if (style == u"On")
        order.m_OrderFlags2 |= 0x100000;

    if (!def.m_scaling.isEmpty()) order.m_Scaling = char(def.m_scaling[0].unicode());
    if (!def.m_mode.isEmpty()) order.m_Mode = CDisplayNames::ParseRouteKind(def.m_mode);
    // Outside ITG the first character of the text is the code. The two ITG words both begin with
    // "Peg", so they are matched whole; another ITG text leaves the field as it was.
    if (const QString& cross = def.m_crossPrice; !cross.isEmpty()) {
        if (dest != u"ITG")
            order.m_CrossLmtPrice = char(cross[0].unicode());
        else if (cross == u"Peg Market")
            order.m_CrossLmtPrice = 'P';
        else if (cross == u"Peg Mid")
            order.m_CrossLmtPrice = 'M';
    }
    if (!def.m_venue.isEmpty()) order.m_RealDest = def.m_venue;
    // m_SettlementDate receives the one-character settlement code here, not a date.
    if (!def.m_settlement.isEmpty()) order.m_SettlementDate = QString(SettlementTypeCode(def.m_settlement));
    if (!def.m_urgency.isEmpty()) order.m_RiskFactor = EncodeAlgoParamValue(def.m_urgency, strategy, dest);
    // 0 is no display default (the stored form leaves it out): the order keeps its own.
    if (def.m_display) order.m_Display = def.m_display < 0 ? order.m_Qty : def.m_display;
    // ITG ACTIVE's Must Finish check box.
    if (strategy == u"ACTIVE") order.m_Duration = def.m_mustFinish ? 1 : 0;
    // Replaces the order's text even when the definition has none.
    order.m_User = def.m_custom.trimmed();
    // For CITADEL, SMART keeps the full length in upper case, while the other strategies are cut
    // to 8 characters. The trim comes first, so leading blanks don't use up any of the 8.
    if (dest == u"CITADEL") order.m_User = strategy == u"SMART" ? order.m_User.toUpper() : order.m_User.left(8);

    const QString &open = def.m_openPart, &close = def.m_closePart;
    // "Y" and "N" set or clear the flag; another text, empty included, keeps the order's own
    // choice.
    if (dest == u"CLEARPOOL") {
        if (open == u"Y") order.m_Moo = true;
        if (open == u"N") order.m_Moo = false;
        if (close == u"Y") order.m_Moc = true;
        if (close == u"N") order.m_Moc = false;
    } else if (dest == u"ITG") {
        // Must come after the target percentages were copied, because it overrides them. For VOL
        // PARTICIPATION an open part of "500" gives 0, while a close part of "500" still gives
        // 500.
        if (!open.isEmpty()) order.m_SizeLow = SizeCode(open, strategy == u"VOL PARTICIPATION");
        if (!close.isEmpty()) order.m_SizeMax = SizeCode(close, false);
    } else if (dest == u"LIME" || dest == u"WEDBUSH") {
        // Unlike CLEARPOOL, anything but "Y" clears the flag here, so an empty text switches it
        // off.
        order.m_Moo = open == u"Y";
        order.m_Moc = close == u"Y";
    } else {
        // The remaining brokers have one auction choice that can switch the flags on but not off.
        // "MOC Only" sets the bit 0x400 and leaves m_Moc alone.
        const QString& auction = def.m_auction;
        if (auction == u"On Open") order.m_Moo = true;
        if (auction == u"On Close" || auction == u"Close Included") order.m_Moc = true;
        if (auction == u"Both") order.m_Moo = order.m_Moc = true;
        if (auction == u"MOC Only") order.m_OrderFlags2 |= 0x400;
    }

    // Starts from a new record, so no code from an earlier strategy of this order is mixed in. It
    // has to be filled before FormatTags turns it into the order's two tag texts.
    COrderFix fix;
    FillOrderFix(def, fix);
    fix.FormatTags(order.m_Fix1, order.m_Fix2);
    return true;
}

// ---------------------------------------------------------------- price texts

QString CGlobal::GetPriceBaseText(char letter)
{
    // 'M' and 'P' are also the letters that ApplyAlgoDefaults stores for "Peg Mid" and "Peg
    // Market". An unknown letter gives an empty text.
    switch (letter) {
    case 'B': return QStringLiteral("BID");
    case 'F': return QStringLiteral("FAR");
    case 'M': return QStringLiteral("MID");
    case 'N': return QStringLiteral("NEAR");
    case 'O': return QStringLiteral("OFFER");
    case 'P': return QStringLiteral("MARKET");
    default: return {};
    }
}

QString CGlobal::GetPegTypeText(const QString& text)
{
    static constexpr std::pair<char16_t, quint32> kPegs[] = {
        {u'R', IDS_PEG_PRIMARY}, {u'P', IDS_PEG_MARKET}, {u'M', IDS_PEG_MID_MARKET}, {u'T', IDS_PEG_BEST}};
    // The letter may stand anywhere in the text, and table order settles a text with several: one
    // holding both P and R gives the primary peg, because R is tested first.
    for (const auto& [letter, id] : kPegs)
        if (text.contains(QChar(letter))) return LoadResString(id);
    return {};
}

// Gives the letters that GetPegTypeText understands. These numbers are not those of
// PriceTypeParts, where 7 and 8 are stop orders and not pegs, so the two must not be mixed. 0
// means that the type has no letter.
char COrderEntryWindowOps::PriceTypeLetter(int priceType)
{
    switch (priceType) {
    case 6: return 'R';
    case 7: return 'P';
    case 8: return 'M';
    case 9: return 'T';
    default: return 0;
    }
}

namespace {

// Splits the price into a text, a second number and a type word. The outputs are cleared first, so
// a caller may reuse its variables from row to row, and a price type without a case here leaves
// them empty and 0.
void PriceTypeParts(const COrderFields& order, QString& priceText, double& priceValue, QString& typeText)
{
    priceText.clear();
    typeText.clear();
    priceValue = 0;
    // This flag matters only for types 7 and 8, where it selects the S-prefixed wording.
    const bool shaded = (order.m_OrderFlags & 4) != 0;
    switch (order.m_PriceType) {
    case 1:
        // Type 1 is a plain market order unless this flag marks it as trailing. The text then
        // holds the trailing amount and the number the increment: 0.50 and 0.05, for example.
        if (order.m_OrderFlags & 0x20000) {
            priceText = FormatPrice(order.m_TrailAmt);
            priceValue = order.m_TrailInc;
            typeText = LoadResString(IDS_PRICE_T_STP);
        } else {
            priceText = LoadResString(IDS_PRICE_MKT);
        }
        break;
    case 2: priceText = LoadResString(IDS_PRICE_MKT_CLO); break;
    case 5: priceText = FormatPrice(order.m_LmtPrice); break;
    case 6:
        priceText = FormatPrice(order.m_LmtPrice);
        typeText = LoadResString(IDS_PRICE_CLO);
        break;
    case 7:
        priceText = FormatPrice(order.m_StpPrice);
        typeText = LoadResString(shaded ? IDS_WORD_S_STP : IDS_WORD_STP);
        break;
    case 8:
        priceText = FormatPrice(order.m_StpPrice);
        // The stop price goes into the text and the limit into the number: stop 10.00 with limit
        // 9.90 shows 10.00 as text and returns 9.90 as priceValue.
        priceValue = order.m_LmtPrice;
        typeText = LoadResString(shaded ? IDS_PRICE_S_STP_LMT : IDS_PRICE_STP_LMT);
        break;
    case 13: priceText = LoadResString(IDS_PRICE_CLO); break;
    case 14: priceText = LoadResString(IDS_PRICE_PEG); break;
    case 15: priceText = LoadResString(IDS_PRICE_MTL); break;
    case 28:
        priceText = FormatPrice(order.m_LmtPrice);
        typeText = QStringLiteral("FUNARI");
        break;
    default: break;
    }
}

} // namespace

// Shares PriceTypeParts with the order update version below, so an order and its updates are
// worded alike.
void CGlobal::GetOrderPriceTypeText(const COrderMsg& order, QString& priceText, double& priceValue, QString& typeText)
{
    PriceTypeParts(order, priceText, priceValue, typeText);
}

void CGlobal::GetOrderItemPriceTypeText(const COrderUpdateItem& order, QString& priceText, double& priceValue,
                                        QString& typeText)
{
    PriceTypeParts(order, priceText, priceValue, typeText);
}
