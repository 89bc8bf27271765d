/*
 * Describes the automation record types in one static table and holds one record's values against
 * such a description. A record keeps a pointer to its type and one slot per field, so access by
 * name goes through the type's Find to an index and from there to the slot. The type objects are
 * built on first use and then only read, and records made by kind share them. ToMap and FromMap
 * carry a whole record to and from its session bus form, and FromMap checks a client's values
 * before any of them reaches the slots.
 */
#include "automation/AxRecords.h"

#include <QMetaType>
#include <cstring>
#include <limits>

namespace {
// The rows must stand in the order of AxRecordKind, because Of uses the kind's number as the row
// index. A new kind needs its row at the same position as its enumerator, before Count.
const std::vector<CAxRecordType>& AxRecordTypeTable()
{
    // Built once, on the first call, and never changed afterwards, so references and pointers to
    // the rows stay good while the program runs. The size is typed in by hand and not worked out
    // from the fields. It fits a layout with 4-byte text pointers: QuoteRqst has three texts (12),
    // a long (4) and a 16-bit flag padded to 4, which gives 20. A change to a field list therefore
    // means checking its size too.
    static const std::vector<CAxRecordType> types = {
    {AxRecordKind::OrderUpdate, "structJUXOrderUpdate", "{5D4A5545-619F-48AB-8E64-0CAB14A92F6F}", 440,
     {
      "bstrAction", "bstrUserId", "bstrAccount", "nSeqNo", "bstrSide", "bstrSymbol", "nQuantity",
      "nMinQuantity", "nLvsQuantity", "fLmtPrice", "fStpPrice", "nPriceType", "bstrClOrderId",
      "bstrExchClOrderId", "bstrExchOrderId", "fUrStpdPrice", "bstrTif", "bstrDestination", "bstrExecBroker",
      "bstrExecInst", "nOrderStatus", "fAvgExecPrice", "nCumExecQuantity", "bstrOrderTime", "bstrUpdateTime",
      "bstrLogMessage", "nOrderRecordId", "nDbsNo", "bstrInstrument", "nDisplay", "nRefreshQty", "fDiscretion",
      "fPegDiff", "bSvrStpReleased", "bstrBatchId", "bstrStrategy", "bstrStartTime", "bstrEndTime",
      "bstrPairId", "nDuration", "nMaxPctVolume", "nMinPctVolume", "nExecAggression", "nPingInterval",
      "nRefreshInterval", "fPctPerSlice", "fPremium", "fRatio", "fCashComponent", "bstrUser",
      "nPriceTolerance", "fTrailAmt", "fTrailInc", "nTrailId", "fTilt", "nQtyToleranceSize",
      "nMarketStructure", "nOrderCompletion", "nAuction", "fTargetPctVolume", "fTargetPrice", "bstrPriceType",
      "fReactPrice", "nQtyTolerancePct", "bstrSorPreference", "fMaxHighPctDeviation", "fMaxLowPctDeviation",
      "fExecPriceLmt", "fAvgPriceLmt", "bMoo", "bMoc", "bOpportunisticTrade", "bTakeLiquidity", "nSizeLow",
      "nSizeMax", "bstrUnderlying", "bstrMaturity", "fStrikePrice", "bstrOpenClose", "bstrPutCall",
      "bstrCoverUncover", "bstrCurrency", "bstrSettCurrency", "bstrFutSettDate", "bstrExchOrderId2",
      "bstrSettleDate"},
     {
      "nSeqNo", "nQuantity", "nMinQuantity", "nLvsQuantity", "nPriceType", "nOrderStatus", "nCumExecQuantity",
      "nOrderRecordId", "nDbsNo", "nDisplay", "nRefreshQty", "nDuration", "nMaxPctVolume", "nMinPctVolume",
      "nExecAggression", "nPingInterval", "nRefreshInterval", "nPriceTolerance", "nTrailId",
      "nQtyToleranceSize", "nMarketStructure", "nOrderCompletion", "nAuction", "nQtyTolerancePct", "nSizeLow",
      "nSizeMax", "bMoo", "bMoc", "bOpportunisticTrade", "bTakeLiquidity", "bSvrStpReleased", "fLmtPrice",
      "fStpPrice", "fUrStpdPrice", "fPctPerSlice", "fPremium", "fRatio", "fCashComponent", "fTrailAmt",
      "fTrailInc", "fTilt", "fStrikePrice", "fMaxHighPctDeviation", "fMaxLowPctDeviation", "fExecPriceLmt",
      "fAvgPriceLmt", "fTargetPctVolume", "fTargetPrice", "fReactPrice", "fAvgExecPrice", "fDiscretion",
      "fPegDiff", "bstrAction", "bstrUserId", "bstrAccount", "bstrSide", "bstrSymbol", "bstrClOrderId",
      "bstrExchClOrderId", "bstrExchOrderId", "bstrTif", "bstrDestination", "bstrExecBroker", "bstrExecInst",
      "bstrOrderTime", "bstrUpdateTime", "bstrLogMessage", "bstrInstrument", "bstrBatchId", "bstrStrategy",
      "bstrStartTime", "bstrEndTime", "bstrPairId", "bstrUser", "bstrSorPreference", "bstrPriceType",
      "bstrUnderlying", "bstrMaturity", "bstrOpenClose", "bstrPutCall", "bstrCoverUncover", "bstrCurrency",
      "bstrSettCurrency", "bstrFutSettDate", "bstrSettleDate", "bstrExchOrderId2"}},
    {AxRecordKind::TradeUpdate, "structJUXTradeUpdate", "{5D4A5544-619F-48AB-8E64-0CAB14A92F6F}", 224,
     {
      "bstrAction", "bstrUserId", "bstrAccount", "nSeqNo", "bstrSide", "bstrSymbol", "nQuantity",
      "nLvsQuantity", "fExecPrice", "fLmtPrice", "fStpPrice", "nPriceType", "bstrClOrderId",
      "bstrExchClOrderId", "bstrExchOrderId", "bstrExchExecId", "bstrTif", "bstrDestination", "bstrExecBroker",
      "bstrExecInst", "bstrOrderTime", "bstrTradeTime", "bstrUpdateTime", "bstrLogMessage", "nOrderRecordId",
      "nTradeRecordId", "nDbsNo", "bstrAccountType", "bstrSpecialist", "bstrContra", "bPossDupe", "bClearable",
      "bEcnFee", "bstrInstrument", "fDiscretion", "fPegDiff", "bstrBatchId", "bstrUnderlying", "bstrMaturity",
      "fStrikePrice", "bstrOpenClose", "bstrPutCall", "bstrCoverUncover", "bstrCurrency", "bstrSettCurrency",
      "bstrFutSettDate", "bstrLiquidity", "bstrExchOrderId2", "bstrLastMkt"},
     {
      "nSeqNo", "nQuantity", "nLvsQuantity", "nPriceType", "nOrderRecordId", "nTradeRecordId", "nDbsNo",
      "bPossDupe", "bClearable", "bEcnFee", "fDiscretion", "fPegDiff", "fStrikePrice", "fExecPrice",
      "fLmtPrice", "fStpPrice", "bstrAction", "bstrUserId", "bstrAccount", "bstrSide", "bstrSymbol",
      "bstrClOrderId", "bstrExchClOrderId", "bstrExchOrderId", "bstrExchExecId", "bstrTif", "bstrDestination",
      "bstrExecBroker", "bstrExecInst", "bstrOrderTime", "bstrTradeTime", "bstrUpdateTime", "bstrLogMessage",
      "bstrAccountType", "bstrSpecialist", "bstrContra", "bstrInstrument", "bstrBatchId", "bstrUnderlying",
      "bstrMaturity", "bstrOpenClose", "bstrPutCall", "bstrCoverUncover", "bstrCurrency", "bstrSettCurrency",
      "bstrFutSettDate", "bstrLiquidity", "bstrExchOrderId2", "bstrLastMkt"}},
    {AxRecordKind::OrderReject, "structJUXOrderReject", "{5D4A5546-619F-48AB-8E64-0CAB14A92F6F}", 376,
     {
      "bstrAccount", "bstrSide", "bstrListingExchange", "bstrSymbol", "nQuantity", "nMinQuantity", "fLmtPrice",
      "fStpPrice", "nPriceType", "bstrClOrderId", "bstrTif", "bstrDestination", "bstrExecBroker",
      "bstrExecInst", "bstrAccountType", "bPossDupe", "nDisplay", "bPriceQtyOverride", "bPriceCheck",
      "nRejectReason", "bstrInstrument", "nRefreshQty", "fDiscretion", "fPegDiff", "bstrBatchId",
      "bstrStrategy", "bstrStartTime", "bstrEndTime", "bstrPairId", "nDuration", "nMaxPctVolume",
      "nMinPctVolume", "nExecAggression", "nPingInterval", "nRefreshInterval", "fPctPerSlice", "fPremium",
      "fRatio", "fCashComponent", "bstrUser", "nPriceTolerance", "fTrailAmt", "fTrailInc", "fTilt",
      "nQtyToleranceSize", "nMarketStructure", "nOrderCompletion", "nAuction", "fTargetPctVolume",
      "fTargetPrice", "bstrPriceType", "fReactPrice", "nQtyTolerancePct", "bstrSorPreference",
      "fMaxHighPctDeviation", "fMaxLowPctDeviation", "fExecPriceLmt", "fAvgPriceLmt", "bMoo", "bMoc",
      "bOpportunisticTrade", "bTakeLiquidity", "nSizeLow", "nSizeMax", "bstrUnderlying", "bstrMaturity",
      "fStrikePrice", "bstrOpenClose", "bstrPutCall", "bstrCoverUncover", "bstrCurrency", "bstrSettCurrency",
      "bstrFutSettDate", "bstrText", "bstrSettleDate"},
     {
      "nQuantity", "nMinQuantity", "nPriceType", "nDisplay", "nRejectReason", "nRefreshQty", "nDuration",
      "nMaxPctVolume", "nMinPctVolume", "nExecAggression", "nPingInterval", "nRefreshInterval",
      "nPriceTolerance", "nQtyToleranceSize", "nMarketStructure", "nOrderCompletion", "nAuction",
      "nQtyTolerancePct", "nSizeLow", "nSizeMax", "bPossDupe", "bPriceQtyOverride", "bPriceCheck", "bMoo",
      "bMoc", "bOpportunisticTrade", "bTakeLiquidity", "fLmtPrice", "fStpPrice", "fDiscretion", "fPegDiff",
      "fPctPerSlice", "fPremium", "fRatio", "fCashComponent", "fTrailAmt", "fTrailInc", "fTilt",
      "fTargetPctVolume", "fTargetPrice", "fReactPrice", "fMaxHighPctDeviation", "fMaxLowPctDeviation",
      "fExecPriceLmt", "fAvgPriceLmt", "fStrikePrice", "bstrAccount", "bstrSide", "bstrListingExchange",
      "bstrSymbol", "bstrClOrderId", "bstrTif", "bstrDestination", "bstrExecBroker", "bstrExecInst",
      "bstrAccountType", "bstrInstrument", "bstrBatchId", "bstrStrategy", "bstrStartTime", "bstrEndTime",
      "bstrPairId", "bstrUser", "bstrPriceType", "bstrSorPreference", "bstrUnderlying", "bstrMaturity",
      "bstrOpenClose", "bstrPutCall", "bstrCoverUncover", "bstrCurrency", "bstrSettCurrency",
      "bstrFutSettDate", "bstrSettleDate", "bstrText"}},
    {AxRecordKind::OrderConfirm, "structJUXOrderConfirm", "{5D4A5547-619F-48AB-8E64-0CAB14A92F6F}", 32,
     {
      "bstrAccount", "bstrExchClOrderId", "bstrExchOrderId", "nOrderRecordId", "bstrMsgConfirm",
      "bstrClOrderId", "bstrInstrument", "bstrExchOrderId2"},
     {
      "nOrderRecordId", "bstrAccount", "bstrExchClOrderId", "bstrExchOrderId", "bstrMsgConfirm",
      "bstrClOrderId", "bstrInstrument", "bstrExchOrderId2"}},
    {AxRecordKind::PositionUpdate, "structJUXPositionUpdate", "{5D4A5548-619F-48AB-8E64-0CAB14A92F6F}", 152,
     {
      "bstrAcct", "bstrSym", "nSharesBot", "nSharesSld", "nTicketsBot", "nTicketsSld", "fDollarsBot",
      "fDollarsSld", "fReal", "fPositionCost", "nOpeningPosition", "nSharesSldLong", "nSharesSldShort",
      "nTicketsSldLong", "nTicketsSldShort", "fDollarsSldLong", "fDollarsSldShort", "bMsgSnapShot", "nBullets",
      "nConversion", "bLast", "fClosePrice", "bstrInstrument", "nSharesPerContract", "nPremiumMultiplier",
      "fBaseCurMultiplier", "fPremiumMultiplier"},
     {
      "nSharesBot", "nSharesSld", "nTicketsBot", "nTicketsSld", "nOpeningPosition", "nSharesSldLong",
      "nSharesSldShort", "nTicketsSldLong", "nTicketsSldShort", "nBullets", "nConversion",
      "nSharesPerContract", "nPremiumMultiplier", "bMsgSnapShot", "bLast", "fDollarsBot", "fDollarsSld",
      "fReal", "fPositionCost", "fDollarsSldLong", "fDollarsSldShort", "fClosePrice", "fBaseCurMultiplier",
      "fPremiumMultiplier", "bstrAcct", "bstrSym", "bstrInstrument"},
     "fPremiumMultiplier"},
    {AxRecordKind::QuoteSnap, "structJUXQuoteSnap", "{5D4A5543-619F-48AB-8E64-0CAB14A92F6F}", 256,
     {
      "bstrSymbol", "bstrListingExch", "bstrLastExch", "fLastPrice", "nLastSize", "bstrBbo", "bstrBidExch",
      "fBidPrice", "nBidSize", "bstrAskExch", "fAskPrice", "nAskSize", "fHighPrice", "fLowPrice", "fOpenPrice",
      "fClosePrice", "nCumVolume", "bstrTradeCondition", "nQuoteCondition", "bstrCompanyName", "f52WeekHigh",
      "f52WeekLow", "fEps", "nSharesOutstanding", "nSpCode", "fBeta", "bstrExDivDate", "nDivFreq", "fDivAmt",
      "nAvgVolume", "bstrCusip", "fVwap", "bstrUpdateTime", "bstrExch", "nSharesPerContract", "bLastPrice",
      "bBidPrice", "bAskPrice", "bHighPrice", "bLowPrice", "bOpenPrice", "nPremiumMultiplier",
      "bstrUnderlying", "nOpenInterest", "fPremiumMultiplier", "nAuction", "bstrBidBrokerCode",
      "bstrAskBrokerCode", "nShortRestriction"},
     {
      "nLastSize", "nBidSize", "nAskSize", "nCumVolume", "nQuoteCondition", "nSharesOutstanding", "nSpCode",
      "nDivFreq", "nAvgVolume", "nSharesPerContract", "nPremiumMultiplier", "nOpenInterest", "nAuction",
      "nShortRestriction", "bLastPrice", "bBidPrice", "bAskPrice", "bHighPrice", "bLowPrice", "bOpenPrice",
      "fLastPrice", "fBidPrice", "fAskPrice", "fHighPrice", "fLowPrice", "fOpenPrice", "fVwap", "fClosePrice",
      "f52WeekHigh", "f52WeekLow", "fEps", "fBeta", "fDivAmt", "fPremiumMultiplier", "bstrSymbol",
      "bstrLastExch", "bstrBbo", "bstrBidExch", "bstrAskExch", "bstrTradeCondition", "bstrUpdateTime",
      "bstrExch", "bstrBidBrokerCode", "bstrAskBrokerCode", "bstrCompanyName", "bstrListingExch",
      "bstrExDivDate", "bstrCusip", "bstrUnderlying"},
     "fPremiumMultiplier"},
    {AxRecordKind::QuoteUpdate, "structJUXQuoteUpdate", "{5D4A5541-619F-48AB-8E64-0CAB14A92F6F}", 232,
     {
      "bstrSymbol", "bstrLastExch", "fLastPrice", "nLastSize", "bstrBbo", "bstrBidExch", "fBidPrice",
      "nBidSize", "bstrAskExch", "fAskPrice", "nAskSize", "fHighPrice", "fLowPrice", "fOpenPrice",
      "nCumVolume", "bstrTradeCondition", "nQuoteCondition", "fIndicatorHigh", "fIndicatorLow",
      "nMktImbalance", "bValidMktImb", "nIntradayMktImbalance", "bValidIntradayMktImb", "fVwap",
      "bstrUpdateTime", "bstrExch", "bValidIndicators", "bstrHaltResumeStatus", "bstrHaltResumeReason",
      "bLastPrice", "bBidPrice", "bAskPrice", "bHighPrice", "bLowPrice", "bOpenPrice", "nMdxMsgType",
      "nImbalance", "bMdxSnapShot", "nOpenInterest", "nAuction", "fClearingPrice", "fReferencePrice",
      "nPairedQty", "bstrBidBrokerCode", "bstrAskBrokerCode", "nShortRestriction"},
     {
      "nLastSize", "nBidSize", "nAskSize", "nCumVolume", "nQuoteCondition", "nMktImbalance",
      "nIntradayMktImbalance", "nMdxMsgType", "nImbalance", "nOpenInterest", "nAuction", "nPairedQty",
      "nShortRestriction", "bValidMktImb", "bValidIntradayMktImb", "bValidIndicators", "bLastPrice",
      "bBidPrice", "bAskPrice", "bHighPrice", "bLowPrice", "bOpenPrice", "bMdxSnapShot", "fLastPrice",
      "fBidPrice", "fAskPrice", "fHighPrice", "fLowPrice", "fOpenPrice", "fIndicatorHigh", "fIndicatorLow",
      "fVwap", "fClearingPrice", "fReferencePrice", "bstrSymbol", "bstrLastExch", "bstrBbo", "bstrBidExch",
      "bstrAskExch", "bstrTradeCondition", "bstrUpdateTime", "bstrExch", "bstrHaltResumeStatus",
      "bstrHaltResumeReason", "bstrBidBrokerCode", "bstrAskBrokerCode"}},
    {AxRecordKind::QuoteRqst, "structJUXQuoteRqst", "{5D4A5551-619F-48AB-8E64-0CAB14A92F6F}", 20,
     {
      "bstrSymbol", "bstrExch", "bstrInst", "nLevel", "bReg"},
     {
      "nLevel", "bReg", "bstrSymbol", "bstrExch", "bstrInst"}},
    {AxRecordKind::GreeksUpdate, "structJUXGreeksUpdate", "{5D4A5552-619F-48AB-8E64-0CAB14A92F6F}", 64,
     {
      "bstrSymbol", "fDelta", "fGamma", "fTheta", "fVega", "fRho", "fTheoPrice", "fImpVol"},
     {
      "fDelta", "fGamma", "fTheta", "fVega", "fRho", "fTheoPrice", "fImpVol", "bstrSymbol"}},
    {AxRecordKind::NewsUpdate, "structJUXNewsUpdate", "{5D4A5553-619F-48AB-8E64-0CAB14A92F6F}", 28,
     {
      "bstrService", "bstrArticleDate", "bstrSeq", "bstrDisplayTime", "bstrKeys", "bstrHeadline", "bHot"},
     {
      "bHot", "bstrService", "bstrArticleDate", "bstrSeq", "bstrDisplayTime", "bstrKeys", "bstrHeadline"}},
    {AxRecordKind::L2Update, "structJUXL2Update", "{5D4A5563-619F-48AB-8E64-0CAB14A92F6F}", 40,
     {
      "bstrAction", "bstrID", "bstrMaker", "bstrSymbol", "bstrSide", "bstrTime", "nQty", "fPrice"},
     {
      "nQty", "fPrice", "bstrSymbol", "bstrSide", "bstrTime", "bstrMaker", "bstrAction", "bstrID"}},
    {AxRecordKind::ScannerUpdate, "structJUXScannerUpdate", "{5D4A5564-619F-48AB-8E64-0CAB14A92F6F}", 32,
     {
      "bstrTime", "bstrSymbol", "fPrice", "bHigh", "bLow", "b52High", "b52Low", "nLastSize"},
     {
      "bHigh", "bLow", "b52High", "b52Low", "nLastSize", "fPrice", "bstrTime", "bstrSymbol"}},
    {AxRecordKind::BookUpdate, "structJUXBookUpdate", "{5D4A5549-619F-48AB-8E64-0CAB14A92F6F}", 32,
     {
      "bMsgSnapShot", "bstrSymbol", "bstrSide", "nQty", "fPrice", "bstrTime", "bstrOrigin"},
     {
      "nQty", "bMsgSnapShot", "fPrice", "bstrSymbol", "bstrSide", "bstrTime", "bstrOrigin"}},
    {AxRecordKind::AcctUpdate, "structJUXAcctUpdate", "{5D4A5554-619F-48AB-8E64-0CAB14A92F6F}", 80,
     {
      "bstrAcct", "lStatus", "fMaxLoss", "fDayBp", "fNightBp", "fDayFloatBp", "fNightFloatBp", "fNetLiq",
      "fMaintExcess", "bSetStatusFlag", "bSetMaxLossFlag", "bSetDayBpFlag", "bSetNightBpFlag",
      "bSetDayFloatBpFlag", "bSetNightFloatBpFlag", "bSetNetLiqFlag", "bSetMaintExcessFlag"},
     {
      "lStatus", "bSetStatusFlag", "bSetMaxLossFlag", "bSetDayBpFlag", "bSetNightBpFlag", "bSetDayFloatBpFlag",
      "bSetNightFloatBpFlag", "bSetNetLiqFlag", "bSetMaintExcessFlag", "fMaxLoss", "fDayBp", "fNightBp",
      "fDayFloatBp", "fNightFloatBp", "fNetLiq", "fMaintExcess", "bstrAcct"}},
    {AxRecordKind::LinkSymbol, "structJUXLinkSymbol", "{5D4A5550-619F-48AB-8E64-0CAB14A92F6F}", 12,
     {"nLinkGroup", "bstrSymbol", "bstrText"}},
    {AxRecordKind::WindowSymbol, "structJUXWindowSymbol", "{5D4A5557-619F-48AB-8E64-0CAB14A92F6F}", 12,
     {"nLinkGroup", "bstrSymbol", "bstrText"}},
    };
    return types;
}

// A client's number as a whole number; false when it is none or not whole.
bool AxRecordWhole(const QVariant& v, qint64& out)
{
    // The test is on the stored type, not on whether the value could be converted. A text "5", a
    // boolean or a double 5.0 is refused here, where QVariant's own conversion would accept it.
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::LongLong: case QMetaType::UChar: case QMetaType::SChar: case QMetaType::Char:
    case QMetaType::Long:
        out = v.toLongLong();
        return true;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // A value above the signed 64-bit maximum would come out negative from the conversion, so
        // it is turned away first: 9223372036854775807 passes, 9223372036854775808 does not.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) return false;
        out = v.toLongLong();
        return true;
    // out is left untouched here, so a caller must look at the result before it uses the number.
    default:
        return false;
    }
}
} // namespace

