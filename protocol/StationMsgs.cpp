/*
 * Encodes and decodes station records and the request and reply that list them. Flat fields go
 * through static field tables, while nested lists (the routes of a station, the stations of a
 * reply) are framed by BeginListItem and EndListItem and handled in code around the tables. The
 * reply passes its message version to each station before encoding it, and that version decides
 * how the routes are written. The reply owns its stations and hands them out through a cursor that
 * GetFirstItem sets and GetNextItem advances.
 */
#include "protocol/StationMsgs.h"

#include "protocol/FieldTable.h"
#include "protocol/MsgFactory.h"

// ---------------------------------------------------------------- CStationItem

const FieldTable<CStationItem>& CStationItem::Table()
{
    using M = CStationItem;
    // Built on the first call and shared by all items afterwards. The routes are absent because
    // they are a list: Encode and Decode handle m_routes themselves.
    static const FieldTable<M> t{
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::Description, &M::m_Description),
        FText(MsgTags::ServerId, &M::m_ServerId),
        FChar(MsgTags::TraderType, &M::m_TraderType),
        FChar(MsgTags::StationType, &M::m_StationType),
        FFlag(MsgTags::AllowAcctMaint, &M::m_AllowAcctMaint),
        FText(MsgTags::Password, &M::m_Password),
        FInt(MsgTags::ShareLimit, &M::m_ShareLimit),
        FDouble(MsgTags::DollarLimit, &M::m_DollarLimit),
        FInt(MsgTags::Status, &M::m_Status),
        FUInt(MsgTags::QuoteEntitlement0, &M::m_QuoteEntitlement0),
        FUInt(MsgTags::QuoteEntitlement1, &M::m_QuoteEntitlement1),
        FUInt(MsgTags::QuoteEntitlement2, &M::m_QuoteEntitlement2),
        FUInt(MsgTags::QuoteEntitlement3, &M::m_QuoteEntitlement3),
        FUInt(MsgTags::Features, &M::m_Features),
        FUInt(MsgTags::Features2, &M::m_Features2),
        FUInt(MsgTags::Features3, &M::m_Features3),
        FUInt(MsgTags::Features4, &M::m_Features4),
        FUInt(MsgTags::Features5, &M::m_Features5),
        FUInt(MsgTags::Features6, &M::m_Features6),
        FUInt(MsgTags::Features7, &M::m_Features7),
        FUInt(MsgTags::Features8, &M::m_Features8),
        FUInt(MsgTags::RegionFlags, &M::m_RegionFlags),
        FFlag(MsgTags::Chart, &M::m_Chart).ReadOnPresence(),
        FFlag(MsgTags::LoggedIn, &M::m_LoggedIn).ReadOnPresence(),
        FInt(MsgTags::Version, &M::m_Version),
        FInt(MsgTags::ProcessType, &M::m_ProcessType),
        FText(MsgTags::CsPid, &M::m_CsPid),
        FText(MsgTags::CsHost, &M::m_CsHost),
        FText(MsgTags::CsIp, &M::m_CsIp),
        FInt(MsgTags::CsPort, &M::m_CsPort),
        FText(MsgTags::QcsPid, &M::m_QcsPid),
        FText(MsgTags::QcsHost, &M::m_QcsHost),
        FText(MsgTags::QcsIp, &M::m_QcsIp),
        FInt(MsgTags::QcsPort, &M::m_QcsPort),
        FText(MsgTags::ExpireDate, &M::m_ExpireDate),
        FText(MsgTags::ExpireDateLite, &M::m_ExpireDateLite),
        FText(MsgTags::ExpireDateScanner, &M::m_ExpireDateScanner),
        FText(MsgTags::Notes, &M::m_Notes),
        FText(MsgTags::LoginTime, &M::m_LoginTime),
        FInt(MsgTags::SymbolLimit, &M::m_SymbolLimit),
        FInt(MsgTags::SymbolLimitLite, &M::m_SymbolLimitLite),
        FText(MsgTags::Firm, &M::m_Firm),
        FText(MsgTags::Firm2, &M::m_Firm2),
        FText(MsgTags::Firm3, &M::m_Firm3),
        FText(MsgTags::Firm4, &M::m_Firm4),
        FText(MsgTags::Firm5, &M::m_Firm5),
        FText(MsgTags::Brand, &M::m_Brand),
        FText(MsgTags::LargeTraderId, &M::m_LargeTraderId),
        FText(MsgTags::User1, &M::m_User1),
        FText(MsgTags::User2, &M::m_User2),
        FText(MsgTags::User3, &M::m_User3),
        FText(MsgTags::User4, &M::m_User4),
        FText(MsgTags::User5, &M::m_User5),
        FChar(MsgTags::LiteMode, &M::m_LiteMode),
        FInt(MsgTags::MaxWndPerType, &M::m_MaxWndPerType),
        FChar(MsgTags::TaxCode, &M::m_TaxCode),
        FText(MsgTags::Name, &M::m_Name),
        FText(MsgTags::Email, &M::m_Email),
        FText(MsgTags::City, &M::m_City),
        FText(MsgTags::State, &M::m_State),
        FText(MsgTags::Country, &M::m_Country),
        FText(MsgTags::NyseVan, &M::m_NyseVan),
        FText(MsgTags::EqpUserName, &M::m_EqpUserName),
        FText(MsgTags::EqpPassword, &M::m_EqpPassword),
        FText(MsgTags::EqpUserGroup, &M::m_EqpUserGroup),
        FText(MsgTags::EqpIp, &M::m_EqpIp),
        FInt(MsgTags::EqpPort, &M::m_EqpPort),
    };
    return t;
}

