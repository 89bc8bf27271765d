#include "addons/common/bus/JuxRecords.h"

QString JuxRecord::Text(const char* name) const
{
    return fields.value(QLatin1String(name)).toString();
}

qint32 JuxRecord::Long(const char* name) const
{
    return fields.value(QLatin1String(name)).toInt();
}

double JuxRecord::Double(const char* name) const
{
    return fields.value(QLatin1String(name)).toDouble();
}

namespace {
// A quote field the record lacks is no value.
double QuotePrice(const JuxRecord& r, const char* name)
{
    const QVariant v = r.fields.value(QLatin1String(name));
    return v.isValid() ? v.toDouble() : -1;
}

qint32 QuoteSize(const JuxRecord& r, const char* name)
{
    const QVariant v = r.fields.value(QLatin1String(name));
    return v.isValid() ? v.toInt() : -1;
}

void FillQuoteUpdate(JuxQuoteUpdate& q)
{
    q.symbol = q.Text("bstrSymbol");
    q.lastPrice = QuotePrice(q, "fLastPrice");
    q.bidPrice = QuotePrice(q, "fBidPrice");
    q.askPrice = QuotePrice(q, "fAskPrice");
    q.highPrice = QuotePrice(q, "fHighPrice");
    q.lowPrice = QuotePrice(q, "fLowPrice");
    q.openPrice = QuotePrice(q, "fOpenPrice");
    q.vwap = QuotePrice(q, "fVwap");
    q.lastSize = QuoteSize(q, "nLastSize");
    q.bidSize = QuoteSize(q, "nBidSize");
    q.askSize = QuoteSize(q, "nAskSize");
    q.cumVolume = QuoteSize(q, "nCumVolume");
}
} // namespace

namespace JuxRecords {
JuxOrderUpdate OrderUpdate(const QVariantMap& map)
{
    JuxOrderUpdate r;
    r.fields = map;
    r.batchId = r.Text("bstrBatchId");
    r.clOrderId = r.Text("bstrClOrderId");
    r.account = r.Text("bstrAccount");
    r.symbol = r.Text("bstrSymbol");
    r.side = r.Text("bstrSide");
    r.destination = r.Text("bstrDestination");
    r.tif = r.Text("bstrTif");
    r.orderTime = r.Text("bstrOrderTime");
    r.orderRecordId = r.Long("nOrderRecordId");
    r.quantity = r.Long("nQuantity");
    r.lvsQuantity = r.Long("nLvsQuantity");
    r.cumExecQuantity = r.Long("nCumExecQuantity");
    r.orderStatus = r.Long("nOrderStatus");
    r.seqNo = r.Long("nSeqNo");
    r.avgExecPrice = r.Double("fAvgExecPrice");
    r.lmtPrice = r.Double("fLmtPrice");
    return r;
}

JuxOrderReject OrderReject(const QVariantMap& map)
{
    JuxOrderReject r;
    r.fields = map;
    r.clOrderId = r.Text("bstrClOrderId");
    r.symbol = r.Text("bstrSymbol");
    r.destination = r.Text("bstrDestination");
    r.account = r.Text("bstrAccount");
    r.quantity = r.Long("nQuantity");
    r.rejectReason = r.Long("nRejectReason");
    return r;
}

JuxOrderConfirm OrderConfirm(const QVariantMap& map)
{
    JuxOrderConfirm r;
    r.fields = map;
    r.clOrderId = r.Text("bstrClOrderId");
    r.orderRecordId = r.Long("nOrderRecordId");
    return r;
}

JuxTradeUpdate TradeUpdate(const QVariantMap& map)
{
    JuxTradeUpdate r;
    r.fields = map;
    r.clOrderId = r.Text("bstrClOrderId");
    r.symbol = r.Text("bstrSymbol");
    r.account = r.Text("bstrAccount");
    r.side = r.Text("bstrSide");
    r.batchId = r.Text("bstrBatchId");
    r.quantity = r.Long("nQuantity");
    r.lvsQuantity = r.Long("nLvsQuantity");
    r.orderRecordId = r.Long("nOrderRecordId");
    r.execPrice = r.Double("fExecPrice");
    return r;
}

JuxQuoteUpdate QuoteUpdate(const QVariantMap& map)
{
    JuxQuoteUpdate q;
    q.fields = map;
    FillQuoteUpdate(q);
    return q;
}

JuxQuoteSnap QuoteSnap(const QVariantMap& map)
{
    JuxQuoteSnap q;
    q.fields = map;
    FillQuoteUpdate(q);
    q.companyName = q.Text("bstrCompanyName");
    q.cusip = q.Text("bstrCusip");
    q.exch = q.Text("bstrExch");
    q.closePrice = QuotePrice(q, "fClosePrice");
    q.week52High = QuotePrice(q, "f52WeekHigh");
    q.week52Low = QuotePrice(q, "f52WeekLow");
    q.sharesOutstanding = QuoteSize(q, "nSharesOutstanding");
    q.avgVolume = QuoteSize(q, "nAvgVolume");
    return q;
}
} // namespace JuxRecords
