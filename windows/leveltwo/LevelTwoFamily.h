#pragma once
// The Level II family: the Level II order entry window with its book, bars and settings.
class CBaseApp;

void RegisterLevelTwoFamily(CBaseApp& app);
