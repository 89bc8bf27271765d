// Exchange alert rows: the decoding of the exchanges' codes and flags into the type, message and
// side texts, rows from cached records, the filters, the row bound and the entitled totals.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/cache/MdxInfo.h"
#include "tests/common/AppTestUtil.h"
#include "windows/alerts/MdxRow.h"
#include "windows/alerts/MdxRows.h"
#include "controls/SymbolListDlg.h"
#include "core/trading/SymbolListFile.h"

// Checks alert rows without a window or a broker. Alert messages and cached records are built in
// memory, turned into a CMdxRow or fed to a CMdxRows, and compared by text, order or count.
// Expected texts are literal English, so the fixture loads that language before each test. One
// Fill() overload sets the decoding fields from a table case, the other only the exchange, flags
// and time that filtering needs. The last test writes a symbol list to a temporary directory and
// reads it back.
class MdxRowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage()); }
};

namespace {

// Becomes two flags of the CMdxRow constructor, one for Nasdaq and one for Bovespa; Us leaves both
// false.
enum Market { Us, Nasdaq, Bovespa };

// The table fills this by position, so a field added or moved here shifts the values of each case.
// Fields up to finStatus are input; the last three are the expected texts.
struct CDecodeCase {
    const char* name;
    Market market;
    const char* exch;
    quint32 status; // the message's two flag bytes
    int code;
    char haltReason;
    char related;
    const char* haltCode;
    int buy, sell, adjustment, ssr;
    double price1;
    char cross, side;
    const char* finStatus;
    const char* type;
    const char* message;
    const char* sideText;
};

// Each case gets the same symbol and time, which is why the loop can expect 09:30:00 throughout.
void Fill(CAlert2Msg& m, const CDecodeCase& c)
{
    m.m_Symbol = QStringLiteral("IBM");
    m.m_Exch = QString::fromLatin1(c.exch);
    m.m_AlertTime = QStringLiteral("093000");
    m.m_StatusBits = c.status;
    m.m_StatusCode = c.code;
    m.m_HaltReason = c.haltReason;
    m.m_RelatedSecurity = c.related;
    m.m_HaltReasonCode = QString::fromLatin1(c.haltCode);
    m.m_BuyVolume = c.buy;
    m.m_SellVolume = c.sell;
    m.m_Adjustment = c.adjustment;
    m.m_ShortSaleBits = quint32(c.ssr);
    // This field also supplies the price in the short sale text: 12.5 gives "SSR: Activated,
    // Price=12.5".
    m.m_IndicationHigh = c.price1;
    m.m_CrossType = c.cross;
    m.m_ImbalanceSide = c.side;
    m.m_FinStatus = QString::fromLatin1(c.finStatus);
}

// The halt state starts at bit 2, above the two bits that hold the MOC side (1 buy, 2 sell).
// Halt(2) is 8, and Halt(7) is 0x1C, still below kInd.
constexpr quint32 Halt(int state)
{
    return quint32(state) << 2;
}
// kSec lies in the second flag byte, so its value in the combined word is 0x2000.
constexpr quint32 kInd = 0x20, kTrd = 0x40, kSec = 0x20 << 8;
// The info imbalance side takes the top two bits of the 16: Info(1) is 0x4000 for buy and Info(2)
// is 0x8000 for sell.
constexpr quint32 Info(int side)
{
    return quint32(side) << 14;
}
} // namespace