// Keeps the name, GUID and field name pointers without copying the characters, so they must
// outlive the type; the table passes string literals. The kind of each field is derived from its
// name, which makes the prefix part of the data: renaming a field can change how its value is
// stored.
CAxRecordType::CAxRecordType(AxRecordKind kind, const char* name, const char* guid, int size,
                             std::initializer_list<const char*> fields, std::initializer_list<const char*> xmlOrder,
                             const char* xmlNoNudge)
    : m_kind(kind), m_name(name), m_guid(guid), m_size(size)
{
    // The fields have to be in place before the XML names are resolved, since Find searches
    // m_fields.
    for (const char* f : fields)
        m_fields.push_back({f, KindOfName(f)});
    for (const char* x : xmlOrder) {
        const int i = Find(QLatin1String(x));
        // Every XML name must also be in the field list. The assert catches a misspelt name in
        // debug builds only; in a release build the check is gone and -1 would go into the order.
        Q_ASSERT(i >= 0);
        m_xmlOrder.push_back(i);
    }
    // Without a name m_xmlNoNudge keeps its default of -1. In the table only PositionUpdate and
    // QuoteSnap give one, and both name fPremiumMultiplier.
    if (xmlNoNudge) m_xmlNoNudge = Find(QLatin1String(xmlNoNudge));
}

