// The Options Order Entry form's book: three grids below the order fields (bids and asks side by
// side, or one row per exchange), fed by the contract's level 2 quotes and the station's orders,
// filled and fitted once a tick when something changed.
#include <QCursor>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/OptionTexts.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/OrderRecordOps.h"
#include "controls/GridCtrl.h"
#include "controls/OrderWindowFeeds.h"
#include "core/cache/BaseCache.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "core/trading/BidAskRow.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "core/global/StationRights.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {

// Number of empty lines ResetGrids gives each grid. Each line is bound to a row item of the book,
// so OnBookTick attaches further lines only when Fill reports that it added items beyond these.
constexpr int kOoeGridLines = 50;
// The grids' own ids (made at run time, not in the form): bids, asks, exchanges.
constexpr UINT kOoeGridIds[3] = {1724, 1725, 2191};

// Column types of the bid and ask grids and of the exchange grid.
enum OoeSideColumn {
    // The values index kOoeSideColumns, the width array of OptionsOeColumnFit::Measure and
    // m_columnIndex, so enum and table must keep the same order. The maker is 0 here and in the
    // exchange enum too: code that reads index[0] counts on that for all three grids.
    OoeMaker = 0,
    OoePrice = 1,
    OoeSize = 2,
    OoeTime = 3,
    OoeButton = 4,
    OoeVolume = 5,
    OoeBroker = 6
};
enum OoeExchColumn { OoeExMaker = 0, OoeExBid = 1, OoeExAsk = 2, OoeExBidSize = 3, OoeExAskSize = 4, OoeExBroker = 5 };

// Heading of one column type: the string resource of its caption, and whether the heading is set
// to the right.
struct OoeColumn {
    quint32 caption;
    bool right;
};
// By column type.
constexpr OoeColumn kOoeSideColumns[] = {{IdsOoeColMaker, false}, {IdsOoeColPrice, true}, {IdsOoeColSize, true},
                                         {IdsOoeColTime, true},   {IdsOoeColCxl, false},  {IdsOoeColVol, true},
                                         {IdsOoeColBroker, false}};
constexpr OoeColumn kOoeExchangeColumns[] = {{IdsOoeColExch, false}, {IdsOoeColBid, true},   {IdsOoeColAsk, true},
                                             {IdsOoeColBidSz, true}, {IdsOoeColAskSz, true}, {IdsOoeColBroker, false}};

// Picks the cell class that draws a column type in the bid and ask grids. The default branch
// serves the broker column, and any type added without a case of its own would land there too.
const CGridCellClass* OoeSideCellClass(int type)
{
    switch (type) {
    case OoeMaker: return GRID_RUNTIME_CLASS(COptionsOeMakerCell);
    case OoePrice: return GRID_RUNTIME_CLASS(COptionsOePriceCell);
    case OoeSize: return GRID_RUNTIME_CLASS(COptionsOeQtyCell);
    case OoeTime: return GRID_RUNTIME_CLASS(COptionsOeTimeCell);
    case OoeButton: return GRID_RUNTIME_CLASS(COptionsOeButtonCell);
    case OoeVolume: return GRID_RUNTIME_CLASS(COptionsOeVolumeCell);
    default: return GRID_RUNTIME_CLASS(COoeBrokerNameCell);
    }
}

const CGridCellClass* OoeExchangeCellClass(int type)
{
    switch (type) {
    case OoeExMaker: return GRID_RUNTIME_CLASS(COptionsOeMakerCell);
    case OoeExBid: return GRID_RUNTIME_CLASS(COptionsOePriceCell);
    case OoeExAsk: return GRID_RUNTIME_CLASS(COptionsOeAskPriceCell);
    case OoeExBidSize: return GRID_RUNTIME_CLASS(COptionsOeQtyCell);
    case OoeExAskSize: return GRID_RUNTIME_CLASS(COptionsOeAskQtyCell);
    default: return GRID_RUNTIME_CLASS(COoeBrokerNameCell);
    }
}

const CSettingsStore& OoeBookSettings()
{
    return CSettingsStore::CurrentOrDefaults();
}

// Lookup handed to the cells' look as a plain function pointer, with the owner passed as void. The
// cast holds only because CreateBookGrids sets the look's owner to the book itself. An order
// counts only while the book lists its key; for others the answer is null, even if the cache knows
// them.
const COrderUpdateItem* OoeFindBookOrder(const void* owner, qint32 key)
{
    const auto& orders = static_cast<const COptionsOeBook*>(owner)->BookOrders();
    return orders.count(key) ? GlobalCache().FindOrder(key) : nullptr;
}

// The width the grid's lines show: its client width less a vertical scroll bar it shows.
int OoeLineWidth(const CGridCtrl& grid)
{
    const QWidget* viewport = grid.GetViewport();
    return viewport ? std::min(viewport->width(), grid.GetClientWidth()) : grid.GetClientWidth();
}

// A market the station takes (127: any station).
bool OoeMarketEnabled(int service)
{
    return service == 127 || OrderEntryWindowOps().IsMarketEnabled(service);
}

// Builds the key that names a symbol's quotes when they are given up, for example "XYZ@^" for
// "XYZ". The result refers to one static string that the next call overwrites, so a caller that
// needs two keys must copy the first.
const QString& OoeBookKey(const QString& symbol)
{
    static QString key;
    key = symbol + QStringLiteral("@^");
    return key;
}

// A Brazilian option's book comes by position from the BM&F options book, not per exchange.
bool OoeBookByPosition(const QString& symbol)
{
    return symbol.endsWith(QLatin1String(".BR"));
}

void OoeRequestPositionBook(const QString& symbol, bool subscribe, CRegBase* window)
{
    OrderWindowFeeds::RequestPositionBook(QStringLiteral("-BOOKBMFB.OPT-"), QStringLiteral("BMFBO"), symbol, subscribe,
                                          window);
}

// The broker name the station keeps for a maker on the underlying's market ("BR_1234"); none for a
// market without a suffix or a row without a maker.
QString OoeBrokerName(const QString& maker, const QString& underlying)
{
    // The text after the last dot is the market: for "ABC.BR" the dot is at 3, mid(4) gives "BR",
    // and with maker "1234" the key becomes "BR_1234". A key that is not in the table gives an
    // empty name.
    const qsizetype dot = underlying.lastIndexOf(u'.');
    if (dot < 0 || maker.isEmpty()) return {};
    const auto& codes = GlobalCache().m_brokerCodes;
    const auto it = codes.find(underlying.mid(dot + 1) + u'_' + maker);
    return it == codes.end() ? QString() : it->second;
}

