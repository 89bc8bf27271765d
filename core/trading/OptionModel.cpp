/*
 * Values calls and puts by closed formulas, by a recombining binomial tree, and by a tree that
 * branches into fresh sub-trees at each cash dividend. The public functions mostly pass a call/put
 * flag to shared helpers and keep nothing between calls. A tree valuation first settles its step
 * count in TreeSteps, then derives TreeFactors, fills the last level with Terminal and works back
 * to the root with RollBack, both using the same two arrays. The volatility searches run these
 * valuations repeatedly until the result meets a target price.
 */
#include "core/trading/OptionModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Two decimals the way the program rounds prices: half up, then toward zero.
double RoundCents(double value)
{
    // The cast to an integer drops the fraction after half a cent is added: 1.236 becomes 124.1,
    // then 124, then 1.24. A negative -1.236 becomes -123.1 and ends as -1.23. The value times 100
    // must fit in 64 bits.
    return double(std::int64_t(value * 100.0 + 0.5)) / 100.0;
}

// The result is negative when exercise would lose money. Callers take the maximum with 0 or with
// the value of holding on.
double Exercise(bool call, double price, double k)
{
    return call ? price - k : k - price;
}

// Because down is 1 / up, an up and a down move cancel and the tree recombines. p weights the up
// move so that the expected price grows by growth in one step. With r 0, vol 0.2, t 1 and 4 steps,
// dt is 0.25, up 1.1052, down 0.9048 and p about 0.475. vol, t and steps must be above 0,
// otherwise up equals down or dt is undefined and p has no meaning.
struct TreeFactors {
    double dt, growth, up, down, p;
    TreeFactors(double r, double vol, double t, int steps)
    {
        dt = t / steps;
        growth = std::exp(r * dt);
        up = std::exp(vol * std::sqrt(dt));
        down = 1.0 / up;
        p = (growth - down) / (up - down);
    }
};

// The terminal prices S*d^n, then u^2 apart, and their payoffs.
void Terminal(bool call, double s, double k, const TreeFactors& f, int steps, std::vector<double>& price,
              std::vector<double>& value)
{
    price.resize(size_t(steps) + 1);
    value.resize(size_t(steps) + 1);
    const double up2 = f.up * f.up;
    // Index i counts the up moves, so the array starts at the lowest price. With 2 steps the
    // entries are s*d*d, s and s*u*u.
    double at = s * std::pow(f.down, steps);
    for (int i = 0; i <= steps; ++i, at *= up2) {
        price[size_t(i)] = at;
        value[size_t(i)] = std::max(Exercise(call, at, k), 0.0);
    }
}

// Rolls the tree back from step `from` - 1 to step `to`, with the exercise test at every node.
void RollBack(bool call, double k, const TreeFactors& f, int from, int to, std::vector<double>& price,
              std::vector<double>& value)
{
    const double q = 1.0 - f.p;
    // Both arrays are overwritten in place. Going up in i is required, since node i reads entry i
    // + 1 of the later step before that entry is replaced. After step j only entries 0 to j are
    // valid. When from equals to, nothing runs and the arrays stay as they were.
    for (int j = from - 1; j >= to; --j) {
        for (int i = 0; i <= j; ++i) {
            // Node i of this step lies one down move below node i + 1 of the next step, so one
            // multiplication gives its price without a power.
            price[size_t(i)] = price[size_t(i) + 1] * f.down;
            const double hold = (f.p * value[size_t(i) + 1] + q * value[size_t(i)]) / f.growth;
            value[size_t(i)] = std::max(hold, Exercise(call, price[size_t(i)], k));
        }
    }
}

bool Degenerate(double s, double k, double vol, double t)
{
    // The tests are negated so that NaN fails them too, as any ordered comparison with NaN is
    // false. The rate is not examined.
    return !(s > 0) || !(k > 0) || !(vol > 0) || !(t > 0) || !std::isfinite(s) || !std::isfinite(vol) ||
           !std::isfinite(t);
}

double Crr(bool call, double s, double k, double r, double vol, double t, int steps)
{
    // Without a usable tree the value falls back to immediate exercise, floored at 0.
    if (Degenerate(s, k, vol, t)) return std::max(Exercise(call, s, k), 0.0);
    steps = COptionModel::TreeSteps(steps, t);
    const TreeFactors f(r, vol, t, steps);
    std::vector<double> price, value;
    Terminal(call, s, k, f, steps, price, value);
    RollBack(call, k, f, steps, 0, price, value);
    return value[0];
}

