// The binary codec's readers over any bytes: the first byte of each step picks a reader,
// which runs at the cursor up to the end of the input. A reader never moves the cursor
// past the end, leaves it alone when it fails, and what it read writes back to the same
// value (and, for the texts and digit forms, to the same bytes).
#include <QString>
#include <vector>

#include "protocol/framework/BinCode.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using Bytes = const unsigned char*;

// A reader of a number in five bytes at most, whose writer gives back as many bytes as its size says.
template <class T, class Get, class Put, class SizeOf>
void ReadNumber(Bytes& p, Bytes end, Get get, Put put, SizeOf sizeOf)
{
    const Bytes at = p;
    T v = 0;
    if (!get(p, end, v)) {
        FUZZ_CHECK(p == at);
        return;
    }
    FUZZ_CHECK(p > at && p <= end && p - at <= 5);
    unsigned char out[8];
    unsigned char* w = out;
    put(w, v);
    FUZZ_CHECK(w - out == sizeOf(v));
    const unsigned char* r = out;
    T again = 0;
    FUZZ_CHECK(get(r, w, again) && again == v && r == w);
}

// A reader of a text whose writer gives back the bytes read.
template <class Get, class Put> void ReadText(Bytes& p, Bytes end, Get get, Put put, bool sameBytes = true)
{
    const Bytes at = p;
    QString text;
    if (!get(p, end, text)) {
        FUZZ_CHECK(p == at);
        return;
    }
    FUZZ_CHECK(p > at && p <= end);
    std::vector<unsigned char> out(size_t(p - at) + 8);
    unsigned char* w = out.data();
    put(w, text);
    FUZZ_CHECK(w - out.data() == p - at);
    if (sameBytes) FUZZ_CHECK(memcmp(out.data(), at, size_t(p - at)) == 0);
    const unsigned char* r = out.data();
    QString again;
    FUZZ_CHECK(get(r, w, again) && again == text && r == w);
}

void ReadStopBitText(Bytes& p, Bytes end)
{
    const Bytes at = p;
    QString text;
    const int n = GetStopBitString(p, end, text);
    if (n < 0) {
        FUZZ_CHECK(p == at);
        return;
    }
    FUZZ_CHECK(n >= 1 && p == at + n && p <= end);
    std::vector<unsigned char> out(size_t(n) + 8);
    unsigned char* w = out.data();
    const int written = PutStopBitString(w, text);
    // An empty text is the one byte 0x80; the bytes of another text come back as they were.
    FUZZ_CHECK(written == n && memcmp(out.data(), at, size_t(n)) == 0);
}

void ReadStopBitBytes(Bytes& p, Bytes end, int room)
{
    const Bytes at = p;
    unsigned char buffer[64];
    const int n = GetStopBitBytes(buffer, p, end, room);
    if (n < 0) {
        FUZZ_CHECK(p == at);
        return;
    }
    FUZZ_CHECK(n <= room && p > at && p <= end && memcmp(buffer, at, size_t(n)) == 0);
    FUZZ_CHECK(p[-1] & 0x80);
}

void ReadRecordHead(Bytes& p, Bytes end, int lengthBytes)
{
    BinRecordHead head;
    if (!GetBinRecordHead(p, end, lengthBytes, head)) return;
    FUZZ_CHECK(head.end == p + head.length && head.end <= end);
    FUZZ_CHECK(head.fields > p && head.fields <= head.end);
    p = head.fields; // read on inside the record
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes p = data;
    const Bytes end = data + size;
    while (p < end) {
        const unsigned char op = *p++;
        switch (op % 13) {
        case 0: ReadNumber<quint32>(p, end, CBinCode::GetUInt, CBinCode::PutUInt, CBinCode::SizeOfUInt); break;
        case 1: ReadNumber<qint32>(p, end, CBinCode::GetInt, CBinCode::PutInt, CBinCode::SizeOfInt); break;
        case 2: ReadText(p, end, CBinCode::GetShortString, CBinCode::PutShortString); break;
        case 3: ReadText(p, end, CBinCode::GetLongString, CBinCode::PutLongString); break;
        case 4: ReadText(p, end, CBinCode::GetSixDigits, CBinCode::PutSixDigits); break;
        case 5: ReadText(p, end, CBinCode::GetEightDigits, CBinCode::PutEightDigits); break;
        case 6: ReadStopBitText(p, end); break;
        case 7: ReadStopBitBytes(p, end, 1 + (op >> 4) * 4); break;
        case 8: {
            qint32 v;
            const Bytes at = p;
            if (CBinCode::GetInt32(p, end, v))
                FUZZ_CHECK(p == at + 4 && p <= end);
            else
                FUZZ_CHECK(p == at && end - p < 4);
            break;
        }
        case 9: {
            unsigned char b;
            if (CBinCode::GetByte(p, end, b)) FUZZ_CHECK(b == p[-1] && p <= end);
            break;
        }
        case 10: ReadRecordHead(p, end, 1); break;
        case 11: ReadRecordHead(p, end, 2); break;
        default: break; // a step that reads nothing
        }
        FUZZ_CHECK(p <= end);
    }
    return 0;
}
