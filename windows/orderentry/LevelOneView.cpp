/*
 * Runs a one-line order ticket: CLevelOneForm binds the controls, checks what the trader entered,
 * builds orders and sends them, and CLevelOneView adds the quick form's own steps. The state that
 * outlives a form (quote, colours, defaults, desk order, sending flags) sits in the frame, reached
 * through m_frame, so most methods do nothing without it. A send goes from OnSend through
 * SendFormOrder, which validates, builds, confirms and hands each order to the window manager, and
 * then to RunAfterSendAction. Sending reads the order from the controls themselves, so whatever
 * must be sent has to be put into the fields first.
 */
#include "windows/orderentry/LevelOneView.h"

#include <QEvent>
#include <QWidget>

#include "platform/KeyState.h"

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/OeFormWindow.h"
#include "controls/FilterDlgsIds.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/TradeDialogsIds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneHotKeyOrders.h"
#include "windows/orderentry/OeOrderAttributes.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

namespace {
// This destination takes a delta instead of a price, so ValidateForm skips the price checks for it
// and PriceLabelText changes the label. The comparison is exact and untrimmed.
const QString kLevelOneViewSwipe = QStringLiteral("SWIPE");

// A number that reads as zero ("0", "0.00").
bool IsZeroPriceText(const QString& text)
{
    // Empty text is a missing price, not a zero one. The character test below keeps out words, so
    // text that merely parses to 0.0 is not taken for a typed zero.
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!c.isDigit() && c != u'.' && c != u',') return false;
    return ParsePriceText(text) == 0.0;
}

// A field's whole text as its tip when the mouse rests on it (a long account or route is cut in the field).
class LevelOneTextTip final : public QObject {
public:
    // The widget is the parent, so Qt deletes the filter together with it. The combo is held by
    // reference and has to live as long as the filter does.
    LevelOneTextTip(QWidget* widget, CComboBox& combo) : QObject(widget), m_widget(widget), m_combo(combo) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The tip is set just before the widget handles the event, so it shows the current text
        // without tracking each change. Returning false lets the widget go on and display it.
        if (event->type() == QEvent::ToolTip) m_widget->setToolTip(m_combo.GetWindowText());
        return false;
    }

private:
    QWidget* m_widget;
    CComboBox& m_combo;
};
} // namespace

CLevelOneForm::CLevelOneForm(UINT templateId) : CFormView(templateId) {}

// Attaches the controls before the base class creates the form, and maps the handlers after that
// has succeeded. The MapOwnHandlers call lets a derived form add its own buttons.
bool CLevelOneForm::Create(CFrameWnd* pFrame, int nID)
{
    m_symbol.SubclassDlgItem(IdcL1Symbol, this);
    m_clear.SubclassDlgItem(IdcL1Clear, this);
    m_send.SubclassDlgItem(IdcL1Send, this);
    m_qty.SubclassDlgItem(IdcL1Qty, this);
    m_account.SubclassDlgItem(IdcL1Account, this);
    m_dest.SubclassDlgItem(IdcL1Dest, this);
    m_side.SubclassDlgItem(IdcL1Side, this);
    m_spin.SubclassDlgItem(IdcL1QtySpin, this);
    m_price.SubclassDlgItem(IdcL1Price, this);
    SubclassOwnControls();
    if (!CFormView::Create(pFrame, nID)) return false;
    // A frame of another type leaves m_frame null, which is why the handlers test it before use.
    m_frame = dynamic_cast<CLevelOneFrame*>(pFrame);
    MapHandlers();
    MapOwnHandlers();
    return true;
}

void CLevelOneForm::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_side.FillSides(false);
    m_symbol.SetAutoComplete(CLevelOneFrame::OeSettings().m_SymAutoComplete);
    m_spin.SetRange32(0, 32767);
    // The spin starts mid-range so it can move about 16383 steps either way before reaching an
    // end. Its position is not the quantity: the UDN_DELTAPOS handler steps the quantity field by
    // the delta.
    m_spin.SetPos32(16383);
    m_qty.SetMin(0);
    m_qty.SetWindowText(QStringLiteral("0"));
    if (m_frame) m_frame->FillPriceList();
    m_dropTarget.Register(this);
    for (CComboBox* field : {static_cast<CComboBox*>(&m_account), static_cast<CComboBox*>(&m_dest)})
        if (QWidget* widget = field->GetWidget()) widget->installEventFilter(new LevelOneTextTip(widget, *field));
}

