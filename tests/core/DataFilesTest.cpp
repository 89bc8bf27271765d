// The record form, the small persisted records and the cache's data files: exact bytes,
// what a reader keeps of each line, the day headers, the desk file and the order journal.
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <atomic>
#include <clocale>
#include <thread>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "core/trading/RssFeed.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platform/XmlBounds.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

void WriteUtf16(const QString& path, const QStringList& lines)
{
    ASSERT_TRUE(DataFile::WriteLines(path, lines));
}

QByteArray Utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QString DataFilesYesterday()
{
    return WallClock::Today().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

// A cache in a working directory of its own, its files written before it is built.
struct FilesFixture {
    TempCwd cwd;
    std::unique_ptr<CoreFixture> f;
    void Build() { f = std::make_unique<CoreFixture>(); }
    CBaseCache& cache() { return f->cache(); }
};

} // namespace

// ---------------------------------------------------------------- record form

TEST(RecordForm, WrittenForms)
{
    CListExchInfo any;
    any.m_ListExch = "*";
    any.m_Inst = u'E';
    EXPECT_EQ(any.FormatText(), "1=*~2=E~");
    EXPECT_EQ(CListExchInfo().FormatText(), "");
    any.m_Dest = "ARCA";
    any.m_CoverDest = "NSDQ";
    EXPECT_EQ(any.FormatText(), "1=*~3=ARCA~4=NSDQ~2=E~");
    EXPECT_EQ(any.Key(), "*_E");

    CLocalAcctInfo acct;
    acct.m_Acct = "A1";
    acct.m_PeakA = 1234.5;
    acct.m_PeakC = 2.675;
    EXPECT_EQ(acct.FormatText(), "1=A1~2=1234.50~3=0.00~4=2.68~");
    // A small negative that rounds to zero is written as the zero it reads back as, so that a
    // saved line saves the same again.
    CLocalAcctInfo tiny;
    ASSERT_TRUE(tiny.ParseText(u"1=A1~2=-0.001~3=-1e-8~4=-0.006~"));
    EXPECT_EQ(tiny.FormatText(), "1=A1~2=0.00~3=0.00~4=-0.01~");
    CLocalAcctInfo again;
    ASSERT_TRUE(again.ParseText(tiny.FormatText()));
    EXPECT_EQ(again.FormatText(), tiny.FormatText());

    CSymInfoItem sym;
    sym.m_Sym = "IBM";
    EXPECT_EQ(sym.Format(), "1=IBM~2=0~");

    // A '~' or a line break in a text would break the record: left out.
    CListExchInfo odd;
    odd.m_ListExch = "N~\r\nX";
    EXPECT_EQ(odd.FormatText(), "1=NX~");
    odd.m_ListExch = "~";
    EXPECT_EQ(odd.FormatText(), "");
}

TEST(RecordForm, ReadingRecords)
{
    struct Case {
        const char* text;
        bool ok;
        const char* acct;
        double a, b;
    };
    const Case cases[] = {
        {"1=A1~2=5.5~", true, "A1", 5.5, 0},   {"2=5.5~1=A1~", true, "A1", 5.5, 0},
        {"1=A1~2=~3=7~", false, "A1", 0, 0},   {"1=A1~99=x~2=3~", true, "A1", 3, 0},
        {"1=A1~2=1~2=4~", true, "A1", 4, 0},   {"1=A1~3", false, "A1", 0, 0},
        {"=1~", false, "", 0, 0},              {"1234567=1~", false, "", 0, 0},
        {"", true, "", 0, 0},                  {"1=A1~3=-2.5e1~", true, "A1", 0, -25},
    };
    for (const Case& c : cases) {
        CLocalAcctInfo r;
        EXPECT_EQ(r.ParseText(QString::fromLatin1(c.text)), c.ok) << c.text;
        EXPECT_EQ(r.m_Acct, c.acct) << c.text;
        EXPECT_DOUBLE_EQ(r.m_PeakA, c.a) << c.text;
        EXPECT_DOUBLE_EQ(r.m_PeakB, c.b) << c.text;
    }
    CListExchInfo e;
    EXPECT_TRUE(e.ParseText(u"2=Opt~1=N~"));
    EXPECT_EQ(e.m_Inst, u'O');
    CSymInfoItem s;
    EXPECT_TRUE(s.Parse(u"1=IBM~2=300x~"));
    EXPECT_EQ(s.m_LastQty, 300);
    EXPECT_TRUE(s.Parse(u"2=abc~"));
    EXPECT_EQ(s.m_LastQty, 0);
}

TEST(RecordForm, MasterGroupMembersInOrder)
{
    CMasterGroup g;
    g.m_Name = "MG";
    g.m_MemberKind = 1;
    g.m_Members = {"G2", "G1", "G3"};
    g.m_Limit[0] = 10;
    g.m_Peak[3] = 1.005;
    const QString text = g.FormatText();
    EXPECT_EQ(text, "1=MG~8=1~2=10.00~5=0.00~6=0.00~7=0.00~3=0.00~9=0.00~10=0.00~11=1.01~4=G2~4=G1~4=G3~");
    CMasterGroup back;
    EXPECT_TRUE(back.ParseText(text));
    EXPECT_EQ(back.m_Members, g.m_Members);
    EXPECT_EQ(back.m_MemberKind, 1);
    EXPECT_DOUBLE_EQ(back.m_Limit[0], 10);
    EXPECT_DOUBLE_EQ(back.m_Peak[3], 1.01);

    // A record never grows past what a reader takes as a line.
    CMasterGroup big;
    big.m_Name = "Big";
    for (int i = 0; i < 200; ++i)
        big.m_Members.append(QStringLiteral("GROUP%1").arg(i));
    const QString line = big.FormatText();
    EXPECT_LE(line.size(), CMasterGroup::MaxRecord);
    CMasterGroup bigBack;
    EXPECT_TRUE(bigBack.ParseText(line));
    EXPECT_GT(bigBack.m_Members.size(), 50);
    EXPECT_EQ(bigBack.m_Members, big.m_Members.mid(0, bigBack.m_Members.size()));
}

