#pragma once
// Profile (INI) files with the classic semantics: case-insensitive section and
// key names, a default at every read, whole-section reads and writes, a null
// value deleting its key and a null key deleting its section.
//
// A file is UTF-16LE when it begins with the byte order mark FF FE, UTF-8 when
// it begins with EF BB BF, Windows-1252 otherwise; a rewrite keeps that encoding
// (a new file is Windows-1252, so a caller wanting Unicode creates the file with
// its mark first). Lines end with CR LF on writing; LF alone reads too. Every
// rewrite is atomic: a temporary file beside the target, then a rename, so a
// failed write leaves the old file whole. A file that cannot be read (missing,
// unreadable, above 16 MiB) reads as empty, and a write into an existing file
// that cannot be read fails rather than replacing it. Parsed files are kept
// while their size, time stamp and inode stay the same.
//
// Many writes in a row (a settings save, a layout save) go through a Batch: while
// it lives, every read and write of its file works on a copy held in memory, and
// the file is rewritten once, atomically, when the batch ends.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Ini {

using KeyValues = QList<QPair<QString, QString>>;

// The value of the key, blanks at both ends removed and one pair of enclosing
// quotes (" or ') dropped; def (without trailing blanks) when the key is missing.
QString ReadString(const QString& section, const QString& key, const QString& def, const QString& file);
// The value read as an integer (atoi, or hexadecimal after "0x"); def when the
// key is missing or empty.
int ReadInt(const QString& section, const QString& key, int def, const QString& file);

// Writes key=value; a null value deletes the key, a null key the whole section.
bool WriteString(const QString& section, const QString& key, const QString& value, const QString& file);
inline bool DeleteKey(const QString& section, const QString& key, const QString& file)
{
    return WriteString(section, key, QString(), file);
}
inline bool DeleteSection(const QString& section, const QString& file)
{
    return WriteString(section, QString(), QString(), file);
}

QStringList ReadSectionNames(const QString& file);
// Every key=value of the section in file order (values as ReadString gives them).
KeyValues ReadSection(const QString& section, const QString& file);
// Replaces the section's contents with the pairs (creating the section).
bool WriteSection(const QString& section, const KeyValues& pairs, const QString& file);

// Holds a file in memory for the batch's lifetime: reads and writes of the file, from
// any code and any thread, use the held copy; the end of the batch (Commit, or the
// destructor) writes the file once, in its own encoding, and only when a write changed
// it. Batches of one file nest: the outermost writes. Anything that reads the file's
// bytes other than through this module (a copy of the file) comes after the batch ends.
// A file that exists but cannot be read fails every write of the batch, as it fails a
// single write.
class Batch {
public:
    explicit Batch(const QString& file);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends the batch now: false when the held file could not be read or written (the
    // file on disk then is as it was before the batch).
    bool Commit();

private:
    QString m_key;
    bool m_open = true;
};

} // namespace Ini
