#pragma once
// CBaseApp: the workstation's start-up and exit. InitInstance chooses the language
// library, keeps the program to one instance per user, publishes the edition
// flags, registers the document templates and opens the main window with its
// login; ExitInstance ends what start-up began. The QApplication belongs to main().
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "app/frames/DocTemplates.h"
#include "platform/WindowMessages.h"

class CMainFrame;
class CWnd;
class CSingleInstance;
class CShutdownSignal;
class CAppSessionUi;
class CAppWindowHost;
class CSettingsStore;
class CWindowManager;

class CBaseApp {
public:
    CBaseApp();
    ~CBaseApp();
    CBaseApp(const CBaseApp&) = delete;
    CBaseApp& operator=(const CBaseApp&) = delete;

    // args: the program's arguments without its name. False ends the program
    // (after what it showed, if anything).
    bool InitInstance(const QStringList& args);
    // Runs the event loop until the main window is gone, then ExitInstance.
    int Run();
    int ExitInstance();

    // Whether a posted message starts the command-update pass: timers, socket
    // notifications and the received-message notification do not.
    static bool IsIdleMessage(UINT message);
    // Makes the window layer's command-update pass follow IsIdleMessage.
    static void InstallIdleFilter();
    // A message box of the program: the product title as caption, MB_ICONWARNING
    // when the style names no icon; the button pressed.
    int DoMessageBox(const QString& text, UINT style, UINT helpId = 0);
    void OnAppAbout();
    // SIGTERM (the desktop session's shutdown) or SIGINT (Ctrl-C): the main window closes without asking and
    // saves the desktop; without a main window the event loop ends.
    static void OnTerminateRequest();
    // From a shutdown request on, no box waits for an answer: its text goes to the log, and
    // the boxes and dialogs open now end as if unattended (ExitInstance shows boxes again).
    static void StopAskingForShutdown();

    // Language: the index of [General] Language of the global INI file, its code
    // ("ENG", "POR", "CHI") and its bundle's name.
    static int ReadLanguageIndex(const QString& globalIni);
    static QString LanguageCode(int index);
    static QString LanguageBundleName(int index);
    // ---- dialogs: the languages the settings may offer: only those whose bundle is
    // installed (FindResourceLibrary finds it), as (index, name in its own language).
    static QList<QPair<int, QString>> AvailableLanguages();
    // ---- end dialogs
    // Loads the language's bundle; on failure shows the load-failure message.
    bool LoadLanguageLibrary(int index);
    // The edition flags in [SpecialValues] of the values INI file.
    void WriteEditionFlags(const QString& valuesIni);

    CDocTemplates& DocTemplates() { return m_templates; }
    // A window family's registration: how a window of the kind of that type code is made (on
    // the kind's document template). False for a code without a template.
    bool RegisterWindowKind(int windowType, CDocTemplate::FrameFactory create);
    // A family's dialog behind a command of the main menu (the main window runs it, as the
    // dialog's parent); a command without one stays grey.
    using MenuDialogRunner = std::function<void(CWnd* parent)>;
    void RegisterMenuDialog(UINT command, MenuDialogRunner run) { m_menuDialogs[command] = std::move(run); }
    const std::map<UINT, MenuDialogRunner>& MenuDialogs() const { return m_menuDialogs; }
    CSettingsStore* Settings() const { return m_settings.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

    // The user's number separators and the pattern of price texts.
    QString m_decimalSep;
    QString m_thousandSep;
    QString m_numericPattern;
    int m_language = 0;
    // With the single-instance check off (tests) or on (the program), and its name.
    bool m_bCheckInstance = true;
    QString m_instanceName = QStringLiteral("BrevantTrader-Orvix");
    // The load failure is shown in a message box (off in tests); its text.
    bool m_bShowLoadFailure = true;
    QString m_strLoadFailure;
    // The Brio edition (not built: no edition sets it).
    bool m_bBrio = false;
    // Files of the working folder.
    QString m_globalIni = QStringLiteral("./$JuxGlobal.ini");
    QString m_valuesIni = QStringLiteral("./$JuxValues.ini");

private:
    void ReadLocaleSeparators();
    bool EnforceSingleInstance();
    void RaiseMainWindow();

    CDocTemplates m_templates;
    std::map<UINT, MenuDialogRunner> m_menuDialogs;
    std::unique_ptr<CSettingsStore> m_settings;
    std::unique_ptr<CSingleInstance> m_instance;
    std::unique_ptr<CShutdownSignal> m_shutdownSignal;
    std::unique_ptr<CAppSessionUi> m_sessionUi;
    std::unique_ptr<CAppWindowHost> m_windowHost;
    // ---- window manager: reached by CGlobal::m_pWindowManager while it lives
    std::unique_ptr<CWindowManager> m_windowManager;
    CMainFrame* m_pMainFrame = nullptr;
};

// The application object of the program; null before it is built and after it goes.
CBaseApp* TheApp();
