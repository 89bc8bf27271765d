#include "app/shell/AppWindowHost.h"

#include "app/shell/AppOrderCheckUi.h"

#include "core/cache/BaseCache.h"

#include <QApplication>
#include <QPointer>
#include <utility>

#include "app/frames/DocTemplates.h"
#include "app/frames/ModalDialog.h"
#include "app/frames/PlaceholderFrame.h"
#include "app/frames/SharedDialogs.h"
#include "protocol/texts/DateTexts.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/DrawingResources.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "core/global/Global.h"
#include "core/global/WindowKinds.h"
#include "core/orders/OrderChecker.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Sound.h"
#include "platformgui/StatusBar.h"
#include "platformgui/WindowUtils.h"
#include "protocol/orders/OrderMsgs.h"

#include <QProgressDialog>

int CAppWindowHost::ReadSettingInt(const QString& section, const QString& key, int defaultValue)
{
    return Ini::ReadInt(section, key, defaultValue, Global().m_desktopFile);
}

QString CAppWindowHost::ReadSettingString(const QString& section, const QString& key)
{
    // ---- settings store: the swipe lists and their defaults live in ".\$JuxGlobal.ini" and in the store.
    if (section.compare(QLatin1String("OES-SwipeLists"), Qt::CaseInsensitive) == 0 && Global().m_pSettingsStore)
        return Global().m_pSettingsStore->m_SwipeLists.value(key).join(QLatin1Char(','));
    // The default swipe lists are the store's too.
    if (section.compare(QLatin1String("OES-Misc"), Qt::CaseInsensitive) == 0 && Global().m_pSettingsStore) {
        if (key.compare(QLatin1String("DefSwipe"), Qt::CaseInsensitive) == 0)
            return Global().m_pSettingsStore->m_DefSwipe;
        if (key.compare(QLatin1String("DefSwipeOpt"), Qt::CaseInsensitive) == 0)
            return Global().m_pSettingsStore->m_DefSwipeOpt;
    }
    return Ini::ReadString(section, key, QString(), Global().m_desktopFile);
}

// ---- dialogs: the notices of the cache and the message handler become execution reports
namespace {
int NoticeReportIcon(int icon)
{
    switch (icon) {
    case NoticeIcons::Information: return ReportIcons::Asterisk;
    case NoticeIcons::Error: return ReportIcons::SystemHand;
    default: return ReportIcons::Exclamation;
    }
}

// The heading is the message and the text the order or trade text; a notice without a
// heading has its text as the message.
void NoticeTexts(const CReportNotice& notice, QString& text1, QString& text2)
{
    text1 = notice.heading.isEmpty() ? notice.text : notice.heading;
    text2 = notice.heading.isEmpty() ? QString() : notice.text;
}
} // namespace

void CAppWindowHost::ShowReportWindow(const CReportNotice& notice)
{
    ShowReportModeless(nullptr, nullptr, notice);
}

void CAppWindowHost::ShowReportModeless(CDataSocket* client, CRegBase* window, const CReportNotice& notice)
{
    QString text1, text2;
    NoticeTexts(notice, text1, text2);
    // A single report adds its text to the kept one; its first text is the message.
    if (notice.single && notice.heading.isEmpty()) std::swap(text1, text2);
    ::ShowReportModeless(client, window, text1, text2, notice.title, NoticeReportIcon(notice.icon), 0,
                         notice.hasBackground ? notice.background : ReportDefaultColour, notice.single, notice.side);
}

void CAppWindowHost::ShowReport(const CReportNotice& notice)
{
    QString text1, text2;
    NoticeTexts(notice, text1, text2);
    ::ShowReport(nullptr, nullptr, text1, text2, notice.title, NoticeReportIcon(notice.icon), 0,
                 notice.hasBackground ? notice.background : ReportDefaultColour, notice.side);
}
// ---- end dialogs

void CAppWindowHost::ShowMessageBox(const QString& text, int icon)
{
    ShowMessageBoxOver(nullptr, {}, text, icon);
}

