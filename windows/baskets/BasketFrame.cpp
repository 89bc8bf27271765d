/*
 * Runs the basket window: it builds the three panes, loads and saves basket definitions, and
 * collects the server's baskets and orders for the lower two panes. OnCreate makes the panes, then
 * InitFrame registers for updates, asks for the basket list, reads the settings and loads the
 * basket files. Server messages and replies go through TakeBasket and TakeOrder, which keep one
 * entry per record id; lists own the entries and maps point into them. Changes mostly mark a pane
 * dirty, and the ticks redraw it. Settings go to the section named by m_strSection, which
 * SaveSettings switches while it writes defaults.
 */
#include "windows/baskets/BasketFrame.h"

#include <QDate>
#include <QFileInfo>
#include <QMainWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/frames/ModalDialog.h"
#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/GridPanes.h"
#include "core/cache/BaseCache.h"
#include "platform/WallClock.h"
#include "protocol/accounts/AcctMsgs.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/cache/WindowHost.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/WireFormat.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Splitter.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/baskets/BasketDialogs.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketSentViews.h"
#include "windows/baskets/BasketSettingsDlg.h"
#include "windows/baskets/BasketTexts.h"
#include "windows/baskets/BasketTopView.h"

using namespace BasketIds;

namespace {

constexpr int kBasketTopPaneId = 0xE900 + 1;
constexpr int kBasketMidPaneId = 0xE900 + 2;
constexpr int kBasketBotPaneId = 0xE900 + 3;
// The startup and shutdown lists are read at most this long.
constexpr int kBasketListChars = 4096;

QString BasketDesktopFile()
{
    return SettingsFiles().m_desktopFile;
}

// The text is cut to the limit before it is split, and empty pieces are dropped: "a.x,,b.x," gives
// two paths. A path must not contain a comma itself, since that is the only separator.
QStringList SplitPaths(const QString& text)
{
    return text.left(kBasketListChars).split(u',', Qt::SkipEmptyParts);
}

// Puts a comma after each path, the last one too; SplitPaths drops the empty piece that follows
// it. An empty list gives an empty text.
QString JoinPaths(const QStringList& paths)
{
    QString text;
    for (const QString& p : paths)
        text += p + u',';
    return text;
}

// The eight-digit form matters: RequestOldBasketOrders compares it as text with the first eight
// characters of a basket's time.
QString Today()
{
    return WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

const COrderUpdateItem* CBasketBotData::Order() const
{
    // The cache's record wins over the copy, as it is the one that live updates reach. With
    // neither, the result is null, so callers have to test it.
    if (const COrderUpdateItem* cached = GlobalCache().FindOrder(recordId)) return cached;
    return copy;
}

CBasketFrame::CBasketFrame() : CSectionSaving(WindowType, Tick2s, IdrBasketMenu)
{
    // The handlers are mapped before the panes exist, so they look at m_top when they run instead
    // of capturing it here.
    MapCommands();
}

// Defined in this file, where COrderUpdateItem is a complete type, because destroying
// m_orderCopies needs that.
CBasketFrame::~CBasketFrame() = default;

int CBasketFrame::OnCreate()
{
    if (CSplitterFrame::OnCreate() == -1) return -1;
    // The lists redraw on the 125 ms tick (orders) and every second one (baskets).
    if (CWindowManager* manager = CWindowManager::Get()) manager->RegisterFrame(this, CWindowManager::Refresh125ms);
    const QString file = BasketDesktopFile();
    ReadSplitterBars(KindSection(1), KindSection(0), file, true);

    m_top = new CBasketTopView(*this);
    m_mid = new CBasketMidView(*this);
    m_bot = new CBasketBotView(*this);
    // Reads the size text that SavePlacement writes under the same key. Without a saved text the
    // default "750 135" is parsed, and 135 is also passed as the fallback height.
    const auto saved = [&](const char* key) {
        return SavedPaneHeight(Ini::ReadString(m_strSection, QString::fromLatin1(key), QStringLiteral("750 135"), file), 135);
    };
    if (!CreatePanes({{m_top, kBasketTopPaneId, saved("TopSize")},
                      {m_mid, kBasketMidPaneId, saved("MidSize")},
                      {m_bot, kBasketBotPaneId, saved("BotSize")}}))
        return -1;
    PlaceFromSection(QSize(975, 475));
    // Further windows that open from the template section would land exactly on the first one, so
    // they are moved 24 pixels right and down. This has to follow PlaceFromSection, which sets the
    // position being shifted.
    if (IsTemplateSection() && !m_firstOfType) GetMainWindow()->move(GetMainWindow()->pos() + QPoint(24, 24));
    Splitter()->RecalcLayout();
    return 0;
}

void CBasketFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // A list comes as "side,symbol,symbol,...".
    QStringList parts = args.text2.split(u',');
    // Splitting an empty text still yields one empty part, so the text itself is tested as well.
    // For "S, AAA,,BBB" the side becomes "S" and the symbols AAA and BBB; blank entries are
    // skipped below.
    if (parts.isEmpty() || args.text2.isEmpty()) return;
    const QString side = parts.takeFirst().trimmed();
    QStringList symbols;
    for (const QString& s : parts)
        if (!s.trimmed().isEmpty()) symbols << s.trimmed();
    if (afterFirstUpdate) {
        // An open window: the list is handed over at once.
        if (!m_top) return;
        if (m_initDone) CreateBasketFromSymbols(side, symbols);
        return;
    }
    // The window is still opening, so the list waits in the members until InitFrame has loaded the
    // baskets and can show the editor.
    m_openSide = side;
    m_openSymbols = symbols;
}

void CBasketFrame::InitFrame()
{
    m_initDone = true;
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
    // Registration comes before the list request, so that a basket reported between the two is not
    // missed. One that arrives both ways is merged by record id in TakeBasket.
    RegisterForUpdates(true);
    RequestBasketList();
    LoadSettings();
    // Uses the lists LoadSettings has just filled: the user's fixed list when the option is on,
    // otherwise the baskets that were in the window at the last save. A file that fails to load
    // does not stop the others.
    for (const QString& path : m_useStartupBaskets ? m_startupBaskets : m_shutdownBaskets)
        LoadBasketFile(path);
    if (Splitter()) Splitter()->RecalcLayout();
    // The waiting list is copied and cleared before the modal dialog runs, so it is handed over
    // once even if other code runs while the dialog is open.
    const QString side = m_openSide;
    const QStringList symbols = m_openSymbols;
    m_openSymbols.clear();
    CreateBasketFromSymbols(side, symbols);
}

// ---------------------------------------------------------------------------- definitions

void CBasketFrame::CreateBasketFromSymbols(const QString& side, const QStringList& symbols)
{
    // Nothing is proposed without symbols; InitFrame relies on this, as it calls here on every
    // opening, with or without a list.
    if (symbols.isEmpty() || !m_top) return;
    auto basket = std::make_unique<CTemplate>();
    basket->IsTemporary = true;
    basket->Name = m_store.MakeUniqueName();
    for (const QString& symbol : symbols) {
        auto item = std::make_unique<CTemplateItem>();
        item->Symbol = symbol;
        item->Side = BasketText::Code(side);
        basket->Items.push_back(std::move(item));
    }
    CBasketTemplatesDlg dlg(*this);
    dlg.m_proposed = std::move(basket);
    ActivateFrame();
    DoModalDialog(dlg);
    // A proposal the dialog did not store is dropped with it.
    m_top->Refresh();
}

bool CBasketFrame::LoadBasketFile(const QString& path)
{
    if (path.isEmpty() || !m_top) return false;
    const CBasketStore::CLoaded loaded = m_store.LoadFile(path);
    const QString caption = LoadResString(IdsBasketCaption);
    switch (loaded.result) {
    case CBasketStore::Load::Loaded: break;
    case CBasketStore::Load::Duplicate:
        ShowMessageBox(this, LoadResString(IdsBasketNameTaken), caption, MB_OK | MB_ICONWARNING);
        return false;
    case CBasketStore::Load::Malformed:
        ShowMessageBox(this, LoadResString(IdsBasketMalformed), caption, MB_OK | MB_ICONWARNING);
        return false;
    case CBasketStore::Load::BadName:
        ShowMessageBox(this, LoadResString(IdsBasketBadName), caption, MB_OK | MB_ICONWARNING);
        return false;
    // The remaining results fail without a message.
    default: return false;
    }
    CTemplate* basket = loaded.basket;
    // A failed rewrite of a converted file only warns: the basket is already loaded and goes on to
    // be shown.
    if (loaded.converted && !loaded.convertedSaved)
        ShowMessageBox(this, LoadResString(IdsBasketCannotWrite).replace(QLatin1String("%s"), basket->Path), caption,
                       MB_OK | MB_ICONWARNING);
    QStringList symbols;
    for (const auto& item : basket->Items)
        symbols << item->Symbol;
    // Duplicate symbols stay in the request, one entry per row. The total is recalculated before
    // the refresh so that the pane shows the new values, and RemoveBasket undoes the symbol
    // references added here.
    SubscribeQuotes(basket->IndexSymbol, symbols, true);
    m_top->AddSymbolRefs(basket);
    m_top->RecalcBasket(basket);
    m_top->Refresh();
    return true;
}

bool CBasketFrame::SaveBasket(CTemplate& basket)
{
    if (m_store.Save(basket)) return true;
    // A basket that was never written has no path yet, so the message names the default path made
    // from its name.
    const QString path = basket.Path.isEmpty() ? BasketFile::DefaultPath(basket.Name) : basket.Path;
    ShowMessageBox(this, LoadResString(IdsBasketCannotWrite).replace(QLatin1String("%s"), path),
                   LoadResString(IdsBasketCaption), MB_OK | MB_ICONERROR);
    return false;
}

// Sends one request with the first symbol ahead of the others; the callback sets the fundamental
// data flag on the request. The same call with subscribe false ends the subscriptions.
void CBasketFrame::SubscribeQuotes(const QString& first, const QStringList& symbols, bool subscribe)
{
    SendLevelOneRequest(QStringList(first) + symbols, subscribe,
                        [](CQuoteRqstMsg& request) { request.m_FundamentalData = 1; });
}

int CBasketFrame::RoundLot() const
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The leading number of the setting's text ("100 lots" is a lot of 100).
    const int lot = store ? Wire::ToInt(store->m_BasketRound) : 100;
    // The result is at least 1, so it can serve as a divisor: a setting that reads as 0 or less
    // gives 1, and a missing settings store gives 100.
    return lot > 0 ? lot : 1;
}

