/*
 * Shows the locate rows in an owner-data list under a request form, and sends the form as an
 * order. The list holds no texts: it asks the rows by index while painting, so each change of the
 * rows has to be followed by a refresh. Changes that move rows run in three steps: marks are
 * taken, the rows change, then RefreshList puts the selection and focus back. Column widths and
 * order are kept in members that LoadSettings fills, BuildColumns applies and SaveSettings reads
 * back from the header.
 */
#include "windows/alerts/LocateView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "controls/JuxHeaderCtrl.h"
#include "controls/ReportPrint.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "app/settings/SettingsStore.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragDrop.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/UpDown.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/LocateFrame.h"
#include "windows/alerts/LocateIds.h"

using namespace LocateIds;

namespace {

// In the order of the rows' column enum, since the titles are looked up by column number. The
// filler has no entry.
constexpr UINT kLmTitles[CLocateRows::DataColumns] = {IdsLmColTime,    IdsLmColStatus,    IdsLmColSym,
                                                      IdsLmColRqstQty, IdsLmColLocateQty, IdsLmColPrice,
                                                      IdsLmColAcct,    IdsLmColDest,      IdsLmColUser};

bool RightAligned(int column)
{
    return column == CLocateRows::ColRqstQty || column == CLocateRows::ColLocateQty;
}

// Space-separated numbers into values (at most N, the rest kept); negative ones skipped when asked.
template <size_t N> void ReadList(const QString& text, std::array<int, N>& values, int low, int high)
{
    // Looks at 200 characters at most, and runs of blanks count as one separator.
    const QStringList p = text.left(200).simplified().split(u' ', Qt::SkipEmptyParts);
    for (size_t i = 0; i < N && int(i) < p.size(); ++i) {
        bool ok = false;
        const int v = p[int(i)].toInt(&ok);
        // A bad entry leaves the value at its place as it was and the later ones keep their
        // places. With a range of 0 to 2000, "60 x 5000 80" sets the first and fourth values only.
        if (ok && v >= low && v <= high) values[i] = v;
    }
}

template <size_t N> QString ListText(const std::array<int, N>& values)
{
    QStringList p;
    for (int v : values)
        p << QString::number(v);
    return p.join(u' ');
}

} // namespace

// ---------------------------------------------------------------- the list

CLocateList::CLocateList(CLocateRows& rows) : m_rows(rows), m_header(std::make_unique<CJuxHeaderCtrl>())
{
    SetHeaderCtrl(m_header.get());
}

CLocateList::~CLocateList() = default;

// Copies the sort state from the rows to the header, so call it after the rows have been sorted.
void CLocateList::ShowSort()
{
    m_header->SetSortColumn(m_rows.SortColumn());
    m_header->SetSortAscending(m_rows.SortAscending());
    if (CHeaderView* header = m_header->GetHeaderView()) header->viewport()->update();
}

bool CLocateList::Create(CWnd* parent, UINT id)
{
    // With LVS_OWNERDATA the control knows only a row count and the state of each index.
    // GetDispInfo supplies the texts.
    if (!CListCtrl::Create(
            QString(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
            QRect(), parent, int(id)))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    SetBkColor(QColor(0x18, 0x18, 0x18));
    return true;
}

void CLocateList::GetDispInfo(NMLVDISPINFO& info)
{
    if (info.item.pszText) *info.item.pszText = m_rows.Text(info.item.iItem, info.item.iSubItem);
}

LRESULT CLocateList::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // Each stage has to ask for the next: the list's pre-paint asks for items, and an item's asks
    // for its cells and for a call after painting. Without these answers the cell colours and the
    // grid below would not be reached.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        // Drawn after the row's cells, so that their backgrounds do not cover the lines.
        if (cd.nmcd.hdc) PaintGridLines(*cd.nmcd.hdc, cd.nmcd.rc);
        return CDRF_DODEFAULT;
    }
    const int item = int(cd.nmcd.dwItemSpec);
    cd.clrText = QColor(0xE6, 0xE6, 0xE6);
    cd.clrTextBk = item % 2 ? QColor(0x0C, 0x0C, 0x0C) : QColor(0x18, 0x18, 0x18);
    // A row without its order keeps the plain text colour.
    if (cd.iSubItem == CLocateRows::ColStatus)
        if (const CLocateRow* row = m_rows.At(item); row && row->m_order)
            cd.clrText = QColorFromRef(OrderRecordOps::OrderColour(*row->m_order, 100));
    return CDRF_DODEFAULT;
}

