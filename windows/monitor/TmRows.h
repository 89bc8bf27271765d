#pragma once
// The trading monitor's rows: one per order and one per execution it shows. A row points at
// its record (the cache's for today, its own map's for a prior date) and adds the account's
// texts; rows are small values copied from a filled template.
#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CAcctItem;
class COrderUpdateItem;
class CTradeUpdateItem;

class CTmOrderRow {
public:
    CTmOrderRow() = default;
    CTmOrderRow(const CTmOrderRow&) = default;
    CTmOrderRow& operator=(const CTmOrderRow&) = default;
    virtual ~CTmOrderRow() = default;

    // The "Attrib" letters, one blank between them; empty without an order.
    QString AttributesText() const;
    // "%s Inc %s" of a trailing order's amount and increment; empty otherwise.
    QString TrailingText() const;
    // Group and back-office group from the account; BoAcct the order's own when it has one.
    void TakeAccountTexts(const CAcctItem& account);

    bool Visible = false;
    bool Expanded = false;
    bool Statused = false;
    bool LastLeg = false;
    QString Group;
    QString BoGroup;
    QString BoAcct;
    COrderUpdateItem* Order = nullptr;
};

class CTmTradeRow {
public:
    CTmTradeRow() = default;
    CTmTradeRow(const CTmTradeRow&) = default;
    CTmTradeRow& operator=(const CTmTradeRow&) = default;
    virtual ~CTmTradeRow() = default;

    QString AttributesText() const;
    void TakeAccountTexts(const CAcctItem& account);
    // Amount from the execution: its settlement amount when above 0, else quantity times price.
    void UpdateAmount();

    bool Visible = false;
    double Amount = 0;
    QString Group;
    QString BoGroup;
    QString BoAcct;
    CTradeUpdateItem* Trade = nullptr;
};

// Order flag bits the monitor reads.
namespace TmOrderFlags {
constexpr qint32 TrailingStop = 0x20000;
constexpr qint32 ComplexOption = 0x8; // second flag word
constexpr qint32 ComplexLeg = 0x10;   // second flag word
} // namespace TmOrderFlags

bool TmIsComplexLeg(const COrderUpdateItem& order);
bool TmIsSpreadParent(const COrderUpdateItem& order);
// "%d" of the record id; the temporary id while the record id is 0 or less.
QString TmOrderRowKey(const COrderUpdateItem& order);
QString TmTradeRowKey(const CTradeUpdateItem& trade);

// A spread parent's executed and leaves quantities from its legs: each sum divided by the sum
// of the legs' ratios (integer division). False, and the quantities untouched, while that sum
// is not above 0 (legs without a ratio): the parent keeps what its own record says.
bool TmSpreadParentQuantities(const std::vector<const COrderUpdateItem*>& legs, qint32& cumExecQty, qint32& lvsQty);

// The monitor's four maps of rows by record key: today's orders and executions (records of the
// data cache) and the prior date's (records the map owns). A record gets a row only while its
// account is known.
class CTmRowStore {
public:
    using AcctLookup = std::function<const CAcctItem*(QStringView account)>;
    template <class Row, class Record> struct Map {
        std::unordered_map<QString, std::unique_ptr<Row>> rows;
        // Prior-date records (empty for today's maps).
        std::unordered_map<const Record*, std::unique_ptr<Record>> owned;
    };
    using OrderMap = Map<CTmOrderRow, COrderUpdateItem>;
    using TradeMap = Map<CTmTradeRow, CTradeUpdateItem>;

    explicit CTmRowStore(AcctLookup accounts);
    ~CTmRowStore();

    // Today's records: the row of the record's key (made when new), updated in place; null for
    // an unknown account. statused: the update carried status 17.
    CTmOrderRow* ApplyOrder(COrderUpdateItem* order, bool statused = false);
    CTmTradeRow* ApplyTrade(CTradeUpdateItem* trade);
    // Prior-date records pass to the map: the record's new row; a key already held or an unknown
    // account drops the record (null).
    CTmOrderRow* AddPriorOrder(std::unique_ptr<COrderUpdateItem> order);
    CTmTradeRow* AddPriorTrade(std::unique_ptr<CTradeUpdateItem> trade);
    // An update with action 'D': the row goes (today's record stays the cache's).
    void RemoveOrder(const QString& key);
    void RemovePriorOrder(const QString& key);
    void RemoveTrade(const QString& key);
    // The account list was rebuilt: every row of today lets go of its record.
    void DetachAll();
    void ClearOrders()
    {
        OrderRows.rows.clear();
        TodaySpreads.Clear();
    }
    void ClearPriorOrders();
    void ClearTrades() { TradeRows.rows.clear(); }
    void ClearPrior();

    // An account's texts changed: the rows of that account (exact name) on every map take them;
    // order rows keep their own BoAcct. True when a row changed.
    bool OnAccountUpdate(const CAcctItem& account);

    CTmOrderRow* FindOrder(const QString& key) const;
    CTmTradeRow* FindTrade(const QString& key) const;
    const CAcctItem* Account(QStringView account) const { return m_accounts(account); }
    bool KnowsAccount(QStringView account) const { return Account(account) != nullptr; }

    OrderMap OrderRows;
    TradeMap TradeRows;
    OrderMap PriorOrderRows;
    TradeMap PriorTradeRows;

    // The complex option orders of a day by BatchId: the parent's row and its legs' rows in the
    // order they were filed (rows of the maps above, not owned).
    struct Spreads {
        std::unordered_map<QString, CTmOrderRow*> parents;
        std::unordered_map<QString, std::vector<CTmOrderRow*>> legs;
        void File(CTmOrderRow* row);
        void Unfile(const CTmOrderRow* row);
        void Clear()
        {
            parents.clear();
            legs.clear();
        }
    };
    Spreads TodaySpreads;
    Spreads PriorSpreads;

private:
    AcctLookup m_accounts;
};
