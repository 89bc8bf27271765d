// The spread monitor's pane offscreen: spreads made from a chain, their legs and implied prices,
// the flip, the stored forms through the view, and the refusals of a send.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "app/settings/SettingsStore.h"
#include "controls/ProgressWnd.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/cache/PropDestItemEx.h"
#include "protocol/accounts/AcctMsgs.h"
#include "core/cache/RecordForm.h"
#include "core/global/SharedObjects.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "tests/common/AppTestUtil.h"
#include "platform/ResourceIds.h"
#include "platform/KeyState.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "controls/SymbolDragList.h"
#include "platformgui/Button.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Wnd.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/options/spreadmonitor/OcCustomSpreadDlg.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "windows/options/spreadmonitor/SpreadMonitorIds.h"
#include "SpreadTestChain.h"
#include "common/BuildVariant.h"
#include "common/TestHooks.h"
#include "core/global/DisplayTexts.h"
#include "controls/GridCellNode.h"
#include "windows/options/OcLook.h"

namespace {

class OcSpreadViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage());
        // The station's price, type and time-in-force lists as the settings give them.
        store.LoadPriceTypes();
        Global().m_pSettingsStore = &store;
        ASSERT_TRUE(host.CreateEx(0, {}, WS_VISIBLE, QRect(0, 0, 900, 300), nullptr, 0));
        view = new COcSpreadView;
        ASSERT_TRUE(view->CreatePane(&host, 1));
        view->MoveWindow(0, 0, 900, 300);
        view->m_messageBox = [this](const QString& text, const QString&, UINT) {
            messages << text;
            return answer;
        };
        view->m_sendParent = [this](COrderMsg& order) {
            sent.push_back(order.m_SpreadId);
            return true;
        };
        view->m_sendQuoteRequest = [this](CQuoteRqstMsg& request) {
            EXPECT_EQ(request.m_RqstId, COcSpreadView::LegRequestId);
            largestRequest = std::max(largestRequest, request.m_Sym.size());
            for (const QString& symbol : std::as_const(request.m_Sym))
                requests << (request.m_SpecialInst == 2 ? QStringLiteral("list ") : QStringLiteral("leg ")) + symbol;
        };
        chain.QuoteOf(kSrJan, 'C', 100).m_BidPrice = 2.00;
        chain.QuoteOf(kSrJan, 'C', 100).m_AskPrice = 2.10;
        chain.QuoteOf(kSrJan, 'C', 105).m_BidPrice = 1.00;
        chain.QuoteOf(kSrJan, 'C', 105).m_AskPrice = 1.05;
    }
    void TearDown() override
    {
        host.DestroyWindow();
        Global().m_pSettingsStore = nullptr;
    }

    CSettingsStore store;
    CWnd host;
    COcSpreadView* view = nullptr;
    SrChain chain;
    QStringList messages;
    qsizetype largestRequest = 0; // the most symbols in one request
    int answer = IDNO;
    QStringList sent;
    QStringList requests;
};

// Replies of the monitor's own requests: an underlying's option list, and the quotes of legs.
constexpr const char* kLjan = "20300118";
constexpr const char* kLfeb = "20300215";

CQuoteItem ListItem(const QString& symbol, const char* ymd, char pc, double strike)
{
    CQuoteItem item;
    item.m_Instrument = 'O';
    item.m_Symbol = symbol;
    item.m_Underlying = QStringLiteral("XYZ");
    item.m_Maturity = QString::fromLatin1(ymd);
    item.m_PutCall = pc;
    item.m_StrikePrice = strike;
    return item;
}

QString LegSymbol(const char* ymd, char pc, double strike, const QString& root = QStringLiteral("XYZ"))
{
    return QStringLiteral("%1 %2%3%4").arg(root, QString::fromLatin1(ymd).mid(2), QChar(pc)).arg(strike);
}

std::unique_ptr<CQuoteRplyMsg> OptionListReply(qint32 id = COcSpreadView::LegRequestId)
{
    auto owned = std::make_unique<CQuoteRplyMsg>();
    CQuoteRplyMsg& reply = *owned;
    reply.m_RqstId = id;
    reply.m_Underlying = QStringLiteral("XYZ");
    // Out of order, as a server may send them; a mini of another root on one strike.
    for (double k : {105.0, 95.0, 102.5, 100.0})
        for (char pc : {'C', 'P'})
            reply.AddItem(ListItem(LegSymbol(kLjan, pc, k), kLjan, pc, k));
    reply.AddItem(ListItem(LegSymbol(kLjan, 'C', 110, QStringLiteral("XYZ7")), kLjan, 'C', 110));
    for (char pc : {'C', 'P'})
        reply.AddItem(ListItem(LegSymbol(kLfeb, pc, 100), kLfeb, pc, 100));
    reply.AddItem(ListItem(LegSymbol("20200117", 'C', 100), "20200117", 'C', 100));
    return owned;
}

// A leg's quote record in the cache and the reply that answers its subscription.
std::unique_ptr<CQuoteRplyMsg> LegReply(const QString& symbol, const char* ymd, char pc, double strike, double bid,
                                        double ask)
{
    auto record = std::make_unique<CQuoteInfo>();
    static_cast<CQuoteItem&>(*record) = ListItem(symbol, ymd, pc, strike);
    record->m_BidPrice = bid;
    record->m_AskPrice = ask;
    record->m_Aux4 = 100;
    GlobalCache().AddQuoteInfo(CBaseCache::QualifySymbol(symbol, 'O'), std::move(record));
    auto reply = std::make_unique<CQuoteRplyMsg>();
    reply->m_RqstId = COcSpreadView::LegRequestId;
    reply->AddItem(ListItem(symbol, ymd, pc, strike));
    return reply;
}

TEST_F(OcSpreadViewTest, BuyVerticalFromTheChain)
{
    const int row = view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    ASSERT_EQ(row, 1);
    CGridCtrl& grid = view->Grid();
    EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColName), QStringLiteral("VERTICAL"));
    EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColUnder), QStringLiteral("XYZ"));
    EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColPrice), QStringLiteral("(Ask)"));
    EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColQty), QStringLiteral("1"));
    EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColImpBidAsk), QStringLiteral("0.95/1.10"));
    EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColMid), QStringLiteral("1.025"));
    CGridCtrl* legs = view->LegGrid(0);
    ASSERT_NE(legs, nullptr);
    ASSERT_EQ(legs->GetRowCount(), 3);
    EXPECT_EQ(legs->GetItemText(1, COcSpreadView::LegStrike), QStringLiteral("100.00"));
    EXPECT_EQ(legs->GetItemText(2, COcSpreadView::LegStrike), QStringLiteral("105.00"));
    EXPECT_EQ(legs->GetItemText(1, COcSpreadView::LegExpiration), QStringLiteral("Jan 17, 25"));
    EXPECT_EQ(legs->GetItemText(2, COcSpreadView::LegBid), QStringLiteral("1.00"));
    EXPECT_TRUE(view->IsReady(0));
    EXPECT_EQ(grid.GetItemBkColour(row, COcSpreadView::ColNode), COcSpreadView::ReadyColour);
    const std::vector<COcLegFacts> facts = view->LegFacts(0);
    EXPECT_EQ(facts[0].side, QStringLiteral("BUY"));
    EXPECT_EQ(facts[1].side, QStringLiteral("SELL"));
    // A vertical on the highest strike has no second leg and is not ready.
    const int top = view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 110), chain);
    EXPECT_FALSE(view->IsReady((top - 1) / 2));
    EXPECT_EQ(grid.GetItemBkColour(top, COcSpreadView::ColNode), COcSpreadView::NotReadyColour);
    // Its bound leg alone prices it (that leg has no bid or ask yet).
    EXPECT_EQ(grid.GetItemText(top, COcSpreadView::ColImpBidAsk), QStringLiteral("0.00/0.00"));
}

