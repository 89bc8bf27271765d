// The modal dialog runner, the execution report, the session's connection, password and
// profile dialogs and the diagnostic dialogs, driven as the trader would.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QAbstractScrollArea>
#include <gtest/gtest.h>
#include <functional>

#include "app/frames/BaseFrame.h"
#include "app/frames/ExeReportDlg.h"
#include "app/frames/ModalDialog.h"
#include "app/session/EditPasswordDlg.h"
#include "app/session/LoginConnectionsDlg.h"
#include "app/session/PasswordDlg.h"
#include "app/session/ProfileDlg.h"
#include "app/shell/BaseApp.h"
#include "app/shell/ClientSocketListDlg.h"
#include "app/shell/MainFrame.h"
#include "app/shell/RegistrationTableDlg.h"
#include "app/shell/ServerInfoDlg.h"
#include "common/AppTestUtil.h"
#include "common/DialogsTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/session/SessionUi.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/TreeCtrl.h"
#include "protocol/session/LoginMsgs.h"

namespace {
void Click(CWnd* dlg, int id)
{
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// A key pressed and released on the widget (the focused one when null).
void DialogKeyClick(QWidget* target, int key, const QString& text = QString())
{
    if (!target) target = QApplication::focusWidget();
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
}

// Letters and digits typed into whatever has the focus.
void KeyClicks(const QString& text)
{
    for (QChar c : text)
        DialogKeyClick(nullptr, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_0 + (c.unicode() - '0'),
                 QString(c));
}

} // namespace

class DialogsTest : public MainFrameTest {
protected:
    ModalScript script;
};

// ---------------------------------------------------------------- modal runner and reports

TEST_F(DialogsTest, ModalDialogDisablesEveryWindowAndIsRecorded)
{
    // A trading window beside the main window.
    auto* other = new CBaseFrame;
    ASSERT_TRUE(other->Create(QStringLiteral("Level I")));
    other->ShowWindow(SW_SHOW);
    bool disabledInside = false, recorded = false;
    script.Then([&](const Modal& m) {
        disabledInside = !frame->IsWindowEnabled() && !other->IsWindowEnabled();
        recorded = CurrentModalDialog() == m.wnd;
        Click(m.wnd, IDOK);
    });
    CPasswordDlg dlg(frame);
    EXPECT_EQ(DoModalDialog(dlg, true), IDOK);
    EXPECT_TRUE(disabledInside);
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_TRUE(other->IsWindowEnabled());
    EXPECT_EQ(CurrentModalDialog(), nullptr);

    // Without the flag the windows other than the dialog's owner stay usable and nothing is
    // recorded.
    bool enabledInside = false;
    script.Then([&](const Modal& m) {
        enabledInside = other->IsWindowEnabled() && CurrentModalDialog() == nullptr;
        Click(m.wnd, IDCANCEL);
    });
    CPasswordDlg plain(frame);
    EXPECT_EQ(DoModalDialog(plain, false), IDCANCEL);
    EXPECT_TRUE(enabledInside);
    other->DestroyWindow();
}

TEST_F(DialogsTest, NewLoginCancelsTheDialogAndSheetAndEnablesTheWindows)
{
    script.Then([](const Modal&) { EndModalDialogs(); });
    CPasswordDlg dlg(frame);
    EXPECT_EQ(DoModalDialog(dlg, true), IDCANCEL);
    EXPECT_TRUE(frame->IsWindowEnabled());

    bool sheetRecorded = false;
    script.Then([&](const Modal& m) {
        sheetRecorded = CurrentModalSheet() == m.wnd;
        EndModalDialogs();
    });
    CPasswordDlg sheet(frame);
    EXPECT_EQ(DoModalSheet(sheet), IDCANCEL);
    EXPECT_TRUE(sheetRecorded);
    EXPECT_EQ(CurrentModalSheet(), nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(DialogsTest, ReportIconsAndColoursAreMapped)
{
    EXPECT_EQ(MapReportIcon(ReportIcons::Exclamation), 32515);
    EXPECT_EQ(MapReportIcon(ReportIcons::Asterisk), 32516);
    EXPECT_EQ(MapReportIcon(30001), 30001);
    EXPECT_EQ(MapModelessReportColour(0xFF8000), 0xC67200u);
    EXPECT_EQ(MapModelessReportColour(0x40FFFF), 0x006060u);
    EXPECT_EQ(MapModelessReportColour(0x0000FF), 0x0000FFu);
}

TEST_F(DialogsTest, SingleModeReportsShareOneWindow)
{
    CExeReportDlg* first = ShowReportModeless(nullptr, nullptr, QStringLiteral("Rejected"), QStringLiteral("one"),
                                              QString(), ReportIcons::Exclamation, 0, 0xFF8000, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Colour(), 0xC67200u);
    EXPECT_EQ(first->Icon(), 32515);
    EXPECT_FALSE(first->GetWidget()->isActiveWindow()); // shown without taking the focus
    CExeReportDlg* second = ShowReportModeless(nullptr, nullptr, QStringLiteral("Rejected"), QStringLiteral("two"),
                                               QString(), ReportIcons::Exclamation, 0, 0xFF8000, true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->DetailText(), QStringLiteral("two"));
    EXPECT_EQ(first->DetailHistory(), QStringList({"one", "two"}));
    // OK steps back to the first report; closing that clears the kept report: the next one is new.
    Click(first, IDOK);
    EXPECT_EQ(first->DetailText(), QStringLiteral("one"));
    EXPECT_EQ(CExeReportDlg::SingleReport(), first);
    Click(first, IDOK);
    PumpEvents(20);
    EXPECT_EQ(CExeReportDlg::SingleReport(), nullptr);
    CExeReportDlg* third = ShowReportModeless(nullptr, nullptr, QString(), QStringLiteral("three"), QString(), 170,
                                              0, ReportDefaultColour, false);
    ASSERT_TRUE(third);
    EXPECT_EQ(CExeReportDlg::SingleReport(), nullptr);
    EXPECT_EQ(third->DetailText(), QStringLiteral("three"));
    third->DestroyWindow();
}

TEST_F(DialogsTest, ModalReportRunsWithEveryWindowDisabled)
{
    QString detail;
    bool disabled = false;
    script.Then([&](const Modal& m) {
        detail = m.wnd->GetDlgItemText(CExeReportDlg::IdDetail);
        disabled = !frame->IsWindowEnabled();
        DialogKeyClick(m.widget, Qt::Key_Return, QStringLiteral("\r"));
    });
    ShowReport(nullptr, nullptr, QStringLiteral("Basket has been rejected for the following reason:"),
               QStringLiteral("No shares"), QString(), ReportIcons::Exclamation, 0, ReportDefaultColour);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(detail, QStringLiteral("No shares"));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

// ---------------------------------------------------------------- edit password

TEST_F(DialogsTest, EditPasswordChecksInOrder)
{
    Global().ForgetPassword(); // the saved password is empty: an empty old entry matches it
    struct Case {
        const char* oldPw;
        const char* newPw;
        const char* again;
        bool strict;
        int text;
        int field;
    } cases[] = {
        {"wrong", "abc", "abc", false, IDS_EDITPW_MISMATCH_SAVED, 0},
        {" ", "", "abc", false, IDS_NEWPW_ENTER, 1},
        {"", "abc", "", false, IDS_NEWPW_REENTER, 2},
        {"", "a~c", "a~c", false, IDS_EDITPW_INVALID_CHAR, 1},
        {"", "abc", "abc", true, IDS_NEWPW_RULES, 1},
        {"", "abcdefg1", "abcdefg2", true, IDS_NEWPW_MISMATCH, 2},
        {"", "abc", "abc", false, 0, -1},
        {"", "abcdefg1", "abcdefg1", true, 0, -1},
    };
    for (const Case& c : cases) {
        int field = -1, caption = 0;
        const int text = Global().CheckEditPasswordEntries(QLatin1String(c.oldPw), QLatin1String(c.newPw),
                                                           QLatin1String(c.again), c.strict, field, caption);
        EXPECT_EQ(text, c.text) << c.oldPw << "/" << c.newPw << "/" << c.again;
        if (c.text) {
            EXPECT_EQ(field, c.field) << c.newPw;
        }
        EXPECT_EQ(caption, c.text == IDS_EDITPW_MISMATCH_SAVED ? IDS_EDITPW_INVALID_CAPTION : IDS_NEWPW_CAPTION);
    }
}

TEST_F(DialogsTest, EditPasswordByKeyboardAndStrictRulesText)
{
    Global().ForgetPassword();
    Global().m_stationCfg.m_features[1] = 0;
    QStringList warnings;
    bool rulesShown = true;
    script.Then([&](const Modal& m) {
        rulesShown = m.wnd->GetDlgItem(CEditPasswordDlg::IdRules)->IsWindowVisible();
        // Old password empty; Tab to the new one, Tab to the second entry, Enter.
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() != nullptr; }));
        EXPECT_EQ(CWnd::GetFocus(), m.wnd->GetDlgItem(CEditPasswordDlg::IdOld));
        DialogKeyClick(nullptr, Qt::Key_Tab);
        KeyClicks(QStringLiteral("abc"));
        DialogKeyClick(nullptr, Qt::Key_Tab);
        KeyClicks(QStringLiteral("abd"));
        DialogKeyClick(nullptr, Qt::Key_Return, QStringLiteral("\r"));
    });
    script.ThenAnswer(warnings, IDOK, [](const Modal& m) {
        auto* dlg = dynamic_cast<CEditPasswordDlg*>(m.wnd);
        ASSERT_TRUE(dlg);
        // The focus went back to the second entry.
        EXPECT_EQ(dlg->GetWidget()->focusWidget(), dlg->GetDlgItem(CEditPasswordDlg::IdAgain)->GetWidget());
        dlg->SetDlgItemText(CEditPasswordDlg::IdAgain, QStringLiteral("abc"));
        Click(dlg, IDOK);
    });
    CEditPasswordDlg dlg(frame);
    EXPECT_FALSE(dlg.m_bStrict);
    ASSERT_EQ(DoModalDialog(dlg, true), IDOK);
    EXPECT_FALSE(rulesShown);
    EXPECT_EQ(dlg.m_strNew, QStringLiteral("abc")); // three letters pass without strict rules
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], QStringLiteral("The re-entered password does not match."));

    Global().m_stationCfg.m_features[1] = CGlobal::StrictPasswordRulesBit;
    script.Then([&](const Modal& m) {
        rulesShown = m.wnd->GetDlgItem(CEditPasswordDlg::IdRules)->IsWindowVisible();
        Click(m.wnd, IDCANCEL);
    });
    CEditPasswordDlg strict(frame);
    EXPECT_TRUE(strict.m_bStrict);
    EXPECT_EQ(DoModalDialog(strict, true), IDCANCEL);
    EXPECT_TRUE(rulesShown);
    Global().m_stationCfg.m_features[1] = 0;
}

