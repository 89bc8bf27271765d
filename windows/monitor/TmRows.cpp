/*
 * Keeps the monitor's rows for today's and prior-date orders and executions, and derives the texts
 * and amounts they show. A record enters through an Apply or Add method, which looks up its
 * account, finds or makes the row under the record's key and, for orders, files it in the spread
 * index by batch. Today's rows point at records owned elsewhere, while prior-date records are
 * owned by the store. The spread index holds bare row pointers, so a row has to leave it before
 * the row or its record is destroyed.
 */
#include "windows/monitor/TmRows.h"

#include <algorithm>
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/monitor/MonitorIds.h"

namespace {

// One entry of a flag table: the letter is shown when any bit of mask is set in the chosen flag
// word.
struct TmRowsLetter {
    char letter;
    int word; // 0 the first flag word, 1 the second
    quint32 mask;
};

// Order letters in the order they are written: capitals from the first flag word, then
// small letters, the last ones from the second.
constexpr TmRowsLetter tmRowsOrderLetters[] = {
    {'A', 0, 0x40000},    {'B', 0, 0x100000},   {'C', 0, 0x400000},  {'D', 0, 0x1},        {'E', 0, 0x2},
    {'F', 0, 0x4},        {'G', 0, 0x8},        {'H', 0, 0x10},      {'I', 0, 0x10000},    {'J', 0, 0x20},
    {'K', 0, 0x40},       {'L', 0, 0x80},       {'M', 0, 0x100},     {'N', 0, 0x200},      {'O', 0, 0x400},
    {'P', 0, 0x800},      {'Q', 0, 0x1000},     {'R', 0, 0x2000},    {'S', 0, 0x4000},     {'T', 0, 0x8000},
    {'U', 0, 0x20000},    {'V', 0, 0x80000},    {'W', 0, 0x200000},  {'X', 0, 0x800000},   {'Y', 0, 0x1000000},
    {'Z', 0, 0x2000000},  {'a', 0, 0x4000000},  {'b', 0, 0x8000000}, {'c', 0, 0x10000000}, {'d', 0, 0x20000000},
    {'e', 0, 0x40000000}, {'f', 1, 0x1},        {'g', 1, 0x2},       {'h', 1, 0x4},        {'i', 1, 0x8},
    {'j', 1, 0x10},       {'k', 1, 0x80},       {'l', 1, 0x100},     {'m', 1, 0x200},      {'n', 1, 0x400},
    {'o', 1, 0x800},      {'p', 1, 0x1000},     {'q', 1, 0x2000},    {'r', 1, 0x4000},     {'s', 1, 0x8000},
    {'t', 1, 0x10000},    {'u', 1, 0x20000},    {'v', 1, 0x40000},   {'w', 1, 0x80000},    {'x', 1, 0x100000},
    {'y', 1, 0x200000},
};

// Execution letters D to V by flag bit; A, B and C come from the record's fields.
constexpr TmRowsLetter tmRowsTradeLetters[] = {
    {'D', 0, 0x1},    {'E', 0, 0x2},     {'F', 0, 0x20},    {'G', 0, 0x40},     {'H', 0, 0x10},    {'I', 0, 0x400},
    {'J', 0, 0x4},    {'K', 0, 0x8},     {'L', 0, 0x80},    {'M', 0, 0x100},    {'N', 0, 0x200},   {'O', 0, 0x800},
    {'P', 0, 0x1000}, {'Q', 0, 0x2000},  {'R', 0, 0x4000},  {'S', 0, 0x8000},   {'T', 0, 0x10000}, {'U', 0, 0x20000},
    {'V', 0, 0x40000},
};

// The blank goes in front of every letter but the first, so the text never starts or ends with
// one.
void TmRowsAppendLetter(QString& text, char letter)
{
    if (!text.isEmpty()) text += u' ';
    text += QChar::fromLatin1(letter);
}

} // namespace

QString CTmOrderRow::AttributesText() const
{
    QString text;
    if (!Order) return text;
    // Indexed by TmRowsLetter::word, so the table may name only words 0 and 1. The unsigned form
    // keeps the mask tests free of sign effects.
    const quint32 words[2] = {quint32(Order->m_OrderFlags), quint32(Order->m_OrderFlags2)};
    // Table order decides the text, not bit order: a first word of 0x40001 with a second word of
    // 0x1 gives "A D f".
    for (const TmRowsLetter& l : tmRowsOrderLetters)
        if (words[l.word] & l.mask) TmRowsAppendLetter(text, l.letter);
    return text;
}