// Serves the names written as literals in code. It is a linear, case-sensitive search that returns
// the first match, so a field name must be unique within its record for the later slot to be
// reachable by name.
int CAxRecordType::Find(QLatin1StringView name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (name == QLatin1String(m_fields[i].name)) return int(i);
    return -1;
}

// The same search for UTF-16 names, which is what FromMap has when it looks up a client's keys.
// Both overloads must keep the same matching rule, or a field could be found from code and not
// from the bus.
int CAxRecordType::Find(QStringView name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (name == QLatin1String(m_fields[i].name)) return int(i);
    return -1;
}

// Gives a reference into the shared table, not a copy; CAxRecord stores its address. The kind must
// be a real one: Count has no row and would index past the end.
const CAxRecordType& CAxRecordType::Of(AxRecordKind kind)
{
    const auto& table = AxRecordTypeTable();
    // Guards the row order in debug builds. With two rows swapped, a release build would hand out
    // the wrong field list and GUID without any sign.
    Q_ASSERT(table[size_t(kind)].Kind() == kind);
    return table[size_t(kind)];
}

// Looks only at the start of the name and does not check that the rest makes sense. Names outside
// the known prefixes fall through to Long.
AxFieldKind CAxRecordType::KindOfName(const char* name)
{
    // This test must come before the switch, because a text's name also begins with 'b':
    // bstrSymbol would otherwise become a flag. b52High does not match the four letters and goes
    // on to Flag, and f52WeekHigh ends as Double.
    if (std::strncmp(name, "bstr", 4) == 0) return AxFieldKind::Text;
    switch (name[0]) {
    case 'b': return AxFieldKind::Flag;
    case 'f': return AxFieldKind::Double;
    default: return AxFieldKind::Long; // n, l
    }
}

