#pragma once
// Data server: the station configuration that follows a login.
class CBaseMsg;
class SimConnection;

// Sends the station configuration of the user logged in on conn, addressed to the
// sender of login.
void SendStationConfig(SimConnection& conn, const CBaseMsg& login);
