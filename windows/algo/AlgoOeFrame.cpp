/*
 * Runs the algo order entry window: it keeps one symbol with its level 1 quote and passes quotes,
 * positions, order messages and hot keys to the form and the quote bar. LoadSymbol drops the old
 * subscription, clears what belonged to it and asks for the new quote, position and ETB status;
 * answers come back through OnRequestReply and OnServerMessage. Messages mark the quote line for
 * repainting, and the 250 ms tick redraws it. The form and the bar exist from OnCreate on, so
 * methods test for them. While an order is being changed, linked symbols are refused and no
 * settings are saved.
 */
#include "windows/algo/AlgoOeFrame.h"

#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "app/frames/WindowManager.h"
#include "controls/HkButtonBarDlg.h"
#include "controls/OrderWindowFeeds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/DisplayNames.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "controls/StatusTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/ResTemplates.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Edit.h"
#include "platformgui/MailPicture.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/Static.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "platformgui/Menu.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/algo/AlgoOeCancelIds.h"
#include "windows/algo/AlgoOeIds.h"
#include "windows/algo/AlgoOeQuoteBar.h"
#include "windows/algo/AlgoOeView.h"
#include "windows/algo/AlgoOeWindowIds.h"
#include "windows/algo/ClassicImportIds.h"

using namespace AlgoOeCancelIds;
using namespace AlgoOeIds;
using namespace AlgoOeWindowIds;

namespace {

// Turns a price difference into the row's direction mark: 10.25 against 10.00 gives 'U', a fall
// gives 'D' and no difference '?'.
char16_t AlgoOeChangeMark(double change)
{
    return change > 0 ? u'U' : change < 0 ? u'D' : u'?';
}

// The status bar's fields and their dark colours.
const QString kAlgoOeFieldStyle = QStringLiteral("background:#2d2d2d;color:#e6e6e6;padding-left:2px");

} // namespace

CAlgoFrame::CAlgoFrame()
{
    m_nWindowType = WindowType;
    // Showing or hiding the bar does not by itself fit the window's height; LayoutButtons counts
    // the bar in or out.
    MapCommand(CmdAlgoOeQuoteBar, [this] {
        if (!m_quoteBar) return;
        ShowControlBar(m_quoteBar, !m_quoteBar->IsVisible());
        LayoutButtons();
    });
    MapUpdateCommandUI(CmdAlgoOeQuoteBar, [this](CCmdUI* ui) { ui->SetCheck(m_quoteBar && m_quoteBar->IsVisible()); });
    MapCommand(CmdAlgoOeRestoreColumns, [this] {
        if (m_quoteBar) m_quoteBar->ResetColumns(true);
        m_repaintNeeded = true;
    });
    // A button's distance from the first command is the index of its slot, empty slots counted.
    // LayoutButtons numbers the buttons in the same way, and the two must stay in step.
    MapCommandRange(CmdAlgoOeHotButtonFirst, CmdAlgoOeHotButtonLast,
                    [this](UINT id) { RunButton(m_hkSlots[size_t(id - CmdAlgoOeHotButtonFirst)].id); });
    MapCommand(CmdAlgoOeHotButtonBar, [this] {
        m_hkShown = !m_hkShown;
        LayoutButtons();
    });
    MapCommand(CmdAlgoOeHotButtonSetup, [this] {
        CHkButtonBarDlg dlg(this);
        dlg.m_slots = m_hkSlots;
        dlg.m_nRows = m_hkRows;
        dlg.m_bFlaggedOnly = true;
        // The dialog edits copies of the slots and the row count, so anything but OK leaves the
        // window as it was.
        if (DoModalDialog(dlg) != IDOK) return;
        m_hkSlots = dlg.m_slots;
        // At least one row, as the layout works with the number of rows.
        m_hkRows = std::max(1, dlg.m_nRows);
        m_hkShown = true;
        LayoutButtons();
    });
    // The hot-button commands are off on an origin-M station; the bars' items carry their check marks.
    MapUpdateCommandUI(CmdAlgoOeHotButtonBar, [this](CCmdUI* ui) {
        ui->Enable(!OrderEntryWindowOps().IsAlternateOrigin());
        ui->SetCheck(m_hkBar && m_hkShown ? 1 : 0);
    });
    MapUpdateCommandUI(CmdAlgoOeHotButtonSetup,
                       [](CCmdUI* ui) { ui->Enable(!OrderEntryWindowOps().IsAlternateOrigin()); });
    MapUpdateCommandUI(CmdAlgoOeStatusBar, [this](CCmdUI* ui) {
        // The status bar is six separate fields of the form. The message field stands for all of
        // them in the check mark.
        CWnd* field = m_view ? m_view->GetDlgItem(IdcAlgoOeStatusMessage) : nullptr;
        ui->SetCheck(field && field->IsWindowVisible() ? 1 : 0);
    });
    MapCommand(CmdAlgoOeMenuBar, [this] {
        // The menu bar is part of the window's height, so the size is worked out again after the
        // toggle.
        ToggleMenuBar(IdrAlgoOeMenu);
        FitToForm();
    });
    MapUpdateCommandUI(CmdAlgoOeMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    // Link Windows > Start: the mode with the window's symbol, the window the group's first.
    MapCommand(ID_WINDOW_LINK_START, [this] {
        // A symbol is offered to the group only when a quote record is bound to it; otherwise the
        // mode starts with an empty one.
        if (StartLinkWindowsHere(m_quoteRow.m_pQuote ? m_symbol : QString(), QString(), LinkStarter::Joins))
            UpdateLinkCursor();
    });
    MapCommand(CmdAlgoOeDeskBar, [this] { ShowDeskBar(!m_deskMode); });
    MapUpdateCommandUI(CmdAlgoOeDeskBar, [this](CCmdUI* ui) { ui->SetCheck(m_deskMode ? 1 : 0); });
    MapCommand(CmdAlgoOeSettings, [this] {
        // The settings are not opened while an order is being changed.
        if (m_view && !IsChanging()) m_view->OnSettings();
    });
    MapCommand(CmdAlgoOeStatusBar, [this] {
        if (!m_view) return;
        for (UINT id : {IdcAlgoOeStatusMessage, IdcAlgoOeStatusSsr, IdcAlgoOeStatusTpp, IdcAlgoOeStatusEtb,
                        IdcAlgoOeStatusMail, IdcAlgoOeStatusPosition})
            if (CWnd* w = m_view->GetDlgItem(id)) w->ShowWindow(w->IsWindowVisible() ? SW_HIDE : SW_SHOW);
    });
}

CAlgoFrame::~CAlgoFrame() = default;

int CAlgoFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    // The form has one size: the window is neither sized nor maximised.
    ModifyStyle(WS_MAXIMIZEBOX | WS_THICKFRAME, 0);
    // The form comes first: the mail field, the desk bar and the window's size below all need it.
    m_view = new CAlgoView(*this);
    if (!m_view->Create(this)) return -1;
    m_view->OnInitialUpdate();
    m_quoteBar = new CAlgoQuoteBar;
    // The bar frees itself with its window, so the frame has no delete for it.
    m_quoteBar->SetAutoDelete(true);
    if (!m_quoteBar->Create(this, IddAlgoOeQuoteBar, IdcAlgoOeQuoteList, IdwAlgoOeQuoteBar)) return -1;
    for (UINT id : {IdcAlgoOeStatusMessage, IdcAlgoOeStatusSsr, IdcAlgoOeStatusTpp, IdcAlgoOeStatusEtb,
                    IdcAlgoOeStatusMail, IdcAlgoOeStatusPosition})
        if (CWnd* w = m_view->GetDlgItem(id); w && w->GetWidget()) w->GetWidget()->setStyleSheet(kAlgoOeFieldStyle);
    ShowMail(CBaseFrame::s_bNewMail);
    // "ControlBars": title bar, menu bar, hot-button bar, -, desk bar.
    const QStringList bars = Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0,0"),
                                             SettingsFiles().m_desktopFile)
                                 .left(255)
                                 .split(u',');
    // A place past the end of the list reads as empty and so as off. The default "1,1,0,0" has no
    // fifth entry and thus no desk bar; the fourth place is not read.
    const auto flag = [&bars](int i) { return bars.value(i).trimmed().toInt() != 0; };
    m_bShowTitleBar = flag(0);
    m_bShowMenuBar = flag(1);
    m_hkShown = flag(2);
    ApplyTitleSwitch();
    if (flag(4)) ShowDeskBar(true);
    // Has to come before the placing, which uses the m_formSize it sets.
    FitToForm();
    PlaceFromSection(m_formSize);
    return 0;
}

