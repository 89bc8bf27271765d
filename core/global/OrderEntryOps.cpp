#include "core/global/OrderEntryOps.h"

#include "core/global/Global.h"

COrderEntryOps& OrderEntryOps()
{
    return Global();
}

QString COrderEntryOps::GetSymbolAccount(const QString&) const
{
    return {};
}

qint32 COrderEntryOps::GetSymbolBoardLot(const QString&) const
{
    return 0;
}

QString COrderEntryOps::GetSymbolDestination(const QString&) const
{
    return {};
}

qint32 COrderEntryOps::GetSymbolOrderQty(const QString&) const
{
    return 0;
}

QString COrderEntryOps::GetDestAccount(const QString&, char) const
{
    return {};
}

QString COrderEntryOps::GetDestinationTif(const QString&, char) const
{
    return {};
}

QString COrderEntryOps::GetNextCycleDest(const QString&) const
{
    return {};
}

QString COrderEntryOps::GetPrevCycleDest(const QString&) const
{
    return {};
}

bool COrderEntryOps::IsListedSymbol(const QString&, const CSymInfoItem*) const
{
    return false;
}

void COrderEntryOps::FillOrderUpdateMsg(COrderUpdateMsg&, const COrderUpdateItem&) const {}
