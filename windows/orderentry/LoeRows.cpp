/*
 * Converts order rows, the entry fields and the column layout to and from saved text, and picks a
 * row's starting quantity. A row passes through a CStagedOrder: its texts are escaped, the order
 * formats them as a line, and reading undoes those steps in reverse order. Lines are cut to the
 * bound that the reader enforces, so both sides must share the same limit and the same escape
 * table. Readers take damaged input by refusing the line or by keeping defaults.
 */
#include "windows/orderentry/LoeRows.h"

#include <algorithm>
#include <cmath>

#include "core/global/OrderEntryWindowOps.h"
#include "core/trading/StagedOrder.h"
#include "protocol/texts/Formatting.h"

namespace LoeRows {

namespace {
// Indexed by column id, not by place on screen.
constexpr int kLoeDefaultWidths[4] = {70, 70, 121, 0};
constexpr int kLoeMaxWidth = 4000;

struct LoeEscape {
    QChar ch;
    const char* code;
};
// "%" first, so that decoding never meets a code it made itself.
constexpr LoeEscape kLoeEscapes[] = {{u'%', "%25"}, {u'~', "%7E"}, {u'=', "%3D"}, {u'|', "%7C"}, {u',', "%2C"}};

} // namespace

// Works in one pass over the input, so the '%' of a code just written is not escaped again: "a=b%"
// becomes "a%3Db%25".
QString EscapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        bool done = false;
        for (const LoeEscape& e : kLoeEscapes)
            if (c == e.ch) {
                out += QLatin1String(e.code);
                done = true;
                break;
            }
        if (!done) out += c;
    }
    return out;
}

QString UnescapeText(const QString& text)
{
    if (!text.contains(u'%')) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool done = false;
        // A code needs three characters, so a '%' nearer the end stays as it is, as does an
        // unknown code such as "%20". Skipping the whole code keeps its result from being decoded
        // again: "%257E" gives "%7E", not "~".
        if (text[i] == u'%' && i + 2 < text.size()) {
            const QStringView code = QStringView(text).mid(i, 3);
            for (const LoeEscape& e : kLoeEscapes)
                if (code.compare(QLatin1String(e.code), Qt::CaseInsensitive) == 0) {
                    out += e.ch;
                    i += 2;
                    done = true;
                    break;
                }
        }
        if (!done) out += text[i];
    }
    return out;
}

// Copies the texts as they are. Escaping belongs to the caller, which passes an already escaped
// copy when a line is to be written.
void ToStaged(const CLoeRowValues& row, CStagedOrder& order)
{
    order.Reset();
    order.SetInt(CStagedOrder::Selected, row.send ? 1 : 0);
    order.SetInt(CStagedOrder::Qty, row.qty);
    order.SetText(CStagedOrder::PriceText, row.priceText);
    order.SetText(CStagedOrder::Acct, row.account);
    order.SetText(CStagedOrder::Sym, row.sym);
    order.SetText(CStagedOrder::Dest, row.dest);
    order.SetInt(CStagedOrder::PriceBase, row.kind);
    order.SetDouble(CStagedOrder::PriceOffset, row.offset);
    order.SetDouble(CStagedOrder::QualifierPrice, row.stopPrice);
    order.SetText(CStagedOrder::PriceQualifier, row.typeText);
    order.SetText(CStagedOrder::Tif, row.tifText);
}

CLoeRowValues FromStaged(const CStagedOrder& order)
{
    CLoeRowValues row;
    row.send = order.Int(CStagedOrder::Selected) != 0;
    row.qty = qint32(order.Int(CStagedOrder::Qty));
    row.priceText = order.Text(CStagedOrder::PriceText);
    row.account = order.Text(CStagedOrder::Acct);
    row.sym = order.Text(CStagedOrder::Sym);
    row.dest = order.Text(CStagedOrder::Dest);
    row.kind = int(order.Int(CStagedOrder::PriceBase));
    // The kind comes from saved text, so a number outside the price cell's Kind values 0 to 11
    // falls back to no price.
    if (row.kind < 0 || row.kind > 11) row.kind = 0;
    row.offset = order.Double(CStagedOrder::PriceOffset);
    row.stopPrice = order.Double(CStagedOrder::QualifierPrice);
    row.typeText = order.Text(CStagedOrder::PriceQualifier);
    row.tifText = order.Text(CStagedOrder::Tif);
    return row;
}

