#pragma once
// The options family: the options chain, the spread monitor and options order entry.
class CBaseApp;

void RegisterOptionsFamily(CBaseApp& app);
