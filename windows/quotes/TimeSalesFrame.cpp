/*
 * Shows the prints of one symbol or of a symbol list in a grid fed by a print model. Symbols from
 * the box, links, drops or saved settings end in LoadSymbol or AddSymbol, which subscribe through
 * the window manager. Server messages only change the model, and the 125 ms tick redraws the grid
 * when something changed. In history mode the tick leaves the grid alone and pages come from
 * stored replies or new requests. Columns are pairs of kind and width in screen order, where width
 * 0 means hidden.
 */
#include "windows/quotes/TimeSalesFrame.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QTime>
#include <memory>

#include "app/frames/WindowManager.h"
#include "app/shell/DrawingResources.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RegTable.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SharedObjects.h"
#include "platform/Appearance.h"
#include "platform/KeyState.h"
#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/MailStatusBar.h"
#include "controls/JuxDateTimeCtrl.h"
#include "core/global/DisplayNames.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platform/KeyThemeUtils.h"
#include "platform/VirtualKeys.h"
#include "core/cache/WindowHost.h"
#include "platform/WallClock.h"
#include "platformgui/Button.h"
#include "platformgui/Clipboard.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ControlBar.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Menu.h"
#include "platformgui/QtColour.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/quotes/TimeSalesIds.h"
#include "windows/quotes/TsFilterDlgs.h"
#include "windows/quotes/TsSettingsDlg.h"

using namespace TimeSalesIds;

namespace {
constexpr qint32 kTsHistoryRqstId = 96;
// Sets the description's reply apart from print data: OnRequestReply treats a quote reply with any
// other id as prints.
constexpr qint32 kTsDescriptionRqstId = -2;
// The window action "Focus To OE": the window's symbol to the focus window.
constexpr qint32 kTsFocusAction = 30;
const QString kTsObject = QStringLiteral("-MDCHARTS-");

QString TsSetting(const char* key)
{
    return QString::fromLatin1(key);
}

const CSettingsStore* TsStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}

// The grid font as the settings files keep it (the screen's 96 pixels to the inch).
LOGFONTW TsLogFont(const QFont& font)
{
    LOGFONTW lf;
    // A font set in pixels is converted to points with rounding, then back to a negative character
    // height: 16 pixels give (1152 + 48) / 96 = 12 points and a height of -16.
    const int points = font.pointSize() > 0 ? font.pointSize() : (font.pixelSize() * 72 + 48) / 96;
    lf.lfHeight = -MulDiv(points, LOGPIXELSY_DEFAULT, 72);
    lf.lfWeight = font.weight() >= QFont::Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic() ? 1 : 0;
    // Cut one short of the array so that the terminating null has room.
    const QString face = font.family().left(LF_FACESIZE - 1);
    for (int i = 0; i < face.size(); ++i)
        lf.lfFaceName[i] = face[i].unicode();
    return lf;
}

QCursor TsLinkCursor()
{
    return QCursor(Qt::PointingHandCursor);
}
} // namespace

CTimeSalesFrame::CTimeSalesFrame()
{
    m_nWindowType = WindowType;
    m_columns = DefaultColumns();
    // Service 127 passes without a look at the entitlements; the others are asked for at each
    // call, so a changed entitlement counts at once.
    m_model.m_entitled = [](int service) { return service == 127 || OrderEntryWindowOps().IsMarketEnabled(service); };
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore())
        m_model.m_sizeHundreds = store->m_SizeHundreds;
    // A symbol without a suffix is of the home market (when one is configured).
    m_model.m_serverSymbol = [](const QString& symbol) { return OrderEntryWindowOps().ToServerSymbol(symbol); };
    m_model.m_brokerCodes = [](const QString& key) {
        const auto& codes = GlobalCache().m_brokerCodes;
        const auto it = codes.find(key);
        // A key without an entry gives a null string.
        return it == codes.end() ? QString() : it->second;
    };
}

CTimeSalesFrame::~CTimeSalesFrame() = default;

// Lists every kind in numeric order. Time and the run from Price to Mkt get a width; the rest are
// present with width 0, so they can be shown later without adding a column. The range test relies
// on those kinds being numbered next to each other.
std::vector<std::pair<int, int>> CTimeSalesFrame::DefaultColumns()
{
    std::vector<std::pair<int, int>> columns;
    for (int kind = 0; kind < TsKind::Count; ++kind)
        columns.emplace_back(kind, kind == TsKind::Time                           ? TimeWidth
                                   : kind >= TsKind::Price && kind <= TsKind::Mkt ? DefaultWidth
                                                                                  : 0);
    return columns;
}

QString CTimeSalesFrame::DefaultsFile()
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    return store ? store->m_defIni : QStringLiteral("./$JuxDef.ini");
}

// The template section lives in the defaults file, a real window's section in the desktop file.
// Reading and writing both go through here so that they agree.
QString CTimeSalesFrame::SectionFile() const
{
    return IsTemplateSection() ? DefaultsFile() : SettingsFiles().m_desktopFile;
}

int CTimeSalesFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    // A window saved without its title bar opens without it (the section's other keys come at InitFrame).
    ReadControlBars(SectionFile(), 40, false);
    ApplyTitleSwitch();
    if (!CreateTopDialogBar(m_symbolBar, IddTsSymbolBar, IdwTsSymbolBar)) return -1;
    m_timePicker = new CJuxDateTimeCtrl;
    m_timePicker->SetAutoDelete(true);
    // If the picker can't be attached to its dialog item it is deleted by hand, and the pointer is
    // cleared because TimeText tests it.
    if (!m_timePicker->SubclassDlgItem(IdcTsTime, m_symbolBar)) {
        delete m_timePicker;
        m_timePicker = nullptr;
        return -1;
    }
    m_timePicker->SetFormat(QStringLiteral("H:mm:ss"));
    m_timePicker->SetTime(QDateTime(WallClock::Today(), QTime(9, 30, 0)));
    // The status bar: a message pane and the mail pane; shown by the section's switch.
    m_statusBar = MailStatusBar::Create(*this);
    if (!m_statusBar) return -1;
    m_grid = new CGridCtrl;
    m_grid->SetAutoDelete(true); // goes with the window
    if (!m_grid->Create(QString(), WS_CHILD | WS_VISIBLE, QRect(), this, IDW_PANE_FIRST)) return -1;
    m_grid->SetEditable(false);
    // A heading dragged onto another column moves its column.
    m_grid->SetColumnsMovable(true);
    MapNotifyMsg(IDW_PANE_FIRST, GVN_COLUMNMOVED, [this](NMHDR*, LRESULT*) { OnColumnMoved(); });
    // Taken before ApplyLook can give the grid a font of its own. It is the yardstick by which
    // TakeSettingsSheet tells a chosen font from the default.
    m_defaultFont = m_grid->GetFont();
    SetClient(m_grid);
    // Symbols dropped on the grid go to the frame.
    m_dropTarget =
        std::make_unique<CSymbolDropHandler>([this](CSymbolDragList& list) { return OnDropSymbols(list.Encode()); });
    m_dropTarget->Register(m_grid);
    LoadMenuBar(IdrTsMenu);
    MapCommands();
    PlaceFromSection(QSize(300, 420));
    return 0;
}

CComboBox* CTimeSalesFrame::SymbolBox() const
{
    return m_symbolBar ? m_symbolBar->GetDlgItemAs<CComboBox>(IdcTsSymbol) : nullptr;
}

void CTimeSalesFrame::InitFrame()
{
    // The order matters: the title comes first, then the section, because the columns, the look,
    // the buttons and the subscriptions all depend on the settings it loads.
    SetFrameTitle(QString());
    ReadSection();
    BuildColumns();
    ApplyLook();
    UpdateBarButtons();
    RegisterSubscriptions();
    if (CComboBox* box = SymbolBox()) box->SetFocus();
}

void CTimeSalesFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // Only kept here; RegisterSubscriptions loads it and then clears it. Values that come after
    // the first update are ignored.
    if (!afterFirstUpdate) m_initialSymbol = args.symbol.trimmed().toUpper();
}

