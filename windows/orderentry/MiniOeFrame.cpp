/*
 * Hosts the Mini order form and stands between it and the rest of the program: quotes, positions,
 * keys, linked symbols and the desktop file. OnCreate builds and places the view, then InitFrame
 * registers the accounts and brings in the first symbol. A symbol goes out through SubscribeQuote
 * and its answer returns in OnRequestReply, which also runs an action that was waiting for the
 * quote. SetPositionContext records the symbol, account and position that later position messages
 * are compared with. Closing withdraws the account registration.
 */
#include "windows/orderentry/MiniOeFrame.h"

#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/WindowUtils.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "core/cache/RegTable.h"
#include "protocol/texts/Formatting.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/orderentry/MiniIds.h"
#include "windows/orderentry/MiniOeView.h"
#include "controls/LinkWindowsJoin.h"
#include "controls/OeFormWindow.h"

using namespace MiniIds;

namespace {
QString MiniOeDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// The smallest window the saved place may give.
constexpr int kMiniOeMinWidth = 200;
constexpr int kMiniOeMinHeight = 140;
} // namespace

// The quick-entry keys of the global services work on the form's fields through this.
class CMiniOeFrame::CKeyFields : public COrderEntryWindowOps::IOrderEntryKeyFields {
public:
    // Holds only a reference to the frame. TranslateKey makes one on the stack for a single key,
    // so it does not outlive the frame.
    explicit CKeyFields(CMiniOeFrame& frame) : m_frame(frame) {}
    QString QuantityText() const override { return m_frame.View()->QtyField().GetWindowText(); }
    void SetQuantityText(const QString& text) override { m_frame.View()->QtyField().SetWindowText(text); }
    void SetPriceText(const QString& text) override { m_frame.View()->PriceField().SetWindowText(text); }
    void StepPrice(int steps, bool upDown, bool large) override
    {
        m_frame.View()->PriceField().Step(steps, upDown, large, true);
    }
    // This question can change the form: PreparePriceStep may replace a price word with the
    // default price before it answers.
    bool CanStepPrice() override { return m_frame.PreparePriceStep(); }
    // Sending takes the path of a typed symbol, so a symbol that is not loaded yet is loaded first
    // and the order follows its quote.
    void SendOrder() override { m_frame.OnSymbolEntered(); }
    // A shortcut letter's text goes into the destination field.
    void SetShortcutText(const QString& text) override { m_frame.View()->DestField().SetWindowText(text); }

private:
    CMiniOeFrame& m_frame;
};

CMiniOeFrame::CMiniOeFrame()
{
    m_nWindowType = WindowType;
    MapCommands();
}

CMiniOeFrame::~CMiniOeFrame() = default;

// ------------------------------------------------------------------------------- creation

int CMiniOeFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadBarSwitches();
    // Without the maximize box and the sizing border the user cannot stretch the window; its size
    // comes from PlaceWindow and the menu bar toggle.
    ModifyStyle(WS_MAXIMIZEBOX | WS_THICKFRAME, 0);
    ApplyTitleSwitch();
    m_view = new CMiniOeView;
    if (!m_view->Create(this)) return -1;
    m_view->OnInitialUpdate();
    // The menu goes before PlaceWindow, which measures the window and would otherwise leave room
    // for a bar that is not shown.
    if (!m_bShowMenuBar) SetMenu(nullptr);
    PlaceWindow();
    return 0;
}

void CMiniOeFrame::ReadBarSwitches()
{
    const QStringList bars =
        Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0,0"), MiniOeDesktop())
            .split(QLatin1Char(','));
    // A position missing from the list takes the given default, while an empty or non-numeric one
    // reads as 0 and switches the bar off. "1,0" therefore shows the title bar, hides the menu bar
    // and leaves the status bar off.
    const auto bar = [&bars](int i, bool def) { return i < bars.size() ? bars[i].trimmed().toInt() != 0 : def; };
    m_bShowTitleBar = bar(0, true);
    m_bShowMenuBar = bar(1, true);
    m_bShowStatusBar = bar(3, false);
}

