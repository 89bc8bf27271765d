// The Options Order Entry window against orvix-sim where an order could go out wrong: a new contract
// within the same underlying starting a new order (picked in the lists or typed by its symbol, with
// a position held and the send by Ctrl+Enter); position messages of another account or contract; a
// price clicked in another window giving the side by "JoinTake" and the exchange's destination; a
// window the order desk opens working its desk order; and the window's quotes after a quote
// reconnect and its book's own orders through a re-login.
#include <QStyle>
#include <algorithm>
#include <functional>
#include <set>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "common/FaultProxy.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "controls/HotButtonSlots.h"
#include "controls/SymbolDragList.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "tests/windows/options/OptionsOeTestUtil.h"
#include "windows/options/orderentry/OptionsOeHistoryDlg.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"

namespace {

using namespace OptionsOeIds;

// The orders the window hands to the road, kept instead of sent.
class OoeOrdersTaken : public IOrderSendSink {
public:
    OoeOrdersTaken() { Global().GetOrderChecker().SetSendSink(this); }
    ~OoeOrdersTaken() override { Global().GetOrderChecker().SetSendSink(nullptr); }
    OoeOrdersTaken(const OoeOrdersTaken&) = delete;
    OoeOrdersTaken& operator=(const OoeOrdersTaken&) = delete;
    struct Order {
        QString m_Sym;
        char m_Side = 0, m_OpenClose = 0;
        qint32 m_Qty = 0, m_ParentRecordId = 0;
        quint32 m_OrderFlags = 0;
    };
    bool Send(COrderMsg& msg) override
    {
        orders.push_back({msg.m_Sym, msg.m_Side, msg.m_OpenClose, msg.m_Qty, msg.m_ParentRecordId, quint32(msg.m_OrderFlags)});
        return true;
    }
    std::vector<Order> orders;
};

class OptionsOeNewOrderSim : public OptionsOeSimFixture {
protected:
    // A price as the trader types it (the user's decimal mark).
    static QString Price(double value) { return NumberFormat().FormatPrice(value, 2); }
    // The window's contract bought at its ask (filled at once by the sim) for the account shown; the
    // position then held.
    bool BuyAtTheAsk(COptionsOeView* view, int qty)
    {
        CBaseCache& cache = Global().GetCache();
        const QString account = view->Combo(IdcOoeAccount)->GetWindowText();
        const qint32 before = cache.GetPositionQty(account, view->ContractSymbol(), 'O', false);
        view->SetDlgItemText(IdcOoeQty, QString::number(qty));
        view->SetDlgItemText(IdcOoePrice, Price(view->ContractQuote()->m_AskPrice));
        std::vector<QString> boxes;
        const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
        view->HighlightSide(QStringLiteral("BUY"));
        if (!view->SendOrder(QStringLiteral("BUY")))
            return ADD_FAILURE() << (boxes.empty() ? std::string("not sent") : boxes.back().toStdString()), false;
        const QString contract = view->ContractSymbol();
        if (WaitFor([&] { return cache.GetPositionQty(account, contract, 'O', false) == before + qty; }, 15000))
            return true;
        ADD_FAILURE() << "no fill: " << view->MessageText().toStdString() << broker.sim.StdErr().right(1500).constData();
        return false;
    }
    // The window's contract bought far below the market (it rests), the fields left as they were sent.
    static bool BuyFarBelow(COptionsOeView* view, int qty)
    {
        Global().m_pSettingsStore->m_OoeAfterAction = 2;
        view->HighlightSide(QStringLiteral("BUY"));
        view->SetDlgItemText(IdcOoeQty, QString::number(qty));
        view->SetDlgItemText(IdcOoePrice, Price(0.03));
        return view->SendOrder(QStringLiteral("BUY"));
    }
    // The contract of the window's expiration at another strike, call, as the chain lists it.
    static QString OtherStrike(COptionsOeView* view, double strike)
    {
        const std::vector<CQuoteItem>* chain = view->Chain();
        const CQuoteInfo* shown = view->ContractQuote();
        if (!chain || !shown) return {};
        for (const CQuoteItem& item : *chain)
            if (item.m_Maturity == shown->m_Maturity && item.m_PutCall == 'C' && std::abs(item.m_StrikePrice - strike) < 1e-9 &&
                item.m_Symbol.startsWith(QLatin1String("XYZ ")))
                return item.m_Symbol;
        return {};
    }
    static bool Loaded(COptionsOeView* view, const QString& contract)
    {
        return WaitFor(
            [&] {
                return view->ContractSymbol() == contract && view->ContractQuote() &&
                       view->ContractQuote()->m_AskPrice > 0 && !view->AwaitsContractQuote();
            },
            10000);
    }
    static void CtrlEnter(COptionsOeView* view)
    {
        CWnd* price = view->GetDlgItem(IdcOoePrice);
        price->SetFocus();
        Key(price, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    }
    static int OpenCloseShown(COptionsOeView* view) { return view->Combo(IdcOoeOpenClose)->GetCurSel(); }
};

// SELL lit on a contract held long (the box says CLOSE) with 5 typed; another contract where the
// trader is flat, picked in the strike list or typed by its symbol: with "SymAcctChg" off the old
// side, quantity and open/close go (Ctrl+Enter sends nothing; SELL then opens with the default
// quantity); with it on they stay.
TEST_F(OptionsOeNewOrderSim, AnotherContractOfTheUnderlyingStartsANewOrder)
{
    COptionsOeFrame* frame = StartAndOpen([&] { Start("openclose=DEMO1"); }, [&] { return OpenOnContract(); });
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 3;
    s.m_OoePrefillOpenClose = true;
    s.m_OoeButtonHilite = 3;
    s.m_OoeAfterAction = 2;
    s.m_OoePriceDef = 0;
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    const QString held = view->ContractSymbol();
    ASSERT_TRUE(BuyAtTheAsk(view, 2));
    const struct {
        const char* name;
        bool symAcctChg;
        bool bySymbol;
        double strike;
    } cases[] = {
        {"picked in the strike list", false, false, 105},
        {"typed by its symbol", false, true, 110},
        {"picked with SymAcctChg on", true, false, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.m_OoeSymAcctChg = c.symAcctChg;
        // Back on the contract held, SELL lit and 5 typed: the box closes.
        view->SetUnderMode(false);
        view->Edit(IdcOoeSymbol)->SetFocus();
        view->SetDlgItemText(IdcOoeSymbol, held);
        Key(view->Edit(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
        ASSERT_TRUE(Loaded(view, held));
        view->HighlightSide(QStringLiteral("SELL"));
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("5"));
        ASSERT_EQ(view->Combo(IdcOoeOpenClose)->GetWindowText(), "CLOSE");

        const QString other = OtherStrike(view, c.strike);
        ASSERT_FALSE(other.isEmpty());
        if (c.bySymbol) {
            view->Edit(IdcOoeSymbol)->SetFocus();
            view->SetDlgItemText(IdcOoeSymbol, other);
            Key(view->Edit(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
        } else {
            ASSERT_TRUE(Choose(view, IdcOoeStrike, StrikeText(c.strike)));
            if (view->Combo(IdcOoeCallPut)->GetCurSel() != 0) {
                ASSERT_TRUE(Choose(view, IdcOoeCallPut, CallText()));
            }
        }
        ASSERT_TRUE(Loaded(view, other)) << view->ContractSymbol().toStdString();
        view->SetDlgItemText(IdcOoePrice, Price(view->ContractQuote()->m_AskPrice));
        OoeOrdersTaken sent;
        std::vector<QString> boxes;
        const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
        if (c.symAcctChg) {
            // The trader's fields stay: the order goes as they were, on the new contract.
            EXPECT_EQ(view->HighlightedSide(), "SELL");
            EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "5");
            continue;
        }
        EXPECT_EQ(view->HighlightedSide(), "");
        EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "3");
        EXPECT_EQ(view->Combo(IdcOoeOpenClose)->GetWindowText(), "OPEN");
        CtrlEnter(view);
        EXPECT_TRUE(sent.orders.empty()) << "sent on the old side";
        // BUY lit: the new contract's order opens with the default quantity.
        view->HighlightSide(QStringLiteral("BUY"));
        EXPECT_EQ(view->Combo(IdcOoeOpenClose)->GetWindowText(), "OPEN");
        CtrlEnter(view);
        ASSERT_EQ(sent.orders.size(), 1u) << (boxes.empty() ? std::string() : boxes.back().toStdString()) << " side "
                                          << view->HighlightedSide().toStdString() << " shows " << view->ShowsContract()
                                          << " msgs " << view->MessageText().toStdString();
        EXPECT_EQ(sent.orders[0].m_Sym, other);
        EXPECT_TRUE(IsBuySide(char16_t(sent.orders[0].m_Side)));
        EXPECT_EQ(sent.orders[0].m_Qty, 3);
        EXPECT_EQ(sent.orders[0].m_OpenClose, 'O');
    }
}

// Every road to another contract, with "SymAcctChg" off and the trader's fields on the contract shown
// (BUY, account DEMO2, the second destination, another time in force, 0.03): the three contract
// lists, the history list and Enter in the symbol field start a new order on the window's defaults;
// a drop keeps the fields; a link keeps the side and applies the window's defaults; a fill hot key
// (mode 2, mode 3, the table's fill mode) fills its own side, quantity and price and keeps the
// "Current" ones; a send hot key (mode 1, the table's send mode) sends with the window's "Current"
// fields. After a switch the quantity is the default one (a fill key's its own), and the order that
// goes out at the sim holds what the fields held.
TEST_F(OptionsOeNewOrderSim, EachRoadToAnotherContractKeepsOrStartsTheOrderAsItsRoadSays)
{
    COptionsOeFrame* frame = StartAndOpen([&] { Start({}, "DEMO1,DEMO2"); }, [&] { return OpenOnContract(); });
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 3;
    s.m_OoeSymAcctChg = false;
    s.m_OoeButtonHilite = 3;
    s.m_OoeAfterAction = 2;
    s.m_OoePriceDef = 0;
    s.m_OrderConfirm = false;
    const QString a = view->ContractSymbol();
    ASSERT_TRUE(Loaded(view, a));
    CComboBox* dests = view->Combo(IdcOoeDest);
    ASSERT_GT(dests->GetCount(), 1);
    const QString defaultDest = dests->GetLBText(0), traderDest = dests->GetLBText(1);
    view->m_defaultAccount = QStringLiteral("DEMO1");
    view->m_defaultDestination = defaultDest;
    const QString defaultTif = ShownTif(OrderEntryOps().GetDestinationTif(defaultDest, 'O'));
    CComboBox* tifs = view->Combo(IdcOoeTif);
    QString traderTif; // one the sim's trader may send
    for (const char* code : {"IOC", "FOK"})
        if (const QString shown = ShownTif(QLatin1String(code));
            traderTif.isEmpty() && shown != defaultTif && tifs->FindStringExact(-1, shown) >= 0)
            traderTif = shown;
    ASSERT_FALSE(traderTif.isEmpty());
    // The contracts the roads go to.
    const std::vector<CQuoteItem>* chain = view->Chain();
    ASSERT_NE(chain, nullptr);
    const QString maturity = view->ContractQuote()->m_Maturity;
    const auto find = [&](const QString& m, double strike, char putCall) {
        for (const CQuoteItem& item : *chain)
            if (item.m_Symbol.startsWith(QLatin1String("XYZ ")) && item.m_Maturity == m && item.m_PutCall == putCall &&
                std::abs(item.m_StrikePrice - strike) < 1e-9)
                return item.m_Symbol;
        return QString();
    };
    QString later;
    for (const CQuoteItem& item : *chain)
        if (item.m_Maturity > maturity && (later.isEmpty() || item.m_Maturity < later) && !find(item.m_Maturity, 100, 'C').isEmpty())
            later = item.m_Maturity;
    const QString b = find(maturity, 105, 'C'), put = find(maturity, 100, 'P'), laterCall = find(later, 100, 'C');
    ASSERT_FALSE(b.isEmpty() || put.isEmpty() || laterCall.isEmpty());
    // The hot keys naming b: BUY 20 at "Current" (the field's price) filling; BUY 5 and the highlighted
    // side ("Current", 65) for 4 sending; account, destination and time in force "Current".
    const auto key = [&](int id, int action, int mode, int qty) {
        CHotKeyRow row = OrderHotKey(id, 0, action, mode);
        row.Symbol = b;
        row.Quantity = qty;
        row.Destination = row.Account = row.Tif = QStringLiteral("Current");
        return row;
    };
    const QList<CHotKeyRow> keys = {key(11041, 1, CHotKeyRow::ModeLoad, 20), key(11042, 1, CHotKeyRow::ModeLoadOnly, 20),
                                    key(11043, 1, CHotKeyRow::ModeLoadAndGo, 5),
                                    key(11044, 65, CHotKeyRow::ModeDefault, 4)};
    OoeLinkListener linked(7);
    frame->SetLinkGroup(7);
    // b in the history list.
    view->SetContract(b);
    ASSERT_TRUE(Loaded(view, b));

    enum class Road { Expiration, Strike, CallPut, History, Enter, Link, Drop, Key };
    const struct {
        const char* name;
        Road road;
        int hotKey, tableMode;
        bool sends; // the key sends at once
        int qtyShown, qtySent;
    } cases[] = {
        {"the expiration list", Road::Expiration, 0, 0, false, 3, 3},
        {"the strike list", Road::Strike, 0, 0, false, 3, 3},
        {"the call/put list", Road::CallPut, 0, 0, false, 3, 3},
        {"the history list", Road::History, 0, 0, false, 3, 3},
        {"Enter in the symbol field", Road::Enter, 0, 0, false, 3, 3},
        {"a link", Road::Link, 0, 0, false, 3, 3},
        {"a drop", Road::Drop, 0, 0, false, 3, 3},
        {"a fill key of mode 2", Road::Key, 11041, 0, false, 20, 20},
        {"a fill key of mode 3", Road::Key, 11042, 1, false, 20, 20},
        {"the table's fill mode", Road::Key, 11044, 0, false, 4, 4},
        {"a send key of mode 1", Road::Key, 11043, 0, true, 3, 5},
        {"the table's send mode", Road::Key, 11044, 1, true, 3, 4},
    };
    std::set<qint32> seen;
    const auto newOrder = [&](const QString& contract) -> const COrderUpdateItem* {
        for (const COrderUpdateItem* order : ContractOrders(contract))
            if (!seen.count(order->m_RecordId)) return order;
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table's Mode decides for a key of mode 0.
        ASSERT_TRUE(InstallHotKeyRows(keys, c.tableMode));
        // Back on a, the trader's fields.
        view->SetContract(a);
        ASSERT_TRUE(Loaded(view, a));
        for (const QString& contract : {a, b, put, laterCall})
            for (const COrderUpdateItem* order : ContractOrders(contract))
                seen.insert(order->m_RecordId);
        ASSERT_TRUE(Choose(view, IdcOoeAccount, QStringLiteral("DEMO2")));
        ASSERT_TRUE(Choose(view, IdcOoeDest, traderDest));
        ASSERT_TRUE(Choose(view, IdcOoeTif, traderTif));
        view->HighlightSide(QStringLiteral("BUY"));
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("6"));
        view->SetDlgItemText(IdcOoePrice, Price(0.03));
        std::vector<QString> boxes;
        const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
        QStringList log;
        const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
        QString to = b;
        switch (c.road) {
        case Road::Expiration:
            to = laterCall;
            ASSERT_TRUE(Choose(view, IdcOoeExpiration, ExpirationText(later)));
            break;
        case Road::Strike: ASSERT_TRUE(Choose(view, IdcOoeStrike, StrikeText(105))); break;
        case Road::CallPut:
            to = put;
            ASSERT_TRUE(Choose(view, IdcOoeCallPut, PutText()));
            break;
        case Road::History: {
            COoeHistoryDlg* history = COoeHistoryDlg::Open(*frame);
            ASSERT_NE(history, nullptr);
            int row = -1;
            for (int i = 0; i < history->List().GetItemCount(); ++i)
                if (history->List().GetItemText(i, 0) == b) row = i;
            ASSERT_GE(row, 0);
            history->SelectItem(row);
            break;
        }
        case Road::Enter:
            view->SetUnderMode(false);
            view->Edit(IdcOoeSymbol)->SetFocus();
            view->SetDlgItemText(IdcOoeSymbol, b);
            Key(view->Edit(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
            break;
        case Road::Link:
            CWindowManager::Get()->BroadcastLinkedSymbol(b + QStringLiteral(".O"), QStringLiteral("XYZ"), 7, nullptr,
                                                         &linked.frame);
            break;
        case Road::Drop: {
            CSymbolDragList list;
            list.m_symbols << b + QStringLiteral(".O");
            list.m_secondTexts << QStringLiteral("XYZ");
            list.m_thirdTexts << QString();
            ASSERT_TRUE(view->OnDropText(list.Encode()));
            break;
        }
        case Road::Key:
            frame->SendMessage(WM_COMMAND, WPARAM(HotButtonSlots::CommandOf(c.hotKey)), 0);
            break;
        }
        ASSERT_TRUE(Loaded(view, to)) << view->ContractSymbol().toStdString();
        const bool cleared = c.road <= Road::Enter, defaults = cleared || c.road == Road::Link;
        EXPECT_EQ(view->HighlightedSide(), cleared ? "" : "BUY");
        EXPECT_EQ(view->Combo(IdcOoeAccount)->GetWindowText(), defaults ? "DEMO1" : "DEMO2");
        EXPECT_EQ(dests->GetWindowText(), defaults ? defaultDest : traderDest);
        EXPECT_EQ(tifs->GetWindowText(), defaults ? defaultTif : traderTif);
        EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), QString::number(c.qtyShown));
        EXPECT_NEAR(ParsePriceText(view->GetDlgItemText(IdcOoePrice)), c.road == Road::Key ? 0.03 : 0.0, 1e-9);
        if (!c.sends) {
            // The order the fields make.
            if (view->HighlightedSide().isEmpty()) view->HighlightSide(QStringLiteral("BUY"));
            view->SetDlgItemText(IdcOoePrice, Price(0.03));
            ASSERT_TRUE(view->SendWithSide(view->HighlightedSide()))
                << (boxes.empty() ? std::string() : boxes.back().toStdString()) << ' ' << view->MessageText().toStdString() << ' ' << log.join(u'|').toStdString();
        }
        ASSERT_TRUE(WaitFor([&] { return newOrder(to) != nullptr; }, 10000))
            << (boxes.empty() ? std::string() : boxes.back().toStdString()) << ' ' << view->MessageText().toStdString();
        const COrderUpdateItem* order = newOrder(to);
        EXPECT_TRUE(IsBuySide(char16_t(order->m_Side)));
        EXPECT_EQ(order->m_Acct, defaults ? "DEMO1" : "DEMO2");
        EXPECT_EQ(order->m_Dest, defaults ? defaultDest : traderDest);
        EXPECT_EQ(ShownTif(GetTifText(order->m_Tif)), defaults ? defaultTif : traderTif);
        EXPECT_EQ(order->m_Qty, c.qtySent);
        EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    }
}

// A contract opened with a price clicked at ISE opens BUY there; once its quote is in, the window's
// next underlying and its contracts take the window's default destination and time in force.
TEST_F(OptionsOeNewOrderSim, AContractOpenedWithAPriceLeavesTheNextUnderlyingOnTheWindowsDefaults)
{
    COptionsOeFrame* first = StartOnContract();
    if (!first) return;
    const QString contract = first->View()->ContractSymbol();
    first->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeButtonHilite = 3;
    s.m_OoeClearAction = 0;
    s.m_OoeJoinTake = LoadResString(IDS_WORD_JOINS);
    COptionsOeOpenValues values;
    values.symbol = contract;
    values.bidSide = true;
    values.price = 2.35;
    values.exchange = 'I';
    OrderEntryWindowOps().OpenOptionsOeWindow(false, values);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(Loaded(view, contract));
    ASSERT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), "ISE");
    CComboBox* dests = view->Combo(IdcOoeDest);
    const QString defaultDest = dests->GetLBText(0) == QLatin1String("ISE") ? dests->GetLBText(1) : dests->GetLBText(0);
    view->m_defaultDestination = defaultDest;
    const QString defaultTif = ShownTif(OrderEntryOps().GetDestinationTif(defaultDest, 'O'));
    EXPECT_FALSE(view->m_prefilled) << "the prefill ends with the contract's first quote";
    // Clear empties the window; the underlying again and a contract of its lists.
    view->SendMessage(WM_COMMAND, WPARAM(IdcOoeClear), 0);
    ASSERT_TRUE(view->Underlying().isEmpty());
    view->SetUnderMode(true);
    view->Edit(IdcOoeSymbol)->SetFocus();
    Type(view->Edit(IdcOoeSymbol), QStringLiteral("xyz"));
    Key(view->Edit(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return view->Combo(IdcOoeExpiration)->GetCount() > 0; }, 10000));
    EXPECT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), defaultDest);
    EXPECT_EQ(view->Combo(IdcOoeTif)->GetWindowText(), defaultTif);
    // The same contract by its symbol: the defaults still.
    view->SetUnderMode(false);
    view->Edit(IdcOoeSymbol)->SetFocus();
    view->SetDlgItemText(IdcOoeSymbol, contract);
    Key(view->Edit(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(Loaded(view, contract)) << view->ContractSymbol().toStdString();
    EXPECT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), defaultDest);
    EXPECT_EQ(view->Combo(IdcOoeTif)->GetWindowText(), defaultTif);
}