bool CLevelOneForm::DropSymbols(const CSymbolDragList& list)
{
    return m_frame && m_frame->OnDropSymbols(list.Encode());
}

// A press inside the form starts a drag of the current symbol as a one-item list. With no symbol,
// or a point outside the client area, the press gets the base handling.
void CLevelOneForm::OnLButtonDown(UINT nFlags, QPoint point)
{
    const QString symbol = m_symbol.GetWindowText().trimmed();
    if (symbol.isEmpty() || !GetClientRect().contains(point)) return CFormView::OnLButtonDown(nFlags, point);
    CSymbolDragList list;
    list.m_symbols << symbol;
    DoDragSymbols(this, list);
}

void CLevelOneForm::OnIdleUpdateCmdUI(WPARAM wParam)
{
    if (m_frame) m_frame->UpdateSymbolColor();
    CFormView::OnIdleUpdateCmdUI(wParam);
}

void CLevelOneForm::MapHandlers()
{
    MapCommand(IdcL1Send, [this] { OnSend(); });
    MapNotify(IdcL1Send, BN_DOUBLECLICKED, [this] { OnSend(); });
    MapCommand(IdcL1Clear, [this] { OnClear(); });
    MapNotify(IdcL1Side, CBN_SELCHANGE, [this] {
        if (m_frame) m_frame->UpdateSideColors();
    });
    // Picking a side first fills the quantity for that side, then moves the focus on, so the
    // trader lands on the next field with the quantity already in place.
    MapNotify(IdcL1Side, CBN_SELENDOK, [this] {
        if (!m_frame) return;
        m_frame->PrefillQuantity(m_side.GetWindowText(), false);
        m_side.FocusNext();
    });
    MapNotify(IdcL1Dest, CBN_SELCHANGE, [this] { OnDestinationChanged(); });
    // In Win32 the edit part may still hold the old text when this notification arrives, so the
    // picked row is read from the list and written back. With no row selected (-1) the typed text
    // is used.
    MapNotify(IdcL1Symbol, CBN_SELENDOK, [this] {
        if (!m_frame) return;
        const int sel = m_symbol.GetCurSel();
        const QString text = sel >= 0 ? m_symbol.GetLBText(sel) : m_symbol.GetWindowText();
        m_symbol.SetWindowText(text);
        // Dropped before the symbol is set: Enter in the symbol field would otherwise still jump
        // to this target instead of loading the symbol.
        m_frame->m_typingTarget = nullptr;
        m_frame->SetSymbolIfChanged(text);
    });
    // Leaving the field loads a typed symbol. SwitchForm disarms the check, so focus lost while
    // the form is being torn down does not load one.
    MapNotify(IdcL1Symbol, CBN_KILLFOCUS, [this] {
        if (!m_frame || !m_symbolCheckArmed) return;
        m_frame->m_typingTarget = nullptr;
        m_frame->SetSymbolIfChanged();
    });
    MapNotify(IdcL1Account, CBN_SELCHANGE, [this] {
        if (!m_frame) return;
        const int sel = m_account.GetCurSel();
        if (sel >= 0) m_account.SetWindowText(m_account.GetLBText(sel));
        OnAccountChanged();
    });
    MapNotify(IdcL1Account, CBN_EDITCHANGE, [this] {
        if (m_frame) OnAccountChanged();
    });
    MapUpdateCommandUI(IdcL1PriceLabel, [this](CCmdUI* ui) { ui->SetText(PriceLabelText()); });
    // A zero result lets the spin accept the move. The quantity is stepped separately, with the
    // position and the m_QtyToOpen setting passed along.
    MapNotifyMsg(IdcL1QtySpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        const auto* ud = reinterpret_cast<NMUPDOWN*>(hdr);
        if (m_frame) m_qty.Step(ud->iDelta, m_frame->m_position, m_frame->m_QtyToOpen);
        *result = 0;
    });
}