TEST_F(OcSpreadViewTest, FlipAndTheStoredForms)
{
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    view->NewSpreadFromChain(40908, QStringLiteral("COVERED CALL"), *chain.Find(kSrJan, 'C', 105), chain);
    view->FlipSpread(3);
    std::vector<COcLegFacts> covered = view->LegFacts(1);
    EXPECT_EQ(covered[0].side, QStringLiteral("BUY"));
    EXPECT_EQ(covered[1].side, QStringLiteral("SSHRT"));
    const QString setting = view->SaveSpreadSettings();
    EXPECT_TRUE(setting.startsWith(QStringLiteral("40913,VERTICAL,XYZ,1,")));
    view->LoadSpreadSettings(setting);
    ASSERT_EQ(view->SpreadCount(), 2);
    EXPECT_EQ(view->SaveSpreadSettings().toStdString(), setting.toStdString());
    // The flipped spread comes back with its type's side, its legs with theirs.
    EXPECT_EQ(view->Grid().GetItemText(3, COcSpreadView::ColSide), view->Grid().GetItemText(1, COcSpreadView::ColSide));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spreads.txt"));
    ASSERT_TRUE(view->SaveSpreadFile(path));
    EXPECT_FALSE(view->LoadSpreadFile(dir.filePath(QStringLiteral("missing.txt"))));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Unable to open ")));
    EXPECT_EQ(view->SpreadCount(), 2);              // an unreadable file keeps the spreads
    EXPECT_FALSE(view->LoadSpreadFile(dir.path())); // a folder is no list
    ASSERT_TRUE(view->LoadSpreadFile(path));
    EXPECT_EQ(view->SpreadCount(), 2);
    EXPECT_TRUE(view->Grid().IsCellSelected(1, COcSpreadView::ColNode));
}

// The time in force, the spread's name and the price words shown in the language; the stored form
// keeps their codes.
TEST_F(OcSpreadViewTest, TheWordsAreShownInTheLanguageAndStoredAsCodes)
{
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        view->LoadSpreadSettings(QString());
        const int row =
            view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
        CGridCtrl& grid = view->Grid();
        const QString day = chinese ? QStringLiteral("当日") : QStringLiteral("DAY");
        EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColTif), day);
        const QString vertical = chinese ? QStringLiteral("垂直价差") : QStringLiteral("VERTICAL");
        const QString ask = chinese ? QStringLiteral("(卖价)") : QStringLiteral("(Ask)");
        const QString none = chinese ? QStringLiteral("无") : QStringLiteral("None");
        EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColName), vertical);
        EXPECT_EQ(grid.GetItemText(row, COcSpreadView::ColPrice), ask);
        grid.SetItemText(row, COcSpreadView::ColPriceType, none);
        QString setting = view->SaveSpreadSettings();
        EXPECT_TRUE(setting.contains(QLatin1String(",VERTICAL,"))) << setting.toStdString();
        EXPECT_TRUE(setting.contains(QLatin1String(",(Ask),None,"))) << setting.toStdString();
        view->LoadSpreadSettings(setting);
        EXPECT_EQ(grid.GetItemText(1, COcSpreadView::ColName), vertical);
        EXPECT_EQ(grid.GetItemText(1, COcSpreadView::ColPrice), ask);
        EXPECT_EQ(grid.GetItemText(1, COcSpreadView::ColPriceType), none);
        grid.SetItemText(1, COcSpreadView::ColPrice, ShownPriceWords(QStringLiteral("MKT")));
        setting = view->SaveSpreadSettings();
        EXPECT_TRUE(setting.contains(QLatin1String(",DAY,"))) << setting.toStdString();
        EXPECT_TRUE(setting.contains(QLatin1String(",MKT,"))) << setting.toStdString();
        view->LoadSpreadSettings(setting);
        EXPECT_EQ(grid.GetItemText(1, COcSpreadView::ColTif), day);
        EXPECT_EQ(grid.GetItemText(1, COcSpreadView::ColPrice), ShownPriceWords(QStringLiteral("MKT")));
    }
}

TEST_F(OcSpreadViewTest, FiveThousandAndOneSpreadsLoadFiveThousand)
{
    QStringList lines;
    for (int n = 1; n <= SpreadList::MaxSpreads + 1; ++n)
        lines << QStringLiteral("%1,S%1,B,XYZ,A1,CBOE,DAY,(Ask),,,B,O,1,XYZ 250117C100,0,1,40936,").arg(n);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.txt"));
    ASSERT_TRUE(DataFile::WriteLines(path, lines));
    // A progress window says the list loads, a step a spread, and stops at 100.
    QString title, text;
    int calls = 0, first = -1, highest = 0;
    view->m_loadProgress = [&](CProgressWnd& progress) {
        title = progress.GetTitle();
        text = progress.GetTextCtrl().GetWindowText();
        ++calls;
        highest = std::max(highest, progress.GetPos());
        if (calls == 1) first = progress.GetPos();
    };
    ASSERT_TRUE(view->LoadSpreadFile(path));
    view->m_loadProgress = nullptr;
    EXPECT_EQ(title, "Load Spread List");
    EXPECT_EQ(text, "Loading Spreads...");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(calls, SpreadList::MaxSpreads + 1);
    EXPECT_EQ(view->SpreadCount(), SpreadList::MaxSpreads);
    // Each leg asks its own quote.
    EXPECT_EQ(requests.filter(QStringLiteral("leg ")).size(), SpreadList::MaxSpreads);
    EXPECT_EQ(largestRequest, 1);
    // Only the legs in sight have a window; the others hold their legs all the same.
    const int last = SpreadList::MaxSpreads - 1;
    const auto windows = [&] { return view->Grid().GetViewport()->findChildren<QWidget*>().size(); };
    const qsizetype inSight = windows();
    EXPECT_LT(inSight, 100);
    ASSERT_EQ(view->LegFacts(last).size(), 1u);
    EXPECT_EQ(view->LegFacts(last)[0].side, QStringLiteral("BUY"));
    view->Grid().EnsureVisible(COcSpreadView::SpreadRowOf(last) + 1, COcSpreadView::ColName);
    EXPECT_GT(windows(), inSight);
    ASSERT_NE(view->LegGrid(last)->GetWidget(), nullptr);
    EXPECT_TRUE(view->LegGrid(last)->GetWidget()->isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              QStringLiteral("Unable to load entire spread list.  Number of spreads in list exceeds maximum "
                             "allowable."));
}

// A leg grid's last column fills the leg grid laid over its row.
TEST_F(OcSpreadViewTest, TheLastLegColumnFillsTheLegGrid)
{
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    CGridCtrl* legs = view->LegGrid(0);
    ASSERT_NE(legs, nullptr);
    const auto total = [&] {
        int sum = 0;
        for (int c = 0; c < legs->GetColumnCount(); ++c)
            sum += legs->GetColumnWidth(c);
        return sum;
    };
    ASSERT_TRUE(WaitFor([&] { return legs->GetWidget() && legs->GetWidget()->isVisible(); }, 5000));
    EXPECT_GT(legs->GetClientWidth(), 680);
    EXPECT_EQ(total(), legs->GetClientWidth());
}

