/*
 * Shows the open orders of the Level II window's symbol and lets the trader cancel, change or look
 * up the one in view. LoadOrders fills the list from the order cache, and OnOrderUpdate then adds,
 * refreshes or removes single rows. A row stores only a record id, which Find turns into an order
 * at each use, first from the bar's own copies and then from the cache. The book is told of the
 * same orders through ApplyOwnOrder, with 'A', 'C' or 'D'. Cancels and replacements are only sent;
 * the rows change when updates come back.
 */
#include "windows/leveltwo/L2OpenOrdersBar.h"

#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/TmQuickChangeDlg.h"
#include "core/trading/SideColours.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/global/OrderRecordOps.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/leveltwo/L2Book.h"
#include "windows/leveltwo/L2TradingIds.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "platform/VirtualKeys.h"

using namespace L2TradingIds;

namespace {
// Light text on the dark look; the window text in the unskinned build.
COLORREF L2OoText()
{
    return BuildColor(0xE6E6E6, GetDarkThemeColor(8));
}
constexpr COLORREF kL2OoBack = 0x181818;
// Values of m_Status. The first rules out both a cancel and a quick change, the second only a
// quick change.
constexpr int kL2OoPendingCancel = 1;
constexpr int kL2OoPendingReplace = 2;

COLORREF L2OoSideColour(char side)
{
    return SideColourOf(side, L2OoText());
}

QString L2OoOrderLine(const COrderUpdateItem& order)
{
    // The last call passes its four texts together, so Qt fills them in one pass and a percent
    // sign in one of them is not taken for a place marker. An order with m_Qty 500 and m_LvsQty
    // 200 starts "500 (200)".
    return QStringLiteral("%1 (%2) %3 %4 %5 %6")
        .arg(order.m_Qty)
        .arg(order.m_LvsQty)
        .arg(order.m_Sym, OrderRecordOps::FormatOrderPrice(order), order.m_Dest, order.m_Acct);
}
} // namespace

bool COoListCtrl::PreTranslateMessage(MSG* pMsg)
{
    // In quick entry mode the keys are left to the list's normal handling.
    const bool quickEntry = m_frame && m_frame->GetView() && m_frame->GetView()->IsQuickEntryMode();
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) && m_frame &&
        !quickEntry) {
        // Page Up and Page Down become one wheel notch, 120 up or -120 down, in the high word
        // where WM_MOUSEWHEEL carries it. The message is posted to the frame, so the list itself
        // does not scroll on these keys.
        m_frame->PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, pMsg->wParam == VK_PRIOR ? 120 : -120), 0);
        return true;
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

COpenOrdersBar::COpenOrdersBar() = default;
COpenOrdersBar::~COpenOrdersBar() = default;

bool COpenOrdersBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    m_list.m_frame = frame;
    // The list is bound to its control id before the bar is created; the calls after Create need
    // the finished control.
    m_list.SubclassDlgItem(IdcL2OoList, this);
    if (!CDialogBar::Create(frame, IddL2OpenOrdersBar, CBRS_TOP, IdwL2OpenOrdersBar)) return false;
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, QString(), LVCFMT_LEFT, 70);
    m_list.InsertColumn(1, LoadResString(IdsL2OoColCxl), LVCFMT_CENTER, 25);
    m_list.InsertColumn(2, LoadResString(IdsL2OoColSide), LVCFMT_LEFT, 50);
    m_list.InsertColumn(3, LoadResString(IdsL2OoColQty), LVCFMT_LEFT, 150);
    // The empty first column goes, so that the cancel column can be centred.
    m_list.DeleteColumn(0);
    m_list.SetTextColor(QColorFromRef(L2OoText()));
    m_list.SetTextBkColor(QColorFromRef(kL2OoBack));
    m_list.SetBkColor(QColorFromRef(kL2OoBack));
    if (m_list.GetWidget()) m_list.GetWidget()->setToolTip(LoadResString(IdsL2OoTip));
    ApplyFont();
    return true;
}

