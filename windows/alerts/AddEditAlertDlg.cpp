/*
 * Carries a price alert rule between the dialog's controls and the cache by way of a
 * CAlertEditForm: WriteForm shows a form, ReadForm reads the controls back, and OnOK has
 * CheckAlertEditForm turn the result into a rule or an error. The forms hold list indexes, so
 * FillLists has to run before the first WriteForm. UpdateStates derives the enabled controls and
 * the summary from what the controls show. The sound's full path lives in m_soundFile, since its
 * control shows the file name alone. The default actions, read by the constructor and rewritten by
 * SaveActions, go into each new rule's form.
 */
#include "windows/alerts/AddEditAlertDlg.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "core/cache/AlertTextIds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/SpreadInfo.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "windows/alerts/PriceAlertsFrame.h"
#include "windows/alerts/PriceAlertsIds.h"
#include "windows/alerts/PriceAlertsViews.h"

using namespace PriceAlertsIds;

namespace {

const QString kPaDlgSection = QStringLiteral("Alerts-0");
// The position here is both the index in the value list and CCondition::valueName:
// IDS_ALERT_NEW_LOW is 1. FillLists adds the names in this order, so a reordering changes what a
// form's index means.
const UINT kValueNames[] = {IDS_ALERT_NEW_HIGH, IDS_ALERT_NEW_LOW, IDS_ALERT_NEW_52_HIGH, IDS_ALERT_NEW_52_LOW};

// The control ids of one condition, so that the same code fills, reads and writes both.
struct CConditionBoxes {
    UINT source, op, value, units;
};
const CConditionBoxes kFirst{IdcPaSource1, IdcPaOperator1, IdcPaValue1, IdcPaUnits1};
const CConditionBoxes kSecond{IdcPaSource2, IdcPaOperator2, IdcPaValue2, IdcPaUnits2};

} // namespace

CAddEditAlertDlg::CAddEditAlertDlg(CAlertsFrame& frame, bool addMode)
    : CDialog(IddPaAddEdit, &frame), m_addMode(addMode), m_frame(frame)
{
    const QString file = frame.DesktopFile();
    // An absent key leaves its action off, and an absent path is empty.
    m_defMessage = ReadIniBool(kPaDlgSection, QStringLiteral("AlertPopup"), 0, file);
    m_defBeep = ReadIniBool(kPaDlgSection, QStringLiteral("AlertBeep"), 0, file);
    m_defSound = ReadIniBool(kPaDlgSection, QStringLiteral("AlertSound"), 0, file);
    m_defSoundFile = Ini::ReadString(kPaDlgSection, QStringLiteral("AlertWavFile"), QString(), file).left(255);
}

bool CAddEditAlertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes before WriteForm, which selects by index and looks texts up in the lists.
    FillLists();
    if (auto* comment = GetDlgItemAs<CEdit>(int(IdcPaComment))) comment->LimitText(CAlert::MaxComment);
    if (auto* symbol = GetDlgItemAs<CComboBox>(int(IdcPaSymbol))) symbol->LimitText(CAlert::MaxSymbol);
    MapNotify(IdcPaComment, EN_CHANGE, [this] { DropRefusedCommentChars(); });
    MapNotify(IdcPaSymbol, CBN_EDITCHANGE, [this] { UpperCaseTypedSymbol(); });
    MapCommand(IdcPaSoundPick, [this] { PickSound(); });
    MapCommand(IdcPaSaveActions, [this] { SaveActions(); });
    // Stands in for a handler on each check box and list: whatever was changed, the next idle
    // message brings the states and the summary into line.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) {
        UpdateStates();
        return LRESULT(0);
    });
    // In edit mode the caller has to set m_form before the dialog opens; only add mode makes its
    // own.
    if (m_addMode) {
        SetWindowText(LoadResString(IdsPaAddCaption));
        SetDlgItemText(IDOK, LoadResString(IdsPaAddButton));
        SetDlgItemText(IDCANCEL, LoadResString(IdsPaCloseButton));
        m_form = NewRuleForm();
    } else {
        SetWindowText(LoadResString(IdsPaEditCaption));
        SetDlgItemText(IDOK, LoadResString(IdsPaOkButton));
        SetDlgItemText(IDCANCEL, LoadResString(IdsPaCancelButton));
    }
    WriteForm(m_form);
    UpdateStates();
    if (CWnd* symbol = GetDlgItem(int(IdcPaSymbol))) GotoDlgCtrl(symbol);
    // The names come back through OnScannerList, which keeps the symbol that WriteForm has put
    // into the box.
    m_frame.RequestScannerList();
    // False, because the focus was set here; true would let the dialog put it on its first
    // control.
    return false;
}

