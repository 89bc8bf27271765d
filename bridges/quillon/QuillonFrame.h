#pragma once
// Quillon's frame: the six service connections, the draining of their notifications, the request
// dispatch from orvix, and the handlers of quotes, depth, books, chains, ticks, bars, history and
// news. It reaches the window, the day log and the link to orvix through IQuillonHost, so that the
// program and the tests can stand in different hosts.
#include <QByteArray>
#include <QHash>
#include <map>
#include <QList>
#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

#include "bridges/quillon/QuillonBook.h"
#include "bridges/quillon/QuillonReplies.h"
#include "bridges/quillon/QuillonSymbols.h"
#include "platform/MessageIds.h"
#include "platform/WindowMessages.h"

class CBaseMsg;
class CBookRqstMsg;
class CChartRplyMsg;
class CChartRqstMsg;
class CNewsHeadlineRplyMsg;
class CNewsHeadlineRqstMsg;
class CNewsStoryRplyMsg;
class CNewsStoryRqstMsg;
class CQuoteRplyMsg;
class CQuoteRqstMsg;
class CRecordView;
class CVendorQ;

namespace Quillon {
// The connections, in the order of their status lines.
enum Conn { L1 = 0, L2, Tick, InterTick, History, News, ConnCount };
enum Icon { IconRed = 312, IconYellow = 313, IconGreen = 314 };
constexpr UINT NotifyBase = WM_USER + 1; // WM_USER+1 .. WM_USER+6
constexpr int DataBufferSize = 32768;
// Events larger than this are refused (a service that asks for more is broken).
constexpr int MaxEventSize = 16 * 1024 * 1024;
constexpr int StoryMaxBytes = 1024 * 1024;
constexpr int LevelTwoKey = 3001;
constexpr int MaxRequestNumber = 999999;

const char* ConnName(int conn);
int ServiceOf(int conn);
quint32 FlagsOf(int conn);
} // namespace Quillon

class IQuillonHost {
public:
    virtual ~IQuillonHost() = default;
    // One day-log line (the host stamps and mirrors it).
    virtual void Log(const QByteArray& text) = 0;
    virtual void SetStatusIcon(int conn, int icon) = 0;
    virtual bool HasLink() = 0;
    virtual bool Send(CBaseMsg& msg) = 0;
    // Connects the link to orvix (an earlier link is dropped first); false when it fails.
    virtual bool ConnectToMain() = 0;
    // Tells orvix that the service's quotes stopped or came back (the quote status).
    virtual void ReportFeed(bool up) { (void)up; }
    virtual void ShowError(const QByteArray& text) = 0;
    virtual void PostExit() = 0;
    // Milliseconds of a steady clock (the replies' lifetime).
    virtual qint64 NowMs() = 0;
};

struct QuoteExtras;

class CQuillonFrame : public CMsgProc {
public:
    struct Settings {
        QByteArray hostPattern;
        QByteArray user;
        QByteArray password; // handed to the service only
        QByteArray storyFolder;
    };

    CQuillonFrame(CVendorQ& vendor, IQuillonHost& host, Settings settings);
    ~CQuillonFrame() override;

    // The start: logs, then opens L2, Tick, InterTick, History and News (L1 once all five report).
    void OpenVendorConnections();
    void OpenConnection(int conn);
    // All six at once, the data manager included (the benches and the fuzz target).
    void OpenAllConnections();
    void CloseConnections();
    // Drains one connection's whole queue.
    void OnNotify(int conn);
    // One message from orvix; the caller deletes it.
    void OnServerMessage(CBaseMsg& msg);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- state the tests read
    qint32 Handle(int conn) const { return m_handles[conn]; }
    int ConnectCount() const { return m_connectCount; }
    int NextRequestNumber();
    int RequestCounter() const { return m_requestCounter; }
    void SetRequestCounter(int n) { m_requestCounter = n; }
    CVendorSymbolMap& SymbolMap() { return m_symbols; }
    CBookState& Book() { return m_book; }
    int PendingQuoteCount(const QByteArray& v) const;
    int PendingLevelTwoCount(const QByteArray& key) const;
    int PendingBookCount(const QByteArray& key) const;
    size_t DepthSubscriptions() const { return m_depthSubscriptions.size(); }
    int WaitingReplies() const;
    int SnapshotsKept() const { return m_snapshotsKept; }

    // One event of a connection, as drained (each record checked against its size first).
    void Dispatch(int conn, int type, int status, const QByteArray& symbol, const CRecordView& data);

    // --- handlers (public for the tests and the benches)
    void HandleQuoteRequest(CBaseMsg& received);
    void HandleChartRequest(CBaseMsg& received);
    void HandleHeadlineRequest(CBaseMsg& received);
    void HandleStoryRequest(CBaseMsg& received);
    void HandleBookRequest(CBaseMsg& received);

    void OnQuoteData(const QByteArray& symbol, const CRecordView& record, const QuoteExtras* extras = nullptr);
    void OnDepthData(int type, const CRecordView& message);
    void LoadRecordTable(const unsigned char* data, int size);
    void CompleteChainReply(const CRecordView& dmMessage);
    void OnTickData(const CRecordView& event, bool bars);
    void OnHistoryBars(const CRecordView& event);
    void OnHeadlines(const CRecordView& event);
    void CompleteHeadlineReply(const CRecordView& event, int status);
    void OnStoryReady(const CRecordView& event);
    void LogDmMessage(const CRecordView& record);
    void LogDmMessageEx(const CRecordView& record);
    void PurgeBookRecords(const QByteArray& symbol, const QByteArray& exchange) { m_book.Purge(symbol, exchange); }

private:
    struct ChainBlock {
        qint32 number = 0;
        QList<QByteArray> rows;
        bool hasRows = false;
    };

