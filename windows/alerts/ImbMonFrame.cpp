/*
 * Runs the Imbalance Monitor window, tying together the symbol field, the list view, the status
 * bar gauges and the filter commands. OnCreate builds the children and maps the commands, then
 * InitFrame fills them from the settings. The view's rows hold the mode, the symbol set and the
 * filter; the frame holds the single symbol and copies it into the rows. Changes to these end in
 * ApplyVisibility and then RefreshDisplay. Alerts go to the rows through TakeAlert, list replies
 * through RebuildRows. A right press records the row and column under it, and the filter commands
 * of the menus read them afterwards.
 */
#include "windows/alerts/ImbMonFrame.h"

#include <QAbstractScrollArea>
#include <QMainWindow>
#include <QRegularExpression>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/DoubleClickWindows.h"
#include "controls/EditCombos.h"
#include "controls/FilterColSymDlg.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/MailStatusBar.h"
#include "controls/SymbolDragList.h"
#include "controls/SymbolListDlg.h"
#include "controls/TmFilterColumnDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/KeyThemeUtils.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/ImbMonIds.h"
#include "windows/alerts/ImbMonSettingsDlg.h"
#include "windows/alerts/ImbMonView.h"

using namespace ImbMonIds;

namespace {
// The list is created with this id and its double click is mapped under the same one, so the two
// uses must stay together.
constexpr UINT kImbListId = IDW_PANE_FIRST;

QString ImbDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// Falls back to the whole symbol when no share class splits off or the split leaves no root, so a
// symbol with text never turns into an empty one.
QString RootOf(const QString& symbol)
{
    QString root, shareClass;
    if (!COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass) || root.isEmpty()) root = symbol;
    return root;
}

} // namespace

CImbMonFrame::CImbMonFrame() : CAlertFeedFrame(WindowType) {}

CImbMonFrame::~CImbMonFrame() = default;

// Returning -1 makes the creation fail. The order matters: the combo attaches to a control of the
// bar, so the bar comes first, and the drop target and the client area need the view's window.
int CImbMonFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QStringList bars = ReadControlBars(ImbDesktop(), 40, true);
    if (bars.isEmpty()) {
        // With nothing saved, the title, menu and status bars are turned on; the symbol bar and
        // header flags keep the values they already have.
        m_bShowTitleBar = m_bShowMenuBar = m_bShowStatusBar = true;
    } else {
        m_showSymbolBar = bars.value(2).trimmed().toInt() != 0;
        // The fields are those WriteSettings puts together: index 2 is the symbol bar and index 4
        // the header. A shorter entry such as 1,1,0,1 hides the symbol bar and shows the header,
        // as it has no fifth field.
        m_showHeader = bars.size() < 5 || bars.value(4).trimmed().toInt() != 0;
    }
    if (!CreateTopDialogBar(m_bar, IddImbSymbolBar, IdwImbSymbolBar)) return -1;
    m_field = std::make_unique<CSymbolCombo>();
    if (!m_field->SubclassDlgItem(int(IdcImbSymbol), m_bar)) return -1;
    m_field->LimitText(30);
    m_status = MailStatusBar::CreateWithPanes(*this, 3);
    if (!m_status) return -1;
    // The first two panes are the buy and sell gauges at a fixed width; the third takes up the
    // rest.
    m_status->SetPaneInfo(0, ID_SEPARATOR, SBPS_NORMAL, 200);
    m_status->SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 200);
    m_status->SetPaneInfo(2, ID_SEPARATOR, SBPS_STRETCH, 0);
    m_view = new CImbMonView;
    // The view is set to delete itself, so m_view is a plain pointer that nothing here frees.
    m_view->SetAutoDelete(true);
    if (!m_view->Create(this, kImbListId)) return -1;
    SetClient(m_view);
    // Symbols dropped on the list go to the frame.
    m_dropTarget = std::make_unique<CSymbolDropHandler>([this](CSymbolDragList& list) { return OnDropSymbols(list); });
    m_dropTarget->Register(m_view);
    MapNotifyMsg(kImbListId, NM_DBLCLK,
                 [this](NMHDR* hdr, LRESULT*) { RunDoubleClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem); });
    MapCommand(IdcImbMultiSym, [this] { OnMultipleSymbols(); });
    MapCommand(IdcImbSymbolList, [this] { RunSymbolList(); });
    MapUpdateCommandUI(IdcImbSymbolList, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->Rows().m_multiSym); });
    MapMenuBarCommand(IdcImbMenuBar, IdrImbMenu);
    MapCommand(IdcImbSymbolBarCmd, [this] { ToggleSymbolBar(); });
    MapUpdateCommandUI(IdcImbSymbolBarCmd, [this](CCmdUI* ui) { ui->SetCheck(m_showSymbolBar); });
    MapCommand(IdcImbSettings, [this] { RunSettings(); });
    MapCommand(IdcImbRemoveAllFilters, [this] { RemoveAllFilters(); });
    MapUpdateCommandUI(IdcImbRemoveAllFilters,
                       [this](CCmdUI* ui) { ui->Enable(m_view && !m_view->Rows().m_filter.Empty()); });
    MapCommand(IdcImbLoadFilters, [this] { LoadFilters(); });
    MapCommand(IdcImbSaveFilters, [this] { SaveFilters(); });
    MapCommand(IdcImbSaveFiltersAs, [this] { SaveFiltersAs(); });
    MapCommand(IdcImbHeader, [this] { ToggleHeader(); });
    MapUpdateCommandUI(IdcImbHeader, [this](CCmdUI* ui) { ui->SetCheck(m_showHeader); });
    MapCommand(IdcImbSetLinkSymbol, [this] { SetLinkSymbol(); });
    MapUpdateCommandUI(IdcImbSetLinkSymbol,
                       [this](CCmdUI* ui) { ui->Enable(GetLinkGroup() > 0 && !SelectedSymbol().isEmpty()); });
    MapCommand(IdcImbQuickFilter, [this] { AddQuickFilter(); });
    // (their states are set as the header menu is built)
    MapCommand(IdcImbEditFilter, [this] { EditColumnFilter(); });
    MapCommand(IdcImbRemoveFilter, [this] { RemoveColumnFilter(); });
    // Leaving the field or choosing from its list applies the symbol (one-symbol mode).
    MapNotify(IdcImbSymbol, CBN_KILLFOCUS, [this] {
        // Closing the window can take the focus from the field too; the m_bClosed test keeps that
        // from applying the symbol and sending it to the link group.
        if (!m_bClosed && m_view && !m_view->Rows().m_multiSym) ApplySingleSymbol(FieldText(), true);
    });
    MapNotify(IdcImbSymbol, CBN_SELENDOK, [this] {
        if (!m_view || m_view->Rows().m_multiSym || !m_field) return;
        const int sel = m_field->GetCurSel();
        if (sel < 0) return;
        // The entry is read from the list and put into the field by hand, because in Win32 the
        // edit text may not have changed yet at this notification. ApplySingleSymbol then gets the
        // same upper-case text the field shows.
        const QString entry = m_field->GetLBText(sel).trimmed().toUpper();
        m_field->SetWindowText(entry);
        ApplySingleSymbol(entry, true);
    });
    MapNotify(IdcImbSymbol, CBN_EDITCHANGE, [this] { UpdateSymbolColour(); });
    MapCommand(ID_WND_LEVEL_ONE, [this] { OrderEntryWindowOps().OpenLevelOneWindow(false, SelectedSymbol()); });
    MapCommand(ID_WND_LEVEL_TWO, [this] { OrderEntryWindowOps().OpenLevelTwoWindow(false, SelectedSymbol()); });
    MapCommand(ID_WND_TAS, [this] { OrderEntryWindowOps().OpenTasWindow(false, SelectedSymbol()); });
    MapCommand(ID_WND_CHART, [this] { OrderEntryWindowOps().OpenChartWindow(false, SelectedSymbol()); });
    MapCommand(ID_WND_CLASSIC_CHART, [this] { OrderEntryWindowOps().LaunchChartProgram(false, SelectedSymbol()); });
    // These commands open their window on the selected row's symbol, so without a selected row
    // they are greyed.
    for (UINT id : {ID_WND_LEVEL_ONE, ID_WND_LEVEL_TWO, ID_WND_TAS, ID_WND_CHART, ID_WND_CLASSIC_CHART})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(!SelectedSymbol().isEmpty()); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(m_single, QString(), LinkStarter::Joins)) UpdateLinkCursor();
    });
    PlaceFromSection(QSize(600, 640));
    return 0;
}

