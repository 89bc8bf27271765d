// The sale position rules on the order road: each enforcement value for sells and short sales,
// group positions, splits, the short-price rule, open sells, the cancels that make room, and
// the reads that a question's nested dispatch may make stale.
#include <gtest/gtest.h>

#include "OrderSaleTestRoad.h"

namespace {
// Each caption names the rule that was broken, not the side that was sent: a sell that would end
// short gets the short one, a short sale while long the long one.
const char* const kLongRules = "Long Sale Position Rules Violation";
const char* const kShortRules = "Short Sale Position Rules Violation";
} // namespace

// Sells ('S', 'P') are judged by the short-sale enforcement and short sales ('T', 'E') by the
// long-sale one. Each row has a road of its own, so nothing carries over to the next.
TEST(OrderSaleRules, EachEnforcementOfSellsAndShortSales)
{
    struct {
        const char* what;
        char side;
        int position, qty;
        // -1 leaves a rule unset. In these rows 0 lets the order through, 2 refuses it and 3
        // splits it or changes its side, but asking the trader is 1 for sells and 4 for short
        // sales, so the two scales can't be swapped. A sell with its rule unset is asked about as
        // well.
        int shortEnforcement, longEnforcement;
        int answer; // the trader's choice when asked: 1 Send Order, 2 Cancel Order
        const char* parts;  // what went out, "" none
        const char* dialog; // "strict|caption" or "ask|caption", null none
    } cases[] = {
        {"sell, rules off", 'S', 300, 500, 0, -1, 2, "S500", nullptr},
        {"sell within the long", 'S', 600, 500, 2, -1, 2, "S500", nullptr},
        {"sell past the long, refused", 'S', 300, 500, 2, -1, 2, "", "strict|Short Sale Position Rules Violation"},
        {"sell past the long, split", 'S', 300, 500, 3, -1, 2, "S300,T200", nullptr},
        {"sell without a long becomes short", 'S', 0, 100, 3, -1, 2, "T100", nullptr},
        {"sell past the long, trader sends", 'S', 300, 500, 1, -1, 1, "S500", "ask|Short Sale Position Rules Violation"},
        {"sell past the long, trader cancels", 'S', 300, 500, 1, -1, 2, "", "ask|Short Sale Position Rules Violation"},
        {"sell, unset rule asks", 'P', 0, 100, -1, -1, 2, "", "ask|Short Sale Position Rules Violation"},
        {"short, rules off", 'T', 500, 300, -1, 0, 2, "T300", nullptr},
        {"short without a long", 'T', 0, 300, -1, 2, 2, "T300", nullptr},
        {"short while long, refused", 'T', 500, 300, -1, 2, 2, "", "strict|Long Sale Position Rules Violation"},
        {"short within the long becomes a sale", 'T', 500, 300, -1, 3, 2, "S300", nullptr},
        {"short past the long, split", 'E', 300, 500, -1, 3, 2, "S300,T200", nullptr},
        {"short while long, trader sends", 'T', 500, 300, -1, 4, 1, "T300", "ask|Long Sale Position Rules Violation"},
        {"short while long, trader cancels", 'T', 500, 300, -1, 4, 2, "", "ask|Long Sale Position Rules Violation"},
    };
    for (const auto& k : cases) {
        SaleRoad t;
        t.A1().m_ShortSaleEnforcement = k.shortEnforcement;
        t.A1().m_LongSaleEnforcement = k.longEnforcement;
        t.ui.rulesAnswer = k.answer;
        // A zero is not filed, so the flat rows run with no position record at all.
        if (k.position) t.Position("A1", "IBM", k.position);
        auto msg = SaleRoad::Order(k.side, k.qty);
        const QString result = t.Send(*msg);
        EXPECT_EQ(t.sink.parts.join(','), QString(k.parts)) << k.what;
        // A split reports success: the caller gets the result of the parts that went out.
        EXPECT_EQ(result.isEmpty(), QString(k.parts).isEmpty()) << k.what;
        if (!k.dialog) {
            EXPECT_TRUE(t.ui.dialogs.isEmpty()) << k.what << t.ui.dialogs.join(';').toStdString();
            continue;
        }
        ASSERT_EQ(t.ui.dialogs.size(), 1) << k.what;
        EXPECT_TRUE(t.ui.dialogs[0].startsWith(QString(k.dialog) + '|')) << k.what << t.ui.dialogs[0].toStdString();
        EXPECT_TRUE(t.ui.dialogs[0].endsWith(t.checker.DescribeOrder(*msg))) << k.what;
    }
}

