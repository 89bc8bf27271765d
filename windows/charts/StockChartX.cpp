#include "windows/charts/StockChartX.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "controls/StockChartModel.h"
#include "platform/RefusalLog.h"
#include "platform/RegularFile.h"
#include "platformgui/QtColour.h"
#include "protocol/texts/Formatting.h"

using namespace StockChart;

namespace {

constexpr UINT_PTR kPaintTimer = 1;
constexpr int kPaintGapMs = 34;      // fewer than 30 paints a second
constexpr int kLivePaintGapMs = 125; // a live quote's: the desk's tick
constexpr int kAxisWidth = 64;
constexpr int kTimeAxisHeight = 18;
constexpr int kInfoHeight = 16;

qint64 ChartNowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

QColor ChartColour(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

double valueOf(const Series* s, int r)
{
    return s && r < int(s->values.size()) ? s->values[size_t(r)] : Empty();
}

bool HasSuffix(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix));
}

} // namespace

void CStockChartX::SetPriceStyle(int style)
{
    m_model.m_priceStyle = std::clamp(style, 0, 8);
}

void CStockChartX::SetPriceStyleParam(int n, double v)
{
    if (n == 1 || n == 2) m_model.m_priceStyleParams[n - 1] = v;
}

int CStockChartX::RecordsPerPage() const
{
    if (m_model.RecordCount() > 0 && m_last >= m_first) return m_last - m_first + 1;
    const int width = m_pWidget ? m_pWidget->width() - kAxisWidth : 0;
    return std::max(25, width / 7);
}

void CStockChartX::SetFirstVisible(int record)
{
    m_first = std::max(0, record - 1);
    if (!m_rangeChange) ClampRange();
}

void CStockChartX::SetLastVisible(int record)
{
    m_last = record - 1;
    if (!m_rangeChange) ClampRange();
}

void CStockChartX::ClampRange()
{
    const int n = m_model.RecordCount();
    if (n == 0) {
        m_first = 0;
        m_last = -1;
        return;
    }
    m_last = std::clamp(m_last, 0, n - 1);
    m_first = std::clamp(m_first, 0, m_last);
}

void CStockChartX::ScrollLeft(int n)
{
    n = std::min(n, m_first);
    m_first -= n;
    m_last -= n;
    ClampRange();
}

void CStockChartX::ScrollRight(int n)
{
    n = std::max(0, std::min(n, m_model.RecordCount() - 1 - m_last));
    m_first += n;
    m_last += n;
    ClampRange();
}

void CStockChartX::ZoomIn(int n)
{
    m_first = std::min(m_first + n, std::max(m_first, m_last - 9));
    ClampRange();
}

void CStockChartX::ZoomOut(int n)
{
    m_first = std::max(0, m_first - n);
    ClampRange();
}

int CStockChartX::SelectedType() const
{
    return m_selected.isEmpty() ? -1 : ObjectType(m_selected);
}

// ------------------------------------------------------------------------------- series

QString CStockChartX::SeriesOf(const char* suffix) const
{
    for (int i = 0; i < m_model.SeriesCount(); ++i)
        if (HasSuffix(m_model.SeriesAt(i).name, suffix)) return m_model.SeriesAt(i).name;
    return {};
}

void CStockChartX::CheckLastAlerts(const QString& series, double previous, double value)
{
    if (!HasSuffix(series, ".close")) return;
    for (const AlertFiring& f : m_model.CheckAlerts(series, previous, value))
        if (m_events.alertFired) m_events.alertFired(f.name, f.text, f.direction, f.line, f.value);
}

void CStockChartX::EditValue(const QString& series, double date, double value)
{
    const int record = m_model.RecordAt(date);
    if (record < 0) return;
    const double previous = m_model.Value(series, record);
    m_model.SetValue(series, record, value);
    if (record == m_model.RecordCount() - 1) CheckLastAlerts(series, previous, value);
}

double CStockChartX::ValueAt(const QString& series, int record) const
{
    const double v = m_model.Value(series, record - 1);
    return IsEmpty(v) ? 0 : v;
}

void CStockChartX::AppendValue(const QString& series, double date, double value, bool prepend, bool fromReply)
{
    const int before = m_model.RecordCount();
    const bool atEnd = m_last >= before - 1;
    // The value it follows: the last record's, or the one before when another series of the same bar
    // (its open, made first) has already made this date's record.
    const int existing = m_model.RecordAt(date);
    const int previousRecord = (existing >= 0 ? existing : before) - 1;
    const double previous = previousRecord >= 0 ? m_model.Value(series, previousRecord) : Empty();
    m_model.AddRecord(series, date, value);
    const int after = m_model.RecordCount();
    if (after != before) {
        if (prepend) {
            ++m_first;
            ++m_last;
        } else if (atEnd) {
            m_last = after - 1;
        }
    }
    // A live value of the last bar checks the alert lines, the first of a new bar too.
    if (!fromReply && m_model.RecordAt(date) == after - 1) CheckLastAlerts(series, previous, value);
}

void CStockChartX::PrependValues(const std::vector<QString>& names, const std::vector<double>& dates,
                                 const std::vector<std::vector<double>>& columns)
{
    const int added = m_model.AddRecords(names, dates, columns);
    m_first += added;
    m_last += added;
}

void CStockChartX::RemoveSeries(const QString& series)
{
    m_model.Remove(series);
    m_model.RemoveEmptyPanels();
}

int CStockChartX::AddSeries(const QString& series, int style, int panel)
{
    Series& s = m_model.Define(series, style, std::max(0, panel));
    if (style == StyleVolume) s.colour = RGB(90, 140, 220);
    return 1;
}

void CStockChartX::SetLineSeries(const QString& series, int)
{
    if (Series* s = m_model.Find(series)) s->style = StyleLine;
}

int CStockChartX::SeriesStyle(const QString& series) const
{
    const Series* s = m_model.Find(series);
    return s ? s->style : 0;
}

COLORREF CStockChartX::SeriesColor(const QString& series) const
{
    const Series* s = m_model.Find(series);
    return s ? s->colour : 0;
}

void CStockChartX::SetSeriesColor(const QString& series, COLORREF c)
{
    if (Series* s = m_model.Find(series)) s->colour = c;
}

void CStockChartX::SetSeriesShown(const QString& series, bool shown)
{
    if (Series* s = m_model.Find(series)) s->shown = shown;
}

QString CStockChartX::SeriesName(int index) const
{
    return index >= 0 && index < m_model.SeriesCount() ? m_model.SeriesAt(index).name : QString();
}

