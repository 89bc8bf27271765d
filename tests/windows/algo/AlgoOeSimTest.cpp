// The Algo Order Entry window against orvix-sim, driven by the keyboard: a BAML VWAP sent with Enter
// on Send is worked to Filled and its fields reach the broker; the Trading Monitor's Change
// replaces a working order's quantity and parameters and closes the window only once the
// replace went; the window's keys come back from its section.
#include <QDate>
#include <algorithm>
#include <map>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <gtest/gtest.h>

#include "common/DropTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "platformgui/UpDown.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/AlgoStrat.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderRecordOps.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "platform/VirtualKeys.h"
#include "core/trading/OrderDragText.h"
#include "platform/WallClock.h"
#include "protocol/orders/OrderMsgs.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/DialogBar.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"
#include "windows/algo/AlgoOePanelIds.h"
#include "windows/algo/AlgoOeQuoteBar.h"
#include "windows/algo/AlgoOeSettingsDlg.h"

using namespace AlgoOeWindowIds;

namespace {

using AlgoOeSim = AlgoOeSimFixture;

TEST_F(AlgoOeSim, ABamlVwapSentFromTheKeyboardIsWorkedToFilled)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 1000, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    ASSERT_NE(view->Panel(), nullptr);
    EXPECT_EQ(view->Panel()->Strategy(), "VWAP");
    // Max % Volume out of range: refused with the panel's message, the focus on its field.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    CWnd* maxPct = view->Panel()->GetDlgItem(1176);
    ASSERT_NE(maxPct, nullptr);
    TypeInto(maxPct, QStringLiteral("120"));
    PressSend(view);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Max % target volume must be between 0 and 100.");
    EXPECT_TRUE(maxPct->GetWidget()->hasFocus() || maxPct->GetWidget()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(LastOrder(QStringLiteral("BAML")), nullptr);

    TypeInto(maxPct, QStringLiteral("20"));
    PressSend(view);
    EXPECT_EQ(boxes.size(), 1u) << (boxes.size() > 1 ? boxes[1].toStdString() : std::string());
    ASSERT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* o = LastOrder(QStringLiteral("BAML"));
            return o && o->m_Status == OrderStatus::Filled;
        },
        20000))
        << broker.sim.StdErr().constData();
    // The window's times go out in the server's clock: the login took its offset to the nearest second.
    for (const QString& field :
         {QStringLiteral("Strategy=VWAP"), "StartTime=" + Global().ShiftTimeText(QStringLiteral("093000")),
          "EndTime=" + Global().ShiftTimeText(QStringLiteral("160000")), QStringLiteral("MaxPctVolume=20")})
        EXPECT_TRUE(broker.sim.Logged(field.toLatin1()))
            << field.toStdString() << "\n" << broker.sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return frame->PositionText() == QLatin1String("Long 1000"); }, 10000))
        << frame->PositionText().toStdString();
    EXPECT_FALSE(frame->StatusText().isEmpty());
    // A click on the position takes its size.
    view->SetDlgItemText(IdcAlgoOeQty, QStringLiteral("5"));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IdcAlgoOeStatusPosition, 0), 0);
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "1000");
    // A streamed quote reaches the quote bar at the next quarter-second tick.
    ASSERT_NE(frame->QuoteBar(), nullptr);
    ASSERT_TRUE(broker.sim.Command("quote XYZ 101.49 101.51 101.50"));
    EXPECT_TRUE(
        WaitFor([&] { return frame->QuoteBar()->CellText(CQuoteDlgBar::ColLast) == QLatin1String("101.50"); }, 5000))
        << frame->QuoteBar()->CellText(CQuoteDlgBar::ColLast).toStdString();
    EXPECT_EQ(frame->QuoteBar()->CellText(CQuoteDlgBar::ColBid), "101.49");
    EXPECT_EQ(frame->QuoteBar()->CellText(CQuoteDlgBar::ColSym), "XYZ");
}

TEST_F(AlgoOeSim, ChangeReplacesTheQuantityAndParametersAndClosesOnlyOnceItWent)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // A buy far below the market waits at the broker.
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 500, QStringLiteral("1.00"));
    ASSERT_NE(frame, nullptr);
    TypeInto(frame->View()->Panel()->GetDlgItem(1176), QStringLiteral("20"));
    PressSend(frame->View());
    const COrderUpdateItem* sent = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (sent = LastOrder(QStringLiteral("BAML"))) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    const qint32 id = sent->m_RecordId;
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));

    // The Trading Monitor's Change: the window in change mode on that order.
    Global().m_stationCfg.m_features[3] |= 0x40000000u;
    OrderRecordOps::OpenAlgoOrderEntry(*Global().GetCache().FindOrder(id));
    CAlgoFrame* change = Find();
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->IsChanging());
    CAlgoView* view = change->View();
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "500");
    EXPECT_EQ(view->FieldText(IdcAlgoOeDest), "BAML");
    EXPECT_FALSE(view->GetDlgItem(IdcAlgoOeDest)->IsWindowEnabled());
    EXPECT_FALSE(view->GetDlgItem(IdcAlgoOeSymbol)->IsWindowEnabled());
    EXPECT_TRUE(view->FieldText(IdcAlgoOeStatusLine).contains(QString::number(id)));
    ASSERT_NE(view->Panel(), nullptr);
    CWnd* maxPct = view->Panel()->GetDlgItem(1176);
    EXPECT_EQ(maxPct->GetWindowText(), "20"); // loaded from the order

    // A refused check keeps the window and the edits.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    TypeInto(view->GetDlgItem(IdcAlgoOeQty), QStringLiteral("800"));
    TypeInto(maxPct, QStringLiteral("150"));
    PressSend(view);
    PumpEvents(50);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(Find(), change);
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "800");

    TypeInto(maxPct, QStringLiteral("35"));
    PressSend(view);
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    ASSERT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* o = Global().GetCache().FindOrder(id);
            return o && o->m_Qty == 800;
        },
        10000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(Logged(broker, "OldQty=500 LvsQty=800")) << broker.sim.StdErr().constData();
    EXPECT_EQ(Global().GetCache().FindOrder(id)->m_MaxPctVolume, 35);
}

