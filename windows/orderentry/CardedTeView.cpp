/*
 * Takes a trade done elsewhere from form fields to a single request handed to the frame. The
 * constructor maps the handlers, Create binds the controls, and OnInitialUpdate loads settings and
 * lists before ClearForm shows the defaults. A symbol change drops the price and asks the frame
 * for a quote; the reply comes back through OnQuoteReply, which may fill the price again. Sending
 * runs CheckForm, an optional confirmation, BuildRequest and the frame's send, in that order.
 * m_frame must be set beforehand: without it no settings are loaded or saved, no quote is
 * requested and nothing is sent.
 */
#include "controls/OeFormWindow.h"
#include "windows/orderentry/CardedTeView.h"

#include <QFontMetrics>
#include <QWidget>

#include "app/frames/SharedWidgetOps.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/orderentry/CardedTeFrame.h"
#include "windows/orderentry/CardedTeIds.h"

using namespace CardedTeIds;

namespace {
// Half of the 0 to 32767 range given to both spin buttons, so there is room to step up as well as
// down. The position itself is not read here; OnNotify works from the delta.
constexpr int cteSpinMiddle = 16383;
// Combined with cteAddFlag in BuildRequest: 0x800 | 0x1000 gives 0x1800 in m_Flags.
constexpr qint32 cteCardedFlag = 0x800;
constexpr qint32 cteAddFlag = 0x1000;
// Indexed by the Default enum, so the order here must match it; a new default needs an entry in
// both places.
const char* const cteDefaultKeys[] = {"DefQty", "DefSym", "DefContra", "DefAck", "DefAcct"};

QString CteDesktop()
{
    return SettingsFiles().m_desktopFile;
}
} // namespace

// The handlers are lambdas that touch the controls when they run, not when they are mapped, so
// mapping them before Create is fine.
CCardedTeView::CCardedTeView() : CFormView(IddCardedTeView)
{
    MapHandlers();
}

CCardedTeView::~CCardedTeView() = default;

// The members are tied to their control ids first and the base class creates the form afterwards.
// A new field belongs in this list, ahead of the base call.
bool CCardedTeView::Create(CFrameWnd* pFrame, int nID)
{
    m_side.SubclassDlgItem(IdcCteSide, this);
    m_qty.SubclassDlgItem(IdcCteQty, this);
    m_symbol.SubclassDlgItem(IdcCteSymbol, this);
    m_symbolList.SubclassDlgItem(IdcCteSymbolList, this);
    m_price.SubclassDlgItem(IdcCtePrice, this);
    m_contra.SubclassDlgItem(IdcCteContra, this);
    m_contraList.SubclassDlgItem(IdcCteContraList, this);
    m_acronym.SubclassDlgItem(IdcCteAcronym, this);
    m_account.SubclassDlgItem(IdcCteAccount, this);
    m_qtySpin.SubclassDlgItem(IdcCteQtySpin, this);
    m_priceSpin.SubclassDlgItem(IdcCtePriceSpin, this);
    return CFormView::Create(pFrame, nID);
}

void CCardedTeView::MapHandlers()
{
    MapCommand(IdcCteBot, [this] { SetSide(true); });
    MapCommand(IdcCteSld, [this] { SetSide(false); });
    MapCommand(IdcCteClear, [this] { ClearForm(); });
    MapCommand(IdcCteSend, [this] { SendTrade(); });
    // This loop and the next one count through the ids, so each keypad's ids must stay consecutive
    // from its first digit key to its Clear key.
    for (UINT id = IdcCteQtyKey1; id <= IdcCteQtyClear; ++id)
        MapCommand(id, [this, id] { PressKey(id); });
    for (UINT id = IdcCtePriceKey1; id <= IdcCtePriceClear; ++id)
        MapCommand(id, [this, id] { PressKey(id); });
    MapNotify(IdcCteSymbol, CBN_KILLFOCUS, [this] { OnSymbolChanged(); });
    // The picked row's text is put in the box before the focus moves. Leaving the symbol box
    // raises CBN_KILLFOCUS, and the handler above then reads that text as the new symbol.
    MapNotify(IdcCteSymbol, CBN_SELENDOK, [this] {
        const int at = m_symbol.GetCurSel();
        if (at >= 0) m_symbol.SetWindowText(m_symbol.GetLBText(at));
        m_price.SetFocus();
    });
    MapNotify(IdcCteSymbolList, LBN_SELCHANGE, [this] {
        const int at = m_symbolList.GetCurSel();
        // A negative index means no row is selected, and the form is left alone.
        if (at < 0) return;
        m_symbol.SetWindowText(m_symbolList.GetText(at));
        m_symbol.SetFocus();
        m_price.SetFocus();
        OnSymbolChanged();
    });
    MapNotify(IdcCteContraList, LBN_SELCHANGE, [this] {
        const int at = m_contraList.GetCurSel();
        if (at >= 0) m_contra.SetWindowText(m_contraList.GetText(at));
    });
}

