/*
 * Runs the popup from key messages: SetOrder copies the order's values and steps into members,
 * OnInitDialog colours and places the window, and PreTranslateMessage changes the quantity and
 * price and calls Refresh to show them. The order, anchor, font and side have to be set before the
 * dialog opens, because OnInitDialog lays it out from them. IsUnchanged and MakeReplace work only
 * on their arguments, so the opener can use them after the popup has closed.
 */
#include "controls/TmQuickChangeDlg.h"

#include <QFontMetrics>
#include <QToolTip>
#include <QWidget>

#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/FrameWnd.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"

using namespace TradeDialogsIds;

namespace {
constexpr int QuickChangeStopPriceType = 7;
constexpr qint32 QuickChangeComplexOptionBit = 0x8;
constexpr LPARAM QuickChangeRepeatBit = LPARAM(1) << 30;
// The key messages, key-down to system dead character.
constexpr UINT QuickChangeLastKeyMessage = 0x109;
} // namespace

CTmQuickChangeDlg::CTmQuickChangeDlg(CWnd* pParent) : CDialog(TemplateId, pParent) {}

CTmQuickChangeDlg::Keys CTmQuickChangeDlg::KeysFor(const COrderUpdateItem& order, const CSettingsStore& settings)
{
    Keys keys;
    const bool option = order.m_Instrument == 'O';
    // The symbol's lot when it has one, else the quantity step of its kind.
    const int lot = OrderEntryOps().GetSymbolBoardLot(order.m_Sym);
    // qMax keeps the step at 1 or more, so that with no lot and an increment of 0 Left and Right
    // still change the quantity.
    keys.lot = lot > 0 ? lot : qMax(1, option ? settings.m_OptQtyInc : settings.m_QtyInc);
    if (order.m_Instrument == 'F')
        keys.priceStep = Global().GetPriceStep(order.m_Sym);
    else
        keys.priceStep = Global().GetTickSize(order.m_Sym, option ? settings.m_OptPriceInc : settings.m_PriceInc);
    keys.belowZero = option && (order.m_OrderFlags2 & QuickChangeComplexOptionBit);
    keys.transmitKey = settings.m_TransmitKey;
    keys.enterXmit = settings.m_EnterXmit;
    return keys;
}

void CTmQuickChangeDlg::SetOrder(const COrderUpdateItem* order, const CSettingsStore& settings)
{
    // Id 0 stands for no order; a null order resets only the id and leaves the quantity, price and
    // keys as they were.
    m_nRecordId = order ? order->m_RecordId : 0;
    if (!order) return;
    m_nQty = order->m_Qty;
    m_dPrice = order->m_PriceType == QuickChangeStopPriceType ? order->m_StpPrice : order->m_LmtPrice;
    m_keys = KeysFor(*order, settings);
}

void CTmQuickChangeDlg::CloseForOrder(int recordId)
{
    // The test for 0 keeps a popup without an order from matching a record id of 0.
    if (m_nRecordId != 0 && m_nRecordId == recordId && GetSafeHwnd()) EndDialog(IDCANCEL);
}

bool CTmQuickChangeDlg::IsUnchanged(const COrderUpdateItem& order, int qty, double price)
{
    const double old = order.m_PriceType == QuickChangeStopPriceType ? order.m_StpPrice : order.m_LmtPrice;
    return qty == order.m_Qty && price == old;
}

void CTmQuickChangeDlg::MakeReplace(const COrderUpdateItem& order, int qty, double price, COrderMsg& msg)
{
    // The fill has to come first: the lines below override single fields of the filled message.
    OrderRecordOps::OrderItemToMsg(msg, order);
    msg.AddMsgReason(MsgReasons::Replace);
    msg.m_OldQty = order.m_Qty;
    msg.m_OldAcct = order.m_Acct;
    msg.m_ClOrdId.clear();
    msg.m_Qty = qty;
    // The filled part stays the same: an order of 500 with 300 left, changed to 400, gets 300 +
    // (400 - 500) = 200 left.
    msg.m_LvsQty = order.m_LvsQty + (qty - order.m_Qty);
    if (order.m_PriceType == QuickChangeStopPriceType)
        msg.m_StpPrice = price;
    else
        msg.m_LmtPrice = price;
}

