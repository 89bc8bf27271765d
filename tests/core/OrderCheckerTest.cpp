// The order checker's road with scripted answers, a fake clock and a recording send:
// normalisation, rights, time in force, board lot, account status, the per-second
// throttle, temporary ids and the one-action-per-second rule.
#include <QRegularExpression>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/TestHooks.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/SwipeOrder.h"
#include "core/global/DisplayTexts.h"
#include "core/orders/OrderChecker.h"
#include "OrderCheckTestUi.h"
#include "protocol/accounts/AcctMsgs.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// Built anew for each case, so the actions counted in a second, the cached records and the
// scripted answers of one case do not reach the next. The base part puts the dialogs, the clock
// and the sink on the checker before the constructor's body runs, and its destructor takes them
// off again. With the trader id and the accounts set here, an unedited Order() passes the checks,
// so a refusal comes from what the test changed.
struct Road : OrderRoad<> {
    // The NSDQ equity destination's record, put in the cache for the test to set.
    CPropDestItemEx& AddNsdq()
    {
        auto dest = std::make_unique<CPropDestItemEx>();
        dest->m_Dest = QStringLiteral("NSDQ");
        dest->m_Instrument = 'E';
        // Taken while dest still owns the record: after release() below dest is null and could not
        // be read. It refers to the record on the heap and not to its holder in the list, so it
        // stays valid when the list grows.
        CPropDestItemEx& added = *dest;
        cache().m_destProperties.emplace_back(dest.release(), [](CPropDestItemEx* p) { delete p; });
        return added;
    }
    Road()
    {
        // The prefix of the temporary ids, and the origin of an order when no manager's origin
        // takes its place; the tests compare with this exact text.
        g.m_cmdInfo.m_strPid = "TRADER1";
        CAcctRplyMsg accounts;
        // Only the first letter decides: CLOSE gets status 2, with which an opening order is
        // refused, and A1 gets 0, with which orders go out.
        for (const char* name : {"A1", "CLOSE"})
            AddAccountItem(accounts, name).m_AcctStatus = name[0] == 'C' ? 2 : 0;
        cache().StoreAccounts(accounts);
    }
    // The defaults are the order that is known to go out: the "plain" case sends it with no
    // station rights at all. The test keeps the message after the send and can read what the
    // checker changed in it.
    std::unique_ptr<COrderMsg> Order(char side = 'B', int qty = 100, double limit = 10.0, const char* sym = "IBM")
    {
        return DayLimitOrder(side, qty, limit, sym);
    }
    // The tick band is the close price's.
    CQuoteInfo* Quote(const QString& sym, double bid, double ask, double last, double close = 0)
    {
        // The pointer is to the cached record itself, so a test can set a further field on it, as
        // BoardLot does with m_roundLot.
        return StoreQuote(cache(), sym, bid, ask, last, close);
    }
};

} // namespace

TEST(OrderChecker, RightsAndTimeInForce)
{
    // One row is one edit of the plain order, with the station rights it runs under. The flag
    // 0x20000 is in two rows on purpose: with price type 1 it is refused as a trail stop, with the
    // limit type 5 the order goes. The refusal texts must match letter for letter.
    struct {
        const char* what;
        std::function<void(COrderMsg&)> edit;
        quint32 features0, features2, features3;
        const char* refusal; // null: sent
        std::function<void(const COrderMsg&)> sent;
    } cases[] = {
        {"plain", [](COrderMsg&) {}, 0, 0, 0, nullptr, {}},
        {"unknown account", [](COrderMsg& m) { m.m_Acct = "ZZ"; }, 0, 0, 0, "Invalid Account", {}},
        {"blanks trimmed", [](COrderMsg& m) { m.m_Acct = " A1 "; m.m_Sym = " IBM "; }, 0, 0, 0, nullptr,
         [](const COrderMsg& m) { EXPECT_EQ(m.m_Sym, QString("IBM")); }},
        {"lower-case one letter", [](COrderMsg& m) { m.m_Sym = "a"; }, 0, 0, 0, "Invalid Symbol", {}},
        {"digit", [](COrderMsg& m) { m.m_Sym = "1"; }, 0, 0, 0, "Invalid Symbol", {}},
        {"one upper-case letter", [](COrderMsg& m) { m.m_Sym = "F"; }, 0, 0, 0, nullptr, {}},
        {"cover without right", [](COrderMsg& m) { m.m_Side = 'C'; }, 0, 0, 0, "Trader Not Enabled For 'Buy To Cover'", {}},
        {"cover", [](COrderMsg& m) { m.m_Side = 'C'; }, 0x80000, 0, 0, nullptr,
         [](const COrderMsg& m) {
             // A cover does not leave as side C: with the right it becomes a buy, and only the
             // flag still tells it from a plain one. Both must change together, or the cover would
             // be lost on the way.
             EXPECT_EQ(m.m_Side, 'B');
             EXPECT_EQ(m.m_OrderFlags & 0x10000, 0x10000);
         }},
        {"server stop", [](COrderMsg& m) { m.m_OrderFlags = 0x4; }, 0, 0, 0, "Trader not enabled for Server Stop orders", {}},
        {"trail stop", [](COrderMsg& m) { m.m_OrderFlags = 0x20000; m.m_PriceType = 1; }, 0, 0, 0, "Trader not enabled for Trail Stop orders", {}},
        {"significant shareholder mark on a limit", [](COrderMsg& m) { m.m_OrderFlags = 0x20000; }, 0, 0, 0, nullptr, {}},
        {"closing price type", [](COrderMsg& m) { m.m_PriceType = 6; }, 0, 0, 0, "Trader Not Enabled For CLO Orders", {}},
        {"closing with right", [](COrderMsg& m) { m.m_PriceType = 13; }, 0, 0x40000, 0, nullptr, {}},
        {"funari outside Japan", [](COrderMsg& m) { m.m_PriceType = 28; }, 0, 0, 0, "FUNARI orders valid for Japanese symbols only", {}},
        {"no tif", [](COrderMsg& m) { m.m_Tif = 0; }, 0, 0, 0, "Invalid Tif", {}},
        {"tif ?", [](COrderMsg& m) { m.m_Tif = '?'; }, 0, 0, 0, "Invalid Tif", {}},
        {"tif C", [](COrderMsg& m) { m.m_Tif = 'C'; }, 0, 0, 0, nullptr,
         [](const COrderMsg& m) {
             // C is taken as a day order with a flag. Since the letter is rewritten in the
             // message, the flag is what keeps the difference.
             EXPECT_EQ(m.m_Tif, 'D');
             EXPECT_EQ(m.m_OrderFlags & 0x80, 0x80);
         }},
        {"GTC without right", [](COrderMsg& m) { m.m_Tif = 'G'; }, 0, 0, 0, "Trader Not Enabled For GTC/GTX Orders", {}},
        {"GTC", [](COrderMsg& m) { m.m_Tif = 'G'; }, 0x20, 0, 0, nullptr, {}},
        {"IOC", [](COrderMsg& m) { m.m_Tif = 'N'; }, 0, 0, 0, nullptr,
         [](const COrderMsg& m) {
             // N goes out as I, along with an execution instruction and a flag; the three belong
             // together, so the row checks them all.
             EXPECT_EQ(m.m_Tif, 'I');
             EXPECT_EQ(m.m_ExecInst, QString("1"));
             EXPECT_EQ(m.m_OrderFlags & 0x1, 0x1);
         }},
        {"OPG without right", [](COrderMsg& m) { m.m_Tif = 'O'; }, 0, 0, 0, "Trader Not Enabled For OPG Orders", {}},
        {"OPG", [](COrderMsg& m) { m.m_Tif = 'O'; }, 0, 0, 0x20000000, nullptr, {}},
        {"close-only account opens", [](COrderMsg& m) { m.m_Acct = "CLOSE"; }, 0, 0, 0,
         "This account is allowed to close positions and cancel orders only.", {}},
    };
    for (const auto& k : cases) {
        Road t;
        // Each word is assigned whole, so the case has exactly the rights of its row and none
        // besides. Word 1 is not touched.
        t.g.m_stationCfg.m_features[0] = k.features0;
        t.g.m_stationCfg.m_features[2] = k.features2;
        t.g.m_stationCfg.m_features[3] = k.features3;
        auto msg = t.Order();
        k.edit(*msg);
        // The checker normalises the message in place, so the edit must come before this call and
        // the row's own checks after it.
        const QString result = t.Send(*msg);
        if (k.refusal) {
            EXPECT_TRUE(result.isEmpty()) << k.what;
            // An assert and not an expectation, since the next line reads the first report and an
            // empty list has none. It also ends the test, so the rows after a failing one are not
            // run.
            ASSERT_EQ(t.ui.reports.size(), 1) << k.what;
            // Reports read "title|text|order line", so field 1 alone is the reason. The title and
            // the order line are left out of the comparison.
            EXPECT_EQ(t.ui.reports[0].section('|', 1, 1), QString(k.refusal)) << k.what;
            EXPECT_TRUE(t.sink.sent.isEmpty()) << k.what;
            continue;
        }
        EXPECT_FALSE(result.isEmpty()) << k.what;
        EXPECT_TRUE(t.ui.reports.isEmpty()) << k.what << t.ui.reports.join(';').toStdString();
        EXPECT_EQ(t.sink.sent.size(), 1) << k.what;
        if (k.sent) k.sent(*msg);
    }
}

