#include "windows/algo/AlgoOeSettingsDlg.h"

#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/AlgoBrokers.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "windows/algo/AlgoOeOrder.h"
#include "windows/algo/AlgoOeWindowIds.h"

using namespace AlgoOeWindowIds;

namespace {

void Choose(CComboBox* combo, const QString& text, bool editable)
{
    if (!combo) return;
    const int index = combo->FindStringExact(-1, text);
    if (index >= 0)
        combo->SetCurSel(index);
    else if (editable)
        combo->SetWindowText(text);
    else
        combo->SetCurSel(-1);
}

} // namespace

CAlgoOeSettingsDlg::CAlgoOeSettingsDlg(CWnd* owner) : CDialog(IddAlgoOeSettings, owner)
{
    m_placed.Place<CCheckListBox>(this, int(IdcAlgoOeSettingsColumns));
    MapNotify(IdcAlgoOeDest, CBN_SELCHANGE, [this] { FillStrategies(); });
}

CCheckListBox* CAlgoOeSettingsDlg::Columns() const
{
    return GetDlgItemAs<CCheckListBox>(IdcAlgoOeSettingsColumns);
}

bool CAlgoOeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CSettingsStore& store = CSettingsStore::CurrentOrDefaults();
    if (auto* dest = GetDlgItemAs<CComboBox>(IdcAlgoOeDest)) {
        for (const auto& d : GlobalCache().m_destProperties)
            if (d && d->m_Selected && d->m_Dest != QLatin1String("*") && d->m_Instrument == 'A' &&
                IsAlgoBroker(d->m_Dest) && dest->FindStringExact(-1, d->m_Dest) < 0)
                dest->AddString(d->m_Dest);
        Choose(dest, m_dest, false);
    }
    if (auto* account = GetDlgItemAs<CComboBox>(IdcAlgoOeAccount)) {
        for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
            if (!id.isEmpty()) account->AddString(id);
        Choose(account, m_account, true);
    }
    if (auto* tif = GetDlgItemAs<CComboBox>(IdcAlgoOeTif)) {
        // The words of the language; the defaults keep the codes.
        if (StationRights().GetLimitedAccountKind() == 'L') {
            tif->AddString(ShownAlgoOeTif(QStringLiteral("DAY")));
        } else {
            for (const char* t : {"DAY", "OPG", "IOC"})
                if (AlgoOeOffered(store.m_Tifs, QLatin1String(t))) tif->AddString(ShownAlgoOeTif(QLatin1String(t)));
            if (AlgoOeOffered(store.m_StopTypes, QStringLiteral("CLO")))
                tif->AddString(ShownAlgoOeTif(QStringLiteral("CLO")));
        }
        Choose(tif, ShownAlgoOeTif(m_tif), false);
    }
    if (auto* price = GetDlgItemAs<CComboBox>(IdcAlgoOeSettingsPrice)) {
        if (AlgoOeOffered(store.m_PriceChoices, QStringLiteral("MKT")))
            price->AddString(ShownPriceWords(QStringLiteral("MKT")));
        Choose(price, ShownPriceWords(m_price), true);
    }
    if (CCheckListBox* columns = Columns())
        for (int i = 0; i < CQuoteDlgBar::ColumnCount; ++i) {
            columns->AddString(CQuoteDlgBar::ColumnTitle(i));
            columns->SetCheck(i, m_widths[size_t(i)] > 0 ? 1 : 0);
        }
    SetDlgItemText(IdcAlgoOeQty, QString::number(m_qty));
    FillStrategies();
    Choose(GetDlgItemAs<CComboBox>(IdcAlgoOeStrategy), m_strategy, false);
    return true;
}

void CAlgoOeSettingsDlg::FillStrategies()
{
    auto* strategy = GetDlgItemAs<CComboBox>(IdcAlgoOeStrategy);
    if (!strategy) return;
    const QString shown = strategy->GetWindowText();
    strategy->ResetContent();
    // The list holds the brokers' own records: the broker is the name shown.
    for (const QString& s : AlgoStrategyNames(GetDlgItemText(IdcAlgoOeDest).trimmed()))
        strategy->AddString(s);
    int index = -1;
    for (int i = 0; i < strategy->GetCount(); ++i)
        if (strategy->GetLBText(i).compare(shown, Qt::CaseInsensitive) == 0) index = i;
    strategy->SetCurSel(index);
}

void CAlgoOeSettingsDlg::OnOK()
{
    bool ok = false;
    const qint32 qty = GetDlgItemText(IdcAlgoOeQty).trimmed().remove(u',').toInt(&ok);
    if (!ok || qty < 0) {
        if (CWnd* field = GetDlgItem(IdcAlgoOeQty)) field->SetFocus();
        return;
    }
    m_qty = qty;
    m_dest = GetDlgItemText(IdcAlgoOeDest).trimmed();
    m_strategy = GetDlgItemText(IdcAlgoOeStrategy).trimmed();
    m_price = PriceCodeOfShown(GetDlgItemText(IdcAlgoOeSettingsPrice).trimmed());
    m_account = GetDlgItemText(IdcAlgoOeAccount).trimmed();
    m_tif = AlgoOeTifCode(GetDlgItemText(IdcAlgoOeTif).trimmed());
    if (CCheckListBox* columns = Columns())
        for (int i = 0; i < CQuoteDlgBar::ColumnCount; ++i)
            m_columns[size_t(i)] = columns->GetCheck(i) == 1 ? 1 : 0;
    CDialog::OnOK();
}
