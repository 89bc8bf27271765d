// Pictures of the Destinations and Listing Exchanges pages and of the routing and destination
// key dialogs in English and Chinese, to look at: written by scripts/pictures into the folder named by
// ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "windows/hotkeys/AddEditDestKeyDlg.h"
#include "windows/hotkeys/AddEditRouteDlg.h"
#include "windows/hotkeys/CustomRoutingDlg.h"
#include "windows/hotkeys/OesDestPg.h"
#include "windows/hotkeys/OesListingExchPg.h"

namespace {
class OesDestsScreenshotTest : public testing::TestWithParam<bool> {};

void Save(CWnd& w, const QString& dir, const QString& name)
{
    ASSERT_TRUE(w.GetWidget());
    EXPECT_TRUE(w.GetWidget()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

TEST_P(OesDestsScreenshotTest, PagesAndDialogs)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    const bool chinese = GetParam();
    const QString lang = chinese ? QStringLiteral("chi") : QStringLiteral("eng");
    ASSERT_TRUE(LoadTestLanguage(chinese));
    TestFolder folder;
    CSettingsStore settings;
    auto* frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ASSERT_TRUE(frame->CreateMainWindow());
    frame->ShowWindow(SW_SHOW);

    CBaseCache& cache = Global().GetCache();
    cache.m_destProperties.clear();
    for (const auto& [code, inst, view] :
         {std::tuple{"*", 'E', true}, std::tuple{"ARCA", 'E', true}, std::tuple{"NSDQ", 'E', false},
          std::tuple{"EDGX", 'E', true}, std::tuple{"*", 'O', true}, std::tuple{"CBOE", 'O', true},
          std::tuple{"*", 'F', true}, std::tuple{"CME", 'F', true}}) {
        auto item = std::make_unique<CPropDestItemEx>();
        item->m_Dest = QString::fromLatin1(code);
        item->m_Instrument = inst;
        item->m_Selected = view;
        if (item->m_Dest == u"ARCA") {
            item->m_PegType = 'P';
            item->m_LimitBase = QStringLiteral("(Bid)");
            item->m_LimitOffset = -0.02;
        }
        cache.m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
    }
    cache.LoadListExchInfo();

    COesDestPg dests;
    dests.LoadFrom(settings, cache);
    ASSERT_TRUE(dests.Create(COesDestPg::TemplateId, frame));
    dests.ShowWindow(SW_SHOW);
    Save(dests, dir, QStringLiteral("OesDestPg_") + lang);
    COesListingExchPg listing;
    listing.LoadFrom(settings, cache);
    ASSERT_TRUE(listing.Create(COesListingExchPg::TemplateId, frame));
    listing.ShowWindow(SW_SHOW);
    Save(listing, dir, QStringLiteral("OesListingExchPg_") + lang);

    CCustomRoutingDlg routing(frame);
    routing.m_routes = {{QStringLiteral("Other Listed"), QStringLiteral("ARCA")},
                        {QStringLiteral("NSDQ"), QStringLiteral("NSDQ")}};
    ASSERT_TRUE(routing.Create(CCustomRoutingDlg::TemplateId, frame));
    routing.ShowWindow(SW_SHOW);
    Save(routing, dir, QStringLiteral("CustomRoutingDlg_") + lang);
    CAddEditRouteDlg route(&routing, frame);
    route.m_strMMID = QStringLiteral("Other OTC");
    route.m_strRoute = QStringLiteral("ARCA");
    ASSERT_TRUE(route.Create(CAddEditRouteDlg::TemplateId, frame));
    route.ShowWindow(SW_SHOW);
    Save(route, dir, QStringLiteral("AddEditRouteDlg_") + lang);
    CAddEditDestKeyDlg key(frame);
    key.m_strKey = QStringLiteral("A");
    key.m_strDestination = QStringLiteral("ARCA");
    ASSERT_TRUE(key.Create(CAddEditDestKeyDlg::TemplateId, frame));
    key.ShowWindow(SW_SHOW);
    Save(key, dir, QStringLiteral("AddEditDestKeyDlg_") + lang);

    for (CWnd* w : std::initializer_list<CWnd*>{&key, &route, &routing, &listing, &dests})
        w->DestroyWindow();
    cache.m_destProperties.clear();
    cache.ClearListExchInfo();
    frame->DestroyWindow();
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, OesDestsScreenshotTest, testing::Values(false, true), LanguageCase);

} // namespace
