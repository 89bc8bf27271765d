/*
 * Carries requests and answers between the form view and the data server as a chain of steps.
 * Opening prepares the view and asks for the traders; their arrival triggers the record request,
 * the record fills the view, and that in turn starts a quote request for the title. What was last
 * asked stays in m_sentAction, m_quoteSymbol and m_quoteKey, and the later maintenance and quote
 * answers are judged against it.
 */
#include "windows/baskets/TradeMaintFrame.h"

#include <QDate>
#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "controls/OeFormWindow.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Sound.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "windows/baskets/TradeMaintIds.h"
#include "windows/baskets/TradeMaintView.h"

using namespace TradeMaintIds;

namespace {
// Bit 30 of a key message's lParam is set when the key was already down, so an Enter held down
// counts once.
constexpr LPARAM kTmtRepeatBit = LPARAM(1) << 30;
} // namespace

CTradeMaintFrame::CTradeMaintFrame() : COeFormFrame(WindowType, QStringLiteral("TradeMaint")) {}

CTradeMaintFrame::~CTradeMaintFrame() = default;

void CTradeMaintFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (!afterFirstUpdate) TakeRecordValues(args);
}

void CTradeMaintFrame::InitFrame()
{
    // A pending record id above 0 puts the view in change mode. The view's lists are set up first,
    // because LoadAccountTraders fills the trader list at once when the station list is cached.
    if (m_view) m_view->InitControls(m_pendingRecordId > 0);
    SetFrameTitle(OeFormWindow::StationTitle());
    LoadAccountTraders(m_account);
}

void CTradeMaintFrame::SetStatusText(const QString& text)
{
    if (m_statusBar) m_statusBar->SetPaneText(0, text);
}

void CTradeMaintFrame::LoadAccountTraders(const QString& account)
{
    // A cached list fills the traders and asks for the record at once; otherwise the record
    // request waits in OnRequestReply for the station list. With an empty account, or one not in
    // the cache, neither request goes out.
    if (const QStringList* cached = OeFormWindow::CachedStationList(account)) {
        if (m_view) m_view->FillTraders(*cached);
        RequestTradeRecord();
        return;
    }
    if (account.isEmpty() || !GlobalCache().m_accounts.contains(account)) return;
    OeFormWindow::RequestStationList(account, ReceiverId());
}

void CTradeMaintFrame::RequestTradeRecord()
{
    CTradeRecordRqstMsg request;
    request.m_Date = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    SendRecordRequest(request);
}

bool CTradeMaintFrame::SendMaintRequest(CTradeMaintRqstMsg& rqst)
{
    // The action is stored only after a successful send, so a failed attempt leaves the action of
    // the request that did go out.
    if (!OeFormWindow::SendWithOrigin(*this, ReceiverId(), rqst, true)) return false;
    m_sentAction = rqst.m_Action;
    return true;
}

void CTradeMaintFrame::RequestSymbolData()
{
    CWindowManager* manager = CWindowManager::Get();
    if (!m_view || !manager) return;
    const QString symbol = m_view->SymbolBox().GetWindowText().trimmed();
    if (symbol.isEmpty()) return;
    CQuoteRqstMsg request;
    request.m_Level = 1;
    request.m_Registering = false;
    request.m_SnapQuote = true;
    request.m_FundamentalData = 1;
    if (OeFormWindow::Settings().m_UseClosePrice) request.m_SpecialInst = 1;
    // The quote is asked under the qualified name, but two names are kept: the typed one shows
    // whether the field has changed since, the request's own entry whether the answer is for this
    // instrument. Both are set before sending, so they are in place when the answer comes.
    const QString qualified = CBaseCache::QualifySymbol(symbol, m_view->InstrumentCode());
    COrderEntryWindowOps::AddQuoteSymbol(request, qualified);
    m_quoteSymbol = symbol;
    m_quoteKey = request.m_Sym.value(0);
    manager->SendQuoteRequest(request, this);
}

void CTradeMaintFrame::TakeQuoteReply(CBaseMsg& reply)
{
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    CQuoteItem* first = quotes ? quotes->GetFirstItem() : nullptr;
    // The reply names the root and class asked for ("BRK" and "B" for "BRK.B"), for the symbol still shown.
    if (!first || !m_view || m_quoteSymbol != m_view->SymbolBox().GetWindowText().trimmed() ||
        CMsgHandler::ReplyItemKey(1, first->m_Instrument, 'N', *first) != m_quoteKey)
        return;
    if (!first->m_CompanyName.isEmpty()) SetFrameTitle(first->m_CompanyName);
    // Typing on in the symbol field replaces the symbol looked up.
    CComboBox& box = m_view->SymbolBox();
    // The focus may be on the combo box itself or on its edit child, so both are tested; with the
    // focus elsewhere nothing is selected.
    CWnd* focus = CWnd::GetFocus();
    if (CEdit* edit = box.GetEditWnd(); edit && focus && (focus == &box || focus->GetParent() == &box))
        edit->SetSel(0, -1);
}

