// The chain of an underlying: its request, its rows built from the option list, the months expanded
// around the money, the filters, and the quotes and positions that reach the rows.
#include <QDate>
#include <QFontMetrics>
#include <algorithm>
#include <map>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SwRow.h"
#include "platform/WallClock.h"
#include "platformgui/Edit.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/ServerObjects.h"
#include "windows/options/chain/OcCells.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/chain/OptionsChainView.h"
#include "platform/Appearance.h"
#include "windows/options/OcLook.h"

using namespace OcColumns;

namespace {

// Cuts a key symbol at its first space: "ABC 123" gives "ABC". A symbol without a space is its own
// root and comes back whole.
QString OcRootOf(const QString& keySymbol)
{
    const qsizetype space = keySymbol.indexOf(u' ');
    return space >= 0 ? keySymbol.left(space) : keySymbol;
}

// An empty share class comes back as "*", so a caller can rely on both outputs being filled for a
// loaded symbol; only an empty root means that nothing is loaded.
void OcSplit(const QString& symbol, QString& root, QString& shareClass)
{
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    if (shareClass.isEmpty()) shareClass = QStringLiteral("*");
}

// Service number 127 passes without a look at the enabled markets; for other numbers the market
// settings decide.
bool OcEntitled(qint32 quoteService)
{
    return quoteService == 127 || OrderEntryWindowOps().IsMarketEnabled(quoteService);
}

// The call's quote is asked first and the put's only when the call has none. 0 means that neither
// side has a quote, which is also what a month header gets, since it is inserted without options.
double OcStrikeOf(const CSwRow* call, const CSwRow* put)
{
    if (call && call->m_pQuote) return call->m_pQuote->m_StrikePrice;
    if (put && put->m_pQuote) return put->m_pQuote->m_StrikePrice;
    return 0;
}

// One quote can speak for the whole row because OnOptionList pairs only options of the same root,
// expiry and strike. Month headers have neither side and give null, so callers must test the
// result.
const CQuoteInfo* OcQuoteOf(const COcCpDescCell* cell)
{
    if (!cell) return nullptr;
    if (cell->m_pCall && cell->m_pCall->m_pQuote) return cell->m_pCall->m_pQuote;
    if (cell->m_pPut && cell->m_pPut->m_pQuote) return cell->m_pPut->m_pQuote;
    return nullptr;
}

// The month text of a row: its expiry ("YYYYMMDD").
QString OcMonthOf(const COcCpDescCell* cell)
{
    const CQuoteInfo* q = OcQuoteOf(cell);
    return q ? q->m_Maturity : QString();
}

} // namespace

// ---------------------------------------------------------------- rows

void COptionsChainView::ClearOptionRows()
{
    m_mapOptionRows.clear();
    m_rows.clear();
}

// Row 0 carries the column titles and is kept; the min leaves a grid that has no rows yet at zero
// instead of giving it one. The grid is cut before the options are freed because its cells point
// to them.
void COptionsChainView::ClearChain()
{
    m_dirtyRows.clear();
    if (m_chainGrid.IsCreated() || m_chainGrid.GetRowCount() > 0)
        m_chainGrid.SetRowCount(std::min(1, m_chainGrid.GetRowCount()));
    ClearOptionRows();
    m_oddRow.clear();
    RepaintGrids();
}

// Chain rows start at 1, as row 0 holds the titles. Null is a normal answer, for a row outside the
// grid or when there is no description column, and the row tests below turn it into false.
COcCpDescCell* COptionsChainView::DescCell(int row) const
{
    if (row < 1 || row >= m_chainGrid.GetRowCount() || m_nDescCol < 0) return nullptr;
    return m_chainGrid.GetCellAs<COcCpDescCell>(row, m_nDescCol);
}

bool COptionsChainView::IsMonthHeader(int row) const
{
    const COcCpDescCell* cell = DescCell(row);
    return cell && cell->m_bHeader;
}

// False for a row past the end as well as for a header, so the loops over a month's strikes stop
// at the next month or at the grid's end with this one test.
bool COptionsChainView::IsStrikeRow(int row) const
{
    const COcCpDescCell* cell = DescCell(row);
    return cell && !cell->m_bHeader;
}

// Walks up from the row, which may itself be the header. A row past the end starts from the last
// one; 0 means no header was found, which can't be mistaken for one because row 0 holds the
// titles.
int COptionsChainView::MonthHeaderOf(int row) const
{
    for (int r = std::min(row, m_chainGrid.GetRowCount() - 1); r >= 1; --r)
        if (IsMonthHeader(r)) return r;
    return 0;
}

void COptionsChainView::SetCallQuote(int row, CQuoteInfo* quote)
{
    if (COcCpDescCell* cell = DescCell(row); cell && cell->m_pCall) cell->m_pCall->m_pQuote = quote;
}

void COptionsChainView::SetPutQuote(int row, CQuoteInfo* quote)
{
    if (COcCpDescCell* cell = DescCell(row); cell && cell->m_pPut) cell->m_pPut->m_pQuote = quote;
}

