/*
 * Both dialogs work in the same way: OnInitDialog copies the page's map into the list control, the
 * buttons change only that list, and OnOK rebuilds the map from its rows. The list control is thus
 * the working copy, and no second container has to be kept in step with it. The caller sets
 * m_pPage before the dialog opens; with a null page the list starts empty and OK stores nothing.
 * The helpers in the unnamed namespace give both lists the same sort order, selection test and
 * delete question.
 */
#include "windows/leveltwo/L2MakerListDlgs.h"

#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "controls/PageUtil.h"
#include "controls/TextEdits.h"
#include "platformgui/ColourButton.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/leveltwo/L2LevelTwoPg.h"

using namespace LevelTwoSettingsIds;

namespace {

// The pair a new maker starts with, blue behind white; OnInitDialog also makes them the default
// colours of the two buttons.
constexpr COLORREF kMakerListBack = RGB(0, 0, 255);
constexpr COLORREF kMakerListText = RGB(255, 255, 255);
// Pixels kept free at the right of the columns, so that a vertical scroll bar does not cover them.
constexpr int kMakerListScrollBar = 17;

// The row before which a text goes to keep the first column sorted ascending.
int MakerListSortedRow(const CListCtrl* list, const QString& text)
{
    // Relies on the rows being sorted already, which holds as long as each insertion asks here for
    // its row. With rows AA and CC, the text BB passes AA and stops at CC, giving 1; an empty list
    // gives 0 and a text after all others gives the row count, which appends. The comparison
    // regards case.
    int row = 0;
    while (row < list->GetItemCount() && list->GetItemText(row, 0) < text) ++row;
    return row;
}

int MakerListSelectionMark(const CListCtrl* list)
{
    // The search starts before row 0, so with several rows selected the first one is returned, and
    // -1 when none is.
    return list->GetNextItem(-1, LVNI_SELECTED);
}

// Returns true for Yes alone; with any other answer the callers leave the list as it is.
bool MakerListConfirmDeleteAll(CWnd* owner)
{
    return PlatformMessageBox(owner,
                              PageUtil::Text(IdsL2DeleteAllEntries, "Are you sure you want to delete all of the entries?"),
                              PageUtil::Text(IdsL2DeleteAllEntriesCaption, "Delete All Entries Confirmation"),
                              MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Takes the text by value, so the caller's string keeps its blanks. Blanks inside go as well as
// those at the ends: "AA, BB" becomes "AA,BB".
QString MakerListNoBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace

// ------------------------------------------------------------------------------- maker colours

CL2MakerColorsDlg::CL2MakerColorsDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    // The wrappers must be attached under these ids, since OnInitDialog and OnAdd fetch them again
    // as CColourButton. No member holds them, hence the automatic deletion.
    for (int id : {IdBack, IdText}) {
        auto* button = new CColourButton;
        button->SetAutoDelete(true);
        button->SubclassDlgItem(id, this);
    }
    auto* maker = new CUpperEdit;
    maker->SetAutoDelete(true);
    maker->SubclassDlgItem(IdMaker, this);
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    // Tests the raw text, so a field of blanks alone still enables the button; OnAdd trims the
    // text and gives the warning.
    MapUpdateCommandUI(IdAdd, [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdMaker).isEmpty()); });
    // The list is tested for null first, as the update may be asked for when there is no list
    // control to query.
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(List() && MakerListSelectionMark(List()) >= 0); });
    MapNotify(IdMaker, EN_CHANGE, [this] { PageUtil::UpdateControls(this); });
    MapNotifyMsg(IdList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { PageUtil::UpdateControls(this); });
}

CListCtrl* CL2MakerColorsDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdList);
}

