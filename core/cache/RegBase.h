#pragma once
// CRegBase: the part of every receiver of server messages (the windows, the main
// window, the automation objects): its links into the subscription table and the
// hooks through which messages reach it. The window base of app/ derives from it;
// tests derive recorders from it.
#include <QList>
#include <QtGlobal>

class CBaseMsg;
class CRegDest;
class CRegTable;

class CRegBase {
public:
    CRegBase() = default;
    // A receiver that still has links takes them out of the table (nothing is sent
    // to any server), so that no delivery can reach a destroyed receiver.
    virtual ~CRegBase();
    CRegBase(const CRegBase&) = delete;
    CRegBase& operator=(const CRegBase&) = delete;

    // The receiver's identity: the id it stamps as SourceThreadId on its requests and
    // that replies carry back as DestThreadId (a window's stable window id).
    virtual qint32 ReceiverId() const = 0;
    // The window type code (101 to 164; 151 the main window); 0 for other receivers.
    virtual int WindowType() const { return 0; }

    // A keyed message the receiver subscribed to; msg and item are lent for the call.
    // item is the cache's record that the message updated (the quote record of a quote,
    // the cached order of an order update, ...), or null.
    virtual void OnServerMessage(CBaseMsg& msg, void* item) {}
    // A reply addressed to this receiver.
    virtual void OnRequestReply(CBaseMsg& msg) {}
    // A quote reply that registered this receiver.
    virtual void RequestQuoteData(CBaseMsg& reply) {}
    // The cache is about to free the instrument's orders or executions (a new login's list
    // replaces them): a receiver lets go of every record of them it keeps; the list's
    // OnOrderListLoaded or OnTradeListLoaded follows once it is in.
    virtual void OnOrderListReset(char instrument) {}
    virtual void OnTradeListReset(char instrument) {}
    // The order or execution list of an instrument has been loaded.
    virtual void OnOrderListLoaded(char instrument) {}
    virtual void OnTradeListLoaded(char instrument) {}
    // A market alert list reply for every window (no requester named).
    virtual void OnMdxListReply(CBaseMsg& reply) {}

    int m_flag = 0;
    QList<CRegDest*> m_links;  // this receiver's links in the table, in registration order
    QList<CRegDest*> m_links2; // kept for the automation tables

private:
    friend class CRegTable;
    CRegTable* m_table = nullptr; // the table that holds m_links
};
