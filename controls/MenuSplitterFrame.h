#pragma once
// CMenuSplitterFrame: a splitter frame with a menu bar of its own (the basket window, the desk, the
// classic algo window). The bar shows only when the section's switch says so and the window's "Menu
// Bar" command shows or hides it; a hot key's command reaches the window on its way to the frame; and
// the window's placement (its place and its panes' sizes) is kept whenever it leaves its normal
// placement and at each save of its keys.
#include <QString>
#include <initializer_list>

#include "app/frames/SplitterFrame.h"
#include "controls/GridPanes.h"

class CSplitterWnd;

class CMenuSplitterFrame : public CSplitterFrame {
public:
    // The splitter of the window's panes, the frame's client; null until the panes are made.
    CSplitterWnd* Splitter() const { return m_splitter; }

protected:
    // A window of that type, on those ticks (CBaseFrame's timer flags), with the menu bar of the menu
    // resource menuId.
    CMenuSplitterFrame(int windowType, int timerFlags, UINT menuId);

    // The splitter of the rows, each pane made in its row (GridPane::CreatePaneRows), then no menu bar
    // but the one the section's switch shows; false when the splitter or a pane could not be made.
    bool CreatePanes(std::initializer_list<GridPane::PaneRow> rows);
    // The "Menu Bar" command, checked while the bar shows, and the "Title Bar" command, checked while
    // the title shows (titleBarId 0: the window has none).
    void MapBarCommands(UINT menuBarId, UINT titleBarId = 0);
    // "ControlBars" (the title and menu switches) into section, then the placement of a window in its
    // normal placement.
    void WriteBarsAndPlacement(const QString& section, const QString& file);
    // The window's place and its panes' sizes.
    virtual void SavePlacement() = 0;
    // A pane's size as its key keeps it: its width and height, "%d %d".
    static QString PaneSizeText(const CWnd& pane);
    // A hot key's row, its command come to the window (nothing unless the window runs hot keys).
    virtual void RunHotKey(UINT row) { (void)row; }

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;

private:
    UINT m_menuId;
    CSplitterWnd* m_splitter = nullptr;
};