// The frame sees each message first and may consume it. The keys below are handled outside quick
// mode, and bit 30 of lParam, set while a key is held down, filters out auto-repeat, so holding
// Enter on the send button does not send again from here.
bool CLevelOneForm::PreTranslateMessage(MSG* pMsg)
{
    if (m_frame && m_frame->TranslateFormKey(pMsg)) return true;
    if (m_frame && !m_frame->m_quickMode && pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        CWnd* symbolEdit = m_symbol.GetEditWnd();
        const bool inSymbol = symbolEdit && pMsg->hwnd == symbolEdit->GetSafeHwnd();
        // Backspace empties the whole symbol rather than one character.
        if (pMsg->wParam == WPARAM(VK_BACK) && inSymbol) {
            m_symbol.SetWindowText(QString());
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_RETURN)) {
            // Bit 24 of lParam marks an extended key, which tells the keypad Enter from the main
            // one.
            const bool keypad = (pMsg->lParam & 0x01000000) != 0;
            const bool transmitKey = CLevelOneFrame::OeSettings().m_TransmitKey;
            const bool enterXmit = CLevelOneFrame::OeSettings().m_EnterXmit;
            // Keypad Enter with m_TransmitKey on, Ctrl+Enter, and any Enter with m_EnterXmit on
            // skip this block and go to the base class. A plain Enter acts just on the send button
            // or in the symbol field.
            if (!(keypad && transmitKey) && !Keys::IsKeyDown(VK_CONTROL) && !enterXmit) {
                if (pMsg->hwnd == m_send.GetSafeHwnd()) {
                    OnSend();
                    return true;
                }
                if (inSymbol) {
                    m_symbol.ShowDropDown(false);
                    // With a typing target, Enter moves there and selects its whole text (0 to
                    // -1), so the next key replaces it. The selection is posted so that it runs
                    // after the focus change has been handled.
                    if (CWnd* target = m_frame->m_typingTarget) {
                        target->SetFocus();
                        target->PostMessage(EM_SETSEL, 0, LPARAM(-1));
                    } else {
                        m_frame->SetSymbolIfChanged();
                    }
                    return true;
                }
            }
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------- sending

void CLevelOneForm::OnSend()
{
    if (!m_frame) return;
    const QString destText = m_dest.GetWindowText().trimmed();
    // A destination text can name a list of destinations. Without a settings store, or when the
    // name is unknown, the list is empty and the order goes to the destination as entered.
    const QStringList list = OrderEntryWindowOps().GetSettingsStore()
                                 ? OrderEntryWindowOps().GetSettingsStore()->m_MultiLists.value(destText)
                                 : QStringList();
    if (list.isEmpty() || !(StationRights().m_stationCfg.m_features[1] & 0x1)) {
        if (SendFormOrder() == SendResult::Sent) RunAfterSendAction();
        return;
    }
    // Caps how many entries are used, not counting blank ones. With six filled entries and a cap
    // of 4, the first four are sent and the last two are left out.
    const int most = (StationRights().m_stationCfg.m_features[4] & 0x10) ? 4 : 999;
    int entries = 0;
    for (const QString& d : list)
        if (!d.isEmpty()) ++entries;
    const int toSend = std::min(entries, most);
    // Tells the frame that more orders of the list follow; RunAfterSendAction does nothing while
    // it is set. It is dropped just before the last one: with three entries it is true for the
    // first two sends and false for the third.
    m_frame->m_multiDest = true;
    int sent = 0;
    bool allSent = true;
    for (const QString& d : list) {
        if (d.isEmpty()) continue;
        if (++sent == toSend) m_frame->m_multiDest = false;
        // SendFormOrder reads the destination from the field, so each entry is put there first.
        // One that is not in the drop-down is entered as text.
        const int index = m_dest.FindStringExact(-1, d);
        if (index >= 0)
            m_dest.SetCurSel(index);
        else
            m_dest.SetWindowText(d);
        const SendResult result = SendFormOrder();
        // A declined confirmation or a field the trader must mend stops the rest of the list.
        if (result == SendResult::Interrupted || result == SendResult::Invalid) {
            allSent = false;
            break;
        }
        // A refused order does not stop the list, but it keeps the after-send action from running,
        // so the form is not reset.
        allSent = allSent && result == SendResult::Sent;
        if (sent == toSend) break;
    }
    // Needed when the loop was left early, with the flag still set.
    m_frame->m_multiDest = false;
    if (allSent) RunAfterSendAction();
    // Setting 2 leaves the fields as they are after a send, and the field now holds the last entry
    // used, so the list's own name is selected again.
    if (CLevelOneFrame::OeSettings().m_L1AfterAction == 2) {
        const int index = m_dest.FindStringExact(-1, destText);
        if (index >= 0) m_dest.SetCurSel(index);
    }
}

// Returns false in every case so that a check can warn and fail in one statement. The focus moves
// once the message box is closed.
bool CLevelOneForm::ShowFieldWarning(const QString& text, CWnd* control)
{
    ShowMessageBox(m_frame, text, LoadResString(IdsL1Caption), MB_ICONWARNING);
    if (control) control->SetFocus();
    return false;
}

// Fills the price from the base and offset set for the side. A side that parses to '?' leaves the
// field untouched.
bool CLevelOneForm::PrefillEmptyPrice()
{
    // The side as the list shows it in the language (a Chinese sell holds no 'S').
    const char16_t side = ParseSideText(m_side.GetWindowText().trimmed());
    if (side == u'?') return true;
    const bool buy = IsBuySide(side);
    QString base = buy ? m_frame->m_BuyPrice : m_frame->m_SellPrice;
    double offset = buy ? m_frame->m_BuyInc : m_frame->m_SellInc;
    const CQuoteInfo* quote = m_frame->QuoteItem();
    // Without a quote, or before a last price above zero is known, the separate pair of settings
    // with the Pre ending supplies base and offset instead of the frame's values.
    if (!quote || quote->m_LastPrice <= 0) {
        const CSettingsStore& s = CLevelOneFrame::OeSettings();
        base = buy ? s.m_BuyPricePre : s.m_SellPricePre;
        offset = buy ? s.m_BuyIncPre : s.m_SellIncPre;
    }
    m_price.SetWindowText(FormatPriceOffset(base, offset));
    return true;
}

// Stops at the first failed check, so the trader gets one warning at a time. May write to the
// price field, so the price has to be read again afterwards, as SetPriceType does.
bool CLevelOneForm::ValidateForm()
{
    if (!m_frame) return false;
    if (m_side.GetWindowText().trimmed().isEmpty()) return ShowFieldWarning(LoadResString(IdsL1SelectSide), &m_side);
    if (CQtyEdit::ParseUserQty(m_qty.GetWindowText()) <= 0)
        return ShowFieldWarning(LoadResString(TradeDialogsIds::IdsQuickQtyPositive), &m_qty);
    if (m_symbol.GetWindowText().trimmed().isEmpty())
        return ShowFieldWarning(LoadResString(FilterDlgsIds::IDS_FILTER_ENTER_SYMBOL), &m_symbol);
    if (!ValidateBeforePrice()) return false;
    if (m_dest.GetWindowText() != kLevelOneViewSwipe) {
        // An empty price or exactly "0" is replaced by the default when m_PriceDef is on, and is
        // not checked further. "0.00" does not match that test: it parses to 0, which is not above
        // 1e-10, so it passes only if AcceptsZeroPrice allows it. Price words and text starting
        // with '(' are let through unparsed.
        const QString price = m_price.GetWindowText().trimmed();
        if ((price.isEmpty() || price == QLatin1String("0")) && m_frame->m_PriceDef) {
            PrefillEmptyPrice();
        } else if (price == LoadResString(IDS_PRICE_NO_DELTA) || price == QLatin1String("No Delta")) {
            return ShowFieldWarning(LoadResString(IdsL1NoDeltaSwipe), &m_price);
        } else if (!OeFormWindow::IsFormPriceWord(price) && !price.startsWith(QLatin1Char('(')) &&
                   !(ParsePriceText(price) > 1e-10) && !(AcceptsZeroPrice() && IsZeroPriceText(price))) {
            return ShowFieldWarning(LoadResString(TradeDialogsIds::IdsQuickInvalidPrice), &m_price);
        }
    }
    const QString account = m_account.GetWindowText().trimmed();
    if (account.isEmpty()) return ShowFieldWarning(LoadResString(IdsL1EnterAccount), &m_account);
    // The account field can be typed into, so the text has to match a known account.
    const auto& accounts = GlobalCache().m_accounts;
    if (accounts.find(account) == accounts.end())
        return ShowFieldWarning(LoadResString(IdsL1AccountNotValid), &m_account);
    if (m_dest.GetWindowText().trimmed().isEmpty())
        return ShowFieldWarning(LoadResString(TextL1SelectDestination), &m_dest);
    return ValidateAfterDestination();
}

// Reads the fields into a new order. It uses m_frame without a test and expects fields that
// ValidateForm has passed, so it belongs after that call.
void CLevelOneForm::BuildOrder(COrderMsg& order, const QString& root) const
{
    order.AddMsgReason(MsgReasons::Create);
    order.m_Side = char(ParseSideText(m_side.GetWindowText().trimmed()));
    order.m_Qty = CQtyEdit::ParseUserQty(m_qty.GetWindowText());
    order.m_Sym = root;
    order.m_Dest = m_dest.GetWindowText().trimmed();
    // A destination without a time in force of its own sends for the day.
    order.m_Tif = OeFormWindow::DestinationTifOrDay(order.m_Dest);
    order.m_Acct = m_account.GetWindowText().trimmed();
    const CQuoteInfo* quote = m_frame->QuoteItem();
    // No quote gives listing exchange 0.
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    // The executing broker depends on whether the symbol is listed, not on the destination.
    order.m_ExecBroker = OrderEntryOps().IsListedSymbol(root) ? m_frame->m_DefListed : m_frame->m_DefOtc;
    OrderEntryOps().GetAccountCommName(order.m_Acct, order.m_CommName);
    // Runs last so that a derived form can add to or override the common fields.
    FillOwnFields(order);
}

void CLevelOneForm::SetPriceType(COrderMsg& order, CQuoteInfo* quote) const
{
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, m_price.GetWindowText().trimmed(), QString(), 0.0,
                                                              quote);
}

// Ties the order to the desk order the frame was opened for, and passes at once when there is
// none. A different symbol (ignoring case) or side is refused with a warning.
bool CLevelOneForm::CheckDeskOrder(COrderMsg& order)
{
    const COrderUpdateItem* desk = m_frame->m_deskOrderItem;
    if (!desk) return true;
    if (order.m_Sym.compare(desk->m_Sym, Qt::CaseInsensitive) != 0) {
        ShowFieldWarning(LoadResString(IdsL1DeskSymbol), &m_symbol);
        return false;
    }
    if (order.m_Side != desk->m_Side) {
        ShowFieldWarning(LoadResString(IdsL1DeskSide), &m_side);
        return false;
    }
    // Set after both checks, so a mismatched order is never linked to the desk order.
    order.m_ParentRecordId = desk->m_RecordId;
    order.m_OrderFlags |= 0x1000000;
    if (m_frame->m_deskFlag) order.m_OrderFlags |= 0x100;
    return true;
}

// Validates once, then sends m_repeatCount orders. Invalid means nothing was sent; Interrupted
// means the run stopped, though earlier repeats may already be out: declining the confirmation of
// the third order leaves two submitted.
CLevelOneForm::SendResult CLevelOneForm::SendFormOrder()
{
    if (!m_frame || !ValidateForm()) return SendResult::Invalid;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_symbol.GetWindowText().trimmed().toUpper(), root, shareClass);
    const CSettingsStore& settings = CLevelOneFrame::OeSettings();
    bool refused = false;
    // Each way out of the loop below has to reset this flag, including the early returns.
    m_frame->m_sending = true;
    for (int i = 0; i < m_frame->m_repeatCount; ++i) {
        // A new order per pass, so nothing set on one repeat carries over to the next. The quote
        // is fetched anew too.
        COrderMsg order;
        BuildOrder(order, root);
        CQuoteInfo* quote = m_frame->QuoteItem();
        SetPriceType(order, quote);
        OeOrderAttributes::ApplyAutoTrailingStop(order, settings);
        // The confirmation comes after the price type and trailing stop are applied, so the dialog
        // is given an order that already has them.
        if (settings.m_OrderConfirm) {
            COrderConfirmDlg dlg(order, m_frame, QString());
            if (DoModalDialog(dlg) != IDOK) {
                m_frame->m_sending = false;
                return SendResult::Interrupted;
            }
        }
        if (m_frame->m_presetOrderMsg) {
            order.m_Source = 'C';
            order.m_Display = m_frame->m_presetOrderMsg->m_Display;
        }
        if (!CheckDeskOrder(order)) {
            m_frame->m_sending = false;
            return SendResult::Interrupted;
        }
        CWindowManager* manager = CWindowManager::Get();
        const QString result = manager ? manager->SendOrder(order, m_frame, m_frame->QuoteItem(), 1) : QString();
        // An empty result, also produced when there is no window manager, counts as a refusal. The
        // remaining repeats still go out, but a single refusal makes the whole result Refused.
        if (result.isEmpty()) refused = true;
    }
    m_frame->m_sending = false;
    return refused ? SendResult::Refused : SendResult::Sent;
}

