// The basket database: the first start, the version steps, the legacy import, widths and case,
// counters, accounts and destinations, sequence numbers shared by two copies, and statement texts
// that are never built from a value.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "addons/common/basketdb/BasketDb.h"
#include "common/TestFiles.h"

namespace {

// Drives CBasketDb on real files in a temporary folder: legacy text files are laid out first where
// a test needs them, Start or CreateDatabase and OpenDatabase bring up the database, and queries
// read back what was stored. The result of Start tells whether the file was new, whether the start
// went through and which messages are due. A second CBasketDb on the same folder plays a later
// start or another running copy. The last test opens no database and scans the add-on sources
// instead.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    WriteFileBytes(path, bytes);
}

class BasketDbTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QStringList Column(CSqlText sql)
    {
        QStringList out;
        db.Query(sql, {}, [&](const QSqlQuery& q) { out.append(q.value(0).toString()); });
        return out;
    }
    QStringList DetailColumns()
    {
        // Name and type are joined so that one text checks both, for example "intQty:REAL".
        // Ordering by cid gives the columns as they stand in the table, which the check on the
        // last column relies on.
        return Column("SELECT name || ':' || type FROM pragma_table_info('tblBasketDetails') ORDER BY cid");
    }

    // Declared before db on purpose of order: members are destroyed in reverse, so the database
    // object is gone before its folder is removed.
    QTemporaryDir dir;
    CBasketDb db;
};

TEST_F(BasketDbTest, FirstStartMakesTheCurrentFile)
{
    const CBasketDb::StartUp s = db.Start(dir.path());
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.created);
    EXPECT_EQ(s.version, QStringLiteral("5010"));
    // No account.txt of an older add-on: said once; no Baskets folder: nothing to say.
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].first, QStringLiteral("Error loading file."));
    EXPECT_EQ(s.messages[0].second, QStringLiteral("Account file does not exist."));
    // Ordered by rowid to compare the order of insertion, not the order by name.
    EXPECT_EQ(Column("SELECT strDest FROM tblDest WHERE intEnabled = 1 ORDER BY rowid"),
              CBasketDb::InitialDestinations());
    EXPECT_EQ(Column("SELECT count(*) FROM tblConfig"), QStringList{"1"});
    const QStringList columns = DetailColumns();
    EXPECT_TRUE(columns.contains(QStringLiteral("intQty:REAL")));
    EXPECT_EQ(columns.last(), QStringLiteral("nIndexShares:INTEGER"));
    // With a write-ahead log, readers can go on while another connection writes; later tests have
    // two objects on one file.
    EXPECT_EQ(Column("PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(Column("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tblBasketDetails'"),
              QStringList{"idxBasketDetailsBasket"});

    // A second start imports nothing again.
    CBasketDb again;
    const CBasketDb::StartUp s2 = again.Start(dir.path());
    EXPECT_FALSE(s2.created);
    EXPECT_TRUE(s2.messages.isEmpty());
    // Eight and not sixteen: the initial destinations are not inserted a second time.
    EXPECT_EQ(again.LoadDestinations().size(), 8);
}

TEST_F(BasketDbTest, AFailedBasketImportEndsTheFirstStartOnly)
{
    WriteFile(Path("account.txt"), "DEMO1\r\n");
    // The fourth field of "Bad" is not a number, so the import fails on its second row, when
    // "Tech" is already stored.
    WriteFile(Path("Baskets/basket.txt"), "Tech,Tech,tech.txt,1\nBad,Bad,bad.txt,many\n");
    WriteFile(Path("Baskets/tech.txt"), "IBM,100,NYSE\n");
    const CBasketDb::StartUp s = db.Start(dir.path());
    EXPECT_FALSE(s.ok);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].first, QStringLiteral("Error loading file."));
    // The file is there now: the next start imports nothing and goes on with what the first wrote.
    CBasketDb again;
    const CBasketDb::StartUp s2 = again.Start(dir.path());
    EXPECT_TRUE(s2.ok);
    EXPECT_FALSE(s2.created);
    EXPECT_TRUE(s2.messages.isEmpty());
    EXPECT_EQ(s2.version, QStringLiteral("5010"));
    // The row written before the failure stays; the failed import is neither undone nor taken up
    // again.
    ASSERT_EQ(again.Baskets().size(), 1u);
}

