// The stock watch's settings, bars, row commands (orders, windows, highlights), the keyed feeds
// (positions, exchange alerts, news) and symbols dragged in and out.
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "controls/SwAlertClick.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwMiscPg.h"
#include "controls/SwSettingsIds.h"
#include "controls/SwSettingsSheet.h"
#include "controls/SwRowPaint.h"
#include "controls/SymbolDragList.h"
#include "core/cache/Alert.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/SpreadInfo.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/StatusBar.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/quotes/QuotesListFont.h"
#include "windows/quotes/StockWatchFrame.h"
#include "windows/quotes/StockWatchIds.h"
#include "windows/quotes/StockWatchList.h"

using namespace StockWatchIds;

namespace {
// Pane ids from left to right. CreateInputHandlers names index 1 as the mail pane, so the order
// matters.
constexpr UINT kSwStatusPanes[] = {91, 59144};
const QString kSwSharedSection = QStringLiteral("StockWatch-Prop");
// The order windows' side texts.
const QString kSwSideBuy = QStringLiteral("BUY");
// These texts are handed to the order windows as the side, apart from the side words loaded from
// resources for the questions.
const QString kSwSideSell = QStringLiteral("SELL");
const QString kSwSideShort = QStringLiteral("SSHRT");

QString SwCmdText(UINT id)
{
    return LoadResString(id);
}

// Accepts null. A true result guarantees a quote with a symbol, which is why callers read
// row->m_pQuote without a further test.
bool SwIsQuotedSymbolRow(const CSwRow* row)
{
    return row && !row->IsTitle() && !row->IsSpread() && row->m_pQuote && !row->m_pQuote->m_Symbol.isEmpty();
}

// The list's mouse beyond its own handling: a row dragged out (or moved inside the list with Alt), or,
// with [General] ClickDrag 1, a band that selects the rows it spans.
class CSwMouseFilter : public QObject {
public:
    explicit CSwMouseFilter(CStockWatchFrame& frame) : m_frame(frame) {}

protected:
    // Sees the viewport's mouse events before the list does; true keeps an event from the list,
    // false passes it on. A press notes its point and row, a long enough move turns it into a band
    // or a drag, and the release ends either one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* viewport = qobject_cast<QWidget*>(watched);
        CListCtrl* list = m_frame.List();
        if (!viewport || !list) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A right press gives up a row move in progress and still reaches the list, as a left
            // press does.
            if (e->button() == Qt::RightButton) m_frame.CancelRowDrag();
            if (e->button() == Qt::LeftButton) {
                m_press = e->position().toPoint();
                m_row = list->HitTest(m_press);
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A running band or row move takes each move event first; m_row is already -1 by then,
            // so the start conditions below could not be met again.
            if (m_band) {
                m_frame.SelectRowsBetween(m_press.y(), e->position().toPoint());
                return true;
            }
            if (m_frame.IsRowDragging()) {
                m_frame.TrackRowDrag(e->position().toPoint());
                return true;
            }
            if (!(e->buttons() & Qt::LeftButton) || m_row < 0) break;
            // The distance is the sum of both axes. With a start distance of 10, 6 across and 3
            // down is still a click, while 6 across and 4 down starts a drag.
            if ((e->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance()) break;
            const int row = m_row;
            // Cleared before the gesture is chosen, so one press starts at most one gesture; later
            // moves stop at the m_row test above.
            m_row = -1;
            const bool alt = (e->modifiers() & Qt::AltModifier) != 0,
                       ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
            const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
            const int mode = store ? store->m_ClickDrag : 0;
            // Alt moves a row inside the list and Ctrl drags symbols out, whatever the mode.
            // Without either key, mode 1 draws a band and mode 0 drags symbols out; another mode
            // does nothing, though the move is still kept from the list.
            if (!alt && !ctrl && mode == 1) {
                m_band = true;
                m_frame.SelectRowsBetween(m_press.y(), e->position().toPoint());
            } else if (alt || ctrl || mode == 0) {
                m_frame.BeginRowDrag(row, alt);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_row = -1;
            if (m_band) {
                m_band = false;
                return true;
            }
            if (m_frame.IsRowDragging()) {
                auto* e = static_cast<QMouseEvent*>(event);
                m_frame.EndRowDrag(e->position().toPoint());
                return true;
            }
            break;
        default: break;
        }
        return false;
    }

public:
    // Esc while a band selects rows: the band ends and no row stays selected.
    bool EndBand()
    {
        // False tells the caller that no band was running, so nothing was changed.
        if (!m_band) return false;
        m_band = false;
        // With the row cleared as well, moving on with the button still down cannot start a new
        // band from the same press.
        m_row = -1;
        if (CListCtrl* list = m_frame.List())
            for (int i = 0; i < list->GetItemCount(); ++i)
                list->SetItemState(i, 0, LVIS_SELECTED);
        return true;
    }

private:
    CStockWatchFrame& m_frame;
    // Where the left button went down, in viewport coordinates; its y is the fixed edge of the
    // band.
    QPoint m_press;
    // The row under the press, or -1 when there was none, a gesture has begun or the button was
    // released.
    int m_row = -1;
    bool m_band = false; // a selection band is being dragged
};
} // namespace

bool CStockWatchFrame::EndSelectDrag()
{
    // The cast relies on CreateInputHandlers, which puts a CSwMouseFilter into m_mouseFilter.
    // Before that call the pointer is null and the answer is false.
    return m_mouseFilter && static_cast<CSwMouseFilter*>(m_mouseFilter.get())->EndBand();
}

void CStockWatchFrame::OnBlink()
{
    // The mail pane shows whether mail waits.
    if (m_pStatus) UpdateMailIndicator(m_pStatus);
}

// The list must exist before this runs, since m_pList is used here without a test. The status bar
// starts hidden, and ApplyBars shows it if the settings ask for it.
void CStockWatchFrame::CreateInputHandlers()
{
    m_pStatus = new CJuxStatusBar;
    m_pStatus->SetAutoDelete(true); // goes with the window
    if (m_pStatus->Create(this)) {
        m_pStatus->SetIndicators(kSwStatusPanes, 2);
        m_pStatus->SetPaneInfo(0, kSwStatusPanes[0], SBPS_STRETCH, 0);
        m_pStatus->SetPaneInfo(1, kSwStatusPanes[1], 0, 15);
        ShowControlBar(m_pStatus, false);
        // Its second pane is the mail pane: a double click there opens the messenger.
        SetMailPane(m_pStatus, 1);
    }
    // Symbols dropped on the list.
    m_dropTarget = std::make_unique<CSymbolDropHandler>([this](CSymbolDragList& list) { return DropSymbols(list); });
    m_dropTarget->Register(m_pList);
    m_mouseFilter = std::make_unique<CSwMouseFilter>(*this);
    // The filter sits on the viewport because a Qt scroll area receives its mouse events there and
    // not on the outer widget. The points it sees are therefore viewport points, as the hit tests
    // expect.
    if (QAbstractScrollArea* area = m_pList->GetScrollArea()) area->viewport()->installEventFilter(m_mouseFilter.get());
}

// The search starts after the index it is given, so -1 begins at the first row. The result runs
// from top to bottom, and front() is the topmost selected row.
std::vector<int> CStockWatchFrame::SelectedRows() const
{
    std::vector<int> rows;
    if (!m_pList) return rows;
    for (int i = m_pList->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_pList->GetNextItem(i, LVNI_SELECTED))
        rows.push_back(i);
    return rows;
}

// Empty for titles, spreads and rows without a quote. With underlyingForOption, an option row
// gives its underlying if it has one; other rows, and options without an underlying, give their
// own symbol.
QString CStockWatchFrame::RowQuoteSymbol(int row, bool underlyingForOption) const
{
    const CSwRow* r = m_rows.Row(row);
    if (!SwIsQuotedSymbolRow(r)) return {};
    const CQuoteInfo* q = r->m_pQuote;
    if (underlyingForOption && q->m_Instrument == 'O' && !q->m_Underlying.isEmpty()) return q->m_Underlying;
    return q->m_Symbol;
}

// ------------------------------------------------------------------------------- settings

QString CStockWatchFrame::SharedSettingsFile()
{
    // PropagateSettings writes to this file and OnSameTypeSettingsChanged reads from it, so both
    // must ask here. The path used without a store is relative to the current directory.
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    return store ? store->m_defIni : QStringLiteral("./$JuxDef.ini");
}

// Fills both pages from the window's present state and runs the sheet. The Apply handler holds the
// pages by reference, which works because DoModal returns before they go out of scope. Apply and
// OK both go through TakeSettingsPages, and Cancel does not undo what an earlier Apply took.
void CStockWatchFrame::OnSettings()
{
    CSwSettingsSheet sheet(SwSettingsIds::IdsSwCaption, this);
    CSwGeneralPg general;
    CSwMiscPg misc;
    m_settings.ToPages(general, misc);
    for (int c = 0; c < CSwGeneralPg::ColumnCount; ++c) {
        general.m_columnNames << LoadResString(IdsSwWndColumnFirst + UINT(c));
        // A column counts as shown when its width is above 0; there is no separate flag. The live
        // list is asked first, since the user may have resized columns since m_widths was filled.
        general.m_columns[size_t(c)] = (m_pList ? m_pList->GetColumnWidth(c) : m_widths[size_t(c)]) > 0;
    }
    if (m_pList) {
        general.m_font = m_pList->GetWidget()->font();
        // The font the list had before ApplySettings first changed it, or the present one if none
        // was saved.
        general.m_globalFont = m_listFontSaved.value_or(general.m_font);
    }
    misc.m_bListOeAllowed = StationRights().m_cmdInfo.m_bListOe;
    sheet.AddPage(&general);
    sheet.AddPage(&misc);
    if (m_beforeSheet) m_beforeSheet(general, misc);
    sheet.SetApplyHandler([&] {
        TakeSettingsPages(general, misc);
        return true;
    });
    if (sheet.DoModal() != IDOK) return;
    TakeSettingsPages(general, misc);
}

void CStockWatchFrame::TakeSettingsPages(const CSwGeneralPg& general, const CSwMiscPg& misc)
{
    // Copied before FromPages overwrites the settings; PropagateSettings needs the old values when
    // it is to pass on changes only.
    const CStockWatchSettings before = m_settings;
    m_settings.FromPages(general, misc);
    bool columnsChanged = false;
    for (int c = 0; c < CStockWatchRows::ColumnCount; ++c) {
        const int width = m_pList ? m_pList->GetColumnWidth(c) : m_widths[size_t(c)];
        const bool shown = general.m_columns[size_t(c)];
        // Hiding stores width 0 and so loses the old width: a column of 120 that is unticked and
        // later ticked again comes back at 70. A column whose state stays the same takes over its
        // live width.
        if (!shown && width > 0) {
            m_widths[size_t(c)] = 0;
            columnsChanged = true;
        } else if (shown && width == 0) {
            m_widths[size_t(c)] = 70;
            columnsChanged = true;
        } else {
            m_widths[size_t(c)] = width;
        }
    }
    // Only a font other than the one on screen becomes the window's own, so confirming the sheet
    // unchanged does not set hasFont.
    if (m_pList && general.m_font != m_pList->GetWidget()->font()) {
        m_settings.font = QuotesListFont::ToLogFont(general.m_font);
        m_settings.hasFont = true;
    }
    m_sortInterval = m_settings.sortInterval;
    // Runs after the width loop, because the shared widths are written from m_widths. Mode 1
    // passes on changes only.
    if (general.m_bPropagate) PropagateSettings(before, general.m_nPropagateMode == 1, columnsChanged);
    // Running alert highlights take the new length.
    for (int i = 0; i < m_rows.Count(); ++i)
        if (m_rows.Row(i)->m_nFlashAlert > 0) m_rows.Row(i)->m_nFlashAlert = m_settings.AlertTicks();
    // Applying comes before writing: ApplySettings still refreshes the global values in m_settings
    // and has unused highlight symbols dropped, and the section and the template copy should hold
    // that outcome.
    ApplySettings();
    WriteSection();
    WriteTemplateCopy();
}

// Copies program-wide display values into this window's settings, where the row texts take them
// from. Without a store the last four keep what they had, while the precision is worked out in
// either case.
void CStockWatchFrame::ReadGlobalLook()
{
    m_settings.precision =
        CStockWatchSettings::PrecisionOf(m_settings.localPrec, NumberFormat().m_numberSettings.precision);
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        m_settings.sizeHundreds = store->m_SizeHundreds;
        m_settings.showLastTick = store->m_ShowLastTick;
        m_settings.prePostTrades = store->m_PrePostTrades;
        m_settings.minPrecision = store->m_MinPrecision;
    }
}

