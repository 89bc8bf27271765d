#pragma once
// orvix-vendorsim's Tessaro service: a login answered by the status sequence of --status (502,
// connected, unless told otherwise; none at all with --silent), quote objects with Level I
// images and updates, depth quote objects of ten levels (a symbol with a "." ending in 2), order
// books whose rows change (--churn a second), and chart histories of --bars bars of today, newest
// first. Every value comes from --seed and the symbol. A quote moves a cent at most an update; its
// depth quote and books follow it at once, each level a cent further out, so they never cross.
//
// A connection's SimCommand frames drive it from a test, one text each:
//   status N                      every logged-in connection gets status N
//   update SYMBOL                 one update of every quote object of SYMBOL
//   row SYMBOL EVENT ROW [SECOND] one row event (3 add, 4 update, 5 delete, 6 move) of SYMBOL's books
//   drop                          every connection is closed
//   garbage                       every connection gets bytes that announce a frame past 16 MB
//   stall                         the service sends nothing at all (keep-alives included) and
//                                 takes no frame but the test's commands, until
//   resume                        it goes on
#include <QHash>
#include <QSet>
#include <QTimer>
#include <map>
#include <random>

#include "bridges/common/TessaroWire.h"
#include "bridges/vendorsim/VendorSim.h"

class CTessaroService : public QObject, public IVendorService {
public:
    explicit CTessaroService(const CSimOptions& options);

    void OnOpen(Loopback::CChannel& channel) override;
    void OnFrame(Loopback::CChannel& channel, quint16 kind, const QByteArray& body) override;
    void OnClosed(Loopback::CChannel& channel) override;
    bool Stalled() const override { return m_stalled; }

    // What the service knows of its connections (for the tests).
    int LoggedIn() const;
    QString LastUser() const { return m_lastUser; }
    QByteArray LastPassword() const { return m_lastPassword; }

    // The generated values.
    TessaroWire::Fields QuoteImage(const QString& symbol);
    TessaroWire::Fields QuoteUpdate(const QString& symbol);
    QList<TessaroWire::Fields> BookRows(const QString& symbol);
    QList<TessaroWire::Array> ChartBars(const QString& symbol, int bars, int intervalMinutes);

    // The bid and ask depth cents out from the inside of an instrument's quote as it now is
    // (depth 0 the inside itself).
    struct Inside {
        double bid, ask;
    };
    Inside Level(const QString& instrument, int depth) const;

private:
    struct Connection {
        bool loggedIn = false;
        QHash<qint32, QString> quotes;
        QHash<qint32, int> depthPriced; // a depth quote's instrument offset its levels were sent at
        QHash<qint32, QString> books;
        QHash<qint32, QList<TessaroWire::Fields>> bookRows;
    };
    void Command(const QString& text);
    void Tick();
    void Churn();
    void SendRow(Loopback::CChannel& channel, Connection& c, qint32 id, qint32 event, int row, int second);
    // The book's rows priced by their place from the quote as it now is; send: an update for each
    // row whose prices changed.
    void Reprice(Loopback::CChannel& channel, Connection& c, qint32 id, bool send);
    // Every book and depth quote of a quote that moved priced again.
    void FollowQuotes();
    quint32 SymbolSeed(const QString& symbol) const;
    double BasePrice(const QString& symbol) const;

    CSimOptions m_options;
    std::map<Loopback::CChannel*, Connection> m_connections;
    QHash<QString, int> m_updates; // updates sent per symbol
    QHash<QString, int> m_offsets; // per instrument, the quote's cents from its price
    QSet<QString> m_moved;         // instruments whose quote moved since their books were priced
    std::mt19937 m_random;
    QTimer m_tick;
    QTimer m_churn;
    bool m_stalled = false;
    QString m_lastUser;
    QByteArray m_lastPassword;
};
