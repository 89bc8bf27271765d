#include "windows/options/orderentry/OptionsOeView.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPalette>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <utility>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "controls/JuxButton.h"
#include "controls/JuxStatic.h"
#include "controls/ListCombos.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/global/TradeListTexts.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/OrderDragText.h"
#include "controls/SymbolDragList.h"
#include "controls/TextDropTarget.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/SteadyClock.h"
#include "platform/WallClock.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragDrop.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/ToolTip.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "core/global/NumberFormat.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "core/trading/SwRow.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeHotKeys.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeGreekBarDlg.h"
#include "windows/options/orderentry/OptionsOeHistoryDlg.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"

using namespace OptionsOeIds;

namespace {

const CSettingsStore& OoeSettings()
{
    return CSettingsStore::CurrentOrDefaults();
}

// The side texts the order takes, whatever the opener or the trader's language wrote.
QString CanonicalSide(const QString& side)
{
    const QString s = side.trimmed().toUpper();
    if (s == QLatin1String("BUY") || s == QLatin1String("B")) return QStringLiteral("BUY");
    if (s == QLatin1String("SELL") || s == QLatin1String("S") || s == QLatin1String("SHORT") ||
        s == QLatin1String("SELL SHORT"))
        return QStringLiteral("SELL");
    return {};
}

// A level 1 subscription of the symbol at the exchange (a snapshot with it), the request as fill
// makes it; fromCache lets the cache's complete record answer it.
void AskQuotes(COptionsOeFrame& frame, const QString& symbol, const QString& exchange, bool fromCache,
               const std::function<void(CQuoteRqstMsg&)>& fill)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || symbol.isEmpty()) return;
    CQuoteRqstMsg request;
    request.AddSymbol(symbol, exchange);
    request.m_Registering = true;
    request.m_SnapQuote = true;
    if (fill) fill(request);
    manager->SendQuoteRequest(request, &frame, fromCache);
}

using OptionsOeContracts::CallPutText;
using OptionsOeContracts::ExpirationText;
using OptionsOeContracts::StrikeText;

} // namespace

COptionsOeView::COptionsOeView(COptionsOeFrame& frame)
    : CFormView(IddOptionsOeView), m_frame(frame), m_underlyingStatus(std::make_unique<CSwRow>())
{
}

COptionsOeView::~COptionsOeView() = default;

CComboBox* COptionsOeView::Combo(UINT id) const
{
    return GetDlgItemAs<CComboBox>(id);
}

CEdit* COptionsOeView::Edit(UINT id) const
{
    // An edit combo's field is its edit.
    if (const CComboBox* combo = Combo(id)) return combo->GetEditWnd();
    return GetDlgItemAs<CEdit>(id);
}

bool COptionsOeView::Create(CFrameWnd* pFrame, int nID)
{
    m_placed.Place<CPriceSpinCombo>(this, int(IdcOoePrice));
    m_qtyEdit.SubclassDlgItem(IdcOoeQty, this);
    m_displayQty.SubclassDlgItem(IdcOoeDisplayQty, this);
    m_symbolCombo.SubclassDlgItem(IdcOoeSymbol, this);
    m_qtySpin.SubclassDlgItem(IdcOoeQtySpin, this);
    m_stopPriceEdit.SubclassDlgItem(IdcOoeStopPrice, this);
    m_stopSpin.SubclassDlgItem(IdcOoeStopSpin, this);
    return CFormView::Create(pFrame, nID);
}

CPriceSpinCombo* COptionsOeView::PriceField() const
{
    return GetDlgItemAs<CPriceSpinCombo>(IdcOoePrice);
}

void COptionsOeView::ApplyPriceSteps()
{
    const CSettingsStore& s = OoeSettings();
    CPriceSpinCombo* price = PriceField();
    for (CPriceEdit* edit : {price ? &price->GetEdit() : nullptr, &m_stopPriceEdit}) {
        if (!edit) continue;
        edit->SetStep(s.m_OptPriceInc);
        edit->SetSideStep(s.m_OptPriceIncLR);
        edit->SetShiftStep(s.m_OptPriceIncShift);
        edit->SetShiftSideStep(s.m_OptPriceIncLRShift);
    }
}

void COptionsOeView::ApplyQuantityStep()
{
    const int inc = OoeSettings().m_OptQtyInc;
    m_qtyEdit.SetStep(inc == -1 ? -1 : qMax(1, inc));
    // The display quantity by the program's quantity step.
    m_displayQty.GetEdit().SetStep(qMax(1, OoeSettings().m_QtyInc));
}

bool COptionsOeView::ReadQuantity(qint32& qty) const
{
    // The trader's grouping ("1.500" under a decimal comma); a fraction or a stray text reads 0.
    qint64 whole = 0;
    const bool ok = UserNumber::ReadWhole(GetDlgItemText(IdcOoeQty), whole) && whole >= INT_MIN && whole <= INT_MAX;
    qty = ok ? qint32(whole) : 0;
    return ok;
}

void COptionsOeView::FillPriceList()
{
    CPriceSpinCombo* price = PriceField();
    if (!price) return;
    const QString text = price->GetWindowText();
    CPriceCombo& combo = price->GetCombo();
    combo.ResetContent();
    const QStringList& offered = OoeSettings().m_PriceChoices;
    // The settings keep the market words as codes: the list shows them in the language.
    for (const QString& word :
         {LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN), LoadResString(IDS_WORD_ASK_PAREN),
          QStringLiteral("MKT"), QStringLiteral("MKT CLO"), QStringLiteral("PEG"), LoadResString(IDS_WORD_YCLO_PAREN),
          LoadResString(IDS_WORD_OPB_PAREN), LoadResString(IDS_WORD_OPA_PAREN)})
        if (offered.contains(word)) combo.AddString(ShownPriceWords(word));
    if (StationRights().m_stationCfg.m_features[0] & 0x20000) combo.AddString(LoadResString(IDS_PRICE_NO_DELTA));
    price->SetWindowText(text);
}

int COptionsOeView::FindTif(const QString& code) const
{
    const CComboBox* tif = Combo(IdcOoeTif);
    return tif && !code.trimmed().isEmpty() ? tif->FindStringExact(-1, ShownTif(code.trimmed())) : -1;
}

QString COptionsOeView::TifCode() const
{
    const CComboBox* tif = Combo(IdcOoeTif);
    return tif ? TifCodeOfShown(tif->GetWindowText()) : QString();
}

void COptionsOeView::FillTifs()
{
    CComboBox* tif = Combo(IdcOoeTif);
    if (!tif) return;
    const QString text = tif->GetWindowText();
    tif->ResetContent();
    if (StationRights().GetLimitedAccountKind() == 'L') {
        tif->AddString(ShownTif(QStringLiteral("DAY")));
    } else {
        const QStringList& offered = OoeSettings().m_Tifs;
        for (const char* t : {"DAY", "OPG", "IOC", "GTC", "FOK"})
            if (offered.contains(QLatin1String(t))) tif->AddString(ShownTif(QLatin1String(t)));
    }
    const int index = tif->FindStringExact(-1, text);
    tif->SetCurSel(index >= 0 ? index : tif->GetCount() > 0 ? 0 : -1);
}

void COptionsOeView::OnOrderSettingsChanged()
{
    // The underlying and the contract's book asked for again under the new settings.
    RequestUnderlying(m_underlying);
    RequestBook();
    FillDestinations();
    FillSwipeLists();
    FillPriceList();
    FillPriceTypes();
    FillTifs();
    ApplyPriceSteps();
    ApplyQuantityStep();
    m_symbolCombo.SetAutoComplete(OoeSettings().m_SymAutoComplete);
    EnableExpandedFields();
    // "Use Global" decimals follow the program's precision; the book's switches and tips the settings.
    if (m_book) m_book->settings.decimals = DecimalsOf(m_decimalText, NumberFormat().m_numberSettings.precision);
    ReadBookSettings();
    for (CGridCtrl* grid : m_grids)
        if (grid) grid->SetTitleTips(OoeSettings().m_L2TextTips);
    ShowContractQuote();
    ShowUnderlyingQuote();
    PlaceSideButtons();
    CreateHotButtons();
    LayoutBars();
    m_bookChanged = true;
}

void COptionsOeView::OnInitialUpdate()
{
    if (CComboBox* side = Combo(IdcOoeSide)) {
        side->AddString(LoadResString(IdsOoeBuy));
        side->AddString(LoadResString(IdsOoeSell));
    }
    if (CComboBox* oc = Combo(IdcOoeOpenClose)) {
        oc->AddString(LoadResString(IdsOoeOpen));
        oc->AddString(LoadResString(IdsOoeClose));
    }
    if (CComboBox* cp = Combo(IdcOoeCallPut)) cp->ResetContent();
    // The history button one pixel narrower, beside the symbol; the strikes' list a third wider.
    if (CWnd* history = GetDlgItem(IdcOoeHistory); history && history->GetWidget())
        history->GetWidget()->resize(history->GetWidget()->width() - 1, history->GetWidget()->height());
    if (CComboBox* strikes = Combo(IdcOoeStrike)) strikes->SetDroppedWidth(strikes->GetDroppedWidth() * 4 / 3);
    FillTifs();
    FillPriceList();
    ApplyPriceSteps();
    m_symbolCombo.SetAutoComplete(OoeSettings().m_SymAutoComplete);
    if (CComboBox* display = Combo(IdcOoeDisplayQty)) {
        display->AddString(LoadResString(IdsOoeOrdrQty));
        display->SetCurSel(0);
    }
    m_displayQty.GetEdit().SetArrowKeyStep(true);
    m_displayQty.GetEdit().SetMin(0);
    m_qtyEdit.SetMin(1);
    ApplyQuantityStep();
    m_qtyEdit.SetWindowText(QStringLiteral("1"));
    for (CSpinButtonCtrl* spin : {&m_qtySpin, &m_stopSpin}) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    MapNotifyMsg(IdcOoeQtySpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        m_qtyEdit.Step(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta, std::abs(Position()), DefaultQuantity());
        *result = 0;
    });
    MapNotifyMsg(IdcOoeStopSpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        m_stopPriceEdit.Step(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta, true, false, true);
        *result = 0;
    });
    FillAccounts();
    FillDestinations();
    CreateQuoteLabels();
    m_currencyCombo = std::make_unique<CCurrencyCombo>();
    if (m_currencyCombo->SubclassDlgItem(IdcOoeCurrency, this)) {
        m_currencyCombo->FillCurrencies();
        m_currencyCombo->EnableWindow((StationRights().m_stationCfg.m_features[1] & 0x8000) != 0);
    }
    FillPriceTypes();
    FillSwipeLists();
    MapCommand(IdcOoeBuy, [this] {
        HighlightSide(QStringLiteral("BUY"));
        SendWithSide(QStringLiteral("BUY"));
    });
    MapCommand(IdcOoeSell, [this] {
        HighlightSide(QStringLiteral("SELL"));
        SendWithSide(QStringLiteral("SELL"));
    });
    MapCommand(IdcOoeSend, [this] { SendWithSide(HighlightedSide()); });
    MapCommand(IdcOoeClear, [this] { OnClear(); });
    MapCommand(IdcOoeHistory, [this] { OnHistoryButton(); });
    MapCommand(IdcOoeSymButton, [this] { RefreshToolTips(); });
    MapCommand(IdcOoeUnderButton, [this] { RefreshToolTips(); });
    MapNotify(IdcOoeExpiration, CBN_SELCHANGE, [this] { OnExpirationChosen(); });
    MapNotify(IdcOoeStrike, CBN_SELCHANGE, [this] { OnStrikeOrTypeChosen(); });
    MapNotify(IdcOoeCallPut, CBN_SELCHANGE, [this] { OnStrikeOrTypeChosen(); });
    // The field's colours follow its text, typed or set by the window.
    if (QComboBox* box = m_symbolCombo.GetComboBox(); box && box->lineEdit())
        QObject::connect(box->lineEdit(), &QLineEdit::textChanged, box, [this] { UpdateSymbolColors(); });
    // An underlying chosen from the field's list is loaded at once.
    MapNotify(IdcOoeSymbol, CBN_SELENDOK, [this] {
        const int sel = m_symbolCombo.GetCurSel();
        if (sel < 0) return;
        m_letterField = 0;
        const QString text = m_symbolCombo.GetLBText(sel);
        m_symbolCombo.SetWindowText(text);
        if (text != m_underlying) SetUnderlying(text, false, true);
    });
    // Leaving the field loads the underlying typed, as Enter does ("Under"; a letter moved here from
    // the quantity or the price waits for Enter).
    MapNotify(IdcOoeSymbol, CBN_KILLFOCUS, [this] {
        const QString text = GetDlgItemText(IdcOoeSymbol).trimmed().toUpper();
        if (UnderMode() && m_letterField == 0 && !text.isEmpty() && text != m_underlying) SetUnderlying(text, false, true);
    });
    // The side box repainted, then the side buttons and the open/close box follow it.
    MapNotify(IdcOoeSide, CBN_SELCHANGE, [this] {
        const int sel = Combo(IdcOoeSide)->GetCurSel();
        RepaintSideCombo();
        HighlightSide(sel == 0 ? QStringLiteral("BUY") : sel == 1 ? QStringLiteral("SELL") : QString());
    });
    // An account typed: its position in the contract shows as each character comes.
    MapNotify(IdcOoeAccount, CBN_EDITCHANGE, [this] { UpdatePosition(false, false); });
    MapNotify(IdcOoeAccount, CBN_SELCHANGE, [this] {
        OnAccountChanged();
        RefreshToolTips();
    });
    MapNotify(IdcOoeDest, CBN_SELCHANGE, [this] {
        ApplyDestinationCurrency(Combo(IdcOoeDest)->GetWindowText());
        RefreshToolTips();
        EnableExpandedFields();
    });
    MapNotify(IdcOoePrice, EN_CHANGE, [this] { EnableExpandedFields(); });
    MapNotify(IdcOoePrice, CBN_SELCHANGE, [this] { EnableExpandedFields(); });
    MapNotify(IdcOoePriceType, CBN_SELCHANGE, [this] { EnableExpandedFields(); });
    MapNotify(IdcOoeDeskOrder, CBN_SELCHANGE, [this] { OnDeskOrderChosen(); });
    // The form takes desk orders and symbol lists dropped on it.
    m_dropTarget = std::make_unique<CTextDropTarget>(COrderDragText::MaxText + 1,
                                                     [this](const QString& text) { return OnDropText(text); });
    m_dropTarget->Register(this);
    CreateBookGrids();
    MapHotButtons();
    ApplyColumnHeaders();
    ApplyScrollBars();
    LayoutBars();
    PlaceSideButtons();
    EnableExpandedFields();
    OnPositionChanged();
    UpdateSymbolColors();
}

