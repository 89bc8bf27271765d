// The Level II book against orvix-sim: a window of the test's subscribes a book, the depth book
// and the makers' quotes through the window manager and the cache, and its book fills from the
// replies and follows the streams.
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include "L2BookTestUtil.h"
#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "tests/windows/QuoteSimTest.h"

namespace {

// A window that keeps a book, fed as the Level II frame feeds its view.
class L2BookSimFrame : public CBaseFrame {
public:
    QString KindName() const override { return QStringLiteral("LevelTwo"); }
    void OnRequestReply(CBaseMsg& msg) override
    {
        // The type is tested before the cast because static_cast checks nothing at run time.
        // Replies of other types are dropped.
        if (msg.m_type == MsgTypes::BookRplyMsg) book.OnBookReply(static_cast<CBookRplyMsg&>(msg));
    }
    void RequestQuoteData(CBaseMsg& msg) override
    {
        auto& reply = static_cast<CQuoteRplyMsg&>(msg);
        // A reply of another level leaves the book alone and is not counted, so makerReplies tells
        // of level 2 replies only.
        if (reply.m_Level != 2) return;
        for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
            // Each item feeds both sides under the same maker. The side's valid bit is passed
            // along and not tested here, so what happens to a price without it is up to the book.
            book.AddQuoteFromCache(false, item->m_MarketMakerId, item->m_BidTime, item->m_BidPrice,
                                   item->m_ValidFlags[0] & QuoteValid::Bid, item->m_BidSize, 0);
            book.AddQuoteFromCache(true, item->m_MarketMakerId, item->m_AskTime, item->m_AskPrice,
                                   item->m_ValidFlags[0] & QuoteValid::Ask, item->m_AskSize, 0);
        }
        ++makerReplies;
    }
    void OnServerMessage(CBaseMsg& msg, void*) override
    {
        if (msg.m_type == MsgTypes::BookUpdateMsg) {
            const auto& update = static_cast<CBookUpdateMsg&>(msg);
            // The update is read through a const reference. The maker code and the level price are
            // changed in the entry built from it.
            CL2BookMsg entry(update);
            entry.m_strMaker = CLevelTwoFrame::MapBookCode(entry.m_strMaker);
            // 'S' is the ask side; any other value counts as a bid. The side has to be known
            // before the level price is worked out, as LevelPrice takes it.
            const bool ask = update.m_Side == 'S';
            entry.m_nLevelPrice = book.LevelPrice(update.m_Price, entry.m_nDecimals, ask);
            book.ApplyBookEntry(ask, entry, false);
            ++updates;
        } else if (msg.m_type == MsgTypes::BookSnapUpdateMsg) {
            // A streamed depth book goes in by its own method, not by the OnBookReply that takes
            // the first replies.
            book.OnMdBookReply(static_cast<CBookRplyMsg&>(msg));
            ++depthBooks;
        } else if (msg.m_type == MsgTypes::QuoteMsg) {
            const auto& quote = static_cast<CQuoteMsg&>(msg);
            // This return also skips the crossing check and the message count below, so quotes
            // that do not touch the book do not add to either.
            if (quote.m_Level != 2 || quote.m_MarketMakerId.isEmpty()) return;
            CL2QuoteMsg l2(quote);
            // Both prices are set again in the book's scale before either side sees the quote.
            l2.m_nBidPrice = CLevelTwoInfo::ToBookPrice(quote.m_BidPrice);
            l2.m_nAskPrice = CLevelTwoInfo::ToBookPrice(quote.m_AskPrice);
            book.ApplyQuote(false, l2, quote.m_MarketMakerId);
            book.ApplyQuote(true, l2, quote.m_MarketMakerId);
            ++makerQuotes;
        }
        // The sides are kept best first, so comparing the two front lines is enough. The empty
        // checks come first because front() of an empty side is undefined. Equal prices count as
        // crossed.
        const bool crossed = !book.Bids().empty() && !book.Asks().empty() &&
                             book.Bids().front()->m_nPrice >= book.Asks().front()->m_nPrice;
        // Counts an unbroken run: states uncrossed, crossed, crossed, uncrossed give 0, 1, 2, 0,
        // and longestCrossed stays at 2.
        crossedFor = crossed ? crossedFor + 1 : 0;
        longestCrossed = std::max(longestCrossed, crossedFor);
        ++messages;
    }

