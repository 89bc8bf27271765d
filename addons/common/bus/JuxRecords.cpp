/*
 * Turns the server's event maps into typed records and submit result codes into messages. Each
 * record kind has a table pairing a field name with a struct member, and one shared routine walks
 * that table, so supporting a further field means adding a table row. The whole map is stored in
 * the record first, because the typed members are read back out of that copy. Order and trade
 * records get 0 for a number the map lacks and quotes get -1, while a missing text is empty in
 * both.
 */
#include "addons/common/bus/JuxRecords.h"

QString JuxRecord::Text(const char* name) const
{
    return fields.value(QLatin1String(name)).toString();
}

// Gives 0 both for a field that is absent and for one that does not convert to a number. This
// holds for quotes too: where the typed member of a quote says -1 for a missing size, this lookup
// by name says 0.
qint32 JuxRecord::Long(const char* name) const
{
    return fields.value(QLatin1String(name)).toInt();
}

double JuxRecord::Double(const char* name) const
{
    return fields.value(QLatin1String(name)).toDouble();
}

namespace {

// One typed member of a record and the field it comes from.
template <class R> struct Field {
    // The member's type picks the constructor, so exactly one of the three member pointers is set
    // and the other two stay null. Fill relies on that to know how to convert the value.
    constexpr Field(const char* n, QString R::*m) : name(n), text(m) {}
    constexpr Field(const char* n, qint32 R::*m) : name(n), whole(m) {}
    constexpr Field(const char* n, double R::*m) : name(n), real(m) {}
    const char* name;
    QString R::*text = nullptr;
    qint32 R::*whole = nullptr;
    double R::*real = nullptr;
};

// The record's typed members from its fields; a number the record lacks is missing (0, or -1 in a
// quote: no value).
template <class R, size_t N> void Fill(R& r, const Field<R> (&table)[N], int missing)
{
    // Only an absent field gets the missing value. One that is present but does not convert
    // becomes 0, even in a quote.
    for (const Field<R>& f : table) {
        const QVariant v = r.fields.value(QLatin1String(f.name));
        if (f.text)
            r.*f.text = v.toString();
        else if (f.whole)
            r.*f.whole = v.isValid() ? v.toInt() : missing;
        else
            r.*f.real = v.isValid() ? v.toDouble() : missing;
    }
}

template <class R, size_t N> R Read(const QVariantMap& map, const Field<R> (&table)[N])
{
    R r;
    // Must come before Fill, which looks the values up in r.fields and not in the map passed in.
    r.fields = map;
    Fill(r, table, 0);
    return r;
}

// Kept outside the functions because plain updates and snapshots both fill these members from it.
constexpr Field<JuxQuoteUpdate> kQuoteUpdate[] = {
    {"bstrSymbol", &JuxQuoteUpdate::symbol},    {"fLastPrice", &JuxQuoteUpdate::lastPrice},
    {"fBidPrice", &JuxQuoteUpdate::bidPrice},   {"fAskPrice", &JuxQuoteUpdate::askPrice},
    {"fHighPrice", &JuxQuoteUpdate::highPrice}, {"fLowPrice", &JuxQuoteUpdate::lowPrice},
    {"fOpenPrice", &JuxQuoteUpdate::openPrice}, {"fVwap", &JuxQuoteUpdate::vwap},
    {"nLastSize", &JuxQuoteUpdate::lastSize},   {"nBidSize", &JuxQuoteUpdate::bidSize},
    {"nAskSize", &JuxQuoteUpdate::askSize},     {"nCumVolume", &JuxQuoteUpdate::cumVolume},
};

} // namespace

