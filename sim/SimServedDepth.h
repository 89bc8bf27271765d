#pragma once
// What each connection holds of a symbol's depth: makers' quotes, exchange book levels and depth
// snapshots. When the market's inside moves, whatever a connection holds across it (a bid above the
// inside bid, an ask below the inside ask) is served again on its side or deleted, so that no two
// books a window shows cross each other. Kept in LevelTwoHandlers.cpp.
#include <QHash>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

class SimConnection;

// The parts of an internal book key "<prefix>symbol@origin-displaytype" (prefix "B:" an exchange book's,
// "D:" a depth snapshot's); false for a key of another form.
bool SimParseBookKey(const QString& key, QStringView prefix, QString& symbol, QString& origin, int& displayType);

// The record that conn holds of symbol among holders (each record's first member the QPointer conn),
// made with the rest value-initialised when it holds none; records of closed connections go first.
template <class Held>
Held& SimHeldBy(QHash<QString, std::vector<Held>>& holders, SimConnection& conn, const QString& symbol)
{
    std::vector<Held>& list = holders[symbol];
    std::erase_if(list, [](const Held& held) { return held.conn.isNull(); });
    for (Held& held : list)
        if (held.conn == &conn) return held;
    Held made{};
    made.conn = &conn;
    list.push_back(std::move(made));
    return list.back();
}

// A level of the exchange book "symbol@origin-displaytype" sent to conn at cents on side 'B' or 'S'.
void SimServedBookLevel(SimConnection& conn, const QString& symbol, const QString& origin, int displayType, char side,
                        qint64 cents);
