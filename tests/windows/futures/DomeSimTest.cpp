// The futures ladder window against orvix-sim: it shows a contract's levels around the last price,
// follows the moving book, re-centres, trades with a click through the order checks, shows the
// working order in its Open column and cancels it from there, and is driven from the keyboard.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/PictureBuild.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "DomeSimStart.h"
#include "controls/ComboTree.h"
#include "controls/GridCtrl.h"
#include "core/global/DisplayTexts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "protocol/framework/MsgTypes.h"
#include "core/trading/PositionItemEx.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "controls/NumpadDlg.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "core/cache/RecordForm.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/futures/DomeBookIds.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomeChangeDlg.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeSettingsDlg.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"
#include "windows/futures/FuturesFamily.h"
#include "common/WidgetKeys.h"
#include "common/WindowFrames.h"

namespace {

using namespace DomeWindowIds;

class DomeSim : public FuturesSimTest {
protected:
    // ladder: the station's futures order-entry flag (the price ladder, else the book panels);
    // bmf: the station trades the Brazilian futures market too.
    void Start(int quoteRate = 20, bool ladder = true, bool bmf = false)
    {
        QByteArray words;
        if (ladder) words += " ladder";
        if (bmf) words += " bmf";
        ASSERT_NO_FATAL_FAILURE(StartFutures(words, quoteRate));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        Global().m_pSettingsStore->m_FoeLeftClick = 1;
        Global().m_pSettingsStore->m_FoeMineCxl = true;
        Global().m_pSettingsStore->m_FoePriceRecenter = true;
        Global().m_pSettingsStore->m_FoeAfterAction = 2;
        SetUnattendedMessageBoxes([this](const QString&, const QString& text) { boxes.append(text); });
    }
    void TearDown() override
    {
        SetUnattendedMessageBoxes({});
        SimAppTest::TearDown();
    }
    QStringList boxes; // the texts of the message boxes the window showed
    // The texts of the report windows on the screen (the order road's refusals).
    static std::string Reports()
    {
        QStringList texts;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            for (QLabel* label : w->findChildren<QLabel*>())
                if (!label->text().isEmpty()) texts.append(label->text());
        }
        return texts.join(u'|').toStdString();
    }
    // The app on orvix-sim (no streaming) and a ladder on the index contract with its book in.
    void StartWithLadder()
    {
        ASSERT_NO_FATAL_FAILURE(Start(0));
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(OpenLadder());
        ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000)) << broker.sim.StdErr().constData();
    }
    // A ladder on the index contract (es) and its view.
    void OpenLadder()
    {
        es = Contract();
        ASSERT_FALSE(es.isEmpty());
        dome = Open(es);
        ASSERT_NE(dome, nullptr);
        view = dome->View();
    }
    // The last ladder open other than first; first when there is no other.
    static CDomeFrame* OtherLadder(CDomeFrame* first)
    {
        CDomeFrame* other = first;
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* d = dynamic_cast<CDomeFrame*>(f); d && d != first) other = d;
        return other;
    }
    // The ladder first at its real size in English, then a second one on symbol in Chinese once ready (after
    // prepare): each picture at least minWidth wide and 400 high, saved as NAME-eng.png and NAME-chi.png.
    static void PicturesInBothLanguages(CDomeFrame* first, const QString& symbol, const char* name, int pump,
                                        const std::function<bool(CDomeFrame&)>& ready,
                                        const std::function<void(CDomeFrame&)>& prepare = {}, int minWidth = 0)
    {
        InEachLanguage([&](bool chinese, [[maybe_unused]] const QString& lang) {
            CDomeFrame* shown = first;
            if (chinese) {
                Open(symbol);
                shown = OtherLadder(first);
                if (prepare) prepare(*shown);
                ASSERT_TRUE(WaitFor([&] { return ready(*shown); }, 10000));
            }
            PumpEvents(pump);
            QWidget* window = shown->GetWidget()->window();
            const QSize shot = window->grab().size();
            if (minWidth) {
                EXPECT_GE(shot.width(), minWidth);
            }
            EXPECT_GE(shot.height(), 400);
#if ORVIX_PICTURES
            if (!PictureDir().isEmpty()) SavePicture(window, QStringLiteral("%1-%2").arg(QLatin1String(name), lang));
#endif
        });
    }
    QString es;
    CDomeFrame* dome = nullptr;
    CDomeView* view = nullptr;
    static QString Contract()
    {
        for (const auto& [symbol, item] : Global().GetCache().m_futuresSymbols)
            if (symbol.startsWith(u"ES") && symbol.size() == 4) return symbol;
        return {};
    }
    static CDomeFrame* Open(const QString& symbol)
    {
        Global().OpenDomeWindow(symbol);
        return FirstOpenFrame<CDomeFrame>();
    }
    static void Key(QWidget* target, int key, const QString& text = {})
    {
        KeyOnWidget(target, key, Qt::NoModifier, text);
    }
    static void Type(QWidget* target, const QString& text)
    {
        for (QChar c : text) Key(target, c.toUpper().unicode(), QString(c));
    }
    // The ladder row of a price, -1 without one.
    static int RowOf(CDomeView* view, double price)
    {
        return view->Ladder().FindPriceRow(view->Ladder().Scaled(price));
    }
    static int WorkingOrders(const QString& symbol) { return WorkingFuturesOrders(symbol); }
};

TEST_F(DomeSim, ShowsTheBookAroundTheLastPriceAndRecentres)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenLadder());
    EXPECT_EQ(dome->Symbol(), es);
    EXPECT_DOUBLE_EQ(view->Ladder().Tick(), 0.25);
    // The title names the contract once its quote came.
    EXPECT_TRUE(WaitFor([&] { return dome->GetWidget()->window()->windowTitle().contains(QStringLiteral("[%1]").arg(es)); }, 10000))
        << dome->GetWidget()->window()->windowTitle().toStdString();
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().Levels(true).size() == 10 && view->Ladder().Levels(false).size() == 10; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0 && view->Ladder().BestAskRow() > 0; }, 5000));
    // One row a tick, highest on top, the inside market in the middle of it.
    const CDomeLadder& ladder = view->Ladder();
    for (int r = 2; r < ladder.RowCount(); ++r) ASSERT_EQ(ladder.RowPrice(r - 1) - ladder.RowPrice(r), ladder.ScaledTick()) << r;
    EXPECT_LT(ladder.BestAskRow(), ladder.BestBidRow());
    EXPECT_EQ(view->Grid()->GetRowCount(), ladder.RowCount());
    // The book moves and the window repaints on its tick, not on every update.
    const int repaints = dome->m_nRepaints;
    PumpEvents(1200);
    EXPECT_GT(dome->m_nRepaints, repaints);
    EXPECT_LE(dome->m_nRepaints - repaints, 6);
    // A click on a Price cell re-centres around the last price.
    const CQuoteInfo* quote = view->QuoteItem();
    ASSERT_NE(quote, nullptr);
    view->OnGridClick(1, view->Settings().LadderColumnOf(CDomeSettings::Price));
    const int lastRow = RowOf(view, quote->m_LastPrice);
    // The click put the row's price into the order bar (the rows have moved since), which offers
    // the price types for it.
    EXPECT_GT(ParsePriceText(view->PriceField().GetWindowText()), 0);
    EXPECT_TRUE(view->PriceTypeBox().IsWindowEnabled());
    EXPECT_NEAR(lastRow - ladder.TopRow(), view->VisibleRows() / 2, 2);
    // The scroll buttons add a row a tick beyond the top (and the bottom) once it is in sight.
    view->Grid()->EnsureVisible(1, 1);
    const qint32 topPrice = ladder.RowPrice(1);
    view->SendMessage(WM_COMMAND, IdcDomeScrollUp, 0);
    EXPECT_EQ(ladder.RowPrice(1), topPrice + ladder.ScaledTick());
    view->Grid()->EnsureVisible(ladder.RowCount() - 1, 1);
    const qint32 bottomPrice = ladder.RowPrice(ladder.RowCount() - 1);
    view->ScrollRows(false);
    EXPECT_EQ(ladder.RowPrice(ladder.RowCount() - 1), bottomPrice - ladder.ScaledTick());
    view->RebuildLadder();
    // A taller window shows more rows.
    const int rowsBefore = ladder.RowCount();
    QWidget* top = dome->GetWidget()->window();
    const QSize real = top->size();
    top->resize(real.width(), real.height() + 150);
    PumpEvents(50);
    EXPECT_GT(ladder.RowCount(), rowsBefore);
    for (int r = 2; r < ladder.RowCount(); ++r) ASSERT_EQ(ladder.RowPrice(r - 1) - ladder.RowPrice(r), ladder.ScaledTick()) << r;
    top->resize(real);
    PumpEvents(50);
    // The window at its real size, in both languages.
    ASSERT_NO_FATAL_FAILURE(PicturesInBothLanguages(
        dome, es, "dome", 400, [](CDomeFrame& shown) { return shown.View()->Ladder().BestBidRow() > 0; }, {}, 300));
