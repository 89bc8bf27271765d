/*
 * Collects an order's extra attributes: display and minimum quantity, pegging, discretion,
 * received and locate details, and the trailing stop. OnInitDialog copies the members into the
 * controls and enables the groups that m_peg, m_noDiscretion, m_locateEntry and m_trailingStop
 * allow, so these must be set before the dialog opens. OnOK goes through TakeValues, which checks
 * the controls first and writes the members afterwards; SetPendingIn then hands the members to a
 * COrderChecker. The enabled state counts for more than looks, since several checks skip a
 * disabled field.
 */
#include "controls/OrderAttribDlg.h"

#include <QLocale>

#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/MessageBox.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

using namespace OrderDialogsIds;

namespace {
// Entry i is bound to m_spins[i] in the constructor, so m_spins needs room for every id listed.
// OnNotify tells the spins apart by id, not by their place here.
constexpr UINT kOrderAttribSpins[] = {IdcAttrDisplaySpin, IdcAttrPegDiffSpin,  IdcAttrDiscretionSpin,
                                      IdcAttrLimitSpin,   IdcAttrLocateQtySpin, IdcAttrTrailAmtSpin,
                                      IdcAttrTrailIncSpin};
// The peg types offered, in the list's order.
constexpr char16_t kOrderAttribPegTypes[] = {u'R', u'P', u'M', u'T'};

QString OrderAttribNumber(double value)
{
    return FormatDoubleGrouped(value, false);
}

// An edit combo's text: its own field's.
QString OrderAttribComboText(const CComboBox& combo)
{
    const CEdit* field = combo.GetEditWnd();
    // Falls back to the combo's own text when it has no edit field.
    return (field ? field->GetWindowText() : combo.GetWindowText()).trimmed();
}

int OrderAttribQty(const QString& text)
{
    return CQtyEdit::ParseUserQty(QString(text));
}
} // namespace

COrderAttribDlg::COrderAttribDlg(CWnd* pParent) : COrderAttribDlg(TemplateId, pParent) {}

// Lets another template be used, provided its controls have the same ids, since all members are
// bound by id here.
COrderAttribDlg::COrderAttribDlg(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent)
{
    m_displayEdit.SubclassDlgItem(IdcAttrDisplay, this);
    m_minQtyCombo.SubclassDlgItem(IdcAttrMinQty, this);
    m_pegTypeCombo.SubclassDlgItem(IdcAttrPegType, this);
    m_pegDiffEdit.SubclassDlgItem(IdcAttrPegDiff, this);
    m_discretionEdit.SubclassDlgItem(IdcAttrDiscretion, this);
    m_limitEdit.SubclassDlgItem(IdcAttrLimit, this);
    m_rcvdTimeCtrl.SubclassDlgItem(IdcAttrRcvdTime, this);
    m_locateBrokerCombo.SubclassDlgItem(IdcAttrLocateBroker, this);
    m_locateQtyEdit.SubclassDlgItem(IdcAttrLocateQty, this);
    m_locateTimeCtrl.SubclassDlgItem(IdcAttrLocateTime, this);
    m_trailAmtEdit.SubclassDlgItem(IdcAttrTrailAmt, this);
    m_trailIncEdit.SubclassDlgItem(IdcAttrTrailInc, this);
    for (size_t i = 0; i < std::size(kOrderAttribSpins); ++i)
        m_spins[i].SubclassDlgItem(kOrderAttribSpins[i], this);
}

bool COrderAttribDlg::NoDiscretionFor(const QString& priceText)
{
    // A partial match, so a longer price text that contains the market word counts too. PegFor, in
    // contrast, wants exactly the peg word.
    return priceText.contains(LoadResString(IDS_PRICE_MKT));
}

bool COrderAttribDlg::PegFor(const QString& priceText)
{
    return priceText == LoadResString(IDS_PRICE_PEG);
}

