#pragma once
// What the file-reader targets share: a working directory of their own while an input
// runs, one global object (and so one cache) for the whole process, and counting a file's
// lines (writing an input as a file: FuzzFolder.h).
#include <QDir>

#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzFolder.h"

// The files lie in a folder of their own, the working directory while an input runs (the
// fuzzer's own paths are relative to the directory it started in).
struct InFolder {
    QString old = QDir::currentPath();
    InFolder() { FUZZ_CHECK(QDir::setCurrent(FuzzFolder())); }
    ~InFolder() { QDir::setCurrent(old); }
};

inline CBaseCache& FuzzCache()
{
    static CGlobal* g = new CGlobal; // lives to the end of the process
    return g->GetCache();
}

inline qsizetype FileLines(const QString& file)
{
    QStringList lines;
    DataFile::ReadLines(file, 1 << 20, lines);
    return lines.size();
}

// An input whose first byte chooses one of `files` files and whose rest is that file's bytes.
struct FileChoice {
    int which = 0;
    const char* bytes = nullptr;
    size_t size = 0;
    FileChoice(const uint8_t* data, size_t n, int files)
    {
        FuzzInput in(data, n);
        which = in.Byte() % files;
        bytes = in.Take(in.Left(), size);
    }
};
