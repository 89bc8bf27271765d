// The window's "&Local Order Entry Settings..." command: the dialog shows the window's order
// defaults, and OK gives the edited ones back to the window and writes them to its section.
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OeSettingsDlg.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "windows/orderentry/OrderEntryIds.h"

namespace {

class LevelOneLocalSettingsTest : public MenuWindowsTest {
protected:
    LevelOneLocalSettingsTest() { RegisterOrderEntryFamily(app); }
    CBaseApp app;
};

TEST_F(LevelOneLocalSettingsTest, OkGivesTheEditedDefaultsBackAndSavesThem)
{
    frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* l1 = dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    ASSERT_NE(l1, nullptr);
    l1->m_strSection = QStringLiteral("OrderEntry-4");
    l1->m_QtyToOpen = 200;
    l1->m_QtyToInc = -1;
    l1->m_DefDest = QStringLiteral("ARCA");

    QString shownQty, shownDest;
    ModalScript script;
    // This runs while the SendMessage below is still inside the dialog. The shown texts are copied
    // to locals because they are checked after it has closed.
    script.Then([&](const Modal& m) {
        shownQty = m.wnd->GetDlgItemText(COeSettingsDlg::IdQtyToOpen);
        shownDest = m.wnd->GetDlgItemText(COeSettingsDlg::IdDestination);
        m.wnd->GetDlgItem(COeSettingsDlg::IdQtyToOpen)->SetWindowText(QStringLiteral("700"));
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    l1->SendMessage(WM_COMMAND, OrderEntryIds::IdcL1LocalSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shownQty, "200");
    EXPECT_EQ(shownDest, "ARCA");
    EXPECT_EQ(l1->m_QtyToOpen, 700);
    // The quantity step of -1 has to survive the trip through the dialog unchanged, though only
    // the opening quantity was edited.
    EXPECT_EQ(l1->m_QtyToInc, -1) << "Balance kept";
    EXPECT_EQ(l1->m_DefDest, "ARCA") << "a destination the list does not hold yet is kept";
    // The opening quantity is the first value of the key, hence the check for "700," at its start.
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("OrderEntry-4"), QStringLiteral("DefQuantities"), {},
                                Global().m_desktopFile)
                    .startsWith(QLatin1String("700,")));
}

// Started in Chinese, the window shows the price words of its DefPrices key (the file keeps the
// language-free words) in Chinese, and writes them back as they were.
TEST_F(LevelOneLocalSettingsTest, TheSectionsPriceWordsAreShownInTheStartsLanguage)
{
    // The language is chosen before the window is opened, so the window is made under it.
    ASSERT_TRUE(FormWindowTest::StartInLanguage(true, settings));
    frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* l1 = dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    ASSERT_NE(l1, nullptr);
    const QString section = QStringLiteral("OrderEntry-4");
    l1->m_strSection = section;
    // The first three values are the flat, buy and sell prices in that order. The window is
    // already open, so LoadSettings has to be called to read them.
    Ini::WriteString(section, QStringLiteral("DefPrices"), QStringLiteral(" Long, (Ask), (Bid),0.02,-0.02,0,0,0"),
                     Global().m_desktopFile);
    l1->LoadSettings(true, 0);
    EXPECT_EQ(l1->m_FlatPrice, QString::fromUtf8("多头"));
    EXPECT_EQ(l1->m_BuyPrice, QString::fromUtf8("(卖价)"));
    EXPECT_EQ(l1->m_SellPrice, QString::fromUtf8("(买价)"));
    ModalScript script;
    // OK without an edit: whatever is written comes from turning the shown words back.
    script.Then([](const Modal& m) { m.wnd->SendMessage(WM_COMMAND, IDOK, 0); });
    l1->SendMessage(WM_COMMAND, OrderEntryIds::IdcL1LocalSettings, 0);
    EXPECT_TRUE(script.Done());
    // The value may start with a space, as the one written above does, so it is trimmed before the
    // comparison.
    EXPECT_TRUE(Ini::ReadString(section, QStringLiteral("DefPrices"), {}, Global().m_desktopFile)
                    .trimmed()
                    .startsWith(QLatin1String("Long, (Ask), (Bid),")))
        << Ini::ReadString(section, QStringLiteral("DefPrices"), {}, Global().m_desktopFile).toStdString();
    // The window showing Chinese words is closed before the language is switched back for later
    // tests.
    l1->CloseWithoutSaving();
    ASSERT_TRUE(FormWindowTest::StartInLanguage(false, settings));
}

} // namespace
