#include "windows/leveltwo/LevelTwoFrame.h"

#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2HkButtonBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/LevelTwoView.h"

CLevelTwoFrame::CLevelTwoFrame()
    : m_barLevelOne(std::make_unique<CLevelOneDlgBar>()),
      m_barOrderEntry(std::make_unique<COrderEntryDlgBar>()),
      m_barBbo(std::make_unique<CBboDlgBar>()),
      m_barOpenOrders(std::make_unique<COpenOrdersBar>()),
      m_barHotButtons(std::make_unique<CL2HkButtonBar>()),
      m_barStatus(std::make_unique<CL2StatusDlgBar>()),
      m_barExQuote(std::make_unique<CL2ExQuoteBar>()),
      m_barDepth(std::make_unique<CL2DepthBar>()),
      m_barDesk(std::make_unique<CL2DeskBar>()),
      m_barCanadian(std::make_unique<CL2CanadianBar>())
{
}

CLevelTwoFrame::~CLevelTwoFrame() = default;
