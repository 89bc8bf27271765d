// "Settings..." in the running program: logged in to the simulated broker with quotes streaming,
// the main window's command opens the sheet, quotes keep arriving while it is up, and Enter
// confirms it and writes the settings.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/RegBase.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/hotkeys/HotkeysFamily.h"
#include "windows/hotkeys/OeSettingsSheet.h"

namespace {
// A quote window of the test's own: counts the quotes that reach it.
class QuoteCounter : public CRegBase {
public:
    qint32 ReceiverId() const override { return 4712; }
    void OnServerMessage(CBaseMsg& msg, void*) override
    {
        if (msg.GetType() == MsgTypes::QuoteMsg) ++quotes;
    }
    void OnRequestReply(CBaseMsg&) override { ++replies; }
    int quotes = 0;
    int replies = 0;
};
} // namespace

using SettingsFromMainWindow = SimAppTest;

TEST_F(SettingsFromMainWindow, OpensOverStreamingQuotesAndEnterConfirms)
{
    RegisterHotkeysFamily(app);
    ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12 accounts=DEMO1\n", {"--quote-rate", "20000"},
                                     QStringLiteral("DEMO"), "secret12", 6000));
    if (IsSkipped()) return;
    SimProcess& sim = broker.sim;
    CGlobal& g = Global();
    QuoteCounter window;
    QuietAppHost host({&window});
    g.SetWindowHost(&host);
    ASSERT_TRUE(WaitLoggedIn()) << sim.StdErr().constData();

    // Quotes streaming to the window.
    ASSERT_TRUE(WaitFor([&] { return !g.m_quoteConns.isEmpty(); }, 10000));
    CQuoteRqstMsg rqst;
    rqst.m_Registering = true;
    rqst.m_SnapQuote = true;
    rqst.AddSymbol(QStringLiteral("IBM"));
    ASSERT_TRUE(g.SendToQuoteServers(rqst, rqst.m_Object, window.ReceiverId(), true));
    ASSERT_TRUE(WaitFor([&] { return window.quotes >= 10; }, 5000));
    // The trader's first command comes once start-up is done and the progress window gone.
    ASSERT_TRUE(WaitFor([&] { return !g.IsLoginProgressShown() && frame->IsWindowEnabled(); }, 10000));

    // The command opens the sheet; while it is up the quotes go on; Enter is OK.
    int quotesWhenShown = -1, quotesBeforeOk = -1;
    QString caption;
    bool sheetShown = false;
    ModalScript script;
    script.Then([&](const Modal& modal) {
        sheetShown = dynamic_cast<COeSettingsSheet*>(modal.wnd) != nullptr;
        caption = modal.widget->windowTitle();
        quotesWhenShown = window.quotes;
#if ORVIX_PICTURES
        const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            modal.widget->grab().save(dir + QStringLiteral("/SettingsOverMainWindow.png"));
        }
#endif
        // Quotes go on arriving under the sheet.
        WaitFor([&] { return window.quotes > quotesWhenShown; }, 10000);
        quotesBeforeOk = window.quotes;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : modal.widget;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        Keys::ReleaseAllKeys();
    });
    frame->SendMessage(WM_COMMAND, ID_VIEW_SETTINGS);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(sheetShown);
    EXPECT_EQ(caption, CGlobal::GetProductTitle() + QStringLiteral(" Settings"));
    EXPECT_GT(quotesBeforeOk, quotesWhenShown) << "no quotes arrived while the sheet was up";
    // OK wrote the settings (every key, changed or not).
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("OES-General"), QStringLiteral("QtyToOpen"), -7, g.m_desktopFile),
              1000);
    EXPECT_FALSE(QFile::exists(folder->Path(QStringLiteral("$JuxHotKey.tmp"))));
}
