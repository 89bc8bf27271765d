/*
 * Answers the bus calls and property reads of the application object from two sources: the
 * automation server it was built with and one replaceable set of session functions shared by every
 * instance. HandleCall picks the member by name, lets the static helpers shape the data and
 * replies through Answer. Members that need the automation right ask the server's workers for it
 * first. Link requests are posted to the registration table, while the other members are worked
 * out before their reply is sent.
 */
#include "automation/AxApp.h"

#include <QDateTime>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSet>
#include <memory>

#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "protocol/admin/MailMsgs.h"

namespace {
CAxAppSession& AxAppCurrentSession()
{
    // Built at the first use and kept until the program ends. SetSession assigns to this same
    // object, so a reference obtained earlier from Session() sees the replacement.
    static CAxAppSession session = CAxAppSession::Program();
    return session;
}
} // namespace

CAxAppSession CAxAppSession::Program()
{
    // The functions capture nothing and ask Global() at each call, so a login, a lost connection
    // or a changed cache shows at the next read without building the session again.
    CAxAppSession s;
    s.traderId = [] { return Global().GetTraderId(); };
    s.serverTime = [] { return Global().GetServerTime(); };
    s.timeZoneOffset = [] { return Global().m_timeZoneOffset; };
    s.connected = [] { return Global().HasDataSocket(); };
    s.stationType = [] { return Global().GetStationType(); };
    s.sendToServer = [](CBaseMsg& msg) { return Global().SendToServer(msg); };
    s.destinations = [] {
        QStringList names;
        for (const auto& item : Global().GetCache().m_destProperties)
            names.append(item->m_Dest);
        return names;
    };
    s.accountDestinations = [] { return Global().GetCache().AccountStationLists(); };
    return s;
}

CAxApp::CAxApp(const CAxClass& cls, CAxServer& server) : CAxObject(cls), m_server(server) {}

void CAxApp::SetSession(CAxAppSession session)
{
    AxAppCurrentSession() = std::move(session);
}

const CAxAppSession& CAxApp::Session()
{
    return AxAppCurrentSession();
}

QString CAxApp::LinkedSymbol(const QString& symbol, const QString& shareClass)
{
    // Only the first character of the share class counts, and a null QChar stands for no class.
    // The empty check must come first, because shareClass[0] needs at least one character.
    return CGlobal::JoinShareClass(symbol, shareClass.isEmpty() ? QChar() : shareClass[0], false);
}

QString CAxApp::ServerTimeText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyyMMddHHmmss"));
}

QStringList CAxApp::DistinctDestinations(const QStringList& names)
{
    QStringList distinct;
    // The first appearance decides the place: "B", "*", "A", "B" gives "B", "A".
    for (const QString& name : names)
        if (name != QLatin1String("*") && !distinct.contains(name)) distinct.append(name);
    return distinct;
}

QStringList CAxApp::AccountDestinations(const QString& account, const QList<QPair<QString, QStringList>>& lists,
                                        int& count)
{
    // With an account, count is the length of its raw list, repeats and empty names included: "X",
    // "Y", "X" gives "X", "Y" and an empty text with count 3. Without an account the lists of all
    // accounts are joined without padding, so count equals the size of the result. An unknown
    // account gives an empty list and 0.
    QStringList names;
    QSet<QString> seen;
    // The set of seen names outlives each call of this lambda, which is what removes repeats
    // between accounts as well as within one list.
    auto take = [&](const QStringList& list) {
        for (const QString& name : list)
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
    };
    if (!account.isEmpty()) {
        count = 0;
        for (const auto& [acct, list] : lists)
            if (acct == account) {
                count = int(list.size());
                take(list);
                break;
            }
        // The places the repeated names leave stay empty texts.
        while (names.size() < count)
            names.append(QString());
        return names;
    }
    for (const auto& [acct, list] : lists)
        take(list);
    count = int(names.size());
    return names;
}

int CAxApp::SendMail(const QString& station, const QString& message)
{
    const CAxAppSession& session = Session();
    // The order of the checks decides the result when several apply: a station without the
    // automation right gets MailNotPermitted even when it is also disconnected.
    if (!m_server.Workers().AutomationAllowed()) return MailNotPermitted;
    if (!session.connected()) return MailNoConnection;
    if (session.stationType() == 'T') return MailTraderStation;
    CNewMailMsg mail;
    mail.m_Station = QStringList{station};
    // A longer text is cut to its first 250 characters and still sent; the caller is not told of
    // the cut.
    mail.m_Text = message.left(MailTextLimit);
    mail.m_StationType = 'T';
    mail.m_OriginPid = session.traderId();
    // A mail the connection did not take counts as no connection, not as sent.
    return session.sendToServer(mail) ? 0 : MailNoConnection;
}

bool CAxApp::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    const auto done = [&](const QVariantList& out = {}) { return Answer(call, bus, out); };
    if (member == QLatin1String("LinkSymbol")) {
        const int group = args.value(0).toInt();
        const QString symbol = LinkedSymbol(args.value(1).toString(), args.value(2).toString());
        // The posted function holds the server and copies of the values, not this object, which
        // may be gone by the time it runs. The reply below does not wait for the link, so it says
        // nothing of its outcome.
        CAxServer* server = &m_server;
        CAxRegTable::Post(server, [server, group, symbol] {
            server->RegTable().LinkSymbol(std::make_unique<CAxLinkRequest>(CAxLinkRequest{group, symbol}));
        });
        return done();
    }
    if (member == QLatin1String("GetDestinations")) {
        const QStringList names = DistinctDestinations(Session().destinations());
        return done({names, int(names.size())});
    }
    if (member == QLatin1String("SetXmlMode")) {
        m_server.SetXmlMode(args.value(0).toBool());
        return done();
    }
    // A refused mail is an ordinary reply with a negative number, not a bus error. A missing
    // argument reads as an empty text, since value() past the end of the list gives an invalid
    // QVariant.
    if (member == QLatin1String("SendMail")) return done({SendMail(args.value(0).toString(), args.value(1).toString())});
    if (member == QLatin1String("GetAccountDestinations")) {
        int count = 0;
        QStringList names;
        // Without the right the client still gets a well-formed answer: an empty list and 0.
        if (m_server.Workers().AutomationAllowed())
            names = AccountDestinations(args.value(0).toString(), Session().accountDestinations(), count);
        return done({names, count});
    }
    // False tells the caller that the member is not served here and that no reply was sent.
    return false;
}

bool CAxApp::GetProperty(const CAxMember& property, QVariant& value)
{
    const QLatin1String name(property.name);
    if (name == QLatin1String("TraderId"))
        value = Session().traderId();
    else if (name == QLatin1String("AutomationAllowed"))
        value = m_server.Workers().AutomationAllowed();
    else if (name == QLatin1String("ServerTime"))
        value = ServerTimeText(Session().serverTime() + Session().timeZoneOffset());
    else
        return false;
    return true;
}