QString CTmOrderRow::TrailingText() const
{
    if (!Order || !(Order->m_OrderFlags & TmOrderFlags::TrailingStop)) return {};
    return ResFormat(LoadResString(MonitorIds::IdsTmTrailing), FormatDoubleGrouped(Order->m_TrailAmt, false),
                     FormatDoubleGrouped(Order->m_TrailInc, false));
}

void CTmOrderRow::TakeAccountTexts(const CAcctItem& account)
{
    Group = account.m_GroupId;
    BoGroup = account.m_BoGroupId;
    // Order must be set before this call; with a null Order the account's BoAcct is taken even if
    // the record has its own.
    BoAcct = Order && !Order->m_BoAcct.isEmpty() ? Order->m_BoAcct : account.m_BoAcct;
}

QString CTmTradeRow::AttributesText() const
{
    QString text;
    if (!Trade) return text;
    if (Trade->m_EcnFee) TmRowsAppendLetter(text, 'A');
    if (Trade->m_BillNoBill == 'B') TmRowsAppendLetter(text, 'B');
    if (Trade->m_Clear) TmRowsAppendLetter(text, 'C');
    // Flag 0x14 gives "H J": H (0x10) stands before J (0x4) in the table although its bit is
    // higher.
    for (const TmRowsLetter& l : tmRowsTradeLetters)
        if (quint32(Trade->m_TradeFlags) & l.mask) TmRowsAppendLetter(text, l.letter);
    return text;
}

void CTmTradeRow::TakeAccountTexts(const CAcctItem& account)
{
    Group = account.m_GroupId;
    BoGroup = account.m_BoGroupId;
    BoAcct = account.m_BoAcct;
}

void CTmTradeRow::UpdateAmount()
{
    if (!Trade) return;
    // With no settlement amount, 200 at 12.5 gives 2500. ApplyTrade calls this on every update, so
    // a corrected quantity or price reaches the row.
    Amount = Trade->m_SettCurrAmt > 0 ? Trade->m_SettCurrAmt : double(Trade->m_Qty) * Trade->m_ExecPrice;
}

bool TmIsComplexLeg(const COrderUpdateItem& order) { return (order.m_OrderFlags2 & TmOrderFlags::ComplexLeg) != 0; }

bool TmIsSpreadParent(const COrderUpdateItem& order)
{
    // Both conditions count: the ComplexOption bit on an order whose instrument is not 'O' does
    // not make it a parent.
    return order.m_Instrument == 'O' && (order.m_OrderFlags2 & TmOrderFlags::ComplexOption) != 0;
}

QString TmOrderRowKey(const COrderUpdateItem& order)
{
    // The key of one order changes when its record id arrives; ApplyOrder moves the row from the
    // old key to the new one.
    return order.m_RecordId > 0 ? QString::number(order.m_RecordId) : order.m_TempId;
}

QString TmTradeRowKey(const CTradeUpdateItem& trade) { return QString::number(trade.m_RecordId); }

bool TmSpreadParentQuantities(const std::vector<const COrderUpdateItem*>& legs, qint32& cumExecQty, qint32& lvsQty)
{
    // Summed in 64 bits so that large leg quantities cannot overflow before the division.
    qint64 ratios = 0, cum = 0, lvs = 0;
    for (const COrderUpdateItem* leg : legs) {
        if (!leg) continue;
        ratios += leg->m_LegRatioQty;
        cum += leg->m_CumExecQty;
        lvs += leg->m_LvsQty;
    }
    if (ratios <= 0) return false;
    // Legs with ratios 1 and 2 that executed 10 and 20 give 30 / 3 = 10 spreads. With 5 and 20
    // executed it is 25 / 3 = 8, the fraction being dropped.
    cumExecQty = qint32(cum / ratios);
    lvsQty = qint32(lvs / ratios);
    return true;
}

// ---------------------------------------------------------------- the maps

CTmRowStore::CTmRowStore(AcctLookup accounts) : m_accounts(std::move(accounts)) {}

