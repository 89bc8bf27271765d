// The stock watch settings sheet: the General page's themes, colours, decimals, columns and defaults;
// the Miscellaneous page's enable rules, spin, defaults and the checks that keep it open; both pages
// in English and Chinese.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/TestWait.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwMiscPg.h"
#include "controls/SwSettingsIds.h"
#include "controls/SwSettingsSheet.h"
#include "platform/MessageIds.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"

using namespace SwSettingsIds;

namespace {

// Holds a sheet with its two pages, none of them created before Open, so a test can first set the
// page members that the controls are to show. The sheet is declared before the pages and therefore
// outlives them as an object; the destructor closes its window while both pages still exist.
class SwSettingsTest : public testing::Test {
protected:
    SwSettingsTest()
    {
        EXPECT_TRUE(LoadTestLanguage(false));
        // The recorder captures this fixture, so the destructor has to clear it again. Each box
        // becomes one "caption|text" entry, the form in which the tests compare refusals.
        SetUnattendedMessageBoxes([this](const QString& caption, const QString& text) { boxes << caption + "|" + text; });
        for (int i = 0; i < CSwGeneralPg::ColumnCount; ++i)
            general.m_columnNames << QStringLiteral("Col %1").arg(i);
        general.m_columns[0] = general.m_columns[3] = true;
        // The theme's number and its colours are separate members, so both are set to make a
        // consistent start.
        general.m_nTheme = 7; // Snow
        CSwGeneralPg::ThemeColours(7, general.m_colours);
    }
    ~SwSettingsTest() override
    {
        if (sheet.IsCreated()) sheet.DestroyWindow();
        SetUnattendedMessageBoxes({});
    }
    // An ASSERT in a helper leaves only the helper, so callers wrap Open in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Open(int page)
    {
        // The order of adding gives the page numbers used throughout: 0 is General, 1 is
        // Miscellaneous.
        sheet.AddPage(&general);
        sheet.AddPage(&misc);
        ASSERT_TRUE(sheet.Create(0));
        ASSERT_TRUE(sheet.SetActivePage(page));
    }
    CComboBox* Combo(CWnd& page, int id) { return page.GetDlgItemAs<CComboBox>(id); }
    QString ComboText(CWnd& page, int id) { return PageUtil::SelectedText(Combo(page, id)); }
    bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    // One idle pass of the sheet's loop.
    void Idle() { sheet.SendMessage(WM_KICKIDLE, 0, 0); }
    // Reads the button, not the page's member: m_colours follows only when the page is left.
    COLORREF Colour(int id) { return general.GetDlgItemAs<CColourButton>(id)->GetColour(); }

    CSwSettingsSheet sheet{IdsSwCaption};
    CSwGeneralPg general;
    CSwMiscPg misc;
    QStringList boxes;
};

TEST_F(SwSettingsTest, ThemesColourTheButtonsAndAChangedColourIsCustom)
{
    ASSERT_NO_FATAL_FAILURE(Open(0));
    EXPECT_EQ(ComboText(general, IdcSwTheme), "Snow");
    EXPECT_EQ(Colour(IdcSwBack1), RGB(255, 255, 255));
    struct Case {
        const char* theme;
        COLORREF back1, text, negative;
    };
    // The rows build on one another: "Custom" has no colours of its own and must leave those of
    // the row before it, so it has to stand after "None".
    const Case cases[] = {
        {"Dark", RGB(24, 24, 24), RGB(230, 230, 230), RGB(255, 72, 72)},
        {"Storm", RGB(58, 110, 165), RGB(255, 255, 255), RGB(255, 192, 192)},
        {"Lava", RGB(64, 0, 0), RGB(255, 255, 255), RGB(255, 96, 96)},
        {"None", RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 96, 96)},
        {"Custom", RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 96, 96)}, // unchanged
    };
    for (const Case& c : cases) {
        // The entry is selected from code, so the handler for a user's choice is called directly
        // after it.
        Combo(general, IdcSwTheme)->SelectString(-1, QString::fromLatin1(c.theme));
        general.OnThemeChosen();
        EXPECT_EQ(Colour(IdcSwBack1), c.back1) << c.theme;
        EXPECT_EQ(Colour(IdcSwText), c.text) << c.theme;
        EXPECT_EQ(Colour(IdcSwNegative), c.negative) << c.theme;
    }
    // After Snow, a changed colour makes the theme Custom; an unchanged choice does not.
    Combo(general, IdcSwTheme)->SelectString(-1, QStringLiteral("Snow"));
    general.OnThemeChosen();
    // The grid button still has Snow's colour here, so the handler must look at the colour itself
    // and not take every call for a change.
    general.OnColourChosen(IdcSwGridColour);
    EXPECT_EQ(ComboText(general, IdcSwTheme), "Snow");
    general.GetDlgItemAs<CColourButton>(IdcSwGridColour)->SetColour(RGB(1, 2, 3));
    // The message carries the colour in wParam and the button's id in lParam. The button was given
    // the same colour just before, so message and control agree.
    general.SendMessage(CPN_SELENDOK, RGB(1, 2, 3), IdcSwGridColour); // as the button tells a choice
    EXPECT_EQ(ComboText(general, IdcSwTheme), "Custom");

    ASSERT_TRUE(sheet.SetActivePage(1)); // leaving reads the page
    // The members are checked only now, after the page change has copied the controls into them.
    EXPECT_EQ(general.m_nTheme, CSwGeneralPg::ThemeCustom);
    EXPECT_EQ(general.m_colours[CSwGeneralPg::Grid], RGB(1, 2, 3));
}

