#pragma once
// CJuxTreeCtrl: the program's tree control. It paints the expand buttons itself on the dark
// background: a small filled corner triangle for an expanded item, an outlined triangle
// pointing right for a collapsed one; an item without children gets none. The owner chooses
// the tree's colours (the buttons assume a dark background).
#include <QColor>
#include <QRect>

#include "platformgui/TreeCtrl.h"

class QPainter;
class QTreeView;

// The expand glyph in a button rectangle stretched to the item's row: the rectangle filled with
// the button background, the glyph drawn in the light colour around its centre.
void DrawTreeExpandGlyph(QPainter& painter, const QRect& button, bool expanded);

// Gives a tree view the dark expand buttons (the tree owns what this makes).
void UseDarkExpandButtons(QTreeView* tree);

class CJuxTreeCtrl : public CTreeCtrl {
public:
    CJuxTreeCtrl() = default;

    static constexpr QColor ButtonBackground{24, 24, 24};
    static constexpr QColor GlyphColour{230, 230, 230};

protected:
    QWidget* CreateWidget(QWidget* parent) override;
};
