// The monitor's settings sheet: the Columns page's lists and the sets they make, the General
// page's values, its refusal and its defaults, driven by keyboard; pictures of both pages.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/SharedPictures.h"
#include "controls/SwSettingsSheet.h"
#include "platform/ResourceIds.h"
#include "platformgui/PropertySheet.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ModalLoop.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmPages.h"

namespace {

using namespace TmCommandIds;

CTmColumnSet TmPgSet(std::initializer_list<std::pair<int, int>> columns)
{
    CTmColumnSet set;
    set.fill(CJuxColumn(-1, -1));
    size_t at = 1;
    for (const auto& [id, width] : columns)
        set[at++] = CJuxColumn(id, width);
    return set;
}

std::vector<int> TmPgIds(const CTmColumnSet& set)
{
    std::vector<int> ids;
    for (const CJuxColumn& c : set)
        if (c.m_nId >= 0) ids.push_back(c.m_nId);
    return ids;
}

TEST(TmPagesTest, AColumnListShowsTheSetCheckedThenTheOtherColumnsInTheirOrder)
{
    CTmColumnChoice choice;
    TmColumns::Rights none;
    // Exe Bkr (22) needs the back-office right; Group (26) is offered without it.
    choice.Fill(TmPgSet({{8, 90}, {22, 60}, {1, 50}}), true, none);
    ASSERT_GE(choice.entries.size(), 3u);
    EXPECT_TRUE(choice.entries[0].checked);
    EXPECT_TRUE(choice.entries[1].checked);
    EXPECT_FALSE(choice.entries[2].checked);
    EXPECT_EQ(choice.columns[size_t(choice.entries[0].descriptor)].m_nId, 8);
    EXPECT_EQ(choice.columns[size_t(choice.entries[1].descriptor)].m_nId, 1);
    // Offered in the fixed order after the set: 5 comes next (1 and 8 are listed already).
    EXPECT_EQ(choice.columns[size_t(choice.entries[2].descriptor)].m_nId, 5);
    EXPECT_EQ(choice.columns[size_t(choice.entries[2].descriptor)].m_nWidth, TmColumns::DefaultWidth);
    bool group = false, exeBkr = false;
    for (const auto& e : choice.entries) {
        const int id = choice.columns[size_t(e.descriptor)].m_nId;
        group |= id == 26;
        exeBkr |= id == 22;
    }
    EXPECT_TRUE(group);
    EXPECT_FALSE(exeBkr);
    // Leaving the page drops the column that needs the right, keeps the widths of those kept.
    CTmColumnSet rebuilt = choice.Rebuild();
    EXPECT_EQ(TmPgIds(rebuilt), std::vector<int>({8, 1}));
    EXPECT_EQ(rebuilt[0].m_nId, -1);
    EXPECT_EQ(rebuilt[1].m_nWidth, 90);
    // Unchecking every column empties the set; checking one again keeps its width.
    for (auto& e : choice.entries)
        e.checked = false;
    EXPECT_TRUE(TmPgIds(choice.Rebuild()).empty());
    choice.entries[1].checked = true;
    EXPECT_EQ(choice.Rebuild()[1].m_nWidth, 50);
    // "Select": the former columns, then the others in the fixed order.
    for (auto& e : choice.entries)
        e.checked = true;
    const std::vector<int> all = TmPgIds(choice.Rebuild());
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 4), std::vector<int>({8, 1, 5, 6}));

    // Execution lists: Liq Flag and Liq Fee are offered without their rights, never shown from a set.
    CTmColumnChoice trades;
    trades.Fill(TmPgSet({{113, 40}, {50, 60}}), false, none);
    EXPECT_EQ(trades.columns[size_t(trades.entries[0].descriptor)].m_nId, 50);
    bool liqFlagOffered = false;
    for (const auto& e : trades.entries)
        liqFlagOffered |= !e.checked && trades.columns[size_t(e.descriptor)].m_nId == 113;
    EXPECT_TRUE(liqFlagOffered);
}

TEST(TmPagesTest, ThemesMapToTheirRadiosAndUnknownCodesAreDark)
{
    EXPECT_EQ(CTmGeneralPage::RadioOfTheme(11), 0);
    EXPECT_EQ(CTmGeneralPage::RadioOfTheme(7), 1);
    EXPECT_EQ(CTmGeneralPage::RadioOfTheme(0), 7);
    EXPECT_EQ(CTmGeneralPage::RadioOfTheme(42), 6);
    EXPECT_EQ(CTmGeneralPage::ThemeOfRadio(6), 100);
    EXPECT_EQ(CTmGeneralPage::ThemeOfRadio(3), 5);
}

class TmPagesSheetTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
    ModalScript script;
};

