// Codes as the trader reads them, in English and Chinese.
#include <gtest/gtest.h>

#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "platform/Resources.h"
#include "protocol/framework/BaseMsg.h"

namespace {

// Checks the texts shown for codes and the reading of shown words back into codes, in English and
// Chinese sessions. Load replaces the resource library that the text functions read, a state
// shared by all tests, so SetUp loads English and a test that switches to Chinese loads English
// again at its end. Static lookups follow the switch at once, while the translation maps of a
// CGlobal have to be rebuilt after it.
class DisplayTextsTest : public ::testing::Test {
protected:
    void SetUp() override { Load("OrvixRes_ENG"); }
    static void Load(const char* name)
    {
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + QLatin1String(name)));
    }
};

TEST_F(DisplayTextsTest, WindowTypeNames)
{
    // Codes without a name differ: 110 and 0 read Unknown, while 121 shows its number as Window
    // 121.
    const std::pair<int, const char*> cases[] = {
        {101, "Level I OE"}, {139, "Options Chain"}, {151, "Orvix"}, {159, "Seeking Alpha"}, {161, "Scanner"},
        {164, "Account Values"}, {110, "Unknown"}, {0, "Unknown"}, {121, "Window 121"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(CGlobal::GetWindowTypeName(code), QLatin1String(name)) << code;
}

TEST_F(DisplayTextsTest, CodeNames)
{
    EXPECT_EQ(CGlobal::InstrumentName('O'), "Options");
    EXPECT_EQ(CGlobal::InstrumentName('Q'), "???");
    // The instrument decides the meaning of an exchange letter: C is NSX for equities and CBOE for
    // options. A letter without a name is shown as itself, as R is below.
    EXPECT_EQ(CGlobal::ExchangeName('C', 'E'), "NSX");
    EXPECT_EQ(CGlobal::ExchangeName('C', 'O'), "CBOE");
    EXPECT_EQ(CGlobal::ExchangeName('u', 'E'), "NASD");
    EXPECT_EQ(CGlobal::ExchangeName('R', 'E'), "R");
    EXPECT_EQ(RegionalExchangeName('T'), "TSX");
    EXPECT_EQ(RegionalExchangeName('Q'), "Q");
    EXPECT_EQ(CGlobal::RouteKindName('T'), "Targeted");
    EXPECT_EQ(CGlobal::RouteKindName('Z'), "Z");
    EXPECT_EQ(CGlobal::ParseRouteKind("Block"), 'B');
    // An unknown word gives its first letter, and an empty one gives 0.
    EXPECT_EQ(CGlobal::ParseRouteKind("Xyz"), 'X');
    EXPECT_EQ(CGlobal::ParseRouteKind(""), 0);
    // Each word must survive the way to its code and back.
    for (const char* word : {"Regular", "Cash", "T+1", "T+2", "T+3", "T+4", "T+5"})
        EXPECT_EQ(CGlobal::GetSettlementName(CGlobal::SettlementTypeCode(word)), QLatin1String(word));
    EXPECT_EQ(CGlobal::SettlementTypeCode("T+5"), u'9');
    // An unknown word falls back to its first character, so Next gives N. In the other direction
    // an unknown code such as 7 is shown as it is.
    EXPECT_EQ(CGlobal::SettlementTypeCode("Next"), u'N');
    EXPECT_EQ(CGlobal::SettlementTypeCode(""), QChar());
    EXPECT_EQ(CGlobal::GetSettlementName(u'7'), "7");
    EXPECT_EQ(CGlobal::GetMonthAbbrev(1), "JAN");
    EXPECT_EQ(CGlobal::GetMonthAbbrev(12), "DEC");
    EXPECT_EQ(CGlobal::GetMonthAbbrev(13), "???");
    EXPECT_EQ(AccountTypeName('O'), "Market Making");
    // U is a code of its own whose text is Unknown; a code outside the table gives an empty text
    // instead.
    EXPECT_EQ(AccountTypeName('U'), "Unknown");
    EXPECT_EQ(AccountTypeName('Z'), "");
    EXPECT_EQ(OpenCloseText('C'), "CLOSE");
    EXPECT_EQ(OpenCloseText('X'), "");
    // The letter alone is not enough: the matching flag bit has to be set, 1 << 14 for L and 1 <<
    // 5 for T. With no bits the text is empty.
    EXPECT_EQ(LiteModeText('L', 1u << 14, 0), "Lite");
    EXPECT_EQ(LiteModeText('T', 1u << 5, 1), "Trainee");
    EXPECT_EQ(LiteModeText('L', 0, 0), "");
    EXPECT_EQ(LiteModeToIndex('T'), 1);
    EXPECT_EQ(IndexToLiteMode(0), 'L');
    // Only indexes 0 and 1 stand for a mode here; 2 gives the zero character.
    EXPECT_EQ(IndexToLiteMode(2), 0);
}

TEST_F(DisplayTextsTest, Sides)
{
    // SS and T both read as T. Lower case is not accepted, so b gives 0 like an empty text.
    const std::pair<const char*, char> parsed[] = {
        {"B", 'B'}, {"S", 'S'}, {"SS", 'T'}, {"T", 'T'}, {"M", 'M'}, {"P", 'P'}, {"E", 'E'}, {"C", 'C'}, {"b", 0}, {"", 0},
    };
    for (const auto& [text, side] : parsed)
        EXPECT_EQ(ParseShortSideText(QString::fromLatin1(text)), side) << text;
    EXPECT_EQ(SideShortText('E'), "SSX");
    // The two directions are not inverses: C is accepted when read but has no short text.
    EXPECT_EQ(SideShortText('C'), "?");
    EXPECT_EQ(SideCodeToChar(57), 'C');
    EXPECT_EQ(SideCodeToChar(7), 0);
}

TEST_F(DisplayTextsTest, RejectReasonsInTheirOrder)
{
    CBaseMsg msg;
    EXPECT_EQ(CGlobal::GetRejectReasonText(msg), "Unknown Reason");
    // The reasons are added as 5 and then 2, so a result that followed the order of adding would
    // show the text of 5.
    msg.AddRejectReason(5);
    msg.AddRejectReason(2);
    EXPECT_EQ(CGlobal::GetRejectReasonText(msg), "Invalid Password"); // code 2 is tested first
    CBaseMsg other;
    other.AddRejectReason(25);
    // Code 25 has no text of its own. It must not hide 33, which is added next and does have one.
    EXPECT_EQ(CGlobal::GetRejectReasonText(other), "Unknown Reason");
    other.AddRejectReason(33);
    EXPECT_EQ(CGlobal::GetRejectReasonText(other), "Invalid Symbol");
}

TEST_F(DisplayTextsTest, SettingWordsTranslate)
{
    CGlobal g;
    g.BuildSettingTranslations();
    // In English every word is its own text.
    for (auto it = g.m_storedToDisplay.cbegin(); it != g.m_storedToDisplay.cend(); ++it)
        EXPECT_EQ(it.key(), it.value());
    // The count is exact, so adding or removing a setting word means changing it here too.
    EXPECT_EQ(g.m_storedToDisplay.size(), 40);

    Load("OrvixRes_CHI");
    // The maps hold the texts of the library loaded when they were built, so without this call
    // they would still be English.
    g.BuildSettingTranslations();
    EXPECT_EQ(g.m_storedToDisplay.value("(Bid)"), QString::fromUtf8("(买价)"));
    // The way back matters as much: a setting picked in Chinese has to be stored as its English
    // word.
    EXPECT_EQ(g.m_displayToStored.value(QString::fromUtf8("(买价)")), "(Bid)");
    EXPECT_EQ(CGlobal::GetWindowTypeName(139), QString::fromUtf8("期权链"));
    // The library outlives this test, so the English one is put back.
    Load("OrvixRes_ENG");
}

// A hot-key record of an older file keeps its price and stop references as they were shown, in the
// language of the session that wrote it: a session of either language reads them as their codes,
// writes the codes back and shows them in its own language.
TEST_F(DisplayTextsTest, HotKeyPriceReferencesOfEitherLanguageReadAsTheirCodes)
{
    const struct {
        const char* english;
        const char* chinese;
    } words[] = {{"(Last)", "(最新价)"},   {"(Bid)", "(买价)"},        {"(Ask)", "(卖价)"},
                 {"(YClo)", "(昨收)"},     {"(OpB)", "(开盘买价)"},    {"(OpA)", "(开盘卖价)"},
                 {"(High)", "(最高价)"},   {"(Opn)", "(开盘价)"},      {"(Low)", "(最低价)"},
                 {"(YClo%)", "(昨收%)"},   {"(Last%)", "(最新价%)"},   {"(Bid%)", "(买价%)"},
                 {"(Ask%)", "(卖价%)"},    {"MKT", "市价"},             {"(Current)", "(当前)"}};
    // Two sessions, fifteen words and two spellings of each make 60 records, half of them written
    // in the other language than the session's.
    for (const char* session : {"OrvixRes_CHI", "OrvixRes_ENG"}) {
        Load(session);
        const bool chinese = QLatin1String(session).endsWith(QLatin1String("CHI"));
        for (const auto& w : words) {
            const QString english = QString::fromUtf8(w.english), shownChinese = QString::fromUtf8(w.chinese);
            for (const QString& stored : {english, shownChinese}) {
                SCOPED_TRACE(std::string(session) + " reads " + stored.toStdString());
                CHotKeyRow row;
                // Both %1 markers take the same text, so one record tests the price in tag 7 and
                // the stop price in tag 18.
                row.Parse(QStringLiteral("24=1~1=11000~2=112~13=1~7=%1~8=0.0500~18=%1~").arg(stored));
                EXPECT_EQ(row.Price, english);
                EXPECT_EQ(row.StopPrice, english);
                // What is written back must be the code whatever the session, so that the next
                // reader does not depend on the language.
                EXPECT_TRUE(row.Format().contains(QStringLiteral("7=%1~").arg(english))) << row.Format().toStdString();
                EXPECT_EQ(ShownPriceWords(row.Price), chinese ? shownChinese : english);
            }
        }
    }
    Load("OrvixRes_ENG");
}

// A key's "Default" and "Current" words (symbol, price, stop price, account, destination, time in
// force, currency, preference) kept as shown by an older file, in either language, are read in a
// session of either language as their codes and shown in its own language; other texts stay.
TEST_F(DisplayTextsTest, HotKeyFieldWordsOfEitherLanguageReadAsTheirCodes)
{
    const struct {
        const char* code;
        const char* chinese;
    } words[] = {{"Default", "默认"}, {"Current", "当前"}};
    // These are the tags of the eight fields below, listed in the same order; a field added to one
    // list needs its tag in the other.
    const int tags[] = {6, 7, 18, 10, 11, 12, 23, 15};
    // Pointers to members let one loop check all eight fields of a row.
    QString CHotKeyRow::*const fields[] = {&CHotKeyRow::Symbol,      &CHotKeyRow::Price,   &CHotKeyRow::StopPrice,
                                           &CHotKeyRow::Account,     &CHotKeyRow::Destination, &CHotKeyRow::Tif,
                                           &CHotKeyRow::Currency,    &CHotKeyRow::Preference};
    for (const char* session : {"OrvixRes_CHI", "OrvixRes_ENG"}) {
        Load(session);
        const bool chinese = QLatin1String(session).endsWith(QLatin1String("CHI"));
        for (const auto& w : words) {
            const QString code = QString::fromLatin1(w.code), shownChinese = QString::fromUtf8(w.chinese);
            // The upper-case form must read as the same code, so DEFAULT becomes Default.
            for (const QString& stored : {code, shownChinese, code.toUpper()}) {
                SCOPED_TRACE(std::string(session) + " reads " + stored.toStdString());
                QString line = QStringLiteral("24=1~1=11000~2=112~13=4~");
                // Every tag gets the same word. The Default round is the one that proves the
                // symbol was read, since a record without a symbol yields Current anyway.
                for (int tag : tags)
                    line += QStringLiteral("%1=%2~").arg(tag).arg(stored);
                CHotKeyRow row;
                row.Parse(line);
                for (QString CHotKeyRow::*field : fields) {
                    EXPECT_EQ(row.*field, code);
                    EXPECT_EQ(CHotKeyRow::ShownFieldWord(row.*field), chinese ? shownChinese : code);
                }
                // The word tests take the text as stored, so they have to know the Chinese and the
                // upper-case form too, not just the code.
                EXPECT_TRUE(code == QLatin1String("Default") ? CHotKeyRow::IsDefaultWord(stored)
                                                             : CHotKeyRow::IsCurrentWord(stored));
                // Even a Chinese session must not write its own word into the record.
                EXPECT_FALSE(row.Format().contains(shownChinese)) << row.Format().toStdString();
            }
        }
        // Names that only hold a word are names.
        for (const char* name : {"DEFAULTS", "CURRENTACCT", "ARCA", ""})
            EXPECT_EQ(CHotKeyRow::FieldWordCode(QLatin1String(name)), QLatin1String(name));
        // An old record without a symbol acts on the window's symbol.
        CHotKeyRow old;
        // Tag 6 is left out here, and the symbol is then filled with the code, not with a word in
        // the session's language.
        old.Parse(QStringLiteral("1=11000~2=112~13=4~"));
        EXPECT_EQ(old.Symbol, QStringLiteral("Current"));
    }
    Load("OrvixRes_ENG");
}

} // namespace