// The reply may find a symbol already in the box. Its text is taken before the names are added and
// put back afterwards, as a selection when an entry matches it and as typed text otherwise.
void CAddEditAlertDlg::OnScannerList(const QStringList& names)
{
    auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSymbol));
    if (!box) return;
    const QString text = box->GetWindowText();
    // The cut to MaxSymbol - 2 leaves room for the two brackets, so an entry stays within the
    // limit set on the edit field.
    for (const QString& name : names) {
        // each name once, whatever the number of replies
        const QString entry = u'[' + name.left(CAlert::MaxSymbol - 2) + u']';
        if (!name.isEmpty() && box->FindStringExact(-1, entry) < 0) box->AddString(entry);
    }
    const int same = box->FindStringExact(-1, text);
    if (same >= 0) {
        box->SetCurSel(same);
        return;
    }
    // Clearing the selection empties the edit field, so the text has to go in after it.
    box->SetCurSel(-1);
    box->SetWindowText(text);
    if (QComboBox* combo = box->GetComboBox(); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

void CAddEditAlertDlg::FillLists()
{
    // Empties the list first, so that filling it again does not double the entries.
    const auto fill = [this](UINT id, std::initializer_list<QString> texts) {
        auto* box = GetDlgItemAs<CComboBox>(int(id));
        if (!box) return;
        box->ResetContent();
        for (const QString& t : texts)
            box->AddString(t);
    };
    for (const CConditionBoxes& b : {kFirst, kSecond}) {
        fill(b.source, {LoadResString(IDS_ALERT_LAST_PRICE_LOWER), LoadResString(IDS_ALERT_BID_PRICE_LOWER),
                        LoadResString(IDS_ALERT_ASK_PRICE_LOWER)});
        // The order must be that of CAlert's operator constants, because UpdateStates compares the
        // selected index with OpGains and OpLoses.
        fill(b.op, {QStringLiteral(">="), QStringLiteral("<="), LoadResString(IDS_ALERT_GAINS),
                    LoadResString(IDS_ALERT_LOSES), LoadResString(IDS_ALERT_HITS_NEW)});
        fill(b.value, {LoadResString(kValueNames[0]), LoadResString(kValueNames[1]), LoadResString(kValueNames[2]),
                       LoadResString(kValueNames[3])});
        // The single entry is why ReadForm and WriteForm know units only as 0 (points) or -1
        // (none).
        fill(b.units, {LoadResString(IdsPaPoints)});
    }
    fill(IdcPaJoin, {LoadResString(IDS_ALERT_AND), LoadResString(IDS_ALERT_OR)});
    if (auto* symbol = GetDlgItemAs<CComboBox>(int(IdcPaSymbol))) {
        symbol->ResetContent();
        for (const CSpreadDefinition& def : CSpreadDefinition::ReadFile(GlobalCache().SpreadsFile))
            if (!def.name.isEmpty()) symbol->AddString(def.name.left(129));
    }
}

void CAddEditAlertDlg::UpperCaseTypedSymbol()
{
    auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSymbol));
    auto* combo = box ? qobject_cast<QComboBox*>(box->GetWidget()) : nullptr;
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit) return;
    const QString text = edit->text();
    // One bracket is enough, so a scanner's name is left alone while it is still being typed.
    if (text.contains(u'[') || text.contains(u']')) return;
    const QString upper = text.toUpper();
    if (upper == text) return;
    // setText moves the cursor to the end. When "x" is typed into "AB" after the "A", the text
    // becomes "AXB" and the cursor goes back to 2, not 3, so typing continues in place.
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
}

// An empty string stands for a missing box as well as for an empty one.
QString CAddEditAlertDlg::ComboText(UINT id) const
{
    auto* box = GetDlgItemAs<CComboBox>(int(id));
    return box ? box->GetWindowText() : QString();
}