void CStockChartX::SetValueAt(const QString& series, int record, double value)
{
    m_model.SetValue(series, record - 1, value);
}

void CStockChartX::ClearValues()
{
    m_model.ClearData();
    m_first = 0;
    m_last = -1;
    m_boxSeries.clear();
}

double CStockChartX::ToDate(int y, int mo, int d, int h, int mi, int s) const
{
    return double(QDate(y, mo, d).toJulianDay()) - 0.5 + (h * 3600 + mi * 60 + s) / 86400.0;
}

double CStockChartX::DateOfRecord(const QString&, int record) const
{
    return record >= 1 && record <= m_model.RecordCount() ? m_model.DateAt(record - 1) : 0;
}

int CStockChartX::RecordOfDate(double date) const
{
    return m_model.RecordAt(date) + 1;
}

int CStockChartX::AddPanel()
{
    return m_model.AddPanel();
}

int CStockChartX::PanelOfSeries(const QString& series) const
{
    const Series* s = m_model.Find(series);
    return s ? s->panel : -1;
}

void CStockChartX::ResetScale(int)
{
    Update();
}

bool CStockChartX::AddStudy(int id, const QString& name, int panel)
{
    const QString close = SeriesOf(".close");
    if (!m_model.AddStudy(id, name, panel, close)) return false;
    m_dirtyStudies = true;
    return true;
}

void CStockChartX::StartDrawing(int type, const QString& name)
{
    m_drawType = type;
    m_drawName = name;
}

void CStockChartX::DeleteObject(int, const QString& name)
{
    m_model.RemoveObject(name);
    if (m_selected == name) m_selected.clear();
}

int CStockChartX::ObjectType(const QString& name) const
{
    for (const Object& o : m_model.Objects())
        if (o.name == name) return o.type;
    return -1;
}

COLORREF CStockChartX::ObjectColor(int, const QString& name) const
{
    for (const Object& o : m_model.Objects())
        if (o.name == name) return o.colour;
    return 0;
}

void CStockChartX::SetObjectColor(int, const QString& name, COLORREF c)
{
    if (Object* o = m_model.FindObject(name)) o->colour = c;
}

// Lines the view keeps (the previous close) are objects without a name of the trader's.
void CStockChartX::AddHorizontalLine(int panel, double value)
{
    Object o;
    o.name = QStringLiteral("~line %1 %2").arg(panel).arg(value, 0, 'g', 17);
    if (m_model.FindObject(o.name)) return;
    o.panel = panel;
    o.value1 = value;
    o.colour = RGB(160, 160, 160);
    o.type = -ObjHorizontal; // kept out of the trader's objects
    m_model.Objects().push_back(o);
}

void CStockChartX::RemoveHorizontalLine(int panel, double value)
{
    m_model.RemoveObject(QStringLiteral("~line %1 %2").arg(panel).arg(value, 0, 'g', 17));
}

void CStockChartX::ShowLastPrice(const QString& series, double price, int direction)
{
    m_boxSeries = series;
    m_boxPrice = price;
    m_boxDirection = direction;
}

void CStockChartX::AddMarker(int panel, double value, int record, int kind, const QString& name, const QString& text)
{
    m_model.Markers().push_back({panel, value, record - 1, kind, name, text});
}

void CStockChartX::StartRangeTool()
{
    m_rangeTool = true;
}

void CStockChartX::SetAlert(const QString& object, const QString& source, bool above, bool below, bool remove)
{
    if (Object* o = m_model.FindObject(object)) o->alert = {source, above, below, remove};
}

void CStockChartX::RemoveAlert(const QString& object, const QString&)
{
    if (Object* o = m_model.FindObject(object)) o->alert = Alert();
}

QString CStockChartX::AlertSource(const QString& object) const
{
    for (const Object& o : m_model.Objects())
        if (o.name == object && o.alert.any()) return o.alert.source;
    return {};
}

int CStockChartX::AlertFlags(const QString& object) const
{
    for (const Object& o : m_model.Objects())
        if (o.name == object)
            return (o.alert.above ? 1 : 0) | (o.alert.below ? 2 : 0) | (o.alert.removeWhenTriggered ? 4 : 0);
    return 0;
}

int CStockChartX::SaveChart(const QString& path) const
{
    StockChart::Model copy = m_model;
    auto& objects = copy.Objects();
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const Object& o) { return o.type < 0; }),
                  objects.end());
    // Replaced at once: a kill during the save leaves the old chart, never a cut one.
    return RegularFile::WriteAll(path, copy.Write()) ? 1 : 0;
}

int CStockChartX::LoadChart(const QString& path)
{
    QByteArray bytes;
    if (!RegularFile::ReadAllLogged(path, bytes, Model::MaxFileBytes)) return 0;
    if (!m_model.Read(bytes)) {
        // Kept as it is: a save of what this chart holds would lose the file's studies and objects.
        RefusalLog::Write(QStringLiteral("Not read: %1 is not a chart file this program reads").arg(path));
        RegularFile::MarkRefused(path);
        return 0;
    }
    m_first = 0;
    m_last = -1;
    m_selected.clear();
    m_dirtyStudies = true;
    for (const Study& st : m_model.StudyList())
        if (m_events.indicatorName) m_events.indicatorName(st.name, st.id);
    return 1;
}

bool CStockChartX::SaveBitmap(const QString& path)
{
    const QImage picture = Picture();
    return !picture.isNull() && picture.save(path, "BMP");
}

QImage CStockChartX::Picture()
{
    const QSize size = m_pWidget ? m_pWidget->size() : QSize(700, 450);
    QImage image(size.isEmpty() ? QSize(700, 450) : size, QImage::Format_RGB32);
    QPainter p(&image);
    Paint(p, image.size());
    return image;
}

void CStockChartX::Update()
{
    RequestPaint(kPaintGapMs);
}

void CStockChartX::UpdateLive()
{
    RequestPaint(kLivePaintGapMs);
}

// A paint gapMs after the last at the soonest; a paint already due sooner stands, one due later is
// brought forward.
void CStockChartX::RequestPaint(qint64 gapMs)
{
    m_dirtyStudies = true;
    if (!m_pWidget) return;
    const qint64 now = ChartNowMs();
    const qint64 due = m_lastPaint + gapMs;
    if (m_pending && m_paintDue <= due) return;
    if (m_pending) KillTimer(kPaintTimer);
    m_pending = false;
    if (due <= now) {
        m_pWidget->update();
        m_lastPaint = now;
        return;
    }
    m_pending = true;
    m_paintDue = due;
    SetTimer(kPaintTimer, UINT(due - now));
}

