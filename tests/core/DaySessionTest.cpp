// The day session is the market hours of the login: inside them day buying power governs, outside
// them night buying power; the risk switch is on, so the limits the server sends are enforced.
#include <gtest/gtest.h>

#include <QDateTime>

#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "platform/WallClock.h"

namespace {

struct DaySession : CoreFixture {
    CItemPricing saved = CItemInfo::Pricing();
    ~DaySession() { CItemInfo::Pricing() = saved; }
    // The server's clock at the given time of day.
    void ServerClockAt(QTime time)
    {
        const QDateTime now = WallClock::Now();
        g.m_serverTimeOffset = now.secsTo(QDateTime(now.date(), time)); // to the second
    }
};

TEST(DaySession, TheMarketHoursOfTheLoginChooseTheSession)
{
    struct Case {
        const char* open;
        const char* close;
        QTime server;
        bool day;
    } cases[] = {
        {"093000", "160000", QTime(10, 0), true},
        {"093000", "160000", QTime(9, 29, 30), false},
        {"093000", "160000", QTime(16, 0, 30), false},
        {"093000", "160000", QTime(21, 0), false},
        {"180000", "060000", QTime(23, 0), true}, // hours across midnight
        {"180000", "060000", QTime(5, 0), true},
        {"180000", "060000", QTime(12, 0), false},
    };
    for (const Case& c : cases) {
        DaySession t;
        t.g.m_marketOpenTime = QTime::fromString(QLatin1String(c.open), QStringLiteral("HHmmss"));
        t.g.m_marketCloseTime = QTime::fromString(QLatin1String(c.close), QStringLiteral("HHmmss"));
        t.ServerClockAt(c.server);
        EXPECT_EQ(t.g.IsDaySession(), c.day) << c.open << ' ' << c.server.toString().toStdString();
        CItemInfo::Pricing().m_daySession = !c.day;
        t.cache().RebuildAccountTotals(); // each pass takes the session of the hour
        EXPECT_EQ(CItemInfo::Pricing().m_daySession, c.day) << c.open << ' ' << c.server.toString().toStdString();
    }
}

TEST(DaySession, WithoutMarketHoursTheSessionStaysAndTheRiskSwitchIsOn)
{
    DaySession t;
    EXPECT_TRUE(CItemPricing().m_riskMonitors) << "the limits the server sends are enforced";
    EXPECT_TRUE(t.g.IsDaySession());
    CItemInfo::Pricing().m_daySession = false;
    t.cache().RebuildAccountTotals();
    EXPECT_FALSE(CItemInfo::Pricing().m_daySession);
}

} // namespace
