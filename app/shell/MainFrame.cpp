#include "app/shell/MainFrame.h"
#include "app/shell/RegistrationTableDlg.h"

#include "app/shell/LayoutsBar.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/DrawingResources.h"
#include "app/shell/ExitConfirmDlg.h"
#include "app/shell/OrvixView.h"
#include "app/shell/ServerMessages.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "core/session/SocketThread.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/QtColour.h"
#include "platformgui/ResImages.h"
#include "platformgui/StatusBar.h"
#include "platformgui/WindowUtils.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "platform/SteadyClock.h"

namespace {
CMainFrame* g_pMainFrame = nullptr;

const QString BaseSection = QStringLiteral("Base");

const UINT kIndicators[] = {ID_SEPARATOR, CMainFrame::IndicatorMessage, CMainFrame::IndicatorMail,
                            CMainFrame::IndicatorLogin, CMainFrame::IndicatorQuotes};
} // namespace

CMainFrame* GetMainFrame()
{
    return g_pMainFrame;
}

UINT CMainFrame::ShutdownMessage()
{
    static const UINT message = RegisterWindowMessage("JuxAppShutdown");
    return message;
}

CMainFrame::CMainFrame(CSettingsStore* settings) : m_pSettings(settings)
{
    m_nWindowType = WindowType;
    m_nMailPane = PaneMail;
    m_strSection = BaseSection;
    g_pMainFrame = this;
    Global().m_pMainFrame = this;
    Global().m_pSettingsStore = settings;
    Global().CreateGdiResources(); // the shared drawing objects, before the settings load
    InstallServerMessageHandlers();
    if (m_pSettings) m_pSettings->InitInstanceSection();
    if (m_pSettings)
        Global().CopyStartingLayout(m_pSettings->StartingLayoutSection());
    else
        Global().CopyStartingLayout();
    if (m_pSettings) m_pSettings->LoadUserSettings(false);
}

CMainFrame::~CMainFrame()
{
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
    if (Global().m_pMainFrame == this) Global().m_pMainFrame = nullptr;
}

bool CMainFrame::CreateMainWindow()
{
    // The place of the last run: four numbers "%d %d %d %d" (left, top, right, bottom).
    const QString pos = ReadIniString(BaseSection, QStringLiteral("WindowPos"), QString(), Global().m_desktopFile)
                            .left(80);
    const QStringList parts = pos.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QRect place;
    if (parts.size() == 4) {
        bool ok[4];
        const int l = parts[0].toInt(&ok[0]), t = parts[1].toInt(&ok[1]), r = parts[2].toInt(&ok[2]),
                  b = parts[3].toInt(&ok[3]);
        if (ok[0] && ok[1] && ok[2] && ok[3] && r > l && b > t) place = QRect(l, t, r - l, b - t);
    }
    quint32 style = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
    if (Global().m_cmdInfo.m_bFerrow) style &= ~WS_MINIMIZEBOX;
    if (!LoadFrame(CDocTemplates::MainWindowId, style, nullptr)) return false;
    RemoveAdminMenu();
    if (place.isValid()) MoveWindow(place);
    if (Global().m_cmdInfo.m_bFerrow) GetWidget()->setMinimumSize(720, 180);
    if (!CWnd::GetMainWnd()) CWnd::SetMainWnd(this);
    if (m_pView) m_pView->OnInitialUpdate();
    return true;
}

int CMainFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    Global().SetNotifyWindow(GetSafeHwnd());
    if (!CreateToolbars()) return -1;
    if (!CreateLayoutsBar()) return -1;
    m_pStatusBar = new CStatusBar;
    m_pStatusBar->SetAutoDelete(true); // goes with the main window
    if (!m_pStatusBar->Create(this) || !m_pStatusBar->SetIndicators(kIndicators, int(std::size(kIndicators))))
        return -1;
    m_pStatusBar->SetPaneInfo(PaneText, ID_SEPARATOR, SBPS_STRETCH, 0);
    for (int pane : {PaneMail, PaneLogin, PaneQuotes})
        m_pStatusBar->SetPaneInfo(pane, kIndicators[pane], SBPS_NORMAL, 15);
    m_pStatusBar->SetPaneText(PaneExtra, QString());
    m_pStatusBar->SetPaneText(PaneLogin, QStringLiteral("D"));
    m_pStatusBar->SetPaneText(PaneQuotes, QStringLiteral("Q"));
    MapUpdateCommandUI(IndicatorLogin, [this](CCmdUI*) { UpdateIndicators(); });
    MapUpdateCommandUI(IndicatorQuotes, [this](CCmdUI*) { UpdateIndicators(); });
    MapUpdateCommandUI(IndicatorMail, [this](CCmdUI*) { UpdateMailIndicator(m_pStatusBar); });
    const QPixmap icon = LoadResPixmap(ResTypes::Icon, CDocTemplates::MainWindowId);
    if (!icon.isNull()) GetWidget()->setWindowIcon(QIcon(icon));

    m_pView = new COrvixView;
    if (!m_pView->Create(this)) return -1;
    MapCommand(ID_APP_EXIT, [this] { PostMessage(WM_CLOSE); });
    MapCommand(ID_APP_ABOUT, [] {
        if (TheApp()) TheApp()->OnAppAbout();
    });
    SetUpMainMenu();
    UpdateIndicators();
    return 0;
}

void CMainFrame::SetFrameTitle(const QString& text)
{
    m_strTitle = text;
    CBaseFrame::UpdateTitleLinkGroup();
    const QString product = Global().m_productTitle;
    SetWindowText(m_strTitle.isEmpty() ? product : m_strTitle + QStringLiteral(" - ") + product);
}

bool CMainFrame::OpenListenSocket()
{
    // satellites: the general local listener (127.0.0.1, a port the system picks)
    return Global().OpenListenSocket();
}

void CMainFrame::InitFrame()
{
    SetFrameTitle(QString());
    // Without the listener the program stays without login and timers (it said why).
    if (!OpenListenSocket()) return;
    if (m_pLayoutsBar) m_pLayoutsBar->RebuildButtons();
    ForceForegroundWindow(GetWidget());
    Global().OpenLogFile();
    if (!Global().StartLogin()) return;
    // A shutdown request during the login dialog has destroyed this window.
    if (::GetMainFrame() != this) return;
    SetTimer(TimerTick125, 125);
    SetTimer(TimerTick1s, 1000);
    SetTimer(TimerDrain, 5000);
    SetTimer(TimerPing, 20000);
}

void CMainFrame::OnServerMessage(CBaseMsg&, void*) {}

// ---------------------------------------------------------------- indicators

MainFrameRules::Indicator CMainFrame::LoginIndicatorNow() const
{
    return MainFrameRules::LoginIndicator(Global().m_loginState);
}

MainFrameRules::Indicator CMainFrame::QuoteIndicatorNow() const
{
    const CGlobal& g = Global();
    MainFrameRules::QuoteState s;
    s.esignalMode = g.IsEsignalMode();
    // The bridge's link alone is not enough: its outside service must be delivering.
    s.bridgeConnected = g.m_pEsignalConn != nullptr && !g.m_quillonFeedDown;
    s.anyQuoteConnection = !g.m_quoteConns.isEmpty();
    s.allQuoteServersInUse = g.AllQuoteServersInUse();
    return MainFrameRules::QuoteIndicator(s);
}

void CMainFrame::UpdateIndicators()
{
    if (!m_pStatusBar) return;
    UpdateMailIndicator(m_pStatusBar);
    const MainFrameRules::Indicator login = LoginIndicatorNow();
    if (login.image != m_loginImage) {
        m_loginImage = login.image;
        SetIndicatorPane(PaneLogin, login);
    }
    const MainFrameRules::Indicator quotes = QuoteIndicatorNow();
    if (quotes.image != m_quoteImage) {
        m_quoteImage = quotes.image;
        SetIndicatorPane(PaneQuotes, quotes);
    }
}

