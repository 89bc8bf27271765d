#pragma once
// Shared pieces of the tests that talk to orvix-sim: the simulated broker as a child
// process, a window that records what it is told, and a data socket logged in to
// the simulated data server.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "common/TestWait.h"
#include "platform/WindowMessages.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/session/LoginMsgs.h"

class SimProcess {
public:
    ~SimProcess();
    bool Start(const QStringList& args);
    // Starts it with its data and quote ports plain ports below the TLS ports (19050): another program
    // may take a free port before orvix-sim does, so it tries a few.
    bool StartWithLowPorts(const QStringList& args);
    void Stop();
    int dataPort = 0;
    int quotePort = 0;
    int scsdPort = 0;
    QByteArray StdErr(); // what it logged so far
    // Whether it logs the text within the time: its log reaches the test after the messages it
    // sent, so a line written with a reply may still be on its way when the reply is in.
    bool Logged(const QByteArray& text, int timeoutMs = 5000);
    // Writes one input line, a command ("quote SYM BID ASK LAST" puts a symbol's quote there and holds
    // it; "release-quote SYM" sends its held quote replies), and waits until the simulator has carried
    // it out; false when it refused it.
    bool Command(const QByteArray& line);
    qint64 Pid() const { return m_proc.processId(); }

private:
    QProcess m_proc;
    QByteArray m_err;
};

// Writes orvix-sim's users file (a user a line: name, password, words) into the folder: its path,
// empty when it cannot be written.
QString WriteSimUsers(const QString& folder, const QByteArray& users);

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::unique_ptr<CBaseMsg> msg; // WM_APP+1 of a data socket, or one drained quote message
    QByteArray text;               // the static text of WM_APP+2 / +3
};

// Records every message; WM_APP+1 takes over the data socket's message, or drains
// the global received list (quote connections) into one entry per message.
class Recorder : public CMsgProc {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Count(UINT message) const;
    const Posted* Last(UINT message) const;
    std::vector<CBaseMsg*> Messages() const; // received messages in order
    bool quoteLink = false;
    std::vector<Posted> posted;
};

// A data socket to the simulated data server.
struct SimLink {
    Recorder owner;
    std::unique_ptr<CDataSocket> socket;

    bool Connect(int port, bool tls);
    void SendLogin(const QString& user, const QString& password, int flags = LoginFlagBits::Request);
    // The received message at index, decoded into the class T of its type; null when
    // it does not arrive in time, does not decode or is of another class.
    template <class T> std::unique_ptr<T> Next(size_t index)
    {
        std::unique_ptr<CBaseMsg> msg = Decoded(index);
        if (!dynamic_cast<T*>(msg.get())) return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(msg.release()));
    }
    std::unique_ptr<CBaseMsg> Decoded(size_t index);
};
