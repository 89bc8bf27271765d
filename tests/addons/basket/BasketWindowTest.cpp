// The basket window in-process on the offscreen platform, without orvix: its first start and
// the layout it writes, pasting by keyboard, quantities, check boxes, in-place symbol edits and a
// restart that brings the layout back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <tuple>

#include "addons/basket/HamperyFrame.h"
#include "addons/basket/BasketIniStore.h"
#include "addons/basket/BasketLink.h"
#include "addons/basket/BasketSend.h"
#include "addons/basket/AddStockDialog.h"
#include "addons/basket/BasketWindow.h"
#include "addons/basket/BasketSetupDialog.h"
#include "addons/basket/ListSetupDialog.h"
#include "addons/basket/GeneralSettingsDialog.h"
#include "addons/basket/EditItemDialog.h"
#include "addons/basket/UtilityDialogs.h"
#include "addons/basket/ModifyDialog.h"
#include "addons/basket/SaveAsDialog.h"
#include "addons/common/basketdb/BasketDb.h"
#include "common/Pictures.h"
#include "common/ScopedLocale.h"
#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"

class CRecordingLink : public CBasketLink {
public:
    void RegisterQuote(const QString& symbol, const QString& exchange) override
    {
        calls << QStringLiteral("register %1 %2").arg(symbol, exchange);
    }
    void DeregisterAllQuotes() override { calls << QStringLiteral("deregister all"); }
    qint32 SubmitOrder(const BasketSend::Order& order, QString* failure) override
    {
        orders.push_back(order);
        if (order.symbol == "DOWN") *failure = QStringLiteral("462 orvix is gone");
        return order.symbol == "BAD" ? -1 : order.symbol == "ODD" ? -40 : 0;
    }
    bool CancelOrder(const QString& account, qint32 recordId, QString*) override
    {
        calls << QStringLiteral("cancel %1 %2").arg(account).arg(recordId);
        return true;
    }
    QStringList calls;
    std::vector<BasketSend::Order> orders;
};

namespace {

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {})
{
    KeyOnWidget(w, key, mods, text);
}

} // namespace

class BasketWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The first start imports the station's account file once.
        WriteFileBytes(folder.filePath("account.txt"), "DEMO1\r\n");
        SetUnattendedMessageBoxes(
            [this](const QString& caption, const QString& text) { boxes << caption + ": " + text; });
        Start();
    }
    void TearDown() override
    {
        Close();
        SetUnattendedMessageBoxes({});
    }
    void Start()
    {
        frame = new CHamperyFrame(folder.path(), &link);
        ASSERT_TRUE(frame->Start());
        frame->ShowWindow(SW_SHOW);
        window = frame->Window();
    }
    void Close()
    {
        if (!frame) return;
        frame->SendMessage(WM_CLOSE);
        frame = nullptr;
        window = nullptr;
    }
    QString Ini(const QString& section, const QString& key)
    {
        return Ini::ReadString(section, key, QStringLiteral("N/A"), QDir(folder.path()).filePath("basket.ini"));
    }
    QStringList Column(int cell) const
    {
        QStringList out;
        for (int r = 0; r < window->Stocks()->GetItemCount(); ++r)
            out << window->Stocks()->GetItemText(r, cell);
        return out;
    }
    QWidget* StockKeys() const { return window->Stocks()->GetScrollArea(); }
    void PasteByKeyboard(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        StockKeys()->setFocus();
        Key(StockKeys(), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    }

    QTemporaryDir folder;
    CRecordingLink link;
    CHamperyFrame* frame = nullptr;
    CBasketWindow* window = nullptr;
    QStringList boxes;
};

TEST_F(BasketWindowTest, FirstStartWritesTheLayoutAndShowsTheDefaultButtons)
{
    EXPECT_EQ(Ini("Install", "5010"), "1");
    EXPECT_EQ(Ini("ColumnDisplay", "BasketItemsCols"), QString(17, '1') + "00");
    CListCtrl* stocks = window->Stocks();
    for (int c = 0; c < 17; ++c)
        EXPECT_GT(stocks->GetColumnWidth(c), 0) << c;
    for (int c = 17; c < 20; ++c)
        EXPECT_EQ(stocks->GetColumnWidth(c), 0) << c;
    for (int c = 8; c < 13; ++c)
        EXPECT_EQ(window->BasketOrders()->GetColumnWidth(c), 0) << c;
    QStringList shown;
    for (int i = 0; i < CBasketWindow::OrderButtons; ++i)
        if (window->OrderButton(i)->GetWidget()->isVisibleTo(frame->GetWidget()))
            shown << window->OrderButton(i)->GetWindowText();
    EXPECT_EQ(shown.size(), 12);
    EXPECT_FALSE(shown.contains("BUY MOO"));
    EXPECT_FALSE(shown.contains("BUY"));
    EXPECT_TRUE(window->OrderButton(0)->GetWidget()->isEnabled());
    EXPECT_FALSE(window->OrderButton(18)->GetWidget()->isEnabled());
    EXPECT_EQ(window->StatusText(1), "Total Basket Value:");
    EXPECT_EQ(window->StatusText(2), "0.00");
    EXPECT_EQ(window->TifBox()->GetWindowText(), "DAY");
}

TEST_F(BasketWindowTest, CtrlVPastesCheckedRowsAndRegistersTheirQuotes)
{
    PasteByKeyboard("IBM \t100\r\nMSFT\t200\tarca\r\nT\t300\r\n");
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"IBM", "MSFT", "T"}));
    EXPECT_EQ(Column(CBasketWindow::Dest), QStringList({"ARCA", "ARCA", "NYSE"}));
    EXPECT_EQ(Column(CBasketWindow::TotQty), QStringList({"100", "200", "300"}));
    EXPECT_EQ(Column(CBasketWindow::Mod), QStringList({"0", "0", "0"}));
    EXPECT_EQ(Column(CBasketWindow::Tif), QStringList({"DAY", "DAY", "DAY"}));
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(window->Stocks()->GetCheck(r));
    EXPECT_EQ(link.calls, QStringList({"deregister all", "register IBM *", "register MSFT *", "register T *"}));
    EXPECT_EQ(window->CurrentBasketNum(), -1);
    EXPECT_EQ(window->CurrentBasketName(), "Basket");
    EXPECT_EQ(window->RowsOf("IBM"), std::vector<int>{0});
    EXPECT_TRUE(boxes.isEmpty());

    // Text that is no basket text changes nothing.
    PasteByKeyboard("IBM~100~NYSE\r\n");
    EXPECT_EQ(window->Stocks()->GetItemCount(), 3);
}

TEST_F(BasketWindowTest, AHeaderLineWarnsAndKeepsTheRows)
{
    PasteByKeyboard("Symbol\tQty\r\nIBM\t100\r\n");
    EXPECT_EQ(boxes, QStringList({"Hampery: The data you wish to paste is not formatted correctly."}));
    EXPECT_EQ(window->Stocks()->GetItemCount(), 2);
    EXPECT_EQ(window->CurrentBasketNum(), -1);
}

TEST_F(BasketWindowTest, QuantitiesFollowTheBoxesAndTheCheckBoxes)
{
    PasteByKeyboard("IBM\t100\r\nMSFT\t150\r\n");
    window->Stocks()->SetItemText(0, CBasketWindow::Last, "10");
    window->Stocks()->SetItemText(1, CBasketWindow::Last, "2");
    window->MultiplierBox()->SetWindowText("2");
    EXPECT_EQ(Column(CBasketWindow::TotQty), QStringList({"200", "300"}));
    window->DeltaBox()->SetWindowText("50");
    EXPECT_EQ(Column(CBasketWindow::TotQty), QStringList({"100", "150"}));
    window->UpdateBasketValue();
    EXPECT_EQ(window->StatusText(2), "1300.00");
    // Space on the focused row unticks it; its value leaves the total.
    StockKeys()->setFocus();
    window->Stocks()->SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    Key(StockKeys(), Qt::Key_Space, {}, " ");
    EXPECT_FALSE(window->Stocks()->GetCheck(1));
    EXPECT_EQ(window->StatusText(2), "1000.00");
    window->SendMessage(WM_COMMAND, MAKEWPARAM(1017, BN_CLICKED), 0); // Deselect All
    EXPECT_EQ(window->StatusText(2), ".00");
    // The up-down controls step the boxes' texts.
    auto* upDown = dynamic_cast<CSpinButtonCtrl*>(window->GetDlgItem(1003));
    ASSERT_NE(upDown, nullptr);
    upDown->Step(+1);
    EXPECT_EQ(window->DeltaBox()->GetWindowText(), "51");
    dynamic_cast<CSpinButtonCtrl*>(window->GetDlgItem(1007))->Step(-1);
    EXPECT_EQ(window->ModBox()->GetWindowText(), "-0.01");
    EXPECT_EQ(Column(CBasketWindow::Mod), QStringList({"-0.01", "-0.01"}));
    window->TifBox()->GetComboBox()->setCurrentIndex(4);
    EXPECT_EQ(Column(CBasketWindow::Tif), QStringList({"GTC", "GTC"}));
}

TEST_F(BasketWindowTest, F2EditsASymbolInPlaceAndMovesItsQuotes)
{
    PasteByKeyboard("IBM\t100\r\nMSFT\t200\r\n");
    window->Stocks()->SetItemText(0, CBasketWindow::Bid, "99");
    link.calls.clear();
    StockKeys()->setFocus();
    window->Stocks()->SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    Key(StockKeys(), Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(window->Stocks()->GetEditControl());
    ASSERT_NE(edit, nullptr);
    edit->setText(" GE ");
    Key(edit, Qt::Key_Return);
    EXPECT_TRUE(window->RowsOf("IBM").empty());
    EXPECT_EQ(window->RowsOf("GE"), std::vector<int>{0});
    EXPECT_EQ(window->Stocks()->GetItemText(0, CBasketWindow::Bid), "0");
    EXPECT_EQ(link.calls, QStringList({"register GE *"}));
}

TEST_F(BasketWindowTest, RemoveAndNewKeepTheSymbolMapWithTheList)
{
    PasteByKeyboard("A\t1\r\nB\t2\r\nC\t3\r\nB\t4\r\n");
    EXPECT_EQ(window->RowsOf("B"), (std::vector<int>{1, 3}));
    window->Stocks()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    window->RemoveSelected();
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"A", "C", "B"}));
    EXPECT_EQ(window->RowsOf("B"), std::vector<int>{2});
    EXPECT_EQ(window->RowsOf("C"), std::vector<int>{1});
    frame->SendMessage(WM_COMMAND, 2001, 0); // File > New
    EXPECT_EQ(window->Stocks()->GetItemCount(), 0);
    EXPECT_TRUE(window->RowsOf("A").empty());
    EXPECT_EQ(window->StatusText(2), "0.00");
}

