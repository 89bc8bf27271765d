/*
 * Turns an exchange alert, streamed or cached, into the texts of one list line. Both ways in,
 * SetFromAlert and SetFromInfo, first reset the row, then copy the fields, bring the flags into
 * the row's own bit layout and call Decode last. Decode picks one decoder by market, which looks
 * up codes in small tables and leaves its result in m_type, m_message and m_side. Bits and market
 * flags must be in place before Decode runs.
 */
#include "windows/alerts/MdxRow.h"

#include "core/cache/MdxInfo.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "protocol/texts/DateTexts.h"
#include "windows/alerts/MdxIds.h"

using namespace MdxIds;

namespace {
QString Text(UINT id)
{
    return LoadResString(id);
}

// A format text applied to the message and one value: the first "%s" takes the message, the
// rest the value ("%s" for texts, "%lg" for prices).
QString Format(UINT id, const QString& message, const QString& value = QString())
{
    // The text is cut at its first "%s" before anything is replaced, so a "%s" inside the message
    // is left alone. With the text "%s, high %lg", message "A" and value "12.5", the result is "A,
    // high 12.5". A text without "%s" gives the message back and drops the value.
    QString f = Text(id);
    const qsizetype at = f.indexOf(QLatin1String("%s"));
    if (at < 0) return message;
    QString rest = f.mid(at + 2);
    rest.replace(QLatin1String("%s"), value).replace(QLatin1String("%lg"), value);
    return f.left(at) + message + rest;
}

QString Price(double v)
{
    return QString::asprintf("%g", v);
}

QString Quantity(qint32 v)
{
    return NumberFormat().FormatQuantity(quint32(v));
}

// A halt code of several characters with its text's id. Codes are compared whole, so "T1" does not
// catch "T12" and the table's order is free.
struct CHaltCode {
    const char* code;
    UINT id;
};
const CHaltCode kNasdaqHalts[] = {
    {"T1", IdsMdxHaltT1},   {"T2", IdsMdxHaltT2}, {"T6", IdsMdxHaltT6},     {"T8", IdsMdxHaltT8},
    {"T12", IdsMdxHaltT12}, {"H4", IdsMdxHaltH4}, {"H9", IdsMdxHaltH9},     {"H10", IdsMdxHaltH10},
    {"H11", IdsMdxHaltH11}, {"O1", IdsMdxHaltO1}, {"IPO1", IdsMdxHaltIPO1}, {"M1", IdsMdxHaltM1},
    {"M2", IdsMdxHaltM2},   {"T3", IdsMdxHaltT3}, {"R4", IdsMdxHaltR4},     {"R9", IdsMdxHaltR9},
    {"C3", IdsMdxHaltC3},   {"C4", IdsMdxHaltC4}, {"C9", IdsMdxHaltC9},     {"C11", IdsMdxHaltC11},
    {"R1", IdsMdxHaltR1},   {"R2", IdsMdxHaltR2}, {"IPOQ", IdsMdxHaltIPOQ}, {"IPOE", IdsMdxHaltIPOE},
};

struct CCharText {
    char c;
    UINT id;
};
const CCharText kHaltReasons[] = {
    {'D', IdsMdxReasonD}, {'E', IdsMdxReasonE}, {'I', IdsMdxReasonI}, {'J', IdsMdxReasonJ}, {'K', IdsMdxReasonK},
    {'M', IdsMdxReasonM}, {'P', IdsMdxReasonP}, {'Q', IdsMdxReasonQ}, {'T', IdsMdxReasonT}, {'V', IdsMdxReasonV},
    {'X', IdsMdxReasonX}, {'Y', IdsMdxReasonY}, {'Z', IdsMdxReasonZ},
};
const CCharText kFinStatus[] = {{'1', IdsMdxFinBankrupt}, {'2', IdsMdxFinDelisting}, {'3', IdsMdxFinBoth}};
const CCharText kCorpActions[] = {{'A', IdsMdxCorpExDividend},
                                  {'B', IdsMdxCorpExDistribution},
                                  {'C', IdsMdxCorpExRights},
                                  {'D', IdsMdxCorpNew},
                                  {'E', IdsMdxCorpExInterest}};

// 0 stands for "no text": callers test the id and leave the message as it is for an unknown code,
// so no table entry may have the id 0.
template <size_t N> UINT Find(const CCharText (&table)[N], QChar c)
{
    for (const CCharText& e : table)
        if (c == QLatin1Char(e.c)) return e.id;
    return 0;
}

struct CCodeText {
    int code;
    UINT id;
};
template <size_t N> UINT FindCode(const CCodeText (&table)[N], int code)
{
    for (const CCodeText& e : table)
        if (e.code == code) return e.id;
    return 0;
}
} // namespace

