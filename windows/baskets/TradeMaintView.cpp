/*
 * Runs the form in one of two modes that InitControls fixes: adding executions, or changing and
 * deleting a loaded one. LoadRecord keeps the record and a snapshot of the controls; OnSend checks
 * what ReadForm returns, asks for confirmation, compares with the snapshot, builds the request in
 * FillRequest and passes it to the frame. Several lists are read by index, so their fill order
 * must match the code tables below. Checkbox defaults and contra file options live in the desktop
 * file; the other defaults and the contra lists live in the global settings file.
 */
#include "windows/baskets/TradeMaintView.h"

#include <QDateTime>
#include <cstring>
#include <QFile>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "controls/NumpadDlg.h"
#include "controls/OeFormWindow.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/RegularFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/UpDown.h"
#include "platformgui/Sound.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "platform/UserNumber.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/baskets/TradeMaintFrame.h"
#include "windows/baskets/TradeMaintIds.h"
#include "windows/baskets/TradeMaintSettingsDlg.h"

using namespace TradeMaintIds;

namespace {
const QString kTmtSection = QStringLiteral("TradeMaint");
// The execution sides in list order.
const char kTmtSides[] = "BSTMPEC";
// A letter's place here is its index in the instrument list, and the two tables below follow the
// same order: 'O' is at 2, as are IdsTmtOptions and "Options". A new instrument must go into all
// three at the same place, and the limit of 4 in the loops and range tests must grow with them.
const char kTmtInstruments[] = "EFOX";
const UINT kTmtInstrumentTexts[] = {IdsTmtEquity, IdsTmtFutures, IdsTmtOptions, IdsTmtForex};
// The language-free codes of the default lines, by list entry.
const char* const kTmtInstrumentCodes[] = {"Equity", "Futures", "Options", "Forex"};
// Bits of the trade flags. Prime, CNS, allocation, carded and solicited each follow a checkbox in
// both directions; the cover and add bits are only set, in FillRequest. The values do not overlap:
// 1 << 11 is 0x800, between the cover bit 0x400 and the add bit 0x1000.
constexpr qint32 kTmtPrimeBit = 1 << 0, kTmtCnsBit = 1 << 1, kTmtAllocationBit = 1 << 6, kTmtCardedBit = 1 << 11,
                 kTmtSolicitedBit = 1 << 17, kTmtCoverBit = 0x400, kTmtAddBit = 0x1000;
// Entry i here belongs to key i in kTmtCheckKeys and to checks[i] in the snapshot, so the order
// must stay the same. Index 0, Clearable, is also the one LoadDefaults ticks when nothing is
// saved.
const int kTmtCheckIds[] = {IdcTmtClearable,  IdcTmtBillable,  IdcTmtPrime, IdcTmtCns,
                            IdcTmtAllocation, IdcTmtSolicited, IdcTmtCarded};
const char* const kTmtCheckKeys[] = {"Clearable", "Billable", "Prime", "CNS", "Allocation", "Solicited", "Carded"};

QString TmtDesktop()
{
    return SettingsFiles().m_desktopFile;
}

QString TmtGlobalIni()
{
    return OeFormWindow::Settings().m_globalIni;
}

QString TmtWord(UINT id)
{
    return LoadResString(id);
}

QDateTime TmtTimeOf(const QString& ymdHms)
{
    // A parse result of 0 counts as no time, and the current time is shown instead.
    const TimeValue t = ParseDateTimeYmdHms(ymdHms);
    return t ? QDateTime::fromSecsSinceEpoch(t) : WallClock::Now();
}

// A comma-list key of the global settings file into a list's entries.
void TmtFillList(CComboBox& box, const QString& key)
{
    // The stored text is cut to MaxListChars before it is split, and a repeated entry is added
    // once, at its first place.
    box.ResetContent();
    const QString text = Ini::ReadString(kTmtSection, key, QString(), TmtGlobalIni()).left(TradeMaint::MaxListChars);
    for (const QString& entry : TradeMaint::SplitContraList(text))
        if (box.FindStringExact(-1, entry) < 0) box.AddString(entry);
}

QStringList TmtEntries(const CComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.GetCount(); ++i)
        entries << box.GetLBText(i);
    return entries;
}

// The text to the top of an editable list (an equal entry goes first); an empty text adds nothing.
void TmtPushHistory(CComboBox& box, const QString& text)
{
    if (text.isEmpty()) return;
    // Pushing "C" onto A, B, C deletes index 2 and inserts at 0, giving C, A, B; a new "D" simply
    // goes in front. The edit text is set last, so the field shows the text whatever the changes
    // to the list did to it.
    const int at = box.FindStringExact(-1, text);
    if (at >= 0) box.DeleteString(at);
    box.InsertString(0, text);
    box.SetWindowText(text);
}

} // namespace

CTradeMaintView::CTradeMaintView() : CFormView(IddTmtView), m_qty(false), m_coverQty(false)
{
    // The handlers are mapped before the frame and the controls are in place, so the lambdas look
    // at m_frame only when they run, and test it then.
    MapHandlers();
}

CTradeMaintView::~CTradeMaintView() = default;

bool CTradeMaintView::Create(CFrameWnd* pFrame, int nID)
{
    const std::pair<CComboBox*, int> boxes[] = {{&m_action, IdcTmtAction},
                                                {&m_account, IdcTmtAccount},
                                                {&m_trader, IdcTmtTrader},
                                                {&m_instrument, IdcTmtInstrument},
                                                {&m_side, IdcTmtSide},
                                                {&m_symbol, IdcTmtSymbol},
                                                {&m_dest, IdcTmtDest},
                                                {&m_comm, IdcTmtComm},
                                                {&m_liquidity, IdcTmtLiquidity},
                                                {&m_acronym, IdcTmtAcronym},
                                                {&m_openClose, IdcTmtOpenClose},
                                                {&m_coveredUn, IdcTmtCoveredUn},
                                                {&m_contra[0], IdcTmtContra},
                                                {&m_contra[1], IdcTmtContraFirm},
                                                {&m_contra[2], IdcTmtContraBadge},
                                                {&m_contra[3], IdcTmtContraAcronym}};
    // The members are tied to their control ids before the base class creates the form, and the
    // handlers and OnInitialUpdate work through these members.
    for (const auto& [box, id] : boxes)
        box->SubclassDlgItem(UINT(id), this);
    m_qty.SubclassDlgItem(IdcTmtQty, this);
    m_coverQty.SubclassDlgItem(IdcTmtCoverQty, this);
    m_price.SubclassDlgItem(IdcTmtPrice, this);
    // The position in this array is the index into m_dates, so the ids must follow the DateField
    // values: TradeDate, TradeTime, OrderDate, OrderTime, RcvdDate, RcvdTime.
    const int dateIds[] = {IdcTmtTradeDate, IdcTmtTradeTime, IdcTmtOrderDate,
                           IdcTmtOrderTime, IdcTmtRcvdDate,  IdcTmtRcvdTime};
    for (int i = 0; i < DateFieldCount; ++i)
        m_dates[size_t(i)].SubclassDlgItem(UINT(dateIds[i]), this);
    return CFormView::Create(pFrame, nID);
}