// The lighter counterpart of ApplySettings: the texts are made again and painted, but columns,
// font, bars and highlights stay as they are.
void CStockWatchFrame::OnOrderSettingsChanged(int, const QString&)
{
    ReadGlobalLook();
    m_rows.RefreshTexts(m_settings);
    if (m_pList) {
        m_pList->InvalidateAll();
        // The max keeps the last index from becoming -1 when there are no rows.
        m_pList->RedrawItems(0, std::max(0, m_rows.Count() - 1));
    }
}

// Brings rows, list and bars into line with m_settings. The global values are read first because
// the row texts made below depend on them. The list part is skipped while there is no list; the
// bars and the sort interval are still applied.
void CStockWatchFrame::ApplySettings()
{
    ReadGlobalLook();
    m_settings.DropUnusedHiliteSymbols();
    m_rows.ResetHighlights(m_settings);
    m_rows.RefreshTexts(m_settings);
    if (m_pList) {
        using S = CStockWatchSettings;
        const auto colour = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
        m_pList->SetColours(colour(m_settings.colours[S::Text]), colour(m_settings.colours[S::First]), Qt::white,
                            QColor(0x00, 0x72, 0xC6), colour(m_settings.colours[S::Grid]));
        // Saved once, before the first setFont. Saving on every call would store the window's own
        // font as the default, and turning hasFont off could then not bring the original back.
        if (!m_listFontSaved) m_listFontSaved = m_pList->GetWidget()->font();
        m_pList->GetWidget()->setFont(m_settings.hasFont ? QuotesListFont::FromLogFont(m_settings.font)
                                                         : *m_listFontSaved);
        TakeColumnOrder();
        BuildColumns();
        m_pList->InvalidateAll();
        m_pList->RedrawItems(0, std::max(0, m_rows.Count() - 1));
    }
    ApplyBars();
    ApplySortInterval(m_settings.sortInterval);
}

