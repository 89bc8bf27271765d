/*
 * Builds the window that lists market alerts and imbalances: a filter bar above, a CMdxView of
 * rows, and a status bar with four totals. The filters and the symbol set live in the view's
 * CMdxRows; the bar's controls are copied to and from them. Symbols from the box, the link group
 * or the opening arguments go through SetSymbolFilter, and the changes it finds go on to
 * RebuildRows, which refills the rows from the cached records. New alerts come in singly through
 * TakeAlert. OnCreate must have made the bar and the view before InitFrame loads the settings into
 * them.
 */
#include "windows/alerts/MdxFrame.h"

#include <QMainWindow>
#include <QTime>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/EditCombos.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/LinkWindowsJoin.h"
#include "controls/MailStatusBar.h"
#include "controls/SymbolListDlg.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platformgui/QtColour.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/Clipboard.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Menu.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/MdxIds.h"
#include "windows/alerts/MdxSettingsDlg.h"
#include "windows/alerts/MdxView.h"

using namespace MdxIds;

namespace {

// Asked for at each use and not kept, so a change of the current desktop file is followed at once.
QString MdxDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// Ties a check box to its flag by a pointer to member, so one loop can copy in either direction.
struct CBox {
    UINT id;
    bool CMdxFilters::*member;
};
// Three loops run over this table: the command mapping, FiltersToControls and ControlsToFilters. A
// new filter box needs only its line here to be shown, read back and acted on. The two time
// switches stay out because each is stored together with its time.
const CBox kFilterBoxes[] = {
    {IdcMdxNyse, &CMdxFilters::m_nyse},     {IdcMdxAmex, &CMdxFilters::m_amex},
    {IdcMdxNasdaq, &CMdxFilters::m_nasdaq}, {IdcMdxArca, &CMdxFilters::m_arca},
    {IdcMdxTmx, &CMdxFilters::m_toronto},   {IdcMdxBovespa, &CMdxFilters::m_bovespa},
    {IdcMdxRegImb, &CMdxFilters::m_regImb}, {IdcMdxInfoImb, &CMdxFilters::m_infoImb},
    {IdcMdxHalts, &CMdxFilters::m_halts},   {IdcMdxIndication, &CMdxFilters::m_indications},
    {IdcMdxTrdDis, &CMdxFilters::m_trdDis}, {IdcMdxSecInfo, &CMdxFilters::m_securityInfo},
};

} // namespace

CMdxFrame::CMdxFrame() : CAlertFeedFrame(WindowType) {}

CMdxFrame::~CMdxFrame() = default;

