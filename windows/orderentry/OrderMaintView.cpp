/*
 * Shows one order record in a form, checks the user's edits and turns them into a change or close
 * request. LoadRecord keeps its own copy in m_record and fills the fields; SendChange runs
 * CheckForm, then BuildRequest, and gives the result to the frame. BuildRequest starts from the
 * kept record and overwrites it with the form's values. Without a record, Send is disabled and no
 * request is built. Price words, swapped prices and flag bits are translated in LoadRecord and
 * translated back in BuildRequest, so the two must change together.
 */
#include "controls/OeFormWindow.h"
#include "platform/WallClock.h"
#include "windows/orderentry/OrderMaintView.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "app/settings/SettingsStore.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/orderentry/OrderMaintFrame.h"
#include "windows/orderentry/OrderMaintIds.h"

using namespace OrderMaintIds;

namespace {
// The three bits here belong to the record's second flag word, m_OrderFlags2; omNowFlag below
// belongs to the first, m_OrderFlags.
constexpr qint32 omSolicitedBit = 1 << 2;
constexpr qint32 omNegativePricesBit = 1 << 3;
constexpr qint32 omTPlusOneBit = 1 << 6;
constexpr qint32 omNowFlag = 0x1;
// In a WM_KEYDOWN lParam, bit 30 says that the key was already down, which marks an auto-repeat.
constexpr LPARAM omRepeatBit = LPARAM(1) << 30;
// Half of the spin range 0 to 32767, rounded down.
constexpr int omSpinMiddle = 16383;
constexpr int omNotchQty = 100;
// The time-in-force choices, in list order.
const char* const omTifs[] = {"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"};

QString OmWord(UINT id)
{
    return LoadResString(id);
}

QString OmPriceText(double value)
{
    return FormatDoubleGrouped(value, false);
}

QTime OmTimeOf(TimeValue t)
{
    // A missing time shows as midnight, whereas OmDateOf replaces a missing date with today.
    return t ? QDateTime::fromSecsSinceEpoch(t).time() : QTime(0, 0);
}

QDate OmDateOf(TimeValue t)
{
    return t ? QDateTime::fromSecsSinceEpoch(t).date() : WallClock::Today();
}

TimeValue OmTimeValue(const QDateTime& t)
{
    return t.isValid() ? t.toSecsSinceEpoch() : 0;
}

// "E F G" letters of the three boxes, blank-separated.
QString OmExecLetters(bool dni, bool dnr, bool aon)
{
    QStringList letters;
    if (dni) letters << QStringLiteral("E");
    if (dnr) letters << QStringLiteral("F");
    if (aon) letters << QStringLiteral("G");
    return letters.join(u' ');
}
} // namespace

COrderMaintView::COrderMaintView() : CFormView(IddOrderMaintView), m_qty(false), m_leaves(false), m_display(false)
{
    MapHandlers();
}

COrderMaintView::~COrderMaintView() = default;

bool COrderMaintView::Create(CFrameWnd* pFrame, int nID)
{
    m_action.SubclassDlgItem(IdcOmAction, this);
    m_account.SubclassDlgItem(IdcOmAccount, this);
    m_trader.SubclassDlgItem(IdcOmTrader, this);
    m_tif.SubclassDlgItem(IdcOmTif, this);
    m_priceType.SubclassDlgItem(IdcOmPriceType, this);
    m_comm.SubclassDlgItem(IdcOmCommSched, this);
    m_qty.SubclassDlgItem(IdcOmQty, this);
    m_leaves.SubclassDlgItem(IdcOmLeaves, this);
    m_display.SubclassDlgItem(IdcOmDisplay, this);
    m_stopPrice.SubclassDlgItem(IdcOmStopPrice, this);
    m_orderDate.SubclassDlgItem(IdcOmOrderDate, this);
    m_orderTime.SubclassDlgItem(IdcOmOrderTime, this);
    m_rcvdTime.SubclassDlgItem(IdcOmRcvdTime, this);
    const int spinIds[] = {IdcOmQtySpin, IdcOmLeavesSpin, IdcOmStopPriceSpin, IdcOmDisplaySpin};
    // The count must match the id list above. The order is free as far as OnNotify goes, since it
    // tells the spins apart by control id.
    for (int i = 0; i < 4; ++i)
        m_spins[i].SubclassDlgItem(spinIds[i], this);
    m_placed.Place<CPriceSpinCombo>(this, IdcOmPrice);
    return CFormView::Create(pFrame, nID);
}

