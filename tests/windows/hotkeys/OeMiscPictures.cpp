// Pictures of the Basket, Quick OE, Keyboard, Quick Keys, Messages and Miscellaneous pages and
// of the list dialogs in English and Chinese, to look at: written by scripts/pictures into the folder named by
// ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "windows/hotkeys/BasketPg.h"
#include "windows/hotkeys/MessagesPage.h"
#include "windows/hotkeys/MiscOesPage.h"
#include "windows/hotkeys/OesKeyboardPg.h"
#include "windows/hotkeys/OesQuickKeysPg.h"
#include "windows/hotkeys/QuickOePage.h"
#include "windows/hotkeys/SwipeDestDlg.h"
#include "windows/hotkeys/SwipeListDlg.h"

namespace {
class OeMiscScreenshotTest : public testing::TestWithParam<bool> {};

template <class Page>
void Grab(CSettingsStore& settings, CWnd* parent, const QString& dir, const QString& name)
{
    Page page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(Page::TemplateId, parent));
    page.ShowWindow(SW_SHOW);
    PumpEvents(30);
    EXPECT_TRUE(page.GetWidget()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    page.DestroyWindow();
}

TEST_P(OeMiscScreenshotTest, PagesAndDialogs)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    const QString lang = GetParam() ? QStringLiteral("-chi") : QStringLiteral("-eng");
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    TestFolder folder;
    CSettingsStore settings;
    settings.m_globalIni = folder.Path(QStringLiteral("$JuxGlobal.ini"));
    settings.LoadUserSettings();
    auto* frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ASSERT_TRUE(frame->CreateMainWindow());
    frame->ShowWindow(SW_SHOW);
    settings.m_QuickOeDestList = {QStringLiteral("ARCA"), QStringLiteral("NSDQ")};
    settings.m_QuickOeDestMap = {{QStringLiteral("1"), QStringLiteral("ARCA")}, {QStringLiteral("2"), QStringLiteral("NSDQ")}};
    Grab<CBasketPg>(settings, frame, dir, QStringLiteral("oes-basket") + lang);
    Grab<CQuickOePage>(settings, frame, dir, QStringLiteral("oes-quickoe") + lang);
    Grab<COesKeyboardPg>(settings, frame, dir, QStringLiteral("oes-keyboard") + lang);
    Grab<COesQuickKeysPg>(settings, frame, dir, QStringLiteral("oes-quickkeys") + lang);
    Grab<CMessagesPage>(settings, frame, dir, QStringLiteral("oes-messages") + lang);
    Grab<CMiscOesPage>(settings, frame, dir, QStringLiteral("oes-misc") + lang);

    CMiscOesPage page;
    page.LoadFrom(settings);
    page.m_SwipeLists = {{QStringLiteral("FAST"), {QStringLiteral("ARCA"), QStringLiteral("NSDQ")}},
                         {QStringLiteral("FAST_^"), {QStringLiteral("CBOE")}}};
    page.m_strDefSwipe = QStringLiteral("FAST");
    ASSERT_TRUE(page.Create(CMiscOesPage::TemplateId, frame));
    CSwipeListDlg lists(&page, CSwipeListDlg::Mode::Swipe);
    lists.m_strDefSwipe = page.m_strDefSwipe;
    ASSERT_TRUE(lists.Create(CSwipeListDlg::TemplateId, &page));
    lists.ShowWindow(SW_SHOW);
    PumpEvents(30);
    EXPECT_TRUE(lists.GetWidget()->grab().save(dir + QStringLiteral("/oes-swipelists") + lang + QStringLiteral(".png")));
    CSwipeDestDlg one(&lists, false, false);
    one.m_strName = QStringLiteral("FAST");
    one.m_strInstrument = LoadResString(IDS_INSTR_EQUITY);
    one.m_dests = {QStringLiteral("ARCA"), QStringLiteral("NSDQ")};
    ASSERT_TRUE(one.Create(CSwipeDestDlg::TemplateId, &lists));
    one.ShowWindow(SW_SHOW);
    PumpEvents(30);
    EXPECT_TRUE(one.GetWidget()->grab().save(dir + QStringLiteral("/oes-swipelist") + lang + QStringLiteral(".png")));
    one.DestroyWindow();
    lists.DestroyWindow();
    page.DestroyWindow();
    frame->DestroyWindow();
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, OeMiscScreenshotTest, testing::Bool(), LanguageCase);

} // namespace
