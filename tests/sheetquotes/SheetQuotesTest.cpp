// Tabulon: the three readers on a small file each, their bounds, the saved workbook's change detection, the
// pass's rules, the faults mended (rows changed while sending was off go out, the capped list, the clamped
// block), the message lines and Tabulon.ini.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <zip.h>

#include "addons/common/AddOnLog.h"
#include "addons/sheetquotes/SheetPoller.h"
#include "addons/sheetquotes/SheetReaders.h"
#include "addons/sheetquotes/SheetSource.h"
#include "common/TestFiles.h"
#include "platform/IniFile.h"
#include "platform/XmlBounds.h"

using namespace Tabulon;

namespace {

// Builds tiny workbooks as .csv, .xlsx and .ods, all with the same quotes, and runs them through
// the readers, the saved-workbook source and the polling pass. The reader tests compare parsed
// cells, the source tests change the file on disk between reads, and the pass tests skip files
// altogether: a fake source hands cells to the poller and a harness records each row it tries to
// send. A poller has to be started and connected before a pass does anything useful, and it keeps
// a cache between passes, so the number and order of Pass calls matter in the expected counts.
bool WriteZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& entries)
{
    // Truncating drops the entries of an earlier archive at the same path, so a book can be
    // written again under its old name without parts of the former one remaining.
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    for (const auto& [name, data] : entries) {
        // The buffer must outlive zip_close: libzip reads it then.
        auto* copy = static_cast<char*>(malloc(size_t(data.size()) + 1));
        memcpy(copy, data.constData(), size_t(data.size()));
        // The last argument hands the malloc'd copy to libzip, which frees it once the source is
        // done with it. The caller's array could not be passed that way, since Qt owns its memory.
        // The extra byte in the allocation keeps an empty entry from asking malloc for zero bytes.
        zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
        if (!src || zip_file_add(z, name, src, ZIP_FL_OVERWRITE) < 0) return false;
    }
    return zip_close(z) == 0;
}

// The two targets are written in the two permitted ways: rId1 relative to the xl folder, rId2 as
// an absolute path from the root of the archive. The sheet under test uses rId2, so a reader that
// only appended targets to "xl/" would not find it.
const QByteArray Rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/><Relationship "
                        "Id=\"rId2\" Target=\"/xl/worksheets/sheet2.xml\"/></Relationships>";
// "Quotes" is the second sheet on purpose: its part is found only by going from the name to r:id
// and from there through the relationships, not by taking the first sheet.
const QByteArray Workbook =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
    "2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Other\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Quotes\" "
    "sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
// Cells refer to these texts by position from 0: XYZ, A1, ARCA. The middle one is split into two
// formatted runs, "A" and "1", which the reader has to join and still count as one entry.
const QByteArray Shared = "<sst><si><t>XYZ</t></si><si><r><t>A</t></r><r><t>1</t></r></si><si><t>ARCA</t></si></sst>";

// Row 3 and cell B4 are left out, as the format allows for blanks, so positions must come from the
// r attributes and not from counting elements. J2 lies past the nine columns of a quote. Row 4
// holds the other text forms, inline and formula result, and an error value.
QByteArray XlsxSheet(const QString& bid)
{
    return "<worksheet><sheetData><row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\"><v>100</v></c>"
           "<c r=\"C2\"><v>" +
           bid.toLatin1() +
           "</v></c><c r=\"D2\"><v>10.6</v></c><c r=\"E2\"><v>200</v></c>"
           "<c r=\"F2\"><v>10.55</v></c><c r=\"G2\"><v>100</v></c><c r=\"H2\" t=\"s\"><v>1</v></c>"
           "<c r=\"I2\" t=\"s\"><v>2</v></c><c r=\"J2\"><v>9</v></c></row>"
           "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>ABC</t></is></c><c r=\"C4\" t=\"str\"><v>abc</v></c>"
           "<c r=\"D4\" t=\"e\"><v>#DIV/0!</v></c></row></sheetData></worksheet>";
}

