#pragma once
// Menus: a menu bar or a popup menu of items with command ids, built by code or from a MENU
// template. Choosing an item posts WM_COMMAND (the id, code 0) to the menu's owner: the frame
// whose menu bar it is, or the window given to TrackPopupMenu. Before a popup opens its owner
// gets WM_INITMENUPOPUP, and a frame brings the items up to date through their update
// handlers (an item without one is enabled exactly when some window handles its command).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/ResTemplates.h"
#include "platformgui/CmdTarget.h"

class QAction;
class QMenu;
class QMenuBar;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
    CMenu();
    ~CMenu(); // deletes the menu it owns
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    bool CreateMenu();      // an empty menu bar
    bool CreatePopupMenu(); // an empty popup menu
    bool LoadMenu(UINT nIDResource);
    bool LoadMenuIndirect(const CMenuTemplate& menu);
    bool DestroyMenu();
    // Wraps a menu without owning it.
    void Attach(QWidget* menu);
    // Gives the menu away: the object no longer owns or wraps it.
    QWidget* Detach();

    QWidget* GetSafeWidget() const { return m_menu; }
    QMenuBar* GetMenuBar() const;
    QMenu* GetQMenu() const;

    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const; // 0 for a separator, 0xFFFFFFFF for a popup
    CMenu* GetSubMenu(int nPos);        // owned by this menu
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    QString GetMenuString(UINT nIDItem, UINT nFlags) const;
    // With MF_POPUP, nIDNewItem is a CMenu* whose popup moves into this menu.
    bool AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const QString& text = {});
    bool InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const QString& text = {});
    bool ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const QString& text = {});
    bool DeleteMenu(UINT nPosition, UINT nFlags);
    bool RemoveMenu(UINT nPosition, UINT nFlags) { return DeleteMenu(nPosition, nFlags); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable); // the previous MF_GRAYED state, or 0xFFFFFFFF
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);    // the previous MF_CHECKED state, or 0xFFFFFFFF
    // Shows the popup at (x, y) of the screen in its own modal loop. With TPM_RETURNCMD the
    // chosen id is returned (0 for none) and no WM_COMMAND is sent.
    UINT TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);

    // The item of an id (MF_BYCOMMAND, searched in the popups too) or of a position.
    QAction* FindItem(UINT nItem, UINT nFlags) const;
    // Brings every item of this menu up to date through the target's update handlers.
    void UpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler);

    // The command id of an item (0 for a separator or a popup).
    static UINT ItemID(const QAction* action);
    // Makes a window the owner of a menu's commands (a frame does so for its menu bar).
    static void SetOwner(QWidget* menu, HWND owner);

private:
    QMenu* NewPopup(QWidget* parent);
    QAction* NewItem(QWidget* menu, UINT nFlags, UINT_PTR nIDNewItem, const QString& text);
    void BuildItems(QWidget* menu, const QList<CMenuItemTemplate>& items);

    QPointer<QWidget> m_menu;
    bool m_owned = false;
    std::map<QMenu*, std::unique_ptr<CMenu>> m_subs;
};
