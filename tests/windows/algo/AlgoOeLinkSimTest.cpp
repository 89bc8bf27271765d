// The Algo Order Entry window and its link group against orvix-sim: a linked symbol of another
// group, or of any group while the window is in none, changes nothing (its next order would go out
// for a symbol the trader never gave it); one of its own group loads without being passed on; a
// symbol the trader enters goes to the group. A send hot key's "Default" time in force is the
// destination's; the desk bar follows its orders; the quote row lights what each update carries; a
// panel's list takes its value by a prefix of any case; the form shows whole.
#include <QMainWindow>
#include <array>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/FrameTestUtil.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/cache/AlgoStrat.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "core/trading/SwRow.h"
#include "core/cache/QuoteInfo.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"
#include "platformgui/ComboBox.h"
#include "windows/algo/AlgoOePanelDlg.h"
#include "platformgui/UpDown.h"
#include "platformgui/DoubleEdit.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "windows/algo/AlgoOeQuoteBar.h"

namespace {

using namespace AlgoOeWindowIds;
using AlgoOeLinkSim = AlgoOeSimFixture;

TEST_F(AlgoOeLinkSim, OnlyItsOwnGroupsSymbolLoadsAndAnEnteredSymbolGoesToTheGroup)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    // A window of the test's own in group 3 hears what the group hears.
    CTestFrame listener(101, QStringLiteral("Listener"));
    listener.SetLinkGroup(3);
    Global().m_allFrames.append(&listener);
    struct Unlist {
        CTestFrame* f;
        ~Unlist() { Global().m_allFrames.removeAll(f); }
    } unlist{&listener};
    const struct {
        const char* name;
        int windowGroup, sentGroup;
        const char* symbol;
        const char* loaded;
    } cases[] = {
        {"in no group", 0, 3, "ORCL", "XYZ"},
        {"in another group", 4, 3, "CSCO", "XYZ"},
        {"in the sender's group", 3, 3, "MSFT", "MSFT"},
        {"an option of the group: its underlying", 3, 3, "IBM 270115C150.O", "IBM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetLinkGroup(c.windowGroup);
        listener.linked.clear();
        const QString symbol = QString::fromLatin1(c.symbol);
        frame->OnLinkedSymbol(symbol, QStringLiteral("IBM"), c.sentGroup, {});
        EXPECT_EQ(frame->Symbol(), c.loaded);
        EXPECT_EQ(frame->View()->FieldText(IdcAlgoOeSymbol), c.loaded);
        // A symbol the window was given is not passed on.
        EXPECT_TRUE(listener.linked.isEmpty()) << listener.linked.join(u' ').toStdString();
    }
    // Entered by the trader, a symbol goes to the group.
    frame->SetLinkGroup(3);
    CWnd* field = frame->View()->GetDlgItem(IdcAlgoOeSymbol);
    TypeInto(field, QStringLiteral("xyz"));
    Key(field, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(frame->Symbol(), "XYZ");
    EXPECT_EQ(listener.linked, QStringList{QStringLiteral("XYZ/3")});
}

TEST_F(AlgoOeLinkSim, ASendKeysDefaultTimeInForceIsTheDestinations)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(QStringLiteral("BAML"), 'E');
    if (!record) GTEST_SKIP() << "no equity record for BAML";
    const QString was = record->m_DefTif;
    record->m_DefTif = QStringLiteral("IOC");
    struct Restore {
        CPropDestItemEx* r;
        QString tif;
        ~Restore() { r->m_DefTif = tif; }
    } restore{record, was};
    ASSERT_TRUE(InstallKeys({AlgoKey(11006, VK_F6, 1, CHotKeyRow::ModeLoadAndGo, QStringLiteral("XYZ"), 200,
                                     QStringLiteral("BAML"), QStringLiteral("VWAP"), QStringLiteral("Default"))}));
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    frame->View()->m_defTif = QStringLiteral("DAY");
    frame->SendMessage(WM_COMMAND, WPARAM(11006 + CHotKeyTable::OffsetCommand), 0);
    ASSERT_TRUE(WaitFor([] { return LastOrder(QStringLiteral("BAML")) != nullptr; }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(LastOrder(QStringLiteral("BAML"))->m_Tif, char(ParseTifText(QStringLiteral("IOC"))));
}

// The desk bar follows the server's order updates: a desk order still open shows its new leaves, a
// done one leaves the list and the window lets go of it.
TEST_F(AlgoOeLinkSim, ADoneDeskOrderLeavesTheDeskBar)
{
    const DroppedDeskOrder desk = StartWithDeskOrder();
    if (!desk.frame) return;
    CAlgoView* view = desk.frame->View();
    CComboBox* list = view->Combo(IdcAlgoOeDeskList);
    ASSERT_EQ(list->GetCount(), 1);
    const struct {
        qint32 leaves;
        int listed;
        qint32 linked;
    } updates[] = {{100, 1, desk.parentId}, {0, 0, 0}};
    for (const auto& u : updates) {
        COrderUpdateMsg update;
        update.m_RecordId = desk.parentId;
        update.m_Sym = desk.parent->m_Sym;
        update.m_LvsQty = u.leaves;
        desk.frame->OnServerMessage(update, nullptr);
        EXPECT_EQ(list->GetCount(), u.listed) << u.leaves;
        EXPECT_EQ(desk.frame->m_deskRecordId, u.linked) << u.leaves;
    }
    EXPECT_TRUE(view->FieldText(IdcAlgoOeSymbol).isEmpty());
    // The window let go of the symbol: no symbol loaded, no quote, no position, no desk selection.
    EXPECT_TRUE(desk.frame->Symbol().isEmpty());
    EXPECT_EQ(desk.frame->QuoteRow().m_pQuote, nullptr);
    EXPECT_EQ(desk.frame->PositionQty(), 0);
    EXPECT_EQ(list->GetCurSel(), -1);
}

// Through orvix-sim: a child algo order for the desk order's whole leaves is worked to filled, which
// fills the desk order; its update takes it off the desk list and the window lets go of it.
TEST_F(AlgoOeLinkSim, ADeskOrderItsChildFillsLeavesTheDeskList)
{
    const DroppedDeskOrder desk = StartWithDeskOrder();
    if (!desk.frame) return;
    CAlgoView* view = desk.frame->View();
    CComboBox* list = view->Combo(IdcAlgoOeDeskList);
    ASSERT_EQ(list->GetCount(), 1);
    ASSERT_EQ(desk.frame->m_deskRecordId, desk.parentId);
    view->SetDlgItemText(IdcAlgoOeQty, QString::number(desk.leaves));
    std::vector<QString> boxes;
    const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
    PressSend(view);
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor(
        [&] { return cache.FindOrder(desk.parentId) && cache.FindOrder(desk.parentId)->m_LvsQty == 0; }, 20000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return list->GetCount() == 0; }, 5000));
    EXPECT_EQ(desk.frame->m_deskRecordId, 0);
    EXPECT_TRUE(desk.frame->Symbol().isEmpty());
    EXPECT_TRUE(view->FieldText(IdcAlgoOeSymbol).isEmpty());
}

// The quote row's highlights by what a quote update carries: a last size alone (0 is one) is a trade,
// a trade before or after the session counts only with "PrePostTrades", a size alone lights its side,
// a new high and a new low each their own counter.
TEST_F(AlgoOeLinkSim, TheQuoteRowLightsWhatEachUpdateCarries)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    CSwRow& row = frame->QuoteRow();
    ASSERT_NE(row.m_pQuote, nullptr);
    row.m_bFlags |= CSwRow::ValueHighlight;
    const int d = frame->Hilite().duration;
    const int longer = std::max(5, d);
    CSettingsStore& store = *Global().m_pSettingsStore;
    const struct {
        const char* name;
        quint8 flags;
        qint32 lastSize, extLastSize, bidSize;
        bool prePost;
        int last, bid, high, low;
    } cases[] = {
        {"a last size alone", 0, 100, -1, -1, true, d, 0, 0, 0},
        {"a last size of 0", 0, 0, -1, -1, true, d, 0, 0, 0},
        {"a pre/post trade", 0x40, -1, -1, -1, true, d, 0, 0, 0},
        {"a pre/post trade not counted", 0x40, -1, 100, -1, false, 0, 0, 0, 0},
        {"a pre/post size", 0, -1, 100, -1, true, d, 0, 0, 0},
        {"a bid size alone", 0, -1, -1, 5, true, 0, d, 0, 0},
        {"a new high", 0x10, -1, -1, -1, true, 0, 0, longer, 0},
        {"a new low", 0x20, -1, -1, -1, true, 0, 0, 0, longer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.m_PrePostTrades = c.prePost;
        row.m_nFlashLast = row.m_nFlashBid = row.m_nFlashAsk = row.m_nFlashHigh = row.m_nFlashLow = 0;
        CQuoteMsg quote;
        quote.m_QuoteService = 127;
        quote.m_Symbol = row.m_pQuote->m_Symbol;
        quote.m_ValidFlags[0] = c.flags;
        quote.m_LastSize = c.lastSize;
        quote.m_ExtLastSize = c.extLastSize;
        quote.m_BidSize = c.bidSize;
        frame->OnServerMessage(quote, nullptr);
        EXPECT_EQ(row.m_nFlashLast, c.last);
        EXPECT_EQ(row.m_nFlashBid, c.bid);
        EXPECT_EQ(row.m_nFlashAsk, 0);
        EXPECT_EQ(row.m_nFlashHigh, c.high);
        EXPECT_EQ(row.m_nFlashLow, c.low);
    }
    store.m_PrePostTrades = true;
}

// A panel's list shows a value by its first entry that begins with it, whatever the case; a value no
// entry begins with leaves the list as it was.
TEST_F(AlgoOeLinkSim, APanelsListShowsItsValueByAPrefixOfAnyCase)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("IS"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoOePanelDlg* panel = frame->View()->Panel();
    ASSERT_NE(panel, nullptr);
    auto* scaling = panel->GetDlgItemAs<CComboBox>(1025); // Neutral, Reversion, Momentum
    ASSERT_NE(scaling, nullptr);
    const struct {
        const char* value;
        int shown;
    } cases[] = {{"n", 0}, {"MOM", 2}, {"zzz", 2}, {"Reversion", 1}};
    for (const auto& c : cases) {
        CAlgoOeValues values = panel->Values(QString());
        values.values[1025] = QString::fromLatin1(c.value);
        panel->SetValues(values);
        EXPECT_EQ(scaling->GetCurSel(), c.shown) << c.value;
    }
}

// A panel's spin and keys on the window: the up arrow of Max % Volume's spin adds 1, Up in ITG's MOO
// Part list steps its quantity from "Optimal" to 1.
TEST_F(AlgoOeLinkSim, APanelsSpinAndKeysStepItsFields)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoOePanelDlg* panel = frame->View()->Panel();
    ASSERT_NE(panel, nullptr);
    CWnd* maxPct = panel->GetDlgItem(1176);
    auto* spin = panel->GetDlgItemAs<CSpinButtonCtrl>(1176 + 20000);
    ASSERT_NE(maxPct, nullptr);
    ASSERT_NE(spin, nullptr);
    maxPct->SetWindowText(QStringLiteral("20"));
    ASSERT_TRUE(spin->Step(1));
    EXPECT_EQ(maxPct->GetWindowText(), "21");
    ASSERT_TRUE(spin->Step(-1));
    ASSERT_TRUE(spin->Step(-1));
    EXPECT_EQ(maxPct->GetWindowText(), "19");

