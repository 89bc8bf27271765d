// Price alerts and market-alert rules: record and comma forms, filing, evaluation on
// quotes and market alerts, the alerts and triggered-alerts files, the automation filters.
#include <QDate>
#include <QFile>
#include <map>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/Alert.h"
#include "core/cache/RecordForm.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

struct AlertFixture {
    TempCwd cwd;
    CoreFixture f;
    CBaseCache& c = f.cache();
    TestHost& host = f.host;
};

CAlert* PriceAlert(const QString& sym, qint32 field, qint32 op, double value, quint8 actions = 0, qint32 id = 1)
{
    auto* a = new CAlert;
    a->m_id = id;
    a->m_symbol = sym;
    a->m_cond1 = {field, op, value, 0};
    a->m_watched = field == CAlert::FieldBid ? CAlert::WatchBid
                   : field == CAlert::FieldAsk ? CAlert::WatchAsk
                                               : CAlert::WatchLast;
    a->m_actions = actions;
    a->m_conditionText = "cond";
    return a;
}

struct Update : CQuoteMsg {
    explicit Update(quint8 changed)
    {
        m_Symbol = "IBM";
        m_ValidFlags[0] = changed;
    }
};

CQuoteInfo Record(double last, double bid, double ask)
{
    CQuoteInfo r;
    r.m_LastPrice = last;
    r.m_BidPrice = bid;
    r.m_AskPrice = ask;
    return r;
}

QStringList AlertRecords()
{
    QStringList lines;
    DataFile::ReadLines(CBaseCache::AlertsFile, 1023, lines);
    QStringList out;
    for (const QString& l : lines)
        if (!l.startsWith(u'*') && !l.startsWith(u'~')) out.append(l);
    return out;
}

