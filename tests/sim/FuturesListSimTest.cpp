// orvix-sim's futures list on the date it trades on: the live contracts, front month first, named by
// root, month letter and the year's last digit, none expired; a record per root with its point value.
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "sim/FrameClient.h"

namespace {

QStringList ListedOn(const char* date, QList<std::pair<QString, double>>* records = nullptr)
{
    SimProcess sim;
    if (!sim.Start({QStringLiteral("--quote-rate"), QStringLiteral("0"), QStringLiteral("--today"),
                    QString::fromLatin1(date)}))
        return {QStringLiteral("<no sim>")};
    FrameClient quotes;
    if (!quotes.Connect(sim.quotePort)) return {QStringLiteral("<no connection>")};
    CFuturesSymListRqstMsg rqst;
    if (!quotes.Send(rqst)) return {QStringLiteral("<not sent>")};
    auto reply = quotes.NextOf<CFuturesSymListRplyMsg>(MsgTypes::FuturesSymListRplyMsg);
    if (!reply) return {QStringLiteral("<no reply>")};
    if (records)
        for (const CSymItem* item : reply->m_Items.Items())
            records->append({item->m_Sym, item->m_PointValue});
    return reply->m_Sym;
}

TEST(FuturesListSim, TheLiveContractsOfTheDateFrontMonthFirst)
{
    // The index contract trades to the third Friday of its month (18 December 2026, 19 March 2027,
    // 15 March 2030), crude to the third weekday before the 25th of the month before (CLF7 to
    // 22 December 2026, CLF0 to 20 December 2029).
    const struct {
        const char* date;
        const char* listed;
    } cases[] = {
        {"2026-12-17", "ESZ6 ESH7 CLF7 CLG7 CLF27G27"}, // before the December index expiry
        {"2026-12-18", "ESZ6 ESH7 CLF7 CLG7 CLF27G27"}, // its last day
        {"2026-12-19", "ESH7 ESM7 CLF7 CLG7 CLF27G27"}, // the day after
        {"2026-12-23", "ESH7 ESM7 CLG7 CLH7 CLG27H27"}, // January crude expired on the 22nd
        {"2027-03-19", "ESH7 ESM7 CLJ7 CLK7 CLJ27K27"}, // a quarterly's last day; April crude to the 22nd
        {"2029-12-31", "ESH0 ESM0 CLG0 CLH0 CLG30H30"}, // the year's and the decade's end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListedOn(c.date).join(u' '), QLatin1String(c.listed)) << c.date;
    }
}

TEST(FuturesListSim, EveryContractAndRootHasItsPointValue)
{
    QList<std::pair<QString, double>> records;
    const QStringList listed = ListedOn("2026-12-29", &records);
    ASSERT_EQ(listed.size(), 5);
    QStringList expected = listed;
    expected << QStringLiteral("ES") << QStringLiteral("CL");
    ASSERT_EQ(records.size(), expected.size());
    for (int i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].first, expected[i]);
        EXPECT_EQ(records[i].second, records[i].first.startsWith(QLatin1String("ES")) ? 50.0 : 1000.0)
            << records[i].first.toStdString();
    }
}

} // namespace
