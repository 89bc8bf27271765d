// The Level II window's order defaults: quantity by position, account and destination, maker to
// destination, the side of a click and the book walk of "[Best]".
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "L2TradeTestUtil.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "common/TestHooks.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/marketdata/BookMsgs.h"
#include "core/cache/RecordForm.h"
#include "core/global/HotKeyRow.h"
#include "core/trading/BidAskRow.h"
#include "controls/OrderAttribDlg.h"

namespace {

// Checks the values that the Level II view works out for its order ticket. Most tests set the
// position, the view's Settings() and the shared settings, then either ask the view for a value
// directly or let the ticket fill itself and read its fields. Quotes and symbol data are planted
// in the global cache, and the quote row is pointed at the planted record where a test needs
// prices. Tests that change shared settings put back what they touch, since the view and the
// ticket read the same settings object.
class L2TradeDefaultsTest : public L2TradeWindowTest {};

TEST_F(L2TradeDefaultsTest, TheQuantityFollowsThePosition)
{
    // A negative toClose is a fixed size instead of a percentage. A toInc of -1 fills the position
    // up to the next multiple of toOpen: from 250 with a toOpen of 100 the next multiple is 300,
    // so 50 is expected.
    struct Case {
        int position;
        const char* side;
        int toOpen, toClose, toInc;
        bool roundUp;
        int expected;
    };
    const Case cases[] = {
        {300, "SELL", 100, 50, 100, false, 150},   // half the long position
        {300, "SELL", 100, 50, 100, true, 200},    // half rounded up to a lot
        {-250, "BUY CVR", 100, 40, 100, false, 100}, // 40 percent of the short
        {300, "SELL", 100, -100, 100, false, 100}, // a fixed closing size
        {250, "BUY", 100, 100, -1, false, 50},     // up to the next multiple
        {300, "BUY", 100, 100, -1, false, 100},    // a whole multiple goes one more
        {250, "BUY", 0, 100, -1, false, 0},        // no lot, no multiple
        {-300, "SSHRT", 100, 100, 200, false, 200}, // adding to a short
        {0, "BUY", 0, 100, 100, false, 0},         // flat: QtyToOpen even when 0
        {0, "SSHRT", 300, 100, 100, false, 300},
    };
    // The loop sets all five inputs again for each row, so no row depends on the one before it.
    for (const Case& c : cases) {
        l2->m_nPositionQty = c.position;
        view->Settings().m_nQtyToOpen = c.toOpen;
        view->Settings().m_nQtyToClose = c.toClose;
        view->Settings().m_nQtyToInc = c.toInc;
        settings.m_RoundUp = c.roundUp;
        EXPECT_EQ(view->GetDefaultQuantity(QLatin1String(c.side), QStringLiteral("IBM")), c.expected)
            << c.position << " " << c.side;
    }
    // Leaves rounding off whatever row comes last in the table.
    settings.m_RoundUp = false;
}

namespace {

// With "QtyPerSym" the symbol's last quantity sent comes before the position rules, on the ticket too.
TEST_F(L2TradeDefaultsTest, TheSymbolsLastQuantityComesBeforeThePositionRules)
{
    // The cache entry is keyed by the symbol the view itself orders, because the ticket's defaults
    // look it up under that name and not under a literal.
    const QString symbol = view->OrderSymbol();
    ASSERT_FALSE(symbol.isEmpty());
    auto info = MakeOwned<CSymInfoItem>();
    info->m_Sym = symbol;
    info->m_LastQty = 800;
    // The cache takes over the record, so info must not be used after this line. An entry already
    // there for the symbol is replaced.
    Global().GetCache().m_symInfo.insert_or_assign(symbol, std::move(info));
    l2->m_nPositionQty = 300;
    view->Settings().m_nQtyToOpen = 100;
    view->Settings().m_nQtyToClose = 50;
    view->Settings().m_nQtyToInc = 100;
    // Makes the ticket propose the closing side for the long position, so its quantity follows the
    // same SELL rule as the direct call.
    view->Settings().m_bQtyIsClose = true;
    settings.m_RoundUp = false;
    // Position and sizes stay the same in both passes. Without the flag, 50 percent of 300 gives
    // 150; with it, the stored 800 wins.
    for (const bool perSymbol : {false, true}) {
        settings.m_QtyPerSym = perSymbol;
        EXPECT_EQ(view->GetDefaultQuantity(QStringLiteral("SELL"), symbol), perSymbol ? 800 : 150) << perSymbol;
        // The ticket takes up the changed flag when its defaults are applied, so this call has to
        // follow the assignment.
        Ticket().ApplyDefaults();
        EXPECT_EQ(Ticket().m_qty.GetWindowText(), perSymbol ? "800" : "150") << perSymbol;
    }
    settings.m_QtyPerSym = false;
    // Takes the planted entry out again, so that its 800 can't decide a later quantity for this
    // symbol.
    Global().GetCache().m_symInfo.erase(symbol);
}

} // namespace

// MakerToDestination rewrites its first argument in place, so the loop hands it a fresh copy of
// the maker's name. Some makers map to another name, such as ARB to ARCA and BYX to BYXX, and GSCO
// passes through unchanged. The current destination matters too: NYSE stays NYSE beside NSDQ but
// becomes NY/AM when NY/AM is already chosen.
TEST_F(L2TradeDefaultsTest, MakersBecomeDestinations)
{
    struct Case {
        const char* maker;
        const char* dest;
        const char* expected;
    };
    for (const Case c : {Case{"ARB", "NSDQ", "ARCA"}, Case{"ADFN", "NSDQ", "NSDQ"}, Case{"BRB", "NSDQ", "NSDQ"},
                         Case{"BYX", "NSDQ", "BYXX"}, Case{"NYSE", "NY/AM", "NY/AM"}, Case{"NYSE", "NSDQ", "NYSE"},
                         Case{"AMEX", "NY/AM", "NY/AM"}, Case{"GSCO", "NSDQ", "GSCO"}}) {
        QString maker = QLatin1String(c.maker);
        CLevelTwoView::MakerToDestination(maker, QLatin1String(c.dest));
        EXPECT_EQ(maker, QLatin1String(c.expected)) << c.maker << " " << c.dest;
    }
}

// The side depends on three inputs. With takeJoin off, a bid line gives a buy and an ask line a
// sell; with it on, the two swap. A sell becomes SELL when the position is long and SSHRT when it
// is flat, while a buy against a short position of 100 still reads plain BUY.
TEST_F(L2TradeDefaultsTest, AClickedLineGivesItsSide)
{
    struct Case {
        bool bid, takeJoin;
        int position;
        const char* expected;
    };
    for (const Case c : {Case{true, false, 0, "BUY"}, Case{false, false, 100, "SELL"}, Case{false, false, 0, "SSHRT"},
                         Case{true, true, 0, "SSHRT"}, Case{true, true, 200, "SELL"}, Case{false, true, -100, "BUY"}}) {
        settings.m_TakeJoin = c.takeJoin;
        l2->m_nPositionQty = c.position;
        EXPECT_EQ(view->GetClickSide(c.bid), QLatin1String(c.expected)) << c.bid << c.takeJoin << c.position;
    }
    // The table ends with the flag on, so it has to be switched off here.
    settings.m_TakeJoin = false;
}

// A click on the quote bar's bid or ask takes its size and price, and its side the way a click on the
// book does: taking the ask buys and taking the bid sells; joining does the opposite.
TEST_F(L2TradeDefaultsTest, TheQuoteBarsPricesGiveTheSideOfTakeOrJoin)
{
    // The cache owns the record and hands back a plain pointer, through which the test goes on
    // filling it in.
    CQuoteInfo* quote = Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::make_unique<CQuoteInfo>());
    ASSERT_NE(quote, nullptr);
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_BidPrice = 10.01;
    quote->m_BidSize = 300;
    quote->m_AskPrice = 10.02;
    quote->m_AskSize = 400;
    view->QuoteRow()->m_pQuote = quote;
    view->Settings().m_nButtonHilite = 3;
    const bool disableQty = settings.m_L2DisableQty, disableSides = settings.m_L2DisableSides;
    // The clicks below are expected to write both quantity and side, so the two settings that
    // disable this are off.
    settings.m_L2DisableQty = false;
    settings.m_L2DisableSides = false;
    // With no position a selling click reads SSHRT; a long position would turn it into SELL.
    l2->m_nPositionQty = 0;
    struct Case {
        bool ask, takeJoin;
        const char* side;
        const char* qty;
    };
    // The quantity comes from the price that was clicked and ignores take or join: the ask gives
    // 400 in both modes and the bid gives 300. Only the side changes with the mode.
    for (const Case c : {Case{true, true, "BUY", "400"}, Case{true, false, "SSHRT", "400"},
                         Case{false, true, "SSHRT", "300"}, Case{false, false, "BUY", "300"}}) {
        settings.m_TakeJoin = c.takeJoin;
        c.ask ? Ticket().TakeAsk() : Ticket().TakeBid();
        EXPECT_EQ(Ticket().SelectedSideText(), QLatin1String(c.side)) << c.ask << c.takeJoin;
        EXPECT_EQ(Ticket().m_qty.GetWindowText(), QLatin1String(c.qty)) << c.ask << c.takeJoin;
    }
    settings.m_TakeJoin = false;
    settings.m_L2DisableQty = disableQty;
    settings.m_L2DisableSides = disableSides;
    // The row holds a plain pointer to the cache's record, so it is unbound before the test ends.
    view->QuoteRow()->m_pQuote = nullptr;
}

