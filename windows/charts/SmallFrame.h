#pragma once
// CSmallFrame: the frame of the small windows (the logs, order history, clock and messenger),
// which the trader can strip down to their content: the bars of "ControlBars" (or the older
// keys), a status bar with the new-mail pane, the menu-bar toggle, the close protocol that
// writes the section once, the window keys, hot keys, the right-button drag and its popup.
#include <QPoint>
#include <QString>

#include "app/frames/BaseFrame.h"

class CJuxStatusBar;
class CMenu;
class CRightDrag;
class QWidget;
class CHotKeyRow;

// The window-action hot key (a row of kind 3) a WM_COMMAND's id stands for; null for any other command.
const CHotKeyRow* WindowActionHotKey(WPARAM wParam);

class CSmallFrame : public CBaseFrame {
public:
    ~CSmallFrame() override;

    void SaveState(int instance) override;
    void OnOrderSettingsChanged(int, const QString&) override {}
    void OnBlink() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // The window's settings: the state (bars, frame keys, placement), its own keys, then the
    // older bar keys removed.
    void WriteSection() override;

    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    CRightDrag* Drag() const { return m_drag; }
    // "ControlBars" now: caption, menu bar, 0, status bar.
    QString ControlBarsText();
    // The login trader's name, or in manager mode the station's origin id.
    static QString StationName();
    // A station that sees the origin of log records: a super manager or one with that right.
    static bool IsOriginPrivileged();
    // The popup of the drag surface at a screen point.
    virtual void ShowWindowPopup(QPoint at);
    void ToggleMenuBar();
    // A command that stands for a window-action hot key runs that action for this frame (the
    // accelerator window's command handling calls it).
    void RunHotKeyCommand(WPARAM wParam);

protected:
    // The window's menu resource, the section's default for "ShowMenu", the mail pane.
    CSmallFrame(UINT menuId, bool showMenuDefault, bool mailPane);

    // The base step, the bars read, the status bar made; false on failure. The window then makes its
    // client, calls FinishCreate and places itself.
    bool BeginCreate();
    void FinishCreate();
    // The right-button drag and popup on the surface.
    void SetDragSurface(QWidget& surface);
    QString SectionFile() const;
    // "WindowPos" of four numbers gives the place and size (the section is the window's own, though
    // its name ends in "-0"); else the size given and the system's cascade.
    void PlaceFromWindowPos(const QSize& defaultSize);
    // When the window is reopened with the desktop: "Tabstop", "Topmost" (applied), the snap keys.
    void ReadRestoredKeys();
    // The keys of the window's own (after the state).
    virtual void WriteOwnKeys(const QString& file) { Q_UNUSED(file); }
    // Whether the frame keys (topmost, tab stop, snapping) are the window's (order history: not).
    virtual bool WritesFrameKeys() const { return true; }
    // The window handed to the hot keys (the frame unless the window says otherwise).
    virtual CWnd* AcceleratorWindow() { return this; }
    // The keys the small windows take first: a key that is not a repeat goes through the hot-key
    // accelerators to the accelerator window; then Ctrl+Tab and Ctrl+Right activate the next window,
    // Ctrl+Shift+Tab and Ctrl+Left the previous one. True when the key was taken.
    bool TranslateHotKeys(MSG* pMsg);
    bool TranslateCycleKeys(MSG* pMsg);
    // The window's one section, whatever instance the desktop gives it ("Clock-0"); empty: as opened.
    virtual QString FixedSection() const { return {}; }
    // The window's menu bar was loaded (for the bar or the popup): entries of its own go in.
    virtual void MenuLoaded(CMenu& menu) { Q_UNUSED(menu); }
    // The popup's submenu texts: Actions, Edit (0: none), View.
    virtual std::array<UINT, 3> PopupTexts() const;
    void OnClose() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    UINT m_menuId = 0;
    bool m_showMenuDefault = true;
    bool m_hasMailPane = false;
    CJuxStatusBar* m_statusBar = nullptr;
    CRightDrag* m_drag = nullptr; // owned by its surface
};
