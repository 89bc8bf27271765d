#pragma once
// Data server: the order desk's parent orders. An account whose name begins with "DESK" holds a
// few desk parent orders (routed to "DESK", never filled by the market) from its first order
// list on; a fill of a desk child order (OrderFlags 0x1000000 with its parent's record id) is
// passed on to the parent: its executed and leaves quantities follow, and its update goes out.
#include "sim/SimBook.h"

class SimConnection;
class SimServer;

namespace SimDesk {
// Whether the user logged in on conn has an account whose name begins with "DESK".
bool HasDeskAccount(SimConnection& conn);
// Stages the desk parents of the user's desk accounts in the book, once per run.
void SeedParents(SimConnection& conn);
// After an order message's or an algorithmic slice's reports went out: the fills of desk
// children reach their parents.
void FollowChildren(SimServer& server, const SimBook::Outcome& out);
} // namespace SimDesk