bool COptionsOeView::OnDropText(const QString& text)
{
    if (COrderDragText::IsDragText(text)) {
        const std::optional<COrderDragText> drop = COrderDragText::Parse(text);
        if (!drop) return false;
        if (drop->recordId <= 0) return true;
        DeskPrefill& prefill = m_deskPrefill[drop->recordId];
        prefill = {drop->flag != 0, drop->account, drop->tif, drop->price, drop->destination};
        if (!BarShown(DeskBar)) {
            if (SymbolFieldHasFocus())
                if (CWnd* price = GetDlgItem(IdcOoePrice)) price->SetFocus();
            ShowBar(DeskBar, true);
        }
        LinkDeskOrder(drop->recordId);
        return true;
    }
    CSymbolDragList list;
    list.Decode(text.left(CSymbolDragList::kMaxText));
    const QString second = list.m_secondTexts.value(0);
    const QString first = list.m_symbols.value(0);
    const QString symbol = !first.isEmpty() ? first : second;
    if (symbol.isEmpty()) return true;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol.trimmed().toUpper(), root, shareClass);
    // An underlying keeps its share class ("BRK.B").
    if (shareClass == QLatin1String("O") || root.contains(u' '))
        SetContract(root);
    else
        SetUnderlying(symbol, false, true);
    // The window the trader dropped on comes to the front.
    if (CWindowManager* manager = CWindowManager::Get()) {
        manager->BringToFront(&m_frame);
        manager->SendDroppedSymbolToAutomation(m_frame.GetLinkGroup(), list.m_symbols.value(0), second);
    }
    return true;
}

QString COptionsOeView::ContractDragText() const
{
    const QString symbol = GetDlgItemText(IdcOoeSymbol).trimmed();
    if (m_contract.isEmpty() || symbol.isEmpty()) return {};
    CSymbolDragList list;
    list.m_symbols << (m_contract.contains(QLatin1String(".O")) ? m_contract : m_contract + QStringLiteral(".O"));
    list.m_secondTexts << symbol;
    list.m_thirdTexts << QString();
    return list.Encode();
}

void COptionsOeView::OnLButtonDown(UINT flags, QPoint point)
{
    const CWnd* symbol = GetDlgItem(IdcOoeSymbol);
    if (symbol && symbol->GetWidget() && symbol->GetWidget()->isVisible() &&
        symbol->GetWidget()->geometry().contains(point))
        if (const QString text = ContractDragText(); !text.isEmpty()) {
            CSymbolDragList list;
            list.Decode(text);
            DoDragSymbols(this, list);
            return;
        }
    CFormView::OnLButtonDown(flags, point);
}

void COptionsOeView::LinkDeskOrder(qint32 recordId)
{
    const COrderUpdateItem* desk = GlobalCache().FindOrder(recordId);
    if (!desk || desk->m_Instrument != 'O') {
        ShowMessageBox(&m_frame, LoadResString(desk ? IdsOoeDeskNotOption : IdsOoeNoDeskRecord),
                       LoadResString(IdsOoeCaption), MB_ICONWARNING);
        return;
    }
    ListDeskOrder(recordId);
    TakeDeskOrder(*desk);
}

void COptionsOeView::TakeDeskOrder(const COrderUpdateItem& desk)
{
    m_deskRecordId = desk.m_RecordId;
    // Another contract, or this one still on its way: its fields are filled once it has loaded.
    if (desk.m_Sym == m_contract && m_pendingContract.isEmpty()) {
        PrefillFromDeskOrder();
    } else {
        m_deskPrefillPending = true;
        SetContract(desk.m_Sym);
    }
    ShowMessage(LoadResString(IdsOoeDeskLinked).arg(desk.m_RecordId));
}

qint32 COptionsOeView::DeskOrderQuantity(const COrderUpdateItem& desk) const
{
    qint32 qty = DefaultQuantity();
    switch (OoeSettings().m_DeskDragQty) {
    case 1: qty = desk.m_LvsQty; break;
    case 2: qty = desk.m_Qty - GlobalCache().SumChildOrderQty(desk.m_RecordId, desk.m_Instrument); break;
    default: break;
    }
    // Never more than is left to place, and never nothing while something is.
    return qty < 1 || qty > desk.m_LvsQty ? desk.m_LvsQty : qty;
}

void COptionsOeView::PrefillFromDeskOrder()
{
    m_deskPrefillPending = false;
    const COrderUpdateItem* desk = m_deskRecordId > 0 ? GlobalCache().FindOrder(m_deskRecordId) : nullptr;
    const auto it = m_deskPrefill.find(m_deskRecordId);
    // Only the linked order's own contract, and only with what its drag remembered.
    if (!m_firstLoad || !desk || desk->m_Sym != m_contract || it == m_deskPrefill.end()) return;
    const DeskPrefill& record = it->second;
    if (!desk->m_Underlying.isEmpty()) SetDlgItemText(IdcOoeSymbol, desk->m_Underlying);
    // The drop's account, time in force and the order's currency as they came: one the lists do not
    // hold leaves none chosen (the send then asks for it), never the field's earlier choice.
    CComboBox* accounts = Combo(IdcOoeAccount);
    const QString accountGiven = record.account.trimmed();
    if (const int at = accountGiven.isEmpty() ? -1 : accounts->FindStringExact(-1, accountGiven); at >= 0) {
        accounts->SetCurSel(at);
    } else {
        accounts->SetCurSel(-1);
        accounts->SetWindowText(accountGiven);
    }
    OnPositionChanged();
    Combo(IdcOoeTif)->SetCurSel(FindTif(record.tif));
    // The dragged price as it came, none included: never the price of an earlier order.
    SetDlgItemText(IdcOoePrice, record.price.trimmed());
    SetDlgItemText(IdcOoeQty, QString::number(DeskOrderQuantity(*desk)));
    // No destination, or "<Use Global Default>": the window's default one, never the one shown; a
    // destination the list does not offer leaves none chosen (with no default at all the list keeps
    // its choice, as it does when it is filled).
    const QString named = record.destination.trimmed();
    const QString destination = named.isEmpty() || named.startsWith(u'<') ? DefaultDestination() : named;
    if (!destination.isEmpty()) {
        Combo(IdcOoeDest)->SetCurSel(Combo(IdcOoeDest)->FindStringExact(-1, destination));
        ApplyDestinationDisplayQuantity(destination);
    }
    if (CComboBox* currency = Combo(IdcOoeCurrency))
        currency->SetCurSel(desk->m_Currency.isEmpty() ? -1 : currency->FindStringExact(-1, desk->m_Currency));
    HighlightSide(CanonicalSide(GetSideName(char16_t(desk->m_Side))));
    RepaintSideCombo();
    // The desk order says open or close where the account marks it.
    CComboBox* openClose = Combo(IdcOoeOpenClose);
    const auto& map = GlobalCache().m_accounts;
    const auto account = map.find(record.account);
    if (account != map.end() && account->second && (account->second->m_Flags & OptionsOeOrder::AccountMarksOpenClose)) {
        openClose->EnableWindow(true);
        openClose->SetCurSel(openClose->FindStringExact(-1, LoadResString(desk->m_OpenClose == 'O' ? IdsOoeOpen
                                                                                                    : IdsOoeClose)));
    } else {
        openClose->SetCurSel(-1);
        openClose->EnableWindow(false);
    }
}

void COptionsOeView::FillAccounts()
{
    CComboBox* combo = Combo(IdcOoeAccount);
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    const QStringList accounts = AccountNames();
    for (const QString& account : accounts)
        combo->AddString(account);
    combo->WidenDropTo(accounts);
    // The text shown before, as it was: the defaults choose an account while the window loads.
    combo->SetWindowText(text);
}

void COptionsOeView::FillDestinations()
{
    CComboBox* combo = Combo(IdcOoeDest);
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    for (const QString& dest : OptionDestinations())
        combo->AddString(dest);
    // Wide enough for any destination's name, those not offered for options too.
    QStringList names;
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest) names.append(dest->m_Dest);
    combo->WidenDropTo(names);
    combo->SetCurSel(text.isEmpty() ? -1 : combo->FindStringExact(-1, text));
}

void COptionsOeView::OnStationConfig()
{
    // The sizes shown so far are forgotten: the next quote colours no change.
    for (OptionsOeLevelOne::BarValues& bar : m_levelOne)
        bar.sizeSeen = bar.sizeChange = {};
    if (COptionsOeStatusBar* bar = m_frame.StatusBar(); bar && bar->IsCreated()) bar->ShowPrimaryMarket(QString());
    FillDestinations();
    FillPriceList();
    const bool currency = (StationRights().m_stationCfg.m_features[1] & 0x8000) != 0;
    if (CComboBox* box = Combo(IdcOoeCurrency)) {
        box->EnableWindow(currency);
        if (!currency) box->SetCurSel(-1);
    }
    // The underlying's quote asked for again under the station's entitlements; dropped alone it
    // would leave its bar and the greeks showing a quote that no longer moves.
    if (!m_underlying.isEmpty()) {
        m_frame.RequestQuotes({m_underlying}, false);
        RequestUnderlying(m_underlying);
    }
    // The book again: what the station may see of it may have changed.
    if (!m_contract.isEmpty()) {
        const QString contract = m_contract;
        SubscribeBook({}, false);
        SubscribeBook(contract, true);
    }
}

QStringList COptionsOeView::OptionDestinations(bool withSwipe)
{
    QStringList out;
    for (const auto& dest : GlobalCache().m_destProperties) {
        if (!dest || dest->m_Instrument != 'O' || dest->m_Dest == QLatin1String("*") || dest->m_Type == 'A' ||
            !dest->m_Selected)
            continue;
        if (!out.contains(dest->m_Dest)) out.append(dest->m_Dest);
    }
    if (StationRights().m_stationCfg.m_features[1] & 0x1) out.append(GlobalMultiDestListTexts('O'));
    if (withSwipe && (StationRights().m_stationCfg.m_features[0] & 0x20000)) out.append(QStringLiteral("SWIPE"));
    return out;
}

