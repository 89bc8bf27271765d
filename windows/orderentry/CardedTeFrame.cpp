/*
 * Hosts the carded trade form in a fixed-size window and stands between the form and the server.
 * The form's symbol goes out through RequestQuote, which keeps at most one subscription in
 * m_quoteSymbol; answers come back through OnRequestReply, which passes quotes to the view and
 * shows trade rejections. Keys aimed outside the form go through TranslateKey before the base
 * frame gets them. Settings are saved under the section named by m_strSection, which SaveState and
 * OnClose switch before they ask the view to save.
 */
#include "windows/orderentry/CardedTeFrame.h"

#include <QMainWindow>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "windows/orderentry/CardedTeDialogs.h"
#include "windows/orderentry/CardedTeIds.h"
#include "windows/orderentry/CardedTeView.h"
#include "controls/OeFormWindow.h"

using namespace CardedTeIds;

namespace {
// Bit 30 of a key message's lParam is set when the key was already down, which marks an
// auto-repeat.
constexpr LPARAM cteRepeatBit = LPARAM(1) << 30;

QString CteFrameDesktop()
{
    return SettingsFiles().m_desktopFile;
}

} // namespace

CCardedTeFrame::CCardedTeFrame()
{
    m_nWindowType = WindowType;
    // Counted once, at construction; OnCreate uses the result when it places the window.
    m_firstOfKind = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    MapCommands();
}

CCardedTeFrame::~CCardedTeFrame() = default;

int CCardedTeFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QStringList bars = ReadControlBars(CteFrameDesktop(), 80, false);
    // Without the sizing border and the maximise box the trader cannot resize the window.
    ModifyStyle(WS_MAXIMIZEBOX | WS_THICKFRAME, 0);
    ApplyTitleSwitch();
    m_view = new CCardedTeView;
    // The view gets its frame before Create, so it can already reach the frame while its window is
    // being made.
    m_view->SetFrame(this);
    if (!m_view->Create(this)) return -1;
    SetClient(m_view);
    CMenu menu;
    // The menu is loaded only when the menu bar is switched on. A failed load ends in the other
    // branch, and the window then has no menu.
    if (m_bShowMenuBar && menu.LoadMenu(IdrCardedTeMenu))
        SetMenu(&menu);
    else
        SetMenu(nullptr);
    m_view->OnInitialUpdate();
    // A second window opened from the default section would cover the first.
    OeFormWindow::PlaceFixed(*this, *m_view, !IsTemplateSection() || m_firstOfKind);
    return 0;
}

void CCardedTeFrame::InitFrame()
{
    ActivateFrame();
    SetFrameTitle(OeFormWindow::StationTitle());
    // The common keys are read before ApplyTopmost. A window on the template section skips both.
    if (!IsTemplateSection()) {
        ReadCommonKeys(CteFrameDesktop());
        ApplyTopmost();
    }
}

// The menu's commands, in the command table: a menu item without a handler there is greyed.
void CCardedTeFrame::MapCommands()
{
    // The commands are mapped in the constructor, before OnCreate makes the view, hence the test
    // of m_view inside the handler.
    MapCommand(CmdCteSymbolList, [this] {
        if (m_view) m_view->RunListEditor(CardedTeLists::Symbols);
    });
    MapCommand(CmdCteContraList, [this] {
        if (m_view) m_view->RunListEditor(CardedTeLists::Contras);
    });
    MapCommand(CmdCteSettings, [this] { RunSettingsDialog(); });
    MapCommand(CmdCteSnapParent, [this] { ToggleSnapParent(); });
    MapUpdateCommandUI(CmdCteSnapParent, [this](CCmdUI* ui) { ui->SetCheck(m_bSnapParent ? 1 : 0); });
    MapCommand(CmdCteTopmost, [this] { ToggleTopmost(); });
    MapUpdateCommandUI(CmdCteTopmost, [this](CCmdUI* ui) { ui->SetCheck(m_bTopmost ? 1 : 0); });
    MapCommand(CmdCteTabbed, [this] { ToggleTabStop(); });
    MapUpdateCommandUI(CmdCteTabbed, [this](CCmdUI* ui) { ui->SetCheck(m_bTabStop ? 1 : 0); });
    // Posted, not sent, so the menu command has returned before the window starts to close.
    MapCommand(CmdCteExit, [this] { PostMessage(WM_CLOSE); });
}

