/*
 * Lets the user edit an order and turns the edits into a replace message. SetOrder loads the
 * record into members, RememberOldValues keeps a copy for comparison, and OnInitDialog shows the
 * members in the controls. OnSend reads the controls back, checks them and closes with IDOK only
 * when something valid has changed. MakeReplace builds the message from the checked members, so it
 * depends on that check having run. Key messages pass through PreTranslateMessage first, which
 * tries hot keys, the keypad and the sending keys before the dialog's own handling.
 */
#include "windows/monitor/TmChangeDlg.h"

#include <algorithm>
#include <limits>

#include "platform/UserNumber.h"

#include <QLocale>
#include <QWidget>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/PageUtil.h"
#include "controls/PriceSpinCombo.h"
#include "app/frames/BaseFrame.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

using namespace MonitorDlgsIds;

namespace {
// These four bits are tested in the order's flags word, which SetOrder copies into m_nOrderFlags.
constexpr qint32 OcServerStopBit = 0x4;
constexpr qint32 OcReleasedBit = 0x8;
constexpr qint32 OcTrailStopBit = 0x20000;
constexpr qint32 OcAutoTrailBit = 0x40000;
// Bit 30 of a key message's lParam is set when the key was already down, which marks an
// auto-repeat.
constexpr LPARAM OcRepeatBit = LPARAM(1) << 30;
// The window action of a hot key that puts the focus on the quantity.
constexpr int OcQtyFieldAction = 17;
// The key messages, key-down to system dead character.
constexpr UINT OcLastKeyMessage = 0x109;

QString OcWord(UINT id)
{
    return LoadResString(id);
}

// A fixed word, not a resource text. PriceTexts and FillChoices both take it from here, so that
// the order's type is found in the list by exact text.
QString OcFunari()
{
    return QStringLiteral("FUNARI");
}

QString OcNumber(double value)
{
    return FormatDoubleGrouped(value, false);
}

// A stop of 0 means there is none, and the field stays empty instead of showing a zero.
QString OcStopText(double stop)
{
    return stop == 0 ? QString() : OcNumber(stop);
}
} // namespace

CTmOrderChangeDlg::CTmOrderChangeDlg(int focusPrice, CWnd* parent)
    : CDialog(TemplateId, parent), m_nFocusPrice(focusPrice)
{
    m_qty.SubclassDlgItem(IdcOcQty, this);
    m_display.SubclassDlgItem(IdcOcDisplay, this);
    m_stopType.SubclassDlgItem(IdcOcStopType, this);
    m_stopPrice.SubclassDlgItem(IdcOcStopPrice, this);
    m_tif.SubclassDlgItem(IdcOcTif, this);
    m_gtdCtrl.SubclassDlgItem(IdcOcGtd, this);
    // The price control is placed by id here, but m_pPrice is set later, in SetupControls. Until
    // then PriceText answers from the member.
    m_placed.Place<CPriceSpinCombo>(this, IdPriceCombo);
    m_trailAmt.SubclassDlgItem(IdcOcTrailAmt, this);
    m_trailInc.SubclassDlgItem(IdcOcTrailInc, this);
    const int spinIds[] = {IdcOcQtySpin, IdcOcStopPriceSpin, IdcOcTrailAmtSpin, IdcOcTrailIncSpin};
    for (int i = 0; i < 4; ++i)
        m_spins[i].SubclassDlgItem(spinIds[i], this);
    MapNotify(IdcOcStopType, CBN_SELCHANGE, [this] { OnStopTypeChosen(); });
    MapNotify(IdcOcTif, CBN_SELCHANGE, [this] { OnTifChosen(); });
    MapNotify(IdPriceCombo, CBN_SELCHANGE, [this] { OnPriceChosen(); });
    MapCommand(IdcOcSend, [this] { OnSend(); });
    // A word such as MKT in the price field disables the stop types; an empty field or a number
    // leaves them usable.
    MapUpdateCommandUI(IdcOcStopType, [this](CCmdUI* ui) {
        const QString price = PriceText();
        ui->Enable(price.isEmpty() || HasNumber(price));
    });
    MapUpdateCommandUI(IdcOcStopPrice, [this](CCmdUI* ui) { ui->Enable(IsStopLimitType(m_stopType.GetWindowText())); });
    // Automatic trailing is offered for instrument 'E' only, with the station's permission, and
    // not on an order that is a trailing stop already.
    MapUpdateCommandUI(IdcOcAutoTrail, [this](CCmdUI* ui) {
        ui->Enable(m_cInstrument == 'E' && !IsTrailStop() && m_station.AutoTrail());
    });
    // The range covers all ids from the first to the last, so the trail fields and their spins
    // must keep neighbouring ids with nothing else between them. CheckChanges tests the amounts
    // only while these fields are enabled.
    MapUpdateCommandUIRange(IdcOcTrailAmt, IdcOcTrailIncSpin, [this](CCmdUI* ui) {
        ui->Enable(m_cInstrument == 'E' && !IsTrailStop() && IsDlgButtonChecked(IdcOcAutoTrail) &&
                   m_station.AutoTrail());
    });
}

CTmOrderChangeDlg::~CTmOrderChangeDlg() = default;

