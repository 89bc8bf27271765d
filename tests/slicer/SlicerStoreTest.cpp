// slicer.ini, slicer.db and $SlicerLog.txt on a scratch folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "addons/common/AddOnLog.h"
#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerDb.h"
#include "addons/slicer/SlicerSettings.h"
#include "platform/IniFile.h"

namespace {
// A second connection to the add-on's file, as another reader would have.
QSqlDatabase Check(const Slicer::SlicerDb& db)
{
    // Qt replaces a connection added again under a name in use, so an existing "check" is looked
    // up instead of being added twice.
    QSqlDatabase c = QSqlDatabase::contains(QStringLiteral("check"))
                         ? QSqlDatabase::database(QStringLiteral("check"))
                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    // A new database name takes effect only when the connection is opened, so it is closed first.
    // Closing also ends every query made on an earlier call: a test that still needs its QSqlQuery
    // must not call Check or FirstColumn in between.
    c.close();
    c.setDatabaseName(db.Path());
    c.open();
    return c;
}

// The first column of every row a query on that second connection gives, in order.
QStringList FirstColumn(const Slicer::SlicerDb& db, const QString& select)
{
    // This reopens the shared connection, so a query the caller made on it before is no longer
    // usable afterwards.
    QSqlQuery q(Check(db));
    q.exec(select);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}
} // namespace

using namespace Slicer;

namespace {
QString Read(const QString& file, const char* section, const char* key)
{
    return Ini::ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"), file);
}
} // namespace

TEST(SlicerIni, FirstStartAppliesTheDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("slicer.ini"));
    const SlicerSettings s(ini);
    QString error;
    // Today's date is passed in, so the result does not hang on the clock. Load also writes what
    // it fills in: the reads below go to the file itself, not to the returned config.
    const SlicerConfig c = s.Load(QDate(2026, 3, 5), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Read(ini, "Sequence", "CurDate"), "20260305");
    EXPECT_EQ(Read(ini, "Sequence", "SeqNum"), "1");
    EXPECT_EQ(Read(ini, "Defaults", "StartTime"), "8:30:00 AM");
    EXPECT_EQ(Read(ini, "Defaults", "EndTime"), "3:00:00 PM");
    EXPECT_EQ(Read(ini, "Defaults", "Interval"), "10");
    EXPECT_EQ(c.start, QTime(8, 30));
    EXPECT_EQ(c.end, QTime(15, 0));
    EXPECT_EQ(c.interval, 10);
    EXPECT_FALSE(c.ignoreTotalQty);
    EXPECT_TRUE(c.quotesShown);

    // A placement and a hidden quote list apply though IgnoreTotalQty was never written.
    s.Save(100, 200, 11565, 12630, false);
    // The numbers handed to Save all differ, so a value that came back from the wrong key would
    // show. The first returns as top and the fourth as width.
    const SlicerConfig again = s.Load(QDate(2026, 3, 5));
    EXPECT_EQ(again.top, 100);
    EXPECT_EQ(again.width, 12630);
    EXPECT_FALSE(again.quotesShown);
}