// A leg grid lies over its leg row from the second column, as wide as the spread grid's columns
// together less 18 pixels, whatever the width of the first column.
TEST_F(OcSpreadViewTest, ALegGridIsTheColumnsLessEighteenPixelsWide)
{
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    CGridCtrl* legs = view->LegGrid(0);
    ASSERT_NE(legs, nullptr);
    ASSERT_TRUE(WaitFor([&] { return legs->GetWidget() && legs->GetWidget()->isVisible(); }, 5000));
    CGridCtrl& grid = view->Grid();
    for (const int first : {17, 40}) {
        SCOPED_TRACE(first);
        grid.SetColumnWidth(0, first);
        PumpEvents(20);
        int columns = 0;
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            columns += grid.GetColumnWidth(c);
        const QRect placed = legs->GetWidget()->geometry();
        EXPECT_EQ(placed.width(), columns - 18);
        EXPECT_EQ(placed.left(), grid.GetCellRect(2, 1).left());
    }
}

// The send button stays at the pane's right edge as the pane is sized, and never closer than 69
// pixels to Save.
TEST_F(OcSpreadViewTest, TheSendButtonKeepsToTheRightEdge)
{
    CWnd* send = view->GetDlgItem(SpreadMonitorIds::IdcSmOcSpreadSend);
    CWnd* save = view->GetDlgItem(SpreadMonitorIds::IdcSmOcSpreadSave);
    ASSERT_TRUE(send && send->GetWidget() && save && save->GetWidget());
    const QSize size = send->GetWidget()->size();
    for (int width : {900, 1300, 700}) {
        view->MoveWindow(0, 0, width, 300);
        PumpEvents(5);
        const QRect b = send->GetWidget()->geometry();
        EXPECT_EQ(b.size(), size) << width;
        EXPECT_EQ(b.x() + b.width(), view->GetClientRect().width() - 2) << width;
    }
    view->MoveWindow(0, 0, 100, 300);
    PumpEvents(5);
    const QRect s = save->GetWidget()->geometry();
    EXPECT_EQ(send->GetWidget()->x(), s.x() + s.width() + 69);
}

TEST_F(OcSpreadViewTest, SendRefusals)
{
    view->OnSendSpreads();
    EXPECT_EQ(messages.value(0), QStringLiteral("Please select one or more valid spreads."));
    const int row = view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    // Both legs bought: not a vertical; No leaves it, nothing goes.
    view->FlipSpread(row);
    view->FlipSpread(row);
    CGridCtrl* legs = view->LegGrid(0);
    legs->SetItemText(2, COcSpreadView::LegSide, legs->GetItemText(1, COcSpreadView::LegSide));
    messages.clear();
    view->SendSpread(row);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The legs do not match the spread type selected.")));
    EXPECT_EQ(view->Grid().GetItemText(row, COcSpreadView::ColName), QStringLiteral("VERTICAL"));
    // Yes makes it CUSTOM; the account is missing.
    answer = IDYES;
    messages.clear();
    view->SendSpread(row);
    EXPECT_EQ(view->Grid().GetItemText(row, COcSpreadView::ColName), QStringLiteral("CUSTOM"));
    EXPECT_EQ(view->Grid().GetItemData(row, COcSpreadView::ColName), quintptr(40936));
    EXPECT_EQ(messages.value(1), QStringLiteral("Please enter or select an account."));
    EXPECT_TRUE(sent.isEmpty());

    // In Chinese the new name shows in the language; the stored form keeps its code.
    const ScopeExit english([] { LoadTestLanguage(false); });
    ASSERT_TRUE(LoadTestLanguage(true));
    view->LoadSpreadSettings(QString());
    const int second =
        view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    legs = view->LegGrid(0);
    legs->SetItemText(2, COcSpreadView::LegSide, legs->GetItemText(1, COcSpreadView::LegSide));
    view->SendSpread(second);
    EXPECT_EQ(view->Grid().GetItemText(second, COcSpreadView::ColName), QStringLiteral("自定义"));
    EXPECT_TRUE(view->SaveSpreadSettings().startsWith(QStringLiteral("40936,CUSTOM,")))
        << view->SaveSpreadSettings().toStdString();
}

TEST_F(OcSpreadViewTest, APriceWordLocksThePriceTypeAndOnlyAStopLimitTakesAStopLimitPrice)
{
    const int row = view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    CGridCtrl& grid = view->Grid();
    const QStringList prices = grid.GetOptions(row, COcSpreadView::ColPrice);    // (Bid), (Ask), MKT, MKT CLO
    const QStringList types = grid.GetOptions(row, COcSpreadView::ColPriceType); // STP, STP LMT, CLO, None
    ASSERT_EQ(prices.size(), 4);
    EXPECT_EQ(prices[3], ShownPriceWords(QStringLiteral("MKT CLO")));
    ASSERT_EQ(types.size(), 4);
    EXPECT_EQ(types[2], ShownPriceWords(QStringLiteral("CLO")));
    EXPECT_EQ(grid.GetOptions(row, COcSpreadView::ColTif).size(), 8);
    {
        // The station's lists choose the words offered.
        const ScopeExit restore([this] { store.LoadPriceTypes(); });
        store.m_PriceChoices.removeAll(QStringLiteral("MKT CLO"));
        store.m_StopTypes = QStringList({QStringLiteral("STP LMT")});
        store.m_Tifs = QStringList({QStringLiteral("IOC"), QStringLiteral("DAY")});
        const int other =
            view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
        EXPECT_EQ(grid.GetOptions(other, COcSpreadView::ColPrice), prices.mid(0, 3));
        EXPECT_EQ(grid.GetOptions(other, COcSpreadView::ColPriceType), QStringList({types[1], types[3]}));
        EXPECT_EQ(grid.GetOptions(other, COcSpreadView::ColTif),
                  QStringList({ShownTif(QStringLiteral("DAY")), ShownTif(QStringLiteral("IOC"))}));
    }
    const auto locked = [&](int col) { return grid.IsItemReadOnly(row, col); };
    // A new spread is priced off the market: a type may be chosen, a stop-limit price not yet.
    EXPECT_FALSE(locked(COcSpreadView::ColPriceType));
    EXPECT_TRUE(locked(COcSpreadView::ColStpLmtPrice));

    grid.EditCellText(row, COcSpreadView::ColPriceType, types[0]);
    grid.EditCellText(row, COcSpreadView::ColPriceType, types[1]);
    EXPECT_FALSE(locked(COcSpreadView::ColStpLmtPrice));
    grid.EditCellText(row, COcSpreadView::ColStpLmtPrice, UserNumber::FromPlain(QStringLiteral("1.5")));
    // Another type empties and locks the stop-limit price.
    grid.EditCellText(row, COcSpreadView::ColPriceType, types[0]);
    EXPECT_TRUE(locked(COcSpreadView::ColStpLmtPrice));
    EXPECT_TRUE(grid.GetItemText(row, COcSpreadView::ColStpLmtPrice).isEmpty());
    grid.EditCellText(row, COcSpreadView::ColPriceType, types[1]);
    grid.EditCellText(row, COcSpreadView::ColStpLmtPrice, UserNumber::FromPlain(QStringLiteral("1.5")));

    // A market word empties and locks the type, and with it the stop-limit price.
    grid.EditCellText(row, COcSpreadView::ColPrice, prices[0]);
    grid.EditCellText(row, COcSpreadView::ColPrice, prices[2]);
    EXPECT_TRUE(locked(COcSpreadView::ColPriceType));
    EXPECT_TRUE(grid.GetItemText(row, COcSpreadView::ColPriceType).isEmpty());
    EXPECT_TRUE(locked(COcSpreadView::ColStpLmtPrice));
    EXPECT_TRUE(grid.GetItemText(row, COcSpreadView::ColStpLmtPrice).isEmpty());
    // A price off the bid, or a number in the user's separator, takes a type again.
    for (const QString& price : {prices[0], UserNumber::FromPlain(QStringLiteral(".5"))}) {
        grid.EditCellText(row, COcSpreadView::ColPrice, prices[2]);
        grid.EditCellText(row, COcSpreadView::ColPrice, price);
        EXPECT_FALSE(locked(COcSpreadView::ColPriceType)) << price.toStdString();
        EXPECT_TRUE(locked(COcSpreadView::ColStpLmtPrice)) << price.toStdString();
    }
}

