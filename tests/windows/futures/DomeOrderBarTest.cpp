// The futures ladder's order bar without servers: the price box's list of words (as the settings
// allow them, picked by their letters), the bar's own account and destination boxes kept equal to
// the ones at the top, the times in force and stop types the settings allow, the futures accounts;
// and the book panels' grid lines and text tips.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "platformgui/MessageBox.h"
#include "common/TestWait.h"
#include "common/WindowAccounts.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeOrderBarIds.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"
#include "windows/futures/FuturesFamily.h"
#include "tests/windows/futures/DomeMenuTest.h"
#include "common/WidgetKeys.h"

namespace {

class DomeOrderBarTest : public DomeMenuTest {
protected:
    void SetUp() override
    {
        DomeMenuTest::SetUp();
        store = Global().m_pSettingsStore;
        ASSERT_NE(store, nullptr);
        saved = {store->m_PriceChoices, store->m_Tifs, store->m_StopTypes};
        savedTips = store->m_L2TextTips;
        CBaseCache& cache = Global().GetCache();
        cache.m_destProperties.clear();
        for (const char* name : {"GLBX", "CBOT"}) {
            auto dest = MakeOwned<CPropDestItemEx>();
            dest->m_Dest = dest->m_RealDest = QLatin1String(name);
            dest->m_Instrument = 'F';
            dest->m_Type = 'R';
            dest->m_Selected = true;
            cache.m_destProperties.push_back(std::move(dest));
        }
    }
    void TearDown() override
    {
        if (store) {
            store->m_PriceChoices = saved[0];
            store->m_Tifs = saved[1];
            store->m_StopTypes = saved[2];
            store->m_L2TextTips = savedTips;
        }
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* dome = dynamic_cast<CDomeFrame*>(f)) dome->CloseWithoutSaving();
        PumpEvents(20);
        Global().GetCache().m_accounts.clear();
        Global().GetCache().m_destProperties.clear();
        DomeMenuTest::TearDown();
    }
    static void AddAccount(const QString& id, char instrument) { AddCacheAccount(id).m_Instrument = instrument; }
    static void Key(QWidget* target, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {})
    {
        KeyOnWidget(target, key, mods, text);
    }
    static void Type(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            Key(target, c.toUpper().unicode(), {}, QString(c));
            PumpEvents(5);
        }
    }
    static QStringList Items(CComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.GetCount(); ++i) items << box.GetLBText(i);
        return items;
    }

    CSettingsStore* store = nullptr;
    std::array<QStringList, 3> saved; // prices, times in force, stop types
    bool savedTips = false;
};

TEST_F(DomeOrderBarTest, ThePriceBoxOffersTheAllowedWordsAndTakesThemByTheirLetters)
{
    store->m_PriceChoices.clear();
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    EXPECT_EQ(Items(view->PriceBox().GetCombo()), QStringList({"(Last)", "(Bid)", "(Ask)", "MKT", "MTL"}));
    // The keyboard: letters in the price box pick a word; a word disables the price type, a
    // reference (a price to come) keeps it.
    view->PriceField().SetFocus();
    PumpEvents(10);
    QWidget* field = view->PriceField().GetWidget();
    Type(field, QStringLiteral("b"));
    EXPECT_EQ(view->PriceField().GetWindowText(), "(Bid)");
    EXPECT_TRUE(view->PriceTypeBox().IsWindowEnabled());
    Type(field, QStringLiteral("m"));
    EXPECT_EQ(view->PriceField().GetWindowText(), "MKT");
    EXPECT_FALSE(view->PriceTypeBox().IsWindowEnabled());
    // The settings' list limits the words (in English or the station's language), keeping the text.
    store->m_PriceChoices = {QStringLiteral("(Ask)"), QStringLiteral("MKT"), QStringLiteral("PEG")};
    dome->OnOrderSettingsChanged(0, QString());
    EXPECT_EQ(Items(view->PriceBox().GetCombo()), QStringList({"(Ask)", "MKT"}));
    EXPECT_EQ(view->PriceField().GetWindowText(), "MKT");
    Type(field, QStringLiteral("l")); // (Last) is not offered
    EXPECT_EQ(view->PriceField().GetWindowText(), "MKT");
}

TEST_F(DomeOrderBarTest, TheBarsAccountAndDestinationBoxesFollowEachOtherByKeyboard)
{
    AddAccount(QStringLiteral("FUT1"), 'F');
    AddAccount(QStringLiteral("FUT2"), 'F');
    AddAccount(QStringLiteral("EQ1"), 'E');
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    // Only the futures accounts, in both boxes.
    EXPECT_EQ(Items(view->AccountBox()), QStringList({"FUT1", "FUT2"}));
    EXPECT_EQ(Items(view->BarAccountBox()), QStringList({"FUT1", "FUT2"}));
    EXPECT_EQ(Items(view->BarDestBox()), Items(view->DestBox()));
    EXPECT_EQ(view->BarAccountBox().GetWindowText(), view->AccountBox().GetWindowText());
    EXPECT_EQ(view->BarDestBox().GetWindowText(), view->DestBox().GetWindowText());
    // Typing an account into the bar's box is the window's account.
    view->BarAccountBox().SetFocus();
    // The focus-in (which selects the box's text) is taken before typing, as it is for a trader.
    QWidget* barAccount = view->BarAccountBox().GetWidget();
    ASSERT_TRUE(WaitFor([&] {
        const QWidget* f = QApplication::focusWidget();
        return f && (f == barAccount || barAccount->isAncestorOf(f));
    }, 5000));
    PumpEvents(50);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    Key(focused, Qt::Key_A, Qt::ControlModifier);
    Type(focused, QStringLiteral("fut2"));
    EXPECT_EQ(view->GetAccountText(), "FUT2");
    EXPECT_EQ(view->AccountBox().GetWindowText(), "FUT2");
    // The arrow keys in the bar's destination box choose the window's destination.
    const QString before = view->DestBox().GetWindowText();
    view->BarDestBox().SetFocus();
    PumpEvents(10);
    Key(view->BarDestBox().GetWidget(), view->BarDestBox().GetCurSel() == 0 ? Qt::Key_Down : Qt::Key_Up);
    PumpEvents(10);
    EXPECT_NE(view->DestBox().GetWindowText(), before);
    EXPECT_EQ(view->DestBox().GetWindowText(), view->BarDestBox().GetWindowText());
    // A change at the top shows in the bar.
    view->DestBox().SelectString(-1, before);
    view->RefreshBoxTips();
    EXPECT_EQ(view->BarDestBox().GetWindowText(), before);
    // An empty account is shown on the bar's box while the bar is there.
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    view->BarAccountBox().SetFocus();
    PumpEvents(10);
    focused = QApplication::focusWidget();
    Key(focused, Qt::Key_A, Qt::ControlModifier);
    Key(focused, Qt::Key_Backspace);
    EXPECT_EQ(view->GetAccountText(), "");
    view->PriceField().SetWindowText(QStringLiteral("MKT"));
    view->QtyField().SetWindowText(QStringLiteral("1"));
    EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last(), "Please enter or select an account.");
}

