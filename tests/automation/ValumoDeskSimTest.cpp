// Valumo end to end: the desk's "Valumo Entry..." on orvix-sim's $25,000 dollar-amount order starts the
// add-on from the install folder with the order's switches, as orvix starts it; the add-on's window works
// the order against orvix's automation server (its quantity, Send, the fills, "Fill Details" once) and
// "Report Fill" adjusts the desk order and books the execution for the desk account, seen in orvix's cache
// as the desk shows it. With a wrong access key both reports are refused, shown, and the desk order stays as it was.
//
// The program in the install folder is a script that records its switches and runs this test program's
// ValumoDeskChild test, which holds the add-on's window (the same window class as valumo's) in a process
// of its own, so that its blocking calls reach the server of this process.
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../addons/AddOnWindowTest.h"
#include "AxTestFixture.h"
#include "automation/AxOrder.h"
#include "automation/AxRegTable.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/dollarorder/window/ValumoWindow.h"
#include "app/shell/MainFrame.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/desk/DeskFamily.h"
#include "windows/desk/DeskFrame.h"
#include "windows/desk/DeskIds.h"
#include "windows/desk/DeskOrderView.h"

namespace {

using namespace AddOnWindowTest;

const char* const ChildFolder = "ORVIX_VALUMO_CHILD";

QStringList Lines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString Value(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines)
        if (line.startsWith(name + u'=')) return line.mid(name.size() + 1);
    return QStringLiteral("N/A");
}

class ValumoDeskSim : public AxSimFixture {
protected:
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }

    CAxGlobalOutlet outlet; // the quote requests go to orvix's quote servers

    // The desk's dollar-amount order of DESK1.
    const COrderUpdateItem* DeskOrder() const
    {
        const CBaseCache::COrderMap* all = Cache().GetOrderMap('E');
        if (all)
            for (const auto& [id, order] : *all)
                if (order->m_Acct == QLatin1String("DESK1") && order->m_Sym == QLatin1String("AAPL")) return order;
        return nullptr;
    }
    // An execution of the desk account in the desk order's symbol (orvix-sim books it unmatched: the
    // server's request names the desk order in the trade's own record id).
    const CTradeUpdateItem* DeskExecution() const
    {
        const CBaseCache::CTradeMap* all = Cache().GetTradeMap('E');
        if (all)
            for (const auto& [id, trade] : *all)
                if (trade->m_Acct == QLatin1String("DESK1") && trade->m_Sym == QLatin1String("AAPL"))
                    return trade.get();
        return nullptr;
    }
    // Runs "Valumo Entry..." on the desk order with the install folder's settings and the access key
    // given (empty: orvix's), and waits for what the add-on's window reports.
    QStringList RunFromDesk(CDeskFrame* desk, const QString& key)
    {
        QTemporaryDir install;
        const QString dir = install.path();
        const QString script = QDir(dir).filePath(QStringLiteral("valumo"));
        {
            QFile f(script);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/valumo.args\"\nexec \"" +
                    QCoreApplication::applicationFilePath().toUtf8() + "\" --gtest_filter=ValumoDeskChild.*\n");
            f.close();
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        }
        const QString ini = QDir(dir).filePath(QStringLiteral("vlo.ini"));
        Ini::WriteString(QStringLiteral("ExecAcct"), QStringLiteral("Default"), QStringLiteral("DEMO1"), ini);
        // Its two lists, empty (a missing one is a box of its own).
        for (const char* name : {"vlo_accounts.txt", "vlo_exec_accounts.txt"}) {
            QFile list(QDir(dir).filePath(QLatin1String(name)));
            EXPECT_TRUE(list.open(QIODevice::WriteOnly));
        }
        Ini::WriteString(QStringLiteral("Quantity"), QStringLiteral("CalcMethod"), QStringLiteral("1"), ini);
        if (!key.isEmpty())
            Ini::WriteString(QStringLiteral("Automation"), QStringLiteral("InjectionKey"), key,
                             QDir(dir).filePath(QStringLiteral("$JuxGlobal.ini")));
        SetInstallDirectory(dir);
        qputenv("ORVIX_AUTOMATION_SERVICE", AxTestService().toUtf8());
        qputenv(ChildFolder, dir.toUtf8());
        desk->SendMessage(WM_COMMAND, DeskIds::IdcDeskValumo, 0);
        SetInstallDirectory(QString());
        qunsetenv(ChildFolder);
        qunsetenv("ORVIX_AUTOMATION_SERVICE");
        const QString result = QDir(dir).filePath(QStringLiteral("valumo.result"));
        EXPECT_TRUE(WaitFor([&] { return QFile::exists(result); }, 90000)) << broker.sim.StdErr().constData();
        QStringList lines = Lines(result);
        lines.prepend(QStringLiteral("args=") + Lines(QDir(dir).filePath(QStringLiteral("valumo.args"))).join(u' '));
        return lines;
    }
};

