// The futures ladder as a trader tries it at orvix-sim, in English and in Chinese: it opens on the
// market and follows it off its rows, its row menu offers its items, digits typed into the price box
// stay there, the book layout's quote fields agree with the panels' top rows, a position change
// resets the quantity as the settings say, orders are the same bytes in both languages, and it is
// looked at at its real size.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "DomeSimStart.h"
#include "controls/ComboTree.h"
#include "controls/GridCtrl.h"
#include "core/global/DisplayTexts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "platformgui/Menu.h"
#include "windows/futures/DomeBook.h"
#include "windows/futures/DomeBookIds.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomePriceWords.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"
#include "windows/futures/FuturesFamily.h"

namespace {

using namespace DomeWindowIds;

class DomeTrial : public FuturesSimTest {
protected:
    void Start(int quoteRate, bool ladder = true)
    {
        ASSERT_NO_FATAL_FAILURE(StartFutures(ladder ? " ladder" : "", quoteRate));
        if (IsSkipped()) return;
        CBaseCache& cache = Global().GetCache();
        Global().m_pSettingsStore->m_FoeLeftClick = 1;
        Global().m_pSettingsStore->m_FoeAfterAction = 2;
        SetUnattendedMessageBoxes([this](const QString&, const QString& text) { boxes.append(text); });
        for (const auto& [symbol, item] : cache.m_futuresSymbols)
            if (symbol.startsWith(u"ES") && symbol.size() == 4) es = symbol;
        ASSERT_FALSE(es.isEmpty());
    }
    void TearDown() override
    {
        SetUnattendedMessageBoxes({});
        LoadTestLanguage(false);
        SimAppTest::TearDown();
    }
    CDomeFrame* Open()
    {
        Global().OpenDomeWindow(es);
        CDomeFrame* found = nullptr;
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* d = dynamic_cast<CDomeFrame*>(f)) found = d;
        return found;
    }
    // Start(quoteRate, ladder), then the window opened: null when the start was skipped or a step failed,
    // the failure recorded.
    CDomeFrame* StartAndOpenLadder(int quoteRate, bool ladder = true)
    {
        return StartAndOpen([&] { Start(quoteRate, ladder); }, [&] { return Open(); });
    }
    // A window opened in the language, once its book is in.
    void OpenIn(bool chinese, CDomeFrame*& dome)
    {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        dome = Open();
        ASSERT_NE(dome, nullptr);
        CDomeView* view = dome->View();
        const CDomeLadder& ladder = view->Ladder();
        ASSERT_TRUE(WaitFor(
            [&] {
                return view->IsBookLayout() ? !view->Book().Lines(true).empty()
                                            : ladder.BestBidRow() > 0 && ladder.BestAskRow() > 0;
            },
            10000));
    }
    // Holds the contract's market at orvix-sim (dollars).
    bool Hold(double bid, double ask, double last)
    {
        return broker.sim.Command(QStringLiteral("quote %1 %2 %3 %4")
                                      .arg(es)
                                      .arg(bid, 0, 'f', 2)
                                      .arg(ask, 0, 'f', 2)
                                      .arg(last, 0, 'f', 2)
                                      .toUtf8());
    }
    static bool HasRow(const CDomeLadder& ladder, double price)
    {
        return ladder.FindPriceRow(ladder.Scaled(price)) > 0;
    }
    int WorkingOrders() const { return WorkingFuturesOrders(es); }

    QStringList boxes;
    QString es;
};

