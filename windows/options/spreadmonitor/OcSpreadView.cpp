/*
 * Keeps a grid of option spreads in which spread i takes two rows: an odd one with its fields and,
 * below it, one that holds a nested grid of its legs. A chain's choice and a stored list build
 * spreads by the same steps, row, fields, leg grid, legs, then the symbol map. The cells store the
 * trader's values: codes become words on the way in and codes again when a list is saved or an
 * order is sent. Quote updates merely mark spreads dirty, and one refresh redraws them. Rows,
 * spreads and legs must change in step.
 */
#include "windows/options/spreadmonitor/OcSpreadView.h"

#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "app/frames/BaseFrame.h"
#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/ProgressWnd.h"
#include "controls/SymbolDragList.h"
#include "platformgui/FileDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/BaseCombo.h"
#include "controls/GridCellButton.h"
#include "controls/GridCellNode.h"
#include "platformgui/Button.h"
#include "core/global/DisplayTexts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/cache/OptionTexts.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/PositionItemEx.h"
#include "platform/KeyState.h"
#include "platform/ResFormat.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/options/spreadmonitor/SpreadMonitorIds.h"
#include "windows/options/spreadmonitor/SpreadTemplates.h"
#include "windows/options/OcLook.h"
#include "platform/Appearance.h"
#include "platform/UserNumber.h"

using namespace SpreadMonitorIds;

namespace {

// In column order. A column added without a width here would get 0 and so not show, since missing
// initialisers of an array are zero.
constexpr int kOcSpreadWidths[COcSpreadView::SpreadColCount] = {17, 160, 60, 40, 60, 84, 84, 84, 120, 80, 80, 80, 60};
constexpr int kOcLegWidths[COcSpreadView::LegColCount] = {80, 80, 60, 100, 60, 80, 60, 80, 80};
// Shared by the leg grids, so their notifications are told apart by the sender's window handle.
constexpr int kOcLegGridId = 100;

// A leg grid's last column widened, never narrowed, to the grid's width whenever the grid is sized.
class OcLegGridFill : public QObject {
public:
    // The filter is made as a child of the leg grid's widget, so Qt deletes it along with that
    // widget.
    OcLegGridFill(QObject* parent, CGridCtrl& legs) : QObject(parent), m_legs(legs) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Resize) return false;
        const int last = m_legs.GetColumnCount() - 1;
        // A leg grid can get its window before its columns, so an early sizing may find none.
        if (last < 0) return false;
        int others = 0;
        for (int c = 0; c < last; ++c)
            others += m_legs.GetColumnWidth(c);
        const int fill = m_legs.GetClientWidth() - others;
        // An 800 pixel grid whose other columns take 620 gives the last one 180. At 650 the rest
        // is 30, below a width of 80, and nothing changes.
        if (fill > m_legs.GetColumnWidth(last)) m_legs.SetColumnWidth(last, fill);
        return false;
    }

private:
    CGridCtrl& m_legs;
};

// The monitor's fixed colours by build.
struct OcSmPalette {
    COLORREF spreadBack, spreadLines, legBack, legLines, text, legOff, buy, sell, otherSide, ready;
};
const OcSmPalette& SmPalette()
{
    static const OcSmPalette standard{RGB(12, 12, 12),    RGB(45, 45, 45), RGB(24, 24, 24),   RGB(45, 45, 45),
                                      RGB(230, 230, 230), RGB(96, 96, 96), RGB(88, 184, 254), RGB(255, 72, 72),
                                      RGB(255, 80, 255),  RGB(60, 60, 60)};
    static const OcSmPalette unskinned{RGB(0, 0, 0),       RGB(64, 64, 64),   RGB(40, 40, 40),  RGB(80, 80, 80),
                                       RGB(255, 255, 255), RGB(80, 80, 80),   RGB(0, 224, 255), RGB(255, 64, 64),
                                       RGB(255, 96, 255),  RGB(255, 255, 255)};
    return IsUnskinnedBuild() ? unskinned : standard;
}

// The unskinned build writes all of the monitor's text in bold.
QFont SmFont(const QFont& font)
{
    return IsUnskinnedBuild() ? OcBold(font) : font;
}

QString OcText(UINT id)
{
    return LoadResString(id);
}

} // namespace

// The strike as the legs show it: six decimals, trailing zeros cut down to two, and the option's
// own root when it is not its deliverable's.
QString COcSpreadView::LegStrikeText(double strike, const QString& symbol, const QString& deliverable)
{
    // 50 becomes "50.000000" and is cut to "50.00"; 2.125 becomes "2.125000" and stops at "2.125".
    // The loop ends at the latest when two digits follow the point.
    QString text = QString::number(strike, 'f', 6);
    while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 3)
        text.chop(1);
    // The option's root: the text before its first space (of a classed symbol, before its point).
    const qsizetype space = symbol.indexOf(u' ');
    const QString root = space >= 0                               ? symbol.left(space)
                         : symbol.endsWith(CLegInfo::OptionClass) ? symbol.left(symbol.indexOf(u'.'))
                                                                  : symbol;
    // A root ABC1 that delivers ABC reads "50.00 (ABC1)", which keeps it apart from ABC's own 50
    // strike in the choices. An empty deliverable adds nothing.
    if (!deliverable.isEmpty() && root != deliverable) text += QStringLiteral(" (") + root + u')';
    return text;
}

QString COcSpreadView::LegExpirationText(const QString& ymd)
{
    // This text is also the key of an option list's strikes and is matched against the cells, so
    // the places that compare expirations must take it from here.
    return OptionTexts::FormatExpiryDate(ymd, OptionTexts::Monthly);
}

namespace {

// The spread names of the chain's menu: codes in files and on the wire, words in the grid. A name
// the trader gave shows as it is.
constexpr struct {
    const char* code;
    UINT id;
} kSpreadNames[] = {
    {"BACKSPREAD/RATIO", IdsSmOcNameBackspread}, {"BUTTERFLY", IdsSmOcNameButterfly},
    {"CALENDAR", IdsSmOcNameCalendar},           {"COLLAR/COMBINATION", IdsSmOcNameCollar},
    {"CONDOR", IdsSmOcNameCondor},               {"COVERED CALL", IdsSmOcNameCoveredCall},
    {"DIAGONAL", IdsSmOcNameDiagonal},           {"IRON CONDOR", IdsSmOcNameIronCondor},
    {"STRADDLE", IdsSmOcNameStraddle},           {"STRANGLE", IdsSmOcNameStrangle},
    {"VERTICAL", IdsSmOcNameVertical},           {"CUSTOM", IdsSmOcNameCustom},
};

QString ShownSpreadName(const QString& code)
{
    // A name outside the table, or one whose word is missing from the resources, shows as its
    // code.
    for (const auto& n : kSpreadNames)
        if (code == QLatin1String(n.code)) {
            const QString text = LoadResString(n.id);
            return text.isEmpty() ? code : text;
        }
    return code;
}

QString SpreadNameCode(const QString& shown)
{
    // Empty resource words are skipped, or an empty cell would turn into the first code without a
    // word. Names that the trader gave pass through unchanged, so they survive saving and loading.
    for (const auto& n : kSpreadNames)
        if (const QString text = LoadResString(n.id); !text.isEmpty() && shown == text) return QLatin1String(n.code);
    return shown;
}

// The price and price-type words: the quote references and "None" besides the order words.
QString ShownSpreadPrice(const QString& code)
{
    for (const ComboWord& w : {ComboWords::Bid, ComboWords::Ask, ComboWords::TypeNone})
        if (code == QLatin1String(w.english)) return ComboWordText(w);
    return ShownPriceWords(code);
}

// The routes of the enabled option destinations other than "*" and the 'A' type, in list order.
QStringList OptionRoutes()
{
    QStringList routes;
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest && dest->m_Instrument == 'O' && dest->m_Dest != QLatin1String("*") && dest->m_Type != 'A' &&
            dest->m_Selected)
            routes.append(dest->m_Dest);
    return routes;
}

// The trader's accounts, sorted.
QStringList AccountKeys()
{
    QStringList keys;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) keys.append(id);
    keys.sort();
    return keys;
}

QString SpreadPriceCode(const QString& shown)
{
    // The reverse of ShownSpreadPrice: first the quote references and "None", then the order
    // words.
    return PriceCodeOfShown(ComboWordCode(shown, {ComboWords::Bid, ComboWords::Ask, ComboWords::TypeNone}));
}

} // namespace

COLORREF COcSpreadView::SideColour(const QString& code)
{
    const OcSmPalette& p = SmPalette();
    if (code.contains(SpreadTypes::Buy)) return p.buy;
    if (code.contains(SpreadTypes::Sell)) return p.sell;
    return p.otherSide;
}

QString COcSpreadView::OpenCloseShown(const QString& code)
{
    // A code that is neither empty nor CLOSE counts as open; LegFacts reads the cell back by the
    // same rule.
    return code == QLatin1String("CLOSE") ? OcText(IdsSmOcClose) : code.isEmpty() ? QString() : OcText(IdsSmOcOpen);
}

COcSpreadView::COcSpreadView(CBaseFrame* chainFrame)
    : GridPane::CPaneForm(IddSmOcSpreadView, IdcSmOcSpreadGrid), m_pChainFrame(chainFrame)
{
    // The view's ways out, its messages, orders, quote requests and confirmations, go through
    // function members, so that they can be exchanged without touching the code that calls them.
    m_messageBox = [this](const QString& text, const QString& caption, UINT style) {
        return ShowMessageBox(m_pChainFrame ? static_cast<CWnd*>(m_pChainFrame) : this, text, caption, style);
    };
    m_sendParent = [this](COrderMsg& order) {
        COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
        // The checker's answer is turned into yes or no: an empty one counts as not sent.
        return !checker.SendOrderMessage(order, nullptr, m_pChainFrame, true).isEmpty();
    };
    m_sendQuoteRequest = [this](CQuoteRqstMsg& request) {
        // Not answered from the cache: a record that an option list left there streams nothing
        // until the server has the subscription.
        if (CWindowManager* manager = CWindowManager::Get(); manager && m_pChainFrame)
            manager->SendQuoteRequest(request, m_pChainFrame, request.m_SpecialInst & 2);
    };
    // Unless replaced, no stored open/close word is kept, and the order's currency is looked up
    // without an underlying.
    m_keepOpenClose = [] { return false; };
    m_chainUnderlying = []() -> const CQuoteItem* { return nullptr; };
    m_confirmOrder = [this](COrderMsg& order, double amount) {
        COrderConfirmDlg dlg(order, m_pChainFrame ? static_cast<CWnd*>(m_pChainFrame) : this, QString());
        dlg.m_estimatedAmount = amount;
        return DoModalDialog(dlg) == IDOK;
    };
}

COcSpreadView::~COcSpreadView() = default;

