/*
 * Starts the workstation, runs its event loop and takes it down again. InitInstance goes from the
 * language library through the command line and the single-instance check to the hosts, the window
 * manager and the main window, and a false return ends the start at that point. Run then executes
 * the Qt loop and hands over to ExitInstance, which detaches the hosts from the global object
 * before it destroys them. A terminate request leads to the same exit, through a message posted to
 * the main frame or, without a frame, by quitting the loop.
 */
#include "app/shell/BaseApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/AppSessionUi.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "app/shell/ShutdownSignal.h"
#include "platform/SingleInstance.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/WindowKinds.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/WindowUtils.h"
#include "platform/RegularFile.h"

namespace {
CBaseApp* g_pApp = nullptr;
} // namespace

CBaseApp* TheApp()
{
    return g_pApp;
}

CBaseApp::CBaseApp() : m_settings(std::make_unique<CSettingsStore>())
{
    g_pApp = this;
}

CBaseApp::~CBaseApp()
{
    // Cleared only while it still points at this object's store, which is freed with the members
    // right after this body. The same kind of test below keeps an older object from wiping the
    // pointer a newer one has set.
    if (Global().m_pSettingsStore == m_settings.get()) Global().m_pSettingsStore = nullptr;
    if (g_pApp == this) g_pApp = nullptr;
}

// ---------------------------------------------------------------- language

int CBaseApp::ReadLanguageIndex(const QString& globalIni)
{
    return Ini::ReadInt(QStringLiteral("General"), QStringLiteral("Language"), 0, globalIni);
}

// An index other than 1 and 2, negative ones included, gives ENG. A setting of 7 therefore loads
// OrvixRes_ENG, while m_language keeps the 7.
QString CBaseApp::LanguageCode(int index)
{
    switch (index) {
    case 1: return QStringLiteral("POR");
    case 2: return QStringLiteral("CHI");
    default: return QStringLiteral("ENG");
    }
}

QString CBaseApp::LanguageBundleName(int index)
{
    return QStringLiteral("OrvixRes_") + LanguageCode(index);
}

// ---- dialogs
QList<QPair<int, QString>> CBaseApp::AvailableLanguages()
{
    // The positions match the indexes of LanguageCode, so another language needs a case there, a
    // name here and a higher loop bound.
    static const char16_t* const names[] = {u"English", u"Portugu\u00eas", u"\u4e2d\u6587"};
    QList<QPair<int, QString>> languages;
    for (int index = 0; index < 3; ++index) {
        // With only the Portuguese bundle absent the result holds the indexes 0 and 2, so a caller
        // must use the stored index and not the position in the list.
        if (!FindResourceLibrary(LanguageBundleName(index)).isEmpty())
            languages.append({index, QString::fromUtf16(names[index])});
    }
    return languages;
}
// ---- end dialogs

bool CBaseApp::LoadLanguageLibrary(int index)
{
    const QString name = LanguageBundleName(index);
    const QString path = FindResourceLibrary(name);
    // ENOENT stands while no bundle path is found. If a path is found but the load fails, the code
    // becomes ENOEXEC for a readable file and EACCES for an unreadable one, and the loader's own
    // reason, when it gives one, replaces the system's text.
    int error = ENOENT;
    QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    if (!path.isEmpty()) {
        QString why;
        if (LoadResourceLibrary(path, &why)) return true;
        error = QFileInfo(path).isReadable() ? ENOEXEC : EACCES;
        reason = why.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : why;
    }
    // No library: the text cannot come from one.
    const QString text = ResFormat(QStringLiteral("Resource DLL load failed with error %d:\n%s"), error,
                                   reason + QStringLiteral(" (") + name + QStringLiteral(")"));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (m_bShowLoadFailure) QMessageBox::critical(nullptr, QString(), text, QMessageBox::Ok);
    m_strLoadFailure = text;
    return false;
}

void CBaseApp::ReadLocaleSeparators()
{
    const QLocale locale = QLocale::system();
    m_decimalSep = locale.decimalPoint().left(4);
    m_thousandSep = locale.groupSeparator().left(4);
    Global().m_numberSettings.thousandsSep = m_thousandSep;
    m_numericPattern = QStringLiteral("(%10123456789)").arg(m_decimalSep);
}

