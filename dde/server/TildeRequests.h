#pragma once
// The "~" requests of juxdde ("~Q,IBM": one quote record): a symbol that has no data yet is asked
// for, and the request is answered late, by the first quote reply of that symbol, or with no data
// after WaitMs. Waiting is a timer per request, never a nested loop, so every other transaction is
// answered meanwhile. The request list and the snapshots made from first replies are kept here.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace JuxDde {

// The values of a quote record text.
// The values of a quote record text, and the rest a quote group keeps of its symbol.
struct QuoteValues {
    // flags
    enum : quint8 {
        LastValid = 0x01,
        BidValid = 0x02,
        AskValid = 0x04,
        OpenValid = 0x08,
        HighValid = 0x10,
        LowValid = 0x20,
        CloseValid = 0x40
    };
    enum : quint8 { IndLowValid = 1, IndHighValid = 2 };

    double last = 0, bid = 0, ask = 0, high = 0, low = 0, open = 0, close = -1.0;
    qint64 lastSize = 0, bidSize = 0, askSize = 0, volume = 0;
    QByteArray updateTime;

    double tradedValue = 0, altPrice = 0, indLow = 0, indHigh = 0;
    qint64 avgVolume = 0, imbalance = 0;
    bool imbalanceValid = false;
    double high52 = 0, low52 = 0, eps = 0, pe = 0, beta = 0, divAmount = 0;
    qint64 sharesOut = 0, marketCap = 0, divFreq = 0, spCode = 0;
    QByteArray exDivDate, cusip;
    quint8 flags = 0, indFlags = 0;
    // A future's or an option's money per point of its price, as its quote record gives it (its
    // contract multiplier, else an option's shares per contract); 0 when the record gives none.
    double multiplier = 0;
};

// "%s,%f,%f,%f,%f,%d,%d,%d,%f,%f,%f,%f,%d,%f,%s" locale-free: symbol, last, bid, ask, net change,
// the three sizes, high, low, open, close, volume, percent change (0 when close is not positive)
// and the update time.
QByteArray FormatQuoteRecord(const QByteArray& symbol, const QuoteValues& v);

class CTildeRequests : public QObject {
public:
    static constexpr int WaitMs = 4000;
    // conversation, request number, whether there is data, the record with its terminating zero
    using Answer = std::function<void(quint64 conv, quint32 number, bool hasData, const QByteArray& data)>;

    explicit CTildeRequests(Answer answer, QObject* parent = nullptr);
    ~CTildeRequests() override;

    // The symbol of a "~" item ("~Q,IBM": IBM); false when the item is not one.
    static bool TildeSymbol(const QByteArray& item, QByteArray& symbol);

    // A symbol whose first reply is awaited (REGARRAY and "~" requests; repeats kept).
    void AddRequested(const QByteArray& symbol) { m_requested.append(symbol); }
    bool RemoveRequestedOnce(const QByteArray& symbol) { return m_requested.removeOne(symbol); }
    qsizetype RequestedCount(const QByteArray& symbol) const { return m_requested.count(symbol); }

    // A quote reply of symbol: when it was requested, it leaves the list once and a snapshot is made
    // (unless one is there); waiting "~" requests of that symbol are answered with it, oldest first.
    void OnQuoteReply(const QByteArray& symbol, const QuoteValues& values);
    // Takes the snapshot of that symbol (an advise start copies it into its group).
    bool TakeSnapshot(const QByteArray& symbol, QuoteValues& values);
    qsizetype SnapshotCount() const { return qsizetype(m_snapshots.size()); }

    // Waits for symbol's first reply: answered by OnQuoteReply, or with no data after WaitMs.
    void Wait(quint64 conv, quint32 number, const QByteArray& symbol);
    qsizetype Waiting() const { return qsizetype(m_waits.size()); }
    // The conversation ended: its waits go without an answer.
    void Forget(quint64 conv);
    // Symbols no conversation holds any more: their awaited replies and snapshots go.
    void Release(const QSet<QByteArray>& symbols);
    // Tests wait less.
    void SetWaitMs(int ms) { m_waitMs = ms; }

private:
    struct Snapshot {
        QByteArray symbol;
        QuoteValues values;
    };
    struct Pending {
        quint64 conv;
        quint32 number;
        QByteArray symbol;
        std::unique_ptr<QTimer> timer;
    };
    void TimedOut(Pending* pending);

    Answer m_answer;
    int m_waitMs = WaitMs;
    QList<QByteArray> m_requested;
    std::vector<Snapshot> m_snapshots;
    std::vector<std::unique_ptr<Pending>> m_waits;
};

} // namespace JuxDde
