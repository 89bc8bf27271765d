/*
 * Runs a compact order form from symbol to sent order. SetSymbol subscribes to the symbol's quote,
 * OnQuoteReply puts the cached quote into m_quoteRow and fills the boxes and defaults, and
 * SendOrderCommand validates the form and sends one order, or one for each member of a destination
 * list. The text in m_symbol is what the trader typed, while m_quoteRow holds the loaded symbol;
 * the two can differ until CommitSymbol. The frame keeps the position, the section name and the
 * subscriptions, so the methods that need it test m_frame first.
 */
#include "windows/orderentry/MiniOeView.h"

#include <QStringList>
#include <QMainWindow>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/SymbolFieldColours.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyTable.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/SwRow.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/UserNumber.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "platformgui/WindowUtils.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/orderentry/LevelOneHotKeyOrders.h"
#include "windows/orderentry/MiniIds.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/OeOrderAttributes.h"
#include "windows/orderentry/OeSymbolCancels.h"
#include "controls/OeFormWindow.h"

using namespace MiniIds;

namespace {
// With this destination ValidateForm skips its price checks.
const QString kMiniOeSwipe = QStringLiteral("SWIPE");

// Writes the background and then the text colour: yellow under black gives "255,255,0,0,0,0", the
// form of the default texts in ApplySettings.
QString MiniOeColourPairText(const COLORREF pair[2])
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(GetRValue(pair[0]))
        .arg(GetGValue(pair[0]))
        .arg(GetBValue(pair[0]))
        .arg(GetRValue(pair[1]))
        .arg(GetGValue(pair[1]))
        .arg(GetBValue(pair[1]));
}
} // namespace

// The row lives as long as the view, so the methods below use m_quoteRow without a null test; what
// may be null is the quote inside it.
CMiniOeView::CMiniOeView() : CFormView(IddMiniOeView), m_quoteRow(std::make_unique<CSwRow>())
{
    // The same neutral pair that UpdateSideColours falls back to, so its comparison with the
    // current colours has valid values from the start.
    m_sideBack = GetDarkThemeColor(5);
    m_sideText = GetDarkThemeColor(8);
}

// Defined here because destroying the unique_ptr needs CSwRow to be a complete type.
CMiniOeView::~CMiniOeView() = default;

bool CMiniOeView::Create(CFrameWnd* pFrame, int nID)
{
    // The typed edit members are bound to their control ids before the base class creates the
    // form; keep this order.
    m_symbol.SubclassDlgItem(IdcMoeSymbol, this);
    m_account.SubclassDlgItem(IdcMoeAccount, this);
    m_dest.SubclassDlgItem(IdcMoeDest, this);
    m_side.SubclassDlgItem(IdcMoeSide, this);
    m_qty.SubclassDlgItem(IdcMoeQty, this);
    m_price.SubclassDlgItem(IdcMoePrice, this);
    if (!CFormView::Create(pFrame, nID)) return false;
    // Null when the parent is another kind of frame, hence the m_frame tests throughout.
    m_frame = dynamic_cast<CMiniOeFrame*>(pFrame);
    MapHandlers();
    return true;
}

void CMiniOeView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_symbol.SetLimitText(50);
    m_account.SetLimitText(50);
    m_dest.SetLimitText(50);
    // Two characters leave room for the side "SS".
    m_side.SetLimitText(2);
    m_qty.SetLimitText(15);
    m_price.SetLimitText(50);
    // A starting value: SetQtySteps, reached through ApplySettings below, replaces it with the
    // board lot or 100.
    m_qty.SetMin(0);
    m_dropTarget.Register(this);
    ClearQuoteFields();
    ResetEntryFields(true);
    ApplyUnskinnedFonts();
    ApplySettings(true, -1);
    // With quantitiesOnly set, this writes the default quantities, the default prices and PriceDef
    // just read, and leaves the stored colours and window position alone.
    SaveSettings(false, false, true);
    UpdateSideColours();
}

// The frame sees each message first; when it takes one as a key of its own, the fields don't get
// it.
bool CMiniOeView::PreTranslateMessage(MSG* pMsg)
{
    if (m_frame && m_frame->TranslateKey(pMsg)) return true;
    return CFormView::PreTranslateMessage(pMsg);
}

void CMiniOeView::MapHandlers()
{
    // Leaving the field loads what was typed. CommitSymbol does nothing when the text is the
    // loaded symbol, so tabbing through does not subscribe again.
    MapNotify(IdcMoeSymbol, EN_KILLFOCUS, [this] {
        if (m_frame) m_frame->m_returnField = nullptr;
        CommitSymbol(QString());
    });
    MapNotify(IdcMoeAccount, EN_CHANGE, [this] { PassSymbolToFrame(); });
    MapNotify(IdcMoeSide, EN_CHANGE, [this] { UpdateSideColours(); });
    // Posted rather than done at once, so the text is selected after the focus message has been
    // handled.
    MapNotify(IdcMoeDest, EN_SETFOCUS, [this] { m_dest.PostMessage(EM_SETSEL, 0, LPARAM(-1)); });
    MapCommand(CmdMoeSendOrder, [this] { SendOrderCommand(); });
    MapCommand(CmdMoeSettings, [this] { OnColourSettings(); });
    MapCommand(CmdMoeLocalSettings, [this] { OnLocalSettings(); });
    // Changes the running window; the stored key follows with the next full SaveSettings.
    MapCommand(CmdMoeToolTips, [this] {
        m_toolTips = !m_toolTips;
        ApplyToolTips();
    });
    MapUpdateCommandUI(CmdMoeToolTips, [this](CCmdUI* ui) { ui->SetCheck(m_toolTips ? 1 : 0); });
}

bool CMiniOeView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A character typed into the account field: the position follows the account.
    if (LOWORD(wParam) == IdcMoeAccount && HIWORD(wParam) == 0x102) PassSymbolToFrame();
    // The base class gets the command in either case, so the test above adds to the normal
    // handling and does not replace it.
    return CFormView::OnCommand(wParam, lParam);
}