QString Yesterday()
{
    return QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

TEST(AlertRecord, RoundTrip)
{
    CAlert a;
    a.m_id = 12;
    a.m_oneShot = 1;
    a.m_spread = 1;
    a.m_status = 9;
    a.m_symbol = "S1";
    a.m_leg1 = "IBM";
    a.m_leg2 = "MSFT";
    a.m_conditionText = "Spread > 1";
    a.m_cond1 = {0, 2, 1.25, 3};
    a.m_secondMarker = 1;
    a.m_cond2 = {2, 3, -0.5, 0};
    a.m_actions = 7;
    a.m_watched = 5;
    a.m_soundFile = "/snd/ding.wav";
    const QString text = a.FormatText();
    EXPECT_EQ(text, "1=12~2=1~3=1~4=0~5=1~6=9~7=S1~8=IBM~9=MSFT~10=Spread > 1~11=0~12=2~13=1.25~14=3~15=1~16=2~"
                    "17=3~18=-0.5~19=0~20=7~21=5~22=/snd/ding.wav~");
    CAlert b;
    EXPECT_TRUE(b.ParseText(text));
    EXPECT_EQ(b.FormatText(), text);
    EXPECT_EQ(b.GetActionText(), "Message, Sound, Beep");
    EXPECT_EQ(b.GetConditionText(), "Spread > 1.25 OR Spread < -0.5");
}

TEST(AlertRecord, CommaForm)
{
    CAlert a;
    ASSERT_TRUE(a.ParseCommaLine("1,0,IBM,Last > 10,0,2,10.5,0,0,1,3,9,0,1,1,0, ,4"));
    EXPECT_EQ(a.m_symbol, "IBM");
    EXPECT_DOUBLE_EQ(a.m_cond1.m_value, 10.5);
    EXPECT_EQ(a.m_secondMarker, 0);
    EXPECT_EQ(a.m_actions, CAlert::ActionMessage | CAlert::ActionBeep);
    EXPECT_EQ(a.m_watched, CAlert::WatchLast | CAlert::WatchBid);
    EXPECT_EQ(a.m_soundFile, "");
    EXPECT_EQ(a.m_status, 4);
    EXPECT_EQ(a.FormatCommaLine(), "1,0,IBM,Last > 10,0,2,10.5,0,0,1,3,9,0,1,1,0,,4");

    CAlert b;
    EXPECT_FALSE(b.ParseCommaLine("1,0,IBM,Last > 10,0,2,10.5,0,0,1,3,9,0,1,1,0, "));  // 17 fields
    EXPECT_FALSE(b.ParseCommaLine("1,0,IBM,Last > 10,0,x,10.5,0,0,1,3,9,0,1,1,0, ,4")); // not a number
    EXPECT_FALSE(b.ParseCommaLine("1,0,,c,0,2,10.5,0,-1,0,0,0,0,1,0,0, ,4"));           // empty text
    EXPECT_EQ(b.m_symbol, "");
}

TEST(Alerts, ConvertExportAndImport)
{
    AlertFixture x;
    ASSERT_TRUE(DataFile::WriteLines("old.txt", {"1,1,IBM,Last > 10,0,2,10,0,-1,0,0,0,0,1,0,1,,0",
                                                 "1,0,[SPR],Spread,0,0,1,0,-1,0,0,0,0,0,1,0,,0",
                                                 "1,0,MSFT,short,0,0,1", "0,0,AAPL,Ask,2,1,5,0,-1,0,0,0,0,0,0,1,/a.wav,2"}));
    x.c.ImportAlertsFile("old.txt");
    // The converted file, as the load rewrote it.
    std::map<QString, CAlert> bySymbol;
    for (const QString& line : AlertRecords()) {
        CAlert a;
        a.ParseText(line);
        bySymbol[a.m_symbol] = a;
    }
    ASSERT_EQ(bySymbol.size(), 3u);
    EXPECT_EQ(x.c.m_priceAlerts.size(), 3u); // IBM, AAPL, and the spread without legs under ""
    const CAlert& ibm = bySymbol["IBM"];
    EXPECT_EQ(ibm.m_id, 1);
    EXPECT_EQ(ibm.m_actions, CAlert::ActionMessage | CAlert::ActionSound);
    EXPECT_EQ(ibm.m_watched, CAlert::WatchLast);
    EXPECT_EQ(bySymbol["[SPR]"].m_id, 2);
    EXPECT_EQ(bySymbol["[SPR]"].m_spread, 1);
    const CAlert& aapl = bySymbol["AAPL"];
    EXPECT_EQ(aapl.m_id, 3);
    EXPECT_EQ(aapl.m_watched, CAlert::WatchAsk);
    EXPECT_EQ(aapl.m_soundFile, "/a.wav");

    x.c.ExportAlerts("out.txt");
    QStringList exported;
    ASSERT_TRUE(DataFile::ReadLines("out.txt", 1023, exported));
    ASSERT_EQ(exported.size(), 3);
    EXPECT_TRUE(exported.contains("0,0,AAPL,Ask,2,1,5,0,-1,0,0,0,0,0,0,1,/a.wav,2"));
    // Missing files: nothing happens.
    x.c.ConvertAlertsFile("missing.txt");
    EXPECT_EQ(AlertRecords().size(), 3);
}

TEST(Alerts, OnlyTheHeadLinesGiveNoRules)
{
    AlertFixture x;
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::AlertsFile, {"*Converted", "~20200101,101001"}));
    x.c.LoadAlerts();
    EXPECT_TRUE(x.c.m_priceAlerts.empty());
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines(CBaseCache::AlertsFile, 1023, lines));
    EXPECT_EQ(lines, (QStringList{"*Converted", "~" + GetTodayYmd() + ",101001"}));
}

