#include "protocol/accounts/StationMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

// ---------------------------------------------------------------- CStationItem

// In the order of the station record.
const FieldTable<CStationRecordFields>& CStationRecordFields::Table()
{
    using M = CStationRecordFields;
    static const FieldTable<M> t(
        {
            FText(MsgTags::Description, &M::m_Description),
            FText(MsgTags::ServerId, &M::m_ServerId),
            FChar(MsgTags::TraderType, &M::m_TraderType),
            FChar(MsgTags::StationType, &M::m_StationType),
            FFlag(MsgTags::AllowAcctMaint, &M::m_AllowAcctMaint),
            FText(MsgTags::Password, &M::m_Password),
            FInt(MsgTags::ShareLimit, &M::m_ShareLimit),
            FDouble(MsgTags::DollarLimit, &M::m_DollarLimit),
            FInt(MsgTags::Status, &M::m_Status),
            FText(MsgTags::ExpireDate, &M::m_ExpireDate),
            FText(MsgTags::ExpireDateLite, &M::m_ExpireDateLite),
            FText(MsgTags::Notes, &M::m_Notes),
            FText(MsgTags::Firm, &M::m_Firm),
            FText(MsgTags::Firm2, &M::m_Firm2),
            FText(MsgTags::Firm3, &M::m_Firm3),
            FText(MsgTags::Firm4, &M::m_Firm4),
            FText(MsgTags::Firm5, &M::m_Firm5),
            FText(MsgTags::LargeTraderId, &M::m_LargeTraderId),
            FText(MsgTags::User1, &M::m_User1),
            FText(MsgTags::User2, &M::m_User2),
            FText(MsgTags::User3, &M::m_User3),
            FText(MsgTags::User4, &M::m_User4),
            FText(MsgTags::User5, &M::m_User5),
            FText(MsgTags::NyseVan, &M::m_NyseVan),
        },
        CStationFields::Table(),
        {34,  32,  160, 210, 205, 211, 14,  161, 162, 101, 261, 262, 263, 264, 240, 360, 651, 655, 434, 542, 652, 566, 637,
         638, 639, 640, 634, 341, 342, 343, 344, 345, 645, 653, 667, 668, 669, 670, 671, 672, 707, 674, 675, 676, 677, 678});
    return t;
}

const FieldTable<CStationItem>& CStationItem::Table()
{
    using M = CStationItem;
    static const FieldTable<M> t(
        {
            FUInt(MsgTags::RegionFlags, &M::m_RegionFlags),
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
            FText(MsgTags::LoginTime, &M::m_LoginTime),
            FText(MsgTags::Brand, &M::m_Brand),
        },
        {CStationRecordFields::Table(), CStationFeatureFields::Table()},
        {34,  32,  160, 210, 205, 211, 14,  161, 162, 101, 261, 262, 263, 264, 265, 564, 641, 642, 679, 680, 681, 682, 598,
         240, 295, 268, 15,  313, 314, 315, 316, 317, 318, 319, 320, 360, 651, 655, 434, 440, 542, 652, 566, 637, 638, 639,
         640, 624, 634, 341, 342, 343, 344, 345, 645, 653, 667, 668, 669, 670, 671, 672, 707, 674, 675, 676, 677, 678});
    return t;
}

int CStationItem::Encode(QByteArray& out) const
{
    const qsizetype start = out.size();
    Table().Encode(*this, out);
    for (const CRoutingItem& r : m_routes) {
        if (m_version > 501)
            MsgBody::EncodeFramedItem(out, r, ListNames::RoutingItem);
        else
            MsgWrite::Text(out, MsgTags::Dest, r.m_Dest);
    }
    for (const CLoginServerItem& l : m_loginServers)
        MsgBody::EncodeFramedItem(out, l, ListNames::LoginServerItem);
    return int(out.size() - start);
}