// A route the trader switched off is not offered; another contract takes its default route again, not
// the last contract's; an input error is a Level I order entry box.
TEST_F(DomeOrderBarTest, AnotherContractTakesTheDefaultRouteAndASwitchedOffRouteIsNotOffered)
{
    auto off = MakeOwned<CPropDestItemEx>();
    off->m_Dest = off->m_RealDest = QStringLiteral("EUREX");
    off->m_Instrument = 'F';
    off->m_Type = 'R';
    off->m_Selected = false;
    Global().GetCache().m_destProperties.push_back(std::move(off));
    AddAccount(QStringLiteral("FUT1"), 'F');
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    EXPECT_EQ(Items(view->DestBox()), QStringList({"GLBX", "CBOT"}));
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    const QString route = view->DestBox().GetWindowText();
    ASSERT_FALSE(route.isEmpty());
    const QString other = route == QLatin1String("CBOT") ? QStringLiteral("GLBX") : QStringLiteral("CBOT");
    view->DestBox().SelectString(-1, other);
    ASSERT_EQ(view->DestBox().GetWindowText(), other);
    dome->LoadSymbol(QStringLiteral("ESH7"), false, false);
    EXPECT_EQ(view->DestBox().GetWindowText(), route);
    EXPECT_EQ(view->BarDestBox().GetWindowText(), route);
    QStringList captions;
    SetUnattendedMessageBoxes([&captions](const QString& caption, const QString&) { captions << caption; });
    view->QtyField().SetWindowText(QStringLiteral("0"));
    view->PriceField().SetWindowText(QStringLiteral("MKT"));
    EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
    EXPECT_EQ(captions, QStringList{"Level I Order Entry"});
}

TEST_F(DomeOrderBarTest, WithoutFuturesAccountsEveryAccountIsOffered)
{
    AddAccount(QStringLiteral("EQ1"), 'E');
    AddAccount(QStringLiteral("EQ2"), 'E');
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(Items(dome->View()->AccountBox()), QStringList({"EQ1", "EQ2"}));
}

TEST_F(DomeOrderBarTest, TimesInForceAndStopTypesAreThoseTheSettingsAllow)
{
    store->m_Tifs.clear();
    store->m_StopTypes.clear();
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    EXPECT_EQ(Items(view->TifBox()), QStringList({"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"}));
    EXPECT_EQ(Items(view->PriceTypeBox()), QStringList({"STP", "STP LMT", "None"}));
    view->TifBox().SelectString(-1, QStringLiteral("GTC"));
    store->m_Tifs = {QStringLiteral("GTC"), QStringLiteral("FOK"), QStringLiteral("GTD")};
    store->m_StopTypes = {QStringLiteral("STP LMT"), QStringLiteral("CLO")};
    dome->OnOrderSettingsChanged(0, QString());
    EXPECT_EQ(Items(view->TifBox()), QStringList({"GTC", "FOK"}));
    EXPECT_EQ(view->TifBox().GetWindowText(), "GTC");
    EXPECT_EQ(Items(view->PriceTypeBox()), QStringList({"STP LMT", "None"}));
}

TEST_F(DomeOrderBarTest, ThePanelsDrawGridLinesAndTipsAsTheSettingsSay)
{
    Global().m_stationCfg.m_features[3] &= ~CStationCfg::FuturesOeBit;
    store->m_L2TextTips = false;
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->IsBookLayout());
    for (bool bid : {true, false}) {
        ASSERT_NE(view->Panel(bid), nullptr);
        EXPECT_FALSE(view->Panel(bid)->GetGridLines());
        EXPECT_FALSE(view->Panel(bid)->GetTitleTips());
    }
    EXPECT_TRUE(view->Grid()->GetGridLines());
    // The tips follow the order-entry settings, the lines the window's ShowGrid.
    store->m_L2TextTips = true;
    dome->OnOrderSettingsChanged(0, QString());
    for (bool bid : {true, false}) {
        EXPECT_FALSE(view->Panel(bid)->GetGridLines());
        EXPECT_TRUE(view->Panel(bid)->GetTitleTips());
    }
    EXPECT_TRUE(view->Grid()->GetTitleTips());
    view->Settings().m_bShowGrid = true;
    view->ApplyGridOptions();
    for (bool bid : {true, false}) EXPECT_TRUE(view->Panel(bid)->GetGridLines());
}

} // namespace