QStringList COptionsOeView::AccountNames()
{
    QStringList out;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) out.append(id.toUpper());
    return out;
}

// ------------------------------------------------------------------------ the contract

const std::vector<CQuoteItem>* COptionsOeView::Chain() const
{
    if (m_underlying.isEmpty()) return nullptr;
    if (m_chainOf == m_underlying) return &m_chain;
    CBaseCache& cache = GlobalCache();
    const auto it = cache.m_optionsChains.find(QStringView(m_underlying));
    if (it == cache.m_optionsChains.end()) return nullptr;
    m_chain.clear();
    m_chain.reserve(it->second.size());
    // A series whose record the cache let go when its last window closed is still listed.
    for (const CQuoteItem& item : it->second) {
        const char16_t exchange = char16_t(quint8(item.m_Exch));
        if (cache.FindQuoteInfo(item.m_Symbol, exchange) ||
            cache.m_forgottenOptions.count(CBaseCache::QuoteKey(item.m_Symbol, exchange)))
            m_chain.push_back(item);
    }
    m_chainOf = m_underlying;
    return &m_chain;
}

CQuoteInfo* COptionsOeView::ContractQuote() const
{
    return m_contract.isEmpty() ? nullptr : GlobalCache().FindQuoteInfo(m_contract, u'O');
}

void COptionsOeView::SubscribeContract(const QString& symbol, bool subscribe, bool fromCache)
{
    if (symbol.isEmpty()) return;
    // The contract's own level 1 quote (its options exchange "O"), with its fundamentals.
    const auto fill = [](CQuoteRqstMsg& request) {
        request.m_Instrument = 'O';
        request.m_Level = 1;
        request.m_FundamentalData = 1;
    };
    if (subscribe) {
        AskQuotes(m_frame, symbol, QStringLiteral("O"), fromCache, fill);
        return;
    }
    m_frame.RequestQuotes({symbol}, false, {}, fill);
    m_quoteEntitled[OptionQuote] = {};
}

void COptionsOeView::RequestUnderlying(const QString& symbol, bool fromCache)
{
    if (symbol.isEmpty()) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    AskQuotes(m_frame, root, shareClass.isEmpty() ? QStringLiteral("*") : shareClass, fromCache,
              [](CQuoteRqstMsg& request) {
                  request.m_Level = 1;
                  request.m_FundamentalData = 1;
              });
}

void COptionsOeView::RequestChain(const QString& symbol)
{
    // Without option lists only the contract asked for is quoted.
    if (symbol.isEmpty() || m_noChain) return;
    m_frame.RequestQuotes({symbol}, true, QStringLiteral("$"), [](CQuoteRqstMsg& request) {
        request.m_Registering = false;
        request.m_Instrument = 'O';
        request.m_Level = 1;
        request.m_SpecialInst = 2;
    });
}

void COptionsOeView::Resubscribe()
{
    // The server's subscriptions went with the link: the cache's records would answer and none come.
    // The option list again once the underlying's own quote is back.
    m_chainAfterUnderlying = !m_underlying.isEmpty();
    RequestUnderlying(m_underlying, false);
    // A contract asked for by its symbol and not yet in: its quote names its terms again.
    SubscribeContract(m_contract, true, false);
    RequestBook(false);
}

void COptionsOeView::SetUnderlying(const QString& symbolText, bool force, bool broadcast, bool keepOrder)
{
    const QString symbol = symbolText.trimmed().toUpper();
    if (!force && !symbol.isEmpty() && symbol == m_underlying) {
        // The same underlying again keeps its contract; a contract asked for by its symbol is
        // chosen from the lists the window has.
        SetDlgItemText(IdcOoeSymbol, symbol);
        // A contract asked for by its symbol starts the status bar anew, whatever its underlying.
        if (keepOrder)
            if (COptionsOeStatusBar* bar = m_frame.StatusBar(); bar && bar->IsCreated()) bar->Reset();
        if (!m_pendingContract.isEmpty()) {
            // Taken again from the cache's list: the contract's record may have come back since.
            m_chainOf.clear();
            if (Chain())
                FillExpirations();
            else if (m_noChain)
                TakeContractWithoutChain();
        }
        return;
    }
    SubscribeContract(m_contract, false);
    SubscribeBook({}, false);
    m_contract.clear();
    m_chainOf.clear();
    // Forced, the same underlying is dropped and asked for again.
    const bool request = force || symbol != m_underlying;
    if (request)
        if (COptionsOeStatusBar* bar = m_frame.StatusBar(); bar && bar->IsCreated()) bar->Reset();
    // The underlying's quote values the options (the greeks follow it).
    if (!m_underlying.isEmpty() && request) m_frame.RequestQuotes({m_underlying}, false);
    m_underlying = symbol;
    if (request) m_quoteEntitled[UnderlyingQuote] = {};
    // The underlying of a contract asked for by its symbol follows it: the order stays the trader's.
    if (!keepOrder) m_firstLoad = true;
    m_awaitContractQuote = false;
    SetDlgItemText(IdcOoeSymbol, symbol);
    for (UINT id : {IdcOoeExpiration, IdcOoeStrike, IdcOoeCallPut})
        Combo(id)->ResetContent();
    SetDlgItemText(IdcOoeOptionSymbol, QString());
    // A new underlying starts a new order: the old side, quantity and price would be wrong for it.
    if (!keepOrder && (force || !OoeSettings().m_OoeSymAcctChg)) ClearOrderFields(false);
    m_awaitUnderlyingQuote = !symbol.isEmpty();
    // Asked for once the window is on it: the cache's complete record answers inside the request.
    if (request) RequestUnderlying(symbol);
    ShowContractQuote();
    ShowUnderlyingQuote();
    m_frame.UpdateTitle();
    if (broadcast) BroadcastToLinkGroup(symbol, QString());
    if (symbol.isEmpty()) return;
    // Its quote may be in already (another window shows it): the defaults need not wait.
    if (m_awaitUnderlyingQuote && GlobalCache().FindQuoteInfo(symbol, u'*')) OnUnderlyingQuote();
    if (Chain()) {
        FillExpirations();
        return;
    }
    // Without option lists only the contract asked for is quoted; its record gives its terms. With
    // them, the list is asked for once the underlying's quote has come.
    if (m_noChain) TakeContractWithoutChain();
}

void COptionsOeView::SetContract(const QString& optionSymbol, bool newOrder)
{
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(optionSymbol.trimmed().toUpper(), root, shareClass);
    if (root.isEmpty()) return;
    // A contract loaded by its symbol (the history list, Enter) starts a new order: the old side,
    // quantity and open/close were the old contract's. A link, a drop or a hot key keeps them.
    if (newOrder && root != m_contract && !OoeSettings().m_OoeSymAcctChg) ClearOrderFields(true);
    if (const CQuoteInfo* quote = GlobalCache().FindQuoteInfo(root, u'O'); quote && !quote->m_Underlying.isEmpty()) {
        m_pendingContract = root;
        SetUnderlying(quote->m_Underlying, false, false, true);
        return;
    }
    if (root == m_contract) return;
    // Not yet known: its quote names the underlying.
    m_pendingContract = root;
    m_contract = root;
    SubscribeContract(root, true);
}

void COptionsOeView::FillExpirations()
{
    CComboBox* combo = Combo(IdcOoeExpiration);
    const std::vector<CQuoteItem>* chain = Chain();
    if (!combo || !chain) return;
    combo->ResetContent();
    for (const QString& m : OptionsOeContracts::Expirations(*chain, WallClock::Today()))
        combo->AddString(m);
    QString wanted;
    if (!m_pendingContract.isEmpty())
        for (const CQuoteItem& item : *chain)
            if (item.m_Symbol == m_pendingContract) wanted = ExpirationText(item.m_Maturity);
    const int at = wanted.isEmpty() ? -1 : combo->FindStringExact(-1, wanted);
    combo->SetCurSel(at);
    if (at >= 0)
        FillStrikes();
    else if (!wanted.isEmpty())
        m_pendingContract.clear(); // an expired series is not offered: nothing waits for it
}

bool COptionsOeView::FillStrikes()
{
    CComboBox* combo = Combo(IdcOoeStrike);
    const std::vector<CQuoteItem>* chain = Chain();
    if (!combo || !chain) return false;
    const QString maturity = Combo(IdcOoeExpiration)->GetWindowText();
    if (maturity.isEmpty()) return false;
    // The strike shown before, without the underlying's own root named after it.
    QString shown = combo->GetWindowText();
    if (const qsizetype open = shown.indexOf(u'(', 1); open > 0) {
        QString root = shown.mid(open + 1);
        root.remove(u')');
        if (root == m_underlying) shown = shown.left(open).trimmed();
    }
    combo->ResetContent();
    for (const QString& s : OptionsOeContracts::Strikes(*chain, maturity))
        combo->AddString(s);
    QString wanted;
    if (!m_pendingContract.isEmpty())
        for (const CQuoteItem& item : *chain)
            if (item.m_Symbol == m_pendingContract) wanted = StrikeText(item);
    if (!wanted.isEmpty()) {
        combo->SetCurSel(combo->FindStringExact(-1, wanted));
        FillCallPut();
        return combo->GetWindowText() == shown;
    }
    const int kept = shown.isEmpty() ? -1 : combo->FindStringExact(-1, shown);
    combo->SetCurSel(kept);
    return kept >= 0;
}

void COptionsOeView::FillCallPut()
{
    CComboBox* combo = Combo(IdcOoeCallPut);
    if (!combo) return;
    // The two entries once; a choice made stays.
    if (combo->GetCount() != 2) {
        combo->ResetContent();
        combo->AddString(CallPutText('C'));
        combo->AddString(CallPutText('P'));
    }
    char wanted = 0;
    if (const std::vector<CQuoteItem>* chain = Chain(); chain && !m_pendingContract.isEmpty())
        for (const CQuoteItem& item : *chain)
            if (item.m_Symbol == m_pendingContract) wanted = item.m_PutCall;
    if (wanted) {
        combo->SetCurSel(wanted == 'C' ? 0 : 1);
        ChooseContract();
    }
}

void COptionsOeView::OnExpirationChosen()
{
    if (FillStrikes()) {
        FillCallPut();
        ChooseContract();
    } else if (!m_contract.isEmpty()) {
        // The terms name no contract yet: the one shown goes, its quote and its book with it.
        SubscribeContract(m_contract, false);
        SubscribeBook({}, false);
        m_contract.clear();
        m_awaitContractQuote = false;
        SetDlgItemText(IdcOoeOptionSymbol, QString());
        ShowContractQuote();
        UpdatePosition(false, false);
    }
    UpdateSymbolColors();
}

void COptionsOeView::OnStrikeOrTypeChosen()
{
    FillCallPut();
    ChooseContract();
    UpdateSymbolColors();
}

void COptionsOeView::ChooseContract()
{
    const std::vector<CQuoteItem>* chain = Chain();
    if (!chain) return;
    const QString maturity = Combo(IdcOoeExpiration)->GetWindowText();
    const QString strike = Combo(IdcOoeStrike)->GetWindowText();
    const int cp = Combo(IdcOoeCallPut)->GetCurSel();
    const char putCall = cp == 0 ? 'C' : cp == 1 ? 'P' : 0;
    QString found;
    // The standard root first: a mini or a second root lists the same terms.
    for (const CQuoteItem& item : *chain) {
        if (!OptionsOeContracts::SameTerms(item, maturity, strike, putCall)) continue;
        if (!m_pendingContract.isEmpty() && item.m_Symbol == m_pendingContract) {
            found = item.m_Symbol;
            break;
        }
        if (found.isEmpty() ||
            (item.m_Symbol.startsWith(m_underlying + u' ') && !found.startsWith(m_underlying + u' ')))
            found = item.m_Symbol;
    }
    const bool requested = !m_pendingContract.isEmpty();
    m_pendingContract.clear();
    if (found.isEmpty() || found == m_contract) return;
    // Before the contract's first quote (which may come inside TakeContract) ends the opener's prefill.
    const bool prefilled = m_prefilled;
    // The trader's pick starts a new order (a contract asked for by its symbol cleared them when asked).
    if (!requested && !OoeSettings().m_OoeSymAcctChg) ClearOrderFields(true);
    TakeContract(found);
    // A contract asked for by its symbol leaves the trader at the price when it came prefilled,
    // else at the side.
    if (requested)
        if (CWnd* focus = GetDlgItem(prefilled ? IdcOoePrice : ShownSideControl())) focus->SetFocus();
}

