#pragma once
// CStretchingPaneRow: a bar's row of panes that follows the bar's width. One pane stretches by what the
// bar has grown or shrunk since its creation; the panes right of it move with the right edge.
#include <initializer_list>
#include <utility>
#include <vector>

class CWnd;

class CStretchingPaneRow {
public:
    // The bar's width, the stretching pane's width and the moving panes' left edges as they are now.
    void Take(int barWidth, CWnd& stretching, std::initializer_list<CWnd*> moving);
    // The bar is now cx wide (nothing moves before Take, or while the stretching pane has no widget).
    void Follow(int cx) const;

private:
    int m_barWidth = 0;
    int m_stretchingWidth = 0;
    CWnd* m_stretching = nullptr;
    std::vector<std::pair<CWnd*, int>> m_moving; // a pane and its left edge at Take
};
