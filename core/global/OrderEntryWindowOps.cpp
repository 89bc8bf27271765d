/*
 * Answers the order entry windows' questions about session origin, settings store and instrument
 * kind by casting the interface down to CGlobal and reading its state. The static_cast is
 * unchecked, so it holds only while the object behind the interface really is a CGlobal.
 */
#include "core/global/OrderEntryWindowOps.h"

#include "core/global/Global.h"
#include "protocol/transport/DataSocket.h"

COrderEntryWindowOps& OrderEntryWindowOps()
{
    return Global();
}

CSettingsStore* COrderEntryWindowOps::GetSettingsStore() const
{
    return static_cast<const CGlobal&>(*this).m_pSettingsStore;
}

bool COrderEntryWindowOps::IsAlternateOrigin() const
{
    return static_cast<const CGlobal&>(*this).m_cmdInfo.m_bMgr;
}

char COrderEntryWindowOps::InstrumentKindOf(const QString& symbol, char letter) const
{
    return static_cast<const CGlobal&>(*this).GetInstrumentKind(symbol, letter);
}

QString COrderEntryWindowOps::OriginName() const
{
    const CGlobal& g = static_cast<const CGlobal&>(*this);
    const QString& origin = g.m_cmdInfo.m_strOriginPid;
    return origin.isEmpty() ? g.GetTraderId() : origin;
}

QString COrderEntryWindowOps::OriginTraderId(bool managerOrigin) const
{
    // Manager mode alone does not guarantee a different id: OriginName() itself falls back to the
    // trader id when m_strOriginPid is empty.
    return managerOrigin && IsAlternateOrigin() ? OriginName() : static_cast<const CGlobal&>(*this).GetTraderId();
}

char COrderEntryWindowOps::OriginSource() const
{
    return IsAlternateOrigin() ? 'M' : 'S';
}

bool COrderEntryWindowOps::StampOrigin(CBaseMsg& msg, COrigin& origin, bool managerOrigin) const
{
    const CGlobal& g = static_cast<const CGlobal&>(*this);
    CDataSocket* server = g.GetDataSocket();
    if (!server || !CDataSocket::IsLive(server)) return false;
    // This must precede the copies below, which read the host name and address back out of msg.
    server->FillSourceInfo(msg);
    origin.pid = OriginTraderId(managerOrigin);
    origin.hostName = msg.m_SourceHostName;
    origin.ip = msg.m_SourceIp;
    return true;
}
