/*
 * Edits one window's order defaults through public members: OnInitDialog brings the given values
 * into the form the controls show, ShowValues displays them, and OnOK checks the controls and
 * writes the members back. FillLists has to run before ShowValues, since several values are
 * selected by looking up their text in the lists. OnSetToGlobal loads the members from the
 * settings store and then takes the same two steps. UpdateStates follows each display and each
 * change of the price controls, so that dependent controls are enabled only where they apply.
 */
#include "controls/OeSettingsDlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <cstdlib>

#include "app/frames/SharedWidgetOps.h"
#include "app/settings/SettingsStore.h"
#include "controls/EditCombos.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "protocol/texts/SmallUtils.h"

namespace {

constexpr int OeOpenQtyShown = 1000; // an open quantity below 0 shows this
constexpr int OePreferenceLength = 25;

QString OeBalanceText()
{
    return PageUtil::Text(COeSettingsDlg::IdsBalance, "Balance");
}

QString OeStopText(int kind)
{
    if (kind == 1) return LoadResString(IDS_WORD_STP);
    if (kind == 2) return LoadResString(IDS_WORD_S_STP);
    return {};
}

// The stop kinds the station offers: "STP" unless its accounts are Lite ones, "S-STP" when the
// server holds stops and the login reply allows them.
QStringList OeStopEntries()
{
    const CStationRights& rights = StationRights();
    constexpr quint32 ServerStopsFeature = 0x100;
    constexpr qint32 ServerStopsLoginBit = 0x1;
    QStringList entries = {QString()};
    if (rights.GetLimitedAccountKind() != 'L') entries << OeStopText(1);
    if ((rights.m_stationCfg.m_features[0] & ServerStopsFeature) && (rights.m_loginReplyFlags & ServerStopsLoginBit))
        entries << OeStopText(2);
    return entries;
}

// Selects by text, since an entry's position depends on what the station offers. A negative kind,
// or one whose text is not in the list, leaves nothing selected.
void OeSelectStop(CComboBox* combo, int kind)
{
    combo->SetCurSel(kind < 0 ? -1 : combo->FindStringExact(-1, OeStopText(kind)));
}

// Reads the kind from the text, not from the index: when "STP" is not offered, "S-STP" stands at
// index 1 although its kind is 2. The result is 0, 1 or 2 and never -1, so a kind that came in as
// "not set" goes out as 0 unless a stop is picked.
int OeSelectedStop(const CComboBox* combo)
{
    const QString text = PageUtil::SelectedText(combo);
    if (text.isEmpty()) return 0;
    return text == OeStopText(1) ? 1 : text == OeStopText(2) ? 2 : 0;
}

// The whole text as a number (blanks around it allowed); false when it is none.
bool OeParseInt(const QString& text, int& value)
{
    bool ok = false;
    // A failed conversion still writes 0 to value, so callers must go by the result and not by a
    // default they stored there.
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

COeSettingsDlg::COeSettingsDlg(CWnd* parent, const CSettingsStore* settings)
    : COeSettingsDlg(parent, settings, CForm())
{
}

COeSettingsDlg::COeSettingsDlg(CWnd* parent, const CSettingsStore* settings, const CForm& form)
    : CDialog(form.templateId, parent), m_pSettings(settings), m_form(form)
{
    // A local copy that the handlers below capture by value. It comes from the form because the id
    // of the "Price" check differs between the templates.
    const int priceDef = m_form.priceDefId;
    m_placed.Place<CQtyCombo>(this, IdQtyToInc);
    m_placed.Place<CPriceSpinCombo>(this, IdBuyPrice);
    m_placed.Place<CPriceSpinCombo>(this, IdSellPrice);
    MapCommand(IdSetToGlobal, [this] { OnSetToGlobal(); });
    for (int id : {priceDef, int(IdPriceAsNum)})
        MapCommand(id, [this] { UpdateStates(); });
    // Both the typed or stepped text and a picked entry can change whether the price is a quote
    // word, and with it whether the stop list applies, so both notifications lead to UpdateStates.
    for (int id : {int(IdBuyPrice), int(IdSellPrice)}) {
        MapNotify(id, EN_CHANGE, [this] { UpdateStates(); });
        MapNotify(id, CBN_SELCHANGE, [this] { UpdateStates(); });
    }
    // The dependency is a chain: "Price" enables the as-number check, and both must be checked
    // before the update check is enabled. These handlers run when UpdateStates calls
    // UpdateDialogControls.
    MapUpdateCommandUI(IdPriceAsNum, [this, priceDef](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(priceDef) != 0); });
    MapUpdateCommandUI(IdUpdatePrice, [this, priceDef](CCmdUI* ui) {
        ui->Enable(IsDlgButtonChecked(priceDef) != 0 && IsDlgButtonChecked(IdPriceAsNum) != 0);
    });
    MapUpdateCommandUI(IdSetToGlobal, [this](CCmdUI* ui) { ui->Enable(m_pSettings != nullptr); });
}

// Folds magnitude and unit into one signed number: 300 shares give -300 and 50 percent gives 50.
// While the unit is still -1 the quantity is in that form already and is returned unchanged.
int COeSettingsDlg::StoredQtyToClose() const
{
    return m_nCloseUnit == CloseShares ? -m_nQtyToClose : m_nQtyToClose;
}

// The choice is kept as the displayed text, so it must match the resource string exactly; other
// text, an empty one included, counts as increasing.
bool COeSettingsDlg::QtyIsClose() const
{
    return m_strQtyChoice == LoadResString(IDS_WORD_QTY_CLOSING);
}

void COeSettingsDlg::SetQtyIsClose(bool close)
{
    m_strQtyChoice = LoadResString(close ? IDS_WORD_QTY_CLOSING : IDS_WORD_QTY_INCREASING);
}

CPriceSpinCombo* COeSettingsDlg::PriceCombo(int id) const
{
    return GetDlgItemAs<CPriceSpinCombo>(id);
}

CComboBox* COeSettingsDlg::Combo(int id) const
{
    return GetDlgItemAs<CComboBox>(id);
}

void COeSettingsDlg::FillLists()
{
    CBaseCache& cache = GlobalCache();
    CComboBox* accounts = Combo(IdAccount);
    QStringList names;
    for (const auto& [name, item] : cache.m_accounts)
        if (const QString text(name); !text.isEmpty()) names << text;
    PageUtil::Fill(accounts, names);
    // Inserted after the fill so that "*" and the blank entry stand above the names. The
    // destination list gets the same two entries.
    accounts->InsertString(0, QStringLiteral("*"));
    accounts->InsertString(1, QString());
    if (QComboBox* box = accounts->GetComboBox()) {
        int widest = 0;
        for (const QString& name : names)
            widest = std::max(widest, box->fontMetrics().horizontalAdvance(name));
        const int scroll = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The drop-down list may be wider than the box: it has to hold the longest account name,
        // the scroll bar and 8 pixels of margin, and is not made narrower than the box.
        box->view()->setMinimumWidth(std::max(box->width(), widest + scroll + 8));
    }

    CComboBox* dests = Combo(IdDestination);
    QStringList codes;
    // Offers the selected equity destinations, leaving out those of type 'A' and the "*" record,
    // since "*" is put in by hand below.
    for (const auto& item : cache.m_destProperties)
        if (item->m_Instrument == 'E' && item->m_Dest != u'*' && item->m_Type != 'A' && item->m_Selected)
            codes << item->m_Dest;
    PageUtil::Fill(dests, codes);
    dests->InsertString(0, QStringLiteral("*"));
    dests->InsertString(1, QString());
    constexpr quint32 MultiDestListsFeature = 0x1;
    if (StationRights().m_stationCfg.m_features[1] & MultiDestListsFeature) GetMultiDestLists(dests, 'E');

    PageUtil::Fill(Combo(IdQtyToInc), {OeBalanceText()});
    PageUtil::Fill(Combo(IdCloseUnit),
                   {PageUtil::Text(IdsPercent, "%"), PageUtil::Text(IdsShares, "shares")});
    PageUtil::Fill(Combo(IdQtyChoice),
                   {LoadResString(IDS_WORD_QTY_INCREASING), LoadResString(IDS_WORD_QTY_CLOSING)});
    // Widens the drop-down list by a fifth, for example from 100 to 120 pixels.
    if (QComboBox* box = Combo(IdQtyChoice)->GetComboBox()) box->view()->setMinimumWidth(box->width() * 6 / 5);
    PageUtil::Fill(Combo(IdFlatPrice), {LoadResString(IDS_WORD_LONG), LoadResString(IDS_WORD_SHORT)});
    // The two preference fields are touched only when the form says it has them; ShowValues and
    // OnOK make the same test.
    if (m_form.preferences)
        for (int id : {int(IdDefListed), int(IdDefOtc)})
            if (auto* edit = GetDlgItemAs<CEdit>(id)) edit->LimitText(OePreferenceLength);
    const QStringList stops = OeStopEntries();
    PageUtil::Fill(Combo(IdBuyStp), stops);
    PageUtil::Fill(Combo(IdSellStp), stops);

    for (int id : {int(IdBuyPrice), int(IdSellPrice)}) {
        CPriceSpinCombo* spin = PriceCombo(id);
        spin->GetCombo().FillPriceList(true);
        CPriceEdit& edit = spin->GetEdit();
        // Without a settings store the edits keep their own step sizes.
        if (m_pSettings) {
            edit.SetStep(m_pSettings->m_PriceInc);
            edit.SetSideStep(m_pSettings->m_PriceIncLR);
            edit.SetShiftStep(m_pSettings->m_PriceIncShift);
            edit.SetShiftSideStep(m_pSettings->m_PriceIncLRShift);
        }
        edit.SetOptionFlag(true);
        // A price word is picked and its offset stepped, never typed.
        edit.SetEditable(false);
    }
}

bool COeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillLists();
    if (m_nQtyToOpen < 0) m_nQtyToOpen = OeOpenQtyShown;
    // Unit -1 means that the quantity still carries its unit in its sign: -300 becomes 300 shares
    // and 50 becomes 50 percent. Zero falls on the shares side and shows as 0, which OnOK refuses.
    // A unit set beforehand is kept, and the quantity is then taken as a magnitude.
    if (m_nCloseUnit < 0) {
        m_nCloseUnit = m_nQtyToClose <= 0 ? CloseShares : ClosePercent;
        m_nQtyToClose = std::abs(m_nQtyToClose);
    }
    ShowValues();
    return true;
}

