// The Level II view's columns, its quote line and its entry mode.
#include "windows/leveltwo/LevelTwoView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollBar>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SwRow.h"
#include "platform/Resources.h"
#include "platformgui/DrawTextFlags.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2Cells.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoSettingsIds.h"
#include <QWidget>

using namespace LevelTwoIds;
using namespace LevelTwoSettingsIds;

namespace {
// How one kind of column looks: the string resource of its heading and the DT_ flag for its
// alignment. The table below is indexed by column kind, so its order has to follow the L2Col
// values.
struct L2ColumnLook {
    UINT header; // 0: none
    UINT align;
};
// By kind: blank, maker, image, price, size, time, broker name.
constexpr L2ColumnLook kL2ColumnLooks[L2ColKinds] = {
    {0, DT_CENTER},
    {IdsL2ColMaker, DT_LEFT},
    {0, DT_CENTER},
    {IdsL2ColPrice, DT_RIGHT},
    {IdsL2ColSize, DT_RIGHT},
    {IdsL2ColTime, DT_RIGHT},
    {IdsL2ColBroker, DT_LEFT},
};

// May give null, so each caller tests the pointer and then behaves as if the option were off.
const CSettingsStore* L2ColumnsStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}
} // namespace

// Rebuilds one side's grid from a column list. The list's order becomes the grid's order, and
// index records the grid column of each kind, with -1 for a kind that is absent. The grid is cut
// down to its heading row, so the book's lines are no longer in it afterwards.
void CLevelTwoView::SetupColumns(bool ask, const CL2ViewSettings::ColumnSet& columns, bool savedWidths)
{
    CGridCtrl* grid = Grid(ask);
    if (!grid) return;
    // The book has to let go of its grid rows before SetRowCount below drops them.
    m_book->DetachGridRows();
    std::array<int, L2ColKinds> index;
    index.fill(-1);
    std::vector<std::pair<int, int>> shown; // kind, width
    for (const CJuxColumn& column : columns) {
        const int kind = column.m_nId;
        // An unknown id is skipped, and for a repeated one the first wins. GetColumns pads its
        // list with id 0, so ids 1, 3, 4, 0, 0 give four grid columns and the second 0 is dropped.
        if (kind < 0 || kind >= L2ColKinds || index[size_t(kind)] >= 0) continue;
        index[size_t(kind)] = int(shown.size());
        // Width 0 means hidden. Without saved widths the 1 only marks a column as shown until it
        // is sized, and the broker name starts hidden. A negative saved width counts as 0.
        const int width = kind == L2ColBlank        ? 0
                          : savedWidths             ? std::max(column.m_nWidth, 0)
                          : kind == L2ColBrokerName ? 0
                                                    : 1;
        shown.emplace_back(kind, width);
    }
    grid->SetRowCount(1);
    grid->SetColumnCount(int(shown.size()));
    grid->SetFixedRowCount(1);
    for (int c = 0; c < int(shown.size()); ++c) {
        const L2ColumnLook& look = kL2ColumnLooks[size_t(shown[size_t(c)].first)];
        grid->SetItemText(0, c, look.header ? LoadResString(look.header) : QString());
        grid->SetItemFormat(0, c, look.align | DT_VCENTER | DT_SINGLELINE);
        grid->SetColumnWidth(c, shown[size_t(c)].second);
    }
    // The heading stays closed here; ApplyHeaderHeight opens it if the settings ask for it.
    grid->SetHeaderRowHeight(0);
    // Handed over last, when the grid already has the columns that index refers to.
    m_book->SetColumns(ask, index);
}

// The reverse of SetupColumns: reads kinds and widths back in grid order. Positions past the
// grid's last column, and the set's final entry, become id 0 with width 0. Without a grid it
// returns null and leaves the set untouched.
CGridCtrl* CLevelTwoView::GetColumns(bool ask, CL2ViewSettings::ColumnSet& columns) const
{
    CGridCtrl* grid = Grid(ask);
    if (!grid) return nullptr;
    for (int c = 0; c < CL2ViewSettings::SavedColumns; ++c) {
        const int kind = c < grid->GetColumnCount() ? m_book->GetColumnType(ask, c) : -1;
        columns[size_t(c)] = kind >= 0 ? CJuxColumn(kind, grid->GetColumnWidth(c)) : CJuxColumn(0, 0);
    }
    columns[CL2ViewSettings::ColumnCount - 1] = CJuxColumn(0, 0);
    return grid;
}

