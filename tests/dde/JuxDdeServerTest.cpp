// juxdde's server on a real local socket with our DDE client: links fed by the messages of a fake
// orvix (what it would send, decoded as juxdde receives it), requests and pokes, and what juxdde asks
// orvix for in return.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "dde/cli/DdeCli.h"
#include "dde/layer/DdeClient.h"
#include "dde/layer/DdeFrame.h"
#include "dde/server/JuxDdeServer.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/WireFormat.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

namespace {

std::unique_ptr<CBaseMsg> AsReceived(CBaseMsg& msg)
{
    QByteArray bytes;
    if (!msg.Encode(bytes)) return nullptr;
    return MakeReceivedMsg(bytes);
}

std::unique_ptr<CBaseMsg> AsReceived(CQuoteMsg& quote)
{
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = quote.EncodeFrame(area);
    return n > 0 ? MakeReceivedMsg(QByteArray(reinterpret_cast<const char*>(area), n)) : nullptr;
}

// One client conversation: what it was pushed, item by item, and its replies.
struct DdePeer {
    CDdeClient dde;
    QHash<QByteArray, QList<QByteArray>> pushed;
    QList<QByteArray> replies; // "-" for no data
    QList<QPair<quint8, bool>> acks;
    bool connected = false, answered = false, closed = false;

    DdePeer(const QString& path, const QByteArray& topic)
    {
        dde.onConnected = [this](bool ok) { connected = ok, answered = true; };
        dde.onData = [this](const QByteArray& item, quint16, const QByteArray& data) { pushed[item] << data; };
        dde.onReply = [this](quint32, bool has, quint16, const QByteArray& data) { replies << (has ? data : "-"); };
        dde.onAck = [this](quint8 kind, bool ok, const QByteArray&) { acks << qMakePair(kind, ok); };
        dde.onClosed = [this] { closed = true; };
        dde.Open(path, topic);
    }
    QByteArray Last(const QByteArray& item) const
    {
        const auto values = pushed.value(item);
        return values.isEmpty() ? QByteArray() : values.last();
    }
};

struct JuxFixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("JUXDDE"));
    QList<int> sent;           // the types of what juxdde sent orvix
    QStringList quoteRequests; // "SYM@EXCH+" subscribing, "SYM@EXCH-" not
    QStringList registered;    // objects of the registrations
    QList<int> generalActions;
    JuxDde::CJuxDdeServer server{QStringLiteral("TRADER1"), false, [this](CBaseMsg& msg) {
                                     Record(msg);
                                     return true;
                                 }};
    std::vector<JuxDde::Lamp> lamps;

    JuxFixture()
    {
        server.SetSettingsFile(dir.filePath(QStringLiteral("$JuxLast.ini")));
        server.SetPositionFolder(dir.path());
        server.onLamp = [this](JuxDde::Lamp l) { lamps.push_back(l); };
        EXPECT_TRUE(server.Server().Listen(path));
    }
    void Record(CBaseMsg& msg)
    {
        sent << msg.GetType();
        if (auto* q = dynamic_cast<CQuoteRqstMsg*>(&msg))
            for (const QString& s : q->m_Sym)
                quoteRequests << s + (q->m_Registering ? u'+' : u'-');
        if (auto* r = dynamic_cast<CRegisterMsg*>(&msg))
            for (const QString& o : r->m_RegisterObject)
                registered << o + QStringLiteral(":%1").arg(r->m_RegisterMsgType.value(0));
        if (auto* g = dynamic_cast<CGeneralMsg*>(&msg)) generalActions << g->m_Action;
    }
    std::unique_ptr<DdePeer> Open(const QByteArray& topic)
    {
        auto c = std::make_unique<DdePeer>(path, topic);
        EXPECT_TRUE(WaitFor([&] { return c->answered; }));
        return c;
    }
    void Receive(CBaseMsg& msg)
    {
        auto r = AsReceived(msg);
        ASSERT_TRUE(r);
        server.OnMessage(*r);
    }
    void Receive(CQuoteMsg& msg)
    {
        auto r = AsReceived(msg);
        ASSERT_TRUE(r);
        server.OnMessage(*r);
    }
    QStringList QuoteRequests() const { return quoteRequests; }
    int SentOfType(int type) const { return int(sent.count(type)); }
};

CQuoteItem Record(const QString& symbol, double last, double close)
{
    CQuoteItem r;
    r.m_Symbol = symbol;
    r.m_Exch = '*';
    r.m_LastPrice = last;
    r.m_ClosePrice = close;
    r.m_BidPrice = last - 0.01;
    r.m_AskPrice = last + 0.01;
    r.m_LastSize = 300;
    r.m_CumVolume = 10000;
    r.m_LastTime = QStringLiteral("093005");
    r.m_ValidFlags[0] = QuoteValid::Last | QuoteValid::Bid | QuoteValid::Ask | QuoteValid::Close;
    if (last <= 0) r.m_ValidFlags[0] &= quint8(~QuoteValid::Last);
    return r;
}

void Reply(JuxFixture& fx, const CQuoteItem& record)
{
    CQuoteRplyMsg reply;
    reply.m_SpecialInst = CQuoteRplyMsg::RecordsV2;
    reply.AddItem(record);
    fx.Receive(reply);
}

void Trade(CQuoteMsg& q, const QString& symbol, double last, quint8 flags = 0x01)
{
    q.m_Symbol = symbol;
    q.m_Exch = '*';
    q.m_LastPrice = last;
    q.m_LastSize = 100;
    q.m_UpdateTime = QStringLiteral("093107");
    q.m_ValidFlags[0] = flags;
}

// ACCT1's position update: 100 IBM bought at a cost of -1000.
void ReceiveLongIbm(JuxFixture& fx)
{
    CPositionMsg pos;
    pos.m_Acct = QStringLiteral("ACCT1");
    pos.m_Sym = QStringLiteral("IBM");
    pos.m_SharesBot = 100;
    pos.m_PositionCost = -1000;
    fx.Receive(pos);
}

} // namespace

TEST(JuxDdeServer, QuoteLinkSubscribesAtOnceAndFollowsReplyAndUpdates)
{
    JuxFixture fx;
    auto c = fx.Open("Q");
    for (const char* item : {"IBM,1", "IBM,4", "IBM,13", "IBM,14", "IBM,10"})
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 5; }));
    EXPECT_EQ(c->Last("IBM,1"), QByteArray("-1.000000")); // until a value comes
    EXPECT_EQ(fx.QuoteRequests().count(QStringLiteral("IBM@*+")), 5);

    Reply(fx, Record(QStringLiteral("IBM"), 101.5, 100));
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,1") == "101.500000"; }));
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,14") == "09:30:05"; }));
    EXPECT_EQ(c->Last("IBM,4"), QByteArray("1.500000"));
    EXPECT_EQ(c->Last("IBM,13"), QByteArray("1.500000"));

    // The first last trade of a symbol without an open sets it.
    CQuoteMsg trade;
    Trade(trade, QStringLiteral("IBM"), 102);
    fx.Receive(trade);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,1") == "102.000000"; }));
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,10") == "102.000000"; }));
    EXPECT_EQ(c->Last("IBM,13"), QByteArray("2.000000"));
    EXPECT_EQ(c->Last("IBM,14"), QByteArray("09:31:07"));
    // An unchanged value is not pushed again.
    const qsizetype pushes = c->pushed.value("IBM,1").size();
    fx.Receive(trade);
    QCoreApplication::processEvents();
    CQuoteMsg other;
    Trade(other, QStringLiteral("IBM"), 102.25);
    fx.Receive(other);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,1") == "102.250000"; }));
    EXPECT_EQ(c->pushed.value("IBM,1").size(), pushes + 1);
}

// Conversations on the same links share a quote's values made once: each still gets its own form
// (text or table) and the value it was last pushed changes with every new one.
TEST(JuxDdeServer, ConversationsOnTheSameLinksGetEachTheirForm)
{
    JuxFixture fx;
    auto text1 = fx.Open("Q"), text2 = fx.Open("Q"), table = fx.Open("Q");
    for (DdePeer* c : {text1.get(), text2.get()})
        c->dde.AdviseStart("IBM,1");
    table->dde.AdviseStart("IBM,1", Dde::Table);
    ASSERT_TRUE(WaitFor([&] { return text1->acks.size() == 1 && text2->acks.size() == 1 && table->acks.size() == 1; }));
    Reply(fx, Record(QStringLiteral("IBM"), 101.5, 100));
    for (const double last : {102.0, 102.25, 102.0}) {
        SCOPED_TRACE(last);
        CQuoteMsg trade;
        Trade(trade, QStringLiteral("IBM"), last);
        fx.Receive(trade);
        const QByteArray text = Wire::FormatDouble(last, 6, 'f');
        ASSERT_TRUE(WaitFor([&] {
            return text1->Last("IBM,1") == text && text2->Last("IBM,1") == text &&
                   table->Last("IBM,1") == Dde::TableCell(last);
        }));
    }
}

