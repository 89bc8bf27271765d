// The hot-key record and file, and the hot-key table's accelerators and command ranges.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

#include "common/TestFiles.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"

namespace {

// Each test runs inside its own temporary directory, so plain names such as copy.dat land there
// and no test sees the files of another.
class HotKeyFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")));
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    // Leaves the temporary directory before the member dir removes it, since a current directory
    // may not be removable.
    void TearDown() override { QDir::setCurrent(previous); }

    // The action follows from the type: 1 for order rows, 9 for the rest. Tests that need another
    // one set it themselves.
    static CHotKeyRow Row(int id, int key, int modifiers, int type, int mode = 0)
    {
        CHotKeyRow r;
        r.CommandId = quint16(id);
        r.VirtualKey = quint16(key);
        r.Modifiers = quint16(modifiers);
        r.Type = type;
        r.Action = type == CHotKeyRow::TypeOrder ? 1 : 9;
        r.Mode = mode;
        return r;
    }

    QTemporaryDir dir;
    QString previous;
};

// Returns the record even when parsing stops early, so the fields read up to that point can be
// checked; complete takes the result of Parse.
CHotKeyRow Parsed(const QString& line, bool* complete = nullptr)
{
    CHotKeyRow r;
    const bool ok = r.Parse(line);
    if (complete) *complete = ok;
    return r;
}

TEST_F(HotKeyFileTest, ResetStateAndTheWrittenFormOfARecord)
{
    CHotKeyRow r;
    EXPECT_FALSE(r.NewFormat);
    EXPECT_EQ(r.DisplayQty, -2);
    EXPECT_EQ(r.RepeatCount, 0);
    EXPECT_TRUE(r.Symbol.isEmpty());
    r.Type = 4;
    r.Action = 1;
    r.CommandId = 11000;
    // The record is always written in the new form, with 24=1 in front even though NewFormat is
    // false. Numbers are written when they are zero too, and decimals with four places.
    EXPECT_EQ(r.Format(), QStringLiteral("24=1~25=0~1=11000~2=0~3=0~4=1~5=0~13=4~14=0~9=0~8=0.0000~19=0.0000~16=0~17=-2~"
                                         "20=0.0000~22=0~"));
    // Texts follow the numbers in their own order, the symbol trimmed, empty ones left out.
    r.Symbol = QStringLiteral(" MSFT ");
    r.Name = QStringLiteral("Bid");
    r.Price = QStringLiteral("(Bid)");
    r.Account = QStringLiteral("A1");
    // The order is symbol, price, account, name, whatever order they were set in.
    EXPECT_TRUE(r.Format().endsWith(QStringLiteral("22=0~6=MSFT~7=(Bid)~10=A1~21=Bid~"))) << r.Format().toStdString();
    EXPECT_EQ(Parsed(r.Format()).Symbol, QStringLiteral("MSFT"));
}

TEST_F(HotKeyFileTest, OldRecordsAreBroughtForwardWhenRead)
{
    // Without tag 24 the line counts as old: the empty symbol becomes "Current" and the repeat
    // count becomes 1.
    const CHotKeyRow old = Parsed(QStringLiteral("1=11001~2=112~3=0~4=2~13=4~"));
    EXPECT_EQ(old.CommandId, 11001);
    EXPECT_EQ(old.VirtualKey, VK_F1);
    EXPECT_EQ(old.Type, 4);
    EXPECT_EQ(old.Action, 2);
    EXPECT_EQ(old.Symbol, QStringLiteral("Current"));
    EXPECT_EQ(old.RepeatCount, 1);
    const QString back = old.Format();
    // Written back, the record carries tag 24 along with the values filled in, so the next read
    // takes it as new and does not convert it again.
    EXPECT_TRUE(back.startsWith(QStringLiteral("24=1~25=0~1=11001~2=112~")));
    EXPECT_TRUE(back.contains(QStringLiteral("22=1~")));
    EXPECT_TRUE(back.contains(QStringLiteral("6=Current~")));
    // With tag 24 the empty symbol stays empty.
    EXPECT_TRUE(Parsed(QStringLiteral("24=1~1=11001~2=112~3=0~4=2~13=4~")).Symbol.isEmpty());
    // A negative repeat count is raised to 1, while 7 is kept.
    EXPECT_EQ(Parsed(QStringLiteral("24=1~22=-4~")).RepeatCount, 1);
    EXPECT_EQ(Parsed(QStringLiteral("24=1~22=7~")).RepeatCount, 7);
}