// The same cells as in the .xlsx, with blanks stored as repeat counts: nine filled cells and 16375
// repeated ones make 16384 columns. The bid shows "x" as its text, so a reader must take
// office:value. The error cell claims to be a float of 0, and only its calcext type says
// otherwise. The rows given in extraRows start at sheet row 5.
QByteArray OdsContent(const QString& bid, const char* extraRows = "")
{
    return QByteArray(
               "<?xml version=\"1.0\"?><office:document-content "
               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
               "<office:body><office:spreadsheet><table:table table:name=\"Other\"><table:table-row><table:table-cell "
               "office:value-type=\"string\"><text:p>no</text:p></table:table-cell></table:table-row></table:table>"
               "<table:table table:name=\"Quotes\"><table:table-row table:number-rows-repeated=\"1\"><table:table-cell "
               "table:number-columns-repeated=\"16384\"/></table:table-row><table:table-row>"
               "<table:table-cell office:value-type=\"string\"><text:p>XYZ</text:p></table:table-cell>"
               "<table:table-cell office:value-type=\"float\" "
               "office:value=\"100\"><text:p>100</text:p></table:table-cell>"
               "<table:table-cell office:value-type=\"float\" office:value=\"") +
           bid.toLatin1() +
           "\"><text:p>x</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"float\" office:value=\"10.6\"/>"
           "<table:table-cell office:value-type=\"float\" office:value=\"200\"/>"
           "<table:table-cell office:value-type=\"currency\" office:value=\"10.55\"/>"
           "<table:table-cell office:value-type=\"float\" office:value=\"100\"/>"
           "<table:table-cell office:value-type=\"string\"><text:p>A1</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"string\"><text:p>ARCA</text:p></table:table-cell>"
           "<table:table-cell table:number-columns-repeated=\"16375\"/></table:table-row>"
           "<table:table-row><table:table-cell table:number-columns-repeated=\"9\"/></table:table-row>"
           "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>ABC</text:p></table:table-cell>"
           "<table:table-cell/><table:table-cell office:value-type=\"string\"><text:p>abc</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"float\" office:value=\"0\" calcext:value-type=\"error\">"
           "<text:p>#DIV/0!</text:p></table:table-cell></table:table-row>" +
           extraRows + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// The blank third line has to count as a row, or ABC would move up from row 4 to row 3. The lines
// also mix CRLF with a bare LF, one field is quoted, and the last row stops after three fields,
// leaving the rest to be filled as empty.
QByteArray Csv(const QString& bid)
{
    return "Symbol,BidSz\r\nXYZ,100," + bid.toLatin1() + ",10.6,200,10.55,100,\"A1\",ARCA,9\r\n\r\nABC,,abc\n";
}

// Writes the small workbook of that kind with the bid given.
QString WriteBook(const QDir& dir, const QString& kind, const QString& bid)
{
    const QString path = dir.filePath(QStringLiteral("book.") + kind);
    if (kind == QLatin1String("csv")) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(Csv(bid));
    } else if (kind == QLatin1String("xlsx")) {
        WriteZip(path, {{"xl/workbook.xml", Workbook},
                        {"xl/_rels/workbook.xml.rels", Rels},
                        {"xl/sharedStrings.xml", Shared},
                        {"xl/worksheets/sheet1.xml", "<worksheet/>"},
                        {"xl/worksheets/sheet2.xml", XlsxSheet(bid)}});
    } else {
        WriteZip(path, {{"content.xml", OdsContent(bid)}});
    }
    return path;
}

// A .csv holds a single unnamed sheet, so only the two workbook formats are asked for one by name.
ParsedSheet ReadKind(const QString& kind, const QByteArray& bytes, RowRange rows)
{
    if (kind == QLatin1String("csv")) return ReadCsv(bytes, rows);
    if (kind == QLatin1String("xlsx")) return ReadXlsx(bytes, QStringLiteral("Quotes"), rows);
    return ReadOds(bytes, QStringLiteral("Quotes"), rows);
}

// A source without a file: a test sets the rows, an error or the unchanged flag between passes. It
// ignores the block limits it is given and returns all its rows, so any cut to size has to be made
// by the poller.
class FakeSource : public SheetSource {
public:
    QList<QList<Cell>> rows;
    SourceError attachError, readError;
    bool unchanged = false;
    SourceError Attach(const QString&) override { return attachError; }
    QString WorkbookName() const override { return QStringLiteral("fake.xlsx"); }
    SourceError ReadBlock(int, int, Block& block) override
    {
        // An error comes first and leaves the block untouched. An unchanged block carries no rows,
        // so the poller has to go on with the cells it kept from an earlier read.
        if (readError) return readError;
        block.unchanged = unchanged;
        if (!unchanged) block.rows = rows;
        return {};
    }
};

// Must be the same time as the harness clock returns, because the message tests compare whole
// lines including this prefix.
QString At()
{
    return MessageTime(QTime(15, 45, 12));
}

Cell Num(double v)
{
    Cell c;
    c.kind = Cell::Number;
    c.number = v;
    c.text = QString::number(v);
    return c;
}
// An empty literal gives an Empty cell and not a Text cell of no length. The difference counts in
// a pass: an emptied price becomes 0, whereas text in a price leaves the old value.
Cell Txt(const char* t)
{
    Cell c;
    c.kind = *t ? Cell::Text : Cell::Empty;
    c.text = QString::fromLatin1(t);
    return c;
}
Cell Err()
{
    Cell c;
    c.kind = Cell::Error;
    return c;
}

// Column order is symbol, bid size, bid, ask, ask size, two more numbers, account and "ARCA". The
// edits in the tests use these indexes, for example [0][2] for the first row's bid and [0][4] for
// its ask size.
QList<Cell> Row(const char* sym, double bid)
{
    return {Txt(sym), Num(100), Num(bid), Num(10.6), Num(200), Num(10.55), Num(100), Txt("A1"), Txt("ARCA")};
}

// Members are initialised in the order they are declared, so the source exists before the poller
// that is constructed with it. The inject port captures this, so a harness must stay where it was
// built and not be copied or moved.
struct PollerHarness {
    FakeSource source;
    QList<QuoteRow> sent;
    InjectOutcome outcome;
    SheetPoller poller{source, Ports()};

    SheetPoller::Ports Ports()
    {
        SheetPoller::Ports p;
        // The row is recorded before the outcome is returned, so sent counts attempts, including
        // those the test makes fail.
        p.inject = [this](const QuoteRow& r) {
            sent.append(r);
            return outcome;
        };
        p.now = [] { return QTime(15, 45, 12); };
        return p;
    }
    void Go()
    {
        poller.Start();
        poller.Connect();
    }
};

} // namespace

