// A chart file with any bytes: the reader takes a whole chart within its bounds or leaves the chart as
// it was, and what it takes writes a file that reads back as the same chart.
#include <QByteArray>

#include "controls/StockChartModel.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    StockChart::Model model;
    model.m_symbol = QStringLiteral("KEEP");
    if (!model.Read(bytes)) {
        FUZZ_CHECK(model.m_symbol == QStringLiteral("KEEP") && model.SeriesCount() == 0);
        return 0;
    }
    FUZZ_CHECK(model.SeriesCount() <= StockChart::Model::MaxSeries + 3 * StockChart::Model::MaxSeries);
    FUZZ_CHECK(int(model.Objects().size()) <= StockChart::Model::MaxObjects);
    FUZZ_CHECK(model.PanelCount() <= StockChart::Model::MaxPanels);
    model.Recalculate();
    const QByteArray written = model.Write();
    StockChart::Model again;
    FUZZ_CHECK(again.Read(written));
    FUZZ_CHECK(again.Write() == written);
    return 0;
}
