// The Fundamental Data window's values of a quote record and the symbol of a drop.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "core/cache/QuoteInfo.h"
#include "windows/news/FunDataValues.h"

class FunDataValues : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
};

TEST_F(FunDataValues, TheRecordsTexts)
{
    CQuoteInfo q;
    q.m_LastPrice = 101.5;
    q.m_ClosePrice = 100;
    q.m_LastTick = 'U';
    q.m_BidPrice = 101.25;
    q.m_AskPrice = 101.75;
    q.m_BidSize = 300;
    q.m_AskSize = 500;
    q.m_CumVolume = 1234567;
    q.m_AvgVolume = 2500000;
    q.m_Beta = 1.2346;
    q.m_DivAmt = 0.5;
    q.m_DivFreq = 4;
    q.m_ExDivDate = QStringLiteral("2024015"); // 7 characters: as stored
    q.m_AuxText2 = QStringLiteral("USD");
    q.m_AuxText3 = QStringLiteral("US4592001014");
    q.m_vwap = 101.1;
    FunData::COptions o;
    o.lastTick = true;
    FunData::Texts t = FunData::Fill(&q, o);
    EXPECT_EQ(t[0][1], QStringLiteral("+ 101.50"));
    EXPECT_EQ(t[1][1], QStringLiteral("1.50 (1.50%)"));
    EXPECT_EQ(t[2][0], QStringLiteral("2,500,000k"));
    EXPECT_EQ(t[3][0], QStringLiteral("1.235"));
    EXPECT_EQ(t[4][0], QStringLiteral("2024015"));
    EXPECT_EQ(t[4][1], QStringLiteral("300x500"));
    EXPECT_EQ(t[5][0], QStringLiteral("0.5000"));
    EXPECT_EQ(t[6][0], QStringLiteral("Quarterly"));
    EXPECT_EQ(t[8][0], QStringLiteral("USD"));
    EXPECT_EQ(t[9][0], QStringLiteral("US4592001014"));
    EXPECT_EQ(t[10][1], QStringLiteral("101.10"));
    // The listing exchange's letter; none for 0 and "*".
    for (const auto& [letter, shown] : {std::pair{'N', "N"}, {'*', ""}, {'\0', ""}}) {
        q.m_ListingExch = letter;
        EXPECT_EQ(FunData::Fill(&q, o)[7][0], QLatin1String(shown)) << int(letter);
    }
    // A close of 0 gives 0.00 percent; no trade data leaves the trade values empty, the rest stays.
    q.m_ClosePrice = 0;
    o.trades = false;
    t = FunData::Fill(&q, o);
    EXPECT_TRUE(t[0][1].isEmpty());
    EXPECT_TRUE(t[1][1].isEmpty());
    EXPECT_EQ(t[2][1], QStringLiteral("101.25"));
    EXPECT_EQ(t[3][0], QStringLiteral("1.235"));
    o.trades = true;
    EXPECT_TRUE(FunData::Fill(&q, o)[1][1].endsWith(QStringLiteral("(0.00%)")));
}

TEST_F(FunDataValues, DividendFrequencies)
{
    const struct {
        int n;
        const char* text;
    } cases[] = {{0, "Not Available"}, {1, "Annually"}, {2, "Semi-Annually"}, {3, "Trimesterly"},
                 {4, "Quarterly"},     {5, ""},         {6, "Bimonthly"},     {12, "Monthly"},
                 {52, "Weekly"},       {365, "Daily"}};
    for (const auto& c : cases)
        EXPECT_EQ(FunData::DivFreqText(c.n), QString::fromLatin1(c.text)) << c.n;
}

TEST_F(FunDataValues, TheSymbolOfADrop)
{
    const struct {
        const char* text;
        bool unicode;
        const char* symbol;
        const char* second;
        const char* loaded;
    } cases[] = {
        {"1=IBM~", true, "IBM", "", "IBM"},
        {"1=IBM.O.X~2=IBM~", true, "IBM.O.X", "IBM", "IBM"}, // the second text is loaded
        {"IBM", true, "", "", ""},                           // Unicode text not in the list form loads nothing
        {"ibm", false, "IBM", "", "IBM"},                    // plain text: one symbol, upper-cased
        {"IBM~2=EVIL", false, "IBM2=EVIL", "", "IBM2=EVIL"}, // its "~" starts no field
        {"~~~", false, "", "", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
    };
    for (const auto& c : cases) {
        const FunData::DroppedSymbol dropped(QString::fromLatin1(c.text), c.unicode);
        EXPECT_EQ(dropped.symbol, QString::fromLatin1(c.symbol)) << c.text;
        EXPECT_EQ(dropped.second, QString::fromLatin1(c.second)) << c.text;
        EXPECT_EQ(dropped.Loaded(), QString::fromLatin1(c.loaded)) << c.text;
    }
}