CAxRecord::CAxRecord(AxRecordKind kind) : CAxRecord(CAxRecordType::Of(kind)) {}

// Starts with one slot per field: numbers and flags 0, texts null and marked as not set. The slot
// index is the field index, so m_slots must keep the length of the type's field list. Only the
// type's address is kept, so a type passed in here has to outlive the record.
CAxRecord::CAxRecord(const CAxRecordType& type) : m_type(&type), m_slots(type.Fields().size()) {}

// The check that all access by name shares: the field must exist and be of the kind asked for. On
// a PositionUpdate, bLast asked for as a Long gives -1 although the field is there, so a setter
// cannot write the wrong member of a slot.
int CAxRecord::IndexOf(const char* field, AxFieldKind kind) const
{
    const int i = m_type->Find(QLatin1String(field));
    return i >= 0 && m_type->Fields()[size_t(i)].kind == kind ? i : -1;
}

// Longs and flags share the slot's integer member; the kind check in IndexOf keeps the two apart.
bool CAxRecord::SetLong(const char* field, qint32 value)
{
    const int i = IndexOf(field, AxFieldKind::Long);
    if (i >= 0) m_slots[size_t(i)].n = value;
    return i >= 0;
}

// The number is kept as given and not reduced to 0 or 1. A flag set to -1 and one set to 1 both
// cross the bus as true, yet operator== sees two different records.
bool CAxRecord::SetFlag(const char* field, qint16 value)
{
    const int i = IndexOf(field, AxFieldKind::Flag);
    if (i >= 0) m_slots[size_t(i)].n = value;
    return i >= 0;
}