// Goes by the spelling of the root: it must end in 7, 8 or 9, as "ABC7" does. The space in the key
// symbol is required too, so a plain symbol that happens to end in such a digit doesn't count.
bool COptionsChainView::IsMiniOption(const CSwRow& row)
{
    const QString& root = row.m_strChainText1;
    return row.m_strBaseSymbol.contains(u' ') && !root.isEmpty() &&
           (root.back() == u'7' || root.back() == u'8' || root.back() == u'9');
}

// Needs the quote for the contract size: an option without one is not taken for a jumbo, so
// IsOptionShown lets it through.
bool COptionsChainView::IsJumboOption(const CSwRow& row)
{
    return row.m_pQuote && row.m_pQuote->SharesPerContract() == 1000;
}

bool COptionsChainView::IsOptionShown(const CSwRow& row) const
{
    if (!m_settings.miniOptions && IsMiniOption(row)) return false;
    if (!m_settings.jumboOptions && IsJumboOption(row)) return false;
    return true;
}

// Only collects; the caller sends the request. A symbol the spread monitor uses is left out, since
// both panes live on the same quotes and dropping it here would take them from the monitor's leg.
void COptionsChainView::AddUnsubscribe(CQuoteRqstMsg& request, const CSwRow* option) const
{
    if (!option || option->m_strBaseSymbol.isEmpty() || m_frame.SpreadMonitorUses(option->m_strBaseSymbol)) return;
    request.AddSymbol(option->m_strBaseSymbol, QStringLiteral("O"));
}

// Adds one grid row for a strike or, when the text is not empty, a month header. The cells borrow
// the call and put pointers, so the options must outlive the row. Returns the row's index, or a
// negative number when the grid refused it.
int COptionsChainView::InsertChainRow(CSwRow* call, CSwRow* put, int at, const QString& text, bool hidden)
{
    const int row = m_chainGrid.InsertRow(at);
    if (row < 0) return row;
    // Height 0 is how the chain hides a strike. Redrawing, the zero-bid filter and
    // RefreshPositions test the height to tell whether a strike is on screen.
    if (hidden) m_chainGrid.SetRowHeight(row, 0);
    SetColumnFormats(row);
    for (int col = 0; col < m_chainGrid.GetColumnCount(); ++col) {
        // What a column shows is kept as item data in the title row, so the cells are built to
        // match whichever columns the grid has and in whichever order.
        const int kind = int(m_chainGrid.GetItemData(0, col));
        if (kind == DescKind) {
            m_chainGrid.SetCellType(row, col, GRID_RUNTIME_CLASS(COcCpDescCell));
            if (auto* cell = m_chainGrid.GetCellAs<COcCpDescCell>(row, col)) {
                cell->m_nKind = DescKind;
                cell->m_pCall = call;
                cell->m_pPut = put;
                cell->m_pView = this;
                cell->m_bHeader = !text.isEmpty();
                cell->m_dStrike = OcStrikeOf(call, put);
                if (const CQuoteInfo* q = OcQuoteOf(cell)) cell->m_nExpirationKind = q->ExpirationKind();
                if (cell->m_bHeader)
                    cell->SetHeaderText(text, cell->m_nExpirationKind);
                else
                    cell->SetHeaderText(QString(), 0);
            }
            continue;
        }
        m_chainGrid.SetCellType(row, col, GRID_RUNTIME_CLASS(COcCpCell));
        if (auto* cell = m_chainGrid.GetCellAs<COcCpCell>(row, col)) {
            cell->m_nKind = kind;
            cell->m_pCall = call;
            cell->m_pPut = put;
            cell->m_pView = this;
        }
    }
    return row;
}

// ---------------------------------------------------------------- replies

void COptionsChainView::OnQuoteReply(CQuoteRplyMsg& reply)
{
    if (reply.m_RqstId == -4) return;
    QString root, shareClass;
    OcSplit(m_pUnderlyingRow->m_strSymbol, root, shareClass);
    if (root.isEmpty()) return;
    CQuoteItem* first = reply.GetFirstItem();
    if (reply.m_Underlying.isEmpty()) {
        if (first && first->m_Symbol == root && first->m_Instrument != 'O')
            OnUnderlyingReply(*first);
        else
            OnOptionSnapshots(reply);
    } else if (reply.m_Underlying == root) {
        OnOptionList(reply);
    }
}

