// The Options Order Entry window's order fields against orvix-sim as the prefill settings say: the
// price a new contract brings for each "PriceDef", side, price text, offset and stop choice; the
// default quantity and open/close; a new underlying clearing the old order unless "SymAcctChg"; the
// Clear button by "ClearAction"; the window's link group hearing of its underlying and contract;
// the desk bar following its orders; the sent line in the trader's language; and "AfterAction".
// Contracts are chosen by their terms (the first monthly at least 20 days out), never by a date.
#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "common/FrameTestUtil.h"
#include "core/global/OrderEntryWindowOps.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "core/trading/OrderDragText.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "tests/windows/options/OptionsOeTestUtil.h"

namespace {

using namespace OptionsOeIds;

class OptionsOePrefillSim : public OptionsOeSimFixture {
protected:
    // The window on XYZ with its option list in.
    COptionsOeView* OpenOnXyz()
    {
        Global().OpenOptionsOeWindow(false);
        COptionsOeFrame* frame = Find();
        if (!frame) return nullptr;
        COptionsOeView* view = frame->View();
        view->SetUnderlying(QStringLiteral("XYZ"));
        if (!WaitFor([&] { return view->Combo(IdcOoeExpiration)->GetCount() > 0; }, 10000)) return nullptr;
        return view;
    }
    // The first monthly (a third Friday) at least 20 days out; its series of the underlying's own root.
    static std::vector<const CQuoteItem*> MonthlySeries()
    {
        const auto& chains = Global().GetCache().m_optionsChains;
        const auto it = chains.find(QStringView(u"XYZ"));
        if (it == chains.end()) return {};
        const QDate from = WallClock::Today().addDays(20);
        QString maturity;
        for (const CQuoteItem& item : it->second) {
            const QDate d = QDate::fromString(item.m_Maturity, QStringLiteral("yyyyMMdd"));
            const bool thirdFriday = d.isValid() && d.dayOfWeek() == Qt::Friday && (d.day() - 1) / 7 == 2;
            if (thirdFriday && d >= from && (maturity.isEmpty() || item.m_Maturity < maturity))
                maturity = item.m_Maturity;
        }
        std::vector<const CQuoteItem*> out;
        for (const CQuoteItem& item : it->second)
            if (item.m_Maturity == maturity && item.m_Symbol.startsWith(QLatin1String("XYZ ")) && item.m_PutCall == 'C')
                out.push_back(&item);
        return out;
    }
    // One contract bought at the ask from the window's fields, every question answered quietly.
    static bool BuyOneAtTheAsk(COptionsOeView* view)
    {
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
        view->SetDlgItemText(IdcOoePrice, QString::number(view->ContractQuote()->m_AskPrice, 'f', 2));
        std::vector<QString> boxes;
        bool sent = false;
        {
            const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
            view->HighlightSide(QStringLiteral("BUY"));
            sent = view->SendOrder(QStringLiteral("BUY"));
        }
        if (!sent) ADD_FAILURE() << (boxes.empty() ? std::string() : boxes.back().toStdString());
        return sent;
    }
    // The contract made current and its first quote in (the price field then holds the prefill).
    static bool TakeContract(COptionsOeView* view, const QString& symbol)
    {
        view->SetDlgItemText(IdcOoePrice, QString());
        view->SetContract(symbol);
        return WaitFor(
            [&] {
                return view->ContractSymbol() == symbol && view->ContractQuote() &&
                       view->ContractQuote()->m_AskPrice > 0 && !view->GetDlgItemText(IdcOoePrice).isEmpty();
            },
            10000);
    }
};

TEST_F(OptionsOePrefillSim, ANewContractsPriceFollowsThePriceSettingsAndTheSide)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& s = *Global().m_pSettingsStore;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_GE(series.size(), 6u);
    enum Expect { Zero, Ask, Bid, Last };
    const struct {
        const char* name;
        int priceDef;
        const char* side;
        const char* buyPrice;
        const char* sellPrice;
        double buyInc, sellInc;
        int buyStp, sellStp;
        Expect price;
        double offset;
        const char* priceType;
    } cases[] = {
        {"no default price", 0, "BUY", "(Ask)", "(Bid)", 0.05, 0, 1, 0, Zero, 0, ""},
        {"a buy at the ask and more, a stop", 1, "BUY", "(Ask)", "(Bid)", 0.05, 0, 1, 0, Ask, 0.05, "STP"},
        {"a sell at the bid less", 1, "SELL", "(Ask)", "(Bid)", 0, -0.05, 0, 0, Bid, -0.05, ""},
        {"no side, the sides differ: the last", 1, "", "(Ask)", "(Bid)", 0, 0, 0, 0, Last, 0, ""},
        {"no side, both the same text", 1, "", "(Bid)", "(Bid)", 0.1, 0.1, 0, 0, Bid, 0.1, ""},
    };
    size_t next = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.m_OoePriceDef = c.priceDef;
        s.m_OoeBuyPrice = QString::fromLatin1(c.buyPrice);
        s.m_OoeSellPrice = QString::fromLatin1(c.sellPrice);
        s.m_OoeBuyInc = c.buyInc;
        s.m_OoeSellInc = c.sellInc;
        s.m_OoeBuyStp = c.buyStp;
        s.m_OoeSellStp = c.sellStp;
        view->HighlightSide(QString::fromLatin1(c.side));
        const CQuoteItem* item = series[next++];
        ASSERT_TRUE(TakeContract(view, item->m_Symbol)) << item->m_Symbol.toStdString();
        const CQuoteInfo* q = view->ContractQuote();
        const double base = c.price == Ask ? q->m_AskPrice : c.price == Bid ? q->m_BidPrice : q->m_LastPrice;
        const QString shown = view->GetDlgItemText(IdcOoePrice);
        if (c.price == Zero) {
            EXPECT_EQ(shown, "0");
        } else if (c.price == Last && q->m_LastPrice <= 0) {
            EXPECT_NEAR(ParsePriceText(shown), q->m_ClosePrice, 1e-9) << shown.toStdString();
        } else {
            EXPECT_NEAR(ParsePriceText(shown), base + c.offset, 1e-9) << shown.toStdString();
        }
        CComboBox* type = view->Combo(IdcOoePriceType);
        if (!*c.priceType) {
            EXPECT_EQ(type->GetCurSel(), -1);
        } else if (type->FindStringExact(-1, QString::fromLatin1(c.priceType)) >= 0) {
            EXPECT_EQ(type->GetWindowText(), c.priceType);
        }
    }
}