// ------------------------------------------------------------------------------ commands

void CBasketFrame::NewBasket()
{
    CBasketTemplatesDlg dlg(*this);
    DoModalDialog(dlg);
    if (m_top) m_top->Refresh();
}

void CBasketFrame::EditBasket(CTemplate* basket)
{
    // The menu command passes the selected basket, which is null when nothing is selected.
    if (!basket) return;
    CBasketTemplatesDlg dlg(*this);
    dlg.m_edited = basket;
    DoModalDialog(dlg);
    if (m_top) m_top->Refresh();
}

void CBasketFrame::LoadBasket()
{
    CFileDialog dlg(true, BasketFile::Extension.toString(), BasketFile::Folder.toString() + u'/',
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsBasketFileFilter), this);
    if (dlg.DoModal() != IDOK) return;
    LoadBasketFile(dlg.GetPathName());
}

void CBasketFrame::ExportBasket()
{
    const CTemplate* basket = m_top ? m_top->GetSelectedBasket() : nullptr;
    if (!basket) return;
    CFileDialog dlg(
        false, BasketFile::ExportExtension.toString(),
        BasketFile::Folder.toString() + u'/' + basket->Name + BasketFile::ExportExtension.toString(),
        OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsBasketExportFilter), this);
    if (dlg.DoModal() != IDOK) return;
    // Export takes the definition as const, so its own path stays the one that later saves use.
    // The dialog has already asked about overwriting.
    if (!m_store.Export(*basket, dlg.GetPathName()))
        ShowMessageBox(this, LoadResString(IdsBasketCannotWrite).replace(QLatin1String("%s"), dlg.GetPathName()),
                       LoadResString(IdsBasketCaption), MB_OK | MB_ICONWARNING);
}

