#pragma once
// Files read and written only when they are regular files: a pipe, a device or a folder under a
// file's name would hold its reader (and the start-up) for as long as a writer likes, or refuse it
// in ways no reader expects. A file is reached by its own name in its own folder: a symbolic link
// is followed only to a file of the folder the link is in, so that a link planted beside the
// program's files never makes it read or overwrite a file elsewhere.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace RegularFile {

enum class Opened { Yes, Missing, NotAFile, Link, Failed };

// Opens the path for reading into file (a link to a regular file of its own folder counts as
// one; Link: a link that leads out of it). A path that is not a regular file is never opened;
// nothing here waits on a writer.
Opened OpenForReading(const QString& path, QFile& file);
// Opens the path for appending (made when missing) under the same rule; the file is opened only
// once the name is known to be a regular file or none.
Opened OpenForAppend(const QString& path, QFile& file);

enum class ReadResult { Read, Missing, NotAFile, TooLarge, Link };
// The whole file, when it is a regular file of at most maxBytes, read as large as it is (and on
// while it grows, within the bound); else bytes stays empty. One that does not open is missing.
ReadResult ReadAll(const QString& path, QByteArray& bytes, qint64 maxBytes);
// The same, true when read; a file refused for its kind or size is named in the log (RefusalLog).
bool ReadAllLogged(const QString& path, QByteArray& bytes, qint64 maxBytes);

// Replaces the file at once: a temporary file beside it, renamed over it when the write and its
// flush went through; false when nothing was written (the file is then as it was). A name that is
// a folder, a pipe or a link out of its folder is not written (named in the log), nor is a file
// refused when read in this run (below).
bool WriteAll(const QString& path, const QByteArray& bytes);

// A file whose bytes were refused when read, whole or in part (too large, or more than its reader
// takes): it holds what the program could not read back, so it is never written over in this run;
// the first write refused is named in the log. ReadAll marks a file too large itself; a reader that
// refuses what it read marks it here. A later read of the whole file takes the mark off.
void MarkRefused(const QString& path);
bool IsRefused(const QString& path);
// Forgets every mark (for tests that reuse a file name).
void ForgetRefused();

// The temporaries WriteAll leaves behind when the program is killed between the write and the
// rename ("<name>.<pid>.<6 hex>.tmp", the pid of the writer): removes those of the folder whose
// writer is gone; returns how many.
int RemoveStaleTemporaries(const QString& folder);

// The log's lines for a refused file.
QString NotAFileLine(const QString& path);
QString TooLargeLine(const QString& path, qint64 maxBytes);
QString LinkLine(const QString& path);
// The line for one refused in the same way when written (as ReadResult says).
QString NotWrittenLine(const QString& path, ReadResult why);

} // namespace RegularFile
