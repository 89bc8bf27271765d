#pragma once
// COLORREF values (0x00BBGGRR) as Qt colours.
#include <QColor>

#include "platform/ColorRef.h"

constexpr QRgb RgbFromColorRef(COLORREF ref)
{
    return qRgb(GetRValue(ref), GetGValue(ref), GetBValue(ref));
}

inline QColor QColorFromRef(COLORREF ref)
{
    return QColor(RgbFromColorRef(ref));
}
