/*
 * Hosts the list order form and connects it to the rest of the program. Opening values are stored
 * first, OnCreate builds the view, and InitFrame then loads the list and registers for order
 * updates and alerts. Server messages, request replies and list reloads are sorted here and passed
 * to the view, which holds the rows and sends the orders. Keys, the right button, menu commands
 * and hot keys are translated into view calls or window actions. Window position and flags go to
 * the desktop file under m_strSection, and OnClosing undoes the registrations.
 */
#include "windows/orderentry/LoeFrame.h"

#include <QMainWindow>
#include <QWidget>

#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/Menu.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "windows/orderentry/ListOeIds.h"
#include "windows/orderentry/LoeView.h"
#include "controls/OeFormWindow.h"

using namespace ListOeIds;

namespace {
// Asked for at each use and not stored, so reads and writes go to the desktop file that is current
// at that moment.
QString LoeFrameDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// An order that comes back with this reject reason is still recorded as one of the last round, see
// OnRequestReply.
constexpr int kLoeTenSecRule = 23;
// The hot-key action this frame carries out itself; the others go to the shared action runner.
constexpr int kLoeFocusWindowAction = 30;
} // namespace

CLoeFrame::CLoeFrame()
{
    m_nWindowType = WindowType;
    MapCommands();
}

CLoeFrame::~CLoeFrame() = default;

// ------------------------------------------------------------------------------- creation

int CLoeFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    // The bar switches are read first, because the title and menu steps below depend on them.
    ReadControlBars(LoeFrameDesktop(), 80, false);
    ApplyTitleSwitch();
    CMenu menu;
    if (menu.LoadMenu(IdrLoeMenu)) SetMenu(&menu);
    // The view must exist and be initialised before InitList loads rows into it. A failed creation
    // returns -1, which fails the frame's creation too.
    m_view = new CLoeView;
    if (!m_view->Create(this)) return -1;
    m_view->OnInitialUpdate();
    // The menu is taken off again when the user has switched it off; ToggleMenuBar is given the
    // menu's id to bring it back.
    if (!m_bShowMenuBar) SetMenu(nullptr);
    PlaceFromSection(QSize(DefaultWidth, DefaultHeight));
    return 0;
}

void CLoeFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // The values count at the call before the first update; a later call must not replace them.
    if (afterFirstUpdate) return;
    m_openSide = args.text1.trimmed();
    // A text of "A, B,,C" gives the three symbols A, B and C: empty parts are skipped and blanks
    // trimmed.
    m_openSymbols = args.text2.split(u',', Qt::SkipEmptyParts);
    for (QString& s : m_openSymbols)
        s = s.trimmed();
    m_openX = args.x;
    m_openY = args.y;
}

// Moves the window without resizing it, and just for a template section with both coordinates at 0
// or above. A window with a saved section keeps its saved place.
void CLoeFrame::InitFrame()
{
    // The template's place is the opener's when it gave one.
    if (IsTemplateSection() && m_openX >= 0 && m_openY >= 0)
        MoveWindow(QRect(QPoint(m_openX, m_openY), GetWindowRect().size()), false);
    InitList(m_openSide, m_openSymbols);
}

void CLoeFrame::InitList(const QString& side, const QStringList& symbols)
{
    // The station's name; the window's own name where the station has none.
    m_baseTitle = OeFormWindow::StationTitle();
    if (m_baseTitle.isEmpty()) m_baseTitle = LoadResString(IdsLoeCaption);
    SetFrameTitle(m_baseTitle);
    // The rows are loaded before the registration, so updates that arrive find the list in place.
    if (m_view) m_view->LoadList(side, symbols, true);
    RegisterAccountsAndAlerts(true);
    // The controls' states at once, not at the next idle moment.
    RunIdlePass();
}

// One routine for both directions, so that what opening registers is exactly what closing removes.
// A message type added here also needs a case in OnServerMessage.
void CLoeFrame::RegisterAccountsAndAlerts(bool registering)
{
    RegisterForAccounts(*this, {int(MsgTypes::OrderUpdateMsg)}, registering);
    RegisterForFeed(*this, QStringLiteral("-ALERT-"), {int(MsgTypes::Alert2Msg)}, registering);
}

void CLoeFrame::SetMessageText(const QString& text)
{
    // The title serves as the message line: the text follows the base title after a dash, and an
    // empty text restores the title alone.
    SetFrameTitle(text.isEmpty() ? m_baseTitle : QStringLiteral("%1 - %2").arg(m_baseTitle, text));
}

// --------------------------------------------------------------------- server messages

void CLoeFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    // Messages can be dispatched while there is no view; they are dropped. The casts below
    // likewise ignore a message whose class does not match its type.
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        if (auto* quote = dynamic_cast<CQuoteMsg*>(&msg)) m_view->OnQuoteUpdate(*quote);
        break;
    case MsgTypes::OrderUpdateMsg:
        if (auto* update = dynamic_cast<COrderUpdateMsg*>(&msg)) m_view->OnOrderUpdate(*update);
        break;
    case MsgTypes::StationConfigMsg: OnStationConfig(); break;
    case MsgTypes::Alert2Msg:
        if (auto* alert = dynamic_cast<CAlert2Msg*>(&msg)) m_view->OnAlertUpdate(*alert);
        break;
    default: break;
    }
}

// Replies to what the window itself sent. An acknowledgement and an order returned with
// kLoeTenSecRule both supply the record id, account and symbol of a last-round order; orders
// returned for other reasons are not recorded.
void CLoeFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::OrderMsg:
        if (auto* order = dynamic_cast<COrderMsg*>(&msg); order && order->HasRejectReason(kLoeTenSecRule))
            m_view->RecordLastRoundOrder(order->m_RecordId, order->m_Acct, order->m_Sym);
        break;
    case MsgTypes::QuoteRplyMsg: m_view->OnQuoteReply(msg); break;
    case MsgTypes::AckMsg:
        if (auto* ack = dynamic_cast<CAckMsg*>(&msg))
            m_view->RecordLastRoundOrder(ack->m_OrderRecordId, ack->m_Acct, ack->m_Sym);
        break;
    default: break;
    }
}

void CLoeFrame::OnStationConfig()
{
    // Relies on the view check in OnServerMessage, its caller. A new station configuration can
    // change rights and choices, so the quotes are subscribed again and the lists refilled.
    m_view->SendQuoteSubscription(true);
    m_view->FillTypes();
    m_view->FillPriceChoices();
    m_view->FillDestinations();
}

void CLoeFrame::OnOrderSettingsChanged(int, const QString&)
{
    m_view->FillDestinations();
    m_view->LoadSettings(false);
}

void CLoeFrame::RegisterSubscriptions()
{
    if (m_view) m_view->SendQuoteSubscription(true);
}

void CLoeFrame::OnTick250ms()
{
    // Rows are redrawn on this beat, so several changes to a row between two ticks need one
    // refresh.
    if (m_view) m_view->RefreshDirtyRows();
}

void CLoeFrame::OnRouteListLoaded()
{
    if (m_view) m_view->FillDestinations();
}

void CLoeFrame::OnAccountListReset()
{
    // The quote records stay; the accounts are refilled when the list comes back.
    if (m_view) m_view->FillAccounts();
}

void CLoeFrame::OnAccountListComplete()
{
    // Accounts that came after the opening: their order updates too.
    if (m_view) m_view->FillAccounts();
    RegisterAccountsAndAlerts(true);
}

// -------------------------------------------------------------------------------- keys

