/*
 * Lets the user choose the columns, split defaults and display options of the desk, working on the
 * copy in m_values. OnInitDialog fills the controls from m_values, so the values and the two
 * heading functions must be set before it runs. Column lists carry each column's type as item data
 * and show a width above 0 as a check mark. Combo texts are translated on the way in and turned
 * back into stored words on the way out. Only OnOK writes m_values, so leaving the dialog any
 * other way keeps the old settings.
 */
#include "windows/desk/DeskDisplayDlg.h"

#include "controls/ListCombos.h"
#include "core/global/DisplayTexts.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"

using namespace DeskIds;

namespace {
constexpr int kDeskSideType = 0;  // the order list's "Side": never hidden
constexpr int kDeskStageSType = 0; // the staging list's hidden "S"

// The split defaults' "keep" words and times in force: stored in English, shown in the language.
struct DeskKeepWord {
    const QString& stored;
    // A string id rather than the text, so each lookup loads the word in the language in force at
    // that moment.
    UINT text;
};
const DeskKeepWord kDeskKeepWords[] = {{CDeskStaging::KeepAccount, IdsDeskKeepAccount},
                                       {CDeskStaging::KeepTif, IdsDeskKeepTif},
                                       {CDeskStaging::KeepPrice, IdsDeskKeepPrice},
                                       {CDeskStaging::GlobalDest, IdsDeskGlobalDest}};

// The keep words are tried first; anything else goes through ShownTif, accounts and destinations
// included, since FillCombo uses this for every combo.
QString ShownWord(const QString& stored)
{
    for (const DeskKeepWord& w : kDeskKeepWords)
        if (stored == w.stored) return LoadResString(w.text);
    return ShownTif(stored);
}

// The way back from ShownWord. The comparison is exact, case included, and the first match wins,
// so the keep words must differ from one another in every language.
QString StoredWord(const QString& shown)
{
    for (const DeskKeepWord& w : kDeskKeepWords)
        if (shown == LoadResString(w.text)) return w.stored;
    return TifCodeOfShown(shown);
}
} // namespace

CDeskDisplayDlg::CDeskDisplayDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    m_orderList.SubclassDlgItem(IdcDeskOrderColumns, this);
    m_stageList.SubclassDlgItem(IdcDeskStageColumns, this);
}

void CDeskDisplayDlg::FillColumns(CCheckListBox& list, const DeskList::Columns& columns,
                                  const std::function<QString(int)>& heading, int skipType)
{
    list.ResetContent();
    for (const CJuxColumn& c : columns) {
        // The order list passes -1 to leave nothing out; the staging list leaves out its hidden
        // column, which OnOK puts back.
        if (c.m_nId == skipType) continue;
        const int at = list.AddString(heading ? heading(c.m_nId) : QString::number(c.m_nId));
        // The type travels with the row, because a skipped column makes row numbers and column
        // positions differ.
        list.SetItemData(at, quintptr(c.m_nId));
        list.SetCheck(at, c.m_nWidth > 0 ? 1 : 0);
    }
}

// Rebuilds the columns in row order. A checked column keeps its earlier width, say 80, or gets
// ShownWidth if it was hidden; an unchecked one gets 0. As the widths come from the values before
// the dialog, unchecking and checking again before OK still gives 80. Columns without a row are
// absent from the result.
DeskList::Columns CDeskDisplayDlg::ReadColumns(const CCheckListBox& list, const DeskList::Columns& before)
{
    DeskList::Columns columns;
    for (int i = 0; i < list.GetCount(); ++i) {
        const int type = int(list.GetItemData(i));
        int width = 0;
        for (const CJuxColumn& c : before)
            if (c.m_nId == type) width = c.m_nWidth;
        columns.emplace_back(type, list.GetCheck(i) == 1 ? (width > 0 ? width : ShownWidth) : 0);
    }
    return columns;
}

void CDeskDisplayDlg::CheckAll(CCheckListBox& list, bool on, int keep)
{
    // Reads as (on || i < keep) ? 1 : 0. With on false and keep 2, rows 0 and 1 stay checked and
    // the rest are cleared; keep counts rows, not column types.
    for (int i = 0; i < list.GetCount(); ++i) list.SetCheck(i, on || i < keep ? 1 : 0);
}

void CDeskDisplayDlg::FillCombo(UINT id, const QStringList& choices, const QString& value)
{
    auto* combo = GetDlgItemAs<CComboBox>(id);
    if (!combo) return;
    combo->ResetContent();
    for (const QString& c : choices)
        combo->AddString(ShownWord(c));
    const int at = combo->FindStringExact(-1, ShownWord(value));
    // A value that isn't among the choices, such as an account no longer offered, is put in as
    // plain text instead of being replaced by the first choice.
    if (at >= 0)
        combo->SetCurSel(at);
    else
        combo->SetWindowText(value);
}