void COptionsOeView::TakeContractWithoutChain()
{
    if (m_pendingContract.isEmpty()) return;
    const CQuoteInfo* quote = GlobalCache().FindQuoteInfo(m_pendingContract, u'O');
    if (!quote) {
        // Its quote brings its terms (OnQuoteReply comes back here).
        m_contract = m_pendingContract;
        SubscribeContract(m_contract, true);
        return;
    }
    const QString found = m_pendingContract;
    m_pendingContract.clear();
    const auto only = [this](UINT id, const QString& text) {
        CComboBox* combo = Combo(id);
        combo->ResetContent();
        combo->SetCurSel(combo->AddString(text));
    };
    only(IdcOoeExpiration, ExpirationText(quote->m_Maturity));
    only(IdcOoeStrike, StrikeText(*quote));
    CComboBox* cp = Combo(IdcOoeCallPut);
    cp->ResetContent();
    cp->AddString(CallPutText('C'));
    cp->AddString(CallPutText('P'));
    cp->SetCurSel(quote->m_PutCall == 'C' ? 0 : quote->m_PutCall == 'P' ? 1 : -1);
    TakeContract(found);
}

void COptionsOeView::TakeContract(const QString& found)
{
    if (m_contract != found) SubscribeContract(m_contract, false);
    m_contract = found;
    m_history.removeAll(found);
    m_history.prepend(found);
    SetDlgItemText(IdcOoeOptionSymbol, found);
    m_awaitContractQuote = true;
    m_pricePreset = ApplyPresets();
    // The cache's record may answer the subscription at once: what the contract's first quote does
    // (the prefilled flag ended, the price prefilled, a waiting hot key run) comes after the
    // contract has loaded, its book asked for and its position's prefill done.
    m_takingContract = true;
    SubscribeContract(found, true);
    SubscribeBook(found, true);
    if (m_deskPrefillPending) PrefillFromDeskOrder();
    ShowContractQuote();
    UpdatePosition(false, true);
    m_takingContract = false;
    if (!std::exchange(m_replyWhileTaking, false) || m_contract != found) return;
    OnContractQuote();
    RunPendingHotKey();
}

void COptionsOeView::OnContractQuote()
{
    if (!m_awaitContractQuote || !ContractQuote() || !m_pendingContract.isEmpty()) return;
    m_awaitContractQuote = false;
    // What the opener, a link or the restored section gave has served its contract, a price too:
    // later contracts and underlyings take the window's defaults.
    m_prefilled = false;
    if (!std::exchange(m_pricePreset, false) && !m_pendingHotKey && m_deskRecordId <= 0 &&
        !OoeSettings().m_OoeSymAcctChg)
        PrefillPrice();
}

void COptionsOeView::PresetClickedPrice(bool bid, double price, char16_t exchange)
{
    m_presetSide = JoinTakeSide(bid);
    m_presetPrice = price;
    const QString name = ExchangeName(exchange);
    m_presetDestination = Combo(IdcOoeDest)->FindStringExact(-1, name) >= 0 ? name : QString();
    // The click gave no account, time in force or quantity: those are the defaults.
    m_openDestination = m_presetDestination;
    m_openAccount.clear();
    m_openTif.clear();
    m_openQty = 0;
    m_prefilled = true;
}

bool COptionsOeView::ApplyPresets()
{
    const bool priced = m_presetPrice > 0;
    if (!m_presetSide.isEmpty()) HighlightSide(CanonicalSide(m_presetSide));
    if (const int dest = m_presetDestination.isEmpty() ? -1 : Combo(IdcOoeDest)->FindStringExact(-1, m_presetDestination);
        dest >= 0)
        Combo(IdcOoeDest)->SetCurSel(dest);
    m_presetDestination.clear();
    if (!m_presetAccount.isEmpty()) Combo(IdcOoeAccount)->SetWindowText(m_presetAccount);
    if (m_presetQty > 0) SetDlgItemText(IdcOoeQty, QString::number(m_presetQty));
    if (priced) SetDlgItemText(IdcOoePrice, FormatDoubleGrouped(m_presetPrice, false));
    m_presetSide.clear();
    m_presetAccount.clear();
    m_presetQty = 0;
    m_presetPrice = 0;
    return priced;
}

void COptionsOeView::ShowPrimaryMarket()
{
    COptionsOeStatusBar* bar = m_frame.StatusBar();
    if (!bar || !bar->IsCreated() || m_underlying.isEmpty()) return;
    const CQuoteInfo* quote = GlobalCache().FindQuoteInfo(m_underlying, u'*');
    if (!quote) return;
    // The record's exchange; a composite record (no exchange of its own) names its listing one.
    char exchange = quote->m_Exch;
    if (exchange == 0 || exchange == '*') exchange = quote->m_ListingExch;
    bar->ShowPrimaryMarket(exchange == 0 || exchange == '*' ? QString() : QString(QLatin1Char(exchange)));
}

bool COptionsOeView::ShowAnsweredUnderlying(const CQuoteRplyMsg& reply)
{
    const CQuoteItem* first = reply.ItemCount() > 0 ? &reply.Items().front() : nullptr;
    if (!first || reply.m_Level != 1 || !reply.m_Underlying.isEmpty() || m_underlying.isEmpty()) return false;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_underlying, root, shareClass);
    if (first->m_Instrument == 'O' || first->m_Symbol != root) return false;
    TakeQuoteEntitlement(UnderlyingQuote, first->m_QuoteService);
    // The symbol the server answers goes into the recent list, never a text typed since.
    m_symbolCombo.SetWindowText(first->m_Symbol);
    if (CEdit* edit = m_symbolCombo.GetEditWnd(); edit && SymbolFieldHasFocus()) {
        edit->SetSel(0, -1);
        edit->ScrollCaret();
    }
    m_symbolCombo.AddRecentSymbol();
    UpdateSymbolColors();
    return true;
}

void COptionsOeView::OnQuoteReply(const CQuoteRplyMsg& reply)
{
    ShowPrimaryMarket();
    // The underlying's own quote: its option list is asked for now (the window has none yet).
    if (ShowAnsweredUnderlying(reply) && !m_noChain &&
        (std::exchange(m_chainAfterUnderlying, false) || (Combo(IdcOoeExpiration)->GetCount() == 0 && !Chain())))
        RequestChain(m_underlying);
    if (m_awaitUnderlyingQuote && reply.m_Underlying.isEmpty() && reply.m_Level == 1 && reply.ItemCount() > 0 &&
        GlobalCache().FindQuoteInfo(m_underlying, u'*'))
        OnUnderlyingQuote();
    if (!m_underlying.isEmpty() && reply.m_Underlying == m_underlying && Combo(IdcOoeExpiration)->GetCount() == 0) {
        m_chainOf.clear(); // the series as this list has them
        FillExpirations();
        return;
    }
    if (m_contract.isEmpty()) return;
    if (const CQuoteItem* first = reply.ItemCount() > 0 ? &reply.Items().front() : nullptr;
        first && reply.m_Level == 1 && reply.m_Underlying.isEmpty() && first->m_Symbol == m_contract)
        TakeQuoteEntitlement(OptionQuote, first->m_QuoteService);
    const CQuoteInfo* quote = ContractQuote();
    // A contract asked for by its symbol: its record names the underlying, whose list then shows
    // the contract's terms (the same underlying's too: its lists are chosen anew).
    if (quote && !m_pendingContract.isEmpty() && !quote->m_Underlying.isEmpty()) {
        const QString contract = m_pendingContract;
        SubscribeContract(m_contract, false);
        m_contract.clear();
        m_pendingContract = contract;
        SetUnderlying(quote->m_Underlying, false, false, true);
        return;
    }
    ShowContractQuote();
    ShowUnderlyingQuote();
    if (m_takingContract) {
        m_replyWhileTaking = true;
        return;
    }
    OnContractQuote();
    RunPendingHotKey();
}

void COptionsOeView::OnQuoteUpdate(const QString& symbol)
{
    // The bars are drawn on the window's 125 ms tick: any number of quotes, one redraw.
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    if (!m_contract.isEmpty() && root == m_contract) m_optionQuoteChanged = true;
    if (root == m_underlying) m_underlyingQuoteChanged = true;
}

void COptionsOeView::OnQuoteTick()
{
    if (std::exchange(m_underlyingQuoteChanged, false)) {
        ShowPrimaryMarket();
        ShowUnderlyingQuote();
    }
    if (std::exchange(m_optionQuoteChanged, false)) ShowContractQuote();
}

void COptionsOeView::ShowContractQuote()
{
    UpdateSymbolColors();
    const CQuoteInfo* q = ContractQuote();
    const bool shown = q && !m_pendingContract.isEmpty() ? false : q != nullptr;
    ShowQuoteBar(OptionQuote, shown ? q : nullptr);
    if (shown)
        UpdateGreeksBar(false);
    else
        ClearGreeksBar();
}

QString COptionsOeView::GreekText(int item, const CQuoteInfo& q) const
{
    const CNumberFormat& f = NumberFormat();
    QString number;
    switch (item) {
    case 1: number = f.FormatAmount(q.m_delta, 3); break;
    case 2: number = f.FormatAmount(q.m_gamma, 3); break;
    case 3: number = f.FormatAmount(q.m_theta, 3); break;
    case 4: number = f.FormatAmount(q.m_vega, 3); break;
    case 5: number = f.FormatAmount(q.m_rho, 3); break;
    case 6: number = f.FormatAmount(q.m_theoPrice, 3); break;
    case 7: number = f.FormatAmount(q.m_impliedVol * 100, 2); break;
    case 8: number = FormatMoney(PositionDelta(q), false, true); break;
    case 9: number = FormatPriceDecimals(q.m_change, m_look->decimals, false, f.m_numberSettings.minPrecision); break;
    default: return {};
    }
    return COoeGreekBarDlg::GetGreekName(item) + u' ' + number;
}

void COptionsOeView::OnHistoryButton()
{
    // The click that took the activation from the open list only closes it.
    if (SteadyClock::NowMSecs() - m_historyClosedAt < 251) return;
    COoeHistoryDlg::Open(m_frame);
}

bool COptionsOeView::OnGreeksBarSetup()
{
    COoeGreekBarDlg dlg(m_greeksBarItems, &m_frame);
    if (dlg.DoModal() != IDOK) return false;
    LayoutGreeksBar();
    ShowContractQuote();
    return true;
}

qint32 COptionsOeView::Position() const
{
    if (m_contract.isEmpty()) return 0;
    return GlobalCache().GetPositionQty(Combo(IdcOoeAccount)->GetWindowText().trimmed(), m_contract, 'O', false);
}

double COptionsOeView::PositionDelta(const CQuoteInfo& q) const
{
    // The position's delta in shares (contracts times the shares each deliverable), in the
    // position account's currency.
    const QString account = Combo(IdcOoeAccount)->GetWindowText().trimmed();
    return double(Position()) * std::max(q.SharesPerContract(), 1) * q.m_delta *
           TradeListTexts::AcctFxRate(m_contract, account, {});
}

void COptionsOeView::OnPositionChanged()
{
    const qint32 p = Position();
    // The greeks bar's position delta follows the position.
    UpdateGreeksBar(true);
    if (COptionsOeStatusBar* bar = m_frame.StatusBar(); bar && bar->IsCreated()) bar->UpdatePositionPane(p);
}

// ----------------------------------------------------------------------------- sending

void COptionsOeView::HighlightSide(const QString& side)
{
    // The side buttons are toggles only in the Single mode.
    if (OoeSettings().m_OoeButtonHilite != 3) return;
    m_highlighted = CanonicalSide(side);
    if (CComboBox* combo = Combo(IdcOoeSide))
        combo->SetCurSel(m_highlighted == QLatin1String("BUY") ? 0 : m_highlighted == QLatin1String("SELL") ? 1 : -1);
    PaintSideButtons();
    UpdateOpenCloseBox();
}