TEST(SheetReaders, EachKindGivesTheSameCells)
{
    QTemporaryDir dir;
    for (const char* kind : {"csv", "xlsx", "ods"}) {
        const QString k = QString::fromLatin1(kind);
        // Reading starts at sheet row 2, so rows[0] is the XYZ row, rows[1] the blank row 3 and
        // rows[2] the ABC row 4.
        const ParsedSheet s =
            ReadKind(k, ReadFileBytes(WriteBook(QDir(dir.path()), k, QStringLiteral("10.5"))), {2, 101});
        ASSERT_TRUE(s.error.isEmpty()) << kind << s.error.toStdString();
        ASSERT_TRUE(s.sheetFound) << kind;
        ASSERT_GE(s.rows.size(), 3) << kind;
        const QList<Cell>& r = s.rows[0];
        ASSERT_EQ(r.size(), Columns);
        EXPECT_EQ(r[0].text, "XYZ") << kind;
        EXPECT_EQ(r[1].kind, Cell::Number) << kind;
        EXPECT_DOUBLE_EQ(r[2].number, 10.5) << kind;
        EXPECT_DOUBLE_EQ(r[5].number, 10.55) << kind;
        EXPECT_EQ(r[7].text, "A1") << kind;
        EXPECT_EQ(r[8].text, "ARCA") << kind;
        EXPECT_EQ(s.rows[1][0].kind, Cell::Empty) << kind;
        EXPECT_EQ(s.rows[2][0].text, "ABC") << kind;
        EXPECT_EQ(s.rows[2][1].kind, Cell::Empty) << kind;
        EXPECT_EQ(s.rows[2][2].kind, Cell::Text) << kind;
        // The .csv text has no fourth field in the ABC row, so there is no error cell to look for.
        if (k != QLatin1String("csv")) {
            EXPECT_EQ(s.rows[2][3].kind, Cell::Error) << kind;
        }
    }
}

// A number that an .xlsx shows as a date or time is a date, not a number: a numeric column skips it.
TEST(SheetReaders, XlsxDatesAreNoNumbers)
{
    // Ids 14 and 22 are built-in date formats that need no code; from 164 on the code decides. A
    // letter counts only as a live placeholder: the m in quotes, the d in [Red], the currency tag
    // and the escaped d must not turn a number into a date, while the elapsed hours of [h]:mm do.
    const struct {
        int id;
        const char* code;
        bool date;
    } formats[] = {{0, "", false},          {14, "", true},           {22, "", true},
                   {2, "", false},          {164, "yyyy-mm-dd", true}, {164, "\"m\"0.00", false},
                   {164, "[Red]0.00", false}, {164, "[h]:mm", true},    {164, "[$EUR-407] #,##0.00", false},
                   {164, "\\d0", false},  {164, "General", false},  {164, "h:mm AM/PM", true}};
    for (const auto& f : formats)
        EXPECT_EQ(IsDateFormat(f.id, QString::fromLatin1(f.code)), f.date) << f.id << ' ' << f.code;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dates.xlsx"));
    // A cell's s attribute is a position in cellXfs alone. The single entry in cellStyleXfs is a
    // date format placed before it: if it were counted too, s="0" would reach format 14 and E2
    // would become a date.
    const QByteArray styles =
        "<styleSheet><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"&quot;m&quot;0.00\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>"
        "</styleSheet>";
    const QByteArray sheet = "<worksheet><sheetData><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>XYZ</t></is></c>"
                             "<c r=\"B2\" s=\"1\"><v>45000</v></c><c r=\"C2\" s=\"2\"><v>45000.5</v></c>"
                             "<c r=\"D2\" s=\"3\"><v>10.6</v></c><c r=\"E2\" s=\"0\"><v>200</v></c>"
                             "<c r=\"F2\"><v>10.55</v></c></row></sheetData></worksheet>";
    ASSERT_TRUE(WriteZip(path, {{"xl/workbook.xml", Workbook},
                                {"xl/_rels/workbook.xml.rels", Rels},
                                {"xl/styles.xml", styles},
                                {"xl/worksheets/sheet1.xml", "<worksheet/>"},
                                {"xl/worksheets/sheet2.xml", sheet}}));
    const ParsedSheet s = ReadXlsx(ReadFileBytes(path), QStringLiteral("Quotes"), {2, 2});
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    ASSERT_EQ(s.rows.size(), 1);
    const QList<Cell>& r = s.rows[0];
    EXPECT_EQ(r[1].kind, Cell::Date);
    // Serial 45000 counts days from 30 December 1899 and falls on 15 March 2023. The text follows
    // the locale of the machine, so the expected value is formatted the same way and not written
    // out.
    EXPECT_EQ(r[1].text, QLocale().toString(QDate(2023, 3, 15), QLocale::ShortFormat));
    EXPECT_EQ(r[2].kind, Cell::Date);
    EXPECT_EQ(r[3].kind, Cell::Number);
    EXPECT_EQ(r[4].kind, Cell::Number);
    EXPECT_EQ(r[5].kind, Cell::Number);

    // An .ods date or time (here shown as a bare year) is a date too.
    const QString ods = dir.filePath(QStringLiteral("dates.ods"));
    // The added row is sheet row 5, so a block of rows 2 to 5 has it at rows[3]. The cell keeps
    // the text shown, "2023", and takes its kind from the value type.
    ASSERT_TRUE(WriteZip(ods, {{"content.xml", OdsContent(QStringLiteral("10.5"),
                                                          "<table:table-row><table:table-cell office:value-type=\"date\" "
                                                          "office:date-value=\"2023-03-15\"><text:p>2023</text:p>"
                                                          "</table:table-cell><table:table-cell office:value-type=\"time\" "
                                                          "office:time-value=\"PT10H\"><text:p>10</text:p>"
                                                          "</table:table-cell></table:table-row>")}}));
    const ParsedSheet o = ReadOds(ReadFileBytes(ods), QStringLiteral("Quotes"), {2, 5});
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    ASSERT_EQ(o.rows.size(), 4);
    EXPECT_EQ(o.rows[3][0].kind, Cell::Date);
    EXPECT_EQ(o.rows[3][0].text, "2023");
    EXPECT_EQ(o.rows[3][1].kind, Cell::Date);

    // In a pass the dates leave their cached fields as they were.
    PollerHarness h;
    // The row just read from the .xlsx is fed to a new poller, whose cache starts at zero. The two
    // skipped dates therefore go out as 0, and the real numbers beside them go out as read.
    h.source.rows = {r};
    h.Go();
    h.poller.Pass();
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.sent[0].bidSize, 0);
    EXPECT_EQ(h.sent[0].bidPrice, 0);
    EXPECT_DOUBLE_EQ(h.sent[0].askPrice, 10.6);
    EXPECT_EQ(h.sent[0].askSize, 200);
}