// With 300 long and 500 sold, the long part is 300 and the rest, 500 - 300 = 200, goes short. The
// caller gets one id for the two orders.
TEST(OrderSaleRules, SplitPartsAreNewOrdersOfTheirOwn)
{
    SaleRoad t;
    t.A1().m_ShortSaleEnforcement = 3;
    t.Position("A1", "IBM", 300);
    auto msg = SaleRoad::Order('S', 500);
    const QString result = t.Send(*msg);
    ASSERT_EQ(t.sink.parts, QStringList({"S300", "T200"}));
    EXPECT_TRUE(result.startsWith(QStringLiteral("TRADER1-")));
    EXPECT_TRUE(result.endsWith(QStringLiteral("-0"))); // the long part's id, the first one made
    EXPECT_TRUE(t.ui.reports.isEmpty());
}

TEST(OrderSaleRules, SplitReplaceKeepsTheReplaceForTheLongPart)
{
    struct {
        // In both rows the long part comes to 500 + 300 - 500 = 300. The first row's old quantity
        // is 100, so S300 goes out as the replace. The second row is an increase whose old
        // quantity is already 300, so nothing changes for the long part and just the new T200
        // goes.
        bool qtyIncrease;
        int oldQty;
        const char* parts;
    } cases[] = {{false, 100, "S300,T200"}, {true, 300, "T200"}};
    for (const auto& k : cases) {
        SaleRoad t;
        t.g.m_stationCfg.m_features[3] = 0x40000000; // order change
        t.A1().m_ShortSaleEnforcement = 3;
        t.Position("A1", "IBM", 300);
        t.OpenOrder(21, 'S', k.oldQty, 10.0);
        // The open sell raised to 500: the replace keeps 300 long (Qty + 300 - leaves), a new
        // short sale takes the rest; a quantity increase that leaves the old quantity is not sent.
        auto msg = SaleRoad::Order('S', 500);
        msg->SetMsgReason(MsgReasons::Replace);
        if (k.qtyIncrease) msg->AddMsgReason(MsgReasons::QtyIncrease);
        msg->m_RecordId = 21;
        msg->m_OldQty = k.oldQty;
        msg->m_OldAcct = "A1";
        msg->m_LvsQty = 500;
        EXPECT_FALSE(t.Send(*msg).isEmpty()) << k.qtyIncrease;
        EXPECT_EQ(t.sink.parts.join(','), QString(k.parts)) << k.qtyIncrease;
    }
}

// The group's long is A1's 200 plus A2's 100, so an order in one account is measured against 300:
// a sell of 500 splits there, and a short sale of 200 fits within it and goes out as S200. The
// test sets no enforcement value, just the flag on A1.
TEST(OrderSaleRules, GroupPositions)
{
    struct {
        char side;
        int qty;
        const char* parts;
    } cases[] = {
        {'S', 500, "S300,T200"}, {'S', 300, "S300"}, {'T', 200, "S200"}, {'E', 500, "S300,T200"},
    };
    for (const auto& k : cases) {
        SaleRoad t;
        t.Account("A1", "GRP").m_Flags3 = 0x8000;
        t.Account("A2", "GRP");
        t.Position("A1", "IBM", 200);
        t.Position("A2", "IBM", 100);
        auto msg = SaleRoad::Order(k.side, k.qty);
        EXPECT_FALSE(t.Send(*msg).isEmpty()) << k.side << k.qty;
        EXPECT_EQ(t.sink.parts.join(','), QString(k.parts)) << k.side << k.qty;
        EXPECT_TRUE(t.ui.dialogs.isEmpty());
    }
    // With nothing held in the group, a sell has no long part and goes out whole as a short sale.
    SaleRoad flat;
    flat.Account("A1", "GRP").m_Flags3 = 0x8000;
    auto sell = SaleRoad::Order('S', 100);
    EXPECT_FALSE(flat.Send(*sell).isEmpty());
    EXPECT_EQ(flat.sink.parts, QStringList{"T100"});
}

TEST(OrderSaleRules, SwipeCannotBeSplit)
{
    SaleRoad t;
    t.A1().m_ShortSaleEnforcement = 3;
    t.Position("A1", "IBM", 300);
    auto msg = SaleRoad::Order('S', 500);
    msg->m_Dest = "SWIPE";
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    EXPECT_TRUE(t.sink.parts.isEmpty());
    ASSERT_EQ(t.ui.dialogs.size(), 1);
    EXPECT_TRUE(t.ui.dialogs[0].startsWith(QString("strict|") + kShortRules));
}

