/*
 * Builds a combo box whose drop-down is a tree, with check boxes if wanted. ComboTree owns the
 * text field, the button, the popup tree and a hook on the parent window; these parts report to
 * it, and it alone opens, picks and cancels. Opening remembers the selected path, picking copies
 * the selected label to the text field, and cancelling goes back to the remembered path, each with
 * the usual combo box notice to the parent. m_bDropped tells whether the list is open, and
 * m_bSelecting mutes selection notices while the code itself moves the selection.
 */
#include "controls/ComboTree.h"

#include <algorithm>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "controls/PopupText.h"
#include "controls/ThemedButton.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"

namespace {
// The check index lives under this role of its own; Qt's check state role only carries the picture
// derived from it.
constexpr int ComboTreeCheckRole = Qt::UserRole + 7;
constexpr int ComboTreeEdgeWidth = 2; // the left margin of the text (the system's edge width)
const QColor ComboTreeFieldBack(24, 24, 24);
const QColor ComboTreeFocusBack(0, 114, 198);
const QColor ComboTreeText(230, 230, 230);

int ComboTreeScrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

bool ComboTreeShiftDown()
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}
} // namespace

// ---- ComboTreeTip -------------------------------------------------------------------------------------

namespace {
// Returns the pointer by reference so that CreateSharedPopup can fill it in. All drop lists share
// this one popup.
CPopupText*& ComboTreeSharedPopup()
{
    static CPopupText* popup = nullptr; // lives as long as the program
    return popup;
}
} // namespace

CPopupText* ComboTreeTip::SharedPopup()
{
    CPopupText* popup = ComboTreeSharedPopup();
    // The object can outlive its window, so a popup without a window counts as none.
    return popup && popup->IsCreated() ? popup : nullptr;
}

void ComboTreeTip::CreateSharedPopup(CWnd* parent)
{
    if (SharedPopup()) return;
    CPopupText*& popup = ComboTreeSharedPopup();
    // An object whose window is gone is used again and only gets a new window.
    if (!popup) popup = new CPopupText;
    popup->Create(QPoint(0, 0), parent, 0);
}

LRESULT ComboTreeTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        // A press on the tree takes the tip away before the tree handles the click.
        if (CPopupText* popup = SharedPopup()) popup->Cancel();
    }
    return CCtSubclassWnd::WindowProc(message, wParam, lParam);
}

// ---- ComboTreeDropList -----------------------------------------------------------------------------

QWidget* ComboTreeDropList::CreateWidget(QWidget* parent)
{
    QWidget* widget = CJuxTreeCtrl::CreateWidget(parent);
    // Dark, as the expand buttons expect.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, ComboTreeFieldBack);
    pal.setColor(QPalette::Window, ComboTreeFieldBack);
    pal.setColor(QPalette::Text, ComboTreeText);
    pal.setColor(QPalette::WindowText, ComboTreeText);
    pal.setColor(QPalette::Highlight, ComboTreeFocusBack);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
    return widget;
}

void ComboTreeDropList::OnTreeCreated()
{
    // The hook needs the tree's window, so ComboTree::OnCreate calls this only after the tree has
    // been created.
    m_tip.HookWindow(this);
    m_tip.SetTreeId(GetDlgCtrlID());
    ComboTreeTip::CreateSharedPopup(this);
}

int ComboTreeDropList::GetCheckIndex(HTREEITEM item) const
{
    return item ? item->data(0, ComboTreeCheckRole).toInt() : 0;
}

// Stores the index and derives the box from it: 0 shows none, 1 an empty one, 2 a checked one, 3 a
// partial one. An index outside 0 to 3 is stored but shows no box. Neither parents nor children
// are touched; ChangeCheck sees to those.
void ComboTreeDropList::SetCheckIndex(HTREEITEM item, int index)
{
    if (!item) return;
    item->setData(0, ComboTreeCheckRole, index);
    // The box is drawn by the view; clicks on it are ours.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    static const QVariant shown[] = {QVariant(), QVariant(int(Qt::Unchecked)), QVariant(int(Qt::Checked)),
                                     QVariant(int(Qt::PartiallyChecked))};
    item->setData(0, Qt::CheckStateRole, index >= 0 && index <= 3 ? shown[index] : QVariant());
}

// Gives the index to every descendant but not to the item itself.
void ComboTreeDropList::SetBranchCheck(HTREEITEM item, int index)
{
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        SetCheckIndex(child, index);
        SetBranchCheck(child, index);
    }
}