// Needs the children OnCreate made. The settings are loaded first because the mode and the symbol
// set they bring decide how the field, its list and the check box are filled below.
void CImbMonFrame::InitFrame()
{
    LoadSettings();
    if (!m_bShowMenuBar || !LoadMenuBar(IdrImbMenu)) SetMenu(nullptr);
    ShowControlBar(m_bar, m_showSymbolBar);
    ShowControlBar(m_status, m_bShowStatusBar);
    if (CSymbolCombo* box = m_field.get()) {
        ApplySymbolCompletion();
        // A template section keeps the symbol already in m_single; another section reads its own
        // Symbol entry, cut to 255 characters before it is trimmed. In multiple-symbol mode
        // neither is put in the field.
        const QString symbol =
            IsTemplateSection()
                ? m_single
                : Ini::ReadString(m_strSection, QStringLiteral("Symbol"), QString(), ImbDesktop()).left(255).trimmed();
        if (!m_view->Rows().m_multiSym) box->SetWindowText(symbol);
        for (const QString& s : m_view->Rows().m_symbols)
            box->AddString(s);
        box->SetFocus();
    }
    m_bar->CheckDlgButton(int(IdcImbMultiSym), m_view->Rows().m_multiSym ? 1 : 0);
    // Passing false keeps a window that is only opening from sending its symbol to its link group.
    // The field has to be filled before this, as its text is what becomes m_single.
    if (!m_view->Rows().m_multiSym) ApplySingleSymbol(FieldText(), false);
    RegisterSubscriptions();
    UpdateTitle();
    UpdateSymbolColour();
}

// The view reads its section before the columns, colours and font are applied, and
// LoadStatusColours comes last because it takes the colours from the view.
void CImbMonFrame::LoadSettings()
{
    const QString file = ImbDesktop();
    if (!IsTemplateSection()) ReadSection();
    m_view->LoadSettings(m_strSection, file);
    m_view->BuildColumns();
    m_view->ApplyColours();
    m_view->ApplyFont();
    if (CHeaderView* header = m_view->Header()->GetHeaderView()) header->setVisible(m_showHeader);
    LoadStatusColours();
}

void CImbMonFrame::LoadStatusColours()
{
    // The pointer goes into the view's own colour array, so pane 0 follows the buy colours and
    // pane 1 the sell colours as they stand now. After a change of colours this has to run again,
    // as RunSettings does.
    const COLORREF* c = m_view->m_colours.data();
    m_status->SetPaneGauge(0, true, true, QColorFromRef(c[CImbMonView::BuyBack]),
                           QColorFromRef(c[CImbMonView::BuyBack]));
    m_status->SetPaneGauge(1, true, false, QColorFromRef(c[CImbMonView::SellBack]),
                           QColorFromRef(c[CImbMonView::SellBack]));
    m_status->SetPaneTextColour(0, QColorFromRef(c[CImbMonView::BuyText]));
    m_status->SetPaneTextColour(1, QColorFromRef(c[CImbMonView::SellText]));
}

