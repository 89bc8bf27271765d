#pragma once
// The item search of list and combo boxes: from the item after nStartAfter (the first with -1)
// round to nStartAfter itself, the first item whose text begins with the text (or equals it,
// when exact), without regard to case; -1 when none.
#include <QString>

template <class TextOf> int FindListItem(int count, int nStartAfter, const QString& text, bool exact, TextOf textOf)
{
    for (int k = 1; k <= count; ++k) {
        const int i = (nStartAfter + k + count) % count;
        const QString item = textOf(i);
        if (exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
