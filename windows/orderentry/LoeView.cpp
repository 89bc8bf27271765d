/*
 * Turns a list of symbols into rows of staged orders, lets one set of entry fields edit the
 * selected rows, and sends the ticked ones at a bounded rate. A row lives in the grid itself:
 * symbol, quantity and tick are cell values, the rest sits in its price cell. Quote updates mark
 * rows, found through two symbol maps, and a later pass redraws them, so the maps must be rebuilt
 * when rows change. While code fills the entry fields, m_applying keeps the change handlers from
 * writing into the rows. Fields, rows and columns are saved in the frame's section of the desktop
 * file.
 */
#include "windows/orderentry/LoeView.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/CancelDialog.h"
#include "controls/HotKeyOrderBuilder.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/orderentry/ListOeIds.h"
#include "windows/orderentry/LoeFrame.h"
#include "windows/orderentry/LoeSettingsDlg.h"
#include "controls/OeFormWindow.h"
#include "platform/SteadyClock.h"

using namespace ListOeIds;

namespace {
QString LoeDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// The entry that stands for a row's own default: ApplyTif, ApplyDestination and ApplyAccount then
// work the value out row by row instead of copying the text.
QString LoeDefaultWord()
{
    return LoadResString(IDS_WORD_DEFAULT_BRACKETS);
}

// Selects the entry of exactly that text, else none; the entry's index or -1.
int LoeSelectExact(CComboBox& combo, const QString& text)
{
    const int i = combo.FindStringExact(-1, text);
    combo.SetCurSel(i);
    return i;
}

QString LoeWord(const ComboWord& word)
{
    return ComboWordText(word);
}

// Looks for the Buy word anywhere in the text, so a longer side text that contains it counts as
// buying too.
bool LoeIsBuy(const QString& side)
{
    return side.contains(LoeWord(ComboWords::Buy));
}

// Indexed by logical column id, not by grid position; ApplyColumns and OnSettings rely on that.
constexpr UINT kLoeHeaderTexts[4] = {IdsLoeHeadSym, IdsLoeHeadQty, IdsLoeHeadPrice, IdsLoeHeadSend};
// A tick sends nothing while the current second's allowance is used up; the short interval lets
// the next batch start soon after the second changes.
constexpr int kLoeSendTimerMs = 20;

// A valid price: a price word, a quote reference, or a number above 0 (0 too when allowed).
bool LoeValidPrice(const QString& text, bool zeroAllowed)
{
    for (const quint32 id : {IDS_PRICE_MKT, IDS_PRICE_MKT_CLO, IDS_PRICE_PEG, IDS_PRICE_MTL, IDS_PRICE_CLO})
        if (text == LoadResString(id)) return true;
    // An opening parenthesis is enough for a quote reference; the rest of the text is not looked
    // at here.
    if (text.startsWith(u'(')) return true;
    double v = 0;
    const bool ok = UserNumber::Read(text, v);
    return ok && std::isfinite(v) && (v > CLoePriceCell::Epsilon || (zeroAllowed && v >= 0));
}
} // namespace

// The price cells reach market rights, exchange quotes and the price format through m_context.
// AddRow gives them a pointer to it, so it is a member of the view and is filled here, before a
// row can exist.
CLoeView::CLoeView() : CFormView(IddLoeView)
{
    m_columns = LoeRows::DefaultColumns();
    m_context.marketEnabled = [](int service) { return OrderEntryWindowOps().IsMarketEnabled(service); };
    m_context.perExchange = [](const CQuoteItem& quote) -> const CQuoteItem* {
        // Without an exchange character there is no key to look up. With one, symbol ABC and
        // exchange N give the key ABC_N.
        if (!quote.m_Exch) return nullptr;
        return GlobalCache().FindQuoteInfoByKey(
            QStringLiteral("%1_%2").arg(quote.m_Symbol, QString(QLatin1Char(quote.m_Exch))));
    };
    m_context.formatPrice = [](double value) { return NumberFormat().FormatPriceDefault(value); };
    m_sendTimer.setInterval(kLoeSendTimerMs);
    QObject::connect(&m_sendTimer, &QTimer::timeout, [this] { SendPending(); });
    MapHandlers();
}

// The timer's callback holds this view, so it is stopped before the members go.
CLoeView::~CLoeView()
{
    m_sendTimer.stop();
}

// Ties the control members to their dialog ids; OnInitialUpdate and the methods after it reach the
// controls through these members.
bool CLoeView::Create(CFrameWnd* pFrame, int nID)
{
    m_side.SubclassDlgItem(IdcLoeSide, this);
    m_qty.SubclassDlgItem(IdcLoeQty, this);
    m_qtySpin.SubclassDlgItem(IdcLoeQtySpin, this);
    m_price.SubclassDlgItem(IdcLoePrice, this);
    m_stop.SubclassDlgItem(IdcLoeStopPrice, this);
    m_stopSpin.SubclassDlgItem(IdcLoeStopSpin, this);
    m_type.SubclassDlgItem(IdcLoeType, this);
    m_tif.SubclassDlgItem(IdcLoeTif, this);
    m_dest.SubclassDlgItem(IdcLoeDest, this);
    m_account.SubclassDlgItem(IdcLoeAccount, this);
    m_send.SubclassDlgItem(IdcLoeSend, this);
    m_undo.SubclassDlgItem(IdcLoeUndoAll, this);
    m_clear.SubclassDlgItem(IdcLoeClearSelections, this);
    m_activeButton.SubclassDlgItem(IdcLoeActive, this);
    m_keep.SubclassDlgItem(IdcLoeKeep, this);
    m_cancelLast.SubclassDlgItem(IdcLoeCancelLast, this);
    m_grid.SubclassDlgItem(IdcLoeGrid, this);
    return CFormView::Create(pFrame, nID);
}

// Connects the controls with their handlers. A change notification can also come from a text the
// program sets, which is why the Apply methods test m_applying first.
void CLoeView::MapHandlers()
{
    MapCommand(IdcLoeSend, [this] { SendAllOrders(); });
    MapCommand(IdcLoeUndoAll, [this] { OnUndoAll(); });
    MapCommand(IdcLoeClearSelections, [this] { OnClearSelections(); });
    MapCommand(IdcLoeCancelLast, [this] { CancelLastRound(); });
    MapCommand(IdcLoeActive, [this] { OnStartStopQuotes(); });
    MapCommand(IdcLoeKeep, [this] { ApplyToolTips(); });
    MapNotify(IdcLoeSide, CBN_SELCHANGE, [this] { OnSideChanged(); });
    MapNotify(IdcLoeQty, EN_CHANGE, [this] { ApplyQuantity(); });
    MapNotify(IdcLoePrice, CBN_SELCHANGE, [this] { ApplyPriceText(); });
    MapNotify(IdcLoePrice, EN_CHANGE, [this] { ApplyPriceText(); });
    MapNotify(IdcLoeStopPrice, EN_CHANGE, [this] { ApplyStopPrice(); });
    MapNotify(IdcLoeType, CBN_SELCHANGE, [this] { ApplyPriceType(); });
    MapNotify(IdcLoeTif, CBN_SELCHANGE, [this] { ApplyTif(); });
    MapNotify(IdcLoeDest, CBN_SELCHANGE, [this] { ApplyDestination(); });
    MapNotify(IdcLoeAccount, CBN_SELCHANGE, [this] { ApplyAccount(); });
    // The result 1 refuses the spin's own move, so its position stays in the middle of the range,
    // where OnInitialUpdate puts it, and clicks do not run into an end. The step is made by the
    // quantity box.
    MapNotifyMsg(IdcLoeQtySpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        const auto* ud = reinterpret_cast<NMUPDOWN*>(hdr);
        m_qty.Step(ud->iDelta > 0 ? 1 : -1, 100, 100);
        *result = 1;
    });
    MapNotifyMsg(IdcLoeStopSpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        const auto* ud = reinterpret_cast<NMUPDOWN*>(hdr);
        m_stop.Step(ud->iDelta > 0 ? 1 : -1, true, false, false);
        *result = 1;
    });
    MapNotifyMsg(IdcLoeGrid, GVN_COLUMNMOVED, [this](NMHDR*, LRESULT*) {
        // The grid moved the column and its cells: the logical order follows its header.
        for (int c = 0; c < 4 && c < m_grid.GetColumnCount(); ++c) {
            // Row 0 carries each column's logical id as item data, set in ApplyColumns, so the new
            // order can be read from the header after the move.
            const int id = int(m_grid.GetItemData(0, c));
            m_columns[size_t(c)] = {id, m_grid.GetColumnWidth(c)};
            m_colOf[id] = c;
        }
    });
}

// The choices are filled before settings or fields are loaded, since LoeSelectExact can select
// only entries that are already there. The frame pointer is set early because LoadSettings reads
// the section through it.
void CLoeView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_frame = dynamic_cast<CLoeFrame*>(GetParentFrame());
    m_qty.SetLimitText(15);
    m_stop.SetLimitText(20);
    m_price.GetEdit().SetLimitText(50);
    m_qty.SetMin(0);
    m_qtySpin.SetRange(0, 32767);
    m_qtySpin.SetPos(16383);
    m_stopSpin.SetRange(0, 32767);
    m_stopSpin.SetPos(16383);
    m_side.FillSides(true);
    if (StationRights().IsLiteMode()) {
        m_tif.ResetContent();
        m_tif.AddString(ShownTif(QStringLiteral("DAY")));
    } else {
        m_tif.FillTifs(true);
        m_tif.InsertString(0, LoeDefaultWord());
    }
    FillTypes();
    FillPriceChoices();
    FillDestinations();
    FillAccounts();
    SetUpGrid();
    LoadSettings(true);
    ApplyToolTips();
    SizeGrid();
}