// ------------------------------------------------------------------------------- settings

void CTimeSalesFrame::ReadColumns(const QString& section, const QString& file)
{
    // The stored columns are taken whole or not at all: the defaults are set first, and any return
    // below leaves them in place.
    m_columns = DefaultColumns();
    const QStringList kinds =
        Ini::ReadString(section, TsSetting("Columns"), QString(), file).split(u',', Qt::SkipEmptyParts);
    const QStringList widths =
        Ini::ReadString(section, TsSetting("ColWidths"), QString(), file).split(u',', Qt::SkipEmptyParts);
    // Both lists must name every kind. Together with the range and duplicate tests in the loop
    // this makes the result a permutation of the kinds, so each kind has exactly one column.
    if (kinds.size() != TsKind::Count || widths.size() != TsKind::Count) return;
    std::vector<std::pair<int, int>> read;
    std::vector<bool> seen(TsKind::Count, false);
    for (int i = 0; i < TsKind::Count; ++i) {
        bool okKind = false, okWidth = false;
        const int kind = kinds[i].trimmed().toInt(&okKind);
        const int width = widths[i].trimmed().toInt(&okWidth);
        if (!okKind || !okWidth || kind < 0 || kind >= TsKind::Count || seen[size_t(kind)] || width < 0) return;
        seen[size_t(kind)] = true;
        // An oversized stored width is cut to 2000, while a negative one rejects the whole list.
        read.emplace_back(kind, std::min(width, 2000));
    }
    m_columns = std::move(read);
}

void CTimeSalesFrame::ReadSection()
{
    CBaseFrame::ReadSection();
    const QString file = SectionFile();
    // A window saved as the Link Target is the program's Link Target again.
    if (!IsTemplateSection() && !m_strSection.isEmpty() &&
        Ini::ReadInt(m_strSection, QStringLiteral("LinkTarget"), 0, SettingsFiles().m_desktopFile) != 0 &&
        !m_bLinkTarget)
        ToggleLinkTarget();
    ReadControlBars(file, 40, false);
    if (m_statusBar) ShowControlBar(m_statusBar, m_bShowStatusBar);
    m_model.m_settings.Read(m_strSection, file);
    ReadColumns(m_strSection, file);
    LOGFONTW lf;
    // Without a stored font m_hasGridFont stays as it was, and WriteSection writes a font only
    // when that flag is set.
    if (CSettingsStore::ReadStoredFont(m_strSection, file, lf, LOGPIXELSY_DEFAULT)) {
        m_gridFont = FontFromLogFont(lf);
        m_hasGridFont = true;
    }
    // Only hides: a stored "shown" leaves the bar as it is.
    if (m_symbolBar && !m_model.m_settings.showSymbolBar) ShowControlBar(m_symbolBar, false);
}

void CTimeSalesFrame::WriteSection()
{
    if (m_strSection.isEmpty()) return;
    const QString file = SectionFile();
    {
        // The block limits the batch's lifetime, so it has ended before CBaseFrame::WriteSection
        // runs below.
        Ini::Batch batch(file);
        // The bar can be switched without touching the settings, so its real state is copied in
        // just before they are written.
        m_model.m_settings.showSymbolBar = m_symbolBar && m_symbolBar->IsVisible();
        m_model.m_settings.Write(m_strSection, file);
        if (!m_model.DisplaySymbol().isEmpty())
            Ini::WriteString(m_strSection, TsSetting("Symbol"), m_model.DisplaySymbol(), file);
        QStringList kinds, widths;
        for (const auto& [kind, width] : m_columns) {
            kinds << QString::number(kind);
            widths << QString::number(width);
        }
        WriteControlBars(m_strSection, file, m_statusBar && m_statusBar->IsVisible());
        Ini::WriteString(m_strSection, TsSetting("Columns"), kinds.join(u','), file);
        Ini::WriteString(m_strSection, TsSetting("ColWidths"), widths.join(u','), file);
        if (m_hasGridFont) CSettingsStore::WriteFont(m_strSection, file, TsLogFont(m_gridFont), LOGPIXELSY_DEFAULT);
        // The symbol list and the Link Target mark belong to one window, so the template doesn't
        // get them. The base class part is left out for the template as well.
        if (!IsTemplateSection()) {
            const QString list = m_model.SymbolListText();
            Ini::WriteString(m_strSection, TsSetting("SymbolList"), list.isNull() ? QStringLiteral("") : list,
                             SettingsFiles().m_desktopFile);
            Ini::WriteString(m_strSection, QStringLiteral("LinkTarget"),
                             m_bLinkTarget ? QStringLiteral("1") : QStringLiteral("0"), SettingsFiles().m_desktopFile);
        }
        for (const char* old : {"ShowTitle", "ShowMenu", "ShowTool", "ShowStatus"})
            Ini::DeleteKey(m_strSection, TsSetting(old), file);
    }
    if (!IsTemplateSection()) CBaseFrame::WriteSection();
}

void CTimeSalesFrame::SaveAsDefault()
{
    // WriteSection works on m_strSection, so the name is swapped for the kind's "-0" section
    // during the call and put back afterwards. A return added between the two would leave the
    // window writing to the template.
    const QString section = m_strSection;
    m_strSection = KindName() + QStringLiteral("-0");
    WriteSection();
    m_strSection = section;
    ShowMessageBox(this, LoadResString(IdsTsDefaultsSaved), LoadResString(IdsTsCaption), MB_OK | MB_ICONINFORMATION);
}

void CTimeSalesFrame::OnSettings()
{
    CTsSettingsDlg dlg(m_model.m_settings, this);
    FillSettingsSheet(dlg);
    // Apply works while the sheet is still open, so the pages' values are first collected into
    // dlg.m_settings, which TakeSettingsSheet reads.
    dlg.SetApplyHandler([&] {
        dlg.TakePages();
        TakeSettingsSheet(dlg);
        return true;
    });
    if (dlg.DoModal() != IDOK) return;
    TakeSettingsSheet(dlg);
}

void CTimeSalesFrame::FillSettingsSheet(CTsSettingsDlg& dlg) const
{
    // Indexed by kind, not by column position, so the entries must follow the order of TsKind.
    // BuildColumns holds the same table, and both need the same change when a kind is added.
    static constexpr UINT headers[TsKind::Count] = {
        IdsTsColSym, IdsTsColTime, IdsTsColPrice,   IdsTsColLastSz,  IdsTsColMkt,     IdsTsColCond,   IdsTsColBid,
        IdsTsColAsk, IdsTsColSize, IdsTsColBidName, IdsTsColBidCode, IdsTsColAskName, IdsTsColAskCode};
    dlg.m_general.m_columns.clear();
    for (const auto& [kind, width] : m_columns)
        dlg.m_general.m_columns.push_back({LoadResString(headers[kind]), kind, width > 0});
    dlg.m_general.m_hasFont = true;
    dlg.m_general.m_font = m_hasGridFont ? m_gridFont : m_defaultFont;
    dlg.m_general.m_defaultFont = m_defaultFont;
}

void CTimeSalesFrame::TakeSettingsSheet(const CTsSettingsDlg& dlg)
{
    // Goes first because a new display mode sets column widths of its own, which the loop below
    // then overrides with the user's checks.
    ApplySettings(dlg.m_settings);
    // The page's column checks have the last word over the mode's.
    for (const CTsGeneralPage::Column& c : dlg.m_general.m_columns)
        for (auto& [kind, width] : m_columns)
            if (kind == c.kind) width = c.shown ? (width > 0 ? width : ShownWidth) : 0;
    // The sheet always carries a font, so it is adopted only if the window already had its own or
    // the choice differs from the default. Otherwise a plain OK would fix today's default font in
    // the section.
    if (dlg.m_general.m_hasFont && (m_hasGridFont || dlg.m_general.m_font != m_defaultFont)) {
        m_gridFont = dlg.m_general.m_font;
        m_hasGridFont = true;
    }
    // ApplySettings has already built the grid, but with the widths from before the page's checks,
    // so it is built again.
    BuildColumns();
    ApplyLook();
    Redisplay();
}

