// The trade maintenance window against orvix-sim: a permitted station adds a trade (the window stays
// open and says so), opened for an execution it loads the record, sends a change by Ctrl+Enter and
// closes on the reply, and deletes it at the sim; a station without the right cannot open it to add;
// the checks refuse in their order; the keypad puts digits into Quantity; Save as Default comes back.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "platform/IniFile.h"

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowSettingsRestore.h"
#include "controls/NumpadDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "protocol/transport/DataSocket.h"
#include "core/global/OrderRecordOps.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Edit.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/UpDown.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "windows/baskets/BasketsFamily.h"
#include "windows/baskets/TradeMaintFrame.h"
#include "windows/baskets/TradeMaintIds.h"
#include "windows/baskets/TradeMaintView.h"

namespace {

using namespace FormWindowTest;
using namespace TradeMaintIds;

class TradeMaintSim : public SimAppTest {
protected:
    void Start(const QByteArray& words = "accounts=DEMO1 carded")
    {
        RegisterBasketsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        CBaseCache& cache = Global().GetCache();
        ASSERT_TRUE(
            WaitFor([&] { return cache.Lists().m_tradeListComplete[0] && !cache.m_destProperties.empty(); }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
    }
    static CTradeMaintFrame* Last() { return LastOpenFrame<CTradeMaintFrame>(); }
    // A lookup of a symbol typed into a new window's symbol field, the caret at its end: the symbols
    // its quote requests named, the close-price instructions of its fundamentals requests, and the
    // selection of the field once the answer selected the whole symbol (or the wait ran out).
    struct LookedUp {
        QStringList asked;
        QList<int> special;
        int start = 0, end = 0;
        bool selected = false;
    };
    static LookedUp LookUp(const QString& symbol, bool closePrice)
    {
        LookedUp out;
        Global().OpenTradeMaintWindow(0, QString(), 0);
        PumpEvents(50);
        CTradeMaintFrame* w = Last();
        CEdit* edit = w ? w->View()->SymbolBox().GetEditWnd() : nullptr;
        if (!edit) {
            ADD_FAILURE() << "no trade maintenance window with a symbol field";
            return out;
        }
        CComboBox& box = w->View()->SymbolBox();
        box.SetFocus();
        box.SetWindowText(symbol);
        edit->SetSel(int(symbol.size()), int(symbol.size()));
        PumpEvents(5);
        CSettingsStore& settings = *Global().GetSettingsStore();
        const RestoreOnExit restore(settings.m_UseClosePrice);
        settings.m_UseClosePrice = closePrice;
        {
            const ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
                if (window != w || m.GetType() != MsgTypes::QuoteRqstMsg) return;
                const auto& r = static_cast<const CQuoteRqstMsg&>(m);
                out.asked << r.m_Sym;
                if (r.m_FundamentalData == 1 && r.m_Level == 1) out.special << r.m_SpecialInst;
            });
            w->RequestSymbolData();
        }
        out.selected = WaitFor(
            [&] {
                edit->GetSel(out.start, out.end);
                return out.start == 0 && out.end == symbol.size();
            },
            5000);
        w->CloseWithoutSaving();
        PumpEvents(20);
        return out;
    }
    static void Select(CComboBox& box, const QString& text) { box.SetCurSel(box.FindStringExact(-1, text)); }
    // A bought 100 GE at 12.50 for DEMO1 to NSDQ, contra GSCO.
    static void Fill(CTradeMaintView* v)
    {
        v->SideBox().SetCurSel(0); // BOT
        v->QtyField().SetWindowText(QStringLiteral("100"));
        v->SymbolBox().SetWindowText(QStringLiteral("GE"));
        v->SetPrice(QStringLiteral("12.50"));
        Select(v->AccountBox(), QStringLiteral("DEMO1"));
        Select(v->DestBox(), QStringLiteral("NSDQ"));
        v->ContraBox(0).SetWindowText(QStringLiteral("GSCO"));
    }
    static void CtrlEnter(CTradeMaintFrame* w, QWidget* target)
    {
        Key(target ? target : w->GetMainWindow(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    }
};

TEST_F(TradeMaintSim, APermittedStationAddsChangesAndDeletesATrade)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenTradeMaintWindow(0, QString(), 0);
    CTradeMaintFrame* w = Last();
    ASSERT_NE(w, nullptr);
    CTradeMaintView* v = w->View();
    EXPECT_EQ(v->ActionBox().GetWindowText(), QStringLiteral("Add"));
    EXPECT_EQ(v->TraderBox().GetWindowText(), QStringLiteral("DEMO"));
    EXPECT_EQ(v->CommBox().GetWindowText(), QStringLiteral("(Default)"));
    EXPECT_EQ(v->InstrumentBox().GetWindowText(), QStringLiteral("Equity"));

    // Add: Ctrl+Enter sends; the form is cleared at once, the reply says so, the window stays.
    Fill(v);
    CtrlEnter(w, v->QtyField().GetWidget());
    ASSERT_TRUE(WaitFor([] { return FindTrade(QStringLiteral("GE")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return w->StatusText() == QLatin1String("Trade added successfully"); }, 5000));
    EXPECT_EQ(v->SymbolBox().GetWindowText(), QString()) << "cleared after the add";
    const CTradeUpdateItem* added = FindTrade(QStringLiteral("GE"));
    EXPECT_EQ(added->m_Qty, 100);
    EXPECT_DOUBLE_EQ(added->m_ExecPrice, 12.5);
    EXPECT_EQ(added->m_Contra, QStringLiteral("GSCO"));
    const qint32 recordId = added->m_RecordId;
    w->CloseWithoutSaving();
    PumpEvents(20);

    // Change: opened as the Trading Monitor's Maintain opens it, the record is loaded.
    OrderRecordOps::OpenTradeMaintWindow(recordId, QStringLiteral("DEMO1"), 'E');
    w = Last();
    ASSERT_NE(w, nullptr);
    v = w->View();
    ASSERT_TRUE(WaitFor([&] { return v->Record() != nullptr; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(v->ActionBox().GetWindowText(), QStringLiteral("Change"));
    EXPECT_EQ(v->SymbolBox().GetWindowText(), QStringLiteral("GE"));
    EXPECT_EQ(v->SideBox().GetWindowText(), QStringLiteral("BOT"));
    EXPECT_FALSE(v->SymbolBox().IsWindowEnabled());
    // The symbol's quote names the window.
    EXPECT_TRUE(
        WaitFor([&] { return w->GetMainWindow()->windowTitle().contains(QLatin1String("General Electric Co")); }, 5000))
        << w->GetMainWindow()->windowTitle().toStdString();
    // Unchanged: refused with its text, nothing sent.
    EXPECT_EQ(BoxOf([&] { CtrlEnter(w, v->QtyField().GetWidget()); }),
              QStringLiteral("No changes were made to original trade.  Maintenance request not sent."));
    v->ContraBox(0).SetWindowText(QStringLiteral("MSCO"));
    CtrlEnter(w, v->QtyField().GetWidget());
    ASSERT_TRUE(WaitFor([&] { return Last() == nullptr; }, 10000)) << "the reply closes the window";
    ASSERT_TRUE(WaitFor([] { return FindTrade(QStringLiteral("GE"))->m_Contra == QLatin1String("MSCO"); }, 5000));

    // Delete: asked first, then gone at the sim and from the cache.
    OrderRecordOps::OpenTradeMaintWindow(recordId, QStringLiteral("DEMO1"), 'E');
    w = Last();
    ASSERT_NE(w, nullptr);
    v = w->View();
    ASSERT_TRUE(WaitFor([&] { return v->Record() != nullptr; }, 10000));
    v->ActionBox().SetCurSel(1);
    EXPECT_EQ(BoxOf([&] { CtrlEnter(w, v->QtyField().GetWidget()); }, IDYES),
              QStringLiteral("Are you sure you want to delete this trade?"));
    ASSERT_TRUE(WaitFor([] { return FindTrade(QStringLiteral("GE")) == nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return Last() == nullptr; }, 5000));
}

// The side picked by its place in the list (shown in the language) and a quantity pasted with the
// user's thousands separator book at the sim as meant, in English and in Chinese, under a decimal point
// and a decimal comma.
TEST_F(TradeMaintSim, TheSidePickedAndAGroupedQuantityBookAsMeant)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    const struct {
        bool chinese, german;
        int sideAt;
        const char* symbol;
        const char* qty;
        char side;
        int booked;
    } cases[] = {{false, false, 0, "GE", "1,500", 'B', 1500},
                 {true, false, 1, "IBM", "2,000", 'S', 2000},
                 {false, true, 1, "MSFT", "1.500", 'S', 1500},
                 {true, true, 0, "AAPL", "2500", 'B', 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chinese ? "Chinese " : "English ") + (c.german ? "de " : "en ") + c.symbol);
        ASSERT_TRUE(LoadTestLanguage(c.chinese));
        const ScopedDisplayLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        Global().OpenTradeMaintWindow(0, QString(), 0);
        CTradeMaintFrame* w = Last();
        ASSERT_NE(w, nullptr);
        CTradeMaintView* v = w->View();
        Fill(v);
        v->SideBox().SetCurSel(c.sideAt);
        v->SymbolBox().SetWindowText(QLatin1String(c.symbol));
        v->QtyField().SetWindowText(QLatin1String(c.qty));
        CtrlEnter(w, v->QtyField().GetWidget());
        ASSERT_TRUE(WaitFor([&] { return FindTrade(QLatin1String(c.symbol)) != nullptr; }, 10000))
            << broker.sim.StdErr().constData();
        const CTradeUpdateItem* booked = FindTrade(QLatin1String(c.symbol));
        EXPECT_EQ(booked->m_Side, c.side);
        EXPECT_EQ(booked->m_Qty, c.booked);
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

TEST_F(TradeMaintSim, TheChecksRefuseInOrderAndTheDefaultsComeBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
#if ORVIX_PICTURES
    // The form in both languages, filled, at its real size.
    InEachLanguage([&](bool chinese, const QString&) {
        Global().OpenTradeMaintWindow(0, QString(), 0);
        ASSERT_NE(Last(), nullptr);
        Fill(Last()->View());
        Last()->SetStatusText(LoadResString(IdsTmtReady));
        Shoot(Last()->GetMainWindow(), QStringLiteral("trademaint-sim-%1.png").arg(chinese ? "chi" : "eng"));
        Last()->CloseWithoutSaving();
        PumpEvents(20);
    });
#endif
    Global().OpenTradeMaintWindow(0, QString(), 0);
    CTradeMaintFrame* w = Last();
    ASSERT_NE(w, nullptr);
    CTradeMaintView* v = w->View();
    const struct {
        std::function<void()> spoil;
        const char* text;
        int focus;
    } cases[] = {
        {[&] { v->SideBox().SetCurSel(-1); }, "Please select a side", IdcTmtSide},
        {[&] { v->QtyField().SetWindowText(QStringLiteral("0")); }, "Please enter a quantity", IdcTmtQty},
        {[&] { v->SetDlgItemText(IdcTmtCoverQty, QStringLiteral("101")); }, "Invalid cover quantity", IdcTmtCoverQty},
        {[&] { v->SetPrice(QString()); }, "Please enter a price", IdcTmtPrice},
        {[&] { v->AccountBox().SetCurSel(-1); }, "Please enter an account", IdcTmtAccount},
        {[&] { v->DestBox().SetCurSel(-1); }, "Please select a destination", IdcTmtDest},
    };
    for (const auto& c : cases) {
        Fill(v);
        v->SetDlgItemText(IdcTmtCoverQty, QStringLiteral("100")); // equal to the quantity passes
        c.spoil();
        EXPECT_EQ(BoxOf([&] { v->OnSend(); }), QLatin1String(c.text));
        // The focus comes back to the field once the box is gone.
        EXPECT_TRUE(WaitFor([&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == c.focus; }, 2000))
            << c.text;
    }
    EXPECT_TRUE(FindTrade(QStringLiteral("GE")) == nullptr) << "nothing sent";

    // The Trader list dropped down with an account: its traders, the chosen one kept.
    Select(v->AccountBox(), QStringLiteral("DEMO1"));
    v->OnTraderDropDown();
    EXPECT_GE(v->TraderBox().FindStringExact(-1, QStringLiteral("DEMO")), 0);
    EXPECT_EQ(v->TraderBox().GetWindowText(), QStringLiteral("DEMO"));

    // Keypad 5 with NumPadQty on and QuickOeQty off puts 5 into Quantity.
    CSettingsStore& settings = *Global().GetSettingsStore();
    const bool numPad = settings.m_NumPadQty, quick = settings.m_QuickOeQty;
    settings.m_NumPadQty = true;
    settings.m_QuickOeQty = false;
    v->SymbolBox().SetFocus();
    Key(v->SymbolBox().GetWidget(), Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
    EXPECT_EQ(v->QtyField().GetWindowText(), QStringLiteral("5"));
    // With QuickOeQty on as well, the digit is the keypad quantity of the digit (0 stands for 10),
    // whichever field has the focus, and that field gets nothing.
    settings.m_QuickOeQty = true;
    for (const auto& [key, digit] : {std::pair{Qt::Key_3, 3}, std::pair{Qt::Key_0, 10}}) {
        v->SymbolBox().SetWindowText(QStringLiteral("GE"));
        v->SymbolBox().SetFocus();
        Key(v->SymbolBox().GetWidget(), key, QString::number(digit % 10), Qt::KeypadModifier);
        EXPECT_EQ(v->QtyField().GetWindowText(), Global().KeypadQtyText(digit, false)) << digit;
        EXPECT_EQ(v->SymbolBox().GetWindowText(), QStringLiteral("GE")) << digit;
    }
    settings.m_NumPadQty = numPad;
    settings.m_QuickOeQty = quick;

    // The spins step Quantity and Cover quantity by QtyInc and Price by PriceInc; "#" opens the number
    // pad, whose text goes into its field on OK and nowhere on Cancel.
    v->QtyField().SetWindowText(QStringLiteral("100"));
    v->SetDlgItemText(IdcTmtCoverQty, QStringLiteral("300"));
    v->SetPrice(QStringLiteral("12.50"));
    const int qtyInc = std::max(1, settings.m_QtyInc);
    const double priceInc = settings.m_PriceInc > 0 ? settings.m_PriceInc : 0.01;
    auto* qtySpin = v->GetDlgItemAs<CSpinButtonCtrl>(IdcTmtQtySpin);
    auto* coverSpin = v->GetDlgItemAs<CSpinButtonCtrl>(IdcTmtCoverQtySpin);
    auto* priceSpin = v->GetDlgItemAs<CSpinButtonCtrl>(IdcTmtPriceSpin);
    ASSERT_TRUE(qtySpin && coverSpin && priceSpin);
    qtySpin->Step(1);
    EXPECT_EQ(v->QtyField().GetWindowText(), QString::number(100 + qtyInc));
    coverSpin->Step(-1);
    EXPECT_EQ(v->CoverQtyField().GetWindowText(), QString::number(std::max(v->CoverQtyField().GetMin(), 300 - qtyInc)));
    priceSpin->Step(1);
    PumpEvents(5);
    EXPECT_NEAR(v->PriceField().GetWindowText().toDouble(), 12.50 + priceInc, 1e-9);
    QString answer = QStringLiteral("25");
    int result = IDOK;
    v->m_runPad = [&](CNumpadDlg& pad) {
        pad.m_strText = answer;
        return result;
    };
    QWidget* qtyPad = v->GetDlgItem(IdcTmtQtyPad)->GetWidget();
    qtyPad->setFocus();
    Key(qtyPad, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(v->QtyField().GetWindowText(), QStringLiteral("25"));
    EXPECT_TRUE(v->QtyField().GetWidget()->hasFocus());
    answer = QStringLiteral("13.25");
    v->SendMessage(WM_COMMAND, IdcTmtPricePad, 0);
    EXPECT_EQ(v->PriceField().GetWindowText(), QStringLiteral("13.25"));
    result = IDCANCEL;
    v->SendMessage(WM_COMMAND, IdcTmtCoverQtyPad, 0);
    EXPECT_EQ(v->CoverQtyField().GetWindowText(), QString::number(std::max(v->CoverQtyField().GetMin(), 300 - qtyInc)));
    v->m_runPad = nullptr;
    v->SetDlgItemText(IdcTmtCoverQty, QStringLiteral("100"));

    // Save as Default, then Clear: the saved form comes back.
    Fill(v);
    v->CheckDlgButton(IdcTmtBillable, 1);
    EXPECT_EQ(BoxOf([&] { v->OnSaveAsDefault(); }), QStringLiteral("Defaults saved."));
    v->SymbolBox().SetWindowText(QStringLiteral("IBM"));
    v->CheckDlgButton(IdcTmtBillable, 0);
    v->OnClear();
    EXPECT_EQ(v->SymbolBox().GetWindowText(), QStringLiteral("GE"));
    EXPECT_EQ(v->ContraBox(0).GetWindowText(), QStringLiteral("GSCO"));
    EXPECT_EQ(v->AccountBox().GetWindowText(), QStringLiteral("DEMO1"));
    EXPECT_EQ(v->IsDlgButtonChecked(IdcTmtBillable), 1);

    // The data server gone: the status bar says nothing went, and the form keeps the trade.
    broker.sim.Stop();
    ASSERT_TRUE(WaitFor([] { return !CDataSocket::IsLive(Global().GetDataSocket()); }, 10000));
    Fill(v);
    v->OnSend();
    EXPECT_EQ(w->StatusText(), QStringLiteral("Not connected to the data server: nothing was sent."));
    EXPECT_EQ(v->QtyField().GetWindowText(), QStringLiteral("100"));
    EXPECT_EQ(v->SymbolBox().GetWindowText(), QStringLiteral("GE"));
    w->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(TradeMaintSim, AStationWithoutTheRightCannotOpenItToAdd)
{
    ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1"));
    if (IsSkipped()) return;
    Global().OpenTradeMaintWindow(0, QString(), 0);
    PumpEvents(50);
    EXPECT_EQ(Last(), nullptr);
}

// A saved default symbol is looked up as the form opens: its name becomes the title.
TEST_F(TradeMaintSim, TheDefaultSymbolIsLookedUpAsTheFormOpens)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Ini::WriteString(QStringLiteral("TradeMaint"), QStringLiteral("OtherDefauts"),
                     QStringLiteral("0, , ,0,0,100,GE, , ,0,(Default), , , , , , , ,Equity, , , , , , "),
                     Global().GetSettingsStore()->m_globalIni);
    Global().OpenTradeMaintWindow(0, QString(), 0);
    CTradeMaintFrame* w = Last();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->View()->SymbolBox().GetWindowText(), QStringLiteral("GE"));
    EXPECT_TRUE(
        WaitFor([&] { return w->GetMainWindow()->windowTitle().contains(QLatin1String("General Electric Co")); }, 5000))
        << w->GetMainWindow()->windowTitle().toStdString();
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The answer to a lookup selects the symbol typed, so the next one types over it.
TEST_F(TradeMaintSim, TheSymbolLookedUpIsSelectedInItsField)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // The lookup asks the fundamentals once, with the close-price instruction when it is set.
    const LookedUp l = LookUp(QStringLiteral("IBM"), true);
    EXPECT_EQ(l.special, QList<int>{1});
    EXPECT_TRUE(l.selected) << l.start << " " << l.end;
}

// A symbol with a share class is asked for as its root and class, and the answer (which names the
// root) is taken for the symbol shown.
TEST_F(TradeMaintSim, AShareClassIsAskedForByRootAndClass)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const LookedUp l = LookUp(QStringLiteral("BRK.B"), Global().GetSettingsStore()->m_UseClosePrice);
    EXPECT_EQ(l.asked, QStringList{QStringLiteral("BRK@B")});
    EXPECT_TRUE(l.selected) << l.start << " " << l.end;
}

// The settings' file choice is open only while a contra file is asked for.
TEST_F(TradeMaintSim, TheContraFileChoiceFollowsItsCheckBox)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenTradeMaintWindow(0, QString(), 0);
    CTradeMaintFrame* w = Last();
    ASSERT_NE(w, nullptr);
    std::vector<std::pair<bool, bool>> states;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            const auto take = [&] {
                RunIdlePass();
                states.emplace_back(m.wnd->GetDlgItem(IdcTmtsBrowse)->IsWindowEnabled(),
                                    m.wnd->GetDlgItem(IdcTmtsOneField)->IsWindowEnabled());
            };
            take();
            m.wnd->CheckDlgButton(IdcTmtsLoadContra, 1);
            take();
            m.End(IDCANCEL);
        });
        w->View()->OnSettings();
        EXPECT_TRUE(script.Done()) << script.Ran();
    }
    EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// Saved with the desktop, the window comes back at its place as a blank form.
TEST_F(TradeMaintSim, TheDesktopRestoreBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenTradeMaintWindow(0, QString(), 0);
    PumpEvents(50);
    CTradeMaintFrame* w = Last();
    ASSERT_NE(w, nullptr);
    const QRect was = w->GetWindowRect();
    w->MoveWindow(140, 120, was.width(), was.height());
    PumpEvents(20);
    const QPoint place = w->GetWindowRect().topLeft();
    CWindowManager::SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_EQ(Last(), nullptr);
    RestoreDesktopAgain();
    CTradeMaintFrame* restored = Last();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetWindowRect().topLeft(), place);
}

// A destination switched off in the trader's lists is not offered; in manager mode Clear puts the
// origin station, not the login, into Trader.
TEST_F(TradeMaintSim, TheListsFollowTheDestinationsSwitchAndClearTakesTheOrigin)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPropDestItemEx* off = nullptr;
    for (const auto& dest : Global().GetCache().m_destProperties)
        if (dest && dest->m_Dest == QLatin1String("ARCA")) off = dest.get();
    ASSERT_NE(off, nullptr);
    off->m_Selected = false;
    auto& cmd = Global().m_cmdInfo;
    const auto restore = qScopeGuard([&] {
        off->m_Selected = true;
        cmd.m_bMgr = false;
        cmd.m_strOriginPid.clear();
    });
    cmd.m_bMgr = true;
    cmd.m_strOriginPid = QStringLiteral("TRADER9");
    Global().OpenTradeMaintWindow(0, QString(), 0);
    PumpEvents(50);
    CTradeMaintFrame* w = Last();
    ASSERT_NE(w, nullptr);
    CTradeMaintView* v = w->View();
    EXPECT_LT(v->DestBox().FindStringExact(-1, QStringLiteral("ARCA")), 0);
    EXPECT_GE(v->DestBox().FindStringExact(-1, QStringLiteral("NSDQ")), 0);
    v->TraderBox().SetCurSel(-1);
    v->OnClear();
    EXPECT_EQ(v->TraderBox().GetWindowText(), "TRADER9");
    // A side chosen from the list moves on to the next field.
    v->SideBox().SetFocus();
    v->SideBox().SetCurSel(0);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IdcTmtSide, CBN_SELENDOK), LPARAM(v->SideBox().GetSafeHwnd()));
    PumpEvents(20);
    CWnd* next = v->GetNextDlgTabItem(&v->SideBox(), false);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->GetWidget()->hasFocus() || next->GetWidget()->isAncestorOf(QApplication::focusWidget()));
    // Carded picks the AMEX destination of the form's instrument.
    v->InstrumentBox().SetCurSel(2); // Options ("EFOX")
    v->CheckDlgButton(IdcTmtCarded, 1);
    v->SendMessage(WM_COMMAND, IdcTmtCarded, 0);
    EXPECT_EQ(v->DestBox().GetWindowText(), "AMEX");
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// Clear puts into Trader the origin a manager enters trades for (the command line's "OriginPid:",
// else the login name) and a trader's own login name; a new form takes the station's origin id.
TEST_F(TradeMaintSim, ClearTakesTheManagersOriginAndTheTradersLogin)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    auto& cmd = Global().m_cmdInfo;
    const RestoreOnExit restore(cmd.m_bMgr, cmd.m_strOriginPid);
    const QString login = cmd.m_strPid;
    struct Case {
        const char* name;
        bool manager;
        const char* originPid;
        QString opened, cleared;
    };
    const Case cases[] = {
        {"trader", false, "", login, login},
        {"trader, the command line names an origin", false, "TRADER9", "TRADER9", login},
        {"manager", true, "TRADER9", "TRADER9", "TRADER9"},
        {"manager without an origin", true, "", login, login},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmd.m_bMgr = c.manager;
        cmd.m_strOriginPid = QLatin1String(c.originPid);
        Global().OpenTradeMaintWindow(0, QString(), 0);
        PumpEvents(50);
        CTradeMaintFrame* w = Last();
        ASSERT_NE(w, nullptr);
        CTradeMaintView* v = w->View();
        EXPECT_EQ(v->TraderBox().GetWindowText(), c.opened);
        v->TraderBox().SetCurSel(-1);
        v->TraderBox().SetWindowText(QStringLiteral("OTHER"));
        v->OnClear();
        EXPECT_EQ(v->TraderBox().GetWindowText(), c.cleared);
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The Symbol field types capitals, and completes from its list while the symbol completion setting is on.
TEST_F(TradeMaintSim, TheSymbolFieldTypesCapitalsAndCompletesFromItsListWhenSet)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().GetSettingsStore();
    const RestoreOnExit restore(settings.m_SymAutoComplete);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        settings.m_SymAutoComplete = on;
        Global().OpenTradeMaintWindow(0, QString(), 0);
        PumpEvents(50);
        CTradeMaintFrame* w = Last();
        ASSERT_NE(w, nullptr);
        CComboBox& box = w->View()->SymbolBox();
        box.AddString(QStringLiteral("IBM"));
        box.SetWindowText(QString());
        box.SetFocus();
        PumpEvents(5);
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        for (const QChar c : QStringLiteral("ib"))
            Key(field, Qt::Key_A + (c.unicode() - u'a'), QString(c));
        PumpEvents(5); // the field reports each character to the box, which completes
        EXPECT_EQ(box.GetWindowText(), on ? "IBM" : "IB");
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

} // namespace