void CAlgoFrame::FitToForm()
{
    if (!m_view) return;
    // The form and the menu bar above it.
    QSize size = m_view->GetFormSize();
    if (QMainWindow* main = GetMainWindow(); main && GetMenu() && main->menuWidget())
        size.rheight() += main->menuWidget()->sizeHint().height();
    // The first call, from OnCreate, finds no size yet and just records one. Later calls also lay
    // out the bars, which brings the window to the new size.
    const bool placed = !m_formSize.isEmpty();
    m_formSize = size;
    if (placed) LayoutButtons();
}

void CAlgoFrame::ShowDeskBar(bool show)
{
    m_deskMode = show;
    // Without the bar no order of it is chosen any more, so DeskOrder gives null.
    if (!show) m_deskRecordId = 0;
    if (!m_view) return;
    if (CWnd* desk = m_view->GetDlgItem(IdcAlgoOeDeskList)) desk->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // The symbol cannot be typed over while the desk bar shows or an order is being changed.
    if (CWnd* symbol = m_view->GetDlgItem(IdcAlgoOeSymbol)) symbol->EnableWindow(!show && !IsChanging());
}

void CAlgoFrame::ReleaseSymbol()
{
    // The field is emptied even when no symbol is loaded, as it may hold one typed but not yet
    // taken.
    if (m_view) m_view->SetDlgItemText(IdcAlgoOeSymbol, QString());
    if (m_symbol.isEmpty()) return;
    // The release needs the symbol's name, so it goes before the clear.
    RequestQuote(m_symbol, false);
    m_symbol.clear();
    m_quoteRow.Clear();
    m_positionQty = 0;
    m_etb = false;
    ShowStatus(QString());
    ShowEtb();
    ShowPosition();
    UpdateSymbolFieldColors();
    UpdateTitle();
    m_repaintNeeded = true;
    ShowQuoteLine();
}

void CAlgoFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // The opening values count once, before InitFrame uses them; a later call would overwrite what
    // the window has since loaded.
    if (afterFirstUpdate) return;
    // The cache's order is lent for the call: the window keeps its record id.
    if (const auto* order = static_cast<const COrderUpdateItem*>(args.record)) m_changeRecordId = order->m_RecordId;
    if (!args.symbol.trimmed().isEmpty()) m_symbol = args.symbol.trimmed().toUpper();
}

const COrderUpdateItem* CAlgoFrame::ChangeOrder() const
{
    // Looked up at each call, since the order can leave the cache while the window is open.
    // Callers must expect null even with an id set.
    return m_changeRecordId > 0 ? GlobalCache().FindOrder(m_changeRecordId) : nullptr;
}

const COrderUpdateItem* CAlgoFrame::DeskOrder() const
{
    return m_deskRecordId > 0 ? GlobalCache().FindOrder(m_deskRecordId) : nullptr;
}

void CAlgoFrame::InitFrame()
{
    // The section is read and the size set once, either in FitBeforeShowing or here if that did
    // not happen.
    if (!m_sizedToSection) SizeToSection();
    if (!m_view) return;
    if (const COrderUpdateItem* order = ChangeOrder()) {
        m_view->LoadChangeOrder(*order);
        m_view->ShowStatusLine(LoadResString(IdsAlgoOeChanging).arg(order->m_RecordId));
        // Forced, because m_symbol may already hold this name from the opening values without its
        // quote being asked for. The group is not told, so opening a window does not move the
        // others.
        LoadSymbol(order->m_Sym, true, false);
    } else {
        // The defaults go into the form before the symbol is loaded, since LoadSymbol reads the
        // account field to find the position.
        m_view->ApplyDefaults();
        const QString symbol = m_symbol;
        // LoadSymbol first releases whatever m_symbol names. Emptied here, the symbol is not
        // released before this window has subscribed to it.
        m_symbol.clear();
        if (!symbol.isEmpty()) LoadSymbol(symbol, true, false);
    }
    RegisterAccountData(true);
    ApplySideColors();
    UpdateTitle();
}

void CAlgoFrame::FitBeforeShowing()
{
    CBaseFrame::FitBeforeShowing();
    // Sized after the show, the window would be put by its client area while a window manager
    // frames it.
    if (GetWidget() && !GetWidget()->isVisible()) SizeToSection();
}

void CAlgoFrame::SizeToSection()
{
    // Set ahead of the early return below, so that InitFrame does not do the work a second time.
    m_sizedToSection = true;
    ReadSection();
    if (!m_view) return;
    // The window came with its menu: it stays only as the section says, never while an order is
    // being changed. An order being changed shows no desk bar and no hot-key buttons.
    const bool menu = m_bShowMenuBar && !IsChanging();
    if (!menu) SetMenu(nullptr);
    m_bShowMenuBar = menu;
    if (IsChanging()) {
        ShowDeskBar(false);
        m_hkShown = false;
    }
    FitToForm();
    // Laid out now: what its frame adds to the placed size is known.
    TakeSizeDeltas();
}