TEST(RecordForm, NumbersIgnoreTheUserLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CLocalAcctInfo acct;
    acct.m_Acct = "A";
    acct.m_PeakA = 1234567.25;
    EXPECT_EQ(acct.FormatText(), "1=A~2=1234567.25~3=0.00~4=0.00~");
    CLocalAcctInfo back;
    EXPECT_TRUE(back.ParseText(u"1=A~2=3.5~"));
    EXPECT_DOUBLE_EQ(back.m_PeakA, 3.5);
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, saved.c_str());
}

// ---------------------------------------------------------------- file form

TEST(DataFileForm, ExactBytes)
{
    const QByteArray bytes = DataFile::EncodeLines({"~20260102", "1=A1~2=1.00~"});
    EXPECT_EQ(bytes, QByteArray("\xFF\xFE", 2) + Utf16(QStringLiteral("~20260102\r\n1=A1~2=1.00~\r\n")));
    EXPECT_EQ(DataFile::EncodeLines({"a\nb"}), QByteArray("\xFF\xFE", 2) + Utf16(QStringLiteral("ab\r\n")));
}

TEST(DataFileForm, ReadingLines)
{
    const QByteArray le = QByteArray("\xFF\xFE", 2) + Utf16(QStringLiteral("\r\n  one\r\n\r\n\ttwo\nthree"));
    EXPECT_EQ(DataFile::DecodeLines(le, 1023), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(DataFile::DecodeLines(Utf16(QStringLiteral("x\r\ny")), 1023), (QStringList{"x", "y"}));
    EXPECT_EQ(DataFile::DecodeLines("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\nz", 1023), (QStringList{u"\u00e9t\u00e9"_qs, "z"}));
    // A line longer than the buffer is dropped whole, never cut into two.
    const QString longLine(1024, u'a');
    EXPECT_EQ(DataFile::DecodeLines(Utf16(longLine + "\nok"), 1023), QStringList{"ok"});
    EXPECT_EQ(DataFile::DecodeLines(Utf16(QString(1023, u'b')), 1023).size(), 1);
    // An odd last byte is no character.
    EXPECT_EQ(DataFile::DecodeLines(QByteArray("\xFF\xFEq\x00r", 5), 10), QStringList{"q"});
    // No CR ends a line's text, also before a zero character: a line read is the line written back.
    EXPECT_EQ(DataFile::DecodeLines(Utf16(QStringLiteral("a\rb\r\r\nc\r") + QChar(0) + "d\n\r\r\n"), 1023),
              (QStringList{"a\rb", "c"}));
}

TEST(DataFileForm, RewriteIsAtomicAndChecked)
{
    TempCwd cwd;
    ASSERT_TRUE(DataFile::WriteLines("f.dat", {"one"}));
    ASSERT_TRUE(DataFile::WriteLines("f.dat", {"two"}));
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines("f.dat", 1023, lines));
    EXPECT_EQ(lines, QStringList{"two"});
    EXPECT_FALSE(DataFile::WriteLines("no/such/folder/f.dat", {"x"}));
    EXPECT_FALSE(DataFile::ReadLines("missing.dat", 1023, lines));
    EXPECT_TRUE(lines.isEmpty());
}

// A zero character ends its own line only; the lines after it are read as usual.
TEST(DataFileForm, AZeroCharacterEndsItsLineOnly)
{
    const QString text =
        QStringLiteral("ab") + QChar(0) + QStringLiteral("cd\r\nef\r\n") + QChar(0) + QStringLiteral("gone\r\nlast");
    EXPECT_EQ(DataFile::DecodeLines(Utf16(text), 1023), (QStringList{"ab", "ef", "last"}));
}

