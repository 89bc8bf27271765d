/*
 * Checks how pasted text is split into basket rows and how a row gets its destination. Parse
 * returns no value for text it refuses, and a last line without CRLF is dropped.
 */
#include <gtest/gtest.h>

#include "addons/basket/PasteText.h"

TEST(PasteText, AcceptedAndRefusedTexts)
{
    struct Case {
        const char* text;
        int rows; // -1: refused
    } cases[] = {
        {"IBM\t100\r\nMSFT\t200\r\n", 2},
        {"IBM\t100\r\nMSFT\t200", 1},
        {"IBM\t100\nMSFT\t200\n", -1},
        {"IBM\t100", -1},
        {"IBM\t100\r\n\r\nMSFT\t200\r\n", -1},
        {"IBM 100\r\n", -1},
        {"Symbol\tQty\r\nIBM\t100\r\n", 2},
        {"", -1},
        {"IBM~100~NYSE\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = PasteText::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(lines ? int(lines->size()) : -1, c.rows);
    }
}

TEST(PasteText, FieldsAndDestinations)
{
    const auto lines = PasteText::Parse("IBM \t100\r\nMSFT\t200\tarca\tx\r\nT\t5\t\r\nGE\t1\r\n");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4u);
    EXPECT_EQ((*lines)[0].symbol, "IBM ");
    // No destination was given, so the symbol's length decides: "IBM " has four characters and
    // gets ARCA, while the two of "GE" get NYSE.
    EXPECT_EQ(PasteText::Destination((*lines)[0]), "ARCA"); // the blank counts
    EXPECT_EQ((*lines)[1].quantity, "200");
    EXPECT_EQ(PasteText::Destination((*lines)[1]), "ARCA");
    EXPECT_EQ(PasteText::Destination((*lines)[2]), "NYSE"); // an empty third field takes the default
    EXPECT_EQ(PasteText::Destination((*lines)[3]), "NYSE");
}

TEST(PasteText, TextsBeyondTheCapsAreRefused)
{
    QString many;
    // The loop runs to MaxLines inclusive, one row too many.
    for (int i = 0; i <= PasteText::MaxLines; ++i)
        many += "A\t1\r\n";
    EXPECT_FALSE(PasteText::Parse(many));
    // Each row is five characters long, so this removes exactly one row and lands on the limit.
    many.chop(5);
    EXPECT_TRUE(PasteText::Parse(many));
    EXPECT_FALSE(PasteText::Parse(QString(PasteText::MaxChars, u'\t') + "\r\n"));
}