// A press on the best bid and offer line's bid, ask or last price fills the ticket as the quote bar
// does; a press on a size does nothing.
TEST_F(L2TradeDefaultsTest, ThePricesOfTheBestBidAndOfferLineFillTheTicket)
{
    CQuoteInfo* quote = Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::make_unique<CQuoteInfo>());
    ASSERT_NE(quote, nullptr);
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_BidPrice = 10.01;
    quote->m_BidSize = 300;
    quote->m_AskPrice = 10.02;
    quote->m_AskSize = 400;
    quote->m_LastPrice = 10.05;
    view->QuoteRow()->m_pQuote = quote;
    view->Settings().m_nButtonHilite = 3;
    // The two disable flags are captured by value here, before they are changed below. As a scope
    // guard this also runs when a failed ASSERT leaves the test early.
    const ScopeExit restore([this, disableQty = settings.m_L2DisableQty, disableSides = settings.m_L2DisableSides] {
        settings.m_TakeJoin = false;
        settings.m_L2DisableQty = disableQty;
        settings.m_L2DisableSides = disableSides;
        view->QuoteRow()->m_pQuote = nullptr;
    });
    settings.m_L2DisableQty = false;
    settings.m_L2DisableSides = false;
    settings.m_TakeJoin = true;
    l2->m_nPositionQty = 0;
    // Sends a left press and release at a point inside the cell. sendEvent delivers at once, so
    // the ticket can be read right after the call. The ASSERT inside returns from the lambda, not
    // from the test.
    const auto press = [this](UINT id) {
        QWidget* cell = l2->BboBar().Cell(id).GetWidget();
        ASSERT_NE(cell, nullptr);
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 3), cell->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), cell->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &up);
    };
    // Emptied first, so that a press on the size cell can be seen to leave the price alone.
    Ticket().m_price.SetWindowText(QString());
    press(LevelTwoIds::IdcL2BboBidSize);
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "");
    press(LevelTwoIds::IdcL2BboAskPrice);
    // Taking the ask of 10.02 for 400 shares is a buy; the bid pressed further down turns the
    // ticket to SSHRT with 300, as the position is flat.
    EXPECT_EQ(Ticket().SelectedSideText(), "BUY");
    EXPECT_EQ(Ticket().m_qty.GetWindowText(), "400");
    // Only the start of the text is compared, which leaves the number of trailing digits open.
    EXPECT_TRUE(Ticket().m_price.GetWindowText().startsWith(QLatin1String("10.02")))
        << Ticket().m_price.GetWindowText().toStdString();
    press(LevelTwoIds::IdcL2BboBidPrice);
    EXPECT_EQ(Ticket().SelectedSideText(), "SSHRT");
    EXPECT_EQ(Ticket().m_qty.GetWindowText(), "300");
    EXPECT_TRUE(Ticket().m_price.GetWindowText().startsWith(QLatin1String("10.01")));
    // For the last price the price field alone is checked, not side or quantity.
    press(LevelTwoIds::IdcL2BboLast);
    EXPECT_TRUE(Ticket().m_price.GetWindowText().startsWith(QLatin1String("10.05")))
        << Ticket().m_price.GetWindowText().toStdString();
}