TEST_F(OptionsOePrefillSim, TheQuantityOpenCloseAndCoveredComeFromTheDefaults)
{
    // DEMO1's orders carry an open/close mark.
    ASSERT_NO_FATAL_FAILURE(Start("openclose=DEMO1"));
    if (IsSkipped()) return;
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 7;
    s.m_OoeCovered = LoadResString(IDS_WORD_COVERED);
    s.m_OoePrefillOpenClose = true;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_FALSE(series.empty());
    ASSERT_TRUE(TakeContract(view, series.front()->m_Symbol));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "7");
    EXPECT_EQ(view->IsDlgButtonChecked(IdcOoeCovered), 1u);
    EXPECT_EQ(view->Combo(IdcOoeAccount)->GetWindowText(), "DEMO1");
    EXPECT_FALSE(view->Combo(IdcOoeDest)->GetWindowText().isEmpty());
    EXPECT_FALSE(view->Combo(IdcOoeTif)->GetWindowText().isEmpty());
    // Flat: either side opens.
    CComboBox* oc = view->Combo(IdcOoeOpenClose);
    EXPECT_TRUE(oc->IsWindowEnabled());
    for (const char* side : {"BUY", "SELL"}) {
        view->HighlightSide(QString::fromLatin1(side));
        EXPECT_EQ(oc->GetWindowText(), "OPEN") << side;
    }
    // A flat position and "PrefillOpenClose" off: the box is not touched.
    s.m_OoePrefillOpenClose = false;
    oc->SetCurSel(-1);
    view->HighlightSide(QStringLiteral("BUY"));
    EXPECT_EQ(oc->GetCurSel(), -1);
    // The server's account update takes the mark away: the box goes off and empty, and back on with it.
    CAcctItem* account = Global().GetCache().FindAccount(u"DEMO1");
    ASSERT_NE(account, nullptr);
    CAcctMaintRqstMsg update;
    update.m_type = MsgTypes::AcctUpdateMsg; // as received
    update.m_Acct = QStringLiteral("DEMO1");
    oc->SetCurSel(0);
    account->m_Flags &= ~OptionsOeOrder::AccountMarksOpenClose;
    view->Frame().OnServerMessage(update, nullptr);
    EXPECT_FALSE(oc->IsWindowEnabled());
    EXPECT_EQ(oc->GetCurSel(), -1);
    account->m_Flags |= OptionsOeOrder::AccountMarksOpenClose;
    view->Frame().OnServerMessage(update, nullptr);
    EXPECT_TRUE(oc->IsWindowEnabled());
}

