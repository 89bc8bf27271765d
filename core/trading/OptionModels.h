#pragma once
// The option models: closed form (Black-Scholes, dividends escrowed by the caller) and a
// Cox-Ross-Rubinstein binomial tree (American exercise). Prices and sensitivities per
// share; theta per calendar day, vega and rho per percentage point.
#include <vector>

struct COptionGreeks {
    double delta = 0;
    double gamma = 0;
    double theta = 0;
    double vega = 0;
    double rho = 0;
};

double ClosedFormOptionPrice(bool call, double s, double k, double r, double vol, double t);
COptionGreeks ClosedFormGreeks(bool call, double s, double k, double r, double vol, double t);
// A Newton iteration of at most 100 steps; 0 when the price is not above 0 or no
// volatility gives it.
double ClosedFormImpliedVolatility(bool call, double s, double k, double r, double t, double price);

double BinomialOptionPrice(bool call, double s, double k, double r, double vol, double t, int steps);
COptionGreeks BinomialGreeks(bool call, double s, double k, double r, double vol, double t, int steps);
// Bisection over the tree with discrete cash dividends (times in years, amounts per
// share) taken from the underlying's price at their dates; 0 when the price is not above
// 0 or no volatility gives it.
double BinomialImpliedVolatility(bool call, double price, double s, double k, double r, double t, int steps,
                                 const std::vector<double>& divTimes, const std::vector<double>& divAmounts);