// Writes this window's settings to the shared section, then has the other stock watch windows read
// them. With changesOnly the old settings go along for comparison, and column order and widths are
// written only if a column was shown or hidden.
void CStockWatchFrame::PropagateSettings(const CStockWatchSettings& before, bool changesOnly, bool columnsChanged)
{
    const QString file = SharedSettingsFile();
    {
        // The batch ends with this inner block, before any other window is told to read the file.
        Ini::Batch batch(file);
        m_settings.WriteShared(kSwSharedSection, file, changesOnly ? &before : nullptr);
        if (!changesOnly || columnsChanged) {
            QStringList widths;
            for (int c = 0; c < CStockWatchRows::ColumnCount; ++c)
                widths << QString::number(m_widths[size_t(c)]);
            Ini::WriteString(kSwSharedSection, QStringLiteral("Columns"), ColumnOrderText(), file);
            Ini::WriteString(kSwSharedSection, QStringLiteral("ColWidths"), widths.join(QLatin1Char(' ')), file);
        }
    }
    if (CWindowManager* manager = CWindowManager::Get())
        manager->ForEachFrame(
            [](CBaseFrame* f) {
                if (auto* sw = dynamic_cast<CStockWatchFrame*>(f)) sw->OnSameTypeSettingsChanged();
            },
            false, this);
}

// The receiving side of PropagateSettings. It applies and saves the shared values without going
// through TakeSettingsPages, so a window that receives settings does not pass them on again.
void CStockWatchFrame::OnSameTypeSettingsChanged()
{
    const QString file = SharedSettingsFile();
    TakeColumnOrder();
    ReadColumnOrder(kSwSharedSection, file, QString());
    m_settings.ReadShared(kSwSharedSection, file);
    const QStringList widths = Ini::ReadString(kSwSharedSection, QStringLiteral("ColWidths"), {}, file)
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int c = 0; c < std::min<int>(int(widths.size()), CStockWatchRows::ColumnCount); ++c) {
        bool ok = false;
        const int w = widths[c].toInt(&ok);
        // Widths match columns by position, and a bad entry leaves its column alone. From "70 0 x
        // 3000", column 0 gets 70, column 1 is hidden, and columns 2 and 3 keep their widths, as
        // do columns beyond the end of the text.
        if (ok && w >= 0 && w <= 2000) m_widths[size_t(c)] = w;
    }
    m_sortInterval = m_settings.sortInterval;
    ApplySettings();
    WriteSection();
}

// ------------------------------------------------------------------------------------ bars

void CStockWatchFrame::ApplyBars()
{
    // Each bar is touched only when its real state differs from the setting. The toggles flip what
    // is there, so calling them without this comparison would hide a bar that should stay.
    if (((GetStyle() & WS_CAPTION) != 0) != m_settings.showTitle) ToggleTitleBar();
    if ((GetMenu() != nullptr) != m_settings.showMenu) ToggleMenuBar();
    if (m_pStatus && m_pStatus->IsVisible() != m_settings.showStatus) ShowControlBar(m_pStatus, m_settings.showStatus);
    if (!m_pList) return;
    QWidget* header = m_pList->GetHeaderCtrl() ? m_pList->GetHeaderCtrl()->GetWidget() : nullptr;
    QAbstractScrollArea* area = m_pList->GetScrollArea();
    if (!header || !area || header->isVisibleTo(area) == m_settings.showHeader) return;
    header->setVisible(m_settings.showHeader);
    // The list lays itself out again on a resize.
    QResizeEvent relayout(area->size(), area->size());
    QApplication::sendEvent(area, &relayout);
}

void CStockWatchFrame::ToggleMenuBar()
{
    if (GetMenu()) {
        SetMenu(nullptr);
    } else {
        LoadMenuBar(IdrSwWndMenu);
    }
    // Taken from the menu that is really there and not from the wish, so a menu that did not load
    // leaves the setting off.
    m_settings.showMenu = GetMenu() != nullptr;
    m_bShowMenuBar = m_settings.showMenu;
}

void CStockWatchFrame::ToggleStatusBar()
{
    // The setting is flipped first; ApplyBars then finds that the bar differs from it and changes
    // the bar.
    m_settings.showStatus = !m_settings.showStatus;
    m_bShowStatusBar = m_settings.showStatus;
    ApplyBars();
}

void CStockWatchFrame::ToggleHeader()
{
    m_settings.showHeader = !m_settings.showHeader;
    ApplyBars();
}

// ---------------------------------------------------------------------- orders and windows

void CStockWatchFrame::OpenWindowForRow(UINT command)
{
    // Needs exactly one selected row with a quote; otherwise the command does nothing.
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1 || !SwIsQuotedSymbolRow(m_rows.Row(rows.front()))) return;
    const QString symbol = SelectedSymbol();
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    // The order windows of an option and of a future are their own.
    const char instrument = m_rows.Row(rows.front())->m_pQuote->m_Instrument;
    // Only the two level commands are redirected for options and futures. Time and sales and the
    // charts go on to the switch below for every instrument, where a chart of an option is opened
    // on its underlying.
    if ((command == IDC_SWWND_LEVEL_ONE || command == IDC_SWWND_LEVEL_TWO) && (instrument == 'O' || instrument == 'F')) {
        if (instrument == 'O')
            ops.OpenOptionsOeWindow(false, symbol);
        else
            ops.OpenDomeWindow(symbol);
        return;
    }
    switch (command) {
    case IDC_SWWND_LEVEL_ONE: ops.OpenLevelOneWindow(false, symbol); break;
    case IDC_SWWND_LEVEL_TWO: ops.OpenLevelTwoWindow(false, symbol); break;
    case IDC_SWWND_TAS: ops.OpenTasWindow(false, symbol); break;
    case IDC_SWWND_CHART: ops.OpenChartWindow(false, RowQuoteSymbol(rows.front(), true)); break;
    // The program gets the symbol as one argument of its own.
    case IDC_SWWND_CLASSIC_CHART: ops.LaunchChartProgram(false, RowQuoteSymbol(rows.front(), true)); break;
    default: break;
    }
}