// The caption, menu and status bar fields come from the live window, the other two from the
// toggles' flags. A window without its menu but with everything else shown writes 1,0,1,1,1.
// OnCreate reads the fields by position, so a new one belongs at the end.
void CImbMonFrame::WriteSettings(const QString& target, const QString& file)
{
    Ini::WriteString(target, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,%3,%4,%5")
                         .arg((GetStyle() & WS_CAPTION) ? 1 : 0)
                         .arg(GetMenu() ? 1 : 0)
                         .arg(m_showSymbolBar ? 1 : 0)
                         .arg(m_status && m_status->IsVisible() ? 1 : 0)
                         .arg(m_showHeader ? 1 : 0),
                     file);
    m_view->SaveSettings(target, file);
    // A target whose name contains "-0" gets no Symbol entry.
    if (!target.contains(QStringLiteral("-0"))) Ini::WriteString(target, QStringLiteral("Symbol"), m_single, file);
}

QString CImbMonFrame::FieldText() const
{
    return m_field ? m_field->GetWindowText().trimmed().toUpper() : QString();
}

// Shows by colour whether the field's text has been applied. FieldText trims and upper-cases, so
// typing "abc" while ABC is applied counts as applied. In multiple-symbol mode any text does,
// since there is no single symbol to differ from.
void CImbMonFrame::UpdateSymbolColour()
{
    if (!m_field || !m_field->GetWidget() || !m_view) return;
    const bool applied = m_view->Rows().m_multiSym || FieldText() == m_single;
    const COLORREF colour = GetDarkThemeColor(applied ? 5 : 13);
    // OnBlink and every edit come through here, so the widget is touched only when the colour
    // changes. The flag lets the first call through even if the colour happens to equal the
    // member's starting value.
    if (m_fieldColourSet && colour == m_fieldColour) return;
    m_fieldColour = colour;
    m_fieldColourSet = true;
    SetFieldColour(m_field->GetWidget(), QColorFromRef(colour));
}

void CImbMonFrame::ApplySymbolCompletion()
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Without a settings store completion is turned off.
    if (m_field) m_field->SetAutoComplete(store && store->m_SymAutoComplete);
}

void CImbMonFrame::OnOrderSettingsChanged(int, const QString&)
{
    ApplySymbolCompletion();
    if (m_view && m_view->GetWidget()) m_view->GetWidget()->update();
}

// After an apply the field's text is selected while it has the focus, ready for the next symbol.
void CImbMonFrame::SelectFieldText()
{
    if (!m_field || !m_field->GetWidget() || !m_field->GetWidget()->hasFocus()) return;
    if (CEdit* edit = m_field->GetEditWnd()) edit->SetSel(0, -1);
}

void CImbMonFrame::OnBlink()
{
    UpdateDialogControls();
    UpdateSymbolColour();
    UpdateMailIndicator(m_status);
}

// Makes text the one symbol shown; empty is allowed and gives the title for all symbols. It should
// arrive trimmed and in upper case, as FieldText returns it, or UpdateSymbolColour would show it
// as not applied. With link false nothing is broadcast: a symbol that came from the link group
// must not be sent back round it.
void CImbMonFrame::ApplySingleSymbol(const QString& text, bool link)
{
    CImbMonRows& rows = m_view->Rows();
    // In multiple-symbol mode this does nothing, so callers look at the mode and choose between
    // this and AddSymbolToList.
    if (rows.m_multiSym) return;
    // The frame and the rows each keep a copy and must agree: the title, the field's colour and
    // the saved settings use this one.
    m_single = text;
    rows.m_single = text;
    CWindowManager* manager = CWindowManager::Get();
    if (m_field) {
        m_field->SetWindowText(text);
        // AddRecentSymbol takes no text of its own, so the field has to be set first.
        if (!text.isEmpty()) m_field->AddRecentSymbol();
    }
    if (!text.isEmpty() && link && manager && GetLinkGroup() > 0)
        manager->BroadcastLinkedSymbol(text, QString(), GetLinkGroup(), nullptr, this);
    rows.ApplyVisibility();
    m_view->RefreshDisplay();
    UpdateTitle();
    UpdateSymbolColour();
    SelectFieldText();
}

// The counterpart of ApplySingleSymbol for multiple-symbol mode; it returns at once in the other
// mode and broadcasts nothing. A symbol already in the set is not added twice, and an empty text
// only refreshes the rows, title and colour.
void CImbMonFrame::AddSymbolToList(const QString& text)
{
    CImbMonRows& rows = m_view->Rows();
    if (!rows.m_multiSym) return;
    if (!text.isEmpty()) {
        rows.m_symbols.insert(text);
        if (m_field) {
            m_field->SetWindowText(text);
            m_field->AddRecentSymbol();
        }
    }
    rows.ApplyVisibility();
    m_view->RefreshDisplay();
    UpdateTitle();
    UpdateSymbolColour();
    SelectFieldText();
}

