#pragma once
// What the order-entry windows with a symbol and an account (Level I, Algo Order Entry) hear and ask
// of the servers: the account's logs, positions, order and trade updates with the exchange alerts,
// the colour of a trade's log line, and whether the symbol is easy to borrow (Level II asks it too);
// and the book requests of Level II, the futures ladder and Options Order Entry.
#include <QString>

#include "platform/ColorRef.h"

class CBookRqstMsg;
class CRegBase;

namespace OrderWindowFeeds {

// The account messages and the "-ALERT-" feed, registered or (registering false) let go.
void RegisterAccountFeeds(CRegBase& window, bool registering);
// The colour of a new trade's log line by its side: buys blue, short sales purple, sells red; 0 for
// another side.
COLORREF TradeSideColour(char side);
// Asks the data server whether the symbol is easy to borrow for the account, the answer to requester;
// nothing without an account ("*" names none) or a symbol.
void RequestEtb(const QString& account, const QString& symbol, qint32 requester);
// A book request for the symbol from origin on the feed object in the display type: subscribing with a
// snapshot, or (subscribe false) letting go.
void FillBookRequest(CBookRqstMsg& request, const QString& object, const QString& origin, const QString& symbol,
                     int displayType, bool subscribe);
// Subscribes the window to the symbol's book by position (display type 4) from the BM&F book service
// that object and origin name, with a snapshot; subscribe false lets it go.
void RequestPositionBook(const QString& object, const QString& origin, const QString& symbol, bool subscribe,
                         CRegBase* window);

} // namespace OrderWindowFeeds