void CCardedTeView::OnInitialUpdate()
{
    // The order matters: ClearForm at the end needs the defaults from LoadWindowSettings and the
    // filled account list, as it selects the default account by searching that list.
    CFormView::OnInitialUpdate();
    LoadWindowSettings();
    FillAccounts();
    LoadAcronymHistory();
    LoadCteList(CardedTeLists::Symbols);
    LoadCteList(CardedTeLists::Contras);
    for (CSpinButtonCtrl* spin : {&m_qtySpin, &m_priceSpin}) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(cteSpinMiddle);
    }
    const CSettingsStore& s = OeFormWindow::Settings();
    // A step setting of zero or less falls back to 100 for the quantity and 0.01 for the price, so
    // the spin buttons never get a zero step.
    m_qty.SetStep(s.m_QtyInc > 0 ? s.m_QtyInc : 100);
    m_qty.SetMin(0);
    m_price.SetStep(s.m_PriceInc > 0 ? s.m_PriceInc : 0.01);
    m_price.SetSideStep(s.m_PriceIncLR);
    m_price.SetShiftStep(s.m_PriceIncShift);
    m_price.SetShiftSideStep(s.m_PriceIncLRShift);
    m_price.SetOptionFlag(true);
    // The popup is anchored by its right edge, 4 pixels left of the Send button, and stays up for
    // 3000 milliseconds. SendTrade places it again before showing it.
    if (CWnd* send = GetDlgItem(IdcCteSend)) {
        const QRect r = send->GetWindowRect();
        m_sent.Create(QPoint(r.left() - 4, r.top() + 4), this, CPopupText::OptionAnchorRight);
        m_sent.SetWindowText(LoadResString(IdsCteSent));
        m_sent.SetDisplayTime(3000);
    }
    ClearForm();
}