TEST_F(BasketDbTest, AnEmptyFileIsNewAndTheOldKindIsRefused)
{
    // The result is a state and not a length: -1 for no file, 0 for an empty one, 1 for one with
    // content.
    EXPECT_EQ(CBasketDb::CheckFileLength(Path("baskets.db")), -1);
    WriteFile(Path("baskets.db"), {});
    EXPECT_EQ(CBasketDb::CheckFileLength(Path("baskets.db")), 0);
    EXPECT_TRUE(db.Start(dir.path()).created);
    EXPECT_EQ(CBasketDb::CheckFileLength(Path("baskets.db")), 1);

    QTemporaryDir old;
    WriteFile(old.filePath(QStringLiteral("baskets.mdb")), "Standard Jet DB");
    CBasketDb other;
    const CBasketDb::StartUp s = other.Start(old.path());
    EXPECT_FALSE(s.ok);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].second, CBasketDb::LegacyDatabaseMessage());
    // The refused start must not leave a new database beside the old one.
    EXPECT_FALSE(QFileInfo::exists(old.filePath(QStringLiteral("baskets.db"))));
}

TEST_F(BasketDbTest, VersionSteps)
{
    struct Case {
        const char* stored;
        bool sharesBefore;
        const char* after;
        bool doubleQty;
        bool shares;
    };
    // From 1.2.x both steps apply: the quantity becomes REAL and the share column is added. From
    // 4010 or 4013 only the column is added. 5010 and the unknown 9.9 change nothing. In the last
    // two rows the column is there beforehand: the version still ends at 5010, and the quantity
    // keeps its type even from 1.2.0.
    const Case cases[] = {
        {"1.2.0", false, "5010", true, true},  {"1.2.1", false, "5010", true, true},
        {"4010", false, "5010", false, true},  {"4013", false, "5010", false, true},
        {"5010", false, "5010", false, false}, {"9.9", false, "9.9", false, false},
        {"4010", true, "5010", false, true},   {"1.2.0", true, "5010", false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("v%1.db").arg(n++));
        CBasketDb v;
        // CreateDatabase alone gives the older layout, without nIndexShares and without a version
        // row, so each case can put its own version into a file of its own.
        ASSERT_TRUE(v.CreateDatabase(path));
        ASSERT_TRUE(v.OpenDatabase(path));
        ASSERT_TRUE(v.Exec("INSERT INTO tblConfig(strDbVersion) VALUES(?)", {QLatin1String(c.stored)}));
        if (c.sharesBefore) {
            ASSERT_TRUE(v.Exec("ALTER TABLE tblBasketDetails ADD COLUMN nIndexShares INTEGER"));
        }
        ASSERT_TRUE(v.Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty) VALUES(1,'IBM',100)"));
        CAddonError e;
        EXPECT_TRUE(v.Upgrade(v.GetDbVersion(), &e)) << c.stored << " " << e.Text().toStdString();
        EXPECT_EQ(v.GetDbVersion(), QLatin1String(c.after)) << c.stored;
        QStringList columns;
        v.Query("SELECT name || ':' || type FROM pragma_table_info('tblBasketDetails')", {},
                [&](const QSqlQuery& q) { columns.append(q.value(0).toString()); });
        EXPECT_EQ(columns.contains(QStringLiteral("intQty:REAL")), c.doubleQty) << c.stored;
        EXPECT_EQ(columns.contains(QStringLiteral("nIndexShares:INTEGER")), c.shares) << c.stored;
        QStringList kept;
        v.Query("SELECT strSym || ' ' || intQty FROM tblBasketDetails", {},
                [&](const QSqlQuery& q) { kept.append(q.value(0).toString()); });
        // A REAL column turns the stored 100 into 100.0, so this text shows both that the row
        // survived the step and which type it now has.
        EXPECT_EQ(kept, QStringList{c.doubleQty ? "IBM 100.0" : "IBM 100"}) << c.stored;
    }
}