// The name a quote's side is kept under: its exchange's (none for an exchange turned off), else, with
// no exchange letter, the quote's maker (the indication "IND").
} // namespace

// The steps build on each other. Book and look must exist before the lines, as each line is bound
// to both; the settings are read before anything is filled; the columns are set up before
// ResetGrids, since AttachLine needs m_columnIndex to know where a type stands; and LayoutGrids
// comes last because it needs the book area.
void COptionsOeView::CreateBookGrids()
{
    m_book = std::make_unique<COptionsOeBook>();
    m_book->brokerName = &OoeBrokerName;
    m_look = std::make_unique<COptionsOeCellLook>();
    m_look->findOrder = &OoeFindBookOrder;
    // The look keeps a bare pointer to the book, which OoeFindBookOrder casts back. The book must
    // therefore live as long as cells can ask the look for an order.
    m_look->owner = m_book.get();
    m_book->ApplyTheme(LevelThemes::Soft, LevelThemes::BuiltInRow(1), LevelThemes::BuiltInRows());
    for (int g = 0; g < 3; ++g) {
        auto* grid = new CGridCtrl;
        grid->SetAutoDelete(true); // goes with the view
        if (!grid->Create(QString(), WS_CHILD | WS_VISIBLE, QRect(), this, kOoeGridIds[g])) return;
        grid->SetEditable(false);
        grid->SetGridLines(false);
        // The lines without a book row (all of them before a contract) in the window's theme.
        grid->SetDefaultColours(GetDarkThemeColor(8), GetDarkThemeColor(5));
        grid->SetDefaultRowHeight(QFontMetrics(grid->GetFont()).height() + 3);
        // The trader drags a heading to move its column; the grid tells the view after the move.
        grid->SetColumnsMovable(true);
        // A cell too narrow for its text shows it whole in a tip ("TextTips").
        grid->SetTitleTips(OoeBookSettings().m_L2TextTips);
        m_grids[size_t(g)] = grid;
        MapNotifyMsg(kOoeGridIds[g], NM_CLICK, [this, g](NMHDR* hdr, LRESULT*) {
            const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
            OnBookGridClick(g, nm->iRow, nm->iColumn);
        });
        // The maker of the row is noted before the window menu opens, so RightClickedMakerState
        // already answers for the clicked row by then.
        MapNotifyMsg(kOoeGridIds[g], NM_RCLICK, [this, g](NMHDR* hdr, LRESULT*) {
            OnBookGridRightClick(g, reinterpret_cast<const NM_GRIDVIEW*>(hdr)->iRow);
            m_frame.ShowWindowMenu(QCursor::pos());
        });
    }
    // One handler serves the three grids: the sender's id is turned into its place in kOoeGridIds,
    // so 1725 gives 1, the ask grid. An id that is not in the list gives 3 and is ignored. The low
    // word holds the old column position and the high word the new one.
    MapMessage(WM_GRID_COLUMN_DRAGGED, [this](WPARAM id, LPARAM where) {
        const auto g = std::find(std::begin(kOoeGridIds), std::end(kOoeGridIds), UINT(id)) - std::begin(kOoeGridIds);
        if (g < 3) OnColumnMoved(int(g), LOWORD(where), HIWORD(where));
        return LRESULT(0);
    });
    SyncBookScrolling();
    ReadBookSettings();
    for (int g = 0; g < 3; ++g)
        SetUpGridColumns(g);
    ResetGrids();
    m_formPixels = GetFormSize();
    // The form's control only marks where the book goes. Its rectangle is kept and the control
    // hidden, so that it does not lie under or over the grids. While m_bookArea is empty
    // LayoutGrids does nothing.
    if (CWnd* area = GetDlgItem(IdcOoeBookArea)) {
        m_bookArea = area->GetWidget()->geometry();
        area->GetWidget()->hide();
    }
    LayoutGrids();
}

// Copies the stored settings into the book, which uses them to build rows, and into the look,
// which uses them to draw cells. A changed setting reaches these copies only when this runs again.
// The exchange code flag goes to both and must stay the same in both.
void COptionsOeView::ReadBookSettings()
{
    if (!m_book) return;
    const CSettingsStore& s = OoeBookSettings();
    COptionsOeBookSettings& b = m_book->settings;
    b.showZeroBid = s.m_OoeShowZeroBid;
    b.showZeroAsk = s.m_OoeShowZeroAsk;
    b.sortAlphabetical = s.m_OoeSortAlphabetical;
    b.exchCode = s.m_OoeExchCode;
    b.includeOrders = s.m_OoeIncludeOrders;
    b.l2ShowOrders = s.m_DeskL2ShowOrders;
    b.roundBidAskPrice = s.m_L2RoundBidAskPrice;
    b.fullBrazil = s.m_L2FullBrazil;
    COptionsOeCellLook& look = *m_look;
    look.exchCode = s.m_OoeExchCode;
    look.hiliteOrders = s.m_OoeHiliteOrders;
    look.hiliteBorder = s.m_OoeHiliteBorder;
    look.orderBack = s.m_OoeOrderBack;
    look.orderText = s.m_OoeOrderText;
    look.borderColour = s.m_OoeHiliteBorderClr;
    look.mdxBack = s.m_L2MdxBack;
    look.mdxText = s.m_L2MdxText;
    // The decimals come from the book's own settings and not from the store, so the look follows
    // whatever the book holds at this moment.
    look.decimals = b.decimals;
}

// Worked out anew at each call from the setting and the book's Brazilian flag. The flag must
// therefore be set before anything that lays out or fills the grids; a Brazilian book is shown
// side by side whatever the setting says.
bool COptionsOeView::ExchangeView() const
{
    return OoeBookSettings().m_OoeExchView && m_book && !m_book->brazil;
}

OptionsOeGrids::Columns OptionsOeGrids::DefaultColumns(bool exchange)
{
    // A width of 0 means the column is not shown. The side grids start with maker, price and size
    // at 50 and the rest at 0; the exchange grid starts with all but the broker at 50. The list
    // has the same length for both kinds, so the entry past the exchange grid's last type gets the
    // id -1, which SetUpColumns skips.
    Columns list;
    for (int id = 0; id < SideColumnCount; ++id)
        list[size_t(id)] = exchange ? CJuxColumn(id < ExchangeColumnCount ? id : -1, id < OoeExBroker ? 50 : 0)
                                    : CJuxColumn(id, id < OoeTime ? 50 : 0);
    return list;
}