TEST_F(BasketWindowTest, ARestartBringsBackWidthsOrderAndVisibility)
{
    CListCtrl* stocks = window->Stocks();
    stocks->SetColumnWidth(1, 123);
    stocks->SetColumnWidth(4, 0);
    std::vector<int> order = stocks->GetHeaderCtrl()->GetOrderArray();
    std::swap(order[0], order[1]);
    stocks->GetHeaderCtrl()->SetOrderArray(order);
    Close();
    EXPECT_EQ(Ini("ColumnPositions", "ItemsPositions"), "2,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,");
    EXPECT_EQ(Ini("StockColumnWidths", "column2"), "1845");

    Start();
    stocks = window->Stocks();
    EXPECT_EQ(stocks->GetColumnWidth(1), 123);
    EXPECT_EQ(stocks->GetColumnWidth(4), 0);
    EXPECT_EQ(stocks->GetHeaderCtrl()->GetOrderArray()[0], 1);
    EXPECT_EQ(stocks->GetColumnWidth(17), 0);
}

TEST_F(BasketWindowTest, Picture)
{
    PasteByKeyboard("IBM\t100\r\nMSFT\t200\tARCA\r\nAAPL\t300\r\nT\t1000\r\n");
    window->Stocks()->SetItemText(0, CBasketWindow::Last, "142.18");
    window->Stocks()->SetItemText(1, CBasketWindow::Last, "410.50");
    window->Stocks()->SetItemText(2, CBasketWindow::Last, "189.91");
    window->Stocks()->SetItemText(3, CBasketWindow::Last, "17.02");
    window->Stocks()->SetCheck(3, false);
    window->UpdateBasketValue();
    const QImage shot = frame->GetWidget()->window()->grab().toImage();
    EXPECT_GE(shot.width(), 800);
    const QString dir = PictureDir();
    if (!dir.isEmpty()) shot.save(QDir(dir).filePath(QStringLiteral("basket-window-eng.png")));
}

TEST_F(BasketWindowTest, AnOrderButtonSendsTheCheckedRowsAndListsWhatDidNotGo)
{
    PasteByKeyboard("IBM\t100\r\nBAD\t200\r\nNOQ\t300\r\nOFF\t5\r\nDOWN\t7\r\n");
    for (int r = 0; r < 5; ++r)
        for (int cell : {CBasketWindow::Bid, CBasketWindow::Ask, CBasketWindow::Last})
            window->Stocks()->SetItemText(r, cell, r == 2 ? "0" : "10.00");
    window->Stocks()->SetCheck(3, false);
    // No account: nothing goes.
    window->AccountBox()->SetWindowText("");
    window->OrderButton(1)->Click();
    EXPECT_EQ(boxes, QStringList({"Missing Account: Please choose an account to use."}));
    EXPECT_TRUE(link.orders.empty());
    boxes.clear();
    window->AccountBox()->SetWindowText("acc1");
    window->MultiplierBox()->SetWindowText("0");
    window->OrderButton(1)->Click();
    EXPECT_EQ(boxes, QStringList({"Hampery: Basket multiple must be greater than 0"}));
    boxes.clear();
    window->MultiplierBox()->SetWindowText("1");

    window->OrderButton(1)->Click(); // BUY ASK
    ASSERT_EQ(link.orders.size(), 3u);
    const QString day = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_EQ(link.orders[0].clientOrderId, "ACC1-" + day + "-1-1");
    EXPECT_EQ(link.orders[1].clientOrderId, "ACC1-" + day + "-1-2");
    EXPECT_EQ(link.orders[0].tag, "Basket-1-/bskt");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Some Orders Were Not Sent: ***** Orders Not Sent *****\r\nNOQ 300 NYSE\r\n\r\n"
                        "***** Submit Order Error *****\r\nBAD 200 NYSE: Account is not valid.\r\n"
                        "DOWN 7 ARCA: 462 orvix is gone\r\n"); // a failed call, with its failure
    // The next basket has the next number and starts its trades at 1.
    window->OrderButton(3)->Click(); // BUY MKT
    ASSERT_EQ(link.orders.size(), 7u);
    EXPECT_EQ(link.orders[3].clientOrderId, "ACC1-" + day + "-2-1");
    EXPECT_EQ(Ini("Sequence", "BasketNum"), "3");
}

TEST_F(BasketWindowTest, RejectionsShowOneBoxAtATimeAndNoneIsLost)
{
    JuxOrderReject reject;
    reject.clOrderId = "X";
    reject.symbol = "IBM";
    reject.quantity = 2000000;
    reject.destination = "NYSE";
    reject.rejectReason = 3;
    window->OnOrderReject(reject);
    window->OnOrderReject(reject);
    // While the box is up (its modal loop runs the timers), another reject and another tick.
    int reentered = 0;
    const ScopedMessageBoxes boxHook([&](const QString& caption, const QString& text) {
        boxes << caption + ": " + text;
        if (reentered++ == 0) {
            reject.symbol = "MSFT";
            window->OnOrderReject(reject);
            window->SecondTick();
        }
    });
    window->SecondTick();
    const QString line = "Order: IBM 2000000 NYSE was rejected. Code:  3\r\n";
    EXPECT_EQ(boxes, QStringList({"Rejection Notification: " + line + line}));
    window->SecondTick();
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "Rejection Notification: Order: MSFT 2000000 NYSE was rejected. Code:  3\r\n");
    window->SecondTick();
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(BasketWindowTest, OrderUpdatesFillTheBasketOrderListAtTheNextTick)
{
    JuxOrderUpdate u;
    u.batchId = "Basket-4-/bskt";
    u.orderRecordId = 11;
    u.symbol = "IBM";
    u.side = "B";
    u.quantity = 100;
    u.lvsQuantity = 100;
    u.lmtPrice = 10;
    u.orderTime = "20261219093000";
    window->OnOrderUpdate(u);
    EXPECT_EQ(window->BasketOrders()->GetItemCount(), 0);
    window->SecondTick();
    ASSERT_EQ(window->BasketOrders()->GetItemCount(), 1);
    EXPECT_EQ(window->BasketOrders()->GetItemText(0, 0), "4");
    EXPECT_EQ(window->BasketOrders()->GetItemText(0, 2), "09:30:00 AM");
    EXPECT_EQ(window->BasketOrders()->GetItemText(0, 10), "0.00");
    EXPECT_EQ(window->StatusText(4), "100");
    u.lvsQuantity = 0;
    u.cumExecQuantity = 100;
    u.avgExecPrice = 10;
    window->OnOrderUpdate(u);
    window->SecondTick();
    // Filled: no longer open, so the list (showing open baskets only) drops it.
    EXPECT_EQ(window->BasketOrders()->GetItemCount(), 0);
    EXPECT_EQ(window->StatusText(8), "0");
}

TEST_F(BasketWindowTest, TheQuoteTimerWritesTheCells)
{
    PasteByKeyboard("IBM\t100\r\n");
    JuxQuoteSnap snap;
    snap.symbol = "IBM";
    snap.bidPrice = 9.5;
    window->OnQuoteSnap(snap);
    EXPECT_TRUE(WaitFor([&] { return window->Stocks()->GetItemText(0, CBasketWindow::Bid) == "9.50"; }));
}

TEST_F(BasketWindowTest, SavedBasketsLoadFromTheListAndTheirButtons)
{
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,?,?)",
                         {"Tech", "TK", 1, "B"}));
    const qint32 tech = db->BasketNumber("tech");
    ASSERT_GT(tech, 0);
    ASSERT_TRUE(
        db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest,nIndexShares) VALUES(?,?,?,?,?)",
                 {tech, "IBM ", 150.5, "arca", 3}));
    ASSERT_TRUE(db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                         {tech, "MSFT", 200, "NYSE"}));
    window->LoadBasketList();
    window->LoadButtonValues();
    ASSERT_EQ(window->AccountBox()->GetCount(), 1);
    EXPECT_EQ(window->AccountBox()->GetLBText(0), "DEMO1");
    ASSERT_EQ(window->BasketList()->GetCount(), 1);
    EXPECT_EQ(window->LoadButton(0)->GetWindowText(), "TK");
    window->LoadButton(0)->Click();
    EXPECT_EQ(window->CurrentBasketNum(), tech);
    EXPECT_EQ(window->CurrentBasketName(), "Tech");
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"IBM", "MSFT"}));
    // Quantities stay doubles: 150.5 is no whole number.
    EXPECT_EQ(Column(CBasketWindow::BsktQty), QStringList({"150.5", "200"}));
    EXPECT_EQ(Column(CBasketWindow::Dest), QStringList({"ARCA", "NYSE"}));
    EXPECT_EQ(window->IndexData().Shares("Tech", "IBM"), 3);
    EXPECT_TRUE(link.calls.contains("register MSFT *"));
}

TEST_F(BasketWindowTest, AnImportedBasketShowsItsPricesAndSendsAtThem)
{
    CBasketDb* db = frame->Database();
    const CBasketImport imported =
        db->ImportBasket("Priced", "PR", {"IBM,100,NYSE,187.25", "msft,200,NYSE", "GE,50,NYSE,12.5"}, "NYSE", "ARCA");
    ASSERT_TRUE(imported.ok);
    window->LoadBasketList();
    window->ReadStocksFromFile(imported.basketNum);
    window->QuoteTick();
    EXPECT_EQ(Column(CBasketWindow::Price), QStringList({"187.25", "", "12.50"}));
    // Only BUY, SELL and SHORT send a priced basket.
    for (int i = 0; i < CBasketWindow::OrderButtons; ++i)
        EXPECT_EQ(window->OrderButton(i)->IsWindowEnabled(), i >= 18) << i;
    // Rows go with their quotes, as every row does; the one without a price is not sent.
    for (int r = 0; r < 3; ++r)
        for (int cell : {CBasketWindow::Bid, CBasketWindow::Ask, CBasketWindow::Last})
            window->Stocks()->SetItemText(r, cell, "10.00");
    window->AccountBox()->SetWindowText("DEMO1");
    window->OrderButton(18)->Click(); // BUY at the import's prices
    ASSERT_EQ(link.orders.size(), 2u) << boxes.join('|').toStdString();
    EXPECT_EQ(link.orders[0].symbol, "IBM");
    EXPECT_EQ(link.orders[0].limitPrice, 187.25);
    EXPECT_EQ(link.orders[1].limitPrice, 12.5);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("msft 200 NYSE")) << boxes[0].toStdString();

    // A basket without import prices enables the other eighteen again.
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,?,?)",
                         {"Plain", "PL", 0, "B"}));
    window->ReadStocksFromFile(db->BasketNumber("plain"));
    for (int i = 0; i < CBasketWindow::OrderButtons; ++i)
        EXPECT_EQ(window->OrderButton(i)->IsWindowEnabled(), i < 18) << i;
}

