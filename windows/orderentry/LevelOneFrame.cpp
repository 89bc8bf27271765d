#include "windows/orderentry/LevelOneFrame.h"

#include "protocol/texts/OrderTexts.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/BaseCombo.h"
#include "controls/FilterDlgsIds.h"
#include "controls/LinkWindowsJoin.h"
#include "controls/OeFormWindow.h"
#include "controls/SymbolDragList.h"
#include "controls/SymbolFieldColours.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/Cursor.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/WindowUtils.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1Settings.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneHotKeyOrders.h"
#include "windows/orderentry/LevelOneView.h"
#include "windows/orderentry/OeSettingsDlg.h"

#include "windows/orderentry/LevelOneViewEx.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;


// The quick-entry keys of the global services work on the form's fields through this.
class CLevelOneFrame::CKeyFields : public COrderEntryWindowOps::IOrderEntryKeyFields {
public:
    // Holds a reference and is created on the stack for the handling of one key. Its methods fetch
    // the fields from the frame on each call and do nothing if the form lacks one.
    explicit CKeyFields(CLevelOneFrame& frame) : m_frame(frame) {}
    QString QuantityText() const override { return m_frame.QuantityText(); }
    void SetQuantityText(const QString& text) override
    {
        if (CQtyEdit* qty = m_frame.GetQtyEdit()) qty->SetWindowText(text);
    }
    void SetPriceText(const QString& text) override
    {
        if (CPriceSpinCombo* price = m_frame.GetPriceCombo()) price->SetWindowText(text);
    }
    void StepPrice(int steps, bool upDown, bool large) override
    {
        if (CPriceSpinCombo* price = m_frame.GetPriceCombo()) price->GetEdit().Step(steps, upDown, large, true);
    }
    bool CanStepPrice() override { return m_frame.PrepareArrowPriceStep(); }
    // Goes through OnSymbolEntered rather than straight to the form, so a key cannot send for a
    // symbol whose quote has not loaded.
    void SendOrder() override { m_frame.OnSymbolEntered(); }

private:
    CLevelOneFrame& m_frame;
};

// The row is created with the frame and stays for its life, so the rest of the code uses it
// without a test. The colours start as the theme's plain ones, the same that UpdateSideColors
// falls back to.
CLevelOneFrame::CLevelOneFrame() : m_quoteRow(std::make_unique<CSwRow>())
{
    m_nWindowType = WindowType;
    m_nTimerFlags = Tick1s;
    m_sideText = GetDarkThemeColor(8);
    m_sideBack = GetDarkThemeColor(5);
    m_sendBack = GetDarkThemeColor(15);
    m_symbolBack = GetDarkThemeColor(5);
    m_symbolText = GetDarkThemeColor(8);
    MapCommands();
}

CLevelOneFrame::~CLevelOneFrame()
{
    // For an opener that asked for it, the mouse pointer returns to where InitFrame found it
    // before moving it onto the send button.
    if (m_restoreCursor) QCursor::setPos(m_savedCursorPos);
}

const CSettingsStore& CLevelOneFrame::OeSettings()
{
    return CSettingsStore::CurrentOrDefaults();
}

// ------------------------------------------------------------------------------- creation

int CLevelOneFrame::OnCreate()
{
    // A result of -1 from this method stops the creation. The bars come before the form, and
    // PlaceWindow comes last because it measures the finished layout.
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadBarSwitches();
    ModifyStyle(WS_MAXIMIZEBOX, 0);
    ApplyTitleSwitch();
    m_quoteBar = new CL1QuoteDlgBar;
    m_quoteBar->SetAutoDelete(true);
    if (!m_quoteBar->Create(this, IddL1QuoteBar, IdcL1QuoteList, IdwL1QuoteBar)) return -1;
    m_statusBar = new CL1StatusDlgBar;
    m_statusBar->SetAutoDelete(true);
    if (!m_statusBar->Create(this)) return -1;
    auto* form = new CLevelOneView;
    if (!form->Create(this)) return -1;
    // Set after Create succeeded and before the first update, since the field getters used from
    // then on look the form up here.
    m_form = form;
    form->OnInitialUpdate();
    PlaceWindow();
    return 0;
}

void CLevelOneFrame::ReadBarSwitches()
{
    ReadControlBars(SettingsFiles().m_desktopFile, -1); // the whole text
}

void CLevelOneFrame::PlaceWindow()
{
    const QString file = SettingsFiles().m_desktopFile;
    QMainWindow* window = GetMainWindow();
    // The form is never narrower than its template; the window's height follows the form and bars,
    // whatever height was saved (a form saved in one language is taller or shorter in another).
    if (auto* form = dynamic_cast<CFormView*>(m_form)) form->GetWidget()->setMinimumSize(form->GetFormSize());
    window->adjustSize();
    QSize size = window->sizeHint();
    // The entry holds left, top, right and bottom separated by spaces. "100 200 500 420" means
    // position 100,200 and a size of 400 by 220.
    const QString pos = Ini::ReadString(m_strSection, QStringLiteral("WindowPos"), {}, file).left(80);
    const QStringList n = pos.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool havePos = false, haveSize = false;
    QPoint topLeft;
    // Two numbers are enough for the place. The size needs all four and a nonzero WindowPosSaved,
    // and a width or height of zero or less falls back to the form's own size.
    if (n.size() >= 2) {
        topLeft = QPoint(n[0].toInt(), n[1].toInt());
        havePos = true;
        if (Ini::ReadInt(m_strSection, QStringLiteral("WindowPosSaved"), 0, file) != 0 && n.size() >= 4) {
            const QSize saved(n[2].toInt() - n[0].toInt(), n[3].toInt() - n[1].toInt());
            if (saved.width() > 0 && saved.height() > 0) {
                size = saved;
                haveSize = true;
            }
        }
    }
    // A new window from the template section takes no place of its own while another is open.
    if (havePos && IsTemplateSection() && OrderEntryWindowOps().CountWindowsOfType(WindowType) > 0) havePos = false;
    // A saved size has the frame; the form's own size is the size inside it, whatever frame the
    // window gets (asked as a size with the frame, the form would refuse the smaller inside).
    SetRequestedSize(haveSize ? size.width() : 0, haveSize ? size.height() : 0);
    if (haveSize) {
        // The saved width with its frame; the height the form's (the layout keeps it no lower).
        const int frameHeight = GetWindowRect().height() - window->height();
        SetWindowSize(size.width(), window->sizeHint().height() + frameHeight);
    } else {
        window->resize(size);
    }
    if (havePos)
        MoveTopLeft(topLeft);
    else
        PlaceByCascade();
    TakeSizeDeltas();
    // The height is the form's own, not a saved one the window did not take.
    m_nHeightDelta = 0;
}

void CLevelOneFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // The values are taken on the call before the first update; a later call is ignored, so it
    // cannot reset a ticket already in use.
    if (afterFirstUpdate) return;
    m_presetSymbol = args.symbol.trimmed().toUpper();
    if (args.order) {
        // The window gets an order message of its own and copies the order's fields into it, so it
        // does not depend on how long the opener keeps its order.
        m_presetOrderMsg = std::make_unique<COrderMsg>();
        static_cast<COrderFields&>(*m_presetOrderMsg) = *args.order;
        if (s_hotKeyOpenLinkGroup > 0) SetLinkGroup(s_hotKeyOpenLinkGroup);
    }
    if (args.levelOne) TakeOpenerValues(*args.levelOne);
}

void CLevelOneFrame::TakeOpenerValues(const CLevelOneOpenValues& values)
{
    // Openers name the side as shown or by its English name ("BUY" from a watch list's
    // command): the side box holds the shown texts.
    m_presetSide = values.side;
    // '?' means the text is not a shown side. It is then tried as an English name and replaced by
    // the shown text; a text unknown to both stays as it was.
    if (ParseSideText(m_presetSide) == u'?')
        if (const char16_t code = ParseSideName(m_presetSide); code != u'?') m_presetSide = GetSideText(code);
    m_presetAccount = values.account;
    m_presetTif = values.tif;
    m_presetPrice = values.price;
    m_presetDest = values.destination;
    // Without the opener's switch the quantity is stored as 0, whatever number came with it.
    m_presetQty = values.usePresetQty ? values.quantity : 0;
    m_repeatCount = values.repeatCount;
    if (values.openExpanded) m_OpenEx = true;
    m_presetQuoteItem = values.quoteItem;
    m_presetOrderItem = values.orderItem;
    // The record id is kept beside the pointer, because OnOrderListReset drops the pointer and
    // OnOrderListLoaded needs the id to find the order again.
    if (m_presetOrderItem) m_presetOrderId = m_presetOrderItem->m_RecordId;
    m_deskOrderItem = values.deskOrderItem;
    if (m_deskOrderItem) m_deskOrderId = m_deskOrderItem->m_RecordId;
    m_deskFlag = values.deskFlag;
    m_openerOptionWord = values.openerOptionWord;
    m_openerOption = values.openerOption;
    m_restoreCursor = values.restoreCursor;
    // Up to three openers may lend a place holder, with the window that owns it. PlaceFromOpener
    // reads the holders now and OnClose writes the final position back to one of them.
    for (int i = 0; i < 3; ++i) {
        m_openerPositions[i] = values.positionHolders[i];
        m_openerOwners[i] = values.holderOwners[i];
    }
    m_centreOn = values.centreOn;
    PlaceFromOpener();
    m_centreOn = nullptr; // lent for the opening only
}

