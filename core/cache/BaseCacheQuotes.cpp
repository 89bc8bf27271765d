// The cache's quote records: one CQuoteInfo per quote key, the symbols received in
// quote replies, and the quote connections that serve each subscription key.
#include <QDateTime>

#include <utility>

#include "core/cache/AutomationHost.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/WallClock.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include <cmath>
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
// A market suffix: a '.' and two letters ending the symbol ("VOD.LN").
qsizetype SuffixStart(QStringView symbol)
{
    const qsizetype n = symbol.size();
    // At least four characters are needed so that something stands before the dot. "VOD.LN" has
    // six, the dot is at 3, and 3 is returned; ".LN" alone gives -1.
    if (n < 4 || symbol[n - 3] != QLatin1Char('.')) return -1;
    return symbol[n - 2].isLetter() && symbol[n - 1].isLetter() ? n - 3 : -1;
}

// Puts the class before a market suffix: "VOD.LN" with class 'A' becomes "VOD.A.LN", and "VOD"
// becomes "VOD.A". Class 0 or '*' leaves the symbol as it is.
void BuildKey(CKeyBuf& key, QStringView symbol, char16_t classChar)
{
    if (classChar == 0 || classChar == u'*') {
        key.Add(symbol);
        return;
    }
    const qsizetype suffix = SuffixStart(symbol);
    key.Add(suffix < 0 ? symbol : symbol.left(suffix)).Add(u'.').Add(classChar);
    if (suffix >= 0) key.Add(symbol.mid(suffix));
}
} // namespace

QString CBaseCache::QuoteKey(QStringView symbol, char16_t classChar)
{
    CKeyBuf key;
    BuildKey(key, symbol, classChar);
    // A truncated key must not be used, since it could match another record. The code below spells
    // the same key in a QString, so a change to BuildKey's format has to be made here too.
    if (!key.Truncated()) return key.View().toString();
    if (classChar == 0 || classChar == u'*') return symbol.toString();
    const qsizetype suffix = SuffixStart(symbol);
    QString s = (suffix < 0 ? symbol : symbol.left(suffix)).toString() + QChar(classChar);
    // The class was appended last, so the dot goes in just before it: "VODA" becomes "VOD.A".
    s.insert(s.size() - 1, QLatin1Char('.'));
    if (suffix >= 0) s += symbol.mid(suffix);
    return s;
}

// Null when no record is held. The record belongs to m_quotes, so the pointer ends with
// ForgetQuote or with AddQuoteInfo under the same key.
CQuoteInfo* CBaseCache::FindQuoteInfoByKey(QStringView key)
{
    std::unique_ptr<CQuoteInfo>* record = m_quotes.Find(key);
    return record ? record->get() : nullptr;
}

CQuoteInfo* CBaseCache::FindQuoteInfo(QStringView symbol, char16_t classChar)
{
    CKeyBuf key;
    BuildKey(key, symbol, classChar);
    // Searches with the buffer's view and builds a full string through QuoteKey only when the key
    // did not fit.
    if (key.Truncated()) return FindQuoteInfoByKey(QuoteKey(symbol, classChar));
    return FindQuoteInfoByKey(key.View());
}

bool CBaseCache::ForgetQuote(const QString& key)
{
    // Must run before the erase, because the instrument is read from the record. ApplyQuoteReply
    // takes the key out again when the option's quote comes back.
    if (const CQuoteInfo* record = FindQuoteInfoByKey(key); record && record->m_Instrument == 'O')
        m_forgottenOptions.insert(key);
    if (!m_quotes.Erase(key)) return false;
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    m_quotedSymbols.erase(dot < 0 ? key : key.left(dot));
    return true;
}

CQuoteInfo* CBaseCache::AddQuoteInfo(const QString& key, std::unique_ptr<CQuoteInfo> record)
{
    // The raw pointer is taken before the move below empties record; it stays good because the map
    // then owns the object.
    CQuoteInfo* stored = record.get();
    stored->m_cache = this;
    if (stored->m_changed) m_quoteMarksPending = true;
    m_quotes[key] = std::move(record); // a record held under the key goes
    return stored;
}

