/*
 * Runs the upper pane of the options chain window: its layout, column building, settings, row
 * colours and mouse and keyboard routing. The kind stored as item data in a grid's heading cells
 * is the record of which column is which; the index arrays, cell formats and saved layout are
 * derived from it, so they must be rebuilt after columns are built or moved. CreatePane attaches
 * the controls, OnInitialUpdate prepares the grids, and until then LayoutControls and RepaintGrids
 * return without doing anything. LoadSettings then reads the settings, builds both column sets and
 * repaints. Symbol entry, tab clicks and the settings sheet end in the frame's LoadUnderlying.
 */
#include "windows/options/chain/OptionsChainView.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMainWindow>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "app/frames/WindowManager.h"
#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/SwSettingsSheet.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Splitter.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/options/chain/OcCells.h"
#include "windows/options/chain/OcSettingsPages.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/chain/OptionsChainIds.h"
#include "windows/options/OcLook.h"
#include "platform/Appearance.h"
#include "platform/ResourceBundle.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ResImages.h"
#include <QAbstractButton>
#include <QIcon>

using namespace OptionsChainIds;
using namespace OcColumns;

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as
// itself instead of underlining the next letter.
constexpr UINT kOcCellFormat = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// A put column's kind is the matching call kind plus PutOffset, so the remainder drops the side
// and one test serves both. The Description column belongs to neither side and is compared by its
// full kind.
bool OcLeftAligned(int kind)
{
    return kind % PutOffset == Sym || kind == DescKind;
}

bool OcCentred(int kind)
{
    return kind % PutOffset == BidEx || kind % PutOffset == AskEx;
}

UINT OcFormatOf(int kind)
{
    if (OcLeftAligned(kind)) return DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (OcCentred(kind)) return DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    return kOcCellFormat;
}

// Call and put columns share their titles: kind 2 and kind PutOffset + 2 both load string
// IdsChainChainCol0 + 2. This needs the title strings to have consecutive ids in the order of the
// kinds. DescKind must be tested first because it has a string of its own.
QString OcChainTitle(int kind)
{
    if (kind == DescKind) return LoadResString(IdsChainDescription);
    return LoadResString(IdsChainChainCol0 + UINT(kind % PutOffset));
}

} // namespace

COptionsChainView::COptionsChainView(COptionsChainFrame& frame)
    : CFormView(IddChainForm), m_frame(frame), m_pUnderlyingRow(std::make_unique<CSwRow>())
{
    // The arrays start out as zeros, and 0 is a valid column index, so -1 is filled in to mean
    // that the kind has no column.
    m_nCallCol.fill(-1);
    m_nPutCol.fill(-1);
    m_nL1Col.fill(-1);
    m_mapOptionRows.reserve(1201);
    MapCommands();
}

COptionsChainView::~COptionsChainView()
{
    // Members are destroyed in reverse order of declaration, so m_rows would otherwise go before
    // the grids. Clearing here happens while the grids, the rows and the map by key symbol all
    // still exist.
    ClearOptionRows();
}

bool COptionsChainView::CreatePane(CWnd* parent, int nID)
{
    if (!CreateInPane(parent, nID)) return false;
    // The controls come from the form's template, so they can be attached only after CreateInPane
    // has made them. The tab bar is not attached to a template control but created here as a Qt
    // child of the client widget, which therefore deletes it.
    m_symbolBox.SubclassDlgItem(IdcChainSymbol, this);
    m_accountBox.SubclassDlgItem(IdcChainAccount, this);
    m_l1Grid.SubclassDlgItem(IdcChainUnderlyingGrid, this);
    m_chainGrid.SubclassDlgItem(IdcChainChainGrid, this);
    m_tabs = new QTabBar(GetClientWidget());
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::TabFocus);
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabs->show();
    // Passing m_tabs as the context object ends the connection together with the tab bar, so the
    // captured this is not used by a later signal.
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_tabs, [this](int index) {
        // Qt also emits currentChanged while tabs are being added or removed, with -1 when none is
        // left. The m_bLoadingTabs flag keeps such changes from loading a chain.
        if (m_bLoadingTabs || index < 0) return;
        m_frame.LoadUnderlying(m_tabs->tabText(index), false, true);
    });
    QObject::connect(m_tabs, &QTabBar::customContextMenuRequested, m_tabs,
                     [this](const QPoint& at) { ShowTabMenu(m_tabs->mapToGlobal(at)); });
    return true;
}