// The price list offers "MTL" and "CLO" only to a station whose extra flag word has bit 3.
TEST_F(L2TradeDefaultsTest, ThePriceListOffersMtlAndCloByTheStationsFlag)
{
    const int saved = Global().m_stationCfg.m_regionFlags;
    const ScopeExit restore([saved] { Global().m_stationCfg.m_regionFlags = saved; });
    for (const bool flag : {false, true}) {
        // Sets or clears the one bit and keeps the rest of the word: a saved 0x1 becomes 0x9 with
        // the flag and stays 0x1 without it.
        Global().m_stationCfg.m_regionFlags = flag ? (saved | 0x8) : (saved & ~0x8);
        // The entries are chosen while the list is filled, so it has to be refilled after the flag
        // changes.
        Ticket().FillPriceList();
        CPriceCombo& combo = Ticket().m_price.GetCombo();
        EXPECT_EQ(combo.FindStringExact(-1, QStringLiteral("MTL")) >= 0, flag);
        EXPECT_EQ(combo.FindStringExact(-1, QStringLiteral("CLO")) >= 0, flag);
        // MKT is expected in both passes, which shows that the list was really filled when MTL and
        // CLO are absent.
        EXPECT_GE(combo.FindStringExact(-1, QStringLiteral("MKT")), 0);
    }
}

