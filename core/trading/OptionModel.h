#pragma once
// The option pricing model: a stateless calculator of theoretical values, greeks and implied
// volatilities of listed options. Two families: Black-Scholes (European, closed form, the caller
// lowers the underlying by the dividends' present value) and binomial trees (American exercise;
// Cox-Ross-Rubinstein for values and greeks, and trees that drop the underlying at each cash
// dividend for the implied volatility).
//
// Units: prices per share; r and volatility as fractions per year, continuously compounded; T and
// dividend times in years; theta per calendar day, vega per volatility point, rho per rate point.
#include <vector>

struct COptionGreeks {
    double delta = 0;
    double gamma = 0;
    double theta = 0;
    double vega = 0;
    double rho = 0;
};

class COptionModel {
public:
    // Trees are cut to this many steps (and a dividend tree to what costs about as much), so that
    // one valuation stays near a millisecond whatever the setting asks.
    static constexpr int MaxSteps = 1000;
    static constexpr double MaxTreeWork = 4.0e5; // nodes visited by one valuation, each tree's set-up counted

    static double NormalCdf(double x);
    static double NormalPdf(double x);

    static double BlackScholesCall(double s, double k, double r, double vol, double t);
    static double BlackScholesPut(double s, double k, double r, double vol, double t);
    static COptionGreeks BlackScholesCallGreeks(double s, double k, double r, double vol, double t);
    static COptionGreeks BlackScholesPutGreeks(double s, double k, double r, double vol, double t);
    // Newton-Raphson on the Black-Scholes value; 0 when the price is not above 0 or no volatility
    // is found in 100 steps.
    static double ImpliedVolCallNewton(double s, double k, double r, double t, double price);
    static double ImpliedVolPutNewton(double s, double k, double r, double t, double price);

    // Cox-Ross-Rubinstein, American exercise at every node, floored at 0.
    static double BinomialCall(double s, double k, double r, double vol, double t, int steps);
    static double BinomialPut(double s, double k, double r, double vol, double t, int steps);
    static COptionGreeks BinomialCallGreeks(double s, double k, double r, double vol, double t, int steps);
    static COptionGreeks BinomialPutGreeks(double s, double k, double r, double vol, double t, int steps);

    // The trees of the implied-volatility search: without dividends, and with the underlying
    // dropping by each cash dividend at its date (times in years from now, amounts per share).
    static double EvenTreeCall(double s, double k, double r, double vol, double t, int steps);
    static double EvenTreePut(double s, double k, double r, double vol, double t, int steps);
    static double DividendTreeCall(double s, double k, double r, double vol, double t, int steps,
                                   const std::vector<double>& divTimes, const std::vector<double>& divAmounts);
    static double DividendTreePut(double s, double k, double r, double vol, double t, int steps,
                                  const std::vector<double>& divTimes, const std::vector<double>& divAmounts);
    // Bisection on the dividend tree; the call gives -1000 and the put 0 when no volatility up to
    // 1000 reaches the price, both 0 for a price of 0.
    static double ImpliedVolCallBinomial(double price, double s, double k, double r, double t, int steps,
                                         const std::vector<double>& divTimes, const std::vector<double>& divAmounts);
    static double ImpliedVolPutBinomial(double price, double s, double k, double r, double t, int steps,
                                        const std::vector<double>& divTimes, const std::vector<double>& divAmounts);

    // The step count a tree uses for the asked count: at least 2, at most what MaxTreeWork allows
    // with these dividends (times in years, T the option's time).
    static int TreeSteps(int steps, double t, const std::vector<double>& divTimes = {});
};
