// The classic window's stage files, headless: templates saved and applied, Create's splits, the
// staged-order file's date line and its readers, and the import lines.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "windows/algo/ClassicStaged.h"

namespace {

using namespace ClassicStaged;

// Builds rows that carry a quantity and a strategy and leave the other fields at their defaults.
// The strategy is there so that a test can see whether applying a template keeps it.
QList<CStagedOrder> Rows(std::initializer_list<qint32> qtys)
{
    QList<CStagedOrder> rows;
    for (const qint32 q : qtys) {
        CStagedOrder order;
        order.SetInt(CStagedOrder::Qty, q);
        order.SetText(CStagedOrder::Strategy, QStringLiteral("VWAP"));
        rows.append(order);
    }
    return rows;
}

// Reduces rows to their quantities in row order, so that a whole stage can be compared with one
// list.
QList<qint32> Qtys(const QList<CStagedOrder>& rows)
{
    QList<qint32> out;
    for (const CStagedOrder& r : rows)
        out.append(qint32(r.Int(CStagedOrder::Qty)));
    return out;
}

// A template saved from the rows, read back from its text as the stage reads it.
QList<CStagedOrder> SavedTemplate(std::initializer_list<qint32> qtys)
{
    QList<CStagedOrder> rows = Rows(qtys);
    // Summed in 64 bits, so adding 32-bit quantities does not overflow the total.
    qint64 total = 0;
    for (const qint32 q : qtys)
        total += q;
    // The shares must be set before the rows are formatted, since they are what the saved text has
    // to carry: 300 of 1000 becomes 30.
    SetQtyPcts(rows, total);
    const QString text = DecodeFileText(FormatStagedFile(rows, QStringLiteral("20261219")));
    // The text is dated 20261219 and read as of 20200101 without being kept overnight, and the
    // rows still come back: the last argument, true for a template, lifts the date rule.
    return ParseStagedText(text, QStringLiteral("20200101"), false, true).orders;
}

// Rows but the last get their share rounded to the nearest whole, and the last takes what is left.
// For 999 with shares 33.4, 33.3 and 33.3: 333.666 gives 334, 332.667 gives 333, and 999 - 667
// leaves 332.
TEST(ClassicStaged, TemplatesSpreadATotalOverTheirShares)
{
    struct Case {
        std::initializer_list<qint32> saved;
        std::initializer_list<double> pcts;
        qint32 total;
        QList<qint32> staged;
    } cases[] = {
        {{300, 200, 500}, {30, 20, 50}, 1001, {300, 200, 501}},
        {{1, 1, 1}, {33.3333, 33.3333, 33.3333}, 100, {33, 33, 34}},
        {{334, 333, 333}, {33.4, 33.3, 33.3}, 999, {334, 333, 332}},
    };
    for (const Case& c : cases) {
        const QList<CStagedOrder> rows = SavedTemplate(c.saved);
        // Stops the test on a wrong row count, because the loop below indexes the rows by the
        // expected shares. Those have four decimals, so a third reads back as 33.3333 and three of
        // them do not add up to 100.
        ASSERT_EQ(rows.size(), qsizetype(c.pcts.size()));
        qsizetype i = 0;
        for (const double pct : c.pcts)
            EXPECT_DOUBLE_EQ(rows[i++].Double(CStagedOrder::QtyPct), pct);
        CAoeTemplateTarget target{
            QStringLiteral("BUY"), QStringLiteral("XYZ"), QString(), QString(), QString(), c.total};
        // The symbol comes from the target, and with the target's other texts blank the VWAP saved
        // in the template does not survive.
        const QList<CStagedOrder> staged = ApplyTemplate(rows, target);
        EXPECT_EQ(Qtys(staged), c.staged);
        EXPECT_EQ(staged.back().Text(CStagedOrder::Sym), "XYZ");
        EXPECT_EQ(staged.back().Text(CStagedOrder::Strategy), "");
    }
    EXPECT_TRUE(ApplyTemplate({}, CAoeTemplateTarget{}).isEmpty());
}

// Unlike a template, a split gives the whole remainder to the first row: 1000 over 3 is 333 with 1
// left, so 334, 333, 333. With fewer shares than rows, 2 over 3 gives 2, 0, 0 and the zero rows
// stay. A count of zero gives an empty list instead of a division by zero.
TEST(ClassicStaged, CreateSplitsGiveTheFirstRowTheRemainder)
{
    EXPECT_EQ(SplitQuantities(1000, 3), (QList<qint32>{334, 333, 333}));
    EXPECT_EQ(SplitQuantities(2, 3), (QList<qint32>{2, 0, 0}));
    EXPECT_EQ(SplitQuantities(500, 1), (QList<qint32>{500}));
    EXPECT_TRUE(SplitQuantities(500, 0).isEmpty());
}

// The same text is read three ways: on the next day it is dropped, on the next day but kept
// overnight it returns, and on its own day it returns without that flag.
TEST(ClassicStaged, AStageFileOfAnotherDayComesBackOnlyWhenKeptOvernight)
{
    const QString yesterday = DecodeFileText(FormatStagedFile(Rows({100, 200}), QStringLiteral("20261218")));
    // Pins the layout on disk: a tilde and the date, then one line per order of number=value
    // fields closed by tildes, where field 2 is the quantity.
    EXPECT_TRUE(yesterday.startsWith(QStringLiteral("~20261218\n1=0~2=100~")));
    const CStagedFileRead dropped = ParseStagedText(yesterday, QStringLiteral("20261219"), false, false);
    EXPECT_TRUE(dropped.orders.isEmpty());
    // The stale flag is what tells a dropped stage from one that was saved empty.
    EXPECT_TRUE(dropped.stale);
    EXPECT_EQ(Qtys(ParseStagedText(yesterday, QStringLiteral("20261219"), true, false).orders),
              (QList<qint32>{100, 200}));
    EXPECT_EQ(Qtys(ParseStagedText(yesterday, QStringLiteral("20261218"), false, false).orders),
              (QList<qint32>{100, 200}));
    // An empty stage is the date line alone; a first blank line and long lines are passed over.
    EXPECT_EQ(DecodeFileText(FormatStagedFile({}, QStringLiteral("20261219"))), "~20261219\n");
    const QString odd = QStringLiteral("\n~20261219\r\n  2=5~\n") + QString(1100, u'7') + QStringLiteral("\n2=bad~9\n");
    // Two rows come out of this text. Leading blanks before a field are accepted, the
    // 1100-character line adds no row, and "bad" still makes a row, with quantity 0.
    const CStagedFileRead read = ParseStagedText(odd, QStringLiteral("20261219"), false, false);
    EXPECT_EQ(Qtys(read.orders), (QList<qint32>{5, 0}));
    EXPECT_TRUE(ParseStagedText(QStringLiteral("~20261219\n"), QString(), false, true).orders.isEmpty());
}

// Goes through a real file, so it covers the bytes on disk as well as the text: the file opens
// with the UTF-16 little-endian mark.
TEST(ClassicStaged, TheStageFileIsWrittenWholeAndReadOnlyFromARegularFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("$JuxAoe.dat"));
    ASSERT_TRUE(WriteStagedFile(path, Rows({7}), QStringLiteral("20261219")));
    QString text;
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(Qtys(ParseStagedText(text, QStringLiteral("20261219"), false, false).orders), (QList<qint32>{7}));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.read(2) == QByteArray("\xFF\xFE", 2));
    // Failures come back as false: a directory, a missing file, and a path whose folder does not
    // exist, which writing does not create.
    EXPECT_FALSE(ReadTextFile(dir.path(), text));
    EXPECT_FALSE(ReadTextFile(dir.filePath(QStringLiteral("none")), text));
    EXPECT_FALSE(WriteStagedFile(dir.filePath(QStringLiteral("no/such/dir/f.txt")), {}, QString()));
    // A byte-order mark decides the encoding, UTF-16 little-endian without one.
    EXPECT_EQ(DecodeFileText(QByteArray("\xEF\xBB\xBF"
                                        "B,IBM,1")),
              "B,IBM,1");
    // The length is passed because the bytes contain a zero, which would otherwise end the string
    // early.
    EXPECT_EQ(DecodeFileText(QByteArray("\xFE\xFF\0B", 4)), "B");
    EXPECT_EQ(DecodeFileText(QByteArray("B\0", 2)), "B");
}