// Takes one of two ways. One selected row with m_OeWnd 0, or without a store, opens the order
// window of its instrument. Any other selection or setting goes to the list order window, which
// needs the station's list order right and at least one usable symbol.
void CStockWatchFrame::OpenOrderDialog(const QString& side)
{
    const std::vector<int> rows = SelectedRows();
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    if (rows.size() == 1 && (!store || store->m_OeWnd == 0)) {
        const CSwRow* row = m_rows.Row(rows.front());
        // A single title or spread row ends here and does not fall through to the list order
        // window.
        if (!SwIsQuotedSymbolRow(row)) return;
        const CQuoteInfo* q = row->m_pQuote;
        switch (q->m_Instrument) {
        case 'O': ops.OpenOptionsOeWindow(false, q->m_Symbol, side); break;
        case 'F': ops.OpenDomeWindow(q->m_Symbol, side); break;
        default: {
            CLevelOneOpenValues values;
            values.symbol = q->m_Symbol;
            values.side = side;
            // The window is given the quote item itself, and the cast is needed because rows
            // expose it as const.
            values.quoteItem = const_cast<CQuoteInfo*>(q);
            values.centreOn = this;
            ops.OpenLevelOneWindow(values);
            break;
        }
        }
        return;
    }
    const QStringList symbols = ListOrderSymbols();
    // A non-empty symbol list also proves that the selection is not empty, which rows.front()
    // below relies on.
    if (!StationRights().m_cmdInfo.m_bListOe || symbols.isEmpty() || !m_pList) return;
    QPoint at = m_pList->GetItemRect(rows.front()).topLeft();
    if (QAbstractScrollArea* area = m_pList->GetScrollArea()) at = area->viewport()->mapToGlobal(at);
    // The corner of the first selected row in screen coordinates. On a monitor left of the main
    // one x may be -300, which is raised to 0.
    ops.OpenLoeWindow(std::max(0, at.x()), std::max(0, at.y()), side, symbols);
}

// Titles, spreads, empty rows and futures are left out, but a row needs no quote to be taken. The
// symbols keep the order of the rows, and one shown on two selected rows appears twice.
QStringList CStockWatchFrame::ListOrderSymbols() const
{
    QStringList symbols;
    for (int i : SelectedRows()) {
        const CSwRow* row = m_rows.Row(i);
        if (!row || row->IsTitle() || row->IsSpread() || row->m_strSymbol.isEmpty() ||
            OrderEntryWindowOps().IsFuturesSymbol(row->m_strSymbol, false))
            continue;
        symbols << row->m_strSymbol;
    }
    return symbols;
}

// With the list order right any selection will do; without it there must be exactly one row with a
// quote.
bool CStockWatchFrame::CanOpenOrderDialog() const
{
    const std::vector<int> rows = SelectedRows();
    if (StationRights().m_cmdInfo.m_bListOe && !rows.empty()) return true;
    return rows.size() == 1 && SwIsQuotedSymbolRow(m_rows.Row(rows.front()));
}

// Works out the side from the clicked cell or from the row's net position. A missing row or
// position counts as 0, that is, flat.
QString CStockWatchFrame::DoubleClickSide(int column, int index) const
{
    const CSwRow* row = m_rows.Row(index);
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const qint64 position = row && row->m_pPosition ? row->m_pPosition->m_netQty : 0; // the "POS" column's
    const bool takeJoin = store && store->m_TakeJoin;
    const QString closeOrShort = position > 0 ? kSwSideSell : kSwSideShort;
    // With m_TakeJoin on, column 5 buys and column 4 sells; with it off, the two change places.
    // The selling side depends on the position: 300 gives SELL, while 0 or -300 gives SSHRT.
    if (m_settings.colDblClk && (column == 4 || column == 5))
        return (column == 5) == takeJoin ? kSwSideBuy : closeOrShort;
    // The stored word may be in the program's language or in English, so both forms count as long.
    // Without a store a flat row buys.
    if (position == 0) return !store || store->m_FlatPrice == LoadResString(IDS_WORD_LONG) || store->m_FlatPrice == QLatin1String("Long") ? kSwSideBuy : kSwSideShort;
    const bool closing = store && store->m_QtyIsClose;
    // With m_QtyIsClose the side works against the position: -200 gives BUY and 200 gives SELL.
    // Without it the side follows the position: 200 gives BUY and -200 gives SELL.
    return (position < 0) == closing ? kSwSideBuy : kSwSideSell;
}

void CStockWatchFrame::SendSelectedToFocusWindow()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, SelectedSymbol());
}

// The placeholders are filled one after the other, so the first %s takes the side and the second
// the percent. A null percent skips the second replacement, while one that is empty but not null
// still fills it. The question text must hold a %s for each replacement made. No is the default
// button, so Enter alone does not confirm.
bool CStockWatchFrame::ConfirmOrderAction(UINT question, UINT caption, const QString& side, const QString& percent)
{
    QString text = SwCmdText(question);
    text.replace(text.indexOf(QStringLiteral("%s")), 2, side);
    if (!percent.isNull()) text.replace(text.indexOf(QStringLiteral("%s")), 2, percent);
    const QString title = SwCmdText(caption).replace(QStringLiteral("%s"), side) + percent;
    return ShowMessageBox(this, text, title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Returns the number of selected rows handled, not of orders cancelled; 0 also stands for an
// unknown command or a question answered with no.
int CStockWatchFrame::CancelOpenOrders(UINT command)
{
    static constexpr struct {
        UINT command;
        UINT side;
        int code;
    } kinds[] = {
        {IDC_SWWND_CANCEL_ALL, 0, CBaseCache::CxlAllSides},
        {IDC_SWWND_CANCEL_BUYS, IdsSwWndSideBuy, CBaseCache::CxlBuys},
        {IDC_SWWND_CANCEL_SELLS, IdsSwWndSideSell, CBaseCache::CxlSells},
        {IDC_SWWND_CANCEL_SHORTS, IdsSwWndSideShort, CBaseCache::CxlShorts},
        {IDC_SWWND_CANCEL_SELLS_SHORTS, IdsSwWndSideSellShort, CBaseCache::CxlSellsShorts},
    };
    const auto kind =
        std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.command == command; });
    if (kind == std::end(kinds)) return 0;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const QString side = kind->side ? SwCmdText(kind->side) : QStringLiteral(" ");
    // Without a store the question is asked, so a missing setting never skips the confirmation.
    if ((!store || store->m_MultiCxlConfirm) &&
        !ConfirmOrderAction(IdsSwWndCancelQuestion, IdsSwWndCancelCaption, side, QString()))
        return 0;
    int cancelled = 0;
    for (int i : SelectedRows()) {
        const CSwRow* row = m_rows.Row(i);
        if (!SwIsQuotedSymbolRow(row)) continue;
        GlobalCache().CancelOrders(row->m_pQuote->m_Symbol, kind->code, QString(), row->m_pQuote->m_Instrument);
        ++cancelled;
    }
    return cancelled;
}

