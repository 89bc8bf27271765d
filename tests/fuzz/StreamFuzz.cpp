// The stream cutters of both socket kinds over any byte stream, fed in pieces of varied
// sizes: the data socket's (FrameCut::CutFrames over a held buffer) and the quote link's
// (CBaseSocket, compressed stream included). Both must give the frames that cutting the
// whole stream at once gives, and fail where it fails.
//
// The first byte holds the piece sizes' seed and a mode bit. In compressed mode the
// input is a plain part and a tail: the stream is the plain part, a compression message
// switching compression on, then the tail deflated in pieces (Z_SYNC_FLUSH), as a quote
// server sends it; its uncompressed twin has the tail as it stands.
#include <QByteArray>
#include <algorithm>
#include <vector>
#include <zlib.h>

#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/BaseSocket.h"
#include "protocol/transport/FrameCut.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

struct Cut {
    std::vector<QByteArray> frames;
    std::vector<int> types;
    const char* error = nullptr;
    qsizetype switchAt = -1; // offset of the first compression message that switches compression on
};

bool SameError(const char* a, const char* b)
{
    return a == b || (a && b && strcmp(a, b) == 0);
}

// The whole stream at once.
Cut CutWhole(const QByteArray& stream)
{
    Cut c;
    qsizetype at = 0;
    const FrameCut::CutResult r =
        FrameCut::CutFrames(stream.constData(), int(stream.size()), [&](std::unique_ptr<CBaseMsg> msg) {
            const qsizetype size = msg->FrameBuffer().size();
            const int type = msg->GetType();
            if (type == MsgTypes::CompressionMsg && c.switchAt < 0) {
                CCompressionMsg cm(*msg); // takes the frame over
                cm.Decode();
                if (cm.m_CompressMsgs) c.switchAt = at;
                c.frames.push_back(cm.FrameBuffer());
            } else {
                c.frames.push_back(msg->FrameBuffer());
            }
            c.types.push_back(type);
            at += size;
            return true;
        });
    c.error = r.error;
    FUZZ_CHECK(r.used == at && r.used <= stream.size());
    return c;
}

class Pieces {
public:
    explicit Pieces(unsigned seed) : m_state(seed * 2654435761u + 1) {}
    int Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 7) == 0 ? 1 + int(m_state >> 8) % 4096 : 1 + int(m_state >> 8) % 23;
    }

private:
    quint32 m_state;
};

// As a data socket does: a held buffer, cut after every receive; pings are consumed.
void CutLikeDataSocket(const QByteArray& stream, unsigned seed, const Cut& whole)
{
    // The socket's 1 MiB, or what the stream needs of it.
    const int kBuffer = int(qMin<qsizetype>(1 << 20, stream.size() + 1));
    std::unique_ptr<char[]> area(new char[size_t(kBuffer)]);
    char* const data = area.get();
    int held = 0, missing = 0;
    std::vector<QByteArray> frames;
    const char* error = nullptr;
    Pieces pieces(seed);
    for (qsizetype pos = 0; pos < stream.size() && !error;) {
        const int n = int(std::min<qsizetype>({qsizetype(pieces.Next()), stream.size() - pos, kBuffer - 1 - held}));
        memcpy(data + held, stream.constData() + pos, size_t(n));
        pos += n;
        held += n;
        const FrameCut::CutResult r = FrameCut::CutFrames(
            data, held,
            [&](std::unique_ptr<CBaseMsg> msg) {
                if (msg->GetType() != MsgTypes::PingMsg) frames.push_back(msg->FrameBuffer());
                return true;
            },
            &missing);
        error = r.error;
        memmove(data, data + r.used, size_t(held - r.used));
        held -= r.used;
        int total = 0;
        if (!error && FrameCut::PeekFrame(data, held, total) == FrameCut::Peek::Ready && held < total)
            FUZZ_CHECK(missing == total - held);
    }
    std::vector<QByteArray> expected;
    for (size_t i = 0; i < whole.frames.size(); ++i)
        if (whole.types[i] != MsgTypes::PingMsg) expected.push_back(whole.frames[i]);
    FUZZ_CHECK(frames == expected);
    FUZZ_CHECK(SameError(error, whole.error));
}