TEST_F(DomeTrial, TheLadderOpensOnTheMarketAndFollowsItOffItsRows)
{
    ASSERT_NO_FATAL_FAILURE(Start(20));
    if (IsSkipped()) return;
    // A market far from the contract's close when the window opens: the rows are around it.
    ASSERT_TRUE(Hold(65.75, 66.25, 66.00));
    CDomeFrame* dome = Open();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    const CDomeLadder& ladder = view->Ladder();
    ASSERT_TRUE(WaitFor([&] { return ladder.BestBidRow() > 0 && ladder.BestAskRow() > 0; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(HasRow(ladder, 66.00));
    EXPECT_DOUBLE_EQ(ladder.Unscaled(ladder.RowPrice(ladder.BestBidRow())), 65.75);
    // The market walks off the rows: the ladder follows it, and its sizes show there.
    ASSERT_TRUE(Hold(55.75, 56.25, 56.00));
    ASSERT_TRUE(WaitFor([&] { return HasRow(ladder, 56.00) && ladder.BestBidRow() > 0; }, 10000))
        << ladder.Unscaled(ladder.RowPrice(1));
    ASSERT_TRUE(WaitFor([&] { return ladder.Unscaled(ladder.RowPrice(ladder.BestBidRow())) == 55.75; }, 10000));
    EXPECT_FALSE(HasRow(ladder, 66.00)); // made anew around the market, no gap of rows
    for (int r = 2; r < ladder.RowCount(); ++r)
        ASSERT_EQ(ladder.RowPrice(r - 1) - ladder.RowPrice(r), ladder.ScaledTick()) << r;
    // The last trade's row is in sight.
    const int lastRow = ladder.FindPriceRow(ladder.Scaled(56.00));
    EXPECT_NEAR(lastRow - ladder.TopRow(), view->VisibleRows() / 2, 2);
}

TEST_F(DomeTrial, TheRowMenuOffersItsItemsAndTheOpenCellsOrders)
{
    CDomeFrame* dome = StartAndOpenLadder(0);
    if (!dome) return;
    CDomeView* view = dome->View();
    const CDomeLadder& ladder = view->Ladder();
    ASSERT_TRUE(WaitFor([&] { return ladder.BestBidRow() > 0 && ladder.BestBidRow() + 4 < ladder.RowCount(); }, 10000));
    const int row = ladder.BestBidRow() + 3;
    // The menu as it opens: every item the row offers is enabled, Cancel and Change only over an
    // Open cell with orders.
    const auto shown = [&](int col) {
        QMap<QString, bool> items;
        OnNextPopupMenu([&items](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) items[action->text()] = action->isEnabled();
            menu->close();
        });
        view->OnGridRightClick(row, col, view->Grid()->GetWidget()->mapToGlobal(QPoint(20, 20)));
        return items;
    };
    const QString price = view->RowPriceText(row);
    const int openCol = view->Settings().LadderColumnOf(CDomeSettings::Open);
    const QMap<QString, bool> bid = shown(view->Settings().LadderColumnOf(CDomeSettings::Bid));
    ASSERT_EQ(bid.size(), 9) << QStringList(bid.keys()).join(u'|').toStdString();
    for (const QString& item :
         {QStringLiteral("Sell @ %1").arg(price), QStringLiteral("Sell @ %1 STP").arg(price),
          QStringLiteral("Sell @ MKT"), QStringLiteral("Buy @ %1").arg(price),
          QStringLiteral("Buy @ %1 STP").arg(price), QStringLiteral("Buy @ MKT"), QStringLiteral("Cancel All")})
        EXPECT_TRUE(bid.value(item, false)) << item.toStdString();
    EXPECT_FALSE(bid.value(QStringLiteral("Cancel"), true));
    EXPECT_FALSE(bid.value(QStringLiteral("Change"), true));
    // An order in the row's Open cell: Cancel and Change there.
    view->SelectQtyButton(5);
    ASSERT_TRUE(view->PlaceOrder(QStringLiteral("BUY"), price, false)) << boxes.join(u'|').toStdString();
    ASSERT_TRUE(WaitFor([&] { return ladder.CellOrders(row).size() == 1; }, 10000));
    const QMap<QString, bool> open = shown(openCol);
    EXPECT_TRUE(open.value(QStringLiteral("Cancel"), false));
    EXPECT_TRUE(open.value(QStringLiteral("Change"), false));
    EXPECT_TRUE(open.value(QStringLiteral("Buy @ %1").arg(price), false));
}

TEST_F(DomeTrial, DigitsTypedIntoThePriceBoxStayThereInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(Start(20));
    if (IsSkipped()) return;
    for (bool chinese : {false, true}) {
        CDomeFrame* dome = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenIn(chinese, dome));
        CDomeView* view = dome->View();
        QLineEdit* line = view->PriceField().GetLineEdit();
        ASSERT_NE(line, nullptr);
        // Clicked into, as the trader does, then typed while the market streams.
        const QPoint at(5, line->height() / 2);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), QPointF(line->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(line, &e);
        }
        view->PriceBox().GetWidget()->setFocus(Qt::MouseFocusReason);
        PumpEvents(100);
        for (QChar c : QStringLiteral("66.25")) {
            QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : line, &press);
            QKeyEvent release(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : line, &release);
            PumpEvents(120); // ticks, quotes and levels in between
        }
        EXPECT_EQ(view->PriceField().GetWindowText(), "66.25") << chinese;
#if ORVIX_PICTURES
        PumpEvents(200);
        if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR");
            !dir.isEmpty() && QDir().mkpath(QString::fromLocal8Bit(dir)))
            dome->GetWidget()->window()->grab().save(QDir(QString::fromLocal8Bit(dir))
                                                         .filePath(chinese
                                                                       ? QStringLiteral("dome-price-typed-chi.png")
                                                                       : QStringLiteral("dome-price-typed-eng.png")));
