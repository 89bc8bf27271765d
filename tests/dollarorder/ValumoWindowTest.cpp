// Valumo's window in-process on the offscreen platform against a stand-in server: the quantity of a desk
// order, Send, a fill, the fill report offered once and reported; the settings, add and About dialogs by
// keyboard (Enter saves and it comes back after a restart, Escape changes nothing); pictures at real size.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMutexLocker>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QScreen>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../addons/AddOnWindowTest.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/dollarorder/window/ValumoWindow.h"
#include "common/Pictures.h"
#include "common/ScopedCalendar.h"
#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "platform/IniFile.h"
#include "platformgui/MessageBox.h"

namespace {

using namespace AddOnWindowTest;

const QString QuoteEvents = QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents");
const QString Events = QStringLiteral("com.brevant.Orvix._IJUXEventsEvents");

int ShownCount(const char* name)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String(name) && w->isVisible();
    return n;
}

QString Ini(const QString& folder, const char* section, const char* key)
{
    return Ini::ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("N/A"),
                           QDir(folder).filePath(QStringLiteral("vlo.ini")));
}

QString FileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("N/A");
}

class ValumoWindowTest : public Fixture<CValumoWindow> {
protected:
    ValumoWindowTest() : Fixture("com.brevant.Orvix.ValumoTest") {}
    // The day the client order ids carry.
    QString Today() const { return calendar.Day().toString(QStringLiteral("yyyyMMdd")); }
    const ScopedCalendar calendar{QDate(2027, 1, 13)};
    void SetUp() override
    {
        Fixture::SetUp();
        Ini::WriteString(QStringLiteral("ExecAcct"), QStringLiteral("Default"), QStringLiteral("EXEC1"),
                         QDir(folder.path()).filePath(QStringLiteral("vlo.ini")));
        // The two lists, empty: a missing one is a box of its own (below).
        for (const char* name : {"vlo_accounts.txt", "vlo_exec_accounts.txt"}) {
            QFile f(QDir(folder.path()).filePath(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    void Start(const QStringList& args = {"/Side:B", "/Symbol:IBM", "/Amount:10000.0000", "/Acct:DESK1", "/RecID:7",
                                          "/CommName:", "/Rate:0.010000", "/MinAmt:5.000000"})
    {
        window.reset();
        window = std::make_unique<CValumoWindow>(*client, folder.path(), args);
        window->show();
    }
    QString Cell(const char* list, int row, int col)
    {
        auto* l = Child<QTreeWidget>(window.get(), list);
        return l && l->topLevelItem(row) ? l->topLevelItem(row)->text(col) : QString();
    }
};

TEST_F(ValumoWindowTest, QuantitySendFillAndOneReport)
{
    Start();
    EXPECT_EQ(window->windowTitle(), "Valumo - BUY $10000 IBM Acct=DESK1 Ord ID =7");
    EXPECT_EQ(Child<QLineEdit>(window.get(), "txtQty")->text(), "") << "no quantity before the first quote";
    server->Fire("/com/brevant/Orvix/JUXQuote/1", QuoteEvents, "OnJUXQuoteSnap",
                 {QVariantMap{{"bstrSymbol", "IBM"},
                              {"fLastPrice", 49.95},
                              {"fClosePrice", 49.0},
                              {"fBidPrice", 49.9},
                              {"nBidSize", 300},
                              {"fAskPrice", 50.0},
                              {"nAskSize", 200},
                              {"fHighPrice", 50.5},
                              {"fLowPrice", 48.75},
                              {"nCumVolume", 2500}}});
    auto* qty = Child<QLineEdit>(window.get(), "txtQty");
    // The at-least method (no CalcMethod yet): q = 199.9 gives 200.
    ASSERT_TRUE(WaitFor([&] { return qty->text() == "200"; })) << qty->text().toStdString();
    EXPECT_EQ(Cell("lvQuotes", 0, 5), "50.00");
    EXPECT_EQ(Cell("lvQuotes", 0, 9), "2k");
    EXPECT_EQ(Cell("lvDetails", 0, 5), "0.01 / share");
    Picture(window.get(), "valumo-window-eng.png", PictureDir());

    auto* send = Child<QPushButton>(window.get(), "cmdSend");
    Key(send, Qt::Key_Space);
    ASSERT_FALSE(send->isEnabled()) << boxes.join('\n').toStdString();
    const QString id = QStringLiteral("VLO-EXEC1-") + Today() + "-1";
    EXPECT_TRUE(Logged("Set ClientOrderId=" + id));
    EXPECT_TRUE(Logged("Set Quantity=200"));
    EXPECT_TRUE(Logged("Set LimitPrice=50"));

    // A fill of another order counts nothing; the order's own fill of 200 at 50 leaves -5.00 and N = 0.
    server->Fire("/com/brevant/Orvix/JUXEvents/2", Events, "OnJUXTradeUpdate",
                 {QVariantMap{{"bstrClOrderId", "OTHER-1"}, {"nQuantity", 100}, {"fExecPrice", 50.0}}});
    server->Fire("/com/brevant/Orvix/JUXEvents/2", Events, "OnJUXTradeUpdate",
                 {QVariantMap{{"bstrClOrderId", id}, {"nQuantity", 200}, {"fExecPrice", 50.0}}});
    ASSERT_TRUE(WaitFor([&] { return Shown("frmFillDetails") != nullptr; }));
    EXPECT_EQ(Cell("lvDetails", 1, 3), "200");
    EXPECT_EQ(Cell("lvDetails", 1, 5), "5.00");
    EXPECT_EQ(qty->text(), "0");
    server->Fire("/com/brevant/Orvix/JUXEvents/2", Events, "OnJUXOrderUpdate",
                 {QVariantMap{{"bstrClOrderId", id}, {"nOrderStatus", 5}}});
    ASSERT_TRUE(WaitFor([&] { return send->isEnabled(); }));
    // Further quotes run the quantity again, and offer nothing more.
    server->Fire("/com/brevant/Orvix/JUXQuote/1", QuoteEvents, "OnJUXQuoteUpdate",
                 {QVariantMap{{"bstrSymbol", "IBM"}, {"fAskPrice", 50.01}, {"nAskSize", 100}}});
    ASSERT_TRUE(WaitFor([&] { return Cell("lvQuotes", 0, 5) == "50.01"; }));
    EXPECT_EQ(ShownCount("frmFillDetails"), 1);

    QWidget* fill = Shown("frmFillDetails");
    EXPECT_EQ(fill->windowTitle(), "Fill Details");
    EXPECT_EQ(Child<QLineEdit>(fill, "txtQty")->text(), "200");
    EXPECT_EQ(Child<QLineEdit>(fill, "txtPrice")->text(), "50");
    EXPECT_EQ(Child<QComboBox>(fill, "cboFillDest")->currentText(), "CTDL");
    Picture(fill, "valumo-filldetails-eng.png", PictureDir());
    // A quantity that is no number asks again; Enter reports the dialog's values.
    Retype(Child<QLineEdit>(fill, "txtQty"), "x");
    Key(Child<QLineEdit>(fill, "txtQty"), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{"Fill Details: Enter a quantity and a price."});
    Retype(Child<QLineEdit>(fill, "txtQty"), "200");
    Retype(Child<QLineEdit>(fill, "txtPrice"), "10.04");
    server->ClearLog();
    Key(Child<QLineEdit>(fill, "txtPrice"), Qt::Key_Return);
    EXPECT_TRUE(WaitFor([] { return Shown("frmFillDetails") == nullptr; }));
    const QString day = Today();
    EXPECT_TRUE(Logged("Set LeavesQuantity=200"));
    // The report objects carry no account: nothing stands between "VLO-" and the date.
    EXPECT_TRUE(Logged(QStringLiteral("ReportExternalFill 7A3C91E4,7,VLO--%1-2").arg(day)));
    EXPECT_TRUE(Logged("Set LimitPrice=10.04"));
    EXPECT_TRUE(Logged(QStringLiteral("ReportExternalFillEx 7A3C91E4,7,VLO--%1-3,0,A").arg(day)));
    EXPECT_EQ(Ini(folder.path(), "Sequence", "SeqNum"), "4");
}

// The schedule name is upper case however it comes: from the command line too, and so it goes out.
TEST_F(ValumoWindowTest, TheScheduleNameIsUpperCaseFromTheCommandLineOn)
{
    Start({"/Side:B", "/Symbol:IBM", "/Amount:10000.0000", "/Acct:DESK1", "/RecID:7", "/CommName:sched a",
           "/Rate:0.010000", "/MinAmt:5.000000"});
    auto* name = Child<QLineEdit>(window.get(), "txtCommName");
    EXPECT_EQ(name->text(), "SCHED A");
    server->Fire("/com/brevant/Orvix/JUXQuote/1", QuoteEvents, "OnJUXQuoteSnap",
                 {QVariantMap{{"bstrSymbol", "IBM"}, {"fLastPrice", 49.95}, {"fBidPrice", 49.9}, {"fAskPrice", 50.0}}});
    ASSERT_TRUE(WaitFor([&] { return !Child<QLineEdit>(window.get(), "txtQty")->text().isEmpty(); }));
    Key(Child<QPushButton>(window.get(), "cmdSend"), Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] { return Logged("Set CommissionName=SCHED A"); })) << server->Log().join('\n').toStdString();
}

TEST_F(ValumoWindowTest, DoNotReportAndNoDeskRecordOfferNothing)
{
    // Escape declines: nothing is reported and no offer follows.
    Start();
    server->Fire("/com/brevant/Orvix/JUXQuote/1", QuoteEvents, "OnJUXQuoteSnap",
                 {QVariantMap{{"fLastPrice", 50.0}, {"fBidPrice", 49.9}, {"fAskPrice", 50.0}}});
    auto* send = Child<QPushButton>(window.get(), "cmdSend");
    ASSERT_TRUE(WaitFor([&] { return Child<QLineEdit>(window.get(), "txtQty")->text() == "200"; }));
    Key(send, Qt::Key_Space);
    const QString id = QStringLiteral("VLO-EXEC1-") + Today() + "-1";
    server->Fire("/com/brevant/Orvix/JUXEvents/2", Events, "OnJUXTradeUpdate",
                 {QVariantMap{{"bstrClOrderId", id}, {"nQuantity", 200}, {"fExecPrice", 50.0}}});
    ASSERT_TRUE(WaitFor([] { return Shown("frmFillDetails") != nullptr; }));
    Key(Child<QLineEdit>(Shown("frmFillDetails"), "txtQty"), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([] { return Shown("frmFillDetails") == nullptr; }));
    server->Fire("/com/brevant/Orvix/JUXEvents/2", Events, "OnJUXTradeUpdate",
                 {QVariantMap{{"bstrClOrderId", id}, {"nQuantity", 1}, {"fExecPrice", 50.0}}});
    ASSERT_TRUE(WaitFor([&] { return Cell("lvDetails", 1, 3) == "201"; }));
    EXPECT_EQ(Shown("frmFillDetails"), nullptr);
    EXPECT_EQ(Logged("ReportExternalFill"), 0);

    // Without a record id on the command line the offer never comes (its objects after the first
    // window's quote, events and order).
    Start({"/Side:B", "/Symbol:IBM", "/Amount:10000", "/Acct:DESK1", "/Rate:0.01", "/MinAmt:5"});
    server->ClearLog();
    server->Fire("/com/brevant/Orvix/JUXQuote/4", QuoteEvents, "OnJUXQuoteSnap",
                 {QVariantMap{{"fLastPrice", 50.0}, {"fBidPrice", 49.9}, {"fAskPrice", 50.0}}});
    ASSERT_TRUE(WaitFor([&] { return Child<QLineEdit>(window.get(), "txtQty")->text() == "200"; }));
    Key(Child<QPushButton>(window.get(), "cmdSend"), Qt::Key_Space);
    const QString second = QStringLiteral("VLO-EXEC1-") + Today() + "-2";
    server->Fire("/com/brevant/Orvix/JUXEvents/5", Events, "OnJUXTradeUpdate",
                 {QVariantMap{{"bstrClOrderId", second}, {"nQuantity", 200}, {"fExecPrice", 50.0}}});
    ASSERT_TRUE(WaitFor([&] { return Child<QLineEdit>(window.get(), "txtQty")->text() == "0"; }));
    EXPECT_EQ(Shown("frmFillDetails"), nullptr);
}

// The quantity, the commission and the fees of odd lots against the hand computation, with the rate
// and minimum from the desk order and from the commission file ("no more than" methods, N = floor(q)).
TEST_F(ValumoWindowTest, OddLotsMinimumsAndRatesAsComputedByHand)
{
    struct Case {
        const char* what;
        QStringList args;
        const char* schedule; // vlo_accounts.txt
        double bid, ask;
        const char* qty; // before the fill
        int filled;      // shares filled, at the price the order went at
        double fillPrice;
        const char* comm;      // the Completed row's Comm
        const char* secFee;    // its SEC Fee (a sell)
        const char* remaining; // the Remaining row's Total $ Amt, without the currency
        const char* qtyAfter;
    };
    const QString desk = QStringLiteral("/Acct:DESK1");
    const Case cases[] = {
        // Rate 0.015 and minimum 2 from the file. q1 = 5000 / (33.33 + 0.015) = 149.947, q2 = (5000 - 2) / 33.33
        // = 149.955: 149. Fill 149 at 33.33: gross 4966.17, comm 0.015 x 149 = 2.235 (2.23 shown), net
        // 4966.17 + 2.235 = 4968.40, remaining 5000 - 4968.40 = 31.60; then q1 = 31.60 / 33.345 = 0.948: 0.
        {"file rate",
         {"/Side:B", "/Symbol:IBM", "/Amount:5000", desk, "/RecID:7"},
         "DESK1,0.015,2\r\n",
         33.32,
         33.33,
         "149",
         149,
         33.33,
         "2.23",
         "",
         "31.60",
         "0"},
        // Rate 0.01 and minimum 5 from the desk order, over the file's. q1 = 1000 / 10.01 = 99.90, q2 = (1000 - 5)
        // / 10 = 99.5: 99. Fill 99 at 10.00: gross 990.00, comm 0.01 x 99 = 0.99 below the minimum: 5.00; net
        // 995.00, remaining 5.00; then q1 = 5 / 10.01 = 0.4995, q2 = (5 - (5 - 5)) / 10 = 0.5: 0.
        {"desk minimum",
         {"/Side:B", "/Symbol:IBM", "/Amount:1000", desk, "/RecID:7", "/Rate:0.01", "/MinAmt:5"},
         "DESK1,0.02,1\r\n",
         9.99,
         10.00,
         "99",
         99,
         10.00,
         "5.00",
         "",
         "5.00",
         "0"},
        // The account's line names no minimum: the default minimum (3) stays. q1 = 2000 / 20.02 = 99.90, q2 =
        // (2000 - 3) / 20 = 99.85: 99. Fill 99 at 20.00: gross 1980.00, comm 0.02 x 99 = 1.98 below 3: 3.00;
        // net 1983.00, remaining 17.00; then q1 = 17 / 20.02 = 0.849, q2 = (17 - 0) / 20 = 0.85: 0.
        {"file without minimum",
         {"/Side:B", "/Symbol:IBM", "/Amount:2000", desk, "/RecID:7"},
         "DESK1,0.02\r\n",
         19.99,
         20.00,
         "99",
         99,
         20.00,
         "3.00",
         "",
         "17.00",
         "0"},
        // A sell at the bid, SEC fee 41.80 per million: q1 = (999 + 999 x 41.8 / 1e6) / (9.99 - 0.01) = 100.104,
        // q2 = (0.0418 + 999 + 5) / 9.99 = 100.5047: the larger, 100. Fill 100 at 9.99: gross 999.00, comm 0.01
        // x 100 = 1.00 below 5: 5.00, fee 41.8 x 999 / 1e6 = 0.0418; net 999 - 5 - 0.0418 = 993.96, remaining
        // 999 - 993.96 = 5.04; then q1 = 5.0402 / 9.98 = 0.505, q2 = (0.0002 + 5.04 + 0) / 9.99 = 0.5045: 0.
        {"sell",
         {"/Side:S", "/Symbol:IBM", "/Amount:999", desk, "/RecID:7", "/Rate:0.01", "/MinAmt:5"},
         "",
         9.99,
         10.00,
         "100",
         100,
         9.99,
         "5.00",
         ".0418",
         "5.04",
         "0"},
    };
    const QString ini = QDir(folder.path()).filePath(QStringLiteral("vlo.ini"));
    Ini::WriteString(QStringLiteral("Quantity"), QStringLiteral("CalcMethod"), QStringLiteral("1"), ini);
    Ini::WriteString(QStringLiteral("Quantity"), QStringLiteral("SellCalcMethod"), QStringLiteral("1"), ini);
    Ini::WriteString(QStringLiteral("Fees"), QStringLiteral("DefaultComm"), QStringLiteral("0.02"), ini);
    Ini::WriteString(QStringLiteral("Fees"), QStringLiteral("DefaultMinComm"), QStringLiteral("3"), ini);
    Ini::WriteString(QStringLiteral("EnabledFields"), QStringLiteral("Side"), QStringLiteral("1"), ini);
    int objects = 0; // the add-on's automation objects so far: a window's quote and events, its order
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(QDir(folder.path()).filePath(QStringLiteral("vlo_accounts.txt")), c.schedule);
        Start(c.args);
        const QString seq = Ini(folder.path(), "Sequence", "SeqNum");
        const QString quote = QStringLiteral("/com/brevant/Orvix/JUXQuote/%1").arg(objects + 1);
        const QString events = QStringLiteral("/com/brevant/Orvix/JUXEvents/%1").arg(objects + 2);
        objects += 3;
        server->Fire(quote, QuoteEvents, "OnJUXQuoteSnap",
                     {QVariantMap{{"fLastPrice", c.ask}, {"fBidPrice", c.bid}, {"fAskPrice", c.ask}}});
        auto* qty = Child<QLineEdit>(window.get(), "txtQty");
        ASSERT_TRUE(WaitFor([&] { return qty->text() == c.qty; })) << qty->text().toStdString();
        // The side box changes the order's side, not the quantity's formula.
        auto* side = Child<QComboBox>(window.get(), "cboSide");
        const QString deskSide = side->currentText();
        side->setCurrentText(deskSide == "BUY" ? "SELL" : "BUY");
        Retype(Child<QLineEdit>(window.get(), "txtSecFee"), "41.80");
        EXPECT_EQ(qty->text(), c.qty);
        side->setCurrentText(deskSide);
        Key(Child<QPushButton>(window.get(), "cmdSend"), Qt::Key_Space);
        const QString id = QStringLiteral("VLO-EXEC1-") + Today() + u'-' + seq;
        server->Fire(events, Events, "OnJUXTradeUpdate",
                     {QVariantMap{{"bstrClOrderId", id}, {"nQuantity", c.filled}, {"fExecPrice", c.fillPrice}}});
        ASSERT_TRUE(WaitFor([&] { return Cell("lvDetails", 1, 3) == QString::number(c.filled); }));
        EXPECT_EQ(Cell("lvDetails", 1, 5), c.comm);
        if (*c.secFee) {
            EXPECT_EQ(Cell("lvDetails", 1, 6), c.secFee);
        }
        EXPECT_TRUE(Cell("lvDetails", 2, 2).contains(c.remaining)) << Cell("lvDetails", 2, 2).toStdString();
        EXPECT_EQ(qty->text(), c.qtyAfter);
        // The fill report offered (N = 0): declined.
        if (QWidget* fill = Shown("frmFillDetails")) Key(Child<QLineEdit>(fill, "txtQty"), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([] { return Shown("frmFillDetails") == nullptr; }));
    }
}

TEST_F(ValumoWindowTest, SettingsEnterSavesAndComesBackEscapeChangesNothing)
{
    Start();
    EXPECT_FALSE(Child<QComboBox>(window.get(), "cboSide")->isEnabled());
    QAction* settings = Menu("&View", "&Settings");
    ASSERT_NE(settings, nullptr);
    settings->trigger();
    QWidget* dlg = Shown("frmSettings");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Settings");
    // CalcMethod missing: neither option.
    EXPECT_FALSE(Child<QRadioButton>(dlg, "optNoMore")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dlg, "optAtLeast")->isChecked());
    Retype(Child<QLineEdit>(dlg, "txtDefault"), "EXEC2");
    Retype(Child<QLineEdit>(dlg, "txtSecFee"), "30.5");
    Retype(Child<QLineEdit>(dlg, "txtComm"), "0.02");
    Key(Child<QRadioButton>(dlg, "optNoMore"), Qt::Key_Space);
    Key(Child<QCheckBox>(dlg, "chkEnableSide"), Qt::Key_Space);