TEST_F(HotKeyFileTest, MalformedFieldsEndTheRecordAndUnknownTagsAreSkipped)
{
    bool complete = true;
    // The empty value of tag 6 ends the reading. Tag 13 came before it and is kept; tag 4 comes
    // after it, so Action stays 0.
    CHotKeyRow r = Parsed(QStringLiteral("13=4~6=~4=1~"), &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(r.Type, 4);
    EXPECT_EQ(r.Action, 0);
    // The three ways to stop are a tag with too many digits, a last field without its closing '~',
    // and a tag that is not a number. Type is read in each of them before the stop.
    const struct {
        const char* line;
        int action;
    } stops[] = {{"13=4~1234567=1~4=1~", 0}, {"13=4~4=1", 0}, {"13=4~x=1~4=1~", 0}};
    for (const auto& s : stops) {
        r = Parsed(QString::fromLatin1(s.line), &complete);
        EXPECT_FALSE(complete) << s.line;
        EXPECT_EQ(r.Type, 4) << s.line;
        EXPECT_EQ(r.Action, s.action) << s.line;
    }
    // An unknown tag is passed over together with its value, even one that is not a number, so the
    // action after it is still read.
    r = Parsed(QStringLiteral("13=4~99=zz~4=7~"), &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(r.Action, 7);
}

TEST_F(HotKeyFileTest, DecimalsIgnoreTheUserLocaleAndRoundUpAtTheFourthPlace)
{
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text that the pointer refers to.
    const std::string saved = before ? before : "C";
    // Where this locale is not installed the call changes nothing, and the checks below hold all
    // the same.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where available: a decimal comma
    EXPECT_DOUBLE_EQ(Parsed(QStringLiteral("8=1.5~")).PriceOffset, 1.5);
    CHotKeyRow r;
    // Halves go upwards and not away from zero: 1.5 units of the fourth place become 2, giving
    // 0.0002, while -1.5 units become -1, giving -0.0001.
    r.PriceOffset = 0.00015;
    r.StopOffset = -0.00015;
    r.PriceInc = 0.05;
    const QString text = r.Format();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(text.contains(QStringLiteral("8=0.0002~")));
    EXPECT_TRUE(text.contains(QStringLiteral("19=-0.0001~")));
    EXPECT_TRUE(text.contains(QStringLiteral("20=0.0500~")));
}

TEST_F(HotKeyFileTest, TextsThatWouldBreakTheLineAreKeptOutOfIt)
{
    CHotKeyRow r;
    // '~' would end the field and CR LF the line, so these characters are dropped and "abc"
    // remains.
    r.Name = QStringLiteral("a~b\r\nc");
    r.Symbol = QString(2000, u'X');
    const QString line = r.Format();
    EXPECT_LE(line.size(), CHotKeyRow::MaxLine);
    // The closing '~' must survive the length limit, because Parse reports a record without it as
    // incomplete.
    EXPECT_TRUE(line.endsWith(u'~'));
    bool complete = false;
    const CHotKeyRow back = Parsed(line, &complete);
    EXPECT_TRUE(complete);
    // An overlong text is left out whole and not cut, as a shortened symbol could name something
    // else.
    EXPECT_TRUE(back.Symbol.isEmpty()); // the symbol was longer than a value may be
    EXPECT_EQ(back.Name, QStringLiteral("abc"));
}

TEST_F(HotKeyFileTest, TheFileSkipsMarkersAndBlankLinesAndKeepsTheOrder)
{
    // The file mixes marker lines, an empty line, a line of blanks and an indented record. The ids
    // run backwards to show that rows are not sorted.
    WriteUtf16File(HotKeyFile::FileName(), QStringLiteral("*Converted\r\n24=1~1=11002~13=4~\r\n\r\n   \r\n"
                                                          "*CxlLast\r\n  24=1~1=11001~13=3~4=9~\r\n"));
    QList<CHotKeyRow> rows;
    ASSERT_TRUE(HotKeyFile::ReadRows(HotKeyFile::FileName(), rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].CommandId, 11002);
    EXPECT_EQ(rows[1].CommandId, 11001);
    EXPECT_EQ(rows[1].Action, 9);
    // Written back: the markers, then the records, UTF-16 with its mark and CR LF.
    ASSERT_TRUE(HotKeyFile::WriteRows(QStringLiteral("copy.dat"), {QStringLiteral("Converted")}, rows));
    const QByteArray bytes = ReadFileBytes(QStringLiteral("copy.dat"));
    ASSERT_FALSE(bytes.isEmpty());
    // The length is given explicitly because the text contains zero bytes, at which a plain C
    // string would end.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE*\0C\0", 6)));
    const QString text = Utf16FileText(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("*Converted\r\n24=1~25=0~1=11002~")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Appending adds records after the last line, without a second byte-order mark.
    ASSERT_TRUE(HotKeyFile::AppendRows(QStringLiteral("copy.dat"), {Row(11003, VK_ESCAPE, 0, 3)}));
    // Reading replaces the list: it held two rows before and holds three now, not five.
    ASSERT_TRUE(HotKeyFile::ReadRows(QStringLiteral("copy.dat"), rows));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].CommandId, 11003);
    // A missing file: no rows.
    EXPECT_FALSE(HotKeyFile::ReadRows(QStringLiteral("none.dat"), rows));
    // A failed read empties the list as well, so rows of an earlier file cannot be taken for those
    // of the missing one.
    EXPECT_TRUE(rows.isEmpty());
    // Appending to a file that does not exist creates it.
    ASSERT_TRUE(HotKeyFile::AppendRows(QStringLiteral("new.dat"), {Row(11004, 0, 0, 3)}));
    ASSERT_TRUE(HotKeyFile::ReadRows(QStringLiteral("new.dat"), rows));
    ASSERT_EQ(rows.size(), 1);
}

TEST(HotKeyRowTest, PriceTypeNames)
{
    EXPECT_EQ(CHotKeyRow::PriceTypeName(1), QStringLiteral("STP"));
    EXPECT_EQ(CHotKeyRow::PriceTypeName(9), QStringLiteral("Best"));
    // Names exist for 1 to 9 only; the neighbours on both sides give an empty text. The reverse
    // lookup respects case and returns 0 for an unknown name.
    EXPECT_TRUE(CHotKeyRow::PriceTypeName(0).isEmpty());
    EXPECT_TRUE(CHotKeyRow::PriceTypeName(10).isEmpty());
    EXPECT_EQ(CHotKeyRow::PriceTypeFromName(QStringLiteral("S-STP LMT")), 4);
    EXPECT_EQ(CHotKeyRow::PriceTypeFromName(QStringLiteral("stp")), 0);
}

// ---------------------------------------------------------------- the table

class HotKeyTableTest : public HotKeyFileTest {
protected:
    // The accelerators as "flags/key/command" texts.
    static QStringList Entries(const CHotKeyTable& table)
    {
        QStringList out;
        // A switched-off or empty table has a null pointer here, which yields an empty list.
        if (const CAccelTemplate* a = table.GetAccelerators()) {
            for (const ACCEL& e : a->entries)
                out << QStringLiteral("%1/%2/%3").arg(e.fVirt).arg(e.key).arg(e.cmd);
        }
        return out;
    }
    // The mode and the override key are set before building, because they decide which entries
    // come out. Building with false first drops the accelerators of a former call, so a test can
    // call this repeatedly.
    void Build(int mode, int override, const QList<CHotKeyRow>& rows)
    {
        ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, rows));
        table.m_hotKeyMode = mode;
        // Here 1 makes Ctrl the override key and 2 makes it Shift.
        table.SetExtraModifier(override);
        table.BuildAcceleratorTable(false);
        table.BuildAcceleratorTable(true);
    }
    CHotKeyTable table;
};

