// The Level II window opened as the program opens it: its frame, bars and grids, the section's keys,
// the title, the subscriptions it sends and the dispatch of each message kind to the book and bars.
#include <algorithm>
#include <utility>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QKeyEvent>
#include <QMainWindow>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "common/WindowPictures.h"
#include "common/CaseNames.h"
#include "common/MailPictureCheck.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "controls/GridCtrl.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "protocol/framework/MsgTypes.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/accounts/AcctMsgs.h"
#include "platform/IniFile.h"
#include "platformgui/FileDialog.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "core/trading/BidAskRow.h"
#include "windows/leveltwo/L2Book.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2Cells.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/LevelTwoFamily.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "tests/windows/TestWindows.h"

using namespace LevelTwoIds;

namespace {

// A maker's Level II quote of IBM with both sides.
void L2FillMakerQuote(CQuoteMsg& quote, double bid, int bidSize, double ask, int askSize, int service = 127)
{
    quote.m_Level = 2;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_MarketMakerId = QStringLiteral("GSCO");
    quote.m_BidPrice = bid;
    quote.m_BidSize = bidSize;
    quote.m_AskPrice = ask;
    quote.m_AskSize = askSize;
    quote.m_ValidFlags[0] = 0x06;
    quote.m_QuoteService = service;
}

// ---- the frame's rules without a window

TEST(LevelTwoFrameRules, DialogBarsReadsItsFieldsAndLeavesMissingOnesOff)
{
    const struct {
        const char* value;
        std::array<bool, 9> on;
    } cases[] = {
        {"1,1,1,0,0,0,0,0", {true, true, true, false, false, false, false, false, false}},
        {"0,1", {false, true, false, false, false, false, false, false, false}},
        {"1,0,0,0,0,1,0,0,1", {true, false, false, false, false, true, false, false, true}},
        {"", {}},
        {"x,2,-1", {false, true, true, false, false, false, false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLevelTwoFrame::ParseDialogBars(QString::fromLatin1(c.value)), c.on) << c.value;
}

TEST(LevelTwoFrameRules, WindowPosKeepsTheMinimumSize)
{
    EXPECT_EQ(CLevelTwoFrame::WindowPosSize(QRect(10, 10, 90, 50)), QSize(200, 140));
    EXPECT_EQ(CLevelTwoFrame::WindowPosSize(QRect(10, 10, 390, 290)), QSize(390, 290));
    EXPECT_EQ(CLevelTwoFrame::WindowPosSize(QRect(0, 0, 500, 100)), QSize(500, 140));
}

TEST(LevelTwoFrameRules, TitleForms)
{
    EXPECT_EQ(CLevelTwoFrame::FormatTitle("IBM", "A1", "Intl Business", true, true), "[IBM-A1] Intl Business");
    EXPECT_EQ(CLevelTwoFrame::FormatTitle("IBM", "A1", "Intl Business", false, true), "Intl Business [IBM-A1]");
    EXPECT_EQ(CLevelTwoFrame::FormatTitle("IBM", "A1", "Intl Business", true, false), "[IBM] Intl Business");
    EXPECT_EQ(CLevelTwoFrame::FormatTitle("IBM", "", "Intl Business", true, true), "[IBM] Intl Business");
}

TEST(LevelTwoFrameRules, BookCodesLevelPricesAndTexts)
{
    EXPECT_EQ(CLevelTwoFrame::MapBookCode("ATB"), "EAB");
    EXPECT_EQ(CLevelTwoFrame::MapBookCode("NOB"), "EXB");
    EXPECT_EQ(CLevelTwoFrame::MapBookCode("ARB"), "ARB");
    EXPECT_EQ(CLevelTwoFrame::RoundedLevelPrice(10.001, true, 100, 100), 100100);
    EXPECT_EQ(CLevelTwoFrame::RoundedLevelPrice(10.009, false, 100, 100), 100000);
    // A scale rest of 0 (precision above four) keeps the price instead of filing it at 0.
    EXPECT_EQ(CLevelTwoFrame::RoundedLevelPrice(10.25, false, 100000, 0), 1025000);
    EXPECT_TRUE(CLevelTwoFrame::LogTextNamesSymbol("Order IBM filled", "IBM"));
    EXPECT_FALSE(CLevelTwoFrame::LogTextNamesSymbol("Order IBMX filled", "IBM"));
    EXPECT_EQ(CLevelTwoFrame::TradeTextColour("N", 'S'), RGB(255, 72, 72));
    EXPECT_EQ(CLevelTwoFrame::TradeTextColour("N", 'B'), RGB(88, 184, 254));
    EXPECT_EQ(CLevelTwoFrame::TradeTextColour("N", 'T'), RGB(255, 80, 255));
    EXPECT_TRUE(CLevelTwoFrame::HasMarketSuffix("VOD.LN"));
    EXPECT_FALSE(CLevelTwoFrame::HasMarketSuffix("IBM"));
}

// ---- the window

class LevelTwoFrameTest : public MenuWindowsTest {
protected:
    LevelTwoFrameTest() { RegisterLevelTwoFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        Global().ResetInstanceCounters(); // window numbers start again whatever ran before
    }
    void TearDown() override
    {
        Global().GetCache().m_accounts.clear();
        MenuWindowsTest::TearDown();
    }
    CLevelTwoFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_TWO, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelTwoFrame*>(Global().m_allFrames.last());
    }
    static void Press(CWnd* window, int key, const QString& text = {})
    {
        QWidget* top = window->GetWidget()->window();
        QWidget* target = top->focusWidget() ? top->focusWidget() : top;
        QKeyEvent press(QEvent::KeyPress, key, {}, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, {}, text);
        QApplication::sendEvent(target, &release);
    }
    static void Fill(CBookUpdateMsg& e, const QString& sym, char side, const QString& origin, double price, int qty,
                     char action = 'A')
    {
        e.m_Sym = sym;
        e.m_Side = side;
        e.m_Origin = origin;
        e.m_Price = price;
        e.m_Qty = qty;
        e.m_Action = action;
        e.m_Time = QStringLiteral("093000");
        e.m_PriceDisplay = 14;
    }

    CBaseApp app;
};

TEST_F(LevelTwoFrameTest, TheMenuOpensTheFrameWithItsBarsAndGrids)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l2->m_strSection, "LevelTwo-0"); // a new window starts from the defaults
    ASSERT_NE(l2->GetView(), nullptr);
    EXPECT_NE(l2->GetView()->Grid(false), nullptr);
    EXPECT_NE(l2->GetView()->Grid(true), nullptr);
    EXPECT_EQ(l2->GetView()->Book().GridRows(false).size(), size_t(CLevelTwoView::DefaultLines));
    EXPECT_TRUE(l2->LevelOneBar().IsCreated());
    EXPECT_TRUE(l2->BboBar().IsCreated());
    EXPECT_TRUE(l2->StatusBar().IsCreated());
    EXPECT_TRUE(l2->BboBar().IsVisible());
    EXPECT_FALSE(l2->ExQuoteBar().IsVisible());
    EXPECT_GE(l2->GetMainWindow()->width(), CLevelTwoFrame::MinWidth);
    EXPECT_EQ(l2->StatusBar().Cell(IdcL2StPosition).GetWindowText(), "Flat");
}

// The status bar's mail cell blinks between the two mail pictures, with "M" while mail waits.
TEST_F(LevelTwoFrameTest, TheMailCellShowsTheMailPictures)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    const ScopeExit noMail([] { CBaseFrame::s_bNewMail = false; });
    CJuxStatic& mail = l2->StatusBar().Cell(IdcL2StMail);
    for (const bool on : {true, false}) {
        CBaseFrame::s_bNewMail = on;
        l2->OnBlink();
        PumpEvents(5);
        EXPECT_EQ(mail.GetWindowText(), on ? "M" : "");
        EXPECT_TRUE(CellShowsMailPicture(mail.GetWidget()->grab().toImage(), on)) << on;
    }
}

TEST_F(LevelTwoFrameTest, ClosingTheWindowFreesItsGrids)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    const HWND bids = l2->GetView()->Grid(false)->GetSafeHwnd();
    const HWND asks = l2->GetView()->Grid(true)->GetSafeHwnd();
    l2->CloseWithoutSaving();
    EXPECT_EQ(CWnd::FromHandle(bids), nullptr);
    EXPECT_EQ(CWnd::FromHandle(asks), nullptr);
}

TEST_F(LevelTwoFrameTest, TheViewMenuTogglesTheBars)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    ASSERT_NE(l2->GetMenu(), nullptr);
    const struct {
        UINT id;
        CControlBar* bar;
    } toggles[] = {{IdcL2SymbolBar, &l2->LevelOneBar()},
                   {IdcL2BboBar, &l2->BboBar()},
                   {IdcL2ExQuoteBar, &l2->ExQuoteBar()},
                   {IdcL2StatusBar, &l2->StatusBar()}};
    for (const auto& t : toggles) {
        const bool before = t.bar->IsVisible();
        l2->SendMessage(WM_COMMAND, t.id, 0);
        EXPECT_NE(t.bar->IsVisible(), before) << t.id;
        l2->SendMessage(WM_COMMAND, t.id, 0);
        EXPECT_EQ(t.bar->IsVisible(), before) << t.id;
    }
    l2->SendMessage(WM_COMMAND, IdcL2ModeLevelTwo, 0);
    EXPECT_EQ(l2->m_nBookMode, 5);
    EXPECT_EQ(l2->GetModeTitle(), "Level II");
    l2->SendMessage(WM_COMMAND, IdcL2MenuBar, 0);
    EXPECT_EQ(l2->GetMenu(), nullptr);
    l2->SendMessage(WM_COMMAND, IdcL2MenuBar, 0);
    EXPECT_NE(l2->GetMenu(), nullptr);
}

TEST_F(LevelTwoFrameTest, TheSectionsBarsAndSizeAreRead)
{
    const QString defaults = OrderEntryWindowOps().GetSettingsStore()->m_defIni;
    Ini::WriteString(QStringLiteral("LevelTwo-0"), QStringLiteral("DialogBars"), QStringLiteral("0,1"), defaults);
    Ini::WriteString(QStringLiteral("LevelTwo-0"), QStringLiteral("WindowPos"), QStringLiteral("10 20 100 70"),
                     defaults);
    Ini::WriteString(QStringLiteral("LevelTwo-0"), QStringLiteral("WindowPosSaved"), QStringLiteral("1"), defaults);
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    EXPECT_FALSE(l2->LevelOneBar().IsVisible());
    EXPECT_FALSE(l2->BboBar().IsVisible());
    EXPECT_TRUE(l2->m_bShowOrderEntryBar);
    EXPECT_GE(l2->GetMainWindow()->width(), 200);
    EXPECT_GE(l2->GetMainWindow()->height(), 140);
    EXPECT_LT(l2->GetMainWindow()->frameGeometry().height(), 300); // the saved size, not the form's
}