namespace {

// The one list of texts that get escaped, unescaped and cut. A new text field of the row must be
// added here, or its separators would break the line. The pointers are valid only as long as the
// row.
std::array<QString*, 6> LoeRowTexts(CLoeRowValues& row)
{
    return {&row.sym, &row.priceText, &row.typeText, &row.tifText, &row.dest, &row.account};
}

// The swap to '|' comes after escaping, so it touches the order's own '=' signs and not one typed
// in a text, which is "%3D" by then. The row itself stays unescaped.
QString LoeLineOf(const CLoeRowValues& row)
{
    CLoeRowValues escaped = row;
    for (QString* t : LoeRowTexts(escaped))
        *t = EscapeText(*t);
    CStagedOrder order;
    ToStaged(escaped, order);
    return order.FormatWhole().replace(u'=', u'|');
}

// The row with its longest texts cut until its line fits the bound that the reader applies (an
// escaped character takes up to three).
CLoeRowValues LoeFittedRow(CLoeRowValues row, QString& line)
{
    // A text is one line: it ends at a zero character or a line break.
    for (QString* t : LoeRowTexts(row)) {
        const auto end =
            std::find_if(t->cbegin(), t->cend(), [](QChar c) { return c == u'\0' || c == u'\r' || c == u'\n'; });
        t->truncate(end - t->cbegin());
    }
    line = LoeLineOf(row);
    while (line.size() > MaxOrderLine) {
        QString* longest = nullptr;
        for (QString* t : LoeRowTexts(row))
            if (!longest || t->size() > longest->size()) longest = t;
        // With all texts empty there is nothing left to cut; without this the loop would not end.
        if (longest->isEmpty()) break;
        // One character may fill three places in the line, so a third of the excess goes at a
        // time: 30 over cuts 10 characters, then the line is built and measured again. The minimum
        // of 1 keeps the loop moving when the excess is under three.
        longest->chop(std::max<qsizetype>(1, (line.size() - MaxOrderLine) / 3));
        line = LoeLineOf(row);
    }
    return row;
}

} // namespace

QString FormatOrderLine(const CLoeRowValues& row)
{
    QString line;
    LoeFittedRow(row, line);
    return line;
}

namespace {

// The row is assigned only after the order has parsed, so a refused line leaves it as it was.
bool LoeReadLine(const QString& line, CLoeRowValues& row)
{
    if (line.isEmpty() || line.size() > MaxOrderLine) return false;
    QString text = line;
    // Must precede unescaping: a '|' typed in a text is still "%7C" here and so is not turned into
    // a separator.
    text.replace(u'|', u'=');
    CStagedOrder order;
    if (!order.ParseText(text)) return false;
    row = FromStaged(order);
    for (QString* t : LoeRowTexts(row))
        *t = UnescapeText(*t);
    if (row.dest == QLatin1String("CSFB")) row.dest = QStringLiteral("FBCO");
    // A negative saved quantity becomes 0.
    row.qty = std::max<qint32>(row.qty, 0);
    return true;
}

} // namespace

// On false the caller's row is untouched, since both readings go into locals.
bool ParseOrderLine(const QString& line, CLoeRowValues& row)
{
    CLoeRowValues read;
    if (!LoeReadLine(line, read)) return false;
    // The row is what its next save writes, read back: texts that a run of unescaped '%' makes too
    // long once escaped are cut as the writer cuts them, numbers come at the written precision, and a
    // line that would not read again (a number beyond that precision's range) is refused now rather
    // than lost at the next start.
    QString again;
    LoeFittedRow(read, again);
    CLoeRowValues back;
    if (!LoeReadLine(again, back)) return false;
    row = back;
    return true;
}

// Writes nine comma-separated fields, the eighth always empty; ParseFields counts on these places.
// Escaping turns a comma in a text into "%2C", so it cannot shift the fields after it. The stop
// price is kept to six decimals.
QString FormatFields(const CLoeEntryFields& f)
{
    return QString::asprintf(" %s,%d, %s, %s, %s,%f, %s, %s,%d", qUtf8Printable(EscapeText(f.side)), f.qty,
                             qUtf8Printable(EscapeText(PriceTextForFile(f.priceText))),
                             qUtf8Printable(EscapeText(f.tifText)), qUtf8Printable(EscapeText(f.typeText)), f.stopPrice,
                             qUtf8Printable(EscapeText(f.dest)), "", f.active);
}