#if ORVIX_PICTURES
    // The unskinned build's ladder on the platform's palette, in both languages.
    if (!PictureDir().isEmpty()) {
        PictureBuild unskinned(true);
        InEachLanguage([&](bool, const QString& lang) {
            QList<CBaseFrame*> before = Global().m_allFrames;
            Open(es);
            CDomeFrame* light = nullptr;
            for (CBaseFrame* f : Global().m_allFrames)
                if (auto* d = dynamic_cast<CDomeFrame*>(f); d && !before.contains(f)) light = d;
            ASSERT_NE(light, nullptr);
            ASSERT_TRUE(WaitFor([&] { return light->View()->Ladder().BestBidRow() > 0; }, 10000));
            PumpEvents(400);
            SavePicture(light->GetWidget()->window(), QStringLiteral("dome-unskinned-") + lang);
        });
    }
#endif
}

TEST_F(DomeSim, AClickTradesThroughTheChecksAndTheOpenColumnCancels)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    ASSERT_EQ(view->GetAccountText(), "DEMO1");
    ASSERT_EQ(view->DestBox().GetWindowText(), "GLBX");
    // LeftClick 1: a click on the Bid column five ticks under the best bid sells there... so buy from
    // the Ask column at a price well below the market: a resting buy limit.
    const int row = view->Ladder().BestBidRow() + 5;
    ASSERT_TRUE(view->Ladder().IsDataRow(row));
    const double price = view->Ladder().Unscaled(view->Ladder().RowPrice(row));
    view->SelectQtyButton(5); // 1 lot
    view->OnGridClick(row, view->Settings().LadderColumnOf(CDomeSettings::AskTot));
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders(es) == 1; }, 10000)) << boxes.join(u'|').toStdString() << Reports();
    const COrderUpdateItem* order = Global().GetCache().GetOrderMap('F')->begin()->second;
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_DOUBLE_EQ(order->m_LmtPrice, price);
    EXPECT_EQ(order->m_Qty, 1);
    // The order stands in the Open column of its row.
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().CellOrders(row).size() == 1; }, 5000));
    // The change dialog moves it a tick lower (the station may change orders).
    Global().m_stationCfg.m_features[3] |= 0x40000000;
    const double lower = price - 0.25;
    int asked = 0;
    view->m_runChange = [&](CDomeChangeDlg& dlg) {
        ++asked;
        EXPECT_EQ(dlg.m_nQty, 1);
        EXPECT_EQ(dlg.m_strPrice, QString::number(price, 'f', 2));
        dlg.m_strPrice = QString::number(lower, 'f', 2);
        return IDOK;
    };
    view->ChangeCellOrders(row);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(WaitFor([&] { return order->m_LmtPrice == lower; }, 10000)) << Reports();
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().CellOrders(row + 1).size() == 1; }, 5000));
    EXPECT_TRUE(view->Ladder().CellOrders(row).empty());
    // Pressed on its Open cell and released on the next row's: moved there at once (Esc between
    // the two drops the drag).
    PumpEvents(1100);
    QWidget* viewport = view->Grid()->GetViewport();
    const int openCol = view->Settings().LadderColumnOf(CDomeSettings::Open);
    view->Grid()->EnsureVisible(row + 2, openCol);
    const QPoint from = view->Grid()->GetCellRect(row + 1, openCol).center();
    const QPoint to = view->Grid()->GetCellRect(row + 2, openCol).center();
    ASSERT_FALSE(view->Grid()->GetCellRect(row + 2, openCol).isEmpty());
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_TRUE(view->CancelGridDrag());
    EXPECT_FALSE(view->CancelGridDrag());
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
    ASSERT_TRUE(WaitFor([&] { return order->m_LmtPrice == lower - 0.25; }, 10000)) << Reports();
    EXPECT_EQ(order->m_Qty, 1);
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().CellOrders(row + 2).size() == 1; }, 5000));
    // A click on that Open cell cancels it (the road takes one action an order a second).
    PumpEvents(1100);
    // With MultiCxlConfirm on it asks first, also for one order, No being the default.
    Global().m_pSettingsStore->m_MultiCxlConfirm = true;
    boxes.clear();
    view->OnGridClick(row + 2, view->Settings().LadderColumnOf(CDomeSettings::Open));
    EXPECT_EQ(boxes, QStringList{"Are you sure you want to cancel all of the open orders for this cell?"});
    PumpEvents(300);
    EXPECT_EQ(WorkingOrders(es), 1);
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    view->OnGridClick(row + 2, view->Settings().LadderColumnOf(CDomeSettings::Open));
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders(es) == 0; }, 10000)) << Reports() << broker.sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return view->Ladder().CellOrders(row + 2).empty(); }, 5000));
}

// A stop order dragged from its Open cell to another row's stays a stop: only its price moves.
TEST_F(DomeSim, ADraggedStopOrderKeepsItsTypeAndQuantity)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    Global().m_stationCfg.m_features[3] |= 0x40000000; // the station may change orders
    const int row = view->Ladder().BestAskRow() - 5;
    ASSERT_TRUE(view->Ladder().IsDataRow(row) && view->Ladder().IsDataRow(row - 1));
    view->SelectQtyButton(5); // 1 lot
    ASSERT_TRUE(view->PlaceOrder(QStringLiteral("BUY"), view->RowPriceText(row), true)) << boxes.join(u'|').toStdString();
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().CellOrders(row).size() == 1; }, 10000)) << Reports();
    const COrderUpdateItem* order = view->Ladder().CellOrders(row).front();
    ASSERT_EQ(order->m_PriceType, PriceTypes::LmtStp);
    const double higher = view->Ladder().Unscaled(view->Ladder().RowPrice(row - 1));
    PumpEvents(1100); // the road takes one action an order a second
    view->MoveCellOrders(row, row - 1);
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().CellOrders(row - 1).size() == 1; }, 10000)) << Reports();
    const COrderUpdateItem* moved = view->Ladder().CellOrders(row - 1).front();
    EXPECT_EQ(moved->m_PriceType, PriceTypes::LmtStp);
    EXPECT_DOUBLE_EQ(moved->m_StpPrice, higher);
    EXPECT_EQ(moved->m_Qty, 1);
    PumpEvents(1100);
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    view->CancelCellOrders(row - 1);
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders(es) == 0; }, 10000)) << Reports();
}

