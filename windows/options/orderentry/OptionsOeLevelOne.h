#pragma once
// The Options Order Entry window's Level I colours: each value plain, up, down or opening by its
// tick, its size change or its net change, when the trader's highlight switch for it is on.
#include <QColor>
#include <QtGlobal>

namespace OptionsOeLevelOne {

enum class Look { Plain, Up, Down, Opening };

// The highlight switches in their stored order (key LevelOneHilite).
enum Switch { AskPrice, Last, BidPrice, BidSize, AskSize, Change, PctChange };

// 'U' or '+' up, 'D' or '-' down; plain while the switch is off.
Look TickLook(char tick, bool on);
// Up when the size grew, down when it shrank.
Look SizeLook(qint32 change, bool on);
// By the sign of the net change.
Look ChangeLook(double change, bool on);
// The last: opening before the first trade of the day (open price 0), else by its tick.
Look LastLook(double openPrice, char tick, bool on);
// A price value shown with its size: the price's tick first; while that leaves it plain, the size's
// change when its own switch is on.
Look PriceAndSizeLook(char tick, bool priceOn, qint32 sizeChange, bool sizeOn);

QColor TextColour(Look look);
QColor BackColour(Look look, const QColor& plainBack);

} // namespace OptionsOeLevelOne
