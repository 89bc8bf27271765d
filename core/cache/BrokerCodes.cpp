/*
 * Reads, writes, checks and orders lists of broker codes. Reading goes from the file's bytes
 * through Decode, which passes each line to ParseLine and keeps the good ones; writing goes
 * through Encode, which does not check the rows. An edited entry should therefore pass Check
 * first, since a comma in a code would shift the fields when the file is read back. The functions
 * share no state.
 */
#include "core/cache/BrokerCodes.h"

#include <algorithm>

#include "core/cache/RecordForm.h"

namespace BrokerCodes {

namespace {
// A line longer than three full fields and their commas is no entry.
constexpr int kMaxLine = CBrokerCodeRow::MaxCode * 2 + CBrokerCodeRow::MaxName + 2;
} // namespace

bool ParseLine(const QString& line, CBrokerCodeRow& row)
{
    const qsizetype a = line.indexOf(u',');
    if (a <= 0) return false;
    const qsizetype b = line.indexOf(u',', a + 1);
    // A missing second comma gives -1 and fails the first test, as does an empty code; the second
    // test catches an empty name. "X,12,Foo, Bar" splits at 1 and 4 and keeps "Foo, Bar" as the
    // name.
    if (b <= a + 1 || b + 1 >= line.size()) return false;
    const QString exch = line.left(a), code = line.mid(a + 1, b - a - 1), name = line.mid(b + 1);
    if (exch.size() > CBrokerCodeRow::MaxCode || code.size() > CBrokerCodeRow::MaxCode ||
        name.size() > CBrokerCodeRow::MaxName)
        return false;
    // Written only on success, so a refused line leaves the caller's row as it was.
    row = {exch, code, name};
    return true;
}

std::vector<CBrokerCodeRow> Decode(const QByteArray& bytes)
{
    std::vector<CBrokerCodeRow> rows;
    CBrokerCodeRow row;
    for (const QString& line : DataFile::DecodeLines(bytes, kMaxLine))
        if (ParseLine(line, row)) rows.push_back(row);
    return rows;
}

QByteArray Encode(const std::vector<CBrokerCodeRow>& rows)
{
    QString text;
    for (const CBrokerCodeRow& r : rows)
        text += r.m_exch + u',' + r.m_code + u',' + r.m_name + u'\n';
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : std::as_const(text)) {
        // Low byte first whatever the machine's own order: U+20AC is written as AC 20.
        const char16_t u = c.unicode();
        out.append(char(u & 0xFF));
        out.append(char(u >> 8));
    }
    return out;
}

bool ReadFile(const QString& path, std::vector<CBrokerCodeRow>& rows)
{
    rows.clear();
    QByteArray bytes;
    if (DataFile::ReadBytes(path, bytes, MaxFileBytes) != DataFile::ReadResult::Read) return false;
    // A readable file without a good line still counts as read and gives an empty list.
    rows = Decode(bytes);
    return true;
}

bool WriteFile(const QString& path, const std::vector<CBrokerCodeRow>& rows)
{
    return DataFile::WriteBytes(path, Encode(rows));
}

void SortByName(std::vector<CBrokerCodeRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const CBrokerCodeRow& a, const CBrokerCodeRow& b) {
        return QStringView(a.m_name).compare(QStringView(b.m_name), Qt::CaseSensitive) < 0;
    });
}

std::vector<CBrokerCodeRow> LookupRows(const std::vector<CBrokerCodeRow>& rows)
{
    std::vector<CBrokerCodeRow> out;
    // The exchange is compared with case, so "br" is left out.
    for (const CBrokerCodeRow& r : rows)
        if (r.m_exch == u"BR") out.push_back(r);
    SortByName(out);
    return out;
}

QString Key(const QString& exch, const QString& code)
{
    return exch + u'_' + code;
}

Refusal Check(const CBrokerCodeRow& row, Field& focus)
{
    // All tests are evaluated, but the first failed one in table order wins: an empty name is
    // reported before a comma in the exchange code. A comma in the name is no failure.
    const struct {
        bool failed;
        Refusal refusal;
        Field field;
    } tests[] = {
        {row.m_name.isEmpty(), Refusal::NameEmpty, Field::Name},
        {row.m_exch.isEmpty(), Refusal::ExchEmpty, Field::Exch},
        {row.m_code.isEmpty(), Refusal::CodeEmpty, Field::Code},
        {row.m_exch.contains(u','), Refusal::ExchComma, Field::Exch},
        {row.m_code.contains(u','), Refusal::CodeComma, Field::Code},
        {row.m_exch.size() > CBrokerCodeRow::MaxCode, Refusal::TooLong, Field::Exch},
        {row.m_code.size() > CBrokerCodeRow::MaxCode, Refusal::TooLong, Field::Code},
        {row.m_name.size() > CBrokerCodeRow::MaxName, Refusal::TooLong, Field::Name},
    };
    for (const auto& t : tests)
        if (t.failed) {
            focus = t.field;
            return t.refusal;
        }
    focus = Field::None;
    return Refusal::None;
}

} // namespace BrokerCodes