namespace JuxRecords {
JuxOrderUpdate OrderUpdate(const QVariantMap& map)
{
    using U = JuxOrderUpdate;
    // The names must match the map's keys exactly, case included. A misspelt one still compiles
    // and just leaves its member at 0 or empty.
    static constexpr Field<U> table[] = {
        {"bstrBatchId", &U::batchId},
        {"bstrClOrderId", &U::clOrderId},
        {"bstrAccount", &U::account},
        {"bstrSymbol", &U::symbol},
        {"bstrSide", &U::side},
        {"bstrDestination", &U::destination},
        {"bstrTif", &U::tif},
        {"bstrOrderTime", &U::orderTime},
        {"nOrderRecordId", &U::orderRecordId},
        {"nQuantity", &U::quantity},
        {"nLvsQuantity", &U::lvsQuantity},
        {"nCumExecQuantity", &U::cumExecQuantity},
        {"nOrderStatus", &U::orderStatus},
        {"nSeqNo", &U::seqNo},
        {"fAvgExecPrice", &U::avgExecPrice},
        {"fLmtPrice", &U::lmtPrice},
    };
    return Read(map, table);
}

JuxOrderReject OrderReject(const QVariantMap& map)
{
    using R = JuxOrderReject;
    static constexpr Field<R> table[] = {
        {"bstrClOrderId", &R::clOrderId}, {"bstrSymbol", &R::symbol},  {"bstrDestination", &R::destination},
        {"bstrAccount", &R::account},     {"nQuantity", &R::quantity}, {"nRejectReason", &R::rejectReason},
    };
    return Read(map, table);
}

JuxOrderConfirm OrderConfirm(const QVariantMap& map)
{
    using C = JuxOrderConfirm;
    static constexpr Field<C> table[] = {{"bstrClOrderId", &C::clOrderId}, {"nOrderRecordId", &C::orderRecordId}};
    return Read(map, table);
}

JuxTradeUpdate TradeUpdate(const QVariantMap& map)
{
    using T = JuxTradeUpdate;
    static constexpr Field<T> table[] = {
        {"bstrClOrderId", &T::clOrderId},  {"bstrSymbol", &T::symbol},
        {"bstrAccount", &T::account},      {"bstrSide", &T::side},
        {"bstrBatchId", &T::batchId},      {"nQuantity", &T::quantity},
        {"nLvsQuantity", &T::lvsQuantity}, {"nOrderRecordId", &T::orderRecordId},
        {"fExecPrice", &T::execPrice},
    };
    return Read(map, table);
}

JuxQuoteUpdate QuoteUpdate(const QVariantMap& map)
{
    JuxQuoteUpdate q;
    q.fields = map;
    Fill(q, kQuoteUpdate, -1);
    return q;
}

JuxQuoteSnap QuoteSnap(const QVariantMap& map)
{
    JuxQuoteSnap q;
    q.fields = map;
    // The record type is spelled out because the table is for the base record while q is the
    // derived one; deduction would find two different types and fail to compile.
    Fill<JuxQuoteUpdate>(q, kQuoteUpdate, -1);
    using S = JuxQuoteSnap;
    static constexpr Field<S> table[] = {
        {"bstrCompanyName", &S::companyName},
        {"bstrCusip", &S::cusip},
        {"bstrExch", &S::exch},
        {"fClosePrice", &S::closePrice},
        {"f52WeekHigh", &S::week52High},
        {"f52WeekLow", &S::week52Low},
        {"nSharesOutstanding", &S::sharesOutstanding},
        {"nAvgVolume", &S::avgVolume},
    };
    // Second pass, for the members the shared table does not cover. A snapshot without fClosePrice
    // ends up with a closePrice of -1.
    Fill(q, table, -1);
    return q;
}
} // namespace JuxRecords

QString SubmitErrorText(int code)
{
    static const char* texts[] = {
        "Account is not valid.",
        "Side is not valid.",
        "Quantity is not valid.",
        "Symbol is not valid.",
        "Price Type is not valid.",
        "TIF is not valid.",
        "Destination is not valid.",
        "This order would violate your exposure limit.",
        "NYSE+ Rules Violation.",
        "NYSE+ 30 Second Rule Violation.",
        "SelectNet short sales are disabled.",
        "Long sale position rule violation.",
        "Short sale position rule violation.",
        "Long sale position rule violation.",
        "ActiveX API not enabled.",
        "Orvix is offline.",
        "Security not marked as located.",
        "Order size violation.",
        "Position size violation.",
        "Margin violation.",
        "P/L violation.",
        "Account not enabled for this product.",
        "Trader not enabled for futures.",
        "Futures minimum balance violation.",
        "Trader not enabled for odd-lot transactions.",
    };
    // Code -1 is the first text and -25 the last, so -7 gives texts[6], "Destination is not
    // valid." The texts' order is therefore fixed, and a new one goes at the end with the lower
    // bound moved along. Zero and positive codes fall through to the unknown text, so 0, an
    // accepted order, should not be passed in.
    if (code <= -1 && code >= -25) return QString::fromLatin1(texts[-code - 1]);
    return QStringLiteral("Unknown SubmitOrder Error. SubmitOrder Error Code = ") + QString::number(code);
}
