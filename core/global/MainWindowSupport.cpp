// CGlobal: the services the main window calls at fixed moments.
#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"

void CGlobal::ShowToolbarButtonsByRights()
{
    // Only the first call reaches the window host; later ones return here.
    if (m_toolbarRightsShown) return;
    m_toolbarRightsShown = true;
    GetWindowHost().ShowToolbarButtonsByRights();
}

void CGlobal::SubscribeStagedOrderSymbol(const QString& symbol)
{
    const QString trimmed = symbol.trimmed();
    if (trimmed.isEmpty()) return;
    CQuoteRqstMsg request;
    GetCache().SubscribeOrAskQuote(request, trimmed);
    // The request goes out only when the cache call left a symbol in it.
    if (!request.m_Sym.isEmpty()) GetCache().SendOwnQuoteRequest(request, true);
}

void CGlobal::CreateGdiResources()
{
    if (m_gdiResourcesCreated) return;
    m_gdiResourcesCreated = true;
    GetWindowHost().CreateDrawingResources();
}

void CGlobal::RefreshFuturesWindows()
{
    const bool flag = m_stationCfg.HasFuturesOeFlag();
    if (flag == m_futuresOeFlag) return;
    // Stored before any window closes, so a call made meanwhile with the same flag finds no change
    // and returns.
    m_futuresOeFlag = flag;
    CWindowHost& host = GetWindowHost();
    // The ladders open now, in list order; each reopens from the section it was saved in.
    QList<CBaseFrame*> ladders;
    for (CBaseFrame* frame : std::as_const(m_allFrames))
        if (host.FrameWindowType(frame) == 135) ladders.append(frame);
    int instance = 0;
    for (CBaseFrame* frame : std::as_const(ladders)) {
        if (!m_allFrames.contains(frame)) continue; // closed meanwhile
        // Counts only ladders still open, so section numbers have no gaps: of three ladders with
        // the second closed meanwhile, the third is saved and reopened as 2.
        ++instance;
        // Saving comes first because the close that follows writes nothing, and the reopened
        // window reads this section.
        host.SaveFrameState(frame, instance);
        host.CloseFrameWithoutSaving(frame);
        OpenDomeWindow(QString(), QString(), QString(), instance);
    }
}