// A sheet saved as text reads in the encodings a spreadsheet writes; bytes that are not text in
// them are refused with a reason, as a damaged workbook is.
TEST(SheetReaders, CsvEncodings)
{
    // The added É makes the encodings differ: it is two bytes in UTF-8 and the single byte C9 in
    // Latin-1. With plain ASCII text the code page case could not be told from UTF-8.
    const QString text = QString::fromUtf8(Csv(QStringLiteral("10.5"))).replace(QStringLiteral("ABC"), QStringLiteral("AB\u00c9"));
    // The bytes are put in order by hand, so both variants come out the same whatever the byte
    // order of the machine running the test.
    const auto utf16 = [&](bool little) {
        QByteArray out = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
            out += little ? lo : hi;
            out += little ? hi : lo;
        }
        return out;
    };
    // Noise from a formula, so that each run sees the same bytes. As 251 is prime, every stretch
    // of 251 bytes takes each value from 0 to 250 once, zero included; it starts with 13 and 151,
    // which is no encoding mark.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // C9 followed by a comma is not valid UTF-8. Without a mark the reader has to fall back to the
    // code page; with a UTF-8 mark in front the same bytes must be refused, since the mark has
    // already settled the encoding.
    QByteArray latin = text.toLatin1();
    const struct {
        const char* name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"UTF-8", text.toUtf8(), true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), true},
        {"UTF-16 little-endian with its mark", utf16(true), true},
        {"UTF-16 big-endian with its mark", utf16(false), true},
        {"UTF-16 cut in a character", utf16(true).chopped(1), false},
        {"UTF-16 without its mark", utf16(true).mid(2), false},
        {"random bytes", noise, false},
        {"the Windows code page of a plain .csv", latin, true},
        {"UTF-8 with its mark and a byte it does not allow", "\xEF\xBB\xBF" + latin, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedSheet s = ReadCsv(c.bytes, {2, 101});
        if (!c.read) {
            EXPECT_EQ(s.error, QStringLiteral("The file is not text."));
            EXPECT_TRUE(s.rows.isEmpty());
            continue;
        }
        ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        ASSERT_GE(s.rows.size(), 3);
        EXPECT_EQ(s.rows[0][0].text, "XYZ");
        EXPECT_DOUBLE_EQ(s.rows[0][2].number, 10.5);
        EXPECT_EQ(s.rows[2][0].text, QStringLiteral("AB\u00c9"));
    }
}

TEST(SheetReaders, BoundsAndDamage)
{
    // A million repeated rows of 16384 cells cost nothing beyond the block.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ods"));
    ASSERT_TRUE(WriteZip(path, {{"content.xml", OdsContent(QStringLiteral("1"),
                                                           "<table:table-row table:number-rows-repeated=\"1048000\">"
                                                           "<table:table-cell table:number-columns-repeated=\"16384\" "
                                                           "office:value-type=\"float\" office:value=\"7\"/>"
                                                           "</table:table-row>")}}));
    // Rows 2 to 1002 are 1001 rows, and the last of them lies inside the repeated run that starts
    // at row 5. It must therefore be filled with the repeated 7, while the rest of the million is
    // never expanded into the result.
    const ParsedSheet big = ReadOds(ReadFileBytes(path), QStringLiteral("Quotes"), {2, 1002});
    EXPECT_TRUE(big.error.isEmpty());
    EXPECT_EQ(big.rows.size(), 1001);
    EXPECT_DOUBLE_EQ(big.rows.last()[8].number, 7);

    // A hundred elements, each inside the one before and none closed. The reader has to come back
    // with an error and not run on into the nesting.
    QByteArray deep = "<worksheet>";
    for (int i = 0; i < 100; ++i)
        deep += "<x>";
    const QString deepPath = dir.filePath(QStringLiteral("deep.xlsx"));
    ASSERT_TRUE(WriteZip(
        deepPath,
        {{"xl/workbook.xml", Workbook}, {"xl/_rels/workbook.xml.rels", Rels}, {"xl/worksheets/sheet2.xml", deep}}));
    EXPECT_FALSE(ReadXlsx(ReadFileBytes(deepPath), QStringLiteral("Quotes"), {1, 10}).error.isEmpty());

    QByteArray cut = ReadFileBytes(WriteBook(QDir(dir.path()), QStringLiteral("xlsx"), QStringLiteral("1")));
    // A zip archive keeps its directory at the end, so cutting off the second half loses the list
    // of entries even though the first parts are still there.
    cut.chop(cut.size() / 2);
    EXPECT_FALSE(ReadXlsx(cut, QStringLiteral("Quotes"), {1, 10}).error.isEmpty());
    EXPECT_FALSE(ReadOds("not a zip", QStringLiteral("Quotes"), {1, 10}).error.isEmpty());
    // A sheet name that is not in the book is no read error: the parse succeeds and sheetFound
    // carries the news, which lets the caller report a wrong name differently from a damaged file.
    const ParsedSheet noSheet =
        ReadXlsx(ReadFileBytes(WriteBook(QDir(dir.path()), QStringLiteral("xlsx"), QStringLiteral("1"))),
                 QStringLiteral("Brevant"), {1, 10});
    EXPECT_TRUE(noSheet.error.isEmpty());
    EXPECT_FALSE(noSheet.sheetFound);

    int col = 0, row = 0;
    // Letters count in base 26 with A as 1, so AB is 1 * 26 + 2 = 28; the column is 1-based,
    // unlike the indexes into a row. A name without letters and a row number beyond the limit are
    // both refused.
    EXPECT_TRUE(ParseCellName(u"AB12", &col, &row));
    EXPECT_EQ(col, 28);
    EXPECT_EQ(row, 12);
    EXPECT_FALSE(ParseCellName(u"12", &col, &row));
    EXPECT_FALSE(ParseCellName(u"A99999999", &col, &row));
}

