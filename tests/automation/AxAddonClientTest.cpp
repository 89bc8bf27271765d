// The add-ons' typed client against the real server: every member it uses is the server's, with the
// server's signature; its blocking calls from a thread of their own; quote and book objects hear of
// the server's end.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

#include "AxEventsListener.h"
#include "AxTestFixture.h"
#include "addons/common/bus/JuxClient.h"
#include "automation/AxClassTable.h"
#include "automation/AxOrder.h"
#include "common/TestWait.h"

namespace {

// Compares two tables without starting a server. An entry of UsedMembers() names the server
// object, an event source or a class interface, and each kind is looked up in its own way. A
// member renamed or given another signature on one side only fails here, before an add-on meets it
// at run time.
TEST(AxAddonClient, UsesOnlyTheServersMembers)
{
    for (const CJuxClient::UsedMember& used : CJuxClient::UsedMembers()) {
        const QString name = QLatin1String(used.interface) + QLatin1Char('.') + QLatin1String(used.member);
        // The server object's methods have no entry in AxClasses(), so their names and signatures
        // are written out here and must follow any change in handleMessage.
        if (qstrcmp(used.interface, "Server") == 0) {
            // The server object's two methods (CAxServer::handleMessage).
            const bool known = (qstrcmp(used.member, "CreateObject") == 0 && qstrcmp(used.in, "s") == 0) ||
                               (qstrcmp(used.member, "ReleaseObject") == 0 && qstrcmp(used.in, "o") == 0);
            EXPECT_TRUE(known) << name.toStdString();
            continue;
        }
        // The loop does not stop at the first match: each class with this interface name is
        // compared, and one without the member is passed over. Only a member found in none of them
        // fails at the end.
        bool found = false;
        for (const CAxClass& cls : AxClasses()) {
            // Events are listed under the source name, not the interface name. Their arguments are
            // compared with the entry's in signature.
            if (qstrcmp(cls.sourceName, used.interface) == 0) {
                for (const CAxEvent& event : cls.events)
                    if (qstrcmp(event.name, used.member) == 0) {
                        found = true;
                        EXPECT_STREQ(event.signature, used.in) << name.toStdString();
                    }
            }
            if (qstrcmp(cls.interfaceName, used.interface) != 0) continue;
            const CAxMember* member = cls.FindMember(QLatin1String(used.member));
            if (!member) continue;
            found = true;
            // A property has no arguments to compare, so only its kind is checked here. Its type
            // is covered by the out signature below, as is a method's result.
            if (used.property) {
                EXPECT_EQ(member->kind, CAxMember::Kind::Property) << name.toStdString();
            } else {
                EXPECT_EQ(member->kind, CAxMember::Kind::Method) << name.toStdString();
                EXPECT_STREQ(member->in, used.in) << name.toStdString();
            }
            EXPECT_STREQ(member->out, used.out) << name.toStdString();
        }
        EXPECT_TRUE(found) << name.toStdString() << " is not the server's";
    }
}

class AxAddonClientTest : public AxServerFixture {
protected:
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }
};

