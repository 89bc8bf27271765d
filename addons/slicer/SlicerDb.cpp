/*
 * Keeps the slicer's journal of sent orders and its account and destination lists in one SQLite
 * file, and writes its text log. Open has to succeed first, as it creates the tables the other
 * calls use. A sent order starts as a row from JournalSlice and is then brought up to date through
 * its client order id or record id. Most writes pass their result through Done, which keeps the
 * error text for the caller, while PruneJournal bounds the journal's size.
 */
#include "addons/slicer/SlicerDb.h"

#include "addons/common/AddOnLog.h"
#include "addons/common/basketdb/AddonDb.h"
#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerRules.h"
#include "addons/slicer/SlicerSettings.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace Slicer {

SlicerDb::SlicerDb() : m_db(std::make_unique<CAddonDb>()) {}

SlicerDb::~SlicerDb() = default;

bool SlicerDb::Done(bool ok)
{
    // The text is set only on a failure and a success does not clear it, so it has a meaning only
    // right after a call that returned false.
    if (!ok) m_error = m_last.description.isEmpty() ? QStringLiteral("The database failed.") : m_last.description;
    return ok;
}

bool SlicerDb::Open(const QString& folder)
{
    m_path = QDir(folder).filePath(QStringLiteral("slicer.db"));
    CAddonError& e = m_last;
    // The chain stops at the first statement that fails, and the order counts: the indexes and the
    // prune need tblOrders to exist.
    return Done(
        m_db->OpenDatabase(m_path, &e) &&
        // A commit waits for no disk flush: the WAL keeps every committed change across a crash of the
        // program; only a power cut may lose the last ones (orvix reports the orders' states again).
        m_db->Exec("PRAGMA synchronous=NORMAL", {}, &e) &&
        // Files made through the basket database carried its sequence table, which the slicer never used.
        m_db->Exec("DROP TABLE IF EXISTS tblIssuedSeq", {}, &e) &&
        m_db->Exec("CREATE TABLE IF NOT EXISTS tblAccount (strAcct TEXT COLLATE NOCASE)", {}, &e) &&
        m_db->Exec("CREATE TABLE IF NOT EXISTS tblDest (strDest TEXT COLLATE NOCASE, intEnabled INTEGER)", {}, &e) &&
        m_db->Exec("CREATE TABLE IF NOT EXISTS tblOrders (dtDate TEXT, dtTime TEXT, strClOrdId TEXT, strAcct TEXT,"
                   " strSym TEXT, strSide TEXT, strDest TEXT, sngOrdPrice REAL, lngOrdQty INTEGER, lngLvsQty INTEGER,"
                   " lngExecQty INTEGER, strStatus TEXT, dtExpTime TEXT, chExpAction TEXT, strPriceType TEXT,"
                   " fMod REAL, nParentOrderNumber INTEGER, sngAvgExecPrice REAL, lngOrderRecordID INTEGER,"
                   " dtOrderTime TEXT)",
                   {}, &e) &&
        m_db->Exec("CREATE INDEX IF NOT EXISTS ixOrdersClOrdId ON tblOrders(strClOrdId)", {}, &e) &&
        m_db->Exec("CREATE INDEX IF NOT EXISTS ixOrdersRecordId ON tblOrders(lngOrderRecordID)", {}, &e) &&
        PruneJournal());
}

bool SlicerDb::PruneJournal()
{
    m_sincePrune = 0;
    // Counts back from the highest rowid: with 5200 as the highest and a bound of 5000, rows up to
    // 200 go. In an empty table MAX is NULL, the comparison is never true and nothing is deleted.
    return m_db->Exec("DELETE FROM tblOrders WHERE rowid <= (SELECT MAX(rowid) FROM tblOrders) - ?", {m_maxRows},
                      &m_last);
}

bool SlicerDb::JournalSlice(const JournalEntry& e, const QDateTime& now)
{
    // A slice without expiration is journaled with noon, because a text that gives no valid time
    // refuses the whole row below.
    const QString expText = e.expTime == QLatin1String("N/A") ? QStringLiteral("12:00:00 PM") : e.expTime;
    const QTime exp = ReadSettingsTime(expText);
    if (!exp.isValid()) {
        m_error = QStringLiteral("Expiration time is not a time of day: ") + e.expTime;
        return false;
    }
    // The row starts with all of the quantity open and none done; UpdateOrderStatus replaces both
    // with the first update. With a bound of 5000 every 500th insert prunes, and a bound under 10
    // prunes at each insert. A false can also come from the prune, after the insert has run.
    return Done(
        m_db->Exec("INSERT INTO tblOrders (dtDate, dtTime, strClOrdId, strAcct, strSym, strSide, strDest, sngOrdPrice,"
                   " lngOrdQty, lngLvsQty, lngExecQty, strStatus, dtExpTime, chExpAction, strPriceType, fMod,"
                   " nParentOrderNumber) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {now.date().toString(Qt::ISODate), now.time().toString(QStringLiteral("HH:mm:ss")), e.clOrdId,
                    e.account, e.symbol, e.side, e.destination, double(e.price), e.quantity, e.quantity, 0,
                    QStringLiteral("Sending-N"), exp.toString(QStringLiteral("HH:mm:ss")), e.expAction.left(1),
                    e.priceType, double(e.modifier), e.parentOrderNumber},
                   &m_last) &&
        // A tenth of the bound between prunes: the table stays within a tenth past it.
        (++m_sincePrune < std::max(1, m_maxRows / 10) || PruneJournal()));
}