TEST_F(ValumoDeskSim, ReportFillAdjustsTheDeskOrderAndBooksTheExecution)
{
    RegisterDeskFamily(app);
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DESK1,DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    // The station may automate, report fills from outside and use the order desk.
    const quint32 features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= (1u << 3) | (1u << 4) | (1u << 13);
    ASSERT_TRUE(WaitFor([&] { return Cache().Lists().m_orderListComplete[0] && DeskOrder(); }, 10000));
    server->RegTable().SetOutlet(&outlet);
    // Quotes flow to the automation clients once the quote connection is up and the start-up is over.
    ASSERT_TRUE(WaitFor([&] { return frame->m_quoteImage == 609; }, 10000));
    ASSERT_TRUE(WaitStartedUp());
    EXPECT_TRUE(Global().CanSendAutomationEvents());
    ASSERT_TRUE(WaitFor([] { return Global().GetRealDest(QStringLiteral("DESK"), 'E') == "DESK"; }, 10000));
    PumpEvents(200);
    const qint32 deskRecord = DeskOrder()->m_RecordId;
    Global().OpenDesk(false);
    CDeskFrame* desk = LastOpenFrame<CDeskFrame>();
    ASSERT_NE(desk, nullptr);
    CDeskOrderView& orders = *desk->OrderView();
    int row = -1;
    for (int r = 1; r <= orders.DataRowCount(); ++r)
        if (const COrderUpdateItem* o = orders.RecordOfRow(r); o && o->m_RecordId == deskRecord) row = r;
    ASSERT_GT(row, 0);
    orders.Grid().SetFocusCell(row, 0);
    // A held quote: the quantity is worked out by hand below.
    ASSERT_TRUE(broker.sim.Command("quote AAPL 99.98 100.00 99.99")) << broker.sim.StdErr().constData();

    // A wrong key: the work goes on, both reports are refused and shown, the desk order stays.
    const QStringList refused = RunFromDesk(desk, QStringLiteral("00000000"));
    EXPECT_EQ(Value(refused, "args").section(u' ', 0, 4),
              QStringLiteral("/Side:B /Symbol:AAPL /Amount:25000.0000 /Acct:DESK1 /RecID:%1").arg(deskRecord));
    EXPECT_EQ(Value(refused, "offers"), "1") << refused.join('\n').toStdString();
    EXPECT_EQ(Value(refused, "boxes"),
              "Fill Details: The desk order was not adjusted (-1).\\nThe fill was not booked (-1).")
        << refused.join('\n').toStdString();
    // The server refuses both before anything goes to orvix-sim.
    EXPECT_EQ(DeskOrder()->m_Qty, 1);
    EXPECT_EQ(DeskExecution(), nullptr);

    // orvix's key: the desk order now holds what Valumo filled, and the execution is booked on it.
    const QStringList reported = RunFromDesk(desk, QString());
    const int shares = Value(reported, "shares").toInt();
    const double ask = Value(reported, "ask").toDouble();
    ASSERT_GT(shares, 0) << reported.join('\n').toStdString();
    EXPECT_EQ(Value(reported, "title"),
              QStringLiteral("Valumo - BUY $25000 AAPL Acct=DESK1 Ord ID =%1").arg(deskRecord));
    // The no-more-than method at the held ask 100.00; the desk account names no commission schedule, so
    // the desk passes rate 0 and minimum 0: q1 = 25,000 / (100.00 + 0) = 250, q2 = (25,000 - 0) / 100.00
    // = 250: 250 shares, 25,000.00 at the ask.
    EXPECT_TRUE(Value(reported, "args").contains(QStringLiteral("/CommName: /Rate:0.000000 /MinAmt:0.000000")))
        << Value(reported, "args").toStdString();
    EXPECT_DOUBLE_EQ(ask, 100.00);
    EXPECT_EQ(shares, 250) << reported.join('\n').toStdString();
    EXPECT_EQ(Value(reported, "qty"), QString::number(shares));
    EXPECT_EQ(Value(reported, "offers"), "1");
    EXPECT_EQ(Value(reported, "boxes"), "");
    ASSERT_TRUE(WaitFor([&] { return DeskOrder()->m_Qty == shares && DeskExecution(); }, 20000))
        << broker.sim.StdErr().constData() << reported.join('\n').toStdString() << " qty " << DeskOrder()->m_Qty
        << " status " << DeskOrder()->m_Status;
    const CTradeUpdateItem* execution = DeskExecution();
    EXPECT_EQ(DeskOrder()->m_Status, 16) << "adjusted";
    EXPECT_EQ(DeskOrder()->m_LvsQty, shares);
    EXPECT_EQ(execution->m_Qty, shares);
    EXPECT_NEAR(execution->m_ExecPrice, Value(reported, "avg").toDouble(), 0.00001);
    EXPECT_EQ(execution->m_Dest, QStringLiteral("NSDQ"));
    desk->CloseWithoutSaving();
    Global().m_stationCfg.m_features[0] = features;
}

