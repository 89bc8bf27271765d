#pragma once
// Positions: the position item, the position request and reply, and the
// real-time position update.
#include <QList>
#include <memory>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/PagedListFields.h"
#include "protocol/framework/ListCursor.h"

template <class C> class FieldTable;

// The fields of a position that the position item and the real-time update share (each
// class's table writes them in its own order and precision).
struct CPositionFields {
    QString m_Acct;
    QString m_Sym;
    qint32 m_SharesBot = 0;
    qint32 m_SharesSld = 0;
    qint32 m_TicketsBot = 0;
    qint32 m_TicketsSld = 0;
    double m_DollarsBot = 0;
    double m_DollarsSld = 0;
    double m_Real = 0;
    double m_PositionCost = 0;
    double m_DayPositionCost = 0;
    qint32 m_RecordId = 0;
    qint32 m_OpeningPosition = 0;
    qint32 m_DayOpeningPos = 0;
    double m_ClosePrice = 0;
    qint32 m_SharesSldLong = 0;
    qint32 m_SharesSldShort = 0;
    qint32 m_TicketsSldLong = 0;
    qint32 m_TicketsSldShort = 0;
    double m_DollarsSldLong = 0;
    double m_DollarsSldShort = 0;
    qint32 m_Locate = 0;
    QString m_LocateBroker;
    double m_MarkToMkt = 0;
    double m_MarginReq = 0;
    double m_MarginRelease = 0;
    qint32 m_Flags = 0;
};

// The first field of a position that no position holds (an amount or price that is not a finite
// number, a negative count of shares or tickets): its name and value, e.g. "PositionCost nan";
// empty when every field is sound.
QString UnsoundPositionField(const CPositionFields& p);

// One position of one account in one symbol (kind PositionItem).
class CPositionItem : public CPositionFields {
public:
    // Encode: appends the item's own fields (no framing); returns the bytes appended.
    // Decode: reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1.
    ORVIX_LIST_ITEM(CPositionItem);
    void Reset();

    char m_Instrument = 'E';
};

class CPositionRqstMsg : public CBaseMsg, public CPagedListRqstFields {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CPositionRqstMsg);

    QString m_Acct;
    QString m_Sym;
};

class CPositionRplyMsg : public CBaseMsg, public CPagedListRplyFields, public COwnedItems<CPositionItem> {
public:
    CPositionRplyMsg() : CBaseMsg(MsgTypes::PositionRplyMsg) {}
    explicit CPositionRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    // True when name is a bare file name: not empty, no directory separator, no
    // drive, not "." or "..".
    static bool IsBareFileName(const QString& name);
    // Reads the position reply that a reply's FileName names. Only a bare file name
    // is taken, and only from dir (the workstation's working directory); null when
    // the name is refused, the file does not read or does not hold a position reply.
    static std::unique_ptr<CPositionRplyMsg> ReadPositionFile(const QString& dir, const QString& fileName);
    // The folder of the workstation's position files: the user's own (mode 0700, not a link) in the
    // temporary folder, made when missing; empty when no such folder can be had.
    static QString SnapshotFolder();

    static const FieldTable<CPositionRplyMsg>& Table();

    QString m_Acct;
    QString m_Sym;
    QString m_FileName;
};

// The real-time update of one position. Its instrument is the routing part's.
class CPositionMsg : public CBaseMsg, public CPositionFields {
public:
    ORVIX_TABLE_MESSAGE(CPositionMsg);
};
