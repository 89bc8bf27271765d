// The settings data files: the destination, fee and symbol records, and the fee,
// destination, interest-rate and listing-exchange files with what is built when a file
// is missing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/PsFee.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SentOrderItem.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "protocol/records/PropDestMsgs.h"

namespace {

// Checks both directions of the settings files: records are turned into "tag=value~" lines and
// back, and whole files are loaded into and saved from the cache. The record tests work on text
// alone. The file tests put raw lines or old ini keys in place, call a loader or saver of the
// cache, and compare the members or the lines read back. Steps inside a test build on each other,
// since the cache and the files keep what an earlier step left there, so moving a load, a save or
// a file removal changes what the later checks see.
QStringList Lines(const QString& file)
{
    QStringList lines;
    DataFile::ReadLines(file, 1023, lines);
    return lines;
}

// A failed ASSERT leaves only this helper, not the test that called it: the test is marked failed
// but goes on with whatever file is there.
void Write(const QString& file, const QStringList& lines)
{
    ASSERT_TRUE(DataFile::WriteLines(file, lines));
}

// gtest makes a new fixture object for every test. The tests count on starting without settings
// files, as several of them first check what a loader does when there is none.
struct SettingsFiles : CoreFixture, ::testing::Test {
    TempCwd cwd;
    // Hands out a reference, so a value set through it is the one SaveFees writes.
    CFeeSettings& fees() { return cache().m_fees; }
};

// Sets the code and the instrument only. All else stays as the constructor leaves it, so a test
// can set one more field, such as the currency, and follow it through a merge.
CPropDestItem Offered(const char* dest, char instrument)
{
    CPropDestItem item;
    item.m_Dest = QString::fromLatin1(dest);
    item.m_Instrument = instrument;
    return item;
}

// Flattens the list to texts such as "ARCA/E", so that one comparison covers which records were
// kept and in what order.
QStringList DestOrder(const CBaseCache& c)
{
    QStringList order;
    for (const auto& d : c.m_destProperties)
        order << d->m_Dest + u'/' + QLatin1Char(d->m_Instrument);
    return order;
}

// ---------------------------------------------------------------- records

TEST(SettingsRecords, DestinationRecordText)
{
    CPropDestItemEx arca;
    arca.m_Dest = "ARCA";
    arca.m_Instrument = 'E';
    // The text of a new record also shows the defaults: account and time in force "*", max floor
    // -1, selected 1. Empty texts such as the peg type have no field at all.
    const QString text = "1=ARCA~3=*~4=*~2=E~10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~";
    EXPECT_EQ(arca.FormatText(), text);
    CPropDestItemEx back;
    // Selected is already true in a new record. Turning it off first means that the texts can
    // match only if 16=1 was really read.
    back.m_Selected = false;
    EXPECT_TRUE(back.ParseText(text));
    EXPECT_EQ(back.FormatText(), text);

    // "whole" is what ParseText returns and "written" is the record formatted again, which shows
    // the values taken as well as the defaults left in place. In the third case the read stops at
    // "9=", so the 2=O behind it is lost and no 2= is written, while the code read before it
    // stays. In the last case the tags 7 and 99 are passed over without failing the read.
    struct Case {
        const char* line;
        bool whole;
        const char* written;
    } cases[] = {
        // max floor 0 (hidden) and not selected; account and time in force stay "*"
        {"1=ARCA~2=E~6=0~16=0~", true, "1=ARCA~3=*~4=*~2=E~10=0.000000~12=0.000000~13=0.000000~5=0~6=0~8=0~14=0~15=0~16=0~"},
        // another order of the tags gives the same record
        {"16=0~6=0~2=E~1=ARCA~", true, "1=ARCA~3=*~4=*~2=E~10=0.000000~12=0.000000~13=0.000000~5=0~6=0~8=0~14=0~15=0~16=0~"},
        // an empty peg type ends the read: no peg type, and none written
        {"1=NSDQ~9=~2=O~", false, "1=NSDQ~3=*~4=*~10=0.000000~12=0.000000~13=0.000000~5=0~6=-1~8=0~14=0~15=0~16=1~"},
        {"1=EDGX~3=ACC1~4=IOC~11=BID~2=E~9=P~10=-0.01~12=0.05~13=0.0000005~5=100~6=200~8=1~14=1~15=1~16=1~7=x~99=y~",
         true,
         "1=EDGX~3=ACC1~4=IOC~11=BID~2=E~9=P~10=-0.010000~12=0.050000~13=0.000001~5=100~6=200~8=1~14=1~15=1~16=1~"},
    };
    for (const Case& c : cases) {
        // A new record for each case, so that a tag absent from the line shows its default and not
        // the value of the case before.
        CPropDestItemEx r;
        EXPECT_EQ(r.ParseText(QString::fromLatin1(c.line)), c.whole) << c.line;
        EXPECT_EQ(r.FormatText(), QString::fromLatin1(c.written)) << c.line;
    }

    // Over-long texts are cut so that the line stays within what a reader takes.
    CPropDestItemEx longer;
    // Two texts of 600 letters cannot both fit in MaxRecord. The destination comes back whole
    // further down, so the shortening falls on the limit base, and the numbers behind the texts
    // survive.
    longer.m_Dest = QString(600, u'D');
    longer.m_LimitBase = QString(600, u'L');
    longer.m_PegOffset = 1.5;
    const QString cut = longer.FormatText();
    EXPECT_LE(cut.size(), CPropDestItemEx::MaxRecord);
    EXPECT_TRUE(cut.endsWith("16=1~"));
    CPropDestItemEx read;
    EXPECT_TRUE(read.ParseText(cut));
    EXPECT_EQ(read.m_Dest, longer.m_Dest);
    EXPECT_DOUBLE_EQ(read.m_PegOffset, 1.5);
    // Formatting the shortened record again gives the same line, so repeated loads and saves do
    // not wear it down further.
    EXPECT_EQ(read.FormatText(), cut);
}

TEST(SettingsRecords, DestinationServerFieldsAndDefaults)
{
    CPropDestItem server = Offered("ARCA", 'E');
    server.m_Description = "Arca";
    server.m_Type = 'A';
    server.m_RealDest = "ARCX";
    server.m_OrderTime = "0930";
    server.m_DestType = "ECN";
    server.m_Currency = "USD";
    server.m_Flags = 7;
    server.m_Region = 2;
    CPropDestItemEx mine;
    // These are the trader's own choices: account, max floor and selection. The server record
    // above carries other values for them, its defaults, so the merge must leave them alone.
    mine.ParseText(u"1=ARCA~2=E~3=ACC~6=100~16=0~");
    // Takes over the server's fields, such as real destination, currency, flags, region and type,
    // and keeps the trader's: account ACC, max floor 100 and not selected.
    mine.CopyServerFields(server);
    EXPECT_EQ(mine.m_RealDest, "ARCX");
    EXPECT_EQ(mine.m_Currency, "USD");
    EXPECT_EQ(mine.m_Flags, 7);
    EXPECT_EQ(mine.m_Region, 2);
    EXPECT_EQ(mine.m_Type, 'A');
    EXPECT_EQ(mine.m_DefAcct, "ACC");
    EXPECT_EQ(mine.m_MaxFloor, 100);
    EXPECT_FALSE(mine.m_Selected);

    const CPropDestItemEx copy(mine);
    EXPECT_EQ(copy.FormatText(), mine.FormatText());
    EXPECT_EQ(copy.m_Description, "Arca");

    // Building from a server record gives the trader's part its defaults, so a destination seen
    // for the first time is selected and has account "*".
    const CPropDestItemEx fromServer(server);
    EXPECT_EQ(fromServer.m_DefAcct, "*");
    EXPECT_TRUE(fromServer.m_Selected);
    EXPECT_EQ(fromServer.m_Currency, "USD");

    // Resets the server's part too, which is why the currency is checked besides the text.
    mine.SetDefaults();
    EXPECT_EQ(mine.FormatText(), CPropDestItemEx().FormatText());
    EXPECT_TRUE(mine.m_Currency.isEmpty());
}

TEST(SettingsRecords, FeeAndSymbolRecords)
{
    CPsFee fee;
    // The five amounts m_Amount[0] to m_Amount[4] go to the tags 2 to 6 and are written even when
    // zero. The name, tag 1, is left out while it is empty.
    EXPECT_EQ(fee.FormatText(), "2=0.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~");
    fee.m_Amount[0] = 0.0000005; // rounds up, not down
    fee.m_Amount[4] = -0.002;
    fee.m_Name = "ARCA";
    EXPECT_EQ(fee.FormatText(), "1=ARCA~2=0.000001~3=0.000000~4=0.000000~5=0.000000~6=-0.002000~");
    CPsFee back;
    // Tags may come in any order and the unknown tag 9 is skipped: 6=3 lands in m_Amount[4] and
    // 2=0.0030 in m_Amount[0].
    EXPECT_TRUE(back.ParseText(u"6=3~1=NSDQ~2=0.0030~9=z~"));
    EXPECT_EQ(back.m_Name, "NSDQ");
    EXPECT_DOUBLE_EQ(back.m_Amount[0], 0.003);
    EXPECT_DOUBLE_EQ(back.m_Amount[4], 3);
    back.Clear();
    EXPECT_TRUE(back.m_Name.isEmpty());
    EXPECT_EQ(back.m_Amount[4], 0);

    CSymInfoItem sym;
    EXPECT_EQ(sym.Format(), "2=0~");
    EXPECT_TRUE(sym.Parse(u"2=17~1=ABC~5=x~"));
    EXPECT_EQ(sym.m_Sym, "ABC");
    EXPECT_EQ(sym.m_LastQty, 17);
    EXPECT_EQ(sym.Format(), "1=ABC~2=17~");
    sym.Clear();
    EXPECT_TRUE(sym.m_Sym.isEmpty());
    EXPECT_EQ(sym.m_LastQty, 0);
    // A field that ends before its "=" fails the read.
    EXPECT_FALSE(sym.Parse(u"1=ABC~2"));

    CSentOrderItem sent;
    EXPECT_EQ(sent.m_Value1 + sent.m_Value2 + sent.m_Value3, 0);
    EXPECT_TRUE(sent.m_Subscriptions.isEmpty());
    sent.m_Sym = "IBM";
    sent.m_Subscriptions.insert("2", "1");
    sent.m_Value2 = 3;
    // Clear must empty the subscriptions as well as the numbers, or a reused item would carry
    // those of the symbol before.
    sent.Clear();
    EXPECT_TRUE(sent.m_Sym.isEmpty());
    EXPECT_TRUE(sent.m_Subscriptions.isEmpty());
    EXPECT_EQ(sent.m_Value2, 0);
}

// ---------------------------------------------------------------- fees

TEST_F(SettingsFiles, FeeFileBuiltFromTheOlderKeys)
{
    // With neither a fee file nor older keys, four lines are written from built-in values. The
    // single value of a setting sits in the first amount, so the rate 15.3 appears under tag 2.
    cache().MigrateFeeSettings();
    EXPECT_EQ(Lines("$JuxFees.dat"),
              (QStringList{"1=SecFee~2=0.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=SecRate~2=15.300000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=EquityComm~2=0.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=FutureComm~2=0.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~"}));

    // An existing file is never rewritten.
    Ini::WriteString("PositionSummary-0", "SecRate", "20", "./$JuxLast.ini");
    // The key now says 20, yet the file keeps 15.3: once the file exists, the older keys have no
    // more say.
    cache().MigrateFeeSettings();
    EXPECT_EQ(Lines("$JuxFees.dat")[1], "1=SecRate~2=15.300000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~");
}

TEST_F(SettingsFiles, CommRatesRecordsAreTakenOnlyWithTheirMark)
{
    const QString desktop = "./$JuxLast.ini";
    // Each record is a name and five amounts, closed by "~". The amounts become the tags 2 to 6 in
    // the same order, so -0.002, the third, is written under tag 4 and read back as m_Amount[2].
    Ini::WriteString("PositionSummary-0", "CommRates", "ARCA,0.003,0.001,-0.002,0.003,0.0035~*,0.005,0,0,0,0", desktop);
    Ini::WriteString("PositionSummary-0", "SecFee", "257", desktop); // the low byte: 1
    Ini::WriteString("PositionSummary-0", "EquityComm", "4.95", desktop);
    cache().MigrateFeeSettings();
    const QStringList lines = Lines("$JuxFees.dat");
    // One rate record and the four settings make five lines. Rates come first, which puts SecFee
    // at index 1 and EquityComm at index 3.
    ASSERT_EQ(lines.size(), 5); // the last record has no "~": not taken
    EXPECT_EQ(lines[0], "1=ARCA~2=0.003000~3=0.001000~4=-0.002000~5=0.003000~6=0.003500~");
    EXPECT_TRUE(lines[1].startsWith("1=SecFee~2=1.000000~"));
    EXPECT_TRUE(lines[3].startsWith("1=EquityComm~2=4.950000~"));

    // Lines are told apart by name: SecFee, SecRate and EquityComm go to their own members and
    // ARCA to the rate table, which therefore holds one entry.
    cache().LoadFees();
    EXPECT_TRUE(fees().m_SecFee);
    EXPECT_DOUBLE_EQ(fees().m_SecRate, 15.3);
    EXPECT_DOUBLE_EQ(fees().m_EquityComm, 4.95);
    ASSERT_EQ(fees().m_commRates.size(), 1u);
    EXPECT_DOUBLE_EQ(fees().FindCommRate("ARCA")->m_Amount[2], -0.002);
    // The lookup returns null when the table has neither the name nor a "*" record, so a caller
    // has to check before using the result.
    EXPECT_EQ(fees().FindCommRate("EDGX"), nullptr); // no default record

    // With its mark the last record is taken.
    QFile::remove("$JuxFees.dat");
    Ini::WriteString("PositionSummary-0", "CommRates", "ARCA,0.003,0,0,0,0~*,0.005,0,0,0,0~", desktop);
    // Works only because the file was removed just before; with the old file in place the new key
    // would not be read into it.
    cache().MigrateFeeSettings();
    // value(1) gives an empty string when the list is too short, so a lost record fails the
    // comparison instead of indexing past the end.
    EXPECT_EQ(Lines("$JuxFees.dat").value(1), "1=*~2=0.005000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~");
}

TEST_F(SettingsFiles, FeeFileReadAndWritten)
{
    // Set before the load, and the file has no OptionsComm line, so the later check shows that
    // LoadFees leaves a setting without a line untouched.
    fees().m_OptionsComm = 0.65;
    Write("$JuxFees.dat", {"1=NSDQ~2=0.003~", "1=SecFee~2=1~", "1=SecRate~2=22.9~", "1=EquityComm~2=7.5~3=2~",
                           "1=FutureComm~2=2.25~", "1=NSDQ~2=0.004~", "garbage"});
    cache().LoadFees();
    EXPECT_TRUE(fees().m_SecFee);
    EXPECT_DOUBLE_EQ(fees().m_SecRate, 22.9);
    EXPECT_DOUBLE_EQ(fees().m_EquityComm, 7.5);
    // The second amount of the EquityComm line, tag 3, holds the kind as a whole number; saving
    // writes it back as 2.000000.
    EXPECT_EQ(fees().m_EquityCommKind, 2);
    EXPECT_DOUBLE_EQ(fees().m_FutureComm, 2.25);
    EXPECT_DOUBLE_EQ(fees().m_OptionsComm, 0.65); // no line: as it was
    EXPECT_DOUBLE_EQ(fees().FindCommRate("NSDQ")->m_Amount[0], 0.004); // the later line
    EXPECT_EQ(fees().FindCommRate("ARCA"), nullptr);                  // no "*" record

    // Rates are written before the settings, and all five settings get a line, including the
    // OptionsComm that the file lacked. The nameless entry made by "garbage" is in the table but
    // is not written.
    ASSERT_TRUE(cache().SaveFees());
    EXPECT_EQ(Lines("$JuxFees.dat"),
              (QStringList{"1=NSDQ~2=0.004000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=SecFee~2=1.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=SecRate~2=22.900000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=EquityComm~2=7.500000~3=2.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=FutureComm~2=2.250000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~",
                           "1=OptionsComm~2=0.650000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~"}));

    // No file: nothing changes.
    QFile::remove("$JuxFees.dat");
    cache().LoadFees();
    EXPECT_EQ(fees().m_commRates.size(), 2u); // "NSDQ", and the line without a name
}

TEST_F(SettingsFiles, AWriterThatCannotReplaceItsFileSaysSo)
{
    // A folder where the file should be: nothing can replace it.
    for (const char* name : {"$JuxDestInfo.dat", "$JuxFees.dat", "$JuxIntRates.dat", "$JuxListExchInfo.dat"})
        ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(name)));
    EXPECT_FALSE(cache().SaveDestInfo());
    EXPECT_FALSE(cache().SaveFees());
    EXPECT_FALSE(cache().SaveInterestRates());
    EXPECT_FALSE(cache().SaveListExchInfo());
    // One box for each failed save, in the order of the calls, and each names its own file.
    EXPECT_EQ(host.boxes, (QStringList{"Could not open $JuxDestInfo.dat for writing",
                                       "Could not open $JuxFees.dat for writing",
                                       "Could not open $JuxIntRates.dat for writing",
                                       "Could not open $JuxListExchInfo.dat for writing"}));
}

