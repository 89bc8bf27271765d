// The chart window against orvix-sim: a symbol's candles, interval keys, paging back into history,
// live quotes on the last candle, an alert on a line, executions marked, the chart file and section
// saved and read back, pictures in both languages.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMainWindow>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <QScopeGuard>
#include <QApplication>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "platformgui/IdleUpdate.h"

#include <cmath>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/DropTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/TestHooks.h"
#include "tests/windows/TestWindows.h"
#include "controls/JuxStatusBar.h"
#include "windows/charts/StockChartX.h"
#include "controls/SymbolDragList.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/VirtualKeys.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Static.h"
#include "platformgui/TabBar.h"
#include "platform/UserNumber.h"
#include "platformgui/ModalLoop.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/charts/ChartDialogs.h"
#include "windows/charts/ChartFrame.h"
#include "windows/charts/ChartSettingsDlg.h"
#include "windows/charts/ChartsFamily.h"

namespace {

// A key that types a character into the window's focus.
void ChartTypeTo(QWidget* window, int key, const QString& text)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

class ChartSim : public ClosingTestWindows<SimAppTest> {
protected:
    void Start()
    {
        RegisterChartsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        // The first quote timer tick after the login subscribes every window again: the chart opens after it.
        ASSERT_TRUE(WaitStartedUp());
        ASSERT_TRUE(WaitFor([] { return Global().m_reconnectPass && !Global().m_resubscribePending; }, 10000));
    }
    static QList<CChartFrame*> Charts()
    {
        QList<CChartFrame*> all;
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* w = dynamic_cast<CChartFrame*>(f)) all << w;
        return all;
    }
    CChartFrame* OpenChart(const QString& symbol)
    {
        Global().OpenChartWindow(false, symbol);
        if (Charts().isEmpty()) return nullptr;
        CChartFrame* w = Charts().last();
        if (!WaitFor([&] { return w->Chart()->RecordCount() > 0 && !w->View()->RequestPending(); }, 15000))
            return nullptr;
        return w;
    }
    // Start(), then a chart of the symbol (OpenChart): null when the start was skipped or a step failed,
    // the failure recorded.
    CChartFrame* StartOnChart(const QString& symbol)
    {
        return StartAndOpen([&] { Start(); }, [&] { return OpenChart(symbol); });
    }
    // Started, in English, with a chart of IBM in w (null when the sim is skipped).
    void StartWithIbm(CChartFrame*& w)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        if (IsSkipped()) return;
        ASSERT_TRUE(LoadTestLanguage());
        w = OpenChart(QStringLiteral("IBM"));
        ASSERT_NE(w, nullptr) << broker.sim.StdErr().constData();
    }
    static double LastClose(CChartFrame* w)
    {
        const CStockChartX* c = w->Chart();
        return c->ValueAt(QStringLiteral("IBM.close"), c->RecordCount());
    }
};

// A chart opened before it has a symbol is titled by the same format, its company and symbol empty.
TEST_F(ChartSim, AChartWithoutASymbolIsTitledByItsIntervalAlone)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenChartWindow(false, QString());
    ASSERT_FALSE(Charts().isEmpty());
    const QString title = Charts().last()->TitleText();
    EXPECT_TRUE(title.endsWith(QStringLiteral(" - 1 min Bar Chart []"))) << title.toStdString();
}

// The unskinned build keeps the chart pane's sunken client edge; the standard build's pane has none.
// The chart keeps its own coordinates inside the edge.
TEST_F(ChartSim, TheUnskinnedChartPaneKeepsItsSunkenEdge)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    for (const bool unskinned : {false, true}) {
        SCOPED_TRACE(unskinned ? "unskinned" : "standard");
        ScopedBuild build(unskinned);
        CChartFrame* w = OpenChart(QStringLiteral("IBM"));
        ASSERT_NE(w, nullptr);
        QWidget* chart = w->Chart()->GetWidget();
        QWidget* client = w->GetMainWindow()->centralWidget();
        auto* edge = qobject_cast<QFrame*>(client);
        if (!unskinned) {
            EXPECT_EQ(client, chart);
            continue;
        }
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->frameShape(), QFrame::WinPanel);
        EXPECT_EQ(edge->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(edge->frameWidth(), 2);
        EXPECT_EQ(chart->parentWidget(), edge);
        PumpEvents(50);
        EXPECT_EQ(chart->geometry(), edge->rect().adjusted(2, 2, -2, -2));
#if ORVIX_PICTURES
        InEachLanguage([&](bool, const QString& lang) {
            PumpEvents(200);
            w->GetMainWindow()->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("chart-unskinned-%1.png").arg(lang)));
        });
#endif
        w->SendMessage(WM_CLOSE, 0, 0);
        PumpEvents(20);
    }
}

TEST_F(ChartSim, CandlesIntervalsAndPages)
{
    CChartFrame* w = StartOnChart(QStringLiteral("IBM"));
    if (!w) return;
    CStockChartX* chart = w->Chart();
    EXPECT_GE(chart->RecordCount(), 1500);
    EXPECT_EQ(chart->LastVisible(), chart->RecordCount());
    EXPECT_EQ(w->View()->Interval(), 1);
    EXPECT_TRUE(w->TitleText().contains(QStringLiteral("[IBM]"))) << w->TitleText().toStdString();
    EXPECT_TRUE(w->TitleText().contains(QStringLiteral("1 min Bar Chart"))) << w->TitleText().toStdString();
    if (CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        store->m_SymOnLeft = true;
        EXPECT_TRUE(w->TitleText().startsWith(QStringLiteral("[IBM] "))) << w->TitleText().toStdString();
        store->m_SymOnLeft = false;
    }
    // The first bar's low is at most its open and close.
    EXPECT_LE(chart->ValueAt(QStringLiteral("IBM.low"), 1), chart->ValueAt(QStringLiteral("IBM.close"), 1));

    // 5 reloads as 5-minute bars, 0 as hourly ones.
    struct Key {
        int key;
        int interval;
    };
    for (const Key& k : {Key{Qt::Key_5, 5}, Key{Qt::Key_0, 60}, Key{Qt::Key_1, 1}}) {
        KeyTo(w->GetMainWindow(), k.key);
        ASSERT_TRUE(WaitFor(
            [&] {
                return w->View()->Interval() == k.interval && !w->View()->RequestPending() && chart->RecordCount() > 0;
            },
            15000))
            << k.interval;
    }
    // Page left to the first page, then once more: older bars come in front.
    const int before = chart->RecordCount();
    const double firstDate = chart->DateOfRecord(QStringLiteral("IBM.close"), 1);
    for (int i = 0; i < 200 && !w->View()->RequestPending(); ++i)
        w->View()->PageLeft();
    EXPECT_TRUE(w->View()->RequestPending());
    EXPECT_LE(chart->FirstVisible(), chart->RecordsPerPage());
    const double firstShown = chart->DateOfRecord(QStringLiteral("IBM.close"), chart->FirstVisible());
    ASSERT_TRUE(WaitFor([&] { return chart->RecordCount() > before; }, 15000));
    EXPECT_LT(chart->DateOfRecord(QStringLiteral("IBM.close"), 1), firstDate);
    // The page shown ends at the bar that was first shown.
    EXPECT_EQ(chart->DateOfRecord(QStringLiteral("IBM.close"), chart->LastVisible()), firstShown);
}

