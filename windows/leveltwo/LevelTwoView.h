#pragma once
// CLevelTwoView: the Level II window's client: the bid grid (control 1688) on the left and the ask
// grid (control 1689) on the right, fed from the window's book, with the order defaults, the
// commands, the mouse and drop handling, the hot keys and the orders sent from the book. Every
// bid-side operation has an ask-side twin that differs in the list, the grid, the sort direction
// and the no-price value.
#include <QString>
#include <memory>

#include "platformgui/View.h"

class CLevelTwoFrame;

class CLevelTwoView : public CView {
public:
    static constexpr int BidGridId = 1688;
    static constexpr int AskGridId = 1689;

    CLevelTwoView();
    ~CLevelTwoView() override;

    CLevelTwoFrame* GetFrame() const { return m_frame; }

    // ---- symbol, book and refresh (LevelTwoView.cpp)

    // ---- settings (LevelTwoViewSettings.cpp)

    // ---- columns, quote line and entry controls (LevelTwoViewColumns.cpp)

    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)

    // ---- order defaults, orders from the book and hot keys (LevelTwoViewOrders.cpp, LevelTwoHotKeys.cpp)

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
