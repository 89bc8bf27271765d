#include "windows/options/orderentry/OptionsOeSettingsPages.h"

#include <QLatin1String>

#include "controls/SwSettingsSheet.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {
constexpr std::pair<const char*, UINT> kOoeL2ExchangeBoxes[] = {
    {"AMEX", IdcOoeL2Amex}, {"BOSX", IdcOoeL2Bosx}, {"CBOE", IdcOoeL2Cboe}, {"C2", IdcOoeL2C2},
    {"ISE", IdcOoeL2Ise},   {"PSEX", IdcOoeL2Psex}, {"PHLX", IdcOoeL2Phlx}, {"NASD", IdcOoeL2Nasd},
    {"NQBX", IdcOoeL2Nqbx}, {"BATS", IdcOoeL2Bats}, {"MIAX", IdcOoeL2Miax}, {"GEM", IdcOoeL2Gem},
    {"MCRY", IdcOoeL2Mcry}, {"EDGO", IdcOoeL2Edgo}, {"MPRL", IdcOoeL2Mprl}};
} // namespace

COptionsOeL2Pg::COptionsOeL2Pg() : CPropertyPage(IddOoeL2Page)
{
    m_exchanges.fill(true);
    m_placed.Place<CColourButton>(this, IdcOoeL2SpecBack);
    m_placed.Place<CColourButton>(this, IdcOoeL2SpecText);
    MapCommand(IdcOoeL2HiliteSpec, [this] { ShowSpecState(); });
}

UINT COptionsOeL2Pg::ExchangeControl(int exchange)
{
    const char* name = OptionsOeExchanges::All()[size_t(exchange)].name;
    for (const auto& [boxName, id] : kOoeL2ExchangeBoxes)
        if (QLatin1String(boxName) == QLatin1String(name)) return id;
    return 0;
}

bool COptionsOeL2Pg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const QString automatic = LoadResString(IdsOoeDefaultColour);
    const std::pair<UINT, COLORREF> defaults[] = {{IdcOoeL2SpecBack, DefaultSpecBack},
                                                  {IdcOoeL2SpecText, DefaultSpecText}};
    for (const auto& [id, colour] : defaults) {
        auto* button = GetDlgItemAs<CColourButton>(int(id));
        button->SetDefaultColour(colour);
        button->SetDefaultText(automatic);
    }
    ShowValues();
    return true;
}

void COptionsOeL2Pg::ShowValues()
{
    CheckDlgButton(IdcOoeL2ShowSeconds, m_showSeconds ? 1 : 0);
    CheckDlgButton(IdcOoeL2Autosize, m_autosizeColumns ? 1 : 0);
    CheckDlgButton(IdcOoeL2HiliteSpec, m_hiliteSpecific ? 1 : 0);
    GetDlgItemAs<CColourButton>(IdcOoeL2SpecBack)->SetColour(m_specBack);
    GetDlgItemAs<CColourButton>(IdcOoeL2SpecText)->SetColour(m_specText);
    for (int i = 0; i < OptionsOeExchanges::Count; ++i)
        if (const UINT id = ExchangeControl(i)) CheckDlgButton(int(id), m_exchanges[size_t(i)] ? 1 : 0);
    ShowSpecState();
}

void COptionsOeL2Pg::ShowSpecState()
{
    const bool on = IsDlgButtonChecked(IdcOoeL2HiliteSpec) != 0;
    for (UINT id : {IdcOoeL2SpecBack, IdcOoeL2SpecText})
        GetDlgItem(int(id))->EnableWindow(on);
}

void COptionsOeL2Pg::OnRestoreDefaults()
{
    m_showSeconds = false;
    m_autosizeColumns = true;
    m_hiliteSpecific = false;
    m_specBack = DefaultSpecBack;
    m_specText = DefaultSpecText;
    m_exchanges.fill(true);
    ShowValues();
    SetModified();
}

bool COptionsOeL2Pg::OnKillActive()
{
    const auto checked = [this](UINT id) { return IsDlgButtonChecked(int(id)) != 0; };
    m_showSeconds = checked(IdcOoeL2ShowSeconds);
    m_autosizeColumns = checked(IdcOoeL2Autosize);
    m_hiliteSpecific = checked(IdcOoeL2HiliteSpec);
    m_specBack = GetDlgItemAs<CColourButton>(IdcOoeL2SpecBack)->GetColour();
    m_specText = GetDlgItemAs<CColourButton>(IdcOoeL2SpecText)->GetColour();
    for (int i = 0; i < OptionsOeExchanges::Count; ++i)
        if (const UINT id = ExchangeControl(i)) m_exchanges[size_t(i)] = checked(id);
    return CPropertyPage::OnKillActive();
}

bool RunOptionsOeSettings(COptionsOeView& view, const std::function<void(COptionsOeL2Pg&)>& beforeRun)
{
    CSwSettingsSheet sheet(IdsOoeCaption, &view.Frame());
    COptionsOeL2Pg levelTwo;
    view.FillSettingsPages(levelTwo);
    sheet.AddPage(&levelTwo);
    if (beforeRun) beforeRun(levelTwo);
    sheet.SetApplyHandler([&] {
        view.TakeSettingsPages(levelTwo);
        return true;
    });
    if (sheet.DoModal() != IDOK) return false;
    view.TakeSettingsPages(levelTwo);
    return true;
}
