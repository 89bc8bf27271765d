#pragma once
// The Locate Monitor's rows and request, without widgets: one row per locate order (instrument 'B')
// of the station's accounts, keyed by its record id ("%d") or, before the server gives one, its
// TempId; loaded from the cache and kept current by the type-113 updates; the column texts, the
// sort, the status counts; and the checks and the order message of a locate request.
#include <QHashFunctions>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class CBaseCache;
class COrderMsg;
class COrderUpdateItem;
class COrderUpdateMsg;

struct CLocateRow {
    COrderUpdateItem* m_order = nullptr; // the cache's record; null once detached
    QString m_groupId;                   // the account's group id (not shown)
    bool m_statused = false;             // the last update's status was Statused (17)
};

class CLocateRows {
public:
    enum Column {
        ColTime,
        ColStatus,
        ColSym,
        ColRqstQty,
        ColLocateQty,
        ColPrice,
        ColAcct,
        ColDest,
        ColUser,
        ColFiller
    };
    static constexpr int ColumnCount = 10;
    static constexpr int DataColumns = 9;

    // What an update did to the list.
    enum class Change { None, Added, Updated, Removed };

    static QString KeyOf(int recordId, const QString& tempId);
    static QString CellText(const COrderUpdateItem& order, int column);

    // Every locate order of the cache's accounts, newest list order kept as the cache's walk gives
    // it, then sorted again by the current column. False (and no rows) while the cache's locate
    // order list is not complete.
    bool Load(CBaseCache& cache);
    // A type-113 update and the cached order it updated (may be null). A row under the update's
    // TempId moves to its record id first.
    Change Update(const COrderUpdateMsg& update, COrderUpdateItem* cached, CBaseCache& cache);
    // The cache's orders are about to be replaced: no row points at one until the next load.
    void Detach();

    int Count() const { return int(m_list.size()); }
    const CLocateRow* At(int index) const;
    int IndexOf(const QString& key) const;
    // Where a row now stands in the list order; -1 for a row that is gone.
    int IndexOfRow(const CLocateRow* row) const;
    QString Text(int index, int column) const;
    // Rows and the summed CumExecQty of the rows that still have their order.
    qint64 AcceptedQty() const;

    // A header click: flips the direction and sorts by the column.
    void SortBy(int column);
    // After a load: the current column again, in the current direction.
    void Resort();
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_ascending; }
    static int Compare(const CLocateRow& a, const CLocateRow& b, int column);

private:
    void Sort();
    std::unordered_map<QString, std::unique_ptr<CLocateRow>> m_rows;
    std::vector<CLocateRow*> m_list; // list order
    int m_sortColumn = ColTime;
    bool m_ascending = false;
};

// The request form's four values.
struct CLocateRequest {
    int m_qty = 0;
    QString m_symbol, m_account, m_destination;

    enum Field { None, Quantity, Symbol, Account, Destination };
    // The first check that fails: its text's resource id and the field to focus; 0 when all pass.
    // The texts are trimmed in place.
    int Check(CBaseCache& cache, Field& focus);
    // The order message of the request (instrument 'B', side 'B', market, day).
    void Build(COrderMsg& order, bool manager) const;
};

// Whether the account may ask for locates (bit 0x40000000 of its Flags2).
bool IsLocateAccount(CBaseCache& cache, const QString& account);
// The destinations of instrument 'B' that the form offers, in list order.
std::vector<QString> LocateDestinations(CBaseCache& cache);
// The accounts the form offers.
std::vector<QString> LocateAccounts(CBaseCache& cache);
