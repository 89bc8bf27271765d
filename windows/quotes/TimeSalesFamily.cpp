#include "windows/quotes/QuotesFamily.h"

// The window opens as the framework's placeholder until its frame is registered here.
void RegisterTimeSalesWindow(CBaseApp&)
{
}