TEST(SlicerIni, SequenceNumbersByDay)
{
    // curDate and seq are the texts put in the file before Load; the want fields are the numbers
    // Load must give, and error says whether it must also report one.
    struct Case {
        const char* curDate;
        const char* seq;
        int wantSeq, wantParent;
        bool error;
    };
    // Load runs for 5 March 2026 in each case. With 20260305 stored, the numbering goes on at 42
    // and 9; with 20260304 both numbers restart at 1. The text 40000 is refused as too large,
    // which restarts both and sets the error, while 2.5 is read as 2 and keeps the parent number
    // 9.
    const Case cases[] = {
        {"20260305", "42", 42, 9, false},  {"20260304", "42", 1, 1, false},
        {"3/5/2026", "42", 1, 1, false}, // a locale's text of the same day: a new numbering
        {"20260305", "40000", 1, 1, true}, {"20260305", "2.5", 2, 9, false},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps the keys Load writes in one case out of the next.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("slicer.ini"));
        Ini::WriteString(QStringLiteral("Sequence"), QStringLiteral("CurDate"), QString::fromLatin1(c.curDate), ini);
        Ini::WriteString(QStringLiteral("Sequence"), QStringLiteral("SeqNum"), QString::fromLatin1(c.seq), ini);
        Ini::WriteString(QStringLiteral("Sequence"), QStringLiteral("ParentSeqNum"), QStringLiteral("9"), ini);
        // A fraction in a whole-number setting is no error: 2.5 must come out as 2, so rounding a
        // half up to 3 would fail. The check is made only for the cases that load without an
        // error.
        Ini::WriteString(QStringLiteral("Defaults"), QStringLiteral("Interval"), QStringLiteral("2.5"), ini);
        QString error;
        const SlicerConfig cfg = SlicerSettings(ini).Load(QDate(2026, 3, 5), &error);
        EXPECT_EQ(cfg.seqNum, c.wantSeq) << c.curDate << c.seq;
        EXPECT_EQ(cfg.parentSeqNum, c.wantParent) << c.curDate << c.seq;
        EXPECT_EQ(!error.isEmpty(), c.error) << c.curDate << c.seq;
        if (!c.error) {
            EXPECT_EQ(cfg.interval, 2);
        }
        if (c.error) {
            EXPECT_EQ(error, "There was an error loading the ini file.\r\n6 Overflow");
        }
    }
}

