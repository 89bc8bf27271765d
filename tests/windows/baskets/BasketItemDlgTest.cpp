// The basket item dialog's price types follow the station: the S-STP types only with the station's
// right and the server keeping stops.
#include <QComboBox>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "controls/PriceSpinCombo.h"
#include "core/global/Global.h"
#include "platformgui/ComboBox.h"
#include "windows/baskets/BasketDialogs.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketsFamily.h"

namespace {

using namespace BasketIds;

// Each test opens the basket item dialog over the base fixture's frame. DoModal blocks, so a
// ModalScript step queued beforehand reads or drives the controls, and most checks run on the
// captured values once it returns.
class BasketItemDlgTest : public MenuWindowsTest {
protected:
    // The app member is already constructed when this body runs, so it can be passed to the
    // registration.
    BasketItemDlgTest() { RegisterBasketsFamily(app); }
    void TearDown() override
    {
        // The price-type test ends on its case with both the right and the server's stops on; both
        // are cleared here so that they don't carry over into another test.
        Global().m_stationCfg.m_features[0] &= ~(1u << 8);
        Global().m_loginReplyFlags = 0;
        MenuWindowsTest::TearDown();
    }
    // The price-type entries the dialog offers.
    QStringList PriceTypes()
    {
        QStringList entries;
        // A new dialog is built on each call, after the caller has set the station's flags.
        CBasketAddEditDlg dlg(frame);
        ModalScript script;
        script.Then([&](const Modal& m) {
            // If the box is missing the list stays empty and the dialog is still ended, so the
            // caller's comparison fails instead of DoModal waiting on.
            if (auto* box = m.wnd ? m.wnd->GetDlgItemAs<CComboBox>(int(IdcBiPriceType)) : nullptr)
                for (int i = 0; i < box->GetCount(); ++i)
                    entries << box->GetLBText(i);
            m.End(IDCANCEL);
        });
        dlg.DoModal();
        return entries;
    }
    CBaseApp app;
};

TEST_F(BasketItemDlgTest, TheShortStopTypesNeedTheRightAndTheServersStops)
{
    const QStringList plain{"<Default>", "<None>", "STP", "STP LMT", "CLO"};
    const struct {
        bool right;
        bool serverStops;
        QStringList entries;
    } cases[] = {
        {false, false, plain},
        {true, false, plain},
        {false, true, plain},
        {true, true, plain + QStringList{"S-STP", "S-STP LMT"}},
    };
    for (const auto& c : cases) {
        // Both branches are needed: the second case sets bit 8 and the third must run without it.
        if (c.right)
            Global().m_stationCfg.m_features[0] |= 1u << 8;
        else
            Global().m_stationCfg.m_features[0] &= ~(1u << 8);
        Global().m_loginReplyFlags = c.serverStops ? 1 : 0;
        // The lists are compared in order, so the S-STP types must come last. A failure prints the
        // two flags as digits, such as 10 for the right without the server's stops.
        EXPECT_EQ(PriceTypes(), c.entries) << c.right << c.serverStops;
    }
}

// The TIF list shows the day order in the language; the row taken keeps the day code.
TEST_F(BasketItemDlgTest, TheTifListShowsTheDayWordAndTheRowKeepsTheDayCode)
{
    // Puts English back even when an ASSERT leaves the test early.
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (const TestLanguageDay& l : kTestLanguageDays) {
        SCOPED_TRACE(l.chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(l.chinese));
        const QString day = QString::fromUtf16(l.day);
        CBasketAddEditDlg dlg(frame);
        dlg.m_item.Symbol = QStringLiteral("IBM");
        // Starting from GTC makes the later DAY a real change, not the value the row already had.
        dlg.m_item.Tif = QStringLiteral("GTC");
        QStringList entries;
        QString picked;
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* box = m.wnd ? m.wnd->GetDlgItemAs<CComboBox>(int(IdcBiTif)) : nullptr;
            ASSERT_NE(box, nullptr);
            for (int i = 0; i < box->GetCount(); ++i)
                entries << box->GetLBText(i);
            // Read before the selection moves, so it shows what the dialog took from the item.
            picked = box->GetWindowText();
            box->SetCurSel(box->FindStringExact(-1, day));
            m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // first() needs a non-empty list.
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(entries.first(), day);
        EXPECT_EQ(picked, "GTC");
        EXPECT_EQ(dlg.m_item.Tif, "DAY");
    }
}

} // namespace

namespace {

// The Qty spin steps the quantity by the order-entry quantity step, never below 0.
TEST_F(BasketItemDlgTest, TheQuantityStepsByTheQuantityStep)
{
    CSettingsStore* store = Global().m_pSettingsStore;
    ASSERT_NE(store, nullptr);
    const int before = store->m_QtyInc;
    // The settings store is shared, so the trader's step is put back on every way out of the test.
    const ScopeExit restore([store, before] { store->m_QtyInc = before; });
    store->m_QtyInc = 50;
    CBasketAddEditDlg dlg(frame);
    dlg.m_item.Symbol = QStringLiteral("IBM");
    dlg.m_item.Quantity = QStringLiteral("100");
    QStringList seen;
    ModalScript script;
    script.Then([&](const Modal& m) {
        CPriceCombo* qty = CPriceSpinCombo::ComboAt(m.wnd, int(IdcBiQty));
        ASSERT_NE(qty, nullptr);
        QWidget* edit = qty->GetEdit().GetWidget();
        qty->GetEdit().SetFocus();
        // From 100 with a step of 50, Up gives 150, then the Downs give 100, 50 and 0; the fourth
        // Down shows that the quantity stays at 0.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
            KeyTo(edit, key);
            seen << qty->GetEdit().GetWindowText();
        }
        m.End(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(seen, (QStringList{"150", "100", "50", "0", "0"}));
}

} // namespace
