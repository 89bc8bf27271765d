#pragma once
// One data connection to orvix-sim whose messages are taken in arrival order, and the fixture of the
// tests that start orvix-sim with users of their own and log ann in.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "common/SimClient.h"

// The requester id that Session::Send stamps on its requests.
constexpr qint32 kRequester = 4242;

struct Session {
    SimLink link;
    size_t taken = 0;

    bool Open(int port, bool tls = false) { return link.Connect(port, tls); }

    // Logs in and takes the login reply and the station configuration.
    bool Login(const QString& user, const QString& password);

    // The next message, decoded; null when it does not come or is of another class.
    template <class T> std::unique_ptr<T> Next()
    {
        auto msg = link.Next<T>(taken);
        if (link.owner.Messages().size() > taken) ++taken;
        return msg;
    }

    // Sends msg as the requester kRequester.
    bool Send(CBaseMsg& msg)
    {
        link.socket->FillSourceInfo(msg);
        msg.m_SourceThreadId = kRequester;
        return link.socket->SendMsg(msg);
    }

    // Sends the request (Send) and takes the next message as its reply: null when the request is not
    // sent or the reply does not come or is of another class.
    template <class Reply> std::unique_ptr<Reply> Ask(CBaseMsg& request)
    {
        if (!Send(request)) return nullptr;
        return Next<Reply>();
    }

    // Whether nothing more arrives within ms.
    bool Quiet(int ms = 200)
    {
        WaitFor([] { return false; }, ms);
        return link.owner.Messages().size() == taken;
    }
};

// The session's data connection to orvix-sim on the port, logged in as the user.
inline void LogIn(Session& session, int port, const QString& user, const QString& password)
{
    ASSERT_TRUE(session.Open(port));
    ASSERT_TRUE(session.Login(user, password));
}

// orvix-sim started with the users (a users file written in the test's folder) and the further options.
inline void StartWithUsers(SimProcess& sim, const QTemporaryDir& dir, const QByteArray& users,
                           const QStringList& options = {})
{
    const QString usersFile = WriteSimUsers(dir.path(), users);
    ASSERT_FALSE(usersFile.isEmpty());
    ASSERT_TRUE(sim.Start(QStringList{"--users", usersFile} + options));
}

// orvix-sim started with the users (a users file in a folder of the test's) and the further options,
// and ann (password "secret") logged in on a data connection of her own.
class SimWithAnn : public ::testing::Test {
protected:
    void StartWithAnn(const QByteArray& users, const QStringList& options = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartWithUsers(sim, dir, users, options));
        ASSERT_NO_FATAL_FAILURE(LogIn(ann, sim.dataPort, "ann", "secret"));
    }

    QTemporaryDir dir;
    SimProcess sim;
    Session ann;
};
