#include "controls/ReportPrint.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "controls/ReportPrintIds.h"
#include "platform/Resources.h"
#include "platformgui/Printing.h"

using namespace ReportPrintIds;

namespace {
// A printed page is this many lines of the report's font high.
constexpr int rpPageLines = 66;
// The sample measured on screen and on paper to scale the columns.
const QString rpSample = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");
} // namespace

namespace ReportPrint {

int LinesPerPage(int pageLines)
{
    return std::max(1, pageLines - 11);
}

int PageCount(int rows, int linesPerPage)
{
    linesPerPage = std::max(1, linesPerPage);
    if (rows <= linesPerPage) return 1;
    return rows / linesPerPage + (rows % linesPerPage ? 1 : 0);
}

std::vector<int> PageRows(const std::vector<int>& rows, int page, int linesPerPage)
{
    const size_t first = size_t(std::max(0, page)) * size_t(std::max(1, linesPerPage));
    if (first >= rows.size()) return {};
    const size_t last = std::min(rows.size(), first + size_t(std::max(1, linesPerPage)));
    return {rows.begin() + qsizetype(first), rows.begin() + qsizetype(last)};
}

bool Print(const CReport& report, const QString& pdfPath, QString* printedTo)
{
    if (report.rows.empty() || !report.cell) return false;
    const int perPage = LinesPerPage(rpPageLines);
    const int pages = PageCount(int(report.rows.size()), perPage);
    const QString printed = QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat);
    const int columns = int(std::min({size_t(report.titles.size()), report.widths.size(), report.alignments.size()}));

    CPrintJob job;
    job.title = report.title;
    job.pageCount = pages;
    job.drawPage = [&](QPainter& p, const QRect& page, int pageIndex) {
        const int h = std::max(1, page.height() / rpPageLines);
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(std::max(1, h * 4 / 5));
        p.setFont(font);
        p.setPen(QPen(Qt::black, std::max(1, h / 12)));
        const int margin = 3 * h;
        // The values stand after the widest of the three labels ("Report:  " in English).
        const QFontMetricsF metrics(font);
        qreal labels = 0;
        for (UINT id : {IdsRpReport, IdsRpDate, IdsRpTrader})
            labels = std::max(labels, metrics.horizontalAdvance(LoadResString(id) + u' '));
        const int valueX = margin + int(labels);
        const auto line = [&](int x, int y, int width, Qt::Alignment align, const QString& text) {
            p.drawText(QRect(x, y, width, h), int(align | Qt::AlignVCenter), text);
        };
        line(margin, 3 * h, page.width(), Qt::AlignLeft, LoadResString(IdsRpDate));
        line(valueX, 3 * h, page.width(), Qt::AlignLeft, printed);
        QString pageText = LoadResString(IdsRpPage);
        pageText.replace(pageText.indexOf(QLatin1String("%u")), 2, QString::number(pageIndex + 1));
        pageText.replace(pageText.indexOf(QLatin1String("%u")), 2, QString::number(pages));
        line(0, 3 * h, page.width() - margin, Qt::AlignRight, pageText);
        line(margin, 4 * h, page.width(), Qt::AlignLeft, LoadResString(IdsRpTrader));
        line(valueX, 4 * h, page.width(), Qt::AlignLeft, report.trader);
        line(margin, 5 * h, page.width(), Qt::AlignLeft,
             report.heading + (pageIndex > 0 ? LoadResString(IdsRpCont) : QString()));
        // Columns: screen widths scaled by the sample's paper-to-screen ratio, never 0, and the
        // whole narrowed to the page when it would run over.
        const double screenSample = std::max(1.0, QFontMetricsF(report.screenFont).horizontalAdvance(rpSample));
        double scale = std::max(0.01, QFontMetricsF(font).horizontalAdvance(rpSample) / screenSample);
        double total = 0;
        for (int c = 0; c < columns; ++c)
            total += report.widths[size_t(c)];
        if (total * scale > page.width() - 2 * margin && total > 0) scale = (page.width() - 2 * margin) / total;
        const int pad = std::max(1, h / 4);
        int y = 7 * h;
        // The boxed title row.
        double x = margin + pad;
        p.drawLine(margin, y - h / 4, margin, y + 7 * h / 8);
        for (int c = 0; c < columns; ++c) {
            const double w = report.widths[size_t(c)] * scale;
            if (w > 2 * pad)
                p.drawText(QRectF(x, y - h / 8.0, w - 2 * pad, h), int(report.alignments[size_t(c)] | Qt::AlignVCenter),
                           report.titles[c]);
            x += w;
            p.drawLine(QPointF(x - pad, y - h / 4.0), QPointF(x - pad, y + 7 * h / 8.0));
        }
        p.drawLine(QPointF(margin, y - h / 4.0), QPointF(x - pad, y - h / 4.0));
        p.drawLine(QPointF(margin, y + 7 * h / 8.0), QPointF(x - pad, y + 7 * h / 8.0));
        for (int row : PageRows(report.rows, pageIndex, perPage)) {
            y += h;
            x = margin + pad;
            for (int c = 0; c < columns; ++c) {
                const double w = report.widths[size_t(c)] * scale;
                if (w > 2 * pad)
                    p.drawText(QRectF(x, y, w - 2 * pad, h), int(report.alignments[size_t(c)] | Qt::AlignVCenter),
                               report.cell(row, c));
                x += w;
            }
        }
    };
    return PrintDocument(job, pdfPath, printedTo);
}

} // namespace ReportPrint
