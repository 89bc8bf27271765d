/*
 * Carries events, commands and linked symbols between the frames of this process, the main window
 * and the satellite programs connected as local clients. The list of frames lives in CGlobal; this
 * class adds the state of each satellite, the Link Windows mode and the flag that the desktop has
 * been restored. News for satellites leaves as numbered messages, while frames are called directly
 * through ForEachFrame. Requests coming in are numbered too, and RunGeneralAction turns them into
 * calls of the same methods. A frame must be registered to be reached, and FinishStartup restores
 * the desktop once.
 */
#include "app/frames/WindowManager.h"

#include <QDateTime>
#include <QSet>
#include <QTime>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "app/frames/BaseFrame.h"
#include "app/shell/MainFrame.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/LoeOpenText.h"
#include "platform/ResourceIds.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/WindowUtils.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
constexpr int kDdeServerType = 119; // 'w': never cycled to
constexpr int kLogoutResubscribeCode = 43;

bool IsOrderType(int type)
{
    return CGlobal::IsOrderEntryWindowType(type);
}
} // namespace

CWindowManager::CWindowManager(CGlobal& global) : m_global(global)
{
    // The first manager made for a global is the one Get returns. A later one leaves the pointer
    // alone, and the destructor clears it only when it is its own.
    if (!m_global.m_pWindowManager) m_global.m_pWindowManager = this;
}

CWindowManager::~CWindowManager()
{
    // keys() gives a list of its own, so the loop does not depend on the container that the
    // spreads are deleted from.
    for (const QString& name : Spreads().keys())
        DeleteSpread(name);
    if (m_global.m_pWindowManager == this) m_global.m_pWindowManager = nullptr;
}

CWindowManager* CWindowManager::Get()
{
    // Null until a manager has been made and again after it is destroyed, so callers have to
    // check.
    return Global().m_pWindowManager;
}

// -------------------------------------------------------------------------- registration

void CWindowManager::RegisterFrame(CBaseFrame* frame, int refresh)
{
    if (!frame) return;
    // The checks keep a frame at most once in each list, or a repeated registration would have it
    // called twice per broadcast. Registering again with another refresh rate adds the frame to
    // that list without taking it off the first.
    if (!m_global.m_allFrames.contains(frame)) m_global.m_allFrames.append(frame);
    if (refresh == Refresh125ms && !m_global.m_fastRefreshFrames.contains(frame))
        m_global.m_fastRefreshFrames.append(frame);
    if (refresh == Refresh250ms && !m_global.m_refreshFrames2.contains(frame)) m_global.m_refreshFrames2.append(frame);
}

void CWindowManager::UnregisterFrame(CBaseFrame* frame)
{
    if (!frame) return;
    // Subscriptions are dropped only for a frame that is still listed. A second call for the same
    // frame therefore comes down to the removals below, which do nothing when there is nothing to
    // remove.
    if (m_global.m_allFrames.contains(frame)) {
        m_global.GetRegTable().UnregisterReceiver(frame);
        DropSpreadSubscriptions(frame);
        m_global.m_allFrames.removeAll(frame);
    }
    m_global.m_fastRefreshFrames.removeAll(frame);
    m_global.m_refreshFrames2.removeAll(frame);
}

const QList<CBaseFrame*>& CWindowManager::Frames() const
{
    return m_global.m_allFrames;
}

void CWindowManager::SaveDesktopAndCloseAll(CGlobal& g)
{
    // Before the login's restore has begun (an exit while logging in) none of the desktop's windows is
    // open: the list the file holds stays for the next start (and is written empty when there is none).
    const bool desktopPending = g.m_pWindowManager && !g.m_pWindowManager->m_bDesktopRestored && g.m_allFrames.isEmpty();
    // A restore still under way (waiting for a satellite to start) has windows to open: they stay listed
    // after the open ones, as they came in the list, so each keeps its section.
    const QString pending = g.m_pendingWindowsText.trimmed();
    Ini::Batch batch(g.m_desktopFile);
    // satellites: the counters and the list start over with the local clients (each told to save)
    g.SaveLocalClientsState();
    g.TakeStackingSnapshot();
    // Walks a copy, because a frame that closes can unregister itself and so change m_allFrames
    // during the loop.
    for (CBaseFrame* frame : QList<CBaseFrame*>(g.m_allFrames)) {
        const int type = frame->m_nWindowType;
        // Listing and numbering happen in the same pass, so the order of the windows in the list
        // follows the order in which each type's instance numbers are handed out.
        g.ListFrameInDesktop(frame, type);
        frame->SaveStateAndClose(g.NextInstanceNumber(type));
    }
    if (!pending.isEmpty()) g.m_openAppsText += pending + u' ';
    // Used as the default of the read below, to tell a missing entry from an empty one. If
    // "OpenApps" exists but is empty, the read differs from this text and the file's list stays as
    // it is.
    const QString missing = QStringLiteral("\x01");
    if (desktopPending &&
        Ini::ReadString(CGlobal::GetMainSectionName(), QStringLiteral("OpenApps"), missing, g.m_desktopFile) != missing)
        return;
    g.WriteOpenAppsList();
}

CBaseFrame* CWindowManager::FindFrame(qint32 id) const
{
    for (CBaseFrame* frame : m_global.m_allFrames)
        if (frame && frame->ReceiverId() == id) return frame;
    return nullptr;
}