// ---------------------------------------------------------------- edition flags

void CBaseApp::WriteEditionFlags(const QString& valuesIni)
{
    const QString section = QStringLiteral("SpecialValues");
    const CJxCmdLineInfo& cmd = Global().m_cmdInfo;
    const QString on = QStringLiteral("1");
    // Flags that are off are written as well, with a null string and not with a 0.
    auto flag = [&](const char* key, bool set) {
        WriteIniString(section, QString::fromLatin1(key), set ? on : QString(), valuesIni);
    };
    flag("Admin", cmd.m_bAdmin);
    flag("Brio", m_bBrio);
    flag("ListOE", cmd.m_bListOe);
    flag("SymCode", cmd.m_bSymCode);
    for (const char* key : {"Multi", "Scanner", "Lumora", "Tesker", "DemoLive", "PelkQuote"})
        flag(key, false);
}

// ---------------------------------------------------------------- single instance

bool CBaseApp::EnforceSingleInstance()
{
    // The object is kept only when this process is the first, and ExitInstance drops it. A lock
    // that cannot be taken is logged and the start goes on without it, so only a detected second
    // instance returns false.
    m_instance = std::make_unique<CSingleInstance>(m_instanceName);
    m_instance->SetRaiseHandler([this] { RaiseMainWindow(); });
    switch (m_instance->Acquire()) {
    case CSingleInstance::Result::Second: m_instance.reset(); return false;
    case CSingleInstance::Result::Failed:
        Global().WriteLog(QStringLiteral("Single-instance lock not available: ") + m_instance->LockPath());
        m_instance.reset();
        return true;
    case CSingleInstance::Result::First: return true;
    }
    return true;
}

void CBaseApp::RaiseMainWindow()
{
    CMainFrame* frame = ::GetMainFrame();
    if (!frame || !frame->GetWidget()) return;
    QWidget* main = frame->GetWidget();
    if (main->isMinimized()) main->showNormal();
    // A modal dialog blocks input to the main window, so while one is open it is the window to
    // bring forward.
    QWidget* popup = QApplication::activeModalWidget();
    ForceForegroundWindow(popup ? popup : main);
}

// ---------------------------------------------------------------- start-up and exit

bool CBaseApp::IsIdleMessage(UINT message)
{
    return message != WM_TIMER && message != WM_SOCKET_NOTIFY && message != SocketMsgs::Received;
}

void CBaseApp::InstallIdleFilter()
{
    // Only the messages in this list are passed on, so one added to IsIdleMessage must be added
    // here too. For WM_TIMER, IsIdleMessage gives false and the exemption is set to true.
    for (UINT message : {UINT(WM_TIMER), UINT(WM_SOCKET_NOTIFY), UINT(SocketMsgs::Received)})
        SetIdleExempt(message, !IsIdleMessage(message));
}

bool CBaseApp::InitInstance(const QStringList& args)
{
    m_language = ReadLanguageIndex(m_globalIni);
    // Has to come before the first resource text is read, which is the product title below.
    if (!LoadLanguageLibrary(m_language)) return false;
    CGlobal& g = Global();
    g.m_languageCode = LanguageCode(m_language);
    ReadLocaleSeparators();
    g.BuildSettingTranslations();
    const QString title = LoadResString(IDS_PRODUCT_TITLE);
    if (!title.isEmpty()) g.m_productTitle = title;
    g.ParseCommandLine(args);
    // Needs the parsed command line, because m_bMulti skips the check.
    if (m_bCheckInstance && !g.m_cmdInfo.m_bMulti && !EnforceSingleInstance()) return false;
    WriteEditionFlags(m_valuesIni);
    // A save cut by a kill of an earlier run leaves its temporary file beside the file it replaces.
    RegularFile::RemoveStaleTemporaries(QDir::currentPath());
    g.GetCache().Reopen(); // a run after an earlier one's Shutdown in this process

    InstallIdleFilter();

    // The global object receives plain pointers to hosts that this object owns, which is why
    // ExitInstance sets them to null before it resets the owners.
    m_sessionUi = std::make_unique<CAppSessionUi>();
    g.SetLoginUi(m_sessionUi.get());
    g.SetSessionHost(m_sessionUi.get());
    m_windowHost = std::make_unique<CAppWindowHost>();
    g.SetWindowHost(m_windowHost.get());
    m_windowManager = std::make_unique<CWindowManager>(g);
    // ---- window opening: the end of the start-up reopens the desktop
    m_windowManager->m_restoreDesktop = [] { Global().RestoreDesktop(); };
    m_windowManager->m_endModal = [] { EndModalDialogs(); };
    m_shutdownSignal = std::make_unique<CShutdownSignal>(&CBaseApp::OnTerminateRequest);

    auto* frame = new CMainFrame(m_settings.get());
    if (!frame->CreateMainWindow()) {
        frame->DestroyWindow();
        return false;
    }
    m_pMainFrame = frame;
    // The cache's settings and the symbol settings file, once the desktop settings are read.
    CBaseCache& cache = g.GetCache();
    cache.LoadQuoteSettings();
    cache.LoadSymInfo();
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    frame->InitFrame();
    m_pMainFrame = ::GetMainFrame(); // null when a shutdown request came during the login dialog
    return true;
}