// Builds the bar, then the symbol box, the status bar and the view, and returns -1 at the first
// that fails. Only the control bars' settings are read here; the filters and the view's own
// settings wait for InitFrame.
int CMdxFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadControlBars(MdxDesktop(), 40, false);
    ApplyTitleSwitch();
    if (!CreateTopDialogBar(m_bar, IddMdxFilterBar, IdwMdxFilterBar)) return -1;
    // The unskinned build's bar and its controls stand on the system's window colour.
    if (IsUnskinnedBuild()) SetBarBackground(m_bar->GetWidget(), QColorFromRef(GetDarkThemeColor(5)));
    m_symbolBox = std::make_unique<CSymbolCombo>();
    // Takes over the control that the bar already holds, so the bar has to exist first.
    if (!m_symbolBox->SubclassDlgItem(int(IdcMdxSymbol), m_bar)) return -1;
    for (UINT id : {IdcMdxFrom, IdcMdxTo})
        if (auto* picker = m_bar->GetDlgItemAs<CDateTimeCtrl>(id)) picker->SetFormat(QStringLiteral("H:mm:ss"));
    // Pane 0 takes the spare width; panes 1 to 4 hold the totals that UpdateImbalanceTotals
    // writes.
    m_status = MailStatusBar::CreateWithPanes(*this, 5);
    if (!m_status) return -1;
    m_status->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    for (int pane = 1; pane <= 4; ++pane) {
        m_status->SetPaneInfo(pane, ID_SEPARATOR, SBPS_NORMAL, 130);
        // Odd panes (1 and 3) are blue for the buy totals and even ones (2 and 4) red for the sell
        // totals, so the order of the texts in UpdateImbalanceTotals must keep to this.
        m_status->SetPaneTextColour(pane, pane % 2 ? QColor(88, 184, 254) : QColor(255, 72, 72));
    }
    m_view = new CMdxView;
    m_view->SetAutoDelete(true);
    if (!m_view->Create(this, IDW_PANE_FIRST)) return -1;
    SetClient(m_view);
    for (const CBox& b : kFilterBoxes)
        MapCommand(b.id, [this] { OnFilterChanged(); });
    for (UINT id : {IdcMdxFromOn, IdcMdxToOn})
        MapCommand(id, [this] { OnFilterChanged(); });
    MapCommand(IdcMdxSettings, [this] { RunSettings(); });
    MapCommand(IdcMdxSymbolList, [this] { RunSymbolList(); });
    // RunSymbolList makes the same test itself, so the command does nothing in single-symbol mode
    // however it is reached.
    MapUpdateCommandUI(IdcMdxSymbolList, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->m_multiSym); });
    MapMenuBarCommand(IdcMdxMenuBar, IdrMdxMenu);
    MapCommand(IdcMdxCopy, [this] { CopySelection(); });
    MapUpdateCommandUI(IdcMdxCopy, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->GetSelectedCount() > 0); });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(m_view ? m_view->FirstSymbol() : QString(), QString(), LinkStarter::StaysOut))
            UpdateLinkCursor();
    });
    MapCommand(IdcMdxMultiSym, [this] { OnMultipleSymbols(); });
    // Choosing from the symbol box's list or leaving the box applies its symbol as Enter does.
    MapNotify(IdcMdxSymbol, CBN_SELENDOK, [this] {
        auto* box = m_bar ? m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol) : nullptr;
        if (!box || !m_view || box->GetCurSel() < 0) return;
        // SymbolBoxText reads the edit field and not the list's selection, so the chosen entry is
        // written there first.
        box->SetWindowText(box->GetLBText(box->GetCurSel()));
        SetSymbolFilter(SymbolBoxText(), true, false);
    });
    MapNotify(IdcMdxSymbol, CBN_KILLFOCUS, [this] {
        // A window being closed also loses the focus; without the test it would then filter and
        // broadcast once more.
        if (!m_bClosed && m_view) SetSymbolFilter(SymbolBoxText(), true, false);
    });
    MapNotify(IdcMdxSymbol, CBN_EDITCHANGE, [this] { UpdateSymbolColour(); });
    PlaceFromSection(QSize(650, 400));
    return 0;
}

// Only the call before the first update counts. The symbol is kept until InitFrame, because
// applying it needs the settings loaded.
void CMdxFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (!afterFirstUpdate) m_openSymbol = args.symbol.trimmed().toUpper();
}

// The settings come first, since the choice of the initial symbol depends on the loaded mode and
// symbol set.
void CMdxFrame::InitFrame()
{
    LoadSettings();
    if (!m_bShowMenuBar || !LoadMenuBar(IdrMdxMenu)) SetMenu(nullptr);
    if (!m_bShowStatusBar && m_status) ShowControlBar(m_status, false);
    auto* box = m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol);
    if (box) box->SetFocus();
    // The opening symbol, else the saved one (a saved symbol list in multiple-symbol mode stays as
    // loaded): shown and applied, which asks for its name.
    const QString initial = !m_openSymbol.isEmpty() ? m_openSymbol
                            : m_view->m_multiSym   ? QString()
                                                   : m_view->FirstSymbol();
    if (box) box->SetWindowText(initial);
    // No broadcast, so opening a window does not change the others in its link group. When the
    // saved symbol is already the one in the set, nothing is rebuilt here and only its name is
    // asked for.
    if (!initial.isEmpty()) SetSymbolFilter(initial, false, false);
    RegisterSubscriptions();
    UpdateTitle();
}

