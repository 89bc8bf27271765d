// Data server: the station configuration after login, positions (from the fills of the run),
// accounts (their start of the day, sim/SimBook.h) and the station list.
#include "sim/AccountHandlers.h"

#include <algorithm>
#include <initializer_list>

#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// Builds a 32-bit permission word from bit numbers; first is the number that lands on the lowest
// bit. With first 32, number 35 sets bit 3 (0x8). Each number must lie between first and first +
// 31, since a shift outside the word is undefined.
quint32 Bits(std::initializer_list<int> numbers, int first = 0)
{
    quint32 word = 0;
    for (int n : numbers)
        word |= 1u << (n - first);
    return word;
}

// The account list of a request: all of the user's, or the one named, which must be
// one of them (otherwise none, and the reply is refused with InvalidAcct).
// A user with locates asks for them on every account (Flags2 0x40000000).
CAcctItem* LocateEnabled(SimConnection& conn, CAcctItem* item)
{
    if (conn.Server().Options().users.value(conn.m_user).locates) item->m_Flags2 |= 0x40000000;
    return item;
}

// An empty list can mean a user without accounts or a refused name. The reject reason goes
// straight into reply, so a caller simply carries on with no accounts and sends the reply.
QStringList AskedAccounts(SimConnection& conn, const QString& acct, CBaseMsg& reply)
{
    const QStringList accounts = SimReply::AccountsOf(conn);
    if (acct.isEmpty()) return accounts;
    if (accounts.contains(acct)) return {acct};
    reply.SetRejectReason(MsgRejectReasons::InvalidAcct);
    return {};
}

void HandlePositions(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CPositionRqstMsg&>(msg);
    CPositionRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Compressed = rqst.m_Compressed;
    reply.m_Station = rqst.m_Station;
    reply.m_Acct = rqst.m_Acct;
    reply.m_Sym = rqst.m_Sym;
    reply.m_RqstType = rqst.m_RqstType;
    reply.m_RqstRecordId = rqst.m_RecordId;
    const int page = SimReply::PageSize(rqst.m_RecordCnt);
    reply.m_RqstRecordCnt = page;
    // A request that is turned down here is still answered: the reply goes out below with the
    // echoed fields and no positions.
    if (SimReply::MayAsk(conn, rqst.m_Station, reply)) {
        const QStringList accounts = AskedAccounts(conn, rqst.m_Acct, reply);
        SimReply::PutPage(conn.Server().Options().book.Positions(accounts, rqst.m_Sym, rqst.m_RecordId, page),
                          reply.m_items, reply.m_RqstRecordCnt);
    }
    conn.Send(reply);
}

// Flags 1 asks for the accounts (paged after LastAcct), 2 for the account group
// entries.
void HandleAccounts(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CAcctRqstMsg&>(msg);
    CAcctRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Compressed = rqst.m_Compressed;
    reply.m_Station = rqst.m_Station;
    reply.m_Acct = rqst.m_Acct;
    reply.m_Flags = rqst.m_Flags;
    reply.m_LastAcct = rqst.m_LastAcct;
    // An accountPage of 0 or less sets no limit. With a page size of 50 and accountPage 20, an
    // account request gets 20 entries, a group request 50.
    int page = SimReply::PageSize(rqst.m_RecordCnt);
    // The account group entries of the completing reply come in one page.
    if (const int most = conn.Server().Options().accountPage; most > 0 && !(rqst.m_Flags & 2))
        page = std::min(page, most);
    // The count sent back is the page size in force, not the number of entries that follow.
    reply.m_RecordCnt = page;
    if (SimReply::MayAsk(conn, rqst.m_Station, reply)) {
        QStringList accounts = AskedAccounts(conn, rqst.m_Acct, reply);
        // Paging resumes by comparing names with LastAcct, so the order must be the same for each
        // request. With A1, A2, A3 and a page of 2, the first reply holds A1 and A2, and LastAcct
        // A2 then leads to A3. Unsorted, accounts could be skipped or sent twice.
        accounts.sort();
        const SimBook& book = conn.Server().Options().book;
        // Flag 2 alone decides: a request with both flags set gets group entries and no accounts.
        const bool groups = rqst.m_Flags & 2;
        for (const QString& acct : accounts) {
            if (acct <= rqst.m_LastAcct) continue;
            // One request fills just one of the two lists, so the sum is the number of entries
            // placed so far.
            if (reply.m_items.size() + reply.m_groupItems.size() >= page) break;
            if (groups)
                reply.m_groupItems.append(new CAcctGroupIdItem(book.AccountGroupEntry(acct)));
            else
                reply.m_items.append(LocateEnabled(conn, new CAcctItem(book.Account(acct))));
        }
    }
    conn.Send(reply);
}

