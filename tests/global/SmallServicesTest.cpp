// The small texts, dates, colours and lists of the global object.
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/global/Global.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// The names checked below are partly resource texts, so the English library is loaded before each
// test.
class SmallServicesTest : public ::testing::Test {
protected:
    void SetUp() override { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
};

TEST_F(SmallServicesTest, AlgoParameterTexts)
{
    // The rows are value, strategy, broker and expected text. The same 5 means Medium for one
    // broker, stays a number for another and reads Super Aggressive for the rest tested here. A
    // value without a name, such as Z, comes back unchanged.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"5", "VWAP", "ITG", "Medium"}, {"5", "VWAP", "LIME", "5"},        {"5", "VWAP", "OTHER", "Super Aggressive"},
        {"L", "QMOC", "ITG", "Start Earlier"}, {"Z", "VWAP", "OTHER", "Z"}, {"15", "", "ITG", "Extreme"},
    };
    for (const auto& [value, strategy, broker, text] : cases)
        EXPECT_EQ(CGlobal::AlgoParamText(value, strategy, broker), QLatin1String(text)) << value << broker;
    EXPECT_EQ(CGlobal::ParseUrgencyLevel("Low"), 1);
    EXPECT_EQ(CGlobal::ParseUrgencyLevel("Extreme"), 10);
    EXPECT_EQ(CGlobal::ParseUrgencyLevel("low"), 0);
    EXPECT_EQ(CGlobal::GetAlgoStyleText('R'), "Reversion");
    EXPECT_EQ(RoundToDecimals(2.345, 2), 2.35);
    EXPECT_EQ(RoundToDecimals(2.5, 0), 3);
}

TEST_F(SmallServicesTest, AggressionLevels)
{
    // Levels outside 1 to 10 give an empty text, as 0 and 11 show. Reading back needs the exact
    // text: another case or a missing blank gives 0.
    EXPECT_EQ(CGlobal::GetAggressionLevelText(5), "Neutral (5)");
    EXPECT_EQ(CGlobal::GetAggressionLevelText(10), "Aggressive (10)");
    EXPECT_EQ(CGlobal::GetAggressionLevelText(0), "");
    EXPECT_EQ(CGlobal::GetAggressionLevelText(11), "");
    EXPECT_EQ(CGlobal::ParseAggressionLevel("Neutral (5)"), 5);
    EXPECT_EQ(CGlobal::ParseAggressionLevel("neutral (5)"), 0);
    EXPECT_EQ(CGlobal::ParseAggressionLevel("Neutral(5)"), 0);
}

TEST_F(SmallServicesTest, OrderTexts)
{
    // The arguments run G, F, E, but the letters come out in alphabetical order with blanks
    // between them.
    EXPECT_EQ(CGlobal::BuildExecInst(true, false, false), "G");
    EXPECT_EQ(CGlobal::BuildExecInst(false, false, true), "E");
    EXPECT_EQ(CGlobal::BuildExecInst(true, true, true), "E F G");
    EXPECT_EQ(CGlobal::BuildExecInst(false, false, false), "");
    EXPECT_EQ(CGlobal::RiskActionToAccountStatus('C'), 2);
    EXPECT_EQ(CGlobal::RiskActionToAccountStatus('D'), 1);
    EXPECT_EQ(CGlobal::RiskActionToAccountStatus('X'), 0);
    EXPECT_EQ(CGlobal::OrderOriginName('Z'), "Z");
    EXPECT_EQ(CGlobal::OrderOriginName(0), "Unknown");
    EXPECT_EQ(CGlobal::OrderOriginName('X'), "Orvix API");
    EXPECT_EQ(CGlobal::InstrumentFromName("Options"), 'O');
    EXPECT_EQ(CGlobal::InstrumentFromName("options"), 0);

    // The flags refine the status. Status 13 with 0x200 reads S-Held, but 0x208 also has bit 0x8,
    // and that brings it back to New.
    struct Case {
        int status;
        qint32 flags, flags2;
        const char* text;
    } statuses[] = {
        {1, 0, 0, "Canceling"}, {1, 1, 0, "Exch Canceling"}, {13, 0, 0x4, "S-Stopped"}, {13, 0, 0x200, "S-Held"},
        {13, 0, 0x208, "New"},  {13, 0, 0x20000, "T-Stopped"}, {10, 0, 0, "Part Fill"}, {99, 0, 0, "Unknown"},
    };
    for (const Case& c : statuses) {
        COrderUpdateItem o;
        o.m_Status = c.status;
        o.m_OrderFlags = c.flags;
        o.m_OrderFlags2 = c.flags2;
        EXPECT_EQ(CGlobal::GetOrderStatusText(o), QLatin1String(c.text)) << c.status << " " << c.flags2;
    }
}