QString CBaseCache::QualifySymbol(const QString& symbol, char instrument)
{
    // Only an option without ".O" in its symbol gets the class joined on; other symbols come back
    // unchanged.
    if (instrument == 'O' && !symbol.contains(QLatin1String(".O"))) return CGlobal::JoinShareClass(symbol, u'O', false);
    return symbol;
}

// Works in three passes: collect the distinct underlyings of the options, apply the items to their
// records, then register or request those underlyings. The reply keeps its own position while it
// is walked, so the loops over it must not be nested.
void CBaseCache::ApplyQuoteReply(CQuoteRplyMsg& reply, CSocketThread* link, bool quiet)
{
    const QDateTime now = WallClock::Now();
    m_lastQuoteTime = now.toSecsSinceEpoch();
    m_lastQuoteDate = now.toString(QStringLiteral("yyyyMMdd"));
    const bool fromCache = (reply.m_SpecialInst & 0x2) != 0;

    QStringList underlyings;
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem())
        if (item->m_Instrument == 'O' && !item->m_Underlying.isEmpty() && !underlyings.contains(item->m_Underlying))
            underlyings.append(item->m_Underlying);

    bool created = false;
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // The quint8 step stops a negative char from being sign-extended: 0xE9 becomes 0x00E9 and
        // not 0xFFE9, which would make a different key.
        const QString key = QuoteKey(item->m_Symbol, char16_t(quint8(item->m_Exch)));
        CQuoteInfo* record = FindQuoteInfoByKey(key);
        if (!record) {
            record = AddQuoteInfo(key, std::make_unique<CQuoteInfo>());
            m_forgottenOptions.erase(key);
            // Only noted here, so that the windows get one broadcast after the loop however many
            // records were new.
            created = true;
        }
        if (!fromCache) m_quotedSymbols.insert(item->m_Symbol);
        record->ApplyQuoteItem(*item, reply, quiet, link);
        // Kept by symbol without the class, so of several items with one symbol the last sets the
        // instrument.
        m_symbolInstruments[item->m_Symbol] = QString(QLatin1Char(item->m_Instrument));
    }
    CWindowHost& host = m_global.GetWindowHost();
    if (created) host.BroadcastQuoteRequestSent();

    // The underlyings of the options: registered when their quotes already flow, asked
    // for otherwise.
    CQuoteRqstMsg request;
    for (const QString& underlying : underlyings) {
        // With 'E' the underlying comes back unchanged, so the record is sought under its plain
        // symbol. An underlying that came in this same reply already has its record by now.
        const QString key = QualifySymbol(underlying, 'E');
        QString root, cls;
        CGlobal::SplitShareClass(key, root, cls);
        const CQuoteInfo* record = FindQuoteInfoByKey(key);
        if (record && record->m_subscribed) {
            if (CRegBase* main = host.MainWindow())
                m_global.GetRegTable().Register(root + QLatin1Char('@') + cls, MsgTypes::QuoteMsg, main);
        } else {
            request.AddSymbol(root, cls);
        }
    }
    // The underlyings not yet subscribed share one request; when there are none, nothing is sent.
    if (!request.m_Sym.isEmpty()) {
        request.m_Level = 1;
        request.m_Registering = true;
        request.m_SnapQuote = true;
        if (m_quoteSettings.m_useClosePrice) request.m_SpecialInst = 1;
        host.SendQuoteRequest(request, host.MainWindow());
    }
}

