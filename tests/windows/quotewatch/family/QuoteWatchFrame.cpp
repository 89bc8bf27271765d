#include "tests/windows/quotewatch/family/QuoteWatchFrame.h"

#include "core/global/DisplayNames.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/ListCtrl.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"

CQuoteWatchFrame::CQuoteWatchFrame()
{
    m_nWindowType = WindowType;
}

int CQuoteWatchFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    m_pList = new CListCtrl;
    if (!m_pList->Create(QString(), WS_CHILD | WS_VISIBLE, QRect(), this, IDW_PANE_FIRST)) return -1;
    m_pList->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_pList->InsertColumn(ColSymbol, QStringLiteral("Symbol"), LVCFMT_LEFT, 90);
    m_pList->InsertColumn(ColBid, QStringLiteral("Bid"), LVCFMT_RIGHT, 80);
    m_pList->InsertColumn(ColAsk, QStringLiteral("Ask"), LVCFMT_RIGHT, 80);
    m_pList->InsertColumn(ColLast, QStringLiteral("Last"), LVCFMT_RIGHT, 80);
    m_pList->InsertColumn(ColVolume, QStringLiteral("Volume"), LVCFMT_RIGHT, 100);
    SetClient(m_pList);
    PlaceFromSection(QSize(460, 300));
    return 0;
}

void CQuoteWatchFrame::InitFrame()
{
    SetFrameTitle(CDisplayNames::GetWindowTypeName(m_nWindowType));
    ReadSection();
}

void CQuoteWatchFrame::SetSymbols(const QStringList& symbols)
{
    m_rows.assign(size_t(symbols.size()), Row());
    m_pList->DeleteAllItems();
    for (int i = 0; i < symbols.size(); ++i)
        m_pList->InsertItem(i, symbols[i]);
    SetQuoteSymbols(symbols);
}

bool CQuoteWatchFrame::OnRowMessage(int row, CBaseMsg& msg, void* item)
{
    if (size_t(row) >= m_rows.size()) return false;
    Row& r = m_rows[size_t(row)];
    // The cache's record when there is one (quote updates, snapshot items), else the message itself.
    if (item) {
        const auto* quote = static_cast<const CQuoteItem*>(item);
        r = {quote->m_BidPrice, quote->m_AskPrice, quote->m_LastPrice, quote->m_CumVolume, true};
    } else if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg)) {
        r = {quote->m_BidPrice, quote->m_AskPrice, quote->m_LastPrice, quote->m_CumVolume, true};
    } else {
        return false;
    }
    ++m_quotesTaken;
    return true;
}

void CQuoteWatchFrame::RepaintRow(int row)
{
    if (size_t(row) >= m_rows.size() || !m_pList) return;
    const Row& r = m_rows[size_t(row)];
    if (!r.valid) return;
    m_pList->SetItemText(row, ColBid, QString::number(r.bid, 'f', 2));
    m_pList->SetItemText(row, ColAsk, QString::number(r.ask, 'f', 2));
    m_pList->SetItemText(row, ColLast, QString::number(r.last, 'f', 2));
    m_pList->SetItemText(row, ColVolume, QString::number(r.volume));
}
