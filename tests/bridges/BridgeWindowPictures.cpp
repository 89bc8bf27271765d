// Pictures of a bridge's window, without and with its Admin log, to look at: written by
// scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "bridges/common/BridgeWindow.h"
#include "common/Pictures.h"
#include "common/TestWait.h"

TEST(BridgeWindowPictures, LightsAndLog)
{
    const QString dir = PictureDir();
    QDir().mkpath(dir);
    CBridgeWindow plain(QStringLiteral("Tessaro"), false);
    plain.SetLight(CBridgeWindow::Light::Yellow);
    plain.show();
    CBridgeWindow admin(QStringLiteral("Tessaro"), true);
    admin.SetLight(CBridgeWindow::Light::Green);
    admin.AddLogLine(QStringLiteral("[10:11:12] 12/19/26"));
    admin.AddLogLine(QStringLiteral("[10:11:12] Opening Tessaro connection(127.0.0.1:7001,ANN,SIM)"));
    admin.AddLogLine(QStringLiteral("[10:11:13] Connection.OnStatus: Connected"));
    admin.AddLogLine(QStringLiteral("[10:11:13] Connected to Velmar(127.0.0.1:40211)"));
    admin.show();
    WaitFor([] { return false; }, 100);
    plain.grab().save(dir + QStringLiteral("/bridge-plain.png"));
    admin.grab().save(dir + QStringLiteral("/bridge-admin.png"));
}
