/*
 * Runs a log window: a virtual list that stores no text and asks m_rows for each cell and colour
 * as it paints. OnCreate reads the window's section, builds the columns and maps the commands;
 * WriteOwnKeys puts the same settings back. Since the list knows only a row count, a change to
 * m_rows has to be followed by UpdateRowCount, which carries selection and focus to the rows' new
 * places, or by ShowRows, which drops the selection. Copying, dragging and printing read the same
 * rows through SelectedRows and CellText.
 */
#include "windows/charts/LogFrame.h"

#include <QAbstractScrollArea>
#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/FontChoice.h"
#include "controls/JuxHeaderCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Clipboard.h"
#include "platformgui/DragDrop.h"
#include "platformgui/Menu.h"
#include "platformgui/QtColour.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/charts/ChartsIds.h"
#include "windows/charts/SmallIds.h"

using namespace ChartsIds;
using namespace SmallIds;

namespace {

constexpr UINT kListId = IDW_PANE_FIRST;

struct CColumnDef {
    UINT title;
    const char* widthKey;
    int width;
};
// The order is the column index used by the list, CellText and the reports. The first two are
// always shown; the other three are the origin columns and come and go together.
const CColumnDef kColumns[] = {{IdsLgColTime, "TimeWidth", 70},
                               {IdsLgColMessage, "MsgWidth", 400},
                               {IdsLgColStation, "StationWidth", 70},
                               {IdsLgColHost, "HostWidth", 70},
                               {IdsLgColIp, "IpWidth", 70}};

} // namespace

// ------------------------------------------------------------------------------- the list

void CLogList::GetDispInfo(NMLVDISPINFO& info)
{
    const int row = info.item.iItem;
    // A null pszText means that the list is not asking for text. The row test covers a request for
    // a row that m_rows does not hold.
    if (!info.item.pszText || row < 0 || row >= m_frame.Rows().Count()) return;
    const int column = info.item.iSubItem;
    // The last column is the blank filler that BuildColumns appends: index 2 with the origin
    // columns hidden, index 5 with them shown. Its index must not reach CellText, where 2 would
    // mean the station.
    const int last = GetColumnCount() - 1;
    *info.item.pszText = column == last ? QString()
                                        : CLogRows::CellText(m_frame.Rows().At(row), column, m_frame.WithDate(),
                                                             m_frame.OriginColumns());
}

LRESULT CLogList::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // Without this answer the list would send no item stage, and the rows would keep the default
    // colours.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const int row = int(cd.nmcd.dwItemSpec);
    if (row < 0 || row >= m_frame.Rows().Count()) return CDRF_DODEFAULT;
    const auto colours = CLogFrame::SchemeColours(m_frame.ColourScheme());
    const CLogRows::Colour colour = CLogRows::RowColour(m_frame.Rows().At(row));
    // Palette entry 0 is the background and 1 the plain text, so the other row colours sit one
    // place above their enum value: value 3 takes entry 4. A new row colour needs a new entry in
    // each palette.
    const COLORREF text = colour == CLogRows::ColourText ? colours[1] : colours[size_t(colour) + 1];
    cd.clrText = QColorFromRef(text);
    cd.clrTextBk = QColorFromRef(colours[0]);
    return CDRF_DODEFAULT;
}

bool CLogList::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers)
{
    // Moved stands first so that it gets each message passed in here, even while nothing is
    // selected.
    if (!m_dragStart.Moved(message, point) || GetSelectedCount() == 0) return false;
    const QString text = m_frame.CopyText();
    if (text.isEmpty()) return false;
    DoDragText(this, text, DROPEFFECT_COPY);
    return true;
}

bool CLogList::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // AcceleratorWindow names this list as the target of hot keys, so their commands arrive here
    // and are handed to the frame. The message still goes on to the base class.
    if (message == WM_COMMAND) m_frame.RunHotKeyCommand(wParam);
    return CListCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

// ------------------------------------------------------------------------------- the frame