TEST_F(SwSettingsTest, ThemeNumbersAndFontTexts)
{
    CSwGeneralPg::Colours colours{};
    EXPECT_TRUE(CSwGeneralPg::ThemeColours(55, colours)); // not a theme: Dark's
    EXPECT_EQ(colours[CSwGeneralPg::Back1], RGB(24, 24, 24));
    // False means that the number stands for no fixed set of colours, unlike an unknown number,
    // which gets Dark's and true.
    EXPECT_FALSE(CSwGeneralPg::ThemeColours(CSwGeneralPg::ThemeCustom, colours));
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    EXPECT_EQ(CSwGeneralPg::FontText(font), "DejaVu Sans 9 pt");
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    EXPECT_EQ(CSwGeneralPg::FontText(font), "DejaVu Sans 9 pt Bold Italic");
    // A font kept by its pixel height (a settings file's) is told in points at 96 pixels an inch.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    // 16 pixels * 72 points / 96 pixels an inch = 12 points.
    pixels.setPixelSize(16);
    EXPECT_EQ(CSwGeneralPg::FontText(pixels), "DejaVu Sans 12 pt");
    // In Chinese the unit and the styles are the language's.
    ASSERT_TRUE(LoadTestLanguage(true));
    EXPECT_EQ(CSwGeneralPg::FontText(font), QString::fromUtf16(u"DejaVu Sans 9 磅 粗体 斜体"));
    ASSERT_TRUE(LoadTestLanguage(false));
}

TEST_F(SwSettingsTest, DecimalsColumnsPropagateAndDefaults)
{
    // Both odd values are set before Open, because the page turns its members into selections when
    // it is created.
    general.m_strLocalPrec = QStringLiteral("7"); // not in the list: "Use Global"
    general.m_nTheme = 42;                        // not a theme: shown as Dark
    ASSERT_NO_FATAL_FAILURE(Open(0));
    EXPECT_EQ(ComboText(general, IdcSwDecimals), "Use Global");
    EXPECT_EQ(ComboText(general, IdcSwTheme), "Dark");
    auto* columns = general.GetDlgItemAs<CCheckListBox>(IdcSwColumns);
    ASSERT_EQ(columns->GetCount(), 61);
    // The ticks match the fixture's columns: 0 and 3 are on, 1 is off.
    EXPECT_EQ(columns->GetCheck(0), 1);
    EXPECT_EQ(columns->GetCheck(1), 0);
    EXPECT_EQ(columns->GetCheck(3), 1);

    // The propagate mode follows its box at idle.
    Idle();
    // Enabling is worked out in the idle pass, so each change of the box needs an Idle before the
    // state is read.
    EXPECT_FALSE(Enabled(general, IdcSwPropagateMode));
    general.CheckDlgButton(IdcSwPropagate, true);
    Idle();
    EXPECT_TRUE(Enabled(general, IdcSwPropagateMode));

    // Defaults takes over the global font, so an 11 point one is set here to be recognised in the
    // font text below.
    general.m_globalFont = QFont(QStringLiteral("DejaVu Sans"), 11);
    Combo(general, IdcSwDecimals)->SetCurSel(1);
    // A WM_COMMAND with the button's id and notification code 0 is what a click on it sends to the
    // page.
    general.SendMessage(WM_COMMAND, IdcSwDefaults, 0);
    EXPECT_EQ(ComboText(general, IdcSwTheme), "Dark");
    EXPECT_EQ(ComboText(general, IdcSwDecimals), "Use Global");
    EXPECT_EQ(general.GetDlgItemText(IdcSwFontText), "DejaVu Sans 11 pt");
    ASSERT_TRUE(sheet.SetActivePage(1));
    QList<int> shown;
    for (int i = 0; i < CSwGeneralPg::ColumnCount; ++i)
        if (general.m_columns[size_t(i)]) shown << i;
    // Column 3 was ticked at the start and is missing here, so Defaults replaces the choice of
    // columns and does not add to it.
    EXPECT_EQ(shown, QList<int>({0, 1, 2, 4, 5, 6, 7, 8, 9, 14}));
    EXPECT_TRUE(general.m_strLocalPrec.isEmpty());
    EXPECT_EQ(general.m_nTheme, CSwGeneralPg::ThemeDark);
    // The box was ticked before Defaults was pressed and still is: the button leaves the propagate
    // choice alone.
    EXPECT_TRUE(general.m_bPropagate);
}

