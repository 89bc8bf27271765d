#pragma once
// ComboTree: a control that looks and answers like a drop-down-list combo box whose drop-down is
// a tree. Each entry is addressed by its path: the labels from the top level down, joined by
// the separator ('/' unless set). The button, a click on the text field or Alt+Down opens the
// tree; a double click on a leaf, Enter, Tab or Alt+Up picks the selected entry (its label goes
// to the text field); Escape, a click outside or a move of the parent window cancels. The
// parent hears the combo box's own notifications (WM_COMMAND, sent): CBN_SELCHANGE,
// CBN_DBLCLK, CBN_KILLFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_SELENDCANCEL, and CheckChanged
// when a check box changes.
//
// With check boxes on, every entry carries a three-state check (ComboTree::Unchecked, Checked,
// Partial): checking or unchecking an entry does the same to all its descendants, and each
// ancestor becomes checked when all its children are, partly checked when some are (checked or
// partly), unchecked otherwise.
#include <QString>

#include "controls/CtSubclassWnd.h"
#include "controls/JuxTreeCtrl.h"
#include "platformgui/Button.h"
#include "platformgui/Edit.h"

class ComboTree;
class CPopupText;

// Watches the drop-down tree: a press in it hides the shared popup text.
class ComboTreeTip : public CCtSubclassWnd {
public:
    void SetTreeId(int id) { m_nTreeId = id; }
    int GetTreeId() const { return m_nTreeId; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The one popup text of all tree combos (null before the first drop-down tree exists).
    static CPopupText* SharedPopup();
    static void CreateSharedPopup(CWnd* parent);

private:
    int m_nTreeId = 0;
};

// The drop-down: a tree shown as a popup under the control.
class ComboTreeDropList : public CJuxTreeCtrl {
public:
    ComboTreeDropList() = default;

    void SetOwner(ComboTree* owner) { m_pOwner = owner; }
    ComboTree* GetOwnerCombo() const { return m_pOwner; }
    QChar GetSeparator() const { return m_separator; }
    void SetSeparator(QChar ch) { m_separator = ch; }

    // The check state index of an item (0 no box, 1 unchecked, 2 checked, 3 partly checked).
    int GetCheckIndex(HTREEITEM item) const;
    void SetCheckIndex(HTREEITEM item, int index);
    enum CheckOp { OpCheck, OpUncheck, OpToggle, OpReapply };
    // Changes an item's check and spreads it down to its descendants and up to its ancestors.
    bool ChangeCheck(HTREEITEM item, CheckOp op);
    // The item under a point of the client area, and whether the point is on its check box.
    HTREEITEM HitTest(QPoint point, bool* onCheckBox = nullptr) const;

    bool PreTranslateMessage(MSG* pMsg) override;
    // Sets up the tip hook and the shared popup text once the tree exists.
    void OnTreeCreated();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnLButtonDown(UINT nFlags, QPoint point) override;
    void OnLButtonDblClk(UINT nFlags, QPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnShowWindow(bool bShow, UINT nStatus) override;
    void OnClose() override;

private:
    void SetBranchCheck(HTREEITEM item, int index);
    void RecomputeAncestors(HTREEITEM item);

    ComboTree* m_pOwner = nullptr;
    QChar m_separator = u'/';
    ComboTreeTip m_tip;
};

// The text field: shows the picked entry's label, takes no typing.
class ComboTreeEdit : public CEdit {
public:
    ComboTreeEdit() = default;
    void SetOwner(ComboTree* owner) { m_pOwner = owner; }

protected:
    void OnWidgetCreated(const QString& text) override;
    bool OnPaintEvent(QPaintEvent* e) override;
    // A click opens the drop-down or picks in it; typing, double clicks and the edit's own context
    // menu are swallowed, so the label stays the picked entry's.
    void OnLButtonDown(UINT nFlags, QPoint point) override;
    void OnLButtonDblClk(UINT, QPoint) override {}
    void OnChar(UINT, UINT, UINT) override {}
    void OnContextMenu(CWnd*, QPoint) override {}

private:
    ComboTree* m_pOwner = nullptr;
};

// The drop button: a dark arrow button.
class ComboTreeButton : public CButton {
public:
    ComboTreeButton() = default;

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
};

// Watches the parent window while the drop-down is open: its closing messages cancel it.
class ComboTreeHook : public CCtSubclassWnd {
public:
    void SetOwner(ComboTree* owner, HWND parent)
    {
        m_pOwner = owner;
        m_hWndParent = parent;
    }
    HWND GetParentHwnd() const { return m_hWndParent; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    static bool IsClosingMessage(UINT message, LPARAM lParam);

private:
    ComboTree* m_pOwner = nullptr;
    HWND m_hWndParent = 0;
};

class ComboTree : public CWnd {
public:
    static constexpr int EditId = 4318;
    static constexpr int ButtonId = 4317;
    static constexpr int DropListId = 4319;
    static constexpr int DefaultDropSize = 200;
    static constexpr UINT CheckChanged = 0x88F3; // WM_COMMAND code: a check box changed
    enum CheckIndex { NoCheckBox = 0, Unchecked = 1, Checked = 2, Partial = 3 };