TEST_F(MdxRowTest, DecodesTheExchangesCodes)
{
    // The same number can read differently by category: adjustment 2 is "Correction" on a MOC
    // imbalance and "Error" on a price indication. A known Nasdaq halt code gives its own text,
    // while the unknown "X9" falls back to the action in the status code. The financial status is
    // read character by character, so "13" adds two texts. With no flags the message is "Unknown
    // message", but Halt(7) keeps the type "Hlt" and leaves the message empty.
    const CDecodeCase cases[] = {
        {"nasdaq T12", Nasdaq, "Q", Halt(2), 0, 0, 0, "T12", 0, 0, 0, 0, 0, 0, 0, "", "Hlt",
         "Trading Halted; For Infor Requested by Listing Mkt", ""},
        {"nasdaq unknown code, action T", Nasdaq, "Q", Halt(2), 'T', 0, 0, "X9", 0, 0, 0, 0, 0, 0, 0, "", "Hlt",
         "Trading On NASDAQ", ""},
        {"nyse halt, reason, related", Us, "N", Halt(2), 0, 'D', 'Y', "", 0, 0, 0, 0, 0, 0, 0, "", "Hlt",
         "Trading Halt  HltReason=News Dissemination  DueToRelatedSecurity", ""},
        {"moc sell, correction", Us, "N", 2, 0, 0, 0, "", 0, 500, 2, 0, 0, 0, 0, "", "Reg",
         "MOC Imb Sell  SVol=500  Adj=Correction", "Sell"},
        {"moc buy", Us, "N", 1, 0, 0, 0, "", 1000, 0, 0, 0, 0, 0, 0, "", "Reg", "MOC Imb Buy  BVol=1,000", "Buy"},
        {"indication error", Us, "N", kInd, 5, 0, 0, "", 0, 0, 2, 0, 0, 0, 0, "", "Ind", "Price Indication  Adj=Error",
         ""},
        {"indication high", Us, "N", kInd, 14, 0, 0, "", 0, 0, 0, 0, 12.5, 0, 0, "", "Ind",
         "New Price Indication  HighP=12.5", ""},
        {"ssr activated", Us, "N", kSec, 501, 0, 0, "", 0, 0, 0, 2, 0, 0, 0, "", "Sec", "SSR: Activated", ""},
        {"ssr with price", Us, "N", kSec, 501, 0, 0, "", 0, 0, 0, 2, 12.5, 0, 0, "", "Sec",
         "SSR: Activated, Price=12.5", ""},
        {"auction only", Us, "N", kSec, 502, 0, 0, "", 0, 0, 0, 0, 0, 0, 0, "", "Sec", "Auction: Out of auction phase",
         ""},
        {"security info plain", Us, "N", kSec, 0, 0, 0, "", 0, 0, 0, 0, 0, 0, 0, "", "Sec", "Security Info", ""},
        {"nasdaq close cross", Nasdaq, "Q", Info(2), 0, 0, 0, "", 0, 900, 0, 0, 0, 'C', 'S', "", "Info",
         "Close Cross Sell Imb  SVol=900", "Sell"},
        {"nyse info imb", Us, "N", Info(1), 0, 0, 0, "", 300, 0, 0, 0, 0, 0, 0, "", "Info", "Info Imb Buy  BVol=300",
         "Buy"},
        {"fin status 1 and 3", Us, "N", Halt(3), 0, 0, 0, "", 0, 0, 0, 0, 0, 0, 0, "13", "Hlt",
         "Resume  FinStatus=Bankrupt  FinStatus=Bankrupt and Pending Delisting", ""},
        {"trade dissemination", Us, "N", kTrd, 0, 0, 0, "", 0, 0, 0, 0, 0, 0, 0, "", "Trd", "Trd Dissemination Time",
         ""},
        {"bovespa pre-open", Bovespa, "BR", Halt(1), 21, 0, 0, "", 0, 0, 0, 0, 0, 0, 0, "", "Hlt", "Pre-Open", ""},
        {"nothing", Us, "N", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0, 0, "", "", "Unknown message", ""},
        {"outside codes add nothing", Us, "N", Halt(7), 0, '!', 0, "", 0, 0, 0, 0, 0, 0, 0, "", "Hlt", "", ""},
    };
    for (const CDecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAlert2Msg m;
        Fill(m, c);
        const CMdxRow row(m, c.market == Nasdaq, c.market == Bovespa, false, false);
        EXPECT_EQ(row.m_type, QString::fromLatin1(c.type));
        EXPECT_EQ(row.m_message, QString::fromLatin1(c.message));
        EXPECT_EQ(row.m_side, QString::fromLatin1(c.sideText));
        EXPECT_EQ(row.m_time, QStringLiteral("09:30:00"));
    }
}