    ASSERT_TRUE(Choose(frame->View()->Combo(IdcAlgoOeDest), QStringLiteral("ITG")));
    ASSERT_TRUE(Choose(frame->View()->Combo(IdcAlgoOeStrategy), QStringLiteral("VWAP")));
    panel = frame->View()->Panel();
    ASSERT_NE(panel, nullptr);
    CWnd* moo = panel->GetDlgItem(1729);
    ASSERT_NE(moo, nullptr);
    EXPECT_EQ(moo->GetWindowText(), panel->WordText(QStringLiteral("Optimal")));
    moo->SetFocus();
    Key(moo, Qt::Key_Up, QString());
    EXPECT_EQ(moo->GetWindowText(), "1");
    Key(moo, Qt::Key_Up, QString());
    EXPECT_EQ(moo->GetWindowText(), "2");
}

// Every field with a spin shows its arrows beside it on each ITG panel, IAL Offset's among them, and
// the arrows step the field.
TEST_F(AlgoOeLinkSim, EveryItgFieldWithASpinShowsItsArrowsBesideIt)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("ITG"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    frame->ShowWindow(SW_SHOW);
    PumpEvents(20);
    CAlgoView* view = frame->View();
    for (const char* strategy : {"VWAP", "SLIMIT", "POSIT MKTPLACE", "CLOSE", "DYNAMIC IS"}) {
        SCOPED_TRACE(strategy);
        ASSERT_NE(PanelField(view, "ITG", strategy, 1166), nullptr);
        CAlgoOePanelDlg* panel = view->Panel();
        const QSet<int> shown = AlgoOeTemplateControls(QStringLiteral("ITG"), QLatin1String(strategy));
        int spins = 0;
        for (const AlgoOeControl& c : AlgoOeControls(AlgoPanel::Itg)) {
            if (!shown.contains(c.id) || !HasAlgoOeSpin(AlgoPanel::Itg, c.id)) continue;
            SCOPED_TRACE(c.label);
            ++spins;
            CWnd* field = panel->GetDlgItem(UINT(c.id));
            auto* spin = panel->GetDlgItemAs<CSpinButtonCtrl>(UINT(c.id + 20000));
            ASSERT_NE(field, nullptr);
            ASSERT_NE(spin, nullptr);
            EXPECT_TRUE(spin->GetWidget()->isVisible());
            EXPECT_EQ(panel->GetWidget()->childAt(spin->GetWidget()->geometry().center()), spin->GetWidget());
            const QRect f = field->GetWidget()->geometry(), s = spin->GetWidget()->geometry();
            EXPECT_EQ(s.left(), f.right() + 1);
            EXPECT_EQ(s.top(), f.top());
            EXPECT_GT(s.width(), 0);
            // A field its interlock disables (SLIMIT's Secondary Lmt on a market price) is not stepped.
            EXPECT_EQ(spin->IsWindowEnabled(), field->IsWindowEnabled());
            if (!field->IsWindowEnabled()) continue;
            field->SetWindowText(QStringLiteral("1"));
            ASSERT_TRUE(spin->Step(1));
            EXPECT_GT(field->GetWindowText().toDouble(), 1.0);
        }
        EXPECT_GT(spins, 0);
    }
}