bool CWindowManager::IsOpen(const CBaseFrame* frame) const
{
    // Only the pointer is compared and nothing is read through it, so a frame that may already be
    // deleted can be asked about. The cast just fits the element type of the list.
    return frame && m_global.m_allFrames.contains(const_cast<CBaseFrame*>(frame));
}

CBaseFrame* CWindowManager::MainWindow() const
{
    // An override counts even when it is null; there is then no main window, which is why callers
    // test the result.
    if (m_hasMainOverride) return m_mainOverride;
    return GetMainFrame();
}

void CWindowManager::ForEachFrame(const std::function<void(CBaseFrame*)>& fn, bool withMain, CBaseFrame* skip)
{
    // A window closed by an earlier window's hook is skipped.
    const QList<CBaseFrame*> frames = m_global.m_allFrames;
    // Frames opened by a hook are not in the copy, so they are not told in this pass.
    for (CBaseFrame* frame : frames)
        if (frame && frame != skip && m_global.m_allFrames.contains(frame)) fn(frame);
    // The main window comes last and is not checked against the list of frames.
    if (withMain)
        if (CBaseFrame* main = MainWindow(); main && main != skip) fn(main);
}

// ---------------------------------------------------------------------------- satellites

CWindowManager::SatelliteState& CWindowManager::SatelliteOf(const CDataSocket* client)
{
    // Entries of connections that have gone are dropped as they are met.
    for (auto it = m_satellites.begin(); it != m_satellites.end();) {
        // erase already returns the next position, so the iterator is advanced only in the other
        // branch.
        if (!m_global.m_localClients.contains(const_cast<CDataSocket*>(it.key())))
            it = m_satellites.erase(it);
        else
            ++it;
    }
    // Makes a default entry for a client met for the first time. The reference should be used at
    // once, as the callers here do, since a later call may erase entries or add one.
    return m_satellites[client];
}

QList<CDataSocket*> CWindowManager::Satellites() const
{
    QList<CDataSocket*> list;
    // Keeps the order of m_localClients, which is also the order of the satellites when cycling
    // through windows.
    for (CDataSocket* client : m_global.m_localClients)
        if (CDataSocket::IsLive(client)) list.append(client);
    return list;
}

void CWindowManager::SendToSatellite(CDataSocket* client, int kind, const QString& value)
{
    if (!client) return;
    // When the hook is set it takes over each send, and the state of the socket does not matter.
    // Without it, a message to a client that is not in the Ok state is dropped, not kept for
    // later.
    if (m_sendToSatellite) {
        m_sendToSatellite(client, kind, value);
        return;
    }
    if (client->m_state != SocketStates::Ok) return;
    CGeneralMsg msg;
    msg.m_Action = kind;
    msg.m_Value = value;
    client->SendMsg(msg);
}

void CWindowManager::SendToSatellites(int kind, const QString& value, const CDataSocket* skip)
{
    // The client to skip is the one the news came from, so it does not get its own message back;
    // with null, each live satellite is told.
    for (CDataSocket* client : Satellites())
        if (client != skip) SendToSatellite(client, kind, value);
}

// ------------------------------------------------------------------ activation and cycling

void CWindowManager::BringToFront(CBaseFrame* frame)
{
    // Null is accepted so that callers can pass MainWindow() without a check.
    if (!frame) return;
    if (m_bringToFront)
        m_bringToFront(frame);
    else
        ForceForegroundWindow(frame->GetWidget());
}

bool CWindowManager::InCycle(CDataSocket* client, int typeFilter, bool all)
{
    const int type = client->m_peerProcessType;
    // A filter of 0 lets each type through except the server type, which stays out even when all
    // windows are asked for.
    if (type == kDdeServerType || (typeFilter && type != typeFilter)) return false;
    return all || SatelliteOf(client).tabStop;
}

bool CWindowManager::InCycle(const CBaseFrame* frame, int typeFilter, bool all)
{
    const int type = frame->m_nWindowType;
    if (type == kDdeServerType || (typeFilter && type != typeFilter)) return false;
    return all || frame->m_bTabStop;
}

void CWindowManager::ActivateNextWindow(CDataSocket* currentClient, CBaseFrame* current, int typeFilter,
                                        bool tabStopsOnly)
{
    // The cycle runs through the satellites, the frames, the main window and then back to the
    // start. With satellites A and B, frames X and Y and no filter, X is followed by Y, Y by the
    // main window, and the main window by A.
    const bool all = !tabStopsOnly;
    bool passed = false;
    if (currentClient) {
        for (CDataSocket* client : Satellites()) {
            if (!passed) {
                // Turns true at the current window, so the next entry is the first one considered.
                // It stays true into the loop over the frames, which is how the last satellite
                // leads on to the first frame.
                passed = client == currentClient;
            } else if (InCycle(client, typeFilter, all)) {
                SendToSatellite(client, 15);
                return;
            }
        }
    }
    // The copy keeps the loop valid if activating a window changes the list of frames.
    for (CBaseFrame* frame : QList<CBaseFrame*>(m_global.m_allFrames)) {
        if (!passed) {
            passed = frame == current;
        } else if (InCycle(frame, typeFilter, all)) {
            BringToFront(frame);
            return;
        }
    }
    // A search for one type passes over the main window and goes straight to the wrap-around.
    if (!typeFilter) {
        CBaseFrame* main = MainWindow();
        if (main && main != current && (all || main->m_bTabStop)) {
            BringToFront(main);
            return;
        }
    }
    // Starts over from the front. The search may come back to the current window itself when
    // nothing else is in the cycle.
    ActivateFirstWindow(typeFilter, tabStopsOnly);
}

