// The carded trade entry's list files: what a line gives, what a list writes and reads back, and a
// file that cannot be written.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/TestFiles.h"
#include "windows/orderentry/CardedTeLists.h"
#include "windows/orderentry/CardedTeView.h"

namespace {

using CardedTeLists::Entry;

TEST(CardedTeLists, LinesAreTakenOnlyWithTextBeforeACommaAndANumberAfterIt)
{
    const struct {
        const char* text;
        QList<Entry> entries;
    } cases[] = {
        {"IBM,1\nMSFT,0\n", {{"IBM", 1}, {"MSFT", 0}}},
        {"IBM\n\n,1\nGE,x\n", {}},                                // no comma, empty, no text, no number
        {"GE,1 trailing words\nF, -2\n", {{"GE", 1}, {"F", -2}}}, // whatever follows the number
        {"A B,7\r\nC/D,1", {{"A B", 7}, {"C/D", 1}}},             // line ends of either kind, a last line without one
        {"X,1,2\n", {{"X", 1}}},                                  // the first comma ends the entry
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardedTeLists::Parse(Utf16FileBytes(QString::fromUtf8(c.text))), c.entries) << c.text;
        EXPECT_EQ(CardedTeLists::Parse(QByteArray(c.text)), c.entries) << "without a byte-order mark: " << c.text;
    }
    // A line of more than 511 characters is skipped.
    EXPECT_TRUE(CardedTeLists::Parse(Utf16FileBytes(QString(520, u'A') + QStringLiteral(",1\n"))).isEmpty());
    EXPECT_EQ(CardedTeLists::Parse(Utf16FileBytes(QString(509, u'A') + QStringLiteral(",1\n"))).size(), 1);
}

TEST(CardedTeLists, ListsWriteTheMarkAndReadBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.dat"));
    const QList<QList<Entry>> lists = {
        {},
        {{"IBM", 1}},
        {{"abc", 0}, {"GSCO", 1}, {"中文", 1}},
    };
    for (const QList<Entry>& list : lists) {
        ASSERT_TRUE(CardedTeLists::Write(path, list));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(QByteArray("\xFF\xFE", 2)));
        EXPECT_EQ(CardedTeLists::Read(path), list);
    }
    // What the format cannot hold is left out of the entry.
    ASSERT_TRUE(CardedTeLists::Write(path, {{"A,B", 1}, {"C\nD", 0}, {",", 1}}));
    EXPECT_EQ(CardedTeLists::Read(path), (QList<Entry>{{"AB", 1}, {"CD", 0}}));
    EXPECT_TRUE(CardedTeLists::Read(dir.filePath(QStringLiteral("missing.dat"))).isEmpty());
    EXPECT_FALSE(CardedTeLists::Write(dir.filePath(QStringLiteral("no/such/folder/list.dat")), {{"IBM", 1}}));

    QList<Entry> sorted = {{"b", 0}, {"A", 1}, {"C", 0}, {"a", 0}};
    CardedTeLists::Sort(sorted);
    EXPECT_EQ(sorted, (QList<Entry>{{"A", 1}, {"a", 0}, {"b", 0}, {"C", 0}}));
}

TEST(CardedTeLists, ContraTextsSplitAtTheSlash)
{
    const struct {
        const char* contra;
        const char* sent;
    } cases[] = {
        {"ABC/XYZ", "ABC,ABC,XYZ,XYZ"}, {"ABC/", "ABC,ABC, , "}, {"/XYZ", " , ,XYZ,XYZ"}, {"ABC", "ABC"}, {"", ""},
        {" GS/MS ", "GS,GS,MS,MS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCardedTeView::BuildContraText(QString::fromUtf8(c.contra)), QString::fromUtf8(c.sent)) << c.contra;
}

} // namespace