TEST(SlicerDb, CreatedJournalledAndUpdated)
{
    QTemporaryDir dir;
    SlicerDb db;
    ASSERT_TRUE(db.Open(dir.path())) << db.LastError().toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("slicer.db"))));
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 31, 2));
    // The values are matched to the members by position alone, so a member added or moved in
    // JournalEntry shifts them. The apostrophe in O'Neil would break an SQL statement put together
    // from plain text.
    JournalEntry a{QStringLiteral("S-A1-1"),
                   QStringLiteral("O'Neil"),
                   QStringLiteral("XYZ"),
                   QStringLiteral("B"),
                   QStringLiteral("ARCA"),
                   10.5f,
                   100,
                   QStringLiteral("N/A"),
                   QStringLiteral("N"),
                   QStringLiteral("(Bid)"),
                   0.01f,
                   3};
    // Only the id and the expiry differ: a carries N/A, which is stored as 12:00:00, and b a real
    // time, which is stored as given.
    JournalEntry b = a;
    b.clOrdId = QStringLiteral("S-A1-2");
    b.expTime = QStringLiteral("15:29:59");
    ASSERT_TRUE(db.JournalSlice(a, now));
    ASSERT_TRUE(db.JournalSlice(b, now));
    JournalEntry bad = a;
    // Text that is neither N/A nor a time makes the call fail. No row is left behind either, as
    // the count of 2 further down shows.
    bad.expTime = QStringLiteral("soon");
    EXPECT_FALSE(db.JournalSlice(bad, now));

    // Another SQLite connection sees only committed data, so these reads also prove that
    // JournalSlice has finished its transaction.
    QSqlQuery q(Check(db));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT strClOrdId, strAcct, lngLvsQty, lngExecQty, strStatus, dtExpTime"
                                      " FROM tblOrders ORDER BY strClOrdId")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "O'Neil");
    // A new row starts with the whole order quantity of 100 still open and nothing executed.
    EXPECT_EQ(q.value(2).toInt(), 100);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString(), "Sending-N");
    EXPECT_EQ(q.value(5).toString(), "12:00:00");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(5).toString(), "15:29:59");

    // Record id of one row, client order id of the other: both change.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE tblOrders SET lngOrderRecordID = 77 WHERE strClOrdId = 'S-A1-2'")));
    OrderUpdate u;
    u.clOrderId = QStringLiteral("S-A1-1");
    u.recordId = 77;
    u.status = 15;
    u.cumQty = 40;
    u.leavesQty = 60;
    // The update reaches S-A1-1 by its client order id and S-A1-2 by record id 77, set just above.
    // One call therefore changes two rows, and the loop below checks both for status, open
    // quantity and time.
    ASSERT_TRUE(db.UpdateOrderStatus(u, QTime(9, 31, 5)));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT strStatus, lngLvsQty, dtOrderTime FROM tblOrders")));
    int rows = 0;
    while (q.next()) {
        ++rows;
        EXPECT_EQ(q.value(0).toString(), "Accept for Bid");
        EXPECT_EQ(q.value(1).toInt(), 60);
        EXPECT_EQ(q.value(2).toString(), "09:31:05");
    }
    EXPECT_EQ(rows, 2);
    // Status 18 is stored as an empty text, unlike 15, which gave "Accept for Bid". Both rows are
    // still matched, hence the count of 2.
    u.status = 18;
    ASSERT_TRUE(db.UpdateOrderStatus(u, QTime(9, 31, 6)));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM tblOrders WHERE strStatus = ''")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);

    // An update without a record id changes its own row only, not every row another such update left at 0.
    u.recordId = 0;
    u.clOrderId = QStringLiteral("S-A1-1");
    u.status = 14;
    ASSERT_TRUE(db.UpdateOrderStatus(u, QTime(9, 31, 7)));
    // No row has the id S-A1-3, yet the call succeeds. Were record id 0 used for matching, this
    // update would hit S-A1-1 and replace its "Pending New".
    u.clOrderId = QStringLiteral("S-A1-3");
    u.status = 8;
    ASSERT_TRUE(db.UpdateOrderStatus(u, QTime(9, 31, 8)));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT strStatus FROM tblOrders WHERE strClOrdId = 'S-A1-1'")) && q.next());
    EXPECT_EQ(q.value(0).toString(), "Pending New");
    // This brings S-A1-1 back to an empty status and record id 77, so that the reject below starts
    // from two rows with the same status and 60 open.
    u.status = 18;
    u.recordId = 77;
    u.clOrderId = QStringLiteral("S-A1-1");
    ASSERT_TRUE(db.UpdateOrderStatus(u, QTime(9, 31, 6)));

    // A refusal by the server marks its own row only.
    ASSERT_TRUE(db.RecordReject(QStringLiteral("S-A1-2")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT strClOrdId, strStatus, lngLvsQty FROM tblOrders ORDER BY strClOrdId")));
    QStringList marked;
    while (q.next())
        marked << q.value(0).toString() + u':' + q.value(1).toString() + u':' + q.value(2).toString();
    // Each entry reads id:status:open quantity. The two colons in a row are the empty status of
    // S-A1-1, which keeps its 60, while the rejected row drops to 0.
    EXPECT_EQ(marked, QStringList({"S-A1-1::60", "S-A1-2:Rejected:0"}));

    // This has to be checked while the rows still exist: SUM over an empty table is NULL, which
    // toInt also turns into 0.
    ASSERT_TRUE(db.ClearLeavesQuantities());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT SUM(lngLvsQty) FROM tblOrders")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    ASSERT_TRUE(db.ClearTradeDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM tblOrders")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Clearing removes the rows but must leave the schema, so both indexes are looked up after it.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name")));
    QStringList indexes;
    while (q.next())
        indexes << q.value(0).toString();
    EXPECT_TRUE(indexes.contains(QStringLiteral("ixOrdersClOrdId")));
    EXPECT_TRUE(indexes.contains(QStringLiteral("ixOrdersRecordId")));
}