bool COcSpreadView::CreatePane(CWnd* parent, int nID)
{
    // The base makes the controls first; the grid can then attach to its own, and the set-up below
    // works on an attached grid.
    if (!GridPane::CPaneForm::CreatePane(parent, nID)) return false;
    m_grid.SubclassDlgItem(IdcSmOcSpreadGrid, this);
    SetUpSpreadGrid();
    // Called for a leg grid whose row comes into sight while it has no window yet, as after
    // loading a list.
    m_grid.SetNestedGridMaker([this](CGridCtrl& legs) { return MakeLegGridWindow(legs); });
    // A leg grid starts at its row's second column, as wide as all the columns less 18 pixels.
    m_grid.SetNestedWidthCut(18);
    MapCommand(IdcSmOcSpreadSend, [this] { OnSendSpreads(); });
    MapCommand(IdcSmOcSpreadLoad, [this] { OnLoadSpreads(); });
    MapCommand(IdcSmOcSpreadSave, [this] { OnSaveSpreads(); });
    // A right click on a leg grid: its spread's menu with the clicked leg.
    m_grid.MapNotifyMsg(kOcLegGridId, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        // The leg grids are children of m_grid, so their notifications arrive there; the sending
        // grid is found from the window handle.
        const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
        auto* legs = dynamic_cast<CGridCtrl*>(CWnd::FromHandle(hdr->hwndFrom));
        if (!legs || nm->iRow < 1) return;
        SetMenuTarget(-1, legs, nm->iRow, nm->iColumn);
        ShowSpreadMenu(QCursor::pos());
    });
    m_grid.MapNotifyMsg(kOcLegGridId, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        OnLegsClicked(IndexOfLegGrid(dynamic_cast<CGridCtrl*>(CWnd::FromHandle(hdr->hwndFrom))));
    });
    m_grid.MapNotifyMsg(kOcLegGridId, GVN_DROP, [this](NMHDR* hdr, LRESULT*) {
        auto* nm = reinterpret_cast<NM_GRIDDROP*>(hdr);
        // A null or foreign sender gives index -1, which DropOnLegs refuses.
        DropOnLegs(IndexOfLegGrid(dynamic_cast<CGridCtrl*>(CWnd::FromHandle(hdr->hwndFrom))), nm->text);
        nm->taken = true;
    });
    // A leg column sized by mouse: the leg grid's last column fills it and every leg grid takes its widths.
    m_grid.MapNotifyMsg(kOcLegGridId, GVN_COLUMNRESIZED, [this](NMHDR* hdr, LRESULT*) {
        if (auto* legs = dynamic_cast<CGridCtrl*>(CWnd::FromHandle(hdr->hwndFrom))) OnLegColumnSized(*legs);
    });
    m_grid.MapNotifyMsg(kOcLegGridId, GVN_ENDLABELEDIT, [this](NMHDR* hdr, LRESULT*) {
        const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
        OnLegGridEdited(dynamic_cast<CGridCtrl*>(CWnd::FromHandle(hdr->hwndFrom)), nm->iRow, nm->iColumn);
    });
    MapCommand(IdcSmOcSpreadFilter, [this] {
        m_bFilterByChainSymbol = IsDlgButtonChecked(IdcSmOcSpreadFilter) == BST_CHECKED;
        ApplyRowFilter(m_strChainSymbol);
    });
    const bool complex = StationRights().CanSendComplexOptions();
    if (CWnd* load = GetDlgItem(IdcSmOcSpreadLoad)) load->EnableWindow(complex);
    if (CWnd* save = GetDlgItem(IdcSmOcSpreadSave)) save->EnableWindow(complex);
    // A pane made at its size hears no sizing.
    PlaceSendButton(GetClientRect().width());
    return true;
}

// Makes the window alone. AddLegsRow calls it before the columns exist, and the grid or LegGrid
// calls it much later, when rows and texts are already there, so nothing here may depend on the
// grid's contents.
bool COcSpreadView::MakeLegGridWindow(CGridCtrl& legs)
{
    // Made hidden: the spread grid places and shows it over its row.
    if (!legs.Create(QString(), WS_CHILD | WS_TABSTOP, QRect(0, 0, 10, 10), &m_grid, kOcLegGridId)) return false;
    legs.EnableDragAndDrop(true);
    legs.SetColumnsResizable(true);
    // Placed or sized, its last column fills it.
    if (QWidget* w = legs.GetWidget()) w->installEventFilter(new OcLegGridFill(w, legs));
    return true;
}

void COcSpreadView::SetUpSpreadGrid()
{
    m_grid.UseDarkLook(SmFont(GetWidget()->font()));
    m_grid.SetColumnsResizable(true);
    m_grid.SetColumnCount(SpreadColCount);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    // The unit for all later heights: a spread row takes one, a leg row one for each row of its
    // leg grid.
    m_nRowHeight = m_grid.GetDefaultRowHeight();
    // A row height of 20 gives 28, the 28.8 cut to whole pixels.
    m_grid.SetHeaderRowHeight(int(m_nRowHeight * 1.44));
    for (int c = 0; c < SpreadColCount; ++c) {
        m_grid.SetColumnWidth(c, kOcSpreadWidths[c]);
        // The heading texts' ids must run on without a gap in column order from IdsSmOcColName;
        // column 0 holds the node and has no heading.
        if (c > 0) m_grid.SetItemText(0, c, OcText(IdsSmOcColName + UINT(c - 1)));
    }
    OcUseBuildHeadings(m_grid);
    ApplyColours(m_gridLines);
}

void COcSpreadView::ApplyLegColours(CGridCtrl& legs) const
{
    const OcSmPalette& p = SmPalette();
    legs.SetDefaultColours(p.text, p.legBack);
    legs.SetGridLineColour(p.legLines);
    legs.SetGridLines(m_gridLines);
}

void COcSpreadView::ApplyColours(bool gridLines)
{
    // Stored first, because ApplyLegColours takes the grid line setting from the member, here and
    // for leg grids made later.
    m_gridLines = gridLines;
    const OcSmPalette& p = SmPalette();
    m_grid.SetDefaultColours(p.text, p.spreadBack);
    m_grid.SetGridLineColour(p.spreadLines);
    m_grid.SetGridLines(gridLines);
    for (const auto& spread : m_spreads)
        if (spread->legGrid) {
            ApplyLegColours(*spread->legGrid);
            spread->legGrid->Repaint();
        }
    m_grid.Repaint();
}

void COcSpreadView::OnSize(UINT nType, int cx, int cy)
{
    GridPane::CPaneForm::OnSize(nType, cx, cy);
    PlaceGrid(m_grid, cx, cy);
    PlaceSendButton(cx);
}

void COcSpreadView::PlaceSendButton(int cx)
{
    // The send button keeps its size and top at the right edge, never nearer than 69 pixels to Save.
    CWnd* send = GetDlgItem(IdcSmOcSpreadSend);
    const CWnd* save = GetDlgItem(IdcSmOcSpreadSave);
    if (send && send->GetWidget() && save && save->GetWidget()) {
        const QRect b = send->GetWidget()->geometry();
        const QRect s = save->GetWidget()->geometry();
        // With cx 500 and a button 80 wide the right edge gives 418. If Save ends at 360 the gap
        // asks for 429, and the larger wins.
        send->MoveWindow(std::max(cx - 2 - b.width(), s.x() + s.width() + 69), b.y(), b.width(), b.height());
    }
}

// ------------------------------------------------------------------------------ rows

CGridCtrl* COcSpreadView::LegGrid(int index)
{
    // Null for an index out of range or a spread without legs. Otherwise a window that loading
    // left out is made now and its row placed.
    CGridCtrl* legs = index >= 0 && index < SpreadCount() ? m_spreads[size_t(index)]->legGrid.get() : nullptr;
    if (legs && !legs->GetWidget() && MakeLegGridWindow(*legs)) PlaceLegRow(index);
    return legs;
}

QString COcSpreadView::SideShown(const QString& code) const
{
    const char16_t side = ParseSideName(code);
    // A code that names no known side is shown as it stands, while SideCode gives an empty code
    // for an unknown word, and SendSpread refuses to send a leg whose side is empty.
    return side == u'?' ? code : GetSideText(side);
}

QString COcSpreadView::SideCode(const QString& shown) const
{
    const char16_t side = ParseSideText(shown);
    return side == u'?' ? QString() : GetSideName(side);
}

// Appends the spread row and its Spread together; AddLegsRow must follow at once. Rows go in
// pairs, and index and row are worked out from each other by that.
int COcSpreadView::AddSpreadRow(int type)
{
    const int row = m_grid.InsertRow();
    m_spreads.push_back(std::make_unique<Spread>());
    m_grid.SetCellType(row, ColNode, GRID_RUNTIME_CLASS(CGridCellNode));
    m_grid.SetItemReadOnly(row, ColNode, true);
    // The spread's type lives as data on the name cell; Fields, Records and SetMenuTarget read it
    // from there.
    m_grid.SetItemData(row, ColName, quintptr(type));
    m_grid.SetCellType(row, ColSide, GRID_RUNTIME_CLASS(CGridCellButton));
    if (auto* flip = m_grid.GetCellAs<CGridCellButton>(row, ColSide)) {
        flip->m_strCaption = OcText(IdsSmOcFlip);
        flip->m_crTop = RGB(252, 252, 255);
        flip->m_crMiddle = RGB(172, 172, 172);
        flip->m_crLower = RGB(172, 172, 172);
    }
    for (int c : {ColName, ColUnder, ColSide, ColImpBidAsk, ColMid})
        m_grid.SetItemReadOnly(row, c, true);
    m_grid.SetItemRightAligned(row, ColQty, true);
    m_grid.SetItemRightAligned(row, ColStpLmtPrice, true);
    // The words as the trader reads them, those the station offers; the spread keeps their codes.
    const CSettingsStore& offered = CSettingsStore::CurrentOrDefaults();
    const bool lite = StationRights().GetLimitedAccountKind() == 'L';
    QStringList prices;
    for (const ComboWord& w : {ComboWords::Bid, ComboWords::Ask})
        if (offered.m_PriceChoices.contains(LoadResString(w.id))) prices.append(ComboWordText(w));
    for (const char* word : {"MKT", "MKT CLO"})
        if (offered.m_PriceChoices.contains(QLatin1String(word))) prices.append(ShownPriceWords(QLatin1String(word)));
    m_grid.SetCellKind(row, ColPrice, GridCellKind::ComboPrice);
    m_grid.SetOptions(row, ColPrice, prices);
    QStringList types;
    // A limited account of kind L gets an empty list of price types, without even "None".
    if (!lite) {
        for (const char* type : {"STP", "STP LMT", "CLO"})
            if (offered.m_StopTypes.contains(QLatin1String(type))) types.append(ShownPriceWords(QLatin1String(type)));
        types.append(ComboWordText(ComboWords::TypeNone));
    }
    m_grid.SetCellKind(row, ColPriceType, GridCellKind::Combo);
    m_grid.SetOptions(row, ColPriceType, types);
    m_grid.SetCellKind(row, ColDest, GridCellKind::Combo);
    m_grid.SetOptions(row, ColDest, OptionRoutes());
    m_grid.SetCellKind(row, ColAcct, GridCellKind::Combo);
    m_grid.SetOptions(row, ColAcct, AccountKeys());
    m_grid.SetCellKind(row, ColTif, GridCellKind::Combo);
    QStringList tifs;
    // Kind L gets DAY, offered by the settings or not, and nothing else. For the others the
    // settings decide: with GTC and IOC offered the list holds those two.
    for (const char* tif : {"DAY", "GTC", "GTX", "IOC", "OPG", "EXT", "NOW", "FOK"})
        if (QLatin1String(tif) == QLatin1String("DAY") ? lite || offered.m_Tifs.contains(QLatin1String(tif))
                                                      : !lite && offered.m_Tifs.contains(QLatin1String(tif)))
            tifs.append(ShownTif(QLatin1String(tif)));
    m_grid.SetOptions(row, ColTif, tifs);
    return row;
}

