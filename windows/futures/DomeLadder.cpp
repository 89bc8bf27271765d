/*
 * Keeps the futures ladder as a vector of price rows and hangs book levels and working orders on
 * them. RebuildLadder runs the full path: clear the rows, seed one from the market price, fill the
 * window tick by tick, then bind the levels. Rows are found through m_priceRow, a hash from scaled
 * price to row number that is rebuilt lazily. A priced order without a row waits in m_rowless
 * until AddScaledRow makes one. Levels are bound by row number, so RebuildLevelRows has to follow
 * a change of row positions.
 */
#include "windows/futures/DomeLadder.h"

#include <algorithm>
#include <cmath>

#include "protocol/marketdata/QuoteItem.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/futures/DomePrices.h"

namespace {

constexpr qint32 kDomePriceTypeMarketToLimit = 15;
constexpr qint32 kDomeStatusPendingCancel = 1;

// RowOrders returns a reference, so the empty map for a row without data has to outlive the call.
const CDomeLadder::OrderMap& DomeNoOrders()
{
    static const CDomeLadder::OrderMap empty;
    return empty;
}

} // namespace

// m_rows[0] exists from here on and ClearRows keeps it, so vector indexes equal grid row numbers
// and begin() + 1 is valid even with no data rows.
CDomeLadder::CDomeLadder()
{
    m_rows.emplace_back(); // the header row
    m_priceRow.reserve(331);
}

// The decimals are stored first because Scaled reads them. A tick that scales to 0 switches the
// synthetic rows off. Rows and levels stored earlier keep their old scale.
void CDomeLadder::SetScale(int decimals, double tick)
{
    m_nDecimals = decimals;
    m_dTick = tick > 0 ? tick : 0;
    m_nScaledTick = std::max<qint32>(0, Scaled(m_dTick));
}

qint32 CDomeLadder::Scaled(double price) const
{
    return PriceToScaledInt(price, m_nDecimals);
}

double CDomeLadder::Unscaled(qint32 scaled) const
{
    return DomePrices::ScaledToPrice(scaled, m_nDecimals);
}

// ---------------------------------------------------------------- rows

int CDomeLadder::AddPriceRow(double price, int rowIndex)
{
    return AddScaledRow(Scaled(price), rowIndex);
}

// A stale map still serves the duplicate check, since only its row numbers are out of date, not
// its keys. Appending leaves the other rows' numbers valid; inserting shifts those behind it,
// hence the stale flag. An appended row may be out of price order until SortLadderRows runs.
int CDomeLadder::AddScaledRow(qint32 scaled, int rowIndex)
{
    if (m_priceRow.contains(scaled)) return -1;
    int row = rowIndex;
    if (row < 1 || row >= RowCount()) {
        row = RowCount();
        m_rows.push_back(Row{scaled, {}});
    } else {
        m_rows.insert(m_rows.begin() + row, Row{scaled, {}});
        m_bPriceRowStale = true;
    }
    m_priceRow.insert(scaled, row);
    PlaceRowlessOrders(row);
    m_bLadderChanged = true;
    return row;
}

void CDomeLadder::RebuildPriceRowMap() const
{
    m_priceRow.clear();
    for (int r = 1; r < RowCount(); ++r)
        m_priceRow.insert(m_rows[size_t(r)].price, r);
    m_bPriceRowStale = false;
}

// The map is rebuilt on demand, so a run of inserts costs one rebuild at the next lookup instead
// of one per row.
int CDomeLadder::FindPriceRow(qint32 scaled) const
{
    if (m_bPriceRowStale) RebuildPriceRowMap();
    return m_priceRow.value(scaled, -1);
}

void CDomeLadder::SortLadderRows()
{
    std::stable_sort(m_rows.begin() + 1, m_rows.end(), [](const Row& a, const Row& b) { return a.price > b.price; });
    RebuildPriceRowMap();
}