QString OptionsOeGrids::ColumnName(bool exchange, int id)
{
    const int count = exchange ? ExchangeColumnCount : SideColumnCount;
    // The id is tested against the count of its own kind before it indexes a table, so -1 or a
    // side-only id asked of the exchange grid gives an empty name.
    if (id < 0 || id >= count) return {};
    const OoeColumn& column = exchange ? kOoeExchangeColumns[id] : kOoeSideColumns[id];
    return LoadResString(column.caption);
}

// Turns a column list, which may have gaps or doubles, into a full set with each type exactly
// once. For the exchange grid the list 2/60, 2/40, 9/50, 0/70, -1, -1 gives 2 at 60 and 0 at 70;
// the second 2, the 9 and the -1 entries are dropped, and 1, 3, 4 and 5 follow at width 0. The
// order of the first valid entries is the order on the screen.
void OptionsOeGrids::SetUpColumns(CGridCtrl& grid, bool exchange, std::array<int, 7>& index, const Columns& list)
{
    const int count = exchange ? ExchangeColumnCount : SideColumnCount;
    std::vector<CJuxColumn> shown;
    // In the side grids the button column goes in first with width 0, so a list entry for it
    // counts as a double and is passed over.
    if (!exchange) shown.emplace_back(ButtonColumn, 0);
    const auto has = [&](int id) {
        return std::any_of(shown.begin(), shown.end(), [id](const CJuxColumn& c) { return c.m_nId == id; });
    };
    for (int i = 0; i < count; ++i)
        if (const CJuxColumn& c = list[size_t(i)]; c.m_nId >= 0 && c.m_nId < count && !has(c.m_nId))
            shown.emplace_back(c.m_nId, std::max(0, c.m_nWidth));
    for (int id = 0; id < count; ++id)
        if (!has(id)) shown.emplace_back(id, 0);
    // Cutting the grid to its heading removes the lines, whose cells were made for the former
    // column order. Whoever calls this has to add the lines again, as ResetGrids does.
    grid.SetRowCount(1);
    grid.SetColumnCount(int(shown.size()));
    grid.SetFixedRowCount(1);
    // The index is the way back from a column type to its position. It is emptied first so that a
    // type this grid does not have, such as 6 in the exchange grid, reads -1 and is skipped when
    // lines are attached.
    index.fill(-1);
    for (int c = 0; c < int(shown.size()); ++c) {
        const int id = shown[size_t(c)].m_nId;
        const OoeColumn& column = exchange ? kOoeExchangeColumns[id] : kOoeSideColumns[id];
        grid.SetItemText(0, c, LoadResString(column.caption));
        grid.SetItemFormat(0, c, (column.right ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
        grid.SetColumnWidth(c, shown[size_t(c)].m_nWidth);
        index[size_t(id)] = c;
    }
}

// The reverse of SetUpColumns: walks the positions from left to right and looks up which type the
// index places there. Widths are those the grid has now, and a position that no type claims is
// listed as -1.
OptionsOeGrids::Columns OptionsOeGrids::ReadColumns(const CGridCtrl& grid, bool exchange,
                                                    const std::array<int, 7>& index)
{
    Columns list;
    const int count = exchange ? ExchangeColumnCount : SideColumnCount;
    for (int c = 0; c < count && c < grid.GetColumnCount(); ++c) {
        const auto type = std::find(index.begin(), index.begin() + count, c) - index.begin();
        list[size_t(c)] = CJuxColumn(type < count ? int(type) : -1, grid.GetColumnWidth(c));
    }
    return list;
}

// Adds one grid line and ties its cells to a row item of the book. After that a fill only has to
// change the row the item points to (m_pRow); the grid line itself stays.
void OptionsOeGrids::AttachLine(CGridCtrl& grid, COptionsOeRow* item, int g, const std::array<int, 7>& index,
                                const COptionsOeCellLook* look)
{
    const bool exchange = g == COptionsOeBook::ExchangeGrid;
    const int r = grid.InsertRow();
    for (int type = 0; type < (exchange ? 6 : 7); ++type) {
        const int col = index[size_t(type)];
        if (col < 0) continue;
        grid.SetCellType(r, col, exchange ? OoeExchangeCellClass(type) : OoeSideCellClass(type));
        // The cell class has to be set before this line, because only a cell of the book's own
        // kind can be attached to the look and the item.
        if (auto* cell = grid.GetCellAs<COptionsOeCell>(r, col)) cell->Attach(look, item, g);
        const bool left = type == OoeMaker || type == (exchange ? int(OoeExBroker) : int(OoeBroker));
        grid.SetItemFormat(r, col,
                           (left ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The maker cell also carries the item's address, which the click handlers read back whichever
    // column was clicked. The address is a bare pointer, so a line must not be used for a click
    // once its item is gone.
    if (index[0] >= 0) grid.SetItemData(r, index[0], quintptr(item));
}

void OptionsOeGrids::AddLines(CGridCtrl& grid, COptionsOeBook& book, int g, const std::array<int, 7>& index,
                              const COptionsOeCellLook* look, int count)
{
    // Each new line gets a row item of its own, which keeps the number of grid lines equal to the
    // number of items in GridRowsOf. OnBookTick relies on that when it evens out the two sides.
    for (int line = 0; line < count; ++line)
        AttachLine(grid, book.AddGridRow(COptionsOeBook::Grid(g)), g, index, look);
}

void COptionsOeView::OnColumnMoved(int g, int from, int to)
{
    const int count =
        g == COptionsOeBook::ExchangeGrid ? OptionsOeGrids::ExchangeColumnCount : OptionsOeGrids::SideColumnCount;
    // Moves onto the same place, positions outside the column types and a grid that was not made
    // leave the list as it is.
    if (!m_grids[size_t(g)] || from == to || from < 0 || to < 0 || from >= count || to >= count) return;
    // The grid has moved its columns with their widths already; the column types follow the move.
    const OptionsOeGrids::Columns present = ReadGridColumns(g);
    // At this point the widths are in the new order but m_columnIndex still gives the types in the
    // old one. So the types are moved by hand and then paired with the widths by position. Moving
    // 1 to 3 in 4,0,1,2,3,5,6 first leaves 4,1,2,3,5,6 and then gives 4,1,2,0,3,5,6: as the erase
    // comes first, the target is the final position.
    std::vector<int> ids;
    for (int c = 0; c < count; ++c)
        ids.push_back(present[size_t(c)].m_nId);
    const int moved = ids[size_t(from)];
    ids.erase(ids.begin() + from);
    ids.insert(ids.begin() + to, moved);
    OptionsOeGrids::Columns list = m_columns[size_t(g)];
    for (int c = 0; c < count; ++c)
        list[size_t(c)] = CJuxColumn(ids[size_t(c)], present[size_t(c)].m_nWidth);
    m_columns[size_t(g)] = list;
    RebuildBookColumns();
}

void COptionsOeView::SetUpGridColumns(int g)
{
    if (CGridCtrl* grid = m_grids[size_t(g)])
        OptionsOeGrids::SetUpColumns(*grid, g == COptionsOeBook::ExchangeGrid, m_columnIndex[size_t(g)],
                                     m_columns[size_t(g)]);
}

// Puts every grid back to its heading plus fresh empty lines, with no quotes or orders behind
// them. The changed flag makes the next OnBookTick fill them. The columns must be set up
// beforehand, as the lines are attached through m_columnIndex.
void COptionsOeView::ResetGrids()
{
    if (!m_book) return;
    m_book->FreeBookRows(true);
    for (int g = 0; g < 3; ++g) {
        CGridCtrl* grid = m_grids[size_t(g)];
        if (!grid) continue;
        grid->SetRowCount(1);
        OptionsOeGrids::AddLines(*grid, *m_book, g, m_columnIndex[size_t(g)], m_look.get(), kOoeGridLines);
    }
    m_bookChanged = true;
}

void COptionsOeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    LayoutGrids();
}

void COptionsOeView::LayoutGrids()
{
    // A size message can come before the grids or the book area exist; there is nothing to place
    // then. CreateBookGrids calls this itself once both are there.
    if (!m_grids[0] || m_bookArea.isEmpty()) return;
    const QSize client = GetWidget()->size();
    const int top = GridTop();
    const int w = client.width();
    // The grids keep a height of at least 40 pixels, even when the order fields leave less room
    // than that.
    const int h = std::max(client.height() - top, 40);
    const bool exchange = ExchangeView();
    // With the ask grid's scroll bar shown the bid grid gives up half its width, so both sides keep
    // the same room for their columns.
    const QWidget* ask = m_grids[1]->GetWidget();
    // With a client width of 400 and a bar of 16, s is 8: the bid grid runs from 0 with width 191,
    // the ask grid from 193 with width 207. Less its bar the ask grid also has 191 left, and a gap
    // of 2 pixels stays between them.
    const int s = m_showScroll ? ask->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ask) / 2 : 0;
    m_grids[0]->GetWidget()->setGeometry(QRect(0, top, w / 2 - s - 1, h));
    m_grids[1]->GetWidget()->setGeometry(QRect(w / 2 - s + 1, top, w / 2 + s - 1, h));
    m_grids[2]->GetWidget()->setGeometry(QRect(0, top, w, h));
    const bool book = m_bars[BookBar];
    m_grids[0]->GetWidget()->setVisible(book && !exchange);
    m_grids[1]->GetWidget()->setVisible(book && !exchange);
    m_grids[2]->GetWidget()->setVisible(book && exchange);
    // The column widths depend on the grids' widths, so they are fitted after every new layout.
    FitColumns(false);
}

// ------------------------------------------------------------------------------ the book's data

void COptionsOeView::SubscribeBook(const QString& symbol, bool subscribe)
{
    // The view holds one book at a time, named by m_bookSymbol. Giving it up goes by that stored
    // symbol and not by the argument, which is why callers pass an empty one.
    if (!m_book) return;
    if (!subscribe) {
        if (OoeBookByPosition(m_bookSymbol))
            OoeRequestPositionBook(m_bookSymbol, false, &m_frame);
        else if (!m_bookSymbol.isEmpty())
            m_frame.RequestQuotes({OoeBookKey(m_bookSymbol)}, false, {}, [](CQuoteRqstMsg& r) {
                // Instrument and level match those RequestBook asked with; only the registration
                // differs, 1 there and 0 here.
                r.m_Instrument = 'O';
                r.m_Level = 2;
                r.m_Registration = 0;
            });
        // Cleared only after the request above has used it. From here on late replies and quotes
        // for the old contract fail the symbol test in their handlers and never reach the empty
        // book.
        m_bookSymbol.clear();
        m_book->contractSymbol.clear();
        ResetGrids();
        return;
    }
    if (symbol.isEmpty() || symbol == m_bookSymbol) return;
    // The old book is given up before the new symbol is stored, since the request to end it is
    // built from m_bookSymbol.
    if (!m_bookSymbol.isEmpty()) SubscribeBook({}, false);
    m_bookSymbol = symbol;
    m_book->contractSymbol = symbol;
    m_book->underlying = m_underlying;
    // Set before the grids are reset and laid out: ExchangeView reads the flag to decide which
    // grids are visible. The request goes out last, when the book is ready to take the reply.
    m_book->brazil = OrderEntryWindowOps().IsBrazilSymbol(m_underlying, false);
    ResetGrids();
    LayoutGrids();
    RequestBook();
}

// Asks for the book of the current contract by the way that suits its symbol. fromCache matters
// only for the quote request; the position book is asked for in the same way either way.
void COptionsOeView::RequestBook(bool fromCache)
{
    if (m_bookSymbol.isEmpty()) return;
    // A Brazilian contract's book by position; any other's quotes per exchange (level 2).
    if (OoeBookByPosition(m_bookSymbol)) {
        OoeRequestPositionBook(m_bookSymbol, true, &m_frame);
        return;
    }
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CQuoteRqstMsg request;
    request.AddSymbol(m_bookSymbol);
    request.m_Registering = true;
    request.m_SnapQuote = true;
    request.m_Instrument = 'O';
    request.m_Level = 2;
    request.m_Registration = 1;
    manager->SendQuoteRequest(request, &m_frame, fromCache);
}

void COptionsOeView::OnBookReply(CQuoteRplyMsg& reply)
{
    if (!m_book || m_bookSymbol.isEmpty()) return;
    CQuoteItem* first = reply.GetFirstItem();
    // Only the reply's first item is compared with the contract; the items after it are taken to
    // belong to the same symbol.
    if (!first || first->m_Symbol != m_bookSymbol) return;
    const bool exchange = ExchangeView();
    COptionsOeBook& book = *m_book;
    const auto name = [&](char letter, const QString& maker) { return book.QuoteSideKey(letter, maker); };
    for (CQuoteItem* it = first; it; it = reply.GetNextItem()) {
        // A market the station is not entitled to never reaches the book.
        bool entitled = false, second = false;
        StationRights().m_stationCfg.TestQuoteEntitlement(it->m_QuoteService, entitled, second);
        // Entitlement is tested per item, so one closed market costs its own quotes and the rest
        // of the reply still loads.
        if (!entitled) continue;
        const QString bidKey = name(it->m_BidExch, it->m_MarketMakerId);
        const QString askKey = name(it->m_AskExch, it->m_MarketMakerId);
        // The exchange view puts both sides of a quote into one call, the other view enters bid
        // and ask separately, each under its own key. The rows thus have the shape of the view
        // that was on when the reply came.
        if (exchange) {
            book.AddExchangeQuoteItem(*it, bidKey, askKey);
        } else {
            book.AddQuoteItem(false, *it, bidKey);
            book.AddQuoteItem(true, *it, askKey);
        }
    }
    LoadStationOrders();
    m_bookChanged = true;
    // The grids are filled at once and not at the next tick, so the loaded book is on the screen
    // before the linked windows are told.
    OnBookTick();
    BroadcastLoadedContract();
}

// Speaks to the link group only if the loaded book is that of the contract on the form. The
// contract is sent with the ending ".O", added when it is not there yet: "XYZ" goes out as
// "XYZ.O", and "XYZ.O" stays as it is.
void COptionsOeView::BroadcastLoadedContract()
{
    // The contract is loaded: the linked windows follow it and its underlying.
    if (!m_contract.isEmpty() && m_bookSymbol == m_contract)
        BroadcastToLinkGroup(m_contract.endsWith(QLatin1String(".O")) ? m_contract : m_contract + QStringLiteral(".O"),
                             m_underlying);
}

void COptionsOeView::OnPositionBookReply(CBookRplyMsg& reply)
{
    if (!m_book || m_bookSymbol.isEmpty() || reply.m_Sym != m_bookSymbol || reply.m_DisplayType != 4) return;
    // The old rows go before the entitlement is tested, and the change is flagged right away. When
    // the market is not open to the station the handler stops there, and the next tick shows the
    // book without them.
    m_book->FreeBookRows(false);
    m_bookChanged = true;
    if (!OoeMarketEnabled(reply.m_QuoteEntitlement0)) return;
    m_book->LoadBookReply(reply);
    LoadStationOrders();
    m_bookChanged = true;
    OnBookTick();
    BroadcastLoadedContract();
}

void COptionsOeView::OnPositionBookEntry(const CBookUpdateMsg& update)
{
    if (!m_book || m_bookSymbol.isEmpty() || update.m_Sym != m_bookSymbol || update.m_DisplayType != 4) return;
    if (update.m_Action == 'X') {
        // The book is cleared: the grids start again at their first lines. The station's open orders
        // are still open, so they come back into the book.
        ResetGrids();
        LoadStationOrders();
        return;
    }
    m_book->ApplyBookEntry(update.m_Side == 'S', CL2BookMsg(update));
    // Single entries only raise the flag. However many come in between two ticks, the grids are
    // filled and fitted once.
    m_bookChanged = true;
}

void COptionsOeView::OnBookQuote(const CQuoteMsg& quote)
{
    if (!m_book || m_bookSymbol.isEmpty() || quote.m_Symbol != m_bookSymbol) return;
    if (!OoeMarketEnabled(quote.m_QuoteService)) return;
    // Each side under the name of its own exchange; a side whose exchange is turned off is left out.
    if (m_book->ApplyStreamedQuote(quote, ExchangeView())) m_bookChanged = true;
}

// Passes on an order's change only if it belongs to the contract shown. The book is also told
// whether the session is of another origin, in which LoadStationOrders adds no orders.
void COptionsOeView::OnOrderUpdate(char action, const COrderUpdateItem& order)
{
    if (!m_book || order.m_Sym != m_bookSymbol) return;
    m_book->OnOrderUpdate(action, order, OrderEntryWindowOps().IsAlternateOrigin());
    m_bookChanged = true;
}

void COptionsOeView::LoadStationOrders()
{
    // A manager's session shows the market only; until the station's options orders are all
    // in (and while a login runs) the book waits for them.
    CBaseCache& cache = GlobalCache();
    // When one of these tests fails the method leaves without touching the order rows already in
    // the book.
    if (!m_book || !m_book->settings.includeOrders || OrderEntryWindowOps().IsAlternateOrigin() ||
        !cache.Lists().m_orderListComplete[CBaseCache::OrderIndex('O')] || OrderEntryWindowOps().IsLoginProgressShown())
        return;
    // Former order rows are taken out first, so a reload cannot show an order twice. It also drops
    // orders that no longer pass the test below: the open ones for this contract with quantity
    // left that are not held.
    m_book->RemoveOrderRows();
    const auto* orders = cache.GetOrderMap('O');
    if (!orders) return;
    for (const auto& [id, order] : *orders)
        if (order && order->m_Sym == m_bookSymbol && order->m_LvsQty > 0 && !CBaseCache::IsHeldOrder(*order))
            m_book->OnOrderUpdate('A', *order);
}

// Brings the orders into a book that is already loaded; the grids show them at the next tick.
void COptionsOeView::ShowStationOrders()
{
    if (m_bookSymbol.isEmpty()) return;
    LoadStationOrders();
    m_bookChanged = true;
}

void COptionsOeView::DropBook()
{
    SubscribeBook({}, false);
}

void COptionsOeView::DropStationOrders()
{
    if (!m_book) return;
    m_book->RemoveOrderRows();
    m_bookChanged = true;
}

// Fills, evens out, fits and repaints the visible view if something changed, and returns whether
// it did.
bool COptionsOeView::OnBookTick()
{
    if (!m_book || !m_bookChanged) return false;
    // Lowered before the work starts, so a change flagged while the grids are being filled is kept
    // for the next tick.
    m_bookChanged = false;
    const bool exchange = ExchangeView();
    for (int g = 0; g < 3; ++g) {
        // Only the grids of the present view are filled: with the exchange view off, grids 0 and 1
        // pass and grid 2 is skipped; with it on, the other way round.
        if ((g == COptionsOeBook::ExchangeGrid) != exchange) continue;
        const int added = m_book->Fill(COptionsOeBook::Grid(g));
        CGridCtrl* grid = m_grids[size_t(g)];
        if (!grid) continue;
        // A full Brazilian book grows its grid: the new lines show the new row items.
        auto& items = m_book->GridRowsOf(COptionsOeBook::Grid(g));
        // The new items stand at the end of the list. With 53 items of which 3 were added, the
        // loop attaches those at 50, 51 and 52, in that order, so line and item numbers stay in
        // step.
        for (int i = 0; i < added; ++i)
            OptionsOeGrids::AttachLine(*grid, items[items.size() - size_t(added - i)].get(), g,
                                       m_columnIndex[size_t(g)], m_look.get());
    }
    // With the scroll bar the two sides scroll together: the shorter grid takes empty lines until
    // both have as many.
    if (!exchange && m_showScroll) {
        // With 50 bid items and 62 ask items the bid grid gets 12 empty lines. Equal counts need
        // nothing.
        const size_t bids = m_book->GridRowsOf(COptionsOeBook::BidGrid).size();
        const size_t asks = m_book->GridRowsOf(COptionsOeBook::AskGrid).size();
        const int g = bids < asks ? COptionsOeBook::BidGrid : COptionsOeBook::AskGrid;
        if (bids != asks && m_grids[size_t(g)])
            OptionsOeGrids::AddLines(*m_grids[size_t(g)], *m_book, g, m_columnIndex[size_t(g)], m_look.get(),
                                     int(std::max(bids, asks) - std::min(bids, asks)));
    }
    FitColumns(false);
    for (CGridCtrl* grid : m_grids)
        if (grid && grid->GetWidget()->isVisible()) grid->GetViewport()->update();
    ++m_bookRepaints;
    return true;
}

// ---------------------------------------------------------------------------------- column fitting

void COptionsOeView::FitColumns(bool force)
{
    // Sets the widths from the texts when autosizing is on or the caller forces it; otherwise the
    // widths stay and only the edge columns are found again. A column the trader's list hides
    // keeps the width it has.
    if (!m_book || !m_grids[0]) return;
    if (!force && !m_autosizeColumns) {
        SetEdgeColumns();
        return;
    }
    // The exchange grid shares its width among its listed columns; the maker column takes the rest.
    // Whether a column shows is the trader's list's to say, never the width a fitting left it.
    if (CGridCtrl* grid = m_grids[2]) {
        const int w = OoeLineWidth(*grid);
        const auto& index = m_columnIndex[2];
        int shown = 0;
        // The listed columns are counted first, since each one's share depends on how many there
        // are. A width of 500 with 6 columns gives 83 each and the maker 85, its share plus the
        // remainder of 2.
        for (int type = 0; type < OptionsOeGrids::ExchangeColumnCount; ++type)
            shown += index[size_t(type)] >= 0 && ListShowsColumn(2, type) ? 1 : 0;
        if (shown > 0)
            for (int type = 0; type < OptionsOeGrids::ExchangeColumnCount; ++type)
                if (index[size_t(type)] >= 0 && ListShowsColumn(2, type))
                    grid->SetColumnWidth(index[size_t(type)], w / shown + (type == OoeExMaker ? w % shown : 0));
    }
    const std::array<int, 7> widths = OptionsOeColumnFit::Measure(*m_book, QFontMetrics(m_grids[0]->GetFont()),
                                                                  m_look->exchCode, m_look->showSeconds);
    for (int g = 0; g < 2; ++g) {
        CGridCtrl* grid = m_grids[size_t(g)];
        const auto& index = m_columnIndex[size_t(g)];
        unsigned& squeezed = m_squeezedColumns[size_t(g)];
        // One bit per column type that the trader's list shows but the fitting left at width 0. It
        // is built anew each time and tells a column squeezed out by lack of room from one the
        // trader has hidden.
        squeezed = 0;
        if (index[OoeButton] >= 0) grid->SetColumnWidth(index[OoeButton], 0);
        const int w = OoeLineWidth(*grid);
        int sum = 0, last = -1, lastType = -1;
        for (int c = 0; c < grid->GetColumnCount(); ++c) {
            const auto type = int(std::find(index.begin(), index.end(), c) - index.begin());
            // Skips the button column, a position with no type (the search then gives 7) and the
            // columns the list hides.
            if (type == OoeButton || type >= 7 || !ListShowsColumn(g, type)) continue;
            // A column gets its full width as long as those before it do not go past the line;
            // after that the rest get 0. With a line of 100 and widths 50, 40, 45, 30 the first
            // three are set, the sum is 135, and the fourth is squeezed out.
            const int want = sum > w ? 0 : widths[size_t(type)];
            grid->SetColumnWidth(c, want);
            if (want == 0) squeezed |= 1u << type;
            sum += want;
            if (want > 0) last = c, lastType = type;
        }
        // The last column given a width takes up the difference. In the example with 100 it gets
        // 45 + (100 - 135) = 10; in a line with room to spare it grows instead. It ends at 0 when
        // the columns before it fill the line exactly, as 50 and 40 do in a line of 90, and is
        // then marked as squeezed too.
        if (last >= 0) {
            const int width = std::max(0, grid->GetColumnWidth(last) + (w - sum));
            grid->SetColumnWidth(last, width);
            if (width == 0) squeezed |= 1u << lastType;
        }
    }
    SetEdgeColumns();
}

// Asks the trader's list and not the grid, because a fitting may have set a listed column to 0 for
// a while. A type that is not in the list counts as hidden.
bool COptionsOeView::ListShowsColumn(int g, int type) const
{
    for (const CJuxColumn& entry : m_columns[size_t(g)])
        if (entry.m_nId == type) return entry.m_nWidth > 0;
    return false;
}

// Finds the first and last column with a width in each grid, -1 for both if there is none, and
// leaves them in the look for the cells. It must run after any change of widths; both ways through
// FitColumns end with it.
void COptionsOeView::SetEdgeColumns()
{
    for (int g = 0; g < 3; ++g) {
        int* edge = m_look->edges[g];
        edge[0] = edge[1] = -1;
        CGridCtrl* grid = m_grids[size_t(g)];
        if (!grid) continue;
        for (int c = 0; c < grid->GetColumnCount(); ++c)
            if (grid->GetColumnWidth(c) > 0) {
                if (edge[0] < 0) edge[0] = c;
                edge[1] = c;
            }
    }
}

// Gives one width per column type for both sides together, so bid and ask columns line up. The
// sample texts are the least widths and keep the columns from shrinking to nothing in an empty
// book.
std::array<int, 7> OptionsOeColumnFit::Measure(const COptionsOeBook& book, const QFontMetrics& fm, bool exchCode,
                                               bool showSeconds)
{
    const auto width = [&](QStringView text) { return fm.horizontalAdvance(text.toString()); };
    std::array<int, 7> widths{};
    widths[OoePrice] = width(u"23.45");
    widths[OoeSize] = width(u"1000");
    widths[OoeVolume] = width(u"10000");
    widths[OoeTime] = width(showSeconds ? u"12:34:56" : u"12:34");
    widths[OoeMaker] = widths[OoeBroker] = width(u"ABCD");
    for (const bool ask : {false, true}) {
        const auto& rows = book.Shown(ask);
        const size_t lines = book.GridRowsOf(ask ? COptionsOeBook::AskGrid : COptionsOeBook::BidGrid).size();
        // Rows beyond the grid's lines are not on the screen and do not widen a column.
        for (size_t i = 0; i < rows.size() && i < lines; ++i) {
            const COptionsOeBidAskRow& r = *rows[i];
            // The station's own order rows leave the maker width alone. For the others it follows
            // what is set to be shown: the one-letter exchange code where there is one, else the
            // maker's name.
            if (!r.m_bOwnOrder)
                widths[OoeMaker] =
                    std::max(widths[OoeMaker],
                             exchCode && r.m_chExchange ? width(QStringView(&r.m_chExchange, 1)) : width(r.m_strMaker));
            widths[OoeBroker] = std::max(widths[OoeBroker], width(r.m_strBrokerName));
            widths[OoePrice] = std::max(widths[OoePrice], width(r.m_szBidPrice.View()));
            widths[OoeSize] = std::max(widths[OoeSize], width(r.m_szBidSize.View()));
            widths[OoeTime] = std::max(widths[OoeTime], width(r.m_strTime));
            widths[OoeVolume] = std::max(widths[OoeVolume], width(NumberFormat().FormatQuantity(r.m_nVolume)));
        }
    }
    const int margin = 2 * width(u"  ");
    for (int& w : widths)
        w += margin;
    return widths;
}

// ------------------------------------------------------------------------------ clicks and cancels

void COptionsOeView::OnBookGridRightClick(int g, int row)
{
    // Cleared first, so a right click on the heading or on an empty line leaves no maker from an
    // earlier click behind.
    m_rightClickedMaker.clear();
    CGridCtrl* grid = m_grids[size_t(g)];
    const int makerCol = m_columnIndex[size_t(g)][0];
    if (!grid || row < 1 || makerCol < 0) return;
    const auto* item = reinterpret_cast<const COptionsOeRow*>(grid->GetItemData(row, makerCol));
    if (item && item->m_pRow) m_rightClickedMaker = item->m_pRow->m_strMaker;
}

// 0 means no maker was clicked, 1 a maker that is not highlighted, 2 one that is.
int COptionsOeView::RightClickedMakerState() const
{
    if (!m_book || m_rightClickedMaker.isEmpty()) return 0;
    return m_book->IsHighlightedMaker(m_rightClickedMaker) ? 2 : 1;
}

void COptionsOeView::HighlightRightClickedMaker(bool on)
{
    QStringList& list = m_book->settings.specialEcns;
    // Adding needs state 1 and removing state 2, so a maker is not listed twice and a request that
    // changes nothing returns before the focus moves or the grids repaint.
    const int state = RightClickedMakerState();
    if (on && state == 1)
        list.append(m_rightClickedMaker);
    else if (!on && state == 2)
        list.removeAt(list.indexOf(m_rightClickedMaker));
    else
        return;
    // The book has to take in the changed list before the grids are painted again, or they would
    // still show the old marking.
    m_book->RefreshSpecialMakers();
    if (CWnd* price = GetDlgItem(IdcOoePrice)) price->SetFocus();
    for (CGridCtrl* grid : m_grids)
        if (grid) grid->Repaint();
}

void COptionsOeView::OnBookGridClick(int g, int row, int col)
{
    CGridCtrl* grid = m_grids[size_t(g)];
    if (!grid || row < 1) return;
    const int makerCol = m_columnIndex[size_t(g)][0];
    auto* item = makerCol >= 0 ? reinterpret_cast<COptionsOeRow*>(grid->GetItemData(row, makerCol)) : nullptr;
    COptionsOeBidAskRow* r = item ? item->m_pRow : nullptr;
    if (!r) return;
    // On the station's own order only the maker column cancels; a click in its other columns fills
    // the order fields as for any row.
    if (r->m_bOwnOrder && col == makerCol) {
        CancelBookOrder(r->m_nOrderKey);
        return;
    }
    const auto& index = m_columnIndex[size_t(g)];
    const auto type = int(std::find(index.begin(), index.end(), col) - index.begin());
    // In the exchange grid the column tells which half was meant, as a row holds both sides. In
    // the other two the grid itself tells the side, and only the size column counts as a click on
    // the size.
    if (g == COptionsOeBook::ExchangeGrid) {
        const bool bidHalf = type == OoeExBid || type == OoeExBidSize;
        const bool askHalf = type == OoeExAsk || type == OoeExAskSize;
        PrefillFromBookRow(*r, bidHalf || !askHalf, type == OoeExBidSize || type == OoeExAskSize, true, bidHalf,
                           askHalf);
    } else {
        PrefillFromBookRow(*r, g == COptionsOeBook::BidGrid, type == OoeSize, false, false, false);
    }
}

// Taking a bid means selling to it, joining it means buying beside it; for an ask it is the
// reverse. The setting is recognised by its English word as well as by the text in the program's
// language. Any other value gives an empty side, and the order's side then stays as it was.
QString COptionsOeView::JoinTakeSide(bool bid)
{
    const QString how = OoeBookSettings().m_OoeJoinTake;
    const bool takes = how == LoadResString(IDS_WORD_TAKES) || how == QLatin1String("Takes");
    const bool joins = how == LoadResString(IDS_WORD_JOINS) || how == QLatin1String("Joins");
    if (takes) return bid ? QStringLiteral("SELL") : QStringLiteral("BUY");
    if (joins) return bid ? QStringLiteral("BUY") : QStringLiteral("SELL");
    return {};
}

QString COptionsOeView::ExchangeName(char16_t letter) const
{
    return m_book ? OptionsOeExchanges::NameOf(letter, m_book->brazil, m_book->exchangeEnabled) : QString();
}

void COptionsOeView::PrefillFromBookRow(COptionsOeBidAskRow& row, bool bidRow, bool sizeClicked, bool exchangeRow,
                                        bool bidHalf, bool askHalf)
{
    const CSettingsStore& s = OoeBookSettings();
    // Marks the clicked row in the book; the flag after it makes the next tick paint the mark.
    m_book->SetBorderRow(&row);
    m_bookChanged = true;
    // A click takes the row (trades against it) or joins it: the side and price of the half clicked.
    const bool bid = exchangeRow ? (bidHalf || !askHalf) : bidRow;
    // An exchange row clicked beside both halves (its exchange or time) picks no side, price or size.
    const bool half = !exchangeRow || bidHalf || askHalf;
    if (exchangeRow && bidHalf && askHalf) HighlightSide(JoinTakeSide(true));
    if (const QString side = half ? JoinTakeSide(bid) : QString(); !side.isEmpty()) HighlightSide(side);
    RepaintSideCombo();
    if (s.m_OoeClickUseDest) {
        CComboBox* dest = Combo(IdcOoeDest);
        QString chosen;
        // Type 0 looks for a destination at the maker's exchange, type 1 reads the trader's route
        // table. With any other type, or when nothing is found, the chosen name stays empty and
        // the destination box keeps its entry.
        if (s.m_OoeRouteType == 0) {
            // BOX and PCX first where the exchange goes by that name; else the maker's own.
            const QString first = row.m_strMaker == u"BOSX"   ? GetDestForMaker(QStringLiteral("BOX"))
                                  : row.m_strMaker == u"PSEX" ? GetDestForMaker(QStringLiteral("PCX"))
                                                              : QString();
            chosen = !first.isEmpty() && dest->FindStringExact(-1, first) >= 0 ? first : GetDestForMaker(row.m_strMaker);
        } else if (s.m_OoeRouteType == 1) {
            chosen = GetRouteForMaker(row.m_strMaker);
        }
        // The box changes only if it lists exactly this name.
        if (const int at = chosen.isEmpty() ? -1 : dest->FindStringExact(-1, chosen); at >= 0) dest->SetCurSel(at);
    }
    // A row of the bid or ask grid keeps its price and size in the bid fields whichever side it is
    // on. The ask fields are read only for the ask half of an exchange row.
    const qint32 price = exchangeRow && !bid ? row.m_nAskPrice : row.m_nBidPrice;
    const qint32 size = exchangeRow && !bid ? row.m_nAskSize : row.m_nBidSize;
    // The price is a whole number with the row's count of decimals: 12345 with 2 becomes 123.45.
    // Zero, the mark for a missing ask and market rows have no price to take over, so the field
    // keeps its text.
    if (half && s.m_OoeClickUsePrice && price > 0 && price != OptionsOePrices::NoAskPrice && !row.m_bMarket)
        SetDlgItemText(IdcOoePrice,
                       NumberFormat().FormatPrice(price / std::pow(10.0, row.m_nDecimals), m_look->decimals));
    // The quantity follows any click on a half, or just one in a size column if the trader has
    // chosen that.
    if (half && s.m_OoeClickUseQty && (!s.m_OoeClickUseQtyClicked || sizeClicked))
        SetDlgItemText(IdcOoeQty, QString::number(size));
    if (CWnd* field = GetDlgItem(IdcOoePrice)) field->SetFocus();
}

// Compares the maker with a destination's real name where it has one, else with its own, but
// returns its own, which is what the destination box lists. Without a match the result is empty.
QString COptionsOeView::GetDestForMaker(const QString& maker)
{
    if (maker == u"NSDQ") return maker;
    // The first enabled options destination at that exchange.
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest && dest->m_Instrument == 'O' && dest->m_Selected &&
            (dest->m_RealDest.isEmpty() ? dest->m_Dest : dest->m_RealDest) == maker)
            return dest->m_Dest;
    return {};
}

QString COptionsOeView::GetRouteForMaker(const QString& maker) const
{
    const CSettingsStore& s = OoeBookSettings();
    QString route = s.m_OptRoutes.value(maker);
    // The maker's own route comes first. Without one the group of the underlying decides, listed
    // or over the counter; with no underlying the route stays empty.
    if (route.isEmpty() && !m_underlying.isEmpty()) {
        const CQuoteInfo* underlying = GlobalCache().FindQuoteInfo(m_underlying, u'*');
        const bool listed = OrderEntryOps().IsListedSymbol(m_underlying, underlying);
        // The table keeps the group by its code; a table of an older version by its shown text.
        route = s.m_OptRoutes.value(listed ? QStringLiteral("Other Listed") : QStringLiteral("Other OTC"));
        if (route.isEmpty()) route = s.m_OptRoutes.value(LoadResString(listed ? IdsOoeOtherListed : IdsOoeOtherOtc));
    }
    // "Default" is known by its code and by its shown text and is replaced by the real default
    // destination. An empty route is not, so the destination box is then left alone.
    return route == QLatin1String("Default") || route == LoadResString(IdsOoeDefaultColour) ? DefaultDestination()
                                                                                           : route;
}

// Sends a cancel for an order the book shows. True means a message went out, not that the order is
// cancelled; an unknown order, a "no" to the question or a failed send gives false.
bool COptionsOeView::CancelBookOrder(qint32 recordId)
{
    if (!m_book) return false;
    const COrderUpdateItem* found = m_book->BookOrders().count(recordId) ? GlobalCache().FindOrder(recordId) : nullptr;
    if (!found) return false;
    const COrderUpdateItem& order = *found;
    constexpr int kPendingCancel = 1;
    // An order with nothing left, or whose cancel is already under way, is left alone, so a second
    // click on its row sends no second request.
    if (order.m_LvsQty <= 0 || order.m_Status == kPendingCancel) return false;
    if (OoeBookSettings().m_CxlConfirm) {
        const QString option =
            QStringLiteral(" (%1 %2 %3 %4) ")
                .arg(order.m_Underlying, OptionTexts::FormatExpiryText(order.m_Maturity),
                     FormatDoubleGrouped(order.m_StrikePrice, false),
                     LoadResString(order.m_PutCall == 'C' ? IdsOoeCallText : IdsOoePutText));
        // The first three values fill one place each. The last call puts in its five texts in a
        // single pass, so a percent sign inside one of them is not taken for a place to fill. The
        // side goes through uchar so that it cannot turn negative before it becomes a character.
        const QString text = LoadResString(IdsOoeCancelAsk)
                                 .arg(GetSideText(char16_t(uchar(order.m_Side))))
                                 .arg(order.m_Qty)
                                 .arg(order.m_Sym, option, OrderRecordOps::FormatOrderPrice(order), order.m_Dest,
                                      order.m_ExecBroker);
        if (ShowMessageBox(&m_frame, text, LoadResString(IdsOoeCancelCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    // The order named by its record id and by its client order id as the order to cancel.
    COrderMsg msg;
    msg.SetMsgReason(MsgReasons::Cancel);
    msg.m_Instrument = 'O';
    msg.m_RecordId = order.m_RecordId;
    msg.m_OldClOrdId = order.m_ClOrdId;
    msg.m_Acct = order.m_Acct;
    msg.m_Sym = order.m_Sym;
    CWindowManager* manager = CWindowManager::Get();
    // An empty result from SendOrder counts as not sent, as does having no window manager.
    return manager && !manager->SendOrder(msg, &m_frame, nullptr, true).isEmpty();
}

// New names can be wider than the old ones, so the change is flagged and the next tick fits the
// columns again as well as painting them.
void COptionsOeView::RefreshBrokerNames()
{
    if (!m_book) return;
    m_book->RefreshBrokerNames();
    m_bookChanged = true;
}