void COrderMaintView::MapHandlers()
{
    MapCommand(IdcOmSend, [this] { SendChange(); });
    MapCommand(IdcOmExit, [this] {
        // The close is posted, not carried out here, so this handler has returned before the
        // window starts to go.
        if (m_frame) m_frame->PostMessage(WM_COMMAND, ID_WINDOW_EXIT, 0);
    });
    MapNotify(IdcOmPriceType, CBN_SELCHANGE, [this] { OnPriceTypeChosen(); });
    MapNotify(IdcOmPrice, CBN_SELCHANGE, [this] { OnPriceWordChosen(); });
    MapNotify(IdcOmTrader, CBN_DROPDOWN, [this] { OnTraderDropDown(); });
    // Another account: its traders are asked for, so that the Trader list and the checks know them.
    MapNotify(IdcOmAccount, CBN_SELCHANGE, [this] { OnAccountChosen(); });
    // A price with a letter in it, such as MKT, is a price word and takes no price type beside it.
    MapUpdateCommandUI(IdcOmPriceType, [this](CCmdUI* ui) { ui->Enable(!HasLetter(PriceText())); });
    // Only a stop limit order needs two prices. A plain stop takes its single price from the Price
    // field, so this field stays disabled.
    MapUpdateCommandUI(IdcOmStopPrice,
                       [this](CCmdUI* ui) { ui->Enable(m_priceType.GetWindowText() == OmWord(IDS_PRICE_STP_LMT)); });
    MapUpdateCommandUI(IdcOmStopPriceSpin,
                       [this](CCmdUI* ui) { ui->Enable(m_priceType.GetWindowText() == OmWord(IDS_PRICE_STP_LMT)); });
    MapUpdateCommandUI(IdcOmSend, [this](CCmdUI* ui) { ui->Enable(m_record != nullptr); });
}

void COrderMaintView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_price = GetDlgItemAs<CPriceSpinCombo>(IdcOmPrice);
    // These fields identify the order and are filled from the record, so Tab passes over them.
    for (int id : {IdcOmSeqNo, IdcOmSide, IdcOmSymbol, IdcOmDest})
        GetDlgItem(id)->ModifyStyle(WS_TABSTOP, 0);
    m_action.AddString(OmWord(IdsOmChange));
    m_action.AddString(OmWord(IdsOmClose));
    // Change is the preselected action; closing an order takes a deliberate choice.
    m_action.SetCurSel(0);
    // The list holds the shown form of each code, which BuildRequest turns back with
    // TifCodeOfShown before parsing it.
    for (const char* tif : omTifs)
        m_tif.AddString(ShownTif(QString::fromLatin1(tif)));
    for (UINT word : {IDS_WORD_STP, IDS_PRICE_STP_LMT, IDS_PRICE_CLO, IDS_WORD_NONE})
        m_priceType.AddString(OmWord(word));
    if (m_price) {
        // The close word is not offered in this list, yet LoadRecord can show it in the Price
        // field and BuildRequest understands it there.
        CComboBox& words = m_price->GetCombo();
        for (UINT word : {IDS_PRICE_MKT, IDS_PRICE_MKT_CLO, IDS_PRICE_PEG})
            words.AddString(OmWord(word));
    }
    const CSettingsStore& s = OeFormWindow::Settings();
    // A step of zero or less in the settings falls back to 100. Leaves ignores the setting and
    // always steps by 100.
    const int qtyStep = s.m_QtyInc > 0 ? s.m_QtyInc : omNotchQty;
    for (CQtyEdit* e : {&m_qty, &m_leaves, &m_display}) {
        e->SetMin(0);
        e->SetStep(e == &m_leaves ? omNotchQty : qtyStep);
        e->SetArrowKeyStep(true);
    }
    // The price edit is missing when the placed control was not found, hence the null entry that
    // the loop skips.
    for (CPriceEdit* e : {m_price ? &m_price->GetEdit() : nullptr, &m_stopPrice}) {
        if (!e) continue;
        e->SetStep(s.m_PriceInc > 0 ? s.m_PriceInc : 0.01);
        e->SetSideStep(s.m_PriceIncLR);
        e->SetShiftStep(s.m_PriceIncShift);
        e->SetShiftSideStep(s.m_PriceIncLRShift);
        e->SetOptionFlag(true);
    }
    for (CSpinButtonCtrl& spin : m_spins) {
        spin.SetRange32(0, 32767);
        // The position carries no value, since OnNotify uses only the delta. Starting in the
        // middle leaves room to click either way.
        spin.SetPos32(omSpinMiddle);
    }
    m_orderDate.SetFormat(DisplayDateFormat()); // digits, in the order the program shows dates
    m_orderDate.SetDropDownCalendar(true);
    m_orderTime.SetFormat(QStringLiteral("HH:mm:ss"));
    m_rcvdTime.SetFormat(QStringLiteral("HH:mm:ss"));
    FillAccounts();
    FillCommSchedules();
    // Comes after the lists are filled, because it also removes their selections.
    ClearForm();
}

