#pragma once
// Broker code files (".\$JuxBrokerCodes.dat" and the lists of Load and Save): UTF-16LE text with a
// byte-order mark, one entry a line, "exchange code,broker code,broker name". A line splits at its
// first two commas (a name keeps its own); a line with an empty field or a field over its bound is
// skipped. The entry editor's checks refuse a comma in either code, which would split its line.
#include <QString>
#include <vector>

struct CBrokerCodeRow {
    static constexpr int MaxCode = 50;  // exchange and broker code, characters
    static constexpr int MaxName = 199; // broker name
    QString m_exch, m_code, m_name;
    bool operator==(const CBrokerCodeRow&) const = default;
};

namespace BrokerCodes {

// The largest file read: far above any real list.
constexpr qint64 MaxFileBytes = qint64(8) << 20;

bool ParseLine(const QString& line, CBrokerCodeRow& row);
// The good lines of a file's bytes, in file order.
std::vector<CBrokerCodeRow> Decode(const QByteArray& bytes);
QByteArray Encode(const std::vector<CBrokerCodeRow>& rows);
// False (and no rows) when the file is missing, not a regular file, too large or unreadable.
bool ReadFile(const QString& path, std::vector<CBrokerCodeRow>& rows);
// Replaces the file at once; false when nothing was written.
bool WriteFile(const QString& path, const std::vector<CBrokerCodeRow>& rows);
// By name, code unit by code unit; equal names keep their order.
void SortByName(std::vector<CBrokerCodeRow>& rows);
// The Broker Lookup's rows: those of exchange "BR" exactly, by name.
std::vector<CBrokerCodeRow> LookupRows(const std::vector<CBrokerCodeRow>& rows);
// The cache's key of a pair.
QString Key(const QString& exch, const QString& code);

// The entry editor's refusal, in this order: name, exchange code, broker code empty; a comma in a
// code; a field over its bound. None when the entry may be kept.
enum class Refusal { None, NameEmpty, ExchEmpty, CodeEmpty, ExchComma, CodeComma, TooLong };
enum class Field { None, Exch, Code, Name };
Refusal Check(const CBrokerCodeRow& row, Field& focus);

} // namespace BrokerCodes