void COptionsOeView::PaintSideButtons()
{
    // Lit: BUY blue, SELL red, white text; both lit in the Both mode (1), the chosen one in Single (3).
    const int mode = OoeSettings().m_OoeButtonHilite;
    for (UINT id : {IdcOoeBuy, IdcOoeSell}) {
        CWnd* button = GetDlgItem(id);
        if (!button || !button->GetWidget()) continue;
        const bool buy = id == IdcOoeBuy;
        const bool lit = mode == 1 || (mode == 3 && !m_highlighted.isEmpty() &&
                                       buy == (m_highlighted == QLatin1String("BUY")));
        button->GetWidget()->setStyleSheet(lit ? (buy ? QStringLiteral("background:#0000ff;color:white")
                                                      : QStringLiteral("background:#ff0000;color:white"))
                                               : QString());
    }
}

OptionsOeOrder::Fields COptionsOeView::ReadFields() const
{
    OptionsOeOrder::Fields f;
    f.optionSymbol = m_contract;
    f.symbol = GetDlgItemText(IdcOoeSymbol);
    f.expiration = Combo(IdcOoeExpiration)->GetWindowText();
    f.strike = Combo(IdcOoeStrike)->GetWindowText();
    f.callPut = Combo(IdcOoeCallPut)->GetWindowText();
    ReadQuantity(f.qty);
    f.displayQty = Combo(IdcOoeDisplayQty)->GetWindowText().trimmed();
    f.price = GetDlgItemText(IdcOoePrice);
    f.tif = TifCode();
    f.account = Combo(IdcOoeAccount)->GetWindowText();
    f.dest = Combo(IdcOoeDest)->GetWindowText();
    const int oc = Combo(IdcOoeOpenClose)->GetCurSel();
    f.openClose = oc == 0 ? QStringLiteral("OPEN") : oc == 1 ? QStringLiteral("CLOSE") : QString();
    f.expanded = BarShown(ExpandedOrderBar);
    if (f.expanded) {
        // The words of the lists as the order takes them, whatever the trader's language shows.
        CComboBox* type = Combo(IdcOoePriceType);
        const QString typeText = type->IsWindowEnabled() ? type->GetWindowText() : QString();
        f.priceType = typeText == LoadResString(IdsOoePriceTypeNone) ? QString() : PriceWordCode(typeText);
        f.stopPrice =
            GetDlgItem(IdcOoeStopPrice)->IsWindowEnabled() ? ParsePriceText(GetDlgItemText(IdcOoeStopPrice)) : 0;
        CComboBox* swipe = Combo(IdcOoeSwipeList);
        f.swipeList = swipe->GetCurSel() <= 0 ? QStringLiteral("Default") : swipe->GetWindowText();
        f.currency = Combo(IdcOoeCurrency)->GetWindowText();
        f.aon = IsDlgButtonChecked(IdcOoeAon) != 0;
        f.covered = IsDlgButtonChecked(IdcOoeCovered) != 0;
    }
    return f;
}

bool COptionsOeView::ShowFieldError(quint32 text, UINT field)
{
    ShowMessageBox(&m_frame, LoadResString(text), LoadResString(IdsOoeCaption), MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(field == IdcOoeSide ? ShownSideControl() : field)) control->SetFocus();
    return false;
}

UINT COptionsOeView::ShownSideControl() const
{
    // The side box holds the side and is never shown: the trader picks a side with the side buttons.
    return OoeSettings().m_OoeSellOnLeft ? IdcOoeSell : IdcOoeBuy;
}

bool COptionsOeView::SendWithSide(const QString& side)
{
    const QString destText = Combo(IdcOoeDest)->GetWindowText().trimmed();
    const QStringList list = OoeSettings().m_OptMultiLists.value(destText);
    const bool fanOut = !list.isEmpty() && (StationRights().m_stationCfg.m_features[1] & 0x1);
    if (!fanOut) return SendOrder(side);
    bool all = true;
    const int limit = (StationRights().m_stationCfg.m_features[4] & 0x10) ? 4 : 999;
    int members = 0;
    for (const QString& d : list)
        if (!d.isEmpty()) ++members;
    m_multiDestinationSending = true;
    int taken = 0;
    CComboBox* dest = Combo(IdcOoeDest);
    for (const QString& d : list) {
        if (d.isEmpty()) continue;
        if (taken >= limit) break;
        ++taken;
        if (taken == members || taken == limit) m_multiDestinationSending = false;
        const int index = dest->FindStringExact(-1, d);
        if (index >= 0)
            dest->SetCurSel(index);
        else
            dest->SetWindowText(d);
        all = SendOrder(side) && all;
    }
    m_multiDestinationSending = false;
    if (OoeSettings().m_OoeAfterAction == 2) dest->SetCurSel(dest->FindStringExact(-1, destText));
    return all;
}

bool COptionsOeView::SendOrder(const QString& sideText)
{
    const QString side = CanonicalSide(sideText);
    OptionsOeOrder::Fields f = ReadFields();
    const CAcctItem* account = nullptr;
    if (const auto it = GlobalCache().m_accounts.find(f.account.trimmed()); it != GlobalCache().m_accounts.end())
        account = it->second.get();
    if (const auto error = OptionsOeOrder::ValidateOrderFields(f, side, Position(), account))
        return ShowFieldError(error->text, error->field);
    if (!(account->m_Flags & OptionsOeOrder::AccountMarksOpenClose))
        Combo(IdcOoeOpenClose)->SetCurSel(f.openClose == QLatin1String("OPEN") ? 0 : f.openClose.isEmpty() ? -1 : 1);
    // The order needs the contract's terms from its quote; until it is in, the send does nothing.
    CQuoteInfo* quote = ContractQuote();
    if (!quote) return false;
    const CSettingsStore& s = OoeSettings();
    COrderMsg order;
    OptionsOeOrder::BuildOrder(order, f, side, *quote, IsCoveredSetting(s.m_OoeCovered));
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    checker.SetOrderPriceType(order, f.price.trimmed(), f.priceType, f.stopPrice, quote);
    if (!ConfirmAndSend(order, quote, f.price.trimmed())) return false;
    // The after-send rule only once the road took the order: a refused one keeps its fields; a
    // window working a desk order keeps them too.
    if (!m_multiDestinationSending) RunAfterSend(!BarShown(DeskBar));
    return true;
}

bool COptionsOeView::ConfirmAndSend(COrderMsg& order, CQuoteInfo* quote, const QString& priceShown)
{
    if (OoeSettings().m_OrderConfirm) {
        COrderConfirmDlg dlg(order, &m_frame, quote->m_CompanyName);
        if (DoModalDialog(dlg) != IDOK) return false;
    }
    // With the desk bar shown every order works a desk order: none chosen, nothing goes.
    if (BarShown(DeskBar)) {
        const COrderUpdateItem* desk = m_deskRecordId > 0 ? GlobalCache().FindOrder(m_deskRecordId) : nullptr;
        quint32 refusal = 0;
        if (!desk)
            refusal = IdsOoeNoDeskOrder;
        else if (desk->m_Sym != order.m_Sym)
            refusal = IdsOoeDeskSymbol;
        else if (desk->m_Side != order.m_Side)
            refusal = IdsOoeDeskSide;
        if (refusal) {
            ShowMessageBox(&m_frame, LoadResString(refusal), LoadResString(IdsOoeCaption), MB_ICONWARNING);
            if (CWnd* list = GetDlgItem(IdcOoeDeskOrder)) list->SetFocus();
            return false;
        }
        order.m_OrderFlags |= OptionsOeOrder::DeskLinkFlag;
        order.m_ParentRecordId = m_deskRecordId;
        if (const auto it = m_deskPrefill.find(m_deskRecordId); it != m_deskPrefill.end() && it->second.flag)
            order.m_OrderFlags |= OptionsOeOrder::DeskNoForwardFlag;
    }
    CWindowManager* manager = CWindowManager::Get();
    const QString sent = manager ? manager->SendOrder(order, &m_frame, quote, true) : QString();
    if (sent.isEmpty()) return false;
    // The side in the trader's language, as its button names it.
    const QString sideShown = LoadResString(IsBuySide(order.m_Side) ? IdsOoeBuy : IdsOoeSell);
    ShowMessage(LoadResString(IdsOoeSent)
                    .arg(QStringList({sideShown, QString::number(order.m_Qty), order.m_Sym, priceShown}).join(u' ')));
    return true;
}

void COptionsOeView::RunAfterSend(bool clearFields)
{
    switch (clearFields ? OoeSettings().m_OoeAfterAction : 2) {
    case 0:
        SetDlgItemText(IdcOoeOptionSymbol, QString());
        SetUnderlying(QString());
        break;
    case 1:
        SetDlgItemText(IdcOoeQty, QStringLiteral("0"));
        SetDlgItemText(IdcOoePrice, QString());
        HighlightSide(QString());
        break;
    case 3: ClearOrderFields(true); break;
    default: break;
    }
    if (CWnd* focus = GetDlgItem(OoeSettings().m_OoeAfterFocus == 1 ? IdcOoePrice : IdcOoeSymbol)) focus->SetFocus();
}

QString COptionsOeView::MessageText() const
{
    return m_messages.join(QStringLiteral("\r\n"));
}

void COptionsOeView::ShowMessage(const QString& text)
{
    // The status line shows the last; the window keeps a few before it.
    m_messages.append(text);
    if (m_messages.size() > 50) m_messages.removeFirst();
    if (COptionsOeStatusBar* bar = m_frame.StatusBar(); bar && bar->IsCreated())
        bar->ShowMessage(text, RGB(230, 230, 230));
}

// ---------------------------------------------------------------------------- hot keys

void COptionsOeView::RunHotKey(UINT id, bool send)
{
    if (send && m_pendingHotKey && m_pendingHotKeySend) return;
    const CHotKeyRow* found = GlobalHotKeyTable().FindRow(id);
    if (!found) return;
    // The trader's row stays as it is: what the key trims or resolves is the copy's.
    CHotKeyRow row = *found;
    if (row.Type == CHotKeyRow::TypeSpecial) {
        if (RunCancelAction(row.Action)) return;
        CComboBox* dest = Combo(IdcOoeDest);
        const int count = dest->GetCount();
        switch (row.Action) {
        case 27: BroadcastToLinkGroup(m_underlying, QString()); break;
        case 30: m_frame.FocusToSource(); break;
        // The quantity by the field's own step ("OptQtyInc", the position or the default quantity),
        // the price by one plain step of the options increments.
        case 48:
        case 49: m_qtyEdit.Step(row.Action == 48 ? 1 : -1, Position(), DefaultQuantity()); break;
        case 50:
        case 51:
            if (CPriceSpinCombo* price = PriceField()) price->GetEdit().Step(row.Action == 50 ? 1 : -1, true, false, false);
            break;
        case 52:
            if (count > 0) dest->SetCurSel((dest->GetCurSel() + 1) % count);
            break;
        case 53:
            if (count > 0) dest->SetCurSel(dest->GetCurSel() <= 0 ? count - 1 : dest->GetCurSel() - 1);
            break;
        default: OrderEntryWindowOps().RunHotKeyAction(row.Action, &m_frame); break;
        }
        return;
    }
    if (row.Type != CHotKeyRow::TypeOrder) return;
    if (row.IsAlgo) {
        ShowMessageBox(&m_frame, LoadResString(IdsOoeAlgoHotKey), LoadResString(IdsOoeInvalidHotKey), MB_ICONWARNING);
        return;
    }
    row.Symbol = row.Symbol.trimmed();
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(row.Symbol.toUpper(), root, shareClass);
    if (row.Symbol.isEmpty() && !m_contract.isEmpty()) {
        // A key naming no symbol is for no contract: a fill key empties the window and fills its
        // fields; a send key has nothing to send and no quote to wait for.
        if (send) return;
        m_pendingHotKey.reset();
        m_pendingHotKeySend = false;
        SetDlgItemText(IdcOoeSymbol, QString());
        SetUnderlying(QString());
        ApplyHotKey(row);
        return;
    }
    if (!CHotKeyRow::IsCurrentWord(row.Symbol) && root != m_contract) {
        m_pendingHotKey = std::make_unique<CHotKeyRow>(row);
        m_pendingHotKeySend = send;
        SetContract(root);
        return;
    }
    if (send)
        SendHotKeyOrder(row);
    else
        ApplyHotKey(row);
}