// The first reply kept for an underlying stays: a later one neither replaces nor extends the
// chain.
void CBaseCache::KeepQuoteReplyItems(const CQuoteRplyMsg& reply)
{
    // A reply without an underlying names no chain (an empty key would answer requests
    // that name no symbol).
    if (reply.m_Underlying.isEmpty() || m_optionsChains.count(QStringView(reply.m_Underlying))) return;
    std::vector<CQuoteItem>& chain = m_optionsChains[reply.m_Underlying];
    // The walk moves the reply's own position, which a const reply does not allow; the items are
    // only copied.
    auto& items = const_cast<CQuoteRplyMsg&>(reply);
    for (CQuoteItem* item = items.GetFirstItem(); item; item = items.GetNextItem())
        chain.push_back(*item);
}

// Looks only at the first symbol, whose part before '@' is the chain's key: "XYZ@O" looks for
// "XYZ". When a chain is held, the whole symbol list is cleared, which tells the caller that the
// request is answered. Otherwise it returns before filling the reply.
void CBaseCache::AnswerQuoteRequestFromCache(CQuoteRplyMsg& reply, CQuoteRqstMsg& request)
{
    const QString first = request.GetFirstSymbol();
    const QString underlying = first.section(QLatin1Char('@'), 0, 0);
    if (underlying.isEmpty()) return;
    const auto it = m_optionsChains.find(underlying);
    if (it == m_optionsChains.end()) return;
    request.m_Sym.clear(); // nothing is left to send
    reply.m_Underlying = underlying;
    for (const CQuoteItem& item : it->second)
        reply.AddItem(item); // copies: the reply owns its items
}

// Registers the main window for the symbol's quotes under "root@class". With an empty symbol or no
// main window it does nothing.
void CBaseCache::SubscribeQuote(const QString& symbol)
{
    if (symbol.isEmpty()) return;
    QString root, cls;
    CGlobal::SplitShareClass(symbol, root, cls);
    if (CRegBase* main = m_global.GetWindowHost().MainWindow())
        m_global.GetRegTable().Register(root + QLatin1Char('@') + cls, MsgTypes::QuoteMsg, main);
}

void CBaseCache::SubscribeOrAskQuote(CQuoteRqstMsg& request, const QString& symbol)
{
    const CQuoteInfo* record = FindQuoteInfoByKey(symbol);
    // A quote that already flows needs only the registration. Futures are put in the request even
    // when subscribed.
    if (record && record->m_subscribed && record->m_Instrument != 'F') {
        SubscribeQuote(symbol);
        return;
    }
    QString root, cls;
    CGlobal::SplitShareClass(symbol, root, cls);
    const QString entry = root + QLatin1Char('@') + cls;
    // The entry is only collected, once, and sending the request is left to the caller.
    if (!request.m_Sym.contains(entry)) request.m_Sym.append(entry);
}

void CBaseCache::ReregisterAutomationQuotes()
{
    CAutomationHost& host = m_global.GetAutomationHost();
    for (const QString& key : host.AutomationQuoteKeys()) {
        // The search starts at 1 so that a leading '@' counts as part of the symbol: "@AB@C"
        // splits at 3 into "@AB" and "C". Without a later '@' the result is -1 and the whole key
        // is the symbol.
        const qsizetype at = key.indexOf(QLatin1Char('@'), 1);
        if (at >= 1)
            host.RegisterAutomationQuote(key, key.left(at), key.right(1));
        else
            host.RegisterAutomationQuote(key, key, QString());
    }
}

void CBaseCache::AddRegisteredConnection(const QString& key, CSocketThread* link)
{
    // Makes the list on first use. A link added twice is listed twice, which is why the removal
    // uses removeAll.
    m_registeredConnections[key].append(link);
}

void CBaseCache::RemoveRegisteredConnection(CSocketThread* link)
{
    for (auto it = m_registeredConnections.begin(); it != m_registeredConnections.end();) {
        it->second.removeAll(link);
        // Empty lists are dropped, so RegisteredConnections gives null for a key that lost its
        // last link. The iterator must come from erase, as the erased one can no longer be
        // advanced.
        it = it->second.isEmpty() ? m_registeredConnections.erase(it) : std::next(it);
    }
}