void CTimeSalesFrame::ApplySettings(const CTsSettings& settings)
{
    const CTsSettings old = m_model.m_settings;
    const QString symbol = m_model.DisplaySymbol();
    // Unsubscribing has to come before the new settings are stored: SubscribeSymbol reads the mode
    // and the multi-symbol switch from the model, and the withdrawal must describe the same
    // request that was made under the old settings.
    if (old.multiSymbol)
        SubscribeList(false);
    else if (!symbol.isEmpty())
        SubscribeSymbol(symbol, false);
    m_model.m_settings = settings;
    // The columns the display mode needs are shown.
    const auto show = [this](int kind, bool on) {
        // A column that is already visible keeps its width; a hidden one comes back with
        // ShownWidth.
        for (auto& [k, width] : m_columns)
            if (k == kind) width = on ? (width ? width : ShownWidth) : 0;
    };
    if (settings.mode != old.mode) {
        // Mode 2 hides the quote columns and mode 3 the trade columns; any other mode shows both
        // groups.
        const bool trades = settings.mode != 3, quotes = settings.mode != 2;
        show(TsKind::Price, trades);
        show(TsKind::LastSz, trades);
        show(TsKind::Bid, quotes);
        show(TsKind::Ask, quotes);
        show(TsKind::Size, quotes);
    }
    if (settings.multiSymbol != old.multiSymbol) {
        CComboBox* box = SymbolBox();
        if (settings.multiSymbol) {
            // A symbol list has no history mode, so the flag and the check box are cleared
            // together. OnHistoryCheck then finds no difference and doesn't load anything.
            m_model.m_history = false;
            if (m_symbolBar) m_symbolBar->CheckDlgButton(IdcTsHistory, BST_UNCHECKED);
            if (box) box->ResetContent();
            if (!symbol.isEmpty()) {
                // The symbol shown so far becomes the first entry of the list. It was copied to a
                // local above because SetSymbol empties the model's own just below.
                m_model.AddListSymbol(symbol);
                if (box) box->AddString(symbol);
            }
            m_model.SetSymbol(QString());
            // With several symbols in one grid a row needs its symbol to be readable.
            show(TsKind::Sym, true);
        } else {
            m_model.ClearSymbolList();
            if (box) box->ResetContent();
        }
    }
    // Prints gathered under the old settings are dropped before the new request goes out, so rows
    // of two modes don't mix.
    m_model.ClearHistory();
    m_model.ClearRows();
    m_model.ReformatAll();
    BuildColumns();
    ApplyLook();
    UpdateBarButtons();
    if (settings.multiSymbol) {
        SubscribeList(true);
    } else {
        const QString text = SymbolBox() ? SymbolBox()->GetWindowText().trimmed() : QString();
        // Without a symbol from before, as when leaving the symbol list, whatever the box holds is
        // tried; if that is empty too, nothing is subscribed.
        const QString reload = symbol.isEmpty() ? text : symbol;
        if (!reload.isEmpty()) {
            m_model.SetSymbol(reload);
            SubscribeSymbol(reload, true);
        }
    }
    SetFrameTitle(QString());
    Redisplay();
}

// ------------------------------------------------------------------------------- subscriptions

void CTimeSalesFrame::RegisterSubscriptions()
{
    // A quote server may have said what it is since the bar was last shown.
    UpdateBarButtons();
    // This also runs again after a station configuration message, so it must not load anything
    // twice. With a symbol list the opening symbol goes first, then the saved list. With a single
    // symbol it is the opening symbol, then the one already loaded, then the saved one.
    if (m_model.m_settings.multiSymbol) {
        if (!m_initialSymbol.isEmpty()) {
            if (CComboBox* box = SymbolBox()) box->SetWindowText(m_initialSymbol);
            // Cleared before use, so a later run goes on to the other sources instead of adding
            // the symbol again.
            m_initialSymbol.clear();
            AddSymbol();
            return;
        }
        if (!m_listLoaded && !IsTemplateSection()) {
            // Set before the entries are added, so a second run only subscribes to the list that
            // is already in the model.
            m_listLoaded = true;
            bool overflow = false;
            const QStringList entries = CTsPrintModel::ParseSymbolList(
                Ini::ReadString(m_strSection, TsSetting("SymbolList"), QString(), SettingsFiles().m_desktopFile),
                overflow);
            for (const QString& entry : entries) {
                m_model.AddListSymbol(entry);
                if (CComboBox* box = SymbolBox()) box->AddString(entry);
            }
            if (overflow)
                ShowMessageBox(this, LoadResString(IdsTsListTooLong), LoadResString(IdsTsCaption),
                               MB_OK | MB_ICONWARNING);
        }
        SubscribeList(true);
        return;
    }
    if (!m_initialSymbol.isEmpty()) {
        const QString symbol = m_initialSymbol;
        m_initialSymbol.clear();
        if (CComboBox* box = SymbolBox()) box->SetWindowText(symbol);
        LoadSymbol(symbol, true);
        return;
    }
    // The saved symbol is a fallback for a window that has none yet. A template window stays
    // empty.
    if (m_model.Root().isEmpty()) {
        if (IsTemplateSection()) return;
        const QString saved =
            Ini::ReadString(m_strSection, TsSetting("Symbol"), QString(), SettingsFiles().m_desktopFile).left(255);
        if (saved.trimmed().isEmpty()) return;
        if (CComboBox* box = SymbolBox()) box->SetWindowText(saved.trimmed());
        // Restoring a saved symbol isn't broadcast, unlike the opening symbol above, so a restored
        // window doesn't change its link group.
        LoadSymbol(saved.trimmed(), false);
        return;
    }
    // The symbol is already loaded and LoadSymbol would return early as unchanged, so the request
    // is sent directly.
    SubscribeSymbol(m_model.DisplaySymbol(), true);
}

void CTimeSalesFrame::SubscribeList(bool subscribe)
{
    // Goes by root and not by entry, so entries that share a root need one subscription between
    // them.
    for (const QString& root : m_model.ListRoots())
        SubscribeSymbol(root, subscribe);
}

void CTimeSalesFrame::SubscribeSymbol(const QString& symbolText, bool subscribe)
{
    const QString symbol = symbolText.trimmed().toUpper();
    if (symbol.isEmpty()) return;
    QString root;
    char letter = '*';
    // Splits the text into a root and a letter; the letter starts as "*" and goes into the
    // description request as its exchange.
    TsSplitSymbol(symbol, root, letter);
    CWindowManager* manager = CWindowManager::Get();
    if (!m_model.m_settings.multiSymbol) {
        // The old company name is dropped at once, so the title shows just the symbol until the
        // new description arrives.
        m_company.clear();
        SetFrameTitle(QString());
    }
    // The description: answered from the cache where it can be; its quote registration is
    // dropped again when the answer comes (RequestQuoteData).
    m_requestedRoot = root;
    CQuoteRqstMsg description;
    description.m_RqstId = kTsDescriptionRqstId;
    description.m_Level = 1;
    // Subscribing and withdrawing share this code: the same fields are sent with these two flags
    // on or off, so both directions must be kept in step.
    description.m_Registering = subscribe;
    description.m_SnapQuote = subscribe;
    description.m_FundamentalData = 1;
    description.AddSymbol(root, QString(QChar(letter)));
    if (manager) manager->SendQuoteRequest(description, this, true);

    const int mode = m_model.m_settings.mode;
    CQuoteRqstMsg request;
    request.m_Object = kTsObject;
    request.m_Level = 1;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    request.m_FundamentalData = 1;
    // Letter O keeps its own letter and goes out without an object name or a time and sales type.
    // For the others, mode 2 asks with "t" and type T, the remaining modes with "&" and type Q.
    if (letter == 'O') {
        request.AddSymbol(root, QStringLiteral("O"));
        request.m_Object.clear();
    } else {
        request.AddSymbol(root, mode == 2 ? QStringLiteral("t") : QStringLiteral("&"));
        request.m_TimeSalesType = mode == 2 ? 'T' : 'Q';
    }
    if (subscribe && m_model.m_history && !m_model.m_settings.multiSymbol) {
        request.m_type = MsgTypes::TimeSalesRqstMsg;
        request.m_RqstId = kTsHistoryRqstId;
        const QTime at = QTime::fromString(m_historyTime, QStringLiteral("HHmmss"));
        // The request looks back from its time, so the chosen time is moved on by one second:
        // 093000 is sent as 093001. Without a usable time 235958 stands in, the same value that
        // the Home and End keys send for the newest page.
        request.m_Time = (at.isValid() ? at.addSecs(1) : QTime(23, 59, 58)).toString(QStringLiteral("HHmmss"));
        request.m_RqstType = '<';
        request.m_RecordCnt = PageSize();
        if (mode == 3) request.m_TimeSalesType = 'B';
    } else {
        // Outside history, mode 2 asks for up to 100 records to start with and the other modes for
        // one.
        request.m_RecordCnt = mode == 2 ? 100 : 1;
    }
    // Set for a request that expects an answer, not for a withdrawal. OnRequestReply clears it;
    // until then the wait cursor shows and history paging is refused.
    if (subscribe) m_requestOutstanding = true;
    UpdateCursor();
    if (manager) manager->SendQuoteRequest(request, this, false);
}

