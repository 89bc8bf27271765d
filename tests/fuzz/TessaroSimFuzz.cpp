// orvix-vendorsim's Tessaro service with any frames from a client: what it reads of each frame
// stays inside the body, and it keeps serving (a frame after the noise is still answered).
#include <QByteArray>

#include "bridges/vendorsim/TessaroService.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    CSimOptions options;
    CTessaroService service(options);
    // A channel that is never connected: the service's answers are dropped.
    Loopback::CChannel channel;
    service.OnOpen(channel);
    while (in.Left() >= 3) {
        const quint16 kind = quint16(100 + in.Byte() % 100);
        const qsizetype length = qMin<qsizetype>(in.Byte(), qsizetype(in.Left()));
        QByteArray body(reinterpret_cast<const char*>(in.Pos()), length);
        for (qsizetype i = 0; i < length; ++i)
            in.Byte();
        // A command is one the service knows, so that the noise reaches its verbs.
        if (kind == TessaroWire::SimCommand)
            body = Loopback::CFrameWriter(0).PutBytes(body).Frame().mid(Loopback::HeaderBytes);
        service.OnFrame(channel, kind, body);
    }
    service.OnFrame(channel, TessaroWire::QuoteMonitor,
                    Loopback::CFrameWriter(0).PutI32(1).PutText("VOD.L").Frame().mid(Loopback::HeaderBytes));
    service.OnClosed(channel);
    FUZZ_CHECK(service.LoggedIn() == 0);
    return 0;
}