// Second step of a load: the quote is linked first, because LinkPosition does nothing without it
// and OnOptionList turns away a list while it is missing. Only then is the option list requested.
void COptionsChainView::OnUnderlyingReply(const CQuoteItem& item)
{
    CBaseCache& cache = GlobalCache();
    CSwRow& u = *m_pUnderlyingRow;
    // The cache is searched under the symbol with the "*" instrument and, if that finds nothing,
    // with the symbol taken as a complete key.
    u.m_pQuote = cache.FindQuoteInfo(u.m_strSymbol, u'*');
    if (!u.m_pQuote) u.m_pQuote = cache.FindQuoteInfoByKey(u.m_strSymbol);
    u.m_bEntitled = OcEntitled(item.m_QuoteService) ? CSwRow::BidAskEntitled : 0;
    LinkPosition(u, true);
    if (m_symbolBox.IsCreated()) {
        ShowSymbol(u.m_strSymbol);
        m_symbolBox.AddRecentSymbol();
    }
    AddSymbolTab(u.m_strSymbol);
    m_frame.UpdateTitle();
    if (IOcSpreadMonitor* spreads = m_frame.SpreadMonitor()) spreads->FilterByChainSymbol(u.m_strSymbol);
    m_l1Grid.Repaint();
    // A later snapshot of the underlying (a second request of its quote) keeps the chain built.
    if (!m_rows.empty()) return;
    // The list is asked for by root alone, without the share class, which is also what
    // OnQuoteReply compares the list's underlying with.
    QString root, shareClass;
    OcSplit(u.m_strSymbol, root, shareClass);
    m_frame.RequestOptionQuotes(root, true);
}

void COptionsChainView::ShowSymbol(const QString& symbol)
{
    if (!m_symbolBox.IsCreated()) return;
    m_symbolBox.SetWindowText(symbol);
    // Typed over next: a field that has the focus selects the whole symbol.
    CEdit* field = m_symbolBox.GetEditWnd();
    if (field && field->GetWidget() && field->GetWidget()->hasFocus()) field->SetSel(0, -1);
}

int COptionsChainView::VisibleRowHeight() const
{
    return m_chainGrid.GetDefaultRowHeight();
}

// This is where an expanded strike appears: ExpandMonth only requests quotes, and the row keeps
// height 0 until its snapshot arrives here. Symbols the chain doesn't hold, or whose quote the
// cache lacks, are passed over.
void COptionsChainView::OnOptionSnapshots(CQuoteRplyMsg& reply)
{
    // Emptied before the zero-bid filter runs, as ApplyZeroBidFilter adds the options it drops to
    // this same message.
    m_frame.m_msgOptionUnsubscribe.Reset();
    m_frame.m_msgOptionUnsubscribe.m_Level = 1;
    const int h = VisibleRowHeight();
    CBaseCache& cache = GlobalCache();
    m_chainGrid.HoldLayout(true);
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        const auto it = m_mapOptionRows.constFind(item->m_Symbol);
        if (it == m_mapOptionRows.constEnd()) continue;
        CSwRow* row = it.value();
        CQuoteInfo* quote = cache.FindQuoteInfo(row->m_strBaseSymbol, u'O');
        if (!quote) continue;
        // Linked again on each snapshot because the zero-bid filter may have set the pointer to
        // null; a strike it hid comes back this way.
        row->m_pQuote = quote;
        if (row->m_nIndex > 0 && row->m_nIndex < m_chainGrid.GetRowCount()) m_chainGrid.SetRowHeight(row->m_nIndex, h);
    }
    m_chainGrid.HoldLayout(false);
    m_frame.m_bCheckZeroBids = true;
}