// The frame sees a key first; one that it takes does not reach the focused control.
bool CLoeView::PreTranslateMessage(MSG* pMsg)
{
    if (m_frame && m_frame->TranslateKey(pMsg)) return true;
    return CFormView::PreTranslateMessage(pMsg);
}

// Two of the tips depend on the active and Keep states, so whatever changes either of them has to
// call this again.
void CLoeView::ApplyToolTips()
{
    const std::pair<CWnd*, UINT> tips[] = {{&m_send, IdsLoeTipSend},
                                           {&m_undo, IdsLoeTipUndo},
                                           {&m_clear, IdsLoeTipClear},
                                           {&m_activeButton, m_active ? IdsLoeTipStop : IdsLoeTipStart},
                                           {&m_keep, IsKeep() ? IdsLoeTipKeepOff : IdsLoeTipKeepOn},
                                           {&m_cancelLast, IdsLoeTipCancelLast}};
    for (const auto& [control, text] : tips)
        if (control->GetWidget()) control->GetWidget()->setToolTip(LoadResString(text));
}

// ------------------------------------------------------------------------------ the grid

void CLoeView::SetUpGrid()
{
    m_grid.SetColumnsMovable(true);
    m_grid.SetEditable(true);
    m_grid.SetDefaultColours(RGB(0, 0, 0), RGB(255, 255, 255));
    QFont bold = m_grid.GetFont();
    bold.setBold(true);
    if (m_grid.GetWidget()) m_grid.GetWidget()->setFont(bold);
    ApplyColumns(m_columns);
}

