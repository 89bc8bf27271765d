#pragma once
// A font description in the desktop platform's layout (the fields the settings files
// keep), and MulDiv, the rounding scale between points and pixels.
#include <QtGlobal>

#include <cstdlib>

constexpr int LF_FACESIZE = 32;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int LOGPIXELSY_DEFAULT = 96;

struct LOGFONTW {
    qint32 lfHeight = 0; // negative: the character height in pixels
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;
    qint32 lfOrientation = 0;
    qint32 lfWeight = 0;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    char16_t lfFaceName[LF_FACESIZE] = {}; // terminated
};
using LOGFONT = LOGFONTW;

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0.
constexpr qint32 MulDiv(qint32 a, qint32 b, qint32 c)
{
    if (c == 0) return -1;
    const qint64 p = qint64(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const qint64 ap = p < 0 ? -p : p, ac = c < 0 ? -qint64(c) : qint64(c);
    const qint64 q = (ap + ac / 2) / ac;
    return qint32(negative ? -q : q);
}
