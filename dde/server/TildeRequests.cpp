/*
 * Answers requests for a quote record, at once from a stored snapshot, or later when a reply comes
 * or the wait runs out. m_requested holds one entry per awaited reply, m_snapshots at most one set
 * of values per symbol, and m_waits the open requests in order of arrival. A reply makes its
 * snapshot first and then serves the waits; taking a snapshot uses it up. Wait does not enter the
 * symbol in m_requested: that is done through AddRequested.
 */
#include "dde/server/TildeRequests.h"

#include <QTimer>
#include <algorithm>

#include "platform/WireFormat.h"

namespace JuxDde {

QByteArray FormatQuoteRecord(const QByteArray& symbol, const QuoteValues& v)
{
    QByteArray out = symbol;
    const auto f = [&out](double x) {
        out += ',';
        Wire::AppendDouble(out, x, 6, 'f');
    };
    const auto d = [&out](qint64 x) {
        out += ',';
        Wire::AppendInt(out, x);
    };
    f(v.last);
    f(v.bid);
    f(v.ask);
    f(v.last - v.close);
    d(v.lastSize);
    d(v.bidSize);
    d(v.askSize);
    f(v.high);
    f(v.low);
    f(v.open);
    f(v.close);
    d(v.volume);
    // Last 110 and close 100 give 10; the test also keeps a zero close from being divided by.
    f(v.close > 0 ? (v.last - v.close) / v.close * 100 : 0);
    out += ',';
    out += v.updateTime;
    return out;
}

CTildeRequests::CTildeRequests(Answer answer, QObject* parent) : QObject(parent), m_answer(std::move(answer)) {}

CTildeRequests::~CTildeRequests() = default;

bool CTildeRequests::TildeSymbol(const QByteArray& item, QByteArray& symbol)
{
    // In ~Q,IBM the comma is at 2 and the symbol starts at 3. Later commas stay part of the
    // symbol.
    const qsizetype comma = item.indexOf(',');
    if (!item.startsWith('~') || comma < 0) return false;
    symbol = item.mid(comma + 1);
    return true;
}

void CTildeRequests::OnQuoteReply(const QByteArray& symbol, const QuoteValues& values)
{
    // Takes out a single entry, so a symbol requested twice still awaits one more reply.
    if (m_requested.removeOne(symbol)) {
        const bool held =
            std::any_of(m_snapshots.begin(), m_snapshots.end(), [&](const Snapshot& s) { return s.symbol == symbol; });
        if (!held) m_snapshots.push_back({symbol, values});
    }
    // The waiting requests of this symbol take its snapshot, oldest request first: one snapshot
    // answers one request, the others take the reply's values.
    for (auto it = m_waits.begin(); it != m_waits.end();) {
        if ((*it)->symbol != symbol) {
            ++it;
            continue;
        }
        std::unique_ptr<Pending> done = std::move(*it);
        it = m_waits.erase(it);
        // TakeSnapshot leaves its argument untouched when it finds none, so the reply's values
        // stand then.
        QuoteValues taken = values;
        TakeSnapshot(symbol, taken);
        QByteArray record = FormatQuoteRecord(symbol, taken);
        record.append('\0');
        m_answer(done->conv, done->number, true, record);
    }
}

bool CTildeRequests::TakeSnapshot(const QByteArray& symbol, QuoteValues& values)
{
    const auto it =
        std::find_if(m_snapshots.begin(), m_snapshots.end(), [&](const Snapshot& s) { return s.symbol == symbol; });
    if (it == m_snapshots.end()) return false;
    values = it->values;
    m_snapshots.erase(it);
    return true;
}

void CTildeRequests::Wait(quint64 conv, quint32 number, const QByteArray& symbol)
{
    // A snapshot already there answers at once.
    QuoteValues values;
    if (TakeSnapshot(symbol, values)) {
        QByteArray record = FormatQuoteRecord(symbol, values);
        record.append('\0');
        m_answer(conv, number, true, record);
        return;
    }
    auto pending = std::make_unique<Pending>();
    pending->conv = conv;
    pending->number = number;
    pending->symbol = symbol;
    pending->timer = std::make_unique<QTimer>();
    pending->timer->setSingleShot(true);
    Pending* p = pending.get();
    // The raw pointer is valid whenever the timer fires: the Pending owns its timer and takes it
    // along when destroyed.
    connect(pending->timer.get(), &QTimer::timeout, this, [this, p] { TimedOut(p); });
    pending->timer->start(m_waitMs);
    m_waits.push_back(std::move(pending));
}

void CTildeRequests::TimedOut(Pending* pending)
{
    const auto it = std::find_if(m_waits.begin(), m_waits.end(), [&](const auto& w) { return w.get() == pending; });
    if (it == m_waits.end()) return;
    std::unique_ptr<Pending> done = std::move(*it);
    m_waits.erase(it);
    // The timer is in its own signal: it goes later.
    done->timer.release()->deleteLater();
    // The symbol stays requested and subscribed.
    m_answer(done->conv, done->number, false, {});
}

void CTildeRequests::Release(const QSet<QByteArray>& symbols)
{
    // Every repeat goes here. Waits of these symbols stay open until a reply, their timeout or
    // Forget.
    m_requested.removeIf([&symbols](const QByteArray& s) { return symbols.contains(s); });
    std::erase_if(m_snapshots, [&symbols](const Snapshot& s) { return symbols.contains(s.symbol); });
}

void CTildeRequests::Forget(quint64 conv)
{
    // Destroying a Pending destroys its timer, so no timeout follows. Requested symbols and
    // snapshots belong to no conversation and stay.
    m_waits.erase(std::remove_if(m_waits.begin(), m_waits.end(), [&](const auto& w) { return w->conv == conv; }),
                  m_waits.end());
}

} // namespace JuxDde