// Points at the list inside the map, so it must not be kept across RemoveRegisteredConnection.
const QList<CSocketThread*>* CBaseCache::RegisteredConnections(QStringView key) const
{
    const auto it = m_registeredConnections.find(key);
    return it == m_registeredConnections.end() ? nullptr : &it->second;
}

// With a link, resets the records that use it; with null, resets all records but leaves their
// connection pointers as they are.
void CBaseCache::ResetQuoteConnection(CSocketThread* link)
{
    bool lost = false;
    std::as_const(m_quotes).ForEach([link, &lost](const QString&, const std::unique_ptr<CQuoteInfo>& record) {
        if (link && record->m_connection != link) return;
        // What it streamed is from before: shown as stale until the windows' requests bring a reply.
        if (record->m_subscribed || link) {
            record->m_linkLost = 1;
            lost = true;
        }
        record->m_subscribed = 0;
        // The connection is going: no record may keep pointing at it.
        if (link) record->m_connection = nullptr;
    });
    // Told once, after the loop, so that the windows find all the records already reset.
    if (lost) m_global.GetWindowHost().QuoteFeedsChanged();
}

// An empty underlying means all options. A named one is scanned for only if it is in
// m_optionUnderlyings, which saves walking all quotes for a symbol without options.
void CBaseCache::RecalcOptionQuotes(const QString& underlying, bool force)
{
    const QDateTime now = WallClock::Now();
    m_optionRecalcTime = now.toSecsSinceEpoch();
    m_optionRecalcDate = now.toString(QStringLiteral("yyyyMMdd"));
    const bool scan = underlying.isEmpty() || m_optionUnderlyings.count(QStringView(underlying)) != 0;
    if (scan)
        std::as_const(m_quotes).ForEach([&](const QString&, const std::unique_ptr<CQuoteInfo>& record) {
            if (record->m_Instrument != 'O') return;
            if (!underlying.isEmpty() && record->m_Underlying != underlying) return;
            const CQuoteInfo* base = FindQuoteInfoByKey(record->m_Underlying);
            if (!force) {
                // Without a record of the underlying there is no price to compare, so the option
                // is recalculated on each call.
                if (!base) {
                    record->RecalcOption();
                    return;
                }
                // Skips options whose underlying has not moved since their last calculation: 10.00
                // against 10.00 is skipped, 10.01 against 10.00 goes on. The tolerance is there
                // because the prices are doubles.
                if (std::fabs(base->m_LastPrice - record->m_underlyingPriceUsed) <= 1e-10) return;
            }
            // Remembers the price for the next unforced call's comparison.
            if (base) record->m_underlyingPriceUsed = base->m_LastPrice;
            record->RecalcOption();
        });
    // Goes out even when nothing was scanned or recalculated.
    m_global.GetWindowHost().BroadcastCacheRefresh5s();
}

void CBaseCache::MergeInterestRates()
{
    // With server rates in force the whole table is replaced, so names the server did not send
    // disappear. Otherwise emplace only fills gaps: a user's 4.5 stays when the server has 4.7
    // under the same name.
    if (m_serverIntRates) {
        m_interestRates = m_serverInterestRates;
        return;
    }
    for (const auto& [name, rate] : m_serverInterestRates)
        m_interestRates.emplace(name, rate); // the user's own rates stay
}

void CBaseCache::RefreshSpreads()
{
    CWindowHost& host = m_global.GetWindowHost();
    for (auto& [name, spread] : m_spreads)
        if (spread) host.UpdateSpread(*spread, true, true);
    // The clients are told after all spreads are updated, not once for each.
    CGeneralMsg notice;
    notice.m_Action = 18;
    m_global.SendToClients(notice);
}

