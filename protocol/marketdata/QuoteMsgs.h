#pragma once
// Quote messages: streaming quotes (CQuoteMsg, CQuote2Msg), quote feed status,
// the quote request and the quote reply.
#include <QStringList>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/marketdata/QuoteItem.h"

namespace Frame {
constexpr int MaxBinaryFrameLen = BinaryHeaderLen + MaxBinaryBodyLen; // 258
}

// The streaming update's own fields, at their reset values.
struct QuoteMsgFields {
    qint32 m_QuoteService = 127;
    char m_Market = 0;
    QString m_Symbol;
    char m_Exch = 0;
    char m_LastExch = 0;
    double m_LastPrice = -1.0;
    qint32 m_LastSize = -1;
    char m_LastTick = '?';
    char m_Bbo = 0;
    char m_BidExch = 0;
    double m_BidPrice = -1.0;
    qint32 m_BidSize = -1;
    char m_BidTick = '?';
    char m_AskExch = 0;
    double m_AskPrice = -1.0;
    qint32 m_AskSize = -1;
    char m_AskTick = '?';
    QString m_MarketMakerId;
    double m_HighPrice = -1.0;
    double m_LowPrice = -1.0;
    double m_OpenPrice = -1.0;
    qint32 m_CumVolume = -1;
    char m_TradeCondition = '0';
    qint32 m_QuoteCondition = 0;
    QString m_UpdateTime;
    qint32 m_PriceScale = 14;
    QString m_CountryCode = QStringLiteral("US");
    qint32 m_Level = 0;
    qint32 m_Aux1 = 0;
    double m_AuxValue1 = 0;
    double m_AuxValue2 = 0;
    double m_AuxValue3 = 0;
    // byte 1: 0x01 last, 0x02 bid, 0x04 ask, 0x08 open, 0x10 high, 0x20 low,
    // 0x40 extended-hours last, 0x80 traded value; byte 2: 0x01-0x04 AuxValue1-3,
    // 0x08 auction state, 0x10 auction price
    quint8 m_ValidFlags[2] = {0, 0};
    qint32 m_ExtLastSize = -1;
    double m_TradedValue = 0;
    qint32 m_OpenInterest = 0;
    QString m_AuxText1;
    qint32 m_Aux13 = 0;
    QString m_AltMarketMakerId;
    QString m_BidBrokerCode;
    QString m_AuxText6;
    QString m_AskBrokerCode;
    QString m_AuxText7;
    qint32 m_ShortRestriction = 0;
    double m_AuctionPrice = 0;
    quint8 m_AuctionState = 0;
    quint8 m_PackedTicks[2] = {0, 0};
    quint8 m_presence[6] = {0, 0, 0, 0, 0, 0};
};

// One symbol's quote change: a text frame with a binary body, or a binary frame.
class CQuoteMsg : public CBaseMsg, public QuoteMsgFields {
public:
    CQuoteMsg();
    explicit CQuoteMsg(const CQuoteItem& item);
    explicit CQuoteMsg(CBaseMsg& received);

    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    // Writes the binary frame into area (Frame::MaxBinaryFrameLen bytes); its length,
    // 0 when the frame would be longer than a binary frame can be.
    int EncodeFrame(unsigned char* area);
    // Sets an empty Object to the quote's key: Symbol@2 for Market '2' or 'B', else Symbol@Exch.
    void BuildObject();
    // The text the next symbol taken from a key is written into (a reused quote's reader asks for it
    // ahead).
    const QString& KeySymbolText() const { return m_keySymbol; }

private:
    bool DecodeTextBody(const unsigned char* p, const unsigned char* end);
    bool DecodeFrameBody(const unsigned char* p, const unsigned char* end);
    // Symbol := the key's first n units, written into the symbol's text of the quote's last use.
    void TakeKeySymbol(qsizetype n);

    // The text of the symbol before the last reset, kept for the next symbol taken from a key.
    QString m_keySymbol;
};

struct Quote2MsgFields {
    qint32 m_QuoteService = 127;
    QString m_Symbol;
    QString m_LastExch;
    double m_LastPrice = -1.0;
    qint32 m_LastSize = -1;
    char m_Bbo = 0;
    QString m_BidExch;
    double m_BidPrice = -1.0;
    qint32 m_BidSize = -1;
    QString m_AskExch;
    double m_AskPrice = -1.0;
    qint32 m_AskSize = -1;
    QString m_MarketMakerId;
    qint32 m_CompositeVolume = -1;
    qint32 m_ExchVolume = -1;
    double m_TradedValue = 0;
    char m_TradeCondition = '0';
    char16_t m_QuoteConditions[4] = {0, 0, 0, 0};
    QString m_UpdateTime;
    qint32 m_PriceScale = 14;
    qint32 m_Aux1 = 0;
    qint32 m_OpenInterest = 0;
    QString m_AuxText1;
    qint32 m_Aux14 = 0;
    QString m_AltMarketMakerId;
    QString m_BidBrokerCode;
    QString m_AskBrokerCode;
    qint32 m_ShortRestriction = 0;
    double m_AuctionPrice = 0;
    quint8 m_ValidFlags[3] = {0, 0, 0};
    quint8 m_presence[5] = {0, 0, 0, 0, 0};
};