QString CTimeSalesFrame::TimeText() const
{
    // An empty text means "no history time". LoadSymbol compares it with the last one, which is
    // how switching History on or off counts as a change.
    if (!m_symbolBar || !m_timePicker || m_symbolBar->IsDlgButtonChecked(IdcTsHistory) != BST_CHECKED) return {};
    const QTime at = m_timePicker->GetTime().time();
    // The fallback is 23:59:57 because SubscribeSymbol adds a second, which makes it 235958.
    return (at.isValid() ? at : QTime(23, 59, 57)).toString(QStringLiteral("HHmmss"));
}

void CTimeSalesFrame::LoadSymbol(const QString& symbolText, bool broadcast)
{
    if (m_model.m_settings.multiSymbol) return;
    CComboBox* box = SymbolBox();
    // An empty argument means "take what is in the box"; Enter, the History check and a drop use
    // it that way.
    const QString symbol =
        (symbolText.trimmed().isEmpty() && box ? box->GetWindowText() : symbolText).trimmed().toUpper();
    if (symbol.isEmpty()) return;
    const QString time = m_model.m_history ? TimeText() : QString();
    // A load is skipped only if both the symbol and the history time are unchanged, so the same
    // symbol can be loaded again at another time.
    const bool changed = symbol != m_model.DisplaySymbol();
    if (!changed && time == m_historyTime) return;
    m_historyTime = time;
    // The old symbol is withdrawn first. SubscribeSymbol overwrites m_requestedRoot on every call,
    // so in the other order the old root would remain there and the new symbol's description would
    // be thrown away as late.
    if (!m_model.DisplaySymbol().isEmpty()) SubscribeSymbol(m_model.DisplaySymbol(), false);
    m_model.ClearHistory();
    m_model.SetSymbol(symbol);
    if (box) {
        box->SetWindowText(symbol);
        // The box doubles as the list of symbols used so far, with each kept once.
        if (box->FindStringExact(-1, symbol) < 0) box->AddString(symbol);
    }
    SubscribeSymbol(symbol, true);
    Redisplay();
    // A mere change of time isn't passed on to the link group. Callers that got the symbol through
    // a link pass broadcast as false, so it doesn't echo back.
    if (changed && broadcast && m_nLinkGroup >= 1)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), m_nLinkGroup, nullptr, this);
}

bool CTimeSalesFrame::AddSymbol()
{
    CComboBox* box = SymbolBox();
    if (!box || !m_model.m_settings.multiSymbol) return false;
    const QString symbol = box->GetWindowText().trimmed().toUpper();
    if (symbol.isEmpty()) return false;
    // The limit is tested before the duplicate, so in a full list even a symbol that is already
    // there brings up the message.
    if (m_model.ListSize() >= CTsPrintModel::SymbolListLimit) {
        ShowMessageBox(this, LoadResString(IdsTsListFull), LoadResString(IdsTsCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (m_model.ListEntries().contains(symbol)) return false;
    QString root;
    char letter = '*';
    TsSplitSymbol(symbol, root, letter);
    // Has to be asked before AddListSymbol; afterwards the root would be found in any case and a
    // new one would not be subscribed.
    const bool newRoot = !m_model.ListRoots().contains(root);
    m_model.AddListSymbol(symbol);
    if (box->FindStringExact(-1, symbol) < 0) box->AddString(symbol);
    if (newRoot) SubscribeSymbol(root, true);
    SetFrameTitle(QString());
    return true;
}

void CTimeSalesFrame::RemoveSymbol(const QString& symbolText)
{
    CComboBox* box = SymbolBox();
    const QString symbol = (symbolText.isEmpty() && box ? box->GetWindowText() : symbolText).trimmed().toUpper();
    if (symbol.isEmpty() || !m_model.m_settings.multiSymbol) return;
    if (box) {
        const int at = box->FindStringExact(-1, symbol);
        // The box is tidied even if the model doesn't hold the symbol; the subscription is
        // withdrawn only when RemoveListSymbol returns true.
        if (at >= 0) box->DeleteString(at);
        box->SetWindowText(QString());
    }
    QString root;
    char letter = '*';
    TsSplitSymbol(symbol, root, letter);
    if (m_model.RemoveListSymbol(symbol)) SubscribeSymbol(root, false);
}

void CTimeSalesFrame::RemoveAllSymbols()
{
    if (ShowMessageBox(this, LoadResString(IdsTsRemoveAllSymbols), LoadResString(IdsTsRemoveAllSymbolsCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ClearSymbolList();
}

void CTimeSalesFrame::ClearSymbolList()
{
    // SubscribeList walks the model's roots, so it must run before the list is emptied.
    SubscribeList(false);
    m_model.ClearSymbolList();
    if (CComboBox* box = SymbolBox()) box->ResetContent();
    Redisplay();
}

void CTimeSalesFrame::OnSymbolList()
{
    if (!m_model.m_settings.multiSymbol) return;
    CTsSymbolListDlg dlg(this, this);
    dlg.DoModal();
}

// ------------------------------------------------------------------------------- messages

void CTimeSalesFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    // A print goes into the model and nothing is drawn here. A burst of quotes therefore costs at
    // most one redraw per tick.
    if (msg.GetType() == MsgTypes::QuoteMsg)
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg)) m_model.HandlePrint(CTsPrint::FromQuote(*quote));
    // A new station configuration (the entitlements may have changed): what the window shows is asked for again.
    if (msg.GetType() == MsgTypes::StationConfigMsg) RegisterSubscriptions();
}

void CTimeSalesFrame::TakeReplyItems(CBaseMsg& msg, std::vector<CTsPrint>& items, int& recordCount, char& direction,
                                     QString& company) const
{
    // An unchecked cast: the caller must have made sure that msg is a quote reply, as
    // OnRequestReply does.
    auto& reply = static_cast<CQuoteRplyMsg&>(msg);
    recordCount = reply.m_RecordCnt;
    direction = reply.m_RqstType;
    company = reply.m_CompanyName;
    items.reserve(size_t(reply.ItemCount()));
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // The reply's own company name wins; otherwise the first item that has one supplies it.
        if (company.isEmpty()) company = item->m_CompanyName;
        items.push_back(CTsPrint::FromItem(*item));
    }
}

void CTimeSalesFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (msg.GetType() != MsgTypes::QuoteRplyMsg || !reply) return;
    if (reply->m_RqstId == kTsDescriptionRqstId) {
        // The description of the symbol last asked for; an answer for another symbol is late.
        CQuoteItem* first = reply->GetFirstItem();
        if (!first || first->m_Symbol != m_requestedRoot) return;
        m_company = first->m_CompanyName.isEmpty() ? reply->m_CompanyName : first->m_CompanyName;
        SetFrameTitle(QString());
        return;
    }
    std::vector<CTsPrint> items;
    int recordCount = 0;
    char direction = 0;
    QString company;
    TakeReplyItems(msg, items, recordCount, direction, company);
    // From here on the reply answers a print request, so the waiting state ends even if it holds
    // no items.
    m_firstReply = true;
    m_requestOutstanding = false;
    UpdateCursor();
    if (m_model.m_history) {
        // A reply without a record count is counted by its items. The last argument is true only
        // for a look back while pages are already stored, so that older prints extend the history;
        // the first page arrives with an empty store and passes false.
        m_model.StoreHistory(items, recordCount > 0 ? recordCount : int(items.size()),
                             direction == '<' && m_model.HistoryCount() > 0);
        ShowHistoryPage();
    } else if (!m_model.m_settings.multiSymbol) {
        m_model.LoadSnapshot(items);
        Redisplay();
    }
}

void CTimeSalesFrame::RequestQuoteData(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (!reply || reply->m_RqstId != kTsDescriptionRqstId) return;
    CRegTable& table = OrderEntryWindowOps().GetRegTable();
    // Registrations are keyed as symbol, "@" and letter, for example XYZ@*. Without a letter in
    // the model "*" is used, as in the request.
    const QString letter(QChar(m_model.Letter() ? m_model.Letter() : '*'));
    for (CQuoteItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem()) {
        table.Unregister(item->m_Symbol + u'@' + letter, MsgTypes::QuoteMsg, this);
        // The reply path registers under the item's own exchange letter, which may differ.
        const QString exch(QChar(char16_t(quint8(item->m_Exch))));
        if (item->m_Exch && exch != letter) table.Unregister(item->m_Symbol + u'@' + exch, MsgTypes::QuoteMsg, this);
    }
}

void CTimeSalesFrame::OnBrokerCodesChanged()
{
    // The names are stored in the rows as text, so the model has to renew them before the grid is
    // redrawn.
    m_model.RefreshBrokerNames();
    Redisplay();
}

void CTimeSalesFrame::OnBlink()
{
    // Only what changed is drawn: the mail pane when its state turned (UpdateMailIndicator), the
    // bars' controls by their own updates; the grid waits for the prints' tick.
    UpdateDialogControls();
    UpdateMailIndicator(m_statusBar);
}

void CTimeSalesFrame::UpdateSymbolColour()
{
    CComboBox* box = SymbolBox();
    if (!box || !box->GetWidget()) return;
    // The colour tells whether the text in the box is what the window really shows: typing
    // something else changes it until that symbol is loaded. With a symbol list the box is only an
    // entry field, so it counts as loaded.
    const bool loaded = m_model.m_settings.multiSymbol ||
                        box->GetWindowText().trimmed().compare(m_model.DisplaySymbol(), Qt::CaseInsensitive) == 0;
    // The tick comes eight times a second, so the field is recoloured only when the state turns.
    if (int(loaded) == m_symbolLoadedLook) return;
    m_symbolLoadedLook = int(loaded);
    const QColor colour = QColorFromRef(GetDarkThemeColor(loaded ? 5 : 13));
    SetFieldColour(box->GetWidget(), colour);
}

void CTimeSalesFrame::OnTick125ms()
{
    UpdateSymbolColour();
    // Returns before TakeChanged, so changes made during history stay marked and are drawn by the
    // first tick after it ends.
    if (m_model.m_history) return;
    if (m_model.TakeChanged()) Redisplay();
}

void CTimeSalesFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    // A negative group addresses the Link Target, as OnActivate does with -1; other calls must
    // match this window's own group.
    const bool asTarget = m_bLinkTarget && group < 0;
    if (!(group == m_nLinkGroup || asTarget)) return;
    const CSettingsStore* store = TsStore();
    const bool optionsSym = store && store->m_TasLinkOptionsSym;
    // A symbol containing ".O" is replaced by the accompanying text unless the setting asks for
    // the option symbol itself. If that text is empty, the link is ignored.
    const QString taken = (symbol.contains(QLatin1String(".O")) && !optionsSym ? text : symbol).trimmed();
    if (taken.isEmpty()) return;
    TakeLinkedText(taken);
    // TakeLinkedText loads without broadcasting, so a Link Target that belongs to a group has to
    // hand the symbol on to the group itself.
    if (asTarget && m_nLinkGroup >= 1 && !m_model.m_settings.multiSymbol)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(taken.toUpper(), QString(), m_nLinkGroup, nullptr, this);
}