void COptionsChainView::OnInitialUpdate()
{
    // The grid setup runs once, guarded by m_gridsReady, while the account list and the layout are
    // refreshed on each call.
    if (!m_gridsReady && m_chainGrid.IsCreated() && m_l1Grid.IsCreated()) {
        m_gridsReady = true;
        const QFont font = GetWidget()->font();
        for (CGridCtrl* grid : {&m_l1Grid, &m_chainGrid}) {
            grid->SetEditable(false);
            grid->UseDarkLook(font);
            grid->SetColumnsMovable(true);
            grid->SetTitleTips(false);
        }
        // A font set before the grid existed was only remembered by SetChainFont. It is applied
        // now, after UseDarkLook has given both grids the form's font.
        if (m_hasChainFont) SetChainFont(m_chainFont);
        m_chainGrid.EnableDragAndDrop(true);
        MapMessage(WM_GRID_COLUMN_DRAGGED, [this](WPARAM w, LPARAM l) {
            OnColumnMoved(int(w), LOWORD(l), HIWORD(l));
            return LRESULT(0);
        });
    }
    FillAccountCombo();
    LayoutControls();
}

void COptionsChainView::MapCommands()
{
    MapCommand(IdcChainUpdateGreeks, [this] { OnUpdateGreeks(); });
    MapCommand(IdcChainSettings, [this] { OnSettings(); });
    MapCommand(IdcChainSpreadPane, [this] { m_frame.ToggleSpreadPane(); });
    MapCommand(IdcChainAllStrikes, [this] { ShowStrikesOfMonth(true); });
    MapCommand(IdcChainDefaultStrikes, [this] { ShowStrikesOfMonth(false); });
    MapCommand(IdcChainSetLinkSymbol, [this] { OnSetLinkSymbol(); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] { OnSwitchToFocusWindow(); });
    MapCommand(IdcChainOptionsOe, [this] { OnOptionsOrderEntry(); });
    MapCommand(CmdChainExpandAll, [this] { ExpandCollapseAll(true, 999, false); });
    MapCommand(CmdChainCollapseAll, [this] { ExpandCollapseAll(false, 999, false); });
    // One handler serves the whole id range and passes the id on, since the id tells which spread
    // command was chosen.
    MapCommandRange(IdcChainSpreadFirst, IdcChainSpreadLast, [this](UINT id) { NewSpreadFromChain(id); });
    MapNotify(IdcChainAccount, CBN_SELCHANGE, [this] { OnAccountChosen(); });
    // Here the symbol is read from the chosen list entry, whereas leaving the box or pressing
    // Enter passes an empty string to LoadUnderlying.
    MapNotify(IdcChainSymbol, CBN_SELENDOK, [this] {
        const int sel = m_symbolBox.GetCurSel();
        if (sel >= 0) m_frame.LoadUnderlying(m_symbolBox.GetLBText(sel), false, true);
    });
    MapNotify(IdcChainSymbol, CBN_KILLFOCUS, [this] { m_frame.LoadUnderlying(QString(), false, true); });
}

// ---------------------------------------------------------------- layout

void COptionsChainView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    LayoutControls();
}

