/*
 * Creates, upgrades and fills the basket add-on's SQLite file, and serves the reads and writes of
 * baskets, accounts, destinations and sequence numbers on it. Start drives the life of the file:
 * it creates the tables at their oldest layout, imports the legacy text files, then lets Upgrade
 * walk the version steps, and the other operations count on the layout this leaves. Statements go
 * through the base class's Exec and Query, and changes that belong together are wrapped in
 * Transaction. Errors travel in an optional record that the next successful statement clears, so
 * several methods choose with care which record they hand on. Only the prices of imported baskets
 * are held in memory instead of the file.
 */
#include "addons/common/basketdb/BasketDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "addons/common/basketdb/BasketLegacy.h"
#include "addons/common/basketdb/BasketText.h"
#include "addons/common/util/AddonNumbers.h"
#include "platform/RegularFile.h"

namespace {
constexpr int kSqlFailure = CAddonDb::SqlFailure;
constexpr int kNoCurrentRecord = 3021;

// The tables as created (before the version steps), in creation order.
const CSqlText kCreate[] = {
    "CREATE TABLE tblAccount (strAcct TEXT COLLATE NOCASE CHECK (length(strAcct) <= 50), lngDefault INTEGER)",
    "CREATE TABLE tblBaskets (intBasketNum INTEGER PRIMARY KEY AUTOINCREMENT,"
    " strBasketName TEXT COLLATE NOCASE CHECK (length(strBasketName) <= 100),"
    " strButtonName TEXT COLLATE NOCASE CHECK (length(strButtonName) <= 50), intOnButton INTEGER,"
    " chType TEXT COLLATE NOCASE CHECK (length(chType) <= 1), sngDivisor REAL)",
    "CREATE TABLE tblBasketDetails (intRecordNum INTEGER PRIMARY KEY AUTOINCREMENT, intBasketNum INTEGER,"
    " strSym TEXT COLLATE NOCASE CHECK (length(strSym) <= 10), intQty INTEGER,"
    " strDest TEXT COLLATE NOCASE CHECK (length(strDest) <= 15), sngPrice REAL,"
    " strPriceType TEXT COLLATE NOCASE CHECK (length(strPriceType) <= 10), sngPriceDiff REAL, sngSO REAL,"
    " sngDE REAL, sngWeight REAL)",
    "CREATE INDEX idxBasketDetailsBasket ON tblBasketDetails(intBasketNum)",
    "CREATE TABLE tblConfig (strDbVersion TEXT COLLATE NOCASE CHECK (length(strDbVersion) <= 50))",
    "CREATE TABLE tblDest (strDest TEXT COLLATE NOCASE CHECK (length(strDest) <= 50), intEnabled INTEGER)",
    "CREATE TABLE tblOrders (TradeID INTEGER PRIMARY KEY AUTOINCREMENT, dtDate TEXT, dtTime TEXT,"
    " strClOrdId TEXT COLLATE NOCASE CHECK (length(strClOrdId) <= 100), intBasketSeq INTEGER,"
    " strAcct TEXT COLLATE NOCASE CHECK (length(strAcct) <= 50),"
    " strSym TEXT COLLATE NOCASE CHECK (length(strSym) <= 10),"
    " strSide TEXT COLLATE NOCASE CHECK (length(strSide) <= 1), sngOrdPrice REAL, lngOrdQty INTEGER,"
    " lngExecQty INTEGER, lngLvsQty INTEGER, strStatus TEXT COLLATE NOCASE CHECK (length(strStatus) <= 20),"
    " sngAvgExecPrice REAL)",
};

// The basket sequence numbers taken today by any copy of the add-on (not one of the file's versioned
// tables: made when missing).
const CSqlText kSeqTable = "CREATE TABLE IF NOT EXISTS tblIssuedSeq (strDate TEXT NOT NULL, intBasketSeq INTEGER"
                           " NOT NULL, UNIQUE (strDate, intBasketSeq))";
} // namespace

const QStringList& CBasketDb::InitialDestinations()
{
    static const QStringList names = {QStringLiteral("AMEX"),  QStringLiteral("ARCA"),   QStringLiteral("INCA"),
                                      QStringLiteral("INET"),  QStringLiteral("NASDAQ"), QStringLiteral("NYSE"),
                                      QStringLiteral("NYSE+"), QStringLiteral("NY/AM")};
    return names;
}

