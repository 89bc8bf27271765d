/*
 * Turns spreadsheet symbols into quote requests and back, and spreads large subscriptions over
 * time. Lists are cut into batches without repeats, and each symbol is split into name and
 * exchange as it is added to a message. The pacer queues its batches and sends one per timer tick.
 * Unsubscribing bypasses the pacer and sends its batches in one loop, so symbols still queued
 * there have to be taken out with Remove.
 */
#include "dde/server/QuoteRequests.h"

#include <QSet>

#include "protocol/marketdata/QuoteMsgs.h"

namespace JuxDde {
namespace {

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Ends in "." and two upper-case letters.
bool HasMarketSuffix(const QByteArray& s)
{
    const qsizetype n = s.size();
    return n >= 3 && s[n - 3] == '.' && IsUpper(s[n - 2]) && IsUpper(s[n - 1]);
}

void AddSheetSymbol(CQuoteRqstMsg& msg, const QByteArray& sheet)
{
    QByteArray symbol;
    char exchange = AnyExchange;
    SplitSymbol(sheet, symbol, exchange);
    msg.AddSymbol(QString::fromLatin1(symbol), QString(QLatin1Char(exchange)));
}

// Level 1 with the fundamentals for every symbol of the batch: subscribing with a snapshot, or not.
void FillBatch(CQuoteRqstMsg& msg, const QList<QByteArray>& batch, bool registering)
{
    msg.m_Level = 1;
    msg.m_Registering = registering;
    msg.m_SnapQuote = registering;
    msg.m_FundamentalData = 1;
    for (const QByteArray& s : batch)
        AddSheetSymbol(msg, s);
}

} // namespace

bool SplitSymbol(const QByteArray& sheet, QByteArray& symbol, char& exchange)
{
    const qsizetype n = sheet.size();
    const qsizetype dot = sheet.lastIndexOf('.');
    symbol = sheet;
    exchange = AnyExchange;
    // The dot must be the second last character and not the first: in IBM.N, n is 5 and dot is 3,
    // which gives IBM and N.
    if (dot > 0 && dot == n - 2 && !sheet.startsWith('=')) {
        symbol = sheet.left(dot);
        exchange = sheet[dot + 1];
        return true;
    }
    // In VOD.L.LN, n is 8 and index 3 is a dot, so the exchange is L at index 4 and the symbol VOD
    // plus .LN. BRK.AB has R at index 1 and falls through unchanged.
    if (n > 5 && HasMarketSuffix(sheet) && sheet[n - 5] == '.') {
        exchange = sheet[n - 4];
        symbol = sheet.left(n - 5) + sheet.right(3);
        return true;
    }
    return false;
}

QByteArray JoinSymbol(const QByteArray& symbol, char exchange)
{
    if (exchange == 0 || exchange == AnyExchange) return symbol;
    // The exchange goes in front of the market suffix: VOD.LN with L gives VOD.L.LN.
    if (HasMarketSuffix(symbol)) return symbol.left(symbol.size() - 3) + '.' + exchange + symbol.right(3);
    return symbol + '.' + exchange;
}

bool FillQuoteRequest(CQuoteRqstMsg& msg, const QByteArray& sheetSymbol, bool registering)
{
    const QByteArray symbol = sheetSymbol.trimmed();
    if (symbol.isEmpty()) return false;
    msg.m_Level = 1;
    msg.m_FundamentalData = 1;
    msg.m_Registering = registering;
    msg.m_SnapQuote = registering;
    AddSheetSymbol(msg, symbol);
    return true;
}

QList<QList<QByteArray>> QuoteBatches(const QList<QByteArray>& symbols, int perBatch)
{
    QList<QList<QByteArray>> batches;
    QSet<QByteArray> seen;
    for (const QByteArray& s : symbols) {
        if (s.isEmpty() || seen.contains(s)) continue;
        seen.insert(s);
        // With perBatch at 200, 450 symbols give batches of 200, 200 and 50.
        if (batches.isEmpty() || batches.last().size() >= perBatch) batches.append(QList<QByteArray>());
        batches.last().append(s);
    }
    return batches;
}

void SendUnsubscribes(const QList<QByteArray>& symbols, int perBatch, const std::function<void(CQuoteRqstMsg&)>& send)
{
    for (const QList<QByteArray>& batch : QuoteBatches(symbols, perBatch)) {
        CQuoteRqstMsg msg;
        FillBatch(msg, batch, false);
        send(msg);
    }
}

CQuotePacer::CQuotePacer(std::function<void(CQuoteRqstMsg&)> send, QObject* parent)
    : QObject(parent), m_send(std::move(send))
{
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { SendNext(); });
}

void CQuotePacer::Add(const QList<QByteArray>& symbols)
{
    m_batches += QuoteBatches(symbols, BatchSize);
    // While the timer runs, a batch went out less than a pause ago, so the new ones wait behind
    // those queued.
    if (!m_timer.isActive()) SendNext();
}

void CQuotePacer::Remove(const QSet<QByteArray>& symbols)
{
    if (symbols.isEmpty()) return;
    for (QList<QByteArray>& batch : m_batches)
        batch.removeIf([&symbols](const QByteArray& s) { return symbols.contains(s); });
    // Emptied batches must go, or a tick would send a request without symbols.
    m_batches.removeIf([](const QList<QByteArray>& batch) { return batch.isEmpty(); });
    if (m_batches.isEmpty()) m_timer.stop();
}

void CQuotePacer::SendNext()
{
    // The timer runs on for one tick after the last batch, so an Add during that pause still keeps
    // the interval.
    if (m_batches.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QList<QByteArray> batch = m_batches.takeFirst();
    CQuoteRqstMsg msg;
    FillBatch(msg, batch, true);
    m_send(msg);
    // The next batch a pause later; the timer stops once nothing is left.
    if (!m_timer.isActive()) m_timer.start();
}

bool CanStart(const CBaseCmdLineInfo& cmd)
{
    if (cmd.m_strPid.isEmpty() || cmd.m_strServerIp.isEmpty() || cmd.m_nServerPort == 0) return false;
    return !cmd.m_bMgr || !cmd.m_strOriginPid.isEmpty();
}

} // namespace JuxDde
