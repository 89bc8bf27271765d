// The Level II window's settings record: its keys and defaults, the lists kept inside keys, the
// defaults section and its file, the derived precision, and the maker filter and highlight files.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/TestFiles.h"
#include "core/cache/RecordForm.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "windows/leveltwo/L2MakerFiles.h"
#include "windows/leveltwo/L2ViewSettings.h"

namespace {

const QString kSection = QStringLiteral("LevelTwo-3");
// The tests save and load this section with a store to reach the defaults file, whereas kSection
// stands for an ordinary window.
const QString kDefaults = QStringLiteral("LevelTwo-0");

// The path is asked for on each call and not kept in a constant, so it follows whatever
// SettingsFiles() returns at that moment.
QString Desktop()
{
    return SettingsFiles().m_desktopFile;
}

// Writes a key straight into the desktop file without going through the record's Save, which lets
// a test plant older, short or odd values.
void Put(const QString& key, const QString& value, const QString& section = kSection)
{
    Ini::WriteString(section, key, value, Desktop());
}

QString Get(const QString& key, const QString& section = kSection, const QString& file = Desktop())
{
    return Ini::ReadString(section, key, QStringLiteral("<none>"), file);
}

// Loads into a newly built record, so a field without a key shows its default. Tests about what a
// second load leaves alone must call Load on their own record instead.
CL2ViewSettings Loaded(const CSettingsStore* store = nullptr)
{
    CL2ViewSettings s;
    s.Load(kSection, store);
    return s;
}

// GoogleTest makes a new fixture object for each test, so the folder member is built before a test
// body and destroyed after it.
class L2SettingsTest : public testing::Test {
protected:
    TestFolder folder;
};

TEST_F(L2SettingsTest, MissingKeysGiveTheDefaults)
{
    const CL2ViewSettings s = Loaded();
    EXPECT_EQ(s.m_nTheme, CL2ViewSettings::ThemeSoft);
    EXPECT_EQ(s.m_nButtonHilite, 3);
    EXPECT_TRUE(s.m_bShowLevel2);
    EXPECT_FALSE(s.m_bShowSeconds);
    EXPECT_EQ(s.m_nAutosizeCols, 1);
    // This name stands for the selection held in the record itself, not for a filter file;
    // MakerFilterFromItsFile shows the difference.
    EXPECT_EQ(s.m_strFilter, "<Default>");
    EXPECT_TRUE(s.m_bHiliteBidPrice);
    EXPECT_FALSE(s.m_bHiliteAskPrice);
    EXPECT_TRUE(s.m_bBookArca && s.m_bBookNyse && s.m_bBookAttn && s.m_bBookAmex && s.m_bBookNoci && s.m_bBookBats);
    EXPECT_TRUE(s.m_bTotalView && s.m_bEntireBook);
    EXPECT_EQ(s.m_crTable[CL2ViewSettings::TextIndex], RGB(230, 230, 230));
    EXPECT_EQ(s.m_crTable[CL2ViewSettings::GridIndex], RGB(64, 64, 64));
    EXPECT_EQ(s.m_crSpecEcnBack, RGB(0, 0, 255));
    EXPECT_EQ(s.m_crOrderBack, RGB(0, 128, 0));
    EXPECT_EQ(s.m_ptReserveDlg, QPoint(-1, -1));
    EXPECT_EQ(s.m_strDefAcct, "*");
    // Loaded() passes no store here and no local precision is set, so the derived precision is 2
    // and the scale is 10 to that power, 100.
    EXPECT_EQ(s.m_nPrecision, 2);
    EXPECT_EQ(s.m_nPriceScale, 100);
    EXPECT_EQ(s.m_bidColumns[3].m_nId, 3);
    EXPECT_EQ(s.m_bidColumns[3].m_nWidth, 50);
}

// Sets fields to values that mostly differ from the defaults, because a key that Save or Load
// forgot would otherwise pass unnoticed. The raw keys are checked at the end, since a matching
// mistake in both directions would still round trip.
TEST_F(L2SettingsTest, SaveAndLoadGiveTheRecordBack)
{
    CL2ViewSettings s;
    s.m_nQtyToOpen = 300;
    s.m_nQtyToClose = -200;
    s.m_nQtyToInc = -1;
    s.m_bQtyIsClose = true;
    s.m_strFlatPrice = QStringLiteral("Short");
    s.m_strBuyPrice = QStringLiteral("(Ask)");
    s.m_dBuyInc = 0.02;
    s.m_dSellInc = -0.05;
    s.m_nBuyStp = 2;
    s.m_bPriceAsNum = true;
    s.m_bPriceDef = true;
    s.m_strDefDest = QStringLiteral("ARCA");
    s.m_nTheme = CL2ViewSettings::ThemeOcean;
    s.m_nEcnHilite = 2;
    s.m_bShowSeconds = s.m_bToolTips = s.m_bFlipColors = s.m_bDisplayOrderAcct = true;
    s.m_nFilterOddLot = 1;
    s.m_nAutosizeCols = 0;
    s.m_crTable[2] = RGB(1, 2, 3);
    // All themes share one colour table, and ThemeOffset gives the index where a theme's own
    // colours begin. This sets entry 6 of the Lava block, and the comparison of the whole table
    // below also shows that no other block moved.
    s.m_crTable[CL2ViewSettings::ThemeOffset(CL2ViewSettings::ThemeLava) + 6] = RGB(9, 8, 7);
    s.m_crStpText = RGB(10, 20, 30);
    s.m_bBookFilters = true;
    s.m_bBookNyse = s.m_bBookBats = s.m_bTotalView = false;
    s.m_bHiliteAskSize = true;
    s.m_bHiliteBidPrice = false;
    // The local precision is kept as text. The number is not set here but derived during the load,
    // which is why the check below looks at m_nPrecision.
    s.m_strLocalPrec = QStringLiteral("4");
    s.m_setSelectedEcns = {QStringLiteral("ARCA"), QStringLiteral("EDGX")};
    s.m_mapHighlighted = {{QStringLiteral("*"), {QStringLiteral("NSDQ")}},
                          {QStringLiteral("IBM"), {QStringLiteral("ARCA"), QStringLiteral("BATS")}}};
    s.m_mapMakerColors = {{QStringLiteral("ARCA"), {RGB(255, 0, 0), RGB(255, 255, 0)}}};
    s.m_ptReserveDlg = QPoint(40, 70);
    s.m_bidColumns[0] = CJuxColumn(3, 70);
    s.m_askColumns[1] = CJuxColumn(6, 0);
    // The symbol is not a field of the record: it is passed to Save and checked below through its
    // key.
    s.Save(kSection, nullptr, QStringLiteral("IBM"));

    const CL2ViewSettings b = Loaded();
    EXPECT_EQ(b.m_nQtyToOpen, 300);
    EXPECT_EQ(b.m_nQtyToClose, -200);
    EXPECT_EQ(b.m_nQtyToInc, -1);
    EXPECT_TRUE(b.m_bQtyIsClose);
    EXPECT_EQ(b.m_strFlatPrice, "Short");
    EXPECT_EQ(b.m_strBuyPrice, "(Ask)");
    EXPECT_DOUBLE_EQ(b.m_dBuyInc, 0.02);
    EXPECT_DOUBLE_EQ(b.m_dSellInc, -0.05);
    EXPECT_EQ(b.m_nBuyStp, 2);
    EXPECT_TRUE(b.m_bPriceAsNum && b.m_bPriceDef);
    EXPECT_EQ(b.m_strDefDest, "ARCA");
    EXPECT_EQ(b.m_nTheme, CL2ViewSettings::ThemeOcean);
    EXPECT_EQ(b.m_nEcnHilite, 2);
    EXPECT_TRUE(b.m_bShowSeconds && b.m_bToolTips && b.m_bFlipColors && b.m_bDisplayOrderAcct);
    EXPECT_EQ(b.m_nFilterOddLot, 1);
    EXPECT_EQ(b.m_nAutosizeCols, 0);
    EXPECT_EQ(b.m_crTable, s.m_crTable);
    EXPECT_EQ(b.m_crStpText, RGB(10, 20, 30));
    EXPECT_TRUE(b.m_bBookFilters && b.m_bBookArca && !b.m_bBookNyse && !b.m_bBookBats && !b.m_bTotalView);
    EXPECT_TRUE(b.m_bHiliteAskSize && !b.m_bHiliteBidPrice);
    EXPECT_EQ(b.m_nPrecision, 4);
    EXPECT_EQ(b.m_setSelectedEcns, s.m_setSelectedEcns);
    EXPECT_EQ(b.m_mapHighlighted, s.m_mapHighlighted);
    EXPECT_EQ(b.m_mapMakerColors, s.m_mapMakerColors);
    EXPECT_EQ(b.m_ptReserveDlg, QPoint(40, 70));
    EXPECT_EQ(b.m_bidColumns[0], CJuxColumn(3, 70));
    EXPECT_EQ(b.m_askColumns[1], CJuxColumn(6, 0));
    EXPECT_EQ(Get(QStringLiteral("Symbol")), "IBM");
    // The writer puts a comma after each name, including the last one.
    EXPECT_EQ(Get(QStringLiteral("SelectedEcnsList")), "ARCA,EDGX,");
    EXPECT_EQ(Get(QStringLiteral("Books")), "0,1,0,0,1,0,1");
    EXPECT_EQ(Get(QStringLiteral("BooksTwo")), "1,0,0,0,0");
    // The order is flat price, buy price, sell price, buy and sell increment with six decimals,
    // buy and sell Stp, then the price-as-number flag. The sell price was not set above, so the
    // second (Ask) is its default.
    EXPECT_EQ(Get(QStringLiteral("DefPrices")), "Short, (Ask), (Ask),0.020000,-0.050000,2,0,1");
}

TEST_F(L2SettingsTest, DefaultsSectionLivesInTheDefaultsFileWithoutWindowKeys)
{
    CSettingsStore store;
    // Plants a defaults section in the desktop file, so that the checks below can show that Save
    // removes it there and writes to the store's file.
    Put(QStringLiteral("Theme"), QStringLiteral("1"), kDefaults);
    CL2ViewSettings s;
    s.m_nTheme = CL2ViewSettings::ThemeGold;
    s.m_ptReserveDlg = QPoint(5, 6);
    s.Save(kDefaults, &store);
    // ThemeGold is stored as its number, 7.
    EXPECT_EQ(Get(QStringLiteral("Theme"), kDefaults, store.m_defIni), "7");
    EXPECT_EQ(Get(QStringLiteral("RqDlgPos"), kDefaults, store.m_defIni), "<none>");
    EXPECT_EQ(Get(QStringLiteral("Theme"), kDefaults), "<none>") << "the desktop file's section is removed";
    // The desktop file may be absent after the removal, which is also fine. If it exists, the
    // section name itself must be gone, not just its Theme key.
    EXPECT_FALSE(QFile::exists(Desktop()) && Ini::ReadSectionNames(Desktop()).contains(kDefaults));
    CL2ViewSettings b;
    b.Load(kDefaults, &store);
    EXPECT_EQ(b.m_nTheme, CL2ViewSettings::ThemeGold);
    // The position 5,6 was never written for the defaults section, so a load gives the "no
    // position" value and not the one set above.
    EXPECT_EQ(b.m_ptReserveDlg, QPoint(-1, -1));
}

// The Books list counts only when BookFilters is 1. With the same list "0,1,0,0,0,0,0", a 1 leaves
// Arca alone among the four checked books, while a 0 turns all four on. Without a Books key they
// are on as well.
TEST_F(L2SettingsTest, BookKeys)
{
    struct Case {
        const char* books;   // nullptr: no key
        const char* filters; // BookFilters
        bool arca, nyse, attn, amex;
    };
    const Case cases[] = {
        {nullptr, "1", true, true, true, true},
        {"0,1,0,0,0,0,0", "1", true, false, false, false},
        {"1,0,0,1,0,1,0", "1", false, false, false, false},
        {"0,1,0,0,0,0,0", "0", true, true, true, true},
    };
    for (const Case& c : cases) {
        // The section is cleared first so that no Books key from an earlier case remains for one
        // that has none.
        Ini::DeleteSection(kSection, Desktop());
        if (c.books) Put(QStringLiteral("Books"), QLatin1String(c.books));
        Put(QStringLiteral("BookFilters"), QLatin1String(c.filters));
        const CL2ViewSettings s = Loaded();
        EXPECT_EQ(s.m_bBookArca, c.arca) << (c.books ? c.books : "none");
        EXPECT_EQ(s.m_bBookNyse, c.nyse) << (c.books ? c.books : "none");
        EXPECT_EQ(s.m_bBookAttn, c.attn) << (c.books ? c.books : "none");
        EXPECT_EQ(s.m_bBookAmex, c.amex) << (c.books ? c.books : "none");
    }
}

TEST_F(L2SettingsTest, OrderDefaultKeys)
{
    // The leading blanks belong to the test: " Long" must load as "Long" and " (Bid)" as "(Bid)".
    Put(QStringLiteral("DefPrices"), QStringLiteral(" Long, (Bid), (Ask),0.010000,-0.010000,1,2,1"));
    CL2ViewSettings s = Loaded();
    EXPECT_EQ(s.m_strFlatPrice, "Long");
    EXPECT_EQ(s.m_strBuyPrice, "(Bid)");
    EXPECT_EQ(s.m_strSellPrice, "(Ask)");
    EXPECT_DOUBLE_EQ(s.m_dBuyInc, 0.01);
    EXPECT_DOUBLE_EQ(s.m_dSellInc, -0.01);
    EXPECT_EQ(s.m_nBuyStp, 1);
    EXPECT_EQ(s.m_nSellStp, 2);
    EXPECT_TRUE(s.m_bPriceAsNum);

    // Two fields out of eight. The reload goes into the same record, so what the short lists do
    // not mention shows which fields keep their value and which are reset.
    Put(QStringLiteral("DefPrices"), QStringLiteral(" Short, (Ask)"));
    Put(QStringLiteral("DefQuantities"), QStringLiteral("500,25"));
    // Values other than the defaults, so that a kept field can be told from one set back. The sell
    // price and the third quantity survive the reload, whereas the flags m_bPriceAsNum and
    // m_bQtyIsClose fall back to false.
    s.m_strSellPrice = QStringLiteral("(Last)");
    s.m_nQtyToInc = 77;
    s.m_bQtyIsClose = true;
    s.Load(kSection, nullptr);
    EXPECT_EQ(s.m_strFlatPrice, "Short");
    EXPECT_EQ(s.m_strBuyPrice, "(Ask)");
    EXPECT_EQ(s.m_strSellPrice, "(Last)");
    EXPECT_EQ(s.m_nBuyStp, 1);
    EXPECT_FALSE(s.m_bPriceAsNum);
    EXPECT_EQ(s.m_nQtyToOpen, 500);
    EXPECT_EQ(s.m_nQtyToClose, 25);
    EXPECT_EQ(s.m_nQtyToInc, 77);
    EXPECT_FALSE(s.m_bQtyIsClose);

    // DefQuantities still says 500, so 900 can come only from the single key. The save below must
    // remove that key, or it would override the combined list again at the next load.
    Put(QStringLiteral("QtyToOpen"), QStringLiteral("900"));
    Put(QStringLiteral("PriceDef"), QStringLiteral("0"));
    s.Load(kSection, nullptr);
    EXPECT_EQ(s.m_nQtyToOpen, 900) << "the older single keys win";
    EXPECT_TRUE(s.m_bPriceDef);
    s.Save(kSection, nullptr);
    EXPECT_EQ(Get(QStringLiteral("QtyToOpen")), "<none>") << "older keys removed by a save";
}

TEST_F(L2SettingsTest, ColourKeys)
{
    // Colours come in two notations: this key has three channel values parted by blanks, the theme
    // keys have whole COLORREF numbers parted by commas. The order background also supplies the
    // two Stp backgrounds, whose own keys are not written here.
    Put(QStringLiteral("OrderBack"), QStringLiteral("1 2 3"));
    Put(QStringLiteral("FirstColor"), QString());
    Put(QStringLiteral("DarkColors"), QStringLiteral("1,2,3"));
    // This combined key beats the single HiliteLastPrice key below, which says 1 and yet must load
    // as false. That is the reverse of the quantities, where the single key wins.
    Put(QStringLiteral("BboHilite"), QStringLiteral("1,0,0,1,0"));
    Put(QStringLiteral("HiliteLastPrice"), QStringLiteral("1"));
    const CL2ViewSettings s = Loaded();
    EXPECT_EQ(s.m_crSvrStpBack, RGB(1, 2, 3));
    EXPECT_EQ(s.m_crStpBack, RGB(1, 2, 3));
    EXPECT_EQ(s.m_crTable[0], 0u);
    // The three numbers fill the first three entries of the Dark block, so the fourth is the first
    // one to keep its default.
    const int dark = CL2ViewSettings::ThemeOffset(CL2ViewSettings::ThemeDark);
    EXPECT_EQ(s.m_crTable[dark], 1u);
    EXPECT_EQ(s.m_crTable[dark + 2], 3u);
    EXPECT_EQ(s.m_crTable[dark + 3], 128u) << "a short theme key leaves the rest";
    EXPECT_TRUE(s.m_bHiliteAskSize && s.m_bHiliteBidPrice);
    EXPECT_FALSE(s.m_bHiliteLastPrice || s.m_bHiliteAskPrice || s.m_bHiliteBidSize);
}

TEST_F(L2SettingsTest, ThemesAndLevelColours)
{
    CL2ViewSettings s;
    s.m_nTheme = 11;
    EXPECT_EQ(s.Levels().back[0], RGB(255, 255, 96)) << "above 10 is Soft";
    s.m_nTheme = CL2ViewSettings::ThemeClassic;
    CL2ViewSettings::LevelColours l = s.Levels();
    EXPECT_EQ(l.back[0], RGB(255, 255, 0));
    EXPECT_EQ(l.back[5], RGB(192, 0, 192));
    EXPECT_EQ(l.text[3], RGB(0, 0, 0));
    EXPECT_EQ(l.markerBack, RGB(0, 0, 0));
    s.m_nTheme = CL2ViewSettings::ThemeNeon;
    // Fills the table with one colour that Neon does not use, so a level colour taken from the
    // table would show at once.
    s.m_crTable.fill(RGB(1, 1, 1));
    l = s.Levels();
    EXPECT_EQ(l.back[1], RGB(0, 48, 0)) << "Neon ignores every colour";
    EXPECT_EQ(l.text[4], RGB(0, 128, 255));
    EXPECT_EQ(l.markerBack, RGB(180, 180, 180));
    s.m_nTheme = CL2ViewSettings::ThemeStorm;
    // Puts back the table that was filled for Neon, since Storm does read it.
    s.m_crTable = CL2ViewSettings::DefaultColours();
    // Flipping moves the level's colour to the text and leaves black behind it.
    s.m_bFlipColors = true;
    l = s.Levels();
    EXPECT_EQ(l.text[5], RGB(86, 137, 194));
    EXPECT_EQ(l.back[5], RGB(0, 0, 0));
}

TEST_F(L2SettingsTest, PrecisionKeepsEveryScale)
{
    CSettingsStore store;
    store.m_Precision = 3;
    struct Case {
        const char* local;
        int precision, scale, rest;
    };
    // The scale is 10 to the precision. The rest is what is missing up to four decimals, and never
    // below 1: precision 3 gives 10, 2 gives 100, 4 and above give 1. A local value that is empty,
    // not a number or below 2 yields to the store's 3, and 9 is cut to 6.
    for (const Case& c : {Case{"", 3, 1000, 10}, Case{"1", 3, 1000, 10}, Case{"x", 3, 1000, 10},
                          Case{"9", 6, 1000000, 1}, Case{"4", 4, 10000, 1}, Case{"5", 5, 100000, 1},
                          Case{"2", 2, 100, 100}}) {
        CL2ViewSettings s;
        s.m_strLocalPrec = QLatin1String(c.local);
        s.Derive(&store);
        EXPECT_EQ(s.m_nPrecision, c.precision) << c.local;
        EXPECT_EQ(s.m_nPriceScale, c.scale) << c.local;
        EXPECT_EQ(s.m_nPriceScaleRest, c.rest) << c.local;
    }
    // A global precision below 2 is the window's as it is.
    for (const Case& c : {Case{"", 1, 10, 1000}, Case{"1", 1, 10, 1000}, Case{"4", 4, 10000, 1}}) {
        store.m_Precision = 1;
        CL2ViewSettings s;
        s.m_strLocalPrec = QLatin1String(c.local);
        s.Derive(&store);
        EXPECT_EQ(s.m_nPrecision, c.precision) << c.local;
        EXPECT_EQ(s.m_nPriceScale, c.scale) << c.local;
        EXPECT_EQ(s.m_nPriceScaleRest, c.rest) << c.local;
    }
    // Zero decimals is a valid global precision and must not be taken for "not set"; the rest is
    // then the full 10000.
    store.m_Precision = 0;
    CL2ViewSettings whole;
    whole.Derive(&store);
    EXPECT_EQ(whole.m_nPrecision, 0);
    EXPECT_EQ(whole.m_nPriceScaleRest, 10000);
}

TEST_F(L2SettingsTest, HighlightedAndColouredMakerKeys)
{
    // The older form is a plain list without "~" and symbol. Its makers go to the "*" row.
    Put(QStringLiteral("SpecEcns"), QStringLiteral("ARCA, EDGX"));
    // Each entry is "~", the maker and two COLORREF numbers in decimal, so 255 is RGB(255, 0, 0)
    // and 65535 is RGB(255, 255, 0).
    Put(QStringLiteral("EcnColors"), QStringLiteral("~ARCA,255,65535,~EDGX,0,16777215,"));
    // This load also writes: it replaces an older SpecEcns value in the desktop file, so loading
    // is not a pure read.
    const CL2ViewSettings s = Loaded();
    EXPECT_EQ(s.m_mapHighlighted.value(QStringLiteral("*")), QStringList({"ARCA", "EDGX"}));
    EXPECT_EQ(Get(QStringLiteral("SpecEcns")), "~*,ARCA,EDGX,") << "rewritten in the new form at once";
    // MSFT has no row of its own, so the match comes from the "*" row.
    EXPECT_TRUE(s.IsHighlightedMaker(QStringLiteral("MSFT"), QStringLiteral("EDGX")));
    EXPECT_FALSE(s.IsHighlightedMaker(QStringLiteral("MSFT"), QStringLiteral("NSDQ")));
    EXPECT_EQ(s.m_mapMakerColors.value(QStringLiteral("ARCA")), qMakePair(COLORREF(255), COLORREF(65535)));
    EXPECT_EQ(s.m_mapMakerColors.value(QStringLiteral("EDGX")), qMakePair(COLORREF(0), COLORREF(16777215)));
    // The empty name and the second ARCA are dropped. Written back, "*" comes before IBM although
    // it was read after it.
    const auto map = CL2ViewSettings::ParseHighlighted(QStringLiteral("~IBM,ARCA,,ARCA,~*,NSDQ,"));
    EXPECT_EQ(map.value(QStringLiteral("IBM")), QStringList({"ARCA"}));
    EXPECT_EQ(CL2ViewSettings::FormatHighlighted(map), "~*,NSDQ,~IBM,ARCA,");
}

TEST_F(L2SettingsTest, MakerFilterFromItsFile)
{
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Filters")));
    // The first line is the action and the others are makers; the empty line must not become a
    // maker. With <Hide>, a listed maker is the one not shown.
    ASSERT_TRUE(DataFile::WriteLines(QStringLiteral("Filters/Fast.ltf"),
                                     {QStringLiteral("<Hide>"), QStringLiteral("ARCA"), QString(), QStringLiteral("EDGX")}));
    ASSERT_TRUE(DataFile::WriteLines(QStringLiteral("Filters/Plain.ltf"), {QStringLiteral("NSDQ")}));
    Put(QStringLiteral("SelectEcns"), QStringLiteral("1"));
    Put(QStringLiteral("Filter"), QStringLiteral("Fast"));
    CL2ViewSettings s = Loaded();
    EXPECT_TRUE(s.m_bFilterHides);
    EXPECT_EQ(s.m_setFilter, QStringList({"ARCA", "EDGX"}));
    EXPECT_FALSE(s.IsMakerShown(QStringLiteral("ARCA")));
    EXPECT_TRUE(s.IsMakerShown(QStringLiteral("NSDQ")));

    s.m_strFilter = QStringLiteral("Plain");
    // This step relies on the Fast filter loaded before it, which left m_bFilterHides true. On a
    // new record it would not show that the action is kept.
    s.LoadMakerFilter();
    EXPECT_TRUE(s.m_bFilterHides) << "a file without an action word keeps the previous one";

    // A missing file, a path that leads out of the folder and back, an empty name and a name that
    // merely starts like the default one. Any of them switches the filter off and clears its name.
    for (const char* bad : {"Gone", "../Filters/Fast", "", "<Default>x"}) {
        // A failed load clears both values, so they are set again in each round.
        s.m_bSelectEcns = true;
        s.m_strFilter = QLatin1String(bad);
        s.LoadMakerFilter();
        EXPECT_FALSE(s.m_bSelectEcns) << bad;
        EXPECT_TRUE(s.m_strFilter.isEmpty()) << bad;
    }

    s.m_strFilter = QStringLiteral("<Default>");
    s.m_setSelectedEcns = {QStringLiteral("BATS")};
    // No file is read for the default name: the makers come from m_setSelectedEcns, and with
    // m_bRemoveEcns false the listed ones are shown and others hidden.
    s.m_bRemoveEcns = false;
    s.m_bSelectEcns = true;
    s.LoadMakerFilter();
    EXPECT_TRUE(s.IsMakerShown(QStringLiteral("BATS")));
    EXPECT_FALSE(s.IsMakerShown(QStringLiteral("ARCA")));
}

TEST_F(L2SettingsTest, FilterFilesRoundTripAndStayInTheirFolder)
{
    const QString dir = QStringLiteral("Filters");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(L2MakerFilterFile::Write(dir, QStringLiteral("Mine"), true,
                                         {QStringLiteral("NSDQ"), QString(), QStringLiteral("ARCA")}));
    QFile f(dir + QStringLiteral("/Mine.ltf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The makers went in as NSDQ, an empty name and ARCA, so this checks that the writer sorts
    // them, drops the empty one and puts the action first.
    EXPECT_EQ(f.readAll(), DataFile::EncodeLines({"<Hide>", "ARCA", "NSDQ"}));
    L2MakerFilterFile::Filter back;
    ASSERT_TRUE(L2MakerFilterFile::Read(dir, QStringLiteral("Mine"), back));
    EXPECT_TRUE(back.hides && back.actionRead);
    EXPECT_EQ(back.makers, QStringList({"ARCA", "NSDQ"}));

    // Names with separators, a colon, a leading dot or a leading blank, and the reserved default
    // name. Write and Remove must refuse the same ones, or a file could be changed outside the
    // folder.
    for (const char* bad : {"../x", "a/b", "<Default>", "..", ".hidden", " lead", "c:d"}) {
        EXPECT_FALSE(L2MakerFilterFile::Write(dir, QLatin1String(bad), false, {QStringLiteral("ARCA")})) << bad;
        EXPECT_FALSE(L2MakerFilterFile::Remove(dir, QLatin1String(bad))) << bad;
    }
    // The name "../x", taken from Filters, would have ended up here.
    EXPECT_FALSE(QFile::exists(QStringLiteral("x.ltf")));

    // The 33-character line is over the length limit and is dropped whole, not cut. Leading blanks
    // are trimmed, and an action counts wherever it stands.
    const L2MakerFilterFile::Filter odd = L2MakerFilterFile::Parse(
        {QStringLiteral("ARCA"), QString(33, u'X'), QStringLiteral("  EDGX"), QStringLiteral("<Hide>")});
    EXPECT_TRUE(odd.hides);
    EXPECT_EQ(odd.makers, QStringList({"ARCA", "EDGX"})) << "an action at the end, an over-long line skipped";

    // Opening for writing creates the file. List must skip both: the extension is matched with its
    // case, and a bare extension has no name in front of it.
    QFile(dir + QStringLiteral("/Other.LTF")).open(QIODevice::WriteOnly);
    QFile(dir + QStringLiteral("/.ltf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(L2MakerFilterFile::List(dir), QStringList({"Mine"}));
    EXPECT_TRUE(L2MakerFilterFile::Remove(dir, QStringLiteral("Mine")));
    EXPECT_TRUE(L2MakerFilterFile::List(dir).isEmpty());
}

// A filter file, read, written and read again, gives the same action and makers: a line break or
// other control character inside a line makes no maker (the writer could not keep it).
TEST_F(L2SettingsTest, AFilterFileReadsBackAsItWasWritten)
{
    struct Case {
        QString file;
        bool hides;
        QStringList makers;
    };
    // A control character drops its whole line, so "<Hi\rde>" is neither an action nor a maker and
    // <Show> stays in force. With two actions the last one counts: <Hide> followed by <Show> does
    // not hide. Blanks around a name are trimmed before duplicates are removed, so EDGX remains
    // once.
    const Case cases[] = {
        {QStringLiteral("<Show>\r\nARCA\r\n<Hi\rde>\r\n"), false, {"ARCA"}},
        {QStringLiteral("<Show>\r\n<Hide\r>\r\nEDGX\r\n"), false, {"EDGX"}},
        {QStringLiteral("<Hide>\r\nAR\rCA\r\nNSDQ\r\n"), true, {"NSDQ"}},
        {QStringLiteral("<Show>\r\nAR") + QChar(1) + QStringLiteral("CA\r\nBA\tTS\r\nBATS\r\n"), false, {"BATS"}},
        {QStringLiteral("ARCA\r\n<Hide>\r\n<Show>\r\n"), false, {"ARCA"}},
        {QStringLiteral("<Hide>\r\n  EDGX  \r\nEDGX\r\n"), true, {"EDGX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const L2MakerFilterFile::Filter read = L2MakerFilterFile::Decode(Utf16FileBytes(c.file));
        EXPECT_TRUE(read.actionRead);
        EXPECT_EQ(read.hides, c.hides);
        EXPECT_EQ(read.makers, c.makers);
        // Sends the result through the writer and the reader once more, in memory, and expects the
        // same action and makers.
        const L2MakerFilterFile::Filter again =
            L2MakerFilterFile::Decode(DataFile::EncodeLines(L2MakerFilterFile::Lines(read.hides, read.makers)));
        EXPECT_EQ(again.hides, c.hides);
        EXPECT_EQ(again.makers, c.makers);
    }
    // The writer leaves out what would read back otherwise.
    EXPECT_EQ(
        L2MakerFilterFile::Lines(false, {QStringLiteral("<Hi\rde>"), QStringLiteral("AR\nCA"), QStringLiteral("EDGX")}),
        QStringList({"<Show>", "EDGX"}));
}

// A highlighted-makers row with a line break inside reads as the row the writer gives back.
TEST_F(L2SettingsTest, AHighlightRowWithALineBreakReadsBackTheSame)
{
    // Unlike the filter file, which drops such a line, this reader takes the break out and joins
    // the parts: "IB\rM" becomes IBM. The text before the first comma is the symbol, the rest its
    // makers.
    const QList<L2HighlightFile::Row> rows = L2HighlightFile::Parse({QStringLiteral("IB\rM,AR\rCA,NSDQ")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].symbol, "IBM");
    EXPECT_EQ(rows[0].makers, "ARCA,NSDQ");
    EXPECT_EQ(L2HighlightFile::Decode(DataFile::EncodeLines(L2HighlightFile::Lines(rows))), rows);
}

TEST_F(L2SettingsTest, HighlightFilesRoundTripAndSkipBadLines)
{
    const QList<L2HighlightFile::Row> rows = {{QStringLiteral("*"), QStringLiteral("ARCA,NSDQ")},
                                              {QStringLiteral("IBM"), QStringLiteral("EDGX, BATS")}};
    ASSERT_TRUE(L2HighlightFile::Write(QStringLiteral("hl.txt"), rows));
    QList<L2HighlightFile::Row> back;
    ASSERT_TRUE(L2HighlightFile::Read(QStringLiteral("hl.txt"), back));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].makers, "EDGX,BATS") << "blanks removed";
    // A missing file is reported through the return value, so callers have to check it before
    // using the list.
    EXPECT_FALSE(L2HighlightFile::Read(QStringLiteral("missing.txt"), back));

    // The first four lines fail for a missing comma, no makers, no symbol and a symbol of 50
    // characters. The last has an empty maker between two good ones, which does not cost it the
    // row.
    const QList<L2HighlightFile::Row> parsed = L2HighlightFile::Parse(
        {QStringLiteral("NOCOMMA"), QStringLiteral("IBM,"), QStringLiteral(",ARCA"),
         QString(50, u'S') + QStringLiteral(",ARCA"), QStringLiteral("MSFT,ARCA,,EDGX")});
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(parsed[0].symbol, "MSFT");
}

} // namespace