// At the login the loaders write a file that is not there yet; a folder (or a pipe, or a link out
// of the folder) under the name is no file to write: the read names it in the log, the defaults
// stand, and no box holds the login.
TEST_F(SettingsFiles, LoadersLeaveANameThatIsNoFileAlone)
{
    for (const char* name : {"$JuxDestInfo.dat", "$JuxListExchInfo.dat"})
        ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(name)));
    cache().LoadListExchInfo();
    // Returns true when no marker line was read, as here with a folder under the name. A file that
    // starts with the marker gives false, as the destination tests show.
    EXPECT_TRUE(cache().LoadDestInfo(CPropDestListRplyMsg()));
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo("$JuxListExchInfo.dat").isDir());
    // With no file at all, both are written.
    for (const char* name : {"$JuxDestInfo.dat", "$JuxListExchInfo.dat"})
        ASSERT_TRUE(QDir().rmdir(QString::fromLatin1(name)));
    // The folders are gone, so each loader now finds nothing under its name and writes the file
    // itself, again without a box.
    cache().LoadListExchInfo();
    cache().LoadDestInfo(CPropDestListRplyMsg());
    EXPECT_TRUE(host.boxes.isEmpty());
    EXPECT_TRUE(QFileInfo("$JuxListExchInfo.dat").isFile());
    EXPECT_TRUE(QFileInfo("$JuxDestInfo.dat").isFile());
}

