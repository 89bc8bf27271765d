/*
 * Tests imbalance records against a set of per-column conditions and carries that set to and from
 * filter files. For a test, ValueOf picks the one text or number a column stands for and the
 * column's item judges it. Reading goes through Parse and writing through Lines, both over the
 * same map keyed by column id. A successful read or write takes over the path and clears the
 * modified flag, while SetFilter and RemoveFilter raise it.
 */
#include "windows/alerts/ImbMonFilter.h"

#include <QFile>
#include <set>

#include "core/cache/MdxInfo.h"
#include "core/cache/RecordForm.h"
#include "platform/RegularFile.h"

int CImbMonFilter::GetFilterKind(int id)
{
    switch (id) {
    case 0: return CFilterItem::KindTime;
    case 1: return CFilterItem::KindText;
    case 2: return CFilterItem::KindValueSet;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return CFilterItem::KindNumber;
    default: return 0;
    }
}

void CImbMonFilter::ValueOf(const CMdxInfo& record, int id, QString& text, double& number)
{
    text.clear();
    number = 0;
    switch (id) {
    case 0: text = record.Time; break;
    case 1: text = record.Symbol; break;
    case 2: text = record.Market; break;
    // The sign is dropped, so -5000 and 5000 both test as 5000. Going to double first keeps abs
    // out of integer arithmetic, where the lowest value has no positive counterpart.
    case 3: number = std::abs(double(record.Imbalance)); break;
    case 4: number = std::abs(double(record.MktImbalance)); break;
    case 5: number = record.ClearingPrice; break;
    case 6: number = record.ReferencePrice; break;
    case 7: number = record.PairedQty; break;
    default: break;
    }
}

bool CImbMonFilter::Matches(const CMdxInfo& record) const
{
    for (const auto& [id, item] : m_conditions) {
        // An id outside 0-7 hides no record, though it stays in the map and Lines still writes it.
        if (id < 0 || id > 7) continue;
        QString text;
        double number = 0;
        ValueOf(record, id, text, number);
        if (!item->Matches(text, number, false)) return false;
    }
    return true;
}

const CFilterItem* CImbMonFilter::Condition(int id) const
{
    const auto it = m_conditions.find(id);
    return it == m_conditions.end() ? nullptr : it->second.get();
}

void CImbMonFilter::SetFilter(int id, const CFilterItem& item)
{
    // The map owns a copy. An earlier condition of the id is destroyed here, so a pointer taken
    // from Condition for it must not be kept across this call.
    m_conditions[id] = std::make_unique<CFilterItem>(item);
    m_modified = true;
}

bool CImbMonFilter::RemoveFilter(int id)
{
    if (!m_conditions.erase(id)) return false;
    m_modified = true;
    // with no condition left, the next save asks for a file
    if (m_conditions.empty()) m_path.clear();
    return true;
}

void CImbMonFilter::Parse(const QByteArray& bytes)
{
    m_conditions.clear();
    if (bytes.size() > MaxFileBytes) return;
    std::set<int> seen;
    // A CR inside a line makes no condition: the file's writer could not keep it.
    QStringList lines = DataFile::DecodeLines(bytes, FilterFile::MaxLine);
    lines.removeIf([](const QString& line) { return line.contains(u'\r'); });
    const QList<FilterFile::Condition> conditions =
        FilterFile::ReadConditions(lines, [&seen](const FilterFile::Condition& c) {
            return seen.insert(c.ColumnKey).second; // the first of an id wins
        });
    for (const FilterFile::Condition& c : conditions)
        m_conditions[c.ColumnKey] = std::make_unique<CFilterItem>(c.Item);
}

QStringList CImbMonFilter::Lines() const
{
    QStringList lines;
    for (const auto& [id, item] : m_conditions)
        lines += item->Save(id);
    return lines;
}

CImbMonFilter::ReadResult CImbMonFilter::ReadFilterFile(const QString& path)
{
    if (path.isEmpty()) return ReadResult::NotOpened;
    QFile file;
    if (RegularFile::OpenForReading(path, file) != RegularFile::Opened::Yes) return ReadResult::NotOpened;
    // The one byte over the limit lets Parse tell a larger file (262145 bytes read) from one that
    // just fills it (262144).
    Parse(file.read(MaxFileBytes + 1));
    m_path = path;
    m_modified = false;
    return ReadResult::Read;
}

bool CImbMonFilter::WriteFilterFile(const QString& path)
{
    // A failed write leaves the modified flag set, so the question about saving still comes later.
    if (path.isEmpty() || !DataFile::WriteLines(path, Lines())) return false;
    m_path = path;
    m_modified = false;
    return true;
}
