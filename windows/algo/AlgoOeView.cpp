/*
 * Runs the form of an algo order window: it fills the lists, hosts the parameter panel of the
 * chosen broker and strategy, loads defaults or existing orders into the fields, and turns the
 * fields into an order to send. The frame holds the state they share, such as the order being
 * changed, the desk order worked, the quote and the position. A change of destination refills the
 * strategies, and ShowStrategyDialog then refills the time in force and price lists and replaces
 * the panel, so the loading methods must select values in that order. SendOrder builds, links,
 * confirms, checks and sends, and stops at the first step that fails. Lists show words of the
 * language while orders carry codes, so texts are translated on the way in and out.
 */
#include "windows/algo/AlgoOeView.h"

#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/PriceSpinCombo.h"
#include "controls/SymbolDragList.h"
#include "controls/TextDropTarget.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/AlgoBrokers.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/global/TradeListTexts.h"
#include "core/trading/OrderDragText.h"
#include "core/orders/OrderChecker.h"
#include "controls/DragWatch.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragDrop.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/algo/AlgoOeFrame.h"
#include "windows/algo/AlgoOeIds.h"
#include "windows/algo/AlgoOeOrder.h"
#include "windows/algo/AlgoOePanelDlg.h"
#include "windows/algo/AlgoOeQuoteBar.h"
#include "windows/algo/AlgoOeSettingsDlg.h"
#include "windows/algo/AlgoOeWindowIds.h"

using namespace AlgoOeIds;
using namespace AlgoOeWindowIds;

namespace {

// Looks the settings up at each use; the view keeps no reference of its own to them.
const CSettingsStore& AoeSettings()
{
    return CSettingsStore::CurrentOrDefaults();
}

// Both tables follow the rows of the side list: row 1 is SELL here and its text below. SideCode
// and SetSideCode translate by row number, so a side added or moved has to change in both tables
// and in their fixed limit of 3.
constexpr const char* kSideCodes[] = {"BUY", "SELL", "SSHRT"};
constexpr UINT kSideTexts[] = {IdsAlgoOeBuy, IdsAlgoOeSell, IdsAlgoOeShortSell};

// SendOrder adds this bit to new orders; its replace path does not.
constexpr qint32 kNewOrderFlag = 0x4000;

} // namespace

CAlgoView::CAlgoView(CAlgoFrame& frame) : CFormView(IddAlgoOeView), m_frame(frame) {}

// Defined in this file, where the panel and drop target types are complete, because a unique_ptr
// needs the full type to delete its object.
CAlgoView::~CAlgoView() = default;

// The price field is a spin control with a combo inside it, so its combo has to be fetched through
// ComboAt. The result can be null when the form has no such control.
CComboBox* CAlgoView::Combo(UINT id) const
{
    if (id == IdcAlgoOePrice) return CPriceSpinCombo::ComboAt(this, int(id));
    return GetDlgItemAs<CComboBox>(id);
}

// The special controls are set up before the base class creates the form, so they are known by the
// time OnInitialUpdate fills and configures them.
bool CAlgoView::Create(CFrameWnd* pFrame, int nID)
{
    m_placed.Place<CPriceSpinCombo>(this, int(IdcAlgoOePrice));
    m_qtyEdit.SubclassDlgItem(IdcAlgoOeQty, this);
    m_qtySpin.SubclassDlgItem(IdcAlgoOeQtySpin, this);
    m_symbol.SubclassDlgItem(IdcAlgoOeSymbol, this);
    return CFormView::Create(pFrame, nID);
}

void CAlgoView::ApplySteps()
{
    const CSettingsStore& s = AoeSettings();
    // A stored increment of 0 or below, other than -1, never reaches the field: it is raised to 1.
    m_qtyEdit.SetStep(s.m_QtyInc == -1 ? -1 : std::max(1, s.m_QtyInc));
    m_symbol.SetAutoComplete(s.m_SymAutoComplete);
    if (auto* price = GetDlgItemAs<CPriceSpinCombo>(IdcAlgoOePrice)) {
        ApplyPriceSteps(price->GetEdit());
        // Tells the price field that its owner has configured its steps.
        price->GetEdit().SetOptionFlag(true);
    }
}

// The settings dialog calls this too, without a view, so it may use nothing but the settings and
// the edit it is given. The plain, sideways and Shift steps are set together to keep the price
// fields of both windows alike.
void CAlgoView::ApplyPriceSteps(CPriceEdit& edit)
{
    const CSettingsStore& s = AoeSettings();
    edit.SetStep(s.m_PriceInc);
    edit.SetSideStep(s.m_PriceIncLR);
    edit.SetShiftStep(s.m_PriceIncShift);
    edit.SetShiftSideStep(s.m_PriceIncLRShift);
}

QString CAlgoView::FieldText(UINT id) const
{
    return GetDlgItemText(id).trimmed();
}

// Shows a value in a list, whether it arrives as a code or as a word. An account or price the list
// lacks is written into the field, so a price of 25.10 stays visible; for the other lists an
// unknown text clears the selection. Callers that set the destination or strategy this way must
// refill the dependent lists and the panel themselves.
void CAlgoView::SelectText(UINT id, const QString& text)
{
    CComboBox* combo = Combo(id);
    if (!combo) return;
    // Time in force and price come as codes or as shown; the lists show the words of the language.
    const QString shown = id == IdcAlgoOeTif     ? ShownAlgoOeTif(text)
                          : id == IdcAlgoOePrice ? ShownPriceWords(text)
                                                 : text;
    const int index = combo->FindStringExact(-1, shown);
    if (index >= 0)
        combo->SetCurSel(index);
    else if (id == IdcAlgoOeAccount || id == IdcAlgoOePrice)
        combo->SetWindowText(shown);
    else
        combo->SetCurSel(-1);
}

