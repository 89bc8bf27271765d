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

namespace SimReply {

constexpr int PageLimit = 500;           // most items of one list reply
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

template <class Item> void Append(std::vector<std::unique_ptr<Item>>& list, const Item& item)
{
    list.push_back(std::make_unique<Item>(item));
}
template <class Item> void Append(QList<Item*>& list, const Item& item)
{
    list.append(new Item(item));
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

// Sends report to the requester, addressed to it, and unaddressed to the other
// logged-in data connections whose user holds acct.
void Publish(SimConnection& conn, const CBaseMsg& rqst, CBaseMsg& report, const QString& acct);

} // namespace SimReply
