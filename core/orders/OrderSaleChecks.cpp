// COrderChecker's sale position rules and the options order checks.
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/transport/DataSocket.h"

namespace {
// Slack for the price comparison in CanShortAtPrice, so that a price equal to an open sale's is
// not turned away by floating-point noise.
constexpr double kSaleEpsilon = 1e-10;
// The one answer from ShowPositionRules that lets an order go. Callers compare against it only
// after a non-strict question.
constexpr int kSaleSendOrder = 1;
constexpr int kSaleDoneMsg = 15;

const QString kSaleSectionMisc = QStringLiteral("OES-Misc");
const QString kSaleSectionGeneral = QStringLiteral("General");
const QString kSaleSwipe = QStringLiteral("SWIPE");

bool SaleIsReplace(const COrderMsg& msg)
{
    return msg.HasReason(MsgReasons::Replace);
}

// The quantity the rules weigh: Qty for a new order, the leaves for a replace. False when the
// order is not checked: a cancel, or a replace that neither raises the quantity nor moves account.
bool SaleCheckedQty(const COrderMsg& msg, qint32& q)
{
    // A cancel is tested first, so it passes even if the message carries other reasons as well.
    if (msg.HasReason(MsgReasons::Cancel)) return false;
    if (SaleIsReplace(msg)) {
        // Example: a replace from 500 to 400 in the same account passes, while 500 to 700, or 500
        // to 400 with a new account, is weighed by its leaves.
        if (msg.m_Qty <= msg.m_OldQty && msg.m_Acct == msg.m_OldAcct) return false;
        q = msg.m_LvsQty;
        return true;
    }
    if (!msg.HasReason(MsgReasons::Create)) return false;
    q = msg.m_Qty;
    return true;
}

// The price the short-price rule compares: limit, else stop, else a market-on-close above all.
double SaleRulePrice(double limit, double stop, int priceType)
{
    // Zero counts as no price. The final -1 ranks an unpriced order below every priced sale, and
    // two unpriced orders compare as equal.
    if (limit > 0) return limit;
    if (stop > 0) return stop;
    return priceType == 2 ? 999999.0 : -1.0;
}

// The start of both open/close rules: the quantity weighed, the position held (with the
// account's open orders on the order's side under Flags3 0x100000) and whether the order
// closes it. False when the order passes unchecked.
struct OptionRuleStart {
    qint32 q = 0;
    qint32 held = 0;
    bool closes = false;
};

// Both open/close rules call this first. position is passed by value, so the pending quantity
// added here stays out of the caller's figure, and a false return leaves start only partly filled.
bool StartOptionRules(CBaseCache& cache, const COrderMsg& msg, const CAcctItem& account, qint32 position, bool isBuy,
                      OptionRuleStart& start)
{
    if (!SaleCheckedQty(msg, start.q)) return false;
    if (account.m_Flags3 & 0x100000) position += cache.GetPendingQty(msg, isBuy, !isBuy, !isBuy, true);
    // A flat position closes nothing on either side. Example: a position of -300 and a buy give
    // closes = true and held = 300, while the same buy against +300 gives closes = false.
    start.closes = (position > 0 && !isBuy) || (position < 0 && isBuy);
    start.held = std::abs(position);
    return true;
}

// Returns null when the account has no totals. The map keeps ownership, so callers look the
// pointer up again after anything that may have served the event loop.
CItemInfo* SaleAccountAggregate(CBaseCache& cache, QStringView acct)
{
    const auto it = cache.m_accountTotals.find(acct);
    return it == cache.m_accountTotals.end() ? nullptr : it->second.get();
}
} // namespace

// ---------------------------------------------------------------- the questions' defaults

bool IOrderCheckUi::ConfirmOpenSells(CDataSocket*, CRegBase* window, const COrderMsg&, const QString& header,
                                     const QString& line)
{
    return AskYesNo(window, QStringLiteral("Open Sell Long Orders"), header + QStringLiteral("\n\n") + line, true);
}

// In strict mode there is nothing to decide: the report is shown and the returned value carries no
// answer, so strict callers ignore it. Otherwise yes gives 1 and no gives 2.
int IOrderCheckUi::ShowPositionRules(CDataSocket* client, CRegBase* window, bool, bool strict, const QString& text,
                                     const QString& line, const QString& caption)
{
    if (strict) {
        ShowReport(client, window, text, line, caption);
        return kSaleSendOrder;
    }
    return AskYesNo(window, caption, text + QStringLiteral("\n\n") + line, true) ? kSaleSendOrder : 2;
}

// Without an override the text is empty, which sends SoundReject down its branch for a missing
// sound file.
QString IOrderCheckUi::ReadSettingText(const QString&, const QString&)
{
    return {};
}

void IOrderCheckUi::RejectBeep() {}