// Goes by the selected row and not by the text, which depends on the language. Returns an empty
// string when no side is selected.
QString CAlgoView::SideCode() const
{
    const int sel = Combo(IdcAlgoOeSide) ? Combo(IdcAlgoOeSide)->GetCurSel() : -1;
    return sel >= 0 && sel < 3 ? QLatin1String(kSideCodes[sel]) : QString();
}

// A code outside the table clears the selection. The colours are refreshed here because the list's
// change handler answers to the user's choice, not to a selection made by code.
void CAlgoView::SetSideCode(const QString& code)
{
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (code == QLatin1String(kSideCodes[i])) index = i;
    if (CComboBox* side = Combo(IdcAlgoOeSide)) side->SetCurSel(index);
    m_frame.ApplySideColors();
}

void CAlgoView::ShowStatusLine(const QString& text)
{
    SetDlgItemText(IdcAlgoOeStatusLine, text);
}

// Sets the form up and connects its handlers; the lists are filled first, while no handler is
// mapped yet. It is meant to run once per view: a second run would add the side texts again and
// install another drag filter.
void CAlgoView::OnInitialUpdate()
{
    if (CComboBox* side = Combo(IdcAlgoOeSide))
        for (UINT id : kSideTexts)
            side->AddString(LoadResString(id));
    if (CWnd* line = GetDlgItem(IdcAlgoOeStatusLine); line && line->GetWidget())
        line->GetWidget()->setStyleSheet(QStringLiteral("color:#58b8fe"));
    FillAccountList();
    FillDestinationList();
    FillPriceList(QString());
    FillTifList(QString());
    MapCommand(IdcAlgoOeSend, [this] { SendOrder(); });
    MapNotify(IdcAlgoOeSide, CBN_SELCHANGE, [this] { m_frame.ApplySideColors(); });
    MapNotify(IdcAlgoOeDest, CBN_SELCHANGE, [this] { OnDestinationChanged(); });
    MapNotify(IdcAlgoOeStrategy, CBN_SELCHANGE, [this] { OnStrategyChanged(); });
    // Some panel fields follow the price (an ITG secondary limit is off for a market order).
    ApplySteps();
    // The quantity's up-down only reports a direction; the field steps itself.
    m_qtyEdit.SetMin(0);
    m_qtySpin.SetRange32(0, 32767);
    m_qtySpin.SetPos32(16383);
    MapNotifyMsg(IdcAlgoOeQtySpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        // The position is passed by size, so a short position of -300 counts as 300.
        m_qtyEdit.Step(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta, std::abs(m_frame.PositionQty()), m_defQty);
        *result = 0;
    });
    // The price can be typed, picked from the list or stepped by the arrows, and the panel has to
    // hear of each, hence three notification codes for one handler.
    for (UINT code : {UINT(CBN_EDITCHANGE), UINT(CBN_SELCHANGE), UINT(EN_CHANGE)})
        MapNotify(IdcAlgoOePrice, code, [this] {
            if (m_panel) m_panel->PriceChanged(ShownPriceWords(FieldText(IdcAlgoOePrice)));
        });
    MapNotify(IdcAlgoOeAccount, CBN_SELCHANGE, [this] { m_frame.SetAccountSymbol(); });
    MapNotify(IdcAlgoOeAccount, CBN_KILLFOCUS, [this] { m_frame.SetAccountSymbol(); });
    MapNotify(IdcAlgoOeAccount, CBN_EDITCHANGE, [this] { m_frame.SetAccountSymbol(); });
    MapNotify(IdcAlgoOeSymbol, CBN_EDITCHANGE, [this] { m_frame.UpdateSymbolFieldColors(); });
    MapNotify(IdcAlgoOeSymbol, CBN_KILLFOCUS, [this] {
        // An order being changed keeps its symbol, so leaving the field loads nothing then.
        if (!m_frame.IsChanging()) m_frame.LoadSymbol(FieldText(IdcAlgoOeSymbol), false, true);
    });
    // A recent symbol chosen from the list is loaded.
    MapNotify(IdcAlgoOeSymbol, CBN_SELENDOK, [this] {
        const int sel = m_symbol.GetCurSel();
        if (sel < 0 || m_frame.IsChanging()) return;
        // Taken from the list row, because the edit part may still hold the former text when this
        // notification arrives. It is written to the field before loading, so field and loaded
        // symbol agree.
        const QString text = m_symbol.GetLBText(sel);
        m_symbol.SetWindowText(text);
        m_frame.LoadSymbol(text, false, true);
    });
    // A click on the position takes its size as the quantity.
    MapCommand(IdcAlgoOeStatusPosition,
               [this] { SetDlgItemText(IdcAlgoOeQty, QString::number(std::abs(m_frame.PositionQty()))); });
    // A double click on the mail indicator opens the messenger.
    MapNotify(IdcAlgoOeStatusMail, STN_DBLCLK, [] {
        // The messenger command belongs to the main window, so nothing happens when there is no
        // manager or main window.
        if (CWindowManager* manager = CWindowManager::Get())
            if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
    });
    MapNotify(IdcAlgoOeDeskList, CBN_SELCHANGE, [this] { OnDeskSelected(); });
    if (CWnd* desk = GetDlgItem(IdcAlgoOeDeskList); desk && desk->GetWidget())
        desk->GetWidget()->setToolTip(LoadResString(IdsAlgoOeDeskOrders));
    // A left drag begun in the symbol field's edit takes the symbol out.
    if (CWnd* symbol = m_symbol.GetEditWnd(); symbol && symbol->GetWidget()) {
        // The edit's widget becomes the parent and deletes the watch along with itself, so the
        // view keeps no pointer to it.
        auto* watch = new CLeftDragWatch([this] { return DragSymbolOut(); });
        watch->setParent(symbol->GetWidget());
        symbol->GetWidget()->installEventFilter(watch);
    }
    // The form takes desk order rows and symbol lists dropped on it.
    m_dropTarget = std::make_unique<CTextDropTarget>(COrderDragText::MaxText + 1,
                                                     [this](const QString& text) { return OnDropText(text); });
    m_dropTarget->Register(this);
    // The panel is looked up at the click, since ShowStrategyDialog replaces it with each change
    // of strategy and may leave none.
    MapCommand(IdcAlgoOeSaveDefault, [this] {
        if (m_panel) m_panel->SaveDefaults();
    });
    MapCommand(IdcAlgoOeRestoreDefaults, [this] {
        if (m_panel) m_panel->LoadDefaults();
    });
}