// "WindowPosSaved" tells a place the window saved (its size kept) from one written otherwise (an
// older version's): that window is fitted to its form at the place.
TEST_F(LevelTwoFrameTest, APlaceTheWindowDidNotSaveIsFittedToTheForm)
{
    const QString defaults = OrderEntryWindowOps().GetSettingsStore()->m_defIni;
    Ini::WriteString(QStringLiteral("LevelTwo-0"), QStringLiteral("WindowPos"), QStringLiteral("30 40 330 240"),
                     defaults);
    for (const char* saved : {"1", "0"}) {
        SCOPED_TRACE(saved);
        Ini::WriteString(QStringLiteral("LevelTwo-0"), QStringLiteral("WindowPosSaved"), QLatin1String(saved),
                         defaults);
        CLevelTwoFrame* l2 = OpenFromMenu();
        ASSERT_NE(l2, nullptr);
        const QSize size = l2->GetMainWindow()->frameGeometry().size();
        if (QLatin1String(saved) == QLatin1String("1")) {
            EXPECT_LT(size.width(), 400); // 300 x 200 with the frame
            EXPECT_LT(size.height(), 300);
        } else {
            EXPECT_GE(size.width(), 440);
            EXPECT_GE(size.height(), 400);
        }
        l2->CloseWithoutSaving();
        PumpEvents(20);
    }
}

TEST_F(LevelTwoFrameTest, ASymbolSubscribesItsQuotesAndBooks)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    QStringList sent;
    l2->m_onRequestSent = [&](const CBaseMsg& m) {
        if (auto* q = dynamic_cast<const CQuoteRqstMsg*>(&m))
            sent << QStringLiteral("Q%1 %2 %3").arg(q->m_Level).arg(q->m_Sym.join(',')).arg(q->m_Registering ? 1 : 0);
        if (auto* b = dynamic_cast<const CBookRqstMsg*>(&m))
            sent << QStringLiteral("B %1 %2 %3 %4 %5")
                        .arg(b->m_Sym, b->m_Origin)
                        .arg(b->m_DisplayType)
                        .arg(b->m_Registering)
                        .arg(b->m_Object);
    };
    l2->GetView()->Settings().m_bEntireBook = false;
    l2->GetView()->Settings().m_bTotalView = false;
    l2->GetView()->ChangeSymbol(QStringLiteral("  ibm "));
    EXPECT_EQ(l2->m_strSymbol, "IBM");
    EXPECT_TRUE(sent.contains("Q1 IBM@* 1"));
    EXPECT_TRUE(sent.contains("Q2 IBM@2 1"));
    EXPECT_TRUE(sent.contains("B IBM ARB 1 1 -BOOKARCA-"));
    EXPECT_TRUE(sent.contains("B IBM BAB 1 1 -BOOKBATS-"));
    EXPECT_FALSE(sent.contains("B IBM NSDQ 0 1 -TOTALVIEW-"));
    // Unsubscribing drops every book whatever the switches say.
    sent.clear();
    l2->GetView()->Settings().m_bBookArca = false;
    l2->GetView()->ChangeSymbol(QStringLiteral("ABC.TV"));
    EXPECT_TRUE(sent.contains("B IBM ARB 1 0 -BOOKARCA-"));
    EXPECT_TRUE(sent.contains("B IBM NSDQ 0 0 -TOTALVIEW-"));
    EXPECT_TRUE(sent.contains("Q2 ABC.TO@2 1"));
    EXPECT_EQ(l2->m_strTwinSymbol, "ABC.TO");
    // A root with a market suffix asks no exchange book.
    sent.clear();
    l2->GetView()->ChangeSymbol(QStringLiteral("VOD.LN"));
    EXPECT_FALSE(sent.filter(QRegularExpression("^B VOD")).size());
    // A Brazilian symbol asks its market book only.
    sent.clear();
    l2->GetView()->ChangeSymbol(QStringLiteral("PETR4.BR"));
    EXPECT_TRUE(sent.contains("B PETR4.BR BMFB 4 1 -BOOKBMFB-"));
    EXPECT_FALSE(sent.contains("Q2 PETR4.BR@2 1"));
    // So does a symbol of a Brazilian home market, without its suffix.
    const QString home = Global().m_homeMarket;
    const ScopeExit restore([home] { Global().m_homeMarket = home; });
    Global().m_homeMarket = QStringLiteral("BR");
    sent.clear();
    l2->GetView()->ChangeSymbol(QStringLiteral("VALE3"));
    EXPECT_TRUE(sent.contains("B VALE3 BMFB 4 1 -BOOKBMFB-")) << sent.join('|').toStdString();
    EXPECT_FALSE(sent.contains("Q2 VALE3@2 1"));
}

TEST_F(LevelTwoFrameTest, EachMessageKindReachesTheBookOrTheBars)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    CL2Book& book = l2->GetView()->Book();

    // Book entries: another symbol is dropped; ATB shows as EAB; the filter hides EAB.
    CBookUpdateMsg other;
    Fill(other, "MSFT", 'B', "ARB", 20.0, 100);
    l2->OnServerMessage(other, nullptr);
    EXPECT_TRUE(book.Bids().empty());
    CBookUpdateMsg atb;
    Fill(atb, "IBM", 'B', "ATB", 10.0, 300);
    l2->m_bBookChanged = false;
    l2->OnServerMessage(atb, nullptr);
    EXPECT_TRUE(l2->m_bBookChanged);
    ASSERT_EQ(book.Bids().size(), 1u);
    EXPECT_EQ(book.Bids().front()->m_strMaker, "EAB");
    CBookUpdateMsg ask;
    Fill(ask, "IBM", 'S', "ARB", 10.05, 200);
    l2->OnServerMessage(ask, nullptr);
    EXPECT_EQ(book.Asks().size(), 1u);
    l2->GetView()->Settings().m_bSelectEcns = true;
    l2->GetView()->Settings().m_bFilterHides = true;
    l2->GetView()->Settings().m_setFilter = {QStringLiteral("EAB")};
    CBookUpdateMsg atb2;
    Fill(atb2, "IBM", 'B', "ATB", 9.99, 300);
    l2->OnServerMessage(atb2, nullptr);
    EXPECT_EQ(book.Bids().size(), 1u);
    l2->GetView()->Settings().m_bSelectEcns = false;

    // A maker's Level II quote.
    CQuoteMsg quote;
    L2FillMakerQuote(quote, 9.98, 500, 10.07, 400);
    l2->OnServerMessage(quote, nullptr);
    EXPECT_NE(book.FindBidRowByMaker(u"GSCO"), nullptr);
    EXPECT_NE(book.FindAskRowByMaker(u"GSCO"), nullptr);

    // A Level I quote only marks the quote changed.
    CQuoteMsg level1;
    level1.m_Level = 1;
    level1.m_Symbol = QStringLiteral("IBM");
    l2->m_bQuoteChanged = false;
    l2->OnServerMessage(level1, nullptr);
    EXPECT_TRUE(l2->m_bQuoteChanged);

    // The feed going down removes its maker's lines.
    CQuoteStatusMsg down;
    down.m_QuoteId = QStringLiteral("GSCO");
    down.m_IsQuoteUp = false;
    l2->OnServerMessage(down, nullptr);
    EXPECT_EQ(book.FindBidRowByMaker(u"GSCO"), nullptr);

    // Status texts.
    CTradeUpdateMsg trade;
    trade.m_Sym = QStringLiteral("IBM");
    trade.m_LogMsg = QStringLiteral("Sold 100 IBM");
    trade.m_SubType = 'N';
    trade.m_Side = 'S';
    l2->OnServerMessage(trade, nullptr);
    EXPECT_EQ(l2->m_strStatusText, "Sold 100 IBM");
    EXPECT_EQ(l2->StatusBar().Cell(IdcL2StMessage).GetTextColour(), QColorFromRef(RGB(255, 72, 72)));
    CLogMsg log;
    log.m_LogMsg = QStringLiteral("Alert IBMX moved");
    l2->OnServerMessage(log, nullptr);
    EXPECT_EQ(l2->m_strStatusText, "Sold 100 IBM");
    log.m_LogMsg = QStringLiteral("Alert IBM moved");
    l2->OnServerMessage(log, nullptr);
    EXPECT_EQ(l2->m_strStatusText, "Alert IBM moved");

    // Position of the order account in the symbol.
    l2->SetOrderAccount(QStringLiteral("IBM"), QStringLiteral("A1"), false);
    CPositionMsg position;
    position.m_Sym = QStringLiteral("IBM");
    position.m_Acct = QStringLiteral("A1");
    position.m_OpeningPosition = 100;
    position.m_SharesSld = 400;
    l2->OnServerMessage(position, nullptr);
    EXPECT_EQ(l2->m_nPositionQty, -300);
    EXPECT_EQ(l2->StatusBar().Cell(IdcL2StPosition).GetWindowText(), "Short 300");

    // Easy-to-borrow reply.
    CGeneralMsg etb;
    etb.m_type = MsgTypes::EtbInfoRplyMsg;
    etb.m_Value = QStringLiteral("A1,IBM,Y,N");
    l2->OnRequestReply(etb);
    EXPECT_TRUE(l2->m_bEtbAccount);
    EXPECT_FALSE(l2->m_bTickPilot);
    EXPECT_EQ(l2->StatusBar().Cell(IdcL2StEtb).GetWindowText(), "ETB");

    // A bare message of the order id type (no decoded record behind it) is ignored, not read as one.
    CBaseMsg unknown(MsgTypes::OrderIdMsg);
    l2->OnServerMessage(unknown, nullptr);
}

namespace {
CBidAskRow L2TestLine(const char* maker, qint32 price, const char* time)
{
    CBidAskRow line;
    line.m_strMaker = QString::fromLatin1(maker);
    line.m_nPrice = price;
    line.m_nDecimals = 4;
    line.m_nSize = 100;
    line.m_strTime = QString::fromLatin1(time);
    return line;
}

QStringList L2DealtMakers(const CL2Book& book, bool ask)
{
    QStringList makers;
    for (const auto& row : book.GridRows(ask))
        if (const CBidAskRow* line = row->Shown()) makers << line->m_strMaker;
    return makers;
}
} // namespace

