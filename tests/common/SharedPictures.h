#pragma once
// Picture programs' steps (scripts/pictures): a picture saved into PictureDir(), and a main window of
// the test's own in the language its parameter names (true: Chinese).
#include <QDir>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "platform/ResourceIds.h"
#include "platformgui/Dialog.h"

// The language a picture's name ends in.
inline QString PictureLang(bool chinese)
{
    return chinese ? QStringLiteral("chi") : QStringLiteral("eng");
}

// What widget shows, saved as NAME.png in the pictures' folder.
inline void SavePicture(QWidget* widget, const QString& name)
{
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->grab().save(PictureDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// A modeless dialog made from its template under parent, shown and saved as NAME.png once it has drawn.
inline void ShowAndSavePicture(CDialog& dlg, UINT templateId, CWnd* parent, const QString& name)
{
    ASSERT_TRUE(dlg.Create(templateId, parent));
    dlg.ShowWindow(SW_SHOW);
    PumpEvents(30);
    SavePicture(dlg.GetWidget(), name);
}

// A modal dialog run, saved as NAME.png while it shows, and cancelled.
inline void SaveModalPicture(CDialog& dlg, const QString& name)
{
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(20);
        SavePicture(m.widget, name);
        m.End(IDCANCEL);
    });
    dlg.DoModal();
}

// The steps run in English and then in Chinese with that language loaded (chinese: which one; lang:
// "eng" or "chi", the ending of the pictures' names), the pictures' folder made first. A failed check
// ends the rounds; English is loaded again however they end.
template <class Steps> void InEachLanguage(Steps&& steps)
{
    MakePictureDir();
    for (bool chinese : {false, true}) {
        if (!LoadTestLanguage(chinese)) {
            ADD_FAILURE() << "the language library did not load";
            break;
        }
        steps(chinese, PictureLang(chinese));
        if (testing::Test::HasFatalFailure()) break;
    }
    EXPECT_TRUE(LoadTestLanguage(false));
}

// A picture test in the language its parameter names (true: Chinese), the pictures' folder made. English is
// loaded again however the test ends.
class LanguagePictureTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        MakePictureDir();
        ASSERT_TRUE(LoadTestLanguage(GetParam()));
    }
    void TearDown() override { EXPECT_TRUE(LoadTestLanguage(false)); }
    QString Lang() const { return PictureLang(GetParam()); }
};

// The main window in the parameter's language, shown; the pictures' folder made. It is closed and
// English loaded again however the test ends.
class MainFramePictures : public MainFrameTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        chinese = GetParam();
        MakePictureDir();
        MainFrameTest::SetUp();
    }
    void TearDown() override
    {
        MainFrameTest::TearDown();
        EXPECT_TRUE(LoadTestLanguage(false));
    }
    QString Lang() const { return PictureLang(chinese); }
};
