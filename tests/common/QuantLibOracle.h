#pragma once
// QuantLib's pricing of the option model's cases, for the model's table test (as its oracle) and its
// benchmark (as its peer). Times are whole days under Actual/365, so that T = days / 365 exactly;
// theta per calendar day, vega per volatility point and rho per rate point, as the model gives them.
#include <ql/exercise.hpp>
#include <ql/instruments/vanillaoption.hpp>
#include <ql/math/solvers1d/brent.hpp>
#include <ql/pricingengines/blackcalculator.hpp>
#include <ql/pricingengines/blackformula.hpp>
#include <ql/pricingengines/vanilla/binomialengine.hpp>
#include <ql/processes/blackscholesprocess.hpp>
#include <ql/quotes/simplequote.hpp>
#include <ql/settings.hpp>
#include <ql/termstructures/volatility/equityfx/blackconstantvol.hpp>
#include <ql/termstructures/yield/flatforward.hpp>
#include <ql/time/calendars/nullcalendar.hpp>
#include <ql/time/daycounters/actual365fixed.hpp>

#include <cmath>
#include <memory>

namespace QlOracle {

struct Result {
    double value = 0, delta = 0, gamma = 0, theta = 0, vega = 0, rho = 0;
};

inline QuantLib::Option::Type Kind(bool call)
{
    return call ? QuantLib::Option::Call : QuantLib::Option::Put;
}

// Black-Scholes value and greeks in closed form.
inline Result BlackScholes(bool call, double s, double k, double r, double vol, int days)
{
    const double t = days / 365.0;
    const double discount = std::exp(-r * t);
    const QuantLib::BlackCalculator bc(Kind(call), k, s / discount, vol * std::sqrt(t), discount);
    return {bc.value(), bc.delta(s), bc.gamma(s), bc.theta(s, t) / 365, bc.vega(t) / 100, bc.rho(t) / 100};
}

// The Black-Scholes implied volatility of a price.
inline double ImpliedVolBlack(bool call, double s, double k, double r, int days, double price)
{
    const double t = days / 365.0;
    const double discount = std::exp(-r * t);
    return QuantLib::blackFormulaImpliedStdDev(Kind(call), k, s / discount, price, discount, 0.0,
                                               QuantLib::Null<double>(), 1e-8) /
           std::sqrt(t);
}

// An American option on QuantLib's Cox-Ross-Rubinstein engine, built once and valued again after each
// change of its volatility or underlying.
class CrrOption {
public:
    CrrOption(bool call, double s, double k, double r, double vol, int days, int steps)
        : m_spot(QuantLib::ext::make_shared<QuantLib::SimpleQuote>(s)),
          m_vol(QuantLib::ext::make_shared<QuantLib::SimpleQuote>(vol))
    {
        using namespace QuantLib;
        const Date today(4, January, 2027);
        Settings::instance().evaluationDate() = today;
        const DayCounter dc = Actual365Fixed();
        auto process = QuantLib::ext::make_shared<BlackScholesMertonProcess>(
            Handle<Quote>(m_spot), Handle<YieldTermStructure>(QuantLib::ext::make_shared<FlatForward>(today, 0.0, dc)),
            Handle<YieldTermStructure>(QuantLib::ext::make_shared<FlatForward>(today, r, dc)),
            Handle<BlackVolTermStructure>(
                QuantLib::ext::make_shared<BlackConstantVol>(today, NullCalendar(), Handle<Quote>(m_vol), dc)));
        m_option = std::make_unique<VanillaOption>(
            ext::shared_ptr<StrikedTypePayoff>(ext::make_shared<PlainVanillaPayoff>(Kind(call), k)),
            ext::shared_ptr<Exercise>(ext::make_shared<AmericanExercise>(today, today + days)));
        m_option->setPricingEngine(ext::make_shared<BinomialVanillaEngine<CoxRossRubinstein>>(process, Size(steps)));
    }

    double Value() const { return m_option->NPV(); }
    double Delta() const { return m_option->delta(); }
    double Gamma() const { return m_option->gamma(); }
    void SetVol(double vol) { m_vol->setValue(vol); }
    void SetSpot(double s) { m_spot->setValue(s); }

    // The volatility whose tree value is the price (Brent, to 1e-4 of volatility; from 0.02 up, where the
    // tree's probabilities stay positive).
    double ImpliedVol(double price)
    {
        QuantLib::Brent solver;
        solver.setMaxEvaluations(200);
        return solver.solve(
            [&](double vol) {
                SetVol(vol);
                return Value() - price;
            },
            1e-4, 0.3, 0.02, 5.0);
    }

private:
    QuantLib::ext::shared_ptr<QuantLib::SimpleQuote> m_spot, m_vol;
    std::unique_ptr<QuantLib::VanillaOption> m_option;
};

} // namespace QlOracle