QString CBasketDb::LegacyDatabaseMessage()
{
    return QStringLiteral("The basket database baskets.mdb is of an older kind and cannot be read. Export its baskets "
                          "as basket text files where it was kept, then import them here.");
}

CBasketDb::CBasketDb() = default;

CBasketDb::~CBasketDb() = default;

int CBasketDb::CheckFileLength(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return -1;
    return info.size() > 0 ? 1 : 0;
}

bool CBasketDb::OpenDatabase(const QString& path, CAddonError* error)
{
    return CAddonDb::OpenDatabase(path, error) && Exec(kSeqTable, {}, error);
}

// The tables are made in one transaction, so a failing statement leaves none of them behind. The
// connection is closed again either way; Start opens it anew for the work that follows.
bool CBasketDb::CreateDatabase(const QString& path, CAddonError* error)
{
    if (!OpenDatabase(path, error)) return false;
    const bool made = Transaction(
        [&] {
            for (const CSqlText& sql : kCreate)
                if (!Exec(sql, {}, error)) return false;
            return true;
        },
        error);
    Close();
    return made;
}

bool CBasketDb::CreateInitialData(CAddonError* error)
{
    for (const QString& dest : InitialDestinations())
        if (!Exec("INSERT INTO tblDest(strDest,intEnabled) VALUES(?,1)", {dest}, error)) return false;
    // A new file is stamped with the oldest version on purpose: the tables were made in that
    // layout, and Upgrade then takes them through the same steps as an old file.
    return Exec("INSERT INTO tblConfig(strDbVersion) VALUES('1.2.0')", {}, error);
}

// Runs one version step. When the change fails, the version is still written and the step counts
// as done: if nIndexShares is already there, ADD COLUMN fails, yet the file becomes 5010 and the
// result is true. When the change works but the version update fails, that update is tried once
// more, and only this second failure reaches the caller. With hasChange false the change text is
// not run.
bool CBasketDb::Step(CSqlText change, CSqlText version, bool hasChange, CAddonError* error)
{
    // A failed step still ends at its version, so that it is never tried again.
    if ((!hasChange || Exec(change)) && Exec(version)) return Done(error);
    return Exec(version, {}, error);
}

bool CBasketDb::UpgradeTo121(CAddonError* error)
{
    return Step("", "UPDATE tblConfig SET strDbVersion = '1.2.1'", false, error);
}

// Record numbers are copied along, so the stocks keep their order, which is read by intRecordNum.
// The order of statements matters: the old index goes with the dropped table, and only then is its
// name free for the new one. All of it is one transaction, so a failure part way leaves the old
// table and its rows as they were.
bool CBasketDb::RebuildDetailsWithDoubleQuantity(CAddonError* error)
{
    // The engine changes no column's type: the table is made again with the quantity a double.
    return Transaction(
        [&] {
            return Exec("CREATE TABLE tblBasketDetailsNew (intRecordNum INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " intBasketNum INTEGER, strSym TEXT COLLATE NOCASE CHECK (length(strSym) <= 10), intQty REAL,"
                        " strDest TEXT COLLATE NOCASE CHECK (length(strDest) <= 15), sngPrice REAL,"
                        " strPriceType TEXT COLLATE NOCASE CHECK (length(strPriceType) <= 10), sngPriceDiff REAL,"
                        " sngSO REAL, sngDE REAL, sngWeight REAL)",
                        {}, error) &&
                   Exec(
                       "INSERT INTO tblBasketDetailsNew (intRecordNum, intBasketNum, strSym, intQty, strDest, sngPrice,"
                       " strPriceType, sngPriceDiff, sngSO, sngDE, sngWeight) SELECT intRecordNum, intBasketNum,"
                       " strSym, intQty, strDest, sngPrice, strPriceType, sngPriceDiff, sngSO, sngDE, sngWeight"
                       " FROM tblBasketDetails",
                       {}, error) &&
                   Exec("DROP TABLE tblBasketDetails", {}, error) &&
                   Exec("ALTER TABLE tblBasketDetailsNew RENAME TO tblBasketDetails", {}, error) &&
                   Exec("CREATE INDEX idxBasketDetailsBasket ON tblBasketDetails(intBasketNum)", {}, error);
        },
        error);
}