void CTimeSalesFrame::TakeLinkedText(const QString& text)
{
    // The text is put into the box first because AddSymbol takes its symbol from there.
    if (CComboBox* box = SymbolBox()) box->SetWindowText(text.toUpper());
    if (m_model.m_settings.multiSymbol)
        AddSymbol();
    else
        LoadSymbol(text, false);
}

void CTimeSalesFrame::StartLinkWindows()
{
    if (StartLinkWindowsHere(SymbolBox() ? SymbolBox()->GetWindowText().trimmed() : QString(), QString(),
                             LinkStarter::StaysOut))
        UpdateCursor();
}

void CTimeSalesFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    if (state == 0) return; // deactivated
    CComboBox* box = SymbolBox();
    if (box) box->SetFocus();
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    // While windows are being linked, activating this one makes it join the group and take the
    // group's symbol. The return keeps it from also sending its own symbol to the Link Target.
    if (manager->IsLinkWindowsOn()) {
        SetLinkGroup(manager->LinkWindowsGroup());
        const CSettingsStore* store = TsStore();
        const QString first = manager->LinkText1();
        const QString taken =
            (first.contains(QLatin1String(".O")) && !(store && store->m_TasLinkOptionsSym) ? manager->LinkText2()
                                                                                           : first)
                .trimmed();
        if (taken.isEmpty()) return;
        QString root;
        char letter = '*';
        TsSplitSymbol(taken, root, letter);
        TakeLinkedText(TsJoinSymbol(root, letter));
        return;
    }
    // Otherwise activation sends this window's root to the Link Target with group -1. The restored
    // flag holds this back until the desktop is up, so windows activated during the restore don't
    // change the target.
    CBaseFrame* target = manager->LinkTarget();
    if (target && target != this && manager->m_bDesktopRestored && !m_model.m_settings.multiSymbol &&
        !m_model.Root().isEmpty())
        target->OnLinkedSymbol(m_model.Root(), QString(), -1, {});
}

bool CTimeSalesFrame::OnDropSymbols(const QString& dropText)
{
    CSymbolDragList list;
    // The text is cut to the format's limit before it is decoded.
    list.Decode(dropText.left(CSymbolDragList::kMaxText));
    const QString second = list.m_secondTexts.value(0);
    // Only the first dropped symbol is used; if the drop has no symbols, its first second text
    // takes that place.
    const QString symbol = (list.m_symbols.isEmpty() ? second : list.m_symbols.first()).trimmed();
    if (symbol.isEmpty()) return false;
    if (CComboBox* box = SymbolBox()) box->SetWindowText(symbol.toUpper());
    // Both branches read the symbol from the box that was just filled; the empty argument of
    // LoadSymbol asks for exactly that.
    if (m_model.m_settings.multiSymbol)
        AddSymbol();
    else
        LoadSymbol(QString(), true);
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(GetLinkGroup(), symbol, second);
    return true;
}

void CTimeSalesFrame::OnOrderSettingsChanged(int, const QString&)
{
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore())
        m_model.m_sizeHundreds = store->m_SizeHundreds;
    // Rows hold finished texts, so a changed size setting shows in existing rows only after they
    // are formatted again.
    m_model.ReformatAll();
    Redisplay();
    SetFrameTitle(QString());
}

void CTimeSalesFrame::SetFrameTitle(const QString& text)
{
    // An empty text asks for the title to be worked out. A symbol list has a fixed title whatever
    // is passed; a single symbol gets its description, and a window without one the name of its
    // kind.
    if (m_model.m_settings.multiSymbol) {
        CBaseFrame::SetFrameTitle(LoadResString(IdsTsMultipleSymbols));
        return;
    }
    if (!text.isEmpty() || m_model.Root().isEmpty()) {
        CBaseFrame::SetFrameTitle(text.isEmpty() ? CDisplayNames::GetWindowTypeName(m_nWindowType) : text);
        return;
    }
    CBaseFrame::SetFrameTitle(DescriptionTitle());
}