// Switching the tips off sets an empty text, which Qt treats as no tool tip. Quote boxes that the
// form does not have are skipped.
void CMiniOeView::ApplyToolTips()
{
    const std::pair<CWnd*, UINT> tips[] = {{&m_symbol, IdsMoeTipSymbol},
                                           {&m_account, IdsMoeTipAccount},
                                           {&m_dest, IdsMoeTipDest},
                                           {GetDlgItem(IdcMoeBidPrice), IdsMoeTipBidPrice},
                                           {GetDlgItem(IdcMoeBidSize), IdsMoeTipBidSize},
                                           {GetDlgItem(IdcMoeAskSize), IdsMoeTipAskSize},
                                           {GetDlgItem(IdcMoeAskPrice), IdsMoeTipAskPrice},
                                           {&m_side, IdsMoeTipSide},
                                           {&m_qty, IdsMoeTipQty},
                                           {&m_price, IdsMoeTipPrice}};
    for (const auto& [control, text] : tips)
        if (control && control->GetWidget())
            control->GetWidget()->setToolTip(m_toolTips ? LoadResString(text) : QString());
}

QString CMiniOeView::QuoteBoxText(UINT id) const
{
    const CWnd* box = GetDlgItem(int(id));
    return box ? box->GetWindowText() : QString();
}

// Points into the global quote cache and is set by OnQuoteReply, so it can be null while a new
// symbol waits for its reply or when the cache has no entry.
CQuoteInfo* CMiniOeView::QuoteItem() const
{
    return m_quoteRow->m_pQuote;
}

// Without a quote, or with an opening price of zero or below, the answer is false; it goes into
// the choice of the default price.
bool CMiniOeView::HasOpenPrice() const
{
    const CQuoteInfo* quote = QuoteItem();
    return quote && quote->m_OpenPrice != 0 && quote->m_OpenPrice > 0;
}

qint32 CMiniOeView::TypedQuantity() const
{
    // Starts at 0, so text from which no count is read stays 0, and ValidateForm refuses that.
    int quantity = 0;
    UserNumber::ReadCount(m_qty.GetWindowText(), quantity);
    return quantity;
}

void CMiniOeView::SetFieldText(CEdit& field, const QString& text)
{
    field.SetWindowText(text);
    // Selects the new text again while the trader is in the field, so that the next key replaces
    // it instead of adding to it.
    if (field.HasFocus()) field.SetSel(0, -1);
}

// ------------------------------------------------------------------------------ settings

void CMiniOeView::ApplySettings(bool readWindowKeys, int mask)
{
    // The global order entry settings come first, limited by mask (-1 has all bits set); the
    // window's own quantities and prices are read over them further down. The other order would
    // lose the window's values.
    m_defaults.CopyFrom(OeFormWindow::Settings(), mask);
    if (readWindowKeys && m_frame) {
        const QString file = SettingsFiles().m_desktopFile;
        const QString section = m_frame->m_strSection;
        // A missing pair takes the build's default; a stored one is read as it is, missing numbers 0.
        const bool light = IsUnskinnedBuild();
        const COLORREF face = GetDarkThemeColor(15);
        // The light default for the quote boxes is blue text on the theme's face colour: a face of
        // 240,240,240 gives "240,240,240,0,0,255".
        const QString quotesLight =
            QStringLiteral("%1,%2,%3,0,0,255").arg(GetRValue(face)).arg(GetGValue(face)).arg(GetBValue(face));
        const auto pair = [&](const char* key, COLORREF(&colours)[2], const QString& lightDef, const char* dark) {
            ReadIniColorPair(section, SkinKeyOf(key), light ? lightDef : QLatin1String(dark), file, colours[0],
                             colours[1]);
        };
        pair("SkinSymColor", m_symColours, QStringLiteral("255,255,0,0,0,0"), "24,24,24,230,230,230");
        pair("SkinAcctDestColor", m_acctColours, QStringLiteral("255,255,255,0,0,0"), "24,24,24,230,230,230");
        pair("SkinQuotesColor", m_quoteColours, quotesLight, "45,45,45,230,230,230");
        // m_symBack and m_symText are the colours being painted, which UpdateSymbolColours may
        // change; m_symColours keeps the stored pair for saving and for going back.
        m_symBack = m_symColours[0];
        m_symText = m_symColours[1];
        m_toolTips = Ini::ReadInt(section, QStringLiteral("ToolTips"), 0, file) != 0;
        m_commas = Ini::ReadInt(section, QStringLiteral("Commas"), 0, file) != 0;
        m_qty.SetGroupThousands(m_commas);
        ApplySectionFont(section, file);
        // The template section holds no state of a particular window, so the mode, the dialog
        // position and the own prefill values are left unread there.
        if (!m_frame->IsTemplateSection()) {
            // The call flips the mode, so it runs just when the stored mode is on and the current
            // one is off; without the second test, applying the settings twice would switch it off
            // again.
            if (Ini::ReadInt(section, QStringLiteral("QuickOeMode"), 0, file) != 0 && !m_quickOeMode)
                ToggleQuickOeMode();
            const QStringList at =
                Ini::ReadString(section, QStringLiteral("RqDlgPos"), {}, file).split(u' ', Qt::SkipEmptyParts);
            // "120 45" becomes the point 120, 45; a missing key or another number of parts leaves
            // m_storedPos as it was.
            if (at.size() == 2) m_storedPos = QPoint(at[0].toInt(), at[1].toInt());
            m_defaults.ReadQuantitiesText(Ini::ReadString(section, QStringLiteral("DefQuantities"), {}, file));
            // The value just copied from the global settings is the fallback, so a window without
            // the key follows them.
            m_defaults.m_PriceDef =
                Ini::ReadInt(section, QStringLiteral("PriceDef"), m_defaults.m_PriceDef ? 1 : 0, file) != 0;
            m_defaults.ReadPricesText(Ini::ReadString(section, QStringLiteral("DefPrices"), {}, file));
        }
        Invalidate();
    }
    ApplyToolTips();
    // The steps depend on settings as well as on the symbol, so they are set again after each
    // reading.
    SetPriceSteps(m_quoteRow->m_strSymbol);
    SetQtySteps(m_quoteRow->m_strSymbol);
}