void IOrderCheckUi::PlayRejectSound(const QString&) {}

QString COrderCheckHostUi::ReadSettingText(const QString& section, const QString& key)
{
    return m_global.GetWindowHost().ReadSettingString(section, key);
}

void COrderCheckHostUi::RejectBeep()
{
    m_global.GetWindowHost().Beep();
}

void COrderCheckHostUi::PlayRejectSound(const QString& file)
{
    m_global.GetWindowHost().PlaySoundFile(file);
}

// ---------------------------------------------------------------- shared steps

bool COrderChecker::ClientGone(CDataSocket* client) const
{
    // A null client is an order without a client connection and does not count as gone. Otherwise
    // the pointer must still be registered before IsLive is asked about it, and both must agree.
    return client && !(m_global.IsClientSocket(client) && CDataSocket::IsLive(client));
}

// The two settings work independently. With both on and no file named, the beep sounds twice; with
// both off, the default, nothing is heard.
void COrderChecker::SoundReject()
{
    if (m_ui->ReadSettingInt(kSaleSectionGeneral, QStringLiteral("RejectBeep"), 0)) m_ui->RejectBeep();
    if (!m_ui->ReadSettingInt(kSaleSectionGeneral, QStringLiteral("RejectSound"), 0)) return;
    const QString file = m_ui->ReadSettingText(kSaleSectionGeneral, QStringLiteral("RejectWavFile"));
    if (file.isEmpty())
        m_ui->RejectBeep();
    else
        m_ui->PlayRejectSound(file);
}

// The account is looked up afresh for each part, because an earlier send may have served the event
// loop. An empty result means nothing was sent.
QString COrderChecker::SubmitPart(COrderMsg& part, CDataSocket* client, CRegBase* window)
{
    if (ClientGone(client)) return {};
    return SubmitOrder(part, m_global.GetCache().FindAccount(part.m_Acct), client, window, true);
}

// Sends msg as two orders: firstQty that the position covers, and the rest of q. The return value
// is SaleHandled whatever happens to the parts; the outcome travels through sent. limits may be
// null for a Sale split, but an OpenClose split dereferences it.
int COrderChecker::SplitOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window, qint32 firstQty, qint32 q,
                              CSplitKind kind, bool shortRules, const COptionsLimitArgs* limits, QString* sent)
{
    const bool replace = SaleIsReplace(msg);
    COrderMsg first;
    COrderMsg second;
    CBaseCache::CopyWholeOrderMsg(first, msg);
    CBaseCache::CopyWholeOrderMsg(second, msg);
    // Both parts are full copies of msg, so the temporary id is cleared to keep them from sharing
    // the one of the order they came from.
    first.m_TempId.clear();
    second.m_TempId.clear();
    // In a replace, the quantity outside the leaves has to stay in the first part. Example: Qty
    // 1000, leaves 800 and firstQty 300 give 1000 + 300 - 800 = 500 here and 800 - 300 = 500 in
    // the second part, together 1000 again.
    first.m_Qty = replace ? msg.m_Qty + firstQty - msg.m_LvsQty : firstQty;
    second.m_Qty = q - firstQty;
    if (replace) {
        // The rest is an order of its own.
        second.SetMsgReason(MsgReasons::Create);
        // The copied identity and replace quantities would tie the rest to the existing order,
        // which the first part goes on replacing.
        second.m_RecordId = 0;
        second.m_OldQty = 0;
        second.m_LvsQty = 0;
    }
    if (kind == CSplitKind::Sale) {
        // The covered part is sold as 'S' and the uncovered rest as 'T'. At the SWIPE destination
        // such a rest is not sent, and since the test comes before any submit, neither part goes
        // and sent stays as it was.
        first.m_Side = 'S';
        second.m_Side = 'T';
        if (second.m_Dest == kSaleSwipe) {
            ShowPositionRulesViolation(msg, client, shortRules, true, window);
            return SaleHandled;
        }
    } else {
        // Only an explicit 'O' is turned into 'C'; another value in the first part is kept. The
        // rest is marked as opening in any case.
        if (first.m_OpenClose == 'O') first.m_OpenClose = 'C';
        first.m_CoverPos = true;
        second.m_OpenClose = 'O';
        second.m_CoverPos = false;
    }
    // A raised replace whose first part falls back to the old quantity would change nothing.
    // Example: 500 raised to 800 with leaves 800 and 500 held gives a first part of 500, so just
    // the new order for 300 goes out.
    const bool firstGoes = !(replace && msg.HasReason(MsgReasons::QtyIncrease) && first.m_Qty == msg.m_OldQty);

    CBaseCache& cache = m_global.GetCache();
    const bool isBuy = IsBuySide(char16_t(msg.m_Side));
    // Each part is weighed and sent on its own; a send serves the event loop, so the account
    // and its aggregate are read again before each.
    const auto passes = [&](COrderMsg& part, bool closing) {
        // Sale parts skip the options limits; SubmitPart still checks the client for them.
        if (kind == CSplitKind::Sale) return true;
        CAcctItem* account = cache.FindAccount(part.m_Acct);
        if (!account || ClientGone(client)) return false;
        // For the opening rest, the flag makes CheckOptionsLimits read closing from the part's own
        // 'O' and then clear the flag. For the closing part the flag is off, so the argument true
        // stands.
        m_openCloseDerived = !closing;
        // The aggregate is fetched anew, but the position and profit figures in limits are those
        // taken before the split, for both parts.
        return CheckOptionsLimits(part, *account, client, window, closing, part.m_Qty, limits->positionWithPending,
                                  isBuy, limits->realised, limits->unrealised, SaleAccountAggregate(cache, part.m_Acct),
                                  limits->valueKnown, limits->includeOpenOrders);
    };
    QString result;
    // The covering part goes before the rest. A first part that is refused or skipped does not
    // stop the second from being tried.
    if (firstGoes && first.m_Qty > 0 && passes(first, true)) result = SubmitPart(first, client, window);
    if (second.m_Qty > 0 && passes(second, false)) {
        const QString rest = SubmitPart(second, client, window);
        // The caller gets a single result: the first part's if it has one, otherwise the second's.
        if (result.isEmpty()) result = rest;
    }
    if (sent) *sent = result;
    return SaleHandled;
}

