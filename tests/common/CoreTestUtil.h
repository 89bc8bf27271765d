#pragma once
// Shared pieces of the core tests: a global services object of the test's own with a
// recording window layer, recording receivers, received messages made from encoded
// ones, and data sockets whose far end the test reads.
#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "core/cache/AutomationHost.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/transport/ReceivedMsg.h"
#include "protocol/session/SessionMsgs.h"

// For the scope every quote of the session comes through Quillon (eSignal mode), as a station whose
// bridge serves everything; at its end the mode is off again and Quillon's feed up.
class ScopedQuillonQuotes {
public:
    explicit ScopedQuillonQuotes(CGlobal& g) : m_g(g) { m_g.m_esignalMode = true; }
    ~ScopedQuillonQuotes()
    {
        m_g.m_esignalMode = false;
        m_g.SetFeedDown(false, false);
    }
    ScopedQuillonQuotes(const ScopedQuillonQuotes&) = delete;
    ScopedQuillonQuotes& operator=(const ScopedQuillonQuotes&) = delete;

private:
    CGlobal& m_g;
};

// A receiver that records what reaches it.
class TestReceiver : public CRegBase {
public:
    explicit TestReceiver(qint32 id, int windowType = 0) : m_id(id), m_type(windowType) {}
    qint32 ReceiverId() const override { return m_id; }
    int WindowType() const override { return m_type; }
    void OnServerMessage(CBaseMsg& msg, void* item) override
    {
        messages.push_back({msg.GetType(), msg.m_Object, item});
        if (onMessage) onMessage(msg, item);
    }
    void OnRequestReply(CBaseMsg& msg) override { replies.push_back(msg.GetType()); }
    void RequestQuoteData(CBaseMsg&) override { ++quoteData; }
    void OnOrderListLoaded(char instrument) override { orderListsLoaded += instrument; }
    void OnOrderListReset(char instrument) override
    {
        orderListResets += instrument;
        if (onOrderListReset) onOrderListReset(instrument);
    }
    void OnTradeListReset(char instrument) override { tradeListResets += instrument; }

    struct Got {
        int type;
        QString key;
        void* item;
    };
    std::vector<Got> messages;
    std::vector<int> replies;
    // Whether a message of the type has come under the key.
    bool GotMessage(int type, const QString& key) const
    {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const Got& m) { return m.type == type && m.key == key; });
    }
    // Whether a reply of the type has come.
    bool GotReply(int type) const { return std::find(replies.begin(), replies.end(), type) != replies.end(); }
    int quoteData = 0;
    QByteArray orderListsLoaded;
    QByteArray orderListResets, tradeListResets;
    std::function<void(char)> onOrderListReset;
    std::function<void(CBaseMsg&, void*)> onMessage;
    // ---- feeds
    void OnMdxListReply(CBaseMsg& reply) override { mdxReplies.push_back(reply.GetType()); }
    std::vector<int> mdxReplies;

private:
    qint32 m_id;
    int m_type;
};

// A window of the id and the type that takes what it is sent as any window does: one that the program's
// code must find, and of which the test reads nothing.
class StandInWindow : public CRegBase {
public:
    explicit StandInWindow(qint32 id, int windowType = 0) : m_id(id), m_type(windowType) {}
    qint32 ReceiverId() const override { return m_id; }
    int WindowType() const override { return m_type; }

private:
    qint32 m_id;
    int m_type;
};

