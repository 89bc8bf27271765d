// The Options Order Entry window as it opens, before any underlying or contract, in English and
// Chinese: the form, its empty grids and its status bar in the window's theme.
#include <QDir>
#include <QMainWindow>

#include "common/CaseNames.h"
#include "tests/windows/options/OptionsOeTestUtil.h"
#include "tests/windows/SimPictures.h"

namespace {

class OptionsOeEmptyPictures : public SimPictures<OptionsOeSimFixture> {};

TEST_P(OptionsOeEmptyPictures, TheWindowAsItOpens)
{
    ASSERT_NO_FATAL_FAILURE(StartInLanguage());
    if (IsSkipped()) return;
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* frame = Find();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOW);
    PumpEvents(50);
    EXPECT_TRUE(frame->GetMainWindow()->grab().save(
        dir + QStringLiteral("/options-oe-empty-%1.png").arg(QLatin1String(GetParam() ? "chi" : "eng"))));
    frame->CloseWithoutSaving();
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsOeEmptyPictures, testing::Bool(), LanguageCase);

} // namespace