void CAppWindowHost::SetWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool CAppWindowHost::ConfirmNysePlus(COrderMsg& order, bool locateForm, CDataSocket* client, CRegBase* owner)
{
    const auto& confirm = SharedDialogs().confirmNysePlus;
    if (!confirm) return false;
    // The order's locate time is "HHMMSS" of today, or a whole "yyyyMMddHHmmss".
    qint64 time = 0;
    if (order.m_LocateTime.size() == 6)
        time = ParseDateTimeYmdHms(GetTodayYmd() + order.m_LocateTime);
    else if (order.m_LocateTime.size() == 14)
        time = ParseDateTimeYmdHms(order.m_LocateTime);
    QString broker = order.m_LocateBroker;
    qint32 qty = order.m_LocateQty;
    const QString defaultBroker = ReadSettingString(QStringLiteral("OES-Misc"), QStringLiteral("DefLocateBroker"));
    if (!confirm(OrderCheckDialogOwner(owner), order, locateForm, defaultBroker, broker, qty, time)) return false;
    order.m_LocateBroker = broker;
    order.m_LocateQty = qty;
    order.m_LocateTime = FormatTimeHms(time);
    return true;
}

int CAppWindowHost::AskNysePlus30Sec(const COrderMsg& order, const QString& earlierTime, CDataSocket* client,
                                     CRegBase* owner)
{
    const auto& ask = SharedDialogs().askNysePlus30Sec;
    if (!ask) return 0;
    // An earlier order without a time counts the full 30 seconds from now.
    const QString from = earlierTime.size() == 14 ? earlierTime : FormatDateTimeYmdHms(Global().GetServerTime());
    return ask(OrderCheckDialogOwner(owner), order, from);
}

bool CAppWindowHost::AskYesNo(const QString& text, int icon)
{
    UINT type = MB_YESNO;
    switch (icon) {
    case NoticeIcons::Information: type |= MB_ICONINFORMATION; break;
    case NoticeIcons::Error: type |= MB_ICONERROR; break;
    default: type |= MB_ICONQUESTION; break;
    }
    return ::ShowMessageBox(GetMainFrame(), text, Global().m_productTitle, type) == IDYES;
}

bool CAppWindowHost::AskQuestion(const QString& text, const QString& caption, bool defaultNo)
{
    const UINT type = MB_YESNO | MB_ICONQUESTION | (defaultNo ? MB_DEFBUTTON2 : 0);
    return ::ShowMessageBox(GetMainFrame(), text, caption, type) == IDYES;
}

void CAppWindowHost::Beep()
{
    MessageBeep(MB_ICONEXCLAMATION);
}

void CAppWindowHost::PlaySoundFile(const QString& file)
{
    // A file that cannot be played is heard as the warning beep.
    if (!::PlaySoundFile(file)) MessageBeep(MB_ICONEXCLAMATION);
}

void CAppWindowHost::ExitProgram(bool confirm)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    frame->m_bConfirmExit = confirm;
    frame->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

void CAppWindowHost::SetClosedByServer()
{
    if (CMainFrame* frame = GetMainFrame()) frame->m_bConfirmExit = false;
}

void CAppWindowHost::SetMainTitle(const QString& title)
{
    if (CMainFrame* frame = GetMainFrame()) frame->SetFrameTitle(title);
}

bool CAppWindowHost::SendOrderMessage(COrderMsg& order, CDataSocket* client, CRegBase* window, bool rateCheck)
{
    return !Global().GetOrderChecker().SendOrderMessage(order, client, window, rateCheck).isEmpty();
}

void CAppWindowHost::SendOrder(COrderMsg& order, CRegBase* window, const CQuoteInfo* quote)
{
    // The cache's own orders (flatten, hedges) take the window manager's checked road.
    if (CWindowManager* manager = Global().m_pWindowManager)
        manager->SendOrder(order, window, quote);
    else
        Global().GetOrderChecker().CheckAndSendOrder(order, nullptr, window, true, quote);
}

void CAppWindowHost::RequestPositionsNow()
{
    Global().GetCache().RequestPositionList(0); // once per session: the cache keeps the mark
}