// The frame's keys come first, before the form's dialog keys take Return.
bool CCardedTeView::PreTranslateMessage(MSG* pMsg)
{
    if (m_frame && m_frame->TranslateKey(pMsg)) return true;
    return CFormView::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------- settings

void CCardedTeView::LoadWindowSettings()
{
    if (!m_frame) return;
    const QString& section = m_frame->m_strSection;
    // A missing key reads as an empty default, and a longer value is cut to 255 characters.
    for (int i = 0; i < DefaultCount; ++i)
        m_defaults[i] = Ini::ReadString(section, QString::fromLatin1(cteDefaultKeys[i]), {}, CteDesktop()).left(255);
}

// Each entry is followed by a comma, so "AB" and "CD" give "AB,CD,". LoadAcronymHistory skips the
// empty part that the last comma leaves.
QString CCardedTeView::AcronymHistoryText() const
{
    QString text;
    for (int i = 0; i < m_acronym.GetCount(); ++i)
        text += m_acronym.GetLBText(i) + u',';
    return text;
}

void CCardedTeView::SaveWindowSettings(int copy)
{
    if (!m_frame) return;
    QString section = m_frame->m_strSection;
    // A copy is written for the first window alone; from any other section the call returns
    // without writing anything. The values are still this window's, just stored under the other
    // section name.
    if (copy == 1) {
        if (section != QLatin1String("CardedTe-1")) return;
        section = QStringLiteral("CardedTe-0");
    }
    const QString file = CteDesktop();
    Ini::Batch batch(file);
    Ini::WriteString(section, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,0").arg(int(m_frame->m_bShowTitleBar)).arg(int(m_frame->m_bShowMenuBar)),
                     file);
    for (int i = 0; i < DefaultCount; ++i)
        Ini::WriteString(section, QString::fromLatin1(cteDefaultKeys[i]), m_defaults[i], file);
    Ini::WriteString(section, QStringLiteral("Acronym"), AcronymHistoryText(), file);
    // These settings belong to one particular window and are left out of the "CardedTe-0" copy.
    // The test looks for "-0", so a section such as "CardedTe-10" still gets them.
    if (!section.contains(QStringLiteral("-0"))) {
        Ini::WriteString(section, QStringLiteral("Tabstop"), QString::number(int(m_frame->m_bTabStop)), file);
        Ini::WriteString(section, QStringLiteral("Topmost"), QString::number(int(m_frame->m_bTopmost)), file);
        Ini::WriteString(section, QStringLiteral("SnapParent"), QString::number(int(m_frame->m_bSnapParent)), file);
        Ini::WriteString(section, QStringLiteral("SnapGroup"), QString::number(m_frame->m_nSnapGroup), file);
        Ini::WriteString(section, QStringLiteral("SnapSide"), QString::number(m_frame->m_nSnapSide), file);
    }
    // The position is skipped while the window is minimized or maximized, since its rectangle is
    // then not the normal one.
    if (!m_frame->IsIconic() && !m_frame->IsZoomed()) m_frame->SaveWindowPos();
}

// ------------------------------------------------------------------------------- lists

void CCardedTeView::FillAccounts()
{
    // Emptying the combo loses the selection, so the account is remembered by name and looked up
    // again at the end. If it is no longer in the list, the search gives -1 and nothing is
    // selected.
    const QString current = m_account.GetWindowText();
    m_account.ResetContent();
    QStringList names;
    // Accounts come from the global cache; an entry with an empty id is left out, and the rest are
    // shown in upper case.
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) names.append(id.toUpper());
    for (const QString& name : std::as_const(names))
        m_account.AddString(name);
    m_account.WidenDropTo(names);
    m_account.SetCurSel(m_account.FindStringExact(-1, current));
}

void CCardedTeView::LoadAcronymHistory()
{
    m_acronym.ResetContent();
    // At most 1023 characters of the stored history are used, so a longer one loses its end.
    const QString text =
        Ini::ReadString(m_frame ? m_frame->m_strSection : QString(), QStringLiteral("Acronym"), {}, CteDesktop())
            .left(1023);
    for (const QString& a : text.split(u',', Qt::SkipEmptyParts))
        m_acronym.AddString(a);
}

void CCardedTeView::LoadCteList(CardedTeLists::Kind kind)
{
    // The two combos have different classes, so one side is cast to the common base to give the
    // conditional expression a single type.
    CComboBox& combo = kind == CardedTeLists::Symbols ? static_cast<CComboBox&>(m_symbol) : m_contra;
    CListBox& list = kind == CardedTeLists::Symbols ? m_symbolList : m_contraList;
    // The typed text is put back after the refill, so reloading a list does not disturb a
    // half-filled form.
    const QString text = combo.GetWindowText();
    combo.ResetContent();
    list.ResetContent();
    for (const CardedTeLists::Entry& e : CardedTeLists::Read(CardedTeLists::FileOf(kind))) {
        combo.AddString(e.text);
        // The combo offers each entry of the file, while the list box beside it shows just those
        // with a nonzero check.
        if (e.check != 0) list.AddString(e.text);
    }
    combo.SetWindowText(text);
}

// -------------------------------------------------------------------------------- form