// Builds the chain anew from the list: old rows go, missing cache records are made, options are
// paired into strikes, and FinishChainBuild sorts them and adds the months.
void COptionsChainView::OnOptionList(CQuoteRplyMsg& reply)
{
    // The list of a load that has been cleared since (the quote servers' registration loads the
    // underlying again): the new load's underlying reply asks for it again, and without its
    // quote the strikes around the money cannot be found.
    if (!m_pUnderlyingRow->m_pQuote) return;
    CBaseCache& cache = GlobalCache();
    // Written like the expiries, so comparing the texts compares the dates: "20240118" is less
    // than "20240119" and is left out, while an option that expires today stays. An empty expiry
    // is less than any date and is left out too.
    const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    std::map<QString, std::vector<CSwRow*>> byStrike;
    m_dirtyRows.clear();
    m_chainGrid.SetRowCount(std::min(1, m_chainGrid.GetRowCount()));
    ClearOptionRows();
    // A list the cache answered from its chain after the options' records were dropped (the
    // chain loaded again) makes the missing records anew. Only those: the kept list's prices are
    // older than what the records that stayed have streamed since.
    CQuoteRplyMsg missing;
    missing.m_SpecialInst = reply.m_SpecialInst;
    missing.m_Underlying = reply.m_Underlying;
    missing.m_Level = reply.m_Level;
    missing.m_Instrument = reply.m_Instrument;
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem())
        if (!cache.FindQuoteInfo(item->m_Symbol, u'O')) missing.AddItem(*item);
    // Must come before the loop below, which skips an option that has no record in the cache.
    if (missing.ItemCount() > 0) cache.ApplyQuoteReply(missing, nullptr, true);
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        CQuoteInfo* quote = cache.FindQuoteInfo(item->m_Symbol, u'O');
        if (!quote || quote->m_Maturity < today) continue;
        auto row = std::make_unique<CSwRow>();
        row->m_bEntitled = OcEntitled(item->m_QuoteService) ? CSwRow::BidAskEntitled : 0;
        row->m_strSymbol = CBaseCache::QuoteKey(item->m_Symbol, u'O');
        row->m_strBaseSymbol = item->m_Symbol;
        row->m_strChainText1 = OcRootOf(item->m_Symbol);
        row->m_pQuote = quote;
        // Root, expiry and strike together name one grid row. The root is part of it so that "ABC"
        // and "ABC7" at the same strike get rows of their own, and the fixed four decimals make
        // equal strikes give equal text.
        const QString key =
            row->m_strChainText1 + quote->m_Maturity + NumberFormat().FormatAmount(quote->m_StrikePrice, 4);
        byStrike[key].push_back(row.get());
        m_rows.push_back(std::move(row));
    }
    // Thousands of rows: laid out once, when all are in.
    m_chainGrid.HoldLayout(true);
    for (auto& [key, list] : byStrike) {
        // A pair is the most a row can hold. The options of such a strike get no cells, so they
        // can be freed below without leaving a pointer in the grid.
        if (list.size() > 2) continue;
        CSwRow* call = nullptr;
        CSwRow* put = nullptr;
        if (list[0]->m_pQuote->m_PutCall == 'C') {
            call = list[0];
            put = list.size() > 1 ? list[1] : nullptr;
        } else {
            put = list[0];
            call = list.size() > 1 ? list[1] : nullptr;
        }
        // Rows start hidden; a strike shows only once its month is expanded and its snapshot is
        // in.
        InsertChainRow(call, put, -1, QString(), true);
    }
    // A strike of more than two options shows none of them: their rows go.
    std::erase_if(m_rows, [&](const std::unique_ptr<CSwRow>& r) {
        // The key must be formed exactly as above to find its list again. Only the list's size may
        // be read here: some of its pointers may already belong to options freed earlier in this
        // pass.
        const QString key =
            r->m_strChainText1 + r->m_pQuote->m_Maturity + NumberFormat().FormatAmount(r->m_pQuote->m_StrikePrice, 4);
        return byStrike[key].size() > 2;
    });
    FinishChainBuild();
    m_chainGrid.HoldLayout(false);
}

// The order matters: month headers are placed by comparing neighbouring rows, so sorting comes
// first, and the columns are fitted after the headers have their texts.
void COptionsChainView::FinishChainBuild()
{
    // The map above ordered strikes as text, where "100" comes before "95"; here they are compared
    // as numbers within each expiry.
    m_chainGrid.SortRows([this](int a, int b) {
        const CQuoteInfo* x = OcQuoteOf(DescCell(a));
        const CQuoteInfo* y = OcQuoteOf(DescCell(b));
        if (!x || !y) return false;
        if (x->m_Maturity != y->m_Maturity) return x->m_Maturity < y->m_Maturity;
        return x->m_StrikePrice < y->m_StrikePrice;
    });
    InsertMonthHeaders();
    UpdateMonthHeaders();
    FitTextColumns();
    // Filled by the expansion below, which runs in collect mode, so the months opened at the start
    // go out as one request instead of one each.
    m_msgOptionSubscribe.Reset();
    m_msgOptionSubscribe.m_Object = ServerObjects::Quotes();
    m_msgOptionSubscribe.m_Level = 1;
    m_msgOptionSubscribe.m_Registering = true;
    m_msgOptionSubscribe.m_SnapQuote = true;
    // Needed before the request is sent, since the replies find their rows through this map, and
    // the headers have just shifted the strikes' row numbers.
    RebuildRowIndex();
    ExpandCollapseAll(true, m_settings.expanded, true);
    if (!m_msgOptionSubscribe.m_Sym.isEmpty())
        if (CWindowManager* manager = CWindowManager::Get())
            manager->SendQuoteRequest(m_msgOptionSubscribe, &m_frame, true, true);
    RebuildRowIndex();
}

// Runs from the bottom up so that an inserted header shifts only rows already passed. With strikes
// of January in rows 1 and 2 and of February in 3 and 4, the change is seen at row 2 and a header
// goes in at 3; the one after the loop goes in at 1, so the headers end up in rows 1 and 4.
void COptionsChainView::InsertMonthHeaders()
{
    QString below;
    int runTop = -1;
    for (int row = m_chainGrid.GetRowCount() - 1; row >= 1; --row) {
        const QString month = OcMonthOf(DescCell(row));
        if (runTop > 0 && month != below) InsertChainRow(nullptr, nullptr, runTop, below, false);
        below = month;
        runTop = row;
    }
    if (runTop > 0) InsertChainRow(nullptr, nullptr, runTop, below, false);
}