// An element of more attributes than the bound (119 s for a 4.6 MB workbook, the XML reader
// checking each attribute against every earlier one) refuses the workbook before it is read, in
// any part: the sheet list, the texts, the sheet, the ODS content.
TEST(SheetReaders, ElementsOfManyAttributesAreRefused)
{
    QByteArray many;
    // One more than the bound: the loop includes MaxAttributes itself. The names a0, a1 and so on
    // all differ, because repeated names would already make the XML invalid and the refusal would
    // prove nothing about the count.
    for (int i = 0; i <= XmlBounds::MaxAttributes; ++i)
        many += " a" + QByteArray::number(i) + "=\"\"";
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* kind;
        QList<std::pair<const char*, QByteArray>> entries;
    } cases[] = {
        {"sheet list", "xlsx", {{"xl/workbook.xml", QByteArray(Workbook).replace("<sheets>", "<sheets" + many + ">")}}},
        {"texts",
         "xlsx",
         {{"xl/workbook.xml", Workbook},
          {"xl/_rels/workbook.xml.rels", Rels},
          {"xl/sharedStrings.xml", "<sst><si" + many + "><t>A</t></si></sst>"}}},
        {"sheet",
         "xlsx",
         {{"xl/workbook.xml", Workbook},
          {"xl/_rels/workbook.xml.rels", Rels},
          {"xl/worksheets/sheet2.xml", XlsxSheet(QStringLiteral("1")).replace("<sheetData>", "<sheetData" + many + ">")}}},
        {"content", "ods", {{"content.xml", OdsContent(QStringLiteral("1")).replace("<office:body>", "<office:body" + many + ">")}}},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("many.") + QLatin1String(c.kind));
        ASSERT_TRUE(WriteZip(path, c.entries)) << c.name;
        const ParsedSheet read = ReadKind(QLatin1String(c.kind), ReadFileBytes(path), {1, 10});
        // The wording is checked and not just the presence of an error, because several of these
        // archives also lack parts a full workbook has and could fail for that reason instead.
        EXPECT_TRUE(read.error.contains(QLatin1String("more than 256 attributes"))) << c.name << ": "
                                                                                    << read.error.toStdString();
        EXPECT_TRUE(read.rows.isEmpty()) << c.name;
    }
}

