#pragma once
// The monitor family: the Trading Monitor: every order and execution of the day.
class CBaseApp;

void RegisterMonitorFamily(CBaseApp& app);