void CAppWindowHost::CompleteStartup()
{
    CGlobal& g = Global();
    g.m_dataReady = true;
    if (m_startupCompleted) {
        // A later session's initial data (after a lost session): its login progress closes and
        // the windows are enabled again; the start-up itself ran once. Windows that let go of the
        // old session's positions fill again from the new one's.
        if (g.IsLoginProgressShown()) {
            g.AddLoginProgress(LoadResString(IDS_PROGRESS_DATA_RECEIVED), false);
            g.CloseLoginProgress();
        }
        if (std::exchange(m_refillWindows, false))
            if (CWindowManager* manager = CWindowManager::Get()) manager->BroadcastStartupComplete();
        return;
    }
    m_startupCompleted = true;
    // The initial data is complete: the window manager finishes the start-up (the desk file,
    // master groups and alerts, the satellites of the start and the desktop's windows).
    if (CWindowManager* manager = CWindowManager::Get()) manager->FinishStartup();
}

void CAppWindowHost::RunIdleOnce()
{
    ::RunIdlePass();
}

void CAppWindowHost::ShowToolbarButtonsByRights()
{
    if (CMainFrame* frame = GetMainFrame()) frame->ShowToolbarButtonsByRights();
}

// ---- gdi: the shared drawing objects


CAppWindowHost::CAppWindowHost() : m_orderUi(std::make_unique<CAppOrderCheckUi>(Global()))
{
    Global().GetOrderChecker().SetUi(m_orderUi.get());
}

CAppWindowHost::~CAppWindowHost()
{
    COrderChecker& checker = Global().GetOrderChecker();
    if (checker.Ui() == m_orderUi.get()) checker.SetUi(nullptr);
}

void CAppWindowHost::CreateDrawingResources()
{
    if (!m_drawing) m_drawing = std::make_unique<CDrawingResources>(Global().m_accentColor);
}

// ---- rules: the global object's limit notices and window-level hot-key actions

void CAppWindowHost::ShowMessageBoxOver(CRegBase* window, const QString& caption, const QString& text, int icon)
{
    UINT type = MB_OK;
    switch (icon) {
    case NoticeIcons::Information: type |= MB_ICONINFORMATION; break;
    case NoticeIcons::Error: type |= MB_ICONERROR; break;
    default: type |= MB_ICONWARNING; break;
    }
    // A window that reaches the host as a receiver owns its box (so it comes back to the front when
    // the box closes); without one the main window does. The product title without a caption of its own.
    ::ShowMessageBox(OrderCheckDialogOwner(window), text, caption.isEmpty() ? Global().m_productTitle : caption, type);
}

void CAppWindowHost::ShowToolbarAtCursor()
{
    if (CMainFrame* frame = GetMainFrame()) frame->ShowToolbarAtCursor(true);
}

void CAppWindowHost::ShowWindowsMenuAtCursor()
{
    if (CMainFrame* frame = GetMainFrame()) frame->ShowWindowsMenuAtCursor();
}

void CAppWindowHost::SetStatusText(int pane, const QString& text)
{
    CMainFrame* frame = GetMainFrame();
    if (CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr) bar->SetPaneText(pane, text, true);
}

QStringList CAppWindowHost::MultiDestListNames(char instrument)
{
    const CSettingsStore* store = Global().m_pSettingsStore;
    if (!store) return {};
    if (instrument == 'E') return store->m_MultiLists.keys();
    if (instrument == 'O') return store->m_OptMultiLists.keys();
    return {};
}

// ---------------------------------------------------------------- window opening

int CAppWindowHost::CountFramesOfType(int windowType)
{
    int count = 0;
    for (const CBaseFrame* frame : Global().m_allFrames)
        if (frame->m_nWindowType == windowType) ++count;
    return count;
}

CBaseFrame* CAppWindowHost::FindFrameOfType(int windowType)
{
    for (CBaseFrame* frame : Global().m_allFrames)
        if (frame->m_nWindowType == windowType) return frame;
    return nullptr;
}

void CAppWindowHost::ActivateFrame(CBaseFrame* frame)
{
    if (frame && frame->IsCreated()) ForceForegroundWindow(frame->GetWidget());
}

