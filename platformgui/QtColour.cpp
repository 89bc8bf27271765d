/*
 * Recolours widgets by changing one role in a copy of each palette and setting it back, so the
 * other roles stay as they were.
 */
#include "platformgui/QtColour.h"

#include <QWidget>

void SetFieldColour(QWidget* field, const QColor& colour)
{
    if (!field) return;
    QList<QWidget*> parts = field->findChildren<QWidget*>();
    parts.append(field);
    for (QWidget* part : parts) {
        QPalette palette = part->palette();
        palette.setColor(QPalette::Base, colour);
        part->setPalette(palette);
    }
    field->update();
}

void SetBarBackground(QWidget* bar, const QColor& colour)
{
    if (!bar) return;
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colour);
    bar->setPalette(palette);
    // Without this Qt does not fill a plain child widget with its Window colour.
    bar->setAutoFillBackground(true);
    bar->update();
}