void CLevelOneForm::RunAfterSendAction()
{
    if (!m_frame || m_frame->m_multiDest) return;
    // A window opened for a preset symbol, a desk order or a preset order is done after one send.
    // The exit command is posted, so the current handler finishes before the window closes.
    if (!m_frame->m_presetSymbol.isEmpty() || m_frame->m_deskOrderItem || m_frame->m_presetOrderMsg) {
        m_frame->PostMessage(WM_COMMAND, ID_WINDOW_EXIT, 0);
        return;
    }
    // 0 drops the symbol, 1 keeps it and empties quantity, price and side, 3 restores the symbol's
    // defaults. Other values leave the form as sent.
    switch (CLevelOneFrame::OeSettings().m_L1AfterAction) {
    case 0:
        m_symbol.SetWindowText(QString());
        m_frame->SetSymbol(QString(), true, true, 0);
        break;
    case 1:
        m_qty.SetWindowText(QStringLiteral("0"));
        m_price.SetWindowText(QString());
        m_side.SetCurSel(-1);
        m_frame->UpdateSideColors();
        break;
    case 3: ReapplyDefaults(); break;
    default: break;
    }
    // Chosen independently of the action above, and applied after it so that changes to the fields
    // cannot move the focus away again.
    switch (CLevelOneFrame::OeSettings().m_L1AfterFocus) {
    case 1: m_price.GetEdit().SetFocus(); break;
    case 0: m_side.SetFocus(); break;
    default: m_symbol.SetFocus(); break;
    }
}