bool CBasketDb::UpgradeTo4010(CAddonError* error)
{
    // A file made with nIndexShares already there keeps its layout.
    bool hasShares = false;
    // The rebuild copies a fixed list of columns without nIndexShares, so running it on a table
    // that has that column would lose the index shares.
    Query("SELECT name FROM pragma_table_info('tblBasketDetails') WHERE name = 'nIndexShares'", {},
          [&](const QSqlQuery&) { hasShares = true; });
    // The result is ignored: after a failed rebuild the old table stays and the version moves on
    // all the same.
    if (!hasShares) RebuildDetailsWithDoubleQuantity(nullptr);
    return Step("", "UPDATE tblConfig SET strDbVersion = '4010'", false, error);
}

bool CBasketDb::UpgradeTo4013(CAddonError* error)
{
    return Step("", "UPDATE tblConfig SET strDbVersion = '4013'", false, error);
}

bool CBasketDb::UpgradeTo5010(CAddonError* error)
{
    return Step("ALTER TABLE tblBasketDetails ADD COLUMN nIndexShares INTEGER",
                "UPDATE tblConfig SET strDbVersion = '5010'", true, error);
}

// Finds the file's version in the list and runs that step and those after it; the table's order is
// therefore the order of the versions. From "4010" the steps to 4013 and 5010 run. A version that
// is not listed, such as "5010" or an empty text, runs none and still succeeds.
bool CBasketDb::Upgrade(const QString& version, CAddonError* error)
{
    using StepFn = bool (CBasketDb::*)(CAddonError*);
    const std::pair<const char*, StepFn> steps[] = {{"1.2.0", &CBasketDb::UpgradeTo121},
                                                    {"1.2.1", &CBasketDb::UpgradeTo4010},
                                                    {"4010", &CBasketDb::UpgradeTo4013},
                                                    {"4013", &CBasketDb::UpgradeTo5010}};
    bool run = false;
    for (const auto& [from, step] : steps) {
        // Once set, run stays set, so the later steps follow without comparing the version again.
        run = run || version == QLatin1String(from);
        if (run && !(this->*step)(error)) return false;
    }
    return Done(error);
}

QString CBasketDb::GetDbVersion(CAddonError* error)
{
    QString version;
    bool found = false;
    // A record of its own, because the check for an empty table needs to know whether the query
    // failed even when the caller passes no error.
    CAddonError e;
    Query(
        "SELECT strDbVersion FROM tblConfig ORDER BY rowid LIMIT 1", {},
        [&](const QSqlQuery& q) {
            version = Text(q, 0);
            found = true;
        },
        &e);
    if (!e && !found) e = {kNoCurrentRecord, QStringLiteral("Either BOF or EOF is True: there is no current record")};
    if (error) *error = e;
    return e ? QString() : version;
}

namespace {
bool ReadLegacyFile(const QString& path, QStringList& lines)
{
    QFile file;
    // The size is tested before the read, so a longer file is refused as a whole instead of being
    // cut off; one of exactly the limit is still read. On false, lines is left untouched.
    if (RegularFile::OpenForReading(path, file) != RegularFile::Opened::Yes || file.size() > CBasketDb::MaxLegacyFileBytes) return false;
    lines = BasketLegacy::Lines(file.read(CBasketDb::MaxLegacyFileBytes));
    return true;
}
} // namespace

QString CBasketDb::ImportLegacyAccounts(const QString& programFolder)
{
    const QString path = QDir(programFolder).filePath(QStringLiteral("account.txt"));
    // Said once, at the start that makes the file; the start goes on to the baskets.
    if (!QFileInfo::exists(path)) return QStringLiteral("Account file does not exist.");
    QStringList lines;
    if (!ReadLegacyFile(path, lines)) return QStringLiteral("75 Path/File access error");
    CAddonError e;
    // The transaction is given nullptr instead of &e, since its successful COMMIT would clear the
    // failure that ended the loop. Work returns true even then, because false would roll back the
    // rows already written.
    Transaction(
        [&] {
            for (const QString& line : lines)
                // The rows before a failure stay.
                if (!Exec("INSERT INTO tblAccount(strAcct) VALUES(?)", {line}, &e)) break;
            return true;
        },
        nullptr);
    // The engine's generic failure is not shown.
    if (!e || e.number == kSqlFailure) return {};
    // What gets here is a refusal by a column's rule, for example an account of 51 characters
    // where strAcct takes 50.
    return e.Text();
}

