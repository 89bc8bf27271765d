#include "addons/slicer/SlicerDb.h"

#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerRules.h"
#include "addons/slicer/SlicerSettings.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

namespace Slicer {

namespace {
std::atomic<int> g_connections{0};

const char* const Schema[] = {
    "CREATE TABLE IF NOT EXISTS tblAccount (strAcct TEXT COLLATE NOCASE)",
    "CREATE TABLE IF NOT EXISTS tblDest (strDest TEXT COLLATE NOCASE, intEnabled INTEGER)",
    "CREATE TABLE IF NOT EXISTS tblOrders (dtDate TEXT, dtTime TEXT, strClOrdId TEXT, strAcct TEXT, strSym TEXT,"
    " strSide TEXT, strDest TEXT, sngOrdPrice REAL, lngOrdQty INTEGER, lngLvsQty INTEGER, lngExecQty INTEGER,"
    " strStatus TEXT, dtExpTime TEXT, chExpAction TEXT, strPriceType TEXT, fMod REAL, nParentOrderNumber INTEGER,"
    " sngAvgExecPrice REAL, lngOrderRecordID INTEGER, dtOrderTime TEXT)",
    "CREATE INDEX IF NOT EXISTS ixOrdersClOrdId ON tblOrders(strClOrdId)",
    "CREATE INDEX IF NOT EXISTS ixOrdersRecordId ON tblOrders(lngOrderRecordID)",
};
} // namespace

SlicerDb::~SlicerDb()
{
    if (m_name.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool SlicerDb::Open(const QString& folder)
{
    m_name = QStringLiteral("slicer-%1").arg(++g_connections);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("slicer.db")));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    for (const char* sql : Schema)
        if (!Exec(QString::fromLatin1(sql))) return false;
    return true;
}

bool SlicerDb::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    if (!q.prepare(sql)) {
        m_error = q.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return false;
    }
    return true;
}

QStringList SlicerDb::Column(const QString& sql)
{
    QStringList out;
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        m_error = q.lastError().text();
        return out;
    }
    while (q.next())
        out.append(q.value(0).toString().trimmed());
    return out;
}

bool SlicerDb::JournalSlice(const JournalEntry& e, const QDateTime& now)
{
    const QString expText = e.expTime == QLatin1String("N/A") ? QStringLiteral("12:00:00 PM") : e.expTime;
    const QTime exp = ReadSettingsTime(expText);
    if (!exp.isValid()) {
        m_error = QStringLiteral("Expiration time is not a time of day: ") + e.expTime;
        return false;
    }
    return Exec(QStringLiteral("INSERT INTO tblOrders (dtDate, dtTime, strClOrdId, strAcct, strSym, strSide, strDest,"
                               " sngOrdPrice, lngOrdQty, lngLvsQty, lngExecQty, strStatus, dtExpTime, chExpAction,"
                               " strPriceType, fMod, nParentOrderNumber) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {now.date().toString(Qt::ISODate), now.time().toString(QStringLiteral("HH:mm:ss")), e.clOrdId,
                 e.account, e.symbol, e.side, e.destination, double(e.price), e.quantity, e.quantity, 0,
                 QStringLiteral("Sending-N"), exp.toString(QStringLiteral("HH:mm:ss")), e.expAction.left(1),
                 e.priceType, double(e.modifier), e.parentOrderNumber});
}

bool SlicerDb::UpdateOrderStatus(const OrderUpdate& u, QTime orderTime)
{
    return Exec(QStringLiteral("UPDATE tblOrders SET sngAvgExecPrice = ?, lngExecQty = ?, lngLvsQty = ?,"
                               " lngOrderRecordID = ?, strStatus = ?, dtOrderTime = ?"
                               " WHERE strClOrdId = ? OR lngOrderRecordID = ?"),
                {double(float(u.avgPrice)), u.cumQty, u.leavesQty, u.recordId, StatusText(u.status),
                 orderTime.isValid() ? QVariant(orderTime.toString(QStringLiteral("HH:mm:ss"))) : QVariant(),
                 u.clOrderId, u.recordId});
}

bool SlicerDb::ClearLeavesQuantities()
{
    return Exec(QStringLiteral("UPDATE tblOrders SET lngLvsQty = 0"));
}

bool SlicerDb::ClearTradeDatabase()
{
    return Exec(QStringLiteral("DELETE FROM tblOrders"));
}

QStringList SlicerDb::Accounts()
{
    return Column(QStringLiteral("SELECT strAcct FROM tblAccount ORDER BY strAcct"));
}

QStringList SlicerDb::Destinations(bool enabledOnly)
{
    return Column(enabledOnly ? QStringLiteral("SELECT strDest FROM tblDest WHERE intEnabled = 1 ORDER BY strDest")
                              : QStringLiteral("SELECT strDest FROM tblDest ORDER BY strDest"));
}

namespace {
bool ReplaceAll(const QString& connection, const QString& clear, const QString& insert, const QStringList& names,
                const QVariantList& extra)
{
    QSqlDatabase handle = QSqlDatabase::database(connection, false);
    if (!handle.transaction()) return false;
    QSqlQuery q(handle);
    bool ok = q.exec(clear) && q.prepare(insert);
    for (qsizetype i = 0; ok && i < names.size(); ++i) {
        q.addBindValue(names[i]);
        for (const QVariant& v : extra)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        handle.rollback();
        return false;
    }
    return handle.commit();
}
} // namespace

bool SlicerDb::ReplaceAccounts(const QStringList& accounts)
{
    return ReplaceAll(m_name, QStringLiteral("DELETE FROM tblAccount"),
                      QStringLiteral("INSERT INTO tblAccount (strAcct) VALUES (?)"), accounts, {});
}

bool SlicerDb::ReplaceDestinations(const QStringList& destinations)
{
    return ReplaceAll(m_name, QStringLiteral("DELETE FROM tblDest"),
                      QStringLiteral("INSERT INTO tblDest (strDest, intEnabled) VALUES (?, ?)"), destinations, {1});
}

bool WriteSlicerLog(const QString& folder, const QString& text, const QDateTime& now)
{
    QFile f(QDir(folder).filePath(QStringLiteral("$SlicerLog.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QString line = u'"' + now.toString(QStringLiteral("yyyyddMMHHmmss")) + u'~' + text + QStringLiteral("\"\r\n");
    return f.write(line.toLocal8Bit()) >= 0;
}

} // namespace Slicer
