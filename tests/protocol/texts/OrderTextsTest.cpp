#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/framework/ProtocolEnums.h"

namespace {

struct PriceTextCase {
    int type;
    double lmt, stop, discretion, pegOffset;
    const char* execInst;
    quint32 flags;
    double trail, trailInc, trigger;
    const char* expected;
};

const PriceTextCase kPriceTexts[] = {
    {PriceTypes::Mkt, 0, 0, 0, 0, "", 0x20000, 1, 1, 12.34, "T-STP 12.34"},
    {PriceTypes::Mkt, 0, 0, 0, 0, "", 0x20000, 0.5, 0.1, 0, "T-STP 0.5 Inc 0.1"},
    {PriceTypes::Mkt, 25, 0, 0, 0, "", 0, 0, 0, 0, "MKT"},
    {PriceTypes::MktClo, 0, 0, 0, 0, "", 0, 0, 0, 0, "MKT CLO"},
    {PriceTypes::MktOb, 0, 0, 0, 0, "", 0, 0, 0, 0, "MKT OB"},
    {PriceTypes::MktWow, 0, 0, 0, 0, "", 0, 0, 0, 0, "MKT WOW"},
    {PriceTypes::Lmt, 25.5, 0, 0, 0, "", 0, 0, 0, 0, "25.5"},
    {PriceTypes::Lmt, 25.5, 0, 0.05, 0, "", 0, 0, 0, 0, "25.5 D:0.05"},
    {PriceTypes::LmtClo, 100, 0, 0, 0, "", 0, 0, 0, 0, "100 CLO"},
    {PriceTypes::LmtStp, 0, 9.75, 0, 0, "", 0, 0, 0, 0, "9.75 STP"},
    {PriceTypes::LmtStp, 0, 9.75, 0, 0, "", 0x4, 0, 0, 0, "9.75 S-STP"},
    {PriceTypes::LmtStpLmt, 10.5, 10, 0, 0, "", 0, 0, 0, 0, "10 STP 10.5"},
    {PriceTypes::LmtStpLmt, 10.5, 10, 0, 0, "", 0x4, 0, 0, 0, "10 S-STP 10.5"},
    {PriceTypes::LmtOb, 3, 0, 0, 0, "", 0, 0, 0, 0, "3 OB"},
    {PriceTypes::Wow, 0, 0, 0, 0, "", 0, 0, 0, 0, "WOW"},
    {PriceTypes::LmtWow, 3, 0, 0, 0, "", 0, 0, 0, 0, "3 WOW"},
    {PriceTypes::Bas, 0, 0, 0, 0, "", 0, 0, 0, 0, "BAS"},
    {PriceTypes::Clo, 0, 0, 0, 0, "", 0, 0, 0, 0, "CLO"},
    {PriceTypes::Pegged, 25.5, 0, 0, 0.01, "M", 0, 0, 0, 0, "PEG MID+0.01 LMT 25.5"},
    {PriceTypes::Pegged, 0, 0, 0, -0.02, "PR", 0, 0, 0, 0, "PEG PRIM-0.02"},
    {PriceTypes::Pegged, 0, 0, 0, 0, "", 0, 0, 0, 0, "PEG"},
    {PriceTypes::Pegged, 0, 0, 0, 0, "XW", 0, 0, 0, 0, "PEG VWAP"},
    {PriceTypes::Mtl, 0, 0, 0, 0, "", 0, 0, 0, 0, "MTL"},
    {PriceTypes::Funari, 7.25, 0, 0, 0, "", 0, 0, 0, 0, "7.25 FUNARI"},
    {20, 5, 0, 0, 0, "", 0, 0, 0, 0, ""},
    {0, 5, 0, 0, 0, "", 0, 0, 0, 0, ""},
    {99, 5, 0, 0, 0, "", 0, 0, 0, 0, ""},
    {99, 5, 0, 0.05, 0, "", 0, 0, 0, 0, " D:0.05"},
};

} // namespace