// ------------------------------------------------------------------------------- lists

void COrderMaintView::FillAccounts()
{
    const QString current = m_account.GetWindowText();
    m_account.ResetContent();
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) m_account.AddString(id.toUpper());
    // The order's own account may be absent from the cache; it is added so that LoadRecord can
    // still select it.
    if (m_record && !m_record->m_Acct.isEmpty() && m_account.FindStringExact(-1, m_record->m_Acct) < 0)
        m_account.AddString(m_record->m_Acct);
    // If the earlier choice is no longer in the list, the search gives -1, and that clears the
    // selection.
    m_account.SetCurSel(m_account.FindStringExact(-1, current));
}

void COrderMaintView::FillCommSchedules()
{
    const QString current = m_comm.GetWindowText();
    m_comm.ResetContent();
    // Added ahead of the sorted names, so the default entry stays on top.
    m_comm.AddString(OmWord(IdsOmDefault));
    QStringList names;
    for (const auto& [name, item] : std::as_const(GlobalCache().m_commissions))
        if (!name.isEmpty()) names << name;
    names.sort();
    for (const QString& name : names)
        m_comm.AddString(name);
    m_comm.SetCurSel(m_comm.FindStringExact(-1, current));
}

void COrderMaintView::FillTraders(const QString& account, const QStringList& stations)
{
    // Kept per account, because CheckForm later looks here to decide whether a trader belongs to
    // the chosen account.
    m_traders.insert(account, stations);
    const QString current = m_trader.GetWindowText();
    OeFormWindow::FillTraderList(m_trader, stations, m_record ? m_record->m_Station : QString());
    m_trader.SetCurSel(m_trader.FindStringExact(-1, current));
    // Ends the wait in OnTraderDropDown, if one is running.
    m_stationListArrived = true;
}

// Another account: its traders are asked for when the cache has none of them yet.
void COrderMaintView::OnAccountChosen()
{
    const QString account = m_account.GetWindowText().trimmed();
    if (account.isEmpty()) return;
    if (const QStringList* cached = OeFormWindow::CachedStationList(account))
        FillTraders(account, *cached);
    else if (m_frame)
        m_frame->RequestTraders(account, false);
}

// Opening the list: the account's traders from the cache, else asked for and waited for a while
// (events keep flowing) so that the list opens with them.
void COrderMaintView::OnTraderDropDown()
{
    const QString remembered = m_trader.GetWindowText();
    const QString account = m_account.GetWindowText().trimmed();
    // Events keep flowing during the wait below, so the list can be opened again meanwhile; the
    // flag stops a second wait from being nested in the first.
    if (account.isEmpty() || m_waitingForTraders) return;
    if (const QStringList* cached = OeFormWindow::CachedStationList(account)) {
        FillTraders(account, *cached);
    } else if (m_frame) {
        // Reset before the request goes out; a flag left over from an earlier list would end the
        // wait at once.
        m_stationListArrived = false;
        if (m_frame->RequestTraders(account, false)) {
            // The handle is kept in a local because the form may be destroyed while events are
            // pumped. The wait condition tests it before it reads m_stationListArrived, so no
            // member of a destroyed form is touched.
            const HWND self = GetSafeHwnd();
            m_waitingForTraders = true;
            PumpUntil([this, self] { return CWnd::FromHandle(self) != this || m_stationListArrived; }, TraderWaitMs);
            // Has to stay ahead of the member writes that follow, which need a living form.
            if (CWnd::FromHandle(self) != this) return; // closed meanwhile
            m_waitingForTraders = false;
        }
        m_stationListArrived = false;
    }
    m_trader.SetCurSel(m_trader.FindStringExact(-1, remembered));
    // A trader missing from the new list is put back as plain text, so opening the list does not
    // lose what was shown.
    if (m_trader.GetCurSel() < 0) m_trader.SetWindowText(remembered);
}

// ------------------------------------------------------------------------------ record

