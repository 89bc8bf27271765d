/*
 * Builds, queries, changes and tracks menus on top of Qt's QMenuBar and QMenu. Command ids, owner
 * windows and the return-command mark are kept as dynamic properties on the Qt objects, so they
 * outlive any CMenu wrapper. A triggered item walks up its parents to find the owner and posts
 * WM_COMMAND to it, unless the popup was tracked to return the command instead. A wrapper either
 * owns its menu and deletes it, or only borrows it through Attach.
 */
#include "platformgui/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/Resources.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"

namespace {

const char* const kIdProperty = "orvixCmdId";
const char* const kOwnerProperty = "orvixMenuOwner";
const char* const kReturnCmdProperty = "orvixReturnCmd";

// The window that owns the commands of a menu item or menu: the nearest object of its parents
// that names an owner, or a frame whose menu bar it is in.
HWND OwnerOf(const QObject* o)
{
    for (; o; o = o->parent()) {
        // The nearest answer wins, so an owner set on a tracked popup overrides the window the
        // popup sits in.
        const QVariant v = o->property(kOwnerProperty);
        if (v.isValid()) return HWND(v.toUInt());
        if (o->isWidgetType()) {
            if (CWnd* w = CWnd::FromWidget(static_cast<const QWidget*>(o))) return w->GetSafeHwnd();
        }
    }
    return 0;
}

// The mark is set on the tracked popup alone; items in its submenus find it through their parents.
bool ReturnsCommand(const QObject* o)
{
    for (; o; o = o->parent()) {
        if (o->property(kReturnCmdProperty).toBool()) return true;
    }
    return false;
}

QList<QAction*> Items(QWidget* menu)
{
    return menu ? menu->actions() : QList<QAction*>();
}

} // namespace

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    DestroyMenu();
}

// 0 stands for "no command": separators, items that open a submenu and null all give it.
UINT CMenu::ItemID(const QAction* action)
{
    if (!action || action->isSeparator() || action->menu()) return 0;
    return action->property(kIdProperty).toUInt();
}

void CMenu::SetOwner(QWidget* menu, HWND owner)
{
    // An invalid QVariant removes the property, so with owner 0 the search in OwnerOf goes on to
    // the parents.
    if (menu) menu->setProperty(kOwnerProperty, owner ? QVariant(uint(owner)) : QVariant());
}

bool CMenu::CreateMenu()
{
    DestroyMenu();
    m_menu = new QMenuBar;
    m_owned = true;
    return true;
}

bool CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_menu = NewPopup(nullptr);
    m_owned = true;
    return true;
}

bool CMenu::DestroyMenu()
{
    // The submenu wrappers only borrow popups inside this menu, so they go before it does.
    // Pointers handed out by GetSubMenu end here.
    m_subs.clear();
    if (m_owned && m_menu) delete m_menu.data();
    m_menu = nullptr;
    m_owned = false;
    return true;
}

// A menu owned so far is deleted first; the attached one is never deleted by this wrapper.
void CMenu::Attach(QWidget* menu)
{
    DestroyMenu();
    m_menu = menu;
    m_owned = false;
}

// Nothing is deleted: a menu this wrapper owned is now the caller's to delete or to give a parent.
QWidget* CMenu::Detach()
{
    QWidget* menu = m_menu;
    m_subs.clear();
    m_menu = nullptr;
    m_owned = false;
    return menu;
}

QMenuBar* CMenu::GetMenuBar() const
{
    return qobject_cast<QMenuBar*>(m_menu);
}

QMenu* CMenu::GetQMenu() const
{
    return qobject_cast<QMenu*>(m_menu);
}