// A book snapshot applies the ticket's defaults while the ticket follows the books' best prices
// (LevelTwoBBO and BboWithBooks), the symbol and account keep their fields (SymAcctChg 0) and no
// hot key waits.
TEST_F(L2TradeDefaultsTest, ABookReplyAppliesTheTicketsDefaultsWhileItFollowsTheBooks)
{
    const bool bbo = settings.m_L2LevelTwoBBO, withBooks = settings.m_L2BboWithBooks;
    const int symAcct = settings.m_L2SymAcctChg;
    // The lambda refers to the saved locals, which is sound because they are declared before the
    // guard and so outlive it.
    const ScopeExit restore([&] {
        settings.m_L2LevelTwoBBO = bbo;
        settings.m_L2BboWithBooks = withBooks;
        settings.m_L2SymAcctChg = symAcct;
    });
    // With a flat position the default quantity is 300, different from the 7 typed below, so the
    // field tells whether the defaults were applied.
    view->Settings().m_nQtyToOpen = 300;
    l2->m_nPositionQty = 0;
    settings.m_L2SymAcctChg = 0;
    struct Case {
        bool levelTwoBbo, withBooks, pending;
        const char* qty;
    };
    // The first row meets all the conditions and gets 300. The other three break one condition
    // apiece, LevelTwoBBO off, BboWithBooks off or a hot key waiting, and keep the typed 7.
    for (const Case c : {Case{true, true, false, "300"}, Case{false, true, false, "7"}, Case{true, false, false, "7"},
                         Case{true, true, true, "7"}}) {
        settings.m_L2LevelTwoBBO = c.levelTwoBbo;
        settings.m_L2BboWithBooks = c.withBooks;
        view->m_bHotKeyPending = c.pending;
        // Typed again for each row, since a row that applies the defaults overwrites it.
        Ticket().m_qty.SetWindowText(QStringLiteral("7"));
        CBookRplyMsg reply;
        reply.m_Sym = QStringLiteral("IBM");
        view->OnBookReply(reply);
        EXPECT_EQ(Ticket().m_qty.GetWindowText(), QLatin1String(c.qty)) << c.levelTwoBbo << c.withBooks << c.pending;
    }
    // The last row leaves a hot key pending, which would hold back the defaults on later book
    // replies.
    view->m_bHotKeyPending = false;
}

