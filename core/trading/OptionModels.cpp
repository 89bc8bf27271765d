/*
 * Computes option prices, sensitivities and implied volatilities, with a normal-distribution
 * formula for exercise at expiry and a binomial tree for early exercise. Every tree result comes
 * from Tree; its greeks are differences between trees with slightly changed inputs. The price and
 * greeks functions check their input with Usable and fall back to exercise values. The volatility
 * searches look between kMinVol and kMaxVol: the closed form tries Newton steps first and then
 * bisection, the tree uses bisection alone.
 */
#include "core/trading/OptionModels.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMinVol = 1e-4;
constexpr double kMaxVol = 5.0;

double Ncdf(double x)
{
    // Using the complementary error function keeps small tail probabilities accurate, where
    // subtracting from 1 would lose their digits.
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

double Npdf(double x)
{
    return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI);
}

bool Usable(double s, double k, double vol, double t)
{
    // NaN fails the comparisons, and the finite checks turn away infinities. The rate is not
    // tested.
    return s > 0 && k > 0 && vol > 0 && t > 0 && std::isfinite(s) && std::isfinite(k) && std::isfinite(vol) &&
           std::isfinite(t);
}

double Intrinsic(bool call, double s, double k)
{
    return std::max(0.0, call ? s - k : k - s);
}

// The tree's value at its root, with cash dividends lowering the underlying from their
// dates on (the escrowed present value of the dividends still to come is added back to
// the tree's prices at each node).
double Tree(bool call, double s, double k, double r, double vol, double t, int steps, const std::vector<double>& times,
            const std::vector<double>& amounts)
{
    steps = std::clamp(steps, 1, 2000);
    const double dt = t / steps;
    const double u = std::exp(vol * std::sqrt(dt));
    const double d = 1.0 / u;
    const double growth = std::exp(r * dt);
    // With a tiny volatility, growth over one step can exceed u and push the weight above 1. For
    // vol 0.0001, r 0.05, t 1 and 100 steps it would be about 25, and is held at 1. The volatility
    // search starts at that low end.
    const double p = std::clamp((growth - d) / (u - d), 0.0, 1.0);
    const double disc = 1.0 / growth;
    // Present value, seen from time at, of the dividends from then until expiry. Earlier ones and
    // those after expiry do not count.
    const auto pvDivs = [&](double at) {
        double pv = 0;
        for (size_t i = 0; i < times.size() && i < amounts.size(); ++i)
            if (times[i] >= at && times[i] <= t) pv += amounts[i] * std::exp(-r * (times[i] - at));
        return pv;
    };
    // The tree moves the price without its coming dividends, so it still recombines. The floor
    // keeps it above 0 when the dividends are worth more than s.
    const double s0 = std::max(1e-12, s - pvDivs(0));
    const double down2 = d * d;
    std::vector<double> v(size_t(steps) + 1);
    double top = s0 * std::pow(u, steps); // the highest price of a level; each lower node is d * d below
    double price = top;
    for (int i = 0; i <= steps; ++i, price *= down2)
        v[size_t(i)] = Intrinsic(call, price, k);
    for (int n = steps - 1; n >= 0; --n) {
        top *= d;
        // One sum serves the whole level, since it depends on time and not on the node.
        const double extra = times.empty() ? 0 : pvDivs(n * dt);
        price = top;
        for (int i = 0; i <= n; ++i, price *= down2) {
            // Index 0 is the highest price here, so v[i] is the up child and v[i + 1] the down
            // child. Ascending i reads the down child before it is overwritten.
            const double hold = disc * (p * v[size_t(i)] + (1 - p) * v[size_t(i) + 1]);
            v[size_t(i)] = std::max(hold, Intrinsic(call, price + extra, k));
        }
    }
    return v[0];
}
} // namespace

double ClosedFormOptionPrice(bool call, double s, double k, double r, double vol, double t)
{
    // With no time or volatility left, the price is plain exercise value without discounting. A
    // non-positive s or k gives 0.
    if (!Usable(s, k, vol, t)) return s > 0 && k > 0 ? Intrinsic(call, s, k) : 0;
    const double sq = vol * std::sqrt(t);
    const double d1 = (std::log(s / k) + (r + 0.5 * vol * vol) * t) / sq;
    const double d2 = d1 - sq;
    const double kd = k * std::exp(-r * t);
    return call ? s * Ncdf(d1) - kd * Ncdf(d2) : kd * Ncdf(-d2) - s * Ncdf(-d1);
}

