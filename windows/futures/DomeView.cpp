/*
 * Runs the futures order window: a price ladder or, in the book layout, two panels, with an order
 * bar and a position bar around them. Quotes, depth and orders go into the ladder model m_ladder;
 * Redraw then brings its rows into order and copies them to the grid, or binds the panels. Clicks,
 * menus and buttons all reach PlaceOrder, CancelOrder or ChangeOrder, which build a message and
 * give it to the window manager. Create must run before OnInitialUpdate, which loads the settings
 * before it sizes columns and fills the lists. The frame supplies the symbol, and m_settings holds
 * what is saved per window.
 */
#include "windows/futures/DomeView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPixmap>
#include <QCursor>
#include <QPainter>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/frames/ModalDialog.h"
#include "app/shell/DrawingResources.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/texts/Formatting.h"
#include "core/trading/PositionItemEx.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyTable.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/MessageIds.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "platformgui/WindowUtils.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/futures/DomeBookIds.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomeChangeDlg.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomePriceWords.h"
#include "windows/futures/DomePrices.h"
#include "windows/futures/DomeDlgsIds.h"
#include "windows/futures/DomeSettingsDlg.h"
#include "windows/futures/DomeOrderBarIds.h"
#include "windows/futures/DomeWindowIds.h"

using namespace DomeWindowIds;

namespace {
QString DomeDesktop()
{
    return SettingsFiles().m_desktopFile;
}

constexpr UINT kDomeQtyButtons[6] = {IdcDomeQtyBtn1, IdcDomeQtyBtn2, IdcDomeQtyBtn3,
                                     IdcDomeQtyBtn4, IdcDomeQtyBtn5, IdcDomeQtyBtn6};

// A word is offered when the settings' list allows it (an empty list allows every word).
bool DomeOffered(const QStringList& allowed, const QString& word)
{
    return allowed.isEmpty() || allowed.contains(word);
}

// The match is exact and case-sensitive, and any text that opens with a parenthesis passes without
// a look at the rest. CheckPriceText relies on this to accept the ladder's own words before it
// tries the shared price test.
bool DomeIsPriceWord(const QString& text)
{
    return text == QLatin1String("MKT") || text == QLatin1String("MTL") || text.startsWith(QLatin1Char('('));
}

// The sides' colours: light blue and red in the standard build, classic blue and red in the unskinned.
COLORREF DomeBuyColour()
{
    return BuildColor(0xFEB858, RGB(0, 0, 255));
}
COLORREF DomeSellColour()
{
    return BuildColor(0x4848FF, RGB(255, 0, 0));
}
// The back of the position bar's fields.
// The position bar's fields: on the dark face, or on white in the unskinned build.
COLORREF DomeFieldBack()
{
    return BuildColor(RGB(45, 45, 45), RGB(255, 255, 255));
}

// A control's text colour (and back, when given).
void DomeColourText(CWnd* control, COLORREF text, std::optional<COLORREF> back = std::nullopt)
{
    QString sheet =
        QStringLiteral("color: rgb(%1, %2, %3);").arg(GetRValue(text)).arg(GetGValue(text)).arg(GetBValue(text));
    if (back)
        sheet += QStringLiteral(" background: rgb(%1, %2, %3);")
                     .arg(GetRValue(*back))
                     .arg(GetGValue(*back))
                     .arg(GetBValue(*back));
    // The new sheet is compared with the old one because setting a style sheet makes Qt work out
    // the widget's style again, and the position fields are coloured on every position update.
    QWidget* w = control->GetWidget();
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

// An order counts only while something is left to fill and its status is neither canceled nor
// rejected: a canceled order with 3 contracts left is out, a part-filled one with 3 left is in.
// Both the full placement of orders and the single updates use this test, so they agree on what
// the ladder shows.
bool DomeIsWorking(const COrderUpdateItem& order)
{
    return order.m_LvsQty > 0 && order.m_Status != OrderStatus::Canceled && order.m_Status != OrderStatus::Rejected;
}
} // namespace

CDomeView::CDomeView() : CFormView(IddDomeView) {}

const CSettingsStore& CDomeView::OrderSettings()
{
    return CSettingsStore::CurrentOrDefaults();
}

CDomeView::~CDomeView() = default;

// Ties the control members to their ids, lets the base class create the form, then adds the grid
// as a child of it. The layout flag is set before the book panels are decided on, and the handlers
// are mapped last, when the controls and the grid exist. A false return at any step gives up the
// creation.
bool CDomeView::Create(CFrameWnd* pFrame, int nID)
{
    m_symbol.SubclassDlgItem(IdcDomeSymbol, this);
    m_account.SubclassDlgItem(IdcDomeAccount, this);
    m_dest.SubclassDlgItem(IdcDomeDest, this);
    m_barAccount.SubclassDlgItem(DomeOrderBarIds::IdcDomeBarAccount, this);
    m_barDest.SubclassDlgItem(DomeOrderBarIds::IdcDomeBarDest, this);
    m_qty.SubclassDlgItem(IdcDomeQty, this);
    m_price.SubclassDlgItem(IdcDomePrice, this);
    m_priceType.SubclassDlgItem(IdcDomePriceType, this);
    m_stopLimit.SubclassDlgItem(IdcDomeStopLimit, this);
    m_tif.SubclassDlgItem(IdcDomeTif, this);
    m_currency.SubclassDlgItem(DomeBookIds::IdcDomeCurrency, this);
    if (IsUnskinnedBuild()) m_coverPos.SubclassDlgItem(IdcDomeCoverPos, this);
    if (!CFormView::Create(pFrame, nID)) return false;
    m_frame = dynamic_cast<CDomeFrame*>(pFrame);
    // The station's futures order-entry flag chooses the layout; a change reopens every ladder.
    m_ladder.m_bLadderLayout = StationRights().m_stationCfg.HasFuturesOeFlag();
    if (IsBookLayout() && !CreateBookPanels()) return false;
    m_grid = new CGridCtrl;
    m_grid->SetAutoDelete(true); // goes with the view
    if (!m_grid->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(), this, LadderGridId)) return false;
    m_grid->SetEditable(false);
    // Compact rows: a ladder shows as many prices as its height allows.
    m_grid->SetDefaultRowHeight(QFontMetrics(m_grid->GetFont()).height() + 3);
    if (QWidget* viewport = m_grid->GetViewport()) {
        // This one filter handles the right-click menu, dragging orders between rows, the window
        // drag from the heading and the late rebuild of depth rows at a paint. Mouse tracking is
        // needed so that moves arrive with no button held; without it the pointer would not change
        // while hovering.
        viewport->installEventFilter(&m_rightClicks);
        viewport->setMouseTracking(true);
    }
    m_rightClicks.m_view = this;
    MapHandlers();
    return true;
}

// The order of steps matters here. The form's own geometry is recorded before anything is moved,
// the settings are loaded before font and columns are applied, and the lists are filled before
// ResetOrderBar picks entries from them. UpdateOrderBarStates comes last because it reads the
// price and type that the reset has left.
void CDomeView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_status.Attach(GetDlgItem(IdcDomeStatus), GetDlgItem(IdcDomeMail));
    m_status.UpdateMailIndicator(CBaseFrame::s_bNewMail);
    m_dropTarget.Register(this);
    m_formPixels = GetFormSize();
    if (CWnd* area = GetDlgItem(IdcDomeLadderArea)) m_gridArea = area->GetWidget()->geometry();
    // Controls that start at or below the ladder area's lower edge are remembered with their
    // original rectangles. LayoutControls always shifts from these, so repeated resizing does not
    // add up errors. Controls above that edge keep their place.
    for (QObject* child : GetWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == m_grid->GetWidget() || w->geometry().top() < m_gridArea.bottom()) continue;
        if (CWnd* wnd = CWnd::FromWidget(w)) m_below.emplace_back(wnd, w->geometry());
    }
    m_grid->GetWidget()->setGeometry(m_gridArea);
    // The window may be smaller than the form: the ladder gives up rows.
    GetWidget()->setMinimumSize(QSize(m_formPixels.width() / 2, m_formPixels.height() - m_gridArea.height() + 80));
    CreateContractTree();
    // The price box's text decides the price type's state at once (the box itself tells its owner later).
    if (QLineEdit* line = m_price.GetEdit().GetLineEdit())
        QObject::connect(line, &QLineEdit::textChanged, GetWidget(), [this] { UpdateOrderBarStates(); });
    m_symbolDragStart.m_view = this;
    m_symbol.GetWidget()->installEventFilter(&m_symbolDragStart);
    for (UINT id : {UINT(DomeBarIds::IdcDomeQtySpin), UINT(DomeBarIds::IdcDomeStopSpin)})
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(int(id))) {
            // The position starts in the middle of the range so that both arrows have room to
            // move. The position itself is not the quantity: the handlers read only the step,
            // iDelta, from the notification.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    m_qty.SetArrowKeyStep(true);
    LoadSettings(true);
    ApplyGridFont();
    ApplyGridOptions();
    DomeLadderGrid::SetUpColumns(*m_grid, m_ladder, m_settings);
    // Each heading carries its column's kind, so that a moved column says which one it is.
    for (int i = 0; i < CDomeSettings::LadderKindCount; ++i)
        m_grid->SetItemData(0, i + 1, quintptr(m_settings.m_ladderColumns[size_t(i)].m_nId));
    // Moving is allowed only after the headings carry their kinds, because OnLadderColumnMoved
    // works out the new order from that data alone. Grid column 0 is no ladder column, so index i
    // of the settings is grid column i + 1 throughout.
    m_grid->SetColumnsMovable(true);
    // A column at its default width holds its heading and widest value; the Price column (the last
    // trade's "price / size") takes the width the others leave, at least its own widest value.
    constexpr int defaultDecimals = 2;
    const int priceCol = m_settings.LadderColumnOf(CDomeSettings::Price);
    int used = 0;
    // Only a column that still has its default width is fitted to its contents; a width that
    // differs is taken as the trader's own and kept. Price is left out of the sum so that it can
    // take the remainder.
    for (int col = 0; col < m_grid->GetColumnCount(); ++col) {
        const int kind = col > 0 ? m_settings.LadderKindOf(col) : -1;
        if (kind >= 0 && kind != CDomeSettings::Price &&
            m_grid->GetColumnWidth(col) == CDomeSettings::DefaultLadderWidth(kind))
            m_grid->SetColumnWidth(col, DomeLadderGrid::FitWidth(*m_grid, col, kind, defaultDecimals));
        if (col != priceCol) used += m_grid->GetColumnWidth(col);
    }
    // For an area 500 wide, a scroll bar of 17 and other columns adding up to 300, the spare width
    // is 500 - 17 - 4 - 300 = 179. A Price column that needs 120 gets 179; one that needs 200 gets
    // 200, and the grid has to scroll sideways.
    const int spare = m_gridArea.width() - m_grid->GetScrollBarWidth() - 4 - used;
    const int wanted = DomeLadderGrid::FitWidth(*m_grid, priceCol, CDomeSettings::Price, defaultDecimals);
    if (m_grid->GetColumnWidth(priceCol) == CDomeSettings::DefaultLadderWidth(CDomeSettings::Price))
        m_grid->SetColumnWidth(priceCol, std::max(wanted, spare));
    m_grid->SetDefaultColours(m_settings.m_crText, m_settings.m_crBack);
    if (IsBookLayout()) {
        // The panels stand where the ladder would: its grid, scrolling and quantity buttons go.
        m_grid->ShowWindow(SW_HIDE);
        for (UINT id : {UINT(IdcDomeRecenter), UINT(IdcDomeScrollUp), UINT(IdcDomeScrollDown)})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
        for (UINT id : kDomeQtyButtons)
            if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
        SetUpBookLayout();
    }
    ColourSideControls();
    // Cover Pos: white on grey in the unskinned build, as its neighbours are in the standard one.
    if (m_coverPos.GetWidget()) {
        m_coverPos.m_crFace = RGB(96, 96, 96);
        m_coverPos.m_crText = RGB(255, 255, 255);
    }
    m_currency.FillCurrencies();
    // The trader chooses the currency only where the station allows it.
    m_currency.EnableWindow((StationRights().m_stationCfg.m_features[1] & 0x8000) != 0);
    FillAccounts();
    FillDestinations();
    FillPriceTypes();
    FillTimeInForce();
    FillPriceList();
    // This runs FillDestinations again, now from an empty box, so the route comes from the
    // contract and not from an earlier choice.
    ResetOrderBar(true, QString());
    ApplyBars();
    UpdateOrderBarStates();
}