void COpenOrdersBar::ApplyFont()
{
    // May be called before the bar exists, in which case it does nothing; Create calls it once the
    // columns are there.
    if (!IsCreated() || !m_list.GetWidget()) return;
    // Remembered because a new font changes the row height and could bring another order into
    // view, and the commands act on the order in view.
    const int top = m_list.GetTopIndex();
    if (CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr)
        if (QWidget* widget = view->GetWidget()) m_list.GetWidget()->setFont(widget->font());
    const QFontMetrics metrics(m_list.GetWidget()->font());
    const int sideWidth = metrics.horizontalAdvance(LoadResString(IDS_SIDE_SHORT)) + 15;
    m_list.SetColumnWidth(ColCxl, 25);
    m_list.SetColumnWidth(ColSide, sideWidth);
    // The quantity column takes what is left, but at least 40 pixels. With a width of 300, a
    // scroll bar of 17 and a side column of 45 it gets 209; with a width of 100 the rest would be
    // 9, so it gets 40.
    m_list.SetColumnWidth(ColQty, std::max(40, m_list.GetWidget()->width() - m_list.GetScrollBarWidth() - sideWidth - 29));
    if (top >= 0 && top < RowCount()) m_list.EnsureVisible(top);
}

// Returns null for a row outside the list, and also when the order behind a valid row can no
// longer be found, so callers must test the result.
COrderUpdateItem* COpenOrdersBar::OrderAt(int row) const
{
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return Find(int(m_list.GetItemData(row)));
}

COrderUpdateItem* COpenOrdersBar::Find(int recordId) const
{
    // An own copy goes before the cache, because it is the object that OnOrderUpdate and
    // OnOrderIdConfirmed keep current.
    if (const auto copy = m_copies.find(recordId); copy != m_copies.end()) return copy->second.get();
    return GlobalCache().FindOrder(recordId, 'E');
}

int COpenOrdersBar::RowOf(int recordId) const
{
    for (int row = 0; row < RowCount(); ++row)
        if (int(m_list.GetItemData(row)) == recordId) return row;
    return -1;
}

QString COpenOrdersBar::CellText(int row, int column) const
{
    return row >= 0 && row < RowCount() ? m_list.GetItemText(row, column) : QString();
}

void COpenOrdersBar::RefreshRow(int row)
{
    const COrderUpdateItem* order = OrderAt(row);
    // A row whose order cannot be found keeps its last texts.
    if (!order) return;
    // The mark appears only while something is left to cancel.
    m_list.SetItemText(row, ColCxl, order->m_LvsQty > 0 ? QStringLiteral("x") : QString());
    m_list.SetItemText(row, ColSide, GetSideText(char16_t(order->m_Side)));
    m_list.SetItemText(row, ColQty, L2OoOrderLine(*order));
    m_list.SetItemTextColor(row, QColorFromRef(L2OoSideColour(order->m_Side)));
    // A pending cancel shows on a yellow cancel cell, an order that can be cancelled on a red one.
    m_list.SetItemBkColor(row, QColorFromRef(order->m_Status == kL2OoPendingCancel ? 0x003838 : kL2OoBack));
}

// Puts the order on top and scrolls to it, which makes it the one TopOrder returns. It does not
// look for an existing row, so the caller must know that the id is not listed.
void COpenOrdersBar::AddOrderRow(int recordId)
{
    const int row = m_list.InsertItem(0, QString());
    if (row < 0) return;
    // Must come before RefreshRow, which finds the order through this value.
    m_list.SetItemData(row, quintptr(recordId));
    RefreshRow(row);
    m_list.EnsureVisible(0);
}

// Returns the row the order had, or -1 if it was not listed, so that the caller can correct the
// scroll position. It also frees the bar's own copy, after which pointers to that copy are
// invalid.
int COpenOrdersBar::RemoveOrderRow(int recordId)
{
    const int row = RowOf(recordId);
    if (row < 0) return -1;
    m_list.DeleteItem(row);
    m_copies.erase(recordId);
    return row;
}

bool COpenOrdersBar::IsDeskOrder(const QString& destination) const
{
    // With this setting on, no order counts as a desk order and all of them may be listed. A
    // destination that is not found does not count as one either.
    if (CSettingsStore::CurrentOrDefaults().m_DeskL2ShowOrders) return false;
    const CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(destination, 'E');
    return record && record->m_RealDest == QLatin1String("DESK");
}

COrderUpdateItem* COpenOrdersBar::KeepCopy(const COrderUpdateMsg& msg)
{
    auto copy = std::make_unique<COrderUpdateItem>();
    msg.FillItem(*copy);
    COrderUpdateItem* kept = copy.get();
    // The map owns the copy. The returned pointer lasts until the id is removed, the copies are
    // cleared or another copy is stored under the same id.
    m_copies[msg.m_RecordId] = std::move(copy);
    return kept;
}