TEST_F(ChartSim, LiveQuotesMoveTheLastCandleAndFireAlerts)
{
    CChartFrame* w = StartOnChart(QStringLiteral("IBM"));
    if (!w) return;
    Global().GetWindowHost().CreateDrawingResources(); // the arrows (made once a run by the main window)
    CStockChartX* chart = w->Chart();
    // Out of the regular session a quote would be left out: the range is the whole day here.
    w->View()->Settings().rangeStart = QStringLiteral("000000");
    w->View()->Settings().rangeEnd = QStringLiteral("235959");
    ASSERT_TRUE(broker.sim.Command("quote IBM 150.00 150.02 150.01"));
    ASSERT_TRUE(WaitFor([&] { return std::abs(LastClose(w) - 150.01) < 1e-6; }, 10000)) << LastClose(w);
    const int count = chart->RecordCount();
    // A line at 150.50 with an alert both ways: three crossings stack in one popup.
    StockChart::Object line;
    line.name = QStringLiteral("Horizontal");
    line.value1 = 150.50;
    chart->Model().Objects().push_back(line);
    chart->SetAlert(QStringLiteral("Horizontal"), QStringLiteral("IBM.close"), true, true, false);
    for (const char* q :
         {"quote IBM 151.00 151.02 151.01", "quote IBM 149.00 149.02 149.01", "quote IBM 151.00 151.02 151.01"}) {
        ASSERT_TRUE(broker.sim.Command(q));
        const double last = QByteArray(q).split(' ').last().toDouble();
        ASSERT_TRUE(WaitFor([&] { return std::abs(LastClose(w) - last) < 1e-6; }, 10000)) << q << " " << LastClose(w);
    }
    EXPECT_LE(chart->RecordCount(), count + 1);
    ASSERT_EQ(w->AlertPopups().size(), 1u);
    CChartTriggeredDlg* popup = w->AlertPopups().begin()->second;
    EXPECT_EQ(popup->Count(), 3);
    EXPECT_EQ(popup->ShownText(), QStringLiteral("150") + UserNumber::DecimalSeparator() + QStringLiteral("50"));
    // The last crossing was upwards: the up arrow.
    auto* icon = popup->GetDlgItemAs<CStatic>(ChartWinIds::IdcChartTrigIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(popup->ShownDirection(), 1);
    EXPECT_EQ(icon->GetBitmap().size(), QSize(32, 32));
    // A second alert, its source as the alert dialog offers it (upper case): a popup of its own, 30
    // pixels right of and below the first; "Disable alert" takes the alert off the line.
    line.name = QStringLiteral("Horizontal 2");
    line.value1 = 151.50;
    chart->Model().Objects().push_back(line);
    chart->SetAlert(QStringLiteral("Horizontal 2"), QStringLiteral("IBM.CLOSE"), true, false, false);
    ASSERT_TRUE(broker.sim.Command("quote IBM 152.00 152.02 152.01"));
    ASSERT_TRUE(WaitFor([&] { return w->AlertPopups().size() == 2; }, 10000)) << LastClose(w);
    CChartTriggeredDlg* second = w->AlertPopups().at(QStringLiteral("Horizontal 2"));
    EXPECT_EQ(second->GetWindowRect().topLeft(), popup->GetWindowRect().topLeft() + QPoint(30, 30));
    second->CheckDlgButton(ChartWinIds::IdcChartTrigDisable, 1);
    second->OnOK();
    EXPECT_TRUE(chart->AlertSource(QStringLiteral("Horizontal 2")).isEmpty());
    popup->OnOK();
    EXPECT_EQ(popup->Count(), 2);
    popup->OnOK();
    popup->OnOK();
    PumpEvents(20);
    EXPECT_TRUE(w->AlertPopups().empty());
}

TEST_F(ChartSim, StudiesStylesAndTheChartFileComeBack)
{
    CChartFrame* w = StartOnChart(QStringLiteral("IBM"));
    if (!w) return;
    CStockChartX* chart = w->Chart();
    // Volume once only; a moving average; a line study.
    w->View()->AddIndicator(503);
    ASSERT_TRUE(WaitFor([&] { return !w->View()->RequestPending() && chart->RecordCount() > 0; }, 15000));
    const int panels = chart->PanelCount();
    w->View()->AddIndicator(503);
    EXPECT_EQ(chart->PanelCount(), panels);
    EXPECT_GE(chart->PanelOfSeries(QStringLiteral("IBM.volume")), 1);
    w->View()->AddIndicator(0);
    w->View()->AddIndicator(0);
    EXPECT_GE(chart->PanelOfSeries(QStringLiteral("Simple Moving Average 2")), 0);
    EXPECT_EQ(w->View()->UniqueName(QStringLiteral("Simple Moving Average")),
              QStringLiteral("Simple Moving Average 3"));
    w->View()->SetPriceStyle(StockChart::PsHeikinAshi);
    EXPECT_EQ(chart->PriceStyle(), StockChart::PsHeikinAshi);
    KeyTo(w->GetMainWindow(), Qt::Key_5);
    ASSERT_TRUE(WaitFor([&] { return w->View()->Interval() == 5 && !w->View()->RequestPending(); }, 15000));
    // Saved with its section and chart file; the file reads back as the same chart.
    w->SaveState(4);
    const QString file = CChartFrame::ChartFileFor(QStringLiteral("StockChart-4"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockChart-4"), QStringLiteral("ControlBars"), QString(),
                              SettingsFiles().m_desktopFile),
              QStringLiteral("1,1,0"));
    CStockChartX copy;
    ASSERT_EQ(copy.LoadChart(file), 1);
    EXPECT_EQ(copy.Symbol(), QStringLiteral("IBM"));
    EXPECT_EQ(ChartInterval::FromFileCode(copy.IntervalCode()), 5);
    EXPECT_EQ(copy.StudyCount(0), 2);
    EXPECT_EQ(copy.PriceStyle(), StockChart::PsHeikinAshi);
    EXPECT_GE(copy.PanelOfSeries(QStringLiteral("IBM.volume")), 1);
    // A bitmap of the chart.
    const QString bmp = QDir(QFileInfo(file).absolutePath()).filePath(QStringLiteral("chart-test.bmp"));
    EXPECT_TRUE(chart->SaveBitmap(bmp));
    EXPECT_GT(QFileInfo(bmp).size(), 1000);
    w->CloseWithoutSaving();
    PumpEvents(20);
    // A second chart opened for another symbol on the saved section's file keeps its studies.
    Global().OpenChartWindow(false, QStringLiteral("MSFT"));
    ASSERT_FALSE(Charts().isEmpty());
    Charts().last()->CloseWithoutSaving();
}

// Runs fn on the next modal dialog of the class once its loop runs.
template <class Dialog> void OnNextChartModal(std::function<void(Dialog*)> fn)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, fn = std::move(fn)] {
        CModalLoop* loop = CModalLoop::Innermost();
        auto* dlg = loop ? dynamic_cast<Dialog*>(CWnd::FromWidgetOrAncestor(loop->Widget())) : nullptr;
        if (!dlg) return;
        poll->stop();
        poll->deleteLater();
        fn(dlg);
    });
    poll->start();
}

