/*
 * Turns the session start and end messages into wire fields and back. Each class binds its tags to
 * its members in one static table, and encoding, decoding, resetting and copying run over that
 * table, so a field added there takes part in all of them. The login also carries a list of server
 * entries, which lies outside the table and is written, read, copied and freed by hand. A received
 * message arrives as a CBaseMsg; the factory at the end picks the class by type, the constructor
 * takes the frame over, and Decode then fills the members.
 */
#include "protocol/session/LoginMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

const FieldTable<CLoginServerItem>& CLoginServerItem::Table()
{
    using I = CLoginServerItem;
    // Built on the first call and shared by every entry afterwards. It holds tags and member
    // pointers, not values, so one const table serves all objects.
    static const FieldTable<I> t{
        FText(MsgTags::Station, &I::m_Station),  FText(MsgTags::ServerType, &I::m_ServerType),
        FText(MsgTags::Region, &I::m_Region),    FText(MsgTags::Ip, &I::m_Ip),
        FInt(MsgTags::Port, &I::m_Port),         FInt(MsgTags::PingTime, &I::m_PingTime),
        FInt(MsgTags::RecordId, &I::m_RecordId),
    };
    return t;
}

const FieldTable<CLoginMsg>& CLoginMsg::Table()
{
    using M = CLoginMsg;
    // Holds the scalar fields only. m_servers has no row here, so whatever walks this table passes
    // the server list by, and the copy constructor, Encode and Decode each handle it themselves. A
    // new member needs a row here to travel at all.
    static const FieldTable<M> t{
        FText(MsgTags::Pid, &M::m_Pid),
        FText(MsgTags::Password, &M::m_Password),
        FInt(MsgTags::ProcessType, &M::m_ProcessType),
        FText(MsgTags::LocalHostName, &M::m_LocalHostName),
        FText(MsgTags::LocalIp, &M::m_LocalIp),
        FInt(MsgTags::LocalPort, &M::m_LocalPort),
        FFlag(MsgTags::Chart, &M::m_Chart).ReadOnPresence(),
        FChar(MsgTags::QuoteProvider, &M::m_QuoteProvider),
        FChar(MsgTags::StationType, &M::m_StationType),
        FFlag(MsgTags::AllowAcctMaint, &M::m_AllowAcctMaint),
        FText(MsgTags::Time, &M::m_Time),
        FText(MsgTags::PriorTradingDate, &M::m_PriorTradingDate),
        FText(MsgTags::Text, &M::m_Text),
        FInt(MsgTags::Version, &M::m_Version),
        FFlag(MsgTags::SuperUser, &M::m_SuperUser).ReadOnPresence(),
        FFlag(MsgTags::IniDataXch, &M::m_IniDataXch).ReadOnPresence(),
        FText(MsgTags::QcsIp, &M::m_QcsIp),
        FFlag(MsgTags::ReplaceLogin, &M::m_ReplaceLogin).ReadOnPresence(),
        FInt(MsgTags::LoginFlags, &M::m_LoginFlags),
        FText(MsgTags::Brand, &M::m_Brand),
        FText(MsgTags::MarketOpenTime, &M::m_MarketOpenTime),
        FText(MsgTags::MarketCloseTime, &M::m_MarketCloseTime),
        FInt(MsgTags::Flags, &M::m_Flags),
        FText(MsgTags::Text1, &M::m_Text1),
        FText(MsgTags::SettlementDate, &M::m_SettlementDate),
        FText(MsgTags::SsoPayload, &M::m_SsoPayload),
        FText(MsgTags::SsoSignature, &M::m_SsoSignature),
        FText(MsgTags::SsoBrowserSignature, &M::m_SsoBrowserSignature),
        FInt(MsgTags::Features, &M::m_Features),
        FInt(MsgTags::Features2, &M::m_Features2),
        FInt(MsgTags::Features3, &M::m_Features3),
        FInt(MsgTags::Features4, &M::m_Features4),
        FInt(MsgTags::Features5, &M::m_Features5),
        FInt(MsgTags::Features6, &M::m_Features6),
        FInt(MsgTags::Features7, &M::m_Features7),
        FInt(MsgTags::Features8, &M::m_Features8),
    };
    return t;
}

