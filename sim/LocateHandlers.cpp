/*
 * Keeps locates in memory for the life of the process and moves each one from open to closed. Run
 * takes a trader's order and either books a new locate or answers an offer, while Command acts for
 * the broker's side on a locate already booked. Both change the stored item first and then build a
 * report from it. Run hands that report back in its outcome, and Command publishes it. A locate is
 * open while m_LvsQty is above zero, and closed ones stay in the map, so Orders still lists them.
 */
#include "sim/LocateHandlers.h"

#include <QDateTime>
#include <map>

#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "sim/SimClock.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

constexpr qint32 kMaxLocateQty = 10000000;
// Counts closed locates too, since none is ever erased.
constexpr size_t kMaxLocates = 10000;

// Ordered by record id, which paging and the newest-first search rely on. Map nodes don't move on
// insertion, so pointers handed out stay valid as locates are added.
std::map<qint32, COrderUpdateItem>& Locates()
{
    static std::map<qint32, COrderUpdateItem> locates;
    return locates;
}

qint32& LastLocateId()
{
    static qint32 id = 0;
    return id;
}

QString LocateNow()
{
    return SimClock::NowText();
}

SimBook::Outcome LocateRefused(int reason, const char* text)
{
    SimBook::Outcome out;
    out.rejectReason = reason;
    out.text = QString::fromLatin1(text);
    return out;
}

// The message is filled from the locate as it stands, so callers set status, quantities and time
// before calling.
void ReportLocate(const COrderUpdateItem& locate, int reason, SimBook::Outcome& out)
{
    auto msg = std::make_unique<COrderUpdateMsg>();
    msg->m_type = MsgTypes::BulletOrderUpdateMsg;
    msg->FillFromItem(locate);
    msg->m_Instrument = 'B';
    msg->AddMsgReason(reason);
    out.acct = locate.m_Acct;
    out.reports.push_back(std::move(msg));
}

// A record id is drawn only after every check has passed, so a refused order uses up no number.
SimBook::Outcome CreateLocate(const COrderMsg& order, const QStringList& accounts, const QString& user)
{
    if (order.m_Acct.isEmpty() || !accounts.contains(order.m_Acct))
        return LocateRefused(MsgRejectReasons::InvalidAcct, "Unknown account");
    if (order.m_Sym.trimmed().isEmpty()) return LocateRefused(MsgRejectReasons::InvalidSym, "Symbol missing");
    if (order.m_Qty <= 0 || order.m_Qty > kMaxLocateQty)
        return LocateRefused(MsgRejectReasons::InvalidQty, "Locate quantity out of range");
    if (order.m_Dest.trimmed().isEmpty()) return LocateRefused(MsgRejectReasons::CannotCreate, "Destination missing");
    if (Locates().size() >= kMaxLocates)
        return LocateRefused(MsgRejectReasons::CannotCreate, "No more locates in this session");
    COrderUpdateItem item;
    // Assigns only the order fields; those an update adds keep their defaults until set below.
    static_cast<COrderFields&>(item) = order;
    item.m_Instrument = 'B';
    item.m_Sym = order.m_Sym.trimmed();
    item.m_RecordId = ++LastLocateId();
    item.m_Station = user;
    item.m_User = user;
    item.m_Status = OrderStatus::New;
    item.m_LvsQty = item.m_Qty;
    item.m_OrderTime = item.m_OrderRcvdTime = item.m_UpdateTime = LocateNow();
    // The reference binds to the map's element, not to the local item.
    COrderUpdateItem& stored = Locates()[item.m_RecordId] = item;
    SimLog(QStringLiteral("locate %1 of %2 %3 for %4")
               .arg(stored.m_RecordId)
               .arg(stored.m_Qty)
               .arg(stored.m_Sym, stored.m_Acct));
    SimBook::Outcome out;
    ReportLocate(stored, MsgReasons::Create, out);
    return out;
}