bool CL2MakerColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, PageUtil::Text(IdsL2ColMaker, "Maker"), LVCFMT_LEFT,
                       list->GetClientRect().width() - kMakerListScrollBar);
    // AddRow finds the sorted place for each row itself, so the order in which the map is walked
    // does not matter.
    if (m_pPage)
        for (auto it = m_pPage->m_mapMakerColors.cbegin(); it != m_pPage->m_mapMakerColors.cend(); ++it)
            AddRow(it.key(), it->first, it->second);
    const QString automatic = PageUtil::Text(IdsL2Default, "Default");
    // The buttons show the colours for the next maker to be added, not those of the selected row.
    for (const auto& [id, colour] : {std::pair<int, COLORREF>{IdBack, kMakerListBack}, {IdText, kMakerListText}}) {
        auto* button = GetDlgItemAs<CColourButton>(id);
        button->SetColour(colour);
        button->SetDefaultColour(colour);
        button->SetDefaultText(automatic);
    }
    PageUtil::UpdateControls(this);
    return true;
}

void CL2MakerColorsDlg::AddRow(const QString& maker, COLORREF back, COLORREF text)
{
    CListCtrl* list = List();
    const int row = list->InsertItem(MakerListSortedRow(list, maker), maker);
    // Both colours travel in the one item value, background in the upper 32 bits and text in the
    // lower, which needs a 64-bit quintptr. Blue (0x00FF0000) behind white (0x00FFFFFF) is stored
    // as 0x00FF000000FFFFFF, and OnOK takes it apart the same way.
    list->SetItemData(row, (quintptr(back) << 32) | quintptr(text));
    list->SetItemBkColor(row, QColorFromRef(back));
    list->SetItemTextColor(row, QColorFromRef(text));
}

void CL2MakerColorsDlg::OnAdd()
{
    const QString maker = GetDlgItemText(IdMaker).trimmed();
    const QString caption = PageUtil::Text(IdsL2MakerColorsCaption, "Market Maker Colors");
    if (maker.isEmpty()) {
        WarnAndFocus(PageUtil::Text(IdsL2EnterMaker, "Please enter a market maker."), caption, IdMaker);
        return;
    }
    // A maker already listed is refused and keeps its colours; to change them, the row is deleted
    // and added again. The match is exact, like the map key the text becomes.
    for (int i = 0; i < List()->GetItemCount(); ++i) {
        if (List()->GetItemText(i, 0) != maker) continue;
        WarnAndFocus(PageUtil::Text(IdsL2MakerInList, "Market maker is already in list."), caption, IdMaker);
        // Selects the whole text, so that typing replaces the rejected name.
        GetDlgItemAs<CEdit>(IdMaker)->SetSel(0, -1);
        return;
    }
    AddRow(maker, GetDlgItemAs<CColourButton>(IdBack)->GetColour(), GetDlgItemAs<CColourButton>(IdText)->GetColour());
    // Only the name is cleared; the chosen colours stay for the next maker.
    SetDlgItemText(IdMaker, QString());
    PageUtil::UpdateControls(this);
}

void CL2MakerColorsDlg::OnDelete()
{
    // The test is needed although the button is disabled without a selection, because the Delete
    // key calls this method directly.
    if (const int row = MakerListSelectionMark(List()); row >= 0) List()->DeleteItem(row);
    PageUtil::UpdateControls(this);
}

void CL2MakerColorsDlg::OnDeleteAll()
{
    if (!MakerListConfirmDeleteAll(this)) return;
    List()->DeleteAllItems();
    PageUtil::UpdateControls(this);
}