void CWindowManager::ActivateFirstWindow(int typeFilter, bool tabStopsOnly)
{
    const bool all = !tabStopsOnly;
    // Satellites come first here as well, so that wrapping round continues the same order. The
    // main window is not tried, and nothing happens when no window qualifies.
    for (CDataSocket* client : Satellites()) {
        if (InCycle(client, typeFilter, all)) {
            SendToSatellite(client, 15);
            return;
        }
    }
    for (CBaseFrame* frame : QList<CBaseFrame*>(m_global.m_allFrames)) {
        if (InCycle(frame, typeFilter, all)) {
            BringToFront(frame);
            return;
        }
    }
}

void CWindowManager::ActivatePreviousWindow(CDataSocket* currentClient, CBaseFrame* current)
{
    const QList<CDataSocket*> clients = Satellites();
    const QList<CBaseFrame*> frames = m_global.m_allFrames;
    // The same order walked backwards, without a type filter or tab stops. With satellites A and B
    // and frames X and Y, Y leads to X, X to B, B to A, and A to the main window.
    if (current) {
        const qsizetype at = frames.indexOf(current);
        // For a window that is not in the list, at is -1: no frame is tried and the search goes on
        // with the last satellite.
        for (qsizetype i = at - 1; i >= 0 && at >= 0; --i) {
            if (frames[i]->m_nWindowType == kDdeServerType) continue;
            BringToFront(frames[i]);
            return;
        }
        for (qsizetype i = clients.size() - 1; i >= 0; --i) {
            if (clients[i]->m_peerProcessType == kDdeServerType) continue;
            SendToSatellite(clients[i], 15);
            return;
        }
    } else if (currentClient) {
        const qsizetype at = clients.indexOf(currentClient);
        // Only the satellites before this one are tried. The frames come after them in the order,
        // so the first satellite falls through to the main window.
        for (qsizetype i = at - 1; i >= 0 && at >= 0; --i) {
            if (clients[i]->m_peerProcessType == kDdeServerType) continue;
            SendToSatellite(clients[i], 15);
            return;
        }
    }
    BringToFront(MainWindow());
}

void CWindowManager::ActivateLastWindow()
{
    const QList<CBaseFrame*> frames = m_global.m_allFrames;
    // Frames follow the satellites in the cycle, so the last frame is the end of it; the
    // satellites are searched only when there is no frame to show.
    for (qsizetype i = frames.size() - 1; i >= 0; --i) {
        if (frames[i]->m_nWindowType == kDdeServerType) continue;
        BringToFront(frames[i]);
        return;
    }
    const QList<CDataSocket*> clients = Satellites();
    for (qsizetype i = clients.size() - 1; i >= 0; --i) {
        if (clients[i]->m_peerProcessType == kDdeServerType) continue;
        SendToSatellite(clients[i], 15);
        return;
    }
}

void CWindowManager::ActivateWindowOrClient(qint64 handle)
{
    for (CDataSocket* client : Satellites()) {
        // The handle may be the client's address or the thread id its program reported. Both are
        // compared at full width, before the value is cut to 32 bits to be looked up as a frame's
        // receiver id.
        if (qint64(reinterpret_cast<quintptr>(client)) == handle || client->m_peerThreadId == handle) {
            SendToSatellite(client, 15);
            return;
        }
    }
    if (CBaseFrame* frame = FindFrame(qint32(handle))) {
        BringToFront(frame);
        return;
    }
    BringToFront(MainWindow());
}

void CWindowManager::ActivatePositionSummary()
{
    // Takes the first frame of the type in registration order and does nothing when there is none;
    // satellites are not searched.
    for (CBaseFrame* frame : m_global.m_allFrames)
        if (frame->m_nWindowType == 106) return BringToFront(frame);
}

void CWindowManager::ActivateOrderEntry()
{
    for (CBaseFrame* frame : m_global.m_allFrames)
        if (frame->m_nWindowType == 101) return BringToFront(frame);
}

CWindowManager::OrderWindow CWindowManager::FindNextOrderWindow(int group, CDataSocket* currentClient,
                                                                CBaseFrame* current)
{
    // Group 0 stands for a window that is not linked, so it has no next window.
    if (group <= 0) return {};
    QList<OrderWindow> candidates;
    bool passed = false;
    OrderWindow after;
    // The current window is a candidate too (alone in its group, it is its own next).
    const auto consider = [&](const OrderWindow& w, bool isCurrent, bool matches) {
        // Matches are collected from the start of the list, and the first one met after the
        // current window is kept apart. For A, B and C in one group with B current, after is C;
        // with C current, after stays null and the first candidate, A, is returned.
        if (matches) {
            candidates.append(w);
            if (passed && after.IsNull()) after = w;
        }
        // Set only after the match has been handled, or the current window would be taken as its
        // own successor.
        if (isCurrent) passed = true;
    };
    for (CDataSocket* client : Satellites()) {
        const bool orderType = IsOrderType(client->m_peerProcessType);
        consider({client, nullptr}, orderType && client == currentClient,
                 orderType && SatelliteOf(client).linkGroup == group);
    }
    for (CBaseFrame* frame : m_global.m_allFrames) {
        const bool orderType = IsOrderType(frame->m_nWindowType);
        consider({nullptr, frame}, orderType && frame == current, orderType && frame->GetLinkGroup() == group);
    }
    // A current window that was not found, or is not of an order type, gives no result instead of
    // the first window of the group.
    if (!passed) return {};
    if (!after.IsNull()) return after;
    return candidates.isEmpty() ? OrderWindow{} : candidates.first();
}

