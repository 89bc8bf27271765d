// The Stock Watch against orvix-sim: typed symbols stream into their rows, a buy from a row goes
// through the order road and fills (and so does a hot key's with the Level I hand-over), and 200 symbols at the
// simulator's fastest quote rate keep the user-interface thread responsive (its longest stall is reported). A picture
// of the streaming window is written when ORVIX_SCREENSHOT_DIR is set. A formula spread's row follows its legs. A list
// file repeating one symbol 10,000 times stops at the limit.
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/SharedDialogsSetup.h"
#include "controls/SpreadDialogs.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/HotKeyRow.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/StockWatchFrame.h"

namespace {

class StockWatchSim : public SimAppTest {
protected:
    void Start(int rate)
    {
        RegisterQuotesFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", QString::number(rate)}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
    }
    static CStockWatchFrame* Open()
    {
        Global().OpenStockWatch(false);
        return FirstOpenFrame<CStockWatchFrame>();
    }
    // Start(rate), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CStockWatchFrame* StartAndOpenWatch(int rate)
    {
        return StartAndOpen([&] { Start(rate); }, [] { return Open(); });
    }
    // A spread row's value as the row shows it.
    static QString Shown(CStockWatchFrame* sw, int row) { return sw->Rows().Row(row)->m_szLast.Text(); }
    static bool AllQuoted(CStockWatchFrame* sw)
    {
        for (int i = 0; i < sw->Rows().Count(); ++i)
            if (!sw->Rows().IsBlank(i) && sw->List()->GetItemText(i, 4).isEmpty()) return false;
        return true;
    }
};

TEST_F(StockWatchSim, RowsStreamAndABuyFromARowFills)
{
    CStockWatchFrame* sw = StartAndOpenWatch(2000);
    if (!sw) return;
    for (const char* s : {"IBM", "MSFT", "AAPL", "CSCO", "INTC", "ORCL"})
        ASSERT_TRUE(sw->EnterSymbol(-1, QLatin1String(s)));
    sw->InsertBlankRow(2);
    ASSERT_TRUE(WaitFor([&] { return AllQuoted(sw); }, 10000));
    const quint64 taken = sw->QuotesTaken();
    ASSERT_TRUE(WaitFor([&] { return sw->QuotesTaken() > taken + 100; }, 10000));
    EXPECT_FALSE(sw->List()->GetItemText(0, 1).isEmpty()) << "the last price";

    // An automatic sort under the stream keeps the blank row.
    sw->SortByColumn(1);
    EXPECT_EQ(sw->Rows().Count(), 7);
    EXPECT_TRUE(sw->Rows().IsBlank(6));

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        PumpEvents(600);
        sw->GetWidget()->window()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("stock-watch-sim.png"));
    }
#endif

    int ibm = -1;
    for (int i = 0; i < sw->Rows().Count(); ++i)
        if (sw->Rows().Row(i)->m_strSymbol == QLatin1String("IBM")) ibm = i;
    ASSERT_GE(ibm, 0);
    // The row's buy goes at its ask: the price is held still, so the order meets the ask it was sent at.
    ASSERT_TRUE(broker.sim.Command("quote IBM 100.00 100.02 100.01"));
    ASSERT_TRUE(WaitFor(
        [&] {
            const CSwRow* row = sw->Rows().Row(ibm);
            return row && row->m_pQuote && row->m_pQuote->m_AskPrice == 100.02;
        },
        10000));
    sw->List()->SetItemState(ibm, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_FALSE(sw->SendRowOrder('B').isEmpty());
    CBaseCache& cache = Global().GetCache();
    EXPECT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();

    // With the Level I hand-over a hot key's "Current" preference is left empty: the order is complete
    // and goes out from the row.
    CSettingsStore& store = *Global().m_pSettingsStore;
    store.m_HotKeysLevelOne = true;
    store.m_OrderConfirm = false;
    CHotKeyRow key = OrderHotKey(1, 100, QStringLiteral("(Ask)"), QStringLiteral("NSDQ"), QStringLiteral("DEMO1"));
    key.Preference = QStringLiteral("Current");
    EXPECT_TRUE(sw->RunHotKey(key));
    EXPECT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 200; }, 15000))
        << broker.sim.StdErr().constData();
    store.m_HotKeysLevelOne = false;
}

