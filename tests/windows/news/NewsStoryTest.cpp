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

// A story that names no symbols (a bridge's) leaves the symbols line at its label.
TEST(NewsStory, AStoryWithoutSymbolsLeavesTheLineEmpty)
{
    NewsStory::CLayout out;
    CNewsStoryRplyMsg s;
    Fill(s, QStringLiteral("IBM gains.Shares rose."), 10, {});
    ASSERT_TRUE(NewsStory::Build(s, QStringLiteral("SYMS:  "), out));
    EXPECT_TRUE(out.text.contains(QStringLiteral(" DJ (1234)\nSYMS:  \n\nIBM gains.\n")));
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

// Half an inch of paper on every side, whatever part of it the printer keeps already.
TEST(NewsStory, PrintAreaKeepsHalfAnInchOfPaper)
{
    const QRect page(0, 0, 8000, 10000);
    const struct {
        QMargins printer;
        QRect area;
    } cases[] = {
        {QMargins(), QRect(QPoint(600, 600), QPoint(7399, 9399))},                  // a PDF: no margins of its own
        {QMargins(200, 300, 200, 300), QRect(QPoint(400, 300), QPoint(7599, 9699))}, // the printer keeps some
        {QMargins(900, 900, 900, 900), page},                                        // more than half an inch
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsStory::PrintArea(page, c.printer, 1200, 1200), c.area) << c.printer.left();
    EXPECT_EQ(NewsStory::PrintArea(QRect(0, 0, 100, 100), QMargins(), 1200, 1200), QRect(0, 0, 100, 100)); // too small
}
