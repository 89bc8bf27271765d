// juxdde: the DDE quote server that orvix starts as
//   juxdde /Pid:<id> /ServerIp:127.0.0.1 /ServerPort:<port>
// One copy a user: a second start raises the first and exits.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "addons/common/SatelliteLink.h"
#include "dde/admin/AdminWindows.h"
#include "dde/admin/JuxDdeIds.h"
#include "platform/BaseCmdLineInfo.h"
#include "platform/ResFormat.h"
#include "platform/SingleInstance.h"
#include "protocol/accounts/PositionMsgs.h"

int main(int argc, char* argv[])
{
    // Without a display the program runs headless, as orvix does.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A copy already running comes to the front, whatever this start's switches.
    CSingleInstance single(QString::fromLatin1(CSingleInstance::DdeServerName));
    const CSingleInstance::Result instance = single.Acquire();
    if (instance == CSingleInstance::Result::Second) return 0;

    CBaseCmdLineInfo cmd;
    cmd.ParseCommandLine(app.arguments().mid(1));
    // Missing switches: nothing is shown.
    if (!JuxDde::CanStart(cmd)) return 0;

    JuxDde::LoadLanguage(QStringLiteral("./$JuxGlobal.ini"));
    CSatelliteLink link(JuxDde::CJuxDdeServer::ProcessType, cmd.m_strPid);
    JuxDde::CJuxDdeServer server(cmd.m_strPid, cmd.m_bMgr, [&link](CBaseMsg& msg) { return link.Send(msg); });
    server.ReadPrePostTrades();
    server.SetPositionFolder(CPositionRplyMsg::SnapshotFolder());
    server.onLog = [](const QString& line) { std::fprintf(stderr, "juxdde: %s\n", qPrintable(line)); };
    server.onWarning = [](const QString& text, const QString& caption) {
        JuxDde::NewMessageBox(QMessageBox::Warning, caption, text)->open();
    };
    // Only the copy that holds the lock replaces the socket file.
    if (instance == CSingleInstance::Result::First && !server.Server().Listen(CDdeServer::SocketPath()))
        std::fprintf(stderr, "juxdde: cannot listen on the service's socket\n");

    JuxDde::CJuxDdeFrame frame(server);
    single.SetRaiseHandler([&frame] { frame.Raise(); });
    link.onIdentified = [&server] { server.OnIdentified(); };
    link.onMessage = [&server](CBaseMsg& msg) { server.OnMessage(msg); };
    link.onEnd = [&app, &link, &cmd](const QString& reason) {
        std::fprintf(stderr, "juxdde: the link ended (%s)\n", qPrintable(reason));
        // Ended before orvix answered: the connect failed after all. Whenever the link goes the
        // program ends, on a desktop too, so that no copy outlives orvix waiting for an answer.
        if (link.LinkState() != CSatelliteLink::State::Identified)
            std::fprintf(stderr, "juxdde: failed to connect to Base %s:%d\n", qPrintable(cmd.m_strServerIp),
                         cmd.m_nServerPort);
        QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    };
    frame.showMinimized();

    if (link.Connect(cmd.m_strServerIp, cmd.m_nServerPort)) {
        frame.setWindowTitle(JuxDde::Text(IDS_JUX_TITLE, "DDE Server"));
    } else {
        // The program stays up without a link and serves nothing new.
        JuxDde::NewMessageBox(
            QMessageBox::Critical, JuxDde::Text(IDS_JUX_ERROR, "Error"),
            ResFormat(JuxDde::Text(IDS_JUX_NO_CONNECT, "Data socket cannot connect to Base:\nIp=%s, Port=%d"),
                      cmd.m_strServerIp, cmd.m_nServerPort))
            ->open();
    }
    const int code = app.exec();
    server.OnClosing();
    link.Logout();
    return code;
}