QMenu* CMenu::NewPopup(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // The owner hears WM_INITMENUPOPUP before the popup opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        const HWND owner = OwnerOf(menu);
        CWnd* w = CWnd::FromHandle(owner);
        if (!w) return;
        // The wrapper lives only for this SendMessage; a handler must not keep the pointer.
        CMenu wrapper;
        wrapper.Attach(menu);
        // The popup's position among its parent's items, separators counted: the third entry gives
        // 2. A popup without a parent gives 0.
        int index = 0;
        if (QWidget* p = menu->parentWidget()) {
            for (QAction* a : p->actions()) {
                if (a->menu() == menu) break;
                ++index;
            }
        }
        w->SendMessage(WM_INITMENUPOPUP, WPARAM(&wrapper), MAKELPARAM(unsigned(index), 0));
    });
    // The owner hears WM_MENUSELECT as an item is highlighted (by the mouse or the keys), and once
    // more with 0xFFFF when the menu closes (a submenu closing leaves its menu open).
    QObject::connect(menu, &QMenu::hovered, menu, [menu](QAction* item) {
        CWnd* w = CWnd::FromHandle(OwnerOf(menu));
        if (!w || !item) return;
        UINT flags = 0;
        if (item->menu()) flags |= MF_POPUP;
        if (item->isSeparator()) flags |= MF_SEPARATOR;
        if (!item->isEnabled()) flags |= MF_GRAYED;
        if (item->isChecked()) flags |= MF_CHECKED;
        // Submenu entries and separators send id 0, so the flags in the high word tell them apart.
        w->SendMessage(WM_MENUSELECT, MAKEWPARAM(ItemID(item), flags), 0);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
        if (qobject_cast<QMenu*>(menu->parentWidget())) return;
        if (CWnd* w = CWnd::FromHandle(OwnerOf(menu))) w->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    });
    return menu;
}

// The new action is a child of menu but not yet shown in it; the caller places it with addAction
// or insertAction.
QAction* CMenu::NewItem(QWidget* menu, UINT nFlags, UINT_PTR nIDNewItem, const QString& text)
{
    auto* action = new QAction(menu);
    if (nFlags & MF_SEPARATOR) {
        action->setSeparator(true);
        return action;
    }
    if (nFlags & MF_POPUP) {
        QMenu* popup = nullptr;
        // With MF_POPUP the id argument is read as a CMenu pointer. Its popup moves into this menu
        // and the source is left empty; a null pointer, or a source that holds no QMenu, gives a
        // new empty popup.
        if (auto* source = reinterpret_cast<CMenu*>(nIDNewItem); source && source->GetQMenu()) {
            popup = qobject_cast<QMenu*>(source->Detach());
            // The flags are passed again because setParent with a parent alone resets them, and
            // the popup would become an embedded child widget.
            popup->setParent(menu, popup->windowFlags());
        } else {
            popup = NewPopup(menu);
        }
        popup->setTitle(text);
        action->setMenu(popup);
    } else {
        action->setProperty(kIdProperty, uint(nIDNewItem));
        QObject::connect(action, &QAction::triggered, action, [action] {
            // Tested when the item is triggered, not when it is built, as the same popup may be
            // tracked in either mode.
            if (ReturnsCommand(action)) return;
            const UINT id = ItemID(action);
            // Posted, not sent, so the command is not handled inside the menu's own signal.
            // Without an owner the command is dropped.
            if (const HWND owner = OwnerOf(action)) ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        });
    }
    action->setText(text);
    action->setEnabled(!(nFlags & (MF_GRAYED | MF_DISABLED)));
    // A Qt action shows as checked only when it is checkable, so this comes before setChecked.
    if (nFlags & (MF_CHECKED | MF_RADIOCHECK)) action->setCheckable(true);
    action->setChecked(nFlags & MF_CHECKED);
    return action;
}

void CMenu::BuildItems(QWidget* menu, const QList<CMenuItemTemplate>& items)
{
    for (const CMenuItemTemplate& item : items) {
        QAction* action = NewItem(menu, item.flags, item.id, item.text);
        menu->addAction(action);
        // NewItem has already given the action its popup, which is filled here level by level.
        if (item.flags & MF_POPUP) BuildItems(action->menu(), item.items);
    }
}

bool CMenu::LoadMenu(UINT nIDResource)
{
    CMenuTemplate t;
    // A failed load returns before LoadMenuIndirect replaces anything, so the present menu stays.
    if (!LoadResMenu(nIDResource, t)) return false;
    return LoadMenuIndirect(t);
}

bool CMenu::LoadMenuIndirect(const CMenuTemplate& menu)
{
    // The top level is always a menu bar, which TrackPopupMenu does not accept; a context menu
    // from a template is reached through GetSubMenu.
    CreateMenu();
    BuildItems(m_menu, menu.items);
    return true;
}