bool COrderAttribDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Replaces the destination with its real one, by the caller's function if given and otherwise
    // by the global lookup. The destination tests in OnCommand and TakeValues rely on this
    // resolved name.
    m_dest = m_realDestOf ? m_realDestOf(m_dest) : Global().GetRealDest(m_dest, 'E');
    // A negative coordinate stands for "no position yet" and centers the dialog. A kept position
    // moves it without changing its size.
    if (m_pos.x() >= 0 && m_pos.y() >= 0)
        MoveWindow(QRect(m_pos, GetWindowRect().size()));
    else
        CenterWindow();
    SetDlgItemText(IdcAttrLocateBrokerLabel, LoadResString(IdsLocateBrokerLabel));
    SetDlgItemText(IdcAttrLocateQtyLabel, LoadResString(IdsLocateQtyLabel));
    SetDlgItemText(IdcAttrLocateTimeLabel, LoadResString(IdsLocateTimeLabel));
    m_minQtyCombo.ResetContent();
    m_minQtyCombo.AddString(LoadResString(IdsAllOrNone));
    m_pegTypeCombo.ResetContent();
    for (CQtyEdit* qty : {&m_displayEdit, &m_locateQtyEdit}) {
        qty->SetStep(m_qtyInc);
        qty->SetMin(0);
    }
    m_locateBrokerCombo.ResetContent();
    m_locateBrokerCombo.AddString(m_defLocateBroker);
    m_pegDiffEdit.SetAllowNegative(true);
    for (CDoubleEdit* number : {&m_pegDiffEdit, &m_discretionEdit, &m_trailAmtEdit, &m_trailIncEdit}) {
        number->SetDecimals(6);
        number->SetStep(m_priceInc);
    }
    m_limitEdit.SetMaxDecimals(6);
    m_limitEdit.SetStep(m_priceInc);
    // The spins serve as a source of up and down steps only; their position is not used as a
    // value. Starting midway leaves about 16383 steps in either direction before an end of the
    // range is reached.
    for (CSpinButtonCtrl& spin : m_spins) {
        spin.SetRange32(0, 32767);
        spin.SetPos32(16383);
    }
    for (int id : {IdcAttrDiscretion, IdcAttrDiscretionSpin})
        GetDlgItem(id)->EnableWindow(!m_noDiscretion);
    for (int id : {IdcAttrPegType, IdcAttrPegDiff, IdcAttrPegDiffSpin, IdcAttrLimit, IdcAttrLimitSpin})
        GetDlgItem(id)->EnableWindow(m_peg);
    // The list is filled only for a peg order, in the order of kOrderAttribPegTypes, because
    // TakeValues turns the selected index back into a letter: index 1 becomes 'P'.
    if (m_peg)
        for (char16_t peg : kOrderAttribPegTypes)
            m_pegTypeCombo.AddString(GetPegTypeText(peg));
    if (!m_locateEntry)
        for (int id : {IdcAttrLocateBroker, IdcAttrLocateQty, IdcAttrLocateQtySpin, IdcAttrLocateTime})
            GetDlgItem(id)->EnableWindow(false);

    // A time of 0 means not set. The server time is fetched only when at least one is missing, and
    // when both are, they get the same moment.
    const TimeValue now = (m_rcvdTime && m_locateTime) ? 0 : Global().GetServerTime();
    if (!m_rcvdTime) m_rcvdTime = now;
    if (!m_locateTime) m_locateTime = now;
    m_displayEdit.SetWindowText(QString::number(m_display));
    m_minQtyCombo.SetWindowText(m_minQtyText);
    // An empty text leaves nothing selected, and for a peg order TakeValues then refuses until a
    // type is picked.
    if (!m_pegTypeText.isEmpty()) m_pegTypeCombo.SelectString(-1, m_pegTypeText);
    m_pegDiffEdit.SetValue(m_pegDiff);
    m_discretionEdit.SetValue(m_discretion);
    m_limitEdit.SetWindowText(OrderAttribNumber(m_limit));
    CheckDlgButton(IdcAttrRcvdTimeOn, m_rcvdTimeOn ? BST_CHECKED : BST_UNCHECKED);
    m_locateBrokerCombo.SetWindowText(m_locateBroker);
    m_locateQtyEdit.SetWindowText(QString::number(m_locateQty));
    for (auto [ctrl, time] : {std::pair{&m_rcvdTimeCtrl, m_rcvdTime}, std::pair{&m_locateTimeCtrl, m_locateTime}}) {
        // A time control that was not created is passed over here and in TakeValues, so its time
        // stays as it is.
        if (!ctrl->IsCreated()) continue;
        ctrl->SetFormat(QStringLiteral("HH:mm:ss"));
        ctrl->SetTime(QDateTime::fromSecsSinceEpoch(time));
    }
    CheckDlgButton(IdcAttrAutoTstp, m_autoTstp ? BST_CHECKED : BST_UNCHECKED);
    m_trailAmtEdit.SetValue(m_trailAmt);
    m_trailIncEdit.SetValue(m_trailInc);
    // Comes after the check boxes are set, because it derives the enabled fields from them.
    UpdateStates();
    return true;
}