    CL2Book book;
    int updates = 0;
    int depthBooks = 0;
    int makerReplies = 0;
    int makerQuotes = 0;
    int messages = 0;
    int crossedFor = 0;     // messages since the book last was uncrossed
    int longestCrossed = 0;
};

class L2BookSim : public QuoteSimTest {
protected:
    // An ASSERT in here ends only this method, and a skip does not end the caller either. So each
    // test wraps the call in ASSERT_NO_FATAL_FAILURE and then asks IsSkipped before it uses the
    // window.
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartQuoting(400));
        if (IsSkipped()) return;
        window = new L2BookSimFrame;
        ASSERT_TRUE(window->Create(QStringLiteral("LevelTwo"), WS_OVERLAPPEDWINDOW, QRect(50, 50, 300, 200)));
        Global().m_pWindowManager->RegisterFrame(window);
        window->book.SetSymbol(QStringLiteral("IBM"));
        // Level sizes are summed over lines dealt to grid lines, so both sides need grid lines
        // before GetLevelSize can give anything.
        window->book.AppendGridRows(false, 30);
        window->book.AppendGridRows(true, 30);
    }
    // Fills a subscribing request that also asks for a snapshot. The symbol is the one Start gives
    // the book; only the origin differs between callers, and the cache's book key follows from it.
    static void Request(CBookRqstMsg& r, const QString& origin)
    {
        r.m_Object = Global().GetCache().GetBookKey(origin);
        r.m_Sym = QStringLiteral("IBM");
        r.m_Origin = origin;
        r.m_DisplayType = 0;
        r.m_SnapQuote = true;
        r.m_Registering = 1;
    }

    L2BookSimFrame* window = nullptr;
};