// A window layer that has the test's windows and records what it is asked.
class TestHost : public CWindowHost, public CAutomationHost {
public:
    QList<CRegBase*> OpenWindows() override { return windows; }
    int CountFramesOfType(int windowType) override
    {
        int n = 0;
        for (CRegBase* window : windows)
            n += window && window->WindowType() == windowType;
        return n;
    }
    CRegBase* MainWindow() override { return mainWindow; }
    void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase*) override { quoteRequests.append(request.m_Sym); }
    void SendBookRequest(CBookRqstMsg& request, CRegBase*) override;
    void SendMdBookRequest(CBookRqstMsg& request, CRegBase*) override;
    int ReadSettingInt(const QString& section, const QString& key, int defaultValue) override
    {
        return settings.value(section + QLatin1Char('/') + key, defaultValue);
    }
    QString ReadSettingString(const QString&, const QString& key) override { return texts.value(key); }
    void ShowReportWindow(const CReportNotice& notice) override
    {
        notices.push_back(notice);
        noticeOwners.push_back({});
    }
    void ShowReportModeless(CDataSocket* client, CRegBase* window, const CReportNotice& notice) override
    {
        notices.push_back(notice);
        noticeOwners.push_back({client, window});
    }
    void ShowMessageBox(const QString& text, int icon) override { boxes.append(text); }
    void ShowMessageBoxOver(CRegBase*, const QString& caption, const QString& text, int) override
    {
        boxCaptions.append(caption);
        boxes.append(text);
    }
    bool AskYesNo(const QString& text, int) override
    {
        questions.append(text);
        if (onQuestion) onQuestion();
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    bool AskQuestion(const QString& text, const QString& caption, bool defaultNo) override
    {
        captions.append(caption + (defaultNo ? QStringLiteral(" (No)") : QString()));
        return AskYesNo(text, NoticeIcons::Information);
    }
    QStringList captions; // of AskQuestion, " (No)" after one whose default is No
    bool EsignalQuotesChosen() override { return esignalQuotes; }
    bool esignalQuotes = false;
    bool GetEsignalCredentials(QString& user, QString& password) override
    {
        user = esignalUser;
        password = esignalPassword;
        return !user.isEmpty();
    }
    QString esignalUser, esignalPassword;
    QString InstanceSectionName() override { return instanceSection; }
    QString instanceSection;
    void Beep() override { ++beeps; }
    void PlaySoundFile(const QString& file) override { sounds.append(file); }
    void ExitProgram(bool confirm) override { exits.append(confirm); }
    void SetMainTitle(const QString& text) override { title = text; }
    // ---- accounts
    void BroadcastAccountListReset() override
    {
        ++accountListResets;
        if (onAccountListReset) onAccountListReset();
    }
    std::function<void()> onAccountListReset;
    void BroadcastAccountListComplete() override { ++accountListCompletes; }
    int accountListResets = 0;
    int accountListCompletes = 0;
    // ---- orders: the exchange-rules dialogs, answered as scripted (Cancel / 0 when none is left)
    bool ConfirmNysePlus(COrderMsg& order, bool locateForm, CDataSocket* client, CRegBase* owner) override;
    int AskNysePlus30Sec(const COrderMsg& order, const QString& earlierTime, CDataSocket* client,
                         CRegBase* owner) override;
    QList<bool> nysePlusAnswers;
    QString locateBroker;
    qint32 locateQty = 0;
    QString locateTime;
    QList<CRegBase*> nysePlusOwners;
    QList<CDataSocket*> nysePlusClients;
    QList<bool> nysePlusLocateForms;
    QStringList nysePlusOrders;   // the asked orders' symbols
    QList<int> thirtySecAnswers;
    QStringList thirtySecAsked;   // the earlier orders' times
    QStringList thirtySecOrders;  // the asked orders' symbols
    std::function<void()> onDialog; // what arrives while a dialog is up

    // ---- quotes
    void UpdateSpread(CSpreadInfo& spread, bool withBase, bool reload) override
    {
        spreadUpdates.push_back({&spread, withBase, reload});
    }
    void BroadcastQuoteRequestSent() override { ++quoteRequestSentBroadcasts; }
    void BroadcastCacheRefresh5s() override { ++cacheRefreshBroadcasts; }
    // ---- the automation side
    void DeliverGreeks(const QString& key, const CQuoteInfo&) override { greeksKeys.append(key); }
    QStringList AutomationQuoteKeys() const override { return automationKeys; }
    void RegisterAutomationQuote(const QString& key, const QString& symbol, const QString& exchange) override
    {
        automationRegistrations.append(key + QLatin1Char('|') + symbol + QLatin1Char('|') + exchange);
    }
    struct SpreadUpdate {
        CSpreadInfo* spread;
        bool withBase;
        bool reload;
    };
    std::vector<SpreadUpdate> spreadUpdates;
    int quoteRequestSentBroadcasts = 0;
    int cacheRefreshBroadcasts = 0;
    QStringList greeksKeys;
    QStringList automationKeys;
    QStringList automationRegistrations;
    // ---- cancels, desk and session handlers
    void ShowReport(const CReportNotice& notice) override { reports.push_back(notice); }
    void BringMainWindowToFront() override { ++fronts; }
    void BroadcastDeskItemChange(CDeskStageOrder* item, char action) override;
    void RegisterAllSubscriptions(bool cacheToo) override
    {
        ++registrations;
        if (cacheToo) ++cacheRegistrations;
    }
    // Link Windows: on while linkGroup is 0 or more.
    bool LinkWindowsOffer(int& group, QString& text1, QString& text2) override
    {
        if (linkGroup < 0) return false;
        group = linkGroup > 0 ? linkGroup : 5;
        text1 = linkText1;
        text2 = linkText2;
        return true;
    }
    int linkGroup = -1;
    QString linkText1, linkText2;
    void CompleteStartup() override { ++startups; }
    void OnDestListLoaded() override { ++destLists; }
    bool IsMailIndicatorOn() override { return mailIndicator; }
    void StartMailBlink() override { mailIndicator = true; }
    QString RunGeneralAction(int action, const QString& value, const void*) override
    {
        generalActions.append(QStringLiteral("%1:%2").arg(action).arg(value));
        return generalAnswer;
    }
    // ---- positions
    void NotifyPositionTotalsUpdated() override { ++totalsUpdated; }
    void NotifyItemInfoCreated(const QString& key, CItemInfo*) override { aggregatesMade.append(key); }
    void SendOrder(COrderMsg& order, CRegBase*, const CQuoteInfo*) override;

    int totalsUpdated = 0;
    QStringList aggregatesMade;
    std::vector<std::unique_ptr<COrderMsg>> orders; // copies of the orders sent


    QList<CRegBase*> windows;
    CRegBase* mainWindow = nullptr;
    QList<QStringList> quoteRequests;
    QStringList bookRequests;     // "sym@origin"
    QStringList mdBookRequests;   // "sym@origin"
    QHash<QString, int> settings; // "section/key"
    QHash<QString, QString> texts;
    std::vector<CReportNotice> notices;
    std::vector<std::pair<CDataSocket*, CRegBase*>> noticeOwners; // each notice's requester, if any
    QStringList boxes;
    QStringList boxCaptions; // of the boxes shown with a caption of their own
    QStringList questions;
    QList<bool> answers; // scripted answers to AskYesNo, in order; No when none is left
    int beeps = 0;
    QStringList sounds;
    QList<bool> exits;
    QString title;
    // ---- feeds
    bool ShowSymLookupResults(const QList<QPair<QString, QString>>& results) override
    {
        if (!lookupOpen) return false;
        lookupResults = results;
        return true;
    }
    void RequestPositionsNow() override { ++positionRequests; }
    void QuoteRecordsRemoved() override { ++quoteRecordsRemoved; }
    bool lookupOpen = false;
    QList<QPair<QString, QString>> lookupResults;
    int positionRequests = 0;
    int quoteRecordsRemoved = 0;
    // ---- cancels, desk and session handlers
    std::function<void()> onQuestion; // runs while a question is up (a nested dispatch)
    std::vector<CReportNotice> reports;
    int fronts = 0;
    QStringList deskChanges; // "A:1", "D:2"
    int registrations = 0;
    int cacheRegistrations = 0; // of those, the ones with the cache's own subscriptions
    int startups = 0;
    int destLists = 0;
    bool mailIndicator = false;
    QStringList generalActions; // "action:value"
    QString generalAnswer;

    // ---- files
    void SendRegisterRequest(CRegisterMsg& request, CRegBase*) override
    {
        registerRequests.append(request.m_RegisterObject.join(u',') + u'/' +
                                QString::number(request.m_RegisterMsgType.size()));
    }
    void RequestSpreadQuotes(const QString& spread, bool subscribe) override
    {
        spreadRequests.append(spread + (subscribe ? "+" : "-"));
    }
    HWND ShowAlertPopup(CAlert&, CQuoteInfo*, CSpreadInfo*, HWND existing) override
    {
        if (existing) {
            ++popupsRaised;
            return existing;
        }
        return ++popupsMade;
    }
    void CloseAlertPopup(HWND popup) override { popupsClosed.append(popup); }
    void ShowScannerPopup(CAlert&, const CAlert2Msg&) override { ++scannerPopups; }
    void NotifyAlertTriggered(CAlert&) override { ++alertsTriggered; }
    void NotifyAlertChanged(CAlert&) override { ++alertsChanged; }
    void NotifyMasterGroupChanged(const QString& name, CMasterGroup*, char action) override
    {
        masterGroupChanges.append(name + u':' + QChar(action));
    }
    void NotifyMasterGroupsLoaded() override { ++masterGroupsLoaded; }
    QStringList registerRequests; // "objects/type count"
    QStringList spreadRequests;
    HWND popupsMade = 0;
    int popupsRaised = 0;
    QList<HWND> popupsClosed;
    int scannerPopups = 0;
    int alertsTriggered = 0;
    int alertsChanged = 0;
    QStringList masterGroupChanges;
    int masterGroupsLoaded = 0;
};

