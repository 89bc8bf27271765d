/*
 * Lets the trader edit the colours and order defaults of one Mini window, and supplies two small
 * edit fields. Each view command copies its settings into a local dialog, runs it, and takes the
 * values back and saves them only after IDOK, so cancelling changes nothing. The order dialog
 * passes its values through TakeDefaults, Normalise and ShowFields to the controls, and back
 * through OnOK and GiveDefaults. Outside the dialog the close quantity is one signed number,
 * positive for percent and negative for shares; inside it is a quantity and a unit.
 */
#include "windows/orderentry/MiniOeSettingsDlg.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "app/settings/SettingsStore.h"
#include "controls/PriceSpinCombo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/UserNumber.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"
#include "app/frames/ModalDialog.h"
#include "windows/orderentry/MiniOeDefaults.h"
#include "windows/orderentry/MiniOeView.h"
#include "windows/orderentry/MiniOeSettingsDlgIds.h"

using namespace MiniOeSettingsIds;

namespace {
// A COLORREF holds its bytes as blue, green, red from the top, so this is pure blue.
constexpr COLORREF kMosBlue = 0xFF0000;

// An empty text, or one the list does not hold, leaves the list without a selection.
void MosSelect(CComboBox* combo, const QString& text)
{
    if (combo) combo->SetCurSel(text.isEmpty() ? -1 : combo->FindStringExact(-1, text));
}

QStringList MosPriceEntries()
{
    return {LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN), LoadResString(IDS_WORD_ASK_PAREN),
            LoadResString(IDS_PRICE_MKT),       LoadResString(IDS_PRICE_MKT_CLO),  LoadResString(IDS_PRICE_PEG)};
}
} // namespace

// ------------------------------------------------------------------------- local order entry

CMoeOeSettingsDlg::CMoeOeSettingsDlg(CWnd* parent) : CDialog(IddMosOeSettings, parent)
{
    m_placed.Place<CPriceSpinCombo>(this, IdcMosBuyPrice);
    m_placed.Place<CPriceSpinCombo>(this, IdcMosSellPrice);
    MapCommand(IdcMosRestoreGlobal, [this] { OnRestoreGlobal(); });
    // The modal loop sends this message when it runs idle. It keeps the label colours and price
    // fields in step after changes that raise no event here, such as ShowFields filling the
    // controls.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        UpdateDialogControls();
        UpdateStates();
        return 0;
    });
    MapNotify(IdcMosPrefill, CBN_SELCHANGE, [this] { UpdateStates(); });
    MapCommand(IdcMosPriceDef, [this] { UpdateStates(); });
}

// To be called before the dialog runs. The close quantity is still the signed number here;
// Normalise splits it when the dialog opens.
void CMoeOeSettingsDlg::TakeDefaults(const CMiniOeDefaults& d)
{
    m_nOpenQty = d.m_QtyToOpen;
    m_nCloseQty = d.m_QtyToClose;
    m_nIncQty = d.m_QtyToInc;
    m_strPrefill = LoadResString(d.m_QtyIsClose ? IdsMosClosePos : IdsMosIncPos);
    m_strFlatSide = d.m_FlatPrice;
    m_bPriceDef = d.m_PriceDef;
    m_strBuyPrice = d.m_BuyPrice;
    m_dBuyInc = d.m_BuyInc;
    m_strSellPrice = d.m_SellPrice;
    m_dSellInc = d.m_SellInc;
}

// Meant for use after OnOK has accepted the fields. 50 percent goes back as 50, and 200 shares as
// -200, the form that TakeDefaults and Normalise read.
void CMoeOeSettingsDlg::GiveDefaults(CMiniOeDefaults& d) const
{
    d.m_QtyToOpen = m_nOpenQty;
    d.m_QtyToClose = m_nCloseUnit == UnitPercent ? m_nCloseQty : -m_nCloseQty;
    d.m_QtyToInc = m_nIncQty;
    d.m_QtyIsClose = m_strPrefill == LoadResString(IdsMosClosePos);
    d.m_FlatPrice = m_strFlatSide;
    d.m_PriceDef = m_bPriceDef;
    d.m_BuyPrice = m_strBuyPrice;
    d.m_BuyInc = m_dBuyInc;
    d.m_SellPrice = m_strSellPrice;
    d.m_SellInc = m_dSellInc;
}