void CTradeMaintView::MapHandlers()
{
    MapCommand(IdcTmtSend, [this] { OnSend(); });
    MapCommand(IdcTmtClear, [this] { OnClear(); });
    MapCommand(IdcTmtExit, [this] {
        if (m_frame) m_frame->PostMessage(WM_COMMAND, ID_WINDOW_EXIT, 0);
    });
    MapCommand(IdcTmtSaveDefault, [this] { OnSaveAsDefault(); });
    MapNotify(IdcTmtTrader, CBN_DROPDOWN, [this] { OnTraderDropDown(); });
    // The symbol is looked up when the field loses the focus and when an entry is picked from its
    // list; Enter in the field reaches the same lookup through the frame's key handling.
    for (UINT code : {UINT(CBN_KILLFOCUS), UINT(CBN_SELENDOK)})
        MapNotify(IdcTmtSymbol, code, [this] {
            if (m_frame) m_frame->RequestSymbolData();
        });
    // The instrument is part of the qualified symbol that is asked for, so a new instrument needs
    // a new lookup even when the symbol text is the same.
    MapNotify(IdcTmtInstrument, CBN_SELCHANGE, [this] {
        if (m_frame) m_frame->RequestSymbolData();
    });
    MapCommand(IdcTmtSettings, [this] { OnSettings(); });
    for (UINT pad : {UINT(IdcTmtQtyPad), UINT(IdcTmtPricePad), UINT(IdcTmtCoverQtyPad)})
        MapCommand(pad, [this, pad] { OnKeypad(pad); });
    for (UINT spin : {UINT(IdcTmtQtySpin), UINT(IdcTmtPriceSpin), UINT(IdcTmtCoverQtySpin)})
        MapNotifyMsg(spin, UDN_DELTAPOS, [this, spin](NMHDR* hdr, LRESULT* result) {
            OnSpin(spin, reinterpret_cast<const NMUPDOWN*>(hdr)->iDelta);
            // Zero lets the spin control carry out its own move; the field's value is changed by
            // OnSpin alone.
            if (result) *result = 0;
        });
    // Prime and CNS exclude each other: ticking one clears the other, while both may be off. Code
    // that sets the boxes directly does not come through here, which is why InitControls settles
    // the pair itself.
    MapCommand(IdcTmtPrime, [this] {
        if (IsDlgButtonChecked(IdcTmtPrime)) CheckDlgButton(IdcTmtCns, 0);
    });
    MapCommand(IdcTmtCns, [this] {
        if (IsDlgButtonChecked(IdcTmtCns)) CheckDlgButton(IdcTmtPrime, 0);
    });
    MapCommand(IdcTmtCarded, [this] { OnCarded(); });
    // A choice made in Action or Side moves on to the next field.
    for (const auto& [id, box] : {std::pair{IdcTmtAction, &m_action}, std::pair{IdcTmtSide, &m_side}})
        MapNotify(UINT(id), CBN_SELENDOK, [this, box = box] {
            if (CWnd* next = GetNextDlgTabItem(box, false)) next->SetFocus();
        });
    // The update handlers from here on work out the enabled state from the form as it stands, so
    // code that changes a checkbox or the instrument need not enable or disable these fields
    // itself.
    for (int id : {IdcTmtContraFirm, IdcTmtContraBadge, IdcTmtContraAcronym})
        MapUpdateCommandUI(UINT(id), [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcTmtCarded) != 0); });
    for (int id : {IdcTmtTradeDate, IdcTmtTradeTime, IdcTmtOrderDate, IdcTmtOrderTime})
        MapUpdateCommandUI(UINT(id), [this](CCmdUI* ui) { ui->Enable(!IsDlgButtonChecked(IdcTmtCurDateTime)); });
    // With the current time chosen, FillRequest takes both moments from the clock, so the typed
    // ones are locked. The received fields below also need the add action.
    for (int id : {IdcTmtRcvdDate, IdcTmtRcvdTime})
        MapUpdateCommandUI(UINT(id), [this](CCmdUI* ui) {
            ui->Enable(!IsDlgButtonChecked(IdcTmtCurDateTime) && ActionLetter() == 'A');
        });
    // Open/close and covered/uncovered apply to options only. The test on the instrument box keeps
    // them locked in change mode too, where InitControls disables that box even though the record
    // may be an option.
    for (int id : {IdcTmtOpenClose, IdcTmtCoveredUn})
        MapUpdateCommandUI(
            UINT(id), [this](CCmdUI* ui) { ui->Enable(InstrumentLetter() == 'O' && m_instrument.IsWindowEnabled()); });
}

void CTradeMaintView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    for (int i : {TradeDate, OrderDate, RcvdDate}) {
        m_dates[size_t(i)].SetFormat(DisplayDateFormat());
        m_dates[size_t(i)].SetDropDownCalendar(true);
    }
    for (int i : {TradeTime, OrderTime, RcvdTime})
        m_dates[size_t(i)].SetFormat(QStringLiteral("HH:mm:ss"));
    const CSettingsStore& settings = OeFormWindow::Settings();
    // An increment of 0 or less would leave the spin buttons without effect or turn them round, so
    // quantities step by at least 1 and the price falls back to 0.01.
    const int step = std::max(1, settings.m_QtyInc);
    m_qty.SetStep(step);
    m_coverQty.SetStep(step);
    m_price.SetStep(settings.m_PriceInc > 0 ? settings.m_PriceInc : 0.01);
    m_price.SetSideStep(settings.m_PriceIncLR);
    m_price.SetShiftStep(settings.m_PriceIncShift);
    m_price.SetShiftSideStep(settings.m_PriceIncLRShift);
    m_price.SetOptionFlag(true);
    m_symbol.SetAutoComplete(settings.m_SymAutoComplete);
    for (UINT id : {UINT(IdcTmtQtySpin), UINT(IdcTmtPriceSpin), UINT(IdcTmtCoverQtySpin)})
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(int(id))) {
            // The spin's own position is not what the field shows. Starting at 16383, the middle
            // of 0 to 32767, leaves room to move both ways.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
}

void CTradeMaintView::OnSpin(UINT spinId, int delta)
{
    if (delta == 0) return;
    // The price field steps by its own increments set in OnInitialUpdate. The other two buttons
    // share one call, which picks the field by the spin's id.
    if (spinId == IdcTmtPriceSpin)
        m_price.Step(delta, true, false, false);
    else
        (spinId == IdcTmtQtySpin ? m_qty : m_coverQty).Step(delta, delta, 1);
}

void CTradeMaintView::OnKeypad(UINT buttonId)
{
    CWnd* field = buttonId == IdcTmtQtyPad     ? static_cast<CWnd*>(&m_qty)
                  : buttonId == IdcTmtPricePad ? static_cast<CWnd*>(&m_price)
                                               : static_cast<CWnd*>(&m_coverQty);
    // The pad button can be pressed while its field is locked, so the field is tested first and a
    // locked one is left alone.
    if (!field->IsWindowEnabled()) return;
    CWnd* button = GetDlgItem(int(buttonId));
    // The pad is placed by the button's rectangle, or by the field's when there is no button. When
    // m_runPad is set it runs the pad in place of the modal loop; any result but IDOK leaves the
    // field as it was.
    const QRect at = (button ? button : field)->GetWindowRect();
    CNumpadDlg pad(at.left(), at.top(), at.right(), at.bottom(), buttonId == IdcTmtPricePad, this);
    if ((m_runPad ? m_runPad(pad) : DoModalDialog(pad)) != IDOK) return;
    field->SetWindowText(pad.m_strText);
    field->SetFocus();
}

// ------------------------------------------------------------------------------ lists

void CTradeMaintView::FillAccounts()
{
    m_account.ResetContent();
    for (const auto& [acct, record] : GlobalCache().m_accounts)
        if (!acct.isEmpty() && m_account.FindStringExact(-1, acct) < 0) m_account.AddString(acct);
}

