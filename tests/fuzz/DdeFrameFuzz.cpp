// The DDE layer's frame reader with any byte stream, cut at any places: it never reads past what
// it holds, a frame it gives encodes back to the bytes it came from, and once Bad it stays Bad.
#include <QByteArray>

#include "dde/layer/DdeFrame.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const size_t cut = in.Byte();
    const QByteArray bytes(reinterpret_cast<const char*>(in.Pos()), qsizetype(in.Left()));
    Dde::CFrameReader reader;
    qsizetype fed = 0, consumed = 0;
    const qsizetype step = qsizetype(cut % 17) + 1;
    while (fed < bytes.size()) {
        const qsizetype n = qMin(step, bytes.size() - fed);
        reader.Append(bytes.constData() + fed, n);
        fed += n;
        Dde::Frame f;
        for (;;) {
            const auto r = reader.Next(f);
            if (r != Dde::CFrameReader::Result::Frame) {
                if (r == Dde::CFrameReader::Result::Bad) {
                    FUZZ_CHECK(reader.IsBad());
                    FUZZ_CHECK(reader.Next(f) == Dde::CFrameReader::Result::Bad);
                    return 0;
                }
                break;
            }
            const QByteArray again = Dde::Encode(f);
            FUZZ_CHECK(!again.isEmpty());
            FUZZ_CHECK(bytes.mid(consumed, again.size()) == again);
            consumed += again.size();
            FUZZ_CHECK(f.item.size() <= Dde::MaxTextBytes);
        }
        FUZZ_CHECK(reader.Buffered() == fed - consumed);
    }
    return 0;
}
