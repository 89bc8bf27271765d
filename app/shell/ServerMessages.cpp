#include "app/shell/ServerMessages.h"

#include "core/cache/MsgHandler.h"
#include "core/global/Global.h"

void InstallServerMessageHandlers()
{
    CGlobal& g = Global();
    CMsgHandler& handler = g.GetMsgHandler();
    g.SetMessageHandler([&handler](CBaseMsg& msg, CDataSocket* link) { handler.HandleMessage(&msg, link); });
    g.SetQueuedMessageHandler(
        [&handler](CBaseMsg& msg, CSocketThread* link) { handler.HandleQueuedMessage(&msg, link); });
}

void RemoveServerMessageHandlers()
{
    Global().SetMessageHandler(nullptr);
    Global().SetQueuedMessageHandler(nullptr);
}
