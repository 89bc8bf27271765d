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

    // The main window's message-received notification (wParam the connection, lParam a
    // data socket's message or 0): a data socket's message is handled while its socket
    // is live and deleted in every case; a quote link's notification drains one batch of
    // the received list and posts itself to mainWnd again while entries remain.
    void OnMessageReceived(HWND mainWnd, WPARAM wParam, LPARAM lParam);

    // The caller keeps received and deletes it afterwards.
    void HandleMessage(CBaseMsg* received, CDataSocket* link);
    int HandleQueuedMessage(CBaseMsg* received, CSocketThread* link);
    void ReturnToRequester(CBaseMsg* msg);

    // The data-server session has ended (logout, closed or replaced connection): the
    // next login requests the accounts and every list again.
    void OnDataSessionEnded();

    // ---- login reply, station configuration and logout
    void OnLoginReply(CLoginMsg* reply, CDataSocket* link);
    void OnStationConfig(CStationConfigMsg* msg, CDataSocket* link);
    void OnLogout(CLogoutMsg* msg, CDataSocket* client, CSocketThread* quoteLink);
    void PingServerList(CLoginMsg* serverList);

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
    bool AccountsNotYetRequested() const { return m_accountsNotRequested; }
    bool StationConfigReceived() const { return m_stationConfigReceived; }
    bool ConnectionsDialogPending() const { return m_connectionsDialogPending; }
    int QuoteRegisterCount() const { return m_quoteRegisterCount; }
    const CLoginMsg& SessionLoginMsg() const { return m_sessionLogin; }
    // Messages taken from the received list since the last reset (the quote-rate display).
    qint64 TakeQueuedCount();
    // The setting that takes pre- and post-market trades as last sales.
    void SetPrePostTrades(bool on) { m_prePostTrades = on; }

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
    void ApplyLoggedIn(CLoginMsg* reply, CDataSocket* link);
    void ApplyServerList(CLoginMsg* reply, CDataSocket* link);

    CGlobal& m_global;
    bool m_accountsNotRequested = true;
    bool m_stationConfigReceived = false;
    bool m_connectionsDialogPending = true;
    int m_quoteRegisterCount = 0;
    CLoginMsg m_sessionLogin;
    qint64 m_queuedCount = 0;
    bool m_prePostTrades = false;
};
