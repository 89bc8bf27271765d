/*
 * Runs a watch window whose rows of symbols, titles and spreads live in m_rows and are shown by an
 * owner-data list control. Edits change m_rows first and then go through RowsChanged, which
 * resizes the list, renews the subscriptions, binds rows to cached quotes and sets m_modified.
 * Quote messages reach a row through OnRowMessage, which binds it to its cache record before
 * applying the change, and repainting is gathered on the 250 ms tick. Settings, column layout and
 * the list file's name are kept per section of the desktop file, while the rows go to a list file
 * in the Stocks folder. m_editRow marks a symbol entry in progress, and the timed sort waits while
 * it is set.
 */
#include "windows/quotes/StockWatchFrame.h"
#include "platform/RegularFile.h"
#include "windows/quotes/SwAlertLegendDlg.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <algorithm>
#include <memory>

#include "app/frames/WindowManager.h"
#include "controls/ColumnFit.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/global/DisplayNames.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platform/Resources.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/quotes/QuotesColumnOrder.h"
#include "windows/quotes/QuotesHeaderCaption.h"
#include "windows/quotes/StockWatchIds.h"
#include "windows/quotes/StockWatchList.h"

using namespace StockWatchIds;

namespace {

QString SwText(UINT id)
{
    return LoadResString(id);
}

// A text with its "%s" filled.
QString SwText(UINT id, const QString& arg)
{
    return LoadResString(id).replace(QStringLiteral("%s"), arg);
}

// Receives a copy of StockWatch-1 whenever its state is saved, and the settings of a watch that is
// closed on its own.
const QString kSwTemplateSection = QStringLiteral("StockWatch-0");
// Column ids in display order, not positions: 14 is shown right after 9, and CompleteColumnOrder
// makes the full array from the ids listed.
const QString kSwDefaultOrder = QStringLiteral("0 1 2 3 4 5 6 7 8 9 14");

// The symbol edit ends, keeping its text, when the trader clicks elsewhere in the program.
class CSwEditFocusFilter : public QObject {
public:
    explicit CSwEditFocusFilter(CStockWatchFrame& frame) : m_frame(frame) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && m_frame.IsEditing()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Losing focus to another program or to a popup menu leaves the entry open, so the
            // trader can come back to a half-typed symbol. Other focus changes keep the text but
            // do not go on to a further row.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) m_frame.EndEdit(true, false);
        }
        // The event is only watched; returning false lets the edit field handle its own focus
        // change.
        return false;
    }

private:
    CStockWatchFrame& m_frame;
};

} // namespace

CStockWatchFrame::CStockWatchFrame()
{
    m_nWindowType = WindowType;
    m_nTimerFlags |= 0x3;
    // A first stock watch takes its place from the template section too; later ones only its size.
    m_bPlaceFromTemplate = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    for (int c = 0; c < CStockWatchRows::ColumnCount; ++c)
        m_widths[size_t(c)] = CStockWatchRows::DefaultColumnWidth(c);
    SetColumnOrder({});
    // An empty section makes ReadColumnOrder use the default text without looking in a file. The
    // list does not exist yet, so this only fills m_order, and OnCreate builds the columns from
    // it.
    ReadColumnOrder(QString(), QString(), kSwDefaultOrder);
}

CStockWatchFrame::~CStockWatchFrame()
{
    // An open legend must not outlast the frame it was opened for.
    if (m_pAlertLegend) m_pAlertLegend->DestroyWindow();
}

int CStockWatchFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    m_pList = new CStockWatchList(m_rows, m_settings);
    m_pList->SetAutoDelete(true); // goes with the window
    // With LVS_OWNERDATA the list stores no row texts, only an item count. Each change in the
    // number of rows in m_rows must therefore be followed by SetItemCount, or the list asks for
    // rows that are gone or leaves new ones out.
    if (!m_pList->Create(QString(), WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, QRect(), this, IDW_PANE_FIRST))
        return -1;
    m_pList->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    m_pList->SetColours(QColor(0xE6, 0xE6, 0xE6), QColor(0x18, 0x18, 0x18), Qt::white, QColor(0x00, 0x72, 0xC6),
                        QColor(0x40, 0x40, 0x40));
    BuildColumns();
    if (auto* header = qobject_cast<QHeaderView*>(m_pList->GetHeaderCtrl()->GetWidget())) {
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int column) { SortByColumn(column); });
        // The header is the window's caption.
        CQuotesHeaderCaption::Attach(header->viewport(), GetMainWindow(), [this](QPoint at) {
            CMenu popup, system;
            BuildCaptionMenu(popup, system);
            popup.TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
        });
    }
    LoadMenuBar(IdrSwWndMenu);
    MapCommands();
    // One edit field serves all entries. It is a child of the list's widget so that it can lie
    // over a cell, and it stays hidden between edits.
    m_pEdit = new QLineEdit(m_pList->GetWidget());
    m_pEdit->setObjectName(QStringLiteral("StockWatchSymbolEdit"));
    m_pEdit->setMaxLength(CStockWatchRows::MaxLineLength);
    m_pEdit->hide();
    // The filter keeps a reference to this frame and is held by it; the edit field only borrows
    // the pointer.
    m_editFilter = std::make_unique<CSwEditFocusFilter>(*this);
    m_pEdit->installEventFilter(m_editFilter.get());
    SetClient(m_pList);
    CreateInputHandlers();
    // The market watch of a layout takes its saved place.
    if (m_strSection.startsWith(QLatin1String("MarketWatch-"))) m_bPlaceFromTemplate = true;
    PlaceFromSection(QSize(840, 300));
    return 0;
}

CListCtrl* CStockWatchFrame::List() const
{
    return m_pList;
}

namespace {

// The widest text a column shown by default can hold.
QString SwWidestText(int column, int decimals)
{
    // The cases are column ids. Measuring fixed sample texts keeps the fitted widths independent
    // of the quotes that happen to be loaded; a column without a case gets an empty sample.
    switch (column) {
    case 1: return ColumnFit::WidestPrice(decimals, 5, QStringLiteral("+ "));
    case 2: return ColumnFit::WidestPrice(decimals, 4, QStringLiteral("-"));
    case 3: return QStringLiteral("-999.99");
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 16: return ColumnFit::WidestPrice(decimals);
    case 6: return QStringLiteral("9999x9999");
    case 7: return QStringLiteral("999,999,999");
    default: return {};
    }
}

} // namespace

