#pragma once
// The example family (it lives in the tests only): its window stands for the Clock kind.
class CBaseApp;

void RegisterExampleFamily(CBaseApp& app);