// "PosChg" 0: a fill of the contract shown in the account shown gives the default quantity; a fill
// in another account, or of another contract, leaves the quantity typed.
TEST_F(OptionsOeNewOrderSim, OnlyThePositionOfTheContractAndAccountShownPrefillsTheQuantity)
{
    COptionsOeFrame* frame = StartAndOpen([&] { Start({}, "DEMO1,DEMO2"); }, [&] { return OpenOnContract(); });
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 7;
    s.m_OoePosChg = 0;
    s.m_OoeAfterAction = 2;
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    ASSERT_TRUE(Choose(view, IdcOoeAccount, QStringLiteral("DEMO1")));
    const QString contract = view->ContractSymbol();
    const QString other = OtherStrike(view, 105);
    ASSERT_FALSE(other.isEmpty());
    CBaseCache& cache = Global().GetCache();
    // An order of another window (the account and contract its own), bought at the ask.
    const auto fillElsewhere = [&](const QString& account, const QString& symbol) {
        CQuoteInfo* quote = cache.FindQuoteInfo(symbol, u'O');
        if (!quote) return ADD_FAILURE() << "no quote of " << symbol.toStdString(), false;
        const qint32 before = cache.GetPositionQty(account, symbol, 'O', false);
        OptionsOeOrder::Fields f = view->ReadFields();
        f.optionSymbol = symbol;
        f.account = account;
        f.qty = 1;
        f.price = Price(quote->m_AskPrice);
        f.openClose.clear();
        COrderMsg order;
        OptionsOeOrder::BuildOrder(order, f, QStringLiteral("BUY"), *quote, false);
        Global().GetOrderChecker().SetOrderPriceType(order, f.price, QString(), 0, quote);
        if (CWindowManager::Get()->SendOrder(order, nullptr, quote, true).isEmpty())
            return ADD_FAILURE() << "not sent", false;
        return WaitFor([&] { return cache.GetPositionQty(account, symbol, 'O', false) == before + 1; }, 15000);
    };
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("4"));
    ASSERT_TRUE(fillElsewhere(QStringLiteral("DEMO2"), contract));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "4") << "another account's fill";
    ASSERT_TRUE(fillElsewhere(QStringLiteral("DEMO1"), other));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "4") << "another contract's fill";
    ASSERT_TRUE(fillElsewhere(QStringLiteral("DEMO1"), contract));
    EXPECT_TRUE(WaitFor([&] { return view->GetDlgItemText(IdcOoeQty) == "7"; }, 5000)) << "the window's own";
}

