/*
 * Turns the bytes of a saved workbook into a grid of typed cells. Each reader starts from Begin,
 * walks its format from the top while counting worksheet rows and columns itself, and hands
 * finished cells to Put, which alone writes the grid. The two zipped formats go through Zip for
 * their entries and then through a pull parser whose nesting the loops count by hand, with
 * XmlFailed asked after a token. Failures travel in ParsedSheet::error; a worksheet that is not
 * there leaves the error empty and sheetFound false, so a caller has to look at both.
 */
#include "addons/sheetquotes/SheetReaders.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <zip.h>

#include "platform/Cp1252.h"
#include "platform/XmlBounds.h"

namespace Tabulon {

namespace {

// The grid grows only as far as the last row written, and rows skipped on the way become nine
// empty cells. With a range of 2 to 101, a first cell in row 5 gives index 3 and creates the rows
// for 2, 3 and 4 as well. Rows after the last one written do not exist in the grid, so users must
// check its size.
void Put(ParsedSheet& s, int row, int col, Cell cell, RowRange range)
{
    // Readers pass whatever position they have counted, so this test is what keeps the index from
    // going negative or past the nine columns.
    if (row < range.first || row > range.last || col < 1 || col > Columns) return;
    const qsizetype index = row - range.first;
    if (s.rows.size() <= index) {
        const qsizetype from = s.rows.size();
        s.rows.resize(index + 1);
        for (qsizetype i = from; i <= index; ++i)
            s.rows[i].resize(Columns);
    }
    if (cell.text.size() > MaxTextChars) cell.text.truncate(MaxTextChars);
    s.rows[index][col - 1] = std::move(cell);
}

// Fifteen significant digits hide binary rounding in the text: 0.1 + 0.2 shows as 0.3, while
// number keeps the full double.
Cell NumberCell(double v)
{
    Cell c;
    c.kind = Cell::Number;
    c.number = v;
    c.text = QString::number(v, 'g', 15);
    return c;
}

// A serial date (days since 1899-12-30, the time of day in the fraction) as the user's locale writes it.
Cell DateCell(double v)
{
    Cell c;
    c.kind = Cell::Date;
    c.number = v;
    // floor, not truncation, keeps the time of day positive for negative serials: -0.25 becomes
    // day -1 and 0.75 of a day, 18:00. The clamp keeps the conversion to qint64 and the date
    // arithmetic in range for absurd values.
    const double days = std::floor(v);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(std::clamp(days, -1e6, 3e6)));
    // The fraction is rounded to whole seconds before it becomes milliseconds, so floating-point
    // residue does not show. For 45292.5 the day is 2024-01-01 and 0.5 * 86400 gives 43200 s,
    // which is 12:00; a fraction of zero shows the date alone.
    const QTime time = QTime(0, 0).addMSecs(int(std::nearbyint((v - days) * 86400.0) * 1000) % 86400000);
    c.text = time == QTime(0, 0) ? QLocale().toString(date, QLocale::ShortFormat)
                                 : QLocale().toString(QDateTime(date, time), QLocale::ShortFormat);
    return c;
}

// Empty text yields an Empty cell, so an empty string in the workbook and an absent cell look the
// same to callers.
Cell TextCell(QString t)
{
    Cell c;
    c.kind = t.isEmpty() ? Cell::Empty : Cell::Text;
    c.text = std::move(t);
    return c;
}

// A zip archive held in memory, its entries read whole up to the bound.
class Zip {
public:
    // The source only points into bytes (the 0 tells libzip not to free them), so the array must
    // outlive this object. Once the archive is open it owns the source; if opening fails the
    // source is still ours and is freed here. Callers must ask IsOpen before Read.
    explicit Zip(const QByteArray& bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (src) {
            m_zip = zip_open_from_source(src, ZIP_RDONLY, &error);
            if (!m_zip) zip_source_free(src);
        }
        zip_error_fini(&error);
    }
    ~Zip()
    {
        // Discard closes the archive without trying to write anything back.
        if (m_zip) zip_discard(m_zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    bool IsOpen() const { return m_zip != nullptr; }

    // false when the entry is missing, over the bound or cut short.
    bool Read(const QString& name, QByteArray& out, QString& error) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // A missing entry returns false and leaves error untouched, while the failures below set
        // it. Callers build on that difference: ReadXlsx goes on without shared strings only when
        // the error stayed empty.
        if (zip_stat(m_zip, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
        // The stated size is checked before the buffer is allocated, so a header claiming a huge
        // entry costs no memory.
        if (st.size > zip_uint64_t(MaxEntryBytes)) {
            error = QStringLiteral("The entry %1 is too large.").arg(name);
            return false;
        }
        zip_file_t* f = zip_fopen(m_zip, n.constData(), 0);
        if (!f) {
            error = QStringLiteral("The entry %1 cannot be read.").arg(name);
            return false;
        }
        out.resize(qsizetype(st.size));
        // Read one byte past the stated size: an entry longer than its header says is refused.
        QByteArray extra(1, '\0');
        const zip_int64_t got = zip_fread(f, out.data(), st.size);
        // The second read runs only when the first delivered all the bytes stated. It gives 0 at
        // the end of the entry, 1 when there is more and -1 on a failure, and the last two are
        // both refused.
        const zip_int64_t more = got == zip_int64_t(st.size) ? zip_fread(f, extra.data(), 1) : 0;
        zip_fclose(f);
        if (got != zip_int64_t(st.size) || more != 0) {
            error = QStringLiteral("The entry %1 is damaged.").arg(name);
            return false;
        }
        // Every entry read is XML: no element of it may hold the reader for minutes.
        if (!XmlBounds::AttributesWithin(out)) {
            error = QStringLiteral("The entry %1 holds %2.").arg(name, XmlBounds::TooManyAttributesWhy());
            return false;
        }
        return true;
    }

private:
    zip_t* m_zip = nullptr;
};

// A sheet of the rows asked for; the error set for a file over the bound.
ParsedSheet Begin(const QByteArray& bytes, RowRange range)
{
    // Only notes the error; each reader has to return on it before it decodes anything.
    ParsedSheet s;
    s.firstRow = range.first;
    if (bytes.size() > MaxFileBytes) s.error = QStringLiteral("The file is too large.");
    return s;
}

// The XML reader's failures, the depth bound among them.
bool XmlFailed(QXmlStreamReader& x, int depth, QString& error)
{
    // Depth is tested first, so a document past the bound stops even though the parser itself
    // finds nothing wrong with it.
    if (depth > MaxXmlDepth) {
        error = QStringLiteral("The workbook's XML nests too deep.");
        return true;
    }
    if (x.hasError()) {
        error = QStringLiteral("The workbook's XML is damaged: ") + x.errorString();
        return true;
    }
    return false;
}

// The attribute want (by local name) of the first element named element whose attribute key is value;
// empty when none, or on a damaged or too deep document (error then set).
QString FindAttribute(const QByteArray& data, const char* element, const char* key, const QString& value,
                      const char* want, QString& error)
{
    QXmlStreamReader x(data);
    int depth = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            // The key is compared with the name as written in the file, prefix included, but the
            // wanted attribute by its local name. That lets "id" find r:id on a sheet element,
            // whatever prefix the file binds.
            if (x.name() == QLatin1String(element) && x.attributes().value(QLatin1String(key)) == value) {
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == QLatin1String(want)) return a.value().toString();
                // The element matched but lacks the attribute: empty with no error, the same
                // answer as when no element matches.
                return {};
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
        if (XmlFailed(x, depth, error)) return {};
    }
    return {};
}

// The text of a sheet saved as text: UTF-8 with or without its mark, UTF-16 with its mark (either
// byte order), or, when the bytes are no UTF-8 and carry no mark, the Windows code page a spreadsheet
// writes its plain ".csv" in. False for bytes that are not text in it: a sequence the encoding does
// not allow, or a control character other than a tab or a line end.
bool DecodeCsvText(const QByteArray& bytes, QString& text)
{
    const bool utf16le = bytes.startsWith("\xFF\xFE"), utf16be = bytes.startsWith("\xFE\xFF");
    // UTF-16 comes in pairs of bytes, so an odd length means the file was cut.
    if ((utf16le || utf16be) && bytes.size() % 2 != 0) return false;
    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // held back for a next call that never comes.
    QStringDecoder decoder(utf16le   ? QStringConverter::Utf16LE
                           : utf16be ? QStringConverter::Utf16BE
                                     : QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless);
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const qsizetype mark = utf16le || utf16be ? 2 : utf8Mark ? 3 : 0;
    text = decoder.decode(QByteArrayView(bytes).sliced(mark));
    if (decoder.hasError()) {
        // A mark settles the encoding, so a bad sequence after one is final. Without a mark the
        // whole text is decoded again from its first byte, and what was decoded so far is
        // replaced.
        if (mark != 0) return false;
        text = Cp1252::Decode(bytes);
    }
    for (const QChar c : std::as_const(text))
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
    return true;
}

// Zip entry names carry no leading slash. "/xl/worksheets/sheet1.xml" just loses its slash, while
// "worksheets/sheet1.xml" is relative to the workbook's folder and gets "xl/" in front; both end
// up as the same entry.
QString ResolveTarget(QString target)
{
    if (target.startsWith(u'/')) return target.mid(1);
    return QStringLiteral("xl/") + target;
}

} // namespace

// Letters count in base 26 without a zero digit: "AB" is 1 * 26 + 2 = 28. Testing the limits
// inside the loops keeps long names from overflowing. Letters and digits must both be present and
// fill the whole name, so "B", "12" and "$B$12" are refused, and col and row are written only on
// success.
bool ParseCellName(QStringView name, int* col, int* row)
{
    qsizetype i = 0;
    qint64 c = 0, r = 0;
    while (i < name.size() && name[i].isLetter() && name[i].unicode() < 128) {
        c = c * 26 + (name[i].toUpper().unicode() - u'A' + 1);
        if (c > 16384) return false;
        ++i;
    }
    const qsizetype digits = i;
    while (i < name.size() && name[i] >= u'0' && name[i] <= u'9') {
        r = r * 10 + (name[i].unicode() - u'0');
        if (r > MaxRows) return false;
        ++i;
    }
    if (c == 0 || i == digits || i != name.size()) return false;
    *col = int(c);
    *row = int(r);
    return true;
}

// A one-pass state machine. quoted says the scan is inside quotes; wasQuoted remembers until the
// end of the field that it began with a quote, which keeps it text. Rows count from 1 whatever the
// range, and the scan ends as soon as the last row asked for is complete.
ParsedSheet ReadCsv(const QByteArray& bytes, RowRange range)
{
    ParsedSheet s = Begin(bytes, range);
    // A text file has no named worksheets, so its one sheet counts as found even when an error
    // follows.
    s.sheetFound = true;
    if (!s.error.isEmpty()) return s;
    QString text;
    if (!DecodeCsvText(bytes, text)) {
        s.error = QStringLiteral("The file is not text.");
        return s;
    }
    int row = 1, col = 1;
    QString field;
    bool quoted = false, wasQuoted = false;
    const auto endField = [&] {
        if (wasQuoted || field.isEmpty()) {
            Put(s, row, col, TextCell(field), range);
        } else {
            bool ok = false;
            // The C locale fixes the point as decimal sign, whatever the user's settings.
            const double v = QLocale::c().toDouble(field.trimmed(), &ok);
            Cell c = ok && std::isfinite(v) ? NumberCell(v) : TextCell(field);
            // A number keeps its spelling from the file: 1.50 stays "1.50" in the text, where
            // NumberCell would have written "1.5".
            if (ok) c.text = field;
            Put(s, row, col, std::move(c), range);
        }
        field.clear();
        wasQuoted = false;
        ++col;
    };
    for (qsizetype i = 0; i < text.size() && row <= range.last; ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"') {
                // A doubled quote inside quotes stands for one: the field "a""b" reads as a"b. The
                // extra step keeps the second quote from closing the field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (field.size() < MaxTextChars) {
                field += ch;
            }
        } else if (ch == u'"' && field.isEmpty()) {
            // A quote opens a quoted field only at its start; in 5"x it is an ordinary character.
            quoted = wasQuoted = true;
        } else if (ch == u',') {
            endField();
        } else if (ch == u'\n' || ch == u'\r') {
            endField();
            // CR LF is one line end. Counting it as two would give an extra empty row and shift
            // the rows that follow.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            ++row;
            col = 1;
        } else if (field.size() < MaxTextChars) {
            field += ch;
        }
    }
    // Finishes a last line that has no line end. After a closing line end the field is empty and
    // col is 1, so no extra row appears.
    if (!field.isEmpty() || wasQuoted || col > 1) endField();
    return s;
}

