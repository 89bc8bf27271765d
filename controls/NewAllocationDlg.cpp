/*
 * Lets a trader split executed trades into allocation lines and sends them to the server.
 * SetTrades copies the trades, OnInitDialog groups them into the positions of the upper list, and
 * the lower list shows the lines made by hand through CAddAllocDlg or from a template. Submit
 * checks the lines, turns them into an equity and an option request and sends those. m_rows and
 * m_lines are the data and the two lists only show them, with the same index in list and vector,
 * so each change has to keep both in step and refresh the totals.
 */
#include "controls/NewAllocationDlg.h"

#include <QFileInfo>
#include <QIcon>
#include <QWidget>
#include <set>

#include "app/frames/BaseFrame.h"
#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "controls/AllocTemplate.h"
#include "controls/AllocTemplateDlg.h"
#include "controls/DialogUpdate.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "core/global/SharedObjects.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/ResImages.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/Formatting.h"

using namespace AllocationIds;

namespace {

// A single bit of the station's first feature word, tested by SolicitedAllowed.
constexpr quint32 AllocSolicitedRight = 0x40000000;
// In pixels; OnSize uses it both as the margin to the dialog's edges and as the gap between the
// lists and the buttons.
constexpr int AllocMargin = 9;

// The order here is the order on screen: the title, format and width arrays are indexed by these
// values. Side has to stay first in both enums, because the custom draw handler colours subitem 0.
enum OriginalColumns { OrigSide, OrigSym, OrigAcct, OrigOpenClose, OrigQty, OrigAvgPrice, OrigDest, OrigColumnCount };
enum LineColumns {
    LineSide, LineSym, LineAcct, LineOpenClose, LineQty, LinePrice, LineDest, LineBoAcct, LineCommission,
    LineCommRate, LineCommType, LineSol, LineColumnCount
};

// Buys blue, sells red, other sides magenta (COLORREF values as red, green, blue).
QColor AllocSideColour(char side)
{
    // 'C' and 'M' take the buy colour and 'P' the sell colour; any other character, zero included,
    // falls through to the last return.
    if (side == 'B' || side == 'C' || side == 'M') return QColor(0x58, 0xB8, 0xFE);
    if (side == 'S' || side == 'P') return QColor(0xFF, 0x48, 0x48);
    return QColor(0xFF, 0x50, 0xFF);
}

// Zero and negative totals give an empty text, so two totals without quantity compare equal in
// CheckTotals.
QString AllocTotalText(qint64 total)
{
    return total > 0 ? QString::number(total) : QString();
}

// A zero character gives an empty text instead of a string holding a null character.
QString AllocOpenCloseText(char openClose)
{
    return openClose ? QString(QChar(openClose)) : QString();
}

// A child's rectangle in the dialog's client coordinates.
QRect AllocChildRect(const CWnd* dlg, const CWnd* child)
{
    QRect r = child->GetWindowRect();
    // Only the corner is converted from screen to client coordinates; the size stays, so the
    // result can be altered and handed to MoveWindow.
    r.moveTopLeft(dlg->ScreenToClient(r.topLeft()));
    return r;
}

void AllocWarn(CWnd* owner, UINT text, UINT caption)
{
    PlatformMessageBox(owner, LoadResString(text), LoadResString(caption), MB_OK | MB_ICONWARNING);
}

} // namespace

// ------------------------------------------------------------------------------ lists offered

namespace AllocationLists {

QStringList Accounts()
{
    QStringList names;
    for (const auto& [name, item] : GlobalCache().m_accounts)
        if (const QString text(name); !text.isEmpty()) names << text;
    return names;
}

// Offers the selected equity and option destinations, each once. The "*" entry and those of type
// 'A' are left out; several cache items can share one destination, hence the duplicate test.
QStringList Destinations()
{
    QStringList names;
    for (const auto& item : GlobalCache().m_destProperties)
        if (item && item->m_Dest != u"*" && item->m_Type != 'A' &&
            (item->m_Instrument == 'E' || item->m_Instrument == 'O') && item->m_Selected &&
            !names.contains(item->m_Dest))
            names << item->m_Dest;
    return names;
}

// Several accounts can have the same value here, so each is listed once, and accounts without one
// add nothing.
QStringList BoAccounts()
{
    QStringList names;
    for (const auto& [name, item] : GlobalCache().m_accounts)
        if (item && !item->m_BoAcct.isEmpty() && !names.contains(item->m_BoAcct)) names << item->m_BoAcct;
    return names;
}

bool SolicitedAllowed()
{
    return (StationRights().m_stationCfg.m_features[0] & AllocSolicitedRight) != 0;
}

// Refills the combo from scratch and then shows current. A value found among the items is
// selected; one that is not, such as an account missing from the cache, is set as plain text so
// that it still shows. An empty current skips the search and clears the text.
void FillCombo(CWnd* dlg, int id, const QStringList& items, const QString& current)
{
    auto* combo = dlg->GetDlgItemAs<CComboBox>(id);
    if (!combo) return;
    combo->ResetContent();
    for (const QString& item : items)
        combo->AddString(item);
    const int at = current.isEmpty() ? -1 : combo->FindStringExact(-1, current);
    if (at >= 0)
        combo->SetCurSel(at);
    else
        combo->SetWindowText(current);
}

} // namespace AllocationLists

// ------------------------------------------------------------------------------ Allocate

