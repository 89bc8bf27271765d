/*
 * Turns price series into what a chart draws and keeps the chart's state. The free functions
 * compute studies, alternative bar styles, boxes and the lines of drawn objects from the vectors
 * passed in. The model keeps one ascending date axis with a value per date in each series, so a
 * new date has to widen every series and move the markers and objects placed by record. Studies
 * are registered with empty output series and get values when Recalculate runs, so run it after
 * data changes. Write and Read carry the layout as text, without dates, values or markers.
 */
#include "controls/StockChartModel.h"

#include <QByteArray>
#include <algorithm>

namespace StockChart {

// The id is the key that AddStudy, Recalculate and a chart file's study line use, so a kind added
// here also needs its case in Recalculate, or its output stays empty. The number after the name is
// the period a new study gets.
const std::vector<StudyKind>& StudyKinds()
{
    static const std::vector<StudyKind> kinds{
        {0, "Simple Moving Average", 20, true}, {1, "Exponential Moving Average", 20, true},
        {2, "Bollinger Bands", 20, true},       {10, "Relative Strength Index", 14, false},
        {11, "Momentum Oscillator", 10, false}, {12, "MACD", 26, false},
    };
    return kinds;
}

const StudyKind* FindStudyKind(int id)
{
    for (const StudyKind& k : StudyKinds())
        if (k.id == id) return &k;
    return nullptr;
}

namespace Studies {

// Keeps a running sum: each value goes in and the one that falls out of the window is taken off.
// An empty value restarts the window. With period 3, the values 1, 2, 3, 4 give empty, empty, 2,
// 3.
std::vector<double> SimpleAverage(const std::vector<double>& in, int period)
{
    std::vector<double> out(in.size(), Empty());
    if (period < 1) return out;
    double sum = 0;
    int run = 0; // values in the window, counted from the last empty one
    for (size_t i = 0; i < in.size(); ++i) {
        if (IsEmpty(in[i])) {
            sum = 0;
            run = 0;
            continue;
        }
        sum += in[i];
        // run goes on counting past period, so the value taken off belongs to the same unbroken
        // run and is never an empty one.
        if (++run > period) sum -= in[i - size_t(period)];
        if (run >= period) out[i] = sum / period;
    }
    return out;
}

// Starts with the simple average of the first period values, then weights each new value by k.
// With period 3, k is 0.5 and 1, 2, 3, 4 give empty, empty, 2 and 4 * 0.5 + 2 * 0.5 = 3. A gap
// discards the average and a new one is seeded after it; MACD's signal relies on this, as its
// input begins with empty values.
std::vector<double> ExponentialAverage(const std::vector<double>& in, int period)
{
    std::vector<double> out(in.size(), Empty());
    if (period < 1) return out;
    const double k = 2.0 / (period + 1);
    double ema = 0;
    int run = 0;
    double seed = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        if (IsEmpty(in[i])) {
            run = 0;
            seed = 0;
            continue;
        }
        ++run;
        if (run < period) {
            seed += in[i];
        } else if (run == period) {
            ema = (seed + in[i]) / period; // seeded by the simple average
            out[i] = ema;
        } else {
            ema = in[i] * k + ema * (1 - k);
            out[i] = ema;
        }
    }
    return out;
}

// Divides by period, not period - 1, around the mean of the same window. A period below 1 gives
// only empty means, so the division is not reached.
std::vector<double> StdDev(const std::vector<double>& in, int period)
{
    std::vector<double> out(in.size(), Empty());
    const std::vector<double> mean = SimpleAverage(in, period);
    for (size_t i = 0; i < in.size(); ++i) {
        if (IsEmpty(mean[i])) continue;
        double s = 0;
        // A mean at i exists only after period unbroken values, so the start index cannot wrap
        // below zero and no empty value is summed.
        for (size_t j = i + 1 - size_t(period); j <= i; ++j)
            s += (in[j] - mean[i]) * (in[j] - mean[i]);
        out[i] = std::sqrt(s / period);
    }
    return out;
}

// Wilder's: the first averages are plain means of the gains and losses, then smoothed.
std::vector<double> Rsi(const std::vector<double>& in, int period)
{
    std::vector<double> out(in.size(), Empty());
    // The first result needs period changes, hence period + 1 values.
    if (period < 1 || in.size() <= size_t(period)) return out;
    double gain = 0, loss = 0;
    for (size_t i = 1; i < in.size(); ++i) {
        // A gap ends the calculation: results before it stay, the rest remain empty.
        if (IsEmpty(in[i]) || IsEmpty(in[i - 1])) return out;
        const double d = in[i] - in[i - 1];
        const double g = d > 0 ? d : 0, l = d < 0 ? -d : 0;
        // Each of the first changes adds its share of the mean. With period 2 and closes 10, 12,
        // 11 the gain is 1 and the loss 0.5, so the first result, at index 2, is 100 - 100 / 3,
        // about 66.7.
        if (i <= size_t(period)) {
            gain += g / period;
            loss += l / period;
            if (i < size_t(period)) continue;
        } else {
            gain = (gain * (period - 1) + g) / period;
            loss = (loss * (period - 1) + l) / period;
        }
        // Without losses the quotient would divide by zero: the result is 100 when there were
        // gains and 50 when the price did not move.
        out[i] = loss == 0 ? (gain == 0 ? 50.0 : 100.0) : 100.0 - 100.0 / (1 + gain / loss);
    }
    return out;
}

// The value as a percentage of the one period records earlier: 12 after 10 gives 120. A pair with
// a gap or a zero base stays empty and does not disturb the others.
std::vector<double> Momentum(const std::vector<double>& in, int period)
{
    std::vector<double> out(in.size(), Empty());
    for (size_t i = size_t(std::max(period, 0)); i < in.size(); ++i)
        if (!IsEmpty(in[i]) && !IsEmpty(in[i - size_t(period)]) && in[i - size_t(period)] != 0)
            out[i] = in[i] / in[i - size_t(period)] * 100.0;
    return out;
}

} // namespace Studies