// The mode is switched before either helper is called, because each of them returns at once in the
// other's mode. Turning it on drops the single symbol and adds the field's text to the set.
// Turning it off makes that text the single symbol and sends it to the link group, while the set
// is kept for the next time.
void CImbMonFrame::OnMultipleSymbols()
{
    CImbMonRows& rows = m_view->Rows();
    rows.m_multiSym = m_bar->IsDlgButtonChecked(int(IdcImbMultiSym)) != 0;
    if (rows.m_multiSym) {
        m_single.clear();
        rows.m_single.clear();
        AddSymbolToList(FieldText());
    } else {
        ApplySingleSymbol(FieldText(), true);
    }
    // If the click left the focus on the check box, SelectFieldText has done nothing so far, so
    // the field takes the focus and its text is selected here.
    if (m_field) {
        m_field->SetFocus();
        if (CEdit* edit = m_field->GetEditWnd()) edit->SetSel(0, -1);
    }
    UpdateSymbolColour();
}

void CImbMonFrame::RunSymbolList()
{
    CImbMonRows& rows = m_view->Rows();
    if (!rows.m_multiSym) return;
    QStringList chosen;
    if (!AlertsShared::RunSymbolListDialog(this, rows.m_symbols, LoadResString(IdsImbCaption), chosen)) return;
    // Cleared only after the dialog was accepted, so a cancelled one leaves the set and the box as
    // they were.
    rows.m_symbols.clear();
    CSymbolCombo* box = m_field.get();
    if (box) box->ResetContent();
    for (const QString& s : chosen) {
        // Keeps the box's entries in step with the set: a choice of A, B, A adds A and B once
        // each.
        if (rows.m_symbols.contains(s)) continue;
        rows.m_symbols.insert(s);
        if (box) box->AddString(s);
    }
    rows.ApplyVisibility();
    m_view->RefreshDisplay();
    UpdateTitle();
}

// Both modes can mean all symbols: an empty set in one, an empty single symbol in the other.
void CImbMonFrame::UpdateTitle()
{
    if (!m_view) return;
    const CImbMonRows& rows = m_view->Rows();
    if (rows.m_multiSym)
        SetFrameTitle(LoadResString(rows.m_symbols.isEmpty() ? IdsImbAllSymbols : IdsImbMultipleSymbols));
    else
        SetFrameTitle(m_single.isEmpty() ? LoadResString(IdsImbAllSymbols) : m_single);
}

void CImbMonFrame::UpdateImbalanceTotals()
{
    if (!m_status) return;
    // The totals are taken over the cached records with the entitlement test, not over the rows on
    // show, so a column filter or a chosen symbol does not move the gauges.
    const CImbMonRows::CTotals t = CImbMonRows::Totals(AlertsShared::CachedMdxRecords(), AlertsShared::Entitled);
    const CNumberFormat& nf = NumberFormat();
    m_status->SetPaneText(
        0, LoadResString(IdsImbNyBuy).replace(QLatin1String("%s"), nf.FormatNumber(double(t.buy), 0, 0, true)));
    m_status->SetPaneText(
        1, LoadResString(IdsImbNySell).replace(QLatin1String("%s"), nf.FormatNumber(double(t.sell), 0, 0, true)));
    // the gauges in thousandths of the scale
    m_status->SetPaneGaugeValue(0, int(t.buy * 1000 / t.scale), 1000);
    m_status->SetPaneGaugeValue(1, int(t.sell * 1000 / t.scale), 1000);
}

// Goes back over all cached records, unlike TakeAlert, which concerns the record of one alert. The
// clear flag is passed on to the rows.
void CImbMonFrame::RebuildRows(bool clear)
{
    m_view->Rows().RebuildRows(AlertsShared::CachedMdxRecords(), AlertsShared::Entitled, clear);
    m_view->RefreshDisplay();
    UpdateImbalanceTotals();
}

// Hands the rows the alert's service, symbol and exchange with a lookup into the global cache. The
// lookup gives null for a key the cache lacks, and the record it returns stays the cache's.
// Nothing is redrawn here; RedrawRows brings the display and the totals up to date.
bool CImbMonFrame::TakeAlert(CBaseMsg&, const CAlert2Msg& alert)
{
    const auto lookup = [](const QString& key) -> const CMdxInfo* {
        const auto& map = GlobalCache().m_mdxInfo;
        const auto it = map.find(key);
        return it == map.end() ? nullptr : it->second.get();
    };
    m_view->Rows().OnAlert(alert.m_QuoteService, alert.m_Symbol, alert.m_Exch, lookup, AlertsShared::Entitled);
    return true;
}

void CImbMonFrame::OnMdxListReply(CBaseMsg&)
{
    RebuildRows(false);
}

void CImbMonFrame::RedrawRows()
{
    if (!m_view) return;
    m_view->RefreshDisplay();
    UpdateImbalanceTotals();
}

void CImbMonFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    // Symbols of other link groups are dropped.
    if (group != GetLinkGroup()) return;
    TakeLinkedSymbol(symbol, text);
}

// Takes a symbol from the link without sending it on. When symbol contains ".O" the text is used
// in its place: "ABC.O" with the text "ABC" gives ABC. The share class is then taken off, so the
// field and the rows get the root alone.
void CImbMonFrame::TakeLinkedSymbol(const QString& symbol, const QString& text)
{
    if (!m_field || !m_view) return;
    const QString root = RootOf((symbol.contains(QLatin1String(".O")) ? text : symbol).trimmed().toUpper());
    m_field->SetWindowText(root);
    if (m_view->Rows().m_multiSym)
        AddSymbolToList(root);
    else
        ApplySingleSymbol(root, false);
}

void CImbMonFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    // State 0 is the window losing activation; nothing below should run then, least of all the
    // grab for the focus.
    if (state == 0) return;
    if (m_field) m_field->SetFocus();
    CWindowManager* manager = CWindowManager::Get();
    // While windows are being linked, activating this one is what joins it: it takes the manager's
    // group and then the symbol that goes with it.
    if (manager && manager->IsLinkWindowsOn()) {
        SetLinkGroup(manager->LinkWindowsGroup());
        TakeLinkedSymbol(manager->LinkText1(), manager->LinkText2());
    }
    if (m_view && m_view->GetWidget()) m_view->GetWidget()->update();
}

