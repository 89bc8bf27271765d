/*
 * Runs the two modal dialogs of the carded trade entry on top of the CardedTeLists file functions.
 * The list editor keeps its working copy in the check list box itself: loading fills the box from
 * a file, the buttons change it, and Entries() turns it back into records when a file is written.
 * OnListOk writes the box to the dialog's own file. The defaults dialog fills its drop-down lists
 * from the account cache, the desktop settings file and the two list files, then exchanges its
 * five values with the caller through m_values.
 */
#include "windows/orderentry/CardedTeDialogs.h"

#include "app/frames/ModalDialog.h"
#include "controls/KeypadDlg.h"
#include "core/cache/BaseCache.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "windows/orderentry/CardedTeIds.h"

using namespace CardedTeIds;

// ------------------------------------------------------------------------------ list editor

CCteListDlg::CCteListDlg(CardedTeLists::Kind kind, CWnd* parent)
    : CDialog(IddCteList, parent), m_path(CardedTeLists::FileOf(kind)), m_kind(kind)
{
    m_items.SubclassDlgItem(IdcCteListItems, this);
    MapCommand(IdcCteListAdd, [this] { OnAdd(); });
    MapCommand(IdcCteListKeyboard, [this] { OnKeyboard(); });
    MapCommand(IdcCteListRemove, [this] { OnRemove(); });
    MapCommand(IdcCteListRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(IdcCteListLoad, [this] { OnLoad(); });
    MapCommand(IdcCteListSave, [this] { OnSave(); });
    MapCommand(IdcCteListOk, [this] { OnListOk(); });
    // The list box reports only the user's own selection changes, so the methods that alter the
    // list call UpdateButtons themselves.
    MapNotify(IdcCteListEntry, EN_CHANGE, [this] { UpdateButtons(); });
    MapNotify(IdcCteListItems, LBN_SELCHANGE, [this] { UpdateButtons(); });
}

bool CCteListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_kind == CardedTeLists::Contras ? IdsCteContraListCaption : IdsCteSymbolListCaption));
    LoadListFile(m_path);
    return true;
}

void CCteListDlg::UpdateButtons()
{
    // Blanks alone do not enable Add. OnAdd tests the same again, because the keypad path reaches
    // it without the button.
    GetDlgItem(IdcCteListAdd)->EnableWindow(!GetDlgItemText(IdcCteListEntry).trimmed().isEmpty());
    GetDlgItem(IdcCteListRemove)->EnableWindow(m_items.GetCurSel() >= 0);
    GetDlgItem(IdcCteListRemoveAll)->EnableWindow(m_items.GetCount() > 0);
}

QList<CardedTeLists::Entry> CCteListDlg::Entries() const
{
    QList<CardedTeLists::Entry> entries;
    // The check is reduced to 0 or 1, so a file's check of 5 is written back as 1.
    for (int i = 0; i < m_items.GetCount(); ++i)
        entries.append({m_items.GetText(i), m_items.GetCheck(i) > 0 ? 1 : 0});
    return entries;
}

void CCteListDlg::LoadListFile(const QString& path)
{
    m_items.ResetContent();
    for (const CardedTeLists::Entry& e : CardedTeLists::Read(path)) {
        // The check must go to the row AddString returns, which need not be the last one. A
        // negative value means no row was added.
        const int at = m_items.AddString(e.text);
        if (at >= 0) m_items.SetCheck(at, e.check != 0 ? 1 : 0);
    }
    UpdateButtons();
}

bool CCteListDlg::SaveListFile(const QString& path)
{
    if (CardedTeLists::Write(path, Entries())) return true;
    PlatformMessageBox(this, LoadResString(IdsCteUnableToOpen).replace(QStringLiteral("%s"), path),
                       LoadResString(IdsCteCaption), MB_OK | MB_ICONWARNING);
    return false;
}

void CCteListDlg::OnAdd()
{
    const QString text = GetDlgItemText(IdcCteListEntry).trimmed();
    if (text.isEmpty()) return;
    // Compared without regard to case: "abc" is refused when "ABC" is listed. The entry field then
    // keeps its text.
    for (int i = 0; i < m_items.GetCount(); ++i) {
        if (m_items.GetText(i).compare(text, Qt::CaseInsensitive) == 0) {
            PlatformMessageBox(this, LoadResString(IdsCteItemExists), LoadResString(IdsCteItemExistsCaption),
                               MB_OK | MB_ICONWARNING);
            return;
        }
    }
    const int at = m_items.AddString(text);
    if (at >= 0) m_items.SetCheck(at, 0);
    // The added text is left selected, so the next typing replaces it.
    if (CEdit* entry = GetDlgItemAs<CEdit>(IdcCteListEntry)) {
        entry->SetFocus();
        entry->SetSel(0, -1);
    }
    UpdateButtons();
}