void CCardedTeView::ClearForm()
{
    m_side.SetWindowText(QString());
    m_price.SetWindowText(QString());
    m_qty.SetWindowText(m_defaults[DefQty]);
    m_symbol.SetWindowText(m_defaults[DefSym]);
    m_contra.SetWindowText(m_defaults[DefContra]);
    m_acronym.SetWindowText(m_defaults[DefAck]);
    // A default account missing from the list gives -1 and leaves the box without a selection;
    // CheckForm refuses the form while the account is empty.
    m_account.SetCurSel(m_account.FindStringExact(-1, m_defaults[DefAcct]));
    m_currentSymbol.clear();
    // Setting the text from code does not go through the focus handler, so this is called
    // directly. It takes the default symbol as the current one and, if there is one, requests its
    // quote.
    OnSymbolChanged();
    UpdateSideColours();
}

// Writes the same resource text that UpdateSideColours searches for and ParseExecSideText later
// reads, so the field's text is what carries the side.
void CCardedTeView::SetSide(bool bought)
{
    m_side.SetWindowText(LoadResString(bought ? IDS_EXEC_SIDE_BOT : IDS_EXEC_SIDE_SLD));
    UpdateSideColours();
}

// Derives the colours from the field's text: white on blue for bought, white on red for sold. With
// other text or none, m_sideColoured is false and OnCtlColor leaves the field to the base class.
// It must run after each change of the side text made from code.
void CCardedTeView::UpdateSideColours()
{
    const QString side = m_side.GetWindowText();
    m_sideColoured = !side.isEmpty();
    if (side.contains(LoadResString(IDS_EXEC_SIDE_BOT))) {
        m_sideText = RGB(255, 255, 255);
        m_sideBack = RGB(0, 0, 255);
    } else if (side.contains(LoadResString(IDS_EXEC_SIDE_SLD))) {
        m_sideText = RGB(255, 255, 255);
        m_sideBack = RGB(255, 0, 0);
    } else {
        m_sideColoured = false;
        m_sideBack = 0;
    }
    // The new colours show when the field repaints and OnCtlColor is asked again.
    m_side.Invalidate();
}

bool CCardedTeView::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    if (!pChild || pChild->GetDlgCtrlID() != int(IdcCteSide) || !m_sideColoured)
        return CFormView::OnCtlColor(pChild, nCtlColor, pColors);
    pColors->SetBkColor(m_sideBack);
    pColors->SetTextColor(m_sideText);
    return true;
}

// Digits go to the field as WM_CHAR messages after it takes the focus, so a button acts like a
// typed key and passes through the field's own character handling.
void CCardedTeView::PressKey(UINT id)
{
    const auto type = [](CEdit& field, QChar c) {
        field.SetFocus();
        field.SendMessage(WM_CHAR, WPARAM(c.unicode()), 0);
    };
    // The digit is the id's distance from key 1: the id four above IdcCteQtyKey1 types '5'.
    if (id >= IdcCteQtyKey1 && id <= IdcCteQtyKey9) return type(m_qty, QChar(u'1' + (id - IdcCteQtyKey1)));
    if (id >= IdcCtePriceKey1 && id <= IdcCtePriceKey9) return type(m_price, QChar(u'1' + (id - IdcCtePriceKey1)));
    const bool qtyEmpty = m_qty.GetWindowText().isEmpty();
    switch (id) {
    case IdcCteQtyKey0:
    case IdcCteQtyKey00:
    case IdcCteQtyKey000:
        // Zeros are ignored in an empty quantity, so the keypad cannot start a number with one.
        if (qtyEmpty) return;
        // The distance from the single zero key sets the count: 0 types one zero, 1 types two and
        // 2 types three. The three ids must therefore be consecutive.
        for (UINT n = 0; n <= id - IdcCteQtyKey0; ++n)
            type(m_qty, u'0');
        return;
    // Character 8 is backspace.
    case IdcCteQtyBack: return type(m_qty, QChar(8));
    case IdcCteQtyClear: m_qty.SetWindowText(QString()); return;
    case IdcCtePriceKey0:
        if (!m_price.GetWindowText().isEmpty()) type(m_price, u'0');
        return;
    case IdcCtePriceDot:
        // A second decimal point is ignored.
        if (!m_price.GetWindowText().contains(u'.')) type(m_price, u'.');
        return;
    case IdcCtePriceBack: return type(m_price, QChar(8));
    case IdcCtePriceClear: m_price.SetWindowText(QString()); return;
    default: return;
    }
}