bool CAxRecord::SetDouble(const char* field, double value)
{
    const int i = IndexOf(field, AxFieldKind::Double);
    if (i >= 0) m_slots[size_t(i)].f = value;
    return i >= 0;
}

// An empty or null value also counts as set, so IsNullText gives false afterwards.
bool CAxRecord::SetText(const char* field, const QString& value)
{
    const int i = IndexOf(field, AxFieldKind::Text);
    if (i >= 0) SetTextAt(i, value);
    return i >= 0;
}

// The one place where code writes a text outside FromMap; it keeps the text and its mark together.
// The index is not checked and must come from this record's type. No method takes the mark back,
// so a text once set stays set.
void CAxRecord::SetTextAt(int index, const QString& value)
{
    Slot& s = m_slots[size_t(index)];
    s.s = value;
    s.textSet = true;
}

// A missing field, a field of another kind and a stored 0 all read as 0, so a caller that must
// tell them apart has to ask the type. The slot is 64 bits wide and is cut to 32 here: 4294967296
// put in through SetIntAt reads back as 0.
qint32 CAxRecord::Long(const char* field) const
{
    const int i = IndexOf(field, AxFieldKind::Long);
    return i >= 0 ? qint32(m_slots[size_t(i)].n) : 0;
}

qint16 CAxRecord::Flag(const char* field) const
{
    const int i = IndexOf(field, AxFieldKind::Flag);
    return i >= 0 ? qint16(m_slots[size_t(i)].n) : 0;
}