// A trader with a desk account has two futures destinations, DESK and GLBX. Without a futures route of
// the trader's the ladder opens on the broker's first (GLBX), and every listed contract bought at its
// ask from the BUY button fills there. The status line shows the contract's own texts only: another
// contract starts with it empty; a stop order's text names its stop price.
TEST_F(DomeSim, EveryListedContractFillsAtTheDefaultRoute)
{
    ASSERT_NO_FATAL_FAILURE(StartFutures(" ladder accounts=DEMO1,DESK1", 0));
    if (IsSkipped()) return;
    SetUnattendedMessageBoxes([this](const QString&, const QString& text) { boxes.append(text); });
    CBaseCache& cache = Global().GetCache();
    EXPECT_EQ(cache.m_serverFuturesRoutes.value(0), "GLBX");
    QStringList contracts;
    for (const auto& [symbol, year] : cache.m_futuresYears)
        if (!IsFuturesSpreadSymbol(symbol)) contracts << symbol;
    ASSERT_GE(contracts.size(), 4);
    CDomeFrame* ladder = Open(contracts.front());
    ASSERT_NE(ladder, nullptr);
    CDomeView* v = ladder->View();
    for (const QString& sym : contracts) {
        SCOPED_TRACE(sym.toStdString());
        if (sym != contracts.front()) {
            ladder->LoadSymbol(sym, false, false);
            EXPECT_EQ(v->StatusBar().Text(), QString()) << "the last contract's text is gone";
        }
        ASSERT_EQ(ladder->Symbol(), sym);
        ASSERT_TRUE(WaitFor([&] { return v->Ladder().BestBidRow() > 0 && v->Ladder().Symbol() == sym; }, 10000))
            << broker.sim.StdErr().constData();
        EXPECT_GE(v->DestBox().FindStringExact(-1, QStringLiteral("DESK")), 0);
        ASSERT_EQ(v->DestBox().GetWindowText(), "GLBX");
        const CQuoteInfo* quote = cache.FindPositionQuote(sym, 'F');
        ASSERT_TRUE(quote && quote->m_AskPrice > 0);
        PumpEvents(50);
        v->AccountBox().SetWindowText(QStringLiteral("DEMO1"));
        v->QtyField().SetWindowText(QStringLiteral("1"));
        ASSERT_TRUE(v->PlaceOrder(QStringLiteral("BUY"), QString::number(quote->m_AskPrice, 'f', 2), false))
            << boxes.join(u'|').toStdString() << v->DestBox().GetWindowText().toStdString();
        ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", sym, 'F', false) == 1; }, 10000))
            << boxes.join(u'|').toStdString() << Reports() << broker.sim.StdErr().constData();
        EXPECT_TRUE(WaitFor([&] { return v->StatusBar().Text().contains(u' ' + sym + u' '); }, 5000))
            << v->StatusBar().Text().toStdString();
    }
    // A buy stop well above the market rests, its text with its stop price.
    const QString sym = contracts.back();
    const CQuoteInfo* quote = cache.FindPositionQuote(sym, 'F');
    ASSERT_NE(quote, nullptr);
    const QString stop = QString::number(quote->m_AskPrice + 2, 'f', 2);
    ASSERT_TRUE(v->PlaceOrder(QStringLiteral("BUY"), stop, true)) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(WaitFor([&] { return v->StatusBar().Text().contains(QStringLiteral("@ STP ") + stop); }, 5000))
        << v->StatusBar().Text().toStdString();
}

TEST_F(DomeSim, TheRowMenuTakesOnTheSideOfTheColumn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestAskRow() > 3; }, 10000));
    view->SelectQtyButton(5);
    const int row = view->Ladder().BestAskRow() - 3;
    const QString price = view->RowPriceText(row);
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IdrDomeGridMenu));
    CMenu* menu = bar.GetSubMenu(0);
    ASSERT_NE(menu, nullptr);
    // In a bid column the first items sell.
    ASSERT_TRUE(view->PrepareRowMenu(row, view->Settings().LadderColumnOf(CDomeSettings::Bid), *menu));
    EXPECT_EQ(menu->GetMenuString(CmdDomeTakeAt, MF_BYCOMMAND), QStringLiteral("Sell @ %1").arg(price));
    EXPECT_EQ(menu->GetMenuString(CmdDomeJoinMkt, MF_BYCOMMAND), "Buy @ MKT");
    EXPECT_EQ(menu->GetMenuState(CmdDomeCancel, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    view->PlaceFromRowMenu(true, false, false);
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders(es) == 1; }, 10000)) << Reports();
    const COrderUpdateItem* order = Global().GetCache().GetOrderMap('F')->begin()->second;
    EXPECT_EQ(order->m_Side, 'S');
    EXPECT_EQ(QString::number(order->m_LmtPrice, 'f', 2), price);
    // Elsewhere they buy.
    ASSERT_TRUE(view->PrepareRowMenu(row, view->Settings().LadderColumnOf(CDomeSettings::Price), *menu));
    EXPECT_EQ(menu->GetMenuString(CmdDomeTakeAt, MF_BYCOMMAND), QStringLiteral("Buy @ %1").arg(price));
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().CellOrders(row).size() == 1; }, 5000));
    ASSERT_TRUE(view->PrepareRowMenu(row, view->Settings().LadderColumnOf(CDomeSettings::Open), *menu));
    EXPECT_EQ(menu->GetMenuState(CmdDomeCancel, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(DomeSim, CoverPosClosesThePositionAtTheMarket)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    view->SelectQtyButton(4); // 5 lots
    ASSERT_TRUE(view->PlaceOrder(QStringLiteral("BUY"), QStringLiteral("MKT"), false)) << Reports();
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", es, 'F', false) == 5; }, 10000)) << Reports();
    // The position bar follows.
    EXPECT_TRUE(WaitFor([&] { return view->GetDlgItem(IdcDomePos)->GetWindowText() == "5"; }, 5000))
        << view->GetDlgItem(IdcDomePos)->GetWindowText().toStdString();
    // The bought average is the fill's price at the settings' average decimals; nothing was sold.
    const CPositionItemEx* pos = cache.FindPosition(u"DEMO1", es, 'F');
    ASSERT_NE(pos, nullptr);
    EXPECT_GT(pos->m_avgBot, 0);
    Global().m_pSettingsStore->m_AvgPricePrec = 3;
    view->ShowPosition(QStringLiteral("DEMO1"));
    EXPECT_EQ(view->GetDlgItem(DomeBarIds::IdcDomeBoughtAvg)->GetWindowText(), QString::number(pos->m_avgBot, 'f', 3));
    EXPECT_EQ(view->GetDlgItem(DomeBarIds::IdcDomeSoldAvg)->GetWindowText(), QStringLiteral("0.000"));
    // An account typed into the account box shows its position as it is typed.
    view->AccountBox().SetFocus();
    view->AccountBox().SetWindowText(QString());
    Type(view->AccountBox().GetWidget(), QStringLiteral("DEMO2"));
    EXPECT_EQ(view->GetDlgItem(IdcDomePos)->GetWindowText(), "0");
    view->AccountBox().SetWindowText(QString());
    Type(view->AccountBox().GetWidget(), QStringLiteral("DEMO1"));
    EXPECT_EQ(view->GetDlgItem(IdcDomePos)->GetWindowText(), "5");
    EXPECT_EQ(view->AccountBox().GetWidget()->toolTip(), "DEMO1");
    EXPECT_EQ(view->DestBox().GetWidget()->toolTip(), view->DestBox().GetWindowText());
    Global().m_pSettingsStore->m_MultiCoverConfirm = true;
    boxes.clear();
    dome->SendMessage(WM_COMMAND, CmdDomeCoverPos, 0); // asked; the default answer is No
    EXPECT_EQ(boxes.value(0), QStringLiteral("Are you sure you want to cover all of the positions for %1?").arg(es));
    PumpEvents(200);
    EXPECT_EQ(cache.GetPositionQty(u"DEMO1", es, 'F', false), 5);
    Global().m_pSettingsStore->m_MultiCoverConfirm = false;
    // The cover goes to the default futures destination and to no other: without one, not to the
    // destination box's first entry.
    struct Recording : IOrderSendSink {
        bool Send(COrderMsg& msg) override
        {
            dests.append(msg.m_Dest);
            return Global().SendToServer(msg);
        }
        QStringList dests;
    } recording;
    COrderChecker& checker = Global().GetOrderChecker();
    checker.SetSendSink(&recording);
    const auto restore = qScopeGuard([&checker] { checker.SetSendSink(nullptr); });
    const QString route = Global().GetListingExchangeRoute(nullptr, 'F');
    ASSERT_FALSE(route.isEmpty());
    {
        const QStringList routes = std::exchange(cache.m_serverFuturesRoutes, {});
        CTextMap<COwned<CListExchInfo>> records = std::exchange(cache.m_listExchInfo, {});
        ASSERT_TRUE(Global().GetListingExchangeRoute(nullptr, 'F').isEmpty());
        ASSERT_GT(view->DestBox().GetCount(), 0);
        dome->SendMessage(WM_COMMAND, CmdDomeCoverPos, 0);
        cache.m_serverFuturesRoutes = routes;
        cache.m_listExchInfo = std::move(records);
    }
    EXPECT_EQ(recording.dests, QStringList{QString()});
    EXPECT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", es, 'F', false) == 0; }, 10000)) << Reports();
    // With one, there.
    ASSERT_TRUE(view->PlaceOrder(QStringLiteral("BUY"), QStringLiteral("MKT"), false)) << Reports();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", es, 'F', false) == 5; }, 10000)) << Reports();
    recording.dests.clear();
    dome->SendMessage(WM_COMMAND, CmdDomeCoverPos, 0);
    EXPECT_EQ(recording.dests, QStringList{route});
    EXPECT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", es, 'F', false) == 0; }, 10000)) << Reports();
}

TEST_F(DomeSim, WithoutTheLadderFlagTheBookPanelsShowTheLevels)
{
    ASSERT_NO_FATAL_FAILURE(Start(20, false));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenLadder());
    ASSERT_TRUE(view->IsBookLayout());
    // The panels stand in the ladder's place; its grid, scrolling and quantity buttons are gone.
    ASSERT_NE(view->Panel(true), nullptr);
    ASSERT_NE(view->Panel(false), nullptr);
    EXPECT_TRUE(view->Panel(true)->GetWidget()->isVisible());
    EXPECT_FALSE(view->Grid()->GetWidget()->isVisible());
    for (UINT id : {UINT(IdcDomeRecenter), UINT(IdcDomeScrollUp), UINT(IdcDomeQtyBtn1)})
        EXPECT_FALSE(view->GetDlgItem(id)->GetWidget()->isVisible()) << id;
    EXPECT_LT(view->Panel(true)->GetWidget()->geometry().right(), view->Panel(false)->GetWidget()->geometry().left());
    EXPECT_EQ(view->PanelRows(true), CDomeView::PanelRowCount);
    EXPECT_EQ(view->Panel(false)->GetRowCount(), CDomeView::PanelRowCount + 1);
    // Ten levels a side, bids best (highest) first, asks lowest first, each bound to a panel row.
    ASSERT_TRUE(WaitFor([&] { return view->Book().Lines(true).size() == 10 && view->Book().Lines(false).size() == 10; }, 10000))
        << broker.sim.StdErr().constData();
    PumpEvents(400);
    const auto& bids = view->Book().Lines(true);
    const auto& asks = view->Book().Lines(false);
    for (size_t i = 1; i < bids.size(); ++i) EXPECT_GT(bids[i - 1]->m_nPrice, bids[i]->m_nPrice) << i;
    for (size_t i = 1; i < asks.size(); ++i) EXPECT_LT(asks[i - 1]->m_nPrice, asks[i]->m_nPrice) << i;
    EXPECT_LT(bids.front()->m_nPrice, asks.front()->m_nPrice);
    EXPECT_EQ(bids.front()->m_strMaker, QStringLiteral("1"));
    // The Total column runs down the side.
    CGridCtrl* bidPanel = view->Panel(true);
    const int totalCol = 1 + CDomeSettings::PanelTotal;
    auto* first = bidPanel->GetCellAs<CDomeTotalCell>(1, totalCol);
    auto* second = bidPanel->GetCellAs<CDomeTotalCell>(2, totalCol);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto firstLook = first->Look(*bidPanel, 1, totalCol);
    const auto secondLook = second->Look(*bidPanel, 2, totalCol);
    ASSERT_TRUE(firstLook && secondLook);
    EXPECT_GT(secondLook->text.toLongLong(), firstLook->text.toLongLong());
    // Rows past the book's draw nothing.
    EXPECT_FALSE(bidPanel->GetCellAs<CDomeCell>(20, totalCol)->Look(*bidPanel, 20, totalCol));
    // A click on an ask row puts its price into the order bar; BUY from the keyboard sends it.
    const double askPrice = asks.front()->m_nPrice / 100.0;
    view->PriceFromPanelClick(false, 1);
    EXPECT_DOUBLE_EQ(ParsePriceText(view->PriceField().GetWindowText()), askPrice);
    view->m_confirm = [](COrderMsg&) { return IDOK; };
    view->QtyField().SetWindowText(QStringLiteral("2"));
    view->GetDlgItem(IdcDomeBuy)->SetFocus();
    Key(view->GetDlgItem(IdcDomeBuy)->GetWidget(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders(es) > 0 || boxes.size() > 0; }, 5000)) << Reports();
    // The book keeps streaming into the panels, bound on the tick.
    const int repaints = dome->m_nRepaints;
    PumpEvents(1200);
    EXPECT_GT(dome->m_nRepaints, repaints);
    EXPECT_LE(dome->m_nRepaints - repaints, 6);
    EXPECT_EQ(view->Book().Lines(true).size(), 10u);
    // The window at its real size, in both languages.
    ASSERT_NO_FATAL_FAILURE(PicturesInBothLanguages(
        dome, es, "dome-book", 400, [](CDomeFrame& shown) { return shown.View()->Book().Lines(true).size() == 10; }));
}

