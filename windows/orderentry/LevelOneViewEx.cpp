/*
 * Runs the expanded order form on top of CLevelOneForm: it keeps dependent fields consistent, adds
 * checks and copies the extra fields into the order. Destination, price type and time in force
 * drive the rest: their handlers reset or enable the second price, the good-till date, AON and
 * currency, and idle updates set the enabled states again. When sending, the base calls the
 * Validate and Accepts overrides, FillOwnFields and SetPriceType, so these rely on what the
 * handlers left in the controls. The frame supplies the quote, presets and list contents, and most
 * code that uses it copes with a null m_frame.
 */
#include "windows/orderentry/LevelOneViewEx.h"

#include <QDateTimeEdit>
#include <QWidget>

#include "app/settings/SettingsStore.h"
#include "controls/OeFormWindow.h"
#include "controls/OrderDialogsIds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/ModalLoop.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OeOrderAttributes.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

namespace {
// Compared exactly with the destination field. This destination takes neither a price type nor a
// second price, and it changes the meaning of the price label.
const QString kLevelOneExSwipe = QStringLiteral("SWIPE");
// The only real destination that takes a good-till date.
const QString kLevelOneExGtdDest = QStringLiteral("BVMF");
// Upper limit of the wait in UpdateTraderList, in milliseconds; the drop-down opens without new
// names once it runs out.
constexpr int kLevelOneExTraderWaitMs = 5000;

// Accepts the word as the station displays it and in English, so a field filled either way is
// recognised. The comparison is exact: case and surrounding blanks count.
bool LevelOneExIsWord(const QString& text, ComboWord word)
{
    return text == ComboWordText(word) || text == QLatin1String(word.english);
}

// The price text holds a number or a relative price ("(", ")", a digit or the decimal separator).
bool LevelOneExHasNumber(const QString& text)
{
    // The locale's separator and the plain point both count, so "12,5" and "12.5" pass under a
    // comma locale. An empty text or one of letters alone gives false.
    const QChar point = QLocale().decimalPoint().at(0);
    for (QChar c : text)
        if (c == u'(' || c == u')' || c.isDigit() || c == point || c == u'.') return true;
    return false;
}
} // namespace

// The creation time is taken once and kept: it is the date the good-till field returns to whenever
// the time in force is not GTD.
CLevelOneViewEx::CLevelOneViewEx() : CLevelOneForm(IddLevelOneViewEx), m_created(WallClock::Now()) {}

// Ties each member to its dialog control by id. The rest of the class works through these members,
// so a control added to the dialog needs its line here as well.
void CLevelOneViewEx::SubclassOwnControls()
{
    m_trader.SubclassDlgItem(IdcL1Trader, this);
    m_commission.SubclassDlgItem(IdcL1Commission, this);
    m_pref.SubclassDlgItem(IdcL1Pref, this);
    m_stopPrice.SubclassDlgItem(IdcL1StopPrice, this);
    m_tif.SubclassDlgItem(IdcL1Tif, this);
    m_currency.SubclassDlgItem(IdcL1Currency, this);
    m_priceType.SubclassDlgItem(IdcL1PriceType, this);
    m_aon.SubclassDlgItem(IdcL1Aon, this);
    m_dni.SubclassDlgItem(IdcL1Dni, this);
    m_dnr.SubclassDlgItem(IdcL1Dnr, this);
    m_solicited.SubclassDlgItem(IdcL1Solicited, this);
    m_tPlusOne.SubclassDlgItem(IdcL1TPlusOne, this);
    m_stopSpin.SubclassDlgItem(IdcL1StopSpin, this);
    m_gtdDate.SubclassDlgItem(IdcL1GtdDate, this);
}

