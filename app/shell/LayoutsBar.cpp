#include "app/shell/LayoutsBar.h"

#include <QAbstractItemView>
#include <QListWidget>

#include "app/frames/ModalDialog.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/FileDialog.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/ListBox.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"

QString AskLayoutFile(bool open, const QString& initial, CWnd* pParent, bool disableWindows)
{
    const QString name = initial.isEmpty() ? LoadResString(IDS_LAYOUT_FILE_NAME) : initial;
    const quint32 flags = open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR
                               : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    CFileDialog dlg(open, LoadResString(IDS_LAYOUT_FILE_EXT), name, flags, LoadResString(IDS_LAYOUT_FILE_FILTER),
                    pParent);
    // Every window is disabled while the dialog is up.
    if (disableWindows) EnableAllFrames(false);
    const qintptr answer = dlg.DoModal();
    if (disableWindows) EnableAllFrames(true);
    return answer == IDOK ? dlg.GetPathName() : QString();
}

// ---------------------------------------------------------------- slots

QString CLayoutSlots::Text() const
{
    QString text;
    for (const QString& path : paths)
        text += path + QLatin1Char(',');
    return text;
}

void CLayoutSlots::SetText(const QString& text)
{
    paths.fill(QString());
    int slot = 0;
    for (const QString& piece : text.left(4095).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (slot >= Count) break;
        paths[size_t(slot++)] = piece;
    }
}

int CLayoutSlots::FirstFreeSlot() const
{
    for (int i = 0; i < Count; ++i)
        if (paths[size_t(i)].isEmpty()) return i;
    return Count;
}

int CLayoutSlots::UsedCount() const
{
    int n = 0;
    for (const QString& path : paths)
        n += path.isEmpty() ? 0 : 1;
    return n;
}

void CLayoutSlots::Reorder(const QList<int>& usedSlotsInNewOrder)
{
    const std::array<QString, Count> old = paths;
    paths.fill(QString());
    int next = 0;
    for (int slot : usedSlotsInNewOrder) {
        if (slot < 0 || slot >= Count || old[size_t(slot)].isEmpty() || next >= Count) continue;
        paths[size_t(next++)] = old[size_t(slot)];
    }
}

QString CLayoutSlots::Caption(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    return name;
}

// ---------------------------------------------------------------- bar

bool CLayoutsBar::Create(CWnd* pParent)
{
    return CDialogBar::Create(pParent, IDD_LAYOUT_BAR, CBRS_TOP, IDW_LAYOUT_BAR);
}

void CLayoutsBar::LoadButtons()
{
    QString text;
    ReadIniString(Global(), CGlobal::GetMainSectionName(), QStringLiteral("LayoutButtons"), QString(), text, 4096,
                  m_globalIni);
    m_slots.SetText(text);
}

void CLayoutsBar::SaveButtons()
{
    WriteIniString(Global(), CGlobal::GetMainSectionName(), QStringLiteral("LayoutButtons"), m_slots.Text(),
                   m_globalIni);
}

void CLayoutsBar::RebuildButtons()
{
    if (Global().m_cmdInfo.m_bMgr) return;
    for (CButton*& button : m_buttons) {
        if (button) button->DestroyWindow();
        button = nullptr;
    }
    if (!IsCreated()) return;
    const int height = std::max(GetClientRect().height(), 20);
    int left = 0;
    for (int slot = 0; slot < CLayoutSlots::Count; ++slot) {
        const QString& path = m_slots.paths[size_t(slot)];
        if (path.isEmpty()) continue;
        auto* button = new CButton;
        const QRect place(left, 1, ButtonWidth, height - 1);
        if (!button->Create(CLayoutSlots::Caption(path), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place,
                            this, int(FirstButtonId) + slot)) {
            delete button;
            continue;
        }
        button->SetAutoDelete(true); // goes with its window: a rebuild or the bar's end
        m_buttons[size_t(slot)] = button;
        left += ButtonWidth + 1;
    }
}

