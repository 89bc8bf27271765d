// A linked symbol reaches only the windows of its own link group: one window of every family that
// follows a link, restored after the login to orvix-sim, is put in no group, in the sender's group
// and in another group, and told a symbol of the sender's group. Only the windows in that group take
// it (their titles name it); the others keep theirs, so none of them trades a symbol the trader never
// gave it.
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "common/TestWait.h"

#include "app/frames/BaseFrame.h"
#include "controls/EditCombos.h"
#include "core/cache/BaseCache.h"
#include "platform/WallClock.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "app/frames/WindowManager.h"
#include "core/global/Global.h"
#include "workstation/DeskRestore.h"
#include "workstation/DeskSimTest.h"

namespace {

// Level I, Level II, Time of Sales, News, Market Data Exchange, Mini Order Entry, Fundamental Data,
// DOM, the options chain, Options Order Entry, Book of Business, the imbalance monitor, the news feed
// and Algo Order Entry: every family whose window follows its link group, but the chart (which asks
// for a symbol when restored without one).
const QString kLinkingDesk = QStringLiteral("101 102 105 120 122 124 125 135 139 141 153 158 159 163");

class LinkGroupTest : public DeskSimTest {};

TEST_F(LinkGroupTest, OnlyTheWindowsOfTheSendersGroupTakeItsSymbol)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("50"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_NO_FATAL_FAILURE(RestoreDeskOf(kLinkingDesk));
    CWindowManager* manager = g.m_pWindowManager;
    PumpEvents(50);

    struct Case {
        const char* name;
        int windowGroup, sentGroup;
        const char* symbol;
        bool takes;
    };
    const Case cases[] = {
        {"in no group", 0, 3, "ORCL", false},
        {"in another group", 4, 3, "CSCO", false},
        {"in the sender's group", 3, 3, "MSFT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<CBaseFrame*> frames = g.m_allFrames;
        for (CBaseFrame* frame : frames)
            frame->SetLinkGroup(c.windowGroup);
        const QString symbol = QString::fromLatin1(c.symbol);
        manager->BroadcastLinkedSymbol(symbol, QString(), c.sentGroup, nullptr, nullptr);
        // The window shows the symbol: in its title or in one of its fields.
        const auto named = [&](CBaseFrame* frame) {
            if (frame->GetTitle().contains(symbol)) return true;
            const QWidget* window = frame->GetMainWindow();
            if (!window) return false;
            for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
                if (edit->text().contains(symbol)) return true;
            return false;
        };
        if (c.takes)
            WaitFor(
                [&] {
                    for (CBaseFrame* frame : frames)
                        if (!named(frame)) return false;
                    return true;
                },
                10000);
        else
            PumpEvents(50);
        for (CBaseFrame* frame : frames)
            EXPECT_EQ(named(frame), c.takes) << "kind " << frame->m_nWindowType << ": " << frame->GetTitle().toStdString();
    }
}

// A Level I window in the options window's group follows it: the underlying entered, then the
// contract's underlying once the contract is loaded. One in another group keeps its symbol.
TEST_F(LinkGroupTest, ALevelOneOfTheOptionsWindowsGroupFollowsItsUnderlyingAndContract)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    g.OpenOptionsOeWindow(false);
    g.OpenLevelOneWindow(false);
    g.OpenLevelOneWindow(false);
    COptionsOeFrame* options = nullptr;
    QList<CLevelOneFrame*> levelOnes;
    for (CBaseFrame* frame : g.m_allFrames) {
        if (auto* o = dynamic_cast<COptionsOeFrame*>(frame)) options = o;
        if (auto* l1 = dynamic_cast<CLevelOneFrame*>(frame)) levelOnes.append(l1);
    }
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(levelOnes.size(), 2);
    CLevelOneFrame* follower = levelOnes[0];
    CLevelOneFrame* stranger = levelOnes[1];
    options->SetLinkGroup(2);
    follower->SetLinkGroup(2);
    stranger->SetLinkGroup(3);
    const auto shown = [](CLevelOneFrame* l1) { return l1->GetSymbolCombo()->GetWindowText(); };
    const QString strangers = shown(stranger);

    COptionsOeView* view = options->View();
    view->SetUnderlying(QStringLiteral("ABC"), false, true);
    EXPECT_TRUE(WaitFor([&] { return shown(follower) == "ABC"; }, 10000)) << shown(follower).toStdString();
    view->SetUnderlying(QStringLiteral("XYZ"));
    ASSERT_TRUE(WaitFor([&] { return view->Combo(OptionsOeIds::IdcOoeExpiration)->GetCount() > 0; }, 10000));
    EXPECT_EQ(shown(follower), "ABC") << "an underlying the trader did not enter goes nowhere";
    // A series still some weeks from its expiry.
    const QString from = WallClock::Today().addDays(14).toString(QStringLiteral("yyyyMMdd"));
    QString contract;
    for (const CQuoteItem& item : *view->Chain())
        if (item.m_Symbol.startsWith(QLatin1String("XYZ ")) && item.m_Maturity >= from && contract.isEmpty())
            contract = item.m_Symbol;
    ASSERT_FALSE(contract.isEmpty());
    view->SetContract(contract);
    EXPECT_TRUE(WaitFor([&] { return view->ContractSymbol() == contract && shown(follower) == "XYZ"; }, 10000))
        << shown(follower).toStdString();
    EXPECT_EQ(shown(stranger), strangers);
}

} // namespace