// Rolls back only to step 2 and does the last two steps by hand, because the greeks need the
// values at steps 1 and 2 that a full roll would overwrite. This needs at least 2 steps, which
// TreeSteps ensures; with exactly 2, the terminal payoffs are used directly.
COptionGreeks CrrGreeks(bool call, double s, double k, double r, double vol, double t, int steps)
{
    COptionGreeks g;
    if (Degenerate(s, k, vol, t)) return g;
    steps = COptionModel::TreeSteps(steps, t);
    const TreeFactors f(r, vol, t, steps);
    std::vector<double> price, value;
    Terminal(call, s, k, f, steps, price, value);
    RollBack(call, k, f, steps, 2, price, value);
    const double v2dd = value[0], v2ud = value[1], v2uu = value[2];
    const double q = 1.0 - f.p;
    const double sd = s * f.down, su = s * f.up;
    // The same hold-or-exercise choice as in RollBack, so v0 equals what Crr returns for these
    // inputs.
    const double v1d = std::max((f.p * v2ud + q * v2dd) / f.growth, Exercise(call, sd, k));
    const double v1u = std::max((f.p * v2uu + q * v2ud) / f.growth, Exercise(call, su, k));
    const double v0 = std::max((f.p * v1u + q * v1d) / f.growth, Exercise(call, s, k));

    const double spread1 = su - sd;
    // The slope between the two nodes of step 1, which stands in for the slope at the root.
    g.delta = spread1 == 0 ? 0 : (v1u - v1d) / spread1;
    const double u2 = f.up * f.up, d2 = f.down * f.down;
    const double spread2 = (u2 - d2) * s / 2;
    // The change between two slopes, middle to top and bottom to middle, over half the outer
    // distance. With s 100 and up 1.1 the outer prices are 121 and 82.6, so the slopes span 21 and
    // 17.4 and are divided by 19.2.
    g.gamma = spread2 == 0 ? 0 : ((v2uu - v2ud) / ((u2 - 1) * s) - (v2ud - v2dd) / ((1 - d2) * s)) / spread2;
    // After one up and one down move the price is s again, so v2ud differs from v0 only by the
    // passing of two steps. Dividing by 2 * dt gives a yearly rate, and by 365 a daily one.
    g.theta = (v2ud - v0) / (2 * f.dt) / 365.0;
    // A full second valuation with volatility raised by 0.02. The step count is already limited,
    // so Crr builds a tree of the same size and the difference comes from the bump alone. A rise
    // of 0.80 gives 40 per unit and 0.40 per point.
    g.vega = (Crr(call, s, k, r, vol + 0.02, t, steps) - v0) / 0.02 / 100.0;
    g.rho = (Crr(call, s, k, r + 0.05, vol, t, steps) - v0) / 0.05 / 100.0;
    return g;
}

// Nodes a dividend tree of this many steps visits: the step of the first dividend's nodes each
// build a whole tree of what is left.
double TreeWork(int steps, double t, const double* times, size_t count)
{
    constexpr double kSetUp = 64; // a tree's arrays and factors, in nodes
    // The half square approximates the nodes of a triangular tree: 100 steps count as 64 + 5100.5.
    if (count == 0 || !(t > 0)) return kSetUp + 0.5 * double(steps + 1) * double(steps + 1);
    const int m = std::clamp(int(times[0] / t * steps), 0, steps);
    const double nodes = double(m) + 1;
    std::vector<double> rest(times + 1, times + count);
    for (double& x : rest)
        x -= times[0];
    // With 100 steps, t 1 and one dividend at 0.5, m is 50. The front tree costs 1364.5, and each
    // of its 51 end nodes starts a 50-step tree of the same cost, so the total is 70954 against
    // 5164.5 without the dividend.
    return kSetUp + 0.5 * nodes * nodes +
           nodes * TreeWork(std::max(1, steps - m), t - times[0], rest.data(), rest.size());
}

