/*
 * Measures texts in the font and adds fixed padding to get column widths; an empty text asks for
 * no width.
 */
#include "controls/ColumnFit.h"

#include <QFontMetrics>
#include <algorithm>

namespace ColumnFit {

int Width(const QFont& font, const QString& heading, const QString& widest, int minimum)
{
    const QFontMetrics metrics(font);
    const int forHeading = heading.isEmpty() ? 0 : metrics.horizontalAdvance(heading) + HeadingPadding;
    const int forValue = widest.isEmpty() ? 0 : metrics.horizontalAdvance(widest) + CellPadding;
    return std::max({minimum, forHeading, forValue});
}

int ValueWidth(const QFont& font, const QString& value)
{
    return value.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(value) + CellPadding;
}

QString WidestPrice(int decimals, int digits, const QString& prefix)
{
    // Nines stand for the digits: 2 decimals, 5 digits and prefix "-" give "-99999.99". At least
    // one integer digit is kept.
    QString text = prefix + QString(std::max(digits, 1), u'9');
    if (decimals > 0) text += u'.' + QString(decimals, u'9');
    return text;
}

} // namespace ColumnFit
