#pragma once
// Trade points ("EP" entries): the list reply, the update of one trade point and
// the maintenance reply. Their bodies are binary (presence bitmaps, little-endian
// integers, short strings, scaled prices) behind the text routing part.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"

constexpr int kDefaultEpPriceScale = 14;

// One trade point: what a list entry and the update of one trade point both carry,
// in this order behind their presence bits.
struct CEpPoint {
    QString m_Symbol;
    double m_Price = 0;
    QString m_Detail1;
    QString m_Detail2;
    QString m_Detail3;
    QString m_Detail4;
    qint32 m_Number = 0;
};

class CEpItem : public CEpPoint {
public:
    virtual ~CEpItem() = default;
    void Clear() { *this = CEpItem(); }
    // Appends one record: its length (2 bytes), bitmap length 2, the bitmap, the fields.
    void Encode(QByteArray& out, int priceScale) const;
    // Reads the record at p; returns its length from its first two bytes, or -1 when
    // the record does not fit before end or its fields run past it.
    int Decode(const unsigned char* p, const unsigned char* end, int priceScale);
};

class CEpListRplyMsg : public CBaseMsg {
public:
    // The constructor: goes compressed
    ORVIX_MESSAGE(CEpListRplyMsg);

    CEpItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CEpItem* GetNextItem() { return m_items.GetNextItem(); }

    qint32 m_PriceScale = kDefaultEpPriceScale;
    CItemList<CEpItem> m_items; // at most 65535 travel
};

class CEpUpdateMsg : public CBaseMsg, public CEpPoint {
public:
    // The constructor: a binary message
    // Encode: an empty Object becomes "-EP-"
    ORVIX_MESSAGE(CEpUpdateMsg);

    qint32 m_PriceScale = kDefaultEpPriceScale;
    char m_Action = 0;
};

class CEpMaintRplyMsg : public CBaseMsg {
public:
    // The constructor: a binary message
    ORVIX_MESSAGE(CEpMaintRplyMsg);

    qint32 m_Result = 0; // 0 success
    char m_Action = 0;   // 'A' add, 'C' edit, 'D' delete, 'X' delete all
};