// Rebuilds the columns from m_widths and m_order. Columns are inserted in id order and only then
// arranged by the header, so a column's logical index stays equal to its id however the headings
// are dragged. The width calls and the click handling rely on that.
void CStockWatchFrame::BuildColumns()
{
    // Deleting at 0 until none are left works because the remaining columns move down each time.
    while (m_pList->GetColumnCount() > 0)
        m_pList->DeleteColumn(0);
    // Fitting happens once, on the first build; later rebuilds take m_widths as they stand. A
    // width of 0 is skipped, so a hidden column is not opened by the fit. Prices are measured with
    // at least two decimals: a precision of 0 counts as 2, while 4 stays 4.
    if (!m_widthsFitted) {
        m_widthsFitted = true;
        for (int c = 0; c < CStockWatchRows::ColumnCount; ++c)
            if (m_widths[size_t(c)] > 0)
                m_widths[size_t(c)] =
                    ColumnFit::Width(m_pList->GetWidget()->font(), SwText(IdsSwWndColumnFirst + UINT(c)),
                                     SwWidestText(c, std::max(m_settings.precision, 2)), m_widths[size_t(c)]);
    }
    for (int c = 0; c < CStockWatchRows::ColumnCount; ++c)
        m_pList->InsertColumn(c, SwText(IdsSwWndColumnFirst + UINT(c)),
                              c == 6                               ? LVCFMT_CENTER
                              : CStockWatchRows::IsRightAligned(c) ? LVCFMT_RIGHT
                                                                   : LVCFMT_LEFT,
                              m_widths[size_t(c)]);
    // The filler's index is ColumnCount, one past the real ids. It is put last in the display
    // order below, and TakeColumnOrder drops it again when reading the order back.
    m_pList->InsertColumn(CStockWatchRows::ColumnCount, QString(), LVCFMT_LEFT, CStockWatchList::FillerWidth);
    std::vector<int> order(m_order.begin(), m_order.end());
    order.push_back(CStockWatchRows::ColumnCount);
    if (CHeaderCtrl* header = m_pList->GetHeaderCtrl()) header->SetOrderArray(order);
}

// Copies the header's present order into m_order, since headings can be dragged without this class
// being told.
void CStockWatchFrame::TakeColumnOrder()
{
    CHeaderCtrl* header = m_pList ? m_pList->GetHeaderCtrl() : nullptr;
    // Until the filler is in place the columns are not fully built, and the header's order would
    // be incomplete; m_order then keeps its last value.
    if (!header || m_pList->GetColumnCount() <= CStockWatchRows::ColumnCount) return;
    std::vector<int> listed;
    for (int c : header->GetOrderArray())
        if (c >= 0 && c < CStockWatchRows::ColumnCount) listed.push_back(c);
    m_order = CompleteColumnOrder<CStockWatchRows::ColumnCount>(listed.data(), int(listed.size()));
}

std::array<int, CStockWatchRows::ColumnCount> CStockWatchFrame::ColumnOrder() const
{
    // m_order is only a copy of what the header shows, so a const caller may refresh it. Without
    // this, saving would write the order from before the last drag.
    const_cast<CStockWatchFrame*>(this)->TakeColumnOrder();
    return m_order;
}

// Ids outside 0 to ColumnCount - 1 are dropped and the rest completed, so m_order has an entry for
// each column even from an empty or damaged list. With a list present the columns are rebuilt at
// once, so m_widths must be up to date before the call.
void CStockWatchFrame::SetColumnOrder(const std::vector<int>& order)
{
    std::vector<int> listed;
    for (int c : order)
        if (c >= 0 && c < CStockWatchRows::ColumnCount) listed.push_back(c);
    m_order = CompleteColumnOrder<CStockWatchRows::ColumnCount>(listed.data(), int(listed.size()));
    if (m_pList) BuildColumns();
}

void CStockWatchFrame::ReadColumnOrder(const QString& section, const QString& file, const QString& byDefault)
{
    const QString text =
        section.isEmpty() ? byDefault : Ini::ReadString(section, QStringLiteral("Columns"), byDefault, file);
    // A blank text leaves the present order alone instead of resetting it.
    if (text.trimmed().isEmpty()) return;
    std::vector<int> order;
    // At most 62 entries are looked at, and those that are not numbers are skipped: "0 x 14" gives
    // columns 0 and 14 first, followed by what CompleteColumnOrder adds.
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 62)) {
        bool ok = false;
        const int c = part.toInt(&ok);
        if (ok) order.push_back(c);
    }
    SetColumnOrder(order);
}

QString CStockWatchFrame::ColumnOrderText() const
{
    QStringList ids;
    for (int c : ColumnOrder())
        ids << QString::number(c);
    return ids.join(QLatin1Char(' '));
}

void CStockWatchFrame::InitFrame()
{
    // The section is read before the title is made, because it may load a list whose file name the
    // title shows.
    ReadSection();
    UpdateTitle();
    RegisterFeeds(true);
}

void CStockWatchFrame::ReadSection()
{
    CDataFrame::ReadSection();
    // Without a section there is nothing stored to read, but the default settings still have to be
    // put into effect.
    if (m_strSection.isEmpty()) {
        ApplySettings();
        return;
    }
    const QString& file = SettingsFiles().m_desktopFile;
    const QStringList widths = Ini::ReadString(m_strSection, QStringLiteral("ColWidths"), {}, file)
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Each width stands alone: "70 x 90" sets columns 0 and 2 and leaves column 1 as it was. A
    // text with fewer entries than columns leaves the remaining ones unchanged, and values outside
    // 0 to 2000 are ignored.
    for (int c = 0; c < std::min<int>(int(widths.size()), CStockWatchRows::ColumnCount); ++c) {
        bool ok = false;
        const int w = widths[c].toInt(&ok);
        if (ok && w >= 0 && w <= 2000) m_widths[size_t(c)] = w;
    }
    if (!widths.isEmpty()) m_widthsFitted = true;
    // Must follow the widths, since setting the order rebuilds the columns from m_widths.
    ReadColumnOrder(m_strSection, file, kSwDefaultOrder);
    m_settings.Read(m_strSection, file);
    m_sortColumn = Ini::ReadInt(m_strSection, QStringLiteral("SortColumn"), -1, file);
    // A stored column that cannot be sorted becomes -1, which SortNow takes as no sorting.
    if (!CStockWatchRows::IsSortable(m_sortColumn)) m_sortColumn = -1;
    m_sortAscending = Ini::ReadInt(m_strSection, QStringLiteral("SortAscending"), 0, file) != 0;
    // The file is known by its name in the Stocks folder: a stored path never leads elsewhere.
    const QString stored = Ini::ReadString(m_strSection, QStringLiteral("StockFile"), {}, file);
    const QString path =
        stored.isEmpty() ? QString() : CStockWatchRows::ListPath(StocksFolder(), QFileInfo(stored).fileName());
    // The file is tested here first because LoadList shows a message when it cannot open one; a
    // list deleted since the last session just leaves the window without it.
    if (!path.isEmpty() && QFile::exists(path) && !DataFile::ProgramFile(path).isEmpty()) LoadList(path);
    ApplySettings();
}

void CStockWatchFrame::WriteSection()
{
    CDataFrame::WriteSection();
    if (m_strSection.isEmpty()) return;
    const QString& file = SettingsFiles().m_desktopFile;
    QStringList widths;
    // The list knows the widths the trader has dragged; m_widths is used only while there is no
    // list.
    for (int c = 0; c < CStockWatchRows::ColumnCount; ++c)
        widths << QString::number(m_pList ? m_pList->GetColumnWidth(c) : m_widths[size_t(c)]);
    Ini::WriteString(m_strSection, QStringLiteral("ColWidths"), widths.join(QLatin1Char(' ')), file);
    Ini::WriteString(m_strSection, QStringLiteral("Columns"), ColumnOrderText(), file);
    Ini::WriteString(m_strSection, QStringLiteral("StockFile"), m_listFile, file);
    Ini::WriteString(m_strSection, QStringLiteral("SortColumn"), QString::number(m_sortColumn), file);
    Ini::WriteString(m_strSection, QStringLiteral("SortAscending"), QString::number(m_sortAscending ? 1 : 0), file);
    // The caption style and the sort interval are kept outside m_settings while the window runs,
    // so they are copied in just before writing.
    m_settings.showTitle = (GetStyle() & WS_CAPTION) != 0;
    m_settings.sortInterval = m_sortInterval;
    m_settings.Write(m_strSection, file);
}

