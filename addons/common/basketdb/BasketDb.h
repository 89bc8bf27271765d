#pragma once
// The basket add-on's database, "baskets.db" in the program folder (SQLite through Qt SQL): its
// tables and versions, creation, upgrades and the one-time import of the legacy text files, and
// the operations on it that more than one window needs.
//
// On the add-ons' database access (CAddonDb: literal statements, bound values). Writes of several rows
// run in one transaction. Text compares without case (ASCII), counters are never
// reused, text columns keep their widths (a longer value is refused), and two copies of the
// add-on may share the file (WAL, a busy timeout).
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "addons/common/basketdb/AddonDb.h"

class QDir;
class QSqlQuery;

struct CBasketRow {
    qint32 basketNum = 0;
    QString basketName, buttonName, type;
    qint32 onButton = 0;
};

struct CBasketStock {
    qint32 recordNum = 0;
    QString symbol;
    double quantity = 0;
    QString destination;
    // Null: none stored.
    QVariant indexShares;
};

// What one import of a basket text file did.
struct CBasketImport {
    bool ok = false;
    qint32 basketNum = 0;
    // A refusal: nothing was stored.
    QString caption, message;
    // Destinations of lines that are not enabled ones (imported all the same), once per line.
    QStringList invalidDestinations;
    // Symbol and price text of the lines that carried a price, in file order.
    QList<QPair<QString, QString>> prices;
};

struct CAccountList {
    QStringList accounts;
    QString defaultAccount;
};

class CBasketDb : public CAddonDb {
public:
    static constexpr char FileName[] = "baskets.db";
    static constexpr char LegacyFileName[] = "baskets.mdb";
    static constexpr char CurrentVersion[] = "5010";
    // The legacy text files are read to this size at most (a longer file is refused).
    static constexpr qint64 MaxLegacyFileBytes = 16 * 1024 * 1024;
    static const QStringList& InitialDestinations();
    static QString LegacyDatabaseMessage();

    CBasketDb();
    ~CBasketDb();
    CBasketDb(const CBasketDb&) = delete;
    CBasketDb& operator=(const CBasketDb&) = delete;

    // ---- start-up
    // What one start did: the file was new, the messages to show (each with its caption).
    struct StartUp {
        bool created = false;
        bool ok = false;
        QString version;
        QList<QPair<QString, QString>> messages; // caption, text
    };
    // The whole start-up in the program folder: create and fill a new file (importing the legacy
    // text files once), open the shared connection, bring the schema to the current version. An old
    // baskets.mdb without a baskets.db is refused with LegacyDatabaseMessage.
    StartUp Start(const QString& programFolder);

    // 1: the file exists and holds bytes; 0: it is empty; -1: missing or unreadable.
    static int CheckFileLength(const QString& path);
    // Creates the six tables in a new (or empty) file.
    bool CreateDatabase(const QString& path, CAddonError* error = nullptr);
    // The shared connection (WAL, busy timeout) and the table of the sequence numbers taken.
    bool OpenDatabase(const QString& path, CAddonError* error = nullptr);
    bool CreateInitialData(CAddonError* error = nullptr);
    // The version steps: each ends at its version, also when its schema change fails.
    bool UpgradeTo121(CAddonError* error = nullptr);
    bool UpgradeTo4010(CAddonError* error = nullptr);
    bool UpgradeTo4013(CAddonError* error = nullptr);
    bool UpgradeTo5010(CAddonError* error = nullptr);
    // The steps that follow version, in order.
    bool Upgrade(const QString& version, CAddonError* error = nullptr);
    // The message to show (empty for none): "account.txt" of folder, one row per line.
    QString ImportLegacyAccounts(const QString& programFolder);
    // "Baskets/basket.txt" and the basket files it names (plain file names only). A missing file is
    // nothing to import.
    bool ImportLegacyBaskets(const QString& programFolder, CAddonError* error = nullptr);

    // ---- access
    // The first row's version, trimmed; empty on a failure.
    QString GetDbVersion(CAddonError* error = nullptr);
    bool SetDefaultAccount(const QString& account, CAddonError* error = nullptr);
    // Rewrites a basket's stocks in one transaction; a failing row is skipped (the others are
    // written). Index shares are kept with their rows.
    void SaveBasketStocks(qint32 basketNum, const std::vector<CBasketStock>& stocks);
    // In database order (the counter).
    std::vector<CBasketRow> Baskets(CAddonError* error = nullptr);
    std::vector<CBasketStock> BasketStocks(qint32 basketNum, CAddonError* error = nullptr);
    // Every basket's stocks in one query, baskets and their stocks in database order: the basket's name,
    // the symbol and the index shares (null: none stored).
    struct CIndexShares {
        QString basketName, symbol;
        QVariant shares;
    };
    std::vector<CIndexShares> AllIndexShares(CAddonError* error = nullptr);
    // The first basket of the name (without case), -1 for none.
    qint32 BasketNumber(const QString& name, CAddonError* error = nullptr);

    // A new basket from the lines of a basket text file, in one transaction: refused when a basket of
    // the name exists (without case) or a line's quantity is no number; empty lines are skipped. A line
    // without a destination takes listed or otc (BasketText::DefaultDestination).
    CBasketImport ImportBasket(const QString& name, const QString& button, const QStringList& lines,
                               const QString& listed, const QString& otc);
    // The prices of the lines imported into a basket while the add-on runs (symbol, price text; the
    // last line of a symbol wins).
    QList<QPair<QString, QString>> ImportPrices(qint32 basketNum) const;

    // Accounts and destinations: the lists the setup windows edit, sorted by name; storing
    // rewrites the table in one transaction (every listed destination enabled).
    CAccountList LoadAccounts(CAddonError* error = nullptr);
    bool StoreAccounts(const QStringList& accounts, const QString& defaultAccount, CAddonError* error = nullptr);
    QStringList LoadDestinations(CAddonError* error = nullptr);
    QStringList EnabledDestinations(CAddonError* error = nullptr);
    // The same in the order they were stored (the Add Stock and Edit Stock lists of Basket Setup and
    // the basket window's Add Stock).
    QStringList EnabledDestinationsAsStored(CAddonError* error = nullptr);
    bool StoreDestinations(const QStringList& destinations, CAddonError* error = nullptr);

    // A basket sequence number for today (date "yyyymmdd"): the first at or after wanted that no
    // copy of the add-on has taken today, taken for good; -1 when none is left up to 99999. Client
    // order ids carry it, so none is issued twice a day.
    qint32 TakeBasketSeqNum(const QString& date, qint32 wanted, CAddonError* error = nullptr);

private:
    bool Step(CSqlText change, CSqlText version, bool hasChange, CAddonError* error);
    bool RebuildDetailsWithDoubleQuantity(CAddonError* error);
    bool ImportBasketLines(const QDir& baskets, const QStringList& lines, CAddonError* error);

    QHash<qint32, QList<QPair<QString, QString>>> m_importPrices;
};
