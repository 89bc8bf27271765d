// A basket file with any bytes: every line read stays within a record line, a basket read writes
// lines that read back as the same basket, and an older line's fields stay within their bound;
// the bytes as dropped text give rows within the caps.
#include <QByteArray>
#include <QString>

#include "core/cache/RecordForm.h"
#include "core/trading/BasketFile.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = DataFile::DecodeLines(bytes, BasketFile::MaxLine);
    for (const QString& line : lines) {
        FUZZ_CHECK(line.size() <= BasketFile::MaxLine);
        if (auto item = BasketFile::ParseLegacyItemLine(line)) {
            FUZZ_CHECK(!item->Symbol.isEmpty() && item->Symbol.size() <= BasketFile::MaxLegacyField);
            FUZZ_CHECK(item->Quantity.size() <= BasketFile::MaxLegacyField);
        }
    }
    // The same bytes dropped as text: rows within the caps.
    const QString dropped = QString::fromUtf8(bytes);
    FUZZ_CHECK(BasketFile::ParseDroppedText(dropped).size() <= size_t(BasketFile::MaxDropLines));
    const BasketFile::CRead read = BasketFile::ReadLines(lines);
    FUZZ_CHECK((read.result == BasketFile::ReadResult::Read) == (read.basket != nullptr));
    if (!read.basket) return 0;
    const QStringList written = BasketFile::Lines(*read.basket);
    const BasketFile::CRead again = BasketFile::ReadLines(written);
    if (written.isEmpty()) {
        FUZZ_CHECK(again.result == BasketFile::ReadResult::Empty);
        return 0;
    }
    FUZZ_CHECK(again.result == BasketFile::ReadResult::Read && !again.converted);
    FUZZ_CHECK(BasketFile::Lines(*again.basket) == written);
    BasketFile::ExportLines(*read.basket);
    return 0;
}
