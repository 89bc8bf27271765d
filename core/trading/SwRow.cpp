/*
 * Resets a row and records on it the indicators that exchange alerts report. An alert's status
 * bits are split into codes, and the first code that applies, in a fixed order, is stored in a bit
 * field of the row; the others keep what they held. HasOwnIndicators later tests those fields and
 * the flags together. Tick colours go into short histories with the newest in front.
 */
#include "core/trading/SwRow.h"

#include <algorithm>

#include "protocol/marketinfo/AlertMsgs.h"

void CSwRow::Clear()
{
    m_pQuote = nullptr;
    m_pSpread = nullptr;
    m_pPosition = nullptr;
    m_pAcctPosition = nullptr;
    m_pImbalance = nullptr;
    m_strDisplay.clear();
    m_strSymbol.clear();
    m_strBaseSymbol.clear();
    m_strChainText1.clear();
    m_strChainText2.clear();
    m_chChangeTick = m_chOpenChgTick = m_chPrevTick = u'?';
    m_nPrevLastSize = 0;
    m_nFlashLast = m_nFlashBid = m_nFlashAsk = m_nFlashHigh = m_nFlashLow = m_nFlashAlert = 0;
    m_nIndex = 0;
    m_dPrevLast = 0;
    m_dPctRange = 0;
    m_bFlags = TradeEntitled;
    // Only the two known bits change here and in the masked words below; the other bits survive.
    // The constructor calls Clear too, so these members need their initial values in the class.
    m_bEntitled = quint8((m_bEntitled | BidAskEntitled) & ~ChainMark);
    m_wIndicators = quint16(m_wIndicators & ~IndicatorMask);
    m_wOpenImbalance = quint16(m_wOpenImbalance & ~OpenImbalanceMask);
    ClearTexts();
    m_crLastTicks.fill(0);
    m_crBidTicks.fill(0);
    m_crAskTicks.fill(0);
}

// The two text sizes are different types and need a loop each. A text added to the class must be
// listed here, or it keeps the previous symbol's value.
void CSwRow::ClearTexts()
{
    for (CFixedText<31>* text : {&m_szLast, &m_szHigh, &m_szLow, &m_szOpen, &m_szClose, &m_szLastSize, &m_szChange,
                                 &m_szPctChange, &m_szVolume, &m_szOpenChg, &m_szPctOpenChg, &m_szHighChg,
                                 &m_szPctHighChg, &m_szLowChg, &m_szPctLowChg, &m_szOpenGap, &m_szPctOpenGap})
        text->Clear();
    for (CFixedText<51>* text : {&m_szLastTrade, &m_szAvgVolume, &m_szUpVolume, &m_szDownVolume, &m_szUnchVolume})
        text->Clear();
}

// The custom alert flag is kept, so the row can still count as having an indicator afterwards.
void CSwRow::ClearStatusFlags()
{
    m_bFlags = quint8(m_bFlags & ~NewsFlag);
    m_wIndicators = quint16(m_wIndicators & ~IndicatorMask);
    m_wOpenImbalance = quint16(m_wOpenImbalance & ~OpenImbalanceMask);
    m_pImbalance = nullptr;
}

void CSwRow::ApplyStatusUpdate(const CAlert2Msg& alert)
{
    const quint32 indicators = alert.m_StatusBits & 0xFF;
    const quint32 second = (alert.m_StatusBits >> 8) & 0xFF;
    // News excludes the rest: 0x8C sets the news flag and leaves the trading state in bits 2 to 4
    // unread.
    if (indicators & 0x80) {
        m_bFlags |= NewsFlag;
        return;
    }
    const bool openKind = alert.m_CrossType == 'O';
    ApplyStatusCodes(openKind ? 0 : int(indicators & 0x03), int((second >> 6) & 0x03), openKind, alert.m_ImbalanceSide,
                     int((indicators >> 2) & 0x07), (indicators & 0x20) != 0);
}

// A code of 0 passes the turn on and clears nothing. With mocCode 0, intradayCode 2 and
// tradingState 3, only the intraday field changes. An open kind ends the search even for an
// unknown side, which empties its field.
void CSwRow::ApplyStatusCodes(int mocCode, int intradayCode, bool openKind, char side, int tradingState,
                              bool openingIndicator)
{
    if (mocCode != 0) {
        SetMocImbalance(mocCode);
    } else if (intradayCode != 0) {
        SetIntradayImbalance(intradayCode);
    } else if (openKind) {
        SetOpenImbalance(side == 'B'   ? ImbalanceBuy
                         : side == 'S' ? ImbalanceSell
                         : side == 'N' ? ImbalanceNoImbalance
                                       : ImbalanceNone);
    } else if (tradingState != 0) {
        SetTradingState(tradingState);
    } else if (openingIndicator) {
        SetOpeningIndicator(1);
    }
}

bool CSwRow::HasOwnIndicators() const
{
    return (m_bFlags & (NewsFlag | CustomAlert)) != 0 || (m_wIndicators & IndicatorMask) != 0 ||
           (m_wOpenImbalance & OpenImbalanceMask) != 0;
}

COLORREF CSwRow::TickColor(char16_t tick)
{
    switch (tick) {
    case u'+': return RGB(0, 128, 0);
    case u'-': return RGB(128, 0, 0);
    case u'U': return RGB(64, 255, 64);
    case u'D': return RGB(255, 72, 72);
    default: return RGB(0, 0, 0);
    }
}

void CSwRow::PushTick(std::array<COLORREF, TickHistory>& ticks, char16_t tick)
{
    // Copied from the back because the ranges overlap; front to back, the newest colour would fill
    // every slot. The oldest colour drops out.
    std::copy_backward(ticks.begin(), ticks.end() - 1, ticks.end());
    ticks[0] = TickColor(tick);
}
