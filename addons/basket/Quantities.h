#pragma once
// How the multiplier, the delta and the share-rounding unit turn each basket quantity into the
// quantity ordered, the basket value, and the steps of the three up-down controls.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QLocale;

namespace Quantities {

// The time-in-force words of the TIF box, in their order; "DAY" is the default.
const QStringList& TifWords();

// Rounds to a whole number (or to digits places) where a fraction above 0.45 rounds up, as the
// double value held decides (1.45 gives 1, 2.45 gives 3).
double RoundMath(double value, int digits);

// The quantity ordered for the scaled quantity q: whole shares up to 100, a multiple of unit above.
// Nothing when unit is 0 or q is outside the 32-bit range.
std::optional<double> RoundedTotal(double q, int unit);

// One row of the stock list as the quantity code sees it.
struct Row {
    QString basketQty; // "Bskt Qty"
    QString last;      // "Last"
    QString totalQty;  // "Tot. Qty", written by Calc
    bool checked = true;
};

struct CalcResult {
    // The basket value panel's text.
    QString value;
    // The row whose quantity could not be computed (not a number, out of range, unit 0): the
    // recompute stopped there, the rows from it on keep their old totals. -1 when all went.
    int failedRow = -1;
};

// Recomputes every row's total from the multiplier and delta texts; values gets each row's
// quantity times its last price.
CalcResult Calc(std::vector<Row>& rows, const QString& multiplier, const QString& delta, int unit,
                std::vector<float>& values, const QLocale& locale);
// The value of the checked rows, from their totals and last prices.
QString CheckedValue(const std::vector<Row>& rows, std::vector<float>& values, const QLocale& locale);

// The up-down controls: the box's new text after one step.
QString StepMod(const QString& text, bool up, const QLocale& locale);
QString StepMultiplier(const QString& text, bool up, const QLocale& locale);
QString StepDelta(const QString& text, bool up, const QLocale& locale);

} // namespace Quantities
