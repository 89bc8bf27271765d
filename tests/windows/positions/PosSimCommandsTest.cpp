// The Position Summary's requests against orvix-sim: an opening position created and a locate
// adjusted by a manager come back as position updates of the window's rows, a conversion
// flattens the opening position, and a close and a hot-key order go through the order checks
// to fills that move the row.
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <optional>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/ScopedCalendar.h"
#include "common/TestHooks.h"
#include "common/WindowSettingsRestore.h"
#include "common/TestWait.h"
#include "controls/JuxStatusBar.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/positions/PosLocateDlgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsFamily.h"
#include "tests/windows/positions/PosWindowTestUtil.h"

using namespace PosCommandsIds;
namespace PC = PosColumns;

namespace {

// The tests change the manager flag and a word of station rights in Global, which outlives a
// single test. The fixture notes both after the base class has set up and puts them back before
// the base class tears down, so that later tests start from the same rights.
class PosSimCommands : public PosSimAppTest {
protected:
    void SetUp() override
    {
        PosSimAppTest::SetUp();
        m_manager = Global().m_cmdInfo.m_bMgr;
        m_rights = Global().m_stationCfg.m_features[1];
    }
    void TearDown() override
    {
        Global().m_cmdInfo.m_bMgr = m_manager;
        Global().m_stationCfg.m_features[1] = m_rights;
        PosSimAppTest::TearDown();
    }
    static void ManagerWithRight()
    {
        Global().m_cmdInfo.m_bMgr = true;
        // The bit is added to the word, so the station's other rights stay as they were.
        Global().m_stationCfg.m_features[1] |= 0x8;
    }

    bool m_manager = false;
    quint32 m_rights = 0;
};

TEST_F(PosSimCommands, OpeningPositionLocateAndConversionComeBackAsPositionUpdates)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ManagerWithRight();

    // Create: the account, symbol, position and price typed, by keyboard.
    ModalScript script;
    // The keystrokes are queued before EditOpeningPosition is called, because that call opens the
    // dialog and the script has to be waiting for it. The fields are reached by Tab in their
    // order, so a change of the tab order breaks this step.
    script.Then([&](const Modal& m) {
        PosTypeText(m.widget, QStringLiteral("DEMO1"));
        KeyTo(m.widget, Qt::Key_Tab);
        PosTypeText(m.widget, QStringLiteral("aapl")); // the symbol field swaps the typed case
        KeyTo(m.widget, Qt::Key_Tab); // the instrument stays "Equity"
        KeyTo(m.widget, Qt::Key_Tab);
        PosTypeText(m.widget, QStringLiteral("500"));
        KeyTo(m.widget, Qt::Key_Tab);
        PosTypeText(m.widget, QStringLiteral("150.25"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_TRUE(v->EditOpeningPosition(true));
    EXPECT_TRUE(script.Done());
    // The call's result comes before the server's answer. The row shows 500 only when the position
    // update has arrived, hence the wait.
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "AAPL", PC::OpgPos) == QLatin1String("500"); }, 10000))
        << Cell(v, "AAPL", PC::OpgPos).toStdString() << broker.sim.StdErr().constData();
    // Nothing was traded, so the current position equals the opening one.
    EXPECT_EQ(Cell(v, "AAPL", PC::Pos), "500");
    // The message is waited for separately, since the row may already be updated when the status
    // bar is not.
    ASSERT_TRUE(WaitFor([&] { return w->StatusBar()->GetPaneText(0) == QLatin1String("Opening position adjusted successfully"); }, 5000));

    // Adjust the locate of the row.
    v->SelectOnlyIndex(Index(v, "AAPL"));
    // The same script takes a further step for the second dialog, and Done is asked again after it
    // has run.
    script.Then([&](const Modal& m) {
        PosTypeText(m.widget, QStringLiteral("1200")); // the located quantity has the focus, selected
        KeyTo(m.widget, Qt::Key_Tab);
        PosTypeText(m.widget, QStringLiteral("GSCO"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_TRUE(v->EditLocate(false));
    EXPECT_TRUE(script.Done());
    const CPositionRow* row = v->RowAt(Index(v, "AAPL"));
    ASSERT_NE(row, nullptr);
    // m_position is read anew at each poll and checked for null, so the wait holds while the
    // update is still on its way.
    ASSERT_TRUE(WaitFor([&] { return row->m_position && row->m_position->m_Locate == 1200; }, 10000));
    EXPECT_EQ(row->m_position->m_LocateBroker, "GSCO");
    ASSERT_TRUE(WaitFor([&] { return w->StatusBar()->GetPaneText(0) == QLatin1String("Locate adjusted successfully"); }, 5000));

    // The conversion: the opening position goes to 0 at the server.
    v->SelectOnlyIndex(Index(v, "AAPL"));
    // No row is passed: the conversion works on the selection, and the one selected row gives a
    // count of 1.
    EXPECT_EQ(v->ConvertSelected(), 1);
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "AAPL", PC::OpgPos) == QLatin1String("0"); }, 10000))
        << Cell(v, "AAPL", PC::OpgPos).toStdString();
}

