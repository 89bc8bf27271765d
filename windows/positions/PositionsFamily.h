#pragma once
// The positions family: the Position Summary, Account Values and Options Risk windows, with trade allocation and their dialogs.
class CBaseApp;

void RegisterPositionsFamily(CBaseApp& app);