TEST_F(AlgoOeSim, TheSectionKeepsTheDefaultsAndTheSymbol)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("CITADEL"), QStringLiteral("TWAP"), 1, 300, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    view->m_defDest = QStringLiteral("CITADEL");
    view->m_defStrategy = QStringLiteral("TWAP");
    view->m_defQty = 300;
    view->m_defAccount = QStringLiteral("DEMO1");
    const QString& file = SettingsFiles().m_desktopFile;

    // A layout saved as 1 writes its own section and the template.
    frame->SaveState(1);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("Symbol"), {}, file), "XYZ");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("DefDest"), {}, file), "CITADEL");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-0"), QStringLiteral("DefStrategy"), {}, file), "TWAP");
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("WindowPos"), {}, file).isEmpty());

    // Save as Default writes the strategy's line; Restore Defaults brings it back.
    CWnd* maxPct = view->Panel()->GetDlgItem(1176);
    ASSERT_NE(maxPct, nullptr);
    TypeInto(maxPct, QStringLiteral("15"));
    std::vector<QString> saved;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { saved.push_back(text); });
    view->SendMessage(WM_COMMAND, IdcAlgoOeSaveDefault, 0);
    EXPECT_EQ(saved, std::vector<QString>{QStringLiteral("CITADEL/TWAP defaults saved.")});
    const QString line = Ini::ReadString(QStringLiteral("AlgoOE"), QStringLiteral("CITADEL_TWAP"), {},
                                         QStringLiteral("./$JuxGlobal.ini"));
    EXPECT_TRUE(line.contains(QLatin1String("7=15~"))) << line.toStdString();
    TypeInto(maxPct, QStringLiteral("40"));
    view->SendMessage(WM_COMMAND, IdcAlgoOeRestoreDefaults, 0);
    EXPECT_EQ(maxPct->GetWindowText(), "15");

    // Closed, the window writes the template; a new one starts from it.
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* again = Find();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeDest), "CITADEL");
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeStrategy), "TWAP");
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeQty), "300");
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeAccount), "DEMO1");
    ASSERT_NE(again->View()->Panel(), nullptr);
    EXPECT_EQ(again->View()->Panel()->GetDlgItem(1176)->GetWindowText(), "15");
}

TEST_F(AlgoOeSim, ADroppedDeskRowLinksTheChildAndASideAgainstItIsRefused)
{
    const DroppedDeskOrder desk = StartWithDeskOrder();
    if (!desk.frame) return;
    CAlgoView* view = desk.frame->View();
    EXPECT_TRUE(desk.frame->m_deskMode);
    EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), desk.parent->m_Sym);
    EXPECT_FALSE(view->GetDlgItem(IdcAlgoOeSymbol)->IsWindowEnabled());
    // The quantity a desk order starts with, by [OES-Desk] DragQty, never above its leaves.
    CSettingsStore& store = *Global().GetSettingsStore();
    const RestoreOnExit restoreDragQty(store.m_DeskDragQty);
    const struct {
        int rule;
        qint32 defQty;
        qint32 shown;
    } dragCases[] = {{0, 300, 300},          {0, desk.leaves + 1, desk.leaves}, {1, 300, desk.leaves},
                     {2, 300, std::min(desk.parent->m_Qty, desk.leaves)}};
    for (const auto& c : dragCases) {
        store.m_DeskDragQty = c.rule;
        view->m_defQty = c.defQty;
        view->LoadDeskOrder();
        EXPECT_EQ(view->FieldText(IdcAlgoOeQty), QString::number(c.shown)) << c.rule << " " << c.defQty;
    }
    // A dropped destination that is none of the brokers leaves no destination chosen.
    const QString dropped = desk.frame->m_deskInfo[desk.parentId].destination;
    ASSERT_EQ(view->FieldText(IdcAlgoOeDest), "CITADEL");
    desk.frame->m_deskInfo[desk.parentId].destination = QStringLiteral("NSDQ");
    view->LoadDeskOrder();
    EXPECT_EQ(view->FieldText(IdcAlgoOeDest), "");
    EXPECT_EQ(view->Panel(), nullptr);
    desk.frame->m_deskInfo[desk.parentId].destination = dropped;
    view->LoadDeskOrder();
    ASSERT_EQ(view->FieldText(IdcAlgoOeDest), dropped.isEmpty() ? view->m_defDest : dropped);
    EXPECT_TRUE(view->GetDlgItem(IdcAlgoOeDeskList)->IsWindowVisible());
    EXPECT_TRUE(view->FieldText(IdcAlgoOeDeskList).endsWith(QStringLiteral("- %1").arg(desk.parentId)));
    ASSERT_TRUE(Choose(view->Combo(IdcAlgoOeStrategy), QStringLiteral("TWAP")));

    // A SELL against the BUY desk order: refused, the focus on the desk list, nothing sent.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    ASSERT_TRUE(ChooseIndex(view->Combo(IdcAlgoOeSide), 1));
    TypeInto(view->GetDlgItem(IdcAlgoOeQty), QStringLiteral("400"));
    PressSend(view);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Side does not match currently selected desk order.");
    EXPECT_TRUE(view->GetDlgItem(IdcAlgoOeDeskList)->GetWidget()->hasFocus());
    EXPECT_EQ(LastOrder(QStringLiteral("CITADEL")), nullptr);

    ASSERT_TRUE(ChooseIndex(view->Combo(IdcAlgoOeSide), 0));
    PressSend(view);
    EXPECT_EQ(boxes.size(), 1u);
    const COrderUpdateItem* child = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (child = LastOrder(QStringLiteral("CITADEL"))) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(child->m_ParentRecordId, desk.parentId);
    EXPECT_TRUE(child->m_OrderFlags & 0x1000000);
    // The parent's leaves fall as the child fills; the desk list keeps it selected.
    ASSERT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* p = Global().GetCache().FindOrder(desk.parentId);
            return p && p->m_LvsQty == desk.leaves - 400;
        },
        20000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(view->FieldText(IdcAlgoOeDeskList).endsWith(QStringLiteral("- %1").arg(desk.parentId)));
    EXPECT_EQ(desk.frame->m_deskRecordId, desk.parentId);
}

