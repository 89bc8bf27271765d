#include "windows/hotkeys/GenOesPage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <cstdlib>

#include "controls/PriceSpinCombo.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniValues.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/Edit.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

namespace {
constexpr int TrailDecimals = 6;

struct PriceRow {
    int combo;
    int stop;
};
constexpr PriceRow kPriceRows[] = {{CGenOesPage::IdBuyPrice, CGenOesPage::IdBuyStp},
                                   {CGenOesPage::IdSellPrice, CGenOesPage::IdSellStp},
                                   {CGenOesPage::IdBuyPricePre, CGenOesPage::IdBuyStpPre},
                                   {CGenOesPage::IdSellPricePre, CGenOesPage::IdSellStpPre}};

// The bases a pre-market price may have.
QStringList PreMarketEntries()
{
    return {QString(),
            LoadResString(IDS_WORD_BID_PAREN),
            LoadResString(IDS_WORD_ASK_PAREN),
            LoadResString(IDS_WORD_YCLO_PAREN),
            LoadResString(IDS_WORD_OPB_PAREN),
            LoadResString(IDS_WORD_OPA_PAREN)};
}
} // namespace

CGenOesPage::CGenOesPage() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written. The quantities, prices, stops, account rule and trailing
    // amounts are checked, shown and read by the page's own code.
    m_binding.Bind(IdQtyToClose, C::None, m_nStoredQtyToClose, &S::m_QtyToClose);
    m_binding.Bind(IdQtyToInc, C::None, m_nQtyToInc, &S::m_QtyToInc);
    m_binding.Bind(IdQtyIsClose, C::None, m_bStoredQtyIsClose, &S::m_QtyIsClose);
    m_binding.Bind(IdQtyToOpen, C::None, m_nQtyToOpen, &S::m_QtyToOpen);
    m_binding.Bind(IdPropagate, C::Check, m_bPropagate, &S::m_Propagate);
    m_binding.Bind(IdBuyStp, C::None, m_nBuyStp, &S::m_BuyStp);
    m_binding.Bind(IdSellStp, C::None, m_nSellStp, &S::m_SellStp);
    m_binding.Bind(IdBuyStpPre, C::None, m_nBuyStpPre, &S::m_BuyStpPre);
    m_binding.Bind(IdSellStpPre, C::None, m_nSellStpPre, &S::m_SellStpPre);
    m_binding.Bind(IdPriceAsNum, C::Check, m_bPriceAsNum, &S::m_PriceAsNum);
    m_binding.Bind(IdPriceDef, C::Check, m_bPriceDef, &S::m_PriceDef);
    m_binding.Bind(IdAcctRule, C::None, m_nAcctByPos, &S::m_AcctByPos);
    m_binding.Bind(IdTakeJoin, C::None, m_bTakeJoin, &S::m_TakeJoin);
    m_binding.Bind(IdQtyPerSym, C::Check, m_bQtyPerSym, &S::m_QtyPerSym);
    m_binding.Bind(IdFlatPrice, C::ComboText, m_strFlatPrice, &S::m_FlatPrice);
    m_binding.Bind(IdBuyPrice, C::None, m_dBuyInc, &S::m_BuyInc);
    m_binding.Bind(IdSellPrice, C::None, m_dSellInc, &S::m_SellInc);
    m_binding.Bind(IdBuyPricePre, C::None, m_dBuyIncPre, &S::m_BuyIncPre);
    m_binding.Bind(IdSellPricePre, C::None, m_dSellIncPre, &S::m_SellIncPre);
    m_binding.Bind(IdBuyPrice, C::None, m_strBuyPrice, &S::m_BuyPrice);
    m_binding.Bind(IdSellPrice, C::None, m_strSellPrice, &S::m_SellPrice);
    m_binding.Bind(IdBuyPricePre, C::None, m_strBuyPricePre, &S::m_BuyPricePre);
    m_binding.Bind(IdSellPricePre, C::None, m_strSellPricePre, &S::m_SellPricePre);
    m_binding.Bind(IdAutoTstp, C::Check, m_bAutoTstp, &S::m_AutoTstp);
    m_binding.Bind(IdTrailAmt, C::None, m_dTrailAmt, &S::m_TrailAmt);
    m_binding.Bind(IdTrailInc, C::None, m_dTrailInc, &S::m_TrailInc);
    m_binding.Bind(IdLocateBroker, C::Edit, m_strDefLocateBroker, &S::m_DefLocateBroker, &SettingsConverters::Trimmed);
    for (const PriceRow& row : kPriceRows)
        m_placed.Place<CPriceSpinCombo>(this, row.combo);
    for (int id : {int(IdTrailAmt), int(IdTrailInc)})
        m_placed.Place<CDoubleEdit>(this, id);
    MapCommand(IdAcctByPos, [this] {
        // Checking the box without a rule chosen takes "Activity".
        if (IsDlgButtonChecked(IdAcctByPos) && GetDlgItemAs<CComboBox>(IdAcctRule)->GetCurSel() < 0) GetDlgItemAs<CComboBox>(IdAcctRule)->SetCurSel(0);
        OePage::UpdateControls(this);
    });
    MapCommand(IdPriceDef, [this] {
        OePage::UpdateControls(this);
        OnIdleRefresh();
    });
    for (const PriceRow& row : kPriceRows) {
        MapNotify(row.combo, EN_CHANGE, [this] { OnIdleRefresh(); });
        MapNotify(row.combo, CBN_SELCHANGE, [this] { OnIdleRefresh(); });
    }
    MapUpdateCommandUI(IdAcctRule, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdAcctByPos) != 0); });
    MapUpdateCommandUI(IdPriceAsNum, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdPriceDef) != 0); });
    for (int id : {int(IdTrailAmt), int(IdTrailInc), int(IdAutoTstp)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_bTrailingAllowed); });
}