TEST(Alerts, SpreadAlertFiledUnderBothLegsWrittenOnce)
{
    AlertFixture x;
    auto* twoLegs = PriceAlert("SPR", 0, 0, 1);
    twoLegs->m_spread = 1;
    twoLegs->m_leg1 = "IBM";
    twoLegs->m_leg2 = "MSFT";
    auto* sameLegs = PriceAlert("SPR2", 0, 0, 1, 0, 2);
    sameLegs->m_spread = 1;
    sameLegs->m_leg1 = sameLegs->m_leg2 = "DELL";
    x.c.ApplyAlertEdit('A', twoLegs, false);
    x.c.ApplyAlertEdit('A', sameLegs, false);
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").size(), 1u);
    EXPECT_EQ(x.c.m_priceAlerts.at("MSFT").size(), 1u);
    EXPECT_EQ(x.c.m_priceAlerts.at("DELL").size(), 1u);
    EXPECT_EQ(AlertRecords().size(), 2);
    EXPECT_EQ(x.host.spreadRequests, (QStringList{"SPR+", "SPR2+"}));
    std::weak_ptr<CAlert> watch = x.c.m_priceAlerts.at("IBM").front();
    x.c.ApplyAlertEdit('X', nullptr, false);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(AlertRecords().isEmpty());
}

TEST(Alerts, EqualIdsKeepBothAlerts)
{
    AlertFixture x;
    CAlert* first = x.c.ApplyAlertEdit('A', PriceAlert("IBM", 0, 0, 10, 0, 5), false);
    CAlert* second = x.c.ApplyAlertEdit('A', PriceAlert("IBM", 1, 0, 20, 0, 5), false);
    EXPECT_EQ(AlertRecords().size(), 2);
    x.c.ApplyAlertEdit('D', first, false);
    ASSERT_EQ(x.c.m_priceAlerts.at("IBM").size(), 1u);
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").front().get(), second);
    const QStringList left = AlertRecords();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].contains("13=20~"));
    // A copy is filed in place of the given alert.
    CAlert given = *second;
    CAlert* copy = x.c.ApplyAlertEdit('A', &given, true);
    EXPECT_NE(copy, &given);
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").size(), 2u);
    x.c.ApplyAlertEdit('Z', nullptr, false);
    EXPECT_FALSE(copy->m_enabled);
    EXPECT_EQ(x.c.ApplyAlertEdit('Q', nullptr, false), nullptr);
    // Filing a filed alert again changes nothing.
    x.c.ApplyAlertEdit('A', copy, false);
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").size(), 2u);
}

TEST(Alerts, WatchedFieldsDecideTheTest)
{
    struct Case {
        quint8 changed;
        bool extendedLast;
        qint32 field;
        bool fires;
    };
    const Case cases[] = {
        {0x01, false, CAlert::FieldLast, true}, {0x02, false, CAlert::FieldLast, false},
        {0x02, false, CAlert::FieldBid, true},  {0x04, false, CAlert::FieldAsk, true},
        {0x40, false, CAlert::FieldLast, false}, {0x40, true, CAlert::FieldLast, true},
        {0x07, false, CAlert::FieldAsk, true},  {0x00, true, CAlert::FieldLast, false},
    };
    for (const Case& k : cases) {
        AlertFixture x;
        x.c.ApplyAlertEdit('A', PriceAlert("IBM", k.field, CAlert::OpGreaterEqual, 10), false);
        CQuoteInfo r = Record(11, 11, 11);
        x.c.EvaluatePriceAlerts(Update(k.changed), r, u"IBM", k.extendedLast);
        EXPECT_EQ(x.c.m_triggeredAlerts.size(), k.fires ? 1 : 0) << int(k.changed) << " " << k.field;
    }
}

