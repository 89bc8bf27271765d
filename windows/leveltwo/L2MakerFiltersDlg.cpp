/*
 * Runs two modal dialogs: a list of filters to activate, add, edit or delete, and an editor for
 * one filter's makers and its view or hide action. The list opens the editor, which loads its
 * controls from the filter file, or from the live window record for "<Default>", and stores them
 * again only on OK. Both reach the folder, the live record and the change broadcast through the
 * settings page, which must outlive them. After changes made in code the handlers call
 * PageUtil::UpdateControls, so that buttons follow the selection and the text.
 */
#include "windows/leveltwo/L2MakerFiltersDlg.h"

#include "platform/ResourceIds.h"
#include "controls/PageUtil.h"
#include "controls/TextEdits.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "windows/leveltwo/L2LevelTwoPg.h"
#include "windows/leveltwo/L2MakerFiles.h"

using namespace LevelTwoSettingsIds;

namespace {

QString FiltersDefaultName()
{
    return QString::fromUtf16(L2MakerFilterFile::DefaultName);
}

// Text for an "Unable to open" message. With the folder "./Filters", "Tech" shows as
// "./Filters/Tech.ltf"; a name such as ".x" has no path, so the name itself is shown.
QString FiltersPathText(const CL2LevelTwoPg* page, const QString& name)
{
    const QString path = L2MakerFilterFile::PathOf(page->m_filterFolder, name);
    return path.isEmpty() ? name : path;
}

} // namespace

// ------------------------------------------------------------------------------- the filter list

CMakerFiltersDlg::CMakerFiltersDlg(CL2LevelTwoPg* page) : CDialog(TemplateId, page), m_pPage(page)
{
    MapCommand(IdActivate, [this] { OnActivate(); });
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdEdit, [this] { OnEdit(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapNotify(IdList, LBN_DBLCLK, [this] { OnEdit(); });
    // Shared by the three buttons that need a row. It also accepts a missing list control, in
    // which case they are disabled.
    const auto selected = [this] { return List() && List()->GetCurSel() >= 0; };
    MapUpdateCommandUI(IdActivate, [selected](CCmdUI* ui) { ui->Enable(selected()); });
    MapUpdateCommandUI(IdEdit, [selected](CCmdUI* ui) { ui->Enable(selected()); });
    MapUpdateCommandUI(IdDelete, [this, selected](CCmdUI* ui) {
        // SelectedName uses the list without a check, so selected() has to come first. "<Default>"
        // has no file and stays in the list.
        ui->Enable(selected() && SelectedName() != FiltersDefaultName());
    });
    MapNotify(IdList, LBN_SELCHANGE, [this] { PageUtil::UpdateControls(this); });
}

CListBox* CMakerFiltersDlg::List() const
{
    return GetDlgItemAs<CListBox>(IdList);
}

QString CMakerFiltersDlg::SelectedName() const
{
    const int sel = List()->GetCurSel();
    return sel >= 0 ? List()->GetText(sel) : QString();
}

// Ignores case because "tech" and "TECH" name the same file on a usual Windows file system.
bool CMakerFiltersDlg::HasFilter(const QString& name) const
{
    for (int i = 0; i < List()->GetCount(); ++i)
        if (List()->GetText(i).compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool CMakerFiltersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // "<Default>" is added by hand since L2MakerFilterFile::List returns only names that a file
    // may carry.
    List()->AddString(FiltersDefaultName());
    for (const QString& name : L2MakerFilterFile::List(m_pPage->m_filterFolder)) List()->AddString(name);
    PageUtil::UpdateControls(this);
    return true;
}

void CMakerFiltersDlg::OnActivate()
{
    if (List()->GetCurSel() < 0) return;
    // The name is copied before the dialog ends, so the caller can read it from m_strSelected once
    // DoModal returns IDOK.
    m_strSelected = SelectedName();
    EndDialog(IDOK);
}

void CMakerFiltersDlg::OnAdd()
{
    CAddRemoveEcnsDlg dlg(this, m_pPage);
    dlg.m_bAddMode = true;
    // The row is selected by the index AddString returns, which holds wherever the list places it.
    // m_strName is the trimmed name the editor stored. In Win32 a selection set from code sends no
    // LBN_SELCHANGE, hence the explicit update that follows.
    if (dlg.DoModal() == IDOK) List()->SetCurSel(List()->AddString(dlg.m_strName));
    PageUtil::UpdateControls(this);
}

void CMakerFiltersDlg::OnEdit()
{
    if (List()->GetCurSel() < 0) return;
    CAddRemoveEcnsDlg dlg(this, m_pPage);
    dlg.m_bAddMode = false;
    dlg.m_strName = SelectedName();
    // The result is not needed: the name is read-only in edit mode, so the row cannot change, and
    // the editor does its own saving.
    dlg.DoModal();
}

void CMakerFiltersDlg::OnDelete()
{
    const int sel = List()->GetCurSel();
    // Taken before the row goes, because the file, the broadcast and the page's shown name all
    // still need it.
    const QString name = SelectedName();
    if (sel < 0 || name == FiltersDefaultName()) return;
    List()->DeleteString(sel);
    L2MakerFilterFile::Remove(m_pPage->m_filterFolder, name);
    m_pPage->TellFilterChanged(name);
    // The page must not go on showing a filter that has been deleted; another filter's name is
    // left alone.
    if (m_pPage->ShownFilterName() == name) m_pPage->ShowFilterName(QString());
    PageUtil::UpdateControls(this);
}

// ------------------------------------------------------------------------------- one filter

CAddRemoveEcnsDlg::CAddRemoveEcnsDlg(CMakerFiltersDlg* parent, CL2LevelTwoPg* page)
    : CDialog(TemplateId, parent), m_pFilters(parent), m_pPage(page)
{
    auto* maker = new CUpperEdit;
    maker->SetAutoDelete(true);
    maker->SubclassDlgItem(IdMaker, this);
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapNotify(IdList, LBN_DBLCLK, [this] { OnListDoubleClick(); });
    // Uses the same trimming as OnAdd, so a text of blanks alone does not enable the button.
    MapUpdateCommandUI(IdAdd, [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdMaker).trimmed().isEmpty()); });
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(List() && List()->GetCurSel() >= 0); });
    MapNotify(IdMaker, EN_CHANGE, [this] { PageUtil::UpdateControls(this); });
    MapNotify(IdList, LBN_SELCHANGE, [this] { PageUtil::UpdateControls(this); });
}

