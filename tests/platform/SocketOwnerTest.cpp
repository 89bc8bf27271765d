// Who owns the far end of a loopback connection: the kernel's socket tables read by
// address and port, and the real table of this machine.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include "platform/Net.h"

namespace {

// Lines as /proc/net/tcp and tcp6 print them on a little-endian machine.
const QByteArray kTcp =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 111 1 0\n"
    "   1: 0100007F:D431 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001        0 222 1 0\n"
    "   2: 0100007F:D432 0100007F:1F90 06 00000000:00000000 03:00000DF4 00000000     0        0 0 3 0\n"
    "   3: 0200007F:D433 0100007F:1F90 01 00000000:00000000 00:00000000 00000000    33        0 333 1 0\n";
const QByteArray kTcp6 =
    "  sl  local_address                         remote_address                        st tx_queue rx_queue tr "
    "tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0000000000000000FFFF00000100007F:D434 0000000000000000FFFF00000100007F:1F90 01 00000000:00000000 "
    "00:00000000 00000000  1002        0 444 1 0\n";

struct OwnerCase {
    const char* what;
    QByteArray table;
    const char* ip;
    // Wider than a real port so that 0x1D431 can be passed. Cut to 16 bits it would be 0xD431 and
    // wrongly match the row of uid 1001.
    int port;
    // The uid expected from the lookup, or -1 where no owner can be told.
    qint64 uid;
};

} // namespace

TEST(SocketOwner, ReadFromTheKernelsTable)
{
    if (htonl(1) == 1) GTEST_SKIP() << "the lines are those of a little-endian machine";
    // The row for port D432 is in state 06 and shows uid 0. Read without regard to the state, it
    // would name root as the owner instead of giving -1.
    const OwnerCase cases[] = {
        {"a connected client", kTcp, "127.0.0.1", 0xD431, 1001},
        {"the listener itself", kTcp, "127.0.0.1", 0x1F90, 1000},
        {"another loopback address", kTcp, "127.0.0.2", 0xD433, 33},
        {"the same port on another address", kTcp, "127.0.0.2", 0xD431, -1},
        {"a socket in TIME_WAIT has no owner", kTcp, "127.0.0.1", 0xD432, -1},
        {"no such socket", kTcp, "127.0.0.1", 0xD435, -1},
        {"an IPv4-mapped socket of tcp6", kTcp6, "127.0.0.1", 0xD434, 1002},
        {"the remote column is not the owner's", kTcp6, "127.0.0.1", 0x1F90, -1},
        {"not an address", kTcp, "localhost", 0xD431, -1},
        {"a port out of range", kTcp, "127.0.0.1", 0x1D431, -1},
        {"a table cut short", "   1: 0100007F:D431 0100007F:1F90 01 00000000:00000000\n", "127.0.0.1", 0xD431, -1},
        {"an empty table", "", "127.0.0.1", 0xD431, -1},
    };
    for (const OwnerCase& c : cases)
        EXPECT_EQ(Net::SocketOwnerInTable(c.table, QString::fromLatin1(c.ip), c.port), c.uid) << c.what;
}

TEST(SocketOwner, AConnectionOfThisProcessIsTheUsers)
{
    int failedStep = 0;
    int listener = Net::ListenLoopback(0, 4, &failedStep);
    ASSERT_GE(listener, 0);
    QString ip;
    int port = 0;
    // The listener was opened on port 0, so the port the system picked has to be read back before
    // a client can connect to it.
    ASSERT_TRUE(Net::LocalAddress(listener, ip, port));
    int client = Net::NewTcpSocket();
    ASSERT_EQ(Net::StartConnect(client, "127.0.0.1", port), 0);
    QString clientIp;
    int clientPort = 0;
    // The client has no local port until it connects, so this has to follow StartConnect. Nothing
    // accepts the connection: the kernel completes it in the listener's queue.
    ASSERT_TRUE(Net::LocalAddress(client, clientIp, clientPort));
    EXPECT_EQ(Net::LoopbackSocketOwner(clientIp, clientPort), qint64(getuid()));
    EXPECT_EQ(Net::LoopbackSocketOwner(ip, port), qint64(getuid()));
    Net::Close(client);
    Net::Close(listener);
}
