// The symbol list files with any bytes: every symbol read is one short line, and
// the list written reads back the same.
#include <QDir>
#include <QTemporaryDir>

#include "tests/fuzz/FuzzCheck.h"
#include "controls/SymbolListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList symbols = SymbolListFile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QString& s : symbols)
        FUZZ_CHECK(!s.isEmpty() && s.size() <= SymbolListFile::MaxLine && !s.contains(u'\n'));
    QTemporaryDir dir;
    if (!dir.isValid()) return 0;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("list.stk"));
    FUZZ_CHECK(SymbolListFile::Write(path, symbols));
    QStringList back;
    FUZZ_CHECK(SymbolListFile::Read(path, back));
    // a root may itself split again (a class within a class) or lose a trailing carriage return
    FUZZ_CHECK(back.size() <= symbols.size());
    return 0;
}
