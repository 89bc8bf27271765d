// juxdde's position file: a plain name read from orvix's position folder and deleted; nothing else
// opened or deleted.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/TestFiles.h"
#include "dde/server/PositionFile.h"
#include "protocol/accounts/PositionMsgs.h"

namespace {
void WriteReply(const QString& path, const QString& account)
{
    CPositionRplyMsg m;
    auto* item = new CPositionItem;
    item->m_Acct = account;
    item->m_Sym = QStringLiteral("IBM");
    m.m_items = {item};
    QByteArray bytes;
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(m.Encode(bytes));
    WriteFileBytes(path, bytes);
}

// With fileReason false the reply still carries the file name but not the reason, which lets a
// test show that a name alone is not enough.
std::unique_ptr<CPositionRplyMsg> Naming(const QString& name, bool fileReason = true)
{
    auto reply = std::make_unique<CPositionRplyMsg>();
    if (fileReason) reply->AddMsgReason(JuxDde::PositionFileReason);
    reply->m_FileName = name;
    return reply;
}
} // namespace

TEST(PositionFile, PlainNameIsReadFromTheFolderAndDeleted)
{
    QTemporaryDir folder, elsewhere;
    const QString file = folder.filePath(QStringLiteral("POS1.tmp"));
    WriteReply(file, QStringLiteral("ACCT1"));
    // The folder is passed in, so the test can use a temporary one in place of the real position
    // folder.
    auto read = JuxDde::TakePositionFile(*Naming(QStringLiteral("POS1.tmp")), folder.path());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->m_items.size(), 1);
    EXPECT_EQ(read->m_items[0]->m_Acct, QStringLiteral("ACCT1"));
    // Reading the file also uses it up, which is why the same request made again below returns
    // null.
    EXPECT_FALSE(QFile::exists(file));
    // A missing file: the reply's own items stand.
    EXPECT_FALSE(JuxDde::TakePositionFile(*Naming(QStringLiteral("POS1.tmp")), folder.path()));
}

TEST(PositionFile, OtherPathsAreNeitherOpenedNorDeleted)
{
    QTemporaryDir folder, elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("POS2.tmp"));
    WriteReply(outside, QStringLiteral("ACCT2"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString inner = folder.filePath(QStringLiteral("sub/POS3.tmp"));
    WriteReply(inner, QStringLiteral("ACCT3"));
    // This file has a plain name directly in the folder, so the name cannot be what stops the last
    // two calls. Each of them lacks just one other condition: the reason or the folder.
    const QString kept = folder.filePath(QStringLiteral("POS4.tmp"));
    WriteReply(kept, QStringLiteral("ACCT4"));
    // The absolute path and sub/POS3.tmp both name files that exist and were written the same way
    // as the one the first test reads. A null result for them comes from the form of the name, not
    // from a missing file.
    for (const QString& name : {outside, QStringLiteral("../") + QFileInfo(outside).fileName(),
                                QStringLiteral("sub/POS3.tmp"), QStringLiteral(".."), QString()}) {
        EXPECT_FALSE(JuxDde::TakePositionFile(*Naming(name), folder.path())) << name.toStdString();
    }
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(inner));
    // Without reason 22, or without a folder, no file is looked at.
    EXPECT_FALSE(JuxDde::TakePositionFile(*Naming(QStringLiteral("POS4.tmp"), false), folder.path()));
    EXPECT_FALSE(JuxDde::TakePositionFile(*Naming(QStringLiteral("POS4.tmp")), QString()));
    // One check covers both calls above, since either of them could have deleted the file.
    EXPECT_TRUE(QFile::exists(kept));
}

TEST(PositionFile, FolderIsTheUsersOwn)
{
    const QString dir = CPositionRplyMsg::SnapshotFolder();
    // An empty path has no permission bits and would pass the next check, so it is ruled out
    // first.
    ASSERT_FALSE(dir.isEmpty());
    // The mask drops the owner's bits, so the result is zero only if group read, other read and
    // other write are all off.
    EXPECT_EQ(QFile::permissions(dir) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}
