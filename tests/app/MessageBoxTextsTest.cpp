// The message box's buttons speak the program's language.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"

// Loads one language per case and compares the caption of a button id with the expected text, so
// each lookup depends on the load just before it.
TEST(MessageBoxTexts, ButtonsInTheProgramsLanguage)
{
    struct Case {
        bool chinese;
        int id;
        const char16_t* caption;
    };
    for (const Case& c : {Case{false, IDYES, u"&Yes"}, Case{false, IDCANCEL, u"Cancel"}, Case{true, IDYES, u"是(&Y)"},
                          Case{true, IDNO, u"否(&N)"}, Case{true, IDOK, u"确定"}, Case{true, IDRETRY, u"重试(&R)"}}) {
        ASSERT_TRUE(LoadTestLanguage(c.chinese));
        EXPECT_EQ(CXDialogTemplate::ButtonCaption(c.id), QString::fromUtf16(c.caption)) << c.id;
    }
    // The last case leaves Chinese loaded, so the other language is put back.
    ASSERT_TRUE(LoadTestLanguage(false));
}