bool CBasketDb::ImportLegacyBaskets(const QString& programFolder, CAddonError* error)
{
    const QDir baskets(QDir(programFolder).filePath(QStringLiteral("Baskets")));
    QStringList lines;
    if (!ReadLegacyFile(baskets.filePath(QStringLiteral("basket.txt")), lines)) return Done(error);
    // What was written before a failure stays.
    bool ok = true;
    // The outcome is carried out in ok, as returning false from work would undo the baskets
    // already written. No error is passed, so that COMMIT does not clear the one ImportBasketLines
    // filled.
    Transaction([&] {
        ok = ImportBasketLines(baskets, lines, error);
        return true;
    });
    return ok;
}

// Writes a basket row for each usable line, then the stocks from the file that line names. It
// opens no transaction itself; the caller's one covers the whole run. The inserts name only
// columns that the oldest layout has, because the import runs before Upgrade.
bool CBasketDb::ImportBasketLines(const QDir& baskets, const QStringList& lines, CAddonError* error)
{
    qint32 current = 0;
    for (const QString& line : lines) {
        bool failed = false;
        // There are two ways to get no basket: failed ends the whole import with an error, while
        // an empty result without it only skips the line. Stock lines are treated the same way.
        const auto basket = BasketLegacy::ParseBasketLine(line, &failed);
        if (failed) return Fail(error, 13, QStringLiteral("Type mismatch"));
        if (!basket) continue;
        if (!Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,?,'B')",
                  {basket->name, basket->button, int(basket->onButton)}, error))
            return false;
        // The counter assigns the number during the insert, so it is read back by name; the stock
        // rows below are linked through it.
        Query("SELECT intBasketNum FROM tblBaskets WHERE strBasketName = ? ORDER BY intBasketNum LIMIT 1",
              {basket->name}, [&](const QSqlQuery& q) { current = q.value(0).toInt(); });
        // A name that could leave the Baskets folder is not followed.
        QStringList stocks;
        // The name is checked first, so a refused one is never opened. Either way the basket row
        // stays, without stocks, and the next line is taken.
        if (!BasketLegacy::IsPlainFileName(basket->file) || !ReadLegacyFile(baskets.filePath(basket->file), stocks))
            continue;
        for (const QString& stockLine : stocks) {
            const auto stock = BasketLegacy::ParseStockLine(stockLine, &failed);
            if (failed) return Fail(error, 13, QStringLiteral("Type mismatch"));
            if (!stock) continue;
            if (!Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                      {current, stock->symbol, stock->quantity, stock->destination}, error))
                return false;
        }
    }
    return Done(error);
}

CBasketDb::StartUp CBasketDb::Start(const QString& programFolder)
{
    StartUp s;
    const QDir folder(programFolder);
    const QString path = folder.filePath(QLatin1String(FileName));
    const int length = CheckFileLength(path);
    // This has to come before anything is created: once a baskets.db exists, the test no longer
    // holds and the user would not be told of the old file. An empty baskets.db gives 0, not -1,
    // and is filled as a new one.
    if (length < 0 && QFileInfo::exists(folder.filePath(QLatin1String(LegacyFileName)))) {
        s.messages.append({QStringLiteral("Hampery"), LegacyDatabaseMessage()});
        return s;
    }
    CAddonError e;
    s.created = length <= 0;
    if (s.created && !CreateDatabase(path, &e)) {
        s.messages.append({QStringLiteral("Database Error."), e.Text()});
        return s;
    }
    if (!OpenDatabase(path, &e)) {
        s.messages.append({QStringLiteral("Database Error."), e.Text()});
        return s;
    }
    // The initial data, the basket import and a version step that fails twice end the start; only
    // the account import's failure lets it go on.
    if (s.created) {
        if (!CreateInitialData(&e)) {
            s.messages.append({QStringLiteral("Database Error."), e.Text()});
            return s;
        }
        // The imports run only for a file created in this start, which keeps them from adding the
        // same accounts and baskets again next time. They come before Upgrade, so the imported
        // rows pass through the table rebuild too.
        const QString accounts = ImportLegacyAccounts(programFolder);
        if (!accounts.isEmpty()) s.messages.append({QStringLiteral("Error loading file."), accounts});
        if (!ImportLegacyBaskets(programFolder, &e)) {
            s.messages.append({QStringLiteral("Error loading file."), e.Text()});
            return s;
        }
    }
    const QString version = GetDbVersion(&e);
    // A version that cannot be read is reported but does not end the start: the empty text matches
    // no step, so Upgrade changes nothing and succeeds.
    if (e) s.messages.append({QStringLiteral("Database Error."), QStringLiteral("Could not get database version.")});
    if (!Upgrade(version, &e)) {
        s.messages.append({QStringLiteral("Database Error."), e.Text()});
        return s;
    }
    // Read back from the file, so the result tells what is stored there and not what the steps
    // were meant to reach.
    s.version = GetDbVersion();
    s.ok = true;
    return s;
}

