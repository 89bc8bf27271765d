/*
 * Changes a working order through a modal dialog and sends the replace through the host's
 * callback. Run finds the order in the cache by record id, subscribes to quotes, shows the dialog,
 * then looks the order up again, because it may fill or vanish while the dialog is open. The
 * replace is built from that fresh order, adjusted to its destination, and sent after the replaces
 * of the spread legs. While the dialog is up, m_pDialog lets CloseForOrder and Abandon end it from
 * outside.
 */
#include "windows/monitor/TmChangeOrder.h"

#include <QScopeGuard>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/monitor/TmChangeDlg.h"

namespace {
constexpr qint32 ChangeAlgoBit = 0x4000;
constexpr int ChangePegged = 14;

bool ChangeIsMarketOrPeg(int priceType)
{
    return IsMarketPriceType(priceType) || priceType == ChangePegged;
}

// An order with nothing left to fill counts as not found, so callers need only one null test.
COrderUpdateItem* ChangeWorkingOrder(int recordId)
{
    COrderUpdateItem* order = GlobalCache().FindOrder(recordId);
    return order && order->m_LvsQty > 0 ? order : nullptr;
}
} // namespace

CTmChangeOrder::Result CTmChangeOrder::Run(const Host& host, int recordId, int focusPrice, const QList<int>& legs)
{
    // The modal loop keeps handling messages, so Run can be entered again while a dialog is open;
    // the second call stops here.
    if (m_pDialog) return Result::Busy;
    const COrderUpdateItem* order = ChangeWorkingOrder(recordId);
    if (!order) return Result::NotWorking;
    if (order->m_OrderFlags & ChangeAlgoBit) return Result::Algo;

    // Symbols are copied, not read through the orders later, so the unsubscribe names exactly what
    // was subscribed even if an order has gone by then.
    const QString symbol = order->m_Sym;
    QStringList legSymbols;
    for (int id : legs)
        if (const COrderUpdateItem* leg = GlobalCache().FindOrder(id))
            legSymbols << CBaseCache::QualifySymbol(leg->m_Sym, leg->m_Instrument);
    auto subscribe = [&](bool on) {
        if (!host.subscribeQuote) return;
        host.subscribeQuote(symbol, on);
        for (const QString& s : legSymbols)
            host.subscribeQuote(s, on);
    };
    subscribe(true);
    // The quotes go once the replace has gone (its checks read them).
    const auto unsubscribe = qScopeGuard([&] { subscribe(false); });

    CTmOrderChangeDlg dlg(focusPrice, host.parent);
    dlg.m_station = CTmOrderChangeDlg::StationNow(symbol);
    if (host.settings) dlg.m_keys = CTmOrderChangeDlg::KeysFor(*order, *host.settings);
    dlg.m_pSavedPos = &m_savedPos;
    dlg.SetOrder(*order);
    dlg.RememberOldValues();
    const int originalPriceType = order->m_PriceType;
    order = nullptr; // the modal loop may delete it
    m_pDialog = &dlg;
    const qintptr answer = DoModalDialog(dlg);
    // Cleared before dlg leaves scope, so no outside call can reach a destroyed dialog.
    m_pDialog = nullptr;
    if (answer != IDOK) return Result::Cancelled;

    order = ChangeWorkingOrder(recordId);
    if (!order) return Result::Gone;
    // This is the type from before the dialog opened; the fresh order may already carry another.
    m_nOrigPriceType = originalPriceType;
    COrderMsg replace;
    dlg.MakeReplace(*order, replace);
    const QString qualified = CBaseCache::QualifySymbol(replace.m_Sym, replace.m_Instrument);
    ApplyDestinationDefaults(replace, dlg.m_bAon, m_nOrigPriceType,
                             OrderEntryWindowOps().FindDestination(replace.m_Dest, replace.m_Instrument),
                             GlobalCache().FindQuoteInfoByKey(qualified));
    QList<const COrderUpdateItem*> legOrders;
    for (int id : legs)
        if (const COrderUpdateItem* leg = GlobalCache().FindOrder(id)) legOrders << leg;
    if (!host.send) return Result::Cancelled;
    if (!ChangeSpreadLegs(legOrders, replace, host.send)) return Result::LegRefused;
    host.send(replace, true);
    return Result::Sent;
}

void CTmChangeOrder::CloseForOrder(int recordId)
{
    if (m_pDialog) m_pDialog->CloseForOrder(recordId);
}

void CTmChangeOrder::Abandon()
{
    if (m_pDialog && m_pDialog->IsModal()) m_pDialog->EndDialog(IDCANCEL);
}

void CTmChangeOrder::ApplyDestinationDefaults(COrderMsg& replace, bool aon, int origPriceType,
                                              const CPropDestItemEx* dest, const CQuoteItem* quote)
{
    if (!dest) return;
    // An all-or-none order keeps the minimum quantity it has.
    if (!aon && dest->m_MinQty > 0) replace.m_MinQty = dest->m_MinQty;
    if (ChangeIsMarketOrPeg(replace.m_PriceType))
        replace.m_Discretion = 0;
    else if (ChangeIsMarketOrPeg(origPriceType) && dest->m_AllDiscretion)
        replace.m_Discretion = dest->m_Discretion;
    // Worked out from the live quote, but used only when the order becomes pegged in this change.
    const double pegPrice = OrderRecordOps::ComputeRelativePrice(dest->m_LimitBase, dest->m_LimitOffset, quote);
    if (replace.m_PriceType != ChangePegged) {
        replace.m_PegDiff = 0;
        // An order that is not pegged must carry none of the peg letters; one that was pegged and
        // stays so keeps its offset, price and letters.
        for (QChar letter : {u'R', u'P', u'M', u'T'})
            OrderRecordOps::SetFlagLetter(replace.m_ExecInst, letter, false);
    } else if (origPriceType != ChangePegged) {
        replace.m_PegDiff = dest->m_PegOffset;
        replace.m_LmtPrice = pegPrice;
        // Trimming drops the leading space when the field was empty: "" and R give "R", "G" and R
        // give "G R".
        if (dest->m_PegType) replace.m_ExecInst = (replace.m_ExecInst + u' ' + QChar(dest->m_PegType)).trimmed();
    }
}

bool CTmChangeOrder::ChangeSpreadLegs(const QList<const COrderUpdateItem*>& legs, const COrderMsg& replace,
                                      const std::function<QString(COrderMsg&, bool)>& send)
{
    for (const COrderUpdateItem* leg : legs) {
        COrderMsg msg;
        OrderRecordOps::OrderItemToMsg(msg, *leg);
        msg.AddMsgReason(MsgReasons::Replace);
        // With a leg ratio of 2 and 5 left on the replace, the leg is set to 10.
        msg.m_LvsQty = leg->m_LegRatioQty * replace.m_LvsQty;
        // An empty answer means refusal: the remaining legs are skipped and Run does not send the
        // main replace.
        if (send(msg, false).isEmpty()) return false;
    }
    return true;
}
