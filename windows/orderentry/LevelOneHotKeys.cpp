// CLevelOneFrame: the hot keys (the accelerators of the hot-key table, the two command ranges,
// the action hot keys), the cancel commands with their confirmations, the check of a hot-key
// order and the order attributes command.
#include <QDateTime>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/EditCombos.h"
#include "controls/ListCombos.h"
#include "controls/OrderAttribDlg.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FrameWnd.h"
#include "platform/MessageIds.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneHotKeyOrders.h"
#include "core/trading/SwRow.h"
#include "windows/orderentry/LevelOneView.h"
#include "windows/orderentry/OeOrderAttributes.h"
#include "windows/orderentry/OeSymbolCancels.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

namespace {
// The action codes the window runs itself.
enum LevelOneHotKeyActions : int {
    // RunActionHotKey compares these values with the Action stored in a hot-key row, so a changed
    // number would tie existing rows to another command. A code without an entry here reaches that
    // method's default branch, which hands it to the shared order entry operations.
    L1HkCxlLast = 9,
    L1HkQtyField = 17,
    L1HkOrderAttrib = 18,
    L1HkCxlAll = 22,
    L1HkCxlAllBuy = 23,
    L1HkCxlAllSell = 24,
    L1HkCxlAllShort = 25,
    L1HkCxlAllSellShort = 26,
    L1HkSetLinkSym = 27,
    L1HkFocusToOe = 30,
    L1HkQuickOe = 31,
    L1HkClearWnd = 32,
    L1HkLinkedOeTab = 33,
    L1HkIncQty = 48,
    L1HkDecQty = 49,
    L1HkIncPrice = 50,
    L1HkDecPrice = 51,
    L1HkNextDest = 52,
    L1HkPrevDest = 53,
    L1HkCxlAllBest = 54,
    L1HkCxlBestBuys = 55,
    L1HkCxlBestSells = 56,
    L1HkCxlOutside = 63,
    L1HkCxlAllSelectedSyms = 66,
};

} // namespace

// Zero except while ReportHotKeyOrderError opens a window for a refused order.
int CLevelOneFrame::s_hotKeyOpenLinkGroup = 0;

// ------------------------------------------------------------------------ keys and commands

bool CLevelOneFrame::TranslateHotKey(const MSG& msg)
{
    return !(msg.lParam & 0x40000000) && TranslateHotKeyAccelerators(this, msg); // not a held key's repeat
}

// The first command range loads the row into the form, the second sends its order at once. A
// second-range id is the row's id plus a fixed offset, taken off before the lookup: OffsetCommand
// + 5 runs row 5.
bool CLevelOneFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == CmdL1OrderAttributes) {
        ShowOrderAttributes();
        return true;
    }
    const CHotKeyTable& table = GlobalHotKeyTable();
    if (table.IsHotKeyCommand(id)) {
        RunHotKey(id);
        return true;
    }
    if (table.IsOffsetHotKeyCommand(id)) {
        RunOffsetHotKey(id - CHotKeyTable::OffsetCommand);
        return true;
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}

// Only the id is kept between calls and the row is looked up afresh each time, so no pointer into
// the table is held while a key waits for its quote. Id 0 means no key is pending; callers must
// expect nullptr.
const CHotKeyRow* CLevelOneFrame::PendingHotKeyRow() const
{
    return m_pendingHotKey ? GlobalHotKeyTable().FindRow(m_pendingHotKey) : nullptr;
}

// Both key paths begin here. An action row is run on the spot and gives nullptr, as does an id
// without a row, so a caller that gets a row knows it describes an order still to be handled.
const CHotKeyRow* CLevelOneFrame::StartHotKey(UINT id)
{
    // The id is stored before anything runs because RunActionHotKey finds its row through it, and
    // it stays set afterwards for a row that has to wait for a quote.
    m_pendingHotKey = quint16(id);
    const CHotKeyRow* row = PendingHotKeyRow();
    if (row && row->Type == CHotKeyRow::TypeSpecial) {
        RunActionHotKey();
        return nullptr;
    }
    return row && row->Type == CHotKeyRow::TypeOrder ? row : nullptr;
}

