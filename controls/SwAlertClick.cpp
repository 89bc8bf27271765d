/*
 * Turns a click on a row into an action and opens the window for it. Take decides from the icon
 * under x and marks what was clicked as seen in the row; Open only acts on the result and never
 * touches the row. TakeAndOpen runs them in that order.
 */
#include "controls/SwAlertClick.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "controls/SwRowPaint.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/trading/SwRow.h"
#include "platform/ResourceIds.h"

namespace SwAlertClick {

Action Take(CSwRow& row, int x, const Rules& rules)
{
    if (row.m_strSymbol.isEmpty()) return Action::Nothing;
    const QChar icon = SwRowPaint::AlertIconAt(row, x);
    if (icon == u'N') {
        row.m_bFlags &= quint8(~CSwRow::NewsFlag);
        return Action::News;
    }
    if (icon == u'A') {
        // Returns before the flag is cleared, so a barred alert stays marked on the row.
        if (rules.alertsBarred) return Action::Nothing;
        row.m_bFlags &= quint8(~CSwRow::CustomAlert);
        return Action::Alerts;
    }
    // A click off the icons counts only with indicatorsAnywhere; an icon other than N or A goes on
    // either way.
    if (icon.isNull() && !rules.indicatorsAnywhere) return Action::Nothing;
    const bool any = row.MocImbalance() || row.IntradayImbalance() || row.TradingState() || row.OpenImbalance() ||
                     row.OpeningIndicator();
    if (!any) return Action::Nothing;
    // Only indicators that are set become viewed; writing the code to a zero one would make it
    // look present.
    if (row.MocImbalance()) row.SetMocImbalance(CSwRow::ViewedCode);
    if (row.IntradayImbalance()) row.SetIntradayImbalance(CSwRow::ViewedCode);
    if (row.TradingState()) row.SetTradingState(CSwRow::ViewedCode);
    if (row.OpenImbalance()) row.SetOpenImbalance(CSwRow::ViewedCode);
    if (row.OpeningIndicator()) row.SetOpeningIndicator(CSwRow::ViewedOpening);
    return Action::ExchangeAlerts;
}

void Open(Action action, const QString& symbol)
{
    switch (action) {
    case Action::News: OrderEntryWindowOps().OpenNewsWindow(symbol); break;
    case Action::Alerts:
        if (CWindowManager* manager = CWindowManager::Get())
            if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_ALERTS, 0);
        break;
    case Action::ExchangeAlerts: OrderEntryWindowOps().OpenMdxWindow(symbol); break;
    case Action::Nothing: break;
    }
}

bool TakeAndOpen(CSwRow& row, int x, const Rules& rules)
{
    const Action action = Take(row, x, rules);
    Open(action, row.m_strSymbol);
    return action != Action::Nothing;
}

} // namespace SwAlertClick
