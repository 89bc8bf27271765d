#pragma once
// Data server: the station configuration that follows a login, and the one a test sends later.
class CBaseMsg;
class QByteArray;
class SimConnection;
class SimServer;

// Sends the station configuration of the user logged in on conn, addressed to the
// sender of login.
void SendStationConfig(SimConnection& conn, const CBaseMsg& login);

namespace SimStation {
// A test's command line "station-config USER swipe|noswipe": the user's permission to swipe
// (permission word 0, 0x20000) given or taken, and the station configuration sent again to each of
// the user's connections. False when the line is none or names no user.
bool Command(SimServer& data, const QByteArray& line);
} // namespace SimStation
