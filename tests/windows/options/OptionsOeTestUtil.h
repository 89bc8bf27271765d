#pragma once
// The Options Order Entry window's fixture against orvix-sim: the program logged in with the
// account DEMO1 and the underlying XYZ quoted, and the window driven from the keyboard.
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/FrameTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowKeys.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/IniFile.h"
#include "platform/WallClock.h"
#include "platformgui/ComboBox.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "platformgui/Edit.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeOrder.h"
#include "windows/options/orderentry/OptionsOeView.h"

// A window of the test's own in a link group: `frame.linked` records what the group hears.
struct OoeLinkListener {
    explicit OoeLinkListener(int group) : frame(101, QStringLiteral("Listener"))
    {
        frame.SetLinkGroup(group);
        Global().m_allFrames.append(&frame);
    }
    ~OoeLinkListener() { Global().m_allFrames.removeAll(&frame); }
    OoeLinkListener(const OoeLinkListener&) = delete;
    OoeLinkListener& operator=(const OoeLinkListener&) = delete;
    CTestFrame frame;
};

class OptionsOeSimFixture : public SimAppTest, protected WindowKeys {
protected:
    // words: the sim user's station words ("multidest fourdests" ...); accounts: the user's accounts,
    // DEMO1 among them.
    void Start(const QByteArray& words = {}, const QByteArray& accounts = "DEMO1")
    {
        RegisterOptionsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=" + accounts + " " + words, {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().GetCache().m_destProperties.empty(); }, 10000));
        ASSERT_TRUE(broker.sim.Command("quote XYZ 100.99 101.01 101.00"));
        // The sim's station names no options destination and its destinations no account: the window's
        // defaults name the broker's first options destination and, for a trader of one account, that
        // account, as a trader sets them.
        const CSettingsStore* store = Global().m_pSettingsStore;
        ASSERT_NE(store, nullptr);
        const QString section = QStringLiteral("OptionsOe-0");
        Ini::WriteString(section, QStringLiteral("DefDest"), COptionsOeView::OptionDestinations(false).value(0),
                         store->m_defIni);
        if (!accounts.contains(','))
            Ini::WriteString(section, QStringLiteral("DefAcct"), QString::fromLatin1(accounts), store->m_defIni);
    }
    // An order hot key of the current contract for account DEMO1, the table's only one, its keys built
    // (the table's mode 0: a key's own mode says whether it sends).
    static CHotKeyRow OrderHotKey(int id, int key, int action, int mode)
    {
        CHotKeyRow row = SpecialHotKey(id, key, 0, action);
        row.Type = CHotKeyRow::TypeOrder;
        row.Mode = mode;
        row.Symbol = QStringLiteral("Current");
        row.Price = QStringLiteral("Current");
        row.Account = QStringLiteral("DEMO1");
        return row;
    }
    // A BUY key of the current contract that sends at once: qty to dest in tif.
    static CHotKeyRow BuySendKey(int id, int key, qint32 qty, const QString& dest,
                                 const QString& tif = QStringLiteral("DAY"))
    {
        CHotKeyRow row = OrderHotKey(id, key, 1, CHotKeyRow::ModeLoadAndGo);
        row.Quantity = qty;
        row.Destination = dest;
        row.Tif = tif;
        return row;
    }
    static bool InstallHotKeys(const QList<CHotKeyRow>& rows) { return InstallHotKeyRows(rows); }
    // An exchange's price indication of symbol (before its open) received as the server sends it: the
    // cache keeps it in the symbol's imbalance record of the quote's exchange, the windows registered for
    // alerts get it.
    static void ReceiveIndication(const QString& symbol, const CQuoteInfo& quote)
    {
        CAlert2Msg alert;
        alert.m_Object = QStringLiteral("-ALERT-");
        alert.m_QuoteService = 127;
        alert.m_Symbol = symbol;
        alert.m_Exch = quote.m_Exch && quote.m_Exch != '*' ? QString(QLatin1Char(quote.m_Exch)) : QString();
        alert.m_StatusBits = 0x20;
        alert.m_IndicationLow = 100.25;
        alert.m_IndicationHigh = 101.5;
        alert.m_PriceFlags = Alert2Fields::IndicationHighValid | Alert2Fields::IndicationLowValid;
        Global().GetMsgHandler().OnExchangeAlert(&alert);
    }
    // The greeks bar's texts in its order, as its labels show them.
    static QString Greeks(COptionsOeView* view)
    {
        QStringList parts;
        for (int item : view->m_greeksBarItems)
            if (item > 0) parts.append(view->GetDlgItemText(COptionsOeView::GreekLabelId(item)));
        return parts.join(QStringLiteral("  "));
    }
    // Where a form control sits and whether it shows; the grids' top; a menu command.
    static int Top(COptionsOeView* view, UINT id) { return view->GetDlgItem(id)->GetWidget()->geometry().top(); }
    static bool Shown(COptionsOeView* view, UINT id)
    {
        return view->GetDlgItem(id)->GetWidget()->isVisibleTo(view->GetWidget());
    }
    static int GridTop(COptionsOeView* view) { return view->BookGrid(0)->GetWidget()->geometry().top(); }
    static void Command(COptionsOeFrame* frame, UINT id) { frame->SendMessage(WM_COMMAND, WPARAM(id), 0); }
    // The station's orders of a contract the server has answered.
    static std::vector<const COrderUpdateItem*> ContractOrders(const QString& contract)
    {
        std::vector<const COrderUpdateItem*> out;
        if (const auto* map = Global().GetCache().GetOrderMap('O'))
            for (const auto& [id, order] : *map)
                if (order && order->m_RecordId > 0 && order->m_Sym == contract) out.push_back(order);
        return out;
    }
    static COptionsOeFrame* Find() { return FirstOpenFrame<COptionsOeFrame>(); }
    // A new window with nothing loaded; null (the failure recorded) when none opens.
    static COptionsOeFrame* OpenEmpty()
    {
        Global().OpenOptionsOeWindow(false);
        COptionsOeFrame* frame = Find();
        if (!frame) ADD_FAILURE() << "no window";
        return frame;
    }
    // The contract lists' texts of given terms, as the window shows them.
    static QString ExpirationText(const QString& maturity) { return OptionsOeContracts::ExpirationText(maturity); }
    static QString StrikeText(double strike) { return OptionsOeContracts::StrikeText(strike); }
    static QString CallText() { return OptionsOeContracts::CallPutText('C'); }
    static QString PutText() { return OptionsOeContracts::CallPutText('P'); }
    // A list of the view's entry chosen from the keyboard.
    using WindowKeys::Choose;
    static bool Choose(COptionsOeView* view, UINT id, const QString& text) { return Choose(view->Combo(id), text); }
    // The hot keys installed (InstallHotKeys), then the window on its contract (OpenOnContract): null when
    // either fails, the failure recorded.
    COptionsOeFrame* OpenOnContractWith(const QList<CHotKeyRow>& keys)
    {
        if (!InstallHotKeys(keys)) return ADD_FAILURE() << "the hot keys not installed", nullptr;
        return OpenOnContract();
    }
    // Start(words), then the window on its contract (OpenOnContract): null when the start was skipped or
    // a step failed, the failure recorded. A test goes on only with a window.
    COptionsOeFrame* StartOnContract(const QByteArray& words = {})
    {
        return StartAndOpen([&] { Start(words); }, [&] { return OpenOnContract(); });
    }
    // StartOnContract, then the whole book in (WholeBookIn): null when the start was skipped or a step
    // failed, the failure recorded.
    COptionsOeFrame* StartOnWholeBook()
    {
        COptionsOeFrame* frame = StartOnContract();
        return frame && WholeBookIn(frame->View()->Book()) ? frame : nullptr;
    }
    // Waits for the book of every exchange: 15 exchanges and the indication on the ask side. False, the
    // failure recorded with the rows there, when it does not come.
    static bool WholeBookIn(const COptionsOeBook& book)
    {
        if (WaitFor([&] { return book.AskRows().size() == 16; }, 10000)) return true;
        ADD_FAILURE() << "the book's ask side holds " << book.AskRows().size() << " rows, not 16";
        return false;
    }
    // The window on the 100 call of XYZ's first expiration two weeks away or more, chosen from the keyboard.
    COptionsOeFrame* OpenOnContract()
    {
        Global().OpenOptionsOeWindow(false);
        COptionsOeFrame* frame = Find();
        if (!frame) {
            ADD_FAILURE() << "no window";
            return nullptr;
        }
        COptionsOeView* view = frame->View();
        CEdit* symbol = view->Edit(OptionsOeIds::IdcOoeSymbol);
        symbol->SetFocus();
        Type(symbol, QStringLiteral("xyz"));
        Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
        const auto fail = [](const char* step) {
            ADD_FAILURE() << step;
            return nullptr;
        };
        if (!WaitFor([&] { return view->Combo(OptionsOeIds::IdcOoeExpiration)->GetCount() > 0; }, 10000))
            return ADD_FAILURE() << "no expirations for [" << view->Underlying().toStdString() << "] typed ["
                                 << view->GetDlgItemText(OptionsOeIds::IdcOoeSymbol).toStdString() << "]",
                   nullptr;
        // The first expiration two weeks away or more (an option days from its expiry moves too fast for
        // the tests' fixed prices), by the terms of the listed series.
        const std::vector<CQuoteItem>* chain = view->Chain();
        if (!chain) return fail("no option list");
        const QString from = WallClock::Today().addDays(14).toString(QStringLiteral("yyyyMMdd"));
        QString maturity;
        for (const CQuoteItem& item : *chain)
            if (item.m_Maturity >= from && (maturity.isEmpty() || item.m_Maturity < maturity))
                maturity = item.m_Maturity;
        if (!Choose(view, OptionsOeIds::IdcOoeExpiration, ExpirationText(maturity))) return fail("expiration");
        if (!Choose(view, OptionsOeIds::IdcOoeStrike, StrikeText(100))) return fail("strike");
        if (!Choose(view, OptionsOeIds::IdcOoeCallPut, CallText())) return fail("call");
        if (!WaitFor([&] { return view->ContractQuote() && view->ContractQuote()->m_AskPrice > 0; }, 10000))
            return fail("no contract quote");
        return frame;
    }
};