// The section is looked up only when it is not a template's, and the view is told which case it
// is. FiltersToControls comes last because it shows what the loads before it have read.
void CMdxFrame::LoadSettings()
{
    const QString file = MdxDesktop();
    if (!IsTemplateSection()) ReadSection();
    m_view->Rows().m_filters.Load(m_strSection, file);
    m_view->LoadSettings(m_strSection, file, !IsTemplateSection());
    m_view->BuildColumns();
    m_view->ApplyColours();
    m_view->ApplyFont();
    ApplySymbolCompletion();
    FiltersToControls();
}

// Without a settings store the completion is off. Called at load and again whenever the order
// settings change.
void CMdxFrame::ApplySymbolCompletion()
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    if (m_symbolBox) m_symbolBox->SetAutoComplete(store && store->m_SymAutoComplete);
}

bool CMdxFrame::SymbolBoxCompletes() const
{
    return m_symbolBox && m_symbolBox->GetAutoComplete();
}

// The bar is read into the filters first, so what is saved is what the controls show at this
// moment, the times in the pickers included.
void CMdxFrame::WriteSettings(const QString& target, const QString& file)
{
    ControlsToFilters();
    WriteControlBars(target, file, m_bShowStatusBar);
    m_view->Rows().m_filters.Save(target, file);
    m_view->SaveSettings(target, file, !target.contains(QStringLiteral("-0")));
}

// The reverse of ControlsToFilters; it also shows the multiple-symbol switch, which belongs to the
// view and not to the filters.
void CMdxFrame::FiltersToControls()
{
    const CMdxFilters& f = m_view->Rows().m_filters;
    // The dot binds tighter than .*, so b.member is fetched first and then applied to f.
    for (const CBox& b : kFilterBoxes)
        m_bar->CheckDlgButton(int(b.id), f.*b.member ? 1 : 0);
    m_bar->CheckDlgButton(int(IdcMdxFromOn), f.m_fromOn);
    m_bar->CheckDlgButton(int(IdcMdxToOn), f.m_toOn);
    m_bar->CheckDlgButton(int(IdcMdxMultiSym), m_view->m_multiSym);
    const auto set = [this](UINT id, const QString& hhmmss) {
        // The filters keep times as six digits: "093000" becomes 9:30:00 of today, and
        // ControlsToFilters turns it back into "093000". The date only fills the QDateTime. A text
        // that is no time gives midnight.
        if (auto* picker = m_bar->GetDlgItemAs<CDateTimeCtrl>(id))
            picker->SetTime(QDateTime(WallClock::Today(), QTime::fromString(hhmmss, QStringLiteral("HHmmss"))));
    };
    set(IdcMdxFrom, f.m_fromTime);
    set(IdcMdxTo, f.m_toTime);
}

void CMdxFrame::ControlsToFilters()
{
    CMdxFilters& f = m_view->Rows().m_filters;
    for (const CBox& b : kFilterBoxes)
        f.*b.member = m_bar->IsDlgButtonChecked(int(b.id)) != 0;
    // If the picker is missing the old time is handed back, so the stored value survives.
    const auto get = [this](UINT id, const QString& old) {
        auto* picker = m_bar->GetDlgItemAs<CDateTimeCtrl>(id);
        return picker ? picker->GetTime().time().toString(QStringLiteral("HHmmss")) : old;
    };
    f.SetFrom(m_bar->IsDlgButtonChecked(int(IdcMdxFromOn)) != 0, get(IdcMdxFrom, f.m_fromTime));
    f.SetTo(m_bar->IsDlgButtonChecked(int(IdcMdxToOn)) != 0, get(IdcMdxTo, f.m_toTime));
}

