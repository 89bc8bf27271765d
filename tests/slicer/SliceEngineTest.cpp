// The slicer's tick on a set clock: the 0-5 s window, expiry, the one-at-a-time parents, the expiration
// actions (once per slice, replacing the leaves), the re-entry guard and the order updates.
#include <gtest/gtest.h>

#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerRules.h"
#include "common/ScopedLocale.h"
#include "slicer/SlicerTestEntry.h"

using namespace Slicer;

namespace {

// The engine with a clock that the test sets and ports that write into the lists here: a test sets
// the time, ticks, and reads what was sent, cancelled, journalled or shown. The port lambdas hold
// this object's address, so a Harness must not be copied or moved.
struct Harness {
    QDateTime now{QDate(2026, 3, 5), QTime(9, 30, 0)};
    QList<SliceOrder> sent;
    QList<std::pair<QString, qint32>> cancels;
    QList<JournalEntry> journal;
    QStringList rejects; // client order ids journalled as refused
    QStringList messages;
    // Each submit takes the first value: {-4} refuses the next order and accepts the ones after
    // it.
    QList<int> results; // submit results in turn; 0 when used up
    int savedSeq = 0;
    bool refuseCancels = false;
    std::function<void()> onMessage;
    // Declared last, so the members its ports write to are built before it and destroyed after it.
    SliceEngine engine{Ports()};

    // The error port stays unset; an error that ends a send then arrives in messages like any
    // other text.
    SliceEngine::Ports Ports()
    {
        SliceEngine::Ports p;
        p.now = [this] { return now; };
        // The order is recorded before the result is chosen, so sent counts refused orders too.
        p.submit = [this](const SliceOrder& o) {
            sent.append(o);
            return results.isEmpty() ? 0 : results.takeFirst();
        };
        p.cancel = [this](const QString& a, qint32 r) {
            cancels.append({a, r});
            return !refuseCancels;
        };
        p.journal = [this](const JournalEntry& e) { journal.append(e); };
        p.journalReject = [this](const QString& clOrderId) { rejects.append(clOrderId); };
        p.saveSeqNum = [this](int n) { savedSeq = n; };
        p.message = [this](const QString& caption, const QString& text) {
            messages.append(caption + u'|' + text);
            if (onMessage) onMessage();
        };
        return p;
    }

    // The interval is in minutes: "10" with 3 slices gives 09:31, 09:41 and 09:51, the first of
    // them expiring at 09:40:59. "0" makes the slices go out one after another without waiting for
    // 09:31.
    ParentEntry Entry(const QString& interval, int slices)
    {
        return TestEntry(QTime(9, 31), interval, slices, QStringLiteral("(Ask)"), QStringLiteral("X - Cancel"));
    }

    void Add(const ParentEntry& e, const QString& id) { engine.AddParent(MakeParentRow(e, id), MakeSlices(e, id)); }

    // XYZ quoted with no bid, and parent 1 slicing at once at the bid.
    void AddAsapAtAMissingBid(int slices)
    {
        engine.quotes.append({QStringLiteral("XYZ"), QString(), QString(), QString()});
        ParentEntry e = Entry(QStringLiteral("0"), slices);
        e.price = QStringLiteral("(Bid)");
        Add(e, QStringLiteral("1"));
    }

    void At(int h, int m, int s)
    {
        now.setTime(QTime(h, m, s));
        engine.Tick();
    }

    // The server's answer to a sent slice. The client order id is read from the row, so the slice
    // must have been sent before; cum is the quantity filled so far and leaves the quantity still
    // open.
    void Update(int slice, int status, qint32 record, qint32 cum, qint32 leaves)
    {
        OrderUpdate u;
        u.clOrderId = engine.slices[slice].cols[SlClOrdId];
        u.recordId = record;
        u.status = status;
        u.orderTime = QStringLiteral("20260305093100");
        u.limitPrice = 10.5;
        u.cumQty = cum;
        u.leavesQty = leaves;
        engine.OnOrderUpdate(u);
    }
};

} // namespace