bool CCardedTeFrame::RunListDialog(CardedTeLists::Kind kind)
{
    CCteListDlg dlg(kind, this);
    // True means the list file has been written, as the dialog ends with OK only after a
    // successful save.
    return DoModalDialog(dlg) == IDOK;
}

void CCardedTeFrame::RunSettingsDialog()
{
    CCteSettings dlg(m_strSection, this);
    // DefaultCount must not exceed the five places of m_values.
    for (int i = 0; i < CCardedTeView::DefaultCount; ++i)
        dlg.m_values[i] = m_view->m_defaults[i];
    // Cancel leaves the view's defaults untouched. OK changes them in memory; nothing is written
    // to a file here.
    if (DoModalDialog(dlg) != IDOK) return;
    for (int i = 0; i < CCardedTeView::DefaultCount; ++i)
        m_view->m_defaults[i] = dlg.m_values[i];
}

// ------------------------------------------------------------------------------ server

// One symbol's quote at a time: the one the form asked for before is let go.
void CCardedTeFrame::RequestQuote(const QString& symbol, bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    // With AAA subscribed, asking for BBB releases AAA first, and registering off releases AAA
    // whatever symbol is passed. Asking for AAA again skips the release and sends the request
    // anew.
    if (!m_quoteSymbol.isEmpty() && (m_quoteSymbol != symbol || !registering)) {
        CQuoteRqstMsg release;
        release.m_Level = 1;
        release.m_Registering = false;
        release.m_Sym = RegisteredQuoteKeys({m_quoteSymbol});
        if (!release.m_Sym.isEmpty()) manager->SendQuoteRequest(release, this);
        // OnClose passes m_quoteSymbol itself by reference, so symbol may be empty from here on.
        // That call has registering off and returns just below.
        m_quoteSymbol.clear();
    }
    if (symbol.isEmpty() || !registering) return;
    CQuoteRqstMsg request;
    FillQuoteRequest(request, symbol, true);
    // Set before sending: the cache may answer at once.
    m_quoteSymbol = symbol;
    // Also reset before sending: an answer arriving during the send may set it, and a later reset
    // would allow a second extra request.
    m_quoteAskedAgain = false;
    manager->SendQuoteRequest(request, this);
}

void CCardedTeFrame::FillQuoteRequest(CQuoteRqstMsg& request, const QString& symbol, bool registering)
{
    request.m_Level = 1;
    request.m_Registering = registering;
    // Set for both kinds of request, so the repeated one with registering off still asks for a
    // snapshot.
    request.m_SnapQuote = true;
    request.m_FundamentalData = 1;
    if (OeFormWindow::Settings().m_UseClosePrice) request.m_SpecialInst = 1;
    request.AddSymbol(symbol, QStringLiteral("*"));
}

// A request with neither registering nor snapshot would let the subscription go here, and asking
// again on every reply would never end: one snapshot from the server per subscribed symbol.
void CCardedTeFrame::RequestQuoteData(CBaseMsg& reply)
{
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    CWindowManager* manager = CWindowManager::Get();
    if (!quotes || !manager || m_quoteAskedAgain || m_quoteSymbol.isEmpty()) return;
    const CQuoteItem* item = quotes->GetFirstItem();
    // A late reply for an earlier symbol must not use up the one extra request of the current
    // symbol.
    if (!item || item->m_Symbol != m_quoteSymbol) return;
    // Set before the send, since its reply can come through here again.
    m_quoteAskedAgain = true;
    CQuoteRqstMsg again;
    FillQuoteRequest(again, m_quoteSymbol, false);
    manager->SendQuoteRequest(again, this, false);
}

bool CCardedTeFrame::SendTradeRequest(CTradeMaintRqstMsg& rqst)
{
    return OeFormWindow::SendWithOrigin(*this, ReceiverId(), rqst, true);
}

void CCardedTeFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteRplyMsg: m_view->OnQuoteReply(msg); break;
    // The trade request itself coming back counts as a rejection. A reply counts as one only when
    // it carries reject reasons.
    case MsgTypes::TradeMaintRqstMsg: ShowTradeRejected(); break;
    case MsgTypes::TradeMaintRplyMsg:
        if (ReadPlainMsgReasons(msg) && !msg.m_rejectReasons.isEmpty()) ShowTradeRejected();
        break;
    default: break;
    }
}