struct SocketPair;

// A global services object of the test's own, with the test host installed. The
// connections that a test hands to it stay the test's: they leave its lists before
// it goes.
struct CoreFixture {
    // The pricing switches are the program's, set by a login's market hours: each test starts
    // from their defaults (a day session) and leaves them as it found them.
    CItemPricing savedPricing = CItemInfo::Pricing();
    CGlobal g;
    TestHost host;
    CoreFixture()
    {
        CItemInfo::Pricing() = CItemPricing();
        g.SetWindowHost(&host);
        g.SetAutomationHost(&host);
    }
    ~CoreFixture();
    // The pair's socket becomes the data-server connection, which the global then owns
    // (a logout deletes it); what it sends arrives at the pair's far end.
    void UseDataSocket(SocketPair& pair, bool loggedIn = true);
    void AddClient(SocketPair& pair);
    CBaseCache& cache() { return g.GetCache(); }
    CMsgHandler& handler() { return g.GetMsgHandler(); }
    // The message as a connection receives it, handled by the message handler as come from link; a message
    // that does not read back fails the test.
    void HandleReceived(CBaseMsg& msg, CDataSocket* link);
    // The messages the connections queue go to the message handler, as in the program (a test that
    // sets this sets the handler back to null before it ends).
    void HandleQueuedMessages()
    {
        g.SetQueuedMessageHandler(
            [this](CBaseMsg& m, CSocketThread* link) { handler().HandleQueuedMessage(&m, link); });
    }
};

