#include "windows/news/NewsFrame.h"

#include <QAbstractTextDocumentLayout>
#include <QMainWindow>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "app/shell/DrawingResources.h"
#include "controls/HyperLink.h"
#include "controls/PrintDialogsIds.h"
#include "controls/ReportPrint.h"
#include "controls/ReportPrintIds.h"
#include "controls/SymbolDragList.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SharedObjects.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Printing.h"
#include "platformgui/QtColour.h"
#include "platformgui/RichTextView.h"
#include "platformgui/Splitter.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "windows/news/NewsDialogs.h"
#include "windows/news/NewsIds.h"
#include "windows/news/NewsStory.h"

using namespace NewsIds;

namespace {
constexpr UINT kHeadlinePaneId = 0xE900 + 0x100;
constexpr UINT kStoryPaneId = kHeadlinePaneId + 1;
constexpr int kFocusAction = 30;
const QString kNewsKey = QStringLiteral("-NEWS-");

QString NewsDesktop()
{
    return SettingsFiles().m_desktopFile;
}

QString NewsKey(const char* key)
{
    return QString::fromLatin1(key);
}

int PaneHeight(const QString& text, int def)
{
    if (text.isNull()) return def;
    const QStringList parts = text.simplified().split(u' ');
    return parts.size() >= 2 ? std::clamp(parts[1].toInt(), 0, 4000) : 0;
}

LOGFONTW LogFontOf(const QFont& font)
{
    return LogFontFromFont(font);
}
} // namespace

CNewsFrame::CNewsFrame() : CSymbolBarFrame(WindowType, IdcNewsSymbol)
{
    m_firstWindow = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
}

CNewsFrame::~CNewsFrame() = default;

bool CNewsFrame::InWidget(CWnd* wnd, HWND target) const
{
    CWnd* t = CWnd::FromHandle(target);
    return wnd && t &&
           (t == wnd || (wnd->GetWidget() && t->GetWidget() && wnd->GetWidget()->isAncestorOf(t->GetWidget())));
}

int CNewsFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QString file = NewsDesktop();
    // The first numbered window starts from the template.
    if (m_strSection == QLatin1String("News-1") && Ini::ReadSection(m_strSection, file).isEmpty()) {
        const Ini::KeyValues keys = Ini::ReadSection(QStringLiteral("News-0"), file);
        if (!keys.isEmpty()) Ini::WriteSection(m_strSection, keys, file);
    }
    if (!CreateBars(file, IddNewsSymbolBar, IdwNewsSymbolBar)) return -1;
    // The unskinned build's bar and its controls stand on the system's window colour.
    if (IsUnskinnedBuild()) SetBarBackground(SymbolBar()->GetWidget(), QColorFromRef(GetDarkThemeColor(5)));
    if (CComboBox* box = SymbolBox()) box->LimitText(30);
    m_splitter = new CSplitterWnd;
    m_splitter->SetAutoDelete(true);
    if (!m_splitter->CreateStatic(this, 2, 1)) return -1;
    SetClient(m_splitter);
    m_headlines = new CNewsHeadlineView(m_sel);
    m_headlines->SetAutoDelete(true);
    if (!m_headlines->Create(m_splitter, kHeadlinePaneId)) return -1;
    m_headlines->m_entitled = [](int n) {
        bool entitled = false, second = false;
        StationRights().m_stationCfg.TestQuoteEntitlement(n, entitled, second);
        return entitled;
    };
    m_story = new CRichTextView;
    m_story->SetAutoDelete(true);
    if (!m_story->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, QRect(), m_splitter,
                         int(kStoryPaneId)))
        return -1;
    m_story->m_onLink = [](const QString& link) { CXHyperLink::OpenLink(link); };
    MapNotifyMsg(kHeadlinePaneId, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OpenStory(); });
    // Symbols dropped on the headline list go to the frame.
    m_dropTarget =
        std::make_unique<CSymbolDropHandler>([this](CSymbolDragList& list) { return OnDropSymbols(list.Encode()); });
    m_dropTarget->Register(m_headlines);
    if (!m_bShowMenuBar || !LoadMenuBar(IdrNewsMenu)) SetMenu(nullptr);
    MapCommands();
    PlaceFromSection(QSize(650, 400));
    if (IsTemplateSection() && !m_firstWindow) GetMainWindow()->move(GetMainWindow()->pos() + QPoint(24, 24));
    m_splitter->SetRowInfo(0, PaneHeight(Ini::ReadString(m_strSection, NewsKey("NewsSize"), QString(), file), 100), 10);
    m_splitter->SetRowInfo(1, PaneHeight(Ini::ReadString(m_strSection, NewsKey("ArticleSize"), QString(), file), 200),
                           10);
    LoadSettings();
    m_splitter->RecalcLayout();
    return 0;
}

void CNewsFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (!afterFirstUpdate) m_startSymbol = args.symbol.trimmed().toUpper();
}

void CNewsFrame::InitFrame()
{
    CComboBox* box = SymbolBox();
    ShowListButtons();
    if (IsTemplateSection() || !m_startSymbol.isEmpty()) {
        // The opener's symbol, new to the window.
        if (box) box->SetWindowText(m_startSymbol);
        m_sel.symbol = QStringLiteral("***");
    } else if (!m_sel.multi && box) {
        box->SetWindowText(Ini::ReadString(m_strSection, NewsKey("Symbol"), QString(), NewsDesktop()).left(255));
    }
    if (box) box->SetFocus();
    RegisterSubscriptions();
    UpdateTitleLinkGroup();
    UpdateDialogControls();
}

void CNewsFrame::ShowListButtons()
{
    if (!m_symbolBar) return;
    for (int id : {IdcNewsAdd, IdcNewsRemove, IdcNewsRemoveAll})
        if (CWnd* w = m_symbolBar->GetDlgItem(id)) w->ShowWindow(m_sel.multi ? SW_SHOW : SW_HIDE);
}

// ------------------------------------------------------------------------------- settings

void CNewsFrame::LoadSettings()
{
    const QString file = NewsDesktop();
    const QString& s = m_strSection;
    m_bothPanes = ReadIniBool(s, NewsKey("ShowBothPanes"), 1, file);
    m_sel.filterOn = ReadIniBool(s, NewsKey("ServiceFilter"), 1, file);
    m_sel.hide = Ini::ReadInt(s, NewsKey("HideServices"), 1, file) == 1;
    m_sel.patterns.clear();
    for (const QString& p :
         Ini::ReadString(s, NewsKey("ServicesFilter"), QString(), file).left(80).toUpper().split(u','))
        if (!p.isEmpty() && !m_sel.patterns.contains(p)) m_sel.patterns << p;
    m_showSymbolBar = ReadIniBool(s, NewsKey("ShowSymbol"), 1, file);
    if (!IsTemplateSection()) {
        ReadCommonKeys(file);
        ApplyTopmost();
        m_sel.multi = ReadIniBool(s, NewsKey("MultiSym"), 0, file);
        LoadSymbolList();
    }
    ShowListButtons();
    if (m_symbolBar && !m_showSymbolBar) ShowControlBar(m_symbolBar, false);
    LOGFONTW lf;
    m_headFont = m_headlines ? m_headlines->GetFont() : QFont();
    m_storyFont = m_headFont;
    if (CSettingsStore::ReadFont(s, file, lf, LOGPIXELSY_DEFAULT, NewsKey("News"))) m_headFont = FontFromLogFont(lf);
    if (CSettingsStore::ReadFont(s, file, lf, LOGPIXELSY_DEFAULT, NewsKey("Prev"))) m_storyFont = FontFromLogFont(lf);
    m_storyBack = ReadBuildColor(s, u"ArticleBack", "255 255 224", "60 60 60", file);
    m_storyText = ReadBuildColor(s, u"ArticleText", "0 0 0", "230 230 230", file);
    if (m_headlines) {
        m_headlines->LoadSettings(s, file);
        m_headlines->BuildColumns();
        m_headlines->ApplyColours();
    }
    ApplyFonts();
    ApplyStoryColours();
    if (!m_bothPanes) SetOnePane(true);
}

void CNewsFrame::ApplyFonts()
{
    if (m_headlines) m_headlines->SetFont(m_headFont);
    if (m_story) m_story->SetStoryFont(m_storyFont);
}

void CNewsFrame::ApplyStoryColours()
{
    if (m_story) m_story->SetColours(QColorFromRef(m_storyText), QColorFromRef(m_storyBack));
}

void CNewsFrame::SaveGeometry(const QString& file)
{
    if (!m_headlines || !m_story) return;
    const auto size = [](CWnd* w) {
        const QWidget* widget = w->GetWidget();
        return widget ? QStringLiteral("%1 %2").arg(widget->width()).arg(widget->height()) : QStringLiteral("0 0");
    };
    for (const QString& section : {m_strSection, QStringLiteral("News-0")}) {
        Ini::WriteString(section, NewsKey("NewsSize"), size(m_headlines), file);
        Ini::WriteString(section, NewsKey("ArticleSize"), size(m_story), file);
    }
}