// ---------------------------------------------------------------- login connections

class LoginConnectionsTest : public DialogsTest {
protected:
    QList<CLoginServerItem> servers{
        TestLoginServer("CS", "EUROPE", "10.0.0.9", 19000, 40),
        TestLoginServer("CS", "", "10.0.0.2", 19000, 25),
        TestLoginServer("CS", "NA", "9.1.1.1", 19000, 25), // same lowest ping, later in the list
        TestLoginServer("QCS", "NA", "10.1.0.1", 19100, 7),
        TestLoginServer("QCS", "NA", "10.1.0.2", 19100, 99999), // not a ping
        TestLoginServer("QCS", "", "10.9.9.9", 19100, 1),       // no region: in no list
        TestLoginServer("QCS", "OPT", "10.2.0.1", 19200, -1),
    };
    const QString ini = CLoginConnectionsDlg::SettingsFile();
    // The script's next step, given the connections dialog.
    void ThenOnDialog(const std::function<void(CLoginConnectionsDlg*)>& step)
    {
        script.Then([step](const Modal& m) {
            auto* dlg = dynamic_cast<CLoginConnectionsDlg*>(m.wnd);
            ASSERT_TRUE(dlg);
            step(dlg);
        });
    }
    // The dialog over the servers, shown until the script closes it: how it ended.
    int RunDialog()
    {
        CLoginConnectionsDlg dlg(servers, frame);
        return DoModalDialog(dlg);
    }
};

