#pragma once
// COLORREF values (0x00BBGGRR) as Qt colours.
#include <QColor>

class QWidget;

#include "platform/ColorRef.h"

constexpr QRgb RgbFromColorRef(COLORREF ref)
{
    return qRgb(GetRValue(ref), GetGValue(ref), GetBValue(ref));
}

inline QColor QColorFromRef(COLORREF ref)
{
    return QColor(RgbFromColorRef(ref));
}

// A field's background (its Base colour, and its parts', as a combo's edit) repainted in colour.
void SetFieldColour(QWidget* field, const QColor& colour);
// A bar painted in colour, and its controls on it (they take the bar's background).
void SetBarBackground(QWidget* bar, const QColor& colour);