// Rebuilds the grid in a new column order. The rows are read out first, because RowValues finds
// its cells through m_colOf, which the loop below changes. Row numbers gathered earlier lose their
// meaning, so the dirty set and the symbol maps are emptied before the rows are added again.
void CLoeView::ApplyColumns(const CLoeColumns& columns)
{
    std::vector<CLoeRowValues> rows;
    for (int r = 1; r <= RowCount(); ++r)
        rows.push_back(RowValues(r));
    m_dirty.clear();
    ClearSymbolMaps();
    m_columns = columns;
    m_grid.SetRowCount(0);
    m_grid.SetColumnCount(4);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetHeaderRowHeight(int(m_grid.GetDefaultRowHeight() * 1.44));
    // Writes both directions of the mapping: m_columns gives the id at a position, m_colOf the
    // position of an id. With the ids in the order 1, 2, 0, 3, m_colOf[0] is 2 and m_colOf[1] is
    // 0.
    for (int c = 0; c < 4; ++c) {
        const int id = m_columns[size_t(c)].id;
        m_colOf[id] = c;
        m_grid.SetItemText(0, c, LoadResString(kLoeHeaderTexts[id]));
        m_grid.SetItemData(0, c, quintptr(id));
        m_grid.SetItemFormat(0, c, (id == ColQty || id == ColPrice ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER);
        m_grid.SetColumnWidth(c, m_columns[size_t(c)].width);
    }
    for (const CLoeRowValues& v : rows) {
        const int r = AddRow(v);
        // CLoeRowValues has no quote link and no entitlement flags, so a rebuilt cell gets them
        // here. The flags start as true, and the next quote reply for the symbol sets them anew.
        if (CLoePriceCell* cell = PriceCell(r)) {
            LinkQuote(*cell, v.sym);
            cell->m_entitledLast = cell->m_entitledBidAsk = true;
        }
    }
    RebuildSymbolMaps();
    ApplyStripes();
    m_grid.Repaint();
}

// Takes the ids from m_columns but the widths from the grid, whose present widths can differ from
// the stored ones.
CLoeColumns CLoeView::GetColumns() const
{
    CLoeColumns out = m_columns;
    for (int c = 0; c < 4; ++c)
        out[size_t(c)].width = m_grid.GetColumnWidth(c);
    return out;
}

// Works on a copy, so a refused move returns before the grid is touched; an accepted one rebuilds
// the rows.
void CLoeView::OnColumnMoved(int from, int to)
{
    CLoeColumns columns = GetColumns();
    if (!LoeRows::MoveColumn(columns, from, to)) return;
    ApplyColumns(columns);
}

// Appends a row and returns its number, counted from 1 because row 0 is the header. It fills in
// values and nothing more: the quote link, the quote request, the symbol maps and the stripes are
// left to the caller, which does the last three once for the whole list.
int CLoeView::AddRow(const CLoeRowValues& v)
{
    const int r = m_grid.InsertRow(-1);
    const int sym = GridColumn(ColSym), qty = GridColumn(ColQty), price = GridColumn(ColPrice),
              send = GridColumn(ColSend);
    m_grid.SetItemText(r, sym, v.sym);
    m_grid.SetItemFormat(r, sym, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    m_grid.SetItemText(r, qty, QString::number(v.qty));
    m_grid.SetItemFormat(r, qty, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    m_grid.SetCellKind(r, send, GridCellKind::Check);
    m_grid.SetCheck(r, send, v.send);
    // The cell has to be of this class before PriceCell is asked for it below; the price, type,
    // destination and account of a row are kept nowhere else.
    m_grid.SetCellType(r, price, GRID_RUNTIME_CLASS(CLoePriceCell));
    m_grid.SetItemFormat(r, price, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    if (CLoePriceCell* cell = PriceCell(r)) {
        cell->m_context = &m_context;
        cell->m_kind = v.kind;
        cell->m_offset = v.offset;
        cell->m_stopPrice = v.stopPrice;
        cell->m_priceText = v.priceText;
        cell->m_typeText = v.typeText;
        cell->m_tifText = v.tifText;
        cell->m_dest = v.dest;
        cell->m_account = v.account;
        cell->SetText(cell->DisplayText());
    }
    // The tick stays open to the user, while these three change through the entry fields and the
    // step methods.
    for (const int c : {sym, qty, price})
        m_grid.SetItemReadOnly(r, c, true);
    return r;
}

// The reverse of AddRow, used for saving and for the rebuild in ApplyColumns. A quantity text that
// is not a whole number reads as 0.
CLoeRowValues CLoeView::RowValues(int row) const
{
    CLoeRowValues v;
    v.sym = CellText(row, ColSym);
    v.qty = CellText(row, ColQty).toInt();
    v.send = IsRowChecked(row);
    if (const CLoePriceCell* cell = PriceCell(row)) {
        v.priceText = cell->m_priceText;
        v.kind = cell->m_kind;
        v.offset = cell->m_offset;
        v.stopPrice = cell->m_stopPrice;
        v.typeText = cell->m_typeText;
        v.tifText = cell->m_tifText;
        v.dest = cell->m_dest;
        v.account = cell->m_account;
    }
    return v;
}

// Null for the header and for rows outside 1 to RowCount, so callers test the result.
CLoePriceCell* CLoeView::PriceCell(int row) const
{
    if (row < 1 || row > RowCount()) return nullptr;
    return m_grid.GetCellAs<CLoePriceCell>(row, m_colOf[ColPrice]);
}

QString CLoeView::CellText(int row, int column) const
{
    return m_grid.GetItemText(row, m_colOf[column]);
}

QString CLoeView::RowSymbol(int row) const
{
    return CellText(row, ColSym);
}

bool CLoeView::IsRowChecked(int row) const
{
    return m_grid.GetCheck(row, m_colOf[ColSend]);
}

void CLoeView::SetRowChecked(int row, bool on)
{
    m_grid.SetCheck(row, m_colOf[ColSend], on);
}

// The rows an entry field acts on: the selected ones, or the whole list when none is selected.
// SelectRows marks full rows, so column 0 can speak for the row.
QList<int> CLoeView::AffectedRows() const
{
    QList<int> rows;
    for (int r = 1; r <= RowCount(); ++r)
        if (m_grid.IsCellSelected(r, 0)) rows.append(r);
    if (rows.isEmpty())
        for (int r = 1; r <= RowCount(); ++r)
            rows.append(r);
    return rows;
}

// The selection is one block from the lowest to the highest row given: 5 and 2 select rows 2 to 5.
// An empty list clears the selection and must be caught first, as minmax_element would then return
// end iterators that may not be read.
void CLoeView::SelectRows(const QList<int>& rows)
{
    if (rows.isEmpty()) {
        m_grid.SetSelectedRange(-1, -1, -1, -1);
        return;
    }
    const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end());
    m_grid.SetSelectedRange(*lo, 0, *hi, m_grid.GetColumnCount() - 1);
}

// The colour follows from the row number, so this runs again after the rows are rebuilt.
void CLoeView::ApplyStripes()
{
    for (int r = 1; r <= RowCount(); ++r)
        for (int c = 0; c < m_grid.GetColumnCount(); ++c)
            m_grid.SetItemBkColour(r, c, CLoePriceCell::StripeColour(r));
}

// Stretches the grid from its own top left corner to two pixels short of the view's edges, but to
// no less than 40 by 40. It does nothing until both widgets exist.
void CLoeView::SizeGrid()
{
    if (!m_grid.GetWidget() || !GetWidget()) return;
    const QRect g = m_grid.GetWidget()->geometry();
    const QSize v = GetWidget()->size();
    m_grid.GetWidget()->setGeometry(g.left(), g.top(), std::max(40, v.width() - g.left() - 2),
                                    std::max(40, v.height() - g.top() - 2));
}

void CLoeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    SizeGrid();
}

// Changes the frame's height by the difference between what the rows need and what the grid has.
// With 300 for header and rows, a grid of 200 and a frame of 320, grow is 300 + 4 - 200 = 104 and
// the frame becomes 424 high if the screen allows. A short list gives a negative value and shrinks
// the frame, down to 120.
void CLoeView::FitFrameToRows()
{
    if (!m_frame || !m_grid.GetWidget()) return;
    int total = m_grid.GetHeaderRowHeight();
    for (int r = 1; r < m_grid.GetRowCount(); ++r)
        total += m_grid.GetRowHeight(r);
    const int grow = total + 4 - m_grid.GetWidget()->height();
    const QRect rect = m_frame->GetWindowRect();
    // Never taller than the screen the window is on; the grid scrolls the rest.
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Kept at 120 or more, so that the upper bound of the clamp below cannot fall under its lower
    // bound when the window's top is close to the bottom of the screen.
    const int most = screen ? std::max(120, screen->availableGeometry().bottom() - rect.top()) : 2000;
    m_frame->MoveWindow(QRect(rect.topLeft(), QSize(rect.width(), std::clamp(rect.height() + grow, 120, most))), true);
}

// ------------------------------------------------------------------------ rows and defaults

void CLoeView::LoadList(const QString& side, const QStringList& symbols, bool remember)
{
    // An empty side means that no list was handed over, and the saved section is restored instead.
    // Undo also comes through here, with remember false, so the list it returns to is not
    // replaced.
    if (!side.isEmpty()) {
        if (remember) {
            m_rememberedSide = side;
            // BuildRowsFromList reads this copy and not the argument, so the cut bounds the number
            // of rows too.
            m_rememberedSymbols = symbols.mid(0, LoeRows::MaxRows);
        }
        // A side in the program's own words shows in the window's.
        QString shown = side;
        for (const ComboWord& w : {ComboWords::Buy, ComboWords::Sell, ComboWords::Short, ComboWords::BuyMinus,
                                   ComboWords::SellPlus, ComboWords::ShortExempt, ComboWords::BuyCover})
            if (side == QLatin1String(w.english)) shown = LoeWord(w);
        // Kept in the window's wording, so that a later undo finds the side among the entries of
        // the box.
        if (remember) m_rememberedSide = shown;
        m_applying = true;
        LoeSelectExact(m_side, shown);
        m_applying = false;
        // Quotes run before the rows ask for them: a symbol another window already quotes is
        // answered from the cache at once, inside the request.
        SetActive(true);
        // The side box is set by now, because the rows' default prices and quantities depend on
        // it. The entry fields come after the rows, since their default price looks at the rows'
        // quotes.
        BuildRowsFromList();
        ResetEntryFields();
        FitFrameToRows();
    } else {
        LoadFields();
    }
    if (remember) m_grid.SetFocus();
}

// One request for the whole list goes out once the rows exist, so a reply that arrives inside the
// send finds them. A repeated symbol gets a row each time but is asked for once.
void CLoeView::BuildRowsFromList()
{
    ClearSymbolMaps();
    m_grid.DeleteNonFixedRows();
    CQuoteRqstMsg request;
    for (const QString& symbol : std::as_const(m_rememberedSymbols)) {
        AddSymbolRow(symbol);
        AddToRequest(request, symbol);
    }
    SendRequest(request, true);
    RebuildSymbolMaps();
    ApplyStripes();
    m_grid.Repaint();
}

// The steps feed one another: the default price reads the linked quote, time in force and account
// read the destination, and the quantity reads the position held in that account. Changing the
// order would make a step use an empty value.
int CLoeView::AddSymbolRow(const QString& symbol)
{
    CLoeRowValues v;
    v.sym = symbol;
    v.send = true;
    const int r = AddRow(v);
    CLoePriceCell* cell = PriceCell(r);
    if (!cell) return r;
    LinkQuote(*cell, symbol);
    SetRowDefaultPrice(*cell);
    cell->m_dest = GetDefaultDestination(symbol);
    const QString tif = OrderEntryOps().GetDestinationTif(cell->m_dest, 'E');
    cell->m_tifText = tif.isEmpty() ? QStringLiteral("DAY") : tif;
    cell->m_account = GetDefaultAccount(symbol, cell->m_dest);
    m_grid.SetItemText(r, GridColumn(ColQty), QString::number(GetDefaultQuantity(symbol, cell->m_account)));
    RecomputeCell(*cell);
    return r;
}

void CLoeView::LinkQuote(CLoePriceCell& cell, const QString& symbol) const
{
    cell.m_quote = symbol.isEmpty() ? nullptr : GlobalCache().FindQuoteInfo(symbol, u'\0');
}

// Clears the price first, so the row stays without one when price defaults are switched off.
// Otherwise side and market state choose among four groups of settings: a buy row whose quote has
// no opening price takes m_BuyPricePre, m_BuyIncPre and m_BuyStpPre.
void CLoeView::SetRowDefaultPrice(CLoePriceCell& cell) const
{
    cell.m_kind = CLoePriceCell::NoPrice;
    cell.m_offset = 0;
    cell.m_priceText.clear();
    cell.m_typeText.clear();
    const CSettingsStore& s = OeFormWindow::Settings();
    if (!s.m_PriceDef) return;
    // No quote, or an opening price of 0 or -1, counts as not yet open.
    const bool open = cell.m_quote && cell.m_quote->m_OpenPrice != 0 && cell.m_quote->m_OpenPrice != -1.0;
    const bool buy = LoeIsBuy(m_side.GetWindowText());
    const QString price = buy ? (open ? s.m_BuyPrice : s.m_BuyPricePre) : (open ? s.m_SellPrice : s.m_SellPricePre);
    const double inc = buy ? (open ? s.m_BuyInc : s.m_BuyIncPre) : (open ? s.m_SellInc : s.m_SellIncPre);
    const int stop = buy ? (open ? s.m_BuyStp : s.m_BuyStpPre) : (open ? s.m_SellStp : s.m_SellStpPre);
    cell.m_priceText = price;
    cell.m_offset = inc;
    cell.m_kind = CLoePriceCell::KindOfText(price, false, CLoePriceCell::NoPrice);
    // Setting 1 gives the Stp word, 2 the SStp word, and another value leaves the type empty.
    cell.m_typeText = stop == 1 ? LoeWord(ComboWords::Stp) : stop == 2 ? LoeWord(ComboWords::SStp) : QString();
}

// A route set for the symbol wins over the one that belongs to its listing exchange.
QString CLoeView::GetDefaultDestination(const QString& symbol) const
{
    const QString route = OrderEntryOps().GetSymbolDestination(symbol);
    if (!route.isEmpty()) return route;
    return OrderEntryWindowOps().GetListingExchangeRoute(GlobalCache().FindQuoteInfo(symbol, u'\0'), 'E');
}

// Tries three sources in turn: the account set for the symbol, the account with the largest
// position (m_AcctByPos 1) or volume (0) in the root symbol, and the destination's account.
// Another value of m_AcctByPos skips the second. If the result is still empty, CheckRowOrder
// refuses the row at the send.
QString CLoeView::GetDefaultAccount(const QString& symbol, const QString& destination) const
{
    QString account = OrderEntryOps().GetSymbolAccount(symbol);
    const int byPos = OeFormWindow::Settings().m_AcctByPos;
    if (account.isEmpty() && (byPos == 0 || byPos == 1)) {
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
        account = byPos == 1 ? GlobalCache().FindAccountByLargestPosition(root)
                             : GlobalCache().FindAccountByLargestVolume(root);
    }
    if (account.isEmpty()) account = OrderEntryOps().GetDestAccount(destination, 'E');
    return account;
}

// Gathers the inputs and leaves the choice to LoeRows::DefaultQuantity. The position is the one in
// the given account, so the account must be settled before this is called.
qint32 CLoeView::GetDefaultQuantity(const QString& symbol, const QString& account) const
{
    const CSettingsStore& s = OeFormWindow::Settings();
    LoeRows::CQtyInputs in;
    in.symbolOrderQty = OrderEntryOps().GetSymbolOrderQty(symbol);
    in.lotSize = OrderEntryOps().GetSymbolBoardLot(symbol);
    if (s.m_QtyPerSym) in.perSymbolQty = OrderEntryOps().GetSymbolLastQty(symbol);
    in.position = GlobalCache().GetPositionQty(account, symbol, 'E', true);
    in.buying = LoeIsBuy(m_side.GetWindowText());
    in.qtyToOpen = s.m_QtyToOpen;
    in.qtyToClose = s.m_QtyToClose;
    in.qtyToInc = s.m_QtyToInc;
    in.roundUp = s.m_RoundUp;
    return LoeRows::DefaultQuantity(in);
}

// A majority vote over the rows in which a tie counts as open, and so does an empty list (0
// against 0). Two open rows against three others give false, and the entry price then takes the
// settings for the time before the open.
bool CLoeView::AreMarketsOpen() const
{
    int open = 0, other = 0;
    for (int r = 1; r <= RowCount(); ++r) {
        const CLoePriceCell* cell = PriceCell(r);
        const bool o = cell && cell->m_quote && cell->m_quote->m_OpenPrice != 0 && cell->m_quote->m_OpenPrice != -1.0;
        (o ? open : other) += 1;
    }
    return open >= other;
}

// Muted while it sets the fields, as the changes would otherwise overwrite the defaults the rows
// have just been given. SetEntryDefaultPrice comes afterwards because it replaces the type and the
// stop price set here.
void CLoeView::ResetEntryFields()
{
    m_applying = true;
    m_type.SetCurSel(-1);
    m_stop.SetWindowText(QStringLiteral("0"));
    m_qty.SetWindowText(QString::number(OeFormWindow::Settings().m_QtyToOpen));
    LoeSelectExact(m_dest, LoeDefaultWord());
    LoeSelectExact(m_tif, LoeDefaultWord());
    m_account.SetWindowText(LoeDefaultWord());
    m_applying = false;
    SetActive(true);
    SetEntryDefaultPrice();
    OnSideChanged();
}

// One price for the whole list, where SetRowDefaultPrice decides row by row: the remembered side
// goes before the one in the box, and the market state is the majority's. The result is shown in
// the fields and, being muted, does not reach the rows.
void CLoeView::SetEntryDefaultPrice()
{
    const QString side = m_rememberedSide.isEmpty() ? m_side.GetWindowText() : m_rememberedSide;
    const bool open = AreMarketsOpen();
    const bool buy = LoeIsBuy(side);
    m_applying = true;
    m_type.SetCurSel(-1);
    m_stop.SetWindowText(QString());
    const CSettingsStore& s = OeFormWindow::Settings();
    QString text;
    if (s.m_PriceDef) {
        const QString price = buy ? (open ? s.m_BuyPrice : s.m_BuyPricePre) : (open ? s.m_SellPrice : s.m_SellPricePre);
        const double inc = buy ? (open ? s.m_BuyInc : s.m_BuyIncPre) : (open ? s.m_SellInc : s.m_SellIncPre);
        const int stop = buy ? (open ? s.m_BuyStp : s.m_BuyStpPre) : (open ? s.m_SellStp : s.m_SellStpPre);
        text = FormatPriceOffset(price, inc);
        if (stop == 1 || stop == 2) LoeSelectExact(m_type, LoeWord(stop == 1 ? ComboWords::Stp : ComboWords::SStp));
    }
    m_price.SetWindowText(text);
    m_applying = false;
}

// Names the send button after the side. Buy is tested before Sell, and a side with neither word
// gets the short text.
void CLoeView::OnSideChanged()
{
    const QString side = m_side.GetWindowText();
    m_send.SetWindowText(LoadResString(LoeIsBuy(side)                           ? IdsLoeSendBuy
                                       : side.contains(LoeWord(ComboWords::Sell)) ? IdsLoeSendSell
                                                                                : IdsLoeSendShort));
}

// ---------------------------------------------------------------------------- entry fields

void CLoeView::ApplyQuantity()
{
    // With m_applying set, the change comes from the program and not from the user. The typed text
    // goes into the cells as it stands and becomes a number when the row is read or sent.
    if (m_applying) return;
    const QString text = m_qty.GetWindowText();
    for (const int r : AffectedRows())
        m_grid.SetItemText(r, GridColumn(ColQty), text);
    m_grid.Repaint();
}

void CLoeView::ApplyStopPrice()
{
    if (m_applying) return;
    const double stop = ParsePriceText(m_stop.GetWindowText());
    for (const int r : AffectedRows())
        if (CLoePriceCell* cell = PriceCell(r)) {
            // An infinite or not-a-number result is stored as 0, so later calculations and the
            // order do not meet one.
            cell->m_stopPrice = std::isfinite(stop) ? stop : 0;
            RecomputeCell(*cell);
        }
    m_grid.Repaint();
}

void CLoeView::ApplyPriceType()
{
    if (m_applying) return;
    QString type = m_type.GetWindowText();
    // Both words for "no type" are stored as an empty text, the same form that a new row without a
    // type has.
    if (type == LoeWord(ComboWords::WordNone) || type == LoeWord(ComboWords::TypeNone)) type.clear();
    for (const int r : AffectedRows())
        if (CLoePriceCell* cell = PriceCell(r)) {
            cell->m_typeText = type;
            RecomputeCell(*cell);
        }
    m_grid.Repaint();
}

void CLoeView::ApplyTif()
{
    if (m_applying) return;
    const QString tif = TifCodeOfShown(m_tif.GetWindowText());
    for (const int r : AffectedRows())
        if (CLoePriceCell* cell = PriceCell(r)) {
            // The default word is resolved by each row's own destination, so the rows may end up
            // with different values; DAY stands in where the destination has none.
            if (tif != LoeDefaultWord()) {
                cell->m_tifText = tif;
            } else {
                const QString t = OrderEntryOps().GetDestinationTif(cell->m_dest, 'E');
                cell->m_tifText = t.isEmpty() ? QStringLiteral("DAY") : t;
            }
        }
    m_grid.Repaint();
}

void CLoeView::ApplyDestination()
{
    if (m_applying) return;
    const QString dest = m_dest.GetWindowText();
    for (const int r : AffectedRows())
        if (CLoePriceCell* cell = PriceCell(r)) {
            // The default comes from the row's own symbol, so rows may get different routes here.
            cell->m_dest = dest != LoeDefaultWord() ? dest : GetDefaultDestination(RowSymbol(r));
            RecomputeCell(*cell);
        }
    m_grid.Repaint();
}

// The default depends on the row's destination at this moment; ApplyDestination does not work the
// account out again.
void CLoeView::ApplyAccount()
{
    if (m_applying) return;
    const QString account = m_account.GetWindowText().trimmed();
    for (const int r : AffectedRows())
        if (CLoePriceCell* cell = PriceCell(r))
            cell->m_account = account != LoeDefaultWord() ? account : GetDefaultAccount(RowSymbol(r), cell->m_dest);
    m_grid.Repaint();
}

// Splits the text into a price word and an offset and gives both to the rows. While quotes are
// stopped and m_PriceAsNum is on, a relative price is instead worked out once for each row from
// the cached quote and stored as a number.
void CLoeView::ApplyPriceText()
{
    if (m_applying) return;
    const QString text = m_price.GetWindowText().trimmed();
    QString base;
    double offset = 0;
    ParsePriceOffset(text, base, offset);
    const int kind = CLoePriceCell::KindOfText(base, true, CLoePriceCell::Number);
    const CSettingsStore& s = OeFormWindow::Settings();
    for (const int r : AffectedRows()) {
        CLoePriceCell* cell = PriceCell(r);
        if (!cell) continue;
        cell->m_priceText = base;
        cell->m_offset = offset;
        cell->m_kind = kind;
        if (!m_active && s.m_PriceAsNum && CLoePriceCell::IsRelative(kind)) {
            const double v = OrderRecordOps::ComputeRelativePrice(base, offset, GlobalCache().FindQuoteInfo(RowSymbol(r), u'\0'));
            cell->m_priceText = FormatDoubleGrouped(v, false);
            cell->m_kind = CLoePriceCell::Number;
        }
        RecomputeCell(*cell);
    }
    m_grid.Repaint();
}

// Steps each row from its own quantity and keeps the result within 0 and 999999999: 50 with a step
// of -100 gives 0. The sum is made in 64 bits, so a large quantity cannot overflow before the cap
// is applied.
void CLoeView::StepQuantity(int step)
{
    if (step == 0) return;
    for (const int r : AffectedRows()) {
        const qint64 q = std::max<qint64>(0, qint64(CellText(r, ColQty).toInt()) + step);
        m_grid.SetItemText(r, GridColumn(ColQty), QString::number(std::min<qint64>(q, 999999999)));
    }
    m_grid.Repaint();
}

// A numeric price moves itself and stops at 0, so 0.03 with a step of -0.05 gives 0. A relative
// price keeps its word and moves its offset. Rows of other kinds are not stepped but still take
// part in the comparison below.
void CLoeView::StepPrice(double step)
{
    if (step == 0) return;
    CLoePriceCell* first = nullptr;
    CLoePriceCell* last = nullptr;
    bool allSame = true;
    for (const int r : AffectedRows()) {
        CLoePriceCell* cell = PriceCell(r);
        if (!cell) continue;
        if (cell->m_kind == CLoePriceCell::Number) {
            const double v = std::max(0.0, UserNumber::Leading(cell->m_priceText) + step);
            cell->m_priceText = FormatDoubleGrouped(v, false);
        } else if (CLoePriceCell::IsRelative(cell->m_kind)) {
            cell->m_offset += step;
        }
        if (!first) first = cell;
        else if (!cell->SamePrice(*first)) allSame = false;
        last = cell;
        RecomputeCell(*cell);
    }
    m_grid.Repaint();
    // The entry field follows when the rows now agree on one price. It is left alone when they
    // differ, and also when quotes are stopped with m_PriceAsNum on.
    if (last && allSame && !(!m_active && OeFormWindow::Settings().m_PriceAsNum)) CopyPriceToEntry(*last);
}

// Muted, because the price shown here would otherwise be applied straight back to the rows it was
// taken from.
void CLoeView::CopyPriceToEntry(const CLoePriceCell& cell)
{
    m_applying = true;
    m_price.SetWindowText(cell.GetEntryPriceText());
    m_stop.SetWindowText(FormatDoubleGrouped(cell.m_stopPrice, false));
    m_type.SetCurSel(-1);
    LoeSelectExact(m_type, cell.m_typeText);
    // An entry that was found but does not match the row's text to the letter is deselected again.
    if (m_type.GetWindowText() != cell.m_typeText) m_type.SetCurSel(-1);
    m_applying = false;
}

// Builds the rows anew, so edits are lost and the rows are ticked again. With no remembered side,
// LoadList goes on to LoadFields and the saved section comes back.
void CLoeView::OnUndoAll()
{
    LoadList(m_rememberedSide, m_rememberedSymbols, false);
}

void CLoeView::OnClearSelections()
{
    m_grid.SetSelectedRange(-1, -1, -1, -1);
}

// Runs at idle and keeps the entry fields consistent with one another: the price decides whether a
// type can be chosen, and the type decides whether a stop price can be entered.
void CLoeView::OnIdleUpdateCmdUI(WPARAM wParam)
{
    CFormView::OnIdleUpdateCmdUI(wParam);
    const QString price = m_price.GetWindowText().trimmed();
    const QString decimal = UserNumber::DecimalSeparator();
    // An empty price allows a type, and so does a single digit, parenthesis or decimal separator
    // anywhere in the text; a bare price word does not.
    const bool typeOk = price.isEmpty() || std::any_of(price.begin(), price.end(), [&decimal](QChar c) {
                            return c == u'(' || c == u')' || decimal.contains(c) || (c >= u'0' && c <= u'9');
                        });
    // The box is disabled further down, so this reset runs once and not at each idle call.
    // ApplyPriceType is called after the muting ends, since the rows have to lose their type as
    // well.
    if (!typeOk && m_type.IsWindowEnabled()) {
        m_applying = true;
        if (m_stop.GetWindowText() != QLatin1String("0")) m_stop.SetWindowText(QStringLiteral("0"));
        m_type.SetCurSel(-1);
        m_applying = false;
        ApplyPriceType();
    }
    m_type.EnableWindow(typeOk);
    const QString type = m_type.GetWindowText();
    const bool stopOk = type == LoeWord(ComboWords::StpLmt) || type == LoeWord(ComboWords::SStpLmt) ||
                        type == LoeWord(ComboWords::TStp);
    // The comparison with "0" keeps an idle call from setting the same text over and over.
    if (!stopOk && m_stop.GetWindowText() != QLatin1String("0")) {
        m_applying = true;
        m_stop.SetWindowText(QStringLiteral("0"));
        m_applying = false;
    }
    m_stop.EnableWindow(stopOk);
    const bool trail = type == LoeWord(ComboWords::TStp);
    if (CWnd* label = GetDlgItem(IdcLoePriceLabel)) label->SetWindowText(LoadResString(trail ? IdsLoeTrailAmount : IdsLoePriceLabel));
    if (CWnd* label = GetDlgItem(IdcLoeStopLabel)) label->SetWindowText(LoadResString(trail ? IdsLoeTrailInc : IdsLoeStopLabel));
    m_send.EnableWindow(!IsSending());
}

bool CLoeView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CFormView::OnCommand(wParam, lParam);
}

bool CLoeView::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    if (!pChild || pChild->GetDlgCtrlID() != int(IdcLoeSide)) return CFormView::OnCtlColor(pChild, nCtlColor, pColors);
    pColors->SetBkColor(GetDarkThemeColor(5));
    pColors->SetTextColor(GetDarkThemeColor(8));
    return true;
}

