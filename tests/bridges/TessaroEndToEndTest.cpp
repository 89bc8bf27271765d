// Tessaro end to end: the bridge on the loopback back end against orvix-vendorsim's Tessaro
// service, with a test playing orvix's side of the link; and the program itself started as orvix
// starts it, the password on the inherited descriptor only.
#include <QDir>
#include <QListWidget>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bridges/common/BridgeWindow.h"
#include "bridges/tessaro/TessaroBridge.h"
#include "bridges/tessaro/vendor/LoopbackBackend.h"
#include "bridges/vendorsim/TessaroService.h"
#include "bridges/vendorsim/VendorSim.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "platform/Process.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "tests/bridges/FakeOrvix.h"
#include "tests/bridges/BridgeLaunch.h"

namespace {

const QByteArray kSecret = "vendor-pw-9f3k";

// Names the secret on a pipe as orvix does.
void PutSecret(const QByteArray& secret)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], secret.constData(), size_t(secret.size())), secret.size());
    ::close(fds[1]);
    ::setenv("ORVIX_SECRET_FD", QByteArray::number(fds[0]).constData(), 1);
}

// A test's own connection to the simulated vendor, for its commands.
struct SimControl {
    Loopback::CChannel channel;
    explicit SimControl(int port)
    {
        channel.Connect(QStringLiteral("127.0.0.1"), port);
        WaitFor([&] { return channel.IsConnected(); });
        channel.Send(Loopback::CFrameWriter(Loopback::HelloKind).PutU8(Loopback::TessaroService).Frame());
    }
    void Command(const QString& text)
    {
        channel.Send(Loopback::CFrameWriter(TessaroWire::SimCommand).PutText(text).Frame());
    }
};

struct EndToEnd {
    QTemporaryDir dir;
    CSimOptions options;
    std::unique_ptr<CVendorSim> sim;
    CTessaroService* service = nullptr;
    CFakeOrvix orvix;
    CBridgeShell shell{CBridgeCmdLineInfo::Bridge::Tessaro, dir.path()};
    std::unique_ptr<CBridgeWindow> window;
    std::unique_ptr<CTessaroBridge> bridge;
    QList<CTessaroBridge::Light> lights;

    explicit EndToEnd(const QStringList& knobs = {}, const Loopback::CLinkTimings* timings = nullptr)
    {
        QString error;
        options.Parse(knobs, error);
        sim = std::make_unique<CVendorSim>(options);
        auto owned = std::make_unique<CTessaroService>(options);
        service = owned.get();
        sim->AddService(Loopback::TessaroService, std::move(owned));
        sim->Listen();
        PutSecret(kSecret);
        shell.Start({"/Pid:trader1", "/Admin", "/VendorIP:127.0.0.1", QStringLiteral("/VendorPort:%1").arg(sim->Port()),
                     "/Username:joe", "/UserGroup:G7", "/ServerIP:127.0.0.1",
                     QStringLiteral("/ServerPort:%1").arg(orvix.Port()), "/Password:" + QString::fromLatin1(kSecret)});
        window = std::make_unique<CBridgeWindow>(shell.Name(), true);
        shell.Log().mirror = [this](const QString& line) { window->AddLogLine(line); };
        shell.Log().Open();
        auto backend = std::make_unique<VendorT::CLoopbackBackend>();
        if (timings) backend->SetTimings(*timings);
        bridge = std::make_unique<CTessaroBridge>(shell, std::move(backend));
        bridge->onLight = [this](CTessaroBridge::Light light) { lights << light; };
        bridge->OpenFeed();
    }
    bool Identified()
    {
        return WaitFor([&] { return orvix.Of(MsgTypes::IdentifyMsg) != nullptr; });
    }
    void Request(const QString& symbol, int level, bool snap = false)
    {
        CQuoteRqstMsg r;
        r.AddSymbol(symbol);
        r.m_Level = level;
        r.m_Registering = !snap;
        r.m_SnapQuote = snap;
        r.m_RqstId = 5;
        orvix.Send(r);
    }
    template <class T> std::unique_ptr<T> Wait(int type, int nth = 0)
    {
        if (!WaitFor([&] { return orvix.Count(type) > nth; })) return nullptr;
        auto t = std::make_unique<T>(*orvix.All(type)[size_t(nth)]);
        return t->Decode() ? std::move(t) : nullptr;
    }
};