void CLevelOneViewEx::OnInitialUpdate()
{
    // The base sets up the shared controls first; the lines below refill the side list and add the
    // form's own contents.
    CLevelOneForm::OnInitialUpdate();
    const CStationCfg& station = StationRights().m_stationCfg;
    // The good-till date comes with the station's extended choices (the same bit offers "GTD").
    const bool extended = (station.m_regionFlags & CStationCfg::BmfFuturesRegionBit) != 0;
    m_gtdDate.ShowWindow(extended ? SW_SHOW : SW_HIDE);
    if (CWnd* label = GetDlgItem(IdcL1GtdLabel)) label->ShowWindow(extended ? SW_SHOW : SW_HIDE);
    m_side.FillSides(true);
    m_currency.FillCurrencies();
    m_currency.EnableWindow((station.m_features[1] & 0x8000) != 0);
    m_solicited.EnableWindow((station.m_features[0] & 0x40000000) != 0);
    // The spin's position is not the price. It starts in the middle of its range, which leaves
    // about 16383 steps in either direction, while the UDN_DELTAPOS handler moves the price text
    // itself.
    m_stopSpin.SetRange32(0, 32767);
    m_stopSpin.SetPos32(16383);
    m_gtdDate.SetTime(m_created);
    // Date and second price start disabled, matching a form without a time in force or price type.
    // OnTifChanged and OnPriceTypeChosen open them.
    m_gtdDate.EnableWindow(false);
    m_stopPrice.EnableWindow(false);
    m_stopSpin.EnableWindow(false);
    // This text stands for "no schedule named": FillOwnFields compares the field with the same
    // resource and sends an empty name for it.
    m_commission.AddString(LoadResString(IdsL1DefaultCommission));
    m_commission.SetCurSel(0);
    if (QWidget* w = m_aon.GetWidget()) w->setToolTip(LoadResString(OrderDialogsIds::IdsAllOrNone));
    if (QWidget* w = m_dni.GetWidget()) w->setToolTip(LoadResString(IdsL1DoNotIncrease));
    if (QWidget* w = m_dnr.GetWidget()) w->setToolTip(LoadResString(IdsL1DoNotReduce));
    // Both lists are filled by the frame, so without one they stay as they are.
    if (!m_frame) return;
    m_frame->FillPriceTypeCombo();
    m_frame->FillTifCombo();
}

void CLevelOneViewEx::MapOwnHandlers()
{
    MapCommand(IdcL1Expanded, [] {});
    // Tested again here although the update handler disables the button, because that state is
    // refreshed at idle time and a field may have changed since.
    MapCommand(IdcL1Quick, [this] {
        if (CanSwitchToQuick()) SwitchToQuick();
    });
    MapUpdateCommandUI(IdcL1Expanded, [](CCmdUI* ui) { ui->SetCheck(1); });
    MapUpdateCommandUI(IdcL1Quick, [this](CCmdUI* ui) {
        ui->SetCheck(0);
        ui->Enable(CanSwitchToQuick());
    });
    MapNotify(IdcL1PriceType, CBN_SELENDOK, [this] { OnPriceTypeChosen(); });
    MapNotify(IdcL1Tif, CBN_SELCHANGE, [this] { OnTifChanged(); });
    MapNotify(IdcL1Trader, CBN_DROPDOWN, [this] { UpdateTraderList(); });
    MapNotify(IdcL1Price, CBN_SELENDOK, [this] { OnPriceWordChosen(); });
    // A price type needs a numeric or relative price beside it. With "12.50" in the price field
    // the list is enabled; once the price is a word or empty, the next update disables it.
    MapUpdateCommandUI(IdcL1PriceType,
                       [this](CCmdUI* ui) { ui->Enable(!IsSwipe() && LevelOneExHasNumber(m_price.GetWindowText())); });
    // Shared by the second price and its spin so that the two cannot differ. It also covers
    // changes that bypass OnPriceTypeChosen, such as a destination change that clears the type.
    const auto stopEnabled = [this](CCmdUI* ui) { ui->Enable(!IsSwipe() && TakesStopLimitPrice()); };
    MapUpdateCommandUI(IdcL1StopPrice, stopEnabled);
    MapUpdateCommandUI(IdcL1StopSpin, stopEnabled);
    MapUpdateCommandUI(IdcL1StopLabel, [this](CCmdUI* ui) {
        const bool trailing = LevelOneExIsWord(m_priceType.GetWindowText(), ComboWords::TStp);
        ui->SetText(LoadResString(trailing ? IdsL1TrailIncrement : IdsL1StopLimitLabel));
    });
    // Steps the price text by the spin's delta. A result of 0 lets the spin's own position move
    // along.
    MapNotifyMsg(IdcL1StopSpin, UDN_DELTAPOS, [this](NMHDR* hdr, LRESULT* result) {
        const auto* ud = reinterpret_cast<NMUPDOWN*>(hdr);
        m_stopPrice.Step(ud->iDelta, true, false, true);
        *result = 0;
    });
}