// The hot key work is done by a short-lived helper built on the frame for each call, so nothing
// can be kept in the helper between calls.
void CLevelOneForm::ApplyHotKeyRow()
{
    if (m_frame) CLevelOneHotKeyOrders(*m_frame).ApplyHotKeyRow();
}

void CLevelOneForm::RunHotKeyOrder()
{
    if (m_frame) CLevelOneHotKeyOrders(*m_frame).RunHotKeyOrder();
}

void CLevelOneForm::SendHotKeyOrder(const CHotKeyRow& row, const QString& destination)
{
    if (m_frame) CLevelOneHotKeyOrders(*m_frame).SendHotKeyOrder(row, destination);
}

// Without a frame the destination is empty.
QString CLevelOneForm::ResolveRowDestination(const CHotKeyRow& row) const
{
    return m_frame ? CLevelOneHotKeyOrders(*m_frame).ResolveRowDestination(row) : QString();
}

// ---------------------------------------------------------------------------------- fields

void CLevelOneForm::OnClear()
{
    if (!m_frame) return;
    // A nonzero setting keeps the symbol and restores its defaults, with m_formCleared raised
    // before they are applied. Zero empties the symbol itself.
    if (CLevelOneFrame::OeSettings().m_L1ClearAction != 0) {
        m_frame->m_formCleared = true;
        ReapplyDefaults();
    } else {
        m_symbol.SetWindowText(QString());
        m_frame->SetSymbol(QString(), true, true, 0);
    }
    if (m_frame->m_firstTabStop) m_frame->m_firstTabStop->SetFocus();
}