TEST(TessaroEndToEnd, ConnectsBackOnlyOnceTheServiceReportsConnected)
{
    EndToEnd e2e({"--status=501,503,502"});
    ASSERT_TRUE(e2e.Identified());
    EXPECT_EQ(e2e.lights, (QList<CTessaroBridge::Light>{CTessaroBridge::Light::Yellow, CTessaroBridge::Light::Red,
                                                        CTessaroBridge::Light::Red, CTessaroBridge::Light::Green}));
    CIdentifyMsg identify(*e2e.orvix.Of(MsgTypes::IdentifyMsg));
    ASSERT_TRUE(identify.Decode());
    EXPECT_EQ(identify.m_ProcessType, 160);
    EXPECT_EQ(e2e.service->LastUser(), QStringLiteral("joe"));
    EXPECT_EQ(e2e.service->LastPassword(), kSecret);

    // 503 turns the light red and keeps the link.
    SimControl control(e2e.sim->Port());
    control.Command("status 503");
    ASSERT_TRUE(WaitFor([&] { return e2e.bridge->CurrentLight() == CTessaroBridge::Light::Red; }));
    EXPECT_TRUE(e2e.orvix.HasClient());
    EXPECT_TRUE(e2e.shell.HasLink());
    EXPECT_EQ(e2e.orvix.Count(MsgTypes::LogoutMsg), 0);
}

TEST(TessaroEndToEnd, AServiceThatNeverReportsLeavesTheBridgeWaiting)
{
    EndToEnd e2e({"--silent"});
    ASSERT_TRUE(WaitFor([&] { return !e2e.service->LastUser().isEmpty(); }));
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(e2e.bridge->CurrentLight(), CTessaroBridge::Light::Yellow);
    EXPECT_FALSE(e2e.shell.HasLink());
}

TEST(TessaroEndToEnd, LevelOneUnderOrvixsSymbolWithUpdates)
{
    EndToEnd e2e;
    ASSERT_TRUE(e2e.Identified());
    e2e.Request("VOD.LN", 1);
    auto reply = e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ItemCount(), 1);
    const CQuoteItem& item = *reply->GetFirstItem();
    EXPECT_EQ(item.m_Symbol, QStringLiteral("VOD.LN"));
    const TessaroWire::Fields image = e2e.service->QuoteImage("VOD.L");
    EXPECT_DOUBLE_EQ(item.m_LastPrice, image[2].second.d);
    EXPECT_EQ(item.m_CompanyName, QStringLiteral("VOD.L PLC"));

    SimControl control(e2e.sim->Port());
    control.Command("update VOD.L");
    auto update = e2e.Wait<CQuoteMsg>(MsgTypes::QuoteMsg);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->m_Symbol, QStringLiteral("VOD.LN"));
    EXPECT_EQ(update->m_Object, QStringLiteral("VOD.LN@*"));
}

TEST(TessaroEndToEnd, AnEventPast32KiBIsServed)
{
    EndToEnd e2e({"--big-events"});
    ASSERT_TRUE(e2e.Identified());
    e2e.Request("VOD.LN", 1, true);
    auto reply = e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ItemCount(), 1);
    // The record's text field holds what its coding can: the name's start.
    EXPECT_TRUE(reply->GetFirstItem()->m_CompanyName.startsWith(QStringLiteral("VOD.L PLC")));
}