// While there is a long position, a short sale may not be priced below the account's open sell:
// 10.00 against 10.05 fails, 10.05 and 10.10 pass, and the order with no price fails too. The
// second argument is the long position; with 0 each row passes.
TEST(OrderSaleRules, ShortPriceRule)
{
    struct {
        double shortPrice, sellPrice;
        bool passes;
    } cases[] = {{10.00, 10.05, false}, {10.05, 10.05, true}, {10.10, 10.05, true}, {0, 10.05, false}};
    for (const auto& k : cases) {
        SaleRoad t;
        t.OpenOrder(31, 'S', 100, k.sellPrice);
        // Its 20.00 lies above each short price in the table, so counting it would fail the rows
        // that should pass.
        t.OpenOrder(32, 'S', 100, 20.0, "IBM", "OTHER"); // another account's sell does not count
        auto msg = SaleRoad::Order('T', 300, k.shortPrice);
        if (k.shortPrice == 0) msg->m_PriceType = 1;
        EXPECT_EQ(t.checker.CanShortAtPrice(*msg, 100), k.passes) << k.shortPrice;
        EXPECT_TRUE(t.checker.CanShortAtPrice(*msg, 0)) << "no long position";
    }
    // On the road (Flags 0x4): the short sale under the open sell is refused with the long-sale rules.
    SaleRoad t;
    t.A1().m_Flags = 0x4;
    t.A1().m_LongSaleEnforcement = 3;
    t.Position("A1", "IBM", 100);
    t.OpenOrder(31, 'S', 100, 10.05);
    auto low = SaleRoad::Order('T', 300, 10.00);
    EXPECT_TRUE(t.Send(*low).isEmpty());
    EXPECT_TRUE(t.sink.parts.isEmpty());
    ASSERT_EQ(t.ui.dialogs.size(), 1);
    EXPECT_TRUE(t.ui.dialogs[0].startsWith(QString("strict|") + kLongRules));
    // An equal price passes. The open sell of 100 already uses up the 100 long, so no long part is
    // left to split off and all 300 go short.
    auto level = SaleRoad::Order('T', 300, 10.05);
    EXPECT_FALSE(t.Send(*level).isEmpty());
    EXPECT_EQ(t.sink.parts, QStringList{"T300"});
}

// Here the long part leaves first and the short rest is judged after it. At 10.00, under the open
// sell at 10.05, the rest breaks the price rule, yet the caller still gets a result because S300
// has gone out. The dialog tells of the refused 500 - 300 = 200, not of the order as entered.
TEST(OrderSaleRules, InPlaceSplitSendsTheLongPartAtOnce)
{
    SaleRoad t;
    t.A1().m_Flags = 0x4 | 0x20;
    t.A1().m_LongSaleEnforcement = 3;
    t.Position("A1", "IBM", 400);
    t.OpenOrder(31, 'S', 100, 10.05);
    auto msg = SaleRoad::Order('T', 500, 10.00);
    // 400 long less the open sell of 100: 300 go as a long sale, the short rest is refused.
    EXPECT_FALSE(t.Send(*msg).isEmpty());
    EXPECT_EQ(t.sink.parts, QStringList{"S300"});
    ASSERT_EQ(t.ui.dialogs.size(), 1);
    EXPECT_TRUE(t.ui.dialogs[0].contains(QStringLiteral(" 200 IBM ")));
}

// The question needs both the setting and an open sell; with one alone the order goes unasked,
// whatever answer is scripted. The 1000 long covers the open 100 and the new 100, so the position
// rules don't get in the way.
TEST(OrderSaleRules, OpenSellsConfirmation)
{
    struct {
        bool box, openSell, answer;
        bool asked, sent;
    } cases[] = {
        {false, true, false, false, true},
        {true, false, false, false, true},
        {true, true, false, true, false},
        {true, true, true, true, true},
    };
    for (const auto& k : cases) {
        SaleRoad t;
        t.ui.settings["OES-Misc/OpenSellsBox"] = k.box;
        t.ui.openSellsAnswer = k.answer;
        t.Position("A1", "IBM", 1000);
        if (k.openSell) t.OpenOrder(41, 'S', 100, 10.0);
        auto msg = SaleRoad::Order('S', 100);
        EXPECT_EQ(!t.Send(*msg).isEmpty(), k.sent);
        ASSERT_EQ(t.ui.openSells.size(), k.asked ? 1 : 0);
        if (k.asked) {
            EXPECT_EQ(t.ui.openSells[0], QStringLiteral("There are one or more open sell long orders in IBM (A1).  "
                                                        "Continue with the following order?"));
        }
    }
}