void CMiniOeFrame::PlaceWindow()
{
    QMainWindow* window = GetMainWindow();
    // The form's size becomes the minimum before the window is adjusted, so that the size hint
    // taken next already has room for the whole form.
    m_view->GetWidget()->setMinimumSize(m_view->GetFormSize());
    window->adjustSize();
    QSize size = window->sizeHint();
    int v[4] = {0, 0, 0, 0};
    const bool havePos = ReadWindowPosNumbers(MiniOeDesktop(), v);
    // The four numbers are left, top, right and bottom. "100 100 250 200" gives 150 by 100, which
    // the limits below raise to 200 by 140.
    if (havePos) size = QSize(v[2] - v[0], v[3] - v[1]);
    // A new window is held to the same least size as a restored one, so that it comes back as it was.
    size = QSize(std::max(size.width(), kMiniOeMinWidth), std::max(size.height(), kMiniOeMinHeight));
    // A default window opened beside one of its kind keeps the system's place.
    const bool takePlace =
        havePos && !(IsTemplateSection() && OrderEntryWindowOps().CountWindowsOfType(WindowType) > 0);
    const QPoint topLeft(v[0], v[1]);
    // The saved corner is passed only when it may be taken; otherwise the cascade chooses the
    // place after the size is set.
    PlaceWindowAt(size, takePlace ? &topLeft : nullptr);
    if (!takePlace) PlaceByCascade();
}

void CMiniOeFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // Only the values handed over before the first update count, because Resubscribe, called from
    // InitFrame, looks at the opening symbol to decide what to load.
    if (afterFirstUpdate) return;
    m_openingSymbol = args.symbol.trimmed().toUpper();
    m_openingAccount = args.text1.trimmed();
}

void CMiniOeFrame::InitFrame()
{
    if (!IsTemplateSection()) ReadSection();
    ApplyTopmost();
    RegisterPositionAccounts(true);
    UpdateTitle();
    // The symbol is brought in before the defaults are applied, since those depend on the symbol
    // the form holds.
    Resubscribe(1);
    m_view->ApplySymbolDefaults(false, false, QString());
}

void CMiniOeFrame::RegisterPositionAccounts(bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    request.m_Registering = registering;
    request.AddMsgType(MsgTypes::PositionMsg);
    // Each account with an id is registered, not just the one on the form. Changing the account
    // then needs no new request, and OnServerMessage drops positions of the others. With no
    // account at all nothing is sent.
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) request.AddObject(id);
    if (!request.m_RegisterObject.isEmpty()) manager->SendRegisterRequest(request, this);
}

void CMiniOeFrame::Resubscribe(int option)
{
    // The row's own symbol is asked for again only after a quote reply has come. Before that, the
    // symbol the window was opened with goes ahead of the saved one.
    if (m_quoteReceived && !m_view->QuoteRow().m_strSymbol.isEmpty()) {
        SubscribeQuote(m_view->QuoteRow().m_strSymbol, true, option);
    } else if (!m_openingSymbol.isEmpty()) {
        m_view->RestoreStartSymbol();
    } else {
        m_view->RestoreSavedSymbol();
    }
}

// ---------------------------------------------------------------------------- quotes

void CMiniOeFrame::SubscribeQuote(const QString& symbolText, bool subscribe, int)
{
    // The text is brought to the form OnSymbolEntered uses, trimmed and in capitals. " xyz" is
    // kept as "XYZ", so typing the symbol again is recognised as the one already loaded.
    const QString symbol = symbolText.trimmed().toUpper();
    if (symbol.isEmpty()) {
        UpdateTitle();
        return;
    }
    if (subscribe) {
        // At 0 the setting lets a symbol change refill the form with defaults; at other values the
        // symbol is only passed on and the user's entries are left to stand.
        if (OeFormWindow::Settings().m_L2SymAcctChg == 0)
            m_view->ApplySymbolDefaults(true, true, QString());
        else
            m_view->PassSymbolToFrame();
        m_view->QuoteRow().m_strSymbol = symbol;
    }
    RequestQuotes({symbol}, subscribe, {}, [](CQuoteRqstMsg& request) { request.m_FundamentalData = 1; });
    // The row lets go of the quote but keeps the symbol text, so the window still knows what to
    // ask for again.
    if (!subscribe) m_view->QuoteRow().m_pQuote = nullptr;
    UpdateTitle();
}

