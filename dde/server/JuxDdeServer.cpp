/*
 * Serves quote and position links to DDE conversations from the messages orvix sends. Each
 * conversation keeps its links in groups by symbol; replies, updates, alerts and position records
 * change a group's values and push what differs from the link's last value. Quote updates share
 * their work: groups of a symbol that hold the same values and links are handled once through
 * SymbolGroups, and the groups' own copies fall behind meanwhile. Settle, SettleGroups and
 * SettleAll write that shared state back, so code that reads or changes quote values or slots
 * outside the update path must settle the symbol first. Position money is worked out from the
 * stored record, the symbol's last and close, and a contract multiplier that may still be unknown.
 */
#include "dde/server/JuxDdeServer.h"

#include <QSet>
#include <QTimer>
#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "dde/layer/DdeItems.h"
#include "dde/server/LinkRequests.h"
#include "dde/server/PositionFile.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/WireFormat.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace JuxDde {
namespace {

using V = QuoteValues;

QByteArray Latin1(const QString& s)
{
    return s.toLatin1();
}

// Latin1's bytes written into out's room ('?' for a character beyond Latin-1, as toLatin1 writes it).
void Latin1To(QByteArray& out, QStringView s)
{
    out.resize(s.size());
    char* to = out.data();
    for (const QChar c : s)
        *to++ = c.unicode() > 0xff ? '?' : char(c.unicode());
}

// Latin1(FormatTimeWithColons(text)) into out's room.
void TimeWithColonsTo(QByteArray& out, const QString& text)
{
    // Six digits are a time and fourteen a date with the time after it; any other length gives an
    // empty text, which callers take as no time.
    if (text.size() != 6 && text.size() != 14) {
        out.resize(0);
        return;
    }
    const QStringView t = QStringView(text).right(6);
    Latin1To(out, t);
    // The later colon goes in first, so that the place of the earlier one has not moved: "093015"
    // becomes "0930:15" and then "09:30:15".
    out.insert(4, ':');
    out.insert(2, ':');
}

// to = from, into to's own room when it has one (no count of from's bytes kept).
void CopyInto(QByteArray& to, const QByteArray& from)
{
    // A plain assignment would share from's bytes, and the next quote, which rewrites m_quoteTime
    // in place, would then have to allocate a new buffer. Copying the bytes keeps both buffers
    // unshared and reusable.
    if (to.isDetached() && to.capacity() >= from.size()) {
        to.resize(from.size());
        if (!from.isEmpty()) memcpy(to.data(), from.constData(), size_t(from.size()));
    } else {
        to = QByteArray(from.constData(), from.size());
    }
}

// The price fields that need last-trade entitlement, and bid and ask.
bool LastGated(int field)
{
    return field == 1 || (field >= 4 && field <= 15) || field == 32;
}
bool BidAskGated(int field)
{
    return field == 2 || field == 3;
}

// The fundamentals (fields 15 and 19 to 32) as a reply, an update and a refresh advise them.
bool Fundamental(int field, const V& v, double& value, QByteArray& text)
{
    // The result says whether the value is to be advised. Zero, a negative number or an empty text
    // counts as no value, so the link keeps what it last showed.
    switch (field) {
    case 15: value = double(v.avgVolume); return v.avgVolume >= 1;
    case 19: value = v.high52; return value > 0;
    case 20: value = v.low52; return value > 0;
    case 22: value = v.eps; return value > 0;
    case 23: value = v.pe; return value > 0;
    case 26: value = v.beta; return value > 0;
    case 31: value = v.divAmount; return value > 0;
    case 24: value = double(v.sharesOut); return v.sharesOut >= 1;
    case 25: value = double(v.marketCap); return v.marketCap >= 1;
    case 28: value = double(v.divFreq); return v.divFreq >= 1;
    case 29: value = double(v.spCode); return v.spCode >= 1;
    case 27: text = v.exDivDate; return !text.isEmpty();
    case 30: text = v.cusip; return !text.isEmpty();
    default: return false;
    }
}

bool HasLast(const V& v)
{
    return (v.flags & V::LastValid) != 0;
}

double Shown(const V& v, double price)
{
    // One alternate price stands in for the last, the bid and the ask alike while it is positive.
    return v.altPrice > 0 ? v.altPrice : price;
}

// "YYYYMMDD" as two-digit month, day and year joined by "/", whatever the desktop's date order.
QByteArray ExDivDate(const QByteArray& text)
{
    // Anything shorter than eight characters, or with a non-digit among the first eight, gives an
    // empty text, which Fundamental reads as no value for field 27.
    if (text.size() < 8) return {};
    for (int i = 0; i < 8; ++i)
        if (text[i] < '0' || text[i] > '9') return {};
    return text.mid(4, 2) + '/' + text.mid(6, 2) + '/' + text.mid(2, 2);
}

// The values a quote record gives a group (the alert values are the group's own).
V ValuesFromRecord(const CQuoteItem& r, bool prePostTrades)
{
    // The last is picked in order: the extended-hours price when the setting asks for it, the
    // regular last, then the close. With none of them valid it stays 0 and LastValid is not set
    // from it further down.
    V v;
    double last = 0;
    if (r.IsValid(1, QuoteValid::ExtLast) && prePostTrades)
        last = r.m_ExtLastPrice;
    else if (r.IsValid(0, QuoteValid::Last))
        last = r.m_LastPrice;
    else if (r.IsValid(0, QuoteValid::Close))
        last = r.m_ClosePrice;
    v.last = last;
    v.bid = r.m_BidPrice;
    v.ask = r.m_AskPrice;
    v.high = r.m_HighPrice;
    v.low = r.m_LowPrice;
    v.open = r.m_OpenPrice;
    v.close = r.m_ClosePrice;
    v.lastSize = r.m_LastSize;
    v.bidSize = r.m_BidSize;
    v.askSize = r.m_AskSize;
    v.volume = r.m_CumVolume;
    v.tradedValue = r.m_TradedValue;
    v.updateTime = Latin1(FormatTimeWithColons(r.m_LastTime));
    v.avgVolume = r.m_AvgVolume;
    v.altPrice = r.IsValid(1, QuoteValid::AuxValue1) ? r.m_AuxValue1 : 0;
    v.high52 = r.m_High52Week;
    v.low52 = r.m_Low52Week;
    v.eps = r.m_Eps;
    if (v.eps > 0) v.pe = last / v.eps;
    v.sharesOut = r.m_SharesOutstanding;
    // Worked from the price picked above, so it follows the close when there was no trade; the
    // fraction is cut off.
    v.marketCap = qint64(double(v.sharesOut) * last);
    v.beta = r.m_Beta;
    v.exDivDate = ExDivDate(Latin1(r.m_ExDivDate));
    v.divFreq = r.m_DivFreq;
    v.divAmount = r.m_DivAmt;
    v.spCode = r.m_SpCode;
    v.cusip = Latin1(r.m_Cusip);
    // The mask drops bits 0 and 7 of the record's flags. LastValid then depends on the price
    // picked above, so a positive close standing in for the last counts as a last.
    v.flags = quint8(r.m_ValidFlags[0] & 0x7e);
    if (last > 0) v.flags |= V::LastValid;
    // A multiplier of 0 means not known rather than worth nothing. ApplyReplyItem may still fill
    // it from the futures list, and ContractMultiplier has its own fallbacks.
    if (r.m_Aux9 > 0)
        v.multiplier = r.m_Aux9;
    else if (r.m_Instrument == 'O')
        v.multiplier = r.m_Aux4 > 0 ? r.m_Aux4 : 100;
    else
        v.multiplier = 0; // none given (a feed's record carries no contract size)
    return v;
}

// Called before a group's values are replaced as a whole by a record's or a snapshot's. Without it
// fields 16 to 18 would lose what the alerts brought.
void KeepAlertValues(V& to, const V& from)
{
    to.indLow = from.indLow;
    to.indHigh = from.indHigh;
    to.indFlags = from.indFlags;
    to.imbalance = from.imbalance;
    to.imbalanceValid = from.imbalanceValid;
}

// A future or an option: its record's money is per unit of its price.
bool IsContract(char instrument)
{
    return instrument == 'F' || instrument == 'O';
}

// A position's money fields (dollars), which a contract without its point value gives the value of a
// link that has none yet (-1) rather than its points as dollars.
bool MoneyField(int field)
{
    // Field 65, the average price, is left out on purpose: cost divided by position is per unit of
    // the price and needs no multiplier.
    switch (field) {
    case 55:
    case 56:
    case 58:
    case 59:
    case 60:
    case 67: return true;
    default: return false;
    }
}

// The stored values of a position record or message (the same fields by the same names).
template <class Position> StoredPosition FromPosition(const Position& p)
{
    StoredPosition s;
    s.acct = p.m_Acct;
    s.sym = p.m_Sym;
    s.sharesBot = p.m_SharesBot;
    s.sharesSld = p.m_SharesSld;
    s.ticketsBot = p.m_TicketsBot;
    s.ticketsSld = p.m_TicketsSld;
    s.dollarsBot = p.m_DollarsBot;
    s.dollarsSld = p.m_DollarsSld;
    s.real = p.m_Real;
    s.positionCost = p.m_PositionCost;
    s.recordId = p.m_RecordId;
    s.openingPosition = p.m_OpeningPosition;
    s.closePrice = p.m_ClosePrice;
    // A record without an instrument is taken as 'E', which IsContract refuses, so its multiplier
    // is 1 and its money is valued at once.
    s.instrument = p.m_Instrument ? p.m_Instrument : 'E';
    return s;
}

QByteArray PositionKey(const QString& sym, const QString& acct)
{
    // The closing comma ends each key, so keys can be appended to one another in m_positionsText
    // and in the answer to REQUEST_NEW without another separator.
    return Latin1(sym) + '_' + Latin1(acct) + ',';
}

// The groups lie apart in memory and most conversations' are out of the cache: a group's values and
// slots are asked for a few groups before they are worked on.
constexpr size_t kGroupsAhead = 5;

void PrefetchValues(const CQuoteGroup& group)
{
    // Steps of 64 bytes, a common cache line size, so that the whole struct is asked for and not
    // just its start.
    const char* v = reinterpret_cast<const char*>(&group.values);
    for (size_t at = 0; at < sizeof(QuoteValues); at += 64)
        __builtin_prefetch(v + at);
}

void PrefetchGroup(const CQuoteGroup& group)
{
    PrefetchValues(group);
    const char* items = reinterpret_cast<const char*>(group.quoteSlots.data());
    for (size_t at = 0; at < group.quoteSlots.size() * sizeof(QuoteSlot); at += 64)
        __builtin_prefetch(items + at);
}

} // namespace

CJuxDdeServer::CJuxDdeServer(const QString& pid, bool manager, SendFn send, QObject* parent)
    : QObject(parent), m_pid(pid), m_manager(manager), m_send(std::move(send)),
      m_pacer([this](CQuoteRqstMsg& msg) { Send(msg); }, this),
      m_tildes(
          [this](quint64 id, quint32 number, bool hasData, const QByteArray& data) {
              // The waiting request is known by its conversation's id and not by a pointer: the
              // conversation may have ended before the quote reply comes, and then the answer is
              // dropped here.
              if (Conversation* c = FindById(id)) c->dde->Reply(number, hasData, Dde::Text, data);
          },
          this),
      m_dde(*this, this)
{
    // Room only, so that loading the account list seldom rehashes; a longer list still grows the
    // table.
    m_netLiq.reserve(m_manager ? 5003 : 127);
}