CBaseFrame* CAppWindowHost::CreateWindowFrame(const CWindowOpenArgs& args, bool& refused)
{
    refused = false;
    const int type = args.windowType;
    const quint32 templateId = WindowKindTemplateId(type);
    const CDocTemplate* t = TheApp() ? TheApp()->DocTemplates().Find(templateId) : nullptr;
    // A kind whose family is not registered yet opens its stand-in.
    CBaseFrame* frame = t && t->m_create ? t->m_create() : new CPlaceholderFrame(type);
    if (!frame) return nullptr;
    frame->m_nWindowType = type;
    frame->m_strSection = args.section;
    frame->m_bRestoring = args.restoring;
    // A List Order Entry of the desktop reopens only when its section says to keep it.
    if (type == 136 && !args.section.contains(QStringLiteral("-0")) &&
        ReadSettingInt(args.section, QStringLiteral("Keep"), 1) == 0) {
        delete frame;
        refused = true;
        return nullptr;
    }
    if (!frame->LoadFrame(templateId, WS_OVERLAPPEDWINDOW, nullptr)) return nullptr; // it deleted itself
    return frame;
}

void CAppWindowHost::ShowNewWindow(CBaseFrame* frame, const CWindowOpenArgs& args)
{
    if (args.joinLinkGroup) {
        CWindowManager* manager = CWindowManager::Get();
        frame->SetLinkGroup(m_currentLinkGroup ? m_currentLinkGroup : manager ? manager->LinkWindowsGroup() : 0);
    }
    if (args.linkGroup > 0) frame->SetLinkGroup(args.linkGroup);
    frame->TakeOpenValues(args, false);
    // A manager's new order window opens behind the window the trader is working in, its start-up
    // focus included.
    const CWindowKind* kind = FindWindowKind(frame->m_nWindowType);
    const bool behind = kind && kind->Has(CWindowKind::BehindForManager) && Global().IsAlternateOrigin();
    const QPointer<QWidget> window = behind && frame->GetWidget() ? frame->GetWidget()->window() : nullptr;
    MarkOpeningBehind(window, true);
    frame->FitBeforeShowing();
    frame->ActivateFrame(behind ? SW_SHOWNOACTIVATE : -1);
    frame->TakeOpenValues(args, true);
    frame->InitFrame();
    MarkOpeningBehind(window, false);
}

void CAppWindowHost::HandOpenValues(CBaseFrame* frame, const CWindowOpenArgs& args)
{
    // An open window, past its first update.
    if (frame) frame->TakeOpenValues(args, true);
}

bool CAppWindowHost::RunMainWindowCommand(UINT id)
{
    CMainFrame* main = GetMainFrame();
    if (!main || !main->HasCommandHandler(id)) return false;
    main->SendMessage(WM_COMMAND, id, 0);
    return true;
}

void CAppWindowHost::PostMainWindowCommand(UINT id)
{
    if (CMainFrame* main = GetMainFrame()) main->PostMessage(WM_COMMAND, id, 0);
}

int CAppWindowHost::FindFreeLinkGroup()
{
    CWindowManager* manager = CWindowManager::Get();
    return m_currentLinkGroup = manager ? manager->FindFreeLinkGroup() : 0;
}

bool CAppWindowHost::IsLinkWindowsMode()
{
    CWindowManager* manager = CWindowManager::Get();
    return manager && manager->IsLinkWindowsOn();
}

bool CAppWindowHost::LinkWindowsOffer(int& group, QString& text1, QString& text2)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || !manager->IsLinkWindowsOn()) return false;
    group = manager->LinkWindowsGroup();
    if (group <= 0) group = manager->FindFreeLinkGroup();
    text1 = manager->LinkText1();
    text2 = manager->LinkText2();
    return true;
}

void CAppWindowHost::ShowProgressWindow(const QString& text, int step)
{
    CloseProgressWindow();
    CMainFrame* main = GetMainFrame();
    m_pProgress = new QProgressDialog(text, QString(), 0, 1000, main ? main->GetWidget() : nullptr);
    m_pProgress->setWindowTitle(Global().m_productTitle);
    m_pProgress->setMinimumDuration(0);
    m_pProgress->setAutoClose(false);
    m_pProgress->setAutoReset(false);
    m_pProgress->setValue(0);
    m_progressStep = step;
    m_pProgress->show();
}