bool CLoeView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CFormView::OnNotify(wParam, lParam, pResult);
}

bool CLoeView::IsKeep() const
{
    return m_keep.GetCheck() == 1;
}

void CLoeView::SetKeep(bool on)
{
    m_keep.SetCheck(on ? 1 : 0);
    ApplyToolTips();
}

// ---------------------------------------------------------------------------------- sending

bool CLoeView::BuildRowOrder(int row, COrderMsg& order, const CQuoteInfo*& quote) const
{
    // Fills the order from the row; the side is the one value that comes from the entry fields. It
    // fails just for a row without a price cell. Bad values pass through here and are left to
    // CheckRowOrder, which can name a reason.
    const CLoePriceCell* cell = PriceCell(row);
    if (!cell) return false;
    order.AddMsgReason(MsgReasons::Create);
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(RowSymbol(row).trimmed(), root, shareClass);
    order.m_Sym = root;
    // Rows lose their quote link while quotes are stopped, so the cache is asked then.
    quote = cell->m_quote ? static_cast<const CQuoteInfo*>(cell->m_quote) : GlobalCache().FindQuoteInfo(root, u'\0');
    if (quote) order.m_Instrument = quote->m_Instrument;
    order.m_Side = ParseSideText(m_side.GetWindowText());
    order.m_Qty = CellText(row, ColQty).trimmed().toInt();
    order.m_Acct = cell->m_account;
    order.m_Tif = char(ParseTifText(cell->m_tifText));
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    order.m_Dest = cell->m_dest;
    // Works out the order's price fields from the row's texts and the quote. CheckRowOrder tests
    // those fields, so this has to be done before it.
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, cell->m_priceText, cell->m_typeText,
                                                              cell->m_stopPrice, quote);
    const CSettingsStore& s = OeFormWindow::Settings();
    CHotKeyOrderBuilder::MarkAutoTrailingStop(order, &s);
    return true;
}