void CLocateList::PaintGridLines(QPainter& p, const QRect& row)
{
    CHeaderView* header = GetHeaderCtrl() ? GetHeaderCtrl()->GetHeaderView() : nullptr;
    if (!header) return;
    p.save();
    p.setPen(QPen(QColorFromRef(GridColour), 1));
    // a line at each shown column's left edge, the first one's 4 pixels further left
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) continue;
        // A first column at position 0 would put its line at -4, so it is held at 0.
        const int x = std::max(0, header->sectionViewportPosition(c) - (header->visualIndex(c) == 0 ? 4 : 0));
        p.drawLine(x, row.top() - 1, x, row.bottom() - 1);
    }
    p.drawRect(row.adjusted(0, -1, -1, -1));
    p.restore();
}

bool CLocateList::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers)
{
    // The drag tracker is asked first, so it sees the mouse messages even when nothing is
    // selected.
    if (!m_dragStart.Moved(message, point) || GetSelectedCount() == 0 || !m_dragText) return false;
    const QString text = m_dragText();
    if (text.isEmpty()) return false;
    DoDragText(this, text, DROPEFFECT_COPY);
    return true;
}

// ---------------------------------------------------------------- the view

CLocateView::CLocateView(CLocateFrame& frame) : CFormView(IddLmForm), m_frame(frame), m_list(m_rows) {}

CLocateView::~CLocateView() = default;

void CLocateView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_qty.SubclassDlgItem(int(IdcLmQty), this);
    m_qty.SetArrowKeyStep(true);
    m_qty.SetMin(0);
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // A missing or non-positive increment in the settings gives steps of 100.
    m_qty.SetStep(store && store->m_QtyInc > 0 ? store->m_QtyInc : 100);
    // the spin's position stays off its ends, so that both arrows always step
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(int(IdcLmQtySpin))) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    MapNotifyMsg(IdcLmQtySpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        StepQuantity(reinterpret_cast<const NMUPDOWN*>(hdr)->iDelta);
        if (result) *result = 0;
    });
    m_symbol.SubclassDlgItem(int(IdcLmSymbol), this);
    m_list.Create(this, IdwLmList);
    // Dragging and copying use the same text.
    m_list.m_dragText = [this] { return SelectionText(); };
    if (CHeaderView* header = m_list.GetHeaderCtrl() ? m_list.GetHeaderCtrl()->GetHeaderView() : nullptr) {
        header->setSectionsClickable(true);
        // The header is also the connection's context object, so the connection ends with it.
        // Clicks on the filler column are ignored.
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int logical) {
            if (logical >= 0 && logical < CLocateRows::DataColumns) SortBy(logical);
        });
    }
    FillAccounts();
    FillDestinations();
    MapCommand(IdcLmSendButton, [this] { Send(); });
    MapNotifyMsg(IdwLmList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OpenHistory(); });
    MapNotifyMsg(IdwLmList, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        QAbstractScrollArea* area = m_list.GetScrollArea();
        // The click point is relative to the list's viewport, while the menu wants screen
        // coordinates.
        if (area) ShowRowMenu(area->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction));
    });
    // There are no columns yet, so this places the list only. BuildColumns calls it again to size
    // the filler.
    Layout();
}

CComboBox* CLocateView::Combo(UINT id) const
{
    return GetDlgItemAs<CComboBox>(int(id));
}

void CLocateView::StepQuantity(int delta)
{
    if (delta != 0) m_qty.Step(delta, 0, 100);
}

// The typed text is kept across the refill, even when its account is no longer offered. Check
// judges it when the request is sent.
void CLocateView::FillAccounts()
{
    CComboBox* box = Combo(IdcLmAccount);
    if (!box) return;
    const QString text = box->GetWindowText();
    box->ResetContent();
    // The list widens to its longest account (with room for a scroll bar).
    const std::vector<QString> accounts = LocateAccounts(GlobalCache());
    for (const QString& acct : accounts)
        box->AddString(acct);
    box->WidenDropTo(QStringList(accounts.begin(), accounts.end()));
    box->SetWindowText(text);
}