void CStockWatchFrame::SaveState(int instance)
{
    // The entry is ended with its text kept, so a symbol still being typed is part of what gets
    // saved.
    if (IsEditing()) EndEdit(true, false);
    // Saves without asking, and only to a file the list already has. After SaveStateAndClose has
    // put the question this is skipped, so an answer of No is not overruled by a silent save.
    if (!m_listOffered) SaveListIfModified(false, false);
    CDataFrame::SaveState(instance);
    WriteTemplateCopy();
}

void CStockWatchFrame::SaveStateAndClose(int instance)
{
    if (IsEditing()) EndEdit(true, false);
    // Set before the question is asked, so that OnClose does not ask it a second time or write the
    // template section.
    m_closing = true;
    SaveListIfModified(false, true);
    m_listOffered = true;
    CDataFrame::SaveStateAndClose(instance);
}

void CStockWatchFrame::WriteTemplateCopy()
{
    // The copy makes the first stock watch's settings the pattern for new ones; watches in other
    // sections leave the template alone.
    if (m_strSection == QLatin1String("StockWatch-1")) WriteSectionTo(kSwTemplateSection);
}

void CStockWatchFrame::OnClose()
{
    // Runs for a window closed on its own, not for one being saved with a layout or already on its
    // way out through SaveStateAndClose. Setting m_closing first keeps a second close from asking
    // again.
    if (m_bSaveOnClose && !m_bSavingForLayout && !m_closing) {
        m_closing = true;
        // Unlike a state save, closing drops the text still in the edit field.
        if (IsEditing()) EndEdit(false);
        SaveListIfModified(false, true);
        // The closed window's settings are the next new stock watch's.
        m_strSection = kSwTemplateSection;
        WriteSection();
    }
    CDataFrame::OnClose();
}

void CStockWatchFrame::UpdateTitle()
{
    // The logged-in trader's name, and the list file's name.
    QString title = StationRights().m_cmdInfo.m_strPid;
    // Without a trader's name the window type's name is used. With a list file tech.stk, " -
    // [tech.stk] " follows either one.
    if (title.isEmpty()) title = CDisplayNames::GetWindowTypeName(WindowType);
    if (!m_listFile.isEmpty())
        title += QStringLiteral(" - [") + QFileInfo(m_listFile).fileName() + QStringLiteral("] ");
    SetFrameTitle(title);
}

// Worked out anew on each call rather than held in a member; the rows class turns the configured
// number into the limit that applies.
int CStockWatchFrame::SymbolLimit() const
{
    return CStockWatchRows::SymbolLimit(Ini::ReadInt(QStringLiteral("SpecialValues"), QStringLiteral("MaxStocks"),
                                                     CStockWatchRows::DefaultMaxSymbols, SettingsFiles().m_valuesFile));
}

void CStockWatchFrame::ShowLimitMessage(const QString& text)
{
    ShowMessageBox(this, text, SwText(IdsSwWndCaption), MB_OK | MB_ICONWARNING);
}

// To be called after a change to m_rows that should take effect. It sets m_modified in every case,
// so callers whose change is not the trader's, such as loading or the timed sort, put the flag
// back afterwards.
void CStockWatchFrame::RowsChanged()
{
    m_modified = true;
    if (m_pList) {
        m_pList->InvalidateAll();
        m_pList->SetItemCount(m_rows.Count());
        // For an empty list the range stays 0 to 0 instead of running to -1.
        m_pList->RedrawItems(0, std::max(0, m_rows.Count() - 1));
    }
    SetQuoteSymbols(m_rows.RowSymbols());
    SyncSpreadSubscriptions();
    // Rows whose record the cache already holds show it at once.
    for (int i = 0; i < m_rows.Count(); ++i) {
        CSwRow* row = m_rows.Row(i);
        // Rows that already have a record keep it; titles and rows without a symbol have nothing
        // to look up.
        if (row->m_pQuote || row->IsTitle() || row->m_strSymbol.isEmpty()) continue;
        if (CQuoteInfo* quote = GlobalCache().FindQuoteInfo(row->m_strSymbol, u'\0')) {
            BindRow(i, quote);
            MarkRowDirty(i);
        }
    }
    BindPositions();
}

// Compares the spreads on show with those already requested and sends only the difference. Going
// from A and B to B and C stops A and starts C, while B goes on undisturbed. A spread on two rows
// is listed once.
void CStockWatchFrame::SyncSpreadSubscriptions()
{
    QStringList shown;
    for (int i = 0; i < m_rows.Count(); ++i) {
        const CSwRow* row = m_rows.Row(i);
        if (row->IsSpread() && !row->m_strSymbol.isEmpty() && !shown.contains(row->m_strSymbol))
            shown << row->m_strSymbol;
    }
    CWindowManager* manager = CWindowManager::Get();
    // Without a window manager m_spreadsShown is left as it is, so the next call still sees the
    // difference and makes the requests.
    if (!manager || shown == m_spreadsShown) return;
    // A spread is watched once, as long as a row shows it.
    for (const QString& name : std::as_const(m_spreadsShown))
        if (!shown.contains(name)) manager->RequestSpreadQuotes(name, this, false);
    for (const QString& name : std::as_const(shown))
        if (!m_spreadsShown.contains(name)) manager->RequestSpreadQuotes(name, this, true);
    m_spreadsShown = shown;
}

// Puts typed text into a row, or into a new one when the index has none. False means nothing was
// taken, either because the text is blank or because the limit is reached; EndEdit then removes
// the row it had opened for the entry.
bool CStockWatchFrame::EnterSymbol(int index, const QString& text)
{
    const QString symbol = text.trimmed().toUpper();
    if (symbol.isEmpty()) return false;
    CSwRow* row = m_rows.Row(index);
    if (row && row->IsTitle()) {
        // A title keeps the letters as typed, while symbols are put in capitals, and the symbol
        // limit does not concern it.
        m_rows.SetRowText(index, text.trimmed());
        RowsChanged();
        return true;
    }
    // Editing a row's symbol is always allowed; a further symbol only under the limit.
    const bool replaces = row && !row->m_strSymbol.isEmpty() && m_rows.RowSymbols().count(row->m_strSymbol) == 1;
    // A symbol found once gives up its place to the new one, so the total does not grow and the
    // limit is not asked. If the old symbol stands on two rows, changing one of them leaves it in
    // use, and the new symbol counts as a further one.
    if (!replaces && !m_rows.CanAddSymbol(symbol, SymbolLimit())) {
        ShowLimitMessage(SwText(IdsSwWndLimit));
        return false;
    }
    // The name of a spread the cache knows makes a spread row.
    if (const QString name = text.trimmed(); GlobalCache().IsSpreadSymbol(name)) {
        // The old row goes first, so the spread row can be asked for at the same index. After the
        // delete, row only tells whether there was one and must not be followed.
        if (row) m_rows.DeleteRow(index);
        m_rows.InsertSpread(row ? index : -1, name);
        RowsChanged();
        return true;
    }
    if (row)
        m_rows.SetRowText(index, symbol);
    else
        m_rows.InsertSymbol(-1, symbol);
    RowsChanged();
    return true;
}

