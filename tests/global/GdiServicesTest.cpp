// The shared drawing objects' creation, the futures ladders following the futures order-entry flag,
// and the small lookups over symbol records, per-market values, station records and spread legs.
#include <gtest/gtest.h>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// A window layer whose windows are tokens; it records what it is asked.
class GdiHost : public CWindowHost {
public:
    // Closed windows stay in the vector with open set to false, because a token is only an index
    // and erasing an entry would shift every later one. A savedAs of -1 means the state was never
    // saved.
    struct Window {
        int type = 0;
        QList<int> values;
        bool open = true;
        int savedAs = -1;
    };
    std::vector<Window> windows;
    QStringList events;
    int drawingCreated = 0;
    CGlobal* global = nullptr; // a closed window leaves its list, as the window manager does it

    // Window 0 becomes the address 16, so no token is null, and Index() turns 48 back into 48 / 16
    // - 1 = 2. The pointers are made up and must never be dereferenced.
    static CBaseFrame* Token(size_t index) { return reinterpret_cast<CBaseFrame*>(quintptr(index + 1) * 16); }
    static size_t Index(CBaseFrame* frame) { return size_t(reinterpret_cast<quintptr>(frame) / 16 - 1); }

    void CreateDrawingResources() override { ++drawingCreated; }
    // Closed windows are not counted, so the number falls as soon as CloseFrameWithoutSaving has
    // run.
    int CountFramesOfType(int type) override
    {
        int n = 0;
        for (const Window& w : windows)
            n += w.open && w.type == type ? 1 : 0;
        return n;
    }
    // Records the type and the first value only, so a ladder opened with instance 1 reads "open
    // 135 1"; with no values the second number is 0. The host itself adds nothing to m_allFrames
    // here.
    CBaseFrame* CreateWindowFrame(const CWindowOpenArgs& args, bool& refused) override
    {
        refused = false;
        windows.push_back({args.windowType, args.values});
        events << QStringLiteral("open %1 %2").arg(args.windowType).arg(args.values.value(0));
        return Token(windows.size() - 1);
    }
    int FrameWindowType(CBaseFrame* frame) override { return windows[Index(frame)].type; }
    void SaveFrameState(CBaseFrame* frame, int instance) override
    {
        windows[Index(frame)].savedAs = instance;
        events << QStringLiteral("save %1 as %2").arg(Index(frame)).arg(instance);
    }
    void CloseFrameWithoutSaving(CBaseFrame* frame) override
    {
        windows[Index(frame)].open = false;
        // Shortens the list even while the caller may be working through it. Without this a second
        // refresh would meet the closed ladders again.
        if (global) global->m_allFrames.removeAll(frame);
        events << QStringLiteral("close %1").arg(Index(frame));
    }
};

class GdiServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.SetWindowHost(&host);
        host.global = &g;
    }
    // Detaches the host before the members are destroyed, so that the global object no longer
    // refers to it.
    void TearDown() override { g.SetWindowHost(nullptr); }
    CQuoteInfo* AddQuote(const QString& symbol)
    {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = symbol;
        // The pointer is taken before the move, since the cache owns the record afterwards. Tests
        // go on filling the record through it.
        CQuoteInfo* raw = quote.get();
        g.GetCache().AddQuoteInfo(symbol, std::move(quote));
        return raw;
    }
    // An open window of the host in the global object's list.
    void AddWindow(int type)
    {
        // Bypasses CreateWindowFrame, so events holds only what the code under test asked for.
        host.windows.push_back({type, {}});
        g.m_allFrames.append(GdiHost::Token(host.windows.size() - 1));
    }
    // Declared before g, hence destroyed after it: the host outlives the object that points to it.
    GdiHost host;
    CGlobal g;
};

TEST_F(GdiServicesTest, DrawingResourcesAreMadeOnce)
{
    g.CreateGdiResources();
    g.CreateGdiResources();
    EXPECT_EQ(host.drawingCreated, 1);
}

