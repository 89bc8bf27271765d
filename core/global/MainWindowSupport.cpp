// CGlobal: the services the main window calls at fixed moments.
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"

void CGlobal::ShowToolbarButtonsByRights()
{
    if (m_toolbarRightsShown) return;
    m_toolbarRightsShown = true;
    GetWindowHost().ShowToolbarButtonsByRights();
}