// Returns the first reason against the order, or an empty text if there is none. It also trims
// symbol, account and destination inside the order, so it is the trimmed texts that are sent.
QString CLoeView::CheckRowOrder(COrderMsg& order, const CLoePriceCell& cell, const CQuoteInfo* quote) const
{
    if (order.m_Qty < 1) return LoadResString(IdsLoeWhyQty);
    const QString price = cell.m_priceText.trimmed();
    // The destination SWIPE is excused from the price test. Elsewhere an exact 0 is let through
    // only beside a stop price: 0 with a stop of 12.50 passes, 0 without a stop is refused.
    if (order.m_Dest.trimmed() != QLatin1String("SWIPE") &&
        (price == LoadResString(IDS_PRICE_NO_DELTA) ||
         (!LoeValidPrice(price, false) && (order.m_StpPrice == 0 || !LoeValidPrice(price, true)))))
        return LoadResString(IdsLoeWhyPrice);
    order.m_Sym = order.m_Sym.trimmed();
    order.m_Acct = order.m_Acct.trimmed();
    order.m_Dest = order.m_Dest.trimmed();
    if (order.m_Sym.isEmpty()) return LoadResString(IdsLoeWhySymbol);
    // The account must be one the cache knows; a text that merely is not empty does not pass.
    if (order.m_Acct.isEmpty() || !GlobalCache().FindAccount(order.m_Acct)) return LoadResString(IdsLoeWhyAccount);
    if (order.m_Dest.isEmpty()) return LoadResString(IdsLoeWhyDest);
    if (!order.m_Tif || order.m_Tif == '?') return LoadResString(IdsLoeWhyTif);
    if (order.m_PriceType == 8 && order.m_LmtPrice <= 0) return LoadResString(IdsLoeWhyLimit);
    if (!quote) return LoadResString(IdsLoeWhyQuote);
    // An order at the opening bid or ask needs the exchange's own quote, with that price above 0
    // and from an enabled market.
    if (cell.m_kind == CLoePriceCell::OpenBid || cell.m_kind == CLoePriceCell::OpenAsk) {
        const CQuoteItem* exch = m_context.perExchange ? m_context.perExchange(*quote) : nullptr;
        const double p = !exch ? 0 : cell.m_kind == CLoePriceCell::OpenBid ? exch->m_BidPrice : exch->m_AskPrice;
        if (!exch || p <= 0 || !OrderEntryWindowOps().IsMarketEnabled(exch->m_QuoteService))
            return LoadResString(IdsLoeWhyOpening);
    }
    return {};
}