// ------------------------------------------------------------------------------ lists

void CAlgoView::FillAccountList()
{
    CComboBox* combo = Combo(IdcAlgoOeAccount);
    if (!combo) return;
    // The text is put back after the refill whether or not the list holds it, because an account
    // may be typed freely.
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    QStringList accounts;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) {
            combo->AddString(id);
            accounts.append(id);
        }
    combo->WidenDropTo(accounts);
    combo->SetWindowText(text);
}

void CAlgoView::FillDestinationList()
{
    CComboBox* combo = Combo(IdcAlgoOeDest);
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    // The drop-down is as wide as the widest destination name, listed here or not.
    QStringList names;
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest) names.append(dest->m_Dest);
    combo->WidenDropTo(names);
    for (const auto& dest : GlobalCache().m_destProperties) {
        // Offers destinations that are selected, are not the "*" entry, have instrument 'A' and
        // belong to an algo broker.
        if (!dest || !dest->m_Selected || dest->m_Dest == QLatin1String("*") || dest->m_Instrument != 'A' ||
            !IsAlgoBroker(dest->m_Dest))
            continue;
        if (combo->FindStringExact(-1, dest->m_Dest) < 0) combo->AddString(dest->m_Dest);
    }
    // A missing name gives -1, which clears the selection, so a destination no longer offered does
    // not stay on show.
    combo->SetCurSel(combo->FindStringExact(-1, text));
}

// Adds or removes one extra entry. Repeating a call changes nothing more, since the entry is added
// only when absent and deleted only when present. FillDestinationList empties the list and with it
// an entry added here, so this has to be called again after a refill.
void CAlgoView::ShowSwipeDestination(bool shown)
{
    CComboBox* combo = Combo(IdcAlgoOeDest);
    if (!combo) return;
    const QString swipe = QStringLiteral("SWIPE");
    const int index = combo->FindStringExact(-1, swipe);
    if (shown && index < 0) combo->AddString(swipe);
    if (!shown && index >= 0) combo->DeleteString(index);
}

void CAlgoView::FillStrategyList(const QString& broker)
{
    CComboBox* combo = Combo(IdcAlgoOeStrategy);
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    for (const QString& s : AlgoStrategyNames(broker))
        combo->AddString(s);
    // Keeps the strategy if the new broker offers one of the same name. The panel is not touched
    // here; ShowStrategyDialog has to follow.
    combo->SetCurSel(combo->FindStringExact(-1, text));
}

void CAlgoView::FillTifList(const QString& strategyText)
{
    CComboBox* combo = Combo(IdcAlgoOeTif);
    if (!combo) return;
    // An empty argument means the strategy now shown in the field.
    const QString strategy = strategyText.isEmpty() ? FieldText(IdcAlgoOeStrategy) : strategyText;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    const QStringList& offered = AoeSettings().m_Tifs;
    // With always set, the entry is added without looking at the offered times in force. DAY for
    // account kind 'L' uses this, and so does CLO, which has its own test against the stop types.
    const auto add = [&](const char* tif, bool always = false) {
        if (always || AlgoOeOffered(offered, QLatin1String(tif))) combo->AddString(ShownAlgoOeTif(QLatin1String(tif)));
    };
    if (StationRights().GetLimitedAccountKind() == 'L') {
        add("DAY", true);
    } else {
        add("DAY");
        // "CLO" is offered as a price type (older settings keep its word).
        const bool cloOffered = AlgoOeOffered(AoeSettings().m_StopTypes, QStringLiteral("CLO"));
        // SMA can thus offer DAY, OPG, IOC and CLO; SOR adds GTX to these; DARKAGG has DAY and
        // IOC; any other strategy is left with DAY.
        if (strategy == u"SMA" || strategy == u"SOR") {
            add("OPG");
            add("IOC");
            if (strategy == u"SOR") add("GTX");
            if (cloOffered) add("CLO", true);
        } else if (strategy == u"DARKAGG") {
            add("IOC");
        }
    }
    // The former choice survives only if the new list has it: going from SMA with OPG to VWAP
    // leaves no time in force selected.
    combo->SetCurSel(combo->FindStringExact(-1, text));
}

