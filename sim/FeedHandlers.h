#pragma once
// Quote server: the feed keys it serves, announced to each identified client.
#include <QStringList>

class SimConnection;

void AnnounceFeedKeys(SimConnection& conn);

// The book feeds (sim/BookHandlers.cpp), each plain and with each market suffix given ("" the plain
// feed): a request names its feed, with its symbol's market suffix before the closing dash.
QStringList SimBookFeedKeys(const QStringList& markets);
