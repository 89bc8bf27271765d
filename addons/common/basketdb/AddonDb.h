#pragma once
// The add-ons' database access: one SQLite file through Qt SQL on a connection of its own, in WAL mode
// with a busy timeout (two copies of an add-on may share the file). Statement texts are literals only
// (CSqlText takes nothing else); every value is bound. It knows no table: each add-on's file holds its
// own (CBasketDb for baskets.db, Parcelo's SlicerDb for slicer.db).
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

#include "addons/common/util/AddonError.h"

class QSqlQuery;

// A statement's text: a literal, never built from a value.
struct CSqlText {
    template <size_t N> consteval CSqlText(const char (&literal)[N]) : text(literal) {}
    const char* text;
};

class CAddonDb {
public:
    static constexpr int BusyTimeoutMs = 5000;
    // The engine's generic failure, and its refusal of a value by a column's rule (a width).
    static constexpr int SqlFailure = -2147467259;
    static constexpr int FieldRefused = -2147217887;

    CAddonDb();
    ~CAddonDb();
    CAddonDb(const CAddonDb&) = delete;
    CAddonDb& operator=(const CAddonDb&) = delete;

    // Opens (creating when missing) the file: WAL, busy timeout.
    bool OpenDatabase(const QString& path, CAddonError* error = nullptr);
    bool IsOpen() const;
    void Close();

    bool Exec(CSqlText sql, const QVariantList& values = {}, CAddonError* error = nullptr);
    // Calls row for every row of the result.
    bool Query(CSqlText sql, const QVariantList& values, const std::function<void(const QSqlQuery&)>& row,
               CAddonError* error = nullptr);
    // Runs work between BEGIN IMMEDIATE and COMMIT (ROLLBACK when it returns false).
    bool Transaction(const std::function<bool()>& work, CAddonError* error = nullptr);
    // A text column as read: trimmed, an empty column the empty text.
    static QString Text(const QSqlQuery& q, int column);

protected:
    static bool Fail(CAddonError* error, int number, const QString& text);
    static bool Done(CAddonError* error);

private:
    QString m_connection;
    QSqlDatabase m_db;
};
