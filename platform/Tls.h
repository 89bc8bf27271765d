#pragma once
// TLS 1.2 over a non-blocking socket handle through OpenSSL. Clients verify the
// peer's chain against the system roots plus an optional CA file, and the peer's
// name (a DNS name or an IP address).
#include <QByteArray>
#include <QString>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace Tls {

// The extra trust anchors of client connections (a PEM file), empty for none.
void SetCaFile(const QString& path);
QString CaFile();

// A client context: TLS 1.2 only, peer verification on, system roots and the CA
// file, retried writes accepted from a moved buffer. Null with error set on failure.
SSL_CTX* NewClientContext(QByteArray* error = nullptr);
// A server context from a PEM certificate (chain) and key file.
SSL_CTX* NewServerContext(const QString& certFile, const QString& keyFile, QByteArray* error = nullptr);
void FreeContext(SSL_CTX* ctx);

enum class Io { Ok, WantRead, WantWrite, Closed, Failed };

// One TLS session on a socket handle that it does not own.
class CTlsChannel {
public:
    CTlsChannel() = default;
    ~CTlsChannel();
    CTlsChannel(const CTlsChannel&) = delete;
    CTlsChannel& operator=(const CTlsChannel&) = delete;

    // peerName (client only): the name or address the connection was made to.
    bool Start(SSL_CTX* ctx, int fd, bool client, const QByteArray& peerName);
    Io Handshake();
    bool Ready() const { return m_ready; }
    bool Started() const { return m_ssl != nullptr; }
    // n gets the bytes moved when the result is Ok.
    Io Read(char* buf, int len, int& n);
    // Writes all len bytes or nothing (a retry must present the same bytes).
    Io Write(const char* buf, int len);
    bool Pending() const;
    // Sends the close notice and frees the session.
    void End();

    int LastError() const { return m_lastError; }
    // Why the last operation failed, certificate verification included.
    const QByteArray& ErrorText() const { return m_errorText; }
    bool VerifyFailed() const { return m_verifyFailed; }

private:
    Io Result(int rc);

    SSL* m_ssl = nullptr;
    bool m_ready = false;
    bool m_verifyFailed = false;
    int m_lastError = 0;
    QByteArray m_errorText;
};

} // namespace Tls
