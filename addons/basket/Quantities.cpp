#include "addons/basket/Quantities.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "addons/common/util/AddonNumbers.h"

namespace Quantities {

using namespace AddonNumbers;

const QStringList& TifWords()
{
    static const QStringList words{"DAY", "OPG", "FOK", "IOC", "GTC", "GTX", "EXT", "OS", "AEX", "NOW"};
    return words;
}

double RoundMath(double value, int digits)
{
    double v = value;
    if (digits != 0) v *= std::pow(10.0, digits);
    const double f = std::floor(v);
    const double t = RoundHalfEven((v - f) * 10);
    double r = t <= 4 ? f : f + 1;
    if (digits != 0) r /= std::pow(10.0, digits);
    return r;
}

namespace {

bool FitsInt32(double v)
{
    return std::isfinite(v) && v >= double(std::numeric_limits<qint32>::min()) &&
           v <= double(std::numeric_limits<qint32>::max());
}

} // namespace

std::optional<double> RoundedTotal(double q, int unit)
{
    const double n = RoundHalfEven(q);
    if (!FitsInt32(n)) return std::nullopt;
    if (n <= 100) return RoundMath(q, 0);
    if (unit == 0) return std::nullopt;
    return unit * RoundMath(q / unit, 0);
}

CalcResult Calc(std::vector<Row>& rows, const QString& multiplier, const QString& delta, int unit,
                std::vector<float>& values, const QLocale& locale)
{
    CalcResult result;
    if (rows.empty()) {
        values.clear();
        result.value = QStringLiteral("0.00");
        return result;
    }
    values.assign(rows.size(), 0.0f);
    const double m = LeadingNumber(multiplier, Blanks::Anywhere);
    const double d = LeadingNumber(delta, Blanks::Anywhere);
    double total = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::optional<double> qty = StrictNumber(rows[r].basketQty, locale);
        const double q = qty ? *qty * m * d / 100 : 0;
        const std::optional<double> rounded = qty ? RoundedTotal(q, unit) : std::nullopt;
        if (!rounded) {
            result.failedRow = int(r);
            break;
        }
        const double n = RoundHalfEven(q);
        const double p = LeadingNumber(rows[r].last, Blanks::Anywhere);
        values[r] = float(n * p);
        total += n * p;
        rows[r].totalQty = GeneralText(*rounded, locale);
    }
    result.value = Picture(total, QStringLiteral("#.00"), locale);
    return result;
}

QString CheckedValue(const std::vector<Row>& rows, std::vector<float>& values, const QLocale& locale)
{
    if (rows.empty()) return QStringLiteral("0.00");
    values.resize(rows.size());
    double total = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const double n = RoundHalfEven(LeadingNumber(rows[r].totalQty, Blanks::Anywhere));
        const double p = LeadingNumber(rows[r].last, Blanks::Anywhere);
        values[r] = rows[r].checked ? float(n * p) : 0.0f;
        total += double(values[r]);
    }
    return Picture(total, QStringLiteral("#.00"), locale);
}

QString StepMod(const QString& text, bool up, const QLocale& locale)
{
    const std::optional<double> value = StrictNumber(text, locale);
    if (!value) return QStringLiteral("0");
    double x = *value + (up ? 0.01 : -0.01);
    if (x > -0.01 && x < 0.01) x = 0;
    return GeneralText(x, locale);
}

QString StepMultiplier(const QString& text, bool up, const QLocale& locale)
{
    const std::optional<double> value = StrictNumber(text, locale);
    if (!value) return QStringLiteral("1");
    return GeneralText(*value + (up ? 1 : -1), locale);
}

QString StepDelta(const QString& text, bool up, const QLocale& locale)
{
    const std::optional<double> value = StrictNumber(text, locale);
    if (!value) return QStringLiteral("100");
    double x = *value + (up ? 1 : -1);
    if (x < 0) x = 0;
    if (x > 100) x = 100;
    return GeneralText(x, locale);
}

} // namespace Quantities
