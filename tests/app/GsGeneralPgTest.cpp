// The "General" settings page: what it offers, its enabling rules, its checks and what it
// writes back.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "AppTestUtil.h"
#include "app/GsGeneralPg.h"
#include "app/MainFrame.h"
#include "app/SettingsStore.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"

namespace {
class GsGeneralPgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.m_valuesIni = folder->Path(QStringLiteral("$JuxValues.ini"));
        settings.m_UnrealPrice = 2;
        settings.m_UseClosePrice = true;
        settings.m_UnrealOpt = 1;
        settings.m_AvgPricePrec = 4;
        settings.m_Delimiter = QStringLiteral(",");
        settings.m_ExitConfirm = true;
        page.LoadFrom(settings);
        page.m_bListOeEnabled = true;
        ASSERT_TRUE(page.Create(CGsGeneralPg::TemplateId, frame)); // a page lives in a host window
    }
    void TearDown() override
    {
        page.DestroyWindow();
        MainFrameTest::TearDown();
    }
    CComboBox* Combo(int id) { return dynamic_cast<CComboBox*>(page.GetDlgItem(id)); }
    void Choose(int id, int index)
    {
        Combo(id)->SetCurSel(index);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
    }

    CGsGeneralPg page;
    ModalScript script;
};
} // namespace

TEST_F(GsGeneralPgTest, OnlyInstalledLanguagesAreOffered)
{
    CComboBox* language = Combo(CGsGeneralPg::IdLanguage);
    ASSERT_EQ(language->GetCount(), 2); // no Portuguese bundle is built
    EXPECT_EQ(language->GetLBText(0), QStringLiteral("English"));
    EXPECT_EQ(int(language->GetItemData(1)), 2);
    EXPECT_EQ(language->GetCurSel(), 0);
}

TEST_F(GsGeneralPgTest, BidAskClearsAndDisablesUseClosingPrice)
{
    EXPECT_TRUE(page.GetDlgItem(CGsGeneralPg::IdUseClosePrice)->IsWindowEnabled());
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdUseClosePrice), 1);
    Choose(CGsGeneralPg::IdUnrealPrice, 0);
    EXPECT_FALSE(page.GetDlgItem(CGsGeneralPg::IdUseClosePrice)->IsWindowEnabled());
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdUseClosePrice), 0);
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    EXPECT_EQ(settings.m_UnrealPrice, 1);
    EXPECT_FALSE(settings.m_UseClosePrice);
    // The exit condition follows its check box, the "..." button the layout choice.
    EXPECT_TRUE(page.GetDlgItem(CGsGeneralPg::IdExitCondition)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(CGsGeneralPg::IdBrowse)->IsWindowEnabled());
}

TEST_F(GsGeneralPgTest, ChecksWhenLeavingThePage)
{
    QStringList warnings;
    auto warn = [&](const Modal& m) {
        warnings << m.BoxText();
        m.End(IDOK);
    };
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QStringLiteral("="));
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QString());
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QStringLiteral(";"));
    page.CheckDlgButton(CGsGeneralPg::IdPrevious, 0);
    page.CheckDlgButton(CGsGeneralPg::IdLoadLayout, 1);
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    page.CheckDlgButton(CGsGeneralPg::IdLoadLayout, 0);
    page.CheckDlgButton(CGsGeneralPg::IdPrevious, 1);
    Combo(CGsGeneralPg::IdRowHilite)->SetCurSel(-1);
    script.Then(warn);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Delimiter cannot be '~' or '='."),
                                     QStringLiteral("Please enter a delimiter."),
                                     QStringLiteral("Please select a layout file."),
                                     QStringLiteral("Please select a row highlight style.")}));
    Combo(CGsGeneralPg::IdRowHilite)->SetCurSel(1);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_strDelimiter, QStringLiteral(";"));
    EXPECT_EQ(page.m_nRowHilite, 1);
}

TEST_F(GsGeneralPgTest, DelimiterTakesOneCharacter)
{
    CWnd* delimiter = page.GetDlgItem(CGsGeneralPg::IdDelimiter);
    page.SetDlgItemText(CGsGeneralPg::IdDelimiter, QString());
    delimiter->SetFocus();
    for (const char* c : {";", "|"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Semicolon, Qt::NoModifier, QString::fromLatin1(c));
        QApplication::sendEvent(delimiter->GetWidget(), &press);
    }
    EXPECT_EQ(page.GetDlgItemText(CGsGeneralPg::IdDelimiter).size(), 1);
}

TEST_F(GsGeneralPgTest, LanguageChangeAsksForARestartOnce)
{
    QStringList boxes;
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings); // nothing changed: no message
    Combo(CGsGeneralPg::IdLanguage)->SetCurSel(1);
    ASSERT_TRUE(page.OnKillActive());
    script.Then([&](const Modal& m) {
        boxes << m.BoxText();
        m.End(IDOK);
    });
    page.SaveTo(settings);
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "The application must be restarted for the language change to take effect.")});
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("General"), QStringLiteral("Language"), 0, settings.m_globalIni), 2);
    page.SaveTo(settings); // saved again unchanged: no second message
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(GsGeneralPgTest, RestoreDefaultsKeepsLanguageAndCountryCode)
{
    Combo(CGsGeneralPg::IdLanguage)->SetCurSel(1);
    page.SetDlgItemText(CGsGeneralPg::IdCountryCode, QStringLiteral("BR"));
    page.CheckDlgButton(CGsGeneralPg::IdSymOnLeft, 1);
    Choose(CGsGeneralPg::IdUnrealPrice, 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RESTORE_DEFAULTS, BN_CLICKED), 0);
    EXPECT_EQ(Combo(CGsGeneralPg::IdLanguage)->GetCurSel(), 1);
    EXPECT_EQ(page.GetDlgItemText(CGsGeneralPg::IdCountryCode), QStringLiteral("BR"));
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdSymOnLeft), 0);
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdExitConfirm), 1);
    EXPECT_EQ(Combo(CGsGeneralPg::IdUnrealPrice)->GetCurSel(), 1);
    EXPECT_EQ(Combo(CGsGeneralPg::IdUnrealOpt)->GetCurSel(), 1);
    EXPECT_EQ(Combo(CGsGeneralPg::IdAvgPricePrec)->GetLBText(Combo(CGsGeneralPg::IdAvgPricePrec)->GetCurSel()),
              QStringLiteral("4"));
    EXPECT_EQ(page.IsDlgButtonChecked(CGsGeneralPg::IdPrevious), 1);
}