void CTradeMaintView::OnCarded()
{
    // Only ticking the box picks a destination; clearing it leaves the present one.
    if (!IsDlgButtonChecked(IdcTmtCarded)) return;
    // A carded trade goes to AMEX: the destination of that code for the form's instrument.
    const char instrument = InstrumentCode();
    QString name;
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest && dest->m_Selected && dest->m_Instrument == instrument &&
            (dest->m_RealDest == QLatin1String("AMEX") || dest->m_Dest == QLatin1String("AMEX"))) {
            // The first match wins. The name taken is m_Dest even when m_RealDest matched, because
            // FillDestinations lists the destinations under m_Dest. With no match the selection is
            // cleared, so the user has to choose one.
            name = dest->m_Dest;
            break;
        }
    m_dest.SetCurSel(name.isEmpty() ? -1 : m_dest.FindStringExact(-1, name));
}

void CTradeMaintView::FillDestinations()
{
    // Refilling empties the box, so the text is saved first and selected again at the end. If that
    // destination is no longer listed, nothing is selected.
    const QString text = m_dest.GetWindowText();
    m_dest.ResetContent();
    for (const auto& dest : GlobalCache().m_destProperties) {
        if (!dest || dest->m_Dest == QLatin1String("*") || dest->m_Dest.isEmpty() || !dest->m_Selected) continue;
        if (m_dest.FindStringExact(-1, dest->m_Dest) < 0) m_dest.AddString(dest->m_Dest);
    }
    SelectText(m_dest, text, false);
}

void CTradeMaintView::FillCommSchedules()
{
    m_comm.ResetContent();
    // The default entry goes in first because InitControls selects index 0 for a new trade.
    m_comm.AddString(TmtWord(IdsTmtDefault));
    for (const auto& [name, item] : GlobalCache().m_commissions)
        if (!name.isEmpty() && m_comm.FindStringExact(-1, name) < 0) m_comm.AddString(name);
}

void CTradeMaintView::SelectText(CComboBox& box, const QString& text, bool add)
{
    // With A and B listed, "C" clears the selection when add is false, and is added and selected
    // when add is true. An empty text clears the selection either way, so it also serves to reset
    // a box.
    int at = text.isEmpty() ? -1 : box.FindStringExact(-1, text);
    if (at < 0 && add && !text.isEmpty()) at = box.AddString(text);
    box.SetCurSel(at);
}

void CTradeMaintView::FillTraders(const QStringList& stations)
{
    // The trader shown survives the refill only if the new list holds it. The list is built for
    // the record's station once a record is loaded, and before that for the station's origin name.
    const QString text = m_trader.GetWindowText();
    OeFormWindow::FillTraderList(m_trader, stations,
                                 m_record ? m_record->m_Station : OrderEntryWindowOps().OriginName());
    SelectText(m_trader, text, false);
}

void CTradeMaintView::OnTraderDropDown()
{
    const QString account = m_account.GetWindowText().trimmed();
    if (account.isEmpty() || !m_frame) return;
    const QString text = m_trader.GetWindowText();
    // The cached list is used at once. Otherwise the list is asked for and messages are pumped
    // until OnRequestReply sets m_stationListLoaded or TraderWaitMs runs out, so the list can open
    // with the new names in it. After a timeout the old entries remain.
    if (const QStringList* cached = OeFormWindow::CachedStationList(account)) {
        FillTraders(*cached);
    } else if (GlobalCache().m_accounts.contains(account)) {
        // The flag is cleared before asking, so an earlier answer cannot end this wait, and
        // cleared again afterwards for the next one.
        m_stationListLoaded = false;
        m_frame->LoadAccountTraders(account);
        PumpUntil([this] { return m_stationListLoaded; }, TraderWaitMs);
        m_stationListLoaded = false;
    }
    SelectText(m_trader, text, false);
}

char CTradeMaintView::InstrumentLetter() const
{
    const int at = m_instrument.GetCurSel();
    // No selection is index -1 and gives 0, which SetInstrumentLetter turns back into no
    // selection.
    return at >= 0 && at < 4 ? kTmtInstruments[at] : 0;
}

void CTradeMaintView::SetInstrumentLetter(char letter)
{
    // Zero is tested first because strchr also finds the terminating zero: letter 0 would give
    // index 4, one past the last entry. An unknown letter clears the selection.
    const char* at = letter ? std::strchr(kTmtInstruments, letter) : nullptr;
    m_instrument.SetCurSel(at ? int(at - kTmtInstruments) : -1);
}

void CTradeMaintView::InitControls(bool changeMode)
{
    // The mode must be set before anything asks ActionLetter. The lists are then filled before any
    // value is chosen, since LoadDefaults and LoadRecord select entries in them. In change mode
    // the values themselves come later, with the record.
    m_changeMode = changeMode;
    FillAccounts();
    FillDestinations();
    FillCommSchedules();
    LoadContraLists();
    // The sides go in by kTmtSides order, because FillRequest turns the index back into a letter:
    // index 1 is 'S'. Sorting this list would send the wrong side.
    m_side.ResetContent();
    for (const char* s = kTmtSides; *s; ++s)
        m_side.AddString(GetExecSideText(char16_t(*s)));
    m_liquidity.ResetContent();
    for (UINT id : {IdsTmtLiqAdd, IdsTmtLiqRemove, IdsTmtLiqRouted, IdsTmtLiqOpg})
        m_liquidity.AddString(TmtWord(id));
    m_instrument.ResetContent();
    for (UINT id : kTmtInstrumentTexts)
        m_instrument.AddString(TmtWord(id));
    // Index 0 is open and index 1 is close; LoadRecord, LoadDefaults and FillRequest rely on these
    // places, as they do on covered and uncovered below.
    m_openClose.ResetContent();
    m_openClose.AddString(TmtWord(IdsTmtOpen));
    m_openClose.AddString(TmtWord(IdsTmtClose));
    m_coveredUn.ResetContent();
    m_coveredUn.AddString(TmtWord(IdsTmtCovered));
    m_coveredUn.AddString(TmtWord(IdsTmtUncovered));
    // Solicited: a right of the station (bit 30 of its first permission word).
    GetDlgItem(IdcTmtSolicited)->EnableWindow((StationRights().m_stationCfg.m_features[0] & (1u << 30)) != 0);
    m_action.ResetContent();
    if (changeMode) {
        // The symbol, side, instrument and sequence number of an existing execution cannot be
        // edited; LoadRecord still fills them for display. Clearing and saving defaults belong to
        // adding, so those buttons are locked as well.
        for (int id : {IdcTmtSymbol, IdcTmtSeqNo, IdcTmtSide, IdcTmtClear, IdcTmtInstrument, IdcTmtOpenClose,
                       IdcTmtCoveredUn, IdcTmtSaveDefault})
            GetDlgItem(UINT(id))->EnableWindow(false);
        GetDlgItem(IdcTmtSaveDefault)->ShowWindow(SW_HIDE);
        // ActionLetter reads these places: index 0 is a change, index 1 a delete.
        m_action.AddString(TmtWord(IdsTmtChange));
        m_action.AddString(TmtWord(IdsTmtDelete));
        m_action.SetCurSel(0);
    } else {
        m_action.AddString(TmtWord(IdsTmtAdd));
        m_action.SetCurSel(0);
        FillTraders({});
        SelectText(m_trader, OrderEntryWindowOps().OriginName(), true);
        m_comm.SetCurSel(0);
        SetInstrumentLetter('E');
        // The zeros go in before LoadDefaults, which writes a sequence number or quantity only
        // when the saved one is not 0.
        for (int id : {IdcTmtSeqNo, IdcTmtQty, IdcTmtCoverQty})
            SetDlgItemText(UINT(id), QStringLiteral("0"));
        SetDlgItemText(IdcTmtSettCurrAmt, QStringLiteral("0.00"));
        LoadDefaults();
    }
    // The checkboxes may have been set from the file with both on; Prime then wins.
    if (IsDlgButtonChecked(IdcTmtPrime)) CheckDlgButton(IdcTmtCns, 0);
}

