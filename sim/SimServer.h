#pragma once
// A simulated server (the connect server, the data server or a quote server) on 127.0.0.1.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "platform/Tls.h"
#include "platform/WindowMessages.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "sim/SimBaskets.h"
#include "sim/SimBook.h"
#include "sim/SimHandlers.h"

class SimConnection;

// The station's contact data as the Profile form keeps it; complete from the start, so
// that the compulsory form does not stop a run.
struct SimProfile {
    QString name;
    QString email;
    QString city = QStringLiteral("New York");
    QString state = QStringLiteral("NY");
    QString country = QStringLiteral("United States");
};

struct SimUser {
    QString password;
    bool mustChange = false;
    QStringList accounts;
    bool carded = false;        // the station may enter carded trades (permission word 0, bit 18)
    bool futuresLadder = false; // the futures order-entry flag (permission word 3, bit 24)
    bool bmf = false;           // the Brazilian futures market (station region flag 0x8; sim/BmfBookHandlers.cpp)
    // Option rights (permission word 2): multi-leg orders (0x8000; without it they are refused),
    // covered calls only (0x10000), option quotes kept subscribed (0x20000); and at most four
    // destinations an order (permission word 4, 0x10).
    bool complexOptions = false;
    bool coveredCallsOnly = false;
    bool keepOptionQuotes = false;
    bool fourDestinations = false;
    bool repeatHotKeys = false;  // hot keys with a repeat count (permission word 0, bit 25)
    bool unthrottled = false;    // orders not paced by the station (permission word 0, bit 28)
    bool unpaced = false;        // neither orders nor automation quote requests paced (word 0, bits 28 and 29)
    bool multiDestLists = false; // multi-destination lists (permission word 1, bit 0)
    bool swipe = false;          // SWIPE orders and "No Delta" prices (permission word 0, 0x20000)
    bool vendorQ = false;        // quotes through Quillon's bridge: no quote server is listed
    bool locates = false;        // the Locate Monitor (permission word 1, bit 19; accounts' Flags2 0x40000000)
    bool dde = false;            // the DDE server (permission word 0, bit 2)
    bool noFutures = false;      // no futures right (permission word 0, bit 12 clear)
    SimProfile profile;          // name and e-mail empty: made from the user's name
    double maxLoss = 0;          // above 0: the user's accounts have this maximum loss
    char maxLossAction = 'W';
    // Tessaro's outside service (its London and Hong Kong bits, permission word 3, 0x1 and 0x2000), at this
    // address: orvix-vendorsim; its account is the user's name and password, group "SIM".
    bool vendorT = false;
    QString vendorTHost = QStringLiteral("127.0.0.1");
    int vendorTPort = 7001;
};

// What the servers share for the run.
struct SimOptions {
    QHash<QString, SimUser> users;
    bool compress = false;
    SimBook book;
    SimBaskets baskets;
    int quoteRate = 10; // streamed market-data updates per second, all symbols together
    // Where the data and quote servers listen (the connect server's server list), and
    // whether the data server speaks TLS (the station's secure-port bit).
    int dataPort = 0;
    int quotePort = 0;
    bool dataTls = false;
    // The most accounts of one account list page (0: as the request asks).
    int accountPage = 0;
    // Symbols that are hard to borrow: their short sales need located shares, their
    // quotes carry the short-sale restriction and the easy-to-borrow reply says "N".
    QSet<QString> restricted;
    // The time-zone offset in hours sent after each login (empty: none is sent).
    QString timeZoneHours;
    // Symbols whose Level I quote replies wait until released (ReleaseSimQuoteReplies): a test's
    // order of events.
    QSet<QString> heldQuotes;
    // Strategies whose new algo orders (OrderFlags 0x4000) the broker rejects (--reject-strategy).
    QSet<QString> rejectedStrategies;
    // The day's log records (order updates and executions with their texts), oldest first.
    std::vector<CLogItem> dayLog;
    // Intraday chart bars include the pre-market (04:00) and post-market (to 20:00) sessions.
    bool extendedHours = false;
};

// Sends the held quote replies that name symbol (and starts their streamed updates); the symbol's
// replies are no longer held from then on.
void ReleaseSimQuoteReplies(SimOptions& options, const QString& symbol);

void SimLog(const QString& text);

class SimServer : public CMsgProc {
public:
    SimServer(SimRole role, SimOptions& options);
    ~SimServer() override;

    bool Listen(int port);
    // Connections accepted from now on speak TLS (ctx owned).
    void SetTls(SSL_CTX* ctx) { m_tls = ctx; }
    // Every connection gets a ping each periodMs (0: none).
    void SetPingPeriod(int periodMs);
    // The next accepted login (or identify) is answered with a redirect to port (0: this
    // server's own port) instead; once per run.
    void SetRedirectOnce(int port) { m_redirectPort = port; }
    // The port of a redirect that is due now (and no longer afterwards); false when none is.
    bool TakeRedirect(int& port);
    int Port() const { return m_listener.Port(); }
    SimRole Role() const { return m_role; }
    SimOptions& Options() { return m_options; }
    bool UsesTls() const { return m_tls != nullptr; }
    const QList<SimConnection*>& Connections() const { return m_connections; }

    void Dispatch(SimConnection& conn, std::unique_ptr<CBaseMsg> msg);
    void Drop(SimConnection* conn);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SendPings();

    SimRole m_role;
    SimOptions& m_options;
    SSL_CTX* m_tls = nullptr;
    QTimer m_pingTimer;
    int m_redirectPort = -1;
    CListenSocket m_listener;
    QList<SimConnection*> m_connections;
};
