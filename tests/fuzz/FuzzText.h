#pragma once
// The input as a text, in both forms a text reader meets: its bytes as UTF-8, and again as UTF-16.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzCheck.h"

template <class Check> void CheckBothTextForms(const uint8_t* data, size_t size, Check check)
{
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    check(QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2)));
}

// A record's written line read and written again, twice: each read takes the line whole and the
// second writing is the first's. Returns the settled line.
template <class R, bool (R::*Parse)(QStringView), QString (R::*Format)() const> QString SettledLine(const QString& once)
{
    R second;
    FUZZ_CHECK((second.*Parse)(once));
    const QString twice = (second.*Format)();
    R third;
    FUZZ_CHECK((third.*Parse)(twice));
    FUZZ_CHECK((third.*Format)() == twice);
    return twice;
}