bool CLoeFrame::PreTranslateMessage(MSG* pMsg)
{
    // The right button is looked at first, wherever it was pressed. Keys are translated here when
    // they are meant for a window outside the view; the rest goes to the base.
    if (TranslateRightButton(*pMsg)) return true;
    if (m_view && !IsMessageWithin(*pMsg, m_view) && TranslateKey(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CLoeFrame::TranslateKey(MSG* pMsg)
{
    if (!m_view) return false;
    // Bit 30 of lParam tells that the key was already down, which marks an automatic repeat.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    // Escape and the hot keys come before the fixed keys, so a hot key assigned to an arrow or
    // Enter wins.
    if (CancelLinkOnEscape(*pMsg) || TranslateHotKeys(pMsg, 0x109)) return true;
    const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    if (!keyDown) return false;
    const UINT key = UINT(pMsg->wParam);
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
        QWidget* grid = m_view->Grid().GetWidget();
        // The focus may be on the grid or on a widget inside it, such as its viewport, hence the
        // ancestor test. Elsewhere, as in an edit field, arrows keep their usual meaning.
        const bool onGrid = focus && grid && (focus == &m_view->Grid() || grid->isAncestorOf(focus->GetWidget()));
        const bool onButton =
            focus && focus->GetDlgCtrlID() >= int(IdcLoeSend) && focus->GetDlgCtrlID() <= int(IdcLoeCancelLast);
        // A key whose step is 0 falls through: Ctrl+Left and Ctrl+Right then cycle the windows.
        if ((onGrid || onButton) && OnArrowKey(key, pMsg->message == WM_SYSKEYDOWN)) return true;
    }
    // A held Enter must not send the list over and over, so repeats are excluded.
    if (pMsg->message == WM_KEYDOWN && key == VK_RETURN && !repeat && HandleReturn(*pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && CycleWindows(WPARAM(key))) return true;
    return false;
}

bool CLoeFrame::HandleReturn(const MSG& msg)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    // Bit 24 marks an extended key, which for Enter means the one on the keypad. That key obeys
    // its own setting; the main one sends with Ctrl or when the Enter setting is on.
    const bool keypad = (msg.lParam & 0x01000000) != 0;
    const bool sends = keypad ? s.m_TransmitKey : (Keys::IsKeyDown(VK_CONTROL) || s.m_EnterXmit);
    // Returning false leaves the key to the handling that follows.
    if (!sends) return false;
    m_view->SendAllOrders();
    return true;
}

bool CLoeFrame::OnArrowKey(UINT key, bool alt)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    // Picks one of four steps: 0 plain, 1 Shift, 2 Ctrl, 3 Alt. Shift wins when Ctrl is held as
    // well, and Alt wins over both.
    const int which = alt ? 3 : Keys::IsKeyDown(VK_SHIFT) ? 1 : Keys::IsKeyDown(VK_CONTROL) ? 2 : 0;
    std::array<int, 4> qtyIncs = s.m_QtyIncs;
    std::array<double, 4> priceIncs = s.m_PriceIncs;
    // The fallback applies when all four steps are 0, and it fills the plain one alone. Without
    // settings Left gives -100 and Right 100, while Shift+Left has step 0 and is not handled. With
    // 0, 500, 0, 0 there is no fallback, so plain arrows do nothing here.
    if (qtyIncs == std::array<int, 4>{}) qtyIncs[0] = s.m_QtyInc > 0 ? s.m_QtyInc : 100;
    // Same rule for the price: with nothing set, Up adds 0.01 and Down takes it off.
    if (priceIncs == std::array<double, 4>{}) priceIncs[0] = s.m_PriceInc > 0 ? s.m_PriceInc : 0.01;
    const int qty = qtyIncs[size_t(which)];
    const double price = priceIncs[size_t(which)];
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        if (qty == 0) return false;
        m_view->StepQuantity(key == VK_LEFT ? -qty : qty);
        return true;
    case VK_UP:
    case VK_DOWN:
        if (price == 0) return false;
        m_view->StepPrice(key == VK_DOWN ? -price : price);
        return true;
    default: return false;
    }
}

// ------------------------------------------------------------------------ mouse and menus

bool CLoeFrame::TranslateRightButton(const MSG& msg)
{
    if (!m_view) return false;
    // The grid's header row and the form itself move the window; the rows keep their clicks.
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    const bool mayStart = target == m_view || IsOnGridHeader(target, msg.pt);
    // The tracker separates a drag from a click: a drag moves the main window if it began where
    // mayStart allows, and a click opens the menu at the given point.
    return m_drag.TrackThenMenu(GetMainWindow(), msg, mayStart, CDragClick{}, [this](QPoint at) {
        TrackRightClickMenu(at, {IdrLoeMenu,
                                 CmdLoeExit,
                                 false,
                                 {IdsLoeActions, IdsLoeView, IdsLoeSystem, IdsLoeRestore, IdsLoeMove, IdsLoeSize,
                                  IdsLoeMinimize, IdsLoeMaximize, IdsLoeClose, IdsLoeExit, IdsLoeExitAll}});
    });
}

// The caller has made sure that the view exists. The point comes in screen coordinates and must be
// mapped to the viewport before the grid can name the cell; row 0 is the header.
bool CLoeFrame::IsOnGridHeader(CWnd* target, QPoint screen) const
{
    CGridCtrl& grid = m_view->Grid();
    QWidget* viewport = grid.GetViewport();
    if (!target || !viewport || !target->GetWidget()) return false;
    if (target != &grid && !grid.GetWidget()->isAncestorOf(target->GetWidget())) return false;
    return grid.GetCellFromPt(viewport->mapFromGlobal(screen)).row == 0;
}

void CLoeFrame::MapCommands()
{
    MapCommand(CmdLoeMenuBar, [this] { ToggleMenuBar(IdrLoeMenu); });
    MapUpdateCommandUI(CmdLoeMenuBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowMenuBar ? 1 : 0); });
    MapCommand(CmdLoeSettings, [this] {
        if (m_view) m_view->OnSettings();
    });
    MapCommand(CmdLoeStatusBar, [] {});
    MapCommand(CmdLoeTitleBar, [this] { ToggleTitleBar(); });
    MapUpdateCommandUI(CmdLoeTitleBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowTitleBar ? 1 : 0); });
    MapCommand(CmdLoeFocusWindow, [this] { ToggleFocusWindow(); });
    MapUpdateCommandUI(CmdLoeFocusWindow, [this](CCmdUI* ui) { ui->SetCheck(m_bFocusWindow ? 1 : 0); });
    MapCommand(CmdLoeSnapParent, [this] { ToggleSnapParent(); });
    MapCommand(CmdLoeTopmost, [this] { ToggleTopmost(); });
    MapUpdateCommandUI(CmdLoeTopmost, [this](CCmdUI* ui) { ui->SetCheck(m_bTopmost ? 1 : 0); });
    MapCommand(CmdLoeTabbed, [this] { ToggleTabStop(); });
    MapUpdateCommandUI(CmdLoeTabbed, [this](CCmdUI* ui) { ui->SetCheck(m_bTabStop ? 1 : 0); });
    // Goes through WM_CLOSE, so leaving by the menu takes the same path as closing the window.
    MapCommand(CmdLoeExit, [this] { SendMessage(WM_CLOSE); });
}