void CLevelOneFrame::PlaceFromOpener()
{
    const QRect own = GetWindowRect();
    // The first holder with a position that is not negative wins, and the window moves there with
    // its size unchanged. Negative coordinates mean that no place was remembered.
    for (const QPoint* holder : m_openerPositions) {
        if (holder && holder->x() >= 0 && holder->y() >= 0) {
            MoveWindow(QRect(*holder, own.size()), false);
            return;
        }
    }
    if (!m_centreOn || m_centreOn == this) return;
    const QRect opener = m_centreOn->GetWindowRect();
    // The opener's centre less half of this window's size. An opener of 400 by 300 at 100,100 has
    // its centre at 299,249, so a window of 300 by 200 goes to 149,149.
    QPoint topLeft = opener.center() - QPoint(own.width() / 2, own.height() / 2);
    // Centred on another Level I window, the new one stands a caption lower so both titles show.
    if (m_centreOn->m_nWindowType == WindowType)
        topLeft.ry() += QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->virtualGeometry() : QRect();
    if (screen.isValid()) {
        // Keeps the window inside the whole desktop. With a screen 1920 wide from 0 and a window
        // 400 wide, a left edge of 1700 becomes 1520.
        topLeft.setX(std::min(std::max(topLeft.x(), screen.left()), screen.left() + screen.width() - own.width()));
        topLeft.setY(std::min(std::max(topLeft.y(), screen.top()), screen.top() + screen.height() - own.height()));
    }
    MoveWindow(QRect(topLeft, own.size()), false);
}

// Brings the created window into use: settings, the right form, lists, bars, subscriptions and
// focus. The opener's values have been stored by now and decide which form is shown and where the
// symbol comes from.
void CLevelOneFrame::InitFrame()
{
    if (m_presetQuoteItem) m_quoteRow->m_pQuote = m_presetQuoteItem;
    LoadSettings(true, -1);
    SaveSettings(false, false, true);
    // An order message needs the expanded form, as part of its fields exist there alone. It is
    // applied at once and sets its own symbol, so RefreshSubscriptions is skipped further down.
    if (m_presetOrderMsg) {
        SwitchView(true);
        ApplyPresetOrderMsg();
    } else if (m_OpenEx || m_presetOrderItem) {
        // A cached order also gets the expanded form, but its fields are filled when the first
        // quote reply arrives. SwitchView fills the lists and the tab order itself, which the last
        // branch does for the quick form.
        SwitchView(true);
    } else {
        FillAccountCombo();
        FillDestinationCombo();
        ApplyTabOrder();
    }
    if (!m_bShowMenuBar) SetMenu(nullptr);
    if (m_statusBar && !m_bShowStatusBar) ShowControlBar(m_statusBar, false);
    if (m_quoteBar && Ini::ReadInt(m_strSection, QStringLiteral("ShowQuote"), 1, SettingsFiles().m_desktopFile) == 0)
        ShowControlBar(m_quoteBar, false);
    RegisterAccountFeeds(true);
    UpdateTitle(QString());
    if (!m_presetOrderMsg) RefreshSubscriptions(1);
    // In manager mode a new window does not take the foreground.
    if (!OrderEntryWindowOps().IsAlternateOrigin())
        if (CWindowManager* manager = CWindowManager::Get()) manager->BringToFront(this);
    UpdateSideColors();
    if (m_statusBar) m_statusBar->Refresh();
    if (m_restoreCursor) {
        // The position has to be read before the pointer moves, since the destructor puts it back
        // from here.
        m_savedCursorPos = QCursor::pos();
        if (CJuxButton* send = GetSendButton(); send && send->GetWidget())
            QCursor::setPos(send->GetWidget()->mapToGlobal(send->GetWidget()->rect().center()));
    }
    // The controls' states at once, not at the next idle moment.
    RunIdlePass();
    if (m_presetOrderItem) {
        // An opened order keeps its side and symbol, so both boxes are locked. SwitchView locks
        // them again on a new form.
        if (CBuySellCombo* side = GetSideCombo()) side->EnableWindow(false);
        if (CSymbolCombo* symbol = GetSymbolCombo()) symbol->EnableWindow(false);
    }
}

// Null until the form is created, so callers test it. The same goes for the field getters built on
// it.
CLevelOneForm* CLevelOneFrame::Form() const
{
    return dynamic_cast<CLevelOneForm*>(m_form);
}

// Null while the quick form is shown. This cast is the test for which of the two forms the window
// has.
CLevelOneViewEx* CLevelOneFrame::ExpandedForm() const
{
    return dynamic_cast<CLevelOneViewEx*>(m_form);
}

// ------------------------------------------------------------------------- control access

CView* CLevelOneFrame::GetActiveForm() const
{
    return m_form;
}

bool CLevelOneFrame::IsExpandedForm() const
{
    return ExpandedForm() != nullptr;
}

// Read from the current form on each call. A pointer from here or from the getters below must not
// be kept across SwitchView, which destroys the old form with its fields.
CSymbolCombo* CLevelOneFrame::GetSymbolCombo() const
{
    return Form() ? &Form()->SymbolField() : nullptr;
}

CBuySellCombo* CLevelOneFrame::GetSideCombo() const
{
    return Form() ? &Form()->SideField() : nullptr;
}

CQtyEdit* CLevelOneFrame::GetQtyEdit() const
{
    return Form() ? &Form()->QtyField() : nullptr;
}

CAcctCombo* CLevelOneFrame::GetAccountCombo() const
{
    return Form() ? &Form()->AccountField() : nullptr;
}

CDestCombo* CLevelOneFrame::GetDestCombo() const
{
    return Form() ? &Form()->DestField() : nullptr;
}

CPriceSpinCombo* CLevelOneFrame::GetPriceCombo() const
{
    return Form() ? &Form()->PriceField() : nullptr;
}

void CLevelOneFrame::PutQuotePrice(const QString& text)
{
    if (CPriceSpinCombo* combo = GetPriceCombo()) combo->SetWindowText(text);
}

void CLevelOneFrame::PutQuoteSide(UINT sideText)
{
    // The side comes as the id of a string resource and is looked up by its text. Selecting it
    // here is followed by the colour update, which reads that text.
    if (CBuySellCombo* combo = GetSideCombo()) combo->SetCurSel(combo->FindStringExact(-1, LoadResString(sideText)));
    UpdateSideColors();
}

CJuxButton* CLevelOneFrame::GetSendButton() const
{
    return Form() ? &Form()->SendButton() : nullptr;
}

// The expanded form's fields: the quick form has none of them.
CTifCombo* CLevelOneFrame::GetTifCombo() const
{
    // The same getters for the expanded form. Null on the quick form is an ordinary result, and
    // the fill methods for these lists simply return on it.
    return ExpandedForm() ? &ExpandedForm()->TifField() : nullptr;
}

CTypeCombo* CLevelOneFrame::GetPriceTypeCombo() const
{
    return ExpandedForm() ? &ExpandedForm()->PriceTypeField() : nullptr;
}

CPriceEdit* CLevelOneFrame::GetStopPriceEdit() const
{
    return ExpandedForm() ? &ExpandedForm()->StopPriceField() : nullptr;
}

CCurrencyCombo* CLevelOneFrame::GetCurrencyCombo() const
{
    return ExpandedForm() ? &ExpandedForm()->CurrencyField() : nullptr;
}

CJuxCombo* CLevelOneFrame::GetCommissionCombo() const
{
    return ExpandedForm() ? &ExpandedForm()->CommissionField() : nullptr;
}

