#pragma once
// Printing through QPrinter: a document of pages, each drawn by the caller, goes to the default
// printer, or to a PDF file when the caller names one or when the machine has no printer.
#include <QRect>
#include <QString>
#include <functional>

#include "platformgui/Wnd.h"

class QPainter;

struct CPrintJob {
    QString title; // the document's name (also the PDF's file name when none is given)
    int pageCount = 1;
    bool landscape = false;
    // Draws page (0-based) into the page rectangle (device pixels, margins excluded).
    std::function<void(QPainter& painter, const QRect& page, int pageIndex)> drawPage;
};

bool HasPrinter();
// The PDF a job without a printer writes: <folder>/<title>.pdf, the title stripped of what a file
// name may not hold (never a path of its own).
QString PrintPdfPath(const QString& folder, const QString& title);
// Prints the job; pdfPath empty: the default printer, or the documents folder's PDF when there is
// no printer. The path printed to is returned in *pPrintedTo. False when nothing was printed.
bool PrintDocument(const CPrintJob& job, const QString& pdfPath = {}, QString* pPrintedTo = nullptr);
// The window as it is on screen, fitted to one page.
bool PrintWindow(CWnd* pWnd, const QString& title, const QString& pdfPath = {}, QString* pPrintedTo = nullptr);