// Collects the rights into a plain value once, so that the dialog's later decisions rest on this
// copy and not on the global rights.
CTmOrderChangeDlg::Station CTmOrderChangeDlg::StationNow(const QString& symbol)
{
    const CStationRights& rights = StationRights();
    Station s;
    s.features = rights.m_stationCfg.m_features[0];
    s.regionFlags = rights.m_stationCfg.m_regionFlags;
    s.loginFlags = rights.m_loginReplyFlags;
    s.lite = rights.GetLimitedAccountKind() == 'L';
    s.japanSymbol = OrderEntryWindowOps().IsJapanSymbol(symbol, false);
    return s;
}

CTmOrderChangeDlg::Keys CTmOrderChangeDlg::KeysFor(const COrderUpdateItem& order, const CSettingsStore& settings)
{
    Keys k;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    switch (order.m_Instrument) {
    case 'E':
    case 'X': {
        // A positive board lot sets both the step and the minimum: lot 100 gives 100 and 100. With
        // lot 0 the step falls back to the user's setting and the minimum is 1.
        const int lot = OrderEntryOps().GetSymbolBoardLot(order.m_Sym);
        k.qtyStep = lot > 0 ? lot : settings.m_QtyInc;
        k.minQty = qMax(1, lot);
        // The order is plain, left/right, shift, shift with left/right. SetupControls hands the
        // steps to the price fields by these indexes, so both places must change together.
        const double incs[4] = {settings.m_PriceInc, settings.m_PriceIncLR, settings.m_PriceIncShift,
                                settings.m_PriceIncLRShift};
        for (int i = 0; i < 4; ++i)
            k.price[i] = ops.GetTickSize(order.m_Sym, incs[i]);
        break;
    }
    case 'F': {
        k.qtyStep = settings.m_QtyInc;
        // The contract has one step, so all four key combinations move the price by the same
        // amount.
        const double step = ops.GetPriceStep(order.m_Sym); // the contract's step
        for (double& p : k.price)
            p = step;
        break;
    }
    case 'O':
        k.qtyStep = settings.m_OptQtyInc;
        k.price[0] = settings.m_OptPriceInc;
        k.price[1] = settings.m_OptPriceIncLR;
        k.price[2] = settings.m_OptPriceIncShift;
        k.price[3] = settings.m_OptPriceIncLRShift;
        break;
    // An instrument not handled above gets steps of 0; the settings after the switch still apply
    // to it.
    default:
        k.qtyStep = 0;
        for (double& p : k.price)
            p = 0;
    }
    k.transmitKey = settings.m_TransmitKey;
    k.enterXmit = settings.m_EnterXmit;
    k.numPadQty = settings.m_NumPadQty;
    k.quickOeQty = settings.m_QuickOeQty;
    k.exactQty = settings.m_ExactQty;
    k.shiftThousands = settings.m_ShiftThousands;
    k.qtyUnits = settings.m_QtyUnits;
    k.qtyToOpen = settings.m_QtyToOpen;
    return k;
}

// Spreads one order over the three fields: price, stop type and second price. It starts from a
// plain limit order, and each price type replaces only what differs, so an unlisted type shows as
// a limit order.
void CTmOrderChangeDlg::PriceTexts(const COrderUpdateItem& o, QString& price, QString& stopType, QString& stopPrice)
{
    const QString limit = OcNumber(o.m_LmtPrice);
    const QString stop = OcStopText(o.m_StpPrice);
    const bool serverStop = (o.m_OrderFlags & OcServerStopBit) != 0;
    price = limit;
    stopType.clear();
    stopPrice = stop;
    switch (o.m_PriceType) {
    case 1:
        // A trailing stop has no price of its own to show: the trail amount takes the price field
        // and the increment takes the second field. UpdateLabels renames both fields to match.
        if (o.m_OrderFlags & OcTrailStopBit) {
            price = OcNumber(o.m_TrailAmt);
            stopType = OcWord(IDS_PRICE_T_STP);
            stopPrice = OcNumber(o.m_TrailInc);
        } else {
            price = OcWord(IDS_PRICE_MKT);
        }
        break;
    case 2: price = OcWord(IDS_PRICE_MKT_CLO); break;
    case 6: stopType = OcWord(IDS_PRICE_CLO); break;
    case 7:
        // The stop price moves into the price field, and the second field is emptied so that it
        // does not appear twice.
        price = stop;
        stopType = OcWord(serverStop ? IDS_WORD_S_STP : IDS_WORD_STP);
        stopPrice.clear();
        break;
    case 8:
        // The stop goes into the price field and the limit into the second one: stop 10 with limit
        // 10.5 shows 10 as the price and 10.5 beside the type.
        price = stop;
        stopType = OcWord(serverStop ? IDS_PRICE_S_STP_LMT : IDS_PRICE_STP_LMT);
        stopPrice = limit;
        break;
    case 13: price = OcWord(IDS_PRICE_CLO); break;
    case 14: price = OcWord(IDS_PRICE_PEG); break;
    case 15: price = OcWord(IDS_PRICE_MTL); break;
    case 28: stopType = OcFunari(); break;
    default: break;
    }
}

