// Pictures of the Level II settings pages and their dialogs in English and Chinese, to look at:
// written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
#include "windows/leveltwo/L2GeneralPg.h"
#include "windows/leveltwo/L2LevelTwoPg.h"
#include "windows/leveltwo/L2MakerFiltersDlg.h"
#include "windows/leveltwo/L2MakerListDlgs.h"
#include "windows/leveltwo/L2ReserveQtyDlg.h"

namespace {

// Fixture for the settings pictures. It sets the userSettings flag in its constructor because
// GoogleTest builds the fixture before it calls SetUp, so any set-up step that reads the flag
// already finds it true.
class L2SettingsScreenshotTest : public MainFramePictures {
protected:
    L2SettingsScreenshotTest() { userSettings = true; }
};

// The windows stay open until the end of the body, since display and filters serve as parents of
// the dialogs that follow.
TEST_P(L2SettingsScreenshotTest, PagesAndDialogs)
{
    const QString lang = QLatin1Char('-') + Lang();

    CL2GeneralPg general;
    general.m_font = QFont(QStringLiteral("Arial"), 9);
    ShowAndSavePicture(general, CL2GeneralPg::TemplateId, frame, QStringLiteral("l2-general") + lang);
    CL2LevelTwoPg display;
    display.m_bHiliteSpecEcn = true;
    display.m_bIncludeOrders = display.m_bHiliteOrders = true;
    display.m_strFilter = QStringLiteral("Fast");
    display.m_mapMakerColors = {{QStringLiteral("ARCA"), {RGB(255, 0, 0), RGB(255, 255, 0)}},
                                {QStringLiteral("EDGX"), {RGB(0, 0, 0), RGB(255, 255, 255)}}};
    // The "*" row applies to any symbol, while the IBM row adds makers for that symbol, so the
    // picture shows both kinds.
    display.m_mapHighlighted = {{QStringLiteral("*"), {QStringLiteral("NSDQ")}},
                                {QStringLiteral("IBM"), {QStringLiteral("ARCA"), QStringLiteral("BATS")}}};
    ShowAndSavePicture(display, CL2LevelTwoPg::TemplateId, frame, QStringLiteral("l2-display") + lang);

    // The path is relative to the current directory, and mkpath also succeeds when the folder
    // already exists.
    QDir().mkpath(QStringLiteral("Filters"));
    CMakerFiltersDlg filters(&display);
    ShowAndSavePicture(filters, CMakerFiltersDlg::TemplateId, &display, QStringLiteral("l2-filters") + lang);
    CAddRemoveEcnsDlg edit(&filters, &display);
    edit.m_bAddMode = true;
    ShowAndSavePicture(edit, CAddRemoveEcnsDlg::TemplateId, &filters, QStringLiteral("l2-filter-edit") + lang);
    CL2MakerColorsDlg colours(&display);
    colours.m_pPage = &display;
    ShowAndSavePicture(colours, CL2MakerColorsDlg::TemplateId, &display, QStringLiteral("l2-maker-colours") + lang);
    CL2SymMakersDlg makers(&display);
    makers.m_pPage = &display;
    ShowAndSavePicture(makers, CL2SymMakersDlg::TemplateId, &display, QStringLiteral("l2-sym-makers") + lang);
    CL2ReserveQtyDlg reserve(frame);
    // The destination is mapped to itself, so the dialog needs no real lookup behind this
    // callback.
    reserve.m_realDestOf = [](const QString& dest) { return dest; };
    ShowAndSavePicture(reserve, CL2ReserveQtyDlg::TemplateId, frame, QStringLiteral("l2-reserve") + lang);
    reserve.DestroyWindow();
    // Children go before their parents: edit belongs to filters, and filters, colours and makers
    // belong to display. Reversing the order would destroy a parent window while its dialogs are
    // still in use.
    for (CDialog* d : std::initializer_list<CDialog*>{&makers, &colours, &edit, &filters, &display, &general})
        d->DestroyWindow();
}

// Bool() yields false and true, so the body runs twice, and LanguageCase names the two runs.
INSTANTIATE_TEST_SUITE_P(Languages, L2SettingsScreenshotTest, testing::Bool(), LanguageCase);

} // namespace
