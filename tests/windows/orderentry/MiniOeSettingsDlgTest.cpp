// The Mini order entry window's settings dialogs: the local order entry settings shown normalised,
// its OK checks in their order with the focus on the field to mend, "Balance", the idle pass (label
// colour, price combos), "Restore to Global"; the colour dialog's defaults and separator; both
// reached from the window's menu commands and saved; both dialogs in English and Chinese.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "controls/PriceSpinCombo.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/orderentry/MiniIds.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/MiniOeSettingsDlg.h"
#include "windows/orderentry/MiniOeSettingsDlgIds.h"
#include "windows/orderentry/MiniOeView.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "common/WidgetKeys.h"
#include "tests/windows/TestWindows.h"

using namespace MiniOeSettingsIds;

namespace {

// Runs the settings dialogs through scripted modal sessions: a test sets a dialog's members,
// RunModalDialog opens it, a lambda works the live controls with keys and messages, and the
// members are compared once the run has ended. Message boxes do not wait for a user; their caption
// and text go into a list shared by the fixture, which a test reads or clears. Later tests open
// the real window through its menu command and check what reaches the view and the desktop file.
// The base fixture's SetUp must have run first, since the dialogs take its frame as their parent.
class MiniOeSettingsDlgTest : public MenuWindowsTest {
protected:
    // The app member is already built when this body runs, and gtest calls SetUp only afterwards,
    // so the order entry windows are registered before the base fixture sets up.
    MiniOeSettingsDlgTest() { RegisterOrderEntryFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        // The handler keeps a pointer to this fixture, so it must not outlive the test; TearDown
        // replaces it with an empty one.
        SetUnattendedMessageBoxes(
            [this](const QString& caption, const QString& text) { boxes.append(caption + "|" + text); });
    }
    void TearDown() override
    {
        SetUnattendedMessageBoxes({});
        MenuWindowsTest::TearDown();
    }
    // A starting state that OK accepts, so a test needs to change only what it is about. Call it
    // before setting single members, because it overwrites them. The close quantity of 50 is
    // positive and therefore means percent; a negative one means shares.
    static void Fill(CMoeOeSettingsDlg& dlg)
    {
        dlg.m_nOpenQty = 200;
        dlg.m_nCloseQty = 50;
        dlg.m_nIncQty = 300;
        dlg.m_strPrefill = QStringLiteral("Qty if closing pos");
        dlg.m_strFlatSide = QStringLiteral("Short");
        dlg.m_bPriceDef = true;
        dlg.m_strBuyPrice = QStringLiteral("(Ask)");
        dlg.m_dBuyInc = 0.05;
        dlg.m_strSellPrice = QStringLiteral("(Bid)");
        dlg.m_dSellInc = -0.05;
    }
    static CComboBox* Combo(const Modal& m, UINT id) { return m.wnd->GetDlgItemAs<CComboBox>(int(id)); }
    // Selecting from code sends no notification, so CBN_SELCHANGE is sent by hand, with the
    // control id in the low word and the code in the high word. Without it the dialog would not
    // hear of the new choice. A text that the list lacks is looked up as -1, which leaves nothing
    // selected.
    static void Pick(const Modal& m, UINT id, const QString& text)
    {
        Combo(m, id)->SetCurSel(Combo(m, id)->FindStringExact(-1, text));
        m.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }

    CBaseApp app;
    // Each box as "caption|text", in the order shown. A test with several cases must clear the
    // list itself, because one fixture serves them all.
    QStringList boxes;
};

TEST_F(MiniOeSettingsDlgTest, OpeningShowsTheFieldsNormalised)
{
    struct Case {
        int open, close, inc;
        const char *openShown, *closeShown, *unit, *incShown;
    };
    // The sign of the close quantity carries its unit: -500 shows as 500 shares, 50 as 50 %, and 0
    // counts as shares. An open quantity of -1 shows as 1000, while an increase of -1 is the word
    // "Balance".
    const Case cases[] = {
        {-1, -500, 300, "1000", "500", "shares", "300"},
        {200, 50, -1, "200", "50", "%", "Balance"},
        {5, 0, 10, "5", "0", "shares", "10"},
    };
    for (const Case& c : cases) {
        CMoeOeSettingsDlg dlg(frame);
        Fill(dlg);
        dlg.m_nOpenQty = c.open;
        dlg.m_nCloseQty = c.close;
        dlg.m_nIncQty = c.inc;
        QStringList shown;
        // The texts are collected while the dialog is up, and Escape then ends the run; the
        // comparison waits until after it.
        RunModalDialog(dlg, [&](const Modal& m) {
            shown << m.wnd->GetDlgItemText(IdcMosOpenQty) << m.wnd->GetDlgItemText(IdcMosCloseQty)
                  << PageUtil::SelectedText(Combo(m, IdcMosCloseUnit)) << Combo(m, IdcMosIncQty)->GetWindowText()
                  << m.wnd->GetDlgItem(IdcMosBuyPrice)->GetWindowText();
            KeyTo(m.widget, Qt::Key_Escape);
        });
        // The price text joins two members: "(Ask)" and 0.05 from Fill become "(Ask) + .05",
        // without a leading zero.
        EXPECT_EQ(shown, (QStringList{c.openShown, c.closeShown, c.unit, c.incShown, "(Ask) + .05"})) << c.open;
    }
}

TEST_F(MiniOeSettingsDlgTest, OkChecksInTheirOrderAndFocusTheField)
{
    // Each case types a form that passes every check before the one it breaks; the fields it does not
    // name are typed as here.
    struct Form {
        const char* open = "100";
        // 150 is valid as shares but too large as a percentage, so the case that changes the unit
        // to "%" fails on the upper bound without typing another quantity.
        const char* close = "150";
        const char* unit = "shares";
        const char* inc = "Balance";
        const char* prefill = "Qty if closing pos";
        const char* flat = "Long";
        const char* buy = "(Ask)";
        const char* sell = "(Bid)";
    };
    struct Case {
        const char* message;
        UINT focus;
        Form typed;
    };
    // The rows follow the order of the checks, so moving a check in the dialog can make a row
    // report a different message. The percent rule is tried on both sides of its range, with 0 and
    // with 150, and a Buy price of three blanks counts as no price.
    const Case cases[] = {
        {"Default quantity to open position must be greater than zero.",
         IdcMosOpenQty,
         {.open = "0", .close = "50", .unit = "%", .inc = "100"}},
        {"Default percent quantity to close position must be between 1 and 100.",
         IdcMosCloseQty,
         {.close = "0", .unit = "%", .inc = "100"}},
        {"Default percent quantity to close position must be between 1 and 100.",
         IdcMosCloseQty,
         {.unit = "%", .inc = "100"}},
        {"Default quantity to close position must be greater than zero.", IdcMosCloseQty, {.close = "0", .inc = "100"}},
        {"Default quantity to increase position must be greater than zero.", IdcMosIncQty, {.inc = "0"}},
        {"Please select a default quantity if not flat.", IdcMosPrefill, {.prefill = ""}},
        {"Please select a default position to open into.", IdcMosFlatSide, {.flat = ""}},
        {"Please select a default Buy price.", IdcMosBuyPrice, {.buy = "   "}},
        {"Please select a default Sell price.", IdcMosSellPrice, {.sell = ""}},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case keeps the texts typed for one from leaking into the next.
        CMoeOeSettingsDlg dlg(frame);
        Fill(dlg);
        boxes.clear();
        bool focused = false;
        const qintptr result = RunModalDialog(dlg, [&](const Modal& m) {
            m.wnd->SetDlgItemText(IdcMosOpenQty, QLatin1String(c.typed.open));
            m.wnd->SetDlgItemText(IdcMosCloseQty, QLatin1String(c.typed.close));
            Pick(m, IdcMosCloseUnit, QLatin1String(c.typed.unit));
            Combo(m, IdcMosIncQty)->SetWindowText(QLatin1String(c.typed.inc));
            Pick(m, IdcMosPrefill, QLatin1String(c.typed.prefill));
            Pick(m, IdcMosFlatSide, QLatin1String(c.typed.flat));
            m.wnd->GetDlgItem(IdcMosBuyPrice)->SetWindowText(QLatin1String(c.typed.buy));
            m.wnd->GetDlgItem(IdcMosSellPrice)->SetWindowText(QLatin1String(c.typed.sell));
            // Return is expected to be refused, leaving the dialog open with the focus on the
            // faulty field. The focus has to be read here, before Escape closes the dialog.
            KeyTo(m.widget, Qt::Key_Return);
            QWidget* focus = QApplication::focusWidget();
            QWidget* field = m.wnd->GetDlgItem(int(c.focus))->GetWidget();
            // A combo may hold the focus in its inner edit, so a focused descendant of the field
            // counts as well as the field itself.
            focused = focus && (focus == field || field->isAncestorOf(focus));
            KeyTo(m.widget, Qt::Key_Escape);
        });
        // IDCANCEL shows that it was Escape that closed the dialog; had Return been accepted, the
        // result would be IDOK.
        EXPECT_EQ(result, IDCANCEL) << c.message;
        // Comparing with a one-element list also proves that checking stops at the first failure,
        // since a second box would make the lists differ.
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Mini Order Entry Settings|") + QLatin1String(c.message)});
        EXPECT_TRUE(focused) << c.message;
    }
}

// Tab goes from the prefill list to the buying price, the selling price and then the "Price" check;
// the quantities are taken as the trader types them, grouped by the user's thousands separator or not.
TEST_F(MiniOeSettingsDlgTest, TheKeyboardReachesThePricesAfterThePrefillAndGroupedQuantitiesPass)
{
    // Taken from the current locale rather than written as a comma, so the typed text matches the
    // grouping of whatever machine runs the test.
    const QString sep = QLocale().groupSeparator();
    CMoeOeSettingsDlg dlg(frame);
    Fill(dlg);
    QList<int> reached;
    const qintptr result = RunModalDialog(dlg, [&](const Modal& m) {
        // The price combos take the focus in their edit.
        const auto focused = [&m]() -> int {
            QWidget* focus = QApplication::focusWidget();
            if (focus == m.wnd->GetDlgItem(IdcMosPriceDef)->GetWidget()) return int(IdcMosPriceDef);
            // The prices are compared by their inner edit, because that is the widget holding the
            // focus, not the combo around it.
            for (UINT id : {IdcMosBuyPrice, IdcMosSellPrice})
                if (focus && focus == CPriceSpinCombo::ComboAt(m.wnd, int(id))->GetEdit().GetWidget()) return int(id);
            // A stop on some other widget is recorded as 0, so a wrong tab order appears in the
            // list instead of being skipped.
            return 0;
        };
        m.wnd->GetDlgItem(IdcMosPrefill)->SetFocus();
        for (int i = 0; i < 3; ++i) {
            KeyTo(m.widget, Qt::Key_Tab);
            reached << focused();
        }
        m.wnd->SetDlgItemText(IdcMosOpenQty, "1" + sep + "500");
        m.wnd->SetDlgItemText(IdcMosCloseQty, "2" + sep + "000");
        // Fill's close quantity opens as a percentage, and 2000 would fail the limit of 100, so
        // the unit has to change before Return.
        Pick(m, IdcMosCloseUnit, QStringLiteral("shares"));
        Combo(m, IdcMosIncQty)->SetWindowText("1" + sep + "200");
        KeyTo(m.widget, Qt::Key_Return);
        if (!boxes.isEmpty()) KeyTo(m.widget, Qt::Key_Escape); // refused: the dialog is still open
    });
    EXPECT_EQ(reached, (QList<int>{int(IdcMosBuyPrice), int(IdcMosSellPrice), int(IdcMosPriceDef)}));
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(dlg.m_nOpenQty, 1500);
    EXPECT_EQ(dlg.m_nCloseQty, 2000);
    EXPECT_EQ(dlg.m_nIncQty, 1200);
}

TEST_F(MiniOeSettingsDlgTest, OkGivesBackTheValuesBalanceAsMinusOne)
{
    CMoeOeSettingsDlg dlg(frame);
    Fill(dlg);
    // Negative on the way in, so the dialog opens with 400 shares.
    dlg.m_nCloseQty = -400;
    RunModalDialog(dlg, [&](const Modal& m) {
        Pick(m, IdcMosIncQty, QStringLiteral("Balance"));
        m.wnd->GetDlgItem(IdcMosSellPrice)->SetWindowText(QStringLiteral("(Bid) - .10"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.m_nIncQty, -1);
    // After OK the member holds the plain amount and m_nCloseUnit holds the unit, unlike before
    // opening, when the sign told them apart.
    EXPECT_EQ(dlg.m_nCloseQty, 400);
    EXPECT_EQ(dlg.m_nCloseUnit, CMoeOeSettingsDlg::UnitShares);
    // The typed "(Bid) - .10" is split back into its base and a signed increment of -0.10.
    EXPECT_EQ(dlg.m_strSellPrice, "(Bid)");
    EXPECT_DOUBLE_EQ(dlg.m_dSellInc, -0.10);
    CMiniOeDefaults defaults;
    dlg.GiveDefaults(defaults);
    // GiveDefaults puts the unit back into the sign: 400 with UnitShares is stored as -400.
    EXPECT_EQ(defaults.m_QtyToClose, -400);
    EXPECT_EQ(defaults.m_QtyToInc, -1);
    EXPECT_TRUE(defaults.m_QtyIsClose);
    // Despite its name, m_FlatPrice takes the side to open into, here the "Short" set by Fill, and
    // not a price.
    EXPECT_EQ(defaults.m_FlatPrice, "Short");
}

TEST_F(MiniOeSettingsDlgTest, TheIdlePassColoursTheLabelAndFollowsPrice)
{
    CMoeOeSettingsDlg dlg(frame);
    Fill(dlg);
    dlg.m_strPrefill = QStringLiteral("Qty if increasing pos");
    bool incBlue = false, closeBlue = false, comboOff = false;
    RunModalDialog(dlg, [&](const Modal& m) {
        // A COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is pure blue. The label of the chosen
        // prefill is blue and the other has the theme's colour; this first reading is taken before
        // the script sends an idle message.
        incBlue = dlg.m_crIncLabel == 0xFF0000 && dlg.m_crCloseLabel == GetDarkThemeColor(8);
        Pick(m, IdcMosPrefill, QStringLiteral("Qty if closing pos"));
        m.wnd->CheckDlgButton(IdcMosPriceDef, BST_UNCHECKED);
        // The label colours and the enabled state of the price combos are refreshed in the idle
        // pass, so the message is sent by hand to have them updated before they are read.
        m.wnd->SendMessage(WM_KICKIDLE, 0, 0);
        closeBlue = dlg.m_crCloseLabel == 0xFF0000 && dlg.m_crIncLabel == GetDarkThemeColor(8);
        comboOff = !CPriceSpinCombo::ComboAt(m.wnd, IdcMosBuyPrice)->IsWindowEnabled();
        m.wnd->GetDlgItem(IdcMosBuyPrice)->SetWindowText(QString());
        KeyTo(m.widget, Qt::Key_Return); // the prices are checked all the same
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_TRUE(incBlue);
    EXPECT_TRUE(closeBlue);
    EXPECT_TRUE(comboOff);
    EXPECT_EQ(boxes, QStringList{"Mini Order Entry Settings|Please select a default Buy price."});
}

// Only the unskinned build paints the prefill choice's label in blue; the standard build's labels keep
// their own colour.
TEST_F(MiniOeSettingsDlgTest, OnlyTheUnskinnedBuildPaintsThePrefillLabel)
{
    for (bool unskinned : {false, true}) {
        // Made before the dialog and destroyed after it, so the dialog lives wholly under one
        // build variant and the next round starts from the restored state.
        ScopedBuild build(unskinned);
        CMoeOeSettingsDlg dlg(frame);
        Fill(dlg);
        dlg.m_strPrefill = QStringLiteral("Qty if closing pos");
        // Declared inside the loop so that textSet starts afresh for each build, but outside the
        // script so that the answers can be checked after the dialog has closed.
        CTLCOLOR close, inc;
        RunModalDialog(dlg, [&](const Modal& m) {
            m.wnd->SendMessage(WM_KICKIDLE, 0, 0);
            // Asks the dialog for each label's colours as the label itself would when painting;
            // here WPARAM carries the address of the CTLCOLOR structure that the dialog fills in.
            for (auto [id, colours] : {std::pair{IdcMosCloseLabel, &close}, std::pair{IdcMosIncLabel, &inc}}) {
                CWnd* label = m.wnd->GetDlgItem(id);
                m.wnd->SendMessage(label->CtlColorMessage(), WPARAM(colours), LPARAM(label->GetSafeHwnd()));
            }
            KeyTo(m.widget, Qt::Key_Escape);
        });
        EXPECT_EQ(close.textSet, unskinned);
        // The label not chosen is coloured explicitly too in the unskinned build, with the theme
        // colour, so textSet is expected for both labels and only the colour tells them apart.
        EXPECT_EQ(inc.textSet, unskinned);
        if (unskinned) {
            EXPECT_EQ(close.text, RGB(0, 0, 255));
            EXPECT_EQ(inc.text, GetDarkThemeColor(8));
        }
    }
}

TEST_F(MiniOeSettingsDlgTest, RestoreToGlobalTakesTheGlobalValuesAsTheyAre)
{
    // The dialog keeps a pointer to this store, so it is declared first and therefore destroyed
    // after the dialog.
    CSettingsStore global;
    // Restoring copies this as it stands and shows "-5", whereas opening the dialog with -1 shows
    // 1000.
    global.m_QtyToOpen = -5;
    global.m_QtyToClose = 25;
    global.m_QtyToInc = -1;
    global.m_QtyIsClose = false;
    global.m_PriceDef = false;
    global.m_FlatPrice = QStringLiteral("Long");
    global.m_BuyPrice = QStringLiteral("(Last)");
    global.m_BuyInc = 0.01;
    global.m_SellPrice = QStringLiteral("MKT");
    CMoeOeSettingsDlg dlg(frame);
    Fill(dlg);
    dlg.m_global = &global;
    QStringList shown;
    RunModalDialog(dlg, [&](const Modal& m) {
        // The same message that a click on the button sends. The positive 25 then selects "%", and
        // the false m_QtyIsClose selects "Qty if increasing pos".
        m.wnd->SendMessage(WM_COMMAND, IdcMosRestoreGlobal, 0);
        shown << m.wnd->GetDlgItemText(IdcMosOpenQty) << m.wnd->GetDlgItemText(IdcMosCloseQty)
              << PageUtil::SelectedText(Combo(m, IdcMosCloseUnit)) << Combo(m, IdcMosIncQty)->GetWindowText()
              << PageUtil::SelectedText(Combo(m, IdcMosPrefill)) << PageUtil::SelectedText(Combo(m, IdcMosFlatSide))
              << m.wnd->GetDlgItem(IdcMosBuyPrice)->GetWindowText()
              << m.wnd->GetDlgItem(IdcMosSellPrice)->GetWindowText()
              << QString::number(m.wnd->IsDlgButtonChecked(IdcMosPriceDef));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_EQ(shown,
              (QStringList{"-5", "25", "%", "Balance", "Qty if increasing pos", "Long", "(Last) + .01", "MKT", "0"}));
}

TEST_F(MiniOeSettingsDlgTest, TheColourDialogRestoresDefaultsAndTheSeparator)
{
    CMoeSettingsDlg dlg(frame);
    // Six different values, so that two colours swapped between their buttons would show up in the
    // comparison.
    dlg.m_colours = {1, 2, 3, 4, 5, 6};
    dlg.m_bCommas = true;
    // Return on the dialog's default button (the colour buttons take Return themselves).
    RunModalDialog(dlg, [](const Modal& m) {
        m.wnd->GetDlgItem(IDOK)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.m_colours, (std::array<COLORREF, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(dlg.m_bCommas);
    // The second run differs from the first only in the restore command, so the changed values can
    // be put down to that command. The thousands separator is expected to go back to off along
    // with the colours.
    CMoeSettingsDlg again(frame);
    again.m_colours = {1, 2, 3, 4, 5, 6};
    again.m_bCommas = true;
    RunModalDialog(again, [](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, IdcMosRestoreDefaults, 0);
        m.wnd->GetDlgItem(IDOK)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_FALSE(again.m_bCommas);
    for (int i = 0; i < CMoeSettingsDlg::ColourCount; ++i)
        EXPECT_EQ(again.m_colours[size_t(i)], CMoeSettingsDlg::DefaultColour(i));
    EXPECT_EQ(CMoeSettingsDlg::DefaultColour(4), GetDarkThemeColor(15));
}

TEST_F(MiniOeSettingsDlgTest, TheWindowsCommandsRunTheDialogsAndSave)
{
    frame->SendMessage(WM_COMMAND, ID_WND_MINI_OE, 0);
    // The window just opened is the last in the list of frames.
    auto* mini = dynamic_cast<CMiniOeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    ASSERT_NE(view, nullptr);
    int runs = 0;
    // This hook stands in for the modal run: it changes the dialog's members as a user would and
    // answers IDOK, so the view goes on to apply and save them without a dialog appearing. The
    // dynamic casts tell which of the two dialogs was asked for.
    view->m_runSettingsDialog = [&runs](CDialog& dlg) {
        ++runs;
        if (auto* local = dynamic_cast<CMoeOeSettingsDlg*>(&dlg)) {
            local->m_nOpenQty = 700;
            local->m_nCloseQty = 30;
            // The unit decides the sign that is stored: 30 percent gives the default 30 checked
            // below, where shares would give -30.
            local->m_nCloseUnit = CMoeOeSettingsDlg::UnitPercent;
        }
        if (auto* colours = dynamic_cast<CMoeSettingsDlg*>(&dlg)) {
            colours->m_colours[0] = 0x112233;
            colours->m_bCommas = true;
        }
        return int(IDOK);
    };
    mini->SendMessage(WM_COMMAND, MiniIds::CmdMoeLocalSettings, 0);
    EXPECT_EQ(view->Defaults().m_QtyToOpen, 700);
    EXPECT_EQ(view->Defaults().m_QtyToClose, 30);
    mini->SendMessage(WM_COMMAND, MiniIds::CmdMoeSettings, 0);
    EXPECT_EQ(runs, 2);
    // The separator setting has to reach the open quantity field as well as the file, so both are
    // checked.
    EXPECT_TRUE(view->QtyField().GetGroupThousands());
    const QString file = Global().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(mini->m_strSection, QStringLiteral("Commas"), {}, file), "1");
    // Colours are written as red, green, blue in decimal. The COLORREF 0x112233 has its red in the
    // lowest byte, so it starts the entry as 51 (0x33), 34 (0x22), 17 (0x11). Only this first
    // colour is compared.
    EXPECT_TRUE(Ini::ReadString(mini->m_strSection, QStringLiteral("SkinSymColor"), {}, file).startsWith("51,34,17,"));
}

TEST_F(MiniOeSettingsDlgTest, TheSideFieldTakesOnlySideLetters)
{
    frame->SendMessage(WM_COMMAND, ID_WND_MINI_OE, 0);
    auto* mini = dynamic_cast<CMiniOeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(mini, nullptr);
    CMoeSideEdit& side = mini->View()->SideField();
    side.SetWindowText(QString());
    side.SetFocus();
    // "x" and "1" are dropped and the two "s" are kept in upper case, giving "SS". The key code is
    // the upper-case letter because Qt numbers its letter keys that way, while the typed text
    // stays lower case.
    for (const QString& typed : {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("s"), QStringLiteral("s")}) {
        KeyOnWidget(side.GetWidget(), typed.at(0).toUpper().unicode(), Qt::NoModifier, typed);
    }
    EXPECT_EQ(side.GetWindowText(), "SS");
    EXPECT_FALSE(CMoeSideEdit::IsSideKey('x'));
    EXPECT_TRUE(CMoeSideEdit::IsSideKey('t'));
    // Character 8 is Backspace; it has to pass the filter, or a typed side could not be erased
    // with it.
    EXPECT_TRUE(CMoeSideEdit::IsSideKey(8));
}

#if ORVIX_PICTURES
TEST_F(MiniOeSettingsDlgTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool chinese, const QString& lang) {
        // Built inside the callback, so each language gets dialogs created while that language is
        // in force.
        CMoeOeSettingsDlg local(frame);
        Fill(local);
        if (chinese) {
            // The window's words as a Chinese start shows them.
            local.m_strPrefill = LoadResString(IdsMosClosePos);
            local.m_strBuyPrice = LoadResString(IDS_WORD_ASK_PAREN);
            local.m_strSellPrice = LoadResString(IDS_WORD_BID_PAREN);
        }
        RunModalDialog(local, [&](const Modal& m) {
            // Gives the dialog time to lay out and paint before its picture is taken.
            PumpEvents(50);
            EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/mini-local-settings-%1.png").arg(lang)));
            KeyTo(m.widget, Qt::Key_Escape);
        });
        CMoeSettingsDlg colours(frame);
        for (int i = 0; i < CMoeSettingsDlg::ColourCount; ++i)
            colours.m_colours[size_t(i)] = CMoeSettingsDlg::DefaultColour(i);
        RunModalDialog(colours, [&](const Modal& m) {
            PumpEvents(50);
            EXPECT_TRUE(m.widget->grab().save(dir + QStringLiteral("/mini-colour-settings-%1.png").arg(lang)));
            KeyTo(m.widget, Qt::Key_Escape);
        });
    });
}
#endif

} // namespace