// Appends the record without its own BeginListItem and EndListItem, which the caller adds through
// EncodeFramedItem. The result is the number of bytes added, not the size of out, which may
// already hold earlier records.
int CStationItem::Encode(QByteArray& out) const
{
    const qsizetype start = out.size();
    Table().Encode(*this, out);
    for (const CRoutingItem& r : m_routes) {
        // m_version selects the layout of the routes: 502 writes each as a framed RoutingItem with
        // its own fields, 501 writes just its Dest as a plain text field. It is a different member
        // from m_Version, the record's own field in the table, and CStationListRplyMsg::Encode
        // sets it.
        if (m_version > 501) MsgBody::EncodeFramedItem(out, r, ListNames::RoutingItem);
        else MsgWrite::Text(out, MsgTags::Dest, r.m_Dest);
    }
    return int(out.size() - start);
}

// Expects p just after the record's BeginListItem and returns the bytes consumed, including the
// closing EndListItem, so that the caller can continue right behind the record. Returns -1 when a
// field or a nested entry is malformed; fields read before that point keep their new values.
int CStationItem::Decode(const char* p, const char* end)
{
    const char* start = p;
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f);
        // No further field before end: the count so far is returned, so text that stops before
        // EndListItem is not reported as an error.
        if (n == 0) return int(p - start);
        if (n < 0) return -1;
        // Step over the field before looking at its tag, so that the nested readers below start at
        // the entry's first field and the returned count includes EndListItem.
        p += n;
        if (f.tag == MsgTags::EndListItem) return int(p - start);
        if (f.tag == MsgTags::BeginListItem) {
            // A nested entry of a kind that the record does not keep is passed over
            // whole, so that its fields cannot overwrite the record's own.
            const bool ok = MsgRead::Int(f) == ListNames::RoutingItem ? MsgBody::DecodeItemInto(m_routes, p, end)
                                                                      : MsgBody::SkipItem(p, end);
            if (!ok) return -1;
            // The nested entry, its EndListItem included, has been consumed and p moved behind it.
            // Its end mark therefore never reaches the test above, which would take it for the end
            // of the station record.
            continue;
        }
        Table().Decode(*this, f); // a bare Dest (68) is not the record's
    }
}

// ---------------------------------------------------------------- CStationListRqstMsg

const FieldTable<CStationListRqstMsg>& CStationListRqstMsg::Table()
{
    using M = CStationListRqstMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Station, &M::m_Station),
        FFlag(MsgTags::Trader, &M::m_Trader).UnsetFlag(true).Always(),
        FFlag(MsgTags::Manager, &M::m_Manager).UnsetFlag(true).Always(),
        FFlag(MsgTags::SuperManager, &M::m_SuperManager).UnsetFlag(true).Always(),
        FFlag(MsgTags::FullRecord, &M::m_FullRecord).UnsetFlag(true).Always(),
        FFlag(MsgTags::Csd, &M::m_Csd).Always(),
        FInt(MsgTags::Flags, &M::m_Flags),
        FText(MsgTags::LastStation, &M::m_LastStation),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt),
    };
    return t;
}

CStationListRqstMsg::CStationListRqstMsg() : CBaseMsg(MsgTypes::StationListRqstMsg)
{
    // A version above 501 is the one for which CStationItem::Encode writes framed routes; 502 is
    // the lowest such value.
    m_Compressed = true;
    m_MsgVersion = 502;
}

