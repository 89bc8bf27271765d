#pragma once
// Network pieces that several test programs share: throwaway certificates for the TLS
// tests and free ports below the TLS range.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CA and a server certificate for IP 127.0.0.1, made with the openssl command; with
// others, also a second CA and a certificate for the name wrong.example.
class TestCa {
public:
    bool Make(bool withOthers = false);
    QString caFile, certFile, keyFile, wrongNameCert, otherCaFile;
    QString Dir() const { return m_dir.path(); }

private:
    bool Generate(bool withOthers);
    bool Run(const QStringList& args);
    QTemporaryDir m_dir;
};

// A port below the TLS ports (19050) that is free now. The search starts at a random port,
// since test programs run side by side and look for ports at the same time.
int LowFreePort();

// What the socket (non-blocking) has to read now, read until it has no more: the bytes.
QByteArray ReadAvailableBytes(int fd);