void CMiniOeFrame::OnRequestReply(CBaseMsg& msg)
{
    if (msg.GetType() != MsgTypes::QuoteRplyMsg) return;
    m_quoteReceived = true;
    // An action that waits for a quote runs only when the view answers 1; otherwise its flag stays
    // up for a later reply.
    if (m_view->OnQuoteReply(msg) != 1) return;
    // One reply runs at most one waiting action: loading a hot key goes first, then sending one,
    // then sending the form. Each flag is cleared before its action, so a further reply caused by
    // that action cannot run it twice.
    if (m_view->m_hotKeyLoadPending) {
        m_view->m_hotKeyLoadPending = false;
        m_view->LoadHotKeyIntoForm();
    } else if (m_view->m_hotKeySendPending) {
        m_view->m_hotKeySendPending = false;
        m_view->SendCurrentHotKey();
    } else if (m_view->m_formSendPending) {
        m_view->m_formSendPending = false;
        SendPendingForm();
    }
}

void CMiniOeFrame::SendPendingForm()
{
    // The position is looked up again for the symbol that has just arrived. The last argument is
    // false so that the side the user chose for this order is not replaced just before it goes
    // out.
    SetPositionContext(m_view->SymbolField().GetWindowText(), m_view->AccountField().GetWindowText(), false);
    m_view->SendOrderCommand();
}

QString CMiniOeFrame::GetQuoteFullSymbol() const
{
    const CQuoteInfo* quote = m_view ? m_view->QuoteItem() : nullptr;
    return quote ? quote->m_Symbol : QString();
}

// --------------------------------------------------------------------- server messages

void CMiniOeFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        if (auto* quote = dynamic_cast<CQuoteMsg*>(&msg)) m_view->OnQuoteUpdate(*quote);
        break;
    case MsgTypes::PositionMsg: {
        auto* pos = dynamic_cast<CPositionMsg*>(&msg);
        const CQuoteInfo* quote = m_view->QuoteItem();
        // A position counts only for the symbol root and account last set by SetPositionContext,
        // and only while a quote is present.
        if (!pos || !quote || pos->m_Sym != m_positionSymbol || pos->m_Acct != m_account) break;
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(quote->m_Symbol, root, shareClass);
        // The stored root can still belong to the previous symbol when the row already holds the
        // next quote, so it is also checked against the quote's own root.
        if (pos->m_Sym != root) break;
        // Opening 100, bought 300 and sold 500 give -100, a short position.
        const qint32 position = pos->m_OpeningPosition + pos->m_SharesBot - pos->m_SharesSld;
        // A repeated message with the same position stops here; otherwise it would choose the side
        // again over the user's own choice.
        if (position == m_position) break;
        m_position = position;
        if (OeFormWindow::Settings().m_L2PosChg == 0) m_view->ChooseSideFromPosition();
        break;
    }
    case MsgTypes::StationConfigMsg: {
        // Entitlements may have changed: the quote comes again.
        const QString symbol = m_view->QuoteRow().m_strSymbol;
        if (symbol.isEmpty()) break;
        // The old request is withdrawn before the new one is made. The position is set to 0 in
        // between, so a following message that reports 200 counts as a change and can choose the
        // side again.
        SubscribeQuote(symbol, false, 1);
        m_position = 0;
        SubscribeQuote(symbol, true, 1);
        break;
    }
    default: break;
    }
}

// Sets what OnServerMessage compares position messages with. The start position comes from the
// cache and needs the quote's instrument, so without a quote it is 0 whatever the account holds.
// The side is chosen again only if both the caller and the setting allow it.
void CMiniOeFrame::SetPositionContext(const QString& symbol, const QString& account, bool rechooseSide)
{
    UpdateTitle();
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol.trimmed().toUpper(), root, shareClass);
    m_positionSymbol = root;
    m_account = account.trimmed();
    const CQuoteInfo* quote = m_view->QuoteItem();
    m_position = quote ? GlobalCache().GetPositionQty(m_account, m_positionSymbol, quote->m_Instrument, false) : 0;
    if (rechooseSide && OeFormWindow::Settings().m_L2SymAcctChg == 0) m_view->ChooseSideFromPosition();
}

void CMiniOeFrame::RegisterSubscriptions()
{
    m_symbolLoaded = false;
    Resubscribe(0);
}