// A built-in id decides at once; otherwise the code is scanned for a date letter that really
// stands for a part. Quoted text is passed over, so 0" days" is no date although it holds d, y and
// s.
bool IsDateFormat(int numFmtId, const QString& code)
{
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) ||
        (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (quoted) {
            quoted = ch != u'"';
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i; // the next character is shown as it is
        } else if (ch == u'[') {
            // [h], [mm], [ss]: elapsed time; other brackets (colours, currencies, conditions) show no part.
            const qsizetype end = code.indexOf(u']', i);
            // The content counts as elapsed time only if it is one letter repeated: "mm" does,
            // "red" does not. Passing over the other brackets keeps the d of [Red] from looking
            // like a day. Without a closing bracket the rest of the code is taken, and the scan
            // ends.
            const QString inner = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inner.isEmpty() && inner.count(inner[0]) == inner.size() &&
                (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's'))
                return true;
            if (end < 0) break;
            i = end;
        } else if (QStringLiteral("dmyhsDMYHS").contains(ch)) {
            return true;
        }
    }
    return false;
}

// The styles of an .xlsx whose numbers show as dates or times, by the cell's style index.
QList<bool> DateStyles(const Zip& zip, QString& error)
{
    QList<bool> styles;
    QByteArray data;
    QString readError;
    // A workbook without a styles entry is accepted: the list stays empty, error too, and its
    // numbers stay plain numbers.
    if (!zip.Read(QStringLiteral("xl/styles.xml"), data, readError)) {
        error = readError;
        return styles;
    }
    QHash<int, QString> codes;
    QXmlStreamReader x(data);
    int depth = 0, xfsDepth = -1;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const auto name = x.name();
            const QXmlStreamAttributes a = x.attributes();
            if (name == QLatin1String("numFmt")) {
                bool ok = false;
                const int id = a.value(QLatin1String("numFmtId")).toInt(&ok);
                // Custom codes must come before cellXfs in the entry, since each style is judged
                // with the codes gathered so far.
                if (ok && codes.size() < 4096) codes.insert(id, a.value(QLatin1String("formatCode")).toString());
            } else if (name == QLatin1String("cellXfs")) {
                xfsDepth = depth;
            } else if (name == QLatin1String("xf") && xfsDepth > 0 && depth == xfsDepth + 1) {
                // Cells refer to these styles by position, so only direct children of cellXfs are
                // added; the xf elements of other lists would shift the indexes. Past the bound
                // reading stops, and later styles count as no date.
                if (styles.size() >= 65536) break;
                bool ok = false;
                const int id = a.value(QLatin1String("numFmtId")).toInt(&ok);
                styles.append(ok && IsDateFormat(id, codes.value(id)));
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == xfsDepth) xfsDepth = -1;
            --depth;
        }
        if (XmlFailed(x, depth, error)) return {};
    }
    return styles;
}

