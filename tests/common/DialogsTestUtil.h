#pragma once
// Pieces the dialog and server-choice tests share: one server of a server-list reply.
#include "protocol/session/LoginMsgs.h"

inline CLoginServerItem TestLoginServer(const char* type, const char* region, const char* ip, int port, int ping)
{
    CLoginServerItem s;
    s.m_ServerType = QLatin1String(type);
    s.m_Region = QLatin1String(region);
    s.m_Ip = QLatin1String(ip);
    s.m_Port = port;
    s.m_PingTime = ping;
    return s;
}