// The file holds the slicer's own tables; one made while it went through the basket database (with that
// database's sequence table) opens with its journal and lists, without the stranger.
TEST(SlicerDb, OwnTablesOnlyAndOlderFilesOpen)
{
    QTemporaryDir dir;
    // SQLite lists its own helper tables here too, such as the sqlite_sequence that AUTOINCREMENT
    // creates, so the exact lists compared below rule those out as well.
    const auto tables = [](const SlicerDb& db) {
        return FirstColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    };
    {
        // The inner scope ends this SlicerDb and the query before the file is opened a second
        // time, as on a new start of the program.
        SlicerDb db;
        ASSERT_TRUE(db.Open(dir.path()));
        EXPECT_EQ(tables(db), QStringList({"tblAccount", "tblDest", "tblOrders"}));
        ASSERT_TRUE(db.ReplaceAccounts({QStringLiteral("A1")}));
        QSqlQuery q(Check(db));
        // These two statements turn the file into an older one: a table that is not the slicer's,
        // and a journal row with only two columns given.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE tblIssuedSeq (strDate TEXT NOT NULL, intBasketSeq INTEGER"
                                          " NOT NULL, UNIQUE (strDate, intBasketSeq))")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO tblOrders (strClOrdId, lngLvsQty) VALUES ('S-A1-9', 5)")));
    }
    // The query on this connection has gone out of scope, which Qt requires before a connection is
    // removed.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    SlicerDb db;
    ASSERT_TRUE(db.Open(dir.path())) << db.LastError().toStdString();
    // Opening has dropped tblIssuedSeq; the account and the journal row checked next show that
    // nothing else went with it.
    EXPECT_EQ(tables(db), QStringList({"tblAccount", "tblDest", "tblOrders"}));
    EXPECT_EQ(db.Accounts(), QStringList{"A1"});
    QSqlQuery q(Check(db));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT lngLvsQty FROM tblOrders WHERE strClOrdId = 'S-A1-9'")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
}

TEST(SlicerDb, AccountsAndDestinations)
{
    QTemporaryDir dir;
    SlicerDb db;
    ASSERT_TRUE(db.Open(dir.path()));
    ASSERT_TRUE(db.ReplaceAccounts({QStringLiteral("B2  "), QStringLiteral("a1"), QStringLiteral("O'Hara")}));
    // Trailing spaces are cut from "B2  ", and the order ignores case: by character code B2 would
    // come before a1.
    EXPECT_EQ(db.Accounts(), QStringList({QStringLiteral("a1"), QStringLiteral("B2"), QStringLiteral("O'Hara")}));
    ASSERT_TRUE(db.ReplaceAccounts({QStringLiteral("C3")}));
    EXPECT_EQ(db.Accounts(), QStringList({QStringLiteral("C3")}));
    ASSERT_TRUE(db.ReplaceDestinations({QStringLiteral("NSDQ"), QStringLiteral("ARCA")}));
    // The list comes back sorted, not in the order given, and a destination starts out enabled.
    EXPECT_EQ(db.Destinations(true), QStringList({QStringLiteral("ARCA"), QStringLiteral("NSDQ")}));
    QSqlQuery q(Check(db));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE tblDest SET intEnabled = 0 WHERE strDest = 'ARCA'")));
    // The change was made on the other connection, so this passes only if the list is read from
    // the file again. The argument true leaves out disabled destinations; false gives both.
    EXPECT_EQ(db.Destinations(true), QStringList({QStringLiteral("NSDQ")}));
    EXPECT_EQ(db.Destinations(false).size(), 2);
}