CJuxDdeServer::~CJuxDdeServer() = default;

void CJuxDdeServer::SetSettingsFile(const QString& path)
{
    // Notes the path and reads nothing. The setting takes effect at the next ReadPrePostTrades,
    // which a general message with action 82 also triggers.
    m_settingsFile = path;
}

void CJuxDdeServer::ReadPrePostTrades()
{
    m_prePostTrades = Ini::ReadInt(QStringLiteral("General"), QStringLiteral("PrePostTrades"), 0, m_settingsFile) != 0;
}

// ---------------------------------------------------------------- requests to orvix

void CJuxDdeServer::Send(CBaseMsg& msg)
{
    if (m_send) m_send(msg);
}

void CJuxDdeServer::RequestQuote(const QByteArray& symbol, bool registering)
{
    CQuoteRqstMsg msg;
    if (FillQuoteRequest(msg, symbol, registering)) Send(msg);
}

void CJuxDdeServer::RequestQuotes(const QList<QByteArray>& symbols)
{
    m_pacer.Add(symbols);
}

void CJuxDdeServer::RequestMarketAlertLists(const QList<QByteArray>& symbols)
{
    for (int type : MarketAlertListTypes) {
        CMdxListRqst2Msg msg;
        FillMarketAlertListRequest(msg, type, symbols);
        Send(msg);
    }
}

void CJuxDdeServer::RequestAccounts()
{
    CAcctRqstMsg msg;
    msg.m_Station = m_pid;
    Send(msg);
}

void CJuxDdeServer::RequestPositions()
{
    CPositionRqstMsg msg;
    msg.m_Station = m_pid;
    Send(msg);
}

void CJuxDdeServer::RequestAllPositions()
{
    // Starts a chain: the account reply registers for positions and requests them, and the
    // position reply moves the state to Stored. Until then REQUESTCHECK answers no data, so a
    // client polling for the list does not get an older one.
    m_posState = PosListState::Asked;
    RequestAccounts();
}

void CJuxDdeServer::RegisterAlerts(bool registering)
{
    CRegisterMsg msg;
    FillAlertRegistration(msg, registering);
    Send(msg);
}

void CJuxDdeServer::RequestFuturesList(const QString& key)
{
    CFuturesSymListRqstMsg msg;
    msg.m_Object = key;
    Send(msg);
}

void CJuxDdeServer::OnIdentified()
{
    // Positions are not asked for here: the registration needs the account names, so
    // OnAccountReply asks once it has them.
    RegisterAlerts(true);
    RequestFuturesList(ServerObjects::FuturesQuotes());
    RequestAccounts();
}

void CJuxDdeServer::OnFuturesList(CBaseMsg& msg)
{
    CFuturesSymListRplyMsg list(msg);
    if (!list.Decode()) return;
    bool changed = false;
    for (const CSymItem* item : list.m_Items.Items()) {
        // Written as a negated comparison so that a NaN point value is skipped along with zero and
        // negative ones.
        if (!(item->m_PointValue > 0) || item->m_Sym.isEmpty()) continue;
        // A symbol seen for the first time starts at 0, so its positive point value counts as a
        // change. Entries are added or replaced and not cleared, which lets a second list add to
        // the first.
        double& known = m_pointValues[item->m_Sym];
        changed = changed || known != item->m_PointValue;
        known = item->m_PointValue;
    }
    if (!changed) return;
    SettleAll();
    // The futures positions applied so far are valued again with the listed point values.
    for (auto& conv : m_convs)
        for (const CQuoteGroup* g : conv->links.Groups()) {
            // Groups() hands out const pointers; the group is looked up again by its symbol to get
            // one that can be changed.
            CQuoteGroup* group = conv->links.Group(g->symbol);
            for (auto& pos : group->positions)
                if (pos->hasRecord && pos->instrument == 'F') {
                    // ApplyPosition assigns its argument to pos.record, so it is given a copy
                    // instead of a reference to the very member it overwrites.
                    const StoredPosition record = pos->record;
                    ApplyPosition(*conv, *group, *pos, record);
                }
        }
}

double CJuxDdeServer::ContractMultiplier(const StoredPosition& r, const CQuoteGroup* replied) const
{
    // The order of trust for a future is the listed point value, then the multiplier of the quote
    // reply, then 0 for unknown. An option skips the list and ends at 100 instead, and everything
    // else is 1 whatever the reply said.
    if (r.instrument == 'F') {
        const double listed = m_pointValues.value(r.sym);
        if (listed > 0) return listed;
    }
    if (!IsContract(r.instrument)) return 1;
    const double given = replied ? replied->values.multiplier : 0;
    if (given > 0) return given;
    return r.instrument == 'O' ? 100 : 0;
}

void CJuxDdeServer::OnClosing()
{
    // Once: the window's close and the program's end both come here.
    if (m_closed) return;
    m_closed = true;
    RegisterAlerts(false);
}

// ---------------------------------------------------------------- messages from orvix

namespace {

// Takes a received frame over as Msg and hands it to the server's handler; one that does not decode is dropped.
template <class Msg, class Arg>
void DecodeInto(CBaseMsg& received, CJuxDdeServer& server, void (CJuxDdeServer::*handle)(Arg&))
{
    Msg m(received);
    if (m.Decode()) (server.*handle)(m);
}

} // namespace

void CJuxDdeServer::OnMessage(CBaseMsg& msg)
{
    const auto warn = [this](const char* text, const char* caption) {
        if (onWarning) onWarning(QString::fromLatin1(text), QString::fromLatin1(caption));
    };
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg: DecodeInto<CQuoteMsg>(msg, *this, &CJuxDdeServer::OnQuoteUpdate); return;
    // A request type coming back in is taken as the refusal of a request sent earlier, and shown
    // to the user as a warning.
    case MsgTypes::QuoteRqstMsg: warn("Quote request rejected.", "JUXDDE"); return;
    case MsgTypes::QuoteRplyMsg: DecodeInto<CQuoteRplyMsg>(msg, *this, &CJuxDdeServer::OnQuoteReply); return;
    case MsgTypes::GeneralMsg: {
        CGeneralMsg general(msg);
        if (!general.Decode()) return;
        // Action 28 is echoed with the same value. Action 82 rereads the setting, and the quotes
        // that follow use it; values already held are not worked out again.
        if (general.m_Action == 28) {
            CGeneralMsg back;
            back.m_Action = general.m_Action;
            back.m_Value = general.m_Value;
            Send(back);
        } else if (general.m_Action == 82) {
            ReadPrePostTrades();
        }
        return;
    }
    case MsgTypes::PositionMsg: DecodeInto<CPositionMsg>(msg, *this, &CJuxDdeServer::OnPositionUpdate); return;
    case MsgTypes::PositionRqstMsg: warn("Position request rejected.", "Position Summary"); return;
    case MsgTypes::PositionRplyMsg: DecodeInto<CPositionRplyMsg>(msg, *this, &CJuxDdeServer::OnPositionReply); return;
    case MsgTypes::AcctRqstMsg: warn("Account list request rejected.", "DDE Server"); return;
    case MsgTypes::AcctRplyMsg: OnAccountReply(msg); return;
    case MsgTypes::StationConfigMsg: DecodeInto<CStationConfigMsg>(msg, *this, &CJuxDdeServer::OnStationConfig); return;
    case MsgTypes::FuturesSymListRplyMsg: OnFuturesList(msg); return;
    case MsgTypes::AcctUpdateMsg: DecodeInto<CAcctMaintRqstMsg>(msg, *this, &CJuxDdeServer::OnAcctUpdate); return;
    case MsgTypes::Alert2Msg:
    case MsgTypes::NasdaqAlertMsg:
    case MsgTypes::BovespaAlertMsg: DecodeInto<CAlert2Msg>(msg, *this, &CJuxDdeServer::OnAlertMsg); return;
    case MsgTypes::MdxListRply2Msg:
    case MsgTypes::NasdaqMdxListRplyMsg:
    case MsgTypes::BovespaMdxListRplyMsg: DecodeInto<CMdxListRply2Msg>(msg, *this, &CJuxDdeServer::OnMdxList); return;
    default: return;
    }
}

void CJuxDdeServer::OnStationConfig(const CStationConfigMsg& cfg)
{
    m_entitlements.Set(cfg.m_QuoteEntitlement0, cfg.m_QuoteEntitlement1, cfg.m_QuoteEntitlement2,
                       cfg.m_QuoteEntitlement3);
    // The flag keeps later station configurations from asking for the same list again.
    if ((quint32(cfg.m_RegionFlags) & 0x8) && !m_bmfListAsked) {
        m_bmfListAsked = true;
        RequestFuturesList(QStringLiteral("-BMFBFL1.BR-"));
    }
}

void CJuxDdeServer::OnAcctUpdate(const CAcctMaintRqstMsg& update)
{
    if (update.m_Action != 'C') return;
    const auto it = m_netLiq.find(Latin1(update.m_Acct));
    // An account that the last reply did not list is ignored. Nothing is pushed here: field 67
    // takes the new figure the next time its position is applied or priced.
    if (it != m_netLiq.end()) *it = update.m_NetLiq;
}

void CJuxDdeServer::OnAlertMsg(const CAlert2Msg& alert)
{
    const quint8 first = quint8(alert.m_StatusBits);
    // Lets through what OnAlert can use: an imbalance side in bits 0 and 1, an indication in bit
    // 5, or a side in the top two bits of the second byte, where 64 is the lowest value with
    // either of them set.
    if ((first & 0x03) || quint8(alert.m_StatusBits >> 8) >= 64 || (first & 0x20)) OnAlert(alert);
}

void CJuxDdeServer::OnMdxList(const CMdxListRply2Msg& list)
{
    for (const auto& e : list.m_Entries) {
        CAlert2Msg alert;
        // The slices copy the fields that both types inherit, so a list entry can go through
        // OnAlert exactly as a single alert does.
        static_cast<Mdx2Fields&>(alert) = static_cast<const Mdx2Fields&>(*e);
        static_cast<Mdx2ImbalanceFields&>(alert) = static_cast<const Mdx2ImbalanceFields&>(*e);
        alert.m_StatusBits = e->m_StatusBits;
        // OnAlert stores an indication when its valid bit is set. A list entry's price of 0 sets
        // no bit here, which keeps a zero from replacing an earlier indication.
        if (e->m_IndicationLow != 0) alert.m_PriceFlags |= Alert2Fields::IndicationLowValid;
        if (e->m_IndicationHigh != 0) alert.m_PriceFlags |= Alert2Fields::IndicationHighValid;
        OnAlert(alert);
    }
}