TEST_F(L2TradeDefaultsTest, AccountAndDestinationFallBackInTurn)
{
    settings.m_AcctByPos = 2; // no account by position
    // The window's own default destination is used for the symbol when one is set.
    view->Settings().m_strDefDest = QStringLiteral("ARCA");
    EXPECT_EQ(view->GetDefaultDestination(QStringLiteral("IBM")), "ARCA");
    // An account set by name is returned as it stands, without regard to the destination.
    view->Settings().m_strDefAcct = QStringLiteral("ACC7");
    EXPECT_EQ(view->GetDefaultAccount(QStringLiteral("IBM"), QStringLiteral("ARCA")), "ACC7");
    // "*": the destination's own account.
    view->Settings().m_strDefAcct = QStringLiteral("*");
    // With "*" the account follows the destination: ARCA has ACC1, NSDQ has none and gives an
    // empty text. An empty symbol gives no account even for ARCA.
    EXPECT_EQ(view->GetDefaultAccount(QStringLiteral("IBM"), QStringLiteral("ARCA")), "ACC1");
    EXPECT_EQ(view->GetDefaultAccount(QStringLiteral("IBM"), QStringLiteral("NSDQ")), "");
    EXPECT_EQ(view->GetDefaultAccount(QString(), QStringLiteral("ARCA")), "");
}

// The best line's price is read in its own book's decimals: a two-decimal book's 10.01 is 10.01.
TEST_F(L2TradeDefaultsTest, TheBestPriceReadsTheLineInItsBooksDecimals)
{
    const bool levelTwoBbo = settings.m_L2LevelTwoBBO;
    const ScopeExit restore([&] { settings.m_L2LevelTwoBBO = levelTwoBbo; });
    // With this on, the view's best prices come from the book filled below.
    settings.m_L2LevelTwoBBO = true;
    CL2Book& book = view->Book();
    book.SetSymbol(QStringLiteral("IBM"));
    CBidAskRow line;
    line.m_strMaker = QStringLiteral("ARB");
    // The price is a whole number scaled by m_nDecimals: 1001 with two decimals is 10.01, and the
    // ask's 100200 with four is 10.02. Reading both at four decimals would turn the bid into
    // 0.1001.
    line.m_nPrice = 1001;
    line.m_nDecimals = 2;
    line.m_nSize = 100;
    line.m_nDisplayType = 1;
    ASSERT_NE(book.AddBidRow(line, QStringLiteral("ARB")), nullptr);
    // The same row object is reused for the ask, so price and decimals have to be changed
    // together.
    line.m_nPrice = 100200;
    line.m_nDecimals = 4;
    ASSERT_NE(book.AddAskRow(line, QStringLiteral("ARB")), nullptr);
    EXPECT_DOUBLE_EQ(view->GetBestBidPrice(), 10.01);
    EXPECT_DOUBLE_EQ(view->GetBestAskPrice(), 10.02);
}

