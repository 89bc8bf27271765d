/*
 * Holds the rows of a log window in display order and turns them into cell texts, clipboard text
 * and row colours. Add and Sort share the direction in m_newestFirst: Sort sets it, and Add uses
 * it to choose the end where a row enters. CopyText builds its lines through CellText, so copied
 * cells read as the list's do.
 */
#include "windows/charts/LogRows.h"

#include <algorithm>
#include <numeric>

#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

int CLogRows::Add(const CLogItem& item, bool atEnd)
{
    CLogItem row = item;
    row.m_LogMsg.truncate(MaxMessageLength);
    // An insert at the top moves the index of each older row up by one; an append leaves them
    // alone.
    if (m_newestFirst && !atEnd) {
        m_rows.push_front(std::move(row));
        return 0;
    }
    m_rows.push_back(std::move(row));
    return Count() - 1;
}

std::vector<int> CLogRows::Sort(bool newestFirst)
{
    m_newestFirst = newestFirst;
    const auto less = [this](int a, int b) {
        const CLogItem& x = m_rows[size_t(a)];
        const CLogItem& y = m_rows[size_t(b)];
        if (x.m_Time != y.m_Time) return x.m_Time < y.m_Time;
        return x.m_RecordId < y.m_RecordId;
    };
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The arguments are swapped rather than the result negated, so equal rows still compare as
    // equal and keep their relative order.
    if (newestFirst)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    else
        std::stable_sort(order.begin(), order.end(), less);
    // Times 3, 1, 2 sorted oldest first give the order 1, 2, 0. Each old index occurs once, so no
    // row is moved from twice.
    std::deque<CLogItem> sorted;
    for (int i : order)
        sorted.push_back(std::move(m_rows[size_t(i)]));
    m_rows.swap(sorted);
    return order;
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
            // The last pass asks for column 5, which CellText leaves empty, so a copied line ends
            // in a tab with three columns as with six.
            const int column = c == columns - 1 ? ColIp + 1 : c;
            cells << CellText(At(row), column, withDate, originColumns);
        }
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

CLogRows::Colour CLogRows::RowColour(const CLogItem& item)
{
    // A flagged basket row takes the flagged colour, since this test comes first.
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
