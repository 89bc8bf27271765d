#include "core/session/SessionWnd.h"

#include "core/global/Global.h"

LRESULT CSessionWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_global->OnSessionWindowMessage(message, wParam, lParam);
    return 0;
}

LRESULT CDataLinkWnd::WindowProc(UINT message, WPARAM, LPARAM lParam)
{
    // The call may delete this window with its connection: nothing of this after it.
    m_global->OnDataLinkMessage(m_socket, message, lParam);
    return 0;
}