QString CGenOesPage::UnitText(bool shares) const
{
    return shares ? OePage::Text(TextShares, "shares") : OePage::Text(TextPercent, "%");
}

void CGenOesPage::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    m_bOfferStp = OePage::StationOffersStp();
    m_bOfferSStp = OePage::StationOffersSStp();
    m_bTrailingAllowed = OePage::StationAllowsTrailingStops();
    NormaliseLoaded(m_nStoredQtyToClose, m_bStoredQtyIsClose);
    TakeSnapshot();
}

void CGenOesPage::NormaliseLoaded(int storedQtyToClose, bool storedQtyIsClose)
{
    if (m_nQtyToOpen < 0) m_nQtyToOpen = 1000;
    if (m_nQtyToInc < 0) m_nQtyToInc = -1;
    // A closing quantity above 0 is a percentage of the position, else a number of shares.
    m_bCloseInShares = storedQtyToClose <= 0;
    m_nQtyToClose = std::abs(storedQtyToClose);
    m_strPrefillChoice = LoadResString(storedQtyIsClose ? IDS_WORD_QTY_CLOSING : IDS_WORD_QTY_INCREASING);
}

int CGenOesPage::StoredQtyToClose() const
{
    return m_bCloseInShares ? -m_nQtyToClose : m_nQtyToClose;
}

bool CGenOesPage::StoredQtyIsClose() const
{
    return m_strPrefillChoice == LoadResString(IDS_WORD_QTY_CLOSING);
}

void CGenOesPage::TakeSnapshot()
{
    m_snapshot = Current();
}

CSettingsStore::COrderDefaults CGenOesPage::Current() const
{
    CSettingsStore::COrderDefaults d;
    d.qtyToOpen = m_nQtyToOpen;
    d.flatPrice = m_strFlatPrice;
    d.qtyToInc = m_nQtyToInc;
    d.qtyToClose = StoredQtyToClose();
    d.qtyIsClose = StoredQtyIsClose();
    d.priceDef = m_bPriceDef;
    d.buyPrice = m_strBuyPrice;
    d.sellPrice = m_strSellPrice;
    d.buyPricePre = m_strBuyPricePre;
    d.sellPricePre = m_strSellPricePre;
    d.buyInc = m_dBuyInc;
    d.sellInc = m_dSellInc;
    d.buyIncPre = m_dBuyIncPre;
    d.sellIncPre = m_dSellIncPre;
    d.buyStp = m_nBuyStp;
    d.sellStp = m_nSellStp;
    d.buyStpPre = m_nBuyStpPre;
    d.sellStpPre = m_nSellStpPre;
    d.priceAsNum = m_bPriceAsNum;
    return d;
}

