#pragma once
// The clocks: CClockCtrl, an analog face with hour marks and three hands (five ticks a second),
// and CJuxDigitalClock, a 12- or 24-hour text (one tick a second). Both read the computer's
// clock and may add a fixed offset in seconds (the clock window shows the server's time so).
#include <QFont>
#include <QPolygon>
#include <QWidget>
#include <functional>

#include "platform/ColorRef.h"
#include "platformgui/Static.h"

// Seconds since 1970 (UTC) now; tests put their own time in.
using ClockTimeSource = std::function<qint64()>;

struct CClockTime {
    int hour = -1; // local, 0-23
    int minute = -1;
    int second = -1;
};
// The local time of a count of seconds; a part that cannot be had is -1.
CClockTime BreakClockTime(qint64 seconds);

class CClockCtrl : public CStatic {
public:
    static constexpr UINT_PTR TimerId = 1;

    CClockCtrl() = default;

    void Run(bool on);
    void SetShowHourHand(bool on) { Change(m_hourHand, on); }
    void SetShowMinuteHand(bool on) { Change(m_minuteHand, on); }
    void SetShowSecondHand(bool on) { Change(m_secondHand, on); }
    void SetShowMarks(bool on) { Change(m_marks, on); }
    void SetShowMinuteMarks(bool on) { Change(m_minuteMarks, on); }
    void SetRaisedMarks(bool on) { Change(m_raisedMarks, on); }
    void SetHandColor(COLORREF c) { Change(m_handColour, c); }
    void SetBackColor(COLORREF c) { Change(m_backColour, c); }
    void SetUseTimeOffset(bool on) { m_useOffset = on; }
    void SetTimeOffset(qint64 seconds) { m_offset = seconds; }
    void SetTimeSource(ClockTimeSource source) { m_source = std::move(source); }

    bool IsRunning() const { return m_timerId != 0; }
    // What the hands show now (hour 0-11).
    int ShownHour() const { return m_hour; }
    int ShownMinute() const { return m_minute; }
    int ShownSecond() const { return m_second; }
    int MarkSize() const { return m_markSize; }
    QPoint Centre() const { return QPoint(m_cx, m_cy); }
    QSize Radius() const { return QSize(m_rx, m_ry); }

    // The face's geometry: the point at a fraction of the radius at position p (minutes round
    // the face, 0 at twelve), and the polygons of the hands.
    QPoint PointAt(int position, double fraction) const;
    QPolygon HandPolygon(int position, double length) const;
    static int HourPosition(int hour, int minute) { return 5 * hour + minute / 12; }
    // Reads the time and moves the hands (a timer tick).
    void Tick();

protected:
    void OnWidgetCreated(const QString& text) override;
    bool OnPaintEvent(QPaintEvent* e) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;

private:
    template <class T> void Change(T& member, T value)
    {
        if (member == value) return;
        member = value;
        if (m_pWidget) m_pWidget->repaint();
    }
    void ComputeGeometry();
    QRect HandsRect(int hour, int minute, int second) const;

    COLORREF m_handColour = 0xC67200;
    COLORREF m_faceColour = 0x2D2D2D;
    COLORREF m_backColour = 0x2D2D2D;
    int m_cx = 0, m_cy = 0;
    int m_rx = -1, m_ry = -1;
    int m_markSize = -1;
    int m_hour = 0, m_minute = 0, m_second = 0;
    UINT_PTR m_timerId = 0;
    bool m_running = true;
    bool m_hourHand = true, m_minuteHand = true, m_secondHand = true;
    bool m_marks = true, m_minuteMarks = true, m_raisedMarks = true;
    bool m_useOffset = false;
    qint64 m_offset = 0;
    ClockTimeSource m_source;
};

class CJuxDigitalClock : public CStatic {
public:
    static constexpr UINT_PTR TimerId = 2;

    CJuxDigitalClock() = default;

    bool Start();
    void SetFont(const QFont& font);
    void SetShowSeconds(bool on) { m_showSeconds = on; }
    bool GetShowSeconds() const { return m_showSeconds; }
    void Set24Hour(bool on) { m_24Hour = on; }
    bool Get24Hour() const { return m_24Hour; }
    void SetUseTimeOffset(bool on) { m_useOffset = on; }
    bool GetUseTimeOffset() const { return m_useOffset; }
    void SetTimeOffset(qint64 seconds) { m_offset = seconds; }
    void SetBackColor(COLORREF c) { m_backColour = c; }
    void SetTextColor(COLORREF c) { m_textColour = c; }
    void SetTimeSource(ClockTimeSource source) { m_source = std::move(source); }

    QString GetText() const { return m_text; }
    static QString FormatTime(int hour, int minute, int second, bool showSeconds, bool hour24);
    void Tick();

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    bool m_showSeconds = true;
    bool m_24Hour = false;
    bool m_useOffset = false;
    QFont m_font;
    bool m_hasFont = false;
    QString m_text;
    COLORREF m_backColour = 0x2D2D2D;
    COLORREF m_textColour = 0xC67200;
    qint64 m_offset = 0;
    qint64 m_time = 0;
    ClockTimeSource m_source;
};
