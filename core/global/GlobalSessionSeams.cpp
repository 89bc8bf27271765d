// Stand-ins for the session operations that the message handlers call: each keeps its
// state in CSessionSeams and records that it was called. The session's own operations
// replace them.
#include "core/global/GlobalSessionSeams.h"

#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/session/SocketThread.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
QByteArray Encoded(CBaseMsg& msg)
{
    // The frame is kept as bytes, so a record stays valid after the message is changed or freed.
    QByteArray bytes;
    msg.Encode(bytes);
    return bytes;
}
} // namespace

CDataSocket* CGlobal::GetDataSocket()
{
    return Seams().dataSocket;
}

bool CGlobal::HasDataSocket()
{
    return Seams().dataSocket != nullptr;
}

QList<CDataSocket*>& CGlobal::GetClientList()
{
    // This is the list itself, not a copy: changes by the caller change the session state, and a
    // loop that may remove clients should walk a copy.
    return Seams().clients;
}

bool CGlobal::IsClientSocket(const CDataSocket* socket)
{
    return socket && Seams().clients.contains(const_cast<CDataSocket*>(socket));
}

bool CGlobal::IsQuoteConnection(const CSocketThread* link)
{
    // Null is never a quote connection. Other pointers are only compared, so one to a deleted
    // connection can be asked about.
    return link && Seams().quoteLinks.contains(const_cast<CSocketThread*>(link));
}

bool CGlobal::IsBridgeConnection(const CSocketThread* link)
{
    return link && Seams().bridgeLinks.contains(const_cast<CSocketThread*>(link));
}

bool CGlobal::IsLoggedIn()
{
    return Seams().loggedIn;
}

void CGlobal::SetLoggedIn(bool loggedIn)
{
    Seams().loggedIn = loggedIn;
    // All recorded operations share this one list, so it also shows the order in which they were
    // called.
    Seams().calls << QStringLiteral("SetLoggedIn(%1)").arg(int(loggedIn));
}

QString CGlobal::GetTraderId()
{
    return Seams().traderId;
}

char CGlobal::GetStationType()
{
    return Seams().stationType;
}

qint64 CGlobal::GetServerTime()
{
    // The offset is in seconds and is added to the local clock.
    return QDateTime::currentSecsSinceEpoch() + Seams().serverTimeOffset;
}

bool CGlobal::IsMarketEnabled(int quoteService)
{
    // Service 127 is open to everyone, whatever the entitlement bits say, so it is answered before
    // they are looked at.
    if (quoteService == 127) return true;
    if (quoteService < 0 || quoteService > 127) return false;
    // The four 32-bit words form one set of 128 bits. Service 40 is bit 8 of word 1, as 40 / 32 =
    // 1 and 40 % 32 = 8. The range check above keeps the index within 0 to 3.
    return (Seams().entitlements[quoteService / 32] >> (quoteService % 32)) & 1u;
}

bool CGlobal::AxRegTableHoldsKey(const QString& key)
{
    return Seams().axKeys.contains(key);
}

bool CGlobal::SendToServer(CBaseMsg& msg)
{
    CSessionSeams& s = Seams();
    // The frame is recorded before the socket is looked at, so a message is listed even when there
    // is no connection and false is returned.
    s.toServer.append(Encoded(msg));
    if (s.dataSocket && CDataSocket::IsLive(s.dataSocket)) return s.dataSocket->SendMsg(msg);
    return s.dataSocket != nullptr;
}

void CGlobal::SendToQuoteServers(CBaseMsg& msg, const QString& key, qint32 requester, bool convert)
{
    // Nothing is sent. The frame is kept with its key and requester, so that it can be seen for
    // whom the request was made.
    Seams().toQuoteServers.append({Encoded(msg), key, requester});
}

void CGlobal::SendToAllQuoteConns(CBaseMsg& msg)
{
    Seams().toAllQuoteConns.append(Encoded(msg));
}

void CGlobal::ConvertReceivedMsg(CBaseMsg& msg) {}

void CGlobal::AddLoginProgress(const QString& text)
{
    Seams().calls << QStringLiteral("AddLoginProgress(%1)").arg(text);
}

void CGlobal::Logout(int reason, int msgReason, bool notify, const QString& text)
{
    CSessionSeams& s = Seams();
    // Flags are written as 0 or 1 and the text comes last, so an empty text leaves a trailing
    // comma, as in "Logout(16,0,0,)".
    s.calls << QStringLiteral("Logout(%1,%2,%3,%4)").arg(reason).arg(msgReason).arg(int(notify)).arg(text);
    // The socket is let go, not closed or deleted. Both fields are cleared before the message
    // handler is told, so anything it asks during the call already sees a logged-out session.
    // SetLoggedIn is not used, so no line for it appears among the calls.
    s.dataSocket = nullptr;
    s.loggedIn = false;
    GetMsgHandler().OnDataSessionEnded();
}

void CGlobal::StartLogin()
{
    Seams().calls << QStringLiteral("StartLogin");
}

