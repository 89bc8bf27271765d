#pragma once
// The Exchange Alerts tests' start against orvix-sim and their window.
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/MdxFrame.h"

class MdxSimTestBase : public SimAppTest {
protected:
    void Start()
    {
        RegisterAlertsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "50"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
    }
    CMdxFrame* Open(const QString& symbol = {})
    {
        Global().OpenMdxWindow(symbol);
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* s = dynamic_cast<CMdxFrame*>(f)) return s;
        return nullptr;
    }
};
