#pragma once
// The chart control's data, headless: one date axis of records, named series on panels, the studies
// computed from them, the price styles, drawn objects with alerts on horizontal lines, execution
// markers and the chart file. Records and panels count from 0 here; the control's members (StockChartX.h)
// count records from 1.
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace StockChart {

// Series styles.
constexpr int StyleOhlc = 500;
constexpr int StyleCandle = 501;
constexpr int StyleLine = 502;
constexpr int StyleVolume = 503;
constexpr int StyleStudyLine = 497;

// Object types of the drawn objects.
constexpr int ObjEllipse = 0;
constexpr int ObjRectangle = 1;
constexpr int ObjTrendLine = 2;
constexpr int ObjSpeedLines = 3;
constexpr int ObjGannFan = 4;
constexpr int ObjFibArcs = 5;
constexpr int ObjFibFan = 6;
constexpr int ObjFibRetracements = 7;
constexpr int ObjFibTimeZones = 8;
constexpr int ObjTironeLevels = 9;
constexpr int ObjQuadrantLines = 10;
constexpr int ObjRaffRegression = 11;
constexpr int ObjErrorChannel = 12;
constexpr int ObjFreehand = 13;
constexpr int ObjHorizontal = 14;

// Price styles.
enum PriceStyle {
    PsStandard = 0,
    PsPointFigure,
    PsRenko,
    PsKagi,
    PsThreeLineBreak,
    PsEquiVolume,
    PsEquiVolumeShadow,
    PsCandleVolume,
    PsHeikinAshi
};

inline double Empty()
{
    return std::numeric_limits<double>::quiet_NaN();
}
inline bool IsEmpty(double v)
{
    return std::isnan(v);
}

struct Series {
    QString name;
    int style = StyleLine;
    int panel = 0;
    quint32 colour = 0xFFFFFF; // 0x00BBGGRR
    bool shown = true;
    int studyId = -1; // the study that computes it, -1 for data
    std::vector<double> values;
};

struct Study {
    int id = 0;
    QString name;
    int panel = 0;
    QString source; // the series it reads (the symbol's ".close")
    int period = 0;
};

struct Alert {
    QString source;
    bool above = false;
    bool below = false;
    bool removeWhenTriggered = false;
    bool any() const { return above || below; }
};

struct Object {
    int type = ObjHorizontal;
    QString name;
    int panel = 0;
    quint32 colour = 0x00FFFF;
    // A horizontal line has value1 only; other objects run from (record1, value1) to (record2, value2).
    double record1 = 0, value1 = 0, record2 = 0, value2 = 0;
    Alert alert;
    // A freehand drawing: the points drawn through, as records and values (from the first to the last).
    std::vector<std::pair<double, double>> points;
};

struct Marker {
    int panel = 0;
    double value = 0;
    int record = 0;
    int kind = 1; // 1 buy, 2 sell
    QString name;
    QString text;
};

// One indicator the control offers: id, name, drawn in the price panel or a panel of its own.
struct StudyKind {
    int id;
    const char* name;
    int period;
    bool pricePanel;
};
const std::vector<StudyKind>& StudyKinds();
const StudyKind* FindStudyKind(int id);

// The straight lines a drawn object is made of, in records (from 0) and values, from its two points and
// the closes: the ellipse and the Fibonacci arcs are curves and give their frame's diagonal only.
struct ObjectLine {
    double record1, value1, record2, value2;
};
std::vector<ObjectLine> ObjectLines(const Object& o, const std::vector<double>& closes);
// The Fibonacci ratios the retracements, fan and arcs are drawn at.
const std::vector<double>& FibonacciRatios();

// A crossing of a horizontal line's alert.
struct AlertFiring {
    QString name;
    QString text;
    int direction; // 1 crossed upwards, -1 downwards
    double line;
    double value;
};

// The studies, each on a series of values; empty values where a study has no value yet.
namespace Studies {
std::vector<double> SimpleAverage(const std::vector<double>& in, int period);
std::vector<double> ExponentialAverage(const std::vector<double>& in, int period);
std::vector<double> StdDev(const std::vector<double>& in, int period);
std::vector<double> Rsi(const std::vector<double>& in, int period);
std::vector<double> Momentum(const std::vector<double>& in, int period);
} // namespace Studies

struct Ohlc {
    double open, high, low, close;
};
// Heikin-Ashi bars of the given bars.
std::vector<Ohlc> HeikinAshi(const std::vector<Ohlc>& bars);
// Renko bricks of a box size over closes: each brick's open and close.
std::vector<Ohlc> Renko(const std::vector<double>& closes, double box);
// Point and figure columns over closes, on boxes of the size: a column of X rises (open its bottom, close
// its top), a column of O falls (open its top, close its bottom); a new column needs the reversal's
// boxes against the last one and starts a box beyond its end.
std::vector<Ohlc> PointAndFigure(const std::vector<double>& closes, double box, double reversal);
// Kagi lines over closes: a line turns when the close goes back the reversal amount from its end; a rise
// past the last shoulder makes it thick (yang), a fall under the last waist thin.
struct KagiLine {
    double from, to;
    bool yang;
};
std::vector<KagiLine> Kagi(const std::vector<double>& closes, double reversal);
// The left edges of bars whose widths share the width by their volumes, and the right edge last; a
// bar without volume has no width.
std::vector<double> VolumeEdges(const std::vector<double>& volumes, double width);
// Darvas boxes over bars: a high not passed by the next three bars is the top, the lowest low after it
// not passed by the next three bars the bottom; the box runs from its top's bar to the last bar inside it.
// The stop is the bottom less the stop fraction of it.
struct DarvasBox {
    int first = 0, last = 0;
    double top = 0, bottom = 0, stop = 0;
};
std::vector<DarvasBox> DarvasBoxes(const std::vector<Ohlc>& bars, double stopFraction);
// Three-line-break lines over closes.
std::vector<Ohlc> ThreeLineBreak(const std::vector<double>& closes, int lines);

class Model {
public:
    // The date axis.
    int RecordCount() const { return int(m_dates.size()); }
    double DateAt(int record) const { return m_dates[size_t(record)]; }
    // The record of a date; -1 when none.
    int RecordAt(double date) const;
    void ClearData(); // every series' records, the axis, the markers

    // Series.
    int SeriesCount() const { return int(m_series.size()); }
    const Series& SeriesAt(int index) const { return m_series[size_t(index)]; }
    Series* Find(const QString& name);
    const Series* Find(const QString& name) const;
    Series& Define(const QString& name, int style, int panel);
    bool Remove(const QString& name);
    // Adds or sets the value at a date: a new date goes in its place on the axis.
    void AddRecord(const QString& series, double date, double value);
    // AddRecord of many values at once, in time linear in the records (a page of older bars): column i
    // holds the values of series names[i] at the dates, in their order (a later value of a date sets it
    // again). Markers and drawn objects keep their places among the dates. Returns the new dates' count.
    int AddRecords(const std::vector<QString>& names, const std::vector<double>& dates,
                   const std::vector<std::vector<double>>& columns);
    void SetValue(const QString& series, int record, double value);
    double Value(const QString& series, int record) const;

    // Panels: 0 the price panel; a new panel returns its number.
    int PanelCount() const { return m_panels; }
    int AddPanel() { return m_panels++; }
    void RemoveEmptyPanels();

    // Studies: added by id, computed by Recalculate.
    bool AddStudy(int id, const QString& name, int panel, const QString& source);
    int StudyCount(int id) const;
    const std::vector<Study>& StudyList() const { return m_studies; }
    void Recalculate();

    // Objects.
    std::vector<Object>& Objects() { return m_objects; }
    const std::vector<Object>& Objects() const { return m_objects; }
    Object* FindObject(const QString& name);
    bool RemoveObject(const QString& name);
    // A new last value of a series: the alerts on lines it crosses (from the previous value), in line order.
    // An alert that removes itself when triggered is cleared.
    std::vector<AlertFiring> CheckAlerts(const QString& series, double previous, double value);

    std::vector<Marker>& Markers() { return m_markers; }

    QString m_symbol;
    int m_intervalCode = 1;
    int m_priceStyle = PsStandard;
    double m_priceStyleParams[2] = {0, 0};
    double m_darvasFraction = 0.01;
    bool m_darvas = false;

    // Chart files: our own text form, versioned. Read returns false (and leaves the model as it
    // was) for anything that is not a whole chart of this form within its bounds.
    QByteArray Write() const;
    bool Read(const QByteArray& bytes);
    static constexpr qsizetype MaxFileBytes = 1 << 20;
    static constexpr int MaxSeries = 200;
    static constexpr int MaxObjects = 500;
    static constexpr int MaxPanels = 20;
    static constexpr int MaxName = 200;
    static constexpr int MaxPoints = 4000; // of one freehand drawing

private:
    int InsertDate(double date);
    std::vector<double> m_dates;
    std::vector<Series> m_series;
    std::vector<Study> m_studies;
    std::vector<Object> m_objects;
    std::vector<Marker> m_markers;
    int m_panels = 0;
};

} // namespace StockChart