// Fits each side's columns to its font and the lines it shows. Unless forced, it does nothing
// while the autosize setting is off. It first finds the width each kind needs, then hands out the
// grid's width from left to right.
void CLevelTwoView::AutoSizeColumns(bool force)
{
    if (!force && m_settings.m_nAutosizeCols == 0) return;
    for (bool ask : {false, true}) {
        CGridCtrl* grid = Grid(ask);
        if (!grid || grid->GetColumnCount() == 0) continue;
        const QFontMetrics metrics(grid->GetFont());
        const int margin = 8;
        // Numbers are measured with their widest digit, so a later price or size of as many digits fits.
        const auto numberWidth = [&metrics](QString text) {
            for (QChar& c : text)
                if (c.isDigit()) c = u'8';
            return int(metrics.horizontalAdvance(text));
        };
        std::array<int, L2ColKinds> widths{};
        // The sample texts are lower limits: the rows measured below can only widen a column, so
        // an empty book still gets usable columns.
        widths[L2ColPrice] = numberWidth(QStringLiteral("123.45"));
        widths[L2ColSize] = numberWidth(QStringLiteral("1000"));
        widths[L2ColTime] =
            numberWidth(m_settings.m_bShowSeconds ? QStringLiteral("12:34:56") : QStringLiteral("12:34"));
        // Room for any four-letter maker that comes after the fit (the widest letters).
        widths[L2ColMaker] = metrics.horizontalAdvance(QStringLiteral("MMMM"));
        // The margin is added again below, so the image column comes out at exactly 9 pixels.
        widths[L2ColImage] = 9 - margin;
        const CL2Book::Lines& lines = m_book->Side(ask);
        // Only lines that have a grid row count; a long maker name deeper in the book does not
        // widen the column.
        const size_t shown = std::min(lines.size(), m_book->GridRows(ask).size());
        for (size_t i = 0; i < shown; ++i) {
            const CBidAskRow& line = *lines[i];
            widths[L2ColMaker] = std::max(widths[L2ColMaker], int(metrics.horizontalAdvance(line.m_strMaker)));
            widths[L2ColPrice] = std::max(widths[L2ColPrice], numberWidth(line.m_szPrice.Text()));
            widths[L2ColSize] = std::max(widths[L2ColSize], numberWidth(line.m_szSize.Text()));
            widths[L2ColTime] = std::max(widths[L2ColTime], numberWidth(line.m_szTime.Text()));
        }
        const CL2ViewSettings::ColumnSet& set = ask ? m_settings.m_askColumns : m_settings.m_bidColumns;
        // The scroll bar's width is set aside even when no bar is showing, so the columns need no
        // new fit when one appears.
        const int client = grid->GetClientWidth() - grid->GetScrollBarWidth();
        int used = 0, last = -1;
        for (int c = 0; c < grid->GetColumnCount(); ++c) {
            const int kind = m_book->GetColumnType(ask, c);
            bool hidden = kind == L2ColBlank || kind < 0;
            // Hidden is decided by the settings and not by the grid's present width, because an
            // earlier fit may have set a column to 0 merely for lack of room.
            for (const CJuxColumn& column : set)
                if (column.m_nId == kind && column.m_nWidth == 0) hidden = true;
            if (hidden) {
                grid->SetColumnWidth(c, 0);
                continue;
            }
            // A column that would start past the edge gets no width. With 150 pixels and needs of
            // 48, 60, 50 and 40, the first three take 158, the fourth gets 0, and the third is
            // then cut to 50 + 150 - 158 = 42. The broker name is not measured, so it gets the
            // margin alone unless it is the last column shown.
            const int width = used >= client ? 0 : widths[size_t(kind)] + margin;
            grid->SetColumnWidth(c, width);
            if (width > 0) last = c;
            used += width;
        }
        // The last column shown takes the rest of the width, or gives back the excess.
        if (last >= 0) grid->SetColumnWidth(last, std::max(0, grid->GetColumnWidth(last) + client - used));
    }
}

