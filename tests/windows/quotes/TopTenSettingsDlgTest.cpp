// The Top Ten settings dialog run from the window: durations, schemes, columns and defaults go
// into the window's settings and its section; Escape leaves everything as it was.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenFrame.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenSettingsDlg.h"
#include "windows/quotes/TopTenView.h"

using namespace TopTenIds;

namespace {

// Opens a Top Ten window without filling rows and runs its settings dialog by command. Each test
// works the controls from a step inside the modal loop, then checks the window's settings once the
// dialog has closed.
class TopTenSettingsDlgTest : public MenuWindowsTest {
protected:
    TopTenSettingsDlgTest() { RegisterTopTenWindow(app); }
    CTopTenFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TOP_TEN, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CTopTenFrame*>(Global().m_allFrames.last());
    }
    // Runs the window's settings dialog with the step, which ends it.
    void RunSettings(CTopTenFrame* w, const ModalScript::Step& step)
    {
        // The step is queued before the command is sent, because SendMessage does not return until
        // the modal dialog has closed.
        ModalScript script;
        script.Then(step);
        w->SendMessage(WM_COMMAND, IdcTtSettings, 0);
        // Fails if the dialog never appeared and the step was left over.
        EXPECT_TRUE(script.Done());
    }
    static CComboBox* Combo(const Modal& m, int id) { return m.wnd->GetDlgItemAs<CComboBox>(id); }
    CBaseApp app;
};