// The price survives a symbol change when the symbol is not being cleared and m_PriceDef is off,
// since no default would then replace what the trader typed.
void CLevelOneForm::ClearForNewSymbol(bool clearSymbol)
{
    if (clearSymbol || (m_frame && m_frame->m_PriceDef)) m_price.SetWindowText(QString());
    m_qty.SetWindowText(QStringLiteral("0"));
    m_account.SetCurSel(-1);
    m_dest.SetCurSel(-1);
    m_side.SetCurSel(-1);
    // In Win32, SetCurSel from code sends no CBN_SELCHANGE, so the handler that recolours the side
    // does not run by itself.
    if (m_frame) m_frame->UpdateSideColors();
}

// Waits for the quote to be loaded; before that the call has no effect. The defaults may bring in
// a destination this form cannot serve, so that is checked after they are applied.
void CLevelOneView::ReapplyDefaults()
{
    if (!m_frame || !m_frame->m_quoteLoaded) return;
    m_frame->ApplySymbolDefaults();
    if (DestinationNeedsExpandedForm()) m_frame->PostMessage(OrderEntryMsgs::SwitchForm, 0, 0);
}

bool CLevelOneForm::DestinationNeedsExpandedForm()
{
    return OeOrderAttributes::IsAllOrNoneDestination(m_dest.GetWindowText());
}