CNewAllocationDlg::CNewAllocationDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    MapCommand(IdSettings, [this] { OnSettings(); });
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdEdit, [this] { OnEdit(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdEditTemplate, [this] { OnEditTemplate(); });
    MapCommand(IdLoadTemplate, [this] { OnLoadTemplate(); });
    // A double click edits when exactly one line is selected; with none or several selected it
    // opens the Add dialog instead.
    MapNotifyMsg(IdNewList, NM_DBLCLK, [this](NMHDR*, LRESULT*) {
        if (SelectedLine() >= 0)
            OnEdit();
        else
            OnAdd();
    });
    // The Side column in the side's colour, the other cells in the list's.
    for (UINT id : {UINT(IdOriginalList), UINT(IdNewList)})
        MapNotifyMsg(id, NM_CUSTOMDRAW, [this, id](NMHDR* hdr, LRESULT* result) {
            // The custom draw notification of a list view starts with the NMHDR, so the header
            // pointer can be read as the larger structure.
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
            *result = CDRF_DODEFAULT;
            // The list asks in stages, and each answer requests the next one: first per item, then
            // per subitem. Without both replies the subitem stage never comes and the Side column
            // keeps the list's colour. Selected rows are passed over so that their highlight
            // colours stay.
            if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
                *result = CDRF_NOTIFYITEMDRAW;
            } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                *result = CDRF_NOTIFYSUBITEMDRAW;
            } else if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd->iSubItem == 0 &&
                       !(cd->nmcd.uItemState & CDIS_SELECTED)) {
                // The row number indexes the vector directly. The size tests matter because the
                // vectors are changed before their lists, as in OnDelete and ApplyTemplate, so a
                // list can briefly hold more rows than its vector.
                const size_t item = size_t(cd->nmcd.dwItemSpec);
                if (id == IdOriginalList && item < m_rows.size())
                    cd->clrText = AllocSideColour(m_rows[item]->m_side);
                else if (id == IdNewList && item < m_lines.size())
                    cd->clrText = AllocSideColour(m_lines[item]->m_Side);
            }
        });
    // The same condition is tested again in OnOK, which shows a message if there are no lines.
    MapUpdateCommandUI(IDOK, [this](CCmdUI* ui) { ui->Enable(!m_lines.empty()); });
    MapUpdateCommandUI(IdEdit, [this](CCmdUI* ui) { ui->Enable(SelectedLine() >= 0); });
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(SelectedLine() >= 0); });
    MapUpdateCommandUI(IdDeleteAll, [this](CCmdUI* ui) { ui->Enable(!m_lines.empty()); });
    UpdateDialogCommandUIWhenIdle(this);
}

CNewAllocationDlg::~CNewAllocationDlg() = default;

// Takes its own copies, so the caller's trades need not outlive the call; null entries are
// skipped. It has to run before OnInitDialog, which builds the positions from m_trades.
void CNewAllocationDlg::SetTrades(const std::vector<CTradeUpdateItem*>& trades)
{
    m_trades.clear();
    for (const CTradeUpdateItem* trade : trades) {
        if (!trade) continue;
        m_copies.push_back(std::make_unique<CTradeUpdateItem>(*trade));
        // m_trades holds plain pointers to items owned by m_copies. Each item is allocated on its
        // own, so the pointers stay valid when m_copies grows.
        m_trades.push_back(m_copies.back().get());
    }
}

CListCtrl* CNewAllocationDlg::OriginalList() const
{
    return GetDlgItemAs<CListCtrl>(IdOriginalList);
}

CListCtrl* CNewAllocationDlg::NewList() const
{
    return GetDlgItemAs<CListCtrl>(IdNewList);
}

// The order matters: the settings come first because the split, the positions and the price texts
// depend on them, and the lists need their columns before rows are filled in.
bool CNewAllocationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a settings store the switches, the template path and the price decimals keep the
    // values they had.
    if (const CSettingsStore* settings = OrderEntryWindowOps().GetSettingsStore()) {
        m_switches.oldClear = settings->m_AllocOldClear;
        m_switches.newClear = settings->m_AllocNewClear;
        m_switches.nonClear = settings->m_AllocNonClear;
        m_switches.enforceTotalQty = settings->m_AllocEnforceTotalQty;
        m_switches.autoBuyToCvr = settings->m_AllocAutoBuyToCvr;
        // Cut to 512 characters here and again when OnSettings writes it back.
        m_templatePath = settings->m_AllocTemplate.left(512);
        m_priceDecimals = settings->m_AvgPricePrec;
    }
    if (m_pOwnerFrame && GetWidget()) {
        const QPixmap icon = LoadResPixmap(ResTypes::Icon, CBaseFrame::IconIdForType(m_pOwnerFrame->WindowType()));
        if (!icon.isNull()) GetWidget()->setWindowIcon(QIcon(icon));
    }
    SetupLists();
    // Must precede BuildOriginalPositions, which groups whatever m_trades holds at that moment.
    if (m_switches.autoBuyToCvr) SplitBuyToCoverTrades();
    BuildOriginalPositions();
    FillCommScheduleNames();
    ShowLines();
    UpdateDialogControls();
    return true;
}

void CNewAllocationDlg::SetupLists()
{
    // The arrays are sized by the column enums. A column added to an enum but not here would still
    // compile, with a title id and a format of zero, so enum, titles, formats and the shares in
    // SizeColumns have to change together.
    static const UINT originalTitles[OrigColumnCount] = {IdsAllocColSide, IdsAllocColSym, IdsAllocColAcct,
                                                         IdsAllocColOpenClose, IdsAllocColQty, IdsAllocColAvgPrice,
                                                         IdsAllocColDest};
    static const int originalFormats[OrigColumnCount] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_CENTER,
                                                         LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT};
    static const UINT lineTitles[LineColumnCount] = {
        IdsAllocColSide, IdsAllocColSym, IdsAllocColAcct, IdsAllocColOpenClose, IdsAllocColQty, IdsAllocColPrice,
        IdsAllocColDest, IdsAllocColBoAcct, IdsAllocColCommission, IdsAllocColCommRate, IdsAllocColCommType,
        IdsAllocColSol};
    static const int lineFormats[LineColumnCount] = {LVCFMT_LEFT, LVCFMT_LEFT,  LVCFMT_LEFT,  LVCFMT_CENTER,
                                                     LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT,
                                                     LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT,  LVCFMT_CENTER};
    const QColor text = QColorFromRef(GetDarkThemeColor(8));
    const QColor back = QColorFromRef(GetDarkThemeColor(5));
    if (CListCtrl* list = OriginalList()) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list->SetColours(text, back, QColor(255, 255, 255), QColor(0, 90, 160), QColor(70, 70, 70));
        for (int i = 0; i < OrigColumnCount; ++i)
            list->InsertColumn(i, LoadResString(originalTitles[i]), originalFormats[i], 40);
    }
    if (CListCtrl* list = NewList()) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list->SetColours(text, back, QColor(255, 255, 255), QColor(0, 90, 160), QColor(70, 70, 70));
        for (int i = 0; i < LineColumnCount; ++i)
            list->InsertColumn(i, LoadResString(lineTitles[i]), lineFormats[i], 40);
    }
    // The width of 40 given to each column above is provisional; the real widths need the columns
    // to exist, so this comes last.
    SizeColumns();
}