// Uses only the first symbol of the drag, preferring its second text when there is one. A drop
// that names nothing returns false and changes nothing.
bool CImbMonFrame::OnDropSymbols(const CSymbolDragList& list)
{
    const QString first = list.m_symbols.value(0);
    const QString second = list.m_secondTexts.value(0);
    const QString text = (second.isEmpty() ? first : second).trimmed();
    if (text.isEmpty() || !m_field || !m_view) return false;
    // The text passes through the field so that FieldText gives it back in upper case. Unlike a
    // linked symbol, a dropped one is broadcast in one-symbol mode.
    m_field->SetWindowText(text);
    if (m_view->Rows().m_multiSym)
        AddSymbolToList(FieldText());
    else
        ApplySingleSymbol(FieldText(), true);
    // The automation side gets both texts as they were dragged, not the upper-cased one.
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(GetLinkGroup(), first, second);
    return true;
}

// Also serves Enter pressed outside the symbol field, which passes the selected row. A row without
// a record does nothing.
void CImbMonFrame::RunDoubleClick(int item)
{
    const CMdxInfo* r = m_view->RecordAt(item);
    if (!r) return;
    CWindowManager* manager = CWindowManager::Get();
    switch (m_view->m_doubleClkAct) {
    // This goes by the selected row, not by item, and has an effect only in a link group.
    case 1: SetLinkSymbol(); break;
    case 2:
        if (manager) manager->SwitchToFocusWindow(nullptr, this, QString());
        break;
    default: OpenDoubleClickWindow(m_view->m_doubleClkAct, r->Symbol); break;
    }
}

void CImbMonFrame::ToggleSymbolBar()
{
    m_showSymbolBar = !m_showSymbolBar;
    ShowControlBar(m_bar, m_showSymbolBar);
}

// The dialog works on copies of the view's settings, so cancelling it leaves the window untouched.
void CImbMonFrame::RunSettings()
{
    CImbMonView* v = m_view;
    CImbMonSettingsDlg dlg(this);
    dlg.m_colours = v->m_colours;
    dlg.m_gridLines = v->m_gridLines;
    dlg.m_minQty = v->Rows().m_minQty;
    dlg.m_doubleClkAct = v->m_doubleClkAct;
    dlg.m_font = v->m_hasFont ? v->m_font : v->GetWidget()->font();
    // The dialog's slots follow the display order: slot i stands for column ids[i], here and again
    // when the ticks are applied. The same ids array must serve both loops, or a tick would land
    // on another column.
    const std::vector<int> order = v->Header()->GetOrderArray();
    std::array<int, CImbMonRows::ColumnCount> ids{};
    size_t at = 0;
    for (int id : order)
        if (id >= 0 && id < CImbMonRows::ColumnCount && at < ids.size()) ids[at++] = id;
    for (size_t i = 0; i < ids.size(); ++i) {
        dlg.m_headings[i] = CImbMonView::Heading(ids[i]);
        // A column counts as shown only if it is not hidden and also has a width; one dragged down
        // to 0 appears unticked.
        dlg.m_shown[i] = !v->Header()->IsItemHidden(ids[i]) && v->GetColumnWidth(ids[i]) > 0;
    }
    if (DoModalDialog(dlg) != IDOK) return;
    v->m_colours = dlg.m_colours;
    v->m_gridLines = dlg.m_gridLines;
    v->Rows().m_minQty = dlg.m_minQty;
    v->m_doubleClkAct = dlg.m_doubleClkAct;
    // The dialog may have been given the widget's default font, so it becomes the view's own only
    // when one was really chosen.
    if (dlg.m_fontChosen) {
        v->m_hasFont = true;
        v->m_font = dlg.m_font;
    }
    v->ApplyFont();
    v->ApplyColours();
    // an unticked column is hidden; one ticked while hidden comes back 70 wide
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        // Must be read before HideItem changes the state. Only a column that was out of sight gets
        // the width 70; one already showing at 120 keeps its 120.
        const bool hidden = v->Header()->IsItemHidden(id) || v->GetColumnWidth(id) <= 0;
        v->Header()->HideItem(id, !dlg.m_shown[i]);
        if (dlg.m_shown[i] && hidden) v->SetColumnWidth(id, 70);
    }
    // Comes after the ticks are applied, since they can change which column is last.
    v->Header()->StretchLastColumn();
    LoadStatusColours();
    // The minimum quantity may have changed, so the rows are tested again.
    v->Rows().ApplyVisibility();
    v->RefreshDisplay();
}

// Rebuilds the headings from the conditions as they stand: the marks are cleared, then each
// filtered column gets its description after its name and its mark back. Starting afresh lets a
// set, removed or loaded filter all end in the same call. The rows are tested again last.
void CImbMonFrame::ApplyFilters()
{
    CJuxHeaderCtrl* header = m_view->Header();
    header->ClearFilteredColumns();
    for (int id = 0; id < CImbMonRows::ColumnCount; ++id) {
        const CFilterItem* item = m_view->Rows().m_filter.Condition(id);
        header->SetColumnText(id, item ? CImbMonView::Heading(id) + u' ' + item->GetDescription()
                                       : CImbMonView::Heading(id));
        if (item) header->SetColumnFiltered(id, true);
    }
    m_view->Rows().ApplyVisibility();
    m_view->RefreshDisplay();
}