void CMiniOeFrame::OnOrderSettingsChanged(int, const QString& mask)
{
    bool ok = false;
    // The mask is decimal text with the bits of CMiniOeDefaults::Mask. "48" is 0x10 plus 0x20, the
    // close switch and the buying price. Text that is not a decimal number passes 0.
    const int bits = mask.trimmed().toInt(&ok);
    m_view->ApplySettings(false, ok ? bits : 0);
    if (const CQuoteInfo* quote = m_view->QuoteItem()) SubscribeQuote(quote->m_Symbol, true, 1);
}

void CMiniOeFrame::OnAccountListReset()
{
    // The accounts are about to be rebuilt: the row lets go of its cache references.
    if (!m_view) return;
    // Both pointers must be dropped before the cache objects go, or the next use of the row would
    // read freed memory. The symbol text stays, so the quote can be requested again.
    m_view->QuoteRow().m_pQuote = nullptr;
    m_view->QuoteRow().m_pPosition = nullptr;
}

void CMiniOeFrame::UpdateTitle()
{
    if (!m_view) return;
    const QString symbol = m_view->QuoteRow().m_strSymbol;
    const CQuoteInfo* quote = m_view->QuoteItem();
    const QString description = quote ? quote->m_CompanyName : QString();
    // Both texts are put in by one call, so a "%1" inside a company name is not taken for a
    // placeholder. Symbol XYZ with no quote yet gives "[XYZ] " or " [XYZ]".
    const QString title = OeFormWindow::Settings().m_SymOnLeft ? QStringLiteral("[%1] %2").arg(symbol, description)
                                                               : QStringLiteral("%1 [%2]").arg(description, symbol);
    SetFrameTitle(title);
}

// -------------------------------------------------------------------------------- keys

