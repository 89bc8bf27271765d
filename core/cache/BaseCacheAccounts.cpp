// CBaseCache: the trader's accounts, the station configuration and station lists, the
// risk limit entries and margin tiers of the accounts, the commission schedules, the
// interest rates and the day's log items.
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/texts/Formatting.h"

// The risk entry lookup (RiskItem.h) walks the cache's owned entries as they are.
static const CRiskItem& Ref(const std::unique_ptr<CRiskItem>& r)
{
    // The pointer is dereferenced unchecked, so a risk list must hold no null entries.
    return *r;
}

namespace {
constexpr qint32 kNoPositionCancelsFlag = 0x8000; // Flags3

// Decides which tier table FindMarginTier reads. Any code other than these three, zero included,
// counts as selling.
bool IsBuyingSide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

// At most six decimals, no trailing zeros, no grouping.
QString FormatNumber(double value)
{
    // Fixed notation with six decimals keeps small rates out of exponent form: 0.0035 gives
    // "0.003500", which the trimming below turns into "0.0035".
    QString s = QString::number(value, 'f', 6);
    // The check for a point keeps the loop off text without one, where trailing zeros would be
    // significant. 5 goes from "5.000000" through "5." to "5".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0", so the sign
    // is dropped here.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString RateText(double rate, char unit)
{
    // Unit G goes through the money formatter, the other units through the plain one. A rate of
    // 0.005 with unit C reads "0.005 /shr".
    const QString number = unit == 'G' ? FormatMoney(rate, false, true) : FormatNumber(rate);
    return number + u' ' + CBaseCache::GetCommUnitSuffix(unit);
}

// Empties the source list and hands its tiers to the cache, filed under the account passed in and
// not under the tier's own m_Acct. Tiers are appended, so a caller that wants to replace them
// clears both sides first.
template <class List> void MoveTiers(List& from, CBaseCache& cache, const QString& acct)
{
    for (CMarginTierItem* tier : from.TakeAll()) {
        auto& side = tier->m_Side == 'B' ? cache.m_buyMarginTiers : cache.m_sellMarginTiers;
        side[acct].emplace_back(tier);
    }
}
} // namespace

// ---------------------------------------------------------------- the account list

void CBaseCache::ResetAccountState()
{
    // The list is marked incomplete before anything is cleared.
    SetAccountListComplete(false);
    // The aggregates point at the accounts and share their positions: they go first.
    ClearGroupTotals();
    ClearAccountTotals();
    ClearSymbolTotals();
    ClearHedgeTotals();
    ClearMasterGroups();
    ClearAccounts();
    m_accountGroups.clear();
    SizeMap(m_accounts, 127);
    SizeMap(m_accountGroups, 23);
    // BuildAccountAggregates only ever raises this to 1, so this reset is what lets it return to 0
    // for the next account list.
    m_lists.m_positionRequestType = 0;
}

// Copies the reply's accounts into the cache and returns the id of the last non-null one, or an
// empty string if there was none. Accounts already held but absent from the reply stay, so several
// replies add up.
QString CBaseCache::StoreAccounts(const CAcctRplyMsg& reply)
{
    QString last;
    for (const CAcctItem* item : reply.m_items) {
        if (!item) continue;
        // An account listed twice keeps its record (what points at it stays valid).
        std::unique_ptr<CAcctItem>& held = m_accounts[item->m_Acct];
        if (held)
            *held = *item;
        else
            held = std::make_unique<CAcctItem>(*item);
        last = item->m_Acct;
    }
    return last;
}

// Runs after StoreAccounts for the same reply, because it takes the account record from m_accounts
// and skips an account it doesn't find there.
void CBaseCache::BuildAccountAggregates(const CAcctRplyMsg& reply)
{
    for (const CAcctItem* item : reply.m_items) {
        if (!item) continue;
        // Tested before the skip below, so the flag counts even for an account that already has
        // its aggregate. One flagged account is enough to set the type for the whole list.
        if (item->m_Flags3 & kNoPositionCancelsFlag) m_lists.m_positionRequestType = 1;
        const auto held = m_accounts.find(QStringView(item->m_Acct));
        // An existing aggregate is left untouched, so a repeated account neither loses its totals
        // nor changes its m_maxSeqNo.
        if (held == m_accounts.end() || m_accountTotals.count(QStringView(item->m_Acct))) continue;
        // The aggregate gets a raw pointer to the cached record. That is why StoreAccounts
        // overwrites a held record in place and ResetAccountState drops the totals before the
        // accounts.
        auto aggregate = MakeOwned<CItemInfo>(this, held->second.get(), item->m_Acct);
        aggregate->m_accountAggregate = true;
        aggregate->m_maxSeqNo = item->m_SeqNo;
        m_accountTotals.emplace(item->m_Acct, std::move(aggregate));
    }
}

void CBaseCache::StoreAccountGroups(const CAcctRplyMsg& reply)
{
    for (const CAcctGroupIdItem* item : reply.m_groupItems)
        if (item) m_accountGroups[item->m_Acct] = item->m_BoGroupId;
}

// Fills the message with pointers to the cache's own records, not copies. They stay good only
// while the accounts are held, so the message must not be used after ResetAccountState.
void CBaseCache::FillAccountListMsg(CAcctRplyMsg& msg)
{
    msg.m_items.clear();
    msg.m_items.reserve(qsizetype(m_accounts.size()));
    for (const auto& [acct, item] : m_accounts)
        msg.m_items.append(item.get());
    // Sorting by account id makes the output independent of the order in which the map is walked.
    std::sort(msg.m_items.begin(), msg.m_items.end(),
              [](const CAcctItem* a, const CAcctItem* b) { return a->m_Acct < b->m_Acct; });
}

bool CBaseCache::IsKnownAccount(QStringView acct) const
{
    return m_accounts.find(acct) != m_accounts.end();
}

// Returns null for an unknown account. The record remains owned by the cache, and its address
// survives a later StoreAccounts for the same account.
CAcctItem* CBaseCache::FindAccount(QStringView acct)
{
    const auto it = m_accounts.find(acct);
    return it == m_accounts.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- station configuration

std::unique_ptr<CStationConfigMsg> CBaseCache::StationConfigWithoutSecrets(const CStationConfigMsg& msg)
{
    auto copy = std::make_unique<CStationConfigMsg>();
    copy->m_Object = msg.m_Object;
    // The casts copy each base part as a whole, so a field added to either base is carried along
    // without a change here. Fields of the message itself have to be copied by name, as below.
    static_cast<CStationFields&>(*copy) = static_cast<const CStationFields&>(msg);
    static_cast<CStationFeatureFields&>(*copy) = static_cast<const CStationFeatureFields&>(msg);
    copy->m_EqQtyLmt = msg.m_EqQtyLmt;
    copy->m_EqDollarLmt = msg.m_EqDollarLmt;
    copy->m_RegionFlags = msg.m_RegionFlags;
    // Stays after the base assignments, so that nothing they bring in remains in this field.
    WipeText(copy->m_EqpPassword);
    for (const CStationConfigItem* item : msg.m_items)
        if (item && !IsSecretConfigKey(item->m_Key)) copy->m_items.append(new CStationConfigItem(*item));
    return copy;
}

// Matches anywhere in the key and in any case, so both "MailPassword" and "PASSWD2" count as
// secret. StationConfigWithoutSecrets and FillStationConfigMsg share this test and therefore leave
// out the same items.
bool CBaseCache::IsSecretConfigKey(QStringView key)
{
    return key.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
           key.contains(QLatin1String("passwd"), Qt::CaseInsensitive);
}

void CBaseCache::FillStationConfigMsg(CStationConfigMsg& msg)
{
    const CStationCfg& cfg = m_global.m_stationCfg;
    msg.m_Station = m_global.GetTraderId();
    // The message numbers its feature fields from one, with the first unnumbered, while the array
    // counts from zero: m_Features8 is m_features[7].
    msg.m_Features = cfg.m_features[0];
    msg.m_Features2 = cfg.m_features[1];
    msg.m_Features3 = cfg.m_features[2];
    msg.m_Features4 = cfg.m_features[3];
    msg.m_Features5 = cfg.m_features[4];
    msg.m_Features6 = cfg.m_features[5];
    msg.m_Features7 = cfg.m_features[6];
    msg.m_Features8 = cfg.m_features[7];
    msg.m_QuoteEntitlement0 = cfg.m_quoteEntitlement[0];
    msg.m_QuoteEntitlement1 = cfg.m_quoteEntitlement[1];
    msg.m_QuoteEntitlement2 = cfg.m_quoteEntitlement[2];
    msg.m_QuoteEntitlement3 = cfg.m_quoteEntitlement[3];
    msg.m_RegionFlags = cfg.m_regionFlags;
    msg.m_EqpPassword.clear();
    // The message holds its items as owned copies, so the old ones are deleted before the list is
    // cleared. Clearing alone would leak them when a message is filled again.
    qDeleteAll(msg.m_items);
    msg.m_items.clear();
    // Without a stored configuration the message still carries the feature, entitlement and region
    // values, with an empty item list.
    if (!m_stationConfig) return;
    for (const auto& item : *m_stationConfig)
        if (!IsSecretConfigKey(item->m_Key)) msg.m_items.append(new CStationConfigItem(*item));
}

bool CBaseCache::StoreStationList(const CStationListRplyMsg& reply)
{
    // The first list for an account is kept; a later one, or a reply without an account, is
    // refused with false. A reply with no usable names is still stored as an empty list and blocks
    // later ones too.
    if (reply.m_Acct.isEmpty() || m_stationLists.count(reply.m_Acct)) return false;
    QStringList names;
    for (const CStationItem* item : reply.m_items)
        if (item && !item->m_Station.isEmpty()) names.append(item->m_Station);
    m_stationLists.emplace(reply.m_Acct, std::move(names));
    return true;
}

// ---------------------------------------------------------------- risk limits

void CBaseCache::ApplyAccountRiskUpdate(CAcctMaintRqstMsg& update)
{
    switch (update.m_Action) {
    case 'A':
    case 'C': {
        // Indexing creates an empty list for an account not seen before, even if the update then
        // turns out to change nothing.
        auto& list = m_riskItems[update.m_Acct];
        // An update without entries leaves the account's entries as they are, unless it says
        // the account has none (NoRisk).
        if (update.m_riskItems.IsEmpty() && !update.m_NoRisk) return;
        // The new entries replace the old set as a whole, they aren't merged by product. With
        // NoRisk and no entries the loop adds nothing and the account is left with an empty list.
        // Pointers obtained earlier from FindRiskItem for this account end here.
        list.clear();
        // TakeAll passes ownership to the cache, so the update has no risk entries left after this
        // call.
        for (CRiskItem* item : update.m_riskItems.TakeAll())
            list.emplace_back(item);
        return;
    }
    case 'D': m_riskItems.erase(update.m_Acct); return;
    default: return;
    }
}

// Applies a single entry, the update's first, matched by product: a held entry is overwritten in
// place, otherwise a copy is appended. The update keeps its own entries. The result belongs to the
// cache and is null if the update has none.
CRiskItem* CBaseCache::ApplyRiskUpdate(const CAcctMaintRqstMsg& update)
{
    if (update.m_riskItems.IsEmpty()) return nullptr;
    const CRiskItem& from = *update.m_riskItems.At(0);
    auto& list = m_riskItems[update.m_Acct];
    for (auto& held : list) {
        if (held->m_Product == from.m_Product) {
            *held = from;
            return held.get();
        }
    }
    list.push_back(std::make_unique<CRiskItem>(from));
    return list.back().get();
}

void CBaseCache::AddRiskItems(CRiskListRplyMsg& reply)
{
    // Each entry is filed under its own account, since one reply can cover several. Entries are
    // appended without a check for a product already held.
    for (CRiskItem* item : reply.m_items.TakeAll())
        m_riskItems[item->m_Acct].emplace_back(item);
}

const CRiskItem* CBaseCache::FindRiskItem(const COrderMsg& order, bool exactOnly) const
{
    return FindRiskItem(order.m_Acct, order.m_Sym, order.m_Instrument, exactOnly);
}

const CRiskItem* CBaseCache::FindRiskItem(QStringView acct, const QString& sym, char instrument, bool exactOnly) const
{
    const auto it = m_riskItems.find(acct);
    if (it == m_riskItems.end()) return nullptr;
    // The leading :: is needed, because the member functions of the same name would otherwise hide
    // the free function.
    return ::FindRiskItem(it->second, sym, instrument, exactOnly);
}

// ---------------------------------------------------------------- margin tiers

void CBaseCache::ApplyAccountMarginTiers(CAcctMaintRqstMsg& update)
{
    switch (update.m_Action) {
    case 'A':
    case 'C':
        // Only an update that carries tiers replaces them: most updates change other
        // settings of the account and carry none.
        if (update.m_marginTierItems.IsEmpty()) return;
        // Both sides are cleared even if the update carries tiers for just one, so it must bring
        // the account's full set.
        m_buyMarginTiers[update.m_Acct].clear();
        m_sellMarginTiers[update.m_Acct].clear();
        MoveTiers(update.m_marginTierItems, *this, update.m_Acct);
        return;
    case 'D':
        m_buyMarginTiers.erase(update.m_Acct);
        m_sellMarginTiers.erase(update.m_Acct);
        return;
    default: return;
    }
}

void CBaseCache::AddMarginTiers(CMarginTierRplyMsg& reply)
{
    for (CMarginTierItem* tier : reply.m_items.TakeAll()) {
        auto& side = tier->m_Side == 'B' ? m_buyMarginTiers : m_sellMarginTiers;
        side[tier->m_Acct].emplace_back(tier);
    }
}

// Returns the first tier in stored order with this instrument and a floor at or below the price,
// so higher floors must come first. With floors 5 then 0, a price of 7 gets the 5 tier and a price
// of 3 the 0 tier; in reverse order the 0 tier would win for both. Nothing here sorts the lists.
const CMarginTierItem* CBaseCache::FindMarginTier(char instrument, QStringView acct, double price, char side) const
{
    const auto& lists = IsBuyingSide(side) ? m_buyMarginTiers : m_sellMarginTiers;
    const auto it = lists.find(acct);
    if (it == lists.end()) return nullptr;
    // The small margin lets a price that should equal the floor still match when rounding left it
    // a hair below.
    for (const auto& tier : it->second)
        if (tier->m_Instrument == instrument && tier->m_FloorPrice <= price + 1e-10) return tier.get();
    return nullptr;
}

// ---------------------------------------------------------------- commissions and interest rates

void CBaseCache::ReplaceCommissions(CCommListRplyMsg& reply)
{
    // A replacement, not a merge: schedules absent from the reply are gone afterwards, and
    // pointers from FindCommission no longer hold. If a name occurs twice in the reply, reset
    // deletes the earlier item and the later one stays.
    ClearCommissions();
    for (CCommItem* item : reply.m_items.TakeAll())
        m_commissions[item->m_CommName].reset(item);
}

const CCommItem* CBaseCache::FindCommission(QStringView name) const
{
    const auto it = m_commissions.find(name);
    return it == m_commissions.end() ? nullptr : it->second.get();
}

// Keeps two tables: the server's rates, always rebuilt from the reply, and the working rates. If
// the working table has 4 for a month and the server sends 5, the result is 5 with serverWins and
// 4 without; a month the working table lacks is filled in either way.
void CBaseCache::ReplaceServerInterestRates(CInterestRateRplyMsg& reply, bool serverWins)
{
    m_serverInterestRates.clear();
    for (const CInterestRateItem* item : reply.m_items.Items())
        m_serverInterestRates[item->m_Date] = item->m_Rate;
    // Clearing first is what makes the server win, because emplace doesn't overwrite. It also
    // drops working months the server didn't send.
    if (serverWins) m_interestRates.clear();
    for (const auto& [month, rate] : m_serverInterestRates)
        m_interestRates.emplace(month, rate); // keeps a month the working table has
}

// ---------------------------------------------------------------- log items

CLogItem* CBaseCache::StoreLogItem(const CLogMsg& msg)
{
    auto& group = m_logItems[msg.m_MasterGroupId];
    std::unique_ptr<CLogItem>& item = group[msg.m_RecordId];
    if (!item) item = std::make_unique<CLogItem>();
    item->m_Acct = msg.m_Acct;
    item->m_Time = msg.m_Time;
    item->m_LogMsg = msg.m_LogMsg;
    item->m_OrderRecordId = msg.m_OrderRecordId;
    item->m_RecordId = msg.m_RecordId;
    item->m_OriginPid = msg.m_OriginPid;
    item->m_OriginHostName = msg.m_OriginHostName;
    item->m_OriginIp = msg.m_OriginIp;
    item->m_Instrument = msg.m_Instrument;
    item->m_Type = msg.m_Type;
    item->m_SubType = msg.m_SubType;
    item->m_Side = msg.m_Side;
    item->m_Dest = msg.m_Dest;
    item->m_Flags = msg.m_Flags;
    item->m_BasketRecordId = msg.m_BasketRecordId;
    item->m_MasterGroupId = msg.m_MasterGroupId;
    // Comes after all fields are set, so the recalculation can't meet a half-filled item. An item
    // whose master group isn't held is stored all the same, without a recalculation.
    if (const auto group = m_masterGroups.find(QStringView(item->m_MasterGroupId)); group != m_masterGroups.end())
        RecalcMasterGroup(*group->second);
    return item.get();
}

// ---------------------------------------------------------------- commission texts

QString CBaseCache::GetCommUnitSuffix(char unit)
{
    switch (unit) {
    case 'C': return QStringLiteral("/shr");
    case 'D': return QStringLiteral("/ord");
    case 'E': return QStringLiteral("/exe");
    case 'G': return QStringLiteral("g/a");
    case 'N': return QStringLiteral("%not");
    case 'Y': return QStringLiteral("/day");
    default: return QStringLiteral("/?");
    }
}

// Goes from the most specific source to the most general and stops at the first that applies: the
// trade's schedule name, its own rate, the order's schedule name, the account's schedule name,
// then the account's rates. An unknown account gives an empty text.
QString CBaseCache::GetTradeCommissionText(const CTradeUpdateItem& trade)
{
    if (!trade.m_CommName.isEmpty()) return trade.m_CommName;
    // A type without a positive rate isn't enough, so such a trade falls through to the order and
    // the account.
    if (trade.m_CommType != 0 && trade.m_CommRate > 0) return RateText(trade.m_CommRate, trade.m_CommType);
    if (const COrderUpdateItem* order = FindOrder(trade.m_OrderRecordId); order && !order->m_CommName.isEmpty())
        return order->m_CommName;
    const CAcctItem* acct = FindAccount(trade.m_Acct);
    if (!acct) return {};
    // Picks one of the account's two parallel sets. Name, rate, unit and limits all have to follow
    // this same flag, or the text would mix option and non-option terms.
    const bool options = trade.m_Instrument == 'O';
    const QString& name = options ? acct->m_OptionsCommName : acct->m_CommName;
    if (!name.isEmpty()) return name;
    const double rate = options ? acct->m_OptionsRate : acct->m_Rate;
    const char unit = options ? acct->m_OptionsUnit : acct->m_Unit;
    const double min = options ? acct->m_OptionsMin : acct->m_Min;
    const double max = options ? acct->m_OptionsMax : acct->m_Max;
    const double addition = options ? acct->m_OptionsAddition : acct->m_Addition;
    QString text;
    // With unit C, rate 0.005 and minimum 1 the text becomes "0.005 /shr Min 1". Parts that are
    // zero are left out.
    if (unit != 0 && rate > 0) text += RateText(rate, unit) + u' ';
    if (min > 0) text += QStringLiteral("Min %1").arg(FormatNumber(min));
    if (max > 0) text += QStringLiteral("Max %1").arg(FormatNumber(max));
    // Tested against zero and not for being positive, so a negative addition is shown as well, for
    // example "Add -0.5".
    if (addition != 0) text += QStringLiteral("Add %1").arg(FormatNumber(addition));
    return text;
}
