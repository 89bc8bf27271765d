#pragma once
// Quillon's simulated service: five data connections and the data manager, deterministic by seed.
// Knobs (besides the shared ones): --stories=DIR (the private 0700 folder of the story files; a
// folder of its own when not given), --silent=1 (the News connection never reports), --status
// (the statuses of the connect reports, default 0), --big-events=1 (the first quote record of a
// symbol is larger than 32 KiB), --book-rows (rows of a book list, default 6), --build (the library
// build the service reports, default 300).
//
// A symbol's records agree with each other: a time-and-sales subscription ("IBM=*") is priced as
// its symbol, a book and its makers from its quote as it moves (never crossed), an option from its
// underlying and strike;
// the close, open, high and low of a day stay as they are while the last, bid and ask move.
// History has trading days only (weekends left out), weekly and monthly bars made of them.
//
// A connection's SimCommand frames drive it from a test, one text each:
//   update SYMBOL   one step: a quote record of SYMBOL to every connection that advises it, and
//                   every book and maker list where the quotes now are (with its churn)
//   drop            every connection is closed
//   drop SERVICE    the connections of that service number (16: L2) are closed
//   garbage         every connection gets bytes that announce a frame past 16 MB
//   stall           the service sends nothing at all (keep-alives included) and takes no frame but
//                   the test's commands, until
//   resume          it goes on
#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "bridges/vendorsim/VendorSim.h"

class CQuillonService : public IVendorService {
public:
    explicit CQuillonService(const CSimOptions& options);
    ~CQuillonService() override;

    void OnOpen(Loopback::CChannel& channel) override;
    void OnFrame(Loopback::CChannel& channel, quint16 kind, const QByteArray& body) override;
    void OnClosed(Loopback::CChannel& channel) override;
    bool Stalled() const override { return m_stalled; }

    QString StoryFolder() const { return m_storyFolder; }
    // The password of the last login (tests look for it where it must not be).
    const QByteArray& LastPassword() const { return m_lastPassword; }

private:
    // A symbol's quote at a step: the price its records centre on, the bid, the ask, the last.
    struct SimQuote {
        double centre, bid, ask, last;
    };
    // An order of a book's full list: its side (0 buys), cents from the inside, size and price sent.
    struct BookOrder {
        QByteArray id;
        int side = 0;
        int level = 0;
        int size = 0;
        double price = 0;
    };
    struct Conn {
        int service = 0;
        std::set<QByteArray> advised;
        // (symbol, depth key) -> the subscription's exchange number: a symbol's makers and its
        // books are subscriptions of their own.
        std::map<std::pair<QByteArray, qint64>, int> books;
        std::map<std::pair<QByteArray, qint64>, std::vector<BookOrder>> orders;
        int tick = 0;
    };
    // A time-and-sales print the service streamed: the step it was priced at, its time, a trade or a quote.
    struct Print {
        int step = 0;
        qint32 time = 0;
        bool trade = false;
    };
    // The prints a symbol keeps for its history; the older go first.
    static constexpr size_t MaxPrints = 5000;
    static constexpr int MaxTicksAsked = 1000;
    void Send(Loopback::CChannel& channel, int type, int status, const QByteArray& symbol, const QByteArray& data);
    // The prints of the day of a time-and-sales subscription ("IBM=*"), trades or quotes, newest
    // first: every one it streamed today (MaxTicksAsked at most), then earlier ones of the day before
    // them up to count.
    std::vector<Print> DayPrints(const QByteArray& symbol, int count, bool trades) const;
    void Request(Loopback::CChannel& channel, Conn& conn, const QByteArray& name, const QByteArray& symbol,
                 const QList<qint64>& numbers, const QByteArray& text);
    void Tick();
    void Command(const QByteArray& text);
    void SendQuote(Loopback::CChannel& channel, const QByteArray& symbol);
    QByteArray QuoteRecord(const QByteArray& symbol, int step, bool trade) const;
    SimQuote QuoteAt(const QByteArray& symbol, int step) const;
    // A maker's row (by its place in kMakers) and a book order's row, priced from the quote now.
    QByteArray MakerRow(const QByteArray& symbol, int maker) const;
    double OrderPrice(const QByteArray& symbol, const BookOrder& order) const;
    // An order row of a book as the service writes it: with the name of its exchange.
    static QByteArray OrderRow(const BookOrder& order, double price, int action, int exchange);
    // The makers and orders of the connection's books moved to where the quote now is; with churn,
    // an order added, moved or deleted too.
    void FollowQuotes(Loopback::CChannel& channel, Conn& conn, bool churn);
    double BasePrice(const QByteArray& symbol) const;
    // The price a symbol's records centre on: its instrument's (an option's from its underlying).
    double CentrePrice(const QByteArray& symbol) const;
    // The history of a symbol: count bars of the period (0 days, 1 weeks, 2 months, 4 years),
    // oldest first, up to yesterday (the current week's, month's or year's so far included).
    QByteArray HistoryRows(const QByteArray& symbol, int count, int period) const;
    void SendChain(Loopback::CChannel& channel, const QByteArray& text);
    void SendBook(Loopback::CChannel& channel, Conn& conn, const QByteArray& symbol, qint64 key, int exchange);
    QByteArray StoryPath(int source, qint64 story);

    CSimOptions m_options;
    int m_seed = 1;
    QString m_storyFolder;
    std::unique_ptr<QTemporaryDir> m_ownStories;
    std::map<Loopback::CChannel*, Conn> m_conns;
    std::set<QByteArray> m_bigSent;
    QTimer m_timer;
    int m_step = 0;
    std::map<QByteArray, std::deque<Print>> m_prints; // by time-and-sales subscription, oldest first
    int m_nextOrder = 1000;
    QByteArray m_lastPassword;
    bool m_stalled = false;
};