void COrderMaintView::ClearForm()
{
    // The account, trader, action and date fields are not touched by this method; the record, the
    // quantities, the prices and the other choices are.
    m_record.reset();
    for (int id : {IdcOmSeqNo, IdcOmSide, IdcOmSymbol, IdcOmDest})
        SetDlgItemText(id, QString());
    for (CQtyEdit* e : {&m_qty, &m_leaves, &m_display})
        e->SetWindowText(QString());
    m_stopPrice.SetWindowText(QString());
    SetPriceText(QString());
    m_tif.SetCurSel(-1);
    m_priceType.SetCurSel(-1);
    m_comm.SetCurSel(-1);
    for (int id : {IdcOmAon, IdcOmDni, IdcOmDnr, IdcOmSolicited, IdcOmTPlusOne})
        CheckDlgButton(id, BST_UNCHECKED);
    // With the flag off, OnCtlColor leaves the empty side field in its ordinary colours.
    m_sideColoured = false;
    if (CWnd* side = GetDlgItem(IdcOmSide)) side->Invalidate();
}

void COrderMaintView::LoadRecord(const COrderRecordRplyMsg& record)
{
    // The message belongs to the caller, so the form keeps a copy. Only the shared record fields
    // and the instrument are taken over; whatever else the reply class holds stays at its default
    // in the copy.
    auto kept = std::make_unique<COrderRecordRplyMsg>();
    static_cast<COrderRecordFields&>(*kept) = record;
    kept->m_Instrument = record.m_Instrument;
    m_record = std::move(kept);
    const COrderRecordRplyMsg& r = *m_record;

    SetDlgItemText(IdcOmSeqNo, QString::number(r.m_SeqNo));
    // The step through quint8 stops sign extension: where char is signed, byte 0xE4 would
    // otherwise become 0xFFE4 and not 0x00E4.
    SetSideText(GetSideText(char16_t(quint8(r.m_Side))));
    m_qty.SetWindowText(QString::number(r.m_Qty));
    m_leaves.SetWindowText(QString::number(r.m_LvsQty));
    // A negative display size is shown without its sign, since CheckForm refuses numbers below
    // zero: -300 appears as 300.
    m_display.SetWindowText(QString::number(qAbs(r.m_Display)));
    SetDlgItemText(IdcOmSymbol, r.m_Sym);
    SetDlgItemText(IdcOmDest, r.m_Dest);
    // Runs after m_record is set, because it adds the new order's account when the cache does not
    // have it.
    FillAccounts();
    m_account.SetCurSel(m_account.FindStringExact(-1, r.m_Acct));
    // The flags are needed as well as the letter: BuildRequest stores NOW as 'I' plus omNowFlag,
    // and the letter alone would not tell it from a plain 'I'.
    m_tif.SetCurSel(m_tif.FindStringExact(-1, ShownTif(GetTifText(char16_t(quint8(r.m_Tif)), quint32(r.m_OrderFlags)))));
    // A trader unknown to the current list is added, so the order's own trader can be selected
    // even when no trader list has come.
    if (m_trader.FindStringExact(-1, r.m_Station) < 0) m_trader.AddString(r.m_Station);
    m_trader.SetCurSel(m_trader.FindStringExact(-1, r.m_Station));
    // Without an order date, the first eight characters of the order time serve, as BuildRequest
    // writes the date in front of the time there.
    const TimeValue date = ParseDateYmd(r.m_OrderDate.isEmpty() ? r.m_OrderTime.left(8) : r.m_OrderDate);
    m_orderDate.SetTime(QDateTime(OmDateOf(date), QTime(0, 0)));
    // Today's date only carries the time here; BuildRequest reads back the time of day and takes
    // the date from the date field.
    m_orderTime.SetTime(QDateTime(WallClock::Today(), OmTimeOf(ParseDateTimeYmdHms(r.m_OrderTime))));
    // The last six characters are the time of day, whether or not a date stands before them.
    m_rcvdTime.SetTime(QDateTime(WallClock::Today(), OmTimeOf(ParseTimeHms(r.m_OrderRcvdTime.right(6)))));
    CheckDlgButton(IdcOmSolicited, (r.m_OrderFlags2 & omSolicitedBit) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcOmTPlusOne, (r.m_OrderFlags2 & omTPlusOneBit) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcOmAon, r.m_ExecInst.contains(u'G') ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcOmDni, r.m_ExecInst.contains(u'E') ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcOmDnr, r.m_ExecInst.contains(u'F') ? BST_CHECKED : BST_UNCHECKED);
    const QString comm = r.m_CommName.isEmpty() ? OmWord(IdsOmDefault) : r.m_CommName;
    // A schedule that the cache does not list is added, so the order keeps it unless the user
    // picks another.
    if (m_comm.FindStringExact(-1, comm) < 0) m_comm.AddString(comm);
    m_comm.SetCurSel(m_comm.FindStringExact(-1, comm));

    QString price = OmPriceText(r.m_LmtPrice);
    QString stop = r.m_StpPrice == 0 ? QString() : OmPriceText(r.m_StpPrice);
    QString type;
    switch (r.m_PriceType) {
    case PriceTypes::Mkt: price = OmWord(IDS_PRICE_MKT); break;
    case PriceTypes::MktClo: price = OmWord(IDS_PRICE_MKT_CLO); break;
    case PriceTypes::LmtClo: type = OmWord(IDS_PRICE_CLO); break;
    // A stop order has one price, shown in the Price field: a stop of 10.00 appears there and the
    // second field is emptied.
    case PriceTypes::LmtStp:
        price = stop;
        stop.clear();
        type = OmWord(IDS_WORD_STP);
        break;
    case PriceTypes::LmtStpLmt:
        // For a stop limit order the Price field holds the stop and the second field the limit. A
        // record with limit 10.50 and stop 10.00 shows 10.00 as Price and 10.50 beside it;
        // BuildRequest swaps them back.
        std::swap(price, stop);
        type = OmWord(IDS_PRICE_STP_LMT);
        break;
    case PriceTypes::Clo: price = OmWord(IDS_PRICE_CLO); break;
    case PriceTypes::Pegged: price = OmWord(IDS_PRICE_PEG); break;
    default: break;
    }
    SetPriceText(price);
    m_stopPrice.SetWindowText(stop);
    m_priceType.SetCurSel(type.isEmpty() ? -1 : m_priceType.FindStringExact(-1, type));
    // Whether prices may go below zero is a property of the loaded order, so both price fields are
    // set anew for each record.
    const bool negative = AllowsNegative();
    m_stopPrice.SetAllowNegative(negative);
    if (m_price) m_price->GetEdit().SetAllowNegative(negative);
    m_qty.SetFocus();
    // The whole quantity is selected, so the first digit typed replaces it.
    m_qty.SetSel(0, -1);
}

