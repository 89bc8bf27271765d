/*
 * Checks a trade form and converts between its values and their text forms. Most functions work on
 * their arguments alone and keep no state. The default lines are a pair of writer and reader: the
 * Format functions pass each text through DefaultText, and the Parse functions take the line apart
 * with CFieldReader, which depends on no field being written empty. ParseContraField uses the same
 * reader for a typed or loaded contra text, while contra files and comma lists have their own
 * splitting.
 */
#include "core/trading/TradeMaint.h"

#include <QStringView>

namespace TradeMaint {

namespace {

constexpr int ContraLineMax = 255;
constexpr int ContraFieldMax = 127;

QString TrimLeading(QStringView text)
{
    qsizetype from = 0;
    while (from < text.size() && text[from].isSpace())
        ++from;
    return text.sliced(from).toString();
}

// A small reader of the default lines: "%d" and "%[^,]" fields separated by commas.
class CFieldReader {
public:
    explicit CFieldReader(QStringView text) : m_text(text) {}

    bool Int(int& value)
    {
        if (!Separator()) return false;
        qsizetype at = m_at;
        while (at < m_text.size() && m_text[at].isSpace())
            ++at;
        const qsizetype sign = at;
        if (at < m_text.size() && (m_text[at] == u'-' || m_text[at] == u'+')) ++at;
        const qsizetype digits = at;
        // Only ASCII digits count, since isDigit also accepts the digits of other scripts.
        while (at < m_text.size() && m_text[at].isDigit() && m_text[at].unicode() < 0x80)
            ++at;
        if (at == digits) return false;
        bool ok = false;
        const int read = m_text.sliced(sign, at - sign).toInt(&ok);
        // A number too large for int ends up here, with value left as it was.
        if (!ok) return false;
        value = read;
        // Blanks after the digits are not skipped: in "12 ,A" the next field fails, as its comma
        // must follow at once.
        m_at = at;
        return true;
    }
    bool Text(QString& value)
    {
        if (!Separator()) return false;
        qsizetype at = m_at;
        while (at < m_text.size() && m_text[at] != u',')
            ++at;
        // Nothing between two commas counts as a failed read, which is why writers put a blank for
        // an empty text.
        if (at == m_at) return false;
        // Trimmed before the cut, so leading blanks do not use up the length; a field of one blank
        // reads back as empty.
        value = TrimLeading(m_text.sliced(m_at, at - m_at)).left(MaxPart);
        m_at = at;
        return true;
    }

private:
    // Every field after the first follows one comma.
    bool Separator()
    {
        if (m_first) {
            m_first = false;
            return true;
        }
        if (m_at >= m_text.size() || m_text[m_at] != u',') return false;
        ++m_at;
        return true;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    bool m_first = true;
};

// Makes a text fit for one field: commas and line ends would shift or split the fields, and an
// empty field would stop the reader. "A,B" becomes "AB", and "" becomes " ".
QString DefaultText(QString text)
{
    text.remove(u',');
    text.remove(u'\r');
    text.remove(u'\n');
    text = text.left(MaxPart);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

// The order decides which problem is reported when several exist: with both trader and symbol
// empty, the result is Trader.
Check FirstFailedCheck(const CCheckedForm& f)
{
    if (f.trader.isEmpty()) return Check::Trader;
    if (f.sideIndex < 0) return Check::Side;
    if (f.symbol.isEmpty()) return Check::Symbol;
    if (f.quantity <= 0) return Check::Quantity;
    // Covers 0 up to the full quantity: for 100 shares, 100 passes and 101 fails.
    if (f.coverQty < 0 || f.coverQty > f.quantity) return Check::CoverQty;
    if (f.price.isEmpty()) return Check::Price;
    if (f.account.isEmpty()) return Check::Account;
    if (f.destination.isEmpty()) return Check::Destination;
    if (f.commSchedule.isEmpty()) return Check::CommSchedule;
    if (f.settCurrAmt < 0) return Check::SettCurrAmt;
    if (f.instrument == 0) return Check::Instrument;
    if (f.instrument == 'O' && f.openClose.isEmpty()) return Check::OpenClose;
    if (f.instrument == 'O' && f.coveredUn.isEmpty()) return Check::CoveredUn;
    // The moments are compared only when the form does not use the current time. Received, order
    // and trade must follow in that order, and equal ones pass.
    if (!f.curDateTime) {
        if (Moment(f.order) > Moment(f.trade)) return Check::TradeMoment;
        if (Moment(f.orderRcvd) > Moment(f.order)) return Check::OrderMoment;
    }
    return Check::None;
}

QString Moment(const QDateTime& moment)
{
    // Fixed width from year to second, so comparing two of these strings compares the times;
    // differences below a second vanish.
    return moment.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// The letters and names run in parallel, so the caller's names must keep that order. The match is
// exact, including case; "R" gives 'R', while "r" gives no letter and stays as typed.
CLiquidity ParseLiquidity(const QString& text, const std::array<QString, 4>& names)
{
    const char letters[4] = {'A', 'R', 'X', 'O'};
    for (int i = 0; i < 4; ++i)
        if (text == names[size_t(i)] || text == QChar(letters[i])) return {letters[i], QString(QChar(letters[i]))};
    return {0, text};
}

// Reads left to right and returns what it has when the text ends early. "ABC1 240119C00150000"
// gives underlying "ABC", maturity "20240119", put/call 'C' and strike 150.
COptionSymbol ParseOptionSymbol(const QString& symbol)
{
    COptionSymbol option;
    const QStringView text(symbol);
    qsizetype at = 0;
    while (at < text.size() && text[at] != u' ')
        ++at;
    if (at == 0) return option;
    QString root = text.first(at).toString();
    // Only one digit goes, so "ABC12" becomes "ABC1". The root is not empty here, which back()
    // needs.
    if (root.back().isDigit()) root.chop(1);
    option.underlying = root;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype dateStart = at;
    while (at < text.size() && at - dateStart < 6 && !text[at].isSpace())
        ++at;
    if (at == dateStart) return option;
    option.maturity = QStringLiteral("20") + text.sliced(dateStart, at - dateStart).toString();
    if (at >= text.size()) return option;
    option.putCall = text[at++].unicode();
    while (at < text.size() && text[at].isSpace())
        ++at;
    qsizetype end = at;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80)
        ++end;
    bool ok = false;
    const qint64 strike = text.sliced(at, end - at).toLongLong(&ok);
    // With no digits, or a number too large, the conversion fails and the strike stays 0.
    if (ok) option.strike = double(strike) / 1000.0;
    return option;
}

QList<CContra> ParseContraLines(const QString& text, bool oneField)
{
    QList<CContra> contras;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        // Upper case comes before the cut because it can lengthen a text, as 'ß' becomes "SS".
        const QString upper = line.toString().toUpper().left(ContraLineMax);
        if (oneField) {
            contras.append({upper, upper});
            continue;
        }
        // Only the first comma splits, so "ab, Firm, Inc" gives the code "AB" and the name "FIRM,
        // INC".
        const qsizetype comma = upper.indexOf(u',');
        if (comma <= 0) continue; // a line without a code before its comma names nothing
        CContra c;
        c.code = upper.left(comma).trimmed().left(ContraFieldMax);
        c.name = upper.mid(comma + 1).trimmed().left(ContraFieldMax);
        if (!c.name.isEmpty() && !c.code.isEmpty()) contras.append(c);
    }
    return contras;
}

void ParseContraField(const QString& text, ContraParts& parts)
{
    CFieldReader reader(text);
    for (QString& part : parts) {
        // Read into a local first, so a failed read leaves the part's earlier value alone.
        QString value;
        if (!reader.Text(value)) break;
        part = value;
    }
    // Runs over all four parts, as those not replaced may still have leading blanks.
    for (QString& part : parts)
        part = TrimLeading(part);
}

QString BuildContraText(const ContraParts& parts, bool carded)
{
    if (!carded) return parts[0];
    QStringList texts;
    for (const QString& part : parts)
        texts.append(part.isEmpty() ? QStringLiteral(" ") : part);
    return texts.join(u',');
}

QString JoinContraList(const QStringList& entries)
{
    QString text;
    for (const QString& entry : entries) {
        QString clean = entry;
        clean.remove(u',');
        if (clean.isEmpty()) continue;
        // Counts the entry's own comma: with 1,012 characters so far, an entry of 10 still fits,
        // and one of 11 ends the list. Later, shorter entries are not tried, so the result is a
        // leading run of the list.
        if (text.size() + clean.size() + 1 > MaxListChars) break;
        text += clean + u',';
    }
    return text;
}

QStringList SplitContraList(const QString& text)
{
    QStringList entries;
    for (QStringView piece : QStringView(text).split(u','))
        if (!piece.isEmpty()) entries.append(piece.toString());
    return entries;
}

QString FormatContraDefaults(const ContraParts& parts)
{
    QStringList texts;
    for (const QString& part : parts)
        texts.append(DefaultText(part));
    return texts.join(u',');
}

QString FormatOtherDefaults(const COtherDefaults& d)
{
    const QString n = QStringLiteral("%1");
    // The order and kind of these 25 fields must match the reads in ParseOtherDefaults; a field
    // added to one side only would shift those after it.
    const QStringList fields = {
        n.arg(d.actionIndex),         DefaultText(d.account),
        DefaultText(d.trader),        n.arg(d.seqNo),
        n.arg(d.sideIndex),           n.arg(d.quantity),
        DefaultText(d.symbol),        DefaultText(d.price),
        DefaultText(d.destination),   n.arg(d.coverQty),
        DefaultText(d.commSchedule),  DefaultText(d.liquidity),
        DefaultText(d.orderDate),     DefaultText(d.orderTime),
        DefaultText(d.tradeDate),     DefaultText(d.tradeTime),
        DefaultText(d.acronym),       DefaultText(d.locateBroker),
        DefaultText(d.instrument),    DefaultText(d.openClose),
        DefaultText(d.coveredUn),     DefaultText(d.orderRcvdDate),
        DefaultText(d.orderRcvdTime), DefaultText(d.currency),
        DefaultText(d.settCurrency),
    };
    return fields.join(u',');
}

void ParseContraDefaults(const QString& line, ContraParts& parts)
{
    // Cleared first, so a short line leaves the remaining parts empty, unlike ParseContraField,
    // which keeps them.
    parts = {};
    CFieldReader reader(line);
    for (QString& part : parts)
        if (!reader.Text(part)) break;
}

void ParseOtherDefaults(const QString& line, COtherDefaults& d)
{
    // The && chain runs left to right and stops at the first false, so d keeps its earlier values
    // from there on. Callers set their defaults in d before the call.
    CFieldReader r(line);
    // Each step reads one field; the first that does not read ends the line.
    (void)(r.Int(d.actionIndex) && r.Text(d.account) && r.Text(d.trader) && r.Int(d.seqNo) && r.Int(d.sideIndex) &&
           r.Int(d.quantity) && r.Text(d.symbol) && r.Text(d.price) && r.Text(d.destination) && r.Int(d.coverQty) &&
           r.Text(d.commSchedule) && r.Text(d.liquidity) && r.Text(d.orderDate) && r.Text(d.orderTime) &&
           r.Text(d.tradeDate) && r.Text(d.tradeTime) && r.Text(d.acronym) && r.Text(d.locateBroker) &&
           r.Text(d.instrument) && r.Text(d.openClose) && r.Text(d.coveredUn) && r.Text(d.orderRcvdDate) &&
           r.Text(d.orderRcvdTime) && r.Text(d.currency) && r.Text(d.settCurrency));
}

} // namespace TradeMaint