TEST(TessaroEndToEnd, DepthFromTheTenLevelQuoteAndFromTheOrderBook)
{
    EndToEnd e2e;
    ASSERT_TRUE(e2e.Identified());
    e2e.Request("0005.HK", 2);
    auto depth = e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->ItemCount(), 10);
    EXPECT_EQ(depth->m_Underlying, QStringLiteral("0005.HK"));
    EXPECT_EQ(depth->GetFirstItem()->m_AltMarketMakerId, QStringLiteral("HK_1"));

    e2e.Request("VOD.LN", 2);
    auto book = e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg, 1);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->m_Underlying, QStringLiteral("VOD.LN"));
    ASSERT_EQ(book->ItemCount(), 10);
    EXPECT_EQ(book->GetFirstItem()->m_AltMarketMakerId, QStringLiteral("MM01"));

    SimControl control(e2e.sim->Port());
    control.Command("row VOD.L2 4 2");
    auto row = e2e.Wait<CQuoteMsg>(MsgTypes::QuoteMsg);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_Object, QStringLiteral("VOD.LN@2"));
    EXPECT_EQ(row->m_AltMarketMakerId, QStringLiteral("MM03"));
    EXPECT_EQ(row->m_Level, 2);
}

TEST(TessaroEndToEnd, TodaysChartNewestFirst)
{
    EndToEnd e2e({"--bars=5"});
    ASSERT_TRUE(e2e.Identified());
    CChartRqstMsg request;
    request.m_Sym = QStringLiteral("VOD.LN");
    request.m_Granularity = 3;
    request.m_Interval = 1;
    request.m_StartTime = QString(); // the chart window sends it empty
    e2e.orvix.Send(request);
    auto reply = e2e.Wait<CChartRplyMsg>(MsgTypes::ChartRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_FALSE(reply->m_Items.empty());
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_TRUE(reply->m_Items.front()->m_BarTime.startsWith(today));
    QString previous = QStringLiteral("9999");
    for (size_t i = 1; i + 1 < reply->m_Items.size(); ++i) {
        const QString hhmm = reply->m_Items[i]->m_BarTime.right(4);
        EXPECT_LT(hhmm, previous);
        previous = hhmm;
    }
}

TEST(TessaroEndToEnd, ThePasswordIsNeitherLoggedNorShown)
{
    EndToEnd e2e;
    ASSERT_TRUE(e2e.Identified());
    EXPECT_EQ(e2e.service->LastPassword(), kSecret);
    e2e.shell.Log().Close();
    const QByteArray text = ExpectFileBytes(e2e.shell.Log().Path());
    EXPECT_TRUE(text.contains("Opening Tessaro connection(127.0.0.1"));
    EXPECT_FALSE(text.contains(kSecret));
    QListWidget* list = e2e.window->LogList();
    ASSERT_TRUE(list);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->text().contains(QString::fromLatin1(kSecret)));
    EXPECT_FALSE(e2e.window->windowTitle().contains(QString::fromLatin1(kSecret)));
}

// A lost service (dropped, a frame length past 16 MB, or silent) turns the light red and tells
// orvix the quotes stopped; the back end logs in again, the service's "connected" makes a new link
// (on which orvix subscribes its windows again), orvix hears the quotes flow, and a request is
// served.
TEST(TessaroEndToEnd, ALostServiceIsToldToOrvixAndOpenedAgain)
{
    const Loopback::CLinkTimings quick{100, 1000, 100, 400};
    for (const char* fault : {"drop", "garbage", "stall"}) {
        SCOPED_TRACE(fault);
        EndToEnd e2e({}, &quick);
        ASSERT_TRUE(e2e.Identified());
        SimControl control(e2e.sim->Port());
        control.Command(QString::fromLatin1(fault));
        ASSERT_TRUE(WaitFor([&] { return e2e.orvix.FeedStatuses(QStringLiteral("Tessaro")) == QList<bool>{false}; }, 10000));
        EXPECT_EQ(e2e.bridge->CurrentLight(), CTessaroBridge::Light::Red);
        if (QByteArray(fault) == "stall") control.Command(QStringLiteral("resume"));
        ASSERT_TRUE(WaitFor([&] { return e2e.orvix.Count(MsgTypes::IdentifyMsg) == 2; }, 10000));
        ASSERT_TRUE(WaitFor([&] { return e2e.orvix.FeedStatuses(QStringLiteral("Tessaro")) == (QList<bool>{false, true}); }, 10000));
        EXPECT_EQ(e2e.bridge->CurrentLight(), CTessaroBridge::Light::Green);
        e2e.Request("VOD.LN", 1);
        EXPECT_TRUE(e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg));
        const QByteArray text = ExpectFileBytes(e2e.dir.filePath(QStringLiteral("Tessaro.log")));
        EXPECT_TRUE(text.contains("Quote status to Velmar(down)"));
        EXPECT_TRUE(text.contains("Quote status to Velmar(up)"));
    }
}