void COptionsOeView::SendHotKeyOrder(const CHotKeyRow& trader)
{
    CHotKeyRow row = trader;
    const auto isDefault = [](const QString& text) {
        return text.trimmed().isEmpty() || CHotKeyRow::IsDefaultWord(text);
    };
    const QString destination = CHotKeyRow::IsCurrentWord(row.Destination) ? Combo(IdcOoeDest)->GetWindowText().trimmed()
                                : isDefault(row.Destination)              ? DefaultDestination()
                                                                          : row.Destination.trimmed();
    const QStringList list = OoeSettings().m_OptMultiLists.value(destination);
    bool sent = false;
    if (!list.isEmpty() && (StationRights().m_stationCfg.m_features[1] & 0x1)) {
        // Empty entries count towards the station's limit of four.
        const qsizetype limit = (StationRights().m_stationCfg.m_features[4] & 0x10) ? 4 : 999;
        for (qsizetype i = 0; i < list.size() && i < limit; ++i)
            if (!list[i].trimmed().isEmpty()) sent = SendHotKeyOrderTo(row, list[i].trimmed()) || sent;
    } else {
        sent = SendHotKeyOrderTo(row, QString());
    }
    if (sent) RunAfterSend(!BarShown(DeskBar));
}

bool COptionsOeView::SendHotKeyOrderTo(CHotKeyRow& row, const QString& destinationGiven)
{
    CQuoteInfo* quote = ContractQuote();
    if (!quote || m_contract.isEmpty()) return false;
    const CSettingsStore& s = OoeSettings();
    const CStationCfg& station = StationRights().m_stationCfg;
    if (!(station.m_features[0] & (1u << 25))) row.RepeatCount = 1;
    if (row.RepeatCount > 1 && s.m_HkRepeatBox &&
        ShowMessageBox(&m_frame, LoadResString(IdsOoeHkRepeatText).arg(row.RepeatCount),
                       LoadResString(IdsOoeHkRepeatCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!(station.m_features[1] & 0x8000)) row.Currency = QStringLiteral("Default");
    const auto isDefault = [](const QString& text) {
        return text.trimmed().isEmpty() || CHotKeyRow::IsDefaultWord(text);
    };
    const auto resolve = [&isDefault](const QString& text, const QString& current, const QString& fallback) {
        return CHotKeyRow::IsCurrentWord(text) ? current.trimmed() : isDefault(text) ? fallback : text.trimmed();
    };
    const qint32 position = Position();
    // A count below 1 builds no order; the after-send rule still runs.
    bool sent = row.RepeatCount < 1;
    for (int i = 0; i < row.RepeatCount; ++i) {
        OptionsOeOrder::Fields f;
        f.optionSymbol = m_contract;
        f.dest = !destinationGiven.isEmpty()
                     ? destinationGiven
                     : resolve(row.Destination, Combo(IdcOoeDest)->GetWindowText(), DefaultDestination());
        f.account = resolve(row.Account, Combo(IdcOoeAccount)->GetWindowText(), DefaultAccount(f.dest));
        f.tif = resolve(row.Tif, TifCode(), OrderEntryOps().GetDestinationTif(f.dest, 'O'));
        qint32 fieldQty = 0;
        ReadQuantity(fieldQty);
        f.qty = OptionsOeHotKeys::Quantity(row.Action, row.Quantity, position, DefaultQuantity(), s.m_RoundUp, fieldQty)
                    .value_or(0);
        const QString side =
            OptionsOeHotKeys::Side(row.Action, position, HighlightedSide(), s.m_OoeButtonHilite == 3).value_or(QString());
        COrderMsg order;
        OptionsOeOrder::BuildOrder(order, f, side, *quote, false);
        if (side.isEmpty()) order.m_Side = 0;
        if (!CHotKeyRow::IsCurrentWord(row.Preference) && !row.Preference.trimmed().isEmpty())
            order.m_ExecBroker = row.Preference.trimmed();
        order.m_Currency = resolve(row.Currency, Combo(IdcOoeCurrency)->GetWindowText(),
                                   OrderEntryWindowOps().GetOrderCurrency(GlobalCache().FindQuoteInfo(m_underlying, u'*'), f.dest, 'O'));
        const bool buying = IsBuySide(order.m_Side);
        std::optional<OptionsOeHotKeys::DefaultPrice> defaultPrice;
        if (s.m_OoePriceDef)
            defaultPrice = OptionsOeHotKeys::DefaultPrice{buying ? s.m_OoeBuyPrice : s.m_OoeSellPrice,
                                                          buying ? s.m_OoeBuyInc : s.m_OoeSellInc,
                                                          buying ? s.m_OoeBuyStp : s.m_OoeSellStp};
        const OptionsOeHotKeys::OrderPrice price =
            OptionsOeHotKeys::RowPrice(row, GetDlgItemText(IdcOoePrice), defaultPrice);
        const QString typeText = price.type >= 1 && price.type <= 5 ? CHotKeyRow::PriceTypeName(price.type) : QString();
        if (const char letter = COrderEntryWindowOps::PriceTypeLetter(price.type))
            order.m_ExecInst = (order.m_ExecInst + QLatin1Char(' ') + QChar(QLatin1Char(letter))).trimmed();
        QString stopBase = row.StopPrice.trimmed();
        double stopOffset = row.StopOffset;
        if (CHotKeyRow::IsCurrentWord(stopBase)) {
            stopOffset = 0;
            ParsePriceOffset(GetDlgItemText(IdcOoeStopPrice).trimmed(), stopBase, stopOffset);
        }
        const double stopPrice = OrderRecordOps::ComputeRelativePrice(stopBase, stopOffset, quote);
        const QString priceText = FormatPriceOffset(price.text, price.offset);
        OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, priceText, typeText, stopPrice, quote);
        if (row.DisplayQty == CHotKeyRow::DisplayCurrent) {
            const QString shown = Combo(IdcOoeDisplayQty)->GetWindowText().trimmed();
            order.m_Display = shown == LoadResString(IdsOoeOrdrQty) ? order.m_Qty : shown.toInt();
        } else if (row.DisplayQty == CHotKeyRow::DisplayOrderQty) {
            order.m_Display = order.m_Qty;
        } else if (row.DisplayQty >= 0) {
            order.m_Display = row.DisplayQty;
        } else {
            // -2 and any other code: the order's own default, as if no display quantity were given.
            order.m_Display = COrderMsg().m_Display;
        }
        if (!(order.m_OrderFlags & 0x20000) && s.m_AutoTstp && (station.m_features[0] & 0x10000)) {
            order.m_OrderFlags |= 0x40000;
            order.m_TrailAmt = s.m_TrailAmt;
            order.m_TrailInc = s.m_TrailInc;
        }
        order.m_OpenClose = (buying && position < 0) || (!buying && position > 0) ? 'C' : 'O';
        const bool covered = BarShown(ExpandedOrderBar) ? IsDlgButtonChecked(IdcOoeCovered) != 0
                                                        : IsCoveredSetting(s.m_OoeCovered);
        order.m_CoverUncover = covered ? 'C' : 'U';
        const bool known = GlobalCache().m_accounts.count(order.m_Acct) != 0;
        if (const auto error = OptionsOeOrder::ValidateHotKeyOrder(order, known)) {
            ShowFieldError(error->text, error->field);
            return false;
        }
        if (!ConfirmAndSend(order, quote, priceText)) return false;
        sent = true;
    }
    return sent;
}

void COptionsOeView::RunPendingHotKey()
{
    if (!m_pendingHotKey || !ContractQuote() || !m_pendingContract.isEmpty()) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_pendingHotKey->Symbol.toUpper(), root, shareClass);
    if (root != m_contract) return;
    const std::unique_ptr<CHotKeyRow> row = std::move(m_pendingHotKey);
    const bool send = m_pendingHotKeySend;
    m_pendingHotKeySend = false;
    if (send)
        SendHotKeyOrder(*row);
    else
        ApplyHotKey(*row);
}

void COptionsOeView::ApplyHotKey(const CHotKeyRow& row)
{
    const auto choose = [this](UINT id, const QString& text) {
        CComboBox* combo = Combo(id);
        const int index = combo->FindStringExact(-1, text);
        if (index >= 0)
            combo->SetCurSel(index);
        else if (id == IdcOoeAccount)
            combo->SetWindowText(text);
        else
            combo->SetCurSel(-1);
    };
    // "Default" (or nothing) is the window's default destination and account and the destination's
    // time in force, never what the fields showed before.
    const auto isDefault = [](const QString& text) {
        return text.trimmed().isEmpty() || CHotKeyRow::IsDefaultWord(text);
    };
    if (!CHotKeyRow::IsCurrentWord(row.Destination))
        choose(IdcOoeDest, isDefault(row.Destination) ? DefaultDestination() : row.Destination.trimmed());
    const QString destination = Combo(IdcOoeDest)->GetWindowText();
    if (!CHotKeyRow::IsCurrentWord(row.Tif))
        choose(IdcOoeTif, ShownTif(isDefault(row.Tif) ? OrderEntryOps().GetDestinationTif(destination, 'O')
                                                      : row.Tif.trimmed()));
    // Without the station's currencies a key's currency is the destination's.
    const QString currency =
        (StationRights().m_stationCfg.m_features[1] & 0x8000) ? row.Currency : QStringLiteral("Default");
    if (CComboBox* box = Combo(IdcOoeCurrency); box && !CHotKeyRow::IsCurrentWord(currency)) {
        const QString text = isDefault(currency) ? OrderEntryWindowOps().GetOrderCurrency(
                                                       GlobalCache().FindQuoteInfo(m_underlying, u'*'), destination, 'O')
                                                 : currency.trimmed();
        box->SetCurSel(-1);
        if (!text.isEmpty()) box->SetCurSel(box->FindStringExact(-1, text));
    }
    if (!CHotKeyRow::IsCurrentWord(row.Account))
        choose(IdcOoeAccount, isDefault(row.Account) ? DefaultAccount(destination) : row.Account.trimmed());
    // The position of the account now shown (its pane, the greeks and the title).
    UpdatePosition(false, false);
    const qint32 position = Position();
    if (const auto side =
            OptionsOeHotKeys::Side(row.Action, position, HighlightedSide(), OoeSettings().m_OoeButtonHilite == 3))
        HighlightSide(*side);
    if (const auto qty =
            OptionsOeHotKeys::Quantity(row.Action, row.Quantity, position, DefaultQuantity(), OoeSettings().m_RoundUp))
        SetDlgItemText(IdcOoeQty, QString::number(*qty));
    // The display quantity by its code: -3 leaves it, -2 the destination's, -1 the order's, else the number.
    if (row.DisplayQty == CHotKeyRow::DisplayDefault)
        ApplyDestinationDisplayQuantity(destination);
    else if (row.DisplayQty == CHotKeyRow::DisplayOrderQty)
        Combo(IdcOoeDisplayQty)->SetWindowText(LoadResString(IdsOoeOrdrQty));
    else if (row.DisplayQty >= 0)
        Combo(IdcOoeDisplayQty)->SetWindowText(QString::number(row.DisplayQty));
    const bool buying = HighlightedSide() == QLatin1String("BUY");
    QString defaultPrice;
    if (OoeSettings().m_OoePriceDef)
        defaultPrice = FormatPriceOffset(buying ? OoeSettings().m_OoeBuyPrice : OoeSettings().m_OoeSellPrice,
                                         buying ? OoeSettings().m_OoeBuyInc : OoeSettings().m_OoeSellInc);
    if (auto price = OptionsOeHotKeys::PriceText(row, GetDlgItemText(IdcOoePrice), defaultPrice)) {
        // A price expression ("(Ask) + .05") is valued against the contract's quote.
        if (price->startsWith(u'(')) {
            if (const CQuoteInfo* quote = ContractQuote()) {
                const double value = OrderEntryWindowOps().EvalPriceText(*price, quote);
                if (value > 0) *price = FormatDoubleGrouped(value, false);
            }
        }
        SetDlgItemText(IdcOoePrice, ShownPriceWords(*price));
    }
    // The price type: the row's code, or with a default price the side's stop setting; a price taken
    // from the field's "(Current)" keeps none.
    CComboBox* types = Combo(IdcOoePriceType);
    const auto selectType = [types](int code) {
        if (types && code >= 1 && code <= 5) types->SetCurSel(types->FindStringExact(-1, ShownPriceWords(CHotKeyRow::PriceTypeName(code))));
    };
    if (types) types->SetCurSel(-1);
    const QString priceWord = row.Price.trimmed();
    if (CHotKeyRow::IsDefaultWord(priceWord)) {
        const int stop = buying ? OoeSettings().m_OoeBuyStp : OoeSettings().m_OoeSellStp;
        if (OoeSettings().m_OoePriceDef && (stop == 1 || stop == 2)) selectType(stop);
    } else if (!priceWord.contains(QLatin1String("(Current)"))) {
        selectType(row.PriceType);
    }
    // A stop-limit or trailing key's stop price, valued against the contract's quote.
    if (row.PriceType >= 3 && row.PriceType <= 5 && !CHotKeyRow::IsCurrentWord(row.StopPrice)) {
        QString stop = FormatPriceOffset(row.StopPrice.trimmed(), row.StopOffset);
        if (const CQuoteInfo* quote = ContractQuote(); quote && IsNumericPriceText(stop))
            stop = FormatDoubleGrouped(OrderEntryWindowOps().EvalPriceText(stop, quote), false);
        SetDlgItemText(IdcOoeStopPrice, stop);
    }
    if (CWnd* focus = GetDlgItem(IdcOoePrice)) focus->SetFocus();
}

