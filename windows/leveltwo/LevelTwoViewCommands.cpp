// The Level II view's start-up and grid layout, clicks, double clicks and the right button on the
// book, the context menu and its line commands, the view's own commands and the drops.
#include <QAbstractScrollArea>
#include <QStyle>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/TextDropTarget.h"
#include "controls/HkButtonBarDlg.h"
#include "controls/PageUtil.h"
#include "controls/GridCtrl.h"
#include "controls/SymbolDragList.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/StationRights.h"
#include "core/trading/BidAskRow.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/ResTemplates.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragDrop.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/L2TradingIds.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2HkButtonBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OeSettingsDlg.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2ViewSettingsSheet.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace L2BarsIds;

namespace {

// The order entry bar's controls that a click fills.
constexpr int kL2CmdPrice = 1178;
constexpr int kL2CmdQuantity = 1307;
constexpr int kL2CmdDestination = 1162;
constexpr int kL2CmdPreference = 1009;
constexpr int kL2CmdAccount = 1160;
constexpr int kL2CmdTif = 1217;
// Side buttons: Buy, and "sell or short by position".
constexpr int kL2CmdBuy = 1219;
constexpr int kL2CmdSellOrShort = 1;
// The menu resource that ShowContextMenu loads so that its submenus at positions 0 and 1 can be
// hung into the context menu.
constexpr int kL2FrameMenu = 419;

// True on a manager station. Hot button setup is greyed there, and the settings run is told of it
// through run.manager.
bool L2CmdManager()
{
    return CLevelTwoFrame::IsManagerStation();
}

QString L2CmdText(UINT id, const char* english)
{
    return PageUtil::Text(id, english);
}

} // namespace

// ---------------------------------------------------------------- start-up and layout

void CLevelTwoView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // m_frame stays null when the parent is some other kind of frame, so the methods below test it
    // before they touch a bar.
    if (!m_frame) m_frame = dynamic_cast<CLevelTwoFrame*>(GetParentFrame());
    // Every text the view is given, desk orders and symbol lists alike.
    if (!m_dropTarget)
        m_dropTarget = std::make_unique<CTextDropTarget>(CL2DeskDrop::MaxText + 1,
                                                         [this](const QString& text) { return OnDropText(text); });
    // Registration runs on each call, while the target itself is made once and kept.
    m_dropTarget->Register(this);
    MapViewCommands();
    // The grids must exist before LayoutGrids, which returns without doing anything while either
    // one has no widget.
    RebuildGrids(DefaultLines);
    LayoutGrids();
}

// Splits the width in two with a gap of two pixels in the middle. With a scroll bar the ask side
// grows by the bar's width. For width 400 and a bar of 16, s is 8: the bid takes 0 to 190 (191
// wide), the ask starts at 193 and is 207 wide, which is 191 plus the bar. Without a bar both are
// 199 wide. Negative sizes become 0.
void CLevelTwoView::GridPlaces(int width, int height, bool scroll, int scrollWidth, QRect& bid, QRect& ask)
{
    const int s = scroll ? scrollWidth / 2 : 0;
    bid = QRect(0, 0, qMax(0, width / 2 - s - 1), qMax(0, height));
    ask = QRect(width / 2 - s + 1, 0, qMax(0, width / 2 + s - 1), qMax(0, height));
}

// Places both grids or neither. It can be called early, because it returns until the two grids and
// the view have their widgets.
void CLevelTwoView::LayoutGrids()
{
    CGridCtrl* bid = m_book->Grid(false);
    CGridCtrl* ask = m_book->Grid(true);
    if (!bid || !ask || !bid->GetWidget() || !ask->GetWidget() || !m_pWidget) return;
    const QRect client = GetClientRect();
    QRect bidRect, askRect;
    const int top = bid->GetWidget()->y();
    GridPlaces(client.width(), client.height() - top, m_settings.m_bShowScroll,
               m_pWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent), bidRect, askRect);
    bid->MoveWindow(bidRect);
    ask->MoveWindow(askRect);
}

void CLevelTwoView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    LayoutGrids();
    // Only a flag is set here. The grids get their new places at once, but column sizing is left
    // pending.
    m_bAutoSizePending = true;
}

// ---------------------------------------------------------------- lines under the mouse

CBidAskRow* CLevelTwoView::LineAt(bool ask, QPoint point) const
{
    // Null means that the point hit no line: it lay outside the cells, on a header row, or on a
    // row the book has no line for. The callers rely on that test. The point is in the grid's
    // viewport coordinates.
    CGridCtrl* grid = m_book->Grid(ask);
    if (!grid) return nullptr;
    const CCellID cell = grid->GetCellFromPt(point);
    // Fixed rows come first in the grid, so with one header row, row 0 is refused and row 1 is the
    // first that can hold a line.
    if (!cell.IsValid() || cell.row < grid->GetFixedRowCount()) return nullptr;
    return m_book->LineAtGridRow(ask, cell.row);
}

// The clicked line is kept as a reference and looked up again at each use, because the book can
// change between the right press and the menu command. Keep no row pointer across that time, and
// expect null here.
CBidAskRow* CLevelTwoView::ClickedRow() const
{
    return m_clickedRef.IsNull() ? nullptr : m_book->FindLine(m_clickedRef);
}

// A null line clears the reference, so a right press beside the lines leaves no earlier line
// behind for the menu commands.
void CLevelTwoView::SetClickedRow(const CBidAskRow* line)
{
    m_clickedRef = line ? m_book->RefOf(line) : CL2LineRef{};
}