TEST_F(TopTenSettingsDlgTest, ASpecificDurationIsStoredOneHigherAndShownAsEntered)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    RunSettings(w, [](const Modal& m) {
        // Entry 1 is the specific duration, the choice that makes the seconds field count.
        Combo(m, IdcTtsDuration)->SetCurSel(1);
        m.wnd->SetDlgItemText(IdcTtsSeconds, QStringLiteral("10"));
        // Posted rather than sent, so OK is handled by the dialog's own loop after the step has
        // returned.
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(w->View()->Settings().FiniteHilite);
    // Ten seconds entered are kept as 11, and the second run below must take the one off again to
    // show 10.
    EXPECT_EQ(w->View()->Settings().HiliteDuration, 11);
    EXPECT_EQ(Ini::ReadString(w->m_strSection, QStringLiteral("HiliteDuration"), {}, Global().m_desktopFile), "11");
    QString shown;
    // A second dialog reads the stored value back. The text is captured by reference, which works
    // because RunSettings returns only after the step has run.
    RunSettings(w, [&shown](const Modal& m) {
        shown = m.wnd->GetDlgItemText(IdcTtsSeconds);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(shown, "10");
}

TEST_F(TopTenSettingsDlgTest, AMissingDurationIsRefusedUnlessTheTypeIsNone)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // The first step asks for a specific duration of 0 seconds, which OK must refuse. The second
    // gets the dialog that stayed open, makes the input acceptable and presses OK again. The
    // result is the text of the refusal.
    const QString message = RefusedOk(
        w, IdcTtSettings,
        [](const Modal& m) {
            Combo(m, IdcTtsDuration)->SetCurSel(1);
            m.wnd->SetDlgItemText(IdcTtsSeconds, QStringLiteral("0"));
        },
        [](CWnd* dialog) { // Type None takes any duration.
            dialog->GetDlgItemAs<CComboBox>(IdcTtsType)->SetCurSel(0);
            dialog->PostMessage(WM_COMMAND, IDOK, 0);
        });
    EXPECT_EQ(message, "Please enter a highlight duration.");
    EXPECT_EQ(w->View()->Settings().HiliteType, CTopTenSettings::HiliteNone);
}

TEST_F(TopTenSettingsDlgTest, AChosenColourMakesTheSchemeCustomAndSchemesSetTheButtons)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    RunSettings(w, [](const Modal& m) {
        auto* text = m.wnd->GetDlgItemAs<CColourButton>(IdcTtsText);
        ASSERT_NE(text, nullptr);
        text->SetColour(RGB(1, 2, 3));
        // The colour button's notification is sent by hand, with the colour and the button's id;
        // no picker is opened.
        m.wnd->SendMessage(CPN_SELENDOK, RGB(1, 2, 3), IdcTtsText);
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    // Theme 10 is the custom scheme. It is expected although the test picked a colour only and
    // never touched the scheme list.
    EXPECT_EQ(w->View()->Settings().SkinTheme, 10);
    EXPECT_EQ(w->View()->Settings().SkinTextColor, RGB(1, 2, 3));

    RunSettings(w, [](const Modal& m) {
        CComboBox* scheme = Combo(m, IdcTtsScheme);
        scheme->SetCurSel(scheme->FindStringExact(-1, QStringLiteral("Snow")));
        // SetCurSel does not send CBN_SELCHANGE, so the test sends it, with the id in the low word
        // and the code in the high word. The dialog sets its colour buttons from the scheme on
        // this message.
        m.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IdcTtsScheme, CBN_SELCHANGE), LPARAM(scheme->GetSafeHwnd()));
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    // Snow is scheme 7. The colours must be replaced as well, or the text colour 1, 2, 3 from the
    // first run would remain.
    EXPECT_EQ(w->View()->Settings().SkinTheme, 7);
    EXPECT_EQ(w->View()->Settings().SkinFirstColor, RGB(255, 255, 255));
    EXPECT_EQ(w->View()->Settings().SkinTextColor, RGB(0, 0, 0));
    EXPECT_EQ(w->View()->Settings().SkinHighColor, RGB(255, 255, 0));
}

TEST_F(TopTenSettingsDlgTest, RestoreDefaultsShowsTheDefaultColumnsWithoutGridLines)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // A width that is neither the default for a ticked column nor 0, so it shows whether restoring
    // the defaults overwrites it.
    w->View()->SetColumnWidth(CTopTenCells::ColVol, 88);
    RunSettings(w, [](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, IdcTtsDefaults, 0);
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    const CTopTenSettings& s = w->View()->Settings();
    EXPECT_FALSE(s.SkinGridLines);
    EXPECT_EQ(s.LocalPrec, 5);
    // Width 0 means hidden. The default columns are 0 to 2 and 7 to 10: column 8 must have a
    // width, columns 3 and 11 must not.
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c)
        EXPECT_EQ(s.widths[size_t(c)] > 0, c <= 2 || (c >= 7 && c <= 10)) << c;
    EXPECT_EQ(s.widths[CTopTenCells::ColVol], 88) << "a column already shown keeps its width";
    EXPECT_EQ(s.widths[CTopTenCells::ColOpen], 70) << "a hidden column ticked gets 70";
    // The view's own column must follow, not just the stored setting.
    EXPECT_EQ(w->View()->GetColumnWidth(CTopTenCells::ColOpen), 70);
}

TEST_F(TopTenSettingsDlgTest, OpenListOeIsOfferedOnlyWithListOeAndChosenByKeyboard)
{
    const bool listOe = Global().m_cmdInfo.m_bListOe;
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    for (bool on : {false, true}) {
        Global().m_cmdInfo.m_bListOe = on;
        // Starts as true, so the pass with the option off succeeds only if the step really ran and
        // read the box as disabled.
        bool columnsDecideEnabled = true;
        RunSettings(w, [&](const Modal& m) {
            CComboBox* actions = Combo(m, IdcTtsDoubleClick);
            ASSERT_NE(actions, nullptr);
            // The option adds one entry at the end, so End lands on index 8 without it and on
            // index 9 with it.
            ASSERT_EQ(actions->GetCount(), on ? 10 : 9);
            EXPECT_EQ(actions->GetLBText(actions->GetCount() - 1), on ? "Open List OE" : "Open Exchange Alerts");
            actions->SetFocus();
            KeyTo(m.widget, Qt::Key_End);
            EXPECT_EQ(actions->GetCurSel(), actions->GetCount() - 1);
            CWnd* columnsDecide = m.wnd->GetDlgItem(IdcTtsColDblClk);
            // The box follows the choice on the dialog's idle update.
            EXPECT_TRUE(WaitFor([&] { return columnsDecide->IsWindowEnabled() == on; }, 2000)) << on;
            columnsDecideEnabled = columnsDecide->IsWindowEnabled();
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_EQ(columnsDecideEnabled, on);
        // The index in the list is stored as the action number itself: 8 is Open Exchange Alerts,
        // 9 is Open List OE.
        EXPECT_EQ(w->View()->Settings().DoubleClkAct, on ? 9 : 8);
    }
    Global().m_cmdInfo.m_bListOe = listOe;
}

#if ORVIX_PICTURES
TEST_F(TopTenSettingsDlgTest, Screenshots)
{
    InEachLanguage([&](bool, const QString& lang) {
        CTopTenFrame* w = Open();
        ASSERT_NE(w, nullptr);
        // With the ListOE option, "Open List OE" chosen: the Bid/Ask box is enabled.
        const bool listOe = Global().m_cmdInfo.m_bListOe;
        Global().m_cmdInfo.m_bListOe = true;
        RunSettings(w, [&lang](const Modal& m) {
            Combo(m, IdcTtsDoubleClick)->SetFocus();
            KeyTo(m.widget, Qt::Key_End);
            CWnd* columnsDecide = m.wnd->GetDlgItem(IdcTtsColDblClk);
            EXPECT_TRUE(WaitFor([&] { return columnsDecide->IsWindowEnabled(); }, 2000));
            // Gives the dialog time to repaint with the box enabled before the picture is taken.
            PumpEvents(30);
            SavePicture(m.widget, QStringLiteral("topten_settings_") + lang);
            m.End(IDCANCEL);
        });
        Global().m_cmdInfo.m_bListOe = listOe;
        // Each language gets a window of its own; this one is closed before the next pass opens
        // another.
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
