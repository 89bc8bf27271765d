// CDomeView's book layout (the bid and ask panels in place of the ladder) and the symbol box's
// contract tree.
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "controls/ComboTree.h"
#include "controls/GridCtrl.h"
#include "controls/NumpadDlg.h"
#include "app/frames/ModalDialog.h"
#include "core/cache/BaseCache.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/Resources.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomeContractTree.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeIds.h"
#include "windows/futures/DomePrices.h"
#include "windows/futures/DomeView.h"

namespace {

constexpr UINT kBookPanelTitles[CDomeSettings::PanelKindCount] = {
    DomeIds::IdsDomeColPrice, DomeIds::IdsDomeColSize, DomeIds::IdsDomeColTotal, DomeIds::IdsDomeColCode,
    DomeIds::IdsDomeColBrokerName};
// Widths of the columns a section leaves unsaved, in digits.
constexpr int kBookPanelChars[CDomeSettings::PanelKindCount] = {7, 5, 6, 5, 12};
constexpr UINT kBookPanelFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// The Code and Broker Name cells.
constexpr UINT kBookPanelTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

const CGridCellClass* BookPanelCellClass(int kind)
{
    switch (kind) {
    case CDomeSettings::PanelPrice: return GRID_RUNTIME_CLASS(CDomePriceCell);
    case CDomeSettings::PanelSize: return GRID_RUNTIME_CLASS(CDomeQtyCell);
    case CDomeSettings::PanelTotal: return GRID_RUNTIME_CLASS(CDomeTotalCell);
    default: return GRID_RUNTIME_CLASS(CDomeCell);
    }
}

} // namespace

bool CDomeView::CreateBookPanels()
{
    for (bool bid : {true, false}) {
        auto* panel = new CGridCtrl;
        if (!panel->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(), this, bid ? BidPanelId : AskPanelId))
            return false;
        panel->SetEditable(false);
        panel->SetDefaultRowHeight(QFontMetrics(panel->GetFont()).height() + 3);
        m_panels[bid ? 0 : 1] = panel;
        MapNotifyMsg(bid ? BidPanelId : AskPanelId, NM_CLICK, [this, bid](NMHDR* hdr, LRESULT*) {
            PriceFromPanelClick(bid, reinterpret_cast<const NM_GRIDVIEW*>(hdr)->iRow);
        });
    }
    return true;
}

void CDomeView::SetUpPanelColumns(bool bid)
{
    CGridCtrl* panel = Panel(bid);
    if (!panel) return;
    const CDomeSettings::PanelColumns& columns = bid ? m_settings.m_bidColumns : m_settings.m_askColumns;
    const int digitWidth = QFontMetrics(panel->GetFont()).horizontalAdvance(QLatin1Char('0'));
    panel->SetDefaultColours(m_settings.m_crText, m_settings.m_crBack);
    panel->SetRowCount(1);
    panel->SetFixedRowCount(1);
    panel->SetColumnCount(CDomeSettings::PanelKindCount + 1);
    panel->SetFixedColumnCount(1);
    panel->SetColumnWidth(0, 0);
    panel->SetHeaderRowHeight(DomeLadderGrid::HeaderHeight(*panel, m_settings.m_bShowHeader));
    for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col) {
        const CJuxColumn& column = columns[size_t(col - 1)];
        const int kind = std::clamp(column.m_nId, 0, CDomeSettings::PanelKindCount - 1);
        const bool text = kind == CDomeSettings::PanelCode || kind == CDomeSettings::PanelBrokerName;
        const bool shown = (kind != CDomeSettings::PanelCode || m_settings.m_bBrokerCode) &&
                           (kind != CDomeSettings::PanelBrokerName || m_settings.m_bBrokerName);
        panel->SetItemText(0, col, LoadResString(kBookPanelTitles[kind]));
        panel->SetItemFormat(0, col, text ? kBookPanelTextFormat : kBookPanelFormat);
        panel->SetItemData(0, col, quintptr(kind));
        const int width = column.m_nWidth > 0 ? column.m_nWidth : kBookPanelChars[kind] * digitWidth + 8;
        panel->SetColumnWidth(col, shown ? width : 0);
    }
}