bool CL2MakerColorsDlg::PreTranslateMessage(MSG* pMsg)
{
    // Takes the Delete key only when the message is meant for the list itself, so that in the
    // maker field it still deletes characters.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && List() && pMsg->hwnd == List()->GetSafeHwnd()) {
        OnDelete();
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CL2MakerColorsDlg::OnOK()
{
    if (m_pPage) {
        // Emptied first, or makers deleted from the list would survive in the page's map.
        m_pPage->m_mapMakerColors.clear();
        for (int i = 0; i < List()->GetItemCount(); ++i) {
            const quintptr data = List()->GetItemData(i);
            m_pPage->m_mapMakerColors.insert(List()->GetItemText(i, 0), {COLORREF(data >> 32), COLORREF(data & 0xFFFFFFFFu)});
        }
    }
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------- makers per symbol

CL2SymMakersDlg::CL2SymMakersDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    for (int id : {IdSymbol, IdMakers}) {
        // The cast gives both arms of the choice the type CJuxEdit*, so one variable can serve the
        // two edit classes.
        CJuxEdit* edit = id == IdSymbol ? static_cast<CJuxEdit*>(new CSymbolEdit) : new CUpperEdit;
        edit->SetAutoDelete(true);
        edit->SubclassDlgItem(id, this);
        MapNotify(id, EN_CHANGE, [this] { PageUtil::UpdateControls(this); });
    }
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdLoad, [this] { OnLoad(); });
    MapCommand(IdSave, [this] { OnSave(); });
    MapUpdateCommandUI(IdAdd, [this](CCmdUI* ui) {
        ui->Enable(!GetDlgItemText(IdSymbol).isEmpty() && !GetDlgItemText(IdMakers).isEmpty());
    });
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(List() && MakerListSelectionMark(List()) >= 0); });
    // A click copies the row into the edits, while a mere change of selection, by keyboard for
    // example, only refreshes the buttons.
    MapNotifyMsg(IdList, NM_CLICK, [this](NMHDR*, LRESULT*) { OnRowChosen(); });
    MapNotifyMsg(IdList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { PageUtil::UpdateControls(this); });
}

CListCtrl* CL2SymMakersDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdList);
}

bool CL2SymMakersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    const int width = list->GetClientRect().width() - kMakerListScrollBar;
    // About a quarter goes to the symbol and the rest to the makers: a width of 200 gives 50 and
    // 150.
    list->InsertColumn(0, PageUtil::Text(IdsL2ColSymbol, "Symbol"), LVCFMT_LEFT, width / 4 + width % 4);
    list->InsertColumn(1, PageUtil::Text(IdsL2ColMakers, "Makers"), LVCFMT_LEFT, width * 3 / 4);
    if (m_pPage)
        for (auto it = m_pPage->m_mapHighlighted.cbegin(); it != m_pPage->m_mapHighlighted.cend(); ++it)
            SetRow(it.key(), JoinCommaList(it.value()));
    PageUtil::UpdateControls(this);
    return true;
}

// Reads the list as it stands now, for both OnSave and OnOK, with the makers still as one text per
// symbol.
QList<L2HighlightFile::Row> CL2SymMakersDlg::Rows() const
{
    QList<L2HighlightFile::Row> rows;
    for (int i = 0; i < List()->GetItemCount(); ++i) rows.append({List()->GetItemText(i, 0), List()->GetItemText(i, 1)});
    return rows;
}

// Adds or replaces, so a symbol never gets a second row through here. When a loaded file names a
// symbol twice, the later makers win.
void CL2SymMakersDlg::SetRow(const QString& symbol, const QString& makers)
{
    CListCtrl* list = List();
    for (int i = 0; i < list->GetItemCount(); ++i) {
        if (list->GetItemText(i, 0) != symbol) continue;
        list->SetItemText(i, 1, makers);
        return;
    }
    const int row = list->InsertItem(MakerListSortedRow(list, symbol), symbol);
    list->SetItemText(row, 1, makers);
}

void CL2SymMakersDlg::ClearEdits()
{
    SetDlgItemText(IdSymbol, QString());
    SetDlgItemText(IdMakers, QString());
    // Back to the symbol field, ready for the next entry.
    GotoDlgCtrl(GetDlgItem(IdSymbol));
    PageUtil::UpdateControls(this);
}

void CL2SymMakersDlg::Warn(UINT textId, const char* english, int focusId)
{
    WarnAndFocus(PageUtil::Text(textId, english), PageUtil::Text(IdsL2HighlightedCaption, "Highlighted Makers"),
                 focusId);
}

