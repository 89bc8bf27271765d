#pragma once
// Frame windows: a top-level window (QMainWindow) with a menu bar, accelerators, control bars
// (toolbars, status bar, dialog bars) and a view as its client. A frame pre-translates the
// keys of its windows through its accelerator table (a match sends WM_COMMAND with code 1)
// and routes commands to its active view first, then to itself, then to the program's target.
// Visible frames take part in the idle command-update pass.
#include <memory>
#include <set>

#include "platform/ResTemplates.h"
#include "platformgui/Wnd.h"

class QMainWindow;
class CMenu;
class CView;
class CControlBar;
class CStatusBar;

// The ids of a frame's standard children.
constexpr int IDW_TOOLBAR = 0xE800;
constexpr int IDW_STATUS_BAR = 0xE801;
constexpr int IDW_DIALOGBAR = 0xE805;
constexpr int IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
public:
    CFrameWnd(); // deletes itself after its destruction
    ~CFrameWnd() override;

    bool Create(const QString& title, quint32 style = WS_OVERLAPPEDWINDOW, const QRect& rect = {},
                CWnd* pParent = nullptr, UINT nIDMenu = 0, quint32 exStyle = 0);
    // Creates the frame with the menu, the accelerators, the icon and the title (the text up to
    // the first '\n') of that resource id, each when the library has it.
    virtual bool LoadFrame(UINT nIDResource, quint32 style = WS_OVERLAPPEDWINDOW, CWnd* pParent = nullptr);

    // The frame takes the menu bar over (pMenu no longer owns it); null removes the menu bar.
    bool SetMenu(CMenu* pMenu);
    CMenu* GetMenu();
    bool LoadAccelTable(UINT nIDResource);
    void SetAccelTable(const CAccelTemplate& table) { m_accel = table; }
    const CAccelTemplate& GetAccelTable() const { return m_accel; }
    // The command of a key message in the accelerator table, sent as WM_COMMAND; true when one matched.
    bool TranslateAccelerator(MSG* pMsg);
    // The same with another table, the command sent to target (ignored while target is disabled).
    static bool TranslateAccelerator(CWnd* target, const CAccelTemplate& table, MSG* pMsg);
    // The entry of table that the key message matches, without sending it (none while target is disabled).
    static const ACCEL* FindAccelerator(const CWnd* target, const CAccelTemplate& table, const MSG* pMsg);
    bool IsAcceleratorKey(const MSG* pMsg) const override;

    CView* GetActiveView() const;
    void SetActiveView(CView* pView);
    QMainWindow* GetMainWindow() const;
    // Makes the view's widget the client of the frame.
    void SetClient(CWnd* pWnd);
    void ActivateFrame(int nCmdShow = -1);

    // Shows or hides a control bar of this frame (bDelay: the layout follows at the next pass, as it
    // does anyway on Qt).
    void ShowControlBar(CControlBar* pBar, bool bShow, bool bDelay = false);
    // Places a toolbar or dialog bar in its row in front of pBefore (at the end of its row when
    // pBefore is null or in another row); status bars keep their place.
    void DockControlBar(CControlBar* pBar, CControlBar* pBefore = nullptr);
    // The frame's toolbars and dialog bars in the order of their row (left to right, top to bottom).
    QList<CControlBar*> GetDockedBars(Qt::ToolBarArea area) const;

    // The status line that shows the prompts of this frame's menu items: the message pane (pane 0) of
    // the frame's status bar while it is shown, else the main window's.
    virtual CStatusBar* GetMessageBar() const;
    // The commands whose prompts this frame's status line shows while their menu items are highlighted:
    // a command's prompt is the text up to the first '\n' of the string whose id is the command's. The
    // families' ids overlap (a command of one may share its number with a text of another), so only the
    // commands named here have one; a frame that names none leaves its status line alone.
    void SetMenuPrompts(std::set<UINT> ids) { m_promptIds = std::move(ids); }
    // The prompt of a command (empty for one without) in the message bar; the bar's own text comes
    // back when the menu closes.
    void ShowMenuPrompt(UINT nID);
    void EndMenuPrompt();

    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe) override;

    // Menu items without an update handler are enabled exactly when a command handler exists.
    bool m_bAutoMenuEnable = true;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, bool bSysMenu) override;
    void OnMenuSelect(UINT nItemID, UINT nFlags) override;
    void OnDestroy() override;

private:
    std::unique_ptr<CMenu> m_menu;
    CAccelTemplate m_accel;
    HWND m_hActiveView = 0;
    // While a menu prompt shows: the bar that shows it, the text it held before and the prompt.
    std::set<UINT> m_promptIds;
    HWND m_hPromptBar = 0;
    QString m_promptSaved;
    QString m_prompt;
};