void CTradeMaintFrame::RequestQuoteData(CBaseMsg& reply)
{
    if (reply.GetType() == MsgTypes::QuoteRplyMsg) TakeQuoteReply(reply);
}

void CTradeMaintFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteRplyMsg: TakeQuoteReply(msg); break;
    case MsgTypes::StationListRplyMsg:
        if (auto* reply = dynamic_cast<CStationListRplyMsg*>(&msg)) {
            m_view->FillTraders(OeFormWindow::StationNames(*reply));
            m_view->m_stationListLoaded = true;
            RequestTradeRecord();
        }
        break;
    case MsgTypes::TradeRecordRplyMsg:
        if (auto* record = dynamic_cast<CTradeRecordRplyMsg*>(&msg)) {
            m_view->LoadRecord(*record);
            RequestSymbolData();
        }
        break;
    // The request itself coming back is the refusal; the window stays open.
    case MsgTypes::TradeMaintRqstMsg:
        MessageBeep(MB_ICONWARNING);
        SetStatusText(LoadResString(IdsTmtRejected));
        break;
    case MsgTypes::TradeMaintRplyMsg: {
        // The answer names no action: it is the one of the request this window sent.
        const char action = m_sentAction;
        // Reasons that cannot be read count as a failure, just like reported ones. With no action
        // recorded, m_sentAction is 0 and the status text is emptied.
        if (!ReadPlainMsgReasons(msg) || !msg.m_rejectReasons.isEmpty()) {
            MessageBeep(MB_ICONWARNING);
            const UINT text = action == 'A'   ? IdsTmtAddFailed
                              : action == 'C' ? IdsTmtChangeFailed
                              : action == 'D' ? IdsTmtDeleteFailed
                                              : 0u;
            SetStatusText(text ? LoadResString(text) : QString());
        } else if (action == 'A') {
            SetStatusText(LoadResString(IdsTmtAdded));
        } else {
            // The exit is posted, not called, so this handler finishes before the window goes.
            PostMessage(WM_COMMAND, ID_WINDOW_EXIT, 0);
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------------------- keys

bool CTradeMaintFrame::TranslateKeyDown(MSG* pMsg)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    CQtyEdit& qty = m_view->QtyField();
    OeFormWindow::CQtyKeyFields fields(
        qty, [this](const QString& text) { m_view->SetPrice(text); }, [this] { m_view->OnSend(); });
    if (s.m_NumPadQty && s.m_QuickOeQty &&
        OrderEntryWindowOps().HandleKeypadQty(pMsg->message, pMsg->wParam, pMsg->lParam, fields))
        return true;
    const WPARAM key = pMsg->wParam;
    CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
    CComboBox& symbol = m_view->SymbolBox();
    const bool inSymbol = focus && (focus == &symbol || focus->GetParent() == &symbol);
    // Only the first press of Enter is handled here. Where ReturnSends says no, the main Enter in
    // the symbol field looks the symbol up, while the keypad Enter, or Enter in another field, is
    // handed back as unhandled.
    if (key == WPARAM(VK_RETURN) && !(pMsg->lParam & kTmtRepeatBit)) {
        const bool sends = OeFormWindow::ReturnSends(*pMsg, inSymbol);
        if (!sends && inSymbol && !IsKeypadEnter(pMsg->message, quint32(key), qint64(pMsg->lParam))) {
            RequestSymbolData();
            return true;
        }
        if (!sends) return false;
        m_view->OnSend();
        return true;
    }
    if (CycleWindows(key)) return true;
    // Pressing Ctrl empties the quantity, but only with all three settings on and the field
    // enabled.
    if (Keys::IsKeyDown(VK_CONTROL) && key == WPARAM(VK_CONTROL) && s.m_NumPadQty && s.m_QuickOeQty && s.m_ExactQty &&
        qty.IsWindowEnabled()) {
        qty.SetWindowText(QString());
        return true;
    }
    return OeFormWindow::TakeKeypadDigit(key, qty, focus);
}

// ---------------------------------------------------------------------------- place

void CTradeMaintFrame::WriteState()
{
    // A minimized or maximized window has no normal place to record, so the one saved before
    // stays.
    if (IsIconic() || IsZoomed()) return;
    const QString pos = WindowPosText();
    if (!pos.isEmpty()) Ini::WriteString(FormSection(), QStringLiteral("WindowPos"), pos, SettingsFiles().m_desktopFile);
}
