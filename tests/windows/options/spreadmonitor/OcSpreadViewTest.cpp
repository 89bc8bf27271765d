// The spread monitor's pane offscreen: spreads made from a chain, their legs and implied prices,
// the flip, the stored forms through the view, and the refusals of a send.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/cache/RecordForm.h"
#include "tests/common/AppTestUtil.h"
#include "platform/ResourceIds.h"
#include "platformgui/Wnd.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "SpreadTestChain.h"

namespace {

class OcSpreadViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage());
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
        chain.QuoteOf(kSrJan, 'C', 100).m_BidPrice = 2.00;
        chain.QuoteOf(kSrJan, 'C', 100).m_AskPrice = 2.10;
        chain.QuoteOf(kSrJan, 'C', 105).m_BidPrice = 1.00;
        chain.QuoteOf(kSrJan, 'C', 105).m_AskPrice = 1.05;
    }
    void TearDown() override { host.DestroyWindow(); }

    CWnd host;
    COcSpreadView* view = nullptr;
    SrChain chain;
    QStringList messages;
    int answer = IDNO;
    QStringList sent;
};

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

TEST_F(OcSpreadViewTest, FiveThousandAndOneSpreadsLoadFiveThousand)
{
    QStringList lines;
    for (int n = 1; n <= SpreadList::MaxSpreads + 1; ++n)
        lines << QStringLiteral("%1,S%1,B,XYZ,A1,CBOE,DAY,(Ask),,,B,O,1,XYZ 250117C100,0,1,40936,").arg(n);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.txt"));
    ASSERT_TRUE(DataFile::WriteLines(path, lines));
    ASSERT_TRUE(view->LoadSpreadFile(path));
    EXPECT_EQ(view->SpreadCount(), SpreadList::MaxSpreads);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              QStringLiteral("Unable to load entire spread list.  Number of spreads in list exceeds maximum "
                             "allowable."));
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
}

} // namespace
