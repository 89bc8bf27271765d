#pragma once
// The automation server's event records as the add-ons read them: the fields they use typed, every
// field of the record kept in fields. A field the record lacks reads as empty text or 0.
#include <QString>
#include <QVariantMap>

struct JuxRecord {
    QVariantMap fields;

    QString Text(const char* name) const;
    qint32 Long(const char* name) const;
    double Double(const char* name) const;
};

// structJUXOrderUpdate.
struct JuxOrderUpdate : JuxRecord {
    QString batchId, clOrderId, account, symbol, side, destination, tif, orderTime;
    qint32 orderRecordId = 0, quantity = 0, lvsQuantity = 0, cumExecQuantity = 0, orderStatus = 0, seqNo = 0;
    double avgExecPrice = 0, lmtPrice = 0;
};

// structJUXOrderReject.
struct JuxOrderReject : JuxRecord {
    QString clOrderId, symbol, destination, account;
    qint32 quantity = 0, rejectReason = 0;
};

// structJUXOrderConfirm.
struct JuxOrderConfirm : JuxRecord {
    QString clOrderId;
    qint32 orderRecordId = 0;
};

// structJUXTradeUpdate.
struct JuxTradeUpdate : JuxRecord {
    QString clOrderId, symbol, account, side, batchId;
    qint32 quantity = 0, lvsQuantity = 0, orderRecordId = 0;
    double execPrice = 0;
};

// structJUXQuoteUpdate; -1 in a price, size or volume is no value.
struct JuxQuoteUpdate : JuxRecord {
    QString symbol;
    double lastPrice = -1, bidPrice = -1, askPrice = -1, highPrice = -1, lowPrice = -1, openPrice = -1, vwap = -1;
    qint32 lastSize = -1, bidSize = -1, askSize = -1, cumVolume = -1;
};

// structJUXQuoteSnap: the update's fields and the snapshot's own.
struct JuxQuoteSnap : JuxQuoteUpdate {
    QString companyName, cusip, exch;
    double closePrice = -1, week52High = -1, week52Low = -1;
    qint32 sharesOutstanding = -1, avgVolume = -1;
};

namespace JuxRecords {
JuxOrderUpdate OrderUpdate(const QVariantMap& map);
JuxOrderReject OrderReject(const QVariantMap& map);
JuxOrderConfirm OrderConfirm(const QVariantMap& map);
JuxTradeUpdate TradeUpdate(const QVariantMap& map);
JuxQuoteUpdate QuoteUpdate(const QVariantMap& map);
JuxQuoteSnap QuoteSnap(const QVariantMap& map);
} // namespace JuxRecords

// The reason of a refused submission (SubmitOrder's negative result), as the add-ons show it.
QString SubmitErrorText(int code);
