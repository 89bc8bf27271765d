// orvix-sim's option market on loopback: an underlying's option list, option quotes valued from
// the underlying by its volatility and dividends, and the right that multi-leg orders need.
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "core/trading/OptionModel.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "sim/FrameClient.h"
#include "sim/SimSession.h"

namespace {

constexpr double kRate = 0.0525;

QDate Ymd(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

bool IsThirdFriday(const QDate& d)
{
    return d.dayOfWeek() == Qt::Friday && d.day() >= 15 && d.day() <= 21;
}

struct OptionMarketSim : ::testing::Test {
    SimProcess sim;
    FrameClient quotes;

    void SetUp() override
    {
        ASSERT_TRUE(sim.Start({QStringLiteral("--quote-rate"), QStringLiteral("0")}));
        ASSERT_TRUE(quotes.Connect(sim.quotePort));
        // The underlying at 101 when its options are first listed.
        ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));
    }

    std::unique_ptr<CQuoteRplyMsg> Ask(const QStringList& entries, char instrument = 'E', qint32 special = 0)
    {
        CQuoteRqstMsg r;
        r.m_RqstId = 9;
        r.m_SnapQuote = true;
        r.m_Instrument = instrument;
        r.m_SpecialInst = special;
        for (const QString& e : entries)
            r.m_Sym.append(e);
        if (!quotes.Send(r)) return nullptr;
        return quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    }

    std::unique_ptr<CQuoteRplyMsg> OptionList(const QString& root)
    {
        return Ask({root + QStringLiteral("@$")}, 'O', 2);
    }
};

