/*
 * Encrypts short texts with AES-256-GCM under a key kept in a file of the user's, and decrypts
 * them again. Protect obtains the key, creating the file when there is none, and returns the
 * prefix followed by Base64 of nonce, cipher text and tag. Unprotect takes that form apart and
 * needs the same key file and the same purpose to succeed. One mutex covers the path override and
 * all key file access within the process; the public functions take it and the helpers rely on it
 * being held.
 */
#include "platform/SecretStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
const QString Prefix = QStringLiteral("OXP1:");

// Not recursive: CurrentPath and GetKey run with it already held and must not lock it again.
QMutex& SecretLock()
{
    static QMutex lock;
    return lock;
}

QString& OverridePath()
{
    static QString path;
    return path;
}

QString DefaultKeyPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one; otherwise the key's place would
    // depend on the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/orvix/secret.key");
}

QString CurrentPath()
{
    return OverridePath().isEmpty() ? DefaultKeyPath() : OverridePath();
}

// The key's KeySize bytes through step (a read or a write of the bytes from an offset on), again
// after an interruption, until they are through or a step fails; how many went through.
template <class Step> int WholeKey(Step step)
{
    int done = 0;
    while (done < KeySize) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR) continue;
        // Zero, such as the end of a file that is too short, ends the loop as an error does; the
        // caller sees a count below KeySize.
        if (n <= 0) break;
        done += int(n);
    }
    return done;
}

// Reads exactly KeySize bytes from a key file that only this user owns and can use.
bool ReadKey(const QByteArray& path, unsigned char* key)
{
    // O_NOFOLLOW refuses a path whose last part is a symbolic link.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    // fstat looks at the opened file, not the path, so the checks hold for the very file that is
    // read. Mode 0600 or 0400 passes, 0640 does not, and the size must be exactly 32 bytes.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
              (st.st_mode & (S_IRWXG | S_IRWXO)) == 0 && st.st_size == KeySize;
    if (ok) ok = WholeKey([&](int got) { return ::read(fd, key + got, size_t(KeySize - got)); }) == KeySize;
    ::close(fd);
    if (!ok) OPENSSL_cleanse(key, KeySize);
    return ok;
}

// Makes a new key file (never replacing one); false when it cannot.
bool CreateKey(const QString& path, unsigned char* key)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    const QByteArray name = QFile::encodeName(path);
    if (RAND_bytes(key, KeySize) != 1) return false;
    // O_EXCL makes the open fail when the file exists, since overwriting a key would make every
    // text protected with it unreadable. Mode 0600 is what ReadKey demands later.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const int put = WholeKey([&](int done) { return ::write(fd, key + done, size_t(KeySize - done)); });
    // The key must reach the disk before a text encrypted with it is handed out.
    const bool ok = put == KeySize && ::fsync(fd) == 0;
    ::close(fd);
    // A partial file left behind would be refused by ReadKey for its size and would also block
    // each later attempt to create one.
    if (!ok) {
        ::unlink(name.constData());
        OPENSSL_cleanse(key, KeySize);
    }
    return ok;
}

// Fills key with the stored key, or with a new one if create is set. An existing file that ReadKey
// refuses is not replaced: CreateKey fails on it and so does the second read.
bool GetKey(bool create, unsigned char* key)
{
    const QString path = CurrentPath();
    const QByteArray name = QFile::encodeName(path);
    if (ReadKey(name, key)) return true;
    if (!create) return false;
    // The folder of the default key file is the user's own.
    if (OverridePath().isEmpty()) {
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    if (CreateKey(path, key)) return true;
    return ReadKey(name, key); // made by another process meanwhile
}

// Frees the context on every way out of the caller; both users test ctx for null before the first
// call on it.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};
} // namespace

namespace SecretStore {

QString KeyFilePath()
{
    QMutexLocker locker(&SecretLock());
    return CurrentPath();
}

void SetKeyFilePath(const QString& path)
{
    QMutexLocker locker(&SecretLock());
    OverridePath() = path;
}

bool IsProtected(const QString& text)
{
    // Looks at the prefix only; Unprotect can still fail on such a text.
    return text.startsWith(Prefix);
}

QString Protect(const QString& plain, const QString& purpose)
{
    // An empty text needs no key and stays empty, so an empty result means either that or a
    // failure.
    if (plain.isEmpty()) return {};
    QMutexLocker locker(&SecretLock());
    unsigned char key[KeySize];
    if (!GetKey(true, key)) return {};
    QByteArray data = plain.toUtf8();
    // The purpose is authenticated but not stored: a text protected for one purpose fails the tag
    // check under another.
    const QByteArray aad = purpose.toUtf8();
    // A 5-byte text takes 12 + 5 + 16 = 33 bytes, which become 44 Base64 characters after the 5 of
    // the prefix.
    QByteArray out(NonceSize + data.size() + TagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    auto* cipher = nonce + NonceSize;
    CipherCtx c;
    int len = 0;
    // The order matters: the nonce length is set before key and nonce, the purpose goes in (with
    // no output buffer) before the text, and the tag exists only after the final step. A new
    // random nonce each time is essential, as GCM must not reuse one under the same key; equal
    // texts therefore give different results.
    bool ok = c.ctx && RAND_bytes(nonce, NonceSize) == 1 &&
              EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key, nonce) == 1 &&
              EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                                int(aad.size())) == 1 &&
              EVP_EncryptUpdate(c.ctx, cipher, &len, reinterpret_cast<const unsigned char*>(data.constData()),
                                int(data.size())) == 1 &&
              EVP_EncryptFinal_ex(c.ctx, cipher + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, TagSize, cipher + data.size()) == 1;
    OPENSSL_cleanse(key, KeySize);
    OPENSSL_cleanse(data.data(), size_t(data.size()));
    if (!ok) return {};
    return Prefix + QString::fromLatin1(out.toBase64());
}

bool Unprotect(const QString& text, const QString& purpose, QString& plain)
{
    plain.clear();
    if (!IsProtected(text)) return false;
    const QByteArray raw = QByteArray::fromBase64(text.mid(Prefix.size()).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // Also catches bad Base64, which decodes to an empty array, and keeps cipherLen from going
    // negative: 28 bytes is the least, giving 0.
    if (raw.size() < NonceSize + TagSize) return false;
    QMutexLocker locker(&SecretLock());
    unsigned char key[KeySize];
    // No key is created here, since a new one could not decrypt an existing text.
    if (!GetKey(false, key)) return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* cipher = nonce + NonceSize;
    const int cipherLen = int(raw.size()) - NonceSize - TagSize;
    QByteArray tag = raw.right(TagSize);
    const QByteArray aad = purpose.toUtf8();
    QByteArray out(cipherLen, '\0');
    CipherCtx c;
    int len = 0;
    // The final step succeeds only if the tag matches, so the bytes in out are unverified until
    // then and reach plain only when ok holds.
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key, nonce) == 1 &&
              EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                                int(aad.size())) == 1 &&
              EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(out.data()), &len, cipher, cipherLen) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &len) == 1;
    OPENSSL_cleanse(key, KeySize);
    if (ok) plain = QString::fromUtf8(out);
    // Wiped on failure too, because out may already hold decrypted bytes.
    OPENSSL_cleanse(out.data(), size_t(out.size()));
    return ok;
}

} // namespace SecretStore