bool CDeskDisplayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillColumns(m_orderList, m_values.orderColumns, m_orderHeading, -1);
    FillColumns(m_stageList, m_values.stageColumns, m_stageHeading, kDeskStageSType);
    const CDeskStaging::Defaults& d = m_values.defaults;
    FillCombo(IdcDeskDefAccount, DeskList::AccountChoices() << CDeskStaging::KeepAccount, d.account);
    // A lite station offers "DAY" only, any other the order windows' list and the keep word; the
    // station's region adds "MTL" and "CLO" to the prices.
    const bool lite = StationRights().GetLimitedAccountKind() == 'L';
    QStringList tifs = lite ? QStringList{QStringLiteral("DAY")} : CTifCombo::TifCodes();
    if (!lite) tifs << CDeskStaging::KeepTif;
    FillCombo(IdcDeskDefTif, tifs, d.tif);
    // The price words in the language; the defaults keep their codes.
    QStringList prices{CDeskStaging::KeepPrice};
    for (const QString& price : DeskList::PriceChoices(false))
        prices << ShownPriceWords(price);
    FillCombo(IdcDeskDefPrice, prices, ShownPriceWords(d.price));
    FillCombo(IdcDeskDefDest, DeskList::DestChoices(0, true) << CDeskStaging::GlobalDest, d.dest);
    CheckDlgButton(IdcDeskDefForward, d.fwdDesk ? BST_CHECKED : BST_UNCHECKED);
    // The setting is stored as an index into this list, so the order is part of the saved format:
    // inserting or moving an entry changes what existing settings mean.
    QStringList actions;
    for (UINT text : {IdsDeskDblNone, IdsDeskDblRouteSplit, IdsDeskDblQuickFill, IdsDeskDblLinkSymbol,
                      IdsDeskDblFocusWindow, IdsDeskDblLevelOne, IdsDeskDblLevelTwo, IdsDeskDblClassicChart,
                      IdsDeskDblChart})
        actions << LoadResString(text);
    FillCombo(IdcDeskDoubleClick, actions, QString());
    // Has to follow FillCombo, which empties the combo and with it any selection.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDeskDoubleClick)) combo->SetCurSel(m_values.doubleClick);
    FillCombo(IdcDeskDragQty,
              {LoadResString(IdsDeskDragL2Default), LoadResString(IdsDeskDragLvsQty), LoadResString(IdsDeskDragUnrouted)},
              QString());
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDeskDragQty)) combo->SetCurSel(m_values.dragQty);
    CheckDlgButton(IdcDeskEnforceQty, m_values.enforceQty ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDeskEnforcePrice, m_values.enforcePrice ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDeskShowInMonitor, m_values.showOrders ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDeskShowInLevelTwo, m_values.l2ShowOrders ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

bool CDeskDisplayDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdcDeskOrderColsSelect: CheckAll(m_orderList, true, 0); return true;
    case IdcDeskOrderColsClear: CheckAll(m_orderList, false, 1); return true;
    case IdcDeskStageColsSelect: CheckAll(m_stageList, true, 0); return true;
    case IdcDeskStageColsClear: CheckAll(m_stageList, false, 2); return true;
    // The click isn't refused: once the check has changed, the side row is found by its type and
    // checked again.
    case IdcDeskOrderColumns:
        // The side column stays shown.
        if (HIWORD(wParam) == CLBN_CHKCHANGE)
            for (int i = 0; i < m_orderList.GetCount(); ++i)
                if (int(m_orderList.GetItemData(i)) == kDeskSideType) m_orderList.SetCheck(i, 1);
        return CDialog::OnCommand(wParam, lParam);
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

void CDeskDisplayDlg::OnOK()
{
    // Starts as a copy, so a field that has no control here, or whose combo is missing, keeps its
    // value.
    Values v = m_values;
    v.orderColumns = ReadColumns(m_orderList, m_values.orderColumns);
    // Enforces the visible side column once more by type, whatever the row's check says.
    for (CJuxColumn& c : v.orderColumns)
        if (c.m_nId == kDeskSideType && c.m_nWidth <= 0) c.m_nWidth = ShownWidth;
    v.stageColumns = ReadColumns(m_stageList, m_values.stageColumns);
    // The hidden column had no row to be read from, so it is added again with width 0, at the end
    // wherever it stood before.
    v.stageColumns.emplace_back(kDeskStageSType, 0);
    v.defaults.account = StoredWord(GetDlgItemText(IdcDeskDefAccount).trimmed());
    v.defaults.tif = StoredWord(GetDlgItemText(IdcDeskDefTif).trimmed());
    // Undoes OnInitDialog's two translations in reverse: the keep word first, then the price
    // words. Trimming comes before both, as a stray blank would defeat the exact comparison.
    v.defaults.price = PriceCodeOfShown(StoredWord(GetDlgItemText(IdcDeskDefPrice).trimmed()));
    v.defaults.dest = StoredWord(GetDlgItemText(IdcDeskDefDest).trimmed());
    v.defaults.fwdDesk = IsDlgButtonChecked(IdcDeskDefForward) == BST_CHECKED;
    // GetCurSel gives -1 when nothing is selected; std::max turns that into 0, the first entry.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDeskDoubleClick)) v.doubleClick = std::max(0, combo->GetCurSel());
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDeskDragQty)) v.dragQty = std::max(0, combo->GetCurSel());
    v.enforceQty = IsDlgButtonChecked(IdcDeskEnforceQty) == BST_CHECKED;
    v.enforcePrice = IsDlgButtonChecked(IdcDeskEnforcePrice) == BST_CHECKED;
    v.showOrders = IsDlgButtonChecked(IdcDeskShowInMonitor) == BST_CHECKED;
    v.l2ShowOrders = IsDlgButtonChecked(IdcDeskShowInLevelTwo) == BST_CHECKED;
    // Stored before EndDialog, so the caller finds the new values in place when it sees IDOK.
    m_values = v;
    EndDialog(IDOK);
}
