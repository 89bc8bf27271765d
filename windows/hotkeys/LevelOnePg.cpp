#include "windows/hotkeys/LevelOnePg.h"

#include <array>
#include <vector>

#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/TabOrderDlg.h"

CLevelOnePg::CLevelOnePg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // The prefill lists are filled and checked by OePage's prefill helpers.
    const std::array<int S::*, OePage::PrefillListCount> prefill = {
        &S::m_L1ClearAction, &S::m_L1AfterAction, &S::m_L1AfterFocus, &S::m_L1PosChg, &S::m_L1SymAcctChg};
    for (int i = 0; i < OePage::PrefillListCount; ++i)
        m_binding.Bind(OePage::PrefillIds[i], C::ComboIndex, m_nPrefill[i], prefill[size_t(i)]);
    m_binding.Bind(IdOpenTasChart, C::Check, m_bOpenTasChart, &S::m_L1OpenTasChart);
    m_binding.Bind(IdAutoLink, C::Check, m_bAutoLink, &S::m_L1AutoLink);
    m_binding.Bind(IdColorCtrls, C::Check, m_bColorCtrls, &S::m_L1ColorCtrls);
    m_tabOrder.fill(CSettingsStore::CTabOrderEntry());
    MapCommand(IdOpenTasChart, [this] { OnOpenTasChart(); });
    MapCommand(IdTabOrder, [this] { OnTabOrder(); });
    MapUpdateCommandUI(IdAutoLink, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdOpenTasChart) != 0); });
}

void CLevelOnePg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    m_tabOrder = s.m_L1TabOrder;
}

bool CLevelOnePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowValues();
    return true;
}

void CLevelOnePg::ShowValues()
{
    // The lists need their entries before the binding can select an index in them, and the enabled
    // states come last because they depend on the checks just shown.
    OePage::FillPrefill(this, OePage::PrefillKind::LevelOne);
    m_binding.Show(*this);
    OePage::UpdateControls(this);
}

void CLevelOnePg::OnOpenTasChart()
{
    // Linking follows the opening of the two windows: on with it, off without it.
    CheckDlgButton(IdAutoLink, IsDlgButtonChecked(IdOpenTasChart));
    OePage::UpdateControls(this);
}

void CLevelOnePg::OnTabOrder()
{
    CTabOrderDlg dlg;
    dlg.m_nWindowKind = CTabOrderDlg::LevelOneWindow;
    dlg.m_table = m_tabOrder;
    // The dialog works on its own copy, so Cancel leaves the page's table as it was.
    if (dlg.DoModal() == IDOK) m_tabOrder = dlg.m_table;
}

void CLevelOnePg::OnRestoreDefaults()
{
    m_binding.RestoreDefaults();
    CSettingsStore::ParseTabOrder(QLatin1String(DefaultTabOrder), m_tabOrder);
    // Without a dialog only the members change; OnInitDialog shows them later.
    if (IsCreated()) ShowValues();
}

bool CLevelOnePg::OnKillActive()
{
    // Refusing before the read keeps the members at their last accepted values.
    if (!OePage::CheckPrefill(this, OePage::Text(HotkeysIds::IDS_OE_CaptionLevelOne, "Order Entry Settings - Level I")))
        return false;
    m_binding.Read(*this);
    return true;
}

void CLevelOnePg::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
    SaveTabOrder(s);
}

void CLevelOnePg::SaveTabOrder(CSettingsStore& s)
{
    s.m_L1TabOrder = m_tabOrder;
    s.WriteKey(*CSettingsStore::KeyOf(&CSettingsStore::m_L1TabOrder));
}