// Follows the workbook's own links: the sheet's name gives a relationship id, the id gives a
// target, and the target is the worksheet entry. Shared strings and date styles are loaded before
// the cells are parsed, because cells refer to both by index.
ParsedSheet ReadXlsx(const QByteArray& bytes, const QString& sheet, RowRange range)
{
    ParsedSheet s = Begin(bytes, range);
    if (!s.error.isEmpty()) return s;
    const Zip zip(bytes);
    if (!zip.IsOpen()) {
        s.error = QStringLiteral("The file is not a workbook.");
        return s;
    }
    QByteArray data;
    if (!zip.Read(QStringLiteral("xl/workbook.xml"), data, s.error)) {
        if (s.error.isEmpty()) s.error = QStringLiteral("The file is not a workbook.");
        return s;
    }
    const QString relId = FindAttribute(data, "sheet", "name", sheet, "id", s.error);
    // No sheet of that name: sheetFound stays false, and error is set only if the XML itself
    // failed.
    if (relId.isEmpty()) return s;
    if (!zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), data, s.error)) {
        if (s.error.isEmpty()) s.error = QStringLiteral("The workbook has no sheet list.");
        return s;
    }
    const QString rel = FindAttribute(data, "Relationship", "Id", relId, "Target", s.error);
    if (rel.isEmpty()) return s;
    const QString target = ResolveTarget(rel);

    QStringList shared;
    QString sharedError;
    if (zip.Read(QStringLiteral("xl/sharedStrings.xml"), data, sharedError)) {
        QXmlStreamReader x(data);
        int depth = 0, siDepth = -1;
        bool inText = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                ++depth;
                if (x.name() == QLatin1String("si")) {
                    if (shared.size() >= MaxSharedStrings) {
                        s.error = QStringLiteral("The workbook holds too many texts.");
                        return s;
                    }
                    // One entry per si, even an empty one, since cells use the position. The runs
                    // of a formatted text are joined in it: "Bu" and "y" become "Buy".
                    shared.append(QString());
                    siDepth = depth;
                } else if (x.name() == QLatin1String("t") && siDepth > 0) {
                    inText = true;
                } else if (x.name() == QLatin1String("rPh")) {
                    // Phonetic hints have t elements of their own that would mix into the text.
                    // Skipping swallows the end tag too, so the depth is taken back by hand.
                    x.skipCurrentElement();
                    --depth;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                if (x.name() == QLatin1String("t")) inText = false;
                if (depth == siDepth) siDepth = -1;
                --depth;
            } else if (t == QXmlStreamReader::Characters && inText && !shared.isEmpty() &&
                       shared.last().size() < MaxTextChars) {
                shared.last() += x.text();
            }
            if (XmlFailed(x, depth, s.error)) return s;
        }
    } else if (!sharedError.isEmpty()) {
        s.error = sharedError;
        return s;
    }

    if (!zip.Read(target, data, s.error)) {
        if (s.error.isEmpty()) s.error = QStringLiteral("The worksheet is missing from the workbook.");
        return s;
    }
    s.sheetFound = true;
    QString stylesError;
    const QList<bool> dateStyles = DateStyles(zip, stylesError);
    if (!stylesError.isEmpty()) {
        s.error = stylesError;
        return s;
    }
    QXmlStreamReader x(data);
    int depth = 0, row = 0, col = 0, style = 0;
    QString type, value;
    bool inCell = false, inValue = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const auto name = x.name();
            if (name == QLatin1String("row")) {
                bool ok = false;
                const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
                // The row number is optional in the file; without it the row follows the previous
                // one.
                row = ok ? r : row + 1;
                col = 0;
                // Relies on rows in ascending order. Whatever follows is not parsed, so damage
                // further down goes unnoticed.
                if (row > range.last) break;
            } else if (name == QLatin1String("c")) {
                int c = 0, r = 0;
                // The cell's own name wins over the counted position, which is how gaps between
                // stored cells are kept; a cell without one takes the next column.
                if (ParseCellName(x.attributes().value(QLatin1String("r")), &c, &r)) {
                    col = c;
                    row = r;
                } else {
                    ++col;
                }
                type = x.attributes().value(QLatin1String("t")).toString();
                bool okStyle = false;
                style = x.attributes().value(QLatin1String("s")).toInt(&okStyle);
                if (!okStyle) style = 0;
                value.clear();
                inCell = true;
            } else if (inCell && (name == QLatin1String("v") || name == QLatin1String("t"))) {
                inValue = true;
            } else if (inCell && name == QLatin1String("rPh")) {
                x.skipCurrentElement();
                --depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            const auto name = x.name();
            if (name == QLatin1String("v") || name == QLatin1String("t")) inValue = false;
            if (name == QLatin1String("c") && inCell) {
                inCell = false;
                Cell cell;
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int i = value.trimmed().toInt(&ok);
                    // An index that is no number or lies outside the list gives an empty cell, not
                    // an error.
                    cell = TextCell(ok && i >= 0 && i < shared.size() ? shared[i] : QString());
                } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                    cell = TextCell(value);
                } else if (type == QLatin1String("e")) {
                    cell.kind = Cell::Error;
                    cell.text = value;
                } else if (type == QLatin1String("b")) {
                    cell = TextCell(value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                                          : QStringLiteral("FALSE"));
                } else if (!value.isEmpty()) {
                    bool ok = false;
                    const double v = QLocale::c().toDouble(value.trimmed(), &ok);
                    // A date needs a cell without a type whose style is in the list; the bound
                    // check covers a missing or shortened style list.
                    const bool date = type.isEmpty() && style >= 0 && style < dateStyles.size() && dateStyles[style];
                    cell = !ok || !std::isfinite(v) ? TextCell(value) : date ? DateCell(v) : NumberCell(v);
                }
                Put(s, row, col, std::move(cell), range);
            }
            --depth;
        } else if (t == QXmlStreamReader::Characters && inValue && value.size() < MaxTextChars) {
            value += x.text();
        }
        if (XmlFailed(x, depth, s.error)) return s;
    }
    return s;
}