// A price clicked in another window (the chain's bid or ask at an exchange): the side by "JoinTake",
// the exchange's destination, the price.
TEST_F(OptionsOeNewOrderSim, AClickedPriceGivesTheSideByJoinTakeAndTheExchangesDestination)
{
    COptionsOeFrame* first = StartOnContract();
    if (!first) return;
    const QString contract = first->View()->ContractSymbol();
    first->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeButtonHilite = 3;
    const struct {
        quint32 joinTake;
        bool bid;
        char exchange;
        const char* side;
        const char* destination;
    } cases[] = {
        {IDS_WORD_JOINS, true, 'I', "BUY", "ISE"},
        {IDS_WORD_TAKES, true, 'X', "SELL", "PHLX"},
        {IDS_WORD_JOINS, false, 'X', "SELL", "PHLX"},
        {IDS_WORD_TAKES, false, 'I', "BUY", "ISE"},
    };
    for (const auto& c : cases) {
        const QString joinTake = LoadResString(c.joinTake);
        SCOPED_TRACE(joinTake.toStdString() + (c.bid ? " a bid" : " an ask"));
        s.m_OoeJoinTake = joinTake;
        COptionsOeOpenValues values;
        values.symbol = contract;
        values.bidSide = c.bid;
        values.price = 2.35;
        values.exchange = c.exchange;
        OrderEntryWindowOps().OpenOptionsOeWindow(false, values);
        COptionsOeFrame* frame = Find();
        ASSERT_NE(frame, nullptr);
        COptionsOeView* view = frame->View();
        ASSERT_TRUE(Loaded(view, contract));
        EXPECT_EQ(view->HighlightedSide(), c.side);
        EXPECT_EQ(view->Combo(IdcOoeDest)->GetWindowText(), c.destination);
        EXPECT_NEAR(ParsePriceText(view->GetDlgItemText(IdcOoePrice)), 2.35, 1e-9);
        frame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    }
}

