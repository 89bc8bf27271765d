#pragma once
// What the automation server takes from one bus call, and how its connection reads the bus.
//
// libdbus stops reading a connection while the messages it has read and not yet freed pass 63 MiB
// (or their file descriptors pass its count), and starts again from the thread that frees the last
// of them. QtDBus reads on a thread of its own while the server frees its calls on the
// user-interface thread, and a socket notifier cannot be switched on from another thread: the
// connection then never reads again, and the server is deaf to every client until it restarts.
// One call over that size does it, and so does a burst of calls while the user-interface thread is
// busy. The server's connection therefore reads without that limit (AxLiftReceiveThrottle), and the
// server bounds each call itself, before anything else is done with it (AxOversizeArguments).
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace AxBus {
// The longest text a call may carry anywhere in its arguments (a record's keys and values
// included): far above any symbol, account, identifier or mail text (a mail sends 250).
inline constexpr qsizetype MaxTextArgument = 4096;
// The size of all of a call's arguments together: each text counts its characters, every other
// value one.
inline constexpr qsizetype MaxCallSize = 65536;
// The calls of one sender waiting for their turn, counted as MaxCallSize counts (about 32 MB):
// a client that sends faster than the server serves has its further calls refused, not kept.
inline constexpr qsizetype MaxQueuedSize = qsizetype(16) << 20;
} // namespace AxBus

// Lets the connection read whatever its peers send, however much is still held; false when the
// bus library does not offer it (the connection keeps libdbus's limits).
bool AxLiftReceiveThrottle(const QDBusConnection& bus);

// The bytes of the messages waiting in the connection's outgoing queue, not yet taken by the bus
// daemon; -1 when the bus library does not say.
qint64 AxOutgoingBytes(const QDBusConnection& bus);

// Why the call's arguments are refused for their size (e.g. "a text of 10000000 characters is
// over the limit of 4096"); empty when they are within the limits. It stops at the first value
// past a limit. size, when given, gets the arguments' size as MaxCallSize counts it.
QString AxOversizeArguments(const QDBusMessage& call, qsizetype* size = nullptr);