// A fresh ITG VWAP panel, whose defaults name no I Would unit, shows "$" chosen among its three
// units, the unit its order carries.
TEST_F(AlgoOeLinkSim, AFreshItgPanelShowsTheIWouldUnitItsOrderCarries)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(GlobalCache().GetAlgoStrategy(QStringLiteral("ITG"), QStringLiteral("VWAP"))->Text(94).isEmpty());
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("ITG"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    CAlgoOePanelDlg* panel = frame->View()->Panel();
    ASSERT_NE(panel, nullptr);
    auto* unit = panel->GetDlgItemAs<CComboBox>(1704);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->GetCount(), 3);
    EXPECT_EQ(unit->GetCurSel(), 0);
    EXPECT_EQ(unit->GetWindowText(), "$");
    EXPECT_EQ(panel->Values(QString()).Text(1704), "$");
}

// The whole form shows: the Save as Default, Restore Defaults and Send row and the status fields inside
// the window, as it opens and when its section holds a smaller placement (533 by 361).
TEST_F(AlgoOeLinkSim, TheButtonRowShowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const auto rowShown = [](CAlgoFrame* frame) {
        QWidget* main = frame->GetMainWindow();
        frame->ShowWindow(SW_SHOW);
        PumpEvents(20);
        for (UINT id : {IdcAlgoOeSaveDefault, IdcAlgoOeRestoreDefaults, IdcAlgoOeSend, IdcAlgoOeStatusPosition}) {
            const QWidget* button = frame->View()->GetDlgItem(id)->GetWidget();
            const QPoint bottom = button->mapTo(main, QPoint(0, button->height()));
            if (bottom.y() > main->height()) return false;
        }
        return true;
    };
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(rowShown(frame)) << frame->GetMainWindow()->height();
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    Ini::WriteString(QStringLiteral("AlgoOE-0"), QStringLiteral("WindowPos"), QStringLiteral("20 20 553 381"),
                     Global().m_desktopFile);
    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* again = Find();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(rowShown(again)) << again->GetMainWindow()->height();
}

} // namespace