bool CBasketDb::SetDefaultAccount(const QString& account, CAddonError* error)
{
    bool listed = false;
    return Transaction(
        [&] {
            // The comparison is exact, while the column itself compares without case. With "abc1"
            // stored and "ABC1" asked for, listed stays false and a second row "ABC1" is added as
            // the default. The flags are cleared first, so no earlier default survives.
            if (!Query(
                    "SELECT strAcct FROM tblAccount", {},
                    [&](const QSqlQuery& q) { listed = listed || q.value(0).toString() == account; }, error) ||
                !Exec("UPDATE tblAccount SET lngDefault = 0", {}, error))
                return false;
            if (!listed) return Exec("INSERT INTO tblAccount(strAcct,lngDefault) VALUES(?,1)", {account}, error);
            // Exact: the rows spelled as the account.
            return Exec("UPDATE tblAccount SET lngDefault = 1 WHERE strAcct = ? COLLATE BINARY", {account}, error);
        },
        error);
}

void CBasketDb::SaveBasketStocks(qint32 basketNum, const std::vector<CBasketStock>& stocks)
{
    // BasketNumber gives -1 when it finds no basket; going on would store stocks that belong to
    // none.
    if (basketNum == -1) return;
    Transaction([&] {
        Exec("DELETE FROM tblBasketDetails WHERE intBasketNum = ?", {basketNum});
        // The result of each insert is ignored on purpose: a width refusal undoes only its own
        // statement and leaves the transaction open for the rest. The rows get fresh record
        // numbers in the order of the vector, so a recordNum read before the save no longer
        // identifies its row.
        for (const CBasketStock& s : stocks)
            Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest,nIndexShares) VALUES(?,?,?,?,?)",
                 {basketNum, s.symbol, s.quantity, s.destination, s.indexShares});
        return true;
    });
}

std::vector<CBasketRow> CBasketDb::Baskets(CAddonError* error)
{
    std::vector<CBasketRow> rows;
    Query(
        "SELECT intBasketNum, strBasketName, strButtonName, intOnButton, chType FROM tblBaskets"
        " ORDER BY intBasketNum",
        {},
        [&](const QSqlQuery& q) {
            // The values are listed in the member order of CBasketRow, where type comes before
            // onButton, so column 4 is placed ahead of column 3.
            rows.push_back({q.value(0).toInt(), Text(q, 1), Text(q, 2), Text(q, 4), q.value(3).toInt()});
        },
        error);
    return rows;
}

std::vector<CBasketStock> CBasketDb::BasketStocks(qint32 basketNum, CAddonError* error)
{
    std::vector<CBasketStock> rows;
    Query(
        "SELECT intRecordNum, strSym, intQty, strDest, nIndexShares FROM tblBasketDetails WHERE intBasketNum = ?"
        " ORDER BY intRecordNum",
        {basketNum},
        [&](const QSqlQuery& q) {
            // The index shares are passed on as the raw QVariant, since converting them to a
            // number would turn "none stored" into 0.
            rows.push_back({q.value(0).toInt(), Text(q, 1), q.value(2).toDouble(), Text(q, 3), q.value(4)});
        },
        error);
    return rows;
}

std::vector<CBasketDb::CIndexShares> CBasketDb::AllIndexShares(CAddonError* error)
{
    std::vector<CIndexShares> rows;
    // Being an inner join, this gives no row for a basket without stocks, nor for stocks whose
    // basket number is not in tblBaskets.
    Query(
        "SELECT b.strBasketName, d.strSym, d.nIndexShares FROM tblBaskets b"
        " JOIN tblBasketDetails d ON d.intBasketNum = b.intBasketNum ORDER BY b.intBasketNum, d.intRecordNum",
        {},
        [&](const QSqlQuery& q) {
            rows.push_back({Text(q, 0), Text(q, 1), q.value(2)});
        },
        error);
    return rows;
}