CTraderCombo* CLevelOneFrame::GetTraderCombo() const
{
    return ExpandedForm() ? &ExpandedForm()->TraderField() : nullptr;
}

CJuxEdit* CLevelOneFrame::GetPrefEdit() const
{
    return ExpandedForm() ? &ExpandedForm()->PrefField() : nullptr;
}

CButton* CLevelOneFrame::GetSolicitedCheck() const
{
    return ExpandedForm() ? &ExpandedForm()->SolicitedBox() : nullptr;
}

QString CLevelOneFrame::QuantityText() const
{
    CQtyEdit* qty = GetQtyEdit();
    return qty ? qty->GetWindowText() : QString();
}

// ------------------------------------------------------------------------------- commands

void CLevelOneFrame::MapCommands()
{
    MapCommand(IdcL1LocalSettings, [this] { OnLocalSettings(); });
    MapMenuBarCommand(IdcL1MenuBar, IdrLevelOneMenu);
    MapCommand(IdcL1QuoteBar, [this] {
        if (m_quoteBar) ShowControlBar(m_quoteBar, !m_quoteBar->IsVisible());
    });
    MapUpdateCommandUI(IdcL1QuoteBar, [this](CCmdUI* ui) { ui->SetCheck(m_quoteBar && m_quoteBar->IsVisible()); });
    MapCommand(IdcL1StatusBar, [this] {
        if (!m_statusBar) return;
        // The member keeps the trader's choice along with the bar's state, as InitFrame hides the
        // bar by this member.
        m_bShowStatusBar = !m_statusBar->IsVisible();
        ShowControlBar(m_statusBar, m_bShowStatusBar);
    });
    MapUpdateCommandUI(IdcL1StatusBar, [this](CCmdUI* ui) { ui->SetCheck(m_statusBar && m_statusBar->IsVisible()); });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        CWindowManager* manager = CWindowManager::Get();
        if (!manager) return;
        // A linking still in progress is ended first, so that the new one starts with this
        // window's symbol alone.
        manager->StopLinkWindows();
        manager->StartLinkWindows(QuoteRow().m_strDisplay.isEmpty() ? QuoteRow().m_strSymbol : QuoteRow().m_strDisplay,
                                  QString());
        UpdateLinkCursor();
    });
    MapCommand(IdcL1RestoreColumns, [this] {
        if (m_quoteBar) m_quoteBar->ResetColumns(true);
    });
    MapCommand(IdcL1ColumnSettings, [this] {
        if (!m_quoteBar) return;
        CL1Settings chooser(this);
        // The chooser starts with the widths the bar has now. The bar changes only after OK, when
        // the chosen result is applied and the settings are saved.
        for (int i = 0; i < CL1Settings::ColumnCount; ++i)
            chooser.m_widths[size_t(i)] = m_quoteBar->ColumnWidth(i);
        if (DoModalDialog(chooser) != IDOK) return;
        m_quoteBar->ApplyColumnChoice(chooser.m_results);
        m_quoteChanged = true;
        SaveSettings(false, false, false);
        SaveSettings(false, true, false);
    });
}

bool CLevelOneFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_TIMER && wParam == TimerNextOrderWindow) {
        // Activated as the next order window: the group follows its symbol.
        KillTimer(TimerNextOrderWindow);
        CWindowManager* manager = CWindowManager::Get();
        // The trader may have gone on to another window since the timer was started. The group
        // follows this window's symbol only if it is still the active one.
        if (manager && CWnd::GetActiveWindow() == this && m_nLinkGroup >= 1 && !m_quoteRow->m_strSymbol.isEmpty())
            manager->BroadcastLinkedSymbol(m_quoteRow->m_strSymbol, QString(), m_nLinkGroup, nullptr, this);
        return true;
    }
    if (message == OrderEntryMsgs::SwitchForm || message == OrderEntryMsgs::SwitchFormRerun) {
        SwitchView(true);
        // The hot key that asked for the expanded form runs again on it.
        if (message == OrderEntryMsgs::SwitchFormRerun && m_pendingHotKey && IsExpandedForm())
            PostMessage(WM_COMMAND, m_pendingHotKey, 0);
        if (pResult) *pResult = 0;
        return true;
    }
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

void CLevelOneFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    CSymbolCombo* combo = GetSymbolCombo();
    QString offered;
    // Activation ends here unless a link group was offered and joined. The offered symbol is then
    // taken without a broadcast, since it comes from that group.
    if (state == 0 || !combo || !JoinOfferedLinkGroup(*this, offered)) return; // 0: deactivated
    combo->SetWindowText(offered);
    SetSymbol(combo->GetWindowText(), false, false);
}

void CLevelOneFrame::OnLocalSettings()
{
    // The dialog works on copies of the window's own values. Cancel returns before any of them is
    // written back; OK copies them and saves. A new setting has to be added in both lists, before
    // and after the dialog.
    COeSettingsDlg dlg(this, &OeSettings());
    dlg.m_nQtyToOpen = m_QtyToOpen;
    dlg.m_nQtyToClose = m_QtyToClose;
    dlg.m_nQtyToInc = m_QtyToInc;
    dlg.SetQtyIsClose(m_QtyIsClose);
    dlg.m_strFlatPrice = m_FlatPrice;
    dlg.m_bPriceDef = m_PriceDef;
    dlg.m_bPriceAsNum = m_PriceAsNum;
    dlg.m_bUpdatePrice = m_UpdatePrice;
    dlg.m_strBuyPrice = m_BuyPrice;
    dlg.m_dBuyInc = m_BuyInc;
    dlg.m_nBuyStp = m_BuyStp;
    dlg.m_strSellPrice = m_SellPrice;
    dlg.m_dSellInc = m_SellInc;
    dlg.m_nSellStp = m_SellStp;
    dlg.m_strDefAcct = m_DefAcct;
    dlg.m_strDefDest = m_DefDest;
    dlg.m_strDefListed = m_DefListed;
    dlg.m_strDefOtc = m_DefOtc;
    if (DoModalDialog(dlg) != IDOK) return;
    m_QtyToOpen = dlg.m_nQtyToOpen;
    // The close quantity and its switch are read through the dialog's own methods, matching the
    // setter used to fill them, because the two values depend on each other.
    m_QtyToClose = dlg.StoredQtyToClose();
    m_QtyToInc = dlg.m_nQtyToInc;
    m_QtyIsClose = dlg.QtyIsClose();
    m_FlatPrice = dlg.m_strFlatPrice;
    m_PriceDef = dlg.m_bPriceDef;
    m_PriceAsNum = dlg.m_bPriceAsNum;
    m_UpdatePrice = dlg.m_bUpdatePrice;
    m_BuyPrice = dlg.m_strBuyPrice;
    m_BuyInc = dlg.m_dBuyInc;
    m_BuyStp = dlg.m_nBuyStp;
    m_SellPrice = dlg.m_strSellPrice;
    m_SellInc = dlg.m_dSellInc;
    m_SellStp = dlg.m_nSellStp;
    m_DefAcct = dlg.m_strDefAcct;
    m_DefDest = dlg.m_strDefDest;
    m_DefListed = dlg.m_strDefListed;
    m_DefOtc = dlg.m_strDefOtc;
    SaveSettings(false, false, false);
    SaveSettings(false, true, false);
}

// ------------------------------------------------------------------------------- keyboard

