/*
 * Reads, applies and saves a column order as a permutation of 0 to count - 1. Read falls back to
 * the natural order rather than return a broken one, so Apply can pass its result on to the
 * header.
 */
#include "controls/ListColumnOrder.h"

#include <QStringList>

#include "platform/IniFile.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"

namespace ListColumnOrder {

std::vector<int> Read(const QString& section, const QString& key, const QString& file, int count)
{
    const QStringList p =
        Ini::ReadString(section, key, QString(), file).left(400).simplified().split(u' ', Qt::SkipEmptyParts);
    std::vector<int> order(size_t(std::max(count, 0)));
    std::vector<bool> seen(order.size());
    for (int i = 0; i < count; ++i) {
        bool ok = true;
        // With count 4, "1 0" gives 1 0 2 3. With count 3, "2" gives 2 1 and then 2 again, a
        // duplicate, so the whole order falls back to 0 1 2. Numbers past count are not looked at.
        const int v = i < p.size() ? p[i].toInt(&ok) : i;
        if (!ok || v < 0 || v >= count || seen[size_t(v)]) {
            for (int k = 0; k < count; ++k)
                order[size_t(k)] = k;
            return order;
        }
        order[size_t(i)] = v;
        seen[size_t(v)] = true;
    }
    return order;
}

void Apply(CListCtrl& list, const std::vector<int>& order)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (!header) return;
    std::vector<int> shown = order;
    // Columns the order does not cover, such as a filler, are added at the end so that the header
    // gets a place for each column.
    for (int c = int(order.size()); c < list.GetColumnCount(); ++c)
        shown.push_back(c);
    header->SetOrderArray(shown);
}

void Write(CListCtrl& list, const QString& section, const QString& key, const QString& file,
           std::vector<int>& order)
{
    const int count = int(order.size());
    if (CHeaderCtrl* header = list.GetHeaderCtrl()) {
        size_t k = 0;
        // Columns from count on are skipped without advancing k, so the list's own columns close
        // up: 1 3 0 2 with count 3 is kept as 1 0 2.
        for (int column : header->GetOrderArray())
            if (column >= 0 && column < count && k < order.size()) order[k++] = column;
    }
    QStringList p;
    for (int v : order)
        p << QString::number(v);
    Ini::WriteString(section, key, p.join(u' '), file);
}

} // namespace ListColumnOrder