// Keeps row, own copy and book in step for one update. The symbol is not compared here, so it must
// be called only with updates for the window's symbol.
void COpenOrdersBar::OnOrderUpdate(COrderUpdateMsg* msg, COrderUpdateItem* item)
{
    if (!msg || !IsCreated() || CLevelTwoFrame::IsManagerStation()) return;
    if (IsDeskOrder(msg->m_Dest)) return;
    CL2Book* book = m_frame && m_frame->GetView() ? &m_frame->GetView()->Book() : nullptr;
    // Nothing left counts as gone, even when the action is not 'D'.
    const bool gone = msg->m_Action == 'D' || msg->m_LvsQty <= 0;
    const int recordId = msg->m_RecordId;
    if (recordId <= 0) return; // a row is an order the server has given its record id
    if (const int listedRow = RowOf(recordId); listedRow >= 0) {
        COrderUpdateItem* listed = item;
        if (const auto copy = m_copies.find(recordId); copy != m_copies.end()) {
            listed = copy->second.get();
            msg->FillItem(*listed); // an own copy follows the update
        }
        if (!listed) listed = Find(recordId);
        if (gone) {
            // The book comes first: listed may point to the own copy that RemoveOrderRow is about
            // to free.
            if (book && listed) book->ApplyOwnOrder(*listed, 'D', false);
            const int top = m_list.GetTopIndex();
            const int row = RemoveOrderRow(recordId);
            // Removing a row above the visible one moves the rest up by one. If row 3 was on top
            // and row 1 goes, the order in view is now row 2, so the list scrolls there. A removal
            // at or below the top row needs no correction.
            if (row >= 0 && row < top) m_list.EnsureVisible(std::max(top - 1, 0));
        } else {
            RefreshRow(listedRow);
            if (book && listed) book->ApplyOwnOrder(*listed, 'C', false);
        }
        return;
    }
    // An order that is already finished and was never listed needs no row.
    if (gone) return;
    // Without an order object from the caller the bar keeps its own. This has to happen before
    // AddOrderRow, whose refresh looks the order up by id.
    const COrderUpdateItem* order = item ? item : KeepCopy(*msg);
    AddOrderRow(recordId);
    if (book) book->ApplyOwnOrder(*order, 'A', false);
}

void COpenOrdersBar::OnOrderIdConfirmed(COrderIdMsg* msg)
{
    if (!msg) return;
    // Only the bar's own copies are filled in here; orders without one are merely drawn again
    // below.
    if (const auto copy = m_copies.find(msg->m_RecordId); copy != m_copies.end()) {
        COrderUpdateItem& own = *copy->second;
        own.m_ExchOrderId = msg->m_ExchOrderId;
        own.m_ExchOrderId2 = msg->m_ExchOrderId2;
        own.m_ExchClOrdId = msg->m_ExchClOrdId;
    }
    for (int row = 0; row < RowCount(); ++row) RefreshRow(row);
}

// Fills the list alone and says nothing to the book; OnOrderListLoaded does that around this call.
// An empty symbol or a manager station leaves the list empty.
void COpenOrdersBar::LoadOrders(const QString& symbol)
{
    m_list.DeleteAllItems();
    m_copies.clear();
    if (symbol.isEmpty() || CLevelTwoFrame::IsManagerStation()) return;
    const CBaseCache::COrderMap* open = GlobalCache().GetOpenOrderMap('E');
    if (!open) return;
    std::vector<int> orders;
    for (const auto& [key, order] : *open)
        if (order && order->m_RecordId > 0 && order->m_Sym == symbol && order->m_LvsQty > 0 &&
            !(order->m_OrderFlags2 & 0x10) && !IsDeskOrder(order->m_Dest))
            orders.push_back(order->m_RecordId);
    // AddOrderRow inserts at the top, so ascending ids end up descending: 5, 9, 12 are shown as
    // 12, 9, 5, with the highest id in view.
    std::sort(orders.begin(), orders.end());
    for (int recordId : orders) AddOrderRow(recordId);
}