void CAppWindowHost::StepProgressWindow()
{
    if (m_pProgress) m_pProgress->setValue(std::min(1000, m_pProgress->value() + m_progressStep));
}

void CAppWindowHost::CloseProgressWindow()
{
    delete m_pProgress;
    m_pProgress = nullptr;
}

// ---------------------------------------------------------------- layouts

int CAppWindowHost::FrameWindowType(CBaseFrame* frame)
{
    return frame ? frame->m_nWindowType : 0;
}

quint64 CAppWindowHost::StackRank(CBaseFrame* frame)
{
    const CWnd* window = frame ? static_cast<CWnd*>(frame) : CWnd::GetMainWnd();
    return window ? WindowStackRank(window->GetWidget()) : 0;
}

void CAppWindowHost::RestackWindows(const QList<CBaseFrame*>& bottomToTop)
{
    CWnd* top = nullptr;
    for (CBaseFrame* frame : bottomToTop) {
        CWnd* window = frame ? static_cast<CWnd*>(frame) : CWnd::GetMainWnd();
        if (!window || !window->GetWidget()) continue;
        RaiseWindow(window->GetWidget());
        top = window;
    }
    if (top) ForceForegroundWindow(top->GetWidget());
}

void CAppWindowHost::SaveFrameState(CBaseFrame* frame, int instance)
{
    if (frame) frame->SaveState(instance);
}

void CAppWindowHost::CloseFrameWithoutSaving(CBaseFrame* frame)
{
    if (frame) frame->CloseWithoutSaving();
}

void CAppWindowHost::WaitMs(int ms)
{
    PumpUntil([] { return false; }, ms);
}

void CAppWindowHost::ReloadUserSettings()
{
    CGlobal& g = Global();
    if (g.m_pSettingsStore) g.m_pSettingsStore->LoadUserSettings(true);
}

void CAppWindowHost::SetLayoutSaveBusy(bool busy)
{
    if (CMainFrame* main = GetMainFrame()) main->m_bLayoutSaveBusy = busy;
}

void CAppWindowHost::SaveMainWindowState()
{
    CMainFrame* main = GetMainFrame();
    if (!main) return;
    if (Global().m_pConsoleView) main->SaveMainWindowOptions();
    if (!main->IsIconic() && !main->IsZoomed()) main->SaveWindowPos();
}

// ---- window manager

namespace {
CWindowManager* Manager()
{
    return CWindowManager::Get();
}
} // namespace

QList<CRegBase*> CAppWindowHost::OpenWindows()
{
    QList<CRegBase*> list;
    if (CWindowManager* manager = Manager()) {
        list.reserve(manager->Frames().size());
        for (CBaseFrame* frame : manager->Frames())
            list.append(frame);
    }
    return list;
}

CRegBase* CAppWindowHost::MainWindow()
{
    CWindowManager* manager = Manager();
    return manager ? manager->MainWindow() : nullptr;
}

void CAppWindowHost::SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* requester)
{
    if (CWindowManager* manager = Manager()) manager->SendQuoteRequest(request, requester, false, false);
}

void CAppWindowHost::SendBookRequest(CBookRqstMsg& request, CRegBase* requester)
{
    if (CWindowManager* manager = Manager()) manager->SendBookRequest(request, requester);
}

void CAppWindowHost::SendMdBookRequest(CBookRqstMsg& request, CRegBase* requester)
{
    if (CWindowManager* manager = Manager()) manager->SendMdBookRequest(request, requester);
}

void CAppWindowHost::SendRegisterRequest(CRegisterMsg& request, CRegBase* requester)
{
    if (CWindowManager* manager = Manager()) manager->SendRegisterRequest(request, requester, nullptr, false);
}

void CAppWindowHost::RequestSpreadQuotes(const QString& spread, bool subscribe)
{
    CWindowManager* manager = Manager();
    if (manager && manager->MainWindow()) manager->RequestSpreadQuotes(spread, manager->MainWindow(), subscribe);
}

void CAppWindowHost::UpdateSpread(CSpreadInfo& spread, bool withBase, bool reload)
{
    if (CWindowManager* manager = Manager()) manager->UpdateSpread(spread, withBase, reload);
}