// The section's font on the form and its fields; without one they keep the program's font.
void CMiniOeView::ApplySectionFont(const QString& section, const QString& file)
{
    LOGFONTW read;
    // Without a stored font the method ends here, before read is used.
    if (!CSettingsStore::ReadStoredFont(section, file, read, LOGPIXELSY_DEFAULT)) return;
    const QFont font = FontFromLogFont(read);
    SetFont(font);
    for (CWnd* child : GetChildren())
        child->SetFont(font);
    // The loop above has put the section's font on all the children, the bold fields included, so
    // the bold fonts must be set again after it.
    ApplyUnskinnedFonts();
}

// The unskinned build's own bold fonts on the symbol, side, quantity, price and quote fields, and
// one-pixel inner margins on the boxes.
void CMiniOeView::ApplyUnskinnedFonts()
{
    if (!IsUnskinnedBuild()) return;
    const auto bold = [](int height) {
        QFont f(QStringLiteral("Microsoft Sans Serif"));
        // The heights are pixels, not points, so the 19 and 15 below do not scale with the
        // screen's point size.
        f.setPixelSize(height);
        f.setBold(true);
        return f;
    };
    const QFont large = bold(19), small = bold(15);
    m_symbol.SetFont(large);
    m_side.SetFont(large);
    m_qty.SetFont(small);
    m_price.SetFont(small);
    for (UINT id : {IdcMoeBidPrice, IdcMoeAskPrice, IdcMoeBidSize, IdcMoeAskSize})
        if (CWnd* label = GetDlgItem(int(id))) label->SetFont(small);
    // The message takes both margins in one value: the low word is the left one, the high word the
    // right one, each 1 here.
    for (CEdit* box : std::initializer_list<CEdit*>{&m_symbol, &m_side, &m_account, &m_dest, &m_qty, &m_price})
        box->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, LPARAM(1 | 1 << 16));
}

// Writes the window's state to its section, or to the template "MiniOe-0" when asDefault is set.
// quantitiesOnly limits it to the prefill values, and unsubscribe also ends the quote
// subscription.
void CMiniOeView::SaveSettings(bool unsubscribe, bool asDefault, bool quantitiesOnly)
{
    if (!m_frame) return;
    QString section = m_frame->m_strSection;
    if (asDefault) {
        // Only the first window writes the template of the next one.
        if (section != QLatin1String("MiniOe-1")) return;
        section = QStringLiteral("MiniOe-0");
    }
    // Ends the subscription but leaves the symbol in the row, since it is still needed for the
    // "Symbol" key below.
    if (unsubscribe && !m_quoteRow->m_strSymbol.isEmpty()) m_frame->SubscribeQuote(m_quoteRow->m_strSymbol, false);
    // Marks a real window's section. "MiniOe-0" holds "-0" and is the template; "MiniOe-10" does
    // not hold it and counts as a window. Symbol, quick mode and prefill values are kept out of
    // the template, so a new window does not inherit them.
    const bool own = !section.contains(QLatin1String("-0"));
    Ini::KeyValues keys;
    if (own) {
        keys.append({QStringLiteral("DefQuantities"), m_defaults.QuantitiesText()});
        keys.append({QStringLiteral("DefPrices"), m_defaults.PricesText()});
        keys.append({QStringLiteral("PriceDef"), QString::number(m_defaults.m_PriceDef ? 1 : 0)});
    }
    if (!quantitiesOnly) {
        // Title bar, menu bar and two fixed zeros: a window with a title bar and no menu bar
        // stores "1,0,0,0".
        keys.append(
            {QStringLiteral("ControlBars"),
             QStringLiteral("%1,%2,0,0").arg(m_frame->m_bShowTitleBar ? 1 : 0).arg(m_frame->m_bShowMenuBar ? 1 : 0)});
        keys.append({QStringLiteral("Commas"), QString::number(m_commas ? 1 : 0)});
        keys.append({QStringLiteral("ToolTips"), QString::number(m_toolTips ? 1 : 0)});
        keys.append({SkinKey(u"SymColor"), MiniOeColourPairText(m_symColours)});
        keys.append({SkinKey(u"AcctDestColor"), MiniOeColourPairText(m_acctColours)});
        keys.append({SkinKey(u"QuotesColor"), MiniOeColourPairText(m_quoteColours)});
        if (own) {
            if (!m_quoteRow->m_strSymbol.isEmpty()) keys.append({QStringLiteral("Symbol"), m_quoteRow->m_strSymbol});
            keys.append({QStringLiteral("QuickOeMode"), QString::number(m_quickOeMode ? 1 : 0)});
            keys.append(
                {QStringLiteral("RqDlgPos"), QStringLiteral("%1 %2").arg(m_storedPos.x()).arg(m_storedPos.y())});
            const QString saved = m_frame->m_strSection;
            m_frame->m_strSection = section;
            keys.append(m_frame->CommonKeys());
            m_frame->m_strSection = saved;
        }
    }
    const QString file = SettingsFiles().m_desktopFile;
    // The batch lives to the end of the method, so it spans the window position and the key
    // deletion as well as this loop.
    Ini::Batch batch(file);
    for (const auto& [key, value] : std::as_const(keys))
        Ini::WriteString(section, key, value, file);
    if (!quantitiesOnly) {
        // A minimised or maximised window leaves the stored position alone, so the last normal one
        // survives.
        if (!m_frame->IsIconic() && !m_frame->IsZoomed()) {
            // SaveWindowPos is given no section and goes by the frame's own, so the name is
            // swapped for the call, for example to "MiniOe-0" for the template, and put back at
            // once. Left swapped, later saves of this window would land in the template.
            const QString saved = m_frame->m_strSection;
            m_frame->m_strSection = section;
            m_frame->SaveWindowPos(false);
            m_frame->m_strSection = saved;
        }
        Ini::DeleteKey(section, QStringLiteral("InitValues"), file);
    }
}