// What is not a regular file of sane size is not read: a pipe would hold the start-up until
// a writer came, a huge file for minutes. The refusal is named in the log, also when it comes
// before the log is open.
TEST(DataFileForm, PipesAndHugeFilesAreRefusedAndLogged)
{
    TempCwd cwd;
    CGlobal& g = Global();
    // Lines kept from earlier tests go to a log of their own first.
    g.OpenLogFile();
    g.CloseLogFile();
    QFile::remove("$JuxLog.txt");
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });

    ASSERT_EQ(::mkfifo("pipe.dat", 0600), 0);
    {
        QFile huge("huge.dat");
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(DataFile::MaxFileBytes + 2)); // sparse: no disk taken
    }
    WriteUtf16("small.dat", {"one"}); // 12 bytes: the mark and "one" CR LF
    QByteArray bytes;
    EXPECT_EQ(DataFile::ReadBytes("small.dat", bytes, 12), DataFile::ReadResult::Read);
    EXPECT_EQ(DataFile::ReadBytes("small.dat", bytes, 11), DataFile::ReadResult::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(DataFile::ReadBytes("none.dat", bytes), DataFile::ReadResult::Missing);
    EXPECT_EQ(DataFile::ReadBytes("pipe.dat", bytes), DataFile::ReadResult::NotAFile);
    EXPECT_EQ(DataFile::ReadBytes(".", bytes), DataFile::ReadResult::NotAFile);

    QStringList lines{"stale"};
    EXPECT_FALSE(DataFile::ReadLines("pipe.dat", 1023, lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(DataFile::ReadLines("huge.dat", 1023, lines));
    EXPECT_TRUE(DataFile::ReadLines("small.dat", 1023, lines));
    EXPECT_EQ(lines, QStringList{"one"});
    EXPECT_EQ(log,
              (QStringList{"Not read: pipe.dat is not a regular file", "Not read: huge.dat is larger than 64 MB"}));

    // The log opened later holds both lines, once.
    g.OpenLogFile();
    g.CloseLogFile();
    const QByteArray logBytes = ReadFileBytes("$JuxLog.txt");
    const QString logText =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(logBytes.constData()), logBytes.size() / 2);
    EXPECT_EQ(logText.count(QLatin1String("Not read: pipe.dat is not a regular file")), 1);
    EXPECT_EQ(logText.count(QLatin1String("Not read: huge.dat is larger than 64 MB")), 1);
}

// The copy over a layout or the desktop file replaces it at once: a reader (or a kill) at any
// moment finds the old file or the whole new one, never none.
TEST(DataFileForm, CopyOverNeverLeavesTheTargetMissing)
{
    TempCwd cwd;
    const QByteArray big(256 * 1024, 'x');
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes("from.ini", big));
    WriteUtf16("to.ini", {"old"});
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::thread copier([&] {
        for (int i = 0; i < 300; ++i)
            if (!DataFile::CopyOver("from.ini", "to.ini")) ++failures;
        done = true;
    });
    int missing = 0;
    while (!done)
        if (::access("to.ini", F_OK) != 0) ++missing;
    copier.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ReadFileBytes("to.ini"), big);
    // A failed copy leaves the target as it was and no temporary file behind.
    EXPECT_FALSE(DataFile::CopyOver("missing.ini", "to.ini"));
    EXPECT_TRUE(DataFile::CopyOver("to.ini", "./to.ini"));
    EXPECT_FALSE(DataFile::CopyOver("from.ini", "no/such/folder/to.ini"));
    EXPECT_EQ(ReadFileBytes("to.ini"), big);
    EXPECT_EQ(QDir(".").entryList(QDir::Files, QDir::Name), (QStringList{"from.ini", "to.ini"}));
}