// The second quote form: binary frames only. Its instrument is the base's m_Instrument.
class CQuote2Msg : public CBaseMsg, public Quote2MsgFields {
public:
    CQuote2Msg();
    explicit CQuote2Msg(const CQuoteItem& item);
    explicit CQuote2Msg(CBaseMsg& received);

    void Reset();
    bool Decode(const char* = nullptr) override;
    int EncodeFrame(unsigned char* area);

    bool BidValid() const { return (m_ValidFlags[1] & 0x40) || (m_ValidFlags[0] & 0x20); }
    bool AskValid() const { return (m_ValidFlags[1] & 0x80) || (m_ValidFlags[0] & 0x40); }
    bool LastValid() const
    {
        return (m_ValidFlags[1] & 0x03) || (m_ValidFlags[0] & 0x01) || (m_ValidFlags[2] & 0x02) ||
               (m_LastPrice != 0 && m_LastPrice != -1.0);
    }
    bool AuctionValid() const { return (m_ValidFlags[2] & 0x08) != 0; }
};

// A quote feed going up or down.
class CQuoteStatusMsg : public CBaseMsg {
public:
    CQuoteStatusMsg() : CBaseMsg(MsgTypes::QuoteStatusMsg) {}
    explicit CQuoteStatusMsg(CBaseMsg& received) { TakeFrom(received); }
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CQuoteStatusMsg>& Table();

    QString m_QuoteId;
    bool m_IsQuoteUp = false;
};

// Subscribes, unsubscribes or asks a snapshot of a list of symbols.
class CQuoteRqstMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE(CQuoteRqstMsg);

    // With an empty exchange the symbol is kept whole; otherwise its root (before the
    // first '@') followed by '@' and the exchange.
    void AddSymbol(const QString& symbol, const QString& exchange = QString());
    QString GetFirstSymbol();
    QString GetNextSymbol();
    // The list entry as Encode writes it (suffix by level, time-and-sales type, market).
    QString WireSymbol(const QString& entry) const;

    static const FieldTable<CQuoteRqstMsg>& Table();

    qint32 m_RqstId = 0;
    char m_Market = '*';
    qint32 m_Level = 1;
    bool m_Registering = false;
    bool m_SnapQuote = false;
    char m_TimeSalesType = 'N';
    qint32 m_RecordCnt = 0;
    qint32 m_RqstFields = -1;
    qint32 m_FundamentalData = 0;
    QString m_Time;
    char m_RqstType = 0;
    qint32 m_SpecialInst = 0;
    qint32 m_LongTime = 0;
    qint32 m_Registration = 2;
    QString m_Id;
    QStringList m_Sym;

private:
    qsizetype m_cursor = 0;
};

// The snapshot answer: the request's parameters and one quote record per symbol.
// Also built for the types BookOfBrokersRplyMsg and L2QuoteSnapUpdateMsg.
class CQuoteRplyMsg : public CBaseMsg {
public:
    static constexpr qint32 RecordsV2 = 0x200; // SpecialInst bit of the version 2 records

    CQuoteRplyMsg();
    explicit CQuoteRplyMsg(CBaseMsg& received);
    ~CQuoteRplyMsg() override;

    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    // The reply keeps its items in one block; a pointer from the walk stays valid
    // until the next AddItem.
    CQuoteItem& AddItem(CQuoteItem item = CQuoteItem()) { return m_items.emplace_back(std::move(item)); }
    int ItemCount() const { return int(m_items.size()); }
    // The items in their order, for a reader that does not walk them.
    const std::vector<CQuoteItem>& Items() const { return m_items; }
    CQuoteItem* GetFirstItem();
    CQuoteItem* GetNextItem();

    static const FieldTable<CQuoteRplyMsg>& Table();

    qint32 m_RqstId = 0;
    char m_Market = 0;
    qint32 m_Level = 1;
    bool m_Registering = false;
    bool m_SnapQuote = false;
    char m_TimeSalesType = 'N';
    qint32 m_RecordCnt = 0;
    QString m_Time;
    char m_RqstType = 0;
    qint32 m_RqstFields = 0;
    qint32 m_SpecialInst = 0;
    qint32 m_RegFlags = 0;
    QString m_CompanyName;
    qint32 m_AvgVolume = 0;
    qint32 m_Registration = 2;
    QString m_Underlying;
    qint32 m_SharesPerContract = 0;

private:
    bool DecodeItems(int count, const char*& p, const char* end);

    std::vector<CQuoteItem> m_items;
    size_t m_cursor = 0;
};
