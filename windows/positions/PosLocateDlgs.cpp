/*
 * Loads three dialogs from members the opener has set and reads the controls back into the same
 * members on OK. The constructors attach the typed controls, OnInitDialog fills them, and OnOK
 * reads, checks and only then calls EndDialog(IDOK). Because OnOK writes the members before it
 * checks them, they hold agreed values only once the dialog has ended with IDOK. The two record
 * dialogs share the helpers for the account field, for refusals and for the question asked when a
 * new record would replace one that m_positions finds.
 */
#include "windows/positions/PosLocateDlgs.h"

#include "core/cache/PositionItemEx.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platformgui/MessageBox.h"

using namespace PosCommandsIds;

// Works in a single pass, so a "%s" inside an argument is copied and not filled again. "%s: 5%% of
// %d" with {"A", "7"} gives "A: 5% of 7". A placeholder without an argument left becomes nothing,
// and surplus arguments are ignored.
QString PsFillText(const QString& text, const QStringList& args)
{
    QString out;
    out.reserve(text.size());
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A "%" at the very end, or before any other character, falls through and is copied as it
        // stands.
        if (c == u'%' && i + 1 < text.size()) {
            const QChar k = text[i + 1];
            if (k == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (k == u's' || k == u'd') {
                if (next < args.size()) out += args[next];
                ++next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

namespace {

// The account combo of create mode, or the read-only account field of adjust mode.
void PsDlgShowAccount(CDialog& dlg, CComboBox& combo, UINT editId, const QStringList& accounts, const QString& account,
                      bool createMode)
{
    combo.ResetContent();
    for (const QString& a : accounts)
        combo.AddString(a);
    // An empty text would select the first account (SelectString matches a prefix).
    const int at = account.isEmpty() ? -1 : combo.FindStringExact(-1, account);
    // With -1 nothing is selected. The text of an account that is not in the list is written after
    // this, since clearing the selection also clears the text.
    combo.SetCurSel(at);
    if (at < 0) combo.SetWindowText(account);
    combo.ShowWindow(createMode ? SW_SHOW : SW_HIDE);
    // Both controls get the account but only one is shown. PsDlgAccountText picks by the same
    // flag, so createMode must not change while the dialog is open.
    if (CWnd* edit = dlg.GetDlgItem(editId)) {
        edit->ShowWindow(createMode ? SW_HIDE : SW_SHOW);
        edit->SetWindowText(account);
    }
}

QString PsDlgAccountText(const CDialog& dlg, const CComboBox& combo, UINT editId, bool createMode)
{
    return (createMode ? combo.GetWindowText() : dlg.GetDlgItemText(editId)).trimmed();
}

// Creating a record that exists already: the question (its args filled in) whether its values are
// replaced; "Yes" goes on (true), "No" puts the focus back on the account field.
bool PsDlgCreateOverExisting(CDialog& dlg, UINT question, const QStringList& args, UINT caption, CWnd& account)
{
    // The arguments fill the question's placeholders in order: symbol, account and, for an opening
    // position, the instrument.
    const QString text = PsFillText(LoadResString(question), args) + LoadResString(IdsPscOverride);
    if (PlatformMessageBox(&dlg, text, LoadResString(caption), MB_YESNO | MB_ICONQUESTION) == IDYES) return true;
    // The caller returns on false without EndDialog, so the dialog stays open with everything that
    // was typed.
    dlg.GotoDlgCtrl(&account);
    return false;
}

// A value OK cannot take: the message under "Adjust", then the focus on the field to mend.
void PsDlgRefuse(CDialog& dlg, UINT text, int focusId)
{
    // OnOK returns straight after this call, which is what keeps EndDialog from running on a
    // refused value.
    dlg.WarnAndFocus(LoadResString(text), LoadResString(IdsPscAdjust), focusId);
}

// Adjust mode: the field the trader came to change has the focus with its text selected.
void PsDlgFocusValue(CDialog& dlg, CJuxEdit& edit)
{
    dlg.GotoDlgCtrl(&edit);
    // 0 to -1 selects the whole text, so the first key typed replaces the old value.
    edit.SetSel(0, -1);
}

// Adjust mode of a record's dialog: its symbol stays as it is, and the value has the focus (OnInitDialog's
// false: the focus is set).
bool PsDlgStartAdjusting(CDialog& dlg, CSymbolEdit& symbol, CJuxEdit& value)
{
    symbol.SetReadOnly(true);
    PsDlgFocusValue(dlg, value);
    return false;
}

} // namespace

// ------------------------------------------------------------------------------ locates

CAddEditConversionDlg::CAddEditConversionDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_accountCombo.SubclassDlgItem(IdcPslAcctCombo, this);
    m_symbolEdit.SubclassDlgItem(IdcPslSymbol, this);
    m_locatedEdit.SubclassDlgItem(IdcPslLocated, this);
}

bool CAddEditConversionDlg::LocateExists() const
{
    // Without a search function no record counts as existing, and OK in create mode asks nothing.
    if (!m_positions) return false;
    return m_positions([this](const CPositionItemEx& p) {
        // Account and symbol must match exactly, including case. A row with 0 located shares still
        // counts when it names a broker.
        return p.m_Acct == m_account && p.m_Sym == m_symbol && (p.m_Locate > 0 || !p.m_LocateBroker.isEmpty());
    });
}

bool CAddEditConversionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PsDlgShowAccount(*this, m_accountCombo, IdcPslAcctEdit, m_accounts, m_account, m_createMode);
    SetDlgItemText(IdcPslLocatedLabel, LoadResString(IdsPscLocatedLabel));
    SetDlgItemText(IdcPslBrokerLabel, LoadResString(IdsPscBrokerLabel));
    SetWindowText(LoadResString(m_createMode ? IdsPscCreate : IdsPscAdjust));
    m_symbolEdit.SetWindowText(m_symbol);
    // A new entry shows an empty field instead of 0, while adjust mode shows a 0 because it is the
    // record's present value.
    m_locatedEdit.SetWindowText(m_createMode && m_located == 0 ? QString() : QString::number(m_located));
    SetDlgItemText(IdcPslBroker, m_broker);
    if (m_createMode) return true;
    return PsDlgStartAdjusting(*this, m_symbolEdit, m_locatedEdit);
}

void CAddEditConversionDlg::OnOK()
{
    m_account = PsDlgAccountText(*this, m_accountCombo, IdcPslAcctEdit, m_createMode);
    m_symbol = m_symbolEdit.GetWindowText().trimmed();
    // in the user's thousands separator, as the quantity edit may group it; 0 when it holds no count
    m_located = 0;
    // The result is not tested here: a field without a count is accepted and goes back as 0
    // shares.
    UserNumber::ReadCount(m_locatedEdit.GetWindowText(), m_located);
    m_broker = GetDlgItemText(IdcPslBroker).trimmed();
    if (m_account.isEmpty()) return PsDlgRefuse(*this, IdsPscNoAccount, IdcPslAcctCombo);
    if (m_symbol.isEmpty()) return PsDlgRefuse(*this, IdsPscNoSymbol, IdcPslSymbol);
    // LocateExists compares with m_account and m_symbol, so it must run after both have been read
    // and found non-empty. Adjust mode skips it, since there the record is expected to exist.
    if (m_createMode && LocateExists() &&
        !PsDlgCreateOverExisting(*this, IdsPscLocateExists, {m_symbol, m_account}, IdsPscCreate, m_accountCombo))
        return;
    EndDialog(IDOK);
}

// ----------------------------------------------------------------------- opening position

CAdjOpgPosDlg::CAdjOpgPosDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_accountCombo.SubclassDlgItem(IdcPsoAcctCombo, this);
    m_instrumentCombo.SubclassDlgItem(IdcPsoInstCombo, this);
    m_symbolEdit.SubclassDlgItem(IdcPsoSymbol, this);
    m_positionEdit.SubclassDlgItem(IdcPsoPosition, this);
    m_priceEdit.SubclassDlgItem(IdcPsoPrice, this);
}

// The order is tied to kPsInstrumentLetters: both conversions below use one index for the two
// lists, so a change to one needs the same change to the other.
QStringList CAdjOpgPosDlg::InstrumentNames()
{
    return {LoadResString(IdsPscEquity), LoadResString(IdsPscFutures), LoadResString(IdsPscOptions),
            LoadResString(IdsPscForex)};
}

namespace {
// Index 2 pairs 'O' with the Options text, so InstrumentName('O') gives that text and
// InstrumentLetter turns it back into 'O'.
constexpr char kPsInstrumentLetters[] = {'E', 'F', 'O', 'X'};
}

QString CAdjOpgPosDlg::InstrumentName(char instrument)
{
    const QStringList names = InstrumentNames();
    for (int i = 0; i < 4; ++i)
        if (kPsInstrumentLetters[i] == instrument) return names[i];
    // An unknown letter is shown as the first name, which matches the 'E' that InstrumentLetter
    // falls back to.
    return names[0];
}

char CAdjOpgPosDlg::InstrumentLetter(const QString& name)
{
    const int i = int(InstrumentNames().indexOf(name));
    return i >= 0 ? kPsInstrumentLetters[i] : 'E';
}

bool CAdjOpgPosDlg::OpeningPositionExists() const
{
    if (!m_positions) return false;
    // Worked out once before the search, because every conversion loads the four names from the
    // resources again.
    const char letter = InstrumentLetter(m_instrument);
    return m_positions([&](const CPositionItemEx& p) {
        // Testing for non-zero lets a short opening position, which is negative, count as existing
        // too.
        return p.m_OpeningPosition != 0 && p.m_Acct == m_account && p.m_Sym == m_symbol && p.m_Instrument == letter;
    });
}

bool CAdjOpgPosDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edits get their format before any value is set: a whole quantity that may be negative
    // for a short position, and a price with up to 8 decimals.
    m_positionEdit.SetDecimals(0);
    m_positionEdit.SetAllowNegative(true);
    m_positionEdit.SetStep(1);
    m_priceEdit.SetDecimals(8);
    PsDlgShowAccount(*this, m_accountCombo, IdcPsoAcctEdit, m_accounts, m_account, m_createMode);
    m_instrumentCombo.ResetContent();
    for (const QString& name : InstrumentNames())
        m_instrumentCombo.AddString(name);
    // A name that is not in the list gives -1 and leaves nothing selected; in create mode OnOK
    // then refuses until an instrument is chosen.
    m_instrumentCombo.SetCurSel(m_instrumentCombo.FindStringExact(-1, m_instrument));
    m_instrumentCombo.ShowWindow(m_createMode ? SW_SHOW : SW_HIDE);
    if (CWnd* edit = GetDlgItem(IdcPsoInstEdit)) {
        edit->ShowWindow(m_createMode ? SW_HIDE : SW_SHOW);
        edit->SetWindowText(m_instrument);
    }
    SetWindowText(LoadResString(m_createMode ? IdsPscCreateOpg : IdsPscAdjustOpg));
    m_symbolEdit.SetWindowText(m_symbol);
    // Only when both values are zero is the entry treated as blank. A preset quantity of 100 with
    // price 0 shows both numbers.
    if (m_createMode && m_position == 0 && m_price == 0) {
        m_positionEdit.SetWindowText(QString());
        m_priceEdit.SetWindowText(QString());
        return true;
    }
    m_positionEdit.SetValue(m_position);
    m_priceEdit.SetValue(m_price);
    if (m_createMode) return true;
    return PsDlgStartAdjusting(*this, m_symbolEdit, m_positionEdit);
}