// Stacks the underlying grid, the chain grid and the bottom strip of tabs and button, giving the
// chain grid the height that is left. With an 800 by 600 client, a 16 by 16 button and 24 pixel
// tabs, bottom is 599, the tabs start at y 575 and the chain grid ends at 571. The tabs span x 1
// to 782 and the button starts at 783. The max calls keep sizes from going negative in a very
// small pane.
void COptionsChainView::LayoutControls()
{
    // Size messages can arrive before the controls are attached, so nothing is placed until the
    // grids are ready.
    if (!m_gridsReady || !m_symbolBox.IsCreated()) return;
    const QRect client = GetClientRect();
    const int w = std::max(0, client.width() - 2);
    const QRect l1 = m_l1Grid.GetWidget()->geometry();
    // The underlying grid is kept exactly tall enough for its header and its one quote row, plus 4
    // pixels.
    const int l1Height = m_l1Grid.GetHeaderRowHeight() + m_l1Grid.GetDefaultRowHeight() + 4;
    m_l1Grid.MoveWindow(l1.left(), l1.top(), w, l1Height);
    CWnd* button = GetDlgItem(IdcChainSpreadPane);
    const int bh = button ? button->GetWidget()->height() : 16;
    const int bw = button ? button->GetWidget()->width() : 16;
    const int tabHeight = std::max(bh, m_tabs ? m_tabs->sizeHint().height() : bh);
    const int bottom = client.height() - 1;
    if (button) button->MoveWindow(client.width() - 1 - bw, bottom - bh, bw, bh);
    if (m_tabs) m_tabs->setGeometry(1, bottom - tabHeight, std::max(0, client.width() - bw - 3), tabHeight);
    const int top = l1.top() + l1Height + 2;
    m_chainGrid.MoveWindow(1, top, w, std::max(0, bottom - tabHeight - 4 - top));
}

// ---------------------------------------------------------------- columns

void COptionsChainView::BuildChainColumns(bool clearRows)
{
    // The dirty set holds grid row numbers, which mean nothing once the rows are removed. The grid
    // is emptied before ClearOptionRows, so no cell of the old chain remains while its option rows
    // are released.
    m_dirtyRows.clear();
    m_chainGrid.SetRowCount(0);
    m_chainGrid.SetColumnCount(0);
    if (clearRows) ClearOptionRows();
    m_chainGrid.SetRowCount(1);
    m_chainGrid.SetFixedRowCount(1);
    m_chainGrid.SetHeaderRowHeight(int(m_chainGrid.GetDefaultRowHeight() * 1.44));
    const int n = int(m_settings.calls.size() + 1 + m_settings.puts.size());
    m_chainGrid.SetColumnCount(n);
    int col = 0;
    auto add = [&](int kind, int width) {
        m_chainGrid.SetItemText(0, col, OcChainTitle(kind));
        // The kind is kept in the heading cell because the column index changes when the user
        // drags columns. ApplySideColumns, SetColumnFormats, OnColumnMoved and SaveSettings read
        // it back from here.
        m_chainGrid.SetItemData(0, col, quintptr(kind));
        m_chainGrid.SetItemFormat(0, col, OcFormatOf(kind));
        m_chainGrid.SetColumnWidth(col, width);
        ++col;
    };
    for (const CJuxColumn& c : m_settings.calls)
        add(c.m_nId, c.m_nWidth);
    // A width below 1, such as one that was never stored, falls back to the default so the
    // Description column cannot vanish.
    add(DescKind, m_settings.descWidth < 1 ? DefaultDescWidth : m_settings.descWidth);
    for (const CJuxColumn& c : m_settings.puts)
        add(c.m_nId, c.m_nWidth);
    OcUseBuildHeadings(m_chainGrid);
    ApplySideColumns(false);
}

// The column indexes from the heading cells' kinds.
void COptionsChainView::ApplySideColumns(bool)
{
    // Resetting first matters: a kind that no longer has a column must read -1, not its old index.
    m_nCallCol.fill(-1);
    m_nPutCol.fill(-1);
    m_nDescCol = -1;
    for (int col = 0; col < m_chainGrid.GetColumnCount(); ++col) {
        // A put kind of PutOffset + 3 found in column 12 gives m_nPutCol[3] = 12. The range checks
        // keep the array indexes valid, and a kind outside both ranges is ignored.
        const int kind = int(m_chainGrid.GetItemData(0, col));
        if (kind == DescKind)
            m_nDescCol = col;
        else if (kind >= PutOffset && kind < PutOffset + SideKinds)
            m_nPutCol[kind - PutOffset] = col;
        else if (kind >= 0 && kind < SideKinds)
            m_nCallCol[kind] = col;
    }
}

