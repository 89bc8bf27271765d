#pragma once
// Accounts: the account item, the account request and reply.
#include <QList>

#include "protocol/admin/AcctGroupIdItem.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ListCursor.h"

template <class C> class FieldTable;

// An account's settings, as the account item carries them and the account
// maintenance request sets them.
struct CAcctFields {
    static const FieldTable<CAcctFields>& Table();

    QString m_Acct;
    QString m_Description;
    QString m_GroupId;
    QString m_ServerId;
    QString m_BoAcct;
    char m_AcctType = 0;
    char m_AcctClass = 0;
    char m_Origin = 0;
    char m_OatsAcctType = 0;
    qint32 m_ShortSaleEnforcement = -1;
    qint32 m_LongSaleEnforcement = -1;
    double m_ExposureLmt = 0;
    bool m_HardToBorrow = false;
    QString m_ClearId;
    QString m_BoGroupId;
    QString m_AggregateId;
    qint32 m_Flags = 0;
    char m_LiteMode = 0;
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
    double m_NetLiq = 0;
    double m_MaintExcess = 0;
    QString m_User1;
    QString m_User2;
    QString m_User3;
    QString m_User4;
    QString m_User5;
    double m_Equity = 0;
    char m_Instrument = 'E';
    QString m_UpdateTime;
    double m_MaxLoss = 0;
    double m_MaxLossLite = 0;
    char m_MaxLossAction = 'N';
    double m_MinBal = 0;
    char m_MinBalAction = 'N';
    qint32 m_AcctStatus = 0;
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
    qint32 m_Flags3 = 0;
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
    qint32 m_MinAvgDailyVol = 0;
    double m_SMA = 0;
    double m_CashAvailable = 0;
};

// One trading account with its settings (kind AcctItem).
class CAcctItem : public CAcctFields {
public:
    CAcctItem() = default;
    CAcctItem(const CAcctItem&) = default;
    CAcctItem& operator=(const CAcctItem&) = default;
    virtual ~CAcctItem() = default;

    // Appends the item's own fields (no framing); returns the bytes appended.
    int Encode(QByteArray& out) const;
    // Reads from just after the opening field up to and including the first
    // EndListItem or EndListItem2; returns the bytes consumed, or -1.
    int Decode(const char* p, const char* end);

    static const FieldTable<CAcctItem>& Table();

    QString m_UpdatePid;
    QString m_UpdateIp;
    qint32 m_SeqNo = 0;
};

// The page of an account list: the request's fields, which the reply repeats.
struct CAcctListFields {
    static const FieldTable<CAcctListFields>& Table();

    QString m_Station;
    QString m_Acct;
    qint32 m_Flags = 0; // 1 the accounts, 2 the account group entries
    QString m_LastAcct; // the page begins after it
    qint32 m_RecordCnt = 0;
};

class CAcctRqstMsg : public CBaseMsg, public CAcctListFields {
public:
    ORVIX_TABLE_MESSAGE_NO_RESET(CAcctRqstMsg);
};

// The walk (GetFirstItem, GetNextItem) goes over the accounts, not the account group entries.
class CAcctRplyMsg : public CBaseMsg, public CAcctListFields, public COwnedItems<CAcctItem> {
public:
    CAcctRplyMsg() : CBaseMsg(MsgTypes::AcctRplyMsg) {}
    explicit CAcctRplyMsg(CBaseMsg& received);
    ~CAcctRplyMsg() override;
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CAcctRplyMsg>& Table();

    // Owned as the accounts are, unless emptied first by a holder that lent its items.
    QList<CAcctGroupIdItem*> m_groupItems;
};