// Sees the four mouse messages before the grids do and sends them to the click handlers. Returning
// true consumes the message, and false lets the grid have it as well. Messages for other windows
// go to the base class.
bool CLevelTwoView::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
        message == WM_RBUTTONUP) {
        for (bool ask : {false, true}) {
            CGridCtrl* grid = m_book->Grid(ask);
            if (!grid || !grid->GetWidget()) continue;
            CWnd* target = CWnd::FromHandle(pMsg->hwnd);
            // The message may be addressed to a child of the grid, such as its viewport, so
            // descendants count as the grid too.
            if (!target || !target->GetWidget() ||
                (target != grid && !grid->GetWidget()->isAncestorOf(target->GetWidget())))
                continue;
            // lParam is relative to the window that got the message, not to the grid. The point
            // therefore goes through screen coordinates and back into the viewport, whose origin
            // can differ from that of the grid's outer widget.
            const QPoint local(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
            const QPoint screen = target->GetWidget()->mapToGlobal(local);
            QWidget* viewport = grid->GetWidget();
            if (auto* area = qobject_cast<QAbstractScrollArea*>(viewport)) viewport = area->viewport();
            const QPoint point = viewport->mapFromGlobal(screen);
            switch (message) {
            case WM_LBUTTONDOWN: return OnClickGrid(ask, point);
            case WM_LBUTTONDBLCLK: OnDblClick(ask, point); return false;
            case WM_RBUTTONDOWN: return OnGridRightPress(ask, point, screen);
            // The release is consumed on either grid, whether or not a menu was shown. It needs
            // only the screen point, since the line was remembered at the press.
            default: OnGridRightClick(screen); return true;
            }
        }
    }
    return CView::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- left button

bool CLevelTwoView::OnClickGrid(bool ask, QPoint point)
{
    // Returns true only when a Level One window was opened and the click is used up. In the other
    // cases the grid still handles the press itself.
    CGridCtrl* grid = m_book->Grid(ask);
    const CBidAskRow* line = LineAt(ask, point);
    if (!grid || !line) return false;
    if (line->m_bOwnOrder) {
        const CCellID cell = grid->GetCellFromPt(point);
        // A click in the maker column of an own order asks for its cancel and fills nothing. A
        // click in another column of that line goes on to fill the order entry bar.
        if (cell.col == m_book->GetColumnIndex(ask, L2ColMaker)) {
            if (m_barOps.cancelOrder) m_barOps.cancelOrder(line->m_nOrderId);
            return false;
        }
    } else if (CSettingsStore::CurrentOrDefaults().m_L2L1Click) {
        // In this mode the left button opens a buy and the right press opens a sell, see
        // OnGridRightPress. Own orders are left out of both.
        OpenLevelOneFromRow(*line, QStringLiteral("BUY"));
        return true;
    }
    FillOrderFromRow(*line);
    if (!CSettingsStore::CurrentOrDefaults().m_L2DisableSides && m_barOps.selectSide) {
        // With m_TakeJoin off, a click on the ask selects "sell or short" and one on the bid
        // selects Buy. With it on, the two are swapped. GetClickSide follows the same rule for
        // double clicks, so change them together.
        const bool takeJoin = CSettingsStore::CurrentOrDefaults().m_TakeJoin;
        m_barOps.selectSide((ask != takeJoin) ? kL2CmdSellOrShort : kL2CmdBuy);
    }
    return false;
}

// Fills the bar from a book line: destination, preference, quantity and price. Each field is
// looked up on its own, so a missing control skips just its own step.
void CLevelTwoView::FillOrderFromRow(const CBidAskRow& line)
{
    CWnd* bar = m_frame ? &m_frame->OrderEntryBar() : nullptr;
    // Gives null when there is no frame or the bar has no widget yet, so the callers below need
    // one test only.
    auto control = [bar](int id) { return bar && bar->GetWidget() ? bar->GetDlgItem(id) : nullptr; };
    QString maker = line.m_strMaker;
    QString destination;
    // The destination passed in is empty, so NYSE and AMEX are not joined into NY/AM here. Only
    // the other name changes of MakerToDestination apply.
    MakerToDestination(maker, destination);
    QString chosen;
    // Two ways to route: by book sends to the line's own maker if it can be routed to, by order
    // asks the route table through ResolveDestination. With neither set, or when no destination
    // results, the bar keeps the one it has.
    if (m_settings.m_bRouteTypeBook) {
        if (line.m_bDecorated || IsRoutableMaker(maker)) {
            // The bar's list holds the destinations' names (their display names are not codes).
            CPropDestItemEx* dest = OrderEntryWindowOps().FindDestination(maker, 'E');
            chosen = dest ? dest->m_Dest : maker;
        }
    } else if (m_settings.m_bRouteTypeOrder) {
        if (ResolveDestination(maker)) chosen = maker;
    }
    if (!chosen.isEmpty())
        if (auto* combo = dynamic_cast<CComboBox*>(control(kL2CmdDestination))) {
            const int index = combo->FindStringExact(-1, chosen);
            // A destination that is not in the list leaves the present selection alone, since
            // selecting -1 would empty it.
            if (index >= 0) combo->SetCurSel(index);
        }
    // The preference is cleared on each fill, whatever the settings, so that one typed for an
    // earlier line does not go out with this one.
    if (CWnd* preference = control(kL2CmdPreference)) preference->SetWindowText(QString());
    if (!CSettingsStore::CurrentOrDefaults().m_L2DisableQty)
        if (CWnd* quantity = control(kL2CmdQuantity)) quantity->SetWindowText(QString::number(line.m_nSize));
    if (!CSettingsStore::CurrentOrDefaults().m_L2DisablePrices)
        if (CWnd* price = control(kL2CmdPrice))
            price->SetWindowText(NumberFormat().FormatPrice(line.m_nPrice / 10000.0, m_settings.m_nPrecision));
    // The focus ends in the price field, ready for typing, even when the settings keep price and
    // quantity from being filled.
    FocusPriceField();
}

// Opens a Level One window with the line's values. Account and time in force are taken from the
// bar as they stand there, while symbol, price and size come from the book.
void CLevelTwoView::OpenLevelOneFromRow(const CBidAskRow& line, const QString& side)
{
    QString maker = line.m_strMaker;
    QString destination;
    MakerToDestination(maker, destination);
    CLevelOneOpenValues values;
    // For a line that is neither decorated nor routable, the destination is left unset in the
    // values.
    if (line.m_bDecorated || IsRoutableMaker(maker)) {
        CPropDestItemEx* dest = OrderEntryWindowOps().FindDestination(maker, 'E');
        values.destination = dest ? dest->m_Dest : maker;
    }
    CWnd* bar = m_frame ? &m_frame->OrderEntryBar() : nullptr;
    if (bar && bar->GetWidget()) {
        if (CWnd* account = bar->GetDlgItem(kL2CmdAccount)) values.account = account->GetWindowText();
        if (CWnd* tif = bar->GetDlgItem(kL2CmdTif)) values.tif = tif->GetWindowText();
    }
    values.symbol = m_book->Symbol();
    values.side = side;
    values.price = NumberFormat().FormatPrice(line.m_nPrice / 10000.0, m_settings.m_nPrecision);
    values.quantity = line.m_nSize;
    // A line without a size does not ask for the preset quantity.
    values.usePresetQty = line.m_nSize > 0;
    values.centreOn = m_frame;
    OrderEntryWindowOps().OpenLevelOneWindow(values);
}

// The first press of the pair has already gone through OnClickGrid, so by now the bar may be
// filled. This adds the focus and, when m_L2DoubleClickAct is 1, a Level One window.
void CLevelTwoView::OnDblClick(bool ask, QPoint point)
{
    CGridCtrl* grid = m_book->Grid(ask);
    const CBidAskRow* line = LineAt(ask, point);
    if (!grid || !line) return;
    FocusPriceField();
    if (CSettingsStore::CurrentOrDefaults().m_L2DoubleClickAct != 1) return;
    const CCellID cell = grid->GetCellFromPt(point);
    const int priceColumn = m_book->GetColumnIndex(ask, L2ColPrice);
    CLevelOneOpenValues values;
    values.symbol = m_book->Symbol();
    // GetClickSide asks whether the bid was clicked, hence the negation.
    values.side = GetClickSide(!ask);
    // The price is read from the cell, so the window opens with the very text on screen. When the
    // price column is not shown its index is negative, and the price is formatted from the line
    // instead.
    values.price = priceColumn >= 0 ? grid->GetItemText(cell.row, priceColumn).trimmed()
                                    : NumberFormat().FormatPrice(line->m_nPrice / 10000.0, m_settings.m_nPrecision);
    values.centreOn = m_frame;
    OrderEntryWindowOps().OpenLevelOneWindow(values);
}

void CLevelTwoView::FocusPriceField()
{
    CWnd* bar = m_frame ? &m_frame->OrderEntryBar() : nullptr;
    if (!bar || !bar->GetWidget()) return;
    if (CWnd* price = bar->GetDlgItem(kL2CmdPrice)) price->SetFocus();
}

void CLevelTwoView::RepaintGrids()
{
    for (bool ask : {false, true})
        if (CGridCtrl* grid = m_book->Grid(ask)) grid->Invalidate();
}

// ---------------------------------------------------------------- right button

bool CLevelTwoView::OnGridRightPress(bool ask, QPoint point, QPoint screen)
{
    // Remembers where the press was and on which line. The menu opens at the release, and its
    // commands find the line through ClickedRow.
    m_ptPress = screen;
    // Three pixels each way count as no movement. A press at 100, 50 gives a box from 97, 47 to
    // 103, 53 with both corners included, so a release at 103, 50 still opens the menu and one at
    // 104, 50 does not.
    m_rcClickBox = QRect(screen - QPoint(3, 3), screen + QPoint(3, 3));
    const CBidAskRow* line = LineAt(ask, point);
    // This has to come before the test below, so that the reference always matches the latest
    // press, even when a window is opened instead of a menu.
    SetClickedRow(line);
    if (CSettingsStore::CurrentOrDefaults().m_L2L1Click && line && !line->m_bOwnOrder) {
        OpenLevelOneFromRow(*line, QStringLiteral("SELL"));
        return true;
    }
    return false;
}

// Shows no menu while m_L2L1Click is on, because the right button then belongs to the Level One
// window that the press opened.
void CLevelTwoView::OnGridRightClick(QPoint screen)
{
    if (CSettingsStore::CurrentOrDefaults().m_L2L1Click) return;
    if (m_rcClickBox.contains(screen)) ShowContextMenu(screen);
}

// A right press on the view itself, outside the grids, starts moving the whole frame. No line was
// hit, so the line commands will find none if the release opens the menu.
void CLevelTwoView::OnRButtonDown(UINT, QPoint point)
{
    m_clickedRef = {};
    m_ptPress = ClientToScreen(point);
    m_rcClickBox = QRect(m_ptPress - QPoint(3, 3), m_ptPress + QPoint(3, 3));
    // With the capture the moves keep coming after the pointer leaves the view. OnMouseMove and
    // OnRButtonUp both check that it is still held, so losing it ends the move.
    SetCapture();
    m_bRightDrag = true;
    if (m_frame) {
        m_rcFrameAtPress = m_frame->GetWindowRect();
        // The distance from the frame's corner to the pointer is kept. With the frame at 200, 100
        // and a press at 260, 130 it is 60, 30. Moving the pointer to 300, 150 then puts the frame
        // at 240, 120.
        m_ptFrameOffset = m_ptPress - m_rcFrameAtPress.topLeft();
    }
}

void CLevelTwoView::OnMouseMove(UINT nFlags, QPoint point)
{
    if (!m_bRightDrag || GetCapture() != this || !m_frame) {
        CView::OnMouseMove(nFlags, point);
        return;
    }
    const QPoint topLeft = ClientToScreen(point) - m_ptFrameOffset;
    // The size is the one taken at the press, so the move cannot change it.
    m_frame->MoveWindow(topLeft.x(), topLeft.y(), m_rcFrameAtPress.width(), m_rcFrameAtPress.height(), true);
}

void CLevelTwoView::OnRButtonUp(UINT, QPoint point)
{
    if (!m_bRightDrag || GetCapture() != this) return;
    ReleaseCapture();
    m_bRightDrag = false;
    // Screen coordinates are needed: the view travels with the frame, so the client point hardly
    // changes during a move and would make each move look like a plain click.
    const QPoint screen = ClientToScreen(point);
    if (m_rcClickBox.contains(screen)) ShowContextMenu(screen);
}

// ---------------------------------------------------------------- context menu

void CLevelTwoView::BuildContextMenu(CMenu& menu, CMenu* frameMenu) const
{
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, IdmL2QuickChange, L2CmdText(IdsL2MenuQuickChange, "Quick Change"));
    menu.AppendMenu(MF_STRING, IdmL2Highlight, L2CmdText(IdsL2MenuHighlight, "Highlight"));
    menu.AppendMenu(MF_STRING, IdmL2RemoveHighlight, L2CmdText(IdsL2MenuRemoveHighlight, "Remove Highlight"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IdmL2ResizeColumns, L2CmdText(IdsL2MenuResizeColumns, "Resize Columns"));
    menu.AppendMenu(MF_STRING, IdmL2RemoveQuote, L2CmdText(IdsL2MenuRemoveQuote, "Remove Quote"));
    // Without the frame's menu the context menu simply lacks Actions and View. A missing submenu
    // is left out together with its separator.
    if (frameMenu) {
        const struct {
            int position;
            UINT text;
            const char* english;
        } subs[] = {{0, IdsL2MenuActions, "Actions"}, {1, IdsL2MenuView, "View"}};
        for (const auto& sub : subs) {
            CMenu* popup = frameMenu->GetSubMenu(sub.position);
            if (!popup) continue;
            menu.AppendMenu(MF_SEPARATOR);
            // The submenu still belongs to frameMenu, so frameMenu must live for as long as this
            // menu is in use.
            menu.AppendMenu(MF_POPUP, UINT_PTR(popup), L2CmdText(sub.text, sub.english));
        }
    }
    menu.AppendMenu(MF_SEPARATOR);
    auto system = std::make_unique<CMenu>();
    system->CreatePopupMenu();
    // These items carry the standard system command ids. MapViewCommands maps each of them to a
    // WM_SYSCOMMAND for the frame, so they act on the frame and not on the view.
    system->AppendMenu(MF_STRING, SC_RESTORE, L2CmdText(IdsL2MenuRestore, "Restore"));
    system->AppendMenu(MF_STRING, SC_MOVE, L2CmdText(IdsL2MenuMove, "Move"));
    system->AppendMenu(MF_STRING, SC_SIZE, L2CmdText(IdsL2MenuSize, "Size"));
    system->AppendMenu(MF_STRING, SC_MINIMIZE, L2CmdText(IdsL2MenuMinimize, "Minimize"));
    system->AppendMenu(MF_STRING, SC_MAXIMIZE, L2CmdText(IdsL2MenuMaximize, "Maximize"));
    system->AppendMenu(MF_SEPARATOR);
    system->AppendMenu(MF_STRING, SC_CLOSE, L2CmdText(IdsL2MenuClose, "Close"));
    menu.AppendMenu(MF_POPUP, UINT_PTR(system.get()), L2CmdText(IdsL2MenuSystem, "System"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_WINDOW_EXIT, L2CmdText(IdsL2MenuExit, "Exit"));
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, L2CmdText(IdsL2MenuExitAll, "Exit All"));
}

void CLevelTwoView::ShowContextMenu(QPoint screen)
{
    // Declared before menu and so destroyed after it, because menu borrows submenus from this one.
    CMenu frameMenu;
    const bool haveFrameMenu = frameMenu.LoadMenu(kL2FrameMenu);
    CMenu menu;
    BuildContextMenu(menu, haveFrameMenu ? &frameMenu : nullptr);
    // The update handlers must run before the menu is shown. They decide from the line of the last
    // right press what is greyed and what is ticked.
    menu.UpdateCmdUI(m_frame ? static_cast<CCmdTarget*>(m_frame) : this, true);
    menu.TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), m_frame ? static_cast<CWnd*>(m_frame) : this);
}