void CBasketFrame::RemoveBasket()
{
    CTemplate* basket = m_top ? m_top->GetSelectedBasket() : nullptr;
    if (!basket) return;
    const QString name = basket->Name;
    if (ShowMessageBox(this, LoadResString(IdsBasketRemoveAsk).replace(QLatin1String("%s"), name),
                       LoadResString(IdsBasketRecIdCaption), MB_YESNO) != IDYES)
        return;
    // Must come before the removal, while the store still holds the basket. The removed definition
    // is then kept in a local until the function ends, so it outlives both refreshes and anything
    // in the panes that still points to it.
    m_top->ReleaseSymbolRefs(basket);
    // The file stays.
    std::unique_ptr<CTemplate> removed = m_store.Remove(name);
    m_top->Refresh();
    m_mid->Refresh();
}

void CBasketFrame::RunSettings()
{
    if (!m_top || !m_mid || !m_bot) return;
    CBasketSettingsDlg dlg(*this);
    dlg.m_font = m_font;
    dlg.m_useStartup = m_useStartupBaskets;
    dlg.m_startup = m_startupBaskets;
    // The dialog works on copies, so leaving it without OK changes neither the members nor the
    // panes.
    if (DoModalDialog(dlg) != IDOK) return;
    m_useStartupBaskets = dlg.m_useStartup;
    m_startupBaskets = dlg.m_startup;
    m_font = dlg.m_font;
    // Reads m_font, so it has to follow the assignment above.
    UpdateGridRowHeights();
    // Takes over widths only, matched by column id. The pane's own set and order of columns stay,
    // and a chosen column the pane does not have is ignored.
    auto apply = [](auto& pane, const GridPane::Columns& chosen) {
        GridPane::Columns columns = pane.GetColumns();
        for (CJuxColumn& c : columns)
            for (const CJuxColumn& d : chosen)
                if (d.m_nId == c.m_nId) c.m_nWidth = d.m_nWidth;
        pane.SetupColumns(columns);
    };
    apply(*m_top, dlg.m_topColumns);
    apply(*m_mid, dlg.m_midColumns);
    apply(*m_bot, dlg.m_botColumns);
    m_top->Refresh();
    m_mid->Refresh();
    m_bot->Refresh();
    // Saves twice: into the window's own section, then into the defaults for new windows. The
    // second call returns at once when there is no default section to write for this window.
    SaveSettings(false);
    SaveSettings(true);
}

