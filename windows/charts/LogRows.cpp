#include "windows/charts/LogRows.h"

#include <algorithm>

#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

int CLogRows::Add(const CLogItem& item)
{
    CLogItem row = item;
    row.m_LogMsg.truncate(MaxMessageLength);
    if (m_newestFirst) {
        m_rows.insert(m_rows.begin(), std::move(row));
        return 0;
    }
    m_rows.push_back(std::move(row));
    return Count() - 1;
}

void CLogRows::Sort(bool newestFirst)
{
    m_newestFirst = newestFirst;
    const auto less = [](const CLogItem& a, const CLogItem& b) {
        if (a.m_Time != b.m_Time) return a.m_Time < b.m_Time;
        return a.m_RecordId < b.m_RecordId;
    };
    if (newestFirst)
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const CLogItem& a, const CLogItem& b) { return less(b, a); });
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
}

QString CLogRows::TimeText(const QString& time)
{
    const QString text = time.trimmed();
    const QString clock = FormatTimeWithColons(text);
    if (text.size() < 14) return clock;
    return FormatDateForDisplay(text) + u' ' + clock;
}

QString CLogRows::CopyText(const std::vector<int>& rows) const
{
    QStringList lines;
    const auto line = [&](const CLogItem& item) { lines << TimeText(item.m_Time) + u'\t' + item.m_LogMsg + u'\t'; };
    if (rows.empty())
        for (const CLogItem& item : m_rows)
            line(item);
    for (int row : rows)
        if (row >= 0 && row < Count()) line(At(row));
    return lines.join(QStringLiteral("\r\n"));
}
