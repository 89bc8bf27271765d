/*
 * Edits which hot keys stand on a button bar, in what order, with which colours and in how many
 * rows. A working list of buttons is filled from the caller's slots on opening, and each change
 * alters that list first and then redraws the control from it, so list positions and control rows
 * stay equal. A hot key moves between the left list and the bar instead of being copied. The slots
 * and the row count are written only on OK.
 */
#include "controls/HkButtonBarDlg.h"

#include <QAbstractButton>
#include <QStyle>

#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SharedObjects.h"
#include "controls/DialogUpdate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"

using namespace TradeDialogsIds;

CHkButtonBarDlg::CHkButtonBarDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    m_back.SubclassDlgItem(IdBack, this);
    m_text.SubclassDlgItem(IdText, this);
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdRemove, [this] { OnRemove(); });
    MapCommand(IdUp, [this] { OnMove(-1); });
    MapCommand(IdDown, [this] { OnMove(1); });
    MapCommand(IdBack, [this] { OnColour(true); });
    MapCommand(IdText, [this] { OnColour(false); });
    MapNotify(IdHotKeys, LBN_DBLCLK, [this] { OnAdd(); });
    MapNotifyMsg(IdButtons, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnRemove(); });
    MapNotifyMsg(IdButtons, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { ShowSelectedColours(); });
    MapUpdateCommandUI(IdAdd, [this](CCmdUI* ui) {
        ui->Enable(HotKeys() && HotKeys()->GetCurSel() >= 0 && m_buttons.size() < MaxButtons);
    });
    UpdateDialogCommandUIWhenIdle(this);
    MapUpdateCommandUI(IdRemove, [this](CCmdUI* ui) { ui->Enable(SelectedButton() >= 0); });
    MapUpdateCommandUI(IdBack, [this](CCmdUI* ui) { ui->Enable(SelectedButton() >= 0); });
    MapUpdateCommandUI(IdText, [this](CCmdUI* ui) { ui->Enable(SelectedButton() >= 0); });
    MapUpdateCommandUI(IdUp, [this](CCmdUI* ui) { ui->Enable(SelectedButton() > 0); });
    MapUpdateCommandUI(IdDown, [this](CCmdUI* ui) { ui->Enable(SelectedButton() >= 0); });
}

CListBox* CHkButtonBarDlg::HotKeys() const
{
    return GetDlgItemAs<CListBox>(IdHotKeys);
}

CListCtrl* CHkButtonBarDlg::Buttons() const
{
    return GetDlgItemAs<CListCtrl>(IdButtons);
}

// Gives -1 both when nothing is selected and when the control doesn't exist, so callers test just
// for a negative index.
int CHkButtonBarDlg::SelectedButton() const
{
    return Buttons() ? Buttons()->GetNextItem(-1, LVNI_SELECTED) : -1;
}

bool CHkButtonBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListBox* hotKeys = HotKeys();
    CListCtrl* buttons = Buttons();
    if (!hotKeys || !buttons) return true;
    m_buttons.clear();
    const CHotKeyTable& table = GlobalHotKeyTable();
    for (const Slot& slot : m_slots) {
        // Slots with id 0 are empty and skipped, so gaps close up: ids 5, 0, 9 load as two buttons
        // at 0 and 1.
        if (!slot.id) continue;
        const CHotKeyRow* row = table.FindRow(slot.id);
        // A slot whose hot key is no longer in the table stays on the bar with an empty name, so
        // OK doesn't lose it.
        m_buttons.append({row ? row->Name : QString(), slot});
    }
    QList<CHotKeyRow> rows;
    HotKeyFile::ReadRows(HotKeyFile::FileName(), rows);
    for (const CHotKeyRow& row : rows) {
        const bool onBar = std::any_of(m_buttons.cbegin(), m_buttons.cend(),
                                       [&](const Button& b) { return b.slot.id == row.CommandId; });
        // A hot key already on the bar is left out, which keeps it from being added twice; with
        // m_bFlaggedOnly only the IsAlgo rows are offered.
        if (row.Name.isEmpty() || onBar || (m_bFlaggedOnly && !row.IsAlgo)) continue;
        hotKeys->SetItemData(hotKeys->AddString(row.Name), row.CommandId);
    }
    buttons->SetExtendedStyle(buttons->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    buttons->InsertColumn(0, LoadResString(IdsHkbarButtonColumn), LVCFMT_LEFT,
                          buttons->GetClientRect().width() - buttons->GetScrollBarWidth());
    ShowButtons(-1);
    const struct {
        int id;
        QStyle::StandardPixmap arrow;
    } moves[] = {{IdUp, QStyle::SP_ArrowUp}, {IdDown, QStyle::SP_ArrowDown}};
    for (const auto& move : moves)
        if (auto* button = GetDlgItemAs<CButton>(move.id); button && button->GetButton())
            button->GetButton()->setIcon(button->GetButton()->style()->standardIcon(move.arrow));
    for (auto [button, colour] : {std::pair{&m_back, DefaultBack}, std::pair{&m_text, DefaultText}}) {
        button->SetDefaultColour(colour);
        button->SetDefaultText(LoadResString(IDS_COLOUR_DEFAULT));
        button->SetColour(colour);
    }
    if (auto* rowsBox = GetDlgItemAs<CComboBox>(IdRows)) {
        for (int n = 1; n <= MaxRows; ++n)
            rowsBox->AddString(QString::number(n));
        // Entry n stands at index n - 1, so 3 rows select index 2; a count outside 1 to MaxRows
        // selects nothing.
        rowsBox->SetCurSel(m_nRows >= 1 && m_nRows <= MaxRows ? m_nRows - 1 : -1);
        rowsBox->EnableWindow(!m_bAllowEmpty);
    }
    return true;
}

