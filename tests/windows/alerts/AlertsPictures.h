#pragma once
// The alerts windows' pictures against orvix-sim start alike: the alerts family and the shared dialogs
// registered, user DEMO logged in with the account DEMO1, the picture folder named.
#include <QByteArray>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "controls/SharedDialogsSetup.h"
#include "windows/alerts/AlertsFamily.h"

class AlertsPictures : public SimAppTest {
protected:
    // users: the simulator's user line; quoteRate: the quotes a second it streams. shooting is set once
    // DEMO is logged in; it stays false where the simulator is missing or no picture folder is named.
    void StartForPictures(const QByteArray& users, const char* quoteRate)
    {
        RegisterAlertsFamily(app);
        InstallSharedDialogs();
        ASSERT_NO_FATAL_FAILURE(StartApp(users, {"--quote-rate", quoteRate}, QStringLiteral("DEMO"), "secret12", 500));
        if (IsSkipped() || PictureDir().isEmpty()) return;
        ASSERT_TRUE(WaitLoggedIn());
        shooting = true;
    }
    bool shooting = false;
};
