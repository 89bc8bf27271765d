#include "bridges/common/TessaroWire.h"

namespace TessaroWire {

void PutValue(Loopback::CFrameWriter& w, const Value& v)
{
    w.PutU8(v.type);
    switch (v.type) {
    case Value::Int:
    case Value::Bool: w.PutI32(v.i); break;
    case Value::Double:
    case Value::Date: w.PutF64(v.d); break;
    case Value::Text: w.PutText(v.s); break;
    case Value::Empty: break;
    }
}

bool GetValue(Loopback::CFrameReader& r, Value& v)
{
    quint8 type;
    if (!r.GetU8(type)) return false;
    v = Value();
    switch (type) {
    case Value::Empty: return true;
    case Value::Int:
    case Value::Bool: v.type = Value::Type(type); return r.GetI32(v.i);
    case Value::Double:
    case Value::Date: v.type = Value::Type(type); return r.GetF64(v.d);
    case Value::Text: v.type = Value::Text; return r.GetText(v.s);
    default: return false;
    }
}

namespace {

// A count that the rest of the body could hold (each entry takes at least minBytes).
bool GetCount(Loopback::CFrameReader& r, qint32& n, int minBytes)
{
    return r.GetI32(n) && n >= 0 && n <= MaxCount && qint64(n) * minBytes <= r.Left();
}

} // namespace

void PutFields(Loopback::CFrameWriter& w, const Fields& fields)
{
    w.PutI32(qint32(fields.size()));
    for (const Field& f : fields) {
        w.PutI32(f.first);
        PutValue(w, f.second);
    }
}

bool GetFields(Loopback::CFrameReader& r, Fields& fields)
{
    qint32 n;
    if (!GetCount(r, n, 5)) return false;
    fields.clear();
    fields.reserve(n);
    for (qint32 k = 0; k < n; ++k) {
        Field f;
        if (!r.GetI32(f.first) || !GetValue(r, f.second)) return false;
        fields.append(std::move(f));
    }
    return true;
}

void PutArrays(Loopback::CFrameWriter& w, const QList<Array>& arrays)
{
    w.PutI32(qint32(arrays.size()));
    for (const Array& a : arrays) {
        w.PutI32(a.first);
        w.PutI32(qint32(a.second.size()));
        for (const Value& v : a.second)
            PutValue(w, v);
    }
}

bool GetArrays(Loopback::CFrameReader& r, QList<Array>& arrays)
{
    qint32 n;
    if (!GetCount(r, n, 8)) return false;
    arrays.clear();
    for (qint32 k = 0; k < n; ++k) {
        Array a;
        qint32 count;
        if (!r.GetI32(a.first) || !GetCount(r, count, 1)) return false;
        a.second.reserve(count);
        for (qint32 e = 0; e < count; ++e) {
            Value v;
            if (!GetValue(r, v)) return false;
            a.second.append(std::move(v));
        }
        arrays.append(std::move(a));
    }
    return true;
}

} // namespace TessaroWire

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace TessaroWire {

namespace {
const QDate kEpoch(1899, 12, 30);
}

double ToDate(const QDateTime& t)
{
    const qint64 days = kEpoch.daysTo(t.date());
    const double seconds = t.time().msecsSinceStartOfDay() / 1000.0;
    return double(days) + seconds / 86400.0;
}

bool FromDate(double date, QDateTime& t)
{
    // The service's dates run from year 100 to 9999.
    if (!std::isfinite(date) || date < -657434.0 || date >= 2958466.0) return false;
    const double whole = std::trunc(date);
    // Before the epoch the fraction still counts forward from midnight.
    const double fraction = std::fabs(date - whole);
    qint64 seconds = qint64(std::llround(fraction * 86400.0));
    qint64 days = qint64(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += date < 0 ? -1 : 1;
    }
    // Wall-clock fields: no zone's gaps apply.
    t = QDateTime(kEpoch.addDays(days), QTime(0, 0).addSecs(int(seconds)), QTimeZone::utc());
    return t.isValid();
}

} // namespace TessaroWire