TEST(JuxDdeServer, AValueGoesUnderEachConversationsOwnNameOfTheItem)
{
    // The same field of the same symbol under two names, then under a name an ended conversation
    // had linked: each conversation is pushed the value under the name it linked, and only that.
    JuxFixture fx;
    auto a = fx.Open("Q"), b = fx.Open("Q");
    a->dde.AdviseStart("IBM,1");
    b->dde.AdviseStart("IBM,01");
    ASSERT_TRUE(WaitFor([&] { return a->acks.size() == 1 && b->acks.size() == 1; }));
    Reply(fx, Record(QStringLiteral("IBM"), 101.5, 100));
    CQuoteMsg trade;
    Trade(trade, QStringLiteral("IBM"), 102);
    fx.Receive(trade);
    ASSERT_TRUE(WaitFor([&] { return a->Last("IBM,1") == "102.000000" && b->Last("IBM,01") == "102.000000"; }));
    EXPECT_EQ(a->pushed.keys(), QList<QByteArray>{"IBM,1"});
    EXPECT_EQ(b->pushed.keys(), QList<QByteArray>{"IBM,01"});

    a->dde.Close();
    ASSERT_TRUE(WaitFor([&] { return fx.server.Conversations().size() == 1; }));
    auto c = fx.Open("Q");
    c->dde.AdviseStart("IBM,1");
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 1; }));
    for (const double last : {102.25, 102.0}) {
        SCOPED_TRACE(last);
        Trade(trade, QStringLiteral("IBM"), last);
        fx.Receive(trade);
        const QByteArray text = Wire::FormatDouble(last, 6, 'f');
        ASSERT_TRUE(WaitFor([&] { return b->Last("IBM,01") == text && c->Last("IBM,1") == text; }));
    }
    EXPECT_EQ(b->pushed.keys(), QList<QByteArray>{"IBM,01"});
    EXPECT_EQ(c->pushed.keys(), QList<QByteArray>{"IBM,1"});
    EXPECT_EQ(b->pushed.value("IBM,01"),
              (QList<QByteArray>{"-1.000000", "101.500000", "102.000000", "102.250000", "102.000000"}));
}

TEST(JuxDdeServer, WhatTheQuoteUpdatesGaveIsWhatEveryOtherPathFinds)
{
    // After quote updates, the links' values as the Links window reads them, a field linked again
    // under another name (it starts from the value it has), and the updates after an alert and a
    // position: each as the updates left it, pushed only when it changes.
    JuxFixture fx;
    auto a = fx.Open("Q"), b = fx.Open("Q");
    for (DdePeer* peer : {a.get(), b.get()}) {
        peer->dde.AdviseStart("IBM,1");
        peer->dde.AdviseStart("IBM,14");
    }
    b->dde.AdviseStart("IBM,2");
    ASSERT_TRUE(WaitFor([&] { return a->acks.size() == 2 && b->acks.size() == 3; }));
    CQuoteMsg trade;
    for (const double last : {101.5, 102.0, 102.5}) {
        if (last == 101.5) {
            Reply(fx, Record(QStringLiteral("IBM"), last, 100));
            continue;
        }
        Trade(trade, QStringLiteral("IBM"), last);
        if (last == 102.5) trade.m_UpdateTime = QStringLiteral("093108");
        fx.Receive(trade);
    }
    ASSERT_TRUE(WaitFor([&] { return a->Last("IBM,1") == "102.500000" && b->Last("IBM,1") == "102.500000"; }));
    for (const auto& conv : fx.server.Conversations()) {
        EXPECT_EQ(conv->links.Find("IBM,1")->value, 102.5);
        EXPECT_EQ(conv->links.Find("IBM,14")->text, "09:31:08");
    }

    a->dde.AdviseStart("IBM,01");
    ASSERT_TRUE(WaitFor([&] { return a->acks.size() == 3; }));
    ASSERT_TRUE(WaitFor([&] { return a->Last("IBM,01") == "102.500000"; }));
    fx.Receive(trade); // the same again: nothing new
    CAlert2Msg alert;
    alert.m_Symbol = QStringLiteral("IBM");
    alert.m_StatusBits = 0x01;
    alert.m_BuyVolume = 500;
    fx.Receive(alert);
    ReceiveLongIbm(fx);
    Trade(trade, QStringLiteral("IBM"), 103);
    fx.Receive(trade);
    ASSERT_TRUE(WaitFor([&] { return a->Last("IBM,01") == "103.000000" && b->Last("IBM,1") == "103.000000"; }));
    EXPECT_EQ(a->pushed.value("IBM,1"), (QList<QByteArray>{"-1.000000", "101.500000", "102.000000", "102.500000"}));
    EXPECT_EQ(a->pushed.value("IBM,01"), (QList<QByteArray>{"102.500000", "103.000000"}));
    EXPECT_EQ(b->pushed.value("IBM,1"),
              (QList<QByteArray>{"-1.000000", "101.500000", "102.000000", "102.500000", "103.000000"}));
    EXPECT_EQ(b->pushed.value("IBM,14"), (QList<QByteArray>{"", "09:30:05", "09:31:07", "09:31:08", "09:31:07"}));
    EXPECT_EQ(fx.server.Conversations().front()->links.Find("IBM,01"), nullptr); // b is the newest
}

TEST(JuxDdeServer, ConversationsOnTheSameLinksArePushedAsEachAloneWouldBe)
{
    // Three spreadsheets on the same links of a symbol; then one links a field more, the newest of
    // the others is asked for its record and ends, and the quotes go on: each is pushed every change
    // of its own values once, none twice, and its values read as the quotes left them.
    JuxFixture fx;
    auto a = fx.Open("Q"), b = fx.Open("Q"), c = fx.Open("Q");
    const QList<QByteArray> items{"IBM,1", "IBM,10", "IBM,12", "IBM,14"};
    for (DdePeer* p : {a.get(), b.get(), c.get()})
        for (const QByteArray& item : items)
            p->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return a->acks.size() == 4 && b->acks.size() == 4 && c->acks.size() == 4; }));
    Reply(fx, Record(QStringLiteral("IBM"), 101.5, 100));
    CQuoteMsg trade;
    const auto feed = [&](double last, qint64 volume) {
        Trade(trade, QStringLiteral("IBM"), last);
        trade.m_CumVolume = volume;
        fx.Receive(trade);
    };
    feed(102, 10100);
    c->dde.AdviseStart("IBM,5");
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 5; }));
    feed(102.5, 10200);
    b->dde.Request("~Q,IBM");
    ASSERT_TRUE(WaitFor([&] { return b->replies.size() == 1; }));
    EXPECT_TRUE(b->replies[0].startsWith("IBM,102.500000,")) << b->replies[0].toStdString();
    feed(102.5, 10300);
    ASSERT_TRUE(WaitFor([&] { return a->Last("IBM,12") == "10300.000000" && c->Last("IBM,12") == "10300.000000"; }));
    b->dde.Close();
    ASSERT_TRUE(WaitFor([&] { return fx.server.Conversations().size() == 2; }));
    feed(102.5, 10300);
    feed(103, 10400);
    ASSERT_TRUE(WaitFor([&] { return a->Last("IBM,1") == "103.000000" && c->Last("IBM,1") == "103.000000"; }));

    const QList<QByteArray> last{"-1.000000", "101.500000", "102.000000", "102.500000", "103.000000"};
    const QList<QByteArray> volume{"-1.000000",    "10000.000000", "10100.000000",
                                   "10200.000000", "10300.000000", "10400.000000"};
    for (DdePeer* p : {a.get(), c.get()}) {
        EXPECT_EQ(p->pushed.value("IBM,1"), last);
        EXPECT_EQ(p->pushed.value("IBM,10"), (QList<QByteArray>{"-1.000000", "102.000000"}));
        EXPECT_EQ(p->pushed.value("IBM,12"), volume);
        EXPECT_EQ(p->pushed.value("IBM,14").size(), 3) << p->pushed.value("IBM,14").join(' ').toStdString();
    }
    EXPECT_EQ(b->pushed.value("IBM,1"), last.mid(0, 4));
    EXPECT_EQ(b->pushed.value("IBM,12"), volume.mid(0, 5));
    EXPECT_EQ(c->pushed.value("IBM,5"), (QList<QByteArray>{"-1.000000", "100.000000"}));
    for (const auto& conv : fx.server.Conversations()) {
        const JuxDde::CQuoteGroup* group = conv->links.Group("IBM");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->values.last, 103);
        EXPECT_EQ(group->values.volume, 10400);
        EXPECT_EQ(group->values.open, 102);
    }
}

