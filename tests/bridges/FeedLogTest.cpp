// The bridges' day log: yesterday's file is replaced, today's is appended to, lines are cut.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "bridges/common/FeedLog.h"
#include "common/TestFiles.h"

namespace {

// The order of the members matters: the path is made from the folder and the log from the path,
// and at the end the log goes before its folder is removed.
struct LogFixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Tessaro.log"));
    CFeedLog log{path};
    LogFixture()
    {
        // Both clocks are fixed, so the tests can compare whole files byte for byte.
        log.today = [] { return QDate(2026, 12, 19); };
        log.now = [] { return QStringLiteral("10:11:12"); };
    }
};

// What each Open() writes: the date line, then 60 dashes, both behind the time. The date in the
// first line is what a later Open() judges the file by.
const QByteArray kHead = "[10:11:12] 12/19/26\n[10:11:12] " + QByteArray(60, '-') + "\n";

TEST(FeedLog, FirstLinesByCase)
{
    const struct {
        const char* name;
        QByteArray before; // null: no file
        bool kept;
    } cases[] = {
        {"no file", QByteArray(), false},
        {"today's", "[09:00:00] 12/19/26\nold line\n", true},
        {"yesterday's", "[09:00:00] 12/18/26\nold line\n", false},
        {"empty", "", false},
        {"short first line", "1/2/26\nold\n", false},
        {"not a date", "[09:00:00] hello world\n", false},
        {"today's, CRLF", "[09:00:00] 12/19/26\r\nold\r\n", true},
        {"first line past the buffer", QByteArray(600, 'x') + " 12/19/26\n", false},
    };
    for (const auto& c : cases) {
        LogFixture fx;
        // A null array means no file at all, while "" is empty but not null and so makes an empty
        // file.
        if (!c.before.isNull()) WriteFileBytes(fx.path, c.before);
        fx.log.Open();
        ASSERT_TRUE(fx.log.IsOpen()) << c.name;
        fx.log.Close();
        const QByteArray after = ReadFileBytes(fx.path);
        // A kept file stands in full before the new head; in the other cases the head is all there
        // is.
        EXPECT_EQ(after, (c.kept ? c.before : QByteArray()) + kHead) << c.name;
    }
}

TEST(FeedLog, SecondRunOfTheDayGetsASecondDateLine)
{
    LogFixture fx;
    fx.log.Open();
    fx.log.Write(QStringLiteral("first run"));
    // Opened again without a Close() between: the first run's line must already be in the file and
    // stay there.
    fx.log.Open();
    fx.log.Close();
    EXPECT_EQ(ReadFileBytes(fx.path), kHead + "[10:11:12] first run\n" + kHead);
}

TEST(FeedLog, LinesAreCutAndKeptOnOneLine)
{
    LogFixture fx;
    QStringList mirrored;
    // Set before Open(), so the mirror gets the two head lines as well: with the two writes below
    // that makes four.
    fx.log.mirror = [&](const QString& line) { mirrored << line; };
    fx.log.Open();
    fx.log.Write(QString(10000, u'a'));
    fx.log.Write(QStringLiteral("two\nlines"));
    fx.log.Close();
    const QList<QByteArray> lines = ReadFileBytes(fx.path).split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[2].size(), CFeedLog::LineBytes - 1);
    EXPECT_EQ(lines[3], "[10:11:12] two lines");
    ASSERT_EQ(mirrored.size(), 4);
    EXPECT_EQ(mirrored.last(), QStringLiteral("[10:11:12] two lines"));
}

TEST(FeedLog, WithoutAFileWritesNothing)
{
    CFeedLog log(QStringLiteral("/nonexistent-folder/Tessaro.log"));
    log.Open();
    EXPECT_FALSE(log.IsOpen());
    log.Write(QStringLiteral("dropped"));
}

// A pipe under the log's name holds nothing up: no log, at once.
TEST(FeedLog, APipeUnderItsNameIsNoLog)
{
    LogFixture fx;
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fx.path).constData(), 0600), 0);
    fx.log.Open();
    EXPECT_FALSE(fx.log.IsOpen());
    fx.log.Write(QStringLiteral("dropped"));
}

TEST(FeedLog, FileIsPrivate)
{
    LogFixture fx;
    fx.log.Open();
    EXPECT_EQ(QFile::permissions(fx.path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

} // namespace
