// CGlobal: layouts. A layout file is a copy of the desktop file ".\$JuxLast.ini": saving writes
// every window's section into the desktop file and copies it to the layout; loading copies the
// layout over the desktop file (brought up to date by the settings migration) and reopens what it
// lists. The starting layout is copied into place once at start-up.
#include <QTimer>

#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {

// The text after the last folder separator (either kind: layouts may carry ".\" paths).
QString FileNameOf(const QString& path)
{
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(at + 1);
}

// A layout path as saved (".\Layouts\Day.lyt") made usable here.
QString LocalPath(const QString& path)
{
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString CGlobal::LayoutTitle() const
{
    return GetTraderId() + QStringLiteral(" - [") + FileNameOf(m_layoutPath) + QStringLiteral("] ");
}

bool CGlobal::CloseAllWindowsNoSave()
{
    CGeneralMsg noSave;
    noSave.m_Action = 1;
    noSave.m_Value = LoadResString(IDS_GENERAL_NOSAVE);
    if (noSave.m_Value.isEmpty()) noSave.m_Value = QStringLiteral("NoSave");
    bool told = false;
    for (CDataSocket* client : QList<CDataSocket*>(m_localClients)) {
        if (client->m_peerProcessType == 119) continue; // the DDE server stays
        client->SendMsg(noSave);
        told = true;
    }
    CWindowHost& host = GetWindowHost();
    for (CBaseFrame* frame : QList<CBaseFrame*>(m_allFrames))
        host.CloseFrameWithoutSaving(frame);
    return told;
}

void CGlobal::ConvertDesktopFile()
{
    m_conversion.Run();
}

void CGlobal::LoadLayout(const QString& path)
{
    // A save that waited for the earlier restore would write this layout's windows to the other file.
    m_layoutSaveAfterRestore.clear();
    CWindowHost& host = GetWindowHost();
    host.SetWaitCursor(true);
    if (CloseAllWindowsNoSave()) host.WaitMs(500);
    m_layoutPath = path;
    const QString layout = LocalPath(path);
    DataFile::CopyOver(layout, m_desktopFile);
    // An older layout is converted and stored converted, so it is converted once.
    ConvertDesktopFile();
    DataFile::CopyOver(m_desktopFile, layout);
    host.SetMainTitle(LayoutTitle());
    host.ReloadUserSettings();
    m_desktopRestored = false;
    RestoreDesktop();
    host.SetWaitCursor(false);
}

bool CGlobal::DesktopRestoreUnderWay() const
{
    return m_restoreWaitType != 0 || !m_pendingWindowsText.isEmpty();
}

void CGlobal::SaveLayout(const QString& path)
{
    // While the restore still has windows to open (it waits for a satellite it started), a save now
    // would end it and leave those windows out of the layout and the desktop: it runs at the
    // restore's end instead.
    if (DesktopRestoreUnderWay()) {
        m_layoutSaveAfterRestore = path;
        return;
    }
    CWindowHost& host = GetWindowHost();
    host.SetLayoutSaveBusy(true);
    m_layoutSaveInProgress = true;
    m_layoutPath = path;
    ResetInstanceCounters();
    {
        Ini::Batch batch(m_desktopFile);
        host.SaveMainWindowState();
    }
    QList<CDataSocket*> clients;
    for (CDataSocket* client : m_localClients)
        if (client->m_state == SocketStates::Ok) clients.append(client);
    if (clients.isEmpty()) {
        FinishLayoutSave();
        return;
    }
    const int steps = int(m_allFrames.size()) + std::min(int(clients.size()), 100);
    host.CloseProgressWindow();
    host.ShowProgressWindow(LoadResString(IDS_SAVING_LAYOUT), 1000 / std::max(1, steps));
    m_layoutSaveWaiting = 0;
    for (CDataSocket* client : clients) {
        const int type = client->m_peerProcessType;
        m_openAppsText += QString::number(type) + u' ';
        CGeneralMsg save;
        save.m_Action = 28;
        save.m_Value = type == 118 ? QString::number(NextInstanceNumber(type)) : QStringLiteral("0");
        if (client->SendMsg(save)) ++m_layoutSaveWaiting;
    }
    if (m_layoutSaveWaiting == 0) {
        FinishLayoutSave();
        return;
    }
    // A satellite that never answers must not leave the save (and every window command) waiting.
    if (!m_layoutSaveTimer) {
        m_layoutSaveTimer = std::make_unique<QTimer>();
        m_layoutSaveTimer->setSingleShot(true);
        QObject::connect(m_layoutSaveTimer.get(), &QTimer::timeout, [this] {
            if (!m_layoutSaveInProgress || m_layoutSaveWaiting == 0) return;
            WriteLog(QStringLiteral("Layout save: %1 satellite(s) did not answer; the save goes on without them.")
                         .arg(m_layoutSaveWaiting));
            m_layoutSaveWaiting = 0;
            FinishLayoutSave();
        });
    }
    m_layoutSaveTimer->start(m_layoutSaveWaitMs);
}

void CGlobal::OnSatelliteLayoutSaved(CDataSocket* client)
{
    if (!m_layoutSaveInProgress || m_layoutSaveWaiting <= 0) return;
    GetWindowHost().StepProgressWindow();
    if (--m_layoutSaveWaiting > 0) return;
    if (m_layoutSaveTimer) m_layoutSaveTimer->stop();
    FinishLayoutSave();
}

void CGlobal::FinishLayoutSave()
{
    CWindowHost& host = GetWindowHost();
    if (m_layoutSaveTimer) m_layoutSaveTimer->stop();
    {
        // Every window's section and the list go to the desktop file in one write, before the copy.
        Ini::Batch batch(m_desktopFile);
        TakeStackingSnapshot();
        for (CBaseFrame* frame : QList<CBaseFrame*>(m_allFrames)) {
            const int type = host.FrameWindowType(frame);
            ListFrameInDesktop(frame, type);
            host.SaveFrameState(frame, NextInstanceNumber(type));
            host.StepProgressWindow();
        }
        WriteOpenAppsList();
    }
    DataFile::CopyOver(m_desktopFile, LocalPath(m_layoutPath));
    host.CloseProgressWindow();
    host.SetMainTitle(LayoutTitle());
    host.ShowMessageBox(ResFormat(LoadResString(IDS_LAYOUT_SAVED), FileNameOf(m_layoutPath)),
                        NoticeIcons::Information);
    ResetInstanceCounters();
    m_layoutSaveInProgress = false;
    m_layoutSaveWaiting = 0;
    host.SetLayoutSaveBusy(false);
    host.RunIdleOnce();
}

bool CGlobal::CopyDesktopToLayout()
{
    return !m_layoutPath.isEmpty() && DataFile::CopyOver(m_desktopFile, LocalPath(m_layoutPath));
}

void CGlobal::CopyStartingLayout(const QString& section)
{
    QString path;
    ReadIniString(*this, section, QStringLiteral("StartingLayout"), QString(), path, 512, m_valuesFile);
    m_layoutPath = path;
    if (!path.isEmpty()) DataFile::CopyOver(LocalPath(path), m_desktopFile);
    ConvertDesktopFile();
    if (!path.isEmpty()) DataFile::CopyOver(m_desktopFile, LocalPath(path));
}