std::array<COLORREF, 7> CLogFrame::SchemeColours(int scheme)
{
    // Scheme 1 is the white palette in both builds; any other number gives the dark palette of the
    // build.
    if (scheme == 1)
        return {RGB(255, 255, 255), RGB(0, 0, 0),     RGB(0, 0, 255),  RGB(255, 0, 0),
                RGB(192, 0, 192),   RGB(128, 128, 0), RGB(228, 114, 0)};
    if (IsUnskinnedBuild())
        return {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 255, 255), RGB(255, 96, 96),
                RGB(255, 128, 255), RGB(255, 255, 0),   RGB(255, 169, 83)};
    return {RGB(24, 24, 24),   RGB(230, 230, 230), RGB(88, 184, 254), RGB(255, 72, 72),
            RGB(255, 80, 255), RGB(255, 255, 64),  RGB(255, 169, 83)};
}

CLogFrame::CLogFrame(const CKind& kind)
    : CSmallFrame(kind.menu, kind.showMenuDefault, true), m_kind(kind), m_withDate(kind.withDate)
{
}

CLogFrame::~CLogFrame() = default;

int CLogFrame::OnCreate()
{
    // A failure here or in creating the list returns -1. Scheme, sort order and font are read
    // before the columns, font and colours are applied, because those steps work from the members.
    if (!BeginCreate()) return -1;
    const QString file = SectionFile();
    m_list = new CLogList(*this);
    m_list->SetAutoDelete(true);
    m_header = std::make_unique<CJuxHeaderCtrl>();
    m_list->SetHeaderCtrl(m_header.get());
    // LVS_OWNERDATA makes the list virtual, with GetDispInfo supplying the text; LVS_SHOWSELALWAYS
    // keeps the selection visible while another window has the focus.
    if (!m_list->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                        QRect(), this, kListId))
        return -1;
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    SetClient(m_list);
    if (IsUnskinnedBuild()) {
        // The window's own theme number as stored (any but 1 is the black palette), else the general one.
        m_scheme = Ini::ReadInt(m_strSection, QStringLiteral("Theme"), -1, file);
        // -1 stands for a missing key, so a stored 0 is kept and does not fall back to the general
        // setting.
        if (m_scheme == -1) m_scheme = Ini::ReadInt(QStringLiteral("General"), QStringLiteral("LogTheme"), 0, file);
    } else {
        m_scheme = Ini::ReadInt(m_strSection, QStringLiteral("SkinTheme"), 0, file) == 1 ? 1 : 0;
    }
    // A missing key counts as 1: newest first.
    m_rows.SetNewestFirst(Ini::ReadInt(m_strSection, QLatin1String(m_kind.sortKey), 1, file) != 0);
    LOGFONTW lf;
    // The standard build's reader answers a built-in font when the key is missing: the list keeps its own then.
    if ((IsUnskinnedBuild() || !Ini::ReadString(m_strSection, SkinKey(u"Font"), {}, file).isEmpty()) &&
        CSettingsStore::ReadFont(m_strSection, file, lf, LOGPIXELSY_DEFAULT)) {
        m_font = FontFromLogFont(lf);
        // Set only for a font that was read or chosen. WriteOwnKeys tests it, so the list's own
        // default font is not written to the section.
        m_hasFont = true;
    } else {
        m_font = m_list->GetFont();
    }
    BuildColumns();
    ApplyFont();
    ApplyColours();
    if (CHeaderView* header = m_header->GetHeaderView()) {
        // The header is also the context object, so the connection ends with it. Clicks on columns
        // other than the time do nothing.
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int column) {
            if (column == CLogRows::ColTime) ToggleSortOrder();
        });
        header->setContextMenuPolicy(Qt::PreventContextMenu);
        // Without its caption the window is moved by a right-button drag on the header.
        SetDragSurface(*header->viewport());
    }
    m_header->SetSortColumn(CLogRows::ColTime);
    // The arrow is the reverse of the flag: newest first is a descending time.
    m_header->SetSortAscending(!m_rows.NewestFirst());
    MapNotifyMsg(kListId, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        if (QAbstractScrollArea* area = m_list->GetScrollArea())
            ShowListMenu(area->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction));
    });
    MapNotifyMsg(kListId, NM_DBLCLK, [this](NMHDR* hdr, LRESULT*) {
        // The row index is negative when the double click falls on no row.
        if (reinterpret_cast<NMLISTVIEW*>(hdr)->iItem >= 0) OpenRow();
    });
    MapCommand(IdcLgCopy, [this] {
        const QString text = CopyText();
        // An empty text is not copied, which leaves the clipboard's present content in place.
        if (!text.isEmpty()) SetClipboardText(text);
    });
    MapUpdateCommandUI(IdcLgCopy, [this](CCmdUI* ui) { ui->Enable(m_list && m_list->GetSelectedCount() > 0); });
    MapCommand(IdcLgSelectAll, [this] {
        for (int i = 0; i < m_list->GetItemCount(); ++i)
            m_list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    });
    MapUpdateCommandUI(IdcLgSelectAll, [this](CCmdUI* ui) { ui->Enable(m_rows.Count() > 0); });
    MapCommand(IdcLgFont, [this] { ChooseFont(); });
    MapCommand(IdcLgBlack, [this] { SetColourScheme(0); });
    MapCommand(IdcLgWhite, [this] { SetColourScheme(1); });
    MapUpdateCommandUI(IdcLgBlack, [this](CCmdUI* ui) { ui->SetCheck(m_scheme == 0 ? 1 : 0); });
    MapUpdateCommandUI(IdcLgWhite, [this](CCmdUI* ui) { ui->SetCheck(m_scheme == 1 ? 1 : 0); });
    MapCommand(IdcLgOriginColumns, [this] { ToggleOriginColumns(); });
    MapUpdateCommandUI(IdcLgOriginColumns, [this](CCmdUI* ui) { ui->SetCheck(m_originColumns ? 1 : 0); });
    ReportPrint::MapCommands(*this, {IdcLgPrint,
                                     IdcLgPrintPreview,
                                     IdcLgPrintSetup,
                                     [this] { return m_list && m_list->GetSelectedCount() > 0; },
                                     [this](bool selection) { return MakeReport(selection); },
                                     [this] { return m_rows.Count() > 0; },
                                     {}});
    FinishCreate();
    Place();
    return 0;
}

