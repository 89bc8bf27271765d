/*
 * Runs the filter commands of one desk list on a filter set it holds by reference, and reaches the
 * list's rows, headings and title only through callbacks that are each tested before use. Edits
 * and removals end in Changed, which flags the set as modified and refills the rows. Load and
 * RemoveAll replace or drop conditions, so both first pass PromptSaveChanges and stop when it
 * returns false.
 */
#include "windows/desk/DeskFilterCmds.h"

#include <QDir>
#include <QFileInfo>

#include "app/frames/ModalDialog.h"
#include "controls/FilterColSymDlg.h"
#include "controls/GridCtrl.h"
#include "controls/PageUtil.h"
#include "controls/TmFilterColumnDlg.h"
#include "core/global/DeskFilters.h"
#include "platform/ResourceIds.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "windows/desk/DeskIds.h"

using namespace DeskIds;

QString CDeskFilterCommands::HeadingText(int type) const
{
    const QString caption = m_heading ? m_heading(type) : QString();
    const CFilterItem* item = m_set.Condition(type);
    return item ? caption + QLatin1Char(' ') + item->GetDescription() : caption;
}

void CDeskFilterCommands::PutHeading(CGridCtrl& grid, int col, int type) const
{
    grid.SetItemText(0, col, HeadingText(type));
    // The default colour has to be set too, or a heading would keep the filtered mark after its
    // condition is gone.
    grid.SetItemBkColour(0, col, m_set.Condition(type) ? FilteredHeadingBack : GRID_DEFAULT_COLOUR);
}

void CDeskFilterCommands::Changed()
{
    m_set.m_Modified = true;
    if (m_refill) m_refill();
}

void CDeskFilterCommands::AddEdit(int type)
{
    const int kind = m_set.KindForColumnType(type);
    // Kind 0 stands for a column type that takes no filter, so no dialog opens.
    if (kind == 0) return;
    // The dialogs work on this copy, so Cancel leaves the set as it was; OK puts a new condition
    // made from the copy in its place.
    CFilterItem working;
    if (const CFilterItem* existing = m_set.Condition(type)) working = *existing;
    else working.Kind = kind;
    if (type == m_symbolType) {
        CFilterColSymDlg dlg(&m_owner);
        dlg.m_strColumn = m_heading ? m_heading(type) : QString();
        dlg.m_filter = working;
        if (DoModalDialog(dlg) != IDOK) return;
        working = dlg.m_filter;
    } else {
        CTmFilterColumnDlg dlg(&m_owner);
        dlg.m_nKind = kind;
        // A value list is asked for only when the kind is a value set and the callback is there;
        // otherwise the dialog gets 0.
        dlg.m_nList = kind == CFilterItem::KindValueSet && m_valueList ? m_valueList(type) : 0;
        dlg.m_strTitle = m_heading ? m_heading(type) : QString();
        dlg.m_filter = working;
        if (DoModalDialog(dlg) != IDOK) return;
        working = dlg.m_filter;
    }
    m_set.SetCondition(type, std::make_unique<CFilterItem>(working));
    Changed();
}

void CDeskFilterCommands::Remove(int type)
{
    // With no condition on this column the set is neither flagged as modified nor refilled.
    if (!m_set.RemoveCondition(type)) return;
    if (m_set.IsEmpty() && m_fileTitle) m_fileTitle(QString());
    Changed();
}

void CDeskFilterCommands::RemoveAll()
{
    if (!PromptSaveChanges(true, true)) return;
    // Forgetting the path makes the next Save ask for a name. Changed flags the emptied set as
    // modified, but PromptSaveChanges does not ask about an empty set without a path.
    m_set.m_FilePath.clear();
    m_set.DeleteAllConditions();
    if (m_fileTitle) m_fileTitle(QString());
    Changed();
}

QString CDeskFilterCommands::AskPath(bool open, const QString& initial) const
{
    if (m_askPath) return m_askPath(open, initial);
    // OFN_NOCHANGEDIR keeps the dialog from moving the current directory, from which the default
    // Filters path is built.
    CFileDialog dlg(open, QStringLiteral("ftr"), initial,
                    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : OFN_OVERWRITEPROMPT),
                    PageUtil::Text(IdsDeskFilterFiles, "Filters Files (*.ftr)|*.ftr|All Files (*.*)|*.*||"), &m_owner);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}

void CDeskFilterCommands::Load()
{
    if (!PromptSaveChanges(true, true)) return;
    const QString path = AskPath(true, QDir::current().filePath(QStringLiteral("Filters/.ftr")));
    if (path.isEmpty()) return;
    // A file that is not this list's (another window's, or the other desk list's) is refused whole.
    if (!m_set.LoadFromFile(path)) {
        ShowUnableToOpen(path);
        return;
    }
    if (m_fileTitle) m_fileTitle(QFileInfo(path).fileName());
    if (m_refill) m_refill();
}

void CDeskFilterCommands::ShowUnableToOpen(const QString& path) const
{
    PlatformMessageBox(&m_owner,
                       PageUtil::Text(IdsDeskFilterUnableToOpen, "Unable to open %s.").replace(QLatin1String("%s"), path),
                       PageUtil::Text(IdsDeskFilterCaption, "Position Summary"), MB_OK | MB_ICONWARNING);
}

bool CDeskFilterCommands::SaveTo(const QString& path)
{
    if (!m_set.SaveToFile(path)) {
        ShowUnableToOpen(path);
        return false;
    }
    // The title follows the file only after a successful write.
    if (m_fileTitle) m_fileTitle(QFileInfo(path).fileName());
    return true;
}

void CDeskFilterCommands::Save()
{
    if (m_set.m_FilePath.isEmpty())
        SaveAs();
    else
        SaveTo(m_set.m_FilePath);
}

void CDeskFilterCommands::SaveAs()
{
    const QString initial =
        m_set.m_FilePath.isEmpty() ? QDir::current().filePath(QStringLiteral("Filters/.ftr")) : m_set.m_FilePath;
    const QString path = AskPath(false, initial);
    if (!path.isEmpty()) SaveTo(path);
}

// True means the caller may go on. A modified set with a known path is saved without a question
// when askWhenFileKnown is false; a set without a path is asked about only if it has conditions.
bool CDeskFilterCommands::PromptSaveChanges(bool allowCancel, bool askWhenFileKnown)
{
    if (!m_set.m_Modified) return true;
    const UINT buttons = (allowCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION | MB_SYSTEMMODAL;
    const QString caption = PageUtil::Text(IdsDeskFilterCaption, "Position Summary");
    if (!m_set.m_FilePath.isEmpty()) {
        if (!askWhenFileKnown) {
            SaveTo(m_set.m_FilePath);
            return true;
        }
        const QString text = PageUtil::Text(IdsDeskFilterSaveChanges, "Do you want to save the changes you made to %s?")
                                 .replace(QLatin1String("%s"), QFileInfo(m_set.m_FilePath).fileName());
        const int answer = PlatformMessageBox(&m_owner, text, caption, buttons);
        if (answer == IDYES) SaveTo(m_set.m_FilePath);
        return answer != IDCANCEL;
    }
    if (m_set.IsEmpty()) return true;
    const int answer = PlatformMessageBox(
        &m_owner, PageUtil::Text(IdsDeskFilterSaveCurrent, "Do you want to save the current filters?"), caption, buttons);
    if (answer == IDYES) SaveAs();
    return answer != IDCANCEL;
}