// Fills the members only and touches no control, so it can run before the window exists.
// OnInitDialog shows what it leaves here.
void CTmOrderChangeDlg::SetOrder(const COrderUpdateItem& o)
{
    m_cInstrument = o.m_Instrument;
    m_nRecordId = o.m_RecordId;
    m_strSide = GetSideText(o.m_Side);
    m_nQty = o.m_Qty;
    m_nLeaves = o.m_LvsQty;
    m_nDisplay = qAbs(o.m_Display);
    m_strSymbol = o.m_Sym;
    m_strAccount = o.m_Acct;
    m_strDest = o.m_Dest;
    m_bAon = o.m_ExecInst.contains(u'G');
    m_bDni = o.m_ExecInst.contains(u'E');
    m_bDnr = o.m_ExecInst.contains(u'F');
    m_strTif = GetTifText(o.m_Tif, quint32(o.m_OrderFlags));
    // An empty or malformed date gives an invalid QDate; SetupControls and MakeReplace test for
    // that before using it.
    m_gtd = QDate::fromString(o.m_GoodTilDate, QStringLiteral("yyyyMMdd"));
    m_nOrderFlags = o.m_OrderFlags;
    m_nOrderFlags2 = o.m_OrderFlags2;
    m_bAutoTrail = (o.m_OrderFlags & OcAutoTrailBit) != 0;
    m_dTrailAmt = o.m_TrailAmt;
    m_dTrailInc = o.m_TrailInc;
    PriceTexts(o, m_strPrice, m_strStopType, m_strStopPrice);
}

// Has to run after SetOrder and before ReadValues, which overwrites the same members with the
// user's input.
void CTmOrderChangeDlg::RememberOldValues()
{
    m_old.qty = m_nQty;
    m_old.display = m_nDisplay;
    m_old.price = m_strPrice;
    m_old.account = m_strAccount;
    m_old.aon = m_bAon;
    m_old.dni = m_bDni;
    m_old.dnr = m_bDnr;
    m_old.stopType = m_strStopType;
    // The stop is kept as a number, so that a different way of writing the same value is no
    // change. The price stays a text because it may be a word.
    m_old.stopPrice = ParsePriceText(m_strStopPrice);
    m_old.tif = m_strTif;
    m_old.trailAmt = m_dTrailAmt;
    m_old.trailInc = m_dTrailInc;
    m_old.autoTrail = m_bAutoTrail;
    m_old.gtd = m_gtd;
}

void CTmOrderChangeDlg::CloseForOrder(int recordId)
{
    // Ends the dialog only for its own order and only while its modal loop runs; EndDialog has
    // nothing to end otherwise.
    if (recordId == m_nRecordId && GetSafeHwnd() && IsModal()) EndDialog(IDCANCEL);
}

bool CTmOrderChangeDlg::IsTrailStop() const
{
    // The handle is tested first because the list has no text to read before the window exists.
    return m_stopType.GetSafeHwnd() && m_stopType.GetWindowText() == OcWord(IDS_PRICE_T_STP);
}

// These are the types that use the second price field. OnStopTypeChosen empties and disables that
// field for all others.
bool CTmOrderChangeDlg::IsStopLimitType(const QString& type)
{
    return type == OcWord(IDS_PRICE_STP_LMT) || type == OcWord(IDS_PRICE_S_STP_LMT) || type == OcWord(IDS_PRICE_T_STP);
}

// One digit, decimal separator or opening bracket is enough, so this tells a number from a word
// but does not validate it: "12.5" passes on its first character, "MKT" does not pass. The
// separator is the one of the user's locale.
bool CTmOrderChangeDlg::HasNumber(const QString& text)
{
    const QChar dec = QLocale().decimalPoint().front();
    for (QChar c : text)
        if (c == u'(' || c == dec || c.isDigit()) return true;
    return false;
}

QString CTmOrderChangeDlg::PriceText() const
{
    return m_pPrice ? m_pPrice->GetEdit().GetWindowText().trimmed() : m_strPrice;
}

void CTmOrderChangeDlg::UpdatePosition(const QString& account)
{
    // No account or no position counts as a position of 0. The quantity spin passes this number on
    // when it steps.
    const CPositionItemEx* position =
        account.isEmpty() ? nullptr : GlobalCache().FindPosition(account, m_strSymbol, m_cInstrument);
    m_nPositionQty = position ? position->m_position : 0;
    m_strPositionAccount = account;
}

bool CTmOrderChangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdatePosition(m_strAccount);
    // Negative coordinates count as no saved position, so the dialog is centred instead of moved.
    if (m_pSavedPos && m_pSavedPos->x() >= 0 && m_pSavedPos->y() >= 0)
        GetWidget()->move(*m_pSavedPos);
    else
        CenterWindow();
    // The order matters: SetupControls finds the price control, FillChoices fills the lists
    // through it, and ShowValues can then select entries that exist.
    SetupControls();
    FillChoices();
    ShowValues();
    // A display equal to the whole quantity is shown as the list's first entry, the order-quantity
    // words, which CheckChanges reads back as the full quantity.
    if (m_nDisplay == m_nQty)
        m_display.SetCurSel(0);
    else
        m_display.SetWindowText(QString::number(m_nDisplay));
    m_pPrice->SetWindowText(m_strPrice);
    UpdateLabels();
    UpdateDialogControls();
    // The read-only fields before it take no input: the first field is the quantity.
    GotoDlgCtrl(m_nFocusPrice == 1 ? static_cast<CWnd*>(&m_pPrice->GetEdit()) : &m_qty);
    // False tells the framework that the focus has been set here already.
    return false;
}