// "Origin Columns" ends the View menu, after a separator: only for a privileged station.
void CLogFrame::MenuLoaded(CMenu& bar)
{
    CMenu* menu = bar.GetSubMenu(2);
    if (!menu || IsOriginPrivileged()) return;
    const int count = menu->GetMenuItemCount();
    // The id check leaves the menu whole when its last entry is some other command.
    if (count < 2 || menu->GetMenuItemID(count - 1) != IdcLgOriginColumns) return;
    // The higher position goes first so that the lower one stays valid: of 7 items, 6 is deleted
    // and then 5.
    menu->DeleteMenu(UINT(count - 1), MF_BYPOSITION);
    menu->DeleteMenu(UINT(count - 2), MF_BYPOSITION);
}

std::array<UINT, 3> CLogFrame::PopupTexts() const
{
    return {IdsSwActions, IdsSwEdit, IdsSwView};
}

void CLogFrame::BuildColumns()
{
    const QString file = SectionFile();
    int widths[5];
    for (int c = 0; c < 5; ++c) {
        // A time with its date needs more than the time alone.
        const int def = c == CLogRows::ColTime && m_withDate ? 150 : kColumns[c].width;
        const int w = Ini::ReadInt(m_strSection, QLatin1String(kColumns[c].widthKey), def, file);
        // A stored width of 0 or less gives the default and a huge one is cut: 5000 becomes 4000.
        widths[c] = w > 0 ? qMin(w, 4000) : def;
    }
    // Widths read once the window exists: the current ones stay when the columns are rebuilt.
    if (m_list->GetColumnCount() > 0)
        for (int c = 0; c < m_list->GetColumnCount() - 1 && c < 5; ++c)
            widths[c] = m_list->GetColumnWidth(c);
    // The stored key overrides the member, so a caller that changes m_originColumns has to write
    // the key before it calls this.
    if (IsOriginPrivileged())
        m_originColumns = Ini::ReadInt(m_strSection, QStringLiteral("OrigCols"), m_originColumns ? 1 : 0, file) != 0;
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    const int shown = m_originColumns ? 5 : 2;
    for (int c = 0; c < shown; ++c)
        m_list->InsertColumn(c, LoadResString(kColumns[c].title), LVCFMT_LEFT, widths[c]);
    // The blank filler takes up the room left over when the header stretches its last column.
    // GetDispInfo, MakeReport and the width loop above all count on it being last.
    m_list->InsertColumn(shown, QString(), LVCFMT_LEFT, 70);
    m_header->SetOwnerDraw(true);
    m_header->StretchLastColumn();
}