CTmRowStore::~CTmRowStore() = default;

CTmOrderRow* CTmRowStore::ApplyOrder(COrderUpdateItem* order, bool statused)
{
    if (!order) return nullptr;
    // The account is checked before the map is touched, because the [] below inserts an empty
    // slot. Returning after that would leave a null row, which DetachAll and OnAccountUpdate would
    // dereference.
    const CAcctItem* account = m_accounts(order->m_Acct);
    if (!account) return nullptr;
    const QString key = TmOrderRowKey(*order);
    std::unique_ptr<CTmOrderRow>& slot = OrderRows.rows[key];
    if (!slot && order->m_RecordId > 0 && !order->m_TempId.isEmpty() && order->m_TempId != key) {
        // The server's record id arrived: the row kept under the temporary id moves.
        const auto pending = OrderRows.rows.find(order->m_TempId);
        if (pending != OrderRows.rows.end()) {
            // Only the owning pointer moves; the row object keeps its address, so pointers to it
            // in TodaySpreads stay valid, as do its Visible and Expanded states. The slot
            // reference also survives, since erasing another element of an unordered_map does not
            // disturb it.
            slot = std::move(pending->second);
            OrderRows.rows.erase(pending);
        }
    }
    if (!slot) {
        CTmOrderRow made;
        made.Order = order;
        made.TakeAccountTexts(*account);
        slot = std::make_unique<CTmOrderRow>(made);
    }
    // Set for existing rows too: the record may be a different object under the same key, or the
    // row may have been detached by DetachAll.
    slot->Order = order;
    slot->Statused = statused;
    // Runs on every update, which is harmless for a row already filed: File adds a leg only once
    // and a parent overwrites its own entry.
    TodaySpreads.File(slot.get());
    return slot.get();
}

CTmTradeRow* CTmRowStore::ApplyTrade(CTradeUpdateItem* trade)
{
    if (!trade) return nullptr;
    const CAcctItem* account = m_accounts(trade->m_Acct);
    if (!account) return nullptr;
    // As in ApplyOrder, [] may insert an empty slot, which is filled before anything can return.
    std::unique_ptr<CTmTradeRow>& slot = TradeRows.rows[TmTradeRowKey(*trade)];
    if (!slot) {
        CTmTradeRow made;
        made.Trade = trade;
        made.TakeAccountTexts(*account);
        slot = std::make_unique<CTmTradeRow>(made);
    }
    slot->Trade = trade;
    slot->UpdateAmount();
    return slot.get();
}

CTmOrderRow* CTmRowStore::AddPriorOrder(std::unique_ptr<COrderUpdateItem> order)
{
    if (!order) return nullptr;
    const CAcctItem* account = m_accounts(order->m_Acct);
    if (!account) return nullptr;
    const QString key = TmOrderRowKey(*order);
    // The first record under a key wins. On this return the unique_ptr frees the newcomer, so the
    // caller must not keep a pointer to it.
    if (PriorOrderRows.rows.count(key)) return nullptr;
    auto row = std::make_unique<CTmOrderRow>();
    row->Order = order.get();
    row->TakeAccountTexts(*account);
    PriorSpreads.File(row.get());
    // Ownership moves but the record stays at the same address, so row->Order remains valid.
    // std::move alone changes nothing, so order.get() still yields the pointer for the key.
    PriorOrderRows.owned.emplace(order.get(), std::move(order));
    CTmOrderRow* filed = row.get();
    PriorOrderRows.rows.emplace(key, std::move(row));
    return filed;
}

CTmTradeRow* CTmRowStore::AddPriorTrade(std::unique_ptr<CTradeUpdateItem> trade)
{
    if (!trade) return nullptr;
    const CAcctItem* account = m_accounts(trade->m_Acct);
    if (!account) return nullptr;
    const QString key = TmTradeRowKey(*trade);
    if (PriorTradeRows.rows.count(key)) return nullptr;
    auto row = std::make_unique<CTmTradeRow>();
    row->Trade = trade.get();
    row->TakeAccountTexts(*account);
    row->UpdateAmount();
    PriorTradeRows.owned.emplace(trade.get(), std::move(trade));
    CTmTradeRow* filed = row.get();
    PriorTradeRows.rows.emplace(key, std::move(row));
    return filed;
}