int CMenu::GetMenuItemCount() const
{
    return m_menu ? int(m_menu->actions().size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    const QList<QAction*> items = Items(m_menu);
    if (nPos < 0 || nPos >= items.size()) return 0xFFFFFFFF;
    // A submenu answers 0xFFFFFFFF like a bad position, while a separator answers 0.
    if (items[nPos]->menu()) return 0xFFFFFFFF;
    return ItemID(items[nPos]);
}

CMenu* CMenu::GetSubMenu(int nPos)
{
    const QList<QAction*> items = Items(m_menu);
    if (nPos < 0 || nPos >= items.size() || !items[nPos]->menu()) return nullptr;
    QMenu* popup = items[nPos]->menu();
    // One wrapper is kept per popup, so repeated calls return the same pointer. This menu owns it;
    // the caller must not delete it.
    auto& sub = m_subs[popup];
    if (!sub) {
        sub = std::make_unique<CMenu>();
        sub->Attach(popup);
    }
    return sub.get();
}

// By position only this menu's own items count. By command this level is searched before the
// submenus, so of two items with the same id the one here is found first. Submenu entries and
// separators are found by position only.
QAction* CMenu::FindItem(UINT nItem, UINT nFlags) const
{
    const QList<QAction*> items = Items(m_menu);
    if (nFlags & MF_BYPOSITION) return nItem < UINT(items.size()) ? items[int(nItem)] : nullptr;
    for (QAction* a : items) {
        if (!a->menu() && !a->isSeparator() && ItemID(a) == nItem) return a;
    }
    for (QAction* a : items) {
        if (!a->menu()) continue;
        CMenu sub;
        // Borrowed, so the wrapper's destructor leaves the submenu alone.
        sub.Attach(a->menu());
        if (QAction* found = sub.FindItem(nItem, nFlags)) return found;
    }
    return nullptr;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    QAction* a = FindItem(nID, nFlags);
    if (!a) return 0xFFFFFFFF;
    UINT state = 0;
    if (!a->isEnabled()) state |= MF_GRAYED;
    if (a->isChecked()) state |= MF_CHECKED;
    if (a->isSeparator()) state |= MF_SEPARATOR;
    // The item count sits above the low byte: a submenu of 3 items adds 3 << 8 = 0x300 to the
    // flags.
    if (a->menu()) state |= MF_POPUP | (UINT(a->menu()->actions().size()) << 8);
    return state;
}

QString CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    QAction* a = FindItem(nIDItem, nFlags);
    return a ? a->text() : QString();
}

bool CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const QString& text)
{
    if (!m_menu) return false;
    m_menu->addAction(NewItem(m_menu, nFlags, nIDNewItem, text));
    return true;
}

bool CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const QString& text)
{
    if (!m_menu) return false;
    QAction* before = nullptr;
    if (nFlags & MF_BYPOSITION) {
        const QList<QAction*> items = Items(m_menu);
        // A position past the end leaves before null, and insertAction then appends: with 4 items,
        // position 4 or 9 adds a fifth at the end.
        if (nPosition < UINT(items.size())) before = items[int(nPosition)];
    } else {
        before = FindItem(nPosition, nFlags);
        if (!before) return false;
    }
    // An item found by command may lie in a submenu; the new one must go into the menu that holds
    // it, not into this one.
    QWidget* into = before ? qobject_cast<QWidget*>(before->parent()) : m_menu.data();
    if (!into) into = m_menu;
    QAction* item = NewItem(into, nFlags, nIDNewItem, text);
    into->insertAction(before, item);
    return true;
}

bool CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const QString& text)
{
    QAction* a = FindItem(nPosition, nFlags);
    if (!a) return false;
    // A separator or submenu needs a new action, inserted before the old one so that the place is
    // kept. Pointers to the old action end here, whereas the plain case below changes it in place.
    if (nFlags & (MF_SEPARATOR | MF_POPUP)) {
        QWidget* into = qobject_cast<QWidget*>(a->parent());
        if (!into) return false;
        into->insertAction(a, NewItem(into, nFlags & ~MF_BYPOSITION, nIDNewItem, text));
        into->removeAction(a);
        delete a;
        return true;
    }
    a->setProperty(kIdProperty, uint(nIDNewItem));
    a->setText(text);
    a->setEnabled(!(nFlags & (MF_GRAYED | MF_DISABLED)));
    if (nFlags & MF_CHECKED) a->setCheckable(true);
    a->setChecked(nFlags & MF_CHECKED);
    return true;
}