void CLogFrame::ToggleOriginColumns()
{
    if (!IsOriginPrivileged()) return;
    // Comes before the flip because WriteOwnKeys stores the origin widths only while those columns
    // are shown; afterwards BuildColumns would bring them back at older widths.
    WriteSection();
    m_originColumns = !m_originColumns;
    // Written before BuildColumns, which reads this key again and would otherwise undo the toggle.
    Ini::WriteString(m_strSection, QStringLiteral("OrigCols"),
                     m_originColumns ? QStringLiteral("1") : QStringLiteral("0"), SectionFile());
    BuildColumns();
    ShowRows();
}

void CLogFrame::ApplyColours()
{
    const auto c = SchemeColours(m_scheme);
    m_list->SetColours(QColorFromRef(c[1]), QColorFromRef(c[0]), QColor(255, 255, 255), QColor(51, 102, 153),
                       QColorFromRef(c[0]));
    m_list->SetBkColor(QColorFromRef(c[0]));
    m_list->Invalidate();
}

void CLogFrame::SetColourScheme(int scheme)
{
    // Whatever is passed in ends as 0 or 1. The choice reaches the section through WriteOwnKeys,
    // not here.
    m_scheme = scheme == 1 ? 1 : 0;
    ApplyColours();
}

void CLogFrame::ApplyFont()
{
    m_header->ReleaseFont();
    m_list->SetFont(m_font);
}

void CLogFrame::ChooseFont()
{
    // The chooser works on a copy, so cancelling leaves the current font as it was. A set
    // m_chooseFont takes the place of the standard chooser.
    QFont font = m_font;
    const bool ok = m_chooseFont ? m_chooseFont(font) : FontChoice::Choose(GetMainWindow(), font);
    if (!ok) return;
    m_font = font;
    m_hasFont = true;
    ApplyFont();
    m_list->Invalidate();
}

void CLogFrame::ToggleSortOrder()
{
    m_rows.SetNewestFirst(!m_rows.NewestFirst());
    SortRows();
}

void CLogFrame::SortRows()
{
    // The rows are already in their new order when this returns; the result tells for each new
    // place which old row now stands there.
    const std::vector<int> order = m_rows.Sort(m_rows.NewestFirst());
    m_header->SetSortColumn(CLogRows::ColTime);
    m_header->SetSortAscending(!m_rows.NewestFirst());
    if (CHeaderView* header = m_header->GetHeaderView()) header->viewport()->update();
    // Inverts that list, since UpdateRowCount asks for the new place of an old row. An order of
    // {2, 0, 1} gives placeOf {1, 2, 0}: old row 0 is now at 1.
    std::vector<int> placeOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        placeOf[size_t(order[i])] = int(i);
    UpdateRowCount([&placeOf](int old) { return old < int(placeOf.size()) ? placeOf[size_t(old)] : -1; });
}