// Builds the hot-button bar anew from the slots, then sets the window's height to the form plus
// the bars that show. It has to run after any change to the slots, their rows, a bar's visibility
// or the form's size.
void CAlgoFrame::LayoutButtons()
{
    // The old bar goes completely, as its buttons were made for the former slots.
    if (m_hkBar) {
        ShowControlBar(m_hkBar.get(), false);
        m_hkBar->DestroyWindow();
        m_hkBar.reset();
    }
    // Empty slots take no place in the bar; with none filled no bar is made.
    int count = 0;
    for (const auto& slot : m_hkSlots)
        if (slot.id) ++count;
    QMainWindow* main = GetMainWindow();
    // Taken before a bar is inserted, which can widen the window; the resizes below put this width
    // back.
    const int width = main ? main->width() : 0;
    int barHeight = 0;
    // In manager mode the bar never shows.
    if (m_hkShown && count > 0 && m_view && !OrderEntryWindowOps().IsAlternateOrigin()) {
        // The buttons in dialog units over the form's width, each row as high as a field.
        const CHotKeyTable& table = GlobalHotKeyTable();
        const int rows = std::max(1, m_hkRows);
        const QList<QRect> places = HotButtonSlots::Layout(count, rows, 300, {1, 12, 13, 0});
        CDialogTemplate t;
        t.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
        t.cx = 300;
        // In dialog units, 13 for each row and 1 more: two rows are 27 high.
        t.cy = qint16(13 * rows + 1);
        CDialogTemplate form;
        // The bar takes the form's font, because dialog units are measured by the font. With
        // another one its 300 units would not match the form's width.
        if (LoadResDialog(IddAlgoOeView, form)) {
            t.pointSize = form.pointSize;
            t.faceName = form.faceName;
            t.charset = form.charset;
        }
        int next = 0;
        // Two counters run here: i over the slots, next over the places. With slots 0 and 3
        // filled, the buttons take places 0 and 1 but the command numbers first + 0 and first + 3.
        for (size_t i = 0; i < m_hkSlots.size() && next < places.size(); ++i) {
            if (!m_hkSlots[i].id) continue;
            const QRect r = places[next++];
            // A hot key no longer in the table leaves a button without a caption, and RunButton
            // does nothing for it.
            const CHotKeyRow* row = table.FindRow(m_hkSlots[i].id);
            t.items.append({WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, qint32(CmdAlgoOeHotButtonFirst + UINT(i)),
                            qint16(r.x()), qint16(r.y()), qint16(r.width()), qint16(r.height()),
                            QStringLiteral("Button"), row ? row->Name : QString()});
        }
        m_hkBar = std::make_unique<CDialogBar>();
        if (m_hkBar->CreateIndirect(this, t, CBRS_TOP, IdwAlgoOeHotButtonBar)) {
            // The buttons take a row of their own below the quote bar.
            if (auto* dock = qobject_cast<QToolBar*>(m_hkBar->GetDockWidget()); dock && main) {
                main->insertToolBarBreak(dock);
                if (main->layout()) main->layout()->activate();
            }
            next = 0;
            for (size_t i = 0; i < m_hkSlots.size(); ++i) {
                if (!m_hkSlots[i].id) continue;
                // The colours can be set only now, since the buttons did not exist before
                // CreateIndirect.
                if (CWnd* b = m_hkBar->GetDlgItem(CmdAlgoOeHotButtonFirst + UINT(i)); b && b->GetWidget())
                    b->GetWidget()->setStyleSheet(
                        QStringLiteral("background:%1;color:%2")
                            .arg(QColorFromRef(m_hkSlots[i].back).name(), QColorFromRef(m_hkSlots[i].text).name()));
            }
            // The bar's dock with its margins.
            const QWidget* dock = m_hkBar->GetDockWidget();
            barHeight =
                dock ? std::max(dock->sizeHint().height(), m_hkBar->GetSize().height()) : m_hkBar->GetSize().height();
        } else {
            // A bar that could not be created is dropped and adds no height.
            m_hkBar.reset();
        }
    }
    // The quote bar's dock when shown.
    if (m_quoteBar && m_quoteBar->IsVisible()) {
        const QWidget* dock = m_quoteBar->GetDockWidget();
        // The bars add up: a form 200 high, a button bar of 30 and a quote bar of 45 make a window
        // 275 high. The larger of hint and size is taken, so that the dock's margins are counted.
        barHeight +=
            dock ? std::max(dock->sizeHint().height(), m_quoteBar->GetSize().height()) : m_quoteBar->GetSize().height();
    }
    // Only a bar shown or hidden changes the height; the width stays the window's (a bar added beside
    // another widens the window until it takes its own row).
    if (main && !m_formSize.isEmpty() && (main->height() != m_formSize.height() + barHeight || main->width() != width))
        main->resize(width, m_formSize.height() + barHeight);
    // The docks' margins as laid out: the form keeps its whole height.
    if (main && main->isVisible() && m_view && m_view->GetWidget() && main->layout()) {
        main->layout()->activate();
        // If the form needs 220 and got 214, the window grows by 6. A form with room to spare is
        // left alone.
        const int missing = m_view->GetFormSize().height() - m_view->GetWidget()->height();
        if (missing > 0) main->resize(width, main->height() + missing);
    }
}

void CAlgoFrame::RunButton(UINT id)
{
    // An empty slot has id 0 and finds no row.
    const CHotKeyRow* row = id ? GlobalHotKeyTable().FindRow(id) : nullptr;
    if (!row || !m_view) return;
    const int tableMode = GlobalHotKeyTable().m_hotKeyMode;
    // The row's own mode decides first: 1 sends, 2 and 3 load the form. Any other value follows
    // the table's mode, so a row of mode 0 sends when the table's mode is 1.
    const bool send = row->Mode == 1 || (row->Mode != 2 && row->Mode != 3 && tableMode == 1);
    if (send)
        m_view->OnSendHotKey(id);
    else
        m_view->OnHotKey(id);
}

void CAlgoFrame::UpdateTitle()
{
    if (!m_view) return;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The plain window name is the title while no symbol is loaded.
    QString title = CDisplayNames::GetWindowTypeName(m_nWindowType);
    if (!m_symbol.isEmpty()) {
        const QString account = m_view->FieldText(IdcAlgoOeAccount).trimmed();
        const QString accountPart =
            store && store->m_AcctInTitle && !account.isEmpty() ? QStringLiteral("-") + account : QString();
        // The quote item's name text, empty without one.
        const CQuoteInfo* quote = Quote();
        const QString name = quote ? quote->m_CompanyName.trimmed() : QString();
        // With symbol XYZ, account A1 and the name Sample, the title is "[XYZ-A1] Sample" or
        // "Sample [XYZ-A1]", as the setting says. Without the account setting the "-A1" falls
        // away.
        if (store && store->m_SymOnLeft)
            title = QStringLiteral("[%1%2] %3").arg(m_symbol, accountPart, name);
        else
            title = QStringLiteral("%1 [%2%3]").arg(name, m_symbol, accountPart);
    }
    // The base adds the link group, the station's prefix and the delayed and demonstration marks.
    SetFrameTitle(title);
}

void CAlgoFrame::ApplySideColors()
{
    if (!m_view) return;
    // "ColorCtrls" off: the side and Send keep the plain colours whatever the side.
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const QString side = !store || store->m_L1ColorCtrls ? m_view->SideCode() : QString();
    // Stays empty for a side not listed below, which takes an earlier colour off both controls
    // again.
    QString style;
    if (side == u"BUY")
        style = QStringLiteral("background:#0000ff;color:#ffffff");
    else if (side == u"SELL")
        style = QStringLiteral("background:#ff0000;color:#ffffff");
    else if (side == u"SSHRT")
        style = QStringLiteral("background:#c000c0;color:#ffffff");
    for (UINT id : {IdcAlgoOeSide, IdcAlgoOeSend})
        if (CWnd* w = m_view->GetDlgItem(id); w && w->GetWidget()) w->GetWidget()->setStyleSheet(style);
}

// --------------------------------------------------------------------------- symbol

CQuoteInfo* CAlgoFrame::Quote() const
{
    // Finds the cache's record for the loaded symbol, or null. It is looked up at each call and
    // not remembered, except in the quote row, which BindQuoteRow sets.
    if (m_symbol.isEmpty()) return nullptr;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_symbol, root, shareClass);
    // A symbol without a share class is looked up under '*'.
    return GlobalCache().FindQuoteInfo(root, shareClass.isEmpty() ? u'*' : shareClass.at(0).unicode());
}

void CAlgoFrame::RequestQuote(const QString& symbol, bool subscribe)
{
    const QString s = symbol.trimmed();
    // An empty symbol asks for nothing, so callers can release m_symbol without testing whether
    // one is loaded.
    if (s.isEmpty()) return;
    // Level 1 with the symbol's fundamental data (the title's company name among it).
    RequestQuotes({s}, subscribe, {}, [](CQuoteRqstMsg& r) {
        r.m_Level = 1;
        r.m_FundamentalData = 1;
    });
    // A subscription binds at once, as the cache may already hold the record; if not, the reply or
    // OnQuoteItemCreated brings it. A release drops the pointer, so the row does not go on showing
    // the old quote.
    if (subscribe)
        BindQuoteRow();
    else
        m_quoteRow.m_pQuote = nullptr;
}

