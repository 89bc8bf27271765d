/*
 * Lets the user put order entry fields into tab order and check or uncheck them. The opener's data
 * lives in m_table: OnInitDialog turns its valid entries into list rows, and OnOK writes the rows
 * back in their present order. Each row carries its field id as item data, so the id survives
 * every move. Rows move by dragging or through MoveSelection, and both ways refresh the two move
 * buttons.
 */
#include "windows/hotkeys/TabOrderDlg.h"

#include <QListWidget>

#include "platformgui/DragCheckListBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

CTabOrderDlg::CTabOrderDlg() : CDialog(TemplateId, nullptr)
{
    m_table.fill(CSettingsStore::CTabOrderEntry());
    m_placed.Place<CDragCheckListBox>(this, IdList);
    MapCommand(IdMoveUp, [this] { MoveSelection(-1); });
    MapCommand(IdMoveDown, [this] { MoveSelection(1); });
    MapNotify(IdList, LBN_SELCHANGE, [this] { UpdateButtons(); });
    MapUpdateCommandUI(IdMoveUp, [this](CCmdUI* ui) { ui->Enable(List() && List()->GetCurSel() > 0); });
    // With 4 rows, moving down is enabled for selections 0 to 2. No selection or no list gives -1,
    // which disables the button.
    MapUpdateCommandUI(IdMoveDown, [this](CCmdUI* ui) {
        const int sel = List() ? List()->GetCurSel() : -1;
        ui->Enable(sel >= 0 && sel < List()->GetCount() - 1);
    });
}

QString CTabOrderDlg::FieldName(int code)
{
    static const char* const names[] = {"Side",
                                        "Quantity",
                                        "Symbol",
                                        "Price",
                                        "Account",
                                        "Destination",
                                        "AON/DNI/DNR",
                                        "Price Type",
                                        "Stop Limit Price",
                                        "Time In Force",
                                        "Preference",
                                        "Send",
                                        "Clear",
                                        "Cancel",
                                        "Position",
                                        "NYSE+",
                                        "Buy",
                                        "Sell",
                                        "Short",
                                        "Commission",
                                        "Trader",
                                        "Display Quantity",
                                        "Exempt",
                                        "Buy to Cover",
                                        "Currency"};
    if (code < 0 || code >= int(std::size(names))) return QStringLiteral("???");
    return OePage::Text(HotkeysIds::IDS_OE_FieldNames + UINT(code), names[code]);
}

CDragCheckListBox* CTabOrderDlg::List() const
{
    return GetDlgItemAs<CDragCheckListBox>(IdList);
}

bool CTabOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Any other window kind keeps the title the dialog already has.
    if (m_nWindowKind == LevelOneWindow)
        SetWindowText(OePage::Text(HotkeysIds::IDS_OE_LevelOneTabOrder, "Level One Tab Order"));
    else if (m_nWindowKind == LevelTwoWindow)
        SetWindowText(OePage::Text(HotkeysIds::IDS_OE_LevelTwoTabOrder, "Level Two Tab Order"));
    CDragCheckListBox* list = List();
    for (const CSettingsStore::CTabOrderEntry& entry : m_table) {
        // A negative id or flag marks a slot without a field. Skipping it closes the gap, so a row
        // number may differ from the slot number in the table.
        if (entry.id < 0 || entry.flag < 0) continue;
        list->AddItem(FieldName(entry.id), entry.flag, quintptr(entry.id));
    }
    // The selection moves when an item is dragged: keep the buttons in step.
    if (QListWidget* widget = list->GetListWidget()) {
        // The handler keeps the window handle rather than this and looks the dialog up at each
        // move. If the handle no longer leads to a CTabOrderDlg, the cast gives null and nothing
        // happens.
        const HWND self = GetSafeHwnd();
        QObject::connect(widget->model(), &QAbstractItemModel::rowsMoved, widget, [self] {
            if (auto* dlg = dynamic_cast<CTabOrderDlg*>(CWnd::FromHandle(self))) dlg->UpdateButtons();
        });
    }
    UpdateButtons();
    return true;
}

void CTabOrderDlg::UpdateButtons()
{
    OePage::UpdateControls(this);
}

void CTabOrderDlg::MoveSelection(int by)
{
    CDragCheckListBox* list = List();
    const int sel = list->GetCurSel();
    const int to = sel + by;
    // Stops at both ends and when nothing is selected: with 5 rows, moving row 4 down would give
    // 5, which is refused.
    if (sel < 0 || to < 0 || to >= list->GetCount()) return;
    list->MoveItem(sel, to);
    UpdateButtons();
}

void CTabOrderDlg::OnOK()
{
    CDragCheckListBox* list = List();
    // Resetting the whole table first keeps old entries out of the slots behind the last row. The
    // loop stops at the table's size as well as at the last row, so it cannot write past the end.
    m_table.fill(CSettingsStore::CTabOrderEntry());
    for (int i = 0; i < list->GetCount() && i < CSettingsStore::TabOrderSize; ++i)
        m_table[i] = {int(list->GetItemData(i)), list->GetCheck(i)};
    CDialog::OnOK();
}
