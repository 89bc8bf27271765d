#pragma once
// Quillon's service on the loopback framing, as the simulated vendor speaks it (the bridge's side
// states the same kinds in bridges/quillon/vendor/QuillonWire.h).
#include <QtGlobal>

namespace QuillonSimWire {
enum Kind : quint16 {
    Login = 200,   // i32 service, bytes user, bytes password, i64 flags
    Request = 201, // bytes name, bytes symbol, i32 count, count x i64, bytes text
    Info = 202,    // none: the service answers with its build
    Build = 211,   // i32 build
    Event = 210,   // i32 type, i32 status, bytes symbol, bytes data
};
constexpr qint32 MaxNumbers = 16;
} // namespace QuillonSimWire