namespace {

JuxOrderUpdate Tracked(qint32 id, const char* symbol, qint32 leaves, qint32 filled, const char* trade)
{
    JuxOrderUpdate u;
    u.batchId = "Tech-4-/bskt";
    u.orderRecordId = id;
    u.clOrderId = QStringLiteral("DEMO1-20261219-4-") + trade;
    u.account = "DEMO1";
    u.symbol = symbol;
    u.side = "B";
    u.destination = "NYSE";
    u.tif = "G";
    u.quantity = leaves + filled;
    u.lvsQuantity = leaves;
    u.cumExecQuantity = filled;
    u.lmtPrice = 9;
    return u;
}

} // namespace

TEST_F(BasketWindowTest, AChangeCancelsFirstAndReplacesOnlyWhatOrvixCancelled)
{
    window->OnOrderUpdate(Tracked(11, "IBM", 100, 0, "1"));
    window->OnOrderUpdate(Tracked(12, "MSFT", 0, 10, "2"));
    window->OnOrderUpdate(Tracked(13, "BAD", 50, 0, "3"));
    window->OnOrderUpdate(Tracked(14, "GE", 70, 0, "3"));
    window->SecondTick();
    ASSERT_EQ(window->BasketOrders()->GetItemCount(), 1);
    window->BasketOrders()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    for (const char* symbol : {"IBM", "BAD", "GE"}) {
        JuxQuoteSnap snap;
        snap.symbol = symbol;
        snap.bidPrice = 10;
        window->OnQuoteSnap(snap);
    }
    link.calls.clear();
    window->OnModifyBasketSend(0.05, "Bid");
    EXPECT_EQ(link.calls, QStringList({"cancel DEMO1 11", "cancel DEMO1 13", "cancel DEMO1 14"}));
    EXPECT_TRUE(link.orders.empty());
    EXPECT_EQ(window->OrderBook().Orders()[0].lvsQuantity, 100); // open until orvix says otherwise

    // orvix cancels IBM (30 of it filled meanwhile) and BAD; GE's cancel goes nowhere.
    JuxOrderUpdate ibm = Tracked(11, "IBM", 0, 30, "1");
    ibm.quantity = 100;
    window->OnOrderUpdate(ibm);
    JuxOrderUpdate bad = Tracked(13, "BAD", 0, 0, "3");
    bad.quantity = 50;
    window->OnOrderUpdate(bad);
    window->SecondTick();
    ASSERT_EQ(link.orders.size(), 2u);
    EXPECT_EQ(link.orders[0].symbol, "IBM");
    EXPECT_EQ(link.orders[0].quantity, 70);
    ASSERT_TRUE(link.orders[0].limitPrice);
    EXPECT_DOUBLE_EQ(*link.orders[0].limitPrice, 10.05);
    EXPECT_EQ(link.orders[0].tif, "G");
    EXPECT_EQ(link.orders[0].tag, "Tech-4-/bskt");
    EXPECT_EQ(link.orders[0].clientOrderId, "DEMO1-" + QDate::currentDate().toString("yyyyMMdd") + "-4-4");
    EXPECT_EQ(boxes, QStringList({"Submit Order Error: ***** Submit Order Error *****\r\nBAD 50 NYSE: Account is not "
                                  "valid.\r\n"}));
    EXPECT_EQ(window->PendingReplacements(), 1u);
    EXPECT_EQ(window->OrderBook().Orders()[3].lvsQuantity, 70);

    // Cancel Selected Basket asks orvix for the one still open; Cancel All likewise.
    link.calls.clear();
    window->CancelSelectedBasket();
    EXPECT_EQ(link.calls, QStringList({"cancel DEMO1 14"}));
    window->CancelAllBaskets();
    EXPECT_EQ(link.calls.size(), 2);
}

TEST_F(BasketWindowTest, AChangedBasketCountsItsSharesOnce)
{
    // A basket of 650 shares: IBM 300 (100 of it filled), MSFT 200, GE 150, all open.
    JuxOrderUpdate ibm = Tracked(11, "IBM", 200, 100, "1");
    window->OnOrderUpdate(ibm);
    window->OnOrderUpdate(Tracked(12, "MSFT", 200, 0, "2"));
    window->OnOrderUpdate(Tracked(13, "GE", 150, 0, "3"));
    window->SecondTick();
    ASSERT_EQ(window->BasketOrders()->GetItemCount(), 1);
    EXPECT_EQ(window->StatusText(4), "650");
    window->BasketOrders()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    for (const char* symbol : {"IBM", "MSFT", "GE"}) {
        JuxQuoteSnap snap;
        snap.symbol = symbol;
        snap.bidPrice = 10;
        window->OnQuoteSnap(snap);
    }
    window->OnModifyBasketSend(0, "Bid");
    // orvix cancels the three; the change sends IBM 300 - 100 = 200, MSFT 200 and GE 150 again.
    ibm.lvsQuantity = 0;
    window->OnOrderUpdate(ibm);
    for (auto [id, symbol, quantity] : {std::tuple{12, "MSFT", 200}, std::tuple{13, "GE", 150}}) {
        JuxOrderUpdate cancelled = Tracked(id, symbol, 0, 0, id == 12 ? "2" : "3");
        cancelled.quantity = quantity;
        window->OnOrderUpdate(cancelled);
    }
    window->SecondTick();
    ASSERT_EQ(link.orders.size(), 3u);
    qint32 id = 21;
    for (const BasketSend::Order& o : link.orders)
        window->OnOrderUpdate(Tracked(id++, o.symbol.toLatin1().constData(), o.quantity, 0, "4"));
    window->SecondTick();
    // Total = the cancelled orders' fills (100 + 0 + 0) + the new orders (200 + 200 + 150) = 650;
    // open 550, filled 100; the row likewise.
    EXPECT_EQ(window->StatusText(4), "650");
    EXPECT_EQ(window->StatusText(6), "550");
    EXPECT_EQ(window->StatusText(8), "100");
    ASSERT_EQ(window->BasketOrders()->GetItemCount(), 1);
    EXPECT_EQ(window->BasketOrders()->GetItemText(0, 5), "650");
    EXPECT_EQ(window->BasketOrders()->GetItemText(0, 6), "550");
}

TEST_F(BasketWindowTest, NothingOpenNothingSent)
{
    window->OnOrderUpdate(Tracked(11, "IBM", 0, 10, "1"));
    window->SecondTick();
    EXPECT_EQ(window->BasketOrders()->GetItemCount(), 0);
    window->OnModifyBasketSend(0, "Market");
    EXPECT_EQ(boxes, QStringList({"No Open Orders: There are no orders that can be modified in that basket."}));
}

TEST_F(BasketWindowTest, SaveAsStoresTheTotalsAsShownAndRefusesNamesInUse)
{
    PasteByKeyboard("IBM\t75\r\nMSFT\t40001\r\n");
    window->MultiplierBox()->SetWindowText("2");
    std::vector<CSaveAsDialog::Stock> stocks;
    for (const auto& [symbol, rest] : window->RowsToSave())
        stocks.push_back({symbol, rest.first, rest.second});
    CBasketDb* db = frame->Database();
    CSaveAsDialog dialog(window, *db, stocks);
    EXPECT_FALSE(dialog.Save("Tech", ""));
    EXPECT_EQ(boxes.takeLast(), "Hampery: You must enter both a basket name and a button name.");
    ASSERT_TRUE(dialog.Save("Tech", "TK"));
    window->SavedAs(dialog.BasketNum(), dialog.BasketName());
    EXPECT_EQ(window->CurrentBasketName(), "Tech");
    const std::vector<CBasketStock> saved = db->BasketStocks(dialog.BasketNum());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].quantity, 150);
    // Beyond 16 bits, kept whole.
    EXPECT_EQ(saved[1].quantity, 80002);
    // Another basket with the same button name in other letters: refused.
    CSaveAsDialog again(window, *db, stocks);
    EXPECT_FALSE(again.Save("Other", "tk"));
    EXPECT_EQ(boxes.takeLast(), "Hampery: The basket name or button name you have entered is already in use.");
    EXPECT_TRUE(again.Save("Other", "OT"));
}

TEST_F(BasketWindowTest, TheDialogsAnswerTheKeyboard)
{
    // Modify Basket: Market at first, the modifier off until a priced choice; Escape closes.
    CModifyDialog modify(window);
    ASSERT_TRUE(modify.Create(0, window));
    modify.ShowWindow(SW_SHOW);
    auto* changeTo = dynamic_cast<CComboBox*>(modify.GetDlgItem(1101));
    ASSERT_NE(changeTo, nullptr);
    EXPECT_EQ(changeTo->GetWindowText(), "Market");
    EXPECT_FALSE(modify.GetDlgItem(1103)->GetWidget()->isEnabled());
    changeTo->GetComboBox()->setCurrentIndex(1);
    EXPECT_TRUE(modify.GetDlgItem(1103)->GetWidget()->isEnabled());
    dynamic_cast<CSpinButtonCtrl*>(modify.GetDlgItem(1104))->Step(+1);
    EXPECT_EQ(modify.GetDlgItem(1103)->GetWindowText(), "0.01");
    modify.GetDlgItem(1103)->SetWindowText("abc");
    EXPECT_DOUBLE_EQ(modify.Modifier(), 0.01);
    QImage shot = modify.GetWidget()->grab().toImage();
    const QString dir = PictureDir();
    if (!dir.isEmpty()) shot.save(QDir(dir).filePath(QStringLiteral("basket-modify-eng.png")));
    modify.GetDlgItem(1103)->SetFocus();
    Key(modify.GetDlgItem(1103)->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(modify.Word(), "Bid");

    // Save As: Enter with the names empty asks for both and stays open.
    CSaveAsDialog save(window, *frame->Database(), {});
    ASSERT_TRUE(save.Create(0, window));
    save.ShowWindow(SW_SHOW);
    save.GetDlgItem(1201)->SetFocus();
    Key(save.GetDlgItem(1201)->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList({"Hampery: You must enter both a basket name and a button name."}));
    EXPECT_NE(save.GetWidget(), nullptr); // still open
    shot = save.GetWidget()->grab().toImage();
    if (!dir.isEmpty()) shot.save(QDir(dir).filePath(QStringLiteral("basket-saveas-eng.png")));
}

TEST_F(BasketWindowTest, EnterInTheAccountBoxStoresItAsTheDefault)
{
    window->AccountBox()->SetWindowText("abc");
    QLineEdit* field = window->AccountBox()->GetComboBox()->lineEdit();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    Key(field, Qt::Key_Return);
    EXPECT_EQ(frame->Database()->LoadAccounts().defaultAccount, "ABC");
    EXPECT_EQ(window->AccountBox()->GetWindowText(), "ABC");
}

TEST_F(BasketWindowTest, RemoveSelectedBasketDeletesItAndLoadsTheNext)
{
    CBasketDb* db = frame->Database();
    for (const char* name : {"Alpha", "Beta"}) {
        ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                             {name, name}));
        ASSERT_TRUE(db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                             {db->BasketNumber(name), QString(name).toUpper(), 10, "NYSE"}));
    }
    window->LoadBasketList();
    window->BasketList()->SetCurSel(0);
    window->RemoveSelectedBasket();
    EXPECT_LT(db->BasketNumber("Alpha"), 0);
    ASSERT_EQ(window->BasketList()->GetCount(), 1);
    EXPECT_EQ(window->CurrentBasketName(), "Beta");
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"BETA"}));
    window->BasketList()->SetCurSel(0);
    window->RemoveSelectedBasket();
    EXPECT_EQ(window->CurrentBasketNum(), -1);
    EXPECT_EQ(window->CurrentBasketName(), "Basket");
    EXPECT_EQ(window->Stocks()->GetItemCount(), 0);
}