TEST_F(ChartSim, IndicatorDarvasAndColourCommandsRunTheirDialogs)
{
    CChartFrame* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(w));
    if (!w) return;
    CStockChartX* chart = w->Chart();
    // Add Indicator...: the list of the window's indicators; Add... adds the one chosen.
    QStringList listed;
    OnNextChartModal<CAddStudyDlg>([&](CAddStudyDlg* dlg) {
        auto* box = dlg->GetDlgItemAs<CComboBox>(int(ChartWinIds::IdcChartStudyList));
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < box->GetCount(); ++i) {
            listed << box->GetLBText(i);
            if (box->GetItemData(i) == 0) box->SetCurSel(i);
        }
        dlg->OnOK();
    });
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMAddIndicator, 0);
    EXPECT_TRUE(listed.contains(QStringLiteral("Volume"))) << listed.join(u',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Simple Moving Average")));
    EXPECT_EQ(chart->PanelOfSeries(QStringLiteral("Simple Moving Average")), 0);
    // Add Darvas Boxes...: the dialog's percentage, then the command takes them off again.
    OnNextChartModal<CDarvasBoxDlg>([&](CDarvasBoxDlg* dlg) {
        dlg->GetDlgItem(int(ChartWinIds::IdcChartDarvasPct))->SetWindowText(QStringLiteral("2"));
        dlg->OnOK();
    });
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMDarvas, 0);
    EXPECT_TRUE(chart->Darvas());
    EXPECT_DOUBLE_EQ(chart->Model().m_darvasFraction, 0.02);
    EXPECT_EQ(w->View()->Settings().darvasPct, 2);
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMDarvas, 0);
    EXPECT_FALSE(chart->Darvas());
    // The series menu's Color... on a study's line: the colour dialog's colour; not offered for volume bars.
    CColourPopup::s_colourDialog = [](COLORREF, COLORREF& chosen) {
        chosen = RGB(1, 2, 3);
        return true;
    };
    const auto colourItem = [&](const QString& series) {
        int enabled = -1;
        OnNextPopupMenu([&](QMenu* menu) {
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Color...")) {
                    enabled = a->isEnabled() ? 1 : 0;
                    if (a->isEnabled()) a->trigger();
                }
            menu->close();
        });
        chart->Events().contextMenu(CStockChartX::ContextSeries, series,
                                    chart->GetWidget()->mapToGlobal(QPoint(20, 20)));
        WaitFor([&] { return enabled >= 0; }, 10000);
        return enabled;
    };
    w->View()->AddIndicator(503);
    ASSERT_TRUE(WaitFor([&] { return !w->View()->RequestPending() && chart->RecordCount() > 0; }, 15000));
    EXPECT_EQ(colourItem(QStringLiteral("Simple Moving Average")), 1);
    EXPECT_TRUE(
        WaitFor([&] { return chart->SeriesColor(QStringLiteral("Simple Moving Average")) == RGB(1, 2, 3); }, 5000));
    EXPECT_FALSE(w->View()->SeriesColourable(QStringLiteral("IBM.volume")));
    CColourPopup::s_colourDialog = nullptr;
}

TEST_F(ChartSim, ToolTipsAndTheStatusBarKeptInControlBars)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(LoadTestLanguage());
    Ini::WriteString(QStringLiteral("StockChart-0"), QStringLiteral("ControlBars"), QStringLiteral("1,1,1"),
                     SettingsFiles().m_desktopFile);
    CChartFrame* w = OpenChart(QStringLiteral("IBM"));
    ASSERT_NE(w, nullptr) << broker.sim.StdErr().constData();
    CWnd* bar = w->IndicatorCombo()->GetParent();
    const std::pair<UINT, const char*> tips[] = {{ChartWinIds::IdcChartAddIndicatorBtn, "Add Indicator"},
                                                 {ChartWinIds::IdcMPageLeft, "Page Left"},
                                                 {ChartWinIds::IdcMScrollEnd, "Scroll to End"},
                                                 {ChartWinIds::IdcMZoomOut, "Zoom Out"},
                                                 {ChartWinIds::IdcMZoomTool, "Zoom Tool"}};
    for (const auto& [id, tip] : tips)
        EXPECT_EQ(bar->GetDlgItem(int(id))->GetWidget()->toolTip(), QLatin1String(tip));
    // The third number of ControlBars shows the status bar, and it is written back as it stands.
    ASSERT_NE(w->StatusBar(), nullptr);
    EXPECT_TRUE(w->StatusBar()->IsVisible());
    w->SaveState(6);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockChart-6"), QStringLiteral("ControlBars"), QString(),
                              SettingsFiles().m_desktopFile),
              QStringLiteral("1,1,1"));
}

// The toolbar of a 700-pixel chart in each language: the interval combo 77 pixels wide, the
// indicator combo 191 (its longest name shown whole), and every button on the bar, none over another.
TEST_F(ChartSim, TheToolbarKeepsItsCombosAndEveryButtonOnA700PixelWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        Ini::WriteString(QStringLiteral("StockChart-0"), QStringLiteral("WindowPos"), QStringLiteral("0 0 700 500"),
                         SettingsFiles().m_desktopFile);
        CChartFrame* w = OpenChart(QStringLiteral("IBM"));
        ASSERT_NE(w, nullptr) << broker.sim.StdErr().constData();
        w->GetMainWindow()->resize(700, 500);
        PumpEvents(20);
        CWnd* bar = w->IndicatorCombo()->GetParent();
        QWidget* barWidget = bar->GetWidget();
        const auto rect = [&](UINT id) { return bar->GetDlgItem(int(id))->GetWidget()->geometry(); };
        EXPECT_EQ(rect(ChartWinIds::IdcChartInterval).width(), 77);
        EXPECT_EQ(rect(ChartWinIds::IdcChartIndicator).width(), 191);
        const QFontMetrics metrics(w->IndicatorCombo()->GetWidget()->font());
        EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Exponential Moving Average")) + 24, 191);
        const UINT order[] = {ChartWinIds::IdcChartActions,  ChartWinIds::IdcChartChart,
                              ChartWinIds::IdcChartInterval, ChartWinIds::IdcChartIndicator,
                              ChartWinIds::IdcChartAddIndicatorBtn, ChartWinIds::IdcMPageLeft,
                              ChartWinIds::IdcMScrollLeft,   ChartWinIds::IdcMScrollRight,
                              ChartWinIds::IdcMPageRight,    ChartWinIds::IdcMScrollEnd,
                              ChartWinIds::IdcMZoomTool,     ChartWinIds::IdcMZoomIn,
                              ChartWinIds::IdcMZoomOut};
        int right = -1;
        for (UINT id : order) {
            const QRect r = rect(id);
            EXPECT_GT(r.left(), right) << id;
            right = r.right();
            if (auto* button = qobject_cast<QAbstractButton*>(bar->GetDlgItem(int(id))->GetWidget())) {
                EXPECT_GE(r.width(), QFontMetrics(button->font()).horizontalAdvance(button->text()) + 6) << id;
            }
        }
        EXPECT_LT(right, barWidget->width()) << "Zoom Out within the bar";
        EXPECT_LE(right, 700);
        if (const char* dir = getenv("ORVIX_CHART_BAR_GRAB"))
            barWidget->grab().save(QStringLiteral("%1/chartbar-%2.png").arg(QLatin1String(dir), chinese ? "chi" : "eng"));
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
    ASSERT_TRUE(LoadTestLanguage());
}

