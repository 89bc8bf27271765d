#include "windows/orderentry/L1QuoteDlgBar.h"

#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "platform/Resources.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

bool CL1QuoteDlgBar::Create(CLevelOneFrame* frame)
{
    // Set before CreateBar, as the hooks work through this pointer.
    m_frame = frame;
    return CreateBar(frame, IddL1QuoteBar, IdcL1QuoteList, IdwL1QuoteBar);
}

CSwRow* CL1QuoteDlgBar::BarRow() const
{
    return m_frame ? &m_frame->QuoteRow() : nullptr;
}

// Builds a fresh copy on each call, so a changed frame setting is in the next one. Needs a frame.
QuoteBarHilite CL1QuoteDlgBar::BarHilite() const
{
    const CLevelOneFrame& f = *m_frame;
    QuoteBarHilite h;
    h.type = f.m_HiliteType;
    h.mode = f.m_Hilite;
    h.basedOn = f.m_BasedOn;
    h.duration = f.m_HiliteDuration;
    h.finite = f.m_FiniteHilite;
    h.symbol = f.m_HiliteSymbol;
    h.last = f.m_HiliteLast;
    h.bidAsk = f.m_HiliteBidAsk;
    h.hiLow = f.m_HiliteHiLow;
    h.alerts = f.m_HiliteAlerts;
    h.buy = f.m_HiliteBuy;
    h.sell = f.m_HiliteSell;
    h.opgInd = f.m_HiliteOpgInd;
    h.buyDay = f.m_HiliteBuyDay;
    h.sellDay = f.m_HiliteSellDay;
    return h;
}

const COLORREF* CL1QuoteDlgBar::BarColours() const
{
    return m_frame->m_quoteBarColors;
}

QString CL1QuoteDlgBar::BarSection() const
{
    return m_frame ? m_frame->m_strSection : QString();
}

qint32 CL1QuoteDlgBar::BarPosition() const
{
    return m_frame->m_position;
}

void CL1QuoteDlgBar::PutPrice(const QString& text)
{
    if (CPriceSpinCombo* combo = m_frame->GetPriceCombo()) combo->SetWindowText(text);
}

void CL1QuoteDlgBar::PutSide(UINT sideText)
{
    if (CBuySellCombo* combo = m_frame->GetSideCombo())
        combo->SetCurSel(combo->FindStringExact(-1, LoadResString(sideText)));
    // Selecting in code is followed by an explicit colour update, so the colours match the new
    // side.
    m_frame->UpdateSideColors();
}

void CL1QuoteDlgBar::MarkBarChanged()
{
    m_frame->m_quoteChanged = true;
}