void CWindowManager::ActivateNextOrderWindow(int group, CDataSocket* currentClient, CBaseFrame* current)
{
    const OrderWindow next = FindNextOrderWindow(group, currentClient, current);
    // A satellite is told by message, a frame by a direct call. When no window was found both
    // pointers are null and nothing happens.
    if (next.client)
        SendToSatellite(next.client, 50);
    else if (next.frame)
        next.frame->MarkAsNextOrderWindow();
}

void CWindowManager::MinimizeAll()
{
    SendToSatellites(11);
    // The command is posted, so the frames minimise when their messages are handled and not inside
    // this loop.
    ForEachFrame([](CBaseFrame* frame) { frame->PostMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); }, true);
}

void CWindowManager::RestoreAll(CBaseFrame* leaveOut)
{
    SendToSatellites(12);
    // The frame left out gets no restore command, but it is still raised at the end.
    ForEachFrame([](CBaseFrame* frame) { frame->PostMessage(WM_SYSCOMMAND, SC_RESTORE, 0); }, true, leaveOut);
    // Raised in order: the main window, the other windows, the one left out last (uppermost).
    const auto raise = [](CBaseFrame* frame) {
        if (frame) RaiseWindow(frame->GetWidget());
    };
    CBaseFrame* main = MainWindow();
    if (main != leaveOut) raise(main);
    ForEachFrame(raise, false, leaveOut);
    // With no frame left out this passes null, which the lambda ignores.
    raise(leaveOut);
}

void CWindowManager::CancelAllOpenOrders(CBaseFrame* window)
{
    // The question is asked unless the setting is present with the value 0.
    const bool confirm =
        m_global.GetWindowHost().ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("MultiCxlConfirm"), 1) != 0;
    bool go = true;
    if (confirm) {
        const QString text = LoadResString(2920);
        const QString caption = LoadResString(2921);
        // No is the default: a stray Enter cancels nothing.
        go = m_global.GetWindowHost().AskQuestion(
            text.isEmpty() ? QStringLiteral("Are you sure you want to cancel all of the open orders?") : text,
            caption.isEmpty() ? QStringLiteral("Cancel All Open Orders Confirmation") : caption, true);
    }
    if (go) m_global.GetCache().CancelAllOpenOrders();
    // Done whatever the answer was, so the window that asked is in front again after the question.
    BringToFront(window);
}

// ------------------------------------------------------------------ Link Windows and linking

QSet<int> CWindowManager::UsedLinkGroups() const
{
    QSet<int> used;
    for (CBaseFrame* frame : m_global.m_allFrames)
        used.insert(frame->GetLinkGroup());
    if (CBaseFrame* main = MainWindow()) used.insert(main->GetLinkGroup());
    // Reads the map directly, because this method is const and SatelliteOf can change the map.
    // Entries of connections that have gone may still be there, so each is checked against the
    // list of clients.
    for (auto it = m_satellites.constBegin(); it != m_satellites.constEnd(); ++it)
        if (m_global.m_localClients.contains(const_cast<CDataSocket*>(it.key()))) used.insert(it->linkGroup);
    return used;
}

int CWindowManager::FindFreeLinkGroup() const
{
    // With groups 0, 1, 2 and 4 in use the result is 3. The result is 0, no group, when 1 to 999
    // are all taken.
    const QSet<int> used = UsedLinkGroups();
    for (int group = 1; group <= 999; ++group)
        if (!used.contains(group)) return group;
    return 0;
}

void CWindowManager::StartLinkWindows(const QString& text1, const QString& text2)
{
    m_bLinkWindows = true;
    m_nLinkWindowsGroup = FindFreeLinkGroup();
    // The two texts are filled in by one call, so a "%3" inside the first text is not taken for a
    // place to fill.
    SendToSatellites(19, QStringLiteral("%1, %2, %3").arg(m_nLinkWindowsGroup).arg(text1, text2));
    m_strLinkText1 = text1;
    m_strLinkText2 = text2;
    ForEachFrame([&](CBaseFrame* frame) { frame->OfferLinkGroup(text1, text2); });
}

void CWindowManager::StopLinkWindows()
{
    // Only the flag is reset. The group number and the two texts keep their last values, so they
    // mean something only while the flag is set.
    m_bLinkWindows = false;
    SendToSatellites(20);
    ForEachFrame([](CBaseFrame* frame) {
        frame->ClearPendingLink();
        frame->EndLinkCursor();
    });
}