bool CLevelOneFrame::PreTranslateMessage(MSG* pMsg)
{
    // The form offers its keys before its dialog handling; the rest come here.
    CWnd* target = CWnd::FromHandle(pMsg->hwnd);
    // The form passes its keys to TranslateFormKey itself. Without this test a key typed in one of
    // its fields would be handled a second time here.
    const bool fromForm =
        m_form && target && (target == m_form || m_form->GetWidget()->isAncestorOf(target->GetWidget()));
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    if (TranslateRightButton(*pMsg)) return true;
    if (!fromForm && TranslateFormKey(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CLevelOneFrame::TranslateRightButton(const MSG& msg)
{
    // Released at the press point: the window menu.
    return m_drag.TrackThenMenu(GetMainWindow(), msg, true, CDragClick{0, 1}, [this](QPoint at) {
        CMenu popup;
        BuildContextMenu(popup);
        popup.TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
    });
}

void CLevelOneFrame::BuildContextMenu(CMenu& popup) const
{
    // The window can be neither maximized nor sized.
    BuildRightClickMenu(popup, {IdrLevelOneMenu,
                                ID_WINDOW_EXIT,
                                true,
                                {IdsL1Actions, TextL1View, IdsL1System, IdsL1Restore, IdsL1Move, IdsL1Size,
                                 IdsL1Minimize, IdsL1Maximize, IDS_WORD_CLOSE, IdsL1Exit, IdsL1ExitAll},
                                false});
}

// Handles a key in a fixed order: ending a window linking, hot keys, switching windows with Ctrl,
// quick mode, and then the ordinary form keys. The first step that takes the key ends the search,
// and true means it goes no further.
bool CLevelOneFrame::TranslateFormKey(MSG* pMsg)
{
    const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    // Bit 30 of lParam says that the key was already down, which marks the repeats of a held key.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    CWindowManager* manager = CWindowManager::Get();
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
        CancelLinkWindows();
        return true;
    }
    // Comes before the form's own keys, so that a key assigned as a hot key is not used up as
    // input first.
    if (TranslateHotKey(*pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && Keys::IsKeyDown(VK_CONTROL) && manager) {
        const bool shift = Keys::IsKeyDown(VK_SHIFT);
        if (pMsg->wParam == WPARAM(VK_TAB) || pMsg->wParam == WPARAM(VK_LEFT) || pMsg->wParam == WPARAM(VK_RIGHT)) {
            // Ctrl+Left and Ctrl+Shift+Tab go to the previous window, Ctrl+Right and Ctrl+Tab to
            // the next.
            const bool previous = pMsg->wParam == WPARAM(VK_LEFT) || (pMsg->wParam == WPARAM(VK_TAB) && shift);
            if (previous)
                manager->ActivatePreviousWindow(nullptr, this);
            else
                manager->ActivateNextWindow(nullptr, this, 0, false);
            return true;
        }
    }
    // Quick mode takes each remaining key press, so the digit, Enter and Tab handling below is for
    // normal mode.
    if (m_quickMode && keyDown) return HandleQuickModeKey(*pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        if (OeSettings().m_NumPadQty && OeSettings().m_QuickOeQty) {
            CKeyFields fields(*this);
            if (OrderEntryWindowOps().HandleKeypadQty(pMsg->message, pMsg->wParam, pMsg->lParam, fields)) return true;
        }
        // A keypad digit is the quantity's wherever it is typed.
        if (CQtyEdit* qty = GetQtyEdit()) {
            const CWnd* typedIn = pMsg->hwnd == qty->GetSafeHwnd() ? static_cast<CWnd*>(qty) : nullptr;
            if (OeFormWindow::TakeKeypadDigit(pMsg->wParam, *qty, typedIn)) return true;
        }
        // Repeats are left out: holding Enter down must not send one order after another.
        if (pMsg->wParam == WPARAM(VK_RETURN) && !repeat && HandleEnterKey(*pMsg)) return true;
        if (pMsg->wParam == WPARAM(VK_TAB) && !Keys::IsKeyDown(VK_CONTROL) && HandleTabKey(*pMsg)) return true;
    }
    return pMsg->message == WM_CHAR && HandleTypedLetter(*pMsg);
}

// Moves the focus along m_tabChain, the order that ApplyTabOrder built from the settings. False
// means the key was not used and the usual handling goes on.
bool CLevelOneFrame::HandleTabKey(const MSG& msg)
{
    CWnd* from = CWnd::FromHandle(msg.hwnd);
    qsizetype at = -1;
    // The focus can be in a child such as the edit of a combo box, while the chain holds the combo
    // itself. The search therefore climbs from the focused window through its parents up to the
    // top-level one.
    for (; from && at < 0; from = from->IsTopLevel() ? nullptr : from->GetParent())
        for (qsizetype i = 0; i < m_tabChain.size(); ++i)
            if (m_tabChain[i].first == from) at = i;
    if (at < 0) return false;
    const bool back = Keys::IsKeyDown(VK_SHIFT);
    const qsizetype n = m_tabChain.size();
    for (qsizetype step = 1; step < n; ++step) {
        // Going back adds n - step instead of subtracting, which keeps the index from turning
        // negative: in a chain of 8 from entry 0, one step back is (0 + 7) % 8 = 7.
        const auto& [control, stop] = m_tabChain[(at + (back ? n - step : step)) % n];
        // Entries without a tab stop, hidden ones and disabled ones are passed over. The loop ends
        // before it returns to the starting control.
        if (!stop || !control->IsWindowVisible() || !control->IsWindowEnabled()) continue;
        // The price box is a compound control, so its edit gets the focus.
        if (CPriceSpinCombo* price = GetPriceCombo(); price && control == price)
            price->GetEdit().SetFocus();
        else
            control->SetFocus();
        return true;
    }
    return false;
}

bool CLevelOneFrame::HandleQuickModeKey(const MSG& msg)
{
    CBuySellCombo* side = GetSideCombo();
    const QChar letter = QChar(char16_t(msg.wParam));
    const ComboWord sides[] = {ComboWords::Buy, ComboWords::Sell, ComboWords::Short};
    // On a key press wParam is the virtual key, which for letters is the capital, so B, S and T
    // work with or without Shift.
    const int which = letter == u'B' ? 0 : letter == u'S' ? 1 : letter == u'T' ? 2 : -1;
    if (which >= 0 && side) {
        const int index = side->FindStringExact(-1, ComboWordText(sides[which]));
        side->SetCurSel(index);
        UpdateSideColors();
        return true;
    }
    CKeyFields fields(*this);
    // The other keys go to the shared quick-entry handler with the current position. True is
    // returned whether or not it used the key, so nothing is typed into a field in this mode.
    OrderEntryWindowOps().HandleOrderEntryKeys(msg.message, msg.wParam, msg.lParam, fields, m_position);
    return true;
}

// Decides whether Enter sends the order. Keypad Enter, Ctrl+Enter and plain Enter have separate
// rules, and a send goes through OnSymbolEntered, which waits for the quote if needed.
bool CLevelOneFrame::HandleEnterKey(const MSG& msg)
{
    // Bit 24 of lParam marks an extended key, which tells the keypad's Enter from the main one.
    const bool keypad = (msg.lParam & 0x01000000) != 0;
    if (keypad) {
        if (!OeSettings().m_TransmitKey) return false;
        OnSymbolEntered();
        return true;
    }
    // Ctrl+Enter sends even if sending by plain Enter is switched off.
    if (Keys::IsKeyDown(VK_CONTROL)) {
        OnSymbolEntered();
        return true;
    }
    if (!OeSettings().m_EnterXmit) return false;
    CSymbolCombo* symbol = GetSymbolCombo();
    const bool inSymbol =
        symbol && CWnd::GetFocus() && (CWnd::GetFocus() == symbol || CWnd::GetFocus() == symbol->GetEditWnd());
    // With the symbol setting on, Enter in the symbol box just confirms the symbol; in the other
    // fields it sends. With the setting off it sends from the symbol box too.
    if (!OeSettings().m_EnterXmitSymbol || !inSymbol) {
        OnSymbolEntered();
        return true;
    }
    // If the letters were begun in the quantity or price, the focus returns to that field with its
    // text selected. Otherwise the symbol typed is loaded. The selection is posted so that it
    // comes after the focus change has been handled.
    if (m_typingTarget) {
        m_typingTarget->SetFocus();
        m_typingTarget->PostMessage(EM_SETSEL, 0, LPARAM(-1));
    } else {
        SetSymbolIfChanged();
    }
    return false;
}

// With the setting on, a letter typed into the quantity or price is taken as the start of a symbol
// and moved to the symbol box. Letters typed in other fields stay there.
bool CLevelOneFrame::HandleTypedLetter(const MSG& msg)
{
    if (!OeSettings().m_AlphaSym) return false;
    const QChar c = QChar(char16_t(msg.wParam));
    if (!c.isLetter()) return false;
    CQtyEdit* qty = GetQtyEdit();
    CPriceSpinCombo* price = GetPriceCombo();
    CSymbolCombo* symbol = GetSymbolCombo();
    if (!symbol) return false;
    CWnd* target = nullptr;
    if (qty && msg.hwnd == qty->GetSafeHwnd()) target = qty;
    if (price && msg.hwnd == price->GetEdit().GetSafeHwnd()) target = &price->GetEdit();
    if (!target) return false;
    // Remembered so that HandleEnterKey can lead the trader back to the field where the typing
    // began.
    m_typingTarget = target;
    symbol->SetFocus();
    symbol->SetWindowText(symbol->GetWindowText() + c.toUpper());
    // A start at the text's length with end -1 selects nothing and puts the caret last, so the
    // following letters are appended.
    if (CEdit* edit = symbol->GetEditWnd()) edit->SetSel(int(symbol->GetWindowText().size()), -1);
    return true;
}

// The common way to send. A loaded symbol is sent at once; another one is subscribed first, and
// the order goes out from CompletePendingSend when the reply arrives. An empty symbol gives a
// message and sends nothing.
void CLevelOneFrame::OnSymbolEntered()
{
    CSymbolCombo* symbol = GetSymbolCombo();
    if (!symbol) return;
    const QString text = symbol->GetWindowText().trimmed().toUpper();
    if (text.isEmpty()) {
        ShowMessageBox(this, LoadResString(FilterDlgsIds::IDS_FILTER_ENTER_SYMBOL), LoadResString(IdsL1Caption),
                       MB_ICONWARNING);
        return;
    }
    // Both conditions matter: the row holds the new symbol as soon as it is requested, while
    // m_quoteLoaded turns true with the reply.
    if (text == m_quoteRow->m_strSymbol && m_quoteLoaded) {
        if (CLevelOneForm* form = Form()) form->OnSend();
        return;
    }
    // Set before the request, so that its reply finds the send waiting. If the same symbol is
    // already being loaded, SetSymbol can return early and the reply still due completes the send.
    m_sendWaiting = true;
    symbol->SetWindowText(text);
    SetSymbol(text, false, true);
}

// Tells whether the arrow keys can step the price. An empty box or a number can be stepped. A
// price word, recognized by its first letter, is first replaced by the default price if that
// setting is on.
bool CLevelOneFrame::PrepareArrowPriceStep()
{
    CPriceSpinCombo* price = GetPriceCombo();
    if (!price) return false;
    const QString text = price->GetWindowText();
    if (text.isEmpty() || !text.at(0).isLetter()) return true;
    if (!m_PriceDef) return false;
    CBuySellCombo* side = GetSideCombo();
    PrefillPrice(side ? side->GetWindowText() : QString());
    // The prefill may itself put a word into the box, so the text is tested again.
    const QString now = price->GetWindowText();
    return now.isEmpty() || !now.at(0).isLetter();
}

// ---------------------------------------------------------------- title, colours, lists

void CLevelOneFrame::UpdateTitle(const QString& account)
{
    // The form is created after the bars, and until it is there no title is built.
    if (!m_form) return;
    QString acct = account;
    if (acct.isEmpty())
        if (CAcctCombo* a = GetAccountCombo()) acct = a->GetWindowText().trimmed();
    const QString accountPart = OeSettings().m_AcctInTitle && !acct.isEmpty() ? QStringLiteral("-") + acct : QString();
    const QString symbol = m_quoteRow->m_strDisplay.isEmpty() ? m_quoteRow->m_strSymbol : m_quoteRow->m_strDisplay;
    const CQuoteInfo* quote = QuoteItem();
    QString description = quote ? quote->m_CompanyName : QString();
    if (description.isEmpty()) description = LoadResString(IdsL1Caption);
    QString title;
    if (OeSettings().m_SymOnLeft)
        title = QStringLiteral("[%1%2] %3").arg(symbol, accountPart, description);
    else
        title = QStringLiteral("%1 [%2%3]").arg(description, symbol, accountPart);
    SetFrameTitle(title);
}

void CLevelOneFrame::UpdateSymbolColor()
{
    CSymbolCombo* symbol = GetSymbolCombo();
    if (!symbol) return;
    // The symbol counts as loaded while the box still shows the row's symbol. As soon as the
    // trader types something else, the colours show that the quote belongs to another one.
    const bool loaded = symbol->GetWindowText().trimmed().toUpper() == m_quoteRow->m_strSymbol;
    if (!UpdateSymbolFieldColours(m_symbolBack, m_symbolText, m_quickMode, {0x004000, 0xFFFFFF}, loaded,
                                  {GetDarkThemeColor(5), GetDarkThemeColor(8)}))
        return;
    symbol->ApplyCtlColor();
    // The edit inside the combo box is a window of its own and has to take the colours separately.
    if (CWnd* edit = symbol->GetEditWnd()) edit->ApplyCtlColor();
}

// Colours the side box and the send button by the chosen side. Code that selects a side calls this
// afterwards, as the colour is worked out from the text in the box.
void CLevelOneFrame::UpdateSideColors()
{
    CBuySellCombo* side = GetSideCombo();
    CJuxButton* send = GetSendButton();
    if (!side) return;
    COLORREF back = GetDarkThemeColor(15), face = GetDarkThemeColor(5), text = GetDarkThemeColor(8);
    if (OeSettings().m_L1ColorCtrls) {
        const QString t = side->GetWindowText();
        COLORREF colour = 0;
        // Short is tested first, so a text that contains this word together with Buy or Sell gets
        // the short colour.
        if (t.contains(ComboWordText(ComboWords::Short)))
            colour = 0xC000C0;
        else if (t.contains(ComboWordText(ComboWords::Buy)))
            colour = 0xFF0000;
        else if (t.contains(ComboWordText(ComboWords::Sell)))
            colour = 0x0000FF;
        // A side that matches none of the words leaves colour at 0 and with it the theme's colours
        // set above.
        if (colour) back = face = colour, text = 0xFFFFFF;
    }
    m_sideBack = face;
    m_sideText = text;
    m_sendBack = back;
    side->ApplyCtlColor();
    if (send) {
        // The plain background stands for no side colour; the button then draws its normal style
        // face instead of a flat one.
        send->m_crFace = back == GetDarkThemeColor(15) ? CJuxButton::kStyleFace : back;
        send->m_crText = text;
        send->Invalidate();
    }
}

// Replaces the form by the other kind and carries its contents over. Nothing happens if the wanted
// kind is already shown. Pointers to the old fields become invalid once the posted destruction has
// run.
void CLevelOneFrame::SwitchView(bool expanded)
{
    CLevelOneForm* old = Form();
    if (!old || IsExpandedForm() == expanded) return;
    // The old form may be the one asking: it is taken out now and destroyed once its handler ended.
    QMainWindow* window = GetMainWindow();
    if (window) {
        // A main window deletes its central widget when another is set. Taking the old form out
        // first keeps it alive for the copy and for the way back after a failure.
        window->takeCentralWidget();
        // Hidden under the window until then, so that it goes with a window closed first.
        if (QWidget* oldWidget = old->GetWidget()) oldWidget->setParent(window);
    }
    old->ShowWindow(SW_HIDE);
    CLevelOneForm* form = expanded ? static_cast<CLevelOneForm*>(new CLevelOneViewEx) : new CLevelOneView;
    if (!form->Create(this)) {
        // The window keeps the form it had.
        if (window) SetClient(old);
        SetActiveView(old);
        old->ShowWindow(SW_SHOW);
        return;
    }
    // The calls below reach the fields through m_form, so it must point to the new form from here
    // on. The old one is reached through its local pointer alone.
    m_form = form;
    form->OnInitialUpdate();
    // The recent symbols are put back before the copy, which then sets the symbol text over them.
    RestoreSymbolList();
    CopyFormFields(*old, *form);
    // This runs after the copy. FillAccountCombo keeps the text in the box, so the account that
    // was carried over survives it.
    FillAccountCombo();
    if (expanded) FillCommissionCombo();
    const QString symbol = m_quoteRow->m_strSymbol;
    SetPriceSteps(symbol);
    SetQuantityStep(symbol);
    ApplyTabOrder();
    UpdateSideColors();
    // The id is tested as well as the pointer, because OnOrderListReset clears the pointer while
    // the order is still the one being shown.
    if (m_presetOrderItem || m_presetOrderId > 0) {
        form->SideField().EnableWindow(false);
        form->SymbolField().EnableWindow(false);
    }
    if (auto* view = dynamic_cast<CFormView*>(m_form)) view->GetWidget()->setMinimumSize(view->GetFormSize());
    if (window) {
        // The window keeps its width: the quote line's columns are laid out in it (restored, or
        // widened by the trader) and would be cut by a narrower form's size.
        const int shownWidth = GetWindowRect().width();
        window->adjustSize();
        // A form that needs 520 in a window shown 640 wide leaves it at 640; a form that needs
        // more widens it. The height follows the new form either way.
        const QSize size(std::max(window->sizeHint().width(), shownWidth), window->sizeHint().height());
        SetRequestedSize(size.width(), size.height());
        SetWindowSize(size.width(), size.height());
    }
    old->PostToSelf([old] { old->DestroyWindow(); });
}

void CLevelOneFrame::CopyFormFields(CLevelOneForm& from, CLevelOneForm& to)
{
    to.SymbolField().SetWindowText(from.SymbolField().GetWindowText());
    // Selected by text and not by index, since the two forms' lists need not have the same entries
    // in the same places.
    to.SideField().SetCurSel(to.SideField().FindStringExact(-1, from.SideField().GetWindowText()));
    to.QtyField().SetWindowText(from.QtyField().GetWindowText());
    const QString account = from.AccountField().GetWindowText();
    const int index = to.AccountField().FindStringExact(-1, account);
    if (index >= 0)
        to.AccountField().SetCurSel(index);
    else
        to.AccountField().SetWindowText(account);
    // Works on the window's current form, so SwitchView has to set m_form before calling this. The
    // destinations must be listed before the old choice can be found among them.
    FillDestinationCombo(from.SymbolField().GetWindowText().trimmed().toUpper());
    to.DestField().SetCurSel(to.DestField().FindStringExact(-1, from.DestField().GetWindowText()));
    to.PriceField().SetWindowText(from.PriceField().GetWindowText());
    auto* ex = dynamic_cast<CLevelOneViewEx*>(&to);
    if (!ex) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(from.SymbolField().GetWindowText().trimmed().toUpper(), root, shareClass);
    // The preferred route is not copied but chosen again from the window's two defaults, by
    // whether the root symbol is listed.
    ex->PrefField().SetWindowText(OrderEntryOps().IsListedSymbol(root) ? m_DefListed : m_DefOtc);
    if (auto* oldEx = dynamic_cast<CLevelOneViewEx*>(&from))
        ex->StopPriceField().SetWindowText(oldEx->StopPriceField().GetWindowText());
    // A stop kind remembered as 1 or 2 selects the matching price type on the expanded form. It is
    // reset to 0 after use, so the next switch does not select it again.
    if (m_lastStopKind == 1 || m_lastStopKind == 2) {
        const ComboWord word = m_lastStopKind == 1 ? ComboWords::Stp : ComboWords::SStp;
        ex->PriceTypeField().SetCurSel(ex->PriceTypeField().FindStringExact(-1, ComboWordText(word)));
        ex->OnPriceTypeChosen();
        m_lastStopKind = 0;
    }
    // These three depend on the destination and so have to follow its selection above.
    ex->UpdateAonFromDestination();
    ex->SelectDestinationTif();
    ex->SelectDestinationCurrency();
}

void CLevelOneFrame::SaveSymbolList(CSymbolCombo& combo)
{
    m_symbolList.clear();
    for (int i = 0; i < combo.GetCount(); ++i)
        m_symbolList << combo.GetLBText(i);
}

void CLevelOneFrame::RestoreSymbolList()
{
    CSymbolCombo* symbol = GetSymbolCombo();
    if (!symbol) return;
    // Emptying a combo box also clears its edit text, so the text is kept and written back after
    // the list is filled.
    const QString text = symbol->GetWindowText();
    symbol->ResetContent();
    for (const QString& s : std::as_const(m_symbolList))
        symbol->AddString(s);
    symbol->SetWindowText(text);
}

// Entering quick mode puts the focus into the price and leaves the symbol as it is. Leaving it
// returns the focus to the symbol box and loads the text there if it differs from the row's
// symbol.
void CLevelOneFrame::ToggleQuickMode()
{
    m_quickMode = !m_quickMode;
    UpdateSymbolColor();
    if (!m_quickMode) {
        if (CSymbolCombo* symbol = GetSymbolCombo()) symbol->SetFocus();
        SetSymbolIfChanged();
    } else if (CPriceSpinCombo* price = GetPriceCombo()) {
        price->GetEdit().SetFocus();
    }
}

bool CLevelOneFrame::OnDropSymbols(const QString& dropText)
{
    CSymbolDragList list;
    list.Decode(dropText.left(CSymbolDragList::kMaxText));
    CSymbolCombo* combo = GetSymbolCombo();
    if (list.m_symbols.isEmpty() || !combo) return false;
    // value(0) gives an empty text if the drop carried no second texts. A second text, when there
    // is one, is what goes into the symbol box instead of the first symbol.
    const QString second = list.m_secondTexts.value(0);
    combo->SetWindowText(second.isEmpty() ? list.m_symbols.first() : second);
    if (OeSettings().m_AutoEnable && !m_quickMode)
        ToggleQuickMode();
    else
        SetSymbol(combo->GetWindowText(), false, true);
    if (CWindowManager* manager = CWindowManager::Get()) {
        manager->SendDroppedSymbolToAutomation(GetLinkGroup(), list.m_symbols.first(), second);
        manager->BringToFront(this);
    }
    combo->SetFocus();
    return true;
}

void CLevelOneFrame::ApplyTabOrder()
{
    CLevelOneForm* form = Form();
    if (!form) return;
    // The order-entry settings' tab table: control index and tab-stop flag per entry.
    QList<QPair<int, bool>> entries;
    // A negative id marks an entry without a control and is skipped. If nothing is left, the
    // built-in order below applies, with each control a tab stop.
    for (const CSettingsStore::CTabOrderEntry& e : OeSettings().m_L1TabOrder)
        if (e.id >= 0) entries.append({e.id, e.flag != 0});
    if (entries.isEmpty())
        for (int index : {0, 1, 2, 3, 4, 5, 11, 12})
            entries.append({index, true});
    m_firstTabStop = nullptr;
    // The tab key walks the table's order (after AON its two neighbour boxes).
    m_tabChain.clear();
    for (const auto& [index, stop] : entries) {
        CWnd* control = form->GetTabControl(index);
        if (!control) continue;
        // Index 3 is the price, a compound control, so the form sets the tab stop on it instead of
        // the style being changed here.
        if (index == 3)
            form->SetPriceTabStop(stop);
        else
            control->ModifyStyle(stop ? 0 : WS_TABSTOP, stop ? WS_TABSTOP : 0);
        if (stop && !m_firstTabStop) m_firstTabStop = control;
        m_tabChain.append({control, stop});
        // Index 6 is the first of three boxes that belong together. The other two follow it in the
        // chain with the same tab-stop flag, although the settings table does not list them.
        if (CLevelOneViewEx* ex = ExpandedForm(); ex && index == 6) {
            ex->OrderCheckBoxesTabOrder();
            m_tabChain.append({&ex->DniBox(), stop});
            m_tabChain.append({&ex->DnrBox(), stop});
        }
    }
    // This moves the focus, so a new view and a change of the settings both put the trader into
    // the first field of the order.
    if (m_firstTabStop) m_firstTabStop->SetFocus();
}

void CLevelOneFrame::SetPriceSteps(const QString& symbol)
{
    CPriceSpinCombo* price = GetPriceCombo();
    if (!price) return;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The settings' increment is the fallback, or 0.01 without a settings store; a symbol may have
    // its own tick size. The second symbol flag then overrides both with 0.05, so the steps are
    // set again when that flag arrives.
    const double defaultTick = store ? store->m_PriceInc : 0.01;
    double tick = symbol.isEmpty() ? defaultTick : OrderEntryWindowOps().GetTickSize(symbol, defaultTick);
    if (m_symbolFlag2) tick = 0.05;
    CPriceEdit& edit = price->GetEdit();
    edit.SetStep(tick);
    edit.SetSideStep(store ? store->m_PriceIncLR : 0.0);
    edit.SetShiftStep(store ? store->m_PriceIncShift : 0.0);
    edit.SetShiftSideStep(store ? store->m_PriceIncLRShift : 0.0);
}

void CLevelOneFrame::SetQuantityStep(const QString& symbol)
{
    CQtyEdit* qty = GetQtyEdit();
    if (!qty) return;
    const int lot = symbol.isEmpty() ? 0 : OrderEntryOps().GetSymbolBoardLot(symbol);
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The symbol's board lot comes first, then the settings' increment, then 100. A lot of 1000
    // steps by 1000; a lot of 0, also used for an empty symbol, falls through to the settings.
    qty->SetStep(lot >= 1 ? lot : store ? store->m_QtyInc : 100);
}

void CLevelOneFrame::FillAccountCombo()
{
    CAcctCombo* combo = GetAccountCombo();
    if (!combo) return;
    // The box may hold an account the cache does not know yet. Its text is kept over the refill,
    // even if the new list lacks it.
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    QStringList accounts;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) accounts << id.toUpper();
    for (const QString& account : std::as_const(accounts))
        combo->AddString(account);
    combo->WidenDropTo(accounts);
    combo->SetWindowText(text);
}

void CLevelOneFrame::FillCommissionCombo()
{
    CJuxCombo* combo = GetCommissionCombo();
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    const QString none = LoadResString(IdsL1DefaultCommission);
    combo->AddString(none);
    for (const auto& [name, item] : std::as_const(GlobalCache().m_commissions))
        if (!name.isEmpty()) combo->AddString(name);
    // The choice is made in three steps: the default entry, then the account's own schedule, and
    // last the trader's earlier choice if it was not the default. An earlier schedule that is gone
    // from the list leaves the box empty.
    combo->SetCurSel(0);
    SelectCommissionForAccount(QString());
    if (!text.isEmpty() && text != none) combo->SetCurSel(combo->FindStringExact(-1, text));
}

void CLevelOneFrame::FillDestinationCombo(const QString& symbolText)
{
    CDestCombo* combo = GetDestCombo();
    if (!combo) return;
    QString symbol = symbolText;
    if (symbol.isEmpty())
        if (CSymbolCombo* s = GetSymbolCombo()) symbol = s->GetWindowText().trimmed().toUpper();
    // -1 means that no market is known and turns the region filter off, so without a symbol the
    // destinations of each region are offered.
    const int market = symbol.isEmpty() ? -1 : OrderEntryWindowOps().GetSymbolMarket(symbol);
    // A futures contract goes to the futures destinations; smart swipe and the lists are for shares.
    const char instrument = DestinationInstrument(symbol);
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    for (const auto& dest : GlobalCache().m_destProperties) {
        // Leaves out records for the other instrument, the "*" entry, type 'A' and destinations
        // that are not selected.
        if (!dest || dest->m_Instrument != instrument || dest->m_Dest == QLatin1String("*") || dest->m_Type == 'A' ||
            !dest->m_Selected)
            continue;
        // Region 0 fits every market. For market 1, destinations of region 0 and 1 stay and those
        // of region 2 are left out.
        if (market != -1 && dest->m_Region != 0 && dest->m_Region != market) continue;
        // A destination can have several records; its name is listed once.
        if (combo->FindStringExact(-1, dest->m_Dest) < 0) combo->AddString(dest->m_Dest);
    }
    if (instrument == 'E' && (StationRights().m_stationCfg.m_features[1] & 0x1))
        for (const QString& list : GlobalMultiDestListTexts('E'))
            combo->AddString(list);
    if (instrument == 'E' && (StationRights().m_stationCfg.m_features[0] & 0x20000))
        combo->AddString(QStringLiteral("SWIPE"));
    // The list drops as wide as the widest route name, shown or not.
    QStringList names;
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest) names << dest->m_Dest;
    for (int i = 0; i < combo->GetCount(); ++i)
        names << combo->GetLBText(i);
    combo->WidenDropTo(names);
    // A route that the new symbol does not offer is not found, and index -1 empties the box, so an
    // order does not keep a destination that no longer fits.
    const int index = combo->FindStringExact(-1, text);
    combo->SetCurSel(index);
}

void CLevelOneFrame::FillPriceList()
{
    CPriceSpinCombo* price = GetPriceCombo();
    if (!price) return;
    CPriceCombo& combo = price->GetCombo();
    const QString text = price->GetWindowText();
    combo.ResetContent();
    const QStringList& allowed = OeSettings().m_PriceChoices;
    // An empty list in the settings means no restriction. Otherwise just the words named there are
    // offered.
    const auto offered = [&allowed](const QString& word) { return allowed.isEmpty() || allowed.contains(word); };
    for (quint32 id : {IDS_WORD_LAST_PAREN, IDS_WORD_BID_PAREN, IDS_WORD_ASK_PAREN, IDS_PRICE_MKT, IDS_PRICE_MKT_CLO,
                       IDS_PRICE_PEG, IDS_WORD_YCLO_PAREN, IDS_WORD_OPB_PAREN, IDS_WORD_OPA_PAREN})
        if (offered(LoadResString(id))) combo.AddString(LoadResString(id));
    if (StationRights().m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit)
        for (quint32 id : {IDS_PRICE_MTL, IDS_PRICE_CLO})
            if (offered(LoadResString(id))) combo.AddString(LoadResString(id));
    if (StationRights().m_stationCfg.m_features[0] & 0x20000) combo.AddString(LoadResString(IDS_PRICE_NO_DELTA));
    // The price box takes free text, so a typed price or a word missing from the new list is
    // written back as it was.
    price->SetWindowText(text);
}

void CLevelOneFrame::FillTifCombo()
{
    CTifCombo* combo = GetTifCombo();
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    const QStringList& allowed = OeSettings().m_Tifs;
    const auto offered = [&allowed](const QString& tif) { return allowed.isEmpty() || allowed.contains(tif); };
    // For this kind of account the list holds the one entry DAY, and the trader's own selection of
    // entries is not consulted.
    if (StationRights().GetLimitedAccountKind() == 'L') {
        combo->AddString(ShownTif(QStringLiteral("DAY")));
    } else {
        // The settings are checked with the plain code, while the list gets the shown text. The
        // search for the earlier choice below therefore uses the shown text.
        for (const char* tif : {"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"})
            if (offered(QLatin1String(tif))) combo->AddString(ShownTif(QLatin1String(tif)));
        if ((StationRights().m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit) &&
            offered(QStringLiteral("GTD")))
            combo->AddString(QStringLiteral("GTD"));
    }
    combo->SetCurSel(combo->FindStringExact(-1, text));
}

void CLevelOneFrame::FillPriceTypeCombo()
{
    CTypeCombo* combo = GetPriceTypeCombo();
    if (!combo) return;
    const QString text = combo->GetWindowText();
    const CStationRights& rights = StationRights();
    // Both the station's feature bit and the flag from the login reply are needed before the
    // server-side stops are offered.
    const bool serverStops = (rights.m_stationCfg.m_features[0] & 0x100) && (rights.m_loginReplyFlags & 0x1);
    const bool trailing = (rights.m_stationCfg.m_features[0] & 0x10000) != 0;
    const QStringList& allowed = OeSettings().m_StopTypes;
    const auto offered = [&allowed](ComboWord word) {
        // The settings hold the English words, so the choice still applies if the list shows its
        // entries in another language.
        return allowed.isEmpty() || allowed.contains(QLatin1String(word.english));
    };
    combo->ResetContent();
    if (rights.GetLimitedAccountKind() == 'L') {
        if (serverStops) combo->AddString(ComboWordText(ComboWords::SStp));
    } else {
        for (ComboWord word : {ComboWords::Stp, ComboWords::StpLmt, ComboWords::Clo})
            if (offered(word)) combo->AddString(ComboWordText(word));
        if (serverStops)
            for (ComboWord word : {ComboWords::SStp, ComboWords::SStpLmt})
                combo->AddString(ComboWordText(word));
        if (trailing) combo->AddString(ComboWordText(ComboWords::TStp));
    }
    combo->AddString(ComboWordText(ComboWords::TypeNone));
    // Has to run after the "none" entry is added, because FUNARI goes in front of it, and before
    // the old choice is looked up, so that a chosen FUNARI is found again.
    UpdateFunariPriceType(m_quoteRow->m_strSymbol, *combo);
    combo->SetCurSel(combo->FindStringExact(-1, text));
}

void CLevelOneFrame::SelectCommissionForAccount(const QString& accountText)
{
    CJuxCombo* combo = GetCommissionCombo();
    if (!combo) return;
    QString account = accountText;
    if (account.isEmpty())
        if (CAcctCombo* a = GetAccountCombo()) account = a->GetWindowText().trimmed();
    QString schedule;
    const auto& accounts = GlobalCache().m_accounts;
    // An unknown account, one without a record or one without a schedule ends at the default entry
    // below, as does a schedule that the list does not hold.
    if (auto it = accounts.find(account); it != accounts.end() && it->second) schedule = it->second->m_CommName;
    const int index = schedule.isEmpty() ? -1 : combo->FindStringExact(-1, schedule);
    combo->SetCurSel(index >= 0 ? index : combo->FindStringExact(-1, LoadResString(IdsL1DefaultCommission)));
}

// Keeps FUNARI in the list for Japanese symbols and out of it for others. It is called on each
// symbol change and each refill, so it first looks whether the entry is there and adds it once.
void CLevelOneFrame::UpdateFunariPriceType(const QString& symbol, CTypeCombo& combo)
{
    static const QString funari = QStringLiteral("FUNARI");
    const int at = combo.FindStringExact(-1, funari);
    if (!symbol.isEmpty() && OrderEntryWindowOps().IsJapanSymbol(symbol, false)) {
        if (at >= 0) return;
        const int none = combo.FindStringExact(-1, ComboWordText(ComboWords::TypeNone));
        if (none >= 0)
            combo.InsertString(none, funari);
        else
            combo.AddString(funari);
    } else if (at >= 0) {
        combo.DeleteString(at);
    }
}

// ------------------------------------------------------------------- ticks and lifecycle

void CLevelOneFrame::OnTick250ms()
{
    // A hidden window keeps the flag raised, so the changes collected meanwhile are drawn on the
    // first tick after it is shown again.
    if (!m_quoteChanged || !IsWindowVisible()) return;
    m_quoteChanged = false;
    if (m_quoteBar) m_quoteBar->RefreshQuoteLine();
}

void CLevelOneFrame::OnTick1s()
{
    if (m_quoteBar) m_quoteBar->OnTick1s();
}

void CLevelOneFrame::OnBlink()
{
    if (m_statusBar) m_statusBar->ShowMail(s_bNewMail);
}

void CLevelOneFrame::OnAlertTriggered(CAlert& alert)
{
    if (m_quoteBar) m_quoteBar->OnAlertTriggered(alert);
}

void CLevelOneFrame::OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol)
{
    if (!m_bFocusWindow) return;
    // The source is the client's thread id or, without a client, the sending window's receiver id.
    // If both are 0 the source remembered earlier stays.
    const qint64 client = originClient ? originClient->m_peerThreadId : 0;
    const qint64 window = sender ? sender->ReceiverId() : 0;
    if (client != 0 || window != 0) m_focusSourceId = client != 0 ? client : window;
    CSymbolCombo* combo = GetSymbolCombo();
    if (!combo) return;
    if (!symbol.isEmpty()) combo->SetWindowText(symbol);
    // With auto-enable on, the symbol is put into the box and quick mode starts; it is loaded when
    // the trader enters it. Otherwise it is loaded at once, unless it was empty.
    if (OeSettings().m_AutoEnable && !m_quickMode)
        ToggleQuickMode();
    else if (!symbol.isEmpty())
        SetSymbol(combo->GetWindowText(), false, true);
}

void CLevelOneFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (group != m_nLinkGroup) return;
    CSymbolCombo* combo = GetSymbolCombo();
    if (!combo) return;
    // A symbol containing ".O" is not shown as it stands; the text sent with it is used instead.
    // The change is not broadcast, because it came from the group.
    combo->SetWindowText(symbol.contains(QLatin1String(".O")) ? text : symbol);
    SetSymbol(combo->GetWindowText(), false, false);
}

void CLevelOneFrame::OnOrderSettingsChanged(int, const QString& mask)
{
    // The new settings are loaded before the steps below, which read them. A mask that is not a
    // number gives 0.
    LoadSettings(false, mask.toInt());
    ApplyTabOrder();
    UpdateSideColors();
    FillDestinationCombo();
    FillPriceList();
    FillPriceTypeCombo();
    FillTifCombo();
    if (CSymbolCombo* symbol = GetSymbolCombo()) symbol->SetAutoComplete(OeSettings().m_SymAutoComplete);
    if (!m_quoteRow->m_strSymbol.isEmpty()) {
        const QString s = m_quoteRow->m_strSymbol;
        // The quote is released and asked again, so that the reply works out the row's
        // highlighting and entitlement under the changed settings.
        SubscribeQuote(s, false);
        m_position = 0;
        SubscribeQuote(s, true);
    }
}