TEST_F(SwSettingsTest, MiscEnableRulesFollowTypeAndDuration)
{
    ASSERT_NO_FATAL_FAILURE(Open(1));
    struct Case {
        int type, duration;
        bool hiLow;
        bool columnBoxes, style, basedOn, seconds, highLow;
    };
    // The style needs some type, "based on" needs Row, the column boxes need Column, and the
    // seconds need a Specific duration. The High/Low box counts for Row but not for Column: the
    // last case ticks it and still expects the high colour disabled.
    const Case cases[] = {
        {0, 0, false, false, false, false, false, false}, // None
        {1, 0, true, false, true, true, false, true},     // Row, Infinite, High/Low
        {1, 1, false, false, true, true, true, false},    // Row, Specific
        {2, 1, true, true, true, false, true, false},     // Column, Specific
    };
    for (const Case& c : cases) {
        Combo(misc, IdcSwType)->SetCurSel(c.type);
        Combo(misc, IdcSwDuration)->SetCurSel(c.duration);
        misc.CheckDlgButton(IdcSwHiliteHiLow, c.hiLow);
        Idle();
        // Names the combination in a failure, since all cases share the same checks.
        const QString at = QStringLiteral("type %1 duration %2").arg(c.type).arg(c.duration);
        EXPECT_EQ(Enabled(misc, IdcSwHiliteLast), c.columnBoxes) << at.toStdString();
        EXPECT_EQ(Enabled(misc, IdcSwStyle), c.style) << at.toStdString();
        EXPECT_EQ(Enabled(misc, IdcSwBasedOn), c.basedOn) << at.toStdString();
        EXPECT_EQ(Enabled(misc, IdcSwSeconds), c.seconds) << at.toStdString();
        // The symbols box has no expectation of its own in the table; it follows the seconds.
        EXPECT_EQ(Enabled(misc, IdcSwSymbols), c.seconds) << at.toStdString();
        EXPECT_EQ(Enabled(misc, IdcSwHigh), c.highLow) << at.toStdString();
    }
    // Each imbalance box enables its colour; auto-sort chooses "10 seconds".
    EXPECT_FALSE(Enabled(misc, IdcSwDaySellColour));
    // Both boxes are ticked before a single idle pass, which has to enable the colour and fill in
    // the sort interval.
    misc.CheckDlgButton(IdcSwDaySell, true);
    misc.CheckDlgButton(IdcSwAutoSort, true);
    Idle();
    EXPECT_TRUE(Enabled(misc, IdcSwDaySellColour));
    EXPECT_EQ(ComboText(misc, IdcSwSortInterval), "10 seconds");

    // Two steps down from 1 must end at 0, not at -1: the duration does not go below zero.
    misc.SetDlgItemText(IdcSwSeconds, QStringLiteral("1"));
    misc.StepDuration(-1);
    misc.StepDuration(-1);
    EXPECT_EQ(misc.GetDlgItemText(IdcSwSeconds), "0");
    // The spin's arrows step the number in the edit.
    auto* spin = misc.GetDlgItemAs<CSpinButtonCtrl>(IdcSwSecondsSpin);
    ASSERT_NE(spin, nullptr);
    spin->Step(+1);
    EXPECT_EQ(misc.GetDlgItemText(IdcSwSeconds), "1");
}

