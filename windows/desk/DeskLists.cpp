/*
 * Builds the choice lists for the cells of the desk's two lists, turns a cell's text into a filter
 * condition, and supplies the pane base both lists share. The choice functions start from the
 * cache or from fixed words and narrow them by station rights and, on request, by the order entry
 * settings. The pane keeps a table from column type to grid column; SetupColumns must fill it
 * before rows are written, since cell access by type goes through it.
 */
#include "windows/desk/DeskLists.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DeskFilters.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/StationRights.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/DialogTemplate.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

namespace DeskList {

// Sorting is by character code, so "A10" comes before "A2" and capitals before small letters.
QStringList AccountChoices()
{
    QStringList accounts;
    for (const auto& entry : std::as_const(GlobalCache().m_accounts))
        if (entry.second && !entry.second->m_Acct.isEmpty()) accounts.append(entry.second->m_Acct);
    accounts.sort();
    return accounts;
}

// The filter tests m_RealDest for the desk but returns m_Dest, so a destination with another name
// that leads to the desk is left out as well.
QStringList DestChoices(char instrument, bool withDesk)
{
    QStringList dests;
    for (const auto& item : GlobalCache().m_destProperties) {
        if (!item || (instrument && item->m_Instrument != instrument) || !item->m_Selected || item->m_Type == 'A') continue;
        if (item->m_Dest == QLatin1String("*") || (!withDesk && item->m_RealDest == QLatin1String("DESK"))) continue;
        // With instrument 0 the same name can come up for several instruments; it keeps the place
        // of its first entry.
        if (!dests.contains(item->m_Dest)) dests.append(item->m_Dest);
    }
    return dests;
}

namespace {
constexpr int kDeskExtendedPricesRegionBit = 0x8; // the station offers "MTL" and "CLO"

// The TIF and price type lists ask this before looking at any settings; PriceChoices does not ask
// it.
bool DeskLiteStation()
{
    return StationRights().GetLimitedAccountKind() == 'L';
}

// The words of a list that [OES-PriceTypes] allows (an empty list allows every one).
QStringList DeskOffered(const QStringList& words, const QStringList* allowed)
{
    QStringList out;
    for (const QString& word : words)
        if (!allowed || allowed->isEmpty() || allowed->contains(word)) out << word;
    return out;
}

// Null means no restriction to the callers, which then offer every word. That happens when the
// settings are not wanted and when there is no store.
const CSettingsStore* DeskSettings(bool bySettings)
{
    return bySettings ? OrderEntryWindowOps().GetSettingsStore() : nullptr;
}
} // namespace

// The order is that of the words here, not of the settings. If the settings allow "MTL" and "MKT",
// the result is "MKT", "MTL" with the region bit and "MKT" alone without it.
QStringList PriceChoices(bool bySettings)
{
    const CSettingsStore* store = DeskSettings(bySettings);
    const QStringList* allowed = store ? &store->m_PriceChoices : nullptr;
    QStringList prices = DeskOffered({QStringLiteral("(Last)"), QStringLiteral("(Bid)"), QStringLiteral("(Ask)"),
                                      QStringLiteral("MKT"), QStringLiteral("MKT CLO"), QStringLiteral("PEG")},
                                     allowed);
    if (StationRights().m_stationCfg.m_regionFlags & kDeskExtendedPricesRegionBit)
        prices << DeskOffered({QStringLiteral("MTL"), QStringLiteral("CLO")}, allowed);
    return prices;
}

QStringList TifChoices(bool bySettings)
{
    // Returns before the settings are read, so "DAY" is offered even when the settings leave it
    // out.
    if (DeskLiteStation()) return {QStringLiteral("DAY")};
    const CSettingsStore* store = DeskSettings(bySettings);
    return DeskOffered({QStringLiteral("DAY"), QStringLiteral("GTC"), QStringLiteral("GTX"), QStringLiteral("IOC"),
                        QStringLiteral("OPG"), QStringLiteral("EXT"), QStringLiteral("NOW"), QStringLiteral("FOK")},
                       store ? &store->m_Tifs : nullptr);
}

QStringList PriceTypeChoices()
{
    if (DeskLiteStation()) return {};
    const CSettingsStore* store = DeskSettings(true);
    QStringList types;
    // The settings are compared with the codes, so filtering has to come before ShownPriceWords
    // translates them.
    for (const QString& type : DeskOffered({QStringLiteral("STP"), QStringLiteral("STP LMT"), QStringLiteral("CLO")},
                                           store ? &store->m_StopTypes : nullptr))
        types << ShownPriceWords(type);
    const QString none = LoadResString(IDS_WORD_NONE);
    // Added after the filtering, so the settings cannot remove it. The literal stands in when the
    // text resource is empty.
    return types << (none.isEmpty() ? QStringLiteral("NONE") : none);
}

void AddFilterFromCell(CDeskFilterSet& filter, int type, const QString& text, const QString& orderTime,
                       const QString& yesText)
{
    // A column without a type or an empty cell leaves the filter as it was.
    if (type < 0 || text.isEmpty()) return;
    auto item = std::make_unique<CFilterItem>();
    item->Text = text;
    item->Kind = filter.KindForColumnType(type);
    // The first eight characters are the date and the next six the time. An empty order time
    // leaves both empty.
    item->Date = orderTime.left(8);
    item->Time = orderTime.mid(8, 6);
    switch (item->Kind) {
    case CFilterItem::KindNumber: item->Number = ParseShownNumber(text); break;
    case CFilterItem::KindValueSet: item->AddValue(text); break;
    case CFilterItem::KindYesNo: item->YesNo = text == yesText ? 1 : 0; break;
    default: break;
    }
    // The filter takes ownership here, so item is null afterwards.
    filter.SetCondition(type, std::move(item));
}

// ------------------------------------------------------------------------------ a list's pane

CListPane::CListPane(UINT templateId, int gridId, std::span<const UINT> headings, std::span<const bool> right)
    : CPaneForm(templateId, gridId), m_indexOfType(headings.size(), -1), m_headings(headings), m_right(right)
{
}

void CListPane::OnSize(UINT nType, int cx, int cy)
{
    CPaneForm::OnSize(nType, cx, cy);
    PlaceGrid(m_grid, cx, cy);
}

// Can be called again at no cost: it does nothing until the grid exists and then does its work
// once. Events reach the derived list through the virtual OnGridEvent.
void CListPane::PrepareGrid(bool editable)
{
    if (m_gridReady || !m_grid.IsCreated()) return;
    m_gridReady = true;
    m_grid.SetEditable(editable);
    m_grid.UseDarkLook(GetWidget()->font());
    m_events.m_handler = [this](QObject* target, QEvent* e) { return OnGridEvent(target, e); };
    m_events.Watch(m_grid);
}

void CListPane::SetupColumns(const Columns& columns)
{
    // Renews m_indexOfType, which RefillList needs to place headings and cells, so the refill has
    // to follow.
    SetupGrid(m_grid, columns, m_headings, m_right, m_indexOfType);
    RefillList();
}

Columns CListPane::GetColumns() const
{
    return GridColumns(m_grid, m_indexOfType);
}

int CListPane::GetColumnIndex(int type) const
{
    return type >= 0 && type < int(m_indexOfType.size()) ? m_indexOfType[size_t(type)] : -1;
}

// Searches the table backwards. Pass a real grid column, because -1 is also the entry of a type
// that is not shown.
int CListPane::GetColumnType(int index) const
{
    for (int type = 0; type < int(m_indexOfType.size()); ++type)
        if (m_indexOfType[size_t(type)] == index) return type;
    return -1;
}

} // namespace DeskList