bool CTmQuickChangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QWidget* w = GetWidget();
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    if (CWnd* text = GetDlgItem(IdText)) {
        // Refresh measures with this font, so it must be set before that call.
        if (m_pFont) text->GetWidget()->setFont(*m_pFont);
        text->GetWidget()->setPalette(palette);
    }
    Refresh();
    return true;
}

void CTmQuickChangeDlg::Refresh()
{
    CWnd* text = GetDlgItem(IdText);
    if (!text) return;
    const QString shown = ResFormat(LoadResString(IdsQuickChangeText), m_nQty, FormatDoubleGrouped(m_dPrice, false));
    const QFontMetrics fm(text->GetWidget()->font());
    const int cx = fm.horizontalAdvance(shown);
    const int cy = fm.height();
    const int height = cy + 8;
    // QRect::bottom() is the last row inside the anchor, so + 1 starts right below it: an anchor
    // at top 200 and 20 high gives 220. Above it, a popup 24 high starts at 176 and ends on row
    // 199.
    const int top = m_nPlaceAbove ? m_rcAnchor.top() - height : m_rcAnchor.bottom() + 1;
    MoveWindow(m_rcAnchor.left(), top, cx + 10, height);
    text->MoveWindow(3, 3, cx + 3, cy + 2);
    text->SetWindowText(shown);
}

// consumed tells that some accelerator matched, the result that it was the Quick Change one; the
// caller needs both to swallow other hot keys without closing.
bool CTmQuickChangeDlg::IsQuickChangeHotKey(MSG* pMsg, bool& consumed) const
{
    consumed = false;
    const CHotKeyTable& table = GlobalHotKeyTable();
    const CAccelTemplate* accels = table.GetAccelerators();
    if (!accels) return false;
    const ACCEL* accel = CFrameWnd::FindAccelerator(this, *accels, pMsg);
    if (!accel) return false;
    consumed = true;
    const CHotKeyRow* row = table.FindRow(accel->cmd);
    // A command without a row of its own may be a row's id moved up by OffsetCommand, so it is
    // looked up again with the offset taken off.
    if (!row && accel->cmd >= CHotKeyTable::OffsetCommand) row = table.FindRow(accel->cmd - CHotKeyTable::OffsetCommand);
    return row && row->Type == CHotKeyRow::TypeSpecial && row->Action == QuickChangeAction;
}

bool CTmQuickChangeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYDOWN || pMsg->message > QuickChangeLastKeyMessage) return CDialog::PreTranslateMessage(pMsg);
    const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    // Windows sets this bit when the key was already down, as in auto-repeat, so holding the hot
    // key down does not close the popup.
    const bool repeat = (pMsg->lParam & QuickChangeRepeatBit) != 0;
    if (keyDown && pMsg->wParam == WPARAM(VK_ESCAPE)) {
        EndDialog(IDCANCEL);
        return true;
    }
    // Every key message is offered to the hot keys, key-ups and characters as well.
    if (!repeat) {
        bool consumed = false;
        if (IsQuickChangeHotKey(pMsg, consumed)) {
            EndDialog(IDCANCEL);
            return true;
        }
        // Any other hot key stops here and does not reach the step keys below.
        if (consumed) return true;
    }
    if (!keyDown) return CDialog::PreTranslateMessage(pMsg);
    switch (int(pMsg->wParam)) {
    case VK_RETURN:
        // A held Enter sends nothing, but is still swallowed.
        if (repeat) return true;
        if (IsKeypadEnter(pMsg->message, pMsg->wParam, pMsg->lParam) ? m_keys.transmitKey
                                                                      : (IsKeyDown(VK_CONTROL) || m_keys.enterXmit))
            EndDialog(IDOK);
        return true;
    // Stops at 0: with a lot of 100, 50 goes to 0 and not to -50. Repeats are not filtered for the
    // arrows, so holding one keeps stepping.
    case VK_LEFT: m_nQty = qMax(0, m_nQty - m_keys.lot); break;
    case VK_RIGHT: m_nQty += m_keys.lot; break;
    case VK_UP: m_dPrice += m_keys.priceStep; break;
    case VK_DOWN:
        m_dPrice -= m_keys.priceStep;
        if (!m_keys.belowZero && m_dPrice < 0) m_dPrice = 0;
        break;
    default: return CDialog::PreTranslateMessage(pMsg);
    }
    Refresh();
    return true;
}