// The same order built in English and in Chinese: the same bytes on the wire.
TEST_F(AlgoOeSim, TheOrderIsTheSameInEitherLanguage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    struct Case {
        const char* broker;
        const char* strategy;
        int list; // a list of the panel chosen by its place
        int index;
    };
    const Case cases[] = {{"BAML", "VWAP", 1460, 2},
                          {"ITG", "ACTIVE", 1168, 3},
                          {"CITADEL", "ARRIVAL", 1168, 4},
                          {"CLEARPOOL", "POV", 1703, 1},
                          {"LIME", "IS", 1169, 5}};
    for (const Case& c : cases) {
        QByteArray wire[2];
        for (int chinese = 0; chinese < 2; ++chinese) {
            ASSERT_TRUE(LoadTestLanguage(chinese != 0));
            CAlgoFrame* frame =
                OpenAndFill(QLatin1String(c.broker), QLatin1String(c.strategy), 1, 700, QStringLiteral("101.50"));
            ASSERT_NE(frame, nullptr) << c.broker;
            CAlgoView* view = frame->View();
            ASSERT_NE(view->Panel(), nullptr) << c.broker;
            auto* list = dynamic_cast<CComboBox*>(view->Panel()->GetDlgItem(UINT(c.list)));
            ASSERT_NE(list, nullptr) << c.broker;
            ASSERT_TRUE(ChooseIndex(list, c.index)) << c.broker;
            COrderMsg order;
            order.AddMsgReason(MsgReasons::Create);
            view->BuildOrder(order, nullptr);
            ASSERT_TRUE(order.Encode(wire[chinese])) << c.broker;
            frame->SendMessage(WM_CLOSE);
            ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
        }
        EXPECT_EQ(wire[0].toStdString(), wire[1].toStdString()) << c.broker << " " << c.strategy;
        EXPECT_FALSE(wire[0].isEmpty());
    }
    ASSERT_TRUE(LoadTestLanguage(false));
}

// The price and time-in-force lists show the words of the language; the order carries their
// codes: a market order from the list, a "CLO" time in force as a DAY order of the close's price
// type, and the settings keep the codes.
TEST_F(AlgoOeSim, ThePriceAndTifWordsShownAreSentAsTheirCodes)
{
    using namespace AlgoOeWindowIds;
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    for (int chinese = 0; chinese < 2; ++chinese) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese != 0));
        const QString mkt = chinese ? QStringLiteral("市价") : QStringLiteral("MKT");
        const QString day = chinese ? QStringLiteral("当日") : QStringLiteral("DAY");
        const QString clo = LoadResString(IDS_PRICE_CLO);
        CAlgoFrame* frame =
            OpenAndFill(QStringLiteral("BAML"), QStringLiteral("SMA"), 0, 100, QStringLiteral("101.50"));
        ASSERT_NE(frame, nullptr) << broker.sim.StdErr().constData();
        CAlgoView* view = frame->View();
        CComboBox* tifs = view->Combo(IdcAlgoOeTif);
        EXPECT_GE(tifs->FindStringExact(-1, day), 0);
        EXPECT_GE(tifs->FindStringExact(-1, clo), 0) << "CLO is an offered price type";
        EXPECT_GE(view->Combo(IdcAlgoOePrice)->FindStringExact(-1, mkt), 0);
        const auto setPrice = [&](const QString& price) {
            CComboBox* box = view->Combo(IdcAlgoOePrice);
            if (const int i = box->FindStringExact(-1, price); i >= 0)
                box->SetCurSel(i);
            else
                box->SetWindowText(price);
        };
        struct Case {
            const char* what;
            QString price, tif;
            int priceType;
            double limit;
        };
        for (const Case& c : {Case{"a limit on the close", QStringLiteral("101.50"), clo, 6, 101.5},
                              Case{"a market order", mkt, day, 1, 0.0}}) {
            SCOPED_TRACE(c.what);
            setPrice(c.price);
            ASSERT_TRUE(Choose(tifs, c.tif));
            COrderMsg order;
            order.AddMsgReason(MsgReasons::Create);
            view->BuildOrder(order, nullptr);
            EXPECT_EQ(order.m_PriceType, c.priceType);
            EXPECT_EQ(order.m_Tif, 'D');
            EXPECT_DOUBLE_EQ(order.m_LmtPrice, c.limit);
        }
        // The market order from the list, sent: the sim works it as one.
        ASSERT_TRUE(Choose(view->Combo(IdcAlgoOeStrategy), QStringLiteral("VWAP")));
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IdcAlgoOeStrategy, CBN_SELCHANGE), 0);
        setPrice(mkt);
        ASSERT_TRUE(Choose(tifs, day));
        const COrderUpdateItem* last = LastOrder(QStringLiteral("BAML"));
        const qint32 before = last ? last->m_RecordId : 0;
        std::vector<QString> boxes;
        {
            const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
            PressSend(view);
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
        ASSERT_TRUE(WaitFor(
            [&] {
                const COrderUpdateItem* o = LastOrder(QStringLiteral("BAML"));
                return o && o->m_RecordId > before;
            },
            15000))
            << broker.sim.StdErr().constData();
        EXPECT_EQ(LastOrder(QStringLiteral("BAML"))->m_PriceType, 1);
        // The settings show the words and keep the codes.
        view->m_defPrice = QStringLiteral("MKT");
        view->m_defTif = QStringLiteral("DAY");
        QString shownPrice, shownTif;
        ModalScript script;
        script.Then([&](const Modal& m) {
            shownPrice = m.wnd->GetDlgItemText(IdcAlgoOeSettingsPrice);
            shownTif = m.wnd->GetDlgItemText(IdcAlgoOeTif);
            m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        });
        frame->SendMessage(WM_COMMAND, CmdAlgoOeSettings, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(shownPrice, mkt);
        EXPECT_EQ(shownTif, day);
        EXPECT_EQ(view->m_defPrice, "MKT");
        EXPECT_EQ(view->m_defTif, "DAY");
        frame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    }
}

// A symbol list dropped on the window loads its second text, else its symbol, and the automation
// clients hear of it with the window's link group, the first symbol and its second text; a drop
// without a symbol tells them nothing.
TEST_F(AlgoOeSim, ADroppedSymbolListReachesTheAutomationClients)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    frame->SetLinkGroup(3);
    const SymbolDropCase cases[] = {
        {"a symbol",
         SymbolDragText(QStringLiteral("XYZ")),
         true,
         QStringLiteral("XYZ"),
         {QStringLiteral("3"), QStringLiteral("XYZ"), QString()}},
        {"a symbol and its second text",
         SymbolDragText(QStringLiteral("IBM.O"), QStringLiteral("IBM")),
         true,
         QStringLiteral("IBM"),
         {QStringLiteral("3"), QStringLiteral("IBM.O"), QStringLiteral("IBM")}},
        {"no symbol", CSymbolDragList().Encode(), true, QStringLiteral("IBM"), {}},
    };
    for (const SymbolDropCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDropEventRecorder host;
        EXPECT_EQ(DropTextOn(frame->View()->GetWidget(), c.text), c.taken);
        EXPECT_EQ(frame->View()->FieldText(IdcAlgoOeSymbol), c.loaded);
        host.Expect(c.event);
    }
}

} // namespace