void CLocateView::FillDestinations()
{
    CComboBox* box = Combo(IdcLmDest);
    if (!box) return;
    const QString text = box->GetWindowText();
    box->ResetContent();
    for (const QString& dest : LocateDestinations(GlobalCache()))
        box->AddString(dest);
    box->SetWindowText(text);
}

// A combo box that cannot be found leaves its text empty.
CLocateRequest CLocateView::FormValues() const
{
    CLocateRequest r;
    // in the user's thousands separator, as the quantity edit groups it
    r.m_qty = CQtyEdit::ParseUserQty(GetDlgItemText(int(IdcLmQty)));
    for (auto [id, field] : {std::pair{IdcLmSymbol, &r.m_symbol}, std::pair{IdcLmAccount, &r.m_account},
                             std::pair{IdcLmDest, &r.m_destination}})
        if (CComboBox* box = Combo(id)) *field = box->GetWindowText();
    return r;
}

void CLocateView::SetFormValues(const CLocateRequest& values)
{
    SetDlgItemText(int(IdcLmQty), QString::number(values.m_qty));
    for (auto [id, field] : {std::pair{IdcLmSymbol, &values.m_symbol}, std::pair{IdcLmAccount, &values.m_account},
                             std::pair{IdcLmDest, &values.m_destination}})
        if (CComboBox* box = Combo(id)) box->SetWindowText(*field);
}

// Sends the form once: connection, checks, message, then the after-work. False means nothing was
// sent, either without a connection or because a check failed and the user was told.
bool CLocateView::Send()
{
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    COrderEntryWindowOps::COrigin origin;
    COrderMsg probe;
    // The probe is thrown away. It is stamped only to learn early whether sending is possible, so
    // that without a connection no warning about the fields appears.
    if (!ops.StampOrigin(probe, origin, false)) return false; // no data-server connection: nothing happens
    CLocateRequest request = FormValues();
    CLocateRequest::Field focus = CLocateRequest::None;
    if (const int text = request.Check(GlobalCache(), focus)) {
        ShowMessageBox(&m_frame, LoadResString(UINT(text)), LoadResString(IDS_WND_LOCATE_MONITOR),
                       MB_OK | MB_ICONWARNING);
        // Indexed by the request's Field enum, so both must keep the same order: Account is 3 and
        // finds IdcLmAccount.
        static const UINT ids[] = {0, IdcLmQty, IdcLmSymbol, IdcLmAccount, IdcLmDest};
        if (CWnd* w = GetDlgItem(int(ids[focus]))) w->SetFocus();
        return false;
    }
    SetFormValues(request); // the trimmed texts stay
    COrderMsg order;
    request.Build(order, StationRights().m_cmdInfo.m_bMgr);
    // The real message needs its own stamp, which can still fail.
    if (!ops.StampOrigin(order, origin, false)) return false;
    // Set after the stamp, so these values stand whatever it wrote.
    order.m_SourceThreadId = m_frame.ReceiverId();
    order.m_OriginPid = StationRights().m_cmdInfo.m_strPid;
    order.m_OriginHostName = origin.hostName;
    order.m_OriginIp = origin.ip;
    ops.SendToServer(order);
    // Reached only once the order has been handed over, so a refused request adds no recent
    // symbol.
    m_symbol.AddRecentSymbol();
    m_qty.SetFocus();
    return true;
}

// ---------------------------------------------------------------- rows

CLocateView::CMarks CLocateView::TakeMarks() const
{
    // By row, not by index: the list's states are by index and a count change clears them.
    CMarks marks;
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
        marks.selected.push_back(m_rows.At(i));
    // With no focused item the index is -1, for which At gives null.
    marks.focused = m_rows.At(m_list.GetNextItem(-1, LVNI_FOCUSED));
    return marks;
}