void CLoeView::SendAllOrders()
{
    // Works in two stages: the ticked rows become checked orders in a queue, and then the queue is
    // sent. Since the queue holds finished orders, edits in the grid during the send do not alter
    // them. A new call while a send is running is turned away, as it would mix two rounds.
    if (IsSending()) return;
    int checked = 0;
    for (int r = 1; r <= RowCount(); ++r)
        if (IsRowChecked(r)) ++checked;
    if (checked == 0) {
        ShowMessageBox(this, LoadResString(IdsLoeNoneSelected), LoadResString(IdsLoeCaption), MB_ICONWARNING);
        return;
    }
    const CSettingsStore& s = OeFormWindow::Settings();
    if (s.m_OrderConfirm &&
        ShowMessageBox(this, LoadResString(IdsLoeSendAsk).replace(QLatin1String("%d"), QString::number(checked)),
                       LoadResString(IdsLoeSendCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The previous round is dropped only after the questions above, so a declined send leaves it
    // there for CancelLastRound.
    ResetLastRound();
    m_sentTempIds.clear();
    m_refused.clear();
    m_lastNotSent = 0;
    for (int r = 1; r <= RowCount(); ++r) {
        if (!IsRowChecked(r)) continue;
        auto order = std::make_unique<COrderMsg>();
        const CQuoteInfo* quote = nullptr;
        if (!BuildRowOrder(r, *order, quote)) {
            ++m_lastNotSent;
            continue;
        }
        // PriceCell cannot be null here, because BuildRowOrder would have returned false.
        const QString why = CheckRowOrder(*order, *PriceCell(r), quote);
        if (!why.isEmpty()) {
            ++m_lastNotSent;
            m_refused.insert(r, why);
            COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
            checker.LogRefusal(why, checker.DescribeOrder(*order));
            continue;
        }
        m_pending.push_back({r, std::move(order), RowSymbol(r)});
    }
    m_sendTotal = int(m_pending.size());
    // With nothing queued the round still has to be ended, for the notice and the closing of the
    // window.
    if (m_pending.empty()) {
        FinishSend();
        return;
    }
    // The first batch goes out at once; the timer is needed just for what the rate limit left
    // over.
    SendPending();
    if (!m_pending.empty()) m_sendTimer.start();
}

void CLoeView::SendPending()
{
    // A send can serve the event loop, in which the timer may tick again. The flag turns that
    // nested call away, so two loops do not take orders from the queue at the same time.
    if (m_inSend) return;
    m_inSend = true;
    // The order road allows so many actions a second; the rest wait for the next second
    // here, on the timer, so the window never waits inside the road.
    const qint64 now = SteadyClock::NowSecs();
    // A new second gives a fresh allowance. If the limit were 10, 25 orders would go as 10, 10 and
    // 5 in three different seconds. The count is not reset between rounds, so two rounds in one
    // second share the allowance.
    if (now != m_sendSecond) {
        m_sendSecond = now;
        m_sentThisSecond = 0;
    }
    CWindowManager* manager = CWindowManager::Get();
    // Remembered as a handle, because after a send the view itself may be gone and its members
    // must not be read to find out. For the same reason the early return below leaves m_inSend
    // alone.
    const HWND self = GetSafeHwnd();
    while (!m_pending.empty() && m_sentThisSecond < COrderChecker::MaxActionsPerSecond) {
        // Taken out of the queue before the send, so the local variable owns the order while the
        // event loop runs.
        CPendingOrder next = std::move(m_pending.front());
        m_pending.pop_front();
        ++m_sentThisSecond;
        // Looked up at the moment of sending, since the order may have waited for some seconds.
        const CQuoteInfo* quote = GlobalCache().FindQuoteInfo(next.symbol, u'\0');
        // The id is known before the send: the send may serve the event loop, and the
        // acknowledgement may come while it runs.
        if (next.order->m_TempId.isEmpty())
            next.order->m_TempId = OrderEntryWindowOps().GetOrderChecker().MakeTempId();
        const QString tempId = next.order->m_TempId;
        m_sentTempIds.insert(tempId);
        const QString sent = manager ? manager->SendOrder(*next.order, m_frame, quote, true) : QString();
        // A warning of the checks runs its own loop, in which the window may have closed.
        if (!FromHandle(self)) return;
        // After an empty answer or OK, no acknowledgement is awaited under this id.
        if (sent.isEmpty() || sent == QLatin1String("OK")) m_sentTempIds.remove(tempId);
    }
    if (m_frame && !m_pending.empty())
        m_frame->SetMessageText(LoadResString(IdsLoeSending)
                                    .arg(m_sendTotal - int(m_pending.size()))
                                    .arg(m_sendTotal));
    m_inSend = false;
    if (m_pending.empty()) {
        // Stopped before FinishSend: its message box runs an event loop, and a tick there would
        // find the queue empty and end the round a second time.
        m_sendTimer.stop();
        FinishSend();
    }
}

// Ends a round, whether or not an order went out. The exit command is posted and not run directly,
// so the window is not destroyed beneath a send that is still on the stack.
void CLoeView::FinishSend()
{
    if (m_frame) m_frame->SetMessageText(QString());
    if (m_lastNotSent > 0 && m_notSentBox)
        ShowMessageBox(this, LoadResString(IdsLoeNotSent).replace(QLatin1String("%d"), QString::number(m_lastNotSent)),
                       LoadResString(IdsLoeNotSentCaption), MB_ICONWARNING);
    if (!IsKeep() && m_frame) m_frame->PostMessage(WM_COMMAND, CmdLoeExit, 0);
}

// ---------------------------------------------------------------------------- the last round

void CLoeView::ResetLastRound()
{
    // Starts with 100 blank entries. Each recorded order pushes one out at the end; once they are
    // used up, the list simply grows.
    m_lastRound.assign(100, ORDERINFO());
}

// Keeps the round sorted from the highest record id down, with each id once. Given 9, 5 and
// blanks, 7 is inserted before 5, the first smaller id. CancelLastRound walks the list from the
// back and so begins with the lowest id.
void CLoeView::RecordLastRoundOrder(qint32 recordId, const QString& account, const QString& symbol)
{
    if (recordId <= 0) return;
    for (const ORDERINFO& e : m_lastRound)
        if (e.RecordId == recordId) return;
    auto at = std::find_if(m_lastRound.begin(), m_lastRound.end(),
                           [recordId](const ORDERINFO& e) { return e.RecordId < recordId; });
    m_lastRound.insert(at, ORDERINFO{recordId, account, symbol});
    // The empty entries at the end make room.
    if (!m_lastRound.empty() && m_lastRound.back().RecordId == 0) m_lastRound.pop_back();
}

// A matching temporary id is used up whatever the status, so later updates of the order do not
// record it again; an order that is already closed by then is not recorded. An update without a
// record id leaves the temporary id waiting.
void CLoeView::OnOrderUpdate(const COrderUpdateMsg& update)
{
    // The first update that names an order of the last send is its acknowledgement.
    if (update.m_RecordId > 0 && !update.m_TempId.isEmpty() && m_sentTempIds.remove(update.m_TempId) &&
        OrderRecordOps::IsOpenOrderStatus(update.m_Status))
        RecordLastRoundOrder(update.m_RecordId, update.m_Acct, update.m_Sym);
    ForgetClosedOrder(update);
}

// Takes an order out of the round when it is no longer open or its account is no longer in the
// cache, so that CancelLastRound does not try to cancel it.
void CLoeView::ForgetClosedOrder(const COrderUpdateMsg& update)
{
    if (OrderRecordOps::IsOpenOrderStatus(update.m_Status) && GlobalCache().FindAccount(update.m_Acct)) return;
    auto it = std::find_if(m_lastRound.begin(), m_lastRound.end(),
                           [&](const ORDERINFO& e) { return e.RecordId == update.m_RecordId; });
    if (it != m_lastRound.end()) m_lastRound.erase(it);
}

void CLoeView::CancelLastRound()
{
    if (OeFormWindow::Settings().m_MultiCxlConfirm &&
        ShowMessageBox(this, LoadResString(IdsLoeCancelAsk), LoadResString(IdsLoeCancelCaption),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The progress box runs nested event loops: the view may be gone after one.
    const HWND self = GetSafeHwnd();
    CCancelDialog progress(m_frame);
    progress.Create(LoadResString(IdsLoeCancelling), LoadResString(IdsLoeCancelWait));
    // A copy: the updates that the cancels bring change the round while the box waits.
    const std::vector<ORDERINFO> round = m_lastRound;
    CWindowManager* manager = CWindowManager::Get();
    for (auto it = round.rbegin(); it != round.rend(); ++it) {
        // Stopping ends the loop between two orders; the cancels already sent are not taken back.
        if (progress.IsStopped()) break;
        // Blank entries have no order behind them.
        if (it->RecordId <= 0) continue;
        COrderMsg cancel;
        cancel.AddMsgReason(MsgReasons::Cancel);
        cancel.m_RecordId = it->RecordId;
        cancel.m_Acct = it->Acct;
        if (manager) manager->SendOrder(cancel, m_frame, nullptr, true);
        if (!FromHandle(self)) return;
        progress.Pump();
        if (!FromHandle(self)) return;
    }
    progress.DestroyWindow();
}

// ------------------------------------------------------------------------------------ quotes

void CLoeView::AddToRequest(CQuoteRqstMsg& request, const QString& symbol) const
{
    // Blank symbols and those already in the request are skipped, so several rows of one symbol
    // make one entry.
    if (!symbol.trimmed().isEmpty() && !request.m_Sym.contains(symbol)) request.AddSymbol(symbol);
}

// Serves both directions. Registering converts the rows' symbols into request entries and asks for
// a snapshot as well; the other direction asks the frame which keys it has registered for them.
void CLoeView::SendRequest(CQuoteRqstMsg& request, bool registering)
{
    if (request.m_Sym.isEmpty() || !m_frame) return;
    request.m_Level = 1;
    request.m_Registering = registering;
    request.m_SnapQuote = registering;
    request.m_FundamentalData = 1;
    if (registering) {
        // Each symbol is asked for by its root and share class.
        const QStringList symbols = std::exchange(request.m_Sym, {});
        for (const QString& symbol : symbols)
            COrderEntryWindowOps::AddQuoteSymbol(request, symbol);
    } else {
        request.m_Sym = m_frame->RegisteredQuoteKeys(request.m_Sym);
    }
    // The conversion may leave nothing, and a request without symbols is not sent.
    if (request.m_Sym.isEmpty()) return;
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(request, m_frame);
}

void CLoeView::SendQuoteSubscription(bool registering)
{
    CQuoteRqstMsg request;
    for (int r = 1; r <= RowCount(); ++r)
        AddToRequest(request, RowSymbol(r));
    SendRequest(request, registering);
}

// Gives the rows of each answered symbol their quote and the flags for showing its prices. Ignored
// while stopped, since it would link rows that were detached on purpose.
void CLoeView::OnQuoteReply(CBaseMsg& msg)
{
    if (!m_active) return;
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (!reply) return;
    for (CQuoteItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem()) {
        const bool entitled = item->m_QuoteService == 127 || OrderEntryWindowOps().IsMarketEnabled(item->m_QuoteService);
        for (int r = 1; r <= RowCount(); ++r) {
            CLoePriceCell* cell = PriceCell(r);
            // The search goes on after a match, as a symbol may stand in several rows.
            if (!cell || RowSymbol(r) != item->m_Symbol) continue;
            LinkQuote(*cell, RowSymbol(r));
            cell->m_entitledLast = cell->m_entitledBidAsk = entitled;
        }
    }
    RebuildSymbolMaps();
    RefreshGrid();
}

void CLoeView::OnQuoteUpdate(const CQuoteMsg& update)
{
    MarkRowsDirty(m_rowsBySymbol, update.m_Symbol, update.m_QuoteService);
}

// Matched by root symbol, so one alert can mark rows of different share classes, where a quote
// update marks the rows of the exact symbol.
void CLoeView::OnAlertUpdate(const CAlert2Msg& alert)
{
    MarkRowsDirty(m_rowsByRoot, alert.m_Symbol, alert.m_QuoteService);
}

// Collects row numbers and draws nothing. Ten updates of a symbol before the next RefreshDirtyRows
// therefore cost one calculation for its row. The numbers hold only as long as the maps match the
// grid.
void CLoeView::MarkRowsDirty(const QHash<QString, QList<int>>& rows, const QString& symbol, qint32 quoteService)
{
    if (!m_active) return;
    if (quoteService != 127 && !OrderEntryWindowOps().IsMarketEnabled(quoteService)) return;
    const auto it = rows.constFind(symbol);
    if (it == rows.constEnd()) return;
    for (const int r : *it)
        m_dirty.insert(r);
}

void CLoeView::RefreshDirtyRows()
{
    if (m_dirty.isEmpty()) return;
    const int priceCol = GridColumn(ColPrice);
    for (const int r : std::as_const(m_dirty)) {
        CLoePriceCell* cell = PriceCell(r);
        // A marked number may lie beyond the end of a list that has become shorter since.
        if (!cell) continue;
        // The cell computes its text as it is drawn; a row out of sight is computed here.
        RecomputeCell(*cell);
        m_grid.RedrawCell(r, priceCol);
    }
    // Counts passes and not rows: three marked rows add 1.
    ++m_rowRepaints;
    m_dirty.clear();
}

// Reading also resets, so a call gives the passes since the previous one.
int CLoeView::TakeRowRepaints()
{
    const int n = m_rowRepaints;
    m_rowRepaints = 0;
    return n;
}

// Keeps the copies of the state together: the view's flag, the one the cells read through
// m_context, the button and its tip. It does not link or price rows; OnStartStopQuotes does that.
void CLoeView::SetActive(bool on)
{
    m_active = on;
    m_context.active = on;
    m_activeButton.SetCheck(on ? 1 : 0);
    ApplyToolTips();
}

// Starting links the rows to their quotes and puts the default prices back, so prices typed before
// are replaced. Stopping computes the prices once more and then detaches the rows.
void CLoeView::OnStartStopQuotes()
{
    const bool on = m_activeButton.GetCheck() == 1;
    if (on == m_active) return;
    SetActive(on);
    const bool priceAsNum = OeFormWindow::Settings().m_PriceAsNum;
    for (int r = 1; r <= RowCount(); ++r) {
        CLoePriceCell* cell = PriceCell(r);
        const QString symbol = RowSymbol(r);
        if (!cell || symbol.isEmpty()) continue;
        if (on) {
            LinkQuote(*cell, symbol);
            SetRowDefaultPrice(*cell);
        } else {
            // Computed while the quote is still linked; with the link cleared first, a relative
            // price would have nothing to be worked out from.
            RecomputeCell(*cell);
            cell->m_quote = nullptr;
            if (priceAsNum && CLoePriceCell::IsRelative(cell->m_kind) && !cell->m_priceText.isEmpty())
                cell->m_kind = CLoePriceCell::Number;
        }
    }
    // The subscription stays while stopped: the updates that still come are ignored.
    RefreshGrid();
    if (on) SetEntryDefaultPrice();
}

void CLoeView::ClearSymbolMaps()
{
    m_rowsBySymbol.clear();
    m_rowsByRoot.clear();
}

// Must run after rows are added or removed, since both maps hold row numbers. The values are lists
// because a symbol may have several rows; rows without a symbol are left out.
void CLoeView::RebuildSymbolMaps()
{
    ClearSymbolMaps();
    for (int r = 1; r <= RowCount(); ++r) {
        const QString symbol = RowSymbol(r);
        if (symbol.isEmpty()) continue;
        m_rowsBySymbol[symbol].append(r);
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
        m_rowsByRoot[root].append(r);
    }
}

// ComputeText goes first, so that the text stored in the cell is taken after the calculation.
void CLoeView::RecomputeCell(CLoePriceCell& cell) const
{
    QString text;
    cell.ComputeText(m_context, text);
    cell.SetText(cell.DisplayText());
}

void CLoeView::RecomputeAllPrices()
{
    for (int r = 1; r <= RowCount(); ++r)
        if (CLoePriceCell* cell = PriceCell(r)) RecomputeCell(*cell);
}

void CLoeView::RefreshGrid()
{
    RecomputeAllPrices();
    m_grid.Repaint();
}

// ------------------------------------------------------------------------- choices

void CLoeView::FillTypes()
{
    // The station's rights decide which types are offered. The earlier choice is looked up again
    // at the end, and the box is left without a selection if it is no longer there.
    const CStationRights& rights = StationRights();
    const quint32 perm = rights.m_stationCfg.m_features[0];
    const bool serverStops = rights.CanSendServerStops();
    const QString text = m_type.GetWindowText();
    if (rights.IsLiteMode()) {
        m_type.ResetContent();
        if (serverStops) m_type.AddString(LoeWord(ComboWords::SStp));
        m_type.AddString(LoeWord(ComboWords::WordNone));
    } else {
        m_type.FillStopTypes(serverStops, false, (perm & 0x10000) != 0, false);
    }
    if (!text.isEmpty()) LoeSelectExact(m_type, text);
}

void CLoeView::FillPriceChoices()
{
    const CStationRights& rights = StationRights();
    CPriceCombo& combo = m_price.GetCombo();
    const QString text = m_price.GetWindowText();
    combo.FillPriceList(true);
    const int peg = combo.FindStringExact(-1, LoeWord(ComboWords::Peg));
    // The shared price list can hold the Peg word; this window does not offer it.
    if (peg >= 0) combo.DeleteString(peg);
    for (const ComboWord& word : {ComboWords::Open, ComboWords::High, ComboWords::Low})
        combo.AddString(LoeWord(word));
    if (rights.m_stationCfg.m_features[0] & 0x20000) combo.AddString(LoadResString(IDS_PRICE_NO_DELTA));
    if (rights.m_stationCfg.m_regionFlags & 0x8) {
        combo.AddString(LoadResString(IDS_PRICE_MTL));
        combo.AddString(LoadResString(IDS_PRICE_CLO));
    }
    // The earlier text is put back as text, since a typed price need not be in the list. Muted,
    // because the rows would otherwise take it as a new price.
    m_applying = true;
    m_price.SetWindowText(text);
    m_applying = false;
}

// Offers the selected destinations of instrument E, without "*" and type A, followed by the
// default word. A choice made earlier is selected again; if there was none, the default word is.
void CLoeView::FillDestinations()
{
    const QString text = m_dest.GetWindowText();
    m_dest.ResetContent();
    for (const auto& dest : GlobalCache().m_destProperties) {
        if (!dest || dest->m_Instrument != 'E' || dest->m_Dest == QLatin1String("*") || dest->m_Type == 'A') continue;
        if (!dest->m_Selected) continue;
        if (m_dest.FindStringExact(-1, dest->m_Dest) < 0) m_dest.AddString(dest->m_Dest);
    }
    m_dest.AddString(LoeDefaultWord());
    if (StationRights().m_stationCfg.m_features[0] & 0x20000) m_dest.AddString(QStringLiteral("SWIPE"));
    m_applying = true;
    LoeSelectExact(m_dest, text.isEmpty() ? LoeDefaultWord() : text);
    m_applying = false;
}

// The earlier text is put back even if no such account is listed any more; CheckRowOrder tests
// each row's account before a send.
void CLoeView::FillAccounts()
{
    const QString text = m_account.GetWindowText();
    m_account.ResetContent();
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) m_account.AddString(id);
    m_account.AddString(LoeDefaultWord());
    m_applying = true;
    m_account.SetWindowText(text.isEmpty() ? LoeDefaultWord() : text);
    m_applying = false;
}

// ---------------------------------------------------------------------- settings and saving

CLoeEntryFields CLoeView::ReadEntryFields() const
{
    CLoeEntryFields f;
    f.side = m_side.GetWindowText();
    f.qty = m_qty.GetWindowText().trimmed().toInt();
    f.priceText = m_price.GetWindowText();
    // Saved as the code and not as shown; PutEntryFields turns it back with ShownTif.
    f.tifText = TifCodeOfShown(m_tif.GetWindowText());
    f.typeText = m_type.GetWindowText();
    f.stopPrice = ParsePriceText(m_stop.GetWindowText());
    f.dest = m_dest.GetWindowText();
    f.active = m_activeButton.GetCheck() == 1 ? 1 : 0;
    return f;
}

// Sets the boxes without touching the rows. A saved text that is no longer among the choices
// leaves its box unselected. The account and the active flag are not set here; LoadFields takes
// care of both.
void CLoeView::PutEntryFields(const CLoeEntryFields& f)
{
    m_applying = true;
    LoeSelectExact(m_side, f.side);
    m_qty.SetWindowText(QString::number(f.qty));
    m_price.SetWindowText(f.priceText);
    if (LoeSelectExact(m_tif, ShownTif(f.tifText)) < 0) m_tif.SetCurSel(-1);
    if (f.typeText.isEmpty() || LoeSelectExact(m_type, f.typeText) < 0) m_type.SetCurSel(-1);
    m_stop.SetWindowText(FormatDoubleGrouped(f.stopPrice, false));
    if (LoeSelectExact(m_dest, f.dest) < 0) m_dest.SetCurSel(-1);
    m_applying = false;
}

// With readSection false it takes just the steps of the edit boxes from the settings and leaves
// columns and frame flags as they are.
void CLoeView::LoadSettings(bool readSection)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    if (readSection && m_frame) {
        const QString section = m_frame->m_strSection;
        m_notSentBox = Ini::ReadInt(section, QStringLiteral("NotSentBox"), 0, LoeDesktop()) != 0;
        ApplyColumns(LoeRows::ReadColumns(Ini::ReadString(section, QStringLiteral("Cols"), {}, LoeDesktop()),
                                          Ini::ReadString(section, QStringLiteral("Widths"), {}, LoeDesktop())));
        if (!m_frame->IsTemplateSection()) m_frame->ReadFrameFlags();
    }
    // A setting of 0 or less is no usable step, hence the fallbacks: 100 here and 0.01 for prices.
    m_qty.SetStep(s.m_QtyInc > 0 ? s.m_QtyInc : 100);
    for (CPriceEdit* edit : {&m_stop, &m_price.GetEdit()}) {
        edit->SetStep(s.m_PriceInc > 0 ? s.m_PriceInc : 0.01);
        edit->SetSideStep(s.m_PriceIncLR);
        edit->SetShiftStep(s.m_PriceIncShift);
        edit->SetShiftSideStep(s.m_PriceIncLRShift);
    }
    m_grid.Repaint();
}

void CLoeView::LoadFields()
{
    if (!m_frame) return;
    const QString section = m_frame->m_strSection;
    m_applying = true;
    m_account.SetWindowText(Ini::ReadString(section, QStringLiteral("Acct"), {}, LoeDesktop()).left(LoeRows::MaxFieldsLine));
    m_applying = false;
    // The present fields serve as starting values, so what the saved text lacks stays as it is.
    CLoeEntryFields f = ReadEntryFields();
    LoeRows::ParseFields(Ini::ReadString(section, QStringLiteral("Fields"), {}, LoeDesktop()), f);
    PutEntryFields(f);
    // SaveState writes fields and rows only with Keep on, so a window restored from them starts
    // with it on.
    SetKeep(true);
    // Has to come before LoadOrders: a quote reply that arrives inside its request is ignored
    // while the view is not active.
    SetActive(f.active == 1);
    OnSideChanged();
    LoadOrders();
}

void CLoeView::LoadOrders()
{
    if (!m_frame) return;
    const QString section = m_frame->m_strSection;
    ClearSymbolMaps();
    m_grid.DeleteNonFixedRows();
    // The count comes from a file and is bounded both ways: -5 gives no rows, 50000 gives 2000.
    const int count = std::clamp(Ini::ReadInt(section, QStringLiteral("Orders"), 0, LoeDesktop()), 0, LoeRows::MaxRows);
    CQuoteRqstMsg request;
    for (int i = 1; i <= count; ++i) {
        CLoeRowValues v;
        // A missing or malformed line is left out and the later ones move up: without Order2,
        // Order3 becomes row 2.
        if (!LoeRows::ParseOrderLine(Ini::ReadString(section, QStringLiteral("Order%1").arg(i), {}, LoeDesktop()), v))
            continue;
        const int r = AddRow(v);
        if (CLoePriceCell* cell = PriceCell(r)) RecomputeCell(*cell);
        AddToRequest(request, v.sym);
    }
    SendRequest(request, true);
    RebuildSymbolMaps();
    ApplyStripes();
    m_grid.Repaint();
}

QString CLoeView::SectionOrDefault() const
{
    return m_frame ? m_frame->m_strSection : QStringLiteral("Loe-0");
}

// Loe-0 receives the common values: bars, position, the notice setting and columns. Another
// section receives these and also Keep, the frame flags, fields, account and rows. With
// commonOnly, the window of section Loe-1 alone writes to Loe-0, so several open windows do not
// overwrite one another's values there.
void CLoeView::SaveState(bool commonOnly)
{
    if (!m_frame) return;
    const QString own = m_frame->m_strSection;
    QString target = own;
    if (commonOnly) {
        if (own != QLatin1String("Loe-1")) return;
        target = QStringLiteral("Loe-0");
    }
    const QString file = LoeDesktop();
    const bool numbered = !target.contains(QLatin1String("-0"));
    // Without Keep the Keep key is removed and the rest of the section is left as it was.
    if (numbered && !IsKeep()) {
        Ini::DeleteKey(target, QStringLiteral("Keep"), file);
        return;
    }
    Ini::WriteString(target, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,0").arg(m_frame->HasTitleBar() ? 1 : 0).arg(m_frame->HasMenuBar() ? 1 : 0),
                     file);
    // A minimized or maximized frame does not have its normal rectangle, so the position saved
    // earlier stays.
    if (!m_frame->IsIconic() && !m_frame->IsZoomed()) m_frame->SaveWindowPos(target);
    Ini::WriteString(target, QStringLiteral("NotSentBox"), QString::number(m_notSentBox ? 1 : 0), file);
    if (numbered) {
        Ini::WriteString(target, QStringLiteral("Keep"), QString::number(IsKeep() ? 1 : 0), file);
        m_frame->WriteFrameFlags(target);
        Ini::WriteString(target, QStringLiteral("Fields"), LoeRows::FormatFields(ReadEntryFields()), file);
        Ini::WriteString(target, QStringLiteral("Acct"), m_account.GetWindowText(), file);
        SaveOrders(target);
    }
    const CLoeColumns columns = GetColumns();
    Ini::WriteString(target, QStringLiteral("Cols"), LoeRows::FormatColumnIds(columns), file);
    Ini::WriteString(target, QStringLiteral("Widths"), LoeRows::FormatColumnWidths(columns), file);
}

void CLoeView::SaveOrders(const QString& section)
{
    const QString file = LoeDesktop();
    const int rows = RowCount();
    for (int r = 1; r <= rows; ++r)
        Ini::WriteString(section, QStringLiteral("Order%1").arg(r), LoeRows::FormatOrderLine(RowValues(r)), file);
    // Rows of an earlier, longer list would otherwise stay in the section.
    for (const auto& [key, value] : Ini::ReadSection(section, file)) {
        // Just names with a number after Order count. With 8 rows, Order9 to Order12 of an earlier
        // list are deleted, while the key Orders stays because its remaining "s" is no number.
        bool ok = false;
        const int n = key.startsWith(QLatin1String("Order"), Qt::CaseInsensitive) ? key.mid(5).toInt(&ok) : 0;
        if (ok && n > rows) Ini::DeleteKey(section, key, file);
    }
    Ini::WriteString(section, QStringLiteral("Orders"), QString::number(rows), file);
}

// The dialog works on copies, so leaving it without OK changes nothing here.
void CLoeView::OnSettings()
{
    CLoeSettingsDlg dlg(this);
    dlg.m_notSentBox = m_notSentBox;
    dlg.m_columns = GetColumns();
    for (int c = 0; c < 4; ++c)
        dlg.m_headers[c] = LoadResString(kLoeHeaderTexts[c]);
    if (DoModalDialog(dlg) != IDOK) return;
    m_notSentBox = dlg.m_notSentBox;
    // Columns are found by logical id and only their widths are taken over, so the order stays.
    // Grid and m_columns are set together: a column of 121 that was unticked becomes 0 in both.
    for (int c = 0; c < 4; ++c) {
        const int id = dlg.m_columns[size_t(c)].id;
        m_grid.SetColumnWidth(m_colOf[id], dlg.m_columns[size_t(c)].width);
        m_columns[size_t(m_colOf[id])].width = dlg.m_columns[size_t(c)].width;
    }
    m_grid.Repaint();
}