namespace {

// An algo send key for XYZ pressed in a window on no symbol: sent once XYZ's quote is in, three
// times after one question, each with the strategy's defaults.
TEST_F(AlgoOeSim, AnAlgoSendKeyForAnotherSymbolSendsAfterItsQuoteAndAsksOnceForItsRepeats)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().m_stationCfg.m_features[0] |= 1u << 25; // hot-key repeats
    Global().m_pSettingsStore->m_HkRepeatBox = true;
    CHotKeyRow key = AlgoKey(11005, VK_F5, 1, CHotKeyRow::ModeLoadAndGo, QStringLiteral("XYZ"), 300, // BUY
                             QStringLiteral("BAML"), QStringLiteral("VWAP"), QStringLiteral("DAY"));
    key.RepeatCount = 3;
    ASSERT_TRUE(InstallHotKeyRows({key}));

    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    frame->SendMessage(WM_COMMAND, WPARAM(11005 + CHotKeyTable::OffsetCommand), 0);
    // A second press while the first waits for its quote is ignored.
    frame->SendMessage(WM_COMMAND, WPARAM(11005 + CHotKeyTable::OffsetCommand), 0);
    const auto count = [] {
        int n = 0;
        if (const auto* orders = Global().GetCache().GetOrderMap('E'))
            for (const auto& [k, o] : *orders)
                if (o->m_Dest == "BAML" && o->m_RecordId > 0) ++n;
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return count() == 3; }, 15000)) << broker.sim.StdErr().constData();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Are you sure you want to send this order 3 times?");
    EXPECT_EQ(frame->Symbol(), "XYZ");
    const COrderUpdateItem* sent = LastOrder(QStringLiteral("BAML"));
    EXPECT_EQ(sent->m_Strategy, "VWAP");
    EXPECT_EQ(sent->m_Qty, 300);
    EXPECT_EQ(sent->m_Side, 'B');
    EXPECT_TRUE(Logged(broker, "new BAML VWAP 300 XYZ: Strategy=VWAP StartTime=")) << broker.sim.StdErr().constData();
    PumpEvents(300);
    EXPECT_EQ(count(), 3);
    // The trader's row is as it was.
    EXPECT_EQ(Global().GetHotKeyTable().FindRow(11005)->RepeatCount, 3);

    // Without the right to repeat the key sends once, and its row keeps its count.
    Global().m_stationCfg.m_features[0] &= ~(1u << 25);
    frame->SendMessage(WM_COMMAND, WPARAM(11005 + CHotKeyTable::OffsetCommand), 0);
    ASSERT_TRUE(WaitFor([&] { return count() == 4; }, 15000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(Global().GetHotKeyTable().FindRow(11005)->RepeatCount, 3);

    // A load key fills the window from the row.
    CAlgoView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return view->Combo(IdcAlgoOeDest)->FindStringExact(-1, QStringLiteral("BAML")) >= 0; }));
    view->OnHotKey(11005);
    EXPECT_EQ(view->FieldText(IdcAlgoOeDest), "BAML");
    EXPECT_EQ(view->FieldText(IdcAlgoOeStrategy), "VWAP");
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "300");
    EXPECT_EQ(view->SideCode(), "BUY");
    ASSERT_NE(view->Panel(), nullptr);
}

// Send keys as their rows say: a row without a symbol empties the symbol and is refused for it, a
// side code outside the table sends no side, a quantity kept from the field is read in the user's
// separators.
TEST_F(AlgoOeSim, SendKeysTakeTheSymbolSideAndQuantityTheirRowsSay)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    CHotKeyRow noSymbol = AlgoKey(11011, VK_F6, 1, CHotKeyRow::ModeLoadAndGo, QString(), 300, QStringLiteral("BAML"),
                                  QStringLiteral("VWAP"), QStringLiteral("DAY"));
    CHotKeyRow unknownSide = AlgoKey(11012, VK_F7, 99, CHotKeyRow::ModeLoadAndGo, QStringLiteral("Current"), 300,
                                     QStringLiteral("BAML"), QStringLiteral("VWAP"), QStringLiteral("DAY"));
    CHotKeyRow fieldQty = AlgoKey(11013, VK_F8, 1, CHotKeyRow::ModeLoadAndGo, QStringLiteral("Current"),
                                  CHotKeyRow::QtyCurrent, QStringLiteral("BAML"), QStringLiteral("VWAP"),
                                  QStringLiteral("DAY"));
    ASSERT_TRUE(InstallKeys({noSymbol, unknownSide, fieldQty}));
    const auto count = [] {
        int n = 0;
        if (const auto* orders = Global().GetCache().GetOrderMap('E'))
            for (const auto& [k, o] : *orders)
                if (o->m_Dest == "BAML" && o->m_RecordId > 0) ++n;
        return n;
    };
    const struct {
        int id;
        const char* qtyField;
        const char* refusal; // null: sent
        const char* symbolAfter;
    } cases[] = {
        {11012, "100", "Hotkey order does not contain a side.", "XYZ"},
        {11013, "1.200", nullptr, "XYZ"}, // under a decimal comma: one thousand two hundred
        {11011, "100", "Hotkey order does not contain a symbol.", ""},
    };
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const int before = count();
        view->SetDlgItemText(IdcAlgoOeQty, QString::fromLatin1(c.qtyField));
        std::vector<QString> boxes;
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
        frame->SendMessage(WM_COMMAND, WPARAM(c.id + CHotKeyTable::OffsetCommand), 0);
        if (c.refusal) {
            EXPECT_EQ(boxes, std::vector<QString>{QString::fromLatin1(c.refusal)});
            PumpEvents(200);
            EXPECT_EQ(count(), before);
        } else {
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes[0].toStdString());
            ASSERT_TRUE(WaitFor([&] { return count() == before + 1; }, 15000)) << broker.sim.StdErr().constData();
            EXPECT_EQ(LastOrder(QStringLiteral("BAML"))->m_Qty, 1200);
        }
        EXPECT_EQ(view->FieldText(IdcAlgoOeSymbol), QString::fromLatin1(c.symbolAfter));
    }
}