// A header takes its expiry and kind from the first call below it that has a quote.
// ApplyZeroBidFilter calls this again because it may have taken the quote from that call; a month
// with no quoted call keeps its present text.
void COptionsChainView::UpdateMonthHeaders()
{
    COcCpDescCell* header = nullptr;
    bool taken = false;
    for (int row = 1; row < m_chainGrid.GetRowCount(); ++row) {
        COcCpDescCell* cell = DescCell(row);
        if (!cell) continue;
        if (cell->m_bHeader) {
            header = cell;
            taken = false;
            continue;
        }
        if (header && !taken && cell->m_pCall && cell->m_pCall->m_pQuote) {
            header->SetHeaderText(cell->m_pCall->m_pQuote->m_Maturity, cell->m_pCall->m_pQuote->ExpirationKind());
            taken = true;
        }
    }
}

// Hidden strikes are measured as well, so expanding a month later doesn't call for wider columns.
void COptionsChainView::FitTextColumns()
{
    // The month texts and the symbols are shown whole: their columns widen to them (never narrower).
    const QFontMetrics fm(m_chainGrid.GetFont());
    // The unskinned build writes the descriptions in bold.
    const QFontMetrics descFm(IsUnskinnedBuild() ? OcBold(m_chainGrid.GetFont()) : m_chainGrid.GetFont());
    int desc = 0, sym = 0;
    for (int row = 1; row < m_chainGrid.GetRowCount(); ++row) {
        const COcCpDescCell* cell = DescCell(row);
        if (!cell) continue;
        if (cell->m_bHeader) {
            desc = std::max(desc, descFm.horizontalAdvance(cell->m_strHeaderText) + 14 + 8);
            continue;
        }
        for (const CSwRow* side : {cell->m_pCall, cell->m_pPut})
            if (side)
                sym = std::max(
                    sym, fm.horizontalAdvance(m_settings.symRoot ? side->m_strChainText1 : side->m_strBaseSymbol) + 8);
    }
    // A column of width 0 is hidden and stays so; a column index below 0 means the chain doesn't
    // have that column.
    auto widen = [this](int col, int width) {
        if (col >= 0 && m_chainGrid.GetColumnWidth(col) > 0 && m_chainGrid.GetColumnWidth(col) < width)
            m_chainGrid.SetColumnWidth(col, width);
    };
    widen(m_nDescCol, desc);
    widen(m_nCallCol[Sym], sym);
    widen(m_nPutCol[Sym], sym);
}

// Must follow any sorting or inserting of rows. The options' m_nIndex decides which row gets
// redrawn, and the neighbour searches start from it.
void COptionsChainView::RebuildRowIndex()
{
    m_mapOptionRows.clear();
    for (int row = 1; row < m_chainGrid.GetRowCount(); ++row) {
        COcCpDescCell* cell = DescCell(row);
        if (!cell || cell->m_bHeader) continue;
        for (CSwRow* side : {cell->m_pCall, cell->m_pPut}) {
            if (!side) continue;
            side->m_nIndex = row;
            m_mapOptionRows.insert(side->m_strBaseSymbol, side);
        }
    }
    ReshadeRows();
}

// ---------------------------------------------------------------- months and strikes

void COptionsChainView::ExpandMonth(int header, bool allStrikes, bool collect)
{
    CQuoteRqstMsg request;
    request.m_Level = 1;
    request.m_Registering = true;
    request.m_SnapQuote = true;
    request.m_FundamentalData = 1;
    CQuoteRqstMsg& target = collect ? m_msgOptionSubscribe : request;
    int end = header + 1;
    while (end < m_chainGrid.GetRowCount() && IsStrikeRow(end))
        ++end;
    const CQuoteInfo* uq = m_pUnderlyingRow->m_pQuote;
    // The first strike at or above the last price. If there is none, or the underlying has no
    // quote, it stays at the month's end and strikes are taken only downwards from the highest.
    int n = end;
    if (uq)
        for (int row = header + 1; row < end; ++row)
            if (const COcCpDescCell* cell = DescCell(row); cell && cell->m_dStrike >= uq->m_LastPrice) {
                n = row;
                break;
            }
    // The setting counts strikes on each side of the money, not in total: with strikes 95, 100,
    // 105 and 110, a last price of 102 and a setting of 1, 105 and 100 are taken. A negative
    // setting means up to 999 a side.
    const int d = allStrikes || m_settings.strikes < 0 ? 999 : m_settings.strikes;
    // True if at least one side was added. A strike whose options are all filtered out is not
    // counted, so the search goes on to the next one and the user still gets the number set.
    auto contribute = [&](int row) {
        const COcCpDescCell* cell = DescCell(row);
        bool any = false;
        for (const CSwRow* side : {cell->m_pCall, cell->m_pPut}) {
            if (!side || side->m_strBaseSymbol.isEmpty() || !IsOptionShown(*side)) continue;
            target.AddSymbol(side->m_strBaseSymbol, QStringLiteral("O"));
            any = true;
        }
        return any;
    };
    for (int row = n, taken = 0; row < end && taken < d; ++row)
        taken += contribute(row) ? 1 : 0;
    for (int row = n - 1, taken = 0; row > header && taken < d; --row)
        taken += contribute(row) ? 1 : 0;
    if (collect) return;
    if (!request.m_Sym.isEmpty()) {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(request, &m_frame, true, true);
    } else {
        m_chainGrid.Repaint();
    }
}