void CTmOrderChangeDlg::SetupControls()
{
    for (int id : {IdcOcSide, IdcOcSymbol, IdcOcAccount, IdcOcDest, IdcOcLeaves})
        GetDlgItem(id)->ModifyStyle(WS_TABSTOP, 0);
    for (auto [id, tip] : {std::pair{IdcOcAon, IdsOcTipAon}, {IdcOcDni, IdsOcTipDni}, {IdcOcDnr, IdsOcTipDnr}})
        if (CWnd* box = GetDlgItem(id)) box->GetWidget()->setToolTip(LoadResString(tip));
    for (CDoubleEdit* e : {&m_trailAmt, &m_trailInc}) {
        e->SetAllowNegative(false);
        e->SetDecimals(6);
        e->SetStep(m_keys.price[0]);
    }
    // OnNotify uses only the direction and size of a step, not the position. Starting in the
    // middle leaves room to move both ways.
    for (CSpinButtonCtrl& spin : m_spins) {
        spin.SetRange32(0, 32767);
        spin.SetPos32(16383);
    }
    m_qty.SetStep(m_keys.qtyStep);
    m_qty.SetMin(m_keys.minQty);
    m_display.GetEdit().SetStep(m_keys.qtyStep);
    m_display.GetEdit().SetArrowKeyStep(true);
    m_display.GetEdit().SetMin(0);
    m_display.ResetContent();
    m_display.AddString(OcWord(IdsOcOrdrQty));

    m_pPrice = GetDlgItemAs<CPriceSpinCombo>(IdPriceCombo);
    // The four indexes follow the order in which KeysFor filled them.
    for (CPriceEdit* e : {&m_pPrice->GetEdit(), &m_stopPrice}) {
        e->SetStep(m_keys.price[0]);
        e->SetSideStep(m_keys.price[1]);
        e->SetShiftStep(m_keys.price[2]);
        e->SetShiftSideStep(m_keys.price[3]);
        e->SetOptionFlag(true);
        if (IsComplex()) e->SetAllowNegative(true);
    }

    const QDateTime now = WallClock::Now();
    m_gtdCtrl.SetFormat(DisplayDateFormat());
    if (m_station.GtdRegion()) {
        const bool gtd = m_strTif == OcWord(IdsOcGtd);
        // The order's own date is shown if it has one that is valid; otherwise the field starts at
        // today.
        m_gtdCtrl.SetTime(gtd && m_gtd.isValid() ? QDateTime(m_gtd.startOfDay()) : now);
        if (gtd) m_gtdCtrl.SetRange(QDateTime(now.date().startOfDay()), QDateTime());
        // The enabled state carries meaning: ReadValues takes the date from this control only
        // while it is enabled.
        m_gtdCtrl.EnableWindow(gtd);
    } else {
        m_gtdCtrl.ShowWindow(SW_HIDE);
        if (CWnd* label = GetDlgItem(IdcOcGtdLabel)) label->ShowWindow(SW_HIDE);
    }
    // For these orders the time in force and the execution flags are shown but cannot be changed.
    if (IsComplex())
        for (int id : {IdcOcTif, IdcOcGtd, IdcOcAon, IdcOcDnr, IdcOcDni})
            GetDlgItem(id)->EnableWindow(false);
}

void CTmOrderChangeDlg::FillChoices()
{
    // True when the stop bit is set and the released bit is not. Flags 0x4 masked with 0xC give
    // 0x4, a match; flags 0xC give 0xC, no match. The trailing stop below is tested in the same
    // way.
    const bool sStopOnly =
        m_station.ServerStops() && (m_nOrderFlags & (OcServerStopBit | OcReleasedBit)) == OcServerStopBit;
    const bool tStopOnly =
        m_station.AutoTrail() && (m_nOrderFlags & (OcTrailStopBit | OcReleasedBit)) == OcTrailStopBit;
    // A limited account gets at most one stop type, and the day order as its only time in force.
    if (m_station.lite) {
        m_stopType.ResetContent();
        if (sStopOnly) m_stopType.AddString(OcWord(IDS_WORD_S_STP));
        m_tif.ResetContent();
        m_tif.AddString(ShownTif(GetTifText(u'D')));
    } else {
        m_stopType.FillStopTypes(sStopOnly, sStopOnly, tStopOnly, tStopOnly);
        // Added for Japanese symbols only, and not while the order is held to a server or trailing
        // stop.
        if (!sStopOnly && !tStopOnly && m_station.japanSymbol) m_stopType.AddString(OcFunari());
        m_tif.FillTifs(true);
        if (m_station.GtdRegion()) m_tif.AddString(OcWord(IdsOcGtd));
    }
    CPriceCombo& prices = m_pPrice->GetCombo();
    if (IsComplex()) {
        prices.ResetContent();
        prices.AddString(OcWord(IDS_PRICE_MKT));
        prices.AddString(OcWord(IDS_PRICE_MKT_CLO));
    } else {
        prices.FillPriceList(true);
        if (m_station.GtdRegion()) {
            prices.AddString(OcWord(IDS_PRICE_MTL));
            prices.AddString(OcWord(IDS_PRICE_CLO));
        }
    }
}