void CMainFrame::SetIndicatorPane(int pane, const MainFrameRules::Indicator& look)
{
    // The pane in its colour: the state's light, then the pane's letter.
    QLabel* label = m_pStatusBar->GetPaneLabel(pane);
    // The state's light is one of the shared pictures (from the library when they are not made).
    QPixmap light = DrawingResources() ? DrawingResources()->GetIcon(look.image) : QPixmap();
    if (light.isNull()) light = LoadResPixmap(ResTypes::Bitmap, look.image);
    const QString letter = m_pStatusBar->GetPaneText(pane);
    const QFontMetrics metrics(label ? label->font() : QFont());
    const int height = qMax(light.height(), metrics.height());
    const int width = light.width() + 3 + metrics.horizontalAdvance(letter);
    QPixmap picture(width + 4, height + 2);
    picture.fill(QColorFromRef(look.background));
    {
        QPainter painter(&picture);
        painter.drawPixmap(2, (picture.height() - light.height()) / 2, light);
        painter.setPen(QColorFromRef(look.text));
        if (label) painter.setFont(label->font());
        painter.drawText(QRect(light.width() + 5, 0, picture.width() - light.width() - 5, picture.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, letter);
    }
    UINT id, style;
    int paneWidth;
    m_pStatusBar->GetPaneInfo(pane, id, style, paneWidth);
    if (paneWidth < picture.width()) m_pStatusBar->SetPaneInfo(pane, id, style, picture.width());
    m_pStatusBar->SetPaneIcon(pane, picture);
    if (label) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, picture.toImage().pixelColor(0, 0));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    m_pStatusBar->UpdateWindow();
}

// ---------------------------------------------------------------- messages

bool CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case SocketMsgs::Received:
        OnMsgReceived(wParam, lParam);
        *pResult = 0;
        return true;
    case SocketMsgs::Accept:      // satellites: the local listeners
    case SocketMsgs::AcceptError: // satellites
    case SocketMsgs::Connect:
    case SocketMsgs::Closed:
    case SocketMsgs::Failed:
    case AppMsgs::RouteResults:
    case SessionMsgs::DropQuoteLink:
    case SessionMsgs::DropLocalClient:
    case SessionMsgs::DecodeErrorLogout:
        Global().OnSessionWindowMessage(message, wParam, lParam);
        *pResult = 0;
        return true;
    default: break;
    }
    if (message == ShutdownMessage()) {
        OnShutdownMessage();
        *pResult = 0;
        return true;
    }
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

void CMainFrame::OnMsgReceived(WPARAM source, LPARAM lParam)
{
    auto* msg = reinterpret_cast<CBaseMsg*>(lParam);
    const CGlobal& g = Global();
    const auto* link = reinterpret_cast<const CSocketThread*>(source);
    const bool queued = g.IsQuoteConnection(link) || g.IsBridgeConnection(link);
    if (!queued) {
        HandleDirect(msg, reinterpret_cast<CDataSocket*>(source));
        return;
    }
    delete msg; // a quote connection's notice carries none
    if (++m_nDrainNotices > DrainNoticeLimit) {
        SetTimer(TimerTick125, 125);
        OnTick125();
    }
    DrainQueued(reinterpret_cast<CSocketThread*>(source));
}

void CMainFrame::HandleDirect(CBaseMsg* msg, CDataSocket* socket)
{
    std::unique_ptr<CBaseMsg> owned(msg);
    if (owned && Global().IsLiveSocket(socket)) Global().HandleServerMessage(*owned, socket);
}

void CMainFrame::DrainQueued(CSocketThread* link)
{
    CGlobal& g = Global();
    const int left = g.DrainReceivedMsgs(
        [&g](CBaseMsg& m, CSocketThread* from) {
            ++g.m_quoteMsgCount;
            g.HandleQueuedMessage(m, from);
        },
        CGlobal::DrainBatch);
    if (left > 0) PostMessage(SocketMsgs::Received, WPARAM(link), 0);
}