double CAxRecord::Double(const char* field) const
{
    const int i = IndexOf(field, AxFieldKind::Double);
    return i >= 0 ? m_slots[size_t(i)].f : 0;
}

// A field that was never set and one that does not exist both give a null string; IsNullText does
// not separate these two either.
QString CAxRecord::Text(const char* field) const
{
    const int i = IndexOf(field, AxFieldKind::Text);
    return i >= 0 ? m_slots[size_t(i)].s : QString();
}

// Goes by the mark and not by the string, which is how a text set to "" differs from one never
// set. A name that is no text field of the record also answers true.
bool CAxRecord::IsNullText(const char* field) const
{
    const int i = IndexOf(field, AxFieldKind::Text);
    return i < 0 || !m_slots[size_t(i)].textSet;
}

// The map is sorted by key, so the storage order of the fields is lost and a reader has to go by
// name. Unset fields are written as well, with their 0, false or "".
QVariantMap CAxRecord::ToMap() const
{
    QVariantMap map;
    const auto& fields = m_type->Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const Slot& s = m_slots[i];
        const QString key = QLatin1String(fields[i].name);
        switch (fields[i].kind) {
        // The cast matters for the bus: Qt D-Bus sends a 32-bit int as "i", while the slot's own
        // 64-bit type would go out as "x".
        case AxFieldKind::Long: map.insert(key, qint32(s.n)); break;
        case AxFieldKind::Flag: map.insert(key, s.n != 0); break;
        case AxFieldKind::Double: map.insert(key, s.f); break;
        // The bus has no null string, so an unset text goes out like an empty one. The mark is
        // lost on the way: after ToMap and FromMap into a new record, each text counts as set.
        case AxFieldKind::Text: map.insert(key, s.s.isNull() ? QStringLiteral("") : s.s); break;
        }
    }
    return map;
}

