#pragma once
// Small helpers over POSIX TCP sockets (IPv4).
#include <QByteArray>
#include <QString>

struct sockaddr_in;

namespace Net {

// A TCP socket, non-blocking and close-on-exec; -1 on failure (errno set).
int NewTcpSocket();
// A dotted address, or else the first IPv4 address that the name resolves to.
bool Resolve(const QByteArray& host, int port, sockaddr_in& addr);
// Starts a non-blocking connect; 0 when it completed or is under way, else errno.
int StartConnect(int fd, const QByteArray& host, int port);
// A listening socket on 127.0.0.1 (port 0: one the system chooses); -1 on failure, with
// *failedStep 1 when the socket could not be made or bound, 2 when it could not listen.
int ListenLoopback(int port, int backlog, int* failedStep = nullptr);
// Accepts one connection as a non-blocking socket; -1 when none (errno set).
int AcceptOne(int listenFd, QString* peerIp = nullptr, int* peerPort = nullptr);

// Writes what the socket takes now, moving data and len on. 0 when everything went or
// the socket would block (len > 0 then); otherwise the error code.
int SendNow(int fd, const char*& data, int& len);

bool LocalAddress(int fd, QString& ip, int& port);
bool PeerAddress(int fd, QString& ip, int& port);
QString ComputerName();

bool SetNoDelay(int fd, bool on);
bool GetNoDelay(int fd);
bool SetBufferSizes(int fd, int receive, int send);
void SetLingerReset(int fd); // a close resets the connection
int PendingError(int fd);    // SO_ERROR
void Close(int& fd);

// The owner (user id) of the open TCP socket whose own address is ip:port (IPv4, dotted),
// read from the kernel's socket table text (the lines of /proc/net/tcp, or of tcp6 where the
// address is IPv4-mapped); -1 when no open socket of the table has that address.
qint64 SocketOwnerInTable(const QByteArray& table, const QString& ip, int port);
// The same from the kernel's tables of this machine: who owns the far end of a loopback connection.
qint64 LoopbackSocketOwner(const QString& ip, int port);

} // namespace Net