#endif
        dome->SendMessage(WM_CLOSE);
        PumpEvents(100);
    }
}

TEST_F(DomeTrial, TheBookLayoutsQuoteFieldsAgreeWithThePanelsTopRows)
{
    CDomeFrame* dome = StartAndOpenLadder(0, false);
    if (!dome) return;
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->IsBookLayout());
    ASSERT_TRUE(WaitFor([&] { return !view->Book().Lines(true).empty(); }, 10000));
    const auto field = [&](UINT id) { return ParsePriceText(view->GetDlgItem(id)->GetWindowText()); };
    const auto top = [&](bool bid) {
        const auto& lines = view->Book().Lines(bid);
        return lines.empty() ? 0.0 : lines.front()->m_nPrice / 100.0;
    };
    // The market moves (one quote of the contract): both feeds carry the move.
    for (double bid : {70.00, 71.50}) {
        ASSERT_TRUE(Hold(bid, bid + 0.50, bid + 0.25));
        ASSERT_TRUE(WaitFor(
            [&] {
                return field(DomeBookIds::IdcDomeBidField) == bid && field(DomeBookIds::IdcDomeAskField) == bid + 0.50;
            },
            10000))
            << view->GetDlgItem(DomeBookIds::IdcDomeBidField)->GetWindowText().toStdString();
        ASSERT_TRUE(WaitFor([&] { return top(true) == bid && top(false) == bid + 0.50; }, 10000)) << top(true);
    }
}

TEST_F(DomeTrial, APositionChangeResetsTheQuantityAsPosChgSays)
{
    CDomeFrame* dome = StartAndOpenLadder(0);
    if (!dome) return;
    CDomeView* view = dome->View();
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000));
    view->SelectQtyButton(5); // 1 lot
    const struct {
        int posChg;
        QString after; // the quantity box after the fill
    } cases[] = {{0, QStringLiteral("1")}, {1, QStringLiteral("2")}};
    int position = 0;
    for (const auto& c : cases) {
        Global().m_pSettingsStore->m_FoePosChg = c.posChg;
        view->QtyField().SetWindowText(QStringLiteral("2"));
        ASSERT_TRUE(view->PlaceOrder(QStringLiteral("BUY"), QStringLiteral("MKT"), false))
            << boxes.join(u'|').toStdString();
        position += 2;
        ASSERT_TRUE(
            WaitFor([&] { return view->GetDlgItem(IdcDomePos)->GetWindowText() == QString::number(position); }, 10000));
        PumpEvents(50);
        EXPECT_EQ(view->QtyField().GetWindowText(), c.after) << c.posChg;
    }
}

// The position bar of a contract sold and bought at held prices: the averages per point as filled,
// the profit and loss in dollars, realised and unrealised (the short left marked at the last, held at
// the ask), negatives in parentheses: sold 2 at the bid, bought 1 at the ask. ES (50 a point): realised
// 1 x (77.25 - 77.50) x 50 = -12.50, unrealised -1 x 77.50 x 50 + 77.25 x 50 = -12.50, P/L (25.00);
// CL (1,000 a point, more than a quote's multiplier byte holds): realised 1 x (70.00 - 70.05) x 1,000
// = -50.00, unrealised -50.00, P/L (100.00).
TEST_F(DomeTrial, ThePositionBarShowsTheAveragesAsFilledAndTheDollarsRealised)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    if (IsSkipped()) return;
    const struct {
        const char* root;
        double bid, ask;
        const char* pnl;
    } contracts[] = {{"ES", 77.25, 77.50, "(25.00)"}, {"CL", 70.00, 70.05, "(100.00)"}};
    for (const auto& c : contracts) {
        SCOPED_TRACE(c.root);
        es.clear();
        for (const auto& [symbol, item] : Global().GetCache().m_futuresSymbols)
            if (symbol.startsWith(QLatin1String(c.root)) && symbol.size() == 4) es = symbol;
        ASSERT_FALSE(es.isEmpty());
        ASSERT_TRUE(Hold(c.bid, c.ask, c.ask));
        CDomeFrame* dome = Open();
        ASSERT_NE(dome, nullptr);
        CDomeView* view = dome->View();
        ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000));
        const struct {
            const char* side;
            int qty;
            const char* position;
        } steps[] = {{"SELL", 2, "(2)"}, {"BUY", 1, "(1)"}};
        for (const auto& step : steps) {
            view->QtyField().SetWindowText(QString::number(step.qty));
            ASSERT_TRUE(view->PlaceOrder(QLatin1String(step.side), QStringLiteral("MKT"), false))
                << boxes.join(u'|').toStdString();
            ASSERT_TRUE(WaitFor(
                [&] { return view->GetDlgItem(IdcDomePos)->GetWindowText() == QLatin1String(step.position); }, 10000))
                << step.side << ' ' << view->GetDlgItem(IdcDomePos)->GetWindowText().toStdString();
        }
        EXPECT_EQ(view->GetDlgItem(IdcDomeBought)->GetWindowText(), QStringLiteral("1"));
        EXPECT_EQ(view->GetDlgItem(IdcDomeSold)->GetWindowText(), QStringLiteral("2"));
        EXPECT_EQ(view->GetDlgItem(DomeBarIds::IdcDomeBoughtAvg)->GetWindowText().toDouble(), c.ask);
        EXPECT_EQ(view->GetDlgItem(DomeBarIds::IdcDomeSoldAvg)->GetWindowText().toDouble(), c.bid);
        ASSERT_TRUE(WaitFor(
            [&] {
                Global().GetCache().RebuildAccountTotals(); // the main window's timer does it every 2 s
                return view->GetDlgItem(IdcDomePnl)->GetWindowText() == QLatin1String(c.pnl);
            },
            5000))
            << view->GetDlgItem(IdcDomePnl)->GetWindowText().toStdString();
