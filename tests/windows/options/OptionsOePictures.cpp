// Pictures of the Options Order Entry window on a quoted contract, in English and Chinese, to look
// at: written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QMainWindow>

#include "common/CaseNames.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "tests/windows/options/OptionsOeTestUtil.h"

namespace {

class OptionsOePictures : public OptionsOeSimFixture, public testing::WithParamInterface<bool> {};

TEST_P(OptionsOePictures, TheWindowOnAQuotedContract)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    COptionsOeFrame* frame = OpenOnContract();
    ASSERT_NE(frame, nullptr);
    frame->View()->SetDlgItemText(OptionsOeIds::IdcOoePrice, QStringLiteral("2.35"));
    frame->View()->HighlightSide(QStringLiteral("BUY"));
    // The book of every exchange in.
    ASSERT_TRUE(WaitFor([&] { return frame->View()->Book().AskRows().size() == 16; }, 10000));
    frame->View()->OnBookTick();
    frame->ShowWindow(SW_SHOW);
    PumpEvents(50);
    const QString name = GetParam() ? QStringLiteral("/options-oe-chi.png") : QStringLiteral("/options-oe-eng.png");
    EXPECT_TRUE(frame->GetMainWindow()->grab().save(dir + name));
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsOePictures, testing::Bool(), LanguageCase);

} // namespace