// Orders on rows move to m_rowless under their display price of this moment, so new rows pick them
// up again. This has to happen before the resize drops their maps. The levels themselves stay;
// only their row bindings go.
void CDomeLadder::ClearRows()
{
    for (size_t r = 1; r < m_rows.size(); ++r)
        for (auto it = m_rows[r].orders.cbegin(); it != m_rows[r].orders.cend(); ++it)
            if (auto price = DisplayPrice(*it.value())) m_rowless.insert(it.key(), RowlessOrder{it.value(), *price});
    m_rows.resize(1);
    m_priceRow.clear();
    m_bPriceRowStale = false;
    m_bidAtRow.clear();
    m_askAtRow.clear();
    m_nBestBidRow = m_nBestAskRow = -1;
    m_nTopRow = 1;
    m_bLadderChanged = true;
}

// Each price is computed from the base rather than from the previous row, so floating-point error
// does not build up over many ticks.
void CDomeLadder::AddTickRows(qint32 base, int first, int step, int count, int rowIndex)
{
    if (m_nScaledTick <= 0) return;
    const double basePrice = Unscaled(base);
    for (int n = 0, i = first; n < count; ++n, i += step)
        if (AddPriceRow(basePrice + i * m_dTick, rowIndex) < 0) return;
}

// Needs sorted rows, as the last one is taken for the lowest.
void CDomeLadder::AppendRowsBelowWhile(int top, int visible)
{
    if (m_nScaledTick <= 0 || DataRowCount() == 0) return;
    qint32 q = m_rows.back().price;
    // Aligning up makes the first new row the next grid price below the last: with tick 5, 10003
    // becomes 10005 and the first row added is 10000.
    q = DomePrices::AlignUp(q, m_nScaledTick);
    const double basePrice = Unscaled(q);
    for (int i = 1; top + visible >= RowCount(); ++i)
        if (AddPriceRow(basePrice - i * m_dTick) < 0) return;
}

// Sorts first, because the steps below read the first and last data rows as the highest and lowest
// price.
int CDomeLadder::Recenter(int visible)
{
    if (DataRowCount() == 0) return m_nTopRow;
    SortLadderRows();

    int centre = -1;
    if (m_pQuote) centre = FindPriceRow(Scaled(m_pQuote->m_LastPrice));
    if (centre < 0) {
        const qint32 a = m_bidLevels.contains(0) ? m_bidLevels.at(0).m_nPrice : 0;
        const qint32 b = m_askLevels.contains(0) ? m_askLevels.at(0).m_nPrice : 0;
        // With one side missing its price is taken from the other, so the middle is that single
        // price. The sum is 64-bit because two qint32 prices can overflow 32 bits.
        const qint64 x = a != 0 ? a : b;
        const qint64 y = b != 0 ? b : a;
        qint32 m = qint32((x + y) / 2);
        if (m_nScaledTick > 0) m = DomePrices::AlignDown(m, m_nScaledTick);
        centre = FindPriceRow(m);
    }

    // With 20 visible rows the centre goes 9 rows below the top. A centre in row 3 gives top -6,
    // so 7 rows are added above, the centre moves to row 10 and top becomes 1.
    int top = centre - int(std::ceil((visible - 2) / 2.0));
    if (top < 1) {
        qint32 p = m_rows[1].price;
        if (m_nScaledTick > 0) p = DomePrices::AlignDown(p, m_nScaledTick);
        // Each new row goes above the previous ones, so the rows stay in price order.
        AddTickRows(p, 1, 1, 1 - top, 1);
        top = 1;
    }
    AppendRowsBelowWhile(top, visible);
    if (m_bPriceRowStale) RebuildPriceRowMap();
    m_nTopRow = std::min(top, std::max(1, DataRowCount()));
    return m_nTopRow;
}

// With 20 visible rows and 14 data rows (RowCount 15), 6 rows are added under a shown header and 7
// under a hidden one.
void CDomeLadder::ExtendRowsDown(int visible, bool headerShown)
{
    if (DataRowCount() == 0) return;
    SortLadderRows();
    const int n = visible - RowCount() + 1 + (headerShown ? 0 : 1);
    if (n > 0) AddTickRows(m_rows.back().price, -1, -1, n, -1);
}

// The negated comparisons also turn away NaN. A price that already has a row changes nothing.
void CDomeLadder::EnsureLastPriceRow()
{
    if (!m_pQuote) return;
    double price = m_pQuote->m_LastPrice;
    if (!(price > 0)) price = m_pQuote->m_ClosePrice;
    if (!(price > 0)) return;
    AddPriceRow(price);
}