TEST_F(SmallServicesTest, Dates)
{
    auto date = [](qint64 t) { return QDateTime::fromSecsSinceEpoch(t).date(); };
    // February 2024 has 29 days, so the 30th becomes the first of March.
    EXPECT_EQ(date(CGlobal::ParseDateYmd("20240230")), QDate(2024, 3, 1)); // carried into the next month
    // A year before 1970 is replaced by the current one and the month is kept.
    EXPECT_EQ(date(CGlobal::ParseDateYmd("19691231")).year(), WallClock::Today().year());
    EXPECT_EQ(date(CGlobal::ParseDateYmd("19691231")).month(), 12);
    EXPECT_EQ(date(CGlobal::ParseDateYmd("20450615")), QDate(2045, 6, 15)); // past 2037
    // A month of 13 and a day of 99 fall back to the first of January, not to a carried date. A
    // text that is one digit short gives 0.
    EXPECT_EQ(date(CGlobal::ParseDateYmd("20241399")), QDate(2024, 1, 1));
    EXPECT_EQ(CGlobal::ParseDateYmd("2024021"), 0);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(CGlobal::ParseDateYmd("20261217")).time(), QTime(0, 0));
    EXPECT_EQ(CGlobal::ParseMonthAbbrev("mar"), 3);
    EXPECT_EQ(CGlobal::ParseMonthAbbrev("XYZ"), 0);
    EXPECT_EQ(CGlobal::FormatExpiryMonth("20090315"), "MAR-09");
}

TEST_F(SmallServicesTest, FlagLettersAndLists)
{
    QString text = QStringLiteral("A B");
    CGlobal::SetFlagLetter(text, u'X', true);
    EXPECT_EQ(text, "A B X");
    CGlobal::SetFlagLetter(text, u'X', true);
    EXPECT_EQ(text, "A B X");
    // Removing a letter leaves the blanks on both sides of it, which is why two of them stand
    // between A and X.
    CGlobal::SetFlagLetter(text, u'B', false);
    EXPECT_EQ(text, "A  X");
    bool e, f, g;
    ParseFlagLettersEFG("E G", e, f, g);
    EXPECT_TRUE(e);
    EXPECT_FALSE(f);
    EXPECT_TRUE(g);

    CGlobal glob;
    EXPECT_EQ(glob.NextListEntry("a"), "");
    // Both directions wrap around at the ends. A name that isn't in the list leads to the first
    // entry going forward and to the last going back.
    glob.m_nextList = {"a", "b", "c"};
    glob.m_prevList = {"a", "b", "c"};
    EXPECT_EQ(glob.NextListEntry("c"), "a");
    EXPECT_EQ(glob.NextListEntry("zz"), "a");
    EXPECT_EQ(glob.PrevListEntry("a"), "c");
    EXPECT_EQ(glob.PrevListEntry("zz"), "c");
    // The sort goes by character code, so the capital B comes before the small a, and both forms
    // of the letter are kept.
    QStringList l = {"b", "B", "a"};
    CGlobal::SortStringList(l);
    EXPECT_EQ(l, QStringList({"B", "a", "b"}));

    // Codes 109 and 0 are ignored. Each accepted code is followed by a blank, so the text ends
    // with one.
    glob.AddWindowTypeCode(101);
    glob.AddWindowTypeCode(109);
    glob.AddWindowTypeCode(0);
    glob.AddWindowTypeCode(135);
    EXPECT_EQ(glob.m_openAppsText, "101 135 ");
    glob.m_instanceCounts[3] = 2;
    glob.ResetInstanceCounters();
    EXPECT_EQ(glob.m_openAppsText, "");
    EXPECT_EQ(glob.m_instanceCounts[3], 0);
}

TEST_F(SmallServicesTest, ColoursAddressesAndMoney)
{
    // Each channel stops at its limit: 100 drops by 50 here, but 10 only reaches 0. Lightening
    // likewise holds 250 at 255.
    EXPECT_EQ(CGlobal::DarkenColor(RGB(10, 100, 0), 60), RGB(0, 50, 0));
    EXPECT_EQ(CGlobal::LightenColor(RGB(250, 100, 255), 20), RGB(255, 115, 255));
    EXPECT_EQ(CGlobal::DarkenColor(RGB(0, 0, 0), 30), RGB(0, 0, 0));
    EXPECT_EQ(CGlobal::FormatColor(RGB(255, 128, 0)), "255 128 0");
    EXPECT_EQ(CGlobal::FormatIPv4(0x7F000001), "127.0.0.1");
    EXPECT_EQ(CGlobal::AddressToNumber("10.1.2.3"), 0x0A010203u);
    EXPECT_EQ(CGlobal::AddressToNumber("127.0.0.1"), 0x7F000001u);
    CGlobal g;
    EXPECT_EQ(g.ParseMoneyText("$1,234.50"), 1234.5);
}

} // namespace