void CWindowManager::BroadcastLinkedSymbol(const QString& symbol, const QString& text, int group,
                                           CDataSocket* originClient, CBaseFrame* origin, const CLinkQuote& quote)
{
    // Only a real group reaches the automation clients and the linked windows; the link target at
    // the end is served in either case.
    if (group > 0) {
        // The automation clients hear of the link before the windows.
        m_global.GetAutomationHost().QueueLinkSymbolEvent(group, symbol, text);
        const int originType = originClient ? originClient->m_peerProcessType : origin ? origin->m_nWindowType : 0;
        const bool originOrder = IsOrderType(originType);
        const bool noSimLinking =
            m_global.GetWindowHost().ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("DisableSimLinking"),
                                                    0) != 0;
        // The group goes last so that the text may contain commas; action 21 reads the value the
        // same way.
        const QString value = QStringLiteral("%1, %2,%3").arg(symbol, text).arg(group);
        for (CDataSocket* client : Satellites()) {
            if (noSimLinking) {
                // A client that is not connected is passed over unless the hook is set, since the
                // hook needs no socket.
                if (client->m_state != SocketStates::Ok && !m_sendToSatellite) continue;
                const int type = client->m_peerProcessType;
                // An order satellite is passed over when the symbol came from an order window, and
                // any other satellite when it has the origin's type. Both rules also catch the
                // origin itself, so it needs no comparison of its own here.
                if (IsOrderType(type) ? originOrder : type == originType) continue;
            } else if (client == originClient) {
                continue;
            }
            SendToSatellite(client, 21, value);
        }
        ForEachFrame(
            [&](CBaseFrame* frame) {
                // Among the frames only order window to order window is held back; a frame of
                // another type still gets the symbol from one of its own type.
                if (noSimLinking && originOrder && IsOrderType(frame->m_nWindowType)) return;
                frame->OnLinkedSymbol(symbol, text, group, quote);
            },
            false, origin);
    }
    CBaseFrame* target = LinkTarget();
    // The -1 marks a symbol that arrives because the window is the link target and not through a
    // group. A frame that is the target may already have been called with the group above.
    if (target && target != origin) target->OnLinkedSymbol(symbol, text, -1, quote);
}

CBaseFrame* CWindowManager::LinkTarget() const
{
    // Frames are asked before the main window, and the first one with the flag wins.
    for (CBaseFrame* frame : m_global.m_allFrames)
        if (frame->m_bLinkTarget) return frame;
    CBaseFrame* main = MainWindow();
    return main && main->m_bLinkTarget ? main : nullptr;
}

void CWindowManager::ClearOtherLinkTargets(CBaseFrame* target)
{
    // The main window is included, so at most the given target keeps its flag; passing null clears
    // them all.
    ForEachFrame([](CBaseFrame* frame) { frame->m_bLinkTarget = false; }, true, target);
}

void CWindowManager::SwitchToFocusWindow(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol)
{
    // A satellite is named by its thread id and a frame by its receiver id, the two kinds of id
    // that ActivateWindowOrClient can look up; 0 means no sender is known.
    const qint64 id = originClient ? originClient->m_peerThreadId : sender ? sender->ReceiverId() : 0;
    SendToSatellites(45, QStringLiteral("%1, %2").arg(id).arg(symbol), originClient);
    ForEachFrame([&](CBaseFrame* frame) { frame->OnFocusWindowSymbol(originClient, sender, symbol); }, false, sender);
}

void CWindowManager::SetFocusWindowFrame(CDataSocket* originClient, CBaseFrame* focus)
{
    SendToSatellites(46, QString(), originClient);
    // Nothing is set on the focus window itself; the others are cleared. When a satellite takes
    // the focus, focus is null and each frame here is cleared.
    ForEachFrame([](CBaseFrame* frame) { frame->ClearFocusWindow(); }, false, focus);
}

void CWindowManager::SendDroppedSymbolToAutomation(int group, const QString& symbol, const QString& text)
{
    m_global.GetAutomationHost().QueueSymbolDropEvent(group, symbol.trimmed(), text.trimmed());
}

// ------------------------------------------------------------------------------ lifecycle

void CWindowManager::FinishStartup()
{
    // Returns without a trace while the data is not ready, so it can be called early and again
    // later.
    if (!m_global.m_dataReady) return;
    m_global.AddLoginProgress(LoadResString(IDS_PROGRESS_DATA_RECEIVED), false);
    CBaseCache& cache = m_global.GetCache();
    // The cache is loaded before the frames hear that the start-up is complete, so their hooks
    // find it filled.
    cache.LoadDeskFile();
    cache.LoadMasterGroups();
    m_global.CloseLoginProgress();
    BroadcastStartupComplete();
    if (!m_bDesktopRestored) {
        // Set before any window is opened, so a further call cannot restore the desktop twice.
        // From here on SaveDesktopAndCloseAll also takes an empty list of frames as the real state
        // of the desktop.
        m_bDesktopRestored = true;
        // satellites: the sheet-quote add-on and the DDE server, then the desktop's windows
        m_global.StartSatellitesAtStartup();
        if (m_restoreDesktop) m_restoreDesktop();
        // A layout save asked for before the restore: now (it waits on when the restore still does).
        if (!m_global.m_layoutSaveAfterRestore.isEmpty())
            m_global.SaveLayout(std::exchange(m_global.m_layoutSaveAfterRestore, QString()));
    }
    if (m_global.GetStationType() != 'S') m_global.GetCache().RecalcAllPositions();
    if (CMainFrame* main = GetMainFrame()) main->m_bStartupDone = true;
    m_global.GetWindowHost().RunIdleOnce();
}

void CWindowManager::ResubscribeAll(bool cacheToo)
{
    // The cache's own subscriptions first, once the start-up has made them the first time.
    if (cacheToo && m_bDesktopRestored && !m_global.m_freshLoginPending) m_global.GetCache().LoadDeskFile();
    SendToSatellites(4);
    ForEachFrame([](CBaseFrame* frame) { frame->RegisterSubscriptions(); });
    if (m_global.m_freshLoginPending) {
        // Cleared before the logout, so this branch runs once for each fresh login, even if the
        // steps below lead back here.
        m_global.m_freshLoginPending = false;
        m_global.Logout(CGlobal::LogoutResubscribe, kLogoutResubscribeCode, false, QString());
        // The data server is chosen from the server list unless the command line named it.
        m_global.ConnectDataSocket(!m_global.m_cmdInfo.m_bServerParams);
    }
    m_global.GetWindowHost().RunIdleOnce();
}