// ---------------------------------------------------------------- sale position rules

std::optional<QString> COrderChecker::CheckSaleRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client,
                                                     CRegBase* window)
{
    // Three outcomes leave this method: nullopt hands the order, perhaps with a changed side, back
    // to the caller to send; an empty string means it was stopped; other text is the result of
    // what was sent here.
    constexpr bool send = true; // every caller of the checked road sends
    CBaseCache& cache = m_global.GetCache();
    // The counter rises with each question or report box shown. A changed value at the end means
    // the event loop ran and the account reference may be stale.
    const int questions = m_questions;
    // Under this flag the position is summed over the account's m_BoGroupId instead of being read
    // for the single account.
    const bool group = (account.m_Flags3 & 0x8000) != 0;
    const char side = msg.m_Side;
    QString sent;
    std::vector<qint32> roomCancels;
    int rc = 0;
    // Sides 'E' and 'T' are tested against holding a long position, 'P' and 'S' against selling
    // more than is held. Any other side leaves rc at 0 and passes.
    if (side == 'E' || side == 'T') {
        rc = group ? CheckGroupShortSaleRules(msg, account, client, window, send, &sent)
                   : CheckShortSaleRules(msg, account, client, window,
                                         cache.GetPositionQty(msg.m_Acct, msg.m_Sym, msg.m_Instrument, true), send,
                                         &sent);
    } else if (side == 'P' || side == 'S') {
        if (group) {
            rc = CheckGroupSellRules(msg, account, client, window, send, &sent);
        } else {
            if (!ConfirmOpenSells(msg, client, window)) return QString();
            // The question served the event loop: the account and the position are read again.
            CAcctItem* current = cache.FindAccount(msg.m_Acct);
            if (!current || ClientGone(client)) return QString();
            rc = CheckSellRules(msg, *current, client, window,
                                cache.GetPositionQty(msg.m_Acct, msg.m_Sym, msg.m_Instrument, true), send, &sent,
                                &roomCancels);
        }
    }
    if (rc == SaleHandled) {
        // The picked open sales are cancelled only if at least one part went out; otherwise they
        // stay in the market.
        if (!sent.isEmpty()) cache.CancelOrdersById(roomCancels, msg.m_Instrument);
        return sent;
    }
    if (rc < 0) {
        // The empty result cannot say why the order was stopped, so the code is kept in a member.
        m_lastSaleRefusal = rc;
        return QString();
    }
    // Pending cancels also rule out nullopt, because they may be carried out only after a send
    // whose result is known here.
    if (questions == m_questions && roomCancels.empty()) return std::nullopt;
    // Sent from here: after a question the account is read again, and the room is made only
    // once the sale went out.
    CAcctItem* current = cache.FindAccount(msg.m_Acct);
    if (!current || ClientGone(client)) return QString();
    const QString result = SubmitOrder(msg, current, client, window, send);
    if (!result.isEmpty()) cache.CancelOrdersById(roomCancels, msg.m_Instrument);
    return result;
}

