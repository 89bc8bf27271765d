/*
 * Adds up the rows of a monitor tab and turns the sums into status bar texts. OfOrders and
 * OfTrades start from zero and feed each row that is not null to the matching add method, so a
 * result holds either order sums or execution sums, and the other fields stay 0. PaneText then
 * picks the one sum that belongs to a tab and pane.
 */
#include "windows/monitor/TmCounts.h"

#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/monitor/MonitorIds.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmRows.h"

void CTmCounts::AddOrderRow(const CTmOrderRow& row)
{
    if (row.Order && TmIsComplexLeg(*row.Order)) return;
    ++orders;
    if (!row.Order) return;
    // An order with 300 shares left adds 1 to the open orders and 300 to the open shares; a filled
    // one, with 0 left, only raises the order count.
    if (row.Order->m_LvsQty > 0) ++openOrders;
    openShares += row.Order->m_LvsQty;
}

void CTmCounts::AddTradeRow(const CTmTradeRow& row)
{
    ++executions;
    if (row.Trade) shares += row.Trade->m_Qty;
}

CTmCounts CTmCounts::OfOrders(const std::vector<CTmOrderRow*>& rows)
{
    CTmCounts counts;
    for (const CTmOrderRow* row : rows)
        if (row) counts.AddOrderRow(*row);
    return counts;
}

CTmCounts CTmCounts::OfTrades(const std::vector<CTmTradeRow*>& rows)
{
    CTmCounts counts;
    for (const CTmTradeRow* row : rows)
        if (row) counts.AddTradeRow(*row);
    return counts;
}

QString CTmCounts::PaneText(int tab, int pane) const
{
    using namespace MonitorIds;
    // Pairs a text with the field it shows, so that the switch only selects and the formatting
    // below is written once.
    struct Pane {
        UINT text;
        qint64 CTmCounts::*value;
    };
    Pane p{IdsTmOrdersCount, &CTmCounts::orders};
    // Any pane number but 1 is treated as the second pane.
    const bool first = pane == 1;
    switch (tab) {
    case TmTabOpenOrders:
        p = first ? Pane{IdsTmOpenOrdersCount, &CTmCounts::openOrders} : Pane{IdsTmOpenSharesCount, &CTmCounts::openShares};
        break;
    case TmTabTrades:
        p = first ? Pane{IdsTmExesCount, &CTmCounts::executions} : Pane{IdsTmSharesCount, &CTmCounts::shares};
        break;
    case TmTabPriorTrades:
        p = first ? Pane{IdsTmPriorExesCount, &CTmCounts::executions} : Pane{IdsTmPriorSharesCount, &CTmCounts::shares};
        break;
    // All tabs without a case of their own show the order count and the open orders.
    default:
        p = first ? Pane{IdsTmOrdersCount, &CTmCounts::orders} : Pane{IdsTmOpenOrdersCount, &CTmCounts::openOrders};
        break;
    }
    const qint64 value = this->*p.value;
    // The grouping takes an int; larger sums are grouped from their digits the same way.
    const QString number = value >= INT_MIN && value <= INT_MAX ? FormatIntGrouped(int(value), true, false)
                                                                 : QString::number(value);
    return ResFormat(LoadResString(p.text), number);
}