// Once the window is past its first load (a reconnection ends it), another destination leaves the
// display quantity and currency, and a position message the quantity and price, as the trader left
// them; a new underlying starts a first load again.
TEST_F(OptionsOePrefillSim, OutsideTheFirstLoadTheDestinationAndPositionLeaveTheFieldsAsTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 7;
    s.m_OoePosChg = 0;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_FALSE(series.empty());
    ASSERT_TRUE(TakeContract(view, series.front()->m_Symbol));
    CComboBox* dest = view->Combo(IdcOoeDest);
    ASSERT_GE(dest->GetCount(), 2);
    CComboBox* display = view->Combo(IdcOoeDisplayQty);
    const auto trader = [&] {
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("3"));
        view->SetDlgItemText(IdcOoePrice, QStringLiteral("1.11"));
        display->SetWindowText(QStringLiteral("300"));
    };
    const auto other = [&] { return dest->GetLBText(dest->GetCurSel() == 0 ? 1 : 0); };

    view->m_firstLoad = false;
    trader();
    ASSERT_TRUE(Choose(view, IdcOoeDest, other()));
    EXPECT_EQ(display->GetWindowText(), "300");
    view->OnPositionMessage();
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "3");
    EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "1.11");

    // The first load again: the position message gives the default quantity.
    view->m_firstLoad = true;
    trader();
    view->OnPositionMessage();
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "7");
    s.m_OoePosChg = 1;
}

TEST_F(OptionsOePrefillSim, ANewUnderlyingStartsANewOrderUnlessSymAcctChgAndClearDoesWhatClearActionSays)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(broker.sim.Command("quote ABC 40.99 41.01 41.00"));
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 3;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const auto typeOrder = [&] {
        view->HighlightSide(QStringLiteral("SELL"));
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("7"));
        view->SetDlgItemText(IdcOoePrice, QStringLiteral("5.20"));
    };
    const struct {
        const char* name;
        int symAcctChg;
        const char* to;
        bool kept;
    } cases[] = {
        {"a new underlying", 0, "ABC", false},
        {"a new underlying with SymAcctChg", 1, "XYZ", true},
        {"the same underlying again", 0, "XYZ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.m_OoeSymAcctChg = c.symAcctChg;
        typeOrder();
        view->SetUnderlying(QString::fromLatin1(c.to));
        EXPECT_EQ(view->Underlying(), c.to);
        if (c.kept) {
            EXPECT_EQ(view->HighlightedSide(), "SELL");
            EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "7");
            EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "5.20");
        } else {
            EXPECT_EQ(view->HighlightedSide(), "");
            EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "");
            // The underlying's defaults once its quote is in.
            EXPECT_TRUE(WaitFor([&] { return view->GetDlgItemText(IdcOoeQty) == "3"; }, 10000))
                << view->GetDlgItemText(IdcOoeQty).toStdString();
            EXPECT_EQ(view->Combo(IdcOoeAccount)->GetWindowText(), "DEMO1");
        }
    }
    s.m_OoeSymAcctChg = 0;

    // Clear: "ClearAction" 1 the order fields with their defaults, the underlying kept; 0 the whole window.
    s.m_OoePriceDef = 0;
    s.m_OoeClearAction = 1;
    typeOrder();
    view->SendMessage(WM_COMMAND, WPARAM(IdcOoeClear), 0);
    EXPECT_EQ(view->Underlying(), "XYZ");
    EXPECT_EQ(view->HighlightedSide(), "");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "3");
    EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "0");
    EXPECT_EQ(view->Combo(IdcOoeAccount)->GetWindowText(), "DEMO1");
    // The Actions menu's Clear is the button's.
    typeOrder();
    ASSERT_NE(Find(), nullptr);
    Find()->SendMessage(WM_COMMAND, WPARAM(CmdOoeClearOrder), 0);
    EXPECT_EQ(view->Underlying(), "XYZ");
    EXPECT_EQ(view->HighlightedSide(), "");
    EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "0");
    s.m_OoeClearAction = 0;
    typeOrder();
    view->SendMessage(WM_COMMAND, WPARAM(IdcOoeClear), 0);
    EXPECT_EQ(view->Underlying(), "");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), "");
    EXPECT_EQ(view->Combo(IdcOoeExpiration)->GetCount(), 0);
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "0");
}