void COpenOrdersBar::OnOrderListReset()
{
    CL2Book* book = m_frame && m_frame->GetView() ? &m_frame->GetView()->Book() : nullptr;
    // The orders are withdrawn from the book before the rows and copies go, since both are needed
    // to find them.
    for (int row = 0; book && row < RowCount(); ++row)
        if (const COrderUpdateItem* order = OrderAt(row)) book->ApplyOwnOrder(*order, 'D', false);
    m_list.DeleteAllItems();
    m_copies.clear();
}

void COpenOrdersBar::OnOrderListLoaded(const QString& symbol)
{
    if (!IsCreated()) return;
    // Withdraws the old orders first, so that those loaded again are not entered in the book
    // twice.
    OnOrderListReset();
    LoadOrders(symbol);
    CL2Book* book = m_frame && m_frame->GetView() ? &m_frame->GetView()->Book() : nullptr;
    // From the bottom row up, so the book receives the orders in ascending record id, the order in
    // which LoadOrders added them.
    for (int row = RowCount() - 1; book && row >= 0; --row)
        if (const COrderUpdateItem* order = OrderAt(row)) book->ApplyOwnOrder(*order, 'A', false);
}

// ------------------------------------------------------------------------------- cancel

bool COpenOrdersBar::CanCancel(const COrderUpdateItem& order) const
{
    return order.m_LvsQty > 0 && order.m_Status != kL2OoPendingCancel;
}

COrderUpdateItem* COpenOrdersBar::TopOrder() const
{
    // The row the trader sees: the list shows one order at a time and scrolls through the rest.
    return OrderAt(m_list.GetTopIndex());
}

void COpenOrdersBar::CancelTopOrder()
{
    if (const COrderUpdateItem* order = TopOrder()) CancelOrder(order->m_RecordId);
}

