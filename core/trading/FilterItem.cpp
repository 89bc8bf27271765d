/*
 * Tests table cells against one filter condition, words the condition for display, and turns it
 * into filter file lines and back. Kind picks which of the other fields count, so a match reads
 * only the fields of its own kind. Saving and parsing must agree on the order of the fields and on
 * the comma between them, while the value set travels as separate lines after the condition line.
 * The reader therefore carries state from line to line: a value belongs to the condition kept
 * last.
 */
#include "core/trading/FilterItem.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

// Parsing relies on this to clear what an earlier use left behind, the value set included. The
// result is a text condition with an empty pattern, which matches only empty cells.
void CFilterItem::Reset()
{
    Kind = KindText;
    Operator = OpEqual;
    YesNo = 0;
    Number = 0;
    Text.clear();
    Date.clear();
    Time.clear();
    ClearValues();
}

// The set answers lookups and the list keeps the order for saving and display, so both must change
// together.
void CFilterItem::AddValue(const QString& value)
{
    if (m_valueSet.contains(value)) return;
    m_valueSet.insert(value);
    m_values.append(value);
}

void CFilterItem::ClearValues()
{
    m_values.clear();
    m_valueSet.clear();
}

namespace {

// Dates and times arrive here as text. Character order equals time order only because the digits
// run from the largest unit down at a fixed width: "20240105" sorts before "20240131". An operator
// outside the six matches nothing.
template <typename T> bool FilterCompare(const T& cell, const T& value, int op)
{
    switch (op) {
    case CFilterItem::OpEqual: return cell == value;
    case CFilterItem::OpLess: return cell < value;
    case CFilterItem::OpGreater: return cell > value;
    case CFilterItem::OpNotEqual: return cell != value;
    case CFilterItem::OpLessOrEqual: return cell <= value;
    case CFilterItem::OpGreaterOrEqual: return cell >= value;
    default: return false;
    }
}

// Only the first star counts, and whatever follows it is ignored: "AB*C" accepts "ABX", and a
// pattern starting with a star accepts every cell, even an empty one. Without a star the whole
// cell must be equal.
bool FilterTextMatches(const QString& cell, const QString& pattern, bool matchCase)
{
    const qsizetype star = pattern.indexOf(u'*');
    if (star == 0) return true;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (star < 0) return matchCase ? cell == pattern : cell.toLower() == pattern.toLower();
    if (cell.size() < star) return false;
    const QString a = cell.left(star);
    const QString b = pattern.left(star);
    return cs == Qt::CaseSensitive ? a == b : a.toLower() == b.toLower();
}

} // namespace

bool CFilterItem::Matches(const QString& text, double number, bool matchCase) const
{
    switch (Kind) {
    case KindNumber: return FilterCompare(number, Number, Operator);
    case KindText: return FilterTextMatches(text, Text, matchCase);
    case KindValueSet: return m_valueSet.contains(text);
    case KindDate: return FilterCompare(text, Date, Operator);
    case KindTime: return FilterCompare(text, Time, Operator);
    // The fraction is dropped before the comparison, so a cell of 1.7 counts as 1.
    case KindYesNo: return std::trunc(number) == double(YesNo);
    // The cell must hold the date directly followed by the time, as in "20240105093000", for this
    // comparison to order correctly.
    case KindDateTime: return FilterCompare(text, Date + Time, Operator);
    case KindContains: return text.contains(Text, Qt::CaseSensitive);
    default: return false;
    }
}

QString CFilterItem::OperatorSymbol(int op)
{
    static const char* const symbols[] = {"=", "<", ">", "<>", "<=", ">="};
    // Operators count from 1 and the table from 0, so operator 4 reads entry 3, "<>". The range
    // test keeps a number read from a file from indexing outside the table.
    return op >= OpEqual && op <= OpGreaterOrEqual ? QString::fromLatin1(symbols[op - 1]) : QString();
}

QString CFilterItem::GetDescription() const
{
    const QString op = OperatorSymbol(Operator);
    switch (Kind) {
    case KindText: return u'(' + Text + u')';
    case KindContains: return QStringLiteral("(*") + Text + QStringLiteral("*)");
    // A single member is shown itself; an empty set looks the same as one with several members.
    case KindValueSet: return m_values.size() == 1 ? u'(' + m_values.first() + u')' : QStringLiteral("(...)");
    case KindYesNo: return u'(' + LoadResString(YesNo ? IDS_FILTER_YES : IDS_FILTER_NO) + u')';
    case KindNumber: {
        QString n = Wire::FormatDoubleText(Number, 10, 'g');
        const QString dec = QLocale().decimalPoint();
        // Only the displayed text takes the locale's decimal sign. The saved line keeps the point,
        // since a decimal comma there would split the number into two fields.
        if (dec != QLatin1String(".")) n.replace(u'.', dec);
        return u'(' + op + u' ' + n + u')';
    }
    case KindDate: return u'(' + op + u' ' + FormatDateForDisplay(Date) + u')';
    case KindTime: return u'(' + op + u' ' + FormatTimeWithColons(Time) + u')';
    case KindDateTime: return u'(' + op + u' ' + FormatDateForDisplay(Date) + u' ' + FormatTimeWithColons(Time) + u')';
    default: return {};
    }
}