void COeSettingsDlg::ShowValues()
{
    SetDlgItemText(IdQtyToOpen, QString::number(m_nQtyToOpen));
    Combo(IdQtyToInc)->SetWindowText(m_nQtyToInc < 0 ? OeBalanceText() : QString::number(m_nQtyToInc));
    SetDlgItemText(IdQtyToClose, QString::number(m_nQtyToClose));
    PageUtil::Select(Combo(IdCloseUnit), m_nCloseUnit);
    Combo(IdQtyChoice)->SetCurSel(Combo(IdQtyChoice)->FindStringExact(-1, m_strQtyChoice));
    Combo(IdFlatPrice)->SetCurSel(Combo(IdFlatPrice)->FindStringExact(-1, m_strFlatPrice));
    CheckDlgButton(m_form.priceDefId, m_bPriceDef);
    CheckDlgButton(IdPriceAsNum, m_bPriceAsNum);
    CheckDlgButton(IdUpdatePrice, m_bUpdatePrice);
    // Word and offset are shown as one text; OnOK takes them apart again with ParsePriceOffset.
    PriceCombo(IdBuyPrice)->SetWindowText(FormatPriceOffset(m_strBuyPrice, m_dBuyInc));
    PriceCombo(IdSellPrice)->SetWindowText(FormatPriceOffset(m_strSellPrice, m_dSellInc));
    OeSelectStop(Combo(IdBuyStp), m_nBuyStp);
    OeSelectStop(Combo(IdSellStp), m_nSellStp);
    Combo(IdAccount)->SetWindowText(m_strDefAcct);
    Combo(IdDestination)->SetWindowText(m_strDefDest);
    if (m_form.preferences) {
        SetDlgItemText(IdDefListed, m_strDefListed);
        SetDlgItemText(IdDefOtc, m_strDefOtc);
    }
    // Has to come last: it reads the checks and price texts set above, and clears a stop just
    // selected if its price does not allow one.
    UpdateStates();
}

