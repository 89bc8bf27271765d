// Manager mode hides every window's hot-button bar: Level II, Options Order Entry and Algo Order
// Entry, restored after the login to orvix-sim with a bar of one button saved shown, show the button
// outside manager mode and no button in it, where the bar's switch and its setup are off and the
// switch brings no button back.
#include <functional>
#include <gtest/gtest.h>

#include "common/TestHooks.h"
#include "common/TestWait.h"

#include "app/frames/BaseFrame.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/DialogBar.h"
#include "windows/algo/AlgoOeFrame.h"
#include "windows/algo/AlgoOeView.h"
#include "windows/algo/AlgoOeWindowIds.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/L2HkButtonBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"
#include "workstation/DeskRestore.h"
#include "workstation/DeskSimTest.h"

namespace {

// Answers a command-update query without a menu or button behind it: Enable only records what the
// handler decided. The flag starts false, so a command that no handler enables reads as disabled.
struct HbCmdState : CCmdUI {
    bool enabled = false;
    void Enable(bool on) override { enabled = on; }
};

// Whether the command is enabled, asked of the frame (and of its view when the frame has no answer).
bool HbEnabled(CCmdTarget* frame, CCmdTarget* view, UINT id)
{
    HbCmdState state;
    state.m_nID = id;
    // A null view is allowed: the frame is then the only one asked, and without an answer the
    // state stays disabled.
    if (!state.DoUpdate(frame, false) && view) state.DoUpdate(view, false);
    return state.enabled;
}

const QString kOneButton = QStringLiteral("~11007,8388608,16777215,");

// One row per window family, so a single loop can check three unrelated frame classes. Call
// buttonsShown and view only on a frame that "is" has accepted: both downcast with static_cast,
// which checks nothing.
struct HbKind {
    const char* name;
    const char* section;
    Ini::KeyValues keys; // a bar of one button, shown
    std::function<bool(CBaseFrame*)> is;
    std::function<int(CBaseFrame*)> buttonsShown;
    std::function<CCmdTarget*(CBaseFrame*)> view;
    UINT barCommand, setupCommand;
};

class HotButtonBarsTest : public DeskSimTest {};

TEST_F(HotButtonBarsTest, ManagerModeHidesEveryWindowsHotButtonBarAndItsCommands)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    // A skip inside StartDesk is no fatal failure, so the assertion above lets it through and the
    // test has to return here itself.
    if (IsSkipped()) return;
    CGlobal& g = Global();

    const HbKind kinds[] = {
        {"Level II",
         "LevelTwo-1",
         {{QStringLiteral("DialogBars"), QStringLiteral("1,1,1,0,1,0,0,0,0")},
          {QStringLiteral("HkButtons"), kOneButton},
          {QStringLiteral("NumHkButtonRows"), QStringLiteral("1")}},
         [](CBaseFrame* f) { return dynamic_cast<CLevelTwoFrame*>(f) != nullptr; },
         [](CBaseFrame* f) {
             // The count is taken only from a bar that is created and visible, so a hidden bar
             // that still holds its button reads as 0.
             CL2HkButtonBar& bar = static_cast<CLevelTwoFrame*>(f)->HotButtonBar();
             return bar.IsCreated() && bar.IsVisible() ? bar.ButtonCount() : 0;
         },
         [](CBaseFrame* f) -> CCmdTarget* { return static_cast<CLevelTwoFrame*>(f)->GetView(); },
         LevelTwoIds::IdcL2HotButtonBar, L2BarsIds::IdmL2HotButtonSetup},
        {"Options Order Entry",
         "OptionsOe-1",
         {{QStringLiteral("OptionalBars"), QStringLiteral("1,1,1,0,1,1,0,1,0")},
          {QStringLiteral("HkButtons"), kOneButton},
          {QStringLiteral("HkButtonRows"), QStringLiteral("1")}},
         [](CBaseFrame* f) { return dynamic_cast<COptionsOeFrame*>(f) != nullptr; },
         [](CBaseFrame* f) {
             // A frame without a view reads as 0, the same as a hidden bar.
             const COptionsOeView* view = static_cast<COptionsOeFrame*>(f)->View();
             return view && view->HotButtonBarShown() ? int(view->HotButtonCount()) : 0;
         },
         [](CBaseFrame* f) -> CCmdTarget* { return static_cast<COptionsOeFrame*>(f)->View(); },
         OptionsOeIds::CmdOoeHotButtonBar, OptionsOeIds::CmdOoeHotButtonSetup},
        {"Algo Order Entry",
         "AlgoOE-1",
         {{QStringLiteral("ControlBars"), QStringLiteral("1,1,1,0,0")}, {QStringLiteral("HkButtons"), kOneButton}},
         [](CBaseFrame* f) { return dynamic_cast<CAlgoFrame*>(f) != nullptr; },
         [](CBaseFrame* f) {
             // Looks for the first button's control instead of a count, so the result is 1 or 0,
             // which is enough for a saved bar of one button.
             CDialogBar* bar = static_cast<CAlgoFrame*>(f)->HotButtonBar();
             return bar && bar->GetDlgItem(AlgoOeWindowIds::CmdAlgoOeHotButtonFirst) ? 1 : 0;
         },
         [](CBaseFrame* f) -> CCmdTarget* { return static_cast<CAlgoFrame*>(f)->View(); },
         AlgoOeWindowIds::CmdAlgoOeHotButtonBar, AlgoOeWindowIds::CmdAlgoOeHotButtonSetup},
    };

    // The trader round comes first and proves that the saved sections do bring up a button;
    // without it, the 0 expected in manager mode could just as well come from sections that were
    // not read.
    for (const bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "manager mode" : "trader");
        // Set before the restore, so that the windows are created in the mode under test.
        ManagerMode(manager);
        // The last round's windows closed (their sections saved), then the sections the restore reads.
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);
        // Written only after the close, because a window saving its section later would replace
        // these keys.
        for (const HbKind& k : kinds)
            ASSERT_TRUE(Ini::WriteSection(QLatin1String(k.section), k.keys, g.m_desktopFile));
        // Three kinds, two spaces: RestoreDeskOf waits for 2 + 1 = 3 windows.
        ASSERT_NO_FATAL_FAILURE(RestoreDeskOf(QStringLiteral("102 141 163")));
        PumpEvents(50);
        for (const HbKind& k : kinds) {
            SCOPED_TRACE(k.name);
            CBaseFrame* frame = nullptr;
            // If several frames match, the last one is taken; if none does, the null pointer stops
            // the test before the casts below.
            for (CBaseFrame* f : g.m_allFrames)
                if (k.is(f)) frame = f;
            ASSERT_NE(frame, nullptr);
            CCmdTarget* view = k.view(frame);
            EXPECT_EQ(k.buttonsShown(frame), manager ? 0 : 1);
            EXPECT_EQ(HbEnabled(frame, view, k.barCommand), !manager);
            EXPECT_EQ(HbEnabled(frame, view, k.setupCommand), !manager);
            if (manager) {
                // Sent straight to the frame, which bypasses the disabled state of a menu item or
                // button, so this checks the command's handling itself and not just its enabling.
                frame->SendMessage(WM_COMMAND, WPARAM(k.barCommand), 0);
                PumpEvents(20);
                EXPECT_EQ(k.buttonsShown(frame), 0) << "the switch brings no button back";
            }
        }
    }
}

} // namespace
