// tessaro: the quote-feed bridge orvix starts for a station whose markets come from Tessaro's
// outside service. It opens the service, connects back to orvix once the service reports that it
// is connected, and answers orvix's quote, depth and chart requests until the link ends.
#include <QApplication>
#include <QTimer>

#include "bridges/common/BridgeIds.h"
#include "bridges/common/BridgeShell.h"
#include "bridges/common/BridgeTexts.h"
#include "bridges/common/BridgeWindow.h"
#include "bridges/tessaro/TessaroBridge.h"
#include "bridges/tessaro/vendor/LoopbackBackend.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BridgeTexts::LoadLanguage(QStringLiteral("./$JuxGlobal.ini"));
    CBridgeShell shell(CBridgeCmdLineInfo::Bridge::Tessaro);
    shell.Start(app.arguments().mid(1));
    const bool admin = shell.Cmd().m_bAdmin;
    CBridgeWindow window(shell.Name(), admin);
    BridgeTexts::AddAboutAction(&window, shell.Name(), IDS_BRIDGE_ABOUT_SERVICE_T,
                                "Quotes of the London and Hong Kong markets");
    if (admin) shell.Log().mirror = [&window](const QString& line) { window.AddLogLine(line); };
    shell.onAlert = [&window](const QString& caption, const QString& text) { window.ShowAlert(caption, text); };
    shell.onConnected = [&] { window.ShowConnected(shell.Cmd().m_strPid); };
    shell.onQuit = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    shell.Log().Open();

    auto backend = std::make_unique<VendorT::CLoopbackBackend>();
    backend->onFault = [&shell](const QString& text) { shell.Log().Write(QStringLiteral("ERROR: ") + text); };
    CTessaroBridge bridge(shell, std::move(backend));
    bridge.onLight = [&window](CTessaroBridge::Light light) {
        window.SetLight(light == CTessaroBridge::Light::Green    ? CBridgeWindow::Light::Green
                        : light == CTessaroBridge::Light::Yellow ? CBridgeWindow::Light::Yellow
                                                                 : CBridgeWindow::Light::Red);
    };
    window.showMinimized();
    bridge.OpenFeed();
    const int code = app.exec();
    // The bridge's end sends the logout and closes the service before the window goes.
    return code;
}