// Stops or converts a short sale while the account is long. Levels: 0 is off, 2 refuses, 3
// converts or splits, and any other value asks the user. A return of 0 lets msg go on, a refusal
// code stops it, and SaleHandled means the matter ended here.
int COrderChecker::CheckShortSaleRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                       qint32 position, bool send, QString* sent)
{
    if (m_global.HasMarketSuffix(msg.m_Sym, false) && !m_global.IsCanadianSymbol(msg.m_Sym, false)) return 0;
    qint32 q = 0;
    if (!SaleCheckedQty(msg, q)) return 0;
    const int enforcement = account.m_LongSaleEnforcement;
    if (enforcement == 0) return 0;
    qint32 held = position;
    bool priceConflict = false;
    // With this flag the account's pending orders adjust the holding, and the price is compared
    // with its open sales. CanShortAtPrice gets the plain position, without the pending quantity.
    if (account.m_Flags & 0x4) {
        held = position + m_global.GetCache().GetPendingQty(msg, false, true, true, true);
        priceConflict = !CanShortAtPrice(msg, position);
    }
    if (held <= 0 && !priceConflict) return 0;
    // With neither a client nor a window there is nobody to ask, so a doubtful order is refused
    // without a message or a split.
    const bool asks = client || window;
    if (enforcement == 2) {
        if (asks) ShowPositionRulesViolation(msg, client, false, true, window);
        return SaleRefusedLong;
    }
    if (enforcement == 3) {
        if (SaleIsReplace(msg)) return 0;
        // Example: with 500 held, a short sale of 300 becomes an 'S' order for 300, while one of
        // 800 goes on to be split into 500 'S' and 300 'T'.
        if (held >= q) {
            msg.m_Side = 'S';
            return 0;
        }
        if (!asks || !send) return SaleRefusedLong;
        // held is above zero here, since a holding of zero or less without a price conflict has
        // already returned.
        if (!priceConflict) return SplitOrder(msg, client, window, held, q, CSplitKind::Sale, false, nullptr, sent);
        // The long part goes at once; the short rest, priced under an open long sale, stays.
        if (held > 0 && (account.m_Flags & 0x20) && msg.m_Dest != kSaleSwipe) {
            COrderMsg part;
            CBaseCache::CopyWholeOrderMsg(part, msg);
            part.m_TempId.clear();
            part.m_Side = 'S';
            part.m_Qty = held;
            const QString result = SubmitPart(part, client, window);
            if (sent) *sent = result;
            // msg is cut down to the rest before the report, so the user reads about the unsent
            // quantity. Example: 800 ordered with 500 held sends 500 and reports 300 as 'T'.
            msg.m_Side = 'T';
            msg.m_Qty = q - held;
        }
        if (msg.m_Qty > 0) ShowPositionRulesViolation(msg, client, false, true, window);
        return SaleHandled;
    }
    if (!asks) return SaleRefusedLong;
    return ShowPositionRulesViolation(msg, client, false, false, window) == kSaleSendOrder ? 0 : SaleRefusedLong;
}

// The group form reads no enforcement level and no open orders: a new order covered by the group
// is sold long, a larger one is split, and a replace passes as it is.
int COrderChecker::CheckGroupShortSaleRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                            bool send, QString* sent)
{
    qint32 q = 0;
    if (!SaleCheckedQty(msg, q)) return 0;
    const qint32 held = m_global.GetCache().SumPositionQty(account.m_BoGroupId, msg.m_Sym, msg.m_Instrument, true);
    if (held <= 0 || SaleIsReplace(msg)) return 0;
    if (held >= q) {
        msg.m_Side = 'S';
        return 0;
    }
    if (!(client || window) || !send) return SaleRefusedLong;
    return SplitOrder(msg, client, window, held, q, CSplitKind::Sale, false, nullptr, sent);
}

