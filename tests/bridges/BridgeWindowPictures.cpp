// Pictures of the bridges' windows in English and Chinese, without and with the Admin log, and the
// About box, to look at: written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "bridges/common/BridgeTexts.h"
#include "bridges/common/BridgeWindow.h"
#include "bridges/quillon/QuillonFrame.h"
#include "bridges/quillon/QuillonWindow.h"
#include "common/Pictures.h"
#include "common/TestWait.h"
#include "common/WindowPictures.h"
#include "platform/Resources.h"

TEST(BridgeWindowPictures, LightsAndLog)
{
    // The grabbed About box is saved straight into this folder, so its path is needed here as well
    // as by whatever SaveWindowPicture does for the other four.
    const QString dir = PictureDir();
    QDir().mkpath(dir);
    for (const char* lang : {"eng", "chi"}) {
        // The bundle's name takes the language in capitals and the pictures' suffix keeps it
        // small: "eng" loads BridgeRes_ENG and ends in bridge-plain-eng. The bundle is loaded
        // before the round's windows are built, so the texts they take while being built are
        // already in its language.
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/BridgeRes_") +
                                        QLatin1String(lang).toString().toUpper()));
        const QString suffix = QStringLiteral("-") + QLatin1String(lang);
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
        CQuillonWindow plainQuillon(false);
        // One connection is red and the others green, so a single picture has both icons; the
        // Admin window below gets the same mix.
        for (int conn = 0; conn < Quillon::ConnCount; ++conn)
            plainQuillon.SetStatusIcon(conn, conn == Quillon::News ? Quillon::IconRed : Quillon::IconGreen);
        plainQuillon.show();
        CQuillonWindow quillon(true);
        for (int conn = 0; conn < Quillon::ConnCount; ++conn)
            quillon.SetStatusIcon(conn, conn == Quillon::News ? Quillon::IconRed : Quillon::IconGreen);
        quillon.AddLogLine(QStringLiteral("[10:11:12] Opening Quillon connections(quser)"));
        quillon.show();
        // The call has to come back while the box is still open, since the box is grabbed further
        // down; a blocking one would stop the test here.
        BridgeTexts::ShowMessage(&quillon, false, QStringLiteral("About Quillon"),
                                 BridgeTexts::AboutText(QStringLiteral("Quillon"), 134, "Quote bridge"));
        // The condition never holds, so this simply waits out its limit of 100, giving the windows
        // and the box time to appear before they are grabbed.
        WaitFor([] { return false; }, 100);
        // With their titles as the program sets them once its link to orvix is up (Quillon's stays).
        plain.setWindowTitle(QStringLiteral("trader1 - Tessaro"));
        admin.setWindowTitle(QStringLiteral("trader1 - Tessaro"));
        SaveWindowPicture(&plain, QStringLiteral("bridge-plain") + suffix);
        SaveWindowPicture(&admin, QStringLiteral("bridge-admin") + suffix);
        SaveWindowPicture(&quillon, QStringLiteral("quillon-admin") + suffix);
        SaveWindowPicture(&plainQuillon, QStringLiteral("quillon-plain") + suffix);
        // ShowMessage's result is not kept, so the box is looked up among the open windows; a
        // dialog counts as one even when it has a parent. The list is a copy, so closing a box
        // inside the loop does not disturb it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->grab().save(dir + QStringLiteral("/bridge-about") + suffix + QStringLiteral(".png"));
                box->close();
            }
    }
    // The bundle is shared by the whole process: left loaded, the Chinese one would still be there
    // for the tests that run next.
    UnloadResourceLibrary();
}
