#pragma once
// Tessaro's service on the loopback framing: the frames between the vendor layer's loopback back
// end and the simulated vendor, and the typed values they carry. Objects are numbered by the
// client; every frame about an object starts with its number.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "bridges/common/LoopbackFrame.h"

namespace TessaroWire {

enum Kind : quint16 {
    // client -> service
    Open = 100, // host, port, user, group, password
    CloseConnection = 101,
    QuoteMonitor = 110,  // id, symbol
    QuoteStop = 111,     // id
    BookMonitor = 120,   // id, symbol
    BookStop = 121,      // id
    ChartSnapshot = 130, // id, symbol, count, interval in minutes
    ObjectClosed = 140,  // id
    // service -> client
    Status = 150,          // status, text
    ConnectionError = 151, // code, text
    QuoteImage = 160,      // id, fields
    QuoteUpdate = 161,     // id, changed fields in order
    ObjectError = 162,     // id, code, text
    BookImage = 170,       // id, row count, rows
    BookRow = 171,         // id, event, row, second row, cells
    ChartHistory = 180,    // id, code, arrays
    ChartUpdate = 181,     // id, flag
    // a test's command to the simulated vendor, a text (see the service)
    SimCommand = 199,
};

// Row events of a book, numbered as the book's sink events.
enum BookEvent : qint32 { AddRow = 3, UpdateRow = 4, DeletedRow = 5, MoveRow = 6 };

// A typed value: empty, a 32-bit integer, a double, a text, a date (days since 1899-12-30, the
// fraction the time of day) or a boolean.
struct Value {
    enum Type : quint8 { Empty = 0, Int = 1, Double = 2, Text = 3, Date = 4, Bool = 5 };
    Type type = Empty;
    qint32 i = 0;
    double d = 0;
    QString s;

    static Value OfInt(qint32 v) { return {Int, v, 0, {}}; }
    static Value OfDouble(double v) { return {Double, 0, v, {}}; }
    static Value OfText(QString v) { return {Text, 0, 0, std::move(v)}; }
    static Value OfDate(double v) { return {Date, 0, v, {}}; }
    bool IsEmpty() const { return type == Empty; }
};

// A numbered value (a field of a quote, a cell of a row).
using Field = std::pair<qint32, Value>;
using Fields = QList<Field>;
// A numbered array (a chart's bar field).
using Array = std::pair<qint32, QList<Value>>;

// Bounds of what a reader accepts: a frame holds at most this many fields, rows or elements.
constexpr qint32 MaxCount = 1 << 20;

void PutValue(Loopback::CFrameWriter& w, const Value& v);
bool GetValue(Loopback::CFrameReader& r, Value& v);
void PutFields(Loopback::CFrameWriter& w, const Fields& fields);
bool GetFields(Loopback::CFrameReader& r, Fields& fields);
void PutArrays(Loopback::CFrameWriter& w, const QList<Array>& arrays);
bool GetArrays(Loopback::CFrameReader& r, QList<Array>& arrays);

} // namespace TessaroWire

class QDateTime;
namespace TessaroWire {
// Dates as the service writes them: days since 1899-12-30 00:00 local time, the fraction the
// time of day.
double ToDate(const QDateTime& t);
// False for a value past what a date can hold.
bool FromDate(double date, QDateTime& t);
} // namespace TessaroWire