namespace {

// The quote reply's market and the station's entitlement set: market 127 is always shown, another
// market only while its bit is set; the row's trade and quote fields follow.
TEST_F(AlgoOeLinkSim, AQuoteReplyGivesTheRowTheStationsEntitlementToItsMarket)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    quint32(&bits)[4] = Global().m_stationCfg.m_quoteEntitlement;
    const std::array<quint32, 4> was{bits[0], bits[1], bits[2], bits[3]};
    const ScopeExit restore([&bits, was] {
        for (size_t i = 0; i < 4; ++i)
            bits[i] = was[i];
    });
    const struct {
        int market;
        quint32 word0, word1;
        bool entitled;
    } cases[] = {{127, 0, 0, true}, {0, 1, 0, true}, {32, 1, 0, false}, {32, 0, 1, true}, {5, 0, 0, false}};
    for (const auto& c : cases) {
        bits[0] = c.word0;
        bits[1] = c.word1;
        CQuoteRplyMsg reply;
        reply.m_type = MsgTypes::QuoteRplyMsg;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = frame->Symbol();
        item.m_QuoteService = c.market;
        frame->OnRequestReply(reply);
        const CSwRow& row = frame->QuoteRow();
        EXPECT_EQ((row.m_bFlags & CSwRow::TradeEntitled) != 0, c.entitled) << c.market;
        EXPECT_EQ((row.m_bEntitled & CSwRow::BidAskEntitled) != 0, c.entitled) << c.market;
    }
}

} // namespace

