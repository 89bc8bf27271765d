/*
 * Turns staged orders and import lines between text and records, and does the quantity arithmetic
 * around them, holding no state between calls. A read passes the file's bytes through the decoder
 * and then to one of two line parsers: the staged-order one skips what it cannot use, the import
 * one stops at the first bad line. A write builds the whole file in memory before handing it over.
 * Template use takes two steps: SetQtyPcts turns quantities into shares of a total, and
 * ApplyTemplate later turns those shares into quantities of another total.
 */
#include "windows/algo/ClassicStaged.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/global/DisplayTexts.h"
#include "platform/RegularFile.h"
#include "protocol/texts/OrderTexts.h"

namespace ClassicStaged {

QString DecodeFileText(const QByteArray& bytes)
{
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (bytes.size() >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) return QString::fromUtf8(bytes.mid(3));
    // Bytes without a mark keep this encoding and a skip of 0, so their first character is not
    // lost.
    QStringDecoder::Encoding encoding = QStringDecoder::Utf16LE;
    qsizetype skip = 0;
    if (bytes.size() >= 2 && u[0] == 0xFE && u[1] == 0xFF) {
        encoding = QStringDecoder::Utf16BE;
        skip = 2;
    } else if (bytes.size() >= 2 && u[0] == 0xFF && u[1] == 0xFE) {
        skip = 2;
    }
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.constData() + skip, bytes.size() - skip));
}

bool ReadTextFile(const QString& path, QString& text)
{
    text.clear();
    QByteArray bytes;
    if (!RegularFile::ReadAllLogged(path, bytes, MaxFileBytes)) return false;
    text = DecodeFileText(bytes);
    return true;
}

CStagedFileRead ParseStagedText(const QString& text, const QString& todayYmd, bool keepOvernight, bool forTemplate)
{
    CStagedFileRead read;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Leading blanks go before the '~' test, so an indented date line still counts as one.
        while (!line.isEmpty() && (line.front() == u' ' || line.front() == u'\t'))
            line = line.mid(1);
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.size() > MaxStagedLine) continue;
        if (line.front() == u'~') {
            // This comes before the date comparison, so a template written on another day never
            // sets stale.
            if (forTemplate) continue;
            // Everything after the '~', up to MaxDateText characters, has to equal todayYmd; a
            // trailing blank makes the line another day's.
            if (!keepOvernight && line.mid(1, MaxDateText) != todayYmd) {
                read.stale = true;
                break;
            }
            continue;
        }
        // The order is appended before its text is parsed and the result is not looked at, so a
        // malformed line still yields a row.
        read.orders.emplace_back().ParseText(line);
    }
    return read;
}

QByteArray FormatStagedFile(const QList<CStagedOrder>& orders, const QString& todayYmd)
{
    QString text = u'~' + todayYmd + u'\n';
    for (const CStagedOrder& order : orders)
        text += order.FormatText() + u'\n';
    // Two bytes for the mark and two for each UTF-16 unit; the size must match exactly because the
    // buffer starts uninitialized.
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + 2);
    return bytes;
}

bool WriteStagedFile(const QString& path, const QList<CStagedOrder>& orders, const QString& todayYmd)
{
    return RegularFile::WriteAll(path, FormatStagedFile(orders, todayYmd));
}

void SetQtyPcts(QList<CStagedOrder>& orders, qint64 total)
{
    // The product is taken in double, so fractions survive: 250 of a total of 1000 gives 25.0, and
    // 1 of 3 gives 33.33...
    for (CStagedOrder& order : orders)
        order.SetDouble(CStagedOrder::QtyPct,
                        total > 0 ? double(order.Int(CStagedOrder::Qty)) * 100.0 / double(total) : 0.0);
}

qint32 TemplateQty(qint32 total, double qtyPct)
{
    const double qty = double(total) * qtyPct / 100.0 + 0.5;
    // NaN and infinity must go before the clamp, which does not stop NaN, and converting that to
    // an integer is undefined.
    if (!std::isfinite(qty)) return 0;
    return qint32(std::trunc(
        std::clamp(qty, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max()))));
}

