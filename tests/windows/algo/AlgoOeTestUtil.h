#pragma once
// The Algo Order Entry window's fixture against orvix-sim: the program logged in with the account
// DEMO1, the algorithmic brokers listed and XYZ quoted, and the window driven from the keyboard.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowKeys.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/trading/OrderDragText.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platformgui/ComboBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/algo/AlgoFamily.h"
#include "windows/algo/AlgoOeFrame.h"
#include "windows/algo/AlgoOePanelDlg.h"
#include "windows/algo/AlgoOeView.h"
#include "windows/algo/AlgoOeWindowIds.h"

class AlgoOeSimFixture : public SimAppTest, protected WindowKeys {
protected:
    void Start() { StartAs("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO"), "secret12", u"DEMO1"); }
    void StartAs(const QByteArray& users, const QString& pid, const QByteArray& password, QStringView account)
    {
        RegisterAlgoFamily(app);
        // The built-in strategy defaults (a program's earlier run in this process cleared them).
        Global().GetCache().LoadAlgoStrategies();
        ASSERT_NO_FATAL_FAILURE(StartApp(users, {"--quote-rate", "0"}, pid, password, 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([&] { return Global().GetCache().FindAccount(account) != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
        ASSERT_TRUE(WaitFor(
            [] {
                for (const auto& d : Global().GetCache().m_destProperties)
                    if (d && d->m_Instrument == 'A') return true;
                return false;
            },
            10000));
        ASSERT_TRUE(broker.sim.Command("quote XYZ 100.99 101.01 101.00"));
    }
    static CAlgoFrame* Find() { return FirstOpenFrame<CAlgoFrame>(); }
    static int Count() { return OpenFrameCount<CAlgoFrame>(); }
    static bool ChooseIndex(CComboBox* combo, int index)
    {
        return index >= 0 && index < combo->GetCount() && Choose(combo, combo->GetLBText(index));
    }
    // The field of a broker's strategy panel, the broker and the strategy chosen from the keyboard;
    // null (the test failed) when either cannot be chosen or the panel has no such field.
    static CWnd* PanelField(CAlgoView* view, const char* broker, const char* strategy, int id)
    {
        using namespace AlgoOeWindowIds;
        if (!Choose(view->Combo(IdcAlgoOeDest), QLatin1String(broker))) return ADD_FAILURE() << "broker", nullptr;
        if (!Choose(view->Combo(IdcAlgoOeStrategy), QLatin1String(strategy))) return ADD_FAILURE() << "strategy", nullptr;
        CWnd* field = view->Panel() ? view->Panel()->GetDlgItem(UINT(id)) : nullptr;
        if (!field) ADD_FAILURE() << "no field " << id;
        return field;
    }
    // A panel field typed over.
    static void TypeInto(CWnd* field, const QString& text)
    {
        field->SetWindowText(QString());
        Type(field, text);
    }
    static bool Logged(SimBroker& b, const char* text) { return b.sim.Logged(text); }
    // An algo order key of the table (its command id and key, side action, mode and order fields).
    static CHotKeyRow AlgoKey(int id, int key, int action, int mode, const QString& symbol, qint32 qty,
                              const QString& dest, const QString& strategy, const QString& tif)
    {
        CHotKeyRow row = SpecialHotKey(id, key, 0, action);
        row.Type = CHotKeyRow::TypeOrder;
        row.IsAlgo = true;
        row.Mode = mode;
        row.Symbol = symbol;
        row.Quantity = qty;
        row.Price = QStringLiteral("MKT");
        row.Destination = dest;
        row.Preference = strategy;
        row.Account = QStringLiteral("DEMO1");
        row.Tif = tif;
        return row;
    }
    // The rows as the table's only ones, its keys built (the table's mode 0: a key's own mode says
    // whether it sends).
    static bool InstallKeys(const QList<CHotKeyRow>& rows) { return InstallHotKeyRows(rows); }

    // The window opened and filled from the keyboard: broker, strategy, side, quantity, symbol
    // (Enter loads it), price, account and time in force.
    CAlgoFrame* OpenAndFill(const QString& broker, const QString& strategy, int sideIndex, qint32 qty,
                            const QString& price, const QString& account = QStringLiteral("DEMO1"))
    {
        using namespace AlgoOeWindowIds;
        Global().OpenAlgoOrderEntry(false);
        CAlgoFrame* frame = Find();
        if (!frame) return ADD_FAILURE() << "no window", nullptr;
        CAlgoView* view = frame->View();
        // The destination list of this login (the last test's may still be in the cache).
        if (!WaitFor([&] { return view->Combo(IdcAlgoOeDest)->FindStringExact(-1, broker) >= 0; }, 10000))
            return ADD_FAILURE() << "no " << broker.toStdString(), nullptr;
        if (!Choose(view->Combo(IdcAlgoOeDest), broker))
            return ADD_FAILURE() << "broker " << view->Combo(IdcAlgoOeDest)->GetCount(), nullptr;
        if (!Choose(view->Combo(IdcAlgoOeStrategy), strategy)) return ADD_FAILURE() << "strategy", nullptr;
        if (!ChooseIndex(view->Combo(IdcAlgoOeSide), sideIndex)) return ADD_FAILURE() << "side", nullptr;
        TypeInto(view->GetDlgItem(IdcAlgoOeQty), QString::number(qty));
        CWnd* symbol = view->GetDlgItem(IdcAlgoOeSymbol);
        TypeInto(symbol, QStringLiteral("xyz"));
        Key(symbol, Qt::Key_Return, QStringLiteral("\r"));
        if (!WaitFor([&] { return frame->Quote() && frame->Quote()->m_AskPrice > 0; }, 10000))
            return ADD_FAILURE() << "no quote", nullptr;
        view->Combo(IdcAlgoOePrice)->SetWindowText(price);
        view->Combo(IdcAlgoOeAccount)->SetWindowText(account);
        if (!Choose(view->Combo(IdcAlgoOeTif), ShownTif(QStringLiteral("DAY")))) return ADD_FAILURE() << "tif", nullptr;
        return frame;
    }
    // Start(), then the window opened and filled (OpenAndFill): null when the start was skipped or a step
    // failed, the failure recorded. A test goes on only with a window.
    CAlgoFrame* StartAndFill(const QString& algoBroker, const QString& strategy, int sideIndex, qint32 qty,
                             const QString& price)
    {
        return StartAndOpen([&] { Start(); }, [&] { return OpenAndFill(algoBroker, strategy, sideIndex, qty, price); });
    }
    // A BUY desk order of the desk's list with at least 400 open (null, the test failed, when none
    // comes) and a window on CITADEL TWAP for DESK1 with the order's row dropped on it.
    const COrderUpdateItem* DropBuyDeskOrder(CAlgoFrame*& frame)
    {
        const COrderUpdateItem* parent = nullptr;
        const bool found = WaitFor(
            [&] {
                if (const auto* orders = Global().GetCache().GetOrderMap('E'))
                    for (const auto& [key, order] : *orders)
                        if (order->m_Dest == "DESK" && order->m_Side == 'B' && order->m_LvsQty >= 400) parent = order;
                return parent != nullptr;
            },
            10000);
        if (!found) return ADD_FAILURE() << broker.sim.StdErr().constData(), nullptr;
        frame = OpenAndFill(QStringLiteral("CITADEL"), QStringLiteral("TWAP"), 0, 100, QStringLiteral("MKT"),
                            QStringLiteral("DESK1"));
        if (!frame) return nullptr;
        COrderDragText row;
        row.side = QStringLiteral("BUY");
        row.symbol = parent->m_Sym;
        row.price = QStringLiteral("MKT");
        row.quantity = parent->m_LvsQty;
        row.account = QStringLiteral("DESK1");
        row.recordId = parent->m_RecordId;
        row.tif = QStringLiteral("DAY");
        row.destination = QStringLiteral("CITADEL");
        if (!frame->View()->OnDropText(row.Build())) return ADD_FAILURE() << "drop refused", nullptr;
        return parent;
    }
    // The window with a desk order dropped on it, and the order's record id and leaves as dropped.
    struct DroppedDeskOrder {
        CAlgoFrame* frame = nullptr;
        const COrderUpdateItem* parent = nullptr;
        qint32 parentId = 0;
        qint32 leaves = 0;
    };
    // DAN logged in with the desk account DESK1, and the window with one of the desk's BUY orders
    // dropped on it (DropBuyDeskOrder): no frame when the start was skipped or a step failed, the failure
    // recorded. A test goes on only with a frame.
    DroppedDeskOrder StartWithDeskOrder()
    {
        DroppedDeskOrder desk;
        StartAs("DAN secret12 accounts=DESK1\n", QStringLiteral("DAN"), "secret12", u"DESK1");
        if (HasFatalFailure() || IsSkipped()) return desk;
        CAlgoFrame* frame = nullptr;
        desk.parent = DropBuyDeskOrder(frame);
        EXPECT_NE(desk.parent, nullptr);
        if (!desk.parent) return desk;
        desk.frame = frame;
        desk.parentId = desk.parent->m_RecordId;
        desk.leaves = desk.parent->m_LvsQty;
        return desk;
    }
    // Enter on Send.
    static void PressSend(CAlgoView* view)
    {
        CWnd* send = view->GetDlgItem(AlgoOeWindowIds::IdcAlgoOeSend);
        send->SetFocus();
        Key(send, Qt::Key_Return, QStringLiteral("\r"));
    }
    static const COrderUpdateItem* LastOrder(const QString& dest)
    {
        const COrderUpdateItem* found = nullptr;
        if (const auto* orders = Global().GetCache().GetOrderMap('E'))
            for (const auto& [key, order] : *orders)
                if (order->m_Dest == dest && order->m_RecordId > 0 && (!found || order->m_RecordId > found->m_RecordId))
                    found = order;
        return found;
    }
};
