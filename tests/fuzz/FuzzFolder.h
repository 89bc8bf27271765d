#pragma once
// A folder of the process's own for the files the targets write (in memory where the system offers
// it: every write syncs its file to disk), and writing an input as a file.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzCheck.h"

inline const QString& FuzzFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/orvix-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + "/orvix-fuzz-XXXXXX");
    static const QString path = dir.path();
    return path;
}

inline void PutFile(const QString& file, const char* bytes, size_t n)
{
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes, qint64(n)) == qint64(n));
}

// The input as the keys of one section of a settings file ("[section]" and the bytes after it);
// the file's path, empty when it cannot be written.
inline QString PutSectionFile(const char* section, const uint8_t* data, size_t size)
{
    const QString file = FuzzFolder() + QStringLiteral("/desk.ini");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    out.write(QByteArray("[") + section + "]\r\n");
    out.write(reinterpret_cast<const char*>(data), qint64(size));
    return file;
}
