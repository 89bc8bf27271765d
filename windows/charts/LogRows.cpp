#include "windows/charts/LogRows.h"

#include <algorithm>

#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

int CLogRows::Add(const CLogItem& item, bool atEnd)
{
    CLogItem row = item;
    row.m_LogMsg.truncate(MaxMessageLength);
    if (m_newestFirst && !atEnd) {
        m_rows.push_front(std::move(row));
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

QString CLogRows::CellText(const CLogItem& item, int column, bool withDate, bool originColumns)
{
    switch (column) {
    case ColTime: return withDate ? TimeText(item.m_Time) : FormatTimeWithColons(item.m_Time);
    case ColMessage: return item.m_LogMsg;
    case ColStation: return originColumns ? item.m_OriginPid : QString();
    case ColHost: return originColumns ? item.m_OriginHostName : QString();
    case ColIp: return originColumns ? item.m_OriginIp : QString();
    default: return {};
    }
}

QString CLogRows::CopyText(const std::vector<int>& rows, bool withDate, bool originColumns) const
{
    const int columns = originColumns ? 6 : 3;
    QStringList lines;
    for (int row : rows) {
        if (row < 0 || row >= Count()) continue;
        QStringList cells;
        for (int c = 0; c < columns; ++c) {
            const int column = c == columns - 1 ? ColIp + 1 : c;
            cells << CellText(At(row), column, withDate, originColumns);
        }
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

CLogRows::Colour CLogRows::RowColour(const CLogItem& item)
{
    if (item.m_Flags & 1) return ColourFlagged;
    if (item.m_Type == 'B') return ColourBasket;
    if (item.m_Type == 'T' && item.m_SubType == 'N') {
        switch (item.m_Side) {
        case 'B':
        case 'M': return ColourBuy;
        case 'P':
        case 'S': return ColourSell;
        case 'E':
        case 'T': return ColourShort;
        default: break;
        }
    }
    return ColourText;
}