int CStationItem::Decode(const char* p, const char* end)
{
    const char* start = p;
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f);
        if (n == 0) return int(p - start);
        if (n < 0) return -1;
        p += n;
        if (f.tag == MsgTags::EndListItem) return int(p - start);
        if (f.tag == MsgTags::BeginListItem) {
            // A nested entry of a kind that the record does not keep is passed over
            // whole, so that its fields cannot overwrite the record's own.
            const int kind = MsgRead::Int(f);
            const int r = kind == ListNames::RoutingItem       ? MsgBody::DecodeItemInto(m_routes, p, end)
                          : kind == ListNames::LoginServerItem ? MsgBody::DecodeItemInto(m_loginServers, p, end)
                                                               : MsgBody::PassItem(p, end);
            if (r < 0) return -1;
            continue;
        }
        Table().Decode(*this, f); // a bare Dest (68) is not the record's
    }
}

// ---------------------------------------------------------------- CStationListRqstMsg

const FieldTable<CStationListFields>& CStationListFields::Table()
{
    using M = CStationListFields;
    static const FieldTable<M> t{
        FText(MsgTags::Acct, &M::m_Acct),
        FText(MsgTags::Station, &M::m_Station),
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

const FieldTable<CStationListRqstMsg>& CStationListRqstMsg::Table()
{
    using M = CStationListRqstMsg;
    static const FieldTable<M> t({FFlag(MsgTags::Csd, &M::m_Csd).Always()}, CStationListFields::Table(),
                                 {MsgTags::Acct, MsgTags::Station, MsgTags::Trader, MsgTags::Manager,
                                  MsgTags::SuperManager, MsgTags::FullRecord, MsgTags::Csd, MsgTags::Flags,
                                  MsgTags::LastStation, MsgTags::RecordCnt});
    return t;
}

CStationListRqstMsg::CStationListRqstMsg() : CBaseMsg(MsgTypes::StationListRqstMsg)
{
    m_Compressed = true;
    m_MsgVersion = 502;
}

CStationListRqstMsg::CStationListRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CStationListRqstMsg::SetStationKind(char stationType)
{
    m_Trader = m_Manager = m_SuperManager = true;
    if (stationType == 'T')
        m_Manager = m_SuperManager = false;
    else if (stationType == 'M')
        m_SuperManager = false;
}

bool CStationListRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = QStringLiteral("-ALLSTATIONS-");
    return MsgBody::EncodePlainWithTable(*this, Table(), out);
}

bool CStationListRqstMsg::Decode(const char*)
{
    return MsgBody::DecodePlainWithTable(*this, Table());
}

// ---------------------------------------------------------------- CStationListRplyMsg

const FieldTable<CStationListRplyMsg>& CStationListRplyMsg::Table()
{
    using M = CStationListRplyMsg;
    static const FieldTable<M> t({FText(MsgTags::DbsPid, &M::m_DbsPid), FInt(MsgTags::DbsNo, &M::m_DbsNo)},
                                 CStationListFields::Table(),
                                 {MsgTags::Acct, MsgTags::Station, MsgTags::DbsPid, MsgTags::DbsNo, MsgTags::Trader,
                                  MsgTags::Manager, MsgTags::SuperManager, MsgTags::FullRecord, MsgTags::Flags,
                                  MsgTags::LastStation, MsgTags::RecordCnt});
    return t;
}

CStationListRplyMsg::CStationListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CStationListRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        body.reserve(body.size() + 1536 * m_items.size());
        for (CStationItem* item : m_items) {
            item->m_version = qint32(m_MsgVersion);
            MsgBody::EncodeFramedItem(body, *item, ListNames::StationItem);
        }
    });
}

bool CStationListRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithTable(*this, Table(), [this](const MsgField& f, const char*& p, const char* end) {
        if (f.tag != MsgTags::BeginListItem) return 0;
        // An item of another kind is passed over whole: its fields are not the reply's.
        return MsgRead::Int(f) == ListNames::StationItem ? MsgBody::DecodeItemInto(m_items, p, end)
                                                         : MsgBody::PassItem(p, end);
    });
}

