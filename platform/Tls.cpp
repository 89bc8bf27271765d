#include "platform/Tls.h"

#include <QDir>
#include <csignal>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace Tls {

namespace {
std::mutex g_caLock;
QString g_caFile;

QByteArray ErrorQueueText()
{
    QByteArray text;
    while (unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        if (!text.isEmpty()) text += "; ";
        text += buf;
    }
    return text;
}

// The system's roots. Its directory of certificates named by subject hash is read when a chain
// is verified, one root at a time; the bundle file, OpenSSL's other default, parses all of them
// at once (some 20 ms, on the way to every login). The file serves when the directory holds no
// such names, or when SSL_CERT_FILE names another one.
void TrustSystemRoots(SSL_CTX* ctx)
{
    const char* dirEnv = getenv(X509_get_default_cert_dir_env());
    const QString dir = QString::fromLocal8Bit(dirEnv ? dirEnv : X509_get_default_cert_dir());
    const bool hashed =
        !qEnvironmentVariableIsSet(X509_get_default_cert_file_env()) &&
        !QDir(dir).entryList({QStringLiteral("????????.[0-9]")}, QDir::Files | QDir::System).isEmpty();
    if (!hashed || SSL_CTX_load_verify_dir(ctx, dir.toLocal8Bit().constData()) != 1)
        SSL_CTX_set_default_verify_paths(ctx);
}
} // namespace

void SetCaFile(const QString& path)
{
    std::lock_guard<std::mutex> g(g_caLock);
    g_caFile = path;
}

QString CaFile()
{
    std::lock_guard<std::mutex> g(g_caLock);
    return g_caFile;
}

namespace {
// A context of the method, TLS 1.2 at the least and a write buffer that may move between retries;
// null, with the error, when none can be made.
SSL_CTX* NewContext(const SSL_METHOD* method, QByteArray* error)
{
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    SSL_CTX* ctx = SSL_CTX_new(method);
    if (!ctx) {
        if (error) *error = ErrorQueueText();
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_mode(ctx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    return ctx;
}
} // namespace

SSL_CTX* NewClientContext(QByteArray* error)
{
    SSL_CTX* ctx = NewContext(TLS_client_method(), error);
    if (!ctx) return nullptr;
    SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    TrustSystemRoots(ctx);
    const QString ca = CaFile();
    if (!ca.isEmpty() && SSL_CTX_load_verify_locations(ctx, ca.toLocal8Bit().constData(), nullptr) != 1) {
        if (error) *error = "Cannot load CA file: " + ErrorQueueText();
        SSL_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

SSL_CTX* NewServerContext(const QString& certFile, const QString& keyFile, QByteArray* error)
{
    SSL_CTX* ctx = NewContext(TLS_server_method(), error);
    if (!ctx) return nullptr;
    if (SSL_CTX_use_certificate_chain_file(ctx, certFile.toLocal8Bit().constData()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
        if (error) *error = ErrorQueueText();
        SSL_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

void FreeContext(SSL_CTX* ctx)
{
    SSL_CTX_free(ctx);
}

CTlsChannel::~CTlsChannel()
{
    End();
}

bool CTlsChannel::Start(SSL_CTX* ctx, int fd, bool client, const QByteArray& peerName)
{
    // The socket BIO writes with write(): on a link the peer has closed that must fail, not end
    // the program with SIGPIPE.
    static std::once_flag ignorePipe;
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });
    End();
    m_ready = false;
    m_verifyFailed = false;
    m_errorText.clear();
    ERR_clear_error();
    m_ssl = SSL_new(ctx);
    if (!m_ssl) {
        m_errorText = ErrorQueueText();
        return false;
    }
    BIO* bio = BIO_new_socket(fd, BIO_NOCLOSE);
    if (!bio) {
        m_errorText = ErrorQueueText();
        End();
        return false;
    }
    SSL_set_bio(m_ssl, bio, bio);
    if (client) {
        X509_VERIFY_PARAM* param = SSL_get0_param(m_ssl);
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        // An address is checked against the certificate's IP entries, a name against its DNS names.
        const bool nameOk = X509_VERIFY_PARAM_set1_ip_asc(param, peerName.constData()) == 1 ||
                            (X509_VERIFY_PARAM_set1_host(param, peerName.constData(), size_t(peerName.size())) == 1 &&
                             SSL_set_tlsext_host_name(m_ssl, peerName.constData()) == 1);
        if (peerName.isEmpty() || !nameOk) {
            m_errorText = "No server name to verify";
            End();
            return false;
        }
        SSL_set_connect_state(m_ssl);
    } else {
        SSL_set_accept_state(m_ssl);
    }
    return true;
}

Io CTlsChannel::Result(int rc)
{
    const int err = SSL_get_error(m_ssl, rc);
    switch (err) {
    case SSL_ERROR_WANT_READ: return Io::WantRead;
    case SSL_ERROR_WANT_WRITE: return Io::WantWrite;
    case SSL_ERROR_ZERO_RETURN: m_lastError = err; return Io::Closed;
    default: break;
    }
    m_lastError = err;
    const long verify = SSL_get_verify_result(m_ssl);
    if (!m_ready && verify != X509_V_OK) {
        m_verifyFailed = true;
        m_errorText = QByteArray("certificate verify failed: ") + X509_verify_cert_error_string(verify);
    } else {
        m_errorText = ErrorQueueText();
        if (m_errorText.isEmpty()) m_errorText = err == SSL_ERROR_SYSCALL ? "connection lost" : "TLS error";
    }
    return Io::Failed;
}

Io CTlsChannel::Handshake()
{
    if (!m_ssl) return Io::Failed;
    if (m_ready) return Io::Ok;
    ERR_clear_error();
    const int rc = SSL_do_handshake(m_ssl);
    if (rc == 1) {
        m_ready = true;
        return Io::Ok;
    }
    return Result(rc);
}

Io CTlsChannel::Read(char* buf, int len, int& n)
{
    n = 0;
    if (!m_ssl) return Io::Failed;
    ERR_clear_error();
    const int rc = SSL_read(m_ssl, buf, len);
    if (rc > 0) {
        n = rc;
        return Io::Ok;
    }
    return Result(rc);
}

Io CTlsChannel::Write(const char* buf, int len)
{
    if (!m_ssl) return Io::Failed;
    if (len <= 0) return Io::Ok;
    ERR_clear_error();
    const int rc = SSL_write(m_ssl, buf, len);
    if (rc == len) return Io::Ok;
    if (rc > 0) { // partial writes are not enabled; treat as a failure
        m_errorText = "short TLS write";
        return Io::Failed;
    }
    return Result(rc);
}

bool CTlsChannel::Pending() const
{
    return m_ssl && SSL_pending(m_ssl) > 0;
}

void CTlsChannel::End()
{
    if (!m_ssl) return;
    if (m_ready) SSL_shutdown(m_ssl);
    SSL_free(m_ssl);
    m_ssl = nullptr;
    m_ready = false;
}

} // namespace Tls