bool CMoeOeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcMosIncQty), {LoadResString(IdsMosBalance)});
    // The order of these entries matters: the unit constant is used directly as the list index,
    // both in ShowFields and in OnOK.
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcMosCloseUnit),
                   {LoadResString(IdsMosPercent), LoadResString(IdsMosShares)});
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcMosPrefill),
                   {LoadResString(IdsMosIncPos), LoadResString(IdsMosClosePos)});
    // The prefill list drops 1.2 times as wide as its box.
    if (CWnd* prefill = GetDlgItem(IdcMosPrefill))
        if (auto* box = qobject_cast<QComboBox*>(prefill->GetWidget()))
            box->view()->setMinimumWidth(box->width() * 6 / 5);
    // Long must stay at index 0 and Short at 1, as ShowFields and OnOK translate by position.
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcMosFlatSide), {LoadResString(IdsMosLong), LoadResString(IdsMosShort)});
    PageUtil::Fill(CPriceSpinCombo::ComboAt(this, IdcMosBuyPrice), MosPriceEntries());
    PageUtil::Fill(CPriceSpinCombo::ComboAt(this, IdcMosSellPrice), MosPriceEntries());
    // Normalise comes first because ShowFields displays the unit and the increment text it works
    // out. UpdateStates comes last because it reads the filled controls.
    Normalise();
    ShowFields();
    UpdateStates();
    return true;
}

// Turns stored numbers into what the fields show. A close quantity of -200 becomes 200 shares, 25
// becomes 25 percent, and 0 becomes 0 shares, which OnOK will not accept. A negative increment
// stands for the balance word, and a negative open quantity becomes 1000.
void CMoeOeSettingsDlg::Normalise()
{
    if (m_nOpenQty < 0) m_nOpenQty = 1000;
    m_strIncText = m_nIncQty < 0 ? LoadResString(IdsMosBalance) : QString::number(m_nIncQty);
    if (m_nCloseQty <= 0) {
        m_nCloseQty = -m_nCloseQty;
        m_nCloseUnit = UnitShares;
    } else {
        m_nCloseUnit = UnitPercent;
    }
}

void CMoeOeSettingsDlg::ShowFields()
{
    SetDlgItemText(IdcMosOpenQty, QString::number(m_nOpenQty));
    // The side is kept as the settings keep it ("Long", "Short"); the list shows the language's words.
    if (auto* flat = GetDlgItemAs<CComboBox>(IdcMosFlatSide))
        flat->SetCurSel(m_strFlatSide == QLatin1String("Long") || m_strFlatSide == LoadResString(IdsMosLong)     ? 0
                        : m_strFlatSide == QLatin1String("Short") || m_strFlatSide == LoadResString(IdsMosShort) ? 1
                                                                                                                 : -1);
    if (auto* inc = GetDlgItemAs<CComboBox>(IdcMosIncQty)) {
        // The list holds just the balance word, so a number such as 300 is not found and goes into
        // the edit part as text.
        const int at = inc->FindStringExact(-1, m_strIncText);
        if (at >= 0)
            inc->SetCurSel(at);
        else
            inc->SetWindowText(m_strIncText);
    }
    SetDlgItemText(IdcMosCloseQty, QString::number(m_nCloseQty));
    if (auto* unit = GetDlgItemAs<CComboBox>(IdcMosCloseUnit)) unit->SetCurSel(m_nCloseUnit);
    MosSelect(GetDlgItemAs<CComboBox>(IdcMosPrefill), m_strPrefill);
    CheckDlgButton(IdcMosPriceDef, m_bPriceDef ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* buy = GetDlgItem(IdcMosBuyPrice)) buy->SetWindowText(FormatPriceOffset(m_strBuyPrice, m_dBuyInc));
    if (CWnd* sell = GetDlgItem(IdcMosSellPrice)) sell->SetWindowText(FormatPriceOffset(m_strSellPrice, m_dSellInc));
}

