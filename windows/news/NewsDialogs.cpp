/*
 * Runs the news window's dialogs in two styles. The settings dialog and the services dialog it
 * opens work on copies: OnInitDialog fills the controls and OnOK reads them back into public
 * members. The symbol list dialog passes each change to the frame at once, so closing it undoes
 * nothing. Button states come from update handlers, and UpdateDialogControls is called after a
 * list changes so that they follow it.
 */
#include "windows/news/NewsDialogs.h"

#include "app/frames/ModalDialog.h"
#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "windows/news/NewsIds.h"

using namespace NewsIds;

std::function<bool(const QFont&, QFont&)> CNewsSettingsDlg::s_fontDialog;
std::function<bool(CNewsServicesDlg&)> CNewsSettingsDlg::s_servicesDialog;

namespace {
// Ties a colour button to the settings field it edits. The pointer to member lets one loop fill or
// read all the buttons; fallback is the colour a button offers as its default.
struct CColourControl {
    UINT id;
    COLORREF CNewsFrame::CSettingsValues::*member;
    COLORREF fallback;
};
// The constructor, OnInitDialog and OnOK all walk this table, so a colour with a row here is
// placed, filled and read back without further code.
const CColourControl kColours[] = {
    {IdcNewsHeadBack, &CNewsFrame::CSettingsValues::headBack, RGB(24, 24, 24)},
    {IdcNewsHeadText, &CNewsFrame::CSettingsValues::headText, RGB(230, 230, 230)},
    {IdcNewsHotBack, &CNewsFrame::CSettingsValues::hotBack, RGB(64, 64, 0)},
    {IdcNewsStoryBack, &CNewsFrame::CSettingsValues::storyBack, RGB(60, 60, 60)},
    {IdcNewsStoryText, &CNewsFrame::CSettingsValues::storyText, RGB(230, 230, 230)},
};
// Indexed by the column numbers of CNewsHeadlineView, so the order must match them and each number
// below ColumnCount needs an entry.
const UINT kColumnHeadings[] = {IdsNewsColDateTime, IdsNewsColHeadline, IdsNewsColSyms, IdsNewsColSrvc, IdsNewsColSeq};

// Returns the first line equal to the text without regard to case, or -1. A null list also gives
// -1, so callers test the list before they take -1 as "not there".
int FindEntry(CListBox* list, const QString& text)
{
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A list's remove button enabled while a line is selected, its remove-all button while it has lines.
void MapRemoveButtons(CDialog& dlg, UINT listId, UINT removeId, UINT removeAllId)
{
    // The handlers look the list up on each update and hold no pointer to it, so a list that is
    // not there just leaves the buttons disabled. The dialog is captured by reference and must
    // outlive them.
    dlg.MapUpdateCommandUI(removeId, [&dlg, listId](CCmdUI* ui) {
        auto* list = dlg.GetDlgItemAs<CListBox>(int(listId));
        ui->Enable(list && list->GetCurSel() >= 0);
    });
    dlg.MapUpdateCommandUI(removeAllId, [&dlg, listId](CCmdUI* ui) {
        auto* list = dlg.GetDlgItemAs<CListBox>(int(listId));
        ui->Enable(list && list->GetCount() > 0);
    });
}
} // namespace

QString NewsFontText(const QFont& font)
{
    return FontChoice::Description(font, LoadResString(IdsNewsFontText), LoadResString(IdsNewsFontBold),
                                   LoadResString(IdsNewsFontItalic));
}

// ---------------------------------------------------------------- settings

CNewsSettingsDlg::CNewsSettingsDlg(const CNewsFrame::CSettingsValues& values, CWnd* parent)
    : CDialog(IddNewsSettings, parent), m_values(values)
{
    m_placed.Place<CCheckListBox>(this, IdcNewsColumns);
    for (const CColourControl& c : kColours)
        m_placed.Place<CColourButton>(this, int(c.id));
    MapCommand(IdcNewsServicesBtn, [this] { OnServices(); });
    MapCommand(IdcNewsHeadFont, [this] { ChooseFont(false); });
    MapCommand(IdcNewsStoryFont, [this] { ChooseFont(true); });
    MapUpdateCommandUI(IdcNewsServicesBtn,
                       [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcNewsServiceFilter) == BST_CHECKED); });
}