// ------------------------------------------------------------------------------- colours

bool CMiniOeView::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    // A null child gets id 0, which matches none of the cases and goes to the base class.
    const int id = pChild ? pChild->GetDlgCtrlID() : 0;
    const auto paint = [pColors](COLORREF back, COLORREF text) {
        pColors->SetBkColor(back);
        pColors->SetTextColor(text);
        return true;
    };
    switch (id) {
    case IdcMoeAccount:
    case IdcMoeDest: return paint(m_acctColours[0], m_acctColours[1]);
    case IdcMoeBidPrice:
    case IdcMoeBidSize:
    case IdcMoeAskSize:
    case IdcMoeAskPrice: return paint(m_quoteColours[0], m_quoteColours[1]);
    // The symbol and side fields use their current colours, kept by UpdateSymbolColours and
    // UpdateSideColours, not a stored pair.
    case IdcMoeSymbol: return paint(m_symBack, m_symText);
    case IdcMoeSide: return paint(m_sideBack, m_sideText);
    default: return CFormView::OnCtlColor(pChild, nCtlColor, pColors);
    }
}

void CMiniOeView::OnIdleUpdateCmdUI(WPARAM wParam)
{
    // Checked on idle because the colour depends on whether the typed text is still the loaded
    // symbol, and the symbol field has no change handler here.
    UpdateSymbolColours();
    CFormView::OnIdleUpdateCmdUI(wParam);
}

void CMiniOeView::UpdateSymbolColours()
{
    // The field is repainted just when the helper reports a change; otherwise each idle pass would
    // redraw it.
    if (UpdateSymbolFieldColours(m_symBack, m_symText, m_quickOeMode, {RGB(0, 0, 0), RGB(255, 255, 255)},
                                 m_symbol.GetWindowText() == m_quoteRow->m_strSymbol, {m_symColours[0], m_symColours[1]}))
        m_symbol.Invalidate();
}

// White on blue for a buy, on red for S and P, on purple for SS, T and E, and the theme's neutral
// pair for the rest, an empty field included. The sell texts are compared exactly, so a half-typed
// or padded side stays neutral.
void CMiniOeView::UpdateSideColours()
{
    const QString side = m_side.GetWindowText();
    COLORREF back = GetDarkThemeColor(5), text = GetDarkThemeColor(8);
    if (CMiniOeDefaults::IsBuyText(side)) {
        back = RGB(0, 0, 255);
        text = RGB(255, 255, 255);
    } else if (side == QLatin1String("S") || side == QLatin1String("P")) {
        back = RGB(255, 0, 0);
        text = RGB(255, 255, 255);
    } else if (side == QLatin1String("SS") || side == QLatin1String("T") || side == QLatin1String("E")) {
        back = RGB(192, 0, 192);
        text = RGB(255, 255, 255);
    }
    // Called at each change of the text, so unchanged colours end it before a repaint.
    if (back == m_sideBack && text == m_sideText) return;
    m_sideBack = back;
    m_sideText = text;
    m_side.Invalidate();
}

void CMiniOeView::ToggleQuickOeMode()
{
    // Flipped before UpdateSymbolColours, which reads the flag.
    m_quickOeMode = !m_quickOeMode;
    UpdateSymbolColours();
    if (!m_quickOeMode) {
        m_symbol.SetFocus();
        return;
    }
    m_price.SetFocus();
    // Loads the symbol standing in the field. RestoreStartSymbol and DropSymbols rely on this:
    // they fill the field and then switch the mode on. If the focus change has already committed
    // the text, this call finds no difference.
    CommitSymbol(QString());
}

// ------------------------------------------------------------------------------- quotes

int CMiniOeView::OnQuoteReply(CBaseMsg& reply)
{
    // Returns 1 for a reply without a quote item, 0 for one about another symbol, and otherwise
    // the reply's m_Level.
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    const CQuoteItem* first = quotes ? quotes->GetFirstItem() : nullptr;
    if (!first) return 1;
    QString root, shareClass, itemRoot, itemClass;
    // The roots must be equal. The share classes must be equal too, unless the loaded one is "*",
    // which accepts whatever class the reply brings.
    COrderEntryWindowOps::SplitShareClass(m_quoteRow->m_strSymbol, root, shareClass);
    COrderEntryWindowOps::SplitShareClass(first->m_Symbol, itemRoot, itemClass);
    // Another symbol's reply serves no pending send.
    if (itemRoot != root || (shareClass != QLatin1String("*") && shareClass != itemClass)) return 0;
    // The reply's full symbol replaces the typed form in both the field and the row, so that the
    // two agree and the symbol colours show it as loaded.
    SetFieldText(m_symbol, first->m_Symbol);
    m_quoteRow->m_strSymbol = first->m_Symbol;
    m_quoteRow->m_pQuote = GlobalCache().FindQuoteInfo(first->m_Symbol, u'\0');
    if (m_frame) m_frame->UpdateTitle();
    // The station's entitlement to the item's market: without it the quote boxes stay as they are.
    bool entitled = true, realTime = true;
    StationRights().m_stationCfg.TestQuoteEntitlement(first->m_QuoteService, entitled, realTime);
    // Sets or clears the one flag and keeps the row's other bits.
    m_quoteRow->m_bFlags =
        entitled ? (m_quoteRow->m_bFlags | CSwRow::TradeEntitled) : (m_quoteRow->m_bFlags & ~CSwRow::TradeEntitled);
    m_quoteRow->m_bEntitled = realTime ? CSwRow::BidAskEntitled : 0;
    // A pending hot key load or send keeps the defaults from being filled in here. The call must
    // come after m_pQuote is set, because the side defaults do nothing without a quote.
    if (!m_hotKeyLoadPending && !m_hotKeySendPending && OeFormWindow::Settings().m_L2SymAcctChg == 0)
        ApplySymbolDefaults(true, false, QString());
    UpdateSymbolColours();
    if (const CQuoteInfo* quote = QuoteItem(); quote && realTime) {
        const bool hundreds = OeFormWindow::Settings().m_SizeHundreds;
        // Negative values are shown as zero: a bid of -1 gives the text for 0.
        SetDlgItemText(IdcMoeBidPrice, NumberFormat().FormatPriceDefault(std::max(quote->m_BidPrice, 0.0)));
        SetDlgItemText(IdcMoeAskPrice, NumberFormat().FormatPriceDefault(std::max(quote->m_AskPrice, 0.0)));
        SetDlgItemText(IdcMoeBidSize, FormatShareSize(std::max(quote->m_BidSize, 0), hundreds, false));
        SetDlgItemText(IdcMoeAskSize, FormatShareSize(std::max(quote->m_AskSize, 0), hundreds, false));
    }
    // The full symbol is known by now, so tick size and board lot are looked up again for it.
    SetPriceSteps(m_quoteRow->m_strSymbol);
    SetQtySteps(m_quoteRow->m_strSymbol);
    return quotes->m_Level;
}