void CMdxFrame::OnMultipleSymbols()
{
    // On: the saved list comes back (into the set and the box's list); off: the list is saved and
    // emptied. Either way the box's symbol is applied then.
    m_view->m_multiSym = m_bar->IsDlgButtonChecked(int(IdcMdxMultiSym)) != 0;
    // Taken before ResetContent, which can empty the edit field along with the list, and put back
    // once the list is filled.
    const QString text = SymbolBoxText();
    const QString file = MdxDesktop();
    QSet<QString>& symbols = m_view->Rows().m_symbols;
    auto* box = m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol);
    if (box) box->ResetContent();
    if (m_view->m_multiSym) {
        // The single symbol goes, so that the loaded list stands alone. SetSymbolFilter below then
        // adds the box's symbol: with A and B saved and C in the box, the set becomes A, B and C.
        symbols.clear();
        if (!IsTemplateSection()) m_view->LoadSymbolList(m_strSection, file);
        // A QSet has no fixed order, hence the sorted copy for the box.
        QStringList listed(symbols.begin(), symbols.end());
        listed.sort();
        if (box)
            for (const QString& s : std::as_const(listed))
                box->AddString(s);
    } else {
        // Must come before the clear, or an empty set would be saved over the list.
        if (!IsTemplateSection()) m_view->SaveSymbolList(m_strSection, file);
        symbols.clear();
    }
    if (box) box->SetWindowText(text);
    // The rebuild is forced because the set may already hold the box's symbol, and the rows would
    // then stay those of the other mode.
    SetSymbolFilter(text, false, true);
}

// The old rows are cleared so that none stays which the new filters would refuse.
void CMdxFrame::OnFilterChanged()
{
    ControlsToFilters();
    RebuildRows(true);
}

QString CMdxFrame::SymbolBoxText() const
{
    auto* box = m_bar ? m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol) : nullptr;
    return box ? box->GetWindowText().trimmed().toUpper() : QString();
}

// In single mode a different symbol replaces the set, and an empty one leaves it empty, which
// means all symbols. In multiple mode a symbol is added and an empty one leaves the set alone.
// Example in single mode with A set: B clears the set, is broadcast if asked, goes in and rebuilds
// the rows; A again rebuilds nothing unless forced, but its name is asked for again.
void CMdxFrame::SetSymbolFilter(const QString& symbol, bool broadcast, bool forceRebuild)
{
    QSet<QString>& symbols = m_view->Rows().m_symbols;
    // An empty symbol counts as a change even when the set was empty already, so it rebuilds the
    // rows each time.
    bool changed = symbol.isEmpty();
    if (!m_view->m_multiSym && symbol != m_view->FirstSymbol()) {
        symbols.clear();
        changed = true;
        CWindowManager* manager = CWindowManager::Get();
        // Sent only by a window that belongs to a link group, and only for callers acting on the
        // user's own choice in the box.
        if (broadcast && manager && GetLinkGroup() > 0)
            manager->BroadcastLinkedSymbol(symbol, QString(), GetLinkGroup(), nullptr, this);
    }
    if (!m_view->m_multiSym && !symbol.isEmpty()) RequestSecurityName(symbol);
    if (!symbol.isEmpty()) {
        QString root, shareClass;
        // The set holds roots without the share class, while the name above is asked for with the
        // full symbol. A symbol that does not split, or splits to an empty root, is used whole.
        if (!COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass) || root.isEmpty()) root = symbol;
        if (!symbols.contains(root)) {
            symbols.insert(root);
            changed = true;
        }
    }
    if (changed || forceRebuild) RebuildRows(true);
    UpdateTitle();
    UpdateSymbolColour();
}

// Refills the rows from the cached records, passing on the market and a test of the user's rights
// to each service. Without clear the present rows stay in place, as for a list reply. The totals
// and the title are brought up to date with the rows.
void CMdxFrame::RebuildRows(bool clear, const QString& market)
{
    CMdxRows& rows = m_view->Rows();
    if (clear) rows.ClearRows();
    rows.RebuildFromInfo(AlertsShared::CachedMdxRecords(), market, [this](int service) { return Entitled(service); });
    rows.SortRows(0, false);
    m_view->RefreshDisplay();
    UpdateImbalanceTotals();
    UpdateTitle();
}

// The empty set is tested first, so multiple-symbol mode with no symbols also reads as all
// symbols.
void CMdxFrame::UpdateTitle()
{
    if (!m_view) return;
    const QSet<QString>& symbols = m_view->Rows().m_symbols;
    if (symbols.isEmpty())
        SetFrameTitle(LoadResString(IdsMdxAllSymbols));
    else if (m_view->m_multiSym)
        SetFrameTitle(LoadResString(IdsMdxMultipleSymbols));
    else
        SetFrameTitle(m_securityName); // empty until the quote reply names it
}

