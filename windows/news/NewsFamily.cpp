/*
 * Ties each news window type to a function that creates a new frame of it, so the application can
 * open a window from its type value alone.
 */
#include "windows/news/NewsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/news/FunDataFrame.h"
#include "windows/news/NewsFeedFrame.h"
#include "windows/news/NewsFrame.h"
#include "windows/news/RssFrame.h"
#include "windows/news/ScannerFrame.h"

void RegisterNewsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CScannerFrame::WindowType, [] { return new CScannerFrame; });
    app.RegisterWindowKind(CRssFeedFrame::WindowType, [] { return new CRssFeedFrame; });
    app.RegisterWindowKind(CNewsFeedFrame::WindowType, [] { return new CNewsFeedFrame; });
    app.RegisterWindowKind(CNewsFrame::WindowType, [] { return new CNewsFrame; });
    app.RegisterWindowKind(CFunDataFrame::WindowType, [] { return new CFunDataFrame; });
}