void CGlobal::Relogin()
{
    Seams().calls << QStringLiteral("Relogin");
}

bool CGlobal::IsReloginPending()
{
    return Seams().reloginPending;
}

void CGlobal::SetReloginPending(bool pending)
{
    // Only the flag changes; unlike Relogin, this leaves no line in the call list.
    Seams().reloginPending = pending;
}

void CGlobal::PromptLoginAndConnect(int retry)
{
    Seams().calls << QStringLiteral("PromptLoginAndConnect(%1)").arg(retry);
}

void CGlobal::ConnectQuoteServers()
{
    Seams().calls << QStringLiteral("ConnectQuoteServers");
}

void CGlobal::RequestAccounts(const QString& account)
{
    Seams().calls << QStringLiteral("RequestAccounts(%1)").arg(account);
}

void CGlobal::CopyLoginMsg(CLoginMsg& target, const CLoginMsg& source)
{
    target.CopyFrom(source);
    // The target's list is emptied before the source's is read, so the two must be different
    // messages.
    target.ClearServers();
    for (const CLoginServerItem* item : source.m_servers)
        target.m_servers.append(new CLoginServerItem(*item));
    target.m_Pid = source.m_Pid;
    target.m_Password = source.m_Password;
    target.m_LocalHostName = source.m_LocalHostName;
    target.m_LocalIp = source.m_LocalIp;
    target.m_LocalPort = source.m_LocalPort;
    target.m_StationType = source.m_StationType;
    target.m_Time = source.m_Time;
    target.m_LoginFlags = source.m_LoginFlags;
    target.m_Flags = source.m_Flags;
    target.m_Features2 = source.m_Features2;
}

void CGlobal::SendWindowOpenedNotice(int windowType)
{
    Seams().calls << QStringLiteral("SendWindowOpenedNotice(%1)").arg(windowType);
}

void CGlobal::RefreshFuturesWindows()
{
    Seams().calls << QStringLiteral("RefreshFuturesWindows");
}

void CGlobal::StartSungardBridge()
{
    Seams().calls << QStringLiteral("StartSungardBridge");
}

void CGlobal::CloseDisallowedDdeServer()
{
    Seams().calls << QStringLiteral("CloseDisallowedDdeServer");
}

void CGlobal::RemoveQuoteConnection(CSocketThread* link, int reason)
{
    CSessionSeams& s = Seams();
    s.calls << QStringLiteral("RemoveQuoteConnection(%1)").arg(reason);
    // The link leaves the list first, so IsQuoteConnection already answers false while the cache
    // drops its routes and resets what it holds for the link. The cache steps run even if the link
    // was not listed.
    s.quoteLinks.removeAll(link);
    GetCache().RemoveRegisteredConnection(link);
    GetCache().ResetQuoteConnection(link);
}

bool CGlobal::IsConnectionSelectionMode()
{
    return Seams().connectionSelection;
}

bool CGlobal::IsManagerOnlyMode()
{
    return Seams().managerOnly;
}

void CGlobal::RememberRefusedServer(const QString& address, int port)
{
    Seams().calls << QStringLiteral("RememberRefusedServer(%1:%2)").arg(address).arg(port);
}

void CGlobal::SetConnectionChoice(int index, const QString& address, int port)
{
    Seams().calls << QStringLiteral("SetConnectionChoice(%1,%2:%3)").arg(index).arg(address).arg(port);
}

void CGlobal::KeepLoginState(const CLoginMsg& reply)
{
    CSessionSeams& s = Seams();
    // Of the whole reply only the station type is kept, which GetStationType then returns.
    s.stationType = reply.m_StationType;
    s.calls << QStringLiteral("KeepLoginState");
}

QString CGlobal::GetLayoutFileName()
{
    return Seams().layoutFile;
}

void CGlobal::SetDefaultOptionsExchange(const QString& code)
{
    Seams().defaultOptionsExchange = code;
}

void CGlobal::StationCfgSetPermissionsFromLogin(const CLoginMsg& reply)
{
    // Only the call is noted. The entitlement bits stay as they are until
    // StationCfgLoadFromConfigMsg sets them.
    Seams().calls << QStringLiteral("SetPermissionsFromLogin");
}

void CGlobal::StationCfgLoadFromConfigMsg(const CStationConfigMsg& msg)
{
    CSessionSeams& s = Seams();
    // All four words are replaced together, so services missing from the new message lose their
    // entitlement in IsMarketEnabled.
    s.entitlements[0] = msg.m_QuoteEntitlement0;
    s.entitlements[1] = msg.m_QuoteEntitlement1;
    s.entitlements[2] = msg.m_QuoteEntitlement2;
    s.entitlements[3] = msg.m_QuoteEntitlement3;
    s.calls << QStringLiteral("LoadFromConfigMsg");
}

bool CGlobal::CanUseOrderDesk()
{
    return Seams().orderDesk;
}

QString CGlobal::GetRealDest(const QString& dest, char instrument)
{
    // The destination comes back unchanged for every instrument.
    return dest;
}