bool COptionsOeView::ShowsContract() const
{
    if (GetDlgItemText(IdcOoeSymbol).trimmed().toUpper() != m_underlying ||
        GetDlgItemText(IdcOoeOptionSymbol) != m_contract)
        return false;
    CComboBox* expiration = Combo(IdcOoeExpiration);
    CComboBox* strike = Combo(IdcOoeStrike);
    const int cp = Combo(IdcOoeCallPut)->GetCurSel();
    if (m_contract.isEmpty())
        return expiration->GetWindowText().isEmpty() && strike->GetWindowText().isEmpty() && cp < 0;
    const CQuoteInfo* q = ContractQuote();
    return q && m_pendingContract.isEmpty() && cp >= 0 &&
           OptionsOeContracts::SameTerms(*q, expiration->GetWindowText(), strike->GetWindowText(),
                                         cp == 0 ? 'C' : 'P');
}

void COptionsOeView::UpdateSymbolColors()
{
    if (!Combo(IdcOoeExpiration) || !Combo(IdcOoeStrike) || !Combo(IdcOoeCallPut)) return;
    const bool shown = ShowsContract();
    const COLORREF back = GetDarkThemeColor(shown ? 5 : 13), text = GetDarkThemeColor(shown ? 8 : 14);
    if (back == m_symbolBack && text == m_symbolText) return;
    m_symbolBack = back;
    m_symbolText = text;
    // The enabled look only: a field turned off (a desk order worked, NoChain) keeps the look of one
    // turned off.
    for (UINT id : {IdcOoeSymbol, IdcOoeExpiration, IdcOoeStrike, IdcOoeCallPut}) {
        CWnd* field = GetDlgItem(id);
        QWidget* w = field ? field->GetWidget() : nullptr;
        if (!w) continue;
        QPalette pal = w->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
                pal.setColor(group, role, QColorFromRef(back));
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                pal.setColor(group, role, QColorFromRef(text));
        }
        w->setPalette(pal);
        w->update();
    }
}

bool COptionsOeView::TransmitHighlighted()
{
    const auto refuse = [this](quint32 text) {
        ShowMessageBox(&m_frame, LoadResString(text), LoadResString(IdsOoeCaption), MB_ICONWARNING);
        return false;
    };
    if (m_underlying.isEmpty()) return refuse(IdsOoeIncompleteOrder);
    // The symbol bar still shows the contract the window trades.
    if (m_contract.isEmpty() || !ShowsContract()) return refuse(IdsOoeInvalidContract);
    if (OoeSettings().m_OoeButtonHilite != 3 || HighlightedSide().isEmpty()) return false;
    SendWithSide(HighlightedSide());
    return true;
}

bool COptionsOeView::PreTranslateMessage(MSG* pMsg)
{
    // Backspace in the symbol field starts a new symbol: the field is emptied, the key goes on.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_BACK && IsKeyIn(*pMsg, IdcOoeSymbol))
        SetDlgItemText(IdcOoeSymbol, QString());
    // The trader's hot keys come before the window's own keys (Enter, Ctrl+Tab, the keypad).
    // The keypad's quantity keys (QuickOeQty) come before Enter and the window keys: Ctrl with the
    // keypad's 4 or 6 is a quantity, not the next window.
    if (m_frame.TranslateEscape(*pMsg) || m_frame.TranslateHotKeys(pMsg) || TranslateQuickOeKeypad(*pMsg) ||
        TranslateKey(*pMsg) || m_frame.TranslateWindowKeys(pMsg) || TranslateKeypadQty(*pMsg) ||
        TranslateLetter(*pMsg) || TranslateSpinKey(*pMsg))
        return true;
    return CFormView::PreTranslateMessage(pMsg);
}

bool COptionsOeView::SymbolFieldHasFocus() const
{
    const QWidget* field = m_symbolCombo.GetWidget();
    const QWidget* focus = QApplication::focusWidget();
    return field && focus && (focus == field || field->isAncestorOf(focus));
}

bool COptionsOeView::IsKeyIn(const MSG& msg, UINT id) const
{
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    const QWidget* w = target ? target->GetWidget() : nullptr;
    CWnd* c = GetDlgItem(id);
    return c && c->GetWidget() && w && (c->GetWidget() == w || c->GetWidget()->isAncestorOf(w));
}

namespace {

// The shared keypad quantity keys on the form's quantity field.
class COoeQtyKeyFields : public COrderEntryWindowOps::IOrderEntryKeyFields {
public:
    explicit COoeQtyKeyFields(COptionsOeView& view) : m_view(view) {}
    QString QuantityText() const override { return m_view.GetDlgItemText(IdcOoeQty); }
    void SetQuantityText(const QString& text) override { m_view.SetDlgItemText(IdcOoeQty, text); }
    void SetPriceText(const QString& text) override { m_view.SetDlgItemText(IdcOoePrice, text); }
    void StepPrice(int, bool, bool) override {}
    bool CanStepPrice() override { return false; }
    void SendOrder() override { m_view.TransmitHighlighted(); }

private:
    COptionsOeView& m_view;
};

} // namespace

bool COptionsOeView::TranslateQuickOeKeypad(const MSG& msg)
{
    const CSettingsStore& s = OoeSettings();
    if (msg.message != WM_KEYDOWN || !s.m_NumPadQty || !s.m_QuickOeQty || IsKeyIn(msg, IdcOoeDisplayQty) ||
        !Edit(IdcOoeQty))
        return false;
    COoeQtyKeyFields fields(*this);
    return OrderEntryWindowOps().HandleKeypadQty(msg.message, msg.wParam, msg.lParam, fields);
}

bool COptionsOeView::TranslateKeypadQty(const MSG& msg)
{
    const CSettingsStore& s = OoeSettings();
    if (msg.message != WM_KEYDOWN || !s.m_NumPadQty || IsKeyIn(msg, IdcOoeDisplayQty)) return false;
    CEdit* qty = Edit(IdcOoeQty);
    if (!qty) return false;
    if (s.m_QuickOeQty) {
        if (msg.wParam == VK_CONTROL && s.m_ExactQty) {
            qty->SetWindowText(QString());
            return true;
        }
    }
    if (msg.wParam < VK_NUMPAD0 || msg.wParam > VK_NUMPAD9) return false;
    const int digit = int(msg.wParam - VK_NUMPAD0);
    if (s.m_QuickOeQty) {
        if (s.m_ExactQty && Keys::IsKeyDown(VK_CONTROL))
            qty->SetWindowText(qty->GetWindowText() + QString::number(digit));
        else
            qty->SetWindowText(OrderEntryWindowOps().KeypadQtyText(digit ? digit : 10, false));
        return true;
    }
    if (IsKeyIn(msg, IdcOoeQty)) return false;
    qty->SetWindowText(QString::number(digit));
    qty->SetFocus();
    qty->SetSel(1, 1);
    return true;
}

bool COptionsOeView::TranslateLetter(const MSG& msg)
{
    if (msg.message != WM_CHAR || !OoeSettings().m_AlphaSym || !QChar(char16_t(msg.wParam)).isLetter()) return false;
    const UINT from = IsKeyIn(msg, IdcOoeQty) ? UINT(IdcOoeQty) : IsKeyIn(msg, IdcOoePrice) ? UINT(IdcOoePrice) : 0u;
    CWnd* symbol = GetDlgItem(IdcOoeSymbol);
    if (!from || !symbol || !symbol->IsWindowEnabled()) return false;
    m_letterField = from;
    symbol->SetFocus();
    symbol->SetWindowText(QString(QChar(char16_t(msg.wParam))));
    if (CEdit* edit = Edit(IdcOoeSymbol)) edit->SetSel(99, 99);
    return true;
}

bool COptionsOeView::TranslateSpinKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_UP && msg.wParam != VK_DOWN)) return false;
    CSpinButtonCtrl* spin = IsKeyIn(msg, IdcOoeQty)         ? &m_qtySpin
                            : IsKeyIn(msg, IdcOoeStopPrice) ? &m_stopSpin
                                                            : nullptr;
    if (!spin || !spin->IsWindowEnabled()) return false;
    spin->Step(msg.wParam == VK_UP ? 1 : -1);
    return true;
}

bool COptionsOeView::TranslateKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN) return false;
    if (msg.lParam & 0x40000000) return true; // a held Enter sends once
    const auto is = [this, &msg](UINT id) { return IsKeyIn(msg, id); };
    const CSettingsStore& s = OoeSettings();
    const bool keypad = (quint32(msg.lParam) & Keys::ExtendedKeyBit) != 0;
    if (keypad && !s.m_TransmitKey) return false;
    const bool contractField = is(IdcOoeSymbol) || is(IdcOoeExpiration) || is(IdcOoeStrike) || is(IdcOoeCallPut);
    if (keypad || Keys::IsKeyDown(VK_CONTROL) || (s.m_EnterXmit && !(s.m_EnterXmitSymbol && contractField))) {
        TransmitHighlighted();
        return true;
    }
    if (is(IdcOoeSymbol)) {
        // A letter moved here from the quantity or the price is an underlying; otherwise the
        // Sym and Under buttons say what the text is.
        const UINT back = std::exchange(m_letterField, 0u);
        const QString text = GetDlgItemText(IdcOoeSymbol);
        if (back || UnderMode()) {
            SetUnderlying(text, false, true);
            if (CWnd* next = GetDlgItem(back ? back : UINT(IdcOoeExpiration))) {
                next->SetFocus();
                if (back) next->SendMessage(EM_SETSEL, 0, -1);
            }
        } else if (!text.trimmed().isEmpty()) {
            SetContract(text, true);
        }
        return true;
    }
    // Enter in a contract list takes the contract its terms name.
    if (is(IdcOoeExpiration) || is(IdcOoeStrike) || is(IdcOoeCallPut)) {
        if (is(IdcOoeExpiration))
            OnExpirationChosen();
        else
            OnStrikeOrTypeChosen();
        return true;
    }
    if (is(IdcOoeBuy) || is(IdcOoeSell)) {
        const QString side = is(IdcOoeBuy) ? QStringLiteral("BUY") : QStringLiteral("SELL");
        HighlightSide(side);
        SendWithSide(side);
        return true;
    }
    if (is(IdcOoeSend)) {
        SendWithSide(HighlightedSide());
        return true;
    }
    return false;
}

// ------------------------------------------------------------- defaults and prefills

QString COptionsOeView::DefaultDestination() const
{
    if (m_defaultDestination != QLatin1String("*")) return m_defaultDestination;
    return OrderEntryWindowOps().GetListingExchangeRoute(nullptr, 'O');
}