// The book-code table hides a market's own quote lines at or better than its book's best line, only
// for a station with the book-code right, a symbol without a market suffix, and a primary market
// other than "u", which the Level I quote reply writes into the status bar.
TEST_F(LevelTwoFrameTest, TheBookCodeTableFollowsTheStationTheSymbolAndThePrimaryMarket)
{
    struct Case {
        const char* name;
        bool stationRight;
        const char* symbol;
        char listing;
        bool hidden;
    };
    const Case cases[] = {
        {"right, plain symbol", true, "IBM", 'N', true},
        {"no right", false, "IBM", 'N', false},
        {"primary market u", true, "IBM", 'u', false},
        {"market suffix", true, "VOD.LN", 'N', false},
    };
    const quint32 saved = Global().m_stationCfg.m_features[3];
    const ScopeExit restore([saved] { Global().m_stationCfg.m_features[3] = saved; });
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->Settings().m_bBookArca = true;
    view->ApplyBookSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global().m_stationCfg.m_features[3] = c.stationRight ? (saved | 0x40000u) : (saved & ~0x40000u);
        const QString symbol = QString::fromLatin1(c.symbol);
        view->ChangeSymbol(symbol, false, true); // each case on an empty book
        CQuoteInfo* quote = Global().GetCache().FindQuoteInfo(symbol, u'\0');
        if (!quote)
            quote = Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(symbol, u'\0'), std::make_unique<CQuoteInfo>());
        ASSERT_NE(quote, nullptr);
        quote->m_Symbol = symbol;
        quote->m_ListingExch = c.listing;
        CQuoteRplyMsg reply;
        reply.m_Level = 1;
        reply.AddItem().m_Symbol = symbol;
        l2->OnRequestReply(reply);
        EXPECT_EQ(view->QuoteItem(), quote);
        EXPECT_EQ(l2->StatusBar().MarketText(), QString(QLatin1Char(c.listing)));
        CL2Book& book = view->Book();
        book.AddBidRow(L2TestLine("ARB", 100000, "093000"), QStringLiteral("ARB-100000"));
        book.AddBidRow(L2TestLine("ARCA", 100100, "093000"), QStringLiteral("ARCA"));
        book.AddBidRow(L2TestLine("GSCO", 99900, "093000"), QStringLiteral("GSCO"));
        view->RefreshBook();
        const QStringList expected = c.hidden ? QStringList{"ARB", "GSCO"} : QStringList{"ARCA", "ARB", "GSCO"};
        EXPECT_EQ(L2DealtMakers(book, false), expected);
        // The mark holds for one pass: the next refresh applies the table again.
        view->RefreshBook();
        EXPECT_EQ(L2DealtMakers(book, false), expected);
    }
}

// Crossed entries are removed only where the symbol allows it: never with "NoFixCross", for a
// Brazilian symbol, on primary market "u", for a Canadian symbol before its open, for a London
// symbol of the London market, or, on a station with the book-code right, for a symbol without a
// market suffix.
TEST_F(LevelTwoFrameTest, CrossedEntriesGoOnlyWhereTheSymbolAllowsIt)
{
    struct Case {
        const char* name;
        const char* symbol;
        bool noFixCross;
        bool stationRight;
        char listing;
        double open;
        int condition;
        int removed;
    };
    const Case cases[] = {
        {"plain", "IBM", false, false, 'N', 0, 0, 1},
        {"NoFixCross", "IBM", true, false, 'N', 0, 0, 0},
        {"Brazilian", "PETR4.BR", false, false, 'N', 0, 0, 0},
        {"primary market u", "IBM", false, false, 'u', 0, 0, 0},
        {"Canadian before the open", "SHOP.TO", false, false, 'N', 0, 0, 0},
        {"Canadian after the open", "SHOP.TO", false, false, 'N', 10.0, 0, 1},
        {"London of the London market", "VOD.LN", false, false, 'N', 0, 501, 0},
        {"London elsewhere", "VOD.LN", false, false, 'N', 0, 0, 1},
        {"book-code right, no suffix", "IBM", false, true, 'N', 0, 0, 0},
        {"book-code right, suffix", "VOD.LN", false, true, 'N', 0, 0, 1},
    };
    const quint32 saved = Global().m_stationCfg.m_features[3];
    const ScopeExit restore([saved] {
        Global().m_stationCfg.m_features[3] = saved;
        Global().m_cmdInfo.m_bFixCross = true;
    });
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global().m_cmdInfo.m_bFixCross = !c.noFixCross;
        Global().m_stationCfg.m_features[3] = c.stationRight ? (saved | 0x40000u) : (saved & ~0x40000u);
        const QString symbol = QString::fromLatin1(c.symbol);
        view->ChangeSymbol(symbol, false, true); // each case on an empty book
        CQuoteInfo* quote = Global().GetCache().FindQuoteInfo(symbol, u'\0');
        if (!quote)
            quote = Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(symbol, u'\0'), std::make_unique<CQuoteInfo>());
        ASSERT_NE(quote, nullptr);
        quote->m_Symbol = symbol;
        quote->m_OpenPrice = c.open;
        quote->m_QuoteCondition = c.condition;
        view->QuoteRow()->m_pQuote = quote;
        l2->StatusBar().ShowMarket(QString(QLatin1Char(c.listing)));
        CL2Book& book = view->Book();
        book.AddBidRow(L2TestLine("ARB", 100500, "093000"), QStringLiteral("ARB-100500"));
        book.AddAskRow(L2TestLine("BAB", 100000, "093005"), QStringLiteral("BAB-100000"));
        EXPECT_EQ(view->RemoveCrossedEntries(), c.removed);
        EXPECT_EQ(book.Bids().size(), size_t(1 - c.removed));
        EXPECT_EQ(book.Asks().size(), 1u);
    }
}

// Loading the symbol already shown does nothing unless forced: the book and the subscriptions stay.
TEST_F(LevelTwoFrameTest, TheShownSymbolLoadsAgainOnlyWhenForced)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->ChangeSymbol(QStringLiteral("IBM"));
    int requests = 0;
    l2->m_onRequestSent = [&requests](const CBaseMsg&) { ++requests; };
    const ScopeExit unhook([l2] { l2->m_onRequestSent = nullptr; });
    view->Book().AddBidRow(L2TestLine("ARB", 100000, "093000"), QStringLiteral("ARB-100000"));
    view->ChangeSymbol(QStringLiteral("IBM"));
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(view->Book().Bids().size(), 1u);
    view->ChangeSymbol(QStringLiteral("IBM"), false, true);
    EXPECT_GT(requests, 0);
    EXPECT_TRUE(view->Book().Bids().empty());
    // An empty text takes the symbol box's.
    l2->LevelOneBar().SymbolBox().SetWindowText(QStringLiteral("MSFT"));
    view->ChangeSymbol(QString());
    EXPECT_EQ(view->CurrentSymbol(), "MSFT");
}

// A station list reply fills the ticket's trader combo: an empty first entry, then every named
// station; the typed text stays and the frame notes that the list came.
TEST_F(LevelTwoFrameTest, AStationListReplyFillsTheTraderCombo)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    COrderEntryDlgBar& ticket = l2->OrderEntryBar();
    ASSERT_TRUE(ticket.IsCreated());
    ticket.m_trader.SetWindowText(QStringLiteral("TR2"));
    l2->m_bTraderListLoaded = false;
    CStationListRplyMsg reply;
    for (const char* name : {"TR1", "", "TR2"}) {
        auto* item = new CStationItem;
        item->m_Station = QLatin1String(name);
        reply.m_items.append(item);
    }
    l2->OnRequestReply(reply);
    EXPECT_TRUE(l2->m_bTraderListLoaded);
    QStringList listed;
    for (int i = 0; i < ticket.m_trader.GetCount(); ++i)
        listed << ticket.m_trader.GetLBText(i);
    EXPECT_EQ(listed, (QStringList{QString(), "TR1", "TR2"}));
    EXPECT_EQ(ticket.m_trader.GetWindowText(), "TR2");
}

// An order update whose order is flagged 0x10 in its second flag word reaches neither the book,
// the open orders bar nor the status line.
TEST_F(LevelTwoFrameTest, AnOrderFlaggedHiddenIsIgnored)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    l2->m_strStatusText.clear();
    COrderUpdateMsg update;
    update.m_Sym = QStringLiteral("IBM");
    update.m_RecordId = 77;
    update.m_Side = 'B';
    update.m_LmtPrice = 10;
    update.m_LvsQty = 100;
    update.m_Acct = QStringLiteral("A1");
    update.m_Dest = QStringLiteral("ARCA");
    update.m_LogMsg = QStringLiteral("Order placed");
    update.m_OrderFlags2 = 0x10;
    l2->m_bBookChanged = false;
    l2->OnServerMessage(update, nullptr);
    EXPECT_FALSE(l2->m_bBookChanged);
    EXPECT_TRUE(l2->m_strStatusText.isEmpty());
    update.m_OrderFlags2 = 0;
    l2->OnServerMessage(update, nullptr);
    EXPECT_EQ(l2->m_strStatusText, "Order placed");
}

// The symbol's open orders are listed and stand in the book as own-order lines from the moment the
// symbol loads, and again after the first book reply of the symbol has emptied the book.
TEST_F(LevelTwoFrameTest, OpenOrdersOfTheSymbolShowInTheBookOnceItLoads)
{
    COrderUpdateMsg order;
    order.m_RecordId = 4711;
    order.m_Sym = QStringLiteral("IBM");
    order.m_Side = 'B';
    order.m_Qty = order.m_LvsQty = 300;
    order.m_LmtPrice = 10.25;
    order.m_Dest = QStringLiteral("ARCA");
    order.m_Acct = QStringLiteral("ACC1");
    order.m_Action = 'A';
    ASSERT_NE(Global().GetCache().UpdateOrder(order, 'E'), nullptr);
    bool& complete = Global().GetCache().Lists().m_orderListComplete[CBaseCache::OrderIndex('E')];
    const bool wasComplete = std::exchange(complete, true); // the station's equity orders are in
    const ScopeExit gone([&] {
        complete = wasComplete;
        COrderUpdateMsg deleted;
        deleted.m_RecordId = 4711;
        deleted.m_Action = 'D';
        Global().GetCache().UpdateOrder(deleted, 'E');
        Global().GetCache().ClearDeletedOrders();
    });
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->Settings().m_bIncludeOrders = true;
    view->ApplyBookSettings();
    view->ChangeSymbol(QStringLiteral("IBM"));
    EXPECT_EQ(l2->OpenOrdersBar().RowCount(), 1);
    const CBidAskRow* line = view->Book().FindKey(false, u"JUX_4711");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_nSize, 300);
    CBookRplyMsg reply;
    reply.m_Sym = QStringLiteral("IBM");
    reply.m_Origin = QStringLiteral("ARB");
    reply.m_QuoteEntitlement0 = 127;
    l2->OnRequestReply(reply);
    EXPECT_NE(view->Book().FindKey(false, u"JUX_4711"), nullptr);
    EXPECT_EQ(l2->OpenOrdersBar().RowCount(), 1);
}