// Expects the row just made by AddSpreadRow to be the last, since the leg row is appended below
// it. The legs come out empty and unbound; FillLeg gives them their contents.
void COcSpreadView::AddLegsRow(int index, int legCount, bool lastIsStock)
{
    Spread& spread = *m_spreads[size_t(index)];
    const int legRow = m_grid.InsertRow();
    m_grid.SetCellType(legRow, ColNode, GRID_RUNTIME_CLASS(CGridCellNode));
    m_grid.SetItemReadOnly(legRow, ColNode, true);
    for (int c = 1; c < SpreadColCount; ++c)
        m_grid.SetItemReadOnly(legRow, c, true);
    spread.legGrid = std::make_unique<CGridCtrl>();
    CGridCtrl& legs = *spread.legGrid;
    // A list being loaded leaves its leg grids without windows: the spread grid makes each one
    // (MakeLegGridWindow) when its row first comes into sight.
    if (!m_bHoldRedraw) MakeLegGridWindow(legs);
    legs.UseDarkLook(m_grid.GetFont());
    ApplyLegColours(legs);
    legs.SetColumnCount(LegColCount);
    legs.SetFixedRowCount(1);
    // Every leg grid has the widths of the first one, or the saved ones.
    const CGridCtrl* first = index > 0 ? m_spreads[0]->legGrid.get() : nullptr;
    for (int c = 0; c < LegColCount; ++c) {
        // For spread 0 there is no earlier grid to copy, as m_spreads[0] is this one. Saved widths
        // count when their number matches the columns; else the built-in ones apply.
        legs.SetColumnWidth(c, first                                    ? first->GetColumnWidth(c)
                               : int(m_legWidths.size()) == LegColCount ? m_legWidths[size_t(c)]
                                                                        : kOcLegWidths[c]);
        if (c < LegSpare) legs.SetItemText(0, c, OcText(IdsSmOcLegSide + UINT(c)));
    }
    OcUseBuildHeadings(legs);
    for (int k = 0; k < legCount; ++k) {
        const int r = legs.InsertRow();
        Leg leg;
        leg.stock = lastIsStock && k == legCount - 1;
        // Added before SetUpLegRow, which reads the leg's stock flag by its row.
        spread.legs.push_back(leg);
        SetUpLegRow(index, r);
    }
    // The node gets a plain pointer to the nested grid, while the Spread owns it. The rows must
    // therefore go before the Spread when one is deleted.
    auto* node = m_grid.GetCellAs<CGridCellNode>(SpreadRowOf(index), ColNode);
    node->m_bIsNode = true;
    node->m_bExpanded = true;
    node->m_nChildCount = 1;
    node->m_pNestedGrid = &legs;
    PlaceLegRow(index);
    UpdateSpreadReady(index);
}

void COcSpreadView::SetUpLegRow(int index, int r)
{
    Spread& spread = *m_spreads[size_t(index)];
    CGridCtrl& legs = *spread.legGrid;
    const bool stock = spread.legs[size_t(r - 1)].stock;
    legs.SetCellKind(r, LegSide, GridCellKind::Combo);
    legs.SetOptions(r, LegSide,
                    stock ? QStringList{GetSideText(u'B'), GetSideText(u'S'), GetSideText(u'T')}
                          : QStringList{GetSideText(u'B'), GetSideText(u'S')});
    legs.SetCellKind(r, LegOpenClose, GridCellKind::Combo);
    legs.SetOptions(r, LegOpenClose, {OcText(IdsSmOcOpen), OcText(IdsSmOcClose)});
    legs.SetItemRightAligned(r, LegRatio, true);
    for (int c : {LegBid, LegAsk, LegSpare})
        legs.SetItemReadOnly(r, c, true);
    if (stock) {
        for (int c : {LegOpenClose, LegExpiration, LegStrike, LegCallPut})
            legs.SetItemReadOnly(r, c, true);
    } else {
        // The option's terms are chosen from its underlying's list (FillLegChoices).
        for (int c : {LegExpiration, LegStrike, LegCallPut}) {
            legs.SetCellKind(r, c, GridCellKind::Combo);
            legs.SetComboStyle(r, c, GRID_CBS_DROPDOWNLIST);
        }
        legs.SetItemRightAligned(r, LegStrike, true);
        legs.SetOptions(r, LegCallPut, {OcText(IdsSmOcCall), OcText(IdsSmOcPut)});
        // A new option leg starts in the unbound colours; ShowLegQuote changes them once it writes
        // the terms of a record.
        ShowLegBound(index, r, false);
    }
    for (int c = LegBid; c <= LegAsk; ++c)
        legs.SetItemRightAligned(r, c, true);
}

void COcSpreadView::PlaceLegRow(int index)
{
    const Spread& spread = *m_spreads[size_t(index)];
    const int row = SpreadRowOf(index);
    // Rows are hidden by a height of 0 rather than removed, which keeps the row arithmetic of the
    // other spreads valid.
    m_grid.SetRowHeight(row, spread.shown ? m_nRowHeight : 0);
    const int legs = spread.legGrid ? spread.legGrid->GetRowCount() : 0;
    // A spread with three legs has four grid rows, heading included, so at 20 pixels a row the leg
    // row is 80 high. A collapsed or filtered spread gets 0.
    m_grid.SetRowHeight(row + 1, spread.shown && spread.expanded ? legs * m_nRowHeight : 0);
}

// The side comes as its own argument, not from the fields, as both callers take it from the
// spread's type.
void COcSpreadView::FillSpreadFields(int index, const CLegInfo& f, const QString& side)
{
    const int row = SpreadRowOf(index);
    m_grid.SetItemText(row, ColName, ShownSpreadName(f.m_strName));
    m_grid.SetItemText(row, ColUnder, f.m_strUnder);
    m_grid.SetItemText(row, ColSide, SideShown(side));
    // A stored quantity of 0 or less shows as 1.
    m_grid.SetItemText(row, ColQty, QString::number(std::max(f.m_nQty, 1)));
    m_grid.SetItemText(row, ColPrice, ShownSpreadPrice(f.m_strPrice));
    m_grid.SetItemText(row, ColPriceType, ShownSpreadPrice(f.m_strPriceType));
    m_grid.SetItemText(row, ColStpLmtPrice, f.m_strStpLmtPrice);
    m_grid.SetItemText(row, ColDest, f.m_strDest);
    m_grid.SetItemText(row, ColAcct, f.m_strAcct);
    m_grid.SetItemText(row, ColTif, ShownTif(f.m_strTif));
    // Last, because it empties and locks the price type and stop price that the price just written
    // does not allow.
    OnPriceChanged(row);
}

// Has two sources. With an option row the symbols and record come from the chain, even for a stock
// leg; without one the symbol text names the leg and the record is sought in the cache. An empty
// symbol leaves the leg unbound for the trader to fill.
void COcSpreadView::FillLeg(int index, int legRow, bool buy, const CSwRow* option, int ratio, bool stock,
                            bool shortSale, const QString& symbol, const QString& openClose, bool locked)
{
    Spread& spread = *m_spreads[size_t(index)];
    if (legRow < 1 || legRow > int(spread.legs.size())) return;
    Leg& leg = spread.legs[size_t(legRow - 1)];
    CGridCtrl& legs = *spread.legGrid;
    leg.stock = stock;
    // UpdateLegOpenClose needs to know later that the word was given and not worked out.
    leg.openCloseGiven = !openClose.isEmpty();
    if (option) {
        leg.holder.m_pQuote = option->m_pQuote;
        QString key =
            option->m_strSymbol.isEmpty() && option->m_pQuote ? option->m_pQuote->m_Symbol : option->m_strSymbol;
        // The class suffix is two characters long. m_strSymbol goes without it and m_strBaseSymbol
        // with it, and the reply is matched on the latter.
        if (key.endsWith(CLegInfo::OptionClass)) key.chop(2);
        leg.holder.m_strSymbol = key;
        // The lists keep an option leg's symbol with its class.
        leg.holder.m_strBaseSymbol = stock ? key : key + CLegInfo::OptionClass.toString();
    } else {
        leg.holder.m_pQuote = nullptr;
        // Kept as it was passed in, since Records writes this symbol back to the list.
        leg.holder.m_strBaseSymbol = symbol;
        leg.holder.m_strSymbol = symbol.endsWith(CLegInfo::OptionClass) ? symbol.chopped(2) : symbol;
        // A leg of a stored list binds to the cache's record of its symbol when there is one.
        if (!symbol.isEmpty())
            leg.holder.m_pQuote =
                GlobalCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(leg.holder.m_strSymbol, stock ? 'E' : 'O'));
    }
    const QString side = buy ? SpreadTypes::Buy : shortSale ? SpreadTypes::ShortSell : SpreadTypes::Sell;
    legs.SetItemText(legRow, LegSide, SideShown(side));
    legs.SetItemFgColour(legRow, LegSide, locked ? SmPalette().legOff : SideColour(side));
    // Locking the side is what marks a leg as switched off: LegFacts derives switchedOn from it.
    legs.SetItemReadOnly(legRow, LegSide, locked);
    legs.SetItemReadOnly(legRow, LegRatio, locked);
    legs.SetItemText(legRow, LegRatio, QString::number(ratio));
    if (!stock) {
        QString oc = openClose;
        // Without a given word the default needs the record's symbol to find the position. An
        // unbound leg stays empty here and gets its word when the reply binds it.
        if (oc.isEmpty() && leg.holder.m_pQuote) {
            const CPositionItemEx* position = GlobalCache().FindPosition(
                m_grid.GetItemText(SpreadRowOf(index), ColAcct), leg.holder.m_pQuote->m_Symbol, 'O');
            COcLegFacts facts;
            facts.side = side;
            facts.quote = leg.holder.m_pQuote;
            oc = SpreadRules::DefaultOpenClose(facts, position ? qint64(position->m_position) : 0);
        }
        legs.SetItemText(legRow, LegOpenClose, OpenCloseShown(oc));
    }
    ShowLegQuote(index, legRow);
    // A stored leg, or a chain's option not quoted yet, asks for its quote.
    const CQuoteInfo* q = leg.holder.m_pQuote;
    // A chain option with a bid of 0.05 and no ask is taken as quoted and sends nothing; one with
    // neither sends a request, as does a leg given by symbol.
    if (!leg.holder.m_strSymbol.isEmpty() && (!symbol.isEmpty() || (q && !(q->m_BidPrice > 0) && !(q->m_AskPrice > 0))))
        SubscribeLeg(leg);
}