void CLogFrame::UpdateRowCount(const std::function<int(int)>& placeOf)
{
    if (!m_list) return;
    // Call this after m_rows has changed but before the list's count has: the list still has the
    // old count, selection and focus, and all three must be read before SetItemCount.
    const std::vector<int> selected = SelectedRows();
    const int focus = m_list->GetNextItem(-1, LVNI_FOCUSED);
    const int before = m_list->GetItemCount();
    // A virtual list forgets its states with its count: they go back on the rows' new places.
    m_list->SetItemCount(m_rows.Count());
    const auto place = [&](int old) {
        // A row that was not in the old list, or that placeOf answers with -1, loses its state.
        // This also covers a focus of -1, when no row had it.
        const int to = old >= 0 && old < before ? placeOf(old) : -1;
        return to < m_rows.Count() ? to : -1;
    };
    if (const int to = place(focus); to >= 0) m_list->SetItemState(to, LVIS_FOCUSED, LVIS_FOCUSED);
    for (int row : selected)
        if (const int to = place(row); to >= 0) m_list->SetItemState(to, LVIS_SELECTED, LVIS_SELECTED);
    m_list->Invalidate();
}

void CLogFrame::ShowRows()
{
    if (!m_list) return;
    // Clears the selection instead of moving it, for a list whose old row numbers should not carry
    // over. Each search starts after the row just cleared, so none is skipped.
    for (int i = m_list->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list->GetNextItem(i, LVNI_SELECTED))
        m_list->SetItemState(i, 0, LVIS_SELECTED);
    m_list->SetItemCount(m_rows.Count());
    m_list->Invalidate();
}

void CLogFrame::AddLogItem(const CLogItem& item, bool bulk)
{
    if (!m_list || item.m_LogMsg.isEmpty()) return;
    const int count = m_rows.Count();
    // A bulk row goes to the end even in a newest-first list; this method does not sort
    // afterwards.
    const bool atEnd = !m_rows.NewestFirst() || bulk;
    // Follows new rows only when the end is already in view, and has to be worked out before the
    // row is added. With 100 rows and 20 to a page, a top row of 80 follows and 79 does not, so a
    // reader who scrolled up is not moved.
    const bool follow = atEnd && (count == 0 || m_list->GetTopIndex() + m_list->GetCountPerPage() >= count);
    const int row = m_rows.Add(item, bulk);
    // A new row on top pushes the others down by one: a selection on row 4 moves to 5.
    const int shift = atEnd ? 0 : 1;
    UpdateRowCount([shift](int old) { return old + shift; });
    if (follow && !bulk) m_list->EnsureVisible(row);
}

std::vector<int> CLogFrame::SelectedRows() const
{
    std::vector<int> rows;
    // The search runs forward from the top, so the rows come out in ascending order. Without a
    // list the result is empty.
    if (m_list)
        for (int i = m_list->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list->GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
    return rows;
}

QString CLogFrame::CopyText() const
{
    // Serves both the Copy command and the drag, so they give the same text. Both callers test for
    // an empty result.
    return m_rows.CopyText(SelectedRows(), m_withDate, m_originColumns);
}

ReportPrint::CReport CLogFrame::MakeReport(bool selection) const
{
    ReportPrint::CReport report;
    report.title = LoadResString(m_kind.printTitle);
    report.heading = LoadResString(selection ? m_kind.reportSel : m_kind.reportAll);
    report.trader = StationName();
    report.screenFont = m_font;
    const int columns = m_list ? m_list->GetColumnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        // The filler gets an empty title; with all columns shown it has index 5, one past the end
        // of kColumns.
        report.titles << (c < columns - 1 ? LoadResString(kColumns[c].title) : QString());
        report.widths.push_back(m_list->GetColumnWidth(c));
        report.alignments.push_back(Qt::AlignLeft);
    }
    if (selection) {
        report.rows = SelectedRows();
    } else {
        for (int i = 0; i < m_rows.Count(); ++i)
            report.rows.push_back(i);
    }
    // The callback reads the rows live through this frame, while the row numbers and column count
    // are fixed now. The report must therefore not outlive the frame, and rows added or sorted
    // meanwhile would shift what it prints.
    report.cell = [this, columns](int row, int c) {
        return c == columns - 1 ? QString() : CLogRows::CellText(m_rows.At(row), c, m_withDate, m_originColumns);
    };
    return report;
}