// The paths that settings files carry to other files (a window's start-up filter) lead to
// regular files of the program folder only.
TEST(DataFileForm, ProgramFilesAreRegularFilesOfTheProgramFolder)
{
    TempCwd cwd;
    ASSERT_TRUE(QDir().mkdir("Filters"));
    WriteUtf16("Filters/mine.ftr", {"x"});
    ASSERT_EQ(::mkfifo("Filters/pipe.ftr", 0600), 0);
    QTemporaryDir outside;
    WriteUtf16(outside.filePath("theirs.ftr"), {"x"});
    ASSERT_TRUE(QFile::link(outside.filePath("theirs.ftr"), "Filters/link.ftr"));
    ASSERT_TRUE(QFile::link(QDir::current().filePath("Filters/mine.ftr"), "Filters/inner.ftr"));
    const struct {
        QString path;
        bool kept;
    } cases[] = {
        {"Filters/mine.ftr", true},
        {"./Filters/mine.ftr", true},
        {QDir::current().filePath("Filters/mine.ftr"), true},
        {"Filters/inner.ftr", true},   // a link that stays inside
        {"Filters/missing.ftr", true}, // its reader says that it cannot open it
        {"Filters/pipe.ftr", false},
        {"Filters", false},
        {"Filters/link.ftr", false}, // a link that leads out
        {"../elsewhere.ftr", false},
        {"Filters/../../elsewhere.ftr", false},
        {outside.filePath("theirs.ftr"), false},
        {"/dev/zero", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFile::ProgramFile(c.path), c.kept ? c.path : QString()) << c.path.toStdString();
}

// A file is reached by its name in its own folder only: a link planted beside the program's files
// that leads elsewhere is neither read, nor written through, nor appended to (a rewrite would have
// replaced its target, an append grown it), and the refusal is named in the log; a link to a file
// of the folder is followed. A pipe or a folder under a name is never written, nothing waits.
TEST(DataFileForm, LinksOutOfTheFolderAndPipesAreNeverWrittenThrough)
{
    TempCwd cwd;
    QStringList log;
    const ScopedLogSink logHook(Global(), [&](const QString& line) { log.append(line); });
    QTemporaryDir outside;
    const QString theirs = outside.filePath("theirs.ini");
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(theirs, "theirs"));
    ASSERT_TRUE(QFile::link(theirs, "out.ini"));
    ASSERT_TRUE(QFile::link(outside.filePath("none.ini"), "dangling.ini"));
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes("mine.ini", "mine"));
    ASSERT_EQ(::chmod("mine.ini", 0640), 0);
    ASSERT_TRUE(QFile::link("mine.ini", "in.ini"));
    ASSERT_EQ(::mkfifo("pipe.ini", 0600), 0);
    ASSERT_TRUE(QDir().mkdir("folder.ini"));

    QByteArray bytes;
    EXPECT_EQ(DataFile::ReadBytes("out.ini", bytes), DataFile::ReadResult::Link);
    EXPECT_FALSE(DataFile::ReadBytesLogged("out.ini", bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(DataFile::WriteBytes("out.ini", "written"));
    EXPECT_FALSE(DataFile::AppendBytes("out.ini", "appended"));
    EXPECT_FALSE(DataFile::WriteBytes("dangling.ini", "written"));
    EXPECT_EQ(ReadFileBytes(theirs), "theirs");
    EXPECT_FALSE(QFile::exists(outside.filePath("none.ini")));
    EXPECT_TRUE(QFileInfo("out.ini").isSymLink());
    for (const char* name : {"pipe.ini", "folder.ini"}) {
        EXPECT_FALSE(DataFile::WriteBytes(name, "written")) << name;
        EXPECT_FALSE(DataFile::AppendBytes(name, "appended")) << name;
    }
    EXPECT_TRUE(QFileInfo("pipe.ini").exists() && !QFileInfo("pipe.ini").isFile());
    EXPECT_EQ(log, (QStringList{"Not read: out.ini is a link out of its folder",
                                "Not written: out.ini is a link out of its folder",
                                "Not written: dangling.ini is a link out of its folder",
                                "Not written: pipe.ini is not a regular file",
                                "Not written: folder.ini is not a regular file"}));

    // Inside the folder: read and written as the file it leads to, the link and the mode kept, no
    // temporary file left.
    EXPECT_EQ(DataFile::ReadBytes("in.ini", bytes), DataFile::ReadResult::Read);
    EXPECT_EQ(bytes, "mine");
    EXPECT_TRUE(DataFile::WriteBytes("in.ini", "new"));
    EXPECT_TRUE(DataFile::AppendBytes("in.ini", "+"));
    EXPECT_EQ(ReadFileBytes("mine.ini"), "new+");
    EXPECT_TRUE(QFileInfo("in.ini").isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat("mine.ini", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(DataFile::WriteBytes("new.ini", "x"));
    EXPECT_TRUE(DataFile::AppendBytes("appended.ini", "y"));
    EXPECT_EQ(QDir(".").entryList(QDir::Files | QDir::System, QDir::Name),
              (QStringList{"appended.ini", "dangling.ini", "in.ini", "mine.ini", "new.ini", "out.ini", "pipe.ini"}));
}

TEST(DataFileForm, PlainNames)
{
    for (const char* good : {"Day", "Profile 2", "a.b", "x-y_z"})
        EXPECT_TRUE(DataFile::IsPlainName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a\\b", "c:x", "a..b", "/etc"})
        EXPECT_FALSE(DataFile::IsPlainName(bad)) << bad;
    EXPECT_FALSE(DataFile::IsPlainName(QStringLiteral("a\nb")));
}

// ---------------------------------------------------------------- files of the cache

TEST(CacheFiles, StartupLoads)
{
    // The local accounts' file is today's: a day and time that no midnight passes during the test.
    const ScopedCalendar calendar(QDate(2027, 3, 10));
    FilesFixture x;
    WriteUtf16("$JuxSymCode.txt", {"IBM,INTL BUS,MACH", "NOCOMMA", ",empty", "X,"});
    WriteUtf16("$JuxBrokerCodes.dat", {"N,1234,Smith, Jones & Co", "N,99", "T,1,First", "T,1,Second"});
    WriteUtf16("$JuxSpreads.dat", {"SPR1,IBM,MSFT,1,1,0,0,0,0,1.0,0.0,0.0", "SPR2,A,B,1,1,0,0,0,0,1.0,0.0"});
    WriteUtf16("$JuxLocal.dat", {"~" + GetTodayYmd(), "1=A1~2=10.00~3=0.00~4=1.00~", "1=A2~2=5~", "1=A1~2=11~"});
    x.Build();
    CBaseCache& c = x.cache();
    EXPECT_EQ(c.m_symCodes.size(), 1u);
    EXPECT_EQ(c.m_symCodes.at("IBM"), "INTL BUS,MACH");
    EXPECT_EQ(c.m_brokerCodes.size(), 2u);
    EXPECT_EQ(c.m_brokerCodes.at("N_1234"), "Smith, Jones & Co");
    EXPECT_EQ(c.m_brokerCodes.at("T_1"), "Second");
    EXPECT_TRUE(c.IsSpreadSymbol(u"SPR1"));
    EXPECT_FALSE(c.IsSpreadSymbol(u"SPR2"));
    ASSERT_EQ(c.m_localAccounts.size(), 2u);
    EXPECT_DOUBLE_EQ(c.m_localAccounts.at("A1")->m_PeakA, 11);
}

TEST(CacheFiles, LocalAccountsOfAnEarlierDayAreDropped)
{
    FilesFixture x;
    WriteUtf16("$JuxLocal.dat", {"~" + DataFilesYesterday(), "1=A1~2=10.00~"});
    x.Build();
    EXPECT_TRUE(x.cache().m_localAccounts.empty());

    auto info = MakeOwned<CLocalAcctInfo>();
    info->m_Acct = "B";
    info->m_PeakB = 2.5;
    x.cache().m_localAccounts.emplace("B", std::move(info));
    x.cache().SaveLocalAccounts();
    EXPECT_EQ(ReadFileBytes("$JuxLocal.dat"),
              QByteArray("\xFF\xFE", 2) + Utf16("~" + GetTodayYmd() + "\r\n1=B~2=0.00~3=2.50~4=0.00~\r\n"));
    x.cache().LoadLocalAccounts();
    EXPECT_DOUBLE_EQ(x.cache().m_localAccounts.at("B")->m_PeakB, 2.5);
}

TEST(CacheFiles, SymbolSettingsAndLastQuantity)
{
    FilesFixture x;
    WriteUtf16("$JuxSymInfo.dat", {"1=IBM~2=100~", "1=MSFT~2=5~"});
    x.Build();
    CBaseCache& c = x.cache();
    c.LoadSymInfo();
    ASSERT_EQ(c.m_symInfo.size(), 2u);
    EXPECT_EQ(c.m_symInfo.at("IBM")->m_LastQty, 100);

    COrderMsg order;
    order.m_Sym = "IBM";
    order.m_Qty = 300;
    order.AddMsgReason(3);
    c.RecordLastOrderQty(order); // the option is off
    EXPECT_EQ(c.m_symInfo.at("IBM")->m_LastQty, 100);
    c.m_fileOptions.lastOrderQty = true;
    c.RecordLastOrderQty(order);
    EXPECT_EQ(c.m_symInfo.at("IBM")->m_LastQty, 300);
    order.m_Sym = "NEW";
    c.RecordLastOrderQty(order);
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines("$JuxSymInfo.dat", 1023, lines));
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"1=IBM~2=300~", "1=MSFT~2=5~", "1=NEW~2=300~"}));
    // Unchanged: nothing written.
    QFile::remove("$JuxSymInfo.dat");
    c.RecordLastOrderQty(order);
    EXPECT_FALSE(QFile::exists("$JuxSymInfo.dat"));
    // Not a new order: nothing.
    COrderMsg change;
    change.m_Sym = "IBM";
    change.m_Qty = 1;
    c.RecordLastOrderQty(change);
    EXPECT_EQ(c.m_symInfo.at("IBM")->m_LastQty, 300);
}

