/*
 * Runs the order attributes dialog for one coming send and settles two order details that depend
 * on the same data. AskForNextSend fills the dialog from the station rights, the settings and the
 * destination's record, then leaves the accepted values in the shared order checker.
 * ApplyAutoTrailingStop reads that checker while m_attributesSet holds and the passed settings
 * otherwise, so the dialog's values must be pending before it runs for an order.
 */
#include "windows/orderentry/OeOrderAttributes.h"

#include <QDateTime>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "controls/OrderAttribDlg.h"
#include "controls/OrderDialogsIds.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace OeOrderAttributes {

namespace {
// The station may send trailing stops.
bool OeTrailingStopsAllowed()
{
    return (StationRights().m_stationCfg.m_features[0] & 0x10000) != 0;
}
} // namespace

bool AskForNextSend(CWnd* parent, const QString& destination, qint32 formQty, const QString& price,
                    const CQuoteItem* quote, QPoint* place)
{
    const CSettingsStore& settings = CSettingsStore::CurrentOrDefaults();
    COrderAttribDlg dlg(parent);
    dlg.m_dest = destination;
    dlg.m_noDiscretion = COrderAttribDlg::NoDiscretionFor(price);
    dlg.m_peg = COrderAttribDlg::PegFor(price);
    dlg.m_trailingStop = OeTrailingStopsAllowed();
    if (dlg.m_trailingStop) {
        dlg.m_autoTstp = settings.m_AutoTstp;
        dlg.m_trailAmt = settings.m_TrailAmt;
        dlg.m_trailInc = settings.m_TrailInc;
    }
    dlg.m_locateEntry = (StationRights().m_stationCfg.m_features[1] & 0x40) != 0;
    dlg.m_qtyInc = settings.m_QtyInc;
    dlg.m_priceInc = settings.m_PriceInc;
    dlg.m_defLocateBroker = settings.m_DefLocateBroker;
    // Without a record for the destination this block is skipped and the dialog keeps its own
    // initial values. Only a negative m_MaxFloor falls back to the form: with formQty 500, -1
    // shows 500 but 0 shows 0.
    if (const CPropDestItemEx* dest = OrderEntryWindowOps().FindDestination(destination, 'E')) {
        // A destination without a display quantity of its own shows the whole order.
        dlg.m_display = dest->m_MaxFloor >= 0 ? dest->m_MaxFloor : formQty;
        dlg.m_minQtyText = dest->m_MinQty == COrderAttribDlg::AllOrNone ? LoadResString(OrderDialogsIds::IdsAllOrNone)
                                                                        : QString::number(dest->m_MinQty);
        dlg.m_discretion = dest->m_Discretion;
        if (dlg.m_peg) {
            dlg.m_pegTypeText = dest->m_PegType ? GetPegTypeText(char16_t(dest->m_PegType)) : QString();
            dlg.m_pegDiff = dest->m_PegOffset;
            if (!dest->m_LimitBase.isEmpty())
                dlg.m_limit = OrderRecordOps::ComputeRelativePrice(dest->m_LimitBase, dest->m_LimitOffset, quote);
        }
    }
    if (place) dlg.m_pos = *place;
    const bool ok = DoModalDialog(dlg) == IDOK;
    // Stored before the result is tested, so a cancelled dialog also keeps the place it was moved
    // to.
    if (place) *place = dlg.m_pos;
    if (!ok) return false;
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    // Reached only on OK, so cancelling leaves the checker as it was. The flag is joined with
    // m_trailingStop because m_autoTstp is filled from the settings only for a station with that
    // right.
    dlg.SetPendingIn(checker, dlg.m_trailingStop && dlg.m_autoTstp);
    return true;
}

void ApplyAutoTrailingStop(COrderMsg& order, const CSettingsStore& settings)
{
    if ((order.m_OrderFlags & 0x20000) || !OeTrailingStopsAllowed()) return;
    const COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    const bool pending = checker.m_attributesSet;
    // Pending attributes win even when they switch the stop off: with m_autoTrailStop false and
    // m_AutoTstp true, the order stays unchanged.
    if (!(pending ? checker.m_autoTrailStop : settings.m_AutoTstp)) return;
    order.m_OrderFlags |= 0x40000;
    order.m_TrailAmt = pending ? checker.m_trailAmount : settings.m_TrailAmt;
    order.m_TrailInc = pending ? checker.m_trailIncrement : settings.m_TrailInc;
}

// A destination that is not found counts as not all or none.
bool IsAllOrNoneDestination(const QString& destination)
{
    const CPropDestItemEx* dest = OrderEntryWindowOps().FindDestination(destination, 'E');
    return dest && dest->m_MinQty == COrderAttribDlg::AllOrNone;
}

} // namespace OeOrderAttributes
