#pragma once
// What the fuzz targets share: a check that ends the run (the fuzzer keeps the input),
// and a reader of the input's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Takes values from the front of the input; past its end every value is 0.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

    size_t Left() const { return size_t(m_end - m_p); }
    const uint8_t* Pos() const { return m_p; }
    uint8_t Byte() { return m_p < m_end ? *m_p++ : 0; }
    // Little-endian; each part read in turn.
    uint16_t U16()
    {
        const uint16_t lo = Byte();
        return uint16_t(lo | Byte() << 8);
    }
    uint32_t U32()
    {
        const uint32_t lo = U16();
        return lo | uint32_t(U16()) << 16;
    }
    uint64_t U64()
    {
        const uint64_t lo = U32();
        return lo | uint64_t(U32()) << 32;
    }
    double Double()
    {
        const uint64_t bits = U64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // Up to n bytes (fewer at the end).
    const char* Take(size_t n, size_t& got)
    {
        got = n < Left() ? n : Left();
        const char* p = reinterpret_cast<const char*>(m_p);
        m_p += got;
        return p;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

// In the normal build every target is in one program, fuzz_replay: each registers its entry
// point (renamed by the build) under its name.
#ifdef ORVIX_FUZZ_TARGET
using FuzzEntry = int (*)(const uint8_t* data, size_t size);
bool RegisterFuzzTarget(const char* name, FuzzEntry entry);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
namespace {
[[maybe_unused]] const bool fuzzTargetRegistered = RegisterFuzzTarget(ORVIX_FUZZ_TARGET, &LLVMFuzzerTestOneInput);
} // namespace
#endif
