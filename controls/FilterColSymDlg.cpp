/*
 * Edits one column's filter as either a text pattern or a list of typed values. The radio buttons
 * hold the choice: ShowChoice shows the controls that fit it, and OnOK reads it back to set the
 * filter's kind. The same text field serves as the pattern and as the entry for the next list
 * value. The idle updates enable the buttons, while the handlers check their own conditions again.
 */
#include "controls/FilterColSymDlg.h"

#include "controls/DialogUpdate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/Edit.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"

using namespace FilterDlgsIds;

CFilterColSymDlg::CFilterColSymDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    // Typed letters come out as capitals while Caps Lock is off.
    m_text.SetSwapCase(true);
    m_text.SubclassDlgItem(IdText, this);
    MapCommand(IdByText, [this] { ShowChoice(); });
    MapCommand(IdByList, [this] { ShowChoice(); });
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    // The text is trimmed as in OnAdd, so blanks alone leave the button disabled.
    MapUpdateCommandUI(IdAdd, [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdText).trimmed().isEmpty()); });
    UpdateDialogCommandUIWhenIdle(this);
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(Symbols() && Symbols()->GetCurSel() >= 0); });
    MapUpdateCommandUI(IdDeleteAll, [this](CCmdUI* ui) { ui->Enable(Symbols() && Symbols()->GetCount() > 0); });
}

CListBox* CFilterColSymDlg::Symbols() const
{
    return GetDlgItemAs<CListBox>(IdSymbols);
}

bool CFilterColSymDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(IDS_FILTER_CAPTION) + m_strColumn);
    SetDlgItemText(IdText, m_filter.Text);
    // The filter's kind picks the button, whereas the mode below decides which buttons can be
    // used.
    const int checked = m_filter.Kind == CFilterItem::KindNumber     ? IdByValue
                        : m_filter.Kind == CFilterItem::KindValueSet ? IdByList
                                                                     : IdByText;
    for (int id : {IdByValue, IdByText, IdByList})
        CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* text = GetDlgItem(IdByText)) text->EnableWindow(m_nMode == ModeText || m_nMode == ModeList);
    if (CWnd* list = GetDlgItem(IdByList)) list->EnableWindow(m_nMode == ModeList);
    // Earlier values are loaded only for a list column, and empty ones are left out.
    if (m_nMode == ModeList && Symbols())
        for (const QString& value : m_filter.Values())
            if (!value.isEmpty()) Symbols()->AddString(value);
    // Has to come after the buttons are set, since it reads the list button to decide what to
    // show.
    ShowChoice();
    return true;
}

void CFilterColSymDlg::ShowChoice()
{
    const bool list = ListChecked();
    // Whatever is not a list is treated as text, so a condition that came in as a number opens as
    // a text pattern.
    if (!list) CheckDlgButton(IdByText, BST_CHECKED);
    for (int id : {IdSymbols, IdAdd, IdDelete, IdDeleteAll})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(list ? SW_SHOW : SW_HIDE);
    if (CWnd* hint = GetDlgItem(IdHint)) hint->ShowWindow(list ? SW_HIDE : SW_SHOW);
    SetDlgItemText(IdGroup, LoadResString(list ? IDS_FILTER_ITEMS_GROUP : IDS_FILTER_TEXT_GROUP));
    SetDlgItemText(IdHint, LoadResString(IDS_FILTER_CASE_SENSITIVE) + LoadResString(IDS_FILTER_WILDCARD_HINT));
}

void CFilterColSymDlg::Refuse(UINT text)
{
    WarnAndFocus(LoadResString(text), LoadResString(IDS_FILTER_COLUMN_CAPTION), IdText);
}

void CFilterColSymDlg::OnAdd()
{
    CListBox* symbols = Symbols();
    if (!ListChecked() || !symbols) return;
    const QString text = GetDlgItemText(IdText).trimmed();
    if (text.isEmpty()) return Refuse(IDS_FILTER_ENTER_SYMBOL);
    // A start of -1 searches the whole list. A value already there is refused and the typed text
    // selected, so that the next key replaces it.
    if (symbols->FindStringExact(-1, text) >= 0) {
        Refuse(IDS_FILTER_SYMBOL_IN_LIST);
        if (auto* edit = GetDlgItemAs<CEdit>(IdText)) edit->SetSel(0, -1);
        return;
    }
    symbols->AddString(text);
    // Emptied for the next value, which also disables the Add button at the next idle update.
    SetDlgItemText(IdText, QString());
}

void CFilterColSymDlg::OnDelete()
{
    CListBox* symbols = Symbols();
    // The Delete key reaches this without passing the button, so its enabled state cannot be
    // relied on and the selection is tested here.
    if (!ListChecked() || !symbols || symbols->GetCurSel() < 0) return;
    symbols->DeleteString(symbols->GetCurSel());
}

void CFilterColSymDlg::OnDeleteAll()
{
    CListBox* symbols = Symbols();
    if (!ListChecked() || !symbols || symbols->GetCount() == 0) return;
    if (PlatformMessageBox(this, LoadResString(IDS_FILTER_DELETE_ALL_ASK), LoadResString(IDS_FILTER_DELETE_ALL_CAPTION),
                           MB_YESNO | MB_ICONQUESTION) == IDYES)
        symbols->ResetContent();
}

bool CFilterColSymDlg::PreTranslateMessage(MSG* pMsg)
{
    // Delete removes an entry only when the key goes to the list itself; in the text field it
    // keeps its normal editing effect. The key is consumed even when no entry is selected.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && Symbols() &&
        pMsg->hwnd == Symbols()->GetSafeHwnd()) {
        OnDelete();
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CFilterColSymDlg::OnOK()
{
    // The filter is written before it is checked, and a refusal keeps the dialog open. The opener
    // should therefore use m_filter only after IDOK.
    m_filter.Kind = ListChecked() ? CFilterItem::KindValueSet : CFilterItem::KindText;
    m_filter.Text = GetDlgItemText(IdText).trimmed();
    m_filter.ClearValues();
    // The values are stored for a text filter too, and the text for a list filter; Kind tells
    // which one counts.
    if (CListBox* symbols = Symbols())
        for (int i = 0; i < symbols->GetCount(); ++i)
            m_filter.AddValue(symbols->GetText(i));
    // A pattern of blanks was trimmed to nothing above, so it is refused like an empty one. A text
    // still in the field does not count as a list value until it is added.
    if (m_filter.Kind == CFilterItem::KindText && m_filter.Text.isEmpty()) return Refuse(IDS_FILTER_ENTER_TEXT);
    if (m_filter.Kind == CFilterItem::KindValueSet && m_filter.Values().isEmpty()) return Refuse(IDS_FILTER_ADD_ITEMS);
    EndDialog(IDOK);
}