void CStockWatchFrame::InsertBlankRow(int index)
{
    m_rows.InsertBlank(index);
    RowsChanged();
}

void CStockWatchFrame::DeleteRow(int index)
{
    // An index that m_rows refuses changes nothing and does not mark the list as modified.
    if (!m_rows.DeleteRow(index)) return;
    RowsChanged();
    if (m_pList && m_rows.Count() > 0) {
        // The next row has moved up to the deleted index, so the selection stays in place. After
        // deleting index 4 of five rows, four remain and index 3 is selected.
        const int at = std::min(index, m_rows.Count() - 1);
        m_pList->SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CStockWatchFrame::MoveRow(int from, int to)
{
    if (!m_rows.MoveRow(from, to)) return;
    RowsChanged();
    if (m_pList) {
        // The list keeps its selection by index, not by content, so it has to be carried along;
        // repeated moves then go on with the same row.
        m_pList->SetItemState(from, 0, LVIS_SELECTED | LVIS_FOCUSED);
        m_pList->SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CStockWatchFrame::SortByColumn(int column)
{
    if (!CStockWatchRows::IsSortable(column)) return;
    // A second click on the same heading turns the direction round; a new column starts ascending.
    // Sorting by hand counts as a change to the list, because the row order is part of it.
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumn = column;
        m_sortAscending = true;
    }
    m_rows.Sort(m_sortColumn, m_sortAscending);
    RowsChanged();
}

void CStockWatchFrame::SortNow()
{
    // During an entry m_editRow is a plain index, and a sort would put another row under it.
    if (m_sortColumn < 0 || IsEditing()) return;
    m_rows.Sort(m_sortColumn, m_sortAscending);
    // RowsChanged sets the flag, but a timed sort is not the trader's edit and must not lead to a
    // question about saving.
    const bool modified = m_modified;
    RowsChanged();
    m_modified = modified;
}

// The interval is an index into the table: 0 sorts every 2 seconds, 2 every 10 and 5 every 60. Any
// other value is still remembered and saved, but switches timed sorting off.
void CStockWatchFrame::ApplySortInterval(int interval)
{
    static constexpr int kSwSortBits[] = {Tick2s, Tick5s, Tick10s, Tick15s, Tick30s, Tick60s};
    m_sortInterval = interval;
    // Starts again from the constructor's bits, so the tick of an earlier interval does not stay
    // on beside the new one.
    m_nTimerFlags = 0x3;
    if (interval < 0 || interval > 5) return;
    // Sorts at once instead of leaving the rows unsorted until the first tick.
    SortNow();
    m_nTimerFlags |= kSwSortBits[interval];
}

int CStockWatchFrame::SelectedRow() const
{
    // Several selected rows count as none, so commands meant for one row do not pick one of them
    // by chance.
    if (!m_pList || m_pList->GetSelectedCount() != 1) return -1;
    return m_pList->GetNextItem(-1, LVNI_SELECTED);
}

QString CStockWatchFrame::SelectedSymbol() const
{
    const CSwRow* row = m_rows.Row(SelectedRow());
    return row && !row->IsTitle() && !row->IsSpread() ? row->m_strDisplay : QString();
}

// Opens the edit field over a row. An index without a row, such as -1, means a new one, placed at
// newRowAt if that is given and otherwise by the selected row.
void CStockWatchFrame::BeginEdit(int index, const QString& typed, int newRowAt)
{
    if (!m_pList || !m_pEdit) return;
    m_editNewRow = m_rows.Row(index) == nullptr;
    if (m_editNewRow) {
        // Tested before the blank row goes in, so a full list is not left with an empty row after
        // the message.
        if (m_rows.SymbolCount() >= SymbolLimit()) {
            ShowLimitMessage(SwText(IdsSwWndLimit));
            return;
        }
        const int selected = SelectedRow();
        index = m_rows.InsertBlank(newRowAt >= 0 ? newRowAt : selected);
        // Only the count is passed on, not RowsChanged: a row still being entered is no change to
        // the list yet, and EndEdit can take it back without a trace.
        m_pList->SetItemCount(m_rows.Count());
        // The new row is the one being entered.
        for (int i : SelectedRows())
            m_pList->SetItemState(i, 0, LVIS_SELECTED);
    }
    m_editRow = index;
    // Scrolling comes first, because it changes the rectangle read on the next line.
    m_pList->EnsureVisible(index);
    QRect rect = m_pList->GetItemRect(index);
    // At least 80 wide, so a narrow or hidden first column still leaves room to type.
    rect.setWidth(std::max(80, m_pList->GetColumnWidth(0)));
    // The row's rectangle is the viewport's; the field lies in the list, under its heading.
    if (QAbstractScrollArea* area = m_pList->GetScrollArea(); area && m_pEdit->parentWidget() &&
                                                              m_pEdit->parentWidget()->isAncestorOf(area->viewport()))
        rect.moveTopLeft(area->viewport()->mapTo(m_pEdit->parentWidget(), rect.topLeft()));
    m_pEdit->setGeometry(rect);
    // The typed character is the one that started the entry. It stays unselected with the caret
    // behind it, so the next key adds to it; without one the whole text is selected and the next
    // key replaces it.
    if (!typed.isEmpty()) {
        m_pEdit->setText(typed);
        m_pEdit->deselect();
        m_pEdit->end(false);
    } else {
        m_pEdit->setText(m_editNewRow ? QString() : m_rows.Row(index)->m_strDisplay);
        m_pEdit->selectAll();
    }
    m_pEdit->show();
    m_pEdit->setFocus();
}

bool CStockWatchFrame::IsEditing() const
{
    return m_editRow >= 0;
}

// Closes the edit field. With keep the text goes to the row; goOn also opens the next new row, for
// entering one symbol after another.
void CStockWatchFrame::EndEdit(bool keep, bool goOn)
{
    if (m_editRow < 0) return;
    const int row = m_editRow;
    const bool newRow = m_editNewRow;
    // Cleared before the field is hidden and the list takes the focus. Both can raise a focus-out
    // event, and the filter would otherwise end the same edit again from inside this call.
    m_editRow = -1;
    const QString text = m_pEdit->text().trimmed();
    m_pEdit->hide();
    if (m_pList) m_pList->GetWidget()->setFocus();
    if (keep && !text.isEmpty()) {
        // Unchanged text is not entered again, so it neither marks the list as modified nor
        // rebinds the row. A refused symbol removes only a row made for this entry; an older row
        // keeps what it had.
        if (text != m_rows.Row(row)->m_strDisplay && !EnterSymbol(row, text) && newRow) DeleteRow(row);
        // Entry goes on with a new row after a new symbol.
        if (goOn && newRow && m_rows.Row(row) && !m_rows.IsBlank(row)) BeginEdit(-1, {}, row + 1);
        return;
    }
    // A row whose edit ends empty and which shows nothing goes away.
    if (m_rows.Row(row) && m_rows.Row(row)->m_strDisplay.isEmpty()) {
        m_rows.DeleteRow(row);
        // A row made for this entry was never announced, so taking the count back is enough. A row
        // that was there before, such as a label left empty, needs the full update.
        if (newRow) {
            if (m_pList) m_pList->SetItemCount(m_rows.Count());
        } else {
            RowsChanged();
        }
    }
}

void CStockWatchFrame::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= CStockWatchRows::ColumnCount) return;
    m_widths[size_t(column)] = width;
    if (m_pList) m_pList->SetColumnWidth(column, width);
}

// The message type decides what item points to: a CQuoteInfo for a QuoteMsg, a CQuoteItem for the
// others. Either may be null, in which case the row's own symbol is looked up in the cache.
bool CStockWatchFrame::OnRowMessage(int row, CBaseMsg& msg, void* item)
{
    CSwRow* swRow = m_rows.Row(row);
    if (!swRow) return false;
    if (msg.GetType() != MsgTypes::QuoteMsg) {
        // The snapshot binds the row to the cache's record.
        const auto* quote = static_cast<const CQuoteItem*>(item);
        CQuoteInfo* record = GlobalCache().FindQuoteInfo(quote ? quote->m_Symbol : swRow->m_strSymbol, u'\0');
        if (!record) return false;
        BindRow(row, record);
        return true;
    }
    auto* update = dynamic_cast<CQuoteMsg*>(&msg);
    if (!update) return false;
    // A market the station is not entitled to changes nothing.
    if (!OrderEntryWindowOps().IsMarketEnabled(update->m_QuoteService)) return false;
    // An update can come before the row has been bound; it is then bound first, and without a
    // record the update is dropped.
    if (!swRow->m_pQuote) {
        auto* record = static_cast<CQuoteInfo*>(item);
        if (!record) record = GlobalCache().FindQuoteInfo(swRow->m_strSymbol, u'\0');
        if (!record) return false;
        BindRow(row, record);
    }
    // Only what the rows need is copied out of the protocol message, so m_rows does not depend on
    // its class.
    CStockWatchRows::QuoteChange change;
    change.bits = update->m_ValidFlags[0];
    change.volumeBits = update->m_ValidFlags[1];
    change.lastSize = update->m_LastSize;
    change.extLastSize = update->m_ExtLastSize;
    change.bidSize = update->m_BidSize;
    change.askSize = update->m_AskSize;
    change.volume = update->m_CumVolume;
    change.tick = update->m_LastTick;
    ++m_quotesTaken;
    return m_rows.ApplyQuote(row, change, m_settings);
}

void CStockWatchFrame::BindRow(int row, CQuoteInfo* record)
{
    bool trades = true, quotes = true;
    // Trades and quotes are entitled separately and passed on as two flags; without a record both
    // stay true, as there is no market to test.
    if (record) StationRights().m_stationCfg.TestQuoteEntitlement(record->m_QuoteService, trades, quotes);
    m_rows.BindQuote(row, record, m_settings, trades, quotes);
    // Follows the binding, because the imbalance lookup goes by the record just bound.
    if (CSwRow* swRow = m_rows.Row(row)) ApplyImbalanceStatus(*swRow);
}

void CStockWatchFrame::ApplyImbalanceStatus(CSwRow& row)
{
    if (row.IsTitle() || row.IsSpread()) return;
    // The news flag is the headlines', not the imbalance record's.
    const bool news = (row.m_bFlags & CSwRow::NewsFlag) != 0;
    // Cleared before the early returns below, so a row without a record or an enabled market does
    // not go on showing flags from before.
    row.ClearStatusFlags();
    if (news) row.m_bFlags |= CSwRow::NewsFlag;
    const CQuoteInfo* q = row.m_pQuote;
    if (!q) return;
    // An exchange of zero or '*' is looked up as an empty text, not as that character.
    const QString exchange = q->m_Exch && q->m_Exch != '*' ? QString(QLatin1Char(q->m_Exch)) : QString();
    CMdxInfo* info = GlobalCache().FindMdxInfo(q->m_Symbol, exchange);
    if (!info || !OrderEntryWindowOps().IsMarketEnabled(info->MarketIndex)) return;
    row.m_pImbalance = info;
    row.ApplyStatusSnapshot(*info);
}

void CStockWatchFrame::RepaintRow(int row)
{
    if (!m_pList) return;
    m_pList->InvalidateRow(row);
    // Rows out of sight make their texts when they come into view.
    const int top = m_pList->GetTopIndex();
    // The range takes in one row beyond the full page, for a last row that is only partly in view:
    // with top 10 and a page of 20, rows 10 to 30 are noted.
    if (row >= top && row <= top + m_pList->GetCountPerPage()) m_changedVisible.push_back(row);
}

void CStockWatchFrame::OnTick250ms()
{
    FlushDirtyRows();
    RepaintChangedRuns();
}

void CStockWatchFrame::OnActivate(UINT state, bool byMouse)
{
    CDataFrame::OnActivate(state, byMouse);
    const bool active = state != 0; // 0: deactivated
    CWindowManager* manager = CWindowManager::Get();
    // While Link Windows is on, a window joins the manager's link group by being activated.
    if (active && manager && manager->IsLinkWindowsOn()) SetLinkGroup(manager->LinkWindowsGroup());
    if (!m_pList) return;
    m_pList->SetActive(active);
    m_pList->Invalidate();
    // The view takes the keyboard when the window comes up without a focus of its own inside.
    QWidget* list = m_pList->GetWidget();
    if (active && list && !list->window()->focusWidget()) list->setFocus(Qt::ActiveWindowFocusReason);
}

void CStockWatchFrame::OnTick1s()
{
    // The rows are only marked here; the painting is left to the faster tick.
    for (int row : m_rows.CountDown())
        MarkRowDirty(row);
}

QString CStockWatchFrame::StocksFolder()
{
    // Relative to the working directory, so that must not change while the program runs; the file
    // dialogs below are opened with OFN_NOCHANGEDIR for that reason.
    return QStringLiteral("./Stocks");
}

bool CStockWatchFrame::LoadList(const QString& path)
{
    QFile file;
    // The file is opened before the rows are cleared, so a failure leaves the present list and its
    // name as they were.
    if (path.isEmpty() || RegularFile::OpenForReading(path, file) != RegularFile::Opened::Yes) {
        ShowMessageBox(this, SwText(IdsSwWndUnableToOpen, path), SwText(IdsSwWndCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    // No more than MaxFileBytes is read, which bounds the memory taken by an oversized file.
    const QByteArray bytes = file.read(CStockWatchRows::MaxFileBytes);
    m_rows.Clear();
    bool truncated = false;
    m_rows.LoadLines(CStockWatchRows::DecodeLines(bytes), SymbolLimit(), truncated);
    m_listFile = path;
    RowsChanged();
    // RowsChanged has just set the flag, but a list fresh from its file has nothing to save.
    m_modified = false;
    UpdateTitle();
    // Shown last, when the rows that did fit are already in the window; they stay.
    if (truncated) ShowLimitMessage(SwText(IdsSwWndLoadLimit));
    return true;
}

bool CStockWatchFrame::SaveList(const QString& path)
{
    if (path.isEmpty()) return false;
    // The result is not tested, because a folder that could not be made shows up as a failed write
    // just below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!DataFile::WriteBytes(path, m_rows.EncodeList())) {
        ShowMessageBox(this, SwText(IdsSwWndUnableToOpen, path), SwText(IdsSwWndCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The name is taken over only after the write succeeded, so a failed Save As leaves the list
    // tied to its former file and still marked as modified.
    m_listFile = path;
    m_modified = false;
    UpdateTitle();
    return true;
}

bool CStockWatchFrame::SaveListAs()
{
    QDir().mkpath(StocksFolder());
    CFileDialog dlg(false, QStringLiteral(".stk"),
                    m_listFile.isEmpty() ? StocksFolder() + QStringLiteral("/.stk") : m_listFile,
                    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT, SwText(IdsSwWndFilter), this);
    if (dlg.DoModal() != IDOK) return false;
    // The list is written under its name in the Stocks folder.
    const QString path = CStockWatchRows::ListPath(StocksFolder(), QFileInfo(dlg.GetPathName()).fileName());
    // False covers a dialog given up, a name that yields no path and a failed write alike.
    return !path.isEmpty() && SaveList(path);
}

void CStockWatchFrame::LoadListDialog()
{
    // The question comes before the file dialog, because a loaded list replaces the rows; Cancel
    // here keeps everything.
    if (!SaveListIfModified(true, true)) return;
    QDir().mkpath(StocksFolder());
    CFileDialog dlg(true, QStringLiteral(".stk"), StocksFolder() + QStringLiteral("/.stk"),
                    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, SwText(IdsSwWndFilter),
                    this);
    if (dlg.DoModal() != IDOK) return;
    // As when saving, only the file's name counts: tech.stk picked in another folder is looked for
    // in the Stocks folder.
    const QString path = CStockWatchRows::ListPath(StocksFolder(), QFileInfo(dlg.GetPathName()).fileName());
    if (!path.isEmpty()) LoadList(path);
}

// True tells the caller to go on, not that something was saved. NewList and LoadListDialog allow
// Cancel and stop on false; the closing paths do not, and ignore the result.
bool CStockWatchFrame::SaveListIfModified(bool allowCancel, bool ask)
{
    if (!m_modified) return true;
    if (!m_listFile.isEmpty()) {
        // A failed silent save does not hold up the caller, since SaveList has already shown its
        // message.
        if (!ask) return SaveList(m_listFile) || true;
        const int answer =
            ShowMessageBox(this, SwText(IdsSwWndSaveChanges, QFileInfo(m_listFile).fileName()), SwText(IdsSwWndCaption),
                           (allowCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION | MB_SYSTEMMODAL);
        if (answer == IDCANCEL) return false;
        if (answer == IDYES) SaveList(m_listFile);
        return true;
    }
    // A list that never had a file is not saved silently, as there is no name to use, and an empty
    // one is not worth a question.
    if (m_rows.Count() == 0 || !ask) return true;
    const int answer = ShowMessageBox(this, SwText(IdsSwWndSaveList), SwText(IdsSwWndCaption),
                                      (allowCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION | MB_SYSTEMMODAL);
    if (answer == IDCANCEL) return false;
    // A Save As given up keeps the list and stops the caller when it may.
    if (answer == IDYES && !SaveListAs()) return !allowCancel;
    return true;
}

void CStockWatchFrame::NewList()
{
    if (!SaveListIfModified(true, true)) return;
    // Without a file name, the next Save turns into Save As instead of overwriting the former
    // list.
    m_listFile.clear();
    m_rows.Clear();
    RowsChanged();
    m_modified = false;
    UpdateTitle();
    BeginEdit(-1);
}

// Builds an order from the single selected row and hands it to the window manager, returning what
// SendOrder returns. The text is empty when no order was made: no single row, a title or spread,
// no quote record or no manager.
QString CStockWatchFrame::SendRowOrder(char side)
{
    const CSwRow* row = m_rows.Row(SelectedRow());
    if (!row || row->IsTitle() || row->IsSpread() || !row->m_pQuote) return {};
    const CQuoteInfo* quote = row->m_pQuote;
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    QString root, shareClass;
    // The order's quantity, destination and account are looked up by the root, not by the row's
    // full symbol.
    COrderEntryWindowOps::SplitShareClass(row->m_strSymbol, root, shareClass);
    order.m_Sym = root;
    order.m_ListingExch = quote->m_ListingExch;
    order.m_Source = 'C';
    order.m_Side = side;
    const qint32 qty = OrderEntryOps().GetSymbolOrderQty(root);
    // A symbol without a positive quantity of its own is ordered with 100.
    order.m_Qty = qty > 0 ? qty : 100;
    // The destination is settled before the account and the currency, because both lookups use it.
    order.m_Dest = OrderEntryOps().GetSymbolDestination(root);
    if (order.m_Dest.isEmpty()) order.m_Dest = OrderEntryWindowOps().GetListingExchangeRoute(quote, 'E');
    // The account is the first found in this order: the symbol's own, the destination's, the one
    // with the largest volume in the symbol, then the first in the cache. With no accounts in the
    // cache it stays empty.
    order.m_Acct = OrderEntryOps().GetSymbolAccount(root);
    if (order.m_Acct.isEmpty()) order.m_Acct = OrderEntryOps().GetDestAccount(order.m_Dest, 'E');
    if (order.m_Acct.isEmpty()) order.m_Acct = GlobalCache().FindAccountByLargestVolume(root);
    const CBaseCache& cache = GlobalCache();
    if (order.m_Acct.isEmpty() && cache.m_accounts.begin() != cache.m_accounts.end())
        order.m_Acct = cache.m_accounts.begin()->first;
    order.m_PriceType = 5;
    // A buy takes the ask and any other side the bid, so the limit meets the opposite side: with
    // 10.00 bid and 10.05 ask, a buy goes out at 10.05 and a sell at 10.00.
    order.m_LmtPrice = side == 'B' ? quote->m_AskPrice : quote->m_BidPrice;
    order.m_Tif = 'D';
    order.m_Currency = OrderEntryWindowOps().GetOrderCurrency(quote, order.m_Dest, 'E');
    CWindowManager* manager = CWindowManager::Get();
    return manager ? manager->SendOrder(order, this, quote, true) : QString();
}

void CStockWatchFrame::OpenLevelOne()
{
    const QString symbol = SelectedSymbol();
    if (!symbol.isEmpty()) OrderEntryWindowOps().OpenLevelOneWindow(false, symbol);
}

// Both menus belong to the caller, which keeps them alive while the popup is on screen.
void CStockWatchFrame::BuildCaptionMenu(CMenu& popup, CMenu& system) const
{
    popup.CreatePopupMenu();
    CMenu bar;
    if (bar.LoadMenu(IdrSwWndMenu))
        for (int i = 0; i < bar.GetMenuItemCount(); ++i)
            if (CMenu* sub = bar.GetSubMenu(i))
                popup.AppendMenu(MF_POPUP, UINT_PTR(sub), bar.GetMenuString(i, MF_BYPOSITION));
    CQuotesHeaderCaption::AppendSystem(popup, system);
    CQuotesHeaderCaption::AppendExits(popup, ID_WINDOW_EXIT);
}

void CStockWatchFrame::ShowContextMenu(QPoint global)
{
    CMenu menu;
    if (!menu.LoadMenu(IdrSwWndRowMenu)) return;
    // The items take their states from the update handlers as the popup opens.
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), this);
}

// Every command of the menu bar and the row menu, in the window's command table: a menu item without
// a handler there is greyed.
static constexpr UINT kSwCommands[] = {
    IDC_SWWND_LEVEL_ONE, IDC_SWWND_NEW_LIST, IDC_SWWND_LOAD_LIST, IDC_SWWND_SAVE_LIST, IDC_SWWND_SAVE_LIST_AS,
    IDC_SWWND_BUY, IDC_SWWND_SELL, IDC_SWWND_SHORT, IDC_SWWND_INSERT_SYMBOL, IDC_SWWND_INSERT_LABEL,
    IDC_SWWND_INSERT_BLANK, IDC_SWWND_EDIT_SYMBOL, IDC_SWWND_MOVE_UP, IDC_SWWND_MOVE_DOWN, IDC_SWWND_DELETE_ROW,
    IDC_SWWND_SET_LINK, IDC_SWWND_LEVEL_TWO, IDC_SWWND_TAS, IDC_SWWND_CHART, IDC_SWWND_CLASSIC_CHART,
    IDC_SWWND_MENU_BAR, IDC_SWWND_STATUS_BAR, IDC_SWWND_COLUMN_HEADER, IDC_SWWND_SETTINGS,
    IDC_SWWND_SPECIFIC_HILITE, IDC_SWWND_REMOVE_ALERT, IDC_SWWND_REMOVE_ALL_ALERTS, IDC_SWWND_CANCEL_ALL,
    IDC_SWWND_CANCEL_BUYS, IDC_SWWND_CANCEL_SELLS, IDC_SWWND_CANCEL_SHORTS, IDC_SWWND_CANCEL_SELLS_SHORTS,
    IDC_SWWND_COVER_POSITION, IDC_SWWND_COVER_HALF, IDC_SWWND_COVER_SELECTED, IDC_SWWND_COVER_75,
    IDC_SWWND_COVER_50, IDC_SWWND_COVER_25, IDC_SWWND_COVER_ALL, IDC_SWWND_COVER_LONGS, IDC_SWWND_COVER_SHORTS,
    IDC_SWWND_COVER_CALLS, IDC_SWWND_COVER_PUTS, IDC_SWWND_INSERT_SPREAD, IDC_SWWND_ALERT_LEGEND,
    IDC_SWWND_BUY_BASKET, IDC_SWWND_SELL_BASKET, ID_SWITCH_TO_FOCUS_WINDOW,
};

void CStockWatchFrame::MapCommands()
{
    // All commands share two handlers that switch on the id. It is captured by value, because the
    // loop variable is gone by the time a handler runs.
    for (const UINT id : kSwCommands) {
        MapCommand(id, [this, id] { RunCommand(id); });
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { UpdateCommand(ui); });
    }
}

void CStockWatchFrame::UpdateCommand(CCmdUI* ui) const
{
    const std::vector<int> selected = SelectedRows();
    const bool one = selected.size() == 1;
    // Null unless exactly one row is selected, so the tests built on it also grey their items when
    // several are.
    const CSwRow* only = one ? m_rows.Row(selected.front()) : nullptr;
    const bool quoted = only && !only->IsTitle() && !only->IsSpread() && only->m_pQuote;
    // One fitting row is enough to enable an item, and an empty selection enables none.
    const auto anyRow = [&](auto test) {
        return std::any_of(selected.begin(), selected.end(), [&](int i) {
            const CSwRow* r = m_rows.Row(i);
            return r && test(*r);
        });
    };
    switch (ui->m_nID) {
    case IDC_SWWND_BUY:
    case IDC_SWWND_SELL:
    case IDC_SWWND_SHORT: ui->Enable(CanOpenOrderDialog()); break;
    case IDC_SWWND_BUY_BASKET:
    case IDC_SWWND_SELL_BASKET: ui->Enable(CanOpenBasket()); break;
    case IDC_SWWND_LEVEL_ONE:
    case IDC_SWWND_LEVEL_TWO:
    case IDC_SWWND_TAS:
    case IDC_SWWND_CHART:
    case IDC_SWWND_CLASSIC_CHART:
    case IDC_SWWND_COVER_POSITION:
    case IDC_SWWND_COVER_HALF: ui->Enable(quoted); break;
    case IDC_SWWND_SET_LINK: ui->Enable(quoted && GetLinkGroup() >= 1); break;
    case IDC_SWWND_COVER_SELECTED:
    case IDC_SWWND_COVER_75:
    case IDC_SWWND_COVER_50:
    case IDC_SWWND_COVER_25:
    case IDC_SWWND_CANCEL_ALL:
    case IDC_SWWND_CANCEL_BUYS:
    case IDC_SWWND_CANCEL_SELLS:
    case IDC_SWWND_CANCEL_SHORTS:
    case IDC_SWWND_CANCEL_SELLS_SHORTS:
        ui->Enable(anyRow([](const CSwRow& r) {
            return !r.IsTitle() && !r.IsSpread() && r.m_pQuote && !r.m_pQuote->m_Symbol.isEmpty();
        }));
        break;
    // These act on positions as a whole, so they depend on the station's type and not on the
    // selected rows.
    case IDC_SWWND_COVER_ALL:
    case IDC_SWWND_COVER_LONGS:
    case IDC_SWWND_COVER_SHORTS:
    case IDC_SWWND_COVER_CALLS:
    case IDC_SWWND_COVER_PUTS: ui->Enable(StationRights().m_stationType != 'S'); break;
    case IDC_SWWND_SPECIFIC_HILITE:
        ui->Enable(quoted && m_settings.hiliteType != 1 && m_settings.finiteHilite && !m_settings.hiliteAll);
        ui->SetCheck(only && (only->m_bFlags & CSwRow::ValueHighlight) ? 1 : 0);
        break;
    case IDC_SWWND_REMOVE_ALERT: ui->Enable(anyRow([](const CSwRow& r) { return r.m_nFlashAlert > 0; })); break;
    case IDC_SWWND_INSERT_BLANK:
    case IDC_SWWND_EDIT_SYMBOL:
    case IDC_SWWND_DELETE_ROW: ui->Enable(one); break;
    case IDC_SWWND_MOVE_UP: ui->Enable(one && selected.front() > 0); break;
    // The last row cannot move down: with five rows, index 4 gives 4 + 1 < 5, which is false.
    case IDC_SWWND_MOVE_DOWN: ui->Enable(one && selected.front() + 1 < m_rows.Count()); break;
    case IDC_SWWND_MENU_BAR: ui->SetCheck(m_settings.showMenu ? 1 : 0); break;
    case IDC_SWWND_STATUS_BAR: ui->SetCheck(m_settings.showStatus ? 1 : 0); break;
    case IDC_SWWND_COLUMN_HEADER: ui->SetCheck(m_settings.showHeader ? 1 : 0); break;
    default: break;
    }
}

bool CStockWatchFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word carries the command id; the high word may hold a notification code and would
    // spoil the comparisons.
    const UINT id = UINT(wParam & 0xFFFF);
    const CHotKeyTable& table = GlobalHotKeyTable();
    if (table.IsHotKeyCommand(id)) {
        // The window has no order fields to load an order key into: only its actions run.
        if (const CHotKeyRow* key = table.FindRow(id); key && key->Type == CHotKeyRow::TypeSpecial)
            RunWindowHotKey(key->Action);
        // A hot key's command ends here even when nothing was run, so the base class does not take
        // it for one of its own.
        return true;
    }
    // These ids lie OffsetCommand above the key's own id. Unlike the plain ones they also run
    // order keys, on the selected rows, and a key no longer in the table is reported.
    if (table.IsOffsetHotKeyCommand(id)) {
        const CHotKeyRow* key = table.FindRow(id - CHotKeyTable::OffsetCommand);
        if (key && key->Type == CHotKeyRow::TypeSpecial)
            RunWindowHotKey(key->Action);
        else if (key)
            RunHotKeyForSelection(*key);
        else
            ShowMessageBox(this, SwText(IdsSwWndHkMissing), SwText(IdsSwWndCaption), MB_OK | MB_ICONWARNING);
        return true;
    }
    return CDataFrame::OnCommand(wParam, lParam);
}

void CStockWatchFrame::RunCommand(UINT id)
{
    // Is -1 without a single selected row. BeginEdit turns that into a new row, and the menu items
    // that need a row are greyed by UpdateCommand.
    const int row = SelectedRow();
    switch (id) {
    case IDC_SWWND_INSERT_SYMBOL: BeginEdit(-1); return;
    case IDC_SWWND_INSERT_LABEL: {
        // The empty title is put in first and then edited as an existing row, so the text is taken
        // as a label, not as a symbol. RowsChanged must come between them to make the row known to
        // the list. Left empty, the row is removed by EndEdit.
        const int at = m_rows.InsertTitle(row, QString());
        RowsChanged();
        BeginEdit(at);
        return;
    }
    case IDC_SWWND_INSERT_BLANK: InsertBlankRow(row); return;
    case IDC_SWWND_EDIT_SYMBOL: BeginEdit(row); return;
    case IDC_SWWND_MOVE_UP: MoveRow(row, row - 1); return;
    case IDC_SWWND_MOVE_DOWN: MoveRow(row, row + 1); return;
    case IDC_SWWND_DELETE_ROW: DeleteRow(row); return;
    case IDC_SWWND_NEW_LIST: NewList(); return;
    case IDC_SWWND_LOAD_LIST: LoadListDialog(); return;
    case IDC_SWWND_SAVE_LIST:
        if (m_listFile.isEmpty())
            SaveListAs();
        else
            SaveList(m_listFile);
        return;
    case IDC_SWWND_SAVE_LIST_AS: SaveListAs(); return;
    case IDC_SWWND_LEVEL_ONE: OpenWindowForRow(IDC_SWWND_LEVEL_ONE); return;
    default: OnWatchCommand(id); return;
    }
}

bool CStockWatchFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && m_pList && hdr->hwndFrom == m_pList->GetSafeHwnd()) {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (hdr->code == NM_RCLICK) {
            ShowContextMenu(m_pList->GetScrollArea()->viewport()->mapToGlobal(nm->ptAction));
            return true;
        }
        // A click is not ended here, so the base class sees it too; right and double clicks are
        // finished once handled.
        if (hdr->code == NM_CLICK && nm->iItem >= 0) {
            CHeaderView* h = m_pList->GetHeaderCtrl() ? m_pList->GetHeaderCtrl()->GetHeaderView() : nullptr;
            if (h && h->logicalIndexAt(nm->ptAction.x()) == 12)
                OnAlertsCellClick(nm->iItem, nm->ptAction.x() - h->sectionViewportPosition(12));
        }
        if (hdr->code == NM_DBLCLK && nm->iItem >= 0) {
            CHeaderView* h = m_pList->GetHeaderCtrl() ? m_pList->GetHeaderCtrl()->GetHeaderView() : nullptr;
            // The column is a logical index, so it names the same column after headings have been
            // dragged; -1 stands for no header.
            OnDoubleClick(nm->iItem, h ? h->logicalIndexAt(nm->ptAction.x()) : -1);
            return true;
        }
    }
    return CDataFrame::OnNotify(wParam, lParam, pResult);
}

bool CStockWatchFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const int key = int(pMsg->wParam);
        // Bit 30 of lParam is set when the key was already down, so a held key does not race
        // through the windows.
        const bool repeat = (pMsg->lParam & 0x40000000) != 0;
        // During an entry only Return, Escape and the window cycling are taken. Hot keys are not
        // tried, so typing a symbol cannot set one off, and other keys go on to the field.
        if (IsEditing()) {
            if (key == VK_RETURN || key == VK_ESCAPE) {
                EndEdit(key == VK_RETURN);
                return true;
            }
            if (!repeat && CycleWindows(pMsg->wParam)) return true;
            return CDataFrame::PreTranslateMessage(pMsg);
        }
        // Esc ends Link Windows first, then a row drag.
        if (CancelLinkOnEscape(*pMsg)) return true;
        if (key == VK_ESCAPE && IsRowDragging()) {
            CancelRowDrag();
            return true;
        }
        if (key == VK_ESCAPE && EndSelectDrag()) return true;
        // Hot keys come before the list's own keys, so one assigned to Delete runs instead of
        // removing a row.
        if (TranslateHotKey(*pMsg)) return true;
        if (!repeat && CycleWindows(pMsg->wParam)) return true;
        switch (key) {
        // Without a single selected row this passes -1, so Return starts a new row.
        case VK_RETURN: BeginEdit(SelectedRow()); return true;
        case VK_INSERT: InsertBlankRow(SelectedRow()); return true;
        case VK_DELETE: DeleteRow(SelectedRow()); return true;
        default: break;
        }
    }
    // A symbol typed on the list starts its entry: in the selected empty row, else in a new row.
    if (pMsg->message == WM_CHAR && !IsEditing() && m_pList && pMsg->hwnd == m_pList->GetSafeHwnd()) {
        const QChar c(char16_t(pMsg->wParam));
        // Letters and digits of any script start an entry, and so does ASCII punctuation from 0x21
        // to 0x7E, such as '.' or '$'. A space does not.
        if (c.isLetterOrNumber() || (c.isPrint() && !c.isSpace() && c.unicode() >= 0x21 && c.unicode() < 0x7F)) {
            const int selected = SelectedRow();
            const CSwRow* row = m_rows.Row(selected);
            BeginEdit(row && !row->IsTitle() && row->m_strDisplay.isEmpty() ? selected : -1, QString(c));
            return true;
        }
    }
    return CDataFrame::PreTranslateMessage(pMsg);
}
