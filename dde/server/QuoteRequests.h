#pragma once
// What juxdde asks orvix for quotes: the request form of a spreadsheet symbol and back, one
// subscription, and batches of subscriptions paced on a timer so that the one thread keeps
// answering conversations meanwhile.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>

#include "platform/BaseCmdLineInfo.h"

class CQuoteRqstMsg;

namespace JuxDde {

constexpr char AnyExchange = '*';

// The request form of a spreadsheet symbol: IBM.N is IBM on N, VOD.L.LN is VOD.LN on L; any other
// symbol (=EURUSD.X, BRK.AB) goes unchanged on any exchange. True when an exchange was split off.
bool SplitSymbol(const QByteArray& sheet, QByteArray& symbol, char& exchange);
// The spreadsheet form of a symbol that orvix sends with its exchange: the reverse of SplitSymbol.
QByteArray JoinSymbol(const QByteArray& symbol, char exchange);

// Unsubscribes symbols, at most perBatch a request: what a conversation that ended held.
void SendUnsubscribes(const QList<QByteArray>& symbols, int perBatch, const std::function<void(CQuoteRqstMsg&)>& send);

// Level 1 with the fundamentals, subscribing (and a snapshot) or unsubscribing one symbol, blanks
// at both ends trimmed; false (nothing filled) for an empty symbol.
bool FillQuoteRequest(CQuoteRqstMsg& msg, const QByteArray& sheetSymbol, bool registering);

// The symbols without repeats, in their order, cut into batches of at most perBatch.
QList<QList<QByteArray>> QuoteBatches(const QList<QByteArray>& symbols, int perBatch);

// Subscribes symbols in requests of at most BatchSize, one every IntervalMs on the event loop
// (the first at once); each symbol once per Add.
class CQuotePacer : public QObject {
public:
    static constexpr int BatchSize = 200;
    static constexpr int IntervalMs = 50;

    explicit CQuotePacer(std::function<void(CQuoteRqstMsg&)> send, QObject* parent = nullptr);
    void Add(const QList<QByteArray>& symbols);
    // Takes symbols out of the batches not sent yet (their conversations ended).
    void Remove(const QSet<QByteArray>& symbols);
    qsizetype PendingBatches() const { return m_batches.size(); }

private:
    void SendNext();

    std::function<void(CQuoteRqstMsg&)> m_send;
    QList<QList<QByteArray>> m_batches;
    QTimer m_timer;
};

// The command line juxdde runs with: Pid, ServerIP and a port, and OriginPid with Mgr.
bool CanStart(const CBaseCmdLineInfo& cmd);

} // namespace JuxDde