void CMiniOeView::OnQuoteUpdate(const CQuoteMsg& update)
{
    const CQuoteInfo* quote = QuoteItem();
    // Updates are dropped until a reply has set the quote, and also when it is not real time or
    // its market is not enabled.
    if (!quote || !IsQuoteRealTime() || !OrderEntryWindowOps().IsMarketEnabled(update.m_QuoteService)) return;
    if (update.m_Symbol != quote->m_Symbol) return;
    // Bit 0x02 announces a bid price and 0x04 an ask price. The prices are read from the cached
    // quote, so the cache must already hold this update when the method runs.
    const quint8 flags = update.m_ValidFlags[0];
    const bool hundreds = OeFormWindow::Settings().m_SizeHundreds;
    if (flags & 0x02) SetDlgItemText(IdcMoeBidPrice, NumberFormat().FormatPriceDefault(quote->m_BidPrice));
    if (flags & 0x04) SetDlgItemText(IdcMoeAskPrice, NumberFormat().FormatPriceDefault(quote->m_AskPrice));
    // Sizes come from the update itself. A negative one leaves the box as it is, while 0 is a real
    // size and is shown.
    if (update.m_BidSize >= 0) SetDlgItemText(IdcMoeBidSize, FormatShareSize(update.m_BidSize, hundreds, false));
    if (update.m_AskSize >= 0) SetDlgItemText(IdcMoeAskSize, FormatShareSize(update.m_AskSize, hundreds, false));
}

bool CMiniOeView::StepByWheel(short delta)
{
    if (delta == 0) return false;
    // Just the sign counts: a delta of 120 and one of 360 both make one step up.
    const int direction = delta > 0 ? 1 : -1;
    // The form's focus field, whether or not its window is the active one.
    QWidget* focusWidget = GetWidget()->window()->focusWidget();
    CWnd* focus = focusWidget ? CWnd::FromWidgetOrAncestor(focusWidget) : nullptr;
    if (focus == &m_qty) {
        // The field gets the position and the opening quantity along with the direction; without a
        // frame the position is 0.
        m_qty.Step(direction, m_frame ? m_frame->m_position : 0, m_defaults.m_QtyToOpen);
        return true;
    }
    if (focus == &m_price) {
        m_price.Step(direction, true, false, true);
        return true;
    }
    // False tells the caller that neither the quantity nor the price had the focus and the wheel
    // was not used.
    return false;
}

// ----------------------------------------------------------------- symbols and defaults

void CMiniOeView::SetSymbol(const QString& textIn, bool forced, bool broadcast, int option)
{
    // An empty argument means the text in the field. Trimming and upper case make " abc " and
    // "ABC" the same symbol.
    const QString text = (textIn.isEmpty() ? m_symbol.GetWindowText() : textIn).trimmed().toUpper();
    const CQuoteInfo* quote = QuoteItem();
    const QString full = quote ? quote->m_Symbol : QString();
    // Nothing to do when the symbol is loaded and its quote has arrived. While the quote is still
    // missing, full is empty, so asking for the same symbol subscribes again.
    if (!forced && text == m_quoteRow->m_strSymbol && text == full) return;
    if (!m_frame) return;
    // Must run while the row still names the old symbol; after Clear there would be nothing to
    // unsubscribe.
    if (!m_quoteRow->m_strSymbol.isEmpty()) m_frame->SubscribeQuote(m_quoteRow->m_strSymbol, false);
    m_quoteRow->Clear();
    m_quoteRow->m_strSymbol = text;
    m_frame->m_symbolLoaded = true;
    ClearQuoteFields();
    // The price too: one typed for the old symbol never goes out with the new one.
    if (forced || OeFormWindow::Settings().m_L2SymAcctChg == 0) ResetEntryFields(true);
    // The old symbol's position must not choose side or quantity for the new one, so it counts as
    // flat until the frame learns the new position.
    m_frame->m_position = 0;
    // Comes after the row has the new symbol, because OnQuoteReply drops replies that do not match
    // the row.
    m_frame->SubscribeQuote(text, true, option);
    CWindowManager* manager = CWindowManager::Get();
    // Other windows follow just when this one is in a link group; the frame is passed along as the
    // source of the change.
    if (broadcast && manager && m_frame->GetLinkGroup() > 0)
        manager->BroadcastLinkedSymbol(text, QString(), m_frame->GetLinkGroup(), nullptr, m_frame);
}