// Fields before the bad one are set and the rest keep the caller's values, so f should hold its
// defaults on entry. With "B,x,..." the side is read and the quantity and all after it stay.
void ParseFields(const QString& text, CLoeEntryFields& f)
{
    const QStringList parts = text.left(MaxFieldsLine).split(u',');
    // Trimming drops the blank the writer puts after most commas, and with it any outer blanks of
    // the text itself.
    const auto textAt = [&](int i, QString& out) {
        if (i < parts.size()) out = UnescapeText(parts[i]).trimmed();
        return i < parts.size();
    };
    bool ok = false;
    // Like a formatted read: the first field that does not read ends the walk.
    if (!textAt(0, f.side)) return;
    if (parts.size() < 2) return;
    const qint32 qty = parts[1].trimmed().toInt(&ok);
    if (!ok) return;
    f.qty = qty;
    if (!textAt(2, f.priceText) || !textAt(3, f.tifText) || !textAt(4, f.typeText)) return;
    f.priceText = PriceTextFromFile(f.priceText); // kept with '.', shown in the user's separator
    if (parts.size() < 6) return;
    const double stop = parts[5].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(stop)) return;
    f.stopPrice = stop;
    if (!textAt(6, f.dest)) return;
    // Index 7 is the empty field and is passed over; the active value is at index 8.
    if (parts.size() < 9) return;
    const int active = parts[8].trimmed().toInt(&ok);
    if (ok) f.active = active;
}

CLoeColumns DefaultColumns()
{
    CLoeColumns c;
    for (int i = 0; i < 4; ++i)
        c[size_t(i)] = {i, kLoeDefaultWidths[i]};
    return c;
}

// Yields each id from 0 to 3 exactly once, whatever the text holds. Ids "2 0 2 9" give 2, 0, 1, 3:
// the repeat and the unknown id are dropped, then the absent ones follow in rising order.
CLoeColumns ReadColumns(const QString& cols, const QString& widths)
{
    CLoeColumns out = DefaultColumns();
    const QStringList ids = cols.left(256).split(u' ', Qt::SkipEmptyParts);
    bool seen[4] = {false, false, false, false};
    int n = 0;
    for (const QString& t : ids) {
        bool ok = false;
        const int id = t.toInt(&ok);
        // The range test has to stand before seen[id], which it keeps inside the array.
        if (!ok || id < 0 || id > 3 || seen[id] || n >= 4) continue;
        seen[id] = true;
        out[size_t(n++)] = {id, kLoeDefaultWidths[id]};
    }
    for (int id = 0; id < 4 && n < 4; ++id)
        if (!seen[id]) out[size_t(n++)] = {id, kLoeDefaultWidths[id]};
    // Widths go by place, not by id: with the order 2, 0, 1, 3 the first width belongs to column
    // 2. A value that is no number or lies outside 0 to 4000 leaves that column's default; 0 is
    // accepted.
    const QStringList w = widths.left(256).split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < 4 && i < w.size(); ++i) {
        bool ok = false;
        const int width = w[i].toInt(&ok);
        if (ok && width >= 0 && width <= kLoeMaxWidth) out[size_t(i)].width = width;
    }
    return out;
}

// The trailing blank does no harm, as ReadColumns skips empty parts.
QString FormatColumnIds(const CLoeColumns& columns)
{
    QString out;
    for (const CLoeColumn& c : columns)
        if (c.id >= 0) out += QStringLiteral("%1 ").arg(c.id);
    return out;
}

QString FormatColumnWidths(const CLoeColumns& columns)
{
    QString out;
    for (const CLoeColumn& c : columns)
        out += QStringLiteral("%1 ").arg(c.width);
    return out;
}

// The target is a gap between columns, 0 to 4, counted before the move. Moving 0 to gap 3 turns 0
// 1 2 3 into 1 2 0 3. The gap just after the column returns true with the order unchanged.
bool MoveColumn(CLoeColumns& columns, int from, int to)
{
    if (from < 0 || from > 3 || to < 0 || to > 4 || to == from) return false;
    const CLoeColumn moved = columns[size_t(from)];
    std::array<CLoeColumn, 3> rest;
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != from) rest[size_t(n++)] = columns[size_t(i)];
    // Taking the column out shifts later gaps down by one.
    const int place = std::min(to > from ? to - 1 : to, 3);
    for (int i = 0, n = 0; i < 4; ++i)
        columns[size_t(i)] = i == place ? moved : rest[size_t(n++)];
    return true;
}

// The first source of at least 1 wins: symbol order quantity, lot size, then per-symbol quantity.
// With 0, 100 and 500 the result is 100, and the position is not looked at.
qint32 DefaultQuantity(const CQtyInputs& in)
{
    if (in.symbolOrderQty >= 1) return in.symbolOrderQty;
    if (in.lotSize >= 1) return in.lotSize;
    if (in.perSymbolQty >= 1) return in.perSymbolQty;
    if (in.position == 0) return in.qtyToOpen;
    // Closing means trading against the position: buying at -300 or selling at 300. Buying at 300
    // adds to it. Zero was handled above, as it would count as a long position here.
    const bool closing = (in.position < 0) == in.buying;
    return COrderEntryWindowOps::PositionQuantity(in.position, closing, in.qtyToOpen, in.qtyToClose, in.qtyToInc,
                                                  in.roundUp);
}

} // namespace LoeRows