// A symbol file that cannot be written is named in the trader's language; the new value is kept.
TEST(CacheFiles, UnwritableSymbolFileIsReportedInTheTradersLanguage)
{
    const auto english = qScopeGuard([] { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(
            LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + (chinese ? "/OrvixRes_CHI" : "/OrvixRes_ENG")));
        FilesFixture x;
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("$JuxSymInfo.dat"))); // no file can take its place
        x.Build();
        CBaseCache& c = x.cache();
        c.LoadSymInfo();
        c.m_fileOptions.lastOrderQty = true;
        COrderMsg order;
        order.m_Sym = "IBM";
        order.m_Qty = 300;
        order.AddMsgReason(3);
        c.RecordLastOrderQty(order);
        ASSERT_EQ(x.f->host.boxes.size(), 1);
        EXPECT_EQ(x.f->host.boxes[0], chinese ? QStringLiteral("无法打开 $JuxSymInfo.dat。")
                                              : QStringLiteral("Unable to open $JuxSymInfo.dat."));
        EXPECT_EQ(c.m_symInfo.at("IBM")->m_LastQty, 300);
    }
}

TEST(CacheFiles, MasterGroups)
{
    FilesFixture x;
    WriteUtf16("$JuxMasterGroups.dat", {"1=Early~8=0~2=5~3=7~4=G1~", "~" + DataFilesYesterday(),
                                        "1=Old~8=1~2=50~3=40~9=3~4=B1~4=B2~"});
    x.Build();
    CBaseCache& c = x.cache();
    c.LoadMasterGroups(); // the option is off: inert
    EXPECT_TRUE(c.m_masterGroups.empty());
    c.SaveMasterGroups();
    c.m_fileOptions.masterGroups = true;
    c.SaveMasterGroups(); // never read in this run: the file stays
    EXPECT_TRUE(QFile::exists("$JuxMasterGroups.dat"));
    c.LoadMasterGroups();
    ASSERT_EQ(c.m_masterGroups.size(), 2u);
    const CMasterGroup& old = *c.m_masterGroups.at("Old");
    EXPECT_DOUBLE_EQ(old.m_Limit[0], 50);
    EXPECT_EQ(old.m_Members, (QStringList{"B1", "B2"}));
    for (double peak : old.m_Peak)
        EXPECT_EQ(peak, 0);
    EXPECT_EQ(c.m_masterGroups.at("Early")->m_Peak[0], 0);
    EXPECT_DOUBLE_EQ(c.m_masterGroups.at("Early")->m_Limit[0], 5);
    EXPECT_EQ(x.f->host.masterGroupsLoaded, 1);

    // Written with today's header, read back with the peaks kept.
    c.m_masterGroups.at("Old")->m_Peak[1] = 9;
    c.SaveMasterGroups();
    c.LoadMasterGroups();
    EXPECT_DOUBLE_EQ(c.m_masterGroups.at("Old")->m_Peak[1], 9);
    EXPECT_EQ(x.f->host.masterGroupChanges.size(), 2); // the two read first, deleted by the second read
}

TEST(CacheFiles, MasterGroupsPerProfile)
{
    FilesFixture x;
    WriteUtf16("$JuxMasterGroups.dat", {"~" + GetTodayYmd(), "1=Shared~3=4~"});
    x.Build();
    CBaseCache& c = x.cache();
    c.m_fileOptions.masterGroups = true;
    c.m_fileOptions.useProfiles = true;
    c.m_fileOptions.profileName = "Day";
    EXPECT_EQ(c.GetMasterGroupsFileName(), "$JuxMasterGroups_Day.dat");
    c.LoadMasterGroups();
    EXPECT_TRUE(QFile::exists("$JuxMasterGroups_Day.dat"));
    EXPECT_EQ(c.m_masterGroups.count(u"Shared"), 1u);
    // The copy is made once: an existing profile file is never replaced.
    WriteUtf16("$JuxMasterGroups_Day.dat", {"~" + GetTodayYmd(), "1=Own~"});
    c.LoadMasterGroups();
    EXPECT_EQ(c.m_masterGroups.count(u"Own"), 1u);
    EXPECT_EQ(c.m_masterGroups.count(u"Shared"), 0u);

    // A profile name that is not a plain name reads and writes nothing.
    for (const char* bad : {"../x", "a/b", "..", "c:\\y"}) {
        c.m_fileOptions.profileName = bad;
        EXPECT_TRUE(c.GetMasterGroupsFileName().isEmpty()) << bad;
        c.LoadMasterGroups();
        EXPECT_TRUE(c.m_masterGroups.empty());
        c.SaveMasterGroups();
    }
    EXPECT_FALSE(QFile::exists("../x.dat"));
}

