#pragma once
// What may stand under a file's name instead of the file a reader expects: a pipe (whose open waits
// for a writer for ever), a folder, or a file larger than the reader takes (sparse, so it costs no
// disk). The tests of every reader that must refuse them make them here.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/stat.h>

enum class FileKind { Pipe, Folder, Large };

// Makes the path the kind; largeBytes is the size of a Large one. False when that failed.
inline bool MakeFileKind(const QString& path, FileKind kind, qint64 largeBytes)
{
    switch (kind) {
    case FileKind::Pipe: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case FileKind::Folder: return QDir().mkdir(path);
    case FileKind::Large: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(largeBytes);
    }
    }
    return false;
}

inline const char* FileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Pipe: return "pipe";
    case FileKind::Folder: return "folder";
    case FileKind::Large: return "large";
    }
    return "";
}
