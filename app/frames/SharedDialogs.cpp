/*
 * Holds the one set of hooks, made on the first call and shared by all callers.
 */
#include "app/frames/SharedDialogs.h"

CSharedDialogs& SharedDialogs()
{
    static CSharedDialogs dialogs;
    return dialogs;
}