void CNewsFrame::SaveSettings(bool asDefault)
{
    const QString target = SaveTarget(asDefault);
    if (target.isEmpty() || !m_headlines) return;
    const QString own = m_strSection;
    m_strSection = target;
    const QString file = NewsDesktop();
    {
        Ini::Batch batch(file);
        const QString& s = m_strSection;
        Ini::WriteString(s, NewsKey("ControlBars"),
                         QStringLiteral("%1,%2,0,%3")
                             .arg(m_bShowTitleBar ? 1 : 0)
                             .arg(GetMenu() ? 1 : 0)
                             .arg(m_statusBar && m_statusBar->IsVisible() ? 1 : 0),
                         file);
        WriteIniInt(s, NewsKey("ShowSymbol"), m_symbolBar && m_symbolBar->IsVisible(), file);
        WriteIniInt(s, NewsKey("ShowBothPanes"), m_bothPanes, file);
        WriteIniInt(s, NewsKey("ServiceFilter"), m_sel.filterOn, file);
        WriteIniInt(s, NewsKey("HideServices"), m_sel.hide ? 1 : 0, file);
        Ini::WriteString(s, NewsKey("ServicesFilter"), m_sel.patterns.join(u','), file);
        if (!IsTemplateSection()) {
            WriteIniInt(s, NewsKey("MultiSym"), m_sel.multi, file);
            Ini::WriteString(s, NewsKey("SymbolList"), SymbolListText(), file);
        }
        CSettingsStore::WriteFont(s, file, LogFontOf(m_headFont), LOGPIXELSY_DEFAULT, NewsKey("News"));
        CSettingsStore::WriteFont(s, file, LogFontOf(m_storyFont), LOGPIXELSY_DEFAULT, NewsKey("Prev"));
        if (!IsTemplateSection())
            Ini::WriteString(s, NewsKey("Symbol"), m_sel.symbol == u"***" ? QString() : m_sel.symbol, file);
        m_headlines->SaveSettings(s, file);
        WriteIniColor(s, SkinKey(u"ArticleBack"), m_storyBack, file);
        WriteIniColor(s, SkinKey(u"ArticleText"), m_storyText, file);
        for (const char* old : {"ShowTitle", "ShowMenu", "ShowTool", "ShowStatus"})
            Ini::DeleteKey(s, NewsKey(old), file);
    }
    // The common keys (none in a template) and the window's place.
    CBaseFrame::WriteSection();
    if (!IsIconic() && !IsZoomed()) SaveGeometry(file);
    m_strSection = own;
}

CNewsFrame::CSettingsValues CNewsFrame::CurrentSettings() const
{
    CSettingsValues v;
    for (int c = 0; c < CNewsHeadlineView::ColumnCount; ++c)
        v.columns[size_t(c)] = m_headlines && m_headlines->GetColumnWidth(c) > 0;
    v.columns[CNewsHeadlineView::Headline] = true;
    if (m_headlines) {
        v.headBack = m_headlines->m_back;
        v.headText = m_headlines->m_text;
        v.hotBack = m_headlines->m_hot;
    }
    v.storyBack = m_storyBack;
    v.storyText = m_storyText;
    v.headFont = m_headFont;
    v.storyFont = m_storyFont;
    v.bothPanes = m_bothPanes;
    v.multi = m_sel.multi;
    v.filterOn = m_sel.filterOn;
    v.hide = m_sel.hide ? 1 : 0;
    v.patterns = m_sel.patterns;
    return v;
}

void CNewsFrame::TakeSettings(const CSettingsValues& v)
{
    if (!m_headlines) return;
    m_sel.filterOn = v.filterOn;
    m_sel.hide = v.hide == 1;
    m_sel.patterns = v.patterns;
    m_headlines->m_back = v.headBack;
    m_headlines->m_text = v.headText;
    m_headlines->m_hot = v.hotBack;
    m_storyBack = v.storyBack;
    m_storyText = v.storyText;
    m_headFont = v.headFont;
    m_storyFont = v.storyFont;
    ApplyFonts();
    m_headlines->ApplyColours();
    ApplyStoryColours();
    for (int c = 0; c < CNewsHeadlineView::ColumnCount; ++c) {
        const int width = m_headlines->GetColumnWidth(c);
        if (!v.columns[size_t(c)])
            m_headlines->SetColumnWidth(c, 0);
        else if (width <= 0)
            m_headlines->SetColumnWidth(c, 70);
        m_headlines->m_widths[size_t(c)] = m_headlines->GetColumnWidth(c);
    }
    m_headlines->PostFitColumns();
    if (v.bothPanes != m_bothPanes) {
        m_bothPanes = v.bothPanes;
        if (m_bothPanes) {
            int cur0 = 0, cur1 = 0, min = 0;
            m_splitter->GetRowInfo(0, cur0, min);
            m_splitter->GetRowInfo(1, cur1, min);
            if (cur0 < 1 || cur1 < 1) m_splitter->SetRowInfo(0, 100, 10);
            m_splitter->SetRowInfo(1, std::max(cur1, 100), 10);
        } else {
            m_splitter->SetRowInfo(0, 99999, 10);
        }
        m_splitter->RecalcLayout();
    }
    if (v.multi != m_sel.multi) {
        const QString former = m_sel.symbol == u"***" ? QString() : m_sel.symbol;
        CComboBox* box = SymbolBox();
        m_sel.multi = v.multi;
        if (m_sel.multi) {
            m_sel.symbol.clear();
            if (box) box->ResetContent();
            m_sel.symbols.clear();
            if (!former.isEmpty()) {
                m_sel.symbols.insert(former);
                if (box) box->SetCurSel(box->AddString(former));
            }
        } else {
            ClearSymbols(false);
            if (box) box->SetWindowText(QString());
        }
        SetFrameTitle(QString());
    }
    m_sel.symbol = QStringLiteral("***");
    m_headlines->Clear();
    RegisterSubscriptions();
    ShowListButtons();
    SaveSettings(false);
    SaveSettings(true);
}