TEST_F(HotKeyTableTest, ANewTableHasNoCommandsAndNoOverrideKey)
{
    EXPECT_EQ(table.GetExtraModifierSetting(), -1);
    // Id 0 is asked on purpose: ranges that are still empty must not match it.
    EXPECT_FALSE(table.IsHotKeyCommand(0));
    EXPECT_FALSE(table.IsHotKeyCommand(11000));
    // A missing file: no rows, no accelerators.
    EXPECT_FALSE(table.BuildAcceleratorTable(true));
    EXPECT_EQ(table.GetAccelerators(), nullptr);
    EXPECT_TRUE(table.Rows().isEmpty());
    for (UINT id : {0u, 11000u, 13000u, 16000u})
        EXPECT_FALSE(table.IsHotKeyCommand(id) || table.IsOffsetHotKeyCommand(id)) << id;
    // The settings 1 to 3 come back unchanged and other values fall back to 1, so -1 is seen only
    // before the first call.
    const struct {
        int setting, back;
    } overrides[] = {{1, 1}, {2, 2}, {3, 3}, {5, 1}, {0, 1}};
    for (const auto& o : overrides) {
        table.SetExtraModifier(o.setting);
        EXPECT_EQ(table.GetExtraModifierSetting(), o.back) << o.setting;
    }
}