// After each fault the new channel monitors again what orvix asked for before it, without orvix
// asking again: the quotes flow again once orvix hears the feed is up.
TEST(TessaroEndToEnd, QuotesResumeOnTheNewChannelAfterEachFault)
{
    const Loopback::CLinkTimings quick{100, 1000, 100, 400};
    for (const char* fault : {"drop", "garbage", "stall"}) {
        SCOPED_TRACE(fault);
        EndToEnd e2e({}, &quick);
        ASSERT_TRUE(e2e.Identified());
        e2e.Request("VOD.LN", 1);
        ASSERT_TRUE(e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg));
        auto faulting = std::make_unique<SimControl>(e2e.sim->Port());
        faulting->Command(QString::fromLatin1(fault));
        ASSERT_TRUE(WaitFor([&] { return e2e.orvix.FeedStatuses(QStringLiteral("Tessaro")) == QList<bool>{false}; }, 10000));
        if (QByteArray(fault) == "stall") faulting->Command(QStringLiteral("resume"));
        ASSERT_TRUE(WaitFor([&] { return e2e.orvix.FeedStatuses(QStringLiteral("Tessaro")) == (QList<bool>{false, true}); }, 10000));
        const int before = e2e.orvix.Count(MsgTypes::QuoteMsg);
        // A dropped service dropped the test's own channel too.
        SimControl control(e2e.sim->Port());
        // The service may read the command before the bridge's monitor: asked again until served.
        for (int attempt = 0; attempt < 50 && e2e.orvix.Count(MsgTypes::QuoteMsg) == before; ++attempt) {
            control.Command(QStringLiteral("update VOD.L"));
            WaitFor([&] { return e2e.orvix.Count(MsgTypes::QuoteMsg) > before; }, 200);
        }
        auto update = e2e.Wait<CQuoteMsg>(MsgTypes::QuoteMsg, before);
        ASSERT_TRUE(update);
        EXPECT_EQ(update->m_Symbol, QStringLiteral("VOD.LN"));
        const QByteArray text = ExpectFileBytes(e2e.dir.filePath(QStringLiteral("Tessaro.log")));
        EXPECT_TRUE(text.contains("Monitoring again: 1 quote(s), 0 book(s), 0 chart(s)"));
    }
}

// A Time and Sales window's request, as the window sends it: its symbol under the market "&" (all
// prints) or "t" (trades), answered with the day's prints once there are some.
void AskTimeAndSales(EndToEnd& e2e, char type)
{
    CQuoteRqstMsg r;
    r.m_Object = QStringLiteral("-MDCHARTS-");
    r.AddSymbol(QStringLiteral("VOD.LN"), type == 'T' ? QStringLiteral("t") : QStringLiteral("&"));
    r.m_Level = 1;
    r.m_Registering = r.m_SnapQuote = true;
    r.m_FundamentalData = 1;
    r.m_TimeSalesType = type;
    r.m_RecordCnt = type == 'T' ? 100 : 1;
    r.m_RqstId = 9;
    e2e.orvix.Send(r);
}

