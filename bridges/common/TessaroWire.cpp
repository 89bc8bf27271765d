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