TEST_F(HotKeyTableTest, TheModeAndTheOverrideKeyDecideTheCommandsOfAKey)
{
    const int base = FVIRTKEY | FNOINVERT;
    const QString f1 = QString::number(VK_F1);
    // F1 alone gives the load command 11005 in mode 2 and the go command 13005 in mode 1, with
    // Ctrl giving the other one. In mode 3 there is no second entry.
    const struct {
        int mode;
        QStringList entries;
    } cases[] = {
        {2, {QStringLiteral("%1/%2/11005").arg(base).arg(f1), QStringLiteral("%1/%2/13005").arg(base | FCONTROL).arg(f1)}},
        {1, {QStringLiteral("%1/%2/13005").arg(base).arg(f1), QStringLiteral("%1/%2/11005").arg(base | FCONTROL).arg(f1)}},
        {3, {QStringLiteral("%1/%2/11005").arg(base).arg(f1)}},
    };
    for (const auto& c : cases) {
        Build(c.mode, 1, {Row(11005, VK_F1, 0, 4)});
        EXPECT_EQ(Entries(table), c.entries) << c.mode;
    }
    Build(2, 1, {Row(11005, VK_F1, 0, 4)});
    EXPECT_TRUE(table.IsHotKeyCommand(11005));
    EXPECT_TRUE(table.IsOffsetHotKeyCommand(13005));
    EXPECT_FALSE(table.IsHotKeyCommand(13005));
    // Rows are stored under their load id, so the offset has to come off a go command first: 13005
    // leads to row 11005.
    ASSERT_NE(table.FindRow(13005 - CHotKeyTable::OffsetCommand), nullptr);
    EXPECT_EQ(table.FindRow(11005)->VirtualKey, VK_F1);
    // The rebuild in mode 3 makes no go command, so the range left by the build before must be
    // gone.
    Build(3, 1, {Row(11005, VK_F1, 0, 4)});
    EXPECT_FALSE(table.IsOffsetHotKeyCommand(13005));
}