// The open orders are listed only once the station's equity orders are all in and no login runs.
TEST_F(LevelTwoFrameTest, OpenOrdersAreListedOnlyOnceTheOrderListIsInAndNoLoginRuns)
{
    COrderUpdateMsg order;
    order.m_RecordId = 4712;
    order.m_Sym = QStringLiteral("IBM");
    order.m_Side = 'B';
    order.m_Qty = order.m_LvsQty = 300;
    order.m_LmtPrice = 10.25;
    order.m_Dest = QStringLiteral("ARCA");
    order.m_Acct = QStringLiteral("ACC1");
    order.m_Action = 'A';
    ASSERT_NE(Global().GetCache().UpdateOrder(order, 'E'), nullptr);
    bool& complete = Global().GetCache().Lists().m_orderListComplete[CBaseCache::OrderIndex('E')];
    const bool wasComplete = complete;
    const ScopeExit gone([&] {
        complete = wasComplete;
        Global().SetLoginUi(nullptr);
        COrderUpdateMsg deleted;
        deleted.m_RecordId = 4712;
        deleted.m_Action = 'D';
        Global().GetCache().UpdateOrder(deleted, 'E');
        Global().GetCache().ClearDeletedOrders();
    });
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->Settings().m_bIncludeOrders = true;
    view->ApplyBookSettings();
    complete = false;
    view->ChangeSymbol(QStringLiteral("IBM"));
    EXPECT_EQ(l2->OpenOrdersBar().RowCount(), 0) << "the equity orders are not all in";
    EXPECT_EQ(view->Book().FindKey(false, u"JUX_4712"), nullptr);
    complete = true;
    struct ProgressUi : QuietSessionUi {
        bool shown = true;
        bool IsProgressShown() const override { return shown; }
    } ui;
    Global().SetLoginUi(&ui);
    ASSERT_TRUE(Global().IsLoginProgressShown());
    l2->OnOrderListLoaded('E');
    EXPECT_EQ(l2->OpenOrdersBar().RowCount(), 0) << "a login runs";
    ui.shown = false;
    l2->OnOrderListLoaded('E');
    Global().SetLoginUi(nullptr);
    EXPECT_EQ(l2->OpenOrdersBar().RowCount(), 1);
    EXPECT_NE(view->Book().FindKey(false, u"JUX_4712"), nullptr);
}

// Activated in Link Windows mode the window joins the mode's group and loads its symbol (the second
// text for an option); as the Focus Window it loads the symbol it is sent.
TEST_F(LevelTwoFrameTest, LinkWindowsAndTheFocusWindowLoadTheirSymbol)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    const ScopeExit stop([manager, l2] {
        manager->StopLinkWindows();
        l2->m_bFocusWindow = false;
    });
    const struct {
        const char* name;
        bool linkWindows;
        const char *text1, *text2, *loaded;
    } links[] = {
        {"mode off: nothing", false, "MSFT", "", "XYZ"},
        {"mode on: the group's symbol", true, "MSFT", "", "MSFT"},
        {"mode on, an option: its second text", true, "IBM 270115C150.O", "IBM", "IBM"},
    };
    for (const auto& c : links) {
        SCOPED_TRACE(c.name);
        l2->GetView()->ChangeSymbol(QStringLiteral("XYZ"));
        l2->SetLinkGroup(0);
        if (c.linkWindows) manager->StartLinkWindows(QString::fromLatin1(c.text1), QString::fromLatin1(c.text2));
        l2->SendMessage(WM_ACTIVATE, 1, 0); // active
        EXPECT_EQ(l2->GetLinkGroup(), c.linkWindows ? manager->LinkWindowsGroup() : 0);
        EXPECT_EQ(l2->GetView()->CurrentSymbol(), c.loaded);
        manager->StopLinkWindows();
    }
    for (const bool focusWindow : {false, true}) {
        SCOPED_TRACE(focusWindow ? "the Focus Window" : "not the Focus Window");
        l2->GetView()->ChangeSymbol(QStringLiteral("XYZ"));
        l2->m_bFocusWindow = focusWindow;
        manager->SwitchToFocusWindow(nullptr, nullptr, QStringLiteral("CSCO"));
        EXPECT_EQ(l2->GetView()->CurrentSymbol(), focusWindow ? "CSCO" : "XYZ");
    }
}

// Link Windows "Start" from the window offers its symbol, puts the window itself into the new group and
// shows the link cursor over it; a second "Start" stops the running mode first.
TEST_F(LevelTwoFrameTest, LinkWindowsStartedHereTakesTheWindowIntoTheGroupWithTheLinkCursor)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    const ScopeExit stop([manager] { manager->StopLinkWindows(); });
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    l2->SetLinkGroup(0);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run ? "a second Start" : "the first Start");
        l2->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
        ASSERT_TRUE(manager->IsLinkWindowsOn());
        EXPECT_EQ(manager->LinkText1(), "IBM");
        EXPECT_GE(manager->LinkWindowsGroup(), 1);
        EXPECT_EQ(l2->GetLinkGroup(), manager->LinkWindowsGroup());
        EXPECT_EQ(l2->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    }
    manager->StopLinkWindows();
    PumpEvents(10);
    EXPECT_NE(l2->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
}

// A new account list rebuilds the cache's orders: the attached desk order is then held by its id,
// and found again once the start-up is complete.
TEST_F(LevelTwoFrameTest, TheDeskOrderIsHeldByItsIdAcrossANewAccountList)
{
    COrderUpdateMsg desk;
    desk.m_RecordId = 5150;
    desk.m_Sym = QStringLiteral("IBM");
    desk.m_Side = 'B';
    desk.m_Qty = desk.m_LvsQty = 500;
    desk.m_LmtPrice = 10;
    desk.m_Dest = QStringLiteral("DESK");
    desk.m_Acct = QStringLiteral("ACC1");
    desk.m_Action = 'A';
    const COrderUpdateItem* cached = Global().GetCache().UpdateOrder(desk, 'E');
    ASSERT_NE(cached, nullptr);
    const ScopeExit gone([] {
        COrderUpdateMsg deleted;
        deleted.m_RecordId = 5150;
        deleted.m_Action = 'D';
        Global().GetCache().UpdateOrder(deleted, 'E');
        Global().GetCache().ClearDeletedOrders();
    });
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->m_pDeskOrder = Global().GetCache().FindOrder(5150);
    ASSERT_NE(l2->m_pDeskOrder, nullptr);
    l2->m_nDeskOrderId = 0;
    l2->OnAccountListComplete();
    EXPECT_EQ(l2->m_pDeskOrder, nullptr);
    EXPECT_EQ(l2->m_nDeskOrderId, 5150);
    l2->OnStartupComplete();
    EXPECT_EQ(l2->m_pDeskOrder, Global().GetCache().FindOrder(5150));
}

// A window opened for a desk order shows the desk bar with that order chosen and its symbol, the
// symbol box disabled; hiding the desk bar detaches the order and enables the box again.
TEST_F(LevelTwoFrameTest, AWindowOpenedForADeskOrderShowsItInTheDeskBar)
{
    COrderUpdateMsg desk;
    desk.m_RecordId = 5151;
    desk.m_Sym = QStringLiteral("IBM");
    desk.m_Side = 'B';
    desk.m_Qty = desk.m_LvsQty = 500;
    desk.m_LmtPrice = 10;
    desk.m_Dest = QStringLiteral("DESK");
    desk.m_Acct = QStringLiteral("ACC1");
    desk.m_Action = 'A';
    const COrderUpdateItem* cached = Global().GetCache().UpdateOrder(desk, 'E');
    ASSERT_NE(cached, nullptr);
    const ScopeExit gone([] {
        COrderUpdateMsg deleted;
        deleted.m_RecordId = 5151;
        deleted.m_Action = 'D';
        Global().GetCache().UpdateOrder(deleted, 'E');
        Global().GetCache().ClearDeletedOrders();
    });
    Global().OpenLevelTwoWindow(false, QStringLiteral("IBM"), QString(), cached);
    auto* l2 =
        Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelTwoFrame*>(Global().m_allFrames.last());
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l2->m_pDeskOrder, cached);
    EXPECT_EQ(l2->m_nDeskOrderId, 5151);
    EXPECT_TRUE(l2->m_bShowDeskBar);
    EXPECT_TRUE(l2->DeskBar().IsVisible());
    EXPECT_FALSE(l2->LevelOneBar().SymbolBox().IsWindowEnabled());
    EXPECT_EQ(l2->GetView()->CurrentSymbol(), "IBM");
    l2->SendMessage(WM_COMMAND, LevelTwoIds::IdcL2DeskBar, 0);
    EXPECT_FALSE(l2->DeskBar().IsVisible());
    EXPECT_EQ(l2->m_pDeskOrder, nullptr);
    EXPECT_EQ(l2->m_nDeskOrderId, 0);
    EXPECT_TRUE(l2->LevelOneBar().SymbolBox().IsWindowEnabled());
}

// A window opened with an account (a position row's) shows it in the ticket with the first symbol,
// in place of the symbol's default account; without one the default stays.
TEST_F(LevelTwoFrameTest, AWindowOpenedWithAnAccountShowsItInTheTicket)
{
    const struct {
        const char* account;
        const char* shown;
    } cases[] = {{"ACC2", "ACC2"}, {" ACC3 ", "ACC3"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        Global().OpenLevelTwoWindow(false, QStringLiteral("IBM"), QLatin1String(c.account));
        auto* l2 =
            Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelTwoFrame*>(Global().m_allFrames.last());
        ASSERT_NE(l2, nullptr);
        ASSERT_EQ(l2->GetView()->CurrentSymbol(), "IBM");
        EXPECT_EQ(l2->OrderEntryBar().m_account.GetWindowText(), QLatin1String(c.shown));
        EXPECT_EQ(l2->m_strOrderAccount.trimmed(), QLatin1String(c.shown));
        l2->CloseWithoutSaving();
        PumpEvents(5);
    }
}

TEST_F(LevelTwoFrameTest, TheTickRepaintsOncePerBurst)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    l2->OnTick125ms();
    const int before = l2->BookRefreshCount();
    for (int i = 0; i < 200; ++i) {
        CBookUpdateMsg e;
        Fill(e, "IBM", i % 2 ? 'S' : 'B', "ARB", i % 2 ? 10.5 + i * 0.01 : 10.0 - i * 0.01, 100 + i);
        l2->OnServerMessage(e, nullptr);
    }
    EXPECT_EQ(l2->BookRefreshCount(), before);
    l2->OnTick125ms();
    l2->OnTick125ms();
    EXPECT_EQ(l2->BookRefreshCount(), before + 1);
    CGridCtrl* bids = l2->GetView()->Grid(false);
    EXPECT_NE(l2->GetView()->Book().LineAtGridRow(false, 1), nullptr);
    EXPECT_EQ(bids->GetFixedRowCount(), 1);
}