void CBasketFrame::BuildWindowPopup(CMenu& popup) const
{
    CMenu bar;
    if (!bar.LoadMenu(IdrBasketMenu)) return;
    // The submenus are taken by position, so the menu resource must keep the actions first and the
    // view second.
    if (CMenu* actions = bar.GetSubMenu(0))
        popup.AppendMenu(MF_POPUP, UINT_PTR(actions), LoadResString(IdsBasketActions));
    popup.AppendMenu(MF_SEPARATOR);
    if (CMenu* view = bar.GetSubMenu(1)) popup.AppendMenu(MF_POPUP, UINT_PTR(view), LoadResString(IdsBasketView));
    popup.AppendMenu(MF_SEPARATOR);
    AppendSystemPopup(popup, {IdsBasketRestore, IdsBasketMove, IdsBasketSize, IdsBasketMinimize, IdsBasketMaximize,
                              IdsBasketClose, IdsBasketSystem});
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_WINDOW_EXIT, LoadResString(IdsBasketExit));
    popup.AppendMenu(MF_STRING, ID_APP_EXIT, LoadResString(IdsBasketExitAll));
}

void CBasketFrame::MapCommands()
{
    MapCommand(IdcBasketNew, [this] { NewBasket(); });
    MapCommand(IdcBasketEdit, [this] {
        if (m_top) EditBasket(m_top->GetSelectedBasket());
    });
    MapCommand(IdcBasketLoad, [this] { LoadBasket(); });
    MapCommand(IdcBasketExport, [this] { ExportBasket(); });
    MapCommand(IdcBasketRemove, [this] { RemoveBasket(); });
    // These three commands act on the selected basket and are greyed without one. The handlers
    // test the selection again, since a command can also arrive by another way than the menu.
    for (UINT id : {UINT(IdcBasketEdit), UINT(IdcBasketExport), UINT(IdcBasketRemove)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_top && m_top->HasSelection()); });
    MapCommand(IdcBasketSettings, [this] { RunSettings(); });
    MapBarCommands(IdcBasketMenuBar);
}