TEST_F(BasketWindowTest, AddStockKeepsTheSymbolCaseRuleAndStaysOpen)
{
    CAddStockDialog dialog(window, frame->Database()->EnabledDestinations(),
                           [&](const QString& s, const QString& q, const QString& d) { window->AddStock(s, q, d); });
    ASSERT_TRUE(dialog.Create(0, window));
    dialog.ShowWindow(SW_SHOW);
    QWidget* symbol = dialog.GetDlgItem(1301)->GetWidget();
    symbol->setFocus();
    Key(symbol, Qt::Key_I, {}, "i");
    Key(symbol, Qt::Key_B, {}, "b");
    Key(symbol, Qt::Key_M, Qt::ShiftModifier, "M");
    EXPECT_EQ(dialog.GetDlgItem(1301)->GetWindowText(), "IBm");
    dialog.GetDlgItem(1301)->SetWindowText("IBM");
    dialog.GetDlgItem(1302)->SetWindowText("250");
    dialog.GetDlgItem(1302)->SetWindowText("25x");
    EXPECT_EQ(dialog.GetDlgItem(1302)->GetWindowText(), "250");
    Key(symbol, Qt::Key_Return);
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"IBM"}));
    EXPECT_EQ(Column(CBasketWindow::BsktQty), QStringList({"250"}));
    EXPECT_EQ(Column(CBasketWindow::Dest), QStringList({"AMEX"}));
    EXPECT_TRUE(dialog.GetDlgItem(1301)->GetWindowText().isEmpty()); // ready for the next
    Key(symbol, Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList({"Symbol: Please enter symbol."}));
}

TEST_F(BasketWindowTest, RemovingFromASavedBasketChangesTheDatabase)
{
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                         {"Tech", "TK"}));
    const qint32 tech = db->BasketNumber("Tech");
    for (const char* symbol : {"A", "B", "C"})
        ASSERT_TRUE(db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                             {tech, symbol, 10, "NYSE"}));
    window->LoadBasketList();
    window->BasketList()->SetCurSel(0);
    window->OnBasketListClick();
    ASSERT_EQ(Column(CBasketWindow::Symbol), QStringList({"A", "B", "C"}));
    window->Stocks()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    window->RemoveSelected();
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"A", "C"}));
    EXPECT_EQ(db->BasketStocks(tech).size(), 2u);
    window->RemoveAll();
    EXPECT_TRUE(db->BasketStocks(tech).empty());
    EXPECT_EQ(db->BasketNumber("Tech"), tech);
}

TEST_F(BasketWindowTest, ASymbolEditedInASavedBasketIsStoredWithItsIndexShares)
{
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                         {"Tech", "TK"}));
    const qint32 tech = db->BasketNumber("Tech");
    ASSERT_TRUE(
        db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest,nIndexShares) VALUES(?,?,?,?,?)",
                 {tech, "IBM", 10, "NYSE", 7}));
    window->LoadBasketList();
    window->BasketList()->SetCurSel(0);
    window->OnBasketListClick();
    StockKeys()->setFocus();
    window->Stocks()->SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    Key(StockKeys(), Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(window->Stocks()->GetEditControl());
    ASSERT_NE(edit, nullptr);
    edit->setText("GE ");
    Key(edit, Qt::Key_Return);
    const std::vector<CBasketStock> stored = db->BasketStocks(tech);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].symbol, "GE");
    EXPECT_EQ(stored[0].indexShares.toInt(), 7);
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"GE"}));
}

namespace {
void SavePicture(CWnd* w, const char* name)
{
    const QString dir = PictureDir();
    if (!dir.isEmpty()) w->GetWidget()->grab().toImage().save(QDir(dir).filePath(QLatin1String(name)));
}
} // namespace

TEST_F(BasketWindowTest, AccountSetupStoresTheListAndTheDefault)
{
    CListSetupDialog* setup = frame->OpenAccounts();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetWindowText(), " Account Setup");
    EXPECT_EQ(setup->Entries(), QStringList({"DEMO1"}));
    EXPECT_EQ(frame->OpenAccounts(), setup); // one instance
    // The add dialog, modeless and one at a time: Enter adds the name upper-cased; an empty box adds
    // nothing; each opening after a close starts empty.
    CAddNameDialog* add = setup->OpenAdd();
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->GetWidget()->isVisible());
    EXPECT_FALSE(add->GetWidget()->isModal());
    EXPECT_EQ(setup->OpenAdd(), add);
    add->GetDlgItem(1401)->SetWindowText("abc12");
    Key(add->GetDlgItem(1401)->GetWidget(), Qt::Key_Return);
    EXPECT_FALSE(add->GetWidget()->isVisible());
    CAddNameDialog* empty = setup->OpenAdd();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetDlgItem(1401)->GetWindowText().isEmpty());
    Key(empty->GetDlgItem(1401)->GetWidget(), Qt::Key_Return);
    EXPECT_FALSE(empty->GetWidget()->isVisible());
    setup->AddEntry("ABC12");
    EXPECT_EQ(setup->Entries(), QStringList({"DEMO1", "ABC12", "ABC12"}));
    SavePicture(setup, "basket-accounts-eng.png");
    setup->GetDlgItem(1412)->SetWindowText("abc12");
    ASSERT_TRUE(setup->Store());
    EXPECT_FALSE(setup->GetWidget()->isVisible());
    const CAccountList stored = frame->Database()->LoadAccounts();
    EXPECT_EQ(stored.accounts, QStringList({"ABC12", "ABC12", "DEMO1"}));
    EXPECT_EQ(stored.defaultAccount, "ABC12");
    EXPECT_EQ(window->AccountBox()->GetCount(), 3);

    // Escape stores nothing; the next opening reads the table again.
    setup = frame->OpenAccounts();
    setup->GetDlgItemAs<CListBox>(1411)->SetCurSel(0);
    setup->DeleteSelected();
    Key(setup->GetDlgItem(1411)->GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(frame->Database()->LoadAccounts().accounts.size(), 3);
}

TEST_F(BasketWindowTest, DestinationSetupStoresEveryListedDestinationEnabled)
{
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("UPDATE tblDest SET intEnabled = 0 WHERE strDest = 'ARCA'"));
    ASSERT_FALSE(db->EnabledDestinations().contains("ARCA"));
    CListSetupDialog* setup = frame->OpenDestinations();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->Entries().contains("ARCA"));
    setup->AddEntry("NSDQ");
    SavePicture(setup, "basket-destinations-eng.png");
    ASSERT_TRUE(setup->Store());
    EXPECT_TRUE(db->EnabledDestinations().contains("ARCA"));
    EXPECT_TRUE(db->EnabledDestinations().contains("NSDQ"));
    // A name wider than its column is refused whole; the window stays open.
    setup = frame->OpenDestinations();
    setup->AddEntry(QString(51, 'X'));
    EXPECT_FALSE(setup->Store());
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(db->EnabledDestinations().contains("NSDQ"));
}

