#pragma once
// CQuoteInfo: the cache's quote record of one symbol: the level 1 record (CQuoteItem)
// and what the workstation derives from the quotes: changes against the close, open,
// high and low, mid, spread, VWAP, mark price, the previous last sale, the update time,
// a description, the quote connection that delivers the symbol, entitlement and change
// marks, the spreads that use the symbol as a leg and, for options, the model values.
//
// A record stored by the cache knows its cache (m_cache); the operations that need the
// cache's tables or settings (quote map, futures symbols, interest rates, market
// information, spreads, option recalculation) are skipped for a record without one.
#include <QList>

#include "protocol/marketdata/QuoteItem.h"

class CBaseCache;
class CQuoteMsg;
class CQuoteRplyMsg;
class CSocketThread;
class CSpreadInfo;
struct COptionGreeks;

class CQuoteInfo : public CQuoteItem {
public:
    // Settings that the updates read (settings store, section "General"); the cache
    // keeps one copy, records without a cache use the defaults.
    struct CSettings {
        bool m_prePostTrades = true;
        bool m_useClosePrice = false;
        int m_greekModel = 0;
        int m_volType = 1;
        double m_volatility = 0;
        int m_binomSteps = 30;
    };

    CQuoteInfo();
    CQuoteInfo(const CQuoteItem& item, const CQuoteRplyMsg& reply, bool quiet, CSocketThread* connection,
               CBaseCache* cache = nullptr);
    explicit CQuoteInfo(CQuoteMsg& quoteMsg, CBaseCache* cache = nullptr);
    ~CQuoteInfo() override;
    CQuoteInfo(const CQuoteInfo&) = default;
    CQuoteInfo& operator=(const CQuoteInfo&) = default;

    void Clear();
    // Prices that the record does not carry read 0 (not below), sizes and the volume
    // not below 0, an ask of 99999 (none) 0.
    void NormalizeAbsent();
    // Takes what a quote reply's item carries and keeps the rest.
    void MergeItem(const CQuoteItem& item);
    void ApplyQuoteItem(const CQuoteItem& item, const CQuoteRplyMsg& reply, bool quiet, CSocketThread* connection);
    // One level 1 quote. Writes into msg what later readers of the same message see: the
    // open taken from the first trade (with its flag), a high or low flag cleared when the
    // record keeps its own, and (full) the trade condition placed against the quote.
    void ApplyQuoteMsg(CQuoteMsg& msg, bool full = false);
    void BuildDescription();
    void UpdateSpreads(bool withBase);
    void RecalcOption();
    void RecalcBinomial();
    void RecalcClosedForm();
    void ClearModelValues();
    void SetGreeks(const COptionGreeks& g);
    double GetModelVolatility(const CQuoteInfo* underlying) const;

    // Roles of the item's general fields.
    double Volatility() const { return m_AuxValue4; }
    qint32 SharesPerContract() const { return m_Aux4; }
    // A future's or an option's money per point of its price: the point value the record took from
    // its futures root or its quote (a quote's multiplier keeps only its low byte, so a future's
    // comes from the futures list once that is in); the quote's own value for the rest.
    double ContractMultiplier() const
    {
        return (m_Instrument == 'F' || m_Instrument == 'O') && m_pointValue > 0 ? m_pointValue : double(m_Aux9);
    }
    // Takes a future's point value from the cache's futures list (its root's record) when the list
    // has it, and gives a record without one its shares per contract; true when the value changed.
    bool ResolvePointValue();
    // An option's expiration kind (OptionTexts::ExpirationKind: 0 monthly, 1 quarterly, 2 weekly).
    int ExpirationKind() const { return m_Aux8; }
    // The fundamentals' texts: the currency, the ISIN and the IPO date ("YYYYMMDD").
    const QString& Currency() const { return m_AuxText2; }
    const QString& Isin() const { return m_AuxText3; }
    const QString& IpoDate() const { return m_AuxText4; }
    char PrePostExch() const { return m_Aux5; }
    qint32 PrePostSize() const { return m_Aux6; }
    char PrePostCondition() const { return m_Aux7; }
    bool HasAuctionMark() const { return m_StateBytes[2] != 0; }
    // The option model has given the record its values (a theoretical price or an implied volatility).
    bool HasModelValues() const { return m_Instrument == 'O' && (m_theoPrice > 0 || m_impliedVol > 0); }
    // The day's volumes traded on an uptick, on a downtick and unchanged.
    double UpVolume() const { return m_AuxValue1; }
    double UnchVolume() const { return m_AuxValue2; }
    double DownVolume() const { return m_AuxValue3; }

    CSocketThread* m_connection = nullptr; // not owned
    double m_change = 0;
    double m_changePct = 0;
    double m_changeFromOpen = 0;
    double m_changeFromOpenPct = 0;
    double m_changeFromHigh = 0;
    double m_changeFromHighPct = 0;
    double m_changeFromLow = 0;
    double m_changeFromLowPct = 0;
    double m_openChange = 0;
    double m_openChangePct = 0;
    double m_vwap = 0;
    double m_mid = 0;
    double m_spread = 0;
    double m_markPrice = 0;
    double m_bidCopy = 0;
    double m_askCopy = 0;
    double m_pointValue = 0;
    QString m_updateTime;
    QString m_description;
    // The symbol record's values for the order windows (CGlobal::GetQuoteLotUnit, GetQuoteRoundLot,
    // GetSymbolDefaultAccount, GetSymbolDestination): the default order quantity, the board lot, a
    // default account and a default destination; none until set.
    qint32 m_lotUnit = 0;
    qint32 m_roundLot = 0;
    QString m_defaultAccount;
    QString m_defaultDest;
    // Pushed in by an automation client (m_injected); made by the injection, no server's (m_ownQuote).
    bool m_injected = false;
    bool m_ownQuote = false;
    qint32 m_counter1 = 0;
    qint32 m_counter2 = 0;
    QString m_text1;
    QString m_text2;
    double m_prevLastPrice = 0;
    qint32 m_prevLastSize = 0;
    char m_prevLastTick = 0;
    quint8 m_entitled = 0;
    quint8 m_entitled2 = 0;
    quint8 m_changed = 0;
    quint8 m_expiryValid = 1;
    quint8 m_subscribed = 0;
    // The quote link that streamed it went and no reply came since: its values are from before.
    quint8 m_linkLost = 0;
    double m_underlyingPriceUsed = 0;
    double m_delta = 1.0;
    double m_gamma = 0;
    double m_theta = 0;
    double m_vega = 0;
    double m_rho = 0;
    double m_theoPrice = 0;
    double m_impliedVol = 0;
    double m_auctionPriceCopy = 0;
    QList<CSpreadInfo*> m_spreads; // not owned
    CBaseCache* m_cache = nullptr; // the cache that holds the record, if any

private:
    const CSettings& Settings() const;
    void SetChange();
    void SetOpenChange();
    void SetChangeFromOpen();
    void SetChangeFromHigh();
    void SetChangeFromLow();
    void SetVwap();
    void SetQuoteDerived();
    // The underlying record and its last price; null when the option cannot be priced.
    const CQuoteInfo* PricingUnderlying() const;
};

// The price that the option model uses for a quote: one side when the other is not
// above 0, else the mid price.
double GetQuoteMidPrice(const CQuoteInfo& record);