// ---------------------------------------------------------------- CStationMaintRqstMsg

// The station record's fields with the request's own (the feature words and region
// flags signed).
const FieldTable<CStationMaintRqstMsg>& CStationMaintRqstMsg::Table()
{
    using M = CStationMaintRqstMsg;
    static const FieldTable<M> t(
        {
            FChar(MsgTags::Action, &M::m_Action),
            FInt(MsgTags::Features, &M::m_Features),
            FInt(MsgTags::Features2, &M::m_Features2),
            FInt(MsgTags::Features3, &M::m_Features3),
            FInt(MsgTags::Features4, &M::m_Features4),
            FInt(MsgTags::Features5, &M::m_Features5),
            FInt(MsgTags::Features6, &M::m_Features6),
            FInt(MsgTags::Features7, &M::m_Features7),
            FInt(MsgTags::Features8, &M::m_Features8),
            FInt(MsgTags::RegionFlags, &M::m_RegionFlags),
            FFlag(MsgTags::NoAcct, &M::m_NoAcct),
            FFlag(MsgTags::NoStation, &M::m_NoStation),
            FFlag(MsgTags::NoDest, &M::m_NoDest),
            FFlag(MsgTags::NoComm, &M::m_NoComm),
            FFlag(MsgTags::NoLoginServer, &M::m_NoLoginServer),
            FInt(MsgTags::FieldMask, &M::m_FieldMask).Unset(16383).Always(),
            FInt(MsgTags::FeaturesMask, &M::m_FeaturesMask).Unset(2147483647).Always(),
            FInt(MsgTags::FeaturesMask2, &M::m_FeaturesMask2).Unset(2147483647).Always(),
            FInt(MsgTags::FeaturesMask3, &M::m_FeaturesMask3).Unset(2147483647).Always(),
            FInt(MsgTags::FeaturesMask4, &M::m_FeaturesMask4).Unset(2147483647).Always(),
            FInt(MsgTags::FeaturesMask5, &M::m_FeaturesMask5).Unset(127).Always(),
            FInt(MsgTags::FeaturesMask6, &M::m_FeaturesMask6).Unset(1).Always(),
            FInt(MsgTags::FeaturesMask7, &M::m_FeaturesMask7).Unset(1).Always(),
            FInt(MsgTags::FeaturesMask8, &M::m_FeaturesMask8).Unset(1).Always(),
            FInt(MsgTags::RegionFlagsMask, &M::m_RegionFlagsMask).Unset(511).Always(),
            FUInt(MsgTags::QeMask0, &M::m_QeMask0).Unset(qint32(4294967295u)).Always().When([](const M& m) {
                return m.m_QeMask0 != 0;
            }),
            FUInt(MsgTags::QeMask1, &M::m_QeMask1).Unset(qint32(536870911u)).Always().When([](const M& m) {
                return m.m_QeMask1 != 0;
            }),
            FUInt(MsgTags::QeMask2, &M::m_QeMask2),
            FUInt(MsgTags::QeMask3, &M::m_QeMask3),
            FText(MsgTags::OriginPid, &M::m_OriginPid),
            FText(MsgTags::OriginHostName, &M::m_OriginHostName),
            FText(MsgTags::OriginIp, &M::m_OriginIp),
            FInt(MsgTags::UpdateFields, &M::m_UpdateFields),
        },
        CStationRecordFields::Table(),
        {146, 34,  32,  160, 210, 205, 211, 14,  161, 162, 101, 261, 262, 263, 264, 265, 564, 641, 642, 679,
         680, 681, 682, 598, 240, 192, 214, 215, 346, 615, 296, 303, 565, 643, 644, 683, 684, 685, 686, 599,
         304, 305, 306, 307, 434, 542, 652, 566, 637, 638, 639, 640, 634, 341, 342, 343, 344, 345, 645, 85,
         86,  87,  360, 651, 655, 653, 667, 668, 669, 670, 671, 672, 707, 674, 675, 676, 677, 678, 322});
    return t;
}