// Runs once when the columns are made and again after each OnSize, since the widths depend on the
// list's current client width.
void CNewAllocationDlg::SizeColumns()
{
    // The upper list in eighths of its width, the lower in sixteenths.
    static const int originalShares[OrigColumnCount] = {1, 1, 1, 1, 1, 2, 1};
    static const int lineShares[LineColumnCount] = {1, 2, 2, 1, 1, 2, 1, 1, 2, 1, 1, 1};
    if (CListCtrl* list = OriginalList()) {
        // The scroll bar's width is taken off so that the columns leave room for it. With 417
        // pixels and a 17 pixel bar, 400 remain: 50 for each single share and 100 for the average
        // price, whose share is two.
        const int width = list->GetClientRect().width() - list->GetScrollBarWidth();
        for (int i = 0; i < OrigColumnCount; ++i)
            list->SetColumnWidth(i, width * originalShares[i] / 8);
    }
    if (CListCtrl* list = NewList()) {
        // The shares add up to 16, so 640 usable pixels give columns of 40 and 80. The integer
        // division may leave a few pixels unused at the right.
        const int width = list->GetClientRect().width() - list->GetScrollBarWidth();
        for (int i = 0; i < LineColumnCount; ++i)
            list->SetColumnWidth(i, width * lineShares[i] / 16);
    }
}

// Lays out from the outside in: first the button column, then the lists up to it, then the total
// below the lower list, and last the column widths, which read the lists' new sizes.
void CNewAllocationDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    CListCtrl* upper = OriginalList();
    CListCtrl* lower = NewList();
    CWnd* settings = GetDlgItem(IdSettings);
    // Nothing is moved while a list or the Settings button is missing, or when the client area is
    // empty.
    if (!upper || !lower || !settings || cx <= 0 || cy <= 0) return;
    // The button column keeps its margin from the right edge; the lists widen with the dialog
    // and the lower one grows down to the margin above the bottom.
    const int buttonWidth = settings->GetWindowRect().width();
    // With cx 600 and buttons 80 wide the column starts at 511.
    const int buttonLeft = cx - AllocMargin - buttonWidth;
    for (int id : {int(IdSettings), int(IdAdd), int(IdEdit), int(IdDelete), int(IdDeleteAll), int(IdEditTemplate),
                   int(IdLoadTemplate), int(IDOK), int(IDCANCEL)}) {
        CWnd* button = GetDlgItem(id);
        if (!button) continue;
        QRect r = AllocChildRect(this, button);
        r.moveLeft(buttonLeft);
        button->MoveWindow(r);
    }
    const int gap = AllocMargin;
    QRect up = AllocChildRect(this, upper);
    // QRect's right edge is inclusive, hence the extra 1: with the buttons at 511 the list ends at
    // 501 and pixels 502 to 510 form the gap of nine.
    up.setRight(buttonLeft - gap - 1);
    upper->MoveWindow(up);
    CWnd* totalLabel = GetDlgItem(IdcAllocAllocatedTotalLabel);
    CWnd* total = GetDlgItem(IdAllocatedTotal);
    const int totalHeight = total ? total->GetWindowRect().height() : 0;
    QRect low = AllocChildRect(this, lower);
    low.setRight(buttonLeft - gap - 1);
    // Leaves room for the total, which is placed 4 below the list's last row. With cy 400 and a
    // total 14 high the list ends at 370 and the total takes rows 374 to 387, above the bottom
    // margin.
    low.setBottom(cy - 1 - AllocMargin - totalHeight - 6);
    lower->MoveWindow(low);
    for (CWnd* w : {totalLabel, total}) {
        if (!w) continue;
        QRect r = AllocChildRect(this, w);
        r.moveTop(low.bottom() + 4);
        w->MoveWindow(r);
    }
    // Tall enough: Submit and Cancel stacked at the bottom right.
    if (cy >= 432) {
        CWnd* ok = GetDlgItem(IDOK);
        CWnd* cancel = GetDlgItem(IDCANCEL);
        if (ok && cancel) {
            // Cancel is placed first, since Submit's position is measured from Cancel's new top
            // edge. In a lower dialog both keep their vertical place and were only moved sideways
            // in the loop above.
            QRect c = AllocChildRect(this, cancel);
            c.moveBottom(cy - 1 - AllocMargin);
            cancel->MoveWindow(c);
            QRect o = AllocChildRect(this, ok);
            o.moveBottom(c.top() - 4);
            ok->MoveWindow(o);
        }
    }
    SizeColumns();
}

// Passes m_copies along with m_trades, because the trades worked on are owned there.
void CNewAllocationDlg::SplitBuyToCoverTrades()
{
    Allocation::SplitBuyToCoverTrades(m_trades, m_copies);
}

