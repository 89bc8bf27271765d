/*
 * Shows the book of brokers as a form with a symbol box and a broker field above a grid, and
 * switches between the brokers of one symbol and the symbols of one broker. SetSymbol and
 * SetBroker drop the old subscriptions and rows, change the mode, rebuild the columns and ask the
 * frame for new data. Replies and trades then come in through the view, which checks them and
 * hands them to the rows. The grid stores no texts and reads them from the rows when it draws.
 * m_columns holds order and widths across mode changes, the settings dialog and the settings file.
 */
#include "windows/alerts/BobView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QWidget>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/JuxHeaderCtrl.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyThemeUtils.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/BobFrame.h"
#include "windows/alerts/BobIds.h"
#include "windows/alerts/BobSettingsDlg.h"

using namespace BobIds;

namespace {

// The strip at the top kept for the form's fields; the grid takes the rest of the height.
constexpr int kBobFormHeight = 40;
// Wide enough for a day's figures of a busy stock (money in the hundreds of millions).
constexpr int kBobDefaultWidths[CBobRows::ColumnCount] = {80, 130, 45, 72, 110, 65, 72, 110, 65, 85, 110, 85};
// The width given to Symbol, Broker Name or Broker Code when the settings hold 0 for it.
constexpr int kBobNameWidth = 70;

bool LeftAligned(int column)
{
    return column == CBobRows::ColSymbol || column == CBobRows::ColBrokerName;
}

} // namespace

// ---------------------------------------------------------------- the grid

CBOBGrid::CBOBGrid(CBobRows& rows) : m_rows(rows), m_header(std::make_unique<CJuxHeaderCtrl>())
{
    // The header is a member of the grid and is handed over as a bare pointer. The rows are held
    // by reference and must outlive the grid.
    SetHeaderCtrl(m_header.get());
}

CBOBGrid::~CBOBGrid() = default;

// LVS_OWNERDATA makes the list virtual: it knows just a row count, set with SetItemCount, and asks
// GetDispInfo for each text.
bool CBOBGrid::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(QString(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, QRect(),
                           parent, int(id)))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    if (auto* area = GetScrollArea()) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return true;
}

void CBOBGrid::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    // A row number that is no longer in the book leaves the text untouched, so a row count that is
    // briefly too high does no harm.
    if (const CBOBRow* row = m_rows.Row(info.item.iItem))
        *info.item.pszText = CBobRows::CellText(*row, info.item.iSubItem, false);
}

// A list reports single cells only if asked at each stage: first for items, then for their
// subitems. Without these two answers the colours below would never be set.
LRESULT CBOBGrid::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    cd.clrText = QColorFromRef(m_text);
    cd.clrTextBk = QColorFromRef(m_back);
    return CDRF_DODEFAULT;
}

bool CBOBGrid::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers)
{
    // The text is built once the mouse has moved far enough to start a drag. An empty text, such
    // as with nothing selected, starts none.
    if (!m_dragStart.Moved(message, point) || !m_dragText) return false;
    const QString text = m_dragText();
    if (text.isEmpty()) return false;
    DoDragText(this, text, DROPEFFECT_COPY);
    return true;
}

// ---------------------------------------------------------------- the view

CBOBView::CBOBView(CBOBFrame& frame) : CFormView(IddBobForm), m_frame(frame), m_grid(m_rows)
{
    for (int i = 0; i < CBobRows::ColumnCount; ++i)
        m_columns[size_t(i)] = CJuxColumn(i, kBobDefaultWidths[i]);
}

CBOBView::~CBOBView()
{
    // The drop target goes first, so that no drop can reach a view being torn down.
    if (m_drop) m_drop->Revoke();
    // ClearAll cancels subscriptions through the frame, so the frame must still be usable when the
    // view is destroyed.
    ClearAll();
}

