#pragma once
// Market alert lists: the list request, the list reply with its entries, and the
// streamed alert. Text frames whose body (after tag 12) is binary: a presence map
// (a count byte, then presence bytes least significant first), then the present
// fields in bit order. One layout serves every market; the type tells the market.
#include <QStringList>
#include <memory>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

// Bits 0 to 17 of a list entry and of a streamed alert: the same fields in both.
struct Mdx2Fields {
    qint32 m_PriceScaleCode = 14; // of the prices (0 to 19; above 19 no price travels)
    qint32 m_NumberA = 0;
    QString m_Symbol;
    QString m_FinStatus;
    QString m_CorpAction;
    qint32 m_StatusCode = 0;
    char m_HaltReason = 0;
    char m_RelatedSecurity = 0;
    double m_IndicationHigh = 0;
    qint32 m_NumberB = 0;
    double m_IndicationLow = 0;
    qint32 m_NumberC = 0;
    qint32 m_BuyVolume = 0;
    qint32 m_SellVolume = 0;
    QString m_TransactTime; // HHMMSS
    char m_InViewOfCommon = 0;
    qint32 m_Adjustment = 0;
    QString m_AlertTime; // HHMMSS
};

// The imbalance fields behind the status bits of a list entry and of a streamed alert: the same
// fields in both, in this order.
struct Mdx2ImbalanceFields {
    QString m_HaltReasonCode;
    char m_ImbalanceSide = 0;
    char m_CrossType = 0;
    double m_ClearingPrice = 0;
    double m_ReferencePrice = 0;
    qint32 m_PairedQty = 0;
};

// One entry of a list reply: a record that begins with its own length.
class CMdx2Item : public Mdx2Fields, public Mdx2ImbalanceFields {
public:
    CMdx2Item() = default;
    void Reset() { *this = CMdx2Item(); }
    // Appends one record; false when it would be longer than its 2-byte length can say.
    bool Encode(QByteArray& out) const;
    // Reads one record at p (never past end); the record length, -1 when the record
    // is malformed or runs past end. Fields of unknown bits are skipped by the length.
    int Decode(const unsigned char* p, const unsigned char* end);

    quint16 m_StatusBits = 0;
};

class CMdxListRqst2Msg : public CBaseMsg {
public:
    ORVIX_MESSAGE(CMdxListRqst2Msg);

    QStringList m_Keys; // no keys: every symbol
    char m_ListCode = 0;
    bool m_ListFlag = false;
    quint8 m_ListByte = 2;
};

class CMdxListRply2Msg : public CBaseMsg {
public:
    ORVIX_MESSAGE(CMdxListRply2Msg);

    char m_ListCode = 0;
    std::vector<std::unique_ptr<CMdx2Item>> m_Entries;
    QString m_Exch;
    qint32 m_QuoteService = 127;
};

// The fields of a streamed alert (a plain record, so that a reset is one assignment).
struct Alert2Fields : Mdx2Fields, Mdx2ImbalanceFields {
    // m_PriceFlags: which prices travel.
    enum : quint8 {
        IndicationHighValid = 1,
        IndicationLowValid = 2,
        ExtraPriceValid = 4,
        ClearingPriceValid = 8,
        ReferencePriceValid = 16
    };

    quint32 m_StatusBits = 0;
    quint32 m_ShortSaleBits = 0;
    qint32 m_QuoteService = 127;
    double m_ExtraPrice = 0;
    quint8 m_PriceFlags = 0;
    QString m_Exch;
    // A scanner's alert: whether it reports a new high (else a new low), a 52-week one, its
    // prices and the day's change. Not on the wire yet: the feed's decoder leaves them as they are.
    bool m_NewHigh = false;
    bool m_Week52 = false;
    double m_HighPrice = 0;
    double m_LowPrice = 0;
    double m_Change = 0;
};

class CAlert2Msg : public CBaseMsg, public Alert2Fields {
public:
    ORVIX_MESSAGE(CAlert2Msg);
};