// Builds a tree only up to the first dividend and gets the values at that step by calling itself
// with the lowered price, the remaining time and the remaining dividends. Times must be sorted and
// both lists equally long, as SortDividends leaves them.
double DividendTree(bool call, double s, double k, double r, double vol, double t, int steps,
                    const std::vector<double>& times, const std::vector<double>& amounts)
{
    // Also ends the recursion when a dividend falls at or after expiry, since the remaining time
    // is then not above 0.
    if (!(t > 0) || !(vol > 0)) return std::max(Exercise(call, s, k), 0.0);
    steps = std::max(1, steps);
    const TreeFactors f(r, vol, t, steps);
    std::vector<double> price, value;
    if (times.empty()) {
        Terminal(call, s, k, f, steps, price, value);
        RollBack(call, k, f, steps, 0, price, value);
        return value[0];
    }
    const double t1 = times[0], d1 = amounts[0];
    // The dividend is moved to the step at or before its time, and one beyond expiry to the last
    // step. With t 0.5, t1 0.125 and 100 steps, m is 25 and each sub-tree gets 75.
    const int m = std::clamp(int(t1 / t * steps), 0, steps);
    // The later times are made relative to this dividend, because the sub-tree counts its time
    // from there.
    std::vector<double> restTimes(times.begin() + 1, times.end()), restAmounts(amounts.begin() + 1, amounts.end());
    for (double& x : restTimes)
        x -= t1;
    // Both kinds of sub-tree take the steps that are left: a put's full count would cost a
    // tree of n steps at every node of the dividend's step.
    const int subSteps = std::max(1, steps - m);
    price.resize(size_t(m) + 1);
    value.resize(size_t(m) + 1);
    const double up2 = f.up * f.up;
    double at = s * std::pow(f.down, m);
    for (int i = 0; i <= m; ++i, at *= up2) {
        price[size_t(i)] = at;
        const double held = DividendTree(call, at - d1, k, r, vol, t - t1, subSteps, restTimes, restAmounts);
        // Exercise is tested at the price before the drop. For a call with k 100, at 105 and a
        // dividend of 2, taking 5 now competes with holding from 103.
        value[size_t(i)] = std::max(Exercise(call, at, k), held);
    }
    // When m is 0 the dividend falls at the root, the roll does nothing and value[0] is already
    // the answer.
    RollBack(call, k, f, m, 0, price, value);
    return value[0];
}

// Dividends in time order, only those with an amount; a time before now counts as now.
void SortDividends(const std::vector<double>& times, const std::vector<double>& amounts, std::vector<double>& t,
                   std::vector<double>& a)
{
    std::vector<std::pair<double, double>> all;
    // Stops at the shorter list, so a time without an amount, or the reverse, is ignored.
    for (size_t i = 0; i < times.size() && i < amounts.size(); ++i)
        all.emplace_back(std::max(0.0, times[i]), amounts[i]);
    // Dividends with the same time stay separate and in the given order. The second then has time
    // 0 in its sub-tree and is taken at that sub-tree's root.
    std::stable_sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    t.clear();
    a.clear();
    for (const auto& [time, amount] : all) {
        t.push_back(time);
        a.push_back(amount);
    }
}

double DividendTreeValue(bool call, double s, double k, double r, double vol, double t, int steps,
                         const std::vector<double>& divTimes, const std::vector<double>& divAmounts)
{
    // Sorting has to come before the step count, because TreeWork and DividendTree both treat the
    // first entry as the earliest dividend.
    std::vector<double> times, amounts;
    SortDividends(divTimes, divAmounts, times, amounts);
    return DividendTree(call, s, k, r, vol, t, COptionModel::TreeSteps(steps, t, times), times, amounts);
}

double BlackScholes(bool call, double s, double k, double r, double vol, double t)
{
    if (!(s > 0) || !(k > 0) || !(t >= 0)) return 0;
    const double sd = vol * std::sqrt(t);
    const double d1 = sd == 0 ? 0 : (std::log(s / k) + r * t) / sd + sd / 2;
    const double d2 = d1 - sd;
    const double kd = k * std::exp(-r * t);
    const double v = call ? s * COptionModel::NormalCdf(d1) - kd * COptionModel::NormalCdf(d2)
                          : kd * COptionModel::NormalCdf(-d2) - s * COptionModel::NormalCdf(-d1);
    // Rounding and the approximated distribution can leave a tiny negative value, which becomes 0.
    // NaN also becomes 0, since it is not above 0.
    return v > 0 ? v : 0;
}