TEST_F(OptionsOePrefillSim, TheLinkGroupHearsOfTheUnderlyingTypedAndTheContractLoaded)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    COptionsOeFrame& frame = view->Frame();
    frame.SetLinkGroup(2);
    OoeLinkListener listener(2);
    CEdit* symbol = view->Edit(IdcOoeSymbol);
    symbol->SetFocus();
    view->SetUnderMode(true);
    symbol->SetWindowText(QStringLiteral("ABC"));
    Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_FALSE(listener.frame.linked.isEmpty());
    EXPECT_EQ(listener.frame.linked.last(), "ABC/2");
    view->SetUnderlying(QStringLiteral("XYZ"));
    ASSERT_TRUE(WaitFor([&] { return view->Combo(IdcOoeExpiration)->GetCount() > 0; }, 10000));
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_FALSE(series.empty());
    const QString contract = series.front()->m_Symbol;
    ASSERT_TRUE(TakeContract(view, contract));
    EXPECT_TRUE(WaitFor([&] { return listener.frame.linked.contains(contract + QStringLiteral(".O/2")); }, 10000))
        << listener.frame.linked.join(u' ').toStdString();
    // A link from the group's own window changes nothing when it names the contract shown.
    frame.OnLinkedSymbol(contract + QStringLiteral(".O"), QStringLiteral("XYZ"), 2, {});
    EXPECT_EQ(view->ContractSymbol(), contract);
    // A linked underlying keeps its share class.
    frame.OnLinkedSymbol(QStringLiteral("BRK.B"), QString(), 2, {});
    EXPECT_EQ(view->Underlying(), "BRK.B");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), "BRK.B");
}

// The desk bar's entries follow their orders: one still open is listed anew with its leaves, a done
// one leaves the list, and when it was the one worked the window lets it go and empties itself.
TEST_F(OptionsOePrefillSim, TheDeskBarFollowsItsOrders)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_FALSE(series.empty());
    ASSERT_TRUE(TakeContract(view, series.front()->m_Symbol));
    view->ShowBar(COptionsOeView::DeskBar, true);
    CComboBox* desk = view->Combo(IdcOoeDeskOrder);
    const auto order = [&](qint32 id, qint32 leaves) {
        COrderUpdateItem o;
        o.m_RecordId = id;
        o.m_Instrument = 'O';
        o.m_Side = 'B';
        o.m_Qty = 10;
        o.m_LvsQty = leaves;
        o.m_Sym = series.front()->m_Symbol;
        o.m_Dest = QStringLiteral("DESK");
        o.m_Acct = QStringLiteral("DEMO1");
        return o;
    };
    for (qint32 id : {501, 502}) {
        const int index = desk->AddString(COptionsOeView::DeskOrderText(order(id, 5)));
        desk->SetItemData(index, quintptr(id));
    }
    // 501 worked; the list is sorted by its texts and keeps the worked entry's place (its new text
    // sorts to the same place here).
    desk->SetCurSel(0);
    const struct {
        const char* name;
        qint32 id, leaves;
        int listed;
        bool emptied;
    } updates[] = {
        {"the worked order, still open", 501, 4, 2, false},
        {"another, done", 502, 0, 1, false},
        {"an order not listed", 777, 0, 1, false},
        {"the worked order, done", 501, 0, 0, true},
    };
    for (const auto& u : updates) {
        SCOPED_TRACE(u.name);
        view->UpdateDeskOrderEntry(order(u.id, u.leaves));
        EXPECT_EQ(desk->GetCount(), u.listed);
        EXPECT_EQ(view->Underlying().isEmpty(), u.emptied);
        EXPECT_EQ(view->ContractSymbol().isEmpty(), u.emptied);
    }
}