// --------------------------------------------------------------------------- server data

QString CBasketFrame::StationName() const
{
    return OrderEntryWindowOps().OriginTraderId(true);
}

// Builds the same two requests for both directions, so what is registered in InitFrame is exactly
// what is withdrawn at closing. Without a window manager neither is sent.
void CBasketFrame::RegisterForUpdates(bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    RegisterForAccounts(*this, {int(MsgTypes::OrderUpdateMsg), int(MsgTypes::TradeUpdateMsg)}, registering);
    CRegisterMsg baskets;
    baskets.m_Registering = registering ? 1 : 0;
    baskets.AddMsgType(int(MsgTypes::BasketUpdateMsg));
    baskets.AddObject(StationRights().m_cmdInfo.m_strPid + QStringLiteral("-S"));
    manager->SendRegisterRequest(baskets, this);
}

void CBasketFrame::RequestBasketList()
{
    CBasketListRqstMsg request;
    request.m_Date = Today();
    request.m_Station = StationName();
    request.m_SourceThreadId = ReceiverId();
    OrderEntryWindowOps().SendToServer(request);
}

void CBasketFrame::RequestBasketOrderList(qint32 basketRecordId)
{
    CBasketOrderListRqstMsg request;
    request.m_Station = StationName();
    request.m_BasketRecordId = basketRecordId;
    request.m_SourceThreadId = ReceiverId();
    OrderEntryWindowOps().SendToServer(request);
}

void CBasketFrame::RequestOldBasketOrders()
{
    const QString today = Today();
    for (const auto& [id, data] : m_midMap) {
        const QString& time = data->basket.m_Time;
        // A time longer than eight characters is cut to its date part; a shorter one is compared
        // whole. Today's baskets are skipped because their orders are found in the cache.
        const QString date = time.size() > 8 ? time.left(8) : time;
        if (date == today || m_requestedOrderLists.contains(id)) continue;
        // Marked before sending, so a basket is asked for once although this method runs again
        // after each basket list reply. OnStartupComplete empties the set and so allows a new
        // request.
        m_requestedOrderLists.insert(id);
        RequestBasketOrderList(id);
    }
}

bool CBasketFrame::SendBasketCancel(qint32 basketRecordId, bool reverse)
{
    CBasketOrderMsg cancel;
    cancel.AddMsgReason(reverse ? MsgReasons::CancelReverse : MsgReasons::Cancel);
    cancel.m_RecordId = basketRecordId;
    // The record id identifies the basket; the name is added only when the window knows the
    // record, and an unknown id is still sent.
    if (const auto it = m_midMap.find(basketRecordId); it != m_midMap.end())
        cancel.m_BasketName = it->second->basket.m_BasketName;
    COrderEntryWindowOps::COrigin origin;
    // If the origin cannot be stamped, nothing is sent and the caller gets false.
    if (!OrderEntryWindowOps().StampOrigin(cancel, origin, true)) return false;
    cancel.m_OriginPid = origin.pid;
    cancel.m_OriginHostName = origin.hostName;
    cancel.m_OriginIp = origin.ip;
    cancel.m_SourceThreadId = ReceiverId();
    return OrderEntryWindowOps().SendToServer(cancel);
}

CBasketMidData* CBasketFrame::TakeBasket(const CBasketFields& fields)
{
    if (const auto it = m_midMap.find(fields.m_RecordId); it != m_midMap.end()) {
        // Only the server's fields are replaced, so the index and sums that the middle pane
        // computed stay in the entry.
        it->second->basket = fields;
        return it->second;
    }
    auto data = std::make_unique<CBasketMidData>();
    data->basket = fields;
    // The raw pointer stays valid when the list grows, since that moves the unique_ptrs and not
    // the entries. Names are counted for new records only: two records with one name give 2, and
    // repeated updates of either leave it at 2.
    CBasketMidData* kept = data.get();
    m_midList.push_back(std::move(data));
    m_midMap[fields.m_RecordId] = kept;
    ++m_nameCounts[fields.m_BasketName];
    return kept;
}