CMdxRow::CMdxRow(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca)
{
    SetFromAlert(msg, nasdaq, bovespa, toronto, arca);
}

void CMdxRow::Reset()
{
    // The texts are cleared with the data because the decoders leave some of them untouched when a
    // code has no text; a reused row would otherwise keep words of its former alert.
    m_data.Reset();
    m_nasdaq = m_bovespa = m_toronto = m_arca = false;
    m_ssrState = 0;
    m_message.clear();
    m_side.clear();
    m_type.clear();
    m_market.clear();
    m_time.clear();
}

qint32 CMdxRow::ShownQty() const
{
    return m_data.m_BuyVolume > 0 ? m_data.m_BuyVolume : m_data.m_SellVolume > 0 ? m_data.m_SellVolume : 0;
}

void CMdxRow::SetFromAlert(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca)
{
    Reset();
    m_market = msg.m_Exch;
    m_nasdaq = nasdaq;
    m_bovespa = bovespa;
    m_toronto = toronto;
    m_arca = arca;
    // Copies in one go the Mdx2Fields part that message and row share. The status bits need their
    // own step below, as the two sides lay them out differently.
    static_cast<Mdx2Fields&>(m_data) = static_cast<const Mdx2Fields&>(msg);
    m_data.m_HaltReasonCode = msg.m_HaltReasonCode;
    m_data.m_ImbalanceSide = msg.m_ImbalanceSide;
    m_data.m_CrossType = msg.m_CrossType;
    m_data.m_ClearingPrice = msg.m_ClearingPrice;
    m_data.m_ReferencePrice = msg.m_ReferencePrice;
    m_data.m_PairedQty = msg.m_PairedQty;
    m_time = FormatTimeWithColons(msg.m_AlertTime);
    // The message's second byte moves down by 2: its bits 4, 5 and 6-7 become the row's 2, 3 and 4-5.
    const quint16 first = quint16(msg.m_StatusBits & 0x7F);
    // Message bits 0x6001 have the second byte 0x60, which becomes 0x18, so the row holds 0x1801:
    // regulatory side 1, security information set, information side 1. The mask drops what the
    // shift brings down from bits 2 and 3.
    const quint16 second = quint16(((msg.m_StatusBits >> 8) & 0xFF) >> 2) & 0x3C;
    m_data.m_StatusBits = quint16(first | (second << 8));
    m_ssrState = int(msg.m_ShortSaleBits & 0x07);
    Decode();
}

// Builds a row for one aspect of a cached record; a record with an imbalance and a halt takes two
// rows, one call each. The market flags are derived from the record's market code.
void CMdxRow::SetFromInfo(const CMdxInfo& record, int aspect)
{
    Reset();
    m_market = record.Market;
    m_nasdaq = m_market == QLatin1String("Q");
    m_arca = m_market == QLatin1String("P");
    m_bovespa = m_market == QLatin1String("BR");
    m_toronto = m_market == QLatin1String("TO");
    m_data.m_Symbol = record.Symbol;
    m_data.m_AlertTime = record.Time;
    m_time = FormatTimeWithColons(record.Time);
    quint16& bits = m_data.m_StatusBits;
    switch (aspect) {
    case Imbalance: {
        m_data.m_CrossType = record.CrossType;
        m_data.m_ImbalanceSide = record.ImbalanceDirection;
        // The sign of the cached imbalance gives the side: -300 becomes a sell volume of 300 and a
        // buy volume of 0, since the decoders look for a volume above 0.
        const auto volumes = [this](qint32 v) {
            m_data.m_BuyVolume = v > 0 ? v : 0;
            m_data.m_SellVolume = v < 0 ? -v : 0;
        };
        // The regulatory imbalance comes first: when a record has both, the row takes that volume
        // and side and leaves the intraday ones out.
        if (record.MktImbSide != 0) {
            volumes(record.MktImbalance);
            bits = quint16((bits & ~RegSideMask) | (record.MktImbSide & RegSideMask));
        } else if (record.IntradayImbSide != 0) {
            volumes(record.IntradayMktImbalance);
            bits = quint16((bits & ~InfoSideMask) | ((record.IntradayImbSide << InfoSideShift) & InfoSideMask));
        }
        break;
    }
    case Indication:
        m_data.m_IndicationHigh = record.IndicatorHigh;
        m_data.m_IndicationLow = record.IndicatorLow;
        if (record.IndicatorHigh > 0 || record.IndicatorLow > 0)
            bits |= IndicationBit;
        else
            bits &= quint16(~IndicationBit);
        break;
    case Halt:
        m_data.m_HaltReason = char(record.HaltReason);
        // The old state is cleared before the new one goes in: state 3 is stored as 0x000C. The
        // mask limits it to 0 to 7, so that a larger status cannot spill into the indication bit.
        bits = quint16((bits & ~HaltStateMask) | ((record.HaltStatus << HaltStateShift) & HaltStateMask));
        break;
    default: break;
    }
    m_data.m_PairedQty = record.PairedQty;
    m_ssrState = record.ShortRestriction;
    m_data.m_ClearingPrice = record.ClearingPrice;
    m_data.m_ReferencePrice = record.ReferencePrice;
    Decode();
}