// With terms false the bid and ask alone are written, which suits price updates: the contract does
// not change and its cells keep their texts.
void COcSpreadView::ShowLegQuote(int index, int legRow, bool terms)
{
    Spread& spread = *m_spreads[size_t(index)];
    const Leg& leg = spread.legs[size_t(legRow - 1)];
    CGridCtrl& legs = *spread.legGrid;
    const CQuoteInfo* q = leg.holder.m_pQuote;
    if (!q) return;
    const CNumberFormat& numbers = NumberFormat();
    // A price of 0 or less shows as an empty cell.
    const auto format = [&](double price) { return price > 0 ? numbers.FormatPriceDefault(price) : QString(); };
    // Set during RefreshDirtySpreads alone: legs that share a record format its prices once. The
    // prices are compared so that a record that has moved in the meantime gets new texts.
    if (m_quoteTexts) {
        auto [it, added] = m_quoteTexts->try_emplace(q);
        QuoteTexts& texts = it->second;
        if (added || texts.bid != q->m_BidPrice || texts.ask != q->m_AskPrice)
            texts = {q->m_BidPrice, q->m_AskPrice, format(q->m_BidPrice), format(q->m_AskPrice)};
        legs.SetItemText(legRow, LegBid, texts.bidText);
        legs.SetItemText(legRow, LegAsk, texts.askText);
    } else {
        legs.SetItemText(legRow, LegBid, format(q->m_BidPrice));
        legs.SetItemText(legRow, LegAsk, format(q->m_AskPrice));
    }
    if (leg.stock || !terms) return;
    legs.SetItemText(legRow, LegExpiration, LegExpirationText(q->m_Maturity));
    legs.SetItemText(legRow, LegStrike, LegStrikeText(q->m_StrikePrice, q->m_Symbol, q->m_Underlying));
    legs.SetItemText(legRow, LegCallPut, OcText(q->m_PutCall == 'C' ? IdsSmOcCall : IdsSmOcPut));
    ShowLegBound(index, legRow, true);
}

void COcSpreadView::ShowLegBound(int index, int legRow, bool bound)
{
    CGridCtrl& legs = *m_spreads[size_t(index)]->legGrid;
    for (int c : {LegExpiration, LegStrike, LegCallPut}) {
        legs.SetItemBkColour(legRow, c, bound ? SmPalette().legBack : NotReadyColour);
        legs.SetItemFgColour(legRow, c, bound ? SmPalette().text : RGB(0, 0, 0));
    }
}

// Reads the legs back from the cells, in row order, so facts[k] belongs to legs[k] and to row k +
// 1. Without a leg grid the result is empty.
std::vector<COcLegFacts> COcSpreadView::LegFacts(int index) const
{
    std::vector<COcLegFacts> facts;
    const Spread& spread = *m_spreads[size_t(index)];
    if (!spread.legGrid) return facts;
    const CGridCtrl& legs = *spread.legGrid;
    const QString close = OcText(IdsSmOcClose);
    facts.reserve(spread.legs.size());
    for (size_t k = 0; k < spread.legs.size(); ++k) {
        const int r = int(k) + 1;
        COcLegFacts f;
        const QString& side = legs.ItemTextRef(r, LegSide);
        // The refresh asks for the same few side words again and again, so it keeps their codes in
        // m_sideCodes; elsewhere the word is parsed anew.
        if (m_quoteTexts) {
            // A handful of texts: equal ones mostly share their data, so the look-up reads no text.
            auto code = std::find_if(m_sideCodes.begin(), m_sideCodes.end(),
                                     [&](const std::pair<QString, QString>& p) { return p.first == side; });
            if (code == m_sideCodes.end()) code = m_sideCodes.insert(code, {side, SideCode(side)});
            f.side = code->second;
        } else {
            f.side = SideCode(side);
        }
        const QString& oc = legs.ItemTextRef(r, LegOpenClose);
        f.openClose = oc.isEmpty() ? QString() : oc == close ? QStringLiteral("CLOSE") : QStringLiteral("OPEN");
        f.ratioText = legs.ItemTextRef(r, LegRatio);
        f.stock = spread.legs[k].stock;
        f.switchedOn = !legs.IsItemReadOnly(r, LegSide);
        f.quote = spread.legs[k].holder.m_pQuote;
        facts.push_back(f);
    }
    return facts;
}

bool COcSpreadView::IsReady(int index) const
{
    return SpreadRules::IsReady(LegFacts(index));
}

void COcSpreadView::UpdateSpreadReady(int index)
{
    auto* node = m_grid.GetCellAs<CGridCellNode>(SpreadRowOf(index), ColNode);
    if (!node) return;
    const bool ready = IsReady(index);
    node->m_bFlag3 = ready;
    node->m_crColour2 = ready ? SmPalette().ready : NotReadyColour;
    // The unskinned build fills the node's box; the standard build its whole cell.
    if (IsUnskinnedBuild())
        node->m_crBoxFill = node->m_crColour2;
    else
        m_grid.SetItemBkColour(SpreadRowOf(index), ColNode, node->m_crColour2);
    if (!m_bHoldRedraw) m_grid.RedrawCell(SpreadRowOf(index), ColNode);
}

void COcSpreadView::UpdateSpreadMarket(int index)
{
    Spread& spread = *m_spreads[size_t(index)];
    // Kept on the spread as well, because SendSpread prices the order from it.
    spread.implied = SpreadRules::ImpliedPrices(LegFacts(index));
    const int row = SpreadRowOf(index);
    const CNumberFormat& numbers = NumberFormat();
    if (!spread.implied) {
        // No quoted option leg: nothing to divide by.
        m_grid.SetItemText(row, ColImpBidAsk, QString());
        m_grid.SetItemText(row, ColMid, QString());
    } else {
        m_grid.SetItemText(row, ColImpBidAsk,
                           numbers.FormatAmount(spread.implied->bid, 2) + u'/' +
                               numbers.FormatAmount(spread.implied->ask, 2));
        // Three decimals, as the middle of two prices in cents can fall on half a cent: 1.20 and
        // 1.35 give 1.275.
        m_grid.SetItemText(row, ColMid, numbers.FormatAmount(spread.implied->Mid(), 3));
    }
    if (m_bHoldRedraw) return;
    m_grid.RedrawCell(row, ColImpBidAsk);
    m_grid.RedrawCell(row, ColMid);
}

// ------------------------------------------------------------------------------ the chain's calls

int COcSpreadView::NewSpreadFromChain(int type, const QString& name, const CSwRow& chosen, const IOcSpreadChain& chain,
                                      int optionLegs, bool stockLeg)
{
    // The refusals come before a row is added, so a -1 leaves the grid as it was. On success the
    // result is the new spread's grid row, not its index.
    if (SpreadTypes::ShapeOf(type) == SpreadTypes::Shape::None || !CLegInfo::IsStorableText(name)) return -1;
    const bool custom = SpreadTypes::IsCustomType(type);
    const SpreadTypes::LegCounts counts = SpreadTypes::MenuLegCounts(type);
    // A custom spread counts what the chain passes: 3 option legs and a stock leg make 4, the
    // stock last. The other types take their count from the type.
    const int legCount = custom ? optionLegs + (stockLeg ? 1 : 0) : counts.total;
    const bool lastIsStock = custom ? stockLeg : counts.stock;
    if (legCount < 1 || legCount > SpreadList::MaxOptionLegs + SpreadList::MaxStockLegs) return -1;
    const int index = SpreadCount();
    AddSpreadRow(type);
    CLegInfo fields;
    fields.m_strName = name;
    fields.m_strUnder = chosen.m_pQuote ? chosen.m_pQuote->m_Underlying : QString();
    fields.m_nQty = 1;
    const QString side = SpreadTypes::TypeSide(type);
    fields.m_strPrice = side == SpreadTypes::Buy ? QStringLiteral("(Ask)") : QStringLiteral("(Bid)");
    // The equities' listing route, else the options'; that route's account and time in force.
    QString dest = OrderEntryWindowOps().GetListingExchangeRoute(nullptr, 'S').trimmed();
    if (dest.isEmpty()) dest = OrderEntryWindowOps().GetListingExchangeRoute(nullptr, 'O');
    fields.m_strDest = dest;
    fields.m_strAcct = OrderEntryOps().GetDestAccount(dest, 'O');
    fields.m_strTif = OrderEntryOps().GetDestinationTif(dest, 'O');
    FillSpreadFields(index, fields, side);
    AddLegsRow(index, legCount, lastIsStock);
    for (const COcLegTemplate& leg : SpreadTemplates::Build(type, chosen, chain, optionLegs, stockLeg))
        if (leg.filled)
            FillLeg(index, leg.row, leg.buy, leg.option, leg.ratio, leg.stock, leg.shortSale, QString(), QString(),
                    leg.locked);
    UpdateSpreadReady(index);
    UpdateSpreadMarket(index);
    // The leg vector has its final size by now, so the pointers in the map hold.
    RebuildLegSymbolMap();
    FillLegChoices(index);
    return SpreadRowOf(index);
}

// Marks and does nothing else, which keeps a burst of updates cheap; the cells change at the next
// RefreshDirtySpreads.
void COcSpreadView::OnLegQuoteUpdate(const QString& keySymbol, qint32 quoteService)
{
    // Service 127 passes without the market check; for another service the market must be enabled.
    if (quoteService != 127 && !OrderEntryWindowOps().IsMarketEnabled(quoteService)) return;
    const auto it = m_legsBySymbol.constFind(keySymbol);
    if (it == m_legsBySymbol.constEnd()) return;
    // The list has an entry for each leg with this symbol. Legs still unbound are passed over, as
    // they have no prices to show.
    for (const auto& [spread, leg] : *it)
        if (leg->holder.m_pQuote) spread->dirty = true;
}