// ---------------------------------------------------------------- timers

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case TimerTick125: OnTick125(); break;
    case TimerTick1s: OnTickSecond(); break;
    case TimerDrain: OnDrainTimer(); break;
    case TimerPing: OnPingTimer(); break;
    case TimerLists: Global().GetCache().RequestContinuedLists(); break;
    case TimerBlink:
        m_bBlinkPhase = !m_bBlinkPhase;
        UpdateIndicators();
        if (CWindowManager* manager = CWindowManager::Get()) manager->BroadcastBlink();
        break;
    default: break;
    }
    CBaseFrame::OnTimer(nIDEvent);
}

void CMainFrame::OnTick125()
{
    m_n125Tick = m_n125Tick % 8 + 1;
    m_nDrainNotices = 0;
    m_b250Toggle = !m_b250Toggle;
    UpdateIndicators();
    // The windows' refresh is spread over the period: each slice's windows refresh (and repaint) in
    // a turn of their own, always at the same offset, so every window keeps its 125 or 250 ms.
    // The windows as they stand at the tick; one that closes before its slice is left out.
    const QList<CBaseFrame*> fast = Global().m_fastRefreshFrames;
    const QList<CBaseFrame*> slow = m_n125Tick % 2 == 0 ? Global().m_refreshFrames2 : QList<CBaseFrame*>();
    TickSlice(0, fast, slow);
    for (int slice = 1; slice < TickSlices; ++slice)
        QTimer::singleShot(slice * 125 / TickSlices, GetWidget(), [this, slice, fast, slow] { TickSlice(slice, fast, slow); });
    if (m_n125Tick % 4 == 0 && RealTimeTotals()) Global().GetCache().RebuildAccountTotals();
}

void CMainFrame::TickSlice(int slice, const QList<CBaseFrame*>& fast, const QList<CBaseFrame*>& slow)
{
    // The 125 ms windows, then the 250 ms ones counted on: window n refreshes in slice n mod TickSlices.
    const CGlobal& g = Global();
    for (qsizetype i = slice; i < fast.size(); i += TickSlices)
        if (g.m_fastRefreshFrames.contains(fast[i])) fast[i]->OnTick125ms();
    const qsizetype from = (slice - fast.size() % TickSlices + TickSlices) % TickSlices;
    for (qsizetype i = from; i < slow.size(); i += TickSlices)
        if (g.m_refreshFrames2.contains(slow[i])) slow[i]->OnTick250ms();
}

bool CMainFrame::RealTimeTotals() const
{
    return m_pSettings && m_pSettings->m_RealTime;
}

void CMainFrame::OnTickSecond()
{
    m_n1sTick = m_n1sTick % 300 + 1;
    const int n = m_n1sTick;
    CGlobal& g = Global();
    CBaseCache& cache = g.GetCache();
    cache.OnSwipeTimer();
    cache.FlushAlertsFile(false);
    cache.SendStaleHeldRequests();
    if (n % 2 == 0 && !RealTimeTotals()) cache.RebuildAccountTotals();
    if (n % QuoteFoldSeconds == 0) FoldQuoteCounter(); // dialogs: the Registration Table shows the rates
    // The data socket's notifiers stay armed on their own: nothing to request again every 5 s.
    if (n % 5 == 0) cache.RecalcOptionQuotes(QString(), false);
    if (n % 60 == 0) cache.PurgeOrderActionTimes();
    if (n % 300 == 0) {
        cache.SaveLocalAccounts();
        g.RequestCommissionList();
        g.StartPingThread();
    }
    const int due = MainFrameRules::SlowTicksDue(n);
    for (CBaseFrame* frame : QList<CBaseFrame*>(g.m_allFrames))
        frame->RunSlowTicks(due);
}

void CMainFrame::OnAccountListComplete()
{
    // A trader's station asks for each next block at once; the others leave it to this timer.
    if (Global().GetStationType() != 'T') SetTimer(TimerLists, 2000);
}