TEST_F(MdxRowTest, TheTypeWordsHaveChineseTexts)
{
    ASSERT_TRUE(LoadTestLanguage(true));
    // The code is 0 here, not 501 as in the table, so the short sale value 2 is enough to select
    // the text.
    CDecodeCase c{"ssr", Us, "N", kSec, 0, 0, 0, "", 0, 0, 0, 2, 0, 0, 0, "", "", "", ""};
    CAlert2Msg m;
    Fill(m, c);
    const CMdxRow row(m, false, false, false, false);
    EXPECT_EQ(row.m_type, QStringLiteral("证券"));
    EXPECT_EQ(row.m_message, QStringLiteral("卖空限制：已启动"));
    // Puts English back, so that later tests do not inherit the Chinese texts.
    ASSERT_TRUE(LoadTestLanguage());
}

// The imbalance and the halt of one cached record become separate rows, the imbalance first. Side
// 1 with 700 gives "Info Imb Buy  BVol=700", and halt status 2 with reason 'P' gives the news
// pending text.
TEST_F(MdxRowTest, ARecordWithAnImbalanceAndAHaltGivesTwoRows)
{
    CMdxInfo r;
    r.Symbol = QStringLiteral("IBM");
    r.Market = QStringLiteral("N");
    r.Time = QStringLiteral("100000");
    r.IntradayImbSide = 1;
    r.IntradayMktImbalance = 700;
    r.HaltStatus = 2;
    r.HaltReason = 'P';
    r.MarketIndex = 127;
    CMdxRows rows;
    rows.m_symbols.insert(QStringLiteral("IBM"));
    // Info imbalances are hidden by default; without this only the halt row would be shown.
    rows.m_filters.m_infoImb = true;
    rows.RebuildFromInfo({&r}, QString(), nullptr);
    ASSERT_EQ(rows.Shown().size(), 2u);
    EXPECT_EQ(rows.Shown()[0]->m_message, QStringLiteral("Info Imb Buy  BVol=700"));
    EXPECT_EQ(rows.Shown()[1]->m_message, QStringLiteral("Trading Halt  HltReason=News Pending"));
    EXPECT_EQ(rows.Shown()[1]->m_time, QStringLiteral("10:00:00"));
}

namespace {
struct CAlertForm {
    const char* exch;
    quint32 status;
    const char* time = "100000";
};
CAlertForm Alert(const char* exch, quint32 status, const char* time = "100000")
{
    return {exch, status, time};
}
// Volumes and codes stay at their defaults, since these tests need only the flags, exchange and
// time, or set the rest themselves.
void Fill(CAlert2Msg& m, const CAlertForm& a)
{
    const char* exch = a.exch;
    const char* time = a.time;
    const quint32 status = a.status;
    m.m_Symbol = QStringLiteral("IBM");
    m.m_Exch = QString::fromLatin1(exch);
    m.m_AlertTime = QString::fromLatin1(time);
    m.m_StatusBits = status;
}
} // namespace