QString CTimeSalesFrame::DescriptionTitle() const
{
    const QString symbol = m_model.DisplaySymbol();
    // Until the description has arrived the title is the symbol alone, such as [XYZ]; afterwards
    // the setting decides on which side of the company name it stands.
    if (m_company.isEmpty()) return QStringLiteral("[%1]").arg(symbol);
    const CSettingsStore* store = TsStore();
    return store && store->m_SymOnLeft ? QStringLiteral("[%1] %2").arg(symbol, m_company)
                                       : QStringLiteral("%1 [%2]").arg(m_company, symbol);
}

// ------------------------------------------------------------------------------- history

int CTimeSalesFrame::PageSize() const
{
    if (!m_grid) return 0;
    const int rowHeight = m_grid->GetDefaultRowHeight();
    const QWidget* view = m_grid->GetViewport();
    // Counts whole rows below the heading: a 300 pixel view with a 28 pixel heading and 20 pixel
    // rows holds 272 / 20 = 13. A very low window still gives 1. The 0 for a missing grid or row
    // height makes RequestHistory send nothing.
    const int height = (view ? view->height() : 300) - m_grid->GetHeaderRowHeight();
    return rowHeight > 0 ? std::max(1, height / rowHeight) : 0;
}

void CTimeSalesFrame::RequestHistory(const QString& time, char direction, int count)
{
    if (m_model.Root().isEmpty() || count <= 0) return;
    const int mode = m_model.m_settings.mode;
    CQuoteRqstMsg request;
    request.m_type = MsgTypes::TimeSalesRqstMsg;
    request.m_RqstId = kTsHistoryRqstId;
    request.m_Object = kTsObject;
    request.AddSymbol(m_model.Root(), mode == 2 ? QStringLiteral("t") : QStringLiteral("&"));
    request.m_Level = 1;
    request.m_Registering = true;
    request.m_SnapQuote = true;
    request.m_FundamentalData = 1;
    // Here mode 3 has type B and the time goes out as given. SubscribeSymbol builds the first
    // history request with the same id, so both kinds of reply end in StoreHistory.
    request.m_TimeSalesType = mode == 2 ? 'T' : mode == 3 ? 'B' : 'Q';
    request.m_RecordCnt = count;
    request.m_Time = time;
    request.m_RqstType = direction;
    m_requestOutstanding = true;
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(request, this, false);
}

void CTimeSalesFrame::PageOlder()
{
    // One request at a time: a second one sent before the reply would start from the same anchor
    // and bring the same prints again.
    if (!m_model.m_history || m_requestOutstanding) return;
    QString anchor;
    // True means the model could move within the prints it holds. Otherwise anchor is the time to
    // ask from, and an empty anchor means there is nothing to ask for.
    if (m_model.PageOlder(PageSize(), anchor)) {
        ShowHistoryPage();
        return;
    }
    if (!anchor.isEmpty()) RequestHistory(anchor, '<', PageSize());
}

void CTimeSalesFrame::PageNewer()
{
    if (!m_model.m_history || m_requestOutstanding) return;
    QString anchor;
    // The mirror of PageOlder; the direction ">" makes OnRequestReply pass false as StoreHistory's
    // last argument.
    if (m_model.PageNewer(PageSize(), anchor)) {
        ShowHistoryPage();
        return;
    }
    if (!anchor.isEmpty()) RequestHistory(anchor, '>', PageSize());
}

void CTimeSalesFrame::ShowHistoryPage()
{
    if (!m_grid) return;
    const std::vector<CTsPrint> page = m_model.HistoryPage(PageSize());
    const bool bottom = m_model.m_settings.newestAtBottom;
    const int rows = int(page.size());
    // The grid shrinks to the page, so no blank rows have to be cleared. Redisplay notices the
    // different row count later and builds the full grid again.
    m_grid->SetRowCount(1 + rows);
    for (int i = 0; i < rows; ++i) {
        const CTsPrint& row = page[size_t(i)];
        // Index 0 is the newest print. With three rows and newest at bottom it goes to row 3 and
        // index 2 to row 1; otherwise index 0 goes to row 1, just under the heading.
        const int r = bottom ? rows - i : 1 + i;
        for (int col = 0; col < int(m_columns.size()); ++col) {
            const int kind = m_columns[size_t(col)].first;
            m_grid->SetItemText(r, col, row.text[size_t(kind)]);
            m_grid->SetItemFgColour(r, col, m_model.TextColour(row, kind));
        }
    }
    m_shownRows = rows;
    m_grid->Repaint();
    ++m_redisplays;
}

// ------------------------------------------------------------------------------- grid

int CTimeSalesFrame::ColumnOfKind(int kind) const
{
    // Columns can be moved, so a kind's position has to be looked up each time; -1 means the kind
    // has no column.
    for (int col = 0; col < int(m_columns.size()); ++col)
        if (m_columns[size_t(col)].first == kind) return col;
    return -1;
}

void CTimeSalesFrame::BuildColumns()
{
    if (!m_grid) return;
    static constexpr UINT headers[TsKind::Count] = {
        IdsTsColSym, IdsTsColTime, IdsTsColPrice,   IdsTsColLastSz,  IdsTsColMkt,     IdsTsColCond,   IdsTsColBid,
        IdsTsColAsk, IdsTsColSize, IdsTsColBidName, IdsTsColBidCode, IdsTsColAskName, IdsTsColAskCode};
    m_grid->SetColumnCount(int(m_columns.size()));
    // All rows the model can hold are made at once, plus the heading, so a tick only has to change
    // texts and colours.
    m_grid->SetRowCount(1 + CTsPrintModel::RowLimit);
    m_grid->SetFixedRowCount(1);
    for (int col = 0; col < int(m_columns.size()); ++col) {
        const auto [kind, width] = m_columns[size_t(col)];
        m_grid->SetItemText(0, col, LoadResString(headers[kind]));
        // The heading carries its kind as data, which is how OnColumnMoved recognises the columns
        // after a drag.
        m_grid->SetItemData(0, col, quintptr(kind));
        m_grid->SetColumnWidth(col, width);
        const bool left = kind == TsKind::Sym || kind == TsKind::Time || kind == TsKind::Cond ||
                          kind == TsKind::BidName || kind == TsKind::AskName;
        const bool centre = kind == TsKind::Mkt || kind == TsKind::Size;
        const UINT format = (left     ? DT_LEFT
                             : centre ? DT_CENTER
                                      : DT_RIGHT) |
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        for (int row = 0; row <= CTsPrintModel::RowLimit; ++row)
            m_grid->SetItemFormat(row, col, format);
    }
    m_shownRows = -1;
}

void CTimeSalesFrame::OnColumnMoved()
{
    // The grid moved the column with its heading; the headings name the kinds in their new order.
    std::vector<std::pair<int, int>> moved;
    for (int col = 0; col < m_grid->GetColumnCount(); ++col)
        moved.emplace_back(int(m_grid->GetItemData(0, col)), m_grid->GetColumnWidth(col));
    // A grid whose column count doesn't match is not taken over; the old order stays in m_columns.
    if (moved.size() != m_columns.size()) return;
    m_columns = std::move(moved);
    BuildColumns();
    Redisplay();
}

void CTimeSalesFrame::ApplyLook()
{
    if (!m_grid) return;
    const CTsSettings& s = m_model.m_settings;
    // Without a font of its own the window leaves the grid's font alone, and the row height below
    // is then measured from that font.
    if (m_hasGridFont) m_grid->UseDarkLook(m_gridFont);
    m_grid->SetDefaultColours(s.colours[TsColour::Other], s.colours[TsColour::Back]);
    // The unskinned build's column headings are bold, the data cells not.
    m_grid->SetBoldHeadings(IsUnskinnedBuild());
    // A row is as tall as the grid font's line; the header 1.44 times that.
    m_grid->SetDefaultRowHeight(QFontMetrics(m_hasGridFont ? m_gridFont : m_grid->GetFont()).height() + 3);
    // A hidden heading is a row of height 0, so row 0 stays and the prints still begin at row 1.
    // For a 17 pixel font the rows are 20 high and the heading 20 * 144 / 100 = 28.
    m_grid->SetHeaderRowHeight(s.showHeader ? m_grid->GetDefaultRowHeight() * 144 / 100 : 0);
    if (QWidget* w = m_grid->GetClientWidget()) w->setProperty("gridLines", s.gridLines);
    m_grid->Repaint();
}