namespace {
// Shared by both name requests so that they ask for the same data.
void FillNameRequest(CQuoteRqstMsg& request)
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    request.m_FundamentalData = 1;
    if (store && store->m_UseClosePrice) request.m_SpecialInst = 1;
}
} // namespace

void CMdxFrame::RequestSecurityName(const QString& symbol)
{
    // The old name is dropped only for a new symbol; asking again for the same one keeps the title
    // until the reply comes. OnRequestReply compares replies with m_nameSymbol, so it is set
    // before the request goes out.
    if (symbol != m_nameSymbol) {
        m_nameSymbol = symbol;
        m_securityName.clear();
    }
    RequestQuotes({symbol}, true, QStringLiteral("*"), FillNameRequest);
}

void CMdxFrame::RequestQuoteData(CBaseMsg& reply)
{
    // The symbol the name was asked for (its share class and all).
    if (dynamic_cast<const CQuoteRplyMsg*>(&reply) && !m_nameSymbol.isEmpty())
        RequestQuotes({m_nameSymbol}, false, QStringLiteral("*"), FillNameRequest);
}

void CMdxFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    // The type is checked besides the cast, as a message derived from the quote reply would pass
    // the cast alone.
    if (!reply || msg.GetType() != MsgTypes::QuoteRplyMsg) return;
    const CQuoteItem* item = reply->GetFirstItem();
    // a late reply for a symbol no longer shown is dropped
    if (item && !item->m_Symbol.isEmpty() && item->m_Symbol != m_nameSymbol) return;
    // The reply's own company name is preferred, with the first item's as the fallback, and the
    // result is cut to 255 characters.
    m_securityName = (reply->m_CompanyName.isEmpty() && item ? item->m_CompanyName : reply->m_CompanyName).left(255);
    UpdateTitle();
}

QString CMdxFrame::StatusText(int pane) const
{
    return m_status && pane >= 0 && pane < 6 ? m_status->GetPaneText(pane) : QString();
}

void CMdxFrame::UpdateImbalanceTotals()
{
    if (!m_status || !m_view) return;
    const auto t = m_view->Rows().ImbalanceTotals(AlertsShared::CachedMdxRecords(),
                                                  [this](int service) { return Entitled(service); });
    const CNumberFormat& nf = NumberFormat();
    const auto text = [&](UINT id, qint64 v) {
        // The total is 64 bits wide but the formatter is given 32, so larger values are held at
        // the top: 5000000000 is shown as 4294967295 instead of wrapping to a small number.
        return LoadResString(id).replace(QLatin1String("%s"),
                                         nf.FormatQuantity(quint32(std::min<qint64>(v, UINT32_MAX))));
    };
    m_status->SetPaneText(1, text(IdsMdxNyInfoBuy, t.infoBuy));
    m_status->SetPaneText(2, text(IdsMdxNyInfoSell, t.infoSell));
    m_status->SetPaneText(3, text(IdsMdxNyMocBuy, t.mocBuy));
    m_status->SetPaneText(4, text(IdsMdxNyMocSell, t.mocSell));
}

bool CMdxFrame::Entitled(int service) const
{
    return AlertsShared::Entitled(service);
}

// Returns true for an alert of a kind this window handles, even when the user lacks the right to
// its service and no row is added. False means another message type, or a type 90 alert without a
// category.
bool CMdxFrame::TakeAlert(CBaseMsg& msg, const CAlert2Msg& alert)
{
    bool nasdaq = false, bovespa = false, toronto = false, arca = false;
    switch (int(msg.GetType())) {
    case 90: {
        // a US alert counts only with a category
        const quint32 first = alert.m_StatusBits & 0x7F, second = (alert.m_StatusBits >> 8) & 0xE0;
        // Bits 0 to 6 or 13 to 15 must be set. 0x2000 passes, since shifted by 8 it is 0x20, which
        // the mask 0xE0 keeps; 0x0080 and 0x0100 are refused. A type 90 alert that passes leaves
        // all four market flags false.
        if (!first && !second) return false;
        break;
    }
    case 167: nasdaq = true; break;
    case 181: bovespa = true; break;
    case 190: toronto = true; break;
    case 193: arca = true; break;
    default: return false;
    }
    if (Entitled(alert.m_QuoteService)) m_view->Rows().AddAlert(alert, nasdaq, bovespa, toronto, arca);
    return true;
}

