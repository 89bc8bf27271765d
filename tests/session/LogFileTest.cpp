// The day's log: one file a day, its first two lines, the line form, no password.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/WallClock.h"
#include "session/SessionTestUtil.h"

namespace {

const QString kLog = "$JuxLog.txt";

QString Mdy(const QDate& d)
{
    // The month comes first and the year has two digits: 5 March 2024 becomes "03/05/24". Both the
    // prepared first lines and the expected date line are made with it.
    return d.toString("MM/dd/yy");
}

} // namespace

TEST(LogFile, DayRule)
{
    const QDate today = WallClock::Today();
    const struct {
        const char* name;
        // An empty string makes a file without text while a null one makes no file, so the loop
        // asks isNull() and not isEmpty().
        QString firstLine; // null: no file
        bool kept;
    } cases[] = {
        {"yesterday", "[09:00:00] " + Mdy(today.addDays(-1)) + "\r\n[09:00:00] old line\r\n", false},
        {"today", "[09:00:00] " + Mdy(today) + "\r\n[09:00:00] old line\r\n", true},
        {"empty", "", false},
        {"no date", "[09:00:00] something\r\n[09:00:00] old line\r\n", false},
        {"none", QString(), false},
    };
    for (const auto& c : cases) {
        TempWorkDir dir;
        if (!c.firstLine.isNull()) WriteUtf16File(dir.Path(kLog), c.firstLine);
        {
            // The inner block ends the object before the file is read back, so the text is looked
            // at only after its writer is gone.
            CGlobal g;
            g.ParseCommandLine({"/Pid:demo"});
            g.OpenLogFile();
            ASSERT_TRUE(g.IsLogOpen()) << c.name;
            g.WriteLog("new line");
        }
        const QString text = dir.Read(kLog);
        EXPECT_EQ(text.contains("old line"), c.kept) << c.name;
        const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
        // A kept file holds its two old lines first, so the new date line is at index 2 and there
        // are 5 lines in all. A replaced file holds just the 3 new ones: the date, the command
        // line and the message.
        const int first = c.kept ? 2 : 0;
        ASSERT_EQ(lines.size(), first + 3) << c.name << text;
        EXPECT_TRUE(QRegularExpression("^\\[\\d\\d:\\d\\d:\\d\\d\\] " + QRegularExpression::escape(Mdy(today)) + "$")
                        .match(lines[first])
                        .hasMatch())
            << lines[first];
        EXPECT_TRUE(lines[first + 1].endsWith("] /Pid:demo")) << lines[first + 1];
        EXPECT_TRUE(lines[first + 2].endsWith("] new line"));
    }
}

// A log name that is no file of the folder (a pipe held the start for ever, a link made every line
// land in another file) is left as it is: no log, a line kept for the record, nothing waits.
TEST(LogFile, ANameThatIsNoFileIsLeftAlone)
{
    // A folder apart from the working directory of each case, so that a link to a file in it leads
    // out of the log's folder.
    QTemporaryDir outside;
    const QString theirs = outside.filePath("theirs.txt");
    const struct {
        const char* name;
        // The makers use relative names, so make() may run only when the TempWorkDir of its case
        // is in place.
        std::function<bool()> make;
        const char* line;
    } cases[] = {
        {"pipe", [] { return ::mkfifo("$JuxLog.txt", 0600) == 0; }, "Not written: ./$JuxLog.txt is not a regular file"},
        {"folder", [] { return QDir().mkdir("$JuxLog.txt"); }, "Not written: ./$JuxLog.txt is not a regular file"},
        {"link out", [&] { return QFile::link(theirs, "$JuxLog.txt"); },
         "Not written: ./$JuxLog.txt is a link out of its folder"},
    };
    // The session without a log says so once, on standard error and in the main window's status bar.
    struct StatusHost : CWindowHost {
        QStringList texts;
        // Pane and text are joined into one entry, so the single comparison at the end checks the
        // pane number, 0, together with the wording.
        void SetStatusText(int pane, const QString& text) override { texts.append(QString::number(pane) + u' ' + text); }
    } host;
    // The host set below is a local object, so the previous one is remembered and put back;
    // otherwise the global object would keep a pointer to something that ends with this test.
    CWindowHost& before = Global().GetWindowHost();
    Global().SetWindowHost(&host);
    QTemporaryFile errors;
    ASSERT_TRUE(errors.open());
    // Text buffered so far goes to the real standard error first, so that it does not land in the
    // temporary file.
    std::fflush(stderr);
    // This keeps a second descriptor for the real standard error. The dup2 that follows points
    // descriptor 2 at the temporary file, which then catches whatever the program prints there.
    const int savedErr = ::dup(2);
    ASSERT_GE(savedErr, 0);
    ::dup2(errors.handle(), 2);
    // The guard also runs when an ASSERT leaves the test early. It flushes before descriptor 2 is
    // switched back, so buffered text still reaches the temporary file and not the terminal.
    const auto restore = qScopeGuard([&] {
        std::fflush(stderr);
        ::dup2(savedErr, 2);
        ::close(savedErr);
        Global().SetWindowHost(&before);
    });
    for (const auto& c : cases) {
        TempWorkDir dir;
        // Written anew for each case, because the loop removes it at its end. The byte comparison
        // below shows that no log line went through the link into it.
        WriteUtf16File(theirs, "theirs");
        const QByteArray before = ReadFileBytes(theirs);
        ASSERT_TRUE(c.make()) << c.name;
        CGlobal& g = Global();
        // The global object is shared by the whole process, so a log that is still open is closed
        // before the case tries its own start.
        g.CloseLogFile();
        QStringList log;
        const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
        g.OpenLogFile();
        EXPECT_FALSE(g.IsLogOpen()) << c.name;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.line))) << c.name << ": " << log.join(u'|').toStdString();
        EXPECT_EQ(ReadFileBytes(theirs), before) << c.name;
        // exists() follows a link to its target, so isSymLink() is asked as well: a link without a
        // target would otherwise look as if the name had been removed.
        EXPECT_TRUE(QFileInfo::exists("$JuxLog.txt") || QFileInfo("$JuxLog.txt").isSymLink()) << c.name;
        QFile::remove(theirs);
    }
    // Three starts fail, but only the first is announced. That is the pipe, hence "not a regular
    // file" and no word of the link.
    const QString said = QStringLiteral("No log is written in this session. Not written: ./$JuxLog.txt is not a regular file");
    EXPECT_EQ(host.texts, QStringList{QStringLiteral("0 ") + said});
    std::fflush(stderr);
    // Descriptor 2 was a duplicate of this file's descriptor and shares its position, which now
    // stands after the written text; reading has to begin at the start again.
    errors.seek(0);
    EXPECT_EQ(QString::fromLocal8Bit(errors.readAll()).count(QStringLiteral("No log is written")), 1);
}

