#pragma once
// Shared steps of the data server's answers: who may ask, for which accounts, how
// much of a list one reply carries, and who gets a report.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

#include "protocol/framework/BaseMsg.h"

class SimConnection;
class SimServer;

namespace SimReply {

constexpr int PageLimit = 1000;          // most items of one list reply
constexpr qsizetype BodyBudget = 900000; // a list body stays below the largest text frame

// The accounts of the user logged in on conn; empty before login.
QStringList AccountsOf(SimConnection& conn);

// Items of one page for a requested record count: at most PageLimit; a count of 0
// or less asks for a full page.
int PageSize(qint32 requested);

// Whether conn may be answered for station: a logged-in user asking for its own
// station (an empty station is its own). Otherwise reply gets the reject reason
// AccessDenied.
bool MayAsk(SimConnection& conn, const QString& station, CBaseMsg& reply);

// A request made its own refusal: addressed back to its sender, without a source of its own, with the
// reject reason.
void ReturnRefused(CBaseMsg& rqst, int reason);

template <class Item> void Append(std::vector<std::unique_ptr<Item>>& list, const Item& item)
{
    list.push_back(std::make_unique<Item>(item));
}
template <class Item> void Append(QList<Item*>& list, const Item& item)
{
    list.append(new Item(item));
}

// The first fields of a book's snapshot reply to a quote request: the routing back, the object,
// the request number, level 2, the registering and snapshot flags and the registration (the
// instrument and the market are the book's own).
template <class Reply, class Request> void StartBookSnapshot(Reply& reply, const Request& rqst)
{
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_RqstId = rqst.m_RqstId;
    reply.m_Level = 2;
    reply.m_Registering = rqst.m_Registering;
    reply.m_SnapQuote = rqst.m_SnapQuote;
    reply.m_Registration = rqst.m_Registration;
}

// The station's eight permission words, as the login reply and the station
// configuration carry them: order maintenance, automation, futures, order desk,
// algorithmic orders and options in the first; the secure-port bit (word 3, 0x2)
// when the data server speaks TLS.
struct FeatureWords {
    quint32 words[8] = {};
};
FeatureWords StationFeatures(SimConnection& conn);
template <class M> void SetFeatures(M& msg, const FeatureWords& f)
{
    msg.m_Features = decltype(msg.m_Features)(f.words[0]);
    msg.m_Features2 = decltype(msg.m_Features2)(f.words[1]);
    msg.m_Features3 = decltype(msg.m_Features3)(f.words[2]);
    msg.m_Features4 = decltype(msg.m_Features4)(f.words[3]);
    msg.m_Features5 = decltype(msg.m_Features5)(f.words[4]);
    msg.m_Features6 = decltype(msg.m_Features6)(f.words[5]);
    msg.m_Features7 = decltype(msg.m_Features7)(f.words[6]);
    msg.m_Features8 = decltype(msg.m_Features8)(f.words[7]);
}

// Copies of the items that fit one frame go into list; when not all of them fit,
// rqstRecordCnt becomes the count that did, so that the requester asks for the rest.
template <class Item, class List> void PutPage(const std::vector<const Item*>& items, List& list, qint32& rqstRecordCnt)
{
    qsizetype used = 0;
    for (const Item* item : items) {
        QByteArray text;
        used += qsizetype(item->Encode(text)) + 16; // the item and its framing fields
        if (used > BodyBudget) {
            rqstRecordCnt = qint32(list.size());
            return;
        }
        Append(list, *item);
    }
}

// Sends report, unaddressed, to every logged-in data connection whose user holds acct,
// the sender's included: the workstation files an update in its cache only when it
// names no requester.
void Publish(SimConnection& conn, CBaseMsg& report, const QString& acct);
// The same from the server, outside any request (a timer's work).
void Publish(SimServer& server, CBaseMsg& report, const QString& acct);

} // namespace SimReply