TEST_F(BasketWindowTest, BasketSetupImportsExportsEditsAndDeletes)
{
    CBasketDb* db = frame->Database();
    const QString file = QDir(folder.path()).filePath("in.txt");
    WriteFileBytes(file, "IBM,100\r\nMSFT,200,INET\r\nAAPL,50,,187.25\r\nGE,5,xyz");
    CBasketSetupDialog* setup = frame->OpenBasketSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Baskets()->GetItemCount(), 0);
    setup->AddStock();
    EXPECT_EQ(boxes.takeLast(), "Hampery: Please select a basket first.");

    // Import: empty boxes are asked for; then the lines come in with their defaults.
    CImportBasketDialog import(setup, *db, folder.path());
    ASSERT_TRUE(import.Create(0, setup));
    import.ShowWindow(SW_SHOW);
    EXPECT_EQ(import.GetDlgItem(1505)->GetWindowText(), "NYSE");
    EXPECT_EQ(import.GetDlgItem(1506)->GetWindowText(), "ARCA");
    EXPECT_FALSE(import.Import());
    EXPECT_EQ(boxes.takeLast(), "Basket Import Error: Please enter a name for this basket.");
    import.GetDlgItem(1501)->SetWindowText("My Basket 1");
    import.GetDlgItem(1502)->SetWindowText("MB");
    import.GetDlgItem(1503)->SetWindowText(file);
    SavePicture(&import, "basket-import-eng.png");
    ASSERT_TRUE(import.Import());
    EXPECT_EQ(boxes.takeLast(), "Invalid Destination: xyz\r\n");
    const qint32 num = import.BasketNum();
    EXPECT_EQ(db->ImportPrices(num).size(), 1);
    EXPECT_FALSE(import.Import()); // the name is taken now
    EXPECT_EQ(boxes.takeLast(),
              "Error loading basket.: There is an existing basket with this name.\r\nPlease choose a different "
              "basket name.");

    setup->LoadBasketList();
    ASSERT_EQ(setup->Baskets()->GetItemCount(), 1);
    EXPECT_EQ(setup->SelectedBasket(), num);
    EXPECT_EQ(setup->Baskets()->GetItemText(0, 2), "B");
    EXPECT_EQ(setup->Baskets()->GetItemText(0, 3), "1");
    EXPECT_EQ(setup->Baskets()->GetItemText(0, 4), "Price Weighted");
    ASSERT_EQ(setup->Stocks()->GetItemCount(), 4);
    EXPECT_EQ(setup->Stocks()->GetItemText(0, 2), "NYSE");
    EXPECT_EQ(setup->Stocks()->GetItemText(2, 2), "ARCA");
    EXPECT_EQ(setup->Stocks()->GetItemText(3, 2), "XYZ"); // shown upper-cased
    EXPECT_EQ(setup->Stocks()->GetItemText(0, 3), "0");
    SavePicture(setup, "basket-setup-eng.png");

    // Edit Basket: an empty divisor is 1, the maps and the row change at once; no number is refused.
    CEditBasketDialog basket(setup, window->IndexData(), "My Basket 1", "MB", 1, "Price Weighted");
    ASSERT_TRUE(basket.Create(0, setup));
    basket.ShowWindow(SW_SHOW);
    EXPECT_FALSE(basket.GetDlgItem(1541)->IsWindowEnabled());
    basket.GetDlgItem(1543)->SetWindowText("abc");
    EXPECT_FALSE(basket.Save());
    EXPECT_EQ(boxes.takeLast(), "Divisor: Please enter a number for the divisor.");
    basket.GetDlgItem(1543)->SetWindowText("");
    ASSERT_TRUE(basket.Save());
    EXPECT_EQ(basket.Divisor(), 1);
    basket.GetDlgItem(1543)->SetWindowText("2.5");
    dynamic_cast<CComboBox*>(basket.GetDlgItem(1544))->SetCurSel(1);
    SavePicture(&basket, "basket-editbasket-eng.png");
    ASSERT_TRUE(basket.Save());
    EXPECT_EQ(window->IndexData().Divisor("My Basket 1"), 2.5);
    EXPECT_EQ(window->IndexData().IndexType("My Basket 1"), "Mkt Cap Weighted");
    setup->LoadBasketList();
    EXPECT_EQ(setup->Baskets()->GetItemText(0, 3), "2.5");
    EXPECT_EQ(setup->Baskets()->GetItemText(0, 4), "Mkt Cap Weighted");

    // Edit Stock: the case rule, then the stored row changed and the list row rewritten.
    setup->Stocks()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CEditStockDialog edit(setup, *db, num, {"IBM", "NYSE", 100, 0});
    ASSERT_TRUE(edit.Create(0, setup));
    edit.ShowWindow(SW_SHOW);
    EXPECT_EQ(edit.GetDlgItem(1523)->GetWindowText(), "NYSE");
    QWidget* symbol = edit.GetDlgItem(1521)->GetWidget();
    edit.GetDlgItem(1521)->SetWindowText(QString());
    symbol->setFocus();
    Key(symbol, Qt::Key_H, {}, "h");
    Key(symbol, Qt::Key_P, {}, "p");
    Key(symbol, Qt::Key_Q, Qt::ShiftModifier, "Q");
    EXPECT_EQ(edit.GetDlgItem(1521)->GetWindowText(), "HPq");
    edit.GetDlgItem(1521)->SetWindowText("HPQ");
    edit.GetDlgItem(1522)->SetWindowText("2.5");
    edit.GetDlgItem(1524)->SetWindowText("50000");
    SavePicture(&edit, "basket-editstock-eng.png");
    ASSERT_TRUE(edit.Save());
    const std::vector<CBasketStock> stocks = db->BasketStocks(num);
    EXPECT_EQ(stocks[0].symbol, "HPQ");
    EXPECT_EQ(stocks[0].quantity, 2); // halves to even
    EXPECT_EQ(stocks[0].indexShares.toInt(), 50000);

    // Export proposes the name without blanks and writes the list; importing it gives the same basket.
    setup->LoadBasketStocks(num);
    EXPECT_EQ(setup->ExportFileName(), "MyBasket1.txt");
    CExportBasketDialog exporter(setup, folder.path(), setup->ExportFileName(), setup->ExportRows());
    ASSERT_TRUE(exporter.Create(0, setup));
    EXPECT_EQ(exporter.GetDlgItem(1511)->GetWindowText(), QDir(folder.path()).filePath("Baskets/MyBasket1.txt"));
    SavePicture(&exporter, "basket-export-eng.png");
    ASSERT_TRUE(exporter.Export());
    QFile out(QDir(folder.path()).filePath("Baskets/MyBasket1.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("HPQ,2,NYSE\r\nMSFT,200,INET\r\nAAPL,50,ARCA\r\nGE,5,XYZ\r\n"));
    exporter.GetDlgItem(1511)->SetWindowText(QDir(folder.path()).filePath("no/such/folder/x.txt"));
    EXPECT_FALSE(exporter.Export());
    EXPECT_TRUE(boxes.takeLast().startsWith("Export: The file"));
    CImportBasketDialog again(setup, *db, folder.path());
    ASSERT_TRUE(again.Create(0, setup));
    again.GetDlgItem(1501)->SetWindowText("Copy");
    again.GetDlgItem(1502)->SetWindowText("MB");
    again.GetDlgItem(1503)->SetWindowText(out.fileName());
    ASSERT_TRUE(again.Import());
    boxes.clear();
    const auto key = [](const std::vector<CBasketStock>& list) {
        QStringList k;
        for (const CBasketStock& s : list)
            k << s.symbol + "," + QString::number(s.quantity) + "," + s.destination.toUpper();
        return k;
    };
    EXPECT_EQ(key(db->BasketStocks(again.BasketNum())), key(db->BasketStocks(num)));

    // Ticks are stored when the window closes; the basket window then shows the buttons.
    setup->LoadBasketList();
    ASSERT_EQ(setup->Baskets()->GetItemCount(), 2);
    setup->Baskets()->SetCheck(0, true);
    setup->Baskets()->SetCheck(1, true);
    // Deleting a stock and a basket.
    setup->SelectBasket(1);
    setup->Stocks()->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    setup->DeleteStock();
    EXPECT_EQ(db->BasketStocks(again.BasketNum()).size(), 3u);
    EXPECT_EQ(setup->Stocks()->GetNextItem(-1, LVNI_SELECTED), 2);
    setup->Close();
    EXPECT_FALSE(setup->GetWidget()->isVisible());
    EXPECT_EQ(window->LoadButton(0)->GetWindowText(), "MB");
    EXPECT_EQ(window->LoadButton(1)->GetWindowText(), "MB");
    EXPECT_EQ(window->BasketList()->GetCount(), 2);

    setup = frame->OpenBasketSetup();
    EXPECT_TRUE(setup->Baskets()->GetCheck(0));
    setup->Baskets()->SetItemState(0, 0, LVIS_SELECTED);
    setup->Baskets()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    setup->DeleteBasket();
    EXPECT_EQ(db->BasketNumber("Copy"), -1);
    EXPECT_TRUE(db->BasketStocks(again.BasketNum()).empty());
    EXPECT_EQ(setup->SelectedBasket(), num); // the row before the deleted last one
    setup->DeleteBasket();
    EXPECT_EQ(setup->SelectedBasket(), 0);
    EXPECT_EQ(setup->Baskets()->GetItemCount(), 0);
    EXPECT_TRUE(setup->GetDlgItem(1533)->GetWindowText().isEmpty());
}

TEST_F(BasketWindowTest, UtilitiesSequenceNumbersAndAbout)
{
    CUtilitiesDialog* utils = frame->OpenUtilities();
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(utils->GetWindowText(), "Basket Utilities");
    SavePicture(utils, "basket-utilities-eng.png");
    utils->TestConnection();
    EXPECT_EQ(boxes.takeLast(),
              "Database Test Successful!: Successfully connected to database.\r\nDatabase version 5010");
    ASSERT_TRUE(frame->Database()->Exec("DELETE FROM tblConfig"));
    utils->TestConnection();
    EXPECT_TRUE(boxes.takeLast().startsWith("Database Error.: Could not connect to the database.\r\n3021 "));

    // Known orders: marked closed (the default answer is Yes), then forgotten.
    window->OnOrderUpdate(Tracked(11, "IBM", 100, 0, "1"));
    window->OnOrderUpdate(Tracked(12, "MSFT", 0, 10, "2"));
    window->SecondTick();
    ASSERT_EQ(window->BasketOrders()->GetItemCount(), 1);
    utils->MarkAllOrdersClosed();
    EXPECT_EQ(boxes.takeLast(), "Order Maint.: Do you want to mark all orders closed?");
    EXPECT_EQ(window->OrderBook().Orders()[0].lvsQuantity, 0);
    EXPECT_EQ(window->OrderBook().Orders()[1].cumExecQuantity, 10);
    utils->ClearTradingData();
    EXPECT_EQ(boxes.takeLast(), "Hampery: Trading data cleared.");
    EXPECT_TRUE(window->OrderBook().Orders().empty());
    EXPECT_EQ(window->BasketOrders()->GetItemCount(), 0);

    // Sequence numbers: a whole number in range is written and used next; anything else is refused.
    CSeqNumDialog seq(utils, *window, folder.path());
    ASSERT_TRUE(seq.Create(0, utils));
    seq.ShowWindow(SW_SHOW);
    SavePicture(&seq, "basket-seqnum-eng.png");
    seq.GetDlgItem(1612)->SetWindowText("25");
    ASSERT_TRUE(seq.SetBasketNo());
    EXPECT_EQ(boxes.takeLast(), "Sequence Reset: Next Basket Squence Number will be: 25");
    EXPECT_EQ(Ini("Sequence", "BasketNum"), "25");
    EXPECT_EQ(window->BasketSeqNum(), 25);
    EXPECT_EQ(seq.GetDlgItem(1611)->GetWindowText(), "25");
    for (const char* bad : {"2.5", "abc", "0", "100000"}) {
        seq.GetDlgItem(1612)->SetWindowText(bad);
        EXPECT_FALSE(seq.SetBasketNo()) << bad;
        EXPECT_EQ(boxes.takeLast(), "Sequence Reset: Please enter a whole number from 1 to 99999.");
    }
    EXPECT_EQ(Ini("Sequence", "BasketNum"), "25");
    seq.GetDlgItem(1615)->SetWindowText("7");
    ASSERT_TRUE(seq.SetTradeNo());
    EXPECT_EQ(Ini("Sequence", "SeqNum"), "7");
    EXPECT_EQ(window->TradeSeqNum(), 7);

    CAboutDialog* about = frame->OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->GetWindowText(), "About Brevant Basket Add-on");
    SavePicture(about, "basket-about-eng.png");
    Key(about->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Escape);
    EXPECT_FALSE(about->GetWidget()->isVisible());
}