// Regroups the trades into positions and refills the upper list. It runs at the start and again
// when the nonClear switch changes. Replacing m_rows frees the old rows, so pointers from an
// earlier Rows() call must not be used afterwards.
void CNewAllocationDlg::BuildOriginalPositions()
{
    m_rows = Allocation::BuildOriginalPositions(m_trades, m_switches.nonClear);
    if (CListCtrl* list = OriginalList()) {
        // The old items' data still points to the rows just replaced, so the list is emptied
        // before anything else is done with it.
        list->DeleteAllItems();
        for (const auto& row : m_rows) {
            const int item = list->InsertItem(list->GetItemCount(), row->m_sideText);
            list->SetItemData(item, quintptr(row.get()));
            list->SetItemText(item, OrigSym, row->m_sym);
            list->SetItemText(item, OrigAcct, row->m_acct);
            list->SetItemText(item, OrigOpenClose, AllocOpenCloseText(row->m_openClose));
            // Negative quantities are raised to 0 before the cast; otherwise -100 would wrap round
            // to 4294967196.
            list->SetItemText(item, OrigQty, NumberFormat().FormatQuantity(quint32(std::max<qint64>(0, row->m_qty))));
            list->SetItemText(item, OrigAvgPrice, PriceText(row->m_avgPrice));
            list->SetItemText(item, OrigDest, row->m_dest);
        }
    }
    UpdateOriginalTotal();
}

// Collects the names CAddAllocDlg offers in its schedule combo, without empty or repeated ones.
void CNewAllocationDlg::FillCommScheduleNames()
{
    m_commScheduleNames.clear();
    for (const auto& [name, item] : GlobalCache().m_commissions)
        if (const QString text(name); !text.isEmpty() && !m_commScheduleNames.contains(text))
            m_commScheduleNames << text;
}

// Nudges the value away from zero before rounding, so that an exact tie goes outwards: 0.125 at
// two decimals prints as 0.13 and -0.125 as -0.13. For larger prices the nudge is below the
// precision of a double and changes nothing. Zero is left alone.
QString CNewAllocationDlg::PriceText(double price) const
{
    if (price != 0) price += price > 0 ? 1e-15 : -1e-15;
    return QString::asprintf("%.*lf", m_priceDecimals, price);
}

// Writes one line's cells into a list row that has to exist already, which is why callers insert
// an empty item first. An index outside m_lines is ignored.
void CNewAllocationDlg::ShowLine(int item)
{
    CListCtrl* list = NewList();
    if (!list || item < 0 || item >= int(m_lines.size())) return;
    const CTradeAllocItem& line = *m_lines[size_t(item)];
    const QString side = Allocation::LineSideText(line);
    list->SetItemText(item, LineSide, side);
    // The line is held by a unique_ptr, so this address stays right when m_lines grows or its
    // elements move up after a deletion.
    list->SetItemData(item, quintptr(&line));
    list->SetItemText(item, LineSym, line.m_Sym);
    list->SetItemText(item, LineAcct, line.m_Acct);
    list->SetItemText(item, LineOpenClose, AllocOpenCloseText(line.m_OpenClose));
    list->SetItemText(item, LineQty, NumberFormat().FormatQuantity(quint32(std::max(0, line.m_Qty))));
    list->SetItemText(item, LinePrice, PriceText(line.m_ExecPrice));
    list->SetItemText(item, LineDest, line.m_Dest);
    list->SetItemText(item, LineBoAcct, line.m_BoAcct.isEmpty() ? Allocation::DefaultText() : line.m_BoAcct);
    // The default text stands only for a line with neither a commission type nor a schedule name;
    // a line with a type shows its name even if that is empty.
    list->SetItemText(item, LineCommission,
                      (line.m_CommType == 0 && line.m_CommName.isEmpty()) ? Allocation::DefaultText() : line.m_CommName);
    QString rate;
    // Type 'G' is written as money and the other types as a plain number; type 0 means a schedule
    // applies, so the rate cell stays empty.
    if (line.m_CommType == 'G')
        rate = FormatMoney(line.m_CommRate, false, true);
    else if (line.m_CommType)
        rate = NumberFormat().FormatNumber(line.m_CommRate, 0, 6, false);
    list->SetItemText(item, LineCommRate, rate);
    list->SetItemText(item, LineCommType, Allocation::CommTypeText(line.m_CommType, true));
    list->SetItemText(item, LineSol, (line.m_Flags & Allocation::SolicitedFlag) ? QStringLiteral("Y") : QString());
}

// Rebuilds the whole lower list from m_lines; for a change to a single line ShowLine is enough.
void CNewAllocationDlg::ShowLines()
{
    if (CListCtrl* list = NewList()) {
        list->DeleteAllItems();
        for (size_t i = 0; i < m_lines.size(); ++i) {
            list->InsertItem(int(i), QString());
            ShowLine(int(i));
        }
    }
    UpdateAllocatedTotal();
}

// The pointers are borrowed from m_rows and hold only until BuildOriginalPositions runs again.
std::vector<const CAllocPositionRow*> CNewAllocationDlg::Rows() const
{
    std::vector<const CAllocPositionRow*> rows;
    for (const auto& row : m_rows)
        rows.push_back(row.get());
    return rows;
}

// Borrowed from m_lines in the same way: deleting a line or applying a template ends their
// validity, so the result is for immediate use.
std::vector<const CTradeAllocItem*> CNewAllocationDlg::Lines() const
{
    std::vector<const CTradeAllocItem*> lines;
    for (const auto& line : m_lines)
        lines.push_back(line.get());
    return lines;
}

// Gives the row's index only when exactly one is selected, and -1 for none, several or a missing
// list. Edit and Delete rely on this for both their enabling and their action.
static int AllocOnlySelected(const CListCtrl* list)
{
    if (!list || list->GetSelectedCount() != 1) return -1;
    return list->GetNextItem(-1, LVNI_SELECTED);
}

int CNewAllocationDlg::SelectedLine() const
{
    return AllocOnlySelected(NewList());
}

int CNewAllocationDlg::SelectedRow() const
{
    return AllocOnlySelected(OriginalList());
}

// Has to follow each change to m_lines, because CheckTotals compares the texts shown and not the
// quantities themselves.
void CNewAllocationDlg::UpdateAllocatedTotal()
{
    SetDlgItemText(IdAllocatedTotal, AllocTotalText(Allocation::AllocatedTotal(Lines())));
}

void CNewAllocationDlg::UpdateOriginalTotal()
{
    SetDlgItemText(IdOriginalTotal, AllocTotalText(Allocation::OriginalTotal(Rows())));
}