void CLogFrame::ShowListMenu(QPoint at)
{
    CMenu bar;
    CMenu* menu = nullptr;
    // The popup is a submenu of bar, so bar has to live until the tracking below returns.
    if (!bar.LoadMenu(m_kind.listMenu) || !(menu = bar.GetSubMenu(0))) return;
    menu->TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

CWnd* CLogFrame::AcceleratorWindow()
{
    // The frame itself stands in until OnCreate has made the list.
    if (m_list) return m_list;
    return this;
}

bool CLogFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateHotKeys(pMsg) || TranslateCycleKeys(pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && Keys::IsKeyDown(VK_CONTROL)) {
        if (pMsg->wParam == 'C') {
            // Sent as a command so that the key runs the same handler as the menu entry.
            SendMessage(WM_COMMAND, IdcLgCopy, 0);
            return true;
        }
        if (pMsg->wParam == 'A') {
            SendMessage(WM_COMMAND, IdcLgSelectAll, 0);
            return true;
        }
    }
    // Bit 30 of lParam is set on auto-repeat, so holding Enter opens a row once. When OpenRow
    // answers false, the key goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !(pMsg->lParam & 0x40000000) && OpenRow())
        return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CLogFrame::WriteOwnKeys(const QString& file)
{
    // SkinKey picks the key name for the build; it has to agree with the names that OnCreate
    // reads.
    Ini::WriteString(m_strSection, SkinKey(u"Theme"), QString::number(m_scheme), file);
    Ini::WriteString(m_strSection, QLatin1String(m_kind.sortKey),
                     m_rows.NewestFirst() ? QStringLiteral("1") : QStringLiteral("0"), file);
    if (m_list) {
        Ini::WriteString(m_strSection, QStringLiteral("TimeWidth"), QString::number(m_list->GetColumnWidth(0)), file);
        Ini::WriteString(m_strSection, QStringLiteral("MsgWidth"), QString::number(m_list->GetColumnWidth(1)), file);
        if (IsOriginPrivileged()) {
            // With the origin columns hidden, index 2 is the filler, and its width would be stored
            // as the station's.
            if (m_originColumns)
                for (int c = 2; c < 5; ++c)
                    Ini::WriteString(m_strSection, QLatin1String(kColumns[c].widthKey),
                                     QString::number(m_list->GetColumnWidth(c)), file);
            Ini::WriteString(m_strSection, QStringLiteral("OrigCols"),
                             m_originColumns ? QStringLiteral("1") : QStringLiteral("0"), file);
        }
    }
    if (m_hasFont) CSettingsStore::WriteFont(m_strSection, file, LogFontFromFont(m_font), LOGPIXELSY_DEFAULT);
}

void CLogFrame::Subscribe(bool registering, const QList<int>& types)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    // Recorded only once a window manager is found; without one nothing is sent and the flag keeps
    // its value.
    m_subscribed = registering;
    CRegisterMsg updates;
    updates.m_Registering = registering ? 1 : 0;
    for (int type : types)
        updates.AddMsgType(type);
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) updates.AddObject(id);
    // With no account in the cache there is nothing to register for, and this request is left out.
    // The basket request below goes by station name and is sent regardless.
    if (!updates.m_RegisterObject.isEmpty()) manager->SendRegisterRequest(updates, this);
    CRegisterMsg baskets;
    baskets.m_Registering = registering ? 1 : 0;
    baskets.AddMsgType(int(MsgTypes::BasketUpdateMsg));
    baskets.AddObject(StationName());
    manager->SendRegisterRequest(baskets, this);
}