TEST(SliceTick, TimedWindowZeroToFiveSeconds)
{
    struct Case {
        QTime tick;
        const char* status;
        int sent;
    };
    // The window is closed at both ends: second 0 and second 5 after 09:31 send, second 6 expires
    // the slice. Each case has its own engine, so its single tick is the first the slice sees.
    const Case cases[] = {
        {QTime(9, 30, 59), "Pending", 0},
        {QTime(9, 31, 0), "New", 1},
        {QTime(9, 31, 5), "New", 1},
        {QTime(9, 31, 6), "Expired", 0},
    };
    for (const Case& c : cases) {
        Harness h;
        // A quote row reads symbol, last, bid, ask: here the bid is 10.45 and the ask 10.50, which
        // "(Ask)" takes as the limit.
        h.engine.quotes.append(
            {QStringLiteral("XYZ"), QStringLiteral("10.40"), QStringLiteral("10.45"), QStringLiteral("10.50")});
        h.Add(h.Entry(QStringLiteral("10"), 1), QStringLiteral("1"));
        h.At(c.tick.hour(), c.tick.minute(), c.tick.second());
        EXPECT_EQ(h.engine.slices[0].cols[SlStatus], c.status) << c.tick.toString().toStdString();
        EXPECT_EQ(h.sent.size(), c.sent);
        if (c.sent) {
            // The id joins account, date, the clock of the tick and the sequence number: a tick at
            // 09:31:05 gives S-A1-20260305093105-1, though the slice was due at 09:31:00.
            EXPECT_EQ(h.sent[0].clientOrderId, "S-A1-20260305" + c.tick.toString(QStringLiteral("HHmmss")) + "-1");
            EXPECT_DOUBLE_EQ(*h.sent[0].limitPrice, 10.50);
            EXPECT_EQ(h.journal.size(), 1);
            EXPECT_EQ(h.engine.parents[0][PaWorking], "1");
            EXPECT_EQ(h.savedSeq, 2);
        } else if (QLatin1String(c.status) == QLatin1String("Expired")) {
            EXPECT_EQ(h.engine.slices[0].cols[SlLeaves], "0");
        }
    }
}

TEST(SliceTick, SendBuildsTheOrder)
{
    struct Case {
        QString symbol, price, mod, side;
        qint32 parentRecord;
        bool fwd;
        QString wantSymbol, instrument, underlying, sideCode;
        std::optional<double> limit;
        quint32 flags;
        int priceType;
    };
    // Ask 10.50 less 0.01 is 10.49; the fixed price 12.25 plus 0.05 is 12.30; MKT has no limit and
    // price type 1. A parent record id sets bit 24 of the flags, and forwarding adds bit 8. The
    // option is sent without its ".O", as instrument O with the underlying XYZ.
    const Case cases[] = {
        {"XYZ", "(Ask)", "-0.01", "SELL", 0, false, "XYZ", "E", "", "S", 10.49, 0, 5},
        {"XYZ", "(Ask)", "0.01", "SHORT", 4711, false, "XYZ", "E", "", "T", 10.51, 1u << 24, 5},
        {"XYZ", "MKT", "0.00", "BUY", 4711, true, "XYZ", "E", "", "B", std::nullopt, (1u << 24) | (1u << 8), 1},
        {"XYZ", "12.25", "0.05", "BUY", 0, false, "XYZ", "E", "", "B", 12.30, 0, 5},
        {"XYZ 171117C00045000.O", "(Bid)", "0.00", "BUY", 0, false, "XYZ 171117C00045000", "O", "XYZ", "B", 2.0, 0, 5},
    };
    for (const Case& c : cases) {
        Harness h;
        h.engine.quotes.append(
            {QStringLiteral("XYZ"), QStringLiteral("10.40"), QStringLiteral("10.45"), QStringLiteral("10.50")});
        // The row's symbol has blanks on both sides and must still be found; its bid is 2.00, the
        // third field.
        h.engine.quotes.append({QStringLiteral(" XYZ 171117C00045000.O "), QStringLiteral("2.10"),
                                QStringLiteral("2.00"), QStringLiteral("2.20")});
        ParentEntry e = h.Entry(QStringLiteral("0"), 1);
        e.symbol = c.symbol;
        e.price = c.price;
        e.mod = c.mod;
        e.side = c.side;
        e.deskRecordId = c.parentRecord;
        e.fwdDesk = c.fwd;
        e.strike = QStringLiteral("45");
        h.Add(e, QStringLiteral("1"));
        // The clock is at 09:30:00, before the entry's 09:31; the interval of 0 sends at once all
        // the same.
        h.engine.Tick();
        ASSERT_EQ(h.sent.size(), 1) << c.symbol.toStdString() << h.messages.join(u'/').toStdString();
        const SliceOrder& o = h.sent[0];
        EXPECT_EQ(o.symbol, c.wantSymbol);
        EXPECT_EQ(o.instrument, c.instrument);
        EXPECT_EQ(o.underlying, c.underlying);
        EXPECT_EQ(o.side, c.sideCode);
        EXPECT_EQ(o.flags, c.flags);
        EXPECT_EQ(o.priceType, c.priceType);
        EXPECT_EQ(o.limitPrice.has_value(), c.limit.has_value());
        if (c.limit) {
            EXPECT_NEAR(*o.limitPrice, *c.limit, 1e-6);
        }
    }
}

