#pragma once
// The algo family: algo order entry and classic algo order entry.
class CBaseApp;

void RegisterAlgoFamily(CBaseApp& app);