// ------------------------------------------------------------------------------ the record

void CTradeMaintView::SetDates(const QDateTime& trade, const QDateTime& order, const QDateTime& rcvd)
{
    // Each moment goes whole into a date control and a time control, and Moment puts it together
    // again.
    m_dates[TradeDate].SetTime(trade);
    m_dates[TradeTime].SetTime(trade);
    m_dates[OrderDate].SetTime(order);
    m_dates[OrderTime].SetTime(order);
    m_dates[RcvdDate].SetTime(rcvd);
    m_dates[RcvdTime].SetTime(rcvd);
}

QDateTime CTradeMaintView::Moment(DateField date, DateField time) const
{
    // The date control gives only its date and the time control only its time, so the half of each
    // value that the user cannot see has no influence.
    return QDateTime(m_dates[size_t(date)].GetTime().date(), m_dates[size_t(time)].GetTime().time());
}

void CTradeMaintView::SetPrice(const QString& text)
{
    SetDlgItemText(IdcTmtPrice, text);
}

void CTradeMaintView::LoadRecord(const CTradeRecordRplyMsg& r)
{
    // The record is stored before the traders are filled, as FillTraders uses its station. The
    // assignment copies the CTradeRecordFields part only; the instrument and the commission amount
    // are copied by name. FillRequest later starts a change or delete from this copy.
    m_record = std::make_unique<CTradeRecordRplyMsg>();
    static_cast<CTradeRecordFields&>(*m_record) = r;
    m_record->m_Instrument = r.m_Instrument;
    m_record->m_CommAmt = r.m_CommAmt;
    // A side of 0 is tested before strchr, which would otherwise find the end of the table. A
    // letter not in the table leaves the selection as it is.
    if (const char* side = r.m_Side ? std::strchr(kTmtSides, r.m_Side) : nullptr)
        m_side.SetCurSel(int(side - kTmtSides));
    SelectText(m_account, r.m_Acct, true);
    // The entries already in the list are passed back in, so the list is rebuilt around the
    // record's station without another request. The station is then added if it is still not
    // there.
    FillTraders(TmtEntries(m_trader));
    SelectText(m_trader, r.m_Station, true);
    SetDlgItemText(IdcTmtSeqNo, QString::number(r.m_SeqNo));
    SetInstrumentLetter(r.m_Instrument);
    m_qty.SetWindowText(QString::number(r.m_Qty));
    m_symbol.SetWindowText(r.m_Sym);
    SetPrice(FormatDoubleGrouped(r.m_ExecPrice, false));
    SelectText(m_dest, r.m_Dest, true);
    m_coverQty.SetWindowText(QString::number(r.m_CoverQty));
    SelectText(m_comm, r.m_CommName.isEmpty() ? TmtWord(IdsTmtDefault) : r.m_CommName, true);
    // A letter's place gives the text's place: 'R' is at 2, which is IdsTmtLiqRemove. This is used
    // only when the record has no native liquidity text, which otherwise is shown as it came.
    const char* liq = "AORX";
    const UINT liqTexts[] = {IdsTmtLiqAdd, IdsTmtLiqOpg, IdsTmtLiqRemove, IdsTmtLiqRouted};
    QString liquidity = r.m_NativeLiq;
    if (liquidity.isEmpty())
        if (const char* at = r.m_Liquidity ? std::strchr(liq, r.m_Liquidity) : nullptr)
            liquidity = TmtWord(liqTexts[at - liq]);
    m_liquidity.SetWindowText(liquidity);
    m_acronym.SetWindowText(r.m_Acronym);
    SetDlgItemText(IdcTmtLocateBroker, r.m_LocateBroker);
    // For other instruments nothing is selected. For an option, a value other than 'O' shows as
    // close, and below, one other than 'C' as uncovered.
    m_openClose.SetCurSel(r.m_Instrument == 'O' ? (r.m_OpenClose == 'O' ? 0 : 1) : -1);
    m_coveredUn.SetCurSel(r.m_Instrument == 'O' ? (r.m_CoverUncover == 'C' ? 0 : 1) : -1);
    SetDlgItemText(IdcTmtCurrency, r.m_Currency);
    SetDlgItemText(IdcTmtSettCurrency, r.m_SettCurrency);
    SetDlgItemText(IdcTmtSettCurrAmt, FormatPriceDecimals(r.m_SettCurrAmt, 2, false, false));
    TradeMaint::ContraParts parts;
    TradeMaint::ParseContraField(r.m_Contra, parts);
    for (size_t i = 0; i < parts.size(); ++i)
        m_contra[i].SetWindowText(parts[i]);
    SetDates(TmtTimeOf(r.m_TradeTime), TmtTimeOf(r.m_OrderTime), TmtTimeOf(r.m_OrderTime));
    CheckDlgButton(IdcTmtClearable, r.m_Clear ? 1 : 0);
    CheckDlgButton(IdcTmtBillable, r.m_BillNoBill == 'B' ? 1 : 0);
    CheckDlgButton(IdcTmtAllocation, (r.m_TradeFlags & kTmtAllocationBit) ? 1 : 0);
    CheckDlgButton(IdcTmtSolicited, (r.m_TradeFlags & kTmtSolicitedBit) ? 1 : 0);
    CheckDlgButton(IdcTmtPrime, (r.m_TradeFlags & kTmtPrimeBit) ? 1 : 0);
    CheckDlgButton(IdcTmtCns, (r.m_TradeFlags & kTmtCnsBit) ? 1 : 0);
    CheckDlgButton(IdcTmtCarded, (r.m_TradeFlags & kTmtCardedBit) ? 1 : 0);
    // The box is cleared so that the record's own times are sent back, not the time of sending.
    CheckDlgButton(IdcTmtCurDateTime, 0);
    // The snapshot is taken last and from the controls, not from the record. Rounding or grouping
    // done while filling a field, such as in the price, then cannot look like an edit.
    m_loaded = Current();
    m_qty.SetFocus();
}

CTradeMaintView::CLoaded CTradeMaintView::Current() const
{
    CLoaded c;
    c.side = m_side.GetCurSel();
    c.seqNo = GetDlgItemText(IdcTmtSeqNo);
    c.qty = m_qty.GetWindowText();
    c.coverQty = m_coverQty.GetWindowText();
    c.settAmt = GetDlgItemText(IdcTmtSettCurrAmt);
    c.symbol = m_symbol.GetWindowText().trimmed();
    c.price = GetDlgItemText(IdcTmtPrice).trimmed();
    c.account = m_account.GetWindowText().trimmed();
    c.dest = m_dest.GetWindowText();
    c.comm = m_comm.GetWindowText().trimmed();
    c.liquidity = m_liquidity.GetWindowText();
    c.instrument = m_instrument.GetWindowText();
    c.trader = m_trader.GetWindowText().trimmed();
    c.acronym = m_acronym.GetWindowText().trimmed();
    c.locate = GetDlgItemText(IdcTmtLocateBroker).trimmed();
    c.currency = GetDlgItemText(IdcTmtCurrency).trimmed();
    c.settCurrency = GetDlgItemText(IdcTmtSettCurrency).trimmed();
    c.openClose = m_openClose.GetWindowText();
    c.coveredUn = m_coveredUn.GetWindowText();
    c.contra = ContraTexts();
    // With the current time chosen the two moments stay empty, so ticking the box after loading
    // counts as a change by itself, while the locked date fields do not.
    if (!IsDlgButtonChecked(IdcTmtCurDateTime)) {
        c.trade = Moment(TradeDate, TradeTime);
        c.order = Moment(OrderDate, OrderTime);
    }
    for (size_t i = 0; i < c.checks.size(); ++i)
        c.checks[i] = IsDlgButtonChecked(kTmtCheckIds[i]) != 0;
    return c;
}

