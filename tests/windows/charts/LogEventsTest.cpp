// The notification log's tests of live events and the rows they make, in both log variants.
#include <gtest/gtest.h>

#include "protocol/admin/MailMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/charts/LogEvents.h"

namespace {

// Fixes what the log rules ask of the program around them, so that a row depends on the message
// and the desk flag alone. The destination lookup renames MYDESK to DESK and hands back other
// names unchanged, which is how a test tells a desk destination from a plain one.
LogEvents::CContext Context(bool desk = true)
{
    LogEvents::CContext c;
    c.canUseOrderDesk = desk;
    c.realDest = [](const QString& dest, char) {
        return dest == QLatin1String("MYDESK") ? QStringLiteral("DESK") : dest;
    };
    // The reason code itself is not looked at: a list with one or more codes gives "No Shares", an
    // empty list gives an empty text, which stands for a reject whose reason is unknown.
    c.rejectReason = [](const CBaseMsg& m) {
        return m.m_rejectReasons.isEmpty() ? QString() : QStringLiteral("No Shares");
    };
    // Fourteen digits, date and time. The notice test below expects just the last six, 101112, in
    // its row.
    c.serverNow = [] { return QStringLiteral("20261219101112"); };
    return c;
}

struct Row {
    bool activity;     // the activity log makes a row
    bool notification; // the notification log makes a row
    QString text;      // the notification row's text
};

// Runs one message through both log variants, each with its own item, so that nothing the first
// call writes can show up in the second. The text is that of the notification item, so it means
// something just when notification is true.
Row Rows(CBaseMsg& msg, bool desk = true)
{
    CLogItem a, n;
    Row r;
    r.activity = LogEvents::LogRow(msg, false, Context(desk), a);
    r.notification = LogEvents::LogRow(msg, true, Context(desk), n);
    r.text = n.m_LogMsg;
    return r;
}

TEST(LogEvents, LogEntries)
{
    struct Case {
        const char* text;
        int flags;
        bool activity, notification;
    };
    // With flags 0 the wording decides: the full "ORDER PRICE CHANGED" is notified, "ORDER PRICE"
    // is not. Flag 1 notifies whatever the wording, flag 2 does not, and an empty text makes no
    // row in either log even with flag 1.
    for (const Case& c :
         {Case{"ORDER PRICE CHANGED from 10 to 11", 0, true, true}, Case{"ORDER PRICE", 0, true, false},
          Case{"Anything", 1, true, true}, Case{"Anything", 2, true, false}, Case{"", 1, false, false}}) {
        CLogMsg m;
        m.m_LogMsg = QString::fromLatin1(c.text);
        m.m_Flags = c.flags;
        const Row r = Rows(m);
        EXPECT_EQ(r.activity, c.activity) << c.text;
        EXPECT_EQ(r.notification, c.notification) << c.text;
    }
}

TEST(LogEvents, DeskRuleOfOrderUpdates)
{
    struct Case {
        QString dest;
        int status, orderFlags, parent;
        bool desk;
        bool shown;
    };
    // The first case meets every condition; the others change one or two of its values. Flag 0x400
    // hides status 13 but not status 2, and a parent id, a missing desk right or a destination
    // that the lookup leaves unchanged each hide the row.
    for (const Case& c :
         {Case{QStringLiteral("MYDESK"), 13, 0, 0, true, true},
          Case{QStringLiteral("MYDESK"), 13, 0x400, 0, true, false},
          Case{QStringLiteral("MYDESK"), 5, 0, 0, true, false}, Case{QStringLiteral("MYDESK"), 1, 0, 0, true, true},
          Case{QStringLiteral("MYDESK"), 2, 0x400, 0, true, true},
          Case{QStringLiteral("MYDESK"), 13, 0, 7, true, false}, Case{QStringLiteral("MYDESK"), 13, 0, 0, false, false},
          Case{QStringLiteral("NSDQ"), 13, 0, 0, true, false}}) {
        COrderUpdateMsg u;
        u.m_LogMsg = QStringLiteral("New Buy 100 IBM");
        u.m_Dest = c.dest;
        u.m_Status = c.status;
        u.m_OrderFlags = c.orderFlags;
        u.m_ParentRecordId = c.parent;
        u.m_RecordId = 42;
        u.m_LogRecordId = 9;
        const Row r = Rows(u, c.desk);
        // The desk rule concerns the notification log alone: the activity log takes a row in every
        // case, also without the desk right.
        EXPECT_TRUE(r.activity);
        EXPECT_EQ(r.notification, c.shown) << c.dest.toStdString() << " " << c.status << " " << c.orderFlags;
        // The prefix is the looked-up name, DESK, and not the MYDESK that the message carries.
        if (c.shown) {
            EXPECT_EQ(r.text, QStringLiteral("DESK: New Buy 100 IBM"));
        }
    }
    // A rejected-order update ('O', 'J') is shown without the desk prefix.
    COrderUpdateMsg u;
    u.m_LogMsg = QStringLiteral("Rejected");
    u.m_Type = 'O';
    u.m_SubType = 'J';
    EXPECT_EQ(Rows(u).text, QStringLiteral("Rejected"));
}

TEST(LogEvents, OrderUpdateRowFields)
{
    COrderUpdateMsg u;
    u.m_LogMsg = QStringLiteral("Open");
    u.m_RecordId = 42;
    u.m_LogRecordId = 9;
    u.m_UpdateTime = QStringLiteral("20261219093000");
    u.m_BasketRecordId = 3;
    CLogItem row;
    // RowOf takes neither a context nor a log variant, so the fields checked here do not depend on
    // desk rights or on the log that asks.
    ASSERT_TRUE(LogEvents::RowOf(u, row));
    // The ids change places: the update's record id becomes the row's order id, and its log record
    // id becomes the row's own record id.
    EXPECT_EQ(row.m_OrderRecordId, 42);
    EXPECT_EQ(row.m_RecordId, 9);
    EXPECT_EQ(row.m_BasketRecordId, 3);
    EXPECT_EQ(row.m_Time, QStringLiteral("20261219093000"));
}

TEST(LogEvents, RejectsNoticesMailAndBaskets)
{
    COrderMsg order;
    order.m_Sym = QStringLiteral("HTB");
    order.m_Side = 'T';
    order.m_Qty = 100;
    order.m_Text = QStringLiteral("Hard to borrow");
    Row r = Rows(order);
    EXPECT_TRUE(r.notification);
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("Reject - Hard to borrow: "))) << r.text.toStdString();
    // Its own text empty: the reason text of its first reject reason; none known: no row.
    order.m_Text.clear();
    order.m_rejectReasons = {5};
    EXPECT_TRUE(Rows(order).text.startsWith(QStringLiteral("Reject - No Shares: ")));
    order.m_rejectReasons.clear();
    EXPECT_FALSE(Rows(order).notification);

    CGeneralMsg notice;
    notice.m_Action = 90001;
    notice.m_Value = QStringLiteral("Server going down");
    r = Rows(notice);
    EXPECT_FALSE(r.activity);
    EXPECT_TRUE(r.notification);
    CLogItem row;
    // No time is set on the notice, so the row takes the context's clock, cut from 20261219101112
    // to 101112.
    ASSERT_TRUE(LogEvents::LogRow(notice, true, Context(), row));
    EXPECT_EQ(row.m_Time, QStringLiteral("101112"));
    // The text stays the same, so the action code alone decides: 90001 makes a row, 90002 does
    // not.
    notice.m_Action = 90002;
    EXPECT_FALSE(Rows(notice).notification);

    CMailMsg mail;
    mail.m_Text = QStringLiteral("Call me");
    mail.m_Flags = 1;
    r = Rows(mail);
    EXPECT_FALSE(r.activity);
    EXPECT_TRUE(r.notification);
    mail.m_Flags = 0;
    EXPECT_FALSE(Rows(mail).notification);

    CBasketUpdateMsg basket;
    basket.m_LogMsg = QStringLiteral("Basket rejected");
    basket.m_Type = 'B';
    basket.m_SubType = 'J';
    basket.m_RecordId = 77;
    r = Rows(basket);
    EXPECT_TRUE(r.activity);
    EXPECT_TRUE(r.notification);
    // A basket's own record id goes to the row's basket field, which an order update fills from
    // its m_BasketRecordId instead.
    ASSERT_TRUE(LogEvents::RowOf(basket, row));
    EXPECT_EQ(row.m_BasketRecordId, 77);
    // Type and text are unchanged here; the subtype alone keeps the row out.
    basket.m_SubType = 'N';
    EXPECT_FALSE(Rows(basket).notification);
}

} // namespace
