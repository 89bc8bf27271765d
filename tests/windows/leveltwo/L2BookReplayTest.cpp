// A fast book stream replayed through the Level II window's own path (the frame's message
// dispatch, its 125 ms tick and the grids' cells): after every message the grids show the book of
// the last display pass whole and in order, and after every tick both sides are sorted, no side
// has a blank line inside it and the best-bid-and-offer bar names the top lines' prices.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/NumberFormat.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2Book.h"
#include "windows/leveltwo/LevelTwoFamily.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"

namespace {

// One recorded message of the stream: a book entry (display type 0 or 1) or a maker's quote.
struct L2Recorded {
    enum Kind { Entry, MakerEntry, Quote } kind;
    char side;      // 'B' or 'S' (entries)
    char action;    // 'A', 'C' or 'D' (entries)
    QString origin; // the book or the maker
    int bidCents, askCents;
    int bidSize, askSize;
};

// A stream that stresses the book's paths: new levels, size changes, deletes, and makers whose
// quotes jump across several levels at once. Bids stay under 10.00 and asks over it, so the book
// never crosses; the market the stream leaves behind is kept to name the inside.
class L2StreamMaker {
public:
    explicit L2StreamMaker(unsigned seed) : m_random(seed) {}

    L2Recorded Next()
    {
        const int pick = Pick(0, 9);
        if (pick < 3) return MakerQuote();
        if (pick < 4) return MakerEntry();
        return BookEntry();
    }
    // The best bid and ask of everything the stream has left standing, in cents.
    std::pair<int, int> Inside() const
    {
        int bid = 0, ask = 0;
        for (const auto& [key, level] : m_levels) {
            if (level.second <= 0) continue;
            if (key.first == 'B') bid = std::max(bid, key.second);
            if (key.first == 'S') ask = ask ? std::min(ask, key.second) : key.second;
        }
        return {bid, ask};
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    int Price(char side) { return side == 'B' ? Pick(950, 999) : Pick(1001, 1050); }

    L2Recorded BookEntry()
    {
        static const char* books[] = {"ARB", "BAB", "NYB", "AXB"};
        const QString origin = QString::fromLatin1(books[Pick(0, 3)]);
        const char side = Pick(0, 1) ? 'S' : 'B';
        auto& held = m_entries[{origin, side}];
        if (!held.empty() && Pick(0, 2) == 0) { // a level goes
            const int cents = held[size_t(Pick(0, int(held.size()) - 1))];
            held.erase(std::find(held.begin(), held.end(), cents));
            Drop(side, cents);
            return {L2Recorded::Entry, side, 'D', origin, side == 'B' ? cents : 0, side == 'S' ? cents : 0, 0, 0};
        }
        if (!held.empty() && Pick(0, 1) == 0) { // its size changes
            const int cents = held[size_t(Pick(0, int(held.size()) - 1))];
            const int size = Pick(1, 40) * 100;
            return {L2Recorded::Entry, side, 'C', origin, side == 'B' ? cents : 0, side == 'S' ? cents : 0, size, size};
        }
        const int cents = Price(side);
        if (std::find(held.begin(), held.end(), cents) == held.end()) {
            held.push_back(cents);
            Add(side, cents);
        }
        const int size = Pick(1, 40) * 100;
        return {L2Recorded::Entry, side, 'A', origin, side == 'B' ? cents : 0, side == 'S' ? cents : 0, size, size};
    }
    L2Recorded MakerEntry()
    {
        static const char* makers[] = {"ATB", "NOB"};
        const QString origin = QString::fromLatin1(makers[Pick(0, 1)]);
        const char side = Pick(0, 1) ? 'S' : 'B';
        int& cents = m_makerEntries[{origin, side}];
        if (cents) Drop(side, cents);
        cents = Price(side);
        Add(side, cents);
        const int size = Pick(1, 40) * 100;
        return {L2Recorded::MakerEntry,  side, 'C', origin, side == 'B' ? cents : 0,
                side == 'S' ? cents : 0, size, size};
    }
    L2Recorded MakerQuote()
    {
        static const char* makers[] = {"GSCO", "MSCO", "UBSS", "NITE"};
        const QString maker = QString::fromLatin1(makers[Pick(0, 3)]);
        auto& [bid, ask] = m_quotes[maker];
        if (bid) Drop('B', bid);
        if (ask) Drop('S', ask);
        bid = Price('B');
        ask = Price('S');
        Add('B', bid);
        Add('S', ask);
        return {L2Recorded::Quote, 0, 0, maker, bid, ask, Pick(1, 40) * 100, Pick(1, 40) * 100};
    }
    void Add(char side, int cents) { ++m_levels[{side, cents}].second; }
    void Drop(char side, int cents) { --m_levels[{side, cents}].second; }

    std::mt19937 m_random;
    std::map<std::pair<QString, char>, std::vector<int>> m_entries;
    std::map<std::pair<QString, char>, int> m_makerEntries;
    std::map<QString, std::pair<int, int>> m_quotes;
    std::map<std::pair<char, int>, std::pair<int, int>> m_levels; // (side, cents) -> (unused, lines)
};

class L2BookReplay : public MenuWindowsTest {
protected:
    L2BookReplay() { RegisterLevelTwoFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        Global().ResetInstanceCounters();
    }

    CLevelTwoFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_TWO, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelTwoFrame*>(Global().m_allFrames.last());
    }
    static void Send(CLevelTwoFrame* l2, const L2Recorded& r)
    {
        if (r.kind == L2Recorded::Quote) {
            CQuoteMsg quote;
            quote.m_Level = 2;
            quote.m_Symbol = QStringLiteral("IBM");
            quote.m_MarketMakerId = r.origin;
            quote.m_BidPrice = r.bidCents / 100.0;
            quote.m_AskPrice = r.askCents / 100.0;
            quote.m_BidSize = r.bidSize;
            quote.m_AskSize = r.askSize;
            quote.m_QuoteService = 127;
            quote.m_ValidFlags[0] = 0x06;
            l2->OnServerMessage(quote, nullptr);
            return;
        }
        CBookUpdateMsg e;
        e.m_Sym = QStringLiteral("IBM");
        e.m_Side = r.side;
        e.m_Origin = r.origin;
        e.m_Price = (r.side == 'B' ? r.bidCents : r.askCents) / 100.0;
        e.m_Qty = r.side == 'B' ? r.bidSize : r.askSize;
        e.m_Action = r.action;
        e.m_DisplayType = r.kind == L2Recorded::MakerEntry ? 1 : 0;
        e.m_Time = QStringLiteral("093000");
        e.m_PriceDisplay = 14;
        l2->OnServerMessage(e, nullptr);
    }