// Sizes the heading from the height of a data row, so it has to run after any change of row
// height.
void CLevelTwoView::ApplyHeaderHeight()
{
    for (CGridCtrl* grid : {m_bidGrid, m_askGrid}) {
        if (!grid) continue;
        // Row 1 is the first line below the heading; a grid with only its heading uses the default
        // height.
        const int line = grid->GetRowCount() > 1 ? grid->GetRowHeight(1) : grid->GetDefaultRowHeight();
        // The product is cut to whole pixels: a row of 20 gives 28.8 and so a heading of 28.
        grid->SetHeaderRowHeight(m_settings.m_bShowHeader ? int(line * 1.44) : 0);
        grid->Repaint();
    }
}

// Uses the grid font from the settings, or else the view widget's own font, and derives the row
// height from it. A font 15 pixels high gives rows of 19.
void CLevelTwoView::ApplyGridFont()
{
    QFont font = m_pWidget ? m_pWidget->font() : QFont();
    if (m_settings.m_bHasGridFont) font = FontFromLogFont(m_settings.m_lfGrid);
    // The text's height and two pixels above and below it.
    const int height = QFontMetrics(font).height() + 4;
    m_book->SetLineHeight(height);
    for (CGridCtrl* grid : {m_bidGrid, m_askGrid}) {
        if (!grid) continue;
        if (QWidget* widget = grid->GetWidget()) widget->setFont(font);
        // Starts below the fixed rows; the heading gets its height from ApplyHeaderHeight, which
        // reads the row height set here and so comes last.
        for (int r = grid->GetFixedRowCount(); r < grid->GetRowCount(); ++r)
            grid->SetRowHeight(r, height);
    }
    ApplyHeaderHeight();
}

// Gives the two grids one visible scroll bar, the ask side's. The bid side's bar is hidden but
// still does the scrolling there, following the ask side's value.
void CLevelTwoView::ApplyScrollBars()
{
    auto* bid = m_bidGrid ? qobject_cast<QAbstractScrollArea*>(m_bidGrid->GetWidget()) : nullptr;
    auto* ask = m_askGrid ? qobject_cast<QAbstractScrollArea*>(m_askGrid->GetWidget()) : nullptr;
    if (!bid || !ask) return;
    bid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ask->setVerticalScrollBarPolicy(m_settings.m_bShowScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The policies may be set again at each call, but the connection is made once; a second one
    // would move the bid side twice for each change. The bid bar is the connection's context
    // object, so Qt drops the connection when that bar is destroyed.
    if (m_bScrollCoupled) return;
    m_bScrollCoupled = true;
    QScrollBar* follower = bid->verticalScrollBar();
    QObject::connect(ask->verticalScrollBar(), &QScrollBar::valueChanged, follower,
                     [follower](int value) { follower->setValue(value); });
}

namespace {
// Swallows the tool-tip events of one window's widgets.
class CL2ToolTipGate : public QObject {
public:
    explicit CL2ToolTipGate(QWidget* window) : m_window(window) {}
    // Installed on the application, so it sees the events of all its widgets; returning true stops
    // an event, false lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !m_window) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // isAncestorOf does not count the window itself, hence the separate comparison.
        return widget && (widget == m_window || m_window->isAncestorOf(widget));
    }

private:
    // Turns null by itself when the window is destroyed, after which the filter lets everything
    // through.
    QPointer<QWidget> m_window;
};
} // namespace

// Tool tips are on when no gate exists. Turning them off installs one gate for the whole frame, or
// for the view's own widget if there is no frame widget.
void CLevelTwoView::EnableToolTips(bool on)
{
    if (on) {
        // Destroying the gate also removes it from the application's event filters.
        m_toolTipGate.reset();
        return;
    }
    if (m_toolTipGate) return;
    QWidget* window = m_frame && m_frame->GetWidget() ? m_frame->GetWidget() : m_pWidget;
    if (!window || !qApp) return;
    m_toolTipGate = std::make_unique<CL2ToolTipGate>(window);
    qApp->installEventFilter(m_toolTipGate.get());
}

