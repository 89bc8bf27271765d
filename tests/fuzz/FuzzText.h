#pragma once
// The input as a text, in both forms a text reader meets: its bytes as UTF-8, and again as UTF-16.
#include <QString>

#include <cstddef>
#include <cstdint>

template <class Check> void CheckBothTextForms(const uint8_t* data, size_t size, Check check)
{
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    check(QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2)));
}