// SelectNextBestRow hands out one book line per call and remembers how far the given hot key row
// has got. The book has two ask lines, so the walk is followed through the first, the second and
// the step past the end.
TEST_F(L2TradeDefaultsTest, TheBookWalkMovesOneLineDeeperPerRequestOfTheSameRow)
{
    CL2Book& book = view->Book();
    book.SetSymbol(QStringLiteral("IBM"));
    // The decimals keep their default here, under which 1001000 reads as 100.10 and 1002000 as
    // 100.20.
    for (const auto& [maker, price] : {std::pair{"ARB", 1001000}, std::pair{"ADFN", 1002000}}) {
        CBidAskRow line;
        line.m_strMaker = QLatin1String(maker);
        line.m_nPrice = price;
        line.m_nSize = 100;
        line.m_nDisplayType = 1;
        ASSERT_NE(book.AddAskRow(line, QLatin1String(maker)), nullptr);
    }
    // A destination shown by a display name of its own is still sent by its name.
    for (const auto& dest : Global().GetCache().m_destProperties)
        if (dest && dest->m_Dest == u"ARCA") dest->m_DisplayName = QStringLiteral("Arca Direct");
    // other gets the same contents as row but is a separate object, and the walk is told apart by
    // the row whose address is passed.
    CHotKeyRow row, other;
    row.Price = row.Destination = QStringLiteral("[Best]");
    other = row;
    const QString symbol = QStringLiteral("IBM");
    // third starts with a text so that its clearing by the call can be seen.
    QString price, dest = QStringLiteral("NSDQ"), third = QStringLiteral("x");
    // The first request takes the lowest ask, ARB at 100.10, and turns its maker into the
    // destination ARCA.
    view->SelectNextBestRow(true, symbol, &row, price, dest, third);
    EXPECT_EQ(price, "100.10");
    EXPECT_EQ(dest, "ARCA");
    EXPECT_TRUE(third.isEmpty());
    // The line last handed out stays marked in the book, where BestRow finds it.
    ASSERT_NE(book.BestRow(), nullptr);
    EXPECT_TRUE(book.BestRow()->m_bBest);
    // The same row again goes one line deeper, to ADFN at 100.20, whose destination is NSDQ.
    view->SelectNextBestRow(true, symbol, &row, price, dest, third);
    EXPECT_EQ(price, "100.20");
    EXPECT_EQ(dest, "NSDQ");
    // Cleared so that the old 100.20 can't pass for a result: past the last line the walk gives no
    // price and the book has no marked line.
    price.clear();
    view->SelectNextBestRow(true, symbol, &row, price, dest, third);
    EXPECT_TRUE(price.isEmpty());
    EXPECT_EQ(book.BestRow(), nullptr);
    // Another row starts again at the best line.
    view->SelectNextBestRow(true, symbol, &row, price, dest, third);
    view->SelectNextBestRow(true, symbol, &other, price, dest, third);
    // If the copy had gone on from the walk of the first row's opening line, the price would be
    // 100.20.
    EXPECT_EQ(price, "100.10");
}

TEST_F(L2TradeDefaultsTest, DefaultsFillTheTicketForTheSymbol)
{
    view->Settings().m_strDefDest = QStringLiteral("ARCA");
    view->Settings().m_strDefAcct = QStringLiteral("*");
    view->Settings().m_nQtyToOpen = 300;
    // Decides the side proposed while there is no position: "Short" makes the ticket start on
    // SSHRT.
    view->Settings().m_strFlatPrice = QStringLiteral("Short");
    settings.m_AcctByPos = 2;
    // The destinations are filled in first, so that ARCA is in the list when the symbol change
    // applies the defaults.
    Ticket().FillDestinations(QString());
    Ticket().OnSymbolChanged(QString());
    EXPECT_EQ(Ticket().m_dest.GetWindowText(), "ARCA");
    EXPECT_EQ(Ticket().m_account.GetWindowText(), "ACC1");
    EXPECT_EQ(Ticket().m_qty.GetWindowText(), "300");
    EXPECT_EQ(Ticket().m_tif.GetWindowText(), "DAY");
    EXPECT_EQ(Ticket().SelectedSideText(), "SSHRT");
    // Long with QtyIsClose: the closing sell.
    l2->m_nPositionQty = 500;
    view->Settings().m_bQtyIsClose = true;
    // 100 is a percentage here, so closing the 500 shares proposes all 500.
    view->Settings().m_nQtyToClose = 100;
    Ticket().ApplyDefaults();
    EXPECT_EQ(Ticket().SelectedSideText(), "SELL");
    EXPECT_EQ(Ticket().m_qty.GetWindowText(), "500");
}