// Hides the strikes and drops their quotes. The header's m_bExpanded is left to the caller. When
// the station keeps option quotes, only the rows are hidden.
void COptionsChainView::CollapseMonth(int header)
{
    CQuoteRqstMsg request;
    request.m_Level = 1;
    request.m_FundamentalData = 1;
    for (int row = header + 1; row < m_chainGrid.GetRowCount() && IsStrikeRow(row); ++row) {
        m_chainGrid.SetRowHeight(row, 0);
        COcCpDescCell* cell = DescCell(row);
        for (CSwRow* side : {cell->m_pCall, cell->m_pPut}) {
            if (!side) continue;
            AddUnsubscribe(request, side);
        }
    }
    if (!request.m_Sym.isEmpty() && !COptionsChainFrame::KeepsOptionQuotes())
        if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(request, &m_frame);
    ReshadeRows();
    m_chainGrid.Repaint();
}

// The limit counts months from the top; a negative one means 999, and 0 touches none. Months past
// the limit are left as they are. Collapsing only hides the strikes here and leaves the quotes to
// a single call on the frame after the loop.
void COptionsChainView::ExpandCollapseAll(bool expand, int limit, bool collect)
{
    if (limit < 0) limit = 999;
    int headers = 0;
    for (int row = 1; row < m_chainGrid.GetRowCount() && headers < limit; ++row) {
        COcCpDescCell* cell = DescCell(row);
        if (!cell || !cell->m_bHeader) continue;
        ++headers;
        cell->m_bExpanded = expand;
        if (expand) {
            ExpandMonth(row, false, collect);
        } else {
            for (int r = row + 1; r < m_chainGrid.GetRowCount() && IsStrikeRow(r); ++r)
                m_chainGrid.SetRowHeight(r, 0);
        }
    }
    if (!expand) m_frame.RequestOptionQuotes(QString(), false);
    RepaintGrids();
}

void COptionsChainView::ToggleMonth(int row)
{
    COcCpDescCell* cell = DescCell(row);
    if (!cell || !cell->m_bHeader) return;
    cell->m_bExpanded = !cell->m_bExpanded;
    if (cell->m_bExpanded)
        ExpandMonth(row, false, false);
    else
        CollapseMonth(row);
    RepaintGrids();
}

// Works from a focus on the header or on any strike of the month. Collapsing first hides strikes
// that fall outside the new range; expanding alone would leave them on screen. The flag is set by
// hand because neither of the two calls touches it.
void COptionsChainView::ShowStrikesOfMonth(bool all)
{
    const CCellID focus = m_chainGrid.GetFocusCell();
    const int header = MonthHeaderOf(focus.row);
    if (header < 1) return;
    if (COcCpDescCell* cell = DescCell(header)) cell->m_bExpanded = true;
    CollapseMonth(header);
    ExpandMonth(header, all, false);
    RepaintGrids();
}

// A strike is hidden only when both sides lack a bid above zero, a missing side counting as
// lacking. With a call bid of 0 and a put bid of 0.05 the row stays, but the call loses its quote
// and is added to the options to drop. Strikes already hidden are skipped.
void COptionsChainView::ApplyZeroBidFilter()
{
    if (!m_settings.showZeroBids) {
        for (int row = 1; row < m_chainGrid.GetRowCount(); ++row) {
            COcCpDescCell* cell = DescCell(row);
            if (!cell || cell->m_bHeader || m_chainGrid.GetRowHeight(row) <= 0) continue;
            bool failed = true;
            for (CSwRow* side : {cell->m_pCall, cell->m_pPut}) {
                const bool fails = !side || !side->m_pQuote || !(side->m_pQuote->m_BidPrice > 0);
                if (!fails) {
                    failed = false;
                    continue;
                }
                if (side && side->m_pQuote) {
                    side->m_pQuote = nullptr;
                    AddUnsubscribe(m_frame.m_msgOptionUnsubscribe, side);
                }
            }
            if (failed) m_chainGrid.SetRowHeight(row, 0);
        }
    }
    UpdateMonthHeaders();
    RefreshPositions();
    RepaintGrids();
}

// ---------------------------------------------------------------- updates

void COptionsChainView::MarkDirty(const CSwRow* row)
{
    if (row == m_pUnderlyingRow.get())
        m_frame.m_bRedrawUnderlying = true;
    else if (row && row->m_nIndex > 0)
        m_dirtyRows.insert(row->m_nIndex);
}