// The add-on's window in the process the desk started (see above); skipped in any other run.
TEST(ValumoDeskChild, WorksTheDeskOrder)
{
    const QString dir = qEnvironmentVariable(ChildFolder);
    if (dir.isEmpty()) GTEST_SKIP() << "started by ValumoDeskSim only";
    QStringList out, boxes;
    const ScopedMessageBoxes boxHook([&](const QString& caption, const QString& text) { boxes << caption + ": " + text; });
    {
        CJuxClient client(QDBusConnection::sessionBus(), qEnvironmentVariable("ORVIX_AUTOMATION_SERVICE"));
        CValumoWindow window(client, dir, Lines(QDir(dir).filePath(QStringLiteral("valumo.args"))));
        window.show();
        out << QStringLiteral("title=") + window.windowTitle();
        auto* qty = Child<QLineEdit>(&window, "txtQty");
        auto* details = Child<QTreeWidget>(&window, "lvDetails");
        // The first quote snapshot computes the quantity.
        if (WaitFor([&] { return !qty->text().isEmpty(); }, 30000)) {
            out << QStringLiteral("qty=") + qty->text();
            out << QStringLiteral("ask=") + Child<QTreeWidget>(&window, "lvQuotes")->topLevelItem(0)->text(5);
            Retype(Child<QComboBox>(&window, "cboDest")->lineEdit(), QStringLiteral("NSDQ"));
            Key(Child<QWidget>(&window, "cmdSend"), Qt::Key_Space);
            int offers = 0;
            if (WaitFor([&] { return Shown("frmFillDetails") != nullptr; }, 30000)) {
                // The order's last updates and quotes come on; the offer stays the one shown.
                PumpEvents(500);
                for (QWidget* w : QApplication::topLevelWidgets())
                    offers += w->objectName() == QLatin1String("frmFillDetails") && w->isVisible();
                out << QStringLiteral("shares=") + details->topLevelItem(1)->text(3);
                out << QStringLiteral("avg=") + details->topLevelItem(1)->text(4);
                QWidget* fill = Shown("frmFillDetails");
                Key(Child<QLineEdit>(fill, "txtQty"), Qt::Key_Return);
                WaitFor([] { return Shown("frmFillDetails") == nullptr; }, 10000);
            }
            out << QStringLiteral("offers=") + QString::number(offers);
        }
        out << QStringLiteral("boxes=") + boxes.join(u'|').replace(u'\n', QStringLiteral("\\n"));
    }
    QFile result(QDir(dir).filePath(QStringLiteral("valumo.result.part")));
    ASSERT_TRUE(result.open(QIODevice::WriteOnly));
    result.write(out.join(u'\n').toUtf8() + '\n');
    result.close();
    ASSERT_TRUE(result.rename(QDir(dir).filePath(QStringLiteral("valumo.result"))));
}

} // namespace