bool CDomeView::PreTranslateMessage(MSG* pMsg)
{
    // The frame sees each message first, right button before keys. When it answers true the
    // message is used up and neither the form nor the focused control receives it.
    if (m_frame && (m_frame->TranslateRightButton(*pMsg) || m_frame->TranslateKey(pMsg))) return true;
    return CFormView::PreTranslateMessage(pMsg);
}

// Connects control ids and notification codes to the view's methods. The lambdas capture this, so
// they count on the view living as long as its controls. Loop variables such as the pad id and the
// button index are captured by value, because the loop has ended by the time a handler runs.
void CDomeView::MapHandlers()
{
    MapCommand(IdcDomeBuy, [this] { OnSideButton(QStringLiteral("BUY")); });
    MapCommand(IdcDomeSell, [this] { OnSideButton(QStringLiteral("SELL")); });
    MapCommand(IdcDomeRecenter, [this] { RebuildLadder(); });
    MapCommand(IdcDomeScrollUp, [this] { ScrollRows(true); });
    MapCommand(IdcDomeScrollDown, [this] { ScrollRows(false); });
    MapCommand(IdcDomeCxlAll, [this] { CancelAllOrders(); });
    for (UINT pad : {DomeBarIds::IdcDomeQtyPad, DomeBarIds::IdcDomePricePad, DomeBarIds::IdcDomeStopPad})
        MapCommand(pad, [this, pad] { OpenNumberPad(pad); });
    MapNotifyMsg(DomeBarIds::IdcDomeQtySpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        StepQuantity(reinterpret_cast<const NMUPDOWN*>(hdr)->iDelta);
        if (result) *result = 0;
    });
    MapNotifyMsg(DomeBarIds::IdcDomeStopSpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        StepStopLimit(reinterpret_cast<const NMUPDOWN*>(hdr)->iDelta);
        if (result) *result = 0;
    });
    MapCommand(IdcDomeCxlBuys, [this] { CancelBuyOrders(); });
    MapCommand(IdcDomeCxlSells, [this] { CancelSellOrders(); });
    MapCommand(IdcDomeCoverPos, [this] { CoverPositions(); });
    for (int i = 0; i < 6; ++i)
        MapCommand(kDomeQtyButtons[i], [this, i] { SelectQtyButton(i); });
    // Leaving the box loads its contract only when the text differs from the window's symbol. Both
    // blanks and case are ignored in the test, so " esz5 " in a window on ESZ5 causes no reload.
    MapNotify(IdcDomeSymbol, EN_KILLFOCUS, [this] {
        if (m_frame && m_symbol.GetWindowText().trimmed().toUpper() != m_frame->Symbol())
            m_frame->LoadSymbol(QString(), false, true);
    });
    // A typed account shows its position as it is typed.
    // A chosen account is a change of account (the settings may reset the quantity); a typed one
    // only shows its position as it is typed.
    for (UINT code : {UINT(CBN_SELCHANGE), UINT(CBN_EDITCHANGE)})
        MapNotify(IdcDomeAccount, code, [this, code] {
            ShowAccountPosition(code == CBN_SELCHANGE);
            RefreshBoxTips();
        });
    MapNotify(IdcDomeDest, CBN_SELCHANGE, [this] {
        SelectCurrencyForDestination();
        RefreshBoxTips();
    });
    // The bar's boxes: a change there is the top box's change.
    for (UINT code : {UINT(CBN_SELCHANGE), UINT(CBN_EDITCHANGE)})
        MapNotify(DomeOrderBarIds::IdcDomeBarAccount, code, [this, code] {
            // The view also writes to this box when it copies the top box down. The flag stops
            // those writes from coming back as if the trader had made a change, which would start
            // another round of updates.
            if (m_bMirroring) return;
            const int at = m_barAccount.GetCurSel();
            // On a selection the text is read from the list entry, since a combo box can report
            // the choice before its edit text has followed. While typing there is no such entry,
            // so the edit text is used.
            const QString text =
                code == CBN_SELCHANGE && at >= 0 ? m_barAccount.GetLBText(at) : m_barAccount.GetWindowText();
            if (m_account.GetWindowText() != text) m_account.SetWindowText(text);
            ShowAccountPosition(code == CBN_SELCHANGE);
            RefreshBoxTips();
        });
    MapNotify(DomeOrderBarIds::IdcDomeBarDest, CBN_SELCHANGE, [this] {
        // The same guard as for the account box. A real choice is carried to the top box, which is
        // the one PlaceOrder reads, and the currency is then chosen for the new route.
        if (m_bMirroring) return;
        m_dest.SelectString(-1, m_barDest.GetWindowText());
        SelectCurrencyForDestination();
        RefreshBoxTips();
    });
    MapNotify(IdcDomeSymbol, EN_CHANGE, [this] { MarkSymbolChange(); });
    MapNotify(IdcDomePriceType, CBN_SELCHANGE, [this] { UpdateOrderBarStates(); });
    // The row menu's items, which the view answers itself once the menu returns: its frame would
    // grey every item without a handler of its own.
    for (UINT id : {UINT(CmdDomeTakeAt), UINT(CmdDomeTakeAtStop), UINT(CmdDomeTakeMkt), UINT(CmdDomeJoinAt),
                    UINT(CmdDomeJoinAtStop), UINT(CmdDomeJoinMkt)})
        MapUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(true); });
    for (UINT id : {UINT(CmdDomeCancel), UINT(CmdDomeChange)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(RightClickedCellHasOrders()); });
    MapNotifyMsg(LadderGridId, GVN_COLUMNMOVED, [this](NMHDR*, LRESULT*) { OnLadderColumnMoved(); });
    MapNotifyMsg(LadderGridId, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
        OnGridClick(nm->iRow, nm->iColumn);
    });
}

// ------------------------------------------------------------------------------- layout

void CDomeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    LayoutControls();
}

// Places everything from the geometry recorded at the start, never from where a control stands
// now, so it can run at any time and give the same result for the same window size. It does
// nothing until the grid exists and its area is known, since sizes can arrive before
// OnInitialUpdate.
void CDomeView::LayoutControls()
{
    if (!m_grid || m_gridArea.isEmpty()) return;
    // With a form 600 high and a ladder area of 400, a client height of 700 gives dy = max(100,
    // -320) = 100 and a ladder of 500. A client height of 200 gives max(-400, -320) = -320, which
    // leaves the ladder its minimum of 80.
    const QSize client = GetWidget()->size();
    // The ladder takes the height the window gives beyond the form's bars (or gives it up, down to a few rows).
    const int dy = std::max(client.height() - m_formPixels.height(), 80 - m_gridArea.height());
    // The extra width is never negative: in a window narrower than the form the ladder keeps its
    // width and is cut off at the edge.
    const int dx = std::max(0, client.width() - m_formPixels.width());
    // The hot-key buttons in use take rows at the foot of the ladder.
    const QRect ladder = m_gridArea.adjusted(0, 0, dx, dy);
    // The hot-key buttons get at most half of the ladder's height. In a ladder of 100 pixels they
    // take no more than 50, however many rows are in use, so some prices stay visible.
    const int strip = std::min(HotKeyButtonRows() * HotKeyButtonHeight, ladder.height() / 2);
    m_grid->GetWidget()->setGeometry(ladder.adjusted(0, 0, 0, -strip));
    if (IsBookLayout()) PlaceBookPanels(ladder.adjusted(0, 0, 0, -strip));
    PlaceHotKeyButtons(QRect(ladder.left(), ladder.bottom() + 1 - strip, ladder.width(), strip));
    // The status line takes the window's width; its mail indicator keeps to the right end.
    const CWnd* status = GetDlgItem(IdcDomeStatus);
    const CWnd* mail = GetDlgItem(IdcDomeMail);
    for (auto& [wnd, rect] : m_below) {
        QRect place = rect.translated(0, dy);
        if (wnd == status) place.setWidth(rect.width() + dx);
        if (wnd == mail) place.translate(dx, 0);
        wnd->GetWidget()->setGeometry(place);
    }
    // A taller window shows more rows below the last one.
    if (!IsBookLayout() && m_ladder.DataRowCount() > 0 && m_ladder.ScaledTick() > 0) {
        // Rows are only added here, and the grid is drawn again only when the count has changed.
        // During a drag of the window border most sizes bring no new row, and those cost no
        // redraw.
        const int rows = m_ladder.RowCount();
        m_ladder.ExtendRowsDown(VisibleRows(), m_settings.m_bShowHeader);
        if (m_ladder.RowCount() != rows) Redraw();
    }
}

// Counts whole rows below the heading: a grid 400 high with a heading of 20 and rows of 16 gives
// 380 / 16 = 23. The answer is 20 before there is a grid and at least 5 afterwards, and a row
// height of zero is raised to 1 to avoid dividing by it.
int CDomeView::VisibleRows() const
{
    if (!m_grid) return 20;
    const int rowHeight = std::max(1, m_grid->GetDefaultRowHeight());
    return std::max(5,
                    (m_grid->GetWidget()->height() - DomeLadderGrid::HeaderHeight(*m_grid, m_settings.m_bShowHeader)) /
                        rowHeight);
}

// -------------------------------------------------------------------------- the ladder

namespace {
// The contract's decimals and tick as its futures list gives them (2 and none before the list came).
void DomeContractScale(const QString& symbol, int& decimals, double& tick)
{
    // Both results are set before the lookup, so an unknown contract or an empty entry still gives
    // usable values. A negative number of decimals in the list is raised to 0.
    tick = 0;
    decimals = 2;
    const auto& contracts = GlobalCache().m_futuresSymbols;
    if (const auto it = contracts.find(symbol); it != contracts.end() && it->second) {
        tick = it->second->m_TickInc;
        decimals = std::max(0, it->second->m_Decimals);
    }
}
} // namespace

// Tells whether the ladder was set up with the scale the futures list gives now. It turns false
// when the list arrives after the window and brings another tick or other decimals. The tick is
// compared exactly, and one of zero or less counts as 0.
bool CDomeView::ShowsContractAsListed(const QString& symbol) const
{
    int decimals = 2;
    double tick = 0;
    DomeContractScale(symbol, decimals, tick);
    return m_ladder.Symbol() == symbol && m_ladder.Decimals() == decimals && m_ladder.Tick() == (tick > 0 ? tick : 0);
}

// Empties the ladder before it gets the new symbol, so no price, order or depth of the last
// contract can show under the new name. The quote is set to null on purpose: prices come in with
// the next quote reply, or when RebuildLadder reads the cache.
void CDomeView::ShowSymbol(const QString& symbol)
{
    m_ladder.ClearLevels();
    m_ladder.ClearOrders();
    m_ladder.ClearRows();
    m_ladder.SetSymbol(symbol);
    m_ladder.SetQuote(nullptr);
    double tick = 0;
    int decimals = 2;
    DomeContractScale(symbol, decimals, tick);
    // The scale must be in place before any rows are made, because row prices are whole numbers
    // scaled by it. The price box steps by the same tick, so its arrows land on ladder prices.
    m_ladder.SetScale(decimals, tick);
    m_price.GetEdit().SetStep(tick);
    if (IsBookLayout()) {
        m_book.Clear(false);
        BindBookPanels();
        ClearQuoteFields();
    }
    if (m_grid) DomeLadderGrid::Sync(*m_grid, m_ladder, m_settings);
    Redraw();
}

// The record belongs to the global cache, and it is looked up again at each use instead of being
// kept. Null means no symbol or no quote yet, and the callers have to allow for both.
CQuoteInfo* CDomeView::QuoteItem() const
{
    const QString symbol = m_ladder.Symbol();
    return symbol.isEmpty() ? nullptr : GlobalCache().FindQuoteInfoByKey(symbol);
}

// The steps build on each other: the quote gives the centre, the rows are made around it, then
// orders and depth are attached to those rows. Scrolling comes after the redraw, because the grid
// must already hold the new rows. Everything is made afresh, so rows added by scrolling are
// dropped.
void CDomeView::RebuildLadder()
{
    m_ladder.SetQuote(QuoteItem());
    m_ladder.RebuildLadder(VisibleRows());
    PlaceWorkingOrders();
    m_ladder.RebuildLevelRows();
    Redraw();
    ScrollToTopRow();
}

