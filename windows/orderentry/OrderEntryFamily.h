#pragma once
// The order entry family: the Level I order entry window.
class CBaseApp;

void RegisterOrderEntryFamily(CBaseApp& app);