// The error line counts from 1 and is 0 on success. Blank lines inside the text are not counted:
// in the six-case text the blank second line is passed over, so the short "B,IBM" on the fifth is
// reported as 4. A blank first line is a read error instead.
TEST(ClassicStaged, ImportLinesOfBothFormsAndTheLineTheyFailAt)
{
    struct Case {
        const char* text;
        bool longForm;
        CImportRead::Error error;
        int errorLine;
        QStringList sides;
    } cases[] = {
        {"b,IBM,100", false, CImportRead::None, 0, {"BUY"}},
        {"S,IBM,200,10.5,FBCO,VWAP\r\nt,MSFT,5,MKT,ML,OPL", true, CImportRead::None, 0, {"SELL", "SSHRT"}},
        {"B,IBM,100,10.5,,VWAP", true, CImportRead::Parse, 1, {}},
        {"", false, CImportRead::Read, 1, {}},
        {"\nB,IBM,100", false, CImportRead::Read, 1, {}},
        {"B,IBM,100\n\n  c,X,1\nsell short,Y,2\nB,IBM", false, CImportRead::Parse, 4, {"BUY", "BUY CVR", "SELL SHORT"}},
        {"B,IBM,100,", true, CImportRead::Parse, 1, {}},
        {"B,IBM,x", false, CImportRead::Parse, 1, {}},
        {"B,IBM,99999999999", false, CImportRead::Parse, 1, {}},
        {"B,ABCDEFGHIJKLMNOPQRSTUVWXYZ12,1", false, CImportRead::Parse, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CImportRead read = ReadImportText(QString::fromUtf8(c.text), c.longForm);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.errorLine, c.errorLine);
        QStringList sides;
        // Lines read before the failing one are kept, so the sides are compared after an error
        // too. Codes become names, "b" giving BUY and "t" SSHRT, while "sell short" is kept as a
        // word in capitals.
        for (const CImportLine& line : read.lines)
            sides.append(line.side);
        EXPECT_EQ(sides, c.sides);
    }
    // A blank before the quantity is accepted, and the price stays text, which lets the same field
    // hold a word such as MKT.
    const CImportRead full = ReadImportText(QStringLiteral("S,IBM, 200,10.5,FBCO,VWAP"), true);
    ASSERT_EQ(full.lines.size(), 1);
    const CImportLine& l = full.lines[0];
    EXPECT_EQ(l.sym, "IBM");
    EXPECT_EQ(l.qty, 200);
    EXPECT_EQ(l.price, "10.5");
    EXPECT_EQ(l.dest, "FBCO");
    EXPECT_EQ(l.strategy, "VWAP");
    // A line beyond 511 characters cannot be read.
    EXPECT_EQ(ReadImportText(QStringLiteral("B,IBM,1,") + QString(600, u'1'), false).error, CImportRead::Read);
}

} // namespace