void CDomeView::AddPanelRow(bool bid)
{
    CGridCtrl* panel = Panel(bid);
    const size_t side = bid ? 0 : 1;
    auto& store = m_panelRowStore[side];
    auto& rows = m_panelRows[side];
    // A row object outlives a shrink of the panel: it is reused by the next row added.
    if (store.size() <= rows.size()) store.push_back(std::make_unique<CDomePanelRow>());
    CDomePanelRow* panelRow = store[rows.size()].get();
    panelRow->m_pBidAskRow = nullptr;
    panelRow->m_nCumulative = 0;
    panelRow->m_nLevel = -1;
    rows.push_back(panelRow);
    if (!panel) return;
    const int row = int(rows.size());
    panel->SetRowCount(row + 1);
    for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col) {
        const int kind = int(panel->GetItemData(0, col));
        panel->SetCellType(row, col, BookPanelCellClass(kind));
        const bool text = kind == CDomeSettings::PanelCode || kind == CDomeSettings::PanelBrokerName;
        panel->SetItemFormat(row, col, text ? kBookPanelTextFormat : kBookPanelFormat);
        if (CDomeCell* cell = panel->GetCellAs<CDomeCell>(row, col)) {
            cell->Bind(&m_ladder, &m_settings, panelRow);
            cell->m_nPanelKind = kind;
            if (auto* total = dynamic_cast<CDomeTotalCell*>(cell)) total->m_bBidSide = bid;
        }
    }
}

void CDomeView::ResetBookPanels(bool deleteAll)
{
    for (bool bid : {true, false}) {
        m_panelRows[bid ? 0 : 1].clear();
        if (CGridCtrl* panel = Panel(bid)) panel->SetRowCount(1);
    }
    // The rows show nothing before the book lines are freed.
    if (deleteAll) m_book.Clear(true);
    for (int i = 0; i < PanelRowCount; ++i) {
        AddPanelRow(true);
        AddPanelRow(false);
    }
    for (CGridCtrl* panel : m_panels)
        if (panel) panel->Repaint();
}

void CDomeView::BindBookPanels()
{
    CDomeBook::LevelColours colours;
    colours.back = m_settings.m_levelBack;
    colours.text = m_settings.m_levelText;
    m_book.SetLevelColours(colours);
    m_book.SetDecimals(m_ladder.Decimals());
    const bool aggregated = m_bAggregateBook && IsBrazilContract();
    m_book.Bind(false, m_panelRows[1], aggregated);
    m_book.Bind(true, m_panelRows[0], aggregated);
    if (m_settings.m_bShowScroll) {
        while (PanelRows(true) < PanelRows(false)) AddPanelRow(true);
        while (PanelRows(false) < PanelRows(true)) AddPanelRow(false);
    }
    for (CGridCtrl* panel : m_panels)
        if (panel) panel->Repaint();
}

void CDomeView::TakeBookLevels(CQuoteRplyMsg& reply)
{
    ResetBookForReply();
    m_book.SetDecimals(m_ladder.Decimals());
    int level = 0;
    for (CQuoteItem* item = m_ladder.m_bDepthShown ? reply.GetFirstItem() : nullptr; item;
         item = reply.GetNextItem(), ++level) {
        if (item->m_ValidFlags[0] & QuoteValid::Bid)
            m_book.TakeLevel(true, level, true, item->m_BidPrice, item->m_BidSize, item->m_BidTime);
        if (item->m_ValidFlags[0] & QuoteValid::Ask)
            m_book.TakeLevel(false, level, true, item->m_AskPrice, item->m_AskSize, item->m_AskTime);
    }
    // The rows point at the new lines at once (a paint before the tick shows this book); the
    // tick repaints.
    const bool aggregated = m_bAggregateBook && IsBrazilContract();
    m_book.Bind(false, m_panelRows[1], aggregated);
    m_book.Bind(true, m_panelRows[0], aggregated);
}