void CTmOrderChangeDlg::ShowValues()
{
    SetDlgItemText(IdcOcSide, m_strSide);
    SetDlgItemText(IdcOcSymbol, m_strSymbol);
    SetDlgItemText(IdcOcAccount, m_strAccount);
    SetDlgItemText(IdcOcDest, m_strDest);
    SetDlgItemText(IdcOcLeaves, QString::number(m_nLeaves));
    m_qty.SetWindowText(QString::number(m_nQty));
    // FindStringExact gives -1 for a text that is not in the list, and selecting -1 leaves the
    // list without a selection.
    m_stopType.SetCurSel(m_stopType.FindStringExact(-1, m_strStopType));
    m_stopPrice.SetWindowText(m_strStopPrice);
    // The list holds the shown wording, not the code, so the code is translated before the search;
    // ReadValues translates it back with TifCodeOfShown.
    m_tif.SetCurSel(m_tif.FindStringExact(-1, ShownTif(m_strTif)));
    CheckDlgButton(IdcOcAon, m_bAon);
    CheckDlgButton(IdcOcDni, m_bDni);
    CheckDlgButton(IdcOcDnr, m_bDnr);
    CheckDlgButton(IdcOcAutoTrail, m_bAutoTrail);
    m_trailAmt.SetExchangedValue(m_dTrailAmt);
    m_trailInc.SetExchangedValue(m_dTrailInc);
}

// Copies the controls into the members that SetOrder filled. Only the quantity can fail here; the
// other fields are judged in CheckChanges.
bool CTmOrderChangeDlg::ReadValues()
{
    // Typed in the user's grouping ("1,500", "1.500" under a German locale).
    qint64 qty = 0;
    // The range is checked on the 64-bit value, before the narrowing to int could turn a huge
    // entry into a different quantity.
    if (!UserNumber::ReadWhole(m_qty.GetWindowText(), qty) || qty > std::numeric_limits<int>::max() ||
        qty < std::numeric_limits<int>::min())
        return Refuse(IdsOcQtyPositive, &m_qty);
    m_nQty = int(qty);
    m_strPrice = PriceText();
    m_strStopType = m_stopType.GetWindowText().trimmed();
    // The list's own "None" as well as the word NONE: no order type.
    if (m_strStopType == OcWord(IDS_WORD_NONE) || m_strStopType == ComboWordText(ComboWords::TypeNone))
        m_strStopType.clear();
    m_strStopPrice = m_stopPrice.GetWindowText().trimmed();
    m_strTif = TifCodeOfShown(m_tif.GetWindowText().trimmed());
    m_strAccount = m_strAccount.trimmed();
    m_bAon = IsDlgButtonChecked(IdcOcAon);
    m_bDni = IsDlgButtonChecked(IdcOcDni);
    m_bDnr = IsDlgButtonChecked(IdcOcDnr);
    m_bAutoTrail = IsDlgButtonChecked(IdcOcAutoTrail);
    m_dTrailAmt = m_trailAmt.GetValue();
    m_dTrailInc = m_trailInc.GetValue();
    // OnTifChosen sets the disabled control to the present time. Taking the old date in that case
    // keeps this from counting as a change in SameAsOld.
    m_gtd = m_gtdCtrl.IsWindowEnabled() ? m_gtdCtrl.GetTime().date() : m_old.gtd;
    return true;
}