void COeSettingsDlg::RefreshPriceRow(int priceId, int stopId, bool priceOn)
{
    CPriceSpinCombo* price = PriceCombo(priceId);
    CComboBox* stop = Combo(stopId);
    if (!price || !stop) return;
    price->EnableWindow(priceOn);
    // The combo and the spin inside the control are switched together with its own window, so that
    // the whole row follows the "Price" check.
    price->GetCombo().EnableWindow(priceOn);
    price->GetSpin().EnableWindow(priceOn);
    // Stops go with a price taken from the quote ("(Bid)", ...) only.
    const bool stops = priceOn && price->GetWindowText().contains(u'(');
    stop->EnableWindow(stops);
    // A stop that no longer applies is cleared and not merely disabled, because OnOK reads the
    // selection without asking whether the list is enabled. Enabling the row again does not bring
    // the old choice back.
    if (!stops) stop->SetCurSel(-1);
}

void COeSettingsDlg::UpdateStates()
{
    // The controls can be read only once the dialog window exists.
    if (!IsCreated()) return;
    UpdateDialogControls();
    const bool price = IsDlgButtonChecked(m_form.priceDefId) != 0;
    RefreshPriceRow(IdBuyPrice, IdBuyStp, price);
    RefreshPriceRow(IdSellPrice, IdSellStp, price);
}