namespace {

// A station configuration: SWIPE among the destinations exactly while the station may swipe, the price
// list filled again, the symbol's quote asked for again.
TEST_F(AlgoOeLinkSim, AStationConfigurationGivesOrTakesSwipe)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    quint32& word = Global().m_stationCfg.m_features[0];
    const RestoreOnExit restore(word);
    CComboBox* dests = frame->View()->Combo(IdcAlgoOeDest);
    for (bool swipe : {true, true, false}) {
        word = swipe ? word | 0x20000u : word & ~0x20000u;
        CStationConfigMsg config;
        frame->OnServerMessage(config, nullptr);
        int count = 0;
        for (int i = 0; i < dests->GetCount(); ++i)
            if (dests->GetLBText(i) == QLatin1String("SWIPE")) ++count;
        EXPECT_EQ(count, swipe ? 1 : 0) << swipe;
        EXPECT_EQ(frame->View()->FieldText(IdcAlgoOeDest), "BAML") << "the destination chosen stays";
    }
    ASSERT_TRUE(WaitFor([&] { return frame->Quote() && frame->QuoteRow().m_pQuote; }, 10000));
    // The window asks for the symbol's fundamental data with its quote.
    EXPECT_GT(frame->Quote()->m_High52Week, 0);
}

} // namespace