bool CNewsSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CCheckListBox>(IdcNewsColumns))
        for (int c = 0; c < CNewsHeadlineView::ColumnCount; ++c) {
            // OnOK reads the checks back by column number, so each line must stay at the position
            // of its column.
            const int at = list->AddString(LoadResString(kColumnHeadings[c]));
            // The headline is ticked even when the stored value says hidden.
            list->SetCheck(at, m_values.columns[size_t(c)] || c == CNewsHeadlineView::Headline ? 1 : 0);
            if (c == CNewsHeadlineView::Headline) list->Enable(at, false); // the headline is always shown
        }
    for (const CColourControl& c : kColours)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) {
            b->SetDefaultColour(c.fallback);
            b->SetDefaultText(LoadResString(IdsNewsDefault));
            b->SetColour(m_values.*c.member);
        }
    SetDlgItemText(IdcNewsHeadFontText, NewsFontText(m_values.headFont));
    SetDlgItemText(IdcNewsStoryFontText, NewsFontText(m_values.storyFont));
    CheckDlgButton(IdcNewsBothPanes, m_values.bothPanes ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcNewsMultiSym, m_values.multi ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcNewsServiceFilter, m_values.filterOn ? BST_CHECKED : BST_UNCHECKED);
    UpdateDialogControls();
    return true;
}

// font refers to the field inside m_values, so a choice lands there directly and just the caption
// needs refreshing. A cancelled choice returns before the caption is touched.
void CNewsSettingsDlg::ChooseFont(bool story)
{
    QFont& font = story ? m_values.storyFont : m_values.headFont;
    if (!FontChoice::Choose(this, font, s_fontDialog)) return;
    SetDlgItemText(story ? IdcNewsStoryFontText : IdcNewsHeadFontText, NewsFontText(font));
}

// The services dialog starts from the patterns and mode in m_values, and its results come back
// there only on OK. A test hook replaces the modal run but receives the same dialog object.
void CNewsSettingsDlg::OnServices()
{
    CNewsServicesDlg dlg(m_values.patterns, m_values.hide, this);
    const bool ok = s_servicesDialog ? s_servicesDialog(dlg) : DoModalDialog(dlg, false) == IDOK;
    if (!ok) return;
    m_values.patterns = dlg.m_patterns;
    m_values.hide = dlg.m_hide;
}

// Reads the controls before CDialog::OnOK ends the dialog. A missing list or colour button leaves
// its fields at the values they had.
void CNewsSettingsDlg::OnOK()
{
    if (auto* list = GetDlgItemAs<CCheckListBox>(IdcNewsColumns))
        for (int c = 0; c < CNewsHeadlineView::ColumnCount && c < list->GetCount(); ++c)
            m_values.columns[size_t(c)] = list->GetCheck(c) == 1;
    m_values.columns[CNewsHeadlineView::Headline] = true; // never hidden
    for (const CColourControl& c : kColours)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) m_values.*c.member = b->GetColour();
    m_values.bothPanes = IsDlgButtonChecked(IdcNewsBothPanes) == BST_CHECKED;
    m_values.multi = IsDlgButtonChecked(IdcNewsMultiSym) == BST_CHECKED;
    m_values.filterOn = IsDlgButtonChecked(IdcNewsServiceFilter) == BST_CHECKED;
    CDialog::OnOK();
}

// ---------------------------------------------------------------- services

CNewsServicesDlg::CNewsServicesDlg(const QStringList& patterns, int hide, CWnd* parent)
    : CDialog(IddNewsServices, parent), m_patterns(patterns), m_hide(hide)
{
    m_pattern.SubclassDlgItem(IdcNewsPattern, this);
    MapCommand(IdcNewsPatternAdd, [this] { Add(); });
    MapCommand(IdcNewsPatternDelete, [this] { Delete(); });
    MapCommand(IdcNewsPatternDeleteAll, [this] { DeleteAll(); });
    MapRemoveButtons(*this, IdcNewsPatterns, IdcNewsPatternDelete, IdcNewsPatternDeleteAll);
}

bool CNewsServicesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CListBox>(IdcNewsPatterns))
        for (const QString& p : m_patterns)
            list->AddString(p);
    // Any mode other than 1 selects Show, and OnOK writes back just 1 or 0.
    CheckDlgButton(m_hide == 1 ? IdcNewsHideServices : IdcNewsShowServices, BST_CHECKED);
    UpdateDialogControls();
    return true;
}