#if ORVIX_PICTURES
        if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
            for (bool chinese : {false, true}) {
                CDomeFrame* shown = nullptr;
                ASSERT_NO_FATAL_FAILURE(OpenIn(chinese, shown));
                shown->View()->ShowPosition(QStringLiteral("DEMO1"));
                PumpEvents(300);
                shown->GetWidget()->window()->grab().save(
                    QDir(QString::fromLocal8Bit(dir))
                        .filePath(QStringLiteral("dome-position-%1-%2.png")
                                      .arg(QLatin1String(c.root), chinese ? QStringLiteral("chi") : QStringLiteral("eng"))));
            }
        ASSERT_TRUE(LoadTestLanguage(false));
#endif
    }
}

TEST_F(DomeTrial, ThePickedContractsTreePathIsSavedAndSelectedAtTheRestore)
{
    CDomeFrame* dome = StartAndOpenLadder(0);
    if (!dome) return;
    CDomeView* view = dome->View();
    ComboTree* tree = view->ContractTree();
    ASSERT_NE(tree, nullptr);
    QString crude, path;
    for (const auto& [p, symbol] : Global().GetCache().m_futuresTreeTexts)
        if (symbol.startsWith(u"CL") && symbol.size() == 4 && tree->FindItem(p)) crude = symbol, path = p;
    ASSERT_FALSE(path.isEmpty());
    ASSERT_NE(tree->SelectPath(path), nullptr);
    view->OnContractPicked();
    ASSERT_EQ(dome->Symbol(), crude);
    EXPECT_EQ(dome->m_strTreePath, path);
    dome->SaveState(3);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Dome-3"), QStringLiteral("TreePath"), {}, Global().m_desktopFile), path);
    // A window restored from the section selects the saved path.
    dome->CloseWithoutSaving();
    PumpEvents(50);
    Global().OpenDomeWindow(QString(), QString(), QString(), 3);
    CDomeFrame* again = nullptr;
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* d = dynamic_cast<CDomeFrame*>(f)) again = d;
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitFor([&] { return again->Symbol() == crude; }, 10000)) << again->Symbol().toStdString();
    EXPECT_EQ(again->m_strTreePath, path);
    ComboTree* restored = again->View()->ContractTree();
    EXPECT_EQ(restored->GetCurrentPath(), path);
}

// What the order road gets from the ladder, as its bytes (the message before the road numbers it).
QByteArray DomeOrderBytes(COrderMsg& order)
{
    order.m_ClOrdId.clear();
    QByteArray bytes;
    order.Encode(bytes);
    return bytes;
}