// What an opener handed over serves its contract: once that contract's first quote is in, a later
// underlying takes the defaults (the default quantity, not the opener's).
TEST_F(OptionsOeNewOrderSim, TheOpenersFieldsServeItsContractOnly)
{
    COptionsOeFrame* first = StartOnContract();
    if (!first) return;
    const QString contract = first->View()->ContractSymbol();
    first->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 3;
    s.m_OoeClearAction = 0;
    COptionsOeOpenValues values;
    values.symbol = contract;
    values.side = QStringLiteral("BUY");
    values.quantity = 9;
    OrderEntryWindowOps().OpenOptionsOeWindow(false, values);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(Loaded(view, contract));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "9");
    // Clear empties the window; the contract typed again by its symbol is a new underlying's.
    view->SendMessage(WM_COMMAND, WPARAM(IdcOoeClear), 0);
    ASSERT_TRUE(view->Underlying().isEmpty());
    view->SetUnderMode(false);
    view->Edit(IdcOoeSymbol)->SetFocus();
    view->SetDlgItemText(IdcOoeSymbol, contract);
    Key(view->Edit(IdcOoeSymbol), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(Loaded(view, contract));
    EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), "3");
}

// The order desk opens the window on one of its options orders: the desk bar shows and the order
// sent works the desk order.
TEST_F(OptionsOeNewOrderSim, AWindowTheDeskOpensWorksItsDeskOrder)
{
    COptionsOeFrame* first = StartOnContract();
    if (!first) return;
    COptionsOeView* view = first->View();
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    const QString contract = view->ContractSymbol();
    // The desk order: ten bought far below the market, resting.
    ASSERT_TRUE(BuyFarBelow(view, 10));
    CBaseCache& cache = Global().GetCache();
    qint32 deskId = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const COrderUpdateItem* order : ContractOrders(contract))
                if (order->m_Qty == 10 && order->m_LvsQty == 10) deskId = order->m_RecordId;
            return deskId > 0;
        },
        10000));
    first->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));

    COptionsOeOpenValues values;
    values.symbol = contract;
    values.deskOrder = cache.FindOrder(deskId);
    values.deskAccount = QStringLiteral("DEMO1");
    values.deskTif = QStringLiteral("DAY");
    values.deskPrice = QStringLiteral("0.02");
    values.deskDestination = QStringLiteral("CBOE");
    OrderEntryWindowOps().OpenOptionsOeWindow(false, values);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    view = frame->View();
    EXPECT_TRUE(view->BarShown(COptionsOeView::DeskBar));
    EXPECT_EQ(view->LinkedDeskOrder(), deskId);
    ASSERT_TRUE(Loaded(view, contract));
    OoeOrdersTaken sent;
    std::vector<QString> boxes;
    const ScopedMessageBoxes quiet([&](const QString&, const QString& text) { boxes.push_back(text); });
    view->SetDlgItemText(IdcOoeQty, QStringLiteral("2"));
    view->SetDlgItemText(IdcOoePrice, Price(0.02));
    view->HighlightSide(QStringLiteral("BUY"));
    view->SendWithSide(QStringLiteral("BUY"));
    ASSERT_EQ(sent.orders.size(), 1u) << (boxes.empty() ? std::string() : boxes.back().toStdString()) << " tif "
                                      << view->Combo(IdcOoeTif)->GetCount() << ' ' << view->Combo(IdcOoeTif)->GetCurSel()
                                      << " acct " << view->Combo(IdcOoeAccount)->GetWindowText().toStdString();
    EXPECT_EQ(sent.orders[0].m_ParentRecordId, deskId);
    EXPECT_TRUE(sent.orders[0].m_OrderFlags & OptionsOeOrder::DeskLinkFlag);
}