// ---------------------------------------------------------------- desk file

namespace {

// A staged order of the test's own behind the cache's record-form seam.
struct FakeStage {
    int id = 0;
    QString sym;
};

FakeStage& Fake(CDeskStageOrder& s)
{
    return *reinterpret_cast<FakeStage*>(&s);
}
const FakeStage& Fake(const CDeskStageOrder& s)
{
    return *reinterpret_cast<const FakeStage*>(&s);
}

void InstallFakeDesk(CBaseCache& c)
{
    auto& form = c.m_deskRecordForm;
    form.parse = [](const QString& line) {
        auto* s = new FakeStage;
        RecordForm::ReadFields(line, [s](int tag, const QString& v) {
            if (tag == 55) s->sym = v;
            if (tag == 10002) s->id = v.toInt();
        });
        return COwned<CDeskStageOrder>(reinterpret_cast<CDeskStageOrder*>(s),
                                       [](CDeskStageOrder* p) { delete reinterpret_cast<FakeStage*>(p); });
    };
    form.format = [](const CDeskStageOrder& s) {
        QString out;
        RecordForm::AppendText(out, 55, Fake(s).sym);
        RecordForm::AppendInt(out, 10002, Fake(s).id);
        return out;
    };
    form.stageId = [](const CDeskStageOrder& s) { return Fake(s).id; };
    form.setStageId = [](CDeskStageOrder& s, int id) { Fake(s).id = id; };
    form.symbol = [](const CDeskStageOrder& s) { return Fake(s).sym; };
}

COwned<CDeskStageOrder> NewStage(int id, const QString& sym)
{
    auto* s = new FakeStage{id, sym};
    return COwned<CDeskStageOrder>(reinterpret_cast<CDeskStageOrder*>(s),
                                   [](CDeskStageOrder* p) { delete reinterpret_cast<FakeStage*>(p); });
}

// The desk file written with the lines, then the global made over it with the test's record form for
// staged orders: its cache.
CBaseCache& DeskCache(FilesFixture& x, const QStringList& lines)
{
    WriteUtf16("$JuxDesk.dat", lines);
    x.Build();
    CBaseCache& c = x.cache();
    InstallFakeDesk(c);
    return c;
}

std::map<int, QString> Stages(CBaseCache& c)
{
    std::map<int, QString> out;
    for (const auto& [id, s] : c.m_deskStages)
        out[id] = Fake(*s).sym;
    return out;
}

} // namespace

TEST(DeskFile, TodaysStagedOrdersLoad)
{
    FilesFixture x;
    CBaseCache& c = DeskCache(x, {"~" + GetTodayYmd(), "55=IBM~10002=7~", "55=MSFT~", "55=IBM~10002=3~",
                                  "55=AAPL~10002=0~", "55=DELL~10002=3~"});
    c.LoadDeskFile();
    // Id 3 twice: the later line replaces; the two without an id follow the highest.
    EXPECT_EQ(Stages(c), (std::map<int, QString>{{3, "DELL"}, {7, "IBM"}, {8, "MSFT"}, {9, "AAPL"}}));
    EXPECT_EQ(c.NextStageId(), 10);
    ASSERT_FALSE(x.f->host.quoteRequests.isEmpty());
    EXPECT_EQ(x.f->host.quoteRequests.last().size(), 4);
}

// The reload renews the cache's own subscriptions: the kept options chains go, the currency
// pairs of the accounts are asked for, and a staged symbol goes by its root and share class.
TEST(DeskFile, TheReloadRenewsTheCachesOwnSubscriptions)
{
    FilesFixture x;
    CBaseCache& c = DeskCache(x, {"~" + GetTodayYmd(), "55=BRK.B~10002=1~"});
    x.f->g.m_multiCurrency = true;
    auto account = std::make_unique<CAcctItem>();
    account->m_Acct = "C1";
    account->m_BaseCurrency = "CAD";
    c.m_accounts.emplace(QStringLiteral("C1"), std::move(account));
    c.m_optionsChains[QStringLiteral("IBM")].push_back(CQuoteItem());
    c.LoadDeskFile();
    EXPECT_TRUE(c.m_optionsChains.empty());
    ASSERT_GE(x.f->host.quoteRequests.size(), 2);
    EXPECT_TRUE(x.f->host.quoteRequests.first().contains("USD/CAD@*"))
        << x.f->host.quoteRequests.first().join(u' ').toStdString();
    EXPECT_EQ(x.f->host.quoteRequests.last(), QStringList{"BRK@B"});
}

TEST(DeskFile, EarlierDayLoadsNothing)
{
    FilesFixture x;
    CBaseCache& c = DeskCache(x, {"~" + DataFilesYesterday(), "55=IBM~10002=7~"});
    c.LoadDeskFile();
    EXPECT_TRUE(c.m_deskStages.empty());
    EXPECT_TRUE(x.f->host.quoteRequests.isEmpty());
}

TEST(DeskFile, EarlyExitKeepsTheDaysStagedOrders)
{
    FilesFixture x;
    CBaseCache& c = DeskCache(x, {"~" + GetTodayYmd(), "55=IBM~10002=1~", "55=MSFT~10002=2~"});
    // Staged before the file was read (an exit before the start-up completed).
    const int id = c.NextStageId();
    c.m_deskStages.emplace(id, NewStage(id, "NEW"));
    c.Shutdown();
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines("$JuxDesk.dat", 1023, lines));
    EXPECT_EQ(lines, (QStringList{"~" + GetTodayYmd(), "55=NEW~10002=1~", "55=MSFT~10002=2~", "55=IBM~10002=3~"}));
    EXPECT_EQ(ReadFileBytes("$JuxDesk.dat").left(2), QByteArray("\xFF\xFE", 2));
}