TEST_F(OcSpreadViewTest, DestAndAcctOfferTheEnabledOptionRoutesAndTheSortedAccounts)
{
    CBaseCache& cache = GlobalCache();
    const size_t routesBefore = cache.m_destProperties.size();
    const ScopeExit restore([&] {
        cache.m_destProperties.erase(cache.m_destProperties.begin() + std::ptrdiff_t(routesBefore),
                                     cache.m_destProperties.end());
        cache.m_accounts.clear();
    });
    const auto addRoute = [&](const char* name, char instrument, char type, bool enabled) {
        auto route = MakeOwned<CPropDestItemEx>();
        route->m_Dest = route->m_RealDest = QString::fromLatin1(name);
        route->m_Instrument = instrument;
        route->m_Type = type;
        route->m_Selected = enabled;
        cache.m_destProperties.push_back(std::move(route));
    };
    addRoute("CBOE", 'O', 'O', true);
    addRoute("*", 'O', 'O', true);
    addRoute("ALGO", 'O', 'A', true);
    addRoute("OFF", 'O', 'O', false);
    addRoute("NSDQ", 'E', 'O', true);
    addRoute("ARCA", 'O', 'O', true);
    for (const char* id : {"ZED1", "ABC1"}) {
        auto account = std::make_unique<CAcctItem>();
        account->m_Acct = QString::fromLatin1(id);
        cache.m_accounts[account->m_Acct] = std::move(account);
    }
    const int row = view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    CGridCtrl& grid = view->Grid();
    EXPECT_EQ(grid.GetOptions(row, COcSpreadView::ColDest), QStringList({"CBOE", "ARCA"}));
    EXPECT_EQ(grid.GetOptions(row, COcSpreadView::ColAcct), QStringList({"ABC1", "ZED1"}));
    // With no listing route for equities, the options' route, with its account and time in force.
    {
        const ScopeExit dropRoutes([&] { cache.m_listExchInfo.clear(); });
        auto listing = MakeOwned<CListExchInfo>();
        listing->m_ListExch = QStringLiteral("*");
        listing->m_Inst = u'O';
        listing->m_Dest = QStringLiteral("ARCA");
        cache.m_listExchInfo.insert_or_assign(QStringLiteral("*_O"), std::move(listing));
        CPropDestItemEx& arca = *cache.m_destProperties[routesBefore + 5];
        arca.m_DefAcct = QStringLiteral("ZED1");
        arca.m_DefTif = QStringLiteral("GTC");
        const int second =
            view->NewSpreadFromChain(40924, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
        EXPECT_EQ(grid.GetItemText(second, COcSpreadView::ColDest), QStringLiteral("ARCA"));
        EXPECT_EQ(grid.GetItemText(second, COcSpreadView::ColAcct), QStringLiteral("ZED1"));
        EXPECT_EQ(grid.GetItemText(second, COcSpreadView::ColTif), QStringLiteral("GTC"));
    }
    // The order settings changed: the rows take the routes as they are now.
    addRoute("PHLX", 'O', 'O', true);
    view->RefreshDestinationLists();
    EXPECT_EQ(grid.GetOptions(row, COcSpreadView::ColDest), QStringList({"CBOE", "ARCA", "PHLX"}));
}

TEST_F(OcSpreadViewTest, TheContextMenuCommandsFollowTheirRules)
{
    using namespace SpreadMonitorIds;
    const CSwRow& c100 = *chain.Find(kSrJan, 'C', 100);
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), c100, chain);
    view->NewSpreadFromChain(40936, QStringLiteral("CUSTOM"), c100, chain, 2, true);
    view->NewSpreadFromChain(40908, QStringLiteral("COVERED CALL"), c100, chain);
    view->NewSpreadFromChain(40936, QStringLiteral("CUSTOM"), c100, chain, 1, false);
    ASSERT_EQ(view->SpreadCount(), 4);
    ASSERT_EQ(view->LegFacts(1).size(), 3u);
    ASSERT_TRUE(view->LegFacts(1)[2].stock);
    ASSERT_TRUE(view->LegFacts(2)[1].stock);

    // Each right-clicked leg (spread, leg row) and what the menu enables there.
    struct Target {
        int spread, legRow;
        bool addLeg, addEquity, toggleEquity, deleteLeg;
    };
    for (const Target& t : {Target{0, 1, false, false, false, false}, Target{1, 1, true, false, false, true},
                            Target{1, 3, true, false, true, true}, Target{2, 2, false, false, false, false},
                            Target{3, 1, true, true, false, false}}) {
        view->SetMenuTarget(-1, view->LegGrid(t.spread), t.legRow, COcSpreadView::LegSide);
        EXPECT_EQ(view->Grid().GetFocusCell().row, COcSpreadView::SpreadRowOf(t.spread));
        EXPECT_EQ(view->IsMenuCommandEnabled(IdcSmOcAddLeg), t.addLeg) << t.spread << " " << t.legRow;
        EXPECT_EQ(view->IsMenuCommandEnabled(IdcSmOcAddEquityLeg), t.addEquity) << t.spread << " " << t.legRow;
        // Only the unskinned build greys "Toggle Equity Leg" where it cannot act.
        EXPECT_TRUE(view->IsMenuCommandEnabled(IdcSmOcToggleEquityLeg)) << t.spread << " " << t.legRow;
        {
            ScopedBuild unskinned(true);
            EXPECT_EQ(view->IsMenuCommandEnabled(IdcSmOcToggleEquityLeg), t.toggleEquity)
                << t.spread << " " << t.legRow;
        }
        EXPECT_EQ(view->IsMenuCommandEnabled(IdcSmOcDeleteLeg), t.deleteLeg) << t.spread << " " << t.legRow;
        EXPECT_TRUE(view->IsMenuCommandEnabled(IdcSmOcDeleteSpread));
    }
    // A click on a spread row itself has no leg.
    view->SetMenuTarget(COcSpreadView::SpreadRowOf(1));
    EXPECT_FALSE(view->HasMenuLeg());
    EXPECT_FALSE(view->IsMenuCommandEnabled(IdcSmOcDeleteLeg));
    EXPECT_TRUE(view->IsMenuCommandEnabled(IdcSmOcAddLeg));

    // Chosen on an option leg or on a covered call's stock leg, it changes nothing.
    for (const Target& t : {Target{1, 1, true, false, false, true}, Target{2, 2, false, false, false, false}}) {
        view->SetMenuTarget(-1, view->LegGrid(t.spread), t.legRow, COcSpreadView::LegSide);
        view->OnMenuCommand(IdcSmOcToggleEquityLeg);
        EXPECT_TRUE(view->LegFacts(t.spread)[size_t(t.legRow - 1)].switchedOn) << t.spread << " " << t.legRow;
        EXPECT_FALSE(view->LegGrid(t.spread)->IsItemReadOnly(t.legRow, COcSpreadView::LegRatio))
            << t.spread << " " << t.legRow;
    }
    // The custom spread's stock leg switched off and on again.
    view->SetMenuTarget(-1, view->LegGrid(1), 3, COcSpreadView::LegSide);
    view->OnMenuCommand(IdcSmOcToggleEquityLeg);
    EXPECT_FALSE(view->LegFacts(1)[2].switchedOn);
    EXPECT_TRUE(view->LegGrid(1)->IsItemReadOnly(3, COcSpreadView::LegRatio));
    view->OnMenuCommand(IdcSmOcToggleEquityLeg);
    EXPECT_TRUE(view->LegFacts(1)[2].switchedOn);
    // Delete Leg takes the clicked leg; Add Leg puts a bought option leg of ratio 1 before the stock leg.
    view->SetMenuTarget(-1, view->LegGrid(1), 1, COcSpreadView::LegSide);
    view->OnMenuCommand(IdcSmOcDeleteLeg);
    ASSERT_EQ(view->LegFacts(1).size(), 2u);
    EXPECT_EQ(view->LegGrid(1)->GetRowCount(), 3);
    view->OnMenuCommand(IdcSmOcAddLeg);
    std::vector<COcLegFacts> legs = view->LegFacts(1);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[1].side, QStringLiteral("BUY"));
    EXPECT_EQ(legs[1].ratioText, QStringLiteral("1"));
    EXPECT_EQ(legs[1].quote, nullptr);
    EXPECT_TRUE(legs[2].stock);
    EXPECT_FALSE(view->IsReady(1)); // the new leg has no option yet
    // The one-leg custom spread takes a stock leg, bound to its underlying's text.
    view->SetMenuTarget(-1, view->LegGrid(3), 1, COcSpreadView::LegSide);
    view->OnMenuCommand(IdcSmOcAddEquityLeg);
    legs = view->LegFacts(3);
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_TRUE(legs[1].stock);
    EXPECT_FALSE(view->IsMenuCommandEnabled(IdcSmOcAddEquityLeg));

    // Collapse All then Expand All: every spread ends as asked whatever each was.
    view->ToggleLegs(0);
    view->OnMenuCommand(IdcSmOcCollapseAll);
    for (int i = 0; i < view->SpreadCount(); ++i) {
        EXPECT_FALSE(view->IsExpanded(i)) << i;
        EXPECT_EQ(view->Grid().GetRowHeight(COcSpreadView::SpreadRowOf(i) + 1), 0) << i;
    }
    view->ToggleLegs(2);
    view->OnMenuCommand(IdcSmOcExpandAll);
    for (int i = 0; i < view->SpreadCount(); ++i)
        EXPECT_TRUE(view->IsExpanded(i)) << i;

    // Delete Spread with the focus on a leg row: that spread and its legs go, the next moves up.
    view->Grid().SetFocusCell(COcSpreadView::SpreadRowOf(2) + 1, COcSpreadView::ColName);
    view->OnMenuCommand(IdcSmOcDeleteSpread);
    ASSERT_EQ(view->SpreadCount(), 3);
    EXPECT_EQ(view->Grid().GetRowCount(), 7);
    EXPECT_EQ(view->LegFacts(2).size(), 2u);
    EXPECT_EQ(view->Grid().GetItemText(COcSpreadView::SpreadRowOf(2), COcSpreadView::ColName),
              QStringLiteral("CUSTOM"));

    // Delete All Spreads asks; No keeps them, Yes empties the grid.
    answer = IDNO;
    view->OnMenuCommand(IdcSmOcDeleteAllSpreads);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Are you sure you want to delete all of the entries?"));
    EXPECT_EQ(view->SpreadCount(), 3);
    answer = IDYES;
    view->OnMenuCommand(IdcSmOcDeleteAllSpreads);
    EXPECT_EQ(view->SpreadCount(), 0);
    EXPECT_EQ(view->Grid().GetRowCount(), 1);
    EXPECT_FALSE(view->IsMenuCommandEnabled(IdcSmOcDeleteAllSpreads));
}

