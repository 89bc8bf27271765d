#pragma once
// Locates at the simulated broker: an order of instrument 'B' asks to borrow shares before a short
// sale. It is booked under a record id and answered with a locate update (type 113); a test's
// commands then offer shares at a charge per share, report it pending or reject it; the trader's
// answer (LocateAccept or LocateDecline) books the offered shares or closes the locate.
#include <QByteArray>
#include <QStringList>
#include <vector>

#include "sim/SimBook.h"

class COrderMsg;
class COrderUpdateItem;
class SimServer;

namespace SimLocate {

bool Handles(char instrument);
SimBook::Outcome Run(const COrderMsg& order, const QStringList& accounts, const QString& user);
// The locates of the accounts with a record id above afterId, in record id order, at most max.
std::vector<const COrderUpdateItem*> Orders(const QStringList& accounts, qint32 afterId, int max);
// "locate-offer SYM QTY PRICE", "locate-pending SYM", "locate-reject SYM": on the newest open locate
// of the symbol.
bool Command(SimServer& data, const QByteArray& line);

} // namespace SimLocate