TEST_F(TmPagesSheetTest, TheGeneralPageRefusesSoundWithoutFilesAndRestoresItsDefaults)
{
    CTmSettings settings;
    settings.SkinGridLines = true;
    settings.SkinTheme = 8;
    settings.StartupTab = 4;
    settings.ActionPopup = false;
    CTmColumnLayout layout;
    QFont font;
    QStringList boxes;
    script.Then([&](const Modal& m) {
        PumpEvents(30);
        auto* sheet = dynamic_cast<CPropertySheet*>(m.wnd);
        ASSERT_NE(sheet, nullptr);
        CPropertyPage* page = sheet->GetActivePage();
        ASSERT_NE(page, nullptr);
        // "Prior Date Orders" is the stored start tab; Lava the theme.
        auto* tabs = page->GetDlgItemAs<CComboBox>(IdcTgStartupTab);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetCurSel(), 4);
        EXPECT_EQ(page->IsDlgButtonChecked(IdcTgThemeLava), 1);
        // Play sound by keyboard: space on the focused box.
        CWnd* sound = page->GetDlgItem(IdcTgTradeSound);
        ASSERT_NE(sound, nullptr);
        sound->SetFocus();
        KeyTo(sound->GetWidget(), Qt::Key_Space);
        PumpEvents(10);
        EXPECT_EQ(page->IsDlgButtonChecked(IdcTgTradeSound), 1);
        EXPECT_TRUE(page->GetDlgItem(IdcTgFullWav)->IsWindowEnabled());
        KeyTo(m.widget, Qt::Key_Return); // OK: refused, the sheet stays
        EXPECT_FALSE(m.loop->HasExited());
        CWnd* focus = CWnd::FromWidgetOrAncestor(m.widget->focusWidget());
        EXPECT_TRUE(focus && focus->GetDlgCtrlID() == int(IdcTgFullWav)) << (focus ? focus->GetDlgCtrlID() : -1);
        page->SendMessage(WM_COMMAND, IdcTgDefaults, 0);
        PumpEvents(10);
        EXPECT_EQ(page->IsDlgButtonChecked(IdcTgThemeDark), 1);
        EXPECT_EQ(page->IsDlgButtonChecked(IdcTgActionPopup), 1);
        page->GetDlgItem(IdcTgGridLines)->SetFocus(); // Return on a push button would press it
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.ThenAnswer(boxes, IDOK);
    EXPECT_TRUE(RunTmSettings(nullptr, settings, layout, font, TmColumns::Rights{}));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please select a sound file for new executions.")});
    EXPECT_EQ(settings.SkinTheme, 100);
    EXPECT_FALSE(settings.SkinGridLines);
    EXPECT_TRUE(settings.ActionPopup);
    EXPECT_FALSE(settings.TradeSound);
    EXPECT_EQ(settings.StartupTab, 0);
}

// "Restore Defaults" gives the list the program's font back, not the font it had when the sheet
// opened.
TEST_F(TmPagesSheetTest, RestoreDefaultsGivesBackTheProgramsListFont)
{
    CTmSettings settings;
    CTmColumnLayout layout;
    QFont font(QStringLiteral("Serif"));
    font.setPointSize(QFont().pointSize() + 9);
    ASSERT_NE(font, QFont());
    script.Then([&](const Modal& m) {
        PumpEvents(30);
        auto* sheet = dynamic_cast<CPropertySheet*>(m.wnd);
        ASSERT_NE(sheet, nullptr);
        CPropertyPage* page = sheet->GetActivePage();
        ASSERT_NE(page, nullptr);
        page->SendMessage(WM_COMMAND, IdcTgDefaults, 0);
        PumpEvents(10);
        page->GetDlgItem(IdcTgGridLines)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_TRUE(RunTmSettings(nullptr, settings, layout, font, TmColumns::Rights{}));
    EXPECT_EQ(font, QFont());
}

// Apply: grey until a box is ticked, then the values go to the window as with OK and Apply
// greys again; Cancel afterwards keeps what was applied.
TEST_F(TmPagesSheetTest, ApplyTakesTheValuesAndGreysAgain)
{
    CTmSettings settings;
    CTmColumnLayout layout;
    QFont font;
    int applied = 0;
    ApplySeen seen;
    bool ticked = false;
    script.Then([&](const Modal& m) {
        PumpEvents(30);
        auto* sheet = dynamic_cast<CPropertySheet*>(m.wnd);
        ASSERT_NE(sheet, nullptr);
        ChangeApplyAndEscape(m, seen, [&] {
            auto* grid = sheet->GetActivePage()->GetDlgItemAs<CButton>(IdcTgGridLines);
            ASSERT_NE(grid, nullptr);
            grid->Click();
            ticked = grid->GetCheck() == 1;
        });
    });
    EXPECT_FALSE(RunTmSettings(nullptr, settings, layout, font, TmColumns::Rights{}, [&] { ++applied; }));
    ExpectApplyLitOnlyByTheChange(seen);
    EXPECT_EQ(applied, 1);
    EXPECT_NE(ticked, CTmSettings().SkinGridLines); // the box changed
    EXPECT_EQ(settings.SkinGridLines, ticked);
}

#if ORVIX_PICTURES
TEST_F(TmPagesSheetTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool, const QString& lang) {
        CTmSettings settings;
        CTmColumnLayout layout;
        QFont font;
        script.Then([&](const Modal& m) {
            PumpEvents(30);
            EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/tm_generalpage_%1.png").arg(lang)));
            KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
            PumpEvents(30);
            EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/tm_columnpage_%1.png").arg(lang)));
            KeyTo(m.widget, Qt::Key_Escape);
        });
        RunTmSettings(nullptr, settings, layout, font, TmColumns::Rights{});
    });
}
#endif

} // namespace
