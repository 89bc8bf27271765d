#pragma once
// The state behind the stand-ins of the session operations (GlobalSessionSeams.cpp):
// the data-server and client connections, the login state and what the stand-ins
// were asked to do. It goes when the session's own operations replace them.
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/global/Global.h"

struct CGlobal::CSessionSeams {
    CDataSocket* dataSocket = nullptr;
    QList<CDataSocket*> clients;
    QList<CSocketThread*> quoteLinks;
    QList<CSocketThread*> bridgeLinks;
    bool loggedIn = false;
    QString traderId;
    char stationType = 0;
    qint64 serverTimeOffset = 0;
    quint32 entitlements[4] = {0, 0, 0, 0};
    QSet<QString> axKeys;
    bool reloginPending = false;
    bool connectionSelection = false;
    bool managerOnly = false;
    bool orderDesk = false;
    QString layoutFile;
    QString defaultOptionsExchange;

    // What was asked: one line per call ("Logout(16,0,0,)", "ConnectQuoteServers", ...).
    QStringList calls;
    QList<QByteArray> toServer; // frames given to SendToServer
    struct QuoteSend {
        QByteArray frame;
        QString key;
        qint32 requester = 0;
    };
    QList<QuoteSend> toQuoteServers;
    QList<QByteArray> toAllQuoteConns;
};