// The '&' updates of VOD.LN orvix has had, oldest first (read once: a received message decodes once).
std::vector<std::unique_ptr<CQuoteMsg>> AllPrints(EndToEnd& e2e)
{
    std::vector<std::unique_ptr<CQuoteMsg>> prints;
    for (CBaseMsg* m : e2e.orvix.All(MsgTypes::QuoteMsg)) {
        auto msg = std::make_unique<CQuoteMsg>(*m);
        if (msg->Decode() && msg->m_Object == QStringLiteral("VOD.LN@&")) prints.push_back(std::move(msg));
    }
    return prints;
}

// The service's channel drops and the bridge makes a new link to orvix, on which orvix asks its
// Time and Sales again: the reply holds the day's prints the window had, newest first, each once
// (trades alone for a window of trades); the first request, before any print, has the quote.
TEST(TessaroEndToEnd, TimeAndSalesAskedAgainAfterAReconnectHasTheDaysPrints)
{
    const Loopback::CLinkTimings quick{100, 1000, 100, 400};
    EndToEnd e2e({}, &quick);
    ASSERT_TRUE(e2e.Identified());
    AskTimeAndSales(e2e, 'Q');
    auto first = e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ItemCount(), 1);
    SimControl control(e2e.sim->Port());
    for (int i = 0; i < 6; ++i)
        control.Command(QStringLiteral("update VOD.L"));
    // Each trade comes as the quote, its '&' print and its 't' print; each quote change as two.
    ASSERT_TRUE(WaitFor([&] { return e2e.orvix.Count(MsgTypes::QuoteMsg) == 3 * 3 + 3 * 2; }));
    // The fake orvix keeps only what the new link brings.
    const auto prints = AllPrints(e2e);
    ASSERT_EQ(prints.size(), 6u);
    control.Command(QStringLiteral("drop"));
    ASSERT_TRUE(WaitFor([&] { return e2e.orvix.FeedStatuses(QStringLiteral("Tessaro")) == (QList<bool>{false, true}); },
                        10000));
    for (const char type : {'Q', 'T'}) {
        SCOPED_TRACE(type);
        const int nth = e2e.orvix.Count(MsgTypes::QuoteRplyMsg);
        AskTimeAndSales(e2e, type);
        auto again = e2e.Wait<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg, nth);
        ASSERT_TRUE(again);
        std::vector<const CQuoteMsg*> expected;
        for (auto it = prints.rbegin(); it != prints.rend(); ++it)
            if (type != 'T' || ((*it)->m_ValidFlags[0] & QuoteValid::Last)) expected.push_back(it->get());
        ASSERT_EQ(again->ItemCount(), int(expected.size()));
        EXPECT_EQ(expected.size(), type == 'T' ? 3u : 6u);
        const CQuoteItem* item = again->GetFirstItem();
        for (const CQuoteMsg* print : expected) {
            ASSERT_TRUE(item);
            EXPECT_EQ(item->m_Symbol, QStringLiteral("VOD.LN"));
            EXPECT_EQ(item->m_ValidFlags[0], print->m_ValidFlags[0]);
            EXPECT_EQ(item->m_LastPrice, print->m_LastPrice);
            EXPECT_EQ(item->m_LastSize, print->m_LastSize);
            EXPECT_EQ(item->m_BidPrice, print->m_BidPrice);
            EXPECT_EQ(item->m_AskSize, print->m_AskSize);
            const bool trade = print->m_ValidFlags[0] & QuoteValid::Last;
            EXPECT_EQ(trade ? item->m_LastTime : item->m_BidTime, print->m_UpdateTime);
            item = again->GetNextItem();
        }
    }
}

// The best bid and offer of a book's rows (cells 7 and 9) or a depth quote's ten levels.
std::pair<double, double> RowsInside(const QList<TessaroWire::Fields>& rows)
{
    double bid = -1e9, ask = 1e9;
    for (const TessaroWire::Fields& row : rows)
        for (const auto& [cell, value] : row) {
            if (cell == 7) bid = std::max(bid, value.d);
            if (cell == 9) ask = std::min(ask, value.d);
        }
    return {bid, ask};
}

