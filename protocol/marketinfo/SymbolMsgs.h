#pragma once
// Symbols: lookup, futures symbol lists and symbol information, with their record CSymItem.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/ItemList.h"

// One symbol's record in the lookup, futures list and symbol information replies.
class CSymItem {
public:
    virtual ~CSymItem() = default;
    // Appends the record's fields; returns the bytes appended.
    int Encode(QByteArray& out) const;
    // Reads fields from p up to and including the next EndListItem (unknown tags are
    // skipped); the bytes consumed, the count so far at the end of the text, -1 when
    // a field is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<CSymItem>& Table();

    QString m_Sym;
    QString m_HyperSym; // written only when it differs from m_Sym; reading m_Sym sets it
    QString m_ActivSym; // likewise
    QString m_Category;
    QString m_CompanyName;
    double m_TickInc = 0;
    qint32 m_Decimals = 0;
    double m_PointValue = 0;
    double m_Margin = 0;
    double m_MarginMulti = 0;
    qint32 m_MarginPct = 0;
    double m_MarginMultiPm = 0;
    qint32 m_MarginPctPm = 0;
};

using SymItemList = CItemList<CSymItem>;

class CSymLookupRqstMsg : public CBaseMsg {
public:
    CSymLookupRqstMsg();
    explicit CSymLookupRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CSymLookupRqstMsg>& Table();

    QString m_Text;
    char m_Type = 0; // 'S' by symbol, 'C' by company name
};

class CSymLookupRplyMsg : public CBaseMsg {
public:
    CSymLookupRplyMsg();
    explicit CSymLookupRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Reset();

    static const FieldTable<CSymLookupRplyMsg>& Table();

    QString m_Text;
    char m_Type = 0;
    SymItemList m_Items;
};

class CFuturesSymListRqstMsg : public CBaseMsg {
public:
    CFuturesSymListRqstMsg();
    explicit CFuturesSymListRqstMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
};

class CFuturesSymListRplyMsg : public CBaseMsg {
public:
    CFuturesSymListRplyMsg();
    explicit CFuturesSymListRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CFuturesSymListRplyMsg>& Table();

    QStringList m_Sym; // the listed futures symbols
    SymItemList m_Items;
};

// Built with type SymInfoRplyMsg; received under LeveragedEtfMsg.
class CSymInfoRplyMsg : public CBaseMsg {
public:
    CSymInfoRplyMsg();
    explicit CSymInfoRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CSymInfoRplyMsg>& Table();

    SymItemList m_Items;
};