int CBaseApp::Run()
{
    // The main window may already be gone (a shutdown request during the login dialog).
    const int code = ::GetMainFrame() ? QApplication::exec() : 0;
    const int exitCode = ExitInstance();
    // A nonzero code from the event loop wins over the exit code: 3 from the loop and 0 from
    // ExitInstance give 3. ExitInstance runs in either case.
    return code != 0 ? code : exitCode;
}

int CBaseApp::ExitInstance()
{
    CGlobal& g = Global();
    g.GetCache().Shutdown(); // once only: the main window's close has usually done it
    g.ShutdownSession();
    g.SetLoginUi(nullptr);
    g.SetSessionHost(nullptr);
    g.SetWindowHost(nullptr);
    // The window manager was built after the two hosts and goes before them.
    m_windowManager.reset();
    m_windowHost.reset();
    m_sessionUi.reset();
    m_shutdownSignal.reset();
    m_instance.reset();
    m_pMainFrame = nullptr;
    // Removes the handler that StopAskingForShutdown installed. That handler writes to the log, so
    // it has to go before the log file is closed.
    SetUnattendedMessageBoxes({});
    CModalLoop::ReopenAll();
    g.CloseLogFile();
    return 0;
}

void CBaseApp::OnTerminateRequest()
{
    if (CMainFrame* frame = ::GetMainFrame()) {
        // Posted and not carried out here, so the close runs from the main window's own message
        // handling.
        frame->PostMessage(CMainFrame::ShutdownMessage());
    } else {
        StopAskingForShutdown();
        QCoreApplication::quit();
    }
}

void CBaseApp::StopAskingForShutdown()
{
    // Installed before CloseAll, so that a box raised while the open dialogs unwind is already
    // logged instead of waiting for an answer.
    SetUnattendedMessageBoxes([](const QString& caption, const QString& text) {
        Global().WriteLog(QStringLiteral("Not shown at shutdown: %1: %2").arg(caption, text));
    });
    CModalLoop::CloseAll();
}

bool CBaseApp::RegisterWindowKind(int windowType, CDocTemplate::FrameFactory create)
{
    // An id of 0 means the type code has no template, and the factory is then left unregistered.
    const quint32 templateId = WindowKindTemplateId(windowType);
    return templateId != 0 && m_templates.RegisterWindowKind(templateId, std::move(create));
}

// MB_OK has the value 0, so passing it alone also brings the exclamation icon. Another style
// without an icon, such as MB_YESNO, goes through unchanged.
int CBaseApp::DoMessageBox(const QString& text, UINT style, UINT)
{
    // A box asked for without any style is the common one: OK with the exclamation icon.
    if (style == 0) style = MB_OK | MB_ICONWARNING;
    return ShowMessageBox(nullptr, text, Global().m_productTitle, style);
}

void CBaseApp::OnAppAbout()
{
    CAboutDlg dlg(::GetMainFrame());
    DoModalDialog(dlg);
}