// ---------------------------------------------------------------------------- fields and states

bool CLevelOneViewEx::IsSwipe()
{
    return m_dest.GetWindowText() == kLevelOneExSwipe;
}

// The types that use the second price field: the two stop limit types, and the trailing stop,
// which uses it as its increment.
bool CLevelOneViewEx::TakesStopLimitPrice()
{
    const QString type = m_priceType.GetWindowText();
    return LevelOneExIsWord(type, ComboWords::StpLmt) || LevelOneExIsWord(type, ComboWords::SStpLmt) ||
           LevelOneExIsWord(type, ComboWords::TStp);
}

bool CLevelOneViewEx::DestinationIsAllOrNone()
{
    return OeOrderAttributes::IsAllOrNoneDestination(m_dest.GetWindowText());
}

// SWIPE is tested first, so its label wins over whatever the price type says.
QString CLevelOneViewEx::PriceLabelText()
{
    if (IsSwipe()) return LoadResString(IdsL1ThruPriceDelta);
    const bool trailing = LevelOneExIsWord(m_priceType.GetWindowText(), ComboWords::TStp);
    return LoadResString(trailing ? IdsL1TrailAmount : IdsL1PriceLabel);
}

void CLevelOneViewEx::OnDestinationChanged()
{
    // The idle update disables both fields for SWIPE, so values left in them could no longer be
    // edited but would still be read when the order is built.
    if (IsSwipe()) {
        m_priceType.SetCurSel(-1);
        m_stopPrice.SetWindowText(QString());
    }
    UpdateAonFromDestination();
    SelectDestinationCurrency();
}

// The commission schedule follows the account; the trimmed text is used so that stray blanks do
// not spoil the lookup.
void CLevelOneViewEx::OnAccountChanged()
{
    if (!m_frame) return;
    m_frame->SelectCommissionForAccount(m_account.GetWindowText().trimmed());
    m_frame->UpdateContext(true, {}, {}, true);
}

// Overwrites the box in both directions: a tick made by hand is lost when the destination is not
// an all-or-none one.
void CLevelOneViewEx::UpdateAonFromDestination()
{
    m_aon.SetCheck(DestinationIsAllOrNone() ? 1 : 0);
}

void CLevelOneViewEx::SelectDestinationCurrency()
{
    // Cleared before the lookup, so a currency missing from the list leaves the field empty
    // instead of showing the previous destination's.
    m_currency.SetCurSel(-1);
    const CQuoteInfo* quote = m_frame ? m_frame->QuoteItem() : nullptr;
    const QString currency = OrderEntryWindowOps().GetOrderCurrency(quote, m_dest.GetWindowText(), 'E');
    const int index = m_currency.FindStringExact(-1, currency);
    if (index >= 0) m_currency.SetCurSel(index);
}

void CLevelOneViewEx::SelectDestinationTif()
{
    m_tif.SetCurSel(-1);
    // The frame's preset has priority; the destination's default is asked for when the preset is
    // empty. Either is a code, which ShownTif turns into the list's wording before the search.
    QString tif = m_frame ? m_frame->m_presetTif : QString();
    if (tif.isEmpty()) tif = OrderEntryOps().GetDestinationTif(m_dest.GetWindowText(), 'E');
    const int index = m_tif.FindStringExact(-1, ShownTif(tif));
    if (index >= 0) m_tif.SetCurSel(index);
    // Called directly so that the date field follows a selection made from code too.
    OnTifChanged();
}

void CLevelOneViewEx::OnTifChanged()
{
    // The enabled state of the date field doubles as a flag: FillOwnFields sends a good-till date
    // exactly when the field is enabled. Leaving GTD must therefore disable it, and also drops the
    // date picked.
    if (m_tif.GetWindowText() == QLatin1String("GTD")) {
        m_gtdDate.EnableWindow(true);
        return;
    }
    m_gtdDate.SetTime(m_created);
    m_gtdDate.EnableWindow(false);
}

