/*
 * Gathers the owner's settings, the chart data and the view state in one object and turns them
 * into paced paints. The data and several options live in the owned m_model, while the colours,
 * the visible range and the mouse state live in the control itself. The inline setters only store
 * their value, so a change shows with the next paint, which the owner asks for through Update or
 * UpdateLive. PaintLook, PanelRect and the coordinate helpers serve the drawing, and what the user
 * does goes back to the owner through the handlers in m_events.
 */
#pragma once
// CStockChartX: our chart control. A child window that draws a StockChart::Model on Qt Charts, one
// chart per panel (the price panel first), the x axis by record number: candles, bars or a line,
// volume, studies, horizontal and trend lines, execution markers and the last price box.
// Its members keep the control's roles (the dispatch ids noted); records and visible positions
// count from 1, as the chart view counts them. Events reach the owner as calls.
#include <QImage>
#include <QString>
#include <QColor>
#include <functional>
#include <memory>

#include "controls/StockChartModel.h"
#include "platform/ColorRef.h"
#include "platformgui/Wnd.h"

// Each handler is empty until the owner assigns it, and calling an empty std::function throws
// std::bad_function_call, so code that raises an event has to test the member first. Whatever a
// handler captures must live as long as the handler stays assigned.
struct CStockChartEvents {
    std::function<void(int panel)> priceBox;                                   // 4
    std::function<void(int kind, const QString& name, QPoint at)> contextMenu; // 6
    std::function<void(int kind, const QString& name)> doubleClick;            // 7
    std::function<void()> rangeToolEnded;                                      // 14
    std::function<void(const QString& name, int id)> indicatorName;            // 19
    std::function<void(QPoint at)> chartMenu;                                  // 22
    std::function<void(const QString& name, const QString& text, int direction, double line, double value)>
        alertFired; // 31
};

// Declared only, so that users of this header don't compile the scene's own includes. Code that
// creates or deletes a scene needs the full type.
class CStockChartScene;
struct CStockChartScenePanel;

class CStockChartX : public CWnd {
public:
    static constexpr int ContextSeries = 1000;
    static constexpr int ContextObject = 604;
    static constexpr int ContextYScale = 1002;
    static constexpr int DeletePanel = 1001;

    CStockChartX();
    // Must be defined where CStockChartScene is a complete type, because destroying m_scene
    // deletes the scene; a destructor defaulted in this header would not compile.
    ~CStockChartX() override;

    // Handed out by reference: the owner assigns its handlers straight into the control's own
    // copy.
    CStockChartEvents& Events() { return m_events; }
    // Changes made through this reference go past the control: m_first, m_last and m_dirtyStudies
    // are not adjusted and no paint is requested. The reference is valid only while the control
    // lives.
    StockChart::Model& Model() { return m_model; }
    const StockChart::Model& Model() const { return m_model; }