TEST(DeskFile, ReadOncePerRun)
{
    FilesFixture x;
    CBaseCache& c = DeskCache(x, {"~" + GetTodayYmd(), "55=IBM~10002=1~"});
    c.LoadDeskFile();
    ASSERT_EQ(c.m_deskStages.size(), 1u);
    c.m_deskStages.clear(); // the trader deleted it
    c.LoadDeskFile();       // a reconnection
    EXPECT_TRUE(c.m_deskStages.empty());
}

// ---------------------------------------------------------------- order journal

namespace {
struct JournalUpdate : COrderUpdateMsg {
    JournalUpdate(qint32 recordId, char side, qint32 flags)
    {
        Fill(*this, recordId, side, flags);
    }
    static void Fill(COrderUpdateMsg& u, qint32 recordId, char side, qint32 flags);
};
void JournalUpdate::Fill(COrderUpdateMsg& u, qint32 recordId, char side, qint32 flags)
{
    u.m_RecordId = recordId;
    u.m_Station = "ST";
    u.m_Acct = "A1";
    u.m_Sym = "IBM";
    u.m_Side = side;
    u.m_Qty = 100;
    u.m_LvsQty = 100;
    u.m_LmtPrice = 12.5;
    u.m_PriceType = 7;
    u.m_OrderFlags = flags;
    u.m_Status = 4;
    u.m_Tif = 'D';
    u.m_Dest = "NSDQ";
}
} // namespace

TEST(OrderJournal, LineLayout)
{
    COrderUpdateItem o;
    o.m_Station = "ST";
    o.m_Acct = "A1";
    o.m_SeqNo = 3;
    o.m_Side = 'B';
    o.m_Sym = "IBM";
    o.m_Qty = 100;
    o.m_LvsQty = 40;
    o.m_LmtPrice = 12.5;
    o.m_PriceType = 7;
    o.m_OrderFlags = (1 << 16) | (1 << 2) | (1 << 3);
    o.m_RecordId = 55;
    o.m_Display = 10;
    o.m_User = "U";
    EXPECT_EQ(CBaseCache::FormatJournalLine(o, 'E'),
              "ST ,A1 ,3,C,IBM ,100,0,40,12.500000,0.000000,100, , , ,0.000000, , , , ,0,0.000000,0, , ,55,10,0,"
              "0.000000,0.000000,1, ,U ,E\r\n");
    o.m_OrderFlags = 1 << 17;
    o.m_Side = 0;
    o.m_Tif = 'D';
    const QString line = CBaseCache::FormatJournalLine(o, 0);
    EXPECT_TRUE(line.startsWith("ST ,A1 ,3, ,IBM ,100,0,40,12.500000,0.000000,102,")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(",0, ,U , \r\n")) << line.toStdString();
}

TEST(OrderJournal, UpdatesAppendAndTheListRewrites)
{
    FilesFixture x;
    x.Build();
    CBaseCache& c = x.cache();
    const QString file = c.OrderJournalFileName();
    EXPECT_EQ(file, "$Orders" + GetTodayYmd() + ".dat");
    c.UpdateOrder(JournalUpdate(1, 'B', 0), 'E'); // the option is off
    EXPECT_FALSE(QFile::exists(file));
    c.m_fileOptions.orderJournal = true;
    c.UpdateOrder(JournalUpdate(2, 'S', 0), 'E');
    c.UpdateOrder(JournalUpdate(2, 'S', 0), 'E');
    c.UpdateOrder(JournalUpdate(0, 'S', 0), 'E'); // no record id: no line
    const QByteArray once = Utf16(CBaseCache::FormatJournalLine(*c.FindOrder(2), 'E'));
    EXPECT_EQ(ReadFileBytes(file), once + once); // no byte-order mark, one line per update
    c.WriteOrderJournal();
    const QByteArray whole = ReadFileBytes(file);
    EXPECT_EQ(whole.count(Utf16("\r\n")), 2); // orders 1 and 2
    EXPECT_FALSE(whole.startsWith("\xFF\xFE"));
}

TEST(CacheFiles, EarlyExitKeepsSymbolSettingsAndTriggeredAlerts)
{
    FilesFixture x;
    WriteUtf16("$JuxSymInfo.dat", {"1=IBM~2=100~"});
    const QStringList triggered{"1," + GetNowYmdHms() + ",IBM, c, v"};
    WriteUtf16("$JuxTrigger.dat", triggered);
    x.Build();
    CBaseCache& c = x.cache();
    auto info = MakeOwned<CSymInfoItem>();
    info->m_Sym = "NEW";
    info->m_LastQty = 5;
    c.m_symInfo.emplace("NEW", std::move(info));
    c.Shutdown(); // before the main window and the login read the files
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines("$JuxSymInfo.dat", 1023, lines));
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"1=IBM~2=100~", "1=NEW~2=5~"}));
    ASSERT_TRUE(DataFile::ReadLines("$JuxTrigger.dat", 1023, lines));
    EXPECT_EQ(lines, triggered);
}