// A pegged order's attributes start from its destination's preset limit, reckoned against the quote.
TEST_F(L2TradeDefaultsTest, APeggedOrdersAttributesStartAtTheDestinationsLimit)
{
    CQuoteInfo* quote = Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::make_unique<CQuoteInfo>());
    ASSERT_NE(quote, nullptr);
    quote->m_Symbol = QStringLiteral("IBM");
    // The limit is the base price plus the offset: "(Bid)" with 0.03 on a bid of 10.01 gives
    // 10.04. The ask is set apart at 10.05, so a limit taken from the wrong side would miss.
    quote->m_BidPrice = 10.01;
    quote->m_AskPrice = 10.05;
    view->QuoteRow()->m_pQuote = quote;
    // Unbinds the row from the cache's record however the test ends.
    const ScopeExit unbind([&] { view->QuoteRow()->m_pQuote = nullptr; });
    for (const auto& dest : Global().GetCache().m_destProperties)
        if (dest->m_Dest == QLatin1String("NSDQ")) {
            dest->m_PegType = 'P';
            dest->m_PegOffset = 0.02;
            dest->m_LimitBase = QStringLiteral("(Bid)");
            dest->m_LimitOffset = 0.03;
        }
    // Filled again after the peg fields are set on the destination's record and before NSDQ is
    // chosen.
    Ticket().FillDestinations(QString());
    Ticket().m_dest.SetWindowText(QStringLiteral("NSDQ"));
    struct Case {
        const char* price;
        double limit, pegDiff;
    };
    // The preset applies to a pegged price. With the plain price 10.00 both the limit and the peg
    // difference open at zero.
    for (const Case c : {Case{"PEG", 10.04, 0.02}, Case{"10.00", 0, 0}}) {
        Ticket().m_price.SetWindowText(QLatin1String(c.price));
        // Neither value is ever expected to be -1, so a dialog of another type, which leaves them
        // untouched, fails the checks.
        double limit = -1, pegDiff = -1;
        ModalScript script;
        // The answer is set up before the dialog opens, because OpenOrderAttributes runs it
        // modally and returns after it has ended. The fields are copied while the dialog still
        // exists.
        script.Then([&](const Modal& m) {
            const auto* dlg = dynamic_cast<const COrderAttribDlg*>(m.wnd);
            if (dlg) {
                limit = dlg->m_limit;
                pegDiff = dlg->m_pegDiff;
            }
            m.End(IDCANCEL);
        });
        view->OpenOrderAttributes();
        // Exactly one dialog must have come up; a second one or none would make the copied values
        // meaningless.
        EXPECT_EQ(script.Ran(), 1);
        EXPECT_NEAR(limit, c.limit, 1e-9) << c.price;
        EXPECT_NEAR(pegDiff, c.pegDiff, 1e-9) << c.price;
    }
}

// The attributes dialog opens where the trader last left it, and the window keeps its new place.
TEST_F(L2TradeDefaultsTest, TheAttributesDialogKeepsItsPlaceInTheWindow)
{
    view->Settings().m_ptReserveDlg = QPoint(140, 150);
    // Starts outside the expected place, so a dialog that never opens can't pass.
    QPoint given(-1, -1);
    ModalScript script;
    script.Then([&](const Modal& m) {
        if (const auto* dlg = dynamic_cast<const COrderAttribDlg*>(m.wnd)) given = dlg->m_pos;
        m.End(IDCANCEL);
    });
    view->OpenOrderAttributes();
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_EQ(given, QPoint(140, 150));
    // Only the sign is checked, since the platform may shift the dialog from where it was asked to
    // open.
    EXPECT_GE(view->Settings().m_ptReserveDlg.x(), 0);
    EXPECT_GE(view->Settings().m_ptReserveDlg.y(), 0);
}