void COptionsChainView::BuildL1Columns()
{
    m_l1Grid.SetRowCount(0);
    m_l1Grid.SetColumnCount(0);
    m_l1Grid.SetRowCount(1);
    m_l1Grid.SetFixedRowCount(1);
    m_l1Grid.SetHeaderRowHeight(int(m_l1Grid.GetDefaultRowHeight() * 1.25));
    m_l1Grid.SetColumnCount(int(m_settings.l1.size()));
    m_nL1Col.fill(-1);
    // The quote row is added after the column count is set, so its cells exist when the loop below
    // formats and types them.
    const int row = m_l1Grid.InsertRow(-1);
    for (int col = 0; col < int(m_settings.l1.size()); ++col) {
        const int kind = m_settings.l1[col].m_nId;
        m_l1Grid.SetItemText(0, col, LoadResString(IdsChainL1Col0 + UINT(kind)));
        m_l1Grid.SetItemData(0, col, quintptr(kind));
        m_l1Grid.SetColumnWidth(col, m_settings.l1[col].m_nWidth);
        m_nL1Col[kind] = col;
        // Relies on the kinds from L1Div1 to L1Div4 being consecutive.
        const bool left = kind >= L1Div1 && kind <= L1Div4;
        // DT_LEFT is zero, so it is the clearing of DT_RIGHT that aligns the text to the left.
        m_l1Grid.SetItemFormat(row, col, left ? (kOcCellFormat & ~DT_RIGHT) | DT_LEFT : kOcCellFormat);
        // The cell type has to be set before GetCellAs can find a COcL1Cell. The cell then keeps
        // plain pointers to the underlying row and this view, and owns neither.
        m_l1Grid.SetCellType(row, col, GRID_RUNTIME_CLASS(COcL1Cell));
        if (auto* cell = m_l1Grid.GetCellAs<COcL1Cell>(row, col)) {
            cell->m_nKind = kind;
            cell->m_pRow = m_pUnderlyingRow.get();
            cell->m_pView = this;
        }
    }
    OcUseBuildHeadings(m_l1Grid);
}

// Runs after the user has dragged a column. The underlying grid accepts any order and only has its
// index array refreshed; the chain grid may first have columns moved back to their own side.
void COptionsChainView::OnColumnMoved(int gridId, int, int)
{
    if (gridId == int(IdcChainUnderlyingGrid)) {
        m_nL1Col.fill(-1);
        for (int col = 0; col < m_l1Grid.GetColumnCount(); ++col) {
            const int kind = int(m_l1Grid.GetItemData(0, col));
            if (kind >= 0 && kind < L1Kinds) m_nL1Col[kind] = col;
        }
        m_l1Grid.Repaint();
        return;
    }
    if (gridId != int(IdcChainChainGrid)) return;
    // Calls stay left of the Description column and puts right of it, each side in its order.
    std::vector<int> kinds;
    for (int col = 0; col < m_chainGrid.GetColumnCount(); ++col)
        kinds.push_back(int(m_chainGrid.GetItemData(0, col)));
    std::vector<int> target;
    for (int k : kinds)
        if (k < DescKind) target.push_back(k);
    target.push_back(DescKind);
    for (int k : kinds)
        if (k > DescKind) target.push_back(k);
    // Settles the columns from left to right; those before place are already right, so the search
    // starts there. If a put P is dragged to the front of C, D, P, the grid shows P, C, D and the
    // target is C, D, P. Place 0 finds C at 1 and moves it, giving C, P, D; place 1 finds D at 2
    // and moves it, giving C, D, P.
    for (int place = 0; place < int(target.size()); ++place) {
        int at = place;
        while (at < m_chainGrid.GetColumnCount() && int(m_chainGrid.GetItemData(0, at)) != target[place])
            ++at;
        if (at != place && at < m_chainGrid.GetColumnCount()) m_chainGrid.MoveColumn(at, place);
    }
    ApplySideColumns(false);
    RepaintGrids();
}

