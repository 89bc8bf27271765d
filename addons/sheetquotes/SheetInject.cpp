#include "addons/sheetquotes/SheetInject.h"

#include "addons/common/bus/JuxClient.h"

namespace Tabulon {

InjectOutcome InjectRow(CJuxObject* quote, const QString& key, const QuoteRow& r)
{
    InjectOutcome out;
    if (!quote) return {JuxErrors::ObjectNotSet, QStringLiteral("Object variable not set"), 113, 0};
    CJuxError e;
    const std::vector<std::pair<QString, QVariant>> fields = {
        {QStringLiteral("Symbol"), r.symbol},          {QStringLiteral("Exchange"), QStringLiteral("*")},
        {QStringLiteral("BidPrice"), r.bidPrice},      {QStringLiteral("BidSize"), r.bidSize},
        {QStringLiteral("AskPrice"), r.askPrice},      {QStringLiteral("AskSize"), r.askSize},
        {QStringLiteral("LastPrice"), r.lastPrice},    {QStringLiteral("DefaultQuantity"), r.defaultQty},
        {QStringLiteral("DefaultAccount"), r.account}, {QStringLiteral("DefaultDestination"), r.destination}};
    // The ten sets go out together: one wait on the bus instead of ten.
    if (!quote->PutAll(fields, &e)) return {e.number, e.description, 113, 0};
    const QVariantList reply = quote->Call(QStringLiteral("InjectQuote"), {key}, &e);
    if (e) return {e.number, e.description, 109, 0};
    out.result = reply.value(0).toInt();
    return out;
}

} // namespace Tabulon
