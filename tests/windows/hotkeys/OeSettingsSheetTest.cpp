// The order-entry settings sheet's idle pass: the shown page's controls follow their update
// handlers while the sheet is up.
#include <QTimer>
#include <gtest/gtest.h>

#include "common/TestDialogTemplates.h"
#include "common/TestWait.h"
#include "platform/ResourceIds.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/OeSettingsSheet.h"

namespace {
// A page with one edit, enabled by its update handler while enableEdit holds.
class IdlePage : public CPropertyPage {
public:
    IdlePage() : CPropertyPage(0)
    {
        CDialogTemplate t = TestDialog(WS_CHILD | DS_SETFONT, 120, 60, QStringLiteral("Idle"));
        t.items.append(TestDialogItem("Edit", 1001, WS_TABSTOP | WS_BORDER, "", 7, 7, 80, 12));
        SetTemplate(t);
        MapUpdateCommandUI(1001, [this](CCmdUI* ui) {
            ++updates;
            ui->Enable(enableEdit);
        });
    }
    bool enableEdit = true;
    int updates = 0;
};
} // namespace

TEST(OeSettingsSheetTest, IdlePassUpdatesTheShownPage)
{
    COeSettingsSheet sheet(QStringLiteral("Settings"));
    IdlePage page;
    sheet.AddPage(&page);
    bool disabledSeen = false, enabledAgain = false;
    QTimer::singleShot(30, [&] {
        page.enableEdit = false;
        NoteIdleWork();
        disabledSeen = WaitFor([&] { return !page.GetDlgItem(1001)->IsWindowEnabled(); }, 2000);
        page.enableEdit = true;
        NoteIdleWork();
        enabledAgain = WaitFor([&] { return page.GetDlgItem(1001)->IsWindowEnabled(); }, 2000);
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(disabledSeen);
    EXPECT_TRUE(enabledAgain);
    EXPECT_GT(page.updates, 0);
}