void CLevelOneFrame::RunHotKey(UINT id)
{
    const CHotKeyRow* row = StartHotKey(id);
    if (!row) return;
    if (row->IsAlgo) {
        ShowMessageBox(this, LoadResString(IdsL1HkAlgoOnly), LoadResString(IdsL1HkInvalidCaption), MB_ICONWARNING);
        return;
    }
    RunOrderRowForSymbol(*row, m_hotKeyWaiting, &CLevelOneHotKeyOrders::ApplyHotKeyRow);
}

void CLevelOneFrame::RunOffsetHotKey(UINT id)
{
    // While a send key waits for its quote, another one is dropped. It would otherwise replace the
    // pending id, and the waiting run would work on the wrong row.
    if (m_secondHotKeyWaiting) return;
    const CHotKeyRow* row = StartHotKey(id);
    if (!row) return;
    // Unlike RunHotKey, which turns down every algo row, this path lets one through when the
    // station has the right.
    if (row->IsAlgo && !StationRights().CanUseAlgoOrders()) {
        ShowMessageBox(this, LoadResString(IdsL1HkAlgoRefused), LoadResString(IdsL1HkInvalidCaption), MB_ICONWARNING);
        return;
    }
    RunOrderRowForSymbol(*row, m_secondHotKeyWaiting, &CLevelOneHotKeyOrders::RunHotKeyOrder);
}

// The caller passes its own waiting flag and the method to run, so loading and sending share the
// symbol handling. The row runs now if it names the symbol shown or none; otherwise the symbol is
// changed first and the flag marks the row as waiting.
void CLevelOneFrame::RunOrderRowForSymbol(const CHotKeyRow& row, bool& waiting, void (CLevelOneHotKeyOrders::*run)())
{
    const QString symbol = row.Symbol.trimmed().toUpper();
    CSymbolCombo* combo = GetSymbolCombo();
    const QString shown = combo ? combo->GetWindowText().trimmed().toUpper() : QString();
    if (CLevelOneHotKeyOrders::IsWindowSymbol(symbol) || symbol == shown) {
        (CLevelOneHotKeyOrders(*this).*run)();
        return;
    }
    // Another symbol: the row runs once its quote reply has come.
    if (combo) combo->SetWindowText(symbol);
    // Raised before SetSymbol, so that a quote reply handled during that call already finds the
    // key waiting.
    waiting = true;
    SetSymbol(symbol, false, true);
    // No quote reply comes for the symbol already loaded.
    if (m_quoteLoaded && m_quoteRow->m_strSymbol == symbol) (CLevelOneHotKeyOrders(*this).*run)();
}

// One call runs at most one waiting key, the loading key before the sending one, and the result
// tells the caller whether a key was run.
bool CLevelOneFrame::RunWaitingHotKey()
{
    if (m_hotKeyWaiting) {
        CLevelOneHotKeyOrders(*this).ApplyHotKeyRow();
        return true;
    }
    if (m_secondHotKeyWaiting) {
        CLevelOneHotKeyOrders(*this).RunHotKeyOrder();
        // Lowered only after the run: should messages be handled meanwhile, for instance under a
        // message box, RunOffsetHotKey still ignores another send key.
        m_secondHotKeyWaiting = false;
        return true;
    }
    return false;
}