// A left-button drag across the chart's widget.
void ChartDrag(QWidget* widget, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Freehand drawing keeps the points the mouse went through; the drawing is drawn through them.
TEST_F(ChartSim, FreehandKeepsThePointsDrawn)
{
    CChartFrame* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(w));
    if (!w) return;
    QWidget* plot = w->Chart()->GetWidget();
    ASSERT_NE(plot, nullptr);
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMLineFreehand, 0);
    const QPoint path[] = {{80, 60}, {120, 90}, {160, 70}, {200, 110}, {240, 80}};
    QMouseEvent press(QEvent::MouseButtonPress, path[0], plot->mapToGlobal(QPointF(path[0])), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &press);
    for (int i = 1; i < 4; ++i) {
        QMouseEvent move(QEvent::MouseMove, path[i], plot->mapToGlobal(QPointF(path[i])), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, path[4], plot->mapToGlobal(QPointF(path[4])), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &release);
    const StockChart::Object* o = nullptr;
    for (const StockChart::Object& each : w->Chart()->Model().Objects())
        if (each.type == StockChart::ObjFreehand) o = &each;
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->points.size(), 5u);
    // Each point comes back where it was drawn, in records and values.
    EXPECT_LT(o->points[0].first, o->points[4].first);
    EXPECT_GT(o->points[0].second, o->points[1].second) << "lower on the screen is a lower value";
    EXPECT_LT(o->points[1].second, o->points[2].second);
    EXPECT_EQ(o->record1, o->points[0].first);
    EXPECT_EQ(o->value2, o->points[4].second);
    EXPECT_EQ(StockChart::ObjectLines(*o, {}).size(), 4u);
}

// The symbol tabs: one a symbol charted, sorted, the chart's own selected; choosing one charts it; Remove
// and Remove All keep the chart's own; "SymbolList" keeps them; "TabBar" off hides them.
TEST_F(ChartSim, SymbolTabsListTheSymbolsCharted)
{
    CChartFrame* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(w));
    if (!w) return;
    CTabBar* tabs = w->SymbolTabs();
    ASSERT_NE(tabs, nullptr);
    const auto texts = [&] {
        QStringList out;
        for (int i = 0; i < tabs->GetItemCount(); ++i)
            out << tabs->GetItemText(i);
        return out;
    };
    ASSERT_TRUE(WaitFor([&] { return w->View()->DataLoaded(); }, 15000));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("IBM")});
    EXPECT_TRUE(tabs->IsVisible());
    for (const char* symbol : {"MSFT", "AAPL"}) {
        w->View()->SetSymbol(QString::fromLatin1(symbol));
        ASSERT_TRUE(WaitFor([&] { return texts().contains(QString::fromLatin1(symbol)); }, 15000)) << symbol;
    }
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("AAPL"), QStringLiteral("IBM"), QStringLiteral("MSFT")}));
    EXPECT_EQ(tabs->GetCurSel(), 0);
    // Choosing a tab charts its symbol.
    tabs->GetTabBar()->setCurrentIndex(2);
    EXPECT_EQ(w->View()->Symbol(), QStringLiteral("MSFT"));
    ASSERT_TRUE(WaitFor([&] { return w->View()->DataLoaded() && tabs->GetCurSel() == 2; }, 15000));
    // Remove takes a tab that is not the chart's; the chart's own stays.
    for (int clicked : {0, 2})
        w->RemoveTabs(clicked, false);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("IBM"), QStringLiteral("MSFT")}));
    w->SaveState(7);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockChart-7"), QStringLiteral("SymbolList"), QString(),
                              SettingsFiles().m_desktopFile),
              QStringLiteral("IBM,MSFT,"));
    w->RemoveTabs(-1, true);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("MSFT")});
    CChartSettings settings = w->View()->Settings();
    settings.tabBar = false;
    w->View()->ApplySettings(settings);
    w->SyncTabs();
    EXPECT_FALSE(tabs->IsVisible());
}

// A new chart takes the default section's look but not its symbol tabs.
TEST_F(ChartSim, ANewChartStartsWithoutTheDefaultsSymbolTabs)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString file = SettingsFiles().m_desktopFile;
    Ini::WriteString(QStringLiteral("StockChart-0"), QStringLiteral("SymbolList"), QStringLiteral("AAPL,MSFT,"), file);
    Ini::WriteString(QStringLiteral("StockChart-0"), QStringLiteral("ScrollNewBar"), QStringLiteral("1"), file);
    Global().OpenChartWindow(false, QString());
    ASSERT_FALSE(Charts().isEmpty());
    CChartFrame* w = Charts().last();
    EXPECT_TRUE(w->View()->Settings().symbolList.isEmpty()) << w->View()->Settings().symbolList.join(u',').toStdString();
    EXPECT_TRUE(w->View()->Settings().scrollNewBar);
    ASSERT_NE(w->SymbolTabs(), nullptr);
    EXPECT_EQ(w->SymbolTabs()->GetItemCount(), 0);
}

// A symbol list dropped on the chart loads its second text, else its symbol, and the automation
// clients hear of it with the window's link group, the first symbol and its second text; a drop
// without a symbol is refused and tells them nothing.
TEST_F(ChartSim, ADroppedSymbolListReachesTheAutomationClients)
{
    CChartFrame* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(w));
    if (!w) return;
    w->SetLinkGroup(4);
    const SymbolDropCase cases[] = {
        {"a symbol",
         SymbolDragText(QStringLiteral("MSFT")),
         true,
         QStringLiteral("MSFT"),
         {QStringLiteral("4"), QStringLiteral("MSFT"), QString()}},
        {"a symbol and its second text",
         SymbolDragText(QStringLiteral("IBM.O"), QStringLiteral("IBM")),
         true,
         QStringLiteral("IBM"),
         {QStringLiteral("4"), QStringLiteral("IBM.O"), QStringLiteral("IBM")}},
        {"no symbol", CSymbolDragList().Encode(), false, QStringLiteral("IBM"), {}},
    };
    for (const SymbolDropCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDropEventRecorder host;
        EXPECT_EQ(DropTextOn(w->Chart()->GetWidget(), c.text, QPoint(30, 30)), c.taken);
        EXPECT_EQ(w->View()->Symbol(), c.loaded);
        host.Expect(c.event);
    }
}