void COptionsChainView::SetColumnFormats(int row)
{
    for (int col = 0; col < m_chainGrid.GetColumnCount(); ++col)
        m_chainGrid.SetItemFormat(row, col, OcFormatOf(int(m_chainGrid.GetItemData(0, col))));
}

// ---------------------------------------------------------------- colours

void COptionsChainView::ReshadeRows()
{
    // Hidden rows have height 0 and are not counted, so the stripes still alternate on screen when
    // months are collapsed. With row 2 hidden, row 1 has place 0 and is even, and row 3 has place
    // 1 and is odd.
    m_oddRow.assign(size_t(std::max(0, m_chainGrid.GetRowCount())), false);
    int place = 0;
    for (int row = 1; row < m_chainGrid.GetRowCount(); ++row) {
        if (m_chainGrid.GetRowHeight(row) <= 0) continue;
        m_oddRow[size_t(row)] = (place++ % 2) == 1;
    }
}

COLORREF COptionsChainView::GetRowBackColor(int row) const
{
    // m_oddRow has the size of the grid at the last ReshadeRows, so a row added since then is
    // outside it and gets the even colour.
    const bool odd = row >= 0 && size_t(row) < m_oddRow.size() && m_oddRow[size_t(row)];
    return odd ? m_settings.firstColor : m_settings.secondColor;
}

void COptionsChainView::RepaintGrids()
{
    if (!m_gridsReady) return;
    for (CGridCtrl* grid : {&m_l1Grid, &m_chainGrid}) {
        grid->SetDefaultColours(m_settings.textColor, m_settings.secondColor);
        grid->SetGridLines(m_settings.gridLines);
        grid->SetGridLineColour(m_settings.gridColor);
    }
    // The stripes must be recomputed before painting, because rows may have been shown, hidden or
    // inserted since the last time.
    ReshadeRows();
    m_l1Grid.Repaint();
    m_chainGrid.Repaint();
}

// ---------------------------------------------------------------- settings

void COptionsChainView::LoadSettings(bool full)
{
    // A full load reads the settings and rebuilds both grids, which drops the current option rows.
    // Otherwise only the colours and grid lines of the current settings are applied again.
    if (full) {
        const QString& section = m_frame.m_strSection;
        m_settings.Read(section, SettingsFiles().m_desktopFile);
        LOGFONTW font;
        // The font comes before the columns because it sets the default row height, from which
        // BuildChainColumns computes the header height.
        if (CSettingsStore::ReadFont(section, SettingsFiles().m_desktopFile, font, LOGPIXELSY_DEFAULT))
            SetChainFont(FontFromLogFont(font));
        BuildL1Columns();
        BuildChainColumns(true);
        if (!m_frame.IsTemplateSection()) LoadSymbolTabs(section);
    }
    RepaintGrids();
    m_frame.ApplySpreadColours();
}

QFont COptionsChainView::ChainFont() const
{
    return m_hasChainFont ? m_chainFont : GetWidget() ? GetWidget()->font() : QFont();
}

void COptionsChainView::SetChainFont(const QFont& font)
{
    // The font is stored even when the grid does not exist yet, and OnInitialUpdate applies it
    // later.
    m_hasChainFont = true;
    m_chainFont = font;
    if (!m_chainGrid.IsCreated()) return;
    m_chainGrid.UseDarkLook(font);
    // A font 17 pixels high gives rows of 20 and a header of 28, since 20 * 1.44 = 28.8 is cut to
    // a whole number.
    const int height = QFontMetrics(font).height() + 3;
    m_chainGrid.SetDefaultRowHeight(height);
    m_chainGrid.SetHeaderRowHeight(int(height * 1.44));
    // Hidden rows stay hidden.
    for (int row = m_chainGrid.GetFixedRowCount(); row < m_chainGrid.GetRowCount(); ++row)
        if (m_chainGrid.GetRowHeight(row) > 0) m_chainGrid.SetRowHeight(row, height);
}