// Called by CAddAllocDlg while it is still open, once for each accepted entry. The line goes into
// m_lines first, then an empty list row at the same index, which ShowLine fills.
void CNewAllocationDlg::AddAllocation(const Allocation::CLineValues& values)
{
    auto line = std::make_unique<CTradeAllocItem>();
    // The last argument is false for a new line and true when OnEdit rewrites an existing one.
    Allocation::FillLine(*line, values, false);
    m_lines.push_back(std::move(line));
    if (CListCtrl* list = NewList()) {
        list->InsertItem(int(m_lines.size()) - 1, QString());
        ShowLine(int(m_lines.size()) - 1);
    }
    UpdateAllocatedTotal();
}

double CNewAllocationDlg::AveragePrice(const QString& sideText, const QString& symbol) const
{
    return Allocation::AveragePrice(Rows(), sideText, symbol);
}

// Hands over the positions and the lines as they are at the call, so lines added since the Add
// dialog opened are included.
int CNewAllocationDlg::RemainingQuantity(const QString& sideText, const QString& symbol) const
{
    return Allocation::RemainingQuantity(Rows(), Lines(), sideText, symbol);
}

// Depends on the nonClear switch like the positions do; the result is the destination used when a
// template is applied.
QString CNewAllocationDlg::CommonDestination() const
{
    return Allocation::CommonDestination(m_trades, m_switches.nonClear);
}

// Compares the two displayed totals as text. Totals of 500 and 500 pass, 500 and 300 bring up the
// warning, and two empty fields count as equal.
bool CNewAllocationDlg::CheckTotals()
{
    if (GetDlgItemText(IdOriginalTotal) == GetDlgItemText(IdAllocatedTotal)) return true;
    // The message names the template by its file name only, without the folder.
    const QString text = LoadResString(IdsAllocTotalsDiffer).replace(QLatin1String("%s"), QFileInfo(m_templatePath).fileName());
    PlatformMessageBox(this, text, LoadResString(IdsAllocCaption), MB_OK | MB_ICONWARNING);
    return false;
}

// The dialog works on a copy of the switches, so Cancel changes nothing. On OK they are taken over
// and, if there is a settings store, written to it together with the template path.
void CNewAllocationDlg::OnSettings()
{
    CAllocSettingsDlg dlg(this);
    dlg.m_switches = m_switches;
    if (DoModalDialog(dlg) != IDOK) return;
    // Compared before m_switches is overwritten. Of the switches only nonClear goes into
    // BuildOriginalPositions, so a change to the others does not need the list rebuilt.
    const bool rebuild = dlg.m_switches.nonClear != m_switches.nonClear;
    m_switches = dlg.m_switches;
    if (CSettingsStore* settings = OrderEntryWindowOps().GetSettingsStore()) {
        settings->m_AllocOldClear = m_switches.oldClear;
        settings->m_AllocNewClear = m_switches.newClear;
        settings->m_AllocNonClear = m_switches.nonClear;
        settings->m_AllocEnforceTotalQty = m_switches.enforceTotalQty;
        settings->m_AllocAutoBuyToCvr = m_switches.autoBuyToCvr;
        settings->m_AllocTemplate = m_templatePath.left(512);
    }
    if (rebuild) BuildOriginalPositions();
}

// Starts the new entry from the position selected in the upper list, if exactly one is; otherwise
// the fields keep the dialog's own starting values.
void CNewAllocationDlg::OnAdd()
{
    CAddAllocDlg dlg(this, true);
    if (const int selected = SelectedRow(); selected >= 0) {
        const CAllocPositionRow& row = *m_rows[size_t(selected)];
        dlg.m_values.sideText = row.m_sideText;
        dlg.m_values.sym = row.m_sym;
        // The position's quantity is 64 bits wide and the line's is an int, so 3000000000 is
        // limited to 2147483647.
        dlg.m_values.qty = int(std::min<qint64>(row.m_qty, std::numeric_limits<int>::max()));
        dlg.m_values.price = row.m_avgPrice;
        dlg.m_values.dest = row.m_dest;
    }
    // The result is not needed: each accepted entry has already come in through AddAllocation, and
    // closing the dialog does not take it back.
    DoModalDialog(dlg);
    UpdateAllocatedTotal();
}

// Fills the dialog from the line, and writes back only on OK. The conversions here are the reverse
// of what the dialog's fields hold: codes become the texts its combos offer.
void CNewAllocationDlg::OnEdit()
{
    const int selected = SelectedLine();
    if (selected < 0) return;
    // This reference stays valid during the modal dialog, since in edit mode CAddAllocDlg adds no
    // lines.
    CTradeAllocItem& line = *m_lines[size_t(selected)];
    CAddAllocDlg dlg(this, false);
    Allocation::CLineValues& v = dlg.m_values;
    v.sideText = Allocation::LineSideText(line);
    v.sym = line.m_Sym;
    v.acct = line.m_Acct;
    v.dest = line.m_Dest;
    v.qty = line.m_Qty;
    v.price = line.m_ExecPrice;
    v.boAcct = line.m_BoAcct.isEmpty() ? Allocation::DefaultText() : line.m_BoAcct;
    // Commission type 0 marks a line charged by schedule; another type means a rate of its own.
    v.useSchedule = line.m_CommType == 0;
    v.scheduleName = line.m_CommName.isEmpty() ? Allocation::DefaultText() : line.m_CommName;
    v.rate = line.m_CommRate;
    v.typeText = Allocation::CommTypeText(line.m_CommType, false);
    // 'O' and 'C' become the same resource texts that CAddAllocDlg puts in its combo, so that
    // FillCombo finds them; another character is passed on as it is.
    v.openCloseText = line.m_OpenClose == 'O'   ? LoadResString(IdsAllocOpen)
                      : line.m_OpenClose == 'C' ? LoadResString(IdsAllocClose)
                                                : AllocOpenCloseText(line.m_OpenClose);
    v.solicited = line.m_Flags & Allocation::SolicitedFlag;
    if (DoModalDialog(dlg) != IDOK) return;
    Allocation::FillLine(line, dlg.m_values, true);
    ShowLine(selected);
    UpdateAllocatedTotal();
}