CListBox* CAddRemoveEcnsDlg::List() const
{
    return GetDlgItemAs<CListBox>(IdList);
}

QStringList CAddRemoveEcnsDlg::Makers() const
{
    QStringList makers;
    for (int i = 0; i < List()->GetCount(); ++i) makers << List()->GetText(i);
    return makers;
}

// Shows one warning and puts the focus on the control to correct. It does not close the dialog, so
// callers return by themselves.
void CAddRemoveEcnsDlg::Warn(UINT textId, const char* english, const QString& arg, int focusId, UINT captionId,
                             const char* caption)
{
    QString text = PageUtil::Text(textId, english);
    // Only a null arg leaves the text as it is; an empty but non-null one would still replace
    // "%s".
    if (!arg.isNull()) text.replace(QLatin1String("%s"), arg);
    WarnAndFocus(text, PageUtil::Text(captionId, caption), focusId);
}

bool CAddRemoveEcnsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdMaker, QString());
    auto* action = GetDlgItemAs<CComboBox>(IdAction);
    PageUtil::Fill(action, {PageUtil::Text(IdsL2ViewMakers, "View Makers"), PageUtil::Text(IdsL2HideMakers, "Hide Makers")});
    if (m_bAddMode) {
        SetWindowText(PageUtil::Text(IdsL2AddFilterTitle, "Add Market Maker Filter"));
        action->SetCurSel(ActionView);
    } else {
        SetWindowText(PageUtil::Text(IdsL2EditFilterTitle, "Edit Market Maker Filter"));
        auto* name = GetDlgItemAs<CEdit>(IdName);
        // The name is the key under which OnOK saves, so editing must not change it. Without
        // WS_TABSTOP the Tab key passes over the field.
        name->SetReadOnly(true);
        name->ModifyStyle(WS_TABSTOP, 0);
        SetDlgItemText(IdName, m_strName);
        QStringList makers;
        bool hides = false;
        if (m_strName == FiltersDefaultName()) {
            // The default filter is read from the window's record, not from the page's copy.
            // Without a record the editor starts empty on "View Makers".
            if (m_pPage->m_pLive) makers = m_pPage->m_pLive->m_setSelectedEcns, hides = m_pPage->m_pLive->m_bRemoveEcns;
        } else {
            L2MakerFilterFile::Filter filter;
            if (L2MakerFilterFile::Read(m_pPage->m_filterFolder, m_strName, filter)) {
                makers = filter.makers;
                hides = filter.hides;
            } else {
                Warn(IdsL2UnableToOpen, "Unable to open %s.", FiltersPathText(m_pPage, m_strName), IdMaker,
                     IdsL2FilterCaption, "Add/Edit Market Maker Filter");
            }
        }
        for (const QString& maker : makers) List()->AddString(maker);
        action->SetCurSel(hides ? ActionHide : ActionView);
    }
    PageUtil::UpdateControls(this);
    return true;
}