// Writes the current quote to the level one bar, the extended quote bar and the best bid and offer
// bar, then passes it to the book. It needs the frame and a quote; without either nothing changes.
void CLevelTwoView::UpdateQuoteLine()
{
    if (!m_frame) return;
    CQuoteInfo* quote = m_quoteRow->m_pQuote;
    if (!quote) return;
    const CSettingsStore* store = L2ColumnsStore();
    const int decimals = m_settings.m_nPrecision;
    const CNumberFormat& numbers = NumberFormat();
    // A price of zero or less counts as not there and shows as blank.
    const auto price = [&](double value) { return value > 0 ? numbers.FormatPrice(value, decimals) : QString(); };
    // The last sale shows only to a station entitled to the symbol's trades.
    QString last = (m_quoteRow->m_bFlags & CSwRow::TradeEntitled) ? price(quote->m_LastPrice) : QString();
    if (!last.isEmpty() && store && store->m_ShowLastTick) {
        if (quote->m_LastTick == '+' || quote->m_LastTick == 'U') last = QStringLiteral("+ ") + last;
        if (quote->m_LastTick == '-' || quote->m_LastTick == 'D') last = QStringLiteral("- ") + last;
    }
    // Added after the tick sign, so both marks can appear together, as in "+ 12.34*".
    if (!last.isEmpty() && m_book->Quote().indicator > 0) last += QLatin1Char('*');
    QString change;
    // The change needs both prices, which also keeps the division from having a zero close. A
    // close of 20 and a last price of 21 give a net of 1, tick U and either "5.00%" or the net as
    // a price.
    if (quote->m_ClosePrice > 0 && quote->m_LastPrice > 0) {
        const double net = quote->m_LastPrice - quote->m_ClosePrice;
        m_quoteRow->m_chChangeTick = net > 0 ? u'U' : net < 0 ? u'D' : u'?';
        change = store && store->m_L2PctChange ? QString::asprintf("%.2lf%%", net / quote->m_ClosePrice * 100.0)
                                               : numbers.FormatPrice(net, decimals);
    }
    CLevelOneDlgBar& levelOne = m_frame->LevelOneBar();
    levelOne.RefreshTick();
    levelOne.SetFields(change,
                       quote->m_CumVolume >= 0 ? numbers.FormatQuantity(quint32(quote->m_CumVolume)) : QString(),
                       price(quote->m_LowPrice), price(quote->m_HighPrice));
    m_frame->ExQuoteBar().ShowOpenPrice(price(quote->m_OpenPrice));
    m_frame->ExQuoteBar().ShowCurrentImbalance(m_quoteRow->m_pImbalance);
    m_frame->ExQuoteBar().ShowRegulatoryImbalance(m_quoteRow->m_pImbalance);
    m_frame->ExQuoteBar().ShowClearPrice(m_quoteRow->m_pImbalance, decimals);

    CBboDlgBar& bbo = m_frame->BboBar();
    const bool entitled = (m_quoteRow->m_bEntitled & 1) != 0;
    // True only until the first open price arrives, and only when indications are displayed and
    // the row has an opening indicator.
    const bool opening = m_bDisplayOpenBidAsk && quote->m_OpenPrice == 0 && m_quoteRow->OpeningIndicator() != 0;
    const bool hundreds = store && store->m_SizeHundreds;
    const auto size = [&](qint32 value) { return value >= 0 ? L2FormatShareSize(value, hundreds, false) : QString(); };
    // A negative remembered size means there is nothing to compare with, so the change is 0.
    // Otherwise 300 followed by 500 gives 200. The remembered sizes are replaced only after both
    // changes are worked out.
    const int bidChange = m_nLastBidSize < 0 ? 0 : quote->m_BidSize - m_nLastBidSize;
    const int askChange = m_nLastAskSize < 0 ? 0 : quote->m_AskSize - m_nLastAskSize;
    m_nLastBidSize = quote->m_BidSize;
    m_nLastAskSize = quote->m_AskSize;
    // Before the open the price fields show the exchange's indication (OnExchangeAlert).
    const QString bid = opening    ? bbo.Cell(IdcL2BboBidPrice).GetWindowText()
                        : entitled ? price(quote->m_BidPrice)
                                   : QString();
    // SetTexts below writes all five fields, so the indication that ShowIndication put in a price
    // field has to be read back here or it would be lost.
    const QString ask = opening    ? bbo.Cell(IdcL2BboAskPrice).GetWindowText()
                        : entitled ? price(quote->m_AskPrice)
                                   : QString();
    bbo.SetTexts(size(quote->m_BidSize), bid, last, ask, size(quote->m_AskSize));
    bbo.PaintBidSize(bidChange);
    bbo.PaintAskSize(askChange);
    // Only the two prices are new; the indicator the book already holds is passed back to it.
    m_book->SetQuote({quote->m_BidPrice, quote->m_AskPrice, m_book->Quote().indicator});
    if (m_settings.m_bUpdatePrice && m_settings.m_bPriceAsNum && m_frame->OrderEntryBar().IsCreated())
        m_frame->OrderEntryBar().ApplyQuotePrice();
    // Once the symbol has opened the exchange's indications leave the book.
    if (store && store->m_L2RmvWhenOpen && !m_bIndicationsRemoved && quote->m_OpenPrice != 0) {
        RemoveMarkedRows();
        m_frame->m_bBookChanged = true;
    }
    // Runs after SetQuote, so the book already holds the new prices when it reprices these rows.
    if (m_frame->m_bQuoteChangedHigh && m_book->Quote().indicator > 0) {
        m_book->RepriceNoPriceRows();
        m_frame->m_bBookChanged = true;
    }
}

