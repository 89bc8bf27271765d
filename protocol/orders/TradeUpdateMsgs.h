#pragma once
// Executions: the trade update item (the shared record of a fill), the trade update
// message, and the trade list request and reply.
#include <QByteArray>
#include <QString>
#include <climits>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/PagedListFields.h"
#include "protocol/orders/UpdateListMsgs.h"
#include "protocol/orders/UpdateMsgFields.h"

template <class C> class FieldTable;

// The fields that the trade update item and the trade update message share.
struct CTradeUpdateFields {
    static const FieldTable<CTradeUpdateFields>& Table();

    QString m_Station;
    QString m_Acct;
    qint32 m_SeqNo = 0;
    QString m_ClOrdId;
    QString m_ExchClOrdId;
    QString m_ExchOrderId;
    QString m_ExchOrderId2;
    QString m_ExchExecId;
    char m_Side = 0;
    qint32 m_Qty = 0;
    qint32 m_LvsQty = 0;
    QString m_Sym;
    double m_ExecPrice = 0;
    double m_LmtPrice = 0;
    double m_StpPrice = 0;
    qint32 m_PriceType = 0;
    char m_Tif = 0;
    qint32 m_TifSeconds = 0;
    QString m_GoodTilDate;
    QString m_ExecInst;
    char m_AcctType = 0;
    QString m_Dest;
    QString m_ExecBroker;
    QString m_Specialist;
    QString m_Contra;
    char m_Source = 0;
    bool m_PossDupe = false;
    QString m_OrderTime;
    QString m_TradeTime;
    QString m_UpdateTime;
    qint32 m_OrderRecordId = 0;
    qint32 m_RecordId = 0;
    bool m_Clear = true;
    bool m_EcnFee = true;
    char m_BillNoBill = 0;
    qint32 m_TradeFlags = 0;
    double m_Discretion = 0;
    double m_PegDiff = 0;
    char m_CommType = 0;
    double m_CommRate = 0;
    QString m_CommName;
    bool m_CoverPos = false;
    qint32 m_CoverQty = 0;
    QString m_OrderCreator;
    char m_Liquidity = 0;
    QString m_NativeLiq;
    QString m_EcnFlag;
    double m_EcnFeeAmt = 0;
    QString m_BatchId;
    QString m_Strategy;
    qint32 m_AllocId = 0;
    QString m_Acronym;
    qint32 m_Flags2 = 0;
    QString m_LocateBroker;
    QString m_Giveup;
    QString m_BasketName;
    qint32 m_BasketRecordId = 0;
    QString m_User1;
    QString m_User2;
    QString m_User3;
    QString m_User4;
    QString m_User5;
    QString m_LastMkt;
    QString m_Underlying;
    QString m_Maturity;
    double m_StrikePrice = 0;
    char m_OpenClose = 0;
    char m_PutCall = 0;
    char m_CoverUncover = 0;
    QString m_SpreadId;
    QString m_Currency;
    QString m_SettCurrency;
    QString m_FutSettDate;
    double m_SettCurrAmt = 0;
};

// The first field of an execution that no execution holds (a price or amount that is not a finite
// number, a negative quantity): its name and value, e.g. "ExecPrice inf"; empty when all are sound.
QString UnsoundTradeField(const CTradeUpdateFields& t);

class CTradeUpdateItem : public CTradeUpdateFields {
public:
    // Encode: appends the item's fields (no framing); returns the bytes appended.
    // Decode: reads from just after the item's BeginListItem up to and including its
    // EndListItem: the bytes consumed, the count so far when the text ends first, or
    // -1 when a field is malformed.
    ORVIX_LIST_ITEM(CTradeUpdateItem);
    void Reset();

    char m_Instrument = 'E';
};

class CTradeUpdateMsg
    : public CUpdateMsg<CTradeUpdateMsg, CTradeUpdateFields, CTradeUpdateItem, MsgTypes::TradeUpdateMsg> {
public:
    using CUpdateMsg::CUpdateMsg;
    static const FieldTable<CTradeUpdateMsg>& Table();

    QString m_AcctUser1;
    QString m_AcctUser2;
    QString m_AcctUser3;
    QString m_AcctUser4;
    QString m_AcctUser5;
};

class CTradeListRqstMsg : public CUpdateListRqstMsg<CTradeListRqstMsg, MsgTypes::TradeListRqstMsg> {
public:
    using CUpdateListRqstMsg::CUpdateListRqstMsg;
    static const FieldTable<CTradeListRqstMsg>& Table();

    QString m_Acct;
    QString m_Sym;
    QString m_Date;
    bool m_PriorTradingDate = false;
};

class CTradeListRplyMsg : public CUpdateListRplyMsg<CTradeListRplyMsg, CTradeUpdateItem, MsgTypes::TradeListRplyMsg,
                                                    ObjectKinds::TradeUpdateItem> {
public:
    using CUpdateListRplyMsg::CUpdateListRplyMsg;
    static const FieldTable<CTradeListRplyMsg>& Table();

    QString m_Acct;
    QString m_Sym;
    QString m_Date;
    qint32 m_DbsNo = 0; // the reply's own, beside the base message's
    ItemList::List<CTradeUpdateItem> m_TradeUpdateList;
    static constexpr auto kList = &CTradeListRplyMsg::m_TradeUpdateList;
};
