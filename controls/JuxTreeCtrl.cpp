/*
 * Paints a tree's expand buttons and check boxes for a dark background through a proxy style set
 * on that tree. CreateWidget hands the new widget to UseDarkExpandButtons, which installs the
 * style; Qt then calls drawPrimitive as it paints, and the branch case ends in
 * DrawTreeExpandGlyph. The colours are fixed in the code, not taken from the tree's palette.
 */
#include "controls/JuxTreeCtrl.h"

#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTreeView>
#include <QTreeWidget>

namespace {
// Draws the branch column's buttons; the other branch parts (lines) are left out.
class JuxTreeBranchStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorItemViewItemCheck) {
            DrawCheckBox(*painter, option->rect, option->state);
            return;
        }
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Returning without drawing also keeps out the connecting lines a base style may paint for
        // this primitive.
        if (!(option->state & State_Children) || option->rect.height() <= 0) return;
        DrawTreeExpandGlyph(*painter, option->rect, (option->state & State_Open) != 0);
    }

private:
    // A dark check box: light glyphs on the control background within a lighter frame.
    static void DrawCheckBox(QPainter& painter, QRect rect, State state)
    {
        // One pixel less than the shorter side, then centred: a 16 by 20 rectangle gives side 15,
        // shifted 0 across and 2 down.
        const int side = qMin(rect.width(), rect.height()) - 1;
        const QRect box(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(box, QColor(0x2D, 0x2D, 0x2D));
        painter.setPen(QColor(104, 104, 104));
        // An outline one pixel wide reaches one pixel past the given width and height, so the
        // rectangle is shrunk to stay on the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        if (state & State_NoChange) {
            painter.fillRect(box.adjusted(3, 3, -3, -3), QColor(160, 160, 160));
        } else if (state & State_On) {
            QPen pen(CJuxTreeCtrl::GlyphColour, 2);
            painter.setPen(pen);
            painter.setRenderHint(QPainter::Antialiasing, true);
            const QPointF a(box.left() + side * 0.22, box.top() + side * 0.52);
            const QPointF b(box.left() + side * 0.42, box.top() + side * 0.72);
            const QPointF c(box.left() + side * 0.78, box.top() + side * 0.28);
            painter.drawPolyline(QPolygonF({a, b, c}));
        }
        painter.restore();
    }
};
} // namespace

void DrawTreeExpandGlyph(QPainter& painter, const QRect& button, bool expanded)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(button, CJuxTreeCtrl::ButtonBackground);
    QPen pen(CJuxTreeCtrl::GlyphColour);
    pen.setWidth(0);
    painter.setPen(pen);
    // QRect::right() is left + width - 1, hence the + 1: left 0 and width 20 give (0 + 19 + 1) / 2
    // = 10.
    const int cx = (button.left() + button.right() + 1) / 2;
    const int cy = (button.top() + button.bottom() + 1) / 2;
    if (expanded) {
        // Six rows, each ending at cx + 3 (excluded): the right angle at the bottom right.
        for (int i = 0; i < 6; ++i)
            painter.drawLine(cx - 3 + i, cy + 3 - i, cx + 2, cy + 3 - i);
    } else {
        const QPolygon outline({QPoint(cx - 2, cy - 5), QPoint(cx + 2, cy - 1), QPoint(cx - 2, cy + 3)});
        painter.drawPolygon(outline);
    }
    painter.restore();
}

void UseDarkExpandButtons(QTreeView* tree)
{
    if (!tree) return;
    auto* style = new JuxTreeBranchStyle();
    // setStyle does not take ownership; as the style's parent, the tree deletes it along with
    // itself.
    style->setParent(tree);
    tree->setStyle(style);
}

QWidget* CJuxTreeCtrl::CreateWidget(QWidget* parent)
{
    QWidget* widget = CTreeCtrl::CreateWidget(parent);
    // The cast gives null for a widget that is not a QTreeView, and the call then does nothing.
    UseDarkExpandButtons(qobject_cast<QTreeView*>(widget));
    return widget;
}