COptionGreeks ClosedFormGreeks(bool call, double s, double k, double r, double vol, double t)
{
    COptionGreeks g;
    if (!Usable(s, k, vol, t)) {
        // The limit case: full delta in the money, none otherwise, and 0 when s equals k. The
        // other greeks stay 0.
        g.delta = call ? (s > k ? 1.0 : 0.0) : (s < k ? -1.0 : 0.0);
        return g;
    }
    const double sqt = std::sqrt(t);
    const double d1 = (std::log(s / k) + (r + 0.5 * vol * vol) * t) / (vol * sqt);
    const double d2 = d1 - vol * sqt;
    const double kd = k * std::exp(-r * t);
    g.delta = call ? Ncdf(d1) : Ncdf(d1) - 1.0;
    g.gamma = Npdf(d1) / (s * vol * sqt);
    const double decay = -s * Npdf(d1) * vol / (2 * sqt);
    g.theta = (call ? decay - r * kd * Ncdf(d2) : decay + r * kd * Ncdf(-d2)) / 365.0;
    g.vega = s * Npdf(d1) * sqt / 100.0;
    g.rho = (call ? kd * t * Ncdf(d2) : -kd * t * Ncdf(-d2)) / 100.0;
    return g;
}

double ClosedFormImpliedVolatility(bool call, double s, double k, double r, double t, double price)
{
    if (!(price > 0) || !(s > 0) || !(k > 0) || !(t > 0)) return 0;
    double vol = 0.3;
    for (int i = 0; i < 100; ++i) {
        const double diff = ClosedFormOptionPrice(call, s, k, r, vol, t) - price;
        if (std::fabs(diff) < 1e-8) return vol;
        // The greek is per volatility point, so times 100 restores the slope per unit that the
        // Newton step needs.
        const double vega = ClosedFormGreeks(call, s, k, r, vol, t).vega * 100.0;
        // A flat price curve would make the step enormous, so the loop leaves for bisection.
        if (!(vega > 1e-12)) break;
        vol = std::clamp(vol - diff / vega, kMinVol, kMaxVol);
    }
    // Newton did not settle (deep in or out of the money): bisection decides.
    double lo = kMinVol, hi = kMaxVol;
    // The price must lie between the values at both ends, or halving the range would settle on an
    // end that does not match.
    if (ClosedFormOptionPrice(call, s, k, r, lo, t) > price || ClosedFormOptionPrice(call, s, k, r, hi, t) < price)
        return 0;
    // Each pass halves a range of about 5, so 36 passes reach the width limit well before 100.
    for (int i = 0; i < 100 && hi - lo > 1e-10; ++i) {
        const double mid = 0.5 * (lo + hi);
        (ClosedFormOptionPrice(call, s, k, r, mid, t) < price ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double BinomialOptionPrice(bool call, double s, double k, double r, double vol, double t, int steps)
{
    if (!Usable(s, k, vol, t)) return s > 0 && k > 0 ? Intrinsic(call, s, k) : 0;
    return Tree(call, s, k, r, vol, t, steps, {}, {});
}

COptionGreeks BinomialGreeks(bool call, double s, double k, double r, double vol, double t, int steps)
{
    COptionGreeks g;
    if (!Usable(s, k, vol, t)) {
        g.delta = call ? (s > k ? 1.0 : 0.0) : (s < k ? -1.0 : 0.0);
        return g;
    }
    const auto price = [&](double ss, double rr, double vv, double tt) {
        return Tree(call, ss, k, rr, vv, tt, steps, {}, {});
    };
    const double hs = s * 0.01;
    // Three trees at s and 1 percent to either side. Their outer difference gives delta and their
    // curvature gamma, so s 100 is repriced at 99 and 101.
    const double up = price(s + hs, r, vol, t), mid = price(s, r, vol, t), down = price(s - hs, r, vol, t);
    g.delta = (up - down) / (2 * hs);
    g.gamma = (up - 2 * mid + down) / (hs * hs);
    const double day = 1.0 / 365.0;
    // Repricing with one day less gives the daily change directly. With a day or less remaining
    // there is no such second price, and theta is 0.
    g.theta = t > day ? price(s, r, vol, t - day) - mid : 0;
    // The lower bump stops at kMinVol, so the divisor uses the width really covered. At vol 0.2
    // that is one point; at 0.003 it is 0.79.
    g.vega = (price(s, r, vol + 0.005, t) - price(s, r, std::max(kMinVol, vol - 0.005), t)) /
             ((vol + 0.005 - std::max(kMinVol, vol - 0.005)) * 100.0);
    // The two rates lie 0.001 apart, which is 0.1 of a percentage point.
    g.rho = (price(s, r + 0.0005, vol, t) - price(s, r - 0.0005, vol, t)) / 0.1;
    return g;
}

double BinomialImpliedVolatility(bool call, double price, double s, double k, double r, double t, int steps,
                                 const std::vector<double>& divTimes, const std::vector<double>& divAmounts)
{
    if (!(price > 0) || !(s > 0) || !(k > 0) || !(t > 0)) return 0;
    double lo = kMinVol, hi = kMaxVol;
    const auto value = [&](double v) { return Tree(call, s, k, r, v, t, steps, divTimes, divAmounts); };
    if (value(lo) > price || value(hi) < price) return 0;
    // About 26 halvings narrow the range to 1e-7, and each one costs a full tree.
    for (int i = 0; i < 60 && hi - lo > 1e-7; ++i) {
        const double mid = 0.5 * (lo + hi);
        (value(mid) < price ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}