// Every simulated station is a trader ('T').
void HandleStationList(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CStationListRqstMsg&>(msg);
    CStationListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Compressed = rqst.m_Compressed;
    reply.m_MsgVersion = rqst.m_MsgVersion;
    reply.m_Acct = rqst.m_Acct;
    reply.m_Station = rqst.m_Station;
    reply.m_Trader = rqst.m_Trader;
    reply.m_Manager = rqst.m_Manager;
    reply.m_SuperManager = rqst.m_SuperManager;
    reply.m_FullRecord = rqst.m_FullRecord;
    // The order matters: the account is looked at only once the station may ask, so a refusal
    // there is not overwritten with InvalidAcct. A request that does not ask for traders gets an
    // empty list, as there is no other kind to report.
    if (!SimReply::MayAsk(conn, QString(), reply) || AskedAccounts(conn, rqst.m_Acct, reply).isEmpty() ||
        !rqst.m_Trader) {
        conn.Send(reply);
        return;
    }
    const auto& users = conn.Server().Options().users;
    QStringList names = users.keys();
    names.sort();
    for (const QString& name : names) {
        if (!users.value(name).accounts.contains(rqst.m_Acct)) continue;
        auto* item = new CStationItem;
        item->m_Station = name;
        item->m_Name = name;
        item->m_StationType = 'T';
        item->m_TraderType = 'T';
        const QList<SimConnection*>& all = conn.Server().Connections();
        // A user with several connections is still listed once, and one live connection is enough
        // to count as logged in.
        item->m_LoggedIn = std::any_of(all.begin(), all.end(), [&](SimConnection* c) { return c->m_user == name; });
        reply.m_items.append(item);
    }
    conn.Send(reply);
}

// The station's record as its configuration and its updates carry it.
void FillStation(SimConnection& conn, CStationFields& station)
{
    // Shared by the login configuration and the profile update, so both describe the station
    // alike. It reads the stored profile, which must therefore be changed before this is called.
    station.m_Station = conn.m_user;
    station.m_QuoteEntitlement0 =
        Bits({QuoteServices::NyseL1, QuoteServices::NyseBidAsk, QuoteServices::AmexL1, QuoteServices::AmexBidAsk,
              QuoteServices::NasdaqL1, QuoteServices::NasdaqBidAsk, QuoteServices::NasdaqL2, QuoteServices::DjIndex,
              QuoteServices::Opra, QuoteServices::Cme, QuoteServices::Cbot});
    // The second word carries service numbers 32 to 63, hence the offset; the services in the
    // first word must be numbered below 32.
    station.m_QuoteEntitlement1 = Bits({QuoteServices::NewsBasic}, 32);
    station.m_SymbolLimit = 500;
    const SimProfile profile = conn.Server().Options().users.value(conn.m_user).profile;
    station.m_Name = profile.name.isEmpty() ? conn.m_user : profile.name;
    station.m_Email = profile.email.isEmpty() ? conn.m_user.toLower() + QStringLiteral("@sim.invalid") : profile.email;
    station.m_City = profile.city;
    station.m_State = profile.state;
    station.m_Country = profile.country;
}