// ---------------------------------------------------------------- destinations

TEST_F(SettingsFiles, DestinationsOfTheFileKeptOnlyWhenOffered)
{
    // Must come before the load, because records are sorted by instrument name and not by letter:
    // Forex (X) goes before Futures (F), though F is the earlier letter.
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); // instrument names
    CPropDestListRplyMsg reply;
    // The offered pairs decide what is kept. GONE is not offered at all and ARCA is not offered
    // with O, so both lines are dropped; the "*" record needs no offer.
    reply.m_Dests = {Offered("NSDQ", 'E'), Offered("ARCA", 'E'), Offered("ARCA", 'X'), Offered("ARCA", 'F')};
    // Without the marker: sorted by code, then by instrument name (Equity, Forex, Futures).
    Write("$JuxDestInfo.dat", {"1=NSDQ~2=E~6=0~", "1=GONE~2=E~", "1=ARCA~2=F~", "1=*~2=O~", "1=ARCA~2=X~",
                               "1=ARCA~2=E~16=0~", "1=ARCA~2=O~"});
    EXPECT_TRUE(cache().LoadDestInfo(reply));
    EXPECT_EQ(DestOrder(cache()), (QStringList{"*/O", "ARCA/E", "ARCA/X", "ARCA/F", "NSDQ/E"}));
    EXPECT_EQ(g.FindDestination("NSDQ", 'E')->m_MaxFloor, 0);
    EXPECT_FALSE(g.FindDestination("ARCA", 'E')->m_Selected);

    // With the marker: the trader's order, "*" records sorted in.
    cache().ClearDestProperties();
    Write("$JuxDestInfo.dat", {"*SelectDests", "1=NSDQ~2=E~", "1=ARCA~2=F~", "1=*~2=E~", "1=ARCA~2=E~"});
    EXPECT_FALSE(cache().LoadDestInfo(reply));
    // The "*" record stands third in the file but comes first in the list; the others keep the
    // order of their lines.
    EXPECT_EQ(DestOrder(cache()), (QStringList{"*/E", "NSDQ/E", "ARCA/F", "ARCA/E"}));

    ASSERT_TRUE(cache().SaveDestInfo());
    // The marker and four records. Writing the marker first is what lets the next load keep this
    // order.
    EXPECT_EQ(Lines("$JuxDestInfo.dat").size(), 5);
    EXPECT_EQ(Lines("$JuxDestInfo.dat")[0], "*SelectDests");
}

