#pragma once
// CJuxTreeView: the program's tree view, a frame's client that is a tree (bordered), with the
// dark expand buttons of the tree control: the tree's own buttons painted over with the dark
// background and the expand glyph.
#include "platformgui/View.h"

class QTreeWidget;

class CJuxTreeView : public CView {
public:
    CJuxTreeView() = default;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    QTreeWidget* GetTreeWidget() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    bool OnPaintEvent(QPaintEvent*) override { return false; } // the tree paints itself
};