// Paints the label of the chosen prefill kind blue and enables the price fields only while default
// prices are ticked. It reads the controls and not the members, since those stay unchanged until
// OnOK.
void CMoeOeSettingsDlg::UpdateStates()
{
    const QString prefill = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcMosPrefill));
    const COLORREF theme = GetDarkThemeColor(8);
    const COLORREF close = prefill == LoadResString(IdsMosClosePos) ? kMosBlue : theme;
    const COLORREF inc = prefill == LoadResString(IdsMosIncPos) ? kMosBlue : theme;
    // This runs on every idle pass, so the labels are repainted only when a colour really changed;
    // otherwise they would be redrawn endlessly.
    if (close != m_crCloseLabel || inc != m_crIncLabel) {
        m_crCloseLabel = close;
        m_crIncLabel = inc;
        for (UINT id : {IdcMosCloseLabel, IdcMosIncLabel})
            if (CWnd* label = GetDlgItem(id)) label->Invalidate();
    }
    const bool price = IsDlgButtonChecked(IdcMosPriceDef) == BST_CHECKED;
    // The cast relies on the constructor having placed a CPriceSpinCombo under both ids. Its inner
    // combo and spin are switched along with the outer window.
    for (UINT id : {IdcMosBuyPrice, IdcMosSellPrice})
        if (auto* combo = static_cast<CPriceSpinCombo*>(GetDlgItem(id))) {
            combo->EnableWindow(price);
            combo->GetCombo().EnableWindow(price);
            combo->GetSpin().EnableWindow(price);
        }
}

bool CMoeOeSettingsDlg::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    // The standard build works the colours out but leaves the labels in their own.
    const int id = pChild ? pChild->GetDlgCtrlID() : 0;
    if (IsUnskinnedBuild() && (id == int(IdcMosCloseLabel) || id == int(IdcMosIncLabel))) {
        pColors->SetTextColor(id == int(IdcMosCloseLabel) ? m_crCloseLabel : m_crIncLabel);
        return true;
    }
    return CDialog::OnCtlColor(pChild, nCtlColor, pColors);
}

// Puts the global values into the fields, from m_global if set and otherwise from the shared
// store. The window's own defaults change only if the trader then presses OK.
void CMoeOeSettingsDlg::OnRestoreGlobal()
{
    const CSettingsStore* store = m_global ? m_global : OrderEntryWindowOps().GetSettingsStore();
    if (!store) return;
    m_nOpenQty = store->m_QtyToOpen;
    // The same split as in Normalise, done here because that method runs only when the dialog
    // opens: a stored -200 gives 200 shares.
    m_nCloseQty = store->m_QtyToClose < 1 ? -store->m_QtyToClose : store->m_QtyToClose;
    m_nCloseUnit = store->m_QtyToClose < 1 ? UnitShares : UnitPercent;
    m_nIncQty = store->m_QtyToInc;
    m_strIncText = m_nIncQty < 0 ? LoadResString(IdsMosBalance) : QString::number(m_nIncQty);
    m_strPrefill = LoadResString(store->m_QtyIsClose ? IdsMosClosePos : IdsMosIncPos);
    m_bPriceDef = store->m_PriceDef;
    m_strFlatSide = store->m_FlatPrice;
    m_strBuyPrice = store->m_BuyPrice;
    m_strSellPrice = store->m_SellPrice;
    m_dBuyInc = store->m_BuyInc;
    m_dSellInc = store->m_SellInc;
    ShowFields();
}

