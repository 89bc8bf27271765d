#pragma once
// What the Options Risk tests against orvix-sim share: the application logged in as DEMO with accounts
// DEMO1 and DEMO2, the option aggregates a test puts in the cache (cleared once the windows that show
// them are gone), the window opened and a row selected.
#include <QString>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/CacheContainers.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "platformgui/ListCtrl.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/PositionsFamily.h"

class OptionsRiskSimTest : public SimAppTest {
protected:
    OptionsRiskSimTest() { RegisterPositionsFamily(app); }
    // Logged in, with both accounts known to the cache.
    void StartWithTwoAccounts()
    {
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2", {}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccountItemInfo(u"DEMO2") != nullptr; }, 10000));
    }
    void TearDown() override
    {
        // The windows go before the aggregates they show.
        SimAppTest::TearDown();
        Global().GetCache().m_hedgeTotals.clear();
    }
    // The aggregate of the underlying's options in the account, new in the cache.
    static CItemInfo* NewAggregate(const char* underlying, const char* account)
    {
        CBaseCache& cache = Global().GetCache();
        const QString key = QLatin1String(underlying) + QLatin1Char('-') + QLatin1String(account);
        return cache.m_hedgeTotals
            .emplace(key, MakeOwned<CItemInfo>(&cache, nullptr, QString::fromLatin1(underlying),
                                               QString::fromLatin1(account)))
            .first->second.get();
    }
    // The newest Options Risk window, opened by the global's command.
    static COptionsRiskFrame* Open()
    {
        Global().OpenOptionsRisk();
        return LastOpenFrame<COptionsRiskFrame>();
    }
    // The totals row below the list, as the settings dialog puts it.
    static void TotalsBelow(COptionsRiskFrame* w)
    {
        w->View()->Settings().TotalRowPos = 1;
        w->View()->ApplyTotalsPlace();
    }
    // The item alone selected and focused.
    static void Select(COptionsRiskView* v, int item)
    {
        for (int i = 0; i < v->GetItemCount(); ++i)
            v->SetItemState(i, i == item ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
};