bool CMiniOeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    if (TranslateRightButton(*pMsg)) return true;
    // The wheel distance is signed and sits in the high word; without the cast to short a turn of
    // -120 would arrive as 65416.
    if (pMsg->message == WM_MOUSEWHEEL && m_view && m_view->StepByWheel(short(HIWORD(pMsg->wParam)))) return true;
    // The form offers its keys itself, before its dialog handling.
    if (m_view && !IsMessageWithin(*pMsg, m_view) && TranslateKey(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CMiniOeFrame::TranslateKey(MSG* pMsg)
{
    const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    // Bit 30 says the key was already down, which marks the automatic repeats of a held key.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    const CSettingsStore& s = OeFormWindow::Settings();
    if (CancelLinkOnEscape(*pMsg) || TranslateHotKeys(pMsg, 0x109)) return true;
    if (pMsg->message == WM_KEYDOWN && CycleWindows(pMsg->wParam)) return true;
    // Stays null unless the key was typed in the quantity or price field; the steps below use it
    // to tell the two apart and to leave other fields alone.
    CWnd* typedIn = pMsg->hwnd == m_view->QtyField().GetSafeHwnd()     ? static_cast<CWnd*>(&m_view->QtyField())
                    : pMsg->hwnd == m_view->PriceField().GetSafeHwnd() ? static_cast<CWnd*>(&m_view->PriceField())
                                                                       : nullptr;
    // In quick mode a key press ends here whether or not it had an effect, so nothing is typed
    // into the fields. Link cancelling, hot keys and window cycling are tried earlier and still
    // work. Letter key codes equal the capitals, so Shift makes no difference.
    if (m_view->IsQuickOeMode() && keyDown) {
        const char16_t letter = char16_t(pMsg->wParam);
        if (letter == u'B' || letter == u'S' || letter == u'T') {
            m_view->SideField().SetWindowText(QString(QChar(letter)));
        } else {
            CKeyFields fields(*this);
            OrderEntryWindowOps().HandleOrderEntryKeys(pMsg->message, pMsg->wParam, pMsg->lParam, fields, m_position);
        }
        return true;
    }
    if (pMsg->message == WM_KEYDOWN) {
        if (s.m_NumPadQty && s.m_QuickOeQty) {
            CKeyFields fields(*this);
            if (OrderEntryWindowOps().HandleKeypadQty(pMsg->message, pMsg->wParam, pMsg->lParam, fields)) return true;
        }
        if (OeFormWindow::TakeKeypadDigit(pMsg->wParam, m_view->QtyField(), typedIn)) return true;
        // Backspace clears the whole symbol instead of one letter. The key is passed on, but the
        // field then has nothing left to delete.
        if (pMsg->wParam == WPARAM(VK_BACK) && pMsg->hwnd == m_view->SymbolField().GetSafeHwnd()) {
            m_view->SymbolField().SetWindowText(QString());
            return false;
        }
        // Repeats of a held Return are left out, so holding the key down cannot send one order
        // after another from here.
        if (pMsg->wParam == WPARAM(VK_RETURN) && !repeat) return HandleReturn(*pMsg);
        // Control starts an exact keypad quantity: the digits typed under it are appended to nothing.
        if (pMsg->wParam == WPARAM(VK_CONTROL) && s.m_NumPadQty && s.m_QuickOeQty && s.m_ExactQty) {
            m_view->QtyField().SetWindowText(QString());
            return true;
        }
        if ((pMsg->wParam == WPARAM(VK_UP) || pMsg->wParam == WPARAM(VK_DOWN)) && typedIn == &m_view->QtyField()) {
            m_view->QtyField().Step(pMsg->wParam == WPARAM(VK_UP) ? 1 : -1, m_position, m_view->Defaults().m_QtyToOpen);
            return true;
        }
        // C, M and P stand for price words only while letters do not start a symbol; with that
        // setting on they are left for the character step below.
        if (typedIn == &m_view->PriceField() && !s.m_AlphaSym) {
            const UINT id = pMsg->wParam == WPARAM('C')   ? IDS_PRICE_MKT_CLO
                            : pMsg->wParam == WPARAM('M') ? IDS_PRICE_MKT
                            : pMsg->wParam == WPARAM('P') ? IDS_PRICE_PEG
                                                          : 0;
            if (id) {
                m_view->PriceField().SetWindowText(LoadResString(id));
                m_view->PriceField().SetSel(-1, -1);
                return true;
            }
        }
    }
    // A letter typed into the quantity or the price starts a symbol.
    if (pMsg->message == WM_CHAR && s.m_AlphaSym && QChar(char16_t(pMsg->wParam)).isLetter() && typedIn) {
        // The field is remembered so that Return in the symbol field can lead back to it. The
        // letter is written by hand and the message is consumed, or it would also land in the
        // quantity or price.
        m_returnField = typedIn;
        m_view->SymbolField().SetWindowText(QString(QChar(char16_t(pMsg->wParam))).toUpper());
        m_view->SymbolField().SetFocus();
        m_view->SymbolField().SetSel(-1, -1);
        return true;
    }
    return false;
}

bool CMiniOeFrame::HandleReturn(const MSG& msg)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    // Bit 24 marks an extended key, which for Return means the one on the numeric keypad. It has
    // its own setting and does not look at the others.
    const bool keypad = (msg.lParam & 0x01000000) != 0;
    const bool inSymbol = msg.hwnd == m_view->SymbolField().GetSafeHwnd();
    if (keypad) {
        if (!s.m_TransmitKey) return false;
        OnSymbolEntered();
        return true;
    }
    // Control with Return sends from whichever field it is pressed in. Return alone sends if that
    // setting is on, except in the symbol field when the second setting holds it back; there it
    // goes on to the steps below.
    if (Keys::IsKeyDown(VK_CONTROL) || (s.m_EnterXmit && !(s.m_EnterXmitSymbol && inSymbol))) {
        OnSymbolEntered();
        return true;
    }
    if (!inSymbol) return false;
    if (m_returnField) {
        CWnd* back = m_returnField;
        back->SetFocus();
        // The whole text is selected, so the next typing replaces it.
        if (auto* edit = dynamic_cast<CEdit*>(back)) edit->SetSel(0, -1);
    } else {
        m_view->CommitSymbol(QString());
    }
    return true;
}

void CMiniOeFrame::OnSymbolEntered()
{
    CSymbolEdit& field = m_view->SymbolField();
    const QString text = field.GetWindowText().trimmed().toUpper();
    if (text.isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsMoeEnterSymbol), LoadResString(IdsMoeCaption), MB_ICONWARNING);
        field.SetFocus();
        return;
    }
    // The form sends at once only if the typed symbol is the one already loaded. With XYZ loaded
    // and "abc" typed, ABC is requested first and its reply leads to SendPendingForm.
    if (text == m_view->QuoteRow().m_strSymbol) {
        m_view->SendOrderCommand();
        return;
    }
    // The flag goes up before the symbol is set, so that the reply finds it however soon it comes.
    m_view->m_formSendPending = true;
    field.SetWindowText(text);
    m_view->SetSymbol(text, false, true, 0);
}