TEST_F(SettingsFiles, DestinationListOfTheServerMergedWithTheFile)
{
    host.boxes.clear();
    CPropDestListRplyMsg reply;
    reply.m_Station = g.GetTraderId();
    reply.m_Dests = {Offered("NSDQ", 'E'), Offered("ARCA", 'E')};
    reply.m_Dests[1].m_Currency = "USD";
    // No file yet: it is written (the marker alone, the list being empty at that point).
    handler().OnDestListReply(&reply, nullptr);
    EXPECT_EQ(Lines("$JuxDestInfo.dat"), QStringList{"*SelectDests"});
    // The two offered destinations and four "*" records that the merge adds itself, which is why
    // the order is looked at from index 4 further down.
    EXPECT_EQ(cache().m_destProperties.size(), 6u);

    Write("$JuxDestInfo.dat", {"*SelectDests", "1=NSDQ~2=E~3=ACC~", "1=ARCA~2=E~"});
    // The same reply again, now with a file to read: order and account come from the file, while
    // the currency comes from the reply.
    handler().OnDestListReply(&reply, nullptr);
    QStringList order = DestOrder(cache());
    EXPECT_EQ(order.mid(4, 2), (QStringList{"NSDQ/E", "ARCA/E"})); // the trader's order, after the "*" records
    EXPECT_EQ(g.FindDestination("NSDQ", 'E')->m_DefAcct, "ACC");
    EXPECT_EQ(g.FindDestination("ARCA", 'E')->m_Currency, "USD"); // the server's fields
    // Neither the reply nor the file has a "*" record for X, so this one was made by the merge.
    EXPECT_EQ(g.FindDestination("*", 'X')->m_DisplayName, "*");
}