TEST_F(LoginConnectionsTest, ListsMarksAndOrder)
{
    ThenOnDialog([&](CLoginConnectionsDlg* dlg) {
        CListCtrl* cs = dlg->List(0);
        ASSERT_EQ(cs->GetItemCount(), 3); // CS items whatever their region
        // Sorted by address, numerically: 9.1.1.1, 10.0.0.2, 10.0.0.9.
        EXPECT_EQ(cs->GetItemText(0, CLoginConnectionsDlg::ColIp), QStringLiteral("9.1.1.1"));
        EXPECT_EQ(cs->GetItemText(2, CLoginConnectionsDlg::ColIp), QStringLiteral("10.0.0.9"));
        EXPECT_EQ(cs->GetItemData(0), 0x09010101u);
        // The first of the two lowest pings in server-list order holds the mark.
        EXPECT_EQ(dlg->MarkedRow(0), 1);
        EXPECT_EQ(cs->GetColumnWidth(CLoginConnectionsDlg::ColMark), 0);
        EXPECT_EQ(dlg->List(1)->GetItemCount(), 2); // NA
        EXPECT_EQ(dlg->MarkedRow(1), 0);
        EXPECT_EQ(dlg->List(5)->GetItemCount(), 1); // OPT: no valid ping, no mark
        EXPECT_EQ(dlg->MarkedRow(5), -1);
        int shown = 0;
        for (int i = 0; i < 6; ++i)
            shown += dlg->List(i)->GetItemCount();
        EXPECT_EQ(shown, 6); // the QCS without a region is nowhere
        auto* combo = dlg->GetDlgItemAs<CComboBox>(CLoginConnectionsDlg::IdDefault);
        EXPECT_EQ(combo->GetCurSel(), 0);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(), IDCANCEL);
}

TEST_F(LoginConnectionsTest, ArrowKeysMoveTheMarkAndMakeItManual)
{
    ThenOnDialog([&](CLoginConnectionsDlg* dlg) {
        CListCtrl* list = dlg->List(0);
        list->GetWidget()->setFocus();
        KeyTo(list->GetWidget(), Qt::Key_End);
        EXPECT_EQ(dlg->MarkedRow(0), list->GetItemCount() - 1);
        KeyTo(list->GetWidget(), Qt::Key_Up);
        EXPECT_EQ(dlg->MarkedRow(0), list->GetItemCount() - 2);
        EXPECT_EQ(list->GetSelectedCount(), 0); // only the mark shows
        EXPECT_EQ(dlg->GetDlgItemAs<CComboBox>(CLoginConnectionsDlg::IdDefault)->GetCurSel(), 1);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(), IDCANCEL);
}

TEST_F(LoginConnectionsTest, ClickingARowMakesItManualAndOkStoresTheChoices)
{
    ThenOnDialog([&](CLoginConnectionsDlg* dlg) {
        CListCtrl* list = dlg->List(0);
        const QRect r = list->GetItemRect(2);
        LeftClickAt(list->GetScrollArea()->viewport(), r.center());
        EXPECT_EQ(dlg->MarkedRow(0), 2);
        EXPECT_EQ(list->GetSelectedCount(), 0); // only the mark shows
        auto* combo = dlg->GetDlgItemAs<CComboBox>(CLoginConnectionsDlg::IdDefault);
        EXPECT_EQ(combo->GetCurSel(), 1);
        Click(dlg, IDOK);
    });
    CLoginConnectionsDlg dlg(servers, frame);
    ASSERT_EQ(DoModalDialog(dlg), IDOK);
    EXPECT_EQ(dlg.m_nDefault, 1);
    ASSERT_EQ(dlg.m_choices.size(), 6);
    EXPECT_EQ(dlg.m_choices[0], QStringLiteral("10.0.0.9:19000"));
    EXPECT_EQ(dlg.m_choices[1], QStringLiteral("10.1.0.1:19100"));
    EXPECT_EQ(dlg.m_choices[5], QString());
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("ConnectSelect"), QStringLiteral("Default"), -1, ini), 1);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("ConnectSelect"), QStringLiteral("CS"), QString(), ini),
              QStringLiteral("10.0.0.9:19000"));
    // The empty choice is written as an empty key, not left out.
    bool found = false;
    for (const auto& kv : Ini::ReadSection(QStringLiteral("ConnectSelect"), ini))
        found |= kv.first.compare(QLatin1String("QcsOpt"), Qt::CaseInsensitive) == 0 && kv.second.isEmpty();
    EXPECT_TRUE(found);

    // The global object takes the choices that read as address:port.
    Global().m_chosenCs.Clear();
    Global().ApplyConnectionChoices(dlg.m_choices);
    EXPECT_EQ(Global().m_chosenCs.host, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(Global().m_chosenCs.port, 19000);
    EXPECT_EQ(Global().m_chosenQcs[0].port, 19100);
    EXPECT_FALSE(Global().m_chosenQcs[4].IsSet());
    Global().m_chosenCs.Clear();
    Global().m_chosenQcs[0].Clear();
}

