/*
 * Builds one register request per call from message types and object names and sends it through
 * the window manager in the window's name. One function names the accounts of the cache, the other
 * a single feed; the same call with registering false takes the registration back.
 */
#include "app/frames/AccountRegistration.h"

#include <utility>

#include "app/frames/WindowManager.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/session/SessionMsgs.h"

void RegisterForAccounts(CRegBase& window, std::initializer_list<int> types, bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    request.m_Registering = registering ? 1 : 0;
    for (int type : types) request.AddMsgType(type);
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (item && !item->m_Acct.isEmpty()) request.AddObject(item->m_Acct);
    // Without an account the request would name nothing to register on, as when the cache is still
    // empty.
    if (!request.m_RegisterObject.isEmpty()) manager->SendRegisterRequest(request, &window);
}

void RegisterForFeed(CRegBase& window, const QString& feed, std::initializer_list<int> types, bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    request.m_Registering = registering ? 1 : 0;
    for (int type : types) request.AddMsgType(type);
    request.AddObject(feed);
    manager->SendRegisterRequest(request, &window);
}