void CMiniOeView::CommitSymbol(const QString& textIn)
{
    const QString text = (textIn.isEmpty() ? m_symbol.GetWindowText() : textIn).trimmed().toUpper();
    // Not forced, and broadcast to linked windows, since this is a symbol the trader entered.
    if (text != m_quoteRow->m_strSymbol) SetSymbol(text, false, true);
}

void CMiniOeView::RestoreStartSymbol()
{
    if (!m_frame) return;
    // Both routes below read the symbol from the field, so it is filled first. Quick mode is
    // switched on just when m_AutoEnable is set, the mode is off and the window is not being
    // restored.
    m_symbol.SetWindowText(m_frame->m_openingSymbol);
    if (!OeFormWindow::Settings().m_AutoEnable || m_quickOeMode || m_frame->m_bRestoring)
        SetSymbol(QString(), false, true);
    else
        ToggleQuickOeMode();
}

void CMiniOeView::RestoreSavedSymbol()
{
    // A symbol that is already loaded wins over the stored one, and the template section has none.
    if (!m_frame || !m_quoteRow->m_strSymbol.isEmpty() || m_frame->IsTemplateSection()) return;
    const QString symbol =
        Ini::ReadString(m_frame->m_strSection, QStringLiteral("Symbol"), {}, SettingsFiles().m_desktopFile)
            .left(255)
            .trimmed();
    if (symbol.isEmpty()) return;
    m_symbol.SetWindowText(symbol);
    // Not broadcast, so restoring this window does not change the symbol of the linked ones.
    SetSymbol(QString(), false, false);
}

void CMiniOeView::ResetEntryFields(bool price)
{
    m_side.SetWindowText(QStringLiteral("B"));
    m_account.SetWindowText(QString());
    m_dest.SetWindowText(QString());
    m_qty.SetWindowText(QStringLiteral("0"));
    // With the price prefill on, the price is reset even if the caller did not ask; with it off
    // and price false, a typed price stays.
    if (price || m_defaults.m_PriceDef) m_price.SetWindowText(QStringLiteral("0"));
}

void CMiniOeView::ClearQuoteFields()
{
    for (UINT id : {IdcMoeBidPrice, IdcMoeBidSize, IdcMoeAskSize, IdcMoeAskPrice})
        SetDlgItemText(int(id), QStringLiteral("0"));
}

void CMiniOeView::ApplySymbolDefaults(bool keepSide, bool leaveSideAndQty, const QString& destination)
{
    if (!m_frame || !m_frame->m_symbolLoaded) return;
    const QString symbol = m_symbol.GetWindowText().trimmed();
    // The destination is settled before the account, because DefaultAccount falls back on the
    // destination's account.
    const QString dest = destination.isEmpty() ? DefaultDestination(symbol) : destination;
    m_dest.SetWindowText(dest);
    // An account given at opening goes before the rules of DefaultAccount.
    m_account.SetWindowText(m_frame->m_openingAccount.isEmpty() ? DefaultAccount(symbol, dest)
                                                                : m_frame->m_openingAccount);
    // Returns before the call to PassSymbolToFrame as well, so this path does not hand the new
    // account to the frame itself.
    if (leaveSideAndQty) return;
    // keepSide also keeps the quantity and refreshes just the price; otherwise side and quantity
    // are both chosen from the frame's position.
    if (keepSide)
        ApplySideDefaults(m_side.GetWindowText(), true);
    else
        ChooseSideFromPosition();
    // Last, so that the frame gets the symbol with its final account. The side choice above has
    // therefore used the position known before this call.
    PassSymbolToFrame();
}

void CMiniOeView::PassSymbolToFrame()
{
    if (m_frame) m_frame->SetPositionContext(m_symbol.GetWindowText(), m_account.GetWindowText(), true);
}

CMiniOeDefaults::SymbolQuantities CMiniOeView::SymbolQuantities(const QString& symbol) const
{
    CMiniOeDefaults::SymbolQuantities q;
    q.orderQty = OrderEntryOps().GetSymbolOrderQty(symbol);
    q.tradingUnit = OrderEntryOps().GetSymbolBoardLot(symbol);
    // Left at its default when the setting is off, so the last quantity of the symbol plays no
    // part.
    if (OeFormWindow::Settings().m_QtyPerSym) q.perSymbol = OrderEntryOps().GetSymbolLastQty(symbol);
    return q;
}

void CMiniOeView::ChooseSideFromPosition()
{
    const CQuoteInfo* quote = QuoteItem();
    // Without a loaded quote the side and quantity stay as they are.
    if (!m_frame || !m_frame->m_symbolLoaded || !quote || quote->m_Symbol.isEmpty()) return;
    const CMiniOeDefaults::SideChoice choice = m_defaults.ChooseSide(
        m_frame->m_position, SymbolQuantities(quote->m_Symbol), OeFormWindow::Settings().m_RoundUp);
    m_side.SetWindowText(choice.side);
    SetFieldText(m_qty, FormatIntGrouped(choice.quantity, m_commas, false));
    // keepQuantity is true here so that the quantity just chosen is not replaced by the side's
    // default.
    if (m_defaults.m_PriceDef) ApplySideDefaults(choice.side, true);
}

void CMiniOeView::ApplySideDefaults(const QString& side, bool keepQuantity)
{
    const CQuoteInfo* quote = QuoteItem();
    if (!m_frame || !m_frame->m_symbolLoaded || !quote || quote->m_Symbol.isEmpty()) return;
    if (!keepQuantity) SetFieldText(m_qty, FormatIntGrouped(DefaultQuantity(side, quote->m_Symbol), m_commas, false));
    if (!m_defaults.m_PriceDef) return;
    // A numeric default is evaluated against the quote and formatted; other text goes into the
    // field as it stands. An empty default clears the price.
    QString text = m_defaults.DefaultPrice(side, HasOpenPrice());
    if (!text.isEmpty() && IsNumericPriceText(text))
        text = FormatDoubleGrouped(OrderEntryWindowOps().EvalPriceText(text, quote), false);
    SetFieldText(m_price, text);
}