TEST_F(LoginConnectionsTest, StoredManualChoiceAndOneNoLongerListed)
{
    Ini::WriteString(QStringLiteral("ConnectSelect"), QStringLiteral("Default"), QStringLiteral("1"), ini);
    Ini::WriteString(QStringLiteral("ConnectSelect"), QStringLiteral("CS"), QStringLiteral("1.2.3.4:19000"), ini);
    Ini::WriteString(QStringLiteral("ConnectSelect"), QStringLiteral("QcsNA"), QStringLiteral("10.1.0.2:19100"), ini);
    ThenOnDialog([&](CLoginConnectionsDlg* dlg) {
        EXPECT_EQ(dlg->MarkedRow(0), 1); // the stored CS is gone: the lowest ping keeps the mark
        EXPECT_EQ(dlg->MarkedRow(1), 1); // the stored NA choice
        // Back to the lowest pings by the keyboard.
        auto* combo = dlg->GetDlgItemAs<CComboBox>(CLoginConnectionsDlg::IdDefault);
        combo->SetFocus();
        DialogKeyClick(combo->GetWidget(), Qt::Key_Up);
        EXPECT_EQ(combo->GetCurSel(), 0);
        EXPECT_EQ(dlg->MarkedRow(1), 0);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(), IDCANCEL);
}

TEST_F(LoginConnectionsTest, OkWithoutCsOrDefaultIsRefused)
{
    Ini::WriteString(QStringLiteral("ConnectSelect"), QStringLiteral("Default"), QStringLiteral("7"), ini);
    QStringList warnings;
    script.Then([](const Modal& m) { Click(m.wnd, IDOK); }); // nothing marked
    script.ThenAnswer(warnings, IDOK, [](const Modal& m) {
        auto* dlg = dynamic_cast<CLoginConnectionsDlg*>(m.wnd);
        ASSERT_TRUE(dlg);
        CListCtrl* list = dlg->List(0);
        LeftClickAt(list->GetScrollArea()->viewport(), list->GetItemRect(0).center());
        Click(dlg, IDOK); // the click chose "Manual selection": accepted
    });
    CLoginConnectionsDlg dlg(servers, frame);
    ASSERT_EQ(DoModalDialog(dlg), IDOK);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], QStringLiteral("Please select a CS connection."));
    EXPECT_EQ(dlg.m_choices[0], QStringLiteral("9.1.1.1:19000"));
}