void CNewAllocationDlg::OnDelete()
{
    const int selected = SelectedLine();
    if (selected < 0) return;
    // Vector and list drop the same index, which keeps the later rows matched to their lines.
    m_lines.erase(m_lines.begin() + selected);
    if (CListCtrl* list = NewList()) list->DeleteItem(selected);
    UpdateAllocatedTotal();
}

// Any answer but Yes leaves the lines alone. ShowLines then empties the list and the total.
void CNewAllocationDlg::OnDeleteAll()
{
    if (PlatformMessageBox(this, LoadResString(IdsAllocDeleteAllText), LoadResString(IdsAllocDeleteAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_lines.clear();
    ShowLines();
}

void CNewAllocationDlg::OnEditTemplate()
{
    CAllocTemplateDlg dlg(this);
    // Opens without a path; the current template is replaced only when the dialog ends with OK and
    // its apply choice is set.
    dlg.m_templatePath = QString();
    if (DoModalDialog(dlg) != IDOK || !dlg.m_applyOnExit) return;
    m_templatePath = dlg.m_templatePath;
    ApplyTemplate(CommonDestination());
}

void CNewAllocationDlg::OnLoadTemplate()
{
    CLoadAllocTemplateDlg dlg(this);
    dlg.m_templatePath = m_templatePath;
    // The common destination is a proposal: what the dialog holds on OK is what ApplyTemplate
    // gets.
    dlg.m_destination = CommonDestination();
    if (DoModalDialog(dlg) != IDOK) return;
    m_templatePath = dlg.m_templatePath;
    ApplyTemplate(dlg.m_destination);
}

// Replaces all lines, those entered by hand included, with the ones the template gives for each
// position in turn.
void CNewAllocationDlg::ApplyTemplate(const QString& destination)
{
    m_lines.clear();
    if (CListCtrl* list = NewList()) list->DeleteAllItems();
    for (const auto& row : m_rows)
        ApplyTemplateToPosition(*row, destination);
    ShowLines();
}

// Appends the template's lines for one position to m_lines and tells whether they cover it
// exactly: for 1000 shares, lines of 600 and 400 give true, 600 and 300 false. An unreadable
// template is reported, adds nothing and gives false. The caller refreshes the list.
bool CNewAllocationDlg::ApplyTemplateToPosition(const CAllocPositionRow& row, const QString& destination)
{
    CAllocTemplate tmpl;
    if (!tmpl.Read(m_templatePath)) {
        const QString text = LoadResString(IdsAtReadFailed).replace(QLatin1String("%s"), m_templatePath);
        PlatformMessageBox(this, text, LoadResString(IdsAllocRejected), MB_OK | MB_ICONWARNING);
        return false;
    }
    // 64 bits wide like the position's quantity, so that adding up int quantities does not
    // overflow.
    qint64 sum = 0;
    for (CTradeAllocItem& line : Allocation::ApplyTemplate(tmpl, row, destination, AllocationLists::SolicitedAllowed())) {
        sum += line.m_Qty;
        m_lines.push_back(std::make_unique<CTradeAllocItem>(std::move(line)));
    }
    return sum == row.m_qty;
}

// Checks the lines, builds the requests and sends them. The dialog closes only when sending
// succeeded; otherwise it stays open with its lines.
void CNewAllocationDlg::OnOK()
{
    if (m_lines.empty()) {
        PlatformMessageBox(this, LoadResString(IdsAllocNoLines), LoadResString(IdsAllocCaption), MB_OK);
        return;
    }
    // Totals that differ block the submit only while this switch is on.
    if (m_switches.enforceTotalQty && !CheckTotals()) return;
    CGlobal& global = Global();
    std::vector<CTradeAllocItem> lines;
    // BuildRequests takes its list by move, so it gets copies and m_lines is still whole if the
    // send fails.
    for (const auto& line : m_lines)
        lines.push_back(*line);
    Allocation::CRequests requests;
    Allocation::BuildRequests(m_trades, std::move(lines), m_switches, global.OriginSource(), global.OriginTraderId(true),
                              requests);
    // Without the data server nothing can go: the trader is told and keeps the allocation.
    bool sent = global.HasDataSocket();
    // The owner frame's receiver id goes out with the request as its source; without an owner
    // frame it is 0.
    const qint32 requester = m_pOwnerFrame ? m_pOwnerFrame->ReceiverId() : 0;
    for (CTradeAllocRqstMsg* request : {&requests.equities, &requests.options}) {
        // An empty request is skipped without affecting the outcome, and after a failure nothing
        // more is sent.
        if (!sent || request->m_AllocItems.isEmpty()) continue;
        request->m_SourceThreadId = requester;
        sent = global.SendToServer(*request);
    }
    if (!sent) {
        AllocWarn(this, IdsAllocNotConnected, IdsAllocCaption);
        return;
    }
    m_lines.clear();
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------------ Add/Edit Allocation

CAddAllocDlg::CAddAllocDlg(CNewAllocationDlg* owner, bool addMode)
    : CDialog(TemplateId, owner), m_pOwner(owner), m_addMode(addMode)
{
    // Ties the member controls to their template ids, so that OnNotify can step the edit fields
    // and OnInitDialog can set their decimals and spin ranges.
    m_side.SubclassDlgItem(IdSide, this);
    m_symbol.SubclassDlgItem(IdSymbol, this);
    m_account.SubclassDlgItem(IdAccount, this);
    m_boAcct.SubclassDlgItem(IdBoAcct, this);
    m_dest.SubclassDlgItem(IdDest, this);
    m_qty.SubclassDlgItem(IdQty, this);
    m_price.SubclassDlgItem(IdPrice, this);
    m_rate.SubclassDlgItem(IdRate, this);
    m_qtySpin.SubclassDlgItem(IdQtySpin, this);
    m_priceSpin.SubclassDlgItem(IdPriceSpin, this);
    m_rateSpin.SubclassDlgItem(IdRateSpin, this);
    // The choices are read from the cache once per dialog; later changes to the cache do not show
    // until it is opened again.
    m_accounts = AllocationLists::Accounts();
    m_destinations = AllocationLists::Destinations();
    m_boAccounts = AllocationLists::BoAccounts();
    m_solicitedAllowed = AllocationLists::SolicitedAllowed();
    // OnAdd may still replace this with the selected position's quantity, as it fills m_values
    // after construction.
    if (m_addMode) m_values.qty = 0;
    MapCommand(IdAddButton, [this] { OnOK(); });
    MapCommand(IdCloseButton, [this] { OnCancel(); });
    MapCommand(IdBySchedule, [this] { OnCommissionChoice(); });
    MapCommand(IdByRate, [this] { OnCommissionChoice(); });
    MapCommand(IdQtyCalc, [this] { OnCalcQty(); });
    MapCommand(IdPriceCalc, [this] { OnCalcPrice(); });
}

// Fills the fields from m_values, which OnAdd or OnEdit has set beforehand. The side, symbol and
// open/close choices come from the owner's positions, the others from the lists read in the
// constructor.
bool CAddAllocDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_addMode ? IdsAddAllocTitle : IdsEditAllocTitle));
    if (!m_addMode) {
        SetDlgItemText(IdAddButton, LoadResString(IdsAllocChange));
        SetDlgItemText(IdCloseButton, LoadResString(IdsAllocCancel));
    }
    QStringList sides, symbols, openClose;
    if (m_pOwner)
        for (const CAllocPositionRow* row : m_pOwner->Rows()) {
            if (!sides.contains(row->m_sideText)) sides << row->m_sideText;
            if (!symbols.contains(row->m_sym)) symbols << row->m_sym;
            // Only 'O' and 'C' give a choice; positions with any other value add none.
            const QString oc = row->m_openClose == 'O'   ? LoadResString(IdsAllocOpen)
                               : row->m_openClose == 'C' ? LoadResString(IdsAllocClose)
                                                         : QString();
            if (!oc.isEmpty() && !openClose.contains(oc)) openClose << oc;
        }
    const Allocation::CLineValues& v = m_values;
    AllocationLists::FillCombo(this, IdSide, sides, v.sideText);
    AllocationLists::FillCombo(this, IdSymbol, symbols, v.sym);
    AllocationLists::FillCombo(this, IdAccount, m_accounts, v.acct);
    AllocationLists::FillCombo(this, IdOpenClose, openClose, v.openCloseText);
    // Disabled when no position says open or close, as there is then nothing to choose from.
    if (CWnd* oc = GetDlgItem(IdOpenClose)) oc->EnableWindow(!openClose.isEmpty());
    AllocationLists::FillCombo(this, IdDest, m_destinations, v.dest);
    // The default entry comes last, and an empty value is displayed as that entry.
    AllocationLists::FillCombo(this, IdBoAcct, m_boAccounts + QStringList{Allocation::DefaultText()},
                   v.boAcct.isEmpty() ? Allocation::DefaultText() : v.boAcct);
    QStringList schedules = m_pOwner ? m_pOwner->m_commScheduleNames : QStringList();
    schedules << Allocation::DefaultText();
    AllocationLists::FillCombo(this, IdSchedule, schedules, v.scheduleName.isEmpty() ? Allocation::DefaultText() : v.scheduleName);
    AllocationLists::FillCombo(this, IdType,
                   {Allocation::CommTypeText('D', false), Allocation::CommTypeText('C', false),
                    Allocation::CommTypeText('G', false)},
                   v.typeText);
    // Without an owner four decimals are used.
    const int decimals = m_pOwner ? m_pOwner->m_priceDecimals : 4;
    // A zero quantity, price or rate is shown as an empty field; Validate turns blanks back into
    // "0".
    SetDlgItemText(IdQty, v.qty > 0 ? QString::number(v.qty) : QString());
    SetDlgItemText(IdPrice, v.price > 0 ? QString::asprintf("%.*lf", decimals, v.price) : QString());
    SetDlgItemText(IdRate, v.rate != 0 ? NumberFormat().FormatNumber(v.rate, 0, 6, false) : QString());
    for (CSpinButtonCtrl* spin : {&m_qtySpin, &m_priceSpin, &m_rateSpin}) {
        // The spin's own position carries no value: OnNotify uses only the size and sign of each
        // step. Starting in the middle of the range leaves room for both arrows.
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    m_price.SetStep(0.01);
    m_rate.SetStep(0.0001);
    // A price takes the dialog's price decimals, a rate six.
    m_price.SetMaxDecimals(decimals);
    m_rate.SetMaxDecimals(6);
    // A type text means the line has its own rate, so it decides which of the two buttons starts
    // checked.
    const bool byRate = !v.typeText.isEmpty();
    CheckDlgButton(IdBySchedule, byRate ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IdByRate, byRate ? BST_CHECKED : BST_UNCHECKED);
    // Has to come after the buttons are set, since it reads them to enable the matching fields.
    OnCommissionChoice();
    CheckDlgButton(IdSolicited, v.solicited ? BST_CHECKED : BST_UNCHECKED);
    // Without the right the box still shows the line's state but cannot be changed.
    if (CWnd* sol = GetDlgItem(IdSolicited)) sol->EnableWindow(m_solicitedAllowed);
    return true;
}

// Turns a click on one of the three spin arrows into a step of the edit field beside it; other
// notifications go to the base class.
bool CAddAllocDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS &&
        (hdr->idFrom == IdQtySpin || hdr->idFrom == IdPriceSpin || hdr->idFrom == IdRateSpin)) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        if (hdr->idFrom == IdQtySpin)
            m_qty.Step(delta, 100, 100);
        else
            (hdr->idFrom == IdPriceSpin ? m_price : m_rate).Step(delta, true, false, true);
        // Zero lets the spin control go on with its own move.
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Enables either the type and rate fields or the schedule combo, never both, following the By Rate
// button. The texts of the disabled fields are kept.
void CAddAllocDlg::OnCommissionChoice()
{
    const bool byRate = IsDlgButtonChecked(IdByRate) == BST_CHECKED;
    for (int id : {int(IdType), int(IdRate), int(IdRateSpin)})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(byRate);
    if (CWnd* w = GetDlgItem(IdSchedule)) w->EnableWindow(!byRate);
}

// Works on the side and symbol now in the fields, not on m_values, which changes only when
// Validate passes.
void CAddAllocDlg::OnCalcQty()
{
    if (!m_pOwner) return;
    const int qty = m_pOwner->RemainingQuantity(GetDlgItemText(IdSide), GetDlgItemText(IdSymbol));
    SetDlgItemText(IdQty, QString::number(qty));
}

// Written with the owner's price decimals, the same number of places the price field accepts.
void CAddAllocDlg::OnCalcPrice()
{
    if (!m_pOwner) return;
    const double price = m_pOwner->AveragePrice(GetDlgItemText(IdSide), GetDlgItemText(IdSymbol));
    SetDlgItemText(IdPrice, QString::asprintf("%.*lf", m_pOwner->m_priceDecimals, price));
}

void CAddAllocDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IdsAddAllocCaption), focusId);
}