// Moves the view by one row and first makes a new price beyond the edge when that edge is already
// visible. That way the ladder grows only when the trader reaches its end. Without data rows there
// is no price to go on from, and nothing happens.
void CDomeView::ScrollRows(bool up)
{
    if (!m_grid || m_ladder.DataRowCount() == 0) return;
    m_ladder.SortLadderRows();
    // Row 0 is the heading and the highest price is in row 1, so scrolling up looks at row 1 and
    // scrolling down at the last row.
    const int edge = up ? 1 : m_ladder.RowCount() - 1;
    const qint32 tick = m_ladder.ScaledTick();
    // A cell that is out of sight has an empty rectangle. When the grid and the ladder disagree on
    // the number of rows, the rectangle says nothing reliable, and the edge is treated as visible.
    const bool inSight = !m_grid->GetCellRect(edge, 1).isEmpty() || m_grid->GetRowCount() != m_ladder.RowCount();
    if (tick > 0 && inSight) {
        // Prices are scaled whole numbers: with a tick of 25 and a top row at 500025, the new row
        // is 500050; at a bottom row of 499000 it is 498975. An unknown tick of 0 adds no row.
        const qint32 beyond = m_ladder.RowPrice(edge) + (up ? tick : -tick);
        m_ladder.AddScaledRow(beyond, up ? 1 : -1);
        Redraw();
    }
    // The first (last) row in sight moves by one.
    int first = -1, last = -1;
    for (int row = 1; row < m_grid->GetRowCount(); ++row) {
        if (m_grid->GetCellRect(row, 1).isEmpty()) continue;
        if (first < 0) first = row;
        last = row;
    }
    if (first < 0) return;
    // With rows 5 to 24 in sight, up asks for row 4 and down for row 25. The result is held
    // between row 1 and the last row, so the heading is never the target.
    m_grid->EnsureVisible(up ? std::max(1, first - 1) : std::min(m_grid->GetRowCount() - 1, last + 1), 1);
}

void CDomeView::Recenter()
{
    if (IsBookLayout()) return;
    m_ladder.SetQuote(QuoteItem());
    // Rows that the market has left are made anew around it.
    if (m_ladder.MarketOffRows()) {
        RebuildLadder();
        return;
    }
    m_ladder.RebuildLevelRows();
    m_ladder.Recenter(VisibleRows());
    Redraw();
    ScrollToTopRow();
}

// For a top row of 10, 20 visible rows and 50 rows in all, row 29 is shown first and row 10 after
// it. Asking for row 10 alone would not move the grid if that row were already visible further
// down.
void CDomeView::ScrollToTopRow()
{
    if (!m_grid || m_ladder.TopRow() < 1) return;
    // The last row first, then the top one: the top row becomes the first in sight.
    m_grid->EnsureVisible(std::min(m_ladder.RowCount() - 1, m_ladder.TopRow() + VisibleRows() - 1), 0);
    m_grid->EnsureVisible(m_ladder.TopRow(), 0);
}

// Brings the model into a drawable state and copies it to the grid. Order prices get their rows
// first, then the rows are sorted, and only then are the depth levels matched to them, since rows
// inserted later would have no levels. Book windows only bind their panels again.
void CDomeView::Redraw()
{
    if (!m_grid) return;
    if (IsBookLayout()) {
        m_ladder.m_bLadderChanged = false;
        BindBookPanels();
        return;
    }
    m_ladder.EnsureOrderPriceRows();
    m_ladder.SortLadderRows();
    m_ladder.RebuildLevelRows();
    // The levels have just been rebuilt, so the flag is cleared; otherwise the next paint would do
    // the same work once more.
    m_bLevelRowsStale = false;
    DomeLadderGrid::Sync(*m_grid, m_ladder, m_settings);
    m_grid->Repaint();
    m_ladder.m_bLadderChanged = false;
}

// Takes both kinds of quote reply. Anything but level 2 refreshes the quote and the rows around
// it; level 2 replaces the depth. snapshotUpdate marks a repeat: it skips the depth subscription
// and, for depth, the recentring. Only the first item's symbol is tested, and a reply for a
// contract the window has left is dropped.
void CDomeView::TakeQuoteReply(CQuoteRplyMsg& reply, bool snapshotUpdate)
{
    CQuoteItem* first = reply.GetFirstItem();
    if (!first || first->m_Symbol != m_ladder.Symbol()) return;
    if (reply.m_Level != 2) {
        if (reply.m_RqstId == -3) return;
        m_ladder.SetQuote(QuoteItem());
        // What the station may see of this quote: its level 1, its depth.
        StationRights().m_stationCfg.TestQuoteEntitlement(first->m_QuoteService, m_ladder.m_bLevelOneShown,
                                                          m_ladder.m_bDepthShown);
        // A last price off the rows makes them anew around it (Recenter): a row of its own there would
        // leave a gap of prices between it and the others.
        if (!m_ladder.MarketOffRows()) m_ladder.EnsureLastPriceRow();
        // Entitlements are settled before this call, because it rebuilds the rows from the quote
        // and the levels. Recenter also redraws, so no separate redraw follows.
        Recenter();
        if (m_frame) {
            // The title comes from the cached record; without one the window keeps its title.
            if (const CQuoteInfo* quote = QuoteItem()) {
                // With the name "Sample Future" and the symbol ABC, the title is "[ABC] Sample
                // Future" when the symbol goes on the left and "Sample Future [ABC]" when it does
                // not.
                const QString& name = quote->m_CompanyName;
                m_frame->SetFrameTitle(CSettingsStore::CurrentOrDefaults().m_SymOnLeft
                                           ? QStringLiteral("[%1] %2").arg(m_ladder.Symbol(), name)
                                           : QStringLiteral("%1 [%2]").arg(name, m_ladder.Symbol()));
            }
            // The depth is subscribed here, after a full quote has arrived, and not on later
            // updates, which would repeat the request each time.
            if (!snapshotUpdate) m_frame->SubscribeBook(m_ladder.Symbol(), true);
        }
        // A hot key that was kept waiting runs only now, when the ladder has the new contract's
        // quote.
        RunPendingHotKey();
        return;
    }
    if (IsBookLayout()) {
        // The book layout keeps its depth in m_book, so the ladder's levels are not touched. The
        // panels are bound at once for a full reply and marked to size their columns; an update
        // changes the lines and leaves the binding alone.
        TakeBookLevels(reply);
        if (!snapshotUpdate) {
            BindBookPanels();
            m_bPanelAutosize = true;
        }
        FillInsideFromLevels();
        return;
    }
    // A reply holds the whole depth, so the old levels go first; a level that is no longer sent
    // disappears with them.
    m_ladder.ClearLevels();
    int level = 0;
    // Without the right to depth the loop starts at null and the levels stay empty. The level
    // number follows the item's place in the reply, even if one side is not valid: when the third
    // item has only a bid, that bid is level 2 and the ask side has no level 2.
    for (CQuoteItem* item = m_ladder.m_bDepthShown ? first : nullptr; item; item = reply.GetNextItem(), ++level) {
        const bool bid = item->m_ValidFlags[0] & QuoteValid::Bid;
        const bool ask = item->m_ValidFlags[0] & QuoteValid::Ask;
        if (bid) m_ladder.SetLevel(true, level, true, item->m_BidPrice, item->m_BidSize);
        if (ask) m_ladder.SetLevel(false, level, true, item->m_AskPrice, item->m_AskSize);
    }
    FillInsideFromLevels();
    // A paint before the next tick rebuilds the rows' levels first (the viewport's filter).
    if (snapshotUpdate) m_bLevelRowsStale = true;
    // Only a full reply places orders and recentres. An update just leaves the flag set, so
    // several updates between two paints cost a single rebuild of the level rows.
    if (!snapshotUpdate) {
        PlaceWorkingOrders();
        Recenter();
    }
}

// Completes the cached quote when it has no bid or ask of its own, taking the best depth price.
// The record is shared, so other users of the cache see the filled price as well. A price above
// zero that came with the quote is left alone.
void CDomeView::FillInsideFromLevels()
{
    CQuoteInfo* quote = QuoteItem();
    if (!quote) return;
    const double f = DomePrices::ScaleFactor(m_ladder.Decimals());
    for (bool bid : {true, false}) {
        // The reference makes the assignments below write straight into the quote record. Depth
        // prices are scaled, so they are divided first: 500025 with a factor of 100 becomes
        // 5000.25.
        double& inside = bid ? quote->m_BidPrice : quote->m_AskPrice;
        if (inside > 0) continue;
        if (IsBookLayout()) {
            if (!m_book.Lines(bid).empty()) inside = m_book.Lines(bid).front()->m_nPrice / f;
        } else if (const auto best = m_ladder.Levels(bid).find(0); best != m_ladder.Levels(bid).end()) {
            inside = best->second.m_nPrice / f;
        }
    }
}

// An order that is no longer working is passed on as 'D' whatever action came with it. A fill that
// leaves 0 contracts thus takes the order off the ladder even when the server reports it as a
// change. Updates for other contracts are ignored.
void CDomeView::TakeOrderUpdate(char action, const COrderUpdateItem& order)
{
    if (order.m_Sym != m_ladder.Symbol()) return;
    m_ladder.TakeOrderUpdate(DomeIsWorking(order) ? action : 'D', order);
}

// Gathers the contract's working orders from the cache and hands them to the ladder in one go. The
// pointers still belong to the cache; the vector only lists them. With no order map the list is
// empty, which the ladder receives all the same.
void CDomeView::PlaceWorkingOrders()
{
    std::vector<const COrderUpdateItem*> orders;
    if (const auto* map = GlobalCache().GetOrderMap('F'))
        for (const auto& [id, order] : *map)
            if (order && order->m_Sym == m_ladder.Symbol() && DomeIsWorking(*order)) orders.push_back(order);
    m_ladder.PlaceWorkingOrders(orders);
}

// Turns a row into text with the contract's decimals; the heading and rows outside the data give
// an empty text. PlaceOrder reads an empty price as "use the bar", so callers check for a data row
// first.
QString CDomeView::RowPriceText(int row) const
{
    if (!m_ladder.IsDataRow(row)) return {};
    return FormatPriceDecimals(m_ladder.Unscaled(m_ladder.RowPrice(row)), m_ladder.Decimals(), false, false);
}

// ------------------------------------------------------------------------- order bar

QString CDomeView::GetAccountText() const
{
    return m_account.GetWindowText().trimmed();
}

// Refills both account boxes with the same list and puts the top box's text back afterwards,
// because emptying a combo box clears it. A typed account that is not in the list therefore
// survives the refill.
void CDomeView::FillAccounts()
{
    const QString text = m_account.GetWindowText();
    m_account.ResetContent();
    // The rollback sets the flag now and restores its old value at the end of the scope, so later
    // changes in the bar's boxes are heard again.
    const QScopedValueRollback mirroring(m_bMirroring, true);
    m_barAccount.ResetContent();
    // The futures accounts; a station whose server names none trades futures in any of its accounts.
    const auto& accounts = GlobalCache().m_accounts;
    const bool anyFutures = std::any_of(accounts.begin(), accounts.end(), [](const auto& entry) {
        return entry.second && entry.second->m_Instrument == 'F';
    });
    for (const auto& [id, item] : std::as_const(accounts)) {
        if (id.isEmpty() || (anyFutures && (!item || item->m_Instrument != 'F'))) continue;
        m_account.AddString(id);
        m_barAccount.AddString(id);
    }
    if (!text.isEmpty()) m_account.SetWindowText(text);
    MirrorBarBoxes();
}

void CDomeView::FillDestinations()
{
    // While the frame has switched refilling off, the box keeps its list and its choice.
    // ResetOrderBar honours the same flag.
    if (m_frame && !m_frame->m_bOrderBarRefill) return;
    const QString text = m_dest.GetWindowText();
    m_dest.ResetContent();
    for (const auto& dest : GlobalCache().m_destProperties) {
        // Left out are entries of other instruments, routes that are not selected, the "*" entry
        // and type 'A'. The lookup that follows keeps each name once, even when several entries
        // share it.
        if (!dest || dest->m_Instrument != 'F' || !dest->m_Selected || dest->m_Dest == QLatin1String("*") ||
            dest->m_Type == 'A')
            continue;
        if (m_dest.FindStringExact(-1, dest->m_Dest) < 0) m_dest.AddString(dest->m_Dest);
    }
    // The route that was chosen stays when the new list still has it. An empty box takes the
    // contract's listing-exchange route instead, and when the result is not in the list the first
    // entry is used.
    QString chosen = text;
    if (chosen.isEmpty()) chosen = OrderEntryWindowOps().GetListingExchangeRoute(QuoteItem(), 'F');
    if (m_dest.SelectString(-1, chosen) < 0 && m_dest.GetCount() > 0) m_dest.SetCurSel(0);
    const QScopedValueRollback mirroring(m_bMirroring, true);
    m_barDest.ResetContent();
    for (int i = 0; i < m_dest.GetCount(); ++i)
        m_barDest.AddString(m_dest.GetLBText(i));
    MirrorBarBoxes();
}