TEST_F(L2BookSim, ABookFillsFromItsReplyAndFollowsItsUpdates)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CL2Book& book = window->book;
    CBookRqstMsg request;
    Request(request, QStringLiteral("ARB"));
    Global().m_pWindowManager->SendBookRequest(request, window);
    // Replies to book requests are not counted in the window, so the test waits for their effect:
    // five lines on each side.
    ASSERT_TRUE(WaitFor([&] { return book.Bids().size() >= 5 && book.Asks().size() >= 5; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(book.Bids().front()->m_strMaker, "ARB");
    EXPECT_LT(book.Bids().front()->m_nPrice, book.Asks().front()->m_nPrice);
    // By now at least twenty updates have been applied, so the checks below look at a book that
    // was changed after its reply.
    ASSERT_TRUE(WaitFor([&] { return window->updates >= 20; }, 15000)) << broker.sim.StdErr().constData();
    EXPECT_GE(book.Bids().size(), 5u);
    EXPECT_GE(book.Asks().size(), 5u);
    // Bids must fall and asks must rise strictly, so two neighbouring lines at one price fail as
    // well. Starting at 1 keeps the look back at i - 1 in range.
    for (bool ask : {false, true})
        for (size_t i = 1; i < book.Side(ask).size(); ++i)
            EXPECT_TRUE(ask ? book.Side(ask)[i - 1]->m_nPrice < book.Side(ask)[i]->m_nPrice
                            : book.Side(ask)[i - 1]->m_nPrice > book.Side(ask)[i]->m_nPrice);
    // The level size is read after a refresh, since it depends on what the grid lines hold.
    book.RefreshBook();
    EXPECT_GT(book.GetLevelSize(0, true), 0);
}

TEST_F(L2BookSim, TheDepthBookAndTheMakersQuotesStream)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CL2Book& book = window->book;
    CBookRqstMsg depth;
    Request(depth, QStringLiteral("NSDQ"));
    Global().m_pWindowManager->SendMdBookRequest(depth, window);
    // One depth book could be the first answer alone; a second one shows that the stream goes on.
    ASSERT_TRUE(WaitFor([&] { return window->depthBooks >= 2; }, 15000)) << broker.sim.StdErr().constData();
    EXPECT_GE(book.Bids().size(), 10u);
    // The set folds a maker's several lines into one, so the check is for three different makers.
    QSet<QString> makers;
    for (const CBidAskRow* line : book.Asks())
        makers.insert(line->m_strMaker);
    EXPECT_GE(makers.size(), 3);

    // The makers' quotes of another symbol into a book of their own.
    book.SetSymbol(QStringLiteral("MSFT"));
    window->depthBooks = 0;
    // The same request, still for IBM, now ends the subscription: it no longer registers and asks
    // for no snapshot.
    depth.m_Registering = 0;
    depth.m_SnapQuote = false;
    Global().m_pWindowManager->SendMdBookRequest(depth, window);
    // The IBM lines have to go before the makers' quotes arrive, or they would be counted with
    // them. The grid lines stay.
    book.ClearBook(false);
    // Compared again at the end to learn whether a late depth book has put lines of its own into
    // the book.
    const int depthBefore = window->depthBooks;
    CQuoteRqstMsg quotes;
    quotes.m_Sym = {QStringLiteral("MSFT@2")};
    quotes.m_Level = 2;
    quotes.m_SnapQuote = true;
    quotes.m_Registering = 1;
    Global().m_pWindowManager->SendQuoteRequest(quotes, window, false);
    ASSERT_TRUE(WaitFor([&] { return window->makerReplies >= 1; }, 10000)) << broker.sim.StdErr().constData();
    // The reply shows that the cached quotes arrived, the ten quotes after it that the stream is
    // running.
    ASSERT_TRUE(WaitFor([&] { return window->makerQuotes >= 10; }, 15000)) << broker.sim.StdErr().constData();
    // One line per maker and side, under the maker's name (depth books that were on their way
    // when the depth subscription ended may have come in as well).
    for (const char* maker : {"GSCO", "MSCO", "UBSS", "NITE", "CDRG", "ARCA", "EDGX", "BATS"})
        for (bool ask : {false, true})
            EXPECT_NE(book.FindKey(ask, QString::fromLatin1(maker)), nullptr) << maker << ask;
    // Eight makers give exactly eight lines a side, but only if no late depth book has added to
    // them.
    if (window->depthBooks == depthBefore) {
        EXPECT_EQ(book.Bids().size(), 8u);
        EXPECT_EQ(book.Asks().size(), 8u);
    }
}

// The exchange books and the makers' quotes of one symbol, while its quote streams and moves the
// market: whatever the window holds stays on its side of the inside market (a crossing lasts only
// while the server is sending the entries it replaces).
TEST_F(L2BookSim, TheBooksOfOneSymbolNeverStayCrossed)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Three books go into one window, so their lines and the makers' quotes share the same two
    // sides.
    for (const char* origin : {"ARB", "ATB", "NOB"}) {
        CBookRqstMsg request;
        Request(request, QString::fromLatin1(origin));
        Global().m_pWindowManager->SendBookRequest(request, window);
    }
    CQuoteRqstMsg quotes;
    quotes.m_Sym = {QStringLiteral("IBM@2")};
    quotes.m_Level = 2;
    quotes.m_SnapQuote = true;
    quotes.m_Registering = 1;
    Global().m_pWindowManager->SendQuoteRequest(quotes, window, false);
    // Messages are counted after the crossing check, so the book has been checked at least 1500
    // times by then.
    ASSERT_TRUE(WaitFor([&] { return window->messages >= 1500; }, 30000)) << broker.sim.StdErr().constData();
    // Both kinds must have had a real share, or the crossing limit would say little about the two
    // mixing.
    EXPECT_GE(window->makerQuotes, 100);
    EXPECT_GE(window->updates, 100);
    // A crossed run may last up to 60 messages in a row while entries are being replaced; a longer
    // one counts as staying crossed.
    EXPECT_LE(window->longestCrossed, 60);
    EXPECT_LT(window->book.Bids().front()->m_nPrice, window->book.Asks().front()->m_nPrice);
}

} // namespace