// The close is the mean of the bar's four prices and the open the middle of the previous computed
// bar, so a change to an early bar affects the bars after it. High and low are widened to hold the
// computed open and close.
std::vector<Ohlc> HeikinAshi(const std::vector<Ohlc>& bars)
{
    std::vector<Ohlc> out;
    out.reserve(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        const Ohlc& b = bars[i];
        Ohlc h;
        h.close = (b.open + b.high + b.low + b.close) / 4;
        h.open = i == 0 ? (b.open + b.close) / 2 : (out[i - 1].open + out[i - 1].close) / 2;
        h.high = std::max({b.high, h.open, h.close});
        h.low = std::min({b.low, h.open, h.close});
        out.push_back(h);
    }
    return out;
}

std::vector<Ohlc> Renko(const std::vector<double>& closes, double box)
{
    std::vector<Ohlc> out;
    // The negated test also refuses a box that is not a number. With a box of zero the loop below
    // could add bricks without end.
    if (closes.empty() || !(box > 0)) return out;
    double base = closes.front();
    for (double c : closes) {
        if (IsEmpty(c)) continue;
        // A brick on from the last brick's close; a reversal needs two boxes from its open.
        while (true) {
            // Both ends are the first close until a brick exists. With box 1 and a first close of
            // 100, a close of 102.5 adds 100-101 and 101-102; a falling brick then needs a close
            // of 100, one box under the last brick's bottom of 101.
            const double top = out.empty() ? base : std::max(out.back().open, out.back().close);
            const double bottom = out.empty() ? base : std::min(out.back().open, out.back().close);
            if (c >= top + box) {
                out.push_back({top, top + box, top, top + box});
            } else if (c <= bottom - box) {
                out.push_back({bottom, bottom, bottom - box, bottom - box});
            } else {
                break;
            }
        }
    }
    return out;
}

std::vector<Ohlc> ThreeLineBreak(const std::vector<double>& closes, int lines)
{
    std::vector<Ohlc> out;
    if (closes.empty() || lines < 1) return out;
    double last = closes.front();
    for (size_t i = 1; i < closes.size(); ++i) {
        const double c = closes[i];
        if (IsEmpty(c)) continue;
        if (out.empty()) {
            // The first line runs from the first close to the next one that differs; until then
            // there is no direction to continue or reverse.
            if (c != last) out.push_back({last, std::max(last, c), std::min(last, c), c});
            continue;
        }
        const Ohlc& b = out.back();
        const bool up = b.close > b.open;
        const double hi = std::max(b.open, b.close), lo = std::min(b.open, b.close);
        if ((up && c > hi) || (!up && c < lo)) {
            out.push_back({b.close, std::max(b.close, c), std::min(b.close, c), c});
            continue;
        }
        // A reversal breaks the extreme of the last `lines` lines.
        const size_t n = std::min(out.size(), size_t(lines));
        double ext = up ? lo : hi;
        for (size_t k = out.size() - n; k < out.size(); ++k)
            ext = up ? std::min({ext, out[k].open, out[k].close}) : std::max({ext, out[k].open, out[k].close});
        if ((up && c < ext) || (!up && c > ext)) {
            const double from = up ? lo : hi;
            out.push_back({from, std::max(from, c), std::min(from, c), c});
        }
    }
    return out;
}

std::vector<Ohlc> PointAndFigure(const std::vector<double>& closes, double box, double reversal)
{
    std::vector<Ohlc> out;
    if (!(box > 0) || !(reversal > 0)) return out;
    const double eps = box * 1e-9; // a close on a box's edge counts as reaching it
    // Rising columns round down and falling ones up, so a box counts only once the price has
    // filled it. The tolerance keeps a quotient such as 2.9999999999 from losing a box to
    // rounding.
    const auto down = [&](double v) { return std::floor(v / box + 1e-9) * box; };
    const auto up = [&](double v) { return std::ceil(v / box - 1e-9) * box; };
    double base = Empty();
    for (double c : closes) {
        if (IsEmpty(c)) continue;
        if (IsEmpty(base)) {
            base = c;
            continue;
        }
        if (out.empty()) {
            if (c >= base + box - eps)
                out.push_back({down(base), down(c), down(base), down(c)});
            else if (c <= base - box + eps)
                out.push_back({up(base), up(base), up(c), up(c)});
            continue;
        }
        Ohlc& col = out.back();
        const bool rising = col.close > col.open;
        if (rising) {
            if (c >= col.close + box - eps) {
                col.close = col.high = down(c);
            } else if (c <= col.close - reversal * box + eps) {
                // The new column starts one box back from the old one's end, so the two do not
                // share that box.
                const double top = col.close - box;
                out.push_back({top, top, up(c), up(c)});
            }
        } else {
            if (c <= col.close - box + eps) {
                col.close = col.low = up(c);
            } else if (c >= col.close + reversal * box - eps) {
                const double bottom = col.close + box;
                out.push_back({bottom, down(c), bottom, down(c)});
            }
        }
    }
    return out;
}

