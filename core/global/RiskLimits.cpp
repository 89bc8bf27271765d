// CGlobal: the broker's limits enforced on the workstation: an account's risk limits
// (report the breach, stop the order or not, ask the server to restrict the account) and
// the station's quote symbol limit (quote requests of local clients, automation quotes).
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "platform/SteadyClock.h"

namespace {

// The name goes to the server as the text of the status request. Kinds other than the first two
// fall to the default here, in RiskActionLetter and in TakeRiskLimitAction, so a new kind needs
// its own case in all three.
QString RiskKindName(int kind)
{
    switch (kind) {
    case CGlobal::RiskMaxLoss: return QStringLiteral("Max Loss");
    case CGlobal::RiskMinBalance: return QStringLiteral("Min Balance");
    default: return QStringLiteral("Loss From Max Profit");
    }
}

char RiskActionLetter(const CAcctItem& account, int kind)
{
    switch (kind) {
    case CGlobal::RiskMaxLoss: return account.m_MaxLossAction;
    case CGlobal::RiskMinBalance: return account.m_MinBalAction;
    default: return account.m_LmpAction;
    }
}

// Steps shared by the two risk-limit operations: the alert of the kind is disarmed, the
// account restricted by its action letter; the new status (0 for a warning).
int TakeRiskLimitAction(CGlobal& g, const CAcctItem& account, int kind)
{
    // An account without an entry has no alert to disarm, and none is created for it.
    const auto it = g.m_riskAlertStates.find(account.m_Acct);
    if (it != g.m_riskAlertStates.end()) {
        if (kind == CGlobal::RiskMaxLoss)
            it->maxLoss = false;
        else if (kind == CGlobal::RiskMinBalance)
            it->minBalance = false;
        else
            it->lossFromMaxProfit = false;
    }
    const int status = CGlobal::RiskActionToAccountStatus(RiskActionLetter(account, kind));
    // An account already in that status or already disabled gets no request. The status is
    // returned all the same.
    if (status != 0 && status != account.m_AcctStatus && !CGlobal::IsAccountStatusDisabled(account.m_AcctStatus))
        g.SendAccountStatusChange(account, status, false, RiskKindName(kind));
    return status;
}

// The symbols counted against the limit: the watched ones (with a quote record) and the
// recent ones not yet watched (a symbol is counted once).
int CountedSymbols(CBaseCache& cache)
{
    // With 3 quote records and 2 recent symbols, one of them also watched, the count is 3 + 1 = 4.
    int n = cache.QuoteCount();
    for (const auto& [symbol, time] : cache.m_limitedSymbols)
        if (!cache.FindQuoteInfoByKey(symbol)) ++n;
    return n;
}

int AuthorisedSymbols(const CGlobal& g)
{
    // Both callers ask HasSymbolLimit() first, so this number is compared only where a limit
    // applies.
    return g.IsLiteMode() ? g.m_stationCfg.m_symbolLimitLite : g.m_stationCfg.m_symbolLimit;
}

// "ABC@X" gives "ABC", and a symbol without '@' comes back whole. The result is a view into the
// caller's string and must not outlive it.
QStringView UpToAt(QStringView symbol)
{
    const qsizetype at = symbol.indexOf(u'@');
    return at < 0 ? symbol : symbol.left(at);
}

} // namespace

// ---------------------------------------------------------------- risk limits

bool CGlobal::CheckRiskLimitForOrder(CDataSocket* requester, CRegBase* window, const COrderMsg& order,
                                     const CAcctItem& account, const QString& text, const QString& thirdText, int kind,
                                     const QString& title)
{
    // The answer hangs on the action letter alone: a letter that maps to status 0 only warns and
    // the order goes on. An order is stopped even when no status request is sent, for instance
    // because the account is already disabled.
    const bool stopped = RiskActionToAccountStatus(RiskActionLetter(account, kind)) != 0;
    CReportNotice notice;
    notice.text = text + LoadResString(stopped ? IDS_RISK_ORDER_NOT_SENT : IDS_RISK_ORDER_CONTINUED);
    notice.heading = order.FormatDescription(false);
    if (!thirdText.isEmpty()) notice.heading += u'\n' + thirdText;
    notice.icon = stopped ? NoticeIcons::Exclamation : NoticeIcons::Information;
    notice.title = title;
    GetWindowHost().ShowReportModeless(requester, window, notice);
    TakeRiskLimitAction(*this, account, kind);
    return !stopped;
}

void CGlobal::ApplyRiskLimitAction(const CAcctItem& account, const QString& text, int kind)
{
    TakeRiskLimitAction(*this, account, kind);
}

