// The Level II window against orvix-sim: opened from the Windows menu, a symbol typed and entered
// fills both grids from the books and the makers' quotes and the Level I fields from the quote,
// the book follows the streams with at most one repaint a tick, and the window is saved and
// reopened with its symbol.
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <climits>
#include <cmath>
#include <QKeyEvent>
#include <QMainWindow>
#include <QSet>
#include <QLocale>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "controls/GridCtrl.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/FileDialog.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/LevelTwoFamily.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "tests/windows/QuoteSimTest.h"
#include "common/WidgetKeys.h"
#include "tests/windows/SimPictures.h"

using namespace LevelTwoIds;

namespace {
QString g_levelTwoSimLayout;

class LevelTwoSim : public QuoteSimTest {
protected:
    void Start()
    {
        RegisterLevelTwoFamily(app);
        StartQuoting(400);
    }
    static CLevelTwoFrame* Open()
    {
        Global().OpenLevelTwoWindow(false); // what the Windows menu's item runs
        return FirstOpenFrame<CLevelTwoFrame>();
    }
    static void Key(CWnd* control, int key, const QString& text)
    {
        KeyOnWidget(control->GetWidget(), key, Qt::NoModifier, text);
    }
};

// At speed the header's bid and ask and the book's best lines show one quote, repaint after repaint.
TEST_F(LevelTwoSim, TheHeaderAndTheBookShowOneQuote)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CLevelTwoFrame* l2 = Open();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->ChangeSymbol(QStringLiteral("AAPL"));
    const CL2Book& book = view->Book();
    ASSERT_TRUE(WaitFor([&] { return book.Bids().size() >= 4 && book.Asks().size() >= 4; }, 15000));
    ASSERT_TRUE(WaitFor([&] { return !l2->BboBar().Cell(IdcL2BboBidPrice).GetWindowText().isEmpty(); }, 5000));
    const auto best = [&](bool ask) {
        const CBidAskRow* line = book.ShownAtGridRow(ask, 1);
        return line ? line->m_nPrice / std::pow(10.0, line->m_nDecimals) : 0.0;
    };
    const auto shown = [&](UINT cell) { return QLocale().toDouble(l2->BboBar().Cell(cell).GetWindowText()); };
    QStringList disagree;
    for (int tick = 0; tick < 8; ++tick) {
        const int before = l2->BookRefreshCount();
        ASSERT_TRUE(WaitFor([&] { return l2->BookRefreshCount() > before; }, 5000));
        const double bid = shown(IdcL2BboBidPrice), ask = shown(IdcL2BboAskPrice);
        if (std::abs(bid - best(false)) > 1e-6 || std::abs(ask - best(true)) > 1e-6)
            disagree << QStringLiteral("%1 x %2 over %3 x %4").arg(bid).arg(ask).arg(best(false)).arg(best(true));
    }
    // A repaint may fall between a move's book lines and its quote, read apart: one in eight at most.
    EXPECT_LE(disagree.size(), 1) << disagree.join(QStringLiteral("; ")).toStdString();
}

TEST_F(LevelTwoSim, ATypedSymbolFillsTheBookAndIsSavedAndRestored)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CLevelTwoFrame* l2 = Open();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();

    // Typed by keyboard and entered.
    CSymbolCombo& box = l2->LevelOneBar().SymbolBox();
    box.SetFocus();
    ASSERT_NE(box.GetEditWnd(), nullptr);
    for (QChar c : QStringLiteral("ibm"))
        Key(box.GetEditWnd(), c.toUpper().unicode(), QString(c));
    Key(box.GetEditWnd(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view->CurrentSymbol(), "IBM");

    // Both sides fill, sorted best first, and the Level I fields come.
    const CL2Book& book = view->Book();
    ASSERT_TRUE(WaitFor([&] { return book.Bids().size() >= 8 && book.Asks().size() >= 8; }, 15000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return view->QuoteRow()->m_pQuote != nullptr; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return !l2->BboBar().Cell(IdcL2BboBidPrice).GetWindowText().isEmpty(); }, 5000));
    for (bool ask : {false, true})
        for (size_t i = 1; i < book.Side(ask).size(); ++i)
            EXPECT_TRUE(ask ? book.SortPrice(true, *book.Side(ask)[i - 1]) <= book.SortPrice(true, *book.Side(ask)[i])
                            : book.SortPrice(false, *book.Side(ask)[i - 1]) >=
                                  book.SortPrice(false, *book.Side(ask)[i]));
    // The grid lines show the side in order, with the prices they file.
    l2->OnTick125ms();
    for (bool ask : {false, true}) {
        double last = ask ? 0 : 1e9;
        for (int r = 1; r <= 20; ++r) {
            const CBidAskRow* line = book.LineAtGridRow(ask, r);
            if (!line || line->m_bNoPrice) break;
            const double shown = line->m_nPrice / std::pow(10.0, line->m_nDecimals);
            EXPECT_TRUE(ask ? shown >= last : shown <= last) << line->m_strMaker.toStdString() << " " << shown;
            last = shown;
        }
    }
    EXPECT_NE(book.LineAtGridRow(false, 1), nullptr);
    EXPECT_NE(book.LineAtGridRow(true, 1), nullptr);
    EXPECT_TRUE(l2->GetTitle().contains("IBM"));

    // The streams go on: at most one repaint per tick, whatever the rate.
    const int refreshes = l2->BookRefreshCount();
    QElapsedTimer clock;
    clock.start();
    PumpEvents(1000);
    const double seconds = clock.elapsed() / 1000.0;
    EXPECT_GT(l2->BookRefreshCount(), refreshes);
    EXPECT_LE(l2->BookRefreshCount() - refreshes, int(seconds * 8) + 2);
    // Whenever the grids paint, between ticks too, both sides are whole and sorted.
    for (int tick = 0; tick < 8; ++tick) {
        const int before = l2->BookRefreshCount();
        ASSERT_TRUE(WaitFor([&] { return l2->BookRefreshCount() > before; }, 5000));
        for (bool ask : {false, true}) {
            bool ended = false;
            qint64 last = ask ? LLONG_MIN : LLONG_MAX;
            for (int r = 1; r <= int(book.GridRows(ask).size()); ++r) {
                const CBidAskRow* line = book.ShownAtGridRow(ask, r);
                if (!line) {
                    ended = true;
                    continue;
                }
                EXPECT_FALSE(ended) << "a blank line inside side " << ask << " at " << r;
                const qint64 price = book.SortPrice(ask, *line);
                EXPECT_TRUE(ask ? price >= last : price <= last) << "side " << ask << " line " << r;
                last = price;
            }
        }
    }

    // Saved with its symbol in a layout and reopened from it.
    g_levelTwoSimLayout = folder->Path(QStringLiteral("LevelTwoSim.lyt"));
    CFileDialog::s_answer = [](const CFileDialog&) { return g_levelTwoSimLayout; };
    ModalScript script;
    script.Then([](const Modal& m) { m.End(IDOK); }); // the layout's "saved" notice
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Ini::ReadString(QStringLiteral("LevelTwo-1"), QStringLiteral("Symbol"), {}, g_levelTwoSimLayout), "IBM");
    frame->SendMessage(WM_COMMAND, ID_FILE_LOAD_LAYOUT, 0);
    PumpEvents(50);
    CFileDialog::s_answer = nullptr;
    CLevelTwoFrame* again = nullptr;
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<CLevelTwoFrame*>(f)) again = w;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetView()->CurrentSymbol(), "IBM");
    ASSERT_TRUE(WaitFor([&] { return again->GetView()->Book().Bids().size() >= 8; }, 15000));
}

