#pragma once
// Stations (user logins): the station record, the station list request and reply,
// and station maintenance: the request that carries every setting of one station
// (also the data server's station update) and its reply.
#include <QList>
#include <QStringList>

#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ListCursor.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/records/RoutingMsgs.h"

template <class C> class FieldTable;

// The station record's fields that station maintenance also carries, in the same forms.
struct CStationRecordFields : CStationFields {
    static const FieldTable<CStationRecordFields>& Table();

    QString m_Description;
    QString m_ServerId;
    char m_TraderType = 0;
    char m_StationType = 0;
    bool m_AllowAcctMaint = false;
    QString m_Password; // never logged
    qint32 m_ShareLimit = 0;
    double m_DollarLimit = 0;
    qint32 m_Status = 0;
    QString m_ExpireDate;
    QString m_ExpireDateLite;
    QString m_Notes;
    QString m_Firm;
    QString m_Firm2;
    QString m_Firm3;
    QString m_Firm4;
    QString m_Firm5;
    QString m_LargeTraderId;
    QString m_User1;
    QString m_User2;
    QString m_User3;
    QString m_User4;
    QString m_User5;
    QString m_NyseVan;
};

// One station record, the item of the station list reply (kind StationItem).
class CStationItem : public CStationRecordFields, public CStationFeatureFields {
public:
    CStationItem() = default;
    CStationItem(const CStationItem&) = default;
    CStationItem& operator=(const CStationItem&) = default;
    virtual ~CStationItem() = default;

    // Appends the record's own fields and its nested lists (no framing of its own);
    // returns the bytes appended.
    int Encode(QByteArray& out) const;
    // Reads from just after the opening field up to and including the record's
    // EndListItem; returns the bytes consumed, or -1 when a field or a nested entry
    // is malformed.
    int Decode(const char* p, const char* end);

    static const FieldTable<CStationItem>& Table();

    quint32 m_RegionFlags = 0; // unsigned here, signed in the configuration and maintenance
    bool m_LoggedIn = false;
    qint32 m_Version = 0;
    qint32 m_ProcessType = 0;
    QString m_CsPid;
    QString m_CsHost;
    QString m_CsIp;
    qint32 m_CsPort = 0;
    QString m_QcsPid;
    QString m_QcsHost;
    QString m_QcsIp;
    qint32 m_QcsPort = 0;
    QString m_LoginTime;
    QString m_Brand;
    // Routing entries: framed RoutingItem entries when m_version is above 501, else
    // bare Dest fields (which are not read back).
    QList<CRoutingItem> m_routes;
    QList<CLoginServerItem> m_loginServers;
    // Not on the wire: the owning reply's MsgVersion.
    qint32 m_version = 0;
};

// The page of a station list: the request's fields, which the reply repeats.
struct CStationListFields {
    static const FieldTable<CStationListFields>& Table();

    QString m_Acct;
    QString m_Station;
    bool m_Trader = true;
    bool m_Manager = true;
    bool m_SuperManager = true;
    bool m_FullRecord = true;
    qint32 m_Flags = 0;
    QString m_LastStation; // the page begins after it
    qint32 m_RecordCnt = 0;
};

class CStationListRqstMsg : public CBaseMsg, public CStationListFields {
public:
    ORVIX_MESSAGE_NO_RESET(CStationListRqstMsg);

    // The three station-kind flags for the type letter of the logged-in station
    // ('T' trader, 'M' manager, 'S' super manager; any other letter sets all three).
    void SetStationKind(char stationType);

    static const FieldTable<CStationListRqstMsg>& Table();

    bool m_Csd = false;
};

class CStationListRplyMsg : public CBaseMsg, public CStationListFields, public COwnedItems<CStationItem> {
public:
    CStationListRplyMsg() : CBaseMsg(MsgTypes::StationListRplyMsg) {}
    explicit CStationListRplyMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CStationListRplyMsg>& Table();

    QString m_DbsPid;
    qint32 m_DbsNo = 0; // the reply's own, not the routing part's
};

class CStationMaintRqstMsg : public CBaseMsg, public CStationRecordFields {
public:
    // Reset: every field back to its default and the lists emptied.
    ORVIX_TABLE_MESSAGE(CStationMaintRqstMsg);

    char m_Action = 0;
    // The feature words and the region flags, signed here.
    qint32 m_Features = 0;
    qint32 m_Features2 = 0;
    qint32 m_Features3 = 0;
    qint32 m_Features4 = 0;
    qint32 m_Features5 = 0;
    qint32 m_Features6 = 0;
    qint32 m_Features7 = 0;
    qint32 m_Features8 = 0;
    qint32 m_RegionFlags = 0;
    bool m_NoAcct = false;
    bool m_NoStation = false;
    bool m_NoDest = false;
    bool m_NoComm = false;
    bool m_NoLoginServer = false;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    qint32 m_FieldMask = 16383;
    qint32 m_FeaturesMask = 2147483647;
    qint32 m_FeaturesMask2 = 2147483647;
    qint32 m_FeaturesMask3 = 2147483647;
    qint32 m_FeaturesMask4 = 2147483647;
    qint32 m_FeaturesMask5 = 127;
    qint32 m_FeaturesMask6 = 1;
    qint32 m_FeaturesMask7 = 1;
    qint32 m_FeaturesMask8 = 1;
    quint32 m_QeMask0 = 4294967295u;
    quint32 m_QeMask1 = 536870911u;
    quint32 m_QeMask2 = 0;
    quint32 m_QeMask3 = 0;
    qint32 m_RegionFlagsMask = 511;
    qint32 m_UpdateFields = 0;
    QStringList m_AcctList;
    QStringList m_EntitledStationList;
    QList<CRoutingItem> m_routes;
    QStringList m_CommNameList;
    QList<CLoginServerItem> m_loginServers;
};

class CStationMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CStationMaintRplyMsg);

    char m_Action = 0;
    QString m_Station;
};
