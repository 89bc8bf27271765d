#pragma once
// What the file-reader targets share: a working directory of their own while an input
// runs, one global object (and so one cache) for the whole process, writing an input as
// a file and counting a file's lines.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "tests/fuzz/FuzzCheck.h"

// The files lie in a folder of their own, the working directory while an input runs (the
// fuzzer's own paths are relative to the directory it started in).
struct InFolder {
    QString old = QDir::currentPath();
    InFolder()
    {
        static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/orvix-fuzz-XXXXXX")
                                     : QDir::tempPath() + "/orvix-fuzz-XXXXXX");
        FUZZ_CHECK(QDir::setCurrent(dir.path()));
    }
    ~InFolder() { QDir::setCurrent(old); }
};

inline CBaseCache& FuzzCache()
{
    static CGlobal* g = new CGlobal; // lives to the end of the process
    return g->GetCache();
}

inline void PutFile(const QString& file, const char* bytes, size_t n)
{
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes, qint64(n)) == qint64(n));
}

inline qsizetype FileLines(const QString& file)
{
    QStringList lines;
    DataFile::ReadLines(file, 1 << 20, lines);
    return lines.size();
}