void CMdxFrame::OnMdxListReply(CBaseMsg& reply)
{
    const auto* list = dynamic_cast<const CMdxListRply2Msg*>(&reply);
    // The reply gives only the market; the rows come from the cache, so its records must be there
    // before this runs. A reply of another class passes an empty market.
    RebuildRows(false, list ? list->m_Exch : QString());
}

void CMdxFrame::OnBlink()
{
    UpdateMailIndicator(m_status);
    // Catches a text that was put in the box by code, without an edit notification.
    UpdateSymbolColour();
}

void CMdxFrame::UpdateSymbolColour()
{
    // One symbol: the highlight while the box holds a symbol not applied yet, else the window colour.
    auto* box = m_bar ? m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol) : nullptr;
    if (!box || !box->GetWidget() || !m_view) return;
    // In multiple mode the box is only a way to add symbols, so it is never marked as pending.
    const bool applied = m_view->m_multiSym || SymbolBoxText() == m_view->FirstSymbol();
    const COLORREF colour = GetDarkThemeColor(applied ? 5 : 13);
    // This runs at every blink, so an unchanged colour is not set again. The flag lets the first
    // call through whatever m_fieldColour holds.
    if (m_fieldColourSet && colour == m_fieldColour) return;
    m_fieldColour = colour;
    m_fieldColourSet = true;
    SetFieldColour(box->GetWidget(), QColorFromRef(colour));
}

void CMdxFrame::OnOrderSettingsChanged(int, const QString&)
{
    // The symbol box's completion as the settings now say, the quantities and prices in their forms.
    ApplySymbolCompletion();
    // Only the look of the numbers changes, so the rows are redrawn and not rebuilt.
    RedrawRows();
}

void CMdxFrame::RedrawRows()
{
    if (!m_view) return;
    m_view->RefreshDisplay();
    UpdateImbalanceTotals();
}

void CMdxFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (group != GetLinkGroup() || !m_bar) return;
    // For a symbol containing ".O" the accompanying text is used in its place.
    const QString s = (symbol.contains(QLatin1String(".O")) ? text : symbol).trimmed().toUpper();
    QString root, shareClass;
    if (!COrderEntryWindowOps::SplitShareClass(s, root, shareClass) || root.isEmpty()) root = s;
    // The box gets the root, the form the set holds, so UpdateSymbolColour does not take it for a
    // pending entry. The filter gets the full symbol, so the name is asked for with its share
    // class.
    if (auto* box = m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol)) box->SetWindowText(root);
    // Not broadcast: the symbol came from the group, and sending it back could pass it round
    // without end.
    SetSymbolFilter(s, false, false);
}

void CMdxFrame::OnActivate(UINT state, bool byMouse)
{
    CAlertFeedFrame::OnActivate(state, byMouse);
    // Activated (state 0 is a deactivation) while Link Windows runs: the window joins the group being formed and takes the
    // symbol on offer as a linked one.
    QString offered;
    // The group is read after the join, so OnLinkedSymbol's own group test lets the symbol
    // through.
    if (state != 0 && JoinOfferedLinkGroup(*this, offered))
        OnLinkedSymbol(offered, offered, GetLinkGroup(), {});
}