    // The add boxes: Enter adds (upper case), Escape adds nothing.
    Key(Child<QPushButton>(dlg, "cmdAdd"), Qt::Key_Space);
    QWidget* add = Shown("frmCommAcct");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->windowTitle(), "Add Customer Account");
    Picture(add, "valumo-addaccount-eng.png", PictureDir());
    Retype(Child<QLineEdit>(add, "txtAccount"), "abc");
    Retype(Child<QLineEdit>(add, "txtComm"), "0.005");
    Retype(Child<QLineEdit>(add, "txtMin"), "1");
    EXPECT_EQ(Child<QLineEdit>(add, "txtAccount")->text(), "abc") << "as typed";
    Key(Child<QLineEdit>(add, "txtMin"), Qt::Key_Return);
    auto* comm = Child<QTreeWidget>(dlg, "lvComm");
    ASSERT_EQ(comm->topLevelItemCount(), 1);
    EXPECT_EQ(comm->topLevelItem(0)->text(0), "ABC");
    EXPECT_EQ(comm->topLevelItem(0)->data(0, Qt::UserRole).toString(), "abc-Key");
    Key(Child<QPushButton>(dlg, "cmdAddExecAcct"), Qt::Key_Space);
    QWidget* exec = Shown("frmExecAcct");
    ASSERT_NE(exec, nullptr);
    EXPECT_EQ(exec->windowTitle(), "Add Execution Account");
    Picture(exec, "valumo-addexec-eng.png", PictureDir());
    Retype(Child<QLineEdit>(exec, "txtAccount"), " exec9 ");
    Key(Child<QLineEdit>(exec, "txtAccount"), Qt::Key_Escape);
    EXPECT_EQ(Child<QListWidget>(dlg, "lstExecAccts")->count(), 0);
    Key(Child<QPushButton>(dlg, "cmdAddExecAcct"), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return (exec = Shown("frmExecAcct")) != nullptr; }));
    Retype(Child<QLineEdit>(exec, "txtAccount"), " exec2 ");
    Key(Child<QLineEdit>(exec, "txtAccount"), Qt::Key_Return);
    auto* execs = Child<QListWidget>(dlg, "lstExecAccts");
    ASSERT_EQ(execs->count(), 1);
    EXPECT_EQ(execs->item(0)->text(), "EXEC2");
    // Delete with no entry selected (the current one deselected) deletes nothing.
    execs->setCurrentItem(execs->item(0), QItemSelectionModel::NoUpdate);
    execs->clearSelection();
    Key(Child<QPushButton>(dlg, "cmdDelExeAcct"), Qt::Key_Space);
    ASSERT_EQ(execs->count(), 1);
    Picture(dlg, "valumo-settings-eng.png", PictureDir());

    Key(Child<QLineEdit>(dlg, "txtDefault"), Qt::Key_Return);
    EXPECT_EQ(Shown("frmSettings"), nullptr);
    const QString path = folder.path();
    EXPECT_EQ(Ini(path, "ExecAcct", "Default"), "EXEC2");
    EXPECT_EQ(Ini(path, "Fees", "SEC"), "30.5");
    EXPECT_EQ(Ini(path, "Quantity", "CalcMethod"), "1");
    EXPECT_EQ(Ini(path, "Quantity", "SellCalcMethod"), "0");
    EXPECT_EQ(Ini(path, "EnabledFields", "Side"), "1");
    EXPECT_EQ(FileText(QDir(path).filePath("vlo_accounts.txt")), "ABC,0.005,1\r\n");
    EXPECT_EQ(FileText(QDir(path).filePath("vlo_exec_accounts.txt")), "EXEC2\r\n");
    // The main window follows at once: the side box, the account, the SEC fee; the desk's rate stays.
    EXPECT_TRUE(Child<QComboBox>(window.get(), "cboSide")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(window.get(), "cboAcct")->currentText(), "EXEC2");
    EXPECT_EQ(Child<QLineEdit>(window.get(), "txtSecFee")->text(), "30.5");
    EXPECT_EQ(Child<QLineEdit>(window.get(), "txtComm")->text(), "0.01");

    // After a restart the dialog shows what was saved; Escape leaves the files as they were.
    Start();
    Menu("&View", "&Settings")->trigger();
    dlg = Shown("frmSettings");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Child<QLineEdit>(dlg, "txtDefault")->text(), "EXEC2");
    EXPECT_EQ(Child<QLineEdit>(dlg, "txtSecFee")->text(), "30.5");
    EXPECT_TRUE(Child<QRadioButton>(dlg, "optNoMore")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dlg, "optSellAtLeast")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dlg, "chkEnableSide")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dlg, "chkArcaNow")->isChecked());
    EXPECT_EQ(Child<QTreeWidget>(dlg, "lvComm")->topLevelItem(0)->text(2), "1");
    Retype(Child<QLineEdit>(dlg, "txtSecFee"), "99");
    Key(Child<QLineEdit>(dlg, "txtSecFee"), Qt::Key_Escape);
    EXPECT_EQ(Shown("frmSettings"), nullptr);
    EXPECT_EQ(Ini(path, "Fees", "SEC"), "30.5");
    EXPECT_EQ(Child<QLineEdit>(window.get(), "txtSecFee")->text(), "30.5");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// The settings tick the quantity method vlo.ini holds for buys and for sells: 1 "no more", another number