TEST_F(DomeSim, TheContractTreeListsTheContractsAndLoadsThePickedOne)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    ComboTree* tree = view->ContractTree();
    ASSERT_NE(tree, nullptr);
    // The button sits at the symbol box's right end.
    EXPECT_EQ(tree->GetWidget()->geometry().left(), view->SymbolField().GetWidget()->geometry().right() + 1);
    QString crude;
    for (const auto& [path, symbol] : Global().GetCache().m_futuresTreeTexts)
        if (symbol.startsWith(u"CL") && symbol.size() == 4) crude = path;
    ASSERT_FALSE(crude.isEmpty());
    EXPECT_TRUE(crude.startsWith(u"US|Futures|Crude Oil [CL]|")) << crude.toStdString();
    ASSERT_NE(tree->FindItem(crude), nullptr);
    // From the keyboard: open, choose, Return.
    tree->SetFocus();
    tree->ShowDropDown(true);
    ASSERT_TRUE(tree->GetDroppedState());
    ASSERT_NE(tree->SelectPath(crude), nullptr);
    // The tree drops at its own width beside the button-sized control, the contracts readable.
    EXPECT_EQ(tree->GetDropList().GetWidget()->width(), 300);
    if (!PictureDir().isEmpty()) {
        PumpEvents(20);
        SavePicture(tree->GetDropList().GetWidget(), QStringLiteral("dome-contract-tree-eng"));
    }
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    Key(focus, Qt::Key_Return);
    const QString symbol = Global().GetCache().m_futuresTreeTexts[crude];
    EXPECT_TRUE(WaitFor([&] { return dome->Symbol() == symbol; }, 5000)) << dome->Symbol().toStdString();
    EXPECT_EQ(view->SymbolField().GetWindowText(), symbol);
    // A root picked alone loads nothing.
    tree->SelectPath(QStringLiteral("US|Futures|Crude Oil [CL]"));
    view->OnContractPicked();
    EXPECT_EQ(dome->Symbol(), symbol);
}

TEST_F(DomeSim, TheSpinsStepAndTheNumberPadsFillTheBoxes)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    auto* qtySpin = view->GetDlgItemAs<CSpinButtonCtrl>(DomeBarIds::IdcDomeQtySpin);
    auto* stopSpin = view->GetDlgItemAs<CSpinButtonCtrl>(DomeBarIds::IdcDomeStopSpin);
    ASSERT_NE(qtySpin, nullptr);
    ASSERT_NE(stopSpin, nullptr);
    view->QtyField().SetWindowText(QStringLiteral("5"));
    EXPECT_TRUE(qtySpin->Step(1));
    EXPECT_EQ(view->QtyField().GetWindowText(), QStringLiteral("6"));
    qtySpin->Step(-1);
    qtySpin->Step(-1);
    EXPECT_EQ(view->QtyField().GetWindowText(), QStringLiteral("4"));
    // One contract is the least.
    view->QtyField().SetWindowText(QStringLiteral("1"));
    qtySpin->Step(-1);
    EXPECT_EQ(view->QtyField().GetWindowText(), QStringLiteral("1"));
    // The stop-limit spin and pad work only for a stop limit; it steps by the contract's tick.
    EXPECT_FALSE(view->GetDlgItem(DomeBarIds::IdcDomeStopPad)->IsWindowEnabled());
    view->PriceField().SetWindowText(QStringLiteral("77.00"));
    view->UpdateOrderBarStates();
    view->PriceTypeBox().SetCurSel(view->PriceTypeBox().FindStringExact(-1, QStringLiteral("STP LMT")));
    view->UpdateOrderBarStates();
    ASSERT_TRUE(view->GetDlgItem(DomeBarIds::IdcDomeStopPad)->IsWindowEnabled());
    view->GetDlgItem(IdcDomeStopLimit)->SetWindowText(QStringLiteral("76.50"));
    stopSpin->Step(1);
    EXPECT_EQ(view->GetDlgItem(IdcDomeStopLimit)->GetWindowText(), QStringLiteral("76.75"));
    // The pads: a quantity pad takes whole numbers, the price pads decimals; Cancel changes nothing.
    QString answer = QStringLiteral("25");
    int result = IDOK;
    view->m_runPad = [&](CNumpadDlg& pad) {
        pad.m_strText = answer;
        return result;
    };
    QWidget* qtyPad = view->GetDlgItem(DomeBarIds::IdcDomeQtyPad)->GetWidget();
    qtyPad->setFocus();
    Key(qtyPad, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(view->QtyField().GetWindowText(), QStringLiteral("25"));
    EXPECT_TRUE(view->QtyField().GetWidget()->hasFocus());
    answer = QStringLiteral("78.25");
    view->SendMessage(WM_COMMAND, DomeBarIds::IdcDomePricePad, 0);
    EXPECT_EQ(view->PriceField().GetWindowText(), QStringLiteral("78.25"));
    result = IDCANCEL;
    answer = QStringLiteral("1");
    view->SendMessage(WM_COMMAND, DomeBarIds::IdcDomeStopPad, 0);
    EXPECT_EQ(view->GetDlgItem(IdcDomeStopLimit)->GetWindowText(), QStringLiteral("76.75"));
}