TEST(SliceTick, MissingBidKeepsAsapParentGoing)
{
    Harness h;
    h.AddAsapAtAMissingBid(2);
    // The missing bid ends the send before a sequence number is used or the parent is marked
    // working: the number stays 1 and PaWorking "0". The slice itself is already "New" and is not
    // tried again; once there is a bid, the next tick sends slice 1.
    h.engine.Tick();
    EXPECT_TRUE(h.sent.isEmpty());
    ASSERT_EQ(h.messages.size(), 1);
    EXPECT_EQ(h.messages[0], "Parcelo|There was an error sending the order.\r\n600 Bid price not available.");
    EXPECT_EQ(h.engine.slices[0].cols[SlStatus], "New");
    EXPECT_EQ(h.engine.seqNum, 1);
    EXPECT_EQ(h.engine.parents[0][PaWorking], "0");
    h.engine.quotes[0].bid = QStringLiteral("10.00");
    h.engine.Tick();
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.engine.slices[1].cols[SlStatus], "New");
}

// An error that ends a send goes to the error box (the critical one), a refusal to the plain box.
TEST(SliceTick, AnErrorOfASendIsTheErrorBoxARefusalThePlainOne)
{
    Harness h;
    QStringList errors;
    // A copy of the harness's ports with an error port added: the engine built on it is a second
    // one, yet its orders and messages still land in h.
    SliceEngine::Ports p = h.Ports();
    p.error = [&errors](const QString& caption, const QString& text) { errors.append(caption + u'|' + text); };
    // The first parent fails on its missing bid before it submits, so this result goes to the
    // second parent's order within the same tick.
    h.results = {-4};
    SliceEngine engine(p);
    engine.quotes.append({QStringLiteral("XYZ"), QString(), QString(), QStringLiteral("10.45")}); // an ask only
    ParentEntry e = h.Entry(QStringLiteral("0"), 2);
    e.price = QStringLiteral("(Bid)");
    engine.AddParent(MakeParentRow(e, QStringLiteral("1")), MakeSlices(e, QStringLiteral("1")));
    e.price = QStringLiteral("(Ask)");
    engine.AddParent(MakeParentRow(e, QStringLiteral("2")), MakeSlices(e, QStringLiteral("2")));
    engine.Tick();
    EXPECT_EQ(errors, QStringList{"Parcelo|There was an error sending the order.\r\n600 Bid price not available."});
    ASSERT_EQ(h.messages.size(), 1);
    EXPECT_TRUE(h.messages[0].startsWith("Error submitting order|Order cannot be sent. Symbol is not valid."));
}

TEST(SliceTick, AsapSendsOneAtATimeAndStopsAfterARefusal)
{
    Harness h;
    h.engine.quotes.append(
        {QStringLiteral("XYZ"), QStringLiteral("10.40"), QStringLiteral("10.45"), QStringLiteral("10.50")});
    h.Add(h.Entry(QStringLiteral("0"), 3), QStringLiteral("1"));
    h.engine.Tick();
    h.engine.Tick();
    EXPECT_EQ(h.sent.size(), 1);
    EXPECT_EQ(h.engine.parents[0][PaWorking], "1");
    // A fill of all 100 with no leaves frees the parent. 100 of its 300 are done, hence "Part.
    // Fill".
    h.Update(0, 5, 501, 100, 0);
    EXPECT_EQ(h.engine.parents[0][PaWorking], "0");
    EXPECT_EQ(h.engine.parents[0][PaStatus], "Part. Fill");
    h.results = {-4};
    h.engine.Tick();
    ASSERT_EQ(h.sent.size(), 2);
    ASSERT_EQ(h.messages.size(), 1);
    EXPECT_TRUE(h.messages[0].startsWith(
        "Error submitting order|Order cannot be sent. Symbol is not valid.\r\nB 100 XYZ ARCA A1"));
    // A refusal leaves the parent marked working, and that mark keeps slice 2 from going out. The
    // refused order is not journalled: the one entry is the first slice's.
    EXPECT_EQ(h.engine.parents[0][PaWorking], "1");
    EXPECT_EQ(h.journal.size(), 1);
    EXPECT_EQ(h.engine.slices[1].cols[SlStatus], "New");
    h.engine.Tick();
    EXPECT_EQ(h.sent.size(), 2) << "the parent of a refused order sends nothing more";
    EXPECT_EQ(h.engine.slices[2].cols[SlStatus], "Pending");
}