void CAlgoFrame::BindQuoteRow()
{
    m_quoteRow.m_pQuote = Quote();
    if (CQuoteInfo* item = m_quoteRow.m_pQuote) {
        // ApplyQuoteUpdate starts its flash counters by this flag. It is worked out at each bind,
        // so m_hilite must be read before a symbol is bound again.
        if (m_hilite.type != 1 && m_hilite.finite)
            m_quoteRow.m_bFlags |= CSwRow::ValueHighlight;
        else
            m_quoteRow.m_bFlags &= quint8(~CSwRow::ValueHighlight);
        // The directions of a market whose trades the station may show.
        if (m_quoteRow.m_bFlags & CSwRow::TradeEntitled) {
            // Both prices must be known, that is above 0; otherwise the mark stays as it was. The
            // same goes for the open price.
            if (item->m_ClosePrice > 0 && item->m_LastPrice > 0)
                m_quoteRow.m_chChangeTick = AlgoOeChangeMark(item->m_LastPrice - item->m_ClosePrice);
            if (item->m_OpenPrice > 0 && item->m_LastPrice > 0)
                m_quoteRow.m_chOpenChgTick = AlgoOeChangeMark(item->m_LastPrice - item->m_OpenPrice);
        }
    }
    m_repaintNeeded = true;
}

void CAlgoFrame::PutQuotePrice(const QString& text)
{
    if (m_view) m_view->SelectText(IdcAlgoOePrice, text);
}

void CAlgoFrame::PutQuoteSide(UINT sideText)
{
    if (!m_view) return;
    // Any text other than buy or sell counts as a short sale.
    m_view->SetSideCode(sideText == IDS_SIDE_BUY    ? QStringLiteral("BUY")
                        : sideText == IDS_SIDE_SELL ? QStringLiteral("SELL")
                                                    : QStringLiteral("SSHRT"));
}

void CAlgoFrame::RefreshStatusIndicators()
{
    // Cleared before any test, so that a quote without a record, or of a market not enabled, keeps
    // no old status.
    m_quoteRow.ClearStatusFlags();
    const CQuoteInfo* q = m_quoteRow.m_pQuote;
    if (!q) return;
    // A zero exchange character becomes an empty text and not a text holding a zero.
    const QString exchange = q->m_Exch ? QString(QLatin1Char(q->m_Exch)) : QString();
    CMdxInfo* info = GlobalCache().FindMdxInfo(q->m_Symbol, exchange);
    if (info && OrderEntryWindowOps().IsMarketEnabled(info->MarketIndex)) {
        m_quoteRow.m_pImbalance = info;
        m_quoteRow.ApplyStatusSnapshot(*info);
    }
}

void CAlgoFrame::ApplyQuoteUpdate(const CBaseMsg& msg)
{
    const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg);
    CQuoteInfo* item = m_quoteRow.m_pQuote;
    // Nothing can be applied until a record is bound: the open and close prices below are read
    // from it.
    if (!quote || !item) return;
    if (!OrderEntryWindowOps().IsMarketEnabled(quote->m_QuoteService)) return;
    // Quotes of other symbols are dropped here.
    if (quote->m_Symbol != item->m_Symbol) return;
    // As tested below, 0x01 and 0x40 mark a trade, 0x02 the bid, 0x04 the ask, 0x08 the open, 0x10
    // a new high and 0x20 a new low.
    const quint8 flags = quote->m_ValidFlags[0];
    const bool counts = (m_quoteRow.m_bFlags & CSwRow::ValueHighlight) != 0;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Without a settings store the trades before and after the session count.
    const bool prePost = !store || store->m_PrePostTrades;
    const auto lastTraded = [&] {
        m_quoteRow.PushLastTickColor(char16_t(quint8(quote->m_LastTick)));
        if (counts) m_quoteRow.m_nFlashLast = m_hilite.duration;
    };
    // A trade: in the session, or before or after it when such trades count.
    const bool last = (flags & 0x01) || ((flags & 0x40) && prePost);
    if (last) {
        lastTraded();
        const double close = item->m_ClosePrice;
        // A last price of 20.10 against a close of 20.50 gives 'D'. With no close known the mark
        // is '?', whatever it was before.
        m_quoteRow.m_chChangeTick = close > 0 ? AlgoOeChangeMark(quote->m_LastPrice - close) : u'?';
    }
    // A size alone (0 is a size; below 0 none was sent) counts as a trade too.
    const bool lastSize = quote->m_LastSize >= 0 || (prePost && quote->m_ExtLastSize >= 0);
    // The test on the price keeps a message with both price and size from counting as two trades
    // in the tick colours.
    if (lastSize && !last) lastTraded();
    // A change of size alone also counts for the bid, and likewise for the ask: 0 is a size, a
    // negative value means none came.
    if ((flags & 0x02) || quote->m_BidSize >= 0) {
        m_quoteRow.PushBidTickColor(char16_t(quint8(quote->m_BidTick)));
        if (counts) m_quoteRow.m_nFlashBid = m_hilite.duration;
    }
    if ((flags & 0x04) || quote->m_AskSize >= 0) {
        m_quoteRow.PushAskTickColor(char16_t(quint8(quote->m_AskTick)));
        if (counts) m_quoteRow.m_nFlashAsk = m_hilite.duration;
    }
    // New high and new low each their own counter.
    if ((flags & 0x10) && counts) m_quoteRow.m_nFlashHigh = std::max(5, m_hilite.duration);
    // These two highlights last at least 5 counts: a duration of 3 gives 5, one of 8 stays 8.
    if ((flags & 0x20) && counts) m_quoteRow.m_nFlashLow = std::max(5, m_hilite.duration);
    // Both prices come from the cache's record here, not from the message, which need not carry
    // them.
    if (((flags & 0x08) || last) && item->m_OpenPrice > 0)
        m_quoteRow.m_chOpenChgTick = AlgoOeChangeMark(item->m_LastPrice - item->m_OpenPrice);
    m_repaintNeeded = true;
}

void CAlgoFrame::LoadSymbol(const QString& text, bool force, bool link)
{
    // An empty text means the symbol now in the form's field.
    QString symbol = (text.isEmpty() && m_view ? m_view->FieldText(IdcAlgoOeSymbol) : text).trimmed().toUpper();
    if (symbol.isEmpty()) return;
    // The same symbol again costs nothing, unless the caller forces it because its quote was not
    // yet asked for.
    if (!force && symbol == m_symbol) return;
    // The old quote is released while m_symbol still names it.
    RequestQuote(m_symbol, false);
    m_symbol = symbol;
    // Cleared ahead of the new request, which binds the new record into this row; the other way
    // round the binding would be lost.
    m_quoteRow.Clear();
    m_quoteRow.m_strSymbol = symbol;
    m_statusText.clear();
    m_positionQty = 0;
    if (m_view) m_view->SetDlgItemText(IdcAlgoOeSymbol, symbol);
    // Compares the field with m_symbol, so both must hold the new symbol by now.
    UpdateSymbolFieldColors();
    ShowStatus(QString());
    RequestQuote(m_symbol, true);
    m_repaintNeeded = true;
    ShowQuoteLine();
    SetAccountSymbol();
    // Symbols that came from the link group arrive with link false and are not sent out again;
    // otherwise linked windows would keep answering each other.
    if (link && GetLinkGroup() > 0)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), GetLinkGroup(), nullptr, this);
}

void CAlgoFrame::SetAccountSymbol()
{
    if (!m_view) return;
    // Kept for comparing with position messages and ETB replies, which name their account. This
    // method has to run again when the account or the symbol changes.
    m_account = m_view->FieldText(IdcAlgoOeAccount);
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_symbol, root, shareClass);
    // Without an account or a symbol there is nothing to look up, and the position counts as flat.
    m_positionQty =
        m_account.isEmpty() || root.isEmpty() ? 0 : GlobalCache().GetPositionQty(m_account, root, 'E', false);
    ShowPosition();
    UpdateTitle();
    RequestEtbStatus();
}

void CAlgoFrame::RequestEtbStatus()
{
    // The mark goes out with the question and comes back only with a reply that says Y, so the
    // former symbol's answer does not stand beside the new one.
    m_etb = false;
    ShowEtb();
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_symbol, root, shareClass);
    OrderWindowFeeds::RequestEtb(m_account, root, ReceiverId());
}

void CAlgoFrame::ShowEtb()
{
    if (m_view) m_view->SetDlgItemText(IdcAlgoOeStatusEtb, m_etb ? QStringLiteral("ETB") : QString());
}