TEST_F(BasketDbTest, VersionReadTrimmedOrFailed)
{
    ASSERT_TRUE(db.CreateDatabase(Path("baskets.db")));
    ASSERT_TRUE(db.OpenDatabase(Path("baskets.db")));
    CAddonError e;
    EXPECT_EQ(db.GetDbVersion(&e), QString());
    // 3021 is the answer when tblConfig has no row to read.
    EXPECT_EQ(e.number, 3021);
    // Two rows: the first is the one read, with the blanks around it taken off.
    db.Exec("INSERT INTO tblConfig(strDbVersion) VALUES(' 5010 ')");
    db.Exec("INSERT INTO tblConfig(strDbVersion) VALUES('1.2.0')");
    EXPECT_EQ(db.GetDbVersion(&e), QStringLiteral("5010"));
    // The same object still held 3021 from the call above; a read that succeeds must clear it.
    EXPECT_FALSE(e);
}

TEST_F(BasketDbTest, LegacyImport)
{
    // The third account has 7 + 60 = 67 characters against a limit of 50, and "AFTER" stands
    // behind it to show that the import goes no further. Both line endings are accepted.
    WriteFile(Path("account.txt"), "DEMO1\r\n demo2 \nTOOLONG" + QByteArray(60, 'X') + "\nAFTER\n");
    // Only lines of exactly four fields make a basket, so "Three" and "Five" are passed over and
    // three baskets remain. A stock file that is missing or lies outside the folder does not stop
    // the import: the basket is kept without stocks.
    WriteFile(Path("Baskets/basket.txt"), "Tech, Tech ,tech.txt,1\n"
                                          "Three,fields,only\n"
                                          "Five,f,x.txt,1,1\n"
                                          "Escape,E,../outside.txt,0\n"
                                          "Missing,M,missing.txt,2.5\n");
    // Stock lines need exactly three fields: the last two lines have two and four and are dropped.
    WriteFile(Path("Baskets/tech.txt"), "IBM,100,NYSE\r\n MSFT ,2.5, ARCA\nONLY,2\nA,1,B,C\n");
    // This file really exists, so the empty "Escape" basket below cannot be put down to a missing
    // file.
    WriteFile(Path("outside.txt"), "EVIL,1,NYSE\n");
    const CBasketDb::StartUp s = db.Start(dir.path());
    ASSERT_TRUE(s.ok);
    // The over-wide account stops the account import: the rows before it stay.
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].first, QStringLiteral("Error loading file."));
    // The message text begins with the error number and a space; it is the number of a value too
    // wide for its column.
    EXPECT_TRUE(s.messages[0].second.startsWith(QStringLiteral("-2147217887 ")));
    EXPECT_EQ(Column("SELECT strAcct FROM tblAccount ORDER BY rowid"), QStringList({"DEMO1", " demo2 "}));

    const auto baskets = db.Baskets();
    ASSERT_EQ(baskets.size(), 3u);
    EXPECT_EQ(baskets[0].basketName, QStringLiteral("Tech"));
    EXPECT_EQ(baskets[0].buttonName, QStringLiteral("Tech")); // read trimmed
    EXPECT_EQ(baskets[0].type, QStringLiteral("B"));
    EXPECT_EQ(baskets[1].basketName, QStringLiteral("Escape"));
    EXPECT_EQ(baskets[2].onButton, 2); // 2.5 to even
    const auto stocks = db.BasketStocks(baskets[0].basketNum);
    ASSERT_EQ(stocks.size(), 2u);
    EXPECT_EQ(stocks[1].symbol, QStringLiteral("MSFT"));
    EXPECT_DOUBLE_EQ(stocks[1].quantity, 2.5);
    // The table keeps the blanks as imported; they are taken off only on reading, which is why the
    // stock above compares as "MSFT".
    EXPECT_EQ(Column("SELECT strSym FROM tblBasketDetails WHERE strSym = ' MSFT '"), QStringList{" MSFT "});
    // Nothing from outside the Baskets folder.
    EXPECT_TRUE(db.BasketStocks(baskets[1].basketNum).empty());
    // -1 stands for a name that no basket has.
    EXPECT_EQ(db.BasketNumber(QStringLiteral("EVIL")), -1);
}