void CBOBView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // The grid has to exist before its header can be connected and before Layout can place it. Its
    // columns are added later by ApplyColumns.
    m_grid.Create(this, IdwBobGrid);
    if (CHeaderView* header = m_grid.Header()->GetHeaderView()) {
        header->setSectionsClickable(true);
        // sectionClicked reports the logical index, which equals the column type here, so sorting
        // still hits the right column after the user has dragged columns about.
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int column) { SortByColumn(column); });
    }
    MapNotifyMsg(IdwBobGrid, NM_DBLCLK,
                 [this](NMHDR* hdr, LRESULT*) { OnDoubleClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem); });
    // Typing loads nothing; it just recolours the box to show whether its text is the loaded
    // symbol.
    MapNotify(IdcBobSymbol, CBN_EDITCHANGE, [this] { UpdateSymbolLook(); });
    MapNotify(IdcBobSymbol, CBN_SELENDOK, [this] {
        CComboBox* box = SymbolBox();
        if (!box) return;
        const int sel = box->GetCurSel();
        const QString entry = sel >= 0 ? box->GetLBText(sel) : QString();
        // Enter in the box's field also reports its entry: the symbol shown already is not loaded again
        if (!entry.isEmpty() && !(m_rows.SymbolMode() && entry == m_symbol)) SetSymbol(entry);
    });
    m_grid.m_dragText = [this] { return BuildDragText(); };
    // Symbols dropped on the book load the dropped symbol.
    m_drop = std::make_unique<CSymbolDropHandler>([this](CSymbolDragList& list) { return DropSymbols(list); });
    m_drop->Register(this);
    Layout();
}

CSymbolDropTarget* CBOBView::DropTarget() const
{
    return m_drop.get();
}

// In symbol mode the rows are brokers, so the selection is dragged as a plain text table. In
// broker mode the rows are symbols and go out as an encoded symbol list that another book can
// take.
QString CBOBView::BuildDragText() const
{
    if (m_grid.GetSelectedCount() == 0) return QString();
    if (m_rows.SymbolMode()) return BuildCopyText(false);
    CSymbolDragList list;
    for (int i = 0; i < m_rows.Count(); ++i)
        if (m_grid.GetItemState(i, LVIS_SELECTED) && !m_rows.Row(i)->m_symbol.isEmpty())
            list.m_symbols << m_rows.Row(i)->m_symbol;
    return list.m_symbols.isEmpty() ? QString() : list.Encode();
}

QString CBOBView::SymbolDragText() const
{
    if (!m_rows.SymbolMode() || m_symbol.isEmpty()) return QString();
    CSymbolDragList list;
    list.m_symbols << m_symbol;
    return list.Encode();
}

bool CBOBView::DropSymbols(const CSymbolDragList& list)
{
    // Index -1 addresses all items, so a drop clears the whole selection, even when no usable
    // symbol comes with it.
    m_grid.SetItemState(-1, 0, LVIS_SELECTED);
    const QString symbol = CBobRows::DroppedSymbol(list.m_symbols, list.m_secondTexts).trimmed();
    if (symbol.isEmpty()) return false;
    SetSymbol(symbol);
    return true;
}

// Watches the mouse messages of the symbol box and returns true just when a drag was carried out;
// otherwise the message goes on to the box as usual.
bool CBOBView::DragFromSymbolBox(const MSG& msg)
{
    if (msg.message != WM_LBUTTONDOWN && msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) return false;
    CComboBox* box = SymbolBox();
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    QWidget* field = box && box->GetWidget() ? box->GetWidget() : nullptr;
    // The mouse messages may go to a child widget inside the combo box, so descendants count as
    // the box too.
    const bool inBox = field && target && target->GetWidget() &&
                       (target->GetWidget() == field || field->isAncestorOf(target->GetWidget()));
    // only the loaded symbol: a typed text keeps the field's own selection by the mouse
    if (!inBox || SymbolBoxText() != m_symbol) {
        // Feeding in a button release resets the tracker, so a press begun on the loaded symbol
        // cannot turn into a drag after the pointer leaves the box or the text changes.
        m_boxDrag.Moved(WM_LBUTTONUP, msg.pt);
        return false;
    }
    if (!m_boxDrag.Moved(msg.message, msg.pt)) return false;
    const QString text = SymbolDragText();
    if (text.isEmpty()) return false;
    DoDragText(this, text, DROPEFFECT_COPY);
    return true;
}

CComboBox* CBOBView::SymbolBox() const
{
    return GetDlgItemAs<CComboBox>(int(IdcBobSymbol));
}