// The ticket's price steps: the symbol's tick, 0.05 for a symbol of the tick pilot (the
// easy-to-borrow reply tells), and the settings' other steps; its quantity steps: the board lot,
// else QtyInc from 100 up.
TEST_F(L2TradeDefaultsTest, TheTicketsStepsFollowTheSymbol)
{
    // These settings are shared with the rest of the application, so they are saved here and put
    // back by the guard.
    const double inc = settings.m_PriceInc, lr = settings.m_PriceIncLR, shift = settings.m_PriceIncShift,
                 lrShift = settings.m_PriceIncLRShift;
    const int qtyInc = settings.m_QtyInc;
    const ScopeExit restore([&] {
        settings.m_PriceInc = inc, settings.m_PriceIncLR = lr, settings.m_PriceIncShift = shift;
        settings.m_PriceIncLRShift = lrShift, settings.m_QtyInc = qtyInc;
    });
    // The four price steps all differ, so a getter that returned its neighbour's step would be
    // noticed.
    settings.m_PriceInc = 0.01, settings.m_PriceIncLR = 0.1, settings.m_PriceIncShift = 0.5;
    settings.m_PriceIncLRShift = 1.0, settings.m_QtyInc = 200;
    // The window and its quote row both name IBM, the symbol in the replies below, so the replies
    // concern the ticket's own symbol.
    l2->m_strOrderSymbol = QStringLiteral("IBM");
    view->QuoteRow()->m_strSymbol = QStringLiteral("IBM");
    const CPriceEdit& price = Ticket().m_price.GetEdit();
    struct Case {
        const char* reply;
        double step;
    };
    // A reply ending in N,Y sets the pilot step of 0.05, and one ending in Y,N brings the ordinary
    // tick of 0.01 back. The second row therefore also shows that the pilot step doesn't stick.
    // The minimum price and the three other steps are the same in both.
    for (const Case c : {Case{"ACC1,IBM,N,Y", 0.05}, Case{"ACC1,IBM,Y,N", 0.01}}) {
        l2->OnEtbReply(QLatin1String(c.reply));
        EXPECT_DOUBLE_EQ(price.GetStep(), c.step) << c.reply;
        EXPECT_DOUBLE_EQ(price.GetMinPrice(), 0.01);
        EXPECT_DOUBLE_EQ(price.GetSideStep(), 0.1);
        EXPECT_DOUBLE_EQ(price.GetShiftStep(), 0.5);
        EXPECT_DOUBLE_EQ(price.GetShiftSideStep(), 1.0);
    }
    // Asked before the record with a lot exists: the step is then QtyInc, 200, and the smallest
    // quantity 100.
    view->ApplyQuantitySteps(QStringLiteral("IBM"));
    EXPECT_EQ(Ticket().m_qty.GetStep(), 200);
    EXPECT_EQ(Ticket().m_qty.GetMin(), 100);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("IBM");
    // A board lot of 1000 overrides QtyInc and raises both step and minimum to 1000.
    record->m_roundLot = 1000;
    ASSERT_NE(Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::move(record)), nullptr);
    // The steps are worked out when this is called, so it has to run again once the record is in
    // the cache.
    view->ApplyQuantitySteps(QStringLiteral("IBM"));
    EXPECT_EQ(Ticket().m_qty.GetStep(), 1000);
    EXPECT_EQ(Ticket().m_qty.GetMin(), 1000);
    // The displayed quantity steps by the same lot as the full quantity.
    EXPECT_EQ(Ticket().m_display.GetEdit().GetStep(), 1000);
}

// A hot key's "Default" destination is that of the symbol in the symbol box, which the key may be
// about to load, not of the symbol shown.
TEST_F(L2TradeDefaultsTest, AHotKeysDefaultDestinationIsThatOfTheTypedSymbol)
{
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("MSFT");
    // The symbol's own destination differs from the window's default ARCA, so the result shows
    // which symbol was looked up.
    record->m_defaultDest = QStringLiteral("EDGX");
    ASSERT_NE(Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"MSFT", u'\0'), std::move(record)), nullptr);
    view->Settings().m_strDefDest = QStringLiteral("ARCA");
    CHotKeyRow row;
    row.Destination = QStringLiteral("Default");
    // Typed in lower case on purpose: the lookup still has to find the record stored under MSFT.
    l2->LevelOneBar().SymbolBox().SetWindowText(QStringLiteral("msft"));
    EXPECT_EQ(view->GetHotKeyDestination(row), "EDGX");
    l2->LevelOneBar().SymbolBox().SetWindowText(QString());
    EXPECT_EQ(view->GetHotKeyDestination(row), "ARCA") << "an empty box: the symbol shown";
}

} // namespace