// ---------------------------------------------------------------- profile

TEST_F(DialogsTest, ProfileStateFollowsTheCountry)
{
    QStringList warnings;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CProfileDlg*>(m.wnd);
        ASSERT_TRUE(dlg);
        auto* country = dlg->GetDlgItemAs<CComboBox>(CProfileDlg::IdCountry);
        EXPECT_EQ(country->GetCount(), 243);
        EXPECT_EQ(country->GetLBText(0), QStringLiteral("United States"));
        EXPECT_EQ(dlg->GetDlgItemAs<CComboBox>(CProfileDlg::IdStateCombo)->GetCount(), 51);
        EXPECT_TRUE(dlg->GetDlgItem(CProfileDlg::IdStateEdit)->IsWindowVisible());
        EXPECT_FALSE(dlg->GetDlgItem(CProfileDlg::IdStateCombo)->IsWindowVisible());
        EXPECT_EQ(dlg->GetDlgItemText(CProfileDlg::IdStateEdit), QStringLiteral("Ontario"));
        // The trader picks the United States: the combo box shows, with no state chosen.
        country->SetFocus();
        DialogKeyClick(country->GetWidget(), Qt::Key_Home);
        EXPECT_FALSE(dlg->GetDlgItem(CProfileDlg::IdStateEdit)->IsWindowVisible());
        EXPECT_TRUE(dlg->GetDlgItem(CProfileDlg::IdStateCombo)->IsWindowVisible());
        EXPECT_EQ(dlg->GetDlgItemAs<CComboBox>(CProfileDlg::IdStateCombo)->GetCurSel(), -1);
        Click(dlg, IDOK);
    });
    // The warning answered, then the state picked.
    script.ThenAnswer(warnings, IDOK, [](const Modal& m) {
        m.wnd->GetDlgItemAs<CComboBox>(CProfileDlg::IdStateCombo)->SetCurSel(32); // NY
        Click(m.wnd, IDOK);
    });
    CProfileDlg dlg(frame);
    dlg.m_strName = QStringLiteral(" Ann ");
    dlg.m_strEmail = QStringLiteral("ann@example.com");
    dlg.m_strCity = QStringLiteral("Toronto");
    dlg.m_strCountry = QStringLiteral("Canada");
    dlg.m_strState = QStringLiteral("Ontario");
    ASSERT_EQ(DoModalDialog(dlg), IDOK);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], QStringLiteral("Please enter your state."));
    EXPECT_EQ(dlg.m_strName, QStringLiteral("Ann"));
    EXPECT_EQ(dlg.m_strCountry, QStringLiteral("United States"));
    EXPECT_EQ(dlg.m_strState, QStringLiteral("NY"));
}