void CWindowManager::OnDataConnectionLost()
{
    SendToSatellites(5);
    ForEachFrame([](CBaseFrame* frame) { frame->OnDisconnected(); });
}

void CWindowManager::CloseOrderMaintWindows()
{
    // Closing from inside the loop works because ForEachFrame walks a copy and skips frames that
    // are no longer registered.
    ForEachFrame([](CBaseFrame* frame) {
        if (frame->m_nWindowType == 111 || frame->m_nWindowType == 112) frame->CloseWithoutSaving();
    });
}

void CWindowManager::RequestPositionsNow()
{
    if (CMainFrame* main = GetMainFrame()) main->KillTimer(12);
    m_global.GetWindowHost().RequestPositionsNow();
}

void CWindowManager::StopMailBlink()
{
    SendToSatellites(17);
    if (CMainFrame* main = GetMainFrame()) {
        main->KillTimer(CMainFrame::TimerBlink);
        main->m_bBlinkPhase = false;
    }
    // The phase and this flag are reset before the indicators and frames are updated, so whatever
    // reads them while redrawing finds the blinking over.
    CBaseFrame::s_bNewMail = false;
    if (CMainFrame* main = GetMainFrame()) main->UpdateIndicators();
    BroadcastBlink();
}

bool CWindowManager::BlinkPhase() const
{
    const CMainFrame* main = GetMainFrame();
    return main && main->m_bBlinkPhase;
}

void CWindowManager::RefreshAllTitles()
{
    // The main window's title keeps the product's name after its own text.
    if (CBaseFrame* main = MainWindow()) main->SetFrameTitle(main->GetTitle());
    ForEachFrame([](CBaseFrame* frame) { frame->UpdateTitleLinkGroup(); });
}

void CWindowManager::SetServerTime(const QString& hhmmss)
{
    const QTime time = QTime::fromString(hhmmss.trimmed(), QStringLiteral("hh:mm:ss"));
    // A text that is not a time leaves the offset as it was, though satellites and frames are
    // still told below.
    if (time.isValid()) {
        const QDateTime now = WallClock::Now();
        // The seconds to add to the local clock to get the server's: at 10:00:00 here, a server
        // time of 10:00:05 gives 5.
        m_global.m_serverTimeOffset = now.secsTo(QDateTime(now.date(), time));
    }
    SendToSatellites(90000);
    ForEachFrame([](CBaseFrame* frame) { frame->OnServerTimeChanged(); });
}

void CWindowManager::SetTimeZone(double hours)
{
    // Hours may be fractional and negative: 5.5 becomes 19800 seconds. The value is kept here and
    // in the global.
    m_timeZoneOffset = qint64(hours * 3600);
    m_global.m_timeZoneOffset = m_timeZoneOffset;
    SendToSatellites(90016);
    ForEachFrame([](CBaseFrame* frame) { frame->OnTimeZoneChanged(); });
}

// ----------------------------------------------------------------------------- broadcasts

void CWindowManager::BroadcastLoginStarting()
{
    if (m_endModal) m_endModal();
    ForEachFrame([](CBaseFrame* frame) { frame->OnLoginStarting(); }, true);
}

void CWindowManager::BroadcastAccountListReset()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnAccountListReset(); }, true);
}

void CWindowManager::BroadcastAccountListComplete()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnAccountListComplete(); }, true);
}

void CWindowManager::BroadcastStartupComplete()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnStartupComplete(); }, true);
}

void CWindowManager::BroadcastPositionTotalsUpdated()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnPositionTotalsUpdated(); }, true);
}

void CWindowManager::BroadcastOrderSettingsChanged(int value, const QString& mask)
{
    // The satellites get the code alone; the value and the mask go only to the frames.
    SendToSatellites(82);
    ForEachFrame([&](CBaseFrame* frame) {
        frame->OnOrderSettingsChanged(value, mask);
        frame->RecolourCaption();
    });
}

void CWindowManager::BroadcastAlertTriggered(CAlert& alert, const QString& text)
{
    SendToSatellites(41, text);
    // The frames get the caller's own alert object, while the satellites above were sent just its
    // text.
    ForEachFrame([&](CBaseFrame* frame) { frame->OnAlertTriggered(alert); });
}

void CWindowManager::BroadcastAlertChanged(CAlert& alert)
{
    ForEachFrame([&](CBaseFrame* frame) { frame->OnAlertChanged(alert); });
}

void CWindowManager::AnnounceQuoteItem(CQuoteInfo& item)
{
    // Symbol "ABC" on exchange 'N' gives "ABC@N". The cast to quint8 keeps a char above 127 from
    // being sign-extended into a different character.
    const QString key = item.m_Symbol + QLatin1Char('@') + QChar(char16_t(quint8(item.m_Exch)));
    if (CBaseFrame* main = MainWindow()) m_global.GetRegTable().Register(key, MsgTypes::QuoteMsg, main);
    SendToSatellites(78, item.m_Symbol);
    ForEachFrame([&](CBaseFrame* frame) { frame->OnQuoteItemCreated(item); });
}