// "at least", no number neither (OK then writes "0", the at-least way the window works).
TEST_F(ValumoWindowTest, SettingsTickTheQuantityMethodOfTheFile)
{
    const QString ini = QDir(folder.path()).filePath(QStringLiteral("vlo.ini"));
    enum Tick { Neither, AtLeast, NoMore };
    struct {
        const char* calc; // nullptr: no key
        const char* sell;
        Tick buy, sellTick;
    } const cases[] = {{nullptr, nullptr, Neither, Neither}, {"1", "0", NoMore, AtLeast}, {"0", "1", AtLeast, NoMore},
                       {"2", "1.0", AtLeast, NoMore},        {"", "abc", Neither, Neither}};
    for (const auto& c : cases) {
        for (const auto& [key, value] : {std::pair{"CalcMethod", c.calc}, std::pair{"SellCalcMethod", c.sell}})
            if (value) Ini::WriteString(QStringLiteral("Quantity"), QLatin1String(key), QLatin1String(value), ini);
        Start();
        Menu("&View", "&Settings")->trigger();
        QWidget* dlg = Shown("frmSettings");
        ASSERT_NE(dlg, nullptr);
        const std::string name = std::string(c.calc ? c.calc : "none") + "/" + (c.sell ? c.sell : "none");
        EXPECT_EQ(Child<QRadioButton>(dlg, "optNoMore")->isChecked(), c.buy == NoMore) << name;
        EXPECT_EQ(Child<QRadioButton>(dlg, "optAtLeast")->isChecked(), c.buy == AtLeast) << name;
        EXPECT_EQ(Child<QRadioButton>(dlg, "optSellNoMore")->isChecked(), c.sellTick == NoMore) << name;
        EXPECT_EQ(Child<QRadioButton>(dlg, "optSellAtLeast")->isChecked(), c.sellTick == AtLeast) << name;
        Key(dlg, Qt::Key_Escape);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Placed partly off the screen by the platform (below it, right of it, above and left of it), the window
// opens wholly inside the screen's available area; a window already inside stays where it is.
TEST_F(ValumoWindowTest, TheWindowOpensWhollyOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct {
        const char* name;
        QPoint at;
        bool moves;
    } const cases[] = {{"below", QPoint(area.left() + 40, area.bottom() - 120), true},
                       {"right", QPoint(area.right() - 200, area.top() + 40), true},
                       {"above left", QPoint(area.left() - 80, area.top() - 60), true},
                       {"inside", QPoint(area.left() + 30, area.top() + 30), false}};
    for (const auto& c : cases) {
        window.reset();
        window = std::make_unique<CValumoWindow>(
            *client, folder.path(),
            QStringList{"/Side:B", "/Symbol:IBM", "/Amount:10000.0000", "/Acct:DESK1", "/RecID:7"});
        window->move(c.at);
        window->show();
        QCoreApplication::processEvents();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << c.name << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (!c.moves) {
            EXPECT_EQ(frame.topLeft(), c.at) << c.name;
        }
    }
    // The About box, 500 twips right of and below a window at the bottom right corner, stays on the screen.
    window->move(area.bottomRight() - QPoint(window->frameGeometry().width(), window->frameGeometry().height()));
    Menu("&Help", "&About")->trigger();
    QWidget* about = Shown("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(area.contains(about->frameGeometry()));
    Key(about, Qt::Key_Escape);
}

TEST_F(ValumoWindowTest, AboutBoxAnswersEnterAndEscape)
{
    Start();
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        Menu("&Help", "&About")->trigger();
        QWidget* about = Shown("frmAbout");
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About Valumo");
        EXPECT_EQ(Child<QLabel>(about, "lblVersion")->text(), "Version 5.5.6");
        EXPECT_EQ(about->pos(), window->pos() + QPoint(33, 33));
        if (key == Qt::Key_Return) Picture(about, "valumo-about-eng.png", PictureDir());
        Key(Child<QPushButton>(about, "cmdOK"), key);
        EXPECT_TRUE(WaitFor([] { return Shown("frmAbout") == nullptr; }));
    }
}

// The lists that cannot be read and a sequence number that is no number each say so at the start; the
// start goes on after a list's box, and stops at the sequence number.
TEST_F(ValumoWindowTest, UnreadableListsAndSequenceNumberSaySo)
{
    const QString dir = folder.path();
    QFile::remove(QDir(dir).filePath(QStringLiteral("vlo_accounts.txt")));
    QFile::remove(QDir(dir).filePath(QStringLiteral("vlo_exec_accounts.txt")));
    Start();
    EXPECT_EQ(boxes, (QStringList{"Valumo: There was a problem reading the execution account file.\r\nErr: 53 - File "
                                  "not found",
                                  "Valumo: There was a problem reading the commission schedule file.\r\nErr: 53 - File "
                                  "not found"}));
    // The start went on: the desk's rate is in the box.
    EXPECT_EQ(Child<QLineEdit>(window.get(), "txtComm")->text(), "0.01");

    boxes.clear();
    const QString ini = QDir(dir).filePath(QStringLiteral("vlo.ini"));
    Ini::WriteString(QStringLiteral("Sequence"), QStringLiteral("CurDate"), Today(),
                     ini);
    Ini::WriteString(QStringLiteral("Sequence"), QStringLiteral("SeqNum"), QStringLiteral("seven"), ini);
    // The settings stop the start-up first: before the accounts (whose file is still missing) and before
    // the command line's amount that is no number; the keys after the number are not read.
    Start({"/Side:B", "/Symbol:IBM", "/Amount:x", "/Acct:DESK1"});
    EXPECT_EQ(boxes, QStringList{"Error loading Valumo window.: 13 Type mismatch"});
    EXPECT_EQ(Child<QComboBox>(window.get(), "cboAcct")->currentText(), "");
    EXPECT_EQ(Child<QLineEdit>(window.get(), "txtSecFee")->text(), "41.80");
}

// Before a fill the Completed row shows the amount and the commission at 0 and nothing else; a sell whose
// commission outruns its proceeds shows "0" there while the Remaining amount counts the loss. A quantity with
// a word after it is refused with the reason and uses up no order number; the settings dialog opened twice is
// one.
TEST_F(ValumoWindowTest, TheDetailsAndTheBoxesAsTheStartLeavesThem)
{
    Start({"/Side:S", "/Symbol:IBM", "/Amount:10", "/Acct:DESK1", "/RecID:7", "/MinAmt:5"});
    const QString zero = QLocale().toCurrencyString(0.0);
    EXPECT_EQ(Cell("lvDetails", 1, 2), zero);
    EXPECT_EQ(Cell("lvDetails", 1, 3), "");
    EXPECT_EQ(Cell("lvDetails", 1, 4), "");
    EXPECT_EQ(Cell("lvDetails", 1, 5), zero);
    EXPECT_EQ(Cell("lvDetails", 1, 6), "");
    EXPECT_EQ(Cell("lvDetails", 2, 2), QLocale().toCurrencyString(10.0));

    auto* qty = Child<QLineEdit>(window.get(), "txtQty");
    Retype(qty, "5 shares");
    Key(Child<QPushButton>(window.get(), "cmdSend"), Qt::Key_Space);
    EXPECT_EQ(boxes, QStringList{"Valumo: The quantity is not a whole number of shares."});
    boxes.clear();

    Retype(Child<QLineEdit>(window.get(), "txtComm"), "0.01");
    server->Fire("/com/brevant/Orvix/JUXQuote/1", QuoteEvents, "OnJUXQuoteSnap",
                 {QVariantMap{{"fLastPrice", 1.0}, {"fBidPrice", 1.0}, {"fAskPrice", 1.01}}});
    ASSERT_TRUE(WaitFor([&] { return Child<QCheckBox>(window.get(), "chkQty")->isChecked(); }));
    Child<QCheckBox>(window.get(), "chkQty")->setChecked(false);
    Retype(qty, "1");
    Key(Child<QPushButton>(window.get(), "cmdSend"), Qt::Key_Space);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    const QString id = QStringLiteral("VLO-EXEC1-") + Today() + "-1";
    // 1 share at 1.00: commission 5 (the minimum), fee 41.8e-6: net 1 - 5 - 0.0000418 = -4.00, remaining 14.00.
    server->Fire("/com/brevant/Orvix/JUXEvents/2", Events, "OnJUXTradeUpdate",
                 {QVariantMap{{"bstrClOrderId", id}, {"nQuantity", 1}, {"fExecPrice", 1.0}}});
    ASSERT_TRUE(WaitFor([&] { return Cell("lvDetails", 1, 3) == "1"; }));
    EXPECT_EQ(Cell("lvDetails", 1, 2), "0");
    EXPECT_EQ(Cell("lvDetails", 2, 2), QLocale().toCurrencyString(14.0));

    QAction* settings = Menu("&View", "&Settings");
    ASSERT_NE(settings, nullptr);
    settings->trigger();
    settings->trigger();
    EXPECT_EQ(ShownCount("frmSettings"), 1);
    Key(Child<QPushButton>(Shown("frmSettings"), "cmdCancel"), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([] { return Shown("frmSettings") == nullptr; }));
}

// A refused order names its number and what it means.
TEST_F(ValumoWindowTest, ARefusedOrderSaysWhy)
{
    Start();
    server->Fire("/com/brevant/Orvix/JUXQuote/1", QuoteEvents, "OnJUXQuoteSnap",
                 {QVariantMap{{"bstrSymbol", "IBM"}, {"fLastPrice", 49.95}, {"fBidPrice", 49.9}, {"fAskPrice", 50.0}}});
    auto* qty = Child<QLineEdit>(window.get(), "txtQty");
    ASSERT_TRUE(WaitFor([&] { return !qty->text().isEmpty(); }));
    {
        QMutexLocker lock(&server->Orvix().mutex);
        server->Orvix().submitResult = -1;
    }
    auto* send = Child<QPushButton>(window.get(), "cmdSend");
    Key(send, Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return !boxes.isEmpty(); }));
    EXPECT_EQ(boxes, QStringList{"Valumo: SubmitOrder Error: -1\r\nAccount is not valid."});
    EXPECT_TRUE(send->isEnabled());
}

