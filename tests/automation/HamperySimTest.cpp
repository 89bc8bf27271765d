// The real hampery started by orvix's Windows > Utilities > Basket Add-on, against orvix's automation
// server and orvix-sim on the test's bus, worked from inside by the test's driver (drive/HamperyDrive.cpp)
// as a trader works it: Ctrl+V of three lines, the account typed and Enter, "BUY ASK"; the three orders
// fill and "% Filled" reads 100.00. orvix's exit ends it through OnJUXShutdown after it writes its layout;
// orvix gone without a word (killed), it says so and ends.
#include <QLocale>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#include "AxTestFixture.h"
#include "automation/AxOrder.h"
#include "automation/AxQuote.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/ResourceIds.h"
#include "app/shell/MainFrame.h"

namespace {

const QString kHampery = QStringLiteral(ORVIX_BINARY_DIR "/workstation/hampery");
const QString kDrive = QStringLiteral(ORVIX_BINARY_DIR "/tests/hampery_drive.so");

class HamperySim : public AxSimFixture {
protected:
    // The order classes, and the quote servers reached as orvix's own server reaches them.
    void RegisterClasses(CAxServer& s) override
    {
        RegisterAxOrderClasses(s);
        s.RegTable().SetOutlet(&outlet);
        outlet.findQuoteObject = [&s](qint32 id) -> CRegBase* { return CAxQuote::FindByObjectId(s, id); };
    }
    void SetUp() override
    {
        if (!QFile::exists(kHampery) || !QFile::exists(kDrive)) GTEST_SKIP() << "hampery or its driver is not built";
        ASSERT_TRUE(install.isValid());
        program = install.filePath(QStringLiteral("hampery"));
        ASSERT_TRUE(QFile::copy(kHampery, program));
        // The station's account file, imported at the first start.
        WriteFileBytes(install.filePath(QStringLiteral("account.txt")), "DEMO1\r\n");
        // General Settings' "Show all baskets": a filled basket stays listed.
        WriteFileBytes(install.filePath(QStringLiteral("basket.ini")), "[BasketInfo]\r\nShowAll=1\r\n");
    }

    // A test that failed half way leaves no hampery behind.
    void TearDown() override
    {
        if (const qint64 pid = program.isEmpty() ? 0 : ProgramRunsFrom(program)) ::kill(pid_t(pid), SIGKILL);
        AxSimFixture::TearDown();
    }

    // The menu command, with the driver loaded into the program it starts.
    void Launch(const QByteArray& basket)
    {
        const std::pair<const char*, QByteArray> env[] = {
            {"ORVIX_AUTOMATION_SERVICE", AxTestService().toUtf8()},
            {"QT_QPA_PLATFORM", "offscreen"},
            {"LD_PRELOAD", kDrive.toUtf8()},
            {"HAMPERY_DRIVE", install.filePath(QStringLiteral("drive.txt")).toUtf8()},
            {"HAMPERY_DRIVE_BASKET", basket},
            {"HAMPERY_DRIVE_ACCOUNT", "demo1"},
        };
        std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
        for (const auto& [name, value] : env) {
            saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qputenv(name, value);
        }
        // orvix runs in its folder and starts hampery there, which keeps its files in it: the
        // station's files go there.
        home = QDir::currentPath();
        for (const char* name : {"account.txt", "basket.ini"}) {
            const QString from = install.filePath(QLatin1String(name));
            if (QFile::exists(from)) {
                EXPECT_TRUE(QFile::rename(from, QDir(home).filePath(QLatin1String(name))));
            }
        }
        SetInstallDirectory(install.path());
        frame->SendMessage(WM_COMMAND, ID_BASKET_ADDON, 0);
        SetInstallDirectory(QString());
        for (const auto& [name, value] : saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

    QStringList Report() const
    {
        return QString::fromUtf8(ReadFileBytes(install.filePath(QStringLiteral("drive.txt"))))
            .split(u'\n', Qt::SkipEmptyParts);
    }
    bool Reported(const QString& line, int ms)
    {
        return WaitFor([&] { return Report().contains(line); }, ms);
    }
    std::string Said() const { return Report().join(QStringLiteral(" | ")).toStdString(); }
    QString Ini(const char* section, const char* key) const
    {
        return Ini::ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("N/A"),
                               QDir(home).filePath(QStringLiteral("basket.ini")));
    }

    CAxGlobalOutlet outlet;
    QTemporaryDir install;
    QString program;
    QString home; // orvix's folder, where it starts hampery
};

TEST_F(HamperySim, ABasketPastedAndBoughtAtTheAskFillsAndOrvixsExitEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitStartedUp()); // the menu's commands are open
    const int before = int(server->Objects().size());
    Launch("IBM\t100\r\nMSFT\t200\r\nGE\t300\r\n");
    ASSERT_TRUE(Reported(QStringLiteral("window"), 30000)) << Said();
    EXPECT_EQ(int(server->Objects().size()), before + 3); // events, order maintenance, quotes
    ASSERT_TRUE(Reported(QStringLiteral("rows 3"), 10000)) << Said();
    ASSERT_TRUE(Reported(QStringLiteral("quoted"), 20000)) << Said();
    ASSERT_TRUE(Reported(QStringLiteral("account DEMO1"), 10000)) << Said();
    ASSERT_TRUE(Reported(QStringLiteral("sent BUY ASK"), 20000)) << Said();
    // The program shows "% Filled" in the decimal separator of the locale it runs under.
    ASSERT_TRUE(Reported(QStringLiteral("filled 100") + QLocale::system().decimalPoint() + QStringLiteral("00"), 30000))
        << Said();
    EXPECT_TRUE(Report().contains(QStringLiteral("orders 3"))) << Said();
    EXPECT_TRUE(Report().filter(QStringLiteral("box ")).isEmpty()) << Said();
    ASSERT_TRUE(ProgramRunsFrom(program));

    // orvix's exit: the layout is written again as the program ends.
    ASSERT_TRUE(QFile::remove(QDir(home).filePath(QStringLiteral("basket.ini"))));
    server->Stop();
    EXPECT_TRUE(WaitFor([&] { return !ProgramRunsFrom(program); }, 20000)) << Said();
    EXPECT_EQ(Ini("StockColumnWidths", "column1"), QStringLiteral("900"));
    EXPECT_EQ(Ini("ColumnDisplay", "BasketItemsCols"), QString(17, u'1') + QStringLiteral("000"));
    EXPECT_TRUE(Report().filter(QStringLiteral("box ")).isEmpty()) << Said();
}

TEST_F(HamperySim, OrvixGoneWithoutAWordIsToldAndEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitStartedUp()); // the menu's commands are open
    const int before = int(server->Objects().size());
    Launch({});
    ASSERT_TRUE(Reported(QStringLiteral("window"), 30000)) << Said();
    ASSERT_TRUE(WaitFor([&] { return int(server->Objects().size()) >= before + 3; }, 10000));
    // As a killed orvix: its name leaves the bus, no OnJUXShutdown sent.
    QDBusConnection::sessionBus().interface()->unregisterService(AxTestService());
    ASSERT_TRUE(Reported(QStringLiteral("box Hampery: Orvix has ended; the basket add-on closes."), 20000)) << Said();
    EXPECT_TRUE(WaitFor([&] { return !ProgramRunsFrom(program); }, 20000)) << Said();
}

} // namespace