// Many steps of VOD.L's quote with its book's rows added, changed, deleted and moved, and of
// 0005.HK's with its ten-level depth quote: at no moment does the book or the depth quote have a bid
// at or over an offer, and both end at the quote, having moved with it.
TEST(TessaroEndToEnd, SimulatedBooksFollowTheQuoteAndNeverCross)
{
    EndToEnd e2e({"--seed=7"});
    ASSERT_TRUE(e2e.Identified());
    Loopback::CChannel client;
    QList<TessaroWire::Fields> book;
    QHash<qint32, TessaroWire::Fields> quotes; // by object: the values as they now are
    QSet<double> bookBids;
    int crossed = 0, statuses = 0;
    const auto take = [](TessaroWire::Fields& into, const TessaroWire::Fields& changed) {
        for (const TessaroWire::Field& field : changed) {
            auto at = std::find_if(into.begin(), into.end(),
                                   [&](const TessaroWire::Field& f) { return f.first == field.first; });
            if (at == into.end())
                into.append(field);
            else
                at->second = field.second;
        }
    };
    client.onFrame = [&](quint16 kind, const QByteArray& body) {
        Loopback::CFrameReader r(body);
        qint32 id = 0;
        if (kind == TessaroWire::Status) ++statuses;
        if (!r.GetI32(id)) return;
        if (kind == TessaroWire::QuoteImage || kind == TessaroWire::QuoteUpdate) {
            TessaroWire::Fields fields;
            ASSERT_TRUE(TessaroWire::GetFields(r, fields));
            take(quotes[id], fields);
            if (id != 4) return;
            QList<TessaroWire::Fields> levels;
            for (const auto& [field, value] : quotes[id]) {
                if (field > 200 && field <= 210) levels.append({{7, value}});
                if (field > 220 && field <= 230) levels.append({{9, value}});
            }
            const auto [bid, ask] = RowsInside(levels);
            if (bid >= ask - 0.001) ++crossed;
            return;
        }
        if (kind == TessaroWire::BookImage) {
            qint32 count = 0;
            ASSERT_TRUE(r.GetI32(count));
            book.clear();
            for (int i = 0; i < count; ++i) {
                TessaroWire::Fields row;
                ASSERT_TRUE(TessaroWire::GetFields(r, row));
                book.append(row);
            }
        } else if (kind == TessaroWire::BookRow) {
            qint32 event = 0, row = 0, second = 0;
            TessaroWire::Fields cells;
            ASSERT_TRUE(r.GetI32(event) && r.GetI32(row) && r.GetI32(second) && TessaroWire::GetFields(r, cells));
            if (event == TessaroWire::AddRow) book.insert(row, cells);
            if (event == TessaroWire::UpdateRow) book[row] = cells;
            if (event == TessaroWire::DeletedRow) book.removeAt(row);
            if (event == TessaroWire::MoveRow) {
                book.move(row, second);
                book[second] = cells;
            }
        } else {
            return;
        }
        const auto [bid, ask] = RowsInside(book);
        if (bid >= ask - 0.001) ++crossed;
        bookBids.insert(bid);
    };
    client.Connect(QStringLiteral("127.0.0.1"), e2e.sim->Port());
    ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    using Loopback::CFrameWriter;
    client.Send(CFrameWriter(Loopback::HelloKind).PutU8(Loopback::TessaroService).Frame());
    client.Send(CFrameWriter(TessaroWire::Open).PutText("127.0.0.1").PutI32(0).PutText("t").PutText("g").PutBytes("p").Frame());
    const char* const objects[] = {"VOD.L", "VOD.L2", "0005.HK", "0005.HK2"};
    for (qint32 id = 1; id <= 4; ++id)
        client.Send(CFrameWriter(id == 2 ? TessaroWire::BookMonitor : TessaroWire::QuoteMonitor)
                        .PutI32(id)
                        .PutText(QString::fromLatin1(objects[id - 1]))
                        .Frame());
    const auto command = [&](const QString& text) {
        client.Send(CFrameWriter(TessaroWire::SimCommand).PutText(text).Frame());
    };
    constexpr int kEvents[] = {TessaroWire::AddRow, TessaroWire::UpdateRow, TessaroWire::MoveRow,
                               TessaroWire::DeletedRow};
    for (int i = 0; i < 120; ++i) {
        for (const char* symbol : {"VOD.L", "0005.HK", "0005.HK2"})
            command(QStringLiteral("update %1").arg(QLatin1String(symbol)));
        command(QStringLiteral("row VOD.L2 %1 %2 %3").arg(kEvents[i % 4]).arg(i % 7).arg((i * 3) % 8));
    }
    // The status comes after everything the commands before it sent.
    const int before = statuses;
    command(QStringLiteral("status 502"));
    ASSERT_TRUE(WaitFor([&] { return statuses > before; }));
    EXPECT_EQ(crossed, 0);
    const auto value = [&](qint32 id, qint32 field) {
        for (const auto& [f, v] : quotes[id])
            if (f == field) return v.d;
        return -1.0;
    };
    // The book's top row may just have gone (a row deleted or moved since the quote last moved): its
    // inside is the quote's, or a level out.
    const auto [bid, ask] = RowsInside(book);
    EXPECT_NEAR(bid, value(1, 4), 0.0101);
    EXPECT_NEAR(ask, value(1, 5), 0.0101);
    EXPECT_DOUBLE_EQ(value(4, 201), value(3, 4));
    EXPECT_DOUBLE_EQ(value(4, 221), value(3, 5));
    EXPECT_GE(bookBids.size(), 3);
}