namespace {

using namespace AlgoOeWindowIds;

// A panel's number field whose text is no number, as the trader sends, in either language: the data
// exchange's message once per send with the focus on the field, then the field and those read after
// it go with their earlier values; the checks go on and the order goes out.
TEST_F(AlgoOeLinkSim, ANumberFieldThatIsNoNumberIsReportedAndKeepsItsEarlierValue)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const ScopeExit english([] { LoadTestLanguage(false); });
    qint32 sentBefore = 0;
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("POV"), 0, 300, QStringLiteral("MKT"));
        ASSERT_NE(frame, nullptr);
        CAlgoView* view = frame->View();
        CAlgoOePanelDlg* panel = view->Panel();
        ASSERT_NE(panel, nullptr);
        CWnd* target = panel->GetDlgItem(1209);    // Target % Volume
        CWnd* speedPrice = panel->GetDlgItem(1210); // read after it
        ASSERT_NE(target, nullptr);
        ASSERT_NE(speedPrice, nullptr);
        std::vector<QString> boxes;
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
        target->SetWindowText(QStringLiteral("25"));
        COrderMsg order;
        view->BuildOrder(order, nullptr);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(order.m_TargetPctVolume, 25);

        const struct {
            const char* text;
            bool number;
        } cases[] = {{"2x5", false}, {"-", false}, {".", false}, {" 30 ", true}, {"", true}, {"abc", false}};
        double earlier = 30;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            boxes.clear();
            target->SetWindowText(QStringLiteral("30"));
            COrderMsg first;
            view->BuildOrder(first, nullptr);
            earlier = first.m_TargetPctVolume;
            target->SetWindowText(QLatin1String(c.text));
            speedPrice->SetWindowText(QStringLiteral("1.5"));
            COrderMsg next;
            view->BuildOrder(next, nullptr);
            if (c.number) {
                EXPECT_TRUE(boxes.empty());
                EXPECT_EQ(next.m_TargetPctVolume, QString::fromLatin1(c.text).trimmed().toDouble());
                EXPECT_EQ(next.m_SpeedPrice, 1.5);
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0], chinese ? QStringLiteral("请输入数字。") : QStringLiteral("Enter a number."));
                EXPECT_TRUE(target->GetWidget()->hasFocus());
                EXPECT_EQ(next.m_TargetPctVolume, earlier);
                EXPECT_EQ(next.m_SpeedPrice, first.m_SpeedPrice);
            }
            speedPrice->SetWindowText(QString());
        }

        // Sent: the message once, though the order is built and then checked; it goes out with 30.
        target->SetWindowText(QStringLiteral("30"));
        COrderMsg thirty;
        view->BuildOrder(thirty, nullptr);
        target->SetWindowText(QStringLiteral("3o"));
        boxes.clear();
        PressSend(view);
        ASSERT_EQ(boxes.size(), 1u);
        const COrderUpdateItem* sent = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] { return (sent = LastOrder(QStringLiteral("BAML"))) != nullptr && sent->m_RecordId != sentBefore; },
            10000))
            << broker.sim.StdErr().constData();
        sentBefore = sent->m_RecordId;
        EXPECT_EQ(sent->m_TargetPctVolume, 30);
        frame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    }
}

// The decimal fields of the BAML, CLEARPOOL and ITG panels take the decimals and the minus their brokers
// give them.
TEST_F(AlgoOeLinkSim, ThePanelsDecimalFieldsTakeTheirDecimals)
{
    const struct {
        const char* broker;
        const char* strategy;
        int id;
        int decimals;
        bool negatives;
    } cases[] = {
        {"BAML", "POV", 1209, 4, false},       {"BAML", "POV", 1211, 4, false},
        {"BAML", "POV", 1210, 6, false},       {"BAML", "POV", 1213, 6, false},
        {"BAML", "SMA", 1366, 6, true},        {"BAML", "SMA", 1355, 6, true},
        {"CLEARPOOL", "POV", 1209, 0, false},  {"CLEARPOOL", "POV", 1183, 0, false},
        {"CLEARPOOL", "POV", 1181, 0, false},  {"CLEARPOOL", "AUCTION", 1185, 0, false},
        {"CLEARPOOL", "POV", 1213, 4, false},  {"CLEARPOOL", "POV", 1215, 4, false},
        {"CLEARPOOL", "POV", 1214, 4, false},
        {"ITG", "VWAP", 1209, 1, false},       {"ITG", "VWAP", 1213, 6, false},
        {"ITG", "VWAP", 1210, 0, false},       {"ITG", "VWAP", 1211, 2, true},
        {"ITG", "DYNAMIC IS", 1214, 2, false}, {"ITG", "DYNAMIC IS", 1212, 2, false},
    };
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("POV"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.broker << " " << c.strategy << " " << c.id);
        auto* edit = dynamic_cast<CDoubleEdit*>(PanelField(view, c.broker, c.strategy, c.id));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetDecimals(), c.decimals);
        EXPECT_EQ(edit->GetAllowNegative(), c.negatives);
        // Typed: one decimal past the field's last is refused, a minus only where it may go negative.
        edit->SetWindowText(QString());
        edit->SetFocus();
        Type(edit, QStringLiteral("-"));
        EXPECT_EQ(edit->GetWindowText(), c.negatives ? QStringLiteral("-") : QString());
        edit->SetWindowText(QString());
        Type(edit, QStringLiteral("1.") + QString(c.decimals + 1, u'7'));
        EXPECT_EQ(edit->GetWindowText(), c.decimals > 0 ? QStringLiteral("1.") + QString(c.decimals, u'7')
                                                        : QStringLiteral("1") + QString(c.decimals + 1, u'7'));
    }
}

