/*
 * Keeps the list of desk orders and the frame's selected desk order in step. SelectDeskOrder and
 * OnSelChange find the order in the global cache by its record id and pass it to Attach, which
 * records it in the frame before the symbol is changed or the order loaded. OnOrderUpdate rebuilds
 * or removes the order's entry. The frame gets the address of the cached order, not a copy, with
 * the id beside it.
 */
#include "windows/leveltwo/L2DeskBar.h"

#include <QWidget>

#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayTexts.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/trading/OrderDragText.h"
#include "platform/MessageIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/LevelTwoFrame.h"

using namespace L2BarsIds;

std::optional<CL2DeskDrop> CL2DeskDrop::Parse(const QString& text)
{
    const std::optional<COrderDragText> read = COrderDragText::Parse(text);
    if (!read) return std::nullopt;
    CL2DeskDrop drop;
    drop.number = read->recordId;
    drop.flag = read->flag != 0;
    // The four texts are told apart only by index, so this order is a contract with whoever reads
    // the drop.
    drop.texts[0] = read->account;
    drop.texts[1] = read->tif;
    drop.texts[2] = read->price;
    drop.texts[3] = read->destination;
    return drop;
}

bool CL2DeskBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    if (!CDialogBar::Create(frame, IddL2DeskBar, CBRS_TOP | 0x0204, IdwL2DeskBar)) return false;
    if (CComboBox* combo = Orders(); combo && combo->GetWidget()) {
        QWidget* w = combo->GetWidget();
        w->resize(w->width() + 1, w->height());
        w->setToolTip(PageUtil::Text(IdsL2DeskOrdersTip, "Desk Orders"));
    }
    return true;
}

CComboBox* CL2DeskBar::Orders() const
{
    return GetDlgItemAs<CComboBox>(IdcL2DeskOrders);
}

int CL2DeskBar::FindEntry(int recordId) const
{
    CComboBox* combo = Orders();
    if (!combo) return -1;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == recordId) return i;
    return -1;
}

QString CL2DeskBar::EntryText(const COrderUpdateFields& fields)
{
    COrderUpdateItem order;
    // The cast assigns just the shared base fields; the rest of the temporary order keeps its
    // initial values.
    static_cast<COrderUpdateFields&>(order) = fields;
    // The price as the order windows describe it: a stop shows its stop, not "MKT".
    const QString price = OrderRecordOps::FormatOrderPrice(order);
    // Each arg call fills the lowest-numbered places still open, so the calls must stay in the
    // order of the numbers.
    return QStringLiteral("%1 %2 (%3) %4 %5 %6 %7 - %8")
        .arg(SideShortText(order.m_Side))
        .arg(order.m_Qty)
        .arg(order.m_LvsQty)
        .arg(order.m_Sym, price, order.m_Dest, order.m_Acct)
        .arg(order.m_RecordId);
}

void CL2DeskBar::Warn(UINT textId, const char* english)
{
    PlatformMessageBox(m_frame, PageUtil::Text(textId, english),
                       PageUtil::Text(IdsL2OrderEntryCaption, "Level II Order Entry"), MB_OK | MB_ICONWARNING);
}

void CL2DeskBar::SelectDeskOrder(int recordId)
{
    // Both refusals come before the list is touched, so a failed call leaves the entries, the
    // selection and the frame as they were.
    const COrderUpdateItem* order = GlobalCache().FindOrder(recordId);
    if (!order) {
        Warn(IdsL2NoDeskOrder, "Cannot find desk order record.");
        return;
    }
    if (order->m_Instrument != 'E') {
        Warn(IdsL2DeskNotEquity, "Desk order is not an equity order.");
        return;
    }
    CComboBox* combo = Orders();
    if (!combo) return;
    // An order already listed keeps its single entry. For a new one the index has to come from
    // AddString, since the list is sorted and the entry can land anywhere.
    int index = FindEntry(recordId);
    if (index < 0) {
        index = combo->AddString(EntryText(*order));
        combo->SetItemData(index, quintptr(recordId));
    }
    combo->SetCurSel(index);
    Attach(*order);
}

void CL2DeskBar::Attach(const COrderUpdateItem& order)
{
    if (!m_frame) return;
    // Set before the callbacks run, so changeSymbol already finds the new desk order in the frame.
    m_frame->m_pDeskOrder = &order;
    m_frame->m_nDeskOrderId = order.m_RecordId;
    // A different symbol goes to changeSymbol and loadDeskOrder is not called here; only an order
    // in the window's present symbol is loaded directly.
    if (order.m_Sym != m_frame->m_strSymbol) {
        if (changeSymbol)
            changeSymbol(order.m_Sym);
        else
            m_frame->m_strSymbol = order.m_Sym;
    } else if (loadDeskOrder) {
        loadDeskOrder(order);
    }
}

void CL2DeskBar::OnSelChange()
{
    CComboBox* combo = Orders();
    if (!combo || combo->GetCurSel() < 0 || !m_frame) return;
    const COrderUpdateItem* order = GlobalCache().FindOrder(qint32(combo->GetItemData(combo->GetCurSel())));
    // An entry whose order is no longer in the cache changes nothing in the frame.
    if (order) Attach(*order);
}

void CL2DeskBar::OnOrderUpdate(const COrderUpdateFields& update, const COrderUpdateItem* order)
{
    CComboBox* combo = Orders();
    const int index = FindEntry(update.m_RecordId);
    // Updates for orders that are not listed end here; FindEntry also gives -1 when there is no
    // list.
    if (!combo || index < 0) return;
    const int selected = combo->GetCurSel();
    const bool wasSelected = selected == index;
    // The selection is noted by record id, because deleting and adding in a sorted list shifts the
    // indexes. FindEntry turns the id back into an index afterwards.
    const int selectedId = selected >= 0 ? int(combo->GetItemData(selected)) : 0;
    combo->DeleteString(index);
    if (update.m_LvsQty > 0) {
        // The text comes from the full order when the caller passes one, else from the update's
        // own fields.
        const int again = combo->AddString(EntryText(order ? static_cast<const COrderUpdateFields&>(*order) : update));
        combo->SetItemData(again, quintptr(update.m_RecordId));
        if (selected >= 0) combo->SetCurSel(FindEntry(selectedId));
        return;
    }
    if (!wasSelected) {
        if (selected >= 0) combo->SetCurSel(FindEntry(selectedId));
        return;
    }
    combo->SetCurSel(-1);
    if (!m_frame) return;
    // The pointer and id are cleared before changeSymbol gets the empty symbol, so nothing it runs
    // finds the finished order still selected.
    m_frame->m_pDeskOrder = nullptr;
    m_frame->m_nDeskOrderId = 0;
    if (changeSymbol)
        changeSymbol(QString());
    else
        m_frame->m_strSymbol.clear();
}

bool CL2DeskBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IdcL2DeskOrders && HIWORD(wParam) == CBN_SELCHANGE) {
        OnSelChange();
        return true;
    }
    return CL2ViewMouseBar::OnCommand(wParam, lParam);
}