TEST_F(DomeSim, TheConfirmationSendsOnlyOnOk)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_FoeDomeConfirm = true;
    int answer = IDCANCEL;
    QList<char> asked;
    view->m_confirm = [&](COrderMsg& order) {
        asked.append(order.m_Side);
        return answer;
    };
    const int row = view->Ladder().BestBidRow() + 2;
    const int bid = view->Settings().LadderColumnOf(CDomeSettings::Bid);
    // LeftClick 1: the Bid column sells; a sell far under the market would fill, so buy from the Ask column.
    view->OnGridClick(row, view->Settings().LadderColumnOf(CDomeSettings::Ask));
    PumpEvents(300);
    EXPECT_EQ(asked, QList<char>{'B'});
    EXPECT_EQ(WorkingOrders(es), 0);
    answer = IDOK;
    view->OnGridClick(row, view->Settings().LadderColumnOf(CDomeSettings::Ask));
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders(es) == 1; }, 10000)) << Reports();
    EXPECT_EQ(asked.size(), 2);
    // LeftClick 0 turns the columns round: the Bid column buys.
    Global().m_pSettingsStore->m_FoeLeftClick = 0;
    view->OnGridClick(row, bid);
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders(es) == 2; }, 10000)) << Reports();
    EXPECT_EQ(asked.value(2), 'B');
    Global().m_pSettingsStore->m_FoeDomeConfirm = false;
}

TEST_F(DomeSim, ADoubleClickOnBuySendsTwoOrdersAndTheKeyboardTrades)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    if (IsSkipped()) return;
    const QString es = Contract();
    // The contract typed into the symbol box and Return.
    CDomeFrame* dome = Open(QString());
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    EXPECT_TRUE(dome->Symbol().isEmpty());
    view->SymbolField().SetFocus();
    Type(view->SymbolField().GetWidget(), es.toLower());
    Key(view->SymbolField().GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dome->Symbol(), es);
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000));
    const double low = view->Ladder().Unscaled(view->Ladder().RowPrice(view->Ladder().BestBidRow() + 4));
    const QString lowText = QString::number(low, 'f', 2);

    // Quantity and price typed, BUY double-clicked: each press is an order.
    QWidget* qty = view->QtyField().GetWidget();
    view->QtyField().SetFocus();
    view->QtyField().SetSel(0, -1);
    Type(qty, QStringLiteral("1"));
    Key(qty, Qt::Key_Up); // the arrows step the quantity
    EXPECT_EQ(view->QtyField().GetWindowText(), "2");
    view->PriceField().SetFocus();
    view->PriceField().SetSel(0, -1);
    Type(view->PriceField().GetWidget(), lowText);
    QWidget* buy = view->GetDlgItem(IdcDomeBuy)->GetWidget();
    const QPointF at = QRectF(buy->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, buy->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(buy, &event);
    }
    ASSERT_TRUE(WaitFor([&] { return WorkingOrders(es) >= 2; }, 10000)) << boxes.join(u'|').toStdString() << Reports();
    PumpEvents(500);
    EXPECT_EQ(WorkingOrders(es), 2);
    for (const auto& [key, order] : *Global().GetCache().GetOrderMap('F')) {
        EXPECT_EQ(order->m_Qty, 2);
        EXPECT_DOUBLE_EQ(order->m_LmtPrice, low);
    }
    // Cxl All from the keyboard (unasked: the question's default is No).
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    CWnd* cancelAll = view->GetDlgItem(IdcDomeCxlAll);
    cancelAll->SetFocus();
    Key(cancelAll->GetWidget(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders(es) == 0; }, 10000));
}

// BUY and SELL send the same sides whatever the language shown: the buttons name the side in
// English, the order carries its code.
TEST_F(DomeSim, BuyAndSellSendTheirSidesInChinese)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    ASSERT_TRUE(LoadTestLanguage(true));
    view->m_confirm = [](COrderMsg&) { return IDOK; };
    const struct {
        UINT button;
        int rowFromBest; // rows away from the best price, away from the market
        char side;
    } cases[] = {{UINT(IdcDomeBuy), 4, 'B'}, {UINT(IdcDomeSell), -4, 'S'}};
    for (const auto& c : cases) {
        const int best = c.side == 'B' ? view->Ladder().BestBidRow() : view->Ladder().BestAskRow();
        const double price = view->Ladder().Unscaled(view->Ladder().RowPrice(best + c.rowFromBest));
        view->QtyField().SetWindowText(QStringLiteral("1"));
        view->PriceField().SetWindowText(QString::number(price, 'f', 2));
        const int before = WorkingOrders(es);
        CWnd* button = view->GetDlgItem(c.button);
        button->SetFocus();
        Key(button->GetWidget(), Qt::Key_Space, QStringLiteral(" "));
        ASSERT_TRUE(WaitFor([&] { return WorkingOrders(es) > before; }, 10000))
            << c.side << ' ' << boxes.join(u'|').toStdString() << Reports();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
        bool found = false;
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('F'))
            found = found || (order->m_Side == c.side && order->m_LmtPrice == price);
        EXPECT_TRUE(found) << c.side;
        PumpEvents(QApplication::doubleClickInterval() + 50); // the next press is not a double-click
    }
    ASSERT_TRUE(LoadTestLanguage(false));
}

// The price words of the ladder's price list and its stop type, in either language, go out as the
// order they name (the sim's order read back).
TEST_F(DomeSim, ThePriceWordsShownGoOutAsTheirPriceTypes)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    view->m_confirm = [](COrderMsg&) { return IDOK; };
    struct Restore {
        ~Restore() { LoadTestLanguage(false); }
    } restore;
    const auto newest = [&] {
        const COrderUpdateItem* last = nullptr;
        for (const auto& [id, order] : *Global().GetCache().GetOrderMap('F'))
            if (order->m_RecordId > 0 && (!last || order->m_RecordId > last->m_RecordId)) last = order;
        return last;
    };
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        const double above = view->Ladder().Unscaled(view->Ladder().RowPrice(view->Ladder().BestAskRow() - 8));
        const struct {
            QString price;
            const char* type;
            int priceType;
        } cases[] = {{LoadResString(IDS_PRICE_MKT), nullptr, PriceTypes::Mkt},
                     {LoadResString(IDS_PRICE_MTL), nullptr, PriceTypes::Mtl},
                     {QString::number(above, 'f', 2), "STP", PriceTypes::LmtStp}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.price.toStdString());
            view->FillPriceTypes();
            view->QtyField().SetWindowText(QStringLiteral("1"));
            view->PriceField().SetWindowText(c.price);
            PumpEvents(20);
            CComboBox& types = view->PriceTypeBox();
            types.SetCurSel(c.type ? types.FindStringExact(-1, ShownPriceWords(QLatin1String(c.type))) : -1);
            const COrderUpdateItem* before = newest();
            const qint32 beforeId = before ? before->m_RecordId : 0;
            CWnd* button = view->GetDlgItem(IdcDomeBuy);
            button->SetFocus();
            Key(button->GetWidget(), Qt::Key_Space, QStringLiteral(" "));
            ASSERT_TRUE(WaitFor([&] { return newest() && newest()->m_RecordId > beforeId; }, 10000))
                << boxes.join(u'|').toStdString() << Reports();
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
            boxes.clear();
            EXPECT_EQ(newest()->m_PriceType, c.priceType);
            PumpEvents(QApplication::doubleClickInterval() + 50); // the next press is not a double-click
        }
    }
}