// An empty strategy means none here, whereas FillTifList would read the field; the list then holds
// MKT at most.
void CAlgoView::FillPriceList(const QString& strategy)
{
    CComboBox* combo = Combo(IdcAlgoOePrice);
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    // The settings offer the words by their codes (older files by the words shown).
    const QStringList& offered = AoeSettings().m_PriceChoices;
    const QString mkt = QStringLiteral("MKT"), mktClo = QStringLiteral("MKT CLO");
    if (AlgoOeOffered(offered, mkt)) combo->AddString(ShownPriceWords(mkt));
    if ((strategy == u"SMA" || strategy == u"SOR") && AlgoOeOffered(offered, mktClo))
        combo->AddString(ShownPriceWords(mktClo));
    // A number comes back as typed; a price word only when the new list still offers it.
    if (IsNumericPriceText(text))
        combo->SetWindowText(text);
    else
        combo->SetCurSel(combo->FindStringExact(-1, text));
}

// ----------------------------------------------------------------------------- panel

void CAlgoView::OnDestinationChanged()
{
    // Read before the refill, which clears the field when the new broker lacks this strategy.
    const QString strategy = FieldText(IdcAlgoOeStrategy);
    FillStrategyList(FieldText(IdcAlgoOeDest));
    ShowStrategyDialog(FieldText(IdcAlgoOeDest), strategy, nullptr);
}

void CAlgoView::OnStrategyChanged()
{
    ShowStrategyDialog(FieldText(IdcAlgoOeDest), FieldText(IdcAlgoOeStrategy), nullptr);
}

// Every change of broker or strategy ends here. The two lists that depend on the strategy are
// rebuilt first, then the panel is replaced. The order is null unless an order being changed is
// loaded, in which case its values go into the new panel. When no panel can be made or created,
// the old one still goes, m_panel becomes null and both default buttons are disabled.
void CAlgoView::ShowStrategyDialog(const QString& broker, const QString& strategy, const COrderUpdateItem* order)
{
    FillTifList(strategy);
    FillPriceList(strategy);
    std::unique_ptr<CAlgoOePanelDlg> next = MakeAlgoOePanel(broker, strategy, m_frame.IsChanging());
    // This control marks the place of the panel: its geometry is given to the new panel window.
    CWnd* area = GetDlgItem(IdcAlgoOePanelArea);
    // The new panel is shown before the old one goes.
    if (next && area && next->CreatePanel(this, area->GetWidget()->geometry())) {
        if (order) next->LoadOrder(*order);
        // Reported after the order is loaded, so the fields that follow the price are settled with
        // the order's values already in them. A new panel has seen no price notification yet and
        // has to be told the current one.
        next->PriceChanged(ShownPriceWords(FieldText(IdcAlgoOePrice)));
    } else {
        next.reset();
    }
    // m_panel refers to the new panel before the old window is destroyed, so a handler running
    // during the destruction does not reach the old one. The old object itself is freed when this
    // method returns.
    std::unique_ptr<CAlgoOePanelDlg> old = std::move(m_panel);
    m_panel = std::move(next);
    if (old) old->DestroyWindow();
    if (CWnd* save = GetDlgItem(IdcAlgoOeSaveDefault)) save->EnableWindow(m_panel != nullptr);
    if (CWnd* restore = GetDlgItem(IdcAlgoOeRestoreDefaults)) restore->EnableWindow(m_panel != nullptr);
}

// ---------------------------------------------------------------------------- loading

void CAlgoView::OnSettings()
{
    CAlgoOeSettingsDlg dlg(&m_frame);
    dlg.m_dest = m_defDest;
    dlg.m_strategy = m_defStrategy;
    dlg.m_price = m_defPrice;
    dlg.m_account = m_defAccount;
    dlg.m_tif = m_defTif;
    dlg.m_qty = m_defQty;
    // There may be no quote bar: the widths then stay 0, so the dialog starts with no column
    // checked, and the columns chosen are not applied.
    CAlgoQuoteBar* bar = m_frame.QuoteBar();
    if (bar)
        for (int i = 0; i < CQuoteDlgBar::ColumnCount; ++i)
            dlg.m_widths[size_t(i)] = bar->ColumnWidth(i);
    // Any result but OK returns before a default or a column has been changed.
    if (DoModalDialog(dlg) != IDOK) return;
    if (bar) {
        bar->ApplyColumnChoice(dlg.m_columns);
        m_frame.MarkQuoteChanged();
    }
    m_defDest = dlg.m_dest;
    m_defStrategy = dlg.m_strategy;
    m_defPrice = dlg.m_price;
    m_defAccount = dlg.m_account;
    m_defTif = dlg.m_tif;
    m_defQty = dlg.m_qty;
    // The new defaults go into the fields at once, unless an order being changed or a desk order
    // occupies them.
    ApplyDefaults();
    m_frame.WriteSection();
    // The window with section AlgoOE-1 writes its keys a second time under AlgoOE-0; for other
    // windows this method leaves that section alone.
    if (m_frame.Section() == QLatin1String("AlgoOE-1")) m_frame.WriteKeys(QStringLiteral("AlgoOE-0"));
}

