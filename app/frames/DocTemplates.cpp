#include "app/frames/DocTemplates.h"

#include "platform/Resources.h"

CDocTemplates::CDocTemplates()
    : m_templates{{
          {128, "CMainFrame", "COrvixView", "Orvix", {}},
          {238, "CClockFrame", "CClockView", "Clock", {}},
          {240, "CMailMsgFrame", "CMailInView", "Messenger", {}},
          {244, "CActLogFrame", "CActivityLogView", "Activity Log", {}},
          {245, "COrderHistoryFrame", "COrderHistoryView", "Order History", {}},
          {246, "CFunDataFrame", "CFunDataView", "Fundamental Data", {}},
          {281, "CStockWatchFrame", "CStockWatchView", "Stock Watch", {}},
          {695, "CImbMonFrame", "CImbMonView", "Imbalance Monitor", {}},
          {301, "CDomeFrame", "CDomeView", "Futures", {}},
          {307, "CDeskFrame", "CDeskOrderView", "Order Desk Manager", {}},
          {136, "COrderMaintFrame", "COrderMaintView", "Order Maintenance", {}},
          {135, "CTradeMaintFrame", "CTradeMaintView", "Trade Maintenance", {}},
          {327, "CTopTenFrame", "CTopTenView", "Top Ten", {}},
          {330, "CLoeFrame", "CLoeView", "List Order Entry", {}},
          {352, "CAoeFrame", "CTmView", "Algo Order Entry", {}},
          {646, "CAlgoFrame", "CAlgoView", "Algo Order Entry", {}},
          {361, "CMdxFrame", "CMdxView", "Exchange Alerts", {}},
          {362, "CNewsFrame", "CNewsHeadlineView", "News", {}},
          {644, "CRssFeedFrame", nullptr, "RSS Feeds", {}},
          {696, "CSeekingAlphaFrame", "CSeekingAlphaListView", "Seeking Alpha", {}},
          {672, "CBOBFrame", "CBOBView", "Book of Brokers", {}},
          {366, "CTasFrame", "CTasGridView", "Time and Sales", {}},
          {375, "CScannerFrame", "CScannerView", "Scanner", {}},
          {367, "CAlertsFrame", "CAlertsView", "Alerts", {}},
          {386, "CTradeSumFrame", "CTradeSumView", "Trade Summary", {}},
          {376, "CLevelOneFrame", "CLevelOneView", "Level I", {}},
          {415, "CCardedTeFrame", "CCardedTeView", "Carded Trade Entry", {}},
          {377, "CMiniOeFrame", "CMiniOeView", "Mini", {}},
          {419, "CLevelTwoFrame", "CLevelTwoView", "Level II", {}},
          {416, "COptionsChainFrame", "COptionsChainView", "Options Chain", {}},
          {448, "COptionsOeFrame", "COptionsOeView", "Options Order Entry", {}},
          {482, "CPositionSummaryFrame", "CPositionSummaryView", "Position Summary", {}},
          {511, "CBasketFrame", "CBasketTopView", "Basket", {}},
          {239, "CSingleMonitorFrame", "CSingleMonitorView", "Trading Monitor", {}},
          {504, "COptionsRiskFrame", "COptionsRiskView", "Options Risk", {}},
          {633, "CLocateFrame", "CLocateView", "Locate Monitor", {}},
          {712, "CAcctValuesFrame", "CAcctValuesView", "Account Values", {}},
          {563, "CChartFrame", "CChartView", "Chart", {}},
      }}
{
}

const CDocTemplate* CDocTemplates::Find(quint32 resourceId) const
{
    for (const CDocTemplate& t : m_templates)
        if (t.m_resourceId == resourceId) return &t;
    return nullptr;
}

bool CDocTemplates::RegisterWindowKind(quint32 resourceId, CDocTemplate::FrameFactory create)
{
    for (CDocTemplate& t : m_templates) {
        if (t.m_resourceId == resourceId) {
            t.m_create = std::move(create);
            return true;
        }
    }
    return false;
}

QString CDocTemplates::DocString(const CDocTemplate& t)
{
    const QString text = LoadResString(t.m_resourceId);
    // A document string is "title\nname\n...": its second part names the kind.
    const QStringList parts = text.split(QLatin1Char('\n'));
    if (parts.size() > 1 && !parts[1].isEmpty()) return parts[1];
    if (!text.isEmpty() && parts.size() == 1) return text;
    return QString::fromLatin1(t.m_name);
}