TEST_F(BasketWindowTest, EditStockChangesARowOfTheList)
{
    // The dialog: the case rule, the modifier steps, an empty symbol refused.
    CEditItemDialog dialog(window, frame->Database()->EnabledDestinations(), {"IBM", "100", "NYSE", "0.05", "DAY"});
    ASSERT_TRUE(dialog.Create(0, window));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(dialog.GetDlgItem(1703)->GetWindowText(), "NYSE");
    EXPECT_EQ(dialog.GetDlgItem(1706)->GetWindowText(), "DAY");
    dialog.StepModifier(false);
    dialog.StepModifier(false);
    dialog.StepModifier(false);
    EXPECT_EQ(dialog.GetDlgItem(1704)->GetWindowText(), "0.02");
    dialog.GetDlgItem(1704)->SetWindowText("x");
    dialog.StepModifier(true);
    EXPECT_EQ(dialog.GetDlgItem(1704)->GetWindowText(), "0");
    QWidget* symbol = dialog.GetDlgItem(1701)->GetWidget();
    dialog.GetDlgItem(1701)->SetWindowText(QString());
    symbol->setFocus();
    Key(symbol, Qt::Key_Return);
    EXPECT_EQ(boxes.takeLast(), "Symbol: Please enter symbol.");
    Key(symbol, Qt::Key_G, {}, "g");
    Key(symbol, Qt::Key_E, {}, "e");
    SavePicture(&dialog, "basket-edititem-eng.png");
    dialog.GetDlgItem(1702)->SetWindowText(QString());
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.Result().symbol, "GE");
    EXPECT_EQ(dialog.Result().quantity, "0");

    // The unsaved basket: the row's quotes move to the new symbol.
    PasteByKeyboard("IBM\t100\r\nMSFT\t200\r\n");
    ASSERT_EQ(window->Stocks()->GetItemCount(), 2);
    link.calls.clear();
    window->ApplyEdit(0, "GE", "50", "ARCA", "0.1", "IOC");
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"GE", "MSFT"}));
    EXPECT_EQ(Column(CBasketWindow::BsktQty), QStringList({"50", "200"}));
    EXPECT_EQ(Column(CBasketWindow::Dest)[0], "ARCA");
    EXPECT_EQ(Column(CBasketWindow::Mod)[0], "0.1");
    EXPECT_EQ(Column(CBasketWindow::Tif)[0], "IOC");
    EXPECT_EQ(window->RowsOf("GE"), std::vector<int>({0}));
    EXPECT_TRUE(window->RowsOf("IBM").empty());
    EXPECT_TRUE(link.calls.contains("register GE *"));

    // A saved basket: the stored row changes (its index shares go with the old symbol).
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                         {"Tech", "TK"}));
    const qint32 tech = db->BasketNumber("Tech");
    for (const char* sym : {"A", "B"})
        ASSERT_TRUE(
            db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest,nIndexShares) VALUES(?,?,?,?,?)",
                     {tech, sym, 10, "NYSE", 5}));
    window->LoadBasketList();
    window->BasketList()->SetCurSel(0);
    window->OnBasketListClick();
    window->ApplyEdit(1, "C", "20", "NYSE", "0", "DAY");
    const std::vector<CBasketStock> stored = db->BasketStocks(tech);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].symbol, "C");
    EXPECT_EQ(stored[1].quantity, 20);
    EXPECT_EQ(stored[1].indexShares.toInt(), 0);
    EXPECT_EQ(stored[0].indexShares.toInt(), 5);
    EXPECT_EQ(Column(CBasketWindow::Symbol), QStringList({"A", "C"}));
    EXPECT_EQ(window->Stocks()->GetNextItem(-1, LVNI_SELECTED), 1);
}

// A reading that ended at a key that is no number leaves what the file holds after it: the close writes
// back only what was read (the saved button layout and divisors are not replaced by what the window
// never read).
TEST_F(BasketWindowTest, AnUnfinishedReadingKeepsTheFileBeyondIt)
{
    ASSERT_TRUE(frame->Database()->Exec(
        "INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')", {"Tech", "TK"}));
    window->LoadBasketList();
    Close();
    const QString ini = QDir(folder.path()).filePath("basket.ini");
    Ini::WriteString("StockColumnWidths", "column3", "abc", ini);
    Ini::WriteString("ButtonsDisplay", "Buttons", "110000000000000000000", ini);
    Ini::WriteString("Divisors", "List", "Tech_2.5,", ini);
    Ini::WriteString("IndexTypes", "List", "Tech_Mkt Cap Weighted,", ini);
    Ini::WriteString("ColumnDisplay", "BasketItemsCols", "11111111111111111100", ini);
    Start();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString(); // silently, at the key
    Close();
    EXPECT_EQ(Ini("StockColumnWidths", "column3"), "abc");
    EXPECT_EQ(Ini("ButtonsDisplay", "Buttons"), "110000000000000000000");
    EXPECT_EQ(Ini("Divisors", "List"), "Tech_2.5,");
    EXPECT_EQ(Ini("IndexTypes", "List"), "Tech_Mkt Cap Weighted,");
    EXPECT_EQ(Ini("ColumnDisplay", "BasketItemsCols"), "11111111111111111100");

    // Mended, the next start reads it all and the close writes it again.
    Ini::WriteString("StockColumnWidths", "column3", "900", ini);
    Start();
    EXPECT_EQ(window->IndexData().Divisor("Tech"), 2.5);
    EXPECT_FALSE(window->OrderButton(2)->GetWidget()->isVisible()); // BUY LAST
    Close();
    EXPECT_EQ(Ini("Divisors", "List"), "Tech_2.5,");
    EXPECT_EQ(Ini("ButtonsDisplay", "Buttons"), "110000000000000000000");
}

// A rounding unit other than the dialog's three is used as stored, and General Settings, choosing none,
// writes it back.
TEST_F(BasketWindowTest, AnOtherRoundingUnitIsUsedAsStored)
{
    const QString ini = QDir(folder.path()).filePath("basket.ini");
    Ini::WriteString("Rounding", "ShareRounding", "5", ini);
    Close();
    Start();
    EXPECT_EQ(window->ShareRounding(), 5);
    PasteByKeyboard("IBM\t147\r\nGE\t80\r\n");
    EXPECT_EQ(Column(CBasketWindow::TotQty), QStringList({"145", "80"}));
    CGeneralSettingsDialog* settings = frame->OpenGeneralSettings();
    ASSERT_NE(settings, nullptr);
    for (int id : {1806, 1807, 1808})
        EXPECT_EQ(settings->GetDlgItemAs<CButton>(id)->GetCheck(), 0) << id;
    Key(settings->GetDlgItem(1802)->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(Ini("Rounding", "ShareRounding"), "5");
    EXPECT_EQ(window->ShareRounding(), 5);
}

// The colour buttons of General Settings: black from the chooser is no choice (the stored colour comes
// back, also after another choice); a stored colour that is no number shows the button face.
TEST_F(BasketWindowTest, TheSettingsColourChooserTakesNoBlack)
{
    const QString ini = QDir(folder.path()).filePath("basket.ini");
    Ini::WriteString("Color", "BuyButtonColor", QString::number(0x0000FF), ini);
    Ini::WriteString("Color", "SellButtonColor", "abc", ini);
    CGeneralSettingsDialog* settings = frame->OpenGeneralSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ButtonColor(0), 0x0000FF);
    EXPECT_EQ(settings->ButtonColor(1), CBasketSettings::ButtonFace);
    settings->TakeChosenColor(0, QColor(0, 128, 0));
    EXPECT_EQ(settings->ButtonColor(0), 0x008000);
    settings->TakeChosenColor(0, Qt::black);
    EXPECT_EQ(settings->ButtonColor(0), 0x0000FF);
    settings->TakeChosenColor(2, Qt::black);
    EXPECT_EQ(settings->ButtonColor(2), CBasketSettings::ButtonFace);
    settings->TakeChosenColor(2, QColor(1, 0, 0));
    EXPECT_EQ(settings->ButtonColor(2), 1);
}

// The order buttons take their side's colour from basket.ini; with the colours off, all show the
// button face.
TEST_F(BasketWindowTest, OrderButtonsTakeTheirSidesColours)
{
    const QString ini = QDir(folder.path()).filePath("basket.ini");
    Ini::WriteString("Color", "BuyButtonColor", QString::number(0x0000FF), ini); // red
    Ini::WriteString("Color", "SellButtonColor", QString::number(0x00FF00), ini);
    Ini::WriteString("Color", "ShortButtonColor", "-2147483633", ini);
    Close();
    Start();
    const QColor face = QApplication::palette(window->OrderButton(0)->GetWidget()).color(QPalette::Button);
    auto colour = [&](int index) { return window->OrderButton(index)->GetWidget()->palette().color(QPalette::Button); };
    const struct {
        int index;
        QColor expected;
    } cases[] = {{0, Qt::red},   {3, Qt::red},   {12, Qt::red},  {17, Qt::red},  {18, Qt::red}, {4, Qt::green},
                 {13, Qt::green}, {16, Qt::green}, {19, Qt::green}, {8, face},       {14, face},    {20, face}};
    for (const auto& c : cases)
        EXPECT_EQ(colour(c.index), c.expected) << window->ButtonCaption(c.index).toStdString();
    Ini::WriteString("Color", "ColorOrderButtons", "0", ini);
    Close();
    Start();
    for (int i = 0; i < CBasketWindow::OrderButtons; ++i)
        EXPECT_EQ(colour(i), face) << window->ButtonCaption(i).toStdString();
}

// Edit Stock opens on the row's quantity as a whole number and its modifier as a number (a text that
// is none shows 0); a saved quantity with a fraction is stored unchanged when nothing else changed.
TEST_F(BasketWindowTest, EditStockOpensOnTheWholeQuantityAndTheModifiersNumber)
{
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                         {"Tech", "TK"}));
    const qint32 tech = db->BasketNumber("Tech");
    ASSERT_TRUE(db->Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                         {tech, "IBM", 150.5, "NYSE"}));
    window->LoadBasketList();
    window->BasketList()->SetCurSel(0);
    window->OnBasketListClick();
    window->ModBox()->SetWindowText("abc");
    ASSERT_EQ(Column(CBasketWindow::Mod), QStringList({"abc"}));
    window->Stocks()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    QString quantity, modifier;
    QTimer::singleShot(0, [&] {
        CModalLoop* loop = CModalLoop::Innermost();
        CWnd* dialog = loop ? CWnd::FromWidget(loop->Widget()) : nullptr;
        if (!dialog) return;
        quantity = dialog->GetDlgItem(1702)->GetWindowText();
        modifier = dialog->GetDlgItem(1704)->GetWindowText();
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    window->EditSelectedStock();
    EXPECT_EQ(quantity, "150");
    EXPECT_EQ(modifier, "0");
    EXPECT_EQ(db->BasketStocks(tech)[0].quantity, 150.5);
}

// Add Stock on a saved basket stores the quantity the dialog took: the typed number made whole.
TEST_F(BasketWindowTest, AddStockToASavedBasketStoresAWholeQuantity)
{
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                         {"Tech", "TK"}));
    const qint32 tech = db->BasketNumber("Tech");
    window->LoadBasketList();
    window->BasketList()->SetCurSel(0);
    window->OnBasketListClick();
    const struct {
        double typed, stored;
    } cases[] = {{2.5, 2}, {3.5, 4}, {1234, 1234}, {7.4, 7}};
    for (const auto& c : cases)
        window->AddStock("IBM", QLocale().toString(c.typed, 'f', 1), "NYSE");
    const std::vector<CBasketStock> stored = db->BasketStocks(tech);
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].quantity, cases[i].stored) << cases[i].typed;
    EXPECT_EQ(Column(CBasketWindow::BsktQty), QStringList({"2", "4", "1234", "7"}));
}

