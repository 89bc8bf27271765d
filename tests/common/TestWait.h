#pragma once
#include <functional>

// Pumps the event loop until pred holds or timeoutMs pass; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000);