// Ties the menu ids to their handlers, followed by the rules that enable or tick the items. The
// flag makes a second call do nothing, so a repeated OnInitialUpdate maps nothing twice.
void CLevelTwoView::MapViewCommands()
{
    if (m_bCommandsMapped) return;
    m_bCommandsMapped = true;
    MapCommand(IdmL2Highlight, [this] { OnHighlightMaker(); });
    MapCommand(IdmL2RemoveHighlight, [this] { OnRemoveHighlight(); });
    MapCommand(IdmL2RemoveQuote, [this] { OnRemoveQuote(); });
    MapCommand(IdmL2ResizeColumns, [this] { AutoSizeColumns(true); });
    MapCommand(IdmL2QuickChange, [this] { OnQuickChange(); });
    MapCommand(IdmL2HotButtonSetup, [this] { OnHotButtonBarSetup(); });
    MapCommand(IdmL2Settings, [this] { OnSettings(); });
    MapCommand(IdmL2LocalOrderSettings, [this] { OnLocalOrderSettings(); });
    MapCommand(IdmL2SaveAsDefault, [this] { OnSaveAsDefault(); });
    MapCommand(IdmL2ColumnHeaders, [this] {
        m_settings.m_bShowHeader = !m_settings.m_bShowHeader;
        ApplyHeaderHeight();
        RepaintGrids();
    });
    // The layout comes last: GridPlaces gives the ask grid more or less width according to the new
    // setting.
    MapCommand(IdmL2ScrollBar, [this] {
        m_settings.m_bShowScroll = !m_settings.m_bShowScroll;
        ApplyBookSettings();
        ApplyScrollBars();
        LayoutGrids();
    });
    MapCommand(IdmL2ToolTips, [this] {
        m_settings.m_bToolTips = !m_settings.m_bToolTips;
        EnableToolTips(m_settings.m_bToolTips);
    });
    for (WPARAM sc : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE})
        MapCommand(UINT(sc), [this, sc] {
            if (m_frame) m_frame->SendMessage(WM_SYSCOMMAND, sc, 0);
        });

    // One rule serves both items. Highlight passes false and Remove Highlight passes true, so for
    // a given line at most one is enabled. Both stay grey without a line, without a maker name, or
    // with m_bHiliteSpecEcn off.
    auto hilite = [this](bool wanted) {
        return [this, wanted](CCmdUI* ui) {
            const CBidAskRow* line = ClickedRow();
            const bool highlighted = line && IsHighlightedMaker(line->m_strMaker);
            ui->Enable(m_settings.m_bHiliteSpecEcn && line && !line->m_strMaker.isEmpty() && highlighted == wanted);
        };
    };
    MapUpdateCommandUI(IdmL2Highlight, hilite(false));
    MapUpdateCommandUI(IdmL2RemoveHighlight, hilite(true));
    // Quick Change needs all of these: an own order still known to the book, a status other than 1
    // and 2, the station's permission bit, and the agreement of canQuickChange. The callback is
    // tested first because it may be unset.
    MapUpdateCommandUI(IdmL2QuickChange, [this](CCmdUI* ui) {
        const CBidAskRow* line = ClickedRow();
        const CL2OwnOrder* own = line && line->m_bOwnOrder ? m_book->FindOwnOrder(line->m_nOrderId) : nullptr;
        const bool permitted = (StationRights().m_stationCfg.m_features[0] & 0x40000000u) != 0;
        ui->Enable(own && own->status != 1 && own->status != 2 && permitted && m_barOps.canQuickChange &&
                   m_barOps.canQuickChange(line->m_nOrderId));
    });
    MapUpdateCommandUI(IdmL2RemoveQuote, [this](CCmdUI* ui) {
        const CBidAskRow* line = ClickedRow();
        // An own order cannot be removed as a quote, and OnRemoveQuote tests that again. For
        // Brazil symbols the item is greyed altogether.
        ui->Enable(line && !line->m_bOwnOrder && !OrderEntryWindowOps().IsBrazilSymbol(m_book->Symbol(), true));
    });
    MapUpdateCommandUI(IdmL2HotButtonSetup, [](CCmdUI* ui) { ui->Enable(!L2CmdManager()); });
    MapUpdateCommandUI(IdmL2ColumnHeaders, [this](CCmdUI* ui) { ui->SetCheck(m_settings.m_bShowHeader); });
    MapUpdateCommandUI(IdmL2ScrollBar, [this](CCmdUI* ui) { ui->SetCheck(m_settings.m_bShowScroll); });
    MapUpdateCommandUI(IdmL2ToolTips, [this](CCmdUI* ui) { ui->SetCheck(m_settings.m_bToolTips); });
}

