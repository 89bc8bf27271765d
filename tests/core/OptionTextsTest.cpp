// The option windows' texts of an option's expiry and strike.
#include <QDate>
#include <gtest/gtest.h>

#include "core/cache/OptionTexts.h"
#include "platform/Resources.h"

TEST(OptionTexts, ExpiryAndStrikeTexts)
{
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")));
    struct Case {
        const char* ymd;
        int kind;
        const char* header;
        const char* monthDay;
    };
    const Case cases[] = {
        {"20270115", OptionTexts::Monthly, "Jan 15, 27", "01-15"},
        {"20270331", OptionTexts::Quarterly, "Mar 31, 27 Q", "03-31"},
        {"20270122", OptionTexts::Weekly, "Jan 22, 27 W", "01-22"},
        {"2027012", OptionTexts::Monthly, "?", ""},
        {"20271315", OptionTexts::Monthly, "?", "13-15"},
        {"20270230", OptionTexts::Weekly, "?", "02-30"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.ymd);
        EXPECT_EQ(OptionTexts::FormatExpiryDate(QString::fromLatin1(t.ymd), t.kind), QString::fromLatin1(t.header));
        EXPECT_EQ(OptionTexts::FormatExpiryText(QString::fromLatin1(t.ymd)), QString::fromLatin1(t.monthDay));
    }
    // In Chinese the year leads: year, month, day.
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_CHI")));
    EXPECT_EQ(OptionTexts::FormatExpiryDate(QStringLiteral("20270115"), OptionTexts::Monthly),
              QStringLiteral("27年1月15日"));
    EXPECT_EQ(OptionTexts::FormatExpiryDate(QStringLiteral("20270122"), OptionTexts::Weekly),
              QStringLiteral("27年1月22日 W"));
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")));

    QLocale::setDefault(QLocale::c());
    struct Strike {
        double strike;
        const char* text;
    };
    for (const Strike& s :
         {Strike{100, "100.00"}, Strike{102.5, "102.50"}, Strike{12.125, "12.125"}, Strike{0.5, "0.50"}}) {
        EXPECT_EQ(OptionTexts::FormatStrike(s.strike), QString::fromLatin1(s.text));
    }
}