CBasketBotData* CBasketFrame::TakeOrder(qint32 recordId, COrderUpdateItem* copy, qint32 basketRecordId)
{
    if (const auto it = m_botMap.find(recordId); it != m_botMap.end()) {
        // A null copy means "look in the cache" and never wipes a copy that is already there.
        if (copy) it->second->copy = copy;
        return it->second;
    }
    auto data = std::make_unique<CBasketBotData>();
    data->recordId = recordId;
    data->copy = copy;
    CBasketBotData* kept = data.get();
    m_botList.push_back(std::move(data));
    m_botMap[recordId] = kept;
    // Reached only for a new record id, so an order that comes from the cache and again as an
    // update counts once for its basket.
    ++m_basketOrderCounts[basketRecordId];
    return kept;
}

void CBasketFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    if (!m_mid || !m_bot) return;
    switch (msg.GetType()) {
    case MsgTypes::BasketUpdateMsg:
        if (auto* update = dynamic_cast<CBasketUpdateMsg*>(&msg)) {
            TakeBasket(*update);
            m_quoteSymbols.insert(update->m_Index);
            m_mid->RecordOpenQty(*update);
        }
        break;
    case MsgTypes::OrderUpdateMsg: {
        const auto& update = static_cast<const COrderUpdateMsg&>(msg);
        const auto* record = static_cast<const COrderUpdateItem*>(item);
        // Orders without a basket record id do not belong to a sent basket and are ignored here.
        if (update.m_BasketRecordId <= 0) break;
        // No copy is passed: the entry finds its record in the cache by id each time it is needed.
        TakeOrder(update.m_RecordId, nullptr, update.m_BasketRecordId);
        m_quoteSymbols.insert(update.m_Sym);
        if (record) m_bot->RecordOpenQty(*record);
        // Only marked, so a burst of order updates costs one redraw at the next 250 ms step.
        m_mid->MarkDirty();
        break;
    }
    case MsgTypes::QuoteMsg:
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg)) m_mid->OnQuoteSymbol(quote->m_Symbol);
        break;
    default: break;
    }
}

void CBasketFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_mid || !m_bot) return;
    switch (msg.GetType()) {
    case MsgTypes::BasketListRplyMsg:
        if (auto* reply = dynamic_cast<CBasketListRplyMsg*>(&msg)) {
            QStringList indexes;
            for (const auto& basket : reply->m_BasketList) {
                if (!basket) continue;
                TakeBasket(*basket);
                // Each index is requested once: three new baskets on the same index add one entry
                // to the request.
                if (!m_quoteSymbols.contains(basket->m_Index)) {
                    m_quoteSymbols.insert(basket->m_Index);
                    indexes << basket->m_Index;
                }
                m_mid->RecordOpenQty(*basket);
            }
            SubscribeQuotes(QString(), indexes, true);
            // The order list may have been complete before the baskets arrived, when there was
            // nothing yet to request old orders for. Running the step again is harmless, as
            // TakeOrder and m_requestedOrderLists both skip what is known.
            if (GlobalCache().Lists().m_orderListComplete[0]) OnOrderListLoaded('E');
        }
        break;
    case MsgTypes::BasketOrderListRplyMsg:
        if (auto* reply = dynamic_cast<CBasketOrderListRplyMsg*>(&msg)) {
            for (const auto& order : reply->m_OrderUpdateList) {
                // Orders in the cache are left to the cache, whose record would win in Order()
                // anyway. Only the others need a copy of their own.
                if (!order || GlobalCache().FindOrder(order->m_RecordId)) continue;
                auto copy = std::make_unique<COrderUpdateItem>(*order);
                TakeOrder(copy->m_RecordId, copy.get(), copy->m_BasketRecordId);
                m_quoteSymbols.insert(copy->m_Sym);
                m_bot->RecordOpenQty(*copy);
                // Moving the unique_ptr into the list does not move the order, so the pointer
                // given to TakeOrder above stays valid.
                m_orderCopies.push_back(std::move(copy));
            }
            m_mid->Refresh();
        }
        break;
    case MsgTypes::QuoteRplyMsg:
        if (auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg))
            if (CQuoteItem* q = reply->GetFirstItem()) m_mid->OnQuoteSymbol(q->m_Symbol);
        break;
    default: break;
    }
}