void CDomeView::FillPriceTypes()
{
    // The shown text is kept and selected again after the refill. An empty text selects the plain
    // entry, which is added last and on every station, so the box has at least one choice.
    const QString text = m_priceType.GetWindowText();
    m_priceType.ResetContent();
    // A lite station sends plain orders only; others the stop types the settings allow.
    if (!StationRights().IsLiteMode())
        for (const char* t : {"STP", "STP LMT"})
            if (DomeOffered(CSettingsStore::CurrentOrDefaults().m_StopTypes, QLatin1String(t)))
                m_priceType.AddString(ShownPriceWords(QString::fromLatin1(t)));
    m_priceType.AddString(DomePriceWords::NoTypeText());
    m_priceType.SelectString(-1, text.isEmpty() ? DomePriceWords::NoTypeText() : text);
}

void CDomeView::FillTimeInForce()
{
    const QString text = m_tif.GetWindowText();
    m_tif.ResetContent();
    // The list holds the words as shown in the program's language, so the day order is translated
    // before it is looked for. Searching for the code itself could fail in another language.
    const QString day = ShownTif(QStringLiteral("DAY"));
    if (StationRights().IsLiteMode()) {
        m_tif.AddString(day);
    } else {
        for (const char* t : {"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"})
            if (DomeOffered(CSettingsStore::CurrentOrDefaults().m_Tifs, QLatin1String(t)))
                m_tif.AddString(ShownTif(QLatin1String(t)));
    }
    // The kept choice, else the day order when it is offered.
    if (m_tif.SelectString(-1, text.isEmpty() ? day : text) < 0) m_tif.SelectString(-1, day);
}

void CDomeView::FillPriceList()
{
    CPriceCombo& combo = m_price.GetCombo();
    // Only the list is renewed. The trader's typed price is read before the combo is emptied and
    // written back at the end.
    const QString text = m_price.GetWindowText();
    combo.ResetContent();
    for (const QString& word : DomePriceWords::Offered(CSettingsStore::CurrentOrDefaults().m_PriceChoices))
        combo.AddString(word);
    m_price.SetWindowText(text);
}

void CDomeView::MirrorBarBoxes()
{
    const QScopedValueRollback mirroring(m_bMirroring, true);
    if (const QString account = m_account.GetWindowText(); m_barAccount.GetWindowText() != account) {
        // Selecting by text may match on the beginning only: looking for account "12" could select
        // "1234". The text is therefore compared after the selection and, if it differs, written
        // as it is.
        if (m_barAccount.SelectString(-1, account) < 0 || m_barAccount.GetWindowText() != account)
            m_barAccount.SetWindowText(account);
    }
    if (const QString dest = m_dest.GetWindowText(); m_barDest.GetWindowText() != dest)
        m_barDest.SetCurSel(dest.isEmpty() ? -1 : m_barDest.FindStringExact(-1, dest));
}

// Clears price and stop price in every case. With applyDefaults it also chooses route, account,
// time in force, type, quantity and currency again; without it only the currency is cleared. The
// route comes first, since the account, the time in force and the currency all depend on it.
// Position and tips follow at the end, when the account is settled.
void CDomeView::ResetOrderBar(bool applyDefaults, const QString& account)
{
    if (m_frame && !m_frame->m_bOrderBarRefill) return;
    m_price.SetWindowText(QString());
    m_stopLimit.SetWindowText(QStringLiteral("0"));
    if (applyDefaults) {
        // The contract's own default route, whatever the last contract went to.
        m_dest.SetCurSel(-1);
        // An empty box is what makes FillDestinations ask for the listing-exchange route; any text
        // left here would be kept as the choice.
        m_dest.SetWindowText(QString());
        FillDestinations();
        // The frame's account, else the destination's own, else the first one.
        const QString dest = m_dest.GetWindowText().trimmed();
        QString acct = account;
        if (acct.isEmpty() && m_frame) acct = m_frame->m_strOpenAccount;
        // The route's own account and the first one in the list are used only when the box is
        // empty. A trader who has picked an account keeps it across contracts, unless the caller
        // or the frame names another. A "*" is not taken as an account.
        if (acct.isEmpty() && GetAccountText().isEmpty()) {
            const QString own = OrderEntryOps().GetDestAccount(dest, 'F').trimmed();
            if (!own.isEmpty() && own != QLatin1String("*")) acct = own;
        }
        if (acct.isEmpty() && m_account.GetCount() > 0 && GetAccountText().isEmpty()) acct = m_account.GetLBText(0);
        if (!acct.isEmpty()) m_account.SetWindowText(acct);
        // The destination's time in force (DAY where it has none).
        if (m_tif.SelectString(-1, ShownTif(OrderEntryOps().GetDestinationTif(dest, 'F'))) < 0)
            m_tif.SelectString(-1, ShownTif(QStringLiteral("DAY")));
        m_priceType.SelectString(-1, DomePriceWords::NoTypeText());
        ShowDefaultQuantity();
        SelectCurrencyForDestination();
    } else {
        m_currency.SetCurSel(-1);
    }
    RefreshBoxTips();
    ShowPosition(GetAccountText());
}

void CDomeView::RefreshBoxTips()
{
    // Mirroring comes first so that the tips of the bar's boxes are taken from their new text.
    MirrorBarBoxes();
    for (CWnd* box : {static_cast<CWnd*>(&m_account), static_cast<CWnd*>(&m_dest), static_cast<CWnd*>(&m_currency),
                      static_cast<CWnd*>(&m_barAccount), static_cast<CWnd*>(&m_barDest)})
        if (QWidget* w = box->GetWidget()) w->setToolTip(box->GetWindowText().trimmed());
}

void CDomeView::SelectCurrencyForDestination()
{
    // A currency that is empty or not in the list leaves the box without a selection, so no
    // currency of the previous route stays behind.
    const QString currency = OrderEntryWindowOps().GetOrderCurrency(QuoteItem(), m_dest.GetWindowText().trimmed(), 'F');
    m_currency.SetCurSel(currency.isEmpty() ? -1 : m_currency.FindStringExact(-1, currency));
}

// In the ladder, a selected button from 0 to 5 gives its quantity, and any other selection falls
// back on m_nDefQty. In the book layout with no default and a position of -4 the answer is 4, the
// size that would close the position.
int CDomeView::DefaultQuantity() const
{
    // The book layout has no quantity buttons: the default quantity, else the position's size.
    if (IsBookLayout()) return m_nDefQty > 0 ? m_nDefQty : std::abs(m_frame ? m_frame->m_nPosition : 0);
    const int selected = m_settings.m_nQtyButtonSelected;
    return selected >= 0 && selected < 6 ? m_settings.QtyButton(selected) : m_nDefQty;
}

void CDomeView::ShowDefaultQuantity()
{
    m_qty.SetWindowText(QString::number(DefaultQuantity()));
}

// The choice is stored in the settings, where DefaultQuantity finds it, so it must be set before
// the quantity is shown.
void CDomeView::SelectQtyButton(int index)
{
    m_settings.m_nQtyButtonSelected = index;
    ShowQuantityButtons();
    ShowDefaultQuantity();
}

void CDomeView::ShowQuantityButtons()
{
    for (int i = 0; i < 6; ++i) {
        CWnd* button = GetDlgItem(int(kDomeQtyButtons[i]));
        if (!button) continue;
        button->SetWindowText(QString::number(m_settings.QtyButton(i)));
        QFont font = button->GetWidget()->font();
        font.setBold(i == m_settings.m_nQtyButtonSelected);
        button->GetWidget()->setFont(font);
    }
}