void CAlgoView::ApplyDefaults()
{
    // The order being changed or the desk order selected fills the fields.
    if (m_frame.IsChanging() || m_frame.DeskOrder()) return;
    SetDlgItemText(IdcAlgoOeQty, QString::number(m_defQty));
    SelectText(IdcAlgoOeAccount, m_defAccount);
    // Set before ShowStrategyDialog, which passes the text of the price field to the new panel.
    SelectText(IdcAlgoOePrice, m_defPrice);
    SelectText(IdcAlgoOeTif, m_defTif);
    SelectText(IdcAlgoOeDest, m_defDest);
    // The default strategy can only be found once the list holds the strategies of the default
    // broker.
    FillStrategyList(m_defDest);
    SelectText(IdcAlgoOeStrategy, m_defStrategy);
    ShowStrategyDialog(m_defDest, m_defStrategy, nullptr);
    // Selected a second time because ShowStrategyDialog has rebuilt the list. With defaults of SMA
    // and OPG, the first attempt may find no OPG, as the list still belongs to the former
    // strategy; this one does if the settings offer it.
    SelectText(IdcAlgoOeTif, m_defTif);
    if (CWnd* dest = GetDlgItem(IdcAlgoOeDest)) dest->SetFocus();
}

// Fills the form from an existing order and locks what a replace may not alter. The strategy is
// selected after its broker's list is filled, and the time in force after ShowStrategyDialog has
// rebuilt that list.
void CAlgoView::LoadChangeOrder(const COrderUpdateItem& order)
{
    SetDlgItemText(IdcAlgoOeQty, QString::number(order.m_Qty));
    SetSideCode(GetSideName(char16_t(order.m_Side)));
    SetDlgItemText(IdcAlgoOeSymbol, order.m_Sym);
    SelectText(IdcAlgoOeAccount, order.m_Acct);
    SelectText(IdcAlgoOePrice, TradeListTexts::OrderPriceText(order, 2));
    SelectText(IdcAlgoOeDest, order.m_Dest);
    FillStrategyList(order.m_Dest);
    SelectText(IdcAlgoOeStrategy, order.m_Strategy);
    ShowStrategyDialog(order.m_Dest, order.m_Strategy, &order);
    // Price type 6 is shown as the CLO word and m_Tif is passed over. BuildOrder does the reverse:
    // it sends CLO as DAY and leaves the rest to the price type.
    SelectText(IdcAlgoOeTif, order.m_PriceType == 6 ? LoadResString(IDS_PRICE_CLO) : GetTifText(char16_t(order.m_Tif)));
    // BuildOrder still reads these fields while they are disabled, so they have to hold the
    // order's own values by now.
    for (UINT id : {IdcAlgoOeDest, IdcAlgoOeStrategy, IdcAlgoOeSide, IdcAlgoOeSymbol, IdcAlgoOeAccount})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(false);
    if (CWnd* qty = GetDlgItem(IdcAlgoOeQty)) qty->SetFocus();
}

// ------------------------------------------------------------------------- desk orders

bool CAlgoView::OnDropText(const QString& text)
{
    // Two kinds of text arrive here, a desk order row or a symbol list. False is returned for a
    // row that cannot be parsed or that comes while an order is being changed.
    if (COrderDragText::IsDragText(text)) {
        const std::optional<COrderDragText> row = COrderDragText::Parse(text);
        if (!row || m_frame.IsChanging()) return false;
        if (!m_frame.m_deskMode) m_frame.ShowDeskBar(true);
        // Stored before AddDeskOrder, since LoadDeskOrder looks the details up by record id and
        // fills nothing without them. Dropping the same order again replaces the earlier details.
        m_frame.m_deskInfo[row->recordId] = {row->flag != 0, row->account, row->tif, row->price, row->destination};
        AddDeskOrder(row->recordId);
        return true;
    }
    CSymbolDragList list;
    list.Decode(text.left(CSymbolDragList::kMaxText));
    // Only the first entry counts, and its second text is preferred to its symbol. On an empty
    // list value(0) yields an empty string, so a text without symbols ends at the test below.
    const QString second = list.m_secondTexts.value(0);
    const QString symbol = !second.isEmpty() ? second : list.m_symbols.value(0);
    // While an order is being changed or desk orders are worked, the order determines the symbol.
    // The drop is taken but changes nothing.
    if (symbol.isEmpty() || m_frame.IsChanging() || m_frame.m_deskMode) return true;
    SetDlgItemText(IdcAlgoOeSymbol, symbol);
    m_frame.LoadSymbol(symbol, false, true);
    m_frame.ActivateFrame();
    if (CWnd* side = GetDlgItem(IdcAlgoOeSide)) side->SetFocus();
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(m_frame.GetLinkGroup(), list.m_symbols.value(0), second);
    return true;
}

// Makes the row text of a desk order. An order for 1000 shares with 400 still open reads as its
// side followed by 1000 (400), and the record id closes the row. As the open quantity is part of
// the text, DeskOrderUpdated has to rebuild the row when it changes.
QString CAlgoView::DeskItemText(const COrderUpdateItem& o)
{
    return QStringLiteral("%1 %2 (%3) %4 %5 %6 %7 - %8")
        .arg(GetSideText(char16_t(o.m_Side)))
        .arg(o.m_Qty)
        .arg(o.m_LvsQty)
        .arg(o.m_Sym, OrderRecordOps::FormatOrderPrice(o), o.m_Dest, o.m_Acct)
        .arg(o.m_RecordId);
}