// Checks that a long sale is covered. The enforcement levels are those of CheckShortSaleRules,
// read from m_ShortSaleEnforcement. Open orders picked to make room are handed back through
// roomCancels, to be cancelled once the sale is out.
int COrderChecker::CheckSellRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                  qint32 position, bool send, QString* sent, std::vector<qint32>* roomCancels)
{
    if (m_global.HasMarketSuffix(msg.m_Sym, false) && !m_global.IsCanadianSymbol(msg.m_Sym, false)) return 0;
    qint32 q = 0;
    if (!SaleCheckedQty(msg, q)) return 0;
    CBaseCache& cache = m_global.GetCache();
    const qint32 flags = account.m_Flags;
    const qint32 flags2 = account.m_Flags2;
    const bool cancelSells = flags2 & 0x4000000;
    const bool cancelShorts = flags2 & 0x400000;
    qint32 available = position;
    // A kind of open sale that may be cancelled for this order is switched off in the pending sum,
    // so it does not reduce what is available.
    if ((flags & 0x4) && !(flags & 0x10))
        available += cache.GetPendingQty(msg, false, !cancelSells, !cancelShorts, true);
    const int enforcement = account.m_ShortSaleEnforcement;

    // Making room: the open sales of the chosen kind are picked now and cancelled only once the
    // sale goes out.
    std::vector<qint32> picked;
    // Room is made only when it can help. Example: at level 2 with 500 held, pending orders adding
    // -300 and a sale of 400, the position covers the sale but 500 - 300 = 200 does not, so orders
    // are picked.
    if ((cancelSells || cancelShorts) && position > 0 && ((enforcement == 2 && position >= q) || enforcement == 3) &&
        position + cache.GetPendingQty(msg, false, true, true, true) < q) {
        const int code = cancelSells && cancelShorts ? CBaseCache::CxlSellsShorts
                         : cancelSells               ? CBaseCache::CxlSells
                                                     : CBaseCache::CxlShorts;
        std::vector<COrderUpdateItem*> orders;
        cache.CancelOrders(msg.m_Sym, code, msg.m_Acct, msg.m_Instrument, &msg, &orders);
        // Record ids are kept instead of the pointers, because a later question or send serves the
        // event loop and the items may not outlive it.
        for (const COrderUpdateItem* order : orders)
            picked.push_back(order->m_RecordId);
    }
    // Wraps the returns on which the sale may go. The picks are passed on for rc 0, or for
    // SaleHandled with something sent; in other cases they are dropped and no order is cancelled.
    const auto letGo = [&](int rc) {
        if (rc == 0 || (rc == SaleHandled && sent && !sent->isEmpty())) {
            if (roomCancels)
                *roomCancels = std::move(picked);
            else
                cache.CancelOrdersById(picked, msg.m_Instrument);
        }
        return rc;
    };

    // When the level is 0 nothing can have been picked, so passing here cancels nothing.
    if (available >= q || enforcement == 0) return letGo(0);
    const bool asks = client || window;
    if (enforcement == 2) {
        if (asks) ShowPositionRulesViolation(msg, client, true, true, window);
        return SaleRefusedShort;
    }
    if (enforcement == 3) {
        // The price rule matters only if the account counts open orders and its open sells are not
        // to be cancelled; otherwise the uncovered part may go short at any price.
        if (!(flags & 0x4) || cancelSells || CanShortAtPrice(msg, position)) {
            if (available > 0) {
                if (!asks || !send) return SaleRefusedShort;
                return letGo(SplitOrder(msg, client, window, available, q, CSplitKind::Sale, true, nullptr, sent));
            }
            // With nothing available, a new order becomes a short sale as a whole. A replace is
            // reported and stopped instead, and sent stays empty.
            if (!SaleIsReplace(msg)) {
                msg.m_Side = 'T';
                return letGo(0);
            }
            ShowPositionRulesViolation(msg, client, true, true, window);
            return SaleHandled;
        }
        if (!asks || !send) return SaleRefusedShort;
        // The short-price rule fails: the long part may go at once, the rest stays.
        if (available > 0 && (flags & 0x20) && msg.m_Dest != kSaleSwipe) {
            COrderMsg part;
            CBaseCache::CopyWholeOrderMsg(part, msg);
            part.m_TempId.clear();
            part.m_Side = 'S';
            const bool replace = SaleIsReplace(msg);
            QString result;
            if (!replace) {
                part.m_Qty = available;
                result = SubmitPart(part, client, window);
                msg.m_Qty = q - available;
            } else {
                // Same sum as in SplitOrder, and it must run before msg.m_Qty is overwritten
                // below. Example: Qty 1000, leaves 800 and available 300 give a part of 500, then
                // leave 500 in msg for the report.
                part.m_Qty = msg.m_Qty + available - msg.m_LvsQty;
                // If the part only repeats the old quantity, the existing order already stands as
                // wanted and nothing is sent.
                if (!(msg.HasReason(MsgReasons::QtyIncrease) && part.m_Qty == msg.m_OldQty))
                    result = SubmitPart(part, client, window);
                msg.m_Qty = msg.m_LvsQty - available;
            }
            if (sent) *sent = result;
            msg.m_Side = 'T';
        }
        if (msg.m_Qty < 1) return letGo(SaleHandled);
        ShowPositionRulesViolation(msg, client, false, true, window);
        // The rest is never sent on this road. The picks are released only if the long part went
        // out.
        return letGo(SaleHandled);
    }
    if (!asks) return SaleRefusedShort;
    return ShowPositionRulesViolation(msg, client, true, false, window) == kSaleSendOrder ? letGo(0) : SaleRefusedShort;
}

// Group form of the long sale check: covered sales pass, partly covered ones are split, and with
// nothing held a new order turns into 'T' while a replace keeps its side.
int COrderChecker::CheckGroupSellRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                       bool send, QString* sent)
{
    qint32 q = 0;
    if (!SaleCheckedQty(msg, q)) return 0;
    const qint32 held = m_global.GetCache().SumPositionQty(account.m_BoGroupId, msg.m_Sym, msg.m_Instrument, true);
    if (held >= q) return 0;
    if (held > 0) {
        if (!(client || window) || !send) return SaleRefusedShort;
        return SplitOrder(msg, client, window, held, q, CSplitKind::Sale, true, nullptr, sent);
    }
    if (!SaleIsReplace(msg)) msg.m_Side = 'T';
    return 0;
}

