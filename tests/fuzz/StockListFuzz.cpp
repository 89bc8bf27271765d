// The stock watch's symbol list reader with any file bytes: the lines it reads are within the
// line limit and none is blank, the rows loaded stay within the symbol limit, and a list written
// back reads back to the same list once settled; the symbol list dialogs' symbol lines hold no
// title or blank row and read back as written.
#include <QByteArray>

#include "core/trading/SymbolListFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/quotes/StockWatchRows.h"

namespace {

QByteArray StockListRound(const QByteArray& bytes, int limit)
{
    CStockWatchRows rows;
    bool truncated = false;
    rows.LoadLines(CStockWatchRows::DecodeLines(bytes), limit, truncated);
    FUZZ_CHECK(rows.SymbolCount() <= limit);
    return rows.EncodeList();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = CStockWatchRows::DecodeLines(bytes);
    FUZZ_CHECK(lines.size() <= CStockWatchRows::MaxFileBytes);
    for (const QString& line : lines) {
        FUZZ_CHECK(line.size() <= CStockWatchRows::MaxLineLength);
        FUZZ_CHECK(!line.trimmed().isEmpty());
    }
    const QStringList symbols =
        SymbolListFile::SymbolLines(SymbolListFile::DecodeLines(bytes, SymbolListFile::MaxLine));
    for (const QString& symbol : symbols) {
        FUZZ_CHECK(symbol.size() <= SymbolListFile::MaxLine);
        FUZZ_CHECK(!symbol.startsWith(u'*') && symbol != QLatin1String(SymbolListFile::BlankLine));
    }
    const QStringList back = SymbolListFile::SymbolLines(
        SymbolListFile::DecodeLines(SymbolListFile::EncodeLines(symbols), SymbolListFile::MaxLine));
    FUZZ_CHECK(SymbolListFile::SymbolLines(
                   SymbolListFile::DecodeLines(SymbolListFile::EncodeLines(back), SymbolListFile::MaxLine)) == back);
    for (int limit : {3, 250}) {
        const QByteArray first = StockListRound(bytes, limit);
        const QByteArray second = StockListRound(first, limit);
        FUZZ_CHECK(StockListRound(second, limit) == second);
    }
    return 0;
}
