/*
 * Encodes and decodes symbol lookup, futures symbol list and symbol info messages. The three
 * replies share one scheme: a field table for the flat fields, if there are any, followed by
 * framed CSymItem records that EncodeItems writes and DecodeReply reads back into m_Items.
 * Requests carry flat fields or none, and fall back to a fixed object key when theirs is empty. A
 * record omits symbol variants equal to its main symbol, and decoding restores them from it, so
 * the two directions have to be changed together.
 */
#include "protocol/SymbolMsgs.h"

#include "protocol/FieldTable.h"
#include "protocol/MsgFactory.h"

namespace {
const QString kQuotesKey = QStringLiteral("-QUOTES-");
const QString kFuturesKey = QStringLiteral("-CMEFQUOTE-");

// HyperSym and ActivSym are written only when they differ from Sym. For Sym "AB", HyperSym "AB"
// and ActivSym "AB.X", the record carries Sym and ActivSym, and CSymItem::Decode fills HyperSym
// from Sym. Sym has to stay ahead of both, because reading it overwrites them.
const FieldTable<CSymItem>& SymItemTable()
{
    using M = CSymItem;
    static const FieldTable<M> t{
        FText(MsgTags::Sym, &M::m_Sym),
        FText(MsgTags::HyperSym, &M::m_HyperSym).When([](const M& m) { return m.m_HyperSym != m.m_Sym; }),
        FText(MsgTags::ActivSym, &M::m_ActivSym).When([](const M& m) { return m.m_ActivSym != m.m_Sym; }),
        FText(MsgTags::Category, &M::m_Category),
        FText(MsgTags::CompanyName, &M::m_CompanyName),
        FDouble(MsgTags::TickInc, &M::m_TickInc),
        FInt(MsgTags::Decimals, &M::m_Decimals),
        FDouble(MsgTags::PointValue, &M::m_PointValue),
        FDouble(MsgTags::Margin, &M::m_Margin),
        FDouble(MsgTags::MarginMulti, &M::m_MarginMulti).NoNudge(),
        FInt(MsgTags::MarginPct, &M::m_MarginPct),
        FDouble(MsgTags::MarginMultiPm, &M::m_MarginMultiPm).NoNudge(),
        FInt(MsgTags::MarginPctPm, &M::m_MarginPctPm),
    };
    return t;
}

// The lookup request and reply have the same two flat fields, so one template describes both; each
// class gets its own static table.
template <class C> const FieldTable<C>& LookupTable()
{
    static const FieldTable<C> t{
        FText(MsgTags::Text, &C::m_Text),
        FChar(MsgTags::Type, &C::m_Type),
    };
    return t;
}

const FieldTable<CFuturesSymListRplyMsg>& FuturesTable()
{
    static const FieldTable<CFuturesSymListRplyMsg> t{
        FTextList(MsgTags::Sym, &CFuturesSymListRplyMsg::m_Sym),
    };
    return t;
}

// The records of a reply, each between BeginListItem and EndListItem.
void EncodeItems(const SymItemList& items, QByteArray& body)
{
    for (const auto& item : items) {
        MsgWrite::Int(body, MsgTags::BeginListItem, ObjectKinds::SymItem);
        item->Encode(body);
        MsgWrite::Int(body, MsgTags::EndListItem, ObjectKinds::SymItem);
    }
}

// Reads a reply's body: the table's tags set fields, BeginListItem (whatever its
// value) starts a record, other tags go to the common fields.
template <class C> bool DecodeReply(C& msg, const FieldTable<C>& table)
{
    // Without a usable body the decode fails before any field of the message is changed.
    const CBaseMsg::Body body = msg.GetBody();
    if (!body.ok) return false;
    // Called for the fields that the table does not claim. Returning false ends the decode as
    // failed; p is a reference, so moving it past a record makes the loop continue behind that
    // record.
    return table.DecodeBody(msg, body.begin, body.end, [&msg, &body](const MsgField& f, const char*& p) {
        if (f.tag != MsgTags::BeginListItem) {
            msg.DecodeCommonField(f);
            return true;
        }
        // Held by a unique_ptr until it is complete: a malformed record is freed on the early
        // return, while the records read before it stay in msg.m_Items.
        auto item = std::make_unique<CSymItem>();
        const int n = item->Decode(p, body.end);
        if (n < 0) return false;
        p += n;
        msg.m_Items.push_back(std::move(item));
        return true;
    });
}
} // namespace

// ---------------------------------------------------------------- CSymItem

int CSymItem::Encode(QByteArray& out) const
{
    return int(SymItemTable().Encode(*this, out));
}

// Reads from just after BeginListItem and returns the bytes consumed, EndListItem included, or -1
// when a field is malformed. Text that ends before EndListItem yields the count so far, and the
// record is kept.
int CSymItem::Decode(const char* p, const char* end)
{
    const char* start = p;
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f);
        if (n == 0) return int(p - start);
        if (n < 0) return -1;
        p += n;
        if (f.tag == MsgTags::EndListItem) return int(p - start);
        // Handled here instead of by the table, because the encoder leaves out variants equal to
        // Sym. Both are preset to it, and a HyperSym or ActivSym field that follows replaces its
        // preset.
        if (f.tag == MsgTags::Sym) {
            m_Sym = MsgRead::Text(f);
            m_HyperSym = m_Sym;
            m_ActivSym = m_Sym;
        } else {
            SymItemTable().Decode(*this, f);
        }
    }
}