void CNewsFrame::OnSettings()
{
    CNewsSettingsDlg dlg(CurrentSettings(), this);
    if (DoModalDialog(dlg) != IDOK) return;
    TakeSettings(dlg.m_values);
}

void CNewsFrame::OnSymbolList()
{
    if (!m_sel.multi) return;
    CNewsSymbolListDlg dlg(this, this);
    DoModalDialog(dlg);
}

// ------------------------------------------------------------------------------- symbols

void CNewsFrame::RegisterNews(bool subscribe)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg msg;
    msg.m_Registering = subscribe;
    msg.AddObject(kNewsKey);
    msg.AddMsgType(MsgTypes::NewsHeadlineMsg);
    manager->SendRegisterRequest(msg, this);
}

void CNewsFrame::RegisterSubscriptions()
{
    RegisterNews(true);
    if (m_sel.multi)
        RequestAllSymbols();
    else
        ApplySymbol(false, true, false);
}

void CNewsFrame::ApplySymbol(bool fromList, bool link, bool force)
{
    CComboBox* box = SymbolBox();
    QString text;
    if (box) text = fromList && box->GetCurSel() >= 0 ? box->GetLBText(box->GetCurSel()) : box->GetWindowText();
    text = text.trimmed().toUpper();
    if (m_sel.multi) {
        if (!force && m_sel.symbols.contains(text)) return;
        if (!text.isEmpty()) m_sel.symbols.insert(text);
        if (box && !text.isEmpty() && box->FindStringExact(-1, text) < 0) box->AddString(text);
    } else {
        if (text == m_sel.symbol) return;
        if (m_headlines) m_headlines->Clear();
    }
    CWindowManager* manager = CWindowManager::Get();
    CNewsHeadlineRqstMsg request;
    request.m_Object = kNewsKey;
    request.m_Key = text;
    request.m_Date = GetTodayYmd();
    request.m_RqstRecordCnt = RequestCount;
    if (manager) manager->SendNewsRequest(request, this);
    m_sel.symbol = text;
    if (!m_sel.multi) {
        if (link && m_nLinkGroup >= 1 && manager)
            manager->BroadcastLinkedSymbol(text, QString(), m_nLinkGroup, nullptr, this);
        if (!text.isEmpty() && manager) {
            m_company.clear();
            CQuoteRqstMsg quote;
            quote.m_Level = 1;
            quote.m_Registering = 1;
            quote.m_SnapQuote = 1;
            quote.m_FundamentalData = 1;
            const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
            if (store && store->m_UseClosePrice) quote.m_SpecialInst = 1;
            quote.AddSymbol(text, QStringLiteral("*"));
            manager->SendQuoteRequest(quote, this);
        }
    }
    SetFrameTitle(QString());
    UpdateColour();
}

void CNewsFrame::AddSymbolFromBar()
{
    if (!m_sel.multi) return;
    if (CComboBox* box = SymbolBox(); box && !box->GetWindowText().trimmed().isEmpty()) ApplySymbol(false, true, false);
}

void CNewsFrame::RequestAllSymbols()
{
    CComboBox* box = SymbolBox();
    const QList<QString> symbols = m_sel.symbols.values();
    for (const QString& symbol : symbols) {
        if (symbol.isEmpty()) continue;
        if (box) box->SetWindowText(symbol);
        ApplySymbol(false, false, true);
    }
}

