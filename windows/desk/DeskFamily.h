#pragma once
// The desk family: the order desk: desk parent orders and their staged child orders.
class CBaseApp;

void RegisterDeskFamily(CBaseApp& app);