// 200 symbols at the simulator's fastest rate: how far the window falls behind.
TEST_F(StockWatchSim, TwoHundredSymbolsAtFullRate)
{
    CStockWatchFrame* sw = StartAndOpenWatch(100000);
    if (!sw) return;
    // 200 symbols the market lists: SAA to SHR.
    for (int i = 0; i < 200; ++i)
        sw->Rows().InsertSymbol(-1, QStringLiteral("S") + QChar(u'A' + i / 26) + QChar(u'A' + i % 26));
    sw->SortByColumn(0);
    ASSERT_TRUE(WaitFor([&] { return AllQuoted(sw); }, 20000));

    // A 5 ms timer measures the user-interface thread's stalls while the stream runs.
    QElapsedTimer wall, gap;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
    const quint64 taken = sw->QuotesTaken(), repainted = sw->RowsRepainted();
    const std::clock_t cpu = std::clock();
    wall.start();
    gap.start();
    probe.start();
    // The stream runs until a thousand quotes are taken and rows repainted, however long the load makes it.
    const bool streamed =
        WaitFor([&] { return sw->QuotesTaken() - taken > 1000 && sw->RowsRepainted() > repainted; }, 60000);
    probe.stop();
    const double seconds = wall.elapsed() / 1000.0;
    const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    const quint64 quotes = sw->QuotesTaken() - taken;
    const quint64 rows = sw->RowsRepainted() - repainted;
    std::printf("[ stock watch ] 200 symbols: %.0f quotes/s taken, %.0f row repaints/s, longest stall %lld ms, "
                "CPU %.0f %% of one core\n",
                quotes / seconds, rows / seconds, static_cast<long long>(longest), 100.0 * cpuSeconds / seconds);
    // What it measured is printed; the speed goals themselves are benchmarks, not this test's.
    EXPECT_TRUE(streamed);
    EXPECT_GT(quotes, 1000u);
    EXPECT_GT(rows, 0u);
}

// A list file holding one symbol on 10,000 lines (60 KB), read while the simulator streams at its
// fastest rate: the read stops at the limit with its message once, the symbol is subscribed once,
// and each of its quotes reaches the limit's rows only while the user-interface thread goes on.
TEST_F(StockWatchSim, AListRepeatingOneSymbolStopsAtTheLimit)
{
    ASSERT_NO_FATAL_FAILURE(Start(2000));
    if (IsSkipped()) return;
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString& caption, const QString& text) { boxes << caption + u'|' + text; });
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MaxStocks"), QStringLiteral("250"),
                     Global().m_valuesFile);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("./Stocks")));
    ASSERT_TRUE(DataFile::WriteLines(QStringLiteral("./Stocks/repeat.stk"), QStringList(10000, QStringLiteral("A"))));
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(sw->LoadList(QStringLiteral("./Stocks/repeat.stk")));
    EXPECT_EQ(sw->Rows().Count(), 250);
    EXPECT_EQ(sw->Rows().SymbolCount(), 1);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Stock Watch|Unable to load entire symbol list.  Number of symbols in "
                                                "list exceeds maximum allowable.")});
    ASSERT_TRUE(WaitFor([&] { return AllQuoted(sw); }, 20000));
    const quint64 taken = sw->QuotesTaken(), repainted = sw->RowsRepainted();
    EXPECT_TRUE(WaitFor([&] { return sw->QuotesTaken() - taken >= 100 * 250 && sw->RowsRepainted() > repainted; },
                        60000));
    EXPECT_EQ((sw->QuotesTaken() - taken) % 250, 0u) << "each quote of A reaches every row of A, and those only";
}

// "Spreads..." from the main menu; the steps work the list and the dialogs it opens.
void RunSpreads(CWnd* frame, std::initializer_list<ModalScript::Step> steps)
{
    ModalScript script;
    for (const ModalScript::Step& step : steps)
        script.Then(step);
    frame->SendMessage(WM_COMMAND, ID_VIEW_SPREADS, 0);
    EXPECT_TRUE(script.Done());
}