// Reads the fields into a local copy, checks them in order and stops at the first one refused,
// which gets a message and the focus. m_values is replaced only when everything passes, so a
// refused entry leaves it as it was.
bool CAddAllocDlg::Validate()
{
    // The blanks are filled in on screen too, so the user sees the 0 that is then refused.
    for (int id : {int(IdRate), int(IdQty), int(IdPrice)})
        if (GetDlgItemText(id).trimmed().isEmpty()) SetDlgItemText(id, QStringLiteral("0"));
    Allocation::CLineValues v;
    v.sideText = GetDlgItemText(IdSide).trimmed();
    // " abc" becomes "ABC".
    v.sym = GetDlgItemText(IdSymbol).trimmed().toUpper();
    v.acct = GetDlgItemText(IdAccount).trimmed();
    v.openCloseText = GetDlgItemText(IdOpenClose);
    v.dest = GetDlgItemText(IdDest).trimmed();
    v.qty = 0; // refused below unless it reads as a count
    UserNumber::ReadCount(GetDlgItemText(IdQty), v.qty);
    v.price = ParsePriceText(GetDlgItemText(IdPrice));
    v.boAcct = GetDlgItemText(IdBoAcct).trimmed();
    v.useSchedule = IsDlgButtonChecked(IdByRate) != BST_CHECKED;
    v.scheduleName = GetDlgItemText(IdSchedule);
    v.rate = ParsePriceText(GetDlgItemText(IdRate));
    v.typeText = GetDlgItemText(IdType);
    v.solicited = IsDlgButtonChecked(IdSolicited) == BST_CHECKED;
    // Refuse returns nothing; the comma makes the whole expression false, which is what Validate
    // returns.
    if (v.sideText.isEmpty()) return Refuse(IdsAllocSelectSide, IdSide), false;
    if (v.sym.isEmpty()) return Refuse(IdsAllocSelectSymbol, IdSymbol), false;
    if (v.acct.isEmpty()) return Refuse(IdsAllocSelectAccount, IdAccount), false;
    if (v.dest.isEmpty()) return Refuse(IdsAllocSelectDest, IdDest), false;
    if (v.qty <= 0) return Refuse(IdsAllocEnterQty, IdQty), false;
    // Written as a negation so that a value which is not a number is refused as well.
    if (!(v.price > 0)) return Refuse(IdsAllocEnterPrice, IdPrice), false;
    // Type and rate are required only for a commission by rate, the schedule name only for one by
    // schedule; the fields of the other choice are not checked.
    if (!v.useSchedule && v.typeText.isEmpty()) return Refuse(IdsAllocSelectType, IdType), false;
    if (!v.useSchedule && v.rate == 0) return Refuse(IdsAllocEnterRate, IdRate), false;
    if (v.useSchedule && v.scheduleName.isEmpty()) return Refuse(IdsAllocChooseSchedule, IdSchedule), false;
    m_values = v;
    return true;
}

