#include "bridges/quillon/QuillonApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "bridges/common/BridgeIds.h"
#include "bridges/common/BridgeTexts.h"
#include "bridges/quillon/QuillonWindow.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"

namespace {
QString Setting(const QString& dir, const char* key)
{
    return Ini::ReadString(QStringLiteral("Service"), QString::fromLatin1(key), QString(),
                           QDir(dir.isEmpty() ? QDir::currentPath() : dir).filePath(CQuillonApp::SettingsFile));
}
} // namespace

CQuillonApp::CQuillonApp(CVendorQ& vendor, const QString& dir)
    : m_vendor(vendor), m_dir(dir), m_shell(CBridgeCmdLineInfo::Bridge::Quillon, dir)
{
}

CQuillonApp::~CQuillonApp()
{
    // The connections close before the logout goes to orvix.
    m_frame.reset();
    m_shell.Logout();
    if (m_libraryStarted) m_vendor.Shutdown();
    m_shell.Log().Close();
}

QByteArray CQuillonApp::HostPatternOf(const QString& dir)
{
    return Setting(dir, "HostPattern").toLatin1();
}

void CQuillonApp::FillAppRecord(unsigned char* record)
{
    std::fill(record, record + VendorQ::AppRecordSize, 0);
    const char name[] = "`Sample";
    std::copy(name, name + sizeof name, record);
    record[10] = quint8(LibraryBuild & 0xff);
    record[11] = quint8(LibraryBuild >> 8);
    record[12] = 9;
    record[13] = 4;
    record[14] = quint8(2013 & 0xff);
    record[15] = quint8(2013 >> 8);
}

QString CQuillonApp::StartLibrary(QString* logText)
{
    unsigned char app[VendorQ::AppRecordSize];
    unsigned char info[VendorQ::InfoRecordSize] = {};
    FillAppRecord(app);
    constexpr const char* failed = "Unable to initialize the vendor library!";
    constexpr const char* old = "This application requires the vendor library build %d or greater.\n";
    if (m_vendor.Start(LibraryBuild, app, info) != 0) {
        if (logText) *logText = QString::fromLatin1(failed);
        return BridgeTexts::Text(IDS_BRIDGE_LIBRARY_FAILED, failed);
    }
    m_libraryStarted = true;
    const int build = info[VendorQ::InfoBuildOffset] | info[VendorQ::InfoBuildOffset + 1] << 8;
    if (build < LibraryBuild) {
        if (logText) *logText = ResFormat(QString::fromLatin1(old), LibraryBuild);
        return ResFormat(BridgeTexts::Text(IDS_BRIDGE_LIBRARY_OLD, old), LibraryBuild);
    }
    return {};
}

void CQuillonApp::Start(const QStringList& args, bool showWindow)
{
    m_shell.Start(args);
    const bool admin = m_shell.Cmd().m_bAdmin;
    if (showWindow) {
        m_window = std::make_unique<CQuillonWindow>(admin);
        if (admin) m_shell.Log().mirror = [this](const QString& line) { m_window->AddLogLine(line); };
        m_shell.onAlert = [this](const QString& caption, const QString& text) { m_window->ShowAlert(caption, text); };
        // The frame never adds its document's name (the Pid) to the title: it stays "Quillon".
    }
    m_shell.onQuit = [this] { PostExit(); };
    m_shell.onRequest = [this](CBaseMsg& msg) { m_frame->OnServerMessage(msg); };
    m_frame = std::make_unique<CQuillonFrame>(
        m_vendor, *this,
        CQuillonFrame::Settings{HostPatternOf(m_dir), m_shell.Cmd().m_strUsername.toLatin1(), m_shell.Password(),
                                QFile::encodeName(Setting(m_dir, "StoryFolder"))});
    QString logText;
    const QString problem = StartLibrary(&logText);
    if (m_window) m_window->show();
    m_shell.Log().Open();
    if (!problem.isEmpty()) {
        m_shell.Log().Write(logText.trimmed());
        if (m_window) m_window->ShowAlert(QStringLiteral("Quillon"), problem);
    }
    if (m_shell.Cmd().m_bPasswordIgnored)
        m_shell.Log().Write(QStringLiteral("A password on the command line is ignored"));
    if (HostPatternOf(m_dir).isEmpty())
        m_shell.Log().Write(
            QStringLiteral("ERROR: %1 names no HostPattern in its [Service] section").arg(SettingsFile));
    m_frame->OpenVendorConnections();
}

void CQuillonApp::Log(const QByteArray& text)
{
    m_shell.Log().Write(QString::fromLatin1(text));
}

void CQuillonApp::SetStatusIcon(int conn, int icon)
{
    if (conn >= 0 && conn < Quillon::ConnCount) m_icons[conn] = icon;
    if (m_window) m_window->SetStatusIcon(conn, icon);
}

bool CQuillonApp::ConnectToMain()
{
    const QString host = m_shell.Cmd().m_strServerIp;
    const int port = m_shell.Cmd().m_nServerPort;
    m_shell.Log().Write(QStringLiteral("Connecting to Velmar(%1:%2)").arg(host).arg(port));
    return m_shell.ConnectToMain(host, port);
}

void CQuillonApp::ShowError(const QByteArray& text)
{
    if (m_window) m_window->ShowAlert(QStringLiteral("Quillon"), QString::fromLatin1(text));
}

void CQuillonApp::PostExit()
{
    QTimer::singleShot(0, qApp, [this] {
        if (onQuit) onQuit();
    });
}

qint64 CQuillonApp::NowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