    // ---- display flags and colours
    void SetIntraday(bool on) { m_intraday = on; }                // 1
    // Out of range values are pulled to the nearer end rather than refused: 12 gives 8 and -1
    // gives 0.
    void SetDecimals(int n) { m_decimals = std::clamp(n, 0, 8); } // 2
    int Decimals() const { return m_decimals; }
    void SetLineUpDown(bool on) { m_lineUpDown = on; }            // 3
    void SetSectionSeparators(bool on) { m_sectionSep = on; }     // 5
    // Separate from SetPriceStyle: this flag stays in the control, while PriceStyle() reads the
    // style number from the model.
    void SetPriceStyleFlag(bool on) { m_priceStyleFlag = on; }    // 11
    void SetHorzGrid(bool on) { m_horzGrid = on; }                // 12
    void SetPriceStyle(int style);                                // 13
    int PriceStyle() const { return m_model.m_priceStyle; }
    void SetVertGrid(bool on) { m_vertGrid = on; }   // 14
    void SetInfoPanel(bool on) { m_infoPanel = on; } // 15
    bool InfoPanel() const { return m_infoPanel; }
    void SetBackColor(COLORREF c) { m_back1 = c; }  // 21
    void SetBackColor2(COLORREF c) { m_back2 = c; } // 22, 34
    void SetAxisColor(COLORREF c) { m_axis = c; }   // 35
    COLORREF AxisColor() const { return m_axis; }
    void SetGridColor(COLORREF c) { m_grid = c; }              // 36
    // Kept in the model, not in the control, so code that holds only Model() sees the same symbol.
    // The Darvas options and the interval code are kept there too.
    void SetSymbol(const QString& s) { m_model.m_symbol = s; } // 38
    QString Symbol() const { return m_model.m_symbol; }
    void SetUpColor(COLORREF c) { m_up = c; }              // 39
    void SetDownColor(COLORREF c) { m_down = c; }          // 40
    // Only 1 selects the left axis; 0, 2 or a negative number all clear m_leftAxis.
    void SetAxisSide(int side) { m_leftAxis = side == 1; } // 41
    void SetDarvas(bool on) { m_model.m_darvas = on; }     // 53
    bool Darvas() const { return m_model.m_darvas; }
    void SetDarvasFraction(double f) { m_model.m_darvasFraction = f; } // 54
    void SetIntervalCode(int code) { m_model.m_intervalCode = code; }  // 55
    int IntervalCode() const { return m_model.m_intervalCode; }
    void SetAntialias(bool on) { m_antialias = on; } // 58
    void SetPriceStyleParam(int n, double v);        // 171

    // ---- counts and range (records from 1)
    int RecordsPerPage() const;                               // 45
    int RecordCount() const { return m_model.RecordCount(); } // 46
    // The stored range counts from 0 and callers count from 1, hence the + 1. With m_first 9 and
    // m_last 59 the caller sees 10 to 60, which is 51 records.
    int FirstVisible() const { return m_first + 1; }          // 47
    void SetFirstVisible(int record);
    // For the initial empty range this gives 0 while FirstVisible gives 1, so a loop from first to
    // last runs zero times.
    int LastVisible() const { return m_last + 1; } // 48
    void SetLastVisible(int record);
    int SeriesCount() const { return m_model.SeriesCount(); } // 49
    int PanelCount() const { return m_model.PanelCount(); }   // 56
    void ScrollLeft(int n);                                   // 66
    void ScrollRight(int n);                                  // 67
    void ZoomIn(int n);                                       // 68
    void ZoomOut(int n);                                      // 69
    // Only stores the flag; the visible range itself is not touched here.
    void RangeChange(bool begin) { m_rangeChange = begin; }   // 177

    // ---- selection
    QString SelectedName() const { return m_selected; } // 60
    int SelectedType() const;                           // 61
    int ClickedPanel() const { return m_clickedPanel; } // 62

    // ---- series and records
    void EditValue(const QString& series, double date, double value);                                 // 63
    double ValueAt(const QString& series, int record) const;                                          // 70
    void AppendValue(const QString& series, double date, double value, bool prepend, bool fromReply); // 99
    // AppendValue(prepend, from a reply) of a page of bars at once: column i of the series names[i].
    void PrependValues(const std::vector<QString>& names, const std::vector<double>& dates,
                       const std::vector<std::vector<double>>& columns);
    void RemoveSeries(const QString& series);                                                         // 100
    int AddSeries(const QString& series, int style, int panel);                                       // 101
    void SetLineSeries(const QString& series, int kind);                                              // 155
    int SeriesStyle(const QString& series) const;                                                     // 160
    COLORREF SeriesColor(const QString& series) const;                                                // 166
    void SetSeriesColor(const QString& series, COLORREF c);
    void SetSeriesShown(const QString& series, bool shown);           // 172
    QString SeriesName(int index) const;                              // 173
    void SetValueAt(const QString& series, int record, double value); // 132
    void ClearValues();                                               // 143