// A desk order dropped on the window fills the fields from its drop and itself: the quantity as
// "DragQty" says (never above its leaves), the side, the window's default destination for none, and
// open or close where the account marks it; a desk order whose drop the window never saw fills nothing.
// A desk order the market fills leaves the desk list; the window, working it, lets it go.
TEST_F(OptionsOePrefillSim, ADeskOrderTheMarketFillsLeavesTheDeskList)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& s = *Global().m_pSettingsStore;
    std::vector<QString> boxes;
    const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
    const RestoreOnExit restore(s.m_OoeAfterAction);
    s.m_OoeAfterAction = 2;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_FALSE(series.empty());
    const QString contract = series.front()->m_Symbol;
    ASSERT_TRUE(TakeContract(view, contract));
    // The desk order: ten bought far below the market, resting (below the offer it is worked at, which
    // would otherwise fill it).
    view->HighlightSide(QStringLiteral("BUY"));
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("10"));
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("0.03"));
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY")));
    CBaseCache& cache = Global().GetCache();
    const auto resting = [&]() -> const COrderUpdateItem* {
        if (const auto* orders = cache.GetOrderMap('O'))
            for (const auto& [id, order] : *orders)
                if (order && order->m_RecordId > 0 && order->m_Qty == 10 && order->m_LvsQty == 10) return order;
        return nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return resting() != nullptr; }, 10000)) << view->MessageText().toStdString();
    const qint32 deskId = resting()->m_RecordId;
    COrderDragText drag;
    drag.side = QStringLiteral("BUY");
    drag.symbol = contract;
    drag.price = QStringLiteral("0.03");
    drag.quantity = 10;
    drag.account = QStringLiteral("DEMO1");
    drag.recordId = deskId;
    drag.tif = QStringLiteral("DAY");
    ASSERT_TRUE(view->OnDropText(drag.Build()));
    ASSERT_EQ(view->LinkedDeskOrder(), deskId);
    CComboBox* desk = view->Combo(IdcOoeDeskOrder);
    ASSERT_EQ(desk->GetCount(), 1);
    EXPECT_EQ(qint32(desk->GetItemData(0)), deskId);
    // The option offered just above the desk order's price, and all ten placed as its child at the
    // offer: the child fills at once and with it the desk order.
    ASSERT_TRUE(broker.sim.Command("quote " + contract.toLatin1() + " 0.01 0.04 0.04"));
    ASSERT_TRUE(WaitFor([&] { return view->ContractQuote() && view->ContractQuote()->m_AskPrice < 0.045; }, 10000));
    view->HighlightSide(QStringLiteral("BUY"));
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("10"));
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("0.04"));
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY"))) << (boxes.empty() ? std::string() : boxes.back().toStdString());
    ASSERT_TRUE(WaitFor([&] { return cache.FindOrder(deskId) && cache.FindOrder(deskId)->m_LvsQty == 0; }, 10000))
        << view->MessageText().toStdString();
    EXPECT_TRUE(WaitFor([&] { return desk->GetCount() == 0; }, 5000));
    EXPECT_EQ(view->LinkedDeskOrder(), 0);
    EXPECT_TRUE(view->ContractSymbol().isEmpty());
    EXPECT_TRUE(view->Underlying().isEmpty());
}

