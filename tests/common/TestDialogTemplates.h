#pragma once
// A test's own dialog templates: the dialog in the dialog font, and its controls at their places.
#include "platform/ResTemplates.h"

// A dialog of the style and size (dialog units) in the 8-point "MS Shell Dlg" font, with the caption: of the
// system's dialog class, and without controls until the test adds them.
inline CDialogTemplate TestDialog(quint32 style, qint16 cx, qint16 cy, const QString& caption = QString())
{
    return {.style = style,
            .cx = cx,
            .cy = cy,
            .pointSize = 8,
            .faceName = QStringLiteral("MS Shell Dlg"),
            .caption = caption,
            .className = QString(),
            .items = {}};
}

// A visible child control of the class, with the id, the style bits beside those and the text, at its
// rectangle in dialog units.
inline CDialogItemTemplate TestDialogItem(const char* cls, qint32 id, quint32 style, const char* text, qint16 x,
                                          qint16 y, qint16 cx, qint16 cy)
{
    return {.style = WS_CHILD | WS_VISIBLE | style,
            .id = id,
            .x = x,
            .y = y,
            .cx = cx,
            .cy = cy,
            .className = QString::fromLatin1(cls),
            .text = QString::fromUtf8(text)};
}