// The order line in a refusal and DescribeOrder must give the same text, also for an order whose
// account is unknown: the bad account name ZZ is shown as it was typed.
TEST(OrderChecker, DescribeOrderIsTheRefusalsLine)
{
    Road t;
    auto msg = t.Order('B', 100, 10.5);
    msg->m_Acct = "ZZ";
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    ASSERT_EQ(t.ui.reports.size(), 1);
    // Without an end index section() takes all from the third field on, so a bar inside the order
    // line would not cut it short.
    EXPECT_EQ(t.ui.reports[0].section('|', 2), t.checker.DescribeOrder(*msg));
    EXPECT_TRUE(t.checker.DescribeOrder(*msg).contains(QStringLiteral(" 100 IBM ")));
    EXPECT_TRUE(t.checker.DescribeOrder(*msg).endsWith(QStringLiteral(" NSDQ ZZ")));
}

// The question comes only above the limit: 10001 asks, 10000 does not. A replace from 15000 down
// to 12000 does not ask either, though 12000 is above the limit, as it makes the order smaller.
TEST(OrderChecker, SoftShareLimit)
{
    struct {
        int qty, oldQty;
        bool replace, asks;
    } cases[] = {{10001, 0, false, true}, {10000, 0, false, false}, {12000, 15000, true, false}};
    for (const auto& k : cases) {
        Road t;
        // The right to change orders, by which the replace row gets past the refusal that
        // ReplaceNeedsTheChangeRight expects. It is set for all rows and makes no difference to
        // the new orders.
        t.g.m_stationCfg.m_features[3] = 0x40000000;
        auto msg = t.Order('B', k.qty);
        msg->m_OldQty = k.oldQty;
        if (k.replace) msg->SetMsgReason(MsgReasons::Replace);
        // No answers are scripted, and ScriptedUi then answers No. The result is not looked at
        // here: the rows differ in whether the question was put.
        t.Send(*msg);
        EXPECT_EQ(t.ui.questions.size(), k.asks ? 1 : 0) << k.qty;
        if (k.asks) {
            EXPECT_EQ(t.ui.questions[0], QString("Order Quantity Confirmation|Order quantity exceeds soft share limit of "
                                                 "10000.\n\nContinue with order?"));
            EXPECT_TRUE(t.sink.sent.isEmpty()); // answered No, silently
            EXPECT_TRUE(t.ui.reports.isEmpty());
        }
    }
}

// The order is the plain one but for its reason, and the station has no rights set, so the report
// can only come from the replace.
TEST(OrderChecker, ReplaceNeedsTheChangeRight)
{
    Road t;
    auto msg = t.Order();
    msg->SetMsgReason(MsgReasons::Replace);
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    ASSERT_EQ(t.ui.reports.size(), 1);
    EXPECT_EQ(t.ui.reports[0].section('|', 1, 1), QString("Trader not enabled for Order Change"));
}

TEST(OrderChecker, SubPennyRounding)
{
    struct {
        double in, out;
    } cases[] = {{12.345, 12.35}, {0.12345, 0.1235}, {1.0, 1.0}, {0.99999, 1.0}};
    for (const auto& k : cases) {
        Road t;
        // The rounding depends on this setting. The checker asks for it through the dialogs'
        // interface, so it has to be there before the send.
        t.ui.settings["OES-Misc/SubPennyAdjust"] = 1;
        auto msg = t.Order('B', 100, k.in);
        EXPECT_FALSE(t.Send(*msg).isEmpty()) << k.in;
        EXPECT_DOUBLE_EQ(msg->m_LmtPrice, k.out) << k.in;
    }
}

// 1200 is 2.4 lots of 500 and is refused, 1500 is 3 lots and goes. The same 1500 without a quote
// is refused too: the lot is read from the quote record, and an unknown lot is not taken for a lot
// of 1.
TEST(OrderChecker, BoardLot)
{
    struct {
        int qty;
        bool quote;
        const char* refusal;
    } cases[] = {{1200, true, "Order quantity is not a multiple of the symbol's board lot (500)."},
                 {1500, true, nullptr},
                 {1500, false, "Unable to enforce board lot."}};
    for (const auto& k : cases) {
        Road t;
        if (k.quote) t.Quote("5.SH", 12.3, 12.4, 12.35)->m_roundLot = 500;
        auto msg = t.Order('B', k.qty, 12.35, "5.SH");
        const QString result = t.Send(*msg);
        // The result must be empty exactly when the row names a refusal, so one line covers both
        // the sent and the refused rows.
        EXPECT_EQ(result.isEmpty(), k.refusal != nullptr) << k.qty;
        if (k.refusal) {
            ASSERT_EQ(t.ui.reports.size(), 1);
            EXPECT_EQ(t.ui.reports[0].section('|', 1, 1), QString(k.refusal));
        }
    }
}

TEST(OrderChecker, UncheckedFlagOnlyFromTheProgramsOwnCallers)
{
    Road t;
    auto msg = t.Order();
    // An account that is not in the cache. A checked order would be refused with "Invalid
    // Account", so that this one goes out shows the checks were passed over.
    msg->m_Acct = "UNKNOWN";
    msg->m_OrderFlags2 = 0x8;
    msg->m_TempId = "T-8";
    // Sent as it is, and reported as sent (its TempId), even for an unknown account.
    EXPECT_EQ(t.checker.CheckAndSendOrder(*msg, nullptr, &t.window), QString("T-8"));
    EXPECT_EQ(t.sink.sent, QStringList{"T-8"});

    // The same flag on an order that comes over a client's socket opens nothing: the result is
    // empty and the sink still holds the one order from above. The account here is the good A1, so
    // the account is not what stops it.
    SocketPair client(4242);
    auto local = t.Order();
    local->m_OrderFlags2 = 0x8;
    EXPECT_TRUE(t.checker.CheckAndSendOrder(*local, client.raw, nullptr).isEmpty());
    EXPECT_EQ(t.sink.sent.size(), 1);
}