    void Log(const QByteArray& text) { m_host.Log(text); }
    void OnConnectEvent(int conn, int status);
    // The reply kept under the next request number until the vendor's data completes it, addressed
    // to the request's source; returns the number.
    template <class Msg>
    int OpenReply(COpenReplies<int, Msg>& replies, std::unique_ptr<Msg> reply, const CBaseMsg& received)
    {
        reply->SetDestFromSource(received);
        const int n = NextRequestNumber();
        replies.Open(n, std::move(reply));
        return n;
    }

    // quotes and depth
    void AdviseSymbol(const QByteArray& v, bool start, CBaseMsg& received, const QByteArray& m, int historyNumber,
                      bool keep, const CQuoteRqstMsg* request);
    void SubscribeDepth(CQuoteRqstMsg& request, const QByteArray& v, bool start, CBaseMsg& received,
                        const QByteArray& m);
    void SubscribeBookDepth(const QByteArray& v, bool start, CBaseMsg& received, CBookRqstMsg& request,
                            const QByteArray& m);
    // One depth subscription on the L2 connection, started or ended; a started one is kept so that
    // a lost L2 connection that the service reports connected again is asked for it again.
    void DepthOnL2(const QByteArray& v, qint64 depthKey, int exchange, int bookType, bool start, const char* what);
    void SendQuoteReply(const CQuoteRqstMsg& request, const CRecordView& record, const QuoteExtras* extras);
    void SendQuoteUpdate(const CRecordView& record, char kind, bool bidAsk);
    void SendLevelTwoUpdate(const CRecordView& row);
    void SendLevelTwoReplies(const QByteArray& key, const CRecordView& message, int count);
    void AnswerBookRequests(const CRecordView& message, qint64 messageKey, std::vector<BookRecord>& records,
                            bool aggregate);
    void ApplyBookOrder(const BookRecord& record);
    void SendBookUpdate(const BookRecord& record);
    double Price(const CRecordView& record, int offset) const;
    qint64 DepthMessageKey(int type, const CRecordView& message) const;

    // chains
    void RequestOptionChain(const QByteArray& v, CQuoteRqstMsg& request, CBaseMsg& received, const QByteArray& m);
    void AddChainRows(const QByteArray& symbol, const ChainBlock& block);

    // ticks, bars, history, news
    void RequestTicks(CQuoteRqstMsg& request, const QByteArray& v, bool start, CBaseMsg& received, const QByteArray& m);
    void RequestBars(CChartRqstMsg& request, CBaseMsg& received, const QByteArray& v, const QByteArray& m);
    void RequestHistoryBars(const QByteArray& v, CChartRqstMsg& request, CBaseMsg& received, const QByteArray& m);
    void RequestHeadlines(const QByteArray& v, CNewsHeadlineRqstMsg& request, CBaseMsg& received, const QByteArray& m);
    void RequestStory(CNewsStoryRqstMsg& request, CBaseMsg& received);
    void CompleteHistoryBars(const CRecordView& record, int number);
    bool ReadStoryFile(const QByteArray& path, QByteArray& text);

    void SendAndDelete(std::unique_ptr<CBaseMsg> msg);

    CVendorQ& m_vendor;
    IQuillonHost& m_host;
    Settings m_settings;
    qint32 m_handles[Quillon::ConnCount] = {0, 0, 0, 0, 0, 0};
    // The connection reported lost and not yet connected again.
    bool m_lost[Quillon::ConnCount] = {false, false, false, false, false, false};
    struct DepthSubscription {
        QByteArray symbol;
        qint64 depthKey = 0;
        int exchange = 0;
        int bookType = 0;
    };
    // The live depth subscriptions of the L2 connection by "symbol_key".
    std::map<QByteArray, DepthSubscription> m_depthSubscriptions;
    int m_connectCount = 0;
    int m_requestCounter = 0;
    int m_lastChainNumber = 0;
    int m_snapshotsKept = 0;
    QByteArray m_currentMain;
    std::vector<unsigned char> m_buffer;

    CVendorSymbolMap m_symbols;
    std::unordered_map<QByteArray, std::vector<std::unique_ptr<CQuoteRqstMsg>>> m_pendingQuotes;
    QHash<QByteArray, QList<int>> m_pendingHistoryQuotes;
    std::unordered_map<QByteArray, std::vector<std::unique_ptr<CQuoteRqstMsg>>> m_pendingLevelTwo;
    std::unordered_map<QByteArray, std::vector<std::unique_ptr<CBookRqstMsg>>> m_pendingBooks;
    COpenReplies<QByteArray, CQuoteRplyMsg> m_chainReplies;
    COpenReplies<int, CQuoteRplyMsg> m_tickReplies;
    COpenReplies<int, CChartRplyMsg> m_barReplies;
    COpenReplies<int, CNewsHeadlineRplyMsg> m_headlineReplies;
    COpenReplies<int, CNewsStoryRplyMsg> m_storyReplies;
    CBookState m_book;
};

// The fundamental values a record table carries beside its quote record.
struct QuoteExtras {
    QByteArray companyName;
    double price1 = 0, price2 = 0; // fields 50, 51
    bool hasPrice1 = false, hasPrice2 = false;
    double eps = 0; // 52
    double value53 = 0, value55 = 0;
    qint32 exDate = 0; // 54, a time value
    qint32 value56 = 0, value57 = 0;
    qint32 sharesOutstanding = 0;         // 88
    qint32 dates[4] = {0, 0, 0, 0};       // 14, 15, 86, 87
    qint32 small[6] = {0, 0, 0, 0, 0, 0}; // 43 to 48
    qint32 value135 = 0;
    double value224 = 0;
};