// A window opened for one order stays while its input is refused; once the order went to the
// checks it closes, whether they took it or not.
TEST_F(DomeSim, AWindowOpenedForOneOrderClosesOnceItsOrderWentToTheChecks)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    if (IsSkipped()) return;
    const QString es = Contract();
    const auto openForOne = [&] {
        CDomeFrame* dome = nullptr;
        Global().OpenDomeWindow(es, QStringLiteral("B"), QStringLiteral("DEMO1"), 1);
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* d = dynamic_cast<CDomeFrame*>(f)) dome = d;
        return dome;
    };
    const auto isOpen = [](CDomeFrame* dome) {
        for (CBaseFrame* f : Global().m_allFrames)
            if (f == dome) return true;
        return false;
    };
    CDomeFrame* dome = openForOne();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000));
    EXPECT_FALSE(view->GetDlgItem(IdcDomeSell)->IsWindowEnabled());
    // Refused by the input checks (no price): the window stays open.
    view->PriceField().SetWindowText(QStringLiteral("0"));
    EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
    EXPECT_EQ(boxes.value(0), "Invalid price.");
    PumpEvents(100);
    EXPECT_TRUE(isOpen(dome));
    const double low = view->Ladder().Unscaled(view->Ladder().RowPrice(view->Ladder().BestBidRow() + 3));
    const QString lowText = QString::number(low, 'f', 2);

    // Refused on the road (the order cannot go out): the window closes all the same.
    struct Refusing : IOrderSendSink {
        bool Send(COrderMsg&) override { return false; }
    } refusing;
    COrderChecker& checker = Global().GetOrderChecker();
    checker.SetSendSink(&refusing);
    {
        const auto restore = qScopeGuard([&checker] { checker.SetSendSink(nullptr); });
        view->PriceField().SetWindowText(lowText);
        EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
        EXPECT_TRUE(WaitFor([&] { return !isOpen(dome); }, 5000));
    }
    EXPECT_EQ(WorkingOrders(es), 0);

    // Sent: the window closes.
    dome = openForOne();
    ASSERT_NE(dome, nullptr);
    view = dome->View();
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000));
    view->PriceField().SetWindowText(lowText);
    EXPECT_TRUE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
    EXPECT_TRUE(WaitFor([&] { return !isOpen(dome); }, 5000));
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders(es) == 1; }, 10000));
}