// ---------------------------------------------------------------- CSymLookupRqstMsg

CSymLookupRqstMsg::CSymLookupRqstMsg() : CBaseMsg(MsgTypes::SymLookupRqstMsg)
{
    m_Object = kQuotesKey;
}

CSymLookupRqstMsg::CSymLookupRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

// Resets the two table fields only; the object key and the other base members stay as they are.
void CSymLookupRqstMsg::Reset()
{
    LookupTable<CSymLookupRqstMsg>().Reset(*this);
}

bool CSymLookupRqstMsg::Encode(QByteArray& out)
{
    // Covers a request whose key is empty, for example one taken over from a received message, as
    // that constructor does not set the key.
    if (m_Object.isEmpty()) m_Object = kQuotesKey;
    return MsgBody::EncodeWithTable(*this, LookupTable<CSymLookupRqstMsg>(), out);
}

bool CSymLookupRqstMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, LookupTable<CSymLookupRqstMsg>());
}

// ---------------------------------------------------------------- CSymLookupRplyMsg

CSymLookupRplyMsg::CSymLookupRplyMsg() : CBaseMsg(MsgTypes::SymLookupRplyMsg)
{
    m_Compressed = true;
}

CSymLookupRplyMsg::CSymLookupRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CSymLookupRplyMsg::Reset()
{
    LookupTable<CSymLookupRplyMsg>().Reset(*this);
}

// The body is built in a buffer of its own because AppendBodyAndFinish takes it as a whole. The
// reserve is an estimate of 100 bytes per record plus 64 for the flat fields, so 10 records
// reserve 1064 bytes; longer ones just make the buffer grow.
bool CSymLookupRplyMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    body.reserve(qsizetype(100 * m_Items.size()) + 64);
    LookupTable<CSymLookupRplyMsg>().Encode(*this, body);
    EncodeItems(m_Items, body);
    return AppendBodyAndFinish(out, body);
}

bool CSymLookupRplyMsg::Decode(const char*)
{
    return DecodeReply(*this, LookupTable<CSymLookupRplyMsg>());
}

// ---------------------------------------------------------------- CFuturesSymListRqstMsg

CFuturesSymListRqstMsg::CFuturesSymListRqstMsg() : CBaseMsg(MsgTypes::FuturesSymListRqstMsg)
{
    m_Object = kFuturesKey;
}

CFuturesSymListRqstMsg::CFuturesSymListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

// The request has no body fields: its base part is the entire content. FinishEncode runs only if
// that part was encoded.
bool CFuturesSymListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = kFuturesKey;
    return CBaseMsg::Encode(out) && FinishEncode(out);
}

bool CFuturesSymListRqstMsg::Decode(const char*)
{
    // An empty table: no tag belongs to this class, yet the body still passes through the same
    // decoding as that of the other messages.
    static const FieldTable<CFuturesSymListRqstMsg> none{};
    return MsgBody::DecodeWithTable(*this, none);
}

// ---------------------------------------------------------------- CFuturesSymListRplyMsg

CFuturesSymListRplyMsg::CFuturesSymListRplyMsg() : CBaseMsg(MsgTypes::FuturesSymListRplyMsg)
{
    m_Compressed = true;
}

CFuturesSymListRplyMsg::CFuturesSymListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CFuturesSymListRplyMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    // m_Sym is a list of bare symbols, estimated at 10 bytes each, beside the full records at 100.
    // With 2 records and 30 symbols this reserves 200 + 300 + 64 = 564 bytes.
    body.reserve(qsizetype(100 * m_Items.size() + 10 * m_Sym.size()) + 64);
    FuturesTable().Encode(*this, body);
    EncodeItems(m_Items, body);
    return AppendBodyAndFinish(out, body);
}

bool CFuturesSymListRplyMsg::Decode(const char*)
{
    return DecodeReply(*this, FuturesTable());
}

// ---------------------------------------------------------------- CSymInfoRplyMsg

CSymInfoRplyMsg::CSymInfoRplyMsg() : CBaseMsg(MsgTypes::SymInfoRplyMsg)
{
    m_Compressed = true;
}

CSymInfoRplyMsg::CSymInfoRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

// This reply has no flat fields of its own, so its body consists of the records alone and is empty
// when there are none.
bool CSymInfoRplyMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    QByteArray body;
    body.reserve(qsizetype(40 * m_Items.size()));
    EncodeItems(m_Items, body);
    return AppendBodyAndFinish(out, body);
}

bool CSymInfoRplyMsg::Decode(const char*)
{
    // With no table entries, each field outside a record goes to DecodeCommonField, and only
    // BeginListItem adds to m_Items.
    static const FieldTable<CSymInfoRplyMsg> none{};
    return DecodeReply(*this, none);
}
