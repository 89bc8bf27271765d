#pragma once
// slicer.db in the folder the add-on runs in: the accounts and destinations offered, and the journal of every order sent
// with the last state reported for it; its own tables only. Created when missing; the statements are literals
// run by the add-ons' database access with every value bound, the multi-row replacements in one transaction.
// $SlicerLog.txt: one line per parent order.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "addons/common/util/AddonError.h"

class CAddonDb;

namespace Slicer {

struct JournalEntry;
struct OrderUpdate;

class SlicerDb {
public:
    SlicerDb();
    ~SlicerDb();
    SlicerDb(const SlicerDb&) = delete;
    SlicerDb& operator=(const SlicerDb&) = delete;

    // Opens (creating when missing) folder/slicer.db; false with LastError() when it cannot.
    bool Open(const QString& folder);
    QString LastError() const { return m_error; }
    QString Path() const { return m_path; }

    // The journal keeps its newest MaxJournalRows rows: older ones go at the start and as it grows.
    static constexpr int MaxJournalRows = 100000;
    void SetMaxJournalRows(int rows) { m_maxRows = rows; } // tests keep fewer
    bool JournalSlice(const JournalEntry& e, const QDateTime& now);
    bool UpdateOrderStatus(const OrderUpdate& u, QTime orderTime);
    // The server refused the order of that client order id: its row is "Rejected" with no leaves.
    bool RecordReject(const QString& clOrdId);
    bool ClearLeavesQuantities();
    bool ClearTradeDatabase();
    // Runs work in one transaction (rolled back when it returns false).
    bool Transaction(const std::function<bool()>& work);

    // Trimmed, in name order.
    QStringList Accounts();
    QStringList Destinations(bool enabledOnly);
    bool ReplaceAccounts(const QStringList& accounts);
    bool ReplaceDestinations(const QStringList& destinations);
    // The settings dialog's OK: both lists in one transaction, so a failure keeps the rows that were.
    bool ReplaceLists(const QStringList& accounts, const QStringList& destinations);

private:
    bool Done(bool ok);
    bool WriteAccounts(const QStringList& accounts);
    bool WriteDestinations(const QStringList& destinations);
    bool PruneJournal();

    std::unique_ptr<CAddonDb> m_db;
    QString m_path;
    QString m_error;
    CAddonError m_last;
    int m_maxRows = MaxJournalRows;
    int m_sincePrune = 0;
};

// Appends "yyyyddMMHHmmss~text" in double quotes and CR LF to folder/$SlicerLog.txt, kept bounded (AddOnLog.h).
bool WriteSlicerLog(const QString& folder, const QString& text, const QDateTime& now);

} // namespace Slicer