TEST_F(DomeSim, ThePointerShowsWhatAClickWouldDo)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_FoeCursorClick = true;
    CGridCtrl* grid = view->Grid();
    QWidget* viewport = grid->GetViewport();
    const int row = view->Ladder().BestBidRow();
    grid->EnsureVisible(row, 1);
    PumpEvents(20);
    const auto moveTo = [&](int kind) {
        const QPoint at = grid->GetCellRect(row, view->Settings().LadderColumnOf(kind)).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        return view->m_clickCursor;
    };
    using Cursor = CDomeView::ClickCursor;
    // A click on a bid column sells and on an ask column buys ([OES-Foe] LeftClick 1).
    EXPECT_EQ(moveTo(CDomeSettings::Bid), Cursor::Sell);
    EXPECT_EQ(viewport->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(moveTo(CDomeSettings::AskTot), Cursor::Buy);
    EXPECT_EQ(moveTo(CDomeSettings::Open), Cursor::Cancel);
    EXPECT_EQ(moveTo(CDomeSettings::Price), Cursor::Recenter);
    EXPECT_EQ(viewport->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(moveTo(CDomeSettings::Last), Cursor::Arrow);
    Global().m_pSettingsStore->m_FoeLeftClick = 0;
    EXPECT_EQ(moveTo(CDomeSettings::BidTot), Cursor::Buy);
    // Other click modes leave the pointer as it is over the bid and ask columns.
    Global().m_pSettingsStore->m_FoeLeftClick = 5;
    EXPECT_EQ(moveTo(CDomeSettings::Ask), Cursor::Buy);
    Global().m_pSettingsStore->m_FoeCursorClick = false;
    EXPECT_EQ(moveTo(CDomeSettings::Price), Cursor::Buy);
}

// ------------------------------------------------------------------ the book layout's remainder

// A left click inside a control.
void DomeSimClick(CWnd* control, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* w = control->GetWidget();
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

QString DomeSimBmfContract(const char* root)
{
    for (const auto& [symbol, item] : Global().GetCache().m_futuresSymbols)
        if (symbol.startsWith(QLatin1String(root)) && symbol.endsWith(u".BR")) return symbol;
    return {};
}

TEST_F(DomeSim, TheBookLayoutShowsTheQuoteFieldsScrollsBothPanelsAndSizesItsColumns)
{
    ASSERT_NO_FATAL_FAILURE(Start(20, false));
    if (IsSkipped()) return;
    // The station lets its traders choose an order's currency.
    Global().m_stationCfg.m_features[1] |= 0x8000;
    ASSERT_NO_FATAL_FAILURE(OpenLadder());
    ASSERT_TRUE(view->IsBookLayout());
    using namespace DomeBookIds;
    CWnd* last = view->GetDlgItem(IdcDomeLastField);
    CWnd* bid = view->GetDlgItem(IdcDomeBidField);
    CWnd* bidSize = view->GetDlgItem(IdcDomeBidSizeField);
    ASSERT_TRUE(last && bid && bidSize);
    // The five fields stand in a row over the panels.
    EXPECT_TRUE(last->GetWidget()->isVisible());
    EXPECT_LT(bid->GetWidget()->geometry().bottom(), view->Panel(true)->GetWidget()->geometry().top());
    EXPECT_LT(bidSize->GetWidget()->geometry().right(), bid->GetWidget()->geometry().left());
    // The tick fills them from the contract's quote.
    ASSERT_TRUE(WaitFor([&] { return !last->GetWindowText().isEmpty() && !bid->GetWindowText().isEmpty(); }, 10000))
        << broker.sim.StdErr().constData();
    // The book's lines come apart from the quote: the best ask reaches its panel.
    CGridCtrl* panel = view->Panel(false);
    const auto firstAsk = [&] { return panel->GetCellAs<CDomeCell>(1, 1)->Look(*panel, 1, 1); };
    ASSERT_TRUE(WaitFor([&] { return firstAsk().has_value(); }, 10000)) << broker.sim.StdErr().constData();
    CQuoteInfo* quote = view->QuoteItem();
    ASSERT_NE(quote, nullptr);
    dome->OnTick250ms();
    view->RefreshQuoteFields();
    EXPECT_DOUBLE_EQ(ParsePriceText(bid->GetWindowText()), quote->m_BidPrice);
    const QString lots = quote->m_BidSize % 100 == 0 ? QString::number(quote->m_BidSize / 100) : QString::number(quote->m_BidSize) + u'*';
    EXPECT_EQ(bidSize->GetWindowText(), lots);
    // A click in the bid field puts the bid into the price box.
    view->PriceField().SetWindowText(QString());
    DomeSimClick(bid);
    EXPECT_DOUBLE_EQ(ParsePriceText(view->PriceField().GetWindowText()), quote->m_BidPrice);
    // The highlight flags colour a field by its tick, and only while they are on.
    // Text on back, in each build.
    for (const bool unskinned : {false, true}) {
        ScopedBuild build(unskinned);
        view->Settings().m_bboHilite = {true, true, true, true, true};
        quote->m_BidTick = '+';
        view->RefreshQuoteFields();
        EXPECT_EQ(bid->GetWidget()->styleSheet(),
                  unskinned ? "color: rgb(0, 0, 0); background: rgb(0, 255, 0);"
                            : "color: rgb(255, 255, 255); background: rgb(0, 128, 0);")
            << unskinned;
        quote->m_BidTick = 'D';
        view->RefreshQuoteFields();
        EXPECT_EQ(bid->GetWidget()->styleSheet(),
                  unskinned ? "color: rgb(255, 255, 255); background: rgb(255, 0, 0);"
                            : "color: rgb(255, 255, 255); background: rgb(128, 0, 0);")
            << unskinned;
        view->Settings().m_bboHilite = {};
        view->RefreshQuoteFields();
        EXPECT_TRUE(bid->GetWidget()->styleSheet().isEmpty());
        // Before the market's open the last price stands out.
        const double open = quote->m_OpenPrice;
        quote->m_OpenPrice = 0;
        view->RefreshQuoteFields();
        EXPECT_EQ(last->GetWidget()->styleSheet(),
                  unskinned ? "color: rgb(0, 0, 0); background: rgb(255, 255, 0);"
                            : "color: rgb(0, 0, 0); background: rgb(192, 192, 0);")
            << unskinned;
        quote->m_OpenPrice = 1;
        view->RefreshQuoteFields();
        EXPECT_TRUE(last->GetWidget()->styleSheet().isEmpty());
        quote->m_OpenPrice = open;
    }

    // "Scroll Bar": the ask panel shows its bar, and scrolling it scrolls the bids as well.
    auto* bids = qobject_cast<QAbstractScrollArea*>(view->Panel(true)->GetWidget());
    auto* asks = qobject_cast<QAbstractScrollArea*>(view->Panel(false)->GetWidget());
    ASSERT_TRUE(bids && asks);
    EXPECT_EQ(asks->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    dome->SendMessage(WM_COMMAND, CmdDomeScrollBar, 0);
    EXPECT_TRUE(view->Settings().m_bShowScroll);
    EXPECT_EQ(asks->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(bids->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->PanelRows(true), view->PanelRows(false));
    ASSERT_GT(asks->verticalScrollBar()->maximum(), 0);
    asks->verticalScrollBar()->setValue(asks->verticalScrollBar()->maximum());
    EXPECT_EQ(bids->verticalScrollBar()->value(), asks->verticalScrollBar()->value());
    EXPECT_GT(bids->verticalScrollBar()->value(), 0);
    dome->SendMessage(WM_COMMAND, CmdDomeScrollBar, 0);
    EXPECT_EQ(asks->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(bids->verticalScrollBar()->value(), 0);

    // The window menu of the book layout starts with "Resize Columns", which sizes the columns to
    // their contents at once: the Code and Broker Name columns stay hidden while switched off,
    // and the last column shown takes the rest of the width.
    CMenu menu;
    dome->BuildWindowMenu(menu);
    EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "Resize Columns");
    EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), "Actions");
    view->Settings().m_bAutosizeCols = false;
    for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col) panel->SetColumnWidth(col, 3);
    dome->SendMessage(WM_COMMAND, CmdDomeResizeColumns, 0);
    const QFontMetrics metrics(panel->GetFont());
    const std::optional<CDomeCellLook> priceLook = firstAsk();
    ASSERT_TRUE(priceLook.has_value());
    const QString priceText = priceLook->text;
    EXPECT_GT(panel->GetColumnWidth(1 + CDomeSettings::PanelPrice), metrics.horizontalAdvance(priceText));
    EXPECT_GT(panel->GetColumnWidth(1 + CDomeSettings::PanelSize), 3);
    EXPECT_EQ(panel->GetColumnWidth(1 + CDomeSettings::PanelCode), 0);
    EXPECT_EQ(panel->GetColumnWidth(1 + CDomeSettings::PanelBrokerName), 0);
    int sum = 0;
    for (int col = 0; col < panel->GetColumnCount(); ++col) sum += panel->GetColumnWidth(col);
    EXPECT_EQ(sum, panel->GetClientWidth());
    // The widths are saved with the window.
    view->SaveSettings(false);
    EXPECT_EQ(Ini::ReadString(dome->m_strSection, QStringLiteral("AskWidths"), {}, Global().m_desktopFile).split(u' ').value(0).toInt(),
              panel->GetColumnWidth(1));

    // A right press on an ask row with the right-click cursor on: its price into the box.
    Global().m_pSettingsStore->m_FoeRClickCursor = true;
    view->PriceField().SetWindowText(QString());
    EXPECT_TRUE(view->PanelRightPress(false, 1));
    ASSERT_FALSE(view->Book().Lines(false).empty());
    EXPECT_DOUBLE_EQ(ParsePriceText(view->PriceField().GetWindowText()), view->Book().Lines(false).front()->m_nPrice / 100.0);
    Global().m_pSettingsStore->m_FoeRClickCursor = false;
    EXPECT_FALSE(view->PanelRightPress(false, 1));

    // The book layout confirms as every order window does ([OES-Misc] OrderConfirm), and the
    // order carries the currency chosen in the bar.
    EXPECT_TRUE(view->CurrencyBox().IsWindowEnabled());
    ASSERT_GE(view->CurrencyBox().SelectString(-1, QStringLiteral("BRL")), 0);
    Global().m_pSettingsStore->m_FoeDomeConfirm = false;
    Global().m_pSettingsStore->m_OrderConfirm = true;
    QString currency;
    int asked = 0;
    view->m_confirm = [&](COrderMsg& order) {
        ++asked;
        currency = order.m_Currency;
        return int(IDCANCEL);
    };
    view->QtyField().SetWindowText(QStringLiteral("1"));
    EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(currency, "BRL");
    Global().m_pSettingsStore->m_OrderConfirm = false;
}

TEST_F(DomeSim, ABrazilianContractShowsItsBookByPositionWithBrokerNames)
{
    ASSERT_NO_FATAL_FAILURE(Start(20, false, true));
    if (IsSkipped()) return;
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([] { return !DomeSimBmfContract("WIN").isEmpty(); }, 10000)) << broker.sim.StdErr().constData();
    const QString win = DomeSimBmfContract("WIN");
    for (const char* code : {"3", "8", "27", "40", "72", "85", "114", "120", "127", "147"})
        cache.m_brokerCodes[QStringLiteral("BR_") + QLatin1String(code)] = QStringLiteral("Corretora ") + QLatin1String(code);
    CDomeFrame* dome = Open(win);
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->IsBookLayout());
    ASSERT_EQ(dome->Symbol(), win);
    // The settings show the Code and Broker Name columns.
    view->m_runSettings = [](CDomeSettingsDlg& dlg) {
        dlg.m_bBrokerCode = true;
        dlg.m_bBrokerName = true;
        return int(IDOK);
    };
    dome->SendMessage(WM_COMMAND, CmdDomeSettings, 0);
    // Wide enough for the broker names.
    dome->MoveWindow(QRect(dome->GetWindowRect().topLeft(), QSize(720, 540)), true);
    PumpEvents(50);
    // Fifteen orders a side, each at its place, three brokers at each price.
    ASSERT_TRUE(WaitFor([&] { return view->Book().Lines(true).size() == 15 && view->Book().Lines(false).size() == 15; }, 10000))
        << broker.sim.StdErr().constData();
    const auto& bidLines = view->Book().Lines(true);
    EXPECT_EQ(bidLines[0]->m_nPrice, bidLines[2]->m_nPrice);
    EXPECT_GT(bidLines[2]->m_nPrice, bidLines[3]->m_nPrice);
    for (bool side : {true, false})
        for (const CBidAskRow* line : view->Book().Lines(side))
            EXPECT_EQ(line->m_strBrokerName, QStringLiteral("Corretora ") + line->m_strMaker) << line->m_strMaker.toStdString();
    dome->OnTick250ms();
    CGridCtrl* panel = view->Panel(true);
    const auto name = panel->GetCellAs<CDomeCell>(1, 1 + CDomeSettings::PanelBrokerName)->Look(*panel, 1, 1 + CDomeSettings::PanelBrokerName);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, bidLines[0]->m_strBrokerName);
    EXPECT_GT(panel->GetColumnWidth(1 + CDomeSettings::PanelBrokerName), 0);
    // The places change as the orders do; the book keeps its fifteen, named.
    std::vector<std::pair<qint32, QString>> before;
    for (const CBidAskRow* line : view->Book().Lines(true)) before.emplace_back(line->m_nSize, line->m_strMaker);
    for (const CBidAskRow* line : view->Book().Lines(false)) before.emplace_back(line->m_nSize, line->m_strMaker);
    const auto changed = [&] {
        size_t i = 0;
        for (bool side : {true, false})
            for (const CBidAskRow* line : view->Book().Lines(side))
                if (i < before.size() && before[i++] != std::make_pair(line->m_nSize, line->m_strMaker)) return true;
        return false;
    };
    EXPECT_TRUE(WaitFor(changed, 10000));
    ASSERT_EQ(view->Book().Lines(true).size(), 15u);
    for (size_t i = 1; i < view->Book().Lines(true).size(); ++i)
        EXPECT_GE(view->Book().Lines(true)[i - 1]->m_nPrice, view->Book().Lines(true)[i]->m_nPrice) << i;
    // Every place, changed or not, shows its broker (the changes name theirs as their origin) and
    // the book it belongs to.
    for (bool side : {true, false})
        for (const CBidAskRow* line : view->Book().Lines(side)) {
            EXPECT_FALSE(line->m_strBrokerName.isEmpty()) << line->m_strMaker.toStdString();
            EXPECT_EQ(line->m_strBrokerName, QStringLiteral("Corretora ") + line->m_strMaker);
            EXPECT_EQ(line->m_strSource, QStringLiteral("BMFBF"));
        }
    // A new broker codes file renames the lines.
    cache.m_brokerCodes[QStringLiteral("BR_3")] = QStringLiteral("Tres Renamed");
    dome->OnBrokerCodesChanged();
    for (const CBidAskRow* line : view->Book().Lines(true))
        if (line->m_strMaker == u"3") { EXPECT_EQ(line->m_strBrokerName, QStringLiteral("Tres Renamed")); }
    // One line per price on the book switch: the first of them sums its three orders.
    view->m_bAggregateBook = true;
    view->BindBookPanels();
    ASSERT_EQ(view->Book().Aggregated(true).size(), 5u);
    EXPECT_EQ(view->Book().Aggregated(true).front()->m_strMaker, QStringLiteral("BVMF"));
    view->m_bAggregateBook = false;
    view->BindBookPanels();
    // From the keyboard: a click on the best ask, a quantity typed, SELL by its key.
    view->PriceFromPanelClick(false, 1);
    EXPECT_FALSE(view->PriceField().GetWindowText().isEmpty());
    view->m_confirm = [](COrderMsg&) { return IDOK; };
    view->QtyField().SetFocus();
    view->QtyField().SetWindowText(QString());
    Type(view->QtyField().GetWidget(), QStringLiteral("5"));
    EXPECT_EQ(view->QtyField().GetWindowText(), "5");
    view->GetDlgItem(IdcDomeSell)->SetFocus();
    Key(view->GetDlgItem(IdcDomeSell)->GetWidget(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(WaitFor([&] { return WorkingOrders(win) > 0 || boxes.size() > 0 || !Reports().empty(); }, 5000));
    // The window at its real size with its broker columns, in both languages.
    ASSERT_NO_FATAL_FAILURE(PicturesInBothLanguages(
        dome, win, "dome-bmf", 600, [](CDomeFrame& shown) { return shown.View()->Book().Lines(true).size() == 15; },
        [view](CDomeFrame& shown) {
            shown.View()->m_runSettings = view->m_runSettings;
            shown.SendMessage(WM_COMMAND, CmdDomeSettings, 0);
            shown.SendMessage(WM_COMMAND, DomeBookIds::CmdDomeScrollBar, 0);
            shown.MoveWindow(QRect(shown.GetWindowRect().topLeft(), QSize(720, 540)), true);
        }));
}

// Subscribing again to the contract shown (the quote servers' registration, new order settings)
// keeps the book whole and named, and the ladder its rows, until the new replies replace them.
TEST_F(DomeSim, SubscribingAgainKeepsTheBookUntilItsReplyReplacesIt)
{
    ASSERT_NO_FATAL_FAILURE(Start(0, false, true));
    if (IsSkipped()) return;
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([] { return !DomeSimBmfContract("WIN").isEmpty(); }, 10000)) << broker.sim.StdErr().constData();
    for (const char* code : {"3", "8", "27", "40", "72", "85", "114", "120", "127", "147"})
        cache.m_brokerCodes[QStringLiteral("BR_") + QLatin1String(code)] =
            QStringLiteral("Corretora ") + QLatin1String(code);
    CDomeFrame* dome = Open(DomeSimBmfContract("WIN"));
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->IsBookLayout());
    const auto whole = [&] {
        for (bool side : {true, false}) {
            if (view->Book().Lines(side).size() != 15) return false;
            for (const CBidAskRow* line : view->Book().Lines(side))
                if (line->m_strBrokerName != QStringLiteral("Corretora ") + line->m_strMaker) return false;
        }
        return true;
    };
    ASSERT_TRUE(WaitFor(whole, 10000)) << broker.sim.StdErr().constData();
    for (const auto& again : std::vector<std::function<void()>>{[&] { dome->RegisterSubscriptions(); },
                                                                [&] { dome->OnOrderSettingsChanged(0, QString()); }}) {
        again();
        EXPECT_TRUE(whole());
        ASSERT_TRUE(WaitFor(whole, 10000));
    }
}