TEST(SlicerDb, SettingsListsReplacedTogether)
{
    QTemporaryDir dir;
    SlicerDb db;
    ASSERT_TRUE(db.Open(dir.path()));
    ASSERT_TRUE(db.ReplaceLists({QStringLiteral("A1")}, {QStringLiteral("ARCA"), QStringLiteral("ARCA")}));
    EXPECT_EQ(db.Accounts(), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(db.Destinations(true).size(), 2); // duplicates are kept
    // A failure in the second list rolls back the first: nothing the table held is lost.
    QSqlQuery q(Check(db));
    // A trigger is stored in the database file, so it also fires for inserts made by db on its own
    // connection. It refuses one value only, which makes the second list fail at a chosen point.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblDest WHEN NEW.strDest = 'BAD' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Check hands back the shared connection, and closing it makes sure that it holds no lock on
    // the file while ReplaceLists writes.
    Check(db).close();
    EXPECT_FALSE(db.ReplaceLists({QStringLiteral("B2")}, {QStringLiteral("BAD")}));
    EXPECT_EQ(db.Accounts(), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(db.Destinations(true).size(), 2);
}

TEST(SlicerIni, SettingsDialogDefaultsRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("slicer.ini"));
    const SlicerSettings s(ini);
    // Opening writes the missing times (kept even when the dialog is cancelled).
    DefaultsForm f = s.LoadDefaultsForm();
    EXPECT_EQ(Read(ini, "Defaults", "StartTime"), QStringLiteral("8:30:00 AM"));
    EXPECT_EQ(Read(ini, "Defaults", "EndTime"), QStringLiteral("3:00:00 PM"));
    EXPECT_EQ(f.start, QTime(8, 30));
    // Opening the dialog fills in the missing times but not the interval, whereas Load on a new
    // file writes 10 for it.
    EXPECT_EQ(f.interval, QString());
    EXPECT_FALSE(f.ignoreTotalQty);
    f.acct = QStringLiteral("A1");
    f.listedDest = QStringLiteral("ARCA");
    f.otcDest = QStringLiteral("NSDQ");
    f.start = QTime(9, 31);
    f.end = QTime(15, 45, 30);
    // The form holds the interval as typed text, so 2.5 returns unchanged below, although Load
    // reads the same text as the number 2.
    f.interval = QStringLiteral("2.5");
    f.buyPrice = QStringLiteral("(Bid)");
    f.sellPrice = QStringLiteral("10.25");
    f.ignoreTotalQty = true;
    s.SaveDefaultsForm(f);
    // Times are stored on a twelve-hour clock with seconds, so 15:45:30 becomes 3:45:30 PM, and a
    // set flag is stored as 1.
    EXPECT_EQ(Read(ini, "Defaults", "StartTime"), QStringLiteral("9:31:00 AM"));
    EXPECT_EQ(Read(ini, "Defaults", "EndTime"), QStringLiteral("3:45:30 PM"));
    EXPECT_EQ(Read(ini, "Defaults", "IgnoreTotalQty"), QStringLiteral("1"));
    const DefaultsForm back = s.LoadDefaultsForm();
    EXPECT_EQ(back.acct, f.acct);
    EXPECT_EQ(back.otcDest, f.otcDest);
    EXPECT_EQ(back.end, f.end);
    EXPECT_EQ(back.interval, f.interval);
    EXPECT_EQ(back.sellPrice, f.sellPrice);
    EXPECT_TRUE(back.ignoreTotalQty);
    SlicerConfig cfg;
    // ReadDefaults must understand what the dialog saved: both use the same keys and the same time
    // format.
    s.ReadDefaults(cfg);
    EXPECT_EQ(cfg.start, QTime(9, 31));
    EXPECT_TRUE(cfg.ignoreTotalQty);
    // A stored time that is no time of day opens as none and is written back unchanged.
    Ini::WriteString(QStringLiteral("Defaults"), QStringLiteral("StartTime"), QStringLiteral("soon"), ini);
    DefaultsForm odd = s.LoadDefaultsForm();
    // An unreadable time leaves start without a value, which is not the same as midnight. Saving
    // such a form must keep the stored text, or merely opening and confirming the dialog would
    // lose it.
    EXPECT_FALSE(odd.start);
    s.SaveDefaultsForm(odd);
    EXPECT_EQ(Read(ini, "Defaults", "StartTime"), QStringLiteral("soon"));
}

TEST(SlicerLog, OneQuotedLinePerCall)
{
    QTemporaryDir dir;
    ASSERT_TRUE(
        WriteSlicerLog(dir.path(), QStringLiteral("BUY~100~XYZ"), QDateTime(QDate(2026, 12, 31), QTime(9, 5, 1))));
    ASSERT_TRUE(WriteSlicerLog(dir.path(), QStringLiteral("SELL"), QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0))));
    QFile f(dir.filePath(QStringLiteral("$SlicerLog.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The stamp runs year, day, month, then the time: 31 December 2026, 09:05:01 gives
    // 20263112090501. A tilde parts it from the text. The file is opened without text mode, so the
    // CRLF line ends are compared as they are.
    EXPECT_EQ(f.readAll(), "\"20263112090501~BUY~100~XYZ\"\r\n\"20260503140000~SELL\"\r\n");
}

// The log is kept to its bound: the line that would pass it moves the file to one old copy first.
TEST(SlicerLog, KeptToItsSizeWithOneOldCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("$SlicerLog.txt"));
    // A hundred lines of this length come to about 10 MB, written to make the file pass its bound.
    const QString text(100000, u'x');
    const QDateTime when(QDate(2026, 3, 5), QTime(14, 0, 0));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(WriteSlicerLog(dir.path(), text, when));
    // The 19 bytes around the text are 14 for the stamp, 1 for the tilde, 2 for the quotes and 2
    // for CRLF, so a line takes 100019.
    const qint64 line = qint64(text.size()) + 19;
    EXPECT_LE(QFileInfo(path).size(), AddOnLogMaxBytes);
    EXPECT_LE(QFileInfo(path + QStringLiteral(".old")).size(), AddOnLogMaxBytes);
    // The file is moved only when the next line no longer fits, so the old copy has less than one
    // line of room left.
    EXPECT_GT(QFileInfo(path + QStringLiteral(".old")).size(), AddOnLogMaxBytes - line);
    // A later move replaces the old copy instead of adding another, so just the log and one copy
    // remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    // Nothing is lost but what went before the old copy: whole lines in both.
    EXPECT_EQ((QFileInfo(path).size() + QFileInfo(path + QStringLiteral(".old")).size()) % line, 0);
}

TEST(SlicerDb, TheJournalKeepsItsNewestRows)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 31, 2));
    JournalEntry e{QStringLiteral("S-A1-1"), QStringLiteral("A1"), QStringLiteral("XYZ"), QStringLiteral("B"),
                   QStringLiteral("ARCA"), 10.5f, 100, QStringLiteral("N/A"), QStringLiteral("N"),
                   QStringLiteral("(Bid)"), 0.01f, 3};
    // In this table rowid follows the order of insertion. Sorting by id text would put S-A1-10
    // before S-A1-2.
    const auto ids = [](const SlicerDb& db) {
        return FirstColumn(db, QStringLiteral("SELECT strClOrdId FROM tblOrders ORDER BY rowid"));
    };
    {
        SlicerDb db;
        // The bound is set before Open because opening prunes as well, as the second half of this
        // test relies on.
        db.SetMaxJournalRows(20);
        ASSERT_TRUE(db.Open(dir.path()));
        for (int i = 1; i <= 45; ++i) {
            e.clOrdId = QStringLiteral("S-A1-%1").arg(i);
            ASSERT_TRUE(db.JournalSlice(e, now)) << i;
        }
        // Pruned every tenth of the bound: never more than a tenth past it.
        const QStringList kept = ids(db);
        // A tenth of 20 is 2, so at most 22 rows may stand between two prunings. The newest row
        // must be there at all times.
        EXPECT_LE(kept.size(), 22);
        EXPECT_EQ(kept.last(), QStringLiteral("S-A1-45"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    // The next start keeps exactly the newest rows.
    SlicerDb db;
    db.SetMaxJournalRows(20);
    ASSERT_TRUE(db.Open(dir.path()));
    const QStringList kept = ids(db);
    ASSERT_EQ(kept.size(), 20);
    // Of 45 rows the last 20 stay, so the oldest one kept is number 45 - 20 + 1 = 26.
    EXPECT_EQ(kept.first(), QStringLiteral("S-A1-26"));
    EXPECT_EQ(kept.last(), QStringLiteral("S-A1-45"));
}