void COptionsChainView::OnQuoteUpdate(const CQuoteMsg& update)
{
    if (!OcEntitled(update.m_QuoteService)) return;
    CSwRow* row = m_mapOptionRows.value(update.m_Symbol);
    if (!row) {
        // The underlying may be loaded as a plain symbol or as a key with the "*" share class, so
        // both spellings are tried.
        if (update.m_Symbol != m_pUnderlyingRow->m_strSymbol &&
            CBaseCache::QuoteKey(update.m_Symbol, u'*') != m_pUnderlyingRow->m_strSymbol)
            return;
        row = m_pUnderlyingRow.get();
    }
    // Comes before the highlight test, since a changed price must be drawn even when highlights
    // don't run out.
    MarkDirty(row);
    if (!m_settings.finiteHilite) return;
    const int duration = m_settings.hiliteDuration;
    // A trade (or a trade before or after the session while such trades count), a trade size; a bid or
    // ask change or its size (a size is carried when not negative).
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Without a settings store, trades outside the session count.
    const bool prePost = !store || store->m_PrePostTrades;
    const quint8 flags = update.m_ValidFlags[0];
    if ((flags & 0x01) || ((flags & 0x40) && prePost) || update.m_LastSize >= 0 ||
        (prePost && update.m_ExtLastSize >= 0))
        row->m_nFlashLast = duration;
    if ((flags & 0x02) || update.m_BidSize >= 0) row->m_nFlashBid = duration;
    if ((flags & 0x04) || update.m_AskSize >= 0) row->m_nFlashAsk = duration;
}

// Each call takes one off the running counters, so a duration of 3 ends on the third call. Only
// the step from 1 to 0 marks the row, to have it drawn once more without the highlight; counters
// at 0 stay there.
void COptionsChainView::TickHighlights()
{
    if (!m_settings.finiteHilite) return;
    auto tick = [this](CSwRow& row) {
        bool ended = false;
        for (qint32* c : {&row.m_nFlashLast, &row.m_nFlashBid, &row.m_nFlashAsk, &row.m_nFlashHigh, &row.m_nFlashLow,
                          &row.m_nFlashAlert})
            if (*c > 0 && --*c == 0) ended = true;
        if (ended) MarkDirty(&row);
    };
    for (const std::unique_ptr<CSwRow>& row : m_rows)
        tick(*row);
    tick(*m_pUnderlyingRow);
}

// A number may be out of date if rows were removed since it was noted, hence the range check.
// Hidden rows are dropped from the set, not kept for later.
void COptionsChainView::RedrawDirtyRows()
{
    for (int row : m_dirtyRows) {
        if (row <= 0 || row >= m_chainGrid.GetRowCount() || m_chainGrid.GetRowHeight(row) <= 0) continue;
        m_chainGrid.RedrawRow(row);
    }
    m_dirtyRows.clear();
}

// ---------------------------------------------------------------- positions

void COptionsChainView::LinkPosition(CSwRow& row, bool relink)
{
    if (!row.m_pQuote) return;
    CBaseCache& cache = GlobalCache();
    // Told apart by address: the underlying's row is not one of m_rows, and its symbol and
    // instrument come from its quote instead of the option's key.
    const bool option = &row != m_pUnderlyingRow.get();
    const QString sym = option ? row.m_strBaseSymbol : row.m_pQuote->m_Symbol;
    const char instrument = option ? 'O' : row.m_pQuote->m_Instrument;
    if (relink) {
        row.m_pPosition = nullptr;
        row.m_pAcctPosition = nullptr;
    }
    if (!m_strAccount.isEmpty()) {
        if (!row.m_pAcctPosition) row.m_pAcctPosition = cache.FindPosition(m_strAccount, sym, instrument);
        if (row.m_pAcctPosition) MarkDirty(&row);
        return;
    }
    if (!row.m_pPosition) {
        // Totals are filed under the symbol, a dash and the instrument letter, so an option's key
        // ends in "-O".
        const QString key = sym + QLatin1Char('-') + QLatin1Char(instrument);
        const auto it = cache.m_symbolTotals.find(QStringView(key));
        if (it != cache.m_symbolTotals.end()) row.m_pPosition = it->second.get();
    }
    if (row.m_pPosition) MarkDirty(&row);
}

// The message serves only to find the row; the figures come from the cache's record. The row is
// marked even if no position was found, so that the change is drawn.
void COptionsChainView::OnPositionMsg(const CPositionMsg& msg)
{
    CSwRow* row = m_mapOptionRows.value(msg.m_Sym);
    if (!row && m_pUnderlyingRow->m_pQuote && m_pUnderlyingRow->m_pQuote->m_Symbol == msg.m_Sym)
        row = m_pUnderlyingRow.get();
    if (!row) return;
    LinkPosition(*row, false);
    MarkDirty(row);
}

// Fills in positions for strikes on screen that have none yet, without replacing existing links.
// ApplyAccount is the one for a changed account.
void COptionsChainView::RefreshPositions()
{
    for (const std::unique_ptr<CSwRow>& row : m_rows)
        if (row->m_pQuote && row->m_nIndex > 0 && m_chainGrid.GetRowHeight(row->m_nIndex) > 0)
            LinkPosition(*row, false);
    LinkPosition(*m_pUnderlyingRow, false);
}

