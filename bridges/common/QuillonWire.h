#pragma once
// Quillon's service on the loopback framing, between VendorQ's loopback back end and
// orvix-vendorsim. A connection opens with the hello 'Q' and a login; the client then passes
// requests on, and the service sends the events of that connection, their data laid out as
// VendorQ's readers take them.
#include <QtGlobal>

namespace QuillonWire {
enum Kind : quint16 {
    // client -> service
    Login = 200,      // i32 service, bytes user, bytes password, i64 flags
    Request = 201,    // bytes name, bytes symbol, i32 count, count x i64, bytes text
    Info = 202,       // none: the service answers with its build
    SimCommand = 203, // bytes text: a test's command to the simulated service (see the service)
    Build = 211,      // i32 build
    // service -> client
    Event = 210, // i32 type, i32 status, bytes symbol, bytes data
};
constexpr qint32 MaxNumbers = 16;
} // namespace QuillonWire