// The settings dialog lists the strategies of the broker its equity route names as its real
// destination, and reads the quantity in the user's separators.
TEST_F(AlgoOeSim, TheSettingsDialogsStrategiesFollowTheRoutesRealDestination)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    CPropDestItemEx* citadel = Global().FindDestination(QStringLiteral("CITADEL"), 'E');
    ASSERT_NE(citadel, nullptr);
    EXPECT_EQ(citadel->m_RealDest, "CITADEL");
    const RestoreOnExit real(citadel->m_RealDest);
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CAlgoOeSettingsDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        auto* dest = dlg->GetDlgItemAs<CComboBox>(IdcAlgoOeDest);
        auto* strategy = dlg->GetDlgItemAs<CComboBox>(IdcAlgoOeStrategy);
        citadel->m_RealDest = QStringLiteral("NSDQ");
        ASSERT_TRUE(Choose(dest, QStringLiteral("CITADEL")));
        EXPECT_EQ(strategy->GetCount(), 0);
        ASSERT_TRUE(Choose(dest, QStringLiteral("BAML")));
        citadel->m_RealDest = QStringLiteral("CITADEL");
        ASSERT_TRUE(Choose(dest, QStringLiteral("CITADEL")));
        EXPECT_EQ(strategy->GetCount(), 5);
        ASSERT_TRUE(Choose(strategy, QStringLiteral("TWAP")));
        dlg->SetDlgItemText(IdcAlgoOeQty, QStringLiteral("1.500"));
        dlg->OnOK();
    });
    view->OnSettings();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(view->m_defQty, 1500);
    EXPECT_EQ(view->FieldText(IdcAlgoOeStrategy), "TWAP");
}

} // namespace

namespace {

// Tab runs through the form's fields and then the panel's; Enter and Esc in the panel close
// nothing; Enter in the symbol field loads it.
TEST_F(AlgoOeSim, TabRunsThroughTheFormThenThePanelAndThePanelsKeysCloseNothing)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    EXPECT_EQ(frame->Symbol(), "XYZ"); // Enter in the symbol field loaded it
    QWidget* start = view->GetDlgItem(IdcAlgoOeDest)->GetWidget();
    start->setFocus();
    std::vector<QWidget*> order;
    QWidget* w = start;
    for (int i = 0; i < 40; ++i) {
        w = w->nextInFocusChain();
        while (w && !(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        if (!w || w == start) break;
        order.push_back(w);
    }
    const auto place = [&](CWnd* c) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == c->GetWidget() || c->GetWidget()->isAncestorOf(order[i])) return int(i);
        return -1;
    };
    const int send = place(view->GetDlgItem(IdcAlgoOeSend));
    const int firstPanel = place(view->Panel()->GetDlgItem(1166));
    const int lastPanel = place(view->Panel()->GetDlgItem(1023));
    for (UINT id : {IdcAlgoOeStrategy, IdcAlgoOeSide, IdcAlgoOeQty, IdcAlgoOeSymbol, IdcAlgoOePrice, IdcAlgoOeAccount,
                    IdcAlgoOeTif})
        EXPECT_LT(place(view->GetDlgItem(id)), send) << id;
    EXPECT_GT(firstPanel, send);
    EXPECT_GT(lastPanel, firstPanel);

    CWnd* field = view->Panel()->GetDlgItem(1176);
    field->SetFocus();
    Key(field, Qt::Key_Return, QStringLiteral("\r"));
    Key(field, Qt::Key_Escape, QString());
    // Enter in a field of the form sends nothing either: only Enter on Send does.
    CWnd* qty = view->GetDlgItem(IdcAlgoOeQty);
    qty->SetFocus();
    Key(qty, Qt::Key_Return, QStringLiteral("\r"));
    PumpEvents(50);
    EXPECT_EQ(Find(), frame);
    EXPECT_TRUE(view->Panel()->IsWindowVisible());
    EXPECT_EQ(LastOrder(QStringLiteral("BAML")), nullptr);
}

} // namespace

namespace {

// Settings: the broker's strategies by its name, the strategy kept when the new broker lists it,
// the defaults applied and kept in the section on OK.
TEST_F(AlgoOeSim, TheSettingsDialogSetsTheDefaultsTheWindowAppliesAndKeeps)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    view->m_defDest = QStringLiteral("BAML");
    view->m_defStrategy = QStringLiteral("VWAP");
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit steps(store.m_QtyInc, store.m_PriceInc);
    store.m_QtyInc = 100;
    store.m_PriceInc = 0.05;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CAlgoOeSettingsDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        auto* dest = dlg->GetDlgItemAs<CComboBox>(IdcAlgoOeDest);
        auto* strategy = dlg->GetDlgItemAs<CComboBox>(IdcAlgoOeStrategy);
        EXPECT_EQ(strategy->GetWindowText(), "VWAP");
        ASSERT_EQ(strategy->GetCount(), 13);
        // BAML's strategies in the dialog's own order.
        QStringList listed;
        for (int i = 0; i < strategy->GetCount(); ++i)
            listed.append(strategy->GetLBText(i));
        EXPECT_EQ(listed.join(u' '), "INSTINCT GETDONE BLOCKSEEKER VWAP TWAP POV IS QMOC SMA CUSTOM1 CUSTOM2 "
                                     "CUSTOM3 CUSTOM4");
        // A quantity that is no number keeps the dialog open and says so.
        dlg->SetDlgItemText(IdcAlgoOeQty, QStringLiteral("2x0"));
        {
            std::vector<QString> boxes;
            const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
            dlg->OnOK();
            EXPECT_EQ(boxes, std::vector<QString>{LoadResString(AlgoOePanelIds::IdsAlgoOeEnterNumber)});
        }
        EXPECT_TRUE(dlg->IsWindowVisible());
        // The quantity's up-down steps by "QtyInc", the price by "PriceInc".
        dlg->SetDlgItemText(IdcAlgoOeQty, QStringLiteral("200"));
        dlg->GetDlgItemAs<CSpinButtonCtrl>(IdcAlgoOeQtySpin)->Step(1);
        EXPECT_EQ(dlg->GetDlgItemText(IdcAlgoOeQty), "300");
        auto* price = dlg->GetDlgItemAs<CPriceSpinCombo>(IdcAlgoOeSettingsPrice);
        ASSERT_NE(price, nullptr);
        price->SetWindowText(QStringLiteral("1.00"));
        price->GetSpin().Step(1);
        EXPECT_EQ(price->GetWindowText(), "1.05");
        price->SetWindowText(QString());
        // CITADEL lists VWAP: it stays chosen.
        ASSERT_TRUE(Choose(dest, QStringLiteral("CITADEL")));
        EXPECT_EQ(strategy->GetWindowText(), "VWAP");
        EXPECT_EQ(strategy->GetCount(), 5);
        ASSERT_TRUE(Choose(strategy, QStringLiteral("ARRIVAL")));
        dlg->SetDlgItemText(IdcAlgoOeQty, QStringLiteral("250"));
        dlg->GetDlgItemAs<CComboBox>(IdcAlgoOeAccount)->SetWindowText(QStringLiteral("DEMO1"));
        dlg->OnOK();
    });
    view->OnSettings();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(view->FieldText(IdcAlgoOeDest), "CITADEL");
    EXPECT_EQ(view->FieldText(IdcAlgoOeStrategy), "ARRIVAL");
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "250");
    ASSERT_NE(view->Panel(), nullptr);
    EXPECT_EQ(view->Panel()->Broker(), "CITADEL");
    EXPECT_EQ(Ini::ReadString(frame->Section(), QStringLiteral("DefStrategy"), {}, SettingsFiles().m_desktopFile),
              "ARRIVAL");
}