TEST_F(GdiServicesTest, FuturesLaddersFollowTheFuturesOrderEntryFlag)
{
    g.m_stationCfg.m_features[0] = 1u << 12; // may trade futures
    // These become windows 0, 1 and 2. The ladders (type 135) stand on both sides of another type,
    // so the refresh has to pick by type and not by position.
    AddWindow(135);
    AddWindow(104);
    AddWindow(135);

    g.RefreshFuturesWindows(); // flag still clear: nothing
    EXPECT_TRUE(host.events.isEmpty());

    g.m_stationCfg.m_features[2] = 1u << 24; // another word's bit: nothing
    g.RefreshFuturesWindows();
    EXPECT_TRUE(host.events.isEmpty());

    g.m_stationCfg.m_features[3] = CStationCfg::FuturesOeBit; // the flag the ladders read
    g.RefreshFuturesWindows();
    // Each ladder is saved, closed and reopened before the next is touched. The instance number
    // counts ladders and not windows, so window 2 is saved as 2, and the same number is passed to
    // the new window. The new windows take the indexes 3 and 4.
    EXPECT_EQ(host.events, (QStringList{"save 0 as 1", "close 0", "open 135 1", "save 2 as 2", "close 2",
                                        "open 135 2"}));
    EXPECT_TRUE(host.windows[1].open); // the Stock Watch stays

    // Emptied so that the next check speaks of the following call alone.
    host.events.clear();
    g.RefreshFuturesWindows(); // the same flag again: nothing
    EXPECT_TRUE(host.events.isEmpty());

    g.m_stationCfg.m_features[3] = 0; // cleared: the ladders open now (the two new ones) go round
    g.RefreshFuturesWindows();
    EXPECT_EQ(host.events, (QStringList{"save 3 as 1", "close 3", "open 135 1", "save 4 as 2", "close 4",
                                        "open 135 2"}));
}

TEST_F(GdiServicesTest, QuoteQuantityUnitsAndDefaultAccount)
{
    // The account column is both the input and the expected result. Without a record the numbers
    // are 0 and the account is empty.
    const struct {
        const char* symbol;
        bool record;
        int lotUnit, roundLot;
        const char* account;
        int wantLot, wantRound;
    } cases[] = {
        {"NONE", false, 0, 0, "", 0, 0},
        {"IBM", true, 100, 0, "ACC1", 100, 0},
        {"0005.HK", true, 400, 400, "", 400, 400},
        {"ODD", true, 0, -5, "", 0, 0}, // a second unit below 1 counts as none
        {"ONE", true, 10, 1, "X", 10, 1},
    };
    for (const auto& c : cases) {
        const QString symbol = QString::fromLatin1(c.symbol);
        // NONE gets no record, which sends the lookups down their not-found path.
        if (c.record) {
            CQuoteInfo* quote = AddQuote(symbol);
            quote->m_lotUnit = c.lotUnit;
            quote->m_roundLot = c.roundLot;
            quote->m_defaultAccount = QString::fromLatin1(c.account);
        }
        EXPECT_EQ(g.GetQuoteLotUnit(symbol), c.wantLot) << c.symbol;
        EXPECT_EQ(g.GetQuoteRoundLot(symbol), c.wantRound) << c.symbol;
        EXPECT_EQ(g.GetSymbolDefaultAccount(symbol), QString::fromLatin1(c.account)) << c.symbol;
    }
}

TEST_F(GdiServicesTest, SymbolDescriptionFallsBackToTheSymbolCodes)
{
    AddQuote("IBM")->m_description = "International Business Machines";
    // A record exists here but its description is empty, so only the symbol codes can supply a
    // text, and only when the option is on.
    AddQuote("BLANK");
    g.GetCache().m_symCodes[QStringLiteral("0700")] = QStringLiteral("Tencent");
    g.GetCache().m_symCodes[QStringLiteral("BLANK")] = QStringLiteral("Blank Corp");
    g.GetCache().m_symCodes[QStringLiteral("HK")] = QStringLiteral("by the suffix");
    const struct {
        const char* symbol;
        bool symCodes;
        const char* want;
    } cases[] = {
        {"IBM", false, "International Business Machines"},
        {"IBM", true, "International Business Machines"}, // the record's own text first
        {"BLANK", false, ""},
        {"BLANK", true, "Blank Corp"},
        {"HK 0700", true, "Tencent"},  // the part after the last space
        {"0700.HK", true, "by the suffix"}, // ... or point, whichever is later
        {"NOPE", true, ""},
    };
    for (const auto& c : cases) {
        // The same global object serves all cases, so the option is set again for each one.
        g.m_cmdInfo.m_bSymCode = c.symCodes;
        EXPECT_EQ(g.GetSymbolDescription(QString::fromLatin1(c.symbol)), QString::fromUtf8(c.want))
            << c.symbol << " " << c.symCodes;
    }
}

TEST_F(GdiServicesTest, MarketValuesByTheServerFormsSuffix)
{
    // The key is the market suffix, an underscore and the value's name: BHP.AX with Open reads
    // AX_Open. With TO as home market, RY has no suffix of its own and reads TO_Open. A symbol
    // ending in a point has an empty suffix and finds nothing.
    g.m_marketValues[QStringLiteral("AX_Open")] = QStringLiteral("10:00");
    g.m_marketValues[QStringLiteral("TO_Open")] = QStringLiteral("09:30");
    const struct {
        const char* home;
        const char* symbol;
        const char* name;
        const char* want;
    } cases[] = {
        {"", "BHP.AX", "Open", "10:00"},
        {"", "BHP.AX", "Close", ""},
        {"", "IBM", "Open", ""}, // no market
        {"TO", "RY", "Open", "09:30"}, // the home market's own symbols carry its suffix on the server
        {"", "BRK.", "Open", ""},
    };
    for (const auto& c : cases) {
        g.m_homeMarket = QString::fromLatin1(c.home);
        EXPECT_EQ(g.GetMarketValue(QString::fromLatin1(c.symbol), QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.want))
            << c.symbol << " " << c.name;
    }
}