// Each case changes the default filters and then asks about one alert. Halt(2) | 1 is 9, both a
// halt and a MOC buy, and is hidden once regImb is off although halts stay on. The from bound is
// inclusive: 093000 passes and 092959 does not. A non-empty symbol set hides symbols outside it.
TEST_F(MdxRowTest, FiltersByCategoryMarketTimeAndSymbol)
{
    struct {
        const char* name;
        std::function<void(CMdxRows&)> set;
        CAlertForm msg;
        bool nasdaq;
        bool shown;
    } cases[] = {
        {"defaults show a nyse halt", [](CMdxRows&) {}, Alert("N", Halt(2)), false, true},
        {"defaults hide info imbalances", [](CMdxRows&) {}, Alert("N", Info(1)), false, false},
        {"defaults hide security info", [](CMdxRows&) {}, Alert("N", kSec), false, false},
        {"a halt that is a moc imbalance counts as one", [](CMdxRows& r) { r.m_filters.m_regImb = false; },
         Alert("N", Halt(2) | 1), false, false},
        {"amex box", [](CMdxRows& r) { r.m_filters.m_amex = false; }, Alert("A", Halt(2)), false, false},
        {"a us market neither N nor A passes", [](CMdxRows& r) { r.m_filters.m_nyse = r.m_filters.m_amex = false; },
         Alert("X", Halt(2)), false, true},
        {"nasdaq box", [](CMdxRows& r) { r.m_filters.m_nasdaq = false; }, Alert("Q", Halt(2)), true, false},
        {"from 09:30:00 hides 09:29:59", [](CMdxRows& r) { r.m_filters.SetFrom(true, QStringLiteral("093000")); },
         Alert("N", Halt(2), "092959"), false, false},
        {"from 09:30:00 shows 09:30:00", [](CMdxRows& r) { r.m_filters.SetFrom(true, QStringLiteral("093000")); },
         Alert("N", Halt(2), "093000"), false, true},
        {"to bound", [](CMdxRows& r) { r.m_filters.SetTo(true, QStringLiteral("120000")); },
         Alert("N", Halt(2), "120001"), false, false},
        {"symbol filter", [](CMdxRows& r) { r.m_symbols.insert(QStringLiteral("MSFT")); }, Alert("N", Halt(2)), false,
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMdxRows rows;
        c.set(rows);
        CAlert2Msg m;
        Fill(m, c.msg);
        // An alert is tested both as a raw message, with the time as 093000, and below as a
        // finished row, with 09:30:00. The two paths must give the same answer, or a row could be
        // accepted on arrival and then hidden on display.
        EXPECT_EQ(!rows.IsAlertFilteredOut(m, c.nasdaq, false, false, false), c.shown);
        // the row test, on the displayed time, agrees
        const CMdxRow row(m, c.nasdaq, false, false, false);
        EXPECT_EQ(!rows.IsRowFilteredOut(row), c.shown);
    }
}

TEST_F(MdxRowTest, TimesKeyParsesOrLeavesBothBoundsOff)
{
    CMdxFilters f;
    // The fields are from on, to on, from time and to time. TimesText() must write back the same
    // string, even for the bound that is off.
    f.ParseTimes(QStringLiteral("1,0,093000,160000"));
    EXPECT_TRUE(f.m_fromOn);
    EXPECT_FALSE(f.m_toOn);
    EXPECT_EQ(f.m_fromDisplay, QStringLiteral("09:30:00"));
    EXPECT_EQ(f.TimesText(), QStringLiteral("1,0,093000,160000"));
    // The from bound was on before this call, so unreadable text has to clear it and not keep the
    // old state.
    f.ParseTimes(QStringLiteral("garbage"));
    EXPECT_FALSE(f.m_fromOn);
    EXPECT_FALSE(f.m_toOn);
    // A time of 100 digits is cut to 30 characters.
    f.ParseTimes(QStringLiteral("1,1,") + QString(100, u'9') + QStringLiteral(",1"));
    EXPECT_EQ(f.m_fromTime.size(), 30);
}

TEST_F(MdxRowTest, KeepsTenThousandRowsAndShowsAThousand)
{
    CMdxRows rows;
    for (int i = 0; i < CMdxRows::MaxRows + 5; ++i) {
        CAlert2Msg m;
        Fill(m, Alert("N", Halt(2)));
        // The loop number marks each alert, so the checks below can tell which ones survived.
        // Numbers run from 0 to MaxRows + 4; the five oldest, 0 to 4, give up their rows, which
        // leaves 5 at the back.
        m.m_NumberA = i;
        ASSERT_TRUE(rows.AddAlert(m, false, false, false, false));
    }
    EXPECT_EQ(rows.RowCount(), CMdxRows::MaxRows);
    EXPECT_EQ(rows.Rows().front()->m_data.m_NumberA, CMdxRows::MaxRows + 4); // newest first
    EXPECT_EQ(rows.Rows().back()->m_data.m_NumberA, 5);                      // the oldest reused
    // Shown() is filled from the stored rows by this call and stops at ShownLines, however many
    // rows are stored.
    rows.MapRowsToItems();
    EXPECT_EQ(int(rows.Shown().size()), CMdxRows::ShownLines);
    // a filtered-out alert adds nothing
    CAlert2Msg info;
    Fill(info, Alert("N", Info(1)));
    EXPECT_FALSE(rows.AddAlert(info, false, false, false, false));
}

TEST_F(MdxRowTest, SortsByQuantityAndTime)
{
    CMdxRows rows;
    for (int v : {300, 0, 100, 0, 200}) {
        CAlert2Msg m;
        // Status 1 is a MOC buy, so the buy volume is the quantity shown. The two alerts without
        // volume get the earlier time, which lets the time sort be checked too.
        Fill(m, Alert("N", 1, v ? "100000" : "090000"));
        m.m_BuyVolume = v;
        rows.AddAlert(m, false, false, false, false);
    }
    // Column 5 is the quantity and true means ascending; the two zero rows count as filled rows
    // and come first.
    rows.SortRows(5, true);
    QList<int> qty;
    for (const CMdxRow* r : rows.Shown())
        qty << r->ShownQty();
    EXPECT_EQ(qty, (QList<int>{0, 0, 100, 200, 300}));
    // Column 0 is the time, here descending, so a 09:00:00 row ends up last among the shown ones.
    rows.SortRows(0, false);
    EXPECT_EQ(rows.Shown().back()->m_time, QStringLiteral("09:00:00"));
    EXPECT_TRUE(rows.Rows().back()->IsBlank()); // the blank rows stay behind
}

// The sign of an imbalance picks its total, and the sell totals are kept positive: 1000 goes to
// mocBuy, -250 to mocSell as 250, and -400 to infoSell as 400. Index 9 is refused by the callback,
// otherwise mocBuy would be 6000. Index 127 counts although the callback accepts only 3.
TEST_F(MdxRowTest, TotalsCountOnlyEntitledRecords)
{
    CMdxInfo entitled, other, free;
    entitled.MarketIndex = 3;
    entitled.MktImbalance = 1000;
    entitled.IntradayMktImbalance = -400;
    other.MarketIndex = 9;
    other.MktImbalance = 5000;
    free.MarketIndex = 127;
    free.MktImbalance = -250;
    const CMdxRows rows;
    const auto t = rows.ImbalanceTotals({&entitled, &other, &free}, [](int service) { return service == 3; });
    EXPECT_EQ(t.mocBuy, 1000);
    EXPECT_EQ(t.mocSell, 250);
    EXPECT_EQ(t.infoBuy, 0);
    EXPECT_EQ(t.infoSell, 400);
}

// After writing and reading back, "*note", "~~~" and the empty entry are gone and BRK.B has become
// BRK. The second IBM stays, so duplicates are not merged.
TEST_F(MdxRowTest, SymbolListFilesSkipCommentsAndKeepRoots)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("list.stk"));
    ASSERT_TRUE(CScannerSymbolListDlg::WriteListFile(path, {QStringLiteral("IBM"), QStringLiteral("*note"),
                                                            QStringLiteral("~~~"), QString(), QStringLiteral("BRK.B"),
                                                            QStringLiteral("IBM")}));
    QStringList back;
    ASSERT_TRUE(CScannerSymbolListDlg::ReadListFile(path, back));
    EXPECT_EQ(back, (QStringList{QStringLiteral("IBM"), QStringLiteral("BRK"), QStringLiteral("IBM")}));
    // the order is kept; a long line is cut; a file that does not open reads nothing
    EXPECT_EQ(SymbolListFile::DecodeLines(QByteArray(300, 'A') + "\nZ\n", SymbolListFile::MaxLine).value(0).size(),
              SymbolListFile::MaxLine);
    // A carriage return before the line feed is not part of the symbol, and the final line feed
    // adds no empty entry.
    EXPECT_EQ(SymbolListFile::DecodeLines("MSFT\r\nAAPL\n", SymbolListFile::MaxLine),
              (QStringList{QStringLiteral("MSFT"), QStringLiteral("AAPL")}));
    EXPECT_FALSE(CScannerSymbolListDlg::ReadListFile(QDir(dir.path()).filePath(QStringLiteral("none.stk")), back));
}