// Of the 500 long, the open sell takes 300 and the open short sale 200, unless the flags let them
// be cancelled. Freeing the sell alone leaves 500 - 200 = 300 and freeing the short alone 500 -
// 300 = 200, both too few for a sale of 500. With both freed the full 500 is there.
TEST(OrderSaleRules, MakingRoomCancelsOnlyOnceTheSaleWentOut)
{
    struct {
        const char* what;
        // 0x4000000 gives up the open sells, 0x400000 the open short sales, and 0x4400000 is the
        // two together.
        qint32 flags2;
        bool openShort, sendWorks, sent;
        std::vector<qint32> cancelled;
    } cases[] = {
        {"open sells", 0x4000000, false, true, true, {51}},
        {"open sells, the short sale still counts: refused", 0x4000000, true, true, false, {}},
        {"open short sales, the sell still counts: refused", 0x400000, true, true, false, {}},
        {"both", 0x4400000, true, true, true, {51, 52}},
        {"the sale did not go out", 0x4400000, true, false, false, {}},
    };
    for (const auto& k : cases) {
        SaleRoad t;
        t.A1().m_Flags = 0x4;
        t.A1().m_Flags2 = k.flags2;
        t.A1().m_ShortSaleEnforcement = 2;
        t.Position("A1", "IBM", 500);
        t.OpenOrder(51, 'S', 300, 10.0);
        if (k.openShort) t.OpenOrder(52, 'T', 200, 10.0);
        t.OpenOrder(53, 'B', 100, 9.0);
        t.sink.works = k.sendWorks;
        // What setup may have sent is read and dropped, so the cancels gathered below belong to
        // this sale.
        t.server.Sent(MsgTypes::OrderMsg);
        auto msg = SaleRoad::Order('S', 500);
        const QString result = t.Send(*msg);
        EXPECT_EQ(result.isEmpty(), !k.sent) << k.what;
        std::vector<qint32> cancels = t.Cancels();
        std::sort(cancels.begin(), cancels.end());
        EXPECT_EQ(cancels, k.cancelled) << k.what;
    }
}

// The flag would let order 51 be cancelled, but the cancel has to wait for the sale; otherwise the
// trader would lose the open sell and get nothing for it.
TEST(OrderSaleRules, RefusedSaleCancelsNothing)
{
    SaleRoad t;
    t.A1().m_Flags2 = 0x4000000;
    t.A1().m_ShortSaleEnforcement = 3;
    t.Position("A1", "IBM", 300);
    t.OpenOrder(51, 'S', 300, 10.0);
    auto msg = SaleRoad::Order('S', 500);
    msg->m_Dest = "SWIPE"; // a split that cannot be made
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    EXPECT_TRUE(t.Cancels().empty());
}

// A list of ids can go stale between picking and cancelling. Of the three, 51 has just filled and
// 99 was never there, so one cancel goes out and the count returned is 1, not the length of the
// list.
TEST(OrderSaleRules, PickedOrderFilledMeanwhileIsNotCancelled)
{
    SaleRoad t;
    t.OpenOrder(51, 'S', 300, 10.0);
    t.OpenOrder(52, 'S', 300, 10.0);
    t.server.Sent(MsgTypes::OrderMsg);
    // Filled after it was picked: it has left the open orders.
    COrderUpdateMsg fill;
    fill.m_RecordId = 51;
    fill.m_Sym = "IBM";
    fill.m_Side = 'S';
    fill.m_Acct = "A1";
    fill.m_Qty = 300;
    fill.m_LvsQty = 0;
    fill.m_Action = 'C';
    t.cache().UpdateOrder(fill, 'E');
    EXPECT_EQ(t.cache().CancelOrdersById({51, 52, 99}, 'E'), 1);
    EXPECT_EQ(t.Cancels(), std::vector<qint32>{52});
}

