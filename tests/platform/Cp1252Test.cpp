#include <gtest/gtest.h>

#include "platform/Cp1252.h"

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    const QString text = Cp1252::Decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::Encode(text), all);
}

TEST(Cp1252, KnownCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t ch;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x8A, 0x0160}, {0x99, 0x2122}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x81, 0x0081}, {0x9D, 0x009D},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252::ToUnicode(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(Cp1252::FromUnicode(c.ch), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks)
{
    // U+0080 is a C1 control that the code page puts elsewhere (0x80 is the euro sign)
    EXPECT_EQ(Cp1252::FromUnicode(0x0080), '?');
    EXPECT_EQ(Cp1252::FromUnicode(0x4E2D), '?');
    // one '?' for a character outside the basic plane (a surrogate pair)
    EXPECT_EQ(Cp1252::Encode(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QByteArray("a?b"));
    EXPECT_EQ(Cp1252::Encode(QString::fromUtf8("\xE2\x82\xAC" "5")), QByteArray("\x80" "5"));
}