qint32 CBasketDb::BasketNumber(const QString& name, CAddonError* error)
{
    // Stays -1 both when no basket has the name and when the query fails; only error tells the two
    // apart.
    qint32 num = -1;
    Query(
        "SELECT intBasketNum FROM tblBaskets WHERE strBasketName = ? ORDER BY intBasketNum LIMIT 1", {name},
        [&](const QSqlQuery& q) { num = q.value(0).toInt(); }, error);
    return num;
}

CAccountList CBasketDb::LoadAccounts(CAddonError* error)
{
    CAccountList list;
    Query(
        "SELECT strAcct, lngDefault FROM tblAccount ORDER BY strAcct, rowid", {},
        [&](const QSqlQuery& q) {
            list.accounts.append(Text(q, 0));
            // Imported accounts have no lngDefault, and a null reads as 0 here. If several rows
            // are marked, the last in the sort order wins.
            if (q.value(1).toInt() == 1) list.defaultAccount = list.accounts.last();
        },
        error);
    return list;
}

bool CBasketDb::StoreAccounts(const QStringList& accounts, const QString& defaultAccount, CAddonError* error)
{
    return Transaction(
        [&] {
            if (!Exec("DELETE FROM tblAccount", {}, error)) return false;
            for (const QString& a : accounts)
                if (!Exec("INSERT INTO tblAccount(strAcct) VALUES(?)", {a}, error)) return false;
            // The inserts leave lngDefault null, so it is set to 0 throughout before one account
            // is marked. This match ignores case, unlike the one in SetDefaultAccount. A default
            // that is not in the list marks no row, and the call still succeeds.
            return Exec("UPDATE tblAccount SET lngDefault = 0", {}, error) &&
                   Exec("UPDATE tblAccount SET lngDefault = 1 WHERE strAcct = ?", {defaultAccount}, error);
        },
        error);
}

// Disabled destinations are included here. StoreDestinations writes what it is given as enabled,
// so storing this list back enables them as well.
QStringList CBasketDb::LoadDestinations(CAddonError* error)
{
    QStringList list;
    Query(
        "SELECT strDest FROM tblDest ORDER BY strDest, rowid", {}, [&](const QSqlQuery& q) { list.append(Text(q, 0)); },
        error);
    return list;
}

// Works in three stages: refuse a name in use, parse all lines into memory, then store the basket
// and its stocks in one transaction. A bad quantity in the last line therefore leaves the file
// unchanged. The prices are remembered only after the commit.
CBasketImport CBasketDb::ImportBasket(const QString& name, const QString& button, const QStringList& lines,
                                      const QString& listed, const QString& otc)
{
    CBasketImport r;
    const auto refuse = [&r](const char* caption, const QString& message) {
        r.caption = QString::fromLatin1(caption);
        r.message = message;
        return r;
    };
    CAddonError e;
    if (BasketNumber(name, &e) >= 0)
        return refuse("Error loading basket.", QStringLiteral("There is an existing basket with this name.\r\n"
                                                              "Please choose a different basket name."));
    QStringList valid;
    Query("SELECT strDest FROM tblDest WHERE intEnabled = 1 ORDER BY strDest, rowid", {},
          [&](const QSqlQuery& q) { valid.append(q.value(0).toString()); });
    // Every line is checked before anything is stored.
    struct Stock {
        QString symbol, destination;
        double quantity;
    };
    std::vector<Stock> stocks;
    QList<QPair<QString, QString>> prices;
    QStringList invalid;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        const BasketText::ImportLine line = BasketText::ParseLine(lines[i]);
        double quantity = 0;
        if (!AddonNumbers::StrictNumber(line.quantity, &quantity, QLocale::c()))
            return refuse("Basket Import Error",
                          QStringLiteral("Line %1: the quantity \"%2\" is not a number. Nothing was imported.")
                              .arg(i + 1)
                              .arg(line.quantity));
        QString dest = line.destination;
        // A filled-in default is not checked against the enabled destinations. The check below is
        // case-sensitive, so "arca" is reported as invalid where "ARCA" is enabled, but its line
        // is stored all the same.
        if (dest.isEmpty())
            dest = BasketText::DefaultDestination(line.symbol, listed, otc);
        else if (!valid.contains(dest))
            invalid.append(dest);
        if (!line.price.isEmpty()) prices.append({line.symbol, line.price});
        stocks.push_back({line.symbol, dest, quantity});
    }
    const bool stored = Transaction(
        [&] {
            if (!Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                      {name, button}, &e))
                return false;
            // The new row is not committed yet, but the same connection already sees it.
            r.basketNum = BasketNumber(name, &e);
            if (r.basketNum < 0) return false;
            for (const Stock& s : stocks)
                if (!Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                          {r.basketNum, s.symbol, s.quantity, s.destination}, &e))
                    return false;
            return true;
        },
        &e);
    if (!stored) {
        // Work may have set the number before a later insert failed; after the rollback that
        // basket does not exist.
        r.basketNum = 0;
        return refuse("Basket Import Error.", QStringLiteral("The basket could not be imported.\r\n") + e.Text());
    }
    auto& kept = m_importPrices[r.basketNum];
    // An earlier price of the same symbol is removed before the new one is appended. From IBM 10,
    // MSFT 20, IBM 11 the kept list becomes MSFT 20, IBM 11, while the returned prices still hold
    // all three.
    for (const auto& price : prices) {
        kept.removeIf([&](const QPair<QString, QString>& p) { return p.first == price.first; });
        kept.append(price);
    }
    r.ok = true;
    r.invalidDestinations = invalid;
    r.prices = prices;
    return r;
}