// Always returns false, so that a failed check can warn, move the focus to the field at fault and
// leave in one statement.
bool CTmOrderChangeDlg::Refuse(UINT text, CWnd* focus)
{
    ShowMessageBox(this, LoadResString(text), LoadResString(IdsOcCaption), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(focus);
    return false;
}

bool CTmOrderChangeDlg::CheckChanges()
{
    if (!ReadValues()) return false;
    // What has been executed is the old quantity less the open part: 1000 with 600 open means 400
    // filled. A new quantity of 700 then leaves 300 open.
    const int filled = m_old.qty - m_nLeaves;
    const int newLeaves = m_nQty - filled;
    if (m_nQty <= 0) return Refuse(IdsOcQtyPositive, &m_qty);
    // The new quantity must exceed the filled part: with 400 filled, 400 is refused because
    // nothing would stay open, and 401 passes.
    if (m_nQty <= filled) return Refuse(IdsOcQtyOverFilled, &m_qty);
    const QString displayText = m_display.GetWindowText().trimmed();
    // Stands for the order-quantity entry. An empty field, in contrast, goes through the branch
    // below and gives 0.
    int display = m_nQty;
    if (displayText != OcWord(IdsOcOrdrQty)) {
        qint64 typed = 0;
        if (!displayText.isEmpty() &&
            (!UserNumber::ReadWhole(displayText, typed) || typed > std::numeric_limits<int>::max()))
            return Refuse(IdsOcDisplayNegative, &m_display);
        // A value below the range of int is raised to its minimum before narrowing; it stays
        // negative and is refused just below.
        display = int(std::max<qint64>(typed, std::numeric_limits<int>::min()));
    }
    if (display < 0) return Refuse(IdsOcDisplayNegative, &m_display);
    // No more can be displayed than stays open: 1000 typed with 300 open becomes 300. The test for
    // negative values comes first, so the result is not negative.
    m_nClampedDisplay = qMin(display, newLeaves);
    const double stopValue = ParsePriceText(m_strStopPrice);
    // The looser form of the price check applies only together with a stop price other than 0.
    // Complex orders skip the check altogether.
    if (!IsValidPriceText(m_strPrice, false) && !IsComplex() && !(stopValue != 0 && IsValidPriceText(m_strPrice, true)))
        return Refuse(IdsOcInvalidPrice, &m_pPrice->GetEdit());
    if (m_strTif.isEmpty()) return Refuse(IdsOcSelectTif, &m_tif);
    if (m_strTif == OcWord(IdsOcGtd) && OrderRecordOps::GetRealDest(m_strDest, 'E') != QStringLiteral("BVMF"))
        return Refuse(IdsOcGtdDest, &m_tif);
    if ((m_strStopType == OcWord(IDS_PRICE_STP_LMT) || m_strStopType == OcWord(IDS_PRICE_S_STP_LMT)) &&
        stopValue <= 0 && !IsComplex())
        return Refuse(IdsOcInvalidStopLimit, &m_stopPrice);
    // Only an enabled field is checked, since a disabled one may hold a meaningless 0. The amount
    // must be above 0, while the increment may be 0.
    if (m_trailAmt.IsWindowEnabled() && m_dTrailAmt <= 0) return Refuse(IdsOcTrailAmtPositive, &m_trailAmt);
    if (m_trailInc.IsWindowEnabled() && m_dTrailInc < 0) return Refuse(IdsOcTrailIncNegative, &m_trailInc);
    // Comes last because the comparison needs the clamped display computed above.
    if (SameAsOld(false)) {
        ShowMessageBox(this, LoadResString(IdsOcNoChange), LoadResString(IdsOcCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// With qtyGreater the quantity must have grown, without it it must be unchanged. All other fields
// must match in both cases, so one list of comparisons serves "nothing changed" and "only the
// quantity went up".
bool CTmOrderChangeDlg::SameAsOld(bool qtyGreater) const
{
    const bool qty = qtyGreater ? m_nQty > m_old.qty : m_nQty == m_old.qty;
    return qty && PricesEqual(m_old.price, m_strPrice) && m_nClampedDisplay == m_old.display && m_strTif == m_old.tif &&
           m_gtd == m_old.gtd && m_strAccount == m_old.account && m_bAon == m_old.aon && m_bDni == m_old.dni &&
           m_bDnr == m_old.dnr && m_strStopType == m_old.stopType && m_dTrailAmt == m_old.trailAmt &&
           m_dTrailInc == m_old.trailInc && m_bAutoTrail == m_old.autoTrail &&
           ParsePriceText(m_strStopPrice) == m_old.stopPrice;
}

bool CTmOrderChangeDlg::IsQtyIncreaseOnly() const
{
    return SameAsOld(true);
}

bool CTmOrderChangeDlg::PricesEqual(const QString& oldText, const QString& newText)
{
    if (oldText == newText) return true;
    const double a = ParsePriceText(oldText);
    const double b = ParsePriceText(newText);
    if (a != b) return false;
    // Equal positive numbers match however they are written, such as 10 and 10.00. At zero or
    // below the value alone does not count, because words could parse alike; there only "0" and an
    // empty field are taken as the same.
    if (a > 0) return true;
    const QString zero = QStringLiteral("0");
    return (oldText == zero && newText.isEmpty()) || (newText == zero && oldText.isEmpty());
}

void CTmOrderChangeDlg::MakeReplace(const COrderUpdateItem& order, COrderMsg& msg) const
{
    // Copies the whole order first; the lines after it replace what the user could change, so they
    // must stay below this call.
    OrderRecordOps::OrderItemToMsg(msg, order);
    msg.m_Instrument = order.m_Instrument;
    msg.m_Qty = m_nQty;
    msg.m_OldQty = order.m_Qty;
    // The open part moves by the same amount as the quantity: 600 open, changed from 1000 to 700,
    // gives 300.
    msg.m_LvsQty = order.m_LvsQty + (m_nQty - order.m_Qty);
    msg.m_Display = m_nClampedDisplay;
    msg.m_Tif = char(ParseTifText(m_strTif));
    // The date goes out only with code 'T'. For any other code it is cleared, so that the copied
    // order's date does not stay in the message.
    msg.m_GoodTilDate = msg.m_Tif == 'T' && m_gtd.isValid() ? m_gtd.toString(QStringLiteral("yyyyMMdd")) : QString();
    msg.m_OldAcct = order.m_Acct;
    msg.m_ClOrdId.clear();
    msg.m_MinQty = 0;
    msg.m_PriceQtyOverride = false;
    OrderRecordOps::SetFlagLetter(msg.m_ExecInst, u'G', m_bAon);
    OrderRecordOps::SetFlagLetter(msg.m_ExecInst, u'E', m_bDni);
    OrderRecordOps::SetFlagLetter(msg.m_ExecInst, u'F', m_bDnr);
    msg.AddMsgReason(MsgReasons::Replace);
    // Marks a replace that raises the quantity and changes nothing else, judged against the
    // remembered values and not against the record passed in.
    if (IsQtyIncreaseOnly()) msg.AddMsgReason(MsgReasons::QtyIncrease);
    const QString qualified = CBaseCache::QualifySymbol(order.m_Sym, order.m_Instrument);
    const CQuoteInfo* quote = GlobalCache().FindQuoteInfoByKey(qualified);
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(msg, m_strPrice, m_strStopType,
                                                              ParsePriceText(m_strStopPrice), quote);
    // The word for a pegged order carries no number, so its limit is taken from the record. This
    // follows SetOrderPriceType so that the call cannot overwrite it, and it applies only if the
    // order was pegged before.
    if (m_strPrice == OcWord(IDS_PRICE_PEG) && order.m_PriceType == 14) msg.m_LmtPrice = order.m_LmtPrice;
    // The flags are read after the price type has been set, so the test sees the new type and not
    // just the copied one. The other branch removes a bit that may have come along with the copy.
    if (!(msg.m_OrderFlags & OcTrailStopBit) && m_bAutoTrail && m_station.AutoTrail()) {
        msg.m_OrderFlags |= OcAutoTrailBit;
        msg.m_TrailAmt = m_dTrailAmt;
        msg.m_TrailInc = m_dTrailInc;
    } else {
        msg.m_OrderFlags &= ~OcAutoTrailBit;
    }
}

void CTmOrderChangeDlg::UpdateLabels()
{
    const bool trail = IsTrailStop();
    SetDlgItemText(IdcOcPriceLabel, LoadResString(trail ? IdsOcTrailAmtLabel : IdsOcPriceLabel));
    SetDlgItemText(IdcOcStopPriceLabel, LoadResString(trail ? IdsOcTrailIncLabel : IdsOcStopPriceLabel));
}

void CTmOrderChangeDlg::OnStopTypeChosen()
{
    const bool limit = IsStopLimitType(m_stopType.GetWindowText());
    // A type without a second price must not keep an old one, because CheckChanges would still
    // read it from the field.
    if (!limit) m_stopPrice.SetWindowText(QString());
    m_stopPrice.EnableWindow(limit);
    UpdateLabels();
    // Runs the enable handlers again, as the trail fields depend on the chosen type.
    UpdateDialogControls();
}

void CTmOrderChangeDlg::OnTifChosen()
{
    if (m_tif.GetWindowText() == OcWord(IdsOcGtd)) {
        m_gtdCtrl.EnableWindow(true);
    } else {
        m_gtdCtrl.SetTime(WallClock::Now());
        m_gtdCtrl.EnableWindow(false);
    }
}

void CTmOrderChangeDlg::OnPriceChosen()
{
    // A price with a number can go with a stop type, so that choice stays. A word cannot, and the
    // lines below clear the type and its price.
    if (HasNumber(m_pPrice->GetWindowText())) return;
    m_stopType.SetCurSel(-1);
    m_stopPrice.SetWindowText(QString());
    UpdateLabels();
    UpdateDialogControls();
}

void CTmOrderChangeDlg::SavePosition()
{
    // The position goes into storage that the caller owns; without it nothing is remembered.
    if (m_pSavedPos && GetWidget()) *m_pSavedPos = GetWidget()->pos();
}

void CTmOrderChangeDlg::OnSend()
{
    // A failed check has already told the user and leaves the dialog open with the input in place.
    if (!CheckChanges()) return;
    SavePosition();
    EndDialog(IDOK);
}

void CTmOrderChangeDlg::OnOK()
{
    // Enter alone does not close the dialog: the Send button and the sending keys do.
}

void CTmOrderChangeDlg::OnCancel()
{
    SavePosition();
    CDialog::OnCancel();
}

bool CTmOrderChangeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        switch (hdr->idFrom) {
        // The quantity step also takes the position and the quantity-to-open setting; the other
        // spins need only the distance.
        case IdcOcQtySpin: m_qty.Step(delta, m_nPositionQty, m_keys.qtyToOpen); break;
        case IdcOcStopPriceSpin: m_stopPrice.Step(delta, true, false, true); break;
        case IdcOcTrailAmtSpin: m_trailAmt.Step(delta); break;
        case IdcOcTrailIncSpin: m_trailInc.Step(delta); break;
        default: return CDialog::OnNotify(wParam, lParam, pResult);
        }
        // A result of 0 lets the spin control accept its own move.
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

bool CTmOrderChangeDlg::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    if (!pChild || pChild->GetDlgCtrlID() != IdcOcSide) return CDialog::OnCtlColor(pChild, nCtlColor, pColors);
    // The side's colour fills the field under white text (text of the field's own colour could not be
    // read), as the other order windows show a side.
    pColors->SetBkColor(SideColour(m_strSide));
    pColors->SetTextColor(RGB(255, 255, 255));
    return true;
}

COLORREF CTmOrderChangeDlg::SideColour(const QString& side)
{
    // The test is for containing the word, so longer side texts match as well. Buy is tested
    // before sell, and a side with neither word gets the third colour.
    if (side.contains(LoadResString(IDS_SIDE_BUY))) return RGB(0, 0, 255);
    if (side.contains(LoadResString(IDS_SIDE_SELL))) return RGB(255, 0, 0);
    return RGB(192, 0, 192);
}

bool CTmOrderChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const CHotKeyTable& table = GlobalHotKeyTable();
    // Hot keys arrive in two id ranges. An id from the second is reduced by the offset, so that
    // both lead to the same table row.
    const bool plain = table.IsHotKeyCommand(id);
    if (!plain && !table.IsOffsetHotKeyCommand(id)) return CDialog::OnCommand(wParam, lParam);
    const CHotKeyRow* row = table.FindRow(plain ? id : id - CHotKeyTable::OffsetCommand);
    if (row && row->Type == CHotKeyRow::TypeSpecial && row->Action == OcQtyFieldAction) {
        GotoDlgCtrl(&m_qty);
        m_qty.SetSel(0, -1);
    }
    // Every other hot key is swallowed without effect, so the trading keys do nothing while this
    // dialog has the input.
    return true;
}

namespace {
// The quantity field of the change dialog for the shared keypad handling, which reads and writes the
// quantity only: the dialog's price steps and its Send are its own.
class COcKeyFields final : public COrderEntryWindowOps::IOrderEntryKeyFields {
public:
    // Keeps a reference only; PreTranslateMessage creates one on the stack for a single key and
    // drops it again.
    explicit COcKeyFields(CQtyEdit& qty) : m_qty(qty) {}
    QString QuantityText() const override { return m_qty.GetWindowText(); }
    void SetQuantityText(const QString& text) override { m_qty.SetWindowText(text); }
    void SetPriceText(const QString&) override {}
    void StepPrice(int, bool, bool) override {}
    bool CanStepPrice() override { return false; }
    void SendOrder() override {}

private:
    CQtyEdit& m_qty;
};
} // namespace

bool CTmOrderChangeDlg::ActivateNeighbour(WPARAM key)
{
    if (key != WPARAM(VK_TAB) && key != WPARAM(VK_LEFT) && key != WPARAM(VK_RIGHT)) return false;
    CWindowManager* manager = CWindowManager::Get();
    auto* monitor = dynamic_cast<CBaseFrame*>(GetParent());
    if (manager && monitor) {
        // Tab goes back when Shift is held; of the arrows, left goes back and right goes forward.
        const bool back = key == WPARAM(VK_TAB) ? IsKeyDown(VK_SHIFT) : key == WPARAM(VK_LEFT);
        if (back)
            manager->ActivatePreviousWindow(nullptr, monitor);
        else
            manager->ActivateNextWindow(nullptr, monitor, 0, false);
    }
    // The key counts as handled even without a manager or a monitor parent, so it does not reach
    // the focused field.
    return true;
}

bool CTmOrderChangeDlg::HandleKeypad(const MSG& msg, CWnd* focus)
{
    const int key = int(msg.wParam);
    if (key == VK_CONTROL) {
        // Pressing Ctrl empties the field, and the digits typed while it is held are then
        // appended: Ctrl with 2 and 5 gives 25.
        if (m_keys.quickOeQty && m_keys.exactQty) m_qty.SetWindowText(QString());
        return true;
    }
    if (key < VK_NUMPAD0 || key > VK_NUMPAD9) return false;
    const int digit = key - VK_NUMPAD0;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    if (m_keys.quickOeQty && IsKeyDown(VK_CONTROL) && m_keys.exactQty) {
        m_qty.SetWindowText(m_qty.GetWindowText() + QString::number(digit));
    } else if (m_keys.quickOeQty) {
        // The keypad's 0 is passed as 10, so that it can stand for a quantity of its own instead
        // of nothing.
        m_qty.SetWindowText(ops.KeypadQtyText(digit ? digit : 10, m_keys.shiftThousands && IsKeyDown(VK_SHIFT)));
    } else if (focus != &m_qty) {
        // The first digit typed from another field starts a new quantity. The selection is then
        // removed, so that the next digit does not replace it.
        m_qty.SetWindowText(QString::number(digit));
        GotoDlgCtrl(&m_qty);
        m_qty.SetSel(-1, -1);
    } else {
        // The quantity field already has the focus, so the digit is left to the edit itself.
        return false;
    }
    return true;
}

bool CTmOrderChangeDlg::PreTranslateMessage(MSG* pMsg)
{
    const bool repeat = (pMsg->lParam & OcRepeatBit) != 0;
    // Escape stays the dialog's Cancel even where a hot key ("Cxl Last") is bound to it.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= OcLastKeyMessage && !repeat &&
        pMsg->wParam != WPARAM(VK_ESCAPE)) {
        const CAccelTemplate* accelerators = GlobalHotKeyTable().GetAccelerators();
        // The translator gets a copy, so the message passed on below stays unchanged.
        MSG copy = *pMsg;
        if (accelerators && CFrameWnd::TranslateAccelerator(this, *accelerators, &copy)) return true;
    }
    if (pMsg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(pMsg);
    const int key = int(pMsg->wParam);
    CWnd* focus = CWnd::FromWidgetOrAncestor(GetWidget()->focusWidget());
    // The focus may be on the list or on the edit inside it. Digits typed there belong to the
    // display and must not change the quantity.
    const bool inDisplay = focus && (focus == &m_display || focus->GetParent() == &m_display);
    if (m_keys.numPadQty && m_keys.quickOeQty && m_keys.shiftThousands && !inDisplay) {
        COcKeyFields fields(m_qty);
        if (OrderEntryWindowOps().HandleKeypadQty(pMsg->message, pMsg->wParam, pMsg->lParam, fields)) return true;
    }
    // An Enter that does not send goes on to the dialog (on a button: that button; elsewhere OnOK, which
    // does nothing).
    if (key == VK_RETURN && !repeat) {
        const bool keypad = IsKeypadEnter(pMsg->message, pMsg->wParam, pMsg->lParam);
        const bool onSend = focus && focus->GetDlgCtrlID() == IdcOcSend;
        // The keypad's Enter follows its own setting alone. The main Enter sends with Ctrl held,
        // with the Enter setting on, or with the focus on the Send button. Repeats are left out
        // above, so that a held key sends once.
        if (keypad ? m_keys.transmitKey : (IsKeyDown(VK_CONTROL) || m_keys.enterXmit || onSend)) {
            OnSend();
            return true;
        }
    }
    // Comes before the keypad step and only with Ctrl held, so a plain Tab or arrow key still
    // moves within the dialog.
    if (IsKeyDown(VK_CONTROL) && ActivateNeighbour(pMsg->wParam)) return true;
    if (m_keys.numPadQty && !inDisplay && HandleKeypad(*pMsg, focus)) return true;
    return CDialog::PreTranslateMessage(pMsg);
}