// The list's step: a command ("Add...", "Edit...") and, after its dialog, OK.
ModalScript::Step ListCommand(UINT command)
{
    return [command](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, command, 0);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    };
}

// The add dialog's step: the two symbols, then Enter, or "Change..." (its own step follows) and OK.
ModalScript::Step NewSpread(const QString& one, const QString& two, bool rename)
{
    return [one, two, rename](const Modal& m) {
        auto* dlg = dynamic_cast<CSpreadDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        dlg->m_symbol1.SetWindowText(one);
        dlg->m_symbol2.SetWindowText(two);
        if (!rename) {
            KeyTo(m.widget, Qt::Key_Return);
            return;
        }
        dlg->SendMessage(WM_COMMAND, SpreadDialogsIds::IdcSpreadChangeName, 0);
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    };
}

// A formula spread against the broker: "Spreads..." adds IBM:MSFT, the watch list's row of it follows
// the legs' quotes (its value without fixed decimals), and a definition changed in the list is read
// again and shown at once.
TEST_F(StockWatchSim, ASpreadRowFollowsItsLegs)
{
    InstallSharedDialogs(); // the main menu's "Spreads..."
    ASSERT_NO_FATAL_FAILURE(Start(200));
    if (IsSkipped()) return;
    RunSpreads(frame, {ListCommand(SpreadDialogsIds::IdcSpreadAdd),
                       NewSpread(QStringLiteral("IBM"), QStringLiteral("MSFT"), false)});
    ASSERT_TRUE(Global().GetCache().IsSpreadSymbol(u"IBM:MSFT"));

    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    ASSERT_EQ(sw->AddSpreadRow(QStringLiteral("IBM:MSFT")), 0);
    // The legs' prices held by the broker: the row shows last minus last, and moves with a leg.
    ASSERT_TRUE(broker.sim.Command("quote IBM 100.00 100.02 100.01"));
    ASSERT_TRUE(broker.sim.Command("quote MSFT 40.40 40.60 40.50"));
    ASSERT_TRUE(WaitFor([&] { return Shown(sw, 0) == QStringLiteral("59.51"); }, 15000))
        << Shown(sw, 0).toStdString() << broker.sim.StdErr().constData();
    ASSERT_TRUE(broker.sim.Command("quote IBM 101.00 101.02 101.01"));
    ASSERT_TRUE(WaitFor([&] { return Shown(sw, 0) == QStringLiteral("60.51"); }, 15000)) << Shown(sw, 0).toStdString();

    // Edited to "Plus" in the list: on OK the live spread is read again and the row shows the sum.
    RunSpreads(frame, {ListCommand(SpreadDialogsIds::IdcSpreadEdit), [](const Modal& m) {
                           auto* dlg = dynamic_cast<CSpreadDlg*>(m.wnd);
                           ASSERT_NE(dlg, nullptr);
                           dlg->m_operator.SetCurSel(1);
                           dlg->SendMessage(WM_COMMAND, IDOK, 0);
                       }});
    EXPECT_EQ(Shown(sw, 0), QStringLiteral("141.51")) << "shown at once, before the next quote";

    // Replaced under its name by IBM minus AAPL: the new leg's quote is asked for and the row follows it.
    RunSpreads(frame, {ListCommand(SpreadDialogsIds::IdcSpreadAdd),
                       NewSpread(QStringLiteral("IBM"), QStringLiteral("AAPL"), true),
                       [](const Modal& m) {
                           auto* names = dynamic_cast<CSpreadNameDlg*>(m.wnd);
                           ASSERT_NE(names, nullptr);
                           names->m_suffix.SetWindowText(QStringLiteral("MSFT"));
                           names->SendMessage(WM_COMMAND, IDOK, 0);
                       },
                       [](const Modal& m) { m.End(IDYES); }}); // replace IBM:MSFT
    ASSERT_TRUE(broker.sim.Command("quote AAPL 200.00 200.02 200.01"));
    ASSERT_TRUE(WaitFor([&] { return Shown(sw, 0) == QStringLiteral("-99"); }, 15000)) << Shown(sw, 0).toStdString();
}

} // namespace