// Finds a row by the record id kept as its item data, as the text changes with the order. Returns
// -1 when the id is not listed or there is no list.
int CAlgoView::DeskItemOf(qint32 recordId) const
{
    CComboBox* list = Combo(IdcAlgoOeDeskList);
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (qint32(list->GetItemData(i)) == recordId) return i;
    return -1;
}

// Takes a desk order into the list and makes it the one worked. An id of 0 or below is not looked
// up and is refused like an unknown one; orders with an instrument other than 'E' are refused too.
// Each refusal shows its reason and leaves the current desk order in place.
bool CAlgoView::AddDeskOrder(qint32 recordId)
{
    const COrderUpdateItem* desk = recordId > 0 ? GlobalCache().FindOrder(recordId) : nullptr;
    if (!desk) return ShowWarning(LoadResString(IdsAlgoOeNoDeskRecord), IdcAlgoOeDeskList);
    if (desk->m_Instrument != 'E') return ShowWarning(LoadResString(IdsAlgoOeDeskNotEquity), IdcAlgoOeDeskList);
    CComboBox* list = Combo(IdcAlgoOeDeskList);
    int index = DeskItemOf(recordId);
    // An order already listed is selected again and not added twice.
    if (index < 0) {
        index = list->AddString(DeskItemText(*desk));
        list->SetItemData(index, quintptr(recordId));
    }
    list->SetCurSel(index);
    // Has to be set before LoadDeskOrder, which takes its order and details from the frame's
    // current record.
    m_frame.m_deskRecordId = recordId;
    LoadDeskOrder();
    return true;
}

void CAlgoView::OnDeskSelected()
{
    CComboBox* list = Combo(IdcAlgoOeDeskList);
    const int index = list ? list->GetCurSel() : -1;
    if (index < 0) return;
    const qint32 recordId = qint32(list->GetItemData(index));
    // A record no longer in the cache is not taken up, and the frame keeps the one it had.
    if (!GlobalCache().FindOrder(recordId)) return;
    m_frame.m_deskRecordId = recordId;
    LoadDeskOrder();
}

// Fills the form from two sources: symbol, side and quantity come from the cached order, while
// account, time in force, price and destination come from the row that was dropped. If either is
// missing, the fields stay as they are.
void CAlgoView::LoadDeskOrder()
{
    const COrderUpdateItem* desk = m_frame.DeskOrder();
    const auto info = m_frame.m_deskInfo.find(m_frame.m_deskRecordId);
    if (!desk || info == m_frame.m_deskInfo.end()) return;
    SetDlgItemText(IdcAlgoOeSymbol, desk->m_Sym);
    SelectText(IdcAlgoOeAccount, info->second.account);
    SelectText(IdcAlgoOeTif, info->second.tif);
    SelectText(IdcAlgoOePrice, info->second.price);
    SetDlgItemText(IdcAlgoOeQty, QString::number(DeskOrderQty(*desk)));
    QString dest = info->second.destination;
    // A row without a destination of its own uses the window's default, which may in turn be "*"
    // and is then resolved below.
    if (dest.isEmpty() || dest == QLatin1String("<Use Global Default>")) dest = m_defDest;
    // A default of "*" is the route of the symbol's listing exchange.
    if (dest == QLatin1String("*")) {
        const CQuoteInfo* quote = GlobalCache().FindQuoteInfo(desk->m_Sym, u'*');
        dest = OrderEntryWindowOps().GetListingExchangeRoute(quote, 'E');
    }
    // A destination the list does not hold leaves none selected.
    const QString before = FieldText(IdcAlgoOeDest);
    SelectText(IdcAlgoOeDest, dest);
    // Selecting by code runs no change handler, so the strategies and the panel are rebuilt here.
    // With the same destination as before, the panel stays, along with what was entered in it.
    if (FieldText(IdcAlgoOeDest) != before) OnDestinationChanged();
    SetSideCode(GetSideName(char16_t(desk->m_Side)));
    m_frame.LoadSymbol(desk->m_Sym, false, false);
    m_frame.SetAccountSymbol();
}

qint32 CAlgoView::DeskOrderQty(const COrderUpdateItem& desk) const
{
    // [OES-Desk] DragQty: 1 the leaves, 2 what the child orders do not cover yet, else the default.
    const int rule = AoeSettings().m_DeskDragQty;
    qint32 qty = m_defQty;
    if (rule == 1)
        qty = desk.m_LvsQty;
    else if (rule == 2)
        qty = desk.m_Qty - GlobalCache().SumChildOrderQty(desk.m_RecordId, desk.m_Instrument);
    // Keeps the result between 1 and the leaves, and takes the leaves otherwise. Under rule 2, an
    // order for 1000 with 400 left and child orders of 700 gives 300; with child orders of 1000 it
    // gives 0, so 400 is used.
    return qty < 1 || qty > desk.m_LvsQty ? desk.m_LvsQty : qty;
}

