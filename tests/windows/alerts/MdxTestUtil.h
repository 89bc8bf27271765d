/*
 * Registers the alerts windows with the app and starts the simulated quotes, then opens the window
 * through the global opener and looks it up among the open frames, so a test calls Start before
 * Open.
 */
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
#include "tests/windows/QuoteSimTest.h"

class MdxSimTestBase : public QuoteSimTest {
protected:
    void Start()
    {
        RegisterAlertsFamily(app);
        StartQuoting(50);
    }
    CMdxFrame* Open(const QString& symbol = {})
    {
        Global().OpenMdxWindow(symbol);
        return FirstOpenFrame<CMdxFrame>();
    }
};
