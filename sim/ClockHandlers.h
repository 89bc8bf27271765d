#pragma once
// Data server: the clock facts that follow a login.
class SimConnection;

// The time-zone offset of the run (a general message of kind 90016 with the hours), when one is set.
void SendTimeZone(SimConnection& conn);
