#pragma once
// Files read only when they are regular files: a pipe, a device or a folder under a file's name
// would hold its reader (and the start-up) for as long as a writer likes, or refuse it in ways
// no reader expects. Refusals go to the program's log once it has one (SetRefusalLog); until
// then they are kept, the first hundred.
#include <QFile>
#include <QString>

namespace RegularFile {

enum class Opened { Yes, Missing, NotAFile, Failed };

// Opens the path for reading into file (a link to a regular file counts as one). A path that is
// not a regular file is never opened; nothing here waits on a writer.
Opened OpenForReading(const QString& path, QFile& file);

// The line for a refused file, as the data files and the settings files log it.
QString NotAFileLine(const QString& path);
QString TooLargeLine(const QString& path, qint64 maxBytes);

// Where refusals are written: the lines kept so far go to it at once. Null keeps them again.
using RefusalLog = void (*)(const QString& line);
void SetRefusalLog(RefusalLog log);
void LogRefusal(const QString& line);

} // namespace RegularFile