void COrderAttribDlg::UpdateStates()
{
    GetDlgItem(IdcAttrAutoTstp)->EnableWindow(m_trailingStop);
    // The trailing fields need both a trailing stop order and the checked box, so a box that is
    // checked but disabled does not open them.
    const bool trail = m_trailingStop && IsDlgButtonChecked(IdcAttrAutoTstp) == BST_CHECKED;
    for (int id : {IdcAttrTrailAmt, IdcAttrTrailAmtSpin, IdcAttrTrailInc, IdcAttrTrailIncSpin})
        GetDlgItem(id)->EnableWindow(trail);
    m_rcvdTimeCtrl.EnableWindow(IsDlgButtonChecked(IdcAttrRcvdTimeOn) == BST_CHECKED);
}

bool COrderAttribDlg::Enabled(int id) const
{
    const CWnd* item = GetDlgItem(id);
    // A control that does not exist counts as disabled, and so its check in TakeValues is skipped.
    return item && item->IsWindowEnabled();
}

bool COrderAttribDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == IdcAttrAutoTstp || id == IdcAttrRcvdTimeOn)) {
        // The base class handles the click first, then the states are updated from the boxes.
        CDialog::OnCommand(wParam, lParam);
        UpdateStates();
        return true;
    }
    // For this one destination, picking a peg type also presets the difference: "0.01" for type
    // 'P' and "0" for the others. It overwrites what was in the field, which can still be edited
    // afterwards.
    if (code == CBN_SELCHANGE && id == IdcAttrPegType && m_peg && m_dest == QLatin1String("NASDAQ")) {
        const int sel = m_pegTypeCombo.GetCurSel();
        const bool market = sel >= 0 && m_pegTypeCombo.GetLBText(sel) == GetPegTypeText(u'P');
        m_pegDiffEdit.SetWindowText(market ? QString::number(0.01, 'f', 2) : QStringLiteral("0"));
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool COrderAttribDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Step notifications are handled here; everything else, including a null header, goes to the
    // base class.
    if (!hdr || hdr->code != UDN_DELTAPOS) return CDialog::OnNotify(wParam, lParam, pResult);
    const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
    switch (hdr->idFrom) {
    case IdcAttrDisplaySpin: m_displayEdit.Step(delta, m_qtyInc, m_qtyInc); break;
    case IdcAttrLocateQtySpin: m_locateQtyEdit.Step(delta, m_qtyInc, m_qtyInc); break;
    case IdcAttrLimitSpin: m_limitEdit.Step(delta, true, false, true); break;
    case IdcAttrPegDiffSpin: m_pegDiffEdit.Step(delta); break;
    case IdcAttrDiscretionSpin: m_discretionEdit.Step(delta); break;
    case IdcAttrTrailAmtSpin: m_trailAmtEdit.Step(delta); break;
    case IdcAttrTrailIncSpin: m_trailIncEdit.Step(delta); break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // Zero lets the spin go on to change its own position.
    if (pResult) *pResult = 0;
    return true;
}

// The message comes first and the focus moves after it is closed, so the user lands on the field
// to correct.
void COrderAttribDlg::Refuse(UINT text, int focusId)
{
    ShowMessageBox(this, LoadResString(text), LoadResString(IdsAttribCaption), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
}

void COrderAttribDlg::KeepPosition()
{
    if (IsCreated()) m_pos = GetWindowRect().topLeft();
}

void COrderAttribDlg::OnOK()
{
    // On a refusal the dialog stays open with the focus on the field concerned. The position is
    // taken before EndDialog, while there is still a window to ask.
    if (!TakeValues()) return;
    KeepPosition();
    EndDialog(IDOK);
}

// Works on locals until all checks have passed, so a refusal leaves every member as it was. The
// result tells OnOK whether the dialog may close.
bool COrderAttribDlg::TakeValues()
{
    // Read back; an enabled number field without a number stays open on that field.
    struct Number {
        CDoubleEdit* edit;
        double* value;
    };
    double pegDiff = 0, discretion = 0, trailAmt = 0, trailInc = 0;
    for (auto [edit, value] : {Number{&m_pegDiffEdit, &pegDiff}, Number{&m_discretionEdit, &discretion},
                               Number{&m_trailAmtEdit, &trailAmt}, Number{&m_trailIncEdit, &trailInc}}) {
        // No message appears here, only the focus moves. A disabled field without a number does
        // not hold up the dialog.
        if (!edit->GetValue(*value) && edit->IsWindowEnabled()) {
            GotoDlgCtrl(edit);
            return false;
        }
    }
    const QString limitText = m_limitEdit.GetWindowText().trimmed();
    // An empty limit means 0, which passes the check below.
    const double limit = limitText.isEmpty() ? 0 : ParsePriceText(limitText);
    const int display = OrderAttribQty(m_displayEdit.GetWindowText());
    const QString minQtyText = OrderAttribComboText(m_minQtyCombo);

    const bool anyLot = m_dest == QLatin1String("BRUT") || m_dest == LoadResString(IdsDestBrutTses);
    // The display quantity must be a multiple of 100 except at two destinations: 250 leaves 50 and
    // is refused, while 200 and 0 pass. In this and the following lines the comma runs Refuse,
    // which returns nothing, and then yields false.
    if (!anyLot && display % 100 != 0) return Refuse(IdsDisplayMultiple, IdcAttrDisplay), false;
    if (Enabled(IdcAttrPegType) && m_pegTypeCombo.GetCurSel() < 0) return Refuse(IdsSelectPegType, IdcAttrPegType), false;
    if (Enabled(IdcAttrDiscretion) && discretion < 0) return Refuse(IdsDiscretionNegative, IdcAttrDiscretion), false;
    if (Enabled(IdcAttrLimit) && limit < 0) return Refuse(IdsLimitNegative, IdcAttrLimit), false;
    // The trailing amount must be above zero, whereas the increment checked next may be zero.
    if (Enabled(IdcAttrTrailAmt) && trailAmt <= 0) return Refuse(IdsTrailAmtPositive, IdcAttrTrailAmt), false;
    if (Enabled(IdcAttrTrailInc) && trailInc < 0) return Refuse(IdsTrailIncNegative, IdcAttrTrailInc), false;

    m_display = display;
    m_minQtyText = minQtyText;
    // The all-or-none entry is recognized by its exact text and stored as a special value; any
    // other text is read as a quantity.
    m_minQty = minQtyText == LoadResString(IdsAllOrNone) ? AllOrNone : OrderAttribQty(minQtyText);
    const int peg = m_pegTypeCombo.GetCurSel();
    m_pegTypeText = peg >= 0 ? m_pegTypeCombo.GetLBText(peg) : QString();
    // With no selection the type becomes 0, and the upper bound keeps the index inside the table.
    m_pegType = peg >= 0 && peg < int(std::size(kOrderAttribPegTypes)) ? kOrderAttribPegTypes[peg] : 0;
    m_pegDiff = pegDiff;
    m_discretion = discretion;
    m_limit = limit;
    m_rcvdTimeOn = IsDlgButtonChecked(IdcAttrRcvdTimeOn) == BST_CHECKED;
    if (m_rcvdTimeCtrl.IsCreated()) m_rcvdTime = m_rcvdTimeCtrl.GetTime().toSecsSinceEpoch();
    m_locateBroker = OrderAttribComboText(m_locateBrokerCombo);
    m_locateQty = OrderAttribQty(m_locateQtyEdit.GetWindowText());
    if (m_locateTimeCtrl.IsCreated()) m_locateTime = m_locateTimeCtrl.GetTime().toSecsSinceEpoch();
    m_autoTstp = IsDlgButtonChecked(IdcAttrAutoTstp) == BST_CHECKED;
    m_trailAmt = trailAmt;
    m_trailInc = trailInc;
    return true;
}

void COrderAttribDlg::OnCancel()
{
    // Cancel keeps the window's position but reads none of the fields.
    KeepPosition();
    CDialog::OnCancel();
}

// Reads the members and not the controls, so it also works after the dialog has closed. Whether
// the trailing stop is automatic is the caller's decision, passed as autoTrailStop, and not taken
// from m_autoTstp.
void COrderAttribDlg::SetPendingIn(COrderChecker& checker, bool autoTrailStop) const
{
    checker.m_displayQty = m_display;
    checker.m_minQty = m_minQty;
    checker.m_pegDiff = m_pegDiff;
    checker.m_discretion = m_discretion;
    checker.m_pegLimit = m_limit;
    checker.m_pegInstruction = m_pegType;
    checker.m_locateBroker = m_locateBroker;
    checker.m_locateQty = m_locateQty;
    // A time of 0 is passed on as a null QDateTime, not as the first second of 1970.
    checker.m_locateTime = m_locateTime ? QDateTime::fromSecsSinceEpoch(m_locateTime) : QDateTime();
    checker.m_autoTrailStop = autoTrailStop;
    checker.m_trailAmount = m_trailAmt;
    checker.m_trailIncrement = m_trailInc;
    checker.m_receivedTimeSet = m_rcvdTimeOn;
    // The received time goes along only when its box was checked, so the flag above and the time
    // always agree.
    checker.m_receivedTime = m_rcvdTimeOn ? QDateTime::fromSecsSinceEpoch(m_rcvdTime) : QDateTime();
    checker.m_attributesSet = true;
}
