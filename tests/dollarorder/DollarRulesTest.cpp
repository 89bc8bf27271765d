// The dollar-amount add-on's rules: the command line, the quantity (both methods), the side rule, the
// order, the fills, the report offer, the quote cells and the settings files.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "addons/dollarorder/DollarRules.h"
#include "platform/IniFile.h"

using namespace Valumo;

TEST(ValumoCommandLine, PerArgument)
{
    QString error;
    const DeskOrder d = ReadCommandLine({"/Side:B", "/Symbol:BRK/B", "/Amount:250000.0100", "/Acct:A1", "/RecID:4711",
                                         "/CommName: GOLD ", "/Rate:0.010000", "/MinAmt:5.000000"},
                                        &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(d.side, "BUY");
    EXPECT_EQ(d.symbol, "BRK/B");
    EXPECT_DOUBLE_EQ(d.amount, 250000.01);
    EXPECT_EQ(d.account, "A1");
    EXPECT_EQ(d.recordId, 4711);
    EXPECT_TRUE(d.hasRecord);
    EXPECT_EQ(d.commName, "GOLD");
    EXPECT_DOUBLE_EQ(d.rate, 0.01);
    // The caption drops the cent because 250000.01 has eight significant digits and only seven are
    // shown.
    EXPECT_EQ(Caption(d), "Valumo - BUY $250000 BRK/B Acct=A1 Ord ID =4711");
    // The caption's amount in at most 7 significant digits.
    struct Amount {
        double amount;
        const char* shown;
    };
    // 12345678 rounds at the seventh digit and is filled with a zero, giving 12345680 rather than
    // an exponent; 999.99995 rounds up to 1000.
    for (const Amount& a : {Amount{100000, "100000"}, Amount{1234567.89, "1234568"}, Amount{12345678, "12345680"},
                            Amount{12.5, "12.5"}, Amount{999.99995, "1000"}}) {
        DeskOrder o;
        o.amount = a.amount;
        EXPECT_EQ(Caption(o), QStringLiteral("Valumo -  $%1  Acct= Ord ID =0").arg(QLatin1String(a.shown)));
    }

    struct Case {
        QString side, want;
    };
    // A side that is not a known letter passes through unchanged.
    for (const Case& c : {Case{"T", "SSHRT"}, Case{"S", "SELL"}, Case{"X", "X"}})
        EXPECT_EQ(ReadCommandLine({"/Side:" + c.side}).side, c.want);
    const DeskOrder none = ReadCommandLine({});
    EXPECT_FALSE(none.hasRecord);
    EXPECT_EQ(Caption(none), "Valumo -  $0  Acct= Ord ID =0");
    ReadCommandLine({"/Amount:lots"}, &error);
    EXPECT_FALSE(error.isEmpty());
    // A record id beyond 32 bits stops the start like a number that does not convert.
    error.clear();
    // The number that overflows also leaves the order without a record, so it cannot be taken for
    // a desk record.
    EXPECT_FALSE(ReadCommandLine({"/RecID:99999999999"}, &error).hasRecord);
    EXPECT_TRUE(error.startsWith(QLatin1String("6 Overflow"))) << error.toStdString();
}

TEST(ValumoQuantity, ExamplesOfBothMethods)
{
    struct Case {
        const char* name;
        bool buy;
        QString price;
        double remaining, paid;
        int method;
        std::optional<qint64> shares;
    };
    // At price 50 the buy's bounds are 10000 / 50.01 = 199.96 and (10000 - 5) / 50 = 199.9; the
    // smaller gives 199 for "no more" and 200 for "at least". The sell adds the SEC fee and takes
    // the larger bound, 10005.418 / 50 = 200.108, giving 200 and 201. "At least" is the floor plus
    // one, not a ceiling: exactly 200 gives 201, and -0.2 gives 0 where "no more" gives -1.
    const Case cases[] = {
        {"buy no more", true, "(Ask)", 10000, 0, 1, 199},
        {"buy at least", true, "(Ask)", 10000, 0, 0, 200},
        {"sell no more", false, "(Bid)", 10000, 0, 1, 200},
        {"sell at least", false, "(Bid)", 10000, 0, 0, 201},
        {"whole q, at least", true, "(Ask)", 10000, 5, 0, 201}, // q = 200 exactly (no commission below)
        {"overfilled buy, at least", true, "(Ask)", -10, 5, 0, 0},
        {"overfilled buy, no more", true, "(Ask)", -10, 5, 1, -1},
        {"typed price", true, "12.5", 1250, 5, 1, 99},
        {"no quote yet", true, "(Last)", 10000, 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        QuantityInputs in;
        in.buy = c.buy;
        in.priceChoice = c.price;
        in.bid = QStringLiteral("50.00");
        in.ask = QStringLiteral("50.00");
        in.commission = QStringLiteral("0.01");
        in.minCommission = QStringLiteral("5.00");
        in.secFee = QStringLiteral("41.80");
        // The minimum commission is held back only as far as it is still unpaid. In the typed
        // price row 5 is paid already, so the bounds are 1250 / 12.51 = 99.92 and 1250 / 12.5 =
        // 100, and the smaller gives 99.
        in.remaining = c.remaining;
        in.commissionPaid = c.paid;
        in.method = c.method;
        if (QLatin1String(c.name) == QLatin1String("whole q, at least")) in.commission = QStringLiteral("0");
        const QuantityResult r = CalcQty(in);
        // Without a quote the result holds no value at all, which differs from a computed 0
        // shares.
        EXPECT_EQ(r.shares, c.shares) << c.name << " q=" << r.q;
    }
    // Price and commission both 0 leave nothing to divide by; this comes back as an error text in
    // the result.
    QuantityInputs zero;
    zero.priceChoice = QStringLiteral("0");
    zero.commission = QStringLiteral("0");
    EXPECT_EQ(CalcQty(zero).error, "11 Division by zero");
}

TEST(ValumoSides, OneRule)
{
    for (const char* buy : {"B", "BUY", "BUY CVR", " buy "})
        EXPECT_TRUE(IsBuySide(QString::fromLatin1(buy))) << buy;
    // Whatever is not recognised as a buy counts as not a buy, the empty side included.
    for (const char* sell : {"S", "SELL", "SSHRT", "SSHRT EX", "", "X"})
        EXPECT_FALSE(IsBuySide(QString::fromLatin1(sell))) << sell;
}

TEST(ValumoOrder, PropertiesAndPrice)
{
    SendInputs in;
    in.account = QStringLiteral(" EX1 ");
    in.symbol = QStringLiteral("XYZ");
    in.qty = QStringLiteral("100");
    in.side = QStringLiteral("BUY");
    in.destination = QStringLiteral("ARCA");
    in.tif = QStringLiteral("IOC");
    in.price = QStringLiteral("12.3456");
    in.arcaNow = true;
    auto o = BuildOrder(in, ClientOrderId(QStringLiteral("EX1"), QDate(2026, 3, 5), 9999));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->account, "EX1");
    // The instruction needs both the option and the destination spelled exactly "ARCA"; the
    // lower-case name below gets none.
    EXPECT_EQ(o->execInst, "1");
    EXPECT_EQ(o->tif, "I");
    // The limit price is rounded to three decimals: 12.3456 becomes 12.346.
    EXPECT_DOUBLE_EQ(o->limitPrice, 12.346);
    EXPECT_EQ(o->clientOrderId, "VLO-EX1-20260305-9999");
    // The sequence runs up to 9999 and then starts at 1 again.
    EXPECT_EQ(NextSeq(9999), 1);
    in.destination = QStringLiteral("arca");
    EXPECT_TRUE(BuildOrder(in, {})->execInst.isEmpty());
    in.destination = QStringLiteral("NYSE+");
    in.convNyOdd = true;
    in.price = QStringLiteral("(Bid)");
    in.bid = QStringLiteral("10.25");
    o = BuildOrder(in, {});
    // With the conversion on, the IOC order to this destination goes out as a day order, and a
    // flag records that the shown value changes too.
    EXPECT_EQ(o->tif, "D");
    EXPECT_TRUE(o->tifShownDay);
    EXPECT_DOUBLE_EQ(o->limitPrice, 10.25);
    // A fraction of a share refuses the whole order and gives a reason; it is not rounded.
    in.qty = QStringLiteral("10.5");
    QString error;
    EXPECT_FALSE(BuildOrder(in, {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ValumoFills, TotalsAndOffer)
{
    FillTotals t;
    ASSERT_TRUE(
        AddFill(t, 60, 10.00, true, QStringLiteral("0.01"), QStringLiteral("5.00"), QStringLiteral("41.80"), 2000));
    ASSERT_TRUE(
        AddFill(t, 40, 10.10, true, QStringLiteral("0.01"), QStringLiteral("5.00"), QStringLiteral("41.80"), 2000));
    // The average is (60 x 10.00 + 40 x 10.10) / 100 = 10.04. The commission is worked out on the
    // total, 100 x 0.01 = 1, and raised to the minimum of 5 once, not once per fill: 1004 + 5 =
    // 1009 completed, and 2000 - 1009 = 991 remaining.
    EXPECT_EQ(t.shares, 100);
    EXPECT_NEAR(t.avgPrice, 10.04, 1e-9);
    EXPECT_DOUBLE_EQ(t.commission, 5.0);
    EXPECT_DOUBLE_EQ(t.completed, 1009.00);
    EXPECT_DOUBLE_EQ(t.remaining, 991.00);

    FillTotals sell;
    ASSERT_TRUE(
        AddFill(sell, 1, 1.00, false, QStringLiteral("0.01"), QStringLiteral("5.00"), QStringLiteral("41.80"), 100));
    // The proceeds of 1.00 less the commission of 5 are about -4. The completed amount stops at 0,
    // but the remaining amount counts the loss: 100 + 4 = 104.
    EXPECT_EQ(sell.completed, 0);
    EXPECT_DOUBLE_EQ(sell.remaining, 104.00);

    // Cents above $167,772.16 stay.
    FillTotals big;
    ASSERT_TRUE(AddFill(big, 1, 10.00, true, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 250000.01));
    // Single precision steps by 1/64 at this size and could not hold the cent, so the amounts must
    // stay double.
    EXPECT_DOUBLE_EQ(big.remaining, 249990.01);

    struct Case {
        qint64 shares;
        bool record, offered;
        qint32 filled;
        bool offer;
    };
    // An offer needs all four at once: no shares left to order, a desk record, no earlier offer
    // and something filled.
    const Case cases[] = {{0, true, false, 100, true},
                          {0, true, false, 0, false},
                          {0, false, false, 100, false},
                          {0, true, true, 100, false},
                          {1, true, false, 100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ShouldOfferFill(c.shares, c.record, c.offered, c.filled), c.offer);
}

TEST(ValumoQuotes, Cells)
{
    // Amounts below 1 are written without the leading zero, and the sign is kept.
    EXPECT_EQ(PriceText(0.5), ".50");
    EXPECT_EQ(PriceText(12.3), "12.30");
    EXPECT_EQ(PriceText(-0.25), "-.25");
    EXPECT_EQ(VolumeText(999), "999");
    EXPECT_EQ(VolumeText(1000), "1k");
    // Thousands round half to even, so 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(VolumeText(2500), "2k");
    EXPECT_EQ(VolumeText(3500), "4k");
}

TEST(ValumoFiles, RoundTripAndDay)
{
    QTemporaryDir dir;
    const Files files(dir.path());
    // The first load in an empty folder stores the day and supplies the default fee.
    Settings s = files.LoadIni(QDate(2026, 3, 5));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Sequence"), QStringLiteral("CurDate"), {}, files.IniPath()), "20260305");
    EXPECT_EQ(s.secFee, "41.80");
    // While the accounts file is missing there is no result at all, not even the default rates.
    EXPECT_FALSE(files.ReadComm(QStringLiteral("A1"), s));

    Files::DialogValues v;
    v.execDefault = QStringLiteral("EX1");
    v.secFee = QStringLiteral("22.90");
    v.defaultComm = QStringLiteral("0.02");
    v.defaultMinComm = QStringLiteral("1");
    v.noMore = false;
    v.arcaNow = 1;
    v.enableSide = 1;
    ASSERT_TRUE(files.Save(v, {{"A1", "0.01", "5"}, {"B2", "0.005", "2"}}, {"EX1", "EX2"}));
    // The number is written for the day already stored, so loading the same day returns 42.
    files.WriteSeqNum(42);
    s = files.LoadIni(QDate(2026, 3, 5));
    EXPECT_EQ(s.seqNum, 42);
    EXPECT_EQ(s.secFee, "22.90");
    EXPECT_EQ(s.execAccount, "EX1");
    EXPECT_EQ(s.calcMethod, 0);
    EXPECT_EQ(s.sellCalcMethod, 1);
    EXPECT_TRUE(s.arcaNow);
    EXPECT_TRUE(s.sideEnabled);
    EXPECT_EQ(files.ReadComm(QStringLiteral("B2"), s), std::pair(QStringLiteral("0.005"), QStringLiteral("2")));
    // Accounts match by exact case, so "b2" is not found and gets the default rate and minimum.
    EXPECT_EQ(files.ReadComm(QStringLiteral("b2"), s), std::pair(QStringLiteral("0.02"), QStringLiteral("1")));
    EXPECT_EQ(files.CommissionRows().size(), 2);
    EXPECT_EQ(files.ExecAccountList(), QStringList({"EX1", "EX2"}));
    QFile f(dir.filePath(QStringLiteral("vlo_accounts.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "A1,0.01,5\r\nB2,0.005,2\r\n");
    // A new day restarts the numbering at 1 and becomes the stored day; the next load for 6 March
    // therefore keeps the 12000.
    EXPECT_EQ(files.LoadIni(QDate(2026, 3, 6)).seqNum, 1);
    // A stored number beyond 9999 is used once, then the numbering starts at 1 again.
    files.WriteSeqNum(12000);
    s = files.LoadIni(QDate(2026, 3, 6));
    EXPECT_EQ(s.seqNum, 12000);
    EXPECT_EQ(NextSeq(s.seqNum), 1);
    QString error;
    Ini::WriteString(QStringLiteral("Sequence"), QStringLiteral("SeqNum"), QStringLiteral("99999999999"),
                     files.IniPath());
    // The number does not fit 32 bits, and the load reports this through the error argument.
    files.LoadIni(QDate(2026, 3, 6), {}, &error);
    EXPECT_EQ(error, "6 Overflow");
}