bool CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    QAction* a = FindItem(nPosition, nFlags);
    if (!a) return false;
    if (QMenu* popup = a->menu()) {
        // The wrapper goes before its popup. FindItem gives submenu entries by position only, so
        // the wrapper can only be in this menu's own table.
        m_subs.erase(popup);
        delete popup;
    }
    if (QWidget* w = qobject_cast<QWidget*>(a->parent())) w->removeAction(a);
    delete a;
    return true;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // nEnable carries both the way to look up (MF_BYPOSITION) and the new state. The result is the
    // state before the change, or 0xFFFFFFFF when no item is found.
    QAction* a = FindItem(nIDEnableItem, nEnable);
    if (!a) return 0xFFFFFFFF;
    const UINT old = a->isEnabled() ? MF_ENABLED : MF_GRAYED;
    a->setEnabled(!(nEnable & (MF_GRAYED | MF_DISABLED)));
    return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    QAction* a = FindItem(nIDCheckItem, nCheck);
    if (!a) return 0xFFFFFFFF;
    const UINT old = a->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    a->setCheckable(true);
    a->setChecked(nCheck & MF_CHECKED);
    return old;
}

// With TPM_RETURNCMD the result is the chosen id, or 0 for none, and no WM_COMMAND is posted.
// Otherwise it is 1 or 0 for chosen or not, and the command goes to pWnd by message.
UINT CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd)
{
    QMenu* popup = GetQMenu();
    if (!popup) return 0;
    const QVariant oldOwner = popup->property(kOwnerProperty);
    SetOwner(popup, pWnd ? pWnd->GetSafeHwnd() : 0);
    popup->setProperty(kReturnCmdProperty, bool(nFlags & TPM_RETURNCMD));
    QPoint at(x, y);
    // The popup is not laid out on screen yet, so its size hint is used. With x 500 and a width of
    // 120, centring starts it at 440 and right alignment at 380.
    const QSize size = popup->sizeHint();
    if (nFlags & TPM_CENTERALIGN) at.rx() -= size.width() / 2;
    if (nFlags & TPM_RIGHTALIGN) at.rx() -= size.width();
    if (nFlags & TPM_VCENTERALIGN) at.ry() -= size.height() / 2;
    if (nFlags & TPM_BOTTOMALIGN) at.ry() -= size.height();
    // Handlers run while exec is open and may delete the popup; the guard then turns null and
    // nothing below touches it.
    const QPointer<QMenu> guard(popup);
    QAction* chosen = nullptr;
    if (!CModalLoop::IsClosed()) {
        // Gives the modal loop a way to close the popup, which makes exec return.
        CModalLoop::NestedScope nested([guard] {
            if (guard) guard->close();
        });
        chosen = popup->exec(at);
    }
    if (!guard) return 0;
    // Clears the mark and puts the former owner back, so that a later use of the same popup posts
    // its commands again.
    popup->setProperty(kReturnCmdProperty, QVariant());
    popup->setProperty(kOwnerProperty, oldOwner);
    if (nFlags & TPM_RETURNCMD) return chosen ? ItemID(chosen) : 0;
    return chosen ? 1 : 0;
}

void CMenu::UpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler)
{
    const QList<QAction*> items = Items(m_menu);
    CCmdUI state;
    state.m_pMenu = this;
    state.m_nIndexMax = UINT(items.size());
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = items[i];
        const UINT id = ItemID(a);
        // Separators and submenu entries are skipped but still counted in m_nIndex, which stays
        // the true position. Submenus are not entered: each needs its own call.
        if (!id) continue;
        state.m_nIndex = UINT(i);
        state.m_nID = id;
        state.m_pAction = a;
        state.DoUpdate(target, disableIfNoHandler);
    }
}