void CAppWindowHost::BroadcastQuoteRequestSent()
{
    if (CWindowManager* manager = Manager()) manager->BroadcastQuoteRequestSent();
}

void CAppWindowHost::BroadcastCacheRefresh5s()
{
    if (CWindowManager* manager = Manager()) manager->BroadcastCacheRefresh5s();
}

void CAppWindowHost::AnnounceQuoteItem(CQuoteInfo& item)
{
    if (CWindowManager* manager = Manager()) manager->AnnounceQuoteItem(item);
}

void CAppWindowHost::BroadcastAccountListReset()
{
    m_refillWindows = m_startupCompleted;
    if (CWindowManager* manager = Manager()) manager->BroadcastAccountListReset();
}

void CAppWindowHost::BroadcastAccountListComplete()
{
    if (CWindowManager* manager = Manager()) manager->BroadcastAccountListComplete();
}

void CAppWindowHost::BroadcastDeskItemChange(CDeskStageOrder* item, char action)
{
    if (CWindowManager* manager = Manager()) manager->BroadcastDeskItemChange(item, action);
}

void CAppWindowHost::RegisterAllSubscriptions(bool cacheToo)
{
    if (CWindowManager* manager = Manager()) manager->ResubscribeAll(cacheToo);
}

void CAppWindowHost::QuoteFeedsChanged()
{
    const CGlobal& g = Global();
    QStringList stale;
    if (g.m_tessaroFeedDown) stale << QStringLiteral("Tessaro");
    if (g.m_quillonFeedDown) stale << QStringLiteral("Quillon");
    CWindowManager* manager = Manager();
    if (stale != CBaseFrame::s_staleFeeds) {
        CBaseFrame::s_staleFeeds = stale;
        if (manager) manager->RefreshAllTitles();
    }
    if (!manager) return;
    manager->ForEachFrame([](CBaseFrame* frame) { frame->OnQuoteFeedsChanged(); });
}

void CAppWindowHost::BringMainWindowToFront()
{
    if (CWindowManager* manager = Manager()) manager->BringToFront(manager->MainWindow());
}

void CAppWindowHost::OnDestListLoaded()
{
    if (CWindowManager* manager = Manager()) manager->BroadcastRouteListLoaded();
}

bool CAppWindowHost::IsMailIndicatorOn()
{
    return CBaseFrame::s_bNewMail;
}

void CAppWindowHost::StartMailBlink()
{
    CBaseFrame::s_bNewMail = true;
    if (CMainFrame* main = GetMainFrame()) main->StartMailBlink();
}

// ---- the hot-key actions of no single window

namespace {
// The window a hot key was pressed in; the main window when none is named.
CBaseFrame* HotKeyWindow(CRegBase* window)
{
    if (auto* frame = dynamic_cast<CBaseFrame*>(window)) return frame;
    CWindowManager* manager = Manager();
    return manager ? manager->MainWindow() : nullptr;
}
} // namespace

void CAppWindowHost::SwitchToFocusWindow()
{
    if (CWindowManager* manager = Manager()) manager->SwitchToFocusWindow(nullptr, manager->MainWindow(), QString());
}

void CAppWindowHost::RestoreAllWindows(CRegBase* window)
{
    if (CBaseFrame* frame = HotKeyWindow(window)) frame->SendMessage(WM_COMMAND, ID_RESTORE_ALL, 0);
}

void CAppWindowHost::MinimizeAllWindows(CRegBase* window)
{
    if (CBaseFrame* frame = HotKeyWindow(window)) frame->SendMessage(WM_COMMAND, ID_MINIMIZE_ALL, 0);
}

void CAppWindowHost::CancelAllOpenOrders(CRegBase* window)
{
    if (CWindowManager* manager = Manager()) manager->CancelAllOpenOrders(HotKeyWindow(window));
}

void CAppWindowHost::ActivateNextWindow(CRegBase* window)
{
    CWindowManager* manager = Manager();
    if (!manager) return;
    CBaseFrame* frame = HotKeyWindow(window);
    if (!frame || frame == manager->MainWindow())
        manager->ActivateFirstWindow(0, true);
    else
        manager->ActivateNextWindow(nullptr, frame, 0, true);
}

