#pragma once
// CQuoteInfo: the cache's quote record of one symbol: the level 1 record (CQuoteItem)
// and what the cache keeps beside it: the quote connection that delivers the symbol,
// the subscribed and changed marks and the values derived from the prices.
#include "protocol/marketdata/QuoteItem.h"

class CQuoteMsg;
class CQuoteRplyMsg;
class CSocketThread;

class CQuoteInfo : public CQuoteItem {
public:
    CQuoteInfo();
    // A record made from a quote reply's item.
    CQuoteInfo(const CQuoteItem& item, const CQuoteRplyMsg& reply, CSocketThread* link);

    void Clear();
    // Prices that the record does not carry read 0, sizes and the volume not below 0,
    // an ask of 99999 (none) 0.
    void NormalizeAbsent();
    // Takes what a quote reply's item carries and keeps the rest.
    void MergeItem(const CQuoteItem& item);
    void ApplyQuoteItem(const CQuoteItem& item, const CQuoteRplyMsg& reply, CSocketThread* link);
    // One streaming quote. The high only rises and the low only falls; a bid or ask
    // comes with its size; the derived values follow.
    void ApplyQuoteMsg(const CQuoteMsg& msg, bool prePostTrades = false);

    CSocketThread* m_connection = nullptr; // not owned
    double m_change = 0;
    double m_changePct = 0;
    double m_changeFromOpen = 0;
    double m_changeFromOpenPct = 0;
    double m_openChange = 0;
    double m_openChangePct = 0;
    double m_vwap = 0;
    double m_mid = 0;
    double m_spread = 0;
    double m_markPrice = 0;
    double m_pointValue = 0;
    QString m_updateTime;
    double m_prevLastPrice = 0;
    qint32 m_prevLastSize = 0;
    char m_prevLastTick = 0;
    quint8 m_entitled = 0;
    quint8 m_changed = 0;
    quint8 m_subscribed = 0;
    double m_auctionPriceCopy = 0;

private:
    void Derive(bool lastChanged, bool volumeChanged, bool openChanged);
};