TEST(SavedWorkbookSource, OneStatWhenUnchangedParsedWhenChanged)
{
    QTemporaryDir dir;
    for (const char* kind : {"csv", "xlsx", "ods"}) {
        const QString k = QString::fromLatin1(kind);
        const QString path = WriteBook(QDir(dir.path()), k, QStringLiteral("10.5"));
        SavedWorkbook book(path);
        ASSERT_FALSE(book.Attach(QStringLiteral("Quotes"))) << kind;
        EXPECT_EQ(book.WorkbookName(), "book." + k);
        SheetSource::Block block;
        // Attaching does not use up the first read: the block that follows still has to come back
        // with its rows, and only the one after that counts as unchanged.
        ASSERT_FALSE(book.ReadBlock(2, 101, block));
        EXPECT_FALSE(block.unchanged);
        const int parses = book.Parses();
        ASSERT_FALSE(book.ReadBlock(2, 101, block));
        EXPECT_TRUE(block.unchanged);
        EXPECT_EQ(book.Parses(), parses);
        // Same size, a later time: parsed again.
        WriteBook(QDir(dir.path()), k, QStringLiteral("10.4"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Qt sets a file time only on an open file, hence the ReadWrite open, which leaves the
        // content alone. Moving the time five seconds ahead keeps the test from depending on how
        // finely the file system records times, since both saves may fall within the same tick.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        f.close();
        ASSERT_FALSE(book.ReadBlock(2, 101, block));
        EXPECT_FALSE(block.unchanged) << kind;
        EXPECT_DOUBLE_EQ(block.rows[0][2].number, 10.4) << kind;
        QFile::remove(path);
        // A file that vanishes after attaching gives ObjectNotSet, which the poller treats as a
        // lost connection. A file missing from the start gives CannotCreate when attaching, as
        // checked below.
        EXPECT_EQ(book.ReadBlock(2, 101, block).number, Errors::ObjectNotSet);
    }
    SavedWorkbook missing(dir.filePath(QStringLiteral("none.xlsx")));
    EXPECT_EQ(missing.Attach(QStringLiteral("Quotes")).number, Errors::CannotCreate);
    SavedWorkbook wrongSheet(WriteBook(QDir(dir.path()), QStringLiteral("ods"), QStringLiteral("1")));
    EXPECT_EQ(wrongSheet.Attach(QStringLiteral("Brevant")).number, Errors::SubscriptOutOfRange);
}

// A workbook read damaged is taken for a save under way once; read damaged again, unchanged, it is
// reported, and the pass gives up the connection with a message.
TEST(SavedWorkbookSource, AWorkbookThatStaysDamagedIsReported)
{
    // A workbook that is no archive; a sheet saved as text replaced by bytes that are not text.
    const struct {
        const char* kind;
        // The .csv bytes are a UTF-16 mark and nine more bytes, an odd number that ends in half a
        // character. The literal is split after \xFE because the c of "cut" is a hex digit and
        // would be read as part of the escape.
        QByteArray damaged;
    } cases[] = {{"xlsx", "PK\x03\x04 not a workbook"}, {"csv", "\xFF\xFE" "cut short"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QTemporaryDir dir;
        const QString path = WriteBook(QDir(dir.path()), QString::fromLatin1(c.kind), QStringLiteral("10.5"));
        SavedWorkbook book(path);
        ASSERT_FALSE(book.Attach(QStringLiteral("Quotes")));
        SheetSource::Block block;
        ASSERT_FALSE(book.ReadBlock(2, 101, block));
        {
            // The inner block closes the file, so the damaged bytes are on disk before the first
            // pass looks at it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_GT(f.write(c.damaged), 0);
        }
        // No ports are given, so this poller has nowhere to send a row; both passes are expected
        // to end at the failed read. The two flags are set directly in place of the usual Start
        // and Connect.
        SheetPoller poller(book, {});
        poller.running = poller.connected = true;
        poller.Pass(); // a save under way, perhaps
        EXPECT_TRUE(poller.connected);
        EXPECT_TRUE(poller.messages.isEmpty());
        // The file has not changed since the last pass, so the source has to remember that its
        // last parse failed. If it answered "unchanged" here, the damage would never be reported.
        poller.Pass(); // the same file, still damaged
        EXPECT_FALSE(poller.connected);
        ASSERT_FALSE(poller.messages.isEmpty());
        EXPECT_TRUE(poller.messages.join(u'|').contains(QStringLiteral("The workbook cannot be read")))
            << poller.messages.join(u'|').toStdString();
    }
}

TEST(SheetPass, ChangeDetection)
{
    // Each edit is applied between two passes, and sends counts only what the second pass adds.
    // The edits are plain function pointers, so the lambdas must not capture anything.
    struct Case {
        const char* name;
        void (*edit)(QList<QList<Cell>>&);
        int sends;
    };
    const Case cases[] = {
        {"nothing", [](QList<QList<Cell>>&) {}, 0},
        {"symbol alone", [](QList<QList<Cell>>& r) { r[0][0] = Txt("QQQ"); }, 0},
        {"bid", [](QList<QList<Cell>>& r) { r[0][2] = Num(10.4); }, 1},
        {"emptied bid", [](QList<QList<Cell>>& r) { r[0][2] = Cell(); }, 1},
        {"text in a price", [](QList<QList<Cell>>& r) { r[0][2] = Txt("abc"); }, 0},
        {"error in a price", [](QList<QList<Cell>>& r) { r[0][2] = Err(); }, 0},
        {"account", [](QList<QList<Cell>>& r) { r[0][7] = Txt("B2"); }, 1},
        {"size 2.5 to even", [](QList<QList<Cell>>& r) { r[0][1] = Num(2.5); }, 1},
        {"error symbol ends the pass",
         [](QList<QList<Cell>>& r) {
             r[0][0] = Err();
             r[1][2] = Num(99);
         },
         0},
    };
    for (const Case& c : cases) {
        PollerHarness h;
        // The third row is entirely empty and must never be sent, so the first pass gives two
        // sends and not three.
        h.source.rows = {Row("XYZ", 10.5), Row("ABC", 20), QList<Cell>(Columns)};
        h.Go();
        h.poller.Pass();
        ASSERT_EQ(h.sent.size(), 2) << c.name << ": the first pass sends every row not empty";
        c.edit(h.source.rows);
        h.poller.Pass();
        EXPECT_EQ(int(h.sent.size()) - 2, c.sends) << c.name;
        // A half is rounded to the even neighbour: 2.5 becomes 2, where ordinary rounding would
        // give 3.
        if (QLatin1String(c.name) == QLatin1String("size 2.5 to even")) {
            EXPECT_EQ(h.sent.last().bidSize, 2);
        }
        if (QLatin1String(c.name) == QLatin1String("emptied bid")) {
            EXPECT_EQ(h.sent.last().bidPrice, 0);
        }
    }
    // A size beyond 32 bits ends the pass as an overflow: the link is dropped and says so, the bid stored
    // before it in the row stays, the rows below wait for the next pass.
    {
        PollerHarness h;
        h.source.rows = {Row("XYZ", 10.5), Row("ABC", 20)};
        h.Go();
        h.poller.Pass();
        // Columns are taken from left to right: the bid of 10.7 is cached before 3e9, above the
        // 32-bit maximum of 2147483647, stops the pass at the ask size. The cached ask size
        // therefore stays 200, and the second row keeps its bid of 20 although the sheet says 21.
        h.source.rows[0][2] = Num(10.7);
        h.source.rows[0][4] = Num(3e9);
        h.source.rows[1][2] = Num(21);
        h.poller.Pass();
        EXPECT_EQ(h.sent.size(), 2);
        EXPECT_FALSE(h.poller.connected);
        EXPECT_DOUBLE_EQ(h.poller.Cache()[0].bidPrice, 10.7);
        EXPECT_EQ(h.poller.Cache()[0].askSize, 200);
        EXPECT_EQ(h.poller.Cache()[1].bidPrice, 20);
        EXPECT_EQ(h.poller.messages.value(0), At() + QStringLiteral(" *** An error occured while checking for changes."));
        EXPECT_EQ(h.poller.messages.value(1), At() + QStringLiteral(" Details: Err #6 Overflow"));
    }
    // A size of 100.4 is stored as 100, differs again at every pass and so goes out at every pass, whether
    // the file changed or not.
    {
        PollerHarness h;
        h.source.rows = {Row("XYZ", 10.5)};
        h.Go();
        h.poller.Pass();
        // Four sends in all: the first pass with 100, the pass after this edit, and two with the
        // file unchanged. Each time the cell's 100.4 is compared with the cached 100, so an
        // unchanged file must not be taken as a reason to skip the comparison.
        h.source.rows[0][1] = Num(100.4);
        h.poller.Pass();
        h.source.unchanged = true;
        h.poller.Pass();
        h.poller.Pass();
        EXPECT_EQ(h.sent.size(), 4u);
    }
    // A new symbol goes out with the next change of another column.
    PollerHarness h;
    h.source.rows = {Row("XYZ", 10.5)};
    h.Go();
    h.poller.Pass();
    // The symbol alone triggers nothing, so the count stays at one after the next pass. The bid of
    // 11 then causes the second send, which has to carry QQQ and not the symbol of the first.
    h.source.rows[0][0] = Txt("QQQ");
    h.poller.Pass();
    h.source.rows[0][2] = Num(11);
    h.poller.Pass();
    ASSERT_EQ(h.sent.size(), 2);
    EXPECT_EQ(h.sent[1].symbol, "QQQ");
}

TEST(SheetPass, RowsChangedWhileSendingFailedGoOutAfterStart)
{
    PollerHarness h;
    h.source.rows = {Row("XYZ", 10.5), Row("ABC", 20)};
    h.Go();
    // The third value is the section number that appears in the fourth message line. This error
    // stops the sending: XYZ is tried once, running goes off and ABC is not tried in that pass.
    h.outcome = {Errors::ServerUnavailable,
                 QStringLiteral("The remote server machine does not exist or is unavailable"), 109};
    h.poller.Pass();
    EXPECT_FALSE(h.poller.running);
    EXPECT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.poller.messages.value(0), At() + QStringLiteral(" *** The was a problem sending an quote."));
    EXPECT_EQ(h.poller.messages.value(3), At() + QStringLiteral(" Section:109"));
    h.outcome = {};
    // The file stays the same from here on, so the rows can only go out because the poller
    // remembers that they are still owed. Start is enough, as the failed send did not drop the
    // workbook. Both rows follow, one failed attempt and two good ones making three, and the last
    // pass adds none.
    h.source.unchanged = true;
    h.poller.Start();
    h.poller.Pass();
    ASSERT_EQ(h.sent.size(), 3);
    EXPECT_EQ(h.sent[1].symbol, "XYZ");
    EXPECT_EQ(h.sent[2].symbol, "ABC");
    h.poller.Pass();
    EXPECT_EQ(h.sent.size(), 3);
}

TEST(SheetPass, FailuresAndMessages)
{
    // The first three errors are passing ones: the pass gives up without a word, stays connected
    // and can try again next time. The others drop the connection and leave three lines: headline,
    // details and location.
    struct Case {
        int error;
        bool connected;
        const char* text;
    };
    const Case cases[] = {
        {Errors::TypeMismatch, true, nullptr},
        {Errors::IndexOutOfBounds, true, nullptr},
        {Errors::CallRejected, true, nullptr},
        {Errors::ObjectNotSet, false, "Connection to the spreadsheet has been lost."},
        {Errors::Unavailable, false, "Connection to the spreadsheet has been lost."},
        {Errors::ApplicationDefined, false, "An error occured while checking for changes."},
    };
    for (const Case& c : cases) {
        PollerHarness h;
        h.Go();
        h.source.readError = {c.error, QStringLiteral("why")};
        h.poller.Pass();
        EXPECT_EQ(h.poller.connected, c.connected) << c.error;
        if (!c.text) {
            EXPECT_TRUE(h.poller.messages.isEmpty()) << c.error;
            continue;
        }
        ASSERT_EQ(h.poller.messages.size(), 3);
        EXPECT_EQ(h.poller.messages[0], At() + QStringLiteral(" *** ") + QString::fromLatin1(c.text));
        EXPECT_EQ(h.poller.messages[1], At() + QStringLiteral(" Details: Err #%1 why").arg(c.error));
        EXPECT_EQ(h.poller.messages[2], At() + QStringLiteral(" Location:CheckForSheetChanges"));
        // A dropped connection does not come back on its own in these passes; once the error is
        // gone, Connect has to be called to restore it.
        h.source.readError = {};
        h.poller.Connect();
        EXPECT_TRUE(h.poller.connected);
    }

    PollerHarness refused;
    refused.source.rows = {Row("XYZ", 10.5)};
    // Here the call itself succeeds and the quote is turned down. That is reported with its own
    // headline and section 110, but the poller keeps running, unlike after a server that is
    // unavailable.
    refused.outcome.result = -1;
    refused.Go();
    refused.poller.Pass();
    ASSERT_EQ(refused.poller.messages.size(), 4);
    EXPECT_EQ(refused.poller.messages[0],
              At() + QStringLiteral(" *** The was a problem sending an quote (Invalid Key)."));
    EXPECT_EQ(refused.poller.messages[3], At() + QStringLiteral(" Section:110"));
    EXPECT_TRUE(refused.poller.running);

    PollerHarness noBook;
    noBook.source.attachError = {Errors::CannotCreate, QStringLiteral("none")};
    // Each failed attempt writes messages, so 400 of them go well past the cap. The list must stop
    // at exactly MaxMessages, and its first entry must still be a headline and not a detail line
    // left over from a cut.
    for (int i = 0; i < 400; ++i)
        noBook.poller.Connect();
    EXPECT_EQ(noBook.poller.messages.size(), MaxMessages);
    EXPECT_EQ(noBook.poller.messages[0],
              At() + QStringLiteral(" *** There was an error connecting to the spreadsheet."));
}

TEST(SheetPass, BlockClampedToTheCache)
{
    PollerHarness h;
    // With row 2 as the first, a last row of 5000 is brought down to 1002, a block of 1001 rows. A
    // last row of 101 is within reach and stays as set.
    h.poller.settings.firstRow = 2;
    h.poller.settings.lastRow = 5000;
    EXPECT_EQ(h.poller.BlockLastRow(), 1002);
    h.poller.settings.lastRow = 101;
    EXPECT_EQ(h.poller.BlockLastRow(), 101);
    // The source hands over 1500 rows whatever the settings say. The pass has to stop at the end
    // of its cache by itself, or it would index past it.
    h.source.rows = QList<QList<Cell>>(1500, Row("XYZ", 1));
    h.Go();
    h.poller.Pass();
    EXPECT_EQ(h.sent.size(), CacheRows);
}

TEST(TabulonIni, RoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Tabulon.ini"));
    // The file does not exist yet, so these are the defaults.
    TabulonSettings s = ReadTabulonIni(ini);
    EXPECT_EQ(s.sheet, "Quotes");
    EXPECT_EQ(s.firstRow, 2);
    EXPECT_EQ(s.lastRow, 101);
    EXPECT_EQ(std::pair(s.left, s.top), std::pair(165.0, 450.0)); // the designed place
    s.workbook = dir.filePath(QStringLiteral("q.ods"));
    s.lastRow = 50;
    // The file is new at this point, so reading "none" back proves that the key was left out, not
    // merely that an older value was kept.
    s.left = -10; // off the left edge: not saved
    WriteTabulonIni(ini, s);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TBN"), QStringLiteral("Left"), QStringLiteral("none"), ini), "none");
    s.left = 300;
    WriteTabulonIni(ini, s);
    // Written past WriteTabulonIni, as someone editing the file by hand might do: a fraction in a
    // row number must still give a usable whole row.
    Ini::WriteString(QStringLiteral("TBN"), QStringLiteral("FirstRow"), QStringLiteral("2.5"), ini);
    const TabulonSettings back = ReadTabulonIni(ini);
    EXPECT_EQ(back.workbook, s.workbook);
    EXPECT_EQ(back.lastRow, 50);
    EXPECT_EQ(back.firstRow, 2);
    EXPECT_EQ(back.left, 300);
    EXPECT_EQ(back.top, s.top);
}

// TbnErrorLog.txt: one quoted line a call, kept to its bound with one old copy.
TEST(TabulonErrorLog, QuotedLinesKeptToItsSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TbnErrorLog.txt"));
    ASSERT_TRUE(WriteErrorLog(dir.path(), QStringLiteral("Error handling reject.")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    EXPECT_TRUE(first.startsWith('"') && first.endsWith(" Error handling reject.\"\r\n")) << first.constData();
    // Fifty lines of 200000 characters are about ten million bytes, which is meant to carry the
    // log over its bound and make it start again with the full file kept as .old.
    const QString text(200000, u'x');
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(WriteErrorLog(dir.path(), text));
    EXPECT_LE(QFileInfo(path).size(), AddOnLogMaxBytes);
    // The old copy must be nearly full: the log may be put aside only when the next line would no
    // longer fit, so at most one line is missing from it. The 64 bytes leave room for what is
    // written around the text, the quotes, the time and the line end.
    EXPECT_GT(QFileInfo(path + QStringLiteral(".old")).size(), AddOnLogMaxBytes - text.size() - 64);
    EXPECT_LE(QFileInfo(path + QStringLiteral(".old")).size(), AddOnLogMaxBytes);
}