TEST_F(SwSettingsTest, LeavingTheMiscPageChecksItsValues)
{
    // Set before Open, because the double-click list is filled when the page is created.
    misc.m_bListOeAllowed = false;
    ASSERT_NO_FATAL_FAILURE(Open(1));
    EXPECT_EQ(Combo(misc, IdcSwDoubleClick)->GetCount(), 10); // no "Open List OE"
    auto* alert = Combo(misc, IdcSwAlertDuration);
    EXPECT_EQ(PageUtil::SelectedText(alert), "Infinite");
    const QString caption = QStringLiteral("Stock Watch Settings - Miscellaneous|");
    struct Case {
        int type, duration;
        const char* seconds;
        const char* alertText;
        const char* refusal; // empty: the page may be left
    };
    // All rows use the same page, so each sets every control that the checks look at. The first
    // two differ only in the type: 0 seconds is refused for Row and passed over for None. 5001 and
    // 5000 stand on either side of the upper limit.
    const Case cases[] = {
        {1, 1, "0", "Infinite", "Please enter a highlight duration."},
        {0, 1, "0", "Infinite", ""}, // None skips the duration checks
        {2, 0, "0", "", "Please enter or select an alert duration."},
        {2, 0, "0", "5001",
         "Invalid alert duration.  Please enter a number from 1 to 5000, or choose \"Infinite\"."},
        {2, 0, "0", "5000", ""},
    };
    for (const Case& c : cases) {
        boxes.clear();
        Combo(misc, IdcSwType)->SetCurSel(c.type);
        Combo(misc, IdcSwDuration)->SetCurSel(c.duration);
        misc.SetDlgItemText(IdcSwSeconds, QString::fromLatin1(c.seconds));
        // "Infinite" is an entry of the list and is selected; the other texts, the empty one
        // included, are put into the edit as if typed.
        if (QString::fromLatin1(c.alertText) == QLatin1String("Infinite"))
            alert->SetCurSel(0);
        else
            alert->SetWindowText(QString::fromLatin1(c.alertText));
        // False means that the page refused to be left and is still the active one.
        const bool left = sheet.SetActivePage(0);
        EXPECT_EQ(left, !*c.refusal) << c.alertText;
        // Compared as a whole list, so a refusal must show exactly one box.
        if (*c.refusal) { EXPECT_EQ(boxes, QStringList{caption + QString::fromUtf8(c.refusal)}); }
        // After a successful change the Miscellaneous page has to be brought back, or the next row
        // would work on a page that is not active.
        if (left) { ASSERT_TRUE(sheet.SetActivePage(1)); }
    }
    // Comes from the last row, the only one that both passed and had a typed number.
    EXPECT_EQ(misc.m_nAlertDuration, 5000);

    // Auto-sort without an interval and no double-click action keep the page too.
    misc.CheckDlgButton(IdcSwAutoSort, true);
    // No Idle may follow here: with the box ticked, an idle pass can choose "10 seconds" by
    // itself, and nothing would be left to refuse.
    Combo(misc, IdcSwSortInterval)->SetCurSel(-1);
    boxes.clear();
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(boxes, QStringList{caption + "Please select an auto-sort interval."});
    // Auto-sort goes off again so that the missing double-click action is the one reason left for
    // a refusal.
    misc.CheckDlgButton(IdcSwAutoSort, false);
    Combo(misc, IdcSwDoubleClick)->SetCurSel(-1);
    boxes.clear();
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(boxes, QStringList{caption + "Please select a double-click action."});
}

