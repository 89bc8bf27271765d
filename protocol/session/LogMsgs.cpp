/*
 * Codes log entries, the request and reply for a list of them, and the acknowledgement message,
 * and creates the matching class for a received message. Single messages go through MsgBody and
 * their tables. The list request and reply do part of that work themselves: the request can carry
 * its fields plainly although it is marked compressed, and the reply owns a list of entries that
 * it frames, reads and walks. A sender fills the fields and calls Encode; a receiver calls Decode
 * before it walks the entries.
 */
#include "protocol/session/LogMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

namespace {

// Written in both the opening and the closing field of an entry, so the two agree.
constexpr int kLogItemKind = ObjectKinds::LogItem;
// An estimate in bytes used only to reserve space; it sets no limit on an entry.
constexpr int kReservedPerItem = 160;

} // namespace

const FieldTable<CLogMsg>& CLogMsg::Table()
{
    using M = CLogMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Time, &M::m_Time),
        FText(MsgTags::LogMsg, &M::m_LogMsg),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FText(MsgTags::Station, &M::m_Station),
        FChar(MsgTags::StationType, &M::m_StationType),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FChar(MsgTags::Type, &M::m_Type),
        FChar(MsgTags::SubType, &M::m_SubType),
        FChar(MsgTags::Side, &M::m_Side),
        FText(MsgTags::Dest, &M::m_Dest),
        FInt(MsgTags::Flags, &M::m_Flags),
        FInt(MsgTags::Entitlement, &M::m_Entitlement), // written when not 0; Reset makes it 127
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::MasterGroupId, &M::m_MasterGroupId),
    };
    return t;
}

// RqstType and RecordCnt are written whenever not 0: not the paged lists' fields (PagedListFields.h).
const FieldTable<CLogListRqstMsg>& CLogListRqstMsg::Table()
{
    using M = CLogListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),    FText(MsgTags::Date, &M::m_Date),
        FChar(MsgTags::RqstType, &M::m_RqstType),  FInt(MsgTags::LogRecordId, &M::m_LogRecordId),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt), FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FFlag(MsgTags::Origin, &M::m_Origin),      FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FInt(MsgTags::Flags, &M::m_Flags),
    };
    return t;
}

const FieldTable<CLogListRplyMsg>& CLogListRplyMsg::Table()
{
    using M = CLogListRplyMsg;
    // The values asked for have tags of their own here, RqstLogRecordId and RqstRecordCnt, where
    // the request uses LogRecordId and RecordCnt.
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Date, &M::m_Date),
        FChar(MsgTags::RqstType, &M::m_RqstType),
        FInt(MsgTags::RqstLogRecordId, &M::m_RqstLogRecordId),
        FInt(MsgTags::RqstRecordCnt, &M::m_RqstRecordCnt),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FInt(MsgTags::Flags, &M::m_Flags),
    };
    return t;
}

const FieldTable<CLogItem>& CLogItem::Table()
{
    using M = CLogItem;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Time, &M::m_Time),
        FText(MsgTags::LogMsg, &M::m_LogMsg),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FInt(MsgTags::RecordId, &M::m_RecordId),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
        FText(MsgTags::OriginHostName, &M::m_OriginHostName),
        FText(MsgTags::OriginIp, &M::m_OriginIp),
        FChar(MsgTags::Instrument, &M::m_Instrument),
        FChar(MsgTags::Type, &M::m_Type),
        FChar(MsgTags::SubType, &M::m_SubType),
        FChar(MsgTags::Side, &M::m_Side),
        FText(MsgTags::Dest, &M::m_Dest),
        FInt(MsgTags::Flags, &M::m_Flags),
        FInt(MsgTags::BasketRecordId, &M::m_BasketRecordId),
        FText(MsgTags::MasterGroupId, &M::m_MasterGroupId),
    };
    return t;
}

const FieldTable<CAckMsg>& CAckMsg::Table()
{
    using M = CAckMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Sym, &M::m_Sym),
        FInt(MsgTags::SeqNo, &M::m_SeqNo),
        FText(MsgTags::ClOrdId, &M::m_ClOrdId),
        FText(MsgTags::ParentClOrdId, &M::m_ParentClOrdId),
        FText(MsgTags::OldParentClOrdId, &M::m_OldParentClOrdId),
        FText(MsgTags::OrderId, &M::m_OrderId),
        FText(MsgTags::OrderId2, &M::m_OrderId2),
        FInt(MsgTags::TankIndexRecNo, &M::m_TankIndexRecNo),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId),
        FChar(MsgTags::MsgConfirm, &M::m_MsgConfirm),
        FInt(MsgTags::DbsNo, &M::m_DbsNo),
        FText(MsgTags::Giveup, &M::m_Giveup),
        FText(MsgTags::Time, &M::m_Time),
        FText(MsgTags::Text, &M::m_Text),
        FDouble(MsgTags::LmtPrice, &M::m_LmtPrice),
        FText(MsgTags::OriginPid, &M::m_OriginPid),
    };
    return t;
}

// ---------------------------------------------------------------- CLogMsg

CLogMsg::CLogMsg() : CBaseMsg(MsgTypes::LogMsg)
{
    Reset();
}

ORVIX_MESSAGE_FROM_RECEIVED(CLogMsg)

void CLogMsg::Reset()
{
    Table().Reset(*this);
    // Must follow the table's reset, which covers Entitlement too and would otherwise replace the
    // 127. A new message therefore sends 127 unless the caller changes it.
    m_Entitlement = 127;
}