// Reads the first and last rows as the range, so the rows must be sorted; the rows it adds are
// appended and need a sort afterwards.
void CDomeLadder::EnsureOrderPriceRows()
{
    if (m_bNoOrders || m_strSymbol.isEmpty() || DataRowCount() == 0 || m_rowless.isEmpty()) return;
    const qint32 top = m_rows[1].price;
    const qint32 bottom = m_rows.back().price;
    // Prices are copied out first because AddScaledRow erases placed orders from m_rowless, which
    // would upset a loop over it. Two orders at one price are both placed by the first add; the
    // second finds the row and does nothing.
    std::vector<qint32> prices;
    for (const RowlessOrder& o : std::as_const(m_rowless))
        if (o.price > bottom && o.price < top) prices.push_back(o.price);
    for (qint32 price : prices)
        AddScaledRow(price);
}

// The first Recenter spreads the rows into a range, without which RebuildLevelRows would have no
// bounds for the levels. Level rows added inside it can push the centre down, so the top row is
// worked out again.
void CDomeLadder::RebuildLadder(int visible)
{
    ClearRows();
    EnsureLastPriceRow();
    // Without a trade the first book gives the range.
    if (DataRowCount() == 0)
        if (const std::optional<qint32> price = MarketPrice()) AddScaledRow(*price);
    Recenter(visible);
    RebuildLevelRows();
    Recenter(visible);
}

// SetLevel stores a negative price as 0, so 0 means no price on that side. Bid 10000 and ask 10015
// with tick 5 give 10007, aligned down to 10005.
std::optional<qint32> CDomeLadder::MarketPrice() const
{
    if (m_pQuote) {
        const double last = m_pQuote->m_LastPrice > 0 ? m_pQuote->m_LastPrice : m_pQuote->m_ClosePrice;
        if (last > 0) return Scaled(last);
    }
    const qint32 a = m_bidLevels.contains(0) ? m_bidLevels.at(0).m_nPrice : 0;
    const qint32 b = m_askLevels.contains(0) ? m_askLevels.at(0).m_nPrice : 0;
    if (a <= 0 && b <= 0) return std::nullopt;
    const qint64 x = a > 0 ? a : b;
    const qint64 y = b > 0 ? b : a;
    qint32 m = qint32((x + y) / 2);
    if (m_nScaledTick > 0) m = DomePrices::AlignDown(m, m_nScaledTick);
    return m;
}

bool CDomeLadder::MarketOffRows() const
{
    const std::optional<qint32> price = MarketPrice();
    if (!price) return false;
    if (DataRowCount() == 0) return true;
    // Rows added since the last sort may stand out of order.
    const auto [low, high] = std::minmax_element(m_rows.begin() + 1, m_rows.end(),
                                                 [](const Row& a, const Row& b) { return a.price < b.price; });
    return *price > high->price || *price < low->price;
}

// ---------------------------------------------------------------- levels

void CDomeLadder::SetLevel(bool bid, int level, bool present, double price, qint32 size)
{
    std::map<int, CDomeInfo>& levels = bid ? m_bidLevels : m_askLevels;
    if (!present) {
        levels.erase(level);
        return;
    }
    CDomeInfo& info = levels[level];
    info.m_nPrice = price < 0 ? 0 : Scaled(price);
    info.m_nSize = size < 0 ? 0 : size;
}

void CDomeLadder::ClearLevels()
{
    m_bidLevels.clear();
    m_askLevels.clear();
    m_bidAtRow.clear();
    m_askAtRow.clear();
    m_nBestBidRow = m_nBestAskRow = -1;
}

void CDomeLadder::AddLevelRows(const std::map<int, CDomeInfo>& levels)
{
    if (levels.empty()) return;
    if (m_nScaledTick <= 0) {
        // Without a tick the ladder is made of the prices it knows.
        for (const auto& [level, info] : levels)
            AddScaledRow(info.m_nPrice);
        return;
    }
    if (DataRowCount() == 0) return;
    // Both bounds are read before the loop, since each added row is appended and becomes the new
    // m_rows.back().
    const qint32 top = m_rows[1].price;
    const qint32 bottom = m_rows.back().price;
    for (const auto& [level, info] : levels)
        if (info.m_nPrice > bottom && info.m_nPrice < top) AddScaledRow(info.m_nPrice);
}