void CDomeView::ResetBookForReply()
{
    // A panel grown past its rows starts afresh.
    if (PanelRows(true) > PanelRowCount || PanelRows(false) > PanelRowCount)
        ResetBookPanels(true);
    else
        m_book.Clear(false);
}

namespace {
CDomeBookEntry DomeEntryOf(const QString& maker, const QString& time, const QString& origin, int displayType,
                           int position, double price, qint32 size)
{
    CDomeBookEntry entry;
    entry.maker = maker.isEmpty() ? origin : maker;
    entry.time = time;
    entry.origin = origin;
    entry.displayType = displayType;
    entry.position = position;
    entry.price = price;
    entry.size = size;
    return entry;
}
} // namespace

void CDomeView::TakeBookReply(CBookRplyMsg& reply)
{
    if (reply.m_Sym != m_ladder.Symbol()) return;
    ResetBookForReply();
    m_book.SetDecimals(m_ladder.Decimals());
    for (CBookItem* item = m_ladder.m_bDepthShown ? reply.GetFirstItem() : nullptr; item; item = reply.GetNextItem())
        m_book.TakeEntry(item->m_Side != 'S', DomeEntryOf(item->m_MarketMakerId, item->m_Time, reply.m_Origin,
                                                          reply.m_DisplayType, item->m_OrderId, item->m_Price,
                                                          item->m_Qty));
    if (IsBookLayout()) {
        BindBookPanels();
        return;
    }
    LevelsFromBook();
    Redraw();
}

void CDomeView::TakeBookUpdate(const CBookUpdateMsg& update)
{
    if (update.m_Sym != m_ladder.Symbol() || update.m_DisplayType != 4) return;
    m_book.SetDecimals(m_ladder.Decimals());
    if (update.m_Action == 'X') {
        if (IsBookLayout()) ResetBookPanels(true);
        else m_book.Clear(false);
    } else {
        m_book.TakeByPosition(update.m_Side != 'S', update.m_Action,
                              DomeEntryOf(update.m_EntryText, update.m_Time, update.m_Origin, update.m_DisplayType,
                                          update.m_OrderId, update.m_Price, update.m_Qty));
    }
    if (!IsBookLayout()) LevelsFromBook();
}

void CDomeView::LevelsFromBook()
{
    m_ladder.ClearLevels();
    for (bool bid : {true, false}) {
        m_book.Aggregate(bid);
        const auto& lines = m_book.Aggregated(bid);
        const double f = DomePrices::ScaleFactor(m_ladder.Decimals());
        for (size_t i = 0; i < lines.size() && i < 20; ++i)
            m_ladder.SetLevel(bid, int(i), true, lines[i]->m_nPrice / f, lines[i]->m_nSize);
    }
    m_bLevelRowsStale = true;
}

bool CDomeView::IsBrazilContract() const
{
    return !m_ladder.Symbol().isEmpty() && OrderEntryWindowOps().IsBrazilSymbol(m_ladder.Symbol(), true);
}

void CDomeView::PriceFromPanelClick(bool bid, int row)
{
    const auto& rows = m_panelRows[bid ? 0 : 1];
    if (row < 1 || row > int(rows.size())) return;
    const CBidAskRow* line = rows[size_t(row - 1)]->m_pBidAskRow;
    if (!line || line->m_strMaker.isEmpty()) return;
    const double price = line->m_nPrice / DomePrices::ScaleFactor(m_ladder.Decimals());
    m_price.SetWindowText(NumberFormat().FormatPrice(price, m_ladder.Decimals()));
    m_price.SetFocus();
}

void CDomeView::PlaceBookPanels(const QRect& area)
{
    const int half = area.width() / 2;
    if (CGridCtrl* bids = Panel(true)) bids->GetWidget()->setGeometry(area.left(), area.top(), half - 1, area.height());
    if (CGridCtrl* asks = Panel(false))
        asks->GetWidget()->setGeometry(area.left() + half + 1, area.top(), area.width() - half - 1, area.height());
}

// ------------------------------------------------------------------- spins and number pads

void CDomeView::StepQuantity(int delta)
{
    m_qty.Step(delta, 1, 1);
}

