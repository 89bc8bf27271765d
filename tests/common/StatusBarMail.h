#pragma once
// A window's status bar with its mail pane (most often the bar's second): the blink shows "M" while
// mail waits, a double click on the pane opens the messenger, and with no mail left the pane is empty
// again.
#include <algorithm>

#include <QPoint>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "controls/JuxStatusBar.h"
#include "core/global/Global.h"
#include "platform/MessageIds.h"

// A double click on the pane (the mail pane) of window w's bar opens the messenger.
inline void ExpectPaneOpensTheMessenger(CBaseFrame* w, CJuxStatusBar* bar, int pane)
{
    // the panes laid out along the bar (the mail pane is not the first)
    ASSERT_TRUE(WaitFor([&] { return bar->GetItemRect(pane).left() > 0; }));
    const QPoint centre = bar->GetItemRect(pane).center();
    w->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(unsigned(centre.x()), unsigned(centre.y())));
    EXPECT_TRUE(WaitFor([] {
        return std::any_of(Global().m_allFrames.cbegin(), Global().m_allFrames.cend(),
                           [](const CBaseFrame* f) { return f->m_nWindowType == 108; });
    })) << "the messenger opens";
}

// Window w names pane of a bar as its mail pane, and a double click there (the bar shown first) opens
// the messenger.
inline void ExpectMailBarOpensTheMessenger(CBaseFrame* w, int pane)
{
    EXPECT_EQ(w->m_nMailPane, pane);
    auto* bar = dynamic_cast<CJuxStatusBar*>(w->MailBar());
    ASSERT_NE(bar, nullptr) << "the window names its mail bar";
    w->ShowControlBar(bar, true);
    ASSERT_NO_FATAL_FAILURE(ExpectPaneOpensTheMessenger(w, bar, w->m_nMailPane));
}

// The bar of window w with its two panes, the mail pane second; no mail waits once the steps end,
// however they end.
inline void ExpectMailPaneOpensTheMessenger(CBaseFrame* w, CJuxStatusBar* bar)
{
    ASSERT_EQ(bar->GetCount(), 2);
    const ScopeExit noMail([] { CBaseFrame::s_bNewMail = false; });
    CBaseFrame::s_bNewMail = true;
    w->OnBlink();
    EXPECT_EQ(bar->GetPaneText(1), "M");
    ASSERT_NO_FATAL_FAILURE(ExpectPaneOpensTheMessenger(w, bar, 1));
    CBaseFrame::s_bNewMail = false;
    w->OnBlink();
    EXPECT_EQ(bar->GetPaneText(1), "");
}