    // ---- dates
    double ToDate(int y, int mo, int d, int h, int mi, int s) const; // 72
    double DateOfRecord(const QString& series, int record) const;    // 93
    int RecordOfDate(double date) const;                             // 118

    // ---- panels
    int AddPanel();                                 // 74
    int PanelOfSeries(const QString& series) const; // 83
    void ResetScale(int panel);                     // 108

    // ---- studies and drawings
    bool AddStudy(int id, const QString& name, int panel);          // 98
    int StudyCount(int id) const { return m_model.StudyCount(id); } // 122
    void StartDrawing(int type, const QString& name);               // 134, 91 (trend), 178 (horizontal)
    void DeleteObject(int type, const QString& name);               // 90
    int ObjectType(const QString& name) const;                      // 179
    COLORREF ObjectColor(int type, const QString& name) const;      // 158
    void SetObjectColor(int type, const QString& name, COLORREF c);
    void AddHorizontalLine(int panel, double value);                                                         // 104
    void RemoveHorizontalLine(int panel, double value);                                                      // 105
    void ShowLastPrice(const QString& series, double price, int direction);                                  // 81
    void AddMarker(int panel, double value, int record, int kind, const QString& name, const QString& text); // 86
    // Empties the model's marker list and nothing else; the markers already on screen stay until
    // the next paint.
    void RemoveMarkers() { m_model.Markers().clear(); }                                                      // 183
    void StartRangeTool();                                                                                   // 77
    // The last price box: shown, and its value.
    bool LastPriceShown() const { return !m_boxSeries.isEmpty(); }
    // Means something only while LastPriceShown() is true. An empty series name is what marks the
    // box as hidden, so a price of 0 is not a sign for that.
    double LastPriceBox() const { return m_boxPrice; }

    // ---- alerts on lines
    void SetAlert(const QString& object, const QString& source, bool above, bool below, bool remove); // 150
    // An alert is addressed by its object and its source together, while AlertSource and
    // AlertFlags are asked by the object alone.
    void RemoveAlert(const QString& object, const QString& source);                                   // 151
    QString AlertSource(const QString& object) const;                                                 // 180
    int AlertFlags(const QString& object) const;                                                      // 182

    // ---- files
    int SaveChart(const QString& path) const; // 78
    int LoadChart(const QString& path);       // 79
    bool SaveBitmap(const QString& path);     // 92

    // ---- housekeeping
    void Update();               // 65 (at most 30 paints a second)
    // The same for a live quote: at most one paint a tick of the desk (125 ms), as its other windows.
    void UpdateLive();
    // Has the same pacing as Update, so a caller can't count on the new picture being on screen
    // when it returns.
    void Refresh() { Update(); } // 94
    void Reset();                // 106
    int Paints() const { return m_paints; }
    // The picture of the chart at its size.
    QImage Picture();

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, QPoint at) override;
    void OnLButtonUp(UINT flags, QPoint at) override;
    void OnMouseMove(UINT flags, QPoint at) override;
    void OnLButtonDblClk(UINT flags, QPoint at) override;
    void OnRButtonUp(UINT flags, QPoint at) override;
    bool OnMouseWheel(UINT flags, short delta, QPoint at) override;

