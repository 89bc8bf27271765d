// CBaseCache: the algorithmic strategies' defaults and the automatic hedges.
#include <cmath>
#include <vector>

#include "core/cache/AlgoStrat.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {
const QString kAlgoFile = QStringLiteral("./$JuxGlobal.ini");
const QString kAlgoSection = QStringLiteral("AlgoOE");
const QString kHedgeSection = QStringLiteral("OES-Misc");
const QString kHedgeKey = QStringLiteral("AutoHedges");
// Marks an order as an automatic hedge. SendAutoHedgeOrder sets it and HasOpenAutoHedgeOrder looks
// for it, which is how a pending hedge is told from other orders.
constexpr qint32 kAutoHedgeBit = 0x08000000;
constexpr int kHedgeTextMax = 4095;

struct AlgoDefaults {
    const char* broker;
    // Holds at most ten names: the slot after the last must stay null, because the loading loop
    // stops there. The longest rows already use all ten.
    const char* strategies[11]; // up to the first null
    const char* text;
};

// In loading order.
const std::vector<AlgoDefaults>& BuiltinStrategies()
{
    // One text serves all strategies of its row. It is only a default, since a text stored in the
    // ini file under the same broker and strategy takes its place.
    static const std::vector<AlgoDefaults> table = {
        {"BAML", {"INSTINCT"}, "21=093000~22=160000~63=3~77=On Open~82=Regular~"},
        {"BAML", {"GETDONE"}, "21=093000~22=160000~63=Medium~77=On Open~82=Regular~"},
        {"BAML", {"BLOCKSEEKER"}, "21=093000~22=160000~24=Standard~82=Regular~"},
        {"BAML", {"SMA"}, "80=1~81=SMART~82=Regular~"},
        {"BAML", {"IS"}, "21=093000~22=160000~63=Medium~75=Neutral~77=On Open~82=Regular~"},
        {"BAML", {"VWAP", "TWAP", "POV"}, "21=093000~22=160000~63=Medium~77=On Open~82=Regular~"},
        {"BAML", {"QMOC"}, "21=093000~63=Standard~77=Close Included~82=Regular~"},
        {"BAML", {"CUSTOM1", "CUSTOM2", "CUSTOM3", "CUSTOM4"}, "21=093000~22=160000~82=Regular~"},
        {"CITADEL", {"VWAP", "TWAP"}, "21=093000~22=160000~"},
        {"CITADEL", {"POV"}, "21=093000~22=160000~44=10~85=1~"},
        {"CITADEL", {"ARRIVAL"}, "21=093000~22=160000~63=Moderate~"},
        {"CITADEL", {"SMART"}, "21=093000~22=160000~63=Super Aggressive~"},
        {"CLEARPOOL", {"VWAP", "TWAP", "POV", "SOR", "DARKAGG", "AP", "AUCTION"}, "21=093000~22=160000~8=-1~"},
        {"ITG", {"VWAP", "TWAP"}, "21=093000~22=160000~91=In Line~53=Optimal~54=Optimal~96=Disabled~97=Arrival~98=%~"},
        {"ITG", {"VOL PARTICIPATION"}, "21=093000~22=160000~44=15~91=In Line~53=Optimal~96=Disabled~97=Arrival~98=%~"},
        {"ITG", {"SLIMIT"}, "21=093000~22=160000~63=Medium~91=On~96=Disabled~97=Arrival~98=%~"},
        {"ITG", {"CUSTOM"}, "21=093000~22=160000~"},
        {"ITG", {"RAIDER"}, "21=093000~22=160000~63=Medium~53=Optimal~96=Disabled~97=Arrival~98=%~"},
        {"ITG", {"POSIT MKTPLACE"}, "21=093000~22=160000~76=P~38=100~96=Disabled~97=Arrival~98=%~"},
        {"ITG", {"ACTIVE"}, "21=093000~22=160000~63=Medium~53=Optimal~93=1~94=$~96=Disabled~97=Arrival~98=%~"},
        {"ITG", {"ALLOCATOR"}, "21=093000~22=160000~"},
        {"ITG", {"CLOSE"}, "21=093000~96=Disabled~97=Arrival~98=%~"},
        {"ITG", {"OPEN"}, "22=160000~96=Disabled~97=Arrival~98=%~"},
        {"ITG",
         {"DYNAMIC IS"},
         "21=093000~22=160000~63=Medium~101=Today~102=Min total risk~103=Disabled~104=0.05~105=0.05~"},
        {"LIME",
         {"CLOSE", "DARKSWEEP", "FLOAT", "IS", "JUICE", "POV", "SCALEPOV", "SORT", "TWAP", "VWAP"},
         "21=093000~22=160000~53=N~54=N~"},
        {"WEDBUSH",
         {"CLOSE", "DARKSWEEP", "FLOAT", "IS", "JUICE", "POV", "SCALEPOV", "SORT", "TWAP", "VWAP"},
         "21=093000~22=160000~53=N~54=N~"},
    };
    return table;
}