// The server refuses a sent slice's order: the slice shows it and has no leaves; a refused cancel of a
// working slice (it has its record id) changes nothing; the parent sends nothing more.
TEST(SliceTick, AServerRejectEndsTheSliceAndStopsItsParent)
{
    Harness h;
    h.engine.quotes.append(
        {QStringLiteral("XYZ"), QStringLiteral("10.40"), QStringLiteral("10.45"), QStringLiteral("10.50")});
    h.Add(h.Entry(QStringLiteral("0"), 3), QStringLiteral("1"));
    h.engine.Tick();
    ASSERT_EQ(h.sent.size(), 1);
    h.Update(0, 5, 501, 100, 0);
    h.engine.Tick();
    ASSERT_EQ(h.sent.size(), 2);
    h.engine.OnOrderReject(QStringLiteral("another order"));
    h.engine.OnOrderReject(QString());
    EXPECT_EQ(h.engine.slices[1].cols[SlStatus], "New");
    // Slice 0 has its record id 501 from the fill, so a reject is taken to concern a later request
    // and leaves the row alone.
    h.engine.OnOrderReject(h.engine.slices[0].cols[SlClOrdId]);
    EXPECT_EQ(h.engine.slices[0].cols[SlStatus], "Filled");
    EXPECT_EQ(h.engine.slices[0].cols[SlExec], "100");
    h.engine.OnOrderReject(h.engine.slices[1].cols[SlClOrdId]);
    EXPECT_EQ(h.engine.slices[1].cols[SlStatus], "Rejected");
    EXPECT_EQ(h.engine.slices[1].cols[SlLeaves], "0");
    EXPECT_EQ(h.rejects, QStringList{h.engine.slices[1].cols[SlClOrdId]});
    EXPECT_EQ(h.engine.parents[0][10], "100") << "the third slice's leaves only";
    EXPECT_EQ(h.engine.parents[0][PaStatus], "Part. Fill");
    EXPECT_EQ(h.engine.parents[0][PaWorking], "1");
    h.engine.Tick();
    EXPECT_EQ(h.sent.size(), 2);
    EXPECT_EQ(h.engine.slices[2].cols[SlStatus], "Pending");
}

TEST(SliceTick, SequenceWrapsAt9999)
{
    Harness h;
    // 9999 is still used in an id; the number saved for the next order starts again at 1.
    h.engine.seqNum = 9999;
    h.engine.quotes.append({QStringLiteral("XYZ"), QString(), QString(), QStringLiteral("10.50")});
    h.Add(h.Entry(QStringLiteral("0"), 1), QStringLiteral("1"));
    h.engine.Tick();
    ASSERT_EQ(h.sent.size(), 1);
    EXPECT_TRUE(h.sent[0].clientOrderId.endsWith("-9999"));
    EXPECT_EQ(h.savedSeq, 1);
}

TEST(SliceTick, ATickUnderAMessageBoxDoesNothing)
{
    Harness h;
    h.AddAsapAtAMissingBid(3);
    int nested = 0;
    // Without the guard the inner tick would take the next of the three slices, fail at the same
    // missing bid and open another box, so nested and the messages would pass 1.
    h.onMessage = [&] {
        ++nested;
        h.engine.Tick(); // the box's event loop runs the timer
    };
    h.engine.Tick();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(h.messages.size(), 1);
}