TEST_F(AxAddonClientTest, BlockingCallsAnsweredByTheServer)
{
    // Written by the worker and read by the test only after worker->wait(), so it needs no lock.
    // The two results start at 1, so a submission that never ran fails the check for a negative
    // code.
    struct Seen {
        CJuxError create, mode, put, badQuantity, submit, cancel, deregister, get;
        qint32 result = 1, badResult = 1;
        QString side;
        int downs = 0, fromServer = 0;
        bool gone = false;
    } seen;
    // These two are polled while the worker is still running, so unlike the fields of seen they
    // have to be atomic.
    std::atomic<bool> done = false, ready = false;
    const QString service = AxTestService();
    // The client's calls block until the reply is there, and the server answers on the test's
    // thread. Made on that thread, a call would wait for an answer that could not be given.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const QString name = QStringLiteral("ax-addon-client");
        {
            // The worker opens a bus connection of its own under this name. The inner block ends
            // the client and its proxies before disconnectFromBus drops the connection.
            CJuxClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), service);
            auto events = client.CreateEvents(&seen.create);
            if (events) events->SetEventMode(true, &seen.mode);
            auto order = client.CreateOrder(&seen.create);
            // A quantity the submission refuses is taken at the put; the submission answers a refusal code.
            if (auto bad = client.CreateOrder(&seen.create)) {
                // The put of 0 succeeds, and the submission answers a negative code while its
                // error object stays clear. A refusal by the server is thus told apart from a call
                // that failed.
                bad->SetQuantity(0);
                seen.badResult = bad->SubmitOrder(&seen.badQuantity);
            }
            if (order) {
                order->SetSide(QStringLiteral("BUY"), &seen.put);
                order->SetQuantity(100);
                order->SetSymbol(QStringLiteral("IBM"));
                order->SetTif(QStringLiteral("D"));
                order->SetPriceType(5);
                order->SetLimitPrice(10.5);
                order->SetTag(QStringLiteral("B-1-/bskt"));
                order->SetOrderFlag(24);
                // Reads back what was put as "BUY"; the server is expected to hold it as "B".
                seen.side = order->Get(QStringLiteral("Side"), &seen.get).toString();
                seen.result = order->SubmitOrder(&seen.submit);
            }
            auto maint = client.CreateOrderMaint(&seen.create);
            if (maint) maint->CancelOrder(QStringLiteral("NOBODY"), 5, QString(), QString(), &seen.cancel);
            auto quote = client.CreateQuote(&seen.create);
            if (quote) {
                quote->RegisterQuote(QStringLiteral("IBM"), QStringLiteral("*"));
                quote->DeregisterAllQuotes(&seen.deregister);
            }
            // The server's end: each proxy's shutdown once, from the server's notice.
            QEventLoop loop;
            // The events and quote proxies should each report once, so two calls end the loop. A
            // shutdown counts in fromServer only while ServerGone() is still false, that is, when
            // it came before the loss of the bus name was noticed.
            auto down = [&](bool fromServer) {
                seen.fromServer += fromServer;
                if (++seen.downs == 2) loop.quit();
            };
            if (events) events->onShutdown = [&] { down(!client.ServerGone()); };
            if (quote) quote->onShutdown = [&] { down(!client.ServerGone()); };
            client.onServerGone = [&] { seen.gone = true; };
            // Set only after all the handlers are in place. The test stops the server as soon as
            // it sees this, and a handler installed later could miss the notice.
            ready = true;
            // Bounds the wait: if a notice never comes, the loop still ends and the counts checked
            // below show what is lacking.
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            loop.exec();
            // The name goes after the notices.
            QDeadlineTimer deadline(20000);
            // The loop has already quit, so events have to be processed by hand for onServerGone
            // to be called.
            while (!seen.gone && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QDBusConnection::disconnectFromBus(name);
        done = true;
    }));
    worker->start();
    // The server answers on this thread.
    ASSERT_TRUE(WaitFor([&] { return ready.load(); }, 30000));
    server->Stop();
    ASSERT_TRUE(WaitFor([&] { return done.load(); }, 30000));
    // Joins the thread before seen is read; done alone is set while the thread is still finishing.
    worker->wait();
    EXPECT_FALSE(seen.create) << seen.create.Text().toStdString();
    EXPECT_FALSE(seen.mode);
    EXPECT_FALSE(seen.put);
    EXPECT_FALSE(seen.badQuantity) << seen.badQuantity.Text().toStdString();
    EXPECT_LT(seen.badResult, 0);
    EXPECT_EQ(seen.side, QStringLiteral("B")) << seen.get.Text().toStdString();
    // Not logged in: refused through the result, the call itself succeeds.
    EXPECT_FALSE(seen.submit);
    EXPECT_LT(seen.result, 0);
    EXPECT_FALSE(seen.cancel);
    EXPECT_FALSE(seen.deregister);
    EXPECT_EQ(seen.downs, 2);
    EXPECT_EQ(seen.fromServer, 2);
    EXPECT_TRUE(seen.gone);
}

TEST_F(AxAddonClientTest, QuoteAndBookObjectsHearOfTheEnd)
{
    AxBusClient client(QStringLiteral("ax-addon-end"));
    const QString quote = client.Create(QStringLiteral("Brevant.JUXQuote"));
    const QString book = client.Create(QStringLiteral("Brevant.JUXBook"));
    ASSERT_FALSE(quote.isEmpty());
    ASSERT_FALSE(book.isEmpty());
    AxEventsListener onQuote, onBook;
    ASSERT_TRUE(onQuote.Listen(client, quote, kAxQuoteSource, {"OnJUXShutdown"}));
    ASSERT_TRUE(onBook.Listen(client, book, kAxBookSource, {"OnJUXShutdown"}));
    server->Stop();
    // Asks for exactly one event on each object, and the member lists then confirm which event it
    // was. Both listeners were set up before Stop(), since the notice is sent only as the server
    // ends.
    ASSERT_TRUE(WaitFor([&] { return onQuote.received.size() == 1 && onBook.received.size() == 1; }));
    EXPECT_EQ(onQuote.Members(), QStringList{QStringLiteral("OnJUXShutdown")});
    EXPECT_EQ(onBook.Members(), QStringList{QStringLiteral("OnJUXShutdown")});
}

} // namespace
