/*
 * Edits a list of symbols in a dialog whose list box is the working copy. OnInitDialog fills the
 * box from m_symbols, the commands change only the box, and OnOK copies it back, so a cancelled
 * dialog leaves m_symbols as it was. CScannerSymbolListDlg adds loading and saving, which also
 * work on the box: Load replaces its content and Save writes what it shows at that moment, whether
 * or not OK follows. After each change the update handlers run at once to set the buttons' states.
 */
#include "controls/SymbolListDlg.h"

#include "controls/DialogUpdate.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SymbolListFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"

using namespace SymbolListIds;

// ------------------------------------------------------------------------------- list editor

CSymbolListDlg::CSymbolListDlg(CWnd* parent, UINT templateId) : CDialog(templateId, parent)
{
    m_edit.SetForwardChars(false);
    m_edit.SubclassDlgItem(IdcSlEdit, this);
    MapCommand(IdcSlAdd, [this] { Add(); });
    MapCommand(IdcSlRemove, [this] { Remove(); });
    MapCommand(IdcSlRemoveAll, [this] { RemoveAll(); });
    // Trims as Add does, so the button is off for a text of blanks, which Add would ignore.
    MapUpdateCommandUI(IdcSlAdd, [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdcSlEdit).trimmed().isEmpty()); });
    MapUpdateCommandUI(IdcSlRemove, [this](CCmdUI* ui) {
        const CListBox* list = List();
        ui->Enable(list && list->GetCurSel() >= 0);
    });
    MapUpdateCommandUI(IdcSlRemoveAll, [this](CCmdUI* ui) {
        const CListBox* list = List();
        ui->Enable(list && list->GetCount() > 0);
    });
}

// Call it before the dialog opens: the box is filled from this list once, in OnInitDialog, and a
// later call does not change what is shown.
void CSymbolListDlg::SetSymbols(const QStringList& symbols)
{
    m_symbols = symbols;
}

CListBox* CSymbolListDlg::List() const
{
    return GetDlgItemAs<CListBox>(IdcSlList);
}

// Replaces the whole content and skips empty entries. Repeats are not looked for here, unlike in
// Add, so a list given to the dialog or read from a file may hold the same symbol twice.
void CSymbolListDlg::Fill(const QStringList& symbols)
{
    CListBox* list = List();
    if (!list) return;
    list->ResetContent();
    for (const QString& s : symbols)
        if (!s.isEmpty()) list->AddString(s);
}

bool CSymbolListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill(m_symbols);
    // The buttons' states from the start, then at every idle pass.
    UpdateDialogControls();
    UpdateDialogCommandUIWhenIdle(this);
    return true;
}

void CSymbolListDlg::Add()
{
    CListBox* list = List();
    const QString text = GetDlgItemText(IdcSlEdit).trimmed();
    if (!list || text.isEmpty()) return;
    // The search starts at the top and wants the whole text to match, so a symbol that merely
    // begins like another can still be added.
    if (list->FindStringExact(-1, text) >= 0) {
        ShowMessageBox(this, LoadResString(IdsSlOnList), LoadResString(IdsSlCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    list->AddString(text);
    // Selects the symbol just added, so that the next one typed replaces it.
    m_edit.SendMessage(EM_SETSEL, 0, -1);
    m_edit.SendMessage(EM_SCROLLCARET, 0, 0);
    UpdateDialogControls();
}

void CSymbolListDlg::Remove()
{
    CListBox* list = List();
    if (!list || list->GetCurSel() < 0) return;
    list->DeleteString(list->GetCurSel());
    UpdateDialogControls();
}

void CSymbolListDlg::RemoveAll()
{
    CListBox* list = List();
    // An empty list returns before the question, so the trader is not asked to confirm nothing.
    if (!list || list->GetCount() == 0) return;
    if (ShowMessageBox(this, LoadResString(IdsSlRemoveAll), LoadResString(IdsSlRemoveAllCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    list->ResetContent();
    UpdateDialogControls();
}

void CSymbolListDlg::OnOK()
{
    // Rebuilt from the box in list order, before the base class closes the dialog.
    m_symbols.clear();
    if (const CListBox* list = List())
        for (int i = 0; i < list->GetCount(); ++i)
            m_symbols << list->GetText(i);
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------- with files

CScannerSymbolListDlg::CScannerSymbolListDlg(CWnd* parent, UINT templateId) : CSymbolListDlg(parent, templateId)
{
    MapCommand(IdcSlLoad, [this] { Load(); });
    MapCommand(IdcSlSave, [this] { Save(); });
}

// Puts the path in place of "%s" in the message. The caption is m_errorCaption when one is set,
// otherwise the dialog's own.
void CScannerSymbolListDlg::CannotOpen(const QString& path)
{
    ShowMessageBox(this, LoadResString(IdsSlUnableToOpen).replace(QStringLiteral("%s"), path),
                   m_errorCaption.isEmpty() ? LoadResString(IdsSlCaption) : m_errorCaption, MB_OK | MB_ICONWARNING);
}

// Reads the lines through SymbolListFile, then drops spread symbols and keeps only the root of
// each other line. The result is emptied first, so after a failure it holds nothing. Since share
// classes are cut off, two lines that differ only in their class leave the same root twice.
bool CScannerSymbolListDlg::ReadListFile(const QString& path, QStringList& symbols)
{
    QStringList lines;
    symbols.clear();
    if (!SymbolListFile::ReadSymbols(path, lines)) return false;
    const CBaseCache& cache = GlobalCache();
    for (const QString& line : std::as_const(lines)) {
        if (cache.IsSpreadSymbol(line)) continue;
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(line, root, shareClass);
        if (!root.isEmpty()) symbols << root;
    }
    return true;
}

bool CScannerSymbolListDlg::WriteListFile(const QString& path, const QStringList& symbols)
{
    return SymbolListFile::WriteSymbols(path, symbols);
}

void CScannerSymbolListDlg::Load()
{
    CFileDialog dlg(true, LoadResString(IdsSlStkExt), LoadResString(IdsSlStkName),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsSlStkFilter), this);
    if (dlg.DoModal() != IDOK) return;
    QStringList symbols;
    // A file that cannot be read leaves the box as it was, because Fill runs only after a
    // successful read.
    if (!ReadListFile(dlg.GetPathName(), symbols)) return CannotOpen(dlg.GetPathName());
    // Repeats stay, as the file has them.
    Fill(symbols);
    UpdateDialogControls();
}

void CScannerSymbolListDlg::Save()
{
    CFileDialog dlg(false, LoadResString(IdsSlStkExt), LoadResString(IdsSlStkName),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsSlStkFilter), this);
    if (dlg.DoModal() != IDOK) return;
    QStringList symbols;
    // Takes the entries from the box and not from m_symbols, which does not have the changes made
    // since the dialog opened.
    if (const CListBox* list = List())
        for (int i = 0; i < list->GetCount(); ++i)
            symbols << list->GetText(i);
    if (!WriteListFile(dlg.GetPathName(), symbols)) CannotOpen(dlg.GetPathName());
}