// A spreadsheet's shape: its topic and its links (item and form); late ones link after the first quotes.
struct SheetShape {
    const char* name;
    QByteArray topic;
    QList<QPair<QByteArray, quint16>> links;
    bool late = false;
};

// Every push one conversation was given, in order, then the reply that ends the run.
QList<QByteArray> RunSheets(const std::vector<SheetShape>& shapes)
{
    JuxFixture fx;
    std::vector<std::unique_ptr<DdePeer>> peers;
    std::vector<QList<QByteArray>> seen(shapes.size());
    const auto link = [&](size_t i) {
        DdePeer& p = *peers[i];
        p.dde.onData = [&seen, i](const QByteArray& item, quint16 format, const QByteArray& data) {
            seen[i] << item + ' ' + QByteArray::number(format) + ' ' + data.toHex();
        };
        for (const auto& [item, format] : shapes[i].links)
            p.dde.AdviseStart(item, format);
        ASSERT_TRUE(WaitFor([&] { return p.acks.size() == shapes[i].links.size(); }));
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        peers.push_back(fx.Open(shapes[i].topic));
        if (!shapes[i].late) link(i);
    }
    CPositionMsg pos;
    pos.m_Acct = QStringLiteral("ACCT1");
    pos.m_Sym = QStringLiteral("IBM");
    pos.m_SharesBot = 100;
    pos.m_PositionCost = -10000;
    pos.m_ClosePrice = 99;
    fx.Receive(pos);
    CQuoteItem ibm = Record(QStringLiteral("IBM"), 101.5, 100);
    ibm.m_Eps = 4;
    Reply(fx, ibm);
    Reply(fx, Record(QStringLiteral("MSFT"), 300, 299));
    // Trades, quotes without a trade, a repeat of the same values, an alternative price, a volume.
    const auto feed = [&](const char* symbol, double last, quint8 flags, qint64 volume, double alt) {
        CQuoteMsg q;
        Trade(q, QString::fromLatin1(symbol), last, flags);
        q.m_BidPrice = last - 0.05;
        q.m_AskPrice = last + 0.05;
        q.m_BidSize = 200;
        q.m_AskSize = qint32(last) % 7 + 1;
        q.m_HighPrice = last + 1;
        q.m_LowPrice = last - 1;
        q.m_CumVolume = volume;
        q.m_TradedValue = double(volume) * last;
        if (alt > 0) {
            q.m_AuxValue1 = alt;
            q.m_ValidFlags[1] = 0x01;
        }
        fx.Receive(q);
    };
    feed("IBM", 102, 0x01 | 0x02 | 0x04 | 0x08, 10100, 0);
    feed("MSFT", 301, 0x01 | 0x10 | 0x20, 5000, 0);
    feed("IBM", 102, 0x01 | 0x02 | 0x04 | 0x08, 10100, 0);
    feed("IBM", 102.25, 0x02 | 0x04, 0, 0);
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].late) link(i);
    feed("IBM", 103, 0x01 | 0x10 | 0x80, 10400, 0);
    feed("IBM", 103, 0x01 | 0x02, 10500, 103.5);
    feed("MSFT", 302, 0x01 | 0x02 | 0x04, 5100, 0);
    pos.m_SharesSld = 50;
    fx.Receive(pos);
    feed("IBM", 104, 0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x80, 10600, 0);
    CAlert2Msg alert;
    alert.m_Symbol = QStringLiteral("IBM");
    alert.m_StatusBits = 0x01;
    alert.m_BuyVolume = 5000;
    fx.Receive(alert);
    feed("IBM", 104.5, 0x01, 10700, 0);
    feed("MSFT", 303, 0x01 | 0x04, 5200, 0);
    // A request is answered after everything pushed before it.
    QList<QByteArray> all;
    for (size_t i = 0; i < shapes.size(); ++i) {
        peers[i]->dde.Request("END");
        EXPECT_TRUE(WaitFor([&] { return peers[i]->replies.size() == 1; })) << shapes[i].name;
        all << QByteArray(shapes[i].name) + ": " + seen[i].join('\n');
    }
    return all;
}

TEST(JuxDdeServer, SheetsOfDifferingFieldsArePushedAsEachAloneWouldBe)
{
    // Spreadsheets on the same symbols that link other fields, in other orders and forms, some late,
    // one on positions: together, each is pushed exactly what it is pushed alone.
    const QList<QPair<QByteArray, quint16>> base{{"IBM,1", 1},  {"IBM,2", 1},  {"IBM,3", 1},  {"IBM,4", 1},
                                                 {"IBM,5", 1},  {"IBM,8", 1},  {"IBM,10", 1}, {"IBM,12", 1},
                                                 {"IBM,13", 1}, {"IBM,14", 1}, {"IBM,18", 1}, {"IBM,23", 1},
                                                 {"IBM,32", 1}, {"MSFT,1", 1}, {"MSFT,9", 1}, {"MSFT,14", 1}};
    QList<QPair<QByteArray, quint16>> reversed(base.rbegin(), base.rend()), less = base, more = base, table = base,
                                                                            rotated = base;
    less.removeAt(2);
    more.insert(5, {"IBM,7", 1});
    more << QPair<QByteArray, quint16>{"MSFT,12", 1};
    for (auto& l : table)
        l.second = Dde::Table;
    std::rotate(rotated.begin(), rotated.begin() + 5, rotated.end());
    QList<QPair<QByteArray, quint16>> mixed = base;
    mixed[0].second = mixed[7].second = Dde::Table;
    // The same fields under other names: frames of their own, alone and beside the others.
    QList<QPair<QByteArray, quint16>> renamed = base;
    renamed[0].first = "IBM,01";
    renamed[9].first = "IBM,014";
    renamed[13].first = "MSFT,001";
    const QList<QPair<QByteArray, quint16>> positions{{"IBM_ACCT1,54", 1}, {"IBM_ACCT1,55", 1}, {"IBM_ACCT1,60", 1},
                                                      {"IBM_ACCT1,66", 1}};
    const std::vector<SheetShape> shapes{
        {"alike", "Q", base},
        {"alike too", "Q", base},
        {"reversed", "Q", reversed},
        {"a field less", "Q", less},
        {"fields more", "Q", more},
        {"table", "Q", table},
        {"rotated", "Q", rotated},
        {"mixed forms", "Q", mixed},
        {"renamed", "Q", renamed},
        {"late renamed", "Q", renamed, true},
        {"late", "Q", base, true},
        {"late reversed", "Q", reversed, true},
        {"positions", "P", positions},
        {"alike after all", "Q", base},
    };
    const QList<QByteArray> together = RunSheets(shapes);
    ASSERT_EQ(together.size(), qsizetype(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) {
        const QList<QByteArray> alone = RunSheets({shapes[i]});
        ASSERT_EQ(alone.size(), 1);
        EXPECT_EQ(together[qsizetype(i)].toStdString(), alone[0].toStdString());
        EXPECT_GT(together[qsizetype(i)].count('\n'), 10) << shapes[i].name;
    }
}

TEST(JuxDdeServer, FundamentalsFromTheReply)
{
    JuxFixture fx;
    auto c = fx.Open("Q");
    const char* items[] = {"IBM,15", "IBM,19", "IBM,20", "IBM,22", "IBM,23", "IBM,24", "IBM,25",
                           "IBM,26", "IBM,27", "IBM,28", "IBM,29", "IBM,30", "IBM,31", "IBM,32"};
    for (const char* item : items)
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 14; }));
    CQuoteItem r = Record(QStringLiteral("IBM"), 100, 99);
    r.m_AvgVolume = 250000;
    r.m_High52Week = 130;
    r.m_Low52Week = 70;
    r.m_Eps = 4;
    r.m_SharesOutstanding = 1000000;
    r.m_Beta = 1.25;
    r.m_ExDivDate = QStringLiteral("20270115");
    r.m_DivFreq = 4;
    r.m_SpCode = 12;
    r.m_Cusip = QStringLiteral("459200101");
    r.m_DivAmt = 0.5;
    r.m_TradedValue = 1005000;
    r.m_ValidFlags[1] |= 0x01 | 0x02 | QuoteValid::TradedValue2;
    Reply(fx, r);
    const struct {
        const char* item;
        const char* want;
    } cases[] = {
        {"IBM,15", "250000.000000"},    {"IBM,19", "130.000000"}, {"IBM,20", "70.000000"},
        {"IBM,22", "4.000000"},         {"IBM,23", "25.000000"},  {"IBM,24", "1000000.000000"},
        {"IBM,25", "100000000.000000"}, {"IBM,26", "1.250000"},   {"IBM,27", "01/15/27"},
        {"IBM,28", "4.000000"},         {"IBM,29", "12.000000"},  {"IBM,30", "459200101"},
        {"IBM,31", "0.500000"},         {"IBM,32", "100.500000"},
    };
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,32") == "100.500000"; }));
    for (const auto& k : cases)
        EXPECT_EQ(c->Last(k.item), QByteArray(k.want)) << k.item;
}

