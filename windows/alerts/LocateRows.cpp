/*
 * Turns the cache's 'B' orders into display rows, and form values into an order message. Load
 * builds the rows in one pass, and Update then adds, re-keys, refreshes or drops one row at a
 * time. The map owns the rows and a separate vector of plain pointers gives their order on screen,
 * so both must change together. The request functions share no state with the rows: they read
 * accounts and destinations from the cache, check the values and fill the message.
 */
#include "windows/alerts/LocateRows.h"

#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/TradeListTexts.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "windows/alerts/LocateIds.h"

using namespace LocateIds;

namespace {

// The offered account list and the check of a request both test this one bit, so the two agree on
// which accounts qualify.
constexpr qint32 kLocateEnabled = 0x40000000;
constexpr int kStatused = 17;

QString PriceText(double value)
{
    return NumberFormat().FormatNumber(value, 2, 6, false);
}

QString GroupOf(CBaseCache& cache, const QString& acct)
{
    const CAcctItem* item = cache.FindAccount(acct);
    return item ? item->m_GroupId : QString();
}

// Greater gives 1, anything else -1: equal values keep no defined order.
template <class T> int Above(T a, T b)
{
    return a > b ? 1 : -1;
}

int Ordinal(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace

// An id of 0 or below counts as not yet given: (0, "T7") gives "T7", while (512, "T7") gives
// "512".
QString CLocateRows::KeyOf(int recordId, const QString& tempId)
{
    return recordId > 0 ? QString::number(recordId) : tempId;
}

QString CLocateRows::CellText(const COrderUpdateItem& o, int column)
{
    switch (column) {
    case ColTime: return FormatTimeWithColons(o.m_OrderTime);
    case ColStatus: return TradeListTexts::OrderStatusText(o);
    case ColSym: return o.m_Sym;
    case ColRqstQty: return QString::number(o.m_Qty);
    case ColLocateQty: return QString::number(o.m_OfferQty);
    case ColPrice: return PriceText(o.m_OfferPrice);
    case ColAcct: return o.m_Acct;
    case ColDest: return o.m_Dest;
    case ColUser: return o.m_User;
    default: return {};
    }
}

// Frees the existing rows first, so a row pointer kept from before a load must not be followed
// afterwards.
bool CLocateRows::Load(CBaseCache& cache)
{
    m_list.clear();
    m_rows.clear();
    const int index = CBaseCache::OrderIndex('B');
    if (index < 0 || !cache.Lists().m_orderListComplete[index]) return false;
    if (const CBaseCache::COrderMap* orders = cache.GetOrderMap('B')) {
        for (const auto& [id, order] : *orders) {
            if (!order || !cache.IsKnownAccount(order->m_Acct)) continue;
            const QString key = KeyOf(order->m_RecordId, order->m_TempId);
            // When two orders give the same key, the first one met keeps the row.
            if (m_rows.count(key)) continue;
            auto row = std::make_unique<CLocateRow>();
            row->m_order = order;
            row->m_groupId = GroupOf(cache, order->m_Acct);
            m_list.push_back(row.get());
            m_rows.emplace(key, std::move(row));
        }
    }
    Resort();
    return true;
}

CLocateRows::Change CLocateRows::Update(const COrderUpdateMsg& update, COrderUpdateItem* cached, CBaseCache& cache)
{
    const QString key = KeyOf(update.m_RecordId, update.m_TempId);
    // An order first listed as "T7" that comes back with record id 512 has the key "512". Its row
    // is moved there, unless "512" already has one; without the move the order would be listed
    // twice.
    if (!update.m_TempId.isEmpty() && update.m_TempId != key && !m_rows.count(key)) {
        if (auto temp = m_rows.find(update.m_TempId); temp != m_rows.end()) {
            // Only the owning pointer moves. The row keeps its address, so its entry in m_list,
            // and with it its place on screen, stays valid.
            std::unique_ptr<CLocateRow> row = std::move(temp->second);
            m_rows.erase(temp);
            m_rows.emplace(key, std::move(row));
        }
    }
    if (auto it = m_rows.find(key); it != m_rows.end()) {
        CLocateRow* row = it->second.get();
        if (update.m_Action == 'D') {
            // The list entry goes first, since erasing from the map frees the row it points at.
            m_list.erase(std::remove(m_list.begin(), m_list.end(), row), m_list.end());
            m_rows.erase(it);
            return Change::Removed;
        }
        row->m_statused = update.m_Status == kStatused;
        // With no cached order the row keeps the pointer it has. A detached row gets its order
        // back here.
        if (cached) row->m_order = cached;
        // A changed value does not sort the list again: the row stays where it is until the next
        // sort.
        return Change::Updated;
    }
    if (update.m_Action == 'D' || !cached || !cache.IsKnownAccount(cached->m_Acct)) return Change::None;
    auto row = std::make_unique<CLocateRow>();
    row->m_order = cached;
    row->m_groupId = GroupOf(cache, cached->m_Acct);
    row->m_statused = update.m_Status == kStatused;
    // A new order goes on top whatever the current sort is.
    m_list.insert(m_list.begin(), row.get());
    m_rows.emplace(key, std::move(row));
    return Change::Added;
}

// The rows stay in the list and keep their keys, so the count is unchanged while their texts turn
// empty.
void CLocateRows::Detach()
{
    for (auto& [key, row] : m_rows)
        row->m_order = nullptr;
}

const CLocateRow* CLocateRows::At(int index) const
{
    return index >= 0 && index < Count() ? m_list[size_t(index)] : nullptr;
}

int CLocateRows::IndexOf(const QString& key) const
{
    auto it = m_rows.find(key);
    if (it == m_rows.end()) return -1;
    auto at = std::find(m_list.begin(), m_list.end(), it->second.get());
    return at == m_list.end() ? -1 : int(at - m_list.begin());
}

int CLocateRows::IndexOfRow(const CLocateRow* row) const
{
    auto at = std::find(m_list.begin(), m_list.end(), row);
    return at == m_list.end() ? -1 : int(at - m_list.begin());
}

QString CLocateRows::Text(int index, int column) const
{
    const CLocateRow* row = At(index);
    return row && row->m_order ? CellText(*row->m_order, column) : QString();
}

qint64 CLocateRows::AcceptedQty() const
{
    qint64 sum = 0;
    for (const CLocateRow* row : m_list)
        if (row->m_order) sum += row->m_order->m_CumExecQty;
    return sum;
}

// A detached row compares as 0 with every other row.
int CLocateRows::Compare(const CLocateRow& a, const CLocateRow& b, int column)
{
    if (!a.m_order || !b.m_order) return 0;
    const COrderUpdateItem& x = *a.m_order;
    const COrderUpdateItem& y = *b.m_order;
    switch (column) {
    // Equal times fall back to the record id: at the same time, 7 against 9 gives -1.
    case ColTime: {
        const int c = Ordinal(x.m_OrderTime, y.m_OrderTime);
        return c ? c : Above(x.m_RecordId, y.m_RecordId);
    }
    // Sorts by the text on screen, not by the status number.
    case ColStatus: return Ordinal(TradeListTexts::OrderStatusText(x), TradeListTexts::OrderStatusText(y));
    case ColSym: return Ordinal(x.m_Sym, y.m_Sym);
    case ColRqstQty: return Above(x.m_Qty, y.m_Qty);
    case ColLocateQty: return Above(x.m_OfferQty, y.m_OfferQty);
    case ColPrice: return Above(x.m_OfferPrice, y.m_OfferPrice);
    case ColAcct: return Ordinal(x.m_Acct, y.m_Acct);
    case ColDest: return Ordinal(x.m_Dest, y.m_Dest);
    case ColUser: return Ordinal(x.m_User, y.m_User);
    default: return 0;
    }
}

void CLocateRows::Sort()
{
    // The comparison is not a strict order (equal values compare -1): a stable sort on "less"
    // taken as "compares below 0 and the reverse does not" keeps it well-defined.
    const int column = m_sortColumn;
    const bool ascending = m_ascending;
    std::stable_sort(m_list.begin(), m_list.end(), [column, ascending](const CLocateRow* a, const CLocateRow* b) {
        // Two rows with quantity 100 give -1 both ways, so neither counts as less and they keep
        // their order. With 100 and 200 the signs differ and one goes first.
        const int ab = Compare(*a, *b, column), ba = Compare(*b, *a, column);
        return ascending ? (ab < 0 && ba > 0) : (ab > 0 && ba < 0);
    });
}

void CLocateRows::SortBy(int column)
{
    // The direction flips even when another column is clicked. It starts as descending, so the
    // first click sorts ascending and the next one descending, on whichever column.
    m_ascending = !m_ascending;
    m_sortColumn = column;
    Sort();
}

void CLocateRows::Resort()
{
    if (m_sortColumn >= 0) Sort();
}

// ---------------------------------------------------------------- the request

bool IsLocateAccount(CBaseCache& cache, const QString& account)
{
    const CAcctItem* item = cache.FindAccount(account);
    return item && (item->m_Flags2 & kLocateEnabled) != 0;
}

std::vector<QString> LocateAccounts(CBaseCache& cache)
{
    std::vector<QString> out;
    for (const auto& [key, item] : std::as_const(cache.m_accounts))
        if (!key.isEmpty() && item && (item->m_Flags2 & kLocateEnabled)) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

// Leaves out the "*" entry and type 'A'. The order is the cache's own, unlike the accounts, which
// are sorted.
std::vector<QString> LocateDestinations(CBaseCache& cache)
{
    std::vector<QString> out;
    for (const auto& dest : cache.m_destProperties)
        if (dest && dest->m_Instrument == 'B' && dest->m_Dest != QStringLiteral("*") && dest->m_Type != 'A')
            out.push_back(dest->m_Dest);
    return out;
}

// Trimming comes first, so a text of blanks counts as empty. The table's order decides what is
// reported: quantity 0 with no symbol gives the quantity text and focus. All the tests are worked
// out before the loop, so the account lookups must cope with an empty account.
int CLocateRequest::Check(CBaseCache& cache, Field& focus)
{
    m_symbol = m_symbol.trimmed();
    m_account = m_account.trimmed();
    m_destination = m_destination.trimmed();
    struct Test {
        bool failed;
        UINT text;
        Field field;
    };
    const Test tests[] = {
        {m_qty <= 0, IdsLmQtyAboveZero, Quantity},
        {m_symbol.isEmpty(), IdsLmEnterSymbol, Symbol},
        {m_account.isEmpty(), IdsLmEnterAccount, Account},
        {!cache.IsKnownAccount(m_account), IdsLmAccountInvalid, Account},
        {!IsLocateAccount(cache, m_account), IdsLmAccountNotEnabled, Account},
        {m_destination.isEmpty(), IdsLmSelectDest, Destination},
    };
    for (const Test& t : tests)
        if (t.failed) {
            focus = t.field;
            return int(t.text);
        }
    focus = None;
    return 0;
}

// Checks nothing itself, so Check should have passed. The sender's origin is left to the caller.
void CLocateRequest::Build(COrderMsg& order, bool manager) const
{
    order.AddMsgReason(MsgReasons::Create);
    order.m_Instrument = 'B';
    order.m_Side = 'B';
    order.m_Qty = m_qty;
    order.m_Sym = m_symbol.trimmed();
    order.m_Acct = m_account.trimmed();
    order.m_Dest = m_destination.trimmed();
    order.m_PriceType = 1;
    order.m_Tif = 'D';
    order.m_Source = manager ? 'M' : 'S';
}