TEST_F(DomeTrial, AnOrderSentInChineseIsTheSameBytesAsInEnglish)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_FoeDomeConfirm = true;
    // Each way a trader gives an order, with what the boxes show in the language of the run.
    struct Case {
        const char* name;
        std::function<void(CDomeView&)> act;
    };
    const auto typeBox = [](CDomeView& v, int index) {
        v.PriceTypeBox().SetCurSel(index);
        v.UpdateOrderBarStates();
    };
    const Case cases[] = {
        {"BUY at a price, no stop type",
         [&](CDomeView& v) {
             v.PriceField().SetWindowText(QStringLiteral("60.25"));
             v.UpdateOrderBarStates();
             typeBox(v, v.PriceTypeBox().FindStringExact(-1, DomePriceWords::NoTypeText()));
             v.OnSideButton(QStringLiteral("BUY"));
         }},
        {"SELL at the shown (Bid)",
         [&](CDomeView& v) {
             v.PriceBox().GetCombo().SetCurSel(1); // the list's second word, as shown
             v.UpdateOrderBarStates();
             v.PlaceOrder(QStringLiteral("SELL"), QString(), false);
         }},
        {"BUY stop limit",
         [&](CDomeView& v) {
             v.PriceField().SetWindowText(QStringLiteral("90.00"));
             v.UpdateOrderBarStates();
             typeBox(v, v.PriceTypeBox().FindStringExact(-1, ShownPriceWords(QStringLiteral("STP LMT"))));
             v.GetDlgItem(IdcDomeStopLimit)->SetWindowText(QStringLiteral("90.25"));
             v.PlaceOrder(QStringLiteral("BUY"), QString(), false);
         }},
        {"row menu: take at a stop",
         [&](CDomeView& v) {
             CMenu bar;
             ASSERT_TRUE(bar.LoadMenu(IdrDomeGridMenu));
             ASSERT_TRUE(v.PrepareRowMenu(v.Ladder().BestBidRow() + 2, v.Settings().LadderColumnOf(CDomeSettings::Bid),
                                          *bar.GetSubMenu(0)));
             v.PlaceFromRowMenu(true, true, false);
         }},
        {"row menu: join at the market", [&](CDomeView& v) { v.PlaceFromRowMenu(false, false, true); }},
        {"a click on an ask cell",
         [&](CDomeView& v) {
             v.OnGridClick(v.Ladder().BestAskRow(), v.Settings().LadderColumnOf(CDomeSettings::Ask));
         }},
    };
    std::map<std::string, QByteArray> english;
    for (bool chinese : {false, true}) {
        CDomeFrame* dome = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenIn(chinese, dome));
        CDomeView* view = dome->View();
        // The rows of the same prices in both runs.
        ASSERT_TRUE(Hold(60.00, 60.50, 60.25));
        ASSERT_TRUE(WaitFor(
            [&] { return view->Ladder().Unscaled(view->Ladder().RowPrice(view->Ladder().BestBidRow())) == 60.00; },
            10000));
        view->SelectQtyButton(5);
        for (const Case& c : cases) {
            QByteArray sent;
            view->m_confirm = [&sent](COrderMsg& order) {
                sent = DomeOrderBytes(order);
                return IDCANCEL; // nothing goes out
            };
            boxes.clear();
            PumpEvents(QApplication::doubleClickInterval() + 20);
            c.act(*view);
            ASSERT_FALSE(sent.isEmpty()) << c.name << ' ' << chinese << ' ' << boxes.join(u'|').toStdString();
            if (!chinese)
                english[c.name] = sent;
            else
                EXPECT_EQ(sent.toHex().toStdString(), english[c.name].toHex().toStdString()) << c.name;
        }
        dome->CloseWithoutSaving();
        PumpEvents(50);
    }
}

class DomeTrialLook : public DomeTrial, public ::testing::WithParamInterface<bool> {};

TEST_P(DomeTrialLook, LooksAtItsRealSizeInEnglishAndChinese)
{
    const bool ladderLayout = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(20, ladderLayout));
    if (IsSkipped()) return;
    for (bool chinese : {false, true}) {
        CDomeFrame* dome = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenIn(chinese, dome));
        CDomeView* view = dome->View();
        QWidget* top = dome->GetWidget()->window();
        // The title: the contract's description, then its symbol in brackets.
        const CQuoteInfo* quote = view->QuoteItem();
        ASSERT_NE(quote, nullptr);
        EXPECT_EQ(top->windowTitle(), QStringLiteral("%1 [%2]").arg(quote->m_CompanyName, es));
        // The price type box shows its "no stop" entry in the language shown.
        EXPECT_GE(view->PriceTypeBox().FindStringExact(-1, chinese ? QStringLiteral("无") : QStringLiteral("None")), 0);
        if (ladderLayout && !view->Settings().m_bShowHeader) view->ToggleHeaders();
        PumpEvents(300);
        if (const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty() && QDir().mkpath(dir))
            top->grab().save(
                dir +
                QStringLiteral("/dome-trial-%1-%2.png").arg(ladderLayout ? "ladder" : "book", chinese ? "chi" : "eng"));
        dome->CloseWithoutSaving();
        PumpEvents(50);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DomeTrialLook, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Ladder" : "Book"; });

} // namespace