// The order matters: the right button first, then the list's keys, the symbol box's keys, the
// window hot keys and last the base class. Returning true ends the handling of the message.
bool CMdxFrame::PreTranslateMessage(MSG* pMsg)
{
    // The link cursor over the window while Link Windows runs.
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    if (TranslateRightButton(*pMsg)) return true;
    CWindowManager* manager = CWindowManager::Get();
    CWnd* on = CWnd::FromHandle(pMsg->hwnd);
    // The focus may be in a child widget of the view, so its descendants count as the list too.
    const bool inList = m_view && on &&
                        (on == m_view || (m_view->GetWidget() && on->GetWidget() &&
                                          m_view->GetWidget()->isAncestorOf(on->GetWidget())));
    if (pMsg->message == WM_KEYDOWN && inList) {
        if (pMsg->wParam == WPARAM(VK_TAB) && Keys::IsKeyDown(VK_SHIFT)) {
            if (CWnd* box = m_bar->GetDlgItem(IdcMdxSymbol)) box->SetFocus();
            return true;
        }
        if (pMsg->wParam == WPARAM('C') && Keys::IsKeyDown(VK_CONTROL)) {
            CopySelection();
            return true;
        }
    }
    // Bit 30 of lParam is set when the key was already down. Testing it makes a held Enter apply
    // the symbol once, not at every repeat.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        auto* box = m_bar ? m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol) : nullptr;
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        const bool inBox = box && target &&
                           (target == box || (box->GetWidget() && box->GetWidget()->isAncestorOf(target->GetWidget())));
        if (pMsg->wParam == WPARAM(VK_RETURN) && inBox) {
            box->ShowDropDown(false);
            SetSymbolFilter(SymbolBoxText(), true, false);
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_BACK) && inBox) {
            // Backspace empties the box, then takes its usual course.
            box->SetWindowText(QString());
            // The text was set by code, so the colour is updated here. The filter itself stays
            // until Enter is pressed or the box is left. There is no return, so the key still
            // reaches the box.
            UpdateSymbolColour();
        }
    }
    // the hot keys, and Ctrl with Tab, Left or Right to the other windows
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// The dialog works on copies, so leaving it without OK changes nothing in the view.
void CMdxFrame::RunSettings()
{
    if (!m_view) return;
    CMdxSettingsDlg dlg(this);
    for (size_t i = 0; i < dlg.m_colours.size(); ++i)
        dlg.m_colours[i] = m_view->m_colours[i];
    for (int c = 0; c < CMdxRows::ColumnCount; ++c) {
        dlg.m_headings[size_t(c)] = m_view->Header()->GetColumnText(c);
        // A hidden column is one of width 0; there is no separate flag for it.
        dlg.m_shown[size_t(c)] = m_view->ShownWidth(c) > 0;
    }
    dlg.m_liveSort = m_view->m_liveSort;
    dlg.m_defaultFont = QFont();
    dlg.m_font = m_view->m_hasFont ? m_view->m_font : m_view->GetWidget()->font();
    if (DoModalDialog(dlg) != IDOK) return;
    for (size_t i = 0; i < dlg.m_colours.size(); ++i)
        m_view->m_colours[i] = dlg.m_colours[i];
    m_view->m_liveSort = dlg.m_liveSort;
    if (dlg.m_fontRestored) m_view->m_hasFont = false;
    // Tested after the restore, so a font chosen wins when both flags are set.
    if (dlg.m_fontChosen) {
        m_view->m_hasFont = true;
        m_view->m_font = dlg.m_font;
    }
    m_view->ApplyFont();
    m_view->ApplyColours();
    // A column not ticked is hidden; one ticked while hidden comes back 70 wide.
    for (int c = 0; c < CMdxRows::ColumnCount; ++c) {
        if (!dlg.m_shown[size_t(c)])
            m_view->SetShownWidth(c, 0);
        else if (m_view->ShownWidth(c) <= 0)
            m_view->SetShownWidth(c, 70);
    }
    // Comes after the widths are settled, because hiding or showing columns changes the room left
    // for the last one.
    m_view->Header()->StretchLastColumn();
    if (m_view->m_liveSort && m_view->m_sortColumn >= 0) m_view->RefreshDisplay();
}