// Reads and checks the fields one after another. The first bad one gets a warning and the focus
// and the dialog stays open. Members read before it are already overwritten, which does no harm
// because the caller takes them only after IDOK.
void CMoeOeSettingsDlg::OnOK()
{
    const QString caption = LoadResString(IdsMosCaption);
    // The quantities are read as the trader types them, grouped or not.
    m_nOpenQty = 0;
    if (!UserNumber::ReadCount(GetDlgItemText(IdcMosOpenQty), m_nOpenQty) || m_nOpenQty <= 0) {
        WarnAndFocus(LoadResString(IdsMosOpenQty), caption, IdcMosOpenQty);
        return;
    }
    const auto* unit = GetDlgItemAs<CComboBox>(IdcMosCloseUnit);
    m_nCloseUnit = unit ? unit->GetCurSel() : UnitNone;
    // Unreadable text becomes 0, which both range checks below refuse.
    if (!UserNumber::ReadCount(GetDlgItemText(IdcMosCloseQty), m_nCloseQty)) m_nCloseQty = 0;
    // As a percentage, 1 to 100 is accepted, so 0 and 101 are refused. A number of shares has no
    // upper limit here.
    if (m_nCloseUnit == UnitPercent && (m_nCloseQty < 1 || m_nCloseQty > 100)) {
        WarnAndFocus(LoadResString(IdsMosClosePercent), caption, IdcMosCloseQty);
        return;
    }
    if (m_nCloseUnit != UnitPercent && m_nCloseQty < 1) {
        WarnAndFocus(LoadResString(IdsMosCloseQty), caption, IdcMosCloseQty);
        return;
    }
    const auto* inc = GetDlgItemAs<CComboBox>(IdcMosIncQty);
    m_strIncText = inc ? inc->GetWindowText().trimmed() : QString();
    if (m_strIncText == LoadResString(IdsMosBalance)) {
        // Any negative increment is read back as the balance, and -1 is the value stored for it.
        m_nIncQty = -1;
    } else {
        if (!UserNumber::ReadCount(m_strIncText, m_nIncQty) || m_nIncQty < 1) {
            WarnAndFocus(LoadResString(IdsMosIncQty), caption, IdcMosIncQty);
            return;
        }
    }
    m_strPrefill = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcMosPrefill));
    if (m_strPrefill.isEmpty()) {
        WarnAndFocus(LoadResString(IdsMosSelectPrefill), caption, IdcMosPrefill);
        return;
    }
    const auto* flat = GetDlgItemAs<CComboBox>(IdcMosFlatSide);
    const int side = flat ? flat->GetCurSel() : -1;
    // The side is stored in fixed English words whatever the language, so the settings stay
    // readable after a language change.
    m_strFlatSide = side == 0 ? QStringLiteral("Long") : side == 1 ? QStringLiteral("Short") : QString();
    if (m_strFlatSide.isEmpty()) {
        WarnAndFocus(LoadResString(IdsMosSelectFlatSide), caption, IdcMosFlatSide);
        return;
    }
    const QString buy = GetDlgItem(IdcMosBuyPrice) ? GetDlgItem(IdcMosBuyPrice)->GetWindowText().trimmed() : QString();
    if (buy.isEmpty()) {
        WarnAndFocus(LoadResString(IdsMosSelectBuy), caption, IdcMosBuyPrice);
        return;
    }
    // Splits the text into a price word and an offset, the reverse of the FormatPriceOffset call
    // in ShowFields. Both prices are required even when default prices are not ticked.
    ParsePriceOffset(buy, m_strBuyPrice, m_dBuyInc);
    const QString sell =
        GetDlgItem(IdcMosSellPrice) ? GetDlgItem(IdcMosSellPrice)->GetWindowText().trimmed() : QString();
    if (sell.isEmpty()) {
        WarnAndFocus(LoadResString(IdsMosSelectSell), caption, IdcMosSellPrice);
        return;
    }
    ParsePriceOffset(sell, m_strSellPrice, m_dSellInc);
    m_bPriceDef = IsDlgButtonChecked(IdcMosPriceDef) == BST_CHECKED;
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------------- colours

namespace {
// The position in this table is also the index into m_colours and kMosThemeIndex. OnColourSettings
// copies by the same order: symbol, account, quotes, each with background before text.
constexpr UINT kMosColourIds[CMoeSettingsDlg::ColourCount] = {IdcMosSymBack,  IdcMosSymText,    IdcMosAcctBack,
                                                              IdcMosAcctText, IdcMosQuotesBack, IdcMosQuotesText};
constexpr int kMosThemeIndex[CMoeSettingsDlg::ColourCount] = {5, 8, 5, 8, 15, 8};
} // namespace

CMoeSettingsDlg::CMoeSettingsDlg(CWnd* parent) : CDialog(IddMosColours, parent)
{
    for (UINT id : kMosColourIds)
        m_placed.Place<CColourButton>(this, int(id));
    MapCommand(IdcMosRestoreDefaults, [this] { OnRestoreDefaults(); });
}

// An index outside the table gives 0, which is black.
COLORREF CMoeSettingsDlg::DefaultColour(int index)
{
    return index >= 0 && index < ColourCount ? GetDarkThemeColor(kMosThemeIndex[index]) : 0;
}

