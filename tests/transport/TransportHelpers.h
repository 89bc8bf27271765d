#pragma once
// Shared pieces of the transport tests: the simulated broker as a child process, a
// throwaway CA, a window that records what it is told, and a raw loopback peer.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "platform/WindowMessages.h"
#include "protocol/BaseMsg.h"
#include "common/SimProcess.h"

class CSocketThread;

// A CA and server certificates made with the openssl command.
class TestCa {
public:
    bool Make(); // CA, a server certificate for IP 127.0.0.1, one for the name wrong.example
    QString caFile, certFile, keyFile, wrongNameCert, otherCaFile;

private:
    bool Run(const QStringList& args);
    QTemporaryDir m_dir;
};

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

// A plain loopback listener that the test drives by hand.
class RawPeer {
public:
    ~RawPeer();
    bool Listen();
    bool AcceptWithin(int timeoutMs = 5000);
    bool Write(const QByteArray& bytes);
    QByteArray ReadAvailable();
    void CloseClient();
    int port = 0;
    int client = -1;

private:
    int m_listen = -1;
};

// A text frame of the given type and body.
QByteArray TextFrame(int type, const QByteArray& body);

// A zlib stream that compresses as the servers do (Z_SYNC_FLUSH per piece).
class ZStream {
public:
    ZStream();
    ~ZStream();
    QByteArray Deflate(const QByteArray& in);

private:
    void* m_z;
};