TEST_F(ChartSim, ADroppedSymbolAndSelectChartData)
{
    CChartFrame* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(w));
    if (!w) return;
    CStockChartX* chart = w->Chart();
    QWidget* widget = chart->GetWidget();
    // A symbol dragged from a Stock Watch row becomes the chart's symbol, with its bars.
    CSymbolDragList list;
    list.m_symbols << QStringLiteral("MSFT");
    list.m_secondTexts << QString();
    list.m_thirdTexts << QString();
    QMimeData data;
    data.setText(list.Encode());
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(w->View()->Symbol(), QStringLiteral("MSFT"));
    ASSERT_TRUE(WaitFor(
        [&] {
            return !w->View()->RequestPending() && chart->PanelOfSeries(QStringLiteral("MSFT.close")) >= 0 &&
                   chart->RecordCount() > 0;
        },
        15000));
    EXPECT_TRUE(w->TitleText().contains(QStringLiteral("MSFT"))) << w->TitleText().toStdString();
    // Select Chart Data: the range dragged with the range tool gives the data dialog its records, then
    // the chart shows the range it showed before.
    PumpEvents(50);
    const int first = chart->FirstVisible(), last = chart->LastVisible();
    ASSERT_GT(last - first, 20);
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMSelectChartData, 0);
    int rows = -1, firstRow = 0;
    OnNextChartModal<CChartDataDlg>([&](CChartDataDlg* dlg) {
        const std::vector<CChartDataRow> got = dlg->GridRows();
        rows = int(got.size());
        firstRow = got.empty() ? 0 : got.front().record;
        dlg->OnCancel();
    });
    const int width = widget->width();
    ChartDrag(widget, QPoint(width / 4, 100), QPoint(width / 2, 100));
    ASSERT_TRUE(WaitFor([&] { return rows >= 0; }, 10000));
    EXPECT_GT(rows, 2);
    EXPECT_LT(rows, last - first + 1);
    EXPECT_GT(firstRow, first);
    EXPECT_EQ(chart->FirstVisible(), first);
    EXPECT_EQ(chart->LastVisible(), last);
}

TEST_F(ChartSim, AnActivatedChartSendsItsSymbolToTheLinkTarget)
{
    CChartFrame* a = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(a));
    if (!a) return;
    CChartFrame* b = OpenChart(QStringLiteral("MSFT"));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    ASSERT_TRUE(CWindowManager::Get()->m_bDesktopRestored);
    b->m_bLinkTarget = true;
    a->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(b->View()->Symbol(), QStringLiteral("IBM"));
    // The target itself sends nothing on its own activation.
    b->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(a->View()->Symbol(), QStringLiteral("IBM"));
    b->m_bLinkTarget = false;
    b->CloseWithoutSaving();
}

// With Link Windows on, an activated chart joins the group on offer and charts its symbol: the first text,
// or the second when the first is an option's.
TEST_F(ChartSim, AnActivatedChartJoinsLinkWindows)
{
    CChartFrame* a = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(a));
    if (!a) return;
    CWindowManager* manager = CWindowManager::Get();
    const struct {
        const char *text1, *text2, *charted;
    } cases[] = {{"MSFT", "", "MSFT"}, {" AAPL ", "x", "AAPL"}, {"IBM.O 261218C190", "GE", "GE"}};
    for (const auto& c : cases) {
        manager->StartLinkWindows(QString::fromLatin1(c.text1), QString::fromLatin1(c.text2));
        ASSERT_TRUE(manager->IsLinkWindowsOn());
        a->SendMessage(WM_ACTIVATE, 1, 0);
        EXPECT_EQ(a->View()->Symbol(), QString::fromLatin1(c.charted)) << c.text1;
        EXPECT_GT(manager->LinkWindowsGroup(), 0);
        EXPECT_EQ(a->GetLinkGroup(), manager->LinkWindowsGroup()) << c.text1;
        manager->StopLinkWindows();
    }
}

// The quote request carries the close-price instruction when the trader set it; the price decimals are the
// configured ones, at the chart's opening and after a settings change; a dropped symbol reaches the Link
// Target; a manager's view registers for no executions.
TEST_F(ChartSim, RequestsDecimalsAndLinksFollowTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    const auto restore = qScopeGuard([store, useClose = store->m_UseClosePrice,
                                      precision = Global().m_numberSettings.precision] {
        store->m_UseClosePrice = useClose;
        Global().m_numberSettings.precision = precision;
        Global().m_cmdInfo.m_bMgr = false;
    });
    store->m_UseClosePrice = true;
    Global().m_numberSettings.precision = 4;
    struct Sent {
        QString sym;
        int level, fundamentals, special;
        char tas;
    };
    QList<Sent> sent;
    CChartFrame* w = nullptr;
    {
        ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
            if (m.GetType() != MsgTypes::QuoteRqstMsg || !dynamic_cast<const CChartFrame*>(window)) return;
            const auto& r = static_cast<const CQuoteRqstMsg&>(m);
            if (r.m_Registering)
                sent << Sent{r.m_Sym.value(0), r.m_Level, r.m_FundamentalData, r.m_SpecialInst, r.m_TimeSalesType};
        });
        w = OpenChart(QStringLiteral("IBM"));
    }
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].sym, QStringLiteral("IBM@*"));
    EXPECT_EQ(sent[0].level, 1);
    EXPECT_EQ(sent[0].fundamentals, 1);
    EXPECT_EQ(sent[0].special, 1);
    EXPECT_EQ(sent[0].tas, 'N');
    EXPECT_EQ(w->Chart()->Decimals(), 4);
    // The wait cursor over the chart while its bars are asked for, the arrow again once they are in.
    QWidget* chartWidget = w->Chart()->GetWidget();
    EXPECT_FALSE(chartWidget->testAttribute(Qt::WA_SetCursor));
    w->View()->Reload();
    EXPECT_EQ(chartWidget->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(WaitFor([&] { return !w->View()->RequestPending(); }, 15000));
    EXPECT_FALSE(chartWidget->testAttribute(Qt::WA_SetCursor));
    Global().m_numberSettings.precision = 3;
    w->OnOrderSettingsChanged(0, QString());
    EXPECT_EQ(w->Chart()->Decimals(), 3);
    // Subscribed again (a reconnect): the symbol's quote is let go, then comes back with its reply.
    ASSERT_NE(w->View()->Quote(), nullptr);
    w->RegisterSubscriptions();
    EXPECT_EQ(w->View()->Quote(), nullptr);
    EXPECT_EQ(w->View()->Symbol(), QStringLiteral("IBM"));
    ASSERT_TRUE(WaitFor([&] { return w->View()->Quote() && !w->View()->RequestPending(); }, 15000));

    // A chart of no link group hands a dropped symbol to the Link Target.
    CChartFrame* target = OpenChart(QStringLiteral("MSFT"));
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(w->GetLinkGroup(), 0);
    target->m_bLinkTarget = true;
    EXPECT_TRUE(DropTextOn(w->Chart()->GetWidget(), SymbolDragText(QStringLiteral("AAPL")), QPoint(30, 30)));
    EXPECT_EQ(w->View()->Symbol(), QStringLiteral("AAPL"));
    EXPECT_EQ(target->View()->Symbol(), QStringLiteral("AAPL"));
    target->m_bLinkTarget = false;

    // Executions: registered for the account, unless the program is a manager's view.
    const auto registered = [](const CChartFrame* frame) {
        int n = 0;
        Global().GetRegTable().ForEach([&](const QString& key, int type, CRegBase* receiver) {
            if (receiver == frame && key == QStringLiteral("DEMO1") && type == MsgTypes::TradeUpdateMsg) ++n;
        });
        return n;
    };
    EXPECT_EQ(registered(w), 1);
    Global().m_cmdInfo.m_bMgr = true;
    CChartFrame* manager = OpenChart(QStringLiteral("GE"));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(registered(manager), 0);
}

