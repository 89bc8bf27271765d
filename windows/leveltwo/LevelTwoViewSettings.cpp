// The Level II view's settings: the record read from and written to the frame's section, handed
// to the book and to the grids.
#include "windows/leveltwo/LevelTwoView.h"

#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"

namespace {
// The pointer can be null, so callers here test it before reading a flag from it or hand it on as
// it is. A flag read as "store && store->x" is false when there is no store.
const CSettingsStore* L2ViewStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}
} // namespace

// Brings the settings record up to date, then pushes it to the book, the grids and the order entry
// controls. Defaults picked by a non-zero mask are copied in first, so Load or Derive works on a
// record that already holds them. With fromFile false the section is not read through Load.
void CLevelTwoView::LoadSettings(bool fromFile, int mask)
{
    if (!m_frame) return;
    if (mask && L2ViewStore()) m_settings.CopyGlobalDefaults(*L2ViewStore(), mask);
    // A change of the order settings keeps what the window changed since its last save.
    if (fromFile)
        m_settings.Load(m_frame->m_strSection, L2ViewStore());
    else
        m_settings.Derive(L2ViewStore());
    // The flag is set before the toggles, so a file load started from inside one of them would
    // skip this block. A template section leaves the flag unset.
    if (fromFile && !m_bWindowKeysRead && !m_frame->IsTemplateSection()) {
        m_bWindowKeysRead = true; // the window's own state, once: later loads are of settings only
        const QString desktop = SettingsFiles().m_desktopFile;
        // A missing key reads as an empty string, and toInt makes that 0, hence off. " 1 " and "2"
        // both count as on, while "yes" counts as off.
        const auto flag = [&](const char* key) {
            return Ini::ReadString(m_frame->m_strSection, QLatin1String(key), {}, desktop).trimmed().toInt() != 0;
        };
        // These calls flip a state, so each is made only when the saved state is on and the
        // present one is off. A saved 0 does not switch off something already on.
        if (flag("LinkTarget") && !m_frame->m_bLinkTarget) m_frame->ToggleLinkTarget();
        if (flag("QuickOeMode") && !m_bQuickEntry) ToggleEntryMode();
    }
    ApplyBookSettings();
    ApplyGridFont();
    RebuildGrids(DefaultLines);
    ApplyScrollBars();
    EnableToolTips(m_settings.m_bToolTips);
    if (m_frame->OrderEntryBar().IsCreated()) m_frame->OrderEntryBar().m_price.GetEdit().SetOptionFlag(true);
    ApplyPriceSteps(CurrentSymbol());
    ApplyQuantitySteps(CurrentSymbol());
    m_bAutoSizePending = true;
    m_frame->m_bBookChanged = true;
}

// Builds a fresh record for the book and replaces the old one whole. A field added to
// CL2BookSettings must be assigned here too, or each call puts it back to its initial value.
void CLevelTwoView::ApplyBookSettings()
{
    const CSettingsStore* store = L2ViewStore();
    const CL2ViewSettings& s = m_settings;
    CL2BookSettings b;
    b.precision = s.m_nPrecision;
    b.roundBidAskPrice = store && store->m_L2RoundBidAskPrice;
    b.filterOddLot = s.m_nFilterOddLot != 0;
    b.secondSort = s.m_bSecondSort;
    b.includeOrders = s.m_bIncludeOrders;
    b.displayOrderAcct = s.m_bDisplayOrderAcct;
    b.traderOrders = store && store->m_L2TraderOrders;
    b.traderId = StationRights().m_cmdInfo.m_strPid;
    b.entireBook = s.m_bEntireBook;
    b.showLevel2 = s.m_bShowLevel2;
    b.selectEcns = s.m_bSelectEcns;
    b.removeEcns = s.m_bFilterHides;
    for (const QString& maker : s.m_setFilter)
        b.makerFilter.insert(maker);
    b.showScroll = s.m_bShowScroll;
    b.bookArca = s.m_bBookArca;
    b.bookBats = s.m_bBookBats;
    b.bookAttn = s.m_bBookAttn;
    b.bookNoci = s.m_bBookNoci;
    b.bookAmex = s.m_bBookAmex;
    b.bookNyse = s.m_bBookNyse;
    b.totalView = s.m_bTotalView;
    const CL2ViewSettings::LevelColours levels = s.Levels();
    b.levelBack = levels.back;
    b.levelText = levels.text;
    b.themeBack = levels.markerBack;
    b.themeText = levels.markerText;
    b.hiliteSpecEcn = s.m_bHiliteSpecEcn;
    b.ecnHilite = s.m_nEcnHilite;
    b.hiliteOrders = s.m_bHiliteOrders;
    b.showSeconds = s.m_bShowSeconds;
    b.gridLines = s.m_bGridLines;
    b.sizeHundreds = store && store->m_SizeHundreds;
    b.fullBrazil = store && store->m_L2FullBrazil;
    // These two values come from the book, not from the view's settings. They are copied from its
    // present settings before SetSettings, which would otherwise overwrite them with the fresh
    // record's values.
    b.brazilSymbol = m_book->Settings().brazilSymbol;
    b.brazilSummary = m_book->Settings().brazilSummary;
    b.roundMixedLots = store && store->m_L2RoundMixedLots;
    b.specEcnBack = s.m_crSpecEcnBack;
    b.specEcnText = s.m_crSpecEcnText;
    b.orderBack = s.m_crOrderBack;
    b.orderText = s.m_crOrderText;
    b.stpBack = s.m_crStpBack;
    b.stpText = s.m_crStpText;
    b.svrStpBack = s.m_crSvrStpBack;
    b.svrStpText = s.m_crSvrStpText;
    for (auto it = s.m_mapMakerColors.cbegin(); it != s.m_mapMakerColors.cend(); ++it)
        b.makerColours[it.key()] = {it.value().first, it.value().second};
    // The new settings go in before the rules are applied, so ApplyBookRules runs with the book
    // already holding them.
    m_book->SetSettings(b);
    ApplyBookRules();
    m_bDisplayOpenBidAsk = store && store->m_L2DisplayOpenBidAsk;
    if (m_frame) m_frame->m_bRoundBidAskPrice = b.roundBidAskPrice;
    // Lines without a book line show the dark theme's window.
    for (CGridCtrl* grid : {m_bidGrid, m_askGrid})
        if (grid) {
            // The three colour bytes are equal, 0x18 or 24 each, so this is the same dark grey
            // whether read as RGB or BGR.
            grid->SetDefaultColours(s.m_crTable[CL2ViewSettings::TextIndex], 0x181818);
            grid->SetTitleTips(CSettingsStore::CurrentOrDefaults().m_L2TextTips);
        }
    if (m_frame) m_frame->BboBar().RepaintAll();
}