void CWindowManager::BroadcastBlink()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnBlink(); });
}

void CWindowManager::BroadcastCacheRefresh5s()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnCacheRefresh5s(); });
}

void CWindowManager::BroadcastOrderListLoaded(char instrument)
{
    // While the start-up progress is shown the event is dropped, not kept for later. Without the
    // hook it is passed on at once.
    if (m_startupProgressShown && m_startupProgressShown()) return;
    ForEachFrame([=](CBaseFrame* frame) { frame->OnOrderListLoaded(instrument); });
}

void CWindowManager::BroadcastTradeListLoaded(char instrument)
{
    if (m_startupProgressShown && m_startupProgressShown()) return;
    ForEachFrame([=](CBaseFrame* frame) { frame->OnTradeListLoaded(instrument); });
}

void CWindowManager::BroadcastItemInfoCreated(const QString& key, CItemInfo* aggregate)
{
    // Dropped during the start-up progress too, so a frame cannot count on hearing of each item
    // created before then.
    if (m_startupProgressShown && m_startupProgressShown()) return;
    ForEachFrame([&](CBaseFrame* frame) { frame->OnItemInfoCreated(key, aggregate); });
}

void CWindowManager::BroadcastRouteListLoaded()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnRouteListLoaded(); });
}

void CWindowManager::BroadcastMdxReply(CBaseMsg& reply)
{
    ForEachFrame([&](CBaseFrame* frame) { frame->OnMdxListReply(reply); });
}

void CWindowManager::BroadcastMakerFiltersChanged(const QStringList& lists)
{
    ForEachFrame([&](CBaseFrame* frame) { frame->OnMakerFiltersChanged(lists); });
}

void CWindowManager::BroadcastFeesChanged()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnFeesChanged(); });
}

void CWindowManager::BroadcastBrokerCodesChanged()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnBrokerCodesChanged(); });
}

void CWindowManager::BroadcastClientCommand9()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnClientCommand9(); });
}

void CWindowManager::BroadcastClientCommand10()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnClientCommand10(); });
}

void CWindowManager::BroadcastClientCommand13()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnClientCommand13(); });
}

void CWindowManager::BroadcastOptionsRiskChanged(CBaseFrame* sender)
{
    // The sender is skipped, so a window does not react to its own change.
    ForEachFrame([](CBaseFrame* frame) { frame->OnOptionsRiskChanged(); }, false, sender);
}

void CWindowManager::BroadcastMasterGroupChanged(const QString& group, CMasterGroup* record, char action)
{
    ForEachFrame([&](CBaseFrame* frame) { frame->OnMasterGroupChanged(group, record, action); });
}

void CWindowManager::BroadcastMasterGroupsLoaded()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnMasterGroupsLoaded(); });
}

void CWindowManager::BroadcastDeskItemChange(CDeskStageOrder* item, char action)
{
    ForEachFrame([&](CBaseFrame* frame) { frame->OnDeskItemChange(item, action); });
}

void CWindowManager::BroadcastQuoteRequestSent()
{
    ForEachFrame([](CBaseFrame* frame) { frame->OnQuoteRequestSent(); });
}

void CWindowManager::BroadcastInterestRatesChanged(double value)
{
    ForEachFrame([=](CBaseFrame* frame) { frame->OnInterestRatesChanged(value); });
}

// ----------------------------------------------------------------- general message kinds

