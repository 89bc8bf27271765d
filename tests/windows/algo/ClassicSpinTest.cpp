// The spin buttons of the classic algo dialogs: the up arrow adds, the down arrow takes away, each
// field within its limits; Display quantity steps by the order-entry quantity step from a floor of 100,
// the price by the order-entry price step.
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "core/global/Global.h"
#include "controls/PriceSpinCombo.h"
#include "platformgui/UpDown.h"
#include "common/WidgetKeys.h"
#include "windows/algo/ClassicCreateDlg.h"
#include "windows/algo/ClassicEditDlg.h"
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

// Typed key by key into a field of a dialog.
void TypeInto(CWnd& dialog, UINT id, const char* typed)
{
    CWnd* field = dialog.GetDlgItem(int(id));
    ASSERT_NE(field, nullptr) << id;
    field->SetWindowText(QString());
    field->SetFocus();
    QWidget* target = field->GetWidget()->focusProxy() ? field->GetWidget()->focusProxy() : field->GetWidget();
    if (auto* price = dialog.GetDlgItemAs<CPriceSpinCombo>(int(id))) target = price->GetEdit().GetWidget();
    for (const char ch : std::string(typed)) {
        const QChar c = QChar::fromLatin1(ch);
        const int key = ch == '-' ? int(Qt::Key_Minus) : ch == '.' ? int(Qt::Key_Period) : int(c.toUpper().unicode());
        KeyOnWidget(target, key, Qt::NoModifier, QString(c));
    }
}

struct TypedCase {
    UINT id;
    const char* typed;
    const char* shown;
};

// The fields of the classic dialogs take what they hold: quantities their digits and letters, the
// decimals four places and no minus where a negative is no value; the price is the price entry.
TEST_F(ClassicSpins, TheDialogFieldsTakeWhatTheyHold)
{
    CSettingsStore* store = Global().m_pSettingsStore;
    ASSERT_NE(store, nullptr);
    store->m_PriceInc = 0.05;
    const auto run = [](CDialog& dialog, const std::vector<TypedCase>& cases, UINT priceId) {
        ModalScript script;
        script.Then([&](const Modal& m) {
            if (!m.wnd) return ADD_FAILURE() << "no dialog", void();
            for (const TypedCase& c : cases) {
                TypeInto(*m.wnd, c.id, c.typed);
                EXPECT_EQ(m.wnd->GetDlgItemText(c.id), c.shown) << "field " << c.id << " typed '" << c.typed << "'";
            }
            if (auto* price = m.wnd->GetDlgItemAs<CPriceSpinCombo>(int(priceId))) {
                price->SetWindowText(QStringLiteral("10.00"));
                price->GetSpin().Step(1);
                EXPECT_EQ(price->GetWindowText(), "10.05");
            } else {
                ADD_FAILURE() << "the price is no price entry";
            }
            m.End(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_TRUE(script.Done());
    };
    using namespace ClassicImportIds;
    CAoeImportDlg import;
    run(import,
        {{IdcAoeDfDisplay, "2kx", "2000"}, {IdcAoeDfRatio, "-0.123456", "0.1234"}, {IdcAoeDfTargetPct, "12.5a", "12.5"}},
        IdcAoeDfPrice);
    // The number of splits takes digits only: no quantity letters.
    {
        CAoeCreateOrderDlg create;
        ModalScript script;
        script.Then([&](const Modal& m) {
            if (!m.wnd) return ADD_FAILURE() << "no dialog", void();
            TypeInto(*m.wnd, ClassicIds::IdcAoeCrCount, "3m");
            EXPECT_EQ(m.wnd->GetDlgItemText(ClassicIds::IdcAoeCrCount), "3");
            TypeInto(*m.wnd, ClassicIds::IdcAoeCrQty, "2k");
            EXPECT_EQ(m.wnd->GetDlgItemText(ClassicIds::IdcAoeCrQty), "2000");
            m.End(IDCANCEL);
        });
        create.DoModal();
        EXPECT_TRUE(script.Done());
    }
    CAoeEditOrderDlg edit(473);
    run(edit,
        {{IdcAoeEdQty, "5k", "5000"},
         {IdcAoeEdExecLmt, "1.234567", "1.2345"},
         {IdcAoeEdAvgLmt, "2x", "2"},
         {IdcAoeEdTargetPct, "7.77777", "7.7777"}},
        IdcAoeEdPrice);
}

} // namespace