TEST_F(OcSpreadViewTest, TheMenuKeyOpensTheContextMenuOfTheFocusedSpread)
{
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    view->Grid().SetFocusCell(1, COcSpreadView::ColName);
    QStringList shown;
    for (const bool shiftF10 : {false, true}) {
        // Only the unskinned build greys "Toggle Equity Leg" where it cannot act.
        ScopedBuild build(shiftF10);
        shown.clear();
        OnNextPopupMenu([&](QMenu* menu) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) shown << (a->isEnabled() ? a->text() : QLatin1Char('-') + a->text());
            menu->close();
        });
        MSG msg{};
        msg.hwnd = view->Grid().GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = shiftF10 ? VK_F10 : VK_APPS;
        if (shiftF10) Keys::SetKeyDown(VK_SHIFT, true);
        EXPECT_TRUE(view->PreTranslateMessage(&msg));
        if (shiftF10) Keys::SetKeyDown(VK_SHIFT, false);
        EXPECT_EQ(shown, (QStringList{"-Add Leg", "-Add Equity Leg",
                                      shiftF10 ? "-Toggle Equity Leg" : "Toggle Equity Leg", "-Delete Leg",
                                      "Delete Spread", "Delete All Spreads", "Expand All", "Collapse All", "Select All",
                                      "Reset Column Widths"}))
            << shiftF10;
    }
}