// ---------------------------------------------------------------- interest rates, listing exchanges

TEST_F(SettingsFiles, InterestRates)
{
    cache().m_interestRates["202601"] = 1.0;
    cache().LoadInterestRates(); // no file: nothing changes
    EXPECT_EQ(cache().m_interestRates.size(), 1u);

    Write("$JuxIntRates.dat", {"202602,3.25", "no comma", "202603, 4.5 x", "202602,3.5", ",2", "202604,abc"});
    cache().LoadInterestRates();
    // Loading an existing file replaces the map: 202601 from before is gone. Lines without a
    // comma, without a month or without a number are skipped, a repeated month takes its last
    // value, and "4.5 x" is read up to the blank.
    EXPECT_EQ(cache().m_interestRates.size(), 2u);
    EXPECT_DOUBLE_EQ(cache().m_interestRates["202602"], 3.5);
    EXPECT_DOUBLE_EQ(cache().m_interestRates["202603"], 4.5);

    cache().m_interestRates["202602"] = 3.25;
    // An entry without a month must not reach the file; the lines below show two records only,
    // with four decimals and in month order.
    cache().m_interestRates[""] = 9;
    ASSERT_TRUE(cache().SaveInterestRates());
    EXPECT_EQ(Lines("$JuxIntRates.dat"), (QStringList{"202602,3.2500", "202603,4.5000"}));
}

