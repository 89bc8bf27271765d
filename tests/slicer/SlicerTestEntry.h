/*
 * Gives tests a complete order entry in which only the start, interval, slice count, price and
 * expAction vary.
 */
#pragma once
// A parent order entry of 100 XYZ a slice, in account A1 to ARCA.
#include "addons/slicer/SlicerRules.h"

inline Slicer::ParentEntry TestEntry(QTime start, const QString& interval, int slices, const QString& price,
                                     const QString& expAction)
{
    Slicer::ParentEntry e;
    e.side = QStringLiteral("BUY");
    e.qty = QStringLiteral("100");
    e.symbol = QStringLiteral("XYZ");
    e.price = price;
    e.mod = QStringLiteral("0.00");
    e.dest = QStringLiteral("ARCA");
    e.acct = QStringLiteral("A1");
    e.start = start;
    e.end = QTime(16, 0);
    e.interval = interval;
    e.slices = QString::number(slices);
    // The total must agree with the quantity per slice: 5 slices of 100 give 500.
    e.totalQty = QString::number(100 * slices);
    e.expAction = expAction;
    return e;
}