// Sends one closing request for each symbol in the selection and returns how many were sent; 0
// means an unknown kind, no usable row or a refusal. The kind picks the filter code for the cache
// and the side word of the question.
int CStockWatchFrame::CoverPositions(UINT kind, int percent, bool ask)
{
    static constexpr struct {
        UINT command;
        UINT side;
        int filter;
    } kinds[] = {
        {IDC_SWWND_COVER_SELECTED, 0, 19},
        {IDC_SWWND_COVER_LONGS, IdsSwWndSideLong, 20},
        {IDC_SWWND_COVER_SHORTS, IdsSwWndSideShort, 21},
        {IDC_SWWND_COVER_CALLS, IdsSwWndSideCall, 59},
        {IDC_SWWND_COVER_PUTS, IdsSwWndSidePut, 58},
    };
    const auto k = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& x) { return x.command == kind; });
    if (k == std::end(kinds)) return 0;
    // One row per quote symbol, the first selected.
    std::vector<const CSwRow*> rows;
    for (int i : SelectedRows()) {
        const CSwRow* row = m_rows.Row(i);
        if (!SwIsQuotedSymbolRow(row)) continue;
        // A symbol may stand on several rows. Without this test, covering 50 percent of a symbol
        // selected twice would send two requests of 50 percent each.
        if (std::none_of(rows.begin(), rows.end(),
                         [&](const CSwRow* r) { return r->m_pQuote->m_Symbol == row->m_pQuote->m_Symbol; }))
            rows.push_back(row);
    }
    if (rows.empty()) return 0;
    // A manager station closes the positions of every account it sees: never without a yes.
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const bool manager = OrderEntryWindowOps().IsAlternateOrigin();
    // The caller's ask flag and the stored setting together decide for an ordinary station; on a
    // manager station neither can switch the question off.
    if ((ask && (!store || store->m_MultiCoverConfirm)) || manager) {
        const QString side = k->side ? SwCmdText(k->side) : QStringLiteral(" ");
        // The resource text holds the printf form %d%%, which is replaced as a whole: 50 becomes
        // "50%". At 100 percent no share is named.
        const QString pct =
            percent != 100 ? SwCmdText(IdsSwWndPercent).replace(QStringLiteral("%d%%"), QString::number(percent) + u'%')
                           : QStringLiteral("");
        if (!ConfirmOrderAction(IdsSwWndCoverQuestion, IdsSwWndCoverCaption, side, pct)) return 0;
    }
    for (const CSwRow* row : rows) {
        const CQuoteInfo* q = row->m_pQuote;
        CBaseCache::CFlattenRequest request;
        request.symbol = q->m_Symbol;
        request.instrument = q->m_Instrument;
        request.optionType = q->m_PutCall;
        request.percent = percent;
        request.tif = QStringLiteral("DAY");
        // A closing order goes to the symbol's own destination, else to the cover destination.
        request.dest = OrderEntryOps().GetSymbolDestination(q->m_Symbol);
        if (request.dest.isEmpty()) request.dest = OrderEntryWindowOps().LookupWildcardValue(q, q->m_Instrument);
        GlobalCache().FlattenPositions(request, k->filter, this);
    }
    return int(rows.size());
}

void CStockWatchFrame::SetLinkSymbol()
{
    const std::vector<int> rows = SelectedRows();
    // Needs one selected row and a link group of at least 1. The linked windows are sent the row's
    // display text together with the quote's underlying.
    if (rows.size() != 1 || GetLinkGroup() < 1) return;
    const CSwRow* row = m_rows.Row(rows.front());
    if (!SwIsQuotedSymbolRow(row) || row->m_strDisplay.isEmpty()) return;
    if (CWindowManager* manager = CWindowManager::Get())
        manager->BroadcastLinkedSymbol(row->m_strDisplay, row->m_pQuote->m_Underlying, GetLinkGroup(), nullptr, this);
}

// Adds the selected row's symbol to the highlighted ones or takes it out. It does nothing when the
// highlight type is 1, when highlights are not finite, or when all symbols are highlighted anyway.
void CStockWatchFrame::ToggleSpecificHighlight()
{
    const CSwRow* selected = m_rows.Row(SelectedRow());
    if (!SwIsQuotedSymbolRow(selected) || m_settings.hiliteType == 1 || !m_settings.finiteHilite ||
        m_settings.hiliteAll)
        return;
    const QString symbol = selected->m_strSymbol;
    // removeAll returns how many entries it took out; 0 means that the symbol was not listed, so
    // it is added.
    if (!m_settings.hiliteSymbols.removeAll(symbol)) m_settings.hiliteSymbols << symbol;
    const bool on = m_settings.hiliteSymbols.contains(symbol);
    for (int i = 0; i < m_rows.Count(); ++i) {
        CSwRow* row = m_rows.Row(i);
        if (row->IsTitle() || row->IsSpread() || row->m_strSymbol != symbol) continue;
        if (on)
            row->m_bFlags |= CSwRow::ValueHighlight;
        else
            row->m_bFlags &= quint8(~CSwRow::ValueHighlight);
        // Every row of the symbol gets the new flag, and flashes still counting down under the old
        // choice are stopped.
        row->m_nFlashLast = row->m_nFlashBid = row->m_nFlashAsk = row->m_nFlashHigh = row->m_nFlashLow = 0;
        MarkRowDirty(i);
    }
}

// Ends the alert highlight of the selected rows, or of every row. Only the first form also clears
// the selection.
void CStockWatchFrame::RemoveAlertHighlights(bool all)
{
    const std::vector<int> selected = SelectedRows();
    for (int i = 0; i < m_rows.Count(); ++i) {
        if (!all && std::find(selected.begin(), selected.end(), i) == selected.end()) continue;
        m_rows.Row(i)->m_nFlashAlert = 0;
        MarkRowDirty(i);
    }
    // The loop uses the indices collected at the start, so changing the selection here does not
    // disturb it.
    if (!all && m_pList)
        for (int i : selected)
            m_pList->SetItemState(i, 0, LVIS_SELECTED);
}

// True means that the click was used. Spread rows are let in even without a quote, but titles and
// other rows without one are not.
bool CStockWatchFrame::OnAlertsCellClick(int index, int x)
{
    CSwRow* row = m_rows.Row(index);
    if (!row || row->IsTitle() || (!row->m_pQuote && !row->IsSpread())) return false;
    const SwAlertClick::Action action = SwAlertClick::Take(*row, x, {OrderEntryWindowOps().IsAlternateOrigin(), false});
    if (action == SwAlertClick::Action::Nothing) return false;
    // A spread row without a quote of its own opens no exchange alerts.
    if (action != SwAlertClick::Action::ExchangeAlerts || row->m_pQuote) SwAlertClick::Open(action, row->m_strSymbol);
    // Take was given the row itself and may have changed it, so the row is painted again even when
    // no window opened.
    MarkRowDirty(index);
    return true;
}