// Reads both conditions, the second even while its check box is off; f.second tells whether it is
// on. A list without a selection gives -1.
CAlertEditForm CAddEditAlertDlg::ReadForm() const
{
    CAlertEditForm f;
    f.symbol = ComboText(IdcPaSymbol);
    f.comment = GetDlgItemText(int(IdcPaComment));
    f.separateLog = IsDlgButtonChecked(int(IdcPaSeparateLog));
    f.disableAfterTrigger = IsDlgButtonChecked(int(IdcPaDisableAfter));
    const auto cond = [this](const CConditionBoxes& b) {
        CAlertEditForm::CCondition c;
        const auto sel = [this](UINT id) {
            auto* box = GetDlgItemAs<CComboBox>(int(id));
            return box ? box->GetCurSel() : -1;
        };
        c.source = sel(b.source);
        c.op = sel(b.op);
        c.units = sel(b.units) == 0 ? 0 : -1;
        c.valueText = ComboText(b.value).trimmed();
        // The name is found by its text and not by the selection, so a typed name counts like a
        // picked one. The text of the third name gives 2; a number such as 12.5 is not in the list
        // and gives -1, leaving valueText to carry it.
        if (auto* box = GetDlgItemAs<CComboBox>(int(b.value))) {
            const int at = c.valueText.isEmpty() ? -1 : box->FindStringExact(-1, c.valueText);
            c.valueName = at >= 0 && at < 4 ? at : -1;
        }
        return c;
    };
    f.first = cond(kFirst);
    f.second = IsDlgButtonChecked(int(IdcPaSecondOn));
    if (auto* join = GetDlgItemAs<CComboBox>(int(IdcPaJoin))) f.join = join->GetCurSel();
    f.next = cond(kSecond);
    f.message = IsDlgButtonChecked(int(IdcPaMessage));
    f.beep = IsDlgButtonChecked(int(IdcPaBeep));
    f.sound = IsDlgButtonChecked(int(IdcPaSound));
    f.soundFile = m_soundFile;
    return f;
}

void CAddEditAlertDlg::WriteForm(const CAlertEditForm& f)
{
    // A valid index wins; without one the text is looked up in the list, and a text that is not
    // there, such as a symbol that is no spread, is shown as if typed. An empty text is not looked
    // up and clears the box.
    const auto setCombo = [this](UINT id, int index, const QString& text) {
        auto* box = GetDlgItemAs<CComboBox>(int(id));
        if (!box) return;
        const int found = index >= 0 ? index : (text.isEmpty() ? -1 : box->FindStringExact(-1, text));
        box->SetCurSel(found);
        if (found < 0) box->SetWindowText(text);
    };
    setCombo(IdcPaSymbol, -1, f.symbol);
    SetDlgItemText(int(IdcPaComment), f.comment);
    CheckDlgButton(int(IdcPaSeparateLog), f.separateLog);
    CheckDlgButton(int(IdcPaDisableAfter), f.disableAfterTrigger);
    const auto cond = [&](const CConditionBoxes& b, const CAlertEditForm::CCondition& c) {
        setCombo(b.source, c.source, {});
        setCombo(b.op, c.op, {});
        setCombo(b.value, c.valueName, c.valueText);
        setCombo(b.units, c.units == 0 ? 0 : -1, {});
        if (c.op < 0) setCombo(b.op, -1, {});
    };
    cond(kFirst, f.first);
    CheckDlgButton(int(IdcPaSecondOn), f.second);
    setCombo(IdcPaJoin, f.join, {});
    cond(kSecond, f.next);
    CheckDlgButton(int(IdcPaMessage), f.message);
    CheckDlgButton(int(IdcPaBeep), f.beep);
    CheckDlgButton(int(IdcPaSound), f.sound);
    m_soundFile = f.soundFile;
    SetDlgItemText(int(IdcPaSoundName), QFileInfo(m_soundFile).fileName());
}