void CCardedTeFrame::ShowTradeRejected()
{
    ++m_rejections;
    ShowReportModeless(nullptr, this, LoadResString(IdsCteRejectedTitle), LoadResString(IdsCteRejected), QString(),
                       MB_ICONEXCLAMATION, 0, 0, false);
}

// -------------------------------------------------------------------------------- keys

bool CCardedTeFrame::PreTranslateMessage(MSG* pMsg)
{
    // The form offers its keys itself (CCardedTeView::PreTranslateMessage).
    CWnd* target = CWnd::FromHandle(pMsg->hwnd);
    // Keys from the view or a child of it are left out here, or they would be tried twice. A
    // target that is no known window counts as outside the form.
    const bool fromForm =
        m_view && target && (target == m_view || m_view->GetWidget()->isAncestorOf(target->GetWidget()));
    if (m_view && !fromForm && TranslateKey(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CCardedTeFrame::TranslateKey(MSG* pMsg)
{
    // The order of the tests below decides who gets a key: keypad quantity, Return, window
    // cycling, Ctrl, then single keypad digits. True stops the message; false lets it go on.
    if (pMsg->message != WM_KEYDOWN) return false;
    const CSettingsStore& s = OeFormWindow::Settings();
    OeFormWindow::CQtyKeyFields fields(
        m_view->QtyField(), [this](const QString& text) { m_view->PriceField().SetWindowText(text); },
        [this] { m_view->SendTrade(); });
    if (s.m_NumPadQty && s.m_QuickOeQty &&
        OrderEntryWindowOps().HandleKeypadQty(pMsg->message, pMsg->wParam, pMsg->lParam, fields))
        return true;
    const WPARAM key = pMsg->wParam;
    CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
    // A held Return repeats as key-down messages; leaving the repeats out keeps one press from
    // sending several trades here.
    if (key == WPARAM(VK_RETURN) && !(pMsg->lParam & cteRepeatBit)) {
        // The focus may be on a child of the symbol box, such as its edit field, so the parent is
        // compared too.
        const bool inSymbol = focus && (focus == &m_view->SymbolBox() || focus->GetParent() == &m_view->SymbolBox());
        const bool sends = OeFormWindow::ReturnSends(*pMsg, inSymbol);
        if (sends) {
            m_view->SendTrade();
            return true;
        }
        return false;
    }
    if (CycleWindows(key)) return true;
    // Ctrl alone starts an exact quantity typed with Ctrl and the keypad digits.
    if (key == WPARAM(VK_CONTROL) && s.m_NumPadQty && s.m_QuickOeQty && s.m_ExactQty &&
        m_view->QtyField().IsWindowEnabled()) {
        m_view->QtyField().SetWindowText(QString());
        // The key is not used up, so Ctrl still reaches the base frame.
        return false;
    }
    return OeFormWindow::TakeKeypadDigit(key, m_view->QtyField(), focus);
}

// ----------------------------------------------------------------------------- closing

void CCardedTeFrame::SaveWindowPos()
{
    const QString pos = WindowPosText();
    // With no position to store, the last saved one stays in both sections.
    if (pos.isEmpty()) return;
    const QString file = CteFrameDesktop();
    Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, file);
    Ini::WriteString(QStringLiteral("CardedTe-0"), QStringLiteral("WindowPos"), pos, file);
}

void CCardedTeFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Saved before the base carries out the command, while the window still has its normal
    // placement.
    if (LeavesNormalPlacement(nID)) SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CCardedTeFrame::SaveState(int instance)
{
    // Instance 3 saves under "CardedTe-3". The section also stays set for later saves.
    m_strSection = QStringLiteral("CardedTe-%1").arg(instance);
    m_view->SaveWindowSettings(0);
    m_view->SaveWindowSettings(1);
}

// The last window closed leaves its defaults to the next one.
void CCardedTeFrame::OnClose()
{
    // While a layout is being saved the close stops here, with the quote still subscribed.
    if (m_bSavingForLayout) return;
    // The subscription is released while the frame still exists as its receiver.
    RequestQuote(m_quoteSymbol, false);
    if (m_bSaveOnClose && m_view) {
        m_strSection = QStringLiteral("CardedTe-0");
        m_view->SaveWindowSettings(0);
    }
    CBaseFrame::OnClose();
}