class Link final : public CQuoteLink {
public:
    void SetLinkBad(const char* text) override
    {
        bad = true;
        why = text;
    }
    void SetPeerAddress(const QString&, int) override {}
    void QueueReceived(const std::vector<CBaseMsg*>& msgs) override
    {
        for (CBaseMsg* m : msgs) {
            frames.push_back(m->FrameBuffer());
            delete m;
        }
    }
    bool bad = false;
    const char* why = nullptr;
    std::vector<QByteArray> frames;
};

class Socket final : public CBaseSocket {
public:
    int pings = 0;

protected:
    // The answer is one whole frame: a text ping without a body.
    bool AnswerPing(const char* header, int len) override
    {
        FUZZ_CHECK(len == Frame::HeaderLen);
        int bodyLen = -1, type = 0;
        FUZZ_CHECK(CBaseMsg::ReadTextHeader(header, bodyLen, type) && bodyLen == 0 && type == MsgTypes::PingMsg);
        ++pings;
        return true;
    }
};

QByteArray Deflate(const char* p, size_t n, unsigned seed)
{
    z_stream z{};
    FUZZ_CHECK(deflateInit(&z, Z_DEFAULT_COMPRESSION) == Z_OK);
    QByteArray out;
    Pieces pieces(seed ^ 0x5A);
    size_t pos = 0;
    do {
        const size_t step = qMin(size_t(pieces.Next()), n - pos);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p + pos));
        z.avail_in = uInt(step);
        pos += step;
        do {
            char chunk[4096];
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            FUZZ_CHECK(deflate(&z, Z_SYNC_FLUSH) != Z_STREAM_ERROR);
            out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        } while (z.avail_out == 0);
    } while (pos < n);
    deflateEnd(&z);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const unsigned char first = in.Byte();
    const unsigned seed = first >> 1;
    const bool compressed = first & 1;
    QByteArray stream, plain;
    qsizetype switchFrameAt = -1;
    if (compressed) {
        size_t n;
        const char* head = in.Take(in.U16(), n);
        plain = QByteArray(head, qsizetype(n));
        CCompressionMsg on;
        on.m_CompressMsgs = true;
        QByteArray frame;
        FUZZ_CHECK(on.Encode(frame));
        switchFrameAt = plain.size();
        plain += frame;
        stream = plain;
        const char* tail = in.Take(in.Left(), n);
        plain.append(tail, qsizetype(n));
        stream += Deflate(tail, n, seed);
    } else {
        size_t n;
        const char* all = in.Take(in.Left(), n);
        stream = plain = QByteArray(all, qsizetype(n));
    }

    const Cut whole = CutWhole(plain);
    CutLikeDataSocket(plain, seed, whole);

    Link link;
    Socket socket;
    socket.SetConnection(&link);
    Pieces pieces(seed);
    for (qsizetype pos = 0; pos < stream.size();) {
        const int n = int(qMin<qsizetype>(pieces.Next(), stream.size() - pos));
        const bool ok = socket.TakeReceived(stream.constData() + pos, n);
        pos += n;
        FUZZ_CHECK(ok == !link.bad);
        if (!ok) break;
    }
    // Compared only when the stream switches where it was meant to (the plain part may
    // hold a switch of its own, or leave the cut out of step with the message).
    if (whole.switchAt != switchFrameAt) return 0;
    // Pings are answered and never passed on.
    std::vector<QByteArray> expected;
    int pings = 0;
    for (size_t i = 0; i < whole.frames.size(); ++i) {
        pings += whole.types[i] == MsgTypes::PingMsg;
        if (whole.types[i] != MsgTypes::CompressionMsg && whole.types[i] != MsgTypes::PingMsg)
            expected.push_back(whole.frames[i]);
    }
    FUZZ_CHECK(link.frames == expected);
    FUZZ_CHECK(socket.pings == pings);
    FUZZ_CHECK(link.bad == (whole.error != nullptr));
    if (link.bad) FUZZ_CHECK(SameError(link.why, whole.error));
    FUZZ_CHECK(socket.Compressed() == compressed);
    return 0;
}
