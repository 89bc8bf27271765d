// A received frame of any type through MakeReceivedMsg, the factory and the class's
// Decode; what decodes is written again and must decode again. The first byte chooses
// how the rest becomes a frame: as it stands (header included), a text body under a made
// header, a binary body, or a body compressed under a routing part that announces it.
#include <QByteArray>
#include <zlib.h>

#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

QByteArray TextHeader(qsizetype bodyLen, int type)
{
    QByteArray h("1=");
    Wire::AppendZeroPadded(h, bodyLen, 6);
    h.append("~2=");
    Wire::AppendZeroPadded(h, type, 4);
    h.append('~');
    return h;
}

QByteArray MakeFrame(FuzzInput& in)
{
    const unsigned char mode = in.Byte();
    size_t n;
    switch (mode % 4) {
    case 0: {
        const char* p = in.Take(in.Left(), n);
        return QByteArray(p, qsizetype(n));
    }
    case 1: {
        const int type = in.U16() % (Frame::MaxType + 1);
        const char* p = in.Take(Frame::MaxBodyLen, n);
        return TextHeader(qsizetype(n), type) + QByteArray(p, qsizetype(n));
    }
    case 2: {
        const unsigned char type = in.Byte();
        const char* p = in.Take(Frame::MaxBinaryBodyLen, n);
        QByteArray f;
        f.append(MsgEncodings::Binary).append(char(n)).append(char(type));
        return f + QByteArray(p, qsizetype(n));
    }
    default: {
        const int type = in.U16() % (Frame::MaxType + 1);
        const char* p = in.Take(in.Left(), n);
        QByteArray packed(qsizetype(compressBound(uLong(n))), Qt::Uninitialized);
        uLongf packedLen = uLongf(packed.size());
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLen, reinterpret_cast<const Bytef*>(p), uLong(n),
                      Z_DEFAULT_COMPRESSION) != Z_OK)
            return {};
        packed.truncate(qsizetype(packedLen));
        QByteArray routing("267=");
        Wire::AppendInt(routing, qint64(n));
        routing.append("~266=1~");
        if (mode & 0x10) routing.append("273=1~");
        routing.append("12=1~");
        const QByteArray body = routing + packed;
        if (body.size() > Frame::MaxBodyLen) return {};
        return TextHeader(body.size(), type) + body;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const QByteArray frame = MakeFrame(in);
    const char* error = nullptr;
    std::unique_ptr<CBaseMsg> received = MakeReceivedMsg(frame, &error);
    if (!received) {
        FUZZ_CHECK(error != nullptr);
        return 0;
    }
    FUZZ_CHECK(received->m_totalLen == frame.size());
    bool ok = false;
    std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*received, &ok);
    FUZZ_CHECK(msg != nullptr);
    if (!ok) return 0;
    // What was read is written again and reads again (a class that only receives writes no
    // header: its frame is not read).
    QByteArray out;
    if (!msg->Encode(out)) return 0;
    std::unique_ptr<CBaseMsg> again = MakeReceivedMsg(out);
    if (!again) return 0;
    FUZZ_CHECK(again->GetType() == msg->GetType());
    bool againOk = false;
    CreateMessageOfType(*again, &againOk);
    if (!againOk) fprintf(stderr, "written again: %s\n", out.toPercentEncoding("~=").left(400).constData());
    FUZZ_CHECK(againOk);
    return 0;
}