QStringList CFilterItem::Save(int columnKey)
{
    // The reader refuses a text field without characters, so a blank stands in to keep the line
    // readable.
    for (QString* s : {&Text, &Date, &Time})
        if (s->isEmpty()) *s = QStringLiteral(" ");
    QStringList lines;
    // Text, Date and Time are joined on after the arg calls, so a percent sign followed by a digit
    // in them is not taken for a placeholder.
    lines.append(QStringLiteral("~%1,%2,%3,%4,").arg(columnKey).arg(Kind).arg(Operator).arg(YesNo) +
                 Wire::FormatDoubleText(Number, 10, 'g') + u',' + Text + u',' + Date + u',' + Time);
    for (const QString& v : m_values)
        if (!v.isEmpty()) lines.append(v);
    return lines;
}

namespace FilterFile {

namespace {

// Blanks, then the characters up to the next ','; pos moves past the ','. orEnd: a field without
// a ',' after it runs to the end of the line.
QStringView FilterNextNumberField(QStringView line, qsizetype& pos, bool orEnd)
{
    while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t'))
        ++pos;
    qsizetype comma = line.indexOf(u',', pos);
    if (comma < 0 && orEnd && pos < line.size()) comma = line.size();
    // The null view returned here fails in both number readers, which is how a missing field is
    // reported.
    if (comma < 0) return {};
    const QStringView field = line.mid(pos, comma - pos);
    // When the field ran to the end of the line there is no comma to step over, so the position is
    // held at the line's size.
    pos = std::min(comma + 1, line.size());
    return field;
}

bool FilterReadInt(QStringView line, qsizetype& pos, qint32& out, bool orEnd = false)
{
    const QStringView field = FilterNextNumberField(line, pos, orEnd);
    bool ok = false;
    // Reading 64 bits first lets the range test refuse 3000000000 instead of wrapping it; out is
    // written only on success.
    const qint64 v = field.toLongLong(&ok, 10);
    if (!ok || field.startsWith(u' ') || v < std::numeric_limits<qint32>::min() ||
        v > std::numeric_limits<qint32>::max())
        return false;
    out = qint32(v);
    return true;
}

bool FilterReadDouble(QStringView line, qsizetype& pos, double& out, bool orEnd = false)
{
    QStringView field = FilterNextNumberField(line, pos, orEnd);
    // std::from_chars accepts no leading plus sign, so it is removed first.
    if (field.startsWith(u'+')) field = field.mid(1);
    if (field.isEmpty() || field.size() > 64) return false;
    const QByteArray bytes = field.toLatin1();
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), out);
    // The number must use up the whole field: "1.5x" is refused.
    return ec == std::errc() && end == bytes.constData() + bytes.size();
}

// One text of at least one character up to the next ',', at most limit long; the last one is
// the rest of the line, cut to the limit.
bool FilterReadText(QStringView line, qsizetype& pos, bool last, int limit, QString& out, bool orEnd = false)
{
    // The last text has no closing comma to look for, so commas inside it are kept as part of it.
    qsizetype end = last ? std::min(line.size(), pos + limit) : line.indexOf(u',', pos);
    if (end < 0 && orEnd) end = line.size();
    if (end < 0 || end == pos || end - pos > limit) return false;
    out = line.mid(pos, end - pos).toString();
    pos = last ? end : std::min(end + 1, line.size());
    return true;
}

} // namespace

// "~5,1,2,0,100, , , " gives key 5, a number condition "less than 100", and single blanks for the
// three texts.
bool ParseConditionLine(QStringView line, int& columnKey, CFilterItem& item, bool partial)
{
    if (line.size() > MaxLine || !line.startsWith(u'~')) return false;
    item.Reset();
    qsizetype pos = 1;
    qint32 key = 0;
    if (!FilterReadInt(line, pos, key, partial)) return false;
    columnKey = key;
    // The chain stops at the first field that fails, and the fields before it are already stored
    // in the item. With partial set, "~5,1,2" yields Kind 1 and Operator 2 and leaves YesNo at 0;
    // without it the line is refused, as no comma follows the 2.
    const bool whole = FilterReadInt(line, pos, item.Kind, partial) && FilterReadInt(line, pos, item.Operator, partial) &&
                       FilterReadInt(line, pos, item.YesNo, partial) && FilterReadDouble(line, pos, item.Number, partial) &&
                       FilterReadText(line, pos, false, MaxText, item.Text, partial) &&
                       FilterReadText(line, pos, false, MaxDateTime, item.Date, partial) &&
                       FilterReadText(line, pos, true, MaxDateTime, item.Time);
    return whole || partial;
}

QList<Condition> ReadConditions(const QStringList& lines, const std::function<bool(const Condition&)>& keep,
                                bool partial)
{
    QList<Condition> out;
    // Value lines ahead of the first condition line are skipped. The flag is true only after an
    // append, so out.last() always has an element to return.
    bool kept = false;
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        if (line.startsWith(u'~')) {
            Condition c;
            kept = ParseConditionLine(line, c.ColumnKey, c.Item, partial) && (!keep || keep(c));
            if (kept) out.append(c);
        } else if (kept && line.size() <= MaxValue) {
            out.last().Item.AddValue(line);
        }
    }
    return out;
}

} // namespace FilterFile
