/*
 * Takes quotes into rows in two stages, so that a fast stream costs little drawing. OnRowMessage
 * stores only the numbers; RepaintRow later turns them into texts and has the list redraw that
 * row. The list holds no texts itself: its GetDispInfo fetches them through CellText. SetSymbols
 * uses the list without a check, so it must come after OnCreate has succeeded.
 */
#include "tests/windows/quotewatch/family/QuoteWatchFrame.h"

#include "core/global/DisplayNames.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/ListCtrl.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"

// The frame's virtual list: its texts are the frame's.
class CQuoteWatchList : public CListCtrl {
public:
    explicit CQuoteWatchList(const CQuoteWatchFrame& frame) : m_frame(frame) {}

protected:
    void GetDispInfo(NMLVDISPINFO& info) override
    {
        if ((info.item.mask & LVIF_TEXT) && info.item.pszText)
            *info.item.pszText = m_frame.CellText(info.item.iItem, info.item.iSubItem);
    }

private:
    const CQuoteWatchFrame& m_frame;
};

CQuoteWatchFrame::CQuoteWatchFrame()
{
    m_nWindowType = WindowType;
}

int CQuoteWatchFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    m_pList = new CQuoteWatchList(*this);
    m_pList->SetAutoDelete(true); // goes with the window
    // LVS_OWNERDATA makes the list virtual, so it asks GetDispInfo for its texts.
    if (!m_pList->Create(QString(), WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, QRect(), this, IDW_PANE_FIRST))
        return -1;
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

CListCtrl* CQuoteWatchFrame::List() const
{
    return m_pList;
}

void CQuoteWatchFrame::SetSymbols(const QStringList& symbols)
{
    // Every row starts afresh, even for a symbol that stays, so its prices are blank until the
    // next quote.
    m_rows.assign(size_t(symbols.size()), Row());
    for (int i = 0; i < symbols.size(); ++i)
        m_rows[size_t(i)].texts[ColSymbol] = symbols[i];
    m_pList->SetItemCount(int(symbols.size()));
    // Comes last, so that the rows exist before the base can report messages for them.
    SetQuoteSymbols(symbols);
}

const QString& CQuoteWatchFrame::CellText(int row, int column) const
{
    // Static, because a reference to it is returned.
    static const QString none;
    if (row < 0 || size_t(row) >= m_rows.size() || column < 0 || column >= ColumnCount) return none;
    return m_rows[size_t(row)].texts[size_t(column)];
}

bool CQuoteWatchFrame::OnRowMessage(int row, CBaseMsg& msg, void* item)
{
    // The cast turns a negative row into a huge number, so one comparison rejects both ends.
    if (size_t(row) >= m_rows.size()) return false;
    Row& r = m_rows[size_t(row)];
    // Generic, since the cache record and the message are different types with the same field
    // names.
    const auto take = [&r](const auto& quote) {
        r.bid = quote.m_BidPrice;
        r.ask = quote.m_AskPrice;
        r.last = quote.m_LastPrice;
        r.volume = quote.m_CumVolume;
        r.valid = true;
    };
    // The cache's record when there is one (quote updates, snapshot items), else the message itself.
    if (item)
        take(*static_cast<const CQuoteItem*>(item));
    else if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg))
        take(*quote);
    else
        return false;
    ++m_quotesTaken;
    return true;
}

void CQuoteWatchFrame::RepaintRow(int row)
{
    if (size_t(row) >= m_rows.size() || !m_pList) return;
    Row& r = m_rows[size_t(row)];
    // Without a quote the cells stay empty instead of showing 0.00.
    if (!r.valid) return;
    r.texts[ColBid] = QString::number(r.bid, 'f', 2);
    r.texts[ColAsk] = QString::number(r.ask, 'f', 2);
    r.texts[ColLast] = QString::number(r.last, 'f', 2);
    r.texts[ColVolume] = QString::number(r.volume);
    m_pList->Update(row);
}