// ---------------------------------------------------------------- line commands

void CLevelTwoView::OnHighlightMaker()
{
    const CBidAskRow* line = ClickedRow();
    // A maker that is highlighted already is refused, which keeps it from being listed twice.
    if (!line || line->m_strMaker.isEmpty() || IsHighlightedMaker(line->m_strMaker)) return;
    const QString maker = line->m_strMaker;
    // The maker goes under "*" and not under the current symbol. OnRemoveHighlight therefore has
    // to look under both keys.
    m_settings.m_mapHighlighted[QStringLiteral("*")].append(maker);
    m_book->SetSpecificEcnFlag(maker, true);
    FocusPriceField();
    RepaintGrids();
}

// The maker is taken out of the symbol's own list and the "*" list alike, since an entry left in
// either could keep it highlighted. A key that is absent is skipped, so no empty list is created.
void CLevelTwoView::OnRemoveHighlight()
{
    const CBidAskRow* line = ClickedRow();
    if (!line || !IsHighlightedMaker(line->m_strMaker)) return;
    const QString maker = line->m_strMaker;
    for (const QString& key : {m_book->Symbol(), QStringLiteral("*")}) {
        auto it = m_settings.m_mapHighlighted.find(key);
        if (it != m_settings.m_mapHighlighted.end()) it->removeOne(maker);
    }
    m_book->SetSpecificEcnFlag(maker, false);
    FocusPriceField();
    RepaintGrids();
}