// Highlights the box while its text is not the contract the window shows, ignoring blanks and case
// as the load on leaving the box does. An empty style sheet gives the box its normal look back.
void CDomeView::MarkSymbolChange()
{
    const bool changed = m_frame && m_symbol.GetWindowText().trimmed().toUpper() != m_frame->Symbol();
    QWidget* w = m_symbol.GetWidget();
    const QString sheet =
        changed ? QStringLiteral("background: palette(highlight); color: palette(highlighted-text);") : QString();
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

// Shows the account's position in the current contract and stores its size in the frame, where
// DefaultQuantity reads it. No symbol or no record shows as zeros, so the figures of the last
// contract do not linger.
void CDomeView::ShowPosition(const QString& account)
{
    const CPositionItemEx* pos =
        m_ladder.Symbol().isEmpty() ? nullptr : GlobalCache().FindPosition(account, m_ladder.Symbol(), 'F');
    const int bought = pos ? pos->m_SharesBot : 0;
    const int sold = pos ? pos->m_SharesSld : 0;
    // An opening position of 2 with 3 bought and 6 sold gives 2 + 3 - 6 = -1, a short position,
    // which the field shows as "(1)".
    const int qty = pos ? pos->m_OpeningPosition + bought - sold : 0;
    if (m_frame) m_frame->m_nPosition = qty;
    GetDlgItem(IdcDomeBought)->SetWindowText(QString::number(bought));
    GetDlgItem(IdcDomeSold)->SetWindowText(QString::number(sold));
    const int avgDecimals = CSettingsStore::CurrentOrDefaults().m_AvgPricePrec;
    GetDlgItem(DomeBarIds::IdcDomeBoughtAvg)
        ->SetWindowText(NumberFormat().FormatAmount(pos ? pos->m_avgBot : 0, avgDecimals));
    GetDlgItem(DomeBarIds::IdcDomeSoldAvg)
        ->SetWindowText(NumberFormat().FormatAmount(pos ? pos->m_avgSld : 0, avgDecimals));
    CWnd* posField = GetDlgItem(IdcDomePos);
    posField->SetWindowText(qty < 0 ? QStringLiteral("(%1)").arg(-qty) : QString::number(qty));
    // The position's whole profit and loss: realised and, at the account sums' marks, unrealised.
    const double pnl = pos ? pos->m_TotalPnl : 0;
    CWnd* pnlField = GetDlgItem(IdcDomePnl);
    // A contract without its point value has no dollars to show.
    const bool unvalued = pos && (pos->m_exFlags & CPositionItemEx::Unvalued);
    pnlField->SetWindowText(unvalued ? QString() : FormatMoney(pnl, false, true));
    // Flat and even take the window-text colour, not the ladder's grid text.
    const COLORREF windowText = GetDarkThemeColor(8);
    DomeColourText(posField,
                   qty > 0   ? DomeBuyColour()
                   : qty < 0 ? DomeSellColour()
                             : windowText,
                   DomeFieldBack());
    DomeColourText(pnlField,
                   pnl > 0   ? BuildColor(0x40FF40, RGB(0, 255, 0))
                   : pnl < 0 ? DomeSellColour()
                             : windowText,
                   DomeFieldBack());
}

// A chosen account goes through the frame, which updates the window for it. A half-typed one only
// refreshes the fields, so the quantity is not reset at each key.
void CDomeView::ShowAccountPosition(bool chosen)
{
    if (chosen && m_frame)
        m_frame->UpdatePosition(GetAccountText(), false, true);
    else
        ShowPosition(GetAccountText());
}

void CDomeView::ColourSideControls()
{
    // Buying in the buying side's colour, selling in the selling side's; the unskinned build's BUY and
    // SELL are the platform's buttons with the sides' glyphs instead.
    const bool glyphs = IsUnskinnedBuild();
    for (UINT id : {UINT(IdcDomeBuy), UINT(IdcDomeCxlBuys), UINT(IdcDomeSell), UINT(IdcDomeCxlSells)}) {
        CWnd* button = GetDlgItem(int(id));
        if (!button) continue;
        const bool buying = id == IdcDomeBuy || id == IdcDomeCxlBuys;
        if (glyphs && (id == IdcDomeBuy || id == IdcDomeSell)) {
            const CDrawingResources* drawing = DrawingResources();
            if (auto* push = dynamic_cast<CButton*>(button); push && push->GetButton() && drawing)
                push->GetButton()->setIcon(QIcon(drawing->GetIcon(buying ? IDI_BUY_GLYPH : IDI_SELL_GLYPH)));
            continue;
        }
        DomeColourText(button, buying ? DomeBuyColour() : DomeSellColour());
    }
    for (UINT id :
         {UINT(IdcDomeBought), UINT(DomeBarIds::IdcDomeBoughtAvg), UINT(IdcDomeSold), UINT(DomeBarIds::IdcDomeSoldAvg)})
        if (CWnd* field = GetDlgItem(int(id)))
            DomeColourText(
                field, id == IdcDomeBought || id == DomeBarIds::IdcDomeBoughtAvg ? DomeBuyColour() : DomeSellColour(),
                DomeFieldBack());
}

// Brings type and stop price into line with the price text. It has to run after each change of
// price or type made in code, as OnGridClick does. A price such as "10.5" or one in parentheses
// may have a type, while "MKT" has no digit and disables the type box.
void CDomeView::UpdateOrderBarStates()
{
    const QString price = m_price.GetWindowText();
    const bool priced =
        std::any_of(price.begin(), price.end(), [](QChar c) { return QStringLiteral("(0123456789)").contains(c); });
    m_priceType.EnableWindow(priced);
    // A type left selected would still go into the order although its box is disabled, so it is
    // cleared together with the stop price.
    if (!priced && m_priceType.GetCurSel() >= 0) {
        m_priceType.SetCurSel(-1);
        m_stopLimit.SetWindowText(QStringLiteral("0"));
    }
    // The test runs on the order code and not on the shown words, so it holds in every language.
    const QString type = DomePriceWords::ToOrderType(m_priceType.GetWindowText());
    const bool stopLimit = type == QLatin1String("STP LMT") || type == QLatin1String("S-STP LMT");
    m_stopLimit.EnableWindow(stopLimit);
    for (UINT id : {UINT(DomeBarIds::IdcDomeStopSpin), UINT(DomeBarIds::IdcDomeStopPad)})
        if (CWnd* control = GetDlgItem(int(id))) control->EnableWindow(stopLimit);
    if (!stopLimit && m_stopLimit.GetWindowText() != QLatin1String("0")) m_stopLimit.SetWindowText(QStringLiteral("0"));
}

// ---------------------------------------------------------------------- order actions

bool CDomeView::ShowInputError(quint32 textId, CWnd* control)
{
    // The box is modal, and the focus moves to the faulty field after it closes. The return value
    // is a constant false so that a check can report and leave in a single statement.
    ShowMessageBox(m_frame, LoadResString(textId), LoadResString(IdsDomeInputCaption), MB_ICONWARNING);
    if (control) control->SetFocus();
    return false;
}

bool CDomeView::CheckPriceText(const QString& priceText, double stopLimit) const
{
    // The shared price test (the words of the language, a relative price, a price above 0; 0 with a
    // stop-limit price), and the ladder's own words as their codes.
    if (DomeIsPriceWord(priceText) || IsValidPriceText(priceText, false)) return true;
    return stopLimit != 0 && IsValidPriceText(priceText, true);
}

void CDomeView::OnSideButton(const QString& side)
{
    // Every press is an order: the second press of a double-click sends another.
    PlaceOrder(side, QString(), false);
}

// Builds and sends one order. An empty givenPrice means the order bar: its price, type and stop
// price count. A given price comes from a ladder row or the menu and ignores those three fields,
// being sent as a plain order or, with stop, as "STP". Quantity, account and route come from the
// window either way. The result is false whenever nothing was sent.
bool CDomeView::PlaceOrder(const QString& side, const QString& givenPrice, bool stop)
{
    if (!m_frame || m_bSending) return false;
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_Instrument = 'F';
    order.m_Side = char(ParseSideName(side)); // "BUY" or "SELL" whatever the language shown
    order.m_Sym = m_frame->Symbol();
    // A hidden bar may still hold an old quantity, so the typed one counts only while the bar is
    // shown; otherwise the selected button or the default decides.
    order.m_Qty = m_settings.m_bOeBar ? CQtyEdit::ParseUserQty(m_qty.GetWindowText()) : DefaultQuantity();
    order.m_Dest = m_dest.GetWindowText().trimmed();
    order.m_Acct = GetAccountText();
    // Without the order bar the destination's time in force.
    order.m_Tif = char(ParseTifText(m_settings.m_bOeBar ? TifCodeOfShown(m_tif.GetWindowText())
                                                        : OrderEntryOps().GetDestinationTif(order.m_Dest, 'F')));
    if (m_settings.m_bOeBar) order.m_Currency = m_currency.GetWindowText().trimmed();
    CQuoteInfo* quote = QuoteItem();
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    const double stopLimit = ParsePriceText(m_stopLimit.GetWindowText().trimmed());
    const QString priceText =
        givenPrice.isEmpty() ? DomePriceWords::ToOrderText(m_price.GetWindowText().trimmed()) : givenPrice;
    // The stop price in the bar can make a price of 0 acceptable, but only for an order from the
    // bar. For a row price it is passed as 0, so a leftover value there has no effect.
    if (!CheckPriceText(priceText, givenPrice.isEmpty() ? stopLimit : 0))
        return ShowInputError(IdsDomeInvalidPrice, &m_price.GetEdit());
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    const QString typeText = m_priceType.GetWindowText();
    if (givenPrice.isEmpty())
        checker.SetOrderPriceType(order, priceText, DomePriceWords::ToOrderType(typeText), stopLimit, quote);
    else
        checker.SetOrderPriceType(order, priceText, stop ? QStringLiteral("STP") : QString(), 0.0, quote);
    // From here the first failing check shows its message, puts the focus in the field to correct
    // and returns. Nothing is sent, and the bar keeps its contents.
    if (order.m_Qty <= 0) return ShowInputError(IdsDomeQtyPositive, &m_qty);
    if (order.m_Sym.trimmed().isEmpty()) return ShowInputError(IdsDomeSelectSymbol, &m_symbol);
    // The bar's boxes take the focus while the bar is shown.
    CComboBox& accountBox = m_settings.m_bOeBar ? m_barAccount : m_account;
    if (order.m_Acct.isEmpty()) return ShowInputError(IdsDomeEnterAccount, &accountBox);
    const auto& accounts = GlobalCache().m_accounts;
    // A typed account has to be one the cache knows; the boxes accept free text, so a mistyped
    // name is caught here.
    if (accounts.find(order.m_Acct) == accounts.end()) return ShowInputError(IdsDomeAccountNotValid, &accountBox);
    if (order.m_Dest.isEmpty()) return ShowInputError(IdsDomeSelectDest, m_settings.m_bOeBar ? &m_barDest : &m_dest);
    if (order.m_Tif == '?' || order.m_Tif == 0) return ShowInputError(IdsDomeSelectTif, &m_tif);
    if (order.m_PriceType == PriceTypes::LmtStpLmt && order.m_LmtPrice <= 0)
        return ShowInputError(IdsDomeInvalidStopLimit, &m_stopLimit);
    bool confirmed = false;
    const bool taken = ConfirmAndSend(order, quote, &confirmed);
    // A declined question leaves the window as it was, with no after-send action, so the trader
    // can correct the order and press again.
    if (!confirmed) return false;
    // Past the confirmation the view goes on whatever the checks decided (they told the trader):
    // a window opened for one order closes, any other runs its after-send action.
    if (m_bOneOrder) {
        m_frame->PostMessage(WM_COMMAND, ID_WINDOW_EXIT, 0);
        return taken;
    }
    AfterSend();
    return taken;
}

// Asks if the settings want it and then sends. confirmed tells whether the question was passed,
// and the return value whether the send gave a non-empty text. PlaceOrder needs the two apart: an
// order that was confirmed and then refused still runs the after-send action.
bool CDomeView::ConfirmAndSend(COrderMsg& order, CQuoteInfo* quote, bool* confirmed)
{
    if (confirmed) *confirmed = false;
    if (!m_frame || m_bSending) return false;
    // The dialog runs its own message loop, so another click or hot key could arrive while it is
    // open. The flag makes PlaceOrder and this method refuse it, and it has to be cleared on both
    // ways out.
    m_bSending = true;
    // The ladder asks as the futures settings say, the book layout as every order window does.
    const CSettingsStore& settings = CSettingsStore::CurrentOrDefaults();
    if (IsBookLayout() ? settings.m_OrderConfirm : settings.m_FoeDomeConfirm) {
        int answer = IDCANCEL;
        // When m_confirm is set it answers in place of the dialog.
        if (m_confirm) {
            answer = m_confirm(order);
        } else {
            CDomeConfirmDlg dlg(order, m_ladder.Decimals(), m_frame);
            answer = DoModalDialog(dlg);
        }
        if (answer != IDOK) {
            m_bSending = false;
            return false;
        }
    }
    if (confirmed) *confirmed = true;
    CWindowManager* manager = CWindowManager::Get();
    const QString sent = manager ? manager->SendOrder(order, m_frame, quote, true) : QString();
    m_bSending = false;
    return !sent.isEmpty();
}

void CDomeView::AfterSend()
{
    const CSettingsStore& s = CSettingsStore::CurrentOrDefaults();
    // Action 0 empties the symbol and unloads the contract, 1 clears quantity and price, and 3
    // starts the bar again with the same account. Any other value leaves the fields as they are.
    // The focus is set afterwards in every case, since the actions change the fields it goes to.
    switch (s.m_FoeAfterAction) {
    case 0:
        m_symbol.SetWindowText(QString());
        m_frame->LoadSymbol(QString(), true, true);
        break;
    case 1:
        m_qty.SetWindowText(QString());
        m_price.SetWindowText(QString());
        break;
    case 3: ResetOrderBar(true, GetAccountText()); break;
    default: break;
    }
    (s.m_FoeAfterFocus == 1 ? static_cast<CWnd&>(m_price.GetEdit()) : static_cast<CWnd&>(m_symbol)).SetFocus();
}

// A click on any data row first copies the row's price into the bar, also in columns with no
// action of their own. Bid and ask columns then order, the Open column cancels the cell's orders,
// and the Price column rebuilds the ladder, the last two only if the settings allow it.
void CDomeView::OnGridClick(int row, int col)
{
    if (!m_ladder.IsDataRow(row)) return;
    const CSettingsStore& s = CSettingsStore::CurrentOrDefaults();
    const QString price = RowPriceText(row);
    m_price.SetWindowText(price);
    UpdateOrderBarStates();
    const int kind = m_settings.LadderKindOf(col);
    const bool bidColumn = kind == CDomeSettings::BidTot || kind == CDomeSettings::Bid;
    const bool askColumn = kind == CDomeSettings::Ask || kind == CDomeSettings::AskTot;
    if (bidColumn || askColumn) {
        if (s.m_FoeLeftClick != 0 && s.m_FoeLeftClick != 1) return;
        // With setting 0 a click in a bid column buys and one in an ask column sells; setting 1
        // turns this round, so a bid column sells. Any other value has already returned, with only
        // the price filled in.
        const bool buy = (bidColumn && s.m_FoeLeftClick == 0) || (askColumn && s.m_FoeLeftClick == 1);
        PlaceOrder(buy ? QStringLiteral("BUY") : QStringLiteral("SELL"), price, false);
    } else if (kind == CDomeSettings::Open) {
        if (s.m_FoeMineCxl && !m_ladder.CellOrders(row).empty()) CancelCellOrders(row);
    } else if (kind == CDomeSettings::Price) {
        if (s.m_FoePriceRecenter) RebuildLadder();
    }
}

namespace {
// A round pointer in a side's colour with the action's letter.
QCursor DomeLetterCursor(COLORREF colour, QChar letter)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    painter.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QString(letter));
    // Painting has to end before the picture is made into a cursor. The hot spot 10, 10 is the
    // middle of the 20 by 20 picture, so the centre of the circle is what clicks.
    painter.end();
    return QCursor(picture, 10, 10);
}
} // namespace