void CL2SymMakersDlg::OnAdd()
{
    const QString symbol = GetDlgItemText(IdSymbol).trimmed();
    const QString makers = GetDlgItemText(IdMakers).trimmed();
    if (symbol.isEmpty()) return Warn(IdsL2EnterSymbol, "Please enter a symbol.", IdSymbol);
    if (makers.isEmpty()) return Warn(IdsL2EnterMakers, "Please enter one or more market makers.", IdMakers);
    // The symbol is cut before SetRow looks for it, so two long symbols that agree in their first
    // MaxSymbol characters share one row. The makers stay as typed until OnOK splits them.
    SetRow(symbol.left(L2HighlightFile::MaxSymbol), makers);
    ClearEdits();
}

void CL2SymMakersDlg::OnRowChosen()
{
    const int row = MakerListSelectionMark(List());
    if (row < 0) return;
    // Together with SetRow this is the way to edit a row: click it, change the makers and add it
    // again under the same symbol.
    SetDlgItemText(IdSymbol, List()->GetItemText(row, 0));
    SetDlgItemText(IdMakers, List()->GetItemText(row, 1));
}

void CL2SymMakersDlg::OnDelete()
{
    if (const int row = MakerListSelectionMark(List()); row >= 0) List()->DeleteItem(row);
    // The edits are cleared even when no row was selected, since they may still show the row just
    // deleted.
    ClearEdits();
}

void CL2SymMakersDlg::OnDeleteAll()
{
    if (!MakerListConfirmDeleteAll(this)) return;
    List()->DeleteAllItems();
    ClearEdits();
}

bool CL2SymMakersDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && List() && pMsg->hwnd == List()->GetSafeHwnd()) {
        OnDelete();
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CL2SymMakersDlg::OnLoad()
{
    const QString filter = PageUtil::Text(IdsL2TextFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    // OFN_NOCHANGEDIR keeps the process's current directory as it was, whatever folder the user
    // browses to.
    CFileDialog dlg(true, QStringLiteral("txt"), QStringLiteral(".txt"),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, this);
    if (dlg.DoModal() != IDOK) return;
    QList<L2HighlightFile::Row> rows;
    // Reads into a local list first, so a file that cannot be read leaves the shown rows
    // untouched.
    if (!L2HighlightFile::Read(dlg.GetPathName(), rows)) {
        PlatformMessageBox(this, PageUtil::Text(IdsL2UnableToRead, "Unable to open %s for reading.").replace(QLatin1String("%s"), dlg.GetPathName()),
                           PageUtil::Text(IdsL2Error, "Error"), MB_OK | MB_ICONWARNING);
        return;
    }
    // The file replaces the list and is not merged into it. The page's map still waits for OK.
    List()->DeleteAllItems();
    for (const L2HighlightFile::Row& row : rows) SetRow(row.symbol, row.makers);
    PageUtil::UpdateControls(this);
}

void CL2SymMakersDlg::OnSave()
{
    const QString filter = PageUtil::Text(IdsL2TextFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    CFileDialog dlg(false, QStringLiteral("txt"), QString(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    filter, this);
    if (dlg.DoModal() != IDOK) return;
    // Saves the rows on screen, including changes not yet confirmed with OK, so the file keeps
    // them even if the dialog is then cancelled.
    if (!L2HighlightFile::Write(dlg.GetPathName(), Rows()))
        PlatformMessageBox(this, PageUtil::Text(IdsL2UnableToWrite, "Could not open %s for writing").replace(QLatin1String("%s"), dlg.GetPathName()),
                           PageUtil::Text(IdsL2Error, "Error"), MB_OK | MB_ICONERROR);
}

void CL2SymMakersDlg::OnOK()
{
    if (m_pPage) {
        m_pPage->m_mapHighlighted.clear();
        for (const L2HighlightFile::Row& row : Rows()) {
            QStringList makers;
            // Blanks go before the split, so "AA, BB" yields AA and BB and not a name with a
            // leading blank. This covers typed and loaded rows alike.
            SplitCommaList(MakerListNoBlanks(row.makers), makers);
            m_pPage->m_mapHighlighted.insert(row.symbol, makers);
        }
    }
    CDialog::OnOK();
}
