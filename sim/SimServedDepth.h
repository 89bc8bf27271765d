#pragma once
// What each connection holds of a symbol's depth: makers' quotes, exchange book levels and depth
// snapshots. When the market's inside moves, whatever a connection holds across it (a bid above the
// inside bid, an ask below the inside ask) is served again on its side or deleted, so that no two
// books a window shows cross each other. Kept in LevelTwoHandlers.cpp.
#include <QString>

class SimConnection;

// A level of the exchange book "symbol@origin-displaytype" sent to conn at cents on side 'B' or 'S'.
void SimServedBookLevel(SimConnection& conn, const QString& symbol, const QString& origin, int displayType, char side,
                        qint64 cents);
