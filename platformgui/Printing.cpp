#include "platformgui/Printing.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

bool HasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString PrintPdfPath(const QString& folder, const QString& title)
{
    QString name;
    for (QChar c : title) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.') name += c;
    }
    while (name.startsWith(u'.')) name.remove(0, 1);
    name = name.trimmed().left(100);
    if (name.isEmpty()) name = QStringLiteral("Print");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

bool PrintDocument(const CPrintJob& job, const QString& pdfPath, QString* pPrintedTo)
{
    if (!job.drawPage || job.pageCount <= 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QString target = pdfPath;
    if (target.isEmpty() && !HasPrinter()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty()) folder = QDir::homePath();
        target = PrintPdfPath(folder, job.title);
    }
    if (!target.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(QPoint(0, 0), page.size());
    for (int i = 0; i < job.pageCount; ++i) {
        if (i > 0 && !printer.newPage()) return false;
        painter.save();
        job.drawPage(painter, area, i);
        painter.restore();
    }
    const bool ok = painter.end();
    if (ok && pPrintedTo) *pPrintedTo = target.isEmpty() ? printer.printerName() : target;
    return ok;
}

bool PrintWindow(CWnd* pWnd, const QString& title, const QString& pdfPath, QString* pPrintedTo)
{
    if (!pWnd || !pWnd->GetWidget()) return false;
    const QPixmap picture = pWnd->GetWidget()->grab();
    CPrintJob job;
    job.title = title;
    job.landscape = picture.width() > picture.height();
    job.drawPage = [&picture](QPainter& painter, const QRect& page, int) {
        const QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), fitted), picture);
    };
    return PrintDocument(job, pdfPath, pPrintedTo);
}