// Takes over the received message only; the request's own fields get their wire values when Decode
// is called.
CStationListRqstMsg::CStationListRqstMsg(CBaseMsg& received) { TakeFrom(received); }

// The kinds are cumulative: 'T' leaves only m_Trader set, 'M' leaves m_Trader and m_Manager, and
// any other character leaves all three. All flags are set first, so the result does not depend on
// an earlier call.
void CStationListRqstMsg::SetStationKind(char stationType)
{
    m_Trader = m_Manager = m_SuperManager = true;
    if (stationType == 'T') m_Manager = m_SuperManager = false;
    else if (stationType == 'M') m_SuperManager = false;
}

// The default object key is stored in the message, not just written, and has to be in place before
// the base part is encoded. The table's fields are then appended straight to out, behind the base
// part, and FinishEncode comes last because it completes the whole message.
bool CStationListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = QStringLiteral("-ALLSTATIONS-");
    if (!CBaseMsg::Encode(out)) return false;
    m_OrigBodyLen = 0; // never compressed
    Table().Encode(*this, out);
    return FinishEncode(out);
}

bool CStationListRqstMsg::Decode(const char*) { return MsgBody::DecodePlainWithTable(*this, Table()); }

// ---------------------------------------------------------------- CStationListRplyMsg

const FieldTable<CStationListRplyMsg>& CStationListRplyMsg::Table()
{
    using M = CStationListRplyMsg;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Station, &M::m_Station),
        FText(MsgTags::DbsPid, &M::m_DbsPid),
        FInt(MsgTags::DbsNo, &M::m_DbsNo),
        FFlag(MsgTags::Trader, &M::m_Trader).UnsetFlag(true).Always(),
        FFlag(MsgTags::Manager, &M::m_Manager).UnsetFlag(true).Always(),
        FFlag(MsgTags::SuperManager, &M::m_SuperManager).UnsetFlag(true).Always(),
        FFlag(MsgTags::FullRecord, &M::m_FullRecord).UnsetFlag(true).Always(),
        FInt(MsgTags::Flags, &M::m_Flags),
        FText(MsgTags::LastStation, &M::m_LastStation),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt),
    };
    return t;
}

CStationListRplyMsg::CStationListRplyMsg(CBaseMsg& received) { TakeFrom(received); }

// The reply owns its items, so pointers obtained from GetFirstItem and GetNextItem are valid only
// while the reply exists.
CStationListRplyMsg::~CStationListRplyMsg() { qDeleteAll(m_items); }

// Starts a walk, or restarts it; null when the list is empty. The cursor is part of the message,
// so two walks over the same reply at once would disturb each other.
CStationItem* CStationListRplyMsg::GetFirstItem()
{
    m_cursor = 0;
    return m_items.isEmpty() ? nullptr : m_items.first();
}

// Moves on before returning. With three items, GetFirstItem gives index 0, two calls here give 1
// and 2, and the third sets the cursor to 3 and returns null. Further calls keep returning null
// until GetFirstItem is called again.
CStationItem* CStationListRplyMsg::GetNextItem()
{
    if (m_cursor < 0 || m_cursor + 1 >= m_items.size()) {
        m_cursor = m_items.size();
        return nullptr;
    }
    return m_items[++m_cursor];
}

bool CStationListRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        // Room for an estimated 1536 bytes per station, to avoid repeated growth: 10 stations
        // reserve 15360 bytes beyond the present size. It is no limit, as a longer record just
        // makes the array grow.
        body.reserve(body.size() + 1536 * m_items.size());
        for (CStationItem* item : m_items) {
            // Must come before the item is encoded, since the item picks its route layout by this
            // value. It overwrites whatever m_version the item had, so all stations of one reply
            // use the same layout.
            item->m_version = qint32(m_MsgVersion);
            MsgBody::EncodeFramedItem(body, *item, ListNames::StationItem);
        }
    });
}

bool CStationListRplyMsg::Decode(const char*)
{
    // The handler returns 0 for a field that does not start a list entry, 1 for an entry read or
    // skipped, and -1 for a malformed one. It takes p by reference, so the surrounding loop
    // resumes behind the entry.
    return MsgBody::DecodeWithTable(*this, Table(), [this](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        // An item of another kind is passed over whole: its fields are not the reply's.
        const bool ok = MsgRead::Int(f) == ListNames::StationItem ? MsgBody::DecodeItemInto(m_items, p, end)
                                                                  : MsgBody::SkipItem(p, end);
        return ok ? 1 : -1;
    });
}
