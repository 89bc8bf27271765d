#pragma once
// Shared pieces of the transport tests: a throwaway CA and a raw loopback peer (the
// simulated broker and the recording window are in common/SimClient.h).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "common/SimClient.h"
#include "common/TestNet.h"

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

// A text frame of the given type around body (its routing part and fields).
QByteArray TextFrame(int type, const QByteArray& body);
// A general message frame carrying value as its text.
QByteArray GeneralFrame(const QByteArray& value);

// A zlib stream that compresses as the servers do (Z_SYNC_FLUSH per piece).
class ZStream {
public:
    ZStream();
    ~ZStream();
    QByteArray Deflate(const QByteArray& in);

private:
    void* m_z;
};