void CLevelOneView::OnDestinationChanged()
{
    // Posted rather than called: the switch destroys this form, which must not happen while one of
    // its own handlers is still running.
    if (DestinationNeedsExpandedForm() && m_frame) m_frame->PostMessage(OrderEntryMsgs::SwitchForm, 0, 0);
}

// Disarms the symbol check first, then saves the symbol list while the control still exists.
void CLevelOneForm::SwitchForm(bool expanded)
{
    if (!m_frame) return;
    m_symbolCheckArmed = false;
    m_frame->SaveSymbolList(m_symbol);
    // The switch destroys this form: nothing of it is touched afterwards.
    m_frame->SwitchView(expanded);
}

void CLevelOneForm::OnAccountChanged()
{
    if (m_frame) m_frame->UpdateContext(true, {}, {}, true);
}

QString CLevelOneForm::PriceLabelText()
{
    return LoadResString(m_dest.GetWindowText() == kLevelOneViewSwipe ? IdsL1ThruPriceDelta : IdsL1PriceLabel);
}

// ---------------------------------------------------------------------------------- the quick form

CLevelOneView::CLevelOneView() : CLevelOneForm(IddLevelOneView) {}

// The two buttons behave as a pair with a fixed state: this is the quick form, so its own button
// does nothing and the update handlers keep it checked.
void CLevelOneView::MapOwnHandlers()
{
    MapCommand(IdcL1Expanded, [this] { SwitchToExpanded(); });
    MapCommand(IdcL1Quick, [] {});
    MapUpdateCommandUI(IdcL1Expanded, [](CCmdUI* ui) { ui->SetCheck(0); });
    MapUpdateCommandUI(IdcL1Quick, [](CCmdUI* ui) { ui->SetCheck(1); });
}

void CLevelOneView::SwitchToExpanded()
{
    SwitchForm(true);
}

// Maps tab order indexes to controls. The numbers 6 to 10 are not served here and give null, as
// does any other unknown index, so callers have to test the result.
CWnd* CLevelOneForm::GetTabControl(int index)
{
    switch (index) {
    case 0: return &m_side;
    case 1: return &m_qty;
    case 2: return &m_symbol;
    case 3: return &m_price;
    case 4: return &m_account;
    case 5: return &m_dest;
    case 11: return &m_send;
    case 12: return &m_clear;
    default: return nullptr;
    }
}

// Colours may be asked for by the symbol combo or by the edit inside it, so both are matched to
// keep the field in one colour. True means the colours were set here.
bool CLevelOneForm::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    if (m_frame && pChild) {
        const bool symbol = pChild == &m_symbol || pChild == m_symbol.GetEditWnd();
        if (symbol || pChild == &m_side) {
            pColors->SetBkColor(symbol ? m_frame->m_symbolBack : m_frame->m_sideBack);
            pColors->SetTextColor(symbol ? m_frame->m_symbolText : m_frame->m_sideText);
            return true;
        }
    }
    return CFormView::OnCtlColor(pChild, nCtlColor, pColors);
}

// The style is changed on the edit inside the price combo, the same window that takes the focus
// after a send. On adds WS_TABSTOP and removes nothing; off does the reverse.
void CLevelOneForm::SetPriceTabStop(bool on)
{
    m_price.GetEdit().ModifyStyle(on ? 0 : WS_TABSTOP, on ? WS_TABSTOP : 0);
}