void CMainFrame::OnDrainTimer()
{
    CGlobal& g = Global();
    if (g.ReceivedCount() > 0 && !g.m_quoteConns.isEmpty())
        PostMessage(SocketMsgs::Received, WPARAM(g.m_quoteConns.first()), 0);
}

void CMainFrame::OnPingTimer()
{
    CGlobal& g = Global();
    CPingMsg ping;
    g.SendToAllQuoteConns(ping);
    if (g.m_pDataSocket) {
        CPingMsg toServer;
        g.SendToServer(toServer);
        const qint64 quiet = SteadyClock::NowSecs() - g.m_pDataSocket->m_lastReceiveTime;
        if (g.m_loginState != 0 && quiet > TimeoutSeconds) {
            g.WriteLog(QStringLiteral("DBS silent for %1 s(%2:%3), logging in again")
                           .arg(quiet)
                           .arg(g.m_pDataSocket->m_peerIp)
                           .arg(g.m_pDataSocket->m_peerPort));
            g.Logout(CGlobal::LogoutTimedOut, -1, true, LoadResString(IDS_CONNECTION_TIMED_OUT));
        }
        else if (g.m_loginState != 0 && quiet > QuietLoginSeconds)
            g.m_loginState = 2;
        else if (g.m_loginState == 2)
            g.m_loginState = 1;
    }
    UpdateIndicators();
    RunIdlePass();
}

void CMainFrame::StartMailBlink()
{
    KillTimer(TimerBlink);
    SetTimer(TimerBlink, 500);
}

// ---------------------------------------------------------------- close

