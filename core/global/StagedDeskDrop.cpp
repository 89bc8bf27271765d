// CStagedOrder from a staged order dropped from the order desk (its record and its texts are the
// cache's and the global services'; the rest of the record is core/trading/StagedOrder.cpp).
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/cache/DeskStageOrder.h"
#include "core/global/Global.h"
#include "core/trading/StagedOrder.h"
#include "protocol/texts/OrderTexts.h"

// Copies the desk's order into this record tag by tag, with one table of pairs for each value
// type, so a further plain field needs only a pair in the table of its type. Nothing is cleared
// first: a tag that is not set here, such as the side text when the side is 0, keeps what the
// record already held.
void CStagedOrder::FromDeskStageOrder(const CDeskStageOrder& d)
{
    SetFlag(Selected, d.m_StageFlag);
    SetFlag(OrderFlags100, (d.m_OrderFlags & CDeskStageOrder::FlagFwdDesk) != 0);
    SetText(PriceText, d.m_PriceText);
    SetText(PriceQualifier, d.m_PriceTypeText);
    SetDouble(SecondPrice, d.m_StopLimitPrice);
    // Set for every dropped order, whatever the desk's record holds.
    SetFlag(OrderFlags1000000, true);
    const std::pair<int, qint32> ints[] = {
        {Qty, d.m_Qty},
        {RefreshInterval, d.m_RefreshInterval},
        {PingInterval, d.m_PingInterval},
        {MinPctVolume, d.m_MinPctVolume},
        {MaxPctVolume, d.m_MaxPctVolume},
        {Display, d.m_Display},
        {Duration, d.m_Duration},
        {PriceTolerance, d.m_PriceTolerance},
        {IgnorePrintsSize, d.m_IgnorePrintsSize},
        {IgnorePrintsPct, d.m_IgnorePrintsPct},
        {QtyToleranceSize, d.m_QtyToleranceSize},
        {MarketStructure, d.m_MarketStructure},
        {OrderCompletion, d.m_OrderCompletion},
        {Auction, d.m_Auction},
        {QtyTolerancePct, d.m_QtyTolerancePct},
        {SizeLow, d.m_SizeLow},
        {SizeMax, d.m_SizeMax},
        {LocateQty, d.m_LocateQty},
        {MinQty, d.m_MinQty},
        {ParentRecordId, d.m_ParentRecordId},
    };
    for (const auto& [tag, value] : ints)
        SetInt(tag, value);
    // The desk holds this as a double but the record takes a whole number: 12.7 becomes 12 and
    // -12.7 becomes -12. Converting NaN, an infinity or a value too large for the integer type is
    // undefined in C++, hence the finite test, with 0 as its fallback, and the clamp before the
    // cast.
    SetInt(PctPerSlice,
           std::isfinite(d.m_PctPerSlice) ? qint64(std::trunc(std::clamp(d.m_PctPerSlice, -1e9, 1e9))) : 0);
    const std::pair<int, double> doubles[] = {
        {Premium, d.m_Premium},
        {Ratio, d.m_Ratio},
        {CashComponent, d.m_CashComponent},
        {Tilt, d.m_Tilt},
        {TargetPctVolume, d.m_TargetPctVolume},
        {TargetPrice, d.m_TargetPrice},
        {ReactPrice, d.m_ReactPrice},
        {MaxHighPctDeviation, d.m_MaxHighPctDeviation},
        {MaxLowPctDeviation, d.m_MaxLowPctDeviation},
        {ExecPriceLmt, d.m_ExecPriceLmt},
        {AvgPriceLmt, d.m_AvgPriceLmt},
        {PegDiff, d.m_PegDiff},
        {Discretion, d.m_Discretion},
    };
    for (const auto& [tag, value] : doubles)
        SetDouble(tag, value);
    // The table holds pointers to avoid copying the strings. They point into d, which outlives the
    // loop that reads them.
    const std::pair<int, const QString*> texts[] = {
        {Acct, &d.m_Acct},
        {PairId, &d.m_PairId},
        {Sym, &d.m_Sym},
        {Dest, &d.m_Dest},
        {Strategy, &d.m_Strategy},
        {User, &d.m_User},
        {TempId, &d.m_TempId},
        {EspAoePriceType, &d.m_EspAoePriceType},
        {SorPreference, &d.m_SorPreference},
        {LocateBroker, &d.m_LocateBroker},
        {BatchId, &d.m_BatchId},
    };
    for (const auto& [tag, value] : texts)
        SetText(tag, *value);
    // Language-free texts: the record travels between languages in the staged files.
    if (d.m_Side != 0) SetText(SideText, GetSideName(char16_t(static_cast<unsigned char>(d.m_Side))));
    SetText(AggressionText, AggressionCode(d.m_ExecAggression));
    // An unset flag is written as "N" rather than left out, so a "Y" from an earlier fill cannot
    // survive.
    auto yesNo = [](bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); };
    SetText(Moo, yesNo(d.m_Moo));
    SetText(Moc, yesNo(d.m_Moc));
    SetText(OpportunisticTrade, yesNo(d.m_OpportunisticTrade));
    SetText(TakeLiquidity, yesNo(d.m_TakeLiquidity));
    // The desk's destination serves as the broker here, and with the strategy it picks the table:
    // "H" becomes "Start Later" for QMOC but "High" for a destination without a table of its own.
    // The table texts are fixed English, as the rule on language-free texts above requires.
    SetText(RiskFactor, CGlobal::AlgoParamText(d.m_RiskFactor, d.m_Strategy, d.m_Dest));
    const std::pair<int, const QString*> times[] = {
        {StartTime, &d.m_StartTime},
        {EndTime, &d.m_EndTime},
        {OrderRcvdTime, &d.m_OrderRcvdTime},
        {LocateTime, &d.m_LocateTime},
    };
    // The desk's times are texts, so each goes through ReadTimeText before it is stored as a time.
    for (const auto& [tag, value] : times)
        SetTime(tag, CStagedOrder::ReadTimeText(*value));
}