TEST_F(SwSettingsTest, MiscDefaultsAndValuesRoundTrip)
{
    // These values differ from the defaults checked at the end, so the second half can show that
    // Defaults really changed them. The numbers are not list positions: 2 is shown as "Row", which
    // the enable test selects at index 1.
    misc.m_nHiliteType = 2;
    misc.m_nHilite = 1;
    misc.m_nBasedOn = 22;
    misc.m_bFiniteHilite = true;
    misc.m_nDuration = 4;
    misc.m_nSortInterval = 4;
    // Action 10 is "Open List OE", which is in the list only when this is allowed.
    misc.m_bListOeAllowed = true;
    misc.m_nDoubleClkAct = 10;
    misc.m_nAlertDuration = 30;
    misc.m_clrBuy = RGB(9, 9, 9);
    ASSERT_NO_FATAL_FAILURE(Open(1));
    EXPECT_EQ(ComboText(misc, IdcSwType), "Row");
    EXPECT_EQ(ComboText(misc, IdcSwStyle), "Border");
    EXPECT_EQ(ComboText(misc, IdcSwBasedOn), "Open Chg");
    EXPECT_EQ(ComboText(misc, IdcSwDoubleClick), "Open List OE");
    // The window text is read, not the selection, because a duration may be typed without being an
    // entry of the list.
    EXPECT_EQ(Combo(misc, IdcSwAlertDuration)->GetWindowText(), "30");
    // Nothing was touched, so leaving the page must turn the selections back into the very numbers
    // set above.
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(misc.m_nHilite, 1);
    EXPECT_EQ(misc.m_nBasedOn, 22);
    EXPECT_EQ(misc.m_nDuration, 4);
    EXPECT_EQ(misc.m_nSortInterval, 4);
    EXPECT_EQ(misc.m_nAlertDuration, 30);
    EXPECT_EQ(misc.m_clrBuy, RGB(9, 9, 9));

    ASSERT_TRUE(sheet.SetActivePage(1));
    // Defaults works on the controls of the active page; the page change after it brings the
    // values into the members.
    misc.SendMessage(WM_COMMAND, IdcSwDefaults, 0);
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(misc.m_nHiliteType, 3);
    EXPECT_EQ(misc.m_nHilite, 3);
    EXPECT_EQ(misc.m_nBasedOn, 3);
    EXPECT_FALSE(misc.m_bFiniteHilite);
    EXPECT_TRUE(misc.m_bHiliteAll);
    EXPECT_EQ(misc.m_nDoubleClkAct, 1);
    EXPECT_TRUE(misc.m_bHiliteBidAsk);
    EXPECT_FALSE(misc.m_bHiliteLast);
    EXPECT_EQ(misc.m_nSortInterval, -1);
    EXPECT_EQ(misc.m_nAlertDuration, 0);
    EXPECT_EQ(misc.m_clrBuy, RGB(0, 128, 255));
}

#if ORVIX_PICTURES
// Runs once for each language; the parameter is true for Chinese.
class SwSettingsPictures : public SwSettingsTest, public testing::WithParamInterface<bool> {};

TEST_P(SwSettingsPictures, BothPagesInTheLanguage)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    // Switched before the local sheet and pages are created, so that their texts come out in this
    // language. The fixture's own sheet stays unopened.
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    CSwSettingsSheet local(IdsSwCaption);
    CSwGeneralPg g;
    CSwMiscPg m;
    g.m_columnNames = general.m_columnNames;
    g.m_columns = general.m_columns;
    CSwGeneralPg::ThemeColours(CSwGeneralPg::ThemeDark, g.m_colours);
    g.m_font = QFont(QStringLiteral("DejaVu Sans"), 9);
    local.AddPage(&g);
    local.AddPage(&m);
    ASSERT_TRUE(local.Create(0));
    // The idle pass is sent by hand, since enable states that depend on it would otherwise be
    // missing in the picture.
    local.SendMessage(WM_KICKIDLE, 0, 0);
    QDir().mkpath(dir);
    const QString lang = GetParam() ? QStringLiteral("chi") : QStringLiteral("eng");
    EXPECT_TRUE(local.GetWidget()->grab().save(dir + QStringLiteral("/SwSettings_general_%1.png").arg(lang)));
    ASSERT_TRUE(local.SetActivePage(1));
    local.SendMessage(WM_KICKIDLE, 0, 0);
    EXPECT_TRUE(local.GetWidget()->grab().save(dir + QStringLiteral("/SwSettings_misc_%1.png").arg(lang)));
    // Closed here because g and m are destroyed before the sheet, which was declared first.
    local.DestroyWindow();
    LoadTestLanguage(false);
}

INSTANTIATE_TEST_SUITE_P(Languages, SwSettingsPictures, testing::Bool(), LanguageCase);
#endif

} // namespace