// Takes the edit text trimmed and in upper case, so " ab* " becomes "AB*". Blank text is ignored
// without a message; a pattern already listed gets a warning and is not added twice.
void CNewsServicesDlg::Add()
{
    auto* list = GetDlgItemAs<CListBox>(IdcNewsPatterns);
    const QString text = GetDlgItemText(IdcNewsPattern).trimmed().toUpper();
    if (!list || text.isEmpty()) return;
    if (FindEntry(list, text) >= 0) {
        ShowMessageBox(this, LoadResString(IdsNewsItemOnList), LoadResString(IdsNewsItemExists),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    list->AddString(text);
    // Selects the whole text so that the next pattern typed replaces it.
    if (CWnd* edit = GetDlgItem(IdcNewsPattern)) edit->SendMessage(EM_SETSEL, 0, -1);
    UpdateDialogControls();
}

void CNewsServicesDlg::Delete()
{
    auto* list = GetDlgItemAs<CListBox>(IdcNewsPatterns);
    if (list && list->GetCurSel() >= 0) list->DeleteString(list->GetCurSel());
    UpdateDialogControls();
}

// Asks first, then empties just the list box. m_patterns keeps its lines until OnOK, so Cancel
// still discards the deletion.
void CNewsServicesDlg::DeleteAll()
{
    auto* list = GetDlgItemAs<CListBox>(IdcNewsPatterns);
    if (!list || list->GetCount() == 0) return;
    if (ShowMessageBox(this, LoadResString(IdsNewsDeleteAll), LoadResString(IdsNewsDeleteAllCaption),
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
        list->ResetContent();
    UpdateDialogControls();
}

// Rebuilds m_patterns from the list box in its line order; until this point edits made in the
// dialog have not reached the members.
void CNewsServicesDlg::OnOK()
{
    m_patterns.clear();
    if (auto* list = GetDlgItemAs<CListBox>(IdcNewsPatterns))
        for (int i = 0; i < list->GetCount(); ++i)
            m_patterns << list->GetText(i);
    m_hide = IsDlgButtonChecked(IdcNewsHideServices) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}

// ---------------------------------------------------------------- symbol list

CNewsSymbolListDlg::CNewsSymbolListDlg(CNewsFrame* frame, CWnd* parent)
    : CDialog(IddNewsSymbolList, parent), m_frame(frame)
{
    m_symbol.SubclassDlgItem(IdcNewsListEdit, this);
    MapCommand(IdcNewsListAdd, [this] { Add(); });
    MapCommand(IdcNewsListRemove, [this] { Remove(); });
    MapCommand(IdcNewsListRemoveAll, [this] { RemoveAll(); });
    MapUpdateCommandUI(IdcNewsListAdd,
                       [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdcNewsListEdit).trimmed().isEmpty()); });
    MapRemoveButtons(*this, IdcNewsListBox, IdcNewsListRemove, IdcNewsListRemoveAll);
}

bool CNewsSymbolListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CListBox>(IdcNewsListBox); list && m_frame) {
        QStringList symbols = m_frame->Selection().symbols.values();
        symbols.sort();
        for (const QString& s : symbols)
            if (!s.isEmpty()) list->AddString(s);
    }
    UpdateDialogControls();
    return true;
}

// Adds through the frame's own path: the text goes into its symbol box and AddSymbolFromBar is
// run, as if it had been typed in the window. A duplicate stops before the frame is touched.
void CNewsSymbolListDlg::Add()
{
    auto* list = GetDlgItemAs<CListBox>(IdcNewsListBox);
    const QString text = GetDlgItemText(IdcNewsListEdit).trimmed().toUpper();
    if (!list || !m_frame || text.isEmpty()) return;
    if (FindEntry(list, text) >= 0) {
        ShowMessageBox(this, LoadResString(IdsNewsSymbolOnList), LoadResString(IdsNewsSymbolListCaption),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    if (CComboBox* box = m_frame->SymbolBox()) box->SetWindowText(text);
    m_frame->AddSymbolFromBar();
    list->AddString(text);
    if (CWnd* edit = GetDlgItem(IdcNewsListEdit)) edit->SendMessage(EM_SETSEL, 0, -1);
    UpdateDialogControls();
}

void CNewsSymbolListDlg::Remove()
{
    auto* list = GetDlgItemAs<CListBox>(IdcNewsListBox);
    if (!list || list->GetCurSel() < 0 || !m_frame) return;
    // The text is copied before the line is deleted, since the frame needs it to find the symbol.
    const QString text = list->GetText(list->GetCurSel());
    m_frame->RemoveSymbol(text);
    list->DeleteString(list->GetCurSel());
    UpdateDialogControls();
}

// After Yes the frame is cleared at once, and closing the dialog does not bring the symbols back.
// Any other answer leaves frame and list as they were.
void CNewsSymbolListDlg::RemoveAll()
{
    auto* list = GetDlgItemAs<CListBox>(IdcNewsListBox);
    if (!list || list->GetCount() == 0 || !m_frame) return;
    if (ShowMessageBox(this, LoadResString(IdsNewsRemoveAllSymbols), LoadResString(IdsNewsRemoveAllSymbolsCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_frame->ClearSymbols(true);
    list->ResetContent();
    UpdateDialogControls();
}