void CTimeSalesFrame::Redisplay()
{
    // In history mode the grid belongs to ShowHistoryPage, and live rows must not overwrite the
    // page.
    if (!m_grid || m_model.m_history) return;
    if (m_grid->GetRowCount() != 1 + CTsPrintModel::RowLimit) BuildColumns();
    const int rows = m_model.RowCount();
    const bool bottom = m_model.m_settings.newestAtBottom;
    const int limit = CTsPrintModel::RowLimit;
    const int cols = int(m_columns.size());
    // Runs to the larger of the new and the last drawn count, so rows that held a print before and
    // don't now are blanked: after 10 rows and then 7, indexes 7 to 9 are emptied.
    for (int i = 0; i < std::max(rows, m_shownRows); ++i) {
        // Newest at bottom fills from the last grid row upwards, so a partly filled grid has its
        // empty rows at the top.
        const int r = bottom ? limit - i : 1 + i;
        if (i >= rows) {
            for (int col = 0; col < cols; ++col)
                m_grid->SetItemText(r, col, QString());
            continue;
        }
        const CTsPrint& row = m_model.Row(i);
        for (int col = 0; col < cols; ++col) {
            const int kind = m_columns[size_t(col)].first;
            // Hidden columns aren't filled, to save work on each tick. Code that shows a column
            // must therefore redraw afterwards, as TakeSettingsSheet does.
            if (m_columns[size_t(col)].second <= 0) continue;
            m_grid->SetItemText(r, col, row.text[size_t(kind)]);
            m_grid->SetItemFgColour(r, col, m_model.TextColour(row, kind));
        }
    }
    m_shownRows = rows;
    m_grid->Repaint();
    ++m_redisplays;
}

QString CTimeSalesFrame::CopyAllText() const
{
    QStringList lines;
    if (!m_grid) return {};
    // Copies from the grid and not from the model, so a history page is copied as it stands. It
    // begins at row 1 to leave out the heading.
    for (int r = 1; r < m_grid->GetRowCount(); ++r) {
        QString line;
        for (int col = 0; col < int(m_columns.size()); ++col) {
            if (m_columns[size_t(col)].second < 1) continue;
            if (col > 0) line += u'\t';
            line += m_grid->ItemTextRef(r, col);
        }
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// ------------------------------------------------------------------------------- commands and keys

void CTimeSalesFrame::UpdateBarButtons()
{
    if (!m_symbolBar) return;
    const bool multi = m_model.m_settings.multiSymbol;
    for (int id : {IdcTsAdd, IdcTsRemove, IdcTsRemoveAll})
        if (CWnd* w = m_symbolBar->GetDlgItem(id)) w->ShowWindow(multi ? SW_SHOW : SW_HIDE);
    // The history picker needs a quote server that keeps the day's prints.
    const bool picker = !multi && SolidStateQuotes();
    for (int id : {IdcTsHistory, IdcTsTime})
        if (CWnd* w = m_symbolBar->GetDlgItem(id)) w->ShowWindow(picker ? SW_SHOW : SW_HIDE);
    // A hidden History box must not stay in force, or the window would be held in history with no
    // way out. Setting the check from code doesn't run the command, so OnHistoryCheck is called by
    // hand.
    if (!picker && m_symbolBar->IsDlgButtonChecked(IdcTsHistory) == BST_CHECKED) {
        m_symbolBar->CheckDlgButton(IdcTsHistory, BST_UNCHECKED);
        OnHistoryCheck();
    }
}

bool CTimeSalesFrame::SolidStateQuotes()
{
    // Read from the file at each call, so a value stored later is seen the next time the buttons
    // are updated. A missing key counts as no.
    return Ini::ReadInt(QStringLiteral("SpecialValues"), QStringLiteral("SolidState"), 0,
                        SettingsFiles().m_valuesFile) != 0;
}

void CTimeSalesFrame::OnHistoryCheck()
{
    const bool history =
        !m_model.m_settings.multiSymbol && m_symbolBar && m_symbolBar->IsDlgButtonChecked(IdcTsHistory) == BST_CHECKED;
    // This may be called when nothing has changed; without the return the load below would run for
    // nothing.
    if (history == m_model.m_history) return;
    // Set before LoadSymbol, because both that and SubscribeSymbol choose their request by this
    // flag.
    m_model.m_history = history;
    if (!history) {
        m_model.ClearHistory();
        // The history page had cut the grid down to its own rows, so the full set is made again
        // for live prints.
        BuildColumns();
    }
    // The symbol is the same, but its history time changes to or from empty, and that makes
    // LoadSymbol go through.
    LoadSymbol(QString(), true);
}

void CTimeSalesFrame::MapCommands()
{
    MapCommand(IdcTsSettings, [this] { OnSettings(); });
    MapCommand(IdcTsSaveDefault, [this] { SaveAsDefault(); });
    MapCommand(IdcTsCopyAll, [this] { SetClipboardText(CopyAllText()); });
    // Goes through the close message, so the menu command closes the window in the same way as its
    // close button.
    MapCommand(IdcTsExit, [this] { SendMessage(WM_CLOSE); });
    MapCommand(IdcTsMenuBar, [this] { ToggleMenuBar(IdrTsMenu); });
    MapCommand(IdcTsSymbolBarShown, [this] {
        if (m_symbolBar) ShowControlBar(m_symbolBar, !m_symbolBar->IsVisible());
    });
    MapCommand(IdcTsStatusBarShown, [this] {
        if (!m_statusBar) return;
        // The flag is kept in step with the bar because ReadSection shows or hides the bar by it.
        m_bShowStatusBar = !m_statusBar->IsVisible();
        ShowControlBar(m_statusBar, m_bShowStatusBar);
    });
    MapUpdateCommandUI(IdcTsStatusBarShown,
                       [this](CCmdUI* ui) { ui->SetCheck(m_statusBar && m_statusBar->IsVisible()); });
    MapCommand(IdcTsHeader, [this] {
        // The heading's height is set in ApplyLook, so flipping the switch alone would show
        // nothing.
        m_model.m_settings.showHeader = !m_model.m_settings.showHeader;
        ApplyLook();
    });
    MapCommand(IdcTsScrollBars, [this] {
        m_model.m_settings.showScroll = !m_model.m_settings.showScroll;
        ApplyLook();
    });
    MapCommand(IdcTsSymbolListCmd, [this] { OnSymbolList(); });
    MapUpdateCommandUI(IdcTsSymbolListCmd, [this](CCmdUI* ui) { ui->Enable(m_model.m_settings.multiSymbol); });
    MapCommand(IdcTsLinkStart, [this] { StartLinkWindows(); });
    MapCommand(IdcTsSetLinkSymbol, [this] { SetLinkSymbol(); });
    MapUpdateCommandUI(IdcTsSetLinkSymbol,
                       [this](CCmdUI* ui) { ui->Enable(m_nLinkGroup > 0 && !m_linkSymbol.isEmpty()); });
    MapUpdateCommandUI(IdcTsMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() != nullptr); });
    MapUpdateCommandUI(IdcTsSymbolBarShown,
                       [this](CCmdUI* ui) { ui->SetCheck(m_symbolBar && m_symbolBar->IsVisible()); });
    MapUpdateCommandUI(IdcTsHeader, [this](CCmdUI* ui) { ui->SetCheck(m_model.m_settings.showHeader); });
    MapUpdateCommandUI(IdcTsScrollBars, [this](CCmdUI* ui) { ui->SetCheck(m_model.m_settings.showScroll); });
    MapCommand(IdcTsAdd, [this] { AddSymbol(); });
    MapCommand(IdcTsRemove, [this] { RemoveSymbol(QString()); });
    MapCommand(IdcTsRemoveAll, [this] { RemoveAllSymbols(); });
    MapCommand(IdcTsHistory, [this] { OnHistoryCheck(); });
}

