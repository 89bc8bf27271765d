/*
 * Presents a modal form of default order values that the caller has put in the public members, and
 * writes the edited values back to those members when OK is accepted. OnInitDialog fills the lists
 * from the global cache and the settings store, then selects the members' values in them. The
 * strategy list depends on the destination, so FillStrategies rebuilds it at start and again
 * whenever another destination is chosen. Price and time in force are kept as codes but shown as
 * words, and are translated in both directions. Only OnOK writes the members back, so a cancelled
 * dialog leaves them as the caller set them.
 */
#include "windows/algo/AlgoOeSettingsDlg.h"

#include <QGuiApplication>

#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/AlgoBrokers.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "controls/PriceSpinCombo.h"
#include "platformgui/MessageBox.h"
#include "windows/algo/AlgoOeOrder.h"
#include "windows/algo/AlgoOePanelIds.h"
#include "windows/algo/AlgoOeView.h"
#include "windows/algo/AlgoOeWindowIds.h"

using namespace AlgoOeWindowIds;

namespace {

// An editable combo shows a text its list lacks, while a plain one ends with nothing selected. An
// account missing from the cache therefore still appears, but an unknown time in force leaves its
// field blank.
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

// The strategies the dialog offers a broker: BAML's in the dialog's own order, the others as the window lists them.
QStringList SettingsStrategyNames(const QString& broker)
{
    if (broker == u"BAML")
        return {QStringLiteral("INSTINCT"), QStringLiteral("GETDONE"), QStringLiteral("BLOCKSEEKER"),
                QStringLiteral("VWAP"),     QStringLiteral("TWAP"),    QStringLiteral("POV"),
                QStringLiteral("IS"),       QStringLiteral("QMOC"),    QStringLiteral("SMA"),
                QStringLiteral("CUSTOM1"),  QStringLiteral("CUSTOM2"), QStringLiteral("CUSTOM3"),
                QStringLiteral("CUSTOM4")};
    return AlgoStrategyNames(broker);
}

} // namespace

CAlgoOeSettingsDlg::CAlgoOeSettingsDlg(CWnd* owner) : CDialog(IddAlgoOeSettings, owner)
{
    m_placed.Place<CCheckListBox>(this, int(IdcAlgoOeSettingsColumns));
    m_placed.Place<CPriceSpinCombo>(this, int(IdcAlgoOeSettingsPrice));
    m_qtyEdit.SubclassDlgItem(IdcAlgoOeQty, this);
    m_qtySpin.SubclassDlgItem(IdcAlgoOeQtySpin, this);
    MapNotifyMsg(IdcAlgoOeQtySpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        // Only the delta of the up-down is used; the quantity field does its own stepping. The
        // view passes the position's size and its default quantity in the last two places; a
        // dialog has no position, so it gives 0 and a fixed 100.
        m_qtyEdit.Step(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta, 0, 100);
        *result = 0;
    });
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
        // The cache can hold several entries with one destination name, so a name already in the
        // list is skipped.
        for (const auto& d : GlobalCache().m_destProperties)
            if (d && d->m_Selected && d->m_Dest != QLatin1String("*") && d->m_Instrument == 'A' &&
                IsAlgoBroker(d->m_Dest) && dest->FindStringExact(-1, d->m_Dest) < 0)
                dest->AddString(d->m_Dest);
        Choose(dest, m_dest, false);
    }
    if (auto* account = GetDlgItemAs<CComboBox>(IdcAlgoOeAccount)) {
        QStringList accounts;
        for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
            if (!id.isEmpty()) {
                account->AddString(id);
                accounts.append(id);
            }
        account->WidenDropTo(accounts);
        Choose(account, m_account, true);
    }
    if (auto* tif = GetDlgItemAs<CComboBox>(IdcAlgoOeTif)) {
        // The words of the language; the defaults keep the codes.
        if (StationRights().GetLimitedAccountKind() == 'L') {
            // For account kind 'L' DAY is the sole entry and the settings are not asked. A default
            // of IOC then matches nothing and the list starts with no selection.
            tif->AddString(ShownAlgoOeTif(QStringLiteral("DAY")));
        } else {
            for (const char* t : {"DAY", "OPG", "IOC"})
                if (AlgoOeOffered(store.m_Tifs, QLatin1String(t))) tif->AddString(ShownAlgoOeTif(QLatin1String(t)));
            if (AlgoOeOffered(store.m_StopTypes, QStringLiteral("CLO")))
                tif->AddString(ShownAlgoOeTif(QStringLiteral("CLO")));
        }
        Choose(tif, ShownAlgoOeTif(m_tif), false);
    }
    // The quantity and the price step by the order-entry settings' increments.
    m_qtyEdit.SetMin(0);
    // An increment of -1 is handed on unchanged; anything else is raised to at least 1, so 0
    // becomes 1 and 100 stays 100.
    m_qtyEdit.SetStep(store.m_QtyInc == -1 ? -1 : std::max(1, store.m_QtyInc));
    m_qtySpin.SetRange32(0, 32767);
    // Starts midway in the range, so the up-down can report steps in both directions without being
    // at an end.
    m_qtySpin.SetPos32(16383);
    if (auto* spinCombo = GetDlgItemAs<CPriceSpinCombo>(IdcAlgoOeSettingsPrice))
        CAlgoView::ApplyPriceSteps(spinCombo->GetEdit());
    if (CComboBox* price = CPriceSpinCombo::ComboAt(this, int(IdcAlgoOeSettingsPrice))) {
        if (AlgoOeOffered(store.m_PriceChoices, QStringLiteral("MKT")))
            price->AddString(ShownPriceWords(QStringLiteral("MKT")));
        // Chosen as editable, because a default price may be a number that no list entry matches.
        Choose(price, ShownPriceWords(m_price), true);
    }
    if (CCheckListBox* columns = Columns())
        for (int i = 0; i < CQuoteDlgBar::ColumnCount; ++i) {
            columns->AddString(CQuoteDlgBar::ColumnTitle(i));
            columns->SetCheck(i, m_widths[size_t(i)] > 0 ? 1 : 0);
        }
    SetDlgItemText(IdcAlgoOeQty, QString::number(m_qty));
    // The destination has to be selected before this call and the strategy after it: the list is
    // built from the destination shown, and m_strategy cannot be found in a list that is still
    // empty.
    FillStrategies();
    Choose(GetDlgItemAs<CComboBox>(IdcAlgoOeStrategy), m_strategy, false);
    return true;
}