// A line grows while the price goes on in its direction; a move back of at least reversal, in
// price units, starts a new line from its end, and a smaller one changes nothing. With reversal 1,
// closes 10, 12, 11, 13 give 10 to 12, 12 to 11 and 11 to 13.
std::vector<KagiLine> Kagi(const std::vector<double>& closes, double reversal)
{
    std::vector<KagiLine> out;
    if (!(reversal > 0)) return out;
    double start = Empty();
    double shoulder = Empty(), waist = Empty(); // the last up line's top, the last down line's bottom
    for (double c : closes) {
        if (IsEmpty(c)) continue;
        if (IsEmpty(start)) {
            start = c;
            continue;
        }
        if (out.empty()) {
            // The first line is thick when it rises, as there is no shoulder or waist to compare
            // with yet.
            if (std::fabs(c - start) >= reversal) out.push_back({start, c, c > start});
            continue;
        }
        KagiLine& line = out.back();
        const bool rising = line.to > line.from;
        if (rising ? c > line.to : c < line.to) {
            line.to = c;
        } else if (rising ? line.to - c >= reversal : c - line.to >= reversal) {
            (rising ? shoulder : waist) = line.to;
            // The new line inherits the thickness and changes it only by passing a shoulder or
            // waist. Growing the vector may leave the reference line dangling, which is why the
            // last line is fetched anew below.
            out.push_back({line.to, c, line.yang});
        } else {
            continue;
        }
        // Thick once a rise passes the last shoulder, thin once a fall passes the last waist.
        KagiLine& last = out.back();
        if (last.to > last.from && !IsEmpty(shoulder) && last.to > shoulder) last.yang = true;
        if (last.to < last.from && !IsEmpty(waist) && last.to < waist) last.yang = false;
    }
    return out;
}

// Shares out width by volume and returns the left edge of each bar plus the right end: volumes 1
// and 3 over a width of 100 give 0, 25, 100. A bar without volume has no width, and with no volume
// at all the edges are all 0.
std::vector<double> VolumeEdges(const std::vector<double>& volumes, double width)
{
    std::vector<double> edges(volumes.size() + 1, 0);
    double total = 0;
    for (double v : volumes)
        if (!IsEmpty(v) && v > 0) total += v;
    double at = 0;
    for (size_t i = 0; i < volumes.size(); ++i) {
        edges[i] = at;
        const double v = volumes[i];
        if (total > 0 && !IsEmpty(v) && v > 0) at += v / total * width;
    }
    edges.back() = at;
    return edges;
}

// Works in three phases from start: find a top, find a bottom after it, then follow the box until
// a bar leaves it. Each pass either ends the loop or moves start forward. A box takes at least
// five usable bars: the top, a bottom on the next one at the earliest, and three that hold the
// bottom.
std::vector<DarvasBox> DarvasBoxes(const std::vector<Ohlc>& bars, double stopFraction)
{
    constexpr int kHold = 3; // bars that must not pass a top or bottom for it to stand
    std::vector<DarvasBox> out;
    const int n = int(bars.size());
    const auto usable = [&](int k) { return !IsEmpty(bars[size_t(k)].high) && !IsEmpty(bars[size_t(k)].low); };
    int start = 0;
    while (start < n) {
        // The top: a high that the next bars do not pass.
        int top = -1, held = 0, k = start;
        for (; k < n && held < kHold; ++k) {
            if (!usable(k)) continue;
            if (top < 0 || bars[size_t(k)].high > bars[size_t(top)].high) {
                top = k;
                held = 0;
            } else {
                // An equal high does not pass the top, so the earlier bar stays the top.
                ++held;
            }
        }
        // The bars ran out before the top was confirmed, and an unconfirmed box is not reported.
        if (held < kHold) break;
        // The bottom: the lowest low after the top that the next bars do not go under; a high over the
        // top starts over from there.
        int bottom = -1;
        held = 0;
        bool passed = false;
        // Begins right after the top, not after the bars that confirmed it, so one of those can be
        // the bottom.
        for (k = top + 1; k < n && held < kHold; ++k) {
            if (!usable(k)) continue;
            if (bars[size_t(k)].high > bars[size_t(top)].high) {
                passed = true;
                break;
            }
            if (bottom < 0 || bars[size_t(k)].low < bars[size_t(bottom)].low) {
                bottom = k;
                held = 0;
            } else {
                ++held;
            }
        }
        if (bottom < 0 || passed) {
            if (k >= n) break;
            // The bar that went over the top is the first candidate for the next one.
            start = k;
            continue;
        }
        if (held < kHold) break; // no bottom yet
        // The box lasts until a bar leaves it.
        DarvasBox box;
        box.first = top;
        box.top = bars[size_t(top)].high;
        box.bottom = bars[size_t(bottom)].low;
        // A bottom of 50 with a fraction of 0.1 puts the stop at 45.
        box.stop = box.bottom * (1 - stopFraction);
        // k already stands past the bars that confirmed the bottom. The bar that leaves is not
        // part of the box and begins the next search; when none leaves, the box ends at the last
        // bar.
        for (; k < n; ++k)
            if (usable(k) && (bars[size_t(k)].high > box.top || bars[size_t(k)].low < box.bottom)) break;
        box.last = k - 1;
        out.push_back(box);
        start = k;
    }
    return out;
}

const std::vector<double>& FibonacciRatios()
{
    static const std::vector<double> ratios{0, 0.236, 0.382, 0.5, 0.618, 1};
    return ratios;
}