bool CMiniOeFrame::PreparePriceStep()
{
    CPriceEdit& price = m_view->PriceField();
    const QString text = price.GetWindowText().trimmed();
    // An empty price or one that does not begin with a letter can be stepped as it is: "12.50",
    // but also "(Ask) + .05". Only a leading word such as a market price needs replacing.
    if (text.isEmpty() || !text.at(0).isLetter()) return true;
    // With price defaults off there is nothing to put in the word's place, so the step is refused
    // and the text stays.
    if (!m_view->Defaults().m_PriceDef) return false;
    const CQuoteInfo* quote = m_view->QuoteItem();
    QString now = m_view->Defaults().DefaultPrice(m_view->SideField().GetWindowText(), quote && quote->m_OpenPrice > 0);
    if (IsNumericPriceText(now) && !now.isEmpty())
        now = FormatDoubleGrouped(OrderEntryWindowOps().EvalPriceText(now, quote), false);
    price.SetWindowText(now);
    // The default may itself be a word. It then stays in the field, but the step is refused.
    return now.isEmpty() || !now.at(0).isLetter();
}

// ------------------------------------------------------------------------ mouse and menus

bool CMiniOeFrame::TranslateRightButton(const MSG& msg)
{
    // Released within 3 pixels before or 2 after the press: the window menu.
    return m_drag.TrackThenMenu(GetMainWindow(), msg, true, CDragClick{3, 6}, [this](QPoint at) {
        TrackRightClickMenu(at, {IdrMiniOeMenu,
                                 ID_WINDOW_EXIT,
                                 true,
                                 {IdsMoeActions, IdsMoeView, IdsMoeSystem, IdsMoeRestore, IdsMoeMove, IdsMoeSize,
                                  IdsMoeMinimize, IdsMoeMaximize, IdsMoeClose, IdsMoeExit, IdsMoeExitAll}});
    });
}

void CMiniOeFrame::ToggleMenuBar()
{
    CBaseFrame::ToggleMenuBar(IdrMiniOeMenu);
    // The window is fitted again because the bar that came or went changes the height it needs.
    GetMainWindow()->adjustSize();
}

void CMiniOeFrame::MapCommands()
{
    MapCommand(CmdMoeMenuBar, [this] { ToggleMenuBar(); });
    MapUpdateCommandUI(CmdMoeMenuBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowMenuBar ? 1 : 0); });
    // The cursor changes only if linking really started.
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(GetQuoteFullSymbol(), QString(), LinkStarter::Joins)) UpdateLinkCursor();
    });
}

bool CMiniOeFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const CHotKeyTable& table = GlobalHotKeyTable();
    if (m_view) {
        // A hot key has two command ids: its own loads it into the form, and the one raised by
        // OffsetCommand sends it. The offset is taken off again so that the view gets the hot
        // key's own id.
        if (id == CmdMoeOrderAttributes || table.IsHotKeyCommand(id) || table.IsOffsetHotKeyCommand(id)) {
            if (id == CmdMoeOrderAttributes)
                m_view->OpenOrderAttributes();
            else if (table.IsHotKeyCommand(id))
                m_view->OnLoadHotKey(id);
            else
                m_view->OnSendHotKey(id - CHotKeyTable::OffsetCommand);
            return true;
        }
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}

bool CMiniOeFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_TIMER && wParam == TimerNextOrderWindow) {
        // The timer is stopped first, so it fires once per start.
        KillTimer(TimerNextOrderWindow);
        CWindowManager* manager = CWindowManager::Get();
        // The user may have moved to another window while the timer ran; only the window still
        // active passes its symbol to the link group.
        if (manager && CWnd::GetActiveWindow() == this && m_view)
            manager->BroadcastLinkedSymbol(m_view->QuoteRow().m_strSymbol, QString(), m_nLinkGroup, nullptr, this);
        return true;
    }
    // The place is saved before the base class minimizes or maximizes, while the rectangle is
    // still the normal one. It goes both to the window's own section and to the default one.
    if (message == WM_SYSCOMMAND && (wParam == SC_MINIMIZE || wParam == SC_MAXIMIZE) && !IsIconic() && !IsZoomed()) {
        SaveWindowPos(false);
        SaveWindowPos(true);
    }
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

void CMiniOeFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    // The focus and link steps are for a window becoming active; on leaving they would pull the
    // focus back.
    if (state == 0 || !m_view) return; // 0: deactivated
    m_view->SymbolField().SetFocus();
    QString offered;
    if (!JoinOfferedLinkGroup(*this, offered)) return;
    // The offered symbol goes into the field first, because SetSymbol is called with an empty text
    // here.
    m_view->SymbolField().SetWindowText(offered);
    m_view->SetSymbol(QString(), false, false, 1);
}

// ------------------------------------------------------------------------------ linking

void CMiniOeFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (group != m_nLinkGroup || !m_view) return;
    // A symbol containing ".O" is shown by the text sent with it; others, such as "XYZ", go in
    // unchanged.
    m_view->SymbolField().SetWindowText(symbol.contains(QLatin1String(".O")) ? text : symbol);
    m_view->SetSymbol(QString(), false, false, 1);
}

void CMiniOeFrame::OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol)
{
    if (!m_bFocusWindow || !m_view) return;
    const qint64 client = originClient ? originClient->m_peerThreadId : 0;
    const qint64 window = sender ? sender->ReceiverId() : 0;
    // The client's id goes ahead of the window's. If neither is known, the earlier source is kept.
    if (client != 0 || window != 0) m_focusSourceId = client != 0 ? client : window;
    ForceForegroundWindow(GetMainWindow());
    // Quick mode is toggled only when it is off, so this path can switch it on but not off.
    const bool autoQuick = OeFormWindow::Settings().m_AutoEnable && !m_view->IsQuickOeMode();
    if (!symbol.isEmpty()) m_view->SymbolField().SetWindowText(symbol);
    if (autoQuick)
        m_view->ToggleQuickOeMode();
    else if (!symbol.isEmpty())
        m_view->SetSymbol(QString(), false, true, 0);
}

// ---------------------------------------------------------------------- saving, closing

void CMiniOeFrame::SaveWindowPos(bool asDefault)
{
    const QRect r = GetWindowRect();
    // Right and bottom are left plus width and top plus height, not QRect's own right(), which is
    // one less. Left 100 and width 240 are saved as 100 and 340, and PlaceWindow gets exactly 240
    // back.
    const QString pos =
        QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.left() + r.width()).arg(r.top() + r.height());
    const QString section = asDefault ? QStringLiteral("MiniOe-0") : m_strSection;
    // A window that has no section yet writes nothing of its own; the default section is still
    // written when asked for.
    if (!section.isEmpty()) Ini::WriteString(section, QStringLiteral("WindowPos"), pos, MiniOeDesktop());
}

void CMiniOeFrame::SaveState(int instance)
{
    // The section is renamed before saving, and later position saves then follow it to the same
    // instance.
    m_strSection = QStringLiteral("MiniOe-%1").arg(instance);
    m_view->SaveSettings(false, false, false);
    m_view->SaveSettings(false, true, false);
}

void CMiniOeFrame::SaveStateAndClose(int instance)
{
    SaveThenClose([this, instance] {
        // The section changes inside the function handed over, just before the view saves, and the
        // instance number is captured by value.
        m_strSection = QStringLiteral("MiniOe-%1").arg(instance);
        m_view->SaveSettings(true, false, false);
        m_view->SaveSettings(true, true, false);
    });
}

void CMiniOeFrame::OnClose()
{
    // While a layout is being saved the close request is dropped entirely, so neither the
    // registration nor the window goes.
    if (m_bSavingForLayout) return;
    if (m_bSaveOnClose && m_view) {
        // Saving on close goes to the default section, the one SaveWindowPos also uses for
        // defaults, and not to the instance the window came from.
        m_strSection = QStringLiteral("MiniOe-0");
        m_view->SaveSettings(true, false, false);
    } else if (m_view && !m_view->QuoteRow().m_strSymbol.isEmpty()) {
        SubscribeQuote(m_view->QuoteRow().m_strSymbol, false);
    }
    // The accounts are withdrawn while the frame still exists, since the request names it as the
    // receiver.
    RegisterPositionAccounts(false);
    CBaseFrame::OnClose();
}
