/*
 * Owns one named Qt SQL connection to an SQLite file and runs statements on it. Exec is Query
 * without a row callback; Query prepares, binds in order and steps through the result, so a failed
 * statement is sorted into SqlFailure or FieldRefused in one place. Until OpenDatabase has
 * succeeded, Query refuses to run. Done clears the caller's error, so a later success wipes an
 * earlier failure held in the same record.
 */
#include "addons/common/basketdb/AddonDb.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString NewConnectionName()
{
    // Qt replaces a connection when its name is added again, so the counter gives each object a
    // name of its own.
    static QAtomicInt next = 0;
    return QStringLiteral("orvix-addondb-%1").arg(next.fetchAndAddRelaxed(1));
}
} // namespace

CAddonDb::CAddonDb() : m_connection(NewConnectionName()) {}

CAddonDb::~CAddonDb()
{
    Close();
}

bool CAddonDb::Fail(CAddonError* error, int number, const QString& text)
{
    if (error) *error = {number, text};
    return false;
}

bool CAddonDb::Done(CAddonError* error)
{
    if (error) *error = {};
    return true;
}

void CAddonDb::Close()
{
    if (m_db.isValid()) {
        m_db.close();
        // removeDatabase expects no handle to be left on the connection, so the member is emptied
        // first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool CAddonDb::IsOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

bool CAddonDb::OpenDatabase(const QString& path, CAddonError* error)
{
    Close();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!m_db.open()) {
        const QString text = m_db.lastError().text();
        Close();
        return Fail(error, SqlFailure, text);
    }
    return Exec("PRAGMA journal_mode=WAL", {}, error);
}

bool CAddonDb::Exec(CSqlText sql, const QVariantList& values, CAddonError* error)
{
    return Query(sql, values, nullptr, error);
}

bool CAddonDb::Query(CSqlText sql, const QVariantList& values, const std::function<void(const QSqlQuery&)>& row,
                     CAddonError* error)
{
    if (!IsOpen()) return Fail(error, SqlFailure, QStringLiteral("The database is not open"));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(QLatin1String(sql.text))) return Fail(error, SqlFailure, q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        // A value over its column's width (or another rule of a column) is the engine's field error.
        const bool rule = q.lastError().nativeErrorCode() == QLatin1String("19") ||
                          q.lastError().databaseText().contains(QLatin1String("constraint"));
        return Fail(error, rule ? FieldRefused : SqlFailure, q.lastError().text());
    }
    if (row)
        while (q.next())
            row(q);
    return Done(error);
}

bool CAddonDb::Transaction(const std::function<bool()>& work, CAddonError* error)
{
    if (!Exec("BEGIN IMMEDIATE", {}, error)) return false;
    if (!work()) {
        // The rollback gets no error record: its own success would clear what work reported.
        Exec("ROLLBACK");
        return false;
    }
    if (Exec("COMMIT", {}, error)) return true;
    Exec("ROLLBACK");
    return false;
}

QString CAddonDb::Text(const QSqlQuery& q, int column)
{
    return q.value(column).toString().trimmed();
}