// The scripted answer stays yes, so it is the missing account that stops the order. An account
// pointer held from before the question would dangle after the clear, so the account has to be
// looked up again once the answer is in.
TEST(OrderSaleRules, AccountGoneDuringTheQuestion)
{
    SaleRoad t;
    t.ui.settings["OES-Misc/OpenSellsBox"] = 1;
    t.Position("A1", "IBM", 1000);
    t.OpenOrder(41, 'S', 100, 10.0);
    t.ui.onQuestion = [&] { t.cache().m_accounts.clear(); };
    auto msg = SaleRoad::Order('S', 100);
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    EXPECT_TRUE(t.sink.parts.isEmpty());
}

TEST(OrderSaleRules, TheTraderSendsAfterTheQuestionWithTheAccountReadAgain)
{
    SaleRoad t;
    t.A1().m_ShortSaleEnforcement = 1;
    t.ui.rulesAnswer = 1;
    t.Position("A1", "IBM", 100);
    // The account list comes again while the question is up.
    t.ui.onQuestion = [&] {
        // The old item is destroyed and a new A1 takes its place, without the enforcement set
        // above. The trader's answer still holds and the order goes out whole.
        t.cache().m_accounts.clear();
        t.Account("A1");
    };
    auto msg = SaleRoad::Order('S', 500);
    EXPECT_FALSE(t.Send(*msg).isEmpty());
    EXPECT_EQ(t.sink.parts, QStringList{"S500"});
}

// The account is flat and refuses to go short, so an empty result means the rule was applied. The
// .LN symbol goes out unchecked, while .TO and .TV are held to the rule like a symbol with no
// suffix.
TEST(OrderSaleRules, MarketSuffixes)
{
    struct {
        const char* sym;
        bool checked;
    } cases[] = {{"IBM", true}, {"BP.LN", false}, {"RY.TO", true}, {"AB.TV", true}};
    for (const auto& k : cases) {
        SaleRoad t;
        t.A1().m_ShortSaleEnforcement = 2;
        auto msg = SaleRoad::Order('S', 100, 10.0, k.sym);
        EXPECT_EQ(t.Send(*msg).isEmpty(), k.checked) << k.sym;
    }
}

// Box, beep and sound are separate settings. A sound with no file falls back to the beep, as in
// the third row; the last row has a file, so its one beep comes from the beep setting.
TEST(OrderSaleRules, RejectFeedback)
{
    struct {
        int box, beep, sound;
        const char* file;
        int dialogs, beeps;
        const char* played;
    } cases[] = {
        {1, 0, 0, "", 1, 0, ""},
        {0, 1, 0, "", 0, 1, ""},
        {1, 0, 1, "", 1, 1, ""},
        {1, 1, 1, "/tmp/reject.wav", 1, 1, "/tmp/reject.wav"},
    };
    for (const auto& k : cases) {
        SaleRoad t;
        t.ui.settings["OES-Misc/RejectBox"] = k.box;
        t.ui.settings["General/RejectBeep"] = k.beep;
        t.ui.settings["General/RejectSound"] = k.sound;
        t.ui.texts["General/RejectWavFile"] = k.file;
        auto msg = SaleRoad::Order('S', 100);
        const int result = t.checker.ShowPositionRulesViolation(*msg, nullptr, true, true, &t.window);
        EXPECT_EQ(result, k.dialogs ? 1 : 0);
        EXPECT_EQ(t.ui.dialogs.size(), k.dialogs);
        EXPECT_EQ(t.ui.beeps, k.beeps);
        EXPECT_EQ(t.ui.sounds.join(','), QString(k.played));
    }
}

// Enforcement 3 splits the same order when it comes with a window. Here it is refused whole, not
// even the 300 that are long going out.
TEST(OrderSaleRules, RefusedWithoutAWindowSilently)
{
    SaleRoad t;
    t.A1().m_ShortSaleEnforcement = 3;
    t.Position("A1", "IBM", 300);
    auto msg = SaleRoad::Order('S', 500);
    // The cache's own order (no window, no local program) cannot be split.
    EXPECT_TRUE(t.checker.CheckAndSendOrder(*msg, nullptr, nullptr).isEmpty());
    EXPECT_TRUE(t.sink.parts.isEmpty());
    EXPECT_TRUE(t.ui.dialogs.isEmpty());
}

// The restricted codes have a gap, so a plain range test from 2 to 5 would fail at 4. The loop
// also runs past both ends, from -1 to 7.
TEST(OrderSaleRules, ShortSaleRestrictionCodes)
{
    for (int code = -1; code <= 7; ++code)
        EXPECT_EQ(COrderChecker::IsShortSaleRestricted(code), code == 2 || code == 3 || code == 5) << code;
}