void CGlobal::SendAccountStatusChange(const CAcctItem& account, int status, bool lite, const QString& text)
{
    CAcctMaintRqstMsg request;
    request.m_Action = 'C';
    request.m_MsgVersion = 502;
    request.m_Instrument = account.m_Instrument;
    request.m_Acct = account.m_Acct;
    request.m_AcctStatus = status;
    request.m_Text = text;
    // Only bit 0x8 follows the lite argument and the account's other flags are carried over: 0x9
    // becomes 0x1 when lite is false.
    request.m_Flags3 = lite ? (account.m_Flags3 | 0x8) : (account.m_Flags3 & ~0x8);
    request.m_UpdateFields |= 0x2 | 0x8;
    CDataSocket* server = m_pDataSocket;
    if (!server) return;
    if (CDataSocket::IsLive(server)) server->FillSourceInfo(request);
    request.m_OriginPid = GetTraderId(); // the request carries the trader as its origin
    // The origin host and address are copied from the source fields, so this has to follow
    // FillSourceInfo.
    request.m_OriginHostName = request.m_SourceHostName;
    request.m_OriginIp = request.m_SourceIp;
    SendToServer(request);
}

// ---------------------------------------------------------------- quote symbol limit

void CGlobal::PurgeRecentSymbols()
{
    CBaseCache& cache = GetCache();
    const qint64 now = SteadyClock::NowSecs();
    for (auto it = cache.m_limitedSymbols.begin(); it != cache.m_limitedSymbols.end();) {
        // An entry stored at second 100 survives at 109 and goes at 110. A watched symbol's entry
        // stays whatever its age, which costs nothing because CountedSymbols skips it.
        if (now - it->second > 9 && !cache.FindQuoteInfoByKey(it->first))
            it = cache.m_limitedSymbols.erase(it);
        else
            ++it;
    }
}

// Returns the number of symbols refused, 0 when there is no limit or all fit. Expired entries are
// purged before counting, otherwise they would still take up places.
int CGlobal::EnforceSymbolLimit(CQuoteRqstMsg& request, CRegBase* window)
{
    if (!HasSymbolLimit()) return 0;
    const int limit = AuthorisedSymbols(*this);
    CBaseCache& cache = GetCache();
    PurgeRecentSymbols();
    int counted = CountedSymbols(cache);
    CTextMap<qint64>& recent = cache.m_limitedSymbols;
    const qint64 now = SteadyClock::NowSecs();
    int accepted = 0, refused = 0;
    QStringList kept;
    for (const QString& entry : request.m_Sym) {
        // The limit sees the part before '@', so "ABC@X" and "ABC@Y" take one place, while the
        // full entry is what stays in the request.
        const QStringView symbol = UpToAt(entry);
        if (cache.FindQuoteInfoByKey(symbol)) {
            kept.append(entry);
            continue;
        }
        if (auto it = recent.find(symbol); it != recent.end()) {
            // A recent symbol is already in the count. Renewing its time keeps its place for
            // another period, and a repeat within the same request also ends here.
            it->second = now;
            kept.append(entry);
            continue;
        }
        // With a limit of 5 and 4 counted, the first new symbol is accepted and the second
        // refused, and the box reports 1 and 2. The loop runs on, since later entries may be
        // watched or recent and still pass.
        if (counted >= limit) {
            ++refused;
            continue;
        }
        // The key needs its own string because the view points into m_Sym, which is replaced
        // below.
        recent.emplace(symbol.toString(), now);
        ++counted;
        ++accepted;
        kept.append(entry);
    }
    // With nothing refused the request is left untouched. Otherwise it keeps the passed entries in
    // their order, and the list may end up empty.
    if (refused == 0) return 0;
    request.m_Sym = kept;
    GetWindowHost().ShowMessageBoxOver(window, LoadResString(IDS_SYMBOL_LIMIT_CAPTION),
                                       ResFormat(LoadResString(IDS_SYMBOL_LIMIT_WATCH), accepted, accepted + refused),
                                       NoticeIcons::Exclamation);
    return refused;
}

// True means refused, the reverse of CheckRiskLimitForOrder. An accepted new symbol is recorded as
// recent, so it counts against later requests from either path.
bool CGlobal::CheckAutomationSymbolLimit(const QString& symbol)
{
    if (!HasSymbolLimit()) return false;
    CBaseCache& cache = GetCache();
    PurgeRecentSymbols();
    if (cache.FindQuoteInfoByKey(symbol)) return false;
    CTextMap<qint64>& recent = cache.m_limitedSymbols;
    const qint64 now = SteadyClock::NowSecs();
    if (auto it = recent.find(QStringView(symbol)); it != recent.end()) {
        it->second = now;
        return false;
    }
    if (CountedSymbols(cache) < AuthorisedSymbols(*this)) {
        recent.emplace(symbol, now);
        return false;
    }
    // The refusal is dispatched as a message to type 143 instead of being shown in a box here.
    CGeneralMsg msg;
    msg.m_Action = 90001;
    msg.m_Value = LoadResString(IDS_SYMBOL_LIMIT_ENFORCEMENT);
    DispatchToType(msg, 143);
    return true;
}