void CAlgoView::DeskOrderUpdated(qint32 recordId, qint32 leaves)
{
    const int index = DeskItemOf(recordId);
    if (index < 0) return;
    CComboBox* list = Combo(IdcAlgoOeDeskList);
    // Noted before the row is deleted, as deleting can clear the selection. 0 stands for no
    // selection.
    const qint32 selected = list->GetCurSel() >= 0 ? qint32(list->GetItemData(list->GetCurSel())) : 0;
    list->DeleteString(index);
    const COrderUpdateItem* desk = GlobalCache().FindOrder(recordId);
    if (leaves > 0 && desk) {
        // Added anew, not edited in place, because the open quantity is part of the row's text.
        // The row may land elsewhere, so its record id is attached again.
        const int again = list->AddString(DeskItemText(*desk));
        list->SetItemData(again, quintptr(recordId));
    } else if (selected == recordId) {
        // The desk order worked is done: the window lets go of it and of its symbol.
        m_frame.m_deskRecordId = 0;
        m_frame.ReleaseSymbol();
    }
    // The selection follows its record, not its place in the list.
    list->SetCurSel(DeskItemOf(m_frame.m_deskRecordId));
}

// ---------------------------------------------------------------------------- sending

void CAlgoView::BuildOrder(COrderMsg& order, const COrderUpdateItem* changing) const
{
    // Copies the fields into the order without judging them; CheckOrder does that later. For a
    // replace, SendOrder must have copied the cached order into the message first, because what is
    // set here goes on top of it.
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(FieldText(IdcAlgoOeSymbol).toUpper(), root, shareClass);
    // The side's code whatever the language the list shows.
    order.m_Side = char(ParseSideName(SideCode()));
    // Text that is no quantity becomes 0 and travels on to the checks in that form.
    order.m_Qty = AlgoOeQty(GetDlgItemText(IdcAlgoOeQty)).value_or(0);
    order.m_Sym = root;
    order.m_Acct = FieldText(IdcAlgoOeAccount);
    const CQuoteInfo* quote = m_frame.Quote();
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    order.m_Dest = FieldText(IdcAlgoOeDest);
    order.m_Strategy = FieldText(IdcAlgoOeStrategy);
    // The codes of the words shown: "CLO" goes as a DAY order of its price type.
    const QString tif = AlgoOeTifCode(FieldText(IdcAlgoOeTif));
    order.m_Tif = char(ParseTifText(tif == QLatin1String("CLO") ? QStringLiteral("DAY") : tif));
    // A replace: the old quantities and account, the panel's bits and the auction flags of
    // the cached order cleared before the panel sets its own.
    if (changing) PrepareAlgoOeChange(order, *changing);
    // Brings the field to the shown wording whether a code or a word was entered, so the price
    // code and the panel start from the same text.
    const QString price = ShownPriceWords(FieldText(IdcAlgoOePrice));
    // Receives the time in force with CLO intact, although m_Tif already says DAY: here CLO can
    // still decide the price type.
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, PriceCodeOfShown(price), tif, 0, quote);
    // Runs last, so that the panel's values are applied to an order whose price and time in force
    // are already set.
    if (m_panel) m_panel->Apply(order, price);
}

// Returns true only when the manager hands back a non-empty result. Every earlier exit returns
// false with nothing sent and the form left open.
bool CAlgoView::SendOrder()
{
    COrderMsg order;
    const COrderUpdateItem* changing = m_frame.ChangeOrder();
    if (m_frame.IsChanging()) {
        // The window can be in changing mode without a cached order to change, so the pointer is
        // tested as well as the right to change orders.
        if (!changing || !StationRights().CanChangeOrders()) return false;
        order.AddMsgReason(MsgReasons::Replace);
        // Starts from the cached order, so values that the form has no field for are carried over;
        // BuildOrder then overwrites those it has.
        OrderRecordOps::OrderItemToMsg(order, *changing);
    } else {
        order.AddMsgReason(MsgReasons::Create);
        order.m_OrderFlags |= kNewOrderFlag;
    }
    BuildOrder(order, m_frame.IsChanging() ? changing : nullptr);
    if (m_frame.m_deskMode) {
        const auto info = m_frame.m_deskInfo.find(m_frame.m_deskRecordId);
        // Without stored details for the record the flag counts as not set.
        const bool dropFlag = info != m_frame.m_deskInfo.end() && info->second.flag;
        // Linked before the confirmation and the checks, so that both see the order as it will be
        // sent.
        if (const AlgoOeCheck link = LinkAlgoOeDesk(order, m_frame.DeskOrder(), dropFlag); !link.Passed())
            return ShowWarning(link.message, UINT(link.focus));
    }
    if (AoeSettings().m_OrderConfirm) {
        COrderConfirmDlg dlg(order, &m_frame, QString());
        if (DoModalDialog(dlg) != IDOK) return false;
    }
    // Runs whether or not the confirmation is switched on, so no order leaves without it.
    if (!CheckOrder(order)) return false;
    // The position shown is the one of the account the order goes for.
    m_frame.SetAccountSymbol();
    CWindowManager* manager = CWindowManager::Get();
    // Having no window manager gives the same empty result as a failed send.
    const QString sent = manager ? manager->SendOrder(order, &m_frame, m_frame.Quote(), true) : QString();
    if (sent.isEmpty()) return false;
    if (m_frame.IsChanging()) {
        // Posted and not sent, so that this method and its callers finish before the window starts
        // to close.
        m_frame.PostMessage(WM_COMMAND, ID_WINDOW_EXIT, 0);
    } else {
        ShowStatusLine(LoadResString(IdsAlgoOeSent)
                           .arg(FieldText(IdcAlgoOeSide), QString::number(order.m_Qty), order.m_Sym, order.m_Dest,
                                order.m_Strategy));
    }
    return true;
}

