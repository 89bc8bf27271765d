#pragma once
// The charts family's windows against orvix-sim: the family registered, DEMO logged in with the
// account DEMO1 and its order list loaded.
#include <QStringList>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "windows/charts/ChartsFamily.h"

class ChartsSimTest : public SimAppTest {
protected:
    void Start(QStringList simOptions = {})
    {
        RegisterChartsFamily(app);
        simOptions << QStringLiteral("--quote-rate") << QStringLiteral("0");
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", simOptions));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
    }
    // The texts of a log window's list (its second column), top down.
    template <class Frame> static QStringList Texts(const Frame& w)
    {
        QStringList texts;
        for (int i = 0; i < w.List()->GetItemCount(); ++i)
            texts << w.List()->GetItemText(i, 1);
        return texts;
    }
};