void CMdxRow::Decode()
{
    // Toronto and Arca rows go through DecodeOther. The texts are not cleared here, so Decode
    // counts on a row that was reset before it was filled; on a row already decoded it could keep
    // or extend the old words.
    if (m_nasdaq)
        DecodeNasdaq();
    else if (m_bovespa)
        DecodeBovespa();
    else
        DecodeOther();
    m_message = m_message.trimmed();
}

void CMdxRow::DecodeNasdaq()
{
    // The bits only tell that this is an imbalance; the words come from the cross type and the
    // imbalance side. An imbalance wins over a halt when both are set.
    if (InfoSide() != 0) {
        m_type = Text(IdsMdxTypeInfo);
        static const CCharText crosses[] = {{'O', IdsMdxOpenCross}, {'C', IdsMdxCloseCross}, {'H', IdsMdxHaltCross}};
        static const CCharText sides[] = {
            {'B', IdsMdxBuyImb}, {'S', IdsMdxSellImb}, {'N', IdsMdxNoImb}, {'O', IdsMdxInsufficient}};
        if (const UINT id = Find(crosses, QLatin1Char(m_data.m_CrossType))) m_message = Text(id);
        if (const UINT id = Find(sides, QLatin1Char(m_data.m_ImbalanceSide))) m_message += Text(id);
        if (m_data.m_BuyVolume > 0) {
            m_message = Format(IdsMdxBVol, m_message, Quantity(m_data.m_BuyVolume));
            m_side = Text(IdsMdxBuy);
        } else if (m_data.m_SellVolume > 0) {
            m_message = Format(IdsMdxSVol, m_message, Quantity(m_data.m_SellVolume));
            m_side = Text(IdsMdxSell);
        }
        return;
    }
    if (HaltState() == 0) return;
    m_type = Text(IdsMdxTypeHlt);
    // The reason code is tried first. Only when it is not in the table does the status code give
    // the text, and when that is unknown too the row keeps its type with an empty message.
    for (const CHaltCode& h : kNasdaqHalts)
        if (m_data.m_HaltReasonCode == QLatin1String(h.code)) {
            m_message = Text(h.id);
            return;
        }
    static const CCodeText actions[] = {
        {'H', IdsMdxHalted}, {'Q', IdsMdxQuotationOnlyPeriod}, {'T', IdsMdxTradingOnNasdaq}};
    if (const UINT id = FindCode(actions, m_data.m_StatusCode)) m_message = Text(id);
}

void CMdxRow::DecodeBovespa()
{
    if (HaltState() == 0) return;
    m_type = Text(IdsMdxTypeHlt);
    static const CCodeText states[] = {{2, IdsMdxTradingHalt},   {4, IdsMdxNoOpen},   {17, IdsMdxReadyToTrade},
                                       {18, IdsMdxNotAvailable}, {20, IdsMdxUnknown}, {21, IdsMdxPreOpen}};
    if (const UINT id = FindCode(states, m_data.m_StatusCode)) m_message = Text(id);
}

