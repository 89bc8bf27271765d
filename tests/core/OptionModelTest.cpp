// The option pricing model: known values, QuantLib's values of the same models, the invariants every
// model keeps, and the edge cases of the implied-volatility searches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/QuantLibOracle.h"
#include "core/trading/OptionModel.h"

namespace {

using M = COptionModel;

TEST(OptionModel, NormalDistributionEnds)
{
    EXPECT_EQ(M::NormalCdf(6.0001), 1.0);
    EXPECT_EQ(M::NormalCdf(-6.0001), 0.0);
    EXPECT_NEAR(M::NormalCdf(0), 0.5, 1e-7);
    EXPECT_NEAR(M::NormalCdf(1.96), 0.9750021, 1e-6);
    EXPECT_NEAR(M::NormalCdf(-1.0) + M::NormalCdf(1.0), 1.0, 1e-12);
    EXPECT_NEAR(M::NormalPdf(0), 0.3989422804014327, 1e-15);
}

TEST(OptionModel, KnownValues)
{
    // S = K = 100, r = 0.05, sigma = 0.2, T = 1.
    EXPECT_NEAR(M::BlackScholesCall(100, 100, 0.05, 0.2, 1), 10.450576, 5e-5);
    EXPECT_NEAR(M::BlackScholesPut(100, 100, 0.05, 0.2, 1), 5.573518, 5e-5);
    EXPECT_NEAR(M::BlackScholesCallGreeks(100, 100, 0.05, 0.2, 1).delta, 0.636831, 1e-6);
    EXPECT_NEAR(M::BlackScholesPutGreeks(100, 100, 0.05, 0.2, 1).delta, 0.636831 - 1, 1e-6);
    EXPECT_NEAR(M::BinomialCall(100, 100, 0.05, 0.2, 1, 30), 10.384215, 1e-6);
    // Per calendar day, per volatility point, per rate point.
    const COptionGreeks g = M::BlackScholesCallGreeks(100, 100, 0.05, 0.2, 1);
    EXPECT_NEAR(g.vega, 0.375240, 1e-5);
    EXPECT_NEAR(g.theta, -6.414028 / 365, 1e-5);
    EXPECT_NEAR(g.rho, 0.532325, 1e-5);
}

struct Case {
    const char* name;
    double s, k, r, vol, t;
};

class OptionModelInvariants : public testing::TestWithParam<Case> {};

TEST_P(OptionModelInvariants, Hold)
{
    const Case c = GetParam();
    const double call = M::BlackScholesCall(c.s, c.k, c.r, c.vol, c.t);
    const double put = M::BlackScholesPut(c.s, c.k, c.r, c.vol, c.t);
    EXPECT_LE(call, c.s);
    EXPECT_LE(put, c.k);
    EXPECT_NEAR(call - put, c.s - c.k * std::exp(-c.r * c.t), 1e-4 * c.s); // put-call parity

    for (int steps : {2, 30, 100}) {
        const double amCall = M::BinomialCall(c.s, c.k, c.r, c.vol, c.t, steps);
        const double amPut = M::BinomialPut(c.s, c.k, c.r, c.vol, c.t, steps);
        EXPECT_LE(amCall, c.s) << steps;
        EXPECT_LE(amPut, c.k) << steps;
        EXPECT_GE(amPut, std::max(0.0, c.k - c.s) - 1e-12) << steps;
        // Without dividends the dividend trees are the plain trees.
        EXPECT_DOUBLE_EQ(M::DividendTreeCall(c.s, c.k, c.r, c.vol, c.t, steps, {}, {}),
                         M::EvenTreeCall(c.s, c.k, c.r, c.vol, c.t, steps));
        EXPECT_DOUBLE_EQ(M::DividendTreePut(c.s, c.k, c.r, c.vol, c.t, steps, {}, {}),
                         M::EvenTreePut(c.s, c.k, c.r, c.vol, c.t, steps));
        // The search trees are risk-neutral: they agree with the Cox-Ross-Rubinstein tree.
        EXPECT_NEAR(M::EvenTreeCall(c.s, c.k, c.r, c.vol, c.t, steps), amCall, 1e-9) << steps;
    }
    // Closed-form implied volatility gives back the volatility of its own price.
    EXPECT_NEAR(M::ImpliedVolCallNewton(c.s, c.k, c.r, c.t, call), c.vol, 2e-3);
    // The binomial search finds the volatility of a tree price (to the cent it rounds to).
    const double tree = M::BinomialCall(c.s, c.k, c.r, c.vol, c.t, 30);
    EXPECT_NEAR(M::ImpliedVolCallBinomial(tree, c.s, c.k, c.r, c.t, 30, {}, {}), c.vol, 0.01);
    const double treePut = M::BinomialPut(c.s, c.k, c.r, c.vol, c.t, 30);
    if (treePut > c.k - c.s + 0.05) { // not at exercise, where every low volatility gives the price
        EXPECT_NEAR(M::ImpliedVolPutBinomial(treePut, c.s, c.k, c.r, c.t, 30, {}, {}), c.vol, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionModelInvariants,
                         testing::Values(Case{"AtTheMoney", 100, 100, 0.05, 0.2, 1},
                                         Case{"OutOfTheMoneyShort", 50, 60, 0.03, 0.35, 0.1},
                                         Case{"InTheMoneyLong", 120, 100, 0.04, 0.25, 2},
                                         Case{"HighVolatility", 100, 100, 0.05, 1.4, 1},
                                         Case{"NoRate", 30, 30, 0.0, 0.5, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// QuantLib prices the same cases with its own closed form, its Cox-Ross-Rubinstein engine and its
// implied-volatility solvers. The model's normal distribution is a polynomial good to about 1e-7, and
// its tree moves up with the exact risk-neutral probability where QuantLib's takes the drift's first
// order, so the trees agree to about a cent; at a very high volatility QuantLib's tree drifts off the
// forward and the two part by a few tenths at 30 steps (the rows' own bounds).
struct OracleCase {
    const char* name;
    bool call;
    double s, k, r, vol;
    int days;
    double treeValueTol = 0.015, treeDeltaTol = 2e-3, treeIvTol = 0.01;
};

class OptionModelOracle : public testing::TestWithParam<OracleCase> {};

TEST_P(OptionModelOracle, AgreesWithQuantLib)
{
    const OracleCase c = GetParam();
    const double t = c.days / 365.0;
    const QlOracle::Result ql = QlOracle::BlackScholes(c.call, c.s, c.k, c.r, c.vol, c.days);
    const double value =
        c.call ? M::BlackScholesCall(c.s, c.k, c.r, c.vol, t) : M::BlackScholesPut(c.s, c.k, c.r, c.vol, t);
    const COptionGreeks g =
        c.call ? M::BlackScholesCallGreeks(c.s, c.k, c.r, c.vol, t) : M::BlackScholesPutGreeks(c.s, c.k, c.r, c.vol, t);
    const double tol = 2e-7 * c.s;
    EXPECT_NEAR(value, ql.value, tol);
    EXPECT_NEAR(g.delta, ql.delta, 2e-7);
    EXPECT_NEAR(g.gamma, ql.gamma, 1e-8);
    EXPECT_NEAR(g.theta, ql.theta, tol);
    EXPECT_NEAR(g.vega, ql.vega, tol);
    EXPECT_NEAR(g.rho, ql.rho, tol);

    // Newton stops within a tenth of a cent of the price: within that over vega of the volatility.
    const double newton = c.call ? M::ImpliedVolCallNewton(c.s, c.k, c.r, t, ql.value)
                                 : M::ImpliedVolPutNewton(c.s, c.k, c.r, t, ql.value);
    EXPECT_NEAR(newton, QlOracle::ImpliedVolBlack(c.call, c.s, c.k, c.r, c.days, ql.value),
                0.001 / (ql.vega * 100) + 1e-6);

    for (int steps : {30, 100}) {
        QlOracle::CrrOption tree(c.call, c.s, c.k, c.r, c.vol, c.days, steps);
        const double crr =
            c.call ? M::BinomialCall(c.s, c.k, c.r, c.vol, t, steps) : M::BinomialPut(c.s, c.k, c.r, c.vol, t, steps);
        EXPECT_NEAR(crr, tree.Value(), c.treeValueTol) << steps;
        const COptionGreeks tg = c.call ? M::BinomialCallGreeks(c.s, c.k, c.r, c.vol, t, steps)
                                        : M::BinomialPutGreeks(c.s, c.k, c.r, c.vol, t, steps);
        EXPECT_NEAR(tg.delta, tree.Delta(), c.treeDeltaTol) << steps;
        EXPECT_NEAR(tg.gamma, tree.Gamma(), 2e-4) << steps;
    }

    // The binomial search finds, on its own tree of 30 steps, the volatility of QuantLib's tree price.
    QlOracle::CrrOption tree(c.call, c.s, c.k, c.r, c.vol, c.days, 30);
    const double price = tree.Value();
    const double intrinsic = std::max(0.0, c.call ? c.s - c.k : c.k - c.s);
    if (price > intrinsic + 0.05) { // off the exercise boundary, where every low volatility gives the price
        const double iv = c.call ? M::ImpliedVolCallBinomial(price, c.s, c.k, c.r, t, 30, {}, {})
                                 : M::ImpliedVolPutBinomial(price, c.s, c.k, c.r, t, 30, {}, {});
        EXPECT_NEAR(iv, tree.ImpliedVol(price), c.treeIvTol);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionModelOracle,
                         testing::Values(OracleCase{"CallAtTheMoney", true, 100, 100, 0.05, 0.2, 365},
                                         OracleCase{"PutAtTheMoney", false, 100, 100, 0.05, 0.2, 365},
                                         OracleCase{"CallOutOfTheMoneyShort", true, 50, 60, 0.03, 0.35, 37},
                                         OracleCase{"PutInTheMoneyLong", false, 80, 100, 0.04, 0.25, 730},
                                         OracleCase{"PutOutOfTheMoney", false, 120, 100, 0.04, 0.25, 182},
                                         OracleCase{"CallHighVolatility", true, 100, 100, 0.05, 1.4, 365, 0.4, 6e-3,
                                                    0.015},
                                         OracleCase{"PutNoRate", false, 30, 30, 0.0, 0.5, 182}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionModel, HighVolatilityTreesStayBelowTheUnderlying)
{
    // An equal-probability tree priced this call at 182 on an underlying of 100.
    const double call = M::EvenTreeCall(100, 100, 0.05, 1.4, 1, 30);
    EXPECT_LT(call, 100);
    EXPECT_NEAR(call, M::BlackScholesCall(100, 100, 0.05, 1.4, 1), 1.0);
    EXPECT_LT(M::DividendTreeCall(100, 100, 0.05, 1.4, 1, 30, {0.5}, {1.0}), 100);
}

TEST(OptionModel, DividendTrees)
{
    const double call = M::EvenTreeCall(100, 100, 0.05, 0.3, 1, 60);
    const double put = M::EvenTreePut(100, 100, 0.05, 0.3, 1, 60);
    const double divCall = M::DividendTreeCall(100, 100, 0.05, 0.3, 1, 60, {0.25, 0.75}, {2, 2});
    const double divPut = M::DividendTreePut(100, 100, 0.05, 0.3, 1, 60, {0.25, 0.75}, {2, 2});
    EXPECT_LT(divCall, call);
    EXPECT_GT(divPut, put);
    // Slots out of time order are taken in time order.
    EXPECT_DOUBLE_EQ(M::DividendTreeCall(100, 100, 0.05, 0.3, 1, 60, {0.75, 0.25}, {2, 2}), divCall);
    // A dividend of today falls on the root: exercise now, or hold what is left after the drop.
    EXPECT_DOUBLE_EQ(M::DividendTreeCall(100, 90, 0.05, 0.3, 1, 60, {0.0}, {3}),
                     std::max(10.0, M::EvenTreeCall(97, 90, 0.05, 0.3, 1, 60)));
    // The binomial search with dividends finds the volatility of its own price.
    const double price = M::DividendTreePut(100, 100, 0.05, 0.3, 1, 60, {0.25, 0.75}, {2, 2});
    EXPECT_NEAR(M::ImpliedVolPutBinomial(price, 100, 100, 0.05, 1, 60, {0.25, 0.75}, {2, 2}), 0.3, 0.005);
}

TEST(OptionModel, TreesAreCutToWhatOneValuationCanAfford)
{
    EXPECT_EQ(M::TreeSteps(30, 1), 30);
    EXPECT_EQ(M::TreeSteps(1, 1), 2);
    EXPECT_EQ(M::TreeSteps(-5, 1), 2);
    EXPECT_EQ(M::TreeSteps(1000000, 1), M::MaxSteps);
    // Four dividends nest four levels of sub-trees: the count comes down far enough.
    const std::vector<double> times{0.1, 0.3, 0.5, 0.7}, amounts{1, 1, 1, 1};
    const int steps = M::TreeSteps(1000, 1, times);
    EXPECT_GE(steps, 2);
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(M::TreeSteps(steps, 1, times), steps);
    const double put = M::DividendTreePut(100, 100, 0.05, 0.3, 1, 1000, times, amounts);
    EXPECT_GT(put, M::EvenTreePut(100, 100, 0.05, 0.3, 1, 100));
    EXPECT_DOUBLE_EQ(put, M::DividendTreePut(100, 100, 0.05, 0.3, 1, steps, times, amounts));
}

TEST(OptionModel, TreeGreeks)
{
    const COptionGreeks bs = M::BlackScholesCallGreeks(100, 100, 0.05, 0.2, 1);
    const COptionGreeks tree = M::BinomialCallGreeks(100, 100, 0.05, 0.2, 1, 200);
    EXPECT_NEAR(tree.delta, bs.delta, 0.01);
    EXPECT_NEAR(tree.gamma, bs.gamma, 0.002);
    EXPECT_NEAR(tree.theta, bs.theta, 0.002);
    EXPECT_NEAR(tree.vega, bs.vega, 0.02);
    EXPECT_NEAR(tree.rho, bs.rho, 0.05);
    // Two steps: no roll-back, the greeks come from the terminal values.
    const COptionGreeks two = M::BinomialPutGreeks(100, 100, 0.05, 0.2, 1, 2);
    EXPECT_LT(two.delta, 0);
    EXPECT_GT(two.gamma, 0);
    EXPECT_TRUE(std::isfinite(two.theta) && std::isfinite(two.vega) && std::isfinite(two.rho));
}

TEST(OptionModel, ImpliedVolatilityEdges)
{
    for (double zero : {0.0, -1.0}) {
        EXPECT_EQ(M::ImpliedVolCallNewton(100, 100, 0.05, 1, zero), 0);
        EXPECT_EQ(M::ImpliedVolPutNewton(100, 100, 0.05, 1, zero), 0);
    }
    EXPECT_EQ(M::ImpliedVolCallBinomial(0, 100, 100, 0.05, 1, 30, {}, {}), 0);
    EXPECT_EQ(M::ImpliedVolPutBinomial(0, 100, 100, 0.05, 1, 30, {}, {}), 0);
    // A price above the underlying (or strike) is cut to it less 0.001, which rounds back to it.
    // Over a day no volatility up to 1000 reaches it: the call says -1000, the put 0.
    EXPECT_EQ(M::ImpliedVolCallBinomial(150, 100, 100, 0.05, 1.0 / 365, 30, {}, {}), -1000);
    EXPECT_EQ(M::ImpliedVolPutBinomial(150, 100, 100, 0.05, 1.0 / 365, 30, {}, {}), 0);
    // Over a year a very high volatility brings the call within the cent.
    EXPECT_GT(M::ImpliedVolCallBinomial(150, 100, 100, 0.05, 1, 30, {}, {}), 5);
    // A deep call under its intrinsic value searches for the intrinsic value.
    const double iv = M::ImpliedVolCallBinomial(15, 120, 100, 0.0, 0.5, 30, {}, {});
    EXPECT_GT(iv, 0);
    EXPECT_LT(iv, 0.1);
}

} // namespace