// The whole-number fields marked digits only refuse a typed letter, sign or point and keep the digits.
TEST_F(AlgoOeLinkSim, ThePanelsDigitsOnlyFieldsRefuseWhatIsNoDigit)
{
    const struct {
        const char* broker;
        const char* strategy;
        int id;
    } cases[] = {
        {"BAML", "IS", 1174},        {"BAML", "IS", 1176},        {"BAML", "BLOCKSEEKER", 1178},
        {"CLEARPOOL", "VWAP", 1174}, {"CLEARPOOL", "VWAP", 1176}, {"CLEARPOOL", "SOR", 1002},
        {"CITADEL", "VWAP", 1176},
    };
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("POV"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.broker << " " << c.strategy << " " << c.id);
        CWnd* edit = PanelField(view, c.broker, c.strategy, c.id);
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText(QString());
        edit->SetFocus();
        Type(edit, QStringLiteral("1a-2.5 x9"));
        EXPECT_EQ(edit->GetWindowText(), "1259");
    }
    // A decimal field of the same panel still takes its point.
    CWnd* price = PanelField(view, "BAML", "IS", 1213);
    ASSERT_NE(price, nullptr);
    price->SetWindowText(QString());
    price->SetFocus();
    Type(price, QStringLiteral("1.5"));
    EXPECT_EQ(price->GetWindowText(), "1.5");
}

} // namespace