TEST_F(HotKeyTableTest, RowsOfTheirOwnModeAndSpecialKeysGiveOneCommand)
{
    const int base = FVIRTKEY | FNOINVERT;
    // Ctrl+F2 with the override on Ctrl: no override entry.
    Build(2, 1, {Row(11001, VK_F2, CHotKeyRow::ModCtrl, 4)});
    EXPECT_EQ(Entries(table), QStringList{QStringLiteral("%1/%2/11001").arg(base | FCONTROL).arg(VK_F2)});
    // A row of mode 1 under mode 2 gives load and go only; a special key under mode 1 likewise.
    Build(2, 1, {Row(11007, VK_F7, 0, 4, 1)});
    EXPECT_EQ(Entries(table), QStringList{QStringLiteral("%1/%2/13007").arg(base).arg(VK_F7)});
    Build(1, 1, {Row(11010, VK_F10, CHotKeyRow::ModShift | CHotKeyRow::ModAlt, 3)});
    EXPECT_EQ(Entries(table), QStringList{QStringLiteral("%1/%2/13010").arg(base | FSHIFT | FALT).arg(VK_F10)});
    EXPECT_TRUE(table.IsOffsetHotKeyCommand(13010));
    // A row of mode 2 under table mode 1 gives load from its own key only, with Shift as override.
    Build(1, 2, {Row(11003, VK_F3, 0, 4, 2), Row(11004, VK_F4, 0, 4)});
    EXPECT_EQ(Entries(table), (QStringList{QStringLiteral("%1/%2/11003").arg(base).arg(VK_F3),
                                           QStringLiteral("%1/%2/13004").arg(base).arg(VK_F4),
                                           QStringLiteral("%1/%2/11004").arg(base | FSHIFT).arg(VK_F4)}));
    EXPECT_EQ(table.LoadRangeFirst(), 11003);
    EXPECT_EQ(table.LoadRangeLast(), 11004);
    EXPECT_EQ(table.GoRangeFirst(), 13004);
    EXPECT_EQ(table.GoRangeLast(), 13004);
}

TEST_F(HotKeyTableTest, SwitchingOffKeepsTheRowsAndTheRangesButNoAccelerators)
{
    Build(2, 1, {Row(11005, VK_F1, 0, 4), Row(11006, VK_ESCAPE, 0, 3)});
    ASSERT_NE(table.GetAccelerators(), nullptr);
    // Returns false because no accelerators exist afterwards, which is the wanted state and not a
    // failure.
    EXPECT_FALSE(table.BuildAcceleratorTable(false));
    EXPECT_EQ(table.GetAccelerators(), nullptr);
    // Rows and ranges survive, so a command can still be recognised and looked up while the keys
    // are off.
    EXPECT_NE(table.FindRow(11006), nullptr);
    EXPECT_TRUE(table.IsHotKeyCommand(11006));
    // Building again reads the file afresh.
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, {Row(11100, VK_F9, 0, 3)}));
    ASSERT_TRUE(table.BuildAcceleratorTable(true));
    EXPECT_EQ(table.FindRow(11006), nullptr);
    EXPECT_NE(table.FindRow(11100), nullptr);
    // The new file holds 11100 only, so the range has shrunk with it.
    EXPECT_FALSE(table.IsHotKeyCommand(11006));
}

TEST_F(HotKeyTableTest, MoreEntriesThanTheTableHoldsAreLeftOut)
{
    QList<CHotKeyRow> rows;
    // In mode 2 each row asks for two entries, so 1500 rows would need 3000. The accelerators stop
    // at the limit while the rows are all kept, and the last one, 11000 + 1499 = 12499, is still
    // found.
    for (int i = 0; i < 1500; ++i)
        rows.append(Row(11000 + i, VK_F1, 0, 4));
    Build(2, 1, rows);
    ASSERT_NE(table.GetAccelerators(), nullptr);
    EXPECT_EQ(table.GetAccelerators()->entries.size(), CHotKeyTable::MaxAccelerators);
    EXPECT_EQ(table.Rows().size(), 1500);
    EXPECT_NE(table.FindRow(12499), nullptr);
}

} // namespace