// Rounding each row alone can miss the total: three rows of 33.33 percent of 100 give 33 each, so
// the last becomes 33 + 100 - 99 = 34. Shares that add up to far less than 100 percent also leave
// the whole gap to the last row: 25 and 25 percent of 100 give 25 and 75.
void BalanceTemplateQty(QList<qint32>& qtys, qint32 total)
{
    if (qtys.isEmpty()) return;
    qint64 sum = 0;
    for (const qint32 q : qtys)
        sum += q;
    const qint64 last = qint64(qtys.back()) + qint64(total) - sum;
    qtys.back() =
        qint32(std::clamp<qint64>(last, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QList<CStagedOrder> ApplyTemplate(const QList<CStagedOrder>& rows, const CAoeTemplateTarget& target)
{
    QList<CStagedOrder> out = rows;
    QList<qint32> qtys;
    for (CStagedOrder& order : out) {
        order.SetText(CStagedOrder::SideText, target.side);
        order.SetText(CStagedOrder::Sym, target.sym);
        order.SetText(CStagedOrder::PriceText, target.price);
        order.SetText(CStagedOrder::Dest, target.dest);
        order.SetText(CStagedOrder::Strategy, target.strategy);
        qtys.append(TemplateQty(target.qty, order.Double(CStagedOrder::QtyPct)));
    }
    // Balancing needs the sum of all rows, so quantities are collected first and stored
    // afterwards, qtys[i] belonging to out[i].
    BalanceTemplateQty(qtys, target.qty);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i].SetInt(CStagedOrder::Qty, qtys[i]);
    return out;
}

QList<qint32> SplitQuantities(qint32 total, int count)
{
    QList<qint32> qtys;
    if (count < 1) return qtys;
    qtys.fill(total / count, count);
    // 100 in 3 gives 34, 33, 33; a total below the count leaves zeros, as 2 in 5 gives 2, 0, 0, 0,
    // 0.
    qtys.front() += total % count;
    return qtys;
}

QString ImportSideText(const QString& side)
{
    const QString upper = side.toUpper();
    for (const char16_t code : {u'B', u'S', u'T', u'C'})
        if (upper.size() == 1 && upper[0] == code) return GetSideName(code);
    return SideNameOfShown(upper);
}

namespace {

// One "%[^,]" field (at least one character, at most limit) and the comma after it.
bool ImportField(QStringView& rest, qsizetype limit, QString& field, bool needComma)
{
    // An empty field fails, so "B,,100" is refused. The rest moves past the field and its comma
    // only on success.
    const qsizetype comma = rest.indexOf(u',');
    const qsizetype end = comma < 0 ? rest.size() : comma;
    if (end == 0 || end > limit) return false;
    field = rest.left(end).toString();
    if (needComma && comma < 0) return false;
    rest = rest.mid(comma < 0 ? end : end + 1);
    return true;
}

// "%d": white space, a sign and at least one digit, within 32 bits.
bool ImportInt(QStringView& rest, qint32& value)
{
    qsizetype i = 0;
    while (i < rest.size() && rest[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < rest.size() && (rest[i] == u'+' || rest[i] == u'-')) ++i;
    const qsizetype digits = i;
    while (i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9')
        ++i;
    if (i == digits) return false;
    bool ok = false;
    // The 64-bit conversion lets the range check see values just outside 32 bits; longer digit
    // runs clear ok instead.
    const qint64 n = rest.mid(start, i - start).toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return false;
    value = qint32(n);
    rest = rest.mid(i);
    return true;
}

} // namespace

bool ParseImportLine(const QString& line, bool longForm, CImportLine& out)
{
    // Fields are gathered in a local, so out stays untouched when the line fails.
    CImportLine read;
    QStringView rest(line);
    if (!ImportField(rest, MaxImportSide, read.side, true) || !ImportField(rest, MaxImportSide, read.sym, true) ||
        !ImportInt(rest, read.qty))
        return false;
    if (longForm) {
        // ImportInt stops at the first character that is not a digit, so the comma after the
        // quantity is checked here; a blank before it fails the line.
        if (!rest.startsWith(u',')) return false;
        rest = rest.mid(1);
        if (!ImportField(rest, MaxImportField, read.price, true) ||
            !ImportField(rest, MaxImportField, read.dest, true) || rest.isEmpty() || rest.size() > MaxImportField)
            return false;
        // The strategy is all that remains, further commas included.
        read.strategy = rest.toString();
    }
    read.side = ImportSideText(read.side);
    out = read;
    return true;
}

CImportRead ReadImportText(const QString& text, bool longForm)
{
    CImportRead read;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    bool atEnd = false;
    for (int lineNo = 1; !atEnd; ++lineNo) {
        // "%[^\n]\n": a line of at least one character, then any white space (blank lines included).
        const qsizetype lf = text.indexOf(u'\n', pos);
        const qsizetype end = lf < 0 ? n : lf;
        if (end == pos || end - pos > MaxImportLine + 1) {
            read.error = CImportRead::Read;
            read.errorLine = lineNo;
            return read;
        }
        QString line = text.mid(pos, end - pos);
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.size() > MaxImportLine) {
            read.error = CImportRead::Read;
            read.errorLine = lineNo;
            return read;
        }
        pos = end;
        // Skipping the line end together with any white space after it lets trailing blank lines
        // end the loop without an error.
        while (pos < n && text[pos].isSpace())
            ++pos;
        atEnd = pos >= n;
        CImportLine parsed;
        if (!ParseImportLine(line, longForm, parsed)) {
            read.error = CImportRead::Parse;
            read.errorLine = lineNo;
            return read;
        }
        read.lines.append(parsed);
    }
    return read;
}

} // namespace ClassicStaged