void CAdjOpgPosDlg::OnOK()
{
    m_account = PsDlgAccountText(*this, m_accountCombo, IdcPsoAcctEdit, m_createMode);
    m_symbol = m_symbolEdit.GetWindowText().trimmed();
    const int sel = m_instrumentCombo.GetCurSel();
    // In adjust mode the combo is hidden, so the instrument the opener set is kept.
    m_instrument = m_createMode ? (sel >= 0 ? m_instrumentCombo.GetLBText(sel) : QString()) : m_instrument;
    m_position = qint32(m_positionEdit.GetValue());
    m_price = m_priceEdit.GetValue();
    if (m_account.isEmpty()) return PsDlgRefuse(*this, IdsPscNoAccount, IdcPsoAcctCombo);
    if (m_symbol.isEmpty()) return PsDlgRefuse(*this, IdsPscNoSymbol, IdcPsoSymbol);
    if (m_instrument.isEmpty()) return PsDlgRefuse(*this, IdsPscNoInstrument, IdcPsoInstCombo);
    // Written as "not above zero" so that a NaN is refused along with 0 and negative prices. A
    // quantity of 0 passes with any price: 0 at 0 is accepted, -100 at 0 is refused.
    if (m_position != 0 && !(m_price > 0)) return PsDlgRefuse(*this, IdsPscOpgPrice, IdcPsoPrice);
    if (m_createMode && OpeningPositionExists() &&
        !PsDlgCreateOverExisting(*this, IdsPscOpgExists, {m_symbol, m_account, m_instrument}, IdsPscCreateOpg,
                                 m_accountCombo))
        return;
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------------- exercise

CPsExerciseDlg::CPsExerciseDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_contractsEdit.SubclassDlgItem(IdcPseContracts, this);
}

bool CPsExerciseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_contractsEdit.SetWindowText(QString::number(m_contracts));
    PsDlgFocusValue(*this, m_contractsEdit);
    return false;
}

void CPsExerciseDlg::OnOK()
{
    m_contracts = 0; // no count: refused as none
    UserNumber::ReadCount(m_contractsEdit.GetWindowText(), m_contracts);
    // The zero test comes first. With m_max 5, a count of 0 gets the first text, 6 gets the second
    // and 5 passes; with m_max 0 no count passes. A refusal of 0 means there is none.
    const UINT refusal = m_contracts <= 0 ? IdsPscExerciseZero : m_contracts > m_max ? IdsPscExerciseTooMany : 0u;
    if (refusal) {
        PlatformMessageBox(this, LoadResString(refusal), LoadResString(IdsPscExerciseCaption), MB_OK | MB_ICONWARNING);
        PsDlgFocusValue(*this, m_contractsEdit);
        return;
    }
    EndDialog(IDOK);
}