std::vector<ObjectLine> ObjectLines(const Object& o, const std::vector<double>& closes)
{
    std::vector<ObjectLine> out;
    // r1 and r2 put the two anchors in order whichever was set first, while dr and dv below keep
    // their signs, since the slopes need the direction as drawn.
    const double r1 = std::min(o.record1, o.record2), r2 = std::max(o.record1, o.record2);
    // Fans and retracements run on to the newest record, or to the object's own end when that lies
    // beyond it.
    const double last = closes.empty() ? r2 : std::max(r2, double(closes.size() - 1));
    const double dr = o.record2 - o.record1, dv = o.value2 - o.value1;
    const auto horizontal = [&](double v, double from, double to) { out.push_back({from, v, to, v}); };
    // The closes from r1 to r2: their count, sums for the regression, their low and high.
    struct Fit {
        int n = 0;
        double slope = 0, intercept = 0, lo = 0, hi = 0, maxDev = 0, stdErr = 0;
    };
    // Fits a least squares line through the closes on whole records between the anchors, clipped
    // to the data: anchors at 2.4 and 6.8 use records 3 to 6. Callers have to test n first,
    // because without closes lo and hi still hold their starting extremes.
    const auto fit = [&] {
        Fit f;
        const int a = std::max(0, int(std::ceil(r1))), b = std::min(int(closes.size()) - 1, int(std::floor(r2)));
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        f.lo = std::numeric_limits<double>::max();
        f.hi = -f.lo;
        for (int r = a; r <= b; ++r) {
            const double y = closes[size_t(r)];
            if (IsEmpty(y)) continue;
            ++f.n;
            sx += r, sy += y, sxx += double(r) * r, sxy += r * y;
            f.lo = std::min(f.lo, y), f.hi = std::max(f.hi, y);
        }
        if (f.n == 0) return f;
        const double d = f.n * sxx - sx * sx;
        // A single close makes d zero; the slope is then 0 and the intercept is that close.
        f.slope = d != 0 ? (f.n * sxy - sx * sy) / d : 0;
        f.intercept = (sy - f.slope * sx) / f.n;
        double sse = 0;
        for (int r = a; r <= b; ++r) {
            const double y = closes[size_t(r)];
            if (IsEmpty(y)) continue;
            const double e = y - (f.intercept + f.slope * r);
            sse += e * e;
            f.maxDev = std::max(f.maxDev, std::fabs(e));
        }
        // Slope and intercept use up two closes, so with two or fewer there is no error to
        // estimate.
        f.stdErr = f.n > 2 ? std::sqrt(sse / (f.n - 2)) : 0;
        return f;
    };
    switch (o.type) {
    case ObjRectangle:
        horizontal(o.value1, r1, r2);
        horizontal(o.value2, r1, r2);
        out.push_back({r1, o.value1, r1, o.value2});
        out.push_back({r2, o.value1, r2, o.value2});
        break;
    case ObjSpeedLines:
        // From the first point through a third, two thirds and all of the rise, on to the last record.
        for (double k : {1.0 / 3, 2.0 / 3, 1.0})
            if (dr != 0) out.push_back({o.record1, o.value1, last, o.value1 + dv * k * (last - o.record1) / dr});
        break;
    case ObjGannFan:
        // The line of ratio 1 goes through the second point and the others have its slope times
        // their ratio. Two points on the same record have no slope, so nothing is drawn.
        for (double k : {1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2, 1.0, 2.0, 3.0, 4.0, 8.0})
            if (dr != 0) out.push_back({o.record1, o.value1, last, o.value1 + dv * k * (last - o.record1) / dr});
        break;
    case ObjFibFan:
        // Each line crosses the second record where that share of the move is taken back: for 10
        // to 20 the 0.382 line is at 16.18 there.
        for (double k : {0.382, 0.5, 0.618})
            if (dr != 0) out.push_back({o.record1, o.value1, last, o.value1 + dv * (1 - k) * (last - o.record1) / dr});
        break;
    case ObjFibRetracements:
        // Ratio 0 is the second point and ratio 1 the first: for 10 to 20 the levels are 20,
        // 17.64, 16.18, 15, 13.82 and 10.
        for (double k : FibonacciRatios())
            horizontal(o.value2 - dv * k, r1, last);
        break;
    case ObjFibTimeZones: {
        const double lo = std::min(o.value1, o.value2), hi = std::max(o.value1, o.value2);
        // At the first record and 1, 2, 3, 5, 8, ... records after it.
        out.push_back({o.record1, lo, o.record1, hi});
        // b takes the sum and a then the old b, so the pair 1, 2 becomes 2, 3 and then 3, 5.
        for (double a = 1, b = 2; o.record1 + a <= last; b += a, a = b - a)
            out.push_back({o.record1 + a, lo, o.record1 + a, hi});
        break;
    }
    case ObjTironeLevels: {
        const Fit f = fit();
        if (f.n == 0) break;
        // The range is cut at its thirds and its middle: a low of 0 and a high of 30 give lines at
        // 20, 15 and 10.
        horizontal(f.hi - (f.hi - f.lo) / 3, r1, r2);
        horizontal((f.hi + f.lo) / 2, r1, r2);
        horizontal(f.lo + (f.hi - f.lo) / 3, r1, r2);
        break;
    }
    case ObjQuadrantLines: {
        const Fit f = fit();
        if (f.n == 0) break;
        for (int q = 0; q <= 4; ++q)
            horizontal(f.hi - (f.hi - f.lo) * q / 4, r1, r2);
        break;
    }
    case ObjRaffRegression:
    case ObjErrorChannel: {
        const Fit f = fit();
        if (f.n == 0) break;
        // The largest deviation makes a channel that encloses every close of the fit; the standard
        // error need not.
        const double w = o.type == ObjRaffRegression ? f.maxDev : f.stdErr;
        for (double off : {0.0, w, -w})
            out.push_back({r1, f.intercept + f.slope * r1 + off, r2, f.intercept + f.slope * r2 + off});
        break;
    }
    case ObjFreehand:
        // Fewer than two points make no stroke, and the object is then drawn as a line between its
        // anchors.
        if (o.points.size() >= 2) {
            for (size_t k = 1; k < o.points.size(); ++k)
                out.push_back({o.points[k - 1].first, o.points[k - 1].second, o.points[k].first, o.points[k].second});
            break;
        }
        [[fallthrough]];
    default: out.push_back({o.record1, o.value1, o.record2, o.value2}); break;
    }
    return out;
}