// A column the trader dragged to no width counts as hidden when General Settings opens: the dialog
// offers it unticked and its OK leaves it hidden.
TEST_F(BasketWindowTest, AColumnDraggedToNoWidthOpensTheSettingsHidden)
{
    window->Stocks()->SetColumnWidth(CBasketWindow::BsktQty, 0);
    ASSERT_EQ(window->ItemsColsFlags().mid(CBasketWindow::BsktQty, 1), "1");
    CGeneralSettingsDialog* settings = frame->OpenGeneralSettings();
    ASSERT_NE(settings, nullptr);
    // Exactly the list's columns, from their widths: Close, VWAP and Price start hidden.
    EXPECT_EQ(window->ItemsColsFlags(), "11110111111111111000");
    EXPECT_EQ(window->InfoColsFlags(), "1111111100000");
    EXPECT_FALSE(settings->List(0)->GetCheck(CBasketWindow::BsktQty));
    EXPECT_TRUE(settings->List(0)->GetCheck(CBasketWindow::TotQty));
    Key(settings->GetDlgItem(1802)->GetWidget(), Qt::Key_Return);
    EXPECT_FALSE(settings->GetWidget()->isVisible());
    EXPECT_EQ(window->Stocks()->GetColumnWidth(CBasketWindow::BsktQty), 0);
    EXPECT_NE(window->Stocks()->GetColumnWidth(CBasketWindow::TotQty), 0);
    EXPECT_EQ(Ini("ColumnDisplay", "BasketItemsCols"), "11110111111111111000");
}

TEST_F(BasketWindowTest, OpeningGeneralSettingsWritesTheWidthsButNotTheColumnFlags)
{
    const QString stored = Ini("ColumnDisplay", "BasketItemsCols");
    window->Stocks()->SetColumnWidth(CBasketWindow::BsktQty, 0);
    for (int round = 0; round < 2; ++round) {
        CGeneralSettingsDialog* settings = frame->OpenGeneralSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(Ini("StockColumnWidths", "column5"), "0") << round;
        Key(settings->GetDlgItem(1802)->GetWidget(), Qt::Key_Escape);
        ASSERT_FALSE(settings->GetWidget()->isVisible());
        // Cancel writes nothing; the column flags go to the file when the window closes.
        EXPECT_EQ(Ini("ColumnDisplay", "BasketItemsCols"), stored) << round;
    }
    Close();
    EXPECT_EQ(Ini("ColumnDisplay", "BasketItemsCols"), "11110111111111111000");
}

