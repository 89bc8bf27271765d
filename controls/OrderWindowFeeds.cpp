/*
 * Builds the subscriptions and requests that order windows send to the servers. Registering and
 * letting go run through the same functions with a flag, so both name the same feeds and message
 * types. Requests are filled in locally, then handed to the order-entry operations or the window
 * manager for sending.
 */
#include "controls/OrderWindowFeeds.h"

#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace OrderWindowFeeds {

void RegisterAccountFeeds(CRegBase& window, bool registering)
{
    // A type added to this list is also released by the same call with registering false, so the
    // two cannot drift apart.
    RegisterForAccounts(window,
                        {int(MsgTypes::LogMsg), int(MsgTypes::PositionMsg), int(MsgTypes::OrderUpdateMsg),
                         int(MsgTypes::TradeUpdateMsg)},
                        registering);
    RegisterForFeed(window, ServerObjects::Alerts(), {int(MsgTypes::Alert2Msg)}, registering);
}

COLORREF TradeSideColour(char side)
{
    // COLORREF holds blue in the high byte and red in the low one, so 0xFF0000 is blue and
    // 0x0000FF is red.
    switch (side) {
    case 'B':
    case 'M': return 0xFF0000;
    case 'E':
    case 'T': return 0x800080;
    case 'P':
    case 'S': return 0x0000FF;
    default: return 0;
    }
}

void RequestEtb(const QString& account, const QString& symbol, qint32 requester)
{
    if (account.isEmpty() || account == QLatin1String("*") || symbol.isEmpty()) return;
    CGeneralMsg request;
    request.m_type = MsgTypes::EtbInfoRqstMsg;
    request.m_Object = account;
    // Both texts go in with one arg call, so a percent sign in the account is not taken for a
    // placeholder.
    request.m_Value = QStringLiteral("%1,%2").arg(account, symbol);
    request.m_SourceThreadId = requester;
    OrderEntryWindowOps().SendToServer(request);
}

void FillBookRequest(CBookRqstMsg& request, const QString& object, const QString& origin, const QString& symbol,
                     int displayType, bool subscribe)
{
    request.m_Object = object;
    request.m_Sym = symbol;
    request.m_Origin = origin;
    request.m_DisplayType = displayType;
    // Only a subscription asks for a snapshot; letting go clears both fields.
    request.m_SnapQuote = subscribe;
    request.m_Registering = subscribe ? 1 : 0;
}

void RequestPositionBook(const QString& object, const QString& origin, const QString& symbol, bool subscribe,
                         CRegBase* window)
{
    CWindowManager* manager = CWindowManager::Get();
    // Without a window manager the request is dropped silently.
    if (!manager) return;
    CBookRqstMsg book;
    FillBookRequest(book, object, origin, symbol, 4, subscribe);
    manager->SendBookRequest(book, window);
}

} // namespace OrderWindowFeeds
