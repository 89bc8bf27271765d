#pragma once
// The chart window's dialogs: Edit Symbol, Add/Edit Alert on a horizontal line, and the modeless
// Chart Alert popup that stacks the firings of one alert.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platformgui/Dialog.h"
#include "windows/charts/ChartView.h"
#include "windows/charts/ChartWindowIds.h"

class CStockChartX;

class CChartEditSymbolDlg : public CDialog {
public:
    explicit CChartEditSymbolDlg(CWnd* parent) : CDialog(ChartWinIds::IddChartEditSymbol, parent) {}
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_symbol;
    bool m_startedByTyping = false;
};

class CChartAlertDlg : public CDialog {
public:
    CChartAlertDlg(const QStringList& sources, CWnd* parent)
        : CDialog(ChartWinIds::IddChartAlert, parent), m_sources(sources)
    {
    }
    bool OnInitDialog() override;
    void OnOK() override;
    // The series an alert may watch: those of the panel (the one last clicked) that are a study's (no
    // dot after the first character) or a close or volume, upper-cased, each once.
    static QStringList Sources(const CStockChartX& chart, int panel);

    QString m_source;
    bool m_above = false, m_below = false, m_remove = false;

private:
    QStringList m_sources;
};

// One alert's popup: each firing pushes the line value; OK pops one, the last OK (or "Dismiss all
// messages") closes it. The owner's onClosed runs when it goes.
class CChartTriggeredDlg : public CDialog {
public:
    CChartTriggeredDlg(const QString& alertName, const QString& source,
                       std::function<void(CChartTriggeredDlg*)> onClosed);
    ~CChartTriggeredDlg() override;

    void Push(int direction, double lineValue);
    int Count() const { return int(m_values.size()); }
    QString ShownText() const;
    // The direction of the firing shown (above 0: the line was passed upwards).
    int ShownDirection() const { return m_directions.empty() ? 0 : m_directions.back(); }
    void CloseNow();
    // "Disable alert" checked at OK: the alert comes off the chart.
    std::function<void(const QString& alertName, const QString& source)> m_disableAlert;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Show();
    QString m_alertName, m_source;
    std::vector<QString> m_values;
    std::vector<int> m_directions;
    std::function<void(CChartTriggeredDlg*)> m_onClosed;
};

class CChartView;

// "Chart Data": the chart's bars, newest on top, every record or the visible ones; OK writes the
// values typed into the chart.
class CChartDataDlg : public CDialog {
public:
    CChartDataDlg(CChartView& view, bool allRecords, CWnd* parent);
    ~CChartDataDlg() override;
    bool OnInitDialog() override;
    void OnOK() override;
    // The rows as the grid holds them now.
    std::vector<CChartDataRow> GridRows() const;
    class CGridCtrl& Grid();

private:
    CChartView& m_view;
    bool m_all;
    bool m_volume = false;
    std::unique_ptr<class CGridCtrl> m_grid;
};
