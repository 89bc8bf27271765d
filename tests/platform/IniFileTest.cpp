#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/FileKinds.h"
#include "common/TestFiles.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/RefusalLog.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(IniFileTest, ClassicSemantics)
{
    const QString f = Path("a.ini");
    WriteFileBytes(f, "; settings\r\n[General]\r\nLanguage = 2 \r\nName=\"  quoted \"\r\n\r\n[Other]\nX=1\n");
    EXPECT_EQ(Ini::ReadString("general", "LANGUAGE", "d", f), "2");
    EXPECT_EQ(Ini::ReadString("General", "Name", "", f), "  quoted ");
    EXPECT_EQ(Ini::ReadString("General", "Missing", "dflt  ", f), "dflt");
    EXPECT_EQ(Ini::ReadString("Nope", "X", "d", f), "d");
    EXPECT_EQ(Ini::ReadInt("OTHER", "x", 7, f), 1);
    EXPECT_EQ(Ini::ReadInt("Other", "y", 7, f), 7);
    EXPECT_EQ(Ini::ReadSectionNames(f), QStringList({"General", "Other"}));

    ASSERT_TRUE(Ini::WriteString("GENERAL", "language", "1", f));
    ASSERT_TRUE(Ini::WriteString("General", "New", "v", f));
    ASSERT_TRUE(Ini::WriteString("Third", "K", "a\r\nb", f)); // no line of its own
    EXPECT_EQ(Ini::ReadString("General", "Language", "", f), "1");
    EXPECT_EQ(Ini::ReadString("Third", "K", "", f), "ab");
    const Ini::KeyValues general = Ini::ReadSection("General", f);
    ASSERT_EQ(general.size(), 3);
    EXPECT_EQ(general[2], qMakePair(QString("New"), QString("v")));
    EXPECT_TRUE(ReadFileBytes(f).startsWith("; settings\r\n[General]\r\nlanguage=1\r\n"));

    ASSERT_TRUE(Ini::DeleteKey("general", "NEW", f));
    EXPECT_EQ(Ini::ReadString("General", "New", "gone", f), "gone");
    // A key written twice by hand is deleted whole, not down to its second line.
    const QString twice = Path("twice.ini");
    WriteFileBytes(twice, "[S]\nK=1\nA=x\nk = 2\n");
    ASSERT_TRUE(Ini::DeleteKey("S", "K", twice));
    EXPECT_EQ(Ini::ReadString("S", "K", "gone", twice), "gone");
    EXPECT_EQ(Ini::ReadString("S", "A", "", twice), "x");
    ASSERT_TRUE(Ini::DeleteSection("other", f));
    EXPECT_EQ(Ini::ReadSectionNames(f), QStringList({"General", "Third"}));
    ASSERT_TRUE(Ini::WriteString("General", "Empty", "", f)); // an empty value is kept
    EXPECT_EQ(Ini::ReadString("General", "Empty", "d", f), "");
    EXPECT_EQ(Ini::ReadInt("General", "Empty", 5, f), 5);

    ASSERT_TRUE(Ini::WriteSection("General", {{"A", "1"}, {"B", "2"}}, f));
    EXPECT_EQ(Ini::ReadSection("General", f), Ini::KeyValues({{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(Ini::ReadString("Third", "K", "", f), "ab");
}

TEST_F(IniFileTest, ChangesByOthersAreSeen)
{
    const QString f = Path("shared.ini");
    WriteFileBytes(f, "[S]\r\nK=1\r\n");
    EXPECT_EQ(Ini::ReadInt("S", "K", 0, f), 1);
    WriteFileBytes(f, "[S]\r\nK=2\r\n"); // same size, rewritten in place
    EXPECT_EQ(Ini::ReadInt("S", "K", 0, f), 2);
    ASSERT_TRUE(QFile::remove(f));
    EXPECT_EQ(Ini::ReadInt("S", "K", 0, f), 0);
    ASSERT_TRUE(Ini::WriteString("S", "K", "3", f));
    EXPECT_EQ(Ini::ReadInt("S", "K", 0, f), 3);
}

TEST_F(IniFileTest, EncodingsAreKept)
{
    const QString wide = Path("wide.ini");
    WriteFileBytes(wide, Utf16FileBytes(QString::fromUtf8("[Names]\r\nTrader=张三\r\n")));
    EXPECT_EQ(Ini::ReadString("Names", "Trader", "", wide), QString::fromUtf8("张三"));
    ASSERT_TRUE(Ini::WriteString("Names", "Desk", QString::fromUtf8("东京"), wide));
    EXPECT_EQ(ReadFileBytes(wide), Utf16FileBytes(QString::fromUtf8("[Names]\r\nTrader=张三\r\nDesk=东京\r\n")));

    const QString ansi = Path("ansi.ini");
    WriteFileBytes(ansi, "[Names]\r\nCity=M\xFCnchen\r\n");
    EXPECT_EQ(Ini::ReadString("Names", "City", "", ansi), QString::fromUtf8("München"));
    ASSERT_TRUE(Ini::WriteString("Names", "Cafe", QString::fromUtf8("Café"), ansi));
    EXPECT_EQ(ReadFileBytes(ansi), QByteArray("[Names]\r\nCity=M\xFCnchen\r\nCafe=Caf\xE9\r\n"));

    const QString fresh = Path("new.ini");
    ASSERT_TRUE(WriteIniInt("S", "N", -12, fresh));
    EXPECT_EQ(ReadFileBytes(fresh), QByteArray("[S]\r\nN=-12\r\n"));
}

TEST_F(IniFileTest, BadFilesGiveDefaults)
{
    const QString odd = Path("odd.ini");
    QByteArray bytes = Utf16FileBytes("[S]\r\nK=v\r\n");
    bytes.append('\x41'); // a truncated last character
    WriteFileBytes(odd, bytes);
    EXPECT_EQ(Ini::ReadString("S", "K", "", odd), "v");

    const QString garbage = Path("garbage.ini");
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) & 0xFF));
    WriteFileBytes(garbage, junk);
    EXPECT_EQ(Ini::ReadString("S", "K", "d", garbage), "d");
    Ini::ReadSectionNames(garbage);

    // A folder in place of the file cannot be read: defaults, and no write replaces it.
    const QString folder = Path("folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(Ini::ReadInt("S", "K", 3, folder), 3);
    EXPECT_FALSE(Ini::WriteString("S", "K", "1", folder));
    EXPECT_EQ(Ini::ReadString("S", "K", "d", Path("missing.ini")), "d");
}

// Files that are no regular files, or too large, under an INI file's name: a pipe is never opened
// (its open would wait for a writer for ever), every read gives the default, no write replaces the
// file, and the refusal reaches the log once however often and under whatever spelling the file is
// read; a file that reads again is refused anew when it goes bad again.
namespace {
QStringList g_refusals;
void KeepRefusal(const QString& line)
{
    g_refusals << line;
}
} // namespace

TEST_F(IniFileTest, NonRegularFilesAreRefusedAndLoggedOnce)
{
    g_refusals.clear();
    RefusalLog::SetSink(&KeepRefusal);
    const auto unhook = qScopeGuard([] { RefusalLog::SetSink(nullptr); });
    const struct {
        const char* name;
        FileKind kind;
        const char* line;
    } cases[] = {
        {"pipe.ini", FileKind::Pipe, "is not a regular file"},
        {"folder.ini", FileKind::Folder, "is not a regular file"},
        {"large.ini", FileKind::Large, "is larger than 16 MB"},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        ASSERT_TRUE(MakeFileKind(path, c.kind, (qint64(16) << 20) + 1)) << c.name;
        g_refusals.clear();
        EXPECT_EQ(Ini::ReadString("S", "K", "d", path), "d") << c.name;
        EXPECT_EQ(Ini::ReadInt("S", "K", 3, dir.path() + QStringLiteral("/./") + QString::fromLatin1(c.name)), 3)
            << c.name;
        EXPECT_TRUE(Ini::ReadSectionNames(path).isEmpty()) << c.name;
        EXPECT_FALSE(Ini::WriteString("S", "K", "1", path)) << c.name;
        {
            Ini::Batch batch(path);
            Ini::WriteString("S", "K", "1", path);
            EXPECT_FALSE(batch.Commit()) << c.name;
        }
        EXPECT_EQ(g_refusals, QStringList{QStringLiteral("Not read: %1 %2").arg(path, QLatin1String(c.line))})
            << c.name;
        EXPECT_EQ(QFileInfo(path).isFile(), c.kind == FileKind::Large) << c.name << " was replaced";
    }
    // A link that leads out of the folder ("$JuxLast.ini" planted as one made every save replace its
    // target): refused the same, its target as it was.
    QTemporaryDir outside;
    const QString theirs = outside.filePath("theirs.ini");
    WriteFileBytes(theirs, "[S]\r\nK=theirs\r\n");
    const QString link = Path("link.ini");
    ASSERT_TRUE(QFile::link(theirs, link));
    g_refusals.clear();
    EXPECT_EQ(Ini::ReadString("S", "K", "d", link), "d");
    EXPECT_FALSE(Ini::WriteString("S", "K", "mine", link));
    EXPECT_EQ(ReadFileBytes(theirs), "[S]\r\nK=theirs\r\n");
    EXPECT_EQ(g_refusals, QStringList{QStringLiteral("Not read: %1 is a link out of its folder").arg(link)});
    // One that stays in the folder is the file it leads to.
    WriteFileBytes(Path("mine.ini"), "[S]\r\nK=mine\r\n");
    ASSERT_TRUE(QFile::link(Path("mine.ini"), Path("inner.ini")));
    EXPECT_EQ(Ini::ReadString("S", "K", "d", Path("inner.ini")), "mine");
    EXPECT_TRUE(Ini::WriteString("S", "K", "new", Path("inner.ini")));
    EXPECT_EQ(Ini::ReadString("S", "K", "d", Path("mine.ini")), "new");
    EXPECT_TRUE(QFileInfo(Path("inner.ini")).isSymLink());

    // Read again once whole, refused again once it is a pipe again.
    const QString path = Path("pipe.ini");
    ASSERT_TRUE(QFile::remove(path));
    WriteFileBytes(path, "[S]\r\nK=v\r\n");
    EXPECT_EQ(Ini::ReadString("S", "K", "d", path), "v");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(MakeFileKind(path, FileKind::Pipe, 0));
    g_refusals.clear();
    EXPECT_EQ(Ini::ReadString("S", "K", "d", path), "d");
    EXPECT_EQ(g_refusals.size(), 1);
}

TEST_F(IniFileTest, FailedWriteLeavesOldFile)
{
    const QString f = Path("keep.ini");
    const QByteArray old("[S]\r\nK=old\r\n");
    WriteFileBytes(f, old);
    // In a child whose file size limit is below the new file, the write must fail.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{64, 64};
        setrlimit(RLIMIT_FSIZE, &lim);
        const bool ok = Ini::WriteString("S", "K", QString(200, u'x'), f);
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(ReadFileBytes(f), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep.ini"}));
}

TEST_F(IniFileTest, ReadsAskForTheFileSizeOnly)
{
    const QString f = Path("small.ini");
    WriteFileBytes(f, "[S]\r\nK=v\r\n");
    // In a child whose address space has room for a few MiB more, but not for 16 MiB, a read
    // that is not answered from the cache (the one after a write) must still succeed.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        long pages = 0;
        if (FILE* statm = fopen("/proc/self/statm", "r")) {
            if (fscanf(statm, "%ld", &pages) != 1) pages = 0;
            fclose(statm);
        }
        if (pages <= 0) _exit(2);
        const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + 8 * 1024 * 1024;
        rlimit lim{room, room};
        setrlimit(RLIMIT_AS, &lim);
        bool ok = true;
        try {
            for (int i = 0; i < 3 && ok; ++i)
                ok = Ini::WriteString("S", "N", QString::number(i), f) && Ini::ReadString("S", "K", "", f) == "v";
        } catch (...) { // out of memory: never back into the test program
            _exit(3);
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(IniFileTest, ValueHelpers)
{
    const QString f = Path("values.ini");
    WriteFileBytes(f, "[C]\r\nA=255 128 0\r\nB=300 0 0\r\nE=\r\nP=1 2\r\nZ=0\r\nT=2\r\nD=1.5xyz\r\n");
    EXPECT_EQ(ReadIniColor("C", "A", "", f), 0x0080FFu);
    EXPECT_EQ(GetRValue(ReadIniColor("C", "B", "", f)), 44);
    EXPECT_EQ(ReadIniColor("C", "E", "1 2 3", f), 0u);
    EXPECT_EQ(ReadIniColor("C", "P", "", f), RGB(1, 2, 0));
    EXPECT_EQ(ReadIniColor("C", "Missing", "1 2 3", f), RGB(1, 2, 3));
    COLORREF def = RGB(9, 8, 7);
    EXPECT_EQ(ReadIniColorDefault("C", "Missing", def, f), def);

    ASSERT_TRUE(WriteIniColorPair("C", "Pair", RGB(255, 0, 0), RGB(0, 0, 255), f));
    EXPECT_EQ(Ini::ReadString("C", "Pair", "", f), "255,0,0,0,0,255");
    COLORREF a = 1, b = 1;
    ReadIniColorPair("C", "Pair", "", f, a, b);
    EXPECT_EQ(a, RGB(255, 0, 0));
    EXPECT_EQ(b, RGB(0, 0, 255));
    ReadIniColorPair("C", "P", "", f, a, b);
    EXPECT_EQ(a, RGB(1, 0, 0));
    EXPECT_EQ(b, 0u);
    ReadIniColorPair("C", "E", "", f, a, b);
    EXPECT_EQ(a | b, 0u);
    ASSERT_TRUE(WriteIniColor("C", "W", RGB(1, 2, 3), f));
    EXPECT_EQ(Ini::ReadString("C", "W", "", f), "1 2 3");

    EXPECT_FALSE(ReadIniBool("C", "Z", 1, f));
    EXPECT_TRUE(ReadIniBool("C", "T", 0, f));
    EXPECT_TRUE(ReadIniBool("C", "Missing", 1, f));
    EXPECT_FALSE(ReadIniBool("C", "Missing", 0, f));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(ReadIniDouble("C", "D", 0, f), 1.5);
    EXPECT_DOUBLE_EQ(ReadIniDouble("C", "Missing", 2.25, f), 2.25);
    ASSERT_TRUE(WriteIniDouble("C", "X", 0.1, f));
    EXPECT_EQ(Ini::ReadString("C", "X", "", f), "0.1");
    QLocale::setDefault(QLocale::system());
}

// A run of writes of every kind, with reads between them, as a settings or layout save does it.
void ManyWrites(const QString& f)
{
    for (int i = 0; i < 30; ++i) {
        const QString section = QStringLiteral("Sec-%1").arg(i % 7);
        ASSERT_TRUE(Ini::WriteString(section, QStringLiteral("Key%1").arg(i), QString::number(i * 3), f));
        ASSERT_TRUE(Ini::WriteString(section, QStringLiteral("key%1").arg(i / 2), QString::fromUtf8("v%1 ü").arg(i), f));
        EXPECT_EQ(Ini::ReadInt(section, QStringLiteral("KEY%1").arg(i), -1, f), i == 0 ? 0 : i * 3);
    }
    ASSERT_TRUE(Ini::DeleteKey(QStringLiteral("Sec-1"), QStringLiteral("Key1"), f));
    ASSERT_TRUE(Ini::DeleteKey(QStringLiteral("Sec-1"), QStringLiteral("NoSuchKey"), f));
    ASSERT_TRUE(Ini::DeleteSection(QStringLiteral("Sec-2"), f));
    ASSERT_TRUE(Ini::WriteSection(QStringLiteral("Sec-3"), {{"A", "1"}, {"B", "2"}}, f));
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString::fromUtf8("101 张"), f));
}

TEST_F(IniFileTest, BatchWritesTheSameBytesOnce)
{
    const struct {
        const char* name;
        QByteArray start; // empty: no file yet
    } cases[] = {
        {"utf16.ini", Utf16FileBytes(QString::fromUtf8("[General]\r\nName=王\r\n\r\n[Sec-2]\r\nX=1\r\n"))},
        {"ansi.ini", QByteArray("; kept\n[General]\nCity=M\xFCnchen\n[Sec-2]\nX=1\n")},
        {"utf8.ini", QByteArray("\xEF\xBB\xBF[Sec-1]\r\nKey1=a\r\n")},
        {"new.ini", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString plain = Path(c.name);
        const QString batched = Path("batched-") + QString::fromLatin1(c.name);
        if (!c.start.isEmpty()) {
            WriteFileBytes(plain, c.start);
            WriteFileBytes(batched, c.start);
        }
        ManyWrites(plain);

        struct stat before {};
        const bool existed = ::stat(QFile::encodeName(batched).constData(), &before) == 0;
        {
            Ini::Batch batch(batched);
            ManyWrites(batched);
            // Nothing reached the disk yet: same file, same bytes.
            struct stat during {};
            EXPECT_EQ(::stat(QFile::encodeName(batched).constData(), &during) == 0, existed);
            if (existed) {
                EXPECT_EQ(during.st_ino, before.st_ino);
            }
            EXPECT_EQ(ReadFileBytes(batched), c.start);
            EXPECT_EQ(Ini::ReadString("Base", "OpenApps", "", batched), QString::fromUtf8("101 张"));
            EXPECT_TRUE(batch.Commit());
        }
        EXPECT_EQ(ReadFileBytes(batched), ReadFileBytes(plain));
        EXPECT_EQ(Ini::ReadInt("Sec-4", "Key4", 0, batched), 12); // read from the disk again
    }
}

TEST_F(IniFileTest, BatchNestsAndSkipsUnchangedFiles)
{
    const QString f = Path("nest.ini");
    WriteFileBytes(f, "[S]\nK=1\n"); // LF only: a rewrite would make it CR LF
    {
        Ini::Batch outer(f);
        Ini::Batch(f).Commit();                  // an inner batch without writes
        ASSERT_TRUE(Ini::DeleteKey("S", "Missing", f)); // a write that changes nothing
    }
    EXPECT_EQ(ReadFileBytes(f), QByteArray("[S]\nK=1\n"));
    {
        Ini::Batch outer(f);
        {
            Ini::Batch inner(f);
            ASSERT_TRUE(Ini::WriteString("S", "K", "2", f));
        }
        EXPECT_EQ(ReadFileBytes(f), QByteArray("[S]\nK=1\n")); // the outer batch writes
        EXPECT_EQ(Ini::ReadInt("S", "K", 0, f), 2);
        // The same file under another spelling is the same batch.
        ASSERT_TRUE(Ini::WriteString("S", "L", "3", dir.path() + QStringLiteral("/./nest.ini")));
    }
    EXPECT_EQ(ReadFileBytes(f), QByteArray("[S]\r\nK=2\r\nL=3\r\n"));
}

TEST_F(IniFileTest, BatchOfAnUnreadableFileFails)
{
    const QString folder = Path("folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));
    Ini::Batch batch(folder);
    EXPECT_FALSE(Ini::WriteString("S", "K", "1", folder));
    EXPECT_EQ(Ini::ReadInt("S", "K", 5, folder), 5);
    EXPECT_FALSE(batch.Commit());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Equal section names: the first is the one read and written; deleting it uncovers the next.
TEST_F(IniFileTest, RepeatedSectionNames)
{
    const QString file = Path("repeat.ini");
    WriteFileBytes(file, "[A]\r\nx=1\r\n[b]\r\ny=2\r\n[a]\r\nx=3\r\n");
    EXPECT_EQ(Ini::ReadString("a", "x", "", file), "1");
    EXPECT_TRUE(Ini::WriteString("A", "z", "4", file));
    EXPECT_EQ(ReadFileBytes(file), "[A]\r\nx=1\r\nz=4\r\n[b]\r\ny=2\r\n[a]\r\nx=3\r\n");
    EXPECT_TRUE(Ini::DeleteSection(" A ", file));
    EXPECT_EQ(Ini::ReadString("A", "x", "", file), "3");
    EXPECT_EQ(Ini::ReadSectionNames(file), QStringList({"b", "a"}));
    EXPECT_TRUE(Ini::DeleteSection("a", file));
    EXPECT_TRUE(Ini::WriteString("A", "x", "5", file));
    EXPECT_EQ(ReadFileBytes(file), "[b]\r\ny=2\r\n\r\n[A]\r\nx=5\r\n");
}

// A desktop file of 100,000 small sections, read whole and rewritten in one batch: a lookup that
// scans the file, or a copy of the file per write, would take hours here (the test's bound is minutes).
TEST_F(IniFileTest, HundredThousandSectionsInLinearTime)
{
    constexpr int kSections = 100000;
    const QString file = Path("large.ini");
    QByteArray bytes, expected;
    for (int i = 0; i < kSections; ++i) {
        const QByteArray n = QByteArray::number(i);
        bytes += "[Window-" + n + "]\r\nWindowPos=" + n + " 0 100 100\r\nLinkGroup=1\r\n";
        if (i % 10 == 0) continue; // deleted below
        expected += "[Window-" + n + "]\r\nWindowPos=" + n + " 0 100 100\r\nLinkGroup=" + QByteArray::number(i % 7) +
                    "\r\nTopmost=1\r\n";
    }
    WriteFileBytes(file, bytes);

    const QStringList names = Ini::ReadSectionNames(file);
    ASSERT_EQ(names.size(), kSections);
    for (int i = 0; i < kSections; ++i) {
        const Ini::KeyValues pairs = Ini::ReadSection(names[i], file);
        ASSERT_EQ(pairs.size(), 2);
        ASSERT_EQ(pairs[0].second, QStringLiteral("%1 0 100 100").arg(i));
    }
    {
        Ini::Batch batch(file);
        for (int i = 0; i < kSections; ++i) {
            const QString section = QStringLiteral("WINDOW-%1").arg(i);
            if (i % 10 == 0) {
                ASSERT_TRUE(Ini::DeleteSection(section, file));
                continue;
            }
            ASSERT_TRUE(Ini::WriteString(section, "LinkGroup", QString::number(i % 7), file));
            ASSERT_TRUE(Ini::WriteString(section, "Topmost", "1", file));
        }
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(ReadFileBytes(file), expected);
    EXPECT_EQ(Ini::ReadInt("Window-99999", "LinkGroup", -1, file), 99999 % 7);
    EXPECT_EQ(Ini::ReadInt("Window-99990", "LinkGroup", -1, file), -1);
}

} // namespace
