#pragma once
// The carded trade entry's lists of frequent symbols (kind 1) and contra parties (kind 2): one small
// file each in the working folder, shared by every carded window. A file is UTF-16 text with its
// byte-order mark, one entry a line as "entry,check" (check 1: the entry is also offered in the
// window's list box). Reading takes a line only when it has text before its first comma (at most
// 511 characters) and a number after it; other lines are skipped.
#include <QByteArray>
#include <QList>
#include <QString>

namespace CardedTeLists {

enum Kind { Symbols = 1, Contras = 2 };

struct Entry {
    QString text;
    int check = 0;
    bool operator==(const Entry&) const = default;
};

constexpr int MaxEntryLength = 511;
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024; // a longer file is read up to here

// ".\$JuxCteSym.dat" or ".\$JuxCteContra.dat".
QString FileOf(Kind kind);
// The entries of a file's bytes (UTF-16 with either byte-order mark; without one, UTF-8).
QList<Entry> Parse(const QByteArray& bytes);
// What a file holds for the entries: the byte-order mark, then "%s,%d\n" each.
QByteArray Encode(const QList<Entry>& entries);
// A missing or unreadable file is an empty list.
QList<Entry> Read(const QString& path);
// Writes the file anew (replaced at once, never half written); false when it cannot be written.
bool Write(const QString& path, const QList<Entry>& entries);
// Case-insensitive, stable: the order the editor's list keeps its entries in.
void Sort(QList<Entry>& entries);

} // namespace CardedTeLists