CIdentifyMsg::CIdentifyMsg() : CBaseMsg(MsgTypes::IdentifyMsg) {}

const FieldTable<CIdentifyMsg>& CIdentifyMsg::Table()
{
    using M = CIdentifyMsg;
    // &M::m_DbsNo names the member declared in CIdentifyMsg, which hides the base class's member
    // of the same name. The routing number in CBaseMsg is therefore not touched through this row.
    static const FieldTable<M> t{
        FText(MsgTags::Pid, &M::m_Pid),
        FInt(MsgTags::ProcessType, &M::m_ProcessType),
        FInt(MsgTags::SubProcessType, &M::m_SubProcessType),
        FInt(MsgTags::ThreadId, &M::m_ThreadId),
        FText(MsgTags::LocalHostName, &M::m_LocalHostName),
        FText(MsgTags::LocalIp, &M::m_LocalIp),
        FInt(MsgTags::LocalPort, &M::m_LocalPort),
        FInt(MsgTags::DbsNo, &M::m_DbsNo),
        FChar(MsgTags::QuoteProvider, &M::m_QuoteProvider),
        FInt(MsgTags::Version, &M::m_Version),
        FFlag(MsgTags::SuperUser, &M::m_SuperUser).ReadOnPresence(),
        FInt(MsgTags::FastServer, &M::m_FastServer),
        FFlag(MsgTags::CompressMsgs, &M::m_CompressMsgs),
        FText(MsgTags::QuoteId, &M::m_QuoteId),
        FFlag(MsgTags::Multicast, &M::m_Multicast).ReadOnPresence(),
        FChar(MsgTags::QuoteSource, &M::m_QuoteSource),
        FFlag(MsgTags::OneQuoteOneMsg, &M::m_OneQuoteOneMsg).ReadOnPresence(),
    };
    return t;
}

CLogoutMsg::CLogoutMsg() : CBaseMsg(MsgTypes::LogoutMsg) {}

const FieldTable<CLogoutMsg>& CLogoutMsg::Table()
{
    using M = CLogoutMsg;
    static const FieldTable<M> t{
        FInt(MsgTags::LogoutReason, &M::m_LogoutReason),
        FText(MsgTags::Station, &M::m_Station),
    };
    return t;
}

CConnectInfoMsg::CConnectInfoMsg() : CBaseMsg(MsgTypes::ConnectInfoMsg) {}

const FieldTable<CConnectInfoMsg>& CConnectInfoMsg::Table()
{
    using M = CConnectInfoMsg;
    static const FieldTable<M> t{
        FText(MsgTags::CsIp, &M::m_CsIp),
        FInt(MsgTags::CsPort, &M::m_CsPort),
        FText(MsgTags::QcsIp, &M::m_QcsIp),
        FInt(MsgTags::QcsPort, &M::m_QcsPort),
    };
    return t;
}

// ---------------------------------------------------------------- CLoginServerItem

int CLoginServerItem::Encode(QByteArray& out) const
{
    return int(Table().Encode(*this, out));
}

int CLoginServerItem::Decode(const char* p, const char* end)
{
    // The end marker is consumed along with the fields, so the returned count takes the caller
    // straight to whatever follows the entry.
    const int n = Table().DecodeItem(*this, p, end, MsgTags::EndListItem);
    // The table has a RecordId row because Encode writes it; a value that came in through that row
    // is dropped here, on a failed decode too.
    m_RecordId = 0;
    return n;
}

// ---------------------------------------------------------------- CLoginMsg

CLoginMsg::CLoginMsg(CBaseMsg& received)
{
    // The base part comes over first, then the table puts the login's own fields at their
    // defaults. m_servers needs no reset, as it is empty in a new object.
    TakeFrom(received);
    Table().Reset(*this);
}