// A book agrees with its quote: priced about the quote's last, a line a participant.
TEST(TessaroEndToEnd, TheSimulatedBookAgreesWithTheQuote)
{
    CSimOptions options;
    CTessaroService service(options);
    const double last = service.QuoteImage(QStringLiteral("VOD.L"))[2].second.d;
    QSet<QString> makers;
    for (const TessaroWire::Fields& row : service.BookRows(QStringLiteral("VOD.L2"))) {
        for (const auto& [id, value] : row) {
            if (id == 7 || id == 9) {
                EXPECT_NEAR(value.d, last, 0.2);
            }
            if (id == 3 && !value.s.isEmpty()) makers.insert(value.s);
        }
    }
    EXPECT_GE(makers.size(), 9);
    // The ten-level depth quote too.
    const double hongKong = service.QuoteImage(QStringLiteral("0005.HK"))[2].second.d;
    for (const auto& [id, value] : service.QuoteImage(QStringLiteral("0005.HK2"))) {
        if (id > 200 && id <= 210) {
            EXPECT_NEAR(value.d, hongKong, 0.2);
        }
    }
}

TEST(TessaroEndToEnd, TheProgramAsOrvixStartsIt)
{
    InstalledBridgeRun run;
    ASSERT_TRUE(run.Listen());
    auto* service = static_cast<CTessaroService*>(run.sim.Service(Loopback::TessaroService));
    const CInstalledLaunch launch =
        LaunchBridgeIn(run.dir, QStringLiteral("Tessaro.exe"),
                       {"/Pid:trader1", "/Username:joe", "/UserGroup:G7", "/VendorIP:127.0.0.1",
                        QStringLiteral("/VendorPort:%1").arg(run.sim.Port()), "/ServerIp:127.0.0.1",
                        QStringLiteral("/ServerPort:%1").arg(run.orvix.Port())},
                       kSecret);
    ASSERT_EQ(launch.status, CInstalledLaunch::Started);
    EXPECT_TRUE(WaitFor([&] { return run.orvix.Of(MsgTypes::IdentifyMsg) != nullptr; }, 15000));
    EXPECT_EQ(service->LastPassword(), kSecret);
    EXPECT_TRUE(ExpectSecretNotOnCommandLine(launch.pid, kSecret).contains("/Username:joe"));
    ExpectSecretNotInEnvironment(launch.pid, kSecret);

    // orvix's close ends it, with a logout.
    ExpectClosedByOrvix(run.orvix, launch.pid, 1, run.dir.filePath("Tessaro.log"), kSecret);
}

} // namespace
