// The spread monitor's list readers with any bytes: the spread list file and the "SpreadList"
// setting keep at most 5,000 spreads of at most 12 option legs and one stock leg each, and what
// they read, written again, reads back as the same text.
#include <QByteArray>
#include <QString>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/options/spreadmonitor/SpreadList.h"

namespace {

void LegInfoCheckShape(const SpreadList::ReadResult& read)
{
    FUZZ_CHECK(read.spreads.size() <= size_t(SpreadList::MaxSpreads));
    for (const COcSpreadRecord& spread : read.spreads) {
        int stocks = 0, options = 0;
        for (const CLegInfo& leg : spread.legs)
            ++(leg.m_nStockLeg > 0 ? stocks : options);
        FUZZ_CHECK(stocks <= SpreadList::MaxStockLegs && options <= SpreadList::MaxOptionLegs);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const SpreadList::ReadResult file = SpreadList::ReadFileLines(DataFile::DecodeLines(bytes, SpreadList::MaxLine));
    LegInfoCheckShape(file);
    for (const COcSpreadRecord& spread : file.spreads) {
        FUZZ_CHECK(!spread.legs.empty());
        FUZZ_CHECK(spread.spread.m_nQty >= 1 && spread.spread.m_nSpreadType >= 1);
    }
    const QStringList lines = SpreadList::WriteFileLines(file.spreads);
    const SpreadList::ReadResult again =
        SpreadList::ReadFileLines(DataFile::DecodeLines(DataFile::EncodeLines(lines), SpreadList::MaxLine));
    FUZZ_CHECK(SpreadList::WriteFileLines(again.spreads) == lines);

    const QString text = QString::fromUtf8(bytes);
    const SpreadList::ReadResult setting = SpreadList::ReadSettingsText(text);
    LegInfoCheckShape(setting);
    const QString written = SpreadList::WriteSettingsText(setting.spreads);
    FUZZ_CHECK(SpreadList::WriteSettingsText(SpreadList::ReadSettingsText(written).spreads) == written);
    return 0;
}
