// Pictures of the Destinations and Listing Exchanges pages and of the routing and destination
// key dialogs in English and Chinese, to look at: written by scripts/pictures into the folder named by
// ORVIX_SCREENSHOT_DIR.
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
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
// Fills the global cache with a small set of destinations, loads two pages and three dialogs from
// it or from fixed values, and saves a picture of each window under a name ending in the language.
// The fixture adds nothing to its base; it gives the parameterised suite a name of its own.
class OesDestsScreenshotTest : public MainFramePictures {};

TEST_P(OesDestsScreenshotTest, PagesAndDialogs)
{
    const QString lang = Lang();
    CBaseCache& cache = Global().GetCache();
    cache.m_destProperties.clear();
    // Each tuple holds a destination, its instrument and its view flag. NSDQ is the one entry with
    // the flag off, so both states are present.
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
        // The captureless lambda goes in as the deleter, so the list entry takes over the pointer
        // that release() gives up.
        cache.m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
    }
    // Comes before listing.LoadFrom, which takes its rows from the cache.
    cache.LoadListExchInfo();

    COesDestPg dests;
    dests.LoadFrom(settings, cache);
    // A fatal failure inside a helper ends just that helper; the macro ends this test as well.
    ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(dests, COesDestPg::TemplateId, frame, QStringLiteral("OesDestPg_") + lang));
    COesListingExchPg listing;
    listing.LoadFrom(settings, cache);
    ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(listing, COesListingExchPg::TemplateId, frame, QStringLiteral("OesListingExchPg_") + lang));

    CCustomRoutingDlg routing(frame);
    routing.m_routes = {{QStringLiteral("Other Listed"), QStringLiteral("ARCA")},
                        {QStringLiteral("NSDQ"), QStringLiteral("NSDQ")}};
    ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(routing, CCustomRoutingDlg::TemplateId, frame, QStringLiteral("CustomRoutingDlg_") + lang));
    // The dialog is given the address of routing, so routing is declared first and outlives it.
    CAddEditRouteDlg route(&routing, frame);
    route.m_strMMID = QStringLiteral("Other OTC");
    route.m_strRoute = QStringLiteral("ARCA");
    ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(route, CAddEditRouteDlg::TemplateId, frame, QStringLiteral("AddEditRouteDlg_") + lang));
    CAddEditDestKeyDlg key(frame);
    key.m_strKey = QStringLiteral("A");
    key.m_strDestination = QStringLiteral("ARCA");
    ASSERT_NO_FATAL_FAILURE(ShowAndSavePicture(key, CAddEditDestKeyDlg::TemplateId, frame, QStringLiteral("AddEditDestKeyDlg_") + lang));

    // Windows go in reverse order of creation, route before the routing dialog it points to.
    for (CWnd* w : std::initializer_list<CWnd*>{&key, &route, &routing, &listing, &dests})
        w->DestroyWindow();
    cache.m_destProperties.clear();
    cache.ClearListExchInfo();
}

INSTANTIATE_TEST_SUITE_P(Languages, OesDestsScreenshotTest, testing::Values(false, true), LanguageCase);

} // namespace