QString COptionsOeView::DefaultAccount(const QString& destination) const
{
    if (m_defaultAccount != QLatin1String("*")) return m_defaultAccount;
    return OrderEntryOps().GetDestAccount(destination, 'O');
}

qint32 COptionsOeView::DefaultQuantity() const
{
    const CSettingsStore& s = OoeSettings();
    return s.m_OoeUsePosAsDefQty ? std::abs(Position()) : std::abs(s.m_OoeDefQty);
}

QString COptionsOeView::DeriveOpenClose(const QString& side) const
{
    const qint32 p = Position();
    const QString open = LoadResString(IdsOoeOpen), close = LoadResString(IdsOoeClose);
    if (side == QLatin1String("BUY")) return p < 0 ? close : open;
    if (side == QLatin1String("SELL")) return p > 0 ? close : open;
    return p == 0 ? open : QString();
}

void COptionsOeView::UpdateOpenCloseBox()
{
    CComboBox* accounts = Combo(IdcOoeAccount);
    CComboBox* box = Combo(IdcOoeOpenClose);
    if (!accounts || !box) return;
    // The entry chosen from the list: typed text that names none is no account here.
    const int sel = accounts->GetCurSel();
    const QString account = sel >= 0 ? accounts->GetLBText(sel) : QString();
    const auto& map = GlobalCache().m_accounts;
    if (const auto it = map.find(account); !account.isEmpty() && it != map.end() && it->second) {
        if (!(it->second->m_Flags & OptionsOeOrder::AccountMarksOpenClose)) {
            box->SetCurSel(-1);
            box->EnableWindow(false);
            return;
        }
        box->EnableWindow(true);
    }
    if (!OoeSettings().m_OoePrefillOpenClose) return;
    const QString side = OoeSettings().m_OoeButtonHilite == 3 ? HighlightedSide() : QString();
    const QString text = DeriveOpenClose(side);
    box->SetCurSel(text.isEmpty() ? -1 : box->FindStringExact(-1, text));
}

void COptionsOeView::RepaintSideCombo()
{
    if (CComboBox* side = Combo(IdcOoeSide)) {
        side->Invalidate();
        side->UpdateWindow();
    }
}

void COptionsOeView::ApplyDestinationCurrency(const QString& destination)
{
    CComboBox* box = Combo(IdcOoeCurrency);
    if (!m_firstLoad || !box) return;
    box->SetCurSel(-1);
    const CQuoteInfo* underlying = m_underlying.isEmpty() ? nullptr : GlobalCache().FindQuoteInfo(m_underlying, u'*');
    const QString currency = OrderEntryWindowOps().GetOrderCurrency(underlying, destination, 'O');
    if (!currency.isEmpty()) box->SetCurSel(box->FindStringExact(-1, currency));
}

void COptionsOeView::ApplyDestinationDisplayQuantity(const QString& destination)
{
    CComboBox* box = Combo(IdcOoeDisplayQty);
    if (!m_firstLoad || !box) return;
    const CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(destination, 'O');
    const qint32 shown = record ? record->m_MaxFloor : -1;
    box->SetWindowText(shown < 0 ? LoadResString(IdsOoeOrdrQty) : QString::number(shown));
}

void COptionsOeView::ApplyOrderDefaults(const QString& destinationText)
{
    if (!m_firstLoad) return;
    const CSettingsStore& s = OoeSettings();
    CComboBox* dest = Combo(IdcOoeDest);
    const bool given = m_prefilled && destinationText.isEmpty() && !m_openDestination.isEmpty();
    const QString destination = !destinationText.isEmpty() ? destinationText
                                : given                    ? m_openDestination
                                                           : DefaultDestination();
    // A default the list does not hold leaves none chosen.
    const auto select = [](CComboBox* box, const QString& text) {
        if (box) box->SetCurSel(text.isEmpty() ? -1 : box->FindStringExact(-1, text));
    };
    if (destinationText.isEmpty()) select(dest, destination);
    select(Combo(IdcOoeTif), ShownTif(given && !m_openTif.isEmpty() ? m_openTif
                                                                    : OrderEntryOps().GetDestinationTif(destination, 'O')));
    ApplyDestinationDisplayQuantity(destination);
    ApplyDestinationCurrency(destination);
    if (CComboBox* account = Combo(IdcOoeAccount)) {
        const QString chosen = m_prefilled && !m_openAccount.isEmpty() ? m_openAccount : DefaultAccount(destination);
        if (const int index = account->FindStringExact(-1, chosen); index >= 0)
            account->SetCurSel(index);
        else if (!chosen.isEmpty())
            account->SetWindowText(chosen);
    }
    CheckDlgButton(IdcOoeCovered, IsCoveredSetting(s.m_OoeCovered) ? 1 : 0);
    if (!s.m_OoePrefillOpenClose) Combo(IdcOoeOpenClose)->SetCurSel(-1);
    OnAccountChanged();
}

void COptionsOeView::ClearOrderFields(bool withDefaults)
{
    HighlightSide(QString());
    for (UINT id : {IdcOoeOpenClose, IdcOoeTif, IdcOoeAccount, IdcOoeDest, IdcOoePriceType, IdcOoeCurrency})
        if (CComboBox* box = Combo(id)) box->SetCurSel(-1);
    // No swipe list chosen is the default one: the box says so.
    if (CComboBox* swipe = Combo(IdcOoeSwipeList)) swipe->SetCurSel(0);
    SetDlgItemText(IdcOoeQty, QStringLiteral("0"));
    SetDlgItemText(IdcOoePrice, QString());
    SetDlgItemText(IdcOoeStopPrice, QString());
    if (CComboBox* display = Combo(IdcOoeDisplayQty)) display->SetWindowText(LoadResString(IdsOoeOrdrQty));
    CheckDlgButton(IdcOoeAon, 0);
    CheckDlgButton(IdcOoeCovered, 0);
    if (!withDefaults) return;
    RepaintSideCombo();
    UpdateOpenCloseBox();
    ApplyOrderDefaults(QString());
    PrefillPrice();
}

void COptionsOeView::PrefillPrice()
{
    if (!m_firstLoad) return;
    SetDlgItemText(IdcOoePrice, QStringLiteral("0"));
    const CSettingsStore& s = OoeSettings();
    if (s.m_OoePriceDef) {
        const CQuoteInfo* quote = ContractQuote();
        const QString buyText = FormatPriceOffset(s.m_OoeBuyPrice, s.m_OoeBuyInc);
        const QString sellText = FormatPriceOffset(s.m_OoeSellPrice, s.m_OoeSellInc);
        QString text;
        int type = 0;
        if (m_highlighted == QLatin1String("BUY")) {
            text = buyText;
            type = s.m_OoeBuyStp;
        } else if (m_highlighted == QLatin1String("SELL")) {
            text = sellText;
            type = s.m_OoeSellStp;
        } else if (buyText == sellText && s.m_OoeBuyStp == s.m_OoeSellStp) {
            text = buyText;
            type = s.m_OoeBuyStp;
        } else if (quote) {
            // The sides want different prices and none is chosen: the contract's own last price.
            text = quote->m_LastPrice > 0    ? LoadResString(IDS_WORD_LAST_PAREN)
                   : quote->m_ClosePrice > 0 ? LoadResString(IDS_WORD_YCLO_PAREN)
                                             : QString();
        }
        if (CComboBox* types = Combo(IdcOoePriceType)) {
            const QString name = type == 1 ? QStringLiteral("STP") : type == 2 ? QStringLiteral("S-STP") : QString();
            types->SetCurSel(name.isEmpty() ? -1 : types->FindStringExact(-1, ShownPriceWords(name)));
        }
        if (!text.isEmpty() && IsNumericPriceText(text)) {
            const double value = OrderEntryWindowOps().EvalPriceText(text, quote);
            text = FormatDoubleGrouped(value, false);
        }
        SetDlgItemText(IdcOoePrice, ShownPriceWords(text));
    }
    if (CPriceSpinCombo* price = PriceField();
        price && price->GetWidget() && price->GetWidget()->isAncestorOf(QApplication::focusWidget()))
        price->GetEdit().SetSel(0, -1);
}

void COptionsOeView::PrefillQuantity()
{
    if (!m_firstLoad) return;
    const qint32 qty = m_prefilled && m_openQty > 0 ? m_openQty : DefaultQuantity();
    SetDlgItemText(IdcOoeQty, QString::number(qty));
}

void COptionsOeView::OnAccountChanged()
{
    UpdateOpenCloseBox();
    UpdatePosition(false, true);
}

void COptionsOeView::OnPositionMessage()
{
    UpdatePosition(true, false);
}

void COptionsOeView::UpdatePosition(bool positionChanged, bool contractOrAccountChanged)
{
    OnPositionChanged();
    // "PosChg" 0 ("Update Side, Quantity, and Price fields") for a new position, "SymAcctChg" 0 for
    // another contract or account; a worked desk order keeps its own quantity.
    const CSettingsStore& s = OoeSettings();
    if (((positionChanged && s.m_OoePosChg == 0) || (contractOrAccountChanged && !s.m_OoeSymAcctChg)) &&
        !BarShown(DeskBar)) {
        PrefillQuantity();
        UpdateOpenCloseBox();
    }
    m_frame.UpdateTitle();
}

void COptionsOeView::OnUnderlyingQuote()
{
    m_awaitUnderlyingQuote = false;
    if (m_pendingHotKey) return;
    if (m_deskRecordId > 0) {
        // Its own contract fills the fields once it has loaded (another contract's prefill waits).
        if (!m_deskPrefillPending) PrefillFromDeskOrder();
    } else if (OoeSettings().m_OoeSymAcctChg) {
        OnPositionChanged();
    } else {
        ApplyOrderDefaults(QString());
    }
}

void COptionsOeView::UpdateDeskOrderEntry(const COrderUpdateItem& order)
{
    CComboBox* combo = Combo(IdcOoeDeskOrder);
    if (!combo) return;
    int found = -1;
    for (int i = 0; i < combo->GetCount() && found < 0; ++i)
        if (qint32(combo->GetItemData(i)) == order.m_RecordId) found = i;
    if (found < 0) return;
    const int selected = combo->GetCurSel();
    combo->DeleteString(found);
    if (order.m_LvsQty > 0) {
        const int index = combo->AddString(DeskOrderText(order));
        combo->SetItemData(index, quintptr(order.m_RecordId));
        combo->SetCurSel(selected);
        return;
    }
    if (found != selected) return;
    // The order worked is done: the window lets it go and empties itself.
    m_deskRecordId = 0;
    combo->SetCurSel(-1);
    SetDlgItemText(IdcOoeOptionSymbol, QString());
    SetUnderlying(QString());
}

void COptionsOeView::OnClear()
{
    if (OoeSettings().m_OoeClearAction != 0) {
        ClearOrderFields(true);
    } else {
        SetDlgItemText(IdcOoeOptionSymbol, QString());
        SetUnderlying(QString(), true, true);
    }
    if (CWnd* symbol = GetDlgItem(IdcOoeSymbol)) symbol->SetFocus();
}

void COptionsOeView::PlaceSideButtons()
{
    CWnd* buy = GetDlgItem(IdcOoeBuy);
    CWnd* sell = GetDlgItem(IdcOoeSell);
    if (!buy || !sell || !buy->GetWidget() || !sell->GetWidget()) return;
    if (m_sideButtonPlaces[0].isNull())
        m_sideButtonPlaces = {buy->GetWidget()->geometry(), sell->GetWidget()->geometry()};
    const bool swap = OoeSettings().m_OoeSellOnLeft;
    // Only x moves: the bars' layout owns y.
    const auto place = [](QWidget* w, const QRect& r) { w->move(r.x(), w->y()); };
    place(buy->GetWidget(), m_sideButtonPlaces[swap ? 1 : 0]);
    place(sell->GetWidget(), m_sideButtonPlaces[swap ? 0 : 1]);
}

void COptionsOeView::BroadcastToLinkGroup(const QString& symbol, const QString& text)
{
    if (m_frame.GetLinkGroup() <= 0) return;
    if (CWindowManager* manager = CWindowManager::Get())
        manager->BroadcastLinkedSymbol(symbol, text, m_frame.GetLinkGroup(), nullptr, &m_frame);
}
