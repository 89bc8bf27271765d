#pragma once
// Complex option orders at the simulated broker: an options order carrying legs is booked as a
// parent (second flag word 0x8) that does not trade itself and one order per leg (0x10), all
// under one BatchId; each leg's quantity is the parent's times its ratio and fills by the book's
// rules; the parent's executed and leaves quantities follow its legs. Cancelling the parent
// cancels its working legs. A leg's replace carries its new leaves quantity; a parent's replace
// takes its new terms without trading it.
#include <QStringList>

#include "sim/SimBook.h"

class COrderMsg;

namespace SimComplex {

// Whether the order message is one of the above: a new order with legs, a cancel of a parent, or
// a replace of a working parent or leg.
bool Handles(SimBook& book, const COrderMsg& order);
SimBook::Outcome Run(SimBook& book, const COrderMsg& order, const QStringList& accounts, const QString& user);

} // namespace SimComplex
