// The client context trusts the system's roots: each root of the system bundle verifies
// against the context's store exactly when it verifies against the bundle itself.
#include <QFile>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "platform/Tls.h"

namespace {
// The roots of the PEM text that verify against the store, in order, as 0 or 1 each.
std::vector<int> TlsRootsTrusted(const QByteArray& pem, X509_STORE* store)
{
    std::vector<int> trusted;
    BIO* in = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    while (X509* root = PEM_read_bio_X509(in, nullptr, nullptr, nullptr)) {
        X509_STORE_CTX* check = X509_STORE_CTX_new();
        X509_STORE_CTX_init(check, store, root, nullptr);
        // Expired roots stay in some bundles: the time is not the question here.
        X509_STORE_CTX_set_flags(check, X509_V_FLAG_NO_CHECK_TIME);
        trusted.push_back(X509_verify_cert(check) == 1);
        X509_STORE_CTX_free(check);
        X509_free(root);
    }
    BIO_free(in);
    return trusted;
}
} // namespace

TEST(TlsRoots, EveryRootOfTheSystemBundleIsTrustedAsTheBundleTrustsIt)
{
    const char* bundle = X509_get_default_cert_file();
    QFile file(QString::fromLocal8Bit(bundle));
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no system bundle " << bundle;
    const QByteArray pem = file.readAll();
    X509_STORE* reference = X509_STORE_new();
    ASSERT_EQ(X509_STORE_load_file(reference, bundle), 1);
    const std::vector<int> expected = TlsRootsTrusted(pem, reference);
    X509_STORE_free(reference);
    if (expected.empty()) GTEST_SKIP() << "empty system bundle";

    SSL_CTX* ctx = Tls::NewClientContext();
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(TlsRootsTrusted(pem, SSL_CTX_get_cert_store(ctx)), expected);
    SSL_CTX_free(ctx);
}