// In edit mode an accepted entry ends the dialog, and OnEdit reads m_values. In add mode the line
// goes straight to the owner and the dialog stays open for the next one.
void CAddAllocDlg::OnOK()
{
    if (!Validate()) return;
    if (!m_addMode) {
        EndDialog(IDOK);
        return;
    }
    if (m_pOwner) m_pOwner->AddAllocation(m_values);
}

// ------------------------------------------------------------------------------ settings

CAllocSettingsDlg::CAllocSettingsDlg(CWnd* pParent) : CDialog(TemplateId, pParent) {}

// Shows the switches OnSettings copied in before opening the dialog.
bool CAllocSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const auto check = [this](int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); };
    check(IdcAllocSetOldClear, m_switches.oldClear);
    check(IdcAllocSetNewClear, m_switches.newClear);
    check(IdcAllocSetNonClear, m_switches.nonClear);
    check(IdcAllocSetEnforceTotal, m_switches.enforceTotalQty);
    check(IdcAllocSetAutoBuyToCvr, m_switches.autoBuyToCvr);
    return true;
}

// The switches take the boxes' states only here, so Cancel leaves them as they came; OnSettings
// picks them up after IDOK.
void CAllocSettingsDlg::OnOK()
{
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    m_switches.oldClear = checked(IdcAllocSetOldClear);
    m_switches.newClear = checked(IdcAllocSetNewClear);
    m_switches.nonClear = checked(IdcAllocSetNonClear);
    m_switches.enforceTotalQty = checked(IdcAllocSetEnforceTotal);
    m_switches.autoBuyToCvr = checked(IdcAllocSetAutoBuyToCvr);
    EndDialog(IDOK);
}