TEST(SliceExpiration, ActionsOncePerSlice)
{
    struct Case {
        const char* action;
        const char* status;
        QString leaves;
        qint32 record;
        int cancels, replacements, priceType;
        std::optional<double> limit;
    };
    // A cancel needs a record id, leaves above 0 and a status other than "Cxl Pending". M and U
    // cancel and send the open 200 again, at the market or at the current bid 10.50 plus 0.01 =
    // 10.51. The unknown action Q does nothing.
    const Case cases[] = {
        {"N - Do Nothing", "New", "100", 501, 0, 0, 0, std::nullopt},
        {"X - Cancel", "New", "100", 501, 1, 0, 0, std::nullopt},
        {"X - Cancel", "Cxl Pending", "100", 501, 0, 0, 0, std::nullopt},
        {"X - Cancel", "New", "0", 501, 0, 0, 0, std::nullopt},
        {"X - Cancel", "Pending", "100", 0, 0, 0, 0, std::nullopt},
        {"M - Change to MKT", "Part Fill", "200", 501, 1, 1, 1, std::nullopt},
        {"U - Update to Current Price", "Part Fill", "200", 501, 1, 1, 5, 10.51},
        {"Q - Other", "New", "100", 501, 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        Harness h;
        h.engine.quotes.append(
            {QStringLiteral("XYZ"), QStringLiteral("10.40"), QStringLiteral("10.50"), QStringLiteral("10.60")});
        ParentEntry e = h.Entry(QStringLiteral("10"), 1);
        e.qty = QStringLiteral("300");
        e.price = QStringLiteral("(Bid)");
        e.mod = QStringLiteral("0.01");
        e.expAction = QString::fromLatin1(c.action);
        h.Add(e, QStringLiteral("1"));
        QStringList& s = h.engine.slices[0].cols;
        s[SlStatus] = QString::fromLatin1(c.status);
        s[SlLeaves] = c.leaves;
        s[SlRecId] = QString::number(c.record);
        s[SlPrice] = QStringLiteral("10.41"); // an update's limit price
        // The replacement takes this number, and its id carries the date without a time:
        // S-A1-20260305-7.
        h.engine.seqNum = 7;
        for (int t = 0; t < 4; ++t)
            h.At(9, 41, t); // expired at 09:40:59
        EXPECT_EQ(h.cancels.size(), c.cancels) << c.action << c.status;
        EXPECT_EQ(h.sent.size(), c.replacements) << c.action << c.status;
        if (c.cancels) {
            EXPECT_EQ(h.cancels[0], std::make_pair(QStringLiteral("A1"), c.record));
        }
        if (!c.replacements) continue;
        const SliceOrder& o = h.sent[0];
        EXPECT_EQ(o.quantity, 200) << "the leaves, not the slice quantity";
        EXPECT_EQ(o.priceType, c.priceType);
        EXPECT_EQ(o.clientOrderId, "S-A1-20260305-7");
        EXPECT_EQ(o.limitPrice.has_value(), c.limit.has_value());
        if (c.limit) {
            EXPECT_NEAR(*o.limitPrice, *c.limit, 1e-6);
        }
        ASSERT_EQ(h.journal.size(), 1);
        // The replacement gets "N", so its own expiration at 16:00:00 sets off no further
        // replacement.
        EXPECT_EQ(h.journal[0].expAction, "N");
        // 16:00:00 in the system's time format, seconds and all ("4:00:00 PM", "16:00:00").
        EXPECT_TRUE(h.journal[0].expTime.contains(QLatin1String(":00:00"))) << h.journal[0].expTime.toStdString();
        // The journal's price type is empty for a market order; otherwise it is the price column
        // as it stood before the replacement, 10.41, while the order itself goes out at 10.51.
        EXPECT_EQ(h.journal[0].priceType, c.priceType == 1 ? "" : "10.41");
    }
}

TEST(SliceExpiration, NotYetAtItsOwnSecond)
{
    Harness h;
    h.Add(h.Entry(QStringLiteral("10"), 1), QStringLiteral("1"));
    h.engine.slices[0].cols[SlStatus] = QStringLiteral("New");
    h.engine.slices[0].cols[SlRecId] = QStringLiteral("501");
    // 09:31 plus 10 minutes less a second is 09:40:59; that second still belongs to the slice, and
    // the action comes with the next.
    h.At(9, 40, 59);
    EXPECT_TRUE(h.cancels.isEmpty());
    h.At(9, 41, 0);
    EXPECT_EQ(h.cancels.size(), 1);
}

TEST(SliceExpiration, WaitsForTheRecordIdOfASentSlice)
{
    Harness h;
    h.engine.quotes.append(
        {QStringLiteral("XYZ"), QStringLiteral("10.40"), QStringLiteral("10.50"), QStringLiteral("10.60")});
    h.Add(h.Entry(QStringLiteral("10"), 1), QStringLiteral("1"));
    h.At(9, 31, 0);
    // The slice has expired, but without a record id there is nothing to cancel by. The wait does
    // not use up its one action: the first tick after the update cancels 777 and the second adds
    // nothing.
    h.At(9, 41, 0);
    EXPECT_TRUE(h.cancels.isEmpty());
    h.Update(0, 13, 777, 0, 100);
    h.At(9, 41, 1);
    h.At(9, 41, 2);
    ASSERT_EQ(h.cancels.size(), 1);
    EXPECT_EQ(h.cancels[0].second, 777);
}

// An edit that gives the slice another expiration time or action arms it again: that expiration's action
// goes out once too; an edit of anything else does not.
TEST(SliceExpiration, AnEditedExpirationActsOnceMore)
{
    Harness h;
    h.Add(h.Entry(QStringLiteral("10"), 1), QStringLiteral("1"));
    QStringList& c = h.engine.slices[0].cols;
    c[SlStatus] = QStringLiteral("New");
    c[SlRecId] = QStringLiteral("501");
    h.At(9, 41, 0);
    ASSERT_EQ(h.cancels.size(), 1);
    const QString key = SliceKey(c);
    // Rebuilds the edit from the row as it stands and replaces the expiration time alone. A failed
    // ASSERT here leaves the lambda, not the test.
    const auto edit = [&](const QString& expTime) {
        const QStringList& r = h.engine.slices[0].cols;
        SliceEngine::SliceEdit e{r[SlSendTime], r[SlSide], r[SlQty],  r[SlSymbol], r[SlPrice],
                                 r[SlMod],      r[SlAcct], r[SlDest], expTime,     r[SlExpAction]};
        ASSERT_TRUE(h.engine.EditSlice(key, e));
    };
    edit(c[SlExpTime]);
    h.At(9, 41, 1);
    EXPECT_EQ(h.cancels.size(), 1) << "the same expiration";
    // The armed action waits for the new time: nothing at 09:44:59, a second cancel at 09:45:01
    // and no third a second later.
    edit(QStringLiteral("09:45:00"));
    h.At(9, 44, 59);
    EXPECT_EQ(h.cancels.size(), 1);
    h.At(9, 45, 1);
    h.At(9, 45, 2);
    EXPECT_EQ(h.cancels.size(), 2);
}

TEST(ParentStatus, FollowsTheSlices)
{
    Harness h;
    h.engine.quotes.append({QStringLiteral("XYZ"), QString(), QString(), QStringLiteral("1.00")});
    ParentEntry e = h.Entry(QStringLiteral("0"), 3);
    h.Add(e, QStringLiteral("1"));
    EXPECT_EQ(h.engine.parents[0][PaStatus], "New");
    // The tick has to come first: it gives slice i its client order id, by which the update finds
    // it. The fill then frees the parent for the next round's tick.
    for (int i = 0; i < 3; ++i) {
        h.engine.Tick();
        h.Update(i, 5, 600 + i, 100, 0);
    }
    EXPECT_EQ(h.engine.parents[0][PaStatus], "Filled");
    EXPECT_EQ(h.engine.parents[0][9], "300");
    OrderUpdate other;
    other.clOrderId = QStringLiteral("not-a-slice");
    other.recordId = 9;
    other.status = 18;
    h.engine.OnOrderUpdate(other);
    EXPECT_EQ(h.engine.slices[0].cols[SlStatus], "Filled");
}

TEST(SliceCommands, CancelsAndDeletes)
{
    // Parent 1: slices 0 and 1 working (records 501, 502), slice 2 pending; parent 2: one working, one pending.
    const auto setUp = [](Harness& h) {
        // No tick runs here: five slices lie at indexes 0 to 4, and the working ones get their
        // state written in. 501 + i gives the records 501, 502 and 504.
        h.Add(h.Entry(QStringLiteral("10"), 3), QStringLiteral("1"));
        h.Add(h.Entry(QStringLiteral("10"), 2), QStringLiteral("2"));
        for (int i : {0, 1, 3}) {
            h.engine.slices[i].cols[SlStatus] = QStringLiteral("New");
            h.engine.slices[i].cols[SlRecId] = QString::number(501 + i);
        }
    };
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer; the number returned is
        // the count of cancels that failed.
        int (*run)(SliceEngine&);
        int cancels, left, failed;
    };
    // Working slices get a cancel and keep their rows; pending ones have no order, and cancelling
    // a parent removes them. Parent 1: two cancels and 5 - 1 = 4 rows left; all parents: three
    // cancels and 5 - 2 = 3. Cancelling all open orders leaves the pending rows in place.
    const Case cases[] = {
        {"cancel a pending slice: no order yet", [](SliceEngine& e) { return e.CancelSlice(2); }, 0, 5, 0},
        {"cancel a working slice", [](SliceEngine& e) { return e.CancelSlice(1); }, 1, 5, 0},
        {"cancel all open", [](SliceEngine& e) { return e.CancelAllOpen(); }, 3, 5, 0},
        {"cancel parent 1", [](SliceEngine& e) { return e.CancelParent(QStringLiteral("1")); }, 2, 4, 0},
        {"cancel all parents", [](SliceEngine& e) { return e.CancelAllParents(); }, 3, 3, 0},
        {"delete all pending",
         [](SliceEngine& e) {
             e.DeleteAllPending();
             return 0;
         },
         0, 3, 0},
    };
    for (const Case& c : cases) {
        Harness h;
        setUp(h);
        EXPECT_EQ(c.run(h.engine), c.failed) << c.name;
        EXPECT_EQ(h.cancels.size(), c.cancels) << c.name;
        EXPECT_EQ(h.engine.slices.size(), c.left) << c.name;
        // A slice without an order has no record id to cancel by, so a 0 here would mean that a
        // pending slice was sent for cancelling.
        for (const auto& cancel : h.cancels)
            EXPECT_GT(cancel.second, 0) << c.name;
    }
    // A refused cancel does not stop the walk.
    Harness h;
    setUp(h);
    h.refuseCancels = true;
    EXPECT_EQ(h.engine.CancelAllOpen(), 3);
    EXPECT_EQ(h.cancels.size(), 3);
}