void CJuxDdeServer::OnAccountReply(CBaseMsg& msg)
{
    CAcctRplyMsg reply(msg);
    if (!reply.Decode()) return;
    // The reply is the whole list: an account it no longer names is forgotten, and NetLiq then
    // gives 0 for it.
    m_netLiq.clear();
    QStringList accounts;
    for (CAcctItem* a = reply.GetFirstItem(); a; a = reply.GetNextItem()) {
        m_netLiq.insert(Latin1(a->m_Acct), a->m_NetLiq);
        accounts << a->m_Acct;
    }
    CRegisterMsg reg;
    FillPositionRegistration(reg, accounts);
    // The registration goes out ahead of the request, so position changes are already subscribed
    // to when the list is asked for.
    Send(reg);
    RequestPositions();
}

double CJuxDdeServer::NetLiq(const QByteArray& account, bool& known) const
{
    const auto it = m_netLiq.constFind(account);
    known = it != m_netLiq.constEnd();
    // An unknown account counts as 0, so a position's field 67 then shows just its realised and
    // unrealised profit.
    return known ? *it : 0;
}

void CJuxDdeServer::OnQuoteReply(CQuoteRplyMsg& reply)
{
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem())
        ApplyReplyItem(*item);
}

void CJuxDdeServer::ApplyReplyItem(const CQuoteItem& r)
{
    const bool entitled = m_entitlements.Test(r.m_QuoteService);
    // RunText, RunSlot and UpdateClass read these two members instead of taking a parameter, so
    // they must be set for this item before any quote field is pushed.
    m_lastEntitled = m_bidAskEntitled = entitled;
    const QByteArray symbol = JoinSymbol(Latin1(r.m_Symbol), r.m_Exch);
    V values = ValuesFromRecord(r, m_prePostTrades);
    // The point value of the futures list wins over what the record itself gave.
    if (r.m_Instrument == 'F')
        if (const double listed = m_pointValues.value(r.m_Symbol); listed > 0) values.multiplier = listed;
    m_tildes.OnQuoteReply(symbol, values);

    const bool hasLast = HasLast(values);
    // Groups must be settled before their values are replaced. A later settling would otherwise
    // write the older shared values over the ones this reply brings.
    Settle(symbol);
    for (auto& conv : m_convs) {
        CQuoteGroup* group = conv->links.Group(symbol);
        if (!group) continue;
        V v = values;
        KeepAlertValues(v, group->values);
        group->values = v;
        // hasData lets tilde requests and new positions read this group; fresh makes the next
        // RefreshQuotes go through all its links once more.
        group->hasData = group->fresh = true;
        m_run.Clear();
        RunSlots(m_run, group->quoteSlots, [&](const QuoteSlot& slot, double& value, QByteArray& text) {
            bool has = false;
            switch (slot.field) {
            case 1: value = Shown(v, v.last), has = v.altPrice > 0 || hasLast; break;
            case 2: value = Shown(v, v.bid), has = v.altPrice > 0 || (v.flags & V::BidValid); break;
            case 3: value = Shown(v, v.ask), has = v.altPrice > 0 || (v.flags & V::AskValid); break;
            // Field 4 is set in every case: without a last it goes back to -1, the value of a link
            // that has none.
            case 4: value = hasLast ? v.last - v.close : -1, has = true; break;
            case 5: value = double(v.lastSize), has = v.lastSize >= 1; break;
            case 6: value = double(v.bidSize), has = v.bidSize >= 1; break;
            case 7: value = double(v.askSize), has = v.askSize >= 1; break;
            case 8: value = v.high, has = v.flags & V::HighValid; break;
            case 9: value = v.low, has = v.flags & V::LowValid; break;
            case 10: value = v.open, has = v.flags & V::OpenValid; break;
            case 11: value = v.close, has = v.flags & V::CloseValid; break;
            case 12: value = double(v.volume), has = v.volume >= 1; break;
            case 13: value = PercentChange(v.last, v.close), has = hasLast; break;
            case 14: text = v.updateTime, has = hasLast && !text.isEmpty(); break;
            // The average traded price: a traded value of 5000 over a volume of 100 gives 50.
            // Without volume nothing is pushed and nothing is divided.
            case 32: value = v.volume >= 1 ? v.tradedValue / double(v.volume) : 0, has = v.volume >= 1; break;
            default: has = Fundamental(slot.field, v, value, text); break;
            }
            return has;
        });
        QueueRun(*conv, m_run);
    }
    // The groups hold the same values now: the next quote update compares them afresh.
    if (const auto of = m_groupsOf.find(symbol); of != m_groupsOf.end()) of->formed = false;
    // A position record names an option without its class ("IBM 270115C120"), which a spreadsheet
    // links with it ("IBM 270115C120.O"): the record's own symbol's positions take its prices too.
    const QByteArray own = Latin1(r.m_Symbol);
    // ApplyPosition uses this to get from a position's plain symbol to the group that holds its
    // quote.
    if (own != symbol) m_quotedAs.insert(own, symbol);
    for (const QByteArray& held : own != symbol ? QList<QByteArray>{symbol, own} : QList<QByteArray>{symbol}) {
        // A contract's position applied before its quote reply is valued again, in dollars.
        for (auto& conv : m_convs)
            if (CQuoteGroup* group = conv->links.Group(held))
                for (auto& pos : group->positions)
                    if (pos->hasRecord && IsContract(pos->instrument) && pos->multiplier != values.multiplier) {
                        const StoredPosition record = pos->record;
                        ApplyPosition(*conv, *group, *pos, record);
                    }
        // Positions are repriced after the multipliers above are put right, so the money pushed
        // here already uses the new one.
        if (hasLast) UpdatePositionPrices(held, values.last, true);
    }
}