void COrderMaintView::SetSideText(const QString& text)
{
    SetDlgItemText(IdcOmSide, text);
    m_sideColour = SideColour(text);
    m_sideColoured = true;
    if (CWnd* side = GetDlgItem(IdcOmSide)) side->Invalidate();
}

COLORREF COrderMaintView::SideColour(const QString& sideText)
{
    // Looks for the word within the text, so a longer side text that contains it gets the same
    // colour. Buy is tested before sell, and a text with neither falls to the last colour.
    if (sideText.contains(OmWord(IDS_SIDE_BUY))) return RGB(0, 0, 255);
    if (sideText.contains(OmWord(IDS_SIDE_SELL))) return RGB(255, 0, 0);
    return RGB(192, 0, 192);
}

bool COrderMaintView::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    if (!pChild || pChild->GetDlgCtrlID() != int(IdcOmSide) || !m_sideColoured)
        return CFormView::OnCtlColor(pChild, nCtlColor, pColors);
    pColors->SetBkColor(m_sideColour);
    pColors->SetTextColor(RGB(255, 255, 255));
    return true;
}

bool COrderMaintView::AllowsNegative() const
{
    return m_record && (m_record->m_OrderFlags2 & omNegativePricesBit) != 0;
}

// ------------------------------------------------------------------------- field rules

QString COrderMaintView::PriceText() const
{
    return m_price ? m_price->GetWindowText() : QString();
}

void COrderMaintView::SetPriceText(const QString& text)
{
    if (m_price) m_price->SetWindowText(text);
}

bool COrderMaintView::HasLetter(const QString& text) const
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    return text.contains(letter);
}

void COrderMaintView::OnPriceTypeChosen()
{
    // The second price has a meaning only for a stop limit, and its field is about to be disabled,
    // so no old value may stay behind to be sent.
    if (m_priceType.GetWindowText() != OmWord(IDS_PRICE_STP_LMT)) m_stopPrice.SetWindowText(QString());
    // Brings the enabled state of the fields in line with the new choice at once.
    UpdateDialogControls();
}

void COrderMaintView::OnPriceWordChosen()
{
    if (!m_price || m_price->GetCombo().GetCurSel() < 0) return;
    // A price word stands alone, so the type and second price left from a numeric price are
    // removed with it.
    m_priceType.SetCurSel(-1);
    m_stopPrice.SetWindowText(QString());
    UpdateDialogControls();
}