void CLevelOneViewEx::OnPriceTypeChosen()
{
    const bool second = TakesStopLimitPrice();
    // A second price left from an earlier type would still count in AcceptsZeroPrice and
    // CanSwitchToQuick, so it goes when the type does not use it.
    if (!second) m_stopPrice.SetWindowText(QString());
    m_stopPrice.EnableWindow(second);
    m_stopSpin.EnableWindow(second);
}

void CLevelOneViewEx::OnPriceWordChosen()
{
    // A price with a number keeps its type. A word chosen from the list stands without one, so
    // type and second price are cleared, and the idle update then disables them.
    if (LevelOneExHasNumber(m_price.GetWindowText())) return;
    m_priceType.SetCurSel(-1);
    m_stopPrice.SetWindowText(QString());
}

// Fills the list when it is dropped down, from the cache if the account's stations are there.
// Otherwise it requests them and keeps handling messages until they arrive or the wait ends.
void CLevelOneViewEx::UpdateTraderList()
{
    // ResetContent empties the list, so the text is saved first and put back at the end, whether
    // or not the list contains it.
    const QString kept = m_trader.GetWindowText();
    m_trader.ResetContent();
    const QString account = m_account.GetWindowText().trimmed();
    if (!account.isEmpty() && m_frame) {
        const auto listed = [&account] { return OeFormWindow::CachedStationList(account) != nullptr; };
        // Accounts unknown to the cache are not requested, which spares the user the wait for a
        // mistyped one.
        if (!listed() && GlobalCache().m_accounts.contains(account)) {
            // Without a data connection nothing goes and nothing is waited for.
            if (OeFormWindow::RequestStationList(account, m_frame->ReceiverId())) {
                m_frame->m_traderListLoaded = false;
                // Ends on the frame's flag or on the cache entry, whichever comes first. The flag
                // is cleared before and after, so an old reply cannot end a later wait at once.
                PumpUntil([&] { return m_frame->m_traderListLoaded || listed(); }, kLevelOneExTraderWaitMs);
                m_frame->m_traderListLoaded = false;
            }
        }
        // The list may have come while the wait let other messages through.
        if (const QStringList* cached = OeFormWindow::CachedStationList(account))
            OeFormWindow::FillTraderList(m_trader, *cached);
    }
    m_trader.SetWindowText(kept);
}

// setTabOrder needs both widgets, so the chain is built when all three exist. The last box is
// returned so that the caller can continue the tab order from it.
CWnd* CLevelOneViewEx::OrderCheckBoxesTabOrder()
{
    if (m_aon.GetWidget() && m_dni.GetWidget() && m_dnr.GetWidget()) {
        QWidget::setTabOrder(m_aon.GetWidget(), m_dni.GetWidget());
        QWidget::setTabOrder(m_dni.GetWidget(), m_dnr.GetWidget());
    }
    return &m_dnr;
}

CWnd* CLevelOneViewEx::GetTabControl(int index)
{
    // These indexes belong to the expanded form; the base answers the others. For the boxes AON
    // alone has an index, since OrderCheckBoxesTabOrder chains DNI and DNR behind it.
    switch (index) {
    case 6: return &m_aon;
    case 7: return &m_priceType;
    case 8: return &m_stopPrice;
    case 9: return &m_tif;
    case 10: return &m_pref;
    case 19: return &m_trader;
    case 20: return &m_commission;
    case 24: return &m_currency;
    default: return CLevelOneForm::GetTabControl(index);
    }
}

// ------------------------------------------------------------------------------------- checks

bool CLevelOneViewEx::ValidateBeforePrice()
{
    if (m_tif.GetWindowText() != QLatin1String("GTD")) return true;
    const CPropDestItemEx* dest = OrderEntryWindowOps().FindDestination(m_dest.GetWindowText().trimmed(), 'E');
    // Compares the destination record's real destination, not the displayed name, so several
    // displayed names may lead to it. A name without a record is refused.
    if (dest && dest->m_RealDest == kLevelOneExGtdDest) return true;
    return ShowFieldWarning(LoadResString(IdsL1GtdNotValid), &m_tif);
}