// Switches quick entry and moves the focus to match: to the ticket's price in quick entry,
// otherwise to the symbol box. If the ticket is not created, the symbol box gets the focus in both
// modes.
void CLevelTwoView::ToggleEntryMode()
{
    m_bQuickEntry = !m_bQuickEntry;
    if (!m_frame) return;
    m_frame->LevelOneBar().UpdateSymbolColours();
    if (m_bQuickEntry && m_frame->OrderEntryBar().IsCreated())
        m_frame->OrderEntryBar().m_price.SetFocus();
    else
        m_frame->LevelOneBar().SymbolBox().SetFocus();
    // A symbol typed but not yet taken over is applied now, so the view does not stay on the old
    // one.
    const QString typed = m_frame->LevelOneBar().SymbolText();
    if (!typed.isEmpty() && typed != CurrentSymbol()) ChangeSymbol(typed);
}

// Sets the ticket's price edit for a symbol: its lowest price and its four step sizes. Does
// nothing until the ticket is created.
void CLevelTwoView::ApplyPriceSteps(const QString& symbol)
{
    if (!m_frame || !m_frame->OrderEntryBar().IsCreated()) return;
    const CSettingsStore& s = CSettingsStore::CurrentOrDefaults();
    CPriceEdit& edit = m_frame->OrderEntryBar().m_price.GetEdit();
    const double tick = OrderEntryWindowOps().GetTickSize(symbol, s.m_PriceInc);
    edit.SetMinPrice(tick);
    // In the tick pilot the step is 0.05, while the minimum price set above remains the symbol's
    // tick.
    edit.SetStep(m_frame->m_bTickPilot ? 0.05 : tick);
    edit.SetSideStep(s.m_PriceIncLR);
    edit.SetShiftStep(s.m_PriceIncShift);
    edit.SetShiftSideStep(s.m_PriceIncLRShift);
}

void CLevelTwoView::ApplyQuantitySteps(const QString& symbol)
{
    if (!m_frame || !m_frame->OrderEntryBar().IsCreated()) return;
    const qint32 lot = OrderEntryOps().GetSymbolBoardLot(symbol);
    const int inc = CSettingsStore::CurrentOrDefaults().m_QtyInc;
    // The board lot comes first, then the settings' increment, then 100. With no lot and an
    // increment of 50 the step is 50, but the minimum below is still 100.
    const int step = lot >= 1 ? lot : inc >= 1 ? inc : 100;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    bar.m_qty.SetStep(step);
    bar.m_qty.SetMin(lot < 1 ? 100 : lot);
    bar.m_display.GetEdit().SetStep(step);
}

