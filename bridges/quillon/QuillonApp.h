#pragma once
// The Quillon program around its frame: the bridge shell (command line, day log, link to orvix),
// the vendor library's start and build test, the window, and the settings of Quillon's own
// ("Quillon.ini" in the working directory, section "Service": "HostPattern", the service's
// "host:port", and "StoryFolder", the only folder story files are read from).
#include <QByteArray>
#include <QString>
#include <QTimer>
#include <memory>

#include "bridges/common/BridgeShell.h"
#include "bridges/quillon/QuillonFrame.h"

class CQuillonWindow;
class CVendorQ;

class CQuillonApp : public IQuillonHost {
public:
    static constexpr const char* SettingsFile = "Quillon.ini";
    static constexpr int LibraryBuild = 221;

    // dir: where the log and the settings are (the working directory when empty).
    CQuillonApp(CVendorQ& vendor, const QString& dir = QString());
    ~CQuillonApp() override;

    // Parses the command line, opens the log, starts the library and the window, then opens the
    // connections; without the window when showWindow is false (tests).
    void Start(const QStringList& args, bool showWindow = true);
    // Fills the application record and starts the library; the texts the trader would see, or empty,
    // and in logText their English form for the day log.
    QString StartLibrary(QString* logText = nullptr);
    static void FillAppRecord(unsigned char* record);
    static QByteArray HostPatternOf(const QString& dir);

    CBridgeShell& Shell() { return m_shell; }
    CQuillonFrame& Frame() { return *m_frame; }
    CQuillonWindow* Window() const { return m_window.get(); }
    int StatusIcon(int conn) const { return conn >= 0 && conn < Quillon::ConnCount ? m_icons[conn] : 0; }
    std::function<void()> onQuit;

    // IQuillonHost
    void Log(const QByteArray& text) override;
    void SetStatusIcon(int conn, int icon) override;
    bool HasLink() override { return m_shell.HasLink(); }
    bool Send(CBaseMsg& msg) override { return m_shell.SendMsg(msg); }
    bool ConnectToMain() override;
    void ReportFeed(bool up) override { m_shell.ReportFeed(up); }
    void ShowError(const QByteArray& text) override;
    void PostExit() override;
    qint64 NowMs() override;

private:
    CVendorQ& m_vendor;
    QString m_dir;
    CBridgeShell m_shell;
    std::unique_ptr<CQuillonFrame> m_frame;
    std::unique_ptr<CQuillonWindow> m_window;
    bool m_libraryStarted = false;
    int m_icons[Quillon::ConnCount] = {Quillon::IconRed, Quillon::IconRed, Quillon::IconRed,
                                       Quillon::IconRed, Quillon::IconRed, Quillon::IconRed};
};
