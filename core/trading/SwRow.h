#pragma once
// CSwRow: one row of the stock watch and, with the same layout, the quote row of the order
// windows, the top-ten list and the options chain. It binds a symbol (or a spread, or a title
// line) to the cache's records, which it points to and never owns, and keeps the texts of
// the busiest cells formatted, the highlight countdowns, the tick colour histories and the
// exchange indicators that the "Alerts" column draws.
//
// The cache's records are not visible from here; the operations that read them are templates
// that take the record's type where the caller has it complete.
#include <QString>
#include <array>

#include "core/trading/FixedText.h"
#include "platform/ColorRef.h"

class CAlert2Msg;
class CItemInfo;
class CMdxInfo;
class CPositionItemEx;
class CQuoteInfo;
class CSpreadInfo;

class CSwRow {
public:
    enum RowFlags : quint8 {
        TitleRow = 0x01,
        SpreadRow = 0x02,
        DropMark = 0x04,
        DropAfterLast = 0x08,
        CustomAlert = 0x10,
        ValueHighlight = 0x20,
        NewsFlag = 0x40,
        TradeEntitled = 0x80,
    };
    enum EntitledBits : quint8 { BidAskEntitled = 0x01, ChainMark = 0x02 };
    // Imbalance and trading-state codes; a code with all its field's bits set means viewed.
    enum ImbalanceCodes { ImbalanceNone = 0, ImbalanceBuy = 1, ImbalanceSell = 2, ImbalanceNoImbalance = 3 };
    static constexpr int TickHistory = 10;
    static constexpr int ViewedOpening = 3;
    static constexpr int ViewedCode = 7;

    CSwRow() { Clear(); }
    CSwRow(const CSwRow&) = default;
    CSwRow& operator=(const CSwRow&) = default;
    virtual ~CSwRow() = default;

    // Unbound: no records, no texts, tick marks '?', entitled to trade data and to bid and ask,
    // no indicators, no highlights, black tick histories, index 0.
    void Clear();
    void ClearTexts();
    // Clears the news flag and every indicator, and forgets the imbalance record.
    void ClearStatusFlags();
    // Takes the one indicator an exchange alert reports (the first that applies).
    void ApplyStatusUpdate(const CAlert2Msg& alert);
    // The same from the symbol's imbalance record.
    template <class Record = CMdxInfo> void ApplyStatusSnapshot(const Record& record);
    // News or custom alert, any indicator, or a quote with a last-trade marker above 0.
    template <class Quote = CQuoteInfo> bool HasStatusIndicators() const;
    // The quote's previous last price, size and tick mark; 0, 0 and '?' without a quote.
    template <class Quote = CQuoteInfo> void TakePrevLastPrice();
    template <class Quote = CQuoteInfo> void TakePrevLastSize();
    template <class Quote = CQuoteInfo> void TakePrevTick();

    static COLORREF TickColor(char16_t tick);
    void PushLastTickColor(char16_t tick) { PushTick(m_crLastTicks, tick); }
    void PushBidTickColor(char16_t tick) { PushTick(m_crBidTicks, tick); }
    void PushAskTickColor(char16_t tick) { PushTick(m_crAskTicks, tick); }

    // The indicator fields.
    int OpeningIndicator() const { return Field(m_wIndicators, 0, 2); }
    int TradingState() const { return Field(m_wIndicators, 2, 3); }
    int MocImbalance() const { return Field(m_wIndicators, 5, 3); }
    int IntradayImbalance() const { return Field(m_wIndicators, 8, 3); }
    int OpenImbalance() const { return Field(m_wOpenImbalance, 0, 3); }
    void SetOpeningIndicator(int code) { SetField(m_wIndicators, 0, 2, code); }
    void SetTradingState(int code) { SetField(m_wIndicators, 2, 3, code); }
    void SetMocImbalance(int code) { SetField(m_wIndicators, 5, 3, code); }
    void SetIntradayImbalance(int code) { SetField(m_wIndicators, 8, 3, code); }
    void SetOpenImbalance(int code) { SetField(m_wOpenImbalance, 0, 3, code); }
    bool IsTitle() const { return (m_bFlags & TitleRow) != 0; }
    bool IsSpread() const { return (m_bFlags & SpreadRow) != 0; }