// Called before the current conditions are thrown away. It returns false only for Cancel, and the
// caller must then stop.
bool CImbMonFrame::AskToSaveFilters()
{
    CImbMonFilter& filter = m_view->Rows().m_filter;
    if (!filter.m_modified) return true;
    // Conditions that are all gone and belong to no file leave nothing to save, even with the
    // modified flag set.
    if (filter.m_path.isEmpty() && filter.Empty()) return true;
    // the window's own caption for its questions
    const QString text = filter.m_path.isEmpty()
                             ? LoadResString(IdsImbSaveCurrent)
                             : ResFormat(LoadResString(IdsImbSaveChangesTo),
                                         filter.m_path.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1));
    const int answer = ShowMessageBox(this, text, LoadResString(IdsImbCaption), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
        if (filter.m_path.isEmpty())
            SaveFiltersAs();
        else
            SaveFilters();
    }
    return true;
}

void CImbMonFrame::RemoveAllFilters()
{
    if (!AskToSaveFilters()) return;
    CImbMonFilter& filter = m_view->Rows().m_filter;
    filter.m_path.clear();
    filter.ClearFilters();
    // The flag is set, but with no path and no conditions AskToSaveFilters stays silent until a
    // condition is added.
    filter.m_modified = true;
    ApplyFilters();
}