qint32 CMiniOeView::DefaultQuantity(const QString& side, const QString& symbol) const
{
    return m_defaults.DefaultQuantity(side, m_frame ? m_frame->m_position : 0, SymbolQuantities(symbol),
                                      OeFormWindow::Settings().m_RoundUp);
}

QString CMiniOeView::DefaultDestination(const QString& symbol) const
{
    const QString route = OrderEntryOps().GetSymbolDestination(symbol);
    // The symbol's own route comes first, and the listing exchange's route is the fallback.
    return route.isEmpty() ? OrderEntryWindowOps().GetListingExchangeRoute(QuoteItem(), 'E') : route;
}

QString CMiniOeView::DefaultAccount(const QString& symbol, const QString& destination) const
{
    // The first rule that names an account wins: the symbol's own, then the largest position
    // (m_AcctByPos 1) or the largest volume (0), then the destination's. Other values of
    // m_AcctByPos skip the middle step.
    QString account = OrderEntryOps().GetSymbolAccount(symbol);
    const int byPos = OeFormWindow::Settings().m_AcctByPos;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    if (account.isEmpty() && byPos == 1) account = GlobalCache().FindAccountByLargestPosition(root);
    if (account.isEmpty() && byPos == 0) account = GlobalCache().FindAccountByLargestVolume(root);
    // No rule naming an account leaves the field empty: the trader's only account is not taken on its own.
    if (account.isEmpty()) account = OrderEntryOps().GetDestAccount(destination, 'E');
    return account;
}

void CMiniOeView::SetPriceSteps(const QString& symbol)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    // The plain tick is both the step and the lowest price: with a tick of 0.01 the two are 0.01.
    // The sideways and Shift steps each have a setting of their own.
    const double tick = ops.GetTickSize(symbol, s.m_PriceInc);
    m_price.SetMinPrice(tick);
    m_price.SetStep(tick);
    m_price.SetSideStep(ops.GetTickSize(symbol, s.m_PriceIncLR));
    m_price.SetShiftStep(ops.GetTickSize(symbol, s.m_PriceIncShift));
    m_price.SetShiftSideStep(ops.GetTickSize(symbol, s.m_PriceIncLRShift));
}

void CMiniOeView::SetQtySteps(const QString& symbol)
{
    const qint32 unit = OrderEntryOps().GetSymbolBoardLot(symbol);
    // A board lot of 50 gives a step and a minimum of 50. Without one the step comes from the
    // settings and the minimum is 100.
    m_qty.SetStep(unit >= 1 ? unit : OeFormWindow::Settings().m_QtyInc);
    m_qty.SetMin(unit >= 1 ? unit : 100);
}

// ------------------------------------------------------------------------------ sending

void CMiniOeView::SendOrderCommand()
{
    const QString destText = m_dest.GetWindowText().trimmed();
    const QMap<QString, QStringList>& lists = OeFormWindow::Settings().m_SwipeLists;
    const QStringList list = lists.value(destText);
    // A destination that names a list sends one order for each member, provided the station has
    // the feature; otherwise the text is taken as an ordinary destination.
    const bool fanOut = lists.contains(destText) && (StationRights().m_stationCfg.m_features[1] & 0x1);
    if (!fanOut) {
        SendFormOrder();
        return;
    }
    const int limit = (StationRights().m_stationCfg.m_features[4] & 0x10) ? 4 : 999;
    // Empty entries are not counted, so that the loop can recognise its last real member.
    int members = 0;
    for (const QString& d : list)
        if (!d.isEmpty()) ++members;
    // Holds back RunAfterSendAction between the orders; it could empty the fields that the next
    // member still needs.
    m_swipeInProgress = true;
    int taken = 0;
    for (const QString& d : list) {
        if (d.isEmpty()) continue;
        if (taken >= limit) break;
        ++taken;
        // Cleared just before the last order, so the action runs once, after it. With six members
        // and a limit of 4 that is the fourth order.
        if (taken == members || taken == limit) m_swipeInProgress = false;
        m_dest.SetWindowText(d);
        // The result is not looked at: an order that is refused or cancelled does not stop the
        // remaining members.
        SendFormOrder();
    }
    // Also covers a list with nothing but empty entries, where the loop never clears the flag.
    m_swipeInProgress = false;
    // The loop has overwritten the field with its members, so for this setting the list's name is
    // put back, ready for the next send.
    if (OeFormWindow::Settings().m_L2AfterAction == 2) m_dest.SetWindowText(destText);
}

// Returns false in every case, so that ValidateForm can report and fail in one statement. The
// focus moves after the message box has closed, to the field to correct.
bool CMiniOeView::ReportEntryError(const QString& text, CWnd* control)
{
    ShowMessageBox(m_frame, text, LoadResString(IdsMoeCaption), MB_ICONWARNING);
    if (control) control->SetFocus();
    return false;
}