void CNewsFrame::RemoveSymbol(const QString& symbolText)
{
    if (!m_sel.multi) return;
    CComboBox* box = SymbolBox();
    const QString symbol = (symbolText.isEmpty() && box ? box->GetWindowText() : symbolText).trimmed().toUpper();
    if (box) {
        for (int i = 0; i < box->GetCount(); ++i)
            if (box->GetLBText(i).compare(symbol, Qt::CaseInsensitive) == 0) {
                box->DeleteString(i);
                break;
            }
        box->SetCurSel(-1);
    }
    if (symbol.isEmpty()) return;
    m_sel.symbols.remove(symbol);
    if (m_headlines) m_headlines->RemoveSymbolRows(symbol);
}

void CNewsFrame::ClearSymbols(bool dropDownToo)
{
    m_sel.symbols.clear();
    if (m_headlines) m_headlines->Clear();
    if (dropDownToo)
        if (CComboBox* box = SymbolBox()) box->ResetContent();
}

void CNewsFrame::RemoveAllSymbols()
{
    if (ShowMessageBox(this, LoadResString(IdsNewsRemoveAllSymbols), LoadResString(IdsNewsRemoveAllSymbolsCaption),
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
        ClearSymbols(true);
}

void CNewsFrame::LoadSymbolList()
{
    m_sel.symbols.clear();
    QString list = Ini::ReadString(m_strSection, NewsKey("SymbolList"), QString(), NewsDesktop()).left(4096);
    CComboBox* box = SymbolBox();
    // Every symbol ends with ","; an empty one ends the list, text after the last comma is not taken.
    for (qsizetype comma = list.indexOf(u','); comma > 0; comma = list.indexOf(u',')) {
        const QString symbol = list.left(comma);
        m_sel.symbols.insert(symbol);
        if (box && box->FindStringExact(-1, symbol) < 0) box->AddString(symbol);
        list = list.mid(comma + 1);
    }
}

QString CNewsFrame::SymbolListText() const
{
    QStringList symbols = m_sel.symbols.values();
    symbols.sort();
    QString text;
    for (const QString& s : symbols)
        if (!s.isEmpty()) text += s + u',';
    return text;
}

bool CNewsFrame::FieldIsApplied(const QString& fieldText) const
{
    return m_sel.multi || fieldText == m_sel.symbol;
}

// ------------------------------------------------------------------------------- title and replies

void CNewsFrame::SetFrameTitle(const QString& text)
{
    if (m_sel.multi)
        CBaseFrame::SetFrameTitle(LoadResString(IdsNewsMultipleSymbols));
    else if (!m_sel.symbol.isEmpty() && m_sel.symbol != u"***")
        CBaseFrame::SetFrameTitle(text); // empty until the quote reply names the company
    else if (m_sel.symbol.isEmpty())
        CBaseFrame::SetFrameTitle(LoadResString(IdsNewsAllSymbols));
    else
        CBaseFrame::SetFrameTitle(LoadResString(IdsNewsCaption));
}

void CNewsFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    if (msg.GetType() != MsgTypes::NewsHeadlineMsg || !m_headlines) return;
    if (const auto* headline = dynamic_cast<const CNewsHeadlineMsg*>(&msg)) m_headlines->AddHeadline(*headline);
}

void CNewsFrame::OnQuoteReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    CQuoteItem* item = reply ? reply->GetFirstItem() : nullptr;
    if (!item || m_sel.multi) return;
    if (!m_sel.symbol.isEmpty() && item->m_Symbol != m_sel.symbol) return;
    m_company = reply->m_CompanyName.isEmpty() ? item->m_CompanyName : reply->m_CompanyName;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    SetFrameTitle(store && store->m_SymOnLeft ? QStringLiteral("[%1] %2").arg(m_sel.symbol, m_company)
                                              : QStringLiteral("%1 [%2]").arg(m_company, m_sel.symbol));
}

void CNewsFrame::OnRequestReply(CBaseMsg& msg)
{
    switch (msg.GetType()) {
    case MsgTypes::QuoteRplyMsg: OnQuoteReply(msg); break;
    case MsgTypes::NewsStoryRplyMsg:
        if (const auto* story = dynamic_cast<const CNewsStoryRplyMsg*>(&msg)) ShowStory(*story);
        break;
    case MsgTypes::NewsHeadlineRplyMsg:
        if (auto* reply = dynamic_cast<CNewsHeadlineRplyMsg*>(&msg); reply && m_headlines) {
            m_headlines->AddReply(*reply);
            if (CComboBox* box = SymbolBox();
                box && !reply->m_Key.isEmpty() && box->FindStringExact(-1, reply->m_Key) < 0)
                box->AddString(reply->m_Key);
            if (!m_sel.multi && m_sel.symbol.isEmpty()) {
                SetFrameTitle(QString());
                if (m_story) m_story->Clear();
            }
            UpdateColour();
        }
        break;
    default: break;
    }
}

