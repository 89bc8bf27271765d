#include "core/cache/AutomationHost.h"

CAutomationHost& CAutomationHost::None()
{
    static CAutomationHost none;
    return none;
}
