#pragma once
// Files read only when they are regular files: a pipe, a device or a folder under a file's name
// would hold its reader (and the start-up) for as long as a writer likes, or refuse it in ways
// no reader expects.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace RegularFile {

enum class Opened { Yes, Missing, NotAFile, Failed };

// Opens the path for reading into file (a link to a regular file counts as one). A path that is
// not a regular file is never opened; nothing here waits on a writer.
Opened OpenForReading(const QString& path, QFile& file);

enum class ReadResult { Read, Missing, NotAFile, TooLarge };
// The whole file, when it is a regular file of at most maxBytes, read as large as it is (and on
// while it grows, within the bound); else bytes stays empty. One that does not open is missing.
ReadResult ReadAll(const QString& path, QByteArray& bytes, qint64 maxBytes);
// The same, true when read; a file refused for its kind or size is named in the log (RefusalLog).
bool ReadAllLogged(const QString& path, QByteArray& bytes, qint64 maxBytes);

// Replaces the file at once: a temporary file beside it, renamed over it when the write and its
// flush went through; false when nothing was written (the file is then as it was).
bool WriteAll(const QString& path, const QByteArray& bytes);

// The log's lines for a refused file.
QString NotAFileLine(const QString& path);
QString TooLargeLine(const QString& path, qint64 maxBytes);

} // namespace RegularFile