void COptionsChainView::SaveSettings(const QString& section) const
{
    const QString file = SettingsFiles().m_desktopFile;
    // Without a font of its own the chain follows the form's font, so nothing is written for it.
    if (m_hasChainFont) CSettingsStore::WriteFont(section, file, LogFontFromFont(m_chainFont), LOGPIXELSY_DEFAULT);
    // Works on a copy because the user's dragging changes the grids and not m_settings; this const
    // method leaves the member as it is.
    COcSettings s = m_settings;
    // The layouts as the grids show them now (their order and widths).
    s.l1.clear();
    for (int col = 0; col < m_l1Grid.GetColumnCount(); ++col)
        s.l1.emplace_back(int(m_l1Grid.GetItemData(0, col)), m_l1Grid.GetColumnWidth(col));
    s.calls.clear();
    s.puts.clear();
    for (int col = 0; col < m_chainGrid.GetColumnCount(); ++col) {
        const int kind = int(m_chainGrid.GetItemData(0, col));
        if (kind == DescKind)
            s.descWidth = m_chainGrid.GetColumnWidth(col);
        else
            (kind < DescKind ? s.calls : s.puts).emplace_back(kind, m_chainGrid.GetColumnWidth(col));
    }
    // A grid whose columns are not built yet yields empty lists. The lists in m_settings are
    // written then, so that saving early does not wipe the stored layout.
    if (s.l1.empty()) s.l1 = m_settings.l1;
    if (s.calls.empty()) s.calls = m_settings.calls;
    if (s.puts.empty()) s.puts = m_settings.puts;
    s.Write(section, file);
    // For a section name containing "-0" the layout is written, but neither the symbol tabs nor
    // the loaded symbol.
    if (!section.contains(QStringLiteral("-0"))) {
        SaveSymbolTabs(section);
        const QString symbol = m_pUnderlyingRow->m_strSymbol;
        Ini::WriteString(section, QStringLiteral("Symbol"), symbol.isEmpty() ? QString() : symbol, file);
    }
}

// ---------------------------------------------------------------- grid notifications