// The contract lists as the trader moves through them: another strike with CALL still chosen takes its
// contract; another expiration keeps the strike shown and takes that contract; one that does not list
// it drops the contract shown with its book; Enter in a list takes what its terms name.
TEST_F(OptionsOeNewOrderSim, TheContractListsTakeTheContractTheirTermsName)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    const std::vector<CQuoteItem>* chain = view->Chain();
    ASSERT_NE(chain, nullptr);
    for (UINT id : {IdcOoeSymbol, IdcOoeExpiration, IdcOoeStrike, IdcOoeCallPut})
        EXPECT_TRUE(view->GetDlgItem(id)->IsWindowEnabled()) << id;
    const QString maturity = view->ContractQuote()->m_Maturity;
    const auto find = [&](const QString& root, const QString& m, double strike, char putCall) {
        for (const CQuoteItem& item : *chain)
            if (item.m_Symbol.startsWith(root + u' ') && item.m_Maturity == m && item.m_PutCall == putCall &&
                std::abs(item.m_StrikePrice - strike) < 1e-9)
                return item.m_Symbol;
        return QString();
    };
    // Another strike: CALL stays chosen and the 105 call comes.
    ASSERT_TRUE(Choose(view, IdcOoeStrike, StrikeText(105)));
    EXPECT_EQ(view->Combo(IdcOoeCallPut)->GetWindowText(), CallText());
    const QString call105 = find(QStringLiteral("XYZ"), maturity, 105, 'C');
    ASSERT_FALSE(call105.isEmpty());
    EXPECT_TRUE(Loaded(view, call105)) << view->ContractSymbol().toStdString();
    // A later expiration listing 105: the strike stays and its 105 call comes.
    QString later;
    for (const CQuoteItem& item : *chain)
        if (item.m_Maturity > maturity && (later.isEmpty() || item.m_Maturity < later) &&
            !find(QStringLiteral("XYZ"), item.m_Maturity, 105, 'C').isEmpty())
            later = item.m_Maturity;
    ASSERT_FALSE(later.isEmpty());
    ASSERT_TRUE(Choose(view, IdcOoeExpiration, ExpirationText(later)));
    EXPECT_EQ(view->Combo(IdcOoeStrike)->GetWindowText(), StrikeText(105));
    EXPECT_TRUE(Loaded(view, find(QStringLiteral("XYZ"), later, 105, 'C'))) << view->ContractSymbol().toStdString();
    // Enter in the call/put list with PUT shown takes the put.
    CComboBox* callPut = view->Combo(IdcOoeCallPut);
    callPut->SetCurSel(1);
    callPut->SetFocus();
    Key(callPut, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(Loaded(view, find(QStringLiteral("XYZ"), later, 105, 'P'))) << view->ContractSymbol().toStdString();
    // The mini's strike, then an expiration without the mini: no contract, no book.
    QString miniMaturity;
    double miniStrike = 0;
    for (const CQuoteItem& item : *chain)
        if (item.m_Symbol.startsWith(QLatin1String("XYZ7 ")) && item.m_PutCall == 'C') {
            miniMaturity = item.m_Maturity;
            miniStrike = item.m_StrikePrice;
        }
    ASSERT_FALSE(miniMaturity.isEmpty());
    ASSERT_TRUE(Choose(view, IdcOoeExpiration, ExpirationText(miniMaturity)));
    ASSERT_TRUE(Choose(view, IdcOoeCallPut, CallText()));
    ASSERT_TRUE(Choose(view, IdcOoeStrike, StrikeText(miniStrike) + QStringLiteral(" (XYZ7)")));
    ASSERT_TRUE(Loaded(view, find(QStringLiteral("XYZ7"), miniMaturity, miniStrike, 'C')));
    QString without;
    for (const CQuoteItem& item : *chain)
        if (item.m_Maturity != miniMaturity && find(QStringLiteral("XYZ7"), item.m_Maturity, miniStrike, 'C').isEmpty() &&
            view->Combo(IdcOoeExpiration)->FindStringExact(-1, ExpirationText(item.m_Maturity)) >= 0)
            without = item.m_Maturity;
    ASSERT_FALSE(without.isEmpty());
    ASSERT_TRUE(Choose(view, IdcOoeExpiration, ExpirationText(without)));
    EXPECT_TRUE(view->ContractSymbol().isEmpty()) << view->ContractSymbol().toStdString();
    EXPECT_TRUE(view->GetDlgItemText(IdcOoeOptionSymbol).isEmpty());
    EXPECT_TRUE(view->Book().contractSymbol.isEmpty());
}

// An underlying typed and left (the focus to the quantity) loads as Enter would.
TEST_F(OptionsOeNewOrderSim, LeavingTheTypedUnderlyingLoadsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsOeFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    view->SetUnderMode(true);
    // The focus moves within an active window.
    frame->GetMainWindow()->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == frame->GetMainWindow(); }, 5000));
    Type(view->Edit(IdcOoeSymbol), QStringLiteral("xyz"));
    ASSERT_TRUE(WaitFor([&] { return view->Edit(IdcOoeSymbol)->GetWidget()->hasFocus(); }, 5000));
    EXPECT_TRUE(view->Underlying().isEmpty());
    view->GetDlgItem(IdcOoeQty)->SetFocus();
    EXPECT_TRUE(WaitFor([&] { return view->Underlying() == u"XYZ"; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return view->Combo(IdcOoeExpiration)->GetCount() > 0; }, 10000));
}

