/*
 * Moves the keyboard options between the settings store, the page's members and the dialog
 * controls. The constructor ties each member to a store field through m_binding; LoadFrom and
 * SaveTo carry values between the store and the members, while ShowValues and OnKillActive carry
 * them between the members and the controls. The quantity and price steps have their own show and
 * read code, because a quantity can also be the position and a price is either a list entry or
 * free text. SaveTo writes what the members hold, so edits count only after OnKillActive has
 * accepted them.
 */
#include "windows/hotkeys/OesKeyboardPg.h"

#include <algorithm>
#include <array>
#include <climits>

#include "app/settings/SettingsStore.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"

COesKeyboardPg::COesKeyboardPg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written. The increments are shown and read by the page's own code.
    m_binding.Bind(IdTransmitKey, C::Check, m_bTransmitKey, &S::m_TransmitKey);
    m_binding.Bind(IdEnterXmit, C::Check, m_bEnterXmit, &S::m_EnterXmit);
    m_binding.Bind(IdEnterXmitSymbol, C::Check, m_bEnterXmitSymbol, &S::m_EnterXmitSymbol);
    m_binding.Bind(IdNumPadQty, C::Check, m_bNumPadQty, &S::m_NumPadQty);
    m_binding.Bind(IdQuickOeQty, C::Check, m_bQuickOeQty, &S::m_QuickOeQty);
    m_binding.Bind(IdAlphaSym, C::Check, m_bAlphaSym, &S::m_AlphaSym);
    // Index i must mean the same step here, in EquityPriceIds and in m_dPriceIncs, or a value ends
    // up under another step's key.
    const std::array<double S::*, 4> prices = {&S::m_PriceInc, &S::m_PriceIncLR, &S::m_PriceIncShift,
                                               &S::m_PriceIncLRShift};
    const std::array<double S::*, 4> optPrices = {&S::m_OptPriceInc, &S::m_OptPriceIncLR, &S::m_OptPriceIncShift,
                                                  &S::m_OptPriceIncLRShift};
    m_binding.Bind(IdQtyInc, C::None, m_nQtyInc, &S::m_QtyInc);
    for (size_t i = 0; i < prices.size(); ++i)
        m_binding.Bind(EquityPriceIds[i], C::None, m_dPriceIncs[i], prices[i]);
    m_binding.Bind(IdOptQtyInc, C::None, m_nOptQtyInc, &S::m_OptQtyInc);
    for (size_t i = 0; i < optPrices.size(); ++i)
        m_binding.Bind(OptionPriceIds[i], C::None, m_dOptPriceIncs[i], optPrices[i]);
    MapCommand(IdEnterXmit, [this] { UpdateControls(); });
    MapCommand(IdNumPadQty, [this] { UpdateControls(); });
}

void COesKeyboardPg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
}

bool COesKeyboardPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The position text is the sole entry and so has index 0, which ShowQty relies on.
    for (int id : {int(IdQtyInc), int(IdOptQtyInc)}) OeMisc::FillCombo(GetDlgItemAs<CComboBox>(id), {LoadResString(OeMisc::TextPosition)});
    for (int id : EquityPriceIds) OeMisc::SetUpPriceStepCombo(GetDlgItemAs<CComboBox>(id));
    for (int id : OptionPriceIds) OeMisc::SetUpPriceStepCombo(GetDlgItemAs<CComboBox>(id));
    ShowValues();
    return true;
}

void COesKeyboardPg::ShowQty(int id, int value)
{
    // -1 stands for the position and selects entry 0; a value such as 100 is put in as the text
    // "100".
    if (value == -1)
        GetDlgItemAs<CComboBox>(id)->SetCurSel(0);
    else
        OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(id), QString::number(value));
}

void COesKeyboardPg::ShowPrice(int id, double value)
{
    CComboBox* combo = GetDlgItemAs<CComboBox>(id);
    const double* steps = OeMisc::PriceStepValues();
    for (int i = 0; i < OeMisc::PriceStepCount; ++i) {
        // Exact comparison of doubles: a value that differs from the table in its last bit falls
        // through and is shown as text.
        if (steps[i] == value) {
            combo->SetCurSel(i);
            return;
        }
    }
    combo->SetCurSel(-1);
    combo->SetWindowText(NumberFormat().FormatNumber(value, 0, 8, false));
}

