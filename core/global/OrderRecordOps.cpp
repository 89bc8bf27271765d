#include "core/global/OrderRecordOps.h"

#include "core/global/Global.h"

namespace OrderRecordOps {

void OrderItemToMsg(COrderMsg& msg, const COrderUpdateItem& item)
{
    CGlobal::OrderItemToMsg(&msg, &item);
}

void FillOrderFromLeg(COrderMsg& order, const COrderLegItem& leg, const COrderMsg& parent)
{
    CGlobal::FillOrderFromLeg(&order, &leg, &parent);
}

void SetFlagLetter(QString& text, QChar letter, bool add)
{
    CGlobal::SetFlagLetter(text, letter, add);
}

QString FormatOrderPrice(const COrderUpdateItem& order)
{
    return CGlobal::FormatOrderPrice(order, -1);
}

QString GetRealDest(const QString& route, char instrument)
{
    return Global().GetRealDest(route, instrument);
}

double ComputeRelativePrice(const QString& base, double offset, const CQuoteItem* quote)
{
    return Global().ComputeRelativePrice(base, offset, quote);
}

} // namespace OrderRecordOps