// The underlying's field keeps each underlying whose quote came in on top of its list, completes
// typed letters from that list while "SymAutoComplete" says so (taken again on a settings change),
// and loads an underlying chosen from it.
TEST_F(OptionsOeNewOrderSim, TheUnderlyingFieldKeepsRecentUnderlyingsCompletesFromThemAndLoadsAChosenOne)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit restore(store.m_SymAutoComplete, store.m_AlphaSym);
    store.m_AlphaSym = false;
    COptionsOeFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    view->SetUnderMode(true);
    CComboBox* box = view->Combo(IdcOoeSymbol);
    ASSERT_NE(box, nullptr) << "the underlying's field has a list";
    CEdit* field = view->Edit(IdcOoeSymbol);
    ASSERT_NE(field, nullptr);
    const auto list = [box] {
        QStringList out;
        for (int i = 0; i < box->GetCount(); ++i)
            out << box->GetLBText(i);
        return out;
    };
    const auto enter = [&](const QString& text) {
        field->SetFocus();
        field->SetSel(0, -1);
        Type(field, text);
        Key(field, Qt::Key_Return, QStringLiteral("\r"));
    };
    enter(QStringLiteral("xyz"));
    ASSERT_TRUE(WaitFor([&] { return list() == QStringList{QStringLiteral("XYZ")}; }, 10000)) << list().join(u' ').toStdString();
    enter(QStringLiteral("ms"));
    ASSERT_TRUE(WaitFor([&] { return list() == QStringList({QStringLiteral("MS"), QStringLiteral("XYZ")}); }, 10000))
        << list().join(u' ').toStdString();
    // An underlying loaded again moves to the top, once.
    enter(QStringLiteral("xyz"));
    ASSERT_TRUE(WaitFor([&] { return list() == QStringList({QStringLiteral("XYZ"), QStringLiteral("MS")}); }, 10000))
        << list().join(u' ').toStdString();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        store.m_SymAutoComplete = on;
        // The change asks for the underlying again; its reply shows it in the field.
        field->SetWindowText(QString());
        frame->OnOrderSettingsChanged(0, {});
        ASSERT_TRUE(WaitFor([&] { return view->GetDlgItemText(IdcOoeSymbol) == QLatin1String("XYZ"); }, 10000));
        field->SetSel(0, -1);
        Type(field, QStringLiteral("m"));
        PumpEvents(5);
        EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), on ? "MS" : "M");
    }
    // An underlying chosen from the list is loaded; its quote (the cache's, answering at once) puts
    // it on top.
    ASSERT_EQ(view->Underlying(), "XYZ");
    ASSERT_EQ(list(), QStringList({QStringLiteral("XYZ"), QStringLiteral("MS")}));
    box->SetCurSel(0);
    box->SetFocus();
    Key(box, Qt::Key_Down, QString());
    EXPECT_EQ(view->Underlying(), "MS");
    EXPECT_EQ(view->GetDlgItemText(IdcOoeSymbol), "MS");
    EXPECT_TRUE(WaitFor([&] { return list() == QStringList({QStringLiteral("MS"), QStringLiteral("XYZ")}); }, 10000))
        << list().join(u' ').toStdString();
}

// The account and destination lists drop wide enough for their longest names (a destination's
// not offered for options too), the strike list a third wider than its field.
TEST_F(OptionsOeNewOrderSim, TheListsDropWideEnoughForTheirNames)
{
    ASSERT_NO_FATAL_FAILURE(Start({}, "DEMO1,DEMO2SWINGTRADINGDESK77"));
    if (IsSkipped()) return;
    COptionsOeFrame* frame = OpenEmpty();
    ASSERT_NE(frame, nullptr);
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(WaitFor([&] { return view->Combo(IdcOoeAccount)->FindStringExact(-1, QStringLiteral("DEMO2SWINGTRADINGDESK77")) >= 0; }, 10000));
    const auto widest = [](CComboBox* box, const QStringList& texts) {
        QWidget* w = box->GetWidget();
        int width = 0;
        for (const QString& text : texts)
            width = std::max(width, w->fontMetrics().horizontalAdvance(text) + w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w));
        return width;
    };
    CComboBox* accounts = view->Combo(IdcOoeAccount);
    const int accountWidth = widest(accounts, {QStringLiteral("DEMO2SWINGTRADINGDESK77")});
    ASSERT_GT(accountWidth, accounts->GetWidget()->width());
    EXPECT_GE(accounts->GetDroppedWidth(), accountWidth);
    QStringList destinations;
    for (const auto& dest : Global().GetCache().m_destProperties)
        if (dest) destinations << dest->m_Dest;
    ASSERT_FALSE(destinations.isEmpty());
    CComboBox* dests = view->Combo(IdcOoeDest);
    EXPECT_GE(dests->GetDroppedWidth(), widest(dests, destinations));
    CComboBox* strikes = view->Combo(IdcOoeStrike);
    EXPECT_GE(strikes->GetDroppedWidth(), strikes->GetWidget()->width() * 4 / 3);
}

// The display quantity's arrow keys step by "QtyInc" (100 by default) and stop at 0; an account typed shows
// its position in the contract as it is typed.
TEST_F(OptionsOeNewOrderSim, TheDisplayQuantityStepsByTheQuantityStepAndATypedAccountShowsItsPosition)
{
    COptionsOeFrame* frame = StartAndOpen([&] { Start({}, "DEMO1,DEMO2"); }, [&] { return OpenOnContract(); });
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    CComboBox* display = view->Combo(IdcOoeDisplayQty);
    const struct {
        const char* from;
        int key;
        const char* to;
    } steps[] = {{"200", Qt::Key_Up, "300"}, {"250", Qt::Key_Down, "150"}, {"50", Qt::Key_Down, "0"}};
    for (const auto& c : steps) {
        display->SetWindowText(QString::fromLatin1(c.from));
        display->SetFocus();
        Key(display, c.key, QString());
        EXPECT_EQ(display->GetWindowText().remove(QLocale().groupSeparator()), c.to) << c.from;
    }
    // The step is the program's quantity step ("QtyInc").
    CSettingsStore& store = *Global().m_pSettingsStore;
    const RestoreOnExit qtyInc(store.m_QtyInc);
    store.m_QtyInc = 25;
    frame->OnOrderSettingsChanged(0, {});
    display->SetWindowText(QStringLiteral("200"));
    display->SetFocus();
    Key(display, Qt::Key_Up, QString());
    EXPECT_EQ(display->GetWindowText().remove(QLocale().groupSeparator()), "225");
    ASSERT_TRUE(Choose(view, IdcOoeAccount, QStringLiteral("DEMO1")));
    ASSERT_TRUE(BuyAtTheAsk(view, 1));
    COptionsOeStatusBar* bar = frame->StatusBar();
    ASSERT_TRUE(WaitFor([&] { return bar->PositionShown() == 1; }, 5000));
    CComboBox* account = view->Combo(IdcOoeAccount);
    account->SetWindowText(QString());
    Type(account, QStringLiteral("DEMO2"));
    EXPECT_EQ(account->GetWindowText(), "DEMO2");
    EXPECT_EQ(bar->PositionShown(), 0);
}