private:
    // The scene needs the private drawing state, such as PaintLook and the coordinate helpers,
    // which are kept out of the public calls.
    friend class CStockChartScene;
    // What one picture's drawing reads: the colours, the visible count and the price series.
    struct PaintLook {
        QColor axis, grid, up, down;
        int count = 0;
        double slot = 0;
        int axisX = 0;
        QString prefix;
        // Borrowed, not owned, and null until set, so the drawing has to test them. They must not
        // be kept beyond the one picture, as a later change to the model's series can leave them
        // dangling.
        const StockChart::Series *cs = nullptr, *os = nullptr, *hs = nullptr, *ls = nullptr;
        bool haveOhlc = false;
    };
    struct PanelRect {
        QRect rect;
        // The default span of 0 to 1 keeps hi - lo different from zero, so scaling by it is
        // defined even before a real range is set.
        double lo = 0, hi = 1;
    };
    void Paint(QPainter& p, QSize size);
    void SyncCharts(QSize size);
    void SyncVolume(CStockChartScenePanel& panel, const StockChart::Series& series);
    // Takes the same PaintLook as PaintOverlay, so that both work from one set of colours and
    // series within a picture.
    void PaintPrice(QPainter& p, const PaintLook& look);
    void PaintOverlay(QPainter& p, const PaintLook& look);
    void Layout(QSize size);
    void ClampRange();
    int PanelAt(QPoint at) const;
    double ValueAtY(int panel, int y) const;
    // Returns whole pixels, so a value taken through here and back through ValueAtY can differ
    // from the one it started as. Both need the panel, since each PanelRect has its own lo and hi.
    int YOf(int panel, double v) const;
    // Needs no panel, because the panels share the x axis. The record is a double so that a
    // position between two records can be placed.
    double XOf(double record) const;
    int RecordAtX(int x) const;
    double RecordAtXExact(int x) const; // the record, with its fraction, drawn at x
    QString HitObject(QPoint at) const;
    QString SeriesOf(const char* suffix) const;
    void CheckLastAlerts(const QString& series, double previous, double value);

    StockChart::Model m_model;
    CStockChartEvents m_events;
    // The range is inclusive at both ends, so the visible count is m_last - m_first + 1; the
    // initial values give -1 - 0 + 1 = 0, an empty range. Code that moves one end has to keep
    // this.
    int m_first = 0, m_last = -1; // visible records, from 0
    bool m_followEnd = true;
    bool m_rangeChange = false;
    bool m_intraday = true, m_lineUpDown = false, m_sectionSep = true, m_priceStyleFlag = false;
    bool m_horzGrid = true, m_vertGrid = true, m_infoPanel = true, m_leftAxis = false, m_antialias = true;
    int m_decimals = 2;
    // A COLORREF holds red in its low byte: RGB(255, 72, 72) is 0x4848FF. QColor's integer form
    // has red in the high colour byte, so PaintLook's colours must be converted by component, or
    // red and blue change places.
    COLORREF m_back1 = RGB(12, 12, 12), m_back2 = RGB(12, 12, 12), m_axis = RGB(230, 230, 230);
    COLORREF m_grid = RGB(45, 45, 45), m_up = RGB(64, 255, 64), m_down = RGB(255, 72, 72);
    QString m_selected;
    int m_clickedPanel = 0;
    // Drawing: the object being placed by the next click (a trend line by a drag).
    int m_drawType = -1;
    // Goes with m_drawType, which starts at -1 for no object waiting to be placed.
    QString m_drawName;
    QPoint m_dragFrom;
    std::vector<std::pair<double, double>> m_freehand; // the points of a freehand drawing being drawn
    bool m_rangeTool = false;
    // The last price box.
    QString m_boxSeries;
    // Stays at its last value when the box is hidden; m_boxSeries decides whether it counts.
    double m_boxPrice = 0;
    int m_boxDirection = 0;
    // Paint pacing.
    bool m_dirtyStudies = true;
    // gapMs is the spacing in milliseconds: 30 paints a second is a gap of about 33, and the 125
    // of a live quote allows at most 8 a second.
    void RequestPaint(qint64 gapMs);

    bool m_pending = false;
    // Read it only together with m_pending; without a pending paint it is left over from an
    // earlier one.
    qint64 m_paintDue = 0; // when the pending timer paints
    qint64 m_lastPaint = 0;
    // Handed out by Paints(), which lets a caller compare two readings to see whether a paint took
    // place between them.
    int m_paints = 0;
    std::vector<PanelRect> m_panels;
    QRect m_plot;
    // Declared last, so it is destroyed first among the members: the model, events and panels
    // still exist while the scene is taken down. Keep it below anything the scene may refer to.
    std::unique_ptr<CStockChartScene> m_scene;
};