// False if the account has an open sale in the same symbol priced above this order. Example:
// against an open limit of 10.50, a new limit of 10.40 fails and 10.50 passes. Without a long
// position, or without any open orders, it is true.
bool COrderChecker::CanShortAtPrice(const COrderMsg& msg, qint32 position)
{
    if (position <= 0) return true;
    const CBaseCache::COrderMap* open = m_global.GetCache().GetOpenOrderMap(msg.m_Instrument);
    if (!open) return true;
    const double price = SaleRulePrice(msg.m_LmtPrice, msg.m_StpPrice, msg.m_PriceType);
    for (const auto& [key, order] : *open) {
        if (!IsSellSide(char16_t(order->m_Side)) || order->m_Sym != msg.m_Sym || order->m_Acct != msg.m_Acct) continue;
        if (price < SaleRulePrice(order->m_LmtPrice, order->m_StpPrice, order->m_PriceType) - kSaleEpsilon)
            return false;
    }
    return true;
}

// Returns true without asking when the setting is off, which is the default, or when no open sell
// exists. In those cases m_questions is untouched, so CheckSaleRules can still return nullopt.
bool COrderChecker::ConfirmOpenSells(const COrderMsg& msg, CDataSocket* client, CRegBase* window)
{
    if (!m_ui->ReadSettingInt(kSaleSectionMisc, QStringLiteral("OpenSellsBox"), 0)) return true;
    if (!m_global.GetCache().HasOpenSellOrders(msg)) return true;
    if (client) m_global.GetWindowHost().BringMainWindowToFront();
    ++m_questions;
    const QString header = QStringLiteral("There are one or more open sell long orders in %1 (%2).  Continue with the "
                                          "following order?")
                               .arg(msg.m_Sym, msg.m_Acct);
    const bool sends = m_ui->ConfirmOpenSells(client, window, msg, header, DescribeOrder(msg));
    // The client is tested again because it may have disconnected while the question was open.
    if (client && !ClientGone(client)) m_global.BroadcastGeneralMsg(kSaleDoneMsg, client);
    return sends;
}

// Strict reports a final refusal, while non-strict asks whether to send anyway. Only strict calls
// write the log and make a sound.
int COrderChecker::ShowPositionRulesViolation(const COrderMsg& msg, CDataSocket* client, bool shortSale, bool strict,
                                              CRegBase* window)
{
    const QString kind = shortSale ? QStringLiteral("Short") : QStringLiteral("Long");
    const QString text = QStringLiteral("The following order has not been sent because it\n(or a subsequent order "
                                        "resulting from a split)\nmay violate the %1 Sale Position Rules:")
                             .arg(kind);
    const QString caption = kind + QStringLiteral(" Sale Position Rules Violation");
    if (strict) {
        LogRefusal(caption, DescribeOrder(msg));
        SoundReject();
    }
    // The setting can silence only the report. A non-strict question is shown regardless, because
    // its answer decides the order.
    if (strict && !m_ui->ReadSettingInt(kSaleSectionMisc, QStringLiteral("RejectBox"), 1)) return 0;
    if (client) m_global.GetWindowHost().BringMainWindowToFront();
    // Counted before the box opens, so that callers comparing the counter know to read the account
    // again.
    ++m_questions;
    const int result = m_ui->ShowPositionRules(client, window, shortSale, strict, text, DescribeOrder(msg), caption);
    if (client && !ClientGone(client)) m_global.BroadcastGeneralMsg(kSaleDoneMsg, client);
    return result;
}

// ---------------------------------------------------------------- options

