// The readers of the bundles' dialog, menu and accelerator templates with any bytes: the
// first byte picks the reader. A template that reads writes again, and what it writes reads
// back to the same bytes.
#include <QByteArray>

#include "platform/ResTemplates.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
template <class T> void RoundTrip(QByteArrayView data)
{
    T t;
    if (!T::Read(data, t)) return;
    const QByteArray written = t.Write();
    T again;
    FUZZ_CHECK(T::Read(written, again));
    FUZZ_CHECK(again.Write() == written);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0: RoundTrip<CDialogTemplate>(rest); break;
    case 1: RoundTrip<CMenuTemplate>(rest); break;
    case 2: RoundTrip<CToolbarTemplate>(rest); break;
    default: RoundTrip<CAccelTemplate>(rest); break;
    }
    return 0;
}