void CDomeLadder::BindLevelRows(bool bid)
{
    const std::map<int, CDomeInfo>& levels = bid ? m_bidLevels : m_askLevels;
    std::vector<std::optional<CDomeInfo>>& atRow = bid ? m_bidAtRow : m_askAtRow;
    int& best = bid ? m_nBestBidRow : m_nBestAskRow;
    atRow.assign(size_t(RowCount()), std::nullopt);
    best = -1;
    qint32 cumulative = 0;
    for (const auto& [level, info] : levels) {
        // Added before the row check, so a level without a row still counts in the totals of the
        // worse ones: sizes 5, 7 and 3 give 5, 12 and 15 even if the second is not shown.
        cumulative += info.m_nSize;
        const int row = FindPriceRow(info.m_nPrice);
        if (level == 0) best = row;
        if (row < 0) continue;
        CDomeInfo shown = info;
        shown.m_nCumulative = cumulative;
        atRow[size_t(row)] = shown;
    }
}

void CDomeLadder::RebuildLevelRows()
{
    const int rowsBefore = RowCount();
    AddLevelRows(m_bidLevels);
    AddLevelRows(m_askLevels);
    // Rows added for levels are appended: put them in price order before they are bound.
    if (RowCount() != rowsBefore) SortLadderRows();
    BindLevelRows(true);
    BindLevelRows(false);
}

// The pointer leads into the binding vector and holds only until the levels are bound again or
// cleared. The bound is that vector's size, as rows may have been added since the binding.
const CDomeInfo* CDomeLadder::LevelAtRow(bool bid, int row) const
{
    const auto& atRow = bid ? m_bidAtRow : m_askAtRow;
    if (row < 0 || size_t(row) >= atRow.size() || !atRow[size_t(row)]) return nullptr;
    return &*atRow[size_t(row)];
}

void CDomeLadder::SetSizeByLevel(bool bid, int level, bool present, qint32 size)
{
    std::map<int, qint32>& sizes = bid ? m_bidSizeByLevel : m_askSizeByLevel;
    if (present)
        sizes[level] = size;
    else
        sizes.erase(level);
}

// Level numbers may have gaps: sizes 5, 7 and 2 at levels 0, 1 and 3 total 12 up to level 2.
qint64 CDomeLadder::TotalSizeToLevel(int level, bool bid) const
{
    const std::map<int, qint32>& sizes = bid ? m_bidSizeByLevel : m_askSizeByLevel;
    qint64 total = 0;
    for (auto it = sizes.begin(); it != sizes.end() && it->first <= level; ++it)
        total += it->second;
    return total;
}

// ---------------------------------------------------------------- working orders

std::optional<qint32> CDomeLadder::DisplayPrice(const COrderUpdateItem& order) const
{
    if (order.m_StpPrice > 0) return Scaled(order.m_StpPrice);
    if (order.m_LmtPrice > 0) return Scaled(order.m_LmtPrice);
    if (order.m_PriceType == kDomePriceTypeMarketToLimit) {
        if (!m_pQuote) return 0;
        return Scaled(IsBuySide(char16_t(order.m_Side)) ? m_pQuote->m_AskPrice : m_pQuote->m_BidPrice);
    }
    return std::nullopt;
}

void CDomeLadder::PlaceRowlessOrders(int row)
{
    if (m_rowless.isEmpty()) return;
    const qint32 price = m_rows[size_t(row)].price;
    for (auto it = m_rowless.begin(); it != m_rowless.end();) {
        if (it->price == price) {
            m_rows[size_t(row)].orders.insert(it.key(), it->order);
            it = m_rowless.erase(it);
        } else {
            ++it;
        }
    }
}