// ------------------------------------------------------------------------------------- model

int Model::RecordAt(double date) const
{
    // Finds an exact date only, and relies on the dates being in ascending order.
    const auto it = std::lower_bound(m_dates.begin(), m_dates.end(), date);
    return it != m_dates.end() && *it == date ? int(it - m_dates.begin()) : -1;
}

// Empties the data but keeps the series, studies and objects, so the same layout can be filled
// again.
void Model::ClearData()
{
    m_dates.clear();
    for (Series& s : m_series)
        s.values.clear();
    m_markers.clear();
}

Series* Model::Find(const QString& name)
{
    for (Series& s : m_series)
        if (s.name == name) return &s;
    return nullptr;
}

const Series* Model::Find(const QString& name) const
{
    return const_cast<Model*>(this)->Find(name);
}

// Creates the series or, when the name exists, changes its style and panel and keeps its values. A
// new one gets an empty value for each date, because every series has to be as long as the axis.
// The reference holds only until another series is added or removed.
Series& Model::Define(const QString& name, int style, int panel)
{
    Series* s = Find(name);
    if (!s) {
        m_series.push_back(Series());
        s = &m_series.back();
        s->name = name;
        s->values.assign(m_dates.size(), Empty());
    }
    s->style = style;
    s->panel = panel;
    if (panel >= m_panels) m_panels = panel + 1;
    return *s;
}

bool Model::Remove(const QString& name)
{
    const auto it = std::find_if(m_series.begin(), m_series.end(), [&](const Series& s) { return s.name == name; });
    if (it == m_series.end()) return false;
    m_series.erase(it);
    // The study of that name goes too; Write would otherwise store it and Read would bring it
    // back.
    m_studies.erase(
        std::remove_if(m_studies.begin(), m_studies.end(), [&](const Study& st) { return st.name == name; }),
        m_studies.end());
    return true;
}

// Returns the date's record and makes one where needed. A date later than all others is appended
// and moves nothing; one in between takes the place of the first later date, and whatever stood
// there or after it moves up by one.
int Model::InsertDate(double date)
{
    if (m_dates.empty() || date > m_dates.back()) {
        m_dates.push_back(date);
        for (Series& s : m_series)
            s.values.push_back(Empty());
        return int(m_dates.size()) - 1;
    }
    const auto it = std::lower_bound(m_dates.begin(), m_dates.end(), date);
    const size_t at = size_t(it - m_dates.begin());
    if (it != m_dates.end() && *it == date) return int(at);
    m_dates.insert(it, date);
    for (Series& s : m_series)
        s.values.insert(s.values.begin() + qsizetype(at), Empty());
    for (Marker& m : m_markers)
        if (m.record >= int(at)) ++m.record;
    // Horizontal objects keep their records; the others move with the bars they were drawn on.
    // Inserting at record 5 takes an end at 5.5 to 6.5.
    for (Object& o : m_objects)
        if (o.type != ObjHorizontal) {
            if (o.record1 >= double(at)) o.record1 += 1;
            if (o.record2 >= double(at)) o.record2 += 1;
        }
    return int(at);
}

void Model::AddRecord(const QString& series, double date, double value)
{
    Series* s = Find(series);
    // Tested before the date goes in, so an unknown series leaves the axis alone.
    if (!s) return;
    const int at = InsertDate(date);
    s = Find(series);
    s->values[size_t(at)] = value;
}

// Adds many dates in one merge instead of shifting every series once per date. Returns how many
// dates were new to the axis; dates already there just take the new values. A column shorter than
// the dates is left out whole.
int Model::AddRecords(const std::vector<QString>& names, const std::vector<double>& dates,
                      const std::vector<std::vector<double>>& columns)
{
    // As AddRecord: a value of a series that is not there adds no date.
    std::vector<std::pair<size_t, const std::vector<double>*>> targets; // series index, its column
    for (size_t i = 0; i < names.size() && i < columns.size(); ++i) {
        if (const Series* s = Find(names[i])) {
            if (columns[i].size() >= dates.size()) targets.emplace_back(size_t(s - m_series.data()), &columns[i]);
        }
    }
    if (targets.empty() || dates.empty()) return 0;
    // The dates in order, each with the last of its values.
    std::vector<size_t> order(dates.size());
    for (size_t j = 0; j < order.size(); ++j)
        order[j] = j;
    // The sort has to be stable: equal dates keep the order they were given in, so the loop below
    // can pick the last of them as the one that counts.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dates[a] < dates[b]; });
    std::vector<size_t> last;
    last.reserve(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + 1 < order.size() && dates[order[k + 1]] == dates[order[k]]) continue;
        last.push_back(order[k]);
    }
    // One merge of the two axes: each record's old record (or none), each given date's record.
    const size_t oldCount = m_dates.size();
    std::vector<double> merged;
    merged.reserve(oldCount + last.size());
    std::vector<qint64> fromOld;
    fromOld.reserve(oldCount + last.size());
    std::vector<std::pair<size_t, size_t>> placed; // record, index into dates
    placed.reserve(last.size());
    size_t o = 0;
    // Old dates 1, 3, 5 with new dates 2 and 3 give merged 1, 2, 3, 5 and fromOld 0, -1, 1, 2, and
    // placed names records 1 and 2.
    for (const size_t j : last) {
        const double d = dates[j];
        while (o < oldCount && m_dates[o] < d) {
            merged.push_back(m_dates[o]);
            fromOld.push_back(qint64(o++));
        }
        if (o < oldCount && m_dates[o] == d) {
            placed.emplace_back(merged.size(), j);
            merged.push_back(m_dates[o]);
            fromOld.push_back(qint64(o++));
        } else {
            placed.emplace_back(merged.size(), j);
            merged.push_back(d);
            fromOld.push_back(-1);
        }
    }
    while (o < oldCount) {
        merged.push_back(m_dates[o]);
        fromOld.push_back(qint64(o++));
    }
    const int added = int(merged.size() - oldCount);
    if (added > 0) {
        for (Series& s : m_series) {
            std::vector<double> values(merged.size(), Empty());
            for (size_t r = 0; r < merged.size(); ++r)
                if (fromOld[r] >= 0 && size_t(fromOld[r]) < s.values.size()) values[r] = s.values[size_t(fromOld[r])];
            s.values = std::move(values);
        }
        // A place among the old records moves up by the new dates before the record it stands at or
        // after (beyond the last record: the new dates before the last).
        const auto moved = [&](double record) {
            if (record < 0 || oldCount == 0) return 0.0;
            const size_t at = std::min(size_t(record), oldCount - 1);
            // The shift is the old date's place in merged less its old record: with 2 added to 1,
            // 3, 5, record 1 becomes 2. This needs both axes, so m_dates may be replaced only
            // after the markers and objects are moved.
            const auto below = std::lower_bound(merged.begin(), merged.end(), m_dates[at]) - merged.begin();
            return double(qint64(below) - qint64(at));
        };
        for (Marker& m : m_markers)
            m.record += int(moved(m.record));
        for (Object& ob : m_objects)
            if (ob.type != ObjHorizontal) {
                ob.record1 += moved(ob.record1);
                ob.record2 += moved(ob.record2);
            }
        m_dates = std::move(merged);
    }
    // The new values come last because placed counts records on the merged axis, which the series
    // match only once they are widened.
    for (const auto& [record, j] : placed)
        for (const auto& [series, column] : targets)
            m_series[series].values[record] = (*column)[j];
    return added;
}