// The trader's answer to an offer; only an open locate with an offer takes one.
SimBook::Outcome AnswerLocate(const COrderMsg& order, const QStringList& accounts)
{
    auto it = Locates().find(order.m_RecordId);
    // Another account's locate gets the same answer as one that doesn't exist.
    if (it == Locates().end() || !accounts.contains(it->second.m_Acct))
        return LocateRefused(MsgRejectReasons::NotFound, "Locate not found");
    COrderUpdateItem& locate = it->second;
    if (locate.m_LvsQty <= 0 || locate.m_OfferQty <= 0)
        return LocateRefused(MsgRejectReasons::OrderClosed, "No open offer");
    const bool accept = order.HasReason(MsgReasons::LocateAccept);
    locate.m_UpdateTime = LocateNow();
    // Either answer closes the locate, even if less than the offer is taken, so a second answer is
    // refused.
    locate.m_LvsQty = 0;
    if (accept) {
        // With 300 offered, an order for 500 books 300 and one for 200 books 200.
        locate.m_CumExecQty = std::min(order.m_Qty, locate.m_OfferQty);
        locate.m_Status = OrderStatus::Filled;
        SimLog(QStringLiteral("locate %1 accepted %2").arg(locate.m_RecordId).arg(order.m_Qty));
    } else {
        locate.m_Status = OrderStatus::Canceled;
        SimLog(QStringLiteral("locate %1 declined").arg(locate.m_RecordId));
    }
    SimBook::Outcome out;
    ReportLocate(locate, accept ? MsgReasons::LocateAccept : MsgReasons::LocateDecline, out);
    return out;
}

// Ids only rise, so walking backwards meets the newest first.
COrderUpdateItem* NewestOpenLocate(const QString& sym)
{
    for (auto it = Locates().rbegin(); it != Locates().rend(); ++it)
        if (it->second.m_Sym == sym && it->second.m_LvsQty > 0) return &it->second;
    return nullptr;
}

} // namespace

namespace SimLocate {

bool Handles(char instrument)
{
    return instrument == 'B';
}

SimBook::Outcome Run(const COrderMsg& order, const QStringList& accounts, const QString& user)
{
    // Tested before Create: an order carrying both reasons counts as an answer.
    if (order.HasReason(MsgReasons::LocateAccept) || order.HasReason(MsgReasons::LocateDecline))
        return AnswerLocate(order, accounts);
    if (order.HasReason(MsgReasons::Create)) return CreateLocate(order, accounts, user);
    return LocateRefused(MsgRejectReasons::NotSupported, "Request not supported");
}

std::vector<const COrderUpdateItem*> Orders(const QStringList& accounts, qint32 afterId, int max)
{
    std::vector<const COrderUpdateItem*> out;
    // Other accounts' locates are skipped without counting towards max. Passing the last id
    // received as afterId continues the list.
    for (auto it = Locates().upper_bound(afterId); it != Locates().end() && int(out.size()) < max; ++it)
        if (accounts.contains(it->second.m_Acct)) out.push_back(&it->second);
    return out;
}

bool Command(SimServer& data, const QByteArray& line)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 2) return false;
    COrderUpdateItem* locate = NewestOpenLocate(QString::fromUtf8(words[1]));
    if (!locate) return false;
    int reason = 0;
    if (words[0] == "locate-offer" && words.size() == 4) {
        bool okQty = false, okPrice = false;
        const int qty = words[2].toInt(&okQty);
        const double price = words[3].toDouble(&okPrice);
        // Written as !(price >= 0) so that NaN, which fails every comparison, is refused as well;
        // a price of zero passes.
        if (!okQty || !okPrice || qty <= 0 || qty > kMaxLocateQty || !(price >= 0) || price > 1000) return false;
        // The locate stays open, so a later offer replaces this one until the trader answers.
        locate->m_OfferQty = qty;
        locate->m_OfferPrice = price;
        reason = MsgReasons::LocateOffer;
    } else if (words[0] == "locate-pending" && words.size() == 2) {
        reason = MsgReasons::LocatePending;
    } else if (words[0] == "locate-reject" && words.size() == 2) {
        // Without this the rejected locate would still be found as the newest open one.
        locate->m_LvsQty = 0;
        locate->m_Status = OrderStatus::Rejected;
        reason = MsgReasons::LocateReject;
    } else {
        return false;
    }
    locate->m_UpdateTime = LocateNow();
    SimBook::Outcome out;
    ReportLocate(*locate, reason, out);
    for (const auto& report : out.reports)
        SimReply::Publish(data, *report, out.acct);
    return true;
}

} // namespace SimLocate