// Whom an order comes from: the trader id and 'S', or in manager mode the command line's origin
// trader id (the trader id without one) and 'M'; a source the caller gave stays, and an unchecked
// order carries the same origin. The temporary id stays the trader's.
TEST(OrderChecker, AManagersOrdersCarryTheOriginAndSourceM)
{
    // The manager flag and the command line's origin are set apart from each other, as only both
    // together change the origin. With the origin alone the trader's id stays; with the flag alone
    // the letter is M and the id is still the trader's.
    struct Case {
        const char* name;
        bool manager;
        const char* originPid;
        char given;     // the caller's Source (0: none)
        bool unchecked; // OrderFlags2 0x8
        const char* origin;
        char source;
    };
    const Case cases[] = {
        {"trader", false, "", 0, false, "TRADER1", 'S'},
        {"trader, the command line names an origin", false, "MGR7", 0, false, "TRADER1", 'S'},
        {"manager", true, "MGR7", 0, false, "MGR7", 'M'},
        {"manager without an origin", true, "", 0, false, "TRADER1", 'M'},
        {"manager, an automation client's order", true, "MGR7", 'X', false, "MGR7", 'X'},
        {"manager, unchecked", true, "MGR7", 0, true, "MGR7", 'M'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road t;
        t.g.m_cmdInfo.m_bMgr = c.manager;
        t.g.m_cmdInfo.m_strOriginPid = c.originPid;
        auto msg = t.Order();
        msg->m_Source = c.given;
        if (c.unchecked) msg->m_OrderFlags2 = 0x8;
        EXPECT_FALSE(t.Send(*msg).isEmpty());
        ASSERT_EQ(t.sink.sent.size(), 1);
        EXPECT_EQ(msg->m_OriginPid, QString(c.origin));
        EXPECT_EQ(msg->m_Source, c.source);
        // The prefix is asked of checked orders only. An unchecked order goes out as it is, so
        // this test says nothing about its id.
        if (!c.unchecked) {
            EXPECT_TRUE(t.sink.sent.first().startsWith("TRADER1-")) << t.sink.sent.first().toStdString();
        }
    }
}

// The one origin rule every window's request asks: the station's origin id, what a manager's and a
// trader's requests carry, what a group carries, and the Source letter.
TEST(OrderChecker, TheOriginRuleForEachKindOfStation)
{
    // OriginName takes the command line's id whether or not the station is a manager's, a request
    // takes it only for a manager, and a group never does. The second row, a trader with MGR7 on
    // the command line, is the one that tells the three apart.
    struct Case {
        const char* name;
        bool manager;
        const char* originPid;
        const char* originName, *request, *group;
        char source;
    };
    const Case cases[] = {
        {"trader", false, "", "TRADER1", "TRADER1", "TRADER1", 'S'},
        {"trader, the command line names an origin", false, "MGR7", "MGR7", "TRADER1", "TRADER1", 'S'},
        {"manager", true, "MGR7", "MGR7", "MGR7", "TRADER1", 'M'},
        {"manager without an origin", true, "", "TRADER1", "TRADER1", "TRADER1", 'M'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road t;
        t.g.m_cmdInfo.m_bMgr = c.manager;
        t.g.m_cmdInfo.m_strOriginPid = c.originPid;
        // Follows the manager flag alone: it is true for a manager without an origin as well,
        // though the ids are then all the trader's.
        EXPECT_EQ(t.g.IsAlternateOrigin(), c.manager);
        EXPECT_EQ(t.g.OriginName(), QString(c.originName));
        EXPECT_EQ(t.g.OriginTraderId(true), QString(c.request));
        EXPECT_EQ(t.g.OriginTraderId(false), QString(c.group));
        EXPECT_EQ(t.g.OriginSource(), c.source);
    }
}

// The wait's status text is the session's language.
TEST(OrderChecker, TheWaitSaysSoInTheSessionsLanguage)
{
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_CHI")));
    // Comes after the assert, so it runs only when the library was loaded, and also when a later
    // check ends the test early. Without it the tests that follow would read Chinese texts.
    const auto unload = qScopeGuard([] { UnloadResourceLibrary(); });
    Road t;
    // The fake clock does not run by itself. Each pump moves it on by a whole second, so the wait
    // for the next second is over after one.
    t.ui.onPump = [&] { ++t.clock.now; };
    for (int i = 0; i < 26; ++i) {
        auto msg = t.Order();
        EXPECT_FALSE(t.Send(*msg).isEmpty()) << i;
    }
    // Two entries for one wait: the text when it begins and an empty one that clears pane 0 when
    // it ends. Only the 26th order waits, so there are no more.
    EXPECT_EQ(t.ui.status, (QStringList{QString::fromUtf8("0:正在发送排队的委托..."), "0:"}));
}

TEST(OrderChecker, TheTwentySixthOrderWaitsForTheNextSecond)
{
    Road t;
    const qint64 start = t.clock.now;
    t.ui.onPump = [&] { ++t.clock.now; };
    for (int i = 0; i < 26; ++i) {
        auto msg = t.Order();
        EXPECT_FALSE(t.Send(*msg).isEmpty()) << i;
        // i == 24 is the 25th order, the last that fits in the second; up to here no wait may have
        // shown itself.
        if (i == 24) { EXPECT_TRUE(t.ui.status.isEmpty()); }
    }
    ASSERT_EQ(t.sink.seconds.size(), 26);
    EXPECT_EQ(t.sink.seconds[24], start);
    // The sink notes the clock at the moment of the send, so this shows the order was held back
    // until the second had changed, and not only that the wait was announced.
    EXPECT_EQ(t.sink.seconds[25], start + 1);
    EXPECT_EQ(t.ui.status, (QStringList{"0:Sending queued orders...", "0:"}));
    EXPECT_EQ(t.ui.pumps, 1);
    // The 26th is the first of its own second: 24 more go in it without a wait.
    for (int i = 0; i < 24; ++i) {
        auto msg = t.Order();
        t.Send(*msg);
    }
    EXPECT_EQ(t.ui.pumps, 1);

    // A station exempt from the throttle never waits.
    Road free;
    // No pump is scripted for this road, so its clock stays within one second, and all 40 orders,
    // well above 25, must go out in it.
    free.g.m_stationCfg.m_features[0] = 0x10000000;
    for (int i = 0; i < 40; ++i) {
        auto msg = free.Order();
        free.Send(*msg);
    }
    EXPECT_EQ(free.ui.pumps, 0);
    EXPECT_EQ(free.sink.sent.size(), 40);
}

// The windows' sends and the slots that the automation takes without waiting count together.
TEST(OrderChecker, SendsAndTakenSlotsShareOneCountASecond)
{
    // A second has room for 25 actions. After 20 sends 5 of the 10 slots are granted and 5
    // refused. After 10 slots 15 sends go, the 16th waits, and it and the 4 behind it go out in
    // the next second. The two orders of calls show that both draw on one count but meet a full
    // second differently.
    const struct {
        const char* name;
        bool sendsFirst;
        bool exempt;
        int slotsRefused; // of 10 slots taken
        int sendsNext;    // of 20 sends, how many go out in the next second
    } cases[] = {
        {"20 sends, then 10 slots", true, false, 5, 0},
        {"10 slots, then 20 sends", false, false, 0, 5},
        {"exempt station", true, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Road t;
        if (c.exempt) t.g.m_stationCfg.m_features[0] = 0x10000000;
        t.ui.onPump = [&] { ++t.clock.now; };
        const qint64 start = t.clock.now;
        int refused = 0;
        auto sends = [&] {
            for (int i = 0; i < 20; ++i)
                t.Send(*t.Order());
        };
        auto takes = [&] {
            // A full second is answered at once with false; nothing pumps or waits, so the clock
            // stays where it is.
            for (int i = 0; i < 10; ++i)
                refused += t.checker.TakeActionSlot() ? 0 : 1;
        };
        if (c.sendsFirst) {
            sends();
            takes();
        } else {
            takes();
            sends();
        }
        EXPECT_EQ(refused, c.slotsRefused);
        ASSERT_EQ(t.sink.seconds.size(), 20);
        EXPECT_EQ(t.sink.seconds.count(start + 1), c.sendsNext);
        EXPECT_EQ(t.ui.pumps, c.sendsNext ? 1 : 0);
        // A refused slot counts nothing: the next second has its room less the sends that waited for it.
        if (!c.exempt) {
            // When the sends came first nobody waited and the clock is still at start; otherwise
            // the pump has brought it here already. Setting it puts both rows in the same second.
            t.clock.now = start + 1;
            int taken = 0;
            // The bound of 30 only ends the loop if no slot were ever refused, which would then
            // show as a wrong count. An exempt station is left out above for that reason: it is
            // never refused.
            while (taken < 30 && t.checker.TakeActionSlot())
                ++taken;
            // 25 - 0 = 25 after the sends that did not wait, 25 - 5 = 20 after the five that did.
            // If a refused slot were counted, the first figure would be smaller.
            EXPECT_EQ(taken, COrderChecker::MaxActionsPerSecond - c.sendsNext);
        }
    }
}

TEST(OrderChecker, TemporaryIds)
{
    Road t;
    // The middle part is the fake clock's time, 2026-12-17 21:28:05: the last digit of the year,
    // month and day, then hour, minute and second, 6 1217 212805. The clock stands still, so only
    // the counter keeps the ids apart.
    EXPECT_EQ(t.checker.NewTempId(), QString("TRADER1-61217212805-0"));
    EXPECT_EQ(t.checker.MakeTempId(), QString("TRADER1-61217212805-1"));
    // The three calls draw on one counter, so ids handed out by different ways cannot meet within
    // a second.
    EXPECT_EQ(t.checker.NextClientOrderId(), QString("TRADER1-61217212805-2")); // a basket's id
    // The counter is put at its last value: 999999 is still given out, and the one after it is 0
    // again.
    t.checker.m_tempCounter = 999999;
    EXPECT_EQ(t.checker.NewTempId(), QString("TRADER1-61217212805-999999"));
    EXPECT_EQ(t.checker.NewTempId(), QString("TRADER1-61217212805-0"));

    // A sent order's id is the result, and the message is emptied of it for the next send.
    auto msg = t.Order();
    // The count goes on from the 0 just used, so this order gets 1. The id comes back as the
    // result because the message no longer holds it afterwards.
    const QString id = t.Send(*msg);
    EXPECT_EQ(id, QString("TRADER1-61217212805-1"));
    EXPECT_TRUE(msg->m_TempId.isEmpty());
    // The order is in the cache under the id that was returned, which is how a caller finds it
    // later.
    EXPECT_NE(t.cache().FindOrderByKey(id), nullptr);
    EXPECT_NE(t.Send(*msg), id);
}

TEST(OrderChecker, OneActionPerSecondPerOrder)
{
    Road t;
    // Record id 0 names no order, so it is never limited, however often it asks within a second.
    EXPECT_TRUE(t.checker.IsActionAllowedNow(0));
    EXPECT_TRUE(t.checker.IsActionAllowedNow(0));
    EXPECT_TRUE(t.checker.IsActionAllowedNow(42));
    // The call above was not a mere look: its yes used up the second for record 42. Both functions
    // share that memory, so the other one now says no.
    EXPECT_FALSE(t.checker.AllowOrderAction(42));
    ++t.clock.now;
    // This yes takes the new second for 42, and that is why the cancel sent below is refused
    // first.
    EXPECT_TRUE(t.checker.IsActionAllowedNow(42));

    // A cancel skips the checks but not this rule.
    auto cancel = t.Order();
    cancel->SetMsgReason(MsgReasons::Cancel);
    cancel->m_RecordId = 42;
    cancel->m_Tif = 0; // would be refused by the checks
    EXPECT_TRUE(t.Send(*cancel).isEmpty());
    ASSERT_EQ(t.ui.reports.size(), 1);
    EXPECT_EQ(t.ui.reports[0].section('|', 1), QString("Only one order action allowed per second.|RecID = 42"));
    ++t.clock.now;
    // A cancel that goes out returns "OK" and not a temporary id, so a caller must not use this
    // result to look up an order.
    EXPECT_EQ(t.Send(*cancel), QString("OK"));
    EXPECT_EQ(t.sink.sent.size(), 1);
}

TEST(OrderChecker, QuotePricesStamped)
{
    Road t;
    // Bid, ask and last all differ, so a price copied into the wrong field of the message would
    // show.
    t.Quote("IBM", 9.9, 10.1, 10.0);
    auto msg = t.Order();
    t.Send(*msg);
    EXPECT_DOUBLE_EQ(msg->m_BidPrice, 9.9);
    EXPECT_DOUBLE_EQ(msg->m_AskPrice, 10.1);
    EXPECT_DOUBLE_EQ(msg->m_LastPrice, 10.0);
}

TEST(OrderChecker, TheAccountIsReadAgainAfterAQuestion)
{
    // The account goes while the soft-limit question is up: the order is refused, not sent
    // for a record that is no more.
    Road t;
    t.ui.answers = {true};
    // ScriptedUi runs this before it returns the answer, so the accounts are gone by the time the
    // checker goes on. An account pointer kept from before the question would then point at a
    // freed record; the checker has to look the account up anew.
    t.ui.onQuestion = [&] { t.cache().m_accounts.clear(); };
    auto msg = t.Order('B', 20000);
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    EXPECT_EQ(t.ui.questions.size(), 1);
    ASSERT_EQ(t.ui.reports.size(), 1);
    EXPECT_EQ(t.ui.reports[0].section('|', 1, 1), QString("Invalid Account"));
    EXPECT_TRUE(t.sink.sent.isEmpty());
}

// A sale of 150 against 100 held closes 100 and opens 50. The opened part is counted against the
// position with the pending orders: with 0 held and 80 with pending, a sale of 100 opens 20. The
// cover mark follows the position alone, so that last order does not get it.
TEST(OrderChecker, ClosingOrders)
{
    struct {
        char side;
        int qty, position, withPending;
        bool closing, cover;
        int openQty; // 0: unchanged
    } cases[] = {
        {'S', 100, 100, 100, true, true, 0},  {'S', 150, 100, 100, false, true, 50}, {'B', 100, 100, 100, false, false, 0},
        {'B', 100, -200, -200, true, true, 0}, {'S', 100, 0, 0, false, false, 0},    {'S', 100, 0, 80, false, false, 20},
    };
    for (const auto& k : cases) {
        Road t;
        auto msg = t.Order(k.side, k.qty);
        // Starts at 0 and is filled only for an order that opens something; a caller that passed
        // in an old value would find it still there.
        qint32 openQty = 0;
        EXPECT_EQ(t.checker.IsClosingOrder(*msg, openQty, k.position, k.withPending), k.closing) << k.side << k.qty;
        EXPECT_EQ(msg->m_CoverPos, k.cover) << k.side << k.qty;
        EXPECT_EQ(openQty, k.openQty) << k.side << k.qty;
    }
}

// The price is looked for in order: the limit, then the stop, then the quote, with the ask for a
// buy and the bid for a sale. So 100 shares give 1050, 900, 1010 and 990. With none of them the
// function returns false.
TEST(OrderChecker, OrderValue)
{
    struct {
        char side;
        double limit, stop;
        bool quote, known;
        double value;
    } cases[] = {
        {'B', 10.5, 0, false, true, 1050}, {'B', 0, 9, false, true, 900},  {'B', 0, 0, true, true, 1010},
        {'S', 0, 0, true, true, 990},      {'B', 0, 0, false, false, 7},
    };
    for (const auto& k : cases) {
        Road t;
        if (k.quote) t.Quote("IBM", 9.9, 10.1, 10.0);
        auto msg = t.Order(k.side, 100, k.limit);
        msg->m_StpPrice = k.stop;
        // A value that no row works out to, so the last row can show that an order without a known
        // value keeps the one it had.
        msg->m_ApproxPrice = 7;
        EXPECT_EQ(t.checker.ComputeOrderValue(*msg, 0), k.known) << k.limit << k.stop;
        EXPECT_DOUBLE_EQ(msg->m_ApproxPrice, k.value) << k.limit << k.stop;
    }
}

// A contract's order is valued in dollars only with its point value: a session without a futures
// list has none, and a contract without a quote record has no multiplier. Its value is then not known
// (the checks act as without a quote), never its points taken for dollars.
TEST(OrderChecker, AContractWithoutItsPointValueHasNoOrderValue)
{
    struct Case {
        const char* name;
        char instrument;
        const char* sym;
        bool withoutList;
        double multiplier; // of the quote record; 0 for none
        bool known;
        double value; // 7 the order's earlier value, kept
    };
    const Case cases[] = {
        {"no futures list", 'F', "CLG7", true, 0, false, 7},
        {"no quote record", 'F', "CLG7", false, 0, false, 7},
        // 2 x 70.05 x 1,000 = 140,100.00.
        {"quoted with its point value", 'F', "CLG7", false, 1000, true, 140100},
        {"an option without a quote record", 'O', "IBM 270115C120", false, 0, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road t;
        t.cache().m_futuresWithoutList = c.withoutList;
        if (c.multiplier > 0) {
            auto quote = std::make_unique<CQuoteInfo>();
            quote->m_Instrument = c.instrument;
            quote->m_pointValue = c.multiplier;
            // Filed under the symbol qualified by its instrument: a contract's record must be
            // under that name to be found when the order is valued.
            t.cache().AddQuoteInfo(CBaseCache::QualifySymbol(QString::fromLatin1(c.sym), c.instrument),
                                   std::move(quote));
        }
        auto msg = t.Order('B', 2, 70.05, c.sym);
        msg->m_Instrument = c.instrument;
        msg->m_ApproxPrice = 7;
        EXPECT_EQ(t.checker.ComputeOrderValue(*msg, 0), c.known);
        // Compared within a margin, since 70.05 has no exact binary form and 2 x 70.05 x 1,000
        // need not come out as 140100 to the last bit.
        EXPECT_NEAR(msg->m_ApproxPrice, c.value, 1e-6);
    }
}

TEST(OrderChecker, PendingLocateNeedsTheStationsRight)
{
    // The same pending locate with and without the right. Without it the broker, the time and the
    // flag must all stay off the order, so that it does not go out with half a locate.
    for (const bool right : {false, true}) {
        Road t;
        if (right) t.g.m_stationCfg.m_features[1] = 0x40;
        t.checker.m_attributesSet = true;
        t.checker.m_locateBroker = "GS";
        t.checker.m_locateQty = 300;
        t.checker.m_locateTime = QDateTime(QDate(2026, 12, 17), QTime(9, 30, 15));
        auto msg = t.Order('T');
        t.checker.ApplyPendingAttributes(*msg);
        EXPECT_EQ(msg->m_LocateBroker, right ? QString("GS") : QString());
        // The time goes on the order as text of hour, minute and second: 9:30:15 becomes 093015,
        // with the leading zero kept.
        EXPECT_EQ(msg->m_LocateTime, right ? QString("093015") : QString());
        EXPECT_EQ(msg->m_OrderFlags & 0x2, right ? 0x2 : 0);
        // The pending values belong to one order. They are cleared whether or not the right let
        // them through, or the next order would take them up.
        t.checker.ClearPendingAttributes();
        EXPECT_FALSE(t.checker.m_attributesSet);
        EXPECT_TRUE(t.checker.m_locateBroker.isEmpty());
    }
}

TEST(OrderChecker, DestinationDiscretionPegSweepAndKeepOnBook)
{
    // The destination's record in short. The defaults stand for a destination that gives nothing,
    // so a row names only as many leading fields as it needs.
    struct Dest {
        double discretion = 0;
        bool allDiscretion = false;
        char pegType = 0;
        double pegOffset = 0;
        // A base price in brackets, to which the offset is added: "(20.5)" with 0.05 gives a limit
        // of 20.55. NONE means there is no base, and the offset alone then makes no price.
        const char* limitBase = "";
        double limitOffset = 0;
        bool sweep = false;
        bool keepOnBook = false;
    };
    struct Pending {
        bool set = false;
        double discretion = 0, pegDiff = 0, pegLimit = 0;
        char16_t instruction = 0;
    };
    // The In values are the order's own, the Out values what it holds afterwards. An order's own
    // value wins over the destination's, and so does the trader's pending one. Pegged orders take
    // the peg values but not the destination's discretion, and a market order takes no discretion
    // either.
    struct Case {
        const char* name;
        int priceType;
        const char* execIn;
        double discretionIn, pegDiffIn, limitIn;
        Dest dest;
        Pending pending;
        bool replace;
        const char* execOut;
        double discretionOut, pegDiffOut, limitOut;
    };
    // clang-format off
    const Case cases[] = {
        {"limit takes the destination's discretion", 5, "", 0, 0, 10, {0.05, true}, {}, false, "", 0.05, 0, 10},
        {"only when the destination gives it to all", 5, "", 0, 0, 10, {0.05, false}, {}, false, "", 0, 0, 10},
        {"an order's own discretion stays", 5, "", 0.02, 0, 10, {0.05, true}, {}, false, "", 0.02, 0, 10},
        {"a market order takes none", 1, "", 0, 0, 0, {0.05, true}, {}, false, "", 0, 0, 0},
        {"the attributes' discretion first", 5, "", 0, 0, 10, {0.05, true}, {true, 0.07}, false, "", 0.07, 0, 10},
        {"pegged takes the destination's peg", 14, "", 0, 0, 0,
         {0.05, true, 'P', 0.01, "(20.5)", 0.05}, {}, false, "P", 0, 0.01, 20.55},
        {"pegged keeps its own peg values", 14, "M", 0, 0.03, 21,
         {0, false, 'P', 0.01, "(20.5)", 0}, {}, false, "M", 0, 0.03, 21},
        {"a peg limit of NONE gives no price", 14, "", 0, 0, 0,
         {0, false, 'R', 0, "NONE", 0.05}, {}, false, "R", 0, 0, 0},
        {"pegged with attributes takes the pending values", 14, "", 0, 0, 0,
         {0, false, 'P', 0.01, "(20.5)", 0}, {true, 0.04, 0.02, 19, u'R'}, false, "R", 0.04, 0.02, 19},
        {"sweep reserve", 5, "", 0, 0, 10, {0, false, 0, 0, "", 0, true, false}, {}, false, "2", 0, 0, 10},
        {"keep on book", 5, "", 0, 0, 10, {0, false, 0, 0, "", 0, false, true}, {}, false, "6", 0, 0, 10},
        {"both after the order's own", 5, "G", 0, 0, 10,
         {0, false, 0, 0, "", 0, true, true}, {}, false, "G 2 6", 0, 0, 10},
        {"an order checked again keeps one of each", 5, "2 6", 0, 0, 10,
         {0, false, 0, 0, "", 0, true, true}, {}, false, "2 6", 0, 0, 10},
        {"a replace takes nothing", 5, "", 0, 0, 10,
         {0.05, true, 0, 0, "", 0, true, true}, {}, true, "", 0, 0, 10},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Road t;
        CPropDestItemEx& dest = t.AddNsdq();
        dest.m_Discretion = k.dest.discretion;
        dest.m_AllDiscretion = k.dest.allDiscretion;
        dest.m_PegType = k.dest.pegType;
        dest.m_PegOffset = k.dest.pegOffset;
        dest.m_LimitBase = QString::fromLatin1(k.dest.limitBase);
        dest.m_LimitOffset = k.dest.limitOffset;
        dest.m_Sweep = k.dest.sweep;
        dest.m_PostNoPref = k.dest.keepOnBook;
        // Marks that there are pending values at all. The rows with false leave the other fields
        // at zero, so only the destination can change the order.
        t.checker.m_attributesSet = k.pending.set;
        t.checker.m_discretion = k.pending.discretion;
        t.checker.m_pegDiff = k.pending.pegDiff;
        t.checker.m_pegLimit = k.pending.pegLimit;
        t.checker.m_pegInstruction = k.pending.instruction;

        auto msg = t.Order('B', 100, k.limitIn);
        // The destination's record is for NSDQ and instrument E, and the order must match it to be
        // given the record's instructions.
        msg->m_Instrument = 'E';
        msg->m_PriceType = k.priceType;
        msg->m_ExecInst = QString::fromLatin1(k.execIn);
        msg->m_Discretion = k.discretionIn;
        msg->m_PegDiff = k.pegDiffIn;
        if (k.replace) msg->SetMsgReason(MsgReasons::Replace);
        t.checker.ApplyPendingAttributes(*msg);
        // The instructions are single codes parted by blanks, 2 for the sweep and 6 for keep on
        // book, put after the order's own: G becomes "G 2 6". A code already there is not added
        // again, so an order that passes here twice does not grow.
        EXPECT_EQ(msg->m_ExecInst, QString::fromLatin1(k.execOut));
        EXPECT_DOUBLE_EQ(msg->m_Discretion, k.discretionOut);
        EXPECT_DOUBLE_EQ(msg->m_PegDiff, k.pegDiffOut);
        EXPECT_DOUBLE_EQ(msg->m_LmtPrice, k.limitOut);
        t.checker.ClearPendingAttributes();
    }
}

// The minimum quantity: with the quantity chosen (the start) a pending -1 or a destination's -1 makes
// the order all or none and a number is taken; a window that clears the choice before it sends gets
// only the destination's number, and only on an order that is not all or none already. Either way
// the choice is set again, a pending quantity sets it first, and a frozen minimum leaves the order.
TEST(OrderChecker, TheMinimumQuantityFollowsWhetherItWasChosen)
{
    // A pending -2 means that no quantity was entered, -1 asks for all or none, and a number is
    // the minimum itself. All or none is written as G, which takes the place of the earlier
    // instruction, with the whole 500 as the minimum.
    struct Case {
        const char* name;
        bool chosen, frozen;
        qint32 pending, destMin;
        const char* execIn;
        qint32 minOut;
        const char* execOut;
    };
    // clang-format off
    const Case cases[] = {
        {"chosen: the destination's number", true, false, -2, 200, "", 200, ""},
        {"chosen: the destination's all or none", true, false, -2, -1, "2", 500, "G"},
        {"chosen: a pending all or none", true, false, -1, 200, "", 500, "G"},
        {"chosen: a pending number over the destination's", true, false, 300, 200, "", 300, ""},
        {"chosen: a destination without a minimum", true, false, -2, 0, "", 0, ""},
        {"not chosen: the destination's number", false, false, -2, 200, "", 200, ""},
        {"not chosen: an all-or-none order keeps its own", false, false, -2, 200, "G", 0, "G"},
        {"not chosen: the destination's all or none is not taken", false, false, -2, -1, "", 0, ""},
        {"a pending quantity makes it chosen", false, false, -1, 200, "", 500, "G"},
        {"frozen: nothing", true, true, -1, 200, "", 0, ""},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Road t;
        CPropDestItemEx& dest = t.AddNsdq();
        dest.m_MinQty = k.destMin;
        // Made after the road, so it runs before the road and its checker are taken down, and the
        // reference it holds is still good. It puts the three fields back to their starting
        // values.
        const ScopeExit restore([&t] {
            t.checker.m_minQtyChosen = true;
            t.checker.m_minQtyFrozen = false;
            t.checker.m_minQty = -2;
        });
        t.checker.m_minQtyChosen = k.chosen;
        t.checker.m_minQtyFrozen = k.frozen;
        t.checker.m_minQty = k.pending;
        auto msg = t.Order('B', 500);
        msg->m_Instrument = 'E';
        msg->m_ExecInst = QString::fromLatin1(k.execIn);
        t.checker.ApplyPendingAttributes(*msg);
        EXPECT_EQ(msg->m_MinQty, k.minOut);
        EXPECT_EQ(msg->m_ExecInst, QString::fromLatin1(k.execOut));
        // Only a frozen call may leave the choice as it was; any other call sets it again. So the
        // rows that begin with the choice cleared must end with it set.
        EXPECT_EQ(t.checker.m_minQtyChosen, k.chosen || !k.frozen);
    }
}

// Nothing here calls ApplyPendingAttributes: the send itself has to put the destination's
// instructions on the order. The table tests above would still pass if that call were lost from
// the send.
TEST(OrderChecker, TheDestinationsInstructionsGoOutWithTheOrder)
{
    Road t;
    CPropDestItemEx& dest = t.AddNsdq();
    dest.m_Sweep = true;
    dest.m_Discretion = 0.05;
    dest.m_AllDiscretion = true;
    auto msg = t.Order();
    ASSERT_FALSE(t.Send(*msg).isEmpty()) << t.ui.reports.join('\n').toStdString();
    EXPECT_EQ(msg->m_ExecInst, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(msg->m_Discretion, 0.05);
}

TEST(OrderChecker, AnOrderToSwipeStartsTheSwipeOfItsList)
{
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
    // The default swipe lists of the settings.
    class SwipeUi : public ScriptedUi {
    public:
        // The base dialogs hold settings as numbers only, so the names of the default lists need a
        // store of their own.
        QString ReadSettingText(const QString& section, const QString& key) override
        {
            return texts.value(section + '/' + key);
        }
        QHash<QString, QString> texts;
    };
    struct Case {
        const char* name;
        bool right;
        char instrument;
        const char* list;
        double thru;
        int priceType;
        const char* refusal;   // empty: not refused
        const char* swipeList; // the list of the swipe started; empty: none started
    };
    // clang-format off
    const Case cases[] = {
        {"without the right the order goes out as it is", false, 'E', "", 0.05, 5, "", ""},
        {"no thru price", true, 'E', "FAST", 0, 1, "Invalid Smart Swipe thru price.", ""},
        {"a thru delta of 0 on a limit order", true, 'E', "FAST", 0, 5, "", "FAST"},
        {"an unknown list", true, 'E', "NOPE", 0.05, 5, "Invalid Smart Swipe list (NOPE).", ""},
        {"the equity default", true, 'E', "", 0.05, 5, "", "FAST"},
        {"the options default", true, 'O', "", 0.05, 5, "", "OPTL"},
        {"an equity list is not an options list", true, 'O', "FAST", 0.05, 5, "Invalid Smart Swipe list (FAST).", ""},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Road t;
        SwipeUi ui;
        ui.texts["OES-Misc/DefSwipe"] = "FAST";
        ui.texts["OES-Misc/DefSwipeOpt"] = "OPTL";
        // Takes the place of the road's own dialogs, so reports land in this ui and t.ui stays
        // empty. It is destroyed before the road, whose hooks then only set the pointer to null
        // and do not use it.
        t.checker.SetUi(&ui);
        t.host.texts["FAST"] = "NSDQ,ARCA";
        // An options list is stored under its name with _^ after it. That is why FAST, stored
        // without it, is found for an equity order and refused for an option.
        t.host.texts["OPTL_^"] = "CBOE";
        if (k.right) t.g.m_stationCfg.m_features[0] = 0x20000;
        // The thru price travels in the order's limit field. A 0 there is refused with price type
        // 1, but on a limit order it is a valid delta and the swipe starts.
        auto msg = t.Order('B', 100, k.thru);
        msg->m_Instrument = k.instrument;
        msg->m_PriceType = k.priceType;
        msg->m_Dest = "SWIPE";
        msg->m_ExecBroker = QString::fromLatin1(k.list);
        const QString result = t.checker.SendOrderMessage(*msg, nullptr, &t.window, true);
        // The id is taken off the message on each of the ways out, refused, sent or handed to a
        // swipe; the result is the only place to read it.
        EXPECT_TRUE(msg->m_TempId.isEmpty());
        if (*k.refusal) {
            EXPECT_TRUE(result.isEmpty());
            EXPECT_EQ(ui.ReportHeads(), QStringList{CGlobal::GetProductTitle() + "|" + k.refusal});
            EXPECT_TRUE(t.sink.sent.isEmpty());
            EXPECT_TRUE(t.cache().m_swipeOrders.empty());
            continue;
        }
        ASSERT_FALSE(result.isEmpty());
        EXPECT_TRUE(ui.reports.isEmpty());
        // Without the right the destination SWIPE has no special meaning: the order goes through
        // the sink under the id returned, and no swipe is kept.
        if (!*k.swipeList) {
            EXPECT_EQ(t.sink.sent, QStringList{result});
            EXPECT_TRUE(t.cache().m_swipeOrders.empty());
            continue;
        }
        // The swipe takes the order over: it waits for its market data, nothing is sent yet.
        EXPECT_TRUE(t.sink.sent.isEmpty());
        // The swipe is kept under the id that was returned to the caller. Its list name is the one
        // settled on, so an order that named none shows the default of its instrument.
        const CSwipeOrder* swipe = t.cache().FindSwipeOrder(result);
        ASSERT_TRUE(swipe);
        EXPECT_EQ(swipe->m_ExecBroker, QString::fromLatin1(k.swipeList));
        EXPECT_EQ(swipe->m_Qty, 100);
        EXPECT_EQ(swipe->m_Instrument, k.instrument);
    }
}

// With this right set, a market order on a quote that has neither a last nor a close price is
// refused, while one with its own limit of 10 goes. Bid and ask are there in both runs and do not
// help the market order.
TEST(OrderChecker, PriceWithoutLastOrClose)
{
    for (const double limit : {0.0, 10.0}) {
        Road t;
        t.g.m_stationCfg.m_features[1] = 0x2000;
        t.Quote("IBM", 9.9, 10.1, 0)->m_ClosePrice = 0;
        auto msg = t.Order('B', 100, limit);
        msg->m_PriceType = limit > 0 ? 5 : 1;
        EXPECT_EQ(t.Send(*msg).isEmpty(), limit == 0) << limit;
        if (limit == 0) {
            // value(0) gives an empty text when there is no report, where [0] would read past the
            // end. A missing report thus fails the comparison and the test goes on.
            EXPECT_EQ(t.ui.reports.value(0).section('|', 0, 1),
                      QString("Quote Missing Last/Close Prices|Quote for this symbol does not have a Last or Close price."));
        }
    }
}

TEST(OrderChecker, OrderMonitorsHearOfASentOrder)
{
    Road t;
    TestReceiver monitor{8, 156};
    // Both windows are open to the host, but only the monitor may hear of the order, and only
    // once. The window that sent it has the result and gets no message.
    t.host.windows = {&t.window, &monitor};
    auto msg = t.Order();
    ASSERT_FALSE(t.Send(*msg).isEmpty());
    ASSERT_EQ(monitor.messages.size(), 1u);
    EXPECT_EQ(monitor.messages[0].type, MsgTypes::OrderUpdateMsg);
    EXPECT_TRUE(t.window.messages.empty());
}

// A short sale of an account that needs a locate asks for one; without a window layer to
// answer it the order stays home. An order carrying its locate, or another account's, goes.
TEST(OrderChecker, ShortSaleOfALocateAccountAsksForTheLocate)
{
    struct {
        const char* what;
        qint32 accountFlags;
        bool carriesLocate;
        bool sent;
    } cases[] = {
        {"locate account, no locate: asked, not answered", 0x1000, false, false},
        {"locate account, locate carried", 0x1000, true, true},
        {"other account", 0, false, true},
    };
    for (const auto& c : cases) {
        Road t;
        t.cache().FindAccount(QStringLiteral("A1"))->m_Flags = c.accountFlags;
        auto msg = t.Order('T');
        // A carried locate is the broker together with the flag 0x2, the same pair that
        // ApplyPendingAttributes puts on an order.
        if (c.carriesLocate) {
            msg->m_LocateBroker = "GS";
            msg->m_OrderFlags |= 0x2;
        }
        EXPECT_EQ(!t.Send(*msg).isEmpty(), c.sent) << c.what;
        EXPECT_EQ(t.sink.sent.size(), c.sent ? 1 : 0) << c.what;
    }
}

namespace {

// A refusal reaches the trader in the language shown; a client program gets the English texts it
// reads as codes.
TEST(OrderCheckReports, TheTraderReadsTheRefusalInTheLanguageAClientInEnglish)
{
    CoreFixture fx;
    COrderCheckHostUi ui(fx.g);
    // Made before the Chinese texts are loaded, so the English ones come back however the test
    // ends, also when an assert leaves it early. The tests that follow compare with English texts.
    struct Restore {
        ~Restore() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    } restore;
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_CHI")));
    SocketPair client;
    // The account checks' texts and the central path's own, one with a number in it.
    const struct {
        const char *text, *title, *chineseText, *chineseTitle;
    } cases[] = {
        {"Account not enabled for this contract.", "Restricted Contract", "账户未开通此合约。", "受限合约"},
        {"Trader Not Enabled For GTC/GTX Orders", "Orvix", "交易员未开通 GTC/GTX 订单", "Orvix"},
        {"Trader Not Enabled For OPG Orders", "Orvix", "交易员未开通开盘订单", "Orvix"},
        {"Order quantity is not a multiple of the symbol's board lot (500).", "Invalid Order Quantity",
         "订单数量不是该代码每手股数 (500) 的整数倍。", "订单数量无效"},
        {"This account is allowed to close positions and cancel orders only.", "Account Status Violation",
         "此账户只允许平仓和撤单。", "账户状态违规"},
        {"Order quantity is not a multiple of the symbol's board lot (5x).", "Invalid Tif",
         "Order quantity is not a multiple of the symbol's board lot (5x).", "有效期无效"},
    };
    for (const auto& c : cases)
        for (CDataSocket* to : {static_cast<CDataSocket*>(nullptr), client.raw}) {
            SCOPED_TRACE(std::string(c.text) + (to ? " to a client" : " to the trader"));
            // Each report must be the only notice, so those of the round before are dropped;
            // otherwise the count below would fail and index 0 would be an old one.
            fx.host.notices.clear();
            ui.ShowReport(to, nullptr, QString::fromUtf8(c.text), QStringLiteral("BUY 1 ESZ6"),
                          QString::fromUtf8(c.title));
            ASSERT_EQ(fx.host.notices.size(), 1u);
            EXPECT_EQ(fx.host.notices[0].title, QString::fromUtf8(to ? c.title : c.chineseTitle));
            EXPECT_EQ(fx.host.notices[0].heading, QString::fromUtf8(to ? c.text : c.chineseText));
            // The order line is the same for the trader and a client: only the title and the
            // reason depend on who reads them.
            EXPECT_EQ(fx.host.notices[0].text, QStringLiteral("BUY 1 ESZ6"));
        }
}

// The session log is the trader's: a refusal's reason is written in the language shown, the figures
// in it as they are.
TEST(OrderCheckReports, TheSessionLogWritesTheRefusalInTheLanguage)
{
    struct Restore {
        ~Restore() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    } restore;
    const struct {
        const char* what;
        std::function<void(COrderMsg&)> edit;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"no time in force", [](COrderMsg& m) { m.m_Tif = 0; }, "Invalid Tif", "有效期无效"},
        {"GTC without the right", [](COrderMsg& m) { m.m_Tif = 'G'; }, "Trader Not Enabled For GTC/GTX Orders",
         "交易员未开通 GTC/GTX 订单"},
        {"off the price tick",
         [](COrderMsg& m) {
             // 5.345 lies between the ticks 5.34 and 5.35 of a 0.01 step, so it is refused; the
             // step is shown in the reason and must be the same in both languages.
             m.m_Sym = "5.HK";
             m.m_LmtPrice = 5.345;
         },
         "Order price is not a multiple of the symbol's price tick (0.01).",
         "订单价格不是该代码最小价格变动 (0.01) 的整数倍。"},
    };
    for (bool chinese : {false, true})
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (chinese ? " in Chinese" : " in English"));
            ASSERT_TRUE(
                LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + (chinese ? "/OrvixRes_CHI" : "/OrvixRes_ENG")));
            Road t;
            t.Quote(QStringLiteral("5.HK"), 5.3, 5.4, 5.35, 5.35);
            QStringList log;
            // The hook writes to the list above it, which is declared first and so outlives it.
            const ScopedLogSink logHook(t.g, [&](const QString& line) { log << line; });
            auto msg = t.Order();
            k.edit(*msg);
            EXPECT_TRUE(t.Send(*msg).isEmpty());
            const QStringList refused = log.filter(QStringLiteral("Order refused("));
            ASSERT_EQ(refused.size(), 1) << log.join(u'\n').toStdString();
            // The closing bracket and colon are part of the comparison, so the reason must be
            // whole, with nothing added after it.
            EXPECT_TRUE(refused[0].startsWith(
                QStringLiteral("Order refused(%1): ").arg(QString::fromUtf8(chinese ? k.chinese : k.english))))
                << refused[0].toStdString();
        }
}


// The log's line of a sent order names its price words in the language shown, as the refusals do.
TEST(OrderChecker, TheSentOrdersLogLineShowsItsPriceWordsInTheLanguage)
{
    struct Restore {
        ~Restore() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    } restore;
    const struct {
        int priceType;
        double limit;
        const char* english;
        const char* chinese;
    } cases[] = {
        {PriceTypes::Mkt, 0, "MKT", "市价"},
        {PriceTypes::MktClo, 0, "MKT CLO", "收盘市价"},
    };
    for (bool chinese : {false, true})
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.english) + (chinese ? " in Chinese" : " in English"));
            ASSERT_TRUE(
                LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + (chinese ? "/OrvixRes_CHI" : "/OrvixRes_ENG")));
            Road t;
            QStringList log;
            const ScopedLogSink logHook(t.g, [&](const QString& line) { log << line; });
            // Without this right the market-on-close row would be refused and there would be no
            // "Order sent" line to read.
            t.g.m_stationCfg.m_features[2] = 0x40000; // closing orders
            auto msg = t.Order('B', 100, k.limit);
            msg->m_PriceType = k.priceType;
            EXPECT_FALSE(t.Send(*msg).isEmpty());
            const QStringList sent = log.filter(QStringLiteral("Order sent("));
            ASSERT_EQ(sent.size(), 1) << log.join(u'\n').toStdString();
            const QString price = QString::fromUtf8(chinese ? k.chinese : k.english);
            // The blanks on both sides hold the price word to its place, straight after the
            // symbol, and keep it from matching as the start of a longer word.
            EXPECT_TRUE(sent[0].contains(QStringLiteral(" 100 IBM %1 ").arg(price))) << sent[0].toStdString();
        }
}

} // namespace