// Works upwards from the item, as each parent's state is read from its direct children, which must
// be settled first. One checked and one unchecked child make the parent partial, and so does a
// single partial child; only when all are checked is it checked.
void ComboTreeDropList::RecomputeAncestors(HTREEITEM item)
{
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent)) {
        bool all = true;
        bool any = false;
        for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
            const int index = GetCheckIndex(child);
            all = all && index == ComboTree::Checked;
            any = any || index == ComboTree::Checked || index == ComboTree::Partial;
        }
        SetCheckIndex(parent, all ? ComboTree::Checked : any ? ComboTree::Partial : ComboTree::Unchecked);
    }
}

// The one way by which both clicks and SetCheck change a box. It sets the item, copies a full
// state down to the branch and then recomputes the ancestors. Returns false, with nothing changed,
// when the control has no check boxes or the item is null.
bool ComboTreeDropList::ChangeCheck(HTREEITEM item, CheckOp op)
{
    if (!m_pOwner || !m_pOwner->GetHasCheckboxes() || !item) return false;
    int index = GetCheckIndex(item);
    switch (op) {
    case OpCheck: index = ComboTree::Checked; break;
    case OpUncheck: index = ComboTree::Unchecked; break;
    // Checked and partial both become unchecked, so a partial branch is emptied by the first click
    // and filled by the second. An item without a box keeps index 0.
    case OpToggle:
        if (index == ComboTree::Unchecked)
            index = ComboTree::Checked;
        else if (index == ComboTree::Checked || index == ComboTree::Partial)
            index = ComboTree::Unchecked;
        break;
    case OpReapply:
        if ((index == ComboTree::Unchecked || index == ComboTree::Checked) && ItemHasChildren(item))
            SetBranchCheck(item, index);
        if (GetParentItem(item)) RecomputeAncestors(item);
        break;
    }
    // Stored before the ancestors are recomputed, because they read it from here.
    SetCheckIndex(item, index);
    const bool spreads = index == ComboTree::Checked || index == ComboTree::Unchecked ||
                         (op == OpReapply && index == ComboTree::Partial);
    if (spreads) {
        // A partial state is never copied down: it only sums up children that differ.
        if (index != ComboTree::Partial && ItemHasChildren(item)) SetBranchCheck(item, index);
        if (GetParentItem(item)) RecomputeAncestors(item);
    }
    // Reapplying brings branch and ancestors in line without telling the parent window.
    if (op != OpReapply) m_pOwner->Notify(ComboTree::CheckChanged);
    return true;
}

// Finds the item at a point of the tree's viewport and, if asked, whether the point lies on its
// check box. An item with index 0 has no box to hit.
HTREEITEM ComboTreeDropList::HitTest(QPoint point, bool* onCheckBox) const
{
    if (onCheckBox) *onCheckBox = false;
    QTreeWidget* tree = GetTreeWidget();
    if (!tree) return nullptr;
    HTREEITEM item = tree->itemAt(point);
    if (item && onCheckBox && GetCheckIndex(item) != 0) {
        // The style is asked for the box's place with the item's own rectangle, text and font, so
        // that the hit area follows the drawn box under any style.
        QStyleOptionViewItem opt;
        opt.initFrom(tree->viewport());
        opt.rect = tree->visualItemRect(item);
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = item->text(0);
        opt.font = tree->font();
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree);
        *onCheckBox = box.contains(point);
    }
    return item;
}

void ComboTreeDropList::OnLButtonDown(UINT nFlags, QPoint point)
{
    bool onBox = false;
    HTREEITEM item = HitTest(point, &onBox);
    if (item && onBox) {
        ChangeCheck(item, OpToggle); // the selection stays
        return;
    }
    // The notice goes out before the base class moves the selection, so a handler that asks for
    // the selected item here still gets the old one. OnNotify leaves out changes made with a mouse
    // button down, so a click is not reported twice.
    if (item && item != GetSelectedItem() && m_pOwner) m_pOwner->Notify(CBN_SELCHANGE);
    CJuxTreeCtrl::OnLButtonDown(nFlags, point);
}

void ComboTreeDropList::OnLButtonDblClk(UINT nFlags, QPoint point)
{
    CJuxTreeCtrl::OnLButtonDblClk(nFlags, point);
    HTREEITEM selected = GetSelectedItem();
    // Only an entry without children is picked by a double click; on a branch the click is left to
    // the tree.
    if (m_pOwner && selected && !ItemHasChildren(selected)) {
        m_pOwner->Notify(CBN_DBLCLK);
        m_pOwner->Pick();
    }
}

void ComboTreeDropList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE) {
        // Space is used up here even without check boxes, so the tree never acts on it.
        ChangeCheck(GetSelectedItem(), OpToggle);
        return;
    }
    CJuxTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void ComboTreeDropList::OnShowWindow(bool bShow, UINT nStatus)
{
    // CloseDropDown clears the dropped state before it hides the tree, so a hide that finds the
    // state still set came from the popup itself.
    CJuxTreeCtrl::OnShowWindow(bShow, nStatus);
    // Closed by a click outside it (the popup's own closing).
    if (!bShow && m_pOwner && m_pOwner->GetDroppedState()) m_pOwner->OnDropDownClosedOutside();
}