void CLevelOneFrame::RegisterSubscriptions()
{
    // A symbol set whose first reply has not come stays set (its reply applies the symbol's defaults)
    // and is asked again, in case its request went before the quote servers took the registration.
    if (m_symbolSet && !m_quoteLoaded && !m_quoteRow->m_strSymbol.isEmpty()) {
        SubscribeQuote(m_quoteRow->m_strSymbol, true, 0);
        return;
    }
    // Lowered so that SetSymbol does not take the symbol for already set and return before it has
    // subscribed.
    m_symbolSet = false;
    RefreshSubscriptions(0);
}

void CLevelOneFrame::OnRouteListLoaded()
{
    CDestCombo* combo = GetDestCombo();
    // The text is empty if there is no combo box, so a text that is not empty also proves the
    // pointer used below.
    const QString chosen = combo ? combo->GetWindowText() : QString();
    FillDestinationCombo();
    // The list loaded again (a new login) leaves the trader's destination and account while it holds
    // the destination.
    if (!chosen.isEmpty() && combo->GetWindowText() == chosen) return;
    ApplySymbolDefaults();
}

void CLevelOneFrame::OnAccountListReset()
{
    // The row's position records belong to the account list that is going away, so the pointers
    // are dropped before they can be used again.
    m_quoteRow->m_pPosition = nullptr;
    m_quoteRow->m_pAcctPosition = nullptr;
}