// The marks may name rows that no longer exist. Their pointers are only compared with the listed
// ones and not followed, so such a mark is simply dropped.
void CLocateView::RefreshList(const CMarks& marks)
{
    // The count is set before the states, since changing it clears them. With a row added on top,
    // the row selected at index 1 is found and selected again at index 2.
    m_list.SetItemCount(m_rows.Count());
    const int focus = m_list.GetNextItem(-1, LVNI_FOCUSED);
    // A focus left on the old index would now sit on another row.
    if (focus >= 0) m_list.SetItemState(focus, 0, LVIS_FOCUSED);
    if (const int f = m_rows.IndexOfRow(marks.focused); marks.focused && f >= 0)
        m_list.SetItemState(f, LVIS_FOCUSED, LVIS_FOCUSED);
    for (const CLocateRow* row : marks.selected)
        if (const int at = m_rows.IndexOfRow(row); row && at >= 0) m_list.SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
    m_list.RedrawItems(0, std::max(0, m_rows.Count() - 1));
    m_frame.RefreshCounts();
}

// For use after a load, when the earlier rows are freed and marks would find nothing.
void CLocateView::RefreshList()
{
    RefreshList(CMarks());
}

void CLocateView::LoadRows()
{
    m_frame.SetLoaded(m_rows.Load(GlobalCache()));
    RefreshList();
    // The first row is selected only when the list has no selection.
    if (m_rows.Count() > 0 && m_list.GetNextItem(-1, LVNI_SELECTED) < 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CLocateView::ApplyUpdate(const COrderUpdateMsg& update, COrderUpdateItem* cached)
{
    // Must come before the update: afterwards the list's indexes no longer match the rows.
    const CMarks marks = TakeMarks();
    const CLocateRows::Change change = m_rows.Update(update, cached, GlobalCache());
    if (change == CLocateRows::Change::None) return;
    if (change == CLocateRows::Change::Updated) {
        // The update has already moved a row from its TempId to its record id, so this key finds
        // it.
        const int at = m_rows.IndexOf(CLocateRows::KeyOf(update.m_RecordId, update.m_TempId));
        // The row has not moved, so repainting it alone is enough and the selection is untouched.
        // The counts are not refreshed here; the frame's two-second tick does that.
        if (at >= 0) m_list.Update(at);
        return;
    }
    RefreshList(marks);
}

// Used before the cache replaces its orders. The repaint shows the same number of rows with empty
// cells, and the selection stays.
void CLocateView::DetachRows()
{
    const CMarks marks = TakeMarks();
    m_rows.Detach();
    RefreshList(marks);
}

// The selection follows the rows to their new places instead of staying on the old indexes.
void CLocateView::SortBy(int column)
{
    const CMarks marks = TakeMarks();
    m_rows.SortBy(column);
    m_list.ShowSort();
    RefreshList(marks);
}

void CLocateView::ShowRowMenu(QPoint at)
{
    CMenu menu;
    // The frame owns the menu, so the chosen command goes to it and not to this view.
    if (CMenu* popup = menu.LoadMenu(IdrLmRowMenu) ? menu.GetSubMenu(0) : nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x(), at.y(), &m_frame);
}

// A double click on the form's own surface opens the history of the selected row as well.
void CLocateView::OnLButtonDblClk(UINT flags, QPoint point)
{
    CFormView::OnLButtonDblClk(flags, point);
    OpenHistory();
}

// Gives -1 when several rows are selected, so that the history is not opened for an arbitrary one.
int CLocateView::SelectedRow() const
{
    return m_list.GetSelectedCount() == 1 ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

QString CLocateView::SelectionText() const
{
    QStringList lines;
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED)) {
        QStringList cells;
        // The filler is included, so each line ends in a tab followed by an empty cell.
        for (int c = 0; c < CLocateRows::ColumnCount; ++c)
            cells << m_rows.Text(i, c);
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

void CLocateView::CopySelection()
{
    // With nothing selected the clipboard keeps its contents.
    if (m_list.GetSelectedCount() > 0) QApplication::clipboard()->setText(SelectionText());
}

void CLocateView::SelectAll()
{
    for (int i = 0; i < m_rows.Count(); ++i)
        m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CLocateView::OpenHistory()
{
    // An index of -1 gives a null row, so no selection or a multiple one does nothing.
    const CLocateRow* row = m_rows.At(SelectedRow());
    if (row && row->m_order) OrderEntryWindowOps().OpenOrderHistoryWindow(row->m_order->m_RecordId, 0, 'B');
}

// Uses the stored widths and order, so the settings must be loaded first. Old columns are removed,
// so it can be called again.
void CLocateView::BuildColumns()
{
    while (m_list.GetColumnCount() > 0)
        m_list.DeleteColumn(0);
    for (int c = 0; c < CLocateRows::DataColumns; ++c)
        m_list.InsertColumn(c, LoadResString(kLmTitles[c]), RightAligned(c) ? LVCFMT_RIGHT : LVCFMT_LEFT,
                            m_widths[size_t(c)]);
    m_list.InsertColumn(CLocateRows::ColFiller, QString(), LVCFMT_LEFT, 70);
    if (CHeaderView* header = m_list.GetHeaderCtrl() ? m_list.GetHeaderCtrl()->GetHeaderView() : nullptr) {
        // The saved order of the nine data columns; the filler stays last.
        for (int place = 0; place < CLocateRows::DataColumns; ++place) {
            const int logical = m_order[size_t(place)];
            if (logical < 0 || logical >= CLocateRows::DataColumns) continue;
            // Places are filled from the left, and a later move does not disturb those already
            // filled. For a saved order starting 2 0 1, column 2 goes to the front; 0 and 1 then
            // already stand at places 1 and 2.
            header->moveSection(header->visualIndex(logical), place);
        }
    }
    m_list.Header()->SetOwnerDraw(true);
    m_list.ShowSort();
    Layout();
}

// Widths that are missing or out of range keep their present values. The form's values are set but
// not checked; that waits for sending.
void CLocateView::LoadSettings(const QString& section, const QString& file)
{
    ReadList(Ini::ReadString(section, QStringLiteral("OrderWidths"), {}, file), m_widths, 0, 2000);
    // Starts from the natural order, which fills in for missing entries. A saved text of just "3"
    // becomes 3 1 2 3 4 and so on; column 3 repeats, so the whole order is refused and m_order
    // stays as it was.
    std::array<int, CLocateRows::DataColumns> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
    ReadList(Ini::ReadString(section, QStringLiteral("OrderCols"), {}, file), order, 0, CLocateRows::DataColumns - 1);
    // A repeated column would lose another: the saved order holds each once or is not taken.
    std::array<bool, CLocateRows::DataColumns> seen{};
    bool valid = true;
    for (int c : order)
        valid = valid && !std::exchange(seen[size_t(c)], true);
    // The entries index the seen table directly, which works because ReadList lets through only 0
    // to 8.
    if (valid) m_order = order;
    QFont font;
    if (AlertsShared::ReadListFont(section, file, font) && m_list.GetWidget()) m_list.GetWidget()->setFont(font);
    CLocateRequest values;
    values.m_qty = std::clamp(Ini::ReadInt(section, QStringLiteral("Quantity"), 0, file), 0, 99999999);
    values.m_symbol = Ini::ReadString(section, QStringLiteral("Symbol"), {}, file).left(512);
    values.m_account = Ini::ReadString(section, QStringLiteral("Account"), {}, file).left(512);
    values.m_destination = Ini::ReadString(section, QStringLiteral("Destination"), {}, file).left(512);
    SetFormValues(values);
}

// Reads the widths and the order from the live header into the members first, so that they hold
// what the user last set.
void CLocateView::SaveSettings(const QString& section, const QString& file)
{
    for (int c = 0; c < CLocateRows::DataColumns; ++c)
        m_widths[size_t(c)] = m_list.GetColumnWidth(c);
    if (CHeaderView* header = m_list.GetHeaderCtrl() ? m_list.GetHeaderCtrl()->GetHeaderView() : nullptr) {
        int place = 0;
        for (int visual = 0; visual < header->count() && place < CLocateRows::DataColumns; ++visual) {
            const int logical = header->logicalIndex(visual);
            // Only data columns use up a place, so the order comes out as nine entries wherever
            // the filler stands.
            if (logical >= 0 && logical < CLocateRows::DataColumns) m_order[size_t(place++)] = logical;
        }
    }
    Ini::WriteString(section, QStringLiteral("OrderWidths"), ListText(m_widths), file);
    Ini::WriteString(section, QStringLiteral("OrderCols"), ListText(m_order), file);
    if (m_list.GetWidget()) AlertsShared::WriteListFont(section, file, m_list.GetWidget()->font());
    // Saved as typed, including a request that would fail the checks.
    const CLocateRequest values = FormValues();
    Ini::WriteString(section, QStringLiteral("Quantity"), QString::number(values.m_qty), file);
    Ini::WriteString(section, QStringLiteral("Symbol"), values.m_symbol, file);
    Ini::WriteString(section, QStringLiteral("Account"), values.m_account, file);
    Ini::WriteString(section, QStringLiteral("Destination"), values.m_destination, file);
}

// Columns follow their fixed numbers, not the order the user dragged them to.
ReportPrint::CReport CLocateView::MakeReport(bool selection) const
{
    ReportPrint::CReport report;
    report.title = LoadResString(IDS_WND_LOCATE_MONITOR);
    report.heading = LoadResString(selection ? IdsLmReportSelected : IdsLmReportAll);
    report.trader = StationRights().m_cmdInfo.m_strPid;
    if (m_list.GetWidget()) report.screenFont = m_list.GetWidget()->font();
    for (int c = 0; c < CLocateRows::DataColumns; ++c) {
        report.titles << LoadResString(kLmTitles[c]);
        report.widths.push_back(m_list.GetColumnWidth(c));
        report.alignments.push_back(RightAligned(c) ? Qt::AlignRight : Qt::AlignLeft);
    }
    for (int i = 0; i < m_rows.Count(); ++i)
        if (!selection || m_list.GetItemState(i, LVIS_SELECTED)) report.rows.push_back(i);
    // The texts are fetched when the report asks, by list index and through this view. The report
    // is therefore good only while the view lives and the rows keep their places.
    report.cell = [this](int row, int column) { return m_rows.Text(row, column); };
    return report;
}

// Puts the list below the quantity field and gives the filler the width that is left. It returns
// early while a needed widget does not exist yet.
void CLocateView::Layout()
{
    QWidget* self = GetWidget();
    CWnd* qty = GetDlgItem(int(IdcLmQty));
    QWidget* list = m_list.GetWidget();
    if (!self || !qty || !qty->GetWidget() || !list) return;
    const QRect q = qty->GetWidget()->geometry();
    // QRect's bottom is the last pixel inside, hence the extra 1. A field at y 5 with height 20
    // has bottom 24, so the list starts at 27.
    const int top = q.bottom() + 1 + 2;
    list->setGeometry(2, top, std::max(0, self->width() - 4), std::max(0, self->height() - top - 2));
    int used = 0;
    for (int c = 0; c < CLocateRows::DataColumns; ++c)
        used += m_list.GetColumnWidth(c);
    // With a list 800 wide, a 17 pixel scroll bar and 600 used by the data columns, the filler
    // gets 179. It shrinks to 0 when they need more.
    if (m_list.GetColumnCount() > CLocateRows::ColFiller)
        m_list.SetColumnWidth(CLocateRows::ColFiller,
                              std::max(0, list->width() - m_list.GetScrollBarWidth() - 4 - used));
}

void CLocateView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    Layout();
}

// Takes Enter before the form's own key handling: in the list it opens the history, elsewhere it
// sends the request.
bool CLocateView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        CWnd* focus = CWnd::GetFocus();
        // The focus may be on a widget inside the list, so its descendants count too.
        const bool inList = focus == &m_list || (focus && m_list.GetWidget() && focus->GetWidget() &&
                                                 m_list.GetWidget()->isAncestorOf(focus->GetWidget()));
        // Bit 30 of lParam is set when the key was already down. Without this test a held Enter
        // would send one order after another.
        const bool repeat = (pMsg->lParam & 0x40000000) != 0;
        if (pMsg->wParam == VK_RETURN && !repeat) {
            if (inList)
                OpenHistory();
            else
                Send();
            return true;
        }
        // Backspace empties the whole symbol instead of deleting one character. The message still
        // goes on to the base class.
        if (pMsg->wParam == VK_BACK)
            if (CComboBox* sym = Combo(IdcLmSymbol);
                sym && focus && sym->GetWidget() && focus->GetWidget() &&
                (focus == sym || sym->GetWidget()->isAncestorOf(focus->GetWidget())))
                sym->SetWindowText(QString());
    }
    return CFormView::PreTranslateMessage(pMsg);
}