TEST_F(BasketWindowTest, ARoundingOptionIsTheWindowsRoundingAtOnce)
{
    const QString stored = Ini("Rounding", "ShareRounding");
    PasteByKeyboard("IBM\t146\r\n");
    ASSERT_EQ(Column(CBasketWindow::TotQty), QStringList{"146"});
    CGeneralSettingsDialog* settings = frame->OpenGeneralSettings();
    ASSERT_NE(settings, nullptr);
    settings->GetDlgItemAs<CButton>(1808)->Click(); // Hundreds
    EXPECT_EQ(window->ShareRounding(), 100);
    // The next recompute, the dialog still open, rounds to hundreds.
    window->MultiplierBox()->SetWindowText("2");
    EXPECT_EQ(Column(CBasketWindow::TotQty), QStringList{"300"});
    Key(settings->GetDlgItem(1802)->GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(Ini("Rounding", "ShareRounding"), stored);
}

TEST_F(BasketWindowTest, GeneralSettingsApplyAtOnceAndPersist)
{
    CGeneralSettingsDialog* settings = frame->OpenGeneralSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(frame->OpenGeneralSettings(), settings); // one instance
    ASSERT_EQ(settings->List(0)->GetItemCount(), 20);
    ASSERT_EQ(settings->List(1)->GetItemCount(), 13);
    ASSERT_EQ(settings->List(2)->GetItemCount(), 21);
    EXPECT_EQ(settings->List(2)->GetItemText(1, 0), "Buy Ask");
    SavePicture(settings, "basket-generalsettings-eng.png");
    // Visible stock columns are offered checked.
    EXPECT_TRUE(settings->List(0)->GetCheck(0));
    EXPECT_EQ(settings->Flags(0)[0], '1');

    // A check mark toggles its flag; Clear All and Select All set the whole string.
    settings->List(2)->SetCheck(0, false);
    EXPECT_EQ(settings->Flags(2)[0], '0');
    settings->SelectAll(0, false);
    EXPECT_EQ(settings->Flags(0), QString(20, '0'));
    settings->SelectAll(0, true);
    settings->List(0)->SetCheck(19, false);
    EXPECT_EQ(settings->Flags(0), QString(19, '1') + "0");
    settings->SetButtonColor(0, 255);
    settings->RestoreDefaultColors();
    settings->SetButtonColor(1, 0x00FF00);
    settings->GetDlgItemAs<CButton>(1807)->SetCheck(1); // Tens
    settings->GetDlgItemAs<CButton>(1806)->SetCheck(0);
    settings->GetDlgItemAs<CButton>(1803)->SetCheck(1); // before sending
    settings->GetDlgItemAs<CButton>(1801)->SetCheck(1); // reserve
    settings->GetDlgItem(1802)->SetWindowText("500");
    dynamic_cast<CComboBox*>(settings->GetDlgItem(1810))->SetCurSel(2);
    settings->GetDlgItemAs<CButton>(1809)->SetCheck(0); // no basket buttons
    Key(settings->GetDlgItem(1802)->GetWidget(), Qt::Key_Return);
    EXPECT_FALSE(settings->GetWidget()->isVisible());
    const struct {
        const char *section, *key;
        QString value;
    } written[] = {
        {"ColumnDisplay", "BasketItemsCols", QString(19, '1') + "0"},
        {"Color", "ColorOrderButtons", "1"},
        {"Color", "BuyButtonColor", "-2147483633"},
        {"Color", "SellButtonColor", QString::number(0x00FF00)},
        {"Rounding", "ShareRounding", "10"},
        {"Confirmation", "BeforeSending", "1"},
        {"Reserve", "Enabled", "1"},
        {"Reserve", "Quantity", "500"},
        {"Decimals", "NumDecimals", "4"},
        {"DisplaySettings", "BasketButtons", "0"},
    };
    for (const auto& w : written)
        EXPECT_EQ(Ini(w.section, w.key), w.value) << w.key;
    EXPECT_EQ(Ini("ButtonsDisplay", "Buttons")[0], '0');
    // Taken at once.
    EXPECT_EQ(window->ShareRounding(), 10);
    EXPECT_EQ(window->NumDecimals(), 4);
    EXPECT_EQ(window->Stocks()->GetColumnWidth(CBasketWindow::Price), 0);
    EXPECT_FALSE(window->LoadButton(0)->GetWidget()->isVisible());

    // Escape writes nothing.
    settings = frame->OpenGeneralSettings();
    settings->SelectAll(0, false);
    Key(settings->GetDlgItem(1802)->GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(Ini("ColumnDisplay", "BasketItemsCols"), QString(19, '1') + "0");

    // A restart keeps them.
    Close();
    Start();
    EXPECT_EQ(window->ShareRounding(), 10);
    EXPECT_EQ(window->NumDecimals(), 4);
}

// Basket Setup's Add Stock: the stock's index shares are stored with it; no destination is chosen at
// first, and none chosen (or none enabled) is asked for.
TEST_F(BasketWindowTest, BasketSetupAddStockStoresIndexSharesAndAsksForADestination)
{
    CBasketDb* db = frame->Database();
    ASSERT_TRUE(db->Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                         {"Index", "IX"}));
    const qint32 num = db->BasketNumber("Index");
    CBasketSetupDialog* setup = frame->OpenBasketSetup();
    ASSERT_NE(setup, nullptr);
    setup->LoadBasketList();
    ASSERT_EQ(setup->SelectedBasket(), num);
    std::unique_ptr<CAddStockDialog> dialog = setup->MakeAddStockDialog();
    ASSERT_TRUE(dialog && dialog->Create(0, setup));
    dialog->ShowWindow(SW_SHOW);
    auto* dest = dialog->GetDlgItemAs<CComboBox>(1303);
    EXPECT_EQ(dest->GetCurSel(), -1);
    EXPECT_EQ(dialog->GetDlgItem(1304)->GetWindowText(), "0");
    SavePicture(dialog.get(), "basket-setup-addstock-eng.png");
    QWidget* symbol = dialog->GetDlgItem(1301)->GetWidget();
    dialog->GetDlgItem(1301)->SetWindowText("IBM");
    dialog->GetDlgItem(1302)->SetWindowText("2.5");
    dialog->GetDlgItem(1304)->SetWindowText("50000");
    Key(symbol, Qt::Key_Return);
    EXPECT_EQ(boxes.takeLast(), "Destination: Please enter destination.");
    EXPECT_TRUE(db->BasketStocks(num).empty());
    dest->SetCurSel(0);
    Key(symbol, Qt::Key_Return);
    std::vector<CBasketStock> stocks = db->BasketStocks(num);
    ASSERT_EQ(stocks.size(), 1u);
    EXPECT_EQ(stocks[0].symbol, "IBM");
    EXPECT_EQ(stocks[0].quantity, 2);
    EXPECT_EQ(stocks[0].destination, dest->GetWindowText().toUpper());
    EXPECT_EQ(stocks[0].indexShares.toInt(), 50000);
    // The setup window's list shows it at once, as typed.
    ASSERT_EQ(setup->Stocks()->GetItemCount(), 1);
    EXPECT_EQ(setup->Stocks()->GetItemText(0, 0), "IBM");
    EXPECT_EQ(setup->Stocks()->GetItemText(0, 1), "2.5");
    EXPECT_EQ(setup->Stocks()->GetItemText(0, 3), "50000");
    // Ready for the next: empty symbol, quantity and index shares back at 0.
    EXPECT_TRUE(dialog->GetDlgItem(1301)->GetWindowText().isEmpty());
    EXPECT_EQ(dialog->GetDlgItem(1302)->GetWindowText(), "0");
    EXPECT_EQ(dialog->GetDlgItem(1304)->GetWindowText(), "0");
    dialog.reset();

    // No enabled destination: nothing to choose, and the stock is not stored without one.
    ASSERT_TRUE(db->Exec("UPDATE tblDest SET intEnabled = 0", {}));
    dialog = setup->MakeAddStockDialog();
    ASSERT_TRUE(dialog && dialog->Create(0, setup));
    dialog->ShowWindow(SW_SHOW);
    dialog->GetDlgItem(1301)->SetWindowText("GE");
    Key(dialog->GetDlgItem(1301)->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.takeLast(), "Destination: Please enter destination.");
    EXPECT_EQ(db->BasketStocks(num).size(), 1u);
}

TEST_F(BasketWindowTest, AddNewBasketStoresTheBasketWithItsStocks)
{
    CBasketSetupDialog* setup = frame->OpenBasketSetup();
    ASSERT_NE(setup, nullptr);
    CAddBasketDialog* add = setup->AddBasket();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(setup->AddBasket(), add); // one instance
    EXPECT_EQ(add->GetDlgItem(1553)->GetWindowText(), "1");
    EXPECT_EQ(add->GetDlgItem(1554)->GetWindowText(), "Price Weighted");
    QWidget* symbol = add->GetDlgItem(1555)->GetWidget();
    symbol->setFocus();
    Key(symbol, Qt::Key_I, {}, "i");
    Key(symbol, Qt::Key_Return); // no quantity
    EXPECT_EQ(boxes.takeLast(), "Invalid Quantity.: Please enter a valid quantity.");
    add->GetDlgItem(1556)->SetWindowText("1.5");
    EXPECT_FALSE(add->AddRow());
    EXPECT_EQ(boxes.takeLast(), "Invalid Destination.: Destination cannot be blank. Please enter a destination.");
    add->GetDlgItem(1557)->SetWindowText("nyse");
    ASSERT_TRUE(add->AddRow());
    EXPECT_TRUE(add->GetDlgItem(1555)->GetWindowText().isEmpty());
    add->GetDlgItem(1555)->SetWindowText("GE");
    add->GetDlgItem(1556)->SetWindowText("1,000");
    add->GetDlgItem(1557)->SetWindowText("ARCA");
    ASSERT_TRUE(add->AddRow());
    ASSERT_EQ(add->Rows()->GetItemCount(), 2);
    EXPECT_EQ(add->Rows()->GetItemText(0, 2), "NYSE");
    SavePicture(add, "basket-addbasket-eng.png");

    EXPECT_FALSE(add->Save());
    EXPECT_EQ(boxes.takeLast(), "Missing Basket Name: Please type a basket name.");
    add->GetDlgItem(1551)->SetWindowText("Energy");
    EXPECT_FALSE(add->Save());
    EXPECT_EQ(boxes.takeLast(), "Missing Button Name: Please type a button name.");
    add->GetDlgItem(1552)->SetWindowText("EN");
    add->GetDlgItem(1553)->SetWindowText("0");
    ASSERT_TRUE(add->Save());
    const qint32 num = frame->Database()->BasketNumber("energy");
    ASSERT_GT(num, 0);
    const std::vector<CBasketStock> stocks = frame->Database()->BasketStocks(num);
    ASSERT_EQ(stocks.size(), 2u);
    EXPECT_EQ(stocks[0].symbol, "I");
    EXPECT_EQ(stocks[0].quantity, 1.5);
    EXPECT_EQ(stocks[1].quantity, 1000); // as the row was taken
    EXPECT_EQ(window->IndexData().Divisor("Energy"), 1);
    ASSERT_EQ(setup->Baskets()->GetItemCount(), 1);
    EXPECT_EQ(setup->Baskets()->GetItemText(0, 0), "Energy");
    // The same name in other letter case is refused.
    add->GetDlgItem(1551)->SetWindowText("ENERGY");
    EXPECT_FALSE(add->Save());
    EXPECT_TRUE(boxes.takeLast().startsWith("Error loading basket.: There is an existing basket with this name."));
}

// Under a decimal comma the setup's boxes take numbers in the user's separators and its lists show
// them so; the export file keeps the locale-free form.
TEST_F(BasketWindowTest, BasketSetupReadsAndShowsNumbersInTheUsersSeparators)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    CBasketSetupDialog* setup = frame->OpenBasketSetup();
    ASSERT_NE(setup, nullptr);
    CAddBasketDialog* add = setup->AddBasket();
    ASSERT_NE(add, nullptr);
    add->GetDlgItem(1551)->SetWindowText("Chem");
    add->GetDlgItem(1552)->SetWindowText("CH");
    add->GetDlgItem(1553)->SetWindowText("2,5");
    const struct {
        const char* symbol;
        const char* quantity;
    } rows[] = {{"GE", "1.000"}, {"DOW", "1,5"}};
    for (const auto& r : rows) {
        add->GetDlgItem(1555)->SetWindowText(r.symbol);
        add->GetDlgItem(1556)->SetWindowText(r.quantity);
        add->GetDlgItem(1557)->SetWindowText("ARCA");
        ASSERT_TRUE(add->AddRow()) << r.quantity;
    }
    ASSERT_TRUE(add->Save());
    const qint32 num = frame->Database()->BasketNumber("Chem");
    ASSERT_GT(num, 0);
    std::vector<CBasketStock> stocks = frame->Database()->BasketStocks(num);
    ASSERT_EQ(stocks.size(), 2u);
    EXPECT_EQ(stocks[0].quantity, 1000);
    EXPECT_EQ(stocks[1].quantity, 1.5);
    EXPECT_EQ(window->IndexData().Divisor("Chem"), 2.5);

    setup->LoadBasketList();
    ASSERT_EQ(setup->Baskets()->GetItemCount(), 1);
    EXPECT_EQ(setup->Baskets()->GetItemText(0, 3), "2,5");
    EXPECT_EQ(setup->Stocks()->GetItemText(0, 1), "1000");
    EXPECT_EQ(setup->Stocks()->GetItemText(1, 1), "1,5");

    CEditBasketDialog basket(setup, window->IndexData(), "Chem", "CH", 2.5, "Price Weighted");
    ASSERT_TRUE(basket.Create(0, setup));
    EXPECT_EQ(basket.GetDlgItem(1543)->GetWindowText(), "2,5");
    basket.GetDlgItem(1543)->SetWindowText("3,25");
    ASSERT_TRUE(basket.Save());
    EXPECT_EQ(window->IndexData().Divisor("Chem"), 3.25);

    CEditStockDialog edit(setup, *frame->Database(), num, {"GE", "ARCA", 1000, 0});
    ASSERT_TRUE(edit.Create(0, setup));
    edit.GetDlgItem(1522)->SetWindowText("2.000");
    edit.GetDlgItem(1524)->SetWindowText("1.500");
    ASSERT_TRUE(edit.Save());
    stocks = frame->Database()->BasketStocks(num);
    EXPECT_EQ(stocks[0].quantity, 2000);
    EXPECT_EQ(stocks[0].indexShares.toInt(), 1500);

    setup->LoadBasketStocks(num);
    CExportBasketDialog exporter(setup, folder.path(), setup->ExportFileName(), setup->ExportRows());
    ASSERT_TRUE(exporter.Create(0, setup));
    ASSERT_TRUE(exporter.Export());
    QFile out(QDir(folder.path()).filePath("Baskets/Chem.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("GE,2000,ARCA\r\nDOW,1.5,ARCA\r\n"));
}

// Import and export of the setup are its File menu, Export only while a basket is selected; the
// lists sit below the menu bar.
TEST_F(BasketWindowTest, BasketSetupImportsAndExportsFromItsFileMenu)
{
    CBasketSetupDialog* setup = frame->OpenBasketSetup();
    ASSERT_NE(setup, nullptr);
    auto* bar = setup->GetWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    QStringList items;
    for (QAction* a : file->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"&Import Basket...", "&Export Basket..."}));
    EXPECT_EQ(setup->GetDlgItem(1537), nullptr) << "no Import button";
    EXPECT_EQ(setup->GetDlgItem(1538), nullptr) << "no Export button";
    EXPECT_GE(setup->Baskets()->GetWidget()->geometry().top(), bar->geometry().bottom());
    emit file->aboutToShow();
    EXPECT_TRUE(file->actions()[0]->isEnabled());
    EXPECT_FALSE(file->actions()[1]->isEnabled()) << "no basket selected";
    ASSERT_TRUE(frame->Database()->ImportBasket("Tech", "TE", {"IBM,100"}, "NYSE", "ARCA").ok);
    setup->LoadBasketList();
    emit file->aboutToShow();
    EXPECT_TRUE(file->actions()[1]->isEnabled());
    SavePicture(setup, "basket-setup-menu-eng.png");
}

// A first start in a folder without the older add-on's account file says so once and opens the
// window; the next start says nothing.
TEST_F(BasketWindowTest, AFirstStartWithoutTheAccountFileSaysSoOnce)
{
    Close();
    QFile::remove(folder.filePath("account.txt"));
    for (const QString& name : QDir(folder.path()).entryList({"baskets.db*"}, QDir::Files))
        QFile::remove(folder.filePath(name));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(boxes, QStringList{"Error loading file.: Account file does not exist."});
    Close();
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
}

// Edit Basket has neither a default nor a cancel button: Enter and Escape leave it open, Save and
// the close box end it. The export chooser is titled "Export" and proposes the name in the program
// folder.
TEST_F(BasketWindowTest, EditBasketKeepsEnterAndEscapeAndTheExportChooserIsTitled)
{
    CBasketSetupDialog* setup = frame->OpenBasketSetup();
    ASSERT_NE(setup, nullptr);
    CEditBasketDialog basket(setup, window->IndexData(), "Tech", "TE", 2, "Price Weighted");
    ASSERT_TRUE(basket.Create(0, setup));
    basket.ShowWindow(SW_SHOW);
    QWidget* divisor = basket.GetDlgItem(1543)->GetWidget();
    divisor->setFocus();
    basket.GetDlgItem(1543)->SetWindowText("4");
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        Key(divisor, key);
        EXPECT_TRUE(basket.GetWidget()->isVisible()) << key;
    }
    EXPECT_EQ(window->IndexData().Divisor("Tech"), 1) << "Enter saves nothing";
    basket.SendMessage(WM_COMMAND, MAKEWPARAM(1545, BN_CLICKED), 0);
    EXPECT_EQ(window->IndexData().Divisor("Tech"), 4);
    EXPECT_FALSE(basket.GetWidget()->isVisible());
    basket.ShowWindow(SW_SHOW);
    basket.SendMessage(WM_CLOSE);
    EXPECT_FALSE(basket.GetWidget()->isVisible());

    static QString title, proposed;
    CFileDialog::s_answer = [](const CFileDialog& dlg) {
        title = dlg.m_title;
        proposed = dlg.m_fileName;
        return QString();
    };
    CExportBasketDialog exporter(setup, folder.path(), "Tech.txt", {});
    ASSERT_TRUE(exporter.Create(0, setup));
    exporter.SendMessage(WM_COMMAND, MAKEWPARAM(1512, BN_CLICKED), 0);
    CFileDialog::s_answer = nullptr;
    EXPECT_EQ(title, "Export");
    EXPECT_EQ(proposed, QDir(folder.path()).filePath("Tech.txt"));
}