void CLevelTwoView::OnRemoveQuote()
{
    CBidAskRow* line = ClickedRow();
    if (!line || line->m_bOwnOrder) return;
    // The reference knows the side, and the side decides which removal the book needs.
    if (m_clickedRef.ask)
        m_book->RemoveAskRow(line);
    else
        m_book->RemoveBidRow(line);
    // The line is gone, so the reference is dropped at once and a following menu command starts
    // without one.
    m_clickedRef = {};
    FocusPriceField();
    RepaintGrids();
}

void CLevelTwoView::OnQuickChange()
{
    const CBidAskRow* line = ClickedRow();
    if (line && line->m_bOwnOrder && m_barOps.quickChange) m_barOps.quickChange(line->m_nOrderId);
}

// Takes a dragged column into the settings of its side and builds the grids again. Moves from
// other grids, or with an index outside the saved columns, are ignored.
void CLevelTwoView::OnColumnMoved(int gridId, int oldIndex, int newIndex)
{
    constexpr int kShown = CL2ViewSettings::SavedColumns;
    if (gridId != BidGridId && gridId != AskGridId) return;
    if (oldIndex < 0 || oldIndex >= kShown || newIndex < 0 || newIndex >= kShown) return;
    const bool ask = gridId == AskGridId;
    CGridCtrl* grid = Grid(ask);
    if (!grid) return;
    // The grid has moved the column with its width already; the kinds, read by place, follow the move.
    CL2ViewSettings::ColumnSet moved;
    GetColumns(ask, moved);
    const int count = std::min(grid->GetColumnCount(), kShown);
    if (oldIndex < count && newIndex < count) {
        // Only the kinds are shifted here. Moving place 0 to place 2 in the kinds 1, 2, 3, 4 first
        // leaves 2, 3, 4 and then gives 2, 3, 1, 4. The insert position counts after the removal,
        // which is how the grid's new index is meant.
        std::vector<int> kinds;
        for (int c = 0; c < count; ++c) kinds.push_back(moved[size_t(c)].m_nId);
        const int kind = kinds[size_t(oldIndex)];
        kinds.erase(kinds.begin() + oldIndex);
        kinds.insert(kinds.begin() + newIndex, kind);
        for (int c = 0; c < count; ++c) moved[size_t(c)].m_nId = kinds[size_t(c)];
    }
    SetupColumns(ask, moved, true);
    // The columns are read back from the grid into the side's settings before the rebuild below.
    GetColumns(ask, ask ? m_settings.m_askColumns : m_settings.m_bidColumns);
    QWidget* widgets[] = {m_bidGrid ? m_bidGrid->GetWidget() : nullptr, m_askGrid ? m_askGrid->GetWidget() : nullptr};
    // Painting is off during the rebuild, so no half-built grid is drawn. Each widget switched off
    // here is switched on again below.
    for (QWidget* w : widgets)
        if (w) w->setUpdatesEnabled(false);
    RebuildGrids(DefaultLines, true);
    for (QWidget* w : widgets)
        if (w) w->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- the view's commands

void CLevelTwoView::OnHotButtonBarSetup()
{
    if (!m_frame) return;
    CL2HkButtonBar& bar = m_frame->HotButtonBar();
    CHkButtonBarDlg dlg(m_frame);
    // The dialog works on copies. Leaving it without OK changes nothing on the bar.
    dlg.m_slots = bar.m_slots;
    dlg.m_nRows = bar.m_nRows;
    if (DoModalDialog(dlg) != IDOK) return;
    bar.m_slots = dlg.m_slots;
    bar.m_nRows = dlg.m_nRows;
    // Accepting the setup also shows the bar if it was hidden. The buttons are made last, from the
    // slots and rows just stored.
    m_frame->m_bShowHotButtonBar = true;
    if (bar.GetWidget()) m_frame->ShowControlBar(&bar, true);
    bar.CreateButtons();
}

void CLevelTwoView::OnSettings()
{
    CL2SettingsRun run;
    run.parent = m_frame ? static_cast<CWnd*>(m_frame) : this;
    run.store = OrderEntryWindowOps().GetSettingsStore();
    run.manager = L2CmdManager();
    const QFont windowFont = m_pWidget ? m_pWidget->font() : QFont();
    run.defaultFont = windowFont;
    run.font = m_settings.m_bHasGridFont ? FontFromLogFont(m_settings.m_lfGrid) : windowFont;
    // Kept to see whether the font was changed. An untouched window font is not stored as the
    // grid's own font.
    const QFont given = run.font;
    CL2ViewSettings before = m_settings;
    // Runs for run.applied and once more when the settings are accepted. It moves before forward
    // each time, so the next pass compares with the settings then in force and not with those from
    // when the dialog opened.
    const auto take = [&] {
        if (run.font != given) {
            m_settings.m_lfGrid = LogFontFromFont(run.font);
            m_settings.m_bHasGridFont = true;
        }
        TakeSettings(before);
        before = m_settings;
    };
    run.applied = take;
    // A refused dialog ends here, with no further take.
    if (!RunLevelTwoSettings(run, m_settings)) return;
    take();
}

// Puts changed settings to work: the old feeds are dropped, book, font, grids and layout are
// redone, and the symbol is asked for again. The argument must hold the settings under which the
// present feeds were asked.
void CLevelTwoView::TakeSettings(const CL2ViewSettings& before)
{
    // The symbol is empty when there is no frame, so the block below may use m_frame without a
    // test of its own.
    const QString symbol = m_frame ? CurrentSymbol() : QString();
    if (!symbol.isEmpty()) {
        // The feeds to drop are those asked with the settings before.
        const CL2ViewSettings after = m_settings;
        // SubscribeSymbol reads the member, so the old settings are put back for the length of
        // that one call.
        m_settings = before;
        m_frame->SubscribeSymbol(symbol, false);
        m_settings = after;
    }
    ApplyBookSettings();
    m_book->RefreshSpecificEcnFlags();
    ApplyGridFont();
    RebuildGrids();
    ApplyScrollBars();
    EnableToolTips(m_settings.m_bToolTips);
    LayoutGrids();
    RepaintGrids();
    if (!m_frame) return;
    m_frame->m_bBookChanged = true;
    // Comes last, so that the new feeds are asked with the new settings and the grids are ready
    // for them.
    if (!symbol.isEmpty()) m_frame->SubscribeSymbol(symbol, true);
}

void CLevelTwoView::OnLocalOrderSettings()
{
    CL2ViewSettings& s = m_settings;
    CL2OeSettingsDlg dlg(m_frame ? static_cast<CWnd*>(m_frame) : this, OrderEntryWindowOps().GetSettingsStore());
    dlg.m_nQtyToOpen = s.m_nQtyToOpen;
    dlg.m_nQtyToClose = s.m_nQtyToClose;
    dlg.m_nQtyToInc = s.m_nQtyToInc;
    // Quantity to close goes through methods of the dialog both ways, SetQtyIsClose here and
    // StoredQtyToClose with QtyIsClose below, while the other values are copied plainly. A new
    // field needs a line in both halves.
    dlg.SetQtyIsClose(s.m_bQtyIsClose);
    dlg.m_nBuyStp = s.m_nBuyStp;
    dlg.m_nSellStp = s.m_nSellStp;
    dlg.m_bPriceAsNum = s.m_bPriceAsNum;
    dlg.m_bPriceDef = s.m_bPriceDef;
    dlg.m_bUpdatePrice = s.m_bUpdatePrice;
    dlg.m_strFlatPrice = s.m_strFlatPrice;
    dlg.m_strBuyPrice = s.m_strBuyPrice;
    dlg.m_strSellPrice = s.m_strSellPrice;
    dlg.m_dBuyInc = s.m_dBuyInc;
    dlg.m_dSellInc = s.m_dSellInc;
    dlg.m_strDefAcct = s.m_strDefAcct;
    dlg.m_strDefDest = s.m_strDefDest;
    // Nothing has been written to the settings up to here, so a cancel leaves them as they were.
    if (DoModalDialog(dlg) != IDOK) return;
    s.m_nQtyToOpen = dlg.m_nQtyToOpen;
    s.m_nQtyToClose = dlg.StoredQtyToClose();
    s.m_nQtyToInc = dlg.m_nQtyToInc;
    s.m_bQtyIsClose = dlg.QtyIsClose();
    s.m_nBuyStp = dlg.m_nBuyStp;
    s.m_nSellStp = dlg.m_nSellStp;
    s.m_bPriceAsNum = dlg.m_bPriceAsNum;
    s.m_bPriceDef = dlg.m_bPriceDef;
    s.m_bUpdatePrice = dlg.m_bUpdatePrice;
    s.m_strFlatPrice = dlg.m_strFlatPrice;
    s.m_strBuyPrice = dlg.m_strBuyPrice;
    s.m_strSellPrice = dlg.m_strSellPrice;
    s.m_dBuyInc = dlg.m_dBuyInc;
    s.m_dSellInc = dlg.m_dSellInc;
    s.m_strDefAcct = dlg.m_strDefAcct;
    s.m_strDefDest = dlg.m_strDefDest;
}

// Saves this window's settings as the defaults by lending the frame the section LevelTwo-0 for one
// call of SaveSettings.
void CLevelTwoView::OnSaveAsDefault()
{
    if (!m_frame) return;
    const QString section = m_frame->m_strSection;
    m_frame->m_strSection = QStringLiteral("LevelTwo-0");
    SaveSettings(false);
    // The own section is put back before the message box, which handles messages while it is open.
    // Anything saved during that time must go to the window's section.
    m_frame->m_strSection = section;
    PlatformMessageBox(m_frame, L2CmdText(IdsL2DefaultsSaved, "Defaults saved."),
                       L2CmdText(IdsL2OrderEntryCaption, "Level II Order Entry"), MB_OK | MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- drops

bool CLevelTwoView::OnDropText(const QString& text)
{
    // Desk orders are told from symbol lists by this prefix. False is returned only for a desk
    // text that does not parse or has no frame to go to.
    if (text.startsWith(QLatin1String("_JUX~"))) {
        const std::optional<CL2DeskDrop> drop = CL2DeskDrop::Parse(text);
        if (!drop || !m_frame) return false;
        if (!m_frame->m_bShowDeskBar) {
            m_frame->m_bShowDeskBar = true;
            if (m_frame->DeskBar().GetWidget()) m_frame->ShowControlBar(&m_frame->DeskBar(), true);
        }
        // A record is kept only for a desk order number: a text without one inserts nothing.
        if (drop->number <= 0) return true;
        // Dropping the same number again overwrites its record. ApplyDeskOrder later reads the
        // flags from here when the order is sent.
        CLevelTwoFrame::CStagedValues& staged = m_frame->m_mapStaged[drop->number];
        staged.flags = drop->flag ? 1 : 0;
        for (int i = 0; i < 4; ++i)
            staged.texts[i] = drop->texts[i];
        // Selected after the record is filled, so whatever the selection looks up is already
        // there.
        m_frame->DeskBar().SelectDeskOrder(drop->number);
        return true;
    }
    CSymbolDragList list;
    list.Decode(text.left(CSymbolDragList::kMaxText));
    const QString second = list.m_secondTexts.value(0);
    // The second text of the first entry wins over its symbol. Lists that are empty give empty
    // strings here, and then the drop is accepted without any effect.
    const QString symbol = !second.isEmpty() ? second : list.m_symbols.value(0);
    if (symbol.isEmpty()) return true;
    if (m_frame) m_frame->LevelOneBar().SymbolBox().SetWindowText(symbol);
    // With m_AutoEnable on and quick entry off, the drop switches the entry mode instead of
    // calling ChangeSymbol. The symbol box was filled before either path.
    if (CSettingsStore::CurrentOrDefaults().m_AutoEnable && !IsQuickEntryMode())
        ToggleEntryMode();
    else
        ChangeSymbol(symbol);
    if (CWindowManager* manager = CWindowManager::Get(); manager && m_frame) {
        manager->BringToFront(m_frame);
        manager->SendDroppedSymbolToAutomation(m_frame->GetLinkGroup(), symbol, second);
    }
    return true;
}

// ---------------------------------------------------------------- services for the book and the frame

bool CLevelTwoView::IsRoutableMaker(const QString& maker) const
{
    // Asks the frame about the maker under its destination name: CINX or BRUT is looked up as
    // NSDQ, and BYX as BYXX. The names match those in MakerToDestination, so a change belongs in
    // both.
    if (maker.isEmpty() || !m_frame) return false;
    static const char* const nasdaq[] = {"CINX", "BRUT", "ADFN", "NASD", "SIZE", "NAQS"};
    QString name = maker;
    for (const char* n : nasdaq)
        if (maker == QLatin1String(n)) name = QStringLiteral("NSDQ");
    if (maker == QLatin1String("BYX")) name = QStringLiteral("BYXX");
    return m_frame->IsPropDestination(name);
}

// Replaces a maker's name by its route. On false the name is left as it was, and FillOrderFromRow
// then leaves the bar's destination alone.
bool CLevelTwoView::ResolveDestination(QString& name)
{
    const QMap<QString, QString>& routes = CSettingsStore::CurrentOrDefaults().m_Routes;
    QString route = routes.value(name);
    // A maker without a route of its own falls back to the general entry for listed or for OTC
    // symbols, chosen by the order's root symbol.
    if (route.isEmpty()) {
        const QString symbol = OrderRoot();
        const bool listed = OrderEntryOps().IsListedSymbol(symbol, QuoteItem());
        route = routes.value(LoadResString(listed ? L2TradingIds::IdsL2RouteOtherListed : L2TradingIds::IdsL2RouteOtherOtc));
    }
    // The word for default is accepted in the station's language and in English, in upper or lower
    // case. It stands for the symbol's default destination.
    if (route.compare(LoadResString(IDS_COLOUR_DEFAULT), Qt::CaseInsensitive) == 0 ||
        route.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
        route = GetDefaultDestination(OrderRoot());
    if (route.isEmpty()) return false;
    name = route;
    return true;
}

bool CLevelTwoView::IsHighlightedMaker(const QString& maker) const
{
    return !maker.isEmpty() && m_settings.IsHighlightedMaker(m_book->Symbol(), maker);
}

void CLevelTwoView::RemoveMakerRows(const QString& maker)
{
    for (bool ask : {false, true}) {
        // A copy of the side, because each removal changes the book's own list while the loop is
        // running.
        const CL2Book::Lines lines = m_book->Side(ask);
        for (CBidAskRow* line : lines)
            if (line->m_strMaker == maker && !line->m_bOwnOrder) {
                if (ask)
                    m_book->RemoveAskRow(line);
                else
                    m_book->RemoveBidRow(line);
            }
    }
}

// Takes at most one IND row off each side. The flag is set even if neither side had one.
void CLevelTwoView::RemoveMarkedRows()
{
    for (bool ask : {false, true})
        if (CBidAskRow* line = m_book->FindRowByMaker(ask, u"IND")) {
            if (ask)
                m_book->RemoveAskRow(line);
            else
                m_book->RemoveBidRow(line);
        }
    m_bIndicationsRemoved = true;
}

void CLevelTwoView::ChangeSymbolFromText(const QString& text)
{
    // An empty text stands for the frame's symbol. A symbol the book already shows is not loaded
    // again.
    const QString symbol = text.isEmpty() && m_frame ? m_frame->m_strSymbol : text;
    if (symbol != m_book->Symbol()) ChangeSymbol(symbol);
}

CL2DepthPicture CLevelTwoView::DepthPicture() const
{
    CL2DepthPicture picture;
    const CL2ViewSettings::LevelColours levels = m_settings.Levels();
    // Six levels, 0 to 5, are copied for both sides, so the three arrays of the picture need six
    // places each.
    for (int n = 0; n < 6; ++n) {
        picture.bid[size_t(n)] = m_book->GetLevelSize(n, false);
        picture.ask[size_t(n)] = m_book->GetLevelSize(n, true);
        picture.colours[size_t(n)] = levels.back[size_t(n)]; // the text colours when flipped
    }
    return picture;
}
