#pragma once
// The futures windows' sim tests start alike: the futures family registered, user DEMO on orvix-sim
// (account DEMO1, the users-file words given after it), logged in with the account, the futures
// contracts and the position list in the cache.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/futures/FuturesFamily.h"

class FuturesSimTest : public SimAppTest {
protected:
    void StartFutures(const QByteArray& words, int quoteRate)
    {
        RegisterFuturesFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1" + words, {"--quote-rate", QString::number(quoteRate)}));
        if (IsSkipped()) return;
        CBaseCache& cache = Global().GetCache();
        ASSERT_TRUE(WaitFor([&] { return cache.FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([&] { return !cache.m_futuresSymbols.empty(); }, 10000));
        ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_positionListComplete; }, 10000));
    }
    // The contract's working orders (leaves above zero, not cancelled) in the cache.
    static int WorkingFuturesOrders(const QString& symbol)
    {
        int n = 0;
        if (const auto* map = Global().GetCache().GetOrderMap('F'))
            for (const auto& [id, order] : *map)
                if (order->m_Sym == symbol && order->m_LvsQty > 0 && order->m_Status != OrderStatus::Canceled) ++n;
        return n;
    }
};