// Runs the double click action chosen in the settings. Actions 1 to 9 work on the selection and
// ignore the index and column given; only 10 looks at the cell under the pointer.
void CStockWatchFrame::OnDoubleClick(int index, int column)
{
    switch (m_settings.doubleClickAction) {
    case 1: BeginEdit(SelectedRow()); break;
    case 2: SetLinkSymbol(); break;
    case 3: SendSelectedToFocusWindow(); break;
    case 4:
    case 5:
    case 6: {
        // An option opens the options order window, a future the ladder.
        const CSwRow* row = m_rows.Row(SelectedRow());
        const CQuoteInfo* q = SwIsQuotedSymbolRow(row) ? row->m_pQuote : nullptr;
        // Actions 4, 5 and 6 share this test, so for an option or a future it makes no difference
        // which of them is set. For other rows each opens its own window, and action 6 needs a
        // quote.
        if (q && q->m_Instrument == 'O')
            OrderEntryWindowOps().OpenOptionsOeWindow(false, q->m_Symbol);
        else if (q && q->m_Instrument == 'F')
            OrderEntryWindowOps().OpenDomeWindow(q->m_Symbol);
        else if (m_settings.doubleClickAction == 4)
            OpenWindowForRow(IDC_SWWND_LEVEL_ONE);
        else if (m_settings.doubleClickAction == 5)
            OpenWindowForRow(IDC_SWWND_LEVEL_TWO);
        else if (q)
            OrderEntryWindowOps().OpenMiniOeWindow(SelectedSymbol());
        break;
    }
    case 10:
        // The row under the pointer, with the side of the cell or of its position.
        if (!StationRights().m_cmdInfo.m_bListOe || !m_rows.Row(index)) break;
        // The side comes from the clicked row, while OpenOrderDialog takes its symbols from the
        // selection.
        OpenOrderDialog(DoubleClickSide(column, index));
        break;
    case 7: OpenWindowForRow(IDC_SWWND_CLASSIC_CHART); break;
    case 8: OpenWindowForRow(IDC_SWWND_CHART); break;
    case 9:
        if (!SelectedSymbol().isEmpty()) OrderEntryWindowOps().OpenMdxWindow(SelectedSymbol());
        break;
    default: break;
    }
}

// Returns true for each command listed here, even if its conditions kept it from doing anything;
// false leaves the id to the caller.
bool CStockWatchFrame::OnWatchCommand(UINT id)
{
    switch (id) {
    case IDC_SWWND_BUY: OpenOrderDialog(kSwSideBuy); return true;
    case IDC_SWWND_SELL: OpenOrderDialog(kSwSideSell); return true;
    case IDC_SWWND_SHORT: OpenOrderDialog(kSwSideShort); return true;
    case ID_SWITCH_TO_FOCUS_WINDOW: SendSelectedToFocusWindow(); return true;
    case IDC_SWWND_INSERT_SPREAD: InsertSpreadFromList(); return true;
    case IDC_SWWND_ALERT_LEGEND: OpenAlertLegend(); return true;
    case IDC_SWWND_BUY_BASKET: OpenBasket(kSwSideBuy); return true;
    case IDC_SWWND_SELL_BASKET: OpenBasket(kSwSideSell); return true;
    case IDC_SWWND_LEVEL_TWO:
    case IDC_SWWND_TAS:
    case IDC_SWWND_CHART:
    case IDC_SWWND_CLASSIC_CHART: OpenWindowForRow(id); return true;
    case IDC_SWWND_SET_LINK: SetLinkSymbol(); return true;
    case IDC_SWWND_MENU_BAR: ToggleMenuBar(); return true;
    case IDC_SWWND_STATUS_BAR: ToggleStatusBar(); return true;
    case IDC_SWWND_COLUMN_HEADER: ToggleHeader(); return true;
    case IDC_SWWND_SETTINGS: OnSettings(); return true;
    case IDC_SWWND_SPECIFIC_HILITE: ToggleSpecificHighlight(); return true;
    case IDC_SWWND_REMOVE_ALERT: RemoveAlertHighlights(false); return true;
    case IDC_SWWND_REMOVE_ALL_ALERTS: RemoveAlertHighlights(true); return true;
    case IDC_SWWND_CANCEL_ALL:
    case IDC_SWWND_CANCEL_BUYS:
    case IDC_SWWND_CANCEL_SELLS:
    case IDC_SWWND_CANCEL_SHORTS:
    case IDC_SWWND_CANCEL_SELLS_SHORTS: CancelOpenOrders(id); return true;
    // This command and the next pass ask as false, so an ordinary station closes at once. The ones
    // after them pass true, which leaves the question to the stored setting.
    case IDC_SWWND_COVER_POSITION: CoverPositions(IDC_SWWND_COVER_SELECTED, 100, false); return true;
    case IDC_SWWND_COVER_HALF: CoverPositions(IDC_SWWND_COVER_SELECTED, 50, false); return true;
    case IDC_SWWND_COVER_SELECTED: CoverPositions(IDC_SWWND_COVER_SELECTED, 100, true); return true;
    case IDC_SWWND_COVER_75: CoverPositions(IDC_SWWND_COVER_SELECTED, 75, true); return true;
    case IDC_SWWND_COVER_50: CoverPositions(IDC_SWWND_COVER_SELECTED, 50, true); return true;
    case IDC_SWWND_COVER_25: CoverPositions(IDC_SWWND_COVER_SELECTED, 25, true); return true;
    case IDC_SWWND_COVER_ALL:
    case IDC_SWWND_COVER_LONGS:
    case IDC_SWWND_COVER_SHORTS:
    case IDC_SWWND_COVER_CALLS:
    case IDC_SWWND_COVER_PUTS:
        // On a station of type 'S' the command counts as handled, but nothing is selected or
        // closed.
        if (StationRights().m_stationType == 'S') return true;
        // CoverPositions works on the selection, so every row is selected first. The selection
        // stays afterwards, even if the question is answered with no.
        if (m_pList)
            for (int i = 0; i < m_rows.Count(); ++i)
                m_pList->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        // The table in CoverPositions has no entry for COVER_ALL; its entry for the selected rows
        // does the same once all are selected. The cast gives both branches of the choice one
        // type.
        CoverPositions(id == IDC_SWWND_COVER_ALL ? UINT(IDC_SWWND_COVER_SELECTED) : id, 100, true);
        return true;
    default: return false;
    }
}

// ----------------------------------------------------------------------- feeds and rows

void CStockWatchFrame::RegisterSubscriptions()
{
    // The base class asks for the rows' symbols first; the feeds that are not tied to a single row
    // follow.
    CDataFrame::RegisterSubscriptions();
    RegisterFeeds(true);
}

void CStockWatchFrame::FillQuoteRequest(CQuoteRqstMsg& request)
{
    request.m_Level = 1;
    request.m_TimeSalesType = 'q';
    request.m_FundamentalData = 1;
    // The field is set only when the store asks for closing prices; otherwise it stays as the
    // request came.
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_UseClosePrice)
        request.m_SpecialInst = 1;
}

void CStockWatchFrame::OnQuoteItemCreated(CQuoteInfo& item)
{
    for (int i = 0; i < m_rows.Count(); ++i) {
        const CSwRow* row = m_rows.Row(i);
        if (row->IsTitle() || row->IsSpread() || row->m_strSymbol.isEmpty() || row->m_strSymbol != item.m_Symbol)
            continue;
        ResubscribeSymbol(row->m_strSymbol);
        // One renewed subscription covers the symbol, however many rows show it, so the search
        // ends at the first match.
        return;
    }
}

// Registers or, with false, unregisters the same feeds, so both directions stay in step. Positions
// are left out on an alternate-origin station, as OnOtherMessage does when such a message arrives.
void CStockWatchFrame::RegisterFeeds(bool subscribe)
{
    if (!OrderEntryWindowOps().IsAlternateOrigin()) RegisterForAccounts(*this, {int(MsgTypes::PositionMsg)}, subscribe);
    // The exchange alerts of every market's feed.
    RegisterForFeed(*this, ServerObjects::Alerts(),
                    {int(MsgTypes::Alert2Msg), int(MsgTypes::NasdaqAlertMsg), int(MsgTypes::BovespaAlertMsg),
                     int(MsgTypes::TmxAlertMsg), int(MsgTypes::ArcaAlertMsg)},
                    subscribe);
    RegisterForFeed(*this, ServerObjects::News(), {int(MsgTypes::NewsHeadlineMsg)}, subscribe);
}