bool CTimeSalesFrame::PreTranslateMessage(MSG* pMsg)
{
    // Link mode belongs to the window manager, so the cursor is checked again whenever the pointer
    // moves here.
    if (pMsg->message == WM_MOUSEMOVE) UpdateCursor();
    // The right button and the window's keys come before the base class; a message that one of
    // them takes goes no further.
    if (TranslateRightButton(*pMsg)) return true;
    if (TranslateWindowKey(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CTimeSalesFrame::TranslateWindowKey(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return false;
    // Bit 30 of lParam says the key was already down, which marks an automatic repeat.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    CWnd* target = CWnd::FromHandle(pMsg->hwnd);
    // The message names the innermost control, so the test accepts any descendant of the bar and
    // not just the bar itself.
    const bool inBar = m_symbolBar && target && m_symbolBar->GetWidget() &&
                       m_symbolBar->GetWidget()->isAncestorOf(target->GetWidget());
    CComboBox* box = SymbolBox();
    const bool inBox =
        box && target && (target == box || (box->GetWidget() && box->GetWidget()->isAncestorOf(target->GetWidget())));
    const bool bottom = m_model.m_settings.newestAtBottom;
    const bool control = Keys::IsKeyDown(VK_CONTROL);
    CWindowManager* manager = CWindowManager::Get();
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        if (manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            UpdateCursor();
            return true;
        }
        return false;
    case VK_RETURN:
        // Enter counts only in the symbol bar and once per press; holding it down doesn't load
        // again and again.
        if (!inBar || repeat) return false;
        if (m_model.m_settings.multiSymbol)
            AddSymbol();
        else
            LoadSymbol(QString(), true);
        return true;
    case VK_BACK:
        // Backspace empties the whole box instead of one character. Returning true keeps the edit
        // field from handling the key as well.
        if (inBox && !box->GetWindowText().isEmpty()) box->SetWindowText(QString());
        return inBox;
    case VK_PRIOR:
    case VK_NEXT:
        if (!m_model.m_history || repeat) return false;
        // Page Up moves up the screen: with newest at bottom that leads to older prints, with
        // newest at top to newer ones. Page Down does the opposite.
        if ((pMsg->wParam == WPARAM(VK_PRIOR)) == bottom)
            PageOlder();
        else
            PageNewer();
        return true;
    case VK_HOME:
    case VK_END:
        if (!control || !m_model.m_history) return false;
        // Toward the newest end: the newest page asked for again; toward the other end nothing.
        if (!repeat && !m_requestOutstanding && (pMsg->wParam == WPARAM(VK_END)) == bottom) {
            // The store is cleared before asking: a "<" reply that finds prints in it is marked as
            // a continuation, and the newest page would then be joined on as if it were older.
            m_model.ClearHistory();
            RequestHistory(QStringLiteral("235958"), '<', PageSize());
        }
        // The key is consumed even when nothing is requested, so Ctrl+Home and Ctrl+End have no
        // other effect in history.
        return true;
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
        if (CycleWindows(pMsg->wParam)) return true;
        break;
    case VK_SPACE:
        if (inBox) return false; // typed, never a hot key
        break;
    default: break;
    }
    // Hot keys fire on the first press only, not while the key is held.
    return !repeat && TranslateHotKeyAccelerators(this, *pMsg);
}

bool CTimeSalesFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot keys arrive as commands too, so they are picked out by id before the menu commands are
    // looked up.
    if (RouteHotKeyCommand(LOWORD(wParam), [this](UINT row) { RunHotKey(row); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CTimeSalesFrame::RunHotKey(UINT id)
{
    // Only window actions act here; order hot keys need an order window.
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    // The id may belong to no row or to a row of another type; both are dropped without a message.
    if (!row || row->Type != CHotKeyRow::TypeSpecial) return;
    if (row->Action == kTsFocusAction)
        SendToFocusWindow();
    else
        OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
}

void CTimeSalesFrame::SendToFocusWindow()
{
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SwitchToFocusWindow(nullptr, this, SymbolBox() ? SymbolBox()->GetWindowText().trimmed() : QString());
}

void CTimeSalesFrame::SetLinkSymbol()
{
    CWindowManager* manager = CWindowManager::Get();
    // m_linkSymbol is the symbol of the row last pressed with the right button. Sending it needs
    // somewhere to go: a link group of this window or a Link Target.
    if (!manager || m_linkSymbol.isEmpty() || (m_nLinkGroup < 1 && !manager->LinkTarget())) return;
    manager->BroadcastLinkedSymbol(m_linkSymbol, QString(), m_nLinkGroup, nullptr, this);
}

void CTimeSalesFrame::UpdateCursor()
{
    QWidget* window = GetMainWindow();
    if (!window) return;
    CWindowManager* manager = CWindowManager::Get();
    // Link mode goes before the wait cursor, and the window's own cursor is removed only if one
    // was set. Each change of m_requestOutstanding should therefore be followed by a call here or
    // wait for the next mouse move.
    if (manager && manager->IsLinkWindowsOn())
        window->setCursor(TsLinkCursor());
    else if (m_requestOutstanding)
        window->setCursor(Qt::WaitCursor);
    else if (window->testAttribute(Qt::WA_SetCursor))
        window->unsetCursor();
}

// ------------------------------------------------------------------------------- right button

bool CTimeSalesFrame::TranslateRightButton(const MSG& msg)
{
    // A 3-pixel square around the press: the window moves once the pointer leaves it, a release in it
    // opens the row's menu (the press picks the row) or the window's.
    const CWindowDrag::Step step = m_drag.Track(*GetMainWindow(), msg.message, msg.pt, true, CDragClick{1, 3, true});
    // Uses the row remembered at the press, not the one under the pointer now. Row 0 is the
    // heading and -1 means outside the grid, so both get the window's menu.
    if (step == CWindowDrag::Step::Click) ShowContextMenu(msg.pt, m_dragRow > 0);
    if (step == CWindowDrag::Step::Taken && msg.message == WM_RBUTTONDOWN) {
        // Reset at every press, so a press outside the grid doesn't reuse the row and symbol of an
        // earlier one.
        m_dragRow = -1;
        m_linkSymbol.clear();
        CWnd* target = CWnd::FromHandle(msg.hwnd);
        if (m_grid && target && m_grid->GetWidget() &&
            (target == m_grid || m_grid->GetWidget()->isAncestorOf(target->GetWidget()))) {
            // The message position is in screen coordinates and has to be converted before the
            // cell is looked up.
            const CCellID cell = m_grid->GetCellFromPt(m_grid->ScreenToClient(msg.pt));
            m_dragRow = cell.row;
            const int sym = ColumnOfKind(TsKind::Sym);
            if (cell.row > 0 && sym >= 0) m_linkSymbol = m_grid->GetItemText(cell.row, sym);
        }
    }
    return step != CWindowDrag::Step::None;
}

void CTimeSalesFrame::BuildWindowMenu(CMenu& popup) const
{
    BuildRightClickMenu(popup, {IdrTsMenu,
                                IdcTsExit,
                                false,
                                {IdsTsActions, IdsTsView, IdsTsSystem, IdsTsRestore, IdsTsMove, IdsTsSize,
                                 IdsTsMinimize, IdsTsMaximize, IDS_WORD_CLOSE, IdsTsExit, IdsTsExitAll}});
}

void CTimeSalesFrame::ShowContextMenu(QPoint screen, bool rowMenu)
{
    // In the row case menu points to a submenu inside bar, so bar has to live until the popup has
    // closed.
    CMenu bar, popup;
    CMenu* menu = &popup;
    if (rowMenu) {
        if (!bar.LoadMenu(IdrTsRowMenu) || !(menu = bar.GetSubMenu(0))) return;
    } else {
        BuildWindowMenu(popup);
    }
    TrackPopupKeepingTexts(*menu, screen);
}
