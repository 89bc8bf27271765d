// Text settings read and written through the translating wrappers.
#include <gtest/gtest.h>

#include <QFile>

#include "common/TestFiles.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "session/SessionTestUtil.h"

namespace {

struct IniTranslate : ::testing::Test {
    TempWorkDir dir;
    CGlobal g;
    QString file = dir.Path("t.ini");

    void SetUp() override
    {
        WriteUtf16File(file, QString()); // a Unicode file keeps every character
        g.m_storedToDisplay = {
            {"MKT", QString::fromUtf8("市价")}, {"LMT", QString::fromUtf8("限价单")}, {"OPG", "At the opening"}};
        g.m_displayToStored = {{QString::fromUtf8("市价"), "MKT"}, {QString::fromUtf8("限价单"), "LMT"}};
        Ini::WriteString("S", "Price", "MKT", file);
        Ini::WriteString("S", "Other", "Plain", file);
    }
    QString Read(const QString& key, const QString& def = QString(), int size = 256, int* count = nullptr)
    {
        QString out;
        const int n = ReadIniString(g, "S", key, def, out, size, file);
        if (count) *count = n;
        return out;
    }
};

TEST_F(IniTranslate, EnglishPassesThrough)
{
    g.m_languageCode = "ENG";
    EXPECT_EQ(Read("Price"), "MKT");
    ASSERT_TRUE(WriteIniString(g, "S", "W", QString::fromUtf8("市价"), file));
    EXPECT_EQ(Ini::ReadString("S", "W", "", file), QString::fromUtf8("市价"));
}

TEST_F(IniTranslate, OtherLanguagesTranslateBothWays)
{
    g.m_languageCode = "CHI";
    int count = 0;
    EXPECT_EQ(Read("Price", {}, 256, &count), QString::fromUtf8("市价"));
    EXPECT_EQ(count, 3); // the stored value's length
    EXPECT_EQ(Read("Other"), "Plain");
    // A default is translated like a stored value.
    EXPECT_EQ(Read("Missing", "LMT"), QString::fromUtf8("限价单"));

    ASSERT_TRUE(WriteIniString(g, "S", "W", QString::fromUtf8("市价"), file));
    EXPECT_EQ(Ini::ReadString("S", "W", "", file), "MKT");
    ASSERT_TRUE(WriteIniString(g, "S", "W2", "Unknown", file));
    EXPECT_EQ(Ini::ReadString("S", "W2", "", file), "Unknown");
    // The comparison is exact.
    g.m_languageCode = "eng";
    EXPECT_EQ(Read("Price"), QString::fromUtf8("市价"));
}

TEST_F(IniTranslate, BufferLimitsAndDeletion)
{
    g.m_languageCode = "CHI";
    // Cut to the buffer: size 3 holds two characters; the cut value is looked up.
    int count = 0;
    EXPECT_EQ(Read("Price", {}, 3, &count), "MK");
    EXPECT_EQ(count, 2);
    // A translation longer than the buffer is cut to it.
    EXPECT_EQ(Read("Missing", "OPG", 4, &count), "At ");
    EXPECT_EQ(count, 3);
    // A null value deletes the key in every language.
    ASSERT_TRUE(WriteIniString(g, "S", "Price", QString(), file));
    EXPECT_EQ(Ini::ReadString("S", "Price", "gone", file), "gone");
}

} // namespace
