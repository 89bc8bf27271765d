#pragma once
// CAxApp: the application object (JUXApp): the program-wide facts and actions that belong to no
// single order or quote: the trader, the destinations, whether automation is permitted, the
// server's time, the one XML switch of every event source, sending a symbol to a link group and
// an internal mail to a station. It keeps no state of its own.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "automation/AxObject.h"

class CAxServer;
class CBaseMsg;

// What the application object reads of the session and the cache, and where its mail goes; by
// default the logged-in session's (the automation right is the event handlers', CAxWorkers::SetRights).
struct CAxAppSession {
    std::function<QString()> traderId;
    // Seconds since the epoch on the server's clock, and the time-zone offset in seconds.
    std::function<qint64()> serverTime;
    std::function<qint64()> timeZoneOffset;
    std::function<bool()> connected;
    // The login's station type ('T': a trader station).
    std::function<char()> stationType;
    // False when the message did not go out.
    std::function<bool(CBaseMsg&)> sendToServer;
    // The names of the cache's destination list, in list order, "*" and repeats included.
    std::function<QStringList()> destinations;
    // Each account's list of destinations, by account name: the cache's lists per account (the
    // names of the station list replies).
    std::function<QList<QPair<QString, QStringList>>()> accountDestinations;

    static CAxAppSession Program();
};

class CAxApp : public CAxObject {
public:
    static constexpr int MailTextLimit = 250;
    // SendMail's results.
    static constexpr int MailNotPermitted = -15;
    static constexpr int MailNoConnection = -1;
    static constexpr int MailTraderStation = -2;

    CAxApp(const CAxClass& cls, CAxServer& server);

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;
    bool GetProperty(const CAxMember& property, QVariant& value) override;

    // The session every application object reads (tests set their own; Program() restores).
    static void SetSession(CAxAppSession session);
    static const CAxAppSession& Session();

    // The pieces of the members, as a client sees them.
    // The symbol with the first character of the share class ("" or "*": the symbol alone).
    static QString LinkedSymbol(const QString& symbol, const QString& shareClass);
    // "%Y%m%d%H%M%S" local time of a moment in seconds since the epoch.
    static QString ServerTimeText(qint64 seconds);
    // Each name once in list order, "*" left out.
    static QStringList DistinctDestinations(const QStringList& names);
    // The array and count of GetAccountDestinations over the accounts' lists.
    static QStringList AccountDestinations(const QString& account, const QList<QPair<QString, QStringList>>& lists,
                                           int& count);
    int SendMail(const QString& station, const QString& message);

private:
    CAxServer& m_server;
};