bool CGenOesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    OePage::Fill(GetDlgItemAs<CComboBox>(IdCloseUnit), {UnitText(false), UnitText(true)});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdQtyIsClose), {LoadResString(IDS_WORD_QTY_INCREASING), LoadResString(IDS_WORD_QTY_CLOSING)});
    if (QComboBox* box = GetDlgItemAs<CComboBox>(IdQtyIsClose)->GetComboBox()) {
        // Its entries are longer than the box: the open list is 1.2 times as wide.
        box->setMinimumContentsLength(0);
        box->view()->setMinimumWidth(box->width() * 6 / 5);
    }
    OePage::Fill(GetDlgItemAs<CComboBox>(IdFlatPrice), {LoadResString(IDS_WORD_LONG), LoadResString(IDS_WORD_SHORT)});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdAcctRule), {OePage::Text(TextActivity, "Activity"), OePage::Text(TextOpgPos, "Opg pos")});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdTakeJoin), {LoadResString(IDS_WORD_JOINS), LoadResString(IDS_WORD_TAKES)});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdQtyToInc), {OePage::Text(TextBalance, "Balance")});
    for (const PriceRow& row : kPriceRows)
        OePage::Fill(GetDlgItemAs<CComboBox>(row.stop), OePage::StopEntries(m_bOfferStp, m_bOfferSStp));
    OePage::Fill(CPriceSpinCombo::ComboAt(this, IdBuyPrice), OePage::PriceEntries(false));
    OePage::Fill(CPriceSpinCombo::ComboAt(this, IdSellPrice), OePage::PriceEntries(false));
    OePage::Fill(CPriceSpinCombo::ComboAt(this, IdBuyPricePre), PreMarketEntries());
    OePage::Fill(CPriceSpinCombo::ComboAt(this, IdSellPricePre), PreMarketEntries());
    SetDlgItemText(IdLocateLabel, OePage::Text(TextLocateBroker, "Locate broker:"));
    for (int id : {int(IdTrailAmt), int(IdTrailInc)}) {
        if (auto* edit = GetDlgItemAs<CDoubleEdit>(id)) {
            edit->SetDecimals(TrailDecimals);
            // A minus sign may be typed: leaving the page says why it is refused.
            edit->SetAllowNegative(true);
        }
    }
    ShowValues();
    return true;
}

void CGenOesPage::ShowPrice(CPriceSpinCombo* combo, const QString& base, double inc, bool preMarket)
{
    if (preMarket && (base.isEmpty() || !PreMarketEntries().contains(base))) {
        combo->SetWindowText(QString());
        return;
    }
    combo->SetWindowText(FormatPriceOffset(base, inc));
}

