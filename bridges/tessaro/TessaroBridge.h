#pragma once
// The Tessaro bridge: opens the vendor connection, follows its status (connected: the link to
// orvix is made), and hands each of orvix's quote, depth and chart requests, its symbol
// translated for the service, to the quote, book or chart handler.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "bridges/common/BridgeShell.h"
#include "bridges/tessaro/BookHandler.h"
#include "bridges/tessaro/ChartHandler.h"
#include "bridges/tessaro/QuoteHandler.h"
#include "bridges/tessaro/TessaroState.h"
#include "bridges/tessaro/vendor/VendorT.h"

class CBaseMsg;

class CTessaroBridge : public ITessaroOutput, public VendorT::IConnectionSink {
public:
    enum class Light { Red, Yellow, Green };
    // Vendor statuses.
    static constexpr qint32 StatusLost = 26;
    static constexpr qint32 StatusRefused = 501;
    static constexpr qint32 StatusConnected = 502;
    static constexpr qint32 StatusDown = 503;

    // The shell is started (command line, password) before the bridge is made.
    CTessaroBridge(CBridgeShell& shell, std::unique_ptr<VendorT::CBackend> backend);
    ~CTessaroBridge() override;

    // Opens the vendor connection with the command line's address and account.
    void OpenFeed();
    void HandleQuoteRequest(CBaseMsg& received);
    void HandleChartRequest(CBaseMsg& received);

    void OnError(qint32 status, const QString& text) override { OnInfo(status, text); }
    void OnInfo(qint32 status, const QString& text) override;

    void Log(const QString& line) override { m_shell.Log().Write(line); }
    bool SendMsg(CBaseMsg& msg) override { return m_shell.SendMsg(msg); }
    bool SendData(const char* data, int length) override { return m_shell.SendData(data, length); }

    Light CurrentLight() const { return m_light; }
    std::function<void(Light)> onLight;
    VendorT::CRoot& Root() { return *m_root; }
    CTessaroState& State() { return m_state; }
    CQuoteHandler& Quotes() { return *m_quotes; }
    CBookHandler& Books() { return *m_books; }
    CChartHandler& Charts() { return *m_charts; }

private:
    void SetLight(Light light);

    CBridgeShell& m_shell;
    std::unique_ptr<VendorT::CRoot> m_root;
    CTessaroState m_state;
    std::unique_ptr<CQuoteHandler> m_quotes;
    std::unique_ptr<CChartHandler> m_charts;
    std::unique_ptr<CBookHandler> m_books;
    VendorT::Cookie m_connectionCookie = 0;
    Light m_light = Light::Red;
    bool m_channelLost = false; // the service's channel ended since the last connect
    QTimer m_expiry;
};

// The service's symbol for a symbol of orvix's quote request (main: the symbol replies carry).
QString TessaroVendorSymbol(const QString& entry, QString& main);