bool COrderMaintView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == DTN_CLOSEUP && hdr->idFrom == quintptr(IdcOmOrderDate)) {
        // A date chosen in the calendar: on to the next field.
        if (CWnd* next = GetNextDlgTabItem(&m_orderDate, false)) next->SetFocus();
        if (pResult) *pResult = 0;
        return true;
    }
    if (hdr && hdr->code == UDN_DELTAPOS) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        switch (hdr->idFrom) {
        case IdcOmQtySpin: m_qty.Step(delta, omNotchQty, omNotchQty); break;
        case IdcOmLeavesSpin: m_leaves.Step(delta, omNotchQty, omNotchQty); break;
        case IdcOmDisplaySpin: m_display.Step(delta, omNotchQty, omNotchQty); break;
        case IdcOmStopPriceSpin: m_stopPrice.Step(delta, true, false, true); break;
        default: return CFormView::OnNotify(wParam, lParam, pResult);
        }
        // For UDN_DELTAPOS a result of zero lets the spin move its own position as well.
        if (pResult) *pResult = 0;
        return true;
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

// ------------------------------------------------------------------------------ sending

bool COrderMaintView::RefuseText(const QString& text, CWnd* focus)
{
    PlatformMessageBox(this, text, OmWord(IdsOmCaption), MB_OK | MB_ICONWARNING);
    if (focus) focus->SetFocus();
    // The result is always false, so a check can show its message and fail in a single return
    // statement.
    return false;
}

bool COrderMaintView::Refuse(UINT text, CWnd* focus)
{
    return RefuseText(OmWord(text), focus);
}

// Runs the checks in a fixed order and stops at the first failure, which shows one message and,
// where a field is at fault, moves the focus there. It is not purely a test, since it can lower
// the Display field.
bool COrderMaintView::CheckForm()
{
    if (!m_record) return Refuse(IdsOmNoRecord, nullptr);
    if (m_action.GetWindowText().trimmed().isEmpty()) return Refuse(IdsOmSelectAction, &m_action);
    const int qty = CQtyEdit::ParseUserQty(m_qty.GetWindowText());
    const int leaves = CQtyEdit::ParseUserQty(m_leaves.GetWindowText());
    const int display = CQtyEdit::ParseUserQty(m_display.GetWindowText());
    if (qty <= 0) return Refuse(IdsOmQtyPositive, &m_qty);
    if (leaves < 0) return Refuse(IdsOmLeavesNegative, &m_leaves);
    if (leaves > qty) return Refuse(IdsOmLeavesAboveQty, &m_leaves);
    if (display < 0) return Refuse(IdsOmDisplayNegative, &m_display);
    // Too large a display size is lowered, not refused: with 300 leaves, 500 becomes 300. It is
    // written into the field because BuildRequest reads the field again.
    if (display > leaves) m_display.SetWindowText(QString::number(leaves));
    const QString price = PriceText().trimmed();
    const double stop = ParsePriceText(m_stopPrice.GetWindowText().trimmed());
    // The price text is tried a second time, with the other argument, only when a non-zero second
    // price is entered. Orders that allow negative prices are not held to either test.
    if (!IsValidPriceText(price, false) && !AllowsNegative() && !(stop != 0 && IsValidPriceText(price, true)))
        return Refuse(IdsOmInvalidPrice, m_price ? &m_price->GetEdit() : nullptr);
    const QString account = m_account.GetWindowText().trimmed();
    if (account.isEmpty()) return Refuse(IdsOmEnterAccount, &m_account);
    if (m_tif.GetWindowText().trimmed().isEmpty()) return Refuse(IdsOmSelectTif, &m_tif);
    QString type = m_priceType.GetWindowText();
    if (type == OmWord(IDS_WORD_NONE)) type.clear();
    // A stop limit needs a second price above zero, except on an order that allows negative
    // prices.
    if (type == OmWord(IDS_PRICE_STP_LMT) && stop <= 0 && !AllowsNegative())
        return Refuse(IdsOmInvalidStopLimit, &m_stopPrice);
    if (m_comm.GetWindowText().isEmpty()) return Refuse(IdsOmSelectCommSched, &m_comm);
    const QString trader = m_trader.GetWindowText().trimmed();
    if (trader.isEmpty()) return Refuse(IdsOmSelectTrader, &m_trader);
    // Each field by the station's rights: the right to maintain, an account of the station's (or
    // the order's own), a trader of that account (or the order's own).
    if (!StationRights().CanMaintainOrders()) return Refuse(IdsOmNoRight, nullptr);
    if (account != m_record->m_Acct && !GlobalCache().m_accounts.contains(account))
        return Refuse(IdsOmAccountNotValid, &m_account);
    const QStringList* cached = OeFormWindow::CachedStationList(account);
    // The order's own trader counts only together with the order's own account; after a change of
    // account the trader must be in that account's list. An account without a stored list yields
    // an empty one from value(), so it adds no match.
    const bool knownTrader = (trader == m_record->m_Station && account == m_record->m_Acct) ||
                             m_traders.value(account).contains(trader) || (cached && cached->contains(trader));
    if (!knownTrader) return Refuse(IdsOmTraderNotValid, &m_trader);
    return true;
}