void CStockChartX::OnTimer(UINT_PTR id)
{
    if (id != kPaintTimer) return CWnd::OnTimer(id);
    KillTimer(kPaintTimer);
    m_pending = false;
    m_lastPaint = ChartNowMs();
    if (m_pWidget) m_pWidget->update();
}

void CStockChartX::Reset()
{
    m_model = StockChart::Model();
    m_first = 0;
    m_last = -1;
    m_selected.clear();
}

// ------------------------------------------------------------------------------------ drawing

void CStockChartX::Layout(QSize size)
{
    const int top = m_infoPanel ? kInfoHeight : 2;
    m_plot = QRect(m_leftAxis ? kAxisWidth : 2, top, std::max(10, size.width() - kAxisWidth - 4),
                   std::max(10, size.height() - top - kTimeAxisHeight));
    const int panels = std::max(1, m_model.PanelCount());
    const int weights = 3 + (panels - 1);
    m_panels.assign(size_t(panels), PanelRect());
    int y = m_plot.top();
    for (int i = 0; i < panels; ++i) {
        const int h = i == panels - 1 ? m_plot.bottom() - y : m_plot.height() * (i == 0 ? 3 : 1) / weights;
        m_panels[size_t(i)].rect = QRect(m_plot.left(), y, m_plot.width(), std::max(4, h));
        y += h;
    }
    // Each panel's scale over the visible records.
    for (int i = 0; i < panels; ++i) {
        double lo = std::numeric_limits<double>::max(), hi = -lo;
        bool volume = false;
        for (int s = 0; s < m_model.SeriesCount(); ++s) {
            const Series& series = m_model.SeriesAt(s);
            if (series.panel != i || !series.shown) continue;
            volume = volume || series.style == StyleVolume;
            for (int r = m_first; r <= m_last && r < int(series.values.size()); ++r) {
                const double v = series.values[size_t(r)];
                if (IsEmpty(v)) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        if (lo > hi) lo = 0, hi = 1;
        if (volume) lo = 0;
        const double pad = (hi - lo) * 0.05 + (hi == lo ? std::max(0.01, std::fabs(hi) * 0.01) : 0);
        m_panels[size_t(i)].lo = volume ? 0 : lo - pad;
        m_panels[size_t(i)].hi = hi + pad;
    }
}

double CStockChartX::XOf(double record) const
{
    const int count = std::max(1, m_last - m_first + 1);
    return m_plot.left() + (record - m_first + 0.5) * m_plot.width() / count;
}

int CStockChartX::RecordAtX(int x) const
{
    const int count = std::max(1, m_last - m_first + 1);
    return m_first + int(std::floor(double(x - m_plot.left()) * count / std::max(1, m_plot.width())));
}

double CStockChartX::RecordAtXExact(int x) const
{
    const int count = std::max(1, m_last - m_first + 1);
    return m_first + double(x - m_plot.left()) * count / std::max(1, m_plot.width()) - 0.5;
}

int CStockChartX::YOf(int panel, double v) const
{
    const PanelRect& p = m_panels[size_t(std::clamp(panel, 0, int(m_panels.size()) - 1))];
    return p.rect.bottom() - int(std::lround((v - p.lo) / (p.hi - p.lo) * (p.rect.height() - 1)));
}

double CStockChartX::ValueAtY(int panel, int y) const
{
    const PanelRect& p = m_panels[size_t(std::clamp(panel, 0, int(m_panels.size()) - 1))];
    return p.lo + double(p.rect.bottom() - y) / std::max(1, p.rect.height() - 1) * (p.hi - p.lo);
}

int CStockChartX::PanelAt(QPoint at) const
{
    for (size_t i = 0; i < m_panels.size(); ++i)
        if (at.y() >= m_panels[i].rect.top() && at.y() <= m_panels[i].rect.bottom()) return int(i);
    return -1;
}

// One Qt chart per panel, stacked in a scene of the control's size (scene points are the control's
// points): each chart's plot area is its panel, its x axis runs by record number and its y axis is the
// panel's scale. Qt Charts draws the grids, the scales, the time axis, volume and the study lines; the
// price panel's bars and the drawn objects come from two items of our own over them.
struct CStockChartScenePanel {
    QChart* chart = nullptr;
    QValueAxis* y = nullptr;
    QValueAxis* x = nullptr;
    QCategoryAxis* time = nullptr;
    // What the time axis holds: rebuilt only when they change, since every change of its labels
    // sends the chart through a new layout of all its axes.
    std::vector<std::pair<int, QString>> ticks;
    double timeLo = 0, timeHi = -1;
    std::map<QString, QLineSeries*> lines;
    QAreaSeries* volume[2] = {nullptr, nullptr}; // rising, falling
};

class CStockChartScene {
public:
    explicit CStockChartScene(CStockChartX& owner) : m_owner(owner)
    {
        m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        m_overlay = new Item(*this, false);
        m_overlay->setZValue(1000);
        m_scene.addItem(m_overlay);
    }

    using Panel = CStockChartScenePanel;

    // The picture's parts the items draw.
    CStockChartX::PaintLook m_look;

    void Render(QPainter& p, QSize size)
    {
        const QRectF all(QPointF(0, 0), QSizeF(size));
        m_scene.setSceneRect(all);
        m_overlay->SetRect(all);
        m_scene.render(&p, all, all);
    }

    Panel& PanelAt(size_t i)
    {
        while (m_panels.size() <= i) {
            Panel panel;
            panel.chart = new QChart();
            panel.chart->legend()->hide();
            panel.chart->setBackgroundVisible(false);
            panel.chart->setMargins(QMargins(0, 0, 0, 0));
            panel.chart->setBackgroundRoundness(0);
            panel.chart->setPlotAreaBackgroundVisible(true);
            panel.chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
            panel.chart->layout()->setContentsMargins(0, 0, 0, 0);
            panel.x = new QValueAxis();
            panel.x->setVisible(false);
            panel.chart->addAxis(panel.x, Qt::AlignBottom);
            panel.time = new QCategoryAxis();
            panel.time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            panel.time->setLineVisible(false);
            panel.chart->addAxis(panel.time, Qt::AlignBottom);
            panel.y = new QValueAxis();
            panel.y->setLineVisible(false);
            panel.chart->addAxis(panel.y, Qt::AlignRight);
            m_scene.addItem(panel.chart);
            if (m_panels.empty()) {
                m_price = new Item(*this, true);
                m_price->setParentItem(panel.chart);
                // Above the grid, beneath the study lines.
                m_price->setZValue(3.5);
            }
            m_panels.push_back(panel);
        }
        return m_panels[i];
    }

    void DropPanelsFrom(size_t n)
    {
        while (m_panels.size() > std::max<size_t>(n, 1)) {
            m_scene.removeItem(m_panels.back().chart);
            delete m_panels.back().chart;
            m_panels.pop_back();
        }
    }

    QLineSeries* LineOf(Panel& panel, const QString& name)
    {
        auto it = panel.lines.find(name);
        if (it != panel.lines.end()) return it->second;
        auto* line = new QLineSeries();
        panel.chart->addSeries(line);
        line->attachAxis(panel.x);
        line->attachAxis(panel.y);
        panel.lines.emplace(name, line);
        return line;
    }

    QAreaSeries* VolumeOf(Panel& panel, int falling)
    {
        if (!panel.volume[falling]) {
            // An area series leaves its line to the caller: the line goes with the area.
            auto* area = new QAreaSeries();
            area->setUpperSeries(new QLineSeries(area));
            panel.chart->addSeries(area);
            area->attachAxis(panel.x);
            area->attachAxis(panel.y);
            area->setPen(Qt::NoPen);
            panel.volume[falling] = area;
        }
        return panel.volume[falling];
    }

    // Drops the panel's lines not in keep, and its volume unless kept.
    static void Prune(Panel& panel, const std::vector<QString>& keep, bool volume)
    {
        for (auto it = panel.lines.begin(); it != panel.lines.end();) {
            if (std::find(keep.begin(), keep.end(), it->first) == keep.end()) {
                panel.chart->removeSeries(it->second);
                delete it->second;
                it = panel.lines.erase(it);
            } else {
                ++it;
            }
        }
        for (QAreaSeries*& area : panel.volume)
            if (area && !volume) {
                panel.chart->removeSeries(area);
                delete area->upperSeries();
                delete area;
                area = nullptr;
            }
    }

    void SetPriceRect(const QRectF& panel, const QPointF& chartPos)
    {
        m_price->SetRect(panel);
        m_price->setPos(-chartPos);
    }

    std::vector<Panel> m_panels;

private:
    class Item : public QGraphicsItem {
    public:
        Item(CStockChartScene& owner, bool price) : m_owner(owner), m_isPrice(price) {}
        QRectF boundingRect() const override { return m_rect; }
        void SetRect(const QRectF& r)
        {
            if (r == m_rect) return;
            prepareGeometryChange();
            m_rect = r;
        }
        void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
        {
            if (m_isPrice)
                m_owner.m_owner.PaintPrice(*p, m_owner.m_look);
            else
                m_owner.m_owner.PaintOverlay(*p, m_owner.m_look);
        }

    private:
        CStockChartScene& m_owner;
        bool m_isPrice;
        QRectF m_rect;
    };

    CStockChartX& m_owner;
    QGraphicsScene m_scene;
    Item* m_overlay = nullptr;
    Item* m_price = nullptr;
};

CStockChartX::CStockChartX() : m_scene(std::make_unique<CStockChartScene>(*this)) {}
CStockChartX::~CStockChartX() = default;

bool CStockChartX::OnPaintEvent(QPaintEvent*)
{
    QPainter p(m_pWidget);
    Paint(p, m_pWidget->size());
    ++m_paints;
    return true;
}

void CStockChartX::Paint(QPainter& p, QSize size)
{
    if (m_dirtyStudies) {
        m_model.Recalculate();
        m_dirtyStudies = false;
    }
    ClampRange();
    Layout(size);
    QLinearGradient back(0, 0, 0, size.height());
    back.setColorAt(0, ChartColour(m_back1));
    back.setColorAt(1, ChartColour(m_back2));
    p.fillRect(QRect(QPoint(0, 0), size), back);

    PaintLook& look = m_scene->m_look;
    look.axis = ChartColour(m_axis);
    look.grid = ChartColour(m_grid);
    look.up = ChartColour(m_up);
    look.down = ChartColour(m_down);
    look.count = m_last - m_first + 1;
    look.slot = look.count > 0 ? double(m_plot.width()) / look.count : m_plot.width();
    look.axisX = m_leftAxis ? 2 : m_plot.right() + 4;
    const QString close = SeriesOf(".close");
    look.prefix = close.left(close.size() - 6);
    look.cs = m_model.Find(close);
    look.os = m_model.Find(look.prefix + QStringLiteral(".open"));
    look.hs = m_model.Find(look.prefix + QStringLiteral(".high"));
    look.ls = m_model.Find(look.prefix + QStringLiteral(".low"));
    look.haveOhlc = look.cs && look.os && look.hs && look.ls;
    SyncCharts(size);
    m_scene->Render(p, size);
}

void CStockChartX::SyncCharts(QSize size)
{
    const PaintLook& look = m_scene->m_look;
    QFont font;
    font.setPixelSize(11);
    const QPen gridPen(look.grid, 1, Qt::DotLine);
    const int count = look.count;
    const double xLo = m_first - 0.5, xHi = m_first + std::max(1, count) - 0.5;

    // The time labels: one every 90 points or so, at their records.
    std::vector<std::pair<int, QString>> ticks;
    if (count > 0) {
        const int every = std::max(1, int(std::ceil(90.0 / std::max(0.1, look.slot))));
        for (int r = m_first - m_first % every; r <= m_last; r += every) {
            if (r < m_first) continue;
            const double date = m_model.DateAt(r);
            const QDateTime t = QDateTime(QDate::fromJulianDay(qint64(std::floor(date + 0.5))), QTime(0, 0))
                                    .addSecs(qint64(std::lround((date + 0.5 - std::floor(date + 0.5)) * 86400)));
            ticks.emplace_back(r, t.toString(m_intraday ? QStringLiteral("HH:mm") : QStringLiteral("MM/dd/yy")));
        }
    }

    m_scene->DropPanelsFrom(m_panels.size());
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const PanelRect& pr = m_panels[i];
        const bool last = i + 1 == m_panels.size();
        CStockChartScene::Panel& panel = m_scene->PanelAt(i);
        QChart& chart = *panel.chart;
        const int height = last ? size.height() - pr.rect.top() : pr.rect.height();
        chart.setGeometry(QRectF(0, pr.rect.top(), size.width(), height));
        chart.setPlotArea(QRectF(pr.rect.left(), 0, pr.rect.width(), pr.rect.height()));
        // Like the label format below, setting the same pen again lays the chart out again.
        const QPen separator = m_sectionSep || i == 0 ? QPen(look.grid) : QPen(Qt::NoPen);
        if (chart.plotAreaBackgroundPen() != separator) chart.setPlotAreaBackgroundPen(separator);

        // The panel's scale.
        QValueAxis& y = *panel.y;
        if (chart.axes(Qt::Vertical).value(0) != &y || y.alignment() != (m_leftAxis ? Qt::AlignLeft : Qt::AlignRight)) {
            chart.removeAxis(&y);
            chart.addAxis(&y, m_leftAxis ? Qt::AlignLeft : Qt::AlignRight);
            for (auto& [name, line] : panel.lines)
                line->attachAxis(&y);
            for (QAreaSeries* area : panel.volume)
                if (area) area->attachAxis(&y);
        }
        y.setRange(pr.lo, pr.hi);
        y.setTickCount(std::max(1, pr.rect.height() / 40) + 1);
        // Setting the format, even the same one, lays the axes out again.
        const QString format = std::fabs(pr.hi) >= 1000 ? QStringLiteral("%.0f")
                                                        : QStringLiteral("%.") + QString::number(m_decimals) + u'f';
        if (y.labelFormat() != format) y.setLabelFormat(format);
        y.setLabelsFont(font);
        y.setLabelsColor(look.axis);
        y.setGridLineVisible(m_horzGrid);
        y.setGridLinePen(gridPen);
        panel.x->setRange(xLo, xHi);

        // The records' times: their grid lines on every panel, their labels under the last.
        QCategoryAxis& time = *panel.time;
        if (panel.ticks != ticks || panel.timeLo != xLo || panel.timeHi != xHi) {
            for (const QString& label : time.categoriesLabels())
                time.remove(label);
            time.setRange(xLo, xHi);
            QString unique;
            for (const auto& [record, text] : ticks) {
                // Labels must differ: the same time of another day gets an invisible mark.
                unique = time.categoriesLabels().contains(text) ? unique + QChar(0x200B) : QString();
                time.append(text + unique, record);
            }
            panel.ticks = ticks;
            panel.timeLo = xLo;
            panel.timeHi = xHi;
        }
        time.setLabelsVisible(last);
        time.setLabelsFont(font);
        time.setLabelsColor(look.axis);
        time.setGridLineVisible(m_vertGrid);
        time.setGridLinePen(gridPen);

        // Volume and the study lines of this panel.
        std::vector<QString> keep;
        bool volume = false;
        for (int s = 0; s < m_model.SeriesCount() && count > 0; ++s) {
            const Series& series = m_model.SeriesAt(s);
            if (std::clamp(series.panel, 0, int(m_panels.size()) - 1) != int(i) || !series.shown ||
                HasSuffix(series.name, ".open") || HasSuffix(series.name, ".high") || HasSuffix(series.name, ".low") ||
                HasSuffix(series.name, ".close") || series.name.startsWith(u"fake."))
                continue;
            if (series.style == StyleVolume) {
                volume = true;
                SyncVolume(panel, series);
                continue;
            }
            keep.push_back(series.name);
            QList<QPointF> points;
            points.reserve(count);
            for (int r = m_first; r <= m_last && r < int(series.values.size()); ++r)
                if (!IsEmpty(series.values[size_t(r)])) points.append(QPointF(r, series.values[size_t(r)]));
            QLineSeries* line = m_scene->LineOf(panel, series.name);
            line->setPen(QPen(ChartColour(series.colour), 1.2));
            line->replace(points);
        }
        CStockChartScene::Prune(panel, keep, volume);
        if (i == 0) m_scene->SetPriceRect(QRectF(pr.rect), chart.pos());
        chart.layout()->activate();
    }
}

// Volume as two filled step lines (rising and falling bars), each bar a step up from 0 and back.
void CStockChartX::SyncVolume(CStockChartScene::Panel& panel, const Series& series)
{
    const PaintLook& look = m_scene->m_look;
    const double half = 0.35;
    QList<QPointF> steps[2];
    for (QList<QPointF>& s : steps) {
        s.reserve(4 * look.count + 2);
        s.append(QPointF(m_first - 0.5, 0));
    }
    for (int r = m_first; r <= m_last && r < int(series.values.size()); ++r) {
        const double v = series.values[size_t(r)];
        if (IsEmpty(v)) continue;
        const double open = look.os && r < int(look.os->values.size()) ? look.os->values[size_t(r)] : Empty();
        const double close = look.cs && r < int(look.cs->values.size()) ? look.cs->values[size_t(r)] : Empty();
        const int falling = look.haveOhlc && close < open ? 1 : 0;
        steps[falling] << QPointF(r - half, 0) << QPointF(r - half, v) << QPointF(r + half, v) << QPointF(r + half, 0);
    }
    for (int k = 0; k < 2; ++k) {
        steps[k].append(QPointF(m_last + 0.5, 0));
        QAreaSeries* area = m_scene->VolumeOf(panel, k);
        area->setBrush((k ? look.down : look.up).darker(140));
        area->upperSeries()->replace(steps[k]);
    }
}

// The price panel's bars, drawn over the panel's Qt chart by one item of our own.
void CStockChartX::PaintPrice(QPainter& p, const PaintLook& look)
{
    const auto& [axis, grid, up, down, count, slot, axisX, prefix, cs, os, hs, ls, haveOhlc] = look;
    p.setRenderHint(QPainter::Antialiasing, m_antialias);
    if (cs && count > 0) {
        const int panel = cs->panel;
        p.save();
        p.setClipRect(m_panels[size_t(std::clamp(panel, 0, int(m_panels.size()) - 1))].rect);
        std::vector<Ohlc> bars;
        bars.reserve(size_t(count));
        for (int r = m_first; r <= m_last; ++r) {
            const double c = valueOf(cs, r);
            bars.push_back(haveOhlc ? Ohlc{valueOf(os, r), valueOf(hs, r), valueOf(ls, r), c} : Ohlc{c, c, c, c});
        }
        int style = cs->style;
        if (m_model.m_priceStyle == PsHeikinAshi && haveOhlc) {
            // Over the whole series, so the first visible bar is as on any other page.
            std::vector<Ohlc> all;
            all.reserve(size_t(m_last + 1));
            for (int r = 0; r <= m_last; ++r)
                all.push_back({valueOf(os, r), valueOf(hs, r), valueOf(ls, r), valueOf(cs, r)});
            const std::vector<Ohlc> ha = HeikinAshi(all);
            bars.assign(ha.begin() + m_first, ha.end());
            style = StyleCandle;
        }
        const int ps = m_model.m_priceStyle;
        const Series* vs = m_model.Find(prefix + QStringLiteral(".volume"));
        if ((ps == PsEquiVolume || ps == PsEquiVolumeShadow || ps == PsCandleVolume) && vs && haveOhlc) {
            // Bars as wide as their share of the page's volume.
            std::vector<double> volumes;
            for (int r = m_first; r <= m_last; ++r)
                volumes.push_back(valueOf(vs, r));
            const std::vector<double> edges = VolumeEdges(volumes, m_plot.width());
            for (int k = 0; k < count; ++k) {
                const Ohlc& b = bars[size_t(k)];
                if (IsEmpty(b.close) || IsEmpty(b.high) || IsEmpty(b.low)) continue;
                const double x1 = m_plot.left() + edges[size_t(k)], x2 = m_plot.left() + edges[size_t(k) + 1];
                if (x2 - x1 <= 0) continue;
                const QColor c = b.close < b.open ? down : up;
                if (ps == PsCandleVolume) {
                    p.setPen(c);
                    p.drawLine(QPointF((x1 + x2) / 2, YOf(panel, b.high)), QPointF((x1 + x2) / 2, YOf(panel, b.low)));
                    const int y1 = YOf(panel, std::max(b.open, b.close)), y2 = YOf(panel, std::min(b.open, b.close));
                    p.fillRect(QRectF(x1, y1, std::max(1.0, x2 - x1 - 1), std::max(1, y2 - y1)), c);
                } else {
                    const QRectF box(QPointF(x1, YOf(panel, b.high)),
                                     QPointF(std::max(x1 + 1, x2 - 1), YOf(panel, b.low)));
                    if (ps == PsEquiVolumeShadow) {
                        p.fillRect(box, QColor(c.red(), c.green(), c.blue(), 70));
                        p.setPen(c);
                        p.drawLine(QPointF(x1, YOf(panel, b.close)), QPointF(x2 - 1, YOf(panel, b.close)));
                    } else {
                        p.fillRect(box, c);
                    }
                }
            }
        } else if ((ps == PsPointFigure || ps == PsKagi) && !bars.empty()) {
            std::vector<double> closes;
            for (const Ohlc& b : bars)
                closes.push_back(b.close);
            if (ps == PsPointFigure) {
                double box = m_model.m_priceStyleParams[0];
                if (!(box > 0)) {
                    // Automatic: a fiftieth of the page's range of closes.
                    double lo = std::numeric_limits<double>::max(), hi = -lo;
                    for (double c : closes)
                        if (!IsEmpty(c)) lo = std::min(lo, c), hi = std::max(hi, c);
                    box = hi > lo ? (hi - lo) / 50 : 0;
                }
                const double reversal = m_model.m_priceStyleParams[1] > 0 ? m_model.m_priceStyleParams[1] : 3;
                const std::vector<Ohlc> columns = PointAndFigure(closes, box, reversal);
                const double w = double(m_plot.width()) / std::max<size_t>(columns.size(), 20);
                for (size_t k = 0; k < columns.size(); ++k) {
                    const Ohlc& col = columns[k];
                    const bool rising = col.close > col.open;
                    p.setPen(QPen(rising ? up : down, 1.2));
                    p.setBrush(Qt::NoBrush);
                    const double x = m_plot.left() + k * w;
                    for (double v = col.low; v <= col.high + box / 2; v += box) {
                        const double y1 = YOf(panel, v + box / 2), y2 = YOf(panel, v - box / 2);
                        const QRectF cell(x + 1, y1, std::max(1.0, w - 2), std::max(1.0, y2 - y1));
                        if (rising) {
                            p.drawLine(cell.topLeft(), cell.bottomRight());
                            p.drawLine(cell.topRight(), cell.bottomLeft());
                        } else {
                            p.drawEllipse(cell);
                        }
                    }
                }
            } else {
                const double reversal = m_model.m_priceStyleParams[0] > 0 ? m_model.m_priceStyleParams[0] : 1;
                const std::vector<KagiLine> lines = Kagi(closes, reversal);
                const double w = double(m_plot.width()) / std::max<size_t>(lines.size() + 1, 20);
                for (size_t k = 0; k < lines.size(); ++k) {
                    const KagiLine& l = lines[k];
                    const double x = m_plot.left() + (k + 0.5) * w;
                    p.setPen(QPen(l.yang ? up : down, l.yang ? 3 : 1));
                    p.drawLine(QPointF(x, YOf(panel, l.from)), QPointF(x, YOf(panel, l.to)));
                    if (k + 1 < lines.size())
                        p.drawLine(QPointF(x, YOf(panel, l.to)), QPointF(x + w, YOf(panel, l.to)));
                }
            }
        } else if ((ps == PsRenko || ps == PsThreeLineBreak) && !bars.empty()) {
            std::vector<double> closes;
            for (const Ohlc& b : bars)
                closes.push_back(b.close);
            const double box = m_model.m_priceStyleParams[0] > 0 ? m_model.m_priceStyleParams[0] : 1.0;
            const std::vector<Ohlc> bricks =
                m_model.m_priceStyle == PsRenko
                    ? Renko(closes, box)
                    : ThreeLineBreak(closes, int(std::max(1.0, m_model.m_priceStyleParams[0])));
            const double w = bricks.empty() ? 0 : double(m_plot.width()) / std::max<size_t>(bricks.size(), 20);
            for (size_t k = 0; k < bricks.size(); ++k) {
                const Ohlc& b = bricks[k];
                const QRectF r(
                    m_plot.left() + k * w + 1, YOf(panel, std::max(b.open, b.close)), std::max(1.0, w - 2),
                    std::max(1, YOf(panel, std::min(b.open, b.close)) - YOf(panel, std::max(b.open, b.close))));
                p.fillRect(r, b.close >= b.open ? up : down);
            }
        } else {
            QPainterPath line;
            bool started = false;
            for (int k = 0; k < count; ++k) {
                const Ohlc& b = bars[size_t(k)];
                if (IsEmpty(b.close)) continue;
                const double x = XOf(m_first + k);
                const bool rising = !(b.close < b.open);
                if (style == StyleLine || !haveOhlc || IsEmpty(b.open)) {
                    const QPointF pt(x, YOf(panel, b.close));
                    if (!started)
                        line.moveTo(pt), started = true;
                    else
                        line.lineTo(pt);
                    continue;
                }
                const QColor c = rising ? up : down;
                p.setPen(c);
                p.drawLine(QPointF(x, YOf(panel, b.high)), QPointF(x, YOf(panel, b.low)));
                const double half = std::max(1.0, slot * 0.35);
                if (style == StyleOhlc) {
                    p.drawLine(QPointF(x - half, YOf(panel, b.open)), QPointF(x, YOf(panel, b.open)));
                    p.drawLine(QPointF(x, YOf(panel, b.close)), QPointF(x + half, YOf(panel, b.close)));
                } else {
                    const int y1 = YOf(panel, std::max(b.open, b.close)), y2 = YOf(panel, std::min(b.open, b.close));
                    p.fillRect(QRectF(x - half, y1, half * 2, std::max(1, y2 - y1)), c);
                }
            }
            if (started) {
                p.setPen(QPen(m_lineUpDown ? up : ChartColour(cs->colour), 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawPath(line);
            }
        }
        p.restore();
    }
    // Darvas boxes over the bars up to the last visible one, with their stop lines.
    if (m_model.m_darvas && haveOhlc && count > 0) {
        std::vector<Ohlc> all;
        all.reserve(size_t(m_last + 1));
        for (int r = 0; r <= m_last; ++r)
            all.push_back({valueOf(os, r), valueOf(hs, r), valueOf(ls, r), valueOf(cs, r)});
        const int panel = std::clamp(cs->panel, 0, int(m_panels.size()) - 1);
        p.save();
        p.setClipRect(m_panels[size_t(panel)].rect);
        const double half = slot / 2;
        for (const DarvasBox& b : DarvasBoxes(all, m_model.m_darvasFraction)) {
            if (b.last < m_first) continue;
            const double x1 = XOf(b.first) - half, x2 = XOf(b.last) + half;
            p.setPen(QPen(axis, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(QPointF(x1, YOf(panel, b.top)), QPointF(x2, YOf(panel, b.bottom))));
            p.setPen(QPen(down, 1, Qt::DashLine));
            p.drawLine(QPointF(x1, YOf(panel, b.stop)), QPointF(x2, YOf(panel, b.stop)));
        }
        p.restore();
    }
}

// Lines, markers, the last price box and the information line, over every panel.
void CStockChartX::PaintOverlay(QPainter& p, const PaintLook& look)
{
    const auto& [axis, grid, up, down, count, slot, axisX, prefix, cs, os, hs, ls, haveOhlc] = look;
    p.setRenderHint(QPainter::Antialiasing, m_antialias);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    // Objects: horizontal lines and the line studies (closes taken once, for those that read them).
    std::vector<double> closes;
    for (const Object& o : m_model.Objects()) {
        const int panel = std::clamp(o.panel, 0, int(m_panels.size()) - 1);
        const QRect pr = m_panels[size_t(panel)].rect;
        QPen pen(ChartColour(o.colour), o.name == m_selected ? 2 : 1);
        if (o.type < 0) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        if (std::abs(o.type) == ObjHorizontal) {
            const int y = YOf(panel, o.value1);
            if (y < pr.top() || y > pr.bottom()) continue;
            p.drawLine(pr.left(), y, pr.right(), y);
            if (o.type > 0) {
                p.drawText(QRect(axisX, y - 7, kAxisWidth - 6, 14), Qt::AlignLeft | Qt::AlignVCenter,
                           FormatPriceDecimals(o.value1, m_decimals, false, false));
                if (o.alert.any()) {
                    // The alert's mark: a small flag on the line's left end.
                    const QPolygon flag({QPoint(pr.left() + 4, y), QPoint(pr.left() + 4, y - 10),
                                         QPoint(pr.left() + 12, y - 7), QPoint(pr.left() + 4, y - 4)});
                    p.setBrush(ChartColour(o.colour));
                    p.drawPolygon(flag);
                    p.setBrush(Qt::NoBrush);
                }
            }
        } else {
            p.save();
            p.setClipRect(pr);
            const QPointF a(XOf(o.record1), YOf(panel, o.value1)), b(XOf(o.record2), YOf(panel, o.value2));
            if (o.type == ObjEllipse) {
                p.drawEllipse(QRectF(a, b).normalized());
            } else if (o.type == ObjFibArcs) {
                // Arcs about the second point at the ratios of the distance to the first.
                const double d = std::hypot(b.x() - a.x(), b.y() - a.y());
                p.drawLine(a, b);
                for (double k : FibonacciRatios())
                    if (k > 0 && k < 1) {
                        const double r = d * k;
                        p.drawArc(QRectF(b.x() - r, b.y() - r, 2 * r, 2 * r), a.y() < b.y() ? 0 : 180 * 16, 180 * 16);
                    }
            } else {
                if (closes.empty())
                    for (int r = 0; cs && r < int(cs->values.size()); ++r)
                        closes.push_back(cs->values[size_t(r)]);
                for (const ObjectLine& l : ObjectLines(o, closes))
                    p.drawLine(QPointF(XOf(l.record1), YOf(panel, l.value1)),
                               QPointF(XOf(l.record2), YOf(panel, l.value2)));
            }
            p.restore();
        }
    }
    // The freehand drawing being drawn.
    if (m_freehand.size() >= 2) {
        const int panel = std::clamp(PanelAt(m_dragFrom), 0, int(m_panels.size()) - 1);
        QPolygonF stroke;
        for (const auto& [record, value] : m_freehand)
            stroke << QPointF(XOf(record), YOf(panel, value));
        p.setPen(QPen(QColor(255, 255, 0), 1));
        p.drawPolyline(stroke);
    }
    // Execution markers.
    for (const Marker& m : m_model.Markers()) {
        if (m.record < m_first || m.record > m_last) continue;
        const double x = XOf(m.record);
        const int y = YOf(m.panel, m.value);
        QPolygonF arrow;
        if (m.kind == 1)
            arrow << QPointF(x, y) << QPointF(x - 5, y + 9) << QPointF(x + 5, y + 9);
        else
            arrow << QPointF(x, y) << QPointF(x - 5, y - 9) << QPointF(x + 5, y - 9);
        p.setPen(Qt::NoPen);
        p.setBrush(m.kind == 1 ? QColor(60, 160, 255) : QColor(255, 170, 40));
        p.drawPolygon(arrow);
        p.setPen(axis);
        p.drawText(QPointF(x + 7, m.kind == 1 ? y + 18 : y - 12), m.text);
    }
    // The last price box.
    if (!m_boxSeries.isEmpty() && cs) {
        const int y = YOf(cs->panel, m_boxPrice);
        const QColor c = m_boxDirection < 0 ? down : m_boxDirection > 0 ? up : axis;
        const QRect box(axisX - 2, y - 8, kAxisWidth - 4, 16);
        p.fillRect(box, c);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, FormatPriceDecimals(m_boxPrice, m_decimals, false, false));
    }
    // The information panel: the symbol and the last visible bar.
    if (m_infoPanel) {
        p.setPen(axis);
        QString info = m_model.m_symbol;
        if (cs && count > 0) {
            const int r = m_last;
            const auto num = [&](double v) {
                return IsEmpty(v) ? QStringLiteral("-") : FormatPriceDecimals(v, m_decimals, false, false);
            };
            if (haveOhlc)
                info += QStringLiteral("  O %1  H %2  L %3  C %4")
                            .arg(num(valueOf(os, r)), num(valueOf(hs, r)), num(valueOf(ls, r)), num(valueOf(cs, r)));
            else
                info += QStringLiteral("  %1").arg(num(valueOf(cs, r)));
        }
        p.drawText(QRect(m_plot.left() + 2, 1, m_plot.width(), kInfoHeight - 2), Qt::AlignLeft | Qt::AlignVCenter,
                   info);
    }
}

// --------------------------------------------------------------------------------------- mouse

QString CStockChartX::HitObject(QPoint at) const
{
    const int panel = PanelAt(at);
    if (panel < 0) return {};
    for (const Object& o : m_model.Objects()) {
        if (o.type < 0) continue;
        if (o.panel != panel) continue;
        if (o.type == ObjHorizontal && std::abs(YOf(panel, o.value1) - at.y()) <= 4) return o.name;
        if (o.type != ObjHorizontal) {
            const QPointF a(XOf(o.record1), YOf(panel, o.value1)), b(XOf(o.record2), YOf(panel, o.value2));
            const QPointF d = b - a;
            const double len2 = d.x() * d.x() + d.y() * d.y();
            const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(QPointF(at) - a, d) / len2, 0.0, 1.0) : 0;
            const QPointF q = a + t * d - QPointF(at);
            if (q.x() * q.x() + q.y() * q.y() <= 25) return o.name;
        }
    }
    return {};
}

void CStockChartX::OnLButtonDown(UINT, QPoint at)
{
    const int panel = PanelAt(at);
    if (panel >= 0) m_clickedPanel = panel;
    m_dragFrom = at;
    if (m_drawType == ObjHorizontal && panel >= 0) {
        Object o;
        o.name = m_drawName;
        o.panel = panel;
        o.value1 = ValueAtY(panel, at.y());
        m_model.Objects().push_back(o);
        m_selected = o.name;
        m_drawType = -1;
        Update();
        return;
    }
    if (m_drawType == ObjFreehand && panel >= 0) {
        m_freehand.assign(1, {RecordAtXExact(at.x()), ValueAtY(panel, at.y())});
        return;
    }
    if (m_drawType < 0 && !m_rangeTool) {
        m_selected = HitObject(at);
        Update();
    }
    if (m_pWidget) m_pWidget->setFocus();
}

void CStockChartX::OnLButtonUp(UINT, QPoint at)
{
    const int panel = PanelAt(m_dragFrom);
    if (m_rangeTool) {
        m_rangeTool = false;
        const int a = RecordAtX(std::min(m_dragFrom.x(), at.x())), b = RecordAtX(std::max(m_dragFrom.x(), at.x()));
        if (b > a) {
            m_first = a;
            m_last = b;
            ClampRange();
        }
        Update();
        if (m_events.rangeToolEnded) m_events.rangeToolEnded();
        return;
    }
    if (m_drawType >= 0 && panel >= 0) {
        Object o;
        o.type = m_drawType;
        o.name = m_drawName;
        o.panel = panel;
        o.record1 = RecordAtX(m_dragFrom.x());
        o.value1 = ValueAtY(panel, m_dragFrom.y());
        o.record2 = RecordAtX(at.x());
        o.value2 = ValueAtY(panel, at.y());
        o.colour = RGB(255, 255, 0);
        if (o.type == ObjFreehand && !m_freehand.empty()) {
            m_freehand.emplace_back(RecordAtXExact(at.x()), ValueAtY(panel, at.y()));
            o.points = std::move(m_freehand);
            o.record1 = o.points.front().first;
            o.value1 = o.points.front().second;
            o.record2 = o.points.back().first;
            o.value2 = o.points.back().second;
        }
        m_freehand.clear();
        m_model.Objects().push_back(o);
        m_selected = o.name;
        m_drawType = -1;
        Update();
    }
}

// A freehand drawing takes the points the mouse passes through while its button is down.
void CStockChartX::OnMouseMove(UINT flags, QPoint at)
{
    if (m_drawType != ObjFreehand || m_freehand.empty() || !(flags & MK_LBUTTON)) return;
    const int panel = PanelAt(m_dragFrom);
    if (panel < 0 || int(m_freehand.size()) >= StockChart::Model::MaxPoints - 1) return;
    m_freehand.emplace_back(RecordAtXExact(at.x()), ValueAtY(panel, at.y()));
    Update();
}

// A double click is taken as its two clicks were (their press and release draw and select); it does
// nothing more.
void CStockChartX::OnLButtonDblClk(UINT, QPoint) {}

void CStockChartX::OnRButtonUp(UINT, QPoint at)
{
    const QPoint screen = ClientToScreen(at);
    const int panel = PanelAt(at);
    if (panel >= 0) m_clickedPanel = panel;
    const bool onAxis = m_leftAxis ? at.x() < m_plot.left() : at.x() > m_plot.right();
    const QString object = HitObject(at);
    if (!object.isEmpty()) {
        m_selected = object;
        Update();
        if (m_events.contextMenu) m_events.contextMenu(ContextObject, object, screen);
        return;
    }
    if (onAxis) {
        if (m_events.contextMenu) m_events.contextMenu(ContextYScale, QString(), screen);
        return;
    }
    // The nearest series of the panel at that record.
    const int record = RecordAtX(at.x());
    QString nearest;
    int best = 7;
    for (int s = 0; s < m_model.SeriesCount() && panel >= 0; ++s) {
        const Series& series = m_model.SeriesAt(s);
        if (series.panel != panel || !series.shown || record < 0 || record >= int(series.values.size())) continue;
        const double v = series.values[size_t(record)];
        if (IsEmpty(v)) continue;
        const int d = std::abs(YOf(panel, v) - at.y());
        if (d < best) best = d, nearest = series.name;
    }
    if (!nearest.isEmpty()) {
        if (m_events.contextMenu) m_events.contextMenu(ContextSeries, nearest, screen);
        return;
    }
    m_selected.clear();
    if (m_events.chartMenu) m_events.chartMenu(screen);
}

bool CStockChartX::OnMouseWheel(UINT, short delta, QPoint)
{
    if (delta > 0)
        ZoomIn(5);
    else
        ZoomOut(5);
    Update();
    return true;
}