TEST_F(DialogsTest, ProfileChecksInOrderAndMustBeFilledInMode1)
{
    QStringList warnings;
    script.Then([&](const Modal& m) {
        EXPECT_FALSE(m.wnd->GetDlgItem(IDCANCEL)->IsWindowEnabled());
        DialogKeyClick(m.widget, Qt::Key_Escape, QStringLiteral("\x1b")); // cannot be cancelled
        Click(m.wnd, IDOK);
    });
    // Each warning answered, then the next field filled and OK pressed again.
    const auto thenFill = [&](std::function<void(CWnd*)> fill) {
        script.ThenAnswer(warnings, IDOK, [fill = std::move(fill)](const Modal& m) {
            fill(m.wnd);
            Click(m.wnd, IDOK);
        });
    };
    thenFill([](CWnd* dlg) { dlg->SetDlgItemText(CProfileDlg::IdName, QStringLiteral("Bo")); });
    thenFill([](CWnd* dlg) { dlg->SetDlgItemText(CProfileDlg::IdEmail, QStringLiteral("bo@example.com")); });
    thenFill([](CWnd* dlg) {
        auto* country = dlg->GetDlgItemAs<CComboBox>(CProfileDlg::IdCountry);
        country->SetCurSel(country->FindStringExact(-1, QStringLiteral("Canada")));
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CProfileDlg::IdCountry, CBN_SELCHANGE),
                         LPARAM(dlg->GetDlgItem(CProfileDlg::IdCountry)->GetSafeHwnd()));
    });
    thenFill([](CWnd* dlg) {
        dlg->SetDlgItemText(CProfileDlg::IdCity, QStringLiteral("Calgary"));
        dlg->SetDlgItemText(CProfileDlg::IdStateEdit, QStringLiteral("  Alberta  "));
    });
    CProfileDlg dlg(frame);
    dlg.m_nMode = 1;
    ASSERT_EQ(DoModalDialog(dlg), IDOK);
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Please enter your name."),
                                     QStringLiteral("Please enter your e-mail address."),
                                     QStringLiteral("Please select your country."),
                                     QStringLiteral("Please enter your city.")}));
    EXPECT_EQ(dlg.m_strCountry, QStringLiteral("Canada"));
    EXPECT_EQ(dlg.m_strState, QStringLiteral("Alberta"));
}

TEST_F(DialogsTest, ProfileWithoutConnectionSendsNothing)
{
    script.Then([](const Modal& m) {
        auto* dlg = dynamic_cast<CProfileDlg*>(m.wnd);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->GetDlgItemText(CProfileDlg::IdName), QStringLiteral("Sam"));
        dlg->SetDlgItemText(CProfileDlg::IdEmail, QStringLiteral("sam@example.com"));
        dlg->SetDlgItemText(CProfileDlg::IdCity, QStringLiteral("Lima"));
        dlg->SetDlgItemText(CProfileDlg::IdStateEdit, QStringLiteral("Lima"));
        Click(m.wnd, IDOK);
    });
    Global().m_stationCfg.m_name = QStringLiteral("Sam");
    Global().m_stationCfg.m_country = QStringLiteral("Peru");
    EXPECT_TRUE(EditProfile(0, frame));
    Global().m_stationCfg.m_country.clear();
    EXPECT_FALSE(Global().SendProfileUpdate(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                            QStringLiteral("d"), QStringLiteral("e")));
    Global().m_stationCfg.m_name.clear();
}

// ---------------------------------------------------------------- diagnostics

TEST_F(DialogsTest, ClientSocketListShowsOpenWindowsAsFrames)
{
    CBaseFrame a, b;
    a.m_nWindowType = 101;
    b.m_nWindowType = 106;
    Global().m_allFrames << &a << &b;
    script.Then([](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CListCtrl>(CClientSocketListDlg::IdList);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("1"));
        EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("2"));
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("Frame"));
        EXPECT_EQ(list->GetItemText(1, 2), QStringLiteral("Frame"));
        EXPECT_EQ(list->GetItemText(0, 1), CGlobal::GetWindowTypeName(101));
        m.End(IDCANCEL);
    });
    CClientSocketListDlg dlg({}, frame);
    DoModalDialog(dlg);
    Global().m_allFrames.clear();
    EXPECT_EQ(CClientSocketListDlg::StateName(3), QStringLiteral("Ok"));
    EXPECT_EQ(CClientSocketListDlg::StateName(42), QStringLiteral("Unknown"));
}