TEST(Alerts, ConditionsTable)
{
    struct Case {
        qint32 op;
        double value;
        qint32 marker;
        qint32 op2;
        double value2;
        bool fires;
    };
    // last 10, bid 9.5, ask 10.5; the second condition tests the bid.
    const Case cases[] = {
        {CAlert::OpGreaterEqual, 10, -1, 0, 0, true}, {CAlert::OpGreater, 10, -1, 0, 0, false},
        {CAlert::OpLessEqual, 10, -1, 0, 0, true},    {CAlert::OpLess, 10, -1, 0, 0, false},
        {CAlert::OpEqual, 10, -1, 0, 0, true},        {CAlert::OpGreater, 9, 0, CAlert::OpLess, 9, false},
        {CAlert::OpGreater, 9, 1, CAlert::OpLess, 9, true}, {CAlert::OpGreater, 11, 1, CAlert::OpLess, 9.6, true},
        {CAlert::OpGreater, 11, 0, CAlert::OpLess, 9.6, false}, {99, 10, -1, 0, 0, false},
    };
    for (const Case& k : cases) {
        CAlert a;
        a.m_cond1 = {CAlert::FieldLast, k.op, k.value, 0};
        a.m_secondMarker = k.marker;
        a.m_cond2 = {CAlert::FieldBid, k.op2, k.value2, 0};
        COldAlertValues old;
        EXPECT_EQ(a.TestQuote(Record(10, 9.5, 10.5), old), k.fires) << k.op << " " << k.value << " " << k.marker;
    }
    // A price that is not there never fires.
    CAlert low;
    low.m_cond1 = {CAlert::FieldBid, CAlert::OpLess, 5, 0};
    COldAlertValues old;
    EXPECT_FALSE(low.TestQuote(Record(10, 0, 0), old));
}

TEST(Alerts, FiringActionsAndOneShot)
{
    AlertFixture x;
    SocketPair client;
    x.f.AddClient(client);
    CAlert* a = x.c.ApplyAlertEdit(
        'A', PriceAlert("IBM", 0, 0, 10, CAlert::ActionMessage | CAlert::ActionBeep | CAlert::ActionSound, 4), false);
    CAlert* once = x.c.ApplyAlertEdit('A', PriceAlert("IBM", 0, 0, 10, CAlert::ActionSound, 6), false);
    once->m_oneShot = 1;
    once->m_soundFile = "/s.wav";
    CQuoteInfo r = Record(12, 11, 13);
    x.c.EvaluatePriceAlerts(Update(1), r, u"IBM");
    EXPECT_EQ(x.host.alertsTriggered, 2);
    EXPECT_EQ(x.host.beeps, 2); // beep, and a sound without a file
    EXPECT_EQ(x.host.sounds, QStringList{"/s.wav"});
    EXPECT_EQ(x.host.popupsMade, 1u);
    EXPECT_FALSE(once->m_enabled);
    EXPECT_TRUE(AlertRecords()[1].contains("2=0~")); // stored disabled at once
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), 2);
    const QString line = x.c.m_triggeredAlerts[0];
    EXPECT_TRUE(line.startsWith("4," + GetTodayYmd())) << line.toStdString();
    EXPECT_TRUE(line.endsWith(",IBM, cond, Last 12 Bid 11 Ask 13")) << line.toStdString();
    EXPECT_EQ(a->m_lastTrigger.size(), 14);
    // The local client heard of both.
    EXPECT_EQ(client.Sent(MsgTypes::GeneralMsg).size(), 2u);

    // Again: one popup, raised and refreshed; the one-shot alert stays quiet.
    x.c.EvaluatePriceAlerts(Update(1), r, u"IBM");
    EXPECT_EQ(x.host.popupsMade, 1u);
    EXPECT_EQ(x.host.popupsRaised, 1);
    EXPECT_EQ(x.c.m_triggeredAlerts.size(), 3);
    // Deleting the alert closes its popup.
    x.c.ApplyAlertEdit('D', a, false);
    EXPECT_EQ(x.host.popupsClosed, QList<HWND>{1});
    EXPECT_TRUE(x.c.m_alertPopups.empty());
}

TEST(Alerts, LoadedOncePerRunAndSubscribed)
{
    AlertFixture x;
    CAlert one = *std::unique_ptr<CAlert>(PriceAlert("IBM", 0, 0, 1));
    CAlert rule;
    rule.m_marketAlert = 1;
    rule.m_symbol = "MSFT";
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::AlertsFile, {"*Converted", one.FormatText(), rule.FormatText()}));
    x.c.ReloadAlertsAndSubscribe();
    EXPECT_EQ(x.c.m_priceAlerts.size(), 1u);
    EXPECT_EQ(x.c.m_marketAlertRules.size(), 1u);
    ASSERT_EQ(x.host.quoteRequests.size(), 1);
    EXPECT_EQ(x.host.quoteRequests[0], QStringList{"IBM@*"});
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::AlertsFile, {}));
    x.c.ReloadAlertsAndSubscribe(); // not read again; subscribed again
    EXPECT_EQ(x.c.m_priceAlerts.size(), 1u);
    EXPECT_EQ(x.host.quoteRequests.size(), 2);
}