// "Start" of the Link Windows menu starts the mode with the chart's symbol, the chart joining the group;
// Escape in the chart ends it. "Save Current as Default" writes the chart file, the settings, the control
// bars and the size to "StockChart-0"; a new chart closed by the trader writes no chart file there.
TEST_F(ChartSim, LinkWindowsEscapeAndTheDefaults)
{
    CChartFrame* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithIbm(w));
    if (!w) return;
    CWindowManager* manager = CWindowManager::Get();
    w->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    EXPECT_EQ(manager->LinkText1(), QStringLiteral("IBM"));
    EXPECT_TRUE(w->m_bPendingLink);
    w->Chart()->SetFocus();
    KeyTo(w->GetMainWindow(), Qt::Key_Escape);
    EXPECT_FALSE(manager->IsLinkWindowsOn());

    const QString file = SettingsFiles().m_desktopFile;
    const QString defaults = CChartFrame::ChartFileFor(QStringLiteral("StockChart-0"));
    QFile::remove(defaults);
    Ini::WriteString(QStringLiteral("StockChart-0"), QStringLiteral("ControlBars"), QString(), file);
    Ini::WriteString(QStringLiteral("StockChart-0"), QStringLiteral("WindowPos"), QString(), file);
    QStringList boxes;
    {
        const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
        w->SendMessage(WM_COMMAND, ChartWinIds::IdcMSaveDefault, 0);
    }
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Defaults saved.")});
    EXPECT_TRUE(QFileInfo::exists(defaults));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockChart-0"), QStringLiteral("ControlBars"), QString(), file),
              QStringLiteral("1,1,0"));
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("StockChart-0"), QStringLiteral("WindowPos"), QString(), file).isEmpty());

    CChartFrame* fresh = OpenChart(QStringLiteral("MSFT"));
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->m_strSection, QStringLiteral("StockChart-0"));
    ASSERT_TRUE(QFile::remove(defaults));
    fresh->SendMessage(WM_CLOSE);
    EXPECT_FALSE(QFileInfo::exists(defaults));
}

TEST_F(ChartSim, ExecutionsAreMarked)
{
    CChartFrame* w = StartOnChart(QStringLiteral("IBM"));
    if (!w) return;
    w->View()->Settings().showExes = true;
    w->View()->Settings().rangeStart = QStringLiteral("000000");
    w->View()->Settings().rangeEnd = QStringLiteral("235959");
    ASSERT_TRUE(broker.sim.Command("quote IBM 150.00 150.02 150.01"));
    ASSERT_TRUE(WaitFor([&] { return std::abs(LastClose(w) - 150.01) < 1e-6; }, 10000)) << LastClose(w);
    COrderMsg order;
    FillDayOrder(order, QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 0, QStringLiteral("CH-1"));
    Global().GetCache().AddSentOrder(order);
    Global().SendToServer(order);
    auto& markers = w->Chart()->Model().Markers();
    ASSERT_TRUE(WaitFor([&] { return !markers.empty() || w->View()->PendingExecutions() > 0; }, 10000));
    if (!markers.empty()) {
        EXPECT_TRUE(markers.front().name.startsWith(QStringLiteral("Trade_")));
        EXPECT_TRUE(markers.front().text.startsWith(QStringLiteral("100 @ "))) << markers.front().text.toStdString();
        EXPECT_EQ(markers.front().kind, 1);
    }
}

// A new chart without a symbol asks for one in a box over the chart, in front of it.
TEST_F(ChartSim, ANewChartAsksForItsSymbolOverTheChart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    QRect box, chart;
    QWidget* boxParent = nullptr;
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(10);
        box = m.widget->frameGeometry();
        boxParent = m.widget->parentWidget() ? m.widget->parentWidget()->window() : nullptr;
        if (!Charts().isEmpty()) chart = Charts().last()->GetWindowRect();
        m.End(IDCANCEL);
    });
    Global().OpenChartWindow(false, QString());
    ASSERT_FALSE(Charts().isEmpty());
    CChartFrame* w = Charts().last();
    // A chart away from the screen's centre.
    w->MoveWindow(QRect(10, 10, 340, 240), true);
    ASSERT_TRUE(WaitFor([&] { return script.Ran() == 1; }, 5000));
    EXPECT_TRUE(chart.contains(box.center())) << "box " << box.x() << "," << box.y() << " chart " << chart.x() << ","
                                              << chart.y() << " " << chart.width() << "x" << chart.height();
    EXPECT_EQ(boxParent, w->GetWidget()->window()) << "the box belongs to its chart";
}