void CAlgoFrame::ShowPosition()
{
    if (!m_view) return;
    m_view->SetDlgItemText(IdcAlgoOeStatusPosition, PositionText());
    // Long on navy, short on maroon, flat on the bar's own colours.
    const QString style = m_positionQty > 0   ? QStringLiteral("background:#000080;color:#ffffff")
                          : m_positionQty < 0 ? QStringLiteral("background:#800000;color:#ffffff")
                                              : QStringLiteral("background:#2d2d2d;color:#e6e6e6");
    if (CWnd* w = m_view->GetDlgItem(IdcAlgoOeStatusPosition); w && w->GetWidget())
        w->GetWidget()->setStyleSheet(style + QStringLiteral(";padding-left:2px"));
}

void CAlgoFrame::UpdateSymbolFieldColors()
{
    if (!m_view) return;
    // A typed symbol not yet loaded stands out.
    const bool pending = m_view->GetDlgItemText(IdcAlgoOeSymbol) != m_symbol;
    if (CWnd* w = m_view->GetDlgItem(IdcAlgoOeSymbol); w && w->GetWidget())
        w->GetWidget()->setStyleSheet(pending ? QStringLiteral("background:#0072c6;color:#ffffff") : QString());
}

QString CAlgoFrame::PositionText() const
{
    if (m_positionQty > 0) return LoadResString(IdsAlgoOeLong).arg(m_positionQty);
    // The sign is in the wording: a quantity of -300 is shown as 300 in the text for a short
    // position.
    if (m_positionQty < 0) return LoadResString(IdsAlgoOeShort).arg(-m_positionQty);
    return LoadResString(IdsAlgoOeFlat);
}

void CAlgoFrame::ShowStatus(const QString& text, COLORREF colour)
{
    // The text and colour are kept even when there is no form to show them in.
    m_statusText = text;
    // 0 (black) is the bar's own text colour: black would not show on the dark bar.
    m_statusColour = colour ? colour : 0xE6E6E6;
    if (!m_view) return;
    m_view->SetDlgItemText(IdcAlgoOeStatusMessage, text);
    if (CWnd* w = m_view->GetDlgItem(IdcAlgoOeStatusMessage); w && w->GetWidget())
        w->GetWidget()->setStyleSheet(
            QStringLiteral("background:#2d2d2d;color:%1;padding-left:2px").arg(QColorFromRef(m_statusColour).name()));
}

void CAlgoFrame::ShowQuoteLine()
{
    if (m_quoteBar) m_quoteBar->RefreshQuoteLine();
    ShowFlags();
}

void CAlgoFrame::OnTick250ms()
{
    // The mark stays set while the bar is hidden, so the first tick after it is shown brings the
    // line up to date.
    if (!m_repaintNeeded || !m_quoteBar || !m_quoteBar->IsVisible()) return;
    m_repaintNeeded = false;
    ShowQuoteLine();
}

void CAlgoFrame::OnTick1s()
{
    if (m_quoteBar) m_quoteBar->OnTick1s();
}

void CAlgoFrame::OnAlertTriggered(CAlert& alert)
{
    if (m_quoteBar) m_quoteBar->OnAlertTriggered(alert);
}

void CAlgoFrame::OnBlink()
{
    ShowMail(CBaseFrame::s_bNewMail);
}

void CAlgoFrame::ShowFlags()
{
    if (!m_view) return;
    const QString ssr = StatusTexts::ShortSaleRestricted(m_quoteRow) ? QStringLiteral("SSR") : QString();
    // Written only when it differs, since this runs with each redraw of the quote line.
    if (m_view->GetDlgItemText(IdcAlgoOeStatusSsr) != ssr) m_view->SetDlgItemText(IdcAlgoOeStatusSsr, ssr);
}

void CAlgoFrame::ShowMail(bool mail)
{
    // The second flag lets the first call through: without it, a first state equal to the starting
    // value of m_mailShown would leave the field undrawn.
    if (!m_view || (mail == m_mailShown && m_mailDrawn)) return;
    m_mailShown = mail;
    m_mailDrawn = true;
    if (auto* cell = dynamic_cast<CStatic*>(m_view->GetDlgItem(IdcAlgoOeStatusMail))) MailPicture::ShowIn(*cell, mail);
}

// ------------------------------------------------------------------ server messages

void CAlgoFrame::RegisterAccountData(bool registering)
{
    OrderWindowFeeds::RegisterAccountFeeds(*this, registering);
}

void CAlgoFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    m_repaintNeeded = true;
    // Quotes are done before the symbol is split, which only the other kinds need.
    if (msg.GetType() == MsgTypes::QuoteMsg) {
        ApplyQuoteUpdate(msg);
        return;
    }
    QString root, shareClass;
    // The messages below name the symbol without its share class, so they are compared with the
    // root.
    COrderEntryWindowOps::SplitShareClass(m_symbol, root, shareClass);
    switch (msg.GetType()) {
    case MsgTypes::Alert2Msg:
        if (m_quoteBar) m_quoteBar->OnExchangeAlert(msg);
        break;
    case MsgTypes::OrderUpdateMsg:
        if (auto* u = dynamic_cast<COrderUpdateMsg*>(&msg)) {
            // The desk bar follows its orders: a done one leaves it.
            if (m_view) m_view->DeskOrderUpdated(u->m_RecordId, u->m_LvsQty);
            if (u->m_Sym == root && !u->m_LogMsg.isEmpty() && u->m_SubType != 'C') ShowStatus(u->m_LogMsg);
        }
        break;
    case MsgTypes::TradeUpdateMsg:
        if (auto* t = dynamic_cast<CTradeUpdateMsg*>(&msg);
            t && t->m_Sym == root && !t->m_LogMsg.isEmpty() && t->m_SubType != 'C') {
            // A trade of subtype 'N' shows in its side's colour; the 0 of the others means the
            // bar's own text colour.
            ShowStatus(t->m_LogMsg, t->m_SubType == 'N' ? OrderWindowFeeds::TradeSideColour(t->m_Side) : 0);
        }
        break;
    // An empty root is turned away, as the search would then be for two blanks and could match a
    // text about any symbol.
    case MsgTypes::LogMsg:
        // The text names the symbol between blanks.
        if (auto* log = dynamic_cast<CLogMsg*>(&msg);
            log && !root.isEmpty() && log->m_SubType != 'C' &&
            log->m_LogMsg.contains(QLatin1Char(' ') + root + QLatin1Char(' ')))
            ShowStatus(log->m_LogMsg, (log->m_Flags & LogFlags::Alert) ? 0x0062C4 : 0);
        break;
    case MsgTypes::StationConfigMsg:
        // The station's rights again: the price list, SWIPE among the destinations while the station
        // may swipe, the symbol subscribed anew.
        if (m_view) {
            m_view->FillPriceList({});
            m_view->ShowSwipeDestination((StationRights().m_stationCfg.m_features[0] & 0x20000) != 0);
        }
        RequestQuote(m_symbol, false);
        // The position reads flat until a position message comes or the quote's reply runs
        // SetAccountSymbol.
        m_positionQty = 0;
        RequestQuote(m_symbol, true);
        ShowPosition();
        break;
    case MsgTypes::PositionMsg:
        if (auto* p = dynamic_cast<CPositionMsg*>(&msg); p && p->m_Sym == root && p->m_Acct == m_account) {
            // Opening position plus bought less sold: 100 + 300 - 500 is -100, a short position of
            // 100. The message gives whole totals, so the old quantity is replaced and not added
            // to.
            m_positionQty = p->m_OpeningPosition + p->m_SharesBot - p->m_SharesSld;
            ShowPosition();
        }
        break;
    default: break;
    }
}

