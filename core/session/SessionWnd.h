#pragma once
// The session's own receivers of connection notices. CSessionWnd takes what the
// quote connections and the route measurement post, and the session's deferred
// steps; CDataLinkWnd takes the notices of one data-server connection and goes with
// it, so that a notice still on its way when the connection is deleted is dropped.
#include "platform/MessageIds.h"
#include "platform/WindowMessages.h"

class CGlobal;
class CDataSocket;

class CSessionWnd : public CMsgProc {
public:
    explicit CSessionWnd(CGlobal* global) : m_global(global) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGlobal* m_global;
};

class CDataLinkWnd : public CMsgProc {
public:
    CDataLinkWnd(CGlobal* global, CDataSocket* socket) : m_global(global), m_socket(socket) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGlobal* m_global;
    CDataSocket* m_socket;
};