void CLevelOneFrame::RunActionHotKey()
{
    const CHotKeyRow* row = PendingHotKeyRow();
    if (!row) return;
    const int action = row->Action;
    CWindowManager* manager = CWindowManager::Get();
    switch (action) {
    case L1HkCxlLast: CancelLastOrder(); break;
    case L1HkQtyField:
        if (CQtyEdit* qty = GetQtyEdit()) qty->SetFocus();
        break;
    case L1HkOrderAttrib: ShowOrderAttributes(); break;
    case L1HkCxlAll:
    case L1HkCxlAllSelectedSyms: CancelOpenOrders(CBaseCache::CxlAllSides); break;
    case L1HkCxlAllBuy: CancelOpenOrders(CBaseCache::CxlBuys); break;
    case L1HkCxlAllSell: CancelOpenOrders(CBaseCache::CxlSells); break;
    case L1HkCxlAllShort: CancelOpenOrders(CBaseCache::CxlShorts); break;
    case L1HkCxlAllSellShort: CancelOpenOrders(CBaseCache::CxlSellsShorts); break;
    case L1HkSetLinkSym:
        // Link groups count from 1; a window in group 0 is unlinked and broadcasts nothing.
        if (manager && m_nLinkGroup >= 1)
            manager->BroadcastLinkedSymbol(m_quoteRow->m_strSymbol, QString(), m_nLinkGroup, nullptr, this);
        break;
    case L1HkFocusToOe:
        // The Focus Window goes back to the window or client its symbol came from.
        if (manager && m_bFocusWindow && m_focusSourceId > 0) manager->ActivateWindowOrClient(m_focusSourceId);
        break;
    case L1HkQuickOe: ToggleQuickMode(); break;
    case L1HkClearWnd:
        // The cast also covers a frame with no active form, or one that is not an order form: the
        // key then does nothing.
        if (auto* form = dynamic_cast<CLevelOneForm*>(GetActiveForm())) form->OnClear();
        break;
    case L1HkLinkedOeTab:
        if (manager && m_nLinkGroup >= 1) manager->ActivateNextOrderWindow(m_nLinkGroup, nullptr, this);
        break;
    case L1HkIncQty:
    case L1HkDecQty:
        if (CQtyEdit* qty = GetQtyEdit()) qty->Step(action == L1HkIncQty ? 1 : -1, m_position, m_QtyToOpen);
        break;
    case L1HkIncPrice:
    case L1HkDecPrice:
        if (CPriceSpinCombo* price = GetPriceCombo())
            price->GetEdit().Step(action == L1HkIncPrice ? 1 : -1, true, false, false);
        break;
    case L1HkNextDest:
    case L1HkPrevDest: StepDestination(action == L1HkNextDest); break;
    case L1HkCxlAllBest: CancelBestOrders(CBaseCache::CxlBestBoth); break;
    case L1HkCxlBestBuys: CancelBestOrders(CBaseCache::CxlBestBuys); break;
    case L1HkCxlBestSells: CancelBestOrders(CBaseCache::CxlBestSells); break;
    case L1HkCxlOutside: CancelOutsideOrders(); break;
    default: OrderEntryWindowOps().RunHotKeyAction(action, this); break;
    }
}

void CLevelOneFrame::StepDestination(bool next)
{
    CDestCombo* dest = GetDestCombo();
    if (!dest) return;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // A configured quick destination list decides the cycle; the combo's own order counts only
    // when that list is empty or there is no settings store.
    if (store && !store->m_QuickOeDestList.isEmpty()) {
        const QString text = dest->GetWindowText().trimmed();
        const QString to = next ? OrderEntryOps().GetNextCycleDest(text) : OrderEntryOps().GetPrevCycleDest(text);
        // An empty answer means there is no neighbour to go to, so the present choice stays.
        if (!to.isEmpty()) dest->SelectString(-1, to);
        return;
    }
    const int count = dest->GetCount();
    if (count <= 0) return;
    const int sel = dest->GetCurSel();
    int to;
    // Both directions wrap, and an empty selection (-1) enters at the near end. With three
    // entries, next goes from 2 to 0 and from -1 to 0; previous goes from 0 to 2 and from -1 to 2.
    if (next)
        to = sel < 0 || sel >= count - 1 ? 0 : sel + 1;
    else
        to = sel <= 0 ? count - 1 : sel - 1;
    dest->SetCurSel(to);
}

// --------------------------------------------------------------------------------- cancels

void CLevelOneFrame::CancelOpenOrders(int mode)
{
    OeSymbolCancels::CancelOpenOrders(*this, QuoteItem(), mode);
}

void CLevelOneFrame::CancelBestOrders(int mode)
{
    OeSymbolCancels::CancelBestOrders(*this, QuoteItem(), mode);
}

void CLevelOneFrame::CancelOutsideOrders()
{
    OeSymbolCancels::CancelOutsideOrders(*this, QuoteItem());
}

void CLevelOneFrame::CancelLastOrder()
{
    OeSymbolCancels::CancelLastOrder(this, QuoteItem());
}

// ------------------------------------------------------------------------ hot-key orders

