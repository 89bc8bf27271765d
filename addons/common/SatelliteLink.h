#pragma once
// The link of a satellite program (the DDE server, the quote-feed bridges) to orvix: one
// blocking connect to orvix's local port, the identify message with the program's process
// type, first-level dispatch of what orvix sends, and the end of the program when the link
// closes or fails. The link itself never reconnects; a program that drops it may call Connect
// again (the bridges do when their service comes back). A logout goes out when the link is
// dropped.
//
// A secret a satellite needs (the outside service's password) comes from the descriptor named
// by ORVIX_SECRET_FD, never from the command line.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "platform/WindowMessages.h"

class CBaseMsg;
class CDataSocket;

class CSatelliteLink : public CMsgProc {
public:
    static constexpr int BufferSize = 65536;
    // General-message actions that end the program.
    static constexpr int ActionClose = 1;
    static constexpr int ActionSaveAndClose = 8;

    enum class State { None = 0, Connecting = 1, Connected = 2, Identified = 3 };

    CSatelliteLink(int processType, const QString& pid);
    ~CSatelliteLink() override;

    // Connects to host:port in blocking mode and sends the identify message; false (no
    // link) when the connect fails.
    bool Connect(const QString& host, int port);
    // With the link's source routing fields; false without a link or when the send fails.
    bool Send(CBaseMsg& msg);
    // Sends the logout (when there is a link) and drops the link; the end handler is not called.
    void Logout();

    State LinkState() const { return m_state; }
    bool HasLink() const { return m_socket != nullptr; }
    CDataSocket* Socket() const { return m_socket.get(); }

    // orvix answered the identify message.
    std::function<void()> onIdentified;
    // Every other message, the identify and the closing general messages excepted; deleted after
    // the call.
    std::function<void(CBaseMsg&)> onMessage;
    // The link closed or failed, or orvix told the program to close: the program ends.
    std::function<void(const QString& reason)> onEnd;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Dispatch(CBaseMsg& msg);
    void End(const QString& reason);
    // Frees the socket and the receiver of its notices (those still queued go with it).
    void DropSocket();

    int m_processType;
    QString m_pid;
    State m_state = State::None;
    std::unique_ptr<CMsgProc> m_notices;
    std::unique_ptr<CDataSocket> m_socket;
    bool m_ended = false;
};

namespace SatelliteSecret {
constexpr const char* Variable = "ORVIX_SECRET_FD";
// The largest secret read; the rest is dropped.
constexpr int MaxBytes = 4096;
// Reads the secret from the descriptor ORVIX_SECRET_FD names (to its end, at most MaxBytes),
// closes it and removes the variable. Empty when none is named or it cannot be read.
QByteArray Take();
// Overwrites the bytes before they are released.
void Wipe(QByteArray& secret);
} // namespace SatelliteSecret