QString CWindowManager::RunGeneralAction(int action, const QString& value, const void* sender)
{
    // The sender is only compared by address with the known clients. For any other sender client
    // stays null and type 0, and the actions that store something for a satellite do nothing.
    CDataSocket* client = nullptr;
    for (CDataSocket* c : m_global.m_localClients)
        if (c == sender) client = c;
    const int type = client ? client->m_peerProcessType : 0;
    switch (action) {
    case 9: BroadcastClientCommand9(); break;
    case 10: BroadcastClientCommand10(); break;
    case 13: BroadcastClientCommand13(); break;
    case 11: MinimizeAll(); break;
    case 12: RestoreAll(nullptr); break;
    case 14: ActivateOrderEntry(); break;
    case 23: {
        // The link groups in use, each "%d ".
        const QSet<int> used = UsedLinkGroups();
        QList<int> groups(used.begin(), used.end());
        // A set has no order of its own, so the groups are sorted first: 0, 3 and 1 in use give "1
        // 3 ", with 0 left out as no group.
        std::sort(groups.begin(), groups.end());
        QString list;
        for (int group : groups)
            if (group > 0) list += QString::number(group) + QLatin1Char(' ');
        return list;
    }
    // A program asks for one of the workstation's windows for a symbol.
    case 24: m_global.OpenLevelOneWindow(false, value.trimmed()); break;
    case 25: m_global.OpenLevelTwoWindow(false, value.trimmed()); break;
    case 33: m_global.OpenNewsWindow(value.trimmed()); break;
    case 34: m_global.OpenMdxWindow(value.trimmed()); break;
    case 35: m_global.OpenTasWindow(false, value.trimmed()); break;
    case 36: m_global.OpenOptionsOeWindow(false, value.trimmed()); break;
    case 39: m_global.OpenLocateMonitor(); break;
    case 42: m_global.OpenMessenger(false); break;
    case 47: return m_global.GetCache().FindAccountByLargestVolume(value.trimmed());
    case 48: return m_global.GetCache().FindAccountByLargestPosition(value.trimmed());
    case 56: m_global.GetWindowHost().ShowToolbarAtCursor(); break;
    case 57: m_global.GetWindowHost().ShowWindowsMenuAtCursor(); break;
    case 67: {
        // "%d,%[^,],%c": a record, a key and a letter, all three read.
        const QStringList parts = value.split(QLatin1Char(','));
        bool ok = false;
        const int record = parts.value(0).trimmed().toInt(&ok);
        // "12,ABC,E" opens record 12 with key ABC and letter E. Neither the key nor the letter is
        // trimmed, so a space after the second comma would itself be the letter.
        if (!ok || parts.size() < 3 || parts[1].isEmpty() || parts[2].isEmpty()) break;
        m_global.OpenTradeMaintWindow(record, parts[1], parts[2].at(0).unicode());
        break;
    }
    case 68: {
        // "%d,%c": a record and the instrument letter.
        const QStringList parts = value.split(QLatin1Char(','));
        bool ok = false;
        const int record = parts.value(0).trimmed().toInt(&ok);
        // The record must be a number and the second field must not be empty, or nothing opens.
        if (!ok || parts.size() < 2 || parts[1].isEmpty()) break;
        m_global.OpenOrderHistoryWindow(record, 0, parts[1].at(0).unicode());
        break;
    }
    case 19: {
        // "%d, %s, %s": the group the satellite formed, then the two texts.
        const QStringList parts = value.split(QLatin1Char(','));
        // The group in the first field is not used, as StartLinkWindows picks a free one itself.
        // Fields from the third on are joined again, so "7, ABC, Alpha, Inc" gives the texts "ABC"
        // and "Alpha, Inc".
        StartLinkWindows(parts.value(1).trimmed(), parts.mid(2).join(QLatin1Char(',')).trimmed());
        break;
    }
    case 20: StopLinkWindows(); break;
    case 21: {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() < 3) break;
        bool ok = false;
        const int group = parts.last().trimmed().toInt(&ok);
        if (!ok) break;
        // The first field is the symbol, the last the group and all between the text: "ABC, Alpha,
        // Inc,5" gives "Alpha, Inc" for group 5.
        BroadcastLinkedSymbol(parts[0].trimmed(), parts.mid(1, parts.size() - 2).join(QLatin1Char(',')).trimmed(),
                              group, client, nullptr);
        break;
    }
    case 22:
        // A text that is not a number reads as 0 and unlinks the satellite; 1200 is cut to 999.
        if (client) SatelliteOf(client).linkGroup = qBound(0, value.trimmed().toInt(), 999);
        break;
    case 74:
        // Only the value 1 makes the satellite a tab stop; anything else, an empty text included,
        // takes it out of that cycle.
        if (client) SatelliteOf(client).tabStop = value.trimmed().toInt() == 1;
        break;
    case 28:
        // A satellite has saved itself for the layout being saved.
        if (client) m_global.OnSatelliteLayoutSaved(client);
        break;
    // Goes through all windows, where action 72 stops only at tab stops and action 70 stays with
    // the sender's own type.
    case 29: ActivateNextWindow(client, nullptr, 0, false); break;
    case 30: ActivatePreviousWindow(client, nullptr); break;
    case 37: ActivatePositionSummary(); break;
    case 38: {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() >= 3) SendDroppedSymbolToAutomation(parts[0].trimmed().toInt(), parts[1], parts[2]);
        break;
    }
    case 45: {
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        // Everything after the first comma is the symbol, matching what SwitchToFocusWindow sends:
        // "4120, ABC" gives "ABC". Without a comma the whole value is the symbol.
        SwitchToFocusWindow(client, nullptr, comma < 0 ? value.trimmed() : value.mid(comma + 1).trimmed());
        break;
    }
    case 46: SetFocusWindowFrame(client, nullptr); break;
    case 50: ActivateNextOrderWindow(value.trimmed().toInt(), client, nullptr); break;
    case 51: ActivateWindowOrClient(value.trimmed().toLongLong()); break;
    case 69: {
        // A List order entry window with the program's side and symbols; its orders go through
        // the checks like the trader's own.
        CLoeOpenRequest request;
        // A value that cannot be parsed opens no window.
        if (LoeOpenText::Parse(value, request)) m_global.OpenLoeWindow(request.x, request.y, request.side, request.symbols);
        break;
    }
    case 70: ActivateNextWindow(client, nullptr, type, false); break;
    case 72: ActivateNextWindow(client, nullptr, 0, true); break;
    case 90000:
        // The offset was set by the message handler; the windows are told.
        ForEachFrame([](CBaseFrame* frame) { frame->OnServerTimeChanged(); });
        break;
    case 90015:
        // Set before the titles are refreshed, so that they are rebuilt with the flag already on.
        CBaseFrame::s_bDelayedData = true;
        RefreshAllTitles();
        m_global.GetWindowHost().SetStatusText(1, QStringLiteral("Market data delayed by at least 20 minutes"));
        break;
    case 90016:
        // The value is in hours, so "-5" becomes -18000 seconds. Unlike SetTimeZone, this does not
        // send the change on to the satellites.
        m_timeZoneOffset = qint64(value.trimmed().toDouble() * 3600);
        ForEachFrame([](CBaseFrame* frame) { frame->OnTimeZoneChanged(); });
        break;
    // An unknown action is ignored and gives the same empty result as the actions that return
    // nothing.
    default: break;
    }
    return {};
}
