#pragma once
// Session start and end: login with its server list, identify, logout, connect info.
#include <QList>
#include <QString>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

// One entry of the server list that a login reply carries.
class CLoginServerItem {
public:
    // Encode: appends the entry's fields; returns the number of bytes appended.
    // Decode: reads fields from p (just after the BeginListItem) up to and including the next
    // EndListItem; returns the bytes consumed, or -1 when a field is malformed.
    // RecordId is not read.
    ORVIX_LIST_ITEM(CLoginServerItem);

    QString m_Station;
    QString m_ServerType; // "QCS": a quote connect server
    QString m_Region;
    QString m_Ip;
    qint32 m_Port = 0;
    qint32 m_PingTime = 0;
    qint32 m_RecordId = 0;
};

// LoginFlags of a request; a reply with PasswordChange answers a password change.
namespace LoginFlagBits {
enum : qint32 {
    Request = 0x82,     // every request of the workstation
    SecondaryCs = 0x20, // the login goes to the secondary connect server
    PasswordChange = 0x40,
    CarriesNewPassword = 0x04, // alone in the answer to a demanded change
    NewPassword = 0x44,        // Password carries a new password
};
}

namespace LoginReplyFlags {
enum : qint32 {
    ServerStop = 0x01,
    MustChangePassword = 0x10,
    ServerList = 0x40,
};
}

class CLoginMsg : public CBaseMsg {
public:
    CLoginMsg() : CBaseMsg(MsgTypes::LoginMsg) {}
    explicit CLoginMsg(CBaseMsg& received);
    CLoginMsg(const CLoginMsg& other);
    CLoginMsg& operator=(const CLoginMsg&) = delete;
    ~CLoginMsg() override;

    // An empty Object becomes Pid + "-S".
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void ClearServers();

    static const FieldTable<CLoginMsg>& Table();

    QString m_Pid;
    QString m_Password;
    qint32 m_ProcessType = 0;
    QString m_LocalHostName;
    QString m_LocalIp;
    qint32 m_LocalPort = 0;
    bool m_Chart = false;
    char m_QuoteProvider = 0;
    char m_StationType = 0;
    bool m_AllowAcctMaint = false;
    QString m_Time;
    QString m_PriorTradingDate;
    QString m_Text;
    qint32 m_Version = 0;
    bool m_SuperUser = false;
    bool m_IniDataXch = false;
    QString m_QcsIp;
    bool m_ReplaceLogin = false;
    qint32 m_LoginFlags = 0;
    QString m_Brand;
    QString m_MarketOpenTime;
    QString m_MarketCloseTime;
    qint32 m_Flags = 0;
    QString m_Text1;
    QString m_SettlementDate;
    QString m_SsoPayload;
    QString m_SsoSignature;
    QString m_SsoBrowserSignature;
    qint32 m_Features = 0;
    qint32 m_Features2 = 0;
    qint32 m_Features3 = 0;
    qint32 m_Features4 = 0;
    qint32 m_Features5 = 0;
    qint32 m_Features6 = 0;
    qint32 m_Features7 = 0;
    qint32 m_Features8 = 0;
    QList<CLoginServerItem*> m_servers; // owned
};

// The first message on every connection other than the data server's.
class CIdentifyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CIdentifyMsg);

    QString m_Pid;
    qint32 m_ProcessType = 0;
    qint32 m_SubProcessType = 0;
    qint32 m_ThreadId = 0;
    QString m_LocalHostName;
    QString m_LocalIp;
    qint32 m_LocalPort = 0;
    qint32 m_DbsNo = 0; // the message's own field, besides the routing field of the same tag
    char m_QuoteProvider = 0;
    qint32 m_Version = 0;
    bool m_SuperUser = false;
    qint32 m_FastServer = 0;
    bool m_CompressMsgs = false;
    QString m_QuoteId;
    bool m_Multicast = false;
    char m_QuoteSource = 0;
    bool m_OneQuoteOneMsg = false;
};

class CLogoutMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CLogoutMsg);

    qint32 m_LogoutReason = 0;
    QString m_Station;
};

class CConnectInfoMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CConnectInfoMsg);

    QString m_CsIp;
    qint32 m_CsPort = 0;
    QString m_QcsIp;
    qint32 m_QcsPort = 0;
};
