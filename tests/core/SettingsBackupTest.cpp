// The settings backup and its restore: the file patterns and the four folders, what a
// failed copy does, and that only plain files are copied.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/TestFiles.h"

namespace {

QByteArray Get(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

struct Backup : CoreFixture, ::testing::Test {
    TempCwd cwd;
    QTemporaryDir outside;
    QString out = outside.path();
    void WorkingFiles()
    {
        WriteFileBytes("$JuxLast.ini", "[General]\r\n");
        WriteFileBytes("$JuxFees.dat", "fees");
        WriteFileBytes("notes.TXT", "upper case"); // patterns match without regard to case
        WriteFileBytes("a.ini", "a");
        WriteFileBytes("skip.exe", "x");
        ASSERT_TRUE(QDir().mkpath("Charts/sub"));
        WriteFileBytes("Charts/ibm.chr", "chart");
        WriteFileBytes("Charts/sub/deep.chr", "deep");
        ASSERT_TRUE(QDir().mkpath("Layouts"));
        WriteFileBytes("Layouts/day.lyt", "layout");
        ASSERT_TRUE(QDir().mkpath("Stocks"));
    }
};

TEST_F(Backup, EverySettingsFileAndFolderCopied)
{
    WorkingFiles();
    EXPECT_TRUE(g.BackupSettings(out));
    EXPECT_EQ(host.boxes, QStringList{"Backup created successfully!"});
    EXPECT_EQ(Get(out + "/$JuxFees.dat"), "fees");
    EXPECT_EQ(Get(out + "/notes.TXT"), "upper case");
    EXPECT_EQ(Get(out + "/skip.exe"), "<none>");
    EXPECT_EQ(Get(out + "/Charts/ibm.chr"), "chart");
    EXPECT_FALSE(QDir(out + "/Charts/sub").exists()); // sub-folders are not copied, nor a failure
    EXPECT_EQ(Get(out + "/Layouts/day.lyt"), "layout");
    EXPECT_TRUE(QDir(out + "/Filters").exists()); // made empty where the working directory has none

    // Restore over changed files.
    WriteFileBytes("$JuxFees.dat", "changed");
    QFile::remove("Charts/ibm.chr");
    host.boxes.clear();
    EXPECT_TRUE(g.RestoreSettings(out));
    EXPECT_EQ(host.boxes, QStringList{"Backup restored successfully!"});
    EXPECT_EQ(Get("$JuxFees.dat"), "fees");
    EXPECT_EQ(Get("Charts/ibm.chr"), "chart");
}

TEST_F(Backup, AFailedCopyStopsThePatternsButNotTheFolders)
{
    WorkingFiles();
    // A read-only settings file in the destination: "*.ini" fails, "*.dat" and later
    // patterns are not copied, the folders are.
    WriteFileBytes(out + "/a.ini", "old");
    ASSERT_TRUE(QFile::setPermissions(out + "/a.ini", QFile::ReadOwner));
    EXPECT_FALSE(g.BackupSettings(out));
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_TRUE(host.boxes[0].startsWith("Backup was unable to copy some or all of the files"));
    EXPECT_EQ(Get(out + "/a.ini"), "old");
    EXPECT_EQ(Get(out + "/$JuxLast.ini"), "[General]\r\n"); // the rest of the failed pattern goes on
    EXPECT_EQ(Get(out + "/$JuxFees.dat"), "<none>");
    EXPECT_EQ(Get(out + "/Charts/ibm.chr"), "chart");

    // A file where a folder should be made: that folder fails, the rest is copied.
    QTemporaryDir other;
    host.boxes.clear();
    WriteFileBytes(other.path() + "/Stocks", "a file");
    EXPECT_FALSE(g.BackupSettings(other.path()));
    EXPECT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(Get(other.path() + "/$JuxFees.dat"), "fees");
    EXPECT_EQ(Get(other.path() + "/Layouts/day.lyt"), "layout");
}

TEST_F(Backup, RestoreTakesPlainFilesOnly)
{
    QTemporaryDir elsewhere;
    WriteFileBytes(elsewhere.path() + "/secret.ini", "not a settings file");
    WriteFileBytes(out + "/good.ini", "good");
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/secret.ini", out + "/link.ini"));
    ASSERT_TRUE(QDir().mkpath(out + "/Charts"));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/secret.ini", out + "/Charts/link.chr"));
    // A link in the working directory is not written through.
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/secret.ini", "good.ini"));
    EXPECT_FALSE(g.RestoreSettings(out));
    EXPECT_TRUE(host.boxes[0].startsWith("Unable to restore some or all of the files"));
    EXPECT_EQ(Get("link.ini"), "<none>");
    EXPECT_EQ(Get("Charts/link.chr"), "<none>");
    EXPECT_EQ(Get(elsewhere.path() + "/secret.ini"), "not a settings file");

    QFile::remove("good.ini");
    host.boxes.clear();
    EXPECT_TRUE(g.RestoreSettings(out));
    EXPECT_EQ(Get("good.ini"), "good");
}

} // namespace