bool COcSpreadView::UsesSymbol(const QString& symbol) const
{
    for (const auto& spread : m_spreads)
        for (const Leg& leg : spread->legs)
            if (leg.holder.m_strSymbol == symbol || leg.holder.m_strBaseSymbol == symbol) return true;
    return false;
}

void COcSpreadView::RefreshDirtySpreads()
{
    // One repaint of the grid after all: each cell's own would walk the leg grids over it.
    bool changed = false;
    // Keeps UpdateSpreadMarket from redrawing its two cells for each spread.
    m_bHoldRedraw = true;
    std::unordered_map<const CQuoteInfo*, QuoteTexts> texts;
    // The member points at a local map and must be null again before this method ends.
    m_quoteTexts = &texts;
    m_sideCodes.clear();
    for (size_t i = 0; i < m_spreads.size(); ++i) {
        Spread& spread = *m_spreads[i];
        if (!spread.dirty) continue;
        spread.dirty = false;
        changed = true;
        for (size_t k = 0; k < spread.legs.size(); ++k)
            ShowLegQuote(int(i), int(k) + 1, false);
        // A leg grid out of sight has had its texts changed already and needs no painting now.
        if (spread.legGrid->IsWindowVisible()) spread.legGrid->Repaint();
        UpdateSpreadMarket(int(i));
    }
    m_bHoldRedraw = false;
    m_quoteTexts = nullptr;
    if (changed) m_grid.Repaint();
}

void COcSpreadView::ApplyRowFilter(const QString& chainSymbol)
{
    m_strChainSymbol = chainSymbol;
    for (int i = 0; i < SpreadCount(); ++i) {
        // An empty chain symbol shows everything, even with the filter on. A hidden spread keeps
        // its data, but SelectAllSpreads and OnSendSpreads leave it out.
        m_spreads[size_t(i)]->shown = !m_bFilterByChainSymbol || chainSymbol.isEmpty() ||
                                      m_grid.GetItemText(SpreadRowOf(i), ColUnder) == chainSymbol;
        PlaceLegRow(i);
    }
    m_grid.Repaint();
}

void COcSpreadView::SelectAllSpreads()
{
    std::vector<int> rows;
    for (int i = 0; i < SpreadCount(); ++i)
        if (m_spreads[size_t(i)]->shown) rows.push_back(SpreadRowOf(i));
    m_grid.SelectRows(rows);
}

void COcSpreadView::OnLegsClicked(int index)
{
    if (index < 0 || index >= SpreadCount()) return;
    const int row = SpreadRowOf(index);
    std::vector<int> rows;
    if (Keys::IsKeyDown(VK_CONTROL)) {
        // The comparison flips the clicked spread and keeps the others: with 0 and 2 selected, a
        // click on 2 leaves 0, and a click on 1 gives 0, 1 and 2.
        for (int i = 0; i < SpreadCount(); ++i)
            if (m_grid.IsCellSelected(SpreadRowOf(i), ColNode) != (i == index)) rows.push_back(SpreadRowOf(i));
        m_grid.SelectRows(rows);
    } else if (Keys::IsKeyDown(VK_SHIFT)) {
        // An anchor outside the rows, as can remain after deletions, is replaced by the clicked
        // row.
        if (m_nSelectAnchor < 1 || m_nSelectAnchor >= m_grid.GetRowCount()) m_nSelectAnchor = row;
        // The anchor may lie below the click: anchor 7 and row 3 select the shown spreads at rows
        // 3, 5 and 7.
        const int from = std::min(m_nSelectAnchor, row), to = std::max(m_nSelectAnchor, row);
        for (int i = 0; i < SpreadCount(); ++i)
            if (SpreadRowOf(i) >= from && SpreadRowOf(i) <= to && m_spreads[size_t(i)]->shown)
                rows.push_back(SpreadRowOf(i));
        m_grid.SelectRows(rows);
    } else {
        m_grid.SetFocusCell(row, ColName);
        m_grid.SetSelectedRange(row, 0, row, SpreadColCount - 1);
        m_nSelectAnchor = row;
    }
    m_grid.Repaint();
}

// Gives the dropped option to the first leg whose side cell is selected. Without a selected leg
// nothing changes.
void COcSpreadView::DropOnLegs(int index, const QString& dragText)
{
    if (index < 0 || index >= SpreadCount() || !m_spreads[size_t(index)]->legGrid) return;
    CSymbolDragList drag;
    drag.Decode(dragText);
    if (drag.m_symbols.isEmpty()) return;
    // The option's symbol without its class (its strike may hold a point).
    QString symbol = drag.m_symbols[0];
    if (symbol.endsWith(CLegInfo::OptionClass)) symbol.chop(2);
    const QString underlying = drag.m_secondTexts.value(0);
    Spread& spread = *m_spreads[size_t(index)];
    CGridCtrl& legs = *spread.legGrid;
    const int row = SpreadRowOf(index);
    for (int r = 1; r <= int(spread.legs.size()); ++r) {
        if (!legs.IsCellSelected(r, LegSide)) continue;
        // A drop on a stock leg, or from another underlying, changes no leg; the selection is
        // still moved back to the spread row.
        if (!spread.legs[size_t(r - 1)].stock && m_grid.GetItemText(row, ColUnder) == underlying) {
            SetLegOption(index, r, symbol, underlying);
            UpdateSpreadMarket(index);
        }
        legs.SelectRows(std::span<const int>());
        legs.Repaint();
        m_grid.SetFocusCell(row, ColName);
        m_grid.SetSelectedRange(row, 0, row, SpreadColCount - 1);
        m_grid.Repaint();
        return;
    }
}

QString COcSpreadView::SpreadColumnWidths() const
{
    QStringList widths;
    for (int c = 0; c < SpreadColCount; ++c)
        widths << QString::number(m_grid.GetColumnWidth(c));
    return widths.join(u' ');
}

QString COcSpreadView::LegColumnWidths() const
{
    // The first spread speaks for the rest, as AddLegsRow gives later leg grids its widths. With
    // no spread the text is empty, which SetColumnWidths does not use.
    const CGridCtrl* legs = SpreadCount() > 0 ? m_spreads[0]->legGrid.get() : nullptr;
    if (!legs) return {};
    QStringList widths;
    for (int c = 0; c < LegColCount; ++c)
        widths << QString::number(legs->GetColumnWidth(c));
    return widths.join(u' ');
}

void COcSpreadView::SetColumnWidths(const QString& spreadWidths, const QString& legWidths)
{
    // A list of another length, or with a width that is not a number from 0 to 2000, is not used.
    const auto parse = [](const QString& text, int count) {
        std::vector<int> widths;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int w = word.toInt(&ok);
            if (!ok || w < 0 || w > 2000) return std::vector<int>();
            widths.push_back(w);
        }
        // An empty result makes the loops below do nothing, so one bad word leaves the present
        // widths alone.
        return int(widths.size()) == count ? widths : std::vector<int>();
    };
    const std::vector<int> spread = parse(spreadWidths, SpreadColCount);
    for (size_t c = 0; c < spread.size(); ++c)
        m_grid.SetColumnWidth(int(c), spread[c]);
    const std::vector<int> legs = parse(legWidths, LegColCount);
    if (legs.empty()) return;
    // Kept for a leg grid made while no other exists; the next ones copy from the first.
    m_legWidths = legs;
    for (const auto& s : m_spreads)
        if (s->legGrid)
            for (size_t c = 0; c < legs.size(); ++c)
                s->legGrid->SetColumnWidth(int(c), legs[c]);
}

void COcSpreadView::FlipSpread(int row)
{
    // Both rows of a pair lead to the same spread: rows 3 and 4 give index 1.
    const int index = (row - 1) / 2;
    if (index < 0 || index >= SpreadCount()) return;
    const bool buy = SideCode(m_grid.GetItemText(SpreadRowOf(index), ColSide)).contains(SpreadTypes::Buy);
    m_grid.SetItemText(SpreadRowOf(index), ColSide, SideShown(buy ? SpreadTypes::Sell : SpreadTypes::Buy));
    Spread& spread = *m_spreads[size_t(index)];
    for (size_t k = 0; k < spread.legs.size(); ++k) {
        const int r = int(k) + 1;
        const QString side = SideCode(spread.legGrid->GetItemText(r, LegSide));
        // A buying stock leg turns to a short sale, a buying option leg to a sale, and a leg on
        // another side to a purchase.
        const QString flipped = side.contains(SpreadTypes::Buy)
                                    ? (spread.legs[k].stock ? SpreadTypes::ShortSell : SpreadTypes::Sell)
                                    : SpreadTypes::Buy;
        spread.legGrid->SetItemText(r, LegSide, SideShown(flipped));
        // A switched-off leg flips as well but keeps its dimmed colour.
        if (!spread.legGrid->IsItemReadOnly(r, LegSide))
            spread.legGrid->SetItemFgColour(r, LegSide, SideColour(flipped));
    }
    spread.legGrid->Repaint();
    UpdateSpreadMarket(index);
}

bool COcSpreadView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    // Even rows hold leg grids: row 4 gives (4 - 2) / 2 = 1, the same spread as row 3, handled
    // next.
    if (wParam == IdcSmOcSpreadGrid && nm && nm->hdr.code == NM_CLICK && nm->iRow > 0 && nm->iRow % 2 == 0)
        OnLegsClicked((nm->iRow - 2) / 2);
    if (wParam == IdcSmOcSpreadGrid && nm && nm->hdr.code == NM_CLICK && nm->iRow > 0 && nm->iRow % 2 == 1) {
        const int index = (nm->iRow - 1) / 2;
        // A Shift click keeps the anchor, since it is the fixed end of the range.
        if (!Keys::IsKeyDown(VK_SHIFT)) m_nSelectAnchor = nm->iRow;
        if (nm->iColumn == ColSide)
            FlipSpread(nm->iRow);
        else if (nm->iColumn == ColNode && index < SpreadCount())
            ToggleLegs(index);
    }
    if (wParam == IdcSmOcSpreadGrid && nm && nm->hdr.code == GVN_ENDLABELEDIT && nm->iRow > 0 && nm->iRow % 2 == 1)
        OnSpreadCellEdited(nm->iRow, nm->iColumn);
    if (wParam == IdcSmOcSpreadGrid && nm && nm->hdr.code == NM_RCLICK && nm->iRow > 0) {
        SetMenuTarget(nm->iRow);
        ShowSpreadMenu(QCursor::pos());
        // The right click ends here; the other notifications go on to the base as well.
        return true;
    }
    return GridPane::CPaneForm::OnNotify(wParam, lParam, pResult);
}

void COcSpreadView::RefreshDestinationLists()
{
    const QStringList routes = OptionRoutes();
    for (int i = 0; i < SpreadCount(); ++i)
        m_grid.SetOptions(SpreadRowOf(i), ColDest, routes);
}