void COeSettingsDlg::OnSetToGlobal()
{
    if (!m_pSettings) return;
    const CSettingsStore::COrderDefaults d = m_pSettings->GetOrderDefaults();
    m_nQtyToOpen = d.qtyToOpen < 0 ? OeOpenQtyShown : d.qtyToOpen;
    // The store uses the same signed form as the windows, so the split matches OnInitDialog: -200
    // becomes 200 shares, 25 becomes 25 percent.
    m_nCloseUnit = d.qtyToClose <= 0 ? CloseShares : ClosePercent;
    m_nQtyToClose = std::abs(d.qtyToClose);
    // Any negative quantity becomes -1, the value that ShowValues displays as the balance entry.
    m_nQtyToInc = d.qtyToInc < 0 ? -1 : d.qtyToInc;
    SetQtyIsClose(d.qtyIsClose);
    m_bUpdatePrice = false;
    m_nBuyStp = d.buyStp;
    m_nSellStp = d.sellStp;
    m_bPriceAsNum = d.priceAsNum;
    m_bPriceDef = d.priceDef;
    m_strFlatPrice = d.flatPrice;
    m_strBuyPrice = d.buyPrice;
    m_dBuyInc = d.buyInc;
    m_strSellPrice = d.sellPrice;
    m_dSellInc = d.sellInc;
    // The store's defaults give nothing for these fields, so they are emptied, while account and
    // destination go back to "*".
    m_strDefListed.clear();
    m_strDefOtc.clear();
    m_strDefAcct = QStringLiteral("*");
    m_strDefDest = QStringLiteral("*");
    FillLists();
    ShowValues();
}

// Always returns false. OnOK does not use the result and returns by itself after each refusal,
// which keeps the dialog open.
bool COeSettingsDlg::Refuse(UINT textId, const char* english, int focusId)
{
    WarnAndFocus(PageUtil::Text(textId, english), PageUtil::Text(m_form.captionText, m_form.caption), focusId);
    // A price's focus goes to its combo: the spin combo's own window takes none.
    if (CPriceSpinCombo* spin = PriceCombo(focusId)) GotoDlgCtrl(&spin->GetCombo());
    return false;
}