COptionGreeks BlackScholesGreeks(bool call, double s, double k, double r, double vol, double t)
{
    COptionGreeks g;
    // Unlike the price, the greeks need t above 0, because theta divides by its square root. Other
    // input leaves them at zero.
    if (!(s > 0) || !(k > 0) || !(t > 0)) return g;
    const double sqt = std::sqrt(t);
    const double sd = vol * sqt;
    const double d1 = sd == 0 ? 0 : (std::log(s / k) + r * t) / sd + sd / 2;
    const double d2 = d1 - sd;
    const double kd = k * std::exp(-r * t);
    const double pdf = COptionModel::NormalPdf(d1);
    g.gamma = sd == 0 ? 0 : pdf / (s * sd);
    g.vega = s * sqt * pdf / 100.0;
    if (call) {
        g.delta = COptionModel::NormalCdf(d1);
        g.theta = (-s * vol * pdf / (2 * sqt) - r * kd * COptionModel::NormalCdf(d2)) / 365.0;
        g.rho = k * t * std::exp(-r * t) * COptionModel::NormalCdf(d2) / 100.0;
    } else {
        g.delta = -COptionModel::NormalCdf(-d1);
        g.theta = (r * kd * COptionModel::NormalCdf(-d2) - s * vol * pdf / (2 * sqt)) / 365.0;
        g.rho = -k * t * std::exp(-r * t) * COptionModel::NormalCdf(-d2) / 100.0;
    }
    return g;
}

double NewtonVol(bool call, double s, double k, double r, double t, double price)
{
    if (!(price > 0) || !(s > 0) || !(k > 0) || !(t > 0)) return 0;
    const double sqt = std::sqrt(t);
    // The start solves price = 0.398 * s * vol * sqrt(t), which is close when s is near k and r is
    // small: a price of 7.97 with s 100 and t 1 gives 0.2003.
    double vol = price / (0.398 * s * sqt);
    for (int i = 0; i < 100; ++i) {
        const double diff = price - BlackScholes(call, s, k, r, vol, t);
        // The tolerance applies to the price, not to the volatility, so where vega is small the
        // returned volatility is coarser.
        if (std::fabs(diff) < 0.001) return vol;
        const double sd = vol * sqt;
        const double d1 = sd == 0 ? 0 : (std::log(s / k) + r * t) / sd + sd / 2;
        const double vega = COptionModel::NormalPdf(d1) * s * sqt;
        // vega here is per unit of volatility, not per point as in the greeks. Where it nearly
        // vanishes the division would throw the estimate far off, so the search restarts from 0.5.
        vol = std::fabs(vega) > 1e-10 ? vol + diff / vega : 0.5;
    }
    return 0;
}

double BinomialVol(bool call, double price, double s, double k, double r, double t, int steps,
                   const std::vector<double>& divTimes, const std::vector<double>& divAmounts)
{
    const double failed = call ? -1000.0 : 0.0;
    if (price == 0) return 0;
    if (!(t > 0) || !(s > 0) || !(k > 0)) return failed;
    std::vector<double> times, amounts;
    SortDividends(divTimes, divAmounts, times, amounts);
    // The step count is fixed once, before the search, so volatility is the only thing that
    // changes between valuations.
    steps = COptionModel::TreeSteps(steps, t, times);
    const auto value = [&](double vol) { return DividendTree(call, s, k, r, vol, t, steps, times, amounts); };

    const double bound = call ? s : k;
    // A tree with early exercise is worth at least immediate exercise, so a lower price is raised
    // to that: a call with s 110, k 100 and price 9.50 is searched for 10.
    double target = std::max(call ? s - k : k - s, price);
    if (target > bound) target = bound - 0.001;
    target = RoundCents(target);

    double high = call ? 0.7 : 0.3;
    const double first = value(high);
    // The start is doubled only when it values the option below the target. A call compares values
    // rounded to cents, a put unrounded ones.
    if (target > (call ? RoundCents(first) : first)) {
        for (;;) {
            high *= 2;
            const double at = value(high);
            // From 0.7 a call gives up at the eleventh doubling, 1433.6, and from 0.3 a put at the
            // twelfth, 1228.8.
            if (high > 1000) return failed;
            if (!(target > at)) break;
        }
    }
    double low = 0.001;
    for (int i = 0; i < 100; ++i) {
        const double mid = (high + low) / 2;
        const double at = value(mid);
        // Relies on the value rising with volatility: a midpoint that is too cheap becomes the new
        // lower end, otherwise the upper end. The search stops within a cent of the target, so the
        // result is approximate.
        const double diff = (call ? RoundCents(at) : at) - target;
        if (std::fabs(diff) < 0.01) return mid;
        (diff < 0 ? low : high) = mid;
    }
    return failed;
}
} // namespace

double COptionModel::NormalCdf(double x)
{
    if (x > 6) return 1;
    if (x < -6) return 0;
    const double a = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
    const double poly = ((((1.330274429 * a - 1.821255978) * a + 1.781477937) * a - 0.356563782) * a + 0.31938153) * a;
    // The polynomial gives the tail beyond |x|, and a negative x uses the mirror image. At x 0, a
    // is 1, the polynomial sums to about 1.2533 and the result is 0.5.
    const double v = 1.0 - 0.3989423 * std::exp(-x * x / 2) * poly;
    return x >= 0 ? v : 1.0 - v;
}

