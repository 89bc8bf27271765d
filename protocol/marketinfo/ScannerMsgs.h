#pragma once
// Market scanner: the stream request, the list request, the list reply with its
// hits, and the streamed hit (a binary frame).
#include <QStringList>
#include <memory>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ServerRqstMsg.h"

// The fields of one scanner hit, in a reply's record and in the streamed hit.
struct ScannerHit {
    enum : quint8 { NewHigh = 1, NewLow = 2, New52WeekHigh = 4, New52WeekLow = 8 }; // m_HitFlags

    QString m_Symbol;
    qint32 m_QuoteService = 127;
    char m_HitInstrument = 'E';
    quint8 m_HitFlags = 0; // a set bit also says that its price travels
    double m_HighPrice = 0;
    double m_LowPrice = 0;
    double m_52WeekHigh = 0;
    double m_52WeekLow = 0;
    QString m_Time;
    qint32 m_LastSize = 0;
};

// One hit inside a reply: a record that begins with its one-byte length.
class CScannerItem : public ScannerHit {
public:
    void Reset() { *this = CScannerItem(); }
    // Appends one record; false when it would be longer than 255 bytes.
    bool Encode(QByteArray& out) const;
    // Reads one record at p (never past end); the record length, -1 when the record
    // is malformed or runs past end. presence (optional) receives the presence word.
    int Decode(const unsigned char* p, const unsigned char* end, quint32* presence = nullptr);
};

class CScannerRqstMsg : public CServerRqstMsg<CScannerRqstMsg, MsgTypes::ScannerRqstMsg, &ServerObjects::Scanner> {
public:
    using CServerRqstMsg::CServerRqstMsg;
    static const FieldTable<CScannerRqstMsg>& Table();

    qint32 m_Registering = 2; // 1 subscribe, 0 unsubscribe, 2 not given
};

class CScannerListRqstMsg
    : public CServerRqstMsg<CScannerListRqstMsg, MsgTypes::ScannerListRqstMsg, &ServerObjects::Scanner> {
public:
    using CServerRqstMsg::CServerRqstMsg;
    static const FieldTable<CScannerListRqstMsg>& Table() { return NoFields<CScannerListRqstMsg>(); }
};

// The scanner list's reply: the names of the scanners the servers run (tag 668, one a name).
class CScannerListRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CScannerListRplyMsg);

    QStringList m_ScannerNames;
};

class CScannerRplyMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CScannerRplyMsg);

    std::vector<std::unique_ptr<CScannerItem>> m_Entries;
};

// A streamed hit. Encode writes the binary frame (EncodeBinary); Decode reads it.
class CScannerMsg : public CBaseMsg, public ScannerHit {
public:
    ORVIX_MESSAGE(CScannerMsg);

    // The whole binary frame into out; its length, or 0 when the body would be longer
    // than 255 bytes (out is then empty).
    int EncodeBinary(QByteArray& out);
    // Reads the body of the received binary frame (its routing part already read);
    // false when a field runs past the end of the frame.
    bool DecodeBinary();
};