namespace {

using namespace AlgoOeWindowIds;

// The quote bar's cells by its rules: the change cells and the symbol coloured by their text alone, a
// row without the quotes of its market keeps its symbol's colour but no other, one without its trades
// shows its symbol alone, the second trade under FiniteHilite as the first; a market alert reaches
// only a row entitled to both.
TEST_F(AlgoOeLinkSim, TheQuoteBarColoursByItsRulesAndEntitlements)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoQuoteBar* bar = frame->QuoteBar();
    ASSERT_NE(bar, nullptr);
    CSwRow& row = frame->QuoteRow();
    CQuoteInfo* wasQuote = row.m_pQuote;
    ASSERT_NE(wasQuote, nullptr);
    CQuoteInfo quote = *wasQuote;
    const quint8 wasFlags = row.m_bFlags, wasEntitled = row.m_bEntitled;
    const QString file = Global().m_desktopFile;
    const QString section = QStringLiteral("StockWatch-0");
    const ScopeExit restore([&] {
        row.m_pQuote = wasQuote;
        row.m_bFlags = wasFlags;
        row.m_bEntitled = wasEntitled;
        for (const char* key : {"HiliteType", "Hilite", "HiliteSymbol", "HiliteLast", "FiniteHilite"})
            Ini::WriteString(section, QLatin1String(key), QString(), file);
        frame->OnOrderSettingsChanged(0, QString());
    });
    row.m_pQuote = &quote;
    quote.m_OpenPrice = 10;
    quote.m_BidTick = 'U';
    constexpr COLORREF text = 0xE6E6E6, up = 0x40FF40, down = 0x4848FF, back = 0x181818;
    using Bar = CQuoteDlgBar;
    enum Rights { Both, NoQuotes, NoTrades };
    const struct {
        const char* name;
        int type, mode;
        bool symbol, last, finite;
        Rights rights;
        char16_t change, prev;
        int lastCounter;
        int column;
        COLORREF text, back;
    } cases[] = {
        {"Chg in boxes: the text alone", 3, 1, false, false, false, Both, u'U', u'?', 0, Bar::ColChg, up, back},
        {"% Chg under HiliteType 1", 1, 3, false, false, false, Both, u'D', u'?', 0, Bar::ColPctChg, down, back},
        {"Chg of a row without trades", 3, 0, false, false, false, NoTrades, u'U', u'?', 0, Bar::ColChg, up, back},
        {"Sym on coloured backgrounds: the text alone", 3, 0, true, false, false, Both, u'U', u'?', 0, Bar::ColSym,
         up, back},
        {"Sym of a row without quotes", 3, 3, true, false, false, NoQuotes, u'D', u'?', 0, Bar::ColSym, down, back},
        {"Sym of a row without trades", 3, 3, true, false, false, NoTrades, u'D', u'?', 0, Bar::ColSym,
         text ^ 0xFF0000, back},
        {"Bid of a row with both", 3, 3, false, false, false, Both, u'?', u'?', 0, Bar::ColBid, up, back},
        {"Bid of a row without quotes", 3, 3, false, false, false, NoQuotes, u'?', u'?', 0, Bar::ColBid, text, back},
        {"Trd/Sz 2 counted out", 3, 3, false, true, true, Both, u'?', u'U', 0, Bar::ColTrdSz2, text, back},
        {"Trd/Sz 2 counting", 3, 3, false, true, true, Both, u'?', u'U', 2, Bar::ColTrdSz2, up, back},
        {"Trd/Sz 2 without FiniteHilite", 3, 3, false, true, false, Both, u'?', u'D', 0, Bar::ColTrdSz2, down, back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ini::WriteString(section, QStringLiteral("HiliteType"), QString::number(c.type), file);
        Ini::WriteString(section, QStringLiteral("Hilite"), QString::number(c.mode), file);
        Ini::WriteString(section, QStringLiteral("HiliteSymbol"), c.symbol ? QStringLiteral("1") : QStringLiteral("0"), file);
        Ini::WriteString(section, QStringLiteral("HiliteLast"), c.last ? QStringLiteral("1") : QStringLiteral("0"), file);
        Ini::WriteString(section, QStringLiteral("FiniteHilite"), c.finite ? QStringLiteral("1") : QStringLiteral("0"), file);
        frame->OnOrderSettingsChanged(0, QString());
        row.m_pQuote = &quote;
        row.m_bFlags = quint8(c.rights == NoTrades ? wasFlags & ~CSwRow::TradeEntitled
                                                   : wasFlags | CSwRow::TradeEntitled);
        row.m_bEntitled = quint8(c.rights == NoQuotes ? wasEntitled & ~CSwRow::BidAskEntitled
                                                      : wasEntitled | CSwRow::BidAskEntitled);
        row.m_chChangeTick = c.change;
        row.m_chPrevTick = c.prev;
        row.m_nFlashLast = c.lastCounter;
        const Bar::CellColours colours = bar->CellColoursOf(c.column);
        EXPECT_EQ(colours.text, c.text);
        EXPECT_EQ(colours.back, c.back);
    }

    // A market alert of the symbol on its exchange: only a row entitled to both takes it.
    for (const Rights rights : {NoQuotes, NoTrades, Both}) {
        row.m_bFlags = quint8(rights == NoTrades ? wasFlags & ~CSwRow::TradeEntitled
                                                 : wasFlags | CSwRow::TradeEntitled);
        row.m_bEntitled = quint8(rights == NoQuotes ? wasEntitled & ~CSwRow::BidAskEntitled
                                                    : wasEntitled | CSwRow::BidAskEntitled);
        row.SetTradingState(0);
        CAlert2Msg alert;
        alert.m_Symbol = row.m_strSymbol;
        alert.m_StatusBits = 0x02 << 2; // a trading state
        bar->OnExchangeAlert(alert);
        EXPECT_EQ(row.TradingState(), rights == Both ? 2 : 0) << int(rights);
    }
}

} // namespace