void COcSpreadView::OnSpreadCellEdited(int row, int col)
{
    // The follow-up differs by column: a price decides what the price type may be, a price type
    // what the stop price may be, and an account the open/close words. Other columns affect no
    // cell.
    if (col == ColPrice)
        OnPriceChanged(row);
    else if (col == ColPriceType)
        OnPriceTypeChanged(row);
    else if (col == ColAcct)
        UpdateSpreadOpenClose((row - 1) / 2);
}

void COcSpreadView::OnPriceChanged(int row)
{
    // A number, or a price off the bid or the ask, takes a price type; a market word none.
    const QString price = m_grid.GetItemText(row, ColPrice);
    // One such character is enough: "1.25" and "(Bid)" count as numbers, "MKT" does not.
    const QString numberChars = QStringLiteral("()0123456789") + UserNumber::DecimalSeparator();
    const bool number = std::any_of(price.begin(), price.end(), [&](QChar c) { return numberChars.contains(c); });
    if (!number) m_grid.SetItemText(row, ColPriceType, QString());
    m_grid.SetItemReadOnly(row, ColPriceType, !number);
    // Called after the price type may have been emptied, which then empties and locks the stop
    // price too.
    OnPriceTypeChanged(row);
}

void COcSpreadView::OnPriceTypeChanged(int row)
{
    const bool stopLimit = SpreadPriceCode(m_grid.GetItemText(row, ColPriceType)) == QLatin1String("STP LMT");
    if (!stopLimit) m_grid.SetItemText(row, ColStpLmtPrice, QString());
    m_grid.SetItemReadOnly(row, ColStpLmtPrice, !stopLimit);
    if (!m_bHoldRedraw) m_grid.RedrawRow(row);
}

bool COcSpreadView::PreTranslateMessage(MSG* pMsg)
{
    // The menu key or Shift+F10 opens the context menu of the focused row.
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == WPARAM(VK_APPS) || (pMsg->wParam == WPARAM(VK_F10) && Keys::IsKeyDown(VK_SHIFT))) &&
        m_grid.GetSafeHwnd() && m_grid.GetFocusCell().row > 0) {
        const CCellID focus = m_grid.GetFocusCell();
        SetMenuTarget(focus.row);
        // Opened at the middle of the focused cell, as the mouse may be elsewhere.
        ShowSpreadMenu(m_grid.GetViewport()->mapToGlobal(m_grid.GetCellRect(focus.row, focus.col).center()));
        return true;
    }
    return GridPane::CPaneForm::PreTranslateMessage(pMsg);
}

void COcSpreadView::ToggleLegs(int index)
{
    // The index is not checked here; the callers do that.
    Spread& spread = *m_spreads[size_t(index)];
    spread.expanded = !spread.expanded;
    if (auto* node = m_grid.GetCellAs<CGridCellNode>(SpreadRowOf(index), ColNode)) node->m_bExpanded = spread.expanded;
    PlaceLegRow(index);
}

// ------------------------------------------------------------------------------ context menu

int COcSpreadView::FocusedIndex() const
{
    // A heading or missing focus gives -1. Focus on a leg row counts for its spread: row 4 gives
    // 1.
    const int row = m_grid.GetFocusCell().row;
    const int index = row > 0 ? (row - 1) / 2 : -1;
    return index < SpreadCount() ? index : -1;
}

// Must run before ShowSpreadMenu: the menu's greying and its leg commands read the members set
// here.
void COcSpreadView::SetMenuTarget(int row, CGridCtrl* legGrid, int legRow, int legCol)
{
    int index = row > 0 ? (row - 1) / 2 : -1;
    if (legGrid)
        for (int i = 0; i < SpreadCount(); ++i)
            if (m_spreads[size_t(i)]->legGrid.get() == legGrid) index = i;
    // Cleared first, so that a click that names no leg cannot act on the leg of the last menu.
    m_pMenuLegGrid = nullptr;
    m_nMenuLegRow = m_nMenuLegCol = -1;
    m_bMenuStockLeg = false;
    m_nMenuSpreadType = 0;
    m_bMenuLegFlag = false;
    if (index < 0 || index >= SpreadCount()) return;
    // A click on the legs focuses their spread row.
    const int spreadRow = SpreadRowOf(index);
    // The menu's commands take their spread from FocusedIndex, so the focus has to move to the
    // target.
    if (m_grid.GetFocusCell().row != spreadRow) m_grid.SetFocusCell(spreadRow, ColName);
    m_grid.SetSelectedRange(spreadRow, 0, spreadRow, SpreadColCount - 1);
    m_nMenuSpreadType = int(m_grid.GetItemData(spreadRow, ColName));
    m_bMenuLegFlag = SpreadTypes::IsCustomType(m_nMenuSpreadType);
    const Spread& spread = *m_spreads[size_t(index)];
    // The leg grid must be that of the target spread and the row within its legs; otherwise the
    // menu opens without a leg.
    if (legGrid && legGrid == spread.legGrid.get() && legRow > 0 && legRow <= int(spread.legs.size())) {
        m_pMenuLegGrid = legGrid;
        m_nMenuLegRow = legRow;
        m_nMenuLegCol = legCol;
        m_bMenuStockLeg = spread.legs[size_t(legRow - 1)].stock;
    }
}

bool COcSpreadView::CanAddLeg(int index, bool stock) const
{
    if (index < 0) return false;
    const auto& legs = m_spreads[size_t(index)]->legs;
    const auto stocks = std::count_if(legs.begin(), legs.end(), [](const Leg& l) { return l.stock; });
    // One stock leg at most, and 12 option legs: with 11 options and a stock leg, 12 - 1 is 11 and
    // one more option fits.
    return stock ? stocks == 0 : int(legs.size()) - stocks < 12;
}

bool COcSpreadView::CanToggleEquityLeg() const
{
    // A covered call's stock leg cannot be switched off.
    return HasMenuLeg() && m_bMenuStockLeg && !SpreadTypes::IsCoveredCallType(m_nMenuSpreadType);
}

bool COcSpreadView::IsMenuCommandEnabled(UINT id) const
{
    const int index = FocusedIndex();
    switch (id) {
    case IdcSmOcAddLeg: return HasFocusedRow() && m_bMenuLegFlag && CanAddLeg(index, false);
    case IdcSmOcAddEquityLeg: return HasFocusedRow() && m_bMenuLegFlag && CanAddLeg(index, true);
    // Only the unskinned build greys it; elsewhere choosing it where it cannot act does nothing.
    case IdcSmOcToggleEquityLeg: return !IsUnskinnedBuild() || CanToggleEquityLeg();
    // Heading and two legs make 3 rows, so a leg can be deleted down to the last one, which stays.
    case IdcSmOcDeleteLeg: return HasMenuLeg() && m_bMenuLegFlag && m_pMenuLegGrid->GetRowCount() > 2;
    case IdcSmOcDeleteSpread: return HasFocusedRow();
    case IdcSmOcDeleteAllSpreads: return m_grid.GetRowCount() > 1;
    default: return true;
    }
}