void CNewsFrame::OnBlink()
{
    CSymbolBarFrame::OnBlink();
    UpdateColour();
}

void CNewsFrame::OnTick250ms()
{
    UpdateColour();
}

void CNewsFrame::OnOrderSettingsChanged(int, const QString&)
{
    if (m_company.isEmpty()) {
        SetFrameTitle(QString());
        return;
    }
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    SetFrameTitle(store && store->m_SymOnLeft ? QStringLiteral("[%1] %2").arg(m_sel.symbol, m_company)
                                              : QStringLiteral("%1 [%2]").arg(m_company, m_sel.symbol));
}

// ------------------------------------------------------------------------------- stories

void CNewsFrame::SetOnePane(bool headlines)
{
    if (!m_splitter || m_bothPanes) return;
    m_splitter->SetRowInfo(0, headlines ? 99999 : 0, 10);
    m_splitter->RecalcLayout();
    if (headlines && m_headlines)
        m_headlines->SetFocus();
    else if (m_story)
        m_story->SetFocus();
}

void CNewsFrame::OpenStory()
{
    const CNewsRow* row = m_headlines ? m_headlines->SelectedRow() : nullptr;
    if (!row) return;
    if (!m_bothPanes) {
        if (m_story) m_story->Clear();
        SetOnePane(false);
    }
    if (row->m_service == u"BMFBovespa" && m_story) {
        m_story->SetColours(QColorFromRef(m_headlines->m_text), QColorFromRef(m_storyBack));
        m_story->SetStory(row->m_text, int(row->m_text.size()));
        m_story->SetFocus();
    }
    CNewsStoryRqstMsg request;
    request.m_Object = kNewsKey;
    request.m_Service = row->m_service;
    request.m_Date = row->m_date;
    request.m_SeqNo = row->m_seqNo;
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendNewsRequest(request, this);
}

void CNewsFrame::ShowStory(const CNewsStoryRplyMsg& story)
{
    if (!m_story) return;
    NewsStory::CLayout layout;
    if (!NewsStory::Build(story, LoadResString(IdsNewsSyms), layout)) return; // not UTF-8: the pane keeps its text
    ApplyStoryColours();
    m_story->SetStory(layout.text, layout.boldChars);
}

void CNewsFrame::ShowHeadlines()
{
    SetOnePane(true);
}

CPrintJob CNewsFrame::StoryJob() const
{
    if (!m_story || !m_story->Document()) return {};
    auto doc = std::shared_ptr<QTextDocument>(m_story->Document()->clone());
    doc->setDefaultFont(m_storyFont);
    // Black on white on paper.
    QTextCursor all(doc.get());
    all.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    all.mergeCharFormat(black);
    CPrintJob job;
    job.title = GetTitle().isEmpty() ? LoadResString(IdsNewsCaption) : GetTitle();
    // Half an inch of paper around the story on every side.
    const auto area = [](QPainter& painter, const QRect& page) {
        QPaintDevice* device = painter.device();
        if (!device) return page;
        QMargins kept;
        if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device)) {
            const QRect full = paged->pageLayout().fullRectPixels(device->logicalDpiY());
            const QRect paint = paged->pageLayout().paintRectPixels(device->logicalDpiY());
            kept = QMargins(paint.left() - full.left(), paint.top() - full.top(), full.right() - paint.right(),
                            full.bottom() - paint.bottom());
        }
        return NewsStory::PrintArea(page, kept, device->logicalDpiX(), device->logicalDpiY());
    };
    job.begin = [doc, area](QPainter& painter, const QRect& page) {
        doc->setPageSize(area(painter, page).size());
        return std::max(1, doc->pageCount());
    };
    job.drawPage = [doc, area](QPainter& painter, const QRect& whole, int index) {
        const QRect page = area(painter, whole);
        painter.save();
        painter.translate(page.left(), page.top() - index * page.height());
        const QRectF clip(0, index * page.height(), page.width(), page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    };
    return job;
}

bool CNewsFrame::PrintStory(const QString& pdfPath, QString* printedTo)
{
    const CPrintJob job = StoryJob();
    return job.drawPage && PrintDocument(job, pdfPath, printedTo);
}

void CNewsFrame::OnPrint()
{
    using namespace PrintDialogsIds;
    CPrintDialogRun run;
    run.caption = LoadResString(IdsPdPrintCaption);
    run.makeJob = [this](bool) { return StoryJob(); };
    run.title = StoryJob().title;
    RunPrintDialog(this, run);
}