TEST_F(DialogsTest, ServerInfoShowsRedirectedQuoteServers)
{
    SOCKETINFO plain, moved;
    plain.host = QStringLiteral("10.0.0.1");
    plain.port = 19100;
    moved.host = QStringLiteral("10.0.0.2");
    moved.port = 19100;
    moved.redirectHost = QStringLiteral("10.0.0.3");
    moved.redirectPort = 19150;
    Global().m_quoteServers = {plain, moved};
    Global().m_dataServer.host = QStringLiteral("10.0.0.5");
    Global().m_dataServer.port = 19000;
    script.Then([](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CListBox>(CServerInfoDlg::IdQuoteServers);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->GetText(0), QStringLiteral("10.0.0.1:19100"));
        EXPECT_EQ(list->GetText(1), QStringLiteral("10.0.0.3:19150"));
        EXPECT_EQ(m.wnd->GetDlgItemText(CServerInfoDlg::IdDataServer), QStringLiteral("10.0.0.5:19000"));
        DialogKeyClick(m.widget, Qt::Key_Return, QStringLiteral("\r"));
    });
    CServerInfoDlg dlg(frame);
    EXPECT_EQ(DoModalDialog(dlg), IDOK);
    Global().m_quoteServers.clear();
    Global().m_dataServer.Clear();
}

TEST_F(DialogsTest, RegistrationTableExpandsAndCollapsesAndShowsRates)
{
    Global().m_quoteMsgCount = 0;
    Global().m_quoteMsgTotal = 0;
    // Two symbols asked for lately under the symbol limit.
    CTextMap<qint64>& recent = Global().GetCache().m_limitedSymbols;
    const auto restoreRecent = qScopeGuard([&recent, saved = recent] { recent = saved; });
    recent.clear();
    recent.emplace(QStringLiteral("IBM"), 1);
    recent.emplace(QStringLiteral("MSFT"), 1);
    CRegistrationTableDlg* dlg = CRegistrationTableDlg::Open(frame);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(CRegistrationTableDlg::Current(), dlg);
    EXPECT_EQ(dlg->GetDlgItemText(CRegistrationTableDlg::IdTotal), QStringLiteral("0 quotes/s"));
    EXPECT_EQ(dlg->GetDlgItemText(CRegistrationTableDlg::IdRegQuotes),
              QStringLiteral("%1 (+ 2) symbols").arg(int(Global().GetCache().m_quotedSymbols.size())));
    CTreeCtrl* tree = dlg->Tree();
    ASSERT_TRUE(tree);
    QStringList roots;
    for (HTREEITEM r = tree->GetRootItem(); r; r = tree->GetNextSiblingItem(r))
        roots << tree->GetItemText(r);
    EXPECT_EQ(roots, (QStringList{QStringLiteral("Sockets"), QStringLiteral("Frames"), QStringLiteral("Spreads"),
                                  QStringLiteral("ActiveX"), QStringLiteral("QCS")}));
    // Enter does nothing.
    DialogKeyClick(dlg->GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
    PumpEvents(20);
    ASSERT_EQ(CRegistrationTableDlg::Current(), dlg);
    Click(dlg, CRegistrationTableDlg::IdExpand);
    EXPECT_EQ(dlg->GetDlgItemText(CRegistrationTableDlg::IdExpand), QStringLiteral("Collapse All"));
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));
    Click(dlg, CRegistrationTableDlg::IdExpand);
    EXPECT_EQ(dlg->GetDlgItemText(CRegistrationTableDlg::IdExpand), QStringLiteral("Expand All"));
    EXPECT_FALSE(tree->IsExpanded(tree->GetRootItem()));

    // The fold every two seconds: the current rate is the count over those two seconds.
    Global().m_quoteMsgCount = 10;
    FoldQuoteCounter();
    EXPECT_EQ(dlg->GetDlgItemText(CRegistrationTableDlg::IdCurrent), QStringLiteral("5 quotes/s"));
    EXPECT_EQ(Global().m_quoteMsgCount, 0);
    EXPECT_EQ(Global().m_quoteMsgTotal, 10);
    EXPECT_EQ(TotalQuoteRate(10, 0), 0);
    EXPECT_EQ(TotalQuoteRate(100, 4), 25);
    Global().m_quoteMsgTotal = 1999999999;
    Global().m_quoteMsgCount = 1;
    FoldQuoteCounter();
    EXPECT_EQ(Global().m_quoteMsgTotal, 0);

    // Growing the dialog grows the tree and moves the buttons with the bottom edge.
    const QRect close = dlg->GetDlgItem(CRegistrationTableDlg::IdClose)->GetWidget()->geometry();
    const QRect before = tree->GetWidget()->geometry();
    dlg->GetWidget()->resize(dlg->GetWidget()->size() + QSize(40, 30));
    PumpEvents(20);
    EXPECT_EQ(tree->GetWidget()->geometry().size(), before.size() + QSize(40, 30));
    EXPECT_EQ(dlg->GetDlgItem(CRegistrationTableDlg::IdClose)->GetWidget()->geometry().topLeft(),
              close.topLeft() + QPoint(20, 30));

    Click(dlg, CRegistrationTableDlg::IdClose);
    PumpEvents(20);
    EXPECT_EQ(CRegistrationTableDlg::Current(), nullptr);
}

