#include "windows/hotkeys/OesKeyboardPg.h"

#include "app/settings/SettingsStore.h"
#include "app/settings/SettingsStore.h"
#include "core/global/NumberFormat.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"

namespace {
const QString kKeyboardMisc = QStringLiteral("OES-Misc");
const QString kKeyboardGeneral = QStringLiteral("OES-General");
} // namespace

COesKeyboardPg::COesKeyboardPg() : CPropertyPage(TemplateId)
{
    MapCommand(IdEnterXmit, [this] { UpdateControls(); });
    MapCommand(IdNumPadQty, [this] { UpdateControls(); });
}

void COesKeyboardPg::LoadFrom(const CSettingsStore& s)
{
    m_nQtyInc = s.m_QtyInc;
    m_nOptQtyInc = s.m_OptQtyInc;
    m_dPriceIncs = {s.m_PriceInc, s.m_PriceIncLR, s.m_PriceIncShift, s.m_PriceIncLRShift};
    m_dOptPriceIncs = {s.m_OptPriceInc, s.m_OptPriceIncLR, s.m_OptPriceIncShift, s.m_OptPriceIncLRShift};
    m_bTransmitKey = s.m_TransmitKey;
    m_bEnterXmit = s.m_EnterXmit;
    m_bEnterXmitSymbol = s.m_EnterXmitSymbol;
    m_bNumPadQty = s.m_NumPadQty;
    m_bQuickOeQty = s.m_QuickOeQty;
    m_bAlphaSym = s.m_AlphaSym;
}

bool COesKeyboardPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (int id : {int(IdQtyInc), int(IdOptQtyInc)}) OeMisc::FillCombo(GetDlgItemAs<CComboBox>(id), {LoadResString(OeMisc::TextPosition)});
    for (int id : EquityPriceIds) OeMisc::SetUpPriceStepCombo(GetDlgItemAs<CComboBox>(id));
    for (int id : OptionPriceIds) OeMisc::SetUpPriceStepCombo(GetDlgItemAs<CComboBox>(id));
    ShowValues();
    return true;
}

void COesKeyboardPg::ShowQty(int id, int value)
{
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
    CheckDlgButton(IdTransmitKey, m_bTransmitKey);
    CheckDlgButton(IdEnterXmit, m_bEnterXmit);
    CheckDlgButton(IdEnterXmitSymbol, m_bEnterXmitSymbol);
    CheckDlgButton(IdNumPadQty, m_bNumPadQty);
    CheckDlgButton(IdQuickOeQty, m_bQuickOeQty);
    CheckDlgButton(IdAlphaSym, m_bAlphaSym);
    UpdateControls();
}

void COesKeyboardPg::UpdateControls()
{
    GetDlgItem(IdEnterXmitSymbol)->EnableWindow(IsDlgButtonChecked(IdEnterXmit) != 0);
    GetDlgItem(IdQuickOeQty)->EnableWindow(IsDlgButtonChecked(IdNumPadQty) != 0);
}

void COesKeyboardPg::OnRestoreDefaults()
{
    m_bTransmitKey = true;
    m_bEnterXmit = m_bEnterXmitSymbol = m_bNumPadQty = m_bQuickOeQty = m_bAlphaSym = false;
    m_nQtyInc = 100;
    m_nOptQtyInc = 1;
    m_dPriceIncs = {0.01, 0, 0, 0};
    m_dOptPriceIncs = {0.05, 0, 0, 0};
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
    if (text == LoadResString(OeMisc::TextPosition)) {
        value = -1;
        return true;
    }
    int v = 0;
    if (!OeMisc::ReadIntItem(*this, id, v)) return false;
    if (v < 0)
        return OeMisc::Refuse(*this, LoadResString(OeMisc::TextQtyIncNegative), LoadResString(OeMisc::TextMiscCaption),
                              id);
    value = v;
    return true;
}

bool COesKeyboardPg::OnKillActive()
{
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
    m_bTransmitKey = IsDlgButtonChecked(IdTransmitKey) != 0;
    m_bEnterXmit = IsDlgButtonChecked(IdEnterXmit) != 0;
    m_bEnterXmitSymbol = IsDlgButtonChecked(IdEnterXmitSymbol) != 0;
    m_bNumPadQty = IsDlgButtonChecked(IdNumPadQty) != 0;
    m_bQuickOeQty = IsDlgButtonChecked(IdQuickOeQty) != 0;
    m_bAlphaSym = IsDlgButtonChecked(IdAlphaSym) != 0;
    return true;
}

void COesKeyboardPg::SaveTo(CSettingsStore& s)
{
    s.m_TransmitKey = m_bTransmitKey;
    s.m_EnterXmit = m_bEnterXmit;
    s.m_EnterXmitSymbol = m_bEnterXmitSymbol;
    s.m_NumPadQty = m_bNumPadQty;
    s.m_QuickOeQty = m_bQuickOeQty;
    s.m_AlphaSym = m_bAlphaSym;
    s.m_QtyInc = m_nQtyInc;
    s.m_PriceInc = m_dPriceIncs[0];
    s.m_PriceIncLR = m_dPriceIncs[1];
    s.m_PriceIncShift = m_dPriceIncs[2];
    s.m_PriceIncLRShift = m_dPriceIncs[3];
    s.m_OptQtyInc = m_nOptQtyInc;
    s.m_OptPriceInc = m_dOptPriceIncs[0];
    s.m_OptPriceIncLR = m_dOptPriceIncs[1];
    s.m_OptPriceIncShift = m_dOptPriceIncs[2];
    s.m_OptPriceIncLRShift = m_dOptPriceIncs[3];

    const QString& file = SettingsFiles().m_desktopFile;
    const std::pair<const char*, bool> flags[] = {{"TransmitKey", m_bTransmitKey}, {"EnterXmit", m_bEnterXmit},
                                                  {"EnterXmitSymbol", m_bEnterXmitSymbol},
                                                  {"NumPadQty", m_bNumPadQty},     {"QuickOeQty", m_bQuickOeQty},
                                                  {"AlphaSym", m_bAlphaSym}};
    for (const auto& [key, on] : flags) WriteIniInt(kKeyboardMisc, QLatin1String(key), on ? 1 : 0, file);
    WriteIniInt(kKeyboardGeneral, QStringLiteral("QtyInc"), m_nQtyInc, file);
    const char* const priceKeys[] = {"PriceInc", "PriceIncLR", "PriceIncShift", "PriceIncLRShift"};
    for (int i = 0; i < 4; ++i) WriteIniDouble(kKeyboardGeneral, QLatin1String(priceKeys[i]), m_dPriceIncs[i], file);
    WriteIniInt(kKeyboardGeneral, QStringLiteral("OptQtyInc"), m_nOptQtyInc, file);
    for (int i = 0; i < 4; ++i)
        WriteIniDouble(kKeyboardGeneral, QStringLiteral("Opt") + QLatin1String(priceKeys[i]), m_dOptPriceIncs[i], file);
    // The order windows' key handling reads these from the global object.
    s.ReapplyToGlobal();
}