void CImbMonFrame::LoadFilters()
{
    // The question comes before the file dialog because a loaded file replaces the conditions.
    if (!AskToSaveFilters()) return;
    // OFN_NOCHANGEDIR keeps the working directory where it is; the filter folder is a relative
    // path and would otherwise depend on where the user last browsed.
    CFileDialog dlg(true, LoadResString(IdsImbFilterExt), LoadResString(IdsImbFilterInitial),
                    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                    LoadResString(IdsImbFilterFiles), this);
    if (dlg.DoModal() != IDOK) return;
    // A file that does not open leaves the conditions in force, so the headings and rows need no
    // update after the message.
    if (m_view->Rows().m_filter.ReadFilterFile(dlg.GetPathName()) != CImbMonFilter::ReadResult::Read) {
        ShowMessageBox(this, ResFormat(LoadResString(IdsImbUnableToOpen), dlg.GetPathName()),
                       LoadResString(IdsImbCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    ApplyFilters();
}

void CImbMonFrame::SaveFilters()
{
    CImbMonFilter& filter = m_view->Rows().m_filter;
    // Conditions that have no file yet need a name first.
    if (filter.m_path.isEmpty()) return SaveFiltersAs();
    if (!filter.WriteFilterFile(filter.m_path))
        ShowMessageBox(this, ResFormat(LoadResString(IdsImbUnableToOpen), filter.m_path), LoadResString(IdsImbCaption),
                       MB_OK | MB_ICONWARNING);
}

void CImbMonFrame::SaveFiltersAs()
{
    CImbMonFilter& filter = m_view->Rows().m_filter;
    CFileDialog dlg(false, LoadResString(IdsImbFilterExt),
                    filter.m_path.isEmpty() ? LoadResString(IdsImbFilterInitial) : filter.m_path,
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsImbFilterFiles), this);
    if (dlg.DoModal() != IDOK) return;
    // Once written, the chosen file becomes the current one, and the next SaveFilters goes to it
    // without a dialog.
    if (!filter.WriteFilterFile(dlg.GetPathName()))
        ShowMessageBox(this, ResFormat(LoadResString(IdsImbUnableToOpen), dlg.GetPathName()),
                       LoadResString(IdsImbCaption), MB_OK | MB_ICONWARNING);
}

QString CImbMonFrame::SelectedSymbol() const
{
    // Starting at -1 finds the first selected row, so with several selected only that one counts.
    // No view or no record gives an empty symbol, which the callers take as nothing to act on.
    const CMdxInfo* r = m_view ? m_view->RecordAt(m_view->GetNextItem(-1, LVNI_SELECTED)) : nullptr;
    return r ? r->Symbol : QString();
}

void CImbMonFrame::SetLinkSymbol()
{
    const QString symbol = SelectedSymbol();
    CWindowManager* manager = CWindowManager::Get();
    // The symbol is sent as both symbol and text, so a receiver that prefers the text gets the
    // same value.
    if (!symbol.isEmpty() && manager && GetLinkGroup() > 0)
        manager->BroadcastLinkedSymbol(symbol, symbol, GetLinkGroup(), nullptr, this);
}

// Makes a condition from the cell that the last right press recorded, replacing one the column
// already had. A press outside the rows or columns, or an empty cell, adds nothing.
void CImbMonFrame::AddQuickFilter()
{
    const CMdxInfo* r = m_view->RecordAt(m_clickedItem);
    const int id = m_clickedId;
    if (!r || id < 0) return;
    const QString text = CImbMonRows::CellText(*r, id);
    if (text.isEmpty()) return;
    CFilterItem item;
    item.Kind = CImbMonFilter::GetFilterKind(id);
    item.Text = text;
    // The last six characters of the record's time, whatever column was clicked.
    item.Time = r->Time.right(6);
    if (item.Kind == CFilterItem::KindNumber) {
        // the shown value whole, its thousands separators left out
        QString digits = text;
        // With a comma as the separator "1,250,000" becomes "1250000" before it is read as a
        // number.
        digits.remove(NumberFormat().m_numberSettings.thousandsSep);
        item.Number = UserNumber::Leading(digits);
    } else if (item.Kind == CFilterItem::KindValueSet) {
        // A value set is tested by its list of values, so the text has to be added there as well.
        item.AddValue(text);
    }
    m_view->Rows().m_filter.SetFilter(id, item);
    ApplyFilters();
}

void CImbMonFrame::RunHotKey(UINT id)
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row || row->Type != CHotKeyRow::TypeSpecial) return;
    // This action belongs to the window itself; the other special ones go to the shared handler,
    // with the switch to the focus window passed in as a callback.
    if (row->Action == 27) return SetLinkSymbol();
    AlertsShared::RunWindowHotKey(this, id, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
}

bool CImbMonFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Hot key ids are tried first; what is not one of them goes on to the mapped commands.
    if (RouteHotKeyCommand(id, [this](UINT row) { RunHotKey(row); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CImbMonFrame::ToggleHeader()
{
    m_showHeader = !m_showHeader;
    if (CHeaderView* header = m_view->Header()->GetHeaderView()) header->setVisible(m_showHeader);
}

// Returns true when the message has been used up here. A press on the rows only records the cell
// and selects the row, and the release opens the menu. On the header the same button either drags
// the window or, as a click, opens the column's menu.
bool CImbMonFrame::TranslateRightButton(const MSG& msg)
{
    // The right button on the header moves the window; released in place it opens its menu.
    if (!m_view) return false;
    const AlertsShared::ListHit hit = AlertsShared::HitList(msg, *m_view, *m_view->Header());
    const bool onHeader = hit == AlertsShared::ListHit::Header;
    const bool onList = hit == AlertsShared::ListHit::Lines;
    CHeaderView* header = m_view->Header()->GetHeaderView();
    if (onList && !m_drag.Active() && msg.message == WM_RBUTTONDOWN) {
        m_clickedHeader = false;
        // rows are hit in the viewport's coordinates (below the header)
        QAbstractScrollArea* area = m_view->GetScrollArea();
        m_clickedItem =
            m_view->HitTest(area ? area->viewport()->mapFromGlobal(msg.pt) : m_view->ScreenToClient(msg.pt));
        // the column under the press, found on the header at the same x
        const QPoint onHeaderRow(msg.pt.x(), header ? header->mapToGlobal(QPoint(0, 1)).y() : msg.pt.y());
        m_clickedId = header ? m_view->ColumnId(m_view->Header()->HitTestColumn(onHeaderRow)) : -1;
        if (m_clickedItem >= 0) {
            // The pressed row becomes the only selected one, because the menu's commands act on
            // the selected symbol.
            for (int i = m_view->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_view->GetNextItem(i, LVNI_SELECTED))
                m_view->SetItemState(i, 0, LVIS_SELECTED);
            m_view->SetItemState(m_clickedItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        // False lets the list have the press as well.
        return false;
    }
    // m_clickedItem is still that of the press, so a press below the last row opens no menu on
    // release.
    if (onList && !m_drag.Active() && msg.message == WM_RBUTTONUP && m_clickedItem >= 0) {
        ShowRowMenu(msg.pt);
        return true;
    }
    // A drag that has started is followed even when the pointer has left the header; anything else
    // off the header is not for this code.
    if (!onHeader && !m_drag.Active()) return false;
    if (onHeader && !m_drag.Active() && msg.message == WM_RBUTTONDOWN) {
        // Forgetting the row keeps a later release over the list from opening the row menu for an
        // old press.
        m_clickedItem = -1;
        m_clickedHeader = true;
        m_clickedId = m_view->ColumnId(m_view->Header()->HitTestColumn(msg.pt));
    }
    const CWindowDrag::Step step = m_drag.Track(*GetMainWindow(), msg.message, msg.pt, onHeader, CDragClick{3, 7});
    if (step == CWindowDrag::Step::Click) ShowHeaderMenu(msg.pt);
    return step != CWindowDrag::Step::None;
}

CBaseFrame::CRightClickMenu CImbMonFrame::WindowMenu() const
{
    return {IdrImbMenu,
            ID_WINDOW_EXIT,
            false,
            {IdsImbActions, IdsImbView, IdsImbSystem, IdsImbRestore, IdsImbMove, IdsImbSize, IdsImbMinimize,
             IdsImbMaximize, IDS_WORD_CLOSE, IdsImbExit, IdsImbExitAll}};
}

// The popup belongs to bar, so the caller must keep bar alive until its menu has been tracked.
CMenu* CImbMonFrame::LoadFilterPopup(CMenu& bar)
{
    return bar.LoadMenu(IdrImbMenu) ? bar.GetSubMenu(2) : nullptr;
}

void CImbMonFrame::ShowRowMenu(QPoint at)
{
    CMenu bar, filterBar;
    CMenu* menu = bar.LoadMenu(IdrImbRowMenu) ? bar.GetSubMenu(0) : nullptr;
    if (!menu) return;
    // With the menu bar hidden its commands would be out of reach, so the row menu carries them
    // too.
    if (!GetMenu()) {
        // Actions, Filter and View each followed by a separator, then System, Exit and Exit All
        menu->AppendMenu(MF_SEPARATOR);
        // Counted after the separator is added, so it is where Actions will stand. With four row
        // entries and the separator it is 5: Actions at 5, its separator at 6, Filter goes in at 7
        // and its separator at 8, ahead of View.
        const int first = menu->GetMenuItemCount();
        AppendRightClickMenu(*menu, WindowMenu());
        if (CMenu* filter = LoadFilterPopup(filterBar)) {
            menu->InsertMenu(UINT(first + 2), MF_BYPOSITION | MF_POPUP, UINT_PTR(filter), LoadResString(IdsImbFilter));
            menu->InsertMenu(UINT(first + 3), MF_BYPOSITION | MF_SEPARATOR);
        }
    }
    menu->TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

void CImbMonFrame::ShowHeaderMenu(QPoint at)
{
    // Actions, the column's Filter popup, View, System, Exit and Exit All
    CMenu popup;
    BuildRightClickMenu(popup, WindowMenu());
    // Both menus are locals of the whole method because their popups are in use until
    // TrackPopupMenu returns.
    CMenu bar, column;
    CMenu* filter = LoadFilterPopup(bar);
    CMenu* own = column.LoadMenu(IdrImbHeaderFilter) ? column.GetSubMenu(0) : nullptr;
    if (filter && own) {
        // Going backwards while inserting at the top keeps the order: for A, B it puts in B and
        // then A above it.
        for (int i = own->GetMenuItemCount() - 1; i >= 0; --i)
            filter->InsertMenu(0, MF_BYPOSITION | MF_STRING, own->GetMenuItemID(i),
                               own->GetMenuString(UINT(i), MF_BYPOSITION));
        // the ids of this family lie above the range a menu's update pass serves: states set here
        const CImbMonFilter& conditions = m_view->Rows().m_filter;
        const bool column = m_clickedHeader && m_clickedId >= 0 && m_clickedId < CImbMonRows::ColumnCount;
        filter->EnableMenuItem(IdcImbEditFilter, column ? MF_ENABLED : MF_GRAYED);
        filter->EnableMenuItem(IdcImbRemoveFilter,
                               column && conditions.Condition(m_clickedId) ? MF_ENABLED : MF_GRAYED);
        filter->EnableMenuItem(IdcImbRemoveAllFilters, conditions.Empty() ? MF_GRAYED : MF_ENABLED);
        // Position 2 follows Actions and its separator.
        popup.InsertMenu(2, MF_BYPOSITION | MF_POPUP, UINT_PTR(filter), LoadResString(IdsImbFilter));
        popup.InsertMenu(3, MF_BYPOSITION | MF_SEPARATOR);
    }
    popup.TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

// Edits the column whose header was last pressed. The dialog gets a copy of the condition, or a
// new one of the column's kind, so cancelling changes nothing. The symbol column has a dialog of
// its own, and for the market column the general dialog is given its list of codes.
void CImbMonFrame::EditColumnFilter()
{
    const int id = m_clickedId;
    if (!m_clickedHeader || !m_view || id < 0 || id >= CImbMonRows::ColumnCount) return;
    CImbMonFilter& filter = m_view->Rows().m_filter;
    CFilterItem working;
    if (const CFilterItem* existing = filter.Condition(id))
        working = *existing;
    else
        working.Kind = CImbMonFilter::GetFilterKind(id);
    const QString base = CImbMonView::Heading(id);
    if (id == CImbMonRows::ColSym) {
        CFilterColSymDlg dlg(this);
        dlg.m_nMode = CFilterColSymDlg::ModeText;
        dlg.m_strColumn = base;
        dlg.m_filter = working;
        if (dlg.DoModal() != IDOK) return;
        working = dlg.m_filter;
    } else {
        CTmFilterColumnDlg dlg(this);
        dlg.m_nKind = CImbMonFilter::GetFilterKind(id);
        dlg.m_nList = id == CImbMonRows::ColExch ? int(CTmFilterColumnDlg::ListCodes) : 0;
        dlg.m_strTitle = base;
        dlg.m_filter = working;
        if (DoModalDialog(dlg) != IDOK) return;
        working = dlg.m_filter;
    }
    filter.SetFilter(id, working);
    filter.m_modified = true;
    ApplyFilters();
}

void CImbMonFrame::RemoveColumnFilter()
{
    if (!m_clickedHeader || !m_view) return;
    CImbMonFilter& filter = m_view->Rows().m_filter;
    // A column without a condition ends here, with the modified flag and the headings left alone.
    if (!filter.RemoveFilter(m_clickedId)) return;
    filter.m_modified = true;
    // no condition left: the next Save Filters asks for a file
    if (filter.Empty()) filter.m_path.clear();
    ApplyFilters();
}

// The order decides who gets a key: the right button first, then Escape while windows are being
// linked, then the hot keys, and last the field's and the list's own keys. Returning true keeps
// the message from going further.
bool CImbMonFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateRightButton(*pMsg)) return true;
    CWindowManager* manager = CWindowManager::Get();
    // Bit 30 of lParam is set when the key was already down, so a held key's repeats are passed
    // over here and below.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000) && pMsg->wParam == WPARAM(VK_ESCAPE) && manager &&
        manager->IsLinkWindowsOn()) {
        CancelLinkWindows();
        return true;
    }
    // the hot keys (into the window's commands), then Ctrl+Tab, Ctrl+Left and Ctrl+Right
    if (TranslateWindowKeys(pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        CSymbolCombo* box = m_field.get();
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        // The message may be for the combo itself or for a widget inside it such as its edit
        // field; both count as the symbol field.
        const bool inBox = box && target &&
                           (target == box || (box->GetWidget() && box->GetWidget()->isAncestorOf(target->GetWidget())));
        if (inBox && pMsg->wParam == WPARAM(VK_RETURN)) {
            // The open list is closed first, so the typed text is what gets applied.
            box->ShowDropDown(false);
            if (m_view->Rows().m_multiSym)
                AddSymbolToList(FieldText());
            else
                ApplySingleSymbol(FieldText(), true);
            return true;
        }
        // Backspace empties the whole field and not just one character. The message still goes on,
        // but finds nothing left to delete. The applied symbol stays until Enter or leaving the
        // field, so only the colour changes.
        if (inBox && pMsg->wParam == WPARAM(VK_BACK)) {
            box->SetWindowText(QString());
            UpdateSymbolColour();
        }
        if (!inBox && pMsg->wParam == WPARAM(VK_RETURN)) {
            // Enter outside the field acts like a double click on the first selected row.
            RunDoubleClick(m_view->GetNextItem(-1, LVNI_SELECTED));
            return true;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}
