// The options chain window at the size it opens with, on XYZ, in English and Chinese: its symbol
// bar, the underlying's row and the chain as a trader first meets them.
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/Pictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/chain/OptionsChainView.h"

namespace {

// Runs once per language: starts the simulated broker, prices XYZ, types it into a new chain
// window and grabs the window once the underlying has its quote. No resize happens, so the grab
// keeps the opening size, and nothing compares the picture with a reference.
class OptionsChainDefaultSize : public SimAppTest, public testing::WithParamInterface<bool> {};

TEST_P(OptionsChainDefaultSize, TheWindowAsItOpens)
{
    RegisterOptionsFamily(app);
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2", {}));
    // A skip is not a fatal failure, so the assertion above lets it through and the test must
    // return here itself.
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitStartedUp());
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    ASSERT_TRUE(broker.sim.Command("quote XYZ 100.99 101.01 101.00"));
    Global().OpenOptionsChain();
    COptionsChainFrame* w = LastOpenFrame<COptionsChainFrame>();
    ASSERT_NE(w, nullptr);
    w->ChainView()->SymbolBox().SetWindowText(QStringLiteral("XYZ"));
    w->ChainView()->OnSymbolEntered();
    ASSERT_TRUE(WaitFor([&] { return w->ChainView()->UnderlyingRow()->m_pQuote != nullptr; }, 15000));
    // The wait above covers the underlying's quote only; this gives the chain's rows time to
    // arrive and paint.
    PumpEvents(300);
    const QString dir = PictureDir();
    // Without a picture directory the steps above still run as a check.
    if (!dir.isEmpty()) {
        EXPECT_TRUE(w->GetMainWindow()->grab().save(QDir(dir).filePath(
            QStringLiteral("optionschain-default-%1.png").arg(QLatin1String(GetParam() ? "chi" : "eng")))));
    }
    w->CloseWithoutSaving();
    ASSERT_TRUE(LoadTestLanguage(false));
}

// Bool() yields false, then true: English, then Chinese.
INSTANTIATE_TEST_SUITE_P(Languages, OptionsChainDefaultSize, testing::Bool(), LanguageCase);

} // namespace
