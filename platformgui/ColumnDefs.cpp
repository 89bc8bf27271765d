/*
 * Turns an array of column declarations into the columns of a report list. Widths works out one
 * pixel width for each declaration, in array order; SetUp inserts the columns with them and Size
 * applies them again, so both give the same result for the same client width.
 */
#include "platformgui/ColumnDefs.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/Resources.h"

namespace ColumnSetup {

QString Caption(const CColumnDef& column)
{
    return column.caption ? LoadResString(column.caption) : QString::fromLatin1(column.text);
}

std::vector<int> Widths(std::span<const CColumnDef> columns, const CColumnLayout& layout, int client,
                        const QFontMetrics* metrics)
{
    // Example: with client 500, one fixed column of 100 and 3 divisions, shared is 400, unit 133
    // and rest 1. A column of 2 parts with width -4 and remainder set gets 2 * 133 - 4 + 1 = 263.
    int shared = client;
    for (const CColumnDef& c : columns)
        if (c.parts == 0) shared -= c.width;
    // Fixed columns wider than the client leave nothing to share, not a negative unit.
    shared = std::max(0, shared);
    const int divisions = std::max(1, layout.divisions);
    const int unit = shared / divisions;
    const int rest = shared % divisions;
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const CColumnDef& c : columns) {
        int width = c.parts ? c.parts * unit + c.width + (c.remainder ? rest : 0) : c.width;
        if (layout.captionMargin >= 0 && metrics)
            width = std::max(width, metrics->horizontalAdvance(Caption(c)) + layout.captionMargin);
        widths.push_back(std::max(layout.minWidth, width));
    }
    return widths;
}

int ListClientWidth(const CListCtrl& list)
{
    return list.GetClientRect().width() - list.GetScrollBarWidth();
}

void SetUp(CListCtrl& list, std::span<const CColumnDef> columns, const CColumnLayout& layout, int client)
{
    const std::vector<int> widths = Widths(columns, layout, client < 0 ? ListClientWidth(list) : client);
    for (size_t i = 0; i < columns.size(); ++i)
        list.InsertColumn(columns[i].id, Caption(columns[i]), columns[i].align, widths[i]);
}

void Size(CListCtrl& list, std::span<const CColumnDef> columns, const CColumnLayout& layout, int client)
{
    const std::vector<int> widths = Widths(columns, layout, client < 0 ? ListClientWidth(list) : client);
    for (size_t i = 0; i < columns.size(); ++i)
        list.SetColumnWidth(columns[i].id, widths[i]);
}

} // namespace ColumnSetup