void CAlgoOeSettingsDlg::FillStrategies()
{
    auto* strategy = GetDlgItemAs<CComboBox>(IdcAlgoOeStrategy);
    if (!strategy) return;
    // Read before ResetContent, which would lose the selection that is to be restored.
    const QString shown = strategy->GetWindowText();
    strategy->ResetContent();
    // The broker is the real destination of the equity route of that name.
    const QString broker = OrderRecordOps::GetRealDest(GetDlgItemText(IdcAlgoOeDest).trimmed(), 'E');
    // A destination that does not resolve to an algo broker is asked for under an empty name.
    for (const QString& s : SettingsStrategyNames(IsAlgoBroker(broker) ? broker : QString()))
        strategy->AddString(s);
    // Stays -1 when the new broker does not offer the former strategy, and the field then ends up
    // cleared. Letter case is ignored in the comparison.
    int index = -1;
    for (int i = 0; i < strategy->GetCount(); ++i)
        if (strategy->GetLBText(i).compare(shown, Qt::CaseInsensitive) == 0) index = i;
    strategy->SetCurSel(index);
}

void CAlgoOeSettingsDlg::OnOK()
{
    const std::optional<qint32> typed = AlgoOeQty(GetDlgItemText(IdcAlgoOeQty));
    // Unreadable text becomes -1, so one test refuses it together with negative numbers. A
    // quantity of 0 is accepted.
    const qint32 qty = typed.value_or(-1);
    if (qty < 0) {
        // The dialog stays open on a quantity that is no number, and says so.
        ShowMessageBox(this, LoadResString(AlgoOePanelIds::IdsAlgoOeEnterNumber),
                       QGuiApplication::applicationDisplayName(), MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* field = GetDlgItem(IdcAlgoOeQty)) field->SetFocus();
        return;
    }
    // Nothing is stored until the quantity has passed, so a refused OK leaves all the members as
    // they were.
    m_qty = qty;
    m_dest = GetDlgItemText(IdcAlgoOeDest).trimmed();
    m_strategy = GetDlgItemText(IdcAlgoOeStrategy).trimmed();
    // The shown words are turned back into codes, so the caller receives the same value whatever
    // the language of the lists.
    m_price = PriceCodeOfShown(GetDlgItemText(IdcAlgoOeSettingsPrice).trimmed());
    m_account = GetDlgItemText(IdcAlgoOeAccount).trimmed();
    m_tif = AlgoOeTifCode(GetDlgItemText(IdcAlgoOeTif).trimmed());
    if (CCheckListBox* columns = Columns())
        for (int i = 0; i < CQuoteDlgBar::ColumnCount; ++i)
            m_columns[size_t(i)] = columns->GetCheck(i) == 1 ? 1 : 0;
    // Comes last because it ends the dialog with IDOK, after which the caller reads the members.
    CDialog::OnOK();
}