// The quote line over the book and the book's lines are painted together, at the tick: book entries
// and a Level I quote arriving between two ticks paint neither.
TEST_F(LevelTwoFrameTest, TheQuoteLineAndTheBookArePaintedOnTheSameTick)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetMainWindow()->show();
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    l2->OnTick125ms();
    PumpEvents(20);
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } book, quoteLine;
    QWidget* grid = l2->GetView()->Grid(false)->GetWidget();
    ASSERT_NE(grid, nullptr);
    QWidget* viewport = grid->findChild<QAbstractScrollArea*>() ? grid->findChild<QAbstractScrollArea*>()->viewport()
                        : qobject_cast<QAbstractScrollArea*>(grid) ? qobject_cast<QAbstractScrollArea*>(grid)->viewport()
                                                                    : grid;
    QWidget* bid = l2->BboBar().Cell(IdcL2BboBidPrice).GetWidget();
    ASSERT_NE(bid, nullptr);
    viewport->installEventFilter(&book);
    bid->installEventFilter(&quoteLine);
    PumpEvents(100); // the first paints after showing
    book.paints = quoteLine.paints = 0;
    for (int i = 0; i < 20; ++i) {
        CBookUpdateMsg e;
        Fill(e, "IBM", i % 2 ? 'S' : 'B', "ARB", i % 2 ? 10.5 - i * 0.01 : 10.0 + i * 0.01, 100 + i);
        l2->OnServerMessage(e, nullptr);
        CQuoteMsg level1;
        level1.m_Level = 1;
        level1.m_Symbol = QStringLiteral("IBM");
        l2->OnServerMessage(level1, nullptr);
        PumpEvents(1);
    }
    EXPECT_EQ(book.paints, 0);
    EXPECT_EQ(quoteLine.paints, 0);
    l2->OnTick125ms();
    EXPECT_EQ(book.paints, 0) << "painted in the window's next paint, with the quote line";
    ASSERT_TRUE(WaitFor([&] { return book.paints > 0; }, 2000));
    PumpEvents(5);
    EXPECT_GT(book.paints, 0);
    viewport->removeEventFilter(&book);
    bid->removeEventFilter(&quoteLine);
}

TEST_F(LevelTwoFrameTest, EnterWithAnEmptySymbolAsksForOneAndATypedSymbolLoads)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    ModalScript script;
    QString text;
    script.ThenAnswer(text, IDOK);
    l2->LevelOneBar().SymbolBox().SetFocus();
    Press(l2, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(text, "Please enter a symbol.");

    // Typed by keyboard alone: the symbol, then Enter.
    l2->LevelOneBar().SymbolBox().SetFocus();
    // The symbol box turns typed small letters into capitals.
    for (QChar c : QStringLiteral("msft"))
        Press(l2, c.unicode(), QString(c));
    EXPECT_EQ(l2->LevelOneBar().SymbolText(), "MSFT");
    Press(l2, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(l2->GetView()->CurrentSymbol(), "MSFT");
    EXPECT_EQ(l2->m_strSymbol, "MSFT");
    // Backspace empties the whole box.
    Press(l2, Qt::Key_Backspace);
    EXPECT_EQ(l2->LevelOneBar().SymbolText(), "");
}

// A symbol the trader types and enters goes to the window's link group; the one a linked window
// receives loads there and goes no further.
TEST_F(LevelTwoFrameTest, ATypedSymbolGoesToTheLinkGroup)
{
    CLevelTwoFrame* typing = OpenFromMenu();
    ASSERT_NE(typing, nullptr);
    CLevelTwoFrame* linked = OpenFromMenu();
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(linked, typing);
    CLevelTwoFrame* apart = OpenFromMenu();
    ASSERT_NE(apart, nullptr);
    typing->SetLinkGroup(3);
    linked->SetLinkGroup(3);
    apart->SetLinkGroup(4);
    apart->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    typing->GetWidget()->window()->activateWindow();
    typing->LevelOneBar().SymbolBox().SetFocus();
    for (QChar c : QStringLiteral("msft"))
        Press(typing, c.unicode(), QString(c));
    Press(typing, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(typing->GetView()->CurrentSymbol(), "MSFT");
    EXPECT_EQ(linked->GetView()->CurrentSymbol(), "MSFT");
    EXPECT_EQ(apart->GetView()->CurrentSymbol(), "IBM");
}

// Brought to the front as the next order window, the active window's symbol goes to its link group
// when the half-second timer runs out; a window not active sends nothing.
TEST_F(LevelTwoFrameTest, TheNextOrderWindowsTimerSendsItsSymbolToTheGroupWhenActive)
{
    CLevelTwoFrame* next = OpenFromMenu();
    ASSERT_NE(next, nullptr);
    CLevelTwoFrame* linked = OpenFromMenu();
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(linked, next);
    next->GetView()->ChangeSymbol(QStringLiteral("AAPL"));
    linked->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    next->SetLinkGroup(3);
    linked->SetLinkGroup(3);
    linked->GetWidget()->window()->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return CWnd::GetActiveWindow() == linked; }, 2000));
    next->SendMessage(WM_TIMER, CBaseFrame::TimerNextOrderWindow, 0);
    EXPECT_EQ(linked->GetView()->CurrentSymbol(), "IBM") << "not the active window: nothing sent";
    next->GetWidget()->window()->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return CWnd::GetActiveWindow() == next; }, 2000));
    next->SendMessage(WM_TIMER, CBaseFrame::TimerNextOrderWindow, 0);
    EXPECT_EQ(linked->GetView()->CurrentSymbol(), "AAPL");
}

TEST_F(LevelTwoFrameTest, SavedWithItsSymbolAndRestored)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetView()->ChangeSymbol(QStringLiteral("MSFT"));
    l2->ExQuoteBar().IsCreated();
    l2->SaveState(1);
    const QString file = Global().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("LevelTwo-1"), QStringLiteral("Symbol"), {}, file), "MSFT");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("LevelTwo-1"), QStringLiteral("DialogBars"), {}, file),
              "1,1,1,0,0,0,0,0,0");

    const QString layout = folder->Path(QStringLiteral("LevelTwo.lyt"));
    EXPECT_TRUE(SaveLayoutTo(frame, layout)); // the layout's "saved" notice
    EXPECT_EQ(Ini::ReadString(QStringLiteral("LevelTwo-1"), QStringLiteral("Symbol"), {}, layout), "MSFT");
    CLevelTwoFrame* again = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadLayoutOfOne(frame, layout, again));
    EXPECT_EQ(again->GetView()->CurrentSymbol(), "MSFT");
    EXPECT_EQ(again->LevelOneBar().SymbolText(), "MSFT");
    EXPECT_TRUE(again->GetTitle().contains("MSFT"));
}

} // namespace

namespace {

// The grid lines are as tall as their text; the ask grid's scroll bar moves both grids.
TEST_F(LevelTwoFrameTest, LinesFitTheirTextAndTheAskScrollBarMovesBothGrids)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    CGridCtrl* bids = view->Grid(false);
    CGridCtrl* asks = view->Grid(true);
    const int text = QFontMetrics(bids->GetWidget()->font()).height();
    for (CGridCtrl* grid : {bids, asks}) {
        EXPECT_EQ(grid->GetRowHeight(1), text + 4);
        EXPECT_LT(grid->GetRowHeight(1), grid->GetDefaultRowHeight());
    }
    auto* bidArea = qobject_cast<QAbstractScrollArea*>(bids->GetWidget());
    auto* askArea = qobject_cast<QAbstractScrollArea*>(asks->GetWidget());
    ASSERT_NE(bidArea, nullptr);
    ASSERT_NE(askArea, nullptr);
    EXPECT_EQ(bidArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const bool scroll = view->Settings().m_bShowScroll;
    l2->SendMessage(WM_COMMAND, IdcL2ScrollBar, 0);
    EXPECT_NE(view->Settings().m_bShowScroll, scroll);
    EXPECT_EQ(askArea->verticalScrollBarPolicy(),
              view->Settings().m_bShowScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!view->Settings().m_bShowScroll) l2->SendMessage(WM_COMMAND, IdcL2ScrollBar, 0);
    l2->GetMainWindow()->resize(420, 300);
    QApplication::processEvents();
    askArea->verticalScrollBar()->setValue(askArea->verticalScrollBar()->maximum());
    EXPECT_GT(askArea->verticalScrollBar()->value(), 0);
    EXPECT_EQ(bidArea->verticalScrollBar()->value(), askArea->verticalScrollBar()->value());
}

// A column dragged in a grid's header moves in that side's set with the width it had on the screen;
// the other side and the other columns keep theirs, and the fitted widths stay (no column shrinks).
TEST_F(LevelTwoFrameTest, AColumnDraggedInTheHeaderKeepsItsWidthAndMovesInItsSet)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    l2->GetMainWindow()->resize(700, 300);
    QApplication::processEvents();
    view->Settings().m_bShowHeader = true;
    view->ApplyHeaderHeight();
    view->AutoSizeColumns(true);
    CGridCtrl* bids = view->Grid(false);
    const auto shown = [&](bool ask) {
        CL2ViewSettings::ColumnSet set;
        view->GetColumns(ask, set);
        return set;
    };
    const CL2ViewSettings::ColumnSet before = shown(false);
    const CL2ViewSettings::ColumnSet askBefore = shown(true);
    ASSERT_EQ(before[2].m_nId, 2); // the image column
    ASSERT_GT(before[2].m_nWidth, 1);
    ASSERT_NE(before[2].m_nWidth, before[4].m_nWidth);
    // The image column's heading dropped on the size's.
    EXPECT_TRUE(bids->OnViewHeaderDrag(bids->GetCellRect(0, 2).center(), bids->GetCellRect(0, 4).center()));
    PumpEvents(20);
    const CL2ViewSettings::ColumnSet after = shown(false);
    for (int c : {0, 1, 5, 6}) EXPECT_EQ(after[size_t(c)], before[size_t(c)]) << c;
    EXPECT_EQ(after[2], before[3]);
    EXPECT_EQ(after[3], before[4]);
    EXPECT_EQ(after[4], before[2]) << "the image column moved with its width";
    EXPECT_EQ(view->Settings().m_bidColumns[4], before[2]) << "the window's set follows the grid";
    EXPECT_EQ(shown(true), askBefore);
    EXPECT_EQ(view->Book().GetColumnType(false, 4), 2);
    EXPECT_EQ(view->Book().GridRows(false).size(), size_t(CLevelTwoView::DefaultLines));
    view->OnColumnMoved(CLevelTwoView::AskGridId, 1, 9);
    EXPECT_EQ(shown(true), askBefore) << "an index beyond the seven columns is ignored";
}

