// The option pricing model: known values, QuantLib's values of the same models, the invariants every
// model keeps, and the edge cases of the implied-volatility searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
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

// ---------------------------------------------------------------- the model's formulas, written again
// An implementation of its own of every formula the model uses, written from their statements and not
// from the model's code (a whole lattice where the model rolls one array; node prices from powers
// where the model multiplies along): the model must give the same numbers to 1e-9.
namespace ref {

double N(double x)
{
    if (x > 6) return 1;
    if (x < -6) return 0;
    const double a = 1 / (1 + 0.2316419 * std::abs(x));
    const double b[] = {0.31938153, -0.356563782, 1.781477937, -1.821255978, 1.330274429};
    double poly = 0, power = a;
    for (double bi : b) {
        poly += bi * power;
        power *= a;
    }
    const double v = 1 - 0.3989423 * std::exp(-x * x / 2) * poly;
    return x >= 0 ? v : 1 - v;
}

double n(double x)
{
    return std::exp(-x * x / 2) / std::sqrt(6.283185307179586);
}

struct D {
    double sd, d1, d2;
};
D Ds(double s, double k, double r, double vol, double t)
{
    const double sd = vol * std::sqrt(t);
    const double d1 = sd == 0 ? 0 : (std::log(s / k) + r * t) / sd + sd / 2;
    return {sd, d1, d1 - sd};
}

double Bs(bool call, double s, double k, double r, double vol, double t)
{
    const D d = Ds(s, k, r, vol, t);
    const double disc = k * std::exp(-r * t);
    const double v = call ? s * N(d.d1) - disc * N(d.d2) : disc * N(-d.d2) - s * N(-d.d1);
    return std::max(v, 0.0);
}

COptionGreeks BsGreeks(bool call, double s, double k, double r, double vol, double t)
{
    const D d = Ds(s, k, r, vol, t);
    const double disc = k * std::exp(-r * t);
    COptionGreeks g;
    g.gamma = d.sd == 0 ? 0 : n(d.d1) / (s * d.sd);
    g.vega = s * std::sqrt(t) * n(d.d1) / 100;
    const double decay = s * vol * n(d.d1) / (2 * std::sqrt(t));
    if (call) {
        g.delta = N(d.d1);
        g.theta = (-decay - r * disc * N(d.d2)) / 365;
        g.rho = k * t * std::exp(-r * t) * N(d.d2) / 100;
    } else {
        g.delta = -N(-d.d1);
        g.theta = (r * disc * N(-d.d2) - decay) / 365;
        g.rho = -k * t * std::exp(-r * t) * N(-d.d2) / 100;
    }
    return g;
}

double Newton(bool call, double s, double k, double r, double t, double c)
{
    if (c <= 0) return 0;
    double vol = c / (0.398 * s * std::sqrt(t));
    for (int i = 0; i < 100; ++i) {
        const double diff = c - Bs(call, s, k, r, vol, t);
        if (std::abs(diff) < 0.001) return vol;
        const double vega = n(Ds(s, k, r, vol, t).d1) * s * std::sqrt(t);
        vol = std::abs(vega) > 1e-10 ? vol + diff / vega : 0.5;
    }
    return 0;
}

double Exercise(bool call, double price, double k)
{
    return call ? price - k : k - price;
}

// A whole lattice, v[j][i] the value at step j after i moves up, rolled back to step `to`.
struct Lattice {
    double dt, g, u, d, p;
    std::vector<std::vector<double>> v;
    Lattice(bool call, double s, double k, double r, double vol, double t, int steps, int to,
            const std::function<double(double, int)>& atEnd)
        : dt(t / steps), g(std::exp(r * t / steps)), u(std::exp(vol * std::sqrt(t / steps))), d(1 / u),
          p((g - d) / (u - d)), v(size_t(steps) + 1)
    {
        const auto price = [&](int j, int i) { return s * std::pow(u, i) * std::pow(d, j - i); };
        for (int i = 0; i <= steps; ++i)
            v[size_t(steps)].push_back(atEnd(price(steps, i), i));
        for (int j = steps - 1; j >= to; --j)
            for (int i = 0; i <= j; ++i)
                v[size_t(j)].push_back(std::max(
                    (p * v[size_t(j) + 1][size_t(i) + 1] + (1 - p) * v[size_t(j) + 1][size_t(i)]) / g,
                    Exercise(call, price(j, i), k)));
    }
};

double Crr(bool call, double s, double k, double r, double vol, double t, int steps)
{
    const Lattice l(call, s, k, r, vol, t, steps, 0,
                    [&](double price, int) { return std::max(Exercise(call, price, k), 0.0); });
    return l.v[0][0];
}

COptionGreeks CrrGreeks(bool call, double s, double k, double r, double vol, double t, int steps)
{
    const Lattice l(call, s, k, r, vol, t, steps, 2,
                    [&](double price, int) { return std::max(Exercise(call, price, k), 0.0); });
    const double v2dd = l.v[2][0], v2ud = l.v[2][1], v2uu = l.v[2][2];
    const double v1d = std::max((l.p * v2ud + (1 - l.p) * v2dd) / l.g, Exercise(call, s * l.d, k));
    const double v1u = std::max((l.p * v2uu + (1 - l.p) * v2ud) / l.g, Exercise(call, s * l.u, k));
    const double v0 = std::max((l.p * v1u + (1 - l.p) * v1d) / l.g, Exercise(call, s, k));
    COptionGreeks g;
    g.delta = (v1u - v1d) / (s * l.u - s * l.d);
    g.gamma = ((v2uu - v2ud) / ((l.u * l.u - 1) * s) - (v2ud - v2dd) / ((1 - l.d * l.d) * s)) /
              ((l.u * l.u - l.d * l.d) * s / 2);
    g.theta = (v2ud - v0) / (2 * l.dt) / 365;
    g.vega = (Crr(call, s, k, r, vol + 0.02, t, steps) - v0) / 0.02 / 100;
    g.rho = (Crr(call, s, k, r + 0.05, vol, t, steps) - v0) / 0.05 / 100;
    return g;
}

// The dividend tree as the model builds it: risk-neutral moves, and each sub-tree (a call's or a
// put's) takes the steps that are left after the dividend's.
double DivTree(bool call, double s, double k, double r, double vol, double t, int steps, std::vector<double> times,
               std::vector<double> amounts)
{
    if (!(t > 0)) return std::max(Exercise(call, s, k), 0.0);
    if (times.empty()) {
        const Lattice l(call, s, k, r, vol, t, steps, 0,
                        [&](double price, int) { return std::max(Exercise(call, price, k), 0.0); });
        return l.v[0][0];
    }
    const double t1 = times[0], d1 = amounts[0];
    const int m = std::clamp(int(t1 / t * steps), 0, steps);
    times.erase(times.begin());
    amounts.erase(amounts.begin());
    for (double& x : times)
        x -= t1;
    const auto atDividend = [&](double price, int) {
        return std::max(Exercise(call, price, k),
                        DivTree(call, price - d1, k, r, vol, t - t1, std::max(1, steps - m), times, amounts));
    };
    // The lattice of the first m steps with the factors of the whole tree.
    const double dt = t / steps, u = std::exp(vol * std::sqrt(dt)), d = 1 / u, g = std::exp(r * dt);
    const double p = (g - d) / (u - d);
    std::vector<double> v;
    for (int i = 0; i <= m; ++i)
        v.push_back(atDividend(s * std::pow(u, i) * std::pow(d, m - i), i));
    for (int j = m - 1; j >= 0; --j)
        for (int i = 0; i <= j; ++i)
            v[size_t(i)] = std::max((p * v[size_t(i) + 1] + (1 - p) * v[size_t(i)]) / g,
                                    Exercise(call, s * std::pow(u, i) * std::pow(d, j - i), k));
    return v[0];
}

} // namespace ref

