// Pictures of the Algo Order Entry window on a BAML VWAP and an ITG VWAP of XYZ, in English and
// Chinese, to look at: written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QMainWindow>

#include "app/settings/SettingsStore.h"
#include "common/CaseNames.h"
#include "common/TestHooks.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/VirtualKeys.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"
#include "tests/windows/SimPictures.h"

namespace {

class AlgoOePictures : public SimPictures<AlgoOeSimFixture> {};

TEST_P(AlgoOePictures, TheWindowOnABrokerStrategy)
{
    ASSERT_NO_FATAL_FAILURE(StartInLanguage());
    if (IsSkipped()) return;
    const char* lang = GetParam() ? "chi" : "eng";
    // Two hot-key buttons on the BAML window's bar.
    CHotKeyRow key = SpecialHotKey(11007, VK_F7, 0, 2);
    key.Type = CHotKeyRow::TypeOrder;
    key.IsAlgo = true;
    key.Name = GetParam() ? QStringLiteral("卖出 POV") : QStringLiteral("Sell POV");
    CHotKeyRow other = key;
    other.CommandId = 11008;
    other.Name = GetParam() ? QStringLiteral("买入 VWAP") : QStringLiteral("Buy VWAP");
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, {key, other}));
    Global().GetHotKeyTable().BuildAcceleratorTable(false);
    Global().GetHotKeyTable().BuildAcceleratorTable(true);
    for (const char* broker : {"BAML", "ITG"}) {
        CAlgoFrame* frame = OpenAndFill(QLatin1String(broker), QStringLiteral("VWAP"), 0, 1000, QStringLiteral("MKT"));
        ASSERT_NE(frame, nullptr);
        if (QLatin1String(broker) == QLatin1String("BAML")) {
            frame->m_hkSlots[0] = {11008, RGB(0, 0, 160), RGB(255, 255, 255)};
            frame->m_hkSlots[1] = {11007, RGB(160, 0, 0), RGB(255, 255, 255)};
            frame->m_hkShown = true;
            frame->LayoutButtons();
        }
        frame->ShowWindow(SW_SHOW);
        PumpEvents(50);
        EXPECT_TRUE(frame->GetMainWindow()->grab().save(
            dir +
            QStringLiteral("/algo-oe-%1-%2.png").arg(QString::fromLatin1(broker).toLower(), QLatin1String(lang))));
        if (QLatin1String(broker) == QLatin1String("BAML")) {
            // In manager mode the same window shows no hot-button bar.
            const ScopeExit trader([] { Global().m_cmdInfo.m_bMgr = false; });
            Global().m_cmdInfo.m_bMgr = true;
            frame->LayoutButtons();
            PumpEvents(50);
            EXPECT_TRUE(frame->GetMainWindow()->grab().save(
                dir + QStringLiteral("/algo-oe-baml-manager-%1.png").arg(QLatin1String(lang))));
        }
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
    // The question of a cancel hot key about the window's symbol.
    Global().m_pSettingsStore->m_MultiCxlConfirm = true;
    script.Then([&](const Modal& m) {
        PumpEvents(50);
        EXPECT_TRUE(
            m.widget->window()->grab().save(dir + QStringLiteral("/algo-oe-cancel-%1.png").arg(QLatin1String(lang))));
        m.End(IDNO);
    });
    EXPECT_FALSE(frame->CancelFamily(26));
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, AlgoOePictures, testing::Bool(), LanguageCase);

} // namespace