namespace {

// The price words of an order's price text in the language shown; the numbers as they are; in
// English the text itself.
TEST(ShownPriceWords, TheWordsInTheLanguageTheNumbersAsTheyAre)
{
    struct Restore {
        ~Restore() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    } restore;
    // A null Chinese text means the exact words are not fixed here: the test then asks only that
    // no English price word is left. The numbers and the empty text must come back unchanged.
    const struct {
        const char* text;
        const char* chinese;
    } cases[] = {
        {"MKT", "市价"},      {"25.5", "25.5"}, {"MKT CLO", nullptr}, {"25.5 STP", nullptr}, {"25.5 S-STP 26", nullptr},
        {"PEG MKT", nullptr}, {"", ""},
    };
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(
            LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + (chinese ? "/OrvixRes_CHI" : "/OrvixRes_ENG")));
        for (const auto& c : cases) {
            const QString text = QString::fromUtf8(c.text);
            const QString shown = ShownPriceWords(text);
            if (!chinese)
                EXPECT_EQ(shown, text) << c.text;
            else if (c.chinese)
                EXPECT_EQ(shown, QString::fromUtf8(c.chinese)) << c.text;
            else
                EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("MKT|STP|CLO|PEG")))) << c.text;
            // Done in both languages: what is shown must lead back to the same code, so no two
            // codes may share their shown words.
            EXPECT_EQ(PriceCodeOfShown(shown), text) << "read back: " << c.text;
        }
    }
    // A price word is turned only as a whole word.
    EXPECT_EQ(ShownPriceWords(QStringLiteral("MKTX")), QStringLiteral("MKTX"));
}

} // namespace

namespace {

// The options orders' "Covered" setting holds the word of the language it was read in, or the stored
// English word: either one is covered, "Uncovered" in either language is not.
TEST(CoveredSetting, TheWordInEitherLanguage)
{
    struct Restore {
        ~Restore() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    } restore;
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(
            LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + (chinese ? "/OrvixRes_CHI" : "/OrvixRes_ENG")));
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        EXPECT_TRUE(IsCoveredSetting(QStringLiteral("Covered")));
        // The Chinese word counts only while the Chinese texts are loaded, whereas the stored
        // English word counts in either language.
        EXPECT_EQ(IsCoveredSetting(QStringLiteral("有担保")), chinese);
        // The whole word is compared, with its case: "Uncovered" does not pass for the word inside
        // it, nor does "covered" with a small letter, and an empty setting is not covered.
        for (const char* no : {"Uncovered", "无担保", "", "covered"})
            EXPECT_FALSE(IsCoveredSetting(QString::fromUtf8(no))) << no;
    }
}

} // namespace