// A file refused when read (too large, or more than its reader takes) holds what the program could
// not read back: a start and an exit leave it byte for byte as it was, with one line in the log,
// whatever the program holds by then; once the file reads whole again it is written as before.
TEST(CacheFiles, ARefusedFileSurvivesAStartAndAnExit)
{
    const auto forget = qScopeGuard([] { RegularFile::ForgetRefused(); });
    const QByteArray mark("\xFF\xFE~\0" "2\0" "0\0", 8);
    QByteArray channels = "<rss>";
    for (int i = 0; i <= RssFeed::MaxChannels; ++i)
        channels += "<channel><title>T</title><link>http://f/" + QByteArray::number(i) + "</link></channel>";
    channels += "</rss>";
    QByteArray attributes = "<rss><channel><title>T</title><link>http://f/1</link><item";
    for (int i = 0; i <= XmlBounds::MaxAttributes; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    attributes += "/></channel></rss>";
    const RssFeed::CReadOptions rssOptions;
    const struct {
        const char* name;
        QByteArray bytes; // empty: a sparse file larger than the bound, the mark at its start
        const char* line; // of the refused read
        std::function<void(CBaseCache&)> start, exit;
    } cases[] = {
        {"$JuxLocal.dat", {}, "is larger than 64 MB", [](CBaseCache&) {},
         [](CBaseCache& c) {
             c.m_localAccounts.insert_or_assign(QStringLiteral("A1"), MakeOwned<CLocalAcctInfo>());
             c.Shutdown();
         }},
        {"$JuxDesk.dat", {}, "is larger than 64 MB",
         [](CBaseCache& c) {
             InstallFakeDesk(c);
             c.LoadDeskFile();
         },
         [](CBaseCache& c) {
             const int id = c.NextStageId();
             c.m_deskStages.emplace(id, NewStage(id, "NEW"));
             c.Shutdown();
         }},
        {"$JuxSymInfo.dat", {}, "is larger than 64 MB", [](CBaseCache& c) { c.LoadSymInfo(); },
         [](CBaseCache& c) {
             COrderMsg order;
             order.m_Sym = "IBM";
             order.m_Qty = 300;
             order.AddMsgReason(3);
             c.m_fileOptions.lastOrderQty = true;
             c.RecordLastOrderQty(order); // written at once
             c.Shutdown();
         }},
        {"rss.xml", channels, "channels past the first", {}, {}},
        {"rss.xml", attributes, "rss.xml: ", {}, {}},
    };
    for (const auto& c : cases) {
        RegularFile::ForgetRefused();
        FilesFixture x;
        QStringList log;
        const ScopedLogSink logHook(Global(), [&](const QString& line) { log.append(line); });
        const QString name = QString::fromLatin1(c.name);
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.bytes.isEmpty() ? mark : c.bytes), c.bytes.isEmpty() ? mark.size() : c.bytes.size());
            if (c.bytes.isEmpty()) {
                ASSERT_TRUE(f.resize(DataFile::MaxFileBytes + 2)); // sparse: no disk taken
            }
        }
        const QByteArray before = ReadFileBytes(name);
        x.Build();
        if (c.start) {
            c.start(x.cache());
            c.exit(x.cache());
        } else {
            CRssChannelMap read;
            RssFeed::ReadCacheFile(name, read, rssOptions, false);
            auto added = std::make_unique<CRssChannel>();
            added->m_name = QStringLiteral("Added");
            added->m_url = QStringLiteral("http://added/");
            read[added->m_url] = std::move(added);
            EXPECT_FALSE(RssFeed::WriteCacheFile(name, read, rssOptions)) << c.name;
            EXPECT_FALSE(RssFeed::WriteCacheFile(name, read, rssOptions)) << c.name;
        }
        EXPECT_TRUE(ReadFileBytes(name) == before) << c.name;
        EXPECT_EQ(log.filter(QLatin1String(c.line)).size(), 1) << c.name << ": " << log.join(u'|').toStdString();
        EXPECT_EQ(log.filter(QStringLiteral("Not written: %1 was refused when read").arg(name)).size(), 1)
            << c.name << ": " << log.join(u'|').toStdString();
        // Read whole again (the trader mended it): written as any other.
        {
            QFile mended(name);
            ASSERT_TRUE(mended.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(mended.write(mark), mark.size());
        }
        QByteArray bytes;
        ASSERT_EQ(DataFile::ReadBytes(name, bytes), DataFile::ReadResult::Read);
        EXPECT_TRUE(DataFile::WriteLines(name, {"~" + GetTodayYmd(), "1=A1~"})) << c.name;
    }
}

// A save cut by a kill between its temporary and the rename leaves the temporary under a name the
// next start knows as the program's: those of a writer gone are removed, those of a writer still
// running (another instance mid-save) and every other file stay.
TEST(DataFileForm, TheTemporariesOfAKilledSaveGoAtTheNextStart)
{
    TempCwd cwd;
    ASSERT_TRUE(DataFile::WriteLines("$JuxLocal.dat", {"one"}));
    EXPECT_EQ(QDir(".").entryList(QDir::Files), QStringList{"$JuxLocal.dat"}); // none left by a save
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString alive = QString::number(::getppid());
    const QStringList files = {
        QStringLiteral("$JuxLocal.dat.%1.0a1b2c.tmp").arg(gone),  // removed
        QStringLiteral("rss.xml.%1.ffffff.tmp").arg(gone),        // removed
        QStringLiteral("$JuxLocal.dat.%1.0a1b2c.tmp").arg(alive), // its writer runs
        QStringLiteral("$JuxLocal.dat.0a1b2c"),                   // not of this form
        QStringLiteral("notes.%1.tmp").arg(gone),
    };
    for (const QString& f : files)
        ASSERT_TRUE(DataFile::WriteBytes(f, "x"));
    EXPECT_EQ(RegularFile::RemoveStaleTemporaries(QStringLiteral(".")), 2);
    QStringList left = QDir(".").entryList(QDir::Files);
    left.sort();
    QStringList expected = {QStringLiteral("$JuxLocal.dat"), files[2], files[3], files[4]};
    expected.sort();
    EXPECT_EQ(left, expected);
}