TEST_F(LevelTwoFrameTest, TheToolTipsSwitchHoldsBackEveryToolTipOfTheWindow)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    QWidget* volume = l2->BboBar().Cell(IdcL2BboBidPrice).GetWidget();
    ASSERT_NE(volume, nullptr);
    const auto tipShown = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), volume->mapToGlobal(QPoint(2, 2)));
        QToolTip::hideText();
        QApplication::sendEvent(volume, &help);
        return QToolTip::isVisible() || !QToolTip::text().isEmpty();
    };
    const bool on = view->Settings().m_bToolTips;
    EXPECT_EQ(view->ToolTipsEnabled(), on);
    EXPECT_EQ(tipShown(), on);
    l2->SendMessage(WM_COMMAND, IdcL2ToolTips, 0);
    EXPECT_EQ(view->Settings().m_bToolTips, !on);
    EXPECT_EQ(view->ToolTipsEnabled(), !on);
    EXPECT_EQ(tipShown(), !on);
    QToolTip::hideText();
}

TEST_F(LevelTwoFrameTest, AFuturesSymbolSubscribesNothingAndEmptiesTheBook)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    int sent = 0;
    l2->m_onRequestSent = [&](const CBaseMsg&) { ++sent; };
    l2->GetView()->ChangeSymbol(QStringLiteral("ESZ6"));
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(l2->GetView()->Book().Bids().empty());
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    EXPECT_GT(sent, 0);
}

TEST_F(LevelTwoFrameTest, ADeskOrderLoadsNoMoreThanItsLeaves)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    COrderEntryDlgBar& ticket = l2->OrderEntryBar();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const int dragQty = store.m_DeskDragQty;
    const struct {
        int dragQty;
        qint32 qty, leaves, qtyToOpen;
        qint32 loaded;
    } cases[] = {
        {1, 1000, 400, 1000, 400}, // the leaves
        {0, 1000, 400, 1000, 400}, // the default of 1000 is more than the leaves
        {0, 1000, 400, 300, 300},  // the default
        {0, 1000, 400, 0, 400},    // no default: the leaves
        {2, 1000, 600, 100, 600},  // no child orders: all of it, cut to the leaves
    };
    for (const auto& c : cases) {
        store.m_DeskDragQty = c.dragQty;
        l2->GetView()->Settings().m_nQtyToOpen = c.qtyToOpen;
        COrderUpdateItem order;
        order.m_Sym = QStringLiteral("IBM");
        order.m_Side = 'B';
        order.m_Qty = c.qty;
        order.m_LvsQty = c.leaves;
        order.m_RecordId = 777;
        ticket.SetDeskOrderQty(order);
        EXPECT_EQ(ticket.m_qty.GetWindowText(), QString::number(c.loaded)) << c.dragQty << " " << c.qtyToOpen;
    }
    store.m_DeskDragQty = dragQty;
}

} // namespace

namespace {

QString g_l2Missing = QStringLiteral("<none>");

QString L2Key(const QString& section, const char* key)
{
    return Ini::ReadString(section, QLatin1String(key), g_l2Missing, Global().m_desktopFile);
}

// The desktop saved at the exit and restored by the program's own restore: every key of the
// window's save, and a restored window on CSCO asks its exchange books and TotalView again.
TEST_F(LevelTwoFrameTest, TheDesktopRestoreAsksEveryBookAgain)
{
    const quint32 entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
    Global().m_stationCfg.m_quoteEntitlement[0] |= 1u << 24; // TotalView
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetView()->ChangeSymbol(QStringLiteral("CSCO"));
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_TRUE(Global().m_allFrames.isEmpty());

    const QString section = QStringLiteral("LevelTwo-1");
    const char* const saved[] = {
        "DefQuantities", "DefPrices",        "PriceDef",     "DefAcct",         "DefDest",     "LinkGroup",
        "Tabstop",       "Topmost",          "SnapParent",   "SnapGroup",       "SnapSide",    "QuickOeMode",
        "LinkTarget",    "RqDlgPos",         "Mode",         "Theme",           "EcnHilite",   "ButtonHilite",
        "SecondSort",    "ShowLevel2",       "ShowSeconds",  "ShowScroll",      "ShowHeader",  "FirstColor",
        "SixthColor",    "TextColor",        "GridColor",    "ClassicColors",   "StormColors", "Symbol",
        "HiliteSpecEcn", "SpecEcnBk",        "SpecEcnText",  "SelectEcns",      "RemoveEcns",  "IncludeOrders",
        "HiliteOrders",  "DisplayOrderAcct", "OrderBack",    "OrderText",       "SvrStpBack",  "SvrStpText",
        "StpBack",       "StpText",          "FilterOddLot", "AutosizeCols",    "GridLines",   "FlipColors",
        "UpdatePrice",   "ToolTips",         "HkButtons",    "NumHkButtonRows", "Filter",      "ControlBars",
        "DialogBars",    "ThirdRow",         "BboHilite",    "Books",           "BooksTwo",    "BookFilters",
        "EntireBook",    "TotalView",        "WindowPos",    "BidCols",         "BidWidths",   "AskCols",
        "AskWidths",
    };
    for (const char* key : saved)
        EXPECT_NE(L2Key(section, key), g_l2Missing) << key;
    EXPECT_EQ(L2Key(section, "Symbol"), "CSCO");
    EXPECT_EQ(L2Key(section, "Mode"), "5"); // every load starts as the Level II book
    EXPECT_EQ(L2Key(section, "BookFilters"), "0");
    EXPECT_EQ(L2Key(section, "Books"), "0,1,1,0,1,0,1");
    EXPECT_EQ(L2Key(section, "BooksTwo"), "1,0,0,1,0");
    // Keys of older versions are gone.
    for (const char* key : {"QtyToOpen", "ShowLevelOne", "HiliteBidPrice", "Tif"})
        EXPECT_EQ(L2Key(section, key), g_l2Missing) << key;

    CLevelTwoFrame* restored = nullptr;
    ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(restored));
    EXPECT_EQ(restored->m_strSection, section);
    EXPECT_EQ(restored->GetView()->CurrentSymbol(), "CSCO");
    const CRegTable& table = Global().GetRegTable();
    const auto registered = [&](const QString& key, int type) { return table.Holds(key, type, restored); };
    for (const char* book : {"ARB", "ATB", "NOB", "NYB", "AXB", "BAB", "NSDQ"})
        EXPECT_TRUE(registered(QStringLiteral("CSCO@%1-0").arg(QLatin1String(book)), MsgTypes::BookUpdateMsg)) << book;
    Global().m_stationCfg.m_quoteEntitlement[0] = entitlement;
}

// A section an older version wrote: its single order defaults and quote-bar highlights are read,
// and the first save takes every key of the older versions away.
TEST_F(LevelTwoFrameTest, AnOlderSectionIsReadAndItsOldKeysGoAtTheSave)
{
    const auto& oldKeys = CL2ViewSettings::ObsoleteKeys;
    for (const char* key :
         {"BatsEurope", "ShowLevelOne", "QtyToOpen", "Tif", "TifCbPos", "Version-2.0.16", "TakeBidAsk"})
        EXPECT_NE(std::find_if(oldKeys.begin(), oldKeys.end(), [key](const char* k) { return qstrcmp(k, key) == 0; }),
                  oldKeys.end())
            << key;
    const QString file = Global().m_desktopFile;
    const QString section = QStringLiteral("LevelTwo-1");
    Ini::KeyValues keys;
    for (const char* key : oldKeys)
        keys.append({QLatin1String(key), QStringLiteral("0")});
    for (auto& [key, value] : keys) {
        if (key == QLatin1String("QtyToOpen")) value = QStringLiteral("700");
        if (key == QLatin1String("HiliteAskSize") || key == QLatin1String("ShowTitle")) value = QStringLiteral("1");
    }
    Ini::WriteSection(section, keys, file);
    Ini::WriteString(Global().GetMainSectionName(), QStringLiteral("OpenApps"), QStringLiteral("102"), file);
    CLevelTwoFrame* l2 = nullptr;
    ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(l2));
    EXPECT_EQ(l2->GetView()->Settings().m_nQtyToOpen, 700);
    EXPECT_TRUE(l2->GetView()->Settings().m_bHiliteAskSize);
    EXPECT_FALSE(l2->GetView()->Settings().m_bHiliteBidPrice);
    EXPECT_TRUE(l2->GetStyle() & WS_CAPTION);
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    for (const char* key : oldKeys)
        EXPECT_EQ(L2Key(section, key), g_l2Missing) << key;
    EXPECT_TRUE(L2Key(section, "DefQuantities").startsWith(QStringLiteral("700,")))
        << L2Key(section, "DefQuantities").toStdString();
}

// Restored before the station's entitlements are known (the desktop comes up while the program
// logs in): the window asks TotalView once the station configuration says it may, and asks every
// book again when the connection is identified again.
TEST_F(LevelTwoFrameTest, ARestoredWindowAsksItsBooksWhenTheStationAndTheConnectionCome)
{
    const quint32 entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
    Global().m_stationCfg.m_quoteEntitlement[0] &= ~(1u << 24);
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    l2->GetView()->ChangeSymbol(QStringLiteral("CSCO"));
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    CLevelTwoFrame* restored = nullptr;
    ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(restored));
    const CRegTable& table = Global().GetRegTable();
    const QString totalView = QStringLiteral("CSCO@NSDQ-0");
    EXPECT_FALSE(table.Holds(totalView, MsgTypes::BookUpdateMsg, restored)); // not entitled yet

    Global().m_stationCfg.m_quoteEntitlement[0] |= 1u << 24;
    CStationConfigMsg station;
    restored->OnServerMessage(station, nullptr);
    EXPECT_TRUE(table.Holds(totalView, MsgTypes::BookUpdateMsg, restored));

    QStringList sent;
    restored->m_onRequestSent = [&](const CBaseMsg& m) {
        if (auto* b = dynamic_cast<const CBookRqstMsg*>(&m))
            if (b->m_Registering == 1) sent << b->m_Origin;
    };
    restored->RegisterSubscriptions();
    EXPECT_EQ(sent, (QStringList{"ARB", "ATB", "NOB", "NYB", "AXB", "BAB", "NSDQ"}));
    restored->m_onRequestSent = nullptr;
    Global().m_stationCfg.m_quoteEntitlement[0] = entitlement;
}

} // namespace