TEST(GdiServices, OptionRoots)
{
    // A space ends the root, so "IBM 2301.O" gives IBM. Without a space only the .O ending is cut,
    // while .B stays because it belongs to the symbol itself.
    const struct {
        const char* symbol;
        const char* want;
    } cases[] = {
        {"IBM 230120C00150000", "IBM"}, {"IBM 2301.O", "IBM"}, {"IBMAB.O", "IBMAB"},
        {"BRK.B", "BRK.B"},             {"MSFT", "MSFT"},      {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGlobal::GetOptionRoot(QString::fromLatin1(c.symbol)), QString::fromLatin1(c.want)) << c.symbol;
}

TEST(GdiServices, StationSymbolLimit)
{
    // The result -1 means unlimited. Bit 5 of the third word is lite mode: once it is on, bit 27
    // of the main word no longer counts, so the third case gives -1 although its main bit is set.
    // With 0x10 added, the fourth gives the lite count of 20.
    const struct {
        quint32 features, features3;
        int limit, liteLimit, want;
    } cases[] = {
        {0, 0, 50, 20, -1},                       // no limit
        {1u << 27, 0, 50, 20, 50},                // main word bit 27
        {1u << 27, 1u << 5, 50, 20, -1},          // lite mode reads the lite word only
        {0, (1u << 5) | 0x10, 50, 20, 20},        // lite word bit 0x10: the lite count
        {0, 0x10, 50, 20, -1},                    // the lite bit without lite mode counts for nothing
    };
    for (const auto& c : cases) {
        CStationItem station;
        station.m_Features = c.features;
        station.m_Features3 = c.features3;
        station.m_SymbolLimit = c.limit;
        station.m_SymbolLimitLite = c.liteLimit;
        EXPECT_EQ(CGlobal::GetAccountSymbolLimit(station), c.want) << c.features << " " << c.features3;
    }
}

TEST(GdiServices, EditionPicture)
{
    CGlobal g;
    EXPECT_EQ(g.GetEditionBitmapId(), 684);
    g.m_cmdInfo.m_bFerrow = true;
    EXPECT_EQ(g.GetEditionBitmapId(), 615);
    // The flag from the previous step is still on, so 699 also shows that this bit wins over the
    // picture 615.
    g.m_stationCfg.m_features[2] = CStationCfg::JapanViaSungardBit;
    EXPECT_EQ(g.GetEditionBitmapId(), 699);
}

// Fills just the four fields that the splitting reads, and passes ownership on through AddLeg.
std::unique_ptr<COrderLegItem> Leg(char side, const char* symbol, int ratio, double price)
{
    auto leg = std::make_unique<COrderLegItem>();
    leg->m_LegSide = side;
    leg->m_LegSym = QString::fromLatin1(symbol);
    leg->m_LegRatioQty = ratio;
    leg->m_LastPrice = price;
    return leg;
}

TEST(GdiServices, SpreadLegs)
{
    COrderMsg order;
    // The sell leg is added first, so the results can only be right if legs are sorted by side and
    // not by position.
    order.AddLeg(Leg('S', "ESZ6", 2, 5000.25));
    order.AddLeg(Leg('B', "ESH7", 1, 5010.5));
    // This form returns price and quantity per side; the one below copies whole legs and returns a
    // code, 0 when each side has one leg.
    CGlobal::CSpreadLegValues buy, sell;
    CGlobal::SplitSpreadLegs(order, buy, sell);
    EXPECT_EQ(buy.price, 5010.5);
    EXPECT_EQ(buy.quantity, 1);
    EXPECT_EQ(sell.price, 5000.25);
    EXPECT_EQ(sell.quantity, 2);

    COrderLegItem buyLeg, sellLeg;
    EXPECT_EQ(CGlobal::SplitSpreadLegs(order, buyLeg, sellLeg), 0);
    EXPECT_EQ(buyLeg.m_LegSym, "ESH7");
    EXPECT_EQ(sellLeg.m_LegSym, "ESZ6");
    EXPECT_EQ(sellLeg.m_LegRatioQty, 2);

    // The order now holds S, B and X. The last sell leg overwrites the earlier one, so ESZ6 gives
    // way to ESM7, and the code 'C' reports the surplus.
    order.AddLeg(Leg('X', "ESM7", 3, 0)); // any side other than 'B' is a sell leg: two of them
    EXPECT_EQ(CGlobal::SplitSpreadLegs(order, buyLeg, sellLeg), 'C');
    EXPECT_EQ(sellLeg.m_LegSym, "ESM7");
}

} // namespace
