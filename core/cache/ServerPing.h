#pragma once
// Round-trip times of the servers of a server list: one ICMP echo request each, all
// in flight together (unprivileged ping sockets).
#include <QList>
#include <QStringList>

// The round-trip time of each address in milliseconds, -1 for one that did not answer
// within timeoutMs (or could not be asked: a name, or no ping socket). The whole wait
// takes at most totalMs.
QList<int> PingServers(const QStringList& addresses, int timeoutMs = 2000, int totalMs = 3000);