// One position is worked down step by step, 300 to 200 to 100 to 50. Each step waits for its fill,
// because the next one computes from the position then held.
TEST_F(PosSimCommands, CloseAndHotKeyOrdersGoThroughTheChecksToFills)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    Send("IBM", 'B', 300, "PC-1");
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "IBM", PC::Pos) == QLatin1String("300"); }, 10000));
    // The quote reaches the row apart from the position, so a row that already shows 300 may still
    // have no quote record.
    ASSERT_TRUE(WaitFor([&] {
        const CPositionRow* r = v->RowAt(Index(v, "IBM"));
        return r && r->m_quote;
    }, 10000)) << "the row's quote record";
    ASSERT_TRUE(WaitFor([&] { return !Cell(v, "IBM", PC::Last).isEmpty() && !Cell(v, "IBM", PC::Bid).isEmpty(); }, 10000))
        << "the quote's trade and bid fields, the station being entitled to its market";

    // A hot key sells 100 of the selected row.
    v->SelectOnlyIndex(Index(v, "IBM"));
    CHotKeyRow key = OrderHotKey(2, 100, QStringLiteral("MKT"), QStringLiteral("NSDQ"), QStringLiteral("Current"));
    {
        QString box; // a refusal would say why
        ModalScript refusal;
        // No box is expected. The step is there so that a refusal would be answered instead of
        // holding up the test, and its text then goes into the failure message. The inner block
        // ends the script before the next one is set up.
        refusal.ThenAnswer(box, IDOK);
        EXPECT_TRUE(v->SendHotKeyOrder(&key, QString())) << box.toStdString();
    }
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "IBM", PC::Pos) == QLatin1String("200"); }, 10000))
        << Cell(v, "IBM", PC::Pos).toStdString();

    // Repeated twice with the station's repeat right: asked once, two orders, each checked.
    const quint32 features0 = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= 1u << 25;
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    store->m_HkRepeatBox = true;
    key.Quantity = 50;
    key.RepeatCount = 2;
    QStringList asked;
    ModalScript script;
    // The questions are collected in a list, so comparing it with a list of one text also proves
    // that the question came only once for both orders.
    script.ThenAnswer(asked, IDYES);
    v->SelectOnlyIndex(Index(v, "IBM"));
    EXPECT_TRUE(v->SendHotKeyOrder(&key, QString()));
    Global().m_stationCfg.m_features[0] = features0;
    EXPECT_EQ(asked, QStringList{QStringLiteral("Are you sure you want to send this order 2 times?")});
    // Two orders of 50 bring the position from 200 to 100; 150 would mean that only one of them
    // was filled.
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "IBM", PC::Pos) == QLatin1String("100"); }, 10000))
        << Cell(v, "IBM", PC::Pos).toStdString();

    // Selected @ MKT (50%) without the question: the cache's closing order of half.
    store->m_MultiCoverConfirm = false;
    v->SelectOnlyIndex(Index(v, "IBM"));
    // Half of the 100 still held is sold by a single order, which leaves 50.
    EXPECT_EQ(v->RunCloseCommand(IdcPsSelMkt50), 1);
    ASSERT_TRUE(WaitFor([&] { return Cell(v, "IBM", PC::Pos) == QLatin1String("50"); }, 10000))
        << Cell(v, "IBM", PC::Pos).toStdString();
}

