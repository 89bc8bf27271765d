#include "windows/monitor/TmPrint.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "platformgui/Printing.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmCommands.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TradingMonitorFrame.h"

using namespace TmCommandIds;

namespace TmPrint {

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

Qt::Alignment ColumnAlignment(int id)
{
    static const int right[] = {3,  6,  7,  9,  10, 18, 19, 21, 29, 30, 36, 37, 38, 39, 40, 41, 43,
                                44, 45, 46, 48, 49, 53, 54, 58, 60, 61, 72, 73, 85, 91, 114, 200};
    static const int centre[] = {28, 96, 98, 99, 110, 206, 208, 209, 226};
    if (std::find(std::begin(right), std::end(right), id) != std::end(right)) return Qt::AlignRight;
    if (std::find(std::begin(centre), std::end(centre), id) != std::end(centre)) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace TmPrint

namespace {
// The lines of a printed page: a page is this many lines of the report's font high.
constexpr int tmPrintPageLines = 66;
// The sample measured on screen and on paper to scale the columns.
const QString tmPrintSample = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");
} // namespace

bool CTradingMonitorFrame::PrintRows(bool selection, const QString& pdfPath, QString* printedTo)
{
    if (!m_list || m_list->RowCount() == 0) return false;
    CTmList& list = *m_list;
    list.CaptureColumns();
    std::vector<int> rows;
    for (int i = 0; i < list.RowCount(); ++i)
        if (!selection || list.GetItemState(i, LVIS_SELECTED)) rows.push_back(i);
    if (rows.empty()) return false;
    const int perPage = TmPrint::LinesPerPage(tmPrintPageLines);
    const int pages = TmPrint::PageCount(int(rows.size()), perPage);
    const int tab = list.Tab();
    const UINT word = tab == TmTabOpenOrders ? IdsTmPrOpenOrders
                      : tab == TmTabTrades    ? IdsTmPrExecutions
                      : tab == TmTabPriorTrades ? IdsTmPrPriorExecutions
                                                : IdsTmPrOrders;
    const QString heading = QString(LoadResString(selection ? IdsTmPrSelected : IdsTmPrAll))
                                .replace(QLatin1String("%s"), LoadResString(word));
    const QString trader = StationRights().m_cmdInfo.m_strPid;
    const QString printed = QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat);
    const int columns = list.HeaderCount();
    std::vector<int> widths(size_t(std::max(0, columns)));
    for (int c = 0; c < columns; ++c)
        widths[size_t(c)] = list.GetColumnWidth(c);
    const QFont screenFont = list.GetFont();

    CPrintJob job;
    job.title = LoadResString(IdsTmPrTitle);
    job.pageCount = pages;
    job.drawPage = [&](QPainter& p, const QRect& page, int pageIndex) {
        const int h = std::max(1, page.height() / tmPrintPageLines);
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(std::max(1, h * 4 / 5));
        p.setFont(font);
        p.setPen(QPen(Qt::black, std::max(1, h / 12)));
        const int margin = 3 * h;
        // Heading.
        // The values stand after the widest of the three labels ("Report:  " in English).
        const QFontMetricsF metrics(font);
        qreal labels = 0;
        for (UINT id : {IdsTmPrReport, IdsTmPrDate, IdsTmPrTrader})
            labels = std::max(labels, metrics.horizontalAdvance(LoadResString(id) + u' '));
        const int valueX = margin + int(labels);
        p.drawText(QRect(margin, 3 * h, page.width(), h), Qt::AlignLeft | Qt::AlignVCenter, LoadResString(IdsTmPrDate));
        p.drawText(QRect(valueX, 3 * h, page.width(), h), Qt::AlignLeft | Qt::AlignVCenter, printed);
        QString pageText = LoadResString(IdsTmPrPage);
        pageText.replace(pageText.indexOf(QLatin1String("%u")), 2, QString::number(pageIndex + 1));
        pageText.replace(pageText.indexOf(QLatin1String("%u")), 2, QString::number(pages));
        p.drawText(QRect(0, 3 * h, page.width() - margin, h), Qt::AlignRight | Qt::AlignVCenter, pageText);
        p.drawText(QRect(margin, 4 * h, page.width(), h), Qt::AlignLeft | Qt::AlignVCenter, LoadResString(IdsTmPrTrader));
        p.drawText(QRect(valueX, 4 * h, page.width(), h), Qt::AlignLeft | Qt::AlignVCenter, trader);
        p.drawText(QRect(margin, 5 * h, page.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                   heading + (pageIndex > 0 ? LoadResString(IdsTmPrCont) : QString()));
        // Columns: screen widths scaled by the sample's paper-to-screen ratio, never 0, and the
        // whole narrowed to the page when it would run over.
        const double screenSample = std::max(1.0, QFontMetricsF(screenFont).horizontalAdvance(tmPrintSample));
        double scale = std::max(0.01, QFontMetricsF(font).horizontalAdvance(tmPrintSample) / screenSample);
        double total = 0;
        for (int w : widths)
            total += w;
        if (total * scale > page.width() - 2 * margin && total > 0) scale = (page.width() - 2 * margin) / total;
        const int pad = std::max(1, h / 4);
        int y = 7 * h;
        // Title box.
        double x = margin + pad;
        p.drawLine(margin, y - h / 4, margin, y + 7 * h / 8);
        for (int c = 0; c + 1 < columns; ++c) {
            const double w = widths[size_t(c)] * scale;
            const int id = list.Layout().ColumnIdAt(c);
            if (w > 2 * pad)
                p.drawText(QRectF(x, y - h / 8.0, w - 2 * pad, h), int(TmPrint::ColumnAlignment(id) | Qt::AlignVCenter),
                           list.HeaderText(c));
            x += w;
            p.drawLine(QPointF(x - pad, y - h / 4.0), QPointF(x - pad, y + 7 * h / 8.0));
        }
        p.drawLine(QPointF(margin, y - h / 4.0), QPointF(x - pad, y - h / 4.0));
        p.drawLine(QPointF(margin, y + 7 * h / 8.0), QPointF(x - pad, y + 7 * h / 8.0));
        // Rows.
        for (int index : TmPrint::PageRows(rows, pageIndex, perPage)) {
            y += h;
            x = margin + pad;
            const CTmOrderRow* orderRow = list.IsOrderTab() ? list.OrderRowAt(index) : nullptr;
            for (int c = 0; c < columns; ++c) {
                const double w = widths[size_t(c)] * scale;
                const int id = list.Layout().ColumnIdAt(c);
                QString text = list.CellText(index, c);
                if (orderRow && id == TmColumnIds::Cxl)
                    text = orderRow->Order && TmCommands::IsWorking(orderRow->Order) && !TmIsComplexLeg(*orderRow->Order)
                               ? QStringLiteral("x")
                               : QString();
                if (w > 2 * pad)
                    p.drawText(QRectF(x, y, w - 2 * pad, h), int(TmPrint::ColumnAlignment(id) | Qt::AlignVCenter), text);
                x += w;
            }
        }
    };
    return PrintDocument(job, pdfPath, printedTo);
}
