#pragma once
// The members every message class declares, written once: the constructor of a
// fresh message of the class's type, the constructor that takes a received frame
// over (CBaseMsg::TakeFrom), Encode and Decode; Reset where the class can be
// emptied for use again; Table where its fields are one flat field table
// (FieldTable.h). The class defines each of them in its .cpp as before.
#include <QByteArray>

class CBaseMsg;
template <class C> class FieldTable;

#define ORVIX_MESSAGE_NO_RESET(C)                                                                                      \
    C();                                                                                                               \
    explicit C(CBaseMsg& received);                                                                                    \
    bool Encode(QByteArray& out) override;                                                                             \
    bool Decode(const char* = nullptr) override

#define ORVIX_MESSAGE(C)                                                                                               \
    ORVIX_MESSAGE_NO_RESET(C);                                                                                         \
    void Reset()

#define ORVIX_TABLE_MESSAGE_NO_RESET(C)                                                                                \
    ORVIX_MESSAGE_NO_RESET(C);                                                                                         \
    static const FieldTable<C>& Table()

#define ORVIX_TABLE_MESSAGE(C)                                                                                         \
    ORVIX_MESSAGE(C);                                                                                                  \
    static const FieldTable<C>& Table()

// The members of an entry of a list reply that copies as a value: made, copied
// and destroyed by default, Encode appending its own fields (no framing) and
// returning the bytes appended, Decode reading them up to its end field and
// returning the bytes consumed (-1 when a field is malformed), and its Table.
#define ORVIX_LIST_ITEM(C)                                                                                             \
    C() = default;                                                                                                     \
    C(const C&) = default;                                                                                             \
    C& operator=(const C&) = default;                                                                                  \
    virtual ~C() = default;                                                                                            \
    int Encode(QByteArray& out) const;                                                                                 \
    int Decode(const char* p, const char* end);                                                                        \
    static const FieldTable<C>& Table()

// The definitions most message classes share, for their .cpp: the constructor that takes a
// received frame over and empties the class's own fields, Reset to its table's unset values, and
// Decode through the table, of the body (MsgBody::DecodeWithTable) or of the frame from its first
// byte, routing fields included (MsgBody::DecodeFrameWithTable).
#define ORVIX_MESSAGE_FROM_RECEIVED(C)                                                                                 \
    C::C(CBaseMsg& received)                                                                                           \
    {                                                                                                                  \
        TakeFrom(received);                                                                                            \
        Reset();                                                                                                       \
    }

#define ORVIX_TABLE_RESET(C)                                                                                           \
    void C::Reset()                                                                                                    \
    {                                                                                                                  \
        Table().Reset(*this);                                                                                          \
    }

#define ORVIX_TABLE_DECODE(C)                                                                                          \
    bool C::Decode(const char*)                                                                                        \
    {                                                                                                                  \
        return MsgBody::DecodeWithTable(*this, Table());                                                               \
    }

// The coding of a list entry through its table: Encode appends the table's fields, Decode reads them
// up to and including the entry's EndListItem.
#define ORVIX_LIST_ITEM_TABLE_CODING(C)                                                                                \
    int C::Encode(QByteArray& out) const                                                                               \
    {                                                                                                                  \
        return int(Table().Encode(*this, out));                                                                        \
    }                                                                                                                  \
    int C::Decode(const char* p, const char* end)                                                                      \
    {                                                                                                                  \
        return Table().DecodeItem(*this, p, end, MsgTags::EndListItem);                                                \
    }

#define ORVIX_TABLE_FRAME_DECODE(C)                                                                                    \
    bool C::Decode(const char*)                                                                                        \
    {                                                                                                                  \
        return MsgBody::DecodeFrameWithTable(*this, Table());                                                          \
    }
