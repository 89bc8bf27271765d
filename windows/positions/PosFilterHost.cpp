/*
 * Carries out the filter's requests on the window: header texts and marks go to the header
 * control, the title to the frame, and questions, paths and condition edits to modal dialogs. The
 * derived window supplies the frame and the header, which are asked for at each use and not kept.
 * Answers return to the filter as plain values, so it needs to know nothing of the dialogs.
 * Refilling the list and naming the trader are left to the derived window.
 */
#include "windows/positions/PosFilter.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/ModalDialog.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/FilterColSymDlg.h"
#include "controls/FilterColumnDlg.h"
#include "controls/PageUtil.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "windows/positions/PosFilterListDlg.h"
#include "windows/positions/PositionsIds.h"

QString CPosFilterDialogHost::HeaderText(int item)
{
    return FilterHeader().GetColumnText(item);
}

void CPosFilterDialogHost::SetHeaderText(int item, const QString& text)
{
    FilterHeader().SetColumnText(item, text);
}

void CPosFilterDialogHost::SetHeaderFiltered(int item, bool filtered)
{
    CJuxHeaderCtrl& header = FilterHeader();
    header.SetColumnFiltered(item, filtered);
    // Asks for a repaint so that the new mark shows; a header without a widget has nothing to
    // repaint.
    if (QWidget* w = header.GetWidget()) w->update();
}

void CPosFilterDialogHost::SetTitleText(const QString& text)
{
    // Without a frame the title is dropped silently.
    if (CBaseFrame* frame = FilterDialogParent()) frame->SetFrameTitle(text);
}

QString CPosFilterDialogHost::FilterCaption()
{
    return PageUtil::Text(PositionsIds::IdsPsTitle, "Position Summary");
}

void CPosFilterDialogHost::ShowUnableToOpen(const QString& path)
{
    ShowMessageBox(FilterDialogParent(),
                   PageUtil::Text(PositionsIds::IdsPsUnableToOpen, "Unable to open %s.").replace(QStringLiteral("%s"), path),
                   FilterCaption(), MB_OK | MB_ICONEXCLAMATION);
}

CPosFilterHost::Answer CPosFilterDialogHost::AskSave(const QString& fileName, bool allowCancel)
{
    const QString text = fileName.isEmpty()
                             ? PageUtil::Text(PositionsIds::IdsPsSaveCurrent, "Do you want to save the current filters?")
                             : PageUtil::Text(PositionsIds::IdsPsSaveChanges, "Do you want to save the changes you made to %s?")
                                   .replace(QStringLiteral("%s"), fileName);
    const int answer = ShowMessageBox(FilterDialogParent(), text, FilterCaption(),
                                      (allowCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
    // Whatever is neither Yes nor No counts as Cancel. PromptSave turns that into NotSaved when
    // cancelling was not allowed.
    return answer == IDYES ? Answer::Yes : answer == IDNO ? Answer::No : Answer::Cancel;
}

QString CPosFilterDialogHost::ChooseSavePath(const QString& initialPath)
{
    // The dialog itself asks before an existing file is chosen for overwriting, so the filter's
    // write does not ask again.
    CFileDialog dlg(false, QStringLiteral("ftr"), initialPath, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    PageUtil::Text(PositionsIds::IdsPsFilterFiles, "Filter Files (*.ftr)|*.ftr|All Files (*.*)|*.*||"),
                    FilterDialogParent());
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}

QString CPosFilterDialogHost::ChooseOpenPath(const QString& initialPath)
{
    // Only an existing file can be chosen, but it may still fail to read; LoadFile reports that.
    CFileDialog dlg(true, QStringLiteral("ftr"), initialPath, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    PageUtil::Text(PositionsIds::IdsPsFilterFiles, "Filter Files (*.ftr)|*.ftr|All Files (*.*)|*.*||"),
                    FilterDialogParent());
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}

bool CPosFilterDialogHost::EditCondition(Dialog dialog, PosColumns::Mode mode, int valueList, const QString& title,
                                         CFilterItem& item)
{
    // The symbol dialog takes no value list, so valueList is not used on this path.
    if (dialog == Dialog::Symbol) {
        CFilterColSymDlg dlg(FilterDialogParent());
        dlg.m_nMode = int(mode);
        dlg.m_strColumn = title;
        dlg.m_filter = item;
        // The dialog edits its own m_filter, and item is written only after OK. On Cancel the
        // caller's condition is unchanged.
        if (DoModalDialog(dlg) != IDOK) return false;
        item = dlg.m_filter;
        return true;
    }
    CFilterColumnDlg dlg(FilterDialogParent());
    dlg.m_nMode = int(mode);
    dlg.m_nListSource = valueList;
    dlg.m_strTitle = title;
    dlg.m_filter = item;
    if (DoModalDialog(dlg) != IDOK) return false;
    item = dlg.m_filter;
    return true;
}

void CPosFilterDialogHost::EditFilters(CPosRowFilter& filter)
{
    CPosFilterListDlg dlg(filter, FilterDialogParent());
    // The result is not needed, because each edit or removal has already acted on the filter.
    DoModalDialog(dlg);
}
