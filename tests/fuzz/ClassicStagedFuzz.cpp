// The classic algo window's readers of outside text with any bytes: the first byte chooses the
// reader. A staged-order file's orders and a dropped desk line's order write lines within the
// bound that read back as the same line; import lines keep their fields within their limits and
// a failure names a line that exists.
#include <QByteArray>
#include <QString>

#include "core/cache/DeskStageOrder.h"
#include "core/trading/StagedOrder.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/algo/ClassicStaged.h"

namespace {

void CheckWritten(const CStagedOrder& order)
{
    const QString line = order.FormatText();
    FUZZ_CHECK(line.size() <= CStagedOrder::MaxLine);
    CStagedOrder again;
    FUZZ_CHECK(again.ParseText(line));
    FUZZ_CHECK(again.FormatText() == line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString text = ClassicStaged::DecodeFileText(bytes);
    switch (data[0] % 3) {
    case 0: {
        for (const bool overnight : {false, true}) {
            const auto read = ClassicStaged::ParseStagedText(text, QStringLiteral("20261219"), overnight, !overnight);
            for (const CStagedOrder& order : read.orders)
                CheckWritten(order);
            CAoeTemplateTarget target{QStringLiteral("BUY"), QStringLiteral("XYZ"), {}, {}, {}, 1001};
            for (const CStagedOrder& order : ClassicStaged::ApplyTemplate(read.orders, target))
                CheckWritten(order);
        }
        break;
    }
    case 1: {
        for (const QString& line : text.split(u'\n')) {
            CDeskStageOrder desk;
            if (line.size() > CDeskStageOrder::MaxLine || !desk.ParseText(line)) continue;
            CStagedOrder order;
            order.FromDeskStageOrder(desk);
            CheckWritten(order);
        }
        break;
    }
    default: {
        for (const bool longForm : {false, true}) {
            const ClassicStaged::CImportRead read = ClassicStaged::ReadImportText(text, longForm);
            FUZZ_CHECK((read.error == ClassicStaged::CImportRead::None) == (read.errorLine == 0));
            FUZZ_CHECK(read.errorLine == 0 || read.errorLine == read.lines.size() + 1);
            for (const ClassicStaged::CImportLine& l : read.lines) {
                FUZZ_CHECK(!l.side.isEmpty() && l.side.size() <= ClassicStaged::MaxImportSide);
                FUZZ_CHECK(!l.sym.isEmpty() && l.sym.size() <= ClassicStaged::MaxImportSide);
                FUZZ_CHECK(l.price.size() <= ClassicStaged::MaxImportField);
                FUZZ_CHECK(l.strategy.size() <= ClassicStaged::MaxImportField);
                FUZZ_CHECK(!longForm || (!l.price.isEmpty() && !l.dest.isEmpty() && !l.strategy.isEmpty()));
            }
        }
        break;
    }
    }
    return 0;
}