TEST_F(DomeSim, SubscribingAgainKeepsTheLadderUntilItsReplyReplacesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    const int bestBid = view->Ladder().BestBidRow();
    dome->RegisterSubscriptions();
    EXPECT_EQ(view->Ladder().BestBidRow(), bestBid);
    dome->OnOrderSettingsChanged(0, QString());
    EXPECT_EQ(view->Ladder().BestBidRow(), bestBid);
    EXPECT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 10000));
}

TEST_F(DomeSim, ABrazilianContractOnTheLadderTakesItsLevelsFromTheBook)
{
    ASSERT_NO_FATAL_FAILURE(Start(0, true, true));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([] { return !DomeSimBmfContract("WDO").isEmpty(); }, 10000));
    const QString wdo = DomeSimBmfContract("WDO");
    CDomeFrame* dome = Open(wdo);
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_FALSE(view->IsBookLayout());
    ASSERT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0 && view->Ladder().BestAskRow() > 0; }, 10000))
        << broker.sim.StdErr().constData();
    // The best bid level is the book's best price with its three orders' sizes.
    const auto& lines = view->Book().Lines(true);
    ASSERT_EQ(lines.size(), 15u);
    const auto& levels = view->Ladder().Levels(true);
    ASSERT_TRUE(levels.count(0));
    EXPECT_LE(levels.size(), 20u);
    const CDomeInfo* best = &levels.at(0);
    EXPECT_EQ(best->m_nPrice, lines[0]->m_nPrice);
    EXPECT_EQ(best->m_nSize, lines[0]->m_nSize + lines[1]->m_nSize + lines[2]->m_nSize);
}

} // namespace

namespace {
// The quote keys the subscription table holds for a window.
QStringList DomeQuoteKeys(const CDomeFrame* dome)
{
    QStringList keys;
    Global().GetRegTable().ForEach([&](const QString& key, int type, CRegBase* receiver) {
        if (receiver == dome && type == MsgTypes::QuoteMsg) keys.append(key);
    });
    return keys;
}

TEST_F(DomeSim, AnotherContractEndsTheFirstOnesSubscriptions)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLadder());
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([&] { return !DomeQuoteKeys(dome).isEmpty(); }, 10000));
    QString other;
    for (const auto& [symbol, item] : Global().GetCache().m_futuresSymbols)
        if (symbol != es && !symbol.startsWith(es.left(2))) other = symbol;
    ASSERT_FALSE(other.isEmpty());
    dome->LoadSymbol(other, false, false);
    ASSERT_TRUE(WaitFor([&] { return dome->Symbol() == other && !DomeQuoteKeys(dome).isEmpty(); }, 10000));
    PumpEvents(300);
    for (const QString& key : DomeQuoteKeys(dome))
        EXPECT_FALSE(key.startsWith(es)) << key.toStdString() << " is still subscribed";
}

TEST_F(DomeSim, StreamedLevelChangesReachTheLadderBetweenSnapshots)
{
    ASSERT_NO_FATAL_FAILURE(Start(20));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenLadder());
    // orvix-sim changes one level at a time (a level-2 quote naming its level) after each snapshot.
    ASSERT_TRUE(WaitFor([&] { return view->m_nLevelChanges >= 3; }, 10000)) << broker.sim.StdErr().constData();
    PumpEvents(300);
    for (bool bid : {true, false}) {
        const auto& levels = view->Ladder().Levels(bid);
        ASSERT_EQ(levels.size(), 10u) << bid;
        for (const auto& [level, info] : levels) EXPECT_GT(info.m_nSize, 0) << level;
    }
    // The tick puts them on their rows.
    EXPECT_TRUE(WaitFor([&] { return view->Ladder().BestBidRow() > 0; }, 5000));
}

} // namespace