void CCteListDlg::OnKeyboard()
{
    CWnd* entry = GetDlgItem(IdcCteListEntry);
    const QRect r = entry ? entry->GetWindowRect() : QRect();
    CKeypadDlg pad(r.left(), r.top(), r.right(), r.bottom(), this);
    if (DoModalDialog(pad, false) != IDOK) return;
    // The keypad's text takes the same route as typed text, so OnAdd still trims it and refuses an
    // empty or listed one.
    SetDlgItemText(IdcCteListEntry, pad.m_strText);
    OnAdd();
}

void CCteListDlg::OnRemove()
{
    const int at = m_items.GetCurSel();
    if (at >= 0) m_items.DeleteString(at);
    UpdateButtons();
}

void CCteListDlg::OnRemoveAll()
{
    if (m_items.GetCount() == 0) return;
    // Any answer but Yes keeps the list.
    if (PlatformMessageBox(this, LoadResString(IdsCteRemoveAll), LoadResString(IdsCteRemoveAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_items.ResetContent();
    UpdateButtons();
}

void CCteListDlg::OnLoad()
{
    // OFN_NOCHANGEDIR matters here: the list files have paths relative to the working folder, and
    // a changed folder would send later reads and writes elsewhere.
    CFileDialog dlg(true, QStringLiteral(".txt"), QStringLiteral("./.txt"),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsCteFileFilter), this);
    // m_path stays as it is, so OK afterwards writes the loaded entries to the dialog's own file.
    if (dlg.DoModal() == IDOK) LoadListFile(dlg.GetPathName());
}

void CCteListDlg::OnSave()
{
    CFileDialog dlg(false, QStringLiteral(".txt"), QStringLiteral("./.txt"),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsCteFileFilter), this);
    if (dlg.DoModal() == IDOK) SaveListFile(dlg.GetPathName());
}

void CCteListDlg::OnListOk()
{
    if (SaveListFile(m_path)) EndDialog(IDOK);
}

// --------------------------------------------------------------------------- defaults

CCteSettings::CCteSettings(const QString& acronymSection, CWnd* parent)
    : CDialog(IddCteSettings, parent), m_acronymSection(acronymSection)
{
    m_qty.SubclassDlgItem(IdcCteSetQty, this);
    m_symbol.SubclassDlgItem(IdcCteSetSymbol, this);
    m_contra.SubclassDlgItem(IdcCteSetContra, this);
    m_acronym.SubclassDlgItem(IdcCteSetAcronym, this);
    m_account.SubclassDlgItem(IdcCteSetAccount, this);
}

bool CCteSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    QStringList accounts;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) accounts.append(id.toUpper());
    for (const QString& account : std::as_const(accounts))
        m_account.AddString(account);
    m_account.WidenDropTo(accounts);
    // One comma-separated value, cut at 1023 characters. Empty parts are dropped but blanks are
    // kept: "A,, B" gives "A" and " B".
    const QString acronyms =
        Ini::ReadString(m_acronymSection, QStringLiteral("Acronym"), {}, SettingsFiles().m_desktopFile).left(1023);
    for (const QString& a : acronyms.split(u',', Qt::SkipEmptyParts))
        m_acronym.AddString(a);
    // Each entry read is offered here, whatever its check.
    for (const auto& [kind, combo] : {std::pair<CardedTeLists::Kind, CComboBox*>{CardedTeLists::Symbols, &m_symbol},
                                      {CardedTeLists::Contras, &m_contra}})
        for (const CardedTeLists::Entry& e : CardedTeLists::Read(CardedTeLists::FileOf(kind)))
            combo->AddString(e.text);
    m_qty.SetWindowText(m_values[0]);
    m_symbol.SetWindowText(m_values[1]);
    m_contra.SetWindowText(m_values[2]);
    m_acronym.SetWindowText(m_values[3]);
    // The account is chosen by finding its row, so the list must be filled first. No match gives
    // -1, which leaves no account selected.
    m_account.SetCurSel(m_account.FindStringExact(-1, m_values[4]));
    return true;
}

void CCteSettings::OnOK()
{
    // Copied before the base closes the dialog, with the same index order as in OnInitDialog. The
    // texts are taken as they stand, without a check.
    m_values[0] = m_qty.GetWindowText();
    m_values[1] = m_symbol.GetWindowText();
    m_values[2] = m_contra.GetWindowText();
    m_values[3] = m_acronym.GetWindowText();
    m_values[4] = m_account.GetWindowText();
    CDialog::OnOK();
}