void CAddRemoveEcnsDlg::OnAdd()
{
    const QString maker = GetDlgItemText(IdMaker).trimmed().toUpper();
    if (maker.isEmpty()) return;
    for (const QString& m : Makers()) {
        // Compared without case, since rows loaded from a file may hold lower-case makers while
        // the typed one is upper-case.
        if (m.compare(maker, Qt::CaseInsensitive) != 0) continue;
        Warn(IdsL2MakerInList, "Market maker is already in list.", QString(), IdMaker, IdsL2ViewHideCaption,
             "View/Hide Makers");
        // Selects the whole text so that the next key typed replaces the repeated maker.
        GetDlgItemAs<CEdit>(IdMaker)->SetSel(0, -1);
        return;
    }
    // Cut to the length a filter file accepts, so the list shows the maker as it will be stored.
    List()->AddString(maker.left(L2MakerFilterFile::MaxMaker));
    SetDlgItemText(IdMaker, QString());
    PageUtil::UpdateControls(this);
}

void CAddRemoveEcnsDlg::OnDelete()
{
    if (const int sel = List()->GetCurSel(); sel >= 0) List()->DeleteString(sel);
    PageUtil::UpdateControls(this);
}

void CAddRemoveEcnsDlg::OnDeleteAll()
{
    // Any answer but Yes keeps the list. Even after Yes only the control is emptied; the stored
    // filter changes on OK.
    if (PlatformMessageBox(this, PageUtil::Text(IdsL2DeleteAllMakers, "Are you sure you want to delete all of the makers?"),
                           PageUtil::Text(IdsL2DeleteAllMakersCaption, "Delete All Makers Confirmation"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    List()->ResetContent();
    PageUtil::UpdateControls(this);
}

// Moves a maker back into the edit field for correction. It is then no longer in the list, so it
// has to be added again before OK to remain in the filter.
void CAddRemoveEcnsDlg::OnListDoubleClick()
{
    const int sel = List()->GetCurSel();
    if (sel < 0) return;
    // The text must be read before the row is deleted, because sel would then point at the next
    // row or at none.
    SetDlgItemText(IdMaker, List()->GetText(sel));
    List()->DeleteString(sel);
    GotoDlgCtrl(GetDlgItem(IdMaker));
    PageUtil::UpdateControls(this);
}

void CAddRemoveEcnsDlg::OnOK()
{
    const QString name = GetDlgItemText(IdName).trimmed();
    // Anything other than "Hide Makers", including no selection, counts as view.
    m_nAction = GetDlgItemAs<CComboBox>(IdAction)->GetCurSel() == ActionHide ? ActionHide : ActionView;
    if (name.isEmpty()) {
        Warn(IdsL2EnterFilterName, "Please enter the filter name.", QString(), IdName, IdsL2FilterCaption,
             "Add/Edit Market Maker Filter");
        return;
    }
    // The filter list holds "<Default>" as well, so add mode cannot overwrite the default filter
    // by typing its name. Edit mode skips the check because its own name is in the list.
    if (m_bAddMode && m_pFilters && m_pFilters->HasFilter(name)) {
        Warn(IdsL2FilterExists, "Filter already exists.", QString(), IdName, IdsL2FilterCaption,
             "Add/Edit Market Maker Filter");
        return;
    }
    if (name == FiltersDefaultName()) {
        if (CL2ViewSettings* live = m_pPage->m_pLive) {
            // Changes the window's own record directly. No broadcast follows, as that one reports
            // changed filter files.
            live->m_setSelectedEcns = Makers();
            live->m_bRemoveEcns = m_nAction == ActionHide;
        }
    } else {
        // A name that cannot be a file name in the filters folder is refused like a file that does not open.
        if (!L2MakerFilterFile::Write(m_pPage->m_filterFolder, name, m_nAction == ActionHide, Makers())) {
            Warn(IdsL2UnableToOpen, "Unable to open %s.", FiltersPathText(m_pPage, name), IdName, IdsL2FilterCaption,
                 "Add/Edit Market Maker Filter");
            return;
        }
        // Sent only after the write succeeded, so windows that reload the filter find the new
        // content.
        m_pPage->TellFilterChanged(name);
    }
    // Set last, so a refused OK leaves m_strName unchanged; the filter list takes its new row's
    // text from here.
    m_strName = name;
    CDialog::OnOK();
}