// Makes a deep copy. The destructor deletes the entries, so sharing the pointers between two
// logins would free each entry twice; every entry is cloned instead.
CLoginMsg::CLoginMsg(const CLoginMsg& other) : CBaseMsg(MsgTypes::LoginMsg)
{
    CopyFrom(other);
    Table().Copy(*this, other);
    for (const CLoginServerItem* item : other.m_servers)
        m_servers.append(new CLoginServerItem(*item));
}

CLoginMsg::~CLoginMsg()
{
    ClearServers();
}

void CLoginMsg::ClearServers()
{
    // qDeleteAll frees the entries but leaves their pointers in the list. Without the clear that
    // follows, a later walk or the destructor would use them again.
    qDeleteAll(m_servers);
    m_servers.clear();
}

bool CLoginMsg::Encode(QByteArray& out)
{
    // Has to happen before the base class encodes. With Pid "AB12" the Object becomes "AB12-S".
    // The change stays in the message, so a second Encode after a new Pid still uses the first
    // Object unless it is emptied.
    if (m_Object.isEmpty()) m_Object = m_Pid + QStringLiteral("-S");
    m_OrigBodyLen = 0; // a login's body is never compressed, whatever the flag says
    if (!CBaseMsg::Encode(out)) return false;
    Table().Encode(*this, out);
    // The markers are written here because the entry's own Encode appends just its fields. The
    // closing marker is what CLoginServerItem::Decode stops at, so an entry without it would run
    // on into the next one.
    for (const CLoginServerItem* item : m_servers) {
        MsgWrite::Int(out, MsgTags::BeginListItem, ListNames::LoginServerItem);
        item->Encode(out);
        MsgWrite::Int(out, MsgTags::EndListItem, ListNames::LoginServerItem);
    }
    return FinishEncode(out);
}

bool CLoginMsg::Decode(const char*)
{
    Body body = GetBody();
    if (!body.ok) return false;
    // The callback receives the read position by reference. For a field that is not a list start
    // it leaves p alone and hands the field to the base class.
    return Table().DecodeBody(*this, body.begin, body.end, [this, &body](const MsgField& f, const char*& p) {
        if (f.tag != MsgTags::BeginListItem) {
            DecodeCommonField(f);
            return true;
        }
        // Any BeginListItem is read as a server entry, whatever list name it carries. The entry
        // belongs to this function until it is appended, hence the delete on failure; entries
        // appended before a malformed one stay in m_servers and go with the message.
        auto* item = new CLoginServerItem;
        const int n = item->Decode(p, body.end);
        if (n < 0) {
            delete item;
            return false;
        }
        // Skips the bytes the entry has used. Without this the outer walk would read the entry's
        // fields a second time as fields of the login.
        p += n;
        m_servers.append(item);
        return true;
    });
}

// ---------------------------------------------------------------- CIdentifyMsg

CIdentifyMsg::CIdentifyMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Table().Reset(*this);
}

bool CIdentifyMsg::Encode(QByteArray& out)
{
    // Unlike the login, no Object is filled in here; a caller that needs one sets it beforehand.
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CIdentifyMsg)

// ---------------------------------------------------------------- CLogoutMsg

CLogoutMsg::CLogoutMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Table().Reset(*this);
}

bool CLogoutMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CLogoutMsg)

// ---------------------------------------------------------------- CConnectInfoMsg

CConnectInfoMsg::CConnectInfoMsg(CBaseMsg& received)
{
    TakeFrom(received);
    Table().Reset(*this);
}

bool CConnectInfoMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CConnectInfoMsg)

// ---------------------------------------------------------------- factory

CBaseMsg* CreateLoginMsgOfType(int type, CBaseMsg& received)
{
    // The caller owns the returned object. The reference is not const because the constructors
    // take the content out of received; for a type that is not listed the result is null and
    // received is left as it was.
    switch (type) {
    case MsgTypes::LoginMsg: return new CLoginMsg(received);
    case MsgTypes::IdentifyMsg: return new CIdentifyMsg(received);
    case MsgTypes::LogoutMsg: return new CLogoutMsg(received);
    case MsgTypes::ConnectInfoMsg: return new CConnectInfoMsg(received);
    default: return nullptr;
    }
}