void CTmRowStore::RemoveOrder(const QString& key)
{
    const auto it = OrderRows.rows.find(key);
    if (it == OrderRows.rows.end()) return;
    // Unfile reads the row and its record's BatchId, so it comes before the erase that destroys
    // the row.
    TodaySpreads.Unfile(it->second.get());
    OrderRows.rows.erase(it);
}

void CTmRowStore::RemovePriorOrder(const QString& key)
{
    const auto it = PriorOrderRows.rows.find(key);
    if (it == PriorOrderRows.rows.end()) return;
    // The order matters: Unfile needs the record, the next step frees it, and the row that held
    // the pointer goes last.
    PriorSpreads.Unfile(it->second.get());
    if (it->second->Order) PriorOrderRows.owned.erase(it->second->Order);
    PriorOrderRows.rows.erase(it);
}

void CTmRowStore::ClearPriorOrders()
{
    // Pointers go before what they point to: first the index of rows, then the rows, then the
    // records.
    PriorSpreads.Clear();
    PriorOrderRows.rows.clear();
    PriorOrderRows.owned.clear();
}

void CTmRowStore::Spreads::File(CTmOrderRow* row)
{
    const COrderUpdateItem* order = row ? row->Order : nullptr;
    if (!order) return;
    // The leg test comes first, so an order with both flags is filed as a leg and not as a parent.
    if (TmIsComplexLeg(*order)) {
        std::vector<CTmOrderRow*>& list = legs[order->m_BatchId];
        if (std::find(list.begin(), list.end(), row) == list.end()) list.push_back(row);
    } else if (TmIsSpreadParent(*order)) {
        // One parent per batch: a later one replaces the earlier.
        parents[order->m_BatchId] = row;
    }
}

void CTmRowStore::Spreads::Unfile(const CTmOrderRow* row)
{
    if (!row || !row->Order) return;
    const QString& batch = row->Order->m_BatchId;
    // The pointer is compared because another row may have taken over as the batch's parent;
    // removing the old row must not drop the new one.
    if (const auto p = parents.find(batch); p != parents.end() && p->second == row) parents.erase(p);
    if (const auto l = legs.find(batch); l != legs.end()) {
        std::erase(l->second, row);
        // Empty lists are dropped, so a batch found in legs has at least one leg.
        if (l->second.empty()) legs.erase(l);
    }
}

void CTmRowStore::RemoveTrade(const QString& key) { TradeRows.rows.erase(key); }

void CTmRowStore::DetachAll()
{
    // Cleared first because a row without its record no longer knows its batch, and Unfile could
    // not find it later. The rows themselves stay, and ApplyOrder links and files them again under
    // the same key.
    TodaySpreads.Clear();
    for (auto& [key, row] : OrderRows.rows) row->Order = nullptr;
    for (auto& [key, row] : TradeRows.rows) row->Trade = nullptr;
}

void CTmRowStore::ClearPrior()
{
    ClearPriorOrders();
    PriorTradeRows.rows.clear();
    PriorTradeRows.owned.clear();
}

bool CTmRowStore::OnAccountUpdate(const CAcctItem& account)
{
    bool changed = false;
    for (OrderMap* map : {&OrderRows, &PriorOrderRows})
        for (auto& [key, row] : map->rows)
            if (row->Order && row->Order->m_Acct == account.m_Acct) {
                row->Group = account.m_GroupId;
                row->BoGroup = account.m_BoGroupId;
                changed = true;
            }
    for (TradeMap* map : {&TradeRows, &PriorTradeRows})
        for (auto& [key, row] : map->rows)
            if (row->Trade && row->Trade->m_Acct == account.m_Acct) {
                row->TakeAccountTexts(account);
                changed = true;
            }
    return changed;
}

CTmOrderRow* CTmRowStore::FindOrder(const QString& key) const
{
    const auto it = OrderRows.rows.find(key);
    return it == OrderRows.rows.end() ? nullptr : it->second.get();
}

CTmTradeRow* CTmRowStore::FindTrade(const QString& key) const
{
    const auto it = TradeRows.rows.find(key);
    return it == TradeRows.rows.end() ? nullptr : it->second.get();
}
