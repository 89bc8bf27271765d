/*
 * Makes a quote window's two-pane status bar, hidden at first, and turns a double click on its
 * mail pane into the main window's messenger command. The window passes its mouse messages to the
 * second function, whose true means the click was used.
 */
#include "windows/quotes/QuotesStatusBar.h"

#include <QPoint>
#include <iterator>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "controls/JuxStatusBar.h"
#include "platform/ResourceIds.h"

namespace QuotesStatusBar {

CJuxStatusBar* Create(CBaseFrame& frame)
{
    auto* bar = new CJuxStatusBar;
    bar->SetAutoDelete(true);
    static const UINT indicators[] = {ID_SEPARATOR, CBaseFrame::ID_INDICATOR_MAIL};
    if (!bar->Create(&frame) || !bar->SetIndicators(indicators, int(std::size(indicators)))) return nullptr;
    bar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    bar->SetPaneInfo(MailPane, CBaseFrame::ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
    frame.ShowControlBar(bar, false);
    return bar;
}

bool OpenMessengerOnMailPane(CJuxStatusBar* bar, UINT message, LPARAM lParam)
{
    if (message != WM_LBUTTONDBLCLK || !bar) return false;
    // The casts to short keep the sign, so a point left of or above the bar stays negative.
    QPoint at(short(LOWORD(lParam)), short(HIWORD(lParam)));
    if (bar->HitTestPane(&at) != MailPane) return false;
    if (CWindowManager* manager = CWindowManager::Get())
        if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
    return true;
}

} // namespace QuotesStatusBar
