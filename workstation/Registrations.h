#pragma once
// The explicit registrations of the workstation: every window family and the automation
// server make themselves known here, in main(), never from static objects of their libraries.
class CBaseApp;

void RegisterWindowFamilies(CBaseApp& app);
void RegisterAutomationServer(CBaseApp& app);