bool CTradeMaintView::IsUnchanged() const
{
    // The form is read again the same way as the snapshot and compared text by text. "100" and
    // "1e2" in the price would therefore differ, as would a field changed only in spelling. The
    // received time is not compared; its fields are open only when adding. A control added to the
    // form must go into both Current and this comparison, or editing it alone would be answered as
    // unchanged.
    const CLoaded c = Current();
    const CLoaded& l = m_loaded;
    return c.side == l.side && c.seqNo == l.seqNo && c.qty == l.qty && c.coverQty == l.coverQty &&
           c.settAmt == l.settAmt && c.symbol == l.symbol && c.price == l.price && c.account == l.account &&
           c.dest == l.dest && c.comm == l.comm && c.liquidity == l.liquidity && c.instrument == l.instrument &&
           c.trader == l.trader && c.acronym == l.acronym && c.locate == l.locate && c.currency == l.currency &&
           c.settCurrency == l.settCurrency && c.openClose == l.openClose && c.coveredUn == l.coveredUn &&
           c.contra == l.contra && c.trade == l.trade && c.order == l.order && c.checks == l.checks;
}

// ------------------------------------------------------------------------------ send

char CTradeMaintView::ActionLetter() const
{
    const int at = m_action.GetCurSel();
    // Outside change mode the answer is 'A' whatever is selected. In change mode only index 1
    // means delete; anything else, even no selection, is a change.
    if (!m_changeMode) return 'A';
    return at == 1 ? 'D' : 'C';
}

TradeMaint::ContraParts CTradeMaintView::ContraTexts() const
{
    TradeMaint::ContraParts parts;
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i] = m_contra[i].GetWindowText().trimmed();
    return parts;
}

TradeMaint::CCheckedForm CTradeMaintView::ReadForm() const
{
    // One reading of the form serves both the checks in OnSend and the request in FillRequest, so
    // both go by the same trimming and number rules.
    TradeMaint::CCheckedForm f;
    f.trader = m_trader.GetWindowText().trimmed();
    f.sideIndex = m_side.GetCurSel();
    f.symbol = m_symbol.GetWindowText().trimmed();
    // in the user's thousands separator, as the quantity edits may group them; 0 when no count
    for (const auto& [edit, value] : {std::pair{&m_qty, &f.quantity}, std::pair{&m_coverQty, &f.coverQty}}) {
        int count = 0;
        UserNumber::ReadCount(edit->GetWindowText(), count);
        *value = count;
    }
    f.price = GetDlgItemText(IdcTmtPrice).trimmed();
    f.account = m_account.GetWindowText().trimmed();
    f.destination = m_dest.GetWindowText().trimmed();
    f.commSchedule = m_comm.GetWindowText().trimmed();
    f.settCurrAmt = UserNumber::Leading(GetDlgItemText(IdcTmtSettCurrAmt));
    f.instrument = InstrumentLetter();
    // These two texts are in the user's language and serve the check; FillRequest sends letters
    // chosen by list index instead.
    f.openClose = m_openClose.GetWindowText();
    f.coveredUn = m_coveredUn.GetWindowText();
    f.curDateTime = IsDlgButtonChecked(IdcTmtCurDateTime) != 0;
    f.trade = Moment(TradeDate, TradeTime);
    f.order = Moment(OrderDate, OrderTime);
    f.orderRcvd = Moment(RcvdDate, RcvdTime);
    return f;
}

bool CTradeMaintView::Refuse(UINT text, int focusId)
{
    ShowMessageBox(this, TmtWord(text), TmtWord(IdsTmtCaption), MB_OK | MB_ICONWARNING);
    // The focus goes to the field at fault after the message is closed, so the user can type at
    // once.
    if (CWnd* w = GetDlgItem(UINT(focusId))) w->SetFocus();
    return false;
}