TEST(LogFile, QuietSwitchWritesNothing)
{
    TempWorkDir dir;
    CGlobal g;
    g.ParseCommandLine({"/Torvane"});
    g.OpenLogFile();
    // Writing without an open log must do nothing: it neither fails nor creates the file.
    g.WriteLog("x");
    EXPECT_FALSE(g.IsLogOpen());
    EXPECT_FALSE(QFile::exists(dir.Path(kLog)));
}

TEST(LogFile, LabelOnlyWithMulti)
{
    // The label stands inside the brackets after the time, and only when /Multi is given too. The
    // two patterns exclude each other, so each run checks that the right form is there and the
    // other is not.
    for (bool multi : {true, false}) {
        TempWorkDir dir;
        {
            CGlobal g;
            QStringList args{"/Label:Desk2"};
            if (multi) args.append("/Multi");
            g.ParseCommandLine(args);
            g.OpenLogFile();
            g.WriteLog("hello");
        }
        const QString text = dir.Read(kLog);
        EXPECT_EQ(QRegularExpression("\\[\\d\\d:\\d\\d:\\d\\d Desk2\\] hello").match(text).hasMatch(), multi) << text;
        EXPECT_EQ(QRegularExpression("\\[\\d\\d:\\d\\d:\\d\\d\\] hello").match(text).hasMatch(), !multi) << text;
    }
}

TEST(LogFile, CommandLinePasswordLeftOutAndExplained)
{
    TempWorkDir dir;
    // With the variable unset, the only password in play is the one on the command line.
    qunsetenv("ORVIX_PASSWORD");
    {
        CGlobal g;
        g.ParseCommandLine({"/Pid:demo", "/Password:hunter2", "/ServerParams"});
        g.OpenLogFile();
    }
    const QString text = dir.Read(kLog);
    // Both the value and the name of the switch must be missing. The other switches are logged in
    // their order, and the log names the environment variable to use instead.
    EXPECT_FALSE(text.contains("hunter2"));
    EXPECT_FALSE(text.contains("Password:"));
    EXPECT_TRUE(text.contains("] /Pid:demo /ServerParams\r\n"));
    EXPECT_TRUE(text.contains("ORVIX_PASSWORD")) << text;
}

TEST(LogFile, ConvertEventLog)
{
    TempWorkDir dir;
    // QDateTime takes the date and time as local time, so the expected 14:07:09 holds in whatever
    // time zone the test runs.
    const qint64 t = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)).toSecsSinceEpoch();
    // Only the first two commas separate fields: the seconds become a local time, the code becomes
    // its name, and the rest is copied with its own comma.
    EXPECT_EQ(CGlobal::ConvertLogLine(QString("%1,104,rest, with comma").arg(t)),
              "14:07:09,NYSE_REPLACE_ALL,rest, with comma");
    EXPECT_EQ(CGlobal::ConvertLogLine(QString("%1,216,x").arg(t)), "14:07:09,AMEX_NOT_TIME_YET,x");
    EXPECT_EQ(CGlobal::ConvertLogLine(QString("%1,3,").arg(t)), "14:07:09,5S_TIMER,");
    EXPECT_EQ(CGlobal::ConvertLogLine(QString("%1,999,x").arg(t)), "14:07:09,???,x");

    // The empty line between the two events has no counterpart in the output, and "\n" line ends
    // become "\r\n".
    WriteUtf16File(dir.Path("events.txt"), QString("%1,1,a\n\n%1,2,b\n").arg(t));
    CGlobal g;
    ScriptedSession ui;
    g.SetLoginUi(&ui);
    g.ConvertLogFile(dir.Path("events.txt"));
    EXPECT_EQ(dir.Read("events_con.txt"), "14:07:09,START_UP,a\r\n14:07:09,SHUT_DOWN,b\r\n");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains("events_con.txt"));
    // A name without ".txt" would be converted onto itself: nothing is written.
    WriteUtf16File(dir.Path("events.log"), "1,1,a\n");
    g.ConvertLogFile(dir.Path("events.log"));
    EXPECT_EQ(dir.Read("events.log"), "1,1,a\n");
    // The count is still the one from events.txt, so a name that is turned down brings no message
    // of its own.
    EXPECT_EQ(ui.messages.size(), 1);
    // A pipe is not read: it would hold the program until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.Path("pipe.txt")).constData(), 0600), 0);
    g.ConvertLogFile(dir.Path("pipe.txt"));
    EXPECT_FALSE(QFile::exists(dir.Path("pipe_con.txt")));
    EXPECT_EQ(ui.messages.size(), 1);
}