void CGenOesPage::ShowValues()
{
    SetDlgItemText(IdQtyToOpen, QString::number(m_nQtyToOpen));
    GetDlgItemAs<CComboBox>(IdQtyToInc)
        ->SetWindowText(m_nQtyToInc < 0 ? OePage::Text(TextBalance, "Balance") : QString::number(m_nQtyToInc));
    SetDlgItemText(IdQtyToClose, QString::number(m_nQtyToClose));
    GetDlgItemAs<CComboBox>(IdCloseUnit)->SetCurSel(m_bCloseInShares ? 1 : 0);
    GetDlgItemAs<CComboBox>(IdQtyIsClose)->SetCurSel(GetDlgItemAs<CComboBox>(IdQtyIsClose)->FindStringExact(-1, m_strPrefillChoice));
    ShowPrice(GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice), m_strBuyPrice, m_dBuyInc, false);
    ShowPrice(GetDlgItemAs<CPriceSpinCombo>(IdSellPrice), m_strSellPrice, m_dSellInc, false);
    ShowPrice(GetDlgItemAs<CPriceSpinCombo>(IdBuyPricePre), m_strBuyPricePre, m_dBuyIncPre, true);
    ShowPrice(GetDlgItemAs<CPriceSpinCombo>(IdSellPricePre), m_strSellPricePre, m_dSellIncPre, true);
    OePage::Select(GetDlgItemAs<CComboBox>(IdBuyStp), m_nBuyStp);
    OePage::Select(GetDlgItemAs<CComboBox>(IdSellStp), m_nSellStp);
    OePage::Select(GetDlgItemAs<CComboBox>(IdBuyStpPre), m_nBuyStpPre);
    OePage::Select(GetDlgItemAs<CComboBox>(IdSellStpPre), m_nSellStpPre);
    CheckDlgButton(IdAcctByPos, m_nAcctByPos >= 0);
    OePage::Select(GetDlgItemAs<CComboBox>(IdAcctRule), m_nAcctByPos);
    GetDlgItemAs<CComboBox>(IdTakeJoin)->SetCurSel(m_bTakeJoin ? 1 : 0);
    SetDlgItemText(IdTrailAmt, OePage::FormatDecimal(m_dTrailAmt, TrailDecimals));
    SetDlgItemText(IdTrailInc, OePage::FormatDecimal(m_dTrailInc, TrailDecimals));
    m_binding.Show(*this);
    OePage::UpdateControls(this);
    OnIdleRefresh();
}

void CGenOesPage::OnIdleRefresh()
{
    if (!IsCreated()) return;
    const bool price = IsDlgButtonChecked(IdPriceDef) != 0;
    for (const PriceRow& row : kPriceRows)
        OePage::RefreshPriceRow(GetDlgItemAs<CPriceSpinCombo>(row.combo), GetDlgItemAs<CComboBox>(row.stop), price);
}

bool CGenOesPage::Refuse(const QString& text, int focusId, UINT caption)
{
    const QString title = caption == TextCaptionMisc
                              ? OePage::Text(TextCaptionMisc, "Order Entry Settings - Miscellaneous")
                              : OePage::Text(TextCaption, "Order Entry Settings - Defaults");
    return WarnAndFocus(text, title, focusId);
}