TEST_F(SettingsFiles, ListingExchanges)
{
    // No file: the desktop's older keys, written at once.
    Ini::WriteString("OES-General", "ListDest", "ARCA", "./$JuxLast.ini");
    cache().LoadListExchInfo();
    EXPECT_EQ(Lines("$JuxListExchInfo.dat"), (QStringList{"1=N~3=ARCA~4=NYSE~2=E~", "1=T~4=ARCA~2=E~"}));
    // The two records written to the file and five "*" records, one for each instrument. The
    // latter are added in memory only and are not in the file yet.
    EXPECT_EQ(cache().m_listExchInfo.size(), 7u);

    Write("$JuxListExchInfo.dat", {"1=N~3=NYSE~4=NYSE~2=E~", "1=N~3=EDGX~2=E~"});
    cache().LoadListExchInfo();
    // Both lines have the key N_E, exchange and instrument, and so make one record beside the five
    // "*" ones. The T record of the earlier load is gone.
    ASSERT_EQ(cache().m_listExchInfo.size(), 6u);
    EXPECT_EQ(cache().m_listExchInfo.at("N_E")->m_Dest, "EDGX"); // the later record
    for (const char* key : {"*_E", "*_F", "*_O", "*_X", "*_S"}) {
        // Checked with an ASSERT because at() on the next line throws when the key is absent.
        ASSERT_TRUE(cache().m_listExchInfo.count(QString::fromLatin1(key))) << key;
        EXPECT_TRUE(cache().m_listExchInfo.at(QString::fromLatin1(key))->m_Dest.isEmpty());
    }
    // A save writes the "*" records too, in key order. The N line has no tag 4 although the first
    // of the two lines had one: the later record replaces the earlier as a whole and is not merged
    // into it.
    ASSERT_TRUE(cache().SaveListExchInfo());
    EXPECT_EQ(Lines("$JuxListExchInfo.dat"),
              (QStringList{"1=*~2=E~", "1=*~2=F~", "1=*~2=O~", "1=*~2=S~", "1=*~2=X~", "1=N~3=EDGX~2=E~"}));
}

} // namespace
