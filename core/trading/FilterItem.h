#pragma once
// CFilterItem: one condition of a list window's row filter, testing the value that one column
// of a row shows; a filter keeps at most one per column type, keyed by that type. Also the
// condition's lines in a filter file: "~key,kind,operator,yesno,number,text,date,time" and one
// line per member of its value set, and their reader.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class CFilterItem {
public:
    enum Kinds { KindNumber = 1, KindText, KindValueSet, KindDate, KindTime, KindYesNo, KindDateTime, KindContains };
    enum Operators { OpEqual = 1, OpLess, OpGreater, OpNotEqual, OpLessOrEqual, OpGreaterOrEqual };

    CFilterItem() { Reset(); }
    // Copies and assignment copy every field and replace the value set.
    CFilterItem(const CFilterItem&) = default;
    CFilterItem& operator=(const CFilterItem&) = default;
    virtual ~CFilterItem() = default;

    // Text, "=", no values, every other field 0 or empty.
    void Reset();
    // A text already in the set stays once.
    void AddValue(const QString& value);
    bool HasValue(const QString& value) const { return m_valueSet.contains(value); }
    void ClearValues();
    // The members in the order they were added.
    const QStringList& Values() const { return m_values; }

    // The row's cell: the number for Number and YesNo, the text for the other kinds; the case
    // flag counts only for Text.
    bool Matches(const QString& text, double number, bool matchCase) const;
    // "(...)" forms shown behind a column's heading; empty for an unknown kind.
    QString GetDescription() const;
    // The operator's symbol ("=", "<", ">", "<>", "<=", ">="), empty outside 1 to 6.
    static QString OperatorSymbol(int op);

    // The condition's lines without line ends: the condition line, then each non-empty value.
    // Empty Text, Date and Time become " " here and stay so.
    QStringList Save(int columnKey);

    qint32 Kind;
    qint32 Operator;
    qint32 YesNo;
    double Number;
    QString Text;
    QString Date; // YYYYMMDD
    QString Time; // HHMMSS

private:
    QStringList m_values;
    QSet<QString> m_valueSet;
};

// Reading the lines of a filter file back.
namespace FilterFile {

// What a reader holds. A longer line, Text, Date or value is dropped; the Time, the rest of
// its line, is cut to its limit.
constexpr int MaxLine = 511;
constexpr int MaxText = 256;
constexpr int MaxDateTime = 11;
constexpr int MaxValue = 49;

// A condition line into a reset condition and its column key; false (the condition then
// undefined) unless all nine parts are there and within the limits. partial: a line whose column
// key reads is taken with the parts read before the first that does not, the others left as a
// reset condition has them.
bool ParseConditionLine(QStringView line, int& columnKey, CFilterItem& item, bool partial = false);

struct Condition {
    int ColumnKey = 0;
    CFilterItem Item;
};

// The conditions of a file's lines (as DataFile::DecodeLines gives them, at most MaxLine
// long), in file order. Value lines go to the last condition line's condition when it was
// kept; keep (when given) decides for each well-formed condition line, as the filter set's
// rules say; a malformed one is dropped with its value lines.
QList<Condition> ReadConditions(const QStringList& lines, const std::function<bool(const Condition&)>& keep = {},
                                bool partial = false);

} // namespace FilterFile