// Passes feed messages on to the rows they concern and marks those rows for painting. Alerts and
// news of a market the station has not enabled are dropped before any row is looked at.
void CStockWatchFrame::OnOtherMessage(CBaseMsg& msg, void* item)
{
    switch (msg.GetType()) {
    case MsgTypes::PositionMsg:
        if (!OrderEntryWindowOps().IsAlternateOrigin()) BindPositions();
        break;
    case MsgTypes::Alert2Msg:
    case MsgTypes::NasdaqAlertMsg:
    case MsgTypes::BovespaAlertMsg:
    case MsgTypes::TmxAlertMsg:
    case MsgTypes::ArcaAlertMsg: {
        const auto* alert = dynamic_cast<const CAlert2Msg*>(&msg);
        if (!alert || !OrderEntryWindowOps().IsMarketEnabled(alert->m_QuoteService)) break;
        for (int i = 0; i < m_rows.Count(); ++i) {
            CSwRow* row = m_rows.Row(i);
            // Texts of other lengths never compare equal, whatever their case: most rows end there.
            if (!row || row->m_strSymbol.size() != alert->m_Symbol.size() || !SwIsQuotedSymbolRow(row) ||
                alert->m_Symbol.compare(row->m_strSymbol, Qt::CaseInsensitive) != 0)
                continue;
            const char exch = row->m_pQuote->m_Exch;
            // A quote without an exchange letter, or with '*', matches only alerts whose m_Exch is
            // empty. A quote with the letter X takes only alerts for "X".
            const QString exchange = exch && exch != '*' ? QString(QLatin1Char(exch)) : QString();
            // An alert of another market's quote is not this row's.
            if (alert->m_Exch != exchange) continue;
            // Looked up on the row's first matching alert and then kept; if nothing is found, the
            // next alert tries again.
            if (!row->m_pImbalance) row->m_pImbalance = GlobalCache().FindMdxInfo(row->m_strSymbol, exchange);
            row->ApplyStatusUpdate(*alert);
            MarkRowDirty(i);
        }
        break;
    }
    case MsgTypes::StationConfigMsg:
        // The station's entitlements may have changed: every row's symbol is asked for again.
        CDataFrame::RegisterSubscriptions();
        break;
    case MsgTypes::NewsHeadlineMsg: {
        const auto* news = dynamic_cast<const CNewsHeadlineMsg*>(&msg);
        if (!news || !OrderEntryWindowOps().IsMarketEnabled(int(news->m_QuoteEntitlement0))) break;
        for (int i = 0; i < m_rows.Count(); ++i) {
            CSwRow* row = m_rows.Row(i);
            if (!SwIsQuotedSymbolRow(row) || !news->m_Key.contains(row->m_strSymbol, Qt::CaseInsensitive)) continue;
            row->m_bFlags |= CSwRow::NewsFlag;
            MarkRowDirty(i);
        }
        break;
    }
    default: break;
    }
    (void)item;
}

// Links rows to the cache's position totals by base symbol and instrument, for example "ABC-F". A
// row without a total yet is skipped and tried again at the next position message.
void CStockWatchFrame::BindPositions()
{
    const CBaseCache& cache = GlobalCache();
    for (int i = 0; i < m_rows.Count(); ++i) {
        CSwRow* row = m_rows.Row(i);
        if (!SwIsQuotedSymbolRow(row)) continue;
        if (!row->m_pPosition) {
            const QString key = row->m_strBaseSymbol + QLatin1Char('-') + QLatin1Char(row->m_pQuote->m_Instrument);
            const auto it = cache.m_symbolTotals.find(QStringView(key));
            if (it == cache.m_symbolTotals.end()) continue;
            // The total stays owned by the cache and the row only borrows it. OnAccountListReset
            // must therefore clear the pointer when the accounts change.
            row->m_pPosition = it->second.get();
        }
        // Rows linked earlier are marked too, because the total behind the pointer may have
        // changed while the pointer stayed the same.
        MarkRowDirty(i);
    }
}

// Drops the borrowed position pointers before they can be used again. BindPositions finds
// m_pPosition anew at the next position message.
void CStockWatchFrame::OnAccountListReset()
{
    for (int i = 0; i < m_rows.Count(); ++i) {
        m_rows.Row(i)->m_pPosition = nullptr;
        m_rows.Row(i)->m_pAcctPosition = nullptr;
    }
}

void CStockWatchFrame::OnAlertTriggered(CAlert& alert)
{
    for (int i = 0; i < m_rows.Count(); ++i) {
        CSwRow* row = m_rows.Row(i);
        if (row->IsTitle() || row->m_strSymbol.compare(alert.m_symbol, Qt::CaseInsensitive) != 0) continue;
        // The flag is set whatever the settings say; only the timed highlight depends on
        // hiliteAlerts. Another alert starts the highlight again at its full length.
        row->m_bFlags |= CSwRow::CustomAlert;
        if (m_settings.hiliteAlerts) row->m_nFlashAlert = m_settings.AlertTicks();
        MarkRowDirty(i);
    }
}

void CStockWatchFrame::OnCacheRefresh5s()
{
    // An option's model values were computed again.
    for (int i = 0; i < m_rows.Count(); ++i)
        if (const CSwRow* row = m_rows.Row(i); SwIsQuotedSymbolRow(row) && row->m_pQuote->m_Instrument == 'O')
            MarkRowDirty(i);
}

void CStockWatchFrame::OnSpreadUpdated(CSpreadInfo& spread)
{
    // ApplySpread returns the indices of the rows concerned, and only those are marked.
    for (int i : m_rows.ApplySpread(spread, m_settings))
        MarkRowDirty(i);
}