TEST_F(OcSpreadViewTest, LegsResolveAgainstTheUnderlyingsOptionList)
{
    using namespace SpreadMonitorIds;
    const CSwRow& c100 = *chain.Find(kSrJan, 'C', 100);
    view->NewSpreadFromChain(40936, QStringLiteral("CUSTOM"), c100, chain, 1, false);
    view->NewSpreadFromChain(40936, QStringLiteral("CUSTOM"), c100, chain, 1, false);
    // Two spreads of one underlying ask for its list once; its chain leg was quoted, so not again.
    EXPECT_EQ(requests, QStringList{QStringLiteral("list XYZ@$")});
    // A reply of another request is not the monitor's.
    view->OnLegQuoteReply(*OptionListReply(0));
    EXPECT_FALSE(view->HasOptionList(QStringLiteral("XYZ")));
    view->OnLegQuoteReply(*OptionListReply());
    ASSERT_TRUE(view->HasOptionList(QStringLiteral("XYZ")));

    // Add Leg: a blank option leg offered the list's expirations in date order, no strike yet.
    view->SetMenuTarget(COcSpreadView::SpreadRowOf(0));
    view->OnMenuCommand(IdcSmOcAddLeg);
    CGridCtrl& legs = *view->LegGrid(0);
    ASSERT_EQ(legs.GetRowCount(), 3);
    const QStringList months{QStringLiteral("Jan 17, 20"), QStringLiteral("Jan 18, 30"), QStringLiteral("Feb 15, 30")};
    EXPECT_EQ(legs.GetOptions(2, COcSpreadView::LegExpiration), months);
    EXPECT_TRUE(legs.GetOptions(2, COcSpreadView::LegStrike).isEmpty());
    EXPECT_EQ(legs.GetItemBkColour(2, COcSpreadView::LegStrike), COcSpreadView::NotReadyColour);
    EXPECT_FALSE(view->IsReady(0));
    // The chain's leg of an expiration the list lacks keeps its option but offers no strike.
    EXPECT_TRUE(view->IsLegBound(0, 1));

    // The trader picks January, the 100 strike and CALL: the option is asked for, unbound meanwhile.
    requests.clear();
    legs.EditCellText(2, COcSpreadView::LegExpiration, QStringLiteral("Jan 18, 30"));
    EXPECT_EQ(legs.GetOptions(2, COcSpreadView::LegStrike),
              (QStringList{"95.00", "100.00", "102.50", "105.00", "110.00 (XYZ7)"}));
    legs.EditCellText(2, COcSpreadView::LegStrike, QStringLiteral("100.00"));
    EXPECT_TRUE(requests.isEmpty()); // no type yet: nothing matches
    legs.EditCellText(2, COcSpreadView::LegCallPut, QStringLiteral("CALL"));
    const QString jan100 = LegSymbol(kLjan, 'C', 100);
    EXPECT_EQ(requests, QStringList{"leg " + jan100 + "@O"});
    EXPECT_FALSE(view->IsLegBound(0, 2));
    EXPECT_TRUE(legs.GetItemText(2, COcSpreadView::LegBid).isEmpty());

    // The other spread's leg takes the same option by a drop; one reply binds both legs.
    view->SetLegOption(1, 1, jan100, QStringLiteral("XYZ"));
    EXPECT_EQ(view->LegGrid(1)->GetItemText(1, COcSpreadView::LegStrike), QStringLiteral("100.00"));
    EXPECT_EQ(view->LegGrid(1)->GetItemText(1, COcSpreadView::LegExpiration), QStringLiteral("Jan 18, 30"));
    view->OnLegQuoteReply(*LegReply(jan100, kLjan, 'C', 100, 1.00, 1.05));
    EXPECT_TRUE(view->IsLegBound(0, 2));
    EXPECT_TRUE(view->IsLegBound(1, 1));
    EXPECT_TRUE(view->IsReady(0));
    EXPECT_EQ(legs.GetItemBkColour(2, COcSpreadView::LegStrike), RGB(24, 24, 24));
    // Its quote reaches the spread's prices on the next refresh: the chain leg 2.00/2.10, the new 1.00/1.05.
    view->RefreshDirtySpreads();
    EXPECT_EQ(legs.GetItemText(2, COcSpreadView::LegBid), QStringLiteral("1.00"));
    EXPECT_EQ(view->Grid().GetItemText(1, COcSpreadView::ColImpBidAsk), QStringLiteral("3.00/3.15"));
    // An update marks it again.
    GlobalCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(jan100, 'O'))->m_BidPrice = 1.50;
    view->OnLegQuoteUpdate(jan100);
    view->RefreshDirtySpreads();
    EXPECT_EQ(view->Grid().GetItemText(1, COcSpreadView::ColImpBidAsk), QStringLiteral("3.50/3.15"));

    // Edits of a bound leg: each unbinds it and names the option its cells now say.
    struct Edit {
        int col;
        const char* text;
        const char* strikeAfter;
        QString asked; // empty: nothing matches
    };
    for (const Edit& e :
         {Edit{COcSpreadView::LegCallPut, "PUT", "100.00", "leg " + LegSymbol(kLjan, 'P', 100) + "@O"},
          Edit{COcSpreadView::LegExpiration, "Feb 15, 30", "100.00", "leg " + LegSymbol(kLfeb, 'P', 100) + "@O"},
          Edit{COcSpreadView::LegStrike, "", "", QString()},
          Edit{COcSpreadView::LegExpiration, "Jan 18, 30", "", QString()}}) {
        requests.clear();
        legs.EditCellText(2, e.col, QString::fromLatin1(e.text));
        EXPECT_EQ(legs.GetItemText(2, COcSpreadView::LegStrike), QString::fromLatin1(e.strikeAfter)) << e.text;
        EXPECT_EQ(requests, e.asked.isEmpty() ? QStringList() : QStringList{e.asked}) << e.text;
        EXPECT_FALSE(view->IsLegBound(0, 2)) << e.text;
        EXPECT_FALSE(view->IsReady(0)) << e.text;
    }
    // A strike the new month lacks is emptied: February has only 100.
    legs.EditCellText(2, COcSpreadView::LegStrike, QStringLiteral("102.50"));
    legs.EditCellText(2, COcSpreadView::LegExpiration, QStringLiteral("Feb 15, 30"));
    EXPECT_TRUE(legs.GetItemText(2, COcSpreadView::LegStrike).isEmpty());

    // An expired option is not bound; a symbol no list holds leaves the leg empty.
    const QString expired = LegSymbol("20200117", 'C', 100);
    view->SetLegOption(1, 1, expired, QStringLiteral("XYZ"));
    view->OnLegQuoteReply(*LegReply(expired, "20200117", 'C', 100, 1.00, 1.05));
    EXPECT_FALSE(view->IsLegBound(1, 1));
    requests.clear();
    view->SetLegOption(1, 1, QStringLiteral("ABC 300118C100"), QStringLiteral("ABC"));
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(view->LegGrid(1)->GetItemText(1, COcSpreadView::LegExpiration).isEmpty());
    EXPECT_FALSE(view->UsesSymbol(expired));
}