// The received form of a message: encoded, then cut as a connection cuts it.
std::unique_ptr<CBaseMsg> Received(CBaseMsg& msg);
// The same, built into its class on the worker's way.
std::unique_ptr<CBaseMsg> Typed(CBaseMsg& msg);
// A binary quote frame as received.
std::unique_ptr<CBaseMsg> ReceivedQuote(CQuoteMsg& quote);

// A position as the data server sends it, in a list item or a position message: the account's holding of
// the symbol at the opening and the shares bought and sold since.
template <class Position>
void FillPosition(Position& p, const QString& acct, const QString& sym, int opening, int bought = 0, int sold = 0,
                  char instrument = 'E')
{
    p.m_Acct = acct;
    p.m_Sym = sym;
    p.m_Instrument = instrument;
    p.m_OpeningPosition = opening;
    p.m_SharesBot = bought;
    p.m_SharesSld = sold;
}
// An open limit order of the station TRADER1 as the data server's update ('C') brings it: its record id,
// symbol, side, limit, account and leaves, all of its quantity.
void FillOpenOrder(COrderUpdateMsg& u, qint32 id, const QString& sym, char side, double limit, const QString& acct,
                   qint32 leaves);
// A swipe order as a window sends it: its TempId, symbol, side and quantity, to the swipe destination with the
// swipe list as its broker, for the account.
void FillSwipeOrder(COrderMsg& order, const QString& tempId, const QString& sym, char side, qint32 qty,
                    const QString& list, const QString& acct);