void CNewsFrame::OnPrintPreview()
{
    using namespace PrintDialogsIds;
    const CPrintPreviewTexts texts{LoadResString(IdsPdPreviewCaption), LoadResString(IdsPdPrint),
                                   LoadResString(IdsPdNext),           LoadResString(IdsPdPrev),
                                   LoadResString(IdsPdTwoPages),       LoadResString(IdsPdOnePage),
                                   LoadResString(IdsPdZoomIn),         LoadResString(IdsPdZoomOut),
                                   LoadResString(IdsPdClose),          LoadResString(ReportPrintIds::IdsRpPage)};
    if (RunPrintPreview(this, texts, StoryJob())) OnPrint();
}

// ------------------------------------------------------------------------------- links

void CNewsFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (group != m_nLinkGroup) return;
    const QString taken = symbol.contains(QLatin1String(".O")) ? text : symbol;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(taken.trimmed(), root, shareClass);
    if (root.isEmpty()) return;
    if (CComboBox* box = SymbolBox()) box->SetWindowText(root);
    if (m_sel.multi)
        AddSymbolFromBar();
    else
        ApplySymbol(false, false, false);
}

void CNewsFrame::TakeOfferedSymbol(const QString& text)
{
    OnLinkedSymbol(text, text, m_nLinkGroup, {});
}

void CNewsFrame::StartLinkWindows()
{
    if (StartLinkWindowsHere(m_sel.symbol == u"***" ? QString() : m_sel.symbol, QString(), LinkStarter::StaysOut))
        UpdateLinkCursor();
}

void CNewsFrame::SendToFocusWindow()
{
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SwitchToFocusWindow(nullptr, this, SymbolBox() ? SymbolBox()->GetWindowText().trimmed() : QString());
}

bool CNewsFrame::OnDropSymbols(const QString& dropText)
{
    CSymbolDragList list;
    list.Decode(dropText.left(CSymbolDragList::kMaxText));
    const QString second = list.m_secondTexts.value(0);
    const QString first = list.m_symbols.value(0);
    const QString text = !second.isEmpty() ? second : first;
    if (text.isEmpty()) return false;
    if (CComboBox* box = SymbolBox()) box->SetWindowText(text);
    if (m_sel.multi)
        AddSymbolFromBar();
    else
        ApplySymbol(false, true, false);
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(GetLinkGroup(), first, second);
    return true;
}

// ------------------------------------------------------------------------------- commands and keys

void CNewsFrame::MapCommands()
{
    MapCommand(IdcNewsOpenStory, [this] { OpenStory(); });
    MapUpdateCommandUI(IdcNewsOpenStory, [this](CCmdUI* ui) { ui->Enable(m_headlines && m_headlines->SelectedRow()); });
    MapCommand(IdcNewsSettingsCmd, [this] { OnSettings(); });
    MapCommand(IdcNewsSymbolListCmd, [this] { OnSymbolList(); });
    MapUpdateCommandUI(IdcNewsSymbolListCmd, [this](CCmdUI* ui) { ui->Enable(m_sel.multi); });
    MapCommand(IdcNewsPrint, [this] { OnPrint(); });
    MapCommand(IdcNewsPrintPreview, [this] { OnPrintPreview(); });
    MapCommand(IdcNewsPrintSetup, [this] { ReportPrint::SetUpPrinter(this); });
    MapCommand(IdcNewsCopy, [this] {
        if (m_story) m_story->CopySelection();
    });
    MapCommand(IdcNewsSelectAll, [this] {
        if (m_story) m_story->SelectAll();
    });
    MapMenuBarCommand(IdcNewsMenuBar, IdrNewsMenu);
    MapCommand(IdcNewsSymbolBarShown, [this] {
        if (m_symbolBar) ShowControlBar(m_symbolBar, !m_symbolBar->IsVisible());
    });
    MapUpdateCommandUI(IdcNewsSymbolBarShown,
                       [this](CCmdUI* ui) { ui->SetCheck(m_symbolBar && m_symbolBar->IsVisible()); });
    MapCommand(ID_WINDOW_LINK_START, [this] { StartLinkWindows(); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] { SendToFocusWindow(); });
    MapCommand(IdcNewsAdd, [this] { AddSymbolFromBar(); });
    MapCommand(IdcNewsRemove, [this] { RemoveSymbol(QString()); });
    MapCommand(IdcNewsRemoveAll, [this] { RemoveAllSymbols(); });
    MapNotify(IdcNewsSymbol, CBN_KILLFOCUS, [this] {
        if (!m_sel.multi) ApplySymbol(false, true, false);
    });
    MapNotify(IdcNewsSymbol, CBN_SELENDOK, [this] {
        if (!m_sel.multi) ApplySymbol(true, true, false);
    });
}