void Model::SetValue(const QString& series, int record, double value)
{
    Series* s = Find(series);
    if (s && record >= 0 && record < RecordCount()) s->values[size_t(record)] = value;
}

// An unknown series or a record out of range reads as empty.
double Model::Value(const QString& series, int record) const
{
    const Series* s = Find(series);
    return s && record >= 0 && record < RecordCount() ? s->values[size_t(record)] : Empty();
}

// Drops the panels above the highest one a series uses. An unused panel in between stays, as
// panels are not renumbered, and one panel is kept even without series.
void Model::RemoveEmptyPanels()
{
    int highest = 0;
    for (const Series& s : m_series)
        highest = std::max(highest, s.panel);
    m_panels = std::max(1, highest + 1);
}

// Registers the study and creates its output series, which stay empty until Recalculate. An
// unknown kind or a name in use is refused. The source is not looked up here; Recalculate skips a
// study whose source is missing.
bool Model::AddStudy(int id, const QString& name, int panel, const QString& source)
{
    const StudyKind* kind = FindStudyKind(id);
    if (!kind || Find(name)) return false;
    // A band's name taken by another series would make the study's band that series.
    const QStringList bands = id == 2    ? QStringList{name + QStringLiteral(" Top"), name + QStringLiteral(" Bottom")}
                              : id == 12 ? QStringList{name + QStringLiteral(" Signal")}
                                         : QStringList();
    // The bands are tested before anything is added, so a refusal leaves the model as it was.
    for (const QString& band : bands)
        if (Find(band)) return false;
    m_studies.push_back({id, name, panel, source, kind->period});
    // s has to be finished before the next Define, which may move the series in memory and leave
    // the reference dangling.
    Series& s = Define(name, StyleStudyLine, panel);
    s.studyId = id;
    s.colour = 0x00C0FF;
    if (id == 2) {
        Define(name + QStringLiteral(" Top"), StyleStudyLine, panel).studyId = id;
        Define(name + QStringLiteral(" Bottom"), StyleStudyLine, panel).studyId = id;
    } else if (id == 12) {
        Series& sig = Define(name + QStringLiteral(" Signal"), StyleStudyLine, panel);
        sig.studyId = id;
        sig.colour = 0xFF80FF;
    }
    return true;
}

int Model::StudyCount(int id) const
{
    return int(std::count_if(m_studies.begin(), m_studies.end(), [&](const Study& s) { return s.id == id; }));
}

// Runs the studies in the order they were added, so a study on an earlier study's output works
// with fresh values. Outputs are replaced whole, not extended.
void Model::Recalculate()
{
    for (const Study& st : m_studies) {
        const Series* src = Find(st.source);
        if (!src) continue;
        // A copy, so that storing an output cannot alter the input, even when a study names its
        // own output as its source.
        const std::vector<double> in = src->values;
        const auto put = [&](const QString& name, std::vector<double> v) {
            // An output series that has been removed is passed over.
            if (Series* s = Find(name)) s->values = std::move(v);
        };
        switch (st.id) {
        case 0: put(st.name, Studies::SimpleAverage(in, st.period)); break;
        case 1: put(st.name, Studies::ExponentialAverage(in, st.period)); break;
        case 2: {
            const std::vector<double> mid = Studies::SimpleAverage(in, st.period);
            const std::vector<double> dev = Studies::StdDev(in, st.period);
            std::vector<double> top(in.size(), Empty()), bottom(in.size(), Empty());
            // The deviation exists wherever the mean does, so testing the mean is enough.
            for (size_t i = 0; i < in.size(); ++i)
                if (!IsEmpty(mid[i])) {
                    top[i] = mid[i] + 2 * dev[i];
                    bottom[i] = mid[i] - 2 * dev[i];
                }
            put(st.name, mid);
            put(st.name + QStringLiteral(" Top"), top);
            put(st.name + QStringLiteral(" Bottom"), bottom);
            break;
        }
        case 10: put(st.name, Studies::Rsi(in, st.period)); break;
        case 11: put(st.name, Studies::Momentum(in, st.period)); break;
        case 12: {
            // The periods are fixed here and st.period is not used. On an unbroken source the slow
            // average starts at record 25, so the signal, which needs nine differences, starts at
            // record 33.
            const std::vector<double> fast = Studies::ExponentialAverage(in, 12);
            const std::vector<double> slow = Studies::ExponentialAverage(in, 26);
            std::vector<double> macd(in.size(), Empty());
            for (size_t i = 0; i < in.size(); ++i)
                if (!IsEmpty(fast[i]) && !IsEmpty(slow[i])) macd[i] = fast[i] - slow[i];
            put(st.name + QStringLiteral(" Signal"), Studies::ExponentialAverage(macd, 9));
            put(st.name, macd);
            break;
        }
        default: break;
        }
    }
}