void CMdxRow::DecodeOther()
{
    // The tests run in the same order as Category in MdxRows.cpp, so the type shown here and the
    // category box that hides the row agree; change both orders together. The side is 1 to 3 at
    // this point, so a text is found for each value.
    if (const int side = InfoSide()) {
        m_type = Text(IdsMdxTypeInfo);
        static const CCodeText texts[] = {{1, IdsMdxInfoImbBuy}, {2, IdsMdxInfoImbSell}, {3, IdsMdxNoInfoImb}};
        if (const UINT id = FindCode(texts, side)) m_message = Text(id);
        AppendVolumes();
        // AppendVolumes has already ended with AppendStatus; going on to the end of the method
        // would add the status texts twice.
        return;
    }
    if (const int side = RegSide()) {
        m_type = Text(IdsMdxTypeReg);
        static const CCodeText texts[] = {{1, IdsMdxMocImbBuy}, {2, IdsMdxMocImbSell}, {3, IdsMdxNoMocImb}};
        if (const UINT id = FindCode(texts, side)) m_message = Text(id);
        AppendVolumes();
        return;
    }
    if (const int state = HaltState()) {
        m_type = Text(IdsMdxTypeHlt);
        static const CCodeText texts[] = {{1, IdsMdxOpnDelay},
                                          {2, IdsMdxTradingHalt},
                                          {3, IdsMdxResume},
                                          {4, IdsMdxNoOpenNoResume},
                                          {5, IdsMdxQuotationOnly}};
        if (const UINT id = FindCode(texts, state)) m_message = Text(id);
        if (const UINT id = Find(kHaltReasons, QLatin1Char(m_data.m_HaltReason))) m_message += Text(id);
        if (m_data.m_RelatedSecurity == 'Y') m_message += Text(IdsMdxDueToRelated);
        if (m_data.m_InViewOfCommon == 'Y') m_message += Text(IdsMdxInViewOfCommon);
    } else if (HasIndication()) {
        m_type = Text(IdsMdxTypeInd);
        static const CCodeText texts[] = {{5, IdsMdxPriceIndication},
                                          {6, IdsMdxTrdRngIndication},
                                          {13, IdsMdxItsPreOpening},
                                          {14, IdsMdxNewPriceIndication}};
        if (const UINT id = FindCode(texts, m_data.m_StatusCode)) m_message = Text(id);
        // Each Format wraps the message built so far, so the high price is already part of it when
        // the low one is added. A price of 0 is left out.
        if (m_data.m_IndicationHigh > 0) m_message = Format(IdsMdxHighP, m_message, Price(m_data.m_IndicationHigh));
        if (m_data.m_IndicationLow > 0) m_message = Format(IdsMdxLowP, m_message, Price(m_data.m_IndicationLow));
        static const CCodeText adjustments[] = {{1, IdsMdxAdjCancel}, {2, IdsMdxAdjError}, {3, IdsMdxAdjCorrection}};
        if (const UINT id = FindCode(adjustments, m_data.m_Adjustment)) m_message = Format(id, m_message);
    } else if (HasTradeDissem()) {
        m_type = Text(IdsMdxTypeTrd);
        m_message = Text(IdsMdxTrdDissemination);
        if (!m_data.m_TransactTime.isEmpty())
            m_message = Format(IdsMdxTransactTime, m_message, FormatTimeWithColons(m_data.m_TransactTime));
    } else if (HasSecurityInfo()) {
        m_type = Text(IdsMdxTypeSec);
        m_message = Text(IdsMdxSecurityInfo);
        static const CCodeText auctions[] = {{500, IdsMdxAuctionUncrossed},
                                             {501, IdsMdxAuctionIn},
                                             {502, IdsMdxAuctionOut},
                                             {503, IdsMdxAuctionUncrossing}};
        // Each text found replaces the one before: status code 501 with short sale state 2 ends up
        // with the text of state 2. The price is then added to whichever text is left.
        if (const UINT id = FindCode(auctions, m_data.m_StatusCode)) m_message = Text(id);
        static const CCodeText ssr[] = {{1, IdsMdxSsrNotInEffect},
                                        {2, IdsMdxSsrActivated},
                                        {3, IdsMdxSsrContinued},
                                        {4, IdsMdxSsrDeactivated},
                                        {5, IdsMdxSsrInEffect}};
        if (const UINT id = FindCode(ssr, m_ssrState)) m_message = Text(id);
        if (m_data.m_IndicationHigh > 0) m_message = Format(IdsMdxPrice, m_message, Price(m_data.m_IndicationHigh));
    } else {
        m_type.clear();
        m_message = Text(IdsMdxUnknownMessage);
    }
    AppendStatus();
}

void CMdxRow::AppendVolumes()
{
    // The buy volume wins when both are above 0, as in ShownQty, so message, side and Qty column
    // agree. With both at 0 the side stays empty.
    if (m_data.m_BuyVolume >= 1) {
        m_message = Format(IdsMdxBVol, m_message, Quantity(m_data.m_BuyVolume));
        m_side = Text(IdsMdxBuy);
    } else if (m_data.m_SellVolume > 0) {
        m_message = Format(IdsMdxSVol, m_message, Quantity(m_data.m_SellVolume));
        m_side = Text(IdsMdxSell);
    }
    if (m_data.m_Adjustment == 1)
        m_message = Format(IdsMdxAdjCancel, m_message);
    else if (m_data.m_Adjustment == 2)
        m_message = Format(IdsMdxAdjCorrection, m_message);
    AppendStatus();
}

void CMdxRow::AppendStatus()
{
    // Each character is a code of its own, so one field can add several texts: "AD" in
    // m_CorpAction adds those of 'A' and 'D' in that order. Unknown characters are skipped.
    for (const QChar c : m_data.m_FinStatus)
        if (const UINT id = Find(kFinStatus, c)) m_message += Text(id);
    for (const QChar c : m_data.m_CorpAction)
        if (const UINT id = Find(kCorpActions, c)) m_message += Text(id);
}
