#pragma once
// Command routing: a command target maps command ids (menu items, accelerators, tool
// buttons), control notifications and command-update requests to handlers; windows route
// what they do not handle on (a frame to its active view first, then itself, then the
// application's target).
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "platform/WindowMessages.h"

class CCmdUI;
class CWnd;
class CMenu;
class QAction;

// The codes of OnCmdMsg besides control notifications: a command, and a state request.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Routes a command (nCode CN_COMMAND or a control's notification code) or a state request
    // (CN_UPDATE_COMMAND_UI with pCmdUI). With probe set nothing runs: the answer tells whether
    // a handler exists. True when a handler took it.
    virtual bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe);
    bool HasCommandHandler(UINT nID) { return OnCmdMsg(nID, CN_COMMAND, nullptr, true); }

    // Handler tables (in place of the class library's message maps). A later mapping of the
    // same id replaces the earlier one.
    void MapCommand(UINT nID, std::function<void()> handler);                       // a command or BN_CLICKED
    void MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler); // ids first..last
    void MapNotify(UINT nID, UINT nCode, std::function<void()> handler);            // EN_CHANGE, CBN_SELCHANGE...
    void MapUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler);
    void MapUpdateCommandUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler);

private:
    struct Range {
        UINT first;
        UINT last;
        std::function<void(UINT)> command;
        std::function<void(CCmdUI*)> update;
    };
    std::map<std::pair<UINT, int>, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
    std::vector<Range> m_commandRanges;
    std::vector<Range> m_updateRanges;
};

// The state of one command's user interface (a menu item, a tool button, a status pane or a
// dialog-bar control) as its update handler sets it.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    QAction* m_pAction = nullptr; // the menu item or tool button
    CMenu* m_pMenu = nullptr;     // the menu of m_pAction, when a menu item
    CWnd* m_pOther = nullptr;     // the control bar or the control
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1); // 0 off, 1 on, 2 indeterminate
    virtual void SetRadio(bool on = true);
    virtual void SetText(const QString& text);
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks the target for the state; when no update handler answers and disableIfNoHandler is
    // set, the item is enabled exactly when a command handler exists. True when a handler answered.
    bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);
};
