#pragma once
// CAcctValuesFrame: the Account Values window. It registers for the position messages of the
// station's accounts, refreshes its form every two seconds and at every message about the account
// shown, is moved by dragging with the right mouse button (a right click that stays put opens its
// menu) and keeps a fixed height that ends just below the position values list.
#include <QPoint>
#include <QPoint>
#include <QRect>

#include "app/frames/SectionSavingFrame.h"
#include "windows/positions/PosWindowUi.h"

class CAcctValuesView;
class CMenu;
class CStatusBar;

class CAcctValuesFrame : public CSectionSavingFrame {
public:
    static constexpr int WindowType = 164;

    CAcctValuesFrame();
    ~CAcctValuesFrame() override;

    CAcctValuesView* View() const { return m_view; }
    void RegisterAccounts(bool subscribe);
    // "WindowPos" into the window's section and into the defaults section.
    void SaveWindowPos();
    // The window's height: from its top to just below the position values list.
    void ApplyFixedHeight();

    // Right-button dragging (screen points): a press, moves while pressed, the release.
    enum DragMouse { DragPress, DragMove, DragRelease };
    void OnDragMouse(DragMouse what, QPoint screen);
    // The right-click menu: "Actions", "View", "System", "Exit" and "Exit All".
    void BuildContextMenu(CMenu& popup) const;
    bool IsDragging() const { return m_drag.Active(); }

    // ---- CBaseFrame
    void SetFrameTitle(const QString& text) override;
    void InitFrame() override;
    void FitBeforeShowing() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnBlink() override;
    void OnTick2s() override;
    void OnAccountListReset() override;
    void OnStartupComplete() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    QString SectionKind() const override { return QStringLiteral("AccountValues"); }
    bool HasSettings() const override { return m_view != nullptr; }
    // The view's keys into the window's section; a layout's save copies nothing to the defaults.
    void SaveSettings(bool defaultsCopy) override;
    // The accounts' position messages stop.
    void OnClosing() override { RegisterAccounts(false); }

private:
    void MapCommands();
    void ReadBarSwitches();
    void ToggleMenuBar();
    void RunHotKey(UINT id);

    CAcctValuesView* m_view = nullptr;
    CStatusBar* m_statusBar = nullptr;
    CWindowDrag m_drag;
    CPosPlacementWrites m_placement{true, false};
    int m_mailShown = -1;
};