// A Brazilian book by position: the reply names each place's broker and so does every change of a
// place (as its origin), so the lines show brokers, never the book's own code.
TEST_F(LevelTwoSim, ABrazilianBookShowsEachPlacesBrokerThroughItsChanges)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CLevelTwoFrame* l2 = Open();
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    view->ChangeSymbol(QStringLiteral("PETR4.BR"));
    const CL2Book& book = view->Book();
    ASSERT_TRUE(WaitFor([&] { return book.Bids().size() == 15 && book.Asks().size() == 15; }, 15000))
        << broker.sim.StdErr().constData();
    const QSet<QString> brokers{QStringLiteral("3"),  QStringLiteral("8"),   QStringLiteral("27"), QStringLiteral("40"),
                                QStringLiteral("72"), QStringLiteral("85"),  QStringLiteral("114"),
                                QStringLiteral("120"), QStringLiteral("127"), QStringLiteral("147")};
    std::vector<std::pair<QString, QString>> before;
    for (bool ask : {false, true})
        for (const CBidAskRow* line : book.Side(ask)) before.emplace_back(line->m_strMaker, line->m_strTime);
    // Wait for changes to reach several places.
    const auto changes = [&] {
        int changed = 0;
        size_t i = 0;
        for (bool ask : {false, true})
            for (const CBidAskRow* line : book.Side(ask))
                if (i < before.size() && before[i++] != std::make_pair(line->m_strMaker, line->m_strTime)) ++changed;
        return changed;
    };
    ASSERT_TRUE(WaitFor([&] { return changes() >= 4; }, 15000)) << broker.sim.StdErr().constData();
    for (bool ask : {false, true}) {
        ASSERT_EQ(book.Side(ask).size(), 15u);
        for (const CBidAskRow* line : book.Side(ask)) {
            EXPECT_TRUE(brokers.contains(line->m_strMaker)) << ask << " " << line->m_strMaker.toStdString();
            EXPECT_EQ(line->m_strSource, QStringLiteral("BMFB"));
        }
    }
}

} // namespace

namespace {

#if ORVIX_PICTURES
// Pictures of the window with a live book at its real size in English and Chinese, to look at:
// written to the folder named by ORVIX_SCREENSHOT_DIR, skipped without it.
class LevelTwoSimPicture : public SimPictures<LevelTwoSim> {};

TEST_P(LevelTwoSimPicture, TheWindowWithALiveBook)
{
    ASSERT_NO_FATAL_FAILURE(StartInLanguage());
    if (IsSkipped()) return;
    CLevelTwoFrame* l2 = Open();
    ASSERT_NE(l2, nullptr);
    l2->ShowControlBar(&l2->ExQuoteBar(), true);
    l2->GetView()->ChangeSymbol(QStringLiteral("IBM"));
    ASSERT_TRUE(WaitFor(
        [&] { return l2->GetView()->Book().Bids().size() >= 10 && l2->GetView()->QuoteRow()->m_pQuote; }, 15000));
    l2->SetStatusText(QStringLiteral("Bought 100 IBM @ 194.62"), RGB(88, 184, 254));
    PumpEvents(400);
    l2->OnTick125ms(); // lines dealt to the grids as they stand now
    const QString path =
        dir + (GetParam() ? QStringLiteral("/l2-window-chi.png") : QStringLiteral("/l2-window-eng.png"));
    EXPECT_TRUE(l2->GetMainWindow()->grab().save(path));
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelTwoSimPicture, testing::Bool(), LanguageCase);
#endif

} // namespace
