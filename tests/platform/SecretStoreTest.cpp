/*
 * Seals short texts with SecretStore and checks which of them open again and which are refused.
 * The key file's path is state shared by the whole process, so the fixture points it into a fresh
 * temporary directory before each test and resets it afterwards. Each test starts with no key
 * file, and sealing something first is what brings one into being. The last test runs the sealing
 * tool as a child process and opens its output here, which needs both sides to use the same key
 * file.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/SecretStore.h"

namespace {

class SecretStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The "sub" directory does not exist yet, so the first Protect has to create the directory
        // as well as the file.
        key = dir.path() + QStringLiteral("/sub/secret.key");
        SecretStore::SetKeyFilePath(key);
    }
    void TearDown() override { SecretStore::SetKeyFilePath(QString()); }
    QTemporaryDir dir;
    QString key;
};

TEST_F(SecretStoreTest, RoundTripWithAPrivateKeyFile)
{
    const QString sealed = SecretStore::Protect(QString::fromUtf8("pässwörd"), QStringLiteral("ESignalPassword"));
    ASSERT_TRUE(SecretStore::IsProtected(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("pässwörd")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    QString plain;
    EXPECT_TRUE(SecretStore::Unprotect(sealed, QStringLiteral("ESignalPassword"), plain));
    EXPECT_EQ(plain, QString::fromUtf8("pässwörd"));
    // Every sealing takes a new nonce.
    EXPECT_NE(SecretStore::Protect(QStringLiteral("a"), QStringLiteral("p")),
              SecretStore::Protect(QStringLiteral("a"), QStringLiteral("p")));
    EXPECT_TRUE(SecretStore::Protect(QString(), QStringLiteral("p")).isEmpty());
}

TEST_F(SecretStoreTest, WhatDoesNotOpen)
{
    const QString sealed = SecretStore::Protect(QStringLiteral("secret"), QStringLiteral("A"));
    // Starts non-empty so that the check after the failed Unprotect shows the output being
    // cleared, not merely left alone.
    QString plain = QStringLiteral("left over");
    EXPECT_FALSE(SecretStore::Unprotect(sealed, QStringLiteral("B"), plain)); // another purpose
    EXPECT_TRUE(plain.isEmpty());
    QString damaged = sealed;
    // The replacement differs from whatever stands there: an 'x' becomes 'y', anything else
    // becomes 'x'.
    damaged[20] = damaged[20] == u'x' ? u'y' : u'x';
    EXPECT_FALSE(SecretStore::Unprotect(damaged, QStringLiteral("A"), plain));
    EXPECT_FALSE(SecretStore::Unprotect(QStringLiteral("secret"), QStringLiteral("A"), plain)); // not sealed
    EXPECT_FALSE(SecretStore::Unprotect(QStringLiteral("OXP1:@@@"), QStringLiteral("A"), plain));
    EXPECT_FALSE(SecretStore::Unprotect(QStringLiteral("OXP1:AAAA"), QStringLiteral("A"), plain));

    // Another key (a new key file) opens nothing sealed under the old one.
    QFile::remove(key);
    EXPECT_FALSE(SecretStore::Unprotect(sealed, QStringLiteral("A"), plain));
    // The result is dropped; the call is made for the new key file it creates. The check before it
    // covers a missing key, the one after it a different key.
    SecretStore::Protect(QStringLiteral("x"), QStringLiteral("A"));
    EXPECT_FALSE(SecretStore::Unprotect(sealed, QStringLiteral("A"), plain));
}

TEST_F(SecretStoreTest, AKeyFileOthersCanReadIsNotUsed)
{
    const QString sealed = SecretStore::Protect(QStringLiteral("secret"), QStringLiteral("A"));
    // Only the mode changes. The key bytes stay, which is why the sealed text opens again once
    // 0600 is back.
    ASSERT_EQ(::chmod(QFile::encodeName(key).constData(), 0644), 0);
    QString plain;
    EXPECT_FALSE(SecretStore::Unprotect(sealed, QStringLiteral("A"), plain));
    // Nor is it replaced: nothing is sealed until the file is the user's alone again.
    EXPECT_TRUE(SecretStore::Protect(QStringLiteral("secret"), QStringLiteral("A")).isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(key).constData(), 0600), 0);
    EXPECT_TRUE(SecretStore::Unprotect(sealed, QStringLiteral("A"), plain));
}

// The tool scripts/run seals the service password with: what it prints opens as orvix reads the
// setting, under the user's default key; the secret is never on its command line nor in its output.
TEST_F(SecretStoreTest, TheSealingToolSealsAsOrvixReadsIt)
{
    const auto run = [&](const QByteArray& input, QByteArray& out) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // SetKeyFilePath does not reach a child process. This variable moves the tool's default
        // key under the temporary directory, to the orvix/secret.key that the test opens with
        // later.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(ORVIX_BINARY_DIR "/tools/protect/orvix-protect"), {QStringLiteral("ESignalPassword")});
        if (!tool.waitForStarted(10000)) return -1;
        tool.write(input);
        // End of input for the tool, which could otherwise wait for more until the timeout.
        tool.closeWriteChannel();
        if (!tool.waitForFinished(30000)) return -1;
        out = tool.readAllStandardOutput();
        // -1 stands for no start, a timeout or a crash, apart from the exit codes 0 and 1 the test
        // expects.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    };
    QByteArray out;
    ASSERT_EQ(run("d3mo-pw-1a2b\n", out), 0);
    const QString sealed = QString::fromUtf8(out).trimmed();
    EXPECT_TRUE(SecretStore::IsProtected(sealed)) << out.constData();
    EXPECT_FALSE(out.contains("d3mo-pw-1a2b"));
    SecretStore::SetKeyFilePath(dir.path() + QStringLiteral("/orvix/secret.key"));
    QString plain;
    EXPECT_TRUE(SecretStore::Unprotect(sealed, QStringLiteral("ESignalPassword"), plain));
    EXPECT_EQ(plain, QStringLiteral("d3mo-pw-1a2b"));
    // Nothing to seal: nothing printed, a failure.
    EXPECT_EQ(run("\n", out), 1);
    // A finished run overwrites out, so this is the second run's output and not a remnant of the
    // first.
    EXPECT_TRUE(out.isEmpty());
}

} // namespace
