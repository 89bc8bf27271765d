#pragma once
// Account maintenance: the request that carries one account's settings (sent as 61,
// received as the account update 64 and the risk update 194) and its reply.
#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/ItemList.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/records/RoutingMsgs.h"

class CAcctMaintRqstMsg : public CBaseMsg {
public:
    CAcctMaintRqstMsg(); // goes compressed, MsgVersion 502
    explicit CAcctMaintRqstMsg(CBaseMsg& received);
    void Reset();
    // An empty Object becomes "-ALLACCTS-"; ShortSaleEnforcement 3 sets bit 0 of Flags.
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CAcctMaintRqstMsg>& Table();

    char m_Action = 0;
    QString m_Acct;
    QString m_OldAcct;
    QString m_Description;
    QString m_GroupId;
    QString m_ClearId;
    QString m_ServerId;
    QString m_BoAcct;
    char m_AcctType = 0;
    char m_AcctClass = 0;
    char m_Origin = 0;
    char m_OatsAcctType = 0;
    qint32 m_ShortSaleEnforcement = -1;
    qint32 m_LongSaleEnforcement = -1;
    QString m_CommName;
    double m_Rate = 0;
    char m_Unit = 0;
    double m_Min = 0;
    double m_Max = 0;
    double m_Addition = 0;
    bool m_PassThru = false;
    QString m_OptionsCommName;
    double m_OptionsRate = 0;
    char m_OptionsUnit = 0;
    double m_OptionsMin = 0;
    double m_OptionsMax = 0;
    double m_OptionsAddition = 0;
    bool m_CarryOverPosition = false;
    double m_ExposureLmt = 0;
    bool m_HardToBorrow = false;
    QString m_BoGroupId;
    QString m_AggregateId;
    qint32 m_FieldMask = 0x1FFFFFFF;
    qint32 m_FlagsMask = 0x7FFFFFFF;
    qint32 m_Flags = 0;
    double m_NetLiq = 0;
    double m_MaintExcess = 0;
    qint32 m_UpdateFields = 0;
    bool m_NoRouting = false;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    QString m_User1;
    QString m_User2;
    QString m_User3;
    QString m_User4;
    QString m_User5;
    double m_Equity = 0;
    // The account's instrument, a body field; CBaseMsg::m_Instrument is the routing one.
    char m_Instrument = 'E';
    QString m_UpdateTime;
    bool m_NoRisk = false;
    double m_MaxLoss = 0;
    double m_MaxLossLite = 0;
    char m_MaxLossAction = 'N';
    double m_MinBal = 0;
    char m_MinBalAction = 'N';
    qint32 m_AcctStatus = 0; // 0 enabled, 1 disabled, 2 close/cancel only
    qint32 m_Flags2Mask = 0x7FFFFFFF;
    qint32 m_Flags2 = 0;
    QString m_Notes;
    qint32 m_GetBuyPower = 0;
    double m_DayMulti = 0;
    double m_NightMulti = 0;
    double m_DayBuyPower = 0;
    double m_DayBuyPowerLite = 0;
    double m_NightBuyPower = 0;
    double m_NightBuyPowerLite = 0;
    qint32 m_MaxOptionsPos = 0;
    double m_ExchSurplus = 0;
    qint32 m_Flags3Mask = 0x1FFFFFFF;
    qint32 m_Flags3 = 0;
    qint32 m_Flags4Mask = 0;
    qint32 m_Flags4 = 0;
    char m_LmpAction = 0;
    qint32 m_LmpThreshold = 0;
    qint32 m_LmpPercent = 0;
    QString m_BaseCurrency = QStringLiteral("USD");
    double m_MinSymPrice = 0;
    double m_MaxSymPrice = 0;
    qint32 m_MaxOpenOrders = 0;
    qint32 m_MaxOpenOrdersLite = 0;
    qint32 m_MaxOpenQty = 0;
    double m_DayFloatBp = 0;
    double m_NightFloatBp = 0;
    double m_MaxLossPct = 0;
    double m_MaxLossPctLite = 0;
    qint32 m_MaxQty = 0;
    qint32 m_MaxOptionsQty = 0;
    double m_MaxDollar = 0;
    double m_MaxOptionsDollar = 0;
    double m_AwayValue = 0;
    double m_OptionsAwayValue = 0;
    qint32 m_AwayUnit = 0;
    qint32 m_OptionsAwayUnit = 0;
    char m_LiteMode = 0;
    qint32 m_MinAvgDailyVol = 0;
    QString m_Text; // the reason of a status change
    double m_SMA = 0;
    double m_CashAvailable = 0;

    CItemList<CRoutingItem> m_routingItems;
    CItemList<CRiskItem> m_riskItems;
    CItemList<CMarginTierItem> m_marginTierItems;
};

class CAcctMaintRplyMsg : public CBaseMsg {
public:
    CAcctMaintRplyMsg();
    explicit CAcctMaintRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CAcctMaintRplyMsg>& Table();

    char m_Action = 0;
    QString m_Acct;
    QString m_Text;
};
