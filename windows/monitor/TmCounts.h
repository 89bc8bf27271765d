#pragma once
// The two counts that the monitor's status bar shows for the rows in the list of a tab.
#include <QString>
#include <vector>

class CTmOrderRow;
class CTmTradeRow;

struct CTmCounts {
    qint64 orders = 0;     // rows but complex option legs (a row without an order counts)
    qint64 openOrders = 0; // working orders but legs
    qint64 openShares = 0; // leaves quantities of the orders but legs
    qint64 executions = 0; // rows
    qint64 shares = 0;     // execution quantities

    void AddOrderRow(const CTmOrderRow& row);
    void AddTradeRow(const CTmTradeRow& row);
    static CTmCounts OfOrders(const std::vector<CTmOrderRow*>& rows);
    static CTmCounts OfTrades(const std::vector<CTmTradeRow*>& rows);

    // The texts of panes 1 and 2 for a tab, the numbers grouped with the user's separator.
    QString PaneText(int tab, int pane) const;
};