TEST(Alerts, MarketAlertRules)
{
    AlertFixture x;
    auto* rule = new CAlert;
    rule->m_marketAlert = 1;
    rule->m_oneShot = 1;
    rule->m_symbol = "IBM";
    rule->m_actions = CAlert::ActionMessage;
    rule->m_cond1.m_value = 4; // status bit 4
    x.c.ApplyAlertEdit('A', rule, false);
    auto* any = new CAlert;
    any->m_marketAlert = 1;
    any->m_symbol = "IBM";
    any->m_actions = CAlert::ActionMessage;
    x.c.ApplyAlertEdit('A', any, false);

    CAlert2Msg msg;
    msg.m_Symbol = "IBM@N";
    msg.m_StatusBits = 1;
    msg.m_HaltReasonCode = "T1";
    x.c.EvaluateMarketAlertRules(msg);
    EXPECT_EQ(x.host.alertsChanged, 1);
    msg.m_StatusBits = 4;
    x.c.EvaluateMarketAlertRules(msg);
    EXPECT_EQ(x.host.alertsChanged, 3);
    EXPECT_EQ(x.host.scannerPopups, 3); // a new popup every time
    EXPECT_FALSE(rule->m_enabled);
    EXPECT_EQ(rule->m_triggerValues, "IBM@N T1");
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), 3);
    EXPECT_TRUE(x.c.m_triggeredAlerts[2].contains(",IBM@N T1, ")) << x.c.m_triggeredAlerts[2].toStdString();
    // The file keeps the one-shot rule enabled until the next save of the rules.
    EXPECT_TRUE(AlertRecords()[0].contains("2=1~"));
    msg.m_Symbol = "MSFT";
    x.c.EvaluateMarketAlertRules(msg);
    EXPECT_EQ(x.host.alertsChanged, 3);
}