bool CGenOesPage::OnKillActive()
{
    int qtyToOpen = 0;
    if (!OePage::ParseInt(GetDlgItemText(IdQtyToOpen), qtyToOpen) || qtyToOpen <= 0)
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgQtyToOpen,
                                   "Default quantity to open position must be greater than zero."),
                      IdQtyToOpen);
    const int unit = GetDlgItemAs<CComboBox>(IdCloseUnit)->GetCurSel();
    if (unit < 0)
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgCloseUnit, "Please select a 'Qty if Closing' type."),
                      IdCloseUnit);
    const bool shares = unit == 1;
    int qtyToClose = 0;
    const bool closeNumber = OePage::ParseInt(GetDlgItemText(IdQtyToClose), qtyToClose);
    if (!shares && (!closeNumber || qtyToClose < 1 || qtyToClose > 100))
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgClosePercent,
                                   "Default percent quantity to close position must be between 1 and 100."),
                      IdQtyToClose);
    if (shares && (!closeNumber || qtyToClose < 1))
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgCloseShares,
                                   "Default quantity to close position must be greater than zero."),
                      IdQtyToClose);
    int qtyToInc = -1;
    const QString incText = GetDlgItemAs<CComboBox>(IdQtyToInc)->GetWindowText().trimmed();
    if (incText != OePage::Text(TextBalance, "Balance")) {
        if (!OePage::ParseInt(incText, qtyToInc) || qtyToInc < 1)
            return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgQtyToInc,
                                       "Default quantity to increase position must be greater than zero."),
                          IdQtyToInc);
    }
    const QString prefillChoice = OePage::SelectedText(GetDlgItemAs<CComboBox>(IdQtyIsClose));
    if (prefillChoice.isEmpty())
        return Refuse(
            OePage::Text(HotkeysIds::IDS_OE_MsgPrefillChoice, "Please select a default quantity if not flat."),
            IdQtyIsClose);
    const QString flatPrice = OePage::SelectedText(GetDlgItemAs<CComboBox>(IdFlatPrice));
    if (flatPrice.isEmpty())
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgFlatPrice, "Please select a default position to open into."),
                      IdFlatPrice);
    const QString buy = GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice)->GetWindowText().trimmed();
    if (buy.isEmpty())
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgBuyPrice, "Please select a default Buy price."), IdBuyPrice);
    const QString sell = GetDlgItemAs<CPriceSpinCombo>(IdSellPrice)->GetWindowText().trimmed();
    if (sell.isEmpty())
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgSellPrice, "Please select a default Sell price."),
                      IdSellPrice);
    const bool acctByPos = IsDlgButtonChecked(IdAcctByPos) != 0;
    if (acctByPos && GetDlgItemAs<CComboBox>(IdAcctRule)->GetCurSel() < 0)
        return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgAcctRule, "Please select a 'Prefill account based on' type."),
                      IdAcctRule);
    double trailAmt = m_dTrailAmt, trailInc = m_dTrailInc;
    if (GetDlgItem(IdTrailAmt)->IsWindowEnabled()) {
        if (!OePage::ParseDecimal(GetDlgItemText(IdTrailAmt), trailAmt) || trailAmt <= 0)
            return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgTrailAmt, "Trail amount must be greater than zero."),
                          IdTrailAmt, TextCaptionMisc);
    }
    if (GetDlgItem(IdTrailInc)->IsWindowEnabled()) {
        if (!OePage::ParseDecimal(GetDlgItemText(IdTrailInc), trailInc) || trailInc < 0)
            return Refuse(OePage::Text(HotkeysIds::IDS_OE_MsgTrailInc, "Trail increment cannot be negative."),
                          IdTrailInc, TextCaptionMisc);
    }

    // Every check passed: take the values.
    m_nQtyToOpen = qtyToOpen;
    m_bCloseInShares = shares;
    m_nQtyToClose = qtyToClose;
    m_nQtyToInc = qtyToInc;
    m_strPrefillChoice = prefillChoice;
    m_nBuyStp = GetDlgItemAs<CComboBox>(IdBuyStp)->GetCurSel();
    m_nSellStp = GetDlgItemAs<CComboBox>(IdSellStp)->GetCurSel();
    ParsePriceOffset(buy, m_strBuyPrice, m_dBuyInc);
    ParsePriceOffset(sell, m_strSellPrice, m_dSellInc);
    // A side's pre-market price: left blank it takes the side's price, increment and stop.
    const auto readPre = [this](int priceId, int stopId, const QString& price, double inc, int stop,
                                QString& prePrice, double& preInc, int& preStop) {
        const QString text = GetDlgItemAs<CPriceSpinCombo>(priceId)->GetWindowText().trimmed();
        if (text.isEmpty()) {
            prePrice = price;
            preInc = inc;
            preStop = stop;
        } else {
            ParsePriceOffset(text, prePrice, preInc);
            preStop = GetDlgItemAs<CComboBox>(stopId)->GetCurSel();
        }
    };
    readPre(IdBuyPricePre, IdBuyStpPre, m_strBuyPrice, m_dBuyInc, m_nBuyStp, m_strBuyPricePre, m_dBuyIncPre,
            m_nBuyStpPre);
    readPre(IdSellPricePre, IdSellStpPre, m_strSellPrice, m_dSellInc, m_nSellStp, m_strSellPricePre, m_dSellIncPre,
            m_nSellStpPre);
    m_nAcctByPos = acctByPos ? GetDlgItemAs<CComboBox>(IdAcctRule)->GetCurSel() : -1;
    m_bTakeJoin = GetDlgItemAs<CComboBox>(IdTakeJoin)->GetCurSel() == 1;
    m_dTrailAmt = trailAmt;
    m_dTrailInc = trailInc;
    m_binding.Read(*this);
    return true;
}

void CGenOesPage::SaveTo(CSettingsStore& s)
{
    m_nStoredQtyToClose = StoredQtyToClose();
    m_bStoredQtyIsClose = StoredQtyIsClose();
    m_binding.Save(s);
    // The cache's per-symbol quantity option follows "QtyPerSym".
    s.ReapplyToGlobal();
}