TEST(JuxDdeServer, ValueRulesOfEntitlementCloseAndPrePostTrades)
{
    JuxFixture fx;
    auto c = fx.Open("Q");
    for (const char* item : {"AAA,1", "AAA,19", "BBB,1", "BBB,4", "CCC,1", "CCC,5"})
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 6; }));

    // Entitlement 5 without a station configuration: prices withheld, fundamentals served.
    CQuoteItem a = Record(QStringLiteral("AAA"), 10, 9);
    a.m_QuoteService = 5;
    a.m_High52Week = 20;
    a.m_Low52Week = 5;
    a.m_ValidFlags[1] |= 0x01;
    Reply(fx, a);
    ASSERT_TRUE(WaitFor([&] { return c->Last("AAA,19") == "20.000000"; }));
    EXPECT_EQ(c->Last("AAA,1"), QByteArray("-1.000000"));
    // With the bit granted the next value goes out.
    CStationConfigMsg cfg;
    cfg.m_QuoteEntitlement0 = 1u << 5;
    fx.Receive(cfg);
    CQuoteMsg t;
    Trade(t, QStringLiteral("AAA"), 10.5);
    t.m_QuoteService = 5;
    fx.Receive(t);
    ASSERT_TRUE(WaitFor([&] { return c->Last("AAA,1") == "10.500000"; }));

    // No last but a close: Net Chg -1, Last Price the close.
    Reply(fx, Record(QStringLiteral("BBB"), 0, 42));
    ASSERT_TRUE(WaitFor([&] { return c->Last("BBB,1") == "42.000000"; }));
    // (the close stands in for the last, so last minus close is 0 here)
    EXPECT_EQ(c->Last("BBB,4"), QByteArray("0.000000"));

    // A pre-market trade is ignored while PrePostTrades is off, taken once it is on.
    Reply(fx, Record(QStringLiteral("CCC"), 50, 49));
    ASSERT_TRUE(WaitFor([&] { return c->Last("CCC,1") == "50.000000"; }));
    CQuoteMsg pre;
    Trade(pre, QStringLiteral("CCC"), 51, 0x40);
    pre.m_LastSize = -1;
    pre.m_ExtLastSize = 700;
    fx.Receive(pre);
    QCoreApplication::processEvents();
    EXPECT_EQ(c->Last("CCC,1"), QByteArray("50.000000"));
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("PrePostTrades"), QStringLiteral("1"),
                     fx.dir.filePath(QStringLiteral("$JuxLast.ini")));
    CGeneralMsg reread;
    reread.m_Action = 82;
    fx.Receive(reread);
    EXPECT_TRUE(fx.server.PrePostTrades());
    fx.Receive(pre);
    ASSERT_TRUE(WaitFor([&] { return c->Last("CCC,1") == "51.000000"; }));
    EXPECT_EQ(c->Last("CCC,5"), QByteArray("700.000000"));
}

TEST(JuxDdeServer, PositionLinksFollowUpdatesAndQuotes)
{
    JuxFixture fx;
    CAcctRplyMsg accounts;
    auto* acct = new CAcctItem;
    acct->m_Acct = QStringLiteral("ACCT1");
    acct->m_NetLiq = 50000;
    accounts.m_items.append(acct);
    fx.Receive(accounts);
    // The accounts' position updates are registered and the positions asked.
    EXPECT_EQ(fx.registered, QStringList{QStringLiteral("ACCT1:35")});
    EXPECT_EQ(fx.SentOfType(MsgTypes::PositionRqstMsg), 1);

    auto c = fx.Open("P");
    for (const char* item : {"IBM_acct1,54", "IBM_ACCT1,55", "IBM_ACCT1,60", "IBM_ACCT1,65", "IBM_ACCT1,67"})
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 5; }));
    ReceiveLongIbm(fx);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_acct1,54") == "100.000000"; }));
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,55") == "-1000.000000"; }));
    EXPECT_EQ(c->Last("IBM_ACCT1,65"), QByteArray("10.000000"));
    CQuoteMsg trade;
    Trade(trade, QStringLiteral("IBM"), 12.5);
    fx.Receive(trade);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,55") == "250.000000"; }));
    EXPECT_EQ(c->Last("IBM_ACCT1,60"), QByteArray("250.000000"));
    EXPECT_EQ(c->Last("IBM_ACCT1,67"), QByteArray("50250.000000"));
}

// A position the server heard of before any sheet linked it (while no conversation was open, while one
// was open without its link, or in the position list) is served at its link, and a sheet that links
// only positions keeps its symbol quoted: $Unreal follows the last, not the previous close.
TEST(JuxDdeServer, APositionHeardOfBeforeItsLinkIsServedAtOnceAndFollowsTheMarket)
{
    enum class Before { NoConversation, UnlinkedConversation, PositionList };
    for (const Before before : {Before::NoConversation, Before::UnlinkedConversation, Before::PositionList}) {
        SCOPED_TRACE(int(before));
        JuxFixture fx;
        std::unique_ptr<DdePeer> other;
        if (before == Before::UnlinkedConversation) {
            other = fx.Open("P");
            other->dde.AdviseStart("GE_ACCT1,54");
            ASSERT_TRUE(WaitFor([&] { return other->acks.size() == 1; }));
        }
        if (before == Before::PositionList) {
            CPositionRplyMsg reply;
            auto* p = new CPositionItem;
            p->m_Acct = QStringLiteral("ACCT1");
            p->m_Sym = QStringLiteral("IBM");
            p->m_SharesBot = 100;
            p->m_PositionCost = -1000;
            reply.m_items.append(p);
            fx.Receive(reply);
        } else {
            ReceiveLongIbm(fx);
        }
        auto c = fx.Open("P");
        for (const char* item : {"IBM_ACCT1,54", "IBM_ACCT1,55", "IBM_ACCT1,65"})
            c->dde.AdviseStart(item);
        ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 3; }));
        // 100 at a cost of -1000.00: no price yet, $Unreal is the cost; Avd Exe Prc 10.00.
        ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,54") == "100.000000"; }));
        EXPECT_EQ(c->Last("IBM_ACCT1,55"), QByteArray("-1000.000000"));
        EXPECT_EQ(c->Last("IBM_ACCT1,65"), QByteArray("10.000000"));
        // The position's symbol is subscribed once, though no quote of it is linked.
        EXPECT_EQ(fx.QuoteRequests().count(QStringLiteral("IBM@*+")), 1) << fx.QuoteRequests().join(u' ').toStdString();
        // The reply's last 11.00 (close 9.00): -1000.00 + 100 x 11.00 = 100.00; a trade at 12.50: 250.00.
        Reply(fx, Record(QStringLiteral("IBM"), 11, 9));
        ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,55") == "100.000000"; })) << c->Last("IBM_ACCT1,55").data();
        CQuoteMsg trade;
        Trade(trade, QStringLiteral("IBM"), 12.5);
        fx.Receive(trade);
        ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,55") == "250.000000"; }));
        // The last position link going unsubscribes the symbol.
        for (const char* item : {"IBM_ACCT1,54", "IBM_ACCT1,55", "IBM_ACCT1,65"})
            c->dde.AdviseStop(item);
        ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests().contains(QStringLiteral("IBM@*-")); }));
    }
}