TEST_F(ChartSim, KeysOpenEditSymbolAndZoom)
{
    CChartFrame* w = StartOnChart(QStringLiteral("IBM"));
    if (!w) return;
    QStringList asked;
    CChartFrame::s_editSymbolAnswer = [&](const QString& initial, bool typed) {
        asked << initial + (typed ? QStringLiteral(" typed") : QString());
        return typed ? QStringLiteral("MSFT") : QString();
    };
    // Space asks with the chart's symbol (cancelled); typing m asks with "M" and charts what is entered.
    KeyTo(w->GetMainWindow(), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return asked.size() == 1; }, 5000));
    EXPECT_EQ(asked[0], QStringLiteral("IBM"));
    ChartTypeTo(w->GetMainWindow(), Qt::Key_M, QStringLiteral("m"));
    ASSERT_TRUE(WaitFor([&] { return asked.size() == 2; }, 5000));
    EXPECT_EQ(asked[1], QStringLiteral("M typed"));
    EXPECT_EQ(w->View()->Symbol(), QStringLiteral("MSFT"));
    ASSERT_TRUE(WaitFor([&] { return w->View()->DataLoaded() && w->Chart()->RecordCount() > 0; }, 15000));
    // "+" is no symbol's first letter; keypad + and - zoom.
    ChartTypeTo(w->GetMainWindow(), Qt::Key_Plus, QStringLiteral("+"));
    PumpEvents(20);
    EXPECT_EQ(asked.size(), 2);
    const int shown = w->Chart()->LastVisible() - w->Chart()->FirstVisible();
    KeyTo(w->GetMainWindow(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w->Chart()->LastVisible() - w->Chart()->FirstVisible(), shown - 10);
    KeyTo(w->GetMainWindow(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(w->Chart()->LastVisible() - w->Chart()->FirstVisible(), shown);
    // Window-action hot keys: '(' zooms in, ')' zooms out.
    const CHotKeyRow in = SpecialHotKey(11040, VK_F7, 0, '('), out = SpecialHotKey(11041, VK_F8, 0, ')');
    ASSERT_TRUE(InstallHotKeyRows({in, out}));
    w->SendMessage(WM_COMMAND, WPARAM(11040), 0);
    EXPECT_EQ(w->Chart()->LastVisible() - w->Chart()->FirstVisible(), shown - 10);
    w->SendMessage(WM_COMMAND, WPARAM(11041), 0);
    EXPECT_EQ(w->Chart()->LastVisible() - w->Chart()->FirstVisible(), shown);
    // A hot key on Ctrl+Right runs before the window cycling takes the key.
    ASSERT_TRUE(InstallHotKeyRows({in, out, SpecialHotKey(11042, VK_RIGHT, 2, '(')}));
    KeyTo(w->GetMainWindow(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w->Chart()->LastVisible() - w->Chart()->FirstVisible(), shown - 10);
    w->SendMessage(WM_COMMAND, WPARAM(11041), 0);
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, {}));
    Global().GetHotKeyTable().BuildAcceleratorTable(false);
    Global().GetHotKeyTable().BuildAcceleratorTable(true);
    // The Zoom Tool button: a drag over the chart shows the records under it.
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMZoomTool, 0);
    QWidget* plot = w->Chart()->GetWidget();
    ASSERT_NE(plot, nullptr);
    ChartDrag(plot, QPoint(100, plot->height() / 3), QPoint(300, plot->height() / 3));
    EXPECT_LT(w->Chart()->LastVisible() - w->Chart()->FirstVisible(), shown);
    // Left pages back.
    const int first = w->Chart()->FirstVisible();
    KeyTo(w->GetMainWindow(), Qt::Key_Left);
    EXPECT_LT(w->Chart()->FirstVisible(), first);
    CChartFrame::s_editSymbolAnswer = nullptr;
    // The commands on the chart's records are on only while it holds some; Percent Change is checked
    // in percent mode.
    struct State : CCmdUI {
        int enabled = -1, checked = -1;
        void Enable(bool on) override { enabled = on; }
        void SetCheck(int check) override { checked = check; }
    };
    const auto state = [&](UINT id) {
        State ui;
        ui.m_nID = id;
        ui.DoUpdate(w, true);
        return ui;
    };
    CWnd* bar = w->IndicatorCombo()->GetParent();
    for (const bool held : {true, false}) {
        if (!held) w->Chart()->ClearValues();
        for (UINT id : {ChartWinIds::IdcMZoomIn, ChartWinIds::IdcMResetScale, ChartWinIds::IdcMPercent})
            EXPECT_EQ(state(id).enabled, held ? 1 : 0) << id << ' ' << held;
        // The bar's buttons follow at the next idle pass.
        RunIdlePass();
        for (UINT id : {ChartWinIds::IdcMPageLeft, ChartWinIds::IdcMZoomIn, ChartWinIds::IdcMZoomOut})
            EXPECT_EQ(bar->GetDlgItem(int(id))->IsWindowEnabled(), held) << id << ' ' << held;
    }
    EXPECT_EQ(state(ChartWinIds::IdcMPercent).checked, 0);
    w->View()->TogglePercent();
    EXPECT_EQ(state(ChartWinIds::IdcMPercent).checked, 1);
}

// The chart file's name: the layout's name in place of "StockChart" while a layout is current (read) or
// being saved (written); a "-0" section reads its own file.
TEST_F(ChartSim, TheChartFileIsNamedByTheLayout)
{
    using Use = CChartFrame::ChartFileUse;
    struct Case {
        const char* layout;
        bool saving;
        const char* section;
        Use use;
        const char* file; // empty: no file
    };
    const Case cases[] = {
        {"", false, "StockChart-3", Use::Load, "StockChart-3.scx"},
        {"", true, "StockChart-3", Use::Save, "StockChart-3.scx"},
        {".\\Layouts\\Day.lyt", false, "StockChart-3", Use::Load, "Day-3.scx"},
        {".\\Layouts\\Day.lyt", false, "StockChart-0", Use::Load, "StockChart-0.scx"},
        {".\\Layouts\\Day.lyt", false, "StockChart-3", Use::Save, "StockChart-3.scx"},
        {".\\Layouts\\Day.lyt", true, "StockChart-3", Use::Save, "Day-3.scx"},
        {"Layouts/Week", true, "StockChart-12", Use::Save, "Week-12.scx"},
        {"", false, "../StockChart-3", Use::Load, ""},
    };
    const QString layout = Global().m_layoutPath;
    const bool saving = Global().m_layoutSaveInProgress;
    for (const Case& c : cases) {
        Global().m_layoutPath = QString::fromLatin1(c.layout);
        Global().m_layoutSaveInProgress = c.saving;
        const QString path = CChartFrame::ChartFileFor(QString::fromLatin1(c.section), c.use);
        EXPECT_EQ(path.isEmpty() ? QString() : QFileInfo(path).fileName(), QString::fromLatin1(c.file))
            << c.layout << " " << c.section;
    }
    Global().m_layoutPath = layout;
    Global().m_layoutSaveInProgress = saving;
}

// The desktop's exit saves the chart with its section and chart file; the restore opens it as it was.
TEST_F(ChartSim, SavedAndRestoredWithTheDesktop)
{
    CChartFrame* w = StartOnChart(QStringLiteral("IBM"));
    if (!w) return;
    w->View()->AddIndicator(503);
    ASSERT_TRUE(WaitFor([&] { return !w->View()->RequestPending() && w->Chart()->RecordCount() > 0; }, 15000));
    w->View()->AddIndicator(1);
    KeyTo(w->GetMainWindow(), Qt::Key_5);
    ASSERT_TRUE(WaitFor([&] { return w->View()->Interval() == 5 && !w->View()->RequestPending(); }, 15000));
    w->MoveWindow(120, 130, 640, 420, false);
    PumpEvents(5);
    w->SendMessage(WM_COMMAND, ID_WINDOW_LINK_TARGET, 0); // the chart is the Link Target
    ASSERT_TRUE(w->m_bLinkTarget);
    const QRect place = w->GetWindowRect();
    const bool restored = Global().m_desktopRestored;
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_TRUE(Charts().isEmpty());
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    PumpEvents(20);
    ASSERT_EQ(Charts().size(), 1);
    CChartFrame* back = Charts().first();
    EXPECT_TRUE(back->m_strSection.startsWith(QStringLiteral("StockChart-")));
    EXPECT_EQ(back->GetWindowRect(), place);
    EXPECT_EQ(Ini::ReadString(back->m_strSection, QStringLiteral("LinkTarget"), {}, Global().m_desktopFile), "1");
    EXPECT_TRUE(back->m_bLinkTarget);
    EXPECT_EQ(CWindowManager::Get()->LinkTarget(), back);
    ASSERT_TRUE(WaitFor([&] { return back->Chart()->RecordCount() > 0 && back->View()->DataLoaded(); }, 15000));
    EXPECT_EQ(back->View()->Symbol(), QStringLiteral("IBM"));
    EXPECT_EQ(back->View()->Interval(), 5);
    EXPECT_GE(back->Chart()->PanelOfSeries(QStringLiteral("IBM.volume")), 1);
    EXPECT_EQ(back->Chart()->StudyCount(1), 1);
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    Global().ResetInstanceCounters();
    Global().m_desktopRestored = restored;
}