std::optional<QString> COrderChecker::CheckOptionsOrder(COrderMsg& msg, CAcctItem& account, CDataSocket* client,
                                                        CRegBase* window, bool closing, qint32 openQty)
{
    // Returns follow CheckSaleRules: nullopt for the caller to send, empty for stopped, text for
    // sent. The open/close rules run before the limits because they can turn an opening order into
    // a closing one or the reverse.
    constexpr bool send = true; // every caller of the checked road sends
    CBaseCache& cache = m_global.GetCache();
    const int questions = m_questions;
    const bool isBuy = IsBuySide(char16_t(msg.m_Side));
    const qint32 position = cache.GetPositionQty(msg.m_Acct, msg.m_Sym, msg.m_Instrument, true);
    COptionsLimitArgs limits;
    limits.includeOpenOrders = (account.m_Flags & 0x8) != 0;
    // Two flags govern open orders separately: this one feeds the limits, while the open/close
    // rules get the plain position and add pending quantity under their own flag.
    limits.positionWithPending =
        position + (limits.includeOpenOrders ? cache.GetPendingQty(msg, isBuy, !isBuy, !isBuy, true) : 0);
    limits.aggregate = SaleAccountAggregate(cache, msg.m_Acct);
    if (limits.aggregate) {
        // The totals are recalculated before the profit figures are copied. Without an aggregate
        // the figures keep their defaults.
        limits.aggregate->Recalculate(1, 0, 0);
        limits.realised = limits.aggregate->m_Real;
        limits.unrealised = limits.aggregate->m_Unreal;
    }
    limits.valueKnown = ComputeOrderValue(msg, 0);

    QString sent;
    const int rc = msg.m_OpenClose == 'O'
                       ? CheckOpenOrderRules(msg, account, client, window, position, send, isBuy, limits, &sent)
                       : CheckCloseOrderRules(msg, account, client, window, position, send, isBuy, limits, &sent);
    // A split has already run the limits on each part it sent, so they are not run again for the
    // whole order.
    if (rc == SaleHandled) return sent;
    if (rc < 0) return QString();
    CAcctItem* current = &account;
    if (questions != m_questions) {
        current = cache.FindAccount(msg.m_Acct);
        if (!current || ClientGone(client)) {
            // CheckOptionsLimits normally clears this flag. On this early exit it is not reached,
            // and a flag left on would make the next order's closing argument be ignored.
            m_openCloseDerived = false;
            return QString();
        }
        limits.aggregate = SaleAccountAggregate(cache, msg.m_Acct);
    }
    if (!CheckOptionsLimits(msg, *current, client, window, closing, openQty, limits.positionWithPending, isBuy,
                            limits.realised, limits.unrealised, limits.aggregate, limits.valueKnown,
                            limits.includeOpenOrders))
        return QString();
    if (questions == m_questions) return std::nullopt;
    current = cache.FindAccount(msg.m_Acct);
    if (!current || ClientGone(client)) return QString();
    return SubmitOrder(msg, current, client, window, send);
}

// Rules for an order not marked 'O'. The refusing flag is tested before the correcting one, so it
// wins if both are set.
int COrderChecker::CheckCloseOrderRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                        qint32 position, bool send, bool isBuy, const COptionsLimitArgs& limits,
                                        QString* sent)
{
    OptionRuleStart start;
    if (!StartOptionRules(m_global.GetCache(), msg, account, position, isBuy, start)) return 0;
    const auto [q, held, closes] = start;
    if (account.m_Flags3 & 0x400000) {
        // Example: with 300 held long, a sell to close 200 passes and one of 400 is refused.
        if (closes && q <= held) return 0;
        ShowOpenCloseViolation(msg, client, window);
        return OpenCloseRefused;
    }
    if (!(account.m_Flags3 & 0x800000)) return 0;
    if (!closes) {
        msg.m_CoverPos = false;
        msg.m_OpenClose = 'O';
        // The caller worked out closing before the mark changed. The flag tells CheckOptionsLimits
        // to derive it again from m_OpenClose.
        m_openCloseDerived = true;
        return 0;
    }
    if (q <= held) return 0;
    if (!(client || window) || !send) return OpenCloseRefused;
    // Example: closing 400 with 300 held sends 300 as closing and 100 as opening, each weighed
    // against the limits.
    return SplitOrder(msg, client, window, held, q, CSplitKind::OpenClose, false, &limits, sent);
}

// Mirror of CheckCloseOrderRules for orders marked 'O': an order that in fact reduces the position
// is refused, re-marked or split.
int COrderChecker::CheckOpenOrderRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                       qint32 position, bool send, bool isBuy, const COptionsLimitArgs& limits,
                                       QString* sent)
{
    OptionRuleStart start;
    if (!StartOptionRules(m_global.GetCache(), msg, account, position, isBuy, start)) return 0;
    const auto [q, held, closes] = start;
    if (!closes) return 0;
    if (account.m_Flags3 & 0x400000) {
        ShowOpenCloseViolation(msg, client, window);
        return OpenCloseRefused;
    }
    if (!(account.m_Flags3 & 0x800000)) return 0;
    // Example: with 300 held long, a sell to open 200 becomes a closing order, so the opening
    // limits no longer apply to it.
    if (q <= held) {
        msg.m_CoverPos = true;
        msg.m_OpenClose = 'C';
        m_openCloseDerived = true;
        return 0;
    }
    if (!(client || window) || !send) return OpenCloseRefused;
    return SplitOrder(msg, client, window, held, q, CSplitKind::OpenClose, false, &limits, sent);
}