void CBasketFrame::CollectCachedOrders()
{
    const CBaseCache::COrderMap* orders = GlobalCache().GetOrderMap('E');
    if (!orders) return;
    for (const auto& [key, order] : *orders) {
        if (!order || order->m_BasketRecordId <= 0) continue;
        TakeOrder(order->m_RecordId, nullptr, order->m_BasketRecordId);
        m_quoteSymbols.insert(order->m_Sym);
        m_bot->RecordOpenQty(*order);
    }
}

void CBasketFrame::OnOrderListLoaded(char instrument)
{
    if (instrument != 'E' || !m_mid || !m_bot) return;
    // The cached orders come first, then the requests for baskets of other days, and one refresh
    // shows the result.
    CollectCachedOrders();
    RequestOldBasketOrders();
    m_mid->Refresh();
}

void CBasketFrame::OnAccountListComplete()
{
    // The orders are looked up by record id each time: nothing points into the old records.
    if (m_bot) m_bot->MarkDirty();
}

void CBasketFrame::OnStartupComplete()
{
    if (!m_mid || !m_bot) return;
    m_quoteSymbols.clear();
    m_nameCounts.clear();
    m_basketOrderCounts.clear();
    m_requestedOrderLists.clear();
    // The maps are emptied before the lists that own the entries, so no map ever points to a freed
    // entry. The refreshes below then drop the old rows, and the new request refills everything
    // through OnRequestReply.
    m_midMap.clear();
    m_botMap.clear();
    m_midList.clear();
    m_botList.clear();
    m_mid->m_openQty.clear();
    m_bot->m_openQty.clear();
    m_mid->Refresh();
    m_bot->Refresh();
    RequestBasketList();
}

void CBasketFrame::OnOrderSettingsChanged(int, const QString&)
{
    if (!m_top) return;
    m_top->FillDestinations();
    LoadSettings();
}

void CBasketFrame::OnTick125ms()
{
    if (m_bot) m_bot->RefreshIfDirty();
    // The flag flips on every tick, so the 250 ms step runs on the first, third, fifth tick and so
    // on. The bottom pane is checked on each tick, the middle one on every second.
    m_tick250 = !m_tick250;
    if (m_tick250) OnTick250ms();
}

void CBasketFrame::OnTick250ms()
{
    if (!m_mid) return;
    m_mid->RefreshIfDirty();
    m_mid->RefreshIndexIfDirty();
}

void CBasketFrame::OnTick2s()
{
    if (m_top) m_top->OnPeriodicRefresh();
}

// ------------------------------------------------------------------------------ settings

void CBasketFrame::LoadSettings()
{
    const QString file = BasketDesktopFile();
    const QString& s = m_strSection;
    // The common keys are read only when a window is restored from its own section; the template
    // section has none, as SaveSettings does not write them there.
    if (m_bRestoring && !IsTemplateSection()) ReadCommonKeys(file);
    if (!m_top || !m_mid || !m_bot) return;
    m_top->ApplyPriceSteps();
    // The program's list font when the section keeps none.
    LOGFONTW lf;
    // Starts from the grid's current font, which stays in use when the section has no saved one.
    QFont font = m_top->Grid().GetFont();
    if (CSettingsStore::ReadSkinFont(s, file, lf, LOGPIXELSY_DEFAULT, QStringLiteral("Font"))) {
        font = FontFromLogFont(lf);
        // A negative height is the character height in pixels, turned into points here: -16 at 96
        // pixels per inch gives 12. The result is held at 1 or more because Qt rejects a point
        // size of zero or less.
        if (lf.lfHeight < 0) font.setPointSize(std::max(1, int(std::lround(-lf.lfHeight * 72.0 / LOGPIXELSY_DEFAULT))));
    }
    m_font = font;
    UpdateGridRowHeights();
    m_startupBaskets = SplitPaths(Ini::ReadString(s, QStringLiteral("StartupBaskets"), QString(), file));
    m_shutdownBaskets = SplitPaths(Ini::ReadString(s, QStringLiteral("ShutdownBaskets"), QString(), file));
    m_useStartupBaskets = Ini::ReadInt(s, QStringLiteral("UseStartupBaskets"), 0, file) != 0;
    m_top->SetupColumns(GridPane::ReadColumns(s, QStringLiteral("TopCols"), QStringLiteral("TopWidths"), file,
                                              std::vector<int>(CBasketTopView::ColumnCount, 70)));
    m_mid->ReadSettings(s, file);
    m_bot->ReadSettings(s, file);
}