Object* Model::FindObject(const QString& name)
{
    for (Object& o : m_objects)
        if (o.name == name) return &o;
    return nullptr;
}

bool Model::RemoveObject(const QString& name)
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](const Object& o) { return o.name == name; });
    if (it == m_objects.end()) return false;
    m_objects.erase(it);
    return true;
}

// An alert fires when the step from previous to value reaches or passes its line from one side.
// With the line at 50, a step from 49 to 50 fires upward, and one from 50 to 51 does not fire
// again, because it starts on the line.
std::vector<AlertFiring> Model::CheckAlerts(const QString& series, double previous, double value)
{
    std::vector<AlertFiring> fired;
    if (IsEmpty(previous) || IsEmpty(value) || previous == value) return fired;
    for (Object& o : m_objects) {
        if (o.type != ObjHorizontal || !o.alert.any() || o.alert.source.compare(series, Qt::CaseInsensitive) != 0)
            continue;
        const double line = o.value1;
        const bool up = previous < line && value >= line;
        const bool down = previous > line && value <= line;
        if (!((up && o.alert.above) || (down && o.alert.below))) continue;
        fired.push_back({o.name, series, up ? 1 : -1, line, value});
        // Clears the alert but leaves the line on the chart; the firing is already recorded.
        if (o.alert.removeWhenTriggered) o.alert = Alert();
    }
    return fired;
}

// ------------------------------------------------------------------------------- chart files

