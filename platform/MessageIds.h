#pragma once
// Every window message number that the layers exchange, by name. Command ids live with the
// resources (platform/ResourceIds.h); timer ids with the window that sets them.
#include "platform/WindowMessages.h"

// What a connection tells its owner window, wParam the connection.
namespace SocketMsgs {
enum : UINT {
    Connect = WM_APP + 0,     // connect done; lParam the error code (0 connected)
    Received = WM_APP + 1,    // message received (lParam a CBaseMsg* for a data socket; a drain for quote links)
    Closed = WM_APP + 2,      // peer closed
    Failed = WM_APP + 3,      // failure; lParam a static text
    Accept = WM_APP + 5,      // a listener has a connection to accept (sent)
    AcceptError = WM_APP + 6, // a listener failed (sent)
};
}

// Steps that the session posts to its own receiver, to run after the message at hand.
namespace SessionMsgs {
enum : UINT {
    DropQuoteLink = WM_APP + 0x300, // wParam the quote connection whose message did not decode
    DecodeErrorLogout,              // wParam the message type whose body did not decode
};
}

// What the main window and the console view receive besides the connections' notices.
namespace AppMsgs {
enum : UINT {
    RouteResults = WM_APP + 0x20E,  // the route measurement's results are ready
    AutomationFirst = 1126,         // automation requests handed to the user-interface thread: 1126 to 1132
    AutomationLast = 1132,
    SymbolLookupClosed = 1134,      // to the console view
};
}