QString CBOBView::SymbolBoxText() const
{
    CComboBox* box = SymbolBox();
    return box ? box->GetWindowText().trimmed() : QString();
}

QString CBOBView::BrokerFieldText() const
{
    return GetDlgItemText(int(IdcBobBroker)).trimmed();
}

// Must run while the old mode is still set, because SubscribeBrokerSymbols does nothing in symbol
// mode. It must also run before the rows are cleared, since the symbols to cancel are read from
// them.
void CBOBView::ClearAll()
{
    m_frame.SubscribeTrades(m_frame.SubscribedRoot(), false);
    SubscribeBrokerSymbols(false);
    m_rows.Clear();
    m_grid.SetItemCount(0);
}

// Loads a symbol and switches to symbol mode. An empty text means whatever the box already holds,
// which is how Enter in the box uses it.
void CBOBView::SetSymbol(const QString& text)
{
    m_brokerSymbolsSubscribed = false;
    CComboBox* box = SymbolBox();
    // text may refer to a string inside a row, as from OnDoubleClick. It is copied into the box
    // here and must not be read after ClearAll, which destroys the rows; the symbol is read back
    // from the box.
    if (!text.isEmpty() && box) box->SetWindowText(text);
    // The widths are read while the old mode is still set, since the mode decides which columns
    // are hidden for its own reasons.
    RememberColumns();
    // The previous symbol's book of brokers is unregistered too, so that no late answer of it lands here.
    const QString previous = m_frame.SubscribedRoot();
    ClearAll();
    m_frame.SubscribeBookOfBrokers(previous, false);
    m_rows.SetSymbolMode(true);
    m_broker.clear();
    SetDlgItemText(int(IdcBobBroker), QString());
    SetDlgItemText(int(IdcBobBrokerName), QString());
    ApplyColumns();
    const QString symbol = SymbolBoxText();
    if (!symbol.isEmpty()) {
        m_symbol = symbol;
        m_frame.SubscribeTrades(symbol, true);
        m_frame.SubscribeBookOfBrokers(symbol, true);
    }
    // Link groups count from 1; a window in group 0 keeps its symbol to itself.
    if (m_frame.GetLinkGroup() > 0)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), m_frame.GetLinkGroup(), nullptr, &m_frame);
    UpdateSymbolLook();
}

// Switches to broker mode with the code in the broker field. It follows the order of SetSymbol:
// remember the columns, clear under the old mode, cancel the old book, then change the mode.
void CBOBView::SetBroker()
{
    RememberColumns();
    const QString previous = m_frame.SubscribedRoot();
    ClearAll();
    m_frame.SubscribeBookOfBrokers(previous, false);
    m_rows.SetSymbolMode(false);
    m_brokerSymbolsSubscribed = false;
    m_symbol.clear();
    if (CComboBox* box = SymbolBox()) box->SetWindowText(QString());
    ApplyColumns();
    m_broker = BrokerFieldText();
    if (CWnd* field = GetDlgItem(int(IdcBobBroker))) field->SetFocus();
    // The name lookup uses a symbol just for its exchange, so a fixed ".BR" one serves while no
    // symbol is loaded.
    SetDlgItemText(int(IdcBobBrokerName), CBobRows::CacheBrokerName(QStringLiteral("XXX.BR"), m_broker));
    // With an empty field nothing is requested, and the grid stays empty in broker mode.
    if (!m_broker.isEmpty()) m_frame.RequestBrokerSnapshot(m_broker);
    UpdateSymbolLook();
}

// Accepts a reply only if it fits the present mode and its symbol or broker, then updates the rows
// and sorts them again.
void CBOBView::OnBookOfBrokersReply(CQuoteRplyMsg& reply)
{
    const CQuoteItem* first = reply.GetFirstItem();
    if (!first) return;
    // A late answer to an earlier symbol or broker is not this one's.
    if (m_rows.SymbolMode()) {
        QString root, cls;
        COrderEntryWindowOps::SplitShareClass(first->m_Symbol, root, cls);
        // The subscription is kept by root, so the share class is split off before comparing. A
        // reply with the ByBroker bit (64) belongs to the other mode even when the root matches.
        if (root != m_frame.SubscribedRoot() || (reply.m_SpecialInst & CBOBFrame::ByBroker)) return;
    } else if (!(reply.m_SpecialInst & CBOBFrame::ByBroker) ||
               (!first->m_MarketMakerId.isEmpty() && first->m_MarketMakerId != m_broker)) {
        return;
    }
    m_rows.ApplyReply(reply, &CBobRows::CacheBrokerName);
    // The symbols a broker traded are known only from the rows a reply makes, so their trades are
    // subscribed after it. The flag keeps later replies of the same broker from subscribing again.
    if (!m_rows.SymbolMode() && !m_brokerSymbolsSubscribed) {
        SubscribeBrokerSymbols(true);
        m_brokerSymbolsSubscribed = true;
    }
    Resort();
}

