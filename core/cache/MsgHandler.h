#pragma once
// CMsgHandler: every message from the servers, the quote-feed bridges and the local
// client programs is turned into its typed class and handed to the handler of its
// type, which updates the cache and hands the message on to who wants it. Two entry
// points: one per message of a data socket (the data server, local clients), one per
// entry of the global received list (the quote connections and bridges).
// User-interface thread only.
#include <QString>
#include <memory>

#include "platform/WindowMessages.h"
#include "protocol/session/LoginMsgs.h"

class CBaseMsg;
class CBookRplyMsg;
class CBookUpdateMsg;
class CDataSocket;
class CGlobal;
class CLogMsg;
class CLogoutMsg;
class COrderIdMsg;
class COrderListRplyMsg;
class COrderUpdateMsg;
class CPositionMsg;
class CPositionRplyMsg;
class CPositionRqstMsg;
class CQuote2Msg;
class CQuoteMsg;
class CQuoteRplyMsg;
class CQuoteRqstMsg;
class CQuoteStatusMsg;
class CSocketThread;
class CStationConfigMsg;
class CTradeListRplyMsg;
class CTradeUpdateMsg;

class CMsgHandler {
public:
    static constexpr int DrainBatch = 1001;

    explicit CMsgHandler(CGlobal& global);
    virtual ~CMsgHandler();
    CMsgHandler(const CMsgHandler&) = delete;
    CMsgHandler& operator=(const CMsgHandler&) = delete;

    // The caller keeps received and deletes it afterwards.
    void HandleMessage(CBaseMsg* received, CDataSocket* link);
    int HandleQueuedMessage(CBaseMsg* received, CSocketThread* link);
    void ReturnToRequester(CBaseMsg* msg);

    // The data-server session has ended (logout, closed or replaced connection): the
    // next login requests the accounts and every list again.
    void OnDataSessionEnded();

    // ---- login reply, station configuration and logout
    // The session answers the login reply; the cache's part follows each accepted login
    // (the session's logged-in listener): again is true from the second login of the run,
    // whose lists replace what the cache held of the session before.
    void OnLoginReply(CLoginMsg* reply, CDataSocket* link);
    void OnLoggedIn(const CLoginMsg& reply, bool again);
    // The order and execution lists of the instruments that the station trades.
    void RequestLists();
    void OnStationConfig(CStationConfigMsg* msg, CDataSocket* link);
    void OnLogout(CLogoutMsg* msg, CDataSocket* client, CSocketThread* quoteLink);

    // ---- quotes and books (queued path)
    int OnQuote(CQuoteMsg* quote);
    int ProcessQuote(CQuoteMsg* quote);
    void OnQuote2(CQuote2Msg* msg);
    void OnQuoteReply(CQuoteRplyMsg* reply, CSocketThread* link);
    void OnQuoteStatus(CQuoteStatusMsg* msg);
    void OnBookUpdate(CBookUpdateMsg* msg);
    void OnBookReply(CBookRplyMsg* reply);
    void OnBookSnapUpdate(CBookRplyMsg* msg);

    // ---- orders and executions (single path)
    void OnOrderUpdate(COrderUpdateMsg* update, char instrument);
    void OnBulletOrderUpdate(COrderUpdateMsg* update);
    void OnTradeUpdate(CTradeUpdateMsg* update, char instrument);
    void NotifyOrderUpdate(COrderUpdateMsg* update);
    void NotifyTradeUpdate(CTradeUpdateMsg* update);
    void OnLog(CLogMsg* msg);
    void OnAck(CBaseMsg* msg);
    void OnOrderId(COrderIdMsg* msg);
    void OnOrderListRply(COrderListRplyMsg* reply);
    void OnTradeListRply(CTradeListRplyMsg* reply);

    // A local client's quote request, or the unsubscription that a departing client leaves.
    void OnClientQuoteRequest(CQuoteRqstMsg* request, CDataSocket* client);

    // What the handlers keep.
    bool StationConfigReceived() const { return m_stationConfigReceived; }
    int QuoteRegisterCount() const { return m_quoteRegisterCount; }
    // Messages taken from the received list since the last reset (the quote-rate display).
    qint64 TakeQueuedCount();
    // The setting that takes pre- and post-market trades as last sales.
    void SetPrePostTrades(bool on) { m_prePostTrades = on; }

    // ---- positions
    void OnPosition(CPositionMsg* update, CDataSocket* link);
    void OnPositionRply(CPositionRplyMsg* reply, CDataSocket* link);
    void OnPositionRqst(CPositionRqstMsg* request, CDataSocket* link);
    bool IsFromDataServer(const CBaseMsg& msg, const CDataSocket* link);

private:
    // Session messages are taken only from the data-server connection.
    bool IsSessionMessage(const CBaseMsg& msg) const;
    void DropForeignSessionMessage(const CBaseMsg& msg, const QString& from);
    void DispatchSingle(CBaseMsg* msg, CDataSocket* link);
    void DispatchQueued(CBaseMsg* msg, CSocketThread* link);
    bool IsApplied(char instrument, qint32 recordId, bool orders) const;
    int Setting(const char* section, const char* key, int defaultValue);
    void Sound(const char* enableKey, const char* fileKey);
    void ShowAlertNotice(const QString& text, qint32 flags, bool single);

    CGlobal& m_global;
    bool m_stationConfigReceived = false;
    int m_quoteRegisterCount = 0;
    CDataSocket* m_loginLink = nullptr; // while the session answers a login reply
    qint64 m_queuedCount = 0;
    bool m_prePostTrades = false;
};
