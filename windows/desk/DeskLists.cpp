#include "windows/desk/DeskLists.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DeskFilters.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/StationRights.h"
#include "core/global/SharedObjects.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace DeskList {

COLORREF SideColour(char side)
{
    const QString sideText = GetSideName(char16_t(quint8(side)));
    if (sideText.contains(QLatin1String("BUY"))) return BuyColour;
    if (sideText.contains(QLatin1String("SELL"))) return SellColour;
    return ShortColour;
}

QStringList AccountChoices()
{
    QStringList accounts;
    for (const auto& entry : std::as_const(GlobalCache().m_accounts))
        if (entry.second && !entry.second->m_Acct.isEmpty()) accounts.append(entry.second->m_Acct);
    accounts.sort();
    return accounts;
}

QStringList DestChoices(char instrument, bool withDesk)
{
    QStringList dests;
    for (const auto& item : GlobalCache().m_destProperties) {
        if (!item || item->m_Instrument != instrument || !item->m_Selected || item->m_Type == 'A') continue;
        if (item->m_Dest == QLatin1String("*") || (!withDesk && item->m_RealDest == QLatin1String("DESK"))) continue;
        if (!dests.contains(item->m_Dest)) dests.append(item->m_Dest);
    }
    return dests;
}

namespace {
constexpr int kDeskExtendedPricesRegionBit = 0x8; // the station offers "MTL" and "CLO"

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

const CSettingsStore* DeskSettings(bool bySettings)
{
    return bySettings ? OrderEntryWindowOps().GetSettingsStore() : nullptr;
}
} // namespace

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
    return DeskOffered({QStringLiteral("STP"), QStringLiteral("STP LMT"), QStringLiteral("CLO")},
                       store ? &store->m_StopTypes : nullptr)
           << QStringLiteral("NONE");
}

Columns DefaultColumns(std::span<const int> defaultWidths)
{
    Columns columns;
    columns.reserve(defaultWidths.size());
    for (size_t type = 0; type < defaultWidths.size(); ++type)
        columns.emplace_back(int(type), defaultWidths[type]);
    return columns;
}

void Normalize(Columns& columns, int count)
{
    std::vector<bool> seen(size_t(count), false);
    Columns kept;
    kept.reserve(size_t(count));
    for (const CJuxColumn& c : columns) {
        if (c.m_nId < 0 || c.m_nId >= count || seen[size_t(c.m_nId)]) continue;
        seen[size_t(c.m_nId)] = true;
        kept.emplace_back(c.m_nId, std::max(0, c.m_nWidth));
    }
    for (int type = 0; type < count; ++type)
        if (!seen[size_t(type)]) kept.emplace_back(type, 0);
    columns = std::move(kept);
}

Columns ReadColumns(const QString& section, const QString& colsKey, const QString& widthsKey, const QString& file,
                    std::span<const int> defaultWidths)
{
    Columns columns = DefaultColumns(defaultWidths);
    const int count = int(columns.size());
    CSettingsStore::ReadColumnOrder(section, colsKey, QString(), file, columns.data(), count);
    // A width list without an order list keeps the type order; widths follow the order read.
    Columns widths = columns;
    for (CJuxColumn& c : widths)
        c.m_nWidth = c.m_nId >= 0 && c.m_nId < count ? defaultWidths[size_t(c.m_nId)] : 0;
    CSettingsStore::ReadColumnWidths(section, widthsKey, file, widths.data(), count);
    Normalize(widths, count);
    return widths;
}

void WriteColumns(const QString& section, const QString& colsKey, const QString& widthsKey, const QString& file,
                  const Columns& columns)
{
    CSettingsStore::WriteColumnOrder(section, colsKey, file, columns.data(), int(columns.size()));
    CSettingsStore::WriteColumnWidths(section, widthsKey, file, columns.data(), int(columns.size()), true);
}