TEST_F(BasketDbTest, WidthsCaseAndCounters)
{
    ASSERT_TRUE(db.Start(dir.path()).ok);
    CAddonError e;
    // 51 characters are refused and 50 go in, so the limit itself is allowed.
    EXPECT_FALSE(db.StoreAccounts({QString(51, QLatin1Char('A'))}, QString(), &e));
    EXPECT_EQ(e.number, -2147217887);
    EXPECT_TRUE(db.StoreAccounts({QString(50, QLatin1Char('A'))}, QString(), &e));

    ASSERT_TRUE(db.Exec("INSERT INTO tblBaskets(strBasketName,chType) VALUES(?,'B')", {QStringLiteral("Basket A")}));
    // Stored as "Basket A": the lookup by name ignores case.
    const qint32 first = db.BasketNumber(QStringLiteral("bASKET a"));
    EXPECT_GT(first, 0);
    // The table must be emptied here: a plain SQLite rowid would start again at 1, so a higher
    // number afterwards proves that the counter is remembered apart from the rows.
    ASSERT_TRUE(db.Exec("DELETE FROM tblBaskets"));
    ASSERT_TRUE(db.Exec("INSERT INTO tblBaskets(strBasketName,chType) VALUES(?,'B')", {QStringLiteral("Basket B")}));
    // A counter is never given again.
    EXPECT_GT(db.BasketNumber(QStringLiteral("Basket B")), first);
}

TEST_F(BasketDbTest, StocksRewrittenWithTheirIndexShares)
{
    ASSERT_TRUE(db.Start(dir.path()).ok);
    // Basket 7 has no row in tblBaskets; stocks are kept by number alone. The middle symbol has 11
    // characters, one that the column does not take.
    db.SaveBasketStocks(
        7,
        {{0, "IBM", 100, "NYSE", 40}, {0, QString(11, QLatin1Char('X')), 1, "NYSE", {}}, {0, "MSFT", 2.5, "ARCA", {}}});
    auto stocks = db.BasketStocks(7);
    ASSERT_EQ(stocks.size(), 2u); // the over-wide symbol alone is refused
    EXPECT_EQ(stocks[0].indexShares.toInt(), 40);
    // Shares that were not given come back as null and not as 0, so the two stay distinct.
    EXPECT_TRUE(stocks[1].indexShares.isNull());
    // -1 is what BasketNumber gives for an unknown name; saving under it must store nothing.
    db.SaveBasketStocks(-1, {{0, "GONE", 1, "NYSE", {}}});
    EXPECT_TRUE(db.BasketStocks(-1).empty());
}

TEST_F(BasketDbTest, AccountsAndDestinations)
{
    ASSERT_TRUE(db.Start(dir.path()).ok);
    // The default is matched without regard to case and comes back in its stored spelling.
    // Duplicates are kept, and the list is read back sorted by name.
    ASSERT_TRUE(db.StoreAccounts({"ZED", "ABC12", "ABC12"}, QStringLiteral("abc12")));
    CAccountList accounts = db.LoadAccounts();
    EXPECT_EQ(accounts.accounts, QStringList({"ABC12", "ABC12", "ZED"}));
    EXPECT_EQ(accounts.defaultAccount, QStringLiteral("ABC12"));
    ASSERT_TRUE(db.SetDefaultAccount(QStringLiteral("ZED")));
    EXPECT_EQ(db.LoadAccounts().defaultAccount, QStringLiteral("ZED"));
    // An account not in the list is added and becomes the default. The query below finds it alone,
    // so the mark on "ZED" must have been cleared.
    ASSERT_TRUE(db.SetDefaultAccount(QStringLiteral("NEW1")));
    EXPECT_EQ(Column("SELECT strAcct FROM tblAccount WHERE lngDefault = 1"), QStringList{"NEW1"});
    // Storing replaces the whole list, and an empty default leaves no account marked.
    ASSERT_TRUE(db.StoreAccounts({"ZED"}, QString()));
    EXPECT_EQ(db.LoadAccounts().defaultAccount, QString());

    // By name for the lists that sort them, as stored for the others.
    EXPECT_EQ(db.EnabledDestinations(),
              QStringList({"AMEX", "ARCA", "INCA", "INET", "NASDAQ", "NY/AM", "NYSE", "NYSE+"}));
    EXPECT_EQ(db.EnabledDestinationsAsStored(), CBasketDb::InitialDestinations());
    // Switched off, a destination leaves both enabled lists, but LoadDestinations still gives all
    // eight.
    db.Exec("UPDATE tblDest SET intEnabled = 0 WHERE strDest = 'INCA'");
    EXPECT_EQ(db.EnabledDestinations().size(), 7);
    EXPECT_FALSE(db.EnabledDestinationsAsStored().contains("INCA"));
    EXPECT_EQ(db.LoadDestinations().size(), 8);
    // Storing the names enables each of them again: "INCA" is back and the count returns to eight.
    ASSERT_TRUE(db.StoreDestinations(db.LoadDestinations()));
    EXPECT_EQ(db.EnabledDestinations().size(), 8);
    // An empty list is a valid one and clears the table.
    ASSERT_TRUE(db.StoreDestinations({}));
    EXPECT_TRUE(db.LoadDestinations().isEmpty());
}