TEST_F(OcSpreadViewTest, ClicksOnLegsSelectSpreadsAndAnOptionDroppedOnALegTakesIt)
{
    using namespace SpreadMonitorIds;
    const CSwRow& c100 = *chain.Find(kSrJan, 'C', 100);
    for (int i = 0; i < 3; ++i)
        view->NewSpreadFromChain(40936, QStringLiteral("CUSTOM"), c100, chain, 2, false);
    CGridCtrl& grid = view->Grid();
    // The middle spread is of another underlying, hidden by the filter.
    grid.SetItemText(COcSpreadView::SpreadRowOf(1), COcSpreadView::ColUnder, QStringLiteral("ABC"));
    view->CheckDlgButton(IdcSmOcSpreadFilter, BST_CHECKED);
    view->SendMessage(WM_COMMAND, IdcSmOcSpreadFilter);
    view->ApplyRowFilter(QStringLiteral("XYZ"));
    const auto selected = [&] {
        QString marks;
        for (int i = 0; i < view->SpreadCount(); ++i)
            marks += grid.IsCellSelected(COcSpreadView::SpreadRowOf(i), COcSpreadView::ColNode) ? u'x' : u'-';
        return marks;
    };
    // (spread clicked, key held, selection after)
    struct Click {
        int index;
        int key;
        const char* after;
    };
    for (const Click& c : {Click{0, 0, "x--"}, Click{2, VK_CONTROL, "x-x"}, Click{0, VK_CONTROL, "--x"},
                           Click{1, VK_CONTROL, "-xx"}, Click{2, VK_SHIFT, "x-x"}, Click{1, 0, "-x-"}}) {
        if (c.key) Keys::SetKeyDown(c.key, true);
        view->OnLegsClicked(c.index);
        if (c.key) Keys::SetKeyDown(c.key, false);
        EXPECT_EQ(selected().toStdString(), c.after) << c.index << " " << c.key;
    }
    EXPECT_EQ(grid.GetFocusCell().row, COcSpreadView::SpreadRowOf(1));

    // A drop: nothing without a selected leg; an option of another underlying only moves the
    // selection; an option of the spread's underlying (a strike with a point) goes to the leg.
    view->OnLegQuoteReply(*OptionListReply());
    CGridCtrl& legs = *view->LegGrid(0);
    CSymbolDragList drag;
    drag.m_symbols << LegSymbol(kLjan, 'C', 102.5) + QStringLiteral(".O");
    drag.m_secondTexts << QStringLiteral("XYZ");
    requests.clear();
    view->DropOnLegs(0, drag.Encode());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(legs.GetItemText(2, COcSpreadView::LegStrike).isEmpty()); // the custom spread's blank leg
    CSymbolDragList other;
    other.m_symbols << QStringLiteral("ABC 300118C100.O");
    other.m_secondTexts << QStringLiteral("ABC");
    legs.SetSelectedRange(2, 0, 2, COcSpreadView::LegColCount - 1);
    view->DropOnLegs(0, other.Encode());
    EXPECT_FALSE(legs.IsCellSelected(2, COcSpreadView::LegSide));
    EXPECT_EQ(grid.GetFocusCell().row, COcSpreadView::SpreadRowOf(0));
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(legs.GetItemText(2, COcSpreadView::LegStrike).isEmpty());
    legs.SetSelectedRange(2, 0, 2, COcSpreadView::LegColCount - 1);
    view->DropOnLegs(0, drag.Encode());
    EXPECT_EQ(requests, QStringList{"leg " + LegSymbol(kLjan, 'C', 102.5) + "@O"});
    EXPECT_EQ(legs.GetItemText(2, COcSpreadView::LegStrike), QStringLiteral("102.50"));
    EXPECT_EQ(legs.GetItemText(2, COcSpreadView::LegExpiration), QStringLiteral("Jan 18, 30"));
    EXPECT_FALSE(view->IsLegBound(0, 2));
}

// The file dialogs' answers: a path, or Cancel (empty).
QString g_dialogPath;
QString g_proposed;
QString AnswerWithPath(const CFileDialog& dlg)
{
    g_proposed = dlg.m_fileName;
    return g_dialogPath;
}

TEST_F(OcSpreadViewTest, ListFileDialogsAndColumnWidths)
{
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
    QTemporaryDir dir;
    g_dialogPath = dir.filePath(QStringLiteral("mine.txt"));
    CFileDialog::s_answer = &AnswerWithPath;
    view->OnSaveSpreads();
    EXPECT_TRUE(QFile::exists(g_dialogPath));
    EXPECT_EQ(view->ListFile(), g_dialogPath);
    // Load... proposes the last list; Cancel keeps the spreads.
    g_dialogPath.clear();
    view->OnLoadSpreads();
    EXPECT_EQ(g_proposed, view->ListFile());
    EXPECT_EQ(view->SpreadCount(), 1);
    g_dialogPath = view->ListFile();
    view->OnLoadSpreads();
    EXPECT_EQ(view->SpreadCount(), 1);
    CFileDialog::s_answer = nullptr;

    // Saved widths: both lists come back; a list of the wrong length or a bad width is not taken.
    const QString spreads = QStringLiteral("17 150 60 40 50 84 84 84 110 80 90 80 60");
    const QString legs = QStringLiteral("70 80 60 110 60 80 60 80 80");
    view->SetColumnWidths(spreads, legs);
    EXPECT_EQ(view->SpreadColumnWidths(), spreads);
    EXPECT_EQ(view->LegColumnWidths(), legs);
    view->SetColumnWidths(QStringLiteral("1 2 3"), QStringLiteral("70 80 60 110 60 80 60 80 x"));
    EXPECT_EQ(view->SpreadColumnWidths(), spreads);
    EXPECT_EQ(view->LegColumnWidths(), legs);
    view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 105), chain);
    EXPECT_EQ(view->LegGrid(1)->GetColumnWidth(COcSpreadView::LegExpiration), 110);
    view->SetMenuTarget(1);
    view->OnMenuCommand(SpreadMonitorIds::IdcSmOcResetWidths);
    EXPECT_EQ(view->SpreadColumnWidths(), QStringLiteral("17 160 60 40 60 84 84 84 120 80 80 80 60"));
    EXPECT_EQ(view->LegColumnWidths(), QStringLiteral("80 80 60 100 60 80 60 80 80"));
    // A leg column sized by mouse in the second spread's legs: its last column fills the leg grid and
    // the first spread's legs (whose widths are saved) take the widths.
    CGridCtrl& second = *view->LegGrid(1);
    const QRect heading = second.GetCellRect(0, COcSpreadView::LegStrike);
    const QPoint edge(heading.right() + 1, heading.center().y());
    QWidget* viewport = second.GetViewport();
    for (auto [type, at] :
         {std::pair{QEvent::MouseButtonPress, edge}, std::pair{QEvent::MouseMove, edge + QPoint(40, 0)},
          std::pair{QEvent::MouseButtonRelease, edge + QPoint(40, 0)}}) {
        QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton),
                      Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
    EXPECT_EQ(second.GetColumnWidth(COcSpreadView::LegStrike), 100);
    int sum = 0;
    for (int c = 0; c < COcSpreadView::LegColCount; ++c)
        sum += second.GetColumnWidth(c);
    EXPECT_GE(sum, second.GetClientWidth());
    EXPECT_EQ(view->LegGrid(0)->GetColumnWidth(COcSpreadView::LegStrike), 100);
    EXPECT_EQ(view->LegGrid(0)->GetColumnWidth(COcSpreadView::LegSpare),
              second.GetColumnWidth(COcSpreadView::LegSpare));
    // Without a spread there are no leg widths to save.
    answer = IDYES;
    view->OnMenuCommand(SpreadMonitorIds::IdcSmOcDeleteAllSpreads);
    EXPECT_TRUE(view->LegColumnWidths().isEmpty());
}