int CLayoutsBar::SlotAt(const QPoint& barPoint) const
{
    for (int slot = 0; slot < CLayoutSlots::Count; ++slot) {
        const CButton* button = m_buttons[size_t(slot)];
        if (button && button->GetWidget() && button->GetWidget()->geometry().contains(barPoint)) return slot;
    }
    return -1;
}

void CLayoutsBar::OnContextMenu(CWnd* pWnd, QPoint point)
{
    ShowBarMenu(point);
}

void CLayoutsBar::ShowBarMenu(const QPoint& screenPoint)
{
    m_nClicked = GetWidget() ? SlotAt(GetWidget()->mapFromGlobal(screenPoint)) : -1;
    CMenu menu;
    if (!menu.LoadMenu(IDR_LAYOUT_BAR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    CWnd* owner = GetOwnerFrame();
    if (popup && owner) popup->TrackPopupMenu(TPM_LEFTBUTTON, screenPoint.x(), screenPoint.y(), owner);
}

void CLayoutsBar::OnAdd()
{
    const QString path = AskLayoutFile(true, QString(), GetOwnerFrame());
    if (path.isEmpty()) return;
    const int slot = m_slots.FirstFreeSlot();
    if (slot >= CLayoutSlots::Count) {
        PlatformMessageBox(GetOwnerFrame(), LoadResString(IDS_MAX_LAYOUT_BUTTONS), Global().m_productTitle,
                           MB_OK | MB_ICONWARNING);
        return;
    }
    m_slots.paths[size_t(slot)] = path;
    RebuildButtons();
}

void CLayoutsBar::OnEdit()
{
    if (m_nClicked < 0 || m_nClicked >= CLayoutSlots::Count) return;
    const QString path = AskLayoutFile(true, m_slots.paths[size_t(m_nClicked)], GetOwnerFrame());
    if (path.isEmpty()) return;
    m_slots.paths[size_t(m_nClicked)] = path;
    if (CButton* button = m_buttons[size_t(m_nClicked)]) button->SetWindowText(CLayoutSlots::Caption(path));
}

void CLayoutsBar::OnDelete()
{
    if (m_nClicked < 0 || m_nClicked >= CLayoutSlots::Count) return;
    m_slots.paths[size_t(m_nClicked)].clear();
    m_nClicked = -1;
    RebuildButtons();
}

void CLayoutsBar::OnReorder()
{
    CLayoutOrderDlg dlg(m_slots, GetOwnerFrame());
    if (DoModalDialog(dlg, false) == IDOK) RebuildButtons();
}

// ---------------------------------------------------------------- reorder dialog

CLayoutOrderDlg::CLayoutOrderDlg(CLayoutSlots& layoutSlots, CWnd* pParent)
    : CDialog(IDD_LAYOUT_ORDER, pParent), m_slots(layoutSlots)
{
}

CListBox* CLayoutOrderDlg::List() const
{
    return GetDlgItemAs<CListBox>(IDC_LAYOUT_ORDER_LIST);
}

bool CLayoutOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListBox* list = List();
    if (!list) return true;
    for (int slot = 0; slot < CLayoutSlots::Count; ++slot) {
        const QString& path = m_slots.paths[size_t(slot)];
        if (path.isEmpty()) continue;
        const int at = list->AddString(CLayoutSlots::Caption(path));
        list->SetItemData(at, quintptr(slot));
    }
    // The items are dragged into their new order.
    if (QListWidget* widget = list->GetListWidget()) {
        widget->setDragDropMode(QAbstractItemView::InternalMove);
        widget->setDefaultDropAction(Qt::MoveAction);
    }
    return true;
}

void CLayoutOrderDlg::OnOK()
{
    if (CListBox* list = List()) {
        QList<int> order;
        for (int i = 0; i < list->GetCount(); ++i)
            order << int(list->GetItemData(i));
        m_slots.Reorder(order);
    }
    CDialog::OnOK();
}