void COesKeyboardPg::ShowValues()
{
    ShowQty(IdQtyInc, m_nQtyInc);
    ShowQty(IdOptQtyInc, m_nOptQtyInc);
    for (int i = 0; i < 4; ++i) {
        ShowPrice(EquityPriceIds[i], m_dPriceIncs[i]);
        ShowPrice(OptionPriceIds[i], m_dOptPriceIncs[i]);
    }
    // The check boxes have to be set before UpdateControls, which takes the enabled state of two
    // dependent boxes from them.
    m_binding.Show(*this);
    UpdateControls();
}

void COesKeyboardPg::UpdateControls()
{
    GetDlgItem(IdEnterXmitSymbol)->EnableWindow(IsDlgButtonChecked(IdEnterXmit) != 0);
    GetDlgItem(IdQuickOeQty)->EnableWindow(IsDlgButtonChecked(IdNumPadQty) != 0);
}

void COesKeyboardPg::OnRestoreDefaults()
{
    m_binding.RestoreDefaults();
    ShowValues();
    // The steps besides up/down show empty.
    for (int i = 1; i < 4; ++i) {
        for (int id : {EquityPriceIds[i], OptionPriceIds[i]}) {
            GetDlgItemAs<CComboBox>(id)->SetCurSel(-1);
            GetDlgItemAs<CComboBox>(id)->SetWindowText(QString());
        }
    }
}

bool COesKeyboardPg::ReadQty(int id, int& value)
{
    const QString text = OeMisc::ComboText(GetDlgItemAs<CComboBox>(id)).trimmed();
    // The position text is the one way to get -1: a typed "-1" goes on to the check below and is
    // refused as negative.
    if (text == LoadResString(OeMisc::TextPosition)) {
        value = -1;
        return true;
    }
    // Its integer value: the whole text in the user's grouping, else the number it begins with (a
    // text that is no number is 0).
    qint64 whole = 0;
    // The clamp comes before the cast, since converting a double beyond the range of qint64 is
    // undefined.
    if (!UserNumber::ReadWhole(text, whole)) whole = qint64(std::clamp(UserNumber::Leading(text), -2e9, 2e9));
    // ReadWhole can deliver more than an int holds: 3000000000 becomes 2147483647.
    const int v = int(std::clamp<qint64>(whole, INT_MIN, INT_MAX));
    if (v < 0)
        return WarnAndFocus(LoadResString(OeMisc::TextQtyIncNegative), LoadResString(OeMisc::TextMiscCaption), id);
    value = v;
    return true;
}

bool COesKeyboardPg::OnKillActive()
{
    // Everything is read into locals first, so a refused quantity, even the second one, leaves the
    // members as they were.
    int qty = 0;
    if (!ReadQty(IdQtyInc, qty)) return false;
    std::array<double, 4> prices{};
    for (int i = 0; i < 4; ++i) prices[i] = OeMisc::LeadingNumber(OeMisc::ComboText(GetDlgItemAs<CComboBox>(EquityPriceIds[i])));
    int optQty = 0;
    if (!ReadQty(IdOptQtyInc, optQty)) return false;
    std::array<double, 4> optPrices{};
    for (int i = 0; i < 4; ++i) optPrices[i] = OeMisc::LeadingNumber(OeMisc::ComboText(GetDlgItemAs<CComboBox>(OptionPriceIds[i])));
    m_nQtyInc = qty;
    m_nOptQtyInc = optQty;
    m_dPriceIncs = prices;
    m_dOptPriceIncs = optPrices;
    m_binding.Read(*this);
    return true;
}

void COesKeyboardPg::SaveTo(CSettingsStore& s)
{
    // The store must hold the new values before it is reapplied.
    m_binding.Save(s);
    // The order windows' key handling reads these from the global object.
    s.ReapplyToGlobal();
}
