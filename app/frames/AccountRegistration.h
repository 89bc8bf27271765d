#pragma once
// A window's registration for message types on every account the cache holds (order, trade and
// position updates come per account), and on one of the servers' feeds ("-ALERT-", "-NEWS-").
#include <initializer_list>

class CRegBase;
class QString;

// The types registered for window (or, registering false, registered no more) on each account of the
// cache with a name: nothing is sent while there is no window manager or no such account.
void RegisterForAccounts(CRegBase& window, std::initializer_list<int> types, bool registering);
// The types registered for window (or no more) on the feed: nothing is sent while there is no window
// manager.
void RegisterForFeed(CRegBase& window, const QString& feed, std::initializer_list<int> types, bool registering);