// Shows with the pointer what a left click here would do. It repeats the choices of OnGridClick,
// so a change to the column rules there has to be made here too. The arrow shows for rows without
// data and while the button is held away from the pressed cell.
void CDomeView::SetClickCursor(int row, int col, bool heldElsewhere)
{
    const CSettingsStore& s = CSettingsStore::CurrentOrDefaults();
    if (!s.m_FoeCursorClick || !m_grid) return;
    ClickCursor cursor = ClickCursor::Arrow;
    const int kind = m_settings.LadderKindOf(col);
    const bool bidColumn = kind == CDomeSettings::BidTot || kind == CDomeSettings::Bid;
    const bool askColumn = kind == CDomeSettings::Ask || kind == CDomeSettings::AskTot;
    if (heldElsewhere || !m_ladder.IsDataRow(row)) {
        cursor = ClickCursor::Arrow;
    } else if (bidColumn || askColumn) {
        if (s.m_FoeLeftClick != 0 && s.m_FoeLeftClick != 1) return; // left as it is
        const bool buy = (bidColumn && s.m_FoeLeftClick == 0) || (askColumn && s.m_FoeLeftClick == 1);
        cursor = buy ? ClickCursor::Buy : ClickCursor::Sell;
    } else if (kind == CDomeSettings::Open && s.m_FoeMineCxl) {
        cursor = ClickCursor::Cancel;
    } else if (kind == CDomeSettings::Price && s.m_FoePriceRecenter) {
        cursor = ClickCursor::Recenter;
    }
    QWidget* viewport = m_grid->GetViewport();
    // Mouse moves come in quick succession, and drawing the letter cursor each time would be
    // wasteful. The second test is needed at the start, when the stored value is a cursor that has
    // not yet been set on the viewport.
    if (!viewport || (cursor == m_clickCursor && viewport->testAttribute(Qt::WA_SetCursor))) return;
    m_clickCursor = cursor;
    switch (cursor) {
    case ClickCursor::Buy: viewport->setCursor(DomeLetterCursor(DomeBuyColour(), u'B')); break;
    case ClickCursor::Sell: viewport->setCursor(DomeLetterCursor(DomeSellColour(), u'S')); break;
    case ClickCursor::Cancel: viewport->setCursor(DomeLetterCursor(RGB(200, 200, 200), u'X')); break;
    case ClickCursor::Recenter: viewport->setCursor(Qt::SizeVerCursor); break;
    case ClickCursor::Arrow: viewport->setCursor(Qt::ArrowCursor); break;
    }
}

bool CDomeView::CRightClicks::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A depth update has only set the flag. The rows are brought up to date here, just before the
    // grid paints them, and the flag is cleared first so that the work is done once.
    if (m_view && type == QEvent::Paint && m_view->m_bLevelRowsStale) {
        m_view->m_bLevelRowsStale = false;
        m_view->Ladder().RebuildLevelRows();
    }
    if (!m_view ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove))
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    CDomeFrame* frame = m_view->m_frame;
    // A right drag begun on the heading row moves the window (a click there opens its menu).
    if (type == QEvent::MouseMove) {
        // While the window is being dragged the grid does not see the moves at all, so neither the
        // cursor nor the cells react.
        if (frame && frame->DragWindowTo(mouse->globalPosition().toPoint())) return true;
        const CCellID cell = m_view->Grid()->GetCellFromPt(mouse->position().toPoint());
        // The left button counts as held elsewhere when it was pressed on a data row and the
        // pointer is now over another cell. Returning to the pressed cell brings back the cursor
        // for its action.
        const bool held = (mouse->buttons() & Qt::LeftButton) && m_pressedRow > 0 &&
                          (cell.row != m_pressedRow || cell.col != m_pressedCol);
        m_view->SetClickCursor(cell.row, cell.col, held);
        return QObject::eventFilter(watched, event);
    }
    if (frame && mouse->button() == Qt::RightButton && type == QEvent::MouseButtonRelease &&
        frame->EndWindowDrag(mouse->globalPosition().toPoint(), false))
        return true;
    const CCellID cell = m_view->Grid()->GetCellFromPt(mouse->position().toPoint());
    const bool dataRow = m_view->Ladder().IsDataRow(cell.row);
    if (frame && mouse->button() == Qt::RightButton && type == QEvent::MouseButtonPress && cell.row == 0) {
        frame->BeginWindowDrag(mouse->globalPosition().toPoint());
        return true;
    }
    if (mouse->button() == Qt::RightButton && type == QEvent::MouseButtonPress && dataRow) {
        m_view->OnGridRightClick(cell.row, cell.col, mouse->globalPosition().toPoint());
        return true;
    }
    if (mouse->button() != Qt::LeftButton) return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress) {
        // A press outside the data rows stores -1, which means no drag is under way. The event
        // still goes on to the grid, which needs it for its own click.
        m_pressedRow = dataRow ? cell.row : -1;
        m_pressedCol = cell.col;
        return QObject::eventFilter(watched, event);
    }
    // Columns can be moved, so the place of Open is looked up at each release. Pressing on row 5
    // and letting go on row 8, both in that column, moves the orders of row 5 to the price of row
    // 8. Ending in another column moves nothing.
    const int openCol = m_view->Settings().LadderColumnOf(CDomeSettings::Open);
    const bool moved =
        dataRow && m_pressedRow > 0 && cell.row != m_pressedRow && cell.col == openCol && m_pressedCol == openCol;
    const int from = m_pressedRow;
    // The drag is over whether or not anything moves. It is cleared before the orders are sent, so
    // events that arrive meanwhile find no drag in progress.
    m_pressedRow = -1;
    if (!moved) return QObject::eventFilter(watched, event);
    m_view->MoveCellOrders(from, cell.row);
    return true;
}

void CDomeView::DragSymbolOut()
{
    // Nothing can be dragged from a window without a contract. When m_dragSymbols is set it takes
    // the list instead of the real drag.
    if (!m_frame || m_frame->Symbol().isEmpty()) return;
    CSymbolDragList list;
    list.m_symbols << m_frame->Symbol();
    if (m_dragSymbols)
        m_dragSymbols(list);
    else
        DoDragSymbols(this, list);
}

bool CDomeView::CSymbolDragStart::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!m_view ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QObject::eventFilter(watched, event);
    // A drag begins once the pointer has moved as far as the platform's drag distance with the
    // left button down. A shorter movement stays an ordinary click that places the text cursor.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressedAt = mouse->globalPosition().toPoint();
    } else if (type == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (m_pressed && (mouse->buttons() & Qt::LeftButton) &&
               (mouse->globalPosition().toPoint() - m_pressedAt).manhattanLength() >=
                   QApplication::startDragDistance()) {
        // The drag can run its own event loop, so the press is forgotten first; otherwise further
        // moves could start a second drag inside the first.
        m_pressed = false;
        m_view->DragSymbolOut();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Loads the first dropped symbol, brings the window to the front and tells the window manager.
// Further symbols in the list are ignored. value(0) gives an empty text for an empty list, which
// is refused like a blank symbol.
bool CDomeView::DropSymbols(CSymbolDragList& list)
{
    if (!m_frame) return false;
    const QString symbol = list.m_symbols.value(0).trimmed();
    if (symbol.isEmpty()) return false;
    m_frame->LoadSymbol(symbol, false, false);
    ForceForegroundWindow(m_frame->GetMainWindow());
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(m_frame->GetLinkGroup(), symbol, list.m_secondTexts.value(0));
    return true;
}

// Remembers the clicked cell and writes the menu texts for it. The price is kept as text at this
// moment, so the order goes out at the price the menu shows even if the rows change while it is
// open.
bool CDomeView::PrepareRowMenu(int row, int col, CMenu& menu)
{
    if (!m_ladder.IsDataRow(row)) return false;
    m_nRightClickRow = row;
    m_nRightClickCol = col;
    m_strRightClickPrice = RowPriceText(row);
    const int kind = m_settings.LadderKindOf(col);
    m_bClickedBidSide = kind == CDomeSettings::BidTot || kind == CDomeSettings::Bid;
    // On the bid side the "take" items sell and the "join" items buy; in all other columns it is
    // the reverse. PlaceFromRowMenu applies the same rule to the stored side, so labels and orders
    // must be changed together.
    const bool sellFirst = m_bClickedBidSide;
    const std::pair<UINT, quint32> labels[] = {
        {CmdDomeTakeAt, sellFirst ? IdsDomeSellAt : IdsDomeBuyAt},
        {CmdDomeTakeAtStop, sellFirst ? IdsDomeSellAtStop : IdsDomeBuyAtStop},
        {CmdDomeTakeMkt, sellFirst ? IdsDomeSellMkt : IdsDomeBuyMkt},
        {CmdDomeJoinAt, sellFirst ? IdsDomeBuyAt : IdsDomeSellAt},
        {CmdDomeJoinAtStop, sellFirst ? IdsDomeBuyAtStop : IdsDomeSellAtStop},
        {CmdDomeJoinMkt, sellFirst ? IdsDomeBuyMkt : IdsDomeSellMkt},
    };
    for (const auto& [id, text] : labels)
        menu.ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, ResFormat(LoadResString(text), m_strRightClickPrice));
    const bool orders = RightClickedCellHasOrders();
    menu.EnableMenuItem(CmdDomeCancel, orders ? MF_ENABLED : MF_GRAYED);
    menu.EnableMenuItem(CmdDomeChange, orders ? MF_ENABLED : MF_GRAYED);
    return true;
}

// Uses the remembered cell and not the pointer, since the menu's enabling handlers ask again while
// the pointer is over the menu. Cells in other columns answer false even if the row has orders.
bool CDomeView::RightClickedCellHasOrders() const
{
    return m_settings.LadderKindOf(m_nRightClickCol) == CDomeSettings::Open &&
           !m_ladder.CellOrders(m_nRightClickRow).empty();
}

void CDomeView::OnGridRightClick(int row, int col, QPoint screen)
{
    CMenu bar;
    if (!bar.LoadMenu(IdrDomeGridMenu)) return;
    CMenu* popup = bar.GetSubMenu(0);
    if (!popup || !PrepareRowMenu(row, col, *popup)) return;
    // The chosen id is returned instead of being sent as a command, so the switch below acts on it
    // directly. Closing the menu without a choice gives 0 and ends in the default branch.
    const UINT id = popup->TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, screen.x(), screen.y(), m_frame);
    switch (id) {
    case CmdDomeTakeAt: PlaceFromRowMenu(true, false, false); break;
    case CmdDomeTakeAtStop: PlaceFromRowMenu(true, true, false); break;
    case CmdDomeTakeMkt: PlaceFromRowMenu(true, false, true); break;
    case CmdDomeJoinAt: PlaceFromRowMenu(false, false, false); break;
    case CmdDomeJoinAtStop: PlaceFromRowMenu(false, true, false); break;
    case CmdDomeJoinMkt: PlaceFromRowMenu(false, false, true); break;
    case CmdDomeCancel: CancelCellOrders(m_nRightClickRow); break;
    case CmdDomeChange: ChangeCellOrders(m_nRightClickRow); break;
    case CmdDomeCancelAll: CancelAllOrders(); break;
    default: break;
    }
}

void CDomeView::PlaceFromRowMenu(bool take, bool stop, bool market)
{
    // Equal values sell: taking on the bid side, or joining on the other side. Unequal values buy:
    // joining on the bid side, or taking on the other. A market item sends "MKT" in place of the
    // row's price.
    const bool sell = take == m_bClickedBidSide;
    PlaceOrder(sell ? QStringLiteral("SELL") : QStringLiteral("BUY"),
               market ? QStringLiteral("MKT") : m_strRightClickPrice, stop);
}

// Builds the cancel from the order's record and sends it at once, without a question; callers that
// want one ask before. True means the window manager was there and returned a non-empty text.
bool CDomeView::CancelOrder(const COrderUpdateItem& order)
{
    COrderMsg msg;
    CDomeLadder::FillCancel(msg, order);
    msg.m_Sym = order.m_Sym;
    CWindowManager* manager = CWindowManager::Get();
    return manager && !manager->SendOrder(msg, m_frame, QuoteItem(), true).isEmpty();
}