CStationMaintRqstMsg::CStationMaintRqstMsg() : CBaseMsg(MsgTypes::StationMaintRqstMsg)
{
    m_MsgVersion = 502;
}

CStationMaintRqstMsg::CStationMaintRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CStationMaintRqstMsg::Reset()
{
    Table().Reset(*this);
    m_AcctList.clear();
    m_EntitledStationList.clear();
    m_routes.clear();
    m_CommNameList.clear();
    m_loginServers.clear();
}

bool CStationMaintRqstMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = QStringLiteral("-ALLSTATIONS-");
    return MsgBody::EncodePlainWithTable(*this, Table(), out, [this](QByteArray& body) {
        for (const QString& a : m_AcctList)
            MsgWrite::Text(body, MsgTags::Acct, a);
        for (const QString& s : m_EntitledStationList)
            MsgWrite::Text(body, MsgTags::EntitledStation, s);
        for (const CRoutingItem& r : m_routes)
            MsgBody::EncodeFramedItem(body, r, ListNames::RoutingItem);
        for (const QString& c : m_CommNameList)
            MsgWrite::Text(body, MsgTags::CommName, c);
        for (const CLoginServerItem& l : m_loginServers)
            MsgBody::EncodeFramedItem(body, l, ListNames::LoginServerItem);
    });
}

bool CStationMaintRqstMsg::Decode(const char*)
{
    // A mask missing from the frame reads 0, not its default.
    m_FieldMask = m_FeaturesMask = m_FeaturesMask2 = m_FeaturesMask3 = m_FeaturesMask4 = 0;
    m_FeaturesMask5 = m_FeaturesMask6 = m_FeaturesMask7 = m_FeaturesMask8 = m_RegionFlagsMask = 0;
    m_QeMask0 = m_QeMask1 = m_QeMask2 = m_QeMask3 = 0;
    const bool ok =
        MsgBody::DecodePlainWithTable(*this, Table(), [this](const MsgField& f, const char*& p, const char* end) {
            QStringList* texts = f.tag == MsgTags::Acct              ? &m_AcctList
                                 : f.tag == MsgTags::EntitledStation ? &m_EntitledStationList
                                 : f.tag == MsgTags::CommName        ? &m_CommNameList
                                                                     : nullptr;
            if (texts) {
                if (texts->size() >= MsgBody::MaxListItems) return -1;
                texts->append(MsgRead::Text(f));
                return 1;
            }
            if (f.tag != MsgTags::BeginListItem) return 0;
            const int kind = MsgRead::Int(f);
            if (kind == ListNames::RoutingItem) return MsgBody::DecodeItemInto(m_routes, p, end);
            if (kind == ListNames::LoginServerItem) return MsgBody::DecodeItemInto(m_loginServers, p, end);
            return MsgBody::PassItem(p, end); // not the message's own fields
        });
    if (ok && m_FeaturesMask == 0) m_FeaturesMask = 1;
    return ok;
}

// ---------------------------------------------------------------- CStationMaintRplyMsg

CStationMaintRplyMsg::CStationMaintRplyMsg() : CBaseMsg(MsgTypes::StationMaintRplyMsg) {}

const FieldTable<CStationMaintRplyMsg>& CStationMaintRplyMsg::Table()
{
    using M = CStationMaintRplyMsg;
    static const FieldTable<M> t{
        FChar(MsgTags::Action, &M::m_Action),
        FText(MsgTags::Station, &M::m_Station),
    };
    return t;
}

CStationMaintRplyMsg::CStationMaintRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

ORVIX_TABLE_RESET(CStationMaintRplyMsg)

bool CStationMaintRplyMsg::Encode(QByteArray& out)
{
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodePlainWithTable(*this, Table(), out);
}

bool CStationMaintRplyMsg::Decode(const char*)
{
    return MsgBody::DecodePlainWithTable(*this, Table());
}