void COcSpreadView::ShowSpreadMenu(QPoint global)
{
    CMenu menu;
    if (!menu.LoadMenu(IdrSmOcSpreadMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // The commands' ids must be consecutive from the first to the last of the menu.
    for (UINT id = IdcSmOcAddLeg; id <= IdcSmOcResetWidths; ++id)
        popup->EnableMenuItem(id, MF_BYCOMMAND | (IsMenuCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed.
    const UINT chosen = popup->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, global.x(), global.y(),
                                              m_pChainFrame ? static_cast<CWnd*>(m_pChainFrame) : this);
    if (chosen) OnMenuCommand(chosen);
}

void COcSpreadView::OnMenuCommand(UINT id)
{
    // Checked here too, so the add and delete methods can rely on it however the command arrives.
    if (!IsMenuCommandEnabled(id)) return;
    // An open edit is finished before a command can delete or move the row under it.
    m_grid.EndEditing(true);
    switch (id) {
    case IdcSmOcAddLeg: AddLegOf(false); break;
    case IdcSmOcAddEquityLeg: AddLegOf(true); break;
    case IdcSmOcToggleEquityLeg: ToggleEquityLeg(); break;
    case IdcSmOcDeleteLeg: DeleteLeg(); break;
    case IdcSmOcDeleteSpread: DeleteSpread(FocusedIndex()); break;
    case IdcSmOcDeleteAllSpreads:
        if (Message(IdsSmOcDeleteAllAsk, MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteAllSpreads();
        break;
    case IdcSmOcExpandAll: SetAllExpanded(true); break;
    case IdcSmOcCollapseAll: SetAllExpanded(false); break;
    case IdcSmOcSelectAll: SelectAllSpreads(); break;
    case IdcSmOcResetWidths: ResetColumnWidths(); break;
    default: break;
    }
    m_grid.Repaint();
}

void COcSpreadView::AddLegOf(bool stock)
{
    const int index = FocusedIndex();
    if (!CanAddLeg(index, stock)) return;
    Spread& spread = *m_spreads[size_t(index)];
    CGridCtrl& legs = *spread.legGrid;
    // An option leg goes before the stock leg; a stock leg last.
    int r = int(spread.legs.size()) + 1;
    // With option, option, stock the new option leg takes row 3 and the stock leg moves to 4.
    if (!stock)
        for (size_t k = 0; k < spread.legs.size(); ++k)
            if (spread.legs[k].stock) r = int(k) + 1;
    if (r > int(spread.legs.size()))
        r = legs.InsertRow();
    else
        r = legs.InsertRow(r);
    Leg leg;
    leg.stock = stock;
    // Inserted at the same place as the grid row, so that legs[r - 1] stays the leg of row r. This
    // can move the other legs in memory, hence the map's rebuild below.
    spread.legs.insert(spread.legs.begin() + (r - 1), leg);
    SetUpLegRow(index, r);
    const QString under = m_grid.GetItemText(SpreadRowOf(index), ColUnder);
    // A stock leg gets the underlying as its symbol, so FillLeg looks up its record and
    // subscribes. An option leg starts without one and sends no request.
    FillLeg(index, r, true, nullptr, 1, stock, false, stock ? under : QString(), QString(), false);
    PlaceLegRow(index);
    UpdateSpreadReady(index);
    UpdateSpreadMarket(index);
    // The trader picks the new option leg's expiration, strike and type from the list.
    if (!stock) FillLegChoices(index, r);
    RebuildLegSymbolMap();
    legs.Repaint();
}

void COcSpreadView::ToggleEquityLeg()
{
    const int index = FocusedIndex();
    if (index < 0 || !CanToggleEquityLeg()) return;
    CGridCtrl& legs = *m_pMenuLegGrid;
    legs.EndEditing(true);
    const int r = m_nMenuLegRow;
    // Locked now means switched off now, so on is the state being switched to.
    const bool on = legs.IsItemReadOnly(r, LegSide);
    for (int c = 0; c < LegColCount; ++c)
        legs.SetItemFgColour(r, c, on ? SmPalette().text : SmPalette().legOff);
    legs.SetItemReadOnly(r, LegSide, !on);
    legs.SetItemReadOnly(r, LegRatio, !on);
    if (on) legs.SetItemFgColour(r, LegSide, SideColour(SideCode(legs.GetItemText(r, LegSide))));
    legs.Repaint();
    // LegFacts now reports the leg differently, so the implied prices may change with it.
    UpdateSpreadMarket(index);
}

void COcSpreadView::DeleteLeg()
{
    const int index = FocusedIndex();
    if (index < 0 || !m_pMenuLegGrid) return;
    Spread& spread = *m_spreads[size_t(index)];
    m_pMenuLegGrid->EndEditing(true);
    const int r = m_nMenuLegRow;
    // Row and leg go together to keep the two in step.
    m_pMenuLegGrid->DeleteRow(r);
    spread.legs.erase(spread.legs.begin() + (r - 1));
    m_pMenuLegGrid = nullptr;
    m_nMenuLegRow = m_nMenuLegCol = -1;
    PlaceLegRow(index);
    UpdateSpreadReady(index);
    UpdateSpreadMarket(index);
    // Erasing has shifted the legs behind it, and the map still points at the old places.
    RebuildLegSymbolMap();
    spread.legGrid->Repaint();
}

void COcSpreadView::DeleteSpread(int index)
{
    if (index < 0 || index >= SpreadCount()) return;
    m_pMenuLegGrid = nullptr;
    m_nMenuLegRow = m_nMenuLegCol = -1;
    const int row = SpreadRowOf(index);
    // The lower row first, so that the upper one's number still holds.
    m_grid.DeleteRow(row + 1);
    m_grid.DeleteRow(row);
    // After its rows, because the node cell in them points at the leg grid that is destroyed here.
    m_spreads.erase(m_spreads.begin() + index);
    RebuildLegSymbolMap();
}

void COcSpreadView::SetAllExpanded(bool expanded)
{
    m_grid.HoldLayout(true);
    for (int i = 0; i < SpreadCount(); ++i) {
        // Set to the opposite so that ToggleLegs ends at the wanted state, whatever it was.
        m_spreads[size_t(i)]->expanded = !expanded;
        ToggleLegs(i);
    }
    m_grid.HoldLayout(false);
}

void COcSpreadView::OnLegColumnSized(CGridCtrl& source)
{
    int others = 0;
    for (int c = 0; c + 1 < LegColCount; ++c)
        others += source.GetColumnWidth(c);
    const int last = LegColCount - 1;
    // In an 800 pixel grid with 700 taken by the others, a last column of 80 grows to 100; one
    // already 150 wide stays.
    source.SetColumnWidth(last, std::max(source.GetColumnWidth(last), source.GetClientWidth() - others));
    m_legWidths.clear();
    for (int c = 0; c < LegColCount; ++c)
        m_legWidths.push_back(source.GetColumnWidth(c));
    for (const auto& spread : m_spreads)
        if (spread->legGrid && spread->legGrid.get() != &source)
            for (int c = 0; c < LegColCount; ++c)
                spread->legGrid->SetColumnWidth(c, m_legWidths[size_t(c)]);
}

void COcSpreadView::ResetColumnWidths()
{
    for (int c = 0; c < SpreadColCount; ++c)
        m_grid.SetColumnWidth(c, kOcSpreadWidths[c]);
    // Without this a leg grid made after the last spread is deleted would go back to the widths
    // from before the reset.
    m_legWidths.assign(std::begin(kOcLegWidths), std::end(kOcLegWidths));
    for (const auto& spread : m_spreads)
        if (spread->legGrid)
            for (int c = 0; c < LegColCount; ++c)
                spread->legGrid->SetColumnWidth(c, kOcLegWidths[c]);
}

// ------------------------------------------------------------------------------ lists

void COcSpreadView::DeleteAllSpreads()
{
    // Rows before spreads, as their node cells point at the leg grids. The map is emptied too, for
    // its pointers would outlive the spreads.
    m_grid.DeleteNonFixedRows();
    m_spreads.clear();
    m_legsBySymbol.clear();
}

// Replaces the whole list. Rows, fields, legs and records are set spread by spread; the map, the
// choices and the filter follow once at the end, when no leg moves any more.
void COcSpreadView::LoadRecords(const SpreadList::ReadResult& read)
{
    // The list is built on this thread: a small window says so meanwhile, a step a spread up to 100.
    CProgressWnd progress(this, OcText(IdsSmOcLoadTitle));
    progress.SetTextLines(1, 200);
    progress.SetRange(0, 100, 1);
    progress.SetPos(0);
    progress.SetText(OcText(IdsSmOcLoading));
    progress.Show();
    // Painted at once, because the loop below keeps this thread from handling paint events.
    if (QWidget* w = progress.GetWidget()) w->repaint();
    // Held until the filter has set the row heights, so the grid lays itself out once.
    m_grid.HoldLayout(true);
    m_bHoldRedraw = true;
    DeleteAllSpreads();
    for (const COcSpreadRecord& record : read.spreads) {
        const int index = SpreadCount();
        AddSpreadRow(record.spread.m_nSpreadType);
        // The side follows the type (a flipped spread comes back with its type's side).
        FillSpreadFields(index, record.spread, SpreadTypes::TypeSide(record.spread.m_nSpreadType));
        // AddLegsRow can mark the last leg as stock, no other; the loop then sets the flag of each
        // leg from its own record.
        const bool lastIsStock = !record.legs.empty() && record.legs.back().m_nStockLeg > 0;
        AddLegsRow(index, int(record.legs.size()), lastIsStock);
        for (size_t k = 0; k < record.legs.size(); ++k) {
            const CLegInfo& leg = record.legs[k];
            const bool stock = leg.m_nStockLeg > 0;
            m_spreads[size_t(index)]->legs[k].stock = stock;
            const QString oc = leg.m_chOpenClose == u'O'   ? QStringLiteral("OPEN")
                               : leg.m_chOpenClose == u'C' ? QStringLiteral("CLOSE")
                                                           : QString();
            // A stock leg stored as 2 was switched off when saved and comes back locked; 1 is a
            // stock leg in use and 0 an option leg.
            FillLeg(index, int(k) + 1, IsBuySide(leg.m_chLegSide), nullptr, leg.m_nRatio, stock,
                    IsShortSide(leg.m_chLegSide), leg.m_strLegSymbol, oc, leg.m_nStockLeg == 2);
        }
        UpdateSpreadReady(index);
        UpdateSpreadMarket(index);
        if (progress.GetPos() < 100) progress.StepIt();
        if (m_loadProgress) m_loadProgress(progress);
    }
    RebuildLegSymbolMap();
    m_bHoldRedraw = false;
    // Here a missing option list is asked for once for its underlying, however many spreads need
    // it.
    for (int i = 0; i < SpreadCount(); ++i)
        FillLegChoices(i);
    ApplyRowFilter(m_strChainSymbol);
    m_grid.HoldLayout(false);
    if (m_loadProgress) m_loadProgress(progress);
    progress.Hide();
    progress.DestroyWindow();
    if (read.overLimit) Message(IdsSmOcTooMany);
}

// Builds the list from what the cells show, turning words back into codes, so that LoadRecords can
// read it again.
std::vector<COcSpreadRecord> COcSpreadView::Records() const
{
    std::vector<COcSpreadRecord> records;
    for (int i = 0; i < SpreadCount(); ++i) {
        const int row = SpreadRowOf(i);
        COcSpreadRecord r;
        r.spread.m_nSpreadType = int(m_grid.GetItemData(row, ColName));
        r.spread.m_strName = SpreadNameCode(m_grid.GetItemText(row, ColName));
        r.spread.m_chSpreadSide = ParseSideName(SideCode(m_grid.GetItemText(row, ColSide)));
        r.spread.m_strUnder = m_grid.GetItemText(row, ColUnder);
        r.spread.m_nQty = m_grid.GetItemText(row, ColQty).toInt();
        r.spread.m_strAcct = m_grid.GetItemText(row, ColAcct);
        r.spread.m_strDest = m_grid.GetItemText(row, ColDest);
        r.spread.m_strTif = TifCodeOfShown(m_grid.GetItemText(row, ColTif));
        r.spread.m_strPrice = SpreadPriceCode(m_grid.GetItemText(row, ColPrice));
        r.spread.m_strPriceType = SpreadPriceCode(m_grid.GetItemText(row, ColPriceType));
        r.spread.m_strStpLmtPrice = m_grid.GetItemText(row, ColStpLmtPrice);
        const std::vector<COcLegFacts> facts = LegFacts(i);
        for (size_t k = 0; k < facts.size(); ++k) {
            CLegInfo leg;
            leg.m_chLegSide = ParseSideName(facts[k].SideWord());
            // The first letter is stored: O, C, or 0 for an empty word, as LoadRecords expects.
            leg.m_chOpenClose = facts[k].openClose.isEmpty() ? char16_t(0) : facts[k].openClose[0].unicode();
            leg.m_nRatio = facts[k].Ratio();
            leg.m_strLegSymbol = m_spreads[size_t(i)]->legs[k].holder.m_strBaseSymbol;
            leg.m_nStockLeg = facts[k].stock ? (facts[k].switchedOn ? 1 : 2) : 0;
            r.legs.push_back(leg);
        }
        records.push_back(std::move(r));
    }
    return records;
}

QString COcSpreadView::SaveSpreadSettings() const
{
    return SpreadList::WriteSettingsText(Records());
}

void COcSpreadView::LoadSpreadSettings(const QString& text)
{
    LoadRecords(SpreadList::ReadSettingsText(text));
}

void COcSpreadView::OnLoadSpreads()
{
    CFileDialog dlg(true, QStringLiteral("txt"), m_strListFile,
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                    OcText(IdsSmOcTextFilter), this);
    if (dlg.DoModal() == IDOK) LoadSpreadFile(dlg.GetPathName());
}

void COcSpreadView::OnSaveSpreads()
{
    CFileDialog dlg(false, QStringLiteral("txt"), m_strListFile,
                    OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, OcText(IdsSmOcTextFilter), this);
    if (dlg.DoModal() == IDOK) SaveSpreadFile(dlg.GetPathName());
}

bool COcSpreadView::LoadSpreadFile(const QString& path)
{
    // Remembered even if reading fails, so the next file dialog starts from this path.
    m_strListFile = path;
    // The file is read whole before the monitor lets its spreads go: an unreadable file keeps them.
    QByteArray bytes;
    if (DataFile::ReadBytes(path, bytes, SpreadList::MaxFileBytes) != DataFile::ReadResult::Read) {
        Message(IdsSmOcCannotRead, MB_OK | MB_ICONWARNING, path);
        return false;
    }
    LoadRecords(SpreadList::ReadFileLines(DataFile::DecodeLines(bytes, SpreadList::MaxLine)));
    SelectAllSpreads();
    if (SpreadCount() > 0) m_grid.SetFocusCell(1, ColName);
    return true;
}

bool COcSpreadView::SaveSpreadFile(const QString& path)
{
    m_strListFile = path;
    if (!DataFile::WriteLines(path, SpreadList::WriteFileLines(Records()))) {
        Message(IdsSmOcCannotWrite, MB_OK | MB_ICONWARNING, path);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------------------ orders

int COcSpreadView::Message(UINT textId, UINT style, const QString& arg)
{
    const QString text = arg.isEmpty() ? OcText(textId) : ResFormat(OcText(textId), arg);
    return m_messageBox(text, OcText(IdsSmOcCaption), style);
}

// Reads the row's cells as codes. Account, route and time in force are trimmed, so a cell of
// blanks counts as missing in CheckFields.
COcSpreadFields COcSpreadView::Fields(int index) const
{
    const int row = SpreadRowOf(index);
    COcSpreadFields f;
    f.type = int(m_grid.GetItemData(row, ColName));
    f.name = SpreadNameCode(m_grid.GetItemText(row, ColName));
    f.under = m_grid.GetItemText(row, ColUnder);
    f.side = SideCode(m_grid.GetItemText(row, ColSide));
    f.qty = m_grid.GetItemText(row, ColQty).toInt();
    f.acct = m_grid.GetItemText(row, ColAcct).trimmed();
    f.dest = m_grid.GetItemText(row, ColDest).trimmed();
    f.tif = TifCodeOfShown(m_grid.GetItemText(row, ColTif).trimmed());
    f.price = SpreadPriceCode(m_grid.GetItemText(row, ColPrice));
    f.priceType = SpreadPriceCode(m_grid.GetItemText(row, ColPriceType));
    f.stpLmtPrice = UserNumber::Leading(m_grid.GetItemText(row, ColStpLmtPrice)); // as typed: ',' or '.'
    return f;
}

// Stops at the first thing missing, so the trader gets one message at a time. It reads the cells
// again itself, so SendSpread must write a changed name to the grid before calling it.
bool COcSpreadView::CheckFields(int index)
{
    const COcSpreadFields f = Fields(index);
    UINT failure = 0;
    if (f.acct.isEmpty())
        failure = IdsSmOcNoAccount;
    else if (!GlobalCache().FindAccount(f.acct))
        failure = IdsSmOcBadAccount;
    else if (f.dest.isEmpty())
        failure = IdsSmOcNoDest;
    else if (f.tif.isEmpty())
        failure = IdsSmOcNoTif;
    else if (f.name.trimmed().isEmpty())
        failure = IdsSmOcNoName;
    if (failure) Message(failure);
    return failure == 0;
}

void COcSpreadView::OnSendSpreads()
{
    // Gathered before the first is sent, as sending can open dialogs. Selected spreads that are
    // hidden or not ready are left out, and the message comes when none remain.
    std::vector<int> rows;
    for (int i = 0; i < SpreadCount(); ++i)
        if (m_spreads[size_t(i)]->shown && m_grid.IsCellSelected(SpreadRowOf(i), ColNode) && IsReady(i))
            rows.push_back(SpreadRowOf(i));
    if (rows.empty()) {
        Message(IdsSmOcSelectSpreads);
        return;
    }
    for (int row : rows)
        SendSpread(row);
}

// Runs in stages, and a refusal at one of them ends the send: type, fields, rights, legs, then
// each leg checked as a single order, the trader's confirmation, the price warning and at last the
// parent order.
void COcSpreadView::SendSpread(int row)
{
    const int index = (row - 1) / 2;
    if (index < 0 || index >= SpreadCount() || !m_spreads[size_t(index)]->legGrid) return;
    COcSpreadFields fields = Fields(index);
    std::vector<COcLegFacts> facts = LegFacts(index);
    const bool buy = fields.side.contains(SpreadTypes::Buy);
    if (!SpreadRules::LegsMatchType(fields.type, buy, facts)) {
        if (Message(IdsSmOcMakeCustom, MB_YESNO | MB_ICONWARNING) != IDYES) return;
        // The type changes in the grid as well as in the local copy, and it stays custom if a
        // later stage stops the order.
        fields.type = buy ? SpreadTypes::BuyCustom : SpreadTypes::SellCustom;
        m_grid.SetItemText(row, ColName, ShownSpreadName(QStringLiteral("CUSTOM")));
        m_grid.SetItemData(row, ColName, quintptr(fields.type));
        fields.name = QStringLiteral("CUSTOM");
    }
    if (!CheckFields(index)) return;
    const CStationRights& rights = StationRights();
    switch (
        SpreadTypes::SendPermission(fields.type, rights.CanSendComplexOptions(), rights.CanSendCoveredCallsOnly())) {
    case SpreadTypes::Permission::Allowed: break;
    case SpreadTypes::Permission::CoveredCallsOnly: Message(IdsSmOcCoveredOnly); return;
    case SpreadTypes::Permission::NotEntitled: Message(IdsSmOcNotEntitled); return;
    }
    const CAcctItem* account = GlobalCache().FindAccount(fields.acct);
    const bool marksOpenClose = account && (account->m_Flags & 0x200);
    // Worked out again here so that the price is based on the quotes of this moment.
    UpdateSpreadMarket(index);
    const std::optional<SpreadRules::Implied> implied = m_spreads[size_t(index)]->implied;
    std::vector<COcLegFacts> sent;
    for (const COcLegFacts& leg : facts) {
        // A switched-off stock leg is neither checked nor sent.
        if (!leg.switchedOn) continue;
        UINT failure = 0;
        if (!leg.quote)
            failure = IdsSmOcNoLegQuote;
        else if (leg.Ratio() < 1)
            failure = IdsSmOcBadRatio;
        else if (leg.side.isEmpty())
            failure = IdsSmOcBadSide;
        if (failure) {
            Message(failure);
            return;
        }
        sent.push_back(leg);
    }
    COrderMsg order;
    const char source = OrderEntryWindowOps().OriginSource();
    const CSettingsStore* settings = OrderEntryWindowOps().GetSettingsStore();
    const char coverUncover = settings && IsCoveredSetting(settings->m_OoeCovered) ? 'C' : 'U';
    SpreadOrder::FillParent(order, fields, sent, implied, source, coverUncover);
    order.m_Currency = OrderEntryWindowOps().GetOrderCurrency(m_chainUnderlying(), fields.dest, 'O');
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    const CQuoteInfo* underlying = nullptr;
    // Given the implied prices because a spread's price may refer to its bid or ask.
    checker.SetOrderPriceType(order, SpreadOrder::ResolvePrice(fields.price, implied), fields.priceType,
                              fields.stpLmtPrice, underlying);
    for (const COcLegFacts& leg : sent) {
        if (leg.stock && leg.quote) order.m_ListingExch = leg.quote->m_ListingExch;
        QString oc = leg.openClose;
        // The cell's word counts if the account marks open and close and the cell is not empty.
        // Otherwise the word comes from the position, with none counted as 0.
        if (oc.isEmpty() || !marksOpenClose) {
            const CPositionItemEx* position =
                GlobalCache().FindPosition(fields.acct, leg.quote->m_Symbol, leg.stock ? 'E' : 'O');
            oc = SpreadRules::DefaultOpenClose(leg, position ? qint64(position->m_position) : 0);
        }
        order.AddLeg(SpreadOrder::MakeLeg(leg, oc));
    }
    // Every leg passes the checks of a single order without being sent.
    CWindowManager* manager = CWindowManager::Get();
    // Walks sent alongside the order's legs, which relies on AddLeg having added one item for each
    // sent leg in the same order.
    size_t k = 0;
    double amount = 0; // the legs' estimated values, as their checks computed them
    for (auto& item : order.m_Legs) {
        COrderMsg single;
        OrderRecordOps::FillOrderFromLeg(single, *item, order);
        const QString id =
            manager ? manager->SendOrder(single, m_pChainFrame, static_cast<const CQuoteInfo*>(sent[k].quote), false)
                    : QString();
        // One refused leg ends the whole spread, before the parent has been sent. Without a window
        // manager the id is empty too.
        if (id.isEmpty()) return;
        item->m_LegTempId = id;
        if (single.m_ApproxPrice <= 0) OrderEntryWindowOps().GetOrderChecker().ComputeOrderValue(single, 0);
        amount += single.m_ApproxPrice;
        ++k;
    }
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Asked when the settings want a confirmation; without settings the order goes on to the price
    // check.
    if (store && store->m_OrderConfirm && !m_confirmOrder(order, amount)) return;
    if (!ConfirmSpreadPrice(order)) return;
    m_sendParent(order);
}

bool COcSpreadView::ConfirmSpreadPrice(const COrderMsg& order)
{
    // Price types other than 5 and 6 skip the warning.
    if (order.m_PriceType != 5 && order.m_PriceType != 6) return true;
    IOrderCheckUi* ui = OrderEntryWindowOps().GetOrderChecker().Ui();
    const QString section = QStringLiteral("OES-Misc");
    // Both switches must be on, and each counts as on when it was never stored. With either off,
    // or without the checker's interface, the order passes.
    if (!ui || !ui->ReadSettingInt(section, QStringLiteral("PriceWarnConfirm"), 1) ||
        !ui->ReadSettingInt(section, QStringLiteral("PriceWarnConfirmOpt"), 1))
        return true;
    SpreadOrder::WarningSettings settings;
    settings.askAmount = ui->ReadSettingDouble(section, QStringLiteral("AboveAskOpt"), 0);
    settings.askUnit = ui->ReadSettingInt(section, QStringLiteral("AskUnitOpt"), 0);
    settings.bidAmount = ui->ReadSettingDouble(section, QStringLiteral("BelowBidOpt"), 0);
    settings.bidUnit = ui->ReadSettingInt(section, QStringLiteral("BidUnitOpt"), 0);
    for (const SpreadOrder::PriceWarning& w :
         SpreadOrder::PriceWarnings(order.m_LmtPrice, order.m_BidPrice, order.m_AskPrice, settings)) {
        const QString text =
            ResFormat(OcText(w.above ? IdsSmOcAbove : IdsSmOcBelow), NumberFormat().FormatAmount(w.acceptable, 4));
        // Asked once for each warning, and an answer other than Yes stops the order. No is the
        // default button, so a hasty Enter does not send.
        if (m_messageBox(text, OcText(IdsSmOcPriceCaption), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    return true;
}