void CBOBView::OnQuoteMessage(const CQuoteMsg& msg)
{
    // Trades are ignored until the reply has been seen: it sets the figures outright and would
    // overwrite whatever had been added before it.
    if (!m_frame.ReplySeen()) return;
    // Only the rows change here; the grid is drawn again when Resort or Repaint runs, not for
    // every trade.
    m_rows.AddTrade(msg, m_symbol, m_broker, &CBobRows::CacheBrokerName);
}

void CBOBView::SubscribeBrokerSymbols(bool subscribe)
{
    if (m_rows.SymbolMode()) return;
    m_frame.SubscribeTradesOf(m_rows.Symbols(), subscribe);
}

// Names are stored in the rows when these are created, so a change of the broker codes has to be
// carried into them here.
void CBOBView::RefreshBrokerNames()
{
    m_rows.RefreshNames(&CBobRows::CacheBrokerName, m_symbol);
    if (!m_rows.SymbolMode())
        SetDlgItemText(int(IdcBobBrokerName), CBobRows::CacheBrokerName(QStringLiteral("XXX.BR"), m_broker));
    Repaint();
}

void CBOBView::Resort()
{
    // Until a heading has been clicked no column is chosen and the rows keep the order in which
    // they arrived.
    if (m_sortColumn >= 0) m_rows.Sort(m_sortColumn, m_sortAscending);
    Repaint();
}

void CBOBView::Repaint()
{
    if (m_grid.GetItemCount() != m_rows.Count()) m_grid.SetItemCount(m_rows.Count());
    // The figures can change while the row count stays the same; redrawing makes the virtual list
    // ask for the texts again.
    if (m_rows.Count() > 0) m_grid.RedrawItems(0, m_rows.Count() - 1);
}

// A second click on the same heading turns the order round, and a new column starts ascending. The
// filler column has index 12, equal to ColumnCount, and is refused.
void CBOBView::SortByColumn(int column)
{
    if (column < 0 || column >= CBobRows::ColumnCount) return;
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_grid.Header()->SetSortColumn(column);
    m_grid.Header()->SetSortAscending(m_sortAscending);
    Resort();
    if (CHeaderView* header = m_grid.Header()->GetHeaderView()) header->viewport()->update();
}

// Switches between the two views: a broker's row opens what that broker traded, and a symbol's row
// opens the brokers of that symbol.
void CBOBView::OnDoubleClick(int item)
{
    const CBOBRow* row = m_rows.Row(item);
    if (!row) return;
    if (m_rows.SymbolMode()) {
        // The code is copied into the field first, because SetBroker clears the rows and this row
        // with them.
        SetDlgItemText(int(IdcBobBroker), row->m_brokerCode);
        SetBroker();
    } else {
        SetSymbol(row->m_symbol);
    }
}

// ---------------------------------------------------------------- columns

QString CBOBView::Heading(int column)
{
    return column >= 0 && column < CBobRows::ColumnCount ? LoadResString(IdsBobColSymbol + UINT(column)) : QString();
}