bool CMiniOeView::ValidateForm()
{
    // The checks stop at the first failure, in the order side, quantity, symbol, price, account,
    // destination. The method can also change the form, by filling in a default price.
    const QString side = m_side.GetWindowText().trimmed();
    if (side.isEmpty()) return ReportEntryError(LoadResString(IdsMoeEnterSide), &m_side);
    if (TypedQuantity() <= 0) return ReportEntryError(LoadResString(IdsMoeQtyPositive), &m_qty);
    if (m_symbol.GetWindowText().trimmed().isEmpty())
        return ReportEntryError(LoadResString(IdsMoeEnterSymbol), &m_symbol);
    const QString dest = m_dest.GetWindowText().trimmed();
    if (dest != kMiniOeSwipe) {
        const QString price = m_price.GetWindowText().trimmed();
        // With the prefill on, an empty price or a plain "0" takes the side's default instead of
        // being refused.
        if ((price.isEmpty() || price == QLatin1String("0")) && m_defaults.m_PriceDef) {
            const QString def = m_defaults.DefaultPrice(side, HasOpenPrice());
            if (!def.isEmpty()) m_price.SetWindowText(def);
        } else if (price == LoadResString(IDS_PRICE_NO_DELTA) || price == QLatin1String("No Delta")) {
            return ReportEntryError(LoadResString(IdsMoeNoDeltaSwipe), &m_price);
        } else if (!OeFormWindow::IsFormPriceWord(price) && !price.startsWith(QLatin1Char('(')) &&
                   !(ParsePriceText(price) > 1e-10)) {
            // Reached when the text is no price word, does not start with a bracket and does not
            // parse to more than 1e-10, so "0.00" is refused. Written as "not greater", the test
            // also refuses a value that is not a number.
            return ReportEntryError(LoadResString(IdsMoeInvalidPrice), &m_price);
        }
    }
    const QString account = m_account.GetWindowText().trimmed();
    if (account.isEmpty()) return ReportEntryError(LoadResString(IdsMoeEnterAccount), &m_account);
    const auto& accounts = GlobalCache().m_accounts;
    // The trimmed text must be a key of the cached accounts.
    if (accounts.find(account) == accounts.end())
        return ReportEntryError(LoadResString(IdsMoeAccountNotValid), &m_account);
    if (dest.isEmpty()) return ReportEntryError(LoadResString(IdsMoeSelectDest), &m_dest);
    return true;
}

bool CMiniOeView::SendFormOrder()
{
    if (!m_frame || !ValidateForm()) return false;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_symbol.GetWindowText().trimmed().toUpper(), root, shareClass);
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_Side = ParseShortSideText(m_side.GetWindowText().trimmed());
    order.m_Qty = TypedQuantity();
    order.m_Sym = root;
    order.m_Dest = m_dest.GetWindowText().trimmed();
    // A destination without a time in force of its own sends for the day.
    order.m_Tif = OeFormWindow::DestinationTifOrDay(order.m_Dest);
    order.m_Acct = m_account.GetWindowText().trimmed();
    CQuoteInfo* quote = QuoteItem();
    // Without a quote the listing exchange is 0 and the order still goes on.
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    // The price text decides the order's price type, so the field is passed as text and not as a
    // number.
    checker.SetOrderPriceType(order, m_price.GetWindowText().trimmed(), QString(), 0.0, quote);
    const CSettingsStore& s = OeFormWindow::Settings();
    OeOrderAttributes::ApplyAutoTrailingStop(order, s);
    // The dialog comes after the price type and the trailing stop are set, so it gets the order as
    // it will be sent. Cancelling returns before the after-send action, and the form keeps its
    // entries.
    if (s.m_OrderConfirm) {
        COrderConfirmDlg dlg(order, m_frame, QString());
        if (DoModalDialog(dlg) != IDOK) return false;
    }
    CWindowManager* manager = CWindowManager::Get();
    // An empty text stands for no order sent and makes the method return false, as does a missing
    // window manager.
    const QString sent = manager ? manager->SendOrder(order, m_frame, quote, true) : QString();
    if (!m_swipeInProgress) RunAfterSendAction();
    return !sent.isEmpty();
}

void CMiniOeView::RunAfterSendAction()
{
    switch (OeFormWindow::Settings().m_L2AfterAction) {
    case 0:
        m_symbol.SetWindowText(QString());
        // The field is empty by now, so this unloads the symbol. It is forced so that the entry
        // fields are reset whatever m_L2SymAcctChg says, and linked windows are told too.
        SetSymbol(QString(), true, true);
        break;
    case 1:
        // Symbol, account and destination stay, ready for another order in the same symbol.
        m_qty.SetWindowText(QStringLiteral("0"));
        m_price.SetWindowText(QString());
        m_side.SetWindowText(QString());
        break;
    // Fills in the defaults again and chooses side and quantity from the position the frame has at
    // this moment.
    case 3: ApplySymbolDefaults(false, false, QString()); break;
    default: break;
    }
    // The trader goes on from the price field whichever action ran.
    m_price.SetFocus();
}

// ---------------------------------------------------------------------- mouse and drops

void CMiniOeView::OnLButtonDown(UINT nFlags, QPoint point)
{
    const QString symbol = m_symbol.GetWindowText().trimmed();
    // A widget's geometry is relative to its parent, so point must be in the form's coordinates
    // for the test below.
    const QRect field = m_symbol.GetWidget() ? m_symbol.GetWidget()->geometry() : QRect();
    if (symbol.isEmpty() || !field.contains(point)) return CFormView::OnLButtonDown(nFlags, point);
    CSymbolDragList list;
    list.m_symbols << symbol;
    DoDragSymbols(this, list);
}

bool CMiniOeView::DropSymbols(const CSymbolDragList& list)
{
    if (!m_frame) return false;
    // value(0) gives an empty text for an empty list, so a drop without symbols ends below without
    // touching the form.
    const QString symbol = list.m_symbols.value(0);
    const QString second = list.m_secondTexts.value(0);
    const QString text = second.isEmpty() ? symbol : second;
    if (text.isEmpty()) return false;
    // Filled before the choice below, because ToggleQuickOeMode takes the symbol from the field
    // and not as an argument.
    m_symbol.SetWindowText(text);
    if (!OeFormWindow::Settings().m_AutoEnable || m_quickOeMode)
        SetSymbol(text, false, true);
    else
        ToggleQuickOeMode();
    ForceForegroundWindow(m_frame->GetMainWindow());
    // Gets both texts of the drop as they came, not just the one loaded into the form.
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(m_frame->GetLinkGroup(), symbol, second);
    return true;
}
