#pragma once
// CDomeLadder: the market model of the futures ladder: its price rows (one per tick, highest price
// on top), the market-by-price levels of both sides with their totals, and the trader's working
// orders placed on the rows of their prices. The ladder grid mirrors the rows one for one (row 0
// is the grid's header row, rows 1.. are the price rows) and its cells read this model when they
// paint; the frame feeds it and redraws on its tick when a change flag is set.
//
// Every price here is a scaled integer (DomePrices.h). Synthetic rows (re-centring and filling
// the window) step by the contract's tick; a contract without a tick (or one finer than its
// decimals) gets no synthetic rows, only the rows of the prices it knows (last trade, levels,
// orders).
#include <QHash>
#include <QString>
#include <map>
#include <optional>
#include <vector>

class COrderMsg;
class COrderUpdateItem;
class CQuoteItem;

// One market-by-price level of one side.
struct CDomeInfo {
    qint32 m_nPrice = 0;
    qint32 m_nSize = 0;
    qint32 m_nCumulative = 0; // this level's size and those of all better levels of its side
};

class CDomeLadder {
public:
    using OrderMap = QHash<qint32, const COrderUpdateItem*>; // record id -> the cache's order

    CDomeLadder();

    // ---- the contract
    void SetSymbol(const QString& symbol) { m_strSymbol = symbol; }
    const QString& Symbol() const { return m_strSymbol; }
    void SetScale(int decimals, double tick);
    int Decimals() const { return m_nDecimals; }
    double Tick() const { return m_dTick; }
    qint32 ScaledTick() const { return m_nScaledTick; }
    qint32 Scaled(double price) const;
    double Unscaled(qint32 scaled) const;
    // The data cache's quote record of the contract (not owned), or null.
    void SetQuote(const CQuoteItem* quote) { m_pQuote = quote; }
    const CQuoteItem* Quote() const { return m_pQuote; }
    // The station's entitlements for the contract's quote.
    bool m_bLevelOneShown = true;
    bool m_bDepthShown = true;
    // The station's ladder flag: the price ladder (on) or the two book panels (off).
    bool m_bLadderLayout = true;
    // The global services' no-orders flag: no working orders are shown.
    bool m_bNoOrders = false;
    // Set by every change of rows or orders; the frame's tick clears it.
    bool m_bLadderChanged = false;

    // ---- price rows (grid row numbers: 0 is the header)
    int RowCount() const { return int(m_rows.size()); }
    int DataRowCount() const { return RowCount() - 1; }
    qint32 RowPrice(int row) const { return IsDataRow(row) ? m_rows[size_t(row)].price : 0; }
    bool IsDataRow(int row) const { return row >= 1 && row < RowCount(); }
    // A row for the price at rowIndex (-1 or past the end appends); -1 when the price has a row.
    int AddPriceRow(double price, int rowIndex = -1);
    int AddScaledRow(qint32 scaled, int rowIndex = -1);
    int FindPriceRow(qint32 scaled) const;
    // Highest price first.
    void SortLadderRows();
    // No data rows, no orders on rows.
    void ClearRows();
    // Centres the last trade (or the middle of the inside market) in a window of visible rows,
    // adding rows above and below as needed; the first visible data row afterwards.
    int Recenter(int visible);
    int TopRow() const { return m_nTopRow; }
    // Rows below the last one until visible rows are filled (one more with the header hidden).
    void ExtendRowsDown(int visible, bool headerShown);
    // A row for the last trade price (the close while there is no last).
    void EnsureLastPriceRow();
    // Rows for the working orders whose prices lie strictly inside the ladder's range.
    void EnsureOrderPriceRows();
    // All rows anew around the last price (the middle of the inside market while there is no
    // last), with the levels and working orders placed.
    void RebuildLadder(int visible);
    // The price the ladder centres on: the last trade (the close while there is none), else the
    // middle of the inside market on the tick grid; none without either.
    std::optional<qint32> MarketPrice() const;
    // The market has left the rows: its price lies outside them, or there are none.
    bool MarketOffRows() const;

