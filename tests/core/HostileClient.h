#pragma once
// A local program that does not play by the rules of the local link: it connects to a
// workstation listener on 127.0.0.1 and sends whatever the test gives it (frames cut short,
// bodies that do not decode, nothing at all), and tells when the workstation has closed it.
#include <QByteArray>

class CBaseMsg;

class CHostileClient {
public:
    CHostileClient() = default;
    ~CHostileClient();
    CHostileClient(const CHostileClient&) = delete;
    CHostileClient& operator=(const CHostileClient&) = delete;

    // Starts the connect and returns (the listener takes it when the event loop runs).
    bool Connect(int port);
    // Sends every byte, running the event loop while the socket is full; false when the
    // workstation closed the connection first or 5 s passed.
    bool Send(const QByteArray& bytes);
    bool Send(CBaseMsg& msg);
    // Reads what has arrived; true once the workstation has closed the connection.
    bool Closed();
    // The local port of the client's socket (what the workstation sees as the peer port).
    int Port() const;

    QByteArray received;

private:
    int m_fd = -1;
    bool m_closed = false;
};

// A text frame of the type around the body, as the wire carries it.
QByteArray RawTextFrame(int type, const QByteArray& body);
