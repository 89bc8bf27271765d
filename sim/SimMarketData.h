#pragma once
// The generated market of the simulated quote server: per symbol a bounded random walk
// of bid, ask, last and sizes from the order book's prices, deterministic from a seed
// and the symbol's name; and the feed that streams updates to subscribed connections
// at a fixed total rate.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <map>
#include <random>

class SimConnection;

// The input command "quote SYM BID ASK LAST" (prices in dollars): the symbol's quote is put there
// and held, and its quote subscriptions get it at once (sim/QuoteHandlers.cpp); symbol: the
// symbol quoted. False when the line is no such command or its prices do not fit the symbol.
bool SimQuoteCommand(const QByteArray& line, QString* symbol = nullptr);
// The input command "option-exchange SYM X COND": exchange X's quote of the option SYM carries
// the condition COND from now on (13 and 53 withdraw it, 0 quotes it again), sent at once to the
// option's book subscriptions (sim/OptionBookHandlers.cpp). False when the line is no such command.
bool SimOptionExchangeCommand(const QByteArray& line);
// A futures contract's two feeds show one market: each step of one sends the other at once, the
// Level I quote to its subscriptions (sim/QuoteHandlers.cpp), the levels to theirs
// (sim/FuturesHandlers.cpp).
void SimSendQuoteUpdatesNow(const QString& symbol);
void SimFutSendLevelsNow(const QString& symbol);

struct SimQuote {
    // Prices in cents: positive (a calendar spread's, the legs' difference, may be 0 or below), bid
    // below ask, within 20% of the close, whole ticks.
    qint64 tick = 1;
    qint64 bid = 0, ask = 0, last = 0, open = 0, high = 0, low = 0, close = 0;
    qint32 bidSize = 0, askSize = 0, lastSize = 0, volume = 0;
    double traded = 0; // the day's traded value in dollars: its VWAP (traded / volume) is of its prints
    bool held = false; // set from the sim's input: the walk leaves it where it was put
    std::mt19937 rng;
};

class SimMarketData {
public:
    static constexpr quint32 Seed = 20240607;
    static constexpr double Cent = 0.01;

    static SimMarketData& Instance();
    // The symbol's hash, from which its generated values come (FNV-1a over the UTF-16 units).
    static quint32 NameHash(const QString& s);
    // The symbol's state, made on first use.
    SimQuote& Quote(const QString& symbol);
    // One step of the walk: the quote moves by a few ticks and a trade prints.
    SimQuote& Step(const QString& symbol);
    // Puts the symbol's quote at bid, ask and last (cents) and holds it there; false when the
    // prices are not positive, on the tick and bid below ask.
    bool Hold(const QString& symbol, qint64 bid, qint64 ask, qint64 last);
    // A generated company name for the symbol.
    static QString CompanyName(const QString& symbol);
    // A generated CUSIP for the symbol: nine characters, the last the CUSIP check digit; the same
    // on every run.
    static QString Cusip(const QString& symbol);
    // A number from the symbol's own generator in [lo, hi].
    int Pick(const QString& symbol, int lo, int hi);
    // A number in [lo, hi] fixed for the symbol and what it is for, on every run.
    static int FixedPick(const QString& symbol, const char* what, int lo, int hi);
    // The same for the symbol on the trading day (a symbol's fundamentals of the day).
    static int DayPick(const QString& symbol, const char* what, int lo, int hi);
    // The symbols the market knows by name, for lookups and top-ten lists.
    static const QList<QString>& KnownSymbols();
    // Called after every step with the symbol whose inside market moved.
    using StepWatcher = void (*)(const QString& symbol);
    void SetStepWatcher(StepWatcher watcher) { m_stepWatcher = watcher; }
    // While frozen a step leaves every quote where it is: the other feed of a symbol that just
    // stepped sends the same market.
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    bool Frozen() const { return m_frozen; }

private:
    bool m_frozen = false;
    std::map<QString, SimQuote> m_quotes;
    StepWatcher m_stepWatcher = nullptr;
};

// Streams one update at a time, round-robin over all subscriptions, so that the total
// rate across symbols is the configured one. A subscription ends when its connection
// goes away or a send fails.
class SimFeed : public QObject {
public:
    // Sends one update for key on conn; false when the connection cannot take it.
    using Sender = bool (*)(SimConnection& conn, const QString& key);
    static constexpr int MaxPerConnection = 1000;

    static SimFeed& Instance();
    // rate: updates per second across all subscriptions; 0 streams nothing.
    void SetRate(int rate);
    // False when the connection holds the most subscriptions it may.
    bool Add(SimConnection& conn, const QString& key, Sender sender);
    void Remove(SimConnection& conn, const QString& key);
    int Count() const { return int(m_subs.size()); }
    // Sends an update now for each subscription of sender whose key starts with keyPrefix.
    void SendNow(Sender sender, const QString& keyPrefix);
    // The same for the keys that match, from within a sender: the subscriptions stay as they are
    // (a failed send ends its subscription at its next turn).
    void SendAlso(Sender sender, bool (*match)(const QString& key, const QString& symbol), const QString& symbol);
    // Sends through other to every connection subscribed to key, whatever its sender.
    void SendToKey(const QString& key, Sender other);

private:
    SimFeed();
    void OnTick();

    struct Sub {
        QPointer<SimConnection> conn;
        QString key;
        Sender sender;
    };
    QList<Sub> m_subs;
    qsizetype m_next = 0;
    int m_rate = 10;
    qint64 m_sent = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
