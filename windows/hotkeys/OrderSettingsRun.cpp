// The "Settings..." run: build the sheet and its pages, copy in, show, ask, save, tell.
#include "windows/hotkeys/OrderSettingsRun.h"

#include <QFile>
#include <optional>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/GsGeneralPg.h"
#include "app/settings/GsNotifPg.h"
#include "app/settings/GsQuotesPg.h"
#include "app/settings/PriceTypesPg.h"
#include "app/shell/OrvixView.h"
#include "core/cache/AutomationHost.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayNames.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/BasketPg.h"
#include "windows/hotkeys/FoePg.h"
#include "windows/hotkeys/GenOesPage.h"
#include "windows/hotkeys/HotkeysPage.h"
#include "windows/hotkeys/LevelOnePg.h"
#include "windows/hotkeys/LevelTwoPg.h"
#include "windows/hotkeys/MessagesPage.h"
#include "windows/hotkeys/MiscOesPage.h"
#include "windows/hotkeys/OeSettingsSheet.h"
#include "windows/hotkeys/OesDestPg.h"
#include "windows/hotkeys/OesKeyboardPg.h"
#include "windows/hotkeys/OesListingExchPg.h"
#include "windows/hotkeys/OesQuickKeysPg.h"
#include "windows/hotkeys/OptionsOePg.h"
#include "windows/hotkeys/QuickOePage.h"