void CBaseCache::LoadQuoteSettings()
{
    CWindowHost& host = m_global.GetWindowHost();
    const QString general = QStringLiteral("General");
    CQuoteInfo::CSettings& s = m_quoteSettings;
    // The last argument is the value for a setting that is not stored, and any number but 0 turns
    // a switch on. So trades before and after hours count as on by default, and the close price as
    // off.
    s.m_prePostTrades = host.ReadSettingInt(general, QStringLiteral("PrePostTrades"), 1) != 0;
    s.m_useClosePrice = host.ReadSettingInt(general, QStringLiteral("UseClosePrice"), 0) != 0;
    s.m_greekModel = host.ReadSettingInt(general, QStringLiteral("GreekModel"), 0);
    s.m_binomSteps = host.ReadSettingInt(general, QStringLiteral("BinomSteps"), 30);
    s.m_volType = host.ReadSettingInt(general, QStringLiteral("VolType"), 1);
    bool ok = false;
    const double volatility = host.ReadSettingString(general, QStringLiteral("Volatility")).toDouble(&ok);
    // Text that is empty or not a number gives 0; "0.25" gives 0.25.
    s.m_volatility = ok ? volatility : 0;
    // Decides in MergeInterestRates whether the server's rates replace the user's.
    m_serverIntRates = host.ReadSettingInt(general, QStringLiteral("ServerIntRates"), 1) != 0;
}

// ---------------------------------------------------------------- market information

CMdxInfo* CBaseCache::FindMdxInfo(const QString& symbol, const QString& market)
{
    // The key is symbol, '_' and market, as in "VOD_LN". The update methods below build it the
    // same way and must stay in step with this one.
    const auto it = m_mdxInfo.find(symbol + QLatin1Char('_') + market);
    return it == m_mdxInfo.end() ? nullptr : it->second.get();
}

namespace {
// Finds the record or makes an empty one, so the update methods need no separate case for a new
// key. The map owns the record.
CMdxInfo& MdxRecord(CTextMap<COwned<CMdxInfo>>& map, const QString& key)
{
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, MakeOwned<CMdxInfo>()).first;
    return *it->second;
}
} // namespace

CMdxInfo* CBaseCache::UpdateMdxInfoFromAlert(const CAlert2Msg& alert)
{
    CMdxInfo& record = MdxRecord(m_mdxInfo, alert.m_Symbol + QLatin1Char('_') + alert.m_Exch);
    record.UpdateFromAlert(alert);
    return &record;
}

void CBaseCache::UpdateMdxInfoFromList(const CMdxListRply2Msg& reply)
{
    // Null entries are skipped. The exchange comes from the reply and is shared by all its
    // entries.
    for (const auto& entry : reply.m_Entries)
        if (entry)
            MdxRecord(m_mdxInfo, entry->m_Symbol + QLatin1Char('_') + reply.m_Exch)
                .UpdateFromListEntry(*entry, reply.m_Exch, reply.m_QuoteService);
}

void CBaseCache::UpdateMdxInfoFromQuote(const CQuoteItem& record)
{
    // The market part comes from GetSymbolExchange; it has to match the exchange text of alerts
    // and lists for all three to update one record.
    MdxRecord(m_mdxInfo, record.m_Symbol + QLatin1Char('_') + CGlobal::GetSymbolExchange(&record))
        .UpdateFromQuote(record);
}

// The caller fills in the symbols; this sets the remaining options and sends. Subscribing also
// asks for a snapshot.
void CBaseCache::SendOwnQuoteRequest(CQuoteRqstMsg& request, bool subscribe, bool markRequest)
{
    request.m_Level = 1;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    request.m_RqstFields = -1;
    request.m_FundamentalData = 1;
    // Needs both the caller's wish and the global switch; otherwise m_SpecialInst keeps the
    // caller's value.
    if (markRequest && m_global.m_markCacheQuoteRequests) request.m_SpecialInst = 1;
    CWindowHost& host = m_global.GetWindowHost();
    host.SendQuoteRequest(request, host.MainWindow());
}