void ComboTreeDropList::OnClose()
{
    // The popup closes on a click outside it: the tree only hides, it lives as long as its owner.
    if (m_pOwner && m_pOwner->GetDroppedState())
        m_pOwner->OnDropDownClosedOutside();
    else if (m_pWidget)
        m_pWidget->hide();
}

bool ComboTreeDropList::PreTranslateMessage(MSG* pMsg)
{
    // The open popup has the keyboard focus, so the owner must see its keys first to handle Enter,
    // Esc, Tab and Alt+Up.
    if (m_pOwner && m_pOwner->PreTranslateMessage(pMsg)) return true;
    return CJuxTreeCtrl::PreTranslateMessage(pMsg);
}

// ---- ComboTreeEdit ------------------------------------------------------------------------------------

void ComboTreeEdit::OnWidgetCreated(const QString& text)
{
    CEdit::OnWidgetCreated(text);
    if (QLineEdit* edit = GetLineEdit()) {
        // The text changes only through Pick, SetText and the like; the user cannot type into it.
        edit->setReadOnly(true);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setFrame(false);
    }
}

bool ComboTreeEdit::OnPaintEvent(QPaintEvent*)
{
    // The field is lit when any part of the control has the focus, so it must be repainted when
    // the button loses it too.
    const bool focused = m_pOwner && m_pOwner->HasFocusWithin();
    QPainter dc(m_pWidget);
    QRect r = m_pWidget->rect();
    dc.fillRect(r, focused ? ComboTreeFocusBack : ComboTreeFieldBack);
    if (focused) {
        QPen pen(Qt::white, 0, Qt::DotLine);
        dc.setPen(pen);
        dc.drawRect(r.adjusted(0, 0, -1, -1));
    }
    r.setLeft(r.left() + ComboTreeEdgeWidth);
    dc.setFont(m_pWidget->font());
    dc.setPen(focused ? QColor(Qt::white) : ComboTreeText);
    dc.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), GetWindowText());
    return true;
}

void ComboTreeEdit::OnLButtonDown(UINT, QPoint)
{
    if (!m_pOwner) return;
    // A click on the text works like one on the button: it opens a closed list and picks from an
    // open one.
    if (m_pOwner->GetDroppedState())
        m_pOwner->Pick();
    else
        m_pOwner->OpenDropDown();
}

// ---- ComboTreeButton ----------------------------------------------------------------------------------

bool ComboTreeButton::OnPaintEvent(QPaintEvent*)
{
    QPainter dc(m_pWidget);
    const DarkButtonState state = !IsWindowEnabled()          ? DarkButtonState::Disabled
                                  : (GetState() & BST_PUSHED) ? DarkButtonState::Pressed
                                  : m_pWidget->underMouse()   ? DarkButtonState::Hot
                                                              : DarkButtonState::Normal;
    DrawDarkDropButton(dc, m_pWidget->rect(), state);
    return true;
}

// ---- ComboTreeHook -----------------------------------------------------------------------------------

bool ComboTreeHook::IsClosingMessage(UINT message, LPARAM lParam)
{
    switch (message) {
    case WmWindowPosChanging:
    case WmWindowPosChanged:
    case 0x00A1: // non-client button presses
    case 0x00A4:
    case 0x00A7:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return true;
    // Notices from child controls carry a window handle in lParam. They must not count, or this
    // control's own notices to the parent would close the list.
    case WM_COMMAND: return lParam == 0; // a menu or accelerator command
    default: return false;
    }
}

LRESULT ComboTreeHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The parent handles its message first and its result is returned unchanged; the list closes
    // afterwards.
    const LRESULT result = CCtSubclassWnd::WindowProc(message, wParam, lParam);
    if (m_pOwner && m_pOwner->GetDroppedState() && IsClosingMessage(message, lParam)) {
        m_pOwner->Notify(CBN_KILLFOCUS);
        m_pOwner->Cancel();
    }
    return result;
}

// ---- ComboTree -----------------------------------------------------------------------------------------

ComboTree::ComboTree()
{
    m_tree.SetOwner(this);
    m_edit.SetOwner(this);
}

ComboTree::~ComboTree()
{
    // The hook sits on the parent's window and the tree is a popup of its own, so both are
    // released before the members they call into are gone.
    m_parentHook.HookWindow(HWND(0));
    if (m_tree.IsCreated()) m_tree.DestroyWindow();
}