// An option's position names the contract without its class: a sheet that links only its position has
// its quote asked with the class, valued at its last, and let go with the same name.
TEST(JuxDdeServer, AnOptionsPositionLinkAsksItsQuoteWithTheClass)
{
    JuxFixture fx;
    CPositionMsg pos;
    pos.m_Acct = QStringLiteral("ACCT1");
    pos.m_Sym = QStringLiteral("IBM 270115C120");
    pos.m_Instrument = 'O';
    pos.m_SharesBot = 2;
    pos.m_PositionCost = -10.40; // per unit: 2 at 5.20
    fx.Receive(pos);
    auto c = fx.Open("P");
    c->dde.AdviseStart("IBM 270115C120_ACCT1,55");
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests().contains(QStringLiteral("IBM 270115C120@O+")); }))
        << fx.QuoteRequests().join(u' ').toStdString();
    // The reply names it with its class; 100 a contract: (-10.40 + 2 x 6.10) x 100 = 180.00.
    CQuoteItem record = Record(QStringLiteral("IBM 270115C120"), 6.10, 5.00);
    record.m_Exch = 'O';
    record.m_Instrument = 'O';
    record.m_Aux9 = 100;
    Reply(fx, record);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM 270115C120_ACCT1,55") == "180.000000"; }))
        << c->Last("IBM 270115C120_ACCT1,55").data();
    c->dde.AdviseStop("IBM 270115C120_ACCT1,55");
    ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests().contains(QStringLiteral("IBM 270115C120@O-")); }))
        << fx.QuoteRequests().join(u' ').toStdString();
}

// A position from orvix with a number no position holds is refused, with a line in the log: the links
// and the stored record keep the last sound values, in an update as in the position list.
TEST(JuxDdeServer, APositionWithNumbersThatAreNotNumbersIsRefused)
{
    QStringList log; // outlives the server, which may log as it goes
    JuxFixture fx;
    fx.server.onLog = [&log](const QString& line) { log << line; };
    auto c = fx.Open("P");
    for (const char* item : {"IBM_ACCT1,54", "IBM_ACCT1,55"})
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 2; }));
    ReceiveLongIbm(fx);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,55") == "-1000.000000"; }));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::function<void(CPositionFields&)> spoilers[] = {
        [nan](CPositionFields& p) { p.m_PositionCost = nan; },
        [](CPositionFields& p) { p.m_Real = std::numeric_limits<double>::infinity(); },
        [](CPositionFields& p) { p.m_SharesBot = -200; },
    };
    for (const auto& spoil : spoilers) {
        log.clear();
        CPositionMsg bad;
        bad.m_Acct = QStringLiteral("ACCT1");
        bad.m_Sym = QStringLiteral("IBM");
        bad.m_SharesBot = 200;
        bad.m_PositionCost = -2000;
        spoil(bad);
        fx.Receive(bad);
        CPositionRplyMsg list;
        auto* item = new CPositionItem;
        static_cast<CPositionFields&>(*item) = static_cast<const CPositionFields&>(bad);
        list.m_items.append(item);
        fx.Receive(list);
        EXPECT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
        c->dde.Poke("DONE", "P");
        c->dde.AdviseStart("IBM_ACCT1,65");
        ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,65") == "10.000000"; }));
        c->dde.AdviseStop("IBM_ACCT1,65");
        EXPECT_EQ(c->Last("IBM_ACCT1,54"), QByteArray("100.000000"));
        EXPECT_EQ(c->Last("IBM_ACCT1,55"), QByteArray("-1000.000000"));
    }
}

// A spreadsheet that links a symbol's price first and its position afterwards: the position is
// valued at the last the quote reply gave, not at the previous close until the next trade.
TEST(JuxDdeServer, APositionLinkedWhereItsConversationHadOnlyARecordFollowsTheTrades)
{
    // The position conversation's "~" request makes the symbol's group, which trades then reach; the
    // position linked into that group afterwards is valued at the next trade.
    JuxFixture fx;
    auto c = fx.Open("P");
    c->dde.Request("~Q,IBM");
    ASSERT_TRUE(WaitFor([&] {
        const auto& convs = fx.server.Conversations();
        return !convs.empty() && convs.front()->links.Group("IBM");
    }));
    CQuoteMsg trade;
    Trade(trade, QStringLiteral("IBM"), 12);
    fx.Receive(trade);
    c->dde.AdviseStart("IBM_ACCT1,55");
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 1; }));
    ReceiveLongIbm(fx);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,55") == "-1000.000000"; }));
    Trade(trade, QStringLiteral("IBM"), 12.5);
    fx.Receive(trade);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM_ACCT1,55") == "250.000000"; }));
}

TEST(JuxDdeServer, APositionLinkedAfterTheQuoteReplyIsValuedAtItsLast)
{
    JuxFixture fx;
    auto q = fx.Open("Q");
    q->dde.AdviseStart("XYZ,1");
    ASSERT_TRUE(WaitFor([&] { return q->acks.size() == 1; }));
    // Last 66.70, previous close 65.00; no trade after the reply.
    Reply(fx, Record(QStringLiteral("XYZ"), 66.70, 65.00));
    ASSERT_TRUE(WaitFor([&] { return q->Last("XYZ,1") == "66.700000"; }));
    auto c = fx.Open("P");
    for (const char* item : {"XYZ_ACCT1,55", "XYZ_ACCT1,60", "XYZ_ACCT1,65", "XYZ_ACCT1,66"})
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 4; }));
    // Bought today: 100 at 66.85, PositionCost = -(100 x 66.85) = -6685.00; no prior close in the record.
    CPositionMsg pos;
    pos.m_Acct = QStringLiteral("ACCT1");
    pos.m_Sym = QStringLiteral("XYZ");
    pos.m_SharesBot = 100;
    pos.m_DollarsBot = 6685;
    pos.m_PositionCost = -6685;
    fx.Receive(pos);
    // $Unreal = -6685.00 + 100 x 66.70 = -15.00 (at the close -6685.00 + 6500.00 = -185.00; with
    // neither, the cost itself, -6685.00).
    ASSERT_TRUE(WaitFor([&] { return c->Last("XYZ_ACCT1,55") == "-15.000000"; })) << c->Last("XYZ_ACCT1,55").data();
    EXPECT_EQ(c->Last("XYZ_ACCT1,60"), QByteArray("-15.000000"));
    // Avg price = 6685.00 / 100 = 66.85; OPP the previous close.
    EXPECT_EQ(c->Last("XYZ_ACCT1,65"), QByteArray("66.850000"));
    EXPECT_EQ(c->Last("XYZ_ACCT1,66"), QByteArray("65.000000"));
}

// A position record's money is per unit of the price; the spreadsheet gets dollars, as Position Summary
// shows them: an option's and a future's money times the contract's multiplier from its quote record,
// the average price per unit. The position comes before its quote reply, in a conversation of its own.
struct DdeContractCase {
    const char* name;
    const char* sym;
    char instrument;
    qint32 aux9; // the quote record's contract multiplier
    int bot, sld;
    double dollarsBot, dollarsSld, real, cost, last;             // the record's, per unit
    const char *unreal, *realised, *bought, *sold, *total, *avg; // by hand, in dollars
    char exch = '*'; // the quote record's: a spreadsheet links an option quoted with its class as "SYM.O"
};
const DdeContractCase kDdeContractCases[] = {
    // Bought 2 at 5.20, sold 1 at 5.00; last 6.10: (-5.20 + 6.10) x 100 = 90.00, (5.00 - 5.20) x 100 = -20.00.
    {"option", "IBM 270115C120", 'O', 100, 2, 1, 10.40, 5.00, -0.20, -5.20, 6.10, "90.000000", "-20.000000",
     "1040.000000", "500.000000", "70.000000", "5.200000"},
    // Sold 2 at 77.25, bought 1 at 77.50; last 77.00: (77.25 - 77.00) x 50 = 12.50, (77.25 - 77.50) x 50 = -12.50.
    {"future", "ESH7", 'F', 50, 1, 2, 77.50, 154.50, -0.25, 77.25, 77.00, "12.500000", "-12.500000", "3875.000000",
     "7725.000000", "0.000000", "77.250000"},
    // Shares are dollars already: bought 100 at 66.85; last 66.70.
    {"equity", "XYZ", 'E', 0, 100, 0, 6685.00, 0, 0, -6685.00, 66.70, "-15.000000", "0.000000", "6685.000000",
     "0.000000", "-15.000000", "66.850000"},
    // The position record names the option without its class; its quote comes as IBM 270115C120.O.
    {"option with its class", "IBM 270115C120", 'O', 100, 2, 1, 10.40, 5.00, -0.20, -5.20, 6.10, "90.000000",
     "-20.000000", "1040.000000", "500.000000", "70.000000", "5.200000", 'O'},
};