// A position record made of item, its totals worked out, stored in the cache as a new one: the record.
class CPositionItem;
class CPositionItemEx;
CPositionItemEx* StoreNewPosition(CBaseCache& cache, const CPositionItem& item);
class CAcctRplyMsg;
// A new account of the id at the end of an account list's page, for the test to fill: the page owns it.
CAcctItem& AddAccountItem(CAcctRplyMsg& page, const QString& account);
// The account list of the one account stored in the cache as a reply from the server is: the account's record.
CAcctItem* StoreAccountList(CBaseCache& cache, const QString& account);
// A trader's account of that id held in the cache, with no list around it (a test sets the fields it reads):
// the record.
CAcctItem& AddAccountTo(CBaseCache& cache, const QString& account);
// A quote of the symbol held in the cache under the symbol's key for the instrument, with its bid, ask,
// last and close: the record.
CQuoteInfo* StoreQuote(CBaseCache& cache, const QString& sym, double bid, double ask, double last, double close = 0,
                       char instrument = 'E');

// Orders put in the cache as the order list's replies bring them: a page an instrument, each page's
// orders in the order they were added.
class OrderListPages {
public:
    // A new order on the instrument's page, for the test to fill.
    COrderUpdateItem& Add(char instrument)
    {
        COrderListRplyMsg& page = m_pages[instrument];
        page.m_Instrument = instrument;
        page.m_OrderUpdateList.push_back(std::make_unique<COrderUpdateItem>());
        return *page.m_OrderUpdateList.back();
    }
    // The same with its record id, symbol, side and leaves; the rest for the test to fill.
    COrderUpdateItem& Add(char instrument, qint32 recordId, const QString& sym, char side, qint32 leaves)
    {
        COrderUpdateItem& item = Add(instrument);
        item.m_RecordId = recordId;
        item.m_Sym = sym;
        item.m_Side = side;
        item.m_LvsQty = leaves;
        return item;
    }
    void LoadInto(CBaseCache& cache)
    {
        for (auto& [instrument, page] : m_pages)
            cache.LoadOrderListReply(page);
    }

private:
    std::map<char, COrderListRplyMsg> m_pages;
};

// The global's quote connection to the quote server on the loopback port: false when it has not connected
// within five seconds.
bool ConnectQuoteServer(CGlobal& g, int port);

// A data socket whose far end is the test's: what the socket sends can be read there.
struct SocketPair {
    std::unique_ptr<CDataSocket> socket;
    CDataSocket* raw = nullptr; // the socket, also once released
    int far = -1;
    explicit SocketPair(qint64 threadId = 0, int state = SocketStates::Ok);
    ~SocketPair();
    QByteArray Read(); // what has arrived, without waiting
    // Every whole frame that has arrived so far, in order (reads what is new).
    const QList<QByteArray>& Frames();
    // The decoded messages of those frames of one type.
    std::vector<std::unique_ptr<CBaseMsg>> Sent(int type);
    void Release() { (void)socket.release(); }
    QByteArray pending;
    QList<QByteArray> frames;
};

// A quote connection of the global to a peer of the test's on 127.0.0.1: what the
// global sends on it arrives at the peer. The connection leaves the global's list and
// goes with the peer.
struct QuotePeer {
    explicit QuotePeer(CGlobal& global);
    ~QuotePeer();
    bool Open();
    // The frames that have arrived; waits up to two seconds for at least count.
    const QList<QByteArray>& Frames(int count = 0);
    CGlobal& g;
    CSocketThread* link = nullptr;
    int listenFd = -1;
    int peer = -1;
    QByteArray pending;
    QList<QByteArray> frames;
};

// Chdir into a temporary folder for the test's INI files.
struct TempCwd {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    TempCwd() { QDir::setCurrent(dir.path()); }
    ~TempCwd() { QDir::setCurrent(old); }
};

// The orders that leave the order road of a global object, as they left it: installed as its send
// sink for the capture's lifetime. With forward each goes on to the data server too.
class COrderCapture : public IOrderSendSink {
public:
    explicit COrderCapture(CGlobal& global, bool forward = false);
    ~COrderCapture() override;
    bool Send(COrderMsg& msg) override;
    // The fields the tests look at.
    struct Sent {
        QString sym, acct, dest, execInst, commName, strategy, preference, spreadId, execBroker, currency;
        char side = 0, tif = 0, instrument = 0, listingExch = 0;
        qint32 qty = 0, display = 0, minQty = 0, priceType = 0, orderFlags = 0;
        double lmtPrice = 0, stpPrice = 0, pegDiff = 0, discretion = 0, trailAmt = 0, trailInc = 0;
    };
    std::vector<Sent> sent;

private:
    CGlobal& m_global;
    bool m_forward;
};