// Streamed level 1 quotes of the contract and the underlying only mark their bars: the window's 125 ms
// tick draws them, once for any number of quotes.
TEST_F(OptionsOeNewOrderSim, TheLevelOneBarsAreDrawnOnTheTick)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    CQuoteInfo* option = view->ContractQuote();
    CQuoteInfo* underlying = Global().GetCache().FindQuoteInfo(u"XYZ", u'*');
    ASSERT_TRUE(option && underlying);
    frame->OnTick125ms();
    const QString optionLast = view->GetDlgItemText(IdcOoeLast), underlyingLast = view->GetDlgItemText(IdcOoeUnderLast);
    // The records as the cache leaves them after a quote, then the quotes as the window hears them.
    option->m_LastPrice += 0.35;
    underlying->m_LastPrice += 1.25;
    for (CQuoteInfo* q : {option, underlying}) {
        CQuoteMsg quote;
        quote.m_Symbol = q == option ? view->ContractSymbol() : QStringLiteral("XYZ");
        quote.m_Level = 1;
        for (int i = 0; i < 3; ++i)
            frame->OnServerMessage(quote, nullptr);
    }
    EXPECT_EQ(view->GetDlgItemText(IdcOoeLast), optionLast);
    EXPECT_EQ(view->GetDlgItemText(IdcOoeUnderLast), underlyingLast);
    frame->OnTick125ms();
    EXPECT_NE(view->GetDlgItemText(IdcOoeLast), optionLast);
    EXPECT_NE(view->GetDlgItemText(IdcOoeUnderLast), underlyingLast);
}

// The order-entry settings changed: the grids' text tips follow "TextTips", "Use Global" decimals the
// program's precision, and the book is asked for again.
TEST_F(OptionsOeNewOrderSim, AnOrderSettingsChangeReachesTheGridsAndTheBook)
{
    COptionsOeFrame* frame = StartOnWholeBook();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& s = *Global().m_pSettingsStore;
    for (const bool tips : {false, true}) {
        s.m_L2TextTips = tips;
        frame->OnOrderSettingsChanged(0, QString());
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(view->BookGrid(g)->GetTitleTips(), tips) << g;
    }
    // The book again from the server: emptied here, it comes back.
    COptionsOeBook& book = view->Book();
    book.FreeBookRows(false);
    ASSERT_TRUE(book.AskRows().empty());
    frame->OnOrderSettingsChanged(0, QString());
    EXPECT_TRUE(WholeBookIn(book));
}

// The station's orders loaded into the book while a sent order waits for the broker (a book reply
// or the order list coming in that moment): the book holds the order once, under its record id.
TEST_F(OptionsOeNewOrderSim, AnOrderSentWhileTheBookLoadsTheStationsOrdersIsOneRowUnderItsRecordId)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    view->Book().settings.includeOrders = true;
    ASSERT_TRUE(BuyFarBelow(view, 2));
    view->ShowStationOrders(); // before the broker's answer is read
    const auto ownRows = [&] {
        std::vector<qint32> keys;
        for (const COptionsOeBidAskRow* r : view->Book().BidRows())
            if (r->m_bOwnOrder) keys.push_back(r->m_nOrderKey);
        return keys;
    };
    qint32 id = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const COrderUpdateItem* order : ContractOrders(view->ContractSymbol()))
                if (order->m_RecordId > 0 && order->m_LvsQty == 2) id = order->m_RecordId;
            const std::vector<qint32> keys = ownRows();
            return id > 0 && std::find(keys.begin(), keys.end(), id) != keys.end();
        },
        10000));
    EXPECT_EQ(ownRows(), std::vector<qint32>{id});
}

// Another account picked: with "SymAcctChg" off the quantity takes the default, with it on (or with
// the desk bar shown) the quantity typed stays.
TEST_F(OptionsOeNewOrderSim, AnotherAccountPrefillsTheQuantityAsSymAcctChgSays)
{
    COptionsOeFrame* frame = StartAndOpen([&] { Start({}, "DEMO1,DEMO2"); }, [&] { return OpenOnContract(); });
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeDefQty = 7;
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    const struct {
        bool symAcctChg, deskBar;
        const char* qty;
    } cases[] = {{false, false, "7"}, {true, false, "4"}, {false, true, "4"}};
    const char* account = "DEMO2";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("SymAcctChg ") + (c.symAcctChg ? "on" : "off") + (c.deskBar ? ", desk bar" : ""));
        s.m_OoeSymAcctChg = c.symAcctChg;
        view->ShowBar(COptionsOeView::DeskBar, c.deskBar);
        view->SetDlgItemText(IdcOoeQty, QStringLiteral("4"));
        ASSERT_TRUE(Choose(view, IdcOoeAccount, QString::fromLatin1(account)));
        EXPECT_EQ(view->GetDlgItemText(IdcOoeQty), c.qty);
        account = account[4] == '2' ? "DEMO1" : "DEMO2";
    }
}

// The underlying's quote comes with its fundamentals; at the exit the book's subscription ends at the
// options feed's level 2.
TEST_F(OptionsOeNewOrderSim, TheUnderlyingComesWithItsFundamentalsAndTheBookEndsAtTheOptionsFeed)
{
    // The whole book in: its subscription is the window's.
    COptionsOeFrame* frame = StartOnWholeBook();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    const CQuoteInfo* underlying = Global().GetCache().FindQuoteInfo(u"XYZ", u'*');
    ASSERT_NE(underlying, nullptr);
    EXPECT_GT(underlying->m_Beta, 0);
    EXPECT_GT(underlying->m_High52Week, 0);
    const QByteArray contract = view->ContractSymbol().toLatin1();
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return broker.sim.StdErr().contains("option book unsubscribed " + contract); }, 10000))
        << broker.sim.StdErr().right(2000).constData();
}

// A window of the test's own that hears the login's account list reset and completion after every
// window opened before it.
class OoeLoginWatcher : public CTestFrame {
public:
    explicit OoeLoginWatcher(std::function<void()> heard) : CTestFrame(101, QStringLiteral("Watcher")), m_heard(std::move(heard))
    {
        Global().m_allFrames.append(this);
    }
    ~OoeLoginWatcher() override { Global().m_allFrames.removeAll(this); }
    OoeLoginWatcher(const OoeLoginWatcher&) = delete;
    OoeLoginWatcher& operator=(const OoeLoginWatcher&) = delete;
    void OnAccountListReset() override { m_heard(); }
    void OnAccountListComplete() override { m_heard(); }

private:
    std::function<void()> m_heard;
};