TEST(JuxDdeServer, AnOptionsAndAFuturesPositionAreInDollarsAsOrvixShowsThem)
{
    for (const DdeContractCase& k : kDdeContractCases) {
        SCOPED_TRACE(k.name);
        JuxFixture fx;
        auto c = fx.Open("P");
        const QByteArray key = QByteArray(k.sym) + "_ACCT1,";
        for (int field : {55, 56, 58, 59, 60, 65})
            c->dde.AdviseStart(key + QByteArray::number(field));
        ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 6; }));
        CPositionMsg pos;
        pos.m_Acct = QStringLiteral("ACCT1");
        pos.m_Sym = QString::fromLatin1(k.sym);
        pos.m_Instrument = k.instrument;
        pos.m_SharesBot = k.bot;
        pos.m_SharesSld = k.sld;
        pos.m_DollarsBot = k.dollarsBot;
        pos.m_DollarsSld = k.dollarsSld;
        pos.m_Real = k.real;
        pos.m_PositionCost = k.cost;
        fx.Receive(pos);
        ASSERT_TRUE(WaitFor([&] { return c->Last(key + "65") == k.avg; })) << c->Last(key + "65").data();

        auto q = fx.Open("Q");
        q->dde.AdviseStart(QByteArray(k.sym) + (k.exch == '*' ? "" : QByteArray(".") + k.exch) + ",1");
        ASSERT_TRUE(WaitFor([&] { return q->acks.size() == 1; }));
        CQuoteItem record = Record(QString::fromLatin1(k.sym), k.last, k.last);
        record.m_Exch = k.exch;
        if (k.instrument == 'O') record.m_Instrument = 'O';
        record.m_Aux9 = k.aux9;
        Reply(fx, record);
        ASSERT_TRUE(WaitFor([&] { return c->Last(key + "55") == k.unreal; })) << c->Last(key + "55").data();
        EXPECT_EQ(c->Last(key + "56"), QByteArray(k.realised));
        EXPECT_EQ(c->Last(key + "58"), QByteArray(k.bought));
        EXPECT_EQ(c->Last(key + "59"), QByteArray(k.sold));
        EXPECT_EQ(c->Last(key + "60"), QByteArray(k.total));
        EXPECT_EQ(c->Last(key + "65"), QByteArray(k.avg)) << "the average stays per unit";
    }
}

// CLG7 of ACCT1, bought 2 at 70.05 and sold 1 at 70.00, its money per unit: cost -70.05, realised -0.05.
void FillCrudeHeld(CPositionMsg& pos)
{
    pos.m_Acct = QStringLiteral("ACCT1");
    pos.m_Sym = QStringLiteral("CLG7");
    pos.m_Instrument = 'F';
    pos.m_SharesBot = 2;
    pos.m_SharesSld = 1;
    pos.m_DollarsBot = 140.10;
    pos.m_DollarsSld = 70.00;
    pos.m_Real = -0.05;
    pos.m_PositionCost = -70.05;
}

// A futures list naming CLG7 at 1,000 a point.
void FillCrudeListed(CFuturesSymListRplyMsg& listed)
{
    listed.m_Sym << QStringLiteral("CLG7");
    CSymItem* item = listed.m_Items.AddNew();
    item->m_Sym = QStringLiteral("CLG7");
    item->m_PointValue = 1000;
}

// A point value over 255 does not fit the quote record's byte (CL's 1,000 reads 232): the futures
// list's point value values the position, whether it comes before or after the quote reply.
TEST(JuxDdeServer, AFuturesPositionIsValuedWithItsListedPointValue)
{
    for (const bool listFirst : {true, false}) {
        SCOPED_TRACE(listFirst ? "the list first" : "the list after the reply");
        JuxFixture fx;
        auto c = fx.Open("P");
        for (int field : {55, 56, 58, 65})
            c->dde.AdviseStart("CLG7_ACCT1," + QByteArray::number(field));
        ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 4; }));
        CFuturesSymListRplyMsg listed;
        FillCrudeListed(listed);
        if (listFirst) fx.Receive(listed);
        // Bought 2 at 70.05, sold 1 at 70.00 (per unit): cost -70.05, realised -0.05; last 70.40.
        CPositionMsg pos;
        FillCrudeHeld(pos);
        fx.Receive(pos);
        auto q = fx.Open("Q");
        q->dde.AdviseStart("CLG7,1");
        ASSERT_TRUE(WaitFor([&] { return q->acks.size() == 1; }));
        CQuoteItem record = Record(QStringLiteral("CLG7"), 70.40, 70.00);
        record.m_Instrument = 'F';
        record.m_Aux9 = 1000 & 0xff; // what the record's reader keeps
        Reply(fx, record);
        if (!listFirst) {
            ASSERT_TRUE(WaitFor([&] { return c->Last("CLG7_ACCT1,55") == "81.200000"; }))
                << "0.35 x 232 before the list: " << c->Last("CLG7_ACCT1,55").data();
            fx.Receive(listed);
        }
        // (-70.05 + 70.40) x 1,000 = 350.00; -0.05 x 1,000 = -50.00; 140.10 x 1,000 = 140,100.00.
        ASSERT_TRUE(WaitFor([&] { return c->Last("CLG7_ACCT1,55") == "350.000000"; }))
            << c->Last("CLG7_ACCT1,55").data();
        EXPECT_EQ(c->Last("CLG7_ACCT1,56"), QByteArray("-50.000000"));
        EXPECT_EQ(c->Last("CLG7_ACCT1,58"), QByteArray("140100.000000"));
        EXPECT_EQ(c->Last("CLG7_ACCT1,65"), QByteArray("70.050000"));
    }
}

// A futures contract whose quote record carries no contract size (a feed's) and which no futures
// list names has no point value: its money links keep the -1 of a link without a value through the
// position, its quote reply and its trades, never points read as dollars; the counts and the
// per-unit average are advised. A list that names it later values it.
TEST(JuxDdeServer, AFuturesPositionWithoutItsPointValueAdvisesNoMoney)
{
    JuxFixture fx;
    auto c = fx.Open("P");
    const QList<int> money{55, 56, 58, 59, 60, 67};
    for (int field : money + QList<int>{52, 53, 54, 65})
        c->dde.AdviseStart("CLG7_ACCT1," + QByteArray::number(field));
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 10; }));
    // Bought 2 at 70.05, sold 1 at 70.00 (per unit).
    CPositionMsg pos;
    FillCrudeHeld(pos);
    fx.Receive(pos);
    ASSERT_TRUE(WaitFor([&] { return c->Last("CLG7_ACCT1,65") == "70.050000"; }));
    EXPECT_EQ(c->Last("CLG7_ACCT1,54"), QByteArray("1.000000"));
    auto q = fx.Open("Q");
    q->dde.AdviseStart("CLG7,1");
    ASSERT_TRUE(WaitFor([&] { return q->acks.size() == 1; }));
    CQuoteItem record = Record(QStringLiteral("CLG7"), 70.40, 70.00);
    record.m_Instrument = 'F';
    Reply(fx, record);
    ASSERT_TRUE(WaitFor([&] { return q->Last("CLG7,1") == "70.400000"; }));
    CQuoteMsg trade;
    Trade(trade, QStringLiteral("CLG7"), 70.50);
    fx.Receive(trade);
    ASSERT_TRUE(WaitFor([&] { return q->Last("CLG7,1") == "70.500000"; }));
    // The list comes: (-70.05 + 70.50) x 1,000 = 450.00, the first value field 55 is given.
    CFuturesSymListRplyMsg listed;
    FillCrudeListed(listed);
    fx.Receive(listed);
    ASSERT_TRUE(WaitFor([&] { return c->Last("CLG7_ACCT1,55") == "450.000000"; })) << c->Last("CLG7_ACCT1,55").data();
    // Each money link held its start's -1 (no value yet) until then.
    EXPECT_EQ(c->pushed.value("CLG7_ACCT1,55"), (QList<QByteArray>{"-1.000000", "450.000000"}));
    EXPECT_EQ(c->pushed.value("CLG7_ACCT1,58"), (QList<QByteArray>{"-1.000000", "140100.000000"}));
    EXPECT_EQ(c->pushed.value("CLG7_ACCT1,56"), (QList<QByteArray>{"-1.000000", "-50.000000"}));
}