namespace OrderSettingsRun {
namespace {
// The Hot Keys page's working copy of the hot-key file.
const QString HotKeyWorkingFile = QStringLiteral("$JuxHotKey.tmp");

QString TextOr(unsigned id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// All eighteen pages, built for every run whether or not they are shown.
struct CPages {
    explicit CPages(bool futuresOeFlag) : futuresOe(futuresOeFlag) {}
    CGsGeneralPg general;
    CGsQuotesPg quotes;
    CGsNotifPg notifications;
    CGenOesPage equities;
    CHotkeysPage hotKeys;
    COesListingExchPg listingExchanges;
    COesDestPg destinations;
    CPriceTypesPg priceTypes;
    CLevelOnePg levelOne;
    CLevelTwoPg levelTwo;
    CFoePg futuresOe;
    COptionsOePg optionsOe;
    CBasketPg basket;
    CQuickOePage quickOe;
    COesQuickKeysPg quickKeys;
    COesKeyboardPg keyboard;
    CMessagesPage messages;
    CMiscOesPage misc;
};

// The profit-and-loss choices whose change makes the cache rebuild the account totals.
struct CPnlChoices {
    int unrealPrice, unrealOpt, oppDailyPnl;
    bool useClosePrice, unrealNoQuote;
    explicit CPnlChoices(const CSettingsStore& s)
        : unrealPrice(s.m_UnrealPrice), unrealOpt(s.m_UnrealOpt), oppDailyPnl(s.m_OppDailyPnl),
          useClosePrice(s.m_UseClosePrice), unrealNoQuote(s.m_UnrealNoQuote)
    {
    }
    bool operator==(const CPnlChoices&) const = default;
};

// The working copy goes whatever the outcome.
struct CWorkingFileRemover {
    ~CWorkingFileRemover() { QFile::remove(HotKeyWorkingFile); }
};
} // namespace

Propagation AskPropagation(bool propagateTicked, const CSettingsStore::COrderDefaults& before,
                           const CSettingsStore::COrderDefaults& after, bool futures)
{
    if (!propagateTicked) return Propagation::Save;
    const QString text = CSettingsStore::BuildPropagationText(before, after, futures);
    if (text.isEmpty()) return Propagation::Save;
    const int answer =
        PlatformMessageBox(CWnd::GetMainWnd(), text, TextOr(TextPropagationCaption, "Propagation Confirmation"),
                           MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) return Propagation::SaveAndPropagate;
    if (answer == IDNO) return Propagation::Save;
    return Propagation::Cancel;
}

void Run(CSettingsStore& store)
{
    CWorkingFileRemover removeWorkingFile;
    const CStationRights& g = StationRights();
    const bool futures = g.CanTradeFutures();
    const bool options = g.CanTradeOptions();
    const bool manager = g.m_cmdInfo.m_bMgr;
    const bool listOe = g.m_cmdInfo.m_bListOe;

    // Build: the sheet, the pages (the futures page on the dialog of the station's flag) and
    // the message of the tree's nodes. The starting layout is the General page's: it reads it
    // from the store's section of the values file.
    COeSettingsSheet sheet(ResFormat(TextOr(TextCaption, "%s Settings"), CDisplayNames::GetProductTitle()), nullptr, 0);
    CPages pages(g.m_stationCfg.HasFuturesOeFlag());
    sheet.SetEmptyPageText(TextOr(TextSelectSubcategory, COeSettingsSheet::EmptyPageText));

    sheet.AddPage(&pages.general);
    sheet.AddPage(&pages.quotes);
    sheet.AddPage(&pages.notifications);
    sheet.AddPage(&pages.equities);
    sheet.AddPage(&pages.hotKeys);
    sheet.AddPage(&pages.listingExchanges);
    sheet.AddPage(&pages.destinations);
    sheet.AddPage(&pages.priceTypes);
    sheet.AddPage(&pages.levelOne);
    sheet.AddPage(&pages.levelTwo);
    if (futures) sheet.AddPage(&pages.futuresOe);
    if (options) sheet.AddPage(&pages.optionsOe);
    if (!manager) sheet.AddPage(&pages.basket);
    sheet.AddPage(&pages.quickOe);
    if (listOe) sheet.AddPage(&pages.quickKeys);
    sheet.AddPage(&pages.keyboard);
    sheet.AddPage(&pages.messages);
    sheet.AddPage(&pages.misc);

    // Copy in: every page, shown or not; the futures and options pages only when allowed.
    CBaseCache& cache = GlobalCache();
    pages.general.LoadFrom(store);
    pages.quotes.LoadFrom(store, cache);
    pages.notifications.LoadFrom(store);
    pages.equities.LoadFrom(store);
    pages.hotKeys.LoadFrom(store);
    pages.listingExchanges.LoadFrom(store, cache);
    pages.destinations.LoadFrom(store, cache);
    pages.priceTypes.LoadFrom(store);
    pages.levelOne.LoadFrom(store);
    pages.levelTwo.LoadFrom(store);
    if (futures) pages.futuresOe.LoadFrom(store);
    if (options) pages.optionsOe.LoadFrom(store);
    pages.basket.LoadFrom(store);
    pages.quickOe.LoadFrom(store);
    pages.quickKeys.LoadFrom(store);
    pages.keyboard.LoadFrom(store);
    pages.messages.LoadFrom(store);
    pages.misc.LoadFrom(store);

    // Nothing is written while the sheet is up (its Apply stays grey). After OK: the pages' values
    // into the store and the files, then every window is told; nothing when the trader cancels
    // the propagation question.
    const auto write = [&] {
        // The order defaults as the Equities and Futures pages showed them when the sheet opened,
        // and as they hold them after OK.
        CSettingsStore::COrderDefaults before = pages.equities.Snapshot();
        CSettingsStore::COrderDefaults after = pages.equities.Current();
        before.futuresQty = futures ? pages.futuresOe.DefQtySnapshot() : 0;
        after.futuresQty = futures ? pages.futuresOe.DefQty() : 0;
        const Propagation choice = AskPropagation(pages.equities.m_bPropagate, before, after, futures);
        if (choice == Propagation::Cancel) return;

        // Save the order-entry pages in the run's order. Their keys go into each settings file in
        // one rewrite; the batches end before the General page, whose messages wait for the user.
        std::optional<Ini::Batch> desktopBatch(std::in_place, SettingsFiles().m_desktopFile);
        std::optional<Ini::Batch> globalBatch(std::in_place, store.m_globalIni);
        pages.equities.SaveTo(store);
        pages.hotKeys.SaveTo(store);
        if (pages.hotKeys.ChangedHotKeys()) {
            pages.hotKeys.CommitFile();
            GlobalHotKeyTable().Load();
        }
        COrvixView::ReloadHotKeys(store.m_HotKeysEnable);
        pages.levelOne.SaveTo(store);
        pages.levelTwo.SaveTo(store);
        if (futures) pages.futuresOe.SaveTo(store);
        if (options) pages.optionsOe.SaveTo(store);
        pages.basket.SaveTo(store);
        pages.quickOe.SaveTo(store);
        pages.priceTypes.SaveTo(store);
        pages.quickKeys.SaveTo(store);
        pages.messages.SaveTo(store);
        pages.misc.SaveTo(store);
        pages.keyboard.SaveTo(store);
        // Destinations and listing exchanges: into the cache and their files.
        pages.destinations.SaveTo(store, cache);
        pages.listingExchanges.SaveTo(store, cache);

        // The general pages: Notifications, Quotes, General (which also writes "StartingLayout").
        const CPnlChoices pnlBefore(store);
        pages.notifications.SaveTo(store);
        pages.quotes.SaveTo(store, cache);
        globalBatch.reset();
        desktopBatch.reset();
        pages.general.SaveTo(store);
        if (!(CPnlChoices(store) == pnlBefore)) {
            store.ReapplyToGlobal();
            cache.RebuildAccountTotals();
        }
        if (pages.quotes.AxCombineQuotesChanged()) GlobalAutomationHost().EmptyCombinedQuotes();

        // Tell the satellites and every window.
        const QString mask = choice == Propagation::SaveAndPropagate
                                 ? CSettingsStore::BuildPropagationMask(before, after, futures)
                                 : QString();
        if (CWindowManager* windows = CWindowManager::Get()) windows->BroadcastOrderSettingsChanged(0, mask);
    };
    if (DoModalSheet(sheet) != IDOK) return;
    write();
}
} // namespace OrderSettingsRun
