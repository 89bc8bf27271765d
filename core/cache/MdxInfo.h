#pragma once
// CMdxInfo: the market information record of one symbol on one market: imbalances,
// indications, halts and the short-sale restriction state, as the exchange alerts, the
// exchange-alert lists and the quotes report them. The cache keeps one per key
// "%s_%s" (symbol, market), never removed while the program runs.
#include <QString>

class CAlert2Msg;
class CMdx2Item;
struct Mdx2Fields;
struct Mdx2ImbalanceFields;
class CQuoteItem;

class CMdxInfo {
public:
    CMdxInfo();
    virtual ~CMdxInfo();

    void Clear();
    void UpdateFromAlert(const CAlert2Msg& alert);
    void UpdateFromListEntry(const CMdx2Item& entry, const QString& market, qint32 marketIndex);
    void UpdateFromQuote(const CQuoteItem& quoteRecord);

    qint32 MarketIndex = 0;
    qint32 Imbalance = 0;
    qint32 MktImbalance = 0;
    qint32 IntradayMktImbalance = 0;
    qint32 ShortRestriction = 0;
    qint32 PairedQty = 0;
    quint16 HaltStatus = 0;
    quint16 HaltReason = 0;
    quint16 MktImbSide = 0;
    quint16 IntradayImbSide = 0;
    char CrossType = 0;
    char ImbalanceDirection = 0;
    double IndicatorLow = 0;
    double IndicatorHigh = 0;
    double SecondPriceLow = 0;
    double SecondPriceHigh = 0;
    double ClearingPrice = 0;
    double ReferencePrice = 0;
    QString Symbol;
    QString Market;
    QString Text;
    QString Time; // HHMMSS of the last alert or list entry

private:
    // The imbalance of a side code (1 buy, 2 sell, 3 none) from the buy and sell quantities.
    static qint32 SignedImbalance(int side, qint32 buy, qint32 sell);
    void ApplyHalt(int code, quint16 reason);
    // What an alert and a list entry report alike: the symbol, the alert's text and time, the
    // imbalance and the halt. first is the low byte of the status bits; intradaySide the side code
    // of the intraday imbalance, which the two carry in other bits.
    void TakeState(const Mdx2Fields& fields, const Mdx2ImbalanceFields& imbalance, quint32 first, int intradaySide);
};