// Works in three stages. The first group of each set of equal values takes the message into its
// values and fills a table of fields. Each class of alike slots then checks its value once against
// the last one pushed and makes one frame. Finally each group gathers the frames of its classes; a
// group that follows another just takes the other's finished run. The remaining groups and items
// are left as they were until the symbol is settled.
void CJuxDdeServer::OnQuoteUpdate(const CQuoteMsg& m)
{
    m_lastEntitled = m_bidAskEntitled = m_entitlements.Test(m.m_QuoteService);
    const quint8 f1 = m.m_ValidFlags[0];
    const quint8 f2 = m.m_ValidFlags[1];
    // Bit 6 marks an extended-hours trade, which counts as a trade only when the setting says so.
    // Everything tied to the last price hangs on this one flag.
    const bool lastTrade = (f1 & 0x01) || ((f1 & 0x40) && m_prePostTrades);
    const bool altValid = (f2 & 0x01) != 0;
    // The symbol's and the time's texts in the room of the last quote's.
    Latin1To(m_quoteSymbol, m.m_Symbol);
    const bool joined = m.m_Exch != 0 && m.m_Exch != AnyExchange;
    const QByteArray joinedSymbol = joined ? JoinSymbol(m_quoteSymbol, m.m_Exch) : QByteArray();
    const QByteArray& symbol = joined ? joinedSymbol : m_quoteSymbol;
    TimeWithColonsTo(m_quoteTime, m.m_UpdateTime);
    const QByteArray& time = m_quoteTime;

    // The conversations' groups of a symbol mostly hold the same values: the percent change, which
    // goes through its text, is worked out once for them.
    double changeLast = 0, changeClose = 0, changeValue = 0;
    bool changeMade = false;
    const auto change = [&](double last, double close) {
        // Compared as bits, so equal inputs are found again even when they are NaN, which never
        // compares equal to itself.
        if (!changeMade || memcmp(&last, &changeLast, sizeof last) != 0 ||
            memcmp(&close, &changeClose, sizeof close) != 0) {
            changeLast = last;
            changeClose = close;
            changeValue = PercentChange(last, close);
            changeMade = true;
        }
        return changeValue;
    };
    SymbolGroups& of = GroupsOf(symbol);
    // Settling clears formed, so the first update after a reply, an alert or a new link compares
    // the groups afresh.
    if (!of.formed) FormShares(of);
    // Numbers this update. A class whose updatedAt differs has not been worked on yet, which is
    // how each class is done once however many groups use it.
    ++m_quoteUpdates;
    // The classes hold offsets into this buffer, and those offsets stand for the current update
    // alone.
    m_classFrames.resize(0);
    // Copies: the option's own symbol below may find its groups too.
    m_found = of.groups;
    m_foundLeader = of.leader;
    m_foundRun = of.run;
    m_foundValues = of.values;
    m_foundFields = of.fields;
    m_foundPositioned = of.positioned;
    // The vectors grow and do not shrink, so the runs and tables keep their room from quote to
    // quote.
    if (m_runs.size() < size_t(of.runs)) m_runs.resize(size_t(of.runs));
    if (m_fieldTables.size() < size_t(of.tables)) m_fieldTables.resize(size_t(of.tables));
    const auto& found = m_found;
    // Only the leaders' items, and the values of the first group of each values, are worked on.
    const auto leads = [&](size_t g) { return m_foundLeader[g] == int(g); };
    // The leaders' slots are walked by class (the symbol's own): only the values are asked for ahead.
    const auto prefetch = [&](size_t g) { PrefetchValues(*found[g].second); };
    const auto hasValues = [&](size_t g) { return m_foundValues[g] == int(g); };
    for (size_t i = 0; i < kGroupsAhead && i < found.size(); ++i)
        if (hasValues(i)) prefetch(i);
    qint64 lastSize = 0;
    // The regular size comes first; the extended-hours size stands in for it when the setting
    // allows. With neither, lastSize stays 0 and field 5 keeps its value.
    if (m.m_LastSize >= 1)
        lastSize = m.m_LastSize;
    else if (m_prePostTrades && m.m_ExtLastSize >= 1)
        lastSize = m.m_ExtLastSize;
    for (size_t g = 0; g < found.size(); ++g) {
        if (g + kGroupsAhead < found.size() && hasValues(g + kGroupsAhead)) prefetch(g + kGroupsAhead);
        const auto& [conv, group] = found[g];
        QuoteRun& run = m_runs[size_t(m_foundRun[g])];
        // FormShares picks leaders among earlier groups, so the leader's run has been filled in
        // this same loop by now.
        if (!leads(g)) {
            // A follower: its leader's pushes, its own state left as it is.
            QueueRun(*conv, run);
            continue;
        }
        FieldTable& table = m_fieldTables[size_t(m_foundFields[g])];
        // The first group with given values always leads as well, since FormShares lets a group
        // follow only one of the same values. Its table is therefore ready before a later group
        // with those values reads it.
        if (m_foundValues[g] == int(g)) {
            V& v = group->values;
            bool openTaken = false, volumeChanged = false;
            if (f1 & 0x08) {
                v.open = m.m_OpenPrice;
                v.flags |= V::OpenValid;
            }
            if (altValid) v.altPrice = m.m_AuxValue1;
            if (lastTrade) {
                // A trade without an alternate price ends the earlier one, and the real prices
                // show again.
                if (!altValid) v.altPrice = 0;
                v.last = m.m_LastPrice;
                v.flags |= V::LastValid;
                // Without an open so far, the first trade becomes it: a first last of 101.5 is
                // also pushed as an open of 101.5 through openTaken.
                if (!(v.flags & V::OpenValid)) {
                    v.open = v.last;
                    v.flags |= V::OpenValid;
                    openTaken = true;
                }
            }
            if (f1 & 0x02) v.bid = m.m_BidPrice, v.flags |= V::BidValid;
            if (f1 & 0x04) v.ask = m.m_AskPrice, v.flags |= V::AskValid;
            // Sizes and volume below 1 mean that the message brings none; the values held stay.
            if (lastSize >= 1) v.lastSize = lastSize;
            if (m.m_BidSize >= 1) v.bidSize = m.m_BidSize;
            if (m.m_AskSize >= 1) v.askSize = m.m_AskSize;
            if (f1 & 0x10) v.high = m.m_HighPrice, v.flags |= V::HighValid;
            if (f1 & 0x20) v.low = m.m_LowPrice, v.flags |= V::LowValid;
            if (m.m_CumVolume >= 1) v.volume = m.m_CumVolume, volumeChanged = true;
            if (lastTrade) {
                if (!time.isEmpty()) CopyInto(v.updateTime, time);
                // The price-earnings ratio and the market value depend on the last, so they are
                // worked out again with each trade.
                if (v.eps > 0) v.pe = v.last / v.eps;
                if (v.sharesOut >= 1) v.marketCap = qint64(double(v.sharesOut) * v.last);
            }
            if (f1 & 0x80) v.tradedValue = m.m_TradedValue, volumeChanged = true;

            // Each field's value, whichever of these groups link it.
            table.has = 0;
            // Each field takes one bit of the 64-bit table.has, so FieldTable::Fields must not go
            // beyond 64.
            for (int field = 1; field < FieldTable::Fields; ++field) {
                double value = 0;
                bool has = false;
                switch (field) {
                // The message's own price is used, but it can be shown only when the message
                // brought a trade: in the other case that passes, Shown returns the alternate
                // price.
                case 1: value = Shown(v, m.m_LastPrice), has = v.altPrice > 0 || lastTrade; break;
                case 2: value = Shown(v, m.m_BidPrice), has = v.altPrice > 0 || (f1 & 0x02); break;
                case 3: value = Shown(v, m.m_AskPrice), has = v.altPrice > 0 || (f1 & 0x04); break;
                case 4: value = v.last - v.close, has = lastTrade; break;
                case 5: value = double(lastSize), has = lastSize >= 1; break;
                case 6: value = m.m_BidSize, has = m.m_BidSize >= 1; break;
                case 7: value = m.m_AskSize, has = m.m_AskSize >= 1; break;
                case 8: value = v.high, has = f1 & 0x10; break;
                case 9: value = v.low, has = f1 & 0x20; break;
                case 10: value = v.open, has = (f1 & 0x08) || openTaken; break;
                // A quote update brings no close. It comes with quote replies and position
                // records.
                case 11: break;
                case 12: value = m.m_CumVolume, has = m.m_CumVolume >= 1; break;
                case 13: value = change(v.last, v.close), has = lastTrade; break;
                // The table points into the group's values instead of copying the text, so it must
                // be used before those values change again.
                case 14: table.text[field] = &v.updateTime, has = lastTrade && !time.isEmpty(); break;
                case 27: table.text[field] = &v.exDivDate, has = !v.exDivDate.isEmpty(); break;
                case 30: table.text[field] = &v.cusip, has = !v.cusip.isEmpty(); break;
                case 32:
                    has = volumeChanged && v.volume > 0;
                    value = has ? v.tradedValue / double(v.volume) : 0;
                    break;
                default: {
                    QByteArray text;
                    has = Fundamental(field, v, value, text);
                    break;
                }
                }
                table.value[size_t(field)] = value;
                // Field 12 sets bit 12; UpdateClass tests the same bit before it looks at value or
                // text, which may be left over from an earlier quote.
                if (has) table.has |= quint64(1) << field;
            }
        }
        const SymbolGroups::Span span = of.spans[g];
        const int *begin = of.classOf.data() + span.begin, *end = of.classOf.data() + span.end;
        qsizetype total = 0;
        bool allMade = true;
        for (const int* c = begin; c != end; ++c) {
            SymbolGroups::SlotClass& cls = of.classes[size_t(*c)];
            if (cls.updatedAt != m_quoteUpdates) UpdateClass(cls, table);
            // A class that has to push but whose frame could not be made has size 0. It turns
            // allMade off, which sends the group down the slower path where the failing item can
            // be named.
            if (cls.push) total += cls.frameSize, allMade = allMade && cls.frameSize > 0;
        }
        if (!of.followed[g] && allMade) {
            // Nobody takes this group's run: its frames go straight to its conversation.
            if (total == 0) continue;
            // Null means that not all frames can go. Control then falls through to building a run,
            // and AdviseFrames reports which one failed.
            if (char* at = conv->dde->AdviseRoom(total)) {
                for (const int* c = begin; c != end; ++c)
                    if (const SymbolGroups::SlotClass& cls = of.classes[size_t(*c)]; cls.push) {
                        memcpy(at, m_classFrames.constData() + cls.frameAt, size_t(cls.frameSize));
                        at += cls.frameSize;
                    }
                continue;
            }
        }
        // Needed when other groups follow this one, since they queue the same run, or when a push
        // may fail and its item has to be found again.
        run.Clear();
        for (const int* c = begin; c != end; ++c)
            if (const SymbolGroups::SlotClass& cls = of.classes[size_t(*c)]; cls.push)
                run.Add(*cls.slot.item, m_classFrames.constData() + cls.frameAt, cls.frameSize);
        QueueRun(*conv, run);
    }
    // The groups and their items take the slots' values when the symbol is settled.
    of.behind = true;
    // Only the groups with positions are read again.
    if (lastTrade && !m_foundPositioned.empty()) UpdatePositionPrices(m_foundPositioned, m.m_LastPrice);
    // An option's positions, under the symbol without its class.
    if (lastTrade && joined) UpdatePositionPrices(FindGroups(m_quoteSymbol), m.m_LastPrice);
}

CJuxDdeServer::SymbolGroups& CJuxDdeServer::GroupsOf(const QByteArray& symbol)
{
    // A changed generation means that the cached group pointers may no longer match the
    // conversations. The size limit bounds the cache, because even a symbol that nobody links gets
    // an entry here.
    if (m_groupsFoundAt != CLinks::GroupsGeneration() || m_groupsOf.size() > 100000) {
        // The pushed values of the slots live in these entries until they are settled, so clearing
        // first would lose them.
        SettleAll();
        m_groupsOf.clear();
        m_groupsFoundAt = CLinks::GroupsGeneration();
    }
    auto known = m_groupsOf.find(symbol);
    if (known == m_groupsOf.end()) {
        SymbolGroups found;
        for (auto& conv : m_convs)
            if (CQuoteGroup* group = conv->links.Group(symbol)) {
                found.groups.emplace_back(conv.get(), group);
                if (!group->positions.empty()) found.positioned.emplace_back(conv.get(), group);
            }
        known = m_groupsOf.insert(symbol, std::move(found));
    }
    // The reference holds until another symbol is inserted. OnQuoteUpdate is done with its own
    // before it looks up an option's plain symbol.
    return *known;
}

const std::vector<std::pair<CJuxDdeServer::Conversation*, CQuoteGroup*>>&
CJuxDdeServer::FindGroups(const QByteArray& symbol)
{
    // What a quote update does not change: a follower's positions are its own, and so is its close.
    m_found = GroupsOf(symbol).groups;
    for (size_t i = 0; i < kGroupsAhead && i < m_found.size(); ++i)
        PrefetchGroup(*m_found[i].second);
    // The result is the shared member m_found, which stands until the next call of FindGroups or
    // the next quote update.
    return m_found;
}