// Reads the order and widths the user has set in the grid back into m_columns, which is in display
// order. Call it before changing the mode or rebuilding the columns, or those changes are lost.
void CBOBView::RememberColumns()
{
    CJuxHeaderCtrl* header = m_grid.Header();
    // Before the first ApplyColumns the grid has no columns, and reading it would replace the
    // stored widths with nothing useful.
    if (m_grid.GetColumnCount() < CBobRows::ColumnCount) return;
    const std::vector<int> order = header->GetOrderArray();
    std::array<CJuxColumn, CBobRows::ColumnCount> columns = m_columns;
    std::array<int, CBobRows::ColumnCount> kept{};
    for (const CJuxColumn& c : m_columns)
        kept[size_t(c.m_nId)] = c.m_nWidth;
    for (size_t i = 0; i < columns.size(); ++i) {
        // The header lists column types in display order. A place without a usable entry, such as
        // the filler's, falls back to its own index.
        const int id = i < order.size() && order[i] < CBobRows::ColumnCount ? order[i] : int(i);
        const bool modeHidden =
            (m_rows.SymbolMode() && id == CBobRows::ColSymbol) ||
            (!m_rows.SymbolMode() && (id == CBobRows::ColBrokerName || id == CBobRows::ColBrokerCode));
        // a column the mode hides keeps the width it had when shown
        const int width = modeHidden ? kept[size_t(id)] : (header->IsItemHidden(id) ? 0 : m_grid.GetColumnWidth(id));
        columns[i] = CJuxColumn(id, std::max(0, width));
    }
    m_columns = columns;
}

// Rebuilds the grid's columns from m_columns for the present mode. Needed after each change of
// mode, order or widths.
void CBOBView::ApplyColumns()
{
    while (m_grid.DeleteColumn(0)) {
    }
    std::array<int, CBobRows::ColumnCount> width{};
    std::vector<int> order;
    for (const CJuxColumn& c : m_columns) {
        width[size_t(c.m_nId)] = c.m_nWidth;
        order.push_back(c.m_nId);
    }
    // Columns are inserted in type order whatever the display order, so a column's index is its
    // type; cell texts, sorting and hiding depend on that. The display order is set separately
    // below. A hidden column goes in 1 wide and is then hidden through the header.
    for (int id = 0; id < CBobRows::ColumnCount; ++id)
        m_grid.InsertColumn(id, Heading(id), LeftAligned(id) ? LVCFMT_LEFT : LVCFMT_RIGHT,
                            std::max(1, width[size_t(id)]));
    m_grid.InsertColumn(CBobRows::ColumnCount, QString(), LVCFMT_LEFT, 20); // the filler
    order.push_back(CBobRows::ColumnCount);
    CJuxHeaderCtrl* header = m_grid.Header();
    header->SetOrderArray(order);
    for (int id = 0; id < CBobRows::ColumnCount; ++id) {
        const bool modeHidden =
            (m_rows.SymbolMode() && id == CBobRows::ColSymbol) ||
            (!m_rows.SymbolMode() && (id == CBobRows::ColBrokerName || id == CBobRows::ColBrokerCode));
        // A column is hidden either by the mode or by a stored width of 0. The mode's hiding
        // leaves the width in m_columns alone, so the column comes back at its old size.
        header->HideItem(id, modeHidden || width[size_t(id)] <= 0);
    }
    header->SetSortColumn(m_sortColumn);
    header->SetSortAscending(m_sortAscending);
    header->SetOwnerDraw(true);
    header->StretchLastColumn();
    m_grid.SetItemCount(m_rows.Count());
}