TEST(JuxDdeServer, PositionListRequests)
{
    JuxFixture fx;
    auto c = fx.Open("P");
    c->dde.Request("REQUESTCHECK");
    ASSERT_TRUE(WaitFor([&] { return c->replies.size() == 1; }));
    EXPECT_EQ(c->replies[0], QByteArray("-"));

    CPositionRplyMsg reply;
    for (const char* sym : {"IBM", "GE"}) {
        auto* p = new CPositionItem;
        p->m_Acct = QStringLiteral("ACCT1");
        p->m_Sym = QString::fromLatin1(sym);
        reply.m_items.append(p);
    }
    fx.Receive(reply);
    c->dde.Request("REQUESTCHECK");
    c->dde.Request("REQUESTCHECK");
    ASSERT_TRUE(WaitFor([&] { return c->replies.size() == 3; }));
    EXPECT_EQ(c->replies[1], QByteArray("IBM_ACCT1,GE_ACCT1,"));
    EXPECT_EQ(c->replies[2], QByteArray("-")); // once until the next reply

    // A fill in an unlinked symbol is listed once, after a REQUEST_NEW.
    CPositionMsg fill;
    fill.m_Acct = QStringLiteral("ACCT1");
    fill.m_Sym = QStringLiteral("MSFT");
    fill.m_SharesBot = 10;
    fx.Receive(fill); // before: not collected
    c->dde.Request("REQUEST_NEW");
    ASSERT_TRUE(WaitFor([&] { return c->replies.size() == 4; }));
    EXPECT_EQ(c->replies[3], QByteArray("-"));
    fx.Receive(fill);
    fx.Receive(fill);
    c->dde.Request("REQUEST_NEW");
    c->dde.Request("REQUEST_NEW");
    ASSERT_TRUE(WaitFor([&] { return c->replies.size() == 6; }));
    EXPECT_EQ(c->replies[4], QByteArray("MSFT_ACCT1,", 12));
    EXPECT_EQ(c->replies[5], QByteArray("-"));
    EXPECT_EQ(fx.lamps.back(), JuxDde::Lamp::NewPositions);
}

TEST(JuxDdeServer, RegArrayThenTildeRequestAnswersFromTheSnapshot)
{
    JuxFixture fx;
    auto c = fx.Open("Q");
    c->dde.Poke("REGARRAY", "IBM,GE,");
    ASSERT_TRUE(WaitFor([&] { return !c->acks.isEmpty(); }));
    EXPECT_EQ(fx.QuoteRequests(), (QStringList{"IBM@*+", "GE@*+"}));
    // The two replies make two snapshots; "~Q,GE" takes GE's, not the oldest.
    Reply(fx, Record(QStringLiteral("IBM"), 101, 100));
    Reply(fx, Record(QStringLiteral("GE"), 20, 19));
    c->dde.Request("~Q,GE");
    ASSERT_TRUE(WaitFor([&] { return c->replies.size() == 1; }));
    EXPECT_TRUE(c->replies[0].startsWith("GE,20.000000,")) << c->replies[0].constData();
    EXPECT_TRUE(c->replies[0].endsWith(QByteArray("09:30:05\0", 9)));

    // A symbol without data is asked for and answered by its reply, late.
    c->dde.Request("~Q,XYZ");
    ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests().contains(QStringLiteral("XYZ@*+")); }));
    EXPECT_EQ(fx.server.Tildes().Waiting(), 1);
    Reply(fx, Record(QStringLiteral("XYZ"), 5, 4));
    ASSERT_TRUE(WaitFor([&] { return c->replies.size() == 2; }));
    EXPECT_TRUE(c->replies[1].startsWith("XYZ,5.000000,"));
}

TEST(JuxDdeServer, DoneRefreshesAndAdviseStopUnsubscribes)
{
    JuxFixture fx;
    auto c = fx.Open("Q");
    c->dde.AdviseStart("IBM,1", Dde::Table); // the table format subscribes at the refresh
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 1; }));
    EXPECT_TRUE(fx.QuoteRequests().isEmpty());
    EXPECT_EQ(c->Last("IBM,1"), Dde::TableCell(-1.0));
    c->dde.Poke("DONE", "Q");
    ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests() == QStringList{"IBM@*+"}; }));
    // The market-alert lists of the three markets, in order, after the quote requests.
    QList<int> lists;
    for (int type : fx.sent)
        if (type == 91 || type == 179 || type == 165) lists << type;
    EXPECT_EQ(lists, (QList<int>{91, 179, 165}));
    EXPECT_EQ(fx.lamps, std::vector<JuxDde::Lamp>{JuxDde::Lamp::Done});
    Reply(fx, Record(QStringLiteral("IBM"), 101, 100));
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,1") == Dde::TableCell(101.0); }));
    EXPECT_EQ(c->Last("IBM,1").size(), 20);

    // The last link of the symbol going unsubscribes it.
    c->dde.AdviseStop("IBM,1");
    ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests().contains(QStringLiteral("IBM@*-")); }));
}

TEST(JuxDdeServer, TopicRAndOtherTransactionsServeNothing)
{
    JuxFixture fx;
    auto r = fx.Open("R");
    EXPECT_TRUE(r->connected);
    r->dde.AdviseStart("IBM,1");
    r->dde.Poke("DONE", "Q");
    r->dde.Request("REQUESTCHECK");
    r->dde.Execute("[RUN]");
    ASSERT_TRUE(WaitFor([&] { return r->acks.size() == 3 && r->replies.size() == 1; }));
    for (const auto& ack : r->acks)
        EXPECT_FALSE(ack.second) << int(ack.first);
    EXPECT_EQ(r->replies[0], QByteArray("-"));
    EXPECT_TRUE(fx.QuoteRequests().isEmpty());
    EXPECT_TRUE(fx.lamps.empty());
    auto x = fx.Open("X");
    EXPECT_FALSE(x->connected);

    // An unparsed item is accepted and never served; any other request is an empty text.
    auto q = fx.Open("Q");
    q->dde.AdviseStart("IBM");
    q->dde.AdviseStart("IBM,0");
    q->dde.Request("NOTHING");
    ASSERT_TRUE(WaitFor([&] { return q->acks.size() == 2 && q->replies.size() == 1; }));
    EXPECT_TRUE(q->acks[0].second && q->acks[1].second);
    EXPECT_EQ(q->replies[0], QByteArray(1, '\0'));
    EXPECT_TRUE(q->pushed.isEmpty());
}

TEST(JuxDdeServer, APeerThatReadsNothingIsDroppedAndLoggedOnce)
{
    JuxFixture fx;
    QStringList logged;
    fx.server.onLog = [&logged](const QString& line) { logged << line; };
    auto c = fx.Open("Q");
    for (const char* item : {"IBM,1", "IBM,2", "IBM,3", "IBM,5", "IBM,12"})
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 5; }));
    // The reply's five values go out in one turn of the loop: past the bound, the peer is dropped.
    fx.server.Server().SetMaxUnsentBytes(60);
    Reply(fx, Record(QStringLiteral("IBM"), 101, 100));
    CQuoteMsg trade;
    Trade(trade, QStringLiteral("IBM"), 102);
    fx.Receive(trade);
    EXPECT_EQ(logged.size(), 1) << logged.join(u'\n').toStdString();
    ASSERT_TRUE(WaitFor([&] { return c->closed; }));
    EXPECT_EQ(fx.server.Conversations().size(), 0u);
}

TEST(JuxDdeServer, ImbalanceAndIndicationAlerts)
{
    JuxFixture fx;
    auto c = fx.Open("Q");
    for (const char* item : {"IBM,16", "IBM,17", "IBM,18"})
        c->dde.AdviseStart(item);
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 3; }));
    CAlert2Msg alert;
    alert.m_Symbol = QStringLiteral("IBM");
    alert.m_StatusBits = 2; // sell side
    alert.m_SellVolume = 5000;
    fx.Receive(alert);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,18") == "-5000.000000"; }));
    CAlert2Msg ind;
    ind.m_Symbol = QStringLiteral("IBM");
    ind.m_StatusBits = 0x20;
    ind.m_PriceFlags = Alert2Fields::IndicationLowValid | Alert2Fields::IndicationHighValid;
    ind.m_IndicationLow = 99.5;
    ind.m_IndicationHigh = 100.5;
    fx.Receive(ind);
    ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,17") == "100.500000"; }));
    EXPECT_EQ(c->Last("IBM,16"), QByteArray("99.500000"));
}

