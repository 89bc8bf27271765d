#pragma once
// Shared steps of the data server's answers: who may ask, for which accounts, how
// much of a list one reply carries, and who gets a report.
#include <QByteArray>
#include <QStringList>
#include <vector>

#include "protocol/BaseMsg.h"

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

// Cuts items to those that fit one frame; true when it had to cut.
template <class Item> bool FitFrame(std::vector<const Item*>& items)
{
    qsizetype used = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        QByteArray text;
        used += qsizetype(items[i]->Encode(text)) + 16; // the item and its framing fields
        if (used > BodyBudget) {
            items.resize(i);
            return true;
        }
    }
    return false;
}

// Sends report to the requester, addressed to it, and unaddressed to the other
// logged-in data connections whose user holds acct.
void Publish(SimConnection& conn, const CBaseMsg& rqst, CBaseMsg& report, const QString& acct);

} // namespace SimReply