TEST(Alerts, TriggeredFileOfTheDay)
{
    struct Case {
        QStringList lines;
        bool kept;
    };
    const QString now = GetNowYmdHms();
    const Case cases[] = {
        {{"1," + now + ",IBM, c, v", "2," + now + ",MSFT, c, v"}, true},
        {{"1," + Yesterday() + "093000,IBM, c, v"}, false},
        {{}, false},
        {{"1," + now}, false},
    };
    for (const Case& k : cases) {
        AlertFixture x;
        ASSERT_TRUE(DataFile::WriteLines(CBaseCache::TriggerFile, k.lines));
        x.c.CheckTriggeredAlertsDay();
        EXPECT_EQ(QFile::exists(CBaseCache::TriggerFile), k.kept);
        EXPECT_EQ(x.c.m_triggeredAlerts, k.kept ? k.lines : QStringList());
        x.c.m_triggeredAlerts.append("3,x,y, z, w");
        x.c.CheckTriggeredAlertsDay(); // read once per run
        EXPECT_EQ(x.c.m_triggeredAlerts.size(), (k.kept ? k.lines.size() : 0) + 1);
    }
    AlertFixture x;
    x.c.CheckTriggeredAlertsDay();
    x.c.m_triggeredAlerts = {"1,a,b, c, d"};
    x.c.Shutdown();
    QFile f(CBaseCache::TriggerFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFE" "1\0,\0a\0,\0b\0,\0 \0c\0,\0 \0d\0\r\0\n\0", 28));
}

TEST(Alerts, MarketAlertSubscription)
{
    AlertFixture x;
    QuotePeer quotes(x.f.g);
    ASSERT_TRUE(quotes.Open());
    x.c.AddRegisteredConnection("-ALERT-", quotes.link);
    x.c.SubscribeMarketAlerts();
    EXPECT_EQ(x.host.registerRequests, QStringList{"-ALERT-/5"});
    // The current alert lists are asked of the quote server, one request per market.
    ASSERT_EQ(quotes.Frames(5).size(), 5);
    QList<int> types;
    for (const QByteArray& frame : quotes.frames) {
        std::unique_ptr<CBaseMsg> sent = MakeReceivedMsg(frame);
        ASSERT_TRUE(sent);
        types.append(sent->GetType());
        EXPECT_EQ(sent->m_Object, "-ALERT-");
    }
    EXPECT_EQ(types, (QList<int>{91, 179, 188, 191, 165}));
}

TEST(Alerts, AutomationFilters)
{
    AlertFixture x;
    CAlert2Msg msg;
    msg.m_Symbol = "IBM";
    msg.m_StatusBits = 0x01; // type 1
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertTypeFilter("0,-3,abc");
    EXPECT_TRUE(x.c.m_alertTypeFilter.empty());
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertTypeFilter("5");
    EXPECT_FALSE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertTypeFilter(",1,,");
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertKeyFilter("MSFT,DELL");
    EXPECT_FALSE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertKeyFilter("MSFT,IBM");
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));

    struct Case {
        quint8 category, extra;
        bool list;
        int type;
    };
    const Case types[] = {{0, 64, false, 2}, {0, 0x10, true, 2}, {0, 0x10, false, 0}, {0x02, 0, false, 1},
                          {0x08, 0, false, 3}, {0x20, 0, true, 4}, {0x40, 0, false, 0}, {0x01, 0x30, true, 2}};
    for (const Case& k : types)
        EXPECT_EQ(CBaseCache::AlertTypeOf(k.category, k.extra, k.list), k.type) << int(k.category) << int(k.extra);
    CMdx2Item item;
    item.m_StatusBits = 0x2000; // extra byte 0x20: type 2 for a list entry
    x.c.SetAlertTypeFilter("2");
    EXPECT_TRUE(x.c.PassesMdxListFilter(item, "IBM"));
    EXPECT_FALSE(x.c.PassesMdxListFilter(item, "XYZ"));
}

TEST(Alerts, SaveFailureIsReported)
{
    AlertFixture x;
    QDir().mkdir(CBaseCache::AlertsFile); // a folder in the file's place
    x.c.SaveAlerts();
    ASSERT_EQ(x.host.boxes.size(), 1);
    EXPECT_EQ(x.host.boxes[0], "Unable to open $JuxAlerts.dat.");
}

TEST(Alerts, StreamedQuoteThroughTheHandlerFires)
{
    AlertFixture x;
    x.c.ApplyAlertEdit('A', PriceAlert("IBM", CAlert::FieldLast, CAlert::OpGreaterEqual, 51), false);
    CQuoteRplyMsg reply;
    reply.m_Registering = true;
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = "IBM";
    item.m_Exch = 'N';
    item.m_ValidFlags[0] = QuoteValid::Last;
    item.m_LastPrice = 50;
    auto typed = Typed(reply);
    ASSERT_TRUE(typed);
    x.f.handler().HandleQueuedMessage(typed.get(), nullptr);

    const auto trade = [&](double last) {
        CQuoteMsg q;
        q.m_Symbol = "IBM";
        q.m_Exch = 'N';
        q.m_ValidFlags[0] = 0x01;
        q.m_LastPrice = last;
        q.m_LastSize = 100;
        auto received = ReceivedQuote(q);
        ASSERT_TRUE(received);
        x.f.handler().HandleQueuedMessage(received.get(), nullptr);
    };
    trade(50.5);
    EXPECT_TRUE(x.c.m_triggeredAlerts.isEmpty());
    trade(51.25);
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), 1);
    EXPECT_TRUE(x.c.m_triggeredAlerts[0].contains("Last 51.25")) << x.c.m_triggeredAlerts[0].toStdString();
}
