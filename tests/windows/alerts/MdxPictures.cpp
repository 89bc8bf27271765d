// Pictures of the Exchange Alerts window with its menu, its settings dialog and its symbol list
// dialog, in English and Chinese, against orvix-sim.
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platformgui/DialogBar.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/MdxFrame.h"
#include "windows/alerts/MdxIds.h"
#include "windows/alerts/MdxView.h"

namespace {

// Starts the app against the simulated broker, logs in and, in each language, opens an alerts
// window and saves three PNG files: the window, its settings dialog and its symbol list dialog.
// The window is taken once enough rows have arrived and been sorted. Each dialog is taken by a
// step queued on a ModalScript before the command that opens it is sent. The window is closed at
// the end of each pass. Without a picture directory the test stops after the start.
class MdxPictures : public SimAppTest {};

TEST_F(MdxPictures, WindowAndDialogs)
{
    RegisterAlertsFamily(app);
    ASSERT_NO_FATAL_FAILURE(
        StartApp("DEMO secret12 accounts=DEMO1\n", {"--quote-rate", "50"}, QStringLiteral("DEMO"), "secret12", 500));
    if (IsSkipped() || PictureDir().isEmpty()) return;
    ASSERT_TRUE(WaitLoggedIn());
    InEachLanguage([&](bool chinese, const QString& lang) {
        Global().OpenMdxWindow(QString());
        CMdxFrame* f = nullptr;
        for (CBaseFrame* w : Global().m_allFrames)
            if (auto* s = dynamic_cast<CMdxFrame*>(w)) f = s;
        ASSERT_NE(f, nullptr);
        // The command is sent only when the menu is absent, so that the picture has it.
        if (!f->GetMenu()) f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMenuBar, 0);
        f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxInfoImb), 1);
        f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxSecInfo), 1);
        f->OnFilterChanged();
        // Index 8 is the ninth row, so at least that many rows must be filled before the grab. A
        // slot may be null, hence the pointer test before IsBlank().
        ASSERT_TRUE(
            WaitFor([&] { return f->View()->Rows().Rows()[8] && !f->View()->Rows().Rows()[8]->IsBlank(); }, 15000));
        f->OnTick2s();
        f->View()->RefreshDisplay();
        f->View()->SortByColumn(2);
        PumpEvents(300);
        f->GetMainWindow()->grab().save(QDir(PictureDir()).filePath(QStringLiteral("mdx-menu-%1.png").arg(lang)));
        ModalScript script;
        // Queued first because SendMessage() returns only after the handler has run, which is too
        // late to act on a modal dialog.
        script.Then([&](const Modal& m) {
            PumpEvents(50);
            m.widget->grab().save(QDir(PictureDir()).filePath(QStringLiteral("mdx-settings-%1.png").arg(lang)));
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSettings, 0);
        f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxMultiSym), 1);
        f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMultiSym, 0);
        f->View()->Rows().m_symbols = {QStringLiteral("IBM"), QStringLiteral("MSFT")};
        script.Then([&](const Modal& m) {
            PumpEvents(50);
            m.widget->grab().save(QDir(PictureDir()).filePath(QStringLiteral("mdx-symbollist-%1.png").arg(lang)));
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSymbolList, 0);
        // A non-fatal check, so the window is still closed when a dialog step did not run.
        EXPECT_TRUE(script.Done());
        f->CloseWithoutSaving();
        PumpEvents(100);
    });
}

} // namespace