// Reads and checks everything into locals first and writes the members only after the last check,
// so a refused entry leaves them untouched. The checks stop at the first failure, and the user
// sees one message at a time.
void COeSettingsDlg::OnOK()
{
    int qtyToOpen = 0;
    if (!OeParseInt(GetDlgItemText(IdQtyToOpen), qtyToOpen) || qtyToOpen <= 0) {
        Refuse(IdsQtyToOpen, "Default quantity to open position must be greater than zero.", IdQtyToOpen);
        return;
    }
    const int unit = Combo(IdCloseUnit)->GetCurSel();
    int qtyToClose = 0;
    const bool closeNumber = OeParseInt(GetDlgItemText(IdQtyToClose), qtyToClose);
    // The upper limit belongs to percentages alone: 101 is refused here but accepted as a number
    // of shares.
    if (unit == ClosePercent && (!closeNumber || qtyToClose < 1 || qtyToClose > 100)) {
        Refuse(IdsClosePercent, "Default percent quantity to close position must be between 1 and 100.",
               IdQtyToClose);
        return;
    }
    // No selected unit (-1) is treated as shares, both here and when the unit is stored below.
    if (unit != ClosePercent && (!closeNumber || qtyToClose < 1)) {
        Refuse(IdsCloseShares, "Default quantity to close position must be greater than zero.", IdQtyToClose);
        return;
    }
    int qtyToInc = -1;
    const QString incText = Combo(IdQtyToInc)->GetWindowText().trimmed();
    // The balance text short-circuits the test, so qtyToInc keeps its -1. Any other text must
    // parse, and 0 or less is refused, which means that a typed "-1" cannot pass for the balance.
    if (incText != OeBalanceText() && (!OeParseInt(incText, qtyToInc) || qtyToInc < 1)) {
        Refuse(IdsQtyToInc, "Default quantity to increase position must be greater than zero.", IdQtyToInc);
        return;
    }
    const QString choice = PageUtil::SelectedText(Combo(IdQtyChoice));
    if (choice.isEmpty()) {
        Refuse(IdsQtyChoice, "Please select a default quantity if not flat.", IdQtyChoice);
        return;
    }
    const QString flatPrice = PageUtil::SelectedText(Combo(IdFlatPrice));
    if (flatPrice.isEmpty()) {
        Refuse(IdsFlatPrice, "Please select a default position to open into.", IdFlatPrice);
        return;
    }
    const QString buy = PriceCombo(IdBuyPrice)->GetWindowText().trimmed();
    if (buy.isEmpty()) {
        Refuse(IdsBuyPrice, "Please select a default Buy price.", IdBuyPrice);
        return;
    }
    const QString sell = PriceCombo(IdSellPrice)->GetWindowText().trimmed();
    if (sell.isEmpty()) {
        Refuse(IdsSellPrice, "Please select a default Sell price.", IdSellPrice);
        return;
    }

    m_nQtyToOpen = qtyToOpen;
    m_nQtyToClose = qtyToClose;
    m_nCloseUnit = unit == ClosePercent ? ClosePercent : CloseShares;
    m_nQtyToInc = qtyToInc;
    m_strQtyChoice = choice;
    m_strFlatPrice = flatPrice;
    m_bPriceDef = IsDlgButtonChecked(m_form.priceDefId) != 0;
    m_bPriceAsNum = IsDlgButtonChecked(IdPriceAsNum) != 0;
    m_bUpdatePrice = IsDlgButtonChecked(IdUpdatePrice) != 0;
    ParsePriceOffset(buy, m_strBuyPrice, m_dBuyInc);
    ParsePriceOffset(sell, m_strSellPrice, m_dSellInc);
    m_nBuyStp = OeSelectedStop(Combo(IdBuyStp));
    m_nSellStp = OeSelectedStop(Combo(IdSellStp));
    m_strDefAcct = Combo(IdAccount)->GetWindowText().trimmed();
    m_strDefDest = Combo(IdDestination)->GetWindowText().trimmed();
    if (m_form.preferences) {
        m_strDefListed = GetDlgItemText(IdDefListed).trimmed();
        m_strDefOtc = GetDlgItemText(IdDefOtc).trimmed();
    }
    // Called last because it ends the dialog with IDOK, after which the caller reads the members.
    CDialog::OnOK();
}