bool COrderMaintView::BuildRequest(COrderMaintRqstMsg& rqst)
{
    if (!m_record) return false;
    const COrderRecordRplyMsg& r = *m_record;
    // Copies the whole shared part of the record first, so fields that no line below sets go back
    // as they came.
    static_cast<COrderRecordFields&>(rqst) = r;
    // The request has different names for the flag words, so the copy above does not cover them.
    rqst.m_Flags = r.m_OrderFlags;
    rqst.m_Flags2 = r.m_OrderFlags2;
    rqst.m_Instrument = r.m_Instrument;

    // The same letter serves for a close; what sets a close apart is the zero leaves and the
    // cleared m_Open further down.
    rqst.m_Action = 'C';
    rqst.m_SeqNo = GetDlgItemText(IdcOmSeqNo).toInt();
    rqst.m_Sym = GetDlgItemText(IdcOmSymbol);
    rqst.m_Side = char(ParseSideText(GetDlgItemText(IdcOmSide)));
    rqst.m_Acct = m_account.GetWindowText().trimmed();
    rqst.m_Dest = GetDlgItemText(IdcOmDest);
    rqst.m_Qty = CQtyEdit::ParseUserQty(m_qty.GetWindowText());
    rqst.m_LvsQty = CQtyEdit::ParseUserQty(m_leaves.GetWindowText());
    rqst.m_Display = CQtyEdit::ParseUserQty(m_display.GetWindowText());

    const char16_t tif = ParseTifText(TifCodeOfShown(m_tif.GetWindowText().trimmed()));
    // NOW has no letter of its own in the request: it goes as 'I' with omNowFlag set. Any other
    // choice must clear the flag, or an order changed from NOW to DAY would still carry it.
    if (tif == u'N') {
        rqst.m_Flags |= omNowFlag;
        rqst.m_Tif = 'I';
    } else {
        rqst.m_Flags &= ~omNowFlag;
        rqst.m_Tif = char(tif);
    }
    // Uses the letter that is sent, so it must follow the branch above; NOW gets the duration of
    // 'I'.
    rqst.m_TifSeconds = GetTifDurationSeconds(char16_t(quint8(rqst.m_Tif)));

    QString exec =
        OmExecLetters(IsDlgButtonChecked(IdcOmDni), IsDlgButtonChecked(IdcOmDnr), IsDlgButtonChecked(IdcOmAon));
    // NOW is also marked by a 1 among the execution letters: with DNI and AON checked the text is
    // "E G 1", and with no box checked it is "1".
    if (tif == u'N') {
        if (!exec.contains(u'1')) exec = (exec + QStringLiteral(" 1")).trimmed();
    } else {
        exec.remove(u'1');
        exec = exec.trimmed();
    }
    rqst.m_ExecInst = exec;

    const QString date = FormatDateYmd(OmTimeValue(m_orderDate.GetTime()));
    rqst.m_OrderDate = date;
    // The date field is written twice, alone and in front of the time, which keeps the two record
    // fields in step.
    rqst.m_OrderTime = date + FormatTimeHms(OmTimeValue(m_orderTime.GetTime()));
    rqst.m_OrderRcvdTime = FormatTimeHms(OmTimeValue(m_rcvdTime.GetTime()));

    const QString comm = m_comm.GetWindowText();
    // The default entry is only a label in the list; the request names no schedule, and LoadRecord
    // turns the empty name back into the label.
    rqst.m_CommName = comm == OmWord(IdsOmDefault) ? QString() : comm;
    rqst.m_Station = m_trader.GetWindowText().trimmed();
    // Only the two bits with a checkbox are replaced, and the others survive. Flags of 12 with
    // Solicited unchecked and T+1 checked give 12 & ~68 = 8, then 8 | 64 = 72, so the negative
    // price bit (8) is kept.
    rqst.m_Flags2 = (rqst.m_Flags2 & ~(omSolicitedBit | omTPlusOneBit)) |
                    (IsDlgButtonChecked(IdcOmSolicited) ? omSolicitedBit : 0) |
                    (IsDlgButtonChecked(IdcOmTPlusOne) ? omTPlusOneBit : 0);

    // The words as shown (or typed as their codes) through the one table of price words.
    const QString price = PriceText().trimmed();
    const QString priceWord = PriceWordCode(price);
    rqst.m_StpPrice = ParsePriceText(m_stopPrice.GetWindowText().trimmed());
    // A price word sends no limit price; the numeric branch below fills it in.
    rqst.m_LmtPrice = 0;
    if (priceWord == u"MKT") {
        rqst.m_PriceType = PriceTypes::Mkt;
    } else if (priceWord == u"MKT CLO") {
        rqst.m_PriceType = PriceTypes::MktClo;
    } else if (priceWord == u"CLO") {
        rqst.m_PriceType = PriceTypes::Clo;
    } else if (priceWord == u"PEG") {
        rqst.m_PriceType = PriceTypes::Pegged;
    } else {
        rqst.m_LmtPrice = ParsePriceText(price);
        const QString type = PriceWordCode(m_priceType.GetWindowText());
        if (type == u"STP") {
            // With type STP the number in the Price field is the stop: 10.00 goes out as stop
            // 10.00 and limit 0.
            rqst.m_StpPrice = rqst.m_LmtPrice;
            rqst.m_LmtPrice = 0;
            rqst.m_PriceType = PriceTypes::LmtStp;
        } else if (type == u"STP LMT") {
            // Undoes the swap made in LoadRecord: Price 10.00 and second price 10.50 are sent as
            // stop 10.00 and limit 10.50.
            std::swap(rqst.m_LmtPrice, rqst.m_StpPrice);
            rqst.m_PriceType = PriceTypes::LmtStpLmt;
        } else if (type == u"CLO") {
            // The close word has two meanings by place: as a type beside a number it gives LmtClo,
            // and typed as the price itself it gives Clo above.
            rqst.m_PriceType = PriceTypes::LmtClo;
        } else {
            rqst.m_PriceType = PriceTypes::Lmt;
        }
    }
    rqst.m_Status = OrderStatus::Adjusted;
    // A change that brings the leaves down to 0 also marks the order as no longer open.
    rqst.m_Open = rqst.m_LvsQty > 0;
    // A close overrides the leaves entered: an order of 500 with 300 leaves is sent with quantity
    // 500 and leaves 0.
    if (m_action.GetWindowText() == OmWord(IdsOmClose)) {
        rqst.m_LvsQty = 0;
        rqst.m_Open = false;
    }
    // Replaces the kind copied from the record with the one found for the symbol that is sent; the
    // record's kind is handed in with it.
    rqst.m_Instrument = OrderEntryWindowOps().InstrumentKindOf(rqst.m_Sym, r.m_Instrument);
    return true;
}

