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
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (!(option->state & State_Children) || option->rect.height() <= 0) return;
        DrawTreeExpandGlyph(*painter, option->rect, (option->state & State_Open) != 0);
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
    style->setParent(tree);
    tree->setStyle(style);
}

QWidget* CJuxTreeCtrl::CreateWidget(QWidget* parent)
{
    QWidget* widget = CTreeCtrl::CreateWidget(parent);
    UseDarkExpandButtons(qobject_cast<QTreeView*>(widget));
    return widget;
}