double COptionModel::NormalPdf(double x)
{
    return std::exp(-x * x / 2) / std::sqrt(kTwoPi);
}

double COptionModel::BlackScholesCall(double s, double k, double r, double vol, double t)
{
    return BlackScholes(true, s, k, r, vol, t);
}

double COptionModel::BlackScholesPut(double s, double k, double r, double vol, double t)
{
    return BlackScholes(false, s, k, r, vol, t);
}

COptionGreeks COptionModel::BlackScholesCallGreeks(double s, double k, double r, double vol, double t)
{
    return BlackScholesGreeks(true, s, k, r, vol, t);
}

COptionGreeks COptionModel::BlackScholesPutGreeks(double s, double k, double r, double vol, double t)
{
    return BlackScholesGreeks(false, s, k, r, vol, t);
}

double COptionModel::ImpliedVolCallNewton(double s, double k, double r, double t, double price)
{
    return NewtonVol(true, s, k, r, t, price);
}

double COptionModel::ImpliedVolPutNewton(double s, double k, double r, double t, double price)
{
    return NewtonVol(false, s, k, r, t, price);
}

double COptionModel::BinomialCall(double s, double k, double r, double vol, double t, int steps)
{
    return std::max(Crr(true, s, k, r, vol, t, steps), 0.0);
}

double COptionModel::BinomialPut(double s, double k, double r, double vol, double t, int steps)
{
    return std::max(Crr(false, s, k, r, vol, t, steps), 0.0);
}

COptionGreeks COptionModel::BinomialCallGreeks(double s, double k, double r, double vol, double t, int steps)
{
    return CrrGreeks(true, s, k, r, vol, t, steps);
}

COptionGreeks COptionModel::BinomialPutGreeks(double s, double k, double r, double vol, double t, int steps)
{
    return CrrGreeks(false, s, k, r, vol, t, steps);
}

double COptionModel::EvenTreeCall(double s, double k, double r, double vol, double t, int steps)
{
    // Empty dividend lists send DividendTree straight to its plain branch, one tree from expiry to
    // the root.
    return DividendTreeValue(true, s, k, r, vol, t, steps, {}, {});
}

double COptionModel::EvenTreePut(double s, double k, double r, double vol, double t, int steps)
{
    return DividendTreeValue(false, s, k, r, vol, t, steps, {}, {});
}

double COptionModel::DividendTreeCall(double s, double k, double r, double vol, double t, int steps,
                                      const std::vector<double>& divTimes, const std::vector<double>& divAmounts)
{
    return DividendTreeValue(true, s, k, r, vol, t, steps, divTimes, divAmounts);
}

double COptionModel::DividendTreePut(double s, double k, double r, double vol, double t, int steps,
                                     const std::vector<double>& divTimes, const std::vector<double>& divAmounts)
{
    return DividendTreeValue(false, s, k, r, vol, t, steps, divTimes, divAmounts);
}

double COptionModel::ImpliedVolCallBinomial(double price, double s, double k, double r, double t, int steps,
                                            const std::vector<double>& divTimes, const std::vector<double>& divAmounts)
{
    return BinomialVol(true, price, s, k, r, t, steps, divTimes, divAmounts);
}

double COptionModel::ImpliedVolPutBinomial(double price, double s, double k, double r, double t, int steps,
                                           const std::vector<double>& divTimes, const std::vector<double>& divAmounts)
{
    return BinomialVol(false, price, s, k, r, t, steps, divTimes, divAmounts);
}

int COptionModel::TreeSteps(int steps, double t, const std::vector<double>& divTimes)
{
    int hi = std::clamp(steps, 2, MaxSteps);
    if (divTimes.empty() || TreeWork(hi, t, divTimes.data(), divTimes.size()) <= MaxTreeWork) return hi;
    // A binary search for the largest count within the budget, which relies on the work growing
    // with the steps. It returns 2 even when 2 steps already exceed the budget.
    int lo = 2;
    while (lo < hi) {
        // Rounding up is what lets the loop end: with lo 2 and hi 3, rounding down would give 2
        // again and lo would never move.
        const int mid = (lo + hi + 1) / 2;
        if (TreeWork(mid, t, divTimes.data(), divTimes.size()) <= MaxTreeWork)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}
