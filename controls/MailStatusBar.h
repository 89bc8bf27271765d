#pragma once
// The status bar of the windows with a message pane: a stretching message pane and the
// 15-pixel mail pane (the frame's, CBaseFrame::SetMailPane: UpdateMailIndicator draws it, and a
// double click on it opens the messenger).
#include "platform/WindowMessages.h"

class CBaseFrame;
class CJuxStatusBar;

namespace MailStatusBar {

constexpr int MailPane = 1;

// Made hidden, owned by its window, its mail pane the frame's m_nMailPane; null when it cannot be made.
CJuxStatusBar* Create(CBaseFrame& frame);
// The same, shown when the frame's status bar switch (m_bShowStatusBar) is on.
CJuxStatusBar* CreateBySwitch(CBaseFrame& frame);
// With count message panes before the mail pane (pane count, 15 pixels, the frame's m_nMailPane), the
// message panes' sizes left to the caller; made as the frame's other bars are (not hidden); null when it
// cannot be made.
CJuxStatusBar* CreateWithPanes(CBaseFrame& frame, int count);

} // namespace MailStatusBar
