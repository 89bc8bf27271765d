// The printed report: its pages counted in the report's font on the printer it is begun on,
// columns that print their cells even when the list's font is larger than the paper's (a paper to
// screen ratio below 1), ruled rows, and where the heading, the rules and the cells stand.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "common/AppTestUtil.h"
#include "controls/ReportPrint.h"
#include "controls/ReportPrintIds.h"
#include "platform/Resources.h"

namespace {

ReportPrint::CReport RpReport(int rows, const QFont& screenFont = QFont())
{
    ReportPrint::CReport r;
    r.title = QStringLiteral("Orders");
    r.heading = QStringLiteral("Report:  Trading Monitor - all orders");
    r.trader = QStringLiteral("DEMO");
    r.screenFont = screenFont;
    r.titles = {QStringLiteral("Sym"), QStringLiteral("Qty")};
    // Columns as wide as their texts in the list's font.
    const QFontMetrics metrics(screenFont);
    r.widths = {metrics.horizontalAdvance(QStringLiteral("WWWWWW")) + 8, metrics.horizontalAdvance(QStringLiteral("0000")) + 8};
    r.alignments = {Qt::AlignLeft, Qt::AlignRight};
    for (int i = 0; i < rows; ++i)
        r.rows.push_back(i);
    r.cell = [](int row, int c) { return c == 0 ? QStringLiteral("WWWWWW") : QString::number(row); };
    return r;
}

// The pages of reports of n rows begun on a PDF printer of that orientation.
struct RpPrinter {
    explicit RpPrinter(QPageLayout::Orientation orientation)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("pages.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        painter.begin(&printer);
        area = QRect(QPoint(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    }
    ~RpPrinter() { painter.end(); }
    int Pages(int rows) { return ReportPrint::Job(RpReport(rows)).begin(painter, area); }
    // The most rows page 1 holds.
    int LinesPerPage()
    {
        int n = 1;
        while (n < 1000 && Pages(n + 1) == 1)
            ++n;
        return n;
    }
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QRect area;
};

TEST(ReportPrint, PagesFollowTheLinesThePrintersPageHolds)
{
    RpPrinter portrait(QPageLayout::Portrait);
    const int lines = portrait.LinesPerPage();
    // An 8-point font on A4, less the 11 lines of heading and margins.
    EXPECT_GT(lines, 50);
    EXPECT_LT(lines, 100);
    EXPECT_EQ(portrait.Pages(0), 1);
    EXPECT_EQ(portrait.Pages(lines), 1);
    EXPECT_EQ(portrait.Pages(lines + 1), 2);
    EXPECT_EQ(portrait.Pages(2 * lines), 2);
    EXPECT_EQ(portrait.Pages(2 * lines + 1), 3);
    RpPrinter landscape(QPageLayout::Landscape);
    EXPECT_LT(landscape.LinesPerPage(), lines);
}

// The dark pixels of the report's first page on a 300 dpi page; belowHeading: only those under
// the three heading lines (whose printed time changes from one call to the next).
qint64 RpInk(const ReportPrint::CReport& report, bool belowHeading = false)
{
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    QPainter p(&page);
    const CPrintJob job = ReportPrint::Job(report);
    job.begin(p, page.rect());
    job.drawPage(p, page.rect(), 0);
    p.end();
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(8);
    const int lineHeight = int(std::ceil(QFontMetricsF(font, &page).height()));
    qint64 dark = 0;
    for (int y = belowHeading ? 6 * lineHeight + lineHeight / 2 : 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

TEST(ReportPrint, ColumnsPrintTheirCellsWhateverTheListsFont)
{
    const auto ink = [](const ReportPrint::CReport& report) { return RpInk(report); };
    QFont huge;
    huge.setPixelSize(400); // far wider on screen than on the paper
    QFont tiny;
    tiny.setPixelSize(3); // far narrower
    for (const QFont& font : {huge, tiny}) {
        const qint64 titlesOnly = ink(RpReport(0, font));
        EXPECT_GT(ink(RpReport(3, font)), titlesOnly) << font.pixelSize();
    }
}

TEST(ReportPrint, ARuledReportBoxesEveryRowAndRulesItsCellsApart)
{
    ReportPrint::CReport plain = RpReport(3);
    ReportPrint::CReport ruled = plain;
    ruled.ruled = true;
    ReportPrint::CReport ruledEmpty = RpReport(0);
    ruledEmpty.ruled = true;
    const auto ink = [](const ReportPrint::CReport& report) { return RpInk(report, true); };
    // Without rows only the boxed titles print, ruled or not.
    EXPECT_EQ(ink(ruledEmpty), ink(RpReport(0)));
    // Each ruled row adds its box: three lines across the two columns and one line under them.
    EXPECT_GT(ink(ruled), ink(plain));
    ReportPrint::CReport ruledMore = RpReport(6);
    ruledMore.ruled = true;
    EXPECT_GT(ink(ruledMore) - ink(ruled), ink(RpReport(6)) - ink(plain));
}

// The runs of dark pixels along one line of an image: their first x and their width.
std::vector<std::pair<int, int>> RpDarkRuns(const QImage& page, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) >= 128) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

// The heading's values after the width of "Report:  ", the page number against the right edge,
// the title box's rules 4 units wide where each column ends (its screen width times the whole
// paper-to-screen ratio) and the cells' texts 22 units inside their rules.
TEST(ReportPrint, TheHeadingRulesAndCellsStandWhereTheReportPutsThem)
{
    ASSERT_TRUE(LoadTestLanguage());
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    const double scale = ReportPrint::ColumnScale(&page, QFont());
    ASSERT_GE(scale, 1.0);
    EXPECT_EQ(scale, std::floor(scale));
    const int s = int(scale);
    ReportPrint::CReport r = RpReport(1);
    r.trader = QStringLiteral("W");
    r.titles = {QString(), QString()};
    r.widths = {40, 70};
    r.alignments = {Qt::AlignLeft, Qt::AlignLeft};
    r.cell = [](int, int c) { return c == 0 ? QStringLiteral("W") : QString(); };
    page.fill(Qt::white);
    QPainter p(&page);
    const CPrintJob job = ReportPrint::Job(r);
    job.begin(p, page.rect());
    job.drawPage(p, page.rect(), 0);
    p.end();
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(8);
    const QFontMetricsF metrics(font, &page);
    const int h = int(std::ceil(metrics.height()));
    const int margin = 3 * h;

    // The title row: a rule at the margin and one where each column ends.
    const std::vector<std::pair<int, int>> rules = RpDarkRuns(page, 7 * h + h / 2);
    ASSERT_EQ(rules.size(), 3u);
    const int ends[] = {margin, margin + 40 * s, margin + 110 * s};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rules[i].first, ends[i] - 2) << i;
        EXPECT_EQ(rules[i].second, 4) << i;
    }
    // The row's cell begins 22 units right of the rule before it.
    int cellLeft = -1;
    for (int y = 8 * h; y < 9 * h && cellLeft < 0; ++y)
        for (const auto& run : RpDarkRuns(page, y))
            if (cellLeft < 0 || run.first < cellLeft) cellLeft = run.first;
    EXPECT_GE(cellLeft, margin + 22);
    EXPECT_LE(cellLeft, margin + 22 + 2);
    // Heading: the trader id after the width of "Report:  "; "Page 1 of 1" ends at the right edge.
    const int valueX = margin + int(metrics.horizontalAdvance(LoadResString(ReportPrintIds::IdsRpReport)));
    const int labelEnd = margin + int(std::ceil(metrics.horizontalAdvance(LoadResString(ReportPrintIds::IdsRpTrader))));
    int traderLeft = -1, pageRight = -1;
    for (int y = 3 * h; y < 5 * h; ++y)
        for (const auto& run : RpDarkRuns(page, y)) {
            if (y >= 4 * h && run.first > labelEnd + 1 && (traderLeft < 0 || run.first < traderLeft)) traderLeft = run.first;
            if (y < 4 * h) pageRight = std::max(pageRight, run.first + run.second);
        }
    EXPECT_GE(traderLeft, valueX);
    EXPECT_LE(traderLeft, valueX + 3);
    EXPECT_GT(pageRight, page.width() - h / 2);
}

} // namespace
