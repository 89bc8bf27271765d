/*
 * Moves settings between the public members of two property pages and their controls: OnInitDialog
 * writes the members into the controls and OnKillActive reads them back, before the page is left
 * or the sheet is closed with OK. The general page hands its order fields to CAoeDefaultsBlock and
 * adds three switches. The display page turns each pane's column set into a check list and back,
 * with the column id as the entry's item data. Idle updates keep dependent controls in step while
 * the trader works.
 */
#include "windows/algo/ClassicSettingsPages.h"

#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/UpDown.h"
#include "windows/algo/ClassicImportDlg.h"

using namespace ClassicImportIds;

CAoeGeneralPg::CAoeGeneralPg() : CPropertyPage(IddAoeGeneralPg)
{
    CAoeDefaultsBlock::PlaceControls(*this, m_placed);
}

bool CAoeGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CAoeDefaultsBlock::Init(*this, m_defaults, false);
    CheckDlgButton(IdcAoeGpSaveStage, m_saveStage ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcAoeGpMleuGtc, m_mleuGtc ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcAoeGpVerify, m_verifyQty ? BST_CHECKED : BST_UNCHECKED);
    // Kept for the window, not offered.
    for (UINT id : {IdcAoeGpMleuGtc, IdcAoeGpVerify})
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(SW_HIDE);
    return true;
}

// Take goes first: when it returns false the page stays active and the three switches keep their
// old values. The two hidden boxes are read as well and hand back the state that OnInitDialog gave
// them.
bool CAoeGeneralPg::OnKillActive()
{
    if (!CAoeDefaultsBlock::Take(*this, m_defaults, false, IdsAoeSettingsErrCaption)) return false;
    m_saveStage = IsDlgButtonChecked(IdcAoeGpSaveStage) == BST_CHECKED;
    m_mleuGtc = IsDlgButtonChecked(IdcAoeGpMleuGtc) == BST_CHECKED;
    m_verifyQty = IsDlgButtonChecked(IdcAoeGpVerify) == BST_CHECKED;
    return CPropertyPage::OnKillActive();
}

bool CAoeGeneralPg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The strategies depend on the destination, so a new selection refills their list; the command
    // still goes on to the base class.
    if (LOWORD(wParam) == IdcAoeDfDest && HIWORD(wParam) == CBN_SELCHANGE) CAoeDefaultsBlock::FillStrategyList(*this);
    return CPropertyPage::OnCommand(wParam, lParam);
}

bool CAoeGeneralPg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CAoeDefaultsBlock::OnSpinNotify(*this, lParam, pResult)) return true;
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

// Reads the texts on idle, so a lock follows the typing without a change handler. toInt gives 0
// for text that is not a whole number, so an empty field, "abc" and "2.5" lock nothing.
void CAoeGeneralPg::OnIdleUpdateCmdUI(WPARAM wParam)
{
    // A value in "% per slice" or "Duration" locks the other.
    const bool slices = GetDlgItemText(IdcAoeDfSlices).trimmed().toInt() != 0;
    const bool duration = GetDlgItemText(IdcAoeDfDuration).trimmed().toInt() != 0;
    if (CWnd* w = GetDlgItem(int(IdcAoeDfDuration))) w->EnableWindow(!slices);
    if (CWnd* w = GetDlgItem(int(IdcAoeDfSlices))) w->EnableWindow(!duration);
    CPropertyPage::OnIdleUpdateCmdUI(wParam);
}

// ------------------------------------------------------------------------------ Display

CAoeDisplayPg::CAoeDisplayPg() : CPropertyPage(IddAoeDisplayPg)
{
    m_placed.Place<CCheckListBox>(this, int(IdcAoeDpStageList));
    m_placed.Place<CCheckListBox>(this, int(IdcAoeDpOrderList));
    MapCommand(IdcAoeDpStageAll, [this] { CheckAll(false, true); });
    MapCommand(IdcAoeDpStageNone, [this] { CheckAll(false, false); });
    MapCommand(IdcAoeDpOrderAll, [this] { CheckAll(true, true); });
    MapCommand(IdcAoeDpOrderNone, [this] { CheckAll(true, false); });
}

// The result can be null, and each caller tests it before use.
CCheckListBox* CAoeDisplayPg::List(bool orders) const
{
    return GetDlgItemAs<CCheckListBox>(int(orders ? IdcAoeDpOrderList : IdcAoeDpStageList));
}

void CAoeDisplayPg::CheckAll(bool orders, bool check)
{
    if (CCheckListBox* list = List(orders))
        // The order list's first column (its check boxes) stays.
        for (int i = orders && !check ? 1 : 0; i < list->GetCount(); ++i)
            list->SetCheck(i, check ? 1 : 0);
}

bool CAoeDisplayPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const bool orders : {false, true}) {
        CCheckListBox* list = List(orders);
        if (!list) continue;
        // Without a heading function the entries show the bare column ids.
        const auto& heading = orders ? m_orderHeading : m_stageHeading;
        for (const CJuxColumn& c : orders ? m_orders : m_stage) {
            const int at = list->AddString(heading ? heading(c.m_nId) : QString::number(c.m_nId));
            // The columns come in grid order, so an entry's position says nothing about its id;
            // the id has to travel with the entry.
            list->SetItemData(at, quintptr(c.m_nId));
            list->SetCheck(at, c.m_nWidth > 0 ? 1 : 0);
        }
    }
    return true;
}

void CAoeDisplayPg::OnIdleUpdateCmdUI(WPARAM wParam)
{
    // The order pane's "S" column cannot be hidden here.
    if (CCheckListBox* list = List(true))
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetItemData(i) == 0) list->SetCheck(i, 1);
    CPropertyPage::OnIdleUpdateCmdUI(wParam);
}

// Each new set is built in list order, which is the order the list was filled in, so the grid
// order of the columns survives. It is collected in chosen because the old widths in set are still
// needed during the loop.
bool CAoeDisplayPg::OnKillActive()
{
    for (const bool orders : {false, true}) {
        CCheckListBox* list = List(orders);
        if (!list) continue;
        GridPane::Columns& set = orders ? m_orders : m_stage;
        GridPane::Columns chosen;
        for (int at = 0; at < list->GetCount(); ++at) {
            const int id = int(list->GetItemData(at));
            int width = 0;
            // A column of width 80 that stays checked keeps 80, an unchecked one gets 0, and a
            // hidden one that is checked gets 60. Once a column was stored as hidden its former
            // width is gone, so it comes back with 60.
            for (const CJuxColumn& c : set)
                if (c.m_nId == id) width = c.m_nWidth;
            chosen.emplace_back(id, list->GetCheck(at) == 1 ? (width > 0 ? width : 60) : 0);
        }
        set = chosen;
    }
    return CPropertyPage::OnKillActive();
}