void COrderMaintView::SendChange()
{
    if (!m_frame || !CheckForm()) return;
    COrderMaintRqstMsg rqst;
    if (!BuildRequest(rqst)) return;
    // The form is left as it is when the send fails, so the user can press Send again without
    // retyping.
    if (!m_frame->SendMaintRequest(rqst)) Refuse(IdsOmNotConnected, nullptr);
}

// --------------------------------------------------------------------------------- keys

bool COrderMaintView::HandleReturn(const MSG& msg)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    if (IsKeypadEnter(msg.message, quint32(msg.wParam), qint64(msg.lParam))) {
        // With m_TransmitKey off, the keypad Enter is not consumed and goes on to its ordinary
        // handling.
        if (!s.m_TransmitKey) return false;
        SendChange();
        return true;
    }
    // Ctrl+Enter sends from whichever field has the focus, ahead of the Enter settings below.
    if (Keys::IsKeyDown(VK_CONTROL)) {
        SendChange();
        return true;
    }
    CWnd* focus = CWnd::FromHandle(msg.hwnd);
    const bool onSend = focus && focus->GetDlgCtrlID() == int(IdcOmSend);
    const bool inSymbol = focus && focus->GetDlgCtrlID() == int(IdcOmSymbol);
    // With m_EnterXmit off, Enter sends only from the Send button. With it on, Enter sends from
    // every field, except Symbol when m_EnterXmitSymbol is set.
    const bool sends = !s.m_EnterXmit ? onSend : !(s.m_EnterXmitSymbol && inSymbol);
    if (sends) SendChange();
    return true; // Enter never presses another button of the form
}

bool COrderMaintView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_RETURN)) {
        // Holding Enter down produces repeats; they are swallowed here, so one press sends at most
        // one request.
        if (pMsg->lParam & omRepeatBit) return true;
        return HandleReturn(*pMsg);
    }
    return CFormView::PreTranslateMessage(pMsg);
}