// With no valid price but a second price of 12.5 the order passes with price 0; an empty or zero
// second price leaves the base's price check in force.
bool CLevelOneViewEx::AcceptsZeroPrice()
{
    const QString stop = m_stopPrice.GetWindowText().trimmed();
    return !stop.isEmpty() && ParsePriceText(stop) != 0.0;
}

bool CLevelOneViewEx::ValidateAfterDestination()
{
    // Written back trimmed because FillOwnFields copies this field as it stands.
    m_pref.SetWindowText(m_pref.GetWindowText().trimmed());
    if (m_tif.GetWindowText().trimmed().isEmpty()) return ShowFieldWarning(LoadResString(IdsL1SelectTif), &m_tif);
    m_stopPrice.SetWindowText(m_stopPrice.GetWindowText().trimmed());
    const QString type = m_priceType.GetWindowText().trimmed();
    // The two stop limit types need a second price above zero. The negated comparison also refuses
    // a value that is not a number.
    if ((LevelOneExIsWord(type, ComboWords::StpLmt) || LevelOneExIsWord(type, ComboWords::SStpLmt)) &&
        !(ParsePriceText(m_stopPrice.GetWindowText()) > 0))
        return ShowFieldWarning(LoadResString(IdsL1InvalidStopLimit), &m_stopPrice);
    return true;
}

// -------------------------------------------------------------------------------------- order

QString CLevelOneViewEx::ExecInstText(bool dni, bool dnr, bool aon)
{
    // DNI and AON without DNR give "E G"; no box gives an empty text.
    QStringList letters;
    if (dni) letters << QStringLiteral("E");
    if (dnr) letters << QStringLiteral("F");
    if (aon) letters << QStringLiteral("G");
    return letters.join(QLatin1Char(' '));
}

void CLevelOneViewEx::FillOwnFields(COrderMsg& order) const
{
    // The controls' getters are not const, hence the cast; the fields are read and not changed
    // here.
    auto& self = const_cast<CLevelOneViewEx&>(*this);
    // The list shows display wording, so it is turned back into its code before being parsed to
    // the single character the order carries.
    order.m_Tif = char(ParseTifText(TifCodeOfShown(self.m_tif.GetWindowText().trimmed())));
    order.m_Currency = self.m_currency.GetWindowText();
    order.m_ExecInst = ExecInstText(self.m_dni.GetCheck() == 1, self.m_dnr.GetCheck() == 1, self.m_aon.GetCheck() == 1);
    const QString commission = self.m_commission.GetWindowText();
    order.m_CommName = commission == LoadResString(IdsL1DefaultCommission) ? QString() : commission;
    order.m_Station = self.m_trader.GetWindowText().trimmed();
    order.m_ExecBroker = self.m_pref.GetWindowText();
    // The right is tested again along with the box, so a tick cannot reach the order of a station
    // that lacks it. Flags are OR-ed in to keep those already set.
    if (self.m_solicited.GetCheck() == 1 && (StationRights().m_stationCfg.m_features[0] & 0x40000000))
        order.m_OrderFlags2 |= 0x4;
    if (self.m_tPlusOne.GetCheck() == 1) order.m_OrderFlags2 |= 0x40;
    // Enabled means GTD is chosen, see OnTifChanged. For 5 March 2031 the order gets "20310305".
    if (self.m_gtdDate.IsWindowEnabled())
        order.m_GoodTilDate = self.m_gtdDate.GetTime().toString(QStringLiteral("yyyyMMdd"));
}

void CLevelOneViewEx::SetPriceType(COrderMsg& order, CQuoteInfo* quote) const
{
    auto& self = const_cast<CLevelOneViewEx&>(*this);
    // The order checker derives type and prices together from the two texts, the second price and
    // the quote, since a relative price or a word has no meaning by itself.
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, self.m_price.GetWindowText().trimmed(),
                                                              self.m_priceType.GetWindowText().trimmed(),
                                                              ParsePriceText(self.m_stopPrice.GetWindowText()), quote);
}

// ------------------------------------------------------------------------------ clear and switch

