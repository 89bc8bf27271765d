// Pictures of the Algo Order Entry window on a BAML VWAP and an ITG VWAP of XYZ, in English and
// Chinese, to look at: written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QMainWindow>

#include "common/CaseNames.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"

namespace {

class AlgoOePictures : public AlgoOeSimFixture, public testing::WithParamInterface<bool> {};

TEST_P(AlgoOePictures, TheWindowOnABrokerStrategy)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    const char* lang = GetParam() ? "chi" : "eng";
    for (const char* broker : {"BAML", "ITG"}) {
        CAlgoFrame* frame = OpenAndFill(QLatin1String(broker), QStringLiteral("VWAP"), 0, 1000, QStringLiteral("MKT"));
        ASSERT_NE(frame, nullptr);
        frame->ShowWindow(SW_SHOW);
        PumpEvents(50);
        EXPECT_TRUE(frame->GetMainWindow()->grab().save(
            dir +
            QStringLiteral("/algo-oe-%1-%2.png").arg(QString::fromLatin1(broker).toLower(), QLatin1String(lang))));
        frame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    }
    // The settings dialog over a window on CITADEL ARRIVAL.
    CAlgoFrame* frame =
        OpenAndFill(QStringLiteral("CITADEL"), QStringLiteral("ARRIVAL"), 1, 500, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    frame->View()->m_defDest = QStringLiteral("CITADEL");
    frame->View()->m_defStrategy = QStringLiteral("ARRIVAL");
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(50);
        EXPECT_TRUE(
            m.widget->window()->grab().save(dir + QStringLiteral("/algo-oe-settings-%1.png").arg(QLatin1String(lang))));
        m.End(IDCANCEL);
    });
    frame->View()->OnSettings();
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, AlgoOePictures, testing::Bool(), LanguageCase);

} // namespace