// Rebuilds the whole control from m_buttons, which loses the selection; callers therefore pass the
// row to select afterwards. An index out of range, such as -1, leaves nothing selected.
void CHkButtonBarDlg::ShowButtons(int select)
{
    CListCtrl* buttons = Buttons();
    if (!buttons) return;
    buttons->DeleteAllItems();
    for (int i = 0; i < m_buttons.size(); ++i) {
        buttons->InsertItem(i, m_buttons[i].name);
        buttons->SetItemTextColor(i, QColorFromRef(m_buttons[i].slot.text));
        buttons->SetItemBkColor(i, QColorFromRef(m_buttons[i].slot.back));
    }
    if (select >= 0 && select < m_buttons.size()) {
        buttons->SetItemState(select, LVIS_SELECTED, LVIS_SELECTED);
        buttons->EnsureVisible(select);
    } else {
        // Item -1 addresses all items at once.
        buttons->SetItemState(-1, 0, LVIS_SELECTED);
    }
}

void CHkButtonBarDlg::OnAdd()
{
    CListBox* hotKeys = HotKeys();
    const int index = hotKeys ? hotKeys->GetCurSel() : -1;
    if (index < 0 || m_buttons.size() >= MaxButtons) return;
    // The new button takes the colours the two pickers show at that moment. Id and name must both
    // be read before DeleteString, after which the index means the next hot key.
    const Slot slot{quint16(hotKeys->GetItemData(index)), m_back.GetColour(), m_text.GetColour()};
    m_buttons.append({hotKeys->GetText(index), slot});
    hotKeys->DeleteString(index);
    // Selecting the same index again lets repeated adds walk down the list; after the last of 3
    // entries (index 2) is taken, index 1 is selected.
    hotKeys->SetCurSel(qMin(index, hotKeys->GetCount() - 1));
    ShowButtons(int(m_buttons.size()) - 1);
}

void CHkButtonBarDlg::OnRemove()
{
    const int index = SelectedButton();
    CListBox* hotKeys = HotKeys();
    if (index < 0 || !hotKeys) return;
    const Button removed = m_buttons.takeAt(index);
    hotKeys->SetItemData(hotKeys->AddString(removed.name), removed.slot.id);
    // The selection stays at the same place or falls back to the new last button; removing the
    // only one gives -1.
    ShowButtons(qMin(index, int(m_buttons.size()) - 1));
}

void CHkButtonBarDlg::OnMove(int direction)
{
    const int index = SelectedButton();
    const int other = index + direction;
    // This also covers the ends: moving the first button up gives -1 and moving the last one down
    // gives the size, and both leave the order alone.
    if (index < 0 || other < 0 || other >= m_buttons.size()) return;
    m_buttons.swapItemsAt(index, other);
    ShowButtons(other);
}

void CHkButtonBarDlg::OnColour(bool back)
{
    const int index = SelectedButton();
    if (index < 0) return;
    Slot& slot = m_buttons[index].slot;
    (back ? slot.back : slot.text) = (back ? m_back : m_text).GetColour();
    ShowButtons(index);
}

void CHkButtonBarDlg::ShowSelectedColours()
{
    const int index = SelectedButton();
    // Without a selection the pickers keep their colours, and the next added button gets them.
    if (index < 0) return;
    m_back.SetColour(m_buttons[index].slot.back);
    m_text.SetColour(m_buttons[index].slot.text);
}

void CHkButtonBarDlg::OnOK()
{
    if (m_buttons.isEmpty() && !m_bAllowEmpty) {
        PlatformMessageBox(this, LoadResString(IdsHkbarSelectOne), LoadResString(IdsHkbarCaption),
                           MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(HotKeys());
        return;
    }
    // Resetting all slots first leaves those behind the last button empty, so buttons removed here
    // don't come back.
    m_slots = Slots{};
    for (int i = 0; i < m_buttons.size(); ++i)
        m_slots[size_t(i)] = m_buttons[i].slot;
    auto* rowsBox = GetDlgItemAs<CComboBox>(IdRows);
    int rows = rowsBox ? rowsBox->GetCurSel() + 1 : 0;
    // There are never more rows than buttons: 5 rows chosen for 3 buttons are stored as 3, and an
    // allowed empty bar stores 0.
    if (int(m_buttons.size()) < rows) rows = int(m_buttons.size());
    m_nRows = rows;
    EndDialog(IDOK);
}