namespace {

// Doubles as bits: -0 and 0 print differently, and a NaN is the same NaN.
bool SameBits(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

// Every member of the values (a new member goes here too).
bool SameValues(const V& a, const V& b)
{
    // The check works by size on 64-bit builds. A new member that fits into padding leaves the
    // size unchanged and has to be added below without this reminder.
    static_assert(sizeof(void*) != 8 || sizeof(V) == 312, "a new member of QuoteValues is compared here");
    return SameBits(a.last, b.last) && SameBits(a.bid, b.bid) && SameBits(a.ask, b.ask) && SameBits(a.high, b.high) &&
           SameBits(a.low, b.low) && SameBits(a.open, b.open) && SameBits(a.close, b.close) &&
           a.lastSize == b.lastSize && a.bidSize == b.bidSize && a.askSize == b.askSize && a.volume == b.volume &&
           a.updateTime == b.updateTime && SameBits(a.tradedValue, b.tradedValue) && SameBits(a.altPrice, b.altPrice) &&
           SameBits(a.indLow, b.indLow) && SameBits(a.indHigh, b.indHigh) && a.avgVolume == b.avgVolume &&
           a.imbalance == b.imbalance && a.imbalanceValid == b.imbalanceValid && SameBits(a.high52, b.high52) &&
           SameBits(a.low52, b.low52) && SameBits(a.eps, b.eps) && SameBits(a.pe, b.pe) && SameBits(a.beta, b.beta) &&
           SameBits(a.divAmount, b.divAmount) && a.sharesOut == b.sharesOut && a.marketCap == b.marketCap &&
           a.divFreq == b.divFreq && a.spCode == b.spCode && a.exDivDate == b.exDivDate && a.cusip == b.cusip &&
           a.flags == b.flags && a.indFlags == b.indFlags && SameBits(a.multiplier, b.multiplier);
}

// What a quote update reads and writes of a group's items, and the bytes it pushes: item for item
// the field, the form, the name and the last value (or text).
bool SameSlots(const CQuoteGroup& a, const CQuoteGroup& b)
{
    if (a.quoteSlots.size() != b.quoteSlots.size()) return false;
    for (size_t i = 0; i < a.quoteSlots.size(); ++i) {
        const QuoteSlot& x = a.quoteSlots[i];
        const QuoteSlot& y = b.quoteSlots[i];
        if (x.field != y.field || x.format != y.format || x.handleSize != y.handleSize || !SameBits(x.value, y.value))
            return false;
        // SharedHandle gives equal names one address, so the bytes are compared only when the
        // addresses differ.
        if (x.handle != y.handle && memcmp(x.handle, y.handle, x.handleSize) != 0) return false;
        if (IsTextField(x.field) && x.item->text != y.item->text) return false;
    }
    return true;
}

// The follower takes its leader's items' state.
void TakeSlots(CQuoteGroup& follower, const CQuoteGroup& leader)
{
    for (size_t i = 0; i < follower.quoteSlots.size(); ++i) {
        QuoteSlot& to = follower.quoteSlots[i];
        const QuoteSlot& from = leader.quoteSlots[i];
        // The slot keeps a copy of its item's value, and both must change together: position and
        // tilde code reads the item, the quote path the slot.
        to.value = to.item->value = from.value;
        if (IsTextField(to.field)) to.item->text = from.item->text;
    }
}

// What makes slots of one symbol's groups take a quote update alike: their values' table, field, form,
// name (the shared handle's bytes) and last value as bits, or text.
struct SlotKey {
    // Slots whose groups hold different values read different tables, so they must not share a
    // class even when all else agrees.
    int table;
    int field;
    quint16 format;
    // Compared and hashed by address. Equal names at two addresses would make two classes, which
    // costs a second frame but pushes the same bytes.
    const char* handle;
    quint16 handleSize;
    // The last pushed value decides whether the next one is a change, so two slots that differ in
    // it cannot be decided together.
    quint64 value;
    QByteArray text;
    bool operator==(const SlotKey&) const = default;
};

struct SlotKeyHash {
    size_t operator()(const SlotKey& k) const
    {
        size_t h = std::hash<const void*>()(k.handle);
        for (const quint64 part : {quint64(k.table), quint64(k.field) << 16 | k.format, quint64(k.handleSize), k.value})
            h = h * 1000003u ^ std::hash<quint64>()(part);
        return k.text.isEmpty() ? h : h ^ qHash(k.text);
    }
};

} // namespace

// Sorts the groups twice: by equal values, which share a field table, and by equal values and
// slots, which share a run. With three groups of equal values where the third also has the first's
// slots but the second does not, values is 0 0 0, leader is 0 1 0, run is 0 1 0, and there are one
// table and two runs.
void CJuxDdeServer::FormShares(SymbolGroups& of)
{
    // Each group is compared with the first few leaders only.
    constexpr size_t kLeadersCompared = 4;
    const size_t n = of.groups.size();
    of.values.assign(n, 0);
    of.fields.assign(n, 0);
    of.leader.assign(n, 0);
    of.run.assign(n, 0);
    of.runs = of.tables = 0;
    of.shared = false;
    std::vector<int> valueLeaders, leaders;
    for (size_t g = 0; g < n; ++g) {
        const CQuoteGroup& group = *of.groups[g].second;
        int values = -1;
        for (int l : valueLeaders)
            if (SameValues(of.groups[size_t(l)].second->values, group.values)) {
                values = l;
                break;
            }
        if (values < 0) {
            values = int(g);
            of.fields[g] = of.tables++;
            // A group that matches none of the leaders remembered leads itself. Past the limit it
            // may miss an equal one, which costs work but changes nothing that is pushed.
            if (valueLeaders.size() < kLeadersCompared) valueLeaders.push_back(int(g));
        } else {
            of.fields[g] = of.fields[size_t(values)];
            of.shared = true;
        }
        of.values[g] = values;
        int follows = -1;
        for (int l : leaders)
            if (of.values[size_t(l)] == values && SameSlots(*of.groups[size_t(l)].second, group)) {
                follows = l;
                break;
            }
        if (follows < 0) {
            of.leader[g] = int(g);
            of.run[g] = of.runs++;
            if (leaders.size() < kLeadersCompared) leaders.push_back(int(g));
        } else {
            of.leader[g] = follows;
            of.run[g] = of.run[size_t(follows)];
            of.shared = true;
        }
    }
    // The leaders' slots, one group after another, by class: what the quote updates work on until the
    // symbol is settled.
    of.classes.clear();
    of.classOf.clear();
    of.spans.assign(n, {});
    of.followed.assign(n, 0);
    // A leader with followers has to build its run even when its frames could go straight to its
    // own conversation.
    for (size_t g = 0; g < n; ++g)
        if (of.leader[g] != int(g)) of.followed[size_t(of.leader[g])] = 1;
    std::unordered_map<SlotKey, int, SlotKeyHash> classes;
    for (size_t g = 0; g < n; ++g) {
        if (of.leader[g] != int(g)) continue;
        const CQuoteGroup& group = *of.groups[g].second;
        SymbolGroups::Span& span = of.spans[g];
        span.begin = int(of.classOf.size());
        for (const QuoteSlot& slot : group.quoteSlots) {
            const bool text = IsTextField(slot.field);
            const SlotKey key{of.fields[g],
                              slot.field,
                              slot.format,
                              slot.handle,
                              slot.handleSize,
                              std::bit_cast<quint64>(slot.value),
                              text ? slot.item->text : QByteArray()};
            // The next free index is offered and used only when the key is new. Three leaders that
            // link the same field under the same name and value get class 0 three times in
            // classOf, and one entry in classes.
            const auto [at, made] = classes.try_emplace(key, int(of.classes.size()));
            if (made) {
                SymbolGroups::SlotClass& cls = of.classes.emplace_back();
                // The copy keeps the item pointer of the first group with this class. It serves
                // for the name and for reporting a failure; SettleGroups writes the results to
                // each group's own items.
                cls.slot = slot;
                if (text) cls.text = slot.item->text;
            }
            of.classOf.push_back(at->second);
        }
        span.end = int(of.classOf.size());
    }
    of.behind = false;
    of.formed = true;
    // The groups here are all of one symbol, so the first one's name is enough for Settle and
    // SettleAll to find this entry again.
    if (n > 0) m_unsettled.insert(of.groups.front().second->symbol);
}

// Writes the shared state back in a fixed order. Slot leaders take their classes' values, then the
// other groups take their values from the value leader and their slots from the slot leader; the
// other way round, followers would copy stale slots.
void CJuxDdeServer::SettleGroups(SymbolGroups& of)
{
    // The leaders first: the quote updates left their slots' values and texts in the slots' classes.
    if (of.behind && of.formed)
        for (size_t g = 0; g < of.groups.size(); ++g) {
            if (of.leader[g] != int(g)) continue;
            const SymbolGroups::Span span = of.spans[g];
            std::vector<QuoteSlot>& own = of.groups[g].second->quoteSlots;
            for (int i = span.begin; i < span.end; ++i) {
                // Slot and class are matched by position, so a group's slots must not be added,
                // removed or reordered between FormShares and this call. Callers that change links
                // settle first.
                QuoteSlot& slot = own[size_t(i - span.begin)];
                const SymbolGroups::SlotClass& cls = of.classes[size_t(of.classOf[size_t(i)])];
                slot.value = slot.item->value = cls.slot.value;
                if (IsTextField(slot.field)) slot.item->text = cls.text;
            }
        }
    of.behind = false;
    of.formed = false;
    if (!of.shared) return;
    for (size_t g = 0; g < of.groups.size(); ++g) {
        CQuoteGroup& group = *of.groups[g].second;
        if (of.values[g] != int(g)) {
            group.values = of.groups[size_t(of.values[g])].second->values;
            // The group now leads itself, so its values are not copied a second time.
            of.values[g] = int(g);
        }
        if (of.leader[g] != int(g)) {
            TakeSlots(group, *of.groups[size_t(of.leader[g])].second);
            of.leader[g] = int(g);
        }
    }
    of.shared = false;
    of.formed = false;
}

void CJuxDdeServer::Settle(const QByteArray& symbol) const
{
    // Cheap when there is nothing to do: a symbol without a quote update since it was last settled
    // is not in the set.
    if (m_unsettled.isEmpty() || !m_unsettled.remove(symbol)) return;
    const auto it = m_groupsOf.find(symbol);
    if (it != m_groupsOf.end()) SettleGroups(*it);
}

void CJuxDdeServer::SettleAll() const
{
    for (const QByteArray& symbol : std::as_const(m_unsettled)) {
        const auto it = m_groupsOf.find(symbol);
        if (it != m_groupsOf.end()) SettleGroups(*it);
    }
    m_unsettled.clear();
}

void CJuxDdeServer::UpdatePositionPrices(const QByteArray& symbol, double last, bool lastTrade)
{
    if (lastTrade) UpdatePositionPrices(FindGroups(symbol), last);
}

void CJuxDdeServer::UpdatePositionPrices(const std::vector<std::pair<Conversation*, CQuoteGroup*>>& groups, double last)
{
    for (const auto& [conv, group] : groups) {
        for (auto& pos : group->positions) {
            pos->last = last;
            // Two option contracts bought at 1.25 have a cost of -2.5; at a last of 1.40 and a
            // multiplier of 100 this is (-2.5 + 2.8) * 100 = 30.
            const double unreal =
                UnrealizedPnl(pos->positionCost, pos->position, pos->last, group->values.close, pos->multiplier);
            const double real = pos->realised * pos->multiplier;
            bool known = false;
            const double netLiq = NetLiq(pos->account, known);
            const bool valued = pos->multiplier > 0;
            for (auto& item : pos->items) {
                // Without a known multiplier the money fields are left alone here; ApplyPosition
                // has already given them -1. The close in field 66 is a price and still goes out.
                if (!valued && MoneyField(item->field)) continue;
                switch (item->field) {
                case 55: Advise(*conv, *item, false, unreal); break;
                case 60: Advise(*conv, *item, false, unreal + real); break;
                case 66: Advise(*conv, *item, false, group->values.close); break;
                case 67: Advise(*conv, *item, false, netLiq + real + unreal); break;
                default: break;
                }
            }
        }
    }
}

void CJuxDdeServer::OnAlert(const CAlert2Msg& alert)
{
    const QByteArray symbol = Latin1(alert.m_Symbol);
    const quint8 first = quint8(alert.m_StatusBits);
    // Flags byte 1: bits 6 and 7 are the informational imbalance's side.
    const quint8 second = quint8(alert.m_StatusBits >> 8);
    const auto imbalanceOf = [&alert](int side) -> qint64 {
        // A sell imbalance is pushed as a negative number, and a side that is neither 1 nor 2
        // gives 0.
        return side == 1 ? alert.m_BuyVolume : side == 2 ? -qint64(alert.m_SellVolume) : 0;
    };
    // The groups get alert values of their own below, so state shared with a leader has to be
    // written back before that.
    Settle(symbol);
    for (auto& conv : m_convs) {
        CQuoteGroup* group = conv->links.Group(symbol);
        if (!group) continue;
        V& v = group->values;
        bool imbalance = false, indication = false;
        if (first & 0x03) {
            v.imbalanceValid = imbalance = true;
            v.imbalance = imbalanceOf(first & 0x03);
        } else if (second >= 64) {
            v.imbalanceValid = imbalance = true;
            // The top two bits hold the side: 0x40 gives 1 for buying and 0x80 gives 2 for
            // selling. This is read only when bits 0 and 1 of the first byte are clear.
            v.imbalance = imbalanceOf(second >> 6);
        }
        if (first & 0x20) {
            indication = true;
            if (alert.m_PriceFlags & Alert2Fields::IndicationLowValid) {
                v.indLow = alert.m_IndicationLow;
                v.indFlags |= V::IndLowValid;
            }
            if (alert.m_PriceFlags & Alert2Fields::IndicationHighValid) {
                v.indHigh = alert.m_IndicationHigh;
                v.indFlags |= V::IndHighValid;
            }
        }
        for (QuoteSlot& slot : group->quoteSlots) {
            // Fields 16 to 18 lie outside both entitlement gates, so the flags left from the last
            // quote do not matter here. A price this alert did not bring equals the slot's value
            // and is not sent again.
            if (slot.field == 16 && indication && (v.indFlags & V::IndLowValid)) AdviseSlot(*conv, slot, v.indLow);
            if (slot.field == 17 && indication && (v.indFlags & V::IndHighValid)) AdviseSlot(*conv, slot, v.indHigh);
            if (slot.field == 18 && imbalance) AdviseSlot(*conv, slot, double(v.imbalance));
        }
    }
}

void CJuxDdeServer::OnPositionReply(CPositionRplyMsg& received)
{
    // When a file is taken, its contents replace the received message for the rest of this method,
    // and the pointer keeps them alive until the end.
    std::unique_ptr<CPositionRplyMsg> fromFile = TakePositionFile(received, m_positionFolder);
    CPositionRplyMsg& reply = fromFile ? *fromFile : received;
    // The old list is moved aside and not dropped, because an unsound record below falls back on
    // the one held before.
    const std::vector<StoredPosition> before = std::exchange(m_stored, {});
    m_positionsText.clear();
    for (CPositionItem* p = reply.GetFirstItem(); p; p = reply.GetNextItem()) {
        if (IsSound(*p)) {
            m_stored.insert(m_stored.begin(), FromPosition(*p));
        } else {
            // The record held before stays.
            const auto held = std::find_if(before.begin(), before.end(), [p](const StoredPosition& s) {
                return s.acct == p->m_Acct && s.sym == p->m_Sym;
            });
            // An unsound record without an earlier one is left out altogether, and its key stays
            // out of the list handed to the client.
            if (held == before.end()) continue;
            m_stored.insert(m_stored.begin(), *held);
        }
        m_positionsText += PositionKey(p->m_Sym, p->m_Acct);
    }
    // Nothing is pushed from here. Open links take the new records at the next RefreshPositions,
    // and REQUESTCHECK can now hand out the list.
    m_posState = PosListState::Stored;
}

void CJuxDdeServer::ApplyPosition(Conversation& conv, CQuoteGroup& group, CPosGroup& pos, const StoredPosition& r)
{
    Settle(group.symbol);
    // The loop below may read the last, close and multiplier from the group under the quoted name,
    // so that symbol has to be settled too.
    if (const auto quoted = m_quotedAs.constFind(group.symbol); quoted != m_quotedAs.constEnd()) Settle(*quoted);
    // An opening 100 with 50 bought and 30 sold makes 120; a negative result is a short position.
    const double position = double(r.openingPosition) + r.sharesBot - r.sharesSld;
    // A record without a close keeps the one that a quote reply gave.
    if (r.closePrice > 0) group.values.close = r.closePrice;
    pos.position = position;
    pos.positionCost = r.positionCost;
    pos.realised = r.real;
    pos.instrument = r.instrument;
    pos.record = r;
    pos.hasRecord = true;
    // A position linked after the symbol's quote reply (a spreadsheet's position topic is a
    // conversation of its own) takes the last, the close and the contract's multiplier that reply
    // gave, not only the next trade's.
    const CQuoteGroup* replied = group.hasData ? &group : nullptr;
    for (const auto& other : m_convs) {
        // The search ends once a reply, a last and a close have all been found; until then each
        // conversation with data fills in what is still missing.
        if (replied && pos.last > 0 && group.values.close > 0) break;
        const CQuoteGroup* known = other->links.Group(group.symbol);
        // The plain symbol is tried first and then the name its quote came under. An unknown
        // symbol looks up an empty name.
        if (!known || !known->hasData) known = other->links.Group(m_quotedAs.value(group.symbol));
        if (!known || !known->hasData) continue;
        if (!replied) replied = known;
        if (pos.last <= 0 && HasLast(known->values)) pos.last = known->values.last;
        if (group.values.close <= 0 && known->values.close > 0) group.values.close = known->values.close;
    }
    // The record's money is per unit of the price; the spreadsheet is given dollars, as orvix shows them.
    pos.multiplier = ContractMultiplier(r, replied);
    const double m = pos.multiplier;
    const double unreal = UnrealizedPnl(pos.positionCost, pos.position, pos.last, group.values.close, m);
    const double real = r.real * m;
    bool known = false;
    const double netLiq = NetLiq(pos.account, known);
    for (auto& item : pos.items) {
        if (!(m > 0) && MoneyField(item->field)) {
            // Puts the link back to the value of one that has none, so that an amount from an
            // earlier record does not stay on show.
            Advise(conv, *item, false, -1.0);
            continue;
        }
        switch (item->field) {
        case 52:
            if (r.sharesBot >= 0) Advise(conv, *item, false, r.sharesBot);
            break;
        case 53:
            if (r.sharesSld >= 0) Advise(conv, *item, false, r.sharesSld);
            break;
        case 54: Advise(conv, *item, false, position); break;
        case 55: Advise(conv, *item, false, unreal); break;
        case 56: Advise(conv, *item, false, real); break;
        case 57: Advise(conv, *item, false, double(r.ticketsBot) + r.ticketsSld); break;
        case 58: Advise(conv, *item, false, r.dollarsBot * m); break;
        case 59: Advise(conv, *item, false, r.dollarsSld * m); break;
        case 60: Advise(conv, *item, false, unreal + real); break;
        case 61: Advise(conv, *item, false, r.openingPosition); break;
        // The cost of a long position is negative, so the sign is turned: -(-5000) / 100 gives an
        // average price of 50. A flat position gives 0 instead of dividing by zero.
        case 65: Advise(conv, *item, false, position == 0 ? 0 : -r.positionCost / position); break;
        case 66: Advise(conv, *item, false, group.values.close); break;
        case 67: Advise(conv, *item, false, netLiq + real + unreal); break;
        default: break;
        }
    }
}

bool CJuxDdeServer::IsSound(const CPositionFields& position) const
{
    // An empty text means that the record is sound. The check runs whether or not a log is
    // attached, and callers keep the earlier record when this returns false.
    const QString bad = UnsoundPositionField(position);
    if (!bad.isEmpty() && onLog)
        onLog(QStringLiteral("Refused the position of %1 in %2 from orvix: %3; the last sound values stay.")
                  .arg(position.m_Acct, position.m_Sym, bad));
    return bad.isEmpty();
}

void CJuxDdeServer::OnPositionUpdate(const CPositionMsg& msg)
{
    if (!IsSound(msg)) return;
    const StoredPosition rec = FromPosition(msg);
    // Every position the server hears of is kept, linked or not and while no conversation is open:
    // a sheet that links it later, and the next refresh, read it as it stands.
    bool stored = false;
    for (StoredPosition& s : m_stored)
        if (s.acct == rec.acct && s.sym == rec.sym) {
            s = rec;
            stored = true;
        }
    if (!stored) m_stored.insert(m_stored.begin(), rec);
    const QByteArray symbol = Latin1(msg.m_Sym);
    // Position groups are looked up by the account in upper case, the same form that
    // RefreshPositions and FindStored use.
    const QByteArray account = Latin1(msg.m_Acct).toUpper();
    for (auto& conv : m_convs) {
        CQuoteGroup* group = conv->links.Group(symbol);
        CPosGroup* pos = group ? group->Position(account) : nullptr;
        if (pos) {
            ApplyPosition(*conv, *group, *pos, rec);
            continue;
        }
        // Conversations that have not yet asked REQUEST_NEW are not told of positions they do not
        // link.
        if (!conv->links.wantsNewPositions) continue;
        const QByteArray key = PositionKey(msg.m_Sym, msg.m_Acct);
        if (m_positionsText.contains(key)) continue;
        // Adding the key here makes the position count as known, so it is listed as new once even
        // when several conversations want new ones.
        m_positionsText += key;
        m_newPositions.insert(m_newPositions.begin(), rec);
    }
}

// ---------------------------------------------------------------- advising

void CJuxDdeServer::Advise(Conversation& conv, Item& item, bool quote, double value)
{
    // An item without a name, as a tilde request makes, has nothing to be pushed under. An
    // unchanged value is not sent again.
    if (item.handle.isEmpty() || value == item.value) return;
    // The value is kept before entitlement is tested, so a withheld value is not sent later unless
    // it changes again. The gates apply to quotes; position links pass quote as false.
    item.value = value;
    if (quote && ((LastGated(item.field) && !m_lastEntitled) || (BidAskGated(item.field) && !m_bidAskEntitled))) return;
    Push(conv, item);
}

// The byte buffer keeps its size and only the used count goes back to 0, so a run allocates
// nothing once it has reached its usual length.
void CJuxDdeServer::QuoteRun::Clear()
{
    used = 0;
    ends.clear();
    items.clear();
    allMade = true;
}

void CJuxDdeServer::QuoteRun::Grow(qsizetype size)
{
    // At least doubles: 1000 bytes that need 1100 become 2000. Growing may move the bytes, so a
    // pointer from an earlier Next no longer holds.
    bytes.resize(size_t(std::max(size, qsizetype(2 * bytes.size()))));
}

char* CJuxDdeServer::QuoteRun::Next(const Item& item, qsizetype size)
{
    if (used + size > qsizetype(bytes.size())) Grow(used + size);
    char* at = bytes.data() + used;
    used += size;
    allMade = allMade && size > 0;
    // An entry is added even for a frame of size 0. That keeps ends and items in step, so the
    // index AdviseFrames returns names the right item.
    ends.push_back(used);
    items.push_back(&item);
    return at;
}

void CJuxDdeServer::QuoteRun::Add(const Item& item, const char* frame, qsizetype size)
{
    char* at = Next(item, size);
    if (size > 0) memcpy(at, frame, size_t(size));
}

void CJuxDdeServer::QuoteRun::Add(const Item& item, const QByteArray& handle, quint16 format, const QByteArray& data)
{
    // A size that is not positive marks a frame that cannot be made. It is entered as empty, so
    // the failure is reported when the run is queued.
    const qsizetype size = std::max(Dde::AdviseDataSize(handle, data), qsizetype(0));
    char* at = Next(item, size);
    if (size > 0) Dde::WriteAdviseData(at, format, handle, data);
}

void CJuxDdeServer::QueueRun(Conversation& conv, const QuoteRun& run)
{
    if (run.ends.empty()) return;
    const int failed = conv.dde->AdviseFrames(run.bytes.data(), run.ends.data(), int(run.ends.size()), run.allMade);
    if (failed >= 0) NotePushFailed(conv, *run.items[size_t(failed)]);
}

void CJuxDdeServer::UpdateClass(SymbolGroups::SlotClass& cls, const FieldTable& table)
{
    // What RunText and RunSlot do with a slot, once for the class.
    cls.updatedAt = m_quoteUpdates;
    // Cleared first, so each early return below means that the class pushes nothing in this
    // update.
    cls.push = false;
    QuoteSlot& slot = cls.slot;
    const int field = slot.field;
    if (field <= 0 || field >= FieldTable::Fields || !(table.has >> field & 1)) return;
    QByteArray made;
    const QByteArray* data = nullptr;
    if (IsTextField(field)) {
        const QByteArray& text = *table.text[field];
        if (text.isEmpty() || text == cls.text) return;
        // As in RunText, the value is taken over before the entitlement test, so settled items
        // show what was received and not what was pushed.
        cls.text = text;
        if (LastGated(field) && !m_lastEntitled) return;
        if (slot.format == Dde::Table) made = LinkData(field, slot.value, text, slot.format);
        data = slot.format == Dde::Table ? &made : &text; // LinkData's text form is the text
    } else {
        const double value = table.value[size_t(field)];
        if (value == slot.value) return;
        slot.value = value;
        if ((LastGated(field) && !m_lastEntitled) || (BidAskGated(field) && !m_bidAskEntitled)) return;
        if (NumberText* kept = NumberEntry(field, value, slot.format)) {
            // The kept text belongs to m_numberTexts and may be rewritten for another value of the
            // same field, so the pointer is used up within this call.
            data = &kept->data;
        } else {
            made = LinkData(field, value, slot.item->text, slot.format);
            data = &made;
        }
    }
    // Wraps the name without copying it. The bytes stay valid because the link's item holds them
    // for as long as the slot exists.
    const QByteArray handle = QByteArray::fromRawData(slot.handle, slot.handleSize);
    const qsizetype size = Dde::AdviseDataSize(handle, *data);
    cls.push = true;
    cls.frameAt = m_classFrames.size();
    cls.frameSize = std::max(size, qsizetype(0));
    // The class still counts as pushing, with size 0. That is what makes OnQuoteUpdate take the
    // path that can name the failed item.
    if (size <= 0) return;
    m_classFrames.resize(cls.frameAt + size);
    Dde::WriteAdviseData(m_classFrames.data() + cls.frameAt, slot.format, handle, *data);
}

void CJuxDdeServer::RunText(QuoteRun& run, Item& item, const QByteArray& text)
{
    if (item.handle.isEmpty() || text.isEmpty() || text == item.text) return;
    item.text = text;
    if (LastGated(item.field) && !m_lastEntitled) return;
    run.Add(item, item.handle, item.format, LinkData(item.field, item.value, item.text, item.format));
}

CJuxDdeServer::NumberText* CJuxDdeServer::NumberEntry(int field, double value, quint16 format)
{
    if (IsTextField(field) || field < 0 || size_t(field) * 2 + 1 >= m_numberTexts.size()) return nullptr;
    const bool table = format == Dde::Table;
    // Each field has two places, the text form and then the table form: field 3 uses entry 6 for
    // text and entry 7 for a table.
    NumberText& kept = m_numberTexts[size_t(field) * 2 + (table ? 1 : 0)];
    // Compared as bits: -0 and 0 print differently, and a NaN is the same NaN.
    if (!kept.made || std::bit_cast<quint64>(kept.value) != std::bit_cast<quint64>(value))
        MakeNumberText(kept, field, value, format);
    return &kept;
}

void CJuxDdeServer::MakeNumberText(NumberText& kept, int field, double value, quint16 format)
{
    if (format == Dde::Table) {
        kept.data = LinkData(field, value, QByteArray(), format);
    } else {
        // LinkData's text, written into the room of the last one.
        kept.data.resize(0);
        Wire::AppendDouble(kept.data, value, 6, 'f');
    }
    kept.value = value;
    kept.made = true;
    // The kept frame holds the old value's text, so it is dropped together with its name, and
    // RunSlot makes a new one.
    kept.frameHandle = nullptr;
    kept.frame.resize(0);
}

void CJuxDdeServer::MakeFrame(NumberText& kept, const QuoteSlot& slot)
{
    kept.frame.resize(0);
    kept.frameHandle = slot.handle;
    kept.frameHandleSize = slot.handleSize;
    // When the frame cannot be made, the name is cleared so that the next group tries again, and
    // the run gets whatever EncodeAdviseDataTo left in the frame.
    if (!Dde::EncodeAdviseDataTo(slot.format, slot.item->handle, kept.data, kept.frame)) kept.frameHandle = nullptr;
}

void CJuxDdeServer::RunSlot(QuoteRun& run, QuoteSlot& slot, double value)
{
    if (value == slot.value) return;
    // Slot and item are both updated before the entitlement test, so a withheld value does not go
    // out until it changes.
    slot.value = value;
    slot.item->value = value;
    if ((LastGated(slot.field) && !m_lastEntitled) || (BidAskGated(slot.field) && !m_bidAskEntitled)) return;
    NumberText* kept = NumberEntry(slot.field, value, slot.format);
    // Fields without a place in m_numberTexts get data of their own for each push.
    if (!kept) {
        const Item& item = *slot.item;
        run.Add(item, item.handle, item.format, LinkData(item.field, value, item.text, item.format));
        return;
    }
    // The frame is made for the first group that pushes this value under this name; the held handle
    // keeps its bytes, so the same address is the same name.
    if (kept->frame.isEmpty() || kept->frameHandle != slot.handle || kept->frameHandleSize != slot.handleSize)
        MakeFrame(*kept, slot);
    run.Add(*slot.item, kept->frame);
}

void CJuxDdeServer::RunField(QuoteRun& run, QuoteSlot& slot, const QByteArray& text, double value)
{
    if (IsTextField(slot.field))
        RunText(run, *slot.item, text);
    else
        RunSlot(run, slot, value);
}

void CJuxDdeServer::AdviseSlot(Conversation& conv, QuoteSlot& slot, double value)
{
    m_run.Clear();
    RunSlot(m_run, slot, value);
    QueueRun(conv, m_run);
}

void CJuxDdeServer::Push(Conversation& conv, Item& item)
{
    // The shared text goes as it is (a conditional of it and a made text would copy it each time).
    NumberText* kept = NumberEntry(item.field, item.value, item.format);
    const bool sent =
        kept ? conv.dde->Advise(item.handle, item.format, kept->data)
             : conv.dde->Advise(item.handle, item.format, LinkData(item.field, item.value, item.text, item.format));
    if (!sent) NotePushFailed(conv, item);
}

void CJuxDdeServer::NotePushFailed(Conversation& conv, const Item& item)
{
    // One line a conversation, not one per update.
    if (conv.adviseFailed) return;
    conv.adviseFailed = true;
    if (onLog)
        onLog(QStringLiteral("Advise failed in conversation %1 (%2)")
                  .arg(conv.dde->Id())
                  .arg(QString::fromLatin1(item.handle)));
}

void CJuxDdeServer::AdviseGroupAll(Conversation& conv, CQuoteGroup& group)
{
    // Unlike ApplyReplyItem this does not ask the valid flags for fields 1 to 12: a bid the record
    // marked as missing goes out as the record held it.
    const V& v = group.values;
    m_run.Clear();
    RunSlots(m_run, group.quoteSlots, [&](const QuoteSlot& slot, double& value, QByteArray& text) {
        bool has = true;
        switch (slot.field) {
        case 1: value = Shown(v, v.last); break;
        case 2: value = Shown(v, v.bid); break;
        case 3: value = Shown(v, v.ask); break;
        case 4: value = v.last - v.close; break;
        case 5: value = double(v.lastSize); break;
        case 6: value = double(v.bidSize); break;
        case 7: value = double(v.askSize); break;
        case 8: value = v.high; break;
        case 9: value = v.low; break;
        case 10: value = v.open; break;
        case 11: value = v.close; break;
        case 12: value = double(v.volume); break;
        case 15: value = double(v.avgVolume); break;
        case 13: value = PercentChange(v.last, v.close), has = HasLast(v); break;
        case 14: text = v.updateTime, has = !text.isEmpty(); break;
        case 32: has = v.volume >= 1, value = has ? v.tradedValue / double(v.volume) : 0; break;
        default: has = Fundamental(slot.field, v, value, text); break;
        }
        return has;
    });
    QueueRun(conv, m_run);
}

void CJuxDdeServer::RefreshQuotes()
{
    // AdviseGroupAll reads the groups' values and compares with their slots, both of which may be
    // behind after quote updates.
    SettleAll();
    QList<QByteArray> all, toRequest;
    for (const QByteArray& symbol : std::as_const(m_pending)) {
        all << symbol;
        for (auto& conv : m_convs) {
            CQuoteGroup* group = conv->links.Group(symbol);
            if (!group) continue;
            if (!group->hasData) {
                // A symbol still without data when the client says DONE is asked for again,
                // through the pacer.
                toRequest << symbol;
            } else if (group->fresh) {
                AdviseGroupAll(*conv, *group);
                // One full pass for each reply or snapshot: another DONE without new data pushes
                // nothing for this group.
                group->fresh = false;
            }
        }
    }
    if (!toRequest.isEmpty()) RequestQuotes(toRequest);
    if (!all.isEmpty()) RequestMarketAlertLists(all);
    // The list keeps the order and the set makes lookups quick; they hold the same symbols and
    // must change together.
    m_pending.clear();
    m_pendingSet.clear();
}

QByteArray CJuxDdeServer::PositionQuoteSymbol(const QByteArray& symbol) const
{
    if (symbol.endsWith(".O")) return symbol;
    // The class can be told only from a stored option record. Before such a record is there, the
    // plain name is returned and used for the request.
    for (const StoredPosition& s : m_stored)
        if (s.instrument == 'O' && Latin1(s.sym) == symbol) return symbol + ".O";
    return symbol;
}

const StoredPosition* CJuxDdeServer::FindStored(const QByteArray& symbol, const QByteArray& account) const
{
    for (const StoredPosition& s : m_stored)
        if (Latin1(s.sym) == symbol && Latin1(s.acct).toUpper() == account) return &s;
    return nullptr;
}

void CJuxDdeServer::RefreshPositions()
{
    SettleAll();
    for (const StoredPosition& s : m_stored) {
        const QByteArray symbol = Latin1(s.sym);
        const QByteArray account = Latin1(s.acct).toUpper();
        for (auto& conv : m_convs) {
            CQuoteGroup* group = conv->links.Group(symbol);
            if (CPosGroup* pos = group ? group->Position(account) : nullptr) ApplyPosition(*conv, *group, *pos, s);
        }
    }
}

// ---------------------------------------------------------------- conversations

CJuxDdeServer::Conversation* CJuxDdeServer::Find(const CDdeConversation& conv) const
{
    return FindById(conv.Id());
}

CJuxDdeServer::Conversation* CJuxDdeServer::FindById(quint64 id) const
{
    return m_byId.value(id);
}

bool CJuxDdeServer::OnConnect(CDdeConversation& conv, const QByteArray& topic)
{
    if (topic != "Q" && topic != "P" && topic != "R") return false;
    auto c = std::make_unique<Conversation>();
    c->dde = &conv;
    // A raw pointer is enough: the vector moves the owning pointers around, not the conversations,
    // and OnDisconnect takes the entry out before the object goes.
    m_byId.insert(conv.Id(), c.get());
    m_convs.insert(m_convs.begin(), std::move(c));
    return true;
}

void CJuxDdeServer::OnDisconnect(CDdeConversation& conv)
{
    m_tildes.Forget(conv.Id());
    Conversation* c = m_byId.take(conv.Id());
    if (!c) return;
    // Must come before the links are released: other conversations' groups may still be waiting
    // for state held by a leader in this one.
    SettleAll();
    // The symbols are collected while the groups still exist; the ones poked with REGARRAY may
    // have no group and are added from their own set.
    QSet<QByteArray> held = c->registered;
    for (const CQuoteGroup* group : c->links.Groups())
        held.insert(group->symbol);
    c->links.ReleaseAll();
    m_convs.erase(std::find_if(m_convs.begin(), m_convs.end(), [c](const auto& p) { return p.get() == c; }));
    // The names only this conversation linked; the frames made under a name name it by its bytes.
    m_handles.removeIf([](const QByteArray& handle) { return handle.isDetached(); });
    // A freed name's address may be used again for another name. Forgetting the addresses keeps a
    // frame from being sent under the wrong one.
    for (NumberText& kept : m_numberTexts)
        kept.frameHandle = nullptr;
    // Comes after the conversation is erased, since IsHeld would otherwise find these symbols
    // still in use.
    ReleaseSymbols(held);
}

QByteArray CJuxDdeServer::SharedHandle(const QByteArray& handle)
{
    const auto known = m_handles.constFind(handle);
    // The copy returned shares the stored bytes, so links with the same name have the same
    // address, which SlotKey and the kept frames compare.
    return known != m_handles.constEnd() ? *known : *m_handles.insert(handle);
}

bool CJuxDdeServer::IsHeld(const QByteArray& symbol) const
{
    // Linked groups count, whether for quotes or positions, and so do symbols registered by a poke
    // without a link.
    return std::any_of(m_convs.begin(), m_convs.end(),
                       [&symbol](const auto& c) { return c->links.Group(symbol) || c->registered.contains(symbol); });
}

void CJuxDdeServer::ReleaseSymbols(const QSet<QByteArray>& symbols)
{
    QSet<QByteArray> released;
    for (const QByteArray& symbol : symbols)
        if (!IsHeld(symbol)) released.insert(symbol);
    if (released.isEmpty()) return;
    // Taken out of the pacer first, so that a request still waiting there does not subscribe again
    // after the unsubscribe below.
    m_pacer.Remove(released);
    m_tildes.Release(released);
    if (m_pendingSet.intersects(released)) {
        m_pending.removeIf([&released](const QByteArray& s) { return released.contains(s); });
        m_pendingSet.subtract(released);
    }
    QList<QByteArray> ordered(released.begin(), released.end());
    for (const QByteArray& symbol : std::as_const(released)) {
        const QByteArray asked = m_positionQuotes.take(symbol);
        // An option's position was quoted under the name with its class, so that name has to be
        // released as well, unless it is already in the list or another conversation holds it.
        if (!asked.isEmpty() && !released.contains(asked) && !IsHeld(asked)) ordered.append(asked);
    }
    // A set has no fixed order; sorting makes the batches come out the same each time for the same
    // symbols.
    std::sort(ordered.begin(), ordered.end());
    SendUnsubscribes(ordered, CQuotePacer::BatchSize, [this](CQuoteRqstMsg& msg) { Send(msg); });
    if (onLog) onLog(QStringLiteral("Released %1 symbols of an ended conversation").arg(ordered.size()));
}

bool CJuxDdeServer::OnAdviseStart(CDdeConversation& dde, quint16 format, const QByteArray& raw)
{
    Conversation* conv = Find(dde);
    if (!conv || !IsQP(dde.Topic()) || raw.isEmpty()) return false;
    const QByteArray name = DdeItems::NormaliseAdviseItem(raw);
    Item* item = nullptr;
    if (dde.Topic() == "Q") {
        DdeItems::QuoteItem q;
        if (!DdeItems::ParseQuoteItem(name, q)) return true; // accepted, never served
        // Only a text link asks at once. For other formats RefreshQuotes asks after DONE if the
        // group still has no data.
        if (format == Dde::Text) RequestQuote(q.symbol, true);
        // A new link changes the group's slots, which SettleGroups matches by position, so the
        // shared state must be written back first.
        Settle(q.symbol);
        // The link keeps the name just as the client wrote it, because values are pushed under
        // that name; the normalised form serves for parsing.
        item = conv->links.AddQuoteLink(q.symbol, SharedHandle(raw), q.field, format);
        CQuoteGroup* group = conv->links.Group(q.symbol);
        V snapshot;
        // A reply that came for a requested symbol before its link existed is kept as a snapshot,
        // which fills the group here without another round trip.
        if (group && m_tildes.TakeSnapshot(q.symbol, snapshot)) {
            KeepAlertValues(snapshot, group->values);
            group->values = snapshot;
            group->hasData = group->fresh = true;
        }
        if (!m_pendingSet.contains(q.symbol)) {
            m_pendingSet.insert(q.symbol);
            m_pending << q.symbol;
        }
    } else {
        DdeItems::PositionItem p;
        if (!DdeItems::ParsePositionItem(name, p)) return true;
        // A position is valued at its symbol's last: the server keeps the symbol quoted while a
        // position of it is linked, whether or not a quote of it is.
        const bool quoted = IsHeld(p.symbol);
        item = conv->links.AddPositionLink(p.symbol, p.account, raw, p.field);
        if (!quoted) {
            // An option's position names it without its class; its quote is asked with it.
            const QByteArray asked = PositionQuoteSymbol(p.symbol);
            // Remembered so that the release can unsubscribe the same name, even if the stored
            // records have changed by then.
            if (asked != p.symbol) m_positionQuotes.insert(p.symbol, asked);
            RequestQuote(asked, true);
        }
        if (item) {
            item->format = format;
            // The starting value goes out first; ApplyPosition then sends only the fields that
            // differ from it.
            dde.Advise(item->handle, format, LinkData(item->field, item->value, item->text, format));
            // A position the server already holds is served at once.
            CQuoteGroup* group = conv->links.Group(p.symbol);
            CPosGroup* pos = group ? group->Position(p.account) : nullptr;
            const StoredPosition* record = pos ? FindStored(p.symbol, p.account) : nullptr;
            if (record) {
                const StoredPosition copy = *record;
                ApplyPosition(*conv, *group, *pos, copy);
            }
        }
        return true;
    }
    if (item) {
        item->format = format;
        // The link's value as it stands (-1 until one comes).
        dde.Advise(item->handle, format, LinkData(item->field, item->value, item->text, format));
    }
    return true;
}

void CJuxDdeServer::OnAdviseStop(CDdeConversation& dde, const QByteArray& raw)
{
    Conversation* conv = Find(dde);
    if (!conv || !IsQP(dde.Topic())) return;
    QByteArray removed;
    // Stopping a link changes the slots of a group that shared state may still refer to.
    SettleAll();
    if (!conv->links.StopLink(raw, removed)) return;
    std::vector<const CLinks*> all;
    for (const auto& c : m_convs)
        all.push_back(&c->links);
    // The subscription is ended when no conversation links the symbol any more; a link in another
    // one keeps it going.
    if (!IsSymbolLinked(all, removed)) {
        RequestQuote(removed, false);
        const QByteArray asked = m_positionQuotes.take(removed);
        if (!asked.isEmpty() && !IsHeld(asked)) RequestQuote(asked, false);
    }
}

void CJuxDdeServer::OnRequest(CDdeConversation& dde, quint32 number, quint16 format, const QByteArray& raw)
{
    Conversation* conv = Find(dde);
    if (!conv || !IsQP(dde.Topic())) {
        dde.Reply(number, false, format, {});
        return;
    }
    const QByteArray item = DdeItems::StarRule(raw);
    QByteArray symbol;
    if (CTildeRequests::TildeSymbol(item, symbol)) {
        Settle(symbol);
        CQuoteGroup* group = conv->links.Group(symbol);
        // With data at hand the answer is immediate. Otherwise the request waits, and the
        // constructor's callback replies with its number when the quote comes.
        if (group && group->hasData) {
            QByteArray record = FormatQuoteRecord(symbol, group->values);
            record.append('\0');
            V dropped;
            // The answer has been given from the group, so the snapshot and the one-time mark for
            // this symbol are used up and do not linger.
            m_tildes.TakeSnapshot(symbol, dropped);
            m_tildes.RemoveRequestedOnce(symbol);
            dde.Reply(number, true, Dde::Text, record);
            return;
        }
        // A link with field 0 and no name: it creates the group that the reply will fill, and
        // pushes nothing itself because the push paths skip it.
        conv->links.AddQuoteLink(symbol, {}, 0);
        RequestQuote(symbol, true);
        m_tildes.AddRequested(symbol);
        if (onDebugLine) onDebugLine(QStringLiteral("Getting Data"));
        m_tildes.Wait(dde.Id(), number, symbol);
        return;
    }
    if (item == "REQUESTCHECK") {
        if (onLamp) onLamp(Lamp::SymAcctList);
        // The list is handed out once per position reply: the state goes from Stored to Handed,
        // and further polls get no data until another reply arrives.
        if (m_posState != PosListState::Stored) {
            dde.Reply(number, false, Dde::Text, {});
            return;
        }
        m_posState = PosListState::Handed;
        dde.Reply(number, true, Dde::Text, m_positionsText.isEmpty() ? QByteArray("EMPTY") : m_positionsText);
        return;
    }
    if (item == "REQUEST_NEW") {
        // From here on OnPositionUpdate collects positions that this conversation does not link.
        // The first request therefore mostly starts the watch.
        conv->links.wantsNewPositions = true;
        if (onLamp) onLamp(Lamp::NewPositions);
        if (m_newPositions.empty()) {
            dde.Reply(number, false, Dde::Text, {});
            return;
        }
        QByteArray text;
        for (const StoredPosition& p : m_newPositions)
            text += PositionKey(p.sym, p.acct);
        text.append('\0');
        // The list is common to all conversations, so whoever asks first takes the new positions
        // and the next one to ask gets no data.
        m_newPositions.clear();
        dde.Reply(number, true, Dde::Text, text);
        return;
    }
    // An unknown item is still answered: in text with a single zero byte, which is an empty
    // string, and in other formats with no data.
    if (format == Dde::Text)
        dde.Reply(number, true, Dde::Text, QByteArray(1, '\0'));
    else
        dde.Reply(number, false, format, {});
}

bool CJuxDdeServer::OnPoke(CDdeConversation& dde, const QByteArray& item, const QByteArray& data)
{
    Conversation* conv = Find(dde);
    if (!conv || !IsQP(dde.Topic())) return false;
    if (item == "REGARRAY") {
        const QList<QByteArray> symbols = DdeItems::RegArraySymbols(data);
        for (const QByteArray& s : symbols) {
            m_tildes.AddRequested(s);
            // Keeps the symbol held for this conversation without a link, so that its end releases
            // the subscription.
            conv->registered.insert(s);
        }
        RequestQuotes(symbols);
    } else if (item == "DONE") {
        if (onLamp) onLamp(Lamp::Done);
        const qsizetype zero = data.indexOf('\0');
        // The text ends at the first zero byte, if there is one. "Q" refreshes quotes alone, "P"
        // positions alone, and anything else, an empty text included, both.
        const QByteArray which = zero >= 0 ? data.left(zero) : data;
        const bool quotes = which != "P", positions = which != "Q";
        // As the posted refreshes of the view: after this transaction, quotes first.
        if (quotes) QTimer::singleShot(0, this, [this] { RefreshQuotes(); });
        if (positions) QTimer::singleShot(0, this, [this] { RefreshPositions(); });
    } else if (item == "POKE_REQUEST_ALL") {
        if (onLamp) onLamp(Lamp::RequestAll);
        RequestAllPositions();
    } else if (item == "POKE_REQUEST_NEW") {
        if (onLamp) onLamp(Lamp::RequestNew);
    }
    // Items not known here are accepted too; a poke is refused only for an unknown conversation or
    // a topic that IsQP does not pass.
    return true;
}

} // namespace JuxDde
