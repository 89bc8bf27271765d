#pragma once
// CTradeSumRows: the rows of the trade summary without the list: one CTsSummaryRow per account,
// symbol, side group and instrument, built from the cache's positions, changed by position updates,
// with the executions folded in (also those that came before their row, which wait), the CUSIPs
// asked for once per symbol, the account filter, the order the list shows them in and the side
// totals. A row that leaves is taken out of the execution index and the CUSIP waiting lists too.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/trading/FilterItem.h"
#include "core/trading/TsSummaryRow.h"

class CBaseCache;
class CPositionMsg;
class CQuoteItem;
class CTradeUpdateMsg;

class CTradeSumRows {
public:
    enum Column {
        ColAcct,
        ColSide,
        ColSym,
        ColShares,
        ColAvgPrice,
        ColTtlCost,
        ColCusip,
        ColTradeDate,
        ColSettleDate,
        ColBoAcct,
        ColCommission,
        ColSecFee,
        ColNetAmt,
        ColAcctDesc,
        ColCur,
        ColOrders,
        ColumnCount
    };
    struct CSideTotals {
        qint32 shares = 0;
        double cost = 0;
        qint32 orders = 0;
    };
    struct CTotals {
        CSideTotals buy, sell, shortSell;
        qint32 shares = 0;
        qint32 orders = 0;
    };
    // A symbol whose CUSIP is to be asked for: the root, its share class and the instrument.
    struct CCusipAsk {
        QString symbol;
        char instrument = 'E';
    };

    explicit CTradeSumRows(CBaseCache& cache);

    // The rows of every position of an account the cache holds; the symbols without quote
    // information go into asks (each once). Then the cached executions.
    void RebuildFromCache(QList<CCusipAsk>& asks);
    // The rows made anew from the cache's positions (a later session's list), the executions folded in again.
    void ReplaceFromCache(QList<CCusipAsk>& asks);
    // A position update: rows made, changed or (at 0 shares, when shown on screen) removed; the
    // waiting executions folded into rows that now exist. True when the shown list changed.
    bool OnPositionUpdate(const CPositionMsg& msg, const CPositionItemEx* cached, QList<CCusipAsk>& asks);
    // An execution: folded into its row, or kept waiting (not a delete) until the row exists.
    void OnExecution(const CTradeUpdateMsg& msg);
    // The cached executions of every instrument once the equity list is complete; every row's
    // commission again.
    void OnTradeListLoaded();
    // A quote reply's item: its CUSIP for the rows that wait for its symbol (root and class).
    void OnCusip(const CQuoteItem& item);
    // The cache freed its positions: no row points at one.
    void DetachPositions();

    // ---- the filter of the account column
    const std::optional<CFilterItem>& Filter() const { return m_filter; }
    void SetFilter(std::optional<CFilterItem> filter);
    bool TestRow(CTsSummaryRow& row) const;

    // ---- the list
    // Every row that passes the filter, in the current order.
    void Refill();
    const std::vector<CTsSummaryRow*>& Shown() const { return m_shown; }
    // Sorts the shown rows by a column; the filler and unknown columns keep their order.
    void Sort(int column, bool ascending);
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    void SetSort(int column, bool ascending);
    // Whether a shown row is on screen; a row at 0 shares leaves only when it is (the list answers).
    std::function<bool(const CTsSummaryRow*)> m_onScreen;

    // ---- totals over the rows that pass the filter, costs refreshed from the positions
    void RecalcSideTotals();
    // Each row takes its cached position's dollars again: the totals' pass values a contract's money
    // once its quote gives the multiplier, which may come after the fills.
    void RevalueFromPositions();
    const CTotals& Totals() const { return m_totals; }

    const CTsSummaryRow* Find(const QString& key) const;
    int RowCount() const { return int(m_rows.size()); }
    int PendingCount() const { return int(m_pending.size()); }

    // The text of a cell; avgDecimals for the average price, totalDecimals for the money columns,
    // showBoAcct whether the station may see back-office accounts.
    static QString CellText(const CTsSummaryRow& row, int column, int avgDecimals, bool totalDecimals, bool showBoAcct);
    // The -1, 0, +1 of two rows by a column, ascending.
    static int Compare(const CTsSummaryRow& a, const CTsSummaryRow& b, int column);

    // The trade and settlement dates that the rows carry ("YYYYMMDD").
    QString m_tradeDate;
    QString m_settleDate;
    double m_secRate = 0;

private:
    CTsCommSource CommSource() const;
    CTsSummaryRow* Store(const QString& key, const CTsSummaryRow& row);
    void FillCusip(CTsSummaryRow& row, const QString& qualified, QList<CCusipAsk>& asks);
    void Fold(CTsSummaryRow& row, qint32 recordId, qint32 orderRecordId);
    void AttachPending();
    void Remove(const QString& key);
    void Show(CTsSummaryRow* row);
    void Hide(CTsSummaryRow* row);
    std::weak_ptr<CPositionItemEx> Shared(const CPositionItemEx* position, const QString& acct) const;

    CBaseCache& m_cache;
    QHash<QString, std::shared_ptr<CTsSummaryRow>> m_rows;
    QHash<QString, QList<CTsSummaryRow*>> m_waiting; // quote entry ("BRK@B") -> rows without a CUSIP
    QHash<qint32, CTsSummaryRow*> m_index;           // execution record id -> its row
    std::deque<qint32> m_pending;
    std::optional<CFilterItem> m_filter;
    std::vector<CTsSummaryRow*> m_shown;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    CTotals m_totals;
};
