/*
 * Lets the user pick and order the values of a greeks bar by moving them between two list boxes.
 * Both lists are filled from the caller's array when the dialog opens; from then on the lists hold
 * the working state, each row carrying its value number as item data. The array is written back
 * only when OK is accepted, so leaving any other way keeps the old choice.
 */
#include "windows/options/orderentry/OptionsOeGreekBarDlg.h"

#include <QStringList>

#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "windows/options/orderentry/OptionsOeIds.h"

using namespace OptionsOeIds;

// The dialog keeps a reference to items, not a copy, so the caller's array must outlive it.
COoeGreekBarDlg::COoeGreekBarDlg(Items& items, CWnd* parent) : CDialog(IddOoeGreekBar, parent), m_items(items)
{
    m_available.SubclassDlgItem(IdcOoeGbAvailable, this);
    m_displayed.SubclassDlgItem(IdcOoeGbDisplayed, this);
    MapCommand(IdcOoeGbAdd, [this] { OnAdd(); });
    MapCommand(IdcOoeGbRemove, [this] { OnRemove(); });
    MapNotify(IdcOoeGbAvailable, LBN_DBLCLK, [this] { OnAdd(); });
    MapNotify(IdcOoeGbDisplayed, LBN_DBLCLK, [this] { OnRemove(); });
    MapNotify(IdcOoeGbAvailable, LBN_SELCHANGE, [this] { UpdateButtons(); });
    MapNotify(IdcOoeGbDisplayed, LBN_SELCHANGE, [this] { UpdateButtons(); });
}

QString COoeGreekBarDlg::GetGreekName(int value)
{
    if (value < 1 || value > ValueCount) return {};
    // The name strings must have consecutive ids in value order: value 3 loads IdsOoeGreekDelta +
    // 2.
    return LoadResString(IdsOoeGreekDelta + UINT(value - 1));
}

QString COoeGreekBarDlg::ItemsText(const Items& items)
{
    QStringList parts;
    for (int value : items)
        if (value > 0) parts.append(QString::number(value));
    return parts.join(u' ');
}

COoeGreekBarDlg::Items COoeGreekBarDlg::ParseItems(const QString& text)
{
    Items items{};
    size_t n = 0;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const int value = part.toInt();
        // Text that is not a number converts to 0 and is dropped here too. "3 x 3 12 5" gives 3, 5
        // and five zeros.
        if (value < 1 || value > ValueCount || std::find(items.begin(), items.end(), value) != items.end()) continue;
        if (n == items.size()) break;
        items[n++] = value;
    }
    return items;
}

bool COoeGreekBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillAvailable();
    FillDisplayed();
    UpdateButtons();
    return true;
}

// Works from m_items, not from the lists, so a call after a move would discard that move.
void COoeGreekBarDlg::FillAvailable()
{
    m_available.ResetContent();
    for (int value = 1; value <= ValueCount; ++value) {
        if (std::find(m_items.begin(), m_items.end(), value) != m_items.end()) continue;
        const int at = m_available.AddString(GetGreekName(value));
        m_available.SetItemData(at, quintptr(value));
    }
}

void COoeGreekBarDlg::FillDisplayed()
{
    m_displayed.ResetContent();
    for (int value : m_items) {
        if (value <= 0) continue;
        const int at = m_displayed.AddString(GetGreekName(value));
        m_displayed.SetItemData(at, quintptr(value));
    }
}

bool COoeGreekBarDlg::CanAdd() const
{
    // A double click reaches OnAdd without the button, so the limit of seven has to be tested
    // here.
    return m_available.GetCurSel() >= 0 && m_displayed.GetCount() < MaxItems;
}

bool COoeGreekBarDlg::CanRemove() const
{
    return m_displayed.GetCurSel() >= 0;
}

void COoeGreekBarDlg::MoveSelected(CListBox& from, CListBox& to)
{
    const int sel = from.GetCurSel();
    if (sel < 0) return;
    // Number and text are read before the row is deleted, since sel then refers to the next row.
    const quintptr value = from.GetItemData(sel);
    const QString text = from.GetText(sel);
    from.DeleteString(sel);
    const int at = to.AddString(text);
    to.SetItemData(at, value);
    // The selection stays at the same position for repeated moves; after the last of five rows (4)
    // goes, row 3 is selected.
    if (from.GetCount() > 0) from.SetCurSel(std::min(sel, from.GetCount() - 1));
}

void COoeGreekBarDlg::OnAdd()
{
    if (CanAdd()) MoveSelected(m_available, m_displayed);
    UpdateButtons();
}

void COoeGreekBarDlg::OnRemove()
{
    if (CanRemove()) MoveSelected(m_displayed, m_available);
    UpdateButtons();
}

void COoeGreekBarDlg::UpdateButtons()
{
    if (CWnd* add = GetDlgItem(IdcOoeGbAdd)) add->EnableWindow(CanAdd());
    if (CWnd* remove = GetDlgItem(IdcOoeGbRemove)) remove->EnableWindow(CanRemove());
}

void COoeGreekBarDlg::OnOK()
{
    if (m_displayed.GetCount() == 0) {
        ShowMessageBox(this, LoadResString(IdsOoeGreekNeedOne), LoadResString(IdsOoeGreekCaption), MB_ICONWARNING);
        m_available.SetFocus();
        // Returning without the base call keeps the dialog open and m_items unchanged.
        return;
    }
    // Clearing first leaves zeros, meaning unused, behind a shorter list.
    m_items.fill(0);
    for (int i = 0; i < m_displayed.GetCount() && i < MaxItems; ++i)
        m_items[size_t(i)] = int(m_displayed.GetItemData(i));
    CDialog::OnOK();
}