// A new strategy keeps a typed price and a price word its list still offers; a word it does not
// offer ("MKT CLO" is SMA's and SOR's) leaves the price empty.
TEST_F(AlgoOeSim, ANewStrategyKeepsOnlyThePricesItsListOffers)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("SMA"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit offered(store.m_PriceChoices);
    store.m_PriceChoices = {QStringLiteral("MKT"), QStringLiteral("MKT CLO")};
    struct Case {
        const char* price; // a code, or a number as typed
        const char* from;
        const char* to;
        const char* kept; // code, or the number; empty for none
    };
    const Case cases[] = {
        {"MKT CLO", "SMA", "VWAP", ""},  {"MKT CLO", "SMA", "IS", ""}, {"MKT", "SMA", "VWAP", "MKT"},
        {"101.25", "SMA", "VWAP", "101.25"}, {"B+0.05", "VWAP", "SMA", "B+0.05"},
    };
    CComboBox* strategy = view->Combo(IdcAlgoOeStrategy);
    CComboBox* price = view->Combo(IdcAlgoOePrice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        SCOPED_TRACE(c.to);
        ASSERT_TRUE(Choose(strategy, QLatin1String(c.from)));
        const QString word = ShownPriceWords(QLatin1String(c.price));
        if (const int index = price->FindStringExact(-1, word); index >= 0)
            price->SetCurSel(index);
        else
            price->SetWindowText(QLatin1String(c.price));
        ASSERT_TRUE(Choose(strategy, QLatin1String(c.to)));
        EXPECT_EQ(price->GetWindowText(), ShownPriceWords(QLatin1String(c.kept)));
    }
}

// The account lists of the window and of its settings drop wide enough for the longest account.
TEST_F(AlgoOeSim, TheAccountListsDropWideEnoughForTheLongestAccount)
{
    const QString wide = QStringLiteral("DEMO2SWINGTRADINGDESK77");
    ASSERT_NO_FATAL_FAILURE(StartAs("DEMO secret12 accounts=DEMO1,DEMO2SWINGTRADINGDESK77\n", QStringLiteral("DEMO"),
                                    "secret12", wide));
    if (IsSkipped()) return;
    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    const auto needed = [&wide](CComboBox* box) {
        QWidget* w = box->GetWidget();
        return w->fontMetrics().horizontalAdvance(wide) +
               w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    };
    CComboBox* accounts = view->Combo(IdcAlgoOeAccount);
    ASSERT_TRUE(WaitFor([&] { return accounts->FindStringExact(-1, wide) >= 0; }, 10000));
    ASSERT_GT(needed(accounts), accounts->GetWidget()->width());
    EXPECT_GE(accounts->GetDroppedWidth(), needed(accounts));
    // The destination list drops as wide as the widest destination name, listed or not.
    CComboBox* dests = view->Combo(IdcAlgoOeDest);
    int widestDest = 0;
    for (const auto& dest : Global().GetCache().m_destProperties)
        if (dest)
            widestDest = std::max(widestDest, dests->GetWidget()->fontMetrics().horizontalAdvance(dest->m_Dest) +
                                                  dests->GetWidget()->style()->pixelMetric(
                                                      QStyle::PM_ScrollBarExtent, nullptr, dests->GetWidget()));
    EXPECT_GE(dests->GetDroppedWidth(), widestDest);
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CAlgoOeSettingsDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        auto* listed = dlg->GetDlgItemAs<CComboBox>(IdcAlgoOeAccount);
        ASSERT_NE(listed, nullptr);
        EXPECT_GE(listed->FindStringExact(-1, wide), 0);
        EXPECT_GT(needed(listed), listed->GetWidget()->width());
        EXPECT_GE(listed->GetDroppedWidth(), needed(listed));
        dlg->OnCancel();
    });
    view->OnSettings();
    EXPECT_TRUE(script.Done());
}

// The right button anywhere on the window moves it: a release in the press point's square (from 3
// pixels before it to 2 after) opens the window's menu, one 3 pixels after it only moves the window.
// "ControlBars" read and written whole: the title bar, the menu bar, the hot-button bar and the desk
// bar as the window showed them; the Menu Bar and Desk Bar commands change them, and the desk bar
// hidden ends desk-order mode and gives the symbol field back.
TEST_F(AlgoOeSim, TheControlBarsComeBackAsTheWindowShowedThem)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString& file = SettingsFiles().m_desktopFile;
    const QString bars = QStringLiteral("ControlBars");
    struct Case {
        const char* saved;
        bool caption, menu, desk;
    };
    const Case cases[] = {{"1,1,0,0", true, true, false},
                          {"1,0,0,0,1", true, false, true},
                          {"0,1,0,0,0", false, true, false},
                          {"1", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The template and the first layout's window (an earlier restore may have left its number).
        for (const char* section : {"AlgoOE-0", "AlgoOE-1"})
            Ini::WriteString(QLatin1String(section), bars, QLatin1String(c.saved), file);
        Global().OpenAlgoOrderEntry(false);
        CAlgoFrame* frame = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (frame = Find()) != nullptr; }, 5000));
        SCOPED_TRACE(frame->Section().toStdString());
        EXPECT_EQ((frame->GetStyle() & WS_CAPTION) != 0, c.caption);
        EXPECT_EQ(frame->GetMenu() != nullptr, c.menu);
        EXPECT_EQ(frame->m_deskMode, c.desk);
        CAlgoView* view = frame->View();
        EXPECT_EQ(view->GetDlgItem(IdcAlgoOeDeskList)->IsWindowVisible(), c.desk);
        EXPECT_EQ(view->GetDlgItem(IdcAlgoOeSymbol)->IsWindowEnabled(), !c.desk);
        // The form is shown whole under the menu bar.
        PumpEvents(20);
        EXPECT_GE(view->GetWidget()->height(), view->GetFormSize().height());
        frame->WriteKeys(QStringLiteral("AlgoOE-9"));
        EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-9"), bars, {}, file),
                  QStringLiteral("%1,%2,0,0,%3").arg(c.caption ? 1 : 0).arg(c.menu ? 1 : 0).arg(c.desk ? 1 : 0));
        // Both commands turn their bar over.
        frame->SendMessage(WM_COMMAND, CmdAlgoOeMenuBar, 0);
        frame->SendMessage(WM_COMMAND, CmdAlgoOeDeskBar, 0);
        EXPECT_EQ(frame->GetMenu() != nullptr, !c.menu);
        EXPECT_EQ(frame->m_deskMode, !c.desk);
        EXPECT_EQ(view->GetDlgItem(IdcAlgoOeSymbol)->IsWindowEnabled(), c.desk);
        PumpEvents(20);
        EXPECT_GE(view->GetWidget()->height(), view->GetFormSize().height());
        frame->WriteKeys(QStringLiteral("AlgoOE-9"));
        EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-9"), bars, {}, file),
                  QStringLiteral("%1,%2,0,0,%3").arg(c.caption ? 1 : 0).arg(c.menu ? 0 : 1).arg(c.desk ? 0 : 1));
        frame->CloseWithoutSaving();
        ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    }
}