// The greeks agree with the reference's to 1e-9, each of them.
void ExpectGreeksOf(const COptionGreeks& g, const COptionGreeks& e)
{
    EXPECT_NEAR(g.delta, e.delta, 1e-9);
    EXPECT_NEAR(g.gamma, e.gamma, 1e-9);
    EXPECT_NEAR(g.theta, e.theta, 1e-9);
    EXPECT_NEAR(g.vega, e.vega, 1e-9);
    EXPECT_NEAR(g.rho, e.rho, 1e-9);
}

struct FormulaCase {
    const char* name;
    double s, k, r, vol, t;
    int steps;
};
const FormulaCase kFormulaCases[] = {
    {"AtTheMoney", 100, 100, 0.05, 0.2, 1, 200},     {"DeepInTheMoneyCall", 150, 100, 0.05, 0.3, 0.5, 100},
    {"DeepOutOfTheMoney", 60, 100, 0.03, 0.25, 0.25, 80}, {"NoRate", 30, 30, 0.0, 0.5, 2, 150},
    {"HighVolatilityShort", 100, 95, 0.04, 1.4, 0.05, 60}, {"TwoSteps", 100, 100, 0.05, 0.2, 1, 2},
};

TEST(OptionModelFormulas, NormalDistribution)
{
    for (double x = -7; x <= 7; x += 0.0625) {
        EXPECT_NEAR(M::NormalCdf(x), ref::N(x), 1e-12) << x;
        EXPECT_NEAR(M::NormalPdf(x), ref::n(x), 1e-15) << x;
    }
}