bool SlicerDb::UpdateOrderStatus(const OrderUpdate& u, QTime orderTime)
{
    // The first update finds the row by its client order id and stores the record id, by which
    // later updates can find it as well. An invalid order time is written as NULL.
    return Done(m_db->Exec("UPDATE tblOrders SET sngAvgExecPrice = ?, lngExecQty = ?, lngLvsQty = ?,"
                           " lngOrderRecordID = ?, strStatus = ?, dtOrderTime = ?"
                           // Record id 0 names no order: it would match every row an update without one left.
                           " WHERE strClOrdId = ? OR (lngOrderRecordID = ? AND lngOrderRecordID <> 0)",
                           {double(float(u.avgPrice)), u.cumQty, u.leavesQty, u.recordId, StatusText(u.status),
                            orderTime.isValid() ? QVariant(orderTime.toString(QStringLiteral("HH:mm:ss"))) : QVariant(),
                            u.clOrderId, u.recordId},
                           &m_last));
}

bool SlicerDb::RecordReject(const QString& clOrdId)
{
    // Sets the same status as the engine's OnOrderReject and leaves the executed quantity as it
    // was.
    return Done(m_db->Exec("UPDATE tblOrders SET lngLvsQty = 0, strStatus = ? WHERE strClOrdId = ?",
                           {StatusText(12), clOrdId}, &m_last));
}

bool SlicerDb::ClearLeavesQuantities()
{
    return Done(m_db->Exec("UPDATE tblOrders SET lngLvsQty = 0", {}, &m_last));
}

bool SlicerDb::ClearTradeDatabase()
{
    return Done(m_db->Exec("DELETE FROM tblOrders", {}, &m_last));
}

bool SlicerDb::Transaction(const std::function<bool()>& work)
{
    return Done(m_db->Transaction(work, &m_last));
}

QStringList SlicerDb::Accounts()
{
    QStringList out;
    // The column was created with NOCASE, so the order ignores upper and lower case.
    m_db->Query(
        "SELECT strAcct FROM tblAccount ORDER BY strAcct", {},
        [&](const QSqlQuery& q) { out.append(CAddonDb::Text(q, 0)); }, &m_last);
    return out;
}

QStringList SlicerDb::Destinations(bool enabledOnly)
{
    QStringList out;
    const auto row = [&](const QSqlQuery& q) { out.append(CAddonDb::Text(q, 0)); };
    if (enabledOnly)
        m_db->Query("SELECT strDest FROM tblDest WHERE intEnabled = 1 ORDER BY strDest", {}, row, &m_last);
    else
        m_db->Query("SELECT strDest FROM tblDest ORDER BY strDest", {}, row, &m_last);
    return out;
}

bool SlicerDb::WriteAccounts(const QStringList& accounts)
{
    // Empties the table before filling it, so it has to run inside Transaction. A plain false is
    // enough here: the error is in m_last, and Transaction passes the result through Done.
    if (!m_db->Exec("DELETE FROM tblAccount", {}, &m_last)) return false;
    for (const QString& a : accounts)
        if (!m_db->Exec("INSERT INTO tblAccount (strAcct) VALUES (?)", {a}, &m_last)) return false;
    return true;
}

bool SlicerDb::WriteDestinations(const QStringList& destinations)
{
    if (!m_db->Exec("DELETE FROM tblDest", {}, &m_last)) return false;
    // Every destination is written as enabled, so replacing the list also turns on those that were
    // disabled before.
    for (const QString& d : destinations)
        if (!m_db->Exec("INSERT INTO tblDest (strDest, intEnabled) VALUES (?, 1)", {d}, &m_last)) return false;
    return true;
}

bool SlicerDb::ReplaceAccounts(const QStringList& accounts)
{
    return Transaction([&] { return WriteAccounts(accounts); });
}

bool SlicerDb::ReplaceDestinations(const QStringList& destinations)
{
    return Transaction([&] { return WriteDestinations(destinations); });
}

bool SlicerDb::ReplaceLists(const QStringList& accounts, const QStringList& destinations)
{
    // Both lists go through a single transaction, and the destinations are not touched when
    // writing the accounts has failed.
    return Transaction([&] { return WriteAccounts(accounts) && WriteDestinations(destinations); });
}

bool WriteSlicerLog(const QString& folder, const QString& text, const QDateTime& now)
{
    // In the stamp the day stands before the month: 5 March is written as 0503 after the year. A
    // tilde parts the stamp from the text, and quotes enclose both.
    const QString line = u'"' + now.toString(QStringLiteral("yyyyddMMHHmmss")) + u'~' + text + QStringLiteral("\"\r\n");
    return AppendAddOnLog(QDir(folder).filePath(QStringLiteral("$SlicerLog.txt")), line.toLocal8Bit());
}

} // namespace Slicer