void CBasketFrame::UpdateGridRowHeights()
{
    if (!m_top || !m_mid || !m_bot) return;
    for (CGridCtrl* grid : {&m_top->Grid(), &m_mid->Grid(), &m_bot->Grid()}) {
        // The grids' font, in the panes' colours.
        grid->UseDarkLook(m_font);
        grid->SetDefaultColours(GridPane::TextColour, GridPane::EvenBack);
        // A font 16 pixels high gives rows of 20 and a heading of 28 (20 * 144 / 100, rounded
        // down).
        const int h = QFontMetrics(m_font).height() + 4;
        grid->SetDefaultRowHeight(h);
        grid->SetHeaderRowHeight(h * 144 / 100);
        // Row 0 is the heading and has its height already. Rows of height zero are left alone, as
        // setting a height would make them visible again.
        for (int row = 1; row < grid->GetRowCount(); ++row)
            if (grid->GetRowHeight(row) > 0) grid->SetRowHeight(row, h);
    }
}

void CBasketFrame::SaveSettings(bool toDefault)
{
    const QString target = SaveTarget(toDefault);
    if (toDefault && target.isEmpty()) return;
    // s below refers to m_strSection itself, so everything written until the last line goes to the
    // target section. Code added in between must not return early, or the window would keep the
    // wrong section name.
    const QString own = std::exchange(m_strSection, target);
    const QString file = BasketDesktopFile();
    const QString& s = m_strSection;
    WriteBarsAndPlacement(s, file);
    if (!IsTemplateSection()) WriteCommonKeys(file);
    CSettingsStore::WriteSkinFont(s, file, LogFontFromFont(m_font), LOGPIXELSY_DEFAULT, QStringLiteral("Font"));
    Ini::WriteString(s, QStringLiteral("StartupBaskets"), JoinPaths(m_startupBaskets), file);
    Ini::WriteString(s, QStringLiteral("UseStartupBaskets"),
                     m_useStartupBaskets ? QStringLiteral("1") : QStringLiteral("0"), file);
    // Records the baskets now in the store for the next opening. One that has no path yet adds
    // only a comma, which SplitPaths skips when reading.
    QStringList loaded;
    for (const auto& basket : m_store.Templates())
        loaded << basket->Path;
    Ini::WriteString(s, QStringLiteral("ShutdownBaskets"), JoinPaths(loaded), file);
    // The panes are missing when the window failed to open; the columns saved earlier are then
    // left as they are.
    if (m_top && m_mid && m_bot) {
        m_top->SaveColumns(s, file);
        m_mid->SaveSettings(s, file);
        m_bot->SaveSettings(s, file);
    }
    m_strSection = own;
}

void CBasketFrame::SavePlacement()
{
    const QString file = BasketDesktopFile();
    // An empty position text is not written, so the last saved position survives.
    if (const QString pos = WindowPosText(); !pos.isEmpty())
        Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, file);
    // The keys must match those OnCreate reads for the pane heights.
    const std::pair<const char*, CWnd*> panes[] = {{"TopSize", m_top}, {"MidSize", m_mid}, {"BotSize", m_bot}};
    for (const auto& [key, pane] : panes)
        if (pane) Ini::WriteString(m_strSection, QString::fromLatin1(key), PaneSizeText(*pane), file);
}

void CBasketFrame::CloseWithoutSaving()
{
    // The registration is withdrawn before the base class closes the window, as OnClosing does on
    // the other way out.
    RegisterForUpdates(false);
    CBaseFrame::CloseWithoutSaving();
}