ParsedSheet ReadOds(const QByteArray& bytes, const QString& sheet, RowRange range)
{
    // Elements are matched by namespace address, because a document is free to choose its
    // prefixes.
    static const QString TableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    static const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    static const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    static const QString CalcExtNs =
        QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");
    ParsedSheet s = Begin(bytes, range);
    if (!s.error.isEmpty()) return s;
    const Zip zip(bytes);
    QByteArray data;
    if (!zip.IsOpen() || !zip.Read(QStringLiteral("content.xml"), data, s.error)) {
        if (s.error.isEmpty()) s.error = QStringLiteral("The file is not a workbook.");
        return s;
    }
    QXmlStreamReader x(data);
    int depth = 0, tableDepth = -1, row = 0, col = 0;
    qint64 rowRepeat = 1, cellRepeat = 1;
    bool inCell = false, inRow = false, takeText = false, dated = false;
    int paragraphs = 0;
    Cell cell;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const auto ns = x.namespaceUri();
            const auto name = x.name();
            const QXmlStreamAttributes a = x.attributes();
            if (ns == TableNs && name == QLatin1String("table") && tableDepth < 0) {
                if (a.value(TableNs, QLatin1String("name")) == sheet) {
                    tableDepth = depth;
                    s.sheetFound = true;
                } else {
                    // Other worksheets are skipped whole, which also consumes their end tag.
                    x.skipCurrentElement();
                    --depth;
                }
            } else if (tableDepth > 0 && ns == TableNs && name == QLatin1String("table-row")) {
                bool ok = false;
                rowRepeat = a.value(TableNs, QLatin1String("number-rows-repeated")).toLongLong(&ok);
                if (!ok || rowRepeat < 1) rowRepeat = 1;
                rowRepeat = std::min<qint64>(rowRepeat, MaxRows);
                // row now names the first row of a repeated run; the end of the row element moves
                // it to the last.
                ++row;
                col = 0;
                inRow = true;
                if (row > range.last) break;
            } else if (inRow && ns == TableNs &&
                       (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell"))) {
                bool ok = false;
                cellRepeat = a.value(TableNs, QLatin1String("number-columns-repeated")).toLongLong(&ok);
                if (!ok || cellRepeat < 1) cellRepeat = 1;
                cellRepeat = std::min<qint64>(cellRepeat, 16384);
                cell = Cell();
                paragraphs = 0;
                const auto type = a.value(OfficeNs, QLatin1String("value-type"));
                if (type == QLatin1String("float") || type == QLatin1String("percentage") ||
                    type == QLatin1String("currency")) {
                    bool okv = false;
                    const double v = QLocale::c().toDouble(a.value(OfficeNs, QLatin1String("value")), &okv);
                    if (okv && std::isfinite(v)) cell = NumberCell(v);
                } else if (type == QLatin1String("string") && a.hasAttribute(OfficeNs, QLatin1String("string-value"))) {
                    cell = TextCell(a.value(OfficeNs, QLatin1String("string-value")).toString());
                }
                if (a.value(CalcExtNs, QLatin1String("value-type")) == QLatin1String("error")) cell.kind = Cell::Error;
                // A date or time keeps the text the workbook shows, and is no number.
                dated = type == QLatin1String("date") || type == QLatin1String("time");
                // Text is gathered from the paragraphs only when the attributes gave no value. A
                // number keeps the text NumberCell made, and an error drops any text it had so
                // that the paragraphs supply it.
                takeText = cell.kind == Cell::Empty || cell.kind == Cell::Error;
                if (cell.kind == Cell::Error) cell.text.clear();
                inCell = true;
            } else if (inCell && ns == TextNs && name == QLatin1String("p")) {
                if (takeText && paragraphs++ > 0 && cell.text.size() < MaxTextChars) cell.text += u'\n';
            }
        } else if (t == QXmlStreamReader::EndElement) {
            const auto ns = x.namespaceUri();
            const auto name = x.name();
            if (inCell && ns == TableNs &&
                (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell"))) {
                inCell = false;
                if (cell.kind == Cell::Empty && !cell.text.isEmpty()) cell.kind = dated ? Cell::Date : Cell::Text;
                // Only the cells of columns A to I of the rows read are kept, whatever the repeats say.
                for (qint64 c = 0; c < cellRepeat && col < Columns; ++c) {
                    ++col;
                    if (cell.kind != Cell::Empty)
                        for (qint64 r = std::max<qint64>(row, range.first); r < row + rowRepeat && r <= range.last; ++r)
                            Put(s, int(r), col, cell, range);
                }
            } else if (inRow && ns == TableNs && name == QLatin1String("table-row")) {
                inRow = false;
                // Row 5 repeated 3 times ends at 5 + 3 - 1 = 7, so the next row element becomes 8.
                row = int(std::min<qint64>(qint64(row) + rowRepeat - 1, MaxRows));
                if (row >= range.last) break;
            } else if (depth == tableDepth) {
                break;
            }
            --depth;
        } else if (t == QXmlStreamReader::Characters && inCell && takeText && cell.text.size() < MaxTextChars) {
            cell.text += x.text();
        }
        if (XmlFailed(x, depth, s.error)) return s;
    }
    return s;
}

} // namespace Tabulon