QString g_chartFileAnswer;

// Save Chart, Load Chart and Save As Bitmap through their commands and file dialogs.
TEST_F(ChartSim, SaveAndLoadChartGiveTheSameChart)
{
    CChartFrame* w = StartOnChart(QStringLiteral("IBM"));
    if (!w) return;
    w->View()->AddIndicator(1);
    w->View()->SetPriceStyle(StockChart::PsRenko);
    const QString folder = QFileInfo(SettingsFiles().m_desktopFile).absolutePath();
    g_chartFileAnswer = QDir(folder).filePath(QStringLiteral("mine.scx"));
    CFileDialog::s_answer = [](const CFileDialog&) { return g_chartFileAnswer; };
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMSaveChart, 0);
    ASSERT_TRUE(QFile::exists(g_chartFileAnswer));
    // Changed after the save, then loaded back.
    w->View()->AddIndicator(0);
    w->View()->SetPriceStyle(StockChart::PsStandard);
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMLoadChart, 0);
    ASSERT_TRUE(WaitFor([&] { return w->View()->DataLoaded() && w->Chart()->RecordCount() > 0; }, 15000));
    EXPECT_EQ(w->Chart()->StudyCount(1), 1);
    EXPECT_EQ(w->Chart()->StudyCount(0), 0);
    EXPECT_EQ(w->Chart()->PriceStyle(), StockChart::PsRenko);
    EXPECT_EQ(w->View()->Symbol(), QStringLiteral("IBM"));
    g_chartFileAnswer = QDir(folder).filePath(QStringLiteral("mine.bmp"));
    w->SendMessage(WM_COMMAND, ChartWinIds::IdcMSaveBitmap, 0);
    EXPECT_GT(QFileInfo(g_chartFileAnswer).size(), 1000);
    CFileDialog::s_answer = nullptr;
}

#if ORVIX_PICTURES
TEST_F(ChartSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    InEachLanguage([&](bool chinese, const QString& lang) {
        CChartFrame* w = OpenChart(QStringLiteral("IBM"));
        ASSERT_NE(w, nullptr);
        w->View()->AddIndicator(503);
        WaitFor([&] { return !w->View()->RequestPending() && w->Chart()->RecordCount() > 0; }, 15000);
        w->View()->AddIndicator(0);
        StockChart::Object line;
        line.name = QStringLiteral("Horizontal");
        line.value1 = w->Chart()->ValueAt(QStringLiteral("IBM.close"), w->Chart()->RecordCount());
        line.alert = {QStringLiteral("IBM.close"), true, false, false};
        w->Chart()->Model().Objects().push_back(line);
        w->View()->ShowDarvas(1);
        w->Chart()->Update();
        PumpEvents(200);
        RunIdlePass();
        SavePicture(w->GetMainWindow(), QStringLiteral("chart_") + lang);
        w->View()->HideDarvas();
        w->View()->TogglePercent();
        WaitFor([&] { return !w->View()->RequestPending() && w->Chart()->RecordCount() > 0; }, 15000);
        PumpEvents(200);
        // Percent mode: the bars, the y scale and the last price box in percent changes.
        SavePicture(w->GetMainWindow(), QStringLiteral("chart_pct_") + lang);
        w->View()->TogglePercent();
        WaitFor([&] { return !w->View()->RequestPending() && w->Chart()->RecordCount() > 0; }, 15000);
        for (int style : {StockChart::PsPointFigure, StockChart::PsKagi, StockChart::PsEquiVolume,
                          StockChart::PsEquiVolumeShadow, StockChart::PsCandleVolume}) {
            w->View()->SetPriceStyle(style);
            PumpEvents(100);
            SavePicture(w->GetMainWindow(), QStringLiteral("chart_style%1_%2").arg(style).arg(lang));
        }
        w->View()->SetPriceStyle(StockChart::PsStandard);
        {
            // The line studies, each over part of the page.
            const int n = w->Chart()->RecordCount();
            const double c = w->Chart()->ValueAt(QStringLiteral("IBM.close"), n);
            int k = 0;
            for (int type : {StockChart::ObjFibRetracements, StockChart::ObjRaffRegression, StockChart::ObjEllipse,
                             StockChart::ObjGannFan, StockChart::ObjFibArcs, StockChart::ObjFibTimeZones}) {
                StockChart::Object o;
                o.type = type;
                o.name = CChartView::LineStudyBaseName(type);
                o.colour = RGB(255, 255, 0);
                o.record1 = n - 100 + k * 12;
                o.value1 = c - 1;
                o.record2 = n - 90 + k * 12;
                o.value2 = c + 1;
                w->Chart()->Model().Objects().push_back(o);
                ++k;
            }
            w->Chart()->Update();
            PumpEvents(100);
            SavePicture(w->GetMainWindow(), QStringLiteral("chart_lines_") + lang);
        }
        // Each dialog made modeless, shown and taken at its size.
        const auto shot = [&](CDialog& dlg, UINT id, const char* name) {
            if (!dlg.Create(id, w)) return;
            dlg.ShowWindow(SW_SHOW);
            PumpEvents(20);
            SavePicture(dlg.GetWidget()->window(), QStringLiteral("chart_%1_%2").arg(QLatin1String(name), lang));
            dlg.DestroyWindow();
        };
        CChartSettingsDlg settings(w);
        settings.m_settings = w->View()->Settings();
        shot(settings, ChartWinIds::IddChartSettings, "settings");
        CChartAlertDlg alert(CChartAlertDlg::Sources(*w->Chart(), w->View()->PricePanel()), w);
        alert.m_source = QStringLiteral("IBM.close");
        alert.m_above = true;
        shot(alert, ChartWinIds::IddChartAlert, "alert");
        {
            // The popup of a fired alert, as a trader sees it beside the chart.
            Global().GetWindowHost().CreateDrawingResources();
            CChartTriggeredDlg fired(QStringLiteral("Horizontal"), QStringLiteral("IBM.close"), nullptr);
            fired.Push(1, line.value1);
            if (fired.Create(ChartWinIds::IddChartTriggered, nullptr)) {
                fired.ShowWindow(SW_SHOWNA);
                PumpEvents(20);
                SavePicture(fired.GetWidget()->window(), QStringLiteral("chart_triggered_") + lang);
                fired.DestroyWindow();
            }
        }
        CChartDataDlg data(*w->View(), false, w);
        shot(data, ChartWinIds::IddChartData, "data");
        CChartColorsDlg colours(w);
        colours.From(w->View()->Settings());
        shot(colours, ChartWinIds::IddChartColors, "colours");
        CAddStudyDlg study(w->View()->IndicatorNames(), w);
        shot(study, ChartWinIds::IddChartAddStudy, "study");
        CDarvasBoxDlg darvas(w);
        darvas.m_percent = 1;
        shot(darvas, ChartWinIds::IddChartDarvas, "darvas");
        CChartEditSymbolDlg edit(w);
        edit.m_symbol = QStringLiteral("IBM");
        shot(edit, ChartWinIds::IddChartEditSymbol, "symbol");
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