QString DesktopFile(const CGlobal& g)
{
    return g.m_desktopFile.isEmpty() ? QStringLiteral("./$JuxLast.ini") : g.m_desktopFile;
}
} // namespace

// ---------------------------------------------------------------- strategies

void CBaseCache::LoadAlgoStrategies()
{
    // Done first, so that entries GetAlgoStrategy made for pairs outside the table do not survive
    // a reload.
    ClearAlgoStrategies();
    for (const AlgoDefaults& row : BuiltinStrategies())
        for (const char* const* strategy = row.strategies; *strategy; ++strategy)
            LoadAlgoStrategy(QLatin1String(row.broker), QLatin1String(*strategy), QLatin1String(row.text));
}

void CBaseCache::LoadAlgoStrategy(const QString& broker, const QString& strategy, const QString& defaultText)
{
    // Broker and strategy joined by an underscore, as in "BAML_VWAP". The map and the ini file use
    // the same key, so GetAlgoStrategy and SaveAlgoStrategy must build it in the same way.
    const QString key = broker + QLatin1Char('_') + strategy;
    const QString text = Ini::ReadString(kAlgoSection, key, defaultText, kAlgoFile).left(CAlgoStrat::kTextMax);
    COwned<CAlgoStrat> definition = MakeOwned<CAlgoStrat>();
    definition->ParseText(text);
    // Replaces an existing entry together with its object, so a pointer obtained earlier from
    // GetAlgoStrategy for this key is no longer valid.
    m_algoStrategies.insert_or_assign(key, std::move(definition));
}

// Does not return null: an unknown pair gets a new strategy without any defaults, which stays in
// the map. The map keeps ownership of the result.
CAlgoStrat* CBaseCache::GetAlgoStrategy(const QString& broker, const QString& strategy)
{
    const QString key = broker + QLatin1Char('_') + strategy;
    auto it = m_algoStrategies.find(QStringView(key));
    if (it == m_algoStrategies.end()) it = m_algoStrategies.emplace(key, MakeOwned<CAlgoStrat>()).first;
    return it->second.get();
}

bool CBaseCache::SaveAlgoStrategy(const QString& broker, const QString& strategy)
{
    // Writes the strategy as it stands in memory, so changes must be made on the object from
    // GetAlgoStrategy first. For an unknown pair that call creates an entry, and its text is what
    // gets stored.
    return Ini::WriteString(kAlgoSection, broker + QLatin1Char('_') + strategy,
                            GetAlgoStrategy(broker, strategy)->FormatText(), kAlgoFile);
}

// ---------------------------------------------------------------- automatic hedges

void CBaseCache::ClearAutoHedgeFlags()
{
    // Only the flags are reset. The aggregates stay in the map with their quantities.
    for (auto& [key, aggregate] : m_hedgeTotals)
        aggregate->m_autoHedge = false;
}

void CBaseCache::LoadAutoHedges()
{
    // Without this, an aggregate missing from the list of the desktop file now in use would keep
    // its old flag.
    ClearAutoHedgeFlags();
    const QString text =
        Ini::ReadString(kHedgeSection, kHedgeKey, QString(), DesktopFile(m_global)).left(kHedgeTextMax);
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto it = m_hedgeTotals.find(QStringView(piece));
        if (it == m_hedgeTotals.end()) {
            // Only the first dash separates: "XYZ-A-1" gives symbol "XYZ" and account "A-1". A
            // piece without a dash is an account alone, with an empty symbol.
            const qsizetype dash = piece.indexOf(QLatin1Char('-'));
            const QString symbol = dash < 0 ? QString() : piece.left(dash);
            const QString acct = dash < 0 ? piece : piece.mid(dash + 1);
            const auto record = m_accounts.find(QStringView(acct));
            // The flag needs an aggregate to sit on, so one is created for a key that has none
            // yet. If the account is not known, it is built with a null account record.
            it = m_hedgeTotals
                     .emplace(piece,
                              MakeOwned<CItemInfo>(this, record == m_accounts.end() ? nullptr : record->second.get(),
                                                   symbol, acct))
                     .first;
        }
        it->second->m_autoHedge = true;
    }
}