void CMainFrame::OnShutdownMessage()
{
    m_bShutdownRequested = true;
    m_bConfirmExit = false;
    // Every question open now ends (a window's in its start-up, the login's), none is asked later.
    CBaseApp::StopAskingForShutdown();
    PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

int CMainFrame::CachedOpenOrderCount()
{
    // The cache's four open-order counts: equities, options, futures and forex.
    int count = 0;
    for (char instrument : {'E', 'O', 'F', 'X'}) {
        if (CBaseCache::COrderMap* open = Global().GetCache().GetOpenOrderMap(instrument)) count += int(open->size());
    }
    return count;
}

bool CMainFrame::AskExitQuestion()
{
    const QString title = Global().m_productTitle;
    const QString question = ResFormat(LoadResString(IDS_EXIT_CONFIRM_QUESTION), title);
    const int orders = m_openOrderCount ? m_openOrderCount() : CachedOpenOrderCount();
    const int positions = m_openPositionCount ? m_openPositionCount() : Global().GetCache().CountOpenPositions();
    const bool ask = MainFrameRules::ExitNeedsConfirmation(m_pSettings ? m_pSettings->m_ExitConfirm : true,
                                                           m_pSettings ? m_pSettings->m_ExitCfrmCond : 0, orders,
                                                           positions);
    if (!m_bConfirmExit || !ask) return true;
    const QString ordersLine = orders > 0 ? ResFormat(LoadResString(IDS_EXIT_CONFIRM_ORDERS), orders) : QString();
    const QString positionsLine =
        positions > 0 ? ResFormat(LoadResString(IDS_EXIT_CONFIRM_POSITIONS), positions) : QString();
    int answer;
    if (m_askExit) {
        answer = m_askExit(question, ordersLine, positionsLine);
    } else {
        CExitConfirmDlg dlg(this);
        dlg.m_strQuestion = question;
        dlg.m_strOrders = ordersLine;
        dlg.m_strPositions = positionsLine;
        answer = int(DoModalDialog(dlg));
    }
    return answer == IDYES;
}

void CMainFrame::OnClose()
{
    if (CModalLoop::Nested()) {
        // Code waits beneath a loop (a window in its start-up asking a question, the desktop
        // restore, the login): the windows go once it has all returned.
        const HWND self = GetSafeHwnd();
        CModalLoop::WhenUnwound([self] {
            if (CWnd* frame = CWnd::FromHandle(self)) frame->SendMessage(WM_CLOSE);
        });
        return;
    }
    if (!m_bFullClose) {
        Global().CloseQuoteConnections();
        // The cache saves its files while the windows still exist.
        Global().GetCache().Shutdown();
        Global().m_exiting = true;
        CBaseFrame::OnClose();
        return;
    }
    ForceForegroundWindow(GetWidget());
    if (!AskExitQuestion()) return;
    KillTimer(TimerPing);
    Global().KillReconnectTimer();
    Global().KillQuoteTimer();
    KillTimer(TimerBlink);
    const bool saveDesktop = m_bConfirmExit || m_bShutdownRequested;
    {
        // The options, the place and the desktop go to the desktop file in one write.
        Ini::Batch batch(Global().m_desktopFile);
        if (m_pView && Global().m_pConsoleView) SaveMainWindowOptions(); // console view
        if (!IsIconic() && !IsZoomed()) SaveWindowPos();
        if (saveDesktop) SaveDesktopOnClose();
        // The cache's own key, so that its shutdown later finds nothing to rewrite.
        Global().GetCache().SaveAutoHedges();
        if (!batch.Commit()) Global().WriteLog(QStringLiteral("Could not write ") + Global().m_desktopFile);
    }
    if (saveDesktop) {
        if (m_pSettings && m_pSettings->m_SaveExitLayout && !Global().m_layoutPath.isEmpty() &&
            !Global().CopyDesktopToLayout())
            Global().WriteLog(QStringLiteral("Could not write ") + Global().m_layoutPath);
        return;
    }
    m_bFullClose = false;
    OnClose();
}

void CMainFrame::SaveDesktopOnClose()
{
    CWindowManager::SaveDesktopAndCloseAll(Global());
    m_bFullClose = false;
    PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

void CMainFrame::SaveWindowPos()
{
    const QRect r = GetWindowRect();
    const QString text = QStringLiteral("%1 %2 %3 %4")
                             .arg(r.left())
                             .arg(r.top())
                             .arg(r.left() + r.width() + m_nWidthDelta)
                             .arg(r.top() + r.height() + m_nHeightDelta);
    WriteIniString(BaseSection, QStringLiteral("WindowPos"), text, Global().m_desktopFile);
    WriteIniString(BaseSection, QStringLiteral("WindowPosSaved"), QStringLiteral("1"), Global().m_desktopFile);
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT command = nID & 0xFFF0;
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed()) SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CMainFrame::OnDestroy()
{
    CGlobal& g = Global();
    CLogoutMsg logout;
    logout.m_LogoutReason = 1;
    // The local programs are told to leave without saving.
    CGeneralMsg noSave;
    noSave.m_Action = 1;
    noSave.m_Value = LoadResString(IDS_GENERAL_NOSAVE);
    if (noSave.m_Value.isEmpty()) noSave.m_Value = QStringLiteral("NoSave");
    while (!g.m_localClients.isEmpty()) {
        CDataSocket* client = g.m_localClients.takeFirst();
        if (client->m_state == SocketStates::Ok) {
            client->SendMsg(logout);
            client->SendMsg(noSave);
        }
        delete client;
    }
    for (CBaseFrame* frame : QList<CBaseFrame*>(g.m_allFrames))
        frame->CloseWithoutSaving();
    if (g.m_pDataSocket) g.SendToServer(logout);
    g.ShutdownSession();
    g.SetNotifyWindow(0);
    RemoveServerMessageHandlers();
    g.WriteLog(QStringLiteral("Shutdown"));
    if (g.m_pConsoleView == reinterpret_cast<COrvixView*>(m_pView)) g.m_pConsoleView = nullptr;
    CBaseFrame::OnDestroy();
}

void CMainFrame::PostNcDestroy()
{
    const bool quit = m_bQuitOnDestroy;
    CBaseFrame::PostNcDestroy();
    if (quit) QCoreApplication::quit();
}
