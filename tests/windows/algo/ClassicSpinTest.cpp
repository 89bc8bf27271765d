// The spin buttons of the classic algo dialogs: the up arrow adds, the down arrow takes away, each
// field within its limits; Display quantity steps by the order-entry quantity step from a floor of 100,
// the price by the order-entry price step.
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "core/global/Global.h"
#include "controls/PriceSpinCombo.h"
#include "platformgui/UpDown.h"
#include "windows/algo/ClassicCreateDlg.h"
#include "windows/algo/ClassicIds.h"
#include "windows/algo/ClassicImportDlg.h"
#include "windows/algo/ClassicImportIds.h"

namespace {

class ClassicSpins : public MenuWindowsTest {};

struct SpinCase {
    UINT spin, edit;
    const char* from;
    int arrow; // 1 the up arrow, -1 the down arrow
    const char* to;
};

// Each case on the dialog as the trader meets it: the field's text, one click on the arrow.
void RunSpins(CDialog& dialog, const std::vector<SpinCase>& cases)
{
    ModalScript script;
    script.Then([&](const Modal& m) {
        ASSERT_NE(m.wnd, nullptr);
        for (const SpinCase& c : cases) {
            auto* spin = m.wnd->GetDlgItemAs<CSpinButtonCtrl>(int(c.spin));
            ASSERT_NE(spin, nullptr) << c.spin;
            m.wnd->SetDlgItemText(c.edit, QString::fromLatin1(c.from));
            spin->Step(c.arrow);
            EXPECT_EQ(m.wnd->GetDlgItemText(c.edit), c.to) << "field " << c.edit << " from '" << c.from << "' arrow " << c.arrow;
        }
        m.End(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Done());
}

TEST_F(ClassicSpins, TheUpArrowAddsAndTheDownArrowTakesAwayWithinEachFieldsLimits)
{
    CSettingsStore* store = Global().m_pSettingsStore;
    ASSERT_NE(store, nullptr);
    store->m_QtyInc = 250;
    using namespace ClassicImportIds;
    CAoeImportDlg import;
    RunSpins(import, {
                         {IdcAoeDfSlicesSpin, IdcAoeDfSlices, "5", 1, "6"},
                         {IdcAoeDfSlicesSpin, IdcAoeDfSlices, "5", -1, "4"},
                         {IdcAoeDfSlicesSpin, IdcAoeDfSlices, "0", -1, "0"},
                         {IdcAoeDfMinVolSpin, IdcAoeDfMinVol, "9", 1, "10"},
                         {IdcAoeDfMaxVolSpin, IdcAoeDfMaxVol, "100", 1, "100"},
                         {IdcAoeDfMaxVolSpin, IdcAoeDfMaxVol, "20", -1, "19"},
                         {IdcAoeDfDurationSpin, IdcAoeDfDuration, "1000", 1, "1000"},
                         {IdcAoeDfDurationSpin, IdcAoeDfDuration, "30", 1, "31"},
                         {IdcAoeDfDisplaySpin, IdcAoeDfDisplay, "500", 1, "750"},
                         {IdcAoeDfDisplaySpin, IdcAoeDfDisplay, "300", -1, "100"},
                         {IdcAoeDfDisplaySpin, IdcAoeDfDisplay, "", -1, "100"},
                     });
    // The price entry steps by the order entry's price step.
    store->m_PriceInc = 0.05;
    {
        CAoeImportDlg dialog;
        QStringList shown;
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* price = m.wnd->GetDlgItemAs<CPriceSpinCombo>(int(IdcAoeDfPrice));
            ASSERT_NE(price, nullptr);
            for (int arrow : {1, 1, -1}) {
                price->SetWindowText(QStringLiteral("10.00"));
                price->GetSpin().Step(arrow);
                shown << price->GetWindowText();
            }
            m.End(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("10.05"), QStringLiteral("10.05"), QStringLiteral("9.95")}));
    }
    CAoeCreateOrderDlg create;
    RunSpins(create, {
                         {ClassicIds::IdcAoeCrCountSpin, ClassicIds::IdcAoeCrCount, "3", 1, "4"},
                         {ClassicIds::IdcAoeCrCountSpin, ClassicIds::IdcAoeCrCount, "3", -1, "2"},
                         {ClassicIds::IdcAoeCrQtySpin, ClassicIds::IdcAoeCrQty, "1000", 1, "1250"},
                         {ClassicIds::IdcAoeCrQtySpin, ClassicIds::IdcAoeCrQty, "1000", -1, "750"},
                     });
}

} // namespace
