// The real tabulon against orvix's automation server and orvix-sim: the rows of a saved .csv, .xlsx and
// .ods workbook reach orvix's quote cache (what the Level I shows) as injected quotes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AxBusClient.h"
#include "AxTestFixture.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"

namespace {

class TabulonSim : public AxSimFixture {};

// Each case runs tabulon as a process of its own in a fresh folder, with a workbook and settings
// written before it starts, then watches orvix's cache for the row's prices.
TEST_F(TabulonSim, SavedRowsBecomeQuotes)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    const QString program = QStringLiteral(ORVIX_BINARY_DIR "/workstation/tabulon");
    if (!QFile::exists(program)) GTEST_SKIP() << "tabulon is not built";
    // The feature word belongs to the whole process, so its value is kept here and put back after
    // the last case.
    const quint32 features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= 1u << 4;
    struct Case {
        const char* file;
        const char16_t* symbol;
        double bid, ask;
    };
    // Each format has its own symbol, so a quote left by one case cannot satisfy the next.
    const Case cases[] = {{"quotes.csv", u"TBNC", 10.5, 10.6},
                          {"quotes.xlsx", u"TBNX", 21.25, 21.3},
                          {"quotes.ods", u"TBNO", 31.5, 31.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::copy(program, dir.filePath(QStringLiteral("tabulon"))));
        const QString book = dir.filePath(QLatin1String(c.file));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ORVIX_SOURCE_DIR "/tests/automation/sheets/") + QLatin1String(c.file), book));
        const QString ini = dir.filePath(QStringLiteral("Tabulon.ini"));
        Ini::WriteString(QStringLiteral("TBN"), QStringLiteral("Workbook"), book, ini);
        Ini::WriteString(QStringLiteral("TBN"), QStringLiteral("FirstRow"), QStringLiteral("1"), ini);
        Ini::WriteString(QStringLiteral("TBN"), QStringLiteral("LastRow"), QStringLiteral("3"), ini);
        QProcess tabulon;
        // These variables go to the child alone; the test's own environment stays as it is.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVIX_AUTOMATION_SERVICE"), AxTestService());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tabulon.setProcessEnvironment(env);
        tabulon.setWorkingDirectory(dir.path());
        tabulon.start(dir.filePath(QStringLiteral("tabulon")), {});
        ASSERT_TRUE(tabulon.waitForStarted());
        const auto quoted = [&] {
            const CQuoteInfo* q = Cache().FindQuoteInfo(QStringView(c.symbol), 0);
            // An exact comparison works because 10.5, 21.25 and 31.5 have exact binary values. The
            // asks, such as 10.6, do not, and are compared with a tolerance below.
            return q && q->m_BidPrice == c.bid;
        };
        EXPECT_TRUE(WaitFor(quoted, 20000)) << tabulon.readAllStandardError().constData();
        const CQuoteInfo* q = Cache().FindQuoteInfo(QStringView(c.symbol), 0);
        // A missing record has already failed the wait above; the check only avoids a null
        // pointer.
        if (q) {
            EXPECT_DOUBLE_EQ(q->m_AskPrice, c.ask);
        }
        // Ends this case's tabulon before its folder is removed and the next one starts, allowing
        // it five seconds to close.
        tabulon.terminate();
        tabulon.waitForFinished(5000);
    }
    Global().m_stationCfg.m_features[0] = features;
}

} // namespace