    ComboTree();
    ~ComboTree() override;

    // Fails without a parent.
    bool Create(const QRect& rect, int dropWidth, int dropHeight, CWnd* pParent, int nID);
    // Takes the place of the parent's combo box of that id (rectangle, id and tab order).
    bool ReplaceComboBox(int nID, CWnd* pParent);

    // Before the control is created only (false when the value would change afterwards).
    bool SetHasCheckboxes(bool on);
    bool GetHasCheckboxes() const { return m_bHasCheckboxes; }
    void SetPathSeparator(QChar ch) { m_tree.SetSeparator(ch); }
    QChar GetPathSeparator() const { return m_tree.GetSeparator(); }

    void SetDroppedWidth(int width);
    void SetDroppedHeight(int height);
    int GetDroppedWidth() const { return m_dropWidth; }
    int GetDroppedHeight() const { return m_dropHeight; }
    bool GetDroppedState() const { return m_bDropped; }
    // The screen rectangle the drop-down takes: under the control, above it when it would pass
    // the screen's bottom, right-aligned with it when it would pass the screen's right edge.
    QRect GetDroppedControlRect() const;
    static QRect DropRect(const QRect& control, QSize drop, QSize screen);

    // Entries (0: none).
    HTREEITEM AddString(const QString& path);
    HTREEITEM FindItem(const QString& path, HTREEITEM start = nullptr) const;
    HTREEITEM SelectPath(const QString& path, HTREEITEM start = nullptr);
    QString GetItemPath(HTREEITEM item) const;
    QString GetCurrentPath() const { return GetItemPath(GetSelectedItem()); }
    int GetItemText(HTREEITEM item, QString& text) const;
    int SetItemData(HTREEITEM item, quintptr value);
    quintptr GetItemData(HTREEITEM item) const;
    HTREEITEM FindChildItem(const QString& label, HTREEITEM parent) const;
    HTREEITEM FindChildItemData(quintptr value, HTREEITEM parent) const;
    HTREEITEM GetSelectedItem() const { return m_tree.GetSelectedItem(); }
    void DeleteAllItems();
    int DeleteItem(HTREEITEM item);
    HTREEITEM GetNextTreeItem(HTREEITEM item) const;
    HTREEITEM GetPrevTreeItem(HTREEITEM item) const;
    HTREEITEM GetLastTreeItem(HTREEITEM item) const;
    void ExpandBranch(HTREEITEM item);
    void CollapseBranch(HTREEITEM item);
    void CollapseSiblings(HTREEITEM item);

    // Check boxes (nothing while they are off).
    bool SetCheck(HTREEITEM item, bool check);
    bool IsItemChecked(HTREEITEM item) const;
    int GetCheckIndex(HTREEITEM item) const { return m_bHasCheckboxes ? m_tree.GetCheckIndex(item) : 0; }
    HTREEITEM GetFirstCheckedItem() const;
    HTREEITEM GetNextCheckedItem(HTREEITEM item) const;
    HTREEITEM GetPrevCheckedItem(HTREEITEM item) const;

    void SetText(const QString& text);
    QString GetText() const;
    void ShowDropDown(bool show);

    ComboTreeDropList& GetDropList() { return m_tree; }
    ComboTreeEdit& GetEdit() { return m_edit; }
    ComboTreeButton& GetDropButton() { return m_button; }
    // The focus is on the control, its text field or its button.
    bool HasFocusWithin() const;

    bool PreTranslateMessage(MSG* pMsg) override;

    // Used by the drop-down and the hook.
    void OpenDropDown();
    void Pick();
    void Cancel();
    void Notify(UINT code);
    // The drop-down went away by a click outside it.
    void OnDropDownClosedOutside();

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDestroy() override;

private:
    struct PathSearch {
        HTREEITEM found = nullptr;
        HTREEITEM deepest = nullptr;
        QString missingLabel;
        QString rest;
    };
    PathSearch Search(const QString& path, HTREEITEM start) const;
    void SplitPath(const QString& path, QString& label, QString& rest) const;
    void PlaceDropDown();
    void CloseDropDown();
    void RepaintAll();
    void MoveFocusToNextTabStop(bool previous);
    void SelectSilently(HTREEITEM item);

    ComboTreeDropList m_tree;
    ComboTreeEdit m_edit;
    ComboTreeButton m_button;
    QString m_rememberedPath;
    int m_dropWidth = DefaultDropSize;
    // The width the owner asked for: a resize widens the drop-down to the control, never below it.
    int m_askedDropWidth = DefaultDropSize;
    int m_dropHeight = DefaultDropSize;
    bool m_bDropped = false;
    bool m_bHasCheckboxes = false;
    bool m_bSelecting = false;
    ComboTreeHook m_parentHook;
};
