/*
 * Builds a frame's status bar with the mail pane last and registers that pane with the frame
 * through SetMailPane. The pane index given there has to match the pane's place in the indicator
 * array.
 */
#include "controls/MailStatusBar.h"

#include <iterator>
#include <vector>

#include "app/frames/BaseFrame.h"
#include "controls/JuxStatusBar.h"
#include "platform/ResourceIds.h"

namespace MailStatusBar {

CJuxStatusBar* Create(CBaseFrame& frame)
{
    auto* bar = new CJuxStatusBar;
    bar->SetAutoDelete(true);
    static const UINT indicators[] = {ID_SEPARATOR, CBaseFrame::ID_INDICATOR_MAIL};
    if (!bar->Create(&frame) || !bar->SetIndicators(indicators, int(std::size(indicators)))) return nullptr;
    bar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    bar->SetPaneInfo(MailPane, CBaseFrame::ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
    // Hidden here; CreateBySwitch shows it again when the frame's switch is on.
    frame.ShowControlBar(bar, false);
    frame.SetMailPane(bar, MailPane);
    return bar;
}

CJuxStatusBar* CreateWithPanes(CBaseFrame& frame, int count)
{
    auto* bar = new CJuxStatusBar;
    bar->SetAutoDelete(true);
    // With count 2 the array is separator, separator, mail, so the mail pane's index equals count.
    std::vector<UINT> indicators(size_t(count), ID_SEPARATOR);
    indicators.push_back(CBaseFrame::ID_INDICATOR_MAIL);
    if (!bar->Create(&frame) || !bar->SetIndicators(indicators.data(), int(indicators.size()))) return nullptr;
    bar->SetPaneInfo(count, CBaseFrame::ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
    frame.SetMailPane(bar, count);
    return bar;
}

CJuxStatusBar* CreateBySwitch(CBaseFrame& frame)
{
    CJuxStatusBar* bar = Create(frame);
    if (bar && frame.m_bShowStatusBar) frame.ShowControlBar(bar, true);
    return bar;
}

} // namespace MailStatusBar
