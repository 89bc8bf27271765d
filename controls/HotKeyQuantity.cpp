#include "controls/HotKeyQuantity.h"

#include "app/settings/SettingsStore.h"
#include "core/global/OrderEntryOps.h"

COrderEntryWindowOps::CHotKeyQtyInputs HotKeyQtyInputs(const CSettingsStore* store, const QString& symbol,
                                                       char instrument, qint32 position, const QString& sideText)
{
    COrderEntryWindowOps::CHotKeyQtyInputs in;
    in.symbolQty = OrderEntryOps().GetSymbolOrderQty(symbol);
    if (store) {
        if (store->m_QtyPerSym) in.lastQty = OrderEntryOps().GetSymbolLastQty(symbol);
        if (instrument == 'F') in.instrumentQty = store->m_FoeDefQty;
        if (instrument == 'O') in.instrumentQty = store->m_OoeDefQty;
        in.qtyToOpen = store->m_QtyToOpen;
        in.qtyToClose = store->m_QtyToClose;
        in.qtyToInc = store->m_QtyToInc;
        in.roundUp = store->m_RoundUp;
    }
    in.position = position;
    in.buying = sideText.contains(QLatin1String("BUY"));
    return in;
}
