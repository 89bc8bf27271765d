#include "windows/hotkeys/OesQuickKeysPg.h"

#include <QStringList>

#include "app/settings/SettingsStore.h"
#include "core/session/IniTranslate.h"
#include "platform/WireFormat.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"

COesQuickKeysPg::COesQuickKeysPg() : CPropertyPage(TemplateId) {}

void COesQuickKeysPg::LoadFrom(const CSettingsStore& s)
{
    for (int i = 0; i < 4; ++i) {
        m_strPriceIncs[i] = Wire::FormatDoubleText(s.m_PriceIncs[i], 12, 'g');
        m_nQtyIncs[i] = s.m_QtyIncs[i];
    }
}

bool COesQuickKeysPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (int id : PriceIds) OeMisc::SetUpPriceStepCombo(GetDlgItemAs<CComboBox>(id));
    ShowValues();
    return true;
}

void COesQuickKeysPg::ShowValues()
{
    for (int i = 0; i < 4; ++i) {
        CComboBox* combo = GetDlgItemAs<CComboBox>(PriceIds[i]);
        combo->SetCurSel(-1);
        combo->SetWindowText(m_strPriceIncs[i] == QLatin1String("0") ? QString() : m_strPriceIncs[i]);
        SetDlgItemText(QtyIds[i], QString::number(m_nQtyIncs[i]));
    }
}

void COesQuickKeysPg::OnRestoreDefaults()
{
    m_strPriceIncs = {Wire::FormatDoubleText(0.01, 2, 'f'), QString(), QString(), QString()};
    m_nQtyIncs = {100, 0, 0, 0};
    ShowValues();
}

bool COesQuickKeysPg::OnKillActive()
{
    std::array<int, 4> qtys{};
    for (int i = 0; i < 4; ++i)
        if (!OeMisc::ReadIntItem(*this, QtyIds[i], qtys[i])) return false;
    m_nQtyIncs = qtys;
    for (int i = 0; i < 4; ++i) m_strPriceIncs[i] = OeMisc::ComboText(GetDlgItemAs<CComboBox>(PriceIds[i])).trimmed();
    return true;
}

void COesQuickKeysPg::SaveTo(CSettingsStore& s)
{
    QStringList prices, qtys;
    for (int i = 0; i < 4; ++i) {
        s.m_PriceIncs[i] = OeMisc::LeadingNumber(m_strPriceIncs[i]);
        s.m_QtyIncs[i] = m_nQtyIncs[i];
        prices << Wire::FormatDoubleText(s.m_PriceIncs[i], 12, 'g');
        qtys << QString::number(m_nQtyIncs[i]);
    }
    const QString section = QStringLiteral("OES-QuickKeys");
    WriteIniString(section, QStringLiteral("PriceIncs"), prices.join(QLatin1Char(',')), s.m_globalIni);
    WriteIniString(section, QStringLiteral("QtyIncs"), qtys.join(QLatin1Char(',')), s.m_globalIni);
}
