#include "windows/algo/AlgoOeQuoteBar.h"

#include "core/trading/SwRow.h"
#include "platform/ResourceIds.h"
#include "windows/algo/AlgoOeFrame.h"
#include "windows/algo/AlgoOeView.h"
#include "windows/algo/AlgoOeWindowIds.h"

using namespace AlgoOeWindowIds;

bool CAlgoQuoteBar::Create(CAlgoFrame* frame)
{
    m_frame = frame;
    return CreateBar(frame, IddAlgoOeQuoteBar, IdcAlgoOeQuoteList, IdwAlgoOeQuoteBar);
}

CSwRow* CAlgoQuoteBar::BarRow() const
{
    return m_frame ? &m_frame->QuoteRow() : nullptr;
}

QuoteBarHilite CAlgoQuoteBar::BarHilite() const
{
    return m_frame->Hilite();
}

const COLORREF* CAlgoQuoteBar::BarColours() const
{
    return CAlgoFrame::QuoteBarColours;
}

QString CAlgoQuoteBar::BarSection() const
{
    return m_frame ? m_frame->Section() : QString();
}

qint32 CAlgoQuoteBar::BarPosition() const
{
    return m_frame->PositionQty();
}

void CAlgoQuoteBar::PutPrice(const QString& text)
{
    if (CAlgoView* view = m_frame->View()) view->SelectText(IdcAlgoOePrice, text);
}

void CAlgoQuoteBar::PutSide(UINT sideText)
{
    CAlgoView* view = m_frame->View();
    if (!view) return;
    view->SetSideCode(sideText == IDS_SIDE_BUY    ? QStringLiteral("BUY")
                      : sideText == IDS_SIDE_SELL ? QStringLiteral("SELL")
                                                  : QStringLiteral("SSHRT"));
}

// The row's state bits are its entitlements: bit 0 stands for no trades, bit 1 for no quotes of the
// symbol's market to this station.
bool CAlgoQuoteBar::RowInactive(const CSwRow& row) const
{
    return !(row.m_bFlags & CSwRow::TradeEntitled);
}

bool CAlgoQuoteBar::RowMarked(const CSwRow& row) const
{
    return !(row.m_bEntitled & CSwRow::BidAskEntitled);
}

void CAlgoQuoteBar::MarkBarChanged()
{
    m_frame->MarkQuoteChanged();
}

int CAlgoQuoteBar::DefaultWidth(int column) const
{
    const int inner = InnerListWidth();
    const int w = inner / 6;
    const int r = inner % 6;
    switch (column) {
    case ColSym: return w;
    case ColLast: return w + 4;
    case ColChg: return std::max(0, w - 4);
    case ColBid:
    case ColAsk: return std::max(0, w - 1);
    case ColVol: return w + r;
    default: return 0;
    }
}