namespace {

const QByteArray kChartMagic = "OrvixChart";
constexpr int kChartVersion = 1;

// Tabs and line breaks separate fields and lines in the file, so inside a name they become blanks.
QString CleanName(const QString& name)
{
    QString s = name.left(Model::MaxName);
    for (QChar& c : s)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return s;
}

// 17 significant digits bring a finite double back unchanged.
QByteArray Num(double v)
{
    return QByteArray::number(v, 'g', 17);
}

// Refuses text that is no number or out of range, and leaves out untouched then.
bool ToInt(const QByteArray& t, int lo, int hi, int& out)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The conversion also takes words such as inf and nan, hence the test for a finite value.
bool ToDouble(const QByteArray& t, double& out)
{
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A longer name is refused, not cut, as Write has already cut its names to this length.
bool ToName(const QByteArray& t, QString& out)
{
    out = QString::fromUtf8(t);
    return !out.isEmpty() && out.size() <= Model::MaxName;
}

} // namespace

// Writes one item per line, a keyword and its fields parted by tabs. Series that belong to a study
// are left out, because the study line makes Read create them through AddStudy. Points have to
// come after the objects, since Read looks up their object by name.
QByteArray Model::Write() const
{
    QByteArray out = kChartMagic + ' ' + QByteArray::number(kChartVersion) + '\n';
    const auto line = [&](std::initializer_list<QByteArray> fields) {
        out += QList<QByteArray>(fields).join('\t');
        out += '\n';
    };
    line({"symbol", CleanName(m_symbol).toUtf8()});
    line({"interval", QByteArray::number(m_intervalCode)});
    line({"pricestyle", QByteArray::number(m_priceStyle), Num(m_priceStyleParams[0]), Num(m_priceStyleParams[1])});
    line({"darvas", QByteArray::number(m_darvas ? 1 : 0), Num(m_darvasFraction)});
    line({"panels", QByteArray::number(m_panels)});
    for (const Series& s : m_series)
        if (s.studyId < 0)
            line({"series", CleanName(s.name).toUtf8(), QByteArray::number(s.style), QByteArray::number(s.panel),
                  QByteArray::number(s.colour), QByteArray::number(s.shown ? 1 : 0)});
    for (const Study& st : m_studies)
        line({"study", CleanName(st.name).toUtf8(), QByteArray::number(st.id), QByteArray::number(st.panel),
              CleanName(st.source).toUtf8()});
    // The alert's three switches share one number: 1 for above, 2 for below, 4 for removal when
    // triggered, so above with removal is 5.
    for (const Object& o : m_objects)
        line({"object", CleanName(o.name).toUtf8(), QByteArray::number(o.type), QByteArray::number(o.panel),
              QByteArray::number(o.colour), Num(o.record1), Num(o.value1), Num(o.record2), Num(o.value2),
              QByteArray::number((o.alert.above ? 1 : 0) | (o.alert.below ? 2 : 0) |
                                 (o.alert.removeWhenTriggered ? 4 : 0)),
              CleanName(o.alert.source).toUtf8()});
    // A freehand drawing's points follow, on lines of their own after all objects.
    for (const Object& o : m_objects) {
        if (o.points.empty()) continue;
        QList<QByteArray> fields{"points", CleanName(o.name).toUtf8()};
        for (const auto& [record, value] : o.points)
            fields << Num(record) << Num(value);
        out += fields.join('\t');
        out += '\n';
    }
    out += "end\n";
    return out;
}

// Parses into a separate model that replaces this one only at the end, so a refused file changes
// nothing. An unknown keyword, a wrong number of fields or a value out of range refuses the whole
// file. After success the old dates and values are gone as well.
bool Model::Read(const QByteArray& bytes)
{
    if (bytes.size() > MaxFileBytes) return false;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines[0].trimmed() != kChartMagic + ' ' + QByteArray::number(kChartVersion)) return false;
    Model m;
    bool ended = false;
    for (qsizetype i = 1; i < lines.size() && !ended; ++i) {
        QByteArray text = lines[i];
        // Lets lines that end in carriage return and line feed pass too.
        if (text.endsWith('\r')) text.chop(1);
        if (text.isEmpty()) continue;
        const QList<QByteArray> f = text.split('\t');
        const QByteArray& key = f[0];
        if (key == "end" && f.size() == 1) {
            // Whatever follows the end marker is not looked at.
            ended = true;
        } else if (key == "symbol" && f.size() == 2) {
            m.m_symbol = QString::fromUtf8(f[1]);
            if (m.m_symbol.size() > MaxName) return false;
        } else if (key == "interval" && f.size() == 2) {
            if (!ToInt(f[1], -1000000, 1000000, m.m_intervalCode)) return false;
        } else if (key == "pricestyle" && f.size() == 4) {
            if (!ToInt(f[1], 0, 8, m.m_priceStyle) || !ToDouble(f[2], m.m_priceStyleParams[0]) ||
                !ToDouble(f[3], m.m_priceStyleParams[1]))
                return false;
        } else if (key == "darvas" && f.size() == 3) {
            int on = 0;
            if (!ToInt(f[1], 0, 1, on) || !ToDouble(f[2], m.m_darvasFraction)) return false;
            m.m_darvas = on != 0;
        } else if (key == "panels" && f.size() == 2) {
            if (!ToInt(f[1], 0, MaxPanels, m.m_panels)) return false;
            // Fewer panels than those in use already: not a file this program writes.
            for (const Series& s : m.m_series)
                if (s.panel >= m.m_panels) return false;
            for (const Object& o : m.m_objects)
                if (o.panel >= m.m_panels) return false;
        } else if (key == "series" && f.size() == 6) {
            Series s;
            int shown = 0, colour = 0;
            // A name already taken is refused because series are found by name. The colour is read
            // as a signed number, and its limit keeps the later cast exact.
            if (!ToName(f[1], s.name) || !ToInt(f[2], 0, 1000, s.style) || !ToInt(f[3], 0, MaxPanels - 1, s.panel) ||
                !ToInt(f[4], 0, 0xFFFFFF, colour) || !ToInt(f[5], 0, 1, shown) || m.Find(s.name) ||
                m.SeriesCount() >= MaxSeries)
                return false;
            s.colour = quint32(colour);
            s.shown = shown != 0;
            m.m_series.push_back(s);
        } else if (key == "study" && f.size() == 5) {
            QString name, source;
            int id = 0, panel = 0;
            // AddStudy stands last because it changes m; it also refuses an unknown kind or a name
            // in use.
            if (!ToName(f[1], name) || !ToInt(f[2], 0, 1000, id) || !ToInt(f[3], 0, MaxPanels - 1, panel) ||
                !ToName(f[4], source) || m.SeriesCount() >= MaxSeries || !m.AddStudy(id, name, panel, source))
                return false;
        } else if (key == "object" && f.size() == 11) {
            Object o;
            int colour = 0, flags = 0;
            if (!ToName(f[1], o.name) || !ToInt(f[2], 0, 100, o.type) || !ToInt(f[3], 0, MaxPanels - 1, o.panel) ||
                !ToInt(f[4], 0, 0xFFFFFF, colour) || !ToDouble(f[5], o.record1) || !ToDouble(f[6], o.value1) ||
                !ToDouble(f[7], o.record2) || !ToDouble(f[8], o.value2) || !ToInt(f[9], 0, 7, flags) ||
                m.FindObject(o.name) || int(m.m_objects.size()) >= MaxObjects)
                return false;
            o.colour = quint32(colour);
            // The bits are those Write packs. The source may be empty, as for an object without an
            // alert, so it does not go through ToName.
            o.alert = {QString::fromUtf8(f[10]).left(MaxName), (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
            m.m_objects.push_back(o);
        } else if (key == "points" && f.size() >= 4 && f.size() % 2 == 0 && f.size() <= 2 + 2 * qsizetype(MaxPoints)) {
            QString name;
            if (!ToName(f[1], name)) return false;
            auto it =
                std::find_if(m.m_objects.begin(), m.m_objects.end(), [&](const Object& o) { return o.name == name; });
            // Points need a freehand object read earlier, and a second line of points for the same
            // object is refused.
            if (it == m.m_objects.end() || it->type != ObjFreehand || !it->points.empty()) return false;
            // The number of fields is even here, so each record has its value in the next field.
            for (qsizetype k = 2; k < f.size(); k += 2) {
                double record = 0, value = 0;
                if (!ToDouble(f[k], record) || !ToDouble(f[k + 1], value)) return false;
                it->points.emplace_back(record, value);
            }
        } else {
            return false;
        }
    }
    // Without the end marker the file is taken as cut short.
    if (!ended) return false;
    int highest = -1;
    for (const Series& s : m.m_series)
        highest = std::max(highest, s.panel);
    for (const Object& o : m.m_objects)
        highest = std::max(highest, o.panel);
    // A series or object may name a panel beyond the panels line, so the count is raised to give
    // each one a panel: a count of 1 with a series on panel 2 becomes 3.
    m.m_panels = std::max(m.m_panels, highest + 1);
    *this = std::move(m);
    return true;
}

} // namespace StockChart