bool COptionsChainView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!hdr || hdr->idFrom != IdcChainChainGrid) return CFormView::OnNotify(wParam, lParam, pResult);
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    switch (hdr->code) {
    case NM_CLICK:
        // A click expands or collapses a month only on the Description cell of its header row; a
        // double click on a month header is swallowed, so it does not reach OnDoubleClick.
        if (nm->iColumn == m_nDescCol && IsMonthHeader(nm->iRow)) ToggleMonth(nm->iRow);
        return true;
    case NM_DBLCLK:
        if (!IsMonthHeader(nm->iRow)) OnDoubleClick();
        return true;
    case NM_RCLICK: {
        const QPoint global = QCursor::pos();
        if (nm->iRow >= 1)
            ShowRowMenu(global);
        else
            ShowHeaderMenu(global, nm->iColumn);
        return true;
    }
    case GVN_BEGINDRAG: {
        const QString text = BuildDragText(nm->iRow, nm->iColumn);
        if (!text.isEmpty()) {
            CSymbolDragList list;
            list.Decode(text);
            DoDragSymbols(&m_chainGrid, list);
        }
        return true;
    }
    case GVN_DROP: {
        auto* drop = reinterpret_cast<NM_GRIDDROP*>(lParam);
        // The result goes back to the sender through the notification structure, which tells it
        // whether the dropped text was accepted.
        drop->taken = OnDrop(drop->text);
        return true;
    }
    default: break;
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

// Called on idle, so it compares with the last colours and returns early; otherwise the box would
// be repainted on each idle pass.
void COptionsChainView::UpdateSymbolBoxColors()
{
    const bool loaded = m_symbolBox.GetWindowText().trimmed() == m_pUnderlyingRow->m_strSymbol;
    const COLORREF back = GetDarkThemeColor(loaded ? 5 : 13), text = GetDarkThemeColor(loaded ? 8 : 14);
    if (back == m_symBack && text == m_symText) return;
    m_symBack = back;
    m_symText = text;
    if (m_symbolBox.GetSafeHwnd()) m_symbolBox.Invalidate();
}

void COptionsChainView::UpdateSpreadPaneIcon()
{
    const int shown = m_frame.IsSpreadPaneVisible() ? 1 : 0;
    if (shown == m_spreadIconShown) return;
    auto* button = dynamic_cast<CButton*>(GetDlgItem(IdcChainSpreadPane));
    if (!button || !button->GetButton()) return;
    // The state is recorded only once the button is found, so an early call is tried again at the
    // next idle pass. It starts at -1, which differs from both 0 and 1, so the first successful
    // call sets the icon.
    m_spreadIconShown = shown;
    const bool classic = IsUnskinnedBuild();
    const quint32 id = shown ? (classic ? IDI_PANE_SHOWN_CLASSIC : IDI_PANE_SHOWN)
                             : (classic ? IDI_PANE_HIDDEN_CLASSIC : IDI_PANE_HIDDEN);
    m_spreadIconId = id;
    button->GetButton()->setIcon(QIcon(LoadResPixmap(ResTypes::Icon, id)));
}

void COptionsChainView::OnIdleUpdateCmdUI(WPARAM wParam)
{
    UpdateSymbolBoxColors();
    UpdateSpreadPaneIcon();
    CFormView::OnIdleUpdateCmdUI(wParam);
}

bool COptionsChainView::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    // While m_symBack is zero, as it is before UpdateSymbolBoxColors has run, the base class
    // chooses the colours.
    if (!pChild || pChild->GetDlgCtrlID() != IdcChainSymbol || !m_symBack)
        return CFormView::OnCtlColor(pChild, nCtlColor, pColors);
    pColors->SetBkColor(m_symBack);
    pColors->SetTextColor(m_symText);
    return true;
}

bool COptionsChainView::TranslateRightButton(const MSG& msg)
{
    QWidget* window = m_frame.GetMainWindow();
    if (!window) return false;
    bool mayStart = false;
    // The press decides where a drag may start, and the members remember it for the move and
    // release messages that follow, which arrive with mayStart false.
    if (msg.message == WM_RBUTTONDOWN) {
        CWnd* target = CWnd::FromHandle(msg.hwnd);
        QWidget* grid = m_chainGrid.GetWidget();
        m_dragOnHeader = false;
        m_dragHeaderCol = -1;
        if (target == this) {
            mayStart = true;
        } else if (target && grid && target->GetWidget() &&
                   (target == &m_chainGrid || grid->isAncestorOf(target->GetWidget()))) {
            // The header row, or below the last row: no data row under the pointer.
            const CCellID cell = m_chainGrid.GetCellFromPt(m_chainGrid.ScreenToClient(msg.pt));
            // A press on a data row returns false below, which leaves the click to the grid and
            // its row menu. Below the last row a drag may start too, with -1 as the header column.
            mayStart = cell.row <= 0;
            m_dragOnHeader = mayStart;
            m_dragHeaderCol = cell.row == 0 ? cell.col : -1;
        }
        if (!mayStart) return false;
    }
    // A press on the bare form can move the window as well, but leaves m_dragOnHeader false, so a
    // click there opens no menu.
    return m_drag.TrackThenMenu(window, msg, mayStart, CDragClick{}, [this](QPoint at) {
        if (m_dragOnHeader) ShowHeaderMenu(at, m_dragHeaderCol);
    });
}