TEST(SliceEditing, SaveAndCancelByKey)
{
    Harness h;
    h.Add(h.Entry(QStringLiteral("10"), 3), QStringLiteral("1"));
    const QString key = SliceKey(h.engine.slices[1].cols);
    const QStringList before = h.engine.slices[1].cols;
    SliceEngine::SliceEdit e{QStringLiteral("09:45:00"),
                             QStringLiteral("BUY"),
                             QString(),
                             QStringLiteral("XYZ"),
                             QStringLiteral("(Bid)"),
                             QStringLiteral("0.05"),
                             QStringLiteral("A2"),
                             QStringLiteral("NSDQ"),
                             QStringLiteral("15:30:00"),
                             QStringLiteral("M - Change to MKT")};
    // The row moved: the key finds it.
    h.engine.slices.move(1, 2);
    ASSERT_TRUE(h.engine.EditSlice(key, e));
    const SliceRow& row = h.engine.slices[2];
    EXPECT_EQ(row.cols[SlSendTime], QStringLiteral("09:45:00"));
    EXPECT_EQ(row.cols[SlQty], QString()); // nothing is refused
    EXPECT_EQ(row.cols[SlPrice], QStringLiteral("(Bid)"));
    // The choice is kept apart from the price column, since an order update can put its limit
    // price there and "(Bid)" would be lost for a later repricing.
    EXPECT_EQ(row.priceChoice, QStringLiteral("(Bid)"));
    EXPECT_EQ(row.cols[SlExpAction], QStringLiteral("M - Change to MKT"));
    for (int c : {int(SlNumber), int(SlStatus), int(SlRecId), int(SlParentId), int(SlStrike)})
        EXPECT_EQ(row.cols[c], before[c]) << c;
    // The key still finds the row after the edit, so it must not be made from columns an edit can
    // change.
    EXPECT_TRUE(h.engine.RemoveSliceByKey(key));
    EXPECT_EQ(h.engine.slices.size(), 2);
    // Gone meanwhile: neither changes anything.
    EXPECT_FALSE(h.engine.EditSlice(key, e));
    EXPECT_FALSE(h.engine.RemoveSliceByKey(key));
    EXPECT_EQ(h.engine.slices.size(), 2);
}