void COpenOrdersBar::CancelOrder(int recordId)
{
    const COrderUpdateItem* order = Find(recordId);
    // Checked here for every caller, so a click on an order that is finished or already being
    // cancelled sends nothing.
    if (!IsListed(recordId) || !order || !CanCancel(*order)) return;
    if (CSettingsStore::CurrentOrDefaults().m_CxlConfirm) {
        const QString price = OrderRecordOps::FormatOrderPrice(*order);
        const QString text = ResFormat(LoadResString(IdsL2OoCancelText), GetSideText(char16_t(order->m_Side)),
                                       order->m_Qty, order->m_Sym, price, order->m_Dest, order->m_ExecBroker);
        if (ShowMessageBox(m_frame, text, LoadResString(IdsL2OoCancelCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The question served the event loop: the order may have gone meanwhile.
        order = IsListed(recordId) ? Find(recordId) : nullptr;
        if (!order || !CanCancel(*order)) return;
    }
    // Only the request is sent. The order's status and its row stay as they are until an update
    // arrives.
    COrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    cancel.m_RecordId = order->m_RecordId;
    cancel.m_Acct = order->m_Acct;
    cancel.m_Sym = order->m_Sym;
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendOrder(cancel, m_frame, nullptr, true);
}

void COpenOrdersBar::ShowTopOrderHistory()
{
    if (const COrderUpdateItem* order = TopOrder())
        OrderEntryWindowOps().OpenOrderHistoryWindow(order->m_RecordId, 0, 'E');
}

// ------------------------------------------------------------------------------- quick change

void COpenOrdersBar::QuickChangeTopOrder()
{
    if (COrderUpdateItem* order = TopOrder()) RunQuickChange(order, false);
    // The focus returns to the list even when there was no order to change.
    m_list.SetFocus();
}

// Unlike the top order command, this one places the dialog by the view and not by the list.
void COpenOrdersBar::QuickChange(int recordId)
{
    if (COrderUpdateItem* order = IsListed(recordId) ? Find(recordId) : nullptr) RunQuickChange(order, true);
}

bool COpenOrdersBar::CanQuickChange(const COrderUpdateItem& order)
{
    static constexpr int kinds[] = {5, 6, 7, 9, 11, 28};
    // All conditions must hold: something left, one of the listed price types, the 0x100 flag
    // clear and no cancel or replace pending. An order of price type 7 with status 2 is therefore
    // refused.
    return order.m_LvsQty > 0 && std::find(std::begin(kinds), std::end(kinds), order.m_PriceType) != std::end(kinds) &&
           !(order.m_OrderFlags & 0x100) && order.m_Status != kL2OoPendingCancel &&
           order.m_Status != kL2OoPendingReplace;
}

void COpenOrdersBar::RunQuickChange(COrderUpdateItem* order, bool nearBook)
{
    if (!order || m_quickChangeOpen || !StationRights().CanChangeOrders() || !CanQuickChange(*order)) return;
    // The id is kept because updates handled while the dialog is open may free the order; the
    // pointer is looked up again afterwards.
    const int recordId = order->m_RecordId;
    CTmQuickChangeDlg dlg(m_frame);
    dlg.SetOrder(order, CSettingsStore::CurrentOrDefaults());
    CWnd* anchor = &m_list;
    if (nearBook && m_frame && m_frame->GetView()) anchor = m_frame->GetView();
    if (anchor->GetWidget()) {
        const QWidget* w = anchor->GetWidget();
        // The anchor is in screen coordinates and starts 2 pixels above the widget: one at (100,
        // 200) gives a rectangle from (100, 198) of the same size.
        dlg.m_rcAnchor = QRect(w->mapToGlobal(QPoint(0, -2)), w->size());
    }
    // Blocks a second quick change while the modal dialog runs its own event loop.
    m_quickChangeOpen = true;
    const qintptr answer = DoModalDialog(dlg);
    m_quickChangeOpen = false;
    order = IsListed(recordId) ? Find(recordId) : nullptr;
    if (answer != IDOK || !order) return;
    // Compared with the order as it is now, which may differ from what the dialog showed when it
    // opened.
    if (CTmQuickChangeDlg::IsUnchanged(*order, dlg.m_nQty, dlg.m_dPrice)) {
        ShowMessageBox(m_frame, LoadResString(IdsL2OoNoChange), LoadResString(IdsL2OoQuickChangeCaption), MB_ICONWARNING);
        return;
    }
    COrderMsg replace;
    CTmQuickChangeDlg::MakeReplace(*order, dlg.m_nQty, dlg.m_dPrice, replace);
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendOrder(replace, m_frame, nullptr, true);
}

// ------------------------------------------------------------------------------- notifications

bool COpenOrdersBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IdcL2OoList) {
        // Valid only for the list's own mouse notifications, whose structure begins with the
        // NMHDR; the fields are read only in the cases below.
        const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
        switch (header->code) {
        case NM_CLICK:
            // The row must be a real one, but the cancel goes to the order at the top of the view.
            // Clicks elsewhere are consumed without effect.
            if (item->iSubItem == ColCxl && item->iItem >= 0 && item->iItem < RowCount()) CancelTopOrder();
            return true;
        case NM_DBLCLK:
            ShowTopOrderHistory();
            return true;
        case NM_RCLICK:
            ShowContextMenu(m_list.ClientToScreen(item->ptAction));
            return true;
        default:
            break;
        }
    }
    return CDialogBar::OnNotify(wParam, lParam, pResult);
}

void COpenOrdersBar::ShowContextMenu(QPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(IdrL2OrdersMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    EnableMenuItems(*popup);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command, so it is
    // passed on by hand; 0 means the menu was closed without a choice.
    const UINT id = popup->TrackPopupMenu(TPM_RETURNCMD, point.x(), point.y(), m_frame);
    if (id) OnCommand(id, 0);
}

// The greying shows the state at the moment of opening. CancelOrder and RunQuickChange test the
// order again, as it may change while the menu is up.
void COpenOrdersBar::EnableMenuItems(CMenu& popup) const
{
    const COrderUpdateItem* top = TopOrder();
    const auto enable = [&popup](UINT id, bool on) { popup.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    enable(IdcL2OoCancel, top && top->m_Status != kL2OoPendingCancel);
    enable(IdcL2OoQuickChange, top && CanQuickChange(*top) && StationRights().CanChangeOrders());
    enable(IdcL2OoHistory, top != nullptr);
}

bool COpenOrdersBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The command id is in the low word. The menu's choices arrive here through ShowContextMenu,
    // and other ids go on to the base class.
    switch (LOWORD(wParam)) {
    case IdcL2OoCancel: CancelTopOrder(); return true;
    case IdcL2OoQuickChange: QuickChangeTopOrder(); return true;
    case IdcL2OoHistory: ShowTopOrderHistory(); return true;
    default: return CDialogBar::OnCommand(wParam, lParam);
    }
}