bool ComboTree::Create(const QRect& rect, int dropWidth, int dropHeight, CWnd* pParent, int nID)
{
    if (!pParent) return false;
    // The sizes must be set before CreateEx, since OnCreate builds the tree with them.
    // m_askedDropWidth keeps the caller's wish, while m_dropWidth may grow with the control.
    m_dropWidth = m_askedDropWidth = dropWidth;
    m_dropHeight = dropHeight;
    if (!CreateEx(WS_EX_CLIENTEDGE, QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, nID)) return false;
    UpdateWindow();
    return true;
}

// Takes the place of a control already in the dialog, under the same id. Its dropped size has to
// be read before SubclassDlgItem takes it over. A control that is no combo box gives only its
// width, and the drop height stays as it was.
bool ComboTree::ReplaceComboBox(int nID, CWnd* pParent)
{
    if (!pParent) return false;
    CWnd* combo = pParent->GetDlgItem(nID);
    if (!combo) return false;
    // The drop-down takes the size of the combo box's own dropped list.
    if (auto* box = dynamic_cast<CComboBox*>(combo)) {
        m_dropWidth = m_askedDropWidth = box->GetDroppedWidth();
        m_dropHeight = box->GetDroppedHeight();
    } else {
        m_dropWidth = m_askedDropWidth = combo->GetClientRect().width();
    }
    if (!SubclassDlgItem(nID, pParent)) return false;
    ModifyStyle(0, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    ShowWindow(SW_SHOW);
    return true;
}

int ComboTree::OnCreate()
{
    if (CWnd::OnCreate() == -1) return -1;
    CWnd* parent = GetParent();
    if (!parent) return -1;
    // A result of -1 from here on makes the whole creation fail, so the later code can count on
    // all three parts.
    if (!m_tree.CreateEx(WS_EX_TOOLWINDOW, QString(), WS_POPUP | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT,
                         QRect(0, 0, m_dropWidth, m_dropHeight), this, DropListId))
        return -1;
    m_tree.SetOwner(this);
    m_tree.OnTreeCreated();
    QWidget* popup = m_tree.GetWidget();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    // Without this, Qt would replay the click that closed the popup. A press on the button would
    // then close the list and open it again at once.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    popup->hide();
    // Sets the window owner, which is not the same as the ComboTree pointer set above.
    m_tree.CWnd::SetOwner(this);
    // Only notes which window to hook; the hook itself goes on when the list opens.
    m_parentHook.SetOwner(this, parent->GetSafeHwnd());

    const QRect client = GetClientRect();
    // The button is as wide as a scroll bar: with a client width of 200 and a bar of 17, the text
    // takes 0 to 182 and the button the rest.
    const int buttonWidth = ComboTreeScrollBarWidth();
    if (!m_button.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | BS_OWNERDRAW,
                         QRect(client.width() - buttonWidth, 0, buttonWidth, client.height()), this, ButtonId))
        return -1;
    if (!m_edit.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       QRect(0, 0, client.width() - buttonWidth, client.height()), this, EditId))
        return -1;
    m_edit.SetFont(parent->GetFont());
    return 0;
}

void ComboTree::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can come during creation, before the parts exist.
    if (!m_tree.IsCreated() || !m_button.IsCreated() || !m_edit.IsCreated()) return;
    // The list is never made narrower than the control: a width of 200 with 150 asked for gives
    // 200, with 300 asked for 300.
    m_dropWidth = std::max(cx, m_askedDropWidth);
    m_tree.GetWidget()->resize(m_dropWidth, m_dropHeight);
    const int buttonWidth = ComboTreeScrollBarWidth();
    m_button.MoveWindow(cx - buttonWidth, 0, buttonWidth, cy);
    m_edit.MoveWindow(0, 0, cx - buttonWidth, cy);
}

void ComboTree::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (!m_button.HasFocus()) m_edit.Invalidate();
}

void ComboTree::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    m_edit.Invalidate();
}

// The button toggles: a click with the list open picks the selected entry, as a click on the text
// field does.
bool ComboTree::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == ButtonId && code == BN_CLICKED) {
        if (m_bDropped)
            Pick();
        else
            OpenDropDown();
        return true;
    }
    if (id == ButtonId && code == BN_KILLFOCUS) m_edit.Invalidate();
    return CWnd::OnCommand(wParam, lParam);
}