    CBaseApp app;
};

// What a grid line shows, as its price cell draws it ("" for none), after a paint of the grid.
QStringList ShownPrices(CLevelTwoView* view, bool ask)
{
    CGridCtrl* grid = view->Grid(ask);
    QImage image(QSize(300, 600), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    grid->PaintCells(painter, QRect(QPoint(0, 0), image.size()));
    QStringList prices;
    const CL2Book& book = view->Book();
    for (int r = 1; r <= int(book.GridRows(ask).size()); ++r) {
        const CBidAskRow* line = book.ShownAtGridRow(ask, r);
        prices << (line ? QString::number(line->m_nPrice) : QString());
    }
    return prices;
}

// Sorted best first, and nothing shown after the first empty grid line.
::testing::AssertionResult WholeAndInOrder(const QStringList& prices, bool ask)
{
    bool ended = false;
    qint64 last = ask ? 0 : LLONG_MAX;
    for (int i = 0; i < prices.size(); ++i) {
        if (prices[i].isEmpty()) {
            ended = true;
            continue;
        }
        if (ended)
            return ::testing::AssertionFailure()
                   << "a blank line inside the side at " << i << ": " << prices.join(',').toStdString();
        const qint64 price = prices[i].toLongLong();
        if (ask ? price < last : price > last)
            return ::testing::AssertionFailure() << "out of order at " << i << ": " << prices.join(',').toStdString();
        last = price;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(L2BookReplay, AFastStreamShowsWholeSortedSidesUnderTheirInsideMarket)
{
    CLevelTwoFrame* l2 = Open();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->Settings().m_bTotalView = false;
    view->ChangeSymbol(QStringLiteral("IBM"));
    // The stream crosses its sides on purpose: the program runs as with "NoFixCross".
    const ScopeExit fixCross([] { Global().m_cmdInfo.m_bFixCross = true; });
    Global().m_cmdInfo.m_bFixCross = false;
    CQuoteInfo* quote = Global().GetCache().AddQuoteInfo(QStringLiteral("IBM@*"), std::make_unique<CQuoteInfo>());
    ASSERT_NE(quote, nullptr);
    quote->m_Symbol = QStringLiteral("IBM");
    view->QuoteRow()->m_pQuote = quote;
    l2->OnTick125ms();

    L2StreamMaker stream(20261219);
    const int messages = 3000, perTick = 250; // 2,000 a second at eight ticks a second
    int checkedTicks = 0;
    for (int i = 1; i <= messages; ++i) {
        Send(l2, stream.Next());
        for (bool ask : {false, true}) {
            const CL2Book::Lines& side = view->Book().Side(ask);
            for (size_t k = 1; k < side.size(); ++k) {
                ASSERT_FALSE(ask ? side[k - 1]->m_nPrice > side[k]->m_nPrice
                                 : side[k - 1]->m_nPrice < side[k]->m_nPrice)
                    << "message " << i << " side " << ask << " line " << k;
            }
        }
        // A paint between two ticks shows the book of the last tick, never a half-applied one.
        if (i % 17 == 0) {
            for (bool ask : {false, true})
                ASSERT_TRUE(WholeAndInOrder(ShownPrices(view, ask), ask)) << "message " << i;
        }
        if (i % perTick) continue;
        // The inside moved with the stream: the Level I quote says so before the tick.
        const auto [bid, ask] = stream.Inside();
        quote->m_BidPrice = bid / 100.0;
        quote->m_AskPrice = ask / 100.0;
        quote->m_BidSize = quote->m_AskSize = 100;
        CQuoteMsg level1;
        level1.m_Level = 1;
        level1.m_Symbol = QStringLiteral("IBM");
        level1.m_QuoteService = 127;
        l2->OnServerMessage(level1, nullptr);
        l2->OnTick125ms();
        ++checkedTicks;
        for (bool side : {false, true}) {
            const QStringList shown = ShownPrices(view, side);
            ASSERT_TRUE(WholeAndInOrder(shown, side)) << "tick " << checkedTicks;
            ASSERT_FALSE(shown.value(0).isEmpty());
        }
        const CBidAskRow* topBid = view->Book().ShownAtGridRow(false, 1);
        const CBidAskRow* topAsk = view->Book().ShownAtGridRow(true, 1);
        ASSERT_TRUE(topBid && topAsk);
        EXPECT_EQ(topBid->m_nPrice, bid * 100) << "tick " << checkedTicks;
        EXPECT_EQ(topAsk->m_nPrice, ask * 100) << "tick " << checkedTicks;
        EXPECT_EQ(l2->BboBar().Cell(LevelTwoIds::IdcL2BboBidPrice).GetWindowText(),
                  NumberFormat().FormatPrice(bid / 100.0, 2));
        EXPECT_EQ(l2->BboBar().Cell(LevelTwoIds::IdcL2BboAskPrice).GetWindowText(),
                  NumberFormat().FormatPrice(ask / 100.0, 2));
    }
    EXPECT_EQ(checkedTicks, messages / perTick);
    view->QuoteRow()->m_pQuote = nullptr;
}

} // namespace
