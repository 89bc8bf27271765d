#pragma once
// Field by field writes of a reused message that leave a field alone when it already holds the
// value: a reset then writes only the memory the last message changed, and the lines of the fields
// no frame set stay shared with the threads that read them.
#include <QString>
#include <cstring>
#include <type_traits>

template <class T> inline void AssignChanged(T& field, const T& value)
{
    if constexpr (std::is_trivially_copyable_v<T>) {
        // Compared as bits: -0.0 and NaN are written as they are; arrays too.
        if (memcmp(&field, &value, sizeof(T)) != 0) memcpy(&field, &value, sizeof(T));
    } else if constexpr (std::is_same_v<T, QString>) {
        if (field.isNull() != value.isNull() || field != value) field = value;
    } else {
        if (!(field == value)) field = value;
    }
}