TEST(AvailableLanguagesTest, OnlyInstalledBundlesAreOffered)
{
    // The build makes the English and Chinese bundles only.
    const auto languages = CBaseApp::AvailableLanguages();
    QList<int> indexes;
    for (const auto& l : languages)
        indexes << l.first;
    EXPECT_EQ(indexes, (QList<int>{0, 2}));
    EXPECT_EQ(languages.last().second, QString::fromUtf16(u"\u4e2d\u6587"));
}

namespace {
// Answers the Login Connections question and counts the exits asked for.
class ConnectionsUi : public QuietSessionUi {
public:
    bool ChooseConnections(const CLoginMsg& reply, QStringList& choices) override
    {
        ++asked;
        servers = int(reply.m_servers.size());
        return false; // the trader cancels
    }
    void PostExitCommand(bool confirm) override
    {
        ++exits;
        confirmed = confirm;
    }
    int asked = 0, servers = 0, exits = 0;
    bool confirmed = true;
};
} // namespace

TEST_F(DialogsTest, CancelledLoginConnectionsEndTheProgramWithoutAQuestion)
{
    ConnectionsUi ui;
    CGlobal& g = Global();
    g.SetLoginUi(&ui);
    g.SetSessionHost(&ui);
    g.m_connectionsDlgDone = false;
    g.m_chosenCs.Clear();
    // A server list that does not ask for the dialog leaves it for a later one.
    CLoginMsg plain;
    plain.m_servers.append(new CLoginServerItem(TestLoginServer("CS", "NA", "10.0.0.1", 19000, 5)));
    g.OnServerListReceived(plain);
    EXPECT_EQ(ui.asked, 0);
    EXPECT_FALSE(g.m_connectionsDlgDone);
    CLoginMsg reply;
    reply.m_Features2 = 0x800000;
    reply.m_servers.append(new CLoginServerItem(TestLoginServer("CS", "NA", "10.0.0.1", 19000, 5)));
    g.OnServerListReceived(reply);
    EXPECT_EQ(ui.asked, 1);
    EXPECT_EQ(ui.servers, 1);
    EXPECT_EQ(ui.exits, 1);
    EXPECT_FALSE(ui.confirmed);
    EXPECT_FALSE(g.m_chosenCs.IsSet());
    EXPECT_TRUE(g.m_connectionsDlgDone); // once per run
    g.SetLoginUi(nullptr);
    g.SetSessionHost(nullptr);
    g.m_serverList.clear();
    g.m_stationCfg.Reset();
}

// ---------------------------------------------------------------- convert log file

TEST_F(DialogsTest, ConvertLogFileNeedsTheConfiguredPassword)
{
    TestFolder folder;
    const QString values = folder.Path(QStringLiteral("$JuxValues.ini"));
    const QString log = folder.Path(QStringLiteral("events.txt"));
    WriteFileBytes(log, "0,1,start\n");
    const QString converted = folder.Path(QStringLiteral("events_con.txt"));
    const QString savedValues = Global().m_valuesFile;
    Global().m_valuesFile = values;
    static QString s_chosen;
    s_chosen = log;
    CFileDialog::s_answer = [](const CFileDialog&) { return s_chosen; };
    const auto enter = [this](const char* password) {
        script.Then([password](const Modal& m) {
            m.wnd->GetDlgItem(CPasswordDlg::IdPassword)->SetWindowText(QString::fromLatin1(password));
            Click(m.wnd, IDOK);
        });
    };

    // No password configured: nothing, whatever is typed.
    enter("abcd");
    EXPECT_FALSE(CMainFrame::RunConvertLogCommand(frame));
    // The setting holds the password's SHA-256, never the password.
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("LogPasswordHash"),
                     QStringLiteral("88D4266FD4E6338D13B845FCF289579D209C897823B9217DA3E161936F031589"), values);
    enter("ABCD"); // compared case-sensitively
    EXPECT_FALSE(CMainFrame::RunConvertLogCommand(frame));
    EXPECT_FALSE(QFile::exists(converted));
    enter("abcd");
    EXPECT_TRUE(CMainFrame::RunConvertLogCommand(frame));
    EXPECT_TRUE(QFile::exists(converted));

    CFileDialog::s_answer = nullptr;
    Global().m_valuesFile = savedValues;
}