void CMdxFrame::RunSymbolList()
{
    if (!m_view || !m_view->m_multiSym) return;
    QStringList chosen;
    if (!AlertsShared::RunSymbolListDialog(this, m_view->Rows().m_symbols, LoadResString(IdsMdxCaption), chosen))
        return;
    QSet<QString>& symbols = m_view->Rows().m_symbols;
    // Cleared only once the dialog has been accepted; a cancelled one has already returned with
    // the set intact.
    symbols.clear();
    auto* box = m_bar->GetDlgItemAs<CComboBox>(IdcMdxSymbol);
    if (box) box->ResetContent();
    for (const QString& s : chosen) {
        QString root, shareClass;
        if (!COrderEntryWindowOps::SplitShareClass(s, root, shareClass) || root.isEmpty()) root = s;
        // Two choices with the same root give one entry, which keeps the box's list and the set
        // alike.
        if (symbols.contains(root)) continue;
        symbols.insert(root);
        if (box) box->AddString(root);
    }
    RebuildRows(true);
}

void CMdxFrame::CopySelection()
{
    if (m_view && m_view->GetSelectedCount() > 0) SetClipboardText(m_view->BuildCopyText());
}

bool CMdxFrame::TranslateRightButton(const MSG& msg)
{
    // The right button on the header moves the window; released where it was pressed, it opens
    // the window's menu. On the lines it opens the lines' menu.
    if (!m_view) return false;
    const AlertsShared::ListHit hit = AlertsShared::HitList(msg, *m_view, *m_view->Header());
    const bool onHeader = hit == AlertsShared::ListHit::Header;
    const bool onList = hit == AlertsShared::ListHit::Lines;
    // Only a release outside a window drag opens the lines' menu. False is returned, so the list
    // still gets the message.
    if (onList && msg.message == WM_RBUTTONUP && !m_drag.Active()) {
        ShowContextMenu(msg.pt, true);
        return false;
    }
    // Once a drag has begun, messages away from the header are tracked too, or the window would
    // stop following the pointer when it left the header.
    if (!onHeader && !m_drag.Active()) return false;
    const CWindowDrag::Step step = m_drag.Track(*GetMainWindow(), msg.message, msg.pt, onHeader, CDragClick{3, 7});
    if (step == CWindowDrag::Step::Click) ShowContextMenu(msg.pt, false);
    // Whatever the drag made use of is kept from the header; a step of None lets the message go
    // on.
    return step != CWindowDrag::Step::None;
}

void CMdxFrame::ShowContextMenu(QPoint screen, bool rowMenu)
{
    // The submenu belongs to the bar it was loaded with, so the bar must live until the menu has
    // been tracked.
    CMenu bar, popup;
    CMenu* menu = &popup;
    if (rowMenu) {
        // Leaves without a menu when the resource does not load or has no first submenu.
        if (!bar.LoadMenu(IdrMdxRowMenu) || !(menu = bar.GetSubMenu(0))) return;
    } else {
        BuildRightClickMenu(popup, {IdrMdxMenu,
                                    ID_WINDOW_EXIT,
                                    false,
                                    {IdsMdxActions, IdsMdxView, IdsMdxSystem, IdsMdxRestore, IdsMdxMove, IdsMdxSize,
                                     IdsMdxMinimize, IdsMdxMaximize, IDS_WORD_CLOSE, IdsMdxExit, IdsMdxExitAll}});
    }
    TrackPopupKeepingTexts(*menu, screen);
}

void CMdxFrame::RunHotKey(UINT id)
{
    // The callback serves the switch to the focus window, handing over the box's symbol as
    // OnCommand does for the same command.
    AlertsShared::RunWindowHotKey(this, id, [this] {
        if (CWindowManager* manager = CWindowManager::Get())
            manager->SwitchToFocusWindow(nullptr, this, SymbolBoxText());
    });
}

bool CMdxFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Hot key ids are tried first; what neither they nor the switch command take goes to the base
    // class, which runs the mapped handlers.
    if (RouteHotKeyCommand(id, [this](UINT row) { RunHotKey(row); })) return true;
    if (id == ID_SWITCH_TO_FOCUS_WINDOW) {
        if (CWindowManager* manager = CWindowManager::Get())
            manager->SwitchToFocusWindow(nullptr, this, SymbolBoxText());
        return true;
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}