bool CMoeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < ColourCount; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kMosColourIds[i])) {
            button->SetColour(m_colours[size_t(i)]);
            // The default is stored in the button itself, and OnRestoreDefaults takes it from
            // there.
            button->SetDefaultColour(DefaultColour(i));
            button->SetDefaultText(LoadResString(IdsMosDefault));
        }
    CheckDlgButton(IdcMosCommas, m_bCommas ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

// Changes the controls only. The members follow in OnOK, so the restored colours can still be
// cancelled.
void CMoeSettingsDlg::OnRestoreDefaults()
{
    CheckDlgButton(IdcMosCommas, BST_UNCHECKED);
    for (int i = 0; i < ColourCount; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kMosColourIds[i])) button->SetColour(button->GetDefaultColour());
}

void CMoeSettingsDlg::OnOK()
{
    m_bCommas = IsDlgButtonChecked(IdcMosCommas) == BST_CHECKED;
    for (int i = 0; i < ColourCount; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kMosColourIds[i])) m_colours[size_t(i)] = button->GetColour();
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------------ the side field

bool CMoeSideEdit::IsSideKey(UINT nChar)
{
    const QChar c = QChar(char16_t(nChar)).toUpper();
    return nChar == 8 || c == QLatin1Char('B') || c == QLatin1Char('C') || c == QLatin1Char('S') ||
           c == QLatin1Char('T');
}

// A key that is not accepted never reaches the edit control, so the text stays as it was.
void CMoeSideEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (IsSideKey(nChar)) Default();
}

void CMoeSideEdit::OnSetFocus(CWnd*)
{
    Default();
    // Posted and not sent, so that the whole text is selected after the messages now being
    // handled. The next letter typed then replaces the old side.
    PostMessage(EM_SETSEL, 0, -1);
}

// The edit handles the press first, then the parent gets a copy of it as if its own surface had
// been pressed. A field without a parent window stops after its own handling.
void CSymDragEdit::OnLButtonDown(UINT nFlags, QPoint point)
{
    Default();
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    // The point is relative to this field, so it goes through screen coordinates into the
    // parent's; a press at the field's left edge would otherwise look like one at the parent's.
    const QPoint p = parent->ScreenToClient(ClientToScreen(point));
    parent->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(unsigned(p.x()), unsigned(p.y())));
}

// ---------------------------------------------------------------------- the view's commands

void CMiniOeView::OnColourSettings()
{
    CMoeSettingsDlg dlg(this);
    dlg.m_colours = {m_symColours[0],  m_symColours[1],   m_acctColours[0],
                     m_acctColours[1], m_quoteColours[0], m_quoteColours[1]};
    dlg.m_bCommas = m_commas;
    // When m_runSettingsDialog is set it takes the place of the modal run, and its result is
    // treated the same way.
    if ((m_runSettingsDialog ? m_runSettingsDialog(dlg) : int(DoModalDialog(dlg))) != IDOK) return;
    m_symColours[0] = dlg.m_colours[0];
    m_symColours[1] = dlg.m_colours[1];
    m_acctColours[0] = dlg.m_colours[2];
    m_acctColours[1] = dlg.m_colours[3];
    m_quoteColours[0] = dlg.m_colours[4];
    m_quoteColours[1] = dlg.m_colours[5];
    // These two are separate copies of the symbol pair and must follow it before
    // UpdateSymbolColours runs.
    m_symBack = m_symColours[0];
    m_symText = m_symColours[1];
    m_commas = dlg.m_bCommas;
    // The field learns the new grouping first; then the quantity typed in it is written again in
    // that format.
    m_qty.SetGroupThousands(m_commas);
    m_qty.SetWindowText(FormatIntGrouped(TypedQuantity(), m_commas, false));
    UpdateSymbolColours();
    Invalidate();
    SaveSettings(false, false, false);
}

// Edits this window's own order defaults; the global settings are only read, by the dialog's
// restore button.
void CMiniOeView::OnLocalSettings()
{
    CMoeOeSettingsDlg dlg(this);
    dlg.TakeDefaults(m_defaults);
    if ((m_runSettingsDialog ? m_runSettingsDialog(dlg) : int(DoModalDialog(dlg))) != IDOK) return;
    dlg.GiveDefaults(m_defaults);
    SaveSettings(false, false, true);
}