// The opener's order and the desk order are the cache's records: they go with its old list and
// are found again by their record ids in the new one.
void CLevelOneFrame::OnOrderListReset(char)
{
    m_presetOrderItem = nullptr;
    m_deskOrderItem = nullptr;
}

void CLevelOneFrame::OnOrderListLoaded(char)
{
    CBaseCache& cache = GlobalCache();
    // An id of 0 means the opener gave no order. An order that the new list lacks leaves the
    // pointer empty, and the id stays for the next load.
    if (!m_presetOrderItem && m_presetOrderId > 0) m_presetOrderItem = cache.FindOrder(m_presetOrderId);
    if (!m_deskOrderItem && m_deskOrderId > 0) m_deskOrderItem = cache.FindOrder(m_deskOrderId);
}

void CLevelOneFrame::OnAccountListComplete()
{
    FillAccountCombo();
}

void CLevelOneFrame::OnStartupComplete()
{
    // Works out position, prefill and symbol flags from the form's present account and symbol.
    // Passing false marks this as not the trader's doing, which keeps a cleared form from being
    // filled by it.
    UpdateContext(false, QString(), QString());
}

void CLevelOneFrame::OnClose()
{
    // While the window is being saved for a layout, the close request is ignored altogether.
    if (m_bSavingForLayout) return;
    if (m_bSaveOnClose && !m_closing) {
        m_strSection = QStringLiteral("OrderEntry-0");
        SaveSettings(true, false, false);
    } else if (!m_closing && !m_quoteRow->m_strSymbol.isEmpty()) {
        SubscribeQuote(m_quoteRow->m_strSymbol, false);
    }
    RegisterAccountFeeds(false);
    // The first opener that is still open remembers where its window stood.
    for (int i = 0; i < 3 && !m_closing; ++i) {
        if (!m_openerPositions[i]) continue;
        // A holder without an owner counts as usable. With an owner, its pointer is only compared
        // with the frames that are open now and not followed, so an opener that has gone is passed
        // over and its holder is not written.
        bool open = m_openerOwners[i] == nullptr;
        if (CWindowManager* manager = CWindowManager::Get(); manager && !open)
            manager->ForEachFrame([&](CBaseFrame* f) { open = open || f == m_openerOwners[i]; }, true);
        if (!open) continue;
        *m_openerPositions[i] = GetWindowRect().topLeft();
        break;
    }
    // Set after the work above, which tests it, so that a second call does not save, unsubscribe
    // or write the position again.
    m_closing = true;
    CBaseFrame::OnClose();
}

void CLevelOneFrame::SaveState(int instance)
{
    // The window takes the section of its instance from here on: instance 2 is saved under
    // "OrderEntry-2".
    m_strSection = QStringLiteral("OrderEntry-%1").arg(instance);
    SaveSettings(false, false, false);
    SaveSettings(false, true, false);
}

void CLevelOneFrame::SaveStateAndClose(int instance)
{
    // The saving is handed over as a function that runs before the close. It chooses the section
    // first, since both saves write to the one named in m_strSection.
    SaveThenClose([this, instance] {
        m_strSection = QStringLiteral("OrderEntry-%1").arg(instance);
        SaveSettings(true, false, false);
        SaveSettings(false, true, false);
        m_closing = true; // the close that follows leaves the quote and the openers' places as they are
    });
}