void CDomeView::CancelCellOrders(int row)
{
    // The list is taken before the question, and the question is asked once for the whole cell and
    // not per order. Its default button is No, so pressing Enter by accident cancels nothing.
    const std::vector<const COrderUpdateItem*> orders = m_ladder.CellOrders(row);
    if (orders.empty()) return;
    if (CSettingsStore::CurrentOrDefaults().m_MultiCxlConfirm &&
        ShowMessageBox(m_frame, LoadResString(IdsDomeCancelCell), LoadResString(IdsDomeCancelCellCaption),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Orders may fill while the question is open, so the remaining quantity is read now, and an
    // order with nothing left is passed over.
    for (const COrderUpdateItem* order : orders)
        if (order->m_LvsQty > 0) CancelOrder(*order);
}

// Cancels the contract's orders of one kind, after a single question if the settings want it.
// Unlike CancelCellOrders it leaves the selection to the cache, which works on its own record of
// orders and not on what the ladder shows.
void CDomeView::CancelOrders(SymbolCancel which)
{
    const QString symbol = m_ladder.Symbol();
    if (symbol.isEmpty()) return;
    struct Kind {
        int code;
        bool best; // the code is a CancelBestPricedOrders mode, not a side filter
        quint32 ask;
        quint32 caption;
    };
    static constexpr Kind kinds[] = {
        {CBaseCache::CxlAllSides, false, IdsDomeCxlAllAsk, IdsDomeCxlAllCaption},
        {CBaseCache::CxlBuys, false, IdsDomeCxlBuysAsk, IdsDomeCxlBuysCaption},
        {CBaseCache::CxlSells, false, IdsDomeCxlSellsAsk, IdsDomeCxlSellsCaption},
        {CBaseCache::CxlShorts, false, IdsDomeCxlShortsAsk, IdsDomeCxlShortsCaption},
        {CBaseCache::CxlSellsShorts, false, IdsDomeCxlSellsShortsAsk, IdsDomeCxlSellsShortsCaption},
        {CBaseCache::CxlBestBoth, true, IdsDomeCxlBestAsk, IdsDomeCxlBestCaption},
        {CBaseCache::CxlBestBuys, true, IdsDomeCxlBestBuysAsk, IdsDomeCxlBestBuysCaption},
        {CBaseCache::CxlBestSells, true, IdsDomeCxlBestSellsAsk, IdsDomeCxlBestSellsCaption},
    };
    // The table is indexed by the value of which, so its rows must stay in the order of that type.
    // A value outside is held to the ends: with 8 rows, 12 uses row 7 and a negative one row 0.
    const Kind& kind = kinds[std::clamp(int(which), 0, int(std::size(kinds)) - 1)];
    if (CSettingsStore::CurrentOrDefaults().m_MultiCxlConfirm &&
        ShowMessageBox(m_frame, ResFormat(LoadResString(kind.ask), symbol), LoadResString(kind.caption),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (kind.best)
        GlobalCache().CancelBestPricedOrders(symbol, 'F', kind.code);
    else
        GlobalCache().CancelOrders(symbol, kind.code, QString(), 'F');
}

// Asks the cache to flatten the contract's positions. The request carries no account from the
// window, and route and time in force are the futures defaults, not what the order bar shows.
void CDomeView::CoverPositions()
{
    const QString symbol = m_ladder.Symbol();
    if (symbol.isEmpty()) return;
    if (CSettingsStore::CurrentOrDefaults().m_MultiCoverConfirm &&
        ShowMessageBox(m_frame, ResFormat(LoadResString(IdsDomeCoverAsk), symbol), LoadResString(IdsDomeCoverCaption),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    CBaseCache::CFlattenRequest request;
    request.instrument = 'F';
    request.symbol = symbol;
    // The default futures destination and its time in force.
    request.dest = OrderEntryWindowOps().GetListingExchangeRoute(nullptr, 'F');
    request.tif = OrderEntryOps().GetDestinationTif(request.dest, 'F');
    constexpr int kDomeEveryOpenPosition = 19;
    GlobalCache().FlattenPositions(request, kDomeEveryOpenPosition, m_frame);
}

// Opens the change dialog for a cell and applies its answer to every order there. A single order
// fills the dialog with its own values; with several, only the row's price is set, since their
// quantities and types may differ.
void CDomeView::ChangeCellOrders(int row)
{
    const std::vector<const COrderUpdateItem*> orders = m_ladder.CellOrders(row);
    if (orders.empty()) return;
    CDomeChangeDlg dlg(m_frame);
    dlg.m_strPrice = RowPriceText(row);
    if (orders.size() == 1) {
        const COrderUpdateItem* order = m_ladder.FirstChangeableOrder(row);
        // A lone order that cannot be changed opens no dialog.
        if (!order) return;
        PrefillChange(dlg, *order);
    }
    const int answer = m_runChange ? m_runChange(dlg) : DoModalDialog(dlg);
    if (answer != IDOK) return;
    for (const COrderUpdateItem* order : orders)
        ChangeOrder(*order, dlg);
}

// Gives up a drag of orders before the button is released. The result tells whether there was one,
// so a caller can let its key do something else when there was not. The release that follows finds
// -1 and moves nothing.
bool CDomeView::CancelGridDrag()
{
    if (m_rightClicks.m_pressedRow < 0) return false;
    m_rightClicks.m_pressedRow = -1;
    // The pointer shows again what a click where it stands would do.
    if (QWidget* viewport = m_grid ? m_grid->GetViewport() : nullptr) {
        const CCellID cell = m_grid->GetCellFromPt(viewport->mapFromGlobal(QCursor::pos()));
        SetClickCursor(cell.row, cell.col, false);
    }
    return true;
}

void CDomeView::PrefillChange(CDomeChangeDlg& dlg, const COrderUpdateItem& order) const
{
    // A stop order keeps its price in the stop field, so that is the one to show; other types show
    // the limit price. The contract's decimals are used, which gives the same text as a ladder
    // row.
    dlg.m_strPrice = FormatPriceDecimals(order.m_PriceType == PriceTypes::LmtStp ? order.m_StpPrice : order.m_LmtPrice,
                                         m_ladder.Decimals(), false, false);
    dlg.m_nQty = order.m_Qty;
    dlg.m_nLeaves = order.m_LvsQty;
    dlg.m_strPriceType = order.m_PriceType == PriceTypes::LmtStp      ? QStringLiteral("STP")
                         : order.m_PriceType == PriceTypes::LmtStpLmt ? QStringLiteral("STP LMT")
                                                                      : QString();
    dlg.m_dStopLimit = order.m_PriceType == PriceTypes::LmtStpLmt ? order.m_LmtPrice : 0;
}

// Sends the changes straight away, without a dialog. The orders are listed by the row where the
// drag began, and an empty cell or a target without a price ends it.
void CDomeView::MoveCellOrders(int fromRow, int toRow)
{
    const std::vector<const COrderUpdateItem*> orders = m_ladder.CellOrders(fromRow);
    if (orders.empty() || !m_ladder.IsDataRow(toRow)) return;
    CDomeChangeDlg dlg(m_frame);
    if (orders.size() == 1) {
        // One order keeps its type, stop-limit price and quantity; only its price moves.
        const COrderUpdateItem* order = m_ladder.FirstChangeableOrder(fromRow);
        if (!order) return;
        PrefillChange(dlg, *order);
    }
    // This has to follow the prefill, which writes the order's old price into the same field.
    dlg.m_strPrice = RowPriceText(toRow);
    for (const COrderUpdateItem* order : orders)
        ChangeOrder(*order, dlg);
}

// Turns an order and the dialog's answers into a replace message. The dialog is never shown here:
// MoveCellOrders fills one in code just to carry the values.
bool CDomeView::ChangeOrder(const COrderUpdateItem& order, const CDomeChangeDlg& dlg)
{
    // A station that may not change orders sends no replace at all.
    if (!StationRights().CanChangeOrders()) return false;
    COrderMsg msg;
    OrderRecordOps::OrderItemToMsg(msg, order);
    msg.AddMsgReason(MsgReasons::Replace);
    msg.m_Instrument = 'F';
    // Old quantity and account are kept beside the new values. The copied order id is blanked so
    // that the replace does not go out under the id of the order it replaces.
    msg.m_OldQty = order.m_Qty;
    msg.m_OldAcct = order.m_Acct;
    msg.m_ClOrdId.clear();
    if (dlg.m_nQty > 0) {
        msg.m_Qty = dlg.m_nQty;
        // The part already filled is kept: an order for 10 with 6 left that is raised to 12 has 12
        // - 10 + 6 = 8 left, and one lowered to 8 has 4 left. A dialog quantity of 0 skips this,
        // and the order's own figures stay.
        msg.m_LvsQty = dlg.m_nQty - order.m_Qty + order.m_LvsQty;
        if (CDomeChangeDlg::IsQuantityIncreaseOnly({dlg.m_strPrice, dlg.m_strPriceType, dlg.m_dStopLimit, dlg.m_nQty},
                                                   dlg.m_opening))
            msg.AddMsgReason(MsgReasons::QtyIncrease);
    }
    CQuoteInfo* quote = QuoteItem();
    const QString type = DomePriceWords::ToOrderType(dlg.m_strPriceType);
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(msg, dlg.m_strPrice, type, dlg.m_dStopLimit, quote);
    CWindowManager* manager = CWindowManager::Get();
    return manager && !manager->SendOrder(msg, m_frame, quote, true).isEmpty();
}

// ------------------------------------------------------------------------------ bars

namespace {
// All controls that appear and vanish with the order bar. A control added to that bar has to be
// listed here, labels included, or it stays visible when the bar is hidden.
constexpr UINT kDomeOeBarIds[] = {DomeOrderBarIds::IdcDomeBarAccountLabel,
                                  DomeOrderBarIds::IdcDomeBarAccount,
                                  DomeOrderBarIds::IdcDomeBarDestLabel,
                                  DomeOrderBarIds::IdcDomeBarDest,
                                  IdcDomeQtyLabel,
                                  IdcDomePriceLabel,
                                  IdcDomeTypeLabel,
                                  IdcDomeStopLabel,
                                  IdcDomeTifLabel,
                                  IdcDomeQty,
                                  IdcDomePrice,
                                  IdcDomePriceType,
                                  IdcDomeStopLimit,
                                  IdcDomeTif,
                                  DomeBarIds::IdcDomeQtySpin,
                                  DomeBarIds::IdcDomeQtyPad,
                                  DomeBarIds::IdcDomePricePad,
                                  DomeBarIds::IdcDomeStopSpin,
                                  DomeBarIds::IdcDomeStopPad,
                                  DomeBookIds::IdcDomeCurrency};
// The same for the position bar. The two lists share no id, so the bars can be switched
// independently.
constexpr UINT kDomePosBarIds[] = {IdcDomeBoughtLabel,
                                   IdcDomeBought,
                                   IdcDomeSoldLabel,
                                   IdcDomeSold,
                                   IdcDomePosLabel,
                                   IdcDomePos,
                                   IdcDomePnlLabel,
                                   IdcDomePnl,
                                   DomeBarIds::IdcDomeBoughtAvgLabel,
                                   DomeBarIds::IdcDomeBoughtAvg,
                                   DomeBarIds::IdcDomeSoldAvgLabel,
                                   DomeBarIds::IdcDomeSoldAvg};
} // namespace

// Shows or hides the bars and the heading as the settings say. It can be called at any time, and
// ids that the form does not have are passed over. Hiding a bar does not clear its fields, which
// is why PlaceOrder asks whether the order bar is shown.
void CDomeView::ApplyBars()
{
    for (UINT id : kDomeOeBarIds)
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(m_settings.m_bOeBar ? SW_SHOW : SW_HIDE);
    for (UINT id : kDomePosBarIds)
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(m_settings.m_bPosBar ? SW_SHOW : SW_HIDE);
    if (m_grid) m_grid->SetHeaderRowHeight(DomeLadderGrid::HeaderHeight(*m_grid, m_settings.m_bShowHeader));
}

void CDomeView::OnLadderColumnMoved()
{
    // The new order is put together in a copy, because each kind is still being searched for in
    // the old array. Writing in place would overwrite columns before they had been found.
    CDomeSettings::LadderColumns moved = m_settings.m_ladderColumns;
    for (int i = 0; i < CDomeSettings::LadderKindCount; ++i) {
        // The heading's data travels with the column. If the first grid column now carries the
        // kind that was third in the settings, that entry becomes index 0, with the width the grid
        // shows.
        const int kind = int(m_grid->GetItemData(0, i + 1));
        for (const CJuxColumn& column : m_settings.m_ladderColumns)
            if (column.m_nId == kind) moved[size_t(i)] = column;
        moved[size_t(i)].m_nWidth = m_grid->GetColumnWidth(i + 1);
    }
    m_settings.m_ladderColumns = moved;
    m_grid->Repaint();
}

void CDomeView::ToggleOeBar()
{
    // The flag lives in the settings, so SaveSettings stores it with the window. It also decides
    // from now on whether PlaceOrder reads quantity and time in force from the bar.
    m_settings.m_bOeBar = !m_settings.m_bOeBar;
    ApplyBars();
}

void CDomeView::TogglePosBar()
{
    m_settings.m_bPosBar = !m_settings.m_bPosBar;
    ApplyBars();
}

void CDomeView::ToggleHeaders()
{
    m_settings.m_bShowHeader = !m_settings.m_bShowHeader;
    ApplyBars();
}

// ---------------------------------------------------------------------------- seams

void CDomeView::OnSettings()
{
    CDomeSettingsDlg dlg(IsBookLayout() ? DomeDlgsIds::IddDomeSettingsBook : DomeDlgsIds::IddDomeSettingsLadder, this,
                         m_frame);
    // The dialog works on copies: it is filled here and read only after OK, so Cancel leaves the
    // view untouched. When m_runSettings is set it stands in for running the dialog.
    FillSettingsDialog(dlg);
    if (m_runSettings ? m_runSettings(dlg) != IDOK : DoModalDialog(dlg) != IDOK) return;
    TakeSettingsDialog(dlg);
}

namespace {
// The settings dialog's fields that show a value as it is (the window's default quantity, the
// settings' sound, codes, themes, grid colours and highlights), one list for both directions:
// copy(field, value) copies one way or the other.
template <class Dlg, class Settings, class Qty, class Copy>
void DomeDialogFields(Dlg& dlg, Settings& s, Qty& defQty, Copy copy)
{
    // The caller's copy function decides the direction, so one list serves both filling and
    // taking. A field added here is handled both ways; one added in only one of the two methods
    // would be lost or reset.
    copy(dlg.m_nDefQty, defQty);
    copy(dlg.m_bPlaySound, s.m_bTradeSound);
    copy(dlg.m_strSoundFile, s.m_strTradeWavFile);
    copy(dlg.m_bBrokerCode, s.m_bBrokerCode);
    copy(dlg.m_bBrokerName, s.m_bBrokerName);
    copy(dlg.m_bAutosize, s.m_bAutosizeCols);
    copy(dlg.m_nTheme, s.m_nTheme);
    copy(dlg.m_themes[0], s.m_custom);
    for (int i = 0; i < CDomeSettings::StoredThemeCount; ++i)
        copy(dlg.m_themes[size_t(i + 1)], s.m_themes[size_t(i)]);
    // The order has to match the dialog's colour array, which runs back, text, lines, then the
    // pairs for last, bid and ask. Swapping two entries would exchange their colours in the dialog
    // without any compile error.
    constexpr COLORREF CDomeSettings::*gridColours[] = {
        &CDomeSettings::m_crBack,     &CDomeSettings::m_crText,     &CDomeSettings::m_crGridLines,
        &CDomeSettings::m_crLastBack, &CDomeSettings::m_crLastText, &CDomeSettings::m_crBidBack,
        &CDomeSettings::m_crBidText,  &CDomeSettings::m_crAskBack,  &CDomeSettings::m_crAskText};
    for (size_t i = 0; i < std::size(gridColours); ++i)
        copy(dlg.m_gridColours[i], s.*gridColours[i]);
    copy(dlg.m_hilite, s.m_bboHilite);
    copy(dlg.m_bShowGrid, s.m_bShowGrid);
}
} // namespace

void CDomeView::FillSettingsDialog(CDomeSettingsDlg& dlg) const
{
    const CDomeSettings& s = m_settings;
    // The columns go over in grid order, while the widths that follow are indexed by kind. A
    // trader may have moved or resized columns, so the widths come from the grid itself and not
    // from the stored settings.
    dlg.m_columns.assign(s.m_ladderColumns.begin(), s.m_ladderColumns.end());
    for (int kind = 0; kind < CDomeSettings::LadderKindCount; ++kind)
        dlg.m_gridWidths[size_t(kind)] = m_grid ? m_grid->GetColumnWidth(s.LadderColumnOf(kind)) : 0;
    for (int i = 0; i < 6; ++i)
        dlg.m_qtyButtons[size_t(i)] = s.QtyButton(i);
    DomeDialogFields(dlg, s, m_nDefQty, [](auto& field, const auto& value) { field = value; });
    if (CGridCtrl* shown = IsBookLayout() ? Panel(true) : m_grid) dlg.m_font = shown->GetFont();
}

// Stores the dialog's values first and then applies them: theme, quantity buttons, order bar,
// font, columns and at last the redraw. The theme must be worked out before the colours are given
// to the grid. Without a grid the values are stored but there is nothing more to draw.
void CDomeView::TakeSettingsDialog(const CDomeSettingsDlg& dlg)
{
    CDomeSettings& s = m_settings;
    // Both lengths are tested, so a shorter list from the dialog replaces only the columns it has.
    for (size_t i = 0; i < s.m_ladderColumns.size() && i < dlg.m_columns.size(); ++i)
        s.m_ladderColumns[i] = dlg.m_columns[i];
    for (int i = 0; i < 6; ++i)
        s.SetQtyButton(i, dlg.m_qtyButtons[size_t(i)]);
    DomeDialogFields(dlg, s, m_nDefQty, [](const auto& field, auto& value) { value = field; });
    ApplyGridOptions();
    s.DeriveDarkBacks();
    s.ApplyTheme();
    ShowQuantityButtons();
    // The bar starts again from the futures defaults (the new quantity among them).
    ResetOrderBar(true, GetAccountText());
    if (!m_grid) return;
    // A font is stored only when it differs from the one in use. If the trader leaves it alone,
    // the settings gain no font of their own here.
    if (dlg.m_font && *dlg.m_font != m_grid->GetFont()) {
        m_settings.m_font = *dlg.m_font;
        ApplyGridFont();
    }
    DomeLadderGrid::SetUpColumns(*m_grid, m_ladder, m_settings);
    m_grid->SetDefaultColours(s.m_crText, s.m_crBack);
    if (IsBookLayout()) {
        for (bool bid : {true, false})
            SetUpPanelColumns(bid);
        // The panels' columns are set up first, then their contents are reset and bound again by
        // Redraw, so that the widths set below are the last word.
        ResetBookPanels(false);
        Redraw();
        // The code and name columns at their standard widths, unless the panels size themselves.
        if (s.m_bAutosizeCols) {
            AutosizePanels(true);
        } else {
            for (CGridCtrl* panel : m_panels) {
                if (!panel) continue;
                // A width of 0 hides the column. The added 1 skips the panel's column 0, as in the
                // ladder.
                panel->SetColumnWidth(1 + CDomeSettings::PanelCode, s.m_bBrokerCode ? 40 : 0);
                panel->SetColumnWidth(1 + CDomeSettings::PanelBrokerName, s.m_bBrokerName ? 80 : 0);
            }
        }
        return;
    }
    Redraw();
}

// --------------------------------------------------------------------------- settings

void CDomeView::ApplyGridFont()
{
    // The standard build with no stored font leaves the grids as they are.
    if (!m_settings.m_font && !IsUnskinnedBuild()) return;
    // The unskinned build's cells are bold, in the stored font or the grids' own.
    QFont font = m_settings.m_font ? *m_settings.m_font : (m_grid ? m_grid->GetFont() : QFont());
    if (IsUnskinnedBuild()) {
        font.setBold(true);
        font.setItalic(false);
    }
    // The panels are null in the ladder layout and are skipped. Row height follows the font, so a
    // font 15 pixels high gives rows of 18, and VisibleRows then counts with the new height.
    for (CGridCtrl* grid : {m_grid, m_panels[0], m_panels[1]}) {
        if (!grid) continue;
        grid->CWnd::SetFont(font);
        grid->SetDefaultRowHeight(QFontMetrics(font).height() + 3);
    }
}

// With loadAll it reads everything the window has stored. Without it, only the values named in
// changeMask are renewed, so a change of the program's settings does not undo what the trader has
// altered in this window.
void CDomeView::LoadSettings(bool loadAll, unsigned changeMask)
{
    const QString section = m_frame ? m_frame->m_strSection : QStringLiteral("Dome-0");
    const QString file = DomeDesktop();
    if (changeMask & DefQtyChanged) m_nDefQty = std::max(1, CSettingsStore::CurrentOrDefaults().m_FoeDefQty);
    if (loadAll) {
        // The layout is set before Load reads the section. The window's own quantity is read after
        // the program default, which serves as the fallback: section "Dome-2" without a stored
        // quantity keeps the default.
        m_settings.m_bGridLayout = StationRights().m_stationCfg.HasFuturesOeFlag();
        m_settings.Load(section, file);
        // The defaults' section holds no window's own quantity.
        if (!section.contains(QStringLiteral("-0")))
            m_nDefQty = Ini::ReadString(section, QStringLiteral("DefQty"), QString::number(m_nDefQty), file).toInt();
        // The buttons show quantities from the settings just read, so this must follow Load.
        ShowQuantityButtons();
        LoadHotKeyButtons(section, file);
    }
    // The quantity steps by one contract and goes no lower than one.
    m_qty.SetStep(1);
    m_qty.SetMin(1);
    ApplyPanelScroll();
}

// Writes the window's section, or the defaults' section when asDefaults is set. Live values that
// the settings do not track, such as column widths, hot-key buttons and the grid font, are
// gathered first, and Save then writes them all.
void CDomeView::SaveSettings(bool asDefaults)
{
    if (!m_frame) return;
    QString section = m_frame->m_strSection;
    if (asDefaults) {
        // Only the window with section "Dome-1" may write the defaults, and they go to "Dome-0".
        // In any other window the call does nothing.
        if (section != QLatin1String("Dome-1")) return;
        section = QStringLiteral("Dome-0");
    }
    const QString file = DomeDesktop();
    // The columns as the grid has them now.
    if (m_grid)
        for (int i = 0; i < CDomeSettings::LadderKindCount; ++i)
            m_settings.m_ladderColumns[size_t(i)].m_nWidth = m_grid->GetColumnWidth(i + 1);
    for (bool bid : {true, false}) {
        CGridCtrl* panel = Panel(bid);
        // Panel widths are collected only in the book layout; a ladder window keeps the ones it
        // loaded, so they are not lost when it is saved.
        if (!panel || !IsBookLayout()) continue;
        CDomeSettings::PanelColumns& columns = bid ? m_settings.m_bidColumns : m_settings.m_askColumns;
        for (int i = 0; i < CDomeSettings::PanelKindCount; ++i)
            columns[size_t(i)].m_nWidth = panel->GetColumnWidth(i + 1);
    }
    // A null text is written as an empty one, so the key is present with an empty value.
    const auto put = [&](const char* key, const QString& value) {
        Ini::WriteString(section, QString::fromLatin1(key), value.isNull() ? QStringLiteral("") : value, file);
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The window's keys in their place among the view's.
    const auto frameKeys = [&] {
        // These keys belong to the frame, apart from the quantity, which is the view's. They are
        // handed to Save as a function, so nothing here is written until Save calls it.
        put("TreePath", m_frame->m_strTreePath);
        put("DefQty", QString::number(m_nDefQty));
        // A window without a symbol says so: no stale symbol comes back at the restore.
        if (m_frame->Symbol().isEmpty())
            Ini::DeleteKey(section, QStringLiteral("Symbol"), file);
        else
            put("Symbol", m_frame->Symbol());
        // With title bar and status bar shown and the menu hidden, the value is "1,0,0,1"; the
        // third number is always 0.
        put("ControlBars",
            QStringLiteral("%1,%2,0,%3")
                .arg(flag(m_frame->m_bShowTitleBar), flag(m_frame->m_bShowMenuBar), flag(m_frame->m_bShowStatusBar)));
        // A minimised or maximised window does not store its position, so the last normal one
        // stays in the file for the next start.
        if (!m_frame->IsIconic() && !m_frame->IsZoomed()) m_frame->SaveWindowPos();
        // The link, tab-stop, topmost, focus-window and snap keys are no defaults.
        if (!asDefaults) m_frame->WriteCommonKeys(file);
    };
    m_settings.m_strHkButtons = FormatHotKeyButtons(m_hkButtons);
    // The grids' font is saved even while it is the program's own.
    if (!m_settings.m_font && m_grid) {
        QFont font = m_grid->GetFont();
        // ApplyGridFont adds the bold again in this build, so leaving it out here keeps it from
        // turning up in the stored font.
        if (IsUnskinnedBuild()) font.setBold(false); // the cells' bold is the build's, not the font's
        m_settings.m_font = font;
    }
    m_settings.Save(section, file, frameKeys);
    SaveHotKeyButtons(section, file);
}