TEST_F(BasketDbTest, BasketNumbersNeverTwiceADayAcrossCopies)
{
    ASSERT_TRUE(db.Start(dir.path()).ok);
    // Both objects work on one file, so a number taken by one must be seen by the other; a count
    // kept in memory would give 1 twice.
    CBasketDb copy;
    ASSERT_TRUE(copy.Start(dir.path()).ok);
    const QString today = QStringLiteral("20261219");
    // The second argument is the number wished for: it is given if still free that day, otherwise
    // a later one. So 1 gives 1, then 2 for the copy, and 3 is granted as asked.
    EXPECT_EQ(db.TakeBasketSeqNum(today, 1), 1);
    EXPECT_EQ(copy.TakeBasketSeqNum(today, 1), 2);
    EXPECT_EQ(db.TakeBasketSeqNum(today, 3), 3);
    // Set back to 1: the next free one.
    EXPECT_EQ(copy.TakeBasketSeqNum(today, 1), 4);
    EXPECT_EQ(db.TakeBasketSeqNum(today, 10), 10);
    EXPECT_EQ(db.TakeBasketSeqNum(today, 99999), 99999);
    CAddonError e;
    // 99999 is the last number of a day. Once it is taken there is none after it, and the call
    // gives -1 and fills the error.
    EXPECT_EQ(db.TakeBasketSeqNum(today, 99999, &e), -1);
    EXPECT_TRUE(e);
    // A new day starts again.
    EXPECT_EQ(copy.TakeBasketSeqNum(QStringLiteral("20261220"), 1), 1);
}

// Every statement of the add-ons is a literal handed to the one executor.
TEST(BasketDbSource, NoStatementTextBuiltFromAValue)
{
    // The patterns work on one line at a time. The second finds exec with any argument, while a
    // bare exec() passes. The third finds a QSqlQuery made from an argument, except one that
    // begins with m: q(m_db) passes, q("SELECT 1") does not.
    const QRegularExpression prepare(QStringLiteral("\\.prepare\\s*\\("));
    const QRegularExpression execWithText(QStringLiteral("\\.exec\\s*\\(\\s*[^)\\s]"));
    const QRegularExpression sqlObject(QStringLiteral("QSqlQuery\\s+\\w+\\s*\\(\\s*[^)m]"));
    int prepares = 0;
    // The macro must be a string literal, since it is joined to "/addons" at compile time. Only
    // .cpp and .h files are looked at, in all subfolders.
    QDirIterator it(QStringLiteral(ORVIX_SOURCE_DIR "/addons"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const std::string where = (path + QLatin1Char(':') + QString::number(i + 1)).toStdString();
            if (line.contains(prepare)) {
                ++prepares;
                // The whole call has to stand on one line in just this form; a line break inside
                // it or another variable name fails the test.
                EXPECT_TRUE(line.contains(QLatin1String("prepare(QLatin1String(sql.text))"))) << where;
            }
            EXPECT_FALSE(line.contains(execWithText)) << where << ": a statement run from a text";
            EXPECT_FALSE(line.contains(sqlObject)) << where << ": a query made from a text";
        }
    }
    // Exactly one place prepares statements. The count also guards the scan itself: a wrong folder
    // with no files would give 0 and fail here.
    EXPECT_EQ(prepares, 1);
}

} // namespace