bool CLogMsg::Encode(QByteArray& out)
{
    // The account is the fallback object name.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CLogMsg)

// ---------------------------------------------------------------- CLogListRqstMsg

CLogListRqstMsg::CLogListRqstMsg() : CBaseMsg(MsgTypes::LogListRqstMsg)
{
    // Requests start out marked as compressed; Encode and Decode below both depend on this flag.
    m_Compressed = true;
}

ORVIX_MESSAGE_FROM_RECEIVED(CLogListRqstMsg)

ORVIX_TABLE_RESET(CLogListRqstMsg)

bool CLogListRqstMsg::Encode(QByteArray& out)
{
    // A station WS1 gives the object name "WS1-S" when the caller set none.
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    // The base part comes first in the buffer, and the fields are appended directly behind it. A
    // failure here ends the call before any field is written.
    if (!CBaseMsg::Encode(out)) return false;
    Table().Encode(*this, out);
    // The 0 also matters to the reader: together with the compressed flag it sends Decode down its
    // plain path.
    if (m_Compressed) m_OrigBodyLen = 0; // the reserved tag 267 keeps its ten zeros
    return FinishEncode(out);
}

bool CLogListRqstMsg::Decode(const char*)
{
    // A request that announces no compressed length carries its fields plainly.
    if (m_Compressed && m_OrigBodyLen == 0 && m_bodyPos <= m_frame.size()) {
        // The fields lie in the frame itself, from m_bodyPos to its end. When m_bodyPos equals the
        // frame size the range is empty; a larger value does not get here, as the pointer would
        // lie outside the frame.
        const char* p = m_frame.constData();
        return Table().DecodeBody(*this, p + m_bodyPos, p + m_frame.size(),
                                             [this](const MsgField& f, const char*&) {
                                                 // Tags that the table does not know are offered to
                                                 // the base message, and true lets the reading go on.
                                                 DecodeCommonField(f);
                                                 return true;
                                             });
    }
    // Taken by requests without the compressed flag and by those that announce a length.
    return MsgBody::DecodeWithTable(*this, Table());
}

// ---------------------------------------------------------------- CLogItem

ORVIX_LIST_ITEM_TABLE_CODING(CLogItem)

// ---------------------------------------------------------------- CLogListRplyMsg

CLogListRplyMsg::CLogListRplyMsg() : CBaseMsg(MsgTypes::LogListRplyMsg) {}

ORVIX_MESSAGE_FROM_RECEIVED(CLogListRplyMsg)

void CLogListRplyMsg::Reset()
{
    Table().Reset(*this);
    // Entries and walk position are not in the table, so they are reset by hand. Pointers handed
    // out by GetFirstItem or GetNextItem are invalid after this.
    m_items.clear();
    m_walk = 0;
}

CLogItem* CLogListRplyMsg::GetFirstItem()
{
    // Restarts the one walk that the message keeps, so two loops over the same reply cannot be
    // nested.
    m_walk = 0;
    return GetNextItem();
}

CLogItem* CLogListRplyMsg::GetNextItem()
{
    if (m_walk >= m_items.size()) return nullptr;
    // The message keeps ownership and the caller must not delete the entry. At the end of the list
    // the position stays put, so further calls return nullptr again.
    return m_items[m_walk++].get();
}

bool CLogListRplyMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    // The body is built apart from the header already in out, and handed over in one piece once it
    // is complete.
    QByteArray body;
    // Ten entries reserve 1600 bytes.
    body.reserve(qsizetype(m_items.size()) * kReservedPerItem);
    Table().Encode(*this, body);
    for (const auto& item : m_items) {
        MsgWrite::Int(body, MsgTags::BeginListItem, kLogItemKind);
        // The entry writes only its fields; the opening and closing fields around it come from
        // this loop.
        item->Encode(body);
        MsgWrite::Int(body, MsgTags::EndListItem, kLogItemKind);
    }
    return AppendBodyAndFinish(out, body);
}

bool CLogListRplyMsg::Decode(const char*)
{
    Body body = GetBody();
    // Without a usable body nothing is read, and the reply's fields stay as they were.
    if (!body.ok) return false;
    const char* end = body.end;
    // The lambda sees the fields that the table does not claim. It gets p by reference because it
    // has to move the reading position past a whole entry.
    return Table().DecodeBody(*this, body.begin, end, [this, end](const MsgField& f, const char*& p) {
        if (f.tag != MsgTags::BeginListItem) {
            DecodeCommonField(f);
            return true;
        }
        auto item = std::make_unique<CLogItem>();
        // Reading starts just behind the opening field and returns the number of bytes used, or a
        // negative number for a malformed entry.
        const int n = item->Decode(p, end);
        // Gives up on the whole reply; entries read before this one remain in m_items.
        if (n < 0) return false;
        // If n is 84, reading resumes 84 bytes further on. Without this step the entry's Flags or
        // OrderRecordId would be read again as the reply's own.
        p += n;
        // Entries are added behind those already held; Reset is what empties the list.
        m_items.push_back(std::move(item));
        return true;
    });
}

// ---------------------------------------------------------------- CAckMsg

CAckMsg::CAckMsg() : CBaseMsg(MsgTypes::AckMsg) {}

ORVIX_MESSAGE_FROM_RECEIVED(CAckMsg)

ORVIX_TABLE_RESET(CAckMsg)

bool CAckMsg::Encode(QByteArray& out)
{
    // Like CLogMsg, the acknowledgement is named after its account by default.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CAckMsg)

// ---------------------------------------------------------------- factory

CBaseMsg* CreateLogMsgOfType(int type, CBaseMsg& received)
{
    // The caller owns the new object. For other types, the log list request among them, the result
    // is nullptr and the received message is left untouched.
    switch (type) {
    case MsgTypes::LogMsg: return new CLogMsg(received);
    case MsgTypes::LogListRplyMsg: return new CLogListRplyMsg(received);
    case MsgTypes::AckMsg: return new CAckMsg(received);
    default: return nullptr;
    }
}