bool CLoeFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const CHotKeyTable& table = GlobalHotKeyTable();
    // A hot-key command may arrive with its plain id or raised by OffsetCommand; the offset is
    // taken off so that both find the same row. The command counts as handled even if the row does
    // nothing here.
    if (table.IsHotKeyCommand(id) || table.IsOffsetHotKeyCommand(id)) {
        RunHotKey(table.IsHotKeyCommand(id) ? id : id - CHotKeyTable::OffsetCommand);
        return true;
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CLoeFrame::RunHotKey(UINT id)
{
    // Only the window actions mean something to a list of orders.
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    // An unknown id or a row of another type, such as an order row, ends here without effect.
    if (row && row->Type == CHotKeyRow::TypeSpecial) RunWindowAction(row->Action);
}

void CLoeFrame::RunWindowAction(int action)
{
    // Handled here completely: without the focus-window switch or a recorded source nothing
    // happens, and the action is not passed on.
    if (action == kLoeFocusWindowAction) {
        // Back to the window or program that switched here.
        if (m_bFocusWindow && m_focusSourceId > 0)
            if (CWindowManager* manager = CWindowManager::Get()) manager->ActivateWindowOrClient(m_focusSourceId);
        return;
    }
    OrderEntryWindowOps().RunHotKeyAction(action, this);
}

void CLoeFrame::OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString&)
{
    if (!m_bFocusWindow) return;
    const qint64 client = originClient ? originClient->m_peerThreadId : 0;
    const qint64 window = sender ? sender->ReceiverId() : 0;
    // A sender in another client is remembered by its thread id, which has priority over a window
    // id. If neither is known, the earlier source stays.
    if (client != 0 || window != 0) m_focusSourceId = client != 0 ? client : window;
}

bool CLoeFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Saves while the window still has its normal size, before the base carries out the command. A
    // window already minimized or maximized is left out, as its present rectangle is not the one
    // to restore.
    if (message == WM_SYSCOMMAND && (wParam == SC_MINIMIZE || wParam == SC_MAXIMIZE) && !IsIconic() && !IsZoomed())
        SaveWindowPos(m_strSection);
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------- saving, closing

void CLoeFrame::SaveWindowPos(const QString& section)
{
    // WriteWindowPos has no section parameter and works on m_strSection, so the name is swapped in
    // for the call and put back, leaving the window's own section unchanged.
    const QString keep = m_strSection;
    m_strSection = section;
    WriteWindowPos(LoeFrameDesktop(), true);
    m_strSection = keep;
}

void CLoeFrame::ReadFrameFlags()
{
    ReadCommonKeys(LoeFrameDesktop());
    m_bFocusWindow = Ini::ReadInt(m_strSection, QStringLiteral("FocusWnd"), 0, LoeFrameDesktop()) != 0;
    m_bTopmost = Ini::ReadInt(m_strSection, QStringLiteral("Topmost"), 0, LoeFrameDesktop()) != 0;
    // Icon and topmost state are applied after the flags have been read, since reading alone
    // changes nothing on screen.
    UpdateIcon();
    ApplyTopmost();
}

void CLoeFrame::WriteFrameFlags(const QString& section)
{
    // Same swap as in SaveWindowPos, because WriteCommonKeys takes no section either.
    const QString keep = m_strSection;
    m_strSection = section;
    WriteCommonKeys(LoeFrameDesktop());
    Ini::WriteString(section, QStringLiteral("FocusWnd"), m_bFocusWindow ? QStringLiteral("1") : QStringLiteral("0"),
                     LoeFrameDesktop());
    m_strSection = keep;
}

void CLoeFrame::SaveSettings(bool defaultsCopy)
{
    if (m_view) m_view->SaveState(defaultsCopy);
}

void CLoeFrame::OnClosing()
{
    // Counterpart of InitList and RegisterSubscriptions: quotes, order updates and alerts are
    // cancelled so that they stop coming to a window that is going away.
    if (m_view) m_view->SendQuoteSubscription(false);
    RegisterAccountsAndAlerts(false);
}