void CAddEditAlertDlg::UpdateStates()
{
    const bool second = IsDlgButtonChecked(int(IdcPaSecondOn));
    // Units apply only to a gain or loss by an amount: "gains" with 5 enables the box, while ">="
    // with 5, or "gains" with one of the listed names, disables it.
    const auto unitsOn = [this](const CConditionBoxes& b) {
        auto* op = GetDlgItemAs<CComboBox>(int(b.op));
        auto* value = GetDlgItemAs<CComboBox>(int(b.value));
        const int sel = op ? op->GetCurSel() : -1;
        const bool named = value && value->FindStringExact(-1, value->GetWindowText().trimmed()) >= 0;
        return (sel == CAlert::OpGains || sel == CAlert::OpLoses) && !named;
    };
    const auto enable = [this](UINT id, bool on) {
        // Only a real change reaches the control, as this runs at every idle message.
        if (CWnd* w = GetDlgItem(int(id)); w && w->IsWindowEnabled() != on) w->EnableWindow(on);
    };
    for (UINT id : {IdcPaJoin, IdcPaSource2, IdcPaOperator2, IdcPaValue2})
        enable(id, second);
    enable(IdcPaUnits1, unitsOn(kFirst));
    enable(IdcPaUnits2, second && unitsOn(kSecond));
    enable(IdcPaSoundPick, IsDlgButtonChecked(int(IdcPaSound)));
    // Comes after the enabling, because SummaryText looks at whether the units boxes are enabled.
    const QString text = SummaryText();
    if (text != m_summary) {
        m_summary = text;
        SetDlgItemText(int(IdcPaSummary), text);
    }
}

QString CAddEditAlertDlg::SummaryText() const
{
    CAlertSummaryParts p;
    p.symbol = ComboText(IdcPaSymbol);
    p.source1 = ComboText(IdcPaSource1);
    p.op1 = ComboText(IdcPaOperator1);
    p.value1 = ComboText(IdcPaValue1);
    const auto on = [this](UINT id) {
        const CWnd* w = GetDlgItem(int(id));
        return w && w->IsWindowEnabled();
    };
    // A disabled units box can still hold a text, so its state and not its text decides whether
    // the unit enters the sentence.
    if (on(IdcPaUnits1)) p.unit1 = ComboText(IdcPaUnits1);
    p.second = IsDlgButtonChecked(int(IdcPaSecondOn));
    p.join = ComboText(IdcPaJoin);
    p.source2 = ComboText(IdcPaSource2);
    p.op2 = ComboText(IdcPaOperator2);
    p.value2 = ComboText(IdcPaValue2);
    if (on(IdcPaUnits2)) p.unit2 = ComboText(IdcPaUnits2);
    p.message = IsDlgButtonChecked(int(IdcPaMessage));
    p.beep = IsDlgButtonChecked(int(IdcPaBeep));
    p.sound = IsDlgButtonChecked(int(IdcPaSound));
    return AlertSummaryText(p);
}

void CAddEditAlertDlg::DropRefusedCommentChars()
{
    auto* edit = GetDlgItemAs<CEdit>(int(IdcPaComment));
    if (!edit) return;
    const QString text = edit->GetWindowText();
    const QString clean = CAlert::CleanComment(text);
    if (clean == text) return;
    int start = 0, end = 0;
    // Read before the text is replaced, which would lose the caret.
    edit->GetSel(start, end);
    edit->SetWindowText(clean);
    // Moves the caret back by the number of characters dropped: at 5 in a text of 7 that shrinks
    // to 6, it goes to 5 - (7 - 6) = 4. The lower bound keeps it from going below 0.
    const int at = std::max(0, int(start - (text.size() - clean.size())));
    edit->SetSel(at, at);
}

// Cancelling keeps the former file. A chosen path reaches the rule through ReadForm, and the
// defaults only through SaveActions.
void CAddEditAlertDlg::PickSound()
{
    CFileDialog dlg(true, QStringLiteral("wav"), QString(),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsPaSoundFilter), this);
    if (dlg.DoModal() != IDOK) return;
    m_soundFile = dlg.GetPathName();
    SetDlgItemText(int(IdcPaSoundName), QFileInfo(m_soundFile).fileName());
}