// Builds the Tab order from the settings, starting at the symbol box. It also records the symbol's
// neighbours and the chain of fields that SymbolTabTarget searches.
void CLevelTwoView::ApplyTabOrder()
{
    if (!m_frame || !m_frame->OrderEntryBar().IsCreated()) return;
    const CSettingsStore* store = L2ColumnsStore();
    QList<QPair<int, bool>> entries;
    if (store)
        for (const CSettingsStore::CTabOrderEntry& e : store->m_L2TabOrder)
            if (e.id >= 0) entries.append({e.id, e.flag != 0});
    // The order used when the settings hold no usable entry; each field in it is a tab stop.
    if (entries.isEmpty())
        for (int kind : {2, 4, 12, 3, 1, 5, 9, 13, 10, 14, 18, 17, 16, 15, 21, 19, 20})
            entries.append({kind, true});
    QWidget* previous = m_frame->LevelOneBar().SymbolBox().GetWidget();
    m_pBeforeSymbol = m_pAfterSymbol = m_pBeforeBeforeSymbol = m_pAfterAfterSymbol = nullptr;
    m_tabChain.clear();
    CWnd* last = nullptr;
    CWnd* beforeLast = nullptr;
    bool symbolSeen = false;
    for (const auto& [kind, shown] : entries) {
        // Kind 2 is the symbol's own place in the order. It is not put in the chain; only the
        // fields before it are noted. For 4, 2, 12, 3, all shown, the field before is 4 and those
        // after are 12 and 3.
        if (kind == 2) {
            symbolSeen = true;
            m_pBeforeSymbol = last;
            m_pBeforeBeforeSymbol = beforeLast;
            continue;
        }
        CWnd* control = GetHotKeyFocusControl(kind);
        if (!control || !control->GetWidget()) continue;
        if (kind == 3)
            SetPriceTabStop(shown);
        else
            control->ModifyStyle(shown ? 0 : WS_TABSTOP, shown ? WS_TABSTOP : 0);
        // A field that is switched off has lost its tab stop above, and from here on it takes no
        // part in the chain or as a neighbour.
        if (!shown) continue;
        // The second field after the symbol is tested before the first; the other way round, one
        // control would fill both places.
        if (symbolSeen && m_pAfterSymbol && !m_pAfterAfterSymbol) m_pAfterAfterSymbol = control;
        if (symbolSeen && !m_pAfterSymbol) m_pAfterSymbol = control;
        if (previous) QWidget::setTabOrder(previous, control->GetWidget());
        previous = control->GetWidget();
        m_tabChain.push_back(control);
        beforeLast = last;
        last = control;
    }
}

// Finds where Tab, or Shift+Tab with back set, goes from the symbol box. The direct neighbour is
// preferred; if it is hidden or disabled the search goes on round the chain. Null means that no
// field can take the focus.
CWnd* CLevelTwoView::SymbolTabTarget(bool back) const
{
    const auto usable = [](const CWnd* c) { return c->IsWindowVisible() && c->IsWindowEnabled(); };
    const auto count = qsizetype(m_tabChain.size());
    if (count == 0) return nullptr;
    CWnd* neighbour = back ? m_pBeforeSymbol : m_pAfterSymbol;
    qsizetype at = back ? count : -1; // no neighbour: from the end the search comes from
    if (neighbour) {
        if (usable(neighbour)) return neighbour;
        // Both neighbours were taken from the chain, so the search finds its position.
        at = std::find(m_tabChain.begin(), m_tabChain.end(), neighbour) - m_tabChain.begin();
    }
    // The ticket's next (previous) field that can take the focus, round the ticket.
    for (qsizetype n = 0; n < count; ++n) {
        // Adding count keeps the backward index from going negative. Going forward in a chain of
        // four from position 3, it tries 0, 1, 2 and then 3, so each field is tried once.
        at = back ? (at - 1 + count) % count : (at + 1) % count;
        if (usable(m_tabChain[size_t(at)])) return m_tabChain[size_t(at)];
    }
    return nullptr;
}

// Takes an exchange's alert into the quote row, and its price indications into the view, if it is
// for the symbol and exchange shown and its market is enabled.
void CLevelTwoView::OnExchangeAlert(const CBaseMsg& msg)
{
    const auto* alert = dynamic_cast<const CAlert2Msg*>(&msg);
    const CQuoteInfo* quote = m_quoteRow->m_pQuote;
    if (!alert || !m_frame || !quote || !CLevelTwoFrame::MarketEnabled(alert->m_QuoteService)) return;
    const QString symbol = m_quoteRow->m_strSymbol;
    if (symbol.isEmpty() || alert->m_Symbol.compare(symbol, Qt::CaseInsensitive) != 0) return;
    // No exchange and '*' both become an empty string, which matches only an alert that names no
    // exchange.
    const QString exchange = quote->m_Exch && quote->m_Exch != '*' ? QString(QLatin1Char(quote->m_Exch)) : QString();
    if (alert->m_Exch != exchange) return;
    // Looked up only while the row has no record, so one found by ShowImbalance is kept.
    if (!m_quoteRow->m_pImbalance) m_quoteRow->m_pImbalance = GlobalCache().FindMdxInfo(symbol, exchange);
    m_quoteRow->ApplyStatusUpdate(*alert);
    m_frame->m_bBookChanged = m_frame->m_bQuoteChanged = true;
    if (!m_bDisplayOpenBidAsk || m_book->Settings().brazilSymbol) return;
    for (const bool ask : {false, true})
        if (alert->m_PriceFlags & (ask ? Alert2Fields::IndicationHighValid : Alert2Fields::IndicationLowValid))
            ShowIndication(ask, ask ? alert->m_IndicationHigh : alert->m_IndicationLow, alert->m_AlertTime);
}

