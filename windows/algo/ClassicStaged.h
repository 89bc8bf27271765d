#pragma once
// The classic algo window's stage files, headless: the staged-order file (".\$JuxAoe.dat" and the
// trader's templates), the template arithmetic, the splits of Create and the import lines.
//
// A staged-order file is UTF-16 text: "~YYYYMMDD" (the day it was written), then one
// CStagedOrder text form per line. Import lines are "side,symbol,quantity" or, with the extra
// fields, "side,symbol,quantity,price,destination,strategy".
#include <QByteArray>
#include <QList>
#include <QString>

#include "core/trading/StagedOrder.h"

// What a template is applied to: its rows take these values, their quantities spread Qty.
struct CAoeTemplateTarget {
    QString side;
    QString sym;
    QString price;
    QString dest;
    QString strategy;
    qint32 qty = 0;
};

namespace ClassicStaged {

// A staged-order or import file larger than this is not read.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
constexpr int MaxStagedLine = CStagedOrder::MaxLine;
constexpr int MaxDateText = 21;
constexpr int MaxImportLine = 511;
constexpr int MaxImportSide = 27;
constexpr int MaxImportField = 51;

// The bytes of a file as text: UTF-16 (either order) or UTF-8 after a byte-order mark, UTF-16
// little-endian without one.
QString DecodeFileText(const QByteArray& bytes);
// Reads a regular file of at most MaxFileBytes; false (text empty) otherwise.
bool ReadTextFile(const QString& path, QString& text);

struct CStagedFileRead {
    QList<CStagedOrder> orders;
    // Set when a date line of another day stopped the reading (the stage is not kept overnight).
    bool stale = false;
};
// The orders of a staged-order file's text. A date line of a day other than today stops the
// reading unless keepOvernight; with a template target date lines are passed over. Lines longer
// than MaxStagedLine are passed over too; a malformed field keeps the fields read before it.
CStagedFileRead ParseStagedText(const QString& text, const QString& todayYmd, bool keepOvernight, bool forTemplate);
// The whole file: a byte-order mark, "~today", then one line per order, UTF-16 little-endian.
QByteArray FormatStagedFile(const QList<CStagedOrder>& orders, const QString& todayYmd);
// Writes the file whole or not at all (a crash leaves the old one). False when it cannot be written.
bool WriteStagedFile(const QString& path, const QList<CStagedOrder>& orders, const QString& todayYmd);

// Each order's QtyPct as its share of total in percent (0 with a total of 0 or less).
void SetQtyPcts(QList<CStagedOrder>& orders, qint64 total);
// A template row's quantity: total x pct / 100 + 0.5, truncated.
qint32 TemplateQty(qint32 total, double qtyPct);
// The last of the quantities takes what they lack or exceed of total.
void BalanceTemplateQty(QList<qint32>& qtys, qint32 total);
// A template's orders applied to a target: the target's texts, the spread and balanced quantities.
QList<CStagedOrder> ApplyTemplate(const QList<CStagedOrder>& rows, const CAoeTemplateTarget& target);
// Create's splits: total / count each, the first also the remainder; none for a count below 1.
QList<qint32> SplitQuantities(qint32 total, int count);

// The side name of an import line: the codes B, S, T and C, a side name or its shown word, in
// capitals; any other text in capitals.
QString ImportSideText(const QString& side);

struct CImportLine {
    QString side;
    QString sym;
    qint32 qty = 0;
    QString price;
    QString dest;
    QString strategy;
};
// One import line of the short or the long form; false when it lacks a field or one is too long.
bool ParseImportLine(const QString& line, bool longForm, CImportLine& out);

struct CImportRead {
    enum Error { None, Read, Parse };
    QList<CImportLine> lines;
    Error error = None;
    // The line the error names, counted from 1 (blank lines between lines are not counted).
    int errorLine = 0;
};
// Every line of an import file's text, up to the first that cannot be read or parsed.
CImportRead ReadImportText(const QString& text, bool longForm);

} // namespace ClassicStaged