void CTradeMaintView::FillRequest(CTradeMaintRqstMsg& rqst, char action)
{
    const TradeMaint::CCheckedForm f = ReadForm();
    // A change or delete starts from the stored record, so shared fields the form does not show go
    // back as they came. This must precede the form's values, since the assignment would overwrite
    // them. The flags also start from the record, which keeps the bits that have no checkbox.
    if (action != 'A' && m_record) {
        static_cast<CTradeRecordFields&>(rqst) = *m_record;
        rqst.m_Instrument = m_record->m_Instrument;
        rqst.m_Flags = m_record->m_TradeFlags;
    }
    rqst.m_Action = action;
    rqst.m_Station = f.trader;
    rqst.m_SeqNo = GetDlgItemText(IdcTmtSeqNo).toInt();
    rqst.m_Qty = qint32(f.quantity);
    rqst.m_CoverQty = qint32(f.coverQty);
    rqst.m_SettCurrAmt = f.settCurrAmt;
    // The side by its place in the list: its text is the language's.
    const int sideAt = m_side.GetCurSel();
    // The range test covers no selection: index -1 gives a side of 0, not a read outside the
    // table.
    rqst.m_Side = sideAt >= 0 && sideAt < int(std::strlen(kTmtSides)) ? kTmtSides[sideAt] : 0;
    // Cover is the last entry of the side list but is sent as a buy with the cover bit. A cover of
    // 300 goes out as side 'B' with both m_Qty and m_CoverQty at 300, replacing the cover quantity
    // typed in the form.
    if (rqst.m_Side == 'C') {
        rqst.m_Side = 'B';
        rqst.m_Flags |= kTmtCoverBit;
        rqst.m_CoverQty = rqst.m_Qty;
    }
    rqst.m_Sym = f.symbol;
    rqst.m_ExecPrice = ParsePriceText(f.price);
    // Only an add sets these; the execution price also serves as its limit price.
    if (action == 'A') {
        rqst.m_LmtPrice = rqst.m_ExecPrice;
        rqst.m_PriceType = 5;
        rqst.m_Tif = 'D';
    }
    rqst.m_Acct = f.account;
    rqst.m_Dest = f.destination;
    const TradeMaint::ContraParts contra = ContraTexts();
    // With a file of "number,name" lines the user picks a name and its code is sent, looked up in
    // m_contraMap. Otherwise the four typed parts are first put at the top of their lists, for
    // SaveContraLists to store, and then joined into one text whose form depends on the carded
    // box.
    if (m_loadContra && !m_fileOneField) {
        if (const auto it = m_contraMap.find(contra[0]); it != m_contraMap.end()) rqst.m_Contra = *it;
    } else {
        for (size_t i = 0; i < contra.size(); ++i)
            TmtPushHistory(m_contra[i], contra[i]);
        rqst.m_Contra = TradeMaint::BuildContraText(contra, IsDlgButtonChecked(IdcTmtCarded) != 0);
    }
    // The default schedule is shown as a translated word but sent as an empty name, the reverse of
    // what LoadRecord does.
    rqst.m_CommName = f.commSchedule == TmtWord(IdsTmtDefault) ? QString() : f.commSchedule;
    rqst.m_Acronym = m_acronym.GetWindowText().trimmed();
    rqst.m_LocateBroker = GetDlgItemText(IdcTmtLocateBroker).trimmed();
    rqst.m_Currency = GetDlgItemText(IdcTmtCurrency).trimmed();
    rqst.m_SettCurrency = GetDlgItemText(IdcTmtSettCurrency).trimmed();
    rqst.m_Clear = IsDlgButtonChecked(IdcTmtClearable) != 0;
    rqst.m_BillNoBill = IsDlgButtonChecked(IdcTmtBillable) ? 'B' : 'N';
    // One bit is set or cleared and the rest are kept. With flags at 0x803, clearing CNS (0x2)
    // gives 0x801, so prime and carded stay.
    auto setBit = [&rqst](qint32 bit, bool on) { rqst.m_Flags = on ? (rqst.m_Flags | bit) : (rqst.m_Flags & ~bit); };
    setBit(kTmtPrimeBit, IsDlgButtonChecked(IdcTmtPrime) != 0);
    setBit(kTmtCnsBit, IsDlgButtonChecked(IdcTmtCns) != 0);
    setBit(kTmtAllocationBit, IsDlgButtonChecked(IdcTmtAllocation) != 0);
    setBit(kTmtSolicitedBit, IsDlgButtonChecked(IdcTmtSolicited) != 0);
    setBit(kTmtCardedBit, IsDlgButtonChecked(IdcTmtCarded) != 0);
    if (action == 'A') rqst.m_Flags |= kTmtAddBit;
    rqst.m_CoverPos = f.coverQty > 0;
    rqst.m_Source = action == 'A' ? 'T' : OrderEntryWindowOps().OriginSource();
    // One reading of the clock serves both fields, so order time and trade time are exactly equal.
    if (f.curDateTime) {
        rqst.m_OrderTime = rqst.m_TradeTime = GetNowYmdHms();
    } else {
        rqst.m_OrderTime = TradeMaint::Moment(f.order);
        rqst.m_TradeTime = TradeMaint::Moment(f.trade);
    }
    // The four names are in the user's language and go in the order add, remove, routed, opening,
    // which the parser has to match; the result is a letter and a native text.
    const TradeMaint::CLiquidity liq =
        TradeMaint::ParseLiquidity(m_liquidity.GetWindowText(), {TmtWord(IdsTmtLiqAdd), TmtWord(IdsTmtLiqRemove),
                                                                 TmtWord(IdsTmtLiqRouted), TmtWord(IdsTmtLiqOpg)});
    rqst.m_Liquidity = liq.letter;
    rqst.m_NativeLiq = liq.native;
    rqst.m_Instrument = f.instrument;
    // The index decides, not the translated text: 0 is open or covered, anything else close or
    // uncovered.
    if (f.instrument == 'O') {
        rqst.m_OpenClose = m_openClose.GetCurSel() == 0 ? 'O' : 'C';
        rqst.m_CoverUncover = m_coveredUn.GetCurSel() == 0 ? 'C' : 'U';
        // For an add the underlying, maturity, put or call and strike are taken from the typed
        // symbol. In change mode the symbol is locked, so they are not worked out again.
        if (action == 'A') {
            const TradeMaint::COptionSymbol o = TradeMaint::ParseOptionSymbol(f.symbol);
            rqst.m_Underlying = o.underlying;
            rqst.m_Maturity = o.maturity;
            rqst.m_PutCall = char(o.putCall);
            rqst.m_StrikePrice = o.strike;
        }
    }
}

