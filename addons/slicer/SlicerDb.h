#pragma once
// slicer.db beside the program: the accounts and destinations offered, and the journal of every order sent
// with the last state reported for it. Created when missing; every value goes in as a bound parameter and
// the multi-row replacements run in one transaction. $SlicerLog.txt: one line per parent order.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Slicer {

struct JournalEntry;
struct OrderUpdate;

class SlicerDb {
public:
    SlicerDb() = default;
    ~SlicerDb();
    SlicerDb(const SlicerDb&) = delete;
    SlicerDb& operator=(const SlicerDb&) = delete;

    // Opens (creating when missing) folder/slicer.db; false with LastError() when it cannot.
    bool Open(const QString& folder);
    QString LastError() const { return m_error; }
    QString Connection() const { return m_name; }

    bool JournalSlice(const JournalEntry& e, const QDateTime& now);
    bool UpdateOrderStatus(const OrderUpdate& u, QTime orderTime);
    bool ClearLeavesQuantities();
    bool ClearTradeDatabase();

    // Trimmed, in name order.
    QStringList Accounts();
    QStringList Destinations(bool enabledOnly);
    bool ReplaceAccounts(const QStringList& accounts);
    bool ReplaceDestinations(const QStringList& destinations);

private:
    bool Exec(const QString& sql, const QVariantList& values = {});
    QStringList Column(const QString& sql);

    QString m_name;
    QString m_error;
};

// Appends "yyyyddMMHHmmss~text" in double quotes and CR LF to folder/$SlicerLog.txt.
bool WriteSlicerLog(const QString& folder, const QString& text, const QDateTime& now);

} // namespace Slicer
