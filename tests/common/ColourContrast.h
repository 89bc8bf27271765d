#pragma once
// Whether a text reads on its background: the contrast ratio of two colours (1 to 21, by their relative
// luminance; 4.5 and above reads as normal text), and the colour a picture draws its text in.
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>

inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Of the picture's pixels inside the rectangle, the one of the highest contrast to the background: the
// colour its text is drawn in (the background itself when nothing is drawn there).
inline QColor DrawnTextColour(const QImage& image, const QColor& background, const QRect& inside)
{
    QColor text = background;
    const QRect area = inside.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); ContrastRatio(c, background) > ContrastRatio(text, background))
                text = c;
    return text;
}
