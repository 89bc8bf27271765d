/*
 * Turns the texts of the order defaults into numbers, and uses them to fill a staged order, to
 * check the set and to step the spin boxes. The two readers at the top do the parsing, so a text
 * that is no number counts as 0 throughout. ApplyTo does not check what it writes; Validate is a
 * separate call that only reports.
 */
#include "windows/algo/ClassicDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/trading/StagedOrder.h"
#include "platform/UserNumber.h"
#include "windows/algo/ClassicIds.h"

using namespace ClassicIds;

namespace {

// The leading decimal number as atoi and atof read it, white space around trimmed; 0 when none.
qint64 IntOf(const QString& text)
{
    const QString t = text.trimmed();
    // Steps over one sign and then the digits, so "12abc" reads as 12 and a lone "-" as 0.
    qsizetype i = t.startsWith(u'+') || t.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    if (i == digits) return 0;
    bool ok = false;
    const qint64 n = QStringView(t).left(i).toLongLong(&ok);
    // Kept within 32 bits: "3000000000" becomes 2147483647. A run of digits too long even for 64
    // bits fails the conversion and takes the limit on its sign's side below.
    if (ok) return std::clamp<qint64>(n, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return t.startsWith(u'-') ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

// A decimal as the trader typed it: the user's decimal separator or '.'.
double DoubleOf(const QString& text)
{
    const double d = UserNumber::Leading(text.trimmed());
    // NaN would slip through the range checks in Validate, being neither below 0 nor above 100, so
    // it is turned into 0.
    return std::isfinite(d) ? d : 0;
}

// Ties each key name to its member, so that the texts can be walked in one loop. The members start
// and end are numbers, not QStrings, and so cannot be listed here.
constexpr CAoeOrderDefaults::Key kKeys[] = {
    {"DefDest", &CAoeOrderDefaults::dest},
    {"DefStrategy", &CAoeOrderDefaults::strategy},
    {"DefPrice", &CAoeOrderDefaults::price},
    {"DefAcct", &CAoeOrderDefaults::acct},
    {"DefAgg", &CAoeOrderDefaults::aggression},
    {"DefDisplay", &CAoeOrderDefaults::display},
    {"DefRatio", &CAoeOrderDefaults::ratio},
    {"DefPairID", &CAoeOrderDefaults::pairId},
    {"DefLocateBroker", &CAoeOrderDefaults::locateBroker},
    {"DefSlices", &CAoeOrderDefaults::slices},
    {"DefMinVol", &CAoeOrderDefaults::minVol},
    {"DefMaxVol", &CAoeOrderDefaults::maxVol},
    {"DefDuration", &CAoeOrderDefaults::duration},
    {"DefMktStruct", &CAoeOrderDefaults::mktStruct},
    {"DefTargetPctVol", &CAoeOrderDefaults::targetPctVol},
};

} // namespace

std::span<const CAoeOrderDefaults::Key> CAoeOrderDefaults::TextKeys()
{
    return kKeys;
}

void CAoeOrderDefaults::ApplyTo(CStagedOrder& order) const
{
    // Empty defaults are written too: they replace what the order held with an empty text or 0.
    order.SetText(CStagedOrder::Dest, dest);
    order.SetText(CStagedOrder::Strategy, strategy);
    order.SetText(CStagedOrder::PriceText, price);
    order.SetText(CStagedOrder::Acct, acct);
    order.SetText(CStagedOrder::AggressionText, aggression);
    order.SetInt(CStagedOrder::Display, IntOf(display));
    order.SetDouble(CStagedOrder::Ratio, DoubleOf(ratio));
    order.SetText(CStagedOrder::PairId, pairId);
    order.SetText(CStagedOrder::LocateBroker, locateBroker);
    order.SetInt(CStagedOrder::PctPerSlice, IntOf(slices));
    order.SetInt(CStagedOrder::MinPctVolume, IntOf(minVol));
    order.SetInt(CStagedOrder::MaxPctVolume, IntOf(maxVol));
    order.SetTime(CStagedOrder::StartTime, start);
    order.SetTime(CStagedOrder::EndTime, end);
    order.SetInt(CStagedOrder::Duration, IntOf(duration));
    order.SetInt(CStagedOrder::MarketStructure, IntOf(mktStruct));
    order.SetDouble(CStagedOrder::TargetPctVolume, DoubleOf(targetPctVol));
}

CAoeOrderDefaults::Check CAoeOrderDefaults::Validate(bool slicesAsCount) const
{
    const qint64 slice = IntOf(slices), dur = IntOf(duration), minV = IntOf(minVol), maxV = IntOf(maxVol);
    const double target = DoubleOf(targetPctVol);
    if (IntOf(display) < 0) return {Field::Display, IdsAoeDisplayNegative};
    if (slicesAsCount && slice < 0) return {Field::Slices, IdsAoeSlicesNegative};
    if (!slicesAsCount && (slice < 0 || slice > 100)) return {Field::Slices, IdsAoeSlicePctRange};
    if (dur < 0 || dur > 1000) return {Field::Duration, IdsAoeDurationRange};
    if (target < 0 || target > 100) return {Field::TargetPctVol, IdsAoeTargetPctRange};
    if (DoubleOf(ratio) < 0) return {Field::Ratio, IdsAoeRatioNegative};
    if (minV < 0 || minV > 100) return {Field::MinVol, IdsAoeMinVolRange};
    if (maxV < 0 || maxV > 100) return {Field::MaxVol, IdsAoeMaxVolRange};
    // A limit of 0 counts as not set: a minimum of 20 with a maximum of 0 passes, while 30 with 20
    // fails and names the minimum.
    if (minV > 0 && maxV > 0 && maxV < minV) return {Field::MinVol, IdsAoeMinOverMaxVol};
    return {};
}

namespace ClassicDefaults {

QString StepByOne(const QString& text, int delta, int limit)
{
    // The sum is made in 64 bits, so a step up from 2147483647 is clamped instead of overflowing.
    // An empty text counts as 0 and steps up to "1".
    const qint64 next = IntOf(text) + (delta > 0 ? 1 : -1);
    return QString::number(std::clamp<qint64>(next, 0, limit));
}

QString StepDisplay(const QString& text, int delta, int step)
{
    const qint64 by = step > 0 ? step : 100;
    const qint64 next = IntOf(text) + (delta > 0 ? by : -by);
    // "150" less a step of 100 would be 50 and comes out as "100".
    return QString::number(std::clamp<qint64>(next, 100, 2147483647));
}

} // namespace ClassicDefaults
