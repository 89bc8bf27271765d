// The loopback framing's stream cutter and body reader with any bytes, fed in pieces: a frame it
// gives is the bytes it came from, once failed it stays failed, and the typed-value readers of
// Tessaro's frames never read past a body.
#include <QByteArray>

#include "bridges/common/LoopbackFrame.h"
#include "bridges/common/TessaroWire.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const qsizetype step = qsizetype(in.Byte() % 23) + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(in.Pos()), qsizetype(in.Left()));
    Loopback::CFrameDecoder decoder;
    qsizetype fed = 0, consumed = 0;
    while (fed < bytes.size()) {
        const qsizetype n = qMin(step, bytes.size() - fed);
        decoder.Feed(bytes.mid(fed, n));
        fed += n;
        quint16 kind;
        QByteArray body;
        while (decoder.Next(kind, body)) {
            FUZZ_CHECK(quint32(body.size()) <= Loopback::MaxBody);
            FUZZ_CHECK(bytes.mid(consumed + Loopback::HeaderBytes, body.size()) == body);
            consumed += Loopback::HeaderBytes + body.size();
            // Each reader on the body: it ends inside it, whatever it holds.
            Loopback::CFrameReader fields(body);
            TessaroWire::Fields f;
            if (TessaroWire::GetFields(fields, f)) FUZZ_CHECK(f.size() <= TessaroWire::MaxCount);
            Loopback::CFrameReader arrays(body);
            QList<TessaroWire::Array> a;
            TessaroWire::GetArrays(arrays, a);
            Loopback::CFrameReader values(body);
            TessaroWire::Value v;
            while (TessaroWire::GetValue(values, v)) {
            }
            FUZZ_CHECK(values.Left() >= 0);
        }
        if (decoder.Failed()) {
            FUZZ_CHECK(!decoder.Next(kind, body));
            return 0;
        }
    }
    return 0;
}
