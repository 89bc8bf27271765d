// Pictures of the Basket, Quick OE, Keyboard, Quick Keys, Messages and Miscellaneous pages and
// of the list dialogs in English and Chinese, to look at: written by scripts/pictures into the folder named by
// ORVIX_SCREENSHOT_DIR.
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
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
// Each case runs once per language. Everything that doesn't depend on a page's type comes from the
// shared picture fixture; this class only switches one of its settings on.
class OeMiscScreenshotTest : public MainFramePictures {
protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // value is in place by then.
    OeMiscScreenshotTest() { userSettings = true; }
};

// Works for a page class with a default constructor, LoadFrom(settings) and a static TemplateId.
// The page loads before it is shown, and its window is destroyed before the local object goes out
// of scope.
template <class Page>
void Grab(CSettingsStore& settings, CWnd* parent, const QString& name)
{
    Page page;
    page.LoadFrom(settings);
    ShowAndSavePicture(page, Page::TemplateId, parent, name);
    page.DestroyWindow();
}

TEST_P(OeMiscScreenshotTest, PagesAndDialogs)
{
    const QString lang = QLatin1Char('-') + Lang();
    // Filled before the first Grab, since each page reads the settings when it is loaded.
    settings.m_QuickOeDestList = {QStringLiteral("ARCA"), QStringLiteral("NSDQ")};
    settings.m_QuickOeDestMap = {{QStringLiteral("1"), QStringLiteral("ARCA")}, {QStringLiteral("2"), QStringLiteral("NSDQ")}};
    Grab<CBasketPg>(settings, frame, QStringLiteral("oes-basket") + lang);
    Grab<CQuickOePage>(settings, frame, QStringLiteral("oes-quickoe") + lang);
    Grab<COesKeyboardPg>(settings, frame, QStringLiteral("oes-keyboard") + lang);
    Grab<COesQuickKeysPg>(settings, frame, QStringLiteral("oes-quickkeys") + lang);
    Grab<CMessagesPage>(settings, frame, QStringLiteral("oes-messages") + lang);
    Grab<CMiscOesPage>(settings, frame, QStringLiteral("oes-misc") + lang);

    // This page stays open to the end because it is the parent of the list dialog, which is in
    // turn the parent of the destination dialog.
    CMiscOesPage page;
    page.LoadFrom(settings);
    // Assigned after LoadFrom, so that loading can't replace the sample lists.
    page.m_SwipeLists = {{QStringLiteral("FAST"), {QStringLiteral("ARCA"), QStringLiteral("NSDQ")}},
                         {QStringLiteral("FAST_^"), {QStringLiteral("CBOE")}}};
    page.m_strDefSwipe = QStringLiteral("FAST");
    ASSERT_TRUE(page.Create(CMiscOesPage::TemplateId, frame));
    CSwipeListDlg lists(&page, CSwipeListDlg::Mode::Swipe);
    lists.m_strDefSwipe = page.m_strDefSwipe;
    ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(lists, CSwipeListDlg::TemplateId, &page, QStringLiteral("oes-swipelists") + lang));
    CSwipeDestDlg one(&lists, false, false);
    one.m_strName = QStringLiteral("FAST");
    one.m_strInstrument = LoadResString(IDS_INSTR_EQUITY);
    one.m_dests = {QStringLiteral("ARCA"), QStringLiteral("NSDQ")};
    ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(one, CSwipeDestDlg::TemplateId, &lists, QStringLiteral("oes-swipelist") + lang));
    // Windows are destroyed innermost first: each dialog goes before its parent.
    one.DestroyWindow();
    lists.DestroyWindow();
    page.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, OeMiscScreenshotTest, testing::Bool(), LanguageCase);

} // namespace