void AddFilterFromCell(CDeskFilterSet& filter, int type, const QString& text, const QString& orderTime,
                       const QString& yesText)
{
    if (type < 0 || text.isEmpty()) return;
    auto item = std::make_unique<CFilterItem>();
    item->Text = text;
    item->Kind = filter.KindForColumnType(type);
    item->Date = orderTime.left(8);
    item->Time = orderTime.mid(8, 6);
    switch (item->Kind) {
    case CFilterItem::KindNumber: item->Number = QString(text).remove(u',').toDouble(); break;
    case CFilterItem::KindValueSet: item->AddValue(text); break;
    case CFilterItem::KindYesNo: item->YesNo = text == yesText ? 1 : 0; break;
    default: break;
    }
    filter.SetCondition(type, std::move(item));
}

void SetupGrid(CGridCtrl& grid, const Columns& columns, std::span<const UINT> headings,
               std::span<const bool> rightAligned, std::vector<int>& indexOfType)
{
    indexOfType.assign(headings.size(), -1);
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(int(columns.size()));
    grid.SetHeaderRowHeight(grid.GetDefaultRowHeight() * 144 / 100);
    for (size_t i = 0; i < columns.size(); ++i) {
        const int type = columns[i].m_nId;
        if (type < 0 || type >= int(headings.size())) continue;
        indexOfType[size_t(type)] = int(i);
        grid.SetItemText(0, int(i), LoadResString(headings[size_t(type)]));
        grid.SetItemData(0, int(i), quintptr(type));
        grid.SetItemRightAligned(0, int(i), rightAligned[size_t(type)]);
        grid.SetColumnWidth(int(i), columns[i].m_nWidth);
    }
}

Columns GridColumns(const CGridCtrl& grid, const std::vector<int>& indexOfType)
{
    Columns columns(size_t(grid.GetColumnCount()));
    for (size_t type = 0; type < indexOfType.size(); ++type) {
        const int at = indexOfType[type];
        if (at >= 0 && at < int(columns.size())) columns[size_t(at)].Set(int(type), grid.GetColumnWidth(at));
    }
    Normalize(columns, int(indexOfType.size()));
    return columns;
}

Columns HeadingColumns(const CGridCtrl& grid, int count)
{
    Columns columns;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        columns.emplace_back(int(grid.GetItemData(0, col)), grid.GetColumnWidth(col));
    Normalize(columns, count);
    return columns;
}

void ShadeRow(CGridCtrl& grid, int row, COLORREF back)
{
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        grid.SetItemBkColour(row, col, back);
}

std::vector<int> SelectedRows(const CGridCtrl& grid)
{
    std::vector<int> rows;
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        if (grid.GetRowHeight(row) > 0 && grid.IsCellSelected(row, 0)) rows.push_back(row);
    const CCellID focus = grid.GetFocusCell();
    if (rows.empty() && focus.IsValid() && focus.row >= grid.GetFixedRowCount() && grid.GetRowHeight(focus.row) > 0)
        rows.push_back(focus.row);
    return rows;
}

bool CHeadingDrag::OnEvent(CGridCtrl& grid, QWidget* window, QEvent* e,
                           const std::function<void(QPoint, int col)>& onClick)
{
    if (!window) return false;
    const auto type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(e);
    const QPoint screen = me->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (me->button() != Qt::RightButton) return false;
        const CCellID id = grid.GetCellFromPt(me->position().toPoint());
        if (!id.IsValid() || id.row != 0) return false;
        m_col = id.col;
        m_drag.Press(*window, screen);
        return true;
    }
    if (!m_drag.Active()) return false;
    if (type == QEvent::MouseMove) {
        m_drag.Move(*window, screen);
        return true;
    }
    if (me->button() != Qt::RightButton) return true;
    if (m_drag.Release(screen) && onClick) onClick(screen, m_col);
    return true;
}

bool CGridEvents::eventFilter(QObject* target, QEvent* e)
{
    return m_handler && m_handler(target, e);
}

void CGridEvents::Watch(CGridCtrl& grid)
{
    if (QWidget* w = grid.GetWidget()) w->installEventFilter(this);
    if (QWidget* v = grid.GetViewport()) v->installEventFilter(this);
}

} // namespace DeskList