bool COrderChecker::CheckOptionsLimits(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                       bool closing, qint32 openQty, qint32 positionWithPending, bool isBuy,
                                       double realised, double unrealised, CItemInfo* aggregate, bool valueKnown,
                                       bool includeOpenOrders)
{
    // The flag is used once and cleared at once, before any return, so it cannot reach a later
    // order.
    if (m_openCloseDerived) {
        closing = msg.m_OpenClose == 'C';
        m_openCloseDerived = false;
    }
    const auto refuse = [&](const char* text, const char* title) {
        Refuse(client, window, msg, QString::fromLatin1(text), QString::fromLatin1(title));
        return false;
    };
    if (account.m_AcctStatus == 2 && !closing)
        return refuse("This account is allowed to close positions and cancel orders only.", "Account Status Violation");
    // Set before the closing return, so both closing and opening orders leave with m_CoverPos
    // matching their mark.
    msg.m_CoverPos = msg.m_OpenClose == 'C';
    // A closing order skips the quantity, position, sell-to-open and account rules below; only the
    // account status can stop it.
    if (closing) return true;
    if (account.m_MaxOptionsQty >= 1 && account.m_MaxOptionsQty < openQty)
        return refuse("Quantity exceeds the maximum Order Quantity for this symbol/account.",
                      "Maximum Order Quantity Violation");
    if (account.m_MaxOptionsPos > 0) {
        const qint32 q = SaleIsReplace(msg) ? msg.m_LvsQty : msg.m_Qty;
        // Widened to 64 bits so that adding two large 32-bit quantities cannot overflow.
        const qint64 n = std::abs(qint64(isBuy ? q : -q) + positionWithPending);
        // An order that shrinks an oversized position is let through. Example with a maximum of
        // 100: buying 30 on top of 80 gives 110 and is refused, while selling 20 out of 150 gives
        // 130 and passes.
        if (n > std::abs(qint64(positionWithPending)) && n > account.m_MaxOptionsPos)
            return refuse("Order would exceed the maximum position for Options.", "Maximum Position Violation");
    }
    if (!isBuy && !(account.m_Flags2 & 0x40))
        return refuse("Account not entitled to open Options positions by selling.", "Sell to Open Violation");
    return RunOptionsAccountRules(msg, account, client, window, realised, unrealised, aggregate, valueKnown,
                                  includeOpenOrders);
}

bool COrderChecker::RunOptionsAccountRules(COrderMsg& msg, CAcctItem& account, CDataSocket* client, CRegBase* window,
                                           double realised, double unrealised, CItemInfo* aggregate,
                                           bool valueKnown, bool includeOpenOrders)
{
    // The account's profit-and-loss rules under their switches; a rule that reports and lets the
    // order go on may take the account away.
    AccountState state;
    state.aggregate = aggregate;
    state.realised = realised;
    state.unrealised = unrealised;
    CAcctItem* current = &account;
    if (!CheckAccountRules(msg, current, client, window, state, false)) return false;
    // Read through current, not account, because CheckAccountRules is given the pointer and may
    // have served the event loop.
    if (!(current->m_Flags & 0x4000)) return true;
    // The margin control needs the order's value: the loss rules above are asked first.
    if (!valueKnown && (Features(1) & 0x200000)) {
        Refuse(client, window, msg, QStringLiteral("Quote unavailable - unable to enforce Margin Control."),
               QStringLiteral("Quote Unavailable - Margin Control"));
        return false;
    }
    // Each part counts only under its own flag. Example: realised 500 switched on, unrealised -200
    // switched off and a margin release of 100 switched on give 600. The release also needs an
    // aggregate.
    const double marginBase = ((current->m_Flags & 0x10000) ? realised : 0.0) +
                              ((current->m_Flags & 0x20000) ? unrealised : 0.0) +
                              (((current->m_Flags3 & 0x40) && aggregate) ? aggregate->m_MarginRelease : 0.0);
    return CheckMarginControl(msg, client, window, CItemInfo::BaseValue(*current), *current, marginBase,
                              includeOpenOrders, nullptr);
}

// Only reports; the callers return OpenCloseRefused themselves. The sound comes before the box
// setting is read, so it can be heard even when the box is turned off.
void COrderChecker::ShowOpenCloseViolation(const COrderMsg& msg, CDataSocket* client, CRegBase* window)
{
    SoundReject();
    if (!m_ui->ReadSettingInt(kSaleSectionMisc, QStringLiteral("RejectBox"), 1)) return;
    if (client) m_global.GetWindowHost().BringMainWindowToFront();
    Tell(window, QStringLiteral("Open/Close Rules Violation"),
         QStringLiteral("The following order has not been sent because it may violate the account's Open/Close "
                        "Enforcement rules:\n\n") +
             DescribeOrder(msg),
         NoticeIcons::Exclamation);
    if (client && !ClientGone(client)) m_global.BroadcastGeneralMsg(kSaleDoneMsg, client);
}