bool COptionsChainView::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateRightButton(*pMsg)) return true;
    CWnd* edit = m_symbolBox.GetEditWnd();
    const bool inBox = edit && pMsg->hwnd == edit->GetSafeHwnd();
    // Bit 30 of lParam is set on auto-repeat, so holding Enter loads the symbol once.
    if (inBox && pMsg->message == WM_KEYDOWN && !(pMsg->lParam & (1 << 30))) {
        if (pMsg->wParam == VK_RETURN) {
            m_symbolBox.ShowDropDown(false);
            OnSymbolEntered();
            return true;
        }
        // Backspace empties the whole box, and the key then continues to the base class.
        if (pMsg->wParam == VK_BACK) m_symbolBox.SetWindowText(QString());
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void COptionsChainView::OnSymbolEntered()
{
    m_frame.LoadUnderlying(QString(), false, true);
}

// ---------------------------------------------------------------- the settings sheet

void COptionsChainView::OnSettings()
{
    CSwSettingsSheet sheet(LoadResString(IdsChainSettingsCaption), &m_frame);
    COcGeneralPg general;
    COcMiscPg misc;
    // Both pages edit copies of the settings, so leaving the sheet without OK changes nothing.
    general.m_values = m_settings;
    misc.m_values = m_settings;
    general.m_title = [](int kind, bool l1) {
        return l1 ? LoadResString(IdsChainL1Col0 + UINT(kind)) : OcChainTitle(kind);
    };
    // The column lists come from the grids rather than m_settings, so the page starts with the
    // order and widths now on screen.
    for (int col = 0; col < m_l1Grid.GetColumnCount(); ++col)
        general.m_l1.emplace_back(int(m_l1Grid.GetItemData(0, col)), m_l1Grid.GetColumnWidth(col));
    for (int col = 0; col < m_chainGrid.GetColumnCount(); ++col) {
        const int kind = int(m_chainGrid.GetItemData(0, col));
        if (kind != DescKind)
            (kind < DescKind ? general.m_calls : general.m_puts).emplace_back(kind, m_chainGrid.GetColumnWidth(col));
    }
    general.m_font = ChainFont();
    sheet.AddPage(&general);
    sheet.AddPage(&misc);
    if (DoModalSheet(sheet) != IDOK) return;
    if (general.m_fontChosen) SetChainFont(general.m_font);
    const bool sortWasOn = m_settings.sortTabs;
    // Each page changed its own copy, so the two are merged: the miscellaneous page's values are
    // the base, and the colours and the grid line switch come from the general page. Copying
    // either one whole would lose the other's edits. A new colour setting on the general page must
    // be added to this list.
    COcSettings s = misc.m_values;
    for (COLORREF COcSettings::*c :
         {&COcSettings::firstColor, &COcSettings::secondColor, &COcSettings::textColor, &COcSettings::gridColor,
          &COcSettings::posColor, &COcSettings::negColor, &COcSettings::descBack, &COcSettings::descText})
        s.*c = general.m_values.*c;
    s.gridLines = general.m_values.gridLines;
    m_settings = s;
    // Only widths are taken over, and the order of the columns stays. The index arrays give -1 for
    // a kind without a column, which is skipped.
    for (const CJuxColumn& c : general.m_l1)
        if (c.m_nId >= 0 && c.m_nId < L1Kinds && m_nL1Col[c.m_nId] >= 0)
            m_l1Grid.SetColumnWidth(m_nL1Col[c.m_nId], c.m_nWidth);
    for (const CJuxColumn& c : general.m_calls)
        if (c.m_nId >= 0 && c.m_nId < SideKinds && m_nCallCol[c.m_nId] >= 0)
            m_chainGrid.SetColumnWidth(m_nCallCol[c.m_nId], c.m_nWidth);
    for (const CJuxColumn& c : general.m_puts) {
        const int k = c.m_nId - PutOffset;
        if (k >= 0 && k < SideKinds && m_nPutCol[k] >= 0) m_chainGrid.SetColumnWidth(m_nPutCol[k], c.m_nWidth);
    }
    LayoutControls();
    // Tabs are sorted here only when the option has just been switched on; if it was already on,
    // they are left alone.
    if (m_settings.sortTabs && !sortWasOn) ResortSymbolTabs();
    RepaintGrids();
    m_frame.ApplySpreadColours();
    m_frame.LoadUnderlying(m_pUnderlyingRow->m_strSymbol, true, false);
}