namespace {

// [OES-LevelTwo] LeftAlignVol puts the Level I bar's volume at its left edge, else at its right,
// from the start and after the order settings change.
TEST_F(LevelTwoFrameTest, LeftAlignVolAlignsTheVolumeField)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CJuxStatic& volume = l2->LevelOneBar().Field(IdcL2Volume);
    EXPECT_EQ(volume.m_format, UINT(DT_RIGHT));
    for (const bool left : {true, false, true}) {
        settings.m_L2LeftAlignVol = left;
        l2->OnOrderSettingsChanged(0, QString());
        EXPECT_EQ(volume.m_format, left ? UINT(DT_LEFT) : UINT(DT_RIGHT));
        EXPECT_EQ(volume.GetStyle() & (SS_CENTER | SS_RIGHT), left ? 0u : quint32(SS_RIGHT));
    }
    settings.m_L2LeftAlignVol = false;
}

// A window the trader turns to hands its symbol to the link target (outside Link Windows, once the
// desktop is up).
TEST_F(LevelTwoFrameTest, AnActivatedWindowHandsItsSymbolToTheLinkTarget)
{
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    CLevelTwoFrame* target = OpenFromMenu();
    ASSERT_NE(target, nullptr);
    target->ToggleLinkTarget();
    ASSERT_EQ(manager->LinkTarget(), target);
    CLevelTwoFrame* source = OpenFromMenu();
    ASSERT_NE(source, nullptr);
    source->GetView()->ChangeSymbol(QStringLiteral("MSFT"));
    const bool restored = manager->m_bDesktopRestored;
    const ScopeExit restore([&] {
        manager->m_bDesktopRestored = restored;
        if (target->m_bLinkTarget) target->ToggleLinkTarget();
    });
    manager->m_bDesktopRestored = true;
    source->SendMessage(WM_ACTIVATE, 1, 0); // active
    EXPECT_EQ(target->GetView()->CurrentSymbol(), "MSFT");
}

// The link action (27) tells the window's symbol to the link target also without a link group.
TEST_F(LevelTwoFrameTest, TheLinkActionReachesTheLinkTargetWithoutAGroup)
{
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(12040, VK_F8, 0, 27)}));
    const ScopeExit clear([] { ClearHotKeyTable(); });
    CLevelTwoFrame* target = OpenFromMenu();
    ASSERT_NE(target, nullptr);
    target->ToggleLinkTarget();
    const ScopeExit untarget([target] {
        if (target->m_bLinkTarget) target->ToggleLinkTarget();
    });
    CLevelTwoFrame* source = OpenFromMenu();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetLinkGroup(), 0);
    source->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    ASSERT_TRUE(target->GetView()->CurrentSymbol().isEmpty());
    source->GetView()->RunHotKey(12040);
    EXPECT_EQ(target->GetView()->CurrentSymbol(), "IBM");
}

// What the settings sheet gave back reaches the book at once (its level colours), and the symbol's
// book is asked again: the feeds of the settings before are dropped, those of the new ones asked.
TEST_F(LevelTwoFrameTest, TheSettingsSheetsValuesReachTheBookAndTheSymbolIsAskedAgain)
{
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->ChangeSymbol(QStringLiteral("IBM"));
    const CL2ViewSettings before = view->Settings();
    ASSERT_FALSE(before.m_bBookFilters);
    QStringList dropped, asked;
    l2->m_onRequestSent = [&](const CBaseMsg& m) {
        if (auto* b = dynamic_cast<const CBookRqstMsg*>(&m)) (b->m_Registering ? asked : dropped) << b->m_Origin;
    };
    const ScopeExit unhook([l2] { l2->m_onRequestSent = nullptr; });
    view->Settings().m_nTheme = CL2ViewSettings::ThemeDark;
    view->Settings().m_bBookFilters = true;
    view->Settings().m_bBookArca = false;
    view->TakeSettings(before);
    EXPECT_EQ(view->Book().Settings().levelBack[0], RGB(128, 128, 0));
    EXPECT_TRUE(dropped.contains(QStringLiteral("ARB"))) << dropped.join(u' ').toStdString();
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_FALSE(asked.contains(QStringLiteral("ARB"))) << asked.join(u' ').toStdString();
}

// A window without order defaults of its own starts from the global ones; a change of the order
// settings copies the changed groups and keeps what the window changed since its last save.
TEST_F(LevelTwoFrameTest, TheOrderSettingsChangeCopiesTheGlobalDefaultsWithoutReadingTheSection)
{
    const int toOpen = settings.m_QtyToOpen, toClose = settings.m_QtyToClose;
    const ScopeExit restore([&] {
        settings.m_QtyToOpen = toOpen;
        settings.m_QtyToClose = toClose;
    });
    settings.m_QtyToOpen = 300;
    settings.m_QtyToClose = 40;
    CLevelTwoFrame* l2 = OpenFromMenu();
    ASSERT_NE(l2, nullptr);
    CL2ViewSettings& own = l2->GetView()->Settings();
    EXPECT_EQ(own.m_nQtyToOpen, 300);
    EXPECT_EQ(own.m_nQtyToClose, 40);
    own.m_strDefDest = QStringLiteral("ARCA");
    own.m_nQtyToClose = 25;
    settings.m_QtyToOpen = 500;
    settings.m_QtyToClose = 60;
    l2->OnOrderSettingsChanged(0x1, QString());
    EXPECT_EQ(own.m_nQtyToOpen, 500);
    EXPECT_EQ(own.m_nQtyToClose, 25) << "a group the change does not name stays";
    EXPECT_EQ(own.m_strDefDest, "ARCA");
}

} // namespace

namespace {

class LevelTwoAlertTest : public LevelTwoFrameTest {
protected:
    // The window on IBM with its quote record (listed on N, not yet open).
    CLevelTwoFrame* OpenOnIbm(int service = 127)
    {
        CLevelTwoFrame* l2 = OpenFromMenu();
        if (!l2) return nullptr;
        l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
        auto record = std::make_unique<CQuoteInfo>();
        record->m_Symbol = QStringLiteral("IBM");
        record->m_Exch = 'N';
        record->m_QuoteService = service;
        record->m_BidPrice = 100.5;
        record->m_AskPrice = 100.6;
        quote = Global().GetCache().AddQuoteInfo(QStringLiteral("IBM@*"), std::move(record));
        l2->GetView()->QuoteRow()->m_pQuote = quote;
        return l2;
    }
    static void FillAlert(CAlert2Msg& alert, int service = 127)
    {
        alert.m_Symbol = QStringLiteral("IBM");
        alert.m_Exch = QStringLiteral("N");
        alert.m_QuoteService = service;
        alert.m_StatusBits = 0x20; // an opening indication
        alert.m_BuyVolume = 12000;
        alert.m_ClearingPrice = 100.55;
        alert.m_IndicationLow = 100.4;
        alert.m_IndicationHigh = 100.7;
        alert.m_PriceFlags =
            Alert2Fields::ClearingPriceValid | Alert2Fields::IndicationLowValid | Alert2Fields::IndicationHighValid;
    }
    void TearDown() override
    {
        quillon.reset();
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* w = dynamic_cast<CLevelTwoFrame*>(f)) w->GetView()->QuoteRow()->m_pQuote = nullptr;
        Global().GetCache().m_quotes.clear();
        LevelTwoFrameTest::TearDown();
    }
    // The window on IBM with a full quote line, every quote of the session through Quillon until
    // the test ends.
    CLevelTwoFrame* OpenOnIbmThroughQuillon()
    {
        CLevelTwoFrame* l2 = OpenOnIbm();
        if (!l2) return nullptr;
        quillon = std::make_unique<ScopedQuillonQuotes>(Global());
        quote->m_LastPrice = 100.55;
        quote->m_ClosePrice = 100.0;
        quote->m_HighPrice = 101.0;
        quote->m_LowPrice = 99.5;
        quote->m_CumVolume = 1234500;
        return l2;
    }
    CQuoteInfo* quote = nullptr;
    std::unique_ptr<ScopedQuillonQuotes> quillon;
};

// An exchange alert of the window's symbol binds its imbalance record: the extended quote bar
// shows the imbalance and the clearing price, the status bar "SSR"; with DisplayOpenBidAsk the
// indication fills the best-bid-and-offer prices and the "IND" lines of both sides.
TEST_F(LevelTwoAlertTest, AnAlertBindsTheImbalanceTheSsrFlagAndTheIndications)
{
    settings.m_L2DisplayOpenBidAsk = true;
    CLevelTwoFrame* l2 = OpenOnIbm();
    ASSERT_NE(l2, nullptr);
    CAlert2Msg alert;
    FillAlert(alert);
    CMdxInfo* record = Global().GetCache().UpdateMdxInfoFromAlert(alert); // as the cache does first
    record->ShortRestriction = 2;
    l2->OnServerMessage(alert, nullptr);
    EXPECT_EQ(l2->GetView()->QuoteRow()->m_pImbalance, record);
    l2->OnTick125ms();
    EXPECT_EQ(l2->ExQuoteBar().Cell(IdcL2ExClearPrice).GetWindowText(), "100.55");
    EXPECT_FALSE(l2->ExQuoteBar().Cell(IdcL2ExCurrentImb).GetWindowText().isEmpty());
    l2->StatusBar().OnUpdateCmdUI(l2, false);
    EXPECT_EQ(l2->StatusBar().Cell(IdcL2StSsr).GetWindowText(), "SSR");
    EXPECT_EQ(l2->BboBar().Cell(IdcL2BboBidPrice).GetWindowText(), "100.40");
    EXPECT_EQ(l2->BboBar().Cell(IdcL2BboAskPrice).GetWindowText(), "100.70");
    const CL2Book& book = l2->GetView()->Book();
    const CBidAskRow* bid = book.FindKey(false, u"IND");
    const CBidAskRow* ask = book.FindKey(true, u"IND");
    ASSERT_TRUE(bid && ask);
    EXPECT_TRUE(bid->m_bIndication);
    EXPECT_EQ(bid->m_nPrice, 1004000);
    EXPECT_EQ(ask->m_nPrice, 1007000);
    settings.m_L2DisplayOpenBidAsk = false;
}