TEST_F(OptionMarketSim, AnUnderlyingsListHoldsItsSeriesAroundThePriceAtListing)
{
    auto list = OptionList(QStringLiteral("XYZ"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->m_Underlying, QStringLiteral("XYZ"));
    EXPECT_EQ(list->m_SpecialInst & 2, 2);

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    std::map<QString, std::set<double>> strikesByExpiry; // the plain root's, unexpired
    std::map<QString, int> sharesByRoot;
    std::set<QString> expired, symbols;
    for (CQuoteItem* it = list->GetFirstItem(); it; it = list->GetNextItem()) {
        EXPECT_EQ(it->m_Instrument, 'O');
        EXPECT_EQ(it->m_Exch, 'O');
        EXPECT_EQ(it->m_Underlying, QStringLiteral("XYZ"));
        EXPECT_TRUE(it->m_PutCall == 'C' || it->m_PutCall == 'P');
        EXPECT_TRUE(it->IsValid(1, 0x40)) << "the strike is marked present";
        EXPECT_GE(it->m_BidPrice, 0);
        EXPECT_GT(it->m_AskPrice, it->m_BidPrice);
        ASSERT_TRUE(Ymd(it->m_Maturity).isValid()) << it->m_Maturity.toStdString();
        EXPECT_TRUE(symbols.insert(it->m_Symbol).second) << "one record a series";
        const QString root = it->m_Symbol.section(u' ', 0, 0);
        // The symbol names its own terms.
        EXPECT_EQ(it->m_Symbol, root + u' ' + it->m_Maturity.mid(2) + QChar(it->m_PutCall) +
                                    QString::number(it->m_StrikePrice, 'g', 10));
        sharesByRoot[root] = it->m_Aux4;
        if (it->m_Maturity < today)
            expired.insert(it->m_Symbol);
        else if (root == QStringLiteral("XYZ"))
            strikesByExpiry[it->m_Maturity].insert(it->m_StrikePrice);
    }

    EXPECT_EQ(expired.size(), 2u) << "one expired strike, call and put";
    EXPECT_EQ(sharesByRoot, (std::map<QString, int>{{"XYZ", 100}, {"XYZ1", 100}, {"XYZ2", 1000}, {"XYZ7", 10}}));
    int monthlies = 0, fridays = 0, others = 0;
    std::set<double> all;
    for (double k = 50; k <= 150; k += 5)
        all.insert(k);
    for (const auto& [maturity, strikes] : strikesByExpiry) {
        const QDate d = Ymd(maturity);
        if (IsThirdFriday(d)) {
            ++monthlies;
            EXPECT_EQ(strikes, all) << "a monthly lists every strike from 50 to 150 by 5";
        } else {
            ++(d.dayOfWeek() == Qt::Friday ? fridays : others);
            EXPECT_EQ(*strikes.begin(), 80) << maturity.toStdString();
            EXPECT_EQ(*strikes.rbegin(), 125) << maturity.toStdString();
        }
    }
    EXPECT_EQ(monthlies, 4);
    EXPECT_GE(fridays + others, 3) << "weeklies and quarterlies beside the monthlies";

    // Listed once: the same list later, wherever the underlying has gone.
    ASSERT_TRUE(sim.Command("quote XYZ 150.00 150.02 150.01"));
    auto again = OptionList(QStringLiteral("XYZ"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ItemCount(), list->ItemCount());

    // Neither a futures contract nor an unknown shape lists options.
    for (const char* root : {"ESZ6", "5.HK"}) {
        auto none = OptionList(QLatin1String(root));
        ASSERT_TRUE(none) << root;
        EXPECT_EQ(none->ItemCount(), 0) << root;
    }
}

TEST_F(OptionMarketSim, OptionQuotesGiveBackTheUnderlyingsVolatility)
{
    auto under = Ask({QStringLiteral("XYZ")});
    ASSERT_TRUE(under);
    ASSERT_EQ(under->ItemCount(), 1);
    const CQuoteItem u = *under->GetFirstItem();
    const double vol = u.m_AuxValue4;
    ASSERT_GE(vol, 0.15);
    ASSERT_LE(vol, 0.61);

    auto list = OptionList(QStringLiteral("XYZ"));
    ASSERT_TRUE(list);
    // The second monthly's at-the-money call and put.
    std::set<QString> monthlies;
    for (CQuoteItem* it = list->GetFirstItem(); it; it = list->GetNextItem())
        if (IsThirdFriday(Ymd(it->m_Maturity)) && it->m_Maturity >= QDate::currentDate().toString("yyyyMMdd"))
            monthlies.insert(it->m_Maturity);
    ASSERT_GE(monthlies.size(), 2u);
    const QString maturity = *std::next(monthlies.begin());
    const QString tail = maturity.mid(2);

    const QDate today = QDate::currentDate(), expiry = Ymd(maturity);
    const double t = double(today.daysTo(expiry) + 1) / 365.0;
    double s = u.m_LastPrice;
    for (int i = 0; i < 4; ++i) {
        const QDate d = Ymd(u.m_DividendDate[i]);
        if (u.m_DividendAmount[i] > 0 && d.isValid() && d >= today && d <= expiry)
            s -= u.m_DividendAmount[i] * std::exp(-kRate * double(today.daysTo(d)) / 365.0);
    }

    struct Case {
        char putCall;
    };
    for (const Case c : {Case{'C'}, Case{'P'}}) {
        const QString symbol = QStringLiteral("XYZ ") + tail + QChar(c.putCall) + QStringLiteral("100");
        auto reply = Ask({symbol + QStringLiteral("@O")}, 'O');
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->ItemCount(), 1) << symbol.toStdString();
        const CQuoteItem& o = *reply->GetFirstItem();
        EXPECT_EQ(o.m_Symbol, symbol);
        EXPECT_EQ(o.m_StrikePrice, 100);
        EXPECT_EQ(o.m_Maturity, maturity);
        ASSERT_GT(o.m_BidPrice, 0);
        const double mid = (o.m_BidPrice + o.m_AskPrice) / 2;
        const double iv = c.putCall == 'C' ? COptionModel::ImpliedVolCallNewton(s, 100, kRate, t, mid)
                                           : COptionModel::ImpliedVolPutNewton(s, 100, kRate, t, mid);
        EXPECT_NEAR(iv, vol, 0.01) << symbol.toStdString() << " at " << mid;
    }
}

TEST(OptionMarketSimOrders, MultiLegOrdersNeedTheComplexOptionsRight)
{
    QTemporaryDir dir;
    QFile f(dir.path() + "/users");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ann secret accounts=A1\nbob pw2 accounts=B1 complex\n");
    f.close();
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--users", f.fileName(), "--quote-rate", "0"}));

    struct Case {
        const char* user;
        const char* password;
        const char* account;
        bool refused;
    };
    for (const Case c : {Case{"ann", "secret", "A1", true}, Case{"bob", "pw2", "B1", false}}) {
        Session s;
        ASSERT_TRUE(s.Open(sim.dataPort));
        ASSERT_TRUE(s.Login(c.user, c.password));
        COrderMsg o;
        o.m_Instrument = 'O';
        o.m_Acct = c.account;
        o.m_Sym = QStringLiteral("XYZ");
        o.m_Side = 'B';
        o.m_Qty = 1;
        o.m_PriceType = PriceTypes::Mkt;
        o.m_Tif = 'D';
        o.m_TempId = QStringLiteral("SPREAD-1");
        o.AddMsgReason(MsgReasons::Create);
        for (char side : {'B', 'S'}) {
            auto leg = std::make_unique<COrderLegItem>();
            leg->m_LegInstrument = 'O';
            leg->m_LegSym = side == 'B' ? QStringLiteral("XYZ 270115C100") : QStringLiteral("XYZ 270115C105");
            leg->m_LegSide = side;
            leg->m_LegRatioQty = 1;
            o.AddLeg(std::move(leg));
        }
        ASSERT_TRUE(s.Send(o));
        if (c.refused) {
            auto back = s.Next<COrderMsg>();
            ASSERT_TRUE(back) << c.user;
            EXPECT_TRUE(back->HasRejectReason(MsgRejectReasons::AccessDenied)) << c.user;
        } else {
            auto parent = s.Next<COrderUpdateMsg>();
            ASSERT_TRUE(parent) << c.user << ": the spread is booked";
            EXPECT_EQ(parent->m_Status, OrderStatus::New);
        }
    }
}

TEST(OptionMarketSimOrders, AFillCostsWhatItsContractsAreWorth)
{
    QTemporaryDir dir;
    QFile f(dir.path() + "/users");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ann secret accounts=A1\n");
    f.close();
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--users", f.fileName(), "--quote-rate", "0"}));
    ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));

    // A plain series and the mini of the list.
    FrameClient quotes;
    ASSERT_TRUE(quotes.Connect(sim.quotePort));
    CQuoteRqstMsg r;
    r.m_SnapQuote = true;
    r.m_Instrument = 'O';
    r.m_SpecialInst = 2;
    r.m_Sym.append(QStringLiteral("XYZ@$"));
    ASSERT_TRUE(quotes.Send(r));
    auto list = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(list);
    QString plain, mini;
    for (CQuoteItem* it = list->GetFirstItem(); it; it = list->GetNextItem()) {
        if (it->m_StrikePrice != 100 || it->m_PutCall != 'C' || it->m_BidPrice <= 0) continue;
        if (plain.isEmpty() && it->m_Aux4 == 100) plain = it->m_Symbol;
        if (mini.isEmpty() && it->m_Aux4 == 10) mini = it->m_Symbol;
    }
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_FALSE(mini.isEmpty());

    Session ann;
    ASSERT_TRUE(ann.Open(sim.dataPort));
    ASSERT_TRUE(ann.Login("ann", "secret"));
    // Options by their shares per contract, futures by their point value.
    struct Case {
        char instrument;
        QString symbol;
        double unit;
    };
    for (const Case& c : {Case{'O', plain, 100}, Case{'O', mini, 10}, Case{'F', QStringLiteral("ESZ6"), 50},
                          Case{'F', QStringLiteral("CLF27"), 1000}}) {
        COrderMsg o;
        o.m_Instrument = c.instrument;
        o.m_Acct = QStringLiteral("A1");
        o.m_Sym = c.symbol;
        o.m_Side = 'B';
        o.m_Qty = 2;
        o.m_PriceType = PriceTypes::Mkt;
        o.m_Tif = 'D';
        o.m_TempId = QStringLiteral("FILL-") + c.symbol;
        o.AddMsgReason(MsgReasons::Create);
        ASSERT_TRUE(ann.Send(o));
        ASSERT_TRUE(ann.Next<COrderUpdateMsg>()) << "New";
        auto trade = ann.Next<CTradeUpdateMsg>();
        ASSERT_TRUE(ann.Next<COrderUpdateMsg>()) << "Filled";
        auto position = ann.Next<CPositionMsg>();
        ASSERT_TRUE(trade && position) << c.symbol.toStdString();
        EXPECT_GT(trade->m_ExecPrice, 0);
        EXPECT_EQ(position->m_SharesBot, 2);
        EXPECT_NEAR(position->m_PositionCost, -2.0 * c.unit * trade->m_ExecPrice, 1e-6) << c.symbol.toStdString();
    }
}

} // namespace