// Writes the record and the window's state under the frame's section, and does nothing if that
// section has no name. Settings go to the section's file, while the link and entry mode flags go
// to the desktop file, where LoadSettings looks for them.
void CLevelTwoView::SaveSettings(bool unsubscribe)
{
    if (!m_frame || m_frame->m_strSection.isEmpty()) return;
    // The grids' present columns are pulled into the record first; otherwise Save would write the
    // columns it held before.
    GetColumns(false, m_settings.m_bidColumns);
    GetColumns(true, m_settings.m_askColumns);
    m_settings.Save(m_frame->m_strSection, L2ViewStore(), CurrentSymbol());
    const QString file = m_frame->SectionFile();
    // The mode is written for older readers; a load always starts in mode 5.
    Ini::WriteString(m_frame->m_strSection, QStringLiteral("Mode"), QString::number(m_frame->m_nBookMode), file);
    if (!m_frame->IsTemplateSection()) {
        const QString desktop = SettingsFiles().m_desktopFile;
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        Ini::WriteString(m_frame->m_strSection, QStringLiteral("QuickOeMode"), flag(m_bQuickEntry), desktop);
        Ini::WriteString(m_frame->m_strSection, QStringLiteral("LinkTarget"), flag(m_frame->m_bLinkTarget), desktop);
    }
    Ini::WriteString(m_frame->m_strSection, QStringLiteral("DialogBars"), m_frame->FormatDialogBars(), file);
    Ini::WriteString(m_frame->m_strSection, QStringLiteral("ThirdRow"),
                     m_frame->m_bExpandedOrderEntry ? QStringLiteral("1") : QStringLiteral("0"), file);
    m_frame->WriteControlBars(m_frame->m_strSection, file,
                              m_frame->StatusBar().IsCreated() && m_frame->StatusBar().IsVisible());
    // Comes after all writing. Pass false to save while the window goes on using its symbol.
    if (unsubscribe && !CurrentSymbol().isEmpty()) m_frame->SubscribeSymbol(CurrentSymbol(), false);
}

void CLevelTwoView::RestoreFrameSymbol()
{
    if (!m_frame) return;
    const QString symbol = m_frame->m_strInitSymbol;
    if (symbol.isEmpty()) return;
    m_frame->LevelOneBar().SymbolBox().SetWindowText(symbol);
    // With AutoEnable the window opens in quick order entry, which loads the symbol in the box.
    if (CSettingsStore::CurrentOrDefaults().m_AutoEnable && !m_bQuickEntry)
        ToggleEntryMode();
    else
        ChangeSymbol(symbol);
}

// Loads the symbol stored in the section. The text is cut to 255 characters before trimming, so
// leading blanks use up the limit: three blanks and 255 letters leave 252 letters. A value of
// blanks alone counts as no symbol.
void CLevelTwoView::RestoreSavedSymbol()
{
    if (!m_frame || m_frame->IsTemplateSection()) return;
    const QString symbol = Ini::ReadString(m_frame->m_strSection, QStringLiteral("Symbol"), {}, m_frame->SectionFile())
                               .left(255)
                               .trimmed();
    if (symbol.isEmpty()) return;
    m_frame->LevelOneBar().SymbolBox().SetWindowText(symbol);
    ChangeSymbol(symbol);
}