void CAppWindowHost::ActivatePositionSummary()
{
    if (CWindowManager* manager = Manager()) manager->ActivatePositionSummary();
}

void CAppWindowHost::PostCloseRequest(CRegBase* window)
{
    if (auto* frame = dynamic_cast<CBaseFrame*>(window)) frame->PostMessage(WM_CLOSE);
}

void CAppWindowHost::NotifyPositionTotalsUpdated()
{
    if (CWindowManager* manager = Manager()) manager->BroadcastPositionTotalsUpdated();
}

void CAppWindowHost::NotifyItemInfoCreated(const QString& key, CItemInfo* aggregate)
{
    if (CWindowManager* manager = Manager()) manager->BroadcastItemInfoCreated(key, aggregate);
}

void CAppWindowHost::NotifyAlertTriggered(CAlert& alert)
{
    if (CWindowManager* manager = Manager()) manager->BroadcastAlertTriggered(alert, QString());
}

void CAppWindowHost::NotifyAlertChanged(CAlert& rule)
{
    if (CWindowManager* manager = Manager()) manager->BroadcastAlertChanged(rule);
}

void CAppWindowHost::NotifyMasterGroupChanged(const QString& name, CMasterGroup* group, char action)
{
    if (CWindowManager* manager = Manager()) manager->BroadcastMasterGroupChanged(name, group, action);
}

void CAppWindowHost::NotifyMasterGroupsLoaded()
{
    if (CWindowManager* manager = Manager()) manager->BroadcastMasterGroupsLoaded();
}

QString CAppWindowHost::RunGeneralAction(int action, const QString& value, const void* sender)
{
    CWindowManager* manager = Manager();
    if (!manager) return {};
    return manager->RunGeneralAction(action, value, sender);
}

// ---------------------------------------------------------------- satellites

// ---- symbol lookup and alert popups
bool CAppWindowHost::ShowSymLookupResults(const QList<QPair<QString, QString>>& results)
{
    COrvixView* view = Global().m_pConsoleView;
    if (!view || !view->m_pSymLookupDlg || !SharedDialogs().showSymLookupResults) return false;
    SharedDialogs().showSymLookupResults(view->m_pSymLookupDlg, results);
    return true;
}

HWND CAppWindowHost::ShowAlertPopup(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing)
{
    return SharedDialogs().showAlertPopup ? SharedDialogs().showAlertPopup(alert, quote, spread, existing) : 0;
}

void CAppWindowHost::ShowScannerPopup(CAlert& rule, const CAlert2Msg& msg)
{
    if (SharedDialogs().showScannerPopup) SharedDialogs().showScannerPopup(rule, msg);
}

void CAppWindowHost::ShowLocateOffer(COrderUpdateMsg& update)
{
    if (!SharedDialogs().showLocateOffer) return;
    // Over the open Locate Monitor, else the main window.
    CWnd* owner = nullptr;
    for (CBaseFrame* frame : Global().m_allFrames)
        if (frame && frame->m_nWindowType == 150) owner = frame;
    SharedDialogs().showLocateOffer(update, owner);
}

void CAppWindowHost::CloseAlertPopup(HWND popup)
{
    if (CWnd* wnd = popup ? CWnd::FromHandle(popup) : nullptr) wnd->DestroyWindow();
}

int CAppWindowHost::MainLinkGroup()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetLinkGroup() : 0;
}

bool CAppWindowHost::GetEsignalCredentials(QString& user, QString& password)
{
    // The settings store keeps them ([General]; the password stored protected).
    const CSettingsStore* store = Global().m_pSettingsStore;
    if (!store) return false;
    user = store->m_ESignalUsername;
    password = store->m_ESignalPassword;
    return !user.isEmpty();
}

bool CAppWindowHost::EsignalQuotesChosen()
{
    const CSettingsStore* store = Global().m_pSettingsStore;
    return store && store->m_ESignalQuotes;
}

QString CAppWindowHost::InstanceSectionName()
{
    const CSettingsStore* store = Global().m_pSettingsStore;
    return store ? store->m_instanceSection : QString();
}

bool CAppWindowHost::IsDemoSession()
{
    return CBaseFrame::s_bDemoSystem;
}