TEST(JuxDdeServer, InformationalImbalanceIsInTheSecondFlagsByte)
{
    JuxFixture fx;
    auto c = fx.Open("Q");
    c->dde.AdviseStart("IBM,18");
    ASSERT_TRUE(WaitFor([&] { return c->acks.size() == 1; }));
    // The imbalance side character alone is no imbalance.
    CAlert2Msg side;
    side.m_Symbol = QStringLiteral("IBM");
    side.m_ImbalanceSide = 'S';
    side.m_BuyVolume = 700;
    side.m_SellVolume = 3000;
    fx.Receive(side);
    // Flags byte 1, bits 6 and 7: 2 sell, 1 buy, 3 none.
    struct Case {
        quint32 bits;
        QByteArray shown;
    };
    for (const Case& k : {Case{2u << 14, "-3000.000000"}, Case{1u << 14, "700.000000"}, Case{3u << 14, "0.000000"}}) {
        CAlert2Msg alert;
        alert.m_Symbol = QStringLiteral("IBM");
        alert.m_StatusBits = k.bits;
        alert.m_BuyVolume = 700;
        alert.m_SellVolume = 3000;
        fx.Receive(alert);
        ASSERT_TRUE(WaitFor([&] { return c->Last("IBM,18") == k.shown; })) << k.shown.constData();
    }
    // The link's -1 and the three imbalances: the side character pushed nothing.
    EXPECT_EQ(c->pushed.value("IBM,18"),
              (QList<QByteArray>{"-1.000000", "-3000.000000", "700.000000", "0.000000"}));
}

TEST(JuxDdeServer, LinkStartAndGeneralMessages)
{
    JuxFixture fx;
    fx.server.OnIdentified();
    // The alerts, the futures list (for the contracts' point values), the accounts.
    EXPECT_EQ(fx.sent, (QList<int>{MsgTypes::RegisterMsg, MsgTypes::FuturesSymListRqstMsg, MsgTypes::AcctRqstMsg}));
    EXPECT_EQ(fx.registered, QStringList{QStringLiteral("-ALERT-:90")});
    CGeneralMsg echo;
    echo.m_Action = 28;
    echo.m_Value = QStringLiteral("x");
    fx.Receive(echo);
    EXPECT_EQ(fx.generalActions, QList<int>{28});
    // A rejected quote request is a warning.
    QString warned;
    fx.server.onWarning = [&](const QString& text, const QString&) { warned = text; };
    CQuoteRqstMsg rejected;
    rejected.AddSymbol(QStringLiteral("IBM"));
    fx.Receive(rejected);
    EXPECT_EQ(warned, QStringLiteral("Quote request rejected."));
    // A station of the Brazilian region gets the second futures list asked for too, once.
    CStationConfigMsg cfg;
    cfg.m_RegionFlags = 0x8;
    fx.Receive(cfg);
    fx.Receive(cfg);
    EXPECT_EQ(fx.SentOfType(MsgTypes::FuturesSymListRqstMsg), 2);
}

TEST(JuxDdeServer, AnEndedConversationReleasesWhatNoOtherHolds)
{
    JuxFixture fx;
    auto a = fx.Open("Q");
    auto b = fx.Open("Q");
    a->dde.AdviseStart("IBM,1");
    a->dde.AdviseStart("MSFT,1");
    a->dde.Poke("REGARRAY", "ORCL,");
    b->dde.AdviseStart("IBM,2");
    ASSERT_TRUE(WaitFor([&] { return a->acks.size() == 3 && b->acks.size() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests().contains(QStringLiteral("ORCL@*+")); }));

    // IBM is still linked by b; MSFT and ORCL go.
    a->dde.Close();
    ASSERT_TRUE(WaitFor([&] { return fx.server.Conversations().size() == 1; }));
    QStringList unsubscribed = fx.QuoteRequests().filter(QStringLiteral("-"));
    unsubscribed.sort();
    EXPECT_EQ(unsubscribed, (QStringList{"MSFT@*-", "ORCL@*-"}));
    EXPECT_EQ(fx.server.Tildes().RequestedCount("ORCL"), 0); // no first reply awaited any more
    b->dde.Close();
    ASSERT_TRUE(WaitFor([&] { return fx.server.Conversations().empty(); }));
    EXPECT_TRUE(fx.QuoteRequests().contains(QStringLiteral("IBM@*-")));
}

TEST(JuxDdeServer, ConversationsThatLeaveAtOnceLeaveNoQueuedWork)
{
    // Five spreadsheets each link many symbols in the table format, ask for the refresh and leave
    // without reading a byte: their subscriptions still to be paced go with them.
    JuxFixture fx;
    constexpr int Clients = 5, Items = 1000;
    std::vector<std::unique_ptr<DdePeer>> peers;
    for (int c = 0; c < Clients; ++c) {
        peers.push_back(fx.Open("Q"));
        for (int i = 0; i < Items; ++i)
            peers.back()->dde.AdviseStart(QByteArray("S") + QByteArray::number(c) + '_' + QByteArray::number(i) + ",1",
                                          Dde::Table);
        peers.back()->dde.Poke("DONE", "Q");
    }
    ASSERT_TRUE(WaitFor([&] { return fx.server.Pacer().PendingBatches() > 0; }));
    for (auto& p : peers)
        p->dde.Close();
    ASSERT_TRUE(WaitFor([&] { return fx.server.Conversations().empty(); }));
    EXPECT_EQ(fx.server.Pacer().PendingBatches(), 0);
    EXPECT_EQ(fx.server.PendingSymbolCount(), 0);
    // Every subscription sent was withdrawn.
    const QStringList requests = fx.QuoteRequests();
    for (const QString& r : requests) {
        if (r.endsWith(u'+')) {
            EXPECT_TRUE(requests.contains(r.chopped(1) + u'-')) << r.toStdString();
        }
    }

    // The next spreadsheet's symbol is asked for at its refresh, ahead of nothing.
    auto next = fx.Open("Q");
    next->dde.AdviseStart("NEXT,1", Dde::Table);
    next->dde.Poke("DONE", "Q");
    ASSERT_TRUE(WaitFor([&] { return fx.QuoteRequests().contains(QStringLiteral("NEXT@*+")); }));
    EXPECT_EQ(fx.server.Pacer().PendingBatches(), 0);
}

// juxdde-cli against the server: an advised item the server would take and never serve is named with
// why, and a run with nothing that can be served ends at once, refused.
TEST(JuxDdeCli, ItemsNeverServedAreNamedAndANothingToServeRunEnds)
{
    JuxFixture fx;
    struct Case {
        QByteArray topic, item, why;
    };
    const Case cases[] = {
        {"Q", "IBM", "no field: a quote item is SYMBOL,FIELD"},
        {"Q", "IBM,0", "the field is not a number from 1 to 32"},
        {"Q", "IBM,abc", "the field is not a number from 1 to 32"},
        {"Q", ",1", "no symbol before the comma"},
        {"Q", "IBM,-1", "the field is not a number from 1 to 32"},
        {"Q", "IBM,21", "no quote field 21 (1 to 20, 22 to 32)"},
        {"Q", "IBM,40", "no quote field 40 (1 to 20, 22 to 32)"},
        {"P", "IBM,54", "a position item is SYMBOL_ACCOUNT,FIELD"},
        {"P", "IBM_DEMO1,1", "no position field 1 (52 to 61, 65 to 67)"},
        {"R", "IBM,1", "topic R serves no advise (quotes are on Q, positions on P)"},
    };
    for (const Case& c : cases) {
        QByteArray out, err;
        int code = -1;
        CDdeCli cli([&out](const QByteArray& b) { out += b; }, [&err](const QByteArray& b) { err += b; });
        cli.onExit = [&code](int exit) { code = exit; };
        ASSERT_TRUE(cli.Start({QStringLiteral("--socket"), fx.path, QStringLiteral("advise"),
                               QString::fromLatin1(c.topic), QString::fromLatin1(c.item)}));
        ASSERT_TRUE(WaitFor([&] { return code >= 0; })) << c.item.constData();
        EXPECT_EQ(code, CDdeCli::Refused) << c.item.constData();
        EXPECT_EQ(err, c.item + ": not served: " + c.why + '\n');
        EXPECT_TRUE(out.isEmpty());
    }
    EXPECT_TRUE(fx.QuoteRequests().isEmpty());

    // With one item that can be served the run goes on and serves it.
    QByteArray out, err;
    int code = -1;
    CDdeCli cli([&out](const QByteArray& b) { out += b; }, [&err](const QByteArray& b) { err += b; });
    cli.onExit = [&code](int exit) { code = exit; };
    ASSERT_TRUE(cli.Start({QStringLiteral("--socket"), fx.path, QStringLiteral("advise"), QStringLiteral("Q"),
                           QStringLiteral("IBM,abc"), QStringLiteral("IBM,1")}));
    ASSERT_TRUE(WaitFor([&] { return out.contains("IBM,1\t-1.000000\n"); }));
    Reply(fx, Record(QStringLiteral("IBM"), 101, 100));
    ASSERT_TRUE(WaitFor([&] { return out.contains("IBM,1\t101.000000\n"); }));
    EXPECT_EQ(err, "IBM,abc: not served: the field is not a number from 1 to 32\n");
    EXPECT_EQ(code, -1);
}