// Covers hidden strikes too and relinks them: they would otherwise show the former account's
// position when their month is expanded.
void COptionsChainView::ApplyAccount()
{
    for (const std::unique_ptr<CSwRow>& row : m_rows)
        if (row->m_pQuote) LinkPosition(*row, true);
    LinkPosition(*m_pUnderlyingRow, true);
    RepaintGrids();
}

// The rows only borrow these pointers from the cache, so they must be cleared before its records
// go. Nothing is redrawn here; the next LinkPosition looks them up again.
void COptionsChainView::ForgetPositions()
{
    for (const std::unique_ptr<CSwRow>& row : m_rows)
        row->m_pPosition = nullptr, row->m_pAcctPosition = nullptr;
    m_pUnderlyingRow->m_pPosition = nullptr;
    m_pUnderlyingRow->m_pAcctPosition = nullptr;
}

// ---------------------------------------------------------------- neighbours for the spread monitor

namespace {

// The row's option asked for: the call, else the put.
CSwRow* OcAsked(const COcCpDescCell* cell, bool call)
{
    if (!cell || cell->m_bHeader) return nullptr;
    return call ? cell->m_pCall : cell->m_pPut;
}

} // namespace

// Relies on the sort by expiry, then strike: the first quoted option of another expiry ends the
// search. Headers and options without a quote are passed over. The root must match because "ABC"
// and "ABC7" can have strikes in the same month.
CSwRow* COptionsChainView::NextStrikeSameExpiry(const CSwRow* option, bool call) const
{
    if (!option || !option->m_pQuote) return nullptr;
    const CQuoteInfo& q = *option->m_pQuote;
    for (int row = option->m_nIndex + 1; row < m_chainGrid.GetRowCount(); ++row) {
        CSwRow* asked = OcAsked(DescCell(row), call);
        if (!asked || !asked->m_pQuote) continue;
        if (asked->m_pQuote->m_Maturity != q.m_Maturity) return nullptr;
        if (asked->m_strChainText1 == option->m_strChainText1 && asked->m_pQuote->m_StrikePrice > q.m_StrikePrice)
            return asked;
    }
    return nullptr;
}

// The same search upwards, so the first match is the nearest lower strike.
CSwRow* COptionsChainView::PrevStrikeSameExpiry(const CSwRow* option, bool call) const
{
    if (!option || !option->m_pQuote) return nullptr;
    const CQuoteInfo& q = *option->m_pQuote;
    for (int row = option->m_nIndex - 1; row >= 1; --row) {
        CSwRow* asked = OcAsked(DescCell(row), call);
        if (!asked || !asked->m_pQuote) continue;
        if (asked->m_pQuote->m_Maturity != q.m_Maturity) return nullptr;
        if (asked->m_strChainText1 == option->m_strChainText1 && asked->m_pQuote->m_StrikePrice < q.m_StrikePrice)
            return asked;
    }
    return nullptr;
}

// Doesn't stop at the end of a month: from a strike of 100 it takes the first later expiry that
// has a higher one, so if February ends at 100 and March has 105, the March option is returned.
CSwRow* COptionsChainView::NextHigherStrikeLaterExpiry(const CSwRow* option, bool call) const
{
    if (!option || !option->m_pQuote) return nullptr;
    const CQuoteInfo& q = *option->m_pQuote;
    for (int row = option->m_nIndex + 1; row < m_chainGrid.GetRowCount(); ++row) {
        CSwRow* asked = OcAsked(DescCell(row), call);
        if (asked && asked->m_pQuote && asked->m_pQuote->m_Maturity > q.m_Maturity &&
            asked->m_pQuote->m_StrikePrice > q.m_StrikePrice && asked->m_strChainText1 == option->m_strChainText1)
            return asked;
    }
    return nullptr;
}

CSwRow* COptionsChainView::SameStrikeLaterExpiry(const CSwRow* option, bool call) const
{
    if (!option || !option->m_pQuote) return nullptr;
    const CQuoteInfo& q = *option->m_pQuote;
    for (int row = option->m_nIndex + 1; row < m_chainGrid.GetRowCount(); ++row) {
        CSwRow* asked = OcAsked(DescCell(row), call);
        // Strikes are doubles, so they are compared with a tolerance instead of for exact
        // equality.
        if (asked && asked->m_pQuote && asked->m_pQuote->m_Maturity > q.m_Maturity &&
            std::abs(asked->m_pQuote->m_StrikePrice - q.m_StrikePrice) < 1e-10 &&
            asked->m_strChainText1 == option->m_strChainText1)
            return asked;
    }
    return nullptr;
}

// Finds the row through m_nIndex, then compares pointers, so an option that its row's cell doesn't
// hold gives null instead of a stranger's other side. The option returned may itself have no
// quote.
CSwRow* COptionsChainView::OtherSide(const CSwRow* option) const
{
    if (!option || !option->m_pQuote) return nullptr;
    const COcCpDescCell* cell = DescCell(option->m_nIndex);
    if (!cell) return nullptr;
    return cell->m_pCall == option ? cell->m_pPut : cell->m_pPut == option ? cell->m_pCall : nullptr;
}
