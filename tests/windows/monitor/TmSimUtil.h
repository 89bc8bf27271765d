#pragma once
// The Trading Monitor against orvix-sim: the session started with two accounts, orders sent to the
// sim as the order windows send them, the window opened, and its commands run with their boxes
// answered.
#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/monitor/MonitorFamily.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TradingMonitorFrame.h"

class TmSimTest : public SimAppTest {
protected:
    void Start(const char* words = "accounts=DEMO1,DEMO2")
    {
        RegisterMonitorFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
        Global().GetSettingsStore()->m_MultiCxlConfirm = false;
    }
    static void SendOrder(const QString& acct, const QString& sym, char side, int qty, double limit, const QString& tempId)
    {
        COrderMsg order;
        FillDayOrder(order, acct, sym, side, qty, limit, tempId);
        Global().GetCache().AddSentOrder(order);
        Global().SendToServer(order);
    }
    static int CachedOrders()
    {
        const auto* map = Global().GetCache().GetOrderMap('E');
        return map ? int(map->size()) : 0;
    }
    static int CachedTrades()
    {
        const auto* map = Global().GetCache().GetTradeMap('E');
        return map ? int(map->size()) : 0;
    }
    static CTradingMonitorFrame* Open()
    {
        Global().OpenTradingMonitor();
        return FirstOpenFrame<CTradingMonitorFrame>();
    }
    static void Command(CTradingMonitorFrame* w, UINT id) { w->SendMessage(WM_COMMAND, id, 0); }
    // For the pictures: the window closed and opened again (in the language just loaded) at the size;
    // null when it does not open.
    static CTradingMonitorFrame* Reopen(CTradingMonitorFrame* w, int width, int height)
    {
        w->SendMessage(WM_CLOSE);
        PumpEvents(50);
        w = Open();
        if (w) w->GetMainWindow()->resize(width, height);
        return w;
    }
    // The pictures programs' pictures of the window in English, then in Chinese: each time the language
    // loaded, the window reopened at 900 by 300 when reopen says so, and picture given the folder and the
    // name's ending ("_eng.png", "_chi.png"); English again at the end.
    using PictureStep = std::function<void(const QString& dir, const QString& lang, bool chinese)>;
    static void PicturesInBothLanguages(CTradingMonitorFrame*& w, bool reopen, const PictureStep& picture)
    {
        InEachLanguage([&](bool chinese, const QString& lang) {
            if (reopen) {
                w = Reopen(w, 900, 300);
                ASSERT_NE(w, nullptr);
            }
            picture(PictureDir(), u'_' + lang + QStringLiteral(".png"), chinese);
        });
    }
    // Runs an action whose message box is answered: the box's text.
    static QString BoxOf(const std::function<void()>& action, int answer)
    {
        ModalScript script;
        QString text;
        script.ThenAnswer(text, answer);
        action();
        return text;
    }
    static QString BoxOfCommand(CTradingMonitorFrame* w, UINT id, int answer)
    {
        return BoxOf([&] { Command(w, id); }, answer);
    }
    static QWidget* ListWidget(CTradingMonitorFrame* w) { return w->List()->GetScrollArea(); }
};
