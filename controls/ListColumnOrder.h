#pragma once
// The order of a report list's columns as the trader dragged them, kept in a window's section as a
// key of column numbers, left to right ("1 0 2 3"). A list may have a filler column after its own,
// which stays last.
#include <QString>
#include <vector>

class CListCtrl;

namespace ListColumnOrder {

// The key's order of columns 0 to count - 1: at most count numbers, the places after those read
// taking their own column; anything that is not an order of the count columns gives them in their own
// order.
std::vector<int> Read(const QString& section, const QString& key, const QString& file, int count);
// The list's first count columns shown in order (the columns after them left where they stand).
void Apply(CListCtrl& list, const std::vector<int>& order);
// The order the list shows its first count columns in now, kept in order and written under key.
void Write(CListCtrl& list, const QString& section, const QString& key, const QString& file,
           std::vector<int>& order);

} // namespace ListColumnOrder