void CDomeView::StepStopLimit(int delta)
{
    if (!m_stopLimit.IsWindowEnabled()) return;
    const double tick = m_ladder.Tick() > 0 ? m_ladder.Tick() : 1.0 / DomePrices::ScaleFactor(m_ladder.Decimals());
    const double now = m_stopLimit.GetWindowText().toDouble();
    const double next = std::max(0.0, now + delta * tick);
    m_stopLimit.SetWindowText(NumberFormat().FormatPrice(next, m_ladder.Decimals()));
}

void CDomeView::OpenNumberPad(UINT padButton)
{
    CWnd* box = padButton == DomeBarIds::IdcDomeQtyPad     ? static_cast<CWnd*>(&m_qty)
                : padButton == DomeBarIds::IdcDomePricePad ? static_cast<CWnd*>(&m_price)
                                                           : static_cast<CWnd*>(&m_stopLimit);
    if (!box->IsWindowEnabled()) return;
    CWnd* button = GetDlgItem(int(padButton));
    const QRect anchor = (button ? button : box)->GetWindowRect();
    CNumpadDlg pad(anchor.left(), anchor.top(), anchor.right(), anchor.bottom(), padButton != DomeBarIds::IdcDomeQtyPad,
                   this);
    if (m_runPad ? m_runPad(pad) != IDOK : DoModalDialog(pad) != IDOK) return;
    box->SetWindowText(pad.m_strText);
    box->SetFocus();
}

// --------------------------------------------------------------------------- contract tree

void CDomeView::CreateContractTree()
{
    // The tree's drop button takes the right end of the symbol box.
    QWidget* symbol = m_symbol.GetWidget();
    const QRect box = symbol->geometry();
    const int button = box.height();
    symbol->setGeometry(box.adjusted(0, 0, -button, 0));
    m_contractTree = new ComboTree;
    m_contractTree->SetPathSeparator(QLatin1Char('|'));
    if (!m_contractTree->Create(QRect(box.right() + 1 - button, box.top(), button, box.height()), 300, 320, this,
                                DomeBarIds::DomeContractTreeWnd)) {
        delete m_contractTree;
        m_contractTree = nullptr;
        symbol->setGeometry(box);
        return;
    }
    MapNotify(DomeBarIds::DomeContractTreeWnd, CBN_SELENDOK, [this] { OnContractPicked(); });
    // Contracts listed since the last fill come in at the next drop-down.
    MapNotify(DomeBarIds::DomeContractTreeWnd, CBN_DROPDOWN, [this] {
        if (GlobalCache().m_futuresSymbols.size() != m_nTreeContracts) FillContractTree();
    });
    FillContractTree();
}

void CDomeView::FillContractTree()
{
    if (!m_contractTree) return;
    CBaseCache& cache = GlobalCache();
    std::vector<DomeContractTree::Contract> contracts;
    for (const auto& [symbol, item] : cache.m_futuresSymbols) {
        if (!item) continue;
        const auto year = cache.m_futuresYears.find(symbol);
        contracts.push_back({symbol, item->m_Category, item->m_CompanyName,
                             year == cache.m_futuresYears.end() ? QString() : year->second});
    }
    m_nTreeContracts = cache.m_futuresSymbols.size();
    m_contractTree->DeleteAllItems();
    for (const DomeContractTree::Entry& entry : DomeContractTree::Paths(contracts)) {
        if (!m_contractTree->AddString(entry.path)) continue;
        cache.m_futuresTreeTexts[entry.path] = entry.symbol;
    }
    cache.Lists().m_futuresTreeBuilt = true;
}

void CDomeView::OnContractPicked()
{
    if (!m_contractTree || !m_frame) return;
    const CBaseCache& cache = GlobalCache();
    const auto it = cache.m_futuresTreeTexts.find(m_contractTree->GetCurrentPath());
    if (it == cache.m_futuresTreeTexts.end()) return; // a market, category or root
    m_frame->LoadSymbol(it->second, false, true);
    m_symbol.SetFocus();
}