// The Profile form's change of the station's own contact data: kept for the run and sent back
// as the station's update.
void HandleStationMaint(SimConnection& conn, CBaseMsg& msg)
{
    constexpr qint32 ProfileFields = 0x1;
    auto& rqst = static_cast<CStationMaintRqstMsg&>(msg);
    auto& users = conn.Server().Options().users;
    const auto user = users.find(conn.m_user);
    // A station can change only its own record, and only with action C and the profile bit set.
    // Anything else is dropped without a reply.
    if (rqst.m_Action != 'C' || !(rqst.m_UpdateFields & ProfileFields) || user == users.end() ||
        rqst.m_Station.compare(conn.m_user, Qt::CaseInsensitive) != 0)
        return;
    // Replaces the whole profile through the iterator into the live options, so an empty field in
    // the request clears the stored one. The values must stand in the order of SimProfile's
    // members.
    user->profile = {rqst.m_Name, rqst.m_Email, rqst.m_City, rqst.m_State, rqst.m_Country};
    SimLog(QStringLiteral("profile of %1 changed").arg(conn.m_user));
    // The update travels in the request's own class, so its type has to be changed before sending.
    // It goes to the asking connection alone.
    CStationMaintRqstMsg update;
    update.m_type = MsgTypes::StationUpdateMsg;
    FillStation(conn, update);
    SimReply::SetFeatures(update, SimReply::StationFeatures(conn));
    conn.Send(update);
}

// Each entry pairs a message type with its handler. The handlers cast the message without a check,
// so a type must stay paired with the function that casts to its class.
const SimHandlerReg kStationMaint(SimRole::Data, MsgTypes::StationMaintRqstMsg, &HandleStationMaint);
const SimHandlerReg kPositions(SimRole::Data, MsgTypes::PositionRqstMsg, &HandlePositions);
const SimHandlerReg kAccounts(SimRole::Data, MsgTypes::AcctRqstMsg, &HandleAccounts);
const SimHandlerReg kStations(SimRole::Data, MsgTypes::StationListRqstMsg, &HandleStationList);

} // namespace

namespace {

// login is null when the configuration is sent again without a login to answer; no destination is
// then copied from a message.
void SendStationConfig(SimConnection& conn, const CBaseMsg* login)
{
    CStationConfigMsg cfg;
    if (login) cfg.SetDestFromSource(*login);
    FillStation(conn, cfg);
    SimReply::SetFeatures(cfg, SimReply::StationFeatures(conn));
    if (conn.Server().Options().users.value(conn.m_user).bmf) cfg.m_RegionFlags |= 0x8; // sim/BmfBookHandlers.cpp
    // For a user without vendorT the Eqp fields keep the defaults of the message.
    if (const SimUser user = conn.Server().Options().users.value(conn.m_user); user.vendorT) {
        cfg.m_EqpUserName = conn.m_user;
        cfg.m_EqpPassword = user.password;
        cfg.m_EqpUserGroup = QStringLiteral("SIM");
        cfg.m_EqpIp = user.vendorTHost;
        cfg.m_EqpPort = user.vendorTPort;
    }
    cfg.m_EqQtyLmt = 1000000;
    cfg.m_EqDollarLmt = 1000000;
    for (const QString& acct : SimReply::AccountsOf(conn))
        cfg.m_items.append(new CStationConfigItem(QStringLiteral("Acct"), acct));
    conn.Send(cfg);
}

} // namespace

// Passing the address selects the pointer overload above, so this does not call itself.
void SendStationConfig(SimConnection& conn, const CBaseMsg& login)
{
    SendStationConfig(conn, &login);
}

namespace SimStation {

bool Command(SimServer& data, const QByteArray& line)
{
    // Runs of blanks collapse first, so extra spaces do no harm, but a user name containing a
    // space cannot be given. An empty line yields one empty word and fails the size test, which
    // also guards the indexing after it.
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() != 3 || words[0] != "station-config" || (words[2] != "swipe" && words[2] != "noswipe"))
        return false;
    const QString user = QString::fromUtf8(words[1]);
    auto& users = data.Options().users;
    const auto it = users.find(user);
    if (it == users.end()) return false;
    // Stored before the sends, because the configurations are built from these options.
    it->swipe = words[2] == "swipe";
    // A copy of the list, so the loop is not disturbed if the server's own list changes while it
    // sends.
    const QList<SimConnection*> all = data.Connections();
    for (SimConnection* conn : all)
        if (conn->m_user == user) SendStationConfig(*conn, nullptr);
    // Also true when the user has no connection: the permission is kept in the options for the
    // rest of the run.
    return true;
}

} // namespace SimStation