bool CAlgoView::CheckOrder(const COrderMsg& order)
{
    // The texts are read from the fields again, but the quantity is taken from the built order, so
    // the number checked is the number sent.
    CAlgoOeForm form;
    form.side = SideCode();
    form.symbol = FieldText(IdcAlgoOeSymbol);
    // The checks read the words as shown.
    form.price = ShownPriceWords(FieldText(IdcAlgoOePrice));
    form.account = FieldText(IdcAlgoOeAccount);
    // Goes through the code and back, so a code and its shown word give the checks the same text.
    form.tif = ShownAlgoOeTif(AlgoOeTifCode(FieldText(IdcAlgoOeTif)));
    form.dest = FieldText(IdcAlgoOeDest);
    form.strategy = FieldText(IdcAlgoOeStrategy);
    form.qty = order.m_Qty;
    const AlgoOeCheck check =
        CheckAlgoOeForm(form, [](const QString& account) { return GlobalCache().FindAccount(account) != nullptr; });
    if (!check.Passed()) return ShowWarning(check.message, UINT(check.focus));
    // Without a panel the form checks alone decide; with one, its own validation has the last
    // word.
    return !m_panel || m_panel->Validate(&order, form.price);
}

// Returns false in every case, so that callers can warn and fail in a single statement. The focus
// is set after the message box, which would otherwise take it away again.
bool CAlgoView::ShowWarning(const QString& text, UINT control)
{
    ShowMessageBox(&m_frame, text, LoadResString(IdsAlgoOeCaption), MB_ICONWARNING);
    if (CWnd* w = GetDlgItem(control)) w->SetFocus();
    return false;
}

bool CAlgoView::DragSymbolOut()
{
    CWnd* field = GetDlgItem(IdcAlgoOeSymbol);
    const QString symbol = FieldText(IdcAlgoOeSymbol).trimmed();
    // A disabled field, as during a change of an order, does not give its symbol out. False tells
    // the drag watch that no drag took place.
    if (!field || !field->IsWindowEnabled() || symbol.isEmpty()) return false;
    CSymbolDragList list;
    list.m_symbols << symbol;
    // A function set in m_dragSymbols receives the list in place of a real drag and drop.
    if (m_dragSymbols)
        m_dragSymbols(list);
    else
        DoDragSymbols(field, list);
    return true;
}

// ------------------------------------------------------------------------------- keys

bool CAlgoView::PreTranslateMessage(MSG* pMsg)
{
    // The view's own keys go first, then the frame's. The form's standard handling comes last,
    // because it could act on Enter before the rules for sending have been applied.
    if (TranslateKey(*pMsg) || m_frame.TranslateFrameKeys(pMsg)) return true;
    return CFormView::PreTranslateMessage(pMsg);
}

// Returns true when a key is used up here and false to let it go on. Bit 30 of lParam tells that
// the key was already down, so holding Enter does not send a second order.
bool CAlgoView::TranslateKey(const MSG& msg)
{
    // A held-down key's repeats are left to the field.
    if (msg.message != WM_KEYDOWN || (quint64(msg.lParam) & (1u << 30)) != 0) return false;
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    const QWidget* w = target ? target->GetWidget() : nullptr;
    // The focus may lie in an inner widget, such as the edit of a combo, so a control's
    // descendants count as the control itself.
    const auto is = [this, w](UINT id) {
        CWnd* c = GetDlgItem(id);
        return c && c->GetWidget() && w && (c->GetWidget() == w || c->GetWidget()->isAncestorOf(w));
    };
    // Backspace in the symbol starts it again.
    if (msg.wParam == VK_BACK) {
        if (is(IdcAlgoOeSymbol)) {
            SetDlgItemText(IdcAlgoOeSymbol, QString());
            m_frame.UpdateSymbolFieldColors();
        }
        // The Backspace still goes on to the field, which is empty by then.
        return false;
    }
    if (msg.wParam != VK_RETURN) return false;
    // The keypad Enter under "TransmitKey", Ctrl+Enter and, under "EnterXmit", any Enter send
    // the order wherever the focus is.
    const CSettingsStore& s = AoeSettings();
    const bool keypad = (quint64(msg.lParam) & Keys::ExtendedKeyBit) != 0;
    if ((keypad && s.m_TransmitKey) || Keys::IsKeyDown(VK_CONTROL) || s.m_EnterXmit) {
        // The key is used up even when the order is refused, so the same Enter does not also act
        // on the focused control.
        SendOrder();
        return true;
    }
    if (is(IdcAlgoOeSend)) {
        SendOrder();
        return true;
    }
    if (is(IdcAlgoOeSymbol)) {
        m_symbol.ShowDropDown(false);
        // Back to the field the symbol's first letter was typed in (leaving the symbol loads it).
        if (CWnd* back = m_frame.LastLetterField(); back && back->IsWindowEnabled()) {
            // Selects the whole text, so the next typing replaces it.
            back->SendMessage(EM_SETSEL, 0, -1);
            back->SetFocus();
        } else {
            // The focus stays in the symbol here, so no focus loss will load it and it has to be
            // loaded directly.
            m_frame.LoadSymbol(FieldText(IdcAlgoOeSymbol), false, true);
        }
        return true;
    }
    // Enter elsewhere (the panel's fields among them) closes nothing.
    return m_panel && m_panel->GetWidget() && w && m_panel->GetWidget()->isAncestorOf(w);
}