// Shows an indicated price in two places: the bid or ask price field, only while there is no open
// price, and a line in the book.
void CLevelTwoView::ShowIndication(bool ask, double indicated, const QString& time)
{
    const CQuoteInfo* quote = m_quoteRow->m_pQuote;
    if (!m_frame || !quote) return;
    const CSettingsStore* store = L2ColumnsStore();
    const bool rounded = store && store->m_L2RoundBidAskPrice;
    // Once the symbol has opened, and the settings remove indications at the open, no new line is
    // added to the book.
    const bool keepWhenOpen = !(store && store->m_L2RmvWhenOpen && quote->m_OpenPrice != 0);
    if (quote->m_OpenPrice == 0)
        m_frame->BboBar()
            .Cell(ask ? IdcL2BboAskPrice : IdcL2BboBidPrice)
            .SetWindowText(NumberFormat().FormatPrice(indicated, m_settings.m_nPrecision));
    if (!keepWhenOpen) return;
    CL2QuoteMsg line;
    // The book's price is in ten-thousandths, so 12.34 becomes 123400. The tiny addition keeps a
    // product that lands just below a whole number from losing one when it is cut to an integer.
    const qint32 price = rounded ? CLevelTwoFrame::RoundedLevelPrice(indicated, ask, m_settings.m_nPriceScale,
                                                                     m_settings.m_nPriceScaleRest)
                                 : qint32((indicated + 1e-10) * 10000);
    (ask ? line.m_nAskPrice : line.m_nBidPrice) = price;
    line.m_bFlags = ask ? 0x04 : 0x02;
    line.m_strTime = time;
    // The indication enters the book through the same calls as a maker's quote, under this fixed
    // name.
    const QString maker = QStringLiteral("IND");
    ask ? ApplyAskQuote(line, maker) : ApplyBidQuote(line, maker);
}

// Loads the stored imbalance record for the current symbol, where OnExchangeAlert handles the
// updates that arrive later. The fields are blanked first, so an early return leaves no figures
// from the previous symbol.
void CLevelTwoView::ShowImbalance()
{
    if (!m_frame) return;
    CL2ExQuoteBar& bar = m_frame->ExQuoteBar();
    bar.ShowCurrentImbalance(nullptr);
    bar.ShowRegulatoryImbalance(nullptr);
    bar.ShowClearPrice(nullptr, m_settings.m_nPrecision);
    m_frame->m_bQuoteChanged = true;
    const CQuoteInfo* quote = m_quoteRow->m_pQuote;
    if (!quote) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_quoteRow->m_strSymbol, root, shareClass);
    const QString exchange = quote->m_Exch && quote->m_Exch != '*' ? QString(QLatin1Char(quote->m_Exch)) : QString();
    // If the split yields no root, the quote's own symbol is used for the lookup.
    CMdxInfo* record = GlobalCache().FindMdxInfo(root.isEmpty() ? quote->m_Symbol : root, exchange);
    // A market the station is not entitled to shows no imbalance, as its alerts show none.
    if (record && !CLevelTwoFrame::MarketEnabled(record->MarketIndex)) record = nullptr;
    // Stored even when null, so that the row does not keep the record of an earlier symbol.
    m_quoteRow->m_pImbalance = record;
    if (record && m_bDisplayOpenBidAsk && !m_book->Settings().brazilSymbol) {
        m_frame->m_bBookChanged = true;
        m_quoteRow->ApplyStatusSnapshot(*record);
        const QString time = record->Time;
        // An indicator of zero or less is taken as absent, and that side gets no indication.
        if (record->IndicatorLow > 0) ShowIndication(false, record->IndicatorLow, time);
        if (record->IndicatorHigh > 0) ShowIndication(true, record->IndicatorHigh, time);
    }
    bar.ShowClearPrice(record, m_settings.m_nPrecision);
    bar.ShowCurrentImbalance(record);
    bar.ShowRegulatoryImbalance(record);
}