// Makes the actions ticked now the defaults of new rules. With none ticked it asks first, and any
// answer but Yes writes nothing and returns to the message check box.
void CAddEditAlertDlg::SaveActions()
{
    const bool message = IsDlgButtonChecked(int(IdcPaMessage)), beep = IsDlgButtonChecked(int(IdcPaBeep)),
               sound = IsDlgButtonChecked(int(IdcPaSound));
    if (!message && !beep && !sound &&
        ShowMessageBox(this, LoadResString(IdsPaNoActionsAsk), LoadResString(IdsPaDlgCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
        if (CWnd* w = GetDlgItem(int(IdcPaMessage))) GotoDlgCtrl(w);
        return;
    }
    const QString file = m_frame.DesktopFile();
    Ini::WriteString(kPaDlgSection, QStringLiteral("AlertPopup"), QString::number(message ? 1 : 0), file);
    Ini::WriteString(kPaDlgSection, QStringLiteral("AlertBeep"), QString::number(beep ? 1 : 0), file);
    Ini::WriteString(kPaDlgSection, QStringLiteral("AlertSound"), QString::number(sound ? 1 : 0), file);
    Ini::WriteString(kPaDlgSection, QStringLiteral("AlertWavFile"), m_soundFile, file);
    // The members follow the file, because NewRuleForm and the question in OnOK use them and only
    // the constructor reads the file.
    m_defMessage = message;
    m_defBeep = beep;
    m_defSound = sound;
    m_defSoundFile = m_soundFile;
    ShowMessageBox(this, LoadResString(IdsPaActionsSaved), LoadResString(IdsPaCaption), MB_OK | MB_ICONINFORMATION);
}

void CAddEditAlertDlg::OnOK()
{
    CBaseCache& cache = GlobalCache();
    const CAlertEditCheck check =
        CheckAlertEditForm(ReadForm(), [&cache](const QString& s) { return cache.IsSpreadSymbol(s); });
    // The error is the id of the text to show, 0 for none, and focus is the control to correct.
    // The dialog stays open with its entries as they are.
    if (check.error) {
        ShowMessageBox(this, LoadResString(check.error), LoadResString(IdsPaDlgCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(int(check.focus))) GotoDlgCtrl(w);
        return;
    }
    // A rule without actions is questioned only while some default action is on; a trader whose
    // defaults are all off is not asked at each rule.
    if (check.noActions && (m_defMessage || m_defBeep || m_defSound) &&
        ShowMessageBox(this, LoadResString(IdsPaNoActionsAsk), LoadResString(IdsPaDlgCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
        if (CWnd* w = GetDlgItem(int(IdcPaMessage))) GotoDlgCtrl(w);
        return;
    }
    m_result = check.rule;
    // Edit mode ends here with the checked rule in m_result; the id, the spread legs and the
    // filing below belong to add mode.
    if (!m_addMode) return CDialog::OnOK();
    CAlert rule = check.rule;
    // Taken after the checks and the question, so that a refused form uses up no id.
    rule.m_id = m_frame.RulesView()->TakeNextId();
    // The legs are read before the cache is given the rule, so that it is filed with them.
    if (rule.m_spreadAlert) cache.ReadSpreadLegs(rule.m_symbol, rule.m_leg1Symbol, rule.m_leg2Symbol);
    // The row and the log get the alert that the cache returns, not the local rule, which ends
    // with this method. On null there is neither.
    if (CAlert* added = cache.ApplyAlertEdit('A', &rule, true)) {
        m_frame.RulesView()->AddRow(added);
        // The new row has to be in the list before the sort, which puts it in its place in the
        // view's present direction.
        m_frame.RulesView()->SortBySymbol(m_frame.RulesView()->m_ascending);
        if (added->m_separateLog) m_frame.OpenLogDialog(*added, 0, true);
    }
    ResetForNext();
}

// What is not set here keeps the initial values of CAlertEditForm, so nothing typed for the
// previous rule carries over.
CAlertEditForm CAddEditAlertDlg::NewRuleForm() const
{
    CAlertEditForm f;
    f.message = m_defMessage;
    f.beep = m_defBeep;
    f.sound = m_defSound;
    f.soundFile = m_defSoundFile;
    f.separateLog = true;
    f.disableAfterTrigger = true;
    return f;
}

// Updates the states at once, without waiting for the next idle message, and puts the focus back
// on the symbol for the next rule.
void CAddEditAlertDlg::ResetForNext()
{
    WriteForm(NewRuleForm());
    UpdateStates();
    if (CWnd* symbol = GetDlgItem(int(IdcPaSymbol))) GotoDlgCtrl(symbol);
}