bool CCardedTeView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS) {
        // The delta drives the step directly, whatever the spin button's own position is.
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        if (hdr->idFrom == IdcCteQtySpin) {
            m_qty.Step(delta, 0, 0);
        } else if (hdr->idFrom == IdcCtePriceSpin) {
            m_price.Step(delta, true, false, true);
        } else {
            return CFormView::OnNotify(wParam, lParam, pResult);
        }
        // Zero lets the spin button move its position; a nonzero result would stop the change.
        if (pResult) *pResult = 0;
        return true;
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

// ------------------------------------------------------------------------------- quotes

void CCardedTeView::OnSymbolChanged()
{
    m_currentSymbol = m_symbol.GetWindowText().trimmed();
    // The shown price belongs to the earlier symbol. With m_quotedPrice cleared as well, the next
    // reply finds an empty field and may fill it.
    m_price.SetWindowText(QString());
    m_quotedPrice.clear();
    if (!m_currentSymbol.isEmpty() && m_frame) m_frame->RequestQuote(m_currentSymbol, true);
}

void CCardedTeView::OnQuoteReply(CBaseMsg& reply)
{
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    const CQuoteItem* item = quotes ? quotes->GetFirstItem() : nullptr;
    // Replies arrive later than their requests. If the trader has gone from "ABC" to "XYZ"
    // meanwhile, the reply for "ABC" no longer matches and is dropped, as is one from a market
    // that is not enabled.
    if (!item || item->m_Symbol != m_currentSymbol || !OrderEntryWindowOps().IsMarketEnabled(item->m_QuoteService))
        return;
    // The last price wins, then the close: a last of 0 with a close of 25.5 gives 25.5. With
    // neither above zero the result is 0 and the field is left alone.
    const double price = item->m_LastPrice > 0 ? item->m_LastPrice : item->m_ClosePrice > 0 ? item->m_ClosePrice : 0;
    // A price the trader typed meanwhile stays; one an earlier quote gave takes the newer one.
    const QString shown = m_price.GetWindowText();
    if (price <= 0 || (!shown.isEmpty() && shown != m_quotedPrice)) return;
    // Kept as text, because the check above compares it with the field's text to tell a quoted
    // price from a typed one.
    m_quotedPrice = NumberFormat().FormatPriceDefault(price);
    m_price.SetWindowText(m_quotedPrice);
    // With the focus already in the price, the new text is selected so that the next key replaces
    // it, and the symbol's selection is removed.
    if (m_price.GetWidget()->hasFocus()) {
        m_price.SetSel(0, -1);
        if (CEdit* symbol = m_symbol.GetEditWnd()) symbol->SetSel(-1, 0);
    }
}

// ------------------------------------------------------------------------------ sending

bool CCardedTeView::Refuse(UINT text, CWnd* focus)
{
    PlatformMessageBox(this, LoadResString(text), LoadResString(IdsCteCaption), MB_OK | MB_ICONWARNING);
    if (focus) focus->SetFocus();
    // The result is false in each case, so CheckForm can show the message and fail in a single
    // return.
    return false;
}

// Stops at the first field that fails, so the trader gets one message and lands in that field.
// Contra and acronym are optional and not checked.
bool CCardedTeView::CheckForm()
{
    if (m_side.GetWindowText().isEmpty()) return Refuse(IdsCteEnterSide, &m_side);
    if (CQtyEdit::ParseUserQty(m_qty.GetWindowText()) <= 0) return Refuse(IdsCteEnterQty, &m_qty);
    if (m_symbol.GetWindowText().trimmed().isEmpty()) return Refuse(IdsCteEnterSymbol, &m_symbol);
    const QString price = m_price.GetWindowText().trimmed();
    // Written as a negated comparison so that a price that is not a number fails too, along with
    // zero, negative and vanishingly small ones.
    if (price.isEmpty() || !(ParsePriceText(price) > 1e-10)) return Refuse(IdsCteEnterPrice, &m_price);
    if (m_account.GetWindowText().trimmed().isEmpty()) return Refuse(IdsCteEnterAccount, &m_account);
    return true;
}

// The split is at the first slash, so "A/B/C" gives "A,A,B/C,B/C". An empty side becomes a blank
// to keep four parts: "ABC/" gives "ABC,ABC, , ".
QString CCardedTeView::BuildContraText(const QString& contra)
{
    const QString text = contra.trimmed();
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) return text;
    const auto part = [](QString p) { return p.isEmpty() ? QStringLiteral(" ") : p; };
    const QString first = part(text.left(slash)), second = part(text.mid(slash + 1));
    return QStringList{first, first, second, second}.join(u',');
}

