// Laid-out texts kept for drawing: the text asked for in the font asked for, across generations and
// font changes.
#include <gtest/gtest.h>

#include <QFont>

#include "platformgui/LaidOutTexts.h"

TEST(LaidOutTexts, EachTextInTheFontAskedForAcrossGenerationsAndFontChanges)
{
    CLaidOutTexts texts(2);
    QFont small;
    small.setPointSize(8);
    QFont large = small;
    large.setPointSize(24);
    const qreal smallWidth = texts.Get(QStringLiteral("182.35"), small).size().width();
    ASSERT_GT(smallWidth, 0);
    // Asked again, after others filled the newer generation and after it aged: the same text and size.
    const struct {
        const char* text;
        const QFont* font;
    } steps[] = {{"182.35", &small}, {"10x45", &small}, {"1,234,567", &small}, {"182.35", &small},
                 {"0.25", &small},   {"-0.58", &small}, {"9:30:07", &small},   {"182.35", &small}};
    for (const auto& s : steps) {
        const QStaticText& laid = texts.Get(QString::fromLatin1(s.text), *s.font);
        EXPECT_EQ(laid.text(), QString::fromLatin1(s.text));
        EXPECT_EQ(laid.textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(texts.Get(QStringLiteral("182.35"), small).size().width(), smallWidth);
    // Another font: laid out anew in it, and back again.
    EXPECT_GT(texts.Get(QStringLiteral("182.35"), large).size().width(), smallWidth * 2);
    EXPECT_EQ(texts.Get(QStringLiteral("182.35"), small).size().width(), smallWidth);
}
