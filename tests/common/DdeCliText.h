#pragma once
// What juxdde-cli prints of the items it is advised of: a line "item<TAB>value" an item's value.
#include <QByteArray>
#include <QList>

// The value of item on the last line of text that names it; empty when none does.
inline QByteArray LastDdeValue(const QByteArray& text, const QByteArray& item)
{
    QByteArray value;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(item + '\t')) value = line.mid(item.size() + 1);
    return value;
}

// How many lines of text name item.
inline int DdeValueLines(const QByteArray& text, const QByteArray& item)
{
    int n = 0;
    for (const QByteArray& line : text.split('\n'))
        n += line.startsWith(item + '\t');
    return n;
}