TEST_F(AlgoOeSim, TheRightButtonMovesTheWindowAndOpensItsMenu)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    frame->GetMainWindow()->move(100, 90);
    PumpEvents(50);
    CWnd* qty = frame->View()->GetDlgItem(IdcAlgoOeQty);
    ASSERT_NE(qty, nullptr);
    struct Case {
        const char* what;
        CWnd* target;
        QPoint move;
        bool menu;
    };
    const Case cases[] = {
        {"form, dragged", frame->View(), QPoint(25, 15), false},
        {"field, released 3 left", qty, QPoint(-3, 0), true},
        {"field, released 3 right", qty, QPoint(3, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList menu;
        std::map<QString, bool> system; // the System popup's items, enabled or not
        QObject watch; // a case that opens no menu leaves no watch for the next one
        OnNextPopupMenu(
            [&menu, &system](QMenu* popup) {
                for (QAction* a : popup->actions()) {
                    menu << a->text().remove(u'&');
                    if (a->menu() && a->text() == QLatin1String("System"))
                        for (QAction* item : a->menu()->actions())
                            if (!item->isSeparator()) system[item->text().remove(u'&')] = item->isEnabled();
                }
                popup->close();
            },
            &watch);
        RightDragMovesWindow(*frame, c.target->GetSafeHwnd(), c.target->GetWidget()->mapToGlobal(QPoint(4, 4)), c.move);
        if (c.menu) {
            EXPECT_EQ(menu, (QStringList{QStringLiteral("Actions"), QString(), QStringLiteral("View"), QString(),
                                         QStringLiteral("System"), QString(), QStringLiteral("Exit"),
                                         QStringLiteral("Exit All")}));
            // A window of one size: Size and Maximize grey.
            EXPECT_EQ(system, (std::map<QString, bool>{{"Restore", false},
                                                        {"Move", true},
                                                        {"Size", false},
                                                        {"Minimize", true},
                                                        {"Maximize", false},
                                                        {"Close", true}}));
        } else
            EXPECT_TRUE(menu.isEmpty()) << menu.join(u',').toStdString();
    }
    frame->CloseWithoutSaving();
}

// The status bar's ETB: the data server's answer for the window's account and symbol; the account
// "*" asks nothing and shows nothing.
TEST_F(AlgoOeSim, TheStatusBarShowsWhetherTheSymbolIsEasyToBorrow)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    frame->SetAccountSymbol();
    ASSERT_TRUE(WaitFor([&] { return frame->IsEasyToBorrow(); }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(view->GetDlgItemText(IdcAlgoOeStatusEtb), "ETB");
    view->Combo(IdcAlgoOeAccount)->SetWindowText(QStringLiteral("*"));
    frame->SetAccountSymbol();
    EXPECT_FALSE(frame->IsEasyToBorrow());
    EXPECT_EQ(view->GetDlgItemText(IdcAlgoOeStatusEtb), "");
    frame->CloseWithoutSaving();
}

// A change of the order-entry settings refills the broker, price and TIF lists: a destination the
// trader no longer lists and a TIF no longer offered leave them, the shown broker stays.
TEST_F(AlgoOeSim, ASettingsChangeRefillsTheLists)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    if (!frame) return;
    CAlgoView* view = frame->View();
    auto* dests = view->GetDlgItemAs<CComboBox>(IdcAlgoOeDest);
    auto* tifs = view->GetDlgItemAs<CComboBox>(IdcAlgoOeTif);
    ASSERT_NE(dests, nullptr);
    ASSERT_NE(tifs, nullptr);
    ASSERT_GE(dests->FindStringExact(-1, QStringLiteral("ITG")), 0);
    const int tifCount = tifs->GetCount();
    ASSERT_GE(tifs->FindStringExact(-1, QStringLiteral("DAY")), 0);
    CSettingsStore& store = *Global().GetSettingsStore();
    const QStringList oldTifs = store.m_Tifs;
    CPropDestItemEx* itg = nullptr;
    for (auto& d : Global().GetCache().m_destProperties)
        if (d && d->m_Dest == u"ITG" && d->m_Instrument == 'A') itg = d.get();
    ASSERT_NE(itg, nullptr);
    itg->m_Selected = false;
    store.m_Tifs = QStringList{QStringLiteral("GTX")};
    frame->OnOrderSettingsChanged(0, {});
    EXPECT_LT(dests->FindStringExact(-1, QStringLiteral("ITG")), 0);
    EXPECT_EQ(view->FieldText(IdcAlgoOeDest), "BAML");
    {
        // Nor does the settings dialog offer it as a default.
        int offered = -2;
        ModalScript script;
        script.Then([&](const Modal& m) {
            offered = m.wnd->GetDlgItemAs<CComboBox>(IdcAlgoOeDest)->FindStringExact(-1, QStringLiteral("ITG"));
            m.wnd->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        frame->SendMessage(WM_COMMAND, CmdAlgoOeSettings, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(offered, -1);
    }
    EXPECT_LT(tifs->FindStringExact(-1, QStringLiteral("DAY")), 0);
    itg->m_Selected = true;
    store.m_Tifs = oldTifs;
    frame->OnOrderSettingsChanged(0, {});
    EXPECT_GE(dests->FindStringExact(-1, QStringLiteral("ITG")), 0);
    EXPECT_EQ(tifs->GetCount(), tifCount);
    frame->CloseWithoutSaving();
}

} // namespace

namespace {

// The desktop saved at exit and restored: each window back in its place with its symbol and its
// defaults.
TEST_F(AlgoOeSim, TheDesktopRestoreReopensEachWindowWithItsSymbol)
{
    CAlgoFrame* frame = StartAndFill(QStringLiteral("LIME"), QStringLiteral("POV"), 0, 200, QStringLiteral("MKT"));
    if (!frame) return;
    frame->View()->m_defDest = QStringLiteral("LIME");
    frame->View()->m_defStrategy = QStringLiteral("POV");
    frame->View()->m_defQty = 200;
    PumpEvents(5);
    const QRect place = frame->GetWindowRect();
    const auto windowPos = [] {
        return Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("WindowPos"), {},
                               SettingsFiles().m_desktopFile);
    };
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_EQ(Count(), 0);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("Symbol"), {}, SettingsFiles().m_desktopFile),
              "XYZ");

    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    CAlgoFrame* back = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (back = Find()) != nullptr && back->Quote() != nullptr; }, 10000));
    EXPECT_EQ(back->Section(), "AlgoOE-1");
    EXPECT_EQ(back->Symbol(), "XYZ");
    EXPECT_EQ(back->GetWindowRect().topLeft(), place.topLeft());
    ASSERT_TRUE(WaitFor([&] { return back->View()->FieldText(IdcAlgoOeDest) == QLatin1String("LIME"); }, 10000));
    EXPECT_EQ(back->View()->FieldText(IdcAlgoOeStrategy), "POV");
    EXPECT_EQ(back->View()->FieldText(IdcAlgoOeQty), "200");
    // Saved again, it keeps the place it was saved with.
    const QString saved = windowPos();
    back->SaveState(1);
    EXPECT_EQ(windowPos(), saved);
}

} // namespace

