// The quote bar's column chooser: the columns shown checked, "Select All" and "Clear All", the
// results on OK, Cancel, the keyboard alone and pictures.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "platformgui/CheckListBox.h"
#include "windows/orderentry/L1Settings.h"
#include "tests/windows/orderentry/L1SettingsKeys.h"

class L1SettingsTest : public MainFrameTest {
protected:
    static std::array<int, CL1Settings::ColumnCount> Widths()
    {
        std::array<int, CL1Settings::ColumnCount> widths{};
        for (int i = 0; i < 9; ++i)
            widths[i] = 60; // the default columns
        widths[19] = 40;    // "Spread"
        // A negative width counts as not shown, just like the zeros left in the other slots, so
        // column 20 is expected unchecked.
        widths[20] = -1;
        return widths;
    }
    static std::array<int, CL1Settings::ColumnCount> Checks(CCheckListBox* list)
    {
        std::array<int, CL1Settings::ColumnCount> checks{};
        for (int i = 0; i < CL1Settings::ColumnCount; ++i)
            checks[i] = list->GetCheck(i);
        return checks;
    }
    ModalScript script;
};

TEST_F(L1SettingsTest, ColumnTitles)
{
    EXPECT_EQ(CL1Settings::ColumnTitle(0), QStringLiteral("Sym"));
    EXPECT_EQ(CL1Settings::ColumnTitle(1), QStringLiteral("Last"));
    EXPECT_EQ(CL1Settings::ColumnTitle(5), QStringLiteral("Size"));
    EXPECT_EQ(CL1Settings::ColumnTitle(12), QStringLiteral("Alerts"));
    EXPECT_EQ(CL1Settings::ColumnTitle(19), QStringLiteral("Spread"));
    EXPECT_EQ(CL1Settings::ColumnTitle(25), QStringLiteral("Ask Sz"));
    // Valid indexes end at 25; one past either end gives an empty title.
    EXPECT_EQ(CL1Settings::ColumnTitle(26), QString());
    EXPECT_EQ(CL1Settings::ColumnTitle(-1), QString());
}

TEST_F(L1SettingsTest, ShownColumnsCheckedAndAllOrNone)
{
    CL1Settings dlg(frame);
    // Set before Create, because the list is expected to be filled and checked once Create
    // returns.
    dlg.m_widths = Widths();
    ASSERT_TRUE(dlg.Create(CL1Settings::TemplateId, frame));
    CCheckListBox* list = dlg.List();
    ASSERT_EQ(list->GetCount(), CL1Settings::ColumnCount);
    std::array<int, CL1Settings::ColumnCount> want{};
    for (int i = 0; i < 9; ++i)
        want[i] = 1;
    want[19] = 1;
    EXPECT_EQ(Checks(list), want);
    dlg.CheckAll(true);
    want.fill(1);
    EXPECT_EQ(Checks(list), want);
    dlg.CheckAll(false);
    want.fill(0);
    EXPECT_EQ(Checks(list), want);
    // The array is all zeros here, so it also shows that neither CheckAll call touched the
    // results.
    EXPECT_EQ(dlg.m_results, want) << "nothing is handed back before OK";
    dlg.DestroyWindow();
}

TEST_F(L1SettingsTest, KeyboardAloneTogglesAndHandsBack)
{
    CL1Settings dlg(frame);
    dlg.m_widths = Widths();
    // The list has the focus: its first entry off, the tenth ("% Chg") on.
    script.Then([](const Modal& m) { ToggleL1ColumnsByKeys(m, 9); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::array<int, CL1Settings::ColumnCount> want{};
    // Columns 0 to 8 started checked; switching off 0 and switching on 9 leaves 1 to 9, with 19
    // untouched.
    for (int i = 1; i < 10; ++i)
        want[i] = 1;
    want[19] = 1;
    EXPECT_EQ(dlg.m_results, want);

    // "Select All" by Tab and Space, then Escape: nothing handed back.
    CL1Settings other(frame);
    other.m_widths = Widths();
    // Queued before DoModal, which does not return until the dialog is closed.
    script.Then([&](const Modal& m) {
        m.widget->activateWindow();
        WaitFor([&] { return m.widget->isActiveWindow(); }, 500);
        KeyTo(m.widget, Qt::Key_Tab);
        KeyTo(m.widget, Qt::Key_Space);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(other.DoModal(), IDCANCEL);
    EXPECT_EQ(other.m_results, (std::array<int, CL1Settings::ColumnCount>{}));
}

#if ORVIX_PICTURES
TEST_F(L1SettingsTest, Screenshots)
{
    InEachLanguage([&](bool, const QString& lang) {
        CL1Settings dlg(frame);
        dlg.m_widths = Widths();
        // The language in the name keeps one pass from overwriting another's picture.
        ShowAndSavePicture(dlg, CL1Settings::TemplateId, frame, QStringLiteral("l1settings_") + lang);
        dlg.DestroyWindow();
    });
}
#endif