// A Level I reply tests the quote's service: a station not entitled to it sees no last sale and no bid
// or ask in the quote line; an entitled one sees both.
TEST_F(LevelTwoAlertTest, TheQuoteLineShowsOnlyAnEntitledQuote)
{
    const quint32 entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
    const ScopeExit restore([&] { Global().m_stationCfg.m_quoteEntitlement[0] = entitlement; });
    Global().m_stationCfg.m_quoteEntitlement[0] = (entitlement | (1u << 3)) & ~(1u << 5);
    for (const auto& [service, shown] : {std::pair{3, true}, std::pair{5, false}}) {
        CLevelTwoFrame* l2 = OpenOnIbmThroughQuillon();
        ASSERT_NE(l2, nullptr);
        quote->m_QuoteService = service;
        CQuoteRplyMsg reply;
        reply.m_Level = 1;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = QStringLiteral("IBM@*"); // the record's key
        item.m_QuoteService = service;
        l2->OnRequestReply(reply);
        ASSERT_EQ(l2->GetView()->QuoteItem(), quote);
        l2->GetView()->UpdateQuoteLine();
        EXPECT_EQ(!l2->BboBar().Cell(IdcL2BboLast).GetWindowText().isEmpty(), shown) << service;
        EXPECT_EQ(!l2->BboBar().Cell(IdcL2BboBidPrice).GetWindowText().isEmpty(), shown) << service;
        quillon.reset();
        l2->GetView()->QuoteRow()->m_pQuote = nullptr;
        l2->SendMessage(WM_CLOSE, 0, 0);
        PumpEvents(5);
        Global().GetCache().m_quotes.clear();
    }
}

// A book reset (a new symbol's first reply) binds the symbol's imbalance record as it stands: the
// indications come into the book and the extended quote bar shows the imbalance.
TEST_F(LevelTwoAlertTest, ABookResetShowsTheImbalanceRecordOfTheSymbol)
{
    const ScopeExit restore([&] { settings.m_L2DisplayOpenBidAsk = false; });
    settings.m_L2DisplayOpenBidAsk = true;
    CAlert2Msg alert;
    FillAlert(alert);
    CMdxInfo* record = Global().GetCache().UpdateMdxInfoFromAlert(alert);
    ASSERT_NE(record, nullptr);
    CLevelTwoFrame* l2 = OpenOnIbm();
    ASSERT_NE(l2, nullptr);
    l2->ResetBook();
    EXPECT_EQ(l2->GetView()->QuoteRow()->m_pImbalance, record);
    const CL2Book& book = l2->GetView()->Book();
    const CBidAskRow* bid = book.FindRowByMaker(false, u"IND");
    const CBidAskRow* ask = book.FindRowByMaker(true, u"IND");
    ASSERT_TRUE(bid && ask);
    EXPECT_EQ(bid->m_nPrice, 1004000);
    EXPECT_EQ(ask->m_nPrice, 1007000);
    EXPECT_EQ(l2->ExQuoteBar().Cell(IdcL2ExClearPrice).GetWindowText(), "100.55");
    EXPECT_EQ(l2->BboBar().Cell(IdcL2BboBidPrice).GetWindowText(), "100.40");
}

// With RmvWhenOpen the exchange's indication lines leave the book at the first quote line drawn
// after the open; without it they stay.
TEST_F(LevelTwoAlertTest, TheIndicationsLeaveTheBookOnceTheSymbolHasOpened)
{
    const ScopeExit restore([&] {
        settings.m_L2DisplayOpenBidAsk = false;
        settings.m_L2RmvWhenOpen = false;
    });
    settings.m_L2DisplayOpenBidAsk = true;
    for (const bool remove : {true, false}) {
        settings.m_L2RmvWhenOpen = remove;
        CLevelTwoFrame* l2 = OpenOnIbm();
        ASSERT_NE(l2, nullptr);
        CAlert2Msg alert;
        FillAlert(alert);
        Global().GetCache().UpdateMdxInfoFromAlert(alert);
        l2->OnServerMessage(alert, nullptr);
        const CL2Book& book = l2->GetView()->Book();
        ASSERT_NE(book.FindRowByMaker(false, u"IND"), nullptr);
        l2->OnTick125ms();
        EXPECT_NE(book.FindRowByMaker(false, u"IND"), nullptr) << "not open yet";
        quote->m_OpenPrice = 100.5;
        l2->m_bQuoteChanged = true;
        l2->OnTick125ms();
        EXPECT_EQ(book.FindRowByMaker(false, u"IND") == nullptr, remove) << remove;
        EXPECT_EQ(book.FindRowByMaker(true, u"IND") == nullptr, remove) << remove;
        l2->GetView()->QuoteRow()->m_pQuote = nullptr;
        l2->SendMessage(WM_CLOSE, 0, 0);
        PumpEvents(5);
        Global().GetCache().m_quotes.clear();
    }
}

// What a window takes of a quote, a book reply and an exchange alert by the service's bit of the
// station's entitlement set: a clear bit drops it, a set bit and 127 (no service) let it pass.
TEST_F(LevelTwoAlertTest, AServiceWithoutEntitlementIsDropped)
{
    const quint32 entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
    Global().m_stationCfg.m_quoteEntitlement[0] = (entitlement | (1u << 3)) & ~(1u << 5);
    struct {
        int service;
        bool taken;
    } cases[] = {{3, true}, {5, false}, {127, true}};
    for (const auto& c : cases) {
        Global().GetCache().m_mdxInfo.clear(); // a case's imbalance record is its own alert's
        CLevelTwoFrame* l2 = OpenOnIbm(c.service);
        ASSERT_NE(l2, nullptr);
        const CL2Book& book = l2->GetView()->Book();
        CQuoteMsg maker;
        L2FillMakerQuote(maker, 100.4, 500, 100.7, 500, c.service);
        l2->OnServerMessage(maker, nullptr);
        EXPECT_EQ(book.FindKey(false, u"GSCO") != nullptr, c.taken) << c.service;
        CBookRplyMsg reply;
        reply.m_Sym = QStringLiteral("IBM");
        reply.m_Origin = QStringLiteral("ARB");
        reply.m_QuoteEntitlement0 = c.service;
        reply.m_PriceDisplay = 14;
        CBookItem& item = reply.AddItem();
        item.m_Side = 'S';
        item.m_Price = 100.8;
        item.m_Qty = 300;
        item.m_Time = QStringLiteral("093000");
        l2->OnRequestReply(reply);
        EXPECT_EQ(book.FindRowByMaker(true, u"ARB") != nullptr, c.taken) << c.service;
        CAlert2Msg alert;
        FillAlert(alert, c.service);
        Global().GetCache().UpdateMdxInfoFromAlert(alert);
        l2->OnServerMessage(alert, nullptr);
        EXPECT_EQ(l2->GetView()->QuoteRow()->m_pImbalance != nullptr, c.taken) << c.service;
        l2->GetView()->QuoteRow()->m_pQuote = nullptr;
        l2->SendMessage(WM_CLOSE, 0, 0);
        PumpEvents(5);
        Global().GetCache().m_quotes.clear();
    }
    Global().m_stationCfg.m_quoteEntitlement[0] = entitlement;
}

// A bridge's feed going down: the window of a symbol it serves draws its quote line (the Level I
// bar's fields, the best bid and offer) in the look's grey text and its book's lines grey on the plain
// background (no level colours) until the feed is back.
TEST_F(LevelTwoAlertTest, TheQuoteLineAndTheBookOfADeadFeedAreGrey)
{
    CLevelTwoFrame* l2 = OpenOnIbmThroughQuillon();
    ASSERT_NE(l2, nullptr);
    CGlobal& g = Global();
    CBookUpdateMsg bid;
    Fill(bid, "IBM", 'B', "ARB", 100.5, 300);
    l2->OnServerMessage(bid, nullptr);
    l2->GetView()->UpdateQuoteLine();
    l2->OnTick125ms();
    const auto lineText = [&](COLORREF& back) {
        CGridCtrl* grid = l2->GetView()->Grid(false);
        for (int r = 0; r < grid->GetRowCount(); ++r)
            for (int c = 0; c < grid->GetColumnCount(); ++c)
                if (auto* cell = grid->GetCellAs<CL2Cell>(r, c)) {
                    COLORREF text = 0;
                    if (cell->LineColours(back, text)) return text;
                }
        return COLORREF(0xFFFFFFFF);
    };
    const QColor grey = QColorFromRef(0x808080);
    COLORREF liveBack = 0, staleBack = 0;
    const COLORREF liveText = lineText(liveBack);
    ASSERT_NE(liveText, COLORREF(0xFFFFFFFF)) << "no book line dealt";
    ASSERT_NE(liveText, COLORREF(0x808080));
    const auto fields = [&] {
        return std::vector<QColor>{l2->LevelOneBar().Field(IdcL2High).GetTextColour(),
                                   l2->LevelOneBar().Field(IdcL2Volume).GetTextColour(),
                                   l2->LevelOneBar().Field(IdcL2Change).GetTextColour(),
                                   l2->BboBar().Cell(IdcL2BboLast).GetTextColour(),
                                   l2->BboBar().Cell(IdcL2BboBidPrice).GetTextColour()};
    };
    for (const QColor& c : fields())
        EXPECT_NE(c, grey);

    g.SetFeedDown(false, true);
    for (const QColor& c : fields())
        EXPECT_EQ(c, grey);
    EXPECT_EQ(lineText(staleBack), COLORREF(0x808080));
    EXPECT_EQ(staleBack, COLORREF(0x181818));
    EXPECT_NE(liveBack, COLORREF(0x181818));
    EXPECT_TRUE(l2->GetWindowText().startsWith(QStringLiteral("Quillon Quotes Stale - ")));

    g.SetFeedDown(false, false);
    for (const QColor& c : fields())
        EXPECT_NE(c, grey);
    EXPECT_EQ(lineText(staleBack), liveText);
    EXPECT_EQ(staleBack, liveBack);
}

#if ORVIX_PICTURES
// The window of a symbol whose bridge's feed is down, at its real size: the stale title, the grey
// quote line and book.
using LevelTwoStalePicture = InParamLanguage<LevelTwoAlertTest>;

TEST_P(LevelTwoStalePicture, TheStaleWindow)
{
    CLevelTwoFrame* l2 = OpenOnIbmThroughQuillon();
    ASSERT_NE(l2, nullptr);
    CGlobal& g = Global();
    for (int i = 0; i < 4; ++i) {
        CBookUpdateMsg bid, ask;
        const char* makers[] = {"ARB", "EAB", "NSDQ", "BATS"};
        Fill(bid, "IBM", 'B', QString::fromLatin1(makers[i]), 100.5 - 0.01 * i, 300 + 100 * i);
        Fill(ask, "IBM", 'S', QString::fromLatin1(makers[i]), 100.6 + 0.01 * i, 200 + 100 * i);
        l2->OnServerMessage(bid, nullptr);
        l2->OnServerMessage(ask, nullptr);
    }
    l2->GetView()->UpdateQuoteLine();
    l2->OnTick125ms();
    g.SetFeedDown(false, true);
    l2->GetMainWindow()->show();
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowPicture(l2->GetMainWindow(), GetParam() ? QStringLiteral("l2-stale-chi")
                                                                   : QStringLiteral("l2-stale-eng")));
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelTwoStalePicture, testing::Values(false, true), LanguageCase);
#endif

} // namespace