TEST(SliceEditing, ColumnClicksSortAsTextAndStaySorted)
{
    Harness h;
    h.Add(h.Entry(QStringLiteral("10"), 3), QStringLiteral("1"));
    const auto column = [&](int c) {
        QStringList out;
        for (const SliceRow& r : h.engine.slices)
            out.append(r.cols[c]);
        return out;
    };
    // The first click on a column sorts ascending, the next on the same column descending. The
    // times are of equal length, so text order is time order.
    h.engine.SortSlices(SlSendTime);
    EXPECT_TRUE(h.engine.SortAscending());
    EXPECT_EQ(column(SlSendTime), QStringList({"09:31:00", "09:41:00", "09:51:00"}));
    h.engine.SortSlices(SlSendTime);
    EXPECT_EQ(column(SlSendTime), QStringList({"09:51:00", "09:41:00", "09:31:00"}));
    // Another column takes the order opposite to the last one: ascending.
    h.engine.SortSlices(SlParentId);
    EXPECT_TRUE(h.engine.SortAscending());
    h.Add(h.Entry(QStringLiteral("10"), 1), QStringLiteral("10"));
    h.Add(h.Entry(QStringLiteral("10"), 1), QStringLiteral("2"));
    // As text: "10" before "2".
    EXPECT_EQ(column(SlParentId), QStringList({"1", "1", "1", "10", "2"}));
}

