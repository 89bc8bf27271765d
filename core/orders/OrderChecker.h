#pragma once
// COrderChecker: the path by which orders, cancels and replaces leave the program.
// Here its send path only; the checks of the order entry (rights, limits, prices,
// buying power) are run in front of it by CheckAndSendOrder as they come.
#include <QString>

class CDataSocket;
class CGlobal;
class COrderMsg;
class CRegBase;

class COrderChecker {
public:
    explicit COrderChecker(CGlobal& global) : m_global(global) {}

    // Sends an order, cancel or replace to the data server; a new order is cached under
    // its TempId once it went out. The order's TempId ("OK" for a message without one)
    // when it went out, empty when it did not.
    QString SendOrderMessage(COrderMsg& msg, CRegBase* window, CDataSocket* client, bool rateCheck);
    // The checked path of an order of a window or a local client.
    QString CheckAndSendOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window);

private:
    CGlobal& m_global;
};