    // ---- market-by-price levels
    // A level of one side: set (found or made) when present, else removed.
    void SetLevel(bool bid, int level, bool present, double price, qint32 size);
    void ClearLevels();
    const std::map<int, CDomeInfo>& Levels(bool bid) const { return bid ? m_bidLevels : m_askLevels; }
    // Totals and rows of the levels: rows for levels strictly inside the ladder's range (every
    // level's price without a tick), cumulative sizes, best rows.
    void RebuildLevelRows();
    const CDomeInfo* LevelAtRow(bool bid, int row) const;
    int BestBidRow() const { return m_nBestBidRow; }
    int BestAskRow() const { return m_nBestAskRow; }

    // ---- sizes by level of the streaming level quotes (book layout)
    void SetSizeByLevel(bool bid, int level, bool present, qint32 size);
    // The sum of that side's sizes of all levels up to and including level.
    qint64 TotalSizeToLevel(int level, bool bid) const;

    // ---- working orders
    // 'A' add, 'C' change, 'D' delete (an order of another symbol is ignored).
    void TakeOrderUpdate(char action, const COrderUpdateItem& order);
    // only: the entry goes only when it is that record.
    void RemoveOrderEverywhere(qint32 recordId, const COrderUpdateItem* only = nullptr);
    // Every order of every row and of the unpriced maps is dropped.
    void ClearOrders();
    // The orders anew: every order of the list (the cache's working orders) taken as added.
    void PlaceWorkingOrders(const std::vector<const COrderUpdateItem*>& orders);
    // The orders a row's Open cell acts on: the row's own, then the unpriced ones a market order
    // would meet there (the best bid row stands for the unpriced sells, the best ask row for the
    // unpriced buys).
    std::vector<const COrderUpdateItem*> CellOrders(int row) const;
    // The first of them with leaves above 0 that is not pending cancel; null when none.
    const COrderUpdateItem* FirstChangeableOrder(int row) const;
    // The cancel request of one futures order.
    static void FillCancel(COrderMsg& msg, const COrderUpdateItem& order);
    const OrderMap& RowOrders(int row) const;
    const OrderMap& UnpricedBuys() const { return m_unpricedBuys; }
    const OrderMap& UnpricedSells() const { return m_unpricedSells; }
    // The order's scaled display price: stop, else limit, else for a market-to-limit order the
    // quote's ask (buying side) or bid; none for any other order.
    std::optional<qint32> DisplayPrice(const COrderUpdateItem& order) const;

private:
    struct Row {
        qint32 price = 0;
        OrderMap orders;
    };
    struct RowlessOrder {
        const COrderUpdateItem* order = nullptr;
        qint32 price = 0;
    };
    void RebuildPriceRowMap() const;
    void PlaceRowlessOrders(int row);
    void AddLevelRows(const std::map<int, CDomeInfo>& levels);
    void BindLevelRows(bool bid);
    // Rows for base + i * tick, i = first, first + step, ... (count of them) at rowIndex; stops at
    // a price that has a row.
    void AddTickRows(qint32 base, int first, int step, int count, int rowIndex);
    void AppendRowsBelowWhile(int top, int visible);

    QString m_strSymbol;
    int m_nDecimals = 0;
    double m_dTick = 0;
    qint32 m_nScaledTick = 0;
    const CQuoteItem* m_pQuote = nullptr;

    std::vector<Row> m_rows; // [0] stands for the header row
    mutable QHash<qint32, int> m_priceRow;
    mutable bool m_bPriceRowStale = false;
    int m_nTopRow = 1;

    std::map<int, CDomeInfo> m_bidLevels; // by level number, 0 the best
    std::map<int, CDomeInfo> m_askLevels;
    std::vector<std::optional<CDomeInfo>> m_bidAtRow;
    std::vector<std::optional<CDomeInfo>> m_askAtRow;
    int m_nBestBidRow = -1;
    int m_nBestAskRow = -1;
    std::map<int, qint32> m_bidSizeByLevel;
    std::map<int, qint32> m_askSizeByLevel;

    OrderMap m_unpricedBuys;
    OrderMap m_unpricedSells;
    QHash<qint32, RowlessOrder> m_rowless; // priced orders whose price has no row yet
};
