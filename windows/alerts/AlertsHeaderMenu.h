#pragma once
// The right button on a column header of an alerts-family window stands in for its caption: a
// drag moves the window, a click in place opens the window's menu (what fill puts in, then the
// menu bar's View popup as the fifth entry); the menu's texts are kept in shown for tests.
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "app/frames/BaseFrame.h"
#include "platform/WindowMessages.h"

class CListCtrl;
class CMenu;
class CWindowDrag;
class CWnd;
class QMainWindow;
struct MSG;

bool TrackHeaderRightButton(QMainWindow& window, CWnd& target, CWindowDrag& drag, const MSG& msg,
                            std::initializer_list<CListCtrl*> lists, const std::function<void(CMenu&)>& fill,
                            UINT menuBar, UINT viewText, QStringList& shown);
// The same with the frame's right-click menu (CBaseFrame::AppendRightClickMenu) as what fill puts in,
// the View popup taken from that menu's menu bar.
bool TrackHeaderRightButton(CBaseFrame& frame, CWindowDrag& drag, const MSG& msg,
                            std::initializer_list<CListCtrl*> lists, const CBaseFrame::CRightClickMenu& menu,
                            UINT viewText, QStringList& shown);