TEST_F(OcSpreadViewTest, TheSpreadDialogOffersTheTypesNameAndChecksWhatIsTyped)
{
    using namespace SpreadMonitorIds;
    struct Case {
        int type;
        int legs;
        bool equity;
        const char* caption;
        bool legsEnabled;
        const char* typedName;
        const char* typedLegs;
        const char* refusal; // empty: OK
    };
    const std::vector<Case> cases{
        {40913, 2, false, "VERTICAL SPREAD", false, nullptr, nullptr, ""},
        {40923, 2, true, "STRANGLE SPREAD", false, nullptr, nullptr, ""},
        {40936, 2, false, "CUSTOM SPREAD", true, "mine", "12", ""},
        {40936, 2, false, "CUSTOM SPREAD", true, "", "2", "Please enter spread name."},
        {40936, 2, false, "CUSTOM SPREAD", true, "A,B", "2", "The spread name may not hold ',' or '~'."},
        {40936, 2, false, "CUSTOM SPREAD", true, "A~", "2", "The spread name may not hold ',' or '~'."},
        {40936, 2, false, "CUSTOM SPREAD", true, "MINE", "0", "Options legs must be between 1 and 12."},
        {40936, 2, false, "CUSTOM SPREAD", true, "MINE", "13", "Options legs must be between 1 and 12."},
        {40936, 2, false, "CUSTOM SPREAD", true, "", "13", "Please enter spread name."},
    };
    for (const Case& c : cases) {
        COcCustomSpreadDlg dlg(&host);
        dlg.m_strName = SpreadTypes::TypeName(c.type);
        dlg.m_nSpreadTypeId = c.type;
        dlg.m_nOptionLegs = c.legs;
        dlg.m_bEquityLeg = c.equity;
        QStringList refusals;
        dlg.m_message = [&](const QString& text) { refusals << text; };
        ASSERT_TRUE(dlg.Create(COcCustomSpreadDlg::TemplateId, &host));
        EXPECT_EQ(dlg.GetWindowText(), QString::fromLatin1(c.caption));
        EXPECT_EQ(dlg.GetDlgItemText(IdcSmOcCsName), SpreadTypes::TypeName(c.type));
        EXPECT_EQ(dlg.GetDlgItemText(IdcSmOcCsLegs), QString::number(c.legs));
        EXPECT_EQ(dlg.IsDlgButtonChecked(IdcSmOcCsEquity) != 0, c.equity);
        EXPECT_EQ(dlg.GetDlgItem(IdcSmOcCsLegs)->IsWindowEnabled(), c.legsEnabled) << c.type;
        if (c.typedName) dlg.SetDlgItemText(IdcSmOcCsName, QString::fromLatin1(c.typedName));
        if (c.typedLegs) dlg.SetDlgItemText(IdcSmOcCsLegs, QString::fromLatin1(c.typedLegs));
        if (c.type == 40936 && !*c.refusal) dlg.CheckDlgButton(IdcSmOcCsEquity, 1);
        dlg.OnOK();
        EXPECT_EQ(refusals.join(u'|').toStdString(), c.refusal) << c.type << " " << (c.typedName ? c.typedName : "");
        if (!*c.refusal && c.typedName) {
            EXPECT_EQ(dlg.m_strName, QString::fromLatin1(c.typedName).toUpper());
            EXPECT_EQ(dlg.m_nOptionLegs, 12);
            EXPECT_TRUE(dlg.m_bEquityLeg);
        }
        if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    }
    // Twelve option legs and the equity leg give a spread of thirteen legs.
    const int row =
        view->NewSpreadFromChain(40936, QStringLiteral("MINE"), *chain.Find(kSrJan, 'C', 100), chain, 12, true);
    ASSERT_GT(row, 0);
    EXPECT_EQ(view->LegFacts(0).size(), 13u);
    EXPECT_TRUE(view->LegFacts(0).back().stock);
}

// The unskinned build's palette: black spread grid and (40, 40, 40) leg grids under black headings,
// all text bold, its own side colours, a white or orange box in the node cell, lines by the switch.
TEST_F(OcSpreadViewTest, TheUnskinnedBuildPaintsTheMonitorInItsOwnColours)
{
    for (bool unskinned : {false, true}) {
        ScopedBuild build(unskinned);
        CWnd own;
        ASSERT_TRUE(own.CreateEx(0, {}, WS_VISIBLE, QRect(0, 0, 900, 300), nullptr, 0));
        auto* monitor = new COcSpreadView;
        ASSERT_TRUE(monitor->CreatePane(&own, 1));
        monitor->m_sendQuoteRequest = [](CQuoteRqstMsg&) {};
        monitor->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
        monitor->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 110), chain);
        CGridCtrl& grid = monitor->Grid();
        CGridCtrl* legs = monitor->LegGrid(0);
        ASSERT_NE(legs, nullptr);
        EXPECT_EQ(grid.GetDefaultBkColour(), unskinned ? RGB(0, 0, 0) : RGB(12, 12, 12)) << unskinned;
        EXPECT_EQ(grid.GetDefaultTextColour(), unskinned ? RGB(255, 255, 255) : RGB(230, 230, 230));
        EXPECT_EQ(legs->GetDefaultBkColour(), unskinned ? RGB(40, 40, 40) : RGB(24, 24, 24));
        EXPECT_EQ(grid.GetFont().bold(), unskinned);
        EXPECT_EQ(legs->GetFont().bold(), unskinned);
        EXPECT_EQ(grid.GetCellAs<COcHeadingCell>(0, COcSpreadView::ColName) != nullptr, unskinned);
        EXPECT_EQ(legs->GetCellAs<COcHeadingCell>(0, COcSpreadView::LegSide) != nullptr, unskinned);
        EXPECT_EQ(legs->GetItemFgColour(1, COcSpreadView::LegSide), unskinned ? RGB(0, 224, 255) : RGB(88, 184, 254));
        EXPECT_EQ(legs->GetItemFgColour(2, COcSpreadView::LegSide), unskinned ? RGB(255, 64, 64) : RGB(255, 72, 72));
        EXPECT_EQ(legs->GetItemBkColour(1, COcSpreadView::LegStrike), unskinned ? RGB(40, 40, 40) : RGB(24, 24, 24));
        // A ready spread's box is white, one with a leg unquoted orange; the standard build colours
        // the whole node cell instead.
        auto* ready = grid.GetCellAs<CGridCellNode>(COcSpreadView::SpreadRowOf(0), COcSpreadView::ColNode);
        auto* waiting = grid.GetCellAs<CGridCellNode>(COcSpreadView::SpreadRowOf(1), COcSpreadView::ColNode);
        ASSERT_TRUE(ready && waiting);
        if (unskinned) {
            EXPECT_EQ(ready->m_crBoxFill, RGB(255, 255, 255));
            EXPECT_EQ(waiting->m_crBoxFill, RGB(255, 128, 0));
        } else {
            EXPECT_EQ(grid.GetItemBkColour(COcSpreadView::SpreadRowOf(0), COcSpreadView::ColNode), RGB(60, 60, 60));
        }
        // A leg switched off greys all its cells.
        monitor->NewSpreadFromChain(40936, QStringLiteral("CUSTOM"), *chain.Find(kSrJan, 'C', 100), chain, 2, true);
        monitor->SetMenuTarget(-1, monitor->LegGrid(2), 3, COcSpreadView::LegSide);
        monitor->OnMenuCommand(SpreadMonitorIds::IdcSmOcToggleEquityLeg);
        EXPECT_EQ(monitor->LegGrid(2)->GetItemFgColour(3, COcSpreadView::LegRatio),
                  unskinned ? RGB(80, 80, 80) : RGB(96, 96, 96));
        // The chain's grid-line switch reaches the spread grid and every leg grid.
        monitor->ApplyColours(false);
        EXPECT_FALSE(grid.GetGridLines());
        for (int i = 0; i < monitor->SpreadCount(); ++i)
            EXPECT_FALSE(monitor->LegGrid(i)->GetGridLines()) << i;
        monitor->ApplyColours(true);
        EXPECT_TRUE(monitor->LegGrid(1)->GetGridLines());
        own.DestroyWindow();
    }
}

} // namespace