bool ComboTree::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    // Of the tree's selection notices only those made by keys in an open list are passed on.
    // Changes made by code are muted by m_bSelecting, and mouse clicks were already reported by
    // the tree's OnLButtonDown.
    if (nm && nm->idFrom == quintptr(DropListId)) {
        // A key moved the tree's selection while dropped.
        if (nm->code == TVN_SELCHANGED && m_bDropped && !m_bSelecting && QApplication::mouseButtons() == Qt::NoButton)
            Notify(CBN_SELCHANGE);
        *pResult = 0;
        return true;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void ComboTree::OnDestroy()
{
    m_parentHook.HookWindow(HWND(0));
    CWnd::OnDestroy();
}

bool ComboTree::SetHasCheckboxes(bool on)
{
    // Must be settled before creation, as entries get their box when they are added. Asking later
    // for the value already set still succeeds.
    if (on != m_bHasCheckboxes && m_tree.IsCreated()) return false;
    m_bHasCheckboxes = on;
    return true;
}

void ComboTree::SetDroppedWidth(int width)
{
    // Taken as given here; the control's own width counts as a minimum again at its next resize.
    m_dropWidth = m_askedDropWidth = width;
    if (m_bDropped) PlaceDropDown();
}

void ComboTree::SetDroppedHeight(int height)
{
    m_dropHeight = height;
    if (m_bDropped) PlaceDropDown();
}

// Puts the list below the control, or above it when it would pass the screen's bottom. A control
// from y 700 to 723 with a list 200 high on a screen of 800 would need 724 to 923, so the list
// goes to 500 to 699. A list too wide to the right is aligned with the control's right edge.
QRect ComboTree::DropRect(const QRect& control, QSize drop, QSize screen)
{
    QRect r(control.bottomLeft() + QPoint(0, 1), drop);
    if (r.bottom() + 1 > screen.height()) r.moveTop(control.top() - drop.height());
    if (r.right() + 1 > screen.width()) r.moveRight(control.right());
    return r;
}

QRect ComboTree::GetDroppedControlRect() const
{
    if (!IsCreated()) return {};
    QScreen* screen = m_pWidget->screen() ? m_pWidget->screen() : QGuiApplication::primaryScreen();
    // With no screen known the size is made so large that the list stays below the control.
    const QSize size = screen ? screen->geometry().size() : QSize(1 << 20, 1 << 20);
    return DropRect(GetWindowRect(), QSize(m_dropWidth, m_dropHeight), size);
}

void ComboTree::PlaceDropDown()
{
    QWidget* popup = m_tree.GetWidget();
    if (!popup) return;
    popup->setGeometry(GetDroppedControlRect());
    if (QTreeWidget* tree = m_tree.GetTreeWidget(); tree && !tree->currentItem()) {
        // Nothing selected stays so: the view would make its first entry current on focus.
        m_bSelecting = true;
        tree->setCurrentIndex(QModelIndex());
        m_bSelecting = false;
    }
    popup->show();
    popup->raise();
    // A path is kept and not an item, because the item may be deleted while the list is open.
    // Resizing an open list also comes through here and remembers the selection of that moment.
    m_rememberedPath = GetCurrentPath();
    m_bDropped = true;
    popup->activateWindow();
    popup->setFocus(Qt::PopupFocusReason);
}

void ComboTree::OpenDropDown()
{
    if (m_bDropped || !m_tree.IsCreated()) return;
    m_edit.SetFocus();
    PlaceDropDown();
    Notify(CBN_DROPDOWN);
    // Hooked last, so that messages the parent gets while the list opens, or from its CBN_DROPDOWN
    // handler, do not close it again.
    m_parentHook.HookWindow(m_parentHook.GetParentHwnd());
    RepaintAll();
}

void ComboTree::CloseDropDown()
{
    // Cleared before hiding: the tree's OnShowWindow would otherwise take the hide for a click
    // outside and call back in here.
    m_bDropped = false;
    if (m_tree.GetWidget()) m_tree.GetWidget()->hide();
    m_parentHook.HookWindow(HWND(0));
    RepaintAll();
}

void ComboTree::RepaintAll()
{
    m_edit.Invalidate();
    m_button.Invalidate();
    Invalidate();
}

// Opens or closes from code. Closing this way sends no end notice and leaves both the selection
// and the text as they are.
void ComboTree::ShowDropDown(bool show)
{
    if (show && !m_bDropped)
        OpenDropDown();
    else if (!show && m_bDropped)
        CloseDropDown();
}

void ComboTree::Pick()
{
    // The text is set before the notice, so a handler reads the new one, and the list still counts
    // as open then. With nothing selected the text stays and no CBN_SELENDOK is sent.
    if (HTREEITEM selected = GetSelectedItem()) {
        m_edit.SetWindowText(selected->text(0));
        Invalidate();
        Notify(CBN_SELENDOK);
    }
    CloseDropDown();
    m_edit.SetFocus();
}

void ComboTree::Cancel()
{
    // Browsing the tree does not touch the text field, so only the selection needs to go back. If
    // the remembered path is empty or no longer exists, the selection stays where it is.
    if (HTREEITEM remembered = FindItem(m_rememberedPath)) SelectSilently(remembered);
    Notify(CBN_SELENDCANCEL);
    CloseDropDown();
}

void ComboTree::OnDropDownClosedOutside()
{
    // Both the hide and the close of the popup can lead here; the second finds the list closed
    // already.
    if (!m_bDropped) return;
    // A click on the control's own text field or button picks; anywhere else cancels.
    if (GetWindowRect().contains(QCursor::pos())) {
        Pick();
        return;
    }
    Notify(CBN_KILLFOCUS);
    Cancel();
}

void ComboTree::Notify(UINT code)
{
    // Before the control has a parent, notices are dropped.
    if (GetParent()) NotifyParent(code);
}

void ComboTree::SelectSilently(HTREEITEM item)
{
    m_bSelecting = true;
    m_tree.SelectItem(item);
    m_bSelecting = false;
}

bool ComboTree::HasFocusWithin() const
{
    return HasFocus() || m_edit.HasFocus() || m_button.HasFocus();
}

void ComboTree::MoveFocusToNextTabStop(bool previous)
{
    CWnd* parent = GetParent();
    if (!parent) return;
    // The search starts from the control itself, so its own button and text field are passed over.
    if (CWnd* next = parent->GetNextDlgTabItem(this, previous)) next->SetFocus();
}

// Handles the keys that open, pick, cancel and leave, in place of the dialog. It is called for the
// control's own messages and, through the drop list, for those of the open tree.
bool ComboTree::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYDOWN || pMsg->message > 0x0109) return CWnd::PreTranslateMessage(pMsg);
    const WPARAM key = pMsg->wParam;
    if (m_bDropped) {
        if (pMsg->message == WM_SYSKEYDOWN && key == VK_UP) {
            Pick();
            return true;
        }
        // The key's other messages, such as its release, are swallowed too, so they do not reach
        // the dialog behind the list.
        if (key == VK_RETURN) {
            if (pMsg->message == WM_KEYDOWN) Pick();
            return true;
        }
        if (key == VK_ESCAPE) {
            if (pMsg->message == WM_KEYDOWN) Cancel();
            return true;
        }
        if (pMsg->message == WM_KEYDOWN && key == VK_TAB) {
            // Pick first puts the focus on the text field; only then can it move on to the next
            // control.
            Pick();
            MoveFocusToNextTabStop(ComboTreeShiftDown());
            return true;
        }
        // Returning without the base class keeps the dialog from taking the arrow keys for itself.
        return false; // the tree's own keys
    }
    if (pMsg->message == WM_SYSKEYDOWN && key == VK_DOWN) {
        OpenDropDown();
        return true;
    }
    if (pMsg->message == WM_KEYDOWN && key == VK_TAB) {
        MoveFocusToNextTabStop(ComboTreeShiftDown());
        return true;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- paths -----------------------------------------------------------------------------------------------

void ComboTree::SplitPath(const QString& path, QString& label, QString& rest) const
{
    // Cuts at the first separator only: with "/" as separator, "A/B/C" gives label "A" and rest
    // "B/C". Without a separator the whole path is the label.
    const qsizetype at = path.indexOf(m_tree.GetSeparator());
    if (at < 0) {
        label = path;
        rest.clear();
    } else {
        label = path.left(at);
        rest = path.mid(at + 1);
    }
}

// Follows the path label by label and reports how far it got. If "A/B/C" is sought and only A
// exists, deepest is A, missingLabel is "B" and rest is "C", which is just what AddString needs to
// go on. If the first label is missing, deepest is null. An empty first label finds nothing.
ComboTree::PathSearch ComboTree::Search(const QString& path, HTREEITEM start) const
{
    PathSearch s;
    QString label;
    SplitPath(path, label, s.rest);
    s.missingLabel = label;
    if (label.isEmpty()) return s;
    HTREEITEM candidate = nullptr;
    // With a start item, only it and the siblings after it are tried for the first label.
    for (HTREEITEM at = start ? start : m_tree.GetRootItem(); at; at = m_tree.GetNextSiblingItem(at)) {
        if (m_tree.GetItemText(at) == label) {
            candidate = at;
            break;
        }
    }
    while (candidate && !s.rest.isEmpty()) {
        s.deepest = candidate;
        // A copy goes in because the call overwrites s.rest while splitting it.
        SplitPath(QString(s.rest), label, s.rest);
        s.missingLabel = label;
        candidate = FindChildItem(label, candidate);
    }
    if (candidate) {
        s.found = candidate;
        s.missingLabel.clear();
    }
    return s;
}

HTREEITEM ComboTree::FindItem(const QString& path, HTREEITEM start) const
{
    return Search(path, start).found;
}

// Adds whatever part of the path is missing and returns its last item. Null means that nothing was
// added, be it because the path is empty, the tree is not created or the entry exists already.
HTREEITEM ComboTree::AddString(const QString& path)
{
    if (path.isEmpty() || !m_tree.IsCreated()) return nullptr;
    PathSearch s = Search(path, nullptr);
    if (s.found) return nullptr;
    if (!s.deepest) {
        // Nothing of the path exists: all of it is added from the top level.
        SplitPath(path, s.missingLabel, s.rest);
    }
    HTREEITEM item = m_tree.InsertItem(s.missingLabel, s.deepest ? s.deepest : TVI_ROOT);
    if (m_bHasCheckboxes) m_tree.SetCheckIndex(item, Unchecked);
    while (item && !s.rest.isEmpty()) {
        QString label;
        SplitPath(QString(s.rest), label, s.rest);
        item = m_tree.InsertItem(label, item);
        if (m_bHasCheckboxes) m_tree.SetCheckIndex(item, Unchecked);
    }
    return item;
}

HTREEITEM ComboTree::SelectPath(const QString& path, HTREEITEM start)
{
    HTREEITEM item = FindItem(path, start);
    // Selected silently, so the parent gets just the one notice below. It is sent for an unknown
    // path too; the text is then cleared while the tree's selection stays.
    if (item) SelectSilently(item);
    SetText(item ? item->text(0) : QString());
    Notify(CBN_SELCHANGE);
    return item;
}

QString ComboTree::GetItemPath(HTREEITEM item) const
{
    QStringList labels;
    // Climbs from the item to the top, putting each label in front. FindItem can follow the result
    // back only if no label contains the separator.
    for (HTREEITEM at = item; at; at = m_tree.GetParentItem(at))
        labels.prepend(m_tree.GetItemText(at));
    return labels.join(m_tree.GetSeparator());
}

int ComboTree::GetItemText(HTREEITEM item, QString& text) const
{
    text = m_tree.GetItemText(item);
    // An entry with an empty label gives -1 too, like one whose text cannot be had.
    return text.isEmpty() ? -1 : 0;
}

int ComboTree::SetItemData(HTREEITEM item, quintptr value)
{
    return m_tree.SetItemData(item, value) ? 0 : -1;
}

quintptr ComboTree::GetItemData(HTREEITEM item) const
{
    return m_tree.GetItemData(item);
}

HTREEITEM ComboTree::FindChildItem(const QString& label, HTREEITEM parent) const
{
    // Looks at direct children only and returns the first whose label matches exactly, including
    // case.
    for (HTREEITEM at = m_tree.GetChildItem(parent); at; at = m_tree.GetNextSiblingItem(at))
        if (m_tree.GetItemText(at) == label) return at;
    return nullptr;
}

HTREEITEM ComboTree::FindChildItemData(quintptr value, HTREEITEM parent) const
{
    for (HTREEITEM at = m_tree.GetChildItem(parent); at; at = m_tree.GetNextSiblingItem(at))
        if (m_tree.GetItemData(at) == value) return at;
    return nullptr;
}

void ComboTree::DeleteAllItems()
{
    // Items vanishing may move the selection, which must not reach the parent as a choice of the
    // user. The text field is left alone.
    m_bSelecting = true;
    m_tree.DeleteAllItems();
    m_bSelecting = false;
}

int ComboTree::DeleteItem(HTREEITEM item)
{
    if (!item || !m_tree.IsCreated()) return -1;
    // Has to be asked first, as the pointer is dead after the delete, which also takes the item's
    // children with it.
    const bool wasSelected = item == GetSelectedItem();
    m_bSelecting = true;
    delete item;
    m_bSelecting = false;
    if (!wasSelected) return 0;
    // The tree may have moved its selection to another entry; the text then follows and the parent
    // is told. With none left the text is only cleared.
    if (HTREEITEM now = GetSelectedItem()) {
        SetText(now->text(0));
        Notify(CBN_SELCHANGE);
    } else {
        SetText(QString());
    }
    return 0;
}

// Walks the tree from top to bottom, collapsed entries included: first child, else the next
// sibling of the item or of its nearest ancestor that has one. With A holding B and C, followed by
// D, the order is A, B, C, D and then null.
HTREEITEM ComboTree::GetNextTreeItem(HTREEITEM item) const
{
    if (!item) return nullptr;
    if (HTREEITEM child = m_tree.GetChildItem(item)) return child;
    for (HTREEITEM at = item; at; at = m_tree.GetParentItem(at))
        if (HTREEITEM next = m_tree.GetNextSiblingItem(at)) return next;
    return nullptr;
}

HTREEITEM ComboTree::GetPrevTreeItem(HTREEITEM item) const
{
    if (!item) return nullptr;
    // The entry before a sibling's successor is that sibling's last descendant, not the sibling
    // itself. In the same tree C comes before D, and A before B.
    if (HTREEITEM prev = m_tree.GetPrevSiblingItem(item)) return GetLastTreeItem(prev);
    return m_tree.GetParentItem(item);
}

// Null asks for the last entry of the whole tree. An item without children is its own last entry.
HTREEITEM ComboTree::GetLastTreeItem(HTREEITEM item) const
{
    HTREEITEM at = item;
    if (!at) {
        at = m_tree.GetRootItem();
        while (HTREEITEM next = at ? m_tree.GetNextSiblingItem(at) : nullptr)
            at = next;
    }
    while (at && at->childCount() > 0)
        at = at->child(at->childCount() - 1);
    return at;
}

void ComboTree::ExpandBranch(HTREEITEM item)
{
    if (!item) return;
    if (m_tree.ItemHasChildren(item)) {
        m_tree.Expand(item, TVE_EXPAND);
        for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
            ExpandBranch(child);
    }
    // Opening branches pushes entries down, so the current one is brought back into view.
    if (QTreeWidget* tree = m_tree.GetTreeWidget(); tree && tree->currentItem())
        tree->scrollToItem(tree->currentItem());
}

void ComboTree::CollapseBranch(HTREEITEM item)
{
    if (!item) return;
    // Every level is closed, so opening the item again shows its children collapsed.
    m_tree.Expand(item, TVE_COLLAPSE);
    for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
        CollapseBranch(child);
}

void ComboTree::CollapseSiblings(HTREEITEM item)
{
    if (!item) return;
    for (HTREEITEM at = m_tree.GetPrevSiblingItem(item); at; at = m_tree.GetPrevSiblingItem(at))
        CollapseBranch(at);
    for (HTREEITEM at = m_tree.GetNextSiblingItem(item); at; at = m_tree.GetNextSiblingItem(at))
        CollapseBranch(at);
}

// ---- check boxes -----------------------------------------------------------------------------------------

bool ComboTree::SetCheck(HTREEITEM item, bool check)
{
    if (!m_bHasCheckboxes || !item) return false;
    const bool checked = m_tree.GetCheckIndex(item) == Checked;
    // Already in the wanted state, the item only has its branch and ancestors brought in line,
    // without a notice. A partial item counts as not checked, so unchecking it leaves its children
    // as they are.
    if (checked == check) return m_tree.ChangeCheck(item, ComboTreeDropList::OpReapply);
    return m_tree.ChangeCheck(item, check ? ComboTreeDropList::OpCheck : ComboTreeDropList::OpUncheck);
}

bool ComboTree::IsItemChecked(HTREEITEM item) const
{
    return m_bHasCheckboxes && m_tree.GetCheckIndex(item) == Checked;
}

// Finds the first checked entry in tree order without visiting every one. A partial item leads on
// to its first child, while an unchecked one is skipped with its whole branch, since a checked
// descendant would have made it partial.
HTREEITEM ComboTree::GetFirstCheckedItem() const
{
    if (!m_bHasCheckboxes) return nullptr;
    HTREEITEM at = m_tree.GetRootItem();
    while (at) {
        const int index = m_tree.GetCheckIndex(at);
        if (index == Checked) return at;
        if (index == Partial) {
            at = GetNextTreeItem(at);
            continue;
        }
        HTREEITEM next = m_tree.GetNextSiblingItem(at);
        if (!next) {
            // Past the end of this level: the next entry in tree order after the last descendant.
            next = GetNextTreeItem(GetLastTreeItem(at));
        }
        at = next;
    }
    return nullptr;
}

HTREEITEM ComboTree::GetNextCheckedItem(HTREEITEM item) const
{
    if (!m_bHasCheckboxes) return nullptr;
    // Steps through every entry, so the children of a checked branch are returned as well. A null
    // item ends the walk at once; begin with GetFirstCheckedItem.
    for (HTREEITEM at = GetNextTreeItem(item); at; at = GetNextTreeItem(at))
        if (m_tree.GetCheckIndex(at) == Checked) return at;
    return nullptr;
}

HTREEITEM ComboTree::GetPrevCheckedItem(HTREEITEM item) const
{
    if (!m_bHasCheckboxes) return nullptr;
    // The same walk backwards, in which a checked parent comes after its children.
    for (HTREEITEM at = GetPrevTreeItem(item); at; at = GetPrevTreeItem(at))
        if (m_tree.GetCheckIndex(at) == Checked) return at;
    return nullptr;
}

// ---- text field -------------------------------------------------------------------------------------------

void ComboTree::SetText(const QString& text)
{
    // Changes only what the field shows; the tree's selection is not touched and no notice is
    // sent.
    m_edit.SetWindowText(text);
    Invalidate();
    m_edit.Invalidate();
}

QString ComboTree::GetText() const
{
    return m_edit.GetWindowText();
}