void CTradeMaintView::OnSend()
{
    // The message of the last attempt is replaced first, so it cannot be taken for the result of
    // this one.
    if (m_frame) m_frame->SetStatusText(TmtWord(IdsTmtReady));
    using TradeMaint::Check;
    // Pairs each failed check with its message and the field to go to. FirstFailedCheck decides
    // which one is reported, not the order here. A result missing from this table would be treated
    // as passed, so a new check needs a row.
    static const struct {
        Check check;
        UINT text;
        int focus;
    } refusals[] = {
        {Check::Trader, IdsTmtNoTrader, IdcTmtTrader},
        {Check::Side, IdsTmtNoSide, IdcTmtSide},
        {Check::Symbol, IdsTmtNoSymbol, IdcTmtSymbol},
        {Check::Quantity, IdsTmtNoQty, IdcTmtQty},
        {Check::CoverQty, IdsTmtBadCoverQty, IdcTmtCoverQty},
        {Check::Price, IdsTmtNoPrice, IdcTmtPrice},
        {Check::Account, IdsTmtNoAccount, IdcTmtAccount},
        {Check::Destination, IdsTmtNoDest, IdcTmtDest},
        {Check::CommSchedule, IdsTmtNoComm, IdcTmtComm},
        {Check::SettCurrAmt, IdsTmtNegativeSettAmt, IdcTmtSettCurrAmt},
        {Check::Instrument, IdsTmtNoInstrument, IdcTmtInstrument},
        {Check::OpenClose, IdsTmtNoOpenClose, IdcTmtOpenClose},
        {Check::CoveredUn, IdsTmtNoCoveredUn, IdcTmtCoveredUn},
        {Check::TradeMoment, IdsTmtTradeBeforeOrder, IdcTmtTradeDate},
        {Check::OrderMoment, IdsTmtOrderBeforeRcvd, IdcTmtRcvdDate},
    };
    const Check failed = TradeMaint::FirstFailedCheck(ReadForm());
    for (const auto& r : refusals)
        if (r.check == failed) {
            Refuse(r.text, r.focus);
            return;
        }
    const char action = ActionLetter();
    const QString caption = TmtWord(IdsTmtCaption);
    // A delete is confirmed whatever the settings say, while an add or change asks only when
    // m_TradeMaintCfrm is on. A delete also skips the test for edits, since it needs none.
    if (action == 'D') {
        if (ShowMessageBox(this, TmtWord(IdsTmtConfirmDelete), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    } else {
        if (OeFormWindow::Settings().m_TradeMaintCfrm) {
            const QString text =
                TmtWord(IdsTmtConfirm)
                    .replace(QStringLiteral("%s"), TmtWord(action == 'C' ? IdsTmtVerbChange : IdsTmtVerbAdd));
            if (ShowMessageBox(this, text, caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        }
        // A change that changes nothing is not sent. Typing a value and then restoring it also
        // ends here, because only the present state is compared with the snapshot.
        if (action == 'C' && IsUnchanged()) {
            ShowMessageBox(this, TmtWord(IdsTmtUnchanged), caption, MB_OK | MB_ICONWARNING);
            return;
        }
    }
    CTradeMaintRqstMsg rqst;
    FillRequest(rqst, action);
    const bool sent = m_frame && m_frame->SendMaintRequest(rqst);
    // The histories are updated whether or not the request went out, so the symbol and acronym can
    // be picked again on the next try. The contra lists are stored after FillRequest, which may
    // have added to them.
    TmtPushHistory(m_symbol, rqst.m_Sym);
    TmtPushHistory(m_acronym, rqst.m_Acronym);
    SaveContraLists();
    if (!sent) {
        // Nothing went: the trader is told and keeps what was typed.
        if (m_frame) m_frame->SetStatusText(TmtWord(IdsTmtNotConnected));
        MessageBeep(MB_ICONWARNING);
        return;
    }
    // After an add the form is emptied for the next trade without waiting for the answer. In
    // change mode OnClear returns at once, so the values stay until the answer closes the window
    // or reports a failure.
    OnClear();
}

// ------------------------------------------------------------------------------ clear and defaults

void CTradeMaintView::OnClear()
{
    // In change mode the form shows the stored record, which must not be blanked.
    if (m_changeMode) return;
    if (m_frame) m_frame->SetStatusText(TmtWord(IdsTmtReady));
    m_action.SetCurSel(0);
    // A manager enters the trade for the station's origin, a trader for himself.
    SelectText(m_trader, OrderEntryWindowOps().OriginTraderId(true), true);
    for (int id : {IdcTmtSeqNo, IdcTmtPrice, IdcTmtLocateBroker, IdcTmtCurrency, IdcTmtSettCurrency})
        SetDlgItemText(UINT(id), QString());
    // The loop above blanked the sequence number with the other texts; it starts at 0, not empty.
    SetDlgItemText(IdcTmtSeqNo, QStringLiteral("0"));
    SetDlgItemText(IdcTmtSettCurrAmt, QStringLiteral("0.00"));
    m_side.SetCurSel(-1);
    m_qty.SetWindowText(QStringLiteral("0"));
    m_coverQty.SetWindowText(QStringLiteral("0"));
    m_symbol.SetWindowText(QString());
    m_liquidity.SetWindowText(QString());
    m_acronym.SetWindowText(QString());
    for (CComboBox* box : {&m_account, &m_dest, &m_openClose, &m_coveredUn})
        box->SetCurSel(-1);
    SelectText(m_comm, TmtWord(IdsTmtDefault), true);
    SetInstrumentLetter('E');
    // The defaults go in after everything is blanked, because several saved values are written
    // only when they are not empty or zero. Called earlier, they would be wiped; left out, the
    // form would stay blank.
    LoadDefaults();
    m_action.SetFocus();
}

void CTradeMaintView::LoadDefaults()
{
    const QString desktop = TmtDesktop();
    // Without a saved value, only Clearable at index 0 starts ticked.
    for (size_t i = 0; i < std::size(kTmtCheckIds); ++i)
        CheckDlgButton(kTmtCheckIds[i],
                       ReadIniBool(kTmtSection, QString::fromLatin1(kTmtCheckKeys[i]), i == 0 ? 1 : 0, desktop));
    CheckDlgButton(IdcTmtCurDateTime, ReadIniBool(kTmtSection, QStringLiteral("CurDateTime"), 0, desktop));
    // The spelling of the key is part of the stored data: OnSaveAsDefault writes the same one, so
    // altering it in one place would lose the saved values. The same holds for "OtherDefauts"
    // below.
    TradeMaint::ContraParts parts;
    TradeMaint::ParseContraDefaults(
        Ini::ReadString(kTmtSection, QStringLiteral("ContraDefauts"), QString(), TmtGlobalIni()).left(1023), parts);
    for (size_t i = 0; i < parts.size(); ++i)
        m_contra[i].SetWindowText(parts[i]);
    TradeMaint::COtherDefaults d;
    // These are set before parsing, so a field the parser leaves alone keeps a harmless value:
    // side -1 is skipped below, the trader stays the one shown, and the schedule is the default.
    d.sideIndex = -1;
    d.trader = m_trader.GetWindowText();
    d.commSchedule = QStringLiteral("(Default)");
    TradeMaint::ParseOtherDefaults(
        Ini::ReadString(kTmtSection, QStringLiteral("OtherDefauts"), QString(), TmtGlobalIni()).left(2047), d);
    // An account no longer in the list is not added and leaves nothing selected, whereas the
    // trader below is added if it is missing.
    SelectText(m_account, d.account, false);
    SelectText(m_trader, d.trader, true);
    if (d.seqNo) SetDlgItemText(IdcTmtSeqNo, QString::number(d.seqNo));
    if (d.sideIndex >= 0) m_side.SetCurSel(d.sideIndex);
    if (d.quantity) m_qty.SetWindowText(QString::number(d.quantity));
    if (!d.symbol.isEmpty()) m_symbol.SetWindowText(d.symbol);
    if (!d.price.isEmpty()) SetPrice(d.price);
    SelectText(m_dest, d.destination, false);
    if (d.coverQty) m_coverQty.SetWindowText(QString::number(d.coverQty));
    // The file holds the fixed word "(Default)", which is turned into the translated entry here,
    // so the saved schedule still fits after a change of language.
    SelectText(m_comm, d.commSchedule == QLatin1String("(Default)") ? TmtWord(IdsTmtDefault) : d.commSchedule, true);
    static const char* const liqCodes[] = {"Add", "Remove", "Routed", "Opg Auction"};
    static const UINT liqTexts[] = {IdsTmtLiqAdd, IdsTmtLiqRemove, IdsTmtLiqRouted, IdsTmtLiqOpg};
    QString liquidity = d.liquidity;
    // A saved text that is none of the four codes is a native liquidity text and is shown
    // unchanged.
    for (size_t i = 0; i < 4; ++i)
        if (d.liquidity == QLatin1String(liqCodes[i])) liquidity = TmtWord(liqTexts[i]);
    m_liquidity.SetWindowText(liquidity);
    if (!d.acronym.isEmpty()) m_acronym.SetWindowText(d.acronym);
    SetDlgItemText(IdcTmtLocateBroker, d.locateBroker);
    // An empty or unknown saved instrument ends as index 0, equity, so one is always selected.
    int instrument = 0;
    for (int i = 0; i < 4; ++i)
        if (d.instrument == QLatin1String(kTmtInstrumentCodes[i])) instrument = i;
    m_instrument.SetCurSel(instrument);
    m_openClose.SetCurSel(d.openClose == QLatin1String("OPEN") ? 0 : d.openClose == QLatin1String("CLOSE") ? 1 : -1);
    m_coveredUn.SetCurSel(d.coveredUn == QLatin1String("COVERED")     ? 0
                          : d.coveredUn == QLatin1String("UNCOVERED") ? 1
                                                                      : -1);
    SetDlgItemText(IdcTmtCurrency, d.currency);
    SetDlgItemText(IdcTmtSettCurrency, d.settCurrency);
    const QDateTime now = WallClock::Now();
    // The clock is read once for all three moments, so they start out equal.
    SetDates(now, now, now);
    // The symbol and acronym filled in from the defaults also go to the top of their lists; an
    // empty one adds nothing.
    TmtPushHistory(m_symbol, m_symbol.GetWindowText().trimmed());
    TmtPushHistory(m_acronym, m_acronym.GetWindowText().trimmed());
    // The saved symbol's name for the title.
    if (m_frame) m_frame->RequestSymbolData();
}

void CTradeMaintView::OnSaveAsDefault()
{
    const QString desktop = TmtDesktop();
    {
        // The batch lives only for this block, so the checkbox writes to the desktop file are
        // grouped and done before the rest is saved.
        Ini::Batch batch(desktop);
        for (size_t i = 0; i < std::size(kTmtCheckIds); ++i)
            WriteIniInt(kTmtSection, QString::fromLatin1(kTmtCheckKeys[i]), IsDlgButtonChecked(kTmtCheckIds[i]) ? 1 : 0,
                        desktop);
        WriteIniInt(kTmtSection, QStringLiteral("CurDateTime"), IsDlgButtonChecked(IdcTmtCurDateTime) ? 1 : 0, desktop);
    }
    TradeMaint::COtherDefaults d;
    // No selection is -1 and is saved as 0.
    d.actionIndex = std::max(0, m_action.GetCurSel());
    d.account = m_account.GetWindowText().trimmed();
    d.trader = m_trader.GetWindowText().trimmed();
    d.seqNo = GetDlgItemText(IdcTmtSeqNo).toInt();
    d.sideIndex = m_side.GetCurSel();
    UserNumber::ReadCount(m_qty.GetWindowText(), d.quantity);
    d.symbol = m_symbol.GetWindowText().trimmed();
    d.price = GetDlgItemText(IdcTmtPrice).trimmed();
    d.destination = m_dest.GetWindowText();
    UserNumber::ReadCount(m_coverQty.GetWindowText(), d.coverQty);
    const QString comm = m_comm.GetWindowText();
    // Texts shown in the user's language are saved as fixed codes, here and for liquidity,
    // instrument, open/close and coverage, so LoadDefaults can read them under another language.
    d.commSchedule = comm == TmtWord(IdsTmtDefault) ? QStringLiteral("(Default)") : comm;
    static const char* const liqCodes[] = {"Add", "Remove", "Routed", "Opg Auction"};
    static const UINT liqTexts[] = {IdsTmtLiqAdd, IdsTmtLiqRemove, IdsTmtLiqRouted, IdsTmtLiqOpg};
    d.liquidity = m_liquidity.GetWindowText();
    // Only the four known names are replaced by their codes; a native text typed by the user is
    // saved as it stands.
    for (size_t i = 0; i < 4; ++i)
        if (d.liquidity == TmtWord(liqTexts[i])) d.liquidity = QString::fromLatin1(liqCodes[i]);
    const QDateTime order = Moment(OrderDate, OrderTime), trade = Moment(TradeDate, TradeTime),
                    rcvd = Moment(RcvdDate, RcvdTime);
    d.orderDate = order.toString(QStringLiteral("yyyyMMdd"));
    d.orderTime = order.toString(QStringLiteral("HHmmss"));
    d.tradeDate = trade.toString(QStringLiteral("yyyyMMdd"));
    d.tradeTime = trade.toString(QStringLiteral("HHmmss"));
    d.orderRcvdDate = rcvd.toString(QStringLiteral("yyyyMMdd"));
    d.orderRcvdTime = rcvd.toString(QStringLiteral("HHmmss"));
    d.acronym = m_acronym.GetWindowText().trimmed();
    d.locateBroker = GetDlgItemText(IdcTmtLocateBroker).trimmed();
    const int instrument = m_instrument.GetCurSel();
    d.instrument = instrument >= 0 && instrument < 4 ? QString::fromLatin1(kTmtInstrumentCodes[instrument]) : QString();
    d.openClose = m_openClose.GetCurSel() == 0   ? QStringLiteral("OPEN")
                  : m_openClose.GetCurSel() == 1 ? QStringLiteral("CLOSE")
                                                 : QString();
    d.coveredUn = m_coveredUn.GetCurSel() == 0   ? QStringLiteral("COVERED")
                  : m_coveredUn.GetCurSel() == 1 ? QStringLiteral("UNCOVERED")
                                                 : QString();
    d.currency = GetDlgItemText(IdcTmtCurrency).trimmed();
    d.settCurrency = GetDlgItemText(IdcTmtSettCurrency).trimmed();
    const QString global = TmtGlobalIni();
    Ini::WriteString(kTmtSection, QStringLiteral("ContraDefauts"), TradeMaint::FormatContraDefaults(ContraTexts()),
                     global);
    Ini::WriteString(kTmtSection, QStringLiteral("OtherDefauts"), TradeMaint::FormatOtherDefaults(d), global);
    ShowMessageBox(this, TmtWord(IdsTmtDefaultsSaved), TmtWord(IdsTmtCaption), MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------------------------ contra lists

void CTradeMaintView::LoadContraLists()
{
    const QString desktop = TmtDesktop();
    m_loadContra = ReadIniBool(kTmtSection, QStringLiteral("LoadContra"), 0, desktop);
    m_fileOneField = ReadIniBool(kTmtSection, QStringLiteral("FileOneField"), 0, desktop);
    m_contraFile = Ini::ReadString(kTmtSection, QStringLiteral("ContraFile"), QString(), desktop).left(1023);
    // Names from a file loaded earlier must not remain, or FillRequest could still send their
    // codes.
    m_contraMap.clear();
    if (m_loadContra) {
        // The list is emptied before the file is opened, so without a readable file it stays empty
        // and does not keep old names.
        m_contra[0].ResetContent();
        QFile file;
        // A contra file is a short list: a bounded read.
        if (!m_contraFile.isEmpty() && RegularFile::OpenForReading(m_contraFile, file) == RegularFile::Opened::Yes) {
            // At most 1 << 20, that is 1048576 bytes, are read; anything after that is ignored.
            const QByteArray bytes = file.read(1 << 20);
            QString text;
            // The byte order mark picks the decoding and is skipped: three bytes for UTF-8, two
            // for UTF-16. The UTF-16 length counts units of two bytes, so a file of 2 + 41 bytes
            // gives 20 units and the odd last byte is dropped.
            if (bytes.startsWith("\xEF\xBB\xBF"))
                text = QString::fromUtf8(bytes.mid(3));
            else if (bytes.startsWith("\xFF\xFE"))
                text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
            else
                text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
            for (const TradeMaint::CContra& c : TradeMaint::ParseContraLines(text, m_fileOneField)) {
                m_contra[0].AddString(c.name);
                // One-field lines carry no code, so the map stays empty and FillRequest builds the
                // contra text from the four fields.
                if (!m_fileOneField) m_contraMap.insert(c.name, c.code);
            }
        }
    } else {
        TmtFillList(m_contra[0], QStringLiteral("Contra"));
    }
    // These three lists come from the settings file even when the first one is read from a contra
    // file.
    TmtFillList(m_contra[1], QStringLiteral("ContraFirm"));
    TmtFillList(m_contra[2], QStringLiteral("ContraBadge"));
    TmtFillList(m_contra[3], QStringLiteral("ContraAck"));
}

void CTradeMaintView::SaveContraLists()
{
    const QString global = TmtGlobalIni();
    Ini::Batch batch(global);
    // Key i belongs to m_contra[i], and LoadContraLists reads the same keys back; the fourth, the
    // acronym list, is stored as "ContraAck".
    const char* const keys[] = {"Contra", "ContraFirm", "ContraBadge", "ContraAck"};
    for (size_t i = 0; i < 4; ++i)
        Ini::WriteString(kTmtSection, QString::fromLatin1(keys[i]), TradeMaint::JoinContraList(TmtEntries(m_contra[i])),
                         global);
}

void CTradeMaintView::OnSettings()
{
    CTradeMaintSettingsDlg dlg(this);
    dlg.m_loadContra = m_loadContra;
    dlg.m_fileOneField = m_fileOneField;
    dlg.m_contraFile = m_contraFile;
    // The dialog works on its own copies, so leaving it without OK changes neither the view nor
    // the file.
    if (DoModalDialog(dlg) != IDOK) return;
    const QString desktop = TmtDesktop();
    {
        Ini::Batch batch(desktop);
        WriteIniInt(kTmtSection, QStringLiteral("LoadContra"), dlg.m_loadContra ? 1 : 0, desktop);
        WriteIniInt(kTmtSection, QStringLiteral("FileOneField"), dlg.m_fileOneField ? 1 : 0, desktop);
        Ini::WriteString(kTmtSection, QStringLiteral("ContraFile"), dlg.m_contraFile.left(1023), desktop);
    }
    // The members are not copied from the dialog but read back from the file, so the list, the
    // name map and the options are renewed together. The block above ends the batch first, so the
    // new values are written before this reads them.
    LoadContraLists();
}