namespace {

// The panel's times as the brokers take them, and an ITG order's parameter text at the broker.
TEST_F(AlgoOeSim, PanelTimesAndAnItgParameterTextReachTheOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    struct Case {
        const char* broker;
        const char* strategy;
        const char* start;
        const char* sent; // the StartTime the order carries
    };
    const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    const Case cases[] = {{"BAML", "VWAP", "09:30:00", "093000"},
                          {"CITADEL", "VWAP", "00:00:00", ""},
                          {"CITADEL", "VWAP", "10:15:00", "101500"},
                          {"LIME", "TWAP", "11:00:00", "110000"}};
    for (const Case& c : cases) {
        CAlgoFrame* frame =
            OpenAndFill(QLatin1String(c.broker), QLatin1String(c.strategy), 0, 100, QStringLiteral("MKT"));
        ASSERT_NE(frame, nullptr) << c.broker;
        auto* picker = dynamic_cast<CDateTimeCtrl*>(frame->View()->Panel()->GetDlgItem(1166));
        ASSERT_NE(picker, nullptr) << c.broker;
        picker->SetTime(QDateTime(WallClock::Today(), QTime::fromString(QLatin1String(c.start), u"HH:mm:ss")));
        COrderMsg order;
        frame->View()->BuildOrder(order, nullptr);
        const QString sent = QLatin1String(c.sent);
        // The full form is today's date and the time; the short form the time alone.
        const bool shortForm = QLatin1String(c.broker) == QLatin1String("BAML");
        EXPECT_EQ(order.m_StartTime, sent.isEmpty() || shortForm ? sent : today + sent) << c.broker << " " << c.start;
        frame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    }

    CAlgoFrame* frame = OpenAndFill(QStringLiteral("ITG"), QStringLiteral("VWAP"), 0, 400, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    TypeInto(view->Panel()->GetDlgItem(1210), QStringLiteral("12"));
    PressSend(view);
    ASSERT_TRUE(WaitFor([&] { return Logged(broker, "new ITG VWAP 400 XYZ"); }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(Logged(broker, "Fix1=")) << broker.sim.StdErr().constData();
    EXPECT_TRUE(Logged(broker, "6035=12")) << broker.sim.StdErr().constData();
}

} // namespace

namespace {

// The hot-key button bar: its buttons named by their hot keys, a press runs its key as its keys
// would, and the bar comes back from the section.
TEST_F(AlgoOeSim, AHotKeyButtonRunsItsKeyAndTheBarComesBackFromTheSection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow key = AlgoKey(11007, VK_F7, 2, CHotKeyRow::ModeLoad, QStringLiteral("Current"), 700, // SELL
                             QStringLiteral("CITADEL"), QStringLiteral("POV"), QStringLiteral("DAY"));
    key.Name = QStringLiteral("Sell POV");
    ASSERT_TRUE(InstallHotKeyRows({key}));

    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 100, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    const int height = frame->GetMainWindow()->height();
    frame->m_hkSlots[2] = {11007, RGB(0, 0, 128), RGB(255, 255, 255)};
    frame->SendMessage(WM_COMMAND, CmdAlgoOeHotButtonBar, 0);
    ASSERT_NE(frame->HotButtonBar(), nullptr);
    CWnd* button = frame->HotButtonBar()->GetDlgItem(CmdAlgoOeHotButtonFirst + 2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWindowText(), "Sell POV");
    EXPECT_GT(frame->GetMainWindow()->height(), height);

    frame->SendMessage(WM_COMMAND, CmdAlgoOeHotButtonFirst + 2, 0);
    CAlgoView* view = frame->View();
    EXPECT_EQ(view->FieldText(IdcAlgoOeDest), "CITADEL");
    EXPECT_EQ(view->FieldText(IdcAlgoOeStrategy), "POV");
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "700");
    EXPECT_EQ(view->SideCode(), "SELL");

    frame->SaveState(3);
    EXPECT_EQ(
        Ini::ReadString(QStringLiteral("AlgoOE-3"), QStringLiteral("ControlBars"), {}, SettingsFiles().m_desktopFile),
        "1,1,1,0,0");
    EXPECT_TRUE(
        Ini::ReadString(QStringLiteral("AlgoOE-3"), QStringLiteral("HkButtons"), {}, SettingsFiles().m_desktopFile)
            .startsWith(QLatin1String("~0,0,0,~0,0,0,~11007,8388608,16777215,")));

    // Hidden again, the window is the form's height.
    frame->SendMessage(WM_COMMAND, CmdAlgoOeHotButtonBar, 0);
    EXPECT_EQ(frame->HotButtonBar(), nullptr);
    EXPECT_EQ(frame->GetMainWindow()->height(), height);
}

} // namespace