// An exercise books, through the broker, the sale of the contracts at 0 and the shares at the
// strike, both as exercise trades; a manager's carry the origin station, a trader's the login.
TEST_F(PosSimCommands, AnExerciseBooksTheContractsAndTheSharesAtTheStrike)
{
    // The calendar is set before the simulator starts, since its options are handed to the
    // simulator on the start line below.
    const ScopedCalendar calendar(QDate(2026, 12, 29)); // the January 2027 series is listed
    RegisterPositionsFamily(app);
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", QStringList{"--quote-rate", "0"} + calendar.SimOptions()));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
    CPositionSummaryFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    const char* option = "IBM 270115C120";
    ASSERT_TRUE(broker.sim.Command("quote IBM 270115C120 5.00 5.20 5.10"));
    Send(option, 'B', 4, "EX-1", 'O');
    ASSERT_TRUE(WaitFor([&] { return Cell(v, option, PC::Pos) == QLatin1String("4"); }, 10000))
        << broker.sim.StdErr().constData();
    // The shares are to be booked at the strike, so the test waits until the quote record carries
    // 120 and not merely until a record exists.
    ASSERT_TRUE(WaitFor([&] {
        const CPositionRow* r = v->RowAt(Index(v, option));
        return r && r->m_quote && r->m_quote->m_StrikePrice == 120;
    }, 10000)) << "the row's quote record";

    auto& cmd = Global().m_cmdInfo;
    // Puts the three values back however the test ends, including an ASSERT that returns from the
    // middle of the loop.
    const RestoreOnExit restore(cmd.m_bMgr, cmd.m_strOriginPid, Global().m_stationCfg.m_features[1]);
    Global().m_stationCfg.m_features[1] |= 0x10; // the exercise right
    const QString login = cmd.m_strPid;
    // The cases run one after the other on the same position, so the expected quantities build up:
    // 4 - 1 = 3 contracts and 100 shares, then 3 - 2 = 1 contract and 100 + 200 = 300 shares. They
    // cannot be reordered without new numbers.
    const struct {
        const char* name;
        bool manager;
        const char* originPid;
        QString origin; // what the broker hears
        int optionsLeft, sharesHeld;
    } cases[] = {
        {"a trader whose command line names an origin", false, "MGR7", login, 3, 100},
        {"a manager", true, "MGR7", QStringLiteral("MGR7"), 1, 300},
    };
    // Lives outside the loop because it changes between the cases: 1 contract is exercised first,
    // 2 the second time.
    int contracts = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cmd.m_bMgr = c.manager;
        cmd.m_strOriginPid = QLatin1String(c.originPid);
        v->SelectOnlyIndex(Index(v, option));
        ASSERT_TRUE(v->CanExercise());
        ModalScript script;
        // The step reads contracts by reference while ExerciseOption is running, which is before
        // the end of the loop body changes the number.
        script.Then([&](const Modal& m) {
            PosTypeText(m.widget, QString::number(contracts));
            KeyTo(m.widget, Qt::Key_Return);
        });
        ASSERT_TRUE(v->ExerciseOption());
        EXPECT_TRUE(script.Done());
        // Waits for the simulator to log the trade and returns its destination, or an empty text
        // after ten seconds. The pattern asks for at least one character after "dest", so a trade
        // without a destination does not match either.
        const auto heard = [&](char side, const QString& sym) {
            // The symbol and the origin are escaped to be matched as plain text. The origin in the
            // pattern ties the line to the current case: a trader must appear under the login
            // although the command line names another origin.
            const QRegularExpression line(
                QStringLiteral("trade add %1 %2 of DEMO origin %3 dest (\\S+)\\n")
                    .arg(QChar::fromLatin1(side), QRegularExpression::escape(sym), QRegularExpression::escape(c.origin)));
            QString dest;
            WaitFor([&] {
                const auto match = line.match(QString::fromLocal8Bit(broker.sim.StdErr()));
                if (match.hasMatch()) dest = match.captured(1);
                return match.hasMatch();
            }, 10000);
            return dest;
        };
        EXPECT_FALSE(heard('S', QLatin1String(option)).isEmpty()) << broker.sim.StdErr().constData();
        EXPECT_FALSE(heard('B', QStringLiteral("IBM")).isEmpty()) << "a destination, never none";
        const auto held = [](const char* sym, char instrument) {
            const CPositionItemEx* p = Global().GetCache().FindPosition(u"DEMO1", QString::fromLatin1(sym), instrument);
            // A missing position gives -1, which none of the expected quantities equals, so the
            // wait below goes on instead of taking it for 0.
            return p ? p->m_position : -1;
        };
        ASSERT_TRUE(WaitFor([&] { return held(option, 'O') == c.optionsLeft && held("IBM", 'E') == c.sharesHeld; },
                            10000))
            << held(option, 'O') << " " << held("IBM", 'E') << broker.sim.StdErr().constData();
        contracts = 2;
    }
    // The booked trades: the contracts at 0, the shares at the strike, both exercises.
    int options = 0, shares = 0;
    for (const char instrument : {'O', 'E'})
        if (const CBaseCache::CTradeMap* map = Global().GetCache().GetTradeMap(instrument))
            for (const auto& [id, t] : *map) {
                // Leaves out trades from other sources, such as the purchase of the 4 contracts at
                // the start, whose side would fail the checks below.
                if (!t || t->m_Source != 'H') continue;
                if (instrument == 'O') {
                    ++options;
                    EXPECT_EQ(t->m_Side, 'S');
                    EXPECT_EQ(t->m_ExecPrice, 0);
                    EXPECT_EQ(t->m_OpenClose, 'C');
                } else {
                    ++shares;
                    EXPECT_EQ(t->m_Sym, "IBM");
                    EXPECT_EQ(t->m_Side, 'B');
                    EXPECT_EQ(t->m_ExecPrice, 120);
                    // Each contract turns into 100 shares, so the two trades are for 100 and 200.
                    EXPECT_EQ(t->m_Qty % 100, 0);
                }
                EXPECT_EQ(t->m_PriceType, 5);
                EXPECT_NE(t->m_TradeFlags & 0x1000, 0);
            }
    // These count trades and not contracts: two exercises make two option trades, although 3
    // contracts were exercised in all.
    EXPECT_EQ(options, 2);
    EXPECT_EQ(shares, 2);
}

} // namespace