void CAlgoFrame::OnRequestReply(CBaseMsg& msg)
{
    m_repaintNeeded = true;
    if (msg.GetType() == MsgTypes::EtbInfoRplyMsg) {
        // "account,root,Y" for this window's account and symbol.
        if (auto* answer = dynamic_cast<CGeneralMsg*>(&msg)) {
            QString root, shareClass;
            COrderEntryWindowOps::SplitShareClass(m_symbol, root, shareClass);
            const QStringList parts = answer->m_Value.split(u',');
            // The count is tested first, as the parts are then read by index. A short text,
            // another account or another symbol leaves the mark off.
            m_etb = parts.size() >= 3 && parts[0] == m_account && parts[1] == root && parts[2] == QLatin1String("Y");
            ShowEtb();
        }
        return;
    }
    if (msg.GetType() != MsgTypes::QuoteRplyMsg) return;
    m_quoteReplySeen = true;
    bool ours = false;
    // The station's entitlement to the item's market gives the row's trade and quote fields.
    if (auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg))
        if (const CQuoteItem* item = reply->GetFirstItem()) {
            QString root, shareClass;
            COrderEntryWindowOps::SplitShareClass(m_symbol, root, shareClass);
            // The part before '@' is compared: "XYZ@1" belongs to the root XYZ.
            if (item->m_Symbol.section(QLatin1Char('@'), 0, 0) == root) {
                ours = true;
                bool trades = false, quotes = false;
                StationRights().m_stationCfg.TestQuoteEntitlement(item->m_QuoteService, trades, quotes);
                // The rights are set ahead of BindQuoteRow, which reads TradeEntitled to decide
                // whether the change marks may be worked out. A right since withdrawn is cleared
                // here, not just left unset.
                m_quoteRow.m_bFlags = quint8(trades ? m_quoteRow.m_bFlags | CSwRow::TradeEntitled
                                                    : m_quoteRow.m_bFlags & ~CSwRow::TradeEntitled);
                m_quoteRow.m_bEntitled = quint8(quotes ? m_quoteRow.m_bEntitled | CSwRow::BidAskEntitled
                                                       : m_quoteRow.m_bEntitled & ~CSwRow::BidAskEntitled);
            }
        }
    BindQuoteRow();
    // Needs the record bound in the line before; the redraw after it then shows both.
    RefreshStatusIndicators();
    ShowQuoteLine();
    // While a hot key waits for this quote, the account, position and ETB status are not asked for
    // again.
    if (!m_view || !m_view->HotKeyPending()) SetAccountSymbol();
    if (m_view) {
        // The field shows the symbol the quote is for (all of it selected while the trader is in
        // it), which becomes the first of its recent symbols.
        if (ours) {
            CSymbolCombo& box = m_view->SymbolBox();
            box.SetWindowText(m_symbol);
            if (CEdit* edit = box.GetEditWnd(); edit && edit->GetWidget() && edit->GetWidget()->hasFocus()) {
                edit->SetSel(0, -1);
                edit->ScrollCaret();
            }
            UpdateSymbolFieldColors();
            box.AddRecentSymbol();
        }
        // A hot key that waited for the quote runs last, when the row, its status and the symbol
        // field are all in place.
        m_view->RunPendingHotKey();
    }
}

void CAlgoFrame::RegisterSubscriptions()
{
    if (!m_symbol.isEmpty()) RequestQuote(m_symbol, true);
}

void CAlgoFrame::OnAccountListComplete()
{
    if (!m_view) return;
    m_view->FillAccountList();
    m_view->FillDestinationList();
    // Run again here because the accounts are known only now.
    RegisterAccountData(true);
}

void CAlgoFrame::OnRouteListLoaded()
{
    if (!m_view) return;
    // A reload keeps what the trader began; a window not begun takes its defaults.
    const bool begun = !m_view->FieldText(IdcAlgoOeDest).isEmpty();
    m_view->FillDestinationList();
    if (!begun) m_view->ApplyDefaults();
}

void CAlgoFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    // Only the window's own group: a symbol from anywhere else would go out in its next order.
    if (group < 1 || group != GetLinkGroup() || IsChanging()) return;
    // A symbol that contains ".O" is replaced by the text sent along with it. It is loaded without
    // force, so a symbol already shown is left alone, and it is not broadcast again.
    LoadSymbol(symbol.contains(QLatin1String(".O")) ? text : symbol, false, false);
}

void CAlgoFrame::OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol)
{
    // Only a window set as the focus window takes symbols sent this way.
    if (!m_bFocusWindow || !m_view) return;
    ActivateFrame();
    // "Focus To OE" goes back to where the symbol came from.
    const qint64 client = originClient ? originClient->m_peerThreadId : 0;
    const qint64 window = sender ? sender->ReceiverId() : 0;
    // The sending client is preferred and the sending window comes second. With neither the value
    // is 0, and hot key action 30, which wants at least 1, does nothing.
    m_focusSourceId = client != 0 ? client : window;
    if (!symbol.trimmed().isEmpty() && !IsChanging()) LoadSymbol(symbol, false, false);
}

void CAlgoFrame::OnQuoteItemCreated(CQuoteInfo& item)
{
    // The symbol's record came late: ask again so the row binds to it.
    if (!m_symbol.isEmpty() && item.m_Symbol == m_symbol) RequestQuote(m_symbol, true);
}

void CAlgoFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    CWindowManager* manager = CWindowManager::Get();
    // State 0 means the window is losing the activation, which must not make it join a group.
    if (state == 0 || !m_view || !manager || !manager->IsLinkWindowsOn()) return;
    // Link Windows: the window joins the group the main window offers and takes its symbol.
    SetLinkGroup(manager->LinkWindowsGroup());
    // A window changing an order joins the group but keeps its order's symbol.
    if (IsChanging()) return;
    const QString first = manager->LinkText1();
    const QString text = first.contains(QLatin1String(".O")) ? manager->LinkText2() : first;
    if (!text.trimmed().isEmpty()) LoadSymbol(text, false, false);
}