// Builds a heading line and one line per row, with tabs between cells and visible columns in
// display order. An empty cell becomes one blank, so "A", "" and "5" give A, tab, blank, tab, 5.
QString CBOBView::BuildCopyText(bool all) const
{
    std::vector<int> shown;
    // The order also holds the filler's index, which the range test leaves out.
    for (int id : m_grid.Header()->GetOrderArray())
        if (id >= 0 && id < CBobRows::ColumnCount && !m_grid.Header()->IsItemHidden(id)) shown.push_back(id);
    QStringList heading;
    for (int id : shown)
        heading << Heading(id);
    QString text = heading.join(u'\t') + QStringLiteral("\r\n");
    for (int i = 0; i < m_rows.Count(); ++i) {
        if (!all && !m_grid.GetItemState(i, LVIS_SELECTED)) continue;
        QStringList cells;
        for (int id : shown) {
            const QString cell = CBobRows::CellText(*m_rows.Row(i), id, true);
            cells << (cell.isEmpty() ? QStringLiteral(" ") : cell);
        }
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

void CBOBView::CopySelection()
{
    if (m_grid.GetSelectedCount() > 0) QApplication::clipboard()->setText(BuildCopyText(false));
}

void CBOBView::SelectAll()
{
    for (int i = 0; i < m_rows.Count(); ++i)
        m_grid.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

bool CBOBView::ExportToFile(const QString& path, bool all)
{
    const QString caption = LoadResString(IDS_WND_BROKERS_BOOK);
    const QString text = BuildCopyText(all);
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // Each character is written as two bytes, low byte first, with no byte order mark in front:
    // "A" (0x0041) becomes 41 00.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    if (!RegularFile::WriteAll(path, bytes)) {
        ShowMessageBox(&m_frame, LoadResString(IdsBobExportFailed), caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    ShowMessageBox(&m_frame, LoadResString(IdsBobExported), caption, MB_OK | MB_ICONINFORMATION);
    return true;
}

void CBOBView::RunExport(bool all)
{
    CFileDialog dlg(false, QStringLiteral(".txt"), QStringLiteral("./.txt"),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsBobExportFilter), this);
    if (dlg.DoModal() != IDOK) return;
    // This marks the rows on screen; the export itself goes by the all flag and not by the
    // selection.
    if (all) SelectAll();
    ExportToFile(dlg.GetPathName(), all);
}

// ---------------------------------------------------------------- settings

void CBOBView::LoadSettings(const QString& section, const QString& file)
{
    m_grid.m_back = ReadBuildColor(section, u"BackColor", "0 0 0", "24 24 24", file);
    m_grid.m_text = ReadBuildColor(section, u"TextColor", "255 255 255", "230 230 230", file);
    m_hasFont = AlertsShared::ReadListFont(section, file, m_font);
    std::array<CJuxColumn, CBobRows::ColumnCount> read;
    for (int i = 0; i < CBobRows::ColumnCount; ++i)
        read[size_t(i)] = CJuxColumn(i, 0);
    CSettingsStore::ReadColumnOrder(section, QStringLiteral("Columns"), QString(), file, read.data(),
                                    CBobRows::ColumnCount);
    // an order naming a column twice or out of range is not taken
    const bool valid = AlertsShared::EachColumnOnce(read.data(), CBobRows::ColumnCount);
    // The default widths are looked up by type, since the entries are now in display order. If the
    // order is refused, the columns go back to type order.
    for (int i = 0; i < CBobRows::ColumnCount; ++i) {
        if (!valid) read[size_t(i)].m_nId = i;
        read[size_t(i)].m_nWidth = kBobDefaultWidths[read[size_t(i)].m_nId];
    }
    // Saved widths are read into the columns in the order just loaded, so they are skipped when
    // that order was refused.
    if (valid)
        CSettingsStore::ReadColumnWidths(section, QStringLiteral("ColWidths"), file, read.data(),
                                         CBobRows::ColumnCount);
    for (CJuxColumn& c : read) {
        // A negative width takes the column's default and a large one is cut to 4000. A 0 stays 0
        // and hides the column, except for the first three types, which get 70.
        int w = c.m_nWidth < 0 ? kBobDefaultWidths[c.m_nId] : std::min(c.m_nWidth, 4000);
        // the three columns a mode hides are always kept
        if (c.m_nId <= CBobRows::ColBrokerCode && w <= 0) w = kBobNameWidth;
        c.m_nWidth = w;
    }
    m_columns = read;
    ApplyColumns();
    ApplyColours();
}

void CBOBView::SaveSettings(const QString& section, const QString& file)
{
    // Takes over what the user has dragged or resized since the columns were last applied, so that
    // it is saved too.
    RememberColumns();
    WriteIniColor(section, SkinKey(u"BackColor"), m_grid.m_back & 0xFFFFFF, file);
    WriteIniColor(section, SkinKey(u"TextColor"), m_grid.m_text & 0xFFFFFF, file);
    if (m_hasFont) AlertsShared::WriteListFont(section, file, m_font);
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("Columns"), file, m_columns.data(), CBobRows::ColumnCount);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("ColWidths"), file, m_columns.data(),
                                      CBobRows::ColumnCount, true);
}

void CBOBView::ApplyColours()
{
    m_grid.SetColours(QColorFromRef(m_grid.m_text), QColorFromRef(m_grid.m_back), QColor(230, 230, 230),
                      QColor(64, 64, 96), QColorFromRef(BuildColor(RGB(45, 45, 45), RGB(64, 64, 64))));
    m_grid.SetBkColor(QColorFromRef(m_grid.m_back));
    AlertsShared::ApplyGridHeadingColours(*m_grid.Header());
    AlertsShared::ApplyListFont(m_grid, *m_grid.Header(), m_hasFont, m_font, true);
    Repaint();
}

void CBOBView::RunSettings()
{
    // The dialog lists the columns in their present order, so the grid's state is read first.
    RememberColumns();
    CBOBSettingsDlg dlg(&m_frame);
    dlg.m_back = m_grid.m_back;
    dlg.m_text = m_grid.m_text;
    dlg.m_hasFont = m_hasFont;
    // With no font of its own, the window offers the font the grid is drawn with as the starting
    // point for a choice.
    dlg.m_font = m_hasFont ? m_font : (m_grid.GetWidget() ? m_grid.GetWidget()->font() : QFont());
    dlg.m_defaultFont = QFont(); // the program's font
    dlg.m_columns = m_columns;
    if (DoModalDialog(dlg) != IDOK) return;
    m_grid.m_back = dlg.m_back;
    m_grid.m_text = dlg.m_text;
    m_hasFont = dlg.m_hasFont;
    if (m_hasFont) m_font = dlg.m_font;
    m_columns = dlg.m_columns;
    // The columns are applied before saving because the view's SaveSettings reads them back from
    // the grid; the other way round, the old layout would replace the new choices.
    ApplyColumns();
    ApplyColours();
    m_frame.SaveSettings(m_frame.m_strSection);
}

// Colours the symbol box by whether its text is the loaded symbol. It must run after every change
// of the text or of the subscribed root.
void CBOBView::UpdateSymbolLook()
{
    CComboBox* box = SymbolBox();
    if (!box || !box->GetWidget()) return;
    // the box's text as loaded: its root (a share class is not part of the subscribed root)
    QString root, cls;
    COrderEntryWindowOps::SplitShareClass(SymbolBoxText(), root, cls);
    const bool loaded = root == m_frame.SubscribedRoot();
    // The last state is remembered so that the field is not recoloured on each keystroke.
    if (int(loaded) == m_symbolLook) return;
    m_symbolLook = int(loaded);
    // the dark theme's window colour, or its highlight
    const QColor colour = QColorFromRef(GetDarkThemeColor(loaded ? 5 : 13));
    SetFieldColour(box->GetWidget(), colour);
}

void CBOBView::Layout()
{
    QWidget* self = GetWidget();
    QWidget* grid = m_grid.GetWidget();
    if (!self || !grid) return;
    // A window lower than the form strip gives a grid height of 0, never a negative one.
    grid->setGeometry(0, kBobFormHeight, self->width(), std::max(0, self->height() - kBobFormHeight));
}

// A key press may go to the edit field inside a combo box and not to the box itself, so a
// descendant of the control counts as well.
bool CBOBView::IsForControl(const MSG& msg, UINT id) const
{
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    CWnd* w = GetDlgItem(int(id));
    return w && target &&
           (target == w ||
            (w->GetWidget() && target->GetWidget() && w->GetWidget()->isAncestorOf(target->GetWidget())));
}

bool CBOBView::PreTranslateMessage(MSG* pMsg)
{
    // Mouse drags are tried first; a message that ends in a drag is used up and must not reach the
    // box.
    if (DragFromSymbolBox(*pMsg)) return true;
    // Esc ends Link Windows mode (before the form takes it as its Cancel).
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE)) {
        CWindowManager* manager = CWindowManager::Get();
        if (manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
    }
    // Bit 30 of lParam is set when the key was already down, so holding Enter loads the symbol or
    // broker once and not on every repeat.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000) && pMsg->wParam == VK_RETURN) {
        const auto within = [&](UINT id) { return IsForControl(*pMsg, id); };
        if (within(IdcBobSymbol)) {
            SetSymbol(QString());
            return true;
        }
        if (within(IdcBobBroker)) {
            SetBroker();
            return true;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CBOBView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    // The base class handles the resize first; the grid is then fitted to the size the view has
    // now.
    Layout();
}