TEST(OptionModelFormulas, BlackScholesAndNewton)
{
    for (const FormulaCase& c : kFormulaCases) {
        SCOPED_TRACE(c.name);
        for (bool call : {true, false}) {
            const double value = call ? M::BlackScholesCall(c.s, c.k, c.r, c.vol, c.t)
                                      : M::BlackScholesPut(c.s, c.k, c.r, c.vol, c.t);
            EXPECT_NEAR(value, ref::Bs(call, c.s, c.k, c.r, c.vol, c.t), 1e-9);
            const COptionGreeks g = call ? M::BlackScholesCallGreeks(c.s, c.k, c.r, c.vol, c.t)
                                         : M::BlackScholesPutGreeks(c.s, c.k, c.r, c.vol, c.t);
            const COptionGreeks e = ref::BsGreeks(call, c.s, c.k, c.r, c.vol, c.t);
            ExpectGreeksOf(g, e);
            // Newton from a price a little off the model's value: the same steps, the same volatility.
            const double price = value * 1.03 + 0.05;
            EXPECT_NEAR(call ? M::ImpliedVolCallNewton(c.s, c.k, c.r, c.t, price)
                             : M::ImpliedVolPutNewton(c.s, c.k, c.r, c.t, price),
                        ref::Newton(call, c.s, c.k, c.r, c.t, price), 1e-9);
        }
    }
}

TEST(OptionModelFormulas, TreesAndTheirGreeks)
{
    for (const FormulaCase& c : kFormulaCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(M::TreeSteps(c.steps, c.t), c.steps);
        for (bool call : {true, false}) {
            const double value = call ? M::BinomialCall(c.s, c.k, c.r, c.vol, c.t, c.steps)
                                      : M::BinomialPut(c.s, c.k, c.r, c.vol, c.t, c.steps);
            EXPECT_NEAR(value, std::max(ref::Crr(call, c.s, c.k, c.r, c.vol, c.t, c.steps), 0.0), 1e-9);
            const COptionGreeks g = call ? M::BinomialCallGreeks(c.s, c.k, c.r, c.vol, c.t, c.steps)
                                         : M::BinomialPutGreeks(c.s, c.k, c.r, c.vol, c.t, c.steps);
            const COptionGreeks e = ref::CrrGreeks(call, c.s, c.k, c.r, c.vol, c.t, c.steps);
            ExpectGreeksOf(g, e);
            EXPECT_NEAR(call ? M::EvenTreeCall(c.s, c.k, c.r, c.vol, c.t, c.steps)
                             : M::EvenTreePut(c.s, c.k, c.r, c.vol, c.t, c.steps),
                        ref::DivTree(call, c.s, c.k, c.r, c.vol, c.t, c.steps, {}, {}), 1e-9);
        }
    }
}

TEST(OptionModelFormulas, DividendTrees)
{
    const struct {
        const char* name;
        std::vector<double> times, amounts;
    } dividends[] = {
        {"one", {0.3}, {1.5}},
        {"two", {0.2, 0.6}, {1.0, 2.0}},
        {"today", {0.0}, {3.0}},
    };
    for (const FormulaCase& c : {kFormulaCases[0], kFormulaCases[1], kFormulaCases[3]}) {
        for (const auto& div : dividends) {
            SCOPED_TRACE(std::string(c.name) + " " + div.name);
            const int steps = 40;
            ASSERT_EQ(M::TreeSteps(steps, c.t, div.times), steps);
            for (bool call : {true, false})
                EXPECT_NEAR(call ? M::DividendTreeCall(c.s, c.k, c.r, c.vol, c.t, steps, div.times, div.amounts)
                                 : M::DividendTreePut(c.s, c.k, c.r, c.vol, c.t, steps, div.times, div.amounts),
                            ref::DivTree(call, c.s, c.k, c.r, c.vol, c.t, steps, div.times, div.amounts), 1e-9);
        }
    }
}

} // namespace
