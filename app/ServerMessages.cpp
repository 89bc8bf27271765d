/*
 * Connects the global object's two message hooks to the program's state. The direct one rebuilds a
 * message by its type and hands on login replies and station configurations; the queued one leaves
 * the work to CreateMessageOfType and drops its result.
 */
#include "app/ServerMessages.h"

#include "core/global/Global.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/session/LoginMsgs.h"

void InstallServerMessageHandlers()
{
    CGlobal& g = Global();
    g.SetMessageHandler([&g](CBaseMsg& base, CDataSocket*) {
        std::unique_ptr<CBaseMsg> msg = g.CreateMessageOfType(base);
        if (auto* login = dynamic_cast<CLoginMsg*>(msg.get()))
            g.OnLoginReply(*login);
        else if (auto* config = dynamic_cast<CStationConfigMsg*>(msg.get()))
            g.m_stationCfg.LoadFromConfigMsg(*config);
    });
    g.SetQueuedMessageHandler([&g](CBaseMsg& base, CSocketThread* link) { g.CreateMessageOfType(base, link); });
}

void RemoveServerMessageHandlers()
{
    Global().SetMessageHandler(nullptr);
    Global().SetQueuedMessageHandler(nullptr);
}