// Works through the rows waiting in m_changedVisible and asks for a paint of just their changed
// cells. It may stop early and continue from a timer, so the list can still hold rows when it
// returns.
void CStockWatchFrame::RepaintChangedRuns()
{
    if (m_changedVisible.empty() || !m_pList) return;
    QAbstractScrollArea* area = m_pList->GetScrollArea();
    if (area && area->viewport()->isVisible()) {
        std::sort(m_changedVisible.begin(), m_changedVisible.end());
        // A row may have been marked many times since the last turn; sorting brings the repeats
        // together so that each row is handled once.
        m_changedVisible.erase(std::unique(m_changedVisible.begin(), m_changedVisible.end()), m_changedVisible.end());
        const int top = m_pList->GetTopIndex();
        // One row more than a full page is included for a row cut off at the bottom. With top 5
        // and 20 rows to a page, rows 5 to 25 are taken, or fewer if the list ends sooner.
        const int last = std::min(m_rows.Count() - 1, top + m_pList->GetCountPerPage());
        const int height = m_pList->GetRowHeight();
        const int width = area->viewport()->width();
        // The cells of the changed rows that look other than as last painted make one region, painted
        // in the list's next paint (the rest stays as it is): the tick itself paints nothing. Their texts
        // are made here, a share of a turn at a time: the rows left are taken in the turns after.
        constexpr qint64 ShareNs = 1500000;
        QElapsedTimer spent;
        spent.start();
        QRegion changed;
        size_t done = 0;
        // The share is 1.5 milliseconds. The first row is done without looking at the clock, so
        // every turn makes progress and the queue cannot stand still.
        for (; done < m_changedVisible.size() && (done == 0 || spent.nsecsElapsed() < ShareNs); ++done) {
            const int row = m_changedVisible[done];
            // A row scrolled out of view counts as done without any work. For a visible one the y
            // is relative to the top row: row 12 with top 10 and height 18 starts at 36.
            if (row >= top && row <= last) m_pList->AddChangedCells(row, QRect(0, (row - top) * height, width, height), changed);
        }
        if (!changed.isEmpty()) area->viewport()->update(changed);
        m_changedVisible.erase(m_changedVisible.begin(), m_changedVisible.begin() + qsizetype(done));
        // The flag allows one waiting timer at a time, even when further ticks call this method
        // first. The timer is bound to the list's widget, so it does not fire once that widget is
        // gone.
        if (!m_changedVisible.empty() && !m_changedQueued) {
            m_changedQueued = true;
            QTimer::singleShot(0, m_pList->GetWidget(), [this] {
                m_changedQueued = false;
                RepaintChangedRuns();
            });
        }
        return;
    }
    // Nothing can be seen, so the waiting rows are dropped; a viewport that becomes visible again
    // is painted as a whole.
    m_changedVisible.clear();
}

// ------------------------------------------------------------------------- drag and drop

bool CStockWatchFrame::DropSymbols(const CSymbolDragList& list)
{
    // Adds each dropped symbol at the position the row store picks for -1, and returns whether any
    // was added. The first text is preferred and the second used when it is blank; a missing
    // second text counts as empty.
    bool added = false;
    const int limit = SymbolLimit();
    CWindowManager* manager = CWindowManager::Get();
    for (qsizetype i = 0; i < list.m_symbols.size(); ++i) {
        const QString first = list.m_symbols[i].trimmed();
        const QString second = list.m_secondTexts.value(i).trimmed();
        const QString symbol = (first.isEmpty() ? second : first).left(CStockWatchRows::MaxLineLength);
        if (symbol.isEmpty()) continue;
        if (!m_rows.CanAddSymbol(symbol, limit)) {
            ShowLimitMessage(SwCmdText(IdsSwWndDropLimit));
            // Ends the whole drop and does not just skip one symbol, so the message appears once.
            // Symbols added before the limit stay.
            break;
        }
        const int at =
            GlobalCache().IsSpreadSymbol(symbol) ? m_rows.InsertSpread(-1, symbol) : m_rows.InsertSymbol(-1, symbol);
        added = true;
        // The list must know the new row count before it can scroll to the new row.
        if (m_pList) m_pList->SetItemCount(m_rows.Count());
        if (m_pList) m_pList->EnsureVisible(at);
        if (manager)
            manager->SendDroppedSymbolToAutomation(GetLinkGroup(), first.isEmpty() ? QString() : first, second);
    }
    // Called once after the loop, not for each symbol, and also when the limit cut the drop short.
    if (added) RowsChanged();
    return added;
}

// Both lists run in parallel: a row adds one entry to each or is skipped before either, so equal
// indices belong together, as DropSymbols expects.
CSymbolDragList CStockWatchFrame::DragList() const
{
    CSymbolDragList list;
    for (int i : SelectedRows()) {
        const CSwRow* row = m_rows.Row(i);
        if (!row || row->IsTitle() || row->IsSpread() || !row->m_pQuote || row->m_strDisplay.isEmpty()) continue;
        list.m_symbols << row->m_strDisplay;
        // The second text: an option's underlying, else the symbol again.
        const QString& underlying = row->m_pQuote->m_Underlying;
        list.m_secondTexts << (row->m_pQuote->m_Instrument == 'O' && !underlying.isEmpty() ? underlying
                                                                                          : row->m_strDisplay);
    }
    return list;
}

// Sets every row's state anew on each move, so rows are deselected again when the band shrinks.
void CStockWatchFrame::SelectRowsBetween(int startY, QPoint at)
{
    if (!m_pList) return;
    const int low = std::min(startY, at.y()), high = std::max(startY, at.y());
    const int under = m_pList->HitTest(at);
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
        const QRect r = m_pList->GetItemRect(i);
        const bool spanned = (r.top() >= low && r.top() <= high) || (r.bottom() >= low && r.bottom() <= high);
        // A row counts as spanned when its top or bottom edge lies in the band. A band from 45 to
        // 50 inside a row from 40 to 59 holds neither edge, so the row under the pointer is added
        // separately.
        m_pList->SetItemState(i, spanned || i == under ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

// A move only notes the row; TrackRowDrag and EndRowDrag do the rest as the mouse filter calls
// them. Otherwise every selected row that has a quote and is no title or spread is dragged out,
// not just the one given, and nothing starts if there is none.
void CStockWatchFrame::BeginRowDrag(int row, bool move)
{
    if (!m_rows.Row(row)) return;
    if (move) {
        m_dragFrom = row;
        return;
    }
    const CSymbolDragList list = DragList();
    if (!list.m_symbols.isEmpty()) DoDragSymbols(m_pList, list);
}

namespace {
// The pointer is taken this much lower, so that the row lands where the line is drawn.
constexpr int kDropOffset = 10;
} // namespace

// Shows where the row would land: above the row under the lowered point, or after the last row
// when the point lies below them all.
void CStockWatchFrame::TrackRowDrag(QPoint at)
{
    if (m_dragFrom < 0 || !m_pList) return;
    const int under = m_pList->HitTest(at + QPoint(0, kDropOffset));
    if (under >= 0)
        m_pList->SetDropMark(under, false);
    else
        m_pList->SetDropMark(m_rows.Count() - 1, true);
}

void CStockWatchFrame::EndRowDrag(QPoint at)
{
    const int from = m_dragFrom;
    // Ended before anything else, so the move is over on every path out of this method.
    m_dragFrom = -1;
    if (m_pList) m_pList->SetDropMark(-1, false);
    if (from < 0 || !m_pList) return;
    // Dropped above the row under the pointer, or after the last row.
    const int under = m_pList->HitTest(at + QPoint(0, kDropOffset));
    const int before = under >= 0 ? under : m_rows.Count();
    // Taking the row out shifts those after it up by one. Moving row 1 to before row 4 therefore
    // gives target 3, while moving row 3 to before row 1 gives 1. With five rows, dropping row 1
    // past the end gives 4, the last place.
    MoveRow(from, before > from ? before - 1 : before);
}

// Forgets the row and removes the mark; a release that follows finds no row to move. Without a
// move in progress it does nothing.
void CStockWatchFrame::CancelRowDrag()
{
    if (m_dragFrom < 0) return;
    m_dragFrom = -1;
    if (m_pList) m_pList->SetDropMark(-1, false);
}
