#pragma once
// Book messages: the book request, the book reply with its entries, and the book
// update (a text frame with a binary body, or a binary frame).

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/ItemList.h"

class CBookRqstMsg : public CBaseMsg {
public:
    CBookRqstMsg() : CBaseMsg(MsgTypes::BookRqstMsg) {}
    explicit CBookRqstMsg(CBaseMsg& received) { TakeFrom(received); }
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CBookRqstMsg>& Table();

    QString m_Origin;
    QString m_Sym;
    bool m_SnapQuote = false;
    qint32 m_Registering = 2; // 1 subscribe, 0 unsubscribe, 2 not given
    qint32 m_DisplayType = 0;
};

// One entry of a book.
class CBookItem {
public:
    CBookItem() = default;
    CBookItem(const CBookItem&) = default;
    CBookItem(CBookItem&&) noexcept = default;
    CBookItem& operator=(const CBookItem&) = default;
    CBookItem& operator=(CBookItem&&) noexcept = default;
    virtual ~CBookItem() = default;

    // Appends the entry's record (at most 255 bytes: texts that would not fit are cut).
    void Encode(QByteArray& out, int priceScale) const;
    // Reads one record at p (never at or past end); its length, -1 when malformed.
    int Decode(const unsigned char* p, const unsigned char* end, int priceScale);

    char m_Side = 0;
    qint32 m_Qty = 0;
    double m_Price = 0.0;
    QString m_Time;
    QString m_MarketMakerId;
    QString m_EntryText;
    qint32 m_OrderId = -1;
};

// The whole book of one symbol; also built for the type BookSnapUpdateMsg.
class CBookRplyMsg : public CBaseMsg {
public:
    CBookRplyMsg();
    explicit CBookRplyMsg(CBaseMsg& received);
    ~CBookRplyMsg() override;

    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    CBookItem& AddItem(CBookItem item = CBookItem())
    {
        m_items.push_back(new CBookItem(std::move(item)));
        return *m_items.At(m_items.size() - 1);
    }
    int ItemCount() const { return m_items.size(); }
    CBookItem* GetFirstItem() { return m_items.GetFirstItem(); }
    CBookItem* GetNextItem() { return m_items.GetNextItem(); }

    static const FieldTable<CBookRplyMsg>& Table();

    qint32 m_QuoteEntitlement0 = 127;
    QString m_Origin;
    QString m_Sym;
    qint32 m_DisplayType = 0;
    qint32 m_PriceDisplay = 14;
    QString m_Underlying;

private:
    bool DecodeItems(int count, const char*& p, const char* end);

    CItemList<CBookItem> m_items;
};

struct BookUpdateFields {
    qint32 m_QuoteEntitlement0 = 127;
    char m_Action = 0;
    QString m_Sym;
    char m_Side = 0;
    qint32 m_Qty = 0;
    double m_Price = 0.0;
    QString m_Time;
    QString m_Origin;
    qint32 m_PriceDisplay = 14;
    qint32 m_DisplayType = 0;
    QString m_EntryText;
    qint32 m_OrderId = -1;
    bool m_KeyCarriesSymbol = true;
    quint8 m_presence[2] = {0, 0};
};

// One change of a book, keyed "symbol@origin-displaytype".
class CBookUpdateMsg : public CBaseMsg, public BookUpdateFields {
public:
    CBookUpdateMsg();
    explicit CBookUpdateMsg(CBaseMsg& received);

    void Reset() { static_cast<BookUpdateFields&>(*this) = BookUpdateFields(); }
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    // Writes the binary frame into area (258 bytes); its length, 0 when the body
    // would exceed 255 bytes.
    int EncodeBinary(unsigned char* area);
    // Sets an empty Object to "%s@%s-%d" with Sym, Origin and DisplayType.
    void BuildObject();

private:
    bool DecodeTextBody(const unsigned char* p, const unsigned char* end);
    bool DecodeFrameBody(const unsigned char* p, const unsigned char* end);
};