void CBaseCache::SaveAutoHedges()
{
    // In key order, so that the stored list does not move between runs.
    QStringList keys;
    for (const auto& [key, aggregate] : m_hedgeTotals)
        if (aggregate->m_autoHedge) keys.append(key);
    keys.sort();
    QString text;
    for (const QString& key : keys)
        text += key + QLatin1Char(',');
    // The text is still a null string when no aggregate is flagged, so an empty non-null one is
    // passed in its place. The trailing comma of a filled list does no harm, as LoadAutoHedges
    // skips empty pieces.
    Ini::WriteString(kHedgeSection, kHedgeKey, text.isNull() ? QLatin1String("") : text, DesktopFile(m_global));
}

// Rounds down to whole hundreds unless the setting is 0; a missing setting counts as on. So 250
// becomes 200 and 99 becomes 0, which SendAutoHedgeOrder does not send. Expects a quantity without
// sign, since rounding turns any negative one into 0.
int CBaseCache::RoundHedgeQty(int qty)
{
    if (!m_global.GetWindowHost().ReadSettingInt(kHedgeSection, QStringLiteral("AhRoundLots"), 1)) return qty;
    return qty < 100 ? 0 : qty / 100 * 100;
}

bool CBaseCache::HasOpenAutoHedgeOrder(const CItemInfo& aggregate, const CQuoteInfo* quote)
{
    // Must pick the symbol in the same way as SendAutoHedgeOrder, or an open hedge would not be
    // recognised.
    const QString& symbol = quote ? quote->m_Symbol : aggregate.m_key1;
    const COrderMap* open = GetOpenOrderMap('E');
    if (!open) return false;
    for (const auto& [key, order] : *open)
        if ((order->m_OrderFlags & kAutoHedgeBit) && order->m_Sym == symbol && order->m_Acct == aggregate.m_key2)
            return true;
    return false;
}

bool CBaseCache::AutoHedgesOffered() const
{
    constexpr quint32 AutoHedgeFeature = 0x800000;
    return (m_global.m_stationCfg.m_features[0] & AutoHedgeFeature) != 0;
}

// Sends a market day order against the aggregate's hedge quantity. Neither m_autoHedge nor
// AutoHedgesOffered is looked at here, so a caller that depends on them has to check them first.
void CBaseCache::SendAutoHedgeOrder(CItemInfo& aggregate, const CQuoteInfo* quote)
{
    const double q = aggregate.m_hedgeQty;
    // The quantity must exceed the threshold by more than the tiny margin, so with a threshold of
    // 100 neither 100 nor rounding noise just above it sends an order. Written as a negated
    // comparison, the test also stops on NaN.
    if (!(std::fabs(q) - 1e-10 > double(m_global.m_hedgeThreshold))) return;
    // One open hedge per symbol and account. Without this check, each further call before the fill
    // would send another order for the same quantity.
    if (HasOpenAutoHedgeOrder(aggregate, quote)) return;
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_Instrument = 'E';
    // The sign picks the side. With a threshold of 100 and round lots on, -250 becomes a buy of
    // 200 and 250 a sell of 200.
    order.m_Side = q < 0 ? 'B' : 'S';
    order.m_Qty = RoundHedgeQty(int(std::fabs(q)));
    order.m_Sym = quote ? quote->m_Symbol : aggregate.m_key1;
    // The listing exchange's route; the equity default where the table has none.
    order.m_Dest = m_global.GetListingExchangeRoute(quote, 'E');
    if (order.m_Dest.isEmpty()) order.m_Dest = m_global.GetDefaultDest('E');
    order.m_Acct = aggregate.m_key2;
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    order.m_OrderFlags |= kAutoHedgeBit;
    order.m_Tif = 'D';
    order.m_PriceType = PriceTypes::Mkt;
    // Tested after rounding, because a quantity over a small threshold can still come to nothing:
    // with a threshold of 50, a quantity of 80 rounds to 0.
    if (order.m_Qty > 0) m_global.GetWindowHost().SendOrder(order, nullptr, quote);
}