TEST(OrderTexts, PriceTypeTexts)
{
    for (const auto& c : kPriceTexts) {
        EXPECT_EQ(FormatPriceTypeText(c.type, c.lmt, c.stop, 2, c.discretion, c.pegOffset,
                                      QString::fromLatin1(c.execInst), c.flags, c.trail, c.trailInc, c.trigger),
                  QString::fromLatin1(c.expected))
            << "type " << c.type << " expected " << c.expected;
    }
}

TEST(OrderTexts, FormatPrice)
{
    EXPECT_EQ(FormatPrice(0), "0");
    EXPECT_EQ(FormatPrice(25.5), "25.5");
    EXPECT_EQ(FormatPrice(0.05), "0.05");
    EXPECT_EQ(FormatPrice(100), "100");
    EXPECT_EQ(FormatPrice(-1.25), "-1.25");
    EXPECT_EQ(FormatPrice(1.0 / 3.0, 2, 10), "0.3333333333");
    EXPECT_EQ(FormatPrice(123.456, 0, 4), "123.5");
}

TEST(OrderTexts, TifTexts)
{
    const struct {
        char16_t tif;
        quint32 orderFlags, recordFlags;
        const char* text;
    } cases[] = {
        {u'D', 0, 0, "DAY"},   {u'G', 0, 0, "GTC"},     {u'X', 0, 0, "GTX"},   {u'F', 0, 0, "FOK"},
        {u'I', 0, 0, "IOC"},   {u'O', 0, 0, "OPG"},     {u'1', 0, 0, "OS"},    {u'E', 0, 0, "EXT"},
        {u'T', 0, 0, "GTD"},   {u'N', 0, 0, "NOW"},     {u'A', 0, 0, "AEX"},   {u'C', 0, 0, "CHXP"},
        {u'D', 0x1, 0, "NOW"}, {u'D', 0x80, 0, "CHXP"}, {u'I', 0, 0x4, "NOW"}, {u'D', 0, 0x80, "CHXP"},
        {u'D', 0x4, 0, "DAY"}, {u'3', 0, 0, "???"},     {u'5', 0, 0, "???"},   {u'd', 0, 0, "???"},
        {u'Z', 0, 0, "???"},   {0, 0, 0, "???"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTifText(c.tif, c.orderFlags, c.recordFlags), QString::fromLatin1(c.text)) << c.text;

    const char* words[] = {"DAY", "AEX", "GTC", "GTX", "FOK", "IOC", "OPG", "OS", "EXT", "NOW", "CHXP", "GTD"};
    const char16_t codes[] = {u'D', u'A', u'G', u'X', u'F', u'I', u'O', u'1', u'E', u'N', u'C', u'T'};
    for (size_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(ParseTifText(QString::fromLatin1(words[i])), codes[i]);
    EXPECT_EQ(ParseTifText("day"), u'?');
    EXPECT_EQ(ParseTifText(""), u'?');
    EXPECT_EQ(GetTifDurationSeconds(u'3'), 180);
    EXPECT_EQ(GetTifDurationSeconds(u'5'), 300);
    EXPECT_EQ(GetTifDurationSeconds(u'D'), 0);
}

TEST(OrderTexts, ExecInstWords)
{
    EXPECT_EQ(FormatExecInstText("G1E"), "AON DNI NOT HELD");
    EXPECT_EQ(FormatExecInstText("1FGX"), "AON DNR NOT HELD");
    EXPECT_EQ(FormatExecInstText("GG"), "AON");
    EXPECT_EQ(FormatExecInstText(""), "");
    EXPECT_EQ(FormatExecInstText(QString()), "");
    EXPECT_EQ(FormatExecInstText("XYZ"), "");
}

TEST(OrderTexts, SideClasses)
{
    for (char16_t c : {u'B', u'C', u'M'})
        EXPECT_TRUE(IsBuySide(c) && !IsSellSide(c) && !IsShortSide(c));
    for (char16_t c : {u'S', u'P'})
        EXPECT_TRUE(!IsBuySide(c) && IsSellSide(c) && !IsShortSide(c));
    for (char16_t c : {u'T', u'E'})
        EXPECT_TRUE(!IsBuySide(c) && !IsSellSide(c) && IsShortSide(c));
    EXPECT_FALSE(IsBuySide(u'X') || IsSellSide(u'X') || IsShortSide(u'X'));
    for (int t = 0; t <= 29; ++t) {
        const bool market = t == 1 || t == 2 || t == 3 || t == 4 || t == 15;
        EXPECT_EQ(IsMarketPriceType(t), market) << t;
    }
}

TEST(OrderTexts, SidesWithoutResourceLibrary)
{
    UnloadResourceLibrary();
    const struct {
        char16_t code;
        const char* order;
        const char* exec;
    } sides[] = {{u'B', "BUY", "BOT"},        {u'S', "SELL", "SLD"},   {u'T', "SSHRT", "SLD SHRT"},
                 {u'M', "BUY-", "BOT-"},      {u'P', "SELL+", "SLD+"}, {u'E', "SSHRT EX", "SLD SHRT EX"},
                 {u'C', "BUY CVR", "BOT CVR"}};
    for (const auto& s : sides) {
        EXPECT_EQ(GetSideName(s.code), QString::fromLatin1(s.order));
        EXPECT_EQ(GetSideText(s.code), QString::fromLatin1(s.order));
        EXPECT_EQ(GetExecSideText(s.code), QString::fromLatin1(s.exec));
        EXPECT_EQ(ParseSideText(QString::fromLatin1(s.order)), s.code);
        EXPECT_EQ(ParseExecSideText(QString::fromLatin1(s.exec)), s.code);
    }
    EXPECT_EQ(GetSideName(u'X'), "???");
    EXPECT_EQ(GetExecSideText(u'X'), "???");
    EXPECT_EQ(ParseSideText("buy"), u'?');
    EXPECT_EQ(ParseExecSideText("BUY"), u'?');
    // Peg texts come only from the library.
    EXPECT_EQ(GetPegTypeText(u'R'), "");
    EXPECT_EQ(ParsePegTypeText(""), 0);
}

class OrderTextsResources : public ::testing::Test {
protected:
    void TearDown() override { UnloadResourceLibrary(); }
    static bool Load(const char* name) { return LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + name); }
};

TEST_F(OrderTextsResources, EnglishLibrary)
{
    ASSERT_TRUE(Load("OrvixRes_ENG"));
    EXPECT_EQ(GetSideText(u'C'), "BUY CVR");
    EXPECT_EQ(GetExecSideText(u'E'), "SLD SHRT EX");
    const struct {
        char16_t code;
        const char* text;
    } pegs[] = {{u'R', "Primary"}, {u'P', "Market"}, {u'M', "Mid Market"}, {u'T', "Best"}};
    for (const auto& p : pegs) {
        EXPECT_EQ(GetPegTypeText(p.code), QString::fromLatin1(p.text));
        EXPECT_EQ(ParsePegTypeText(QString::fromLatin1(p.text)), p.code);
    }
    EXPECT_EQ(GetPegTypeText(u'L'), "???");
    EXPECT_EQ(ParsePegTypeText("primary"), 0);
}

TEST_F(OrderTextsResources, ChineseLibrary)
{
    ASSERT_TRUE(Load("OrvixRes_CHI"));
    EXPECT_EQ(GetSideText(u'B'), QString::fromUtf8("买入"));
    EXPECT_EQ(ParseSideText(QString::fromUtf8("卖出")), u'S');
    EXPECT_EQ(ParseSideText("SELL"), u'?');
    // Internal words (the English names) keep their codes in every language.
    EXPECT_EQ(ParseSideName("SELL"), u'S');
    EXPECT_EQ(ParseSideName("BUY CVR"), u'C');
    EXPECT_EQ(ParseSideName(QString::fromUtf8("卖出")), u'?');
    EXPECT_EQ(GetExecSideText(u'S'), QString::fromUtf8("已卖出"));
    EXPECT_EQ(ParsePegTypeText(QString::fromUtf8("中间价")), u'M');
    // The library form keeps its English texts.
    EXPECT_EQ(GetSideName(u'B'), "BUY");
    EXPECT_EQ(GetTifText(u'G'), "GTC");
}
