// Pictures of the Level II settings pages and their dialogs in English and Chinese, to look at:
// written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "windows/leveltwo/L2GeneralPg.h"
#include "windows/leveltwo/L2LevelTwoPg.h"
#include "windows/leveltwo/L2MakerFiltersDlg.h"
#include "windows/leveltwo/L2MakerListDlgs.h"
#include "windows/leveltwo/L2ReserveQtyDlg.h"

namespace {

class L2SettingsScreenshotTest : public testing::TestWithParam<bool> {};

void L2Grab(CDialog& dlg, UINT templateId, CWnd* parent, const QString& path)
{
    ASSERT_TRUE(dlg.Create(templateId, parent));
    dlg.ShowWindow(SW_SHOW);
    PumpEvents(30);
    EXPECT_TRUE(dlg.GetWidget()->grab().save(path));
}

TEST_P(L2SettingsScreenshotTest, PagesAndDialogs)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    const QString lang = GetParam() ? QStringLiteral("-chi.png") : QStringLiteral("-eng.png");
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    TestFolder folder;
    CSettingsStore settings;
    settings.m_globalIni = folder.Path(QStringLiteral("$JuxGlobal.ini"));
    settings.LoadUserSettings();
    auto* frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ASSERT_TRUE(frame->CreateMainWindow());
    frame->ShowWindow(SW_SHOW);

    CL2GeneralPg general;
    general.m_font = QFont(QStringLiteral("Arial"), 9);
    L2Grab(general, CL2GeneralPg::TemplateId, frame, dir + QStringLiteral("/l2-general") + lang);
    CL2LevelTwoPg display;
    display.m_bHiliteSpecEcn = true;
    display.m_bIncludeOrders = display.m_bHiliteOrders = true;
    display.m_strFilter = QStringLiteral("Fast");
    display.m_mapMakerColors = {{QStringLiteral("ARCA"), {RGB(255, 0, 0), RGB(255, 255, 0)}},
                                {QStringLiteral("EDGX"), {RGB(0, 0, 0), RGB(255, 255, 255)}}};
    display.m_mapHighlighted = {{QStringLiteral("*"), {QStringLiteral("NSDQ")}},
                                {QStringLiteral("IBM"), {QStringLiteral("ARCA"), QStringLiteral("BATS")}}};
    L2Grab(display, CL2LevelTwoPg::TemplateId, frame, dir + QStringLiteral("/l2-display") + lang);

    QDir().mkpath(QStringLiteral("Filters"));
    CMakerFiltersDlg filters(&display);
    L2Grab(filters, CMakerFiltersDlg::TemplateId, &display, dir + QStringLiteral("/l2-filters") + lang);
    CAddRemoveEcnsDlg edit(&filters, &display);
    edit.m_bAddMode = true;
    L2Grab(edit, CAddRemoveEcnsDlg::TemplateId, &filters, dir + QStringLiteral("/l2-filter-edit") + lang);
    CL2MakerColorsDlg colours(&display);
    colours.m_pPage = &display;
    L2Grab(colours, CL2MakerColorsDlg::TemplateId, &display, dir + QStringLiteral("/l2-maker-colours") + lang);
    CL2SymMakersDlg makers(&display);
    makers.m_pPage = &display;
    L2Grab(makers, CL2SymMakersDlg::TemplateId, &display, dir + QStringLiteral("/l2-sym-makers") + lang);
    CL2ReserveQtyDlg reserve(frame);
    reserve.m_realDestOf = [](const QString& dest) { return dest; };
    L2Grab(reserve, CL2ReserveQtyDlg::TemplateId, frame, dir + QStringLiteral("/l2-reserve") + lang);
    reserve.DestroyWindow();
    for (CDialog* d : std::initializer_list<CDialog*>{&makers, &colours, &edit, &filters, &display, &general})
        d->DestroyWindow();
    frame->DestroyWindow();
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, L2SettingsScreenshotTest, testing::Bool(), LanguageCase);

} // namespace