TEST_F(OptionsOePrefillSim, ADeskOrderFillsTheFieldsFromItsDropAsDragQtySays)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& s = *Global().m_pSettingsStore;
    CAcctItem* account = Global().GetCache().FindAccount(u"DEMO1");
    ASSERT_NE(account, nullptr);
    const qint32 flags = account->m_Flags;
    const ScopedMessageBoxes quiet([](const QString&, const QString&) {});
    const RestoreOnExit restore(s.m_DeskDragQty, s.m_OoeDefQty, s.m_OoeAfterAction, account->m_Flags);
    s.m_OoeAfterAction = 2; // the fields stay as they were after a send
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    view->m_defaultDestination = QStringLiteral("ISE");
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_FALSE(series.empty());
    ASSERT_TRUE(TakeContract(view, series.front()->m_Symbol));
    // The desk order: ten bought far below the market, resting.
    const auto resting = [](qint32 qty) {
        const auto* orders = Global().GetCache().GetOrderMap('O');
        if (orders)
            for (const auto& [id, order] : *orders)
                if (order && order->m_RecordId > 0 && order->m_Qty == qty && order->m_LvsQty == qty) return order;
        return static_cast<COrderUpdateItem*>(nullptr);
    };
    view->HighlightSide(QStringLiteral("BUY"));
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("10"));
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("0.05"));
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY")));
    ASSERT_TRUE(WaitFor([&] { return resting(10) != nullptr; }, 10000)) << view->MessageText().toStdString();
    const qint32 deskId = resting(10)->m_RecordId;
    view->HighlightSide(QStringLiteral("SELL"));
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("9.99"));
    s.m_DeskDragQty = 1;
    COrderDragText drag;
    drag.side = QStringLiteral("BUY");
    drag.symbol = view->ContractSymbol();
    drag.price = QStringLiteral("0.07");
    drag.quantity = 10;
    drag.account = QStringLiteral("DEMO1");
    drag.recordId = deskId;
    drag.tif = QStringLiteral("DAY");
    ASSERT_TRUE(view->OnDropText(drag.Build()));
    EXPECT_EQ(view->LinkedDeskOrder(), deskId);
    EXPECT_EQ(view->HighlightedSide(), "BUY");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "10");
    EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "0.07");
    EXPECT_EQ(view->TifCode(), "DAY");
    EXPECT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), "ISE");
    // Four of them placed as its child.
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("4"));
    view->SetDlgItemText(IdcOoePrice, QStringLiteral("0.05"));
    ASSERT_TRUE(view->SendOrder(QStringLiteral("BUY")));
    ASSERT_TRUE(WaitFor([&] { return Global().GetCache().SumChildOrderQty(deskId, 'O') == 4; }, 10000))
        << view->MessageText().toStdString();
    const qint32 leaves = Global().GetCache().FindOrder(deskId)->m_LvsQty;
    ASSERT_GT(leaves, 0);
    const struct {
        const char* name;
        int dragQty, defQty;
        qint32 expected;
    } cases[] = {
        {"1: its leaves", 1, 0, leaves},
        {"2: what it has not placed", 2, 0, std::min<qint32>(6, leaves)},
        {"another value: the default quantity", 0, 3, std::min<qint32>(3, leaves)},
        {"a default above its leaves: its leaves", 0, leaves + 50, leaves},
        {"no default: its leaves", 0, 0, leaves},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.m_DeskDragQty = c.dragQty;
        s.m_OoeDefQty = c.defQty;
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
        view->OnDeskOrderChosen();
        EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), QString::number(c.expected));
    }
    // Open or close from the desk order where the account marks it; else the box is off and empty.
    CComboBox* openClose = view->Combo(IdcOoeOpenClose);
    account->m_Flags = flags | OptionsOeOrder::AccountMarksOpenClose;
    view->OnDeskOrderChosen();
    EXPECT_TRUE(openClose->IsWindowEnabled());
    EXPECT_EQ(openClose->GetWindowText(), LoadResString(IdsOoeOpen));
    account->m_Flags = flags & ~OptionsOeOrder::AccountMarksOpenClose;
    view->OnDeskOrderChosen();
    EXPECT_FALSE(openClose->IsWindowEnabled());
    EXPECT_EQ(openClose->GetCurSel(), -1);
    // The dragged price, destination, account and time in force as they came: none dragged empties the
    // price, the account and the time in force; a destination or time in force the list does not offer
    // leaves none chosen; an account the list lacks is shown as it came (the send then refuses it).
    const struct {
        const char* price;
        const char* destination;
        const char* account;
        const char* tif;
        const char* priceShown;
        const char* destinationShown;
        const char* accountShown;
        const char* tifShown;
    } drops[] = {{"", "CBOE", "DEMO1", "IOC", "", "CBOE", "DEMO1", "IOC"},
                 {"0.06", "NSDQ", "", "", "0.06", "", "", ""},
                 {"0.07", "<Use Global Default>", "NOSUCH", "GTX", "0.07", "ISE", "NOSUCH", ""}};
    CComboBox* tifBox = view->Combo(IdcOoeTif);
    for (const auto& d : drops) {
        SCOPED_TRACE(d.destination);
        view->SetDlgItemText(IdcOoePrice, QStringLiteral("9.99"));
        ASSERT_TRUE(Choose(view, IdcOoeDest, QStringLiteral("PHLX")));
        ASSERT_TRUE(Choose(view, IdcOoeAccount, QStringLiteral("DEMO1")));
        tifBox->SetCurSel(view->FindTif(QStringLiteral("GTC")));
        ASSERT_EQ(view->TifCode(), "GTC");
        view->m_deskPrefill[deskId].price = QString::fromLatin1(d.price);
        view->m_deskPrefill[deskId].destination = QString::fromLatin1(d.destination);
        view->m_deskPrefill[deskId].account = QString::fromLatin1(d.account);
        view->m_deskPrefill[deskId].tif = QString::fromLatin1(d.tif);
        view->OnDeskOrderChosen();
        EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), d.priceShown);
        EXPECT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), d.destinationShown);
        EXPECT_EQ(view->Combo(IdcOoeAccount)->GetWindowText(), d.accountShown);
        EXPECT_EQ(tifBox->GetCurSel() < 0 ? QString() : view->TifCode(), QString::fromLatin1(d.tifShown));
    }
    view->m_deskPrefill[deskId].account = QStringLiteral("DEMO1");
    view->m_deskPrefill[deskId].tif = QStringLiteral("DAY");
    // Without its drop the link is made and no field changes.
    view->m_deskPrefill.erase(deskId);
    view->HighlightSide(QStringLiteral("SELL"));
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("1"));
    view->OnDeskOrderChosen();
    EXPECT_EQ(view->LinkedDeskOrder(), deskId);
    EXPECT_EQ(view->HighlightedSide(), "SELL");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "1");
}

