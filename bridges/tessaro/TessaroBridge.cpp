/*
 * Ties the vendor's connection, the quote, chart and book handlers and the shell's link to orvix
 * together. OpenFeed starts the vendor connection, and its status events drive the rest: when the
 * service is connected, OnInfo links to orvix, whose requests then come in through the shell's
 * onRequest. Each request's symbols are translated to the vendor's form and passed to a handler
 * along with orvix's own form.
 */
#include "bridges/tessaro/TessaroBridge.h"

#include <utility>

#include "bridges/common/BridgeSymbols.h"
#include "bridges/tessaro/TessaroSymbols.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"

namespace {
// A chart reply that outlives its 60,000 ms goes at the next sweep, so it can stay open for about
// 70,000 ms.
constexpr int ExpirySweepMs = 10000;
}

// Each member is built from the one before: the state refers to the root, and the handlers to the
// state.
CTessaroBridge::CTessaroBridge(CBridgeShell& shell, std::unique_ptr<VendorT::CBackend> backend)
    : m_shell(shell), m_root(std::make_unique<VendorT::CRoot>(std::move(backend))), m_state(*this, *m_root),
      m_quotes(std::make_unique<CQuoteHandler>(m_state)), m_charts(std::make_unique<CChartHandler>(m_state)),
      m_books(std::make_unique<CBookHandler>(m_state))
{
    m_shell.onRequest = [this](CBaseMsg& msg) {
        if (msg.GetType() == MsgTypes::QuoteRqstMsg) HandleQuoteRequest(msg);
        if (msg.GetType() == MsgTypes::ChartRqstMsg) HandleChartRequest(msg);
    };
    m_expiry.setInterval(ExpirySweepMs);
    QObject::connect(&m_expiry, &QTimer::timeout, [this] { m_charts->Expire(); });
    m_expiry.start();
}

CTessaroBridge::~CTessaroBridge()
{
    // The callback captures this, and the shell may outlive the bridge, as it does in main, so it
    // is cleared before anything is taken down.
    m_shell.onRequest = nullptr;
    m_shell.Logout();
    // Unadvised before the close, so that closing does not call back into OnInfo.
    m_root->Connection().Unadvise(m_connectionCookie);
    m_root->Connection().Close();
    // The handlers go while m_root still exists, as they release their vendor objects when they
    // are destroyed.
    m_books.reset();
    m_charts.reset();
    m_quotes.reset();
}

void CTessaroBridge::SetLight(Light light)
{
    m_light = light;
    if (onLight) onLight(light);
}

void CTessaroBridge::OpenFeed()
{
    const CBridgeCmdLineInfo& cmd = m_shell.Cmd();
    // Advised before Open, so that no status of the new connection is missed.
    m_connectionCookie = m_root->Connection().Advise(this);
    // The password is never written.
    Log(QStringLiteral("Opening Tessaro connection(%1:%2,%3,%4)")
            .arg(cmd.m_strVendorIp)
            .arg(cmd.m_nVendorPort)
            .arg(cmd.m_strUsername, cmd.m_strUserGroup));
    if (cmd.m_bPasswordIgnored) Log(QStringLiteral("A password on the command line is ignored"));
    m_root->Connection().Open(cmd.m_strVendorIp, cmd.m_nVendorPort, cmd.m_strUsername, cmd.m_strUserGroup,
                              m_shell.Password());
    SetLight(Light::Yellow);
}

void CTessaroBridge::OnInfo(qint32 status, const QString& text)
{
    Log(QStringLiteral("Connection.OnStatus: %1").arg(text));
    switch (status) {
    case StatusLost:
    case StatusRefused:
    case StatusDown:
        // The service's channel went: the next one starts knowing nothing of this bridge.
        if (status == StatusLost) m_channelLost = true;
        SetLight(Light::Red);
        // orvix marks the bridge's quotes as stale until the service is back.
        m_shell.ReportFeed(false);
        break;
    case StatusConnected: {
        SetLight(Light::Green);
        // Everything orvix has asked for is monitored again on the new channel before orvix
        // hears the feed is up.
        if (std::exchange(m_channelLost, false)) {
            // The flag is cleared as it is read, so one loss leads to one round of this. A refused
            // or downed service does not set it.
            const int quotes = m_quotes->MonitorAgain("Quote");
            const int books = m_books->MonitorAgain("Book");
            const int charts = m_charts->SnapshotAgain();
            Log(QStringLiteral("Monitoring again: %1 quote(s), %2 book(s), %3 chart(s)").arg(quotes).arg(books).arg(charts));
        }
        const CBridgeCmdLineInfo& cmd = m_shell.Cmd();
        Log(QStringLiteral("Connecting to Velmar(%1:%2)").arg(cmd.m_strServerIp).arg(cmd.m_nServerPort));
        // The shell shows the message when the link cannot connect. A new link after a loss
        // makes orvix subscribe its windows again.
        if (m_shell.ConnectToMain(cmd.m_strServerIp, cmd.m_nServerPort)) m_shell.ReportFeed(true);
        break;
    }
    default: break;
    }
}

// Gives two names for one entry: main, which orvix knows, and the returned one, which the vendor
// knows. They differ only when the root has an exchange suffix.
QString TessaroVendorSymbol(const QString& entry, QString& main)
{
    QString v = entry;
    v.replace(u'@', u'.');
    const QString beforeAt = entry.left(entry.indexOf(u'@') < 0 ? entry.size() : entry.indexOf(u'@'));
    QString root, cls;
    if (SplitShareClass(v, root, cls)) {
        const QChar c = cls.isEmpty() ? QChar() : cls.at(0);
        // Only a class of A to Z stays in the symbol. "ABC@B", split into ABC and B, is joined
        // again with its class, while "ABC@1" becomes plain "ABC".
        v = c >= u'A' && c <= u'Z' ? JoinShareClass(root, c) : beforeAt;
    } else {
        v = beforeAt;
    }
    // Taken before the suffix is converted, so that replies carry orvix's spelling.
    main = v;
    if (HasExchangeSuffix(root)) ToVendorExchangeSuffix(v);
    return v;
}

void CTessaroBridge::HandleQuoteRequest(CBaseMsg& received)
{
    CQuoteRqstMsg request(received);
    if (!request.Decode()) {
        Log(QStringLiteral("ERROR: quote request does not decode"));
        return;
    }
    // A request that neither registers nor asks for a snapshot is a stop.
    const bool start = request.m_Registering || request.m_SnapQuote;
    for (const QString& entry : request.m_Sym) {
        QString main;
        QString v = TessaroVendorSymbol(entry, main);
        if (request.m_Level == 1) {
            m_quotes->MonitorQuote(v, start, request, main);
            continue;
        }
        v += u'2';
        if (IsDepthQuoteMarket(GetExchangeSuffix(main)))
            m_quotes->MonitorQuote(v, start, request, main);
        else
            m_books->MonitorBook(v, start, request, main);
    }
}

void CTessaroBridge::HandleChartRequest(CBaseMsg& received)
{
    CChartRqstMsg request(received);
    if (!request.Decode()) {
        Log(QStringLiteral("ERROR: chart request does not decode"));
        return;
    }
    // Charts drop everything from the '@' on, a class letter included: "ABC@B" asks for "ABC".
    const qsizetype at = request.m_Sym.indexOf(u'@');
    QString v = at < 0 ? request.m_Sym : request.m_Sym.left(at);
    const QString main = v;
    if (HasExchangeSuffix(v)) ToVendorExchangeSuffix(v);
    m_charts->RequestSnapshot(v, request, main);
}