bool CNewsFrame::PreTranslateMessage(MSG* pMsg)
{
    // The link cursor over the window while Link Windows runs.
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    // The column header stands in for the caption: the right button moves the window, a click opens
    // the window menu.
    CHeaderCtrl* header = m_headlines ? m_headlines->GetHeaderCtrl() : nullptr;
    const bool onHeader = header && header->GetHeaderView() && CWnd::FromHandle(pMsg->hwnd) &&
                          CWnd::FromHandle(pMsg->hwnd)->GetWidget() &&
                          (CWnd::FromHandle(pMsg->hwnd)->GetWidget() == header->GetHeaderView() ||
                           header->GetHeaderView()->isAncestorOf(CWnd::FromHandle(pMsg->hwnd)->GetWidget()));
    if (onHeader || m_drag.Active()) {
        const CWindowDrag::Step step =
            m_drag.Track(*GetMainWindow(), pMsg->message, pMsg->pt, onHeader, CDragClick{3, 7, true});
        if (step == CWindowDrag::Step::Click) ShowPopup(pMsg->pt, -1);
        if (step != CWindowDrag::Step::None) return true;
    }
    // A double click in the story goes back to the headlines (in one-pane mode).
    if (pMsg->message == WM_LBUTTONDBLCLK && InWidget(m_story, pMsg->hwnd)) ShowHeadlines();
    if (pMsg->message == WM_RBUTTONUP) {
        if (InWidget(m_headlines, pMsg->hwnd)) {
            ShowPopup(pMsg->pt, 0);
            return true;
        }
        if (InWidget(m_story, pMsg->hwnd)) {
            ShowPopup(pMsg->pt, 1);
            return true;
        }
    }
    if (TranslateKey(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CNewsFrame::TranslateKey(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN) return false;
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    const bool shift = Keys::IsKeyDown(VK_SHIFT);
    const bool control = Keys::IsKeyDown(VK_CONTROL);
    CComboBox* box = SymbolBox();
    const bool inBox = InWidget(box, pMsg->hwnd);
    const bool inList = InWidget(m_headlines, pMsg->hwnd);
    const bool inStory = InWidget(m_story, pMsg->hwnd);
    CWindowManager* manager = CWindowManager::Get();
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        if (manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        return false;
    case VK_RETURN:
        if (repeat) return false;
        if (inBox) {
            box->ShowDropDown(false);
            if (m_sel.multi)
                AddSymbolFromBar();
            else
                ApplySymbol(false, true, false);
            return true;
        }
        if (inList) {
            OpenStory();
            return true;
        }
        if (inStory) {
            ShowHeadlines();
            return true;
        }
        return false;
    case VK_BACK:
        if (!inBox) return false;
        box->SetWindowText(QString());
        UpdateColour();
        return true;
    case VK_TAB:
        if (control) break;
        if (inBox) {
            (shift ? static_cast<CWnd*>(m_story) : m_headlines)->SetFocus();
            return true;
        }
        if (inList) {
            if (shift && box)
                box->SetFocus();
            else if (m_story)
                m_story->SetFocus();
            return true;
        }
        if (inStory) {
            if (shift && m_headlines)
                m_headlines->SetFocus();
            else if (box)
                box->SetFocus();
            return true;
        }
        return false;
    case VK_SPACE:
        if (inBox) return false;
        break;
    default:
        if (inBox && !control) return false; // typed into the field
        break;
    }
    return TranslateWindowKeys(pMsg);
}

bool CNewsFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (RunHotKeyCommand(*this, LOWORD(wParam), [this] { SendToFocusWindow(); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

bool CNewsFrame::RunHotKeyCommand(CBaseFrame& frame, UINT command, const std::function<void()>& toFocusWindow)
{
    const UINT id = GlobalHotKeyTable().HotKeyRowCommand(command);
    if (!id) return false;
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row || row->Type != CHotKeyRow::TypeSpecial) return true;
    if (row->Action == kFocusAction)
        toFocusWindow();
    else
        OrderEntryWindowOps().RunHotKeyAction(row->Action, &frame);
    return true;
}

void CNewsFrame::ShowPopup(QPoint screen, int which)
{
    CMenu bar, window;
    CMenu* menu = &window;
    if (which < 0) {
        BuildRightClickMenu(window,
                            {IdrNewsMenu,
                             ID_WINDOW_EXIT,
                             false,
                             {IdsNewsActions, IdsNewsView, IdsNewsSystem, IdsNewsRestore, IdsNewsMove, IdsNewsSize,
                              IdsNewsMinimize, IdsNewsMaximize, IDS_WORD_CLOSE, IdsNewsExit, IdsNewsExitAll}});
    } else if (!bar.LoadMenu(IdrNewsPopups) || !(menu = bar.GetSubMenu(which))) {
        return;
    }
    TrackPopupKeepingTexts(*menu, screen);
}