// Expects a form that CheckForm has passed; nothing is validated again here.
void CCardedTeView::BuildRequest(CTradeMaintRqstMsg& rqst) const
{
    const double price = ParsePriceText(m_price.GetWindowText().trimmed());
    const QString symbol = m_symbol.GetWindowText().trimmed();
    rqst.m_Action = 'A';
    rqst.m_Side = char(ParseExecSideText(m_side.GetWindowText()));
    rqst.m_Qty = CQtyEdit::ParseUserQty(m_qty.GetWindowText());
    rqst.m_Sym = symbol;
    // The one entered price serves as both the execution price and the limit price.
    rqst.m_ExecPrice = price;
    rqst.m_LmtPrice = price;
    rqst.m_PriceType = PriceTypes::Lmt;
    rqst.m_Tif = 'D';
    rqst.m_Acct = m_account.GetWindowText().trimmed();
    rqst.m_Contra = BuildContraText(m_contra.GetWindowText());
    rqst.m_Acronym = m_acronym.GetWindowText().trimmed();
    rqst.m_Instrument = OrderEntryWindowOps().InstrumentKindOf(symbol, 'E');
    // Needs m_Instrument, so the line above must come first.
    rqst.m_Dest = OrderRecordOps::GetRealDest(LoadResString(IdsCteRoute), rqst.m_Instrument);
    // A single clock reading fills both fields, so the two times cannot differ.
    rqst.m_OrderTime = rqst.m_TradeTime = GetNowYmdHms();
    rqst.m_Source = 'T';
    rqst.m_Flags = cteCardedFlag | cteAddFlag;
    rqst.m_Liquidity = 0;
}

void CCardedTeView::SendTrade()
{
    if (!m_frame || !CheckForm()) return;
    if (OeFormWindow::Settings().m_TradeMaintCfrm &&
        PlatformMessageBox(this, LoadResString(IdsCteConfirmAdd), LoadResString(IdsCteCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CTradeMaintRqstMsg rqst;
    BuildRequest(rqst);
    // Without a connection the form stays as it is, and the trader is told.
    if (!m_frame->SendTradeRequest(rqst)) {
        // Used here just for its message box; the null focus leaves the focus where it is.
        Refuse(IdsCteNotConnected, nullptr);
        return;
    }
    // Where the Send button is now: the window may have moved since the popup was made.
    if (CWnd* send = GetDlgItem(IdcCteSend); send && m_sent.GetWidget()) {
        const QRect r = send->GetWindowRect();
        // Right-aligned by hand: with the button's left edge at 500 and a popup 120 wide, it moves
        // to 376 and ends 4 pixels before the button.
        m_sent.GetWidget()->move(r.left() - 4 - m_sent.GetWidget()->width(), r.top() + 4);
    }
    m_sent.ShowDelayed(0);
    // The acronym must be stored before ClearForm, which overwrites the field with its default.
    PushComboHistory(&m_acronym, m_acronym.GetWindowText().trimmed());
    ClearForm();
}

// ------------------------------------------------------------------------ menu dialogs

void CCardedTeView::RunListEditor(CardedTeLists::Kind kind)
{
    // The list is read again when the dialog reports true; otherwise the boxes stay as they are.
    if (m_frame && m_frame->RunListDialog(kind)) LoadCteList(kind);
}