bool CLevelOneFrame::ValidateHotKeyOrder(const COrderMsg& order)
{
    // The text helpers return this for a code they do not know, which is how an invalid side or
    // time in force is recognised.
    const QString unknown = QStringLiteral("???");
    // The first failing check decides the message, so the order of the tests matters: an order
    // with neither side nor account is reported for its side. Destination SWIPE skips the price
    // tests, and 1e-10 stands in for zero when comparing prices.
    UINT fault = 0;
    if (GetSideText(char16_t(order.m_Side)) == unknown)
        fault = IdsL1HkNoSide;
    else if (order.m_Qty <= 0)
        fault = IdsL1HkBadQty;
    else if (order.m_Sym.trimmed().isEmpty())
        fault = IdsL1HkNoSymbol;
    else if (order.m_Dest != QLatin1String("SWIPE") && order.m_PriceType == PriceTypes::Lmt && order.m_LmtPrice < 1e-10)
        fault = IdsL1HkBadLimit;
    else if (order.m_Dest != QLatin1String("SWIPE") && order.m_PriceType == PriceTypes::LmtStp &&
             order.m_StpPrice < 1e-10)
        fault = IdsL1HkBadStop;
    else if (order.m_Dest != QLatin1String("SWIPE") && order.m_PriceType == 0)
        fault = IdsL1HkUnknownPrice;
    else if (order.m_Acct.trimmed().isEmpty())
        fault = IdsL1HkNoAccount;
    else if (GlobalCache().m_accounts.find(order.m_Acct) == GlobalCache().m_accounts.end())
        fault = IdsL1HkBadAccount;
    else if (order.m_Dest.trimmed().isEmpty())
        fault = IdsL1HkNoDest;
    else if (GetTifText(char16_t(order.m_Tif)) == unknown)
        fault = IdsL1HkNoTif;
    // ReportHotKeyOrderError returns false on each path, so the whole expression is true only for
    // an order without a fault.
    return fault == 0 || ReportHotKeyOrderError(LoadResString(fault), &order);
}

bool CLevelOneFrame::ReportHotKeyOrderError(const QString& text, const COrderMsg* order)
{
    if (order && OeSettings().m_HotKeysLevelOne) {
        // The hot-key file keeps no link group of its own: the new window joins group 1.
        s_hotKeyOpenLinkGroup = 1;
        // The link group is passed through the static member, which therefore has to hold its
        // value during this call and go back to 0 right after, or windows opened later would join
        // the group too.
        OrderEntryWindowOps().OpenLevelOneWindow(false, {}, {}, {}, order);
        s_hotKeyOpenLinkGroup = 0;
        return false;
    }
    ShowMessageBox(this, text, LoadResString(IdsL1Caption), MB_ICONWARNING);
    return false;
}

void CLevelOneFrame::RunFormSend()
{
    if (auto* form = dynamic_cast<CLevelOneForm*>(GetActiveForm())) form->OnSend();
}

void CLevelOneFrame::RunFormAfterSendAction()
{
    if (auto* form = dynamic_cast<CLevelOneForm*>(GetActiveForm())) form->RunAfterSendAction();
}

// ----------------------------------------------------------------------- order attributes

void CLevelOneFrame::ShowOrderAttributes()
{
    CPriceSpinCombo* priceCombo = GetPriceCombo();
    CDestCombo* destCombo = GetDestCombo();
    if (!priceCombo || !destCombo) return;
    CQtyEdit* qtyEdit = GetQtyEdit();
    // A form without a quantity field counts as quantity 0.
    const qint32 formQty = qtyEdit ? CQtyEdit::ParseUserQty(qtyEdit->GetWindowText()) : 0;
    // The dialog leaves its attributes with the order checker for the next send; cancelling it
    // ends the command without sending. Its position goes into m_attribDlgPos, which SaveSettings
    // stores with the window.
    if (!OeOrderAttributes::AskForNextSend(this, destCombo->GetWindowText().trimmed(), formQty,
                                           priceCombo->GetWindowText().trimmed(), QuoteItem(), &m_attribDlgPos))
        return;
    RunFormSend();
    // Cleared after the send whatever its outcome, so that attributes meant for this order cannot
    // end up on a later one.
    OrderEntryWindowOps().GetOrderChecker().ClearPendingAttributes();
}