// Works on a copy of the slots and puts it in place only once every key has passed, so a bad value
// late in the map cannot leave half an update behind. An empty map succeeds and changes nothing.
bool CAxRecord::FromMap(const QVariantMap& map, QString* error)
{
    // Builds messages such as "structJUXQuoteRqst.nLevel takes a 32-bit integer". It returns false
    // so that each check can report and leave in one statement.
    auto fail = [&](const QString& key, const char* why) {
        if (error) *error = QStringLiteral("%1.%2 %3").arg(QLatin1String(m_type->Name()), key, QLatin1String(why));
        return false;
    };
    // Starting from the present values, not from blank slots, is what keeps the fields that the
    // client left out.
    std::vector<Slot> values = m_slots;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const int i = m_type->Find(it.key());
        // The map is walked in key order, so with several bad entries the one reported is the
        // first by name.
        if (i < 0) return fail(it.key(), "is no field of the record");
        const QVariant& v = it.value();
        Slot& s = values[size_t(i)];
        qint64 whole = 0;
        switch (m_type->Fields()[size_t(i)].kind) {
        case AxFieldKind::Long:
            // The order of the tests counts, since whole holds the client's number only after
            // AxRecordWhole has succeeded. 2147483647 is taken and 2147483648 is refused, not
            // wrapped to a negative number.
            if (!AxRecordWhole(v, whole) || whole < std::numeric_limits<qint32>::min() ||
                whole > std::numeric_limits<qint32>::max())
                return fail(it.key(), "takes a 32-bit integer");
            s.n = whole;
            break;
        case AxFieldKind::Flag:
            // A boolean is stored as 1 or 0, but an integer keeps its value, so a client's -1
            // stays -1 in the slot. 40000 is refused because it does not fit 16 bits.
            if (v.metaType().id() == QMetaType::Bool) s.n = v.toBool() ? 1 : 0;
            else if (AxRecordWhole(v, whole) && whole >= std::numeric_limits<qint16>::min() &&
                     whole <= std::numeric_limits<qint16>::max())
                s.n = whole;
            else return fail(it.key(), "takes a boolean");
            break;
        case AxFieldKind::Double:
            // An integer is widened, so 3 is stored as 3.0; beyond 2^53 a double can no longer
            // hold each whole number exactly.
            if (v.metaType().id() == QMetaType::Double) s.f = v.toDouble();
            else if (AxRecordWhole(v, whole)) s.f = double(whole);
            else return fail(it.key(), "takes a number");
            break;
        case AxFieldKind::Text:
            // Nothing is converted to text: the number 5 for bstrSymbol is an error and does not
            // become "5".
            if (v.metaType().id() != QMetaType::QString) return fail(it.key(), "takes a text");
            s.s = v.toString();
            s.textSet = true;
            break;
        }
    }
    // Reached only when no check has failed; until here the record still holds its old values.
    m_slots = std::move(values);
    return true;
}