TEST(QuoteList, SnapshotsUpdatesAndPriceTexts)
{
    struct Case {
        double v;
        const char* text;
    };
    // Two decimals, no thousands separator and no zero before the decimal point. 2.125 is exact in
    // binary, so it is a true tie, and it must round up to 2.13.
    for (const Case& c : {Case{1234.5, "1234.50"}, Case{0.5, ".50"}, Case{0, ".00"}, Case{2.125, "2.13"}})
        EXPECT_EQ(QuotePriceText(c.v), QLatin1String(c.text)) << c.v;

    Harness h;
    h.engine.quotes = {{QStringLiteral("XYZ "), {}, {}, {}}, {QStringLiteral("XYZ 171117C00045000.O"), {}, {}, {}}};
    // Here the order is bid, ask, last, unlike the quote row's last, bid, ask; the flag at the end
    // marks a snapshot.
    h.engine.OnQuote(QStringLiteral("XYZ"), 0, 10.5, 10.25, true);
    EXPECT_EQ(h.engine.quotes[0].bid, QStringLiteral(".00")); // a snapshot writes all three
    EXPECT_EQ(h.engine.quotes[0].ask, QStringLiteral("10.50"));
    h.engine.OnQuote(QStringLiteral("XYZ"), 0, 10.75, -1, false);
    EXPECT_EQ(h.engine.quotes[0].bid, QStringLiteral(".00")); // an update leaves what is 0 or below
    EXPECT_EQ(h.engine.quotes[0].ask, QStringLiteral("10.75"));
    EXPECT_EQ(h.engine.quotes[0].last, QStringLiteral("10.25"));
    // The option row is indexed without its ".O".
    h.engine.OnQuote(QStringLiteral("XYZ 171117C00045000.O"), 1, 2, 3, true);
    EXPECT_EQ(h.engine.quotes[1].bid, QString());
    h.engine.OnQuote(QStringLiteral("XYZ 171117C00045000"), 1, 2, 3, true);
    EXPECT_EQ(h.engine.quotes[1].bid, QStringLiteral("1.00"));
    h.engine.OnQuote(QStringLiteral("ABC"), 1, 2, 3, true);
    EXPECT_EQ(h.engine.quotes[0].last, QStringLiteral("10.25"));
}

// The list shows a price in the user's decimal separator, and a slice priced from it reads it back.
TEST(QuoteList, PricesInTheUsersSeparator)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(QuotePriceText(1234.5), "1234,50");
    EXPECT_EQ(QuotePriceText(0.5), ",50");
    Harness h;
    h.engine.quotes.append({QStringLiteral("XYZ"), {}, {}, {}});
    h.engine.OnQuote(QStringLiteral("XYZ"), 10.4, 10.45, 10.5, true);
    EXPECT_EQ(h.engine.quotes[0].bid, "10,40");
    ParentEntry e = h.Entry(QStringLiteral("0"), 1);
    e.price = QStringLiteral("(Bid)");
    h.Add(e, QStringLiteral("1"));
    // The bid is read from the row's text "10,40", so the reading has to follow the same separator
    // as the display to give 10.40.
    h.engine.Tick();
    ASSERT_EQ(h.sent.size(), 1);
    ASSERT_TRUE(h.sent[0].limitPrice.has_value());
    EXPECT_NEAR(*h.sent[0].limitPrice, 10.40, 1e-6);
}