// The address of the order is kept, not a copy, so the record must stay alive until it is removed
// here or the orders are cleared.
void CDomeLadder::TakeOrderUpdate(char action, const COrderUpdateItem& order)
{
    if (m_bNoOrders || order.m_Sym != m_strSymbol) return;
    // Set even when a change leaves the order in place, since its other fields may need a repaint.
    m_bLadderChanged = true;
    const qint32 id = order.m_RecordId;
    // Taken while unconfirmed, the record was filed under id 0: it goes from there now that it has its id.
    if (id != 0) RemoveOrderEverywhere(0, &order);
    const std::optional<qint32> price = DisplayPrice(order);
    const bool buy = IsBuySide(char16_t(order.m_Side));
    if (action == 'D') {
        RemoveOrderEverywhere(id);
        return;
    }
    // An order already filed in the right place stays there. One whose limit went from 10005 to
    // 10010 is not found on the new row, so it is removed from its old place and filed again
    // below.
    if (action == 'C') {
        if (!price) {
            if ((buy ? m_unpricedBuys : m_unpricedSells).contains(id)) return;
        } else {
            const int row = FindPriceRow(*price);
            if (row > 0 && m_rows[size_t(row)].orders.contains(id)) return;
        }
        RemoveOrderEverywhere(id);
    }
    if (!price) {
        (buy ? m_unpricedBuys : m_unpricedSells).insert(id, &order);
        return;
    }
    const int row = FindPriceRow(*price);
    if (row > 0)
        m_rows[size_t(row)].orders.insert(id, &order);
    else
        m_rowless.insert(id, RowlessOrder{&order, *price});
}

// Comparing the record as well as the id lets other unconfirmed orders under id 0 stay. The search
// through the rows ends at the first match.
void CDomeLadder::RemoveOrderEverywhere(qint32 recordId, const COrderUpdateItem* only)
{
    const auto take = [recordId, only](OrderMap& map) {
        const auto it = map.constFind(recordId);
        if (it == map.cend() || (only && it.value() != only)) return false;
        map.erase(it);
        return true;
    };
    if (const auto it = m_rowless.constFind(recordId); it != m_rowless.cend() && (!only || it->order == only))
        m_rowless.erase(it);
    for (size_t r = 1; r < m_rows.size(); ++r)
        if (take(m_rows[r].orders)) return;
    if (!take(m_unpricedBuys)) take(m_unpricedSells);
}

void CDomeLadder::ClearOrders()
{
    for (size_t r = 1; r < m_rows.size(); ++r)
        m_rows[r].orders.clear();
    m_unpricedBuys.clear();
    m_unpricedSells.clear();
    m_rowless.clear();
}

const CDomeLadder::OrderMap& CDomeLadder::RowOrders(int row) const
{
    return IsDataRow(row) ? m_rows[size_t(row)].orders : DomeNoOrders();
}

// Clears first because an 'A' does not look for an older entry of the same id, which could
// otherwise remain on another row.
void CDomeLadder::PlaceWorkingOrders(const std::vector<const COrderUpdateItem*>& orders)
{
    ClearOrders();
    for (const COrderUpdateItem* order : orders)
        TakeOrderUpdate('A', *order);
}

std::vector<const COrderUpdateItem*> CDomeLadder::CellOrders(int row) const
{
    std::vector<const COrderUpdateItem*> orders;
    const auto add = [&orders](const OrderMap& map) {
        for (const COrderUpdateItem* order : map)
            orders.push_back(order);
    };
    add(RowOrders(row));
    // The row > 0 test keeps a row of -1 from matching a best row of -1, which means there is
    // none.
    if (row > 0 && row == m_nBestBidRow) add(m_unpricedSells);
    if (row > 0 && row == m_nBestAskRow) add(m_unpricedBuys);
    return orders;
}

// QHash iterates in no fixed order, so among several changeable orders on one row the pick does
// not follow id or time.
const COrderUpdateItem* CDomeLadder::FirstChangeableOrder(int row) const
{
    for (const COrderUpdateItem* order : CellOrders(row))
        if (order->m_LvsQty > 0 && order->m_Status != kDomeStatusPendingCancel) return order;
    return nullptr;
}

// Sets just these fields; whatever else the message holds is left as the caller prepared it.
void CDomeLadder::FillCancel(COrderMsg& msg, const COrderUpdateItem& order)
{
    msg.SetMsgReason(MsgReasons::Cancel);
    msg.m_Instrument = 'F';
    msg.m_RecordId = order.m_RecordId;
    msg.m_Acct = order.m_Acct;
}