// The sent line speaks the trader's language: the side as its button names it.
TEST_F(OptionsOePrefillSim, TheSentLineNamesTheSideInTheTradersLanguage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(LoadTestLanguage(true));
    struct English {
        ~English() { LoadTestLanguage(false); }
    } english;
    Global().m_pSettingsStore->m_OoeAfterAction = 2;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_FALSE(series.empty());
    ASSERT_TRUE(TakeContract(view, series.front()->m_Symbol));
    ASSERT_TRUE(BuyOneAtTheAsk(view));
    EXPECT_TRUE(view->MessageText().contains(QStringLiteral("买入 1 ") + series.front()->m_Symbol))
        << view->MessageText().toStdString();
}

// After a sent order "AfterAction" 0 empties the window, 3 starts the next order from the defaults
// on the same contract.
TEST_F(OptionsOePrefillSim, AfterASendTheWindowDoesWhatAfterActionSays)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 2;
    s.m_OoePriceDef = 0;
    COptionsOeView* view = OpenOnXyz();
    ASSERT_NE(view, nullptr);
    const std::vector<const CQuoteItem*> series = MonthlySeries();
    ASSERT_GE(series.size(), 4u);
    enum Left { Emptied, Defaults, NoSideQtyPrice, AsSent };
    const struct {
        int afterAction;
        const CQuoteItem* contract;
        Left left;
    } cases[] = {{3, series[0], Defaults}, {1, series[1], NoSideQtyPrice}, {2, series[2], AsSent}, {0, series[3], Emptied}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterAction);
        s.m_OoeAfterAction = c.afterAction;
        if (view->Underlying().isEmpty()) view->SetUnderlying(QStringLiteral("XYZ"));
        ASSERT_TRUE(TakeContract(view, c.contract->m_Symbol));
        ASSERT_TRUE(BuyOneAtTheAsk(view));
        const QString price = QString::number(view->ContractQuote() ? view->ContractQuote()->m_AskPrice : 0, 'f', 2);
        EXPECT_EQ(view->Underlying().isEmpty(), c.left == Emptied);
        EXPECT_EQ(view->ContractSymbol().isEmpty(), c.left == Emptied);
        EXPECT_EQ(view->HighlightedSide(), c.left == AsSent ? "BUY" : "");
        switch (c.left) {
        case Defaults:
            EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "2");
            EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "0");
            EXPECT_EQ(view->Combo(IdcOoeAccount)->GetWindowText(), "DEMO1");
            break;
        case NoSideQtyPrice: {
            EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "0");
            EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), "");
            EXPECT_EQ(view->ContractSymbol(), c.contract->m_Symbol);
            // The next send waits for a quantity.
            std::vector<QString> boxes;
            const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
            view->SetDlgItemText(IdcOoePrice, price);
            EXPECT_FALSE(view->SendOrder(QStringLiteral("BUY")));
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "Quantity must be greater than zero.");
            break;
        }
        case AsSent:
            EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "1");
            EXPECT_EQ(view->GetDlgItemText(IdcOoePrice), price);
            EXPECT_EQ(view->ContractSymbol(), c.contract->m_Symbol);
            break;
        case Emptied: break;
        }
    }
}

} // namespace