void CLevelOneViewEx::ClearForNewSymbol(bool clearSymbol)
{
    // The prices survive a symbol change unless the symbol is cleared too or the frame's price
    // defaults are on.
    if (clearSymbol || (m_frame && m_frame->m_PriceDef)) {
        m_stopPrice.SetWindowText(QStringLiteral("0"));
        m_price.SetWindowText(QString());
        m_priceType.SetCurSel(-1);
    }
    for (CButton* box : {&m_aon, &m_dni, &m_dnr, &m_solicited, &m_tPlusOne})
        box->SetCheck(0);
    m_pref.SetWindowText(QString());
    m_tif.SetCurSel(-1);
    m_currency.SetCurSel(-1);
    // Dropping the selection and clearing the text are separate steps, because a trader name can
    // also be typed without being in the list.
    m_trader.SetCurSel(-1);
    m_trader.SetWindowText(QString());
    m_commission.SetCurSel(m_commission.FindStringExact(-1, LoadResString(IdsL1DefaultCommission)));
    CLevelOneForm::ClearForNewSymbol(false);
}

void CLevelOneViewEx::ReapplyDefaults()
{
    // Defaults depend on the symbol's quote, so nothing is touched until the frame reports it
    // loaded.
    if (!m_frame || !m_frame->m_quoteLoaded) return;
    for (CButton* box : {&m_aon, &m_dni, &m_dnr, &m_solicited, &m_tPlusOne})
        box->SetCheck(0);
    // Runs before the three calls below, which read the destination field as it stands afterwards.
    m_frame->ApplySymbolDefaults();
    UpdateAonFromDestination();
    SelectDestinationTif();
    SelectDestinationCurrency();
}

// Returns false at the first field whose content the quick form could not carry: each must be
// empty, unticked or equal to the default that would apply anyway.
bool CLevelOneViewEx::CanSwitchToQuick()
{
    const QString route = m_dest.GetWindowText();
    QString defaultTif = OrderEntryOps().GetDestinationTif(route, 'E');
    if (!m_tif.GetWindowText().isEmpty() && m_tif.GetWindowText() != ShownTif(defaultTif)) return false;
    const CPropDestItemEx* dest = OrderEntryWindowOps().FindDestination(route, 'E');
    // A record with "*" or no record gives no default currency, so any currency selected then
    // keeps the expanded form open.
    const QString defaultCurrency = dest && dest->m_Currency != QLatin1String("*") ? dest->m_Currency : QString();
    if (!m_currency.GetWindowText().isEmpty() && m_currency.GetWindowText() != defaultCurrency) return false;
    if (m_frame) {
        const QString root = m_symbol.GetWindowText().trimmed().toUpper();
        // The preference default depends on whether the symbol is listed, so the same text may
        // allow the switch for one symbol and block it for another.
        const QString pref = OrderEntryOps().IsListedSymbol(root) ? m_frame->m_DefListed : m_frame->m_DefOtc;
        if (m_pref.GetWindowText() != pref) return false;
    }
    const QString side = m_side.GetWindowText();
    if (LevelOneExIsWord(side, ComboWords::BuyMinus) || LevelOneExIsWord(side, ComboWords::SellPlus) ||
        LevelOneExIsWord(side, ComboWords::ShortExempt))
        return false;
    // "None" in the list counts as no price type, as an empty text and "NONE" do.
    const QString type = m_priceType.GetWindowText().trimmed();
    if (!type.isEmpty() && !LevelOneExIsWord(type, ComboWords::WordNone) &&
        !LevelOneExIsWord(type, ComboWords::TypeNone))
        return false;
    if (!m_stopPrice.GetWindowText().trimmed().isEmpty()) return false;
    for (CButton* box : {&m_dni, &m_dnr, &m_solicited, &m_tPlusOne})
        if (box->GetCheck() == 1) return false;
    // AON must agree with the destination: ticked for an all-or-none destination or unticked for
    // another allows the switch, and a mismatch blocks it.
    return (m_aon.GetCheck() == 1) == DestinationIsAllOrNone();
}

void CLevelOneViewEx::SwitchToQuick()
{
    SwitchForm(false);
}