bool CAlgoFrame::PreTranslateMessage(MSG* pMsg)
{
    // The first step that answers true uses the key up. The form comes before the hot keys, and
    // the typing shortcuts come last, so a digit or letter bound to a hot key does not reach the
    // quantity or symbol.
    if (TranslateRightButton(*pMsg)) return true;
    if (m_view && m_view->TranslateKey(*pMsg)) return true;
    if (TranslateFrameKeys(pMsg)) return true;
    if (TranslateEntryKeys(*pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CAlgoFrame::TranslateFrameKeys(MSG* pMsg)
{
    // Escape ends Link Windows mode; a key that is not a repeat goes through the hot keys; then
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Left and Ctrl+Right cycle the windows.
    if (CancelLinkOnEscape(*pMsg)) return true;
    if (TranslateHotKeys(pMsg, 0x109)) return true;
    return pMsg->message == WM_KEYDOWN && CycleWindows(pMsg->wParam);
}

bool CAlgoFrame::TranslateRightButton(const MSG& msg)
{
    QMainWindow* window = GetMainWindow();
    if (!window) return false;
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    const QWidget* pressed = target ? target->GetWidget() : nullptr;
    // A drag can begin only on this window or a widget inside it. Once active it is followed
    // wherever the pointer goes, or the release outside the window would be missed.
    const bool mayStart = pressed && (pressed == window || window->isAncestorOf(pressed));
    if (!mayStart && !m_drag.Active()) return false;
    // The square runs from 3 pixels before the press to 2 after it.
    const CWindowDrag::Step step = m_drag.Track(*window, msg.message, msg.pt, mayStart, CDragClick{3, 6});
    if (step == CWindowDrag::Step::Click && !IsChanging()) {
        using namespace ClassicImportIds;
        // The window is neither sized nor maximised: Size and Maximize stay grey.
        TrackRightClickMenu(msg.pt, {IdrAlgoOeMenu,
                                     ID_WINDOW_EXIT,
                                     true,
                                     {IdsAoeMenuActions, IdsAoeMenuView, IdsAoeMenuSystem, IdsAoeMenuRestore,
                                      IdsAoeMenuMove, IdsAoeMenuSize, IdsAoeMenuMinimize, IdsAoeMenuMaximize,
                                      IdsAoeMenuClose, IdsAoeMenuExit, IdsAoeMenuExitAll}});
    }
    // Messages that belong to a drag or a click are used up here and do not reach the control
    // under the pointer.
    return step != CWindowDrag::Step::None;
}

bool CAlgoFrame::TranslateEntryKeys(const MSG& msg)
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    if (!m_view || !store || (msg.message != WM_KEYDOWN && msg.message != WM_CHAR)) return false;
    CWnd* qty = m_view->GetDlgItem(IdcAlgoOeQty);
    CWnd* price = m_view->GetDlgItem(IdcAlgoOePrice);
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    const QWidget* typedIn = target ? target->GetWidget() : nullptr;
    // The key may go to a widget inside the field, such as the edit of a combo box, so the field's
    // children count as the field.
    const auto in = [typedIn](CWnd* field) {
        const QWidget* w = field ? field->GetWidget() : nullptr;
        return w && typedIn && (w == typedIn || w->isAncestorOf(typedIn));
    };
    if (!qty) return false;
    if (msg.message == WM_KEYDOWN) {
        const int key = int(msg.wParam);
        const bool quick = store->m_NumPadQty && store->m_QuickOeQty;
        // Ctrl empties the quantity and the digits typed while it is held are added one by one:
        // Ctrl with 2, 5, 0 on the number pad gives 250.
        if (key == VK_CONTROL && quick && store->m_ExactQty) {
            qty->SetWindowText(QString());
            return true;
        }
        // Only the number pad's digits go on from here; the other keys are left to the field that
        // has the focus.
        if (key < VK_NUMPAD0 || key > VK_NUMPAD0 + 9 || !store->m_NumPadQty) return false;
        const int digit = key - VK_NUMPAD0;
        if (quick) {
            // Without Ctrl a digit stands for a ready-made quantity, with 0 counted as 10, and
            // Shift may switch it to thousands if that setting is on.
            if (store->m_ExactQty && Keys::IsKeyDown(VK_CONTROL))
                qty->SetWindowText(qty->GetWindowText() + QString::number(digit));
            else
                qty->SetWindowText(OrderEntryWindowOps().KeypadQtyText(
                    digit == 0 ? 10 : digit, store->m_ShiftThousands && Keys::IsKeyDown(VK_SHIFT)));
            return true;
        }
        // A digit typed in the quantity itself is left to the edit control.
        if (in(qty)) return false;
        qty->SetFocus();
        qty->SetWindowText(QString::number(digit));
        // The old quantity was replaced by the first digit; the position 99 lies past the end of
        // it, so the caret lands behind the digit and the next one is added.
        qty->SendMessage(EM_SETSEL, 99, 99);
        return true;
    }
    // A letter typed in the quantity or the price starts a symbol.
    if (!store->m_AlphaSym || !QChar(char16_t(msg.wParam)).isLetter()) return false;
    // Only typed characters get this far, as all key presses were answered above. In other fields
    // a letter stays an ordinary letter, and so it does while the symbol field is disabled.
    CWnd* from = in(qty) ? qty : in(price) ? price : nullptr;
    CWnd* symbol = m_view->GetDlgItem(IdcAlgoOeSymbol);
    if (!from || !symbol || !symbol->IsWindowEnabled()) return false;
    m_lastLetterField = from;
    symbol->SetFocus();
    symbol->SetWindowText(QString(QChar(char16_t(msg.wParam))).toUpper());
    // The caret goes behind the first letter; with the text selected the second letter would
    // replace it.
    if (CEdit* edit = m_view->SymbolBox().GetEditWnd()) edit->SetSel(99, 99);
    UpdateSymbolFieldColors();
    return true;
}

bool CAlgoFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const bool load = GlobalHotKeyTable().IsHotKeyCommand(id); // else a send key
    const auto run = [this, load](UINT row) { load ? m_view->OnHotKey(row) : m_view->OnSendHotKey(row); };
    // The form is tested before the routing because the function passed along uses it without a
    // test of its own.
    if (m_view && RouteHotKeyCommand(id, run)) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CAlgoFrame::RunHotKeyAction(const CHotKeyRow& row)
{
    // The cases are what this window does itself with a hot key's action number; any other number
    // goes to the operations shared by the order entry windows.
    switch (row.Action) {
    case 17:
        if (m_view)
            if (CWnd* qty = m_view->GetDlgItem(IdcAlgoOeQty)) qty->SetFocus();
        return;
    case 32:
        if (m_view) m_view->ApplyDefaults();
        return;
    case 27:
        // The hot key's symbol is sent to the link group, and a window without a group has nobody
        // to send it to. This window itself does not load it here.
        if (GetLinkGroup() > 0)
            if (CWindowManager* manager = CWindowManager::Get())
                manager->BroadcastLinkedSymbol(row.Symbol, QString(), GetLinkGroup(), nullptr, this);
        return;
    case 30:
        if (m_bFocusWindow && m_focusSourceId >= 1)
            if (CWindowManager* manager = CWindowManager::Get()) manager->ActivateWindowOrClient(m_focusSourceId);
        return;
    case 9:
        if (const CQuoteInfo* quote = CancelTarget()) {
            const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
            // Without a settings store the last argument is false.
            GlobalCache().CancelLastOrder(quote->m_Symbol, 'E', this, store && store->m_CxlSeqLifo);
        }
        return;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 54:
    case 55:
    case 56:
    case 63:
    case 66: CancelFamily(row.Action); return;
    default: OrderEntryWindowOps().RunHotKeyAction(row.Action, this); return;
    }
}

namespace {
// Ties a hot key's action to the orders it cancels and to the question asked before.
struct AlgoOeCancel {
    int action;
    int mode; // 0: the outside orders
    bool best;
    UINT text;
    UINT caption;
};
// Searched by action, so the order of the rows does not matter; 22 and 66 do the same. A mode of 0
// leads to the outside orders whatever else the row says, so other rows need a mode that is not 0.
constexpr AlgoOeCancel kAlgoOeCancels[] = {
    {22, CBaseCache::CxlAllSides, false, IdsAlgoOeCxlAllText, IdsAlgoOeCxlAllCaption},
    {66, CBaseCache::CxlAllSides, false, IdsAlgoOeCxlAllText, IdsAlgoOeCxlAllCaption},
    {23, CBaseCache::CxlBuys, false, IdsAlgoOeCxlBuysText, IdsAlgoOeCxlBuysCaption},
    {24, CBaseCache::CxlSells, false, IdsAlgoOeCxlSellsText, IdsAlgoOeCxlSellsCaption},
    {25, CBaseCache::CxlShorts, false, IdsAlgoOeCxlShortsText, IdsAlgoOeCxlShortsCaption},
    {26, CBaseCache::CxlSellsShorts, false, IdsAlgoOeCxlSellsShortsText, IdsAlgoOeCxlSellsShortsCaption},
    {54, CBaseCache::CxlBestBoth, true, IdsAlgoOeCxlBestText, IdsAlgoOeCxlBestCaption},
    {55, CBaseCache::CxlBestBuys, true, IdsAlgoOeCxlBestBuysText, IdsAlgoOeCxlBestBuysCaption},
    {56, CBaseCache::CxlBestSells, true, IdsAlgoOeCxlBestSellsText, IdsAlgoOeCxlBestSellsCaption},
    {63, 0, false, IdsAlgoOeCxlOutsideText, IdsAlgoOeCxlOutsideCaption},
};
} // namespace

const CQuoteInfo* CAlgoFrame::CancelTarget() const
{
    // Without a quote the symbol would be empty, and an empty symbol names every order.
    const CQuoteInfo* quote = Quote();
    return quote && !quote->m_Symbol.trimmed().isEmpty() ? quote : nullptr;
}

bool CAlgoFrame::CancelFamily(int action)
{
    const AlgoOeCancel* c = nullptr;
    for (const AlgoOeCancel& entry : kAlgoOeCancels)
        if (entry.action == action) c = &entry;
    const CQuoteInfo* quote = CancelTarget();
    // Without a matching row or a usable quote nothing is asked and nothing cancelled.
    if (!c || !quote) return false;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The second button, No, is the default, so Enter pressed by mistake cancels nothing. With the
    // setting off the orders are cancelled without a question.
    if (store && store->m_MultiCxlConfirm &&
        ShowMessageBox(this, LoadResString(c->text).arg(quote->m_Symbol), LoadResString(c->caption),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    // Action 55 has the best flag and so asks for the best priced buys, 23 has neither mark and
    // cancels all buys of the symbol, and 63 with mode 0 takes the worst priced.
    if (c->mode == 0)
        GlobalCache().CancelWorstPricedOrders(quote->m_Symbol, quote->m_Instrument);
    else if (c->best)
        GlobalCache().CancelBestPricedOrders(quote->m_Symbol, quote->m_Instrument, c->mode);
    else
        GlobalCache().CancelOrders(quote->m_Symbol, c->mode, QString(), quote->m_Instrument);
    return true;
}

// ------------------------------------------------------------------------- settings

void CAlgoFrame::WriteKeys(const QString& section) const
{
    // The section is a parameter because the same keys go to the window's own section and to the
    // template "AlgoOE-0".
    if (!m_view || section.isEmpty()) return;
    const QString& file = SettingsFiles().m_desktopFile;
    Ini::KeyValues keys{
        {QStringLiteral("DefDest"), m_view->m_defDest},
        {QStringLiteral("DefStrategy"), m_view->m_defStrategy},
        {QStringLiteral("DefPrice"), m_view->m_defPrice},
        {QStringLiteral("DefAcct"), m_view->m_defAccount},
        {QStringLiteral("DefTif"), m_view->m_defTif},
        {QStringLiteral("DefQty"), QString::number(m_view->m_defQty)},
        {QStringLiteral("ShowQuote"), QString::number(m_quoteBar && m_quoteBar->IsVisible() ? 1 : 0)},
    };
    if (!m_symbol.isEmpty()) keys.append({QStringLiteral("Symbol"), m_symbol});
    // The fourth place is written as 0 to keep the desk bar in the fifth, where OnCreate looks for
    // it. Title and menu bar on, buttons off and desk bar on give "1,1,0,0,1".
    keys.append({QStringLiteral("ControlBars"), QStringLiteral("%1,%2,%3,0,%4")
                                                    .arg((GetStyle() & WS_CAPTION) ? 1 : 0)
                                                    .arg(m_bShowMenuBar ? 1 : 0)
                                                    .arg(m_hkShown ? 1 : 0)
                                                    .arg(m_deskMode ? 1 : 0)});
    keys.append({QStringLiteral("HkButtons"), HotButtonSlots::Format(m_hkSlots)});
    keys.append({QStringLiteral("NumHkButtonRows"), QString::number(m_hkRows)});
    Ini::Batch batch(file);
    for (const auto& [key, value] : keys)
        Ini::WriteString(section, key, value, file);
    if (m_quoteBar) {
        m_quoteBar->SaveColumns();
        m_quoteBar->WriteColumnKeys(section, file);
    }
}

void CAlgoFrame::WriteSection()
{
    // An order being changed leaves the window's settings as they were.
    if (IsChanging()) return;
    Ini::Batch batch(SettingsFiles().m_desktopFile);
    // The base writes its part first, then the window's own keys follow in the same section.
    CBaseFrame::WriteSection();
    WriteKeys(m_strSection);
    // The quote bar takes the section's column widths only from a window that was placed.
    if (!IsTemplateSection())
        Ini::WriteString(m_strSection, QStringLiteral("WindowPosSaved"), QStringLiteral("1"),
                         SettingsFiles().m_desktopFile);
}

void CAlgoFrame::ReadSection()
{
    CBaseFrame::ReadSection();
    if (!m_view || m_strSection.isEmpty()) return;
    const QString& file = SettingsFiles().m_desktopFile;
    const auto text = [&](const char* key, const QString& def = {}) {
        // Any text of the section is cut to 255 characters; a missing key gives the default passed
        // in, mostly an empty text.
        return Ini::ReadString(m_strSection, QLatin1String(key), def, file).left(255);
    };
    m_view->m_defDest = text("DefDest");
    m_view->m_defStrategy = text("DefStrategy");
    m_view->m_defPrice = text("DefPrice");
    m_view->m_defAccount = text("DefAcct");
    m_view->m_defTif = text("DefTif", QStringLiteral("DAY"));
    m_view->m_defQty = Ini::ReadInt(m_strSection, QStringLiteral("DefQty"), 100, file);
    if (m_quoteBar) {
        ShowControlBar(m_quoteBar, Ini::ReadInt(m_strSection, QStringLiteral("ShowQuote"), 1, file) != 0);
        m_quoteBar->ReadColumnKeys(m_strSection, file);
        // The columns are set up after their keys have been read, as they are to take the widths
        // from there.
        m_quoteBar->ResetColumns(false);
    }
    // A symbol given on opening wins over the saved one, and a new window from the template takes
    // none. InitFrame loads what is set here.
    if (m_symbol.isEmpty() && !IsTemplateSection()) m_symbol = text("Symbol").trimmed().toUpper();
    m_hkSlots = HotButtonSlots::Parse(Ini::ReadString(m_strSection, QStringLiteral("HkButtons"), {}, file).left(4095));
    // A stored 0 or negative number would leave the buttons without a row.
    m_hkRows = std::max(1, Ini::ReadInt(m_strSection, QStringLiteral("NumHkButtonRows"), 1, file));
    m_hilite = QuoteBarHilite::Read(file);
}

void CAlgoFrame::OnOrderSettingsChanged(int value, const QString& mask)
{
    CBaseFrame::OnOrderSettingsChanged(value, mask);
    // Read ahead of the new subscription at the end, since binding the quote turns these values
    // into the row's highlight flag.
    m_hilite = QuoteBarHilite::Read(SettingsFiles().m_desktopFile);
    ApplySideColors();
    UpdateTitle();
    // The lists follow the destinations, prices and TIFs the settings now offer.
    if (m_view) {
        m_view->FillDestinationList();
        m_view->FillPriceList({});
        m_view->FillTifList({});
        m_view->ApplySteps();
    }
    // The hot buttons take their captions from the hot key table each time they are laid out.
    LayoutButtons();
    // Released and asked for again so that the row is bound under the new settings; the reply also
    // brings the position back, which is set to 0 in between.
    RequestQuote(m_symbol, false);
    m_positionQty = 0;
    RequestQuote(m_symbol, true);
}

void CAlgoFrame::SaveState(int instance)
{
    CBaseFrame::SaveState(instance);
    // The first layout's window is also the template of new windows.
    if (instance == 1 && !IsChanging()) WriteKeys(QStringLiteral("AlgoOE-0"));
}

void CAlgoFrame::OnClose()
{
    // A close that arrives while a layout is being saved does nothing at all: the window stays and
    // keeps its subscriptions.
    if (m_bSavingForLayout) return;
    if (SavesDefaultsOnClose() && !IsChanging()) {
        // The next new window starts from the last one closed.
        WriteWindowPos(SettingsFiles().m_desktopFile, true);
        WriteKeys(QStringLiteral("AlgoOE-0"));
    }
    // The quote and the account feeds are given up before the base class closes the window, while
    // m_symbol still names what was subscribed.
    RequestQuote(m_symbol, false);
    RegisterAccountData(false);
    CBaseFrame::OnClose();
}