class OptionsOeReconnectSim : public OptionsOeNewOrderSim {
protected:
    CFaultProxy quoteProxy;
    CFaultProxy dataProxy;
};

// The quote link cut and back: the underlying's bar (with or without a contract shown) and the
// contract's bar and book move with the quotes the sim streams after it.
TEST_F(OptionsOeReconnectSim, AfterAQuoteReconnectTheUnderlyingAndTheContractStreamAgain)
{
    ASSERT_GT(quoteProxy.Port(), 0);
    broker.quoteProxy = &quoteProxy;
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const QString contract = view->ContractSymbol();
    ASSERT_TRUE(Loaded(view, contract));
    CBaseCache& cache = Global().GetCache();
    const auto underlyingLast = [&] {
        const CQuoteInfo* q = cache.FindQuoteInfo(u"XYZ", u'*');
        return q ? q->m_LastPrice : 0.0;
    };
    const int accepted = quoteProxy.Accepted();
    quoteProxy.Cut();
    ASSERT_TRUE(WaitFor([&] { return quoteProxy.Accepted() > accepted && !Global().m_quoteConns.isEmpty(); }, 30000));
    // The window asks again once the link is back: the quotes moved after that reach it.
    const double prices[] = {102.50, 103.25};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "with a contract" : "the underlying alone");
        const double last = prices[round];
        const QByteArray p = QByteArray::number(last, 'f', 2);
        EXPECT_TRUE(WaitFor(
            [&] {
                broker.sim.Command("quote XYZ " + QByteArray::number(last - 0.01, 'f', 2) + ' ' +
                                   QByteArray::number(last + 0.01, 'f', 2) + ' ' + p);
                return std::abs(underlyingLast() - last) < 1e-9 &&
                       frame->RegisteredQuoteKeys({QStringLiteral("XYZ")}).size() > 0;
            },
            15000))
            << underlyingLast();
        if (round == 0) {
            EXPECT_TRUE(WaitFor(
                [&] {
                    broker.sim.Command("quote " + contract.toLatin1() + " 1.11 1.19 1.15");
                    return view->ContractQuote() && std::abs(view->ContractQuote()->m_AskPrice - 1.19) < 1e-9;
                },
                15000));
            // The underlying alone, then the link cut again.
            view->SetDlgItemText(IdcOoeOptionSymbol, QString());
            view->SetUnderlying(QString());
            view->SetUnderlying(QStringLiteral("XYZ"));
            ASSERT_TRUE(WaitFor([&] { return view->Combo(IdcOoeExpiration)->GetCount() > 0; }, 10000));
            const int again = quoteProxy.Accepted();
            quoteProxy.Cut();
            ASSERT_TRUE(
                WaitFor([&] { return quoteProxy.Accepted() > again && !Global().m_quoteConns.isEmpty(); }, 30000));
        }
    }
}

// After a reconnect the window asks its underlying again and its option list only once the
// underlying's own quote has answered, as on a new underlying.
TEST_F(OptionsOeNewOrderSim, AReconnectAsksTheOptionListOnceTheUnderlyingHasAnswered)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    bool underlyingAsked = false;
    int chainAsked = 0;
    const ScopedWindowRequests requests([&](const CBaseMsg& m, const CRegBase* window) {
        const auto* q = dynamic_cast<const CQuoteRqstMsg*>(&m);
        if (!q || window != frame || !q->m_SnapQuote) return;
        if (q->m_Instrument == 'O' && (q->m_SpecialInst & 2)) ++chainAsked;
        else if (q->m_Level == 1 && q->m_Instrument != 'O') underlyingAsked = true;
    });
    frame->RegisterSubscriptions();
    EXPECT_TRUE(underlyingAsked);
    EXPECT_EQ(chainAsked, 0) << "not before the underlying's reply";
    EXPECT_TRUE(WaitFor([&] { return chainAsked == 1; }, 10000));
    PumpEvents(20);
    EXPECT_EQ(chainAsked, 1);
    EXPECT_GT(frame->View()->Combo(IdcOoeExpiration)->GetCount(), 0);
}

// With IncludeOrders on the book shows the station's resting order; through a re-login (the data
// link cut) the book never holds a record the cache has let go, and afterwards its own order is the
// new login's record.
TEST_F(OptionsOeReconnectSim, ThroughAReloginTheBookHoldsOnlyTheCachesOrders)
{
    ASSERT_GT(dataProxy.Port(), 0);
    broker.dataProxy = &dataProxy;
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    CSettingsStore& s = *Global().m_pSettingsStore;
    ASSERT_TRUE(Loaded(view, view->ContractSymbol()));
    view->Book().settings.includeOrders = true;
    ASSERT_TRUE(BuyFarBelow(view, 2));
    const COptionsOeBook& book = view->Book();
    const auto ownRow = [&]() -> const COptionsOeBidAskRow* {
        for (const COptionsOeBidAskRow* r : book.BidRows())
            if (r->m_bOwnOrder) return r;
        return nullptr;
    };
    // The row comes as the order is sent; its key is the record id once the broker has taken it.
    ASSERT_TRUE(WaitFor([&] { return ownRow() != nullptr && ownRow()->m_nOrderKey > 0; }, 10000));
    const qint32 id = ownRow()->m_nOrderKey;
    CBaseCache& cache = Global().GetCache();
    const COptionsOeCellLook& look = view->CellLook();
    ASSERT_NE(look.findOrder, nullptr);
    // What the book's cells draw from is always the cache's own record of the order, or nothing.
    int stale = 0;
    const auto check = [&] {
        for (const bool ask : {false, true})
            for (const COptionsOeBidAskRow* r : ask ? book.AskRows() : book.BidRows())
                if (r->m_bOwnOrder) {
                    const COrderUpdateItem* drawn = look.findOrder(look.owner, r->m_nOrderKey);
                    if (drawn && drawn != cache.FindOrder(r->m_nOrderKey)) ++stale;
                }
    };
    // While the new login's lists come (the cache has let the old orders go) and after.
    int heard = 0;
    const OoeLoginWatcher watcher([&] {
        ++heard;
        check();
    });
    const int logins = Global().m_loginCount;
    dataProxy.Cut();
    ASSERT_TRUE(WaitFor(
        [&] {
            check();
            return Global().m_loginCount > logins && Global().IsLoggedIn() &&
                   cache.Lists().m_orderListComplete[CBaseCache::OrderIndex('O')] && ownRow() != nullptr;
        },
        30000))
        << broker.sim.StdErr().constData();
    check();
    EXPECT_GE(heard, 2) << "the login's account list reset and completion";
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(ownRow()->m_nOrderKey, id);
    EXPECT_EQ(look.findOrder(look.owner, id), cache.FindOrder(id));
    view->OnBookTick();
    // The maker cell cancels the new login's record.
    s.m_CxlConfirm = false;
    EXPECT_TRUE(view->CancelBookOrder(id));
    EXPECT_TRUE(WaitFor([&] { return ownRow() == nullptr; }, 10000));
}

} // namespace
