// The story pane's layout of a story reply: header, headline, "---", body; the bold head; UTF-8.
#include <gtest/gtest.h>

#include "platform/Cp1252.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "windows/news/NewsStory.h"

namespace {
void Fill(CNewsStoryRplyMsg& s, const QString& text, int headlineLen, const QStringList& keys = {"IBM", "MSFT"})
{
    s.m_Service = QStringLiteral("DJ");
    s.m_SeqNo = QStringLiteral("1234");
    s.m_Time = QStringLiteral("20240105093015");
    s.m_Key = keys;
    s.m_HeadlineLen = headlineLen;
    s.m_Text = text;
}
} // namespace

TEST(NewsStory, HeaderHeadlineSeparatorAndBody)
{
    NewsStory::CLayout out;
    CNewsStoryRplyMsg s;
    Fill(s, QStringLiteral("IBM gains.Shares rose."), 10);
    ASSERT_TRUE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out));
    const QString head = NewsStory::DateTimeText(QStringLiteral("20240105093015"));
    EXPECT_TRUE(head.endsWith(QStringLiteral(" 09:30")));
    EXPECT_EQ(out.text, head + QStringLiteral(" DJ (1234)\nSYMS:  IBM MSFT\n\nIBM gains.\n---\nShares rose."));
    EXPECT_EQ(out.boldChars, out.text.indexOf(QStringLiteral("\n---")) + 1);
}

// A story that names no symbols (a bridge's) shows its headline's; its own win when it has them.
TEST(NewsStory, AStoryWithoutSymbolsShowsItsHeadlines)
{
    NewsStory::CLayout out;
    CNewsStoryRplyMsg s;
    Fill(s, QStringLiteral("IBM gains.Shares rose."), 10);
    const QStringList headline{QStringLiteral("IBM"), QStringLiteral("HPQ")};
    ASSERT_TRUE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out, headline));
    EXPECT_TRUE(out.text.contains(QStringLiteral("\nSYMS:  IBM MSFT\n")));
    s.m_Key.clear();
    ASSERT_TRUE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out, headline));
    EXPECT_TRUE(out.text.contains(QStringLiteral("\nSYMS:  IBM HPQ\n")));
}

TEST(NewsStory, WhereTheSeparatorGoes)
{
    const struct {
        int headlineLen;
        const char* text;
        const char* afterSyms; // what follows the empty line
    } cases[] = {
        {99, "Short", "Short\n---\n"},          // past the end: all bold
        {0, "Body", "\n---\nBody"},             // at the start: only the header bold
        {-3, "Body", "\n---\nBody"},            // negative counts as 0
        {4, "A---B rest", "A---\n---\nB rest"}, // a "---" of its own ends the bold early
    };
    for (const auto& c : cases) {
        NewsStory::CLayout out;
        CNewsStoryRplyMsg s;
        Fill(s, QString::fromLatin1(c.text), c.headlineLen, {});
        ASSERT_TRUE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out));
        const qsizetype body = out.text.indexOf(QStringLiteral("SYMS:  \n\n"));
        ASSERT_GT(body, 0) << c.text; // no keys: the line is "SYMS:  " with nothing after
        EXPECT_EQ(out.text.mid(body + 9), QString::fromLatin1(c.afterSyms)) << c.text;
        EXPECT_EQ(out.boldChars, out.text.indexOf(QStringLiteral("---"))) << c.text;
    }
}

TEST(NewsStory, Utf8OnlyWithItsFlag)
{
    const QString chinese = QStringLiteral("\u8d22\u62a5 \u2013 IBM");
    CNewsStoryRplyMsg s;
    Fill(s, Cp1252::Decode(chinese.toUtf8()), 0);
    NewsStory::CLayout out;
    ASSERT_TRUE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out));
    EXPECT_FALSE(out.text.contains(chinese)); // shown as received
    s.m_Flags = NewsStory::Utf8Flag;
    ASSERT_TRUE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out));
    EXPECT_TRUE(out.text.endsWith(QStringLiteral("---\n") + chinese));
    // Not UTF-8: no story.
    s.m_Text = Cp1252::Decode(QByteArray("\xe8\xb4 broken"));
    EXPECT_FALSE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out));
    EXPECT_EQ(NewsStory::FormatKeys({"IBM", "", "MSFT  "}), QStringLiteral("IBM  MSFT"));
}