    CQuoteInfo* m_pQuote = nullptr;
    CSpreadInfo* m_pSpread = nullptr;
    CItemInfo* m_pPosition = nullptr;
    CPositionItemEx* m_pAcctPosition = nullptr; // the options chain's own rows only
    CMdxInfo* m_pImbalance = nullptr;
    QString m_strDisplay;
    QString m_strSymbol;
    QString m_strBaseSymbol;
    char16_t m_chChangeTick = u'?';
    char16_t m_chOpenChgTick = u'?';
    char16_t m_chPrevTick = u'?';
    qint32 m_nPrevLastSize = 0;
    qint32 m_nFlashLast = 0; // highlight countdowns in view ticks
    qint32 m_nFlashBid = 0;
    qint32 m_nFlashAsk = 0;
    qint32 m_nFlashHigh = 0;
    qint32 m_nFlashLow = 0;
    qint32 m_nFlashAlert = 0; // 99999: until cleared
    qint32 m_nIndex = 0;
    double m_dPrevLast = 0;
    std::array<COLORREF, TickHistory> m_crLastTicks{}; // newest first
    std::array<COLORREF, TickHistory> m_crBidTicks{};
    std::array<COLORREF, TickHistory> m_crAskTicks{};
    QString m_strChainText1;
    QString m_strChainText2;
    quint16 m_wIndicators = 0;
    quint8 m_bFlags = TradeEntitled;
    quint8 m_bEntitled = BidAskEntitled;
    quint16 m_wOpenImbalance = 0;
    CFixedText<31> m_szLast;
    CFixedText<31> m_szHigh;
    CFixedText<31> m_szLow;
    CFixedText<31> m_szOpen;
    CFixedText<31> m_szClose;
    CFixedText<31> m_szLastSize;
    CFixedText<31> m_szChange;
    CFixedText<31> m_szPctChange;
    CFixedText<31> m_szVolume;
    CFixedText<31> m_szOpenChg;
    CFixedText<31> m_szPctOpenChg;
    CFixedText<31> m_szHighChg;
    CFixedText<31> m_szPctHighChg;
    CFixedText<31> m_szLowChg;
    CFixedText<31> m_szPctLowChg;
    CFixedText<31> m_szOpenGap;
    CFixedText<31> m_szPctOpenGap;
    CFixedText<51> m_szLastTrade;
    CFixedText<51> m_szAvgVolume;
    CFixedText<51> m_szUpVolume;
    CFixedText<51> m_szDownVolume;
    CFixedText<51> m_szUnchVolume;
    double m_dPctRange = 0;

private:
    static constexpr quint16 IndicatorMask = 0x07FF;
    static constexpr quint16 OpenImbalanceMask = 0x0007;

    static int Field(quint16 word, int shift, int width) { return (word >> shift) & ((1 << width) - 1); }
    static void SetField(quint16& word, int shift, int width, int code)
    {
        const quint16 mask = quint16(((1 << width) - 1) << shift);
        word = quint16((word & ~mask) | ((quint16(code) << shift) & mask));
    }
    static void PushTick(std::array<COLORREF, TickHistory>& ticks, char16_t tick);
    bool HasOwnIndicators() const;
    // The first indicator that applies; the alert and the imbalance record both end here.
    void ApplyStatusCodes(int mocCode, int intradayCode, bool openKind, char side, int tradingState,
                          bool openingIndicator);
};

template <class Record> void CSwRow::ApplyStatusSnapshot(const Record& record)
{
    ApplyStatusCodes(record.CrossType == 'O' ? 0 : int(record.MktImbSide), int(record.IntradayImbSide),
                     record.CrossType == 'O', record.ImbalanceDirection, int(record.HaltStatus),
                     record.IndicatorLow > 0 || record.IndicatorHigh > 0);
}

template <class Quote> bool CSwRow::HasStatusIndicators() const
{
    if (HasOwnIndicators()) return true;
    const Quote* quote = m_pQuote;
    return quote && quote->m_AuctionPrice > 0.0;
}

template <class Quote> void CSwRow::TakePrevLastPrice()
{
    const Quote* quote = m_pQuote;
    m_dPrevLast = quote ? quote->m_prevLastPrice : 0;
}

template <class Quote> void CSwRow::TakePrevLastSize()
{
    const Quote* quote = m_pQuote;
    m_nPrevLastSize = quote ? quote->m_prevLastSize : 0;
}

template <class Quote> void CSwRow::TakePrevTick()
{
    const Quote* quote = m_pQuote;
    m_chPrevTick = quote && quote->m_prevLastTick ? char16_t(quint8(quote->m_prevLastTick)) : u'?';
}