QList<QPair<QString, QString>> CBasketDb::ImportPrices(qint32 basketNum) const
{
    // A basket with nothing remembered gives an empty list, and value adds no entry for it.
    return m_importPrices.value(basketNum);
}

QStringList CBasketDb::EnabledDestinations(CAddonError* error)
{
    QStringList list;
    Query(
        "SELECT strDest FROM tblDest WHERE intEnabled = 1 ORDER BY strDest, rowid", {},
        [&](const QSqlQuery& q) { list.append(Text(q, 0)); }, error);
    return list;
}

QStringList CBasketDb::EnabledDestinationsAsStored(CAddonError* error)
{
    QStringList list;
    Query(
        "SELECT strDest FROM tblDest WHERE intEnabled = 1 ORDER BY rowid", {},
        [&](const QSqlQuery& q) { list.append(Text(q, 0)); }, error);
    return list;
}

// The rows are inserted in the order of the list, which is the order EnabledDestinationsAsStored
// later reads back by rowid. A refused name rolls back the deletion too, so the old list stays.
bool CBasketDb::StoreDestinations(const QStringList& destinations, CAddonError* error)
{
    return Transaction(
        [&] {
            if (!Exec("DELETE FROM tblDest", {}, error)) return false;
            for (const QString& d : destinations)
                if (!Exec("INSERT INTO tblDest(strDest,intEnabled) VALUES(?,1)", {d}, error)) return false;
            return true;
        },
        error);
}

// BEGIN IMMEDIATE takes the write lock before the numbers are read, so two copies of the add-on
// cannot both find the same one free. Rows of other dates are deleted first, which keeps the table
// to a single day.
qint32 CBasketDb::TakeBasketSeqNum(const QString& date, qint32 wanted, CAddonError* error)
{
    qint32 taken = -1;
    Transaction(
        [&] {
            if (!Exec("DELETE FROM tblIssuedSeq WHERE strDate <> ?", {date}, error)) return false;
            QList<qint32> used;
            if (!Query(
                    "SELECT intBasketSeq FROM tblIssuedSeq WHERE strDate = ? AND intBasketSeq >= ?"
                    " ORDER BY intBasketSeq",
                    {date, wanted}, [&](const QSqlQuery& q) { used.append(q.value(0).toInt()); }, error))
                return false;
            qint32 n = std::max(wanted, 1);
            // This relies on the ascending order of the query. With wanted 5 and 5, 6 and 8 taken,
            // n moves to 6, then to 7; 8 does not match, and the gap at 7 is used.
            for (qint32 u : used)
                if (u == n) ++n;
            // Failing here rolls the transaction back, so the deletion of other days' rows is
            // undone too and taken is still -1.
            if (n > 99999) return Fail(error, 6, QStringLiteral("Overflow"));
            if (!Exec("INSERT INTO tblIssuedSeq(strDate,intBasketSeq) VALUES(?,?)", {date, n}, error)) return false;
            taken = n;
            return true;
        },
        error);
    return taken;
}
