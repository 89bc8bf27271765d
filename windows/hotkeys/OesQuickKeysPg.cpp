/*
 * Carries four price steps and four quantity steps between the store, the page's arrays and the
 * controls, almost wholly through m_binding. OnKillActive checks the quantities before the binding
 * reads the controls, and SaveTo writes what the arrays hold.
 */
#include "windows/hotkeys/OesQuickKeysPg.h"

#include "app/settings/SettingsStore.h"
#include "platform/WireFormat.h"
#include "platform/UserNumber.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"

namespace {
// A price step as the editable list shows it: no text for 0; read as the number it starts with.
const CSettingsBinding::CConverter QuickKeysPriceStep = {
    [](const QVariant& value) {
        // Twelve significant digits hide binary rounding, so 0.1 shows as 0.1; a step of 0 gives
        // "0" and is replaced by an empty text.
        const QString text = UserNumber::FromPlain(Wire::FormatDoubleText(value.toDouble(), 12, 'g'));
        return QVariant(text == QLatin1String("0") ? QString() : text);
    },
    [](const QVariant& shown) { return QVariant(OeMisc::LeadingNumber(shown.toString())); },
};
} // namespace

COesQuickKeysPg::COesQuickKeysPg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // The index i picks the element of the store's array that belongs to this control.
    for (size_t i = 0; i < PriceIds.size(); ++i)
        m_binding.Bind(PriceIds[i], C::ComboEdit, m_dPriceIncs[i], &S::m_PriceIncs, i, &QuickKeysPriceStep);
    for (size_t i = 0; i < QtyIds.size(); ++i) m_binding.Bind(QtyIds[i], C::Edit, m_nQtyIncs[i], &S::m_QtyIncs, i);
}

void COesQuickKeysPg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
}

bool COesQuickKeysPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (int id : PriceIds) OeMisc::SetUpPriceStepCombo(GetDlgItemAs<CComboBox>(id));
    m_binding.Show(*this);
    return true;
}

void COesQuickKeysPg::OnRestoreDefaults()
{
    m_binding.RestoreDefaults();
    m_binding.Show(*this);
}

bool COesQuickKeysPg::OnKillActive()
{
    int qty = 0;
    // qty is a scratch value: the loop only validates, so a refusal leaves both arrays unchanged.
    for (int id : QtyIds)
        if (!OeMisc::ReadIntItem(*this, id, qty)) return false;
    m_binding.Read(*this);
    return true;
}

void COesQuickKeysPg::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
}