// Compares the values and leaves the set mark out, so a record with an unset text equals one whose
// text is "", as Qt treats a null and an empty string as equal.
bool CAxRecord::operator==(const CAxRecord& other) const
{
    // Types are compared by address. That works for records made by kind, which share the table's
    // rows, and it also ensures that both slot lists have the same length for the loop below.
    if (m_type != other.m_type) return false;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& a = m_slots[i];
        const Slot& b = other.m_slots[i];
        // NaN is unequal to itself, so the second test treats two NaN values as the same; without
        // it a record holding a NaN would never equal its own copy.
        if (a.n != b.n || !(a.f == b.f || (a.f != a.f && b.f != b.f)) || a.s != b.s) return false;
    }
    return true;
}

// An estimate. A text whose characters are shared with other strings is still counted in full,
// while the type description, which belongs to the table, is not counted.
qsizetype CAxRecord::Bytes() const
{
    qsizetype bytes = qsizetype(sizeof(CAxRecord) + m_slots.capacity() * sizeof(Slot));
    // Each text that is not empty adds two bytes per character and a flat 32: "ABC" counts as 3 *
    // 2 + 32 = 38. Empty texts add nothing beyond their slot.
    for (const Slot& slot : m_slots)
        if (!slot.s.isEmpty()) bytes += slot.s.size() * qsizetype(sizeof(QChar)) + 32; // its shared block
    return bytes;
}