// A quote registration that fails (orvix gone while the schedule's box was up) stops the start-up before
// the details rows.
TEST_F(ValumoWindowTest, AFailedQuoteRegistrationStopsTheStartUp)
{
    QFile::remove(QDir(folder.path()).filePath(QStringLiteral("vlo_accounts.txt")));
    const ScopedMessageBoxes boxHook([&](const QString& caption, const QString& text) {
        boxes << caption + ": " + text;
        if (boxes.size() > 1) return;
        server->Die();
        EXPECT_TRUE(WaitFor([&] { return client->ServerGone(); }));
    });
    Start();
    ASSERT_EQ(boxes.size(), 2) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].startsWith("Valumo: There was a problem reading the commission schedule file."));
    EXPECT_EQ(boxes[1], "Error loading Valumo window.: 462 The remote server machine does not exist or is unavailable");
    EXPECT_EQ(Child<QTreeWidget>(window.get(), "lvQuotes")->topLevelItemCount(), 1);
    EXPECT_EQ(Child<QTreeWidget>(window.get(), "lvDetails")->topLevelItemCount(), 0);
}

// A start-up that stopped at an error keeps its window (the box says why), and orvix's end still closes
// it: a shutdown notice after the start-up, or orvix gone while the box was up (the window then closes
// as soon as it is shown).
TEST_F(ValumoWindowTest, ShutdownClosesTheWindowAfterAFailedStartUp)
{
    struct Case {
        const char* what;
        QStringList args;
        const char* refused; // the member the server refuses
        bool goneDuringBox;
        const char* box;
    };
    const Case cases[] = {
        {"an amount that is no number",
         {"/Side:B", "/Symbol:IBM", "/Amount:x", "/Acct:DESK1"},
         "",
         false,
         "Error loading Valumo window.: "},
        {"orvix gone during the start-up",
         {"/Side:B", "/Symbol:IBM", "/Amount:10000", "/Acct:DESK1"},
         "SetEventMode",
         true,
         "Error loading Valumo window.: 462 The remote server machine does not exist or is unavailable"},
    };
    // One server for both: the second case ends it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        {
            QMutexLocker lock(&server->Orvix().mutex);
            if (*c.refused)
                server->Orvix().errors.insert(QLatin1String(c.refused),
                                              QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
        }
        const ScopedMessageBoxes boxHook([&](const QString& caption, const QString& text) {
            boxes << caption + ": " + text;
            if (!c.goneDuringBox) return;
            server->Die();
            EXPECT_TRUE(WaitFor([&] { return client->ServerGone(); }));
        });
        Start(c.args);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QLatin1String(c.box))) << boxes[0].toStdString();
        // The settings were read before the stop: the side box follows [EnabledFields] Side (not 1).
        EXPECT_FALSE(Child<QComboBox>(window.get(), "cboSide")->isEnabled());
        if (!c.goneDuringBox) {
            EXPECT_TRUE(window->isVisible());
            server->Fire("/com/brevant/Orvix/JUXQuote/1", QuoteEvents, "OnJUXShutdown");
        }
        EXPECT_TRUE(WaitFor([&] { return !window->isVisible(); }));
    }
}

} // namespace
